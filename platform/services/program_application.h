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
// An environment variable as it was, to be given back.
struct SavedVariable {
    explicit SavedVariable(const char* name);
    void GiveBack() const;
    const char* name;
    bool set;
    QByteArray value;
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

class ProgramApplication final : private detail::QtPluginFolderFirst, public QApplication {
  public:
    ProgramApplication(int& argc, char** argv);
};

}  // namespace verko::services
