/*
 * Runs the single-stage calculation screen: two tables describe its controls and menus, the
 * constructor builds them and binds them to members, and Form_Load fills the lists and sets the
 * defaults. The inputs, results and result array live in state, which the calculation, the model
 * search and the redisplay functions share. A calculation goes from cmdCalc_Click through the
 * point calculation into the result array, and the labels are then filled from that array. The
 * model search lists machines for a required capacity, and picking one runs the same
 * cmdCalc_Click. The overrides hand the base form this screen's values, lists and machine, so that
 * shared handling can work on them.
 */
#include "recip/screens/frmResin.h"

#include <QAction>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSignalBlocker>
#include <cmath>

#include "platform/appdata/settings.h"
#include "platform/appdata/units.h"
#include "platform/appdata/words.h"
#include "platform/forms/form_services.h"
#include "platform/runtime/number_semantics.h"
#include "platform/services/busy_pointer.h"
#include "platform/services/message_service.h"
#include "recip/calc/points/calculate_command.h"
#include "recip/calc/points/cycle_diagram.h"
#include "recip/calc/points/model_search.h"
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

namespace {

using forms::ControlSpec;
using forms::MenuSpec;
using enum forms::ControlKind;

// The controls in the order they are made, which is also the order the focus moves in.
constexpr ControlSpec kControls[] = {
    Control(kLabel, "lblRef", 60, 90, 930, 270).Caption(60).UserFont(),
    Control(kComboBox, "cboRef", 1020, 60, 1440, 330),
    Control(kLabel, "lblEdition", 5280, 90, 600, 270).Align(Qt::AlignRight | Qt::AlignVCenter).UserFont(),
    Control(kLabel, "lblSpecial", 2550, 90, 1800, 270).Caption(93).UserFont().Hidden(),
    Control(kLine, "linP", 2190, 2790, 2190, 420),
    Control(kLine, "linH", 2190, 2790, 5790, 2790),
    Control(kLabel, "lblPrs", 2235, 360, 180, 255).Text("p"),
    Control(kLabel, "lblEnt", 5820, 2640, 180, 255).Text("h"),
    Control(kLine, "linL1", 2430, 2310, 2475, 1980),
    Control(kLine, "linL2", 2475, 1980, 2595, 1590),
    Control(kLine, "linL3", 2595, 1590, 2820, 1170),
    Control(kLine, "linL4", 2820, 1170, 3360, 870),
    Control(kLine, "linG1", 3360, 870, 3810, 1020),
    Control(kLine, "limG2", 3810, 1020, 4110, 1680),
    Control(kLine, "linG3", 4110, 1680, 4230, 2310),
    Control(kLine, "linCon", 4890, 1200, 2700, 1200),
    Control(kLine, "linExp", 2700, 1200, 2700, 2220),
    Control(kLine, "linEva", 2700, 2220, 4440, 2220),
    Control(kLine, "linPrs", 4440, 2220, 4890, 1200),
    Control(kLine, "Linint", 2700, 1710, 4140, 1710),
    Control(kDottedLine, "linPc", 2190, 1200, 2700, 1200),
    Control(kDottedLine, "linPe", 2190, 2220, 2700, 2220),
    Control(kTextBox, "txtSc", 60, 510, 780, 330),
    Control(kComboBox, "cboSc", 870, 510, 1260, 330),
    Control(kTextBox, "txtPc", 60, 1035, 780, 330),
    Control(kComboBox, "cboPc", 870, 1035, 1260, 330),
    Control(kTextBox, "txtPe", 60, 2055, 780, 330),
    Control(kComboBox, "cboPe", 870, 2055, 1260, 330),
    Control(kTextBox, "txtTc", 4350, 780, 630, 330),
    Control(kComboBox, "cboTc", 5010, 780, 840, 330),
    Control(kTextBox, "txtTe", 2550, 2370, 630, 330),
    Control(kComboBox, "cboTe", 3210, 2370, 840, 330),
    Control(kTextBox, "txtSh", 4350, 2370, 630, 330),
    Control(kComboBox, "cboSh", 5010, 2370, 840, 330),
    Control(kFrame, "fraComp", 5970, 60, 2250, 2850).Caption(61).UserFont(),
    Control(kLabel, "lblSeri", 60, 360, 840, 300).In("fraComp").Caption(80).UserFont(),
    Control(kComboBox, "cboSeri", 930, 330, 1260, 330).In("fraComp"),
    Control(kLabel, "lblCyl", 60, 780, 840, 300).In("fraComp").Caption(64).UserFont(),
    Control(kComboBox, "cboCyl", 930, 750, 900, 330).In("fraComp"),
    Control(kLabel, "lblRpm", 60, 1200, 840, 300).In("fraComp").Caption(65).UserFont(),
    Control(kTextBox, "txtRpm", 930, 1170, 750, 330).In("fraComp").Align(Qt::AlignLeft),
    Control(kLabel, "lblURpm", 1680, 1200, 510, 300).In("fraComp").Text(" rpm"),
    Control(kLabel, "lblLoad", 60, 1620, 840, 300).In("fraComp").Caption(66).UserFont(),
    Control(kComboBox, "cboLoad", 930, 1590, 900, 330).In("fraComp"),
    Control(kLabel, "lblULoad", 1860, 1620, 330, 300).In("fraComp").Text(" %"),
    Control(kButton, "cmdCalc", 180, 2160, 1890, 480).In("fraComp").Caption(81).UserFont(),
    Control(kFrame, "fraSelect", 5970, 60, 2250, 2850).Caption(86).UserFont(),
    Control(kLabel, "lblRquiredRT", 60, 330, 2130, 300).In("fraSelect").Caption(87).UserFont(),
    Control(kTextBox, "txtRequiredRT", 60, 660, 930, 330).In("fraSelect"),
    Control(kComboBox, "cboRequiredRT", 1020, 660, 1170, 330).In("fraSelect"),
    Control(kLabel, "lblSelectModel", 60, 1080, 2130, 300).In("fraSelect").Caption(90).UserFont(),
    Control(kComboBox, "cboSelectModel", 60, 1410, 2130, 330).In("fraSelect").UserFont(),
    Control(kButton, "btnSelect(0)", 60, 2220, 1020, 450).In("fraSelect").Caption(88).UserFont(),
    Control(kButton, "btnSelect(1)", 1170, 2220, 1020, 450).In("fraSelect").Caption(89).UserFont(),
    Control(kSeparator, "fraLine(0)", 0, 2955, 8265, 30),
    Control(kSeparator, "fraLine(1)", 7050, 3000, 30, 780),
    Control(kLabel, "lblResult", 60, 3030, 960, 300).Caption(68).UserFont(),
    Control(kLabel, "lblModel", 1020, 3030, 750, 300)
        .Align(Qt::AlignRight | Qt::AlignVCenter)
        .Caption(69)
        .UserFont(),
    Control(kValueLabel, "lblModelIndi", 1800, 3015, 2250, 330),
    Control(kLabel, "lblOc", 3930, 3030, 960, 300)
        .Align(Qt::AlignRight | Qt::AlignVCenter)
        .Caption(82)
        .UserFont(),
    Control(kValueLabel, "lblOcIndi", 4920, 3015, 2070, 330).UserFont(),
    Control(kLabel, "lblRT", 300, 3435, 1470, 300)
        .Align(Qt::AlignRight | Qt::AlignVCenter)
        .Caption(70)
        .UserFont(),
    Control(kValueLabel, "lblRTIndi", 1800, 3420, 990, 330),
    Control(kComboBox, "cboRT", 2820, 3420, 1080, 330),
    Control(kLabel, "lblKW", 3930, 3435, 1080, 300)
        .Align(Qt::AlignRight | Qt::AlignVCenter)
        .Caption(71)
        .UserFont(),
    Control(kValueLabel, "lblKwIndi", 5040, 3420, 900, 330),
    Control(kComboBox, "cboKW", 5970, 3420, 1020, 330),
    Control(kButton, "cmdPrint", 7140, 3015, 1080, 360).Caption(74).UserFont(),
    Control(kButton, "cmdIndi", 7140, 3420, 1080, 360).Caption(75).UserFont(),
};

// The menu bar, each menu followed by its entries.
constexpr MenuSpec kMenus[] = {
    MenuTitle("mnuFile").Caption(10),
    Item("mnuReCom", "mnuFile").Caption(12),
    Item("mnuReSepa", "mnuFile").Caption(13),
    Item("mnuScrew", "mnuFile").Caption(14),
    Separator("mnuf1", "mnuFile"),
    Item("mnuExit", "mnuFile").Caption(15),
    MenuTitle("mnuIndi").Caption(21),
    CheckItem("mnuUnit(0)", "mnuIndi").Caption(22),
    CheckItem("mnuUnit(1)", "mnuIndi").Caption(23),
    CheckItem("mnuUnit(2)", "mnuIndi").Caption(24),
    Separator("mnuR1", "mnuIndi"),
    Item("mnucustmize", "mnuIndi").Caption(25),
    MenuTitle("mnuSet").Caption(30),
    Submenu("mnuOilCooler", "mnuSet").Caption(31),
    CheckItem("mnuOilCoolerType(0)", "mnuOilCooler").Caption(32).Checked(),
    CheckItem("mnuOilCoolerType(1)", "mnuOilCooler").Caption(33),
    CheckItem("mnuOilCoolerType(2)", "mnuOilCooler").Caption(34),
    Separator("mnuf2", "mnuSet"),
    Item("mnuCalc", "mnuSet").Caption(39),
    MenuTitle("mnuOptionA").Caption(45),
    CheckItem("mnuUSIndi", "mnuOptionA").Caption(309),
    CheckItem("mnuSh", "mnuOptionA").Caption(46).Disabled(),
    CheckItem("mnuDropPress", "mnuOptionA").Caption(47),
    CheckItem("mnuRef", "mnuOptionA").Caption(311),
    Item("mnuRSTrq", "mnuOptionA").Caption(53),
    Separator("mnuOptionA1", "mnuOptionA"),
    CheckItem("mnuSelectModel", "mnuOptionA").Caption(51),
    MenuTitle("mnuOptionB").Caption(300).Hidden(),
    Submenu("mnuVSetting", "mnuOptionB").Caption(40),
    CheckItem("mnuValve(0)", "mnuVSetting").Caption(42).Checked(),
    CheckItem("mnuValve(1)", "mnuVSetting").Caption(43),
    CheckItem("mnuValve(2)", "mnuVSetting").Caption(44),
    CheckItem("mnuProtect", "mnuOptionB").Caption(307),
    CheckItem("mnuEv", "mnuOptionB").Caption(308),
    CheckItem("mnuCoeff", "mnuOptionB").Caption(310),
    CheckItem("mnuOldSeries", "mnuOptionB").Caption(312),
    Submenu("mnuPsetting", "mnuOptionB").Caption(301),
    CheckItem("mnuPerformance(0)", "mnuPsetting").Caption(302),
    CheckItem("mnuPerformance(1)", "mnuPsetting").Caption(303),
    CheckItem("mnuPerformance(2)", "mnuPsetting").Caption(304),
    CheckItem("mnuPerformance(3)", "mnuPsetting").Caption(305),
    CheckItem("mnuPerformance(4)", "mnuPsetting").Caption(306),
    Submenu("mnuOperate", "mnuOptionB").Caption(313),
    CheckItem("mnuEdition", "mnuOperate").Caption(315),
    CheckItem("mnuCbtn", "mnuOperate").Caption(316),
    Item("mnuManu", "mnuOptionB").Caption(314),
    MenuTitle("mnuOptionC").Text("特別C").Hidden(),
    Item("mnuOil", "mnuOptionC").Caption(35).Hidden(),
    CheckItem("mnuOutFormProtect", "mnuOptionC").Text("出力保護形式解除"),
    Separator("mnuF3", "mnuOptionC"),
    Item("mnuInitFile", "mnuOptionC").Text("初期ﾌｧｲﾙ設定..."),
    MenuTitle("mnuHelp").Caption(48),
    Item("mnuHelpVersionInfo", "mnuHelp").Caption(52),
};

}  // namespace

