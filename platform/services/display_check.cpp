#include "platform/services/display_check.h"

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <QDir>
#include <QJsonArray>
#include <QJsonObject>
#include <QLibrary>
#include <QLibraryInfo>
#include <QPluginLoader>
#include <QSet>
#include <QStringList>
#include <chrono>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <thread>

namespace verko::services {

namespace {

// The value of a command-line option of Qt ("-name value" or "--name value"), the last one
// given, as Qt takes it; empty when none is.
QByteArray OptionValue(int argc, char** argv, const char* name) {
    const QByteArray single = QByteArray("-") + name;
    QByteArray value;
    for (int i = 1; i + 1 < argc; ++i) {
        const QByteArray argument(argv[i]);
        if (argument == single || argument == "-" + single) value = argv[++i];
    }
    return value;
}

// The socket a Wayland client connects to, as the Wayland client library finds it; empty when
// it finds none (a relative name without a runtime folder).
QByteArray WaylandSocketPath(const DisplaySettings& settings) {
    const QByteArray name = settings.waylandDisplaySet ? settings.waylandDisplay : QByteArray("wayland-0");
    if (name.isEmpty()) return {};
    if (name.startsWith('/')) return name;
    if (settings.runtimeDir.isEmpty()) return {};
    return settings.runtimeDir + '/' + name;
}

// The names the platform plugins of Qt's folder answer to, in lower case, read from their
// metadata without loading them.
QSet<QByteArray> InstalledPlatforms() {
    QSet<QByteArray> names;
    const QDir folder(QLibraryInfo::path(QLibraryInfo::PluginsPath) + QStringLiteral("/platforms"));
    for (const QFileInfo& file : folder.entryInfoList(QDir::Files)) {
        if (!QLibrary::isLibrary(file.fileName())) continue;
        const QJsonObject meta = QPluginLoader(file.absoluteFilePath()).metaData();
        if (!meta.value(QStringLiteral("IID"))
                 .toString()
                 .startsWith(QStringLiteral("org.qt-project.Qt.QPA.QPlatformIntegrationFactoryInterface")))
            continue;
        for (const QJsonValue& key :
             meta.value(QStringLiteral("MetaData")).toObject().value(QStringLiteral("Keys")).toArray())
            names.insert(key.toString().toLower().toUtf8());
    }
    return names;
}

// Whether something listens on the Unix socket of this path (in the abstract namespace when
// `abstract`).
bool SocketAnswers(const QByteArray& path, bool abstract) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::size_t offset = abstract ? 1 : 0;
    if (path.isEmpty() || offset + static_cast<std::size_t>(path.size()) >= sizeof(address.sun_path))
        return false;
    std::memcpy(address.sun_path + offset, path.constData(), static_cast<std::size_t>(path.size()));
    const auto length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + offset +
                                               static_cast<std::size_t>(path.size()) + (abstract ? 0 : 1));
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return false;
    const bool answered = ::connect(fd, reinterpret_cast<const sockaddr*>(&address), length) == 0;
    ::close(fd);
    return answered;
}

// Whether an X server of this machine listens for the display (on its socket, as libxcb
// connects to it), whether or not it lets the program in.
bool LocalXServerListens(const QByteArray& display) {
    char* host = nullptr;
    int number = 0;
    int screen = 0;
    if (!xcb_parse_display(display.constData(), &host, &number, &screen)) return false;
    const bool local = !host || !*host || std::strcmp(host, "unix") == 0;
    std::free(host);
    if (!local) return false;
    const QByteArray socket = "/tmp/.X11-unix/X" + QByteArray::number(number);
    return SocketAnswers(socket, true) || SocketAnswers(socket, false);
}

// libxcb writes why a server refused the connection (no authorisation, say) to the error
// output. While one of these lives, that output goes to a pipe: the program says in its own
// line what to set, and what was written tells that a server answered.
class ErrorOutputCaught {
  public:
    ErrorOutputCaught() {
        if (::pipe2(pipe_, O_CLOEXEC | O_NONBLOCK) != 0) return;
        saved_ = ::dup(STDERR_FILENO);
        if (saved_ < 0 || ::dup2(pipe_[1], STDERR_FILENO) < 0) Release();
    }
    ErrorOutputCaught(const ErrorOutputCaught&) = delete;
    ErrorOutputCaught& operator=(const ErrorOutputCaught&) = delete;
    ~ErrorOutputCaught() { Release(); }
    // Gives the error output back; what was written meanwhile (a pipe holds far more than
    // libxcb writes).
    QByteArray Release() {
        if (saved_ >= 0) {
            ::dup2(saved_, STDERR_FILENO);
            ::close(saved_);
            saved_ = -1;
        }
        QByteArray written;
        if (pipe_[0] >= 0) {
            char buffer[4096];
            for (ssize_t n; (n = ::read(pipe_[0], buffer, sizeof buffer)) > 0;) written.append(buffer, n);
        }
        for (int& fd : pipe_) {
            if (fd >= 0) ::close(fd);
            fd = -1;
        }
        return written;
    }

