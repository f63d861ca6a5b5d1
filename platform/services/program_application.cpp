#include "platform/services/program_application.h"

#include <QByteArray>
#include <QDir>
#include <QFileInfo>
#include <QLibraryInfo>

namespace verko::services {

namespace detail {

QtPluginFolderFirst::QtPluginFolderFirst() : folder(QLibraryInfo::path(QLibraryInfo::PluginsPath)) {
    // Qt keeps paths set before the application exists, less any path it knew then and
    // that the set left out, and adds the program's folder once it knows it. So for this
    // one call the program's folder is among the paths Qt knows (through its variable for
    // extra plugin folders), and the set leaves it out.
    const bool had = qEnvironmentVariableIsSet("QT_PLUGIN_PATH");
    const QByteArray before = qgetenv("QT_PLUGIN_PATH");
    qputenv("QT_PLUGIN_PATH", QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath().toLocal8Bit());
    QCoreApplication::setLibraryPaths({folder});
    if (had)
        qputenv("QT_PLUGIN_PATH", before);
    else
        qunsetenv("QT_PLUGIN_PATH");
}

}  // namespace detail

ProgramApplication::ProgramApplication(int& argc, char** argv) : QApplication(argc, argv) {
    // Whatever the application added while it was made, from here on only Qt's folder.
    QCoreApplication::setLibraryPaths({folder});
}

}  // namespace verko::services