// Builds the window before anything else touches a control: the members bound here are used by the
// colour, list and search connections further down. The lambdas capture this and read state when
// they run, not when they are connected, so they see the values of the latest calculation.
frmResin::frmResin() : CalculationScreenForm("frmResin", 8355, 4515) {
    // The actions given here belong to the menu entries that this screen handles itself. The first
    // two leave it for another screen, the other two call member functions.
    BuildScreen(kControls, kMenus,
                {{"mnuReCom", [this] { SwitchTo(kUnitTwoStageScreen); }},
                 {"mnuReSepa", [this] { SwitchTo(kCompoundScreen); }},
                 {"mnuRSTrq", [this] { mnuRSTrq_Click(); }},
                 {"mnuSelectModel", [this] { mnuSelectModel_Click(); }}});
    // The members under their given names.
    BindSingleMachine(*this);
    // Each name must match its string in the tables above exactly, odd spellings included: limG2
    // and mnucustmize are written that way in both places. Renaming an entry means changing the
    // table and this line together.
    Bind(linCon, "linCon");
    Bind(linEva, "linEva");
    Bind(linExp, "linExp");
    Bind(linPrs, "linPrs");
    Bind(linPc, "linPc");
    Bind(linPe, "linPe");
    Bind(linL1, "linL1");
    Bind(linL2, "linL2");
    Bind(linL3, "linL3");
    Bind(linL4, "linL4");
    Bind(linG1, "linG1");
    Bind(limG2, "limG2");
    Bind(linG3, "linG3");
    Bind(Linint, "Linint");
    Bind(mnuReCom, "mnuReCom");
    Bind(mnuReSepa, "mnuReSepa");
    Bind(mnuf1, "mnuf1");
    Bind(mnuR1, "mnuR1");
    Bind(mnucustmize, "mnucustmize");
    Bind(mnuf2, "mnuf2");
    Bind(mnuRSTrq, "mnuRSTrq");
    Bind(mnuOptionA1, "mnuOptionA1");
    Bind(mnuPsetting, "mnuPsetting");
    Bind(mnuF3, "mnuF3");
    Bind(fraLine, "fraLine");
    // The table lists these entries as mnuValve(0) to mnuValve(2). The member is indexed 0 to 2 in
    // the same order when the captions are set and when the ticks are read for a calculation.
    Bind(mnuValve, "mnuValve");
    // The suction pressure box names its value until the load shows it.
    txtPe->setText(QStringLiteral("Pe"));
    // Superheat and subcooling start at their defaults, shown green.
    SetTextColour(txtSh, kDefaultValueColour);
    SetTextColour(txtSc, kDefaultValueColour);
    ConnectLists();
    // A unit list shows the result of the point the labels show in its new unit, and only
    // while they show one.
    ConnectUnitList(cboKW, [this] {
        // The array is read anew at each unit change, so the label is rebuilt from the stored
        // result and not from its own text. Rounding in the displayed text therefore does not
        // build up when the unit is switched back and forth.
        const ResultArray& a = state.SingleStageResultArray;
        ReexpressResult(
            *lblKwIndi,
            PowerText(ShownValue(a, ShownColumn(a, state.PointCount), SingleStageRow::kShaftPower), cboKW),
            false);
    });
    ConnectCapacityList(txtRequiredRT, cboRequiredRT, [this] {
        const ResultArray& a = state.SingleStageResultArray;
        ReexpressResult(
            *lblRTIndi,
            CapacityText(ShownValue(a, ShownColumn(a, state.PointCount), SingleStageRow::kCapacity), cboRT),
            false);
    });
    // Leaving the condensing-pressure list shows Pc again in its unit.
    OnLeaving(cboPc, [this] { txtPc->setText(PressureText(state.Pc, cboPc)); });
    // Both search buttons share one handler and are told apart by index: 0 starts the search, 1
    // closes it. The second callback runs when an entry of the found-model list is chosen.
    ConnectModelSearch(
        *this, [this](std::int16_t index) { btnSelect_Click(index); }, [this] { cboSelectModel_Click(); });
}

