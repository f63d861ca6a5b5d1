/*
 * Runs the calculation screen for a two-stage unit with one compressor. The constructor builds
 * controls and menus from the two tables and binds them to members by name, so a name in a table
 * and in its Bind call must agree; Form_Load then fills the lists and the defaults. Inputs live in
 * `state`: cmdCalc_Click calculates from it, stores the results in `state.UnitTwoStageResultArray`
 * and shows them, and a change of unit formats the labels again from that array. The model search
 * works on the same `state` and ends in the same cmdCalc_Click. Much of the shared behaviour comes
 * from TwoStageScreenForm, which calls for this screen's particulars through methods such as
 * Held() and Machines().
 */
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
    Control(kLine, "linLa", 2430, 2340, 2460, 2070),
    Control(kLine, "linLb", 2460, 2070, 2550, 1680),
    Control(kLine, "linLc", 2550, 1680, 2760, 1230),
    Control(kLine, "linLd", 2760, 1230, 3390, 900),
    Control(kLine, "linGa", 3390, 900, 3810, 1020),
    Control(kLine, "limGb", 3810, 1020, 4080, 1650),
    Control(kLine, "linGc", 4080, 1650, 4200, 2340),
    Control(kLine, "linConA", 4440, 1065, 2880, 1065),
    Control(kLine, "linConB", 2880, 1065, 2430, 1065),
    Control(kLine, "linCongas", 4440, 1065, 4830, 1065),
    Control(kLine, "linExpA", 2880, 1065, 2880, 1755),
    Control(kLine, "linExpB", 2430, 1065, 2430, 2280),
    Control(kLine, "linExpC", 2580, 1755, 2580, 2280),
    Control(kLine, "linInt", 2580, 1755, 4590, 1755),
    Control(kLine, "linEvaB", 2430, 2280, 2580, 2280),
    Control(kLine, "linEvaA", 2580, 2280, 4350, 2280),
    Control(kLine, "linPrsL", 4350, 2280, 4590, 1755),
    Control(kLine, "linPrsHgas", 4140, 1755, 4440, 1065),
    Control(kLine, "linPrsHint", 4590, 1755, 4830, 1065),
    Control(kLine, "linPrs", 4350, 2280, 4830, 1065),
    Control(kDottedLine, "linPd", 2190, 1065, 2430, 1065),
    Control(kDottedLine, "linPm", 2190, 1755, 2580, 1755),
    Control(kDottedLine, "linPs", 2190, 2280, 2430, 2280),
    Control(kTextBox, "txtSc", 60, 480, 780, 330),
    Control(kComboBox, "cboSc", 870, 480, 1260, 330),
    Control(kTextBox, "txtPc", 60, 900, 780, 330),
    Control(kComboBox, "cboPc", 870, 900, 1260, 330),
    Control(kLabel, "lblPm", 60, 1290, 2070, 270).Caption(73).UserFont(),
    Control(kValueLabel, "lblPmIndi", 60, 1590, 780, 330),
    Control(kComboBox, "cboPm", 870, 1590, 1260, 330),
    Control(kTextBox, "txtPe", 60, 2115, 780, 330),
    Control(kComboBox, "cboPe", 870, 2115, 1260, 330),
    Control(kTextBox, "txtScm", 2490, 510, 600, 330),
    Control(kComboBox, "cboScm", 3120, 510, 840, 330),
    Control(kTextBox, "txtTc", 4350, 660, 630, 330),
    Control(kComboBox, "cboTc", 5010, 660, 840, 330),
    Control(kLabel, "lblTm", 2940, 1440, 1020, 270).Caption(72).UserFont(),
    Control(kValueLabel, "lblTmIndi", 2640, 1830, 600, 330),
    Control(kComboBox, "cboTm", 3255, 1830, 840, 330).UserFont(),
    Control(kTextBox, "txtShm", 4500, 1410, 510, 330),
    Control(kComboBox, "cboShm", 5040, 1410, 840, 330),
    Control(kTextBox, "txtTe", 2520, 2400, 630, 330),
    Control(kComboBox, "cboTe", 3180, 2400, 840, 330),
    Control(kTextBox, "txtSh", 4350, 2400, 630, 330),
    Control(kComboBox, "cboSh", 5010, 2400, 840, 330),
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
    Control(kButton, "cmdCalc", 180, 2160, 1890, 480).In("fraComp").Caption(67).UserFont(),
    Control(kFrame, "fraSelect", 5970, 60, 2250, 2850).Caption(86).UserFont(),
    Control(kLabel, "lblRquiredRT", 60, 330, 2130, 300).In("fraSelect").Caption(87).UserFont(),
    Control(kTextBox, "txtRequiredRT", 60, 660, 930, 330).In("fraSelect"),
    Control(kComboBox, "cboRequiredRT", 1020, 660, 1170, 330).In("fraSelect"),
    Control(kLabel, "lblSelectModel", 60, 1080, 2130, 300).In("fraSelect").Caption(90).UserFont(),
    Control(kComboBox, "cboSelectModel", 60, 1410, 2130, 330).In("fraSelect").UserFont(),
    Control(kButton, "btnSelect(0)", 60, 2220, 1020, 450).In("fraSelect").Caption(88).UserFont(),
    Control(kButton, "btnSelect(1)", 1170, 2220, 1020, 450).In("fraSelect").Caption(89).UserFont(),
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
    Item("mnuResin", "mnuFile").Caption(11),
    Item("mnuReSepa", "mnuFile").Caption(13),
    Item("mnuScrew", "mnuFile").Caption(14),
    Separator("mnuF1", "mnuFile"),
    Item("mnuExit", "mnuFile").Caption(15),
    MenuTitle("mnuIndi").Caption(21),
    CheckItem("mnuUnit(0)", "mnuIndi").Caption(22),
    CheckItem("mnuUnit(1)", "mnuIndi").Caption(23),
    CheckItem("mnuUnit(2)", "mnuIndi").Caption(24),
    Separator("es", "mnuIndi"),
    Item("mnucustomize", "mnuIndi").Caption(25),
    MenuTitle("mnuSet").Caption(30),
    Submenu("mnuOilCooler", "mnuSet").Caption(31),
    CheckItem("mnuOilCoolerType(0)", "mnuOilCooler").Caption(32).Checked(),
    CheckItem("mnuOilCoolerType(1)", "mnuOilCooler").Caption(33),
    CheckItem("mnuOilCoolerType(2)", "mnuOilCooler").Caption(34),
    Separator("mnuF2", "mnuSet"),
    Item("mnuCalc", "mnuSet").Caption(39),
    MenuTitle("mnuOptionA").Caption(45),
    CheckItem("mnuUSIndi", "mnuOptionA").Caption(309),
    Separator("mnuOptionA2", "mnuOptionA"),
    CheckItem("mnuSh", "mnuOptionA").Caption(46).Disabled(),
    CheckItem("mnuSideLoad", "mnuOptionA").Caption(38),
    CheckItem("mnuDropPress", "mnuOptionA").Caption(47),
    CheckItem("mnuGasCooler", "mnuOptionA").Caption(36).Checked(),
    CheckItem("mnuIntCooler", "mnuOptionA").Caption(37).Checked(),
    CheckItem("mnuRef", "mnuOptionA").Caption(311),
    Item("mnuRsTrq", "mnuOptionA").Caption(53),
    Separator("mnuOptionA1", "mnuOptionA"),
    CheckItem("mnuSelectModel", "mnuOptionA").Caption(51),
    MenuTitle("mnuOptionB").Caption(300).Hidden(),
    CheckItem("mnuProtect", "mnuOptionB").Caption(307),
    CheckItem("mnuEv", "mnuOptionB").Caption(308),
    CheckItem("mnuOldSeries", "mnuOptionB").Caption(312),
    CheckItem("mnuCoeff", "mnuOptionB").Caption(310),
    Submenu("mnuPSetting", "mnuOptionB").Caption(301),
    CheckItem("mnuPerformance(0)", "mnuPSetting").Caption(302),
    CheckItem("mnuPerformance(1)", "mnuPSetting").Caption(303),
    CheckItem("mnuPerformance(2)", "mnuPSetting").Caption(304),
    CheckItem("mnuPerformance(3)", "mnuPSetting").Caption(305),
    CheckItem("mnuPerformance(4)", "mnuPSetting").Caption(306),
    Submenu("mnuOperate", "mnuOptionB").Caption(313),
    CheckItem("mnuEdition", "mnuOperate").Caption(315),
    CheckItem("mnuCbtn", "mnuOperate").Caption(316),
    Item("mnuManu", "mnuOptionB").Caption(314),
    MenuTitle("mnuOptionC").Text("特別C").Hidden(),
    Item("mnuOil", "mnuOptionC").Caption(35).Hidden(),
    CheckItem("mnuOutFormProtect", "mnuOptionC").Text("出力保護解除"),
    Submenu("mnuVSetting", "mnuOptionC").Caption(41),
    CheckItem("mnuValve(0)", "mnuVSetting").Caption(50).Checked(),
    CheckItem("mnuValve(1)", "mnuVSetting").Caption(43),
    Separator("mnuF3", "mnuOptionC"),
    Item("mnuInitFile", "mnuOptionC").Text("初期設定ﾌｧｲﾙ..."),
    MenuTitle("mnuHelp").Caption(48),
    Item("mnuHelpVersionInfo", "mnuHelp").Caption(52),
};

}  // namespace

