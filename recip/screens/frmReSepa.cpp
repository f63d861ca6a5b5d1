/*
 * Builds and runs the calculation screen for a two-stage cycle in which the high and the low stage
 * each have their own compressor series, cylinder, speed and load. Two constant tables describe
 * the controls and menus; the constructor makes them, ties them to the members by name and
 * connects the lists, and the form load then fills the lists and the held state. Committed inputs
 * live in the state object, a calculation stores its results there, and the unit, caption and
 * report refreshes work from that state instead of reading numbers back from the labels. The
 * shared two-stage base class reaches this screen's inputs and machines through the overrides, so
 * a new input has to be added there as well as in the tables.
 */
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
    Control(kLine, "linCon", 4440, 1065, 2880, 1065),
    Control(kLine, "linConB", 2880, 1065, 2430, 1065),
    Control(kLine, "linCongas", 4440, 1065, 4830, 1065),
    Control(kLine, "linExpA", 2880, 1065, 2880, 1755),
    Control(kLine, "linExpB", 2430, 1065, 2430, 2280),
    Control(kLine, "linExpC", 2580, 1755, 2580, 2280),
    Control(kLine, "linInt", 2580, 1755, 4590, 1755),
    Control(kLine, "linEvaB", 2430, 2280, 2580, 2280),
    Control(kLine, "linEva", 2580, 2280, 4350, 2280),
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
    Control(kFrame, "fraComp", 5970, 60, 3465, 2790).Caption(61).UserFont(),
    Control(kLabel, "lblModelH", 930, 270, 960, 270)
        .In("fraComp")
        .Align(Qt::AlignCenter)
        .Caption(62)
        .UserFont(),
    Control(kLabel, "lblModelL", 1950, 270, 960, 270)
        .In("fraComp")
        .Align(Qt::AlignCenter)
        .Caption(63)
        .UserFont(),
    Control(kLabel, "lblSeri", 60, 600, 840, 300).In("fraComp").Caption(80).UserFont(),
    Control(kComboBox, "cboSeriH", 930, 570, 960, 330).In("fraComp"),
    Control(kComboBox, "cboSeriL", 1950, 570, 960, 330).In("fraComp"),
    Control(kLabel, "lblCyl", 60, 990, 840, 300).In("fraComp").Caption(64).UserFont(),
    Control(kComboBox, "cboCylH", 930, 960, 960, 330).In("fraComp"),
    Control(kComboBox, "cboCylL", 1950, 960, 960, 330).In("fraComp"),
    Control(kLabel, "lblRpm", 60, 1380, 840, 300).In("fraComp").Caption(65).UserFont(),
    Control(kTextBox, "txtRpmH", 930, 1350, 960, 330).In("fraComp").Align(Qt::AlignLeft),
    Control(kTextBox, "txtRpmL", 1950, 1350, 960, 330).In("fraComp").Align(Qt::AlignLeft),
    Control(kLabel, "lblURpm", 2940, 1380, 495, 300).In("fraComp").Text(" rpm"),
    Control(kLabel, "lblLoad", 60, 1770, 840, 300).In("fraComp").Caption(66).UserFont(),
    Control(kComboBox, "cboLoadH", 930, 1740, 960, 330).In("fraComp"),
    Control(kComboBox, "cboLoadL", 1950, 1740, 960, 330).In("fraComp"),
    Control(kLabel, "lblULoad", 2940, 1770, 495, 300).In("fraComp").Text(" %"),
    Control(kButton, "cmdCalc", 930, 2220, 1980, 480).In("fraComp").Caption(67).UserFont(),
    Control(kLabel, "lblResult", 60, 2985, 960, 300).Caption(68).UserFont(),
    Control(kLabel, "lblModel", 1020, 2985, 750, 300)
        .Align(Qt::AlignRight | Qt::AlignVCenter)
        .Caption(69)
        .UserFont(),
    Control(kLabel, "lblIndiH(0)", 1800, 2985, 600, 300)
        .Align(Qt::AlignRight | Qt::AlignVCenter)
        .Caption(62)
        .UserFont(),
    Control(kValueLabel, "lblModelIndiH", 2430, 2970, 2250, 330),
    Control(kLabel, "lblIndiL(0)", 4710, 2985, 600, 300)
        .Align(Qt::AlignRight | Qt::AlignVCenter)
        .Caption(63)
        .UserFont(),
    Control(kValueLabel, "lblModelIndiL", 5340, 2970, 2250, 330),
    Control(kLabel, "lblOc", 300, 3345, 2100, 300)
        .Align(Qt::AlignRight | Qt::AlignVCenter)
        .Caption(82)
        .UserFont(),
    Control(kValueLabel, "lblOcIndiH", 2430, 3330, 2250, 330).UserFont(),
    Control(kValueLabel, "lblOcIndiL", 5340, 3330, 2250, 330).UserFont(),
    Control(kLabel, "lblRT", 60, 3705, 1710, 300)
        .Align(Qt::AlignRight | Qt::AlignVCenter)
        .Caption(70)
        .UserFont(),
    Control(kValueLabel, "lblRTIndi", 1800, 3690, 1050, 330),
    Control(kComboBox, "cboRT", 2880, 3690, 1110, 330),
    Control(kLabel, "lblKW", 4020, 3705, 1080, 300)
        .Align(Qt::AlignRight | Qt::AlignVCenter)
        .Caption(71)
        .UserFont(),
    Control(kLabel, "lblIndiH(1)", 5100, 3705, 540, 300)
        .Align(Qt::AlignRight | Qt::AlignVCenter)
        .Caption(62)
        .UserFont(),
    Control(kValueLabel, "lblKwIndiH", 5670, 3690, 780, 330),
    Control(kLabel, "lblIndiL(1)", 6480, 3705, 510, 300)
        .Align(Qt::AlignRight | Qt::AlignVCenter)
        .Caption(63)
        .UserFont(),
    Control(kValueLabel, "lblKwIndiL", 7020, 3690, 780, 330),
    Control(kComboBox, "cboKW", 7830, 3690, 900, 330),
    Control(kButton, "cmdPrint", 8340, 2970, 1095, 360).Caption(74).UserFont(),
    Control(kButton, "cmdIndi", 8340, 3330, 1095, 360).Caption(75).UserFont(),
};

