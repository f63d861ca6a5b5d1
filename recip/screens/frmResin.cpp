#include "recip/screens/frmResin.h"

#include <QAction>
#include <QComboBox>
#include <QFrame>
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
#include "recip/calc/points/cycle_diagram.h"
#include "recip/calc/points/program_state.h"
#include "recip/calc/points/report_file.h"
#include "recip/calc/points/report_texts.h"
#include "recip/calc/points/result_store.h"
#include "recip/calc/points/single_stage_point.h"
#include "recip/calc/points/two_stage_point.h"
#include "recip/calc/qt/input_boxes.h"
#include "recip/calc/qt/model_lists.h"
#include "recip/calc/qt/unit_lists.h"
#include "recip/shared_layers.h"

namespace verko::recip {

frmResin::frmResin() : CalculationScreenForm("frmResin", 8355, 4515) {
    BuildMenus();
    BuildSketch();
    BuildSingleMachineFrame(*this);
    fraLine[0] = NewSeparator("fraLine(0)", 0, 2955, 8265, 30);
    fraLine[1] = NewSeparator("fraLine(1)", 7050, 3000, 30, 780);
    BuildSingleMachineResultStrip(*this);
    // The suction pressure box names its value until the load shows it.
    txtPe->setText(QStringLiteral("Pe"));
    // Superheat and subcooling start at their defaults, shown green.
    SetTextColour(txtSh, kDefaultValueColour);
    SetTextColour(txtSc, kDefaultValueColour);
}

void frmResin::BuildSketch() {
    lblRef = NewLabel("lblRef", 60, 90, 930, 270);
    cboRef = NewComboBox("cboRef", 1020, 60, 1380, 330);
    lblEdition = NewLabel("lblEdition", 5280, 90, 600, 270, Qt::AlignRight | Qt::AlignVCenter);
    lblSpecial = NewLabel("lblSpecial", 2550, 90, 1800, 270);
    lblSpecial->hide();

    BuildAxes(2190, 2790, 420, 5790);

    // Saturation curve, liquid side from the bottom up, then the vapour side down.
    linL1 = NewLine("linL1", 2430, 2310, 2475, 1980);
    linL2 = NewLine("linL2", 2475, 1980, 2595, 1590);
    linL3 = NewLine("linL3", 2595, 1590, 2820, 1170);
    linL4 = NewLine("linL4", 2820, 1170, 3360, 870);
    linG1 = NewLine("linG1", 3360, 870, 3810, 1020);
    limG2 = NewLine("limG2", 3810, 1020, 4110, 1680);
    linG3 = NewLine("linG3", 4110, 1680, 4230, 2310);

    linCon = NewLine("linCon", 4890, 1200, 2700, 1200);
    linExp = NewLine("linExp", 2700, 1200, 2700, 2220);
    linEva = NewLine("linEva", 2700, 2220, 4440, 2220);
    linPrs = NewLine("linPrs", 4440, 2220, 4890, 1200);
    // The liquid fed to a direct-expansion oil cooler at its own level.
    Linint = NewLine("Linint", 2700, 1710, 4140, 1710);
    linPc = NewLine("linPc", 2190, 1200, 2700, 1200, LineControl::Pattern::kDotted);
    linPe = NewLine("linPe", 2190, 2220, 2700, 2220, LineControl::Pattern::kDotted);

    // Subcooling at the upper left, the pressures beside their levels, the temperatures
    // at the condensing and evaporating lines, superheat at the lower right.
    txtSc = NewTextBox("txtSc", 60, 510, 780, 330);
    cboSc = NewComboBox("cboSc", 870, 510, 1260, 330);
    txtPc = NewTextBox("txtPc", 60, 1035, 780, 330);
    cboPc = NewComboBox("cboPc", 870, 1035, 1260, 330);
    txtPe = NewTextBox("txtPe", 60, 2055, 780, 330);
    cboPe = NewComboBox("cboPe", 870, 2055, 1260, 330);
    txtTc = NewTextBox("txtTc", 4350, 780, 630, 330);
    cboTc = NewComboBox("cboTc", 5010, 780, 840, 330);
    txtTe = NewTextBox("txtTe", 2550, 2370, 630, 330);
    cboTe = NewComboBox("cboTe", 3210, 2370, 840, 330);
    txtSh = NewTextBox("txtSh", 4350, 2370, 630, 330);
    cboSh = NewComboBox("cboSh", 5010, 2370, 840, 330);
}

void frmResin::BuildMenus() {
    mnuFile = NewMenu("mnuFile");
    mnuReCom = NewItem(mnuFile, "mnuReCom", [this] { SwitchTo(kUnitTwoStageScreen); });
    mnuReSepa = NewItem(mnuFile, "mnuReSepa", [this] { SwitchTo(kCompoundScreen); });
    mnuScrew = NewItem(mnuFile, "mnuScrew", [this] { mnuScrew_Click(); });
    mnuf1 = NewMenuSeparator(mnuFile, "mnuf1");
    mnuExit = NewItem(mnuFile, "mnuExit", [this] { mnuExit_Click(); });

    mnuIndi = NewMenu("mnuIndi");
    BuildUnitEntries(mnuIndi);
    mnuR1 = NewMenuSeparator(mnuIndi, "mnuR1");
    mnucustmize = NewUnbuiltItem(mnuIndi, "mnucustmize");

    mnuSet = NewMenu("mnuSet");
    BuildOilCoolerEntries(mnuSet);
    mnuf2 = NewMenuSeparator(mnuSet, "mnuf2");
    mnuCalc = NewUnbuiltItem(mnuSet, "mnuCalc");

    mnuOptionA = NewMenu("mnuOptionA");
    mnuUSIndi = NewCheckItem(mnuOptionA, "mnuUSIndi", [this] { mnuUSIndi_Click(); });
    mnuSh = NewUnbuiltItem(mnuOptionA, "mnuSh", true);
    mnuSh->setEnabled(false);
    mnuDropPress = NewUnbuiltItem(mnuOptionA, "mnuDropPress", true);
    mnuRef = NewUnbuiltItem(mnuOptionA, "mnuRef", true);
    mnuRSTrq = NewUnbuiltItem(mnuOptionA, "mnuRSTrq");
    mnuOptionA1 = NewMenuSeparator(mnuOptionA, "mnuOptionA1");
    mnuSelectModel = NewUnbuiltItem(mnuOptionA, "mnuSelectModel", true);

    mnuOptionB = NewMenu("mnuOptionB");
    mnuVSetting = NewSubmenu(mnuOptionB, "mnuVSetting");
    NewUnbuiltItems(mnuVSetting, "mnuValve", mnuValve);
    SetChecked(mnuValve[0], true);
    mnuProtect = NewUnbuiltItem(mnuOptionB, "mnuProtect", true);
    mnuEv = NewUnbuiltItem(mnuOptionB, "mnuEv", true);
    mnuCoeff = NewUnbuiltItem(mnuOptionB, "mnuCoeff", true);
    mnuOldSeries = NewUnbuiltItem(mnuOptionB, "mnuOldSeries", true);
    mnuPsetting = NewSubmenu(mnuOptionB, "mnuPsetting");
    BuildPerformanceEntries(mnuPsetting);
    BuildOperateEntries(mnuOptionB);
    mnuManu = NewUnbuiltItem(mnuOptionB, "mnuManu");
    mnuOptionB->menuAction()->setVisible(false);

    // Special C keeps the captions of its design in both languages.
    mnuOptionC = NewMenu("mnuOptionC");
    mnuOptionC->setTitle(QStringLiteral("特別C"));
    mnuOil = NewUnbuiltItem(mnuOptionC, "mnuOil");
    mnuOil->setVisible(false);
    mnuOil->setEnabled(false);
    mnuOutFormProtect = NewUnbuiltItem(mnuOptionC, "mnuOutFormProtect", true);
    mnuOutFormProtect->setText(QStringLiteral("出力保護形式解除"));
    mnuF3 = NewMenuSeparator(mnuOptionC, "mnuF3");
    mnuInitFile = NewUnbuiltItem(mnuOptionC, "mnuInitFile");
    mnuInitFile->setText(QStringLiteral("初期ﾌｧｲﾙ設定..."));
    mnuOptionC->menuAction()->setVisible(false);

    mnuHelp = NewMenu("mnuHelp");
    mnuHelpVersionInfo = NewUnbuiltItem(mnuHelp, "mnuHelpVersionInfo");
}

void frmResin::Form_Load() {
    const services::HourglassGuard busy;
    Program().gScreenCode = kSingleStageScreenCode;
    FixWindowSize();
    CenterFormOnScreen(*this);
    ApplySingleStageFonts();
    SelectDisplayLanguage();
    ApplySingleStageCaptions();

    FillRefrigerantList(*cboRef);
    state.Ref = cboRef->currentText().toStdString();
    FillSingleStageUnitLists(*this);
    ApplySingleStageDefaults(state);
    Program().gTorqueDetail = "off";
    FillSingleStageCompressorLists(*this, IsChecked(mnuOldSeries) ? -1 : 0,
                                   {state.Seri, state.Cyl, state.Rpm});

    LoadCatalogueModeAndUnits();
    ApplyProgramSettings();
    fraSelect->hide();
    Linint->hide();
}

void frmResin::ApplySingleStageCaptions() {
    setWindowTitle(QString::fromStdString(MainText(1)));
    ApplyCommonCaptions();
    ApplySingleMachineCaptions(*this);
    SetCaption(mnuReCom, MainText(12));
    SetCaption(mnuReSepa, MainText(13));
    SetCaption(mnucustmize, MainText(25));
    SetCaption(mnuRSTrq, MainText(53));
    SetCaption(mnuVSetting, MainText(40));
    SetCaption(mnuValve[0], MainText(42));
    SetCaption(mnuValve[1], MainText(43));
    SetCaption(mnuValve[2], MainText(44));
    SetCaption(mnuPsetting, MainText(301));
    SetCaption(cmdCalc, MainText(81));
    SetCaption(lblOcIndi, OilCoolerTypeText(state.OilCoolerDX, state.OilCoolerWater));
}

void frmResin::ApplySingleStageFonts() {
    ApplyFonts({lblEdition,     fraComp,        lblSeri,      lblCyl,       lblRpm,    lblLoad,
                cmdCalc,        lblRef,         lblResult,    lblModel,     lblOc,     lblOcIndi,
                lblRT,          lblKW,          cmdPrint,     cmdIndi,      fraSelect, lblRquiredRT,
                lblSelectModel, cboSelectModel, btnSelect[0], btnSelect[1], lblSpecial});
}

void frmResin::ClearSingleStageResults() {
    for (QLabel* value : {lblModelIndi, lblOcIndi, lblKwIndi, lblRTIndi}) value->setText(QString());
    for (QWidget* control :
         std::initializer_list<QWidget*>{lblModel, lblOc, lblKW, cboKW, lblRT, cboRT, cmdPrint, cmdIndi})
        control->setEnabled(false);
}

void frmResin::EnableSingleStageResults() {
    for (QWidget* control :
         std::initializer_list<QWidget*>{lblModel, lblOc, lblKW, cboKW, lblRT, cboRT, cmdPrint, cmdIndi})
        control->setEnabled(true);
}

void frmResin::cmdCalc_Click() {
    const services::HourglassGuard busy;
    ClearSingleStageResults();
    ResetSingleStageInputColours();
    CalculateChecks checks;
    checks.mnuValve = {IsChecked(mnuValve[0]), IsChecked(mnuValve[1]), IsChecked(mnuValve[2])};
    checks.mnuOilCoolerType = OilCoolerTypeChecks();
    checks.mnuProtect = IsChecked(mnuProtect);
    PrepareSingleStageCalculation(state, checks);
    refrigerant::_OVIVelmic* velmic = CalculationLibrary();
    if (!velmic) return;
    const CalculateOutcome outcome =
        CalculateSingleStage(Props(*velmic), state, checks, ScreenReportOptions());
    ShowCalculationWarnings(outcome.warnings);
    if (!outcome.showResults) return;

    const ResultArray& results = state.SingleStageResultArray;
    SetCaption(lblModelIndi, state.ModelName);
    SetCaption(lblOcIndi, OilCoolerTypeText(state.OilCoolerDX, state.OilCoolerWater));
    lblRTIndi->setText(CapacityText(results.At(SingleStageRow::kCapacity, 1), cboRT));
    lblKwIndi->setText(PowerText(results.At(SingleStageRow::kShaftPower, 1), cboKW));
    EnableSingleStageResults();
    // Print and detail read the report file: not while it holds an older calculation.
    if (!outcome.reportWritten)
        for (QPushButton* command : {cmdPrint, cmdIndi}) command->setEnabled(false);
}

void frmResin::UpdateCycleDiagram(float superheat, float subcooling, std::int16_t directExpansionFlag) {
    (void)superheat, (void)subcooling;
    Linint->setVisible(SingleStageIntermediateLineVisible(directExpansionFlag));
}

CalculationScreenForm::HeldInputs frmResin::Held() {
    return {state.Ref,  state.Tc,     state.Te,   state.Pc, state.Pe,          state.Sc,
            state.Sh,   state.ShEvap, nullptr,    nullptr,  state.SuctionDrop, state.DischargeDrop,
            state.Seri, state.Cyl,    state.Seri, state.Cyl};
}

void frmResin::RegisterInputHandlers() {
    CalculationScreenForm::RegisterInputHandlers();
    RegisterInputBox(txtRpm, [this] { txtRpm_LostFocus(); });
    RegisterDoubleClick(lblRpm, [this] { lblRpm_DblClick(); });
}

void frmResin::txtRpm_LostFocus() {
    CommitSpeedBox(*txtRpm, state.Rpm, state.Seri, state.Cyl, SpeedReading::kWhole);
}

void frmResin::lblRpm_DblClick() {
    EditSpeedWithCalculator(*txtRpm, [this] { txtRpm_LostFocus(); });
}

void frmResin::ResetSingleStageInputColours() {
    ResetPressureAndTemperatureColours();
    SetBoxTextColour(*txtRpm, BoxColour::kBlack);
}

void frmResin::ShowUnitsInLists() {
    for (QComboBox* list : {cboTc, cboTe, cboSh, cboSc}) ShowUnit(list, App().gTempUnit);
    for (QComboBox* list : {cboPc, cboPe}) ShowUnit(list, App().gPressureUnit);
    ShowUnit(cboRT, App().gCapacityUnit);
    ShowUnit(cboKW, App().gPowerUnit);
    ShowUnit(cboRequiredRT, App().gCapacityUnit);
}

void frmResin::ShowHeldValues() {
    ShowHeldOperatingPoint(state);
    lblKwIndi->setText(PowerText(state.ShaftPower, cboKW));
    txtRequiredRT->setText(CapacityText(state.Capacity, cboRequiredRT));
}

}  // namespace verko::recip
