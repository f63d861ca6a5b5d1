#pragma once
// Opening the calculation screens of the reciprocating program, and the few program-wide
// services the screens lean on: the refrigerant library they ask for saturation
// pressures, the end of the program, and the start of the screw program.

#include <cstdint>
#include <functional>
#include <string>

#include "platform/forms/service_set.h"
#include "platform/runtime/reason.h"

namespace verko::refrigerant {
struct _OVIVelmic;
}

class QMainWindow;

namespace verko::recip {

// Which calculation screen to open.
enum CalculationScreenKind : int {
    kSingleStageScreen = 0,   // frmResin
    kUnitTwoStageScreen = 1,  // frmReCom
    kCompoundScreen = 2,      // frmReSepa
};

// Loads and shows one calculation screen modeless (its load runs: defaults, lists,
// captions). Unloads nothing else; the caller closes itself when it hands over. Any other
// value of `which` does nothing.
void ShowCalculationScreen(int which);

// The calculation screen open now, or nullptr.
QMainWindow* OpenCalculationScreen();

// The service set of the reciprocating program: the shared services of the forms kit
// (messages, input boxes, printing, clipboard, program start, calculator, program end,
// file problems) and the refrigerant library the screens ask. Installed once at start;
// tests install a set of recording fakes, whole, for their lifetime.
struct ProgramServices {
    forms::ServiceSet shared = forms::StandardServices();
    // nullptr: the program's own object.
    refrigerant::_OVIVelmic* refrigerantLibrary = nullptr;
};
// Installs `services` whole and returns the set it replaces.
ProgramServices InstallProgramServices(ProgramServices services);

// Installs a set for the lifetime of the guard.
class ScopedProgramServices {
  public:
    explicit ScopedProgramServices(ProgramServices services)
        : previous_(InstallProgramServices(std::move(services))) {}
    ~ScopedProgramServices() { InstallProgramServices(std::move(previous_)); }
    ScopedProgramServices(const ScopedProgramServices&) = delete;
    ScopedProgramServices& operator=(const ScopedProgramServices&) = delete;

  private:
    ProgramServices previous_;
};

// The refrigerant library the screens ask: the one of the installed set, else the
// program's own object; nullptr when that cannot be loaded, with the reason in `why`.
refrigerant::_OVIVelmic* ScreenRefrigerantLibrary(rt::Reason* why = nullptr);

// Keeps the cycle sketch of the screen named by the screen digit of `gScreenCode` in step
// with its options: on the two-stage screens the gas cooler, intercooler, oil-cooler kind
// and side load, on the single-stage screen the oil-cooler kind only.
void UpdateCycleDiagram(float intermediateSuperheat, float intermediateSubcooling,
                        std::int16_t directExpansionFlag);

}  // namespace verko::recip