// BuildScreen comes first because binding looks for controls that must already exist, and the
// lines after the binding use the bound members directly. The lists are connected last, once their
// controls are in place.
frmReCom::frmReCom() : TwoStageScreenForm("frmReCom", 8370, 4485) {
    BuildScreen(kControls, kMenus,
                {{"mnuResin", [this] { SwitchTo(kSingleStageScreen); }},
                 {"mnuReSepa", [this] { SwitchTo(kCompoundScreen); }},
                 {"mnuRsTrq", [this] { mnuRsTrq_Click(); }},
                 {"mnuSelectModel", [this] { mnuSelectModel_Click(); }}});
    // The members under their given names.
    BindTwoStage();
    // Binds the members of the single compressor, which the shared single-machine helpers reach
    // through `*this`; the Bind calls that follow cover what is particular to this screen.
    BindSingleMachine(*this);
    Bind(linConA, "linConA");
    Bind(linEvaA, "linEvaA");
    Bind(mnuResin, "mnuResin");
    Bind(mnuReSepa, "mnuReSepa");
    Bind(mnuF1, "mnuF1");
    Bind(es, "es");
    Bind(mnucustomize, "mnucustomize");
    Bind(mnuF2, "mnuF2");
    Bind(mnuOptionA2, "mnuOptionA2");
    Bind(mnuRsTrq, "mnuRsTrq");
    Bind(mnuOptionA1, "mnuOptionA1");
    Bind(mnuPSetting, "mnuPSetting");
    // The suction pressure box names its value until the load shows it.
    txtPe->setText(QStringLiteral("Ps"));
    for (QLineEdit* box : {txtSh, txtSc, txtShm, txtScm}) SetTextColour(box, kDefaultValueColour);
    // The design shows both coolers: the sketch of that plan.
    ShowSketch(PlanTwoStageSketch(true, true, OilCoolerKind::kWater));
    ConnectLists();
    ConnectTwoStageUnitLists();
    // A unit list shows the result of the point the labels show in its new unit, and only
    // while they show one.
    ConnectUnitList(cboKW, [this] {
        // The figure is taken from the stored results and not from the label, so switching units
        // back and forth does not add up rounding errors.
        const ResultArray& a = state.UnitTwoStageResultArray;
        ReexpressResult(
            *lblKwIndi,
            PowerText(ShownValue(a, ShownColumn(a, state.PointCount), UnitTwoStageRow::kShaftPower), cboKW),
            false);
    });
    // The call receives the required-capacity box with its own list, while the callback formats
    // the calculated capacity in the unit chosen in `cboRT`. The two capacities are separate
    // values: one is an input for the search, the other a stored result.
    ConnectCapacityList(txtRequiredRT, cboRequiredRT, [this] {
        const ResultArray& a = state.UnitTwoStageResultArray;
        ReexpressResult(
            *lblRTIndi,
            CapacityText(ShownValue(a, ShownColumn(a, state.PointCount), UnitTwoStageRow::kCapacity), cboRT),
            false);
    });
    ConnectModelSearch(
        *this, [this](std::int16_t index) { btnSelect_Click(index); }, [this] { cboSelectModel_Click(); });
}

