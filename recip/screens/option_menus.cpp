// The option dialogs and the right-click calculator of the calculation screens.

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <optional>

#include "platform/forms/form_services.h"
#include "recip/calc/curves/refrigerant_access.h"
#include "recip/calc/points/program_state.h"
#include "recip/calc/qt/input_boxes.h"
#include "recip/screens/calculation_screen.h"
#include "recip/screens/dialog_handoffs.h"
#include "recip/screens/two_stage_screen.h"

namespace verko::recip {

// First step of each option command here. It runs before the dialog opens and the dialog's outcome
// is not looked at, so the model list and the results are gone even when the user cancels.
void CalculationScreenForm::BlankForOption() {
    ClearFoundModelList();
    ClearResults();
}

void CalculationScreenForm::mnuSh_Click() {
    BlankForOption();
    const HeldInputs h = Held();
    EditSuperheatSetting(*mnuSh, *txtSh, *cboSh, h.Sh, h.ShEvap);
    OnInputAccepted();
}

void CalculationScreenForm::mnuCoeff_Click() {
    BlankForOption();
    const HeldOptions o = Options();
    EditCorrectionFactors(*mnuCoeff, o.VolEffFactor, o.PowerFactor);
    OnInputAccepted();
}

void CalculationScreenForm::mnuDropPress_Click() {
    BlankForOption();
    // Done before the dialog and before the early return below, so colours from an earlier limit
    // check are dropped even when no new check follows.
    ResetPressureAndTemperatureColours();
    const HeldInputs h = Held();
    // The dialog gets the drops through o and the limit checks read them from the same o
    // afterwards, so its members have to refer to the held values, not to copies.
    const HeldOptions o = Options();
    EditPressureDrops(*mnuDropPress, *txtPc, *txtPe, *cboPc, *cboPe, h.Pe, h.Pc, o.SuctionDrop,
                      o.DischargeDrop);
    // While the model search is on, the option only changes; the search calculates.
    if (IsChecked(findChild<QAction*>(QStringLiteral("mnuSelectModel")))) return;
    // The pressures at the compressor moved with the drops: check them against the limits.
    if (refrigerant::_OVIVelmic* velmic = ScreenRefrigerantLibrary()) {
        const Props props(*velmic);
        const std::int16_t digit = ScreenDigit(Program().gScreenCode);
        CheckDischargePressureLimit(props, *txtPc, *txtTc, mnuProtect, UnitOf(cboPc), UnitOf(cboTc), h.Pc,
                                    h.Tc, o.DischargeDrop, h.Ref, h.condensingSeries, h.condensingCylinders,
                                    digit);
        CheckSuctionPressureLimit(props, *txtPe, *txtTe, mnuProtect, UnitOf(cboPe), UnitOf(cboTe), h.Pe, h.Te,
                                  o.SuctionDrop, h.Ref, h.suctionSeries, h.suctionCylinders, digit);
    }
    // Reached without a refrigerant library too: only the limit checks are skipped then. The model
    // search branch above returns before it.
    OnInputAccepted();
}

// Pairs each box with its own lost-focus handler, so a value from the calculator is taken in the
// same way as a typed one. The handlers capture this, so the list must not outlive the form.
std::vector<std::pair<QLineEdit*, std::function<void()>>> CalculationScreenForm::CalculatorBoxes() {
    return {{txtPc, [this] { txtPc_LostFocus(); }}, {txtPe, [this] { txtPe_LostFocus(); }},
            {txtTc, [this] { txtTc_LostFocus(); }}, {txtTe, [this] { txtTe_LostFocus(); }},
            {txtSh, [this] { txtSh_LostFocus(); }}, {txtSc, [this] { txtSc_LostFocus(); }}};
}

void CalculationScreenForm::Form_MouseDown(std::int16_t button, std::int16_t shift, float x, float y) {
    (void)shift;
    // Button 2 is the right button; left (1) and middle (4) presses end here.
    if (button != 2) return;
    // A press in the bands of two boxes serves both, one after the other.
    for (const auto& [box, commit] : CalculatorBoxes()) {
        // Starts at 0 for each box, so a hit on one cannot carry over to the next.
        std::int16_t hit = 0;
        HitTestControl(*this, *box, x, y, hit);
        if (hit == 0) continue;
        EditWithCalculator(*box);
        // Called directly because setting a box's text from code does not raise a focus loss.
        commit();
    }
}

// ---- Two-stage screens ------------------------------------------------------------------

std::vector<std::pair<QLineEdit*, std::function<void()>>> TwoStageScreenForm::CalculatorBoxes() {
    // The common boxes stay first, so they are also tested and served before the two added here.
    auto boxes = CalculationScreenForm::CalculatorBoxes();
    boxes.emplace_back(txtShm, [this] { txtShm_LostFocus(); });
    boxes.emplace_back(txtScm, [this] { txtScm_LostFocus(); });
    return boxes;
}

void TwoStageScreenForm::mnuSideLoad_Click() {
    BlankForOption();
    EditSideLoad(*mnuSideLoad, SideLoadRef());
    // Read after the dialog, so the diagram and both texts below are built from the values as the
    // side load edit left them.
    const HeldInputs h = Held();
    UpdateCycleDiagram(*h.Shm, *h.Scm, OilCoolerTypeChecks()[1] ? -1 : 0);
    // Only schedules the repaint; Qt paints once control is back in the event loop, after the
    // texts below are set.
    update();
    txtShm->setText(DeltaTempText(*h.Shm, cboShm));
    txtScm->setText(DeltaTempText(*h.Scm, cboScm));
    OnInputAccepted();
}

}  // namespace verko::recip
