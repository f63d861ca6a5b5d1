#include "recip/calc/points/program_state.h"

#include <stdexcept>

namespace verko::recip {

namespace {

// Installed while the program's objects are initialised, before any code asks for the
// state: App() then makes this program's object.
const bool kStateMakerInstalled = [] {
    appdata::InstallStateMaker([] { return std::make_unique<ProgramState>(); });
    return true;
}();

}  // namespace

ProgramState& Program() {
    // The application state is made once and kept until the program ends, so its type is
    // checked once; a failed check throws again at every later call.
    static ProgramState& state = []() -> ProgramState& {
        auto* made = dynamic_cast<ProgramState*>(&appdata::App());
        if (!made)
            throw std::logic_error("the application state was made before the program installed its own");
        return *made;
    }();
    return state;
}

void ResetProgramState() {
    Program().Reset();
}

}  // namespace verko::recip