// Prepares the screen once the constructor has bound the controls. The order matters: the language
// is selected before captions are read, and lists are filled before anything is chosen from them
// or shown in their units.
void frmReCom::Form_Load() {
    const services::HourglassGuard busy;
    Program().gScreenCode = kUnitTwoStageScreenCode;
    FixWindowSize();
    CenterFormCascade1(*this);
    ApplyUnitTwoStageFonts();
    SelectDisplayLanguage();
    ApplyUnitTwoStageCaptions();

    FillRefrigerantList(*cboRef);
    // Takes the refrigerant from the entry the filled list now shows, so `state` and the list
    // start out equal. Read before the fill, the text would not be that of the new list.
    state.Ref = cboRef->currentText().trimmed().toStdString();
    FillUnitTwoStageUnitLists(*this);
    // Must come before the compressor lists are filled, because that call reads the series,
    // cylinders and speed from `state`.
    ApplyUnitTwoStageDefaults(state);
    Program().gTorqueDetail = "off";
    // The -1 or 0 tells whether old series are included. RefillCompressorLists and RunModelSearch
    // derive it from the same menu tick, so the lists and the search go by the same choice.
    FillUnitTwoStageCompressorLists(*this, IsChecked(mnuOldSeries) ? -1 : 0,
                                    {state.Seri, state.Cyl, state.Rpm});

    LoadCatalogueModeAndUnits();
    ApplyProgramSettings();
    // `fraSelect` and `fraComp` occupy the same rectangle in the control table, so only one of
    // them can be visible at a time; the screen opens with the compressor frame.
    fraSelect->hide();
    lblTm->hide();
    lblPm->hide();
}

