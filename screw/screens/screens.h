#pragma once
// Opening the calculation screens, and the small procedures the two screens share: check
// marks of menu entries, the beep setting, the numbered result windows, closing the whole
// program from a screen and switching to the reciprocating program.

#include <QPointer>
#include <QWidget>
#include <functional>
#include <string>
#include <vector>

#include "screw/calc/automation_objects.h"

class QAction;

namespace verko::screw {

struct ScrewState;
class CalcScreen;

// Loads and shows the calculation screen of gCalcKind (frmSing for 3, frmComp for 1 and 2).
void ShowCalculationScreen(ScrewState& s);
// Closes `from` (the start menu or a screen) and then, once the event that asked for it is
// through, sets gCalcKind := kind and shows that kind's screen.
void HandOverToScreen(QWidget& from, ScrewState& s, std::int16_t kind);
// The calculation screen open now, or nullptr.
CalcScreen* OpenCalculationScreen();

// What cannot be done for want of a library.
enum class WithoutLibrary {
    kNoScreen,  // a calculation screen does not open
    kNoPoint,   // a point is not calculated
};
// Tells the user which libraries cannot be loaded, each with the reason, and what cannot
// be done for it.
void ShowLibraryFaults(const std::vector<LibraryFault>& faults, WithoutLibrary what);

// Ends the program: leaves the event loop. Tests install their own handler; an empty one
// restores the default. Returns the handler it replaces.
void EndProgram();
std::function<void()> SetProgramEndHandler(std::function<void()> handler);

// ---- Menu toggles ------------------------------------------------------------------------

// Flips the entry's check mark; -1 when it is checked afterwards, else 0.
std::int16_t ToggleMenuCheck(QAction& menu);
// Flips the Beep entry; flag := "Y" when it is now checked, else "N".
void ToggleBeepSetting(QAction& menu, std::string& flag);

// ---- Result windows ----------------------------------------------------------------------

// Makes a detail result window for a caption; the detail window installs its own. Nothing
// installed: no window can be opened (the screens keep their detail entries disabled).
using ResultWindowFactory = std::function<QWidget*(const std::string& caption)>;
ResultWindowFactory SetResultWindowFactory(ResultWindowFactory factory);
bool ResultWindowsOffered();

// A new numbered detail window beside the open screen, cascaded by its number.
void OpenResultWindow(ScrewState& s);
// Brings the window whose number the screen's lblResult(1) shows to the front.
void ActivateResultWindow(ScrewState& s);

// Closes every window of the program, the last opened first.
void UnloadAllForms();

// Starts the reciprocating program of the program folder (absolute path, no shell, no
// arguments) and ends this one; a failed start shows warning 62 and the screen stays.
void LaunchReciprocatingProgram(ScrewState& s);
inline constexpr const char* kReciprocatingProgram = "tarvel";

}  // namespace verko::screw
