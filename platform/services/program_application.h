#pragma once
// The application object of every program. Qt looks for its plugins (platforms, styles,
// image formats ...) in its own plugin folder and, unless told otherwise, in the folder of
// the program as well; whoever can write the program folder could put code there that runs
// in the programs of everyone who starts them. So Qt's own plugin folder is the only one.
// Nor may a qt.conf or qt6.conf there name Qt's folders: the library carries a qt.conf of its
// own (a resource, which Qt reads first) naming the folders of the Qt it is built with.

#include <QApplication>
#include <QString>

namespace verko::services {

// A run up to the program's first window only (VERKO_EXIT_WHEN_SHOWN=1: the start-up
// benchmarks and the tests that start a program, offscreen).
bool EndsWhenFirstWindowShown();
// Its exit status when a box stopped it.
inline constexpr int kUnansweredBoxStatus = 3;

namespace detail {
// In such a run a modal box or dialog waits for an answer nobody gives, so the first window
// would never come: when one shows, the program ends at once with kUnansweredBoxStatus and
// writes what the box says to its error output.
class UnansweredBoxEnd final : public QObject {
  public:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

// Runs before the application object is made: the plugin folder Qt was built with, and the
// search paths set to it so that the application does not add its own folder.
struct QtPluginFolderFirst {
    QtPluginFolderFirst();
    QString folder;
};
}  // namespace detail

class ProgramApplication final : private detail::QtPluginFolderFirst, public QApplication {
  public:
    ProgramApplication(int& argc, char** argv);

  private:
    detail::UnansweredBoxEnd unansweredBoxEnd_;
};

}  // namespace verko::services