// Sets the captions again for the current language. The caption numbers given here repeat those in
// the control and menu tables, so a changed number has to be changed in both places.
void frmReCom::ApplyUnitTwoStageCaptions() {
    setWindowTitle(QString::fromStdString(MainText(2)));
    ApplyScreenCaptions();
    SetCaption(mnuResin, MainText(11));
    SetCaption(mnuReSepa, MainText(13));
    SetCaption(mnucustomize, MainText(25));
    SetCaption(mnuRsTrq, MainText(53));
    SetCaption(mnuVSetting, MainText(41));
    SetCaption(mnuValve[0], MainText(50));
    SetCaption(mnuValve[1], MainText(43));
    SetCaption(mnuPSetting, MainText(301));
    SetCaption(cmdCalc, MainText(67));
    // The oil cooler result is text too, so it is expressed again from the flags in `state` and
    // does not stay in the former language.
    ReexpressOilCoolerType(*lblOcIndi, state.OilCoolerDX, state.OilCoolerWater);
}

void frmReCom::ApplyUnitTwoStageFonts() {
    ApplyUserFonts();
}

// Blanks the result labels and disables what belongs to them. Only the display is cleared: the
// result array in `state` keeps its values.
void frmReCom::ClearUnitTwoStageResults() {
    for (QLabel* value : {lblModelIndi, lblOcIndi, lblKwIndi, lblRTIndi, lblTmIndi, lblPmIndi})
        value->setText(QString());
    // The list type is spelled out because the pointers are of different classes and the compiler
    // could not deduce a common one. EnableUnitTwoStageResults holds the same twelve controls; a
    // control added to one list belongs in the other as well.
    for (QWidget* control : std::initializer_list<QWidget*>{lblModel, lblOc, lblKW, cboKW, lblRT, cboRT,
                                                            lblTm, cboTm, lblPm, cboPm, cmdPrint, cmdIndi})
        control->setEnabled(false);
    // Puts the colour back as well as the text, so that a marking from the previous result does
    // not carry over to the next one.
    SetTextColour(lblPmIndi, kOrdinaryValueColour);
}

