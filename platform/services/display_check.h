#pragma once
// Whether a program can open its windows, told before its application object is made. Qt's
// platforms for X and Wayland, made inside that object, give up on a display they cannot open
// by aborting the program (and leaving a core file) with a text of their own about
// reinstalling it, which names neither the display nor what to set. So the platforms are
// walked first as Qt will walk them, each display they need is opened and closed again, and
// when none can serve the program says so in one line and ends.

#include <QByteArray>
#include <QByteArrayView>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace verko::services {

// What the command line and the environment say about the display, as Qt reads them.
struct DisplaySettings {
    QByteArray platformOption;       // -platform
    QByteArray displayOption;        // -display
    QByteArray qpaPlatform;          // QT_QPA_PLATFORM
    QByteArray display;              // DISPLAY
    bool waylandDisplaySet = false;  // WAYLAND_DISPLAY, set at all (Qt counts an empty one)
    QByteArray waylandDisplay;
    QByteArray sessionType;         // XDG_SESSION_TYPE
    QByteArray runtimeDir;          // XDG_RUNTIME_DIR
    bool waylandSocketSet = false;  // WAYLAND_SOCKET: a connection handed over by the compositor
};
// The settings of this process and its command line.
DisplaySettings DisplaySettingsOf(int argc, char** argv);

class KeptXConnection;

// The checks the walk asks, each only where it needs it.
struct DisplayProbes {
    // A platform plugin of Qt's plugin folder answers to this name (lower case).
    std::function<bool(QByteArrayView name)> platformInstalled;
    // An X display of this name lets this process in (with its screen).
    std::function<bool(const QByteArray& display)> xDisplayOpens;
    // A Wayland compositor listens on the socket of this path.
    std::function<bool(const QByteArray& socketPath)> waylandAnswers;
    // The X display opened, kept open while this is held: until Qt has opened its own.
    std::shared_ptr<KeptXConnection> kept;
};
// The checks made on this system: Qt's plugins, libxcb's connection, a connect to the socket.
// A local X server that refuses the connection is asked again for up to 2 s (it may be starting
// afresh).
DisplayProbes SystemDisplayProbes();

// Why no window can be opened, and what would serve.
struct DisplayRefusal {
    QByteArray xDisplay;           // the X display named that could not be opened; empty: none named
    QByteArray waylandDisplay;     // the Wayland display tried that could not be opened; empty: none
    bool xPossible = false;        // X is among the platforms: DISPLAY is the one to set
    bool waylandPossible = false;  // so is Wayland, and Qt's Wayland platform is installed
    bool waylandMissing = false;   // Wayland was asked for, and Qt's Wayland platform is missing
    bool listsWayland = false;     // Wayland is among the platforms (installed or not)
    QByteArray askedBy;            // "QT_QPA_PLATFORM=..." or "-platform ...": the platforms were asked for
};
// Nothing when a platform can start, or when the platforms asked for are none of X and
// Wayland (offscreen, for one): those are Qt's to start or to report.
std::optional<DisplayRefusal> RefusedDisplay(const DisplaySettings& settings, const DisplayProbes& probes);
// The one line that says so, without its line end, in English or else in Japanese.
std::string DisplayRefusalLine(std::string_view program, const DisplayRefusal& refusal, bool english);

}  // namespace verko::services