// Brings the screen to its starting state. The steps depend on each other: the lists are filled
// before values are read from them, and the defaults are in state before the compressor lists are
// filled from it.
void frmResin::Form_Load() {
    const services::HourglassGuard busy;
    Program().gScreenCode = kSingleStageScreenCode;
    FixWindowSize();
    CenterFormOnScreen(*this);
    ApplySingleStageFonts();
    // The language has to be chosen before the captions are set, since the captions are looked up
    // by number as text at that moment.
    SelectDisplayLanguage();
    ApplySingleStageCaptions();

    FillRefrigerantList(*cboRef);
    // The held refrigerant is taken from the list itself, so state and the visible choice agree
    // from the start. If the list had no current entry, the text would be empty and so would
    // state.Ref.
    state.Ref = cboRef->currentText().toStdString();
    FillSingleStageUnitLists(*this);
    ApplySingleStageDefaults(state);
    Program().gTorqueDetail = "off";
    // Needs the defaults just applied, because the series, cylinders and speed passed here come
    // from state. The first choice is -1 when the old-series menu entry is ticked and 0 otherwise,
    // as in RefillCompressorLists and RunModelSearch; keep the three alike.
    FillSingleStageCompressorLists(*this, IsChecked(mnuOldSeries) ? -1 : 0,
                                   {state.Seri, state.Cyl, state.Rpm});

    LoadCatalogueModeAndUnits();
    ApplyProgramSettings();
    // fraSelect and fraComp have the same position and size in the control table (5970, 60, 2250
    // by 2850), so only one of them can usefully be visible. The screen opens with the compressor
    // frame, and the search frame stays hidden until the model search is switched on.
    fraSelect->hide();
    // The intermediate line starts hidden; UpdateCycleDiagram decides from the direct-expansion
    // flag whether it is shown.
    Linint->hide();
}

