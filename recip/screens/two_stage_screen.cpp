#include "recip/screens/two_stage_screen.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>

#include "platform/appdata/words.h"
#include "platform/runtime/number_semantics.h"
#include "recip/calc/points/calculate_command.h"
#include "recip/calc/points/report_file.h"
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

void TwoStageScreenForm::BuildTwoStageSketch(const char* condensingLine, const char* evaporatingLine,
                                             LineControl*& condensing, LineControl*& evaporating) {
    lblRef = NewLabel("lblRef", 60, 90, 930, 270);
    cboRef = NewComboBox("cboRef", 1020, 60, 1380, 330);
    lblEdition = NewLabel("lblEdition", 5280, 90, 600, 270, Qt::AlignRight | Qt::AlignVCenter);
    lblSpecial = NewLabel("lblSpecial", 2550, 90, 1800, 270);
    lblSpecial->hide();

    // Pressure levels: condensing, intermediate, evaporating.
    BuildAxes(2190, 2790, 420, 5790);

    // Saturation curve, liquid side from the bottom up, then the vapour side down.
    linLa = NewLine("linLa", 2430, 2340, 2460, 2070);
    linLb = NewLine("linLb", 2460, 2070, 2550, 1680);
    linLc = NewLine("linLc", 2550, 1680, 2760, 1230);
    linLd = NewLine("linLd", 2760, 1230, 3390, 900);
    linGa = NewLine("linGa", 3390, 900, 3810, 1020);
    limGb = NewLine("limGb", 3810, 1020, 4080, 1650);
    linGc = NewLine("linGc", 4080, 1650, 4200, 2340);

    // Liquid: condensed, subcooled by the intercooler, expanded to the intermediate and
    // the evaporating level; evaporation, then the compressions.
    condensing = NewLine(condensingLine, 4440, 1065, 2880, 1065);
    linConB = NewLine("linConB", 2880, 1065, 2430, 1065);
    linCongas = NewLine("linCongas", 4440, 1065, 4830, 1065);
    linExpA = NewLine("linExpA", 2880, 1065, 2880, 1755);
    linExpB = NewLine("linExpB", 2430, 1065, 2430, 2280);
    linExpC = NewLine("linExpC", 2580, 1755, 2580, 2280);
    linInt = NewLine("linInt", 2580, 1755, 4590, 1755);
    linEvaB = NewLine("linEvaB", 2430, 2280, 2580, 2280);
    evaporating = NewLine(evaporatingLine, 2580, 2280, 4350, 2280);
    linPrsL = NewLine("linPrsL", 4350, 2280, 4590, 1755);
    linPrsHgas = NewLine("linPrsHgas", 4140, 1755, 4440, 1065);
    linPrsHint = NewLine("linPrsHint", 4590, 1755, 4830, 1065);
    linPrs = NewLine("linPrs", 4350, 2280, 4830, 1065);
    // Dotted leaders from the pressure boxes to their levels.
    linPd = NewLine("linPd", 2190, 1065, 2430, 1065, LineControl::Pattern::kDotted);
    linPm = NewLine("linPm", 2190, 1755, 2580, 1755, LineControl::Pattern::kDotted);
    linPs = NewLine("linPs", 2190, 2280, 2430, 2280, LineControl::Pattern::kDotted);

    // Subcooling at the upper left, the pressures beside their levels.
    txtSc = NewTextBox("txtSc", 60, 480, 780, 330);
    cboSc = NewComboBox("cboSc", 870, 480, 1260, 330);
    txtPc = NewTextBox("txtPc", 60, 900, 780, 330);
    cboPc = NewComboBox("cboPc", 870, 900, 1260, 330);
    lblPm = NewLabel("lblPm", 60, 1290, 2070, 270);
    lblPmIndi = NewValueLabel("lblPmIndi", 60, 1590, 780, 330);
    cboPm = NewComboBox("cboPm", 870, 1590, 1260, 330);
    txtPe = NewTextBox("txtPe", 60, 2115, 780, 330);
    cboPe = NewComboBox("cboPe", 870, 2115, 1260, 330);
    // Intermediate subcooling over the liquid line, condensing temperature at the top.
    txtScm = NewTextBox("txtScm", 2490, 510, 600, 330);
    cboScm = NewComboBox("cboScm", 3120, 510, 840, 330);
    txtTc = NewTextBox("txtTc", 4350, 660, 630, 330);
    cboTc = NewComboBox("cboTc", 5010, 660, 840, 330);
    // Intermediate temperature inside the saturation curve, intermediate superheat at the
    // high-stage suction.
    lblTm = NewLabel("lblTm", 2940, 1440, 1020, 270);
    lblTmIndi = NewValueLabel("lblTmIndi", 2640, 1830, 600, 330);
    cboTm = NewComboBox("cboTm", 3270, 1830, 810, 330);
    txtShm = NewTextBox("txtShm", 4500, 1410, 510, 330);
    cboShm = NewComboBox("cboShm", 5040, 1410, 840, 330);
    // Evaporating temperature under its level, superheat at the lower right.
    txtTe = NewTextBox("txtTe", 2520, 2400, 630, 330);
    cboTe = NewComboBox("cboTe", 3180, 2400, 840, 330);
    txtSh = NewTextBox("txtSh", 4350, 2400, 630, 330);
    cboSh = NewComboBox("cboSh", 5010, 2400, 840, 330);
}