// Counterpart of ClearUnitTwoStageResults: it enables the controls but fills in no values, so the
// results have to be shown by the caller. It includes the print and detail buttons, which
// cmdCalc_Click may disable again.
void frmReCom::EnableUnitTwoStageResults() {
    for (QWidget* control : std::initializer_list<QWidget*>{lblModel, lblOc, lblKW, cboKW, lblRT, cboRT,
                                                            lblTm, cboTm, lblPm, cboPm, cmdPrint, cmdIndi})
        control->setEnabled(true);
}

// Hands the shared code this screen's inputs by position, so the order must follow the declaration
// of HeldInputs. Series and cylinders appear twice because the structure has room for two machines
// and this unit has one, which stands in both places. `Shm` and `Scm` are passed as addresses and
// so refer to `state` itself.
CalculationScreenForm::HeldInputs frmReCom::Held() {
    return {state.Ref,  state.Tc,     state.Te,   state.Pc,   state.Pe,          state.Sc,
            state.Sh,   state.ShEvap, &state.Shm, &state.Scm, state.SuctionDrop, state.DischargeDrop,
            state.Seri, state.Cyl,    state.Seri, state.Cyl};
}

// Adds the speed box and the search heading to the handlers of the base class, whose version must
// still be called or the shared input boxes would lose theirs.
void frmReCom::RegisterInputHandlers() {
    TwoStageScreenForm::RegisterInputHandlers();
    RegisterInputBox(txtRpm, [this] { txtRpm_LostFocus(); });
    RegisterDoubleClick(lblRpm, [this] { lblRpm_DblClick(); });
    // The heading leads to the same path as the first search button, index 0.
    RegisterModelSearchHeading(*this, [this] { btnSelect_Click(0); });
}

// Commits the typed speed to `state.Rpm`. Series and cylinders go along with it, and the text is
// read as a whole number.
void frmReCom::txtRpm_LostFocus() {
    CommitSpeedBox(*txtRpm, state.Rpm, state.Seri, state.Cyl, SpeedReading::kWhole);
}

// Passes the ordinary commit step as the callback, so a speed from the calculator goes through the
// same handling as a typed one.
void frmReCom::lblRpm_DblClick() {
    EditSpeedWithCalculator(*txtRpm, [this] { txtRpm_LostFocus(); });
}

// Returns the inputs and the two intermediate values to black. cmdCalc_Click does not call it, so
// starting a calculation does not remove a red marking.
void frmReCom::ResetUnitTwoStageInputColours() {
    ResetPressureAndTemperatureColours();
    SetBoxTextColour(*lblTmIndi, BoxColour::kBlack);
    SetBoxTextColour(*lblPmIndi, BoxColour::kBlack);
    SetBoxTextColour(*txtRpm, BoxColour::kBlack);
}

