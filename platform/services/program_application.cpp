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
#include <string>

#include "platform/services/display_check.h"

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

DisplayCanOpen::DisplayCanOpen(int argc, char** argv, std::optional<bool> (*englishDisplay)()) {
    const DisplayProbes probes = SystemDisplayProbes();
    const std::optional<DisplayRefusal> refusal = RefusedDisplay(DisplaySettingsOf(argc, argv), probes);
    if (!refusal) {
        kept_ = probes.kept;
        return;
    }
    const QByteArray program =
        argc > 0 && argv[0] ? QFileInfo(QString::fromLocal8Bit(argv[0])).fileName().toLocal8Bit() : "verko";
    const std::optional<bool> english = englishDisplay ? englishDisplay() : std::nullopt;
    const std::string line = DisplayRefusalLine(program.toStdString(), *refusal, english.value_or(true));
    std::fprintf(stderr, "%s\n", line.c_str());
    std::fflush(stderr);
    // Nothing is made yet that needs ending.
    std::_Exit(1);
}

void DisplayCanOpen::LetGoOfDisplay() {
    kept_.reset();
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

ProgramApplication::ProgramApplication(int& argc, char** argv, std::optional<bool> (*englishDisplay)())
    : DisplayCanOpen(argc, argv, englishDisplay), QApplication(argc, argv) {
    // Whatever the application added while it was made, from here on only Qt's folder.
    QCoreApplication::setLibraryPaths({folder});
    GiveBackPluginVariables();
    LetGoOfDisplay();
    if (EndsWhenFirstWindowShown()) installEventFilter(&unansweredBoxEnd_);
}

}  // namespace verko::services
