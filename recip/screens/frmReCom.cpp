#include "recip/screens/frmReCom.h"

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

frmReCom::frmReCom() : TwoStageScreenForm("frmReCom", 8370, 4485) {
    BuildMenus();
    BuildTwoStageSketch("linConA", "linEvaA", linConA, linEvaA);
    BuildSingleMachineFrame(*this);
    BuildSingleMachineResultStrip(*this);
    // The suction pressure box names its value until the load shows it.
    txtPe->setText(QStringLiteral("Ps"));
    for (QLineEdit* box : {txtSh, txtSc, txtShm, txtScm}) SetTextColour(box, kDefaultValueColour);
    // The design shows both coolers: the sketch of that plan.
    ShowSketch(PlanTwoStageSketch(true, true, OilCoolerKind::kWater));
}

void frmReCom::BuildMenus() {
    mnuFile = NewMenu("mnuFile");
    mnuResin = NewItem(mnuFile, "mnuResin", [this] { SwitchTo(kSingleStageScreen); });
    mnuReSepa = NewItem(mnuFile, "mnuReSepa", [this] { SwitchTo(kCompoundScreen); });
    mnuScrew = NewItem(mnuFile, "mnuScrew", [this] { mnuScrew_Click(); });
    mnuF1 = NewMenuSeparator(mnuFile, "mnuF1");
    mnuExit = NewItem(mnuFile, "mnuExit", [this] { mnuExit_Click(); });

    mnuIndi = NewMenu("mnuIndi");
    BuildUnitEntries(mnuIndi);
    es = NewMenuSeparator(mnuIndi, "es");
    mnucustomize = NewUnbuiltItem(mnuIndi, "mnucustomize");

    mnuSet = NewMenu("mnuSet");
    BuildOilCoolerEntries(mnuSet);
    mnuF2 = NewMenuSeparator(mnuSet, "mnuF2");
    mnuCalc = NewUnbuiltItem(mnuSet, "mnuCalc");

    mnuOptionA = NewMenu("mnuOptionA");
    mnuUSIndi = NewCheckItem(mnuOptionA, "mnuUSIndi", [this] { mnuUSIndi_Click(); });
    mnuOptionA2 = NewMenuSeparator(mnuOptionA, "mnuOptionA2");
    mnuSh = NewUnbuiltItem(mnuOptionA, "mnuSh", true);
    mnuSh->setEnabled(false);
    mnuSideLoad = NewUnbuiltItem(mnuOptionA, "mnuSideLoad", true);
    mnuDropPress = NewUnbuiltItem(mnuOptionA, "mnuDropPress", true);
    mnuGasCooler = NewUnbuiltItem(mnuOptionA, "mnuGasCooler", true);
    SetChecked(mnuGasCooler, true);
    mnuIntCooler = NewUnbuiltItem(mnuOptionA, "mnuIntCooler", true);
    SetChecked(mnuIntCooler, true);
    mnuRef = NewUnbuiltItem(mnuOptionA, "mnuRef", true);
    mnuRsTrq = NewUnbuiltItem(mnuOptionA, "mnuRsTrq");
    mnuOptionA1 = NewMenuSeparator(mnuOptionA, "mnuOptionA1");
    mnuSelectModel = NewUnbuiltItem(mnuOptionA, "mnuSelectModel", true);

    mnuOptionB = NewMenu("mnuOptionB");
    mnuProtect = NewUnbuiltItem(mnuOptionB, "mnuProtect", true);
    mnuEv = NewUnbuiltItem(mnuOptionB, "mnuEv", true);
    mnuOldSeries = NewUnbuiltItem(mnuOptionB, "mnuOldSeries", true);
    mnuCoeff = NewUnbuiltItem(mnuOptionB, "mnuCoeff", true);
    mnuPSetting = NewSubmenu(mnuOptionB, "mnuPSetting");
    BuildPerformanceEntries(mnuPSetting);
    BuildOperateEntries(mnuOptionB);
    mnuManu = NewUnbuiltItem(mnuOptionB, "mnuManu");
    mnuOptionB->menuAction()->setVisible(false);

    BuildSpecialAndHelpMenus();
}

void frmReCom::Form_Load() {
    const services::HourglassGuard busy;
    Program().gScreenCode = kUnitTwoStageScreenCode;
    FixWindowSize();
    CenterFormCascade1(*this);
    ApplyUnitTwoStageFonts();
    SelectDisplayLanguage();
    ApplyUnitTwoStageCaptions();

    FillRefrigerantList(*cboRef);
    state.Ref = cboRef->currentText().trimmed().toStdString();
    FillUnitTwoStageUnitLists(*this);
    ApplyUnitTwoStageDefaults(state);
    Program().gTorqueDetail = "off";
    FillUnitTwoStageCompressorLists(*this, IsChecked(mnuOldSeries) ? -1 : 0,
                                    {state.Seri, state.Cyl, state.Rpm});

    LoadCatalogueModeAndUnits();
    ApplyProgramSettings();
    fraSelect->hide();
    lblTm->hide();
    lblPm->hide();
}

void frmReCom::ApplyUnitTwoStageCaptions() {
    setWindowTitle(QString::fromStdString(MainText(2)));
    ApplyCommonCaptions();
    ApplyTwoStageCaptions();
    ApplySingleMachineCaptions(*this);
    SetCaption(mnuResin, MainText(11));
    SetCaption(mnuReSepa, MainText(13));
    SetCaption(mnucustomize, MainText(25));
    SetCaption(mnuRsTrq, MainText(53));
    SetCaption(mnuVSetting, MainText(41));
    SetCaption(mnuValve[0], MainText(50));
    SetCaption(mnuValve[1], MainText(43));
    SetCaption(mnuPSetting, MainText(301));
    SetCaption(cmdCalc, MainText(67));
    SetCaption(lblOcIndi, OilCoolerTypeText(state.OilCoolerDX, state.OilCoolerWater));
}

