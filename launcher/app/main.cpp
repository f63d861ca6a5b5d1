// verkon: the launcher. It starts without arguments, prepares the settings files of the
// program folder, shows its splash window and then the start menu, from which either
// calculation program is started.

#include <QEvent>
#include <QTimer>
#include <QWidget>

#include "launcher/edition.h"
#include "launcher/startup.h"
#include "platform/services/message_service.h"
#include "platform/services/program_application.h"

namespace {

// The start-up benchmark measures process start to the start menu shown, and no further.
class QuitWhenStartMenuShown final : public QObject {
  public:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show && watched->objectName() == QLatin1String("frmStart"))
            QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        return false;
    }
};

}  // namespace

int main(int argc, char* argv[]) {
    verko::services::ProgramApplication app(argc, argv, verko::launcher::EditionSettingsShowEnglish);
    verko::services::SetMessageService(nullptr);  // message boxes through Qt
    verko::services::SetProgramTitle("VERKON");
    // Only the text viewer or a message box may be the last window while the menu is open;
    // the launcher ends when it says so.
    app.setQuitOnLastWindowClosed(false);

    bool ok = false;
    const int splashMs = qEnvironmentVariableIntValue("VERKO_SPLASH_MS", &ok);
    if (ok && splashMs >= 0) verko::launcher::gSplashIntervalMs = splashMs;
    QuitWhenStartMenuShown quitWhenShown;
    if (verko::services::EndsWhenFirstWindowShown()) app.installEventFilter(&quitWhenShown);

    if (!verko::launcher::Main()) return 1;
    return app.exec();
}