// Sets the texts again from the current language. The numbers repeat those in the control and menu
// tables, for example 12 for mnuReCom and 81 for cmdCalc, so a changed number has to be changed in
// both places.
void frmResin::ApplySingleStageCaptions() {
    setWindowTitle(QString::fromStdString(MainText(1)));
    ApplyScreenCaptions();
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
    // The oil cooler label holds a result in words, not a fixed caption, so it is expressed again
    // from the two flags in state instead of from a caption number.
    ReexpressOilCoolerType(*lblOcIndi, state.OilCoolerDX, state.OilCoolerWater);
}

void frmResin::ApplySingleStageFonts() {
    ApplyUserFonts();
}

// Empties the four value labels and disables the result strip with its unit lists and the print
// and detail buttons. The controls disabled here are the same eight that EnableSingleStageResults
// enables; a control added to one list must be added to the other, or it stays in the wrong state
// after a calculation.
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

// Clears the strip first and enables it last, so every early return leaves the screen without
// results instead of showing those of the previous point. The menu ticks are read once into
// checks, and both the preparation and the calculation use that one copy.
void frmResin::cmdCalc_Click() {
    const services::HourglassGuard busy;
    ClearSingleStageResults();
    ResetSingleStageInputColours();
    const CalculateChecks checks = SingleStageCalculateChecks();
    PrepareSingleStageCalculation(state, checks);
    refrigerant::_OVIVelmic* velmic = CalculationLibrary();
    // Without the property library nothing can be calculated. The old results are already cleared
    // by now, and reportedPoint_ keeps its value.
    if (!velmic) return;
    const CalculateOutcome outcome =
        CalculateSingleStage(Props(*velmic), state, checks, ScreenReportOptions());
    // The flag is only ever raised in this function, never lowered: once one calculation has
    // written a report, a later one that writes none leaves it true. It is set before the test on
    // showResults, so a written report counts even when no results are shown.
    if (outcome.reportWritten) reportedPoint_ = true;
    // Comes before the early return below, so the warnings are passed on even when the outcome has
    // no results to show, which is when the user most needs a reason.
    ShowCalculationWarnings(outcome.warnings);
    if (!outcome.showResults) return;

    const ResultArray& results = state.SingleStageResultArray;
    // Capacity and shaft power are both read from column 1 of the result array, the column of the
    // point just calculated.
    ShowMachineResults(*this, state.ModelName, state.OilCoolerDX, state.OilCoolerWater,
                       results.At(SingleStageRow::kCapacity, 1), results.At(SingleStageRow::kShaftPower, 1));
    EnableSingleStageResults();
    // Print and detail read the report file: not while it holds an older calculation.
    if (!outcome.reportWritten)
        for (QPushButton* command : {cmdPrint, cmdIndi}) command->setEnabled(false);
}