  private:
    int pipe_[2] = {-1, -1};
    int saved_ = -1;
};

}  // namespace

// The connection the X check opened, closed when the last holder lets it go.
class KeptXConnection {
  public:
    KeptXConnection() = default;
    KeptXConnection(const KeptXConnection&) = delete;
    KeptXConnection& operator=(const KeptXConnection&) = delete;
    ~KeptXConnection() { Keep(nullptr); }
    void Keep(xcb_connection_t* connection) {
        if (connection_) xcb_disconnect(connection_);
        connection_ = connection;
    }

  private:
    xcb_connection_t* connection_ = nullptr;
};

DisplaySettings DisplaySettingsOf(int argc, char** argv) {
    DisplaySettings s;
    s.platformOption = OptionValue(argc, argv, "platform");
    s.displayOption = OptionValue(argc, argv, "display");
    s.qpaPlatform = qgetenv("QT_QPA_PLATFORM");
    s.display = qgetenv("DISPLAY");
    s.waylandDisplaySet = qEnvironmentVariableIsSet("WAYLAND_DISPLAY");
    s.waylandDisplay = qgetenv("WAYLAND_DISPLAY");
    s.sessionType = qgetenv("XDG_SESSION_TYPE");
    s.runtimeDir = qgetenv("XDG_RUNTIME_DIR");
    s.waylandSocketSet = qEnvironmentVariableIsSet("WAYLAND_SOCKET");
    return s;
}

DisplayProbes SystemDisplayProbes() {
    DisplayProbes probes;
    auto installed = std::make_shared<std::optional<QSet<QByteArray>>>();
    probes.platformInstalled = [installed](QByteArrayView name) {
        if (!*installed) *installed = InstalledPlatforms();
        return (*installed)->contains(name.toByteArray());
    };
    // An X server that its last client has left starts afresh and drops whoever connects
    // meanwhile (a bare Xvfb, once the launcher that started this program has ended). So a
    // connection refused by a local server that is there is tried again for a while, and the
    // one opened is kept until Qt has opened its own, lest closing it start such a reset.
    auto kept = std::make_shared<KeptXConnection>();
    probes.kept = kept;
    probes.xDisplayOpens = [kept](const QByteArray& display) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
        for (;;) {
            // libxcb also refuses a screen number the server does not have, as Qt would.
            int screen = 0;
            ErrorOutputCaught caught;
            xcb_connection_t* connection = xcb_connect(display.constData(), &screen);
            const int error = xcb_connection_has_error(connection);
            const bool serverSaidNo = !caught.Release().isEmpty();
            if (error == 0) {
                kept->Keep(connection);
                return true;
            }
            xcb_disconnect(connection);
            if (error != XCB_CONN_ERROR || serverSaidNo || std::chrono::steady_clock::now() > deadline ||
                !LocalXServerListens(display))
                return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
    };
    probes.waylandAnswers = [](const QByteArray& socketPath) { return SocketAnswers(socketPath, false); };
    return probes;
}

std::optional<DisplayRefusal> RefusedDisplay(const DisplaySettings& settings, const DisplayProbes& probes) {
    DisplayRefusal refusal;
    // The platforms Qt tries in turn: the command line's, else QT_QPA_PLATFORM's, else Wayland
    // first where a Wayland display or session is named, then X.
    QByteArray platforms = settings.platformOption;
    if (!platforms.isEmpty()) {
        refusal.askedBy = "-platform " + platforms;
    } else if (!settings.qpaPlatform.isEmpty()) {
        platforms = settings.qpaPlatform;
        refusal.askedBy = "QT_QPA_PLATFORM=" + platforms;
    } else {
        platforms = settings.waylandDisplaySet || settings.sessionType == "wayland" ? "wayland;xcb" : "xcb";
    }
    // -display is the X platform's option alone.
    const QByteArray xDisplay = settings.displayOption.isEmpty() ? settings.display : settings.displayOption;
    bool listsX = false;
    bool listsWayland = false;
    bool waylandInstalled = false;
    for (const QByteArray& entry : platforms.split(';')) {
        // Each with its options after ':'.
        QByteArray name;
        for (const QByteArray& part : entry.split(':'))
            if (!part.isEmpty()) {
                name = part.toLower();
                break;
            }
        if (name.isEmpty()) continue;
        if (name == "xcb") {
            listsX = true;
            if (!xDisplay.isEmpty() && probes.xDisplayOpens(xDisplay)) return std::nullopt;
            refusal.xDisplay = xDisplay;
        } else if (name.startsWith("wayland")) {
            listsWayland = true;
            // Qt goes on to the next platform when it has no plugin for this one.
            if (!probes.platformInstalled(name)) {
                refusal.waylandMissing = true;
                continue;
            }
            waylandInstalled = true;
            if (settings.waylandSocketSet) return std::nullopt;
            const QByteArray socket = WaylandSocketPath(settings);
            if (!socket.isEmpty() && probes.waylandAnswers(socket)) return std::nullopt;
            refusal.waylandDisplay = settings.waylandDisplaySet ? settings.waylandDisplay : "wayland-0";
        } else if (probes.platformInstalled(name)) {
            return std::nullopt;  // offscreen and the like need no display
        }
    }
    if (!listsX && !listsWayland) return std::nullopt;
    refusal.xPossible = listsX;
    // Without a platform asked for, a WAYLAND_DISPLAY set puts Wayland first.
    refusal.waylandPossible =
        refusal.askedBy.isEmpty() ? probes.platformInstalled("wayland") : waylandInstalled;
    refusal.listsWayland = listsWayland;
    return refusal;
}

