/*
 * Carries values between the calling screen and the modal option dialogs through the shared
 * ProgramState. The dialog functions follow one path: copy the caller's values and units into
 * ProgramState, run the dialog to its end, then read the same fields back into the caller's
 * variables, menu ticks and boxes. Because those fields are shared, they must be filled before the
 * dialog is constructed and read only after it closes. The remaining functions reveal hidden
 * option menus through a password route, start the screw program and open the results window.
 */
#include "recip/screens/dialog_handoffs.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QSignalBlocker>
#include <string>

#include "platform/appdata/formatting.h"
#include "platform/appdata/settings.h"
#include "platform/appdata/units.h"
#include "platform/runtime/checked_math.h"
#include "platform/services/busy_pointer.h"
#include "platform/services/program_start.h"
#include "recip/calc/dialogs/option_dialogs.h"
#include "recip/calc/points/program_state.h"
#include "recip/calc/points/repeat_calculation.h"
#include "recip/calc/qt/input_boxes.h"
#include "recip/screens/frmDResult.h"
#include "recip/screens/option_dialog_forms.h"
#include "recip/screens/screens.h"
#include "recip/shared_layers.h"

namespace verko::recip {

namespace {

// The screw program's executable in the program folder, without arguments.
constexpr const char* kScrewProgramName = "halvik";

std::string Trimmed(const QString& text) {
    return text.trimmed().toStdString();
}

// The unit list shows `unit` without raising its choice event.
void ShowUnitInList(QComboBox& list, const std::string& unit) {
    const QSignalBlocker quiet(&list);
    // findText matches the whole text with case, and gives -1 when the unit is absent. A fixed
    // list then keeps its old choice, while an editable one takes the text as typed.
    const int index = list.findText(QString::fromStdString(unit));
    if (index >= 0)
        list.setCurrentIndex(index);
    else if (list.isEditable())
        list.setEditText(QString::fromStdString(unit));
}

// An arithmetic fault during formatting yields an empty string, so the box goes blank instead of
// the exception reaching the caller.
QString Formatted(double value, const std::string& unit) {
    try {
        return QString::fromStdString(FormatValueForUnit(value, "Off", unit));
    } catch (const rt::ArithmeticFault&) {
        return {};
    }
}

}  // namespace

// Returns true only after acceptance. Otherwise `ranges` and both unit lists stay untouched,
// though the ProgramState fields have already been overwritten.
bool EditRepeatCalculation(QComboBox& cboTc, QComboBox& cboTe, float Tc, float Te, float speed,
                           std::int16_t stage, const std::string& refrigerant, RepeatRanges& ranges) {
    ProgramState& p = Program();
    p.gRepeatRpmStart = speed;
    p.gRepeatTcStart = Tc;
    p.gRepeatTeStart = Te;
    p.gRepeatRpmStep = p.gRepeatTcStep = p.gRepeatTeStep = 0;
    p.gRepeatRpmCount = p.gRepeatTcCount = p.gRepeatTeCount = 0;
    p.gRepeatStage = stage;
    p.gRepeatUnload = 0;
    p.gTcUnit = Trimmed(cboTc.currentText());
    p.gTeUnit = Trimmed(cboTe.currentText());
    // An earlier acceptance must not stand for this showing, which may end without either
    // button (Escape).
    p.gRepeatAccepted = 0;
    {
        frmRepeat dialog(QApplication::activeWindow(), refrigerant);
        dialog.exec();
    }
    // Only -1 means accepted, so the 0 stored before the dialog, or any other value, counts as
    // cancelled. The result of exec() is not consulted.
    if (p.gRepeatAccepted != -1) return false;
    if (p.gTcUnit != Trimmed(cboTc.currentText())) ShowUnitInList(cboTc, p.gTcUnit);
    if (p.gTeUnit != Trimmed(cboTe.currentText())) ShowUnitInList(cboTe, p.gTeUnit);
    ranges.stage = p.gRepeatStage;
    ranges.unload = p.gRepeatUnload;
    ranges.rpmStart = p.gRepeatRpmStart, ranges.rpmStep = p.gRepeatRpmStep,
    ranges.rpmCount = p.gRepeatRpmCount;
    ranges.tcStart = p.gRepeatTcStart, ranges.tcStep = p.gRepeatTcStep, ranges.tcCount = p.gRepeatTcCount;
    ranges.teStart = p.gRepeatTeStart, ranges.teStep = p.gRepeatTeStep, ranges.teCount = p.gRepeatTeCount;
    return true;
}

// There is no acceptance test here: whatever ProgramState holds when the dialog closes is taken
// over. Fields the dialog left alone come back with the values put in above it.
void EditPressureDrops(QAction& mnuDropPress, QLineEdit& txtPc, QLineEdit& txtPe, QComboBox& cboPc,
                       QComboBox& cboPe, float Pe, float Pc, float& suctionDrop, float& dischargeDrop) {
    ProgramState& p = Program();
    p.gDischargeDrop = dischargeDrop;
    p.gSuctionDrop = suctionDrop;
    p.gPdUnit = Trimmed(cboPc.currentText());
    p.gPsUnit = Trimmed(cboPe.currentText());
    {
        frmDropPress dialog(QApplication::activeWindow());
        dialog.exec();
    }
    mnuDropPress.setChecked(PressureDropChecked(p.gDischargeDrop, p.gSuctionDrop));
    SetBoxTextColour(txtPc, PressureBoxColour(p.gDischargeDrop));
    SetBoxTextColour(txtPe, PressureBoxColour(p.gSuctionDrop));
    dischargeDrop = p.gDischargeDrop;
    suctionDrop = p.gSuctionDrop;
    if (p.gPdUnit != Trimmed(cboPc.currentText())) {
        ShowUnitInList(cboPc, p.gPdUnit);
        // The text is rebuilt from Pc in kgf/cm2, not from the rounded text in the box, so
        // repeated unit changes add no rounding error. A unit that cannot be converted shows as a
        // formatted zero.
        txtPc.setText(Formatted(PressureFromKgfcm2(p.gPdUnit, Pc).value_or(0.0), p.gPdUnit));
    }
    if (p.gPsUnit != Trimmed(cboPe.currentText())) {
        ShowUnitInList(cboPe, p.gPsUnit);
        txtPe.setText(Formatted(PressureFromKgfcm2(p.gPsUnit, Pe).value_or(0.0), p.gPsUnit));
    }
}

void EditSuperheatSetting(QAction& mnuSh, QLineEdit& txtSh, QComboBox& cboSh, float& total,
                          float& evaporatorPart) {
    ProgramState& p = Program();
    p.gTotalSuperheat = total;
    p.gEvaporatorSuperheat = evaporatorPart;
    p.gSuperheatUnit = Trimmed(cboSh.currentText());
    {
        frmShSetting dialog(QApplication::activeWindow());
        dialog.exec();
    }
    const SuperheatMarks marks = SuperheatSplitMarks(p.gTotalSuperheat, p.gEvaporatorSuperheat);
    mnuSh.setChecked(marks.checked);
    // Disabling is one-way here: when the mark is false, the entry keeps its present state. The
    // text colour is likewise left alone when no colour is given.
    if (marks.disable) mnuSh.setEnabled(false);
    if (marks.colour) SetBoxTextColour(txtSh, *marks.colour);
    total = p.gTotalSuperheat;
    evaporatorPart = p.gEvaporatorSuperheat;
    ShowUnitInList(cboSh, p.gSuperheatUnit);
    // Rewritten even when the unit is unchanged, because the total itself may be new. `total` must
    // already have been copied back above, or the box would show the old superheat.
    txtSh.setText(Formatted(DeltaTempFromCelsius(p.gSuperheatUnit, total).value_or(0.0f), p.gSuperheatUnit));
}

void EditCorrectionFactors(QAction& mnuCoeff, float& volEffFactor, float& powerFactor) {
    ProgramState& p = Program();
    p.gVolEffFactor = volEffFactor;
    p.gPowerFactor = powerFactor;
    {
        frmOptionFactor dialog(QApplication::activeWindow());
        dialog.exec();
    }
    mnuCoeff.setChecked(CorrectionFactorChecked(p.gVolEffFactor, p.gPowerFactor));
    volEffFactor = p.gVolEffFactor;
    powerFactor = p.gPowerFactor;
}

void EditSideLoad(QAction& mnuSideLoad, float& sideLoad) {
    ProgramState& p = Program();
    p.gSideLoad = sideLoad;
    {
        frmSideLoad dialog(QApplication::activeWindow());
        dialog.exec();
    }
    mnuSideLoad.setChecked(SideLoadChecked(p.gSideLoad));
    sideLoad = p.gSideLoad;
}

// The visibility of the first menu selects the stage. While mnuOptionB is hidden the request is 10
// and success reveals it; a later call finds it visible, sends 11 and reveals mnuOptionC.
void UnlockOptionMenu(QMenu& mnuOptionB, QMenu& mnuOptionC, const PasswordRoute& route) {
    const bool firstHidden = !mnuOptionB.menuAction()->isVisible();
    const std::int16_t request = firstHidden ? 10 : 11;
    QMenu& target = firstHidden ? mnuOptionB : mnuOptionC;
    Program().gPasswordMode = request;
    // An empty route reveals nothing. Visibility goes through menuAction() because showing the
    // QMenu itself would pop it up rather than restore its entry.
    if (route && route(request)) target.menuAction()->setVisible(true);
    Program().gPasswordMode = 0;
}

void RunScrewProgram() {
    services::ShowHourglass();
    const bool started = services::StartProgramInFolder(ProgramFolder(), kScrewProgramName);
    services::ShowDefaultPointer();
    // This program ends only once the other has started; after a failed start it keeps running
    // with the normal pointer.
    if (started) EndProgram();
}

void ShowResultsWindow() {
    services::ShowHourglass();
    // Allocated on the heap because show() returns at once and a local window would be destroyed
    // with this function. Loading comes before show(), so a failed load deletes the window without
    // it ever appearing.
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