// Collects the valve, oil cooler and protection ticks in one value. The calculation and the model
// search both take their settings from here, so a machine found by the search is judged under the
// same settings as when it is calculated.
CalculateChecks frmResin::SingleStageCalculateChecks() const {
    CalculateChecks checks;
    checks.mnuValve = {IsChecked(mnuValve[0]), IsChecked(mnuValve[1]), IsChecked(mnuValve[2])};
    checks.mnuOilCoolerType = OilCoolerTypeChecks();
    checks.mnuProtect = IsChecked(mnuProtect);
    return checks;
}

// Only the intermediate line changes on this screen's sketch, and only with the direct-expansion
// flag. Superheat and subcooling are part of the signature but have no effect here.
void frmResin::UpdateCycleDiagram(float superheat, float subcooling, std::int16_t directExpansionFlag) {
    (void)superheat, (void)subcooling;
    Linint->setVisible(SingleStageIntermediateLineVisible(directExpansionFlag));
}

// The values are matched by position, so their order must follow HeldInputs. Two entries are null,
// and the series and cylinders appear twice because this screen has a single machine to give for
// both pairs.
CalculationScreenForm::HeldInputs frmResin::Held() {
    return {state.Ref,  state.Tc,     state.Te,   state.Pc, state.Pe,          state.Sc,
            state.Sh,   state.ShEvap, nullptr,    nullptr,  state.SuctionDrop, state.DischargeDrop,
            state.Seri, state.Cyl,    state.Seri, state.Cyl};
}

