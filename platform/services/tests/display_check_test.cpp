// Before its application object exists, a program walks the platforms as Qt will and opens
// the displays they need; where none can serve it is refused with one line saying which
// display failed and what to set, and that advises Wayland only where Qt has its platform.

#include "platform/services/display_check.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <QSet>
#include <QTemporaryDir>
#include <cstring>
#include <string>
#include <vector>

using namespace verko::services;

namespace {

// A system as the table sets it up: which platforms Qt has, which X displays let the program
// in, which Wayland sockets answer; and what the walk asked.
struct FakeSystem {
    // A system with X but without Wayland; a test that wants Wayland inserts its name.
    QSet<QByteArray> installed{"xcb", "offscreen", "minimal"};
    // Names are compared whole: ":14" opens, while ":99" and even ":14.0" do not.
    QSet<QByteArray> openDisplays{":14"};
    QSet<QByteArray> answeringSockets;
    // In the order asked, so a test can tell which displays were tried, or that none was.
    std::vector<QByteArray> xAsked;

    // The lambdas hold `this`, so the FakeSystem must outlive the probes. They read the sets when
    // called, not when made.
    DisplayProbes Probes() {
        DisplayProbes probes;
        probes.platformInstalled = [this](QByteArrayView name) {
            return installed.contains(name.toByteArray());
        };
        probes.xDisplayOpens = [this](const QByteArray& display) {
            xAsked.push_back(display);
            return openDisplays.contains(display);
        };
        probes.waylandAnswers = [this](const QByteArray& socket) {
            return answeringSockets.contains(socket);
        };
        return probes;
    }
};

struct Case {
    const char* what;
    DisplaySettings settings;
    // Whether "wayland" is added to the platforms Qt has. The X display ":14" and the socket
    // wayland-1 work in each case, whatever this says.
    bool waylandInstalled;
    const char* line;  // English; nullptr: the start goes on
};

// The default "-" leaves WAYLAND_DISPLAY unset, which is not the same as set but empty: Env("")
// gives the first, Env("", {}, {}) the second.
DisplaySettings Env(QByteArray display, QByteArray platform = {}, QByteArray wayland = "-",
                    QByteArray session = {}) {
    DisplaySettings s;
    s.display = display;
    s.qpaPlatform = platform;
    if (wayland != "-") {
        s.waylandDisplaySet = true;
        s.waylandDisplay = wayland;
    }
    s.sessionType = session;
    // A relative Wayland name is looked up in this folder: "wayland-1" becomes
    // /run/user/1000/wayland-1, which is the form the fake's set of sockets holds.
    s.runtimeDir = "/run/user/1000";
    return s;
}

}  // namespace

