#include "recip/screens/dialog_handoffs.h"

#include "platform/services/busy_pointer.h"
#include "platform/services/program_start.h"
#include "recip/calc/settings.h"
#include "recip/screens/screens.h"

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

}  // namespace verko::recip
