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
    if (EndsWhenFirstWindowShown()) installEventFilter(&unansweredBoxEnd_);
}

}  // namespace verko::services
