#include "platform/appdata/app_state.h"

namespace verko::appdata {

namespace {

// Function-local, so that a program's maker installed during static initialisation is
// never overwritten by this file's own initialisation.
std::function<std::unique_ptr<ApplicationState>()>& Maker() {
    static std::function<std::unique_ptr<ApplicationState>()> maker;
    return maker;
}

}  // namespace

ApplicationState& App() {
    static const std::unique_ptr<ApplicationState> state =
        Maker() ? Maker()() : std::make_unique<ApplicationState>();
    return *state;
}

void InstallStateMaker(std::function<std::unique_ptr<ApplicationState>()> maker) {
    Maker() = std::move(maker);
}

}  // namespace verko::appdata