// The base class registers its boxes first, then this screen adds its own speed box, the speed
// heading and the search heading. Double-clicking the search heading does the same as the first
// search button, since both end in btnSelect_Click(0).
void frmResin::RegisterInputHandlers() {
    CalculationScreenForm::RegisterInputHandlers();
    RegisterInputBox(txtRpm, [this] { txtRpm_LostFocus(); });
    RegisterDoubleClick(lblRpm, [this] { lblRpm_DblClick(); });
    RegisterModelSearchHeading(*this, [this] { btnSelect_Click(0); });
}

// The series and cylinders go along with the text because a speed can only be judged against a
// particular machine. The box is read as a whole number, and state.Rpm is what the calculation
// uses afterwards.
void frmResin::txtRpm_LostFocus() {
    CommitSpeedBox(*txtRpm, state.Rpm, state.Seri, state.Cyl, SpeedReading::kWhole);
}

// The calculator gets the normal leaving handler as its commit step, so a speed entered this way
// goes through the same check as a typed one.
void frmResin::lblRpm_DblClick() {
    EditSpeedWithCalculator(*txtRpm, [this] { txtRpm_LostFocus(); });
}

// The speed box is reset here because the shared reset covers the pressure and temperature boxes.
// Called at the start of each calculation, so marks from an earlier input do not linger.
void frmResin::ResetSingleStageInputColours() {
    ResetPressureAndTemperatureColours();
    SetBoxTextColour(*txtRpm, BoxColour::kBlack);
}

// Describes the one machine of this screen as its lists, its speed box and pointers to the
// matching fields of state. The pointers lead straight into this form, so the returned entry must
// not be used after the form is gone, and a write through them changes the held input directly.
std::vector<CalculationScreenForm::MachineLists> frmResin::Machines() {
    return {{cboSeri, cboCyl, cboLoad, txtRpm, &state.Seri, &state.Cyl, &state.Load, &state.Rpm, false, true,
             true, kMsgRefusedCombination}};
}

// Looks at the menu tick alone, whether or not a model has been picked. SearchWithoutPick is the
// narrower test.
bool frmResin::ModelSearchWaiting() const {
    return IsChecked(mnuSelectModel);
}

void frmResin::ApplyOilCoolerType() {
    // The flags must be set before the sketch is updated, because the next line reads
    // state.OilCoolerDX. In the other order the intermediate line would follow the previous oil
    // cooler type.
    SetSingleStageOilCoolerFlags(OilCoolerTypeChecks(), state);
    UpdateCycleDiagram(state.Sh, state.Sc, state.OilCoolerDX);
}

// Rebuilds the lists around the held machine and puts the held load back to 100, so a part-load
// step chosen for one set of machines is not carried over to another.
void frmResin::RefillCompressorLists() {
    FillSingleStageCompressorLists(*this, IsChecked(mnuOldSeries) ? -1 : 0,
                                   {state.Seri, state.Cyl, state.Rpm});
    state.Load = 100;
}

// Rewrites the report from the held state, for example after a change in how it is to be
// expressed. Nothing happens until a calculation on this form has written a report, as there would
// be no point to repeat.
void frmResin::ReportRefresh() {
    if (!reportedPoint_) return;
    RefreshSingleMachineReport(*this, state.Seri, state.Cyl, state.Rpm, [this] {
        // The library is fetched only when the report is really about to be written, and if it
        // cannot be had the report is left as it is.
        if (refrigerant::_OVIVelmic* velmic = ScreenRefrigerantLibrary())
            WriteSingleStageReport(Props(*velmic), state, ScreenReportOptions());
    });
}