void frmReCom::ApplyUnitTwoStageFonts() {
    ApplyFonts({lblEdition,   cmdCalc,        lblSpecial,     fraComp,      lblModel,    lblSeri,   lblCyl,
                lblRpm,       lblLoad,        lblRef,         lblResult,    lblOc,       lblOcIndi, lblKW,
                lblRT,        lblTm,          cboTm,          lblPm,        cmdPrint,    cmdIndi,   fraSelect,
                lblRquiredRT, lblSelectModel, cboSelectModel, btnSelect[0], btnSelect[1]});
}

void frmReCom::ClearUnitTwoStageResults() {
    for (QLabel* value : {lblModelIndi, lblOcIndi, lblKwIndi, lblRTIndi, lblTmIndi, lblPmIndi})
        value->setText(QString());
    for (QWidget* control : std::initializer_list<QWidget*>{lblModel, lblOc, lblKW, cboKW, lblRT, cboRT,
                                                            lblTm, cboTm, lblPm, cboPm, cmdPrint, cmdIndi})
        control->setEnabled(false);
    SetTextColour(lblPmIndi, kOrdinaryValueColour);
}

void frmReCom::EnableUnitTwoStageResults() {
    for (QWidget* control : std::initializer_list<QWidget*>{lblModel, lblOc, lblKW, cboKW, lblRT, cboRT,
                                                            lblTm, cboTm, lblPm, cboPm, cmdPrint, cmdIndi})
        control->setEnabled(true);
}

CalculationScreenForm::HeldInputs frmReCom::Held() {
    return {state.Ref,  state.Tc,     state.Te,   state.Pc,   state.Pe,          state.Sc,
            state.Sh,   state.ShEvap, &state.Shm, &state.Scm, state.SuctionDrop, state.DischargeDrop,
            state.Seri, state.Cyl,    state.Seri, state.Cyl};
}

void frmReCom::RegisterInputHandlers() {
    TwoStageScreenForm::RegisterInputHandlers();
    RegisterInputBox(txtRpm, [this] { txtRpm_LostFocus(); });
    RegisterDoubleClick(lblRpm, [this] { lblRpm_DblClick(); });
}

void frmReCom::txtRpm_LostFocus() {
    CommitSpeedBox(*txtRpm, state.Rpm, state.Seri, state.Cyl, SpeedReading::kWhole);
}

void frmReCom::lblRpm_DblClick() {
    EditSpeedWithCalculator(*txtRpm, [this] { txtRpm_LostFocus(); });
}

void frmReCom::ResetUnitTwoStageInputColours() {
    ResetPressureAndTemperatureColours();
    SetBoxTextColour(*lblTmIndi, BoxColour::kBlack);
    SetBoxTextColour(*lblPmIndi, BoxColour::kBlack);
    SetBoxTextColour(*txtRpm, BoxColour::kBlack);
}

void frmReCom::cmdCalc_Click() {
    const services::HourglassGuard busy;
    // The input boxes keep their colours: a value kept red outside its limit stays marked.
    ClearUnitTwoStageResults();
    CalculateChecks checks = TwoStageCalculateChecks();
    PrepareUnitTwoStageCalculation(state, checks);
    refrigerant::_OVIVelmic* velmic = CalculationLibrary();
    if (!velmic) return;
    const CalculateOutcome outcome =
        CalculateUnitTwoStage(Props(*velmic), state, checks, TwoStageReportOptions());
    ShowCalculationWarnings(outcome.warnings);
    if (!outcome.showResults) return;

    const ResultArray& results = state.UnitTwoStageResultArray;
    SetCaption(lblModelIndi, state.ModelName);
    SetCaption(lblOcIndi, OilCoolerTypeText(state.OilCoolerDX, state.OilCoolerWater));
    lblRTIndi->setText(CapacityText(results.At(UnitTwoStageRow::kCapacity, 1), cboRT));
    lblKwIndi->setText(PowerText(results.At(UnitTwoStageRow::kShaftPower, 1), cboKW));
    ShowIntermediateResults(results.At(UnitTwoStageRow::kTm, 1), outcome.pm, outcome.pmInRange);
    EnableUnitTwoStageResults();
    // Print and detail read the report file: not while it holds an older calculation.
    if (!outcome.reportWritten)
        for (QPushButton* command : {cmdPrint, cmdIndi}) command->setEnabled(false);
}

void frmReCom::ShowUnitsInLists() {
    for (QComboBox* list : {cboTc, cboTm, cboTe, cboSh, cboShm, cboScm, cboSc})
        ShowUnit(list, App().gTempUnit);
    for (QComboBox* list : {cboPc, cboPm, cboPe}) ShowUnit(list, App().gPressureUnit);
    ShowUnit(cboRT, App().gCapacityUnit);
    ShowUnit(cboKW, App().gPowerUnit);
    ShowUnit(cboRequiredRT, App().gCapacityUnit);
}

void frmReCom::ShowHeldValues() {
    ShowHeldTwoStagePoint(state);
    lblKwIndi->setText(PowerText(state.ShaftPower, cboKW));
    txtRequiredRT->setText(CapacityText(state.Capacity, cboRequiredRT));
}

}  // namespace verko::recip
