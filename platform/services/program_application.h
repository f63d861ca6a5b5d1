#pragma once
// The application object of every program. Qt looks for its plugins (platforms, styles,
// image formats ...) in its own plugin folder and, unless told otherwise, in the folder of
// the program as well; whoever can write the program folder could put code there that runs
// in the programs of everyone who starts them. So Qt's own plugin folder is the only one.
// Nor may a qt.conf or qt6.conf there name Qt's folders: the library carries a qt.conf of its
// own (a resource, which Qt reads first) naming the folders of the Qt it is built with.

#include <QApplication>
#include <QByteArray>
#include <QString>
#include <memory>
#include <optional>

namespace verko::services {

class KeptXConnection;

// A run up to the program's first window only (VERKO_EXIT_WHEN_SHOWN=1: the start-up
// benchmarks and the tests that start a program, offscreen).
bool EndsWhenFirstWindowShown();
// Its exit status when a box stopped it.
inline constexpr int kUnansweredBoxStatus = 3;

namespace detail {
// An environment variable as it was, to be given back.
struct SavedVariable {
    explicit SavedVariable(const char* name);
    void GiveBack() const;
    const char* name;
    bool set;
    QByteArray value;
};

// In such a run a modal box or dialog waits for an answer nobody gives, so the first window
// would never come: when one shows, the program ends at once with kUnansweredBoxStatus and
// writes what the box says to its error output.
class UnansweredBoxEnd final : public QObject {
  public:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

// Runs before anything else of the program: where Qt could open no window (no display named,
// or none of the displays named can be opened, `RefusedDisplay`), one line says so
// (`DisplayRefusalLine`), in the display language the program reads with `englishDisplay`,
// and the program ends with status 1 before it has read or written anything else.
// The X display the check opened stays open until `LetGoOfDisplay`, once Qt has opened its own.
class DisplayCanOpen {
  public:
    DisplayCanOpen(int argc, char** argv, std::optional<bool> (*englishDisplay)());
    void LetGoOfDisplay();

  private:
    std::shared_ptr<KeptXConnection> kept_;
};

// Runs before the application object is made: the plugin folder Qt was built with, and the
// search paths set to it so that the application adds neither its own folder nor those of
// the variable QT_PLUGIN_PATH, which it would search for the plugins it loads while it is
// made (the platform and its input methods); nor does it take its platform plugin from the
// folder of QT_QPA_PLATFORM_PLUGIN_PATH. Both variables are hidden while the application
// is made and given back afterwards (`GiveBackPluginVariables`), for the programs it starts.
struct QtPluginFolderFirst {
    QtPluginFolderFirst();
    void GiveBackPluginVariables() const;
    QString folder;
    SavedVariable pluginPath{"QT_PLUGIN_PATH"};
    SavedVariable platformPluginPath{"QT_QPA_PLATFORM_PLUGIN_PATH"};
};
}  // namespace detail

class ProgramApplication final : private detail::DisplayCanOpen,
                                 private detail::QtPluginFolderFirst,
                                 public QApplication {
  public:
    // `englishDisplay` tells whether the program shows its words in English, nothing when that
    // cannot be read (English then); it is asked only when the program cannot start.
    ProgramApplication(int& argc, char** argv, std::optional<bool> (*englishDisplay)());

  private:
    detail::UnansweredBoxEnd unansweredBoxEnd_;
};

}  // namespace verko::services