// Nine lists follow four program-wide units. Superheat and subcooling share the temperature unit
// with the two temperatures, and the required capacity uses the same unit as the capacity result.
void frmResin::ShowUnitsInLists() {
    for (QComboBox* list : {cboTc, cboTe, cboSh, cboSc}) ShowUnit(list, App().gTempUnit);
    for (QComboBox* list : {cboPc, cboPe}) ShowUnit(list, App().gPressureUnit);
    ShowUnit(cboRT, App().gCapacityUnit);
    ShowUnit(cboKW, App().gPowerUnit);
    ShowUnit(cboRequiredRT, App().gCapacityUnit);
}

void frmResin::ShowHeldInputs() {
    ShowHeldOperatingPoint(state);
    // The required capacity is held in state.Capacity and converted for its own list,
    // cboRequiredRT, which is separate from the list beside the result.
    txtRequiredRT->setText(CapacityText(state.Capacity, cboRequiredRT));
}

// Both values come from the same column, chosen once by ShownColumn from the array and the point
// count, so capacity and power always belong to the same point.
void frmResin::ShowHeldResults() {
    const ResultArray& a = state.SingleStageResultArray;
    const int column = ShownColumn(a, state.PointCount);
    ReexpressResult(*lblRTIndi, CapacityText(ShownValue(a, column, SingleStageRow::kCapacity), cboRT), true);
    ReexpressResult(*lblKwIndi, PowerText(ShownValue(a, column, SingleStageRow::kShaftPower), cboKW), true);
}

// True while the search is switched on but nothing has been picked from the found models, so there
// is no definite machine to work with. With the menu entry unticked it is false whatever the list
// holds.
bool frmResin::SearchWithoutPick() const {
    return IsChecked(mnuSelectModel) && !PickedModel(*this);
}

void frmResin::ClearFoundModelList() {
    ClearModelList(*this);
}

void frmResin::mnuSelectModel_Click() {
    ToggleModelSearch(*this, state.Seri, state.Cyl, state.Rpm);
}

// Index 0 runs the search; any other value closes it, handing over the held series, cylinders and
// speed. With the two buttons in the table that means btnSelect(1) closes.
void frmResin::btnSelect_Click(std::int16_t index) {
    if (index == 0)
        RunModelSearch();
    else
        CloseModelSearch(*this, state.Seri, state.Cyl, state.Rpm);
}

// Stops before touching the list if no required capacity can be read or the library is missing, so
// the models found earlier stay on view in those cases. The busy pointer is set only after both
// checks.
void frmResin::RunModelSearch() {
    const std::optional<float> required = RequiredCapacity(*this);
    if (!required) return;
    refrigerant::_OVIVelmic* velmic = CalculationLibrary();
    if (!velmic) return;
    const services::HourglassGuard busy;
    ShowFullLoadStep(*this);
    // The old entries go before the search starts, so the list never mixes models found for two
    // different required capacities.
    ClearFoundModelList();
    const CalculateChecks checks = SingleStageCalculateChecks();
    ListFoundModels(
        *this,
        SearchSingleStageModels(Props(*velmic), state, *required, checks, IsChecked(mnuOldSeries) ? -1 : 0),
        false);
}

// Calculates the point for the picked model by placing it in state for the length of one
// cmdCalc_Click. Without a pick it does nothing, which also covers a change of the list that
// leaves no model chosen.
void frmResin::cboSelectModel_Click() {
    const std::optional<ParsedModelEntry> picked = PickedModel(*this);
    if (!picked) return;
    state.Seri = picked->series;
    state.Cyl = picked->cylinders;
    state.Rpm = picked->speed;
    // Found models are calculated at full load, so a part-load value left in state must not reach
    // the calculation.
    state.Load = 100;
    ShowPickedModel(*this, *picked, false);
    cmdCalc_Click();
    // Set back only after the calculation, which reads the real series and cylinders. From here on
    // state holds the placeholder "Select" and 0 cylinders instead of the picked machine, while
    // the speed and the load of 100 remain. Code that runs later and needs the picked model has to
    // ask PickedModel.
    state.Seri = "Select";
    state.Cyl = 0;
}

}  // namespace verko::recip
