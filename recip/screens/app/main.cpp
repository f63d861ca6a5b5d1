// tarvel: the reciprocating compressor program. It starts without arguments, runs its
// start-up in the start window's load and shows the start window.

#include <QTimer>

#include "platform/appdata/settings.h"
#include "platform/forms/service_set.h"
#include "platform/services/message_service.h"
#include "platform/services/program_application.h"
#include "recip/screens/frmInpCalc.h"
#include "recip/screens/frmTarvel.h"
#include "recip/screens/screens.h"
#include "recip/screens/startup.h"
#include "recip/shared_layers.h"

int main(int argc, char* argv[]) {
    verko::services::ProgramApplication app(argc, argv, verko::appdata::EnvironmentFileShowsEnglish);
    // The standard services, file problems in message boxes, and the program's calculator.
    verko::recip::ProgramServices services;
    services.shared.calculator = verko::recip::ShowInputCalculator;
    verko::recip::InstallProgramServices(std::move(services));
    verko::services::SetProgramTitle("Tarvel");

    verko::recip::frmTarvel* window = verko::recip::StartTarvel();
    window->show();

    // The start-up benchmark measures process start to the start window shown, and no further.
    if (verko::services::EndsWhenFirstWindowShown()) QTimer::singleShot(0, &app, &QCoreApplication::quit);
    const int code = app.exec();
    // Windows still open (detail windows, the torque window) end with the program.
    verko::forms::ReleaseOpenWindows();
    return code;
}
