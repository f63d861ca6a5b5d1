#pragma once
// Hand-offs from the calculation screens to other windows and programs. An option
// dialog's hand-off puts the screen's values into the program's exchange variables,
// shows the dialog modally, takes them back and brings the screen's menu mark, box
// colours and unit lists in line with them.

#include <cstdint>
#include <functional>
#include <string>

class QAction;
class QComboBox;
class QLineEdit;
class QMenu;

namespace verko::recip {

struct RepeatRanges;

// Starts the screw program of the program folder and ends this program. Hourglass while
// it starts; when the start fails (the start service has told the user why) the pointer
// returns to normal and the program stays open.
void RunScrewProgram();

// Repeat calculation: the dialog opens on the screen's Tc, Te (degC) in the units of its Tc and
// Te lists and on its speed; `stage` 0 hides the stage frame (single-stage and single-unit
// two-stage screens), -1 shows it (compound). Cancelled: false, and nothing changes. Accepted:
// true, a unit list whose unit was changed in the dialog takes it, and `ranges` holds the
// ranges (degC, K, rpm), the unload flag and the stage chosen. The dialog refuses a
// temperature the screen's `refrigerant` cannot work with.
bool EditRepeatCalculation(QComboBox& cboTc, QComboBox& cboTe, float Tc, float Te, float speed,
                           std::int16_t stage, const std::string& refrigerant, RepeatRanges& ranges);
// Pressure drops (kgf/cm2): the item is checked while a drop is not 0, a pressure box is
// blue while its drop is set, and a unit chosen in the dialog goes into the unit list and
// its box shows the pressure (Pc, Pe, kgf/cm2 abs) in it.
void EditPressureDrops(QAction& mnuDropPress, QLineEdit& txtPc, QLineEdit& txtPe, QComboBox& cboPc,
                       QComboBox& cboPe, float Pe, float Pc, float& suctionDrop, float& dischargeDrop);
// Superheat split (K): the unit list takes the unit chosen and the box shows the total in it.
void EditSuperheatSetting(QAction& mnuSh, QLineEdit& txtSh, QComboBox& cboSh, float& total,
                          float& evaporatorPart);
// Correction factors (fractions, 1 = no correction).
void EditCorrectionFactors(QAction& mnuCoeff, float& volEffFactor, float& powerFactor);
// Side load (kcal/h).
void EditSideLoad(QAction& mnuSideLoad, float& sideLoad);

// The password route of the in-house functions: asks for the password of a request (10 the
// first option menu, 11 the second) and answers true when it was accepted.
using PasswordRoute = std::function<bool(std::int16_t request)>;
// F5 in a screen's series box: unlocks mnuOptionB while it is hidden, else mnuOptionC, when
// the route accepts the password; `gPasswordMode` is 0 afterwards whatever the answer.
void UnlockOptionMenu(QMenu& mnuOptionB, QMenu& mnuOptionC, const PasswordRoute& route);

// Opens one more detail result window on the report file, modeless; every call opens a new
// window. A report file the window cannot read gives a message and no window.
void ShowResultsWindow();

}  // namespace verko::recip