void TwoStageScreenForm::ShowSketch(const TwoStageSketch& sketch) {
    const std::array<LineControl*, kCycleLineCount> lines = {linPrs,  linPrsHgas, linPrsHint, linPrsL,
                                                             linConB, linCongas,  linExpB,    linExpC,
                                                             linEvaB, linInt,     linPm};
    for (std::size_t i = 0; i < kCycleLineCount; ++i) lines[i]->setVisible(sketch.lineVisible[i]);
    txtShm->setVisible(sketch.superheatBoxes);
    cboShm->setVisible(sketch.superheatBoxes);
    txtScm->setVisible(sketch.subcoolingBoxes);
    cboScm->setVisible(sketch.subcoolingBoxes);
    lblPmIndi->setVisible(sketch.intermediateResults);
    cboPm->setVisible(sketch.intermediateResults);
    lblTmIndi->setVisible(sketch.intermediateResults);
    cboTm->setVisible(sketch.intermediateResults);
}

void TwoStageScreenForm::UpdateCycleDiagram(float intermediateSuperheat, float intermediateSubcooling,
                                            std::int16_t directExpansionFlag) {
    const bool gasCooler = IsChecked(mnuGasCooler);
    const bool intercooler = IsChecked(mnuIntCooler);
    const OilCoolerKind kind = ClassifyOilCooler(directExpansionFlag, HeldSideLoad(), gasCooler);
    const TwoStageSketch sketch = PlanTwoStageSketch(gasCooler, intercooler, kind);
    if (sketch.superheatBoxes) txtShm->setText(PlainNumberText(intermediateSuperheat));
    if (sketch.subcoolingBoxes) txtScm->setText(PlainNumberText(intermediateSubcooling));
    ShowSketch(sketch);
}

void TwoStageScreenForm::RegisterInputHandlers() {
    CalculationScreenForm::RegisterInputHandlers();
    RegisterInputBox(txtShm, [this] { txtShm_LostFocus(); });
    RegisterInputBox(txtScm, [this] { txtScm_LostFocus(); });
}

void TwoStageScreenForm::txtShm_LostFocus() {
    const HeldInputs h = Held();
    CommitValueBox(*txtShm, *cboShm, InputQuantity::kTemperatureDifference, *h.Shm,
                   [&](const std::string& unit) {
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
    lblTmIndi->setText(TempText(tm, cboTm));
    lblPmIndi->setText(PressureText(pm, cboPm));
    if (pmInRange == 0) SetTextColour(lblPmIndi, BoxColourRgb(BoxColour::kRed));
}

void TwoStageScreenForm::ApplyTwoStageCaptions() {
    SetCaption(mnuSideLoad, MainText(38));
    SetCaption(mnuGasCooler, MainText(36));
    SetCaption(mnuIntCooler, MainText(37));
    SetCaption(lblTm, MainText(72));
    SetCaption(lblPm, MainText(73));
}

void TwoStageScreenForm::ShowHeldTwoStagePoint(TwoStageStateBase& s) {
    ShowHeldOperatingPoint(s);
    lblTmIndi->setText(TempText(s.Tm, cboTm));
    s.Pm = SaturationPressure(s.Ref, s.Tm, s.Pm);
    lblPmIndi->setText(PressureText(s.Pm, cboPm));
    txtShm->setText(DeltaTempText(s.Shm, cboShm));
    txtScm->setText(DeltaTempText(s.Scm, cboScm));
}

void TwoStageScreenForm::BuildSpecialAndHelpMenus() {
    // Special C keeps the captions of its design in both languages.
    mnuOptionC = NewMenu("mnuOptionC");
    mnuOptionC->setTitle(QStringLiteral("特別C"));
    mnuOil = NewUnbuiltItem(mnuOptionC, "mnuOil");
    mnuOil->setVisible(false);
    mnuOutFormProtect = NewUnbuiltItem(mnuOptionC, "mnuOutFormProtect", true);
    mnuOutFormProtect->setText(QStringLiteral("出力保護解除"));
    mnuVSetting = NewSubmenu(mnuOptionC, "mnuVSetting");
    NewUnbuiltItems(mnuVSetting, "mnuValve", mnuValve);
    SetChecked(mnuValve[0], true);
    mnuF3 = NewMenuSeparator(mnuOptionC, "mnuF3");
    mnuInitFile = NewUnbuiltItem(mnuOptionC, "mnuInitFile");
    mnuInitFile->setText(QStringLiteral("初期設定ﾌｧｲﾙ..."));
    mnuOptionC->menuAction()->setVisible(false);

    mnuHelp = NewMenu("mnuHelp");
    mnuHelpVersionInfo = NewUnbuiltItem(mnuHelp, "mnuHelpVersionInfo");
}

}  // namespace verko::recip
