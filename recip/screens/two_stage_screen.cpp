/*
 * Connects the controls shared by the two two-stage screens to the held inputs, the cycle sketch
 * and the intermediate results. Binding comes first, because the other members go through control
 * pointers that start out null. A commit or a cooler entry changes the held state, from which a
 * sketch plan is made and the lines and boxes are shown or hidden. Results arrive separately and
 * are kept in shownTm_ and shownPm_, so that a change of unit list can rewrite the labels from the
 * stored figures. Input boxes are rewritten from Held() in the same way.
 */
#include "recip/screens/two_stage_screen.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <optional>

#include "platform/appdata/words.h"
#include "platform/runtime/number_semantics.h"
#include "platform/services/busy_pointer.h"
#include "recip/calc/points/calculate_command.h"
#include "recip/calc/points/report_file.h"
#include "recip/calc/points/result_store.h"
#include "recip/calc/points/two_stage_point.h"
#include "recip/calc/qt/input_boxes.h"
#include "recip/shared_layers.h"

namespace verko::recip {

namespace {

// A value as the box takes it when assigned directly: the number's text without the blank
// the general conversion puts before a positive number.
QString PlainNumberText(float value) {
    return QString::fromStdString(rt::StrSingle(value)).trimmed();
}

}  // namespace

// Each pointer is paired with a name spelled exactly like the member, limGb included. mnuValve
// goes in as a whole array, whose entry 1 TwoStageCalculateChecks reads later.
void TwoStageScreenForm::BindTwoStage() {
    Bind(txtShm, "txtShm");
    Bind(cboShm, "cboShm");
    Bind(txtScm, "txtScm");
    Bind(cboScm, "cboScm");
    Bind(lblTm, "lblTm");
    Bind(lblTmIndi, "lblTmIndi");
    Bind(cboTm, "cboTm");
    Bind(lblPm, "lblPm");
    Bind(lblPmIndi, "lblPmIndi");
    Bind(cboPm, "cboPm");
    Bind(linConB, "linConB");
    Bind(linCongas, "linCongas");
    Bind(linEvaB, "linEvaB");
    Bind(linExpA, "linExpA");
    Bind(linExpB, "linExpB");
    Bind(linExpC, "linExpC");
    Bind(linInt, "linInt");
    Bind(linPrsL, "linPrsL");
    Bind(linPrsHgas, "linPrsHgas");
    Bind(linPrsHint, "linPrsHint");
    Bind(linPrs, "linPrs");
    Bind(linPd, "linPd");
    Bind(linPm, "linPm");
    Bind(linPs, "linPs");
    Bind(linLa, "linLa");
    Bind(linLb, "linLb");
    Bind(linLc, "linLc");
    Bind(linLd, "linLd");
    Bind(linGa, "linGa");
    Bind(limGb, "limGb");
    Bind(linGc, "linGc");
    Bind(mnuSideLoad, "mnuSideLoad");
    Bind(mnuGasCooler, "mnuGasCooler");
    Bind(mnuIntCooler, "mnuIntCooler");
    Bind(mnuF3, "mnuF3");
    Bind(mnuValve, "mnuValve");
}

void TwoStageScreenForm::ShowSketch(const TwoStageSketch& sketch) {
    // The order here has to be that of sketch.lineVisible, since the two are matched by index
    // alone. Swapping two entries would show the wrong line without any error, and an array with
    // fewer entries than kCycleLineCount would end in null pointers that the loop dereferences.
    const std::array<LineControl*, kCycleLineCount> lines = {linPrs,  linPrsHgas, linPrsHint, linPrsL,
                                                             linConB, linCongas,  linExpB,    linExpC,
                                                             linEvaB, linInt,     linPm};
    for (std::size_t i = 0; i < kCycleLineCount; ++i) lines[i]->setVisible(sketch.lineVisible[i]);
    txtShm->setVisible(sketch.superheatBoxes);
    cboShm->setVisible(sketch.superheatBoxes);
    txtScm->setVisible(sketch.subcoolingBoxes);
    cboScm->setVisible(sketch.subcoolingBoxes);
    // The result labels and their unit lists go together. The captions lblTm and lblPm are not
    // switched here.
    lblPmIndi->setVisible(sketch.intermediateResults);
    cboPm->setVisible(sketch.intermediateResults);
    lblTmIndi->setVisible(sketch.intermediateResults);
    cboTm->setVisible(sketch.intermediateResults);
}

// The plan depends on the check states of the menu entries at the moment of the call, so an entry
// must be toggled before this runs. The side load comes from the screen through HeldSideLoad,
// while the direct-expansion flag is handed in.
void TwoStageScreenForm::UpdateCycleDiagram(float intermediateSuperheat, float intermediateSubcooling,
                                            std::int16_t directExpansionFlag) {
    const bool gasCooler = IsChecked(mnuGasCooler);
    const bool intercooler = IsChecked(mnuIntCooler);
    const OilCoolerKind kind = ClassifyOilCooler(directExpansionFlag, HeldSideLoad(), gasCooler);
    const TwoStageSketch sketch = PlanTwoStageSketch(gasCooler, intercooler, kind);
    // The number is written without regard to the unit list, and a box that the plan hides keeps
    // its old text. RedrawTwoStageSketch therefore writes both boxes again afterwards.
    if (sketch.superheatBoxes) txtShm->setText(PlainNumberText(intermediateSuperheat));
    if (sketch.subcoolingBoxes) txtScm->setText(PlainNumberText(intermediateSubcooling));
    ShowSketch(sketch);
}

void TwoStageScreenForm::RegisterInputHandlers() {
    // This override replaces the base version, so without the explicit call whatever the base
    // registers would be skipped.
    CalculationScreenForm::RegisterInputHandlers();
    RegisterInputBox(txtShm, [this] { txtShm_LostFocus(); });
    RegisterInputBox(txtScm, [this] { txtScm_LostFocus(); });
}

void TwoStageScreenForm::txtShm_LostFocus() {
    const HeldInputs h = Held();
    // Superheat is committed as a temperature difference, not as a temperature: 5 degC of
    // difference is 9 degF, whereas a temperature of 5 degC is 41 degF.
    CommitValueBox(*txtShm, *cboShm, InputQuantity::kTemperatureDifference, *h.Shm,
                   [&](const std::string& unit) {
                       // Superheat passes through the same check as subcooling, with its own
                       // default. The callback works on the held value by reference, the same one
                       // the commit is given.
                       CheckSubcoolingInput(*txtShm, unit, *h.Shm, kDefaultIntermediateSuperheat);
                   });
}

void TwoStageScreenForm::txtScm_LostFocus() {
    const HeldInputs h = Held();
    CommitValueBox(
        *txtScm, *cboScm, InputQuantity::kTemperatureDifference, *h.Scm,
        [&](const std::string& unit) { CheckSubcoolingInput(*txtScm, unit, *h.Scm, kDefaultSubcooling); });
}

// ---- Calculate command ------------------------------------------------------------------------

CalculateChecks TwoStageScreenForm::TwoStageCalculateChecks() const {
    CalculateChecks checks;
    // Entry 1 is the single-stage valve. Entry 0 is not read, so an unset flag stands for the
    // standard one.
    checks.mnuValveSingleStage = IsChecked(mnuValve[1]);
    checks.mnuOilCoolerType = OilCoolerTypeChecks();
    checks.mnuProtect = IsChecked(mnuProtect);
    checks.twoStage.mnuIntCooler = IsChecked(mnuIntCooler);
    checks.twoStage.mnuGasCooler = IsChecked(mnuGasCooler);
    checks.twoStage.mnuOilCoolerTypeDirect = IsChecked(mnuOilCoolerType[1]);
    return checks;
}

ReportOptions TwoStageScreenForm::TwoStageReportOptions() const {
    ReportOptions options = ScreenReportOptions();
    options.mnuIntCooler = IsChecked(mnuIntCooler);
    options.mnuGasCooler = IsChecked(mnuGasCooler);
    return options;
}

void TwoStageScreenForm::ShowIntermediateResults(float tm, float pm, std::int16_t pmInRange) {
    // The values are stored before they are formatted, so a later change of cboTm or cboPm
    // converts these figures and not the rounded label text.
    shownTm_ = tm;
    shownPm_ = pm;
    lblTmIndi->setText(TempText(tm, cboTm));
    lblPmIndi->setText(PressureText(pm, cboPm));
    // Just the out-of-limit case sets a colour; a pressure within its limit leaves the label's
    // colour as it stands.
    if (pmInRange == 0) SetTextColour(lblPmIndi, BoxColourRgb(BoxColour::kRed));
}

void TwoStageScreenForm::ShowHeldTwoStageInputs(TwoStageStateBase& s) {
    ShowHeldOperatingPoint(s);
    txtShm->setText(DeltaTempText(s.Shm, cboShm));
    txtScm->setText(DeltaTempText(s.Scm, cboScm));
}

int TwoStageScreenForm::ShowHeldTwoStageResults(const TwoStageStateBase& s, const ResultArray& results,
                                                int tmRow) {
    // One row constant reads the capacity for both screens, which holds only while the two result
    // layouts keep it in the same row.
    static_assert(UnitTwoStageRow::kCapacity == CompoundRow::kCapacity);
    const int column = ShownColumn(results, s.PointCount);
    const float tm = ShownValue(results, column, tmRow);
    // Pm is not read from the results but derived from Tm. The call receives shownPm_ before it is
    // overwritten below, so it sees the pressure shown until now.
    const float pm = SaturationPressure(s.Ref, tm, shownPm_);
    ReexpressResult(*lblRTIndi, CapacityText(ShownValue(results, column, CompoundRow::kCapacity), cboRT),
                    true);
    ReexpressResult(*lblTmIndi, TempText(tm, cboTm), true);
    ReexpressResult(*lblPmIndi, PressureText(pm, cboPm), true);
    shownTm_ = tm;
    shownPm_ = pm;
    return column;
}

void TwoStageScreenForm::RedrawTwoStageSketch() {
    const HeldInputs h = Held();
    UpdateCycleDiagram(*h.Shm, *h.Scm, DirectExpansionFlag());
    update();
    // This has to follow UpdateCycleDiagram, which leaves plain numbers in the boxes: a held 5 is
    // first written as 5 and then as its value in the selected unit. Hidden boxes are written too
    // and so are current when they next appear.
    txtShm->setText(DeltaTempText(*h.Shm, cboShm));
    txtScm->setText(DeltaTempText(*h.Scm, cboScm));
}

void TwoStageScreenForm::CoolerEntryClicked(bool gasCooler) {
    // Only the unit two-stage screen shows the busy pointer for these entries.
    std::optional<services::HourglassGuard> busy;
    // The optional makes the guard conditional while its lifetime still runs to the end of the
    // function, covering the redraw and OnInputAccepted.
    if (objectName() == QStringLiteral("frmReCom")) busy.emplace();
    Blank();
    QAction* entry = gasCooler ? mnuGasCooler : mnuIntCooler;
    // The clicked entry flips and the other cooler entry stays as it is. The flip must precede the
    // redraw, which reads the check states.
    SetChecked(entry, !IsChecked(entry));
    RedrawTwoStageSketch();
    OnInputAccepted();
}

void TwoStageScreenForm::ConnectTwoStageUnitLists() {
    // Held() is called when the unit changes, not when the handler is connected, so the box gets
    // the value held at that time. The result lists below work likewise from shownTm_ and
    // shownPm_, without a new calculation.
    ConnectUnitList(cboShm, [this] { txtShm->setText(DeltaTempText(*Held().Shm, cboShm)); });
    ConnectUnitList(cboScm, [this] { txtScm->setText(DeltaTempText(*Held().Scm, cboScm)); });
    ConnectUnitList(cboTm, [this] { ReexpressResult(*lblTmIndi, TempText(shownTm_, cboTm), false); });
    ConnectUnitList(cboPm, [this] { ReexpressResult(*lblPmIndi, PressureText(shownPm_, cboPm), false); });
}

}  // namespace verko::recip
