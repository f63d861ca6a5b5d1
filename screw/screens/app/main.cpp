// halvik: the screw compressor program. It starts without arguments: the settings files of
// its program folder, the one-instance rule, then the start menu.

#include <QTimer>

#include "platform/appdata/settings.h"
#include "platform/forms/service_set.h"
#include "platform/services/message_service.h"
#include "platform/services/program_application.h"
#include "screw/calc/language_texts.h"
#include "screw/calc/program_state.h"
#include "screw/calc/qt/text_user_interface.h"
#include "screw/screens/frmDResult.h"
#include "screw/screens/frmStart.h"
#include "screw/screens/startup.h"

int main(int argc, char* argv[]) {
    verko::services::ProgramApplication app(argc, argv, verko::appdata::EnvironmentFileShowsEnglish);
    verko::services::SetMessageService(nullptr);  // message boxes through Qt
    verko::services::SetProgramTitle("Halvik");
    verko::screw::QtTextUserInterface ui;
    verko::screw::CurrentTextServices().ui = &ui;

    verko::screw::InstallDetailResultWindow(verko::screw::State());
    verko::screw::InstanceLock lock;
    verko::screw::frmStart* start = verko::screw::Main(verko::screw::State(), lock);
    if (!start) return 0;

    // The start-up benchmark measures process start to the start menu shown, and no further.
    if (verko::services::EndsWhenFirstWindowShown()) QTimer::singleShot(0, &app, &QCoreApplication::quit);
    // The program ends when its last window closes: the start menu, or the calculation
    // screen it handed over to.
    const int code = app.exec();
    // Windows still open (detail windows, the all-models table) end with the program.
    verko::forms::ReleaseOpenWindows();
    return code;
}