// Calculates the point from `state` and shows it. The old results are cleared before anything can
// fail, so each early return leaves blank, disabled result fields and not the figures of an
// earlier point.
void frmReCom::cmdCalc_Click() {
    const services::HourglassGuard busy;
    // The input boxes keep their colours: a value kept red outside its limit stays marked.
    ClearUnitTwoStageResults();
    // The same set of checks goes through the preparation and then into the calculation, so both
    // work from one reading of the menu ticks.
    CalculateChecks checks = TwoStageCalculateChecks();
    PrepareUnitTwoStageCalculation(state, checks);
    refrigerant::_OVIVelmic* velmic = CalculationLibrary();
    if (!velmic) return;
    const CalculateOutcome outcome =
        CalculateUnitTwoStage(Props(*velmic), state, checks, TwoStageReportOptions());
    // Recorded before the return for missing results, because a report may have been written even
    // when nothing is shown. ReportRefresh does nothing until this flag is set.
    if (outcome.reportWritten) reportedPoint_ = true;
    // Warnings are shown whether or not results follow, so the user also learns of them when the
    // result fields stay blank.
    ShowCalculationWarnings(outcome.warnings);
    if (!outcome.showResults) return;

    const ResultArray& results = state.UnitTwoStageResultArray;
    // Reads column 1 of the result array for capacity and shaft power, and the step below reads
    // the same column for the intermediate temperature. The intermediate pressure comes from
    // `outcome` instead, together with the flag that says whether it is in range.
    ShowMachineResults(*this, state.ModelName, state.OilCoolerDX, state.OilCoolerWater,
                       results.At(UnitTwoStageRow::kCapacity, 1),
                       results.At(UnitTwoStageRow::kShaftPower, 1));
    ShowIntermediateResults(results.At(UnitTwoStageRow::kTm, 1), outcome.pm, outcome.pmInRange);
    // Enables the whole group, print and detail included; the check on the report file must
    // therefore come after this call, or its disabling would be undone.
    EnableUnitTwoStageResults();
    // Print and detail read the report file: not while it holds an older calculation.
    if (!outcome.reportWritten)
        for (QPushButton* command : {cmdPrint, cmdIndi}) command->setEnabled(false);
}

// Describes the one machine of this screen to the shared code: its lists, its speed box and the
// addresses of the matching fields in `state`. The entries are positional, and because they are
// addresses the shared code reaches the held values directly, without a copy to write back.
std::vector<CalculationScreenForm::MachineLists> frmReCom::Machines() {
    return {{cboSeri, cboCyl, cboLoad, txtRpm, &state.Seri, &state.Cyl, &state.Load, &state.Rpm, true, true,
             false, kMsgRefusedCombination}};
}

// Goes by the menu tick alone; SearchWithoutPick below also asks whether a model has been picked.
bool frmReCom::ModelSearchWaiting() const {
    return IsChecked(mnuSelectModel);
}

// The flags in `state` are set before the sketch is redrawn, so that the drawing follows the new
// choice.
void frmReCom::ApplyOilCoolerType() {
    SetUnitTwoStageOilCoolerFlags(OilCoolerTypeChecks(), state);
    RedrawTwoStageSketch();
}

// Fills the lists again, trying to keep the machine held in `state`. The load is not among the
// values passed, so it is put back to 100 here.
void frmReCom::RefillCompressorLists() {
    FillUnitTwoStageCompressorLists(*this, IsChecked(mnuOldSeries) ? -1 : 0,
                                    {state.Seri, state.Cyl, state.Rpm});
    state.Load = 100;
}

// Writes the report again from the values already held; this method starts no new calculation.
// Before a first report exists there is nothing to renew, and without the refrigerant library the
// callback writes nothing.
void frmReCom::ReportRefresh() {
    if (!reportedPoint_) return;
    RefreshSingleMachineReport(*this, state.Seri, state.Cyl, state.Rpm, [this] {
        if (refrigerant::_OVIVelmic* velmic = ScreenRefrigerantLibrary())
            WriteUnitTwoStageReport(Props(*velmic), state, TwoStageReportOptions());
    });
}

// Sets the unit lists from the program-wide units. One temperature unit serves seven lists and one
// pressure unit three, so these cannot differ after the call. The texts of values are formed from
// the unit in their list, so the lists must be set before held values are shown.
void frmReCom::ShowUnitsInLists() {
    for (QComboBox* list : {cboTc, cboTm, cboTe, cboSh, cboShm, cboScm, cboSc})
        ShowUnit(list, App().gTempUnit);
    for (QComboBox* list : {cboPc, cboPm, cboPe}) ShowUnit(list, App().gPressureUnit);
    ShowUnit(cboRT, App().gCapacityUnit);
    ShowUnit(cboKW, App().gPowerUnit);
    ShowUnit(cboRequiredRT, App().gCapacityUnit);
}

