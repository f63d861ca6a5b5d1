#include "platform/services/program_application.h"

#include <QByteArray>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QInputDialog>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QWidget>
#include <cstdio>
#include <cstdlib>

namespace verko::services {

bool EndsWhenFirstWindowShown() {
    return qEnvironmentVariable("VERKO_EXIT_WHEN_SHOWN") == QLatin1String("1");
}

namespace detail {

SavedVariable::SavedVariable(const char* variable)
    : name(variable), set(qEnvironmentVariableIsSet(variable)), value(qgetenv(variable)) {}

void SavedVariable::GiveBack() const {
    if (set)
        qputenv(name, value);
    else
        qunsetenv(name);
}

bool UnansweredBoxEnd::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::Show || !watched->isWidgetType()) return false;
    const auto* window = static_cast<QWidget*>(watched);
    if (!window->isWindow() || !window->isModal()) return false;
    QString says = window->windowTitle();
    if (const auto* box = qobject_cast<const QMessageBox*>(window))
        says += QStringLiteral(": ") + box->text();
    else if (const auto* input = qobject_cast<const QInputDialog*>(window))
        says += QStringLiteral(": ") + input->labelText();
    std::fprintf(stderr, "%s: a box waits for an answer, and nobody can give one in this run: %s\n",
                 qPrintable(QCoreApplication::applicationName()), says.toUtf8().constData());
    std::fflush(stderr);
    std::_Exit(kUnansweredBoxStatus);
}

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

// Whether every platform Qt would try (a list separated by ';', each with its options after
// ':') is its X11 platform.
bool OnlyX11(const QByteArray& platforms) {
    bool any = false;
    for (const QByteArray& platform : platforms.split(';')) {
        if (platform.isEmpty()) continue;
        if (platform.split(':').first() != "xcb") return false;
        any = true;
    }
    return any;
}

}  // namespace

DisplayNamed::DisplayNamed(int argc, char** argv) {
    // Who asked for a platform, for the message: the command line first, as with Qt.
    QByteArray platform = OptionValue(argc, argv, "platform");
    QByteArray askedBy = "-platform " + platform;
    if (platform.isEmpty()) {
        platform = qgetenv("QT_QPA_PLATFORM");
        askedBy = "QT_QPA_PLATFORM=" + platform;
    }
    // Qt's own choice: Wayland first where a Wayland display or session is named, then X.
    if (platform.isEmpty()) {
        askedBy.clear();
        platform = qEnvironmentVariableIsSet("WAYLAND_DISPLAY") || qgetenv("XDG_SESSION_TYPE") == "wayland"
                       ? "wayland;xcb"
                       : "xcb";
    }
    if (!OnlyX11(platform) || !qEnvironmentVariableIsEmpty("DISPLAY") ||
        !OptionValue(argc, argv, "display").isEmpty())
        return;
    const QByteArray program =
        argc > 0 && argv[0] ? QFileInfo(QString::fromLocal8Bit(argv[0])).fileName().toLocal8Bit() : "verko";
    const QByteArray why =
        askedBy.isEmpty() ? "or WAYLAND_DISPLAY to a Wayland one" : askedBy + " asks for X";
    std::fprintf(stderr, "%s: no display found: set DISPLAY to the X display to show the windows on (%s).\n",
                 program.constData(), why.constData());
    std::fflush(stderr);
    // Nothing is made yet that needs ending.
    std::_Exit(1);
}

QtPluginFolderFirst::QtPluginFolderFirst() : folder(QLibraryInfo::path(QLibraryInfo::PluginsPath)) {
    // Qt keeps paths set before the application exists, less any path it knew then and
    // that the set left out, and while the application is made it works the paths out
    // again, with the program's folder and the folders of its variable for extra plugin
    // folders. So the variable names the program's folder alone, from here until the
    // application is made: that folder is among the paths Qt knows now, the set leaves it
    // out, and no other folder comes in.
    qputenv(pluginPath.name, QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath().toLocal8Bit());
    qunsetenv(platformPluginPath.name);
    QCoreApplication::setLibraryPaths({folder});
}

void QtPluginFolderFirst::GiveBackPluginVariables() const {
    pluginPath.GiveBack();
    platformPluginPath.GiveBack();
}

}  // namespace detail

ProgramApplication::ProgramApplication(int& argc, char** argv)
    : DisplayNamed(argc, argv), QApplication(argc, argv) {
    // Whatever the application added while it was made, from here on only Qt's folder.
    QCoreApplication::setLibraryPaths({folder});
    GiveBackPluginVariables();
    if (EndsWhenFirstWindowShown()) installEventFilter(&unansweredBoxEnd_);
}

}  // namespace verko::services