// Runs each row through RefusedDisplay and compares the finished English line, so the choice of
// the failed display, the advice and the wording are held together. A change of wording in
// DisplayRefusalLine has to be repeated in the rows here.
TEST(DisplayCheck, EachPlatformQtWouldTryIsOpenedOrTheStartIsRefusedInOneLine) {
    // The command line must win over the variable: xcb would be refused for want of a display,
    // offscreen needs none.
    DisplaySettings platformOption = Env("", "xcb");
    platformOption.platformOption = "offscreen";
    // Without a runtime folder the relative name has no full path to try, so the start is refused
    // although the socket wayland-1 answers.
    DisplaySettings noRuntimeDir = Env("", {}, "wayland-1");
    noRuntimeDir.runtimeDir.clear();
    // WAYLAND_DISPLAY is set but empty and no X display is named, so the connection handed over
    // must be enough by itself.
    DisplaySettings socketHandedOver = Env("", {}, {});
    socketHandedOver.waylandSocketSet = true;
    // WAYLAND_DISPLAY is advised when Qt has the platform and the settings do not ask for X alone:
    // ":99" with Wayland installed gets both variables, "xcb:nograb" on the same system gets
    // DISPLAY only. A platform Qt lacks is passed over, so "nosuch;xcb" is refused for its X
    // display, while "nosuch" alone lets the start go on.
    const Case cases[] = {
        {"nothing named", Env(""), false,
         "p: no display found: set DISPLAY to the X display to show the windows on."},
        {"nothing named, Wayland installed", Env(""), true,
         "p: no display found: set DISPLAY to the X display to show the windows on or WAYLAND_DISPLAY to a "
         "running Wayland display."},
        {"a running X display", Env(":14"), false, nullptr},
        {"no server on the display", Env(":99"), true,
         "p: the X display \":99\" cannot be opened: set DISPLAY to a running X display that lets you in or "
         "WAYLAND_DISPLAY to a running Wayland display."},
        {"no server on its screen", Env(":99.0"), false,
         "p: the X display \":99.0\" cannot be opened: set DISPLAY to a running X display that lets you in."},
        {"not a display name", Env("garbage"), false,
         "p: the X display \"garbage\" cannot be opened: set DISPLAY to a running X display that lets you "
         "in."},
        {"no server on the port", Env("localhost:99"), false,
         "p: the X display \"localhost:99\" cannot be opened: set DISPLAY to a running X display that lets "
         "you "
         "in."},
        {"WAYLAND_DISPLAY without Qt's Wayland platform", Env("", {}, "wayland-0"), false,
         "p: no display found: set DISPLAY to the X display to show the windows on (Qt's Wayland platform is "
         "not installed)."},
        {"a Wayland session without Qt's Wayland platform", Env("", {}, "-", "wayland"), false,
         "p: no display found: set DISPLAY to the X display to show the windows on (Qt's Wayland platform is "
         "not installed)."},
        {"WAYLAND_DISPLAY without the platform, X there", Env(":14", {}, "wayland-0"), false, nullptr},
        {"a running Wayland display", Env("", {}, "wayland-1"), true, nullptr},
        {"a Wayland socket by its path", Env("", {}, "/run/user/1000/wayland-1"), true, nullptr},
        {"a Wayland connection handed over", socketHandedOver, true, nullptr},
        {"no compositor on the Wayland display", Env("", {}, "wayland-2"), true,
         "p: the Wayland display \"wayland-2\" cannot be opened: set DISPLAY to the X display to show the "
         "windows on or WAYLAND_DISPLAY to a running Wayland display."},
        {"a relative Wayland display without a runtime folder", noRuntimeDir, true,
         "p: the Wayland display \"wayland-1\" cannot be opened: set DISPLAY to the X display to show the "
         "windows on or WAYLAND_DISPLAY to a running Wayland display."},
        {"neither display opens", Env(":99", {}, "wayland-2"), true,
         "p: neither the Wayland display \"wayland-2\" nor the X display \":99\" can be opened: set DISPLAY "
         "to "
         "a running X display that lets you in or WAYLAND_DISPLAY to a running Wayland display."},
        {"offscreen", Env("", "offscreen"), false, nullptr},
        {"offscreen on the command line", platformOption, false, nullptr},
        {"X asked for without a display", Env("", "xcb"), true,
         "p: no display found: set DISPLAY to the X display to show the windows on (QT_QPA_PLATFORM=xcb asks "
         "for X)."},
        {"X with options, no server", Env(":99", "xcb:nograb"), true,
         "p: the X display \":99\" cannot be opened: set DISPLAY to a running X display that lets you in "
         "(QT_QPA_PLATFORM=xcb:nograb asks for X)."},
        {"Wayland asked for, not installed", Env(":14", "wayland"), false,
         "p: Qt's Wayland platform is not installed: ask for X (xcb) and set DISPLAY to the X display to "
         "show "
         "the windows on (QT_QPA_PLATFORM=wayland asks for Wayland)."},
        {"Wayland, then X", Env(":99", "wayland;xcb", "wayland-2"), true,
         "p: neither the Wayland display \"wayland-2\" nor the X display \":99\" can be opened: set DISPLAY "
         "to "
         "a running X display that lets you in or WAYLAND_DISPLAY to a running Wayland display "
         "(QT_QPA_PLATFORM=wayland;xcb asks for X or Wayland)."},
        {"a platform Qt does not have, then X", Env(":99", "nosuch;xcb"), false,
         "p: the X display \":99\" cannot be opened: set DISPLAY to a running X display that lets you in "
         "(QT_QPA_PLATFORM=nosuch;xcb asks for X)."},
        {"a platform Qt does not have, alone", Env("", "nosuch"), false, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new system for each case, so that a platform inserted for one row is not there in the
        // next.
        FakeSystem system;
        // The one socket that answers; wayland-0 and wayland-2 in the rows stand for displays
        // without a compositor.
        system.answeringSockets.insert("/run/user/1000/wayland-1");
        if (c.waylandInstalled) system.installed.insert("wayland");
        const std::optional<DisplayRefusal> refusal = RefusedDisplay(c.settings, system.Probes());
        if (!c.line) {
            // The text after << is evaluated only when the expectation fails, and then refusal
            // holds a value, so reading *refusal is valid.
            EXPECT_FALSE(refusal.has_value()) << DisplayRefusalLine("p", *refusal, true);
            continue;
        }
        // A missing refusal ends the whole test, since the next line needs a value; a wrong line
        // is merely reported and the next case still runs.
        ASSERT_TRUE(refusal.has_value());
        EXPECT_EQ(DisplayRefusalLine("p", *refusal, true), c.line);
    }
}

TEST(DisplayCheck, TheXDisplayIsTheCommandLinesAndAnEmptyOneIsNotOpened) {
    FakeSystem system;
    DisplaySettings settings = Env(":99");
    // The variable names a display that does not open and the option one that does, so the start
    // can go on only if the option is taken.
    settings.displayOption = ":14";
    EXPECT_FALSE(RefusedDisplay(settings, system.Probes()).has_value());
    // Compares the whole list, so a further attempt at ":99" would show as well.
    EXPECT_EQ(system.xAsked, std::vector<QByteArray>{":14"});
    // Emptied, so that the checks below do not see the ":14" of the first call.
    system.xAsked.clear();
    EXPECT_TRUE(RefusedDisplay(Env(""), system.Probes()).has_value());
    EXPECT_TRUE(system.xAsked.empty());
    // Offscreen needs no display at all.
    EXPECT_FALSE(RefusedDisplay(Env(":99", "offscreen"), system.Probes()).has_value());
    EXPECT_TRUE(system.xAsked.empty());
}

TEST(DisplayCheck, TheLineInJapanese) {
    FakeSystem system;
    system.installed.insert("wayland");
    // No platform is asked for and Wayland is installed, so the line names the dead X display and
    // offers WAYLAND_DISPLAY in brackets.
    const std::optional<DisplayRefusal> dead = RefusedDisplay(Env(":99"), system.Probes());
    ASSERT_TRUE(dead.has_value());
    EXPECT_EQ(
        DisplayRefusalLine("tarvel", *dead, false),
        "tarvel: X ディスプレイ「:99」を開けません。DISPLAY に動作中で接続を許可している X ディスプレイを"
        "（または WAYLAND_DISPLAY に動作中の Wayland ディスプレイを）設定してください。");
    system.installed.remove("wayland");
    // WAYLAND_DISPLAY is set, but xcb is asked for: the line must speak of X alone and not mention
    // that the Wayland platform is missing.
    const std::optional<DisplayRefusal> none = RefusedDisplay(Env("", "xcb", "wayland-0"), system.Probes());
    ASSERT_TRUE(none.has_value());
    EXPECT_EQ(DisplayRefusalLine("halvik", *none, false),
              "halvik: ディスプレイが見つかりません。DISPLAY にウィンドウを表示する X "
              "ディスプレイを設定してください"
              "（QT_QPA_PLATFORM=xcb は X を指定しています）。");
}

TEST(DisplayCheck, TheSystemsChecks) {
    // These are the real probes, so the result depends on the machine: the Qt in use must have its
    // xcb and offscreen plugins installed.
    const DisplayProbes probes = SystemDisplayProbes();
    // Qt's own plugins, by the names in their metadata.
    EXPECT_TRUE(probes.platformInstalled("xcb"));
    EXPECT_TRUE(probes.platformInstalled("offscreen"));
    EXPECT_FALSE(probes.platformInstalled("nosuch"));
    // A name libxcb cannot read is no display.
    EXPECT_FALSE(probes.xDisplayOpens("garbage"));
    // A socket answers while something listens on it.
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QByteArray path = folder.filePath(QStringLiteral("wayland-9")).toLocal8Bit();
    // Nothing exists at the path yet; the same path is asked again with a listener and after it
    // has closed.
    EXPECT_FALSE(probes.waylandAnswers(path));
    const int listener = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    ASSERT_GE(listener, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // The path must be shorter than sun_path, not just as long, to leave room for the closing NUL,
    // which the zeroed address supplies.
    ASSERT_LT(static_cast<std::size_t>(path.size()), sizeof(address.sun_path));
    std::memcpy(address.sun_path, path.constData(), static_cast<std::size_t>(path.size()));
    // The full size of the structure can be given as the length, because a socket path ends at its
    // first NUL.
    ASSERT_EQ(::bind(listener, reinterpret_cast<const sockaddr*>(&address), sizeof(address)), 0);
    // Nobody calls accept: a connection to a listening Unix socket succeeds once it is queued, so
    // the probe can be answered without a second thread.
    ASSERT_EQ(::listen(listener, 1), 0);
    EXPECT_TRUE(probes.waylandAnswers(path));
    ::close(listener);
    EXPECT_FALSE(probes.waylandAnswers(path));                  // the file is left, nobody listens
    EXPECT_FALSE(probes.waylandAnswers(QByteArray(200, 'x')));  // too long for a socket's path
}