// Writes the held inputs back into the boxes. The required capacity is added here because the
// shared two-stage method is given only `state` and not this screen's own list.
void frmReCom::ShowHeldInputs() {
    ShowHeldTwoStageInputs(state);
    txtRequiredRT->setText(CapacityText(state.Capacity, cboRequiredRT));
}

void frmReCom::ShowHeldResults() {
    const ResultArray& a = state.UnitTwoStageResultArray;
    // The shared method shows the common results and returns the column it used. Shaft power is
    // then read from that same column, so all labels describe one point.
    const int column = ShowHeldTwoStageResults(state, a, UnitTwoStageRow::kTm);
    ReexpressResult(*lblKwIndi, PowerText(ShownValue(a, column, UnitTwoStageRow::kShaftPower), cboKW), true);
}

// True while the search is switched on and no entry of its list is picked, which means that no
// particular model has been settled yet.
bool frmReCom::SearchWithoutPick() const {
    return IsChecked(mnuSelectModel) && !PickedModel(*this);
}

// ---- Model search ---------------------------------------------------------------------------

void frmReCom::ClearFoundModelList() {
    ClearModelList(*this);
}

// Passes the held series, cylinders and speed to the toggle; CloseModelSearch receives the same
// three when the search is left by its button.
void frmReCom::mnuSelectModel_Click() {
    ToggleModelSearch(*this, state.Seri, state.Cyl, state.Rpm);
}

// Index 0 starts the search; any other index closes it.
void frmReCom::btnSelect_Click(std::int16_t index) {
    if (index == 0)
        RunModelSearch();
    else
        CloseModelSearch(*this, state.Seri, state.Cyl, state.Rpm);
}

// Lists the models for the required capacity. Without a usable capacity or without the library it
// returns before the old list is cleared, so the earlier findings stay visible.
void frmReCom::RunModelSearch() {
    const std::optional<float> required = RequiredCapacity(*this);
    if (!required) return;
    refrigerant::_OVIVelmic* velmic = CalculationLibrary();
    if (!velmic) return;
    const services::HourglassGuard busy;
    // The search is made at full load, so the load display is brought to that step before the
    // models are listed.
    ShowFullLoadStep(*this);
    ClearFoundModelList();
    // The count of the two-stage list is written with the blank of a positive number.
    ListFoundModels(*this,
                    SearchUnitTwoStageModels(Props(*velmic), state, *required, TwoStageCalculateChecks(),
                                             IsChecked(mnuOldSeries) ? -1 : 0),
                    true);
}

// Calculates the model picked from the search list by placing it in `state` for the length of one
// calculation. A click that yields no valid entry changes nothing.
void frmReCom::cboSelectModel_Click() {
    const std::optional<ParsedModelEntry> picked = PickedModel(*this);
    if (!picked) return;
    state.Seri = picked->series;
    state.Cyl = picked->cylinders;
    state.Rpm = picked->speed;
    // The entry supplies series, cylinders and speed but no load, so full load is set here, in
    // line with the step shown for the search.
    state.Load = 100;
    ShowPickedModel(*this, *picked, true);
    // Must run while `state` still holds the picked machine. The call may return early, for
    // instance without the library, and the two lines after it are still carried out.
    cmdCalc_Click();
    // Puts a placeholder back in place of the machine, so the pick does not stay as the held
    // selection. With a pick of 6 cylinders, the calculation starts with `Cyl` = 6 and afterwards
    // `Seri` is "Select" and `Cyl` is 0; speed and load are not reset here.
    state.Seri = "Select";
    state.Cyl = 0;
}

}  // namespace verko::recip
