#pragma once
// Opening the calculation screens of the reciprocating program, and the few program-wide
// services the screens lean on: the refrigerant library they ask for saturation
// pressures, the end of the program, and the start of the screw program.

#include <cstdint>
#include <functional>

namespace verko::refrigerant {
class _OVIVelmic;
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

// The refrigerant library the screens ask: the program's own object unless one was set
// (tests set theirs; nullptr goes back to the program's own).
refrigerant::_OVIVelmic* ScreenRefrigerantLibrary();
void SetScreenRefrigerantLibrary(refrigerant::_OVIVelmic* velmic);

// Ends the program: leaves the event loop. Tests install their own handler; an empty one
// restores the default. Returns the handler it replaces.
void EndProgram();
std::function<void()> SetProgramEndHandler(std::function<void()> handler);

// Keeps the cycle sketch of the screen named by the screen digit of `gScreenCode` in step
// with its options: on the two-stage screens the gas cooler, intercooler, oil-cooler kind
// and side load, on the single-stage screen the oil-cooler kind only.
void UpdateCycleDiagram(float intermediateSuperheat, float intermediateSubcooling,
                        std::int16_t directExpansionFlag);

}  // namespace verko::recip
