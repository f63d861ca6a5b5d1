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

namespace verko::services {

namespace detail {
// Runs before the application object is made: the plugin folder Qt was built with, and the
// search paths set to it so that the application adds neither its own folder nor those of
// the variable QT_PLUGIN_PATH, which it would search for the plugins it loads while it is
// made (the platform and its input methods). The variable is hidden while the application
// is made and given back afterwards (`GiveBackPluginVariable`), for the programs it starts.
struct QtPluginFolderFirst {
    QtPluginFolderFirst();
    void GiveBackPluginVariable() const;
    QString folder;
    bool hadVariable = false;
    QByteArray variable;
};
}  // namespace detail

class ProgramApplication final : private detail::QtPluginFolderFirst, public QApplication {
  public:
    ProgramApplication(int& argc, char** argv);
};

}  // namespace verko::services