// The menu bar, each menu followed by its entries.
constexpr MenuSpec kMenus[] = {
    MenuTitle("mnuFile").Caption(10),
    Item("mnuResin", "mnuFile").Caption(11),
    Item("mnuReCom", "mnuFile").Caption(12),
    Item("mnuScrew", "mnuFile").Caption(14),
    Separator("mnuF1", "mnuFile"),
    Item("mnuExit", "mnuFile").Caption(15),
    MenuTitle("mnuIndi").Caption(21),
    CheckItem("mnuUnit(0)", "mnuIndi").Caption(22),
    CheckItem("mnuUnit(1)", "mnuIndi").Caption(23),
    CheckItem("mnuUnit(2)", "mnuIndi").Caption(24),
    Separator("sa", "mnuIndi"),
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
    Separator("mnuOptionA1", "mnuOptionA"),
    CheckItem("mnuSh", "mnuOptionA").Caption(46).Disabled(),
    CheckItem("mnuSideLoad", "mnuOptionA").Caption(38),
    CheckItem("mnuGasCooler", "mnuOptionA").Caption(36).Checked(),
    CheckItem("mnuIntCooler", "mnuOptionA").Caption(37).Checked(),
    CheckItem("mnuDropPress", "mnuOptionA").Caption(47),
    CheckItem("mnuRef", "mnuOptionA").Caption(311),
    MenuTitle("mnuOptionB").Caption(300).Hidden(),
    CheckItem("mnuProtect", "mnuOptionB").Caption(307),
    CheckItem("mnuOldSeries", "mnuOptionB").Caption(312),
    CheckItem("mnuCoeff", "mnuOptionB").Caption(310),
    CheckItem("mnuEv", "mnuOptionB").Caption(308),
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

// The order matters: the tables are turned into widgets first, the members are then bound to them,
// and colours, sketch and list handlers come last because they use the bound pointers. Values are
// not loaded here but in Form_Load.
frmReSepa::frmReSepa() : TwoStageScreenForm("frmReSepa", 9585, 4755) {
    // Only the two commands particular to this screen get an action here; each leaves for another
    // calculation screen.
    BuildScreen(kControls, kMenus,
                {{"mnuResin", [this] { SwitchTo(kSingleStageScreen); }},
                 {"mnuReCom", [this] { SwitchTo(kUnitTwoStageScreen); }}});
    // The members under their given names.
    BindTwoStage();
    // Each string has to match a name in kControls or kMenus exactly. Renaming a control means
    // changing the table entry and the bind together, since the compiler cannot compare the two.
    Bind(linCon, "linCon");
    Bind(linEva, "linEva");
    Bind(lblModelH, "lblModelH");
    Bind(lblModelL, "lblModelL");
    Bind(cboSeriH, "cboSeriH");
    Bind(cboSeriL, "cboSeriL");
    Bind(cboCylH, "cboCylH");
    Bind(cboCylL, "cboCylL");
    Bind(txtRpmH, "txtRpmH");
    Bind(txtRpmL, "txtRpmL");
    Bind(cboLoadH, "cboLoadH");
    Bind(cboLoadL, "cboLoadL");
    Bind(lblModelIndiH, "lblModelIndiH");
    Bind(lblModelIndiL, "lblModelIndiL");
    Bind(lblOcIndiH, "lblOcIndiH");
    Bind(lblOcIndiL, "lblOcIndiL");
    Bind(lblKwIndiH, "lblKwIndiH");
    Bind(lblKwIndiL, "lblKwIndiL");
    Bind(mnuResin, "mnuResin");
    Bind(mnuReCom, "mnuReCom");
    Bind(mnuF1, "mnuF1");
    Bind(sa, "sa");
    Bind(mnucustomize, "mnucustomize");
    Bind(mnuF2, "mnuF2");
    Bind(mnuOptionA1, "mnuOptionA1");
    Bind(mnuPSetting, "mnuPSetting");
    // The table lists these captions as lblIndiH(0) and lblIndiH(1), but the bind uses the bare
    // name and fills an indexed member. Index 0 stands beside the model name and index 1 beside
    // the shaft power; lblIndiL follows the same pattern.
    Bind(lblIndiH, "lblIndiH");
    Bind(lblIndiL, "lblIndiL");
    // The suction pressure box names its value until the load shows it.
    txtPe->setText(QStringLiteral("Ps"));
    // These four boxes start in the default-value colour; the pressure and temperature boxes are
    // left as they were built.
    for (QLineEdit* box : {txtSh, txtSc, txtShm, txtScm}) SetTextColour(box, kDefaultValueColour);
    // The design shows both coolers: the sketch of that plan.
    ShowSketch(PlanTwoStageSketch(true, true, OilCoolerKind::kWater));
    // The handlers are in place before Form_Load fills the lists, so any handler added here must
    // cope with a list that is still empty.
    ConnectLists();
    ConnectTwoStageUnitLists();
    // A unit list shows the result of the point the labels show in its new unit, and only
    // while they show one.
    ConnectUnitList(cboKW, [this] {
        // The array is looked up when the unit changes, not when the handler is connected, so the
        // handler works on the latest calculation. It is a reference into state and copies
        // nothing.
        const ResultArray& a = state.CompoundResultArray;
        // The column is chosen once and used for both stages, so the high and low powers come from
        // the same operating point.
        const int column = ShownColumn(a, state.PointCount);
        // Only the text is made again, from the stored shaft power and the newly picked unit.
        // Nothing is recalculated and no rounding builds up, because the label's old text is not
        // the source.
        ReexpressResult(*lblKwIndiH, PowerText(ShownValue(a, column, CompoundRow::kShaftPowerHigh), cboKW),
                        false);
        ReexpressResult(*lblKwIndiL, PowerText(ShownValue(a, column, CompoundRow::kShaftPowerLow), cboKW),
                        false);
    });
    // Capacity belongs to the whole cycle, so one label and one result row serve here where the
    // power needs one for each stage.
    ConnectUnitList(cboRT, [this] {
        const ResultArray& a = state.CompoundResultArray;
        ReexpressResult(
            *lblRTIndi,
            CapacityText(ShownValue(a, ShownColumn(a, state.PointCount), CompoundRow::kCapacity), cboRT),
            false);
    });
}

// Brings a freshly built form to its starting state. Later steps rely on earlier ones: captions
// need the chosen language, and the compressor lists need the default machines already in state.
void frmReSepa::Form_Load() {
    // The guard is tied to this scope, so the busy pointer ends with the function on whichever
    // path it returns.
    const services::HourglassGuard busy;
    // The screen code is program-wide, not part of this form. It is set before the other steps so
    // that shared code called during the load already finds this screen as the current one.
    Program().gScreenCode = kCompoundScreenCode;
    // The size is settled before the form is placed, because a centred position depends on the
    // width and height.
    FixWindowSize();
    CenterFormCascade2(*this);
    ApplyCompoundFonts();
    // The language is selected before the captions are fetched; the other way round, the screen
    // would open with texts of the previous language.
    SelectDisplayLanguage();
    ApplyCompoundCaptions();

    FillRefrigerantList(*cboRef);
    // The refrigerant is read back from the list just filled, so the state and the visible entry
    // start out equal. With an empty list the current text is empty and so is the held
    // refrigerant.
    state.Ref = cboRef->currentText().trimmed().toStdString();
    FillCompoundUnitLists(*this);
    // Defaults go into state before the compressor lists are filled, since that call is handed the
    // series, cylinder and speed of both stages from there.
    ApplyCompoundDefaults(state);
    // The compound screen has no starting-torque window and leaves its detail setting alone.
    FillCompoundCompressorLists(*this, IsChecked(mnuOldSeries) ? -1 : 0,
                                {state.SeriHigh, state.CylHigh, state.RpmHigh},
                                {state.SeriLow, state.CylLow, state.RpmLow});

    LoadCatalogueModeAndUnits();
    ApplyProgramSettings();
    // Only the two captions are hidden; the value labels and unit lists for Tm and Pm stay.
    // Enabling or disabling the captions later does not bring them back, as a hidden widget stays
    // hidden until it is shown.
    lblTm->hide();
    lblPm->hide();
}

// Sets the shared captions first, then those of this screen. The text numbers repeat the Caption
// numbers in the tables, for example 62 for all three high-stage captions, so a changed number has
// to be changed in both places.
void frmReSepa::ApplyCompoundCaptions() {
    setWindowTitle(QString::fromStdString(MainText(3)));
    ApplyScreenCaptions();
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
    // These two labels hold a result, but a worded one, so it must follow the language too. The
    // wording is derived again from each stage's own cooler flags, the same flags cmdCalc_Click
    // uses.
    ReexpressOilCoolerType(*lblOcIndiH, state.OilCoolerDXHigh, state.OilCoolerWaterHigh);
    ReexpressOilCoolerType(*lblOcIndiL, state.OilCoolerDXLow, state.OilCoolerWaterLow);
}

void frmReSepa::ApplyCompoundFonts() {
    ApplyUserFonts();
}

// Empties the nine value labels and disables the sixteen captions, unit lists and commands that go
// with them. The disabled set must stay the same as in EnableCompoundResults, or a control would
// remain grey after a good calculation.
void frmReSepa::ClearCompoundResults() {
    for (QLabel* value : {lblModelIndiH, lblModelIndiL, lblOcIndiH, lblOcIndiL, lblKwIndiH, lblKwIndiL,
                          lblRTIndi, lblTmIndi, lblPmIndi})
        value->setText(QString());
    // The element type is spelled out because labels, combo boxes and buttons are mixed here, and
    // a bare brace list of different pointer types has no common type to deduce.
    for (QWidget* control : std::initializer_list<QWidget*>{
             lblIndiH[0], lblIndiH[1], lblIndiL[0], lblIndiL[1], lblModel, lblOc, lblKW, cboKW, lblRT, cboRT,
             lblTm, cboTm, lblPm, cboPm, cmdPrint, cmdIndi})
        control->setEnabled(false);
    // The Pm label can carry a colour from the previous point, so it is put back along with the
    // text.
    SetTextColour(lblPmIndi, kOrdinaryValueColour);
}

// The counterpart of ClearCompoundResults for the same sixteen controls. It also enables print and
// detail, so a caller without a current report has to disable those two afterwards.
void frmReSepa::EnableCompoundResults() {
    for (QWidget* control : std::initializer_list<QWidget*>{
             lblIndiH[0], lblIndiH[1], lblIndiL[0], lblIndiL[1], lblModel, lblOc, lblKW, cboKW, lblRT, cboRT,
             lblTm, cboTm, lblPm, cboPm, cmdPrint, cmdIndi})
        control->setEnabled(true);
}

// The entries are matched by position, so two neighbours of the same type, such as Tc and Te,
// could be swapped without a compiler error. High-stage picks come before low-stage picks. Shm and
// Scm are passed as addresses, unlike the rest.
CalculationScreenForm::HeldInputs frmReSepa::Held() {
    return {state.Ref,      state.Tc,      state.Te,      state.Pc,    state.Pe,          state.Sc,
            state.Sh,       state.ShEvap,  &state.Shm,    &state.Scm,  state.SuctionDrop, state.DischargeDrop,
            state.SeriHigh, state.CylHigh, state.SeriLow, state.CylLow};
}

// The base class registers its own boxes first; this override adds what only a screen with two
// compressors has. Leaving out the base call would leave the shared inputs without handlers.
void frmReSepa::RegisterInputHandlers() {
    TwoStageScreenForm::RegisterInputHandlers();
    RegisterInputBox(txtRpmH, [this] { txtRpmH_LostFocus(); });
    RegisterInputBox(txtRpmL, [this] { txtRpmL_LostFocus(); });
    // The calculator for a speed box opens from the stage heading above its column, because the
    // single speed caption serves both stages and could not tell which one is meant.
    RegisterDoubleClick(lblModelH, [this] { lblModelH_DblClick(); });
    RegisterDoubleClick(lblModelL, [this] { lblModelL_DblClick(); });
}

// The commit gets the series and cylinder of the same stage along with the speed, so high-stage
// and low-stage members must never be mixed in one call.
void frmReSepa::txtRpmH_LostFocus() {
    CommitSpeedBox(*txtRpmH, state.RpmHigh, state.SeriHigh, state.CylHigh, SpeedReading::kLeading);
}

void frmReSepa::txtRpmL_LostFocus() {
    CommitSpeedBox(*txtRpmL, state.RpmLow, state.SeriLow, state.CylLow, SpeedReading::kLeading);
}

// The calculator is given the same commit that runs when the box loses focus, so a calculated
// speed and a typed one take the same path into state.
void frmReSepa::lblModelH_DblClick() {
    EditSpeedWithCalculator(*txtRpmH, [this] { txtRpmH_LostFocus(); });
}

void frmReSepa::lblModelL_DblClick() {
    EditSpeedWithCalculator(*txtRpmL, [this] { txtRpmL_LostFocus(); });
}

// Adds to the shared reset the controls that exist in this form: the two intermediate results and
// both speed boxes. The calculate command deliberately does not call it.
void frmReSepa::ResetCompoundInputColours() {
    ResetPressureAndTemperatureColours();
    SetBoxTextColour(*lblTmIndi, BoxColour::kBlack);
    SetBoxTextColour(*lblPmIndi, BoxColour::kBlack);
    SetBoxTextColour(*txtRpmH, BoxColour::kBlack);
    SetBoxTextColour(*txtRpmL, BoxColour::kBlack);
}

// Runs one calculation from the held state. The old results are cleared first, so every early
// return leaves an empty, disabled result strip and not numbers that belong to other inputs.
void frmReSepa::cmdCalc_Click() {
    const services::HourglassGuard busy;
    // The input boxes keep their colours: a value kept red outside its limit stays marked.
    ClearCompoundResults();
    CalculateChecks checks = TwoStageCalculateChecks();
    // Preparation comes before the library is fetched, so it runs even when the calculation then
    // cannot start.
    PrepareCompoundCalculation(state, checks);
    refrigerant::_OVIVelmic* velmic = CalculationLibrary();
    // Without the library nothing is calculated or written; the strip stays cleared and the
    // reported-point mark keeps its earlier value.
    if (!velmic) return;
    const CalculateOutcome outcome =
        CalculateCompound(Props(*velmic), state, checks, TwoStageReportOptions());
    // The mark is only ever raised here. A later calculation that writes no report does not lower
    // it, so ReportRefresh stays active once one report has been written.
    if (outcome.reportWritten) reportedPoint_ = true;
    // Warnings are shown before the test for results, so the user also learns the reason when no
    // results appear.
    ShowCalculationWarnings(outcome.warnings);
    if (!outcome.showResults) return;

    // The current point is read from column 1 of the array below, whereas the unit handlers ask
    // ShownColumn which column the labels stand for.
    const ResultArray& results = state.CompoundResultArray;
    SetCaption(lblModelIndiL, state.ModelNameLow);
    SetCaption(lblModelIndiH, state.ModelNameHigh);
    SetCaption(lblOcIndiH, OilCoolerTypeText(state.OilCoolerDXHigh, state.OilCoolerWaterHigh));
    SetCaption(lblOcIndiL, OilCoolerTypeText(state.OilCoolerDXLow, state.OilCoolerWaterLow));
    // The stored power is turned into text in the unit picked in cboKW at this moment; the array
    // itself is not changed, which is why a later unit change can start from it again.
    lblKwIndiL->setText(PowerText(results.At(CompoundRow::kShaftPowerLow, 1), cboKW));
    lblKwIndiH->setText(PowerText(results.At(CompoundRow::kShaftPowerHigh, 1), cboKW));
    lblRTIndi->setText(CapacityText(results.At(CompoundRow::kCapacity, 1), cboRT));
    // Tm comes from the result array, while Pm and its range test come from the outcome, so the
    // outcome must still be at hand here.
    ShowIntermediateResults(results.At(CompoundRow::kTm, 1), outcome.pm, outcome.pmInRange);
    // Enabling follows the filling of the labels, and must come before the print and detail test
    // below, which takes two of these controls back.
    EnableCompoundResults();
    // Print and detail read the report file: not while it holds an older calculation.
    if (!outcome.reportWritten)
        for (QPushButton* command : {cmdPrint, cmdIndi}) command->setEnabled(false);
}

// Describes both machines to the shared code, high stage first. The vector is new on each call,
// but its pointers lead to the form's own lists and state, so a choice written through them lands
// in the held inputs. The flags differ by stage: the second is set for the high stage, the third
// for the low stage, and each has its own refusal message.
std::vector<CalculationScreenForm::MachineLists> frmReSepa::Machines() {
    return {{cboSeriH, cboCylH, cboLoadH, txtRpmH, &state.SeriHigh, &state.CylHigh, &state.LoadHigh,
             &state.RpmHigh, false, true, false, kMsgHighStageRefusesRefrigerant},
            {cboSeriL, cboCylL, cboLoadL, txtRpmL, &state.SeriLow, &state.CylLow, &state.LoadLow,
             &state.RpmLow, false, false, true, kMsgLowStageRefusesRefrigerant}};
}

// One set of menu choices is turned into separate flags for the two stages. The flags are stored
// before the sketch is redrawn, so the drawing step never runs ahead of the state.
void frmReSepa::ApplyOilCoolerType() {
    SetCompoundOilCoolerFlags(OilCoolerTypeChecks(), state);
    RedrawTwoStageSketch();
}

// Fills the lists again from the held machines, with the old-series menu mark passed as a number:
// -1 when checked, 0 when not.
void frmReSepa::RefillCompressorLists() {
    FillCompoundCompressorLists(*this, IsChecked(mnuOldSeries) ? -1 : 0,
                                {state.SeriHigh, state.CylHigh, state.RpmHigh},
                                {state.SeriLow, state.CylLow, state.RpmLow});
    // The loads are not handed to the fill, so they are reset here. A stage held at 50 %, for
    // example, goes back to 100 whenever the lists are refilled.
    state.LoadHigh = 100;
    state.LoadLow = 100;
}

// Writes the report again from the held state with the present report options. Until a calculation
// has produced a report there is nothing to renew, and without the library the call ends with
// nothing written.
void frmReSepa::ReportRefresh() {
    if (!reportedPoint_) return;
    if (refrigerant::_OVIVelmic* velmic = ScreenRefrigerantLibrary())
        WriteCompoundTwoStageReport(Props(*velmic), state, TwoStageReportOptions());
}

// Sets each list to the program-wide unit of its quantity. All seven temperature lists share one
// unit and all three pressure lists another, so a new list has to join the right group or it will
// disagree with the rest.
void frmReSepa::ShowUnitsInLists() {
    for (QComboBox* list : {cboTc, cboTm, cboTe, cboSh, cboShm, cboScm, cboSc})
        ShowUnit(list, App().gTempUnit);
    for (QComboBox* list : {cboPc, cboPm, cboPe}) ShowUnit(list, App().gPressureUnit);
    ShowUnit(cboRT, App().gCapacityUnit);
    ShowUnit(cboKW, App().gPowerUnit);
}

void frmReSepa::ShowHeldInputs() {
    ShowHeldTwoStageInputs(state);
}

// The shared code shows the common results and returns the column it used. The two stage powers
// are then read from that same column, so the whole strip describes one point. The closing flag is
// true here but false in the unit-list handlers, so the calls are not interchangeable.
void frmReSepa::ShowHeldResults() {
    const ResultArray& a = state.CompoundResultArray;
    const int column = ShowHeldTwoStageResults(state, a, CompoundRow::kTm);
    ReexpressResult(*lblKwIndiH, PowerText(ShownValue(a, column, CompoundRow::kShaftPowerHigh), cboKW), true);
    ReexpressResult(*lblKwIndiL, PowerText(ShownValue(a, column, CompoundRow::kShaftPowerLow), cboKW), true);
}

}  // namespace verko::recip
