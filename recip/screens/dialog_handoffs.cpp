#include "recip/screens/dialog_handoffs.h"

#include "platform/appdata/settings.h"
#include "platform/services/busy_pointer.h"
#include "platform/services/program_start.h"
#include "recip/screens/frmDResult.h"
#include "recip/screens/screens.h"
#include "recip/shared_layers.h"

namespace verko::recip {

namespace {

// The screw program's executable in the program folder, without arguments.
constexpr const char* kScrewProgramName = "halvik";

}  // namespace

void RunScrewProgram() {
    services::ShowHourglass();
    const bool started = services::StartProgramInFolder(ProgramFolder(), kScrewProgramName);
    services::ShowDefaultPointer();
    if (started) EndProgram();
}

void ShowResultsWindow() {
    services::ShowHourglass();
    auto* window = new frmDResult();
    const bool loaded = window->LoadDetailReportIntoGrid();
    services::ShowDefaultPointer();
    if (!loaded) {
        delete window;
        return;
    }
    window->show();
}

}  // namespace verko::recip
