#include "recip/screens/frmReSepa.h"

#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

#include "platform/appdata/settings.h"
#include "platform/appdata/units.h"
#include "platform/appdata/words.h"
#include "platform/forms/form_services.h"
#include "platform/services/busy_pointer.h"
#include "recip/calc/points/calculate_command.h"
#include "recip/calc/points/program_state.h"
#include "recip/calc/points/report_file.h"
#include "recip/calc/points/report_texts.h"
#include "recip/calc/points/result_store.h"
#include "recip/calc/points/two_stage_point.h"
#include "recip/calc/qt/input_boxes.h"
#include "recip/calc/qt/model_lists.h"
#include "recip/calc/qt/unit_lists.h"
#include "recip/shared_layers.h"

namespace verko::recip {

frmReSepa::frmReSepa() : TwoStageScreenForm("frmReSepa", 9585, 4755) {
    BuildMenus();
    BuildTwoStageSketch("linCon", "linEva", linCon, linEva);
    BuildCompressorFrame();
    BuildResultStrip();
    // The suction pressure box names its value until the load shows it.
    txtPe->setText(QStringLiteral("Ps"));
    lblURpm->setText(QStringLiteral(" rpm"));
    lblULoad->setText(QStringLiteral(" %"));
    for (QLineEdit* box : {txtSh, txtSc, txtShm, txtScm}) SetTextColour(box, kDefaultValueColour);
    // The design shows both coolers: the sketch of that plan.
    ShowSketch(PlanTwoStageSketch(true, true, OilCoolerKind::kWater));
}

void frmReSepa::BuildCompressorFrame() {
    fraComp = NewFrame("fraComp", 5970, 60, 3465, 2790);
    // One column per machine: high stage, then low stage.
    lblModelH = NewLabel("lblModelH", 930, 270, 960, 270, Qt::AlignCenter, fraComp);
    lblModelL = NewLabel("lblModelL", 1950, 270, 960, 270, Qt::AlignCenter, fraComp);
    lblSeri = NewLabel("lblSeri", 60, 600, 840, 300, Qt::AlignLeft | Qt::AlignVCenter, fraComp);
    cboSeriH = NewComboBox("cboSeriH", 930, 570, 960, 330, fraComp);
    cboSeriL = NewComboBox("cboSeriL", 1950, 570, 960, 330, fraComp);
    lblCyl = NewLabel("lblCyl", 60, 990, 840, 300, Qt::AlignLeft | Qt::AlignVCenter, fraComp);
    cboCylH = NewComboBox("cboCylH", 930, 960, 960, 330, fraComp);
    cboCylL = NewComboBox("cboCylL", 1950, 960, 960, 330, fraComp);
    lblRpm = NewLabel("lblRpm", 60, 1380, 840, 300, Qt::AlignLeft | Qt::AlignVCenter, fraComp);
    txtRpmH = NewTextBox("txtRpmH", 930, 1350, 960, 330, Qt::AlignLeft, fraComp);
    txtRpmL = NewTextBox("txtRpmL", 1950, 1350, 960, 330, Qt::AlignLeft, fraComp);
    lblURpm = NewLabel("lblURpm", 2940, 1380, 495, 300, Qt::AlignLeft | Qt::AlignVCenter, fraComp);
    lblLoad = NewLabel("lblLoad", 60, 1770, 840, 300, Qt::AlignLeft | Qt::AlignVCenter, fraComp);
    cboLoadH = NewComboBox("cboLoadH", 930, 1740, 960, 330, fraComp);
    cboLoadL = NewComboBox("cboLoadL", 1950, 1740, 960, 330, fraComp);
    lblULoad = NewLabel("lblULoad", 2940, 1770, 495, 300, Qt::AlignLeft | Qt::AlignVCenter, fraComp);
    cmdCalc = NewButton("cmdCalc", 930, 2220, 1980, 480, fraComp);
    connect(cmdCalc, &QPushButton::clicked, this, [this] { cmdCalc_Click(); });
}

void frmReSepa::BuildResultStrip() {
    lblResult = NewLabel("lblResult", 60, 2985, 960, 300);
    lblModel = NewLabel("lblModel", 1020, 2985, 750, 300, Qt::AlignRight | Qt::AlignVCenter);
    lblIndiH[0] = NewLabel("lblIndiH(0)", 1800, 2985, 600, 300, Qt::AlignRight | Qt::AlignVCenter);
    lblModelIndiH = NewValueLabel("lblModelIndiH", 2430, 2970, 2250, 330);
    lblIndiL[0] = NewLabel("lblIndiL(0)", 4710, 2985, 600, 300, Qt::AlignRight | Qt::AlignVCenter);
    lblModelIndiL = NewValueLabel("lblModelIndiL", 5340, 2970, 2250, 330);
    lblOc = NewLabel("lblOc", 300, 3345, 2100, 300, Qt::AlignRight | Qt::AlignVCenter);
    lblOcIndiH = NewValueLabel("lblOcIndiH", 2430, 3330, 2250, 330);
    lblOcIndiL = NewValueLabel("lblOcIndiL", 5340, 3330, 2250, 330);
    lblRT = NewLabel("lblRT", 60, 3705, 1710, 300, Qt::AlignRight | Qt::AlignVCenter);
    lblRTIndi = NewValueLabel("lblRTIndi", 1800, 3690, 1050, 330);
    cboRT = NewComboBox("cboRT", 2880, 3690, 1110, 330);
    lblKW = NewLabel("lblKW", 4020, 3705, 1080, 300, Qt::AlignRight | Qt::AlignVCenter);
    lblIndiH[1] = NewLabel("lblIndiH(1)", 5100, 3705, 540, 300, Qt::AlignRight | Qt::AlignVCenter);
    lblKwIndiH = NewValueLabel("lblKwIndiH", 5670, 3690, 780, 330);
    lblIndiL[1] = NewLabel("lblIndiL(1)", 6480, 3705, 510, 300, Qt::AlignRight | Qt::AlignVCenter);
    lblKwIndiL = NewValueLabel("lblKwIndiL", 7020, 3690, 780, 330);
    cboKW = NewComboBox("cboKW", 7830, 3690, 900, 330);
    cmdPrint = NewButton("cmdPrint", 8340, 2970, 1095, 360);
    cmdIndi = NewButton("cmdIndi", 8340, 3330, 1095, 360);
}

void frmReSepa::BuildMenus() {
    mnuFile = NewMenu("mnuFile");
    mnuResin = NewItem(mnuFile, "mnuResin", [this] { SwitchTo(kSingleStageScreen); });
    mnuReCom = NewItem(mnuFile, "mnuReCom", [this] { SwitchTo(kUnitTwoStageScreen); });
    mnuScrew = NewItem(mnuFile, "mnuScrew", [this] { mnuScrew_Click(); });
    mnuF1 = NewMenuSeparator(mnuFile, "mnuF1");
    mnuExit = NewItem(mnuFile, "mnuExit", [this] { mnuExit_Click(); });

    mnuIndi = NewMenu("mnuIndi");
    BuildUnitEntries(mnuIndi);
    sa = NewMenuSeparator(mnuIndi, "sa");
    mnucustomize = NewUnbuiltItem(mnuIndi, "mnucustomize");

    mnuSet = NewMenu("mnuSet");
    BuildOilCoolerEntries(mnuSet);
    mnuF2 = NewMenuSeparator(mnuSet, "mnuF2");
    mnuCalc = NewUnbuiltItem(mnuSet, "mnuCalc");

    // No starting torques and no model search on this screen.
    mnuOptionA = NewMenu("mnuOptionA");
    mnuUSIndi = NewCheckItem(mnuOptionA, "mnuUSIndi", [this] { mnuUSIndi_Click(); });
    mnuOptionA1 = NewMenuSeparator(mnuOptionA, "mnuOptionA1");
    mnuSh = NewUnbuiltItem(mnuOptionA, "mnuSh", true);
    mnuSh->setEnabled(false);
    mnuSideLoad = NewUnbuiltItem(mnuOptionA, "mnuSideLoad", true);
    mnuGasCooler = NewUnbuiltItem(mnuOptionA, "mnuGasCooler", true);
    SetChecked(mnuGasCooler, true);
    mnuIntCooler = NewUnbuiltItem(mnuOptionA, "mnuIntCooler", true);
    SetChecked(mnuIntCooler, true);
    mnuDropPress = NewUnbuiltItem(mnuOptionA, "mnuDropPress", true);
    mnuRef = NewUnbuiltItem(mnuOptionA, "mnuRef", true);

    mnuOptionB = NewMenu("mnuOptionB");
    mnuProtect = NewUnbuiltItem(mnuOptionB, "mnuProtect", true);
    mnuOldSeries = NewUnbuiltItem(mnuOptionB, "mnuOldSeries", true);
    mnuCoeff = NewUnbuiltItem(mnuOptionB, "mnuCoeff", true);
    mnuEv = NewUnbuiltItem(mnuOptionB, "mnuEv", true);
    mnuPSetting = NewSubmenu(mnuOptionB, "mnuPSetting");
    BuildPerformanceEntries(mnuPSetting);
    BuildOperateEntries(mnuOptionB);
    mnuManu = NewUnbuiltItem(mnuOptionB, "mnuManu");
    mnuOptionB->menuAction()->setVisible(false);

    BuildSpecialAndHelpMenus();
}

void frmReSepa::Form_Load() {
    const services::HourglassGuard busy;
    Program().gScreenCode = kCompoundScreenCode;
    FixWindowSize();
    CenterFormCascade2(*this);
    ApplyCompoundFonts();
    SelectDisplayLanguage();
    ApplyCompoundCaptions();

    FillRefrigerantList(*cboRef);
    state.Ref = cboRef->currentText().trimmed().toStdString();
    FillCompoundUnitLists(*this);
    ApplyCompoundDefaults(state);
    // The compound screen has no starting-torque window and leaves its detail setting alone.
    FillCompoundCompressorLists(*this, IsChecked(mnuOldSeries) ? -1 : 0,
                                {state.SeriHigh, state.CylHigh, state.RpmHigh},
                                {state.SeriLow, state.CylLow, state.RpmLow});

    LoadCatalogueModeAndUnits();
    ApplyProgramSettings();
    lblTm->hide();
    lblPm->hide();
}

void frmReSepa::ApplyCompoundCaptions() {
    setWindowTitle(QString::fromStdString(MainText(3)));
    ApplyCommonCaptions();
    ApplyTwoStageCaptions();
    SetCaption(mnuResin, MainText(11));
    SetCaption(mnuReCom, MainText(12));
    SetCaption(mnucustomize, MainText(25));
    SetCaption(mnuVSetting, MainText(41));
    SetCaption(mnuValve[0], MainText(50));
    SetCaption(mnuValve[1], MainText(43));
    SetCaption(mnuPSetting, MainText(301));
    SetCaption(cmdCalc, MainText(67));
    SetCaption(lblModelH, MainText(62));
    SetCaption(lblModelL, MainText(63));
    SetCaption(lblIndiH[0], MainText(62));
    SetCaption(lblIndiH[1], MainText(62));
    SetCaption(lblIndiL[0], MainText(63));
    SetCaption(lblIndiL[1], MainText(63));
    SetCaption(lblOcIndiH, OilCoolerTypeText(state.OilCoolerDXHigh, state.OilCoolerWaterHigh));
    SetCaption(lblOcIndiL, OilCoolerTypeText(state.OilCoolerDXLow, state.OilCoolerWaterLow));
}

void frmReSepa::ApplyCompoundFonts() {
    ApplyFonts({lblEdition,  cmdCalc,     lblSpecial, fraComp, lblModelH,  lblModelL,   lblSeri,
                lblCyl,      lblRpm,      lblLoad,    lblRef,  lblResult,  lblIndiH[0], lblIndiH[1],
                lblIndiL[0], lblIndiL[1], lblModel,   lblOc,   lblOcIndiH, lblOcIndiL,  lblKW,
                lblRT,       lblTm,       cboTm,      lblPm,   cmdPrint,   cmdIndi});
}

void frmReSepa::ClearCompoundResults() {
    for (QLabel* value : {lblModelIndiH, lblModelIndiL, lblOcIndiH, lblOcIndiL, lblKwIndiH, lblKwIndiL,
                          lblRTIndi, lblTmIndi, lblPmIndi})
        value->setText(QString());
    for (QWidget* control : std::initializer_list<QWidget*>{
             lblIndiH[0], lblIndiH[1], lblIndiL[0], lblIndiL[1], lblModel, lblOc, lblKW, cboKW, lblRT, cboRT,
             lblTm, cboTm, lblPm, cboPm, cmdPrint, cmdIndi})
        control->setEnabled(false);
    SetTextColour(lblPmIndi, kOrdinaryValueColour);
}

void frmReSepa::EnableCompoundResults() {
    for (QWidget* control : std::initializer_list<QWidget*>{
             lblIndiH[0], lblIndiH[1], lblIndiL[0], lblIndiL[1], lblModel, lblOc, lblKW, cboKW, lblRT, cboRT,
             lblTm, cboTm, lblPm, cboPm, cmdPrint, cmdIndi})
        control->setEnabled(true);
}

CalculationScreenForm::HeldInputs frmReSepa::Held() {
    return {state.Ref,      state.Tc,      state.Te,      state.Pc,    state.Pe,          state.Sc,
            state.Sh,       state.ShEvap,  &state.Shm,    &state.Scm,  state.SuctionDrop, state.DischargeDrop,
            state.SeriHigh, state.CylHigh, state.SeriLow, state.CylLow};
}

void frmReSepa::RegisterInputHandlers() {
    TwoStageScreenForm::RegisterInputHandlers();
    RegisterInputBox(txtRpmH, [this] { txtRpmH_LostFocus(); });
    RegisterInputBox(txtRpmL, [this] { txtRpmL_LostFocus(); });
    RegisterDoubleClick(lblModelH, [this] { lblModelH_DblClick(); });
    RegisterDoubleClick(lblModelL, [this] { lblModelL_DblClick(); });
}

void frmReSepa::txtRpmH_LostFocus() {
    CommitSpeedBox(*txtRpmH, state.RpmHigh, state.SeriHigh, state.CylHigh, SpeedReading::kLeading);
}

void frmReSepa::txtRpmL_LostFocus() {
    CommitSpeedBox(*txtRpmL, state.RpmLow, state.SeriLow, state.CylLow, SpeedReading::kLeading);
}

void frmReSepa::lblModelH_DblClick() {
    EditSpeedWithCalculator(*txtRpmH, [this] { txtRpmH_LostFocus(); });
}

void frmReSepa::lblModelL_DblClick() {
    EditSpeedWithCalculator(*txtRpmL, [this] { txtRpmL_LostFocus(); });
}

void frmReSepa::ResetCompoundInputColours() {
    ResetPressureAndTemperatureColours();
    SetBoxTextColour(*lblTmIndi, BoxColour::kBlack);
    SetBoxTextColour(*lblPmIndi, BoxColour::kBlack);
    SetBoxTextColour(*txtRpmH, BoxColour::kBlack);
    SetBoxTextColour(*txtRpmL, BoxColour::kBlack);
}

void frmReSepa::cmdCalc_Click() {
    const services::HourglassGuard busy;
    // The input boxes keep their colours: a value kept red outside its limit stays marked.
    ClearCompoundResults();
    CalculateChecks checks = TwoStageCalculateChecks();
    PrepareCompoundCalculation(state, checks);
    refrigerant::_OVIVelmic* velmic = CalculationLibrary();
    if (!velmic) return;
    const CalculateOutcome outcome =
        CalculateCompound(Props(*velmic), state, checks, TwoStageReportOptions());
    ShowCalculationWarnings(outcome.warnings);
    if (!outcome.showResults) return;

    const ResultArray& results = state.CompoundResultArray;
    SetCaption(lblModelIndiL, state.ModelNameLow);
    SetCaption(lblModelIndiH, state.ModelNameHigh);
    SetCaption(lblOcIndiH, OilCoolerTypeText(state.OilCoolerDXHigh, state.OilCoolerWaterHigh));
    SetCaption(lblOcIndiL, OilCoolerTypeText(state.OilCoolerDXLow, state.OilCoolerWaterLow));
    lblKwIndiL->setText(PowerText(results.At(CompoundRow::kShaftPowerLow, 1), cboKW));
    lblKwIndiH->setText(PowerText(results.At(CompoundRow::kShaftPowerHigh, 1), cboKW));
    lblRTIndi->setText(CapacityText(results.At(CompoundRow::kCapacity, 1), cboRT));
    ShowIntermediateResults(results.At(CompoundRow::kTm, 1), outcome.pm, outcome.pmInRange);
    EnableCompoundResults();
    // Print and detail read the report file: not while it holds an older calculation.
    if (!outcome.reportWritten)
        for (QPushButton* command : {cmdPrint, cmdIndi}) command->setEnabled(false);
}

void frmReSepa::ShowUnitsInLists() {
    for (QComboBox* list : {cboTc, cboTm, cboTe, cboSh, cboShm, cboScm, cboSc})
        ShowUnit(list, App().gTempUnit);
    for (QComboBox* list : {cboPc, cboPm, cboPe}) ShowUnit(list, App().gPressureUnit);
    ShowUnit(cboRT, App().gCapacityUnit);
    ShowUnit(cboKW, App().gPowerUnit);
}

void frmReSepa::ShowHeldValues() {
    ShowHeldTwoStagePoint(state);
    lblKwIndiH->setText(PowerText(state.ShaftPowerHigh, cboKW));
    lblKwIndiL->setText(PowerText(state.ShaftPowerLow, cboKW));
}

}  // namespace verko::recip