namespace {

// The words of the line, in English and in Japanese; %1 and %2 stand for what is put in.
struct RefusalWords {
    const char* neither;  // %1 the Wayland display, %2 the X display
    const char* xFailed;
    const char* waylandFailed;
    const char* noDisplay;
    const char* then;
    const char* setDisplayNoneNamed;  // %1: orWayland, or nothing
    const char* setDisplayNamed;
    const char* orWayland;
    const char* setWayland;
    const char* askForX;
    const char* asksFor;  // %1 asked by, %2 what
    const char* x;
    const char* wayland;
    const char* xOrWayland;
    const char* waylandMissing;
    const char* notes;  // %1
    const char* noteBetween;
    const char* end;
};

constexpr RefusalWords kEnglish{
    "neither the Wayland display \"%1\" nor the X display \"%2\" can be opened",
    "the X display \"%1\" cannot be opened",
    "the Wayland display \"%1\" cannot be opened",
    "no display found",
    ": ",
    "set DISPLAY to the X display to show the windows on%1",
    "set DISPLAY to a running X display that lets you in%1",
    " or WAYLAND_DISPLAY to a running Wayland display",
    "set WAYLAND_DISPLAY to a running Wayland display",
    "ask for X (xcb) and set DISPLAY to the X display to show the windows on",
    "%1 asks for %2",
    "X",
    "Wayland",
    "X or Wayland",
    "Qt's Wayland platform is not installed",
    " (%1)",
    "; ",
    ".",
};

constexpr RefusalWords kJapanese{
    "Wayland ディスプレイ「%1」も X ディスプレイ「%2」も開けません",
    "X ディスプレイ「%1」を開けません",
    "Wayland ディスプレイ「%1」を開けません",
    "ディスプレイが見つかりません",
    "。",
    "DISPLAY にウィンドウを表示する X ディスプレイを%1設定してください",
    "DISPLAY に動作中で接続を許可している X ディスプレイを%1設定してください",
    "（または WAYLAND_DISPLAY に動作中の Wayland ディスプレイを）",
    "WAYLAND_DISPLAY に動作中の Wayland ディスプレイを設定してください",
    "X（xcb）を指定し、DISPLAY にウィンドウを表示する X ディスプレイを設定してください",
    "%1 は %2 を指定しています",
    "X",
    "Wayland",
    "X か Wayland",
    "Qt の Wayland プラットフォームがインストールされていません",
    "（%1）",
    "。",
    "。",
};

}  // namespace

std::string DisplayRefusalLine(std::string_view program, const DisplayRefusal& refusal, bool english) {
    const RefusalWords& w = english ? kEnglish : kJapanese;
    const auto text = [](const char* words) { return QString::fromUtf8(words); };
    const QString x = QString::fromLocal8Bit(refusal.xDisplay);
    const QString wayland = QString::fromLocal8Bit(refusal.waylandDisplay);
    QString line =
        QString::fromLocal8Bit(program.data(), static_cast<qsizetype>(program.size())) + QStringLiteral(": ");
    if (!x.isEmpty() && !wayland.isEmpty())
        line += text(w.neither).arg(wayland, x);
    else if (!x.isEmpty())
        line += text(w.xFailed).arg(x);
    else if (!wayland.isEmpty())
        line += text(w.waylandFailed).arg(wayland);
    else if (refusal.waylandMissing && !refusal.xPossible)
        line += text(w.waylandMissing);  // the platform asked for is not there at all
    else
        line += text(w.noDisplay);
    line += text(w.then);
    if (refusal.xPossible)
        line += text(x.isEmpty() ? w.setDisplayNoneNamed : w.setDisplayNamed)
                    .arg(refusal.waylandPossible ? text(w.orWayland) : QString());
    else if (refusal.waylandPossible)
        line += text(w.setWayland);
    else
        line += text(w.askForX);
    QStringList notes;
    if (!refusal.askedBy.isEmpty())
        notes << text(w.asksFor).arg(QString::fromLocal8Bit(refusal.askedBy),
                                     text(refusal.xPossible && refusal.listsWayland ? w.xOrWayland
                                          : refusal.xPossible                       ? w.x
                                                                                    : w.wayland));
    if (refusal.waylandMissing && refusal.xPossible) notes << text(w.waylandMissing);
    if (!notes.isEmpty()) line += text(w.notes).arg(notes.join(text(w.noteBetween)));
    line += text(w.end);
    return line.toStdString();
}

}  // namespace verko::services
