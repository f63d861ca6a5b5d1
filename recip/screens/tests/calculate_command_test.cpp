// The calculate command of the three calculation screens: an operating point typed into
// the screen, the command by its button or by an accepted input while every-time
// calculation is on, the stored column, the result strip, the one box of warnings and the
// report file; and the start of the screw program.

#include <gtest/gtest.h>
#include <unistd.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "platform/appdata/customize_file.h"
#include "platform/appdata/formatting.h"
#include "platform/appdata/settings.h"
#include "platform/appdata/units.h"
#include "platform/appdata/words.h"
#include "platform/automation/class_loader.h"
#include "platform/automation/registry.h"
#include "platform/services/busy_pointer.h"
#include "platform/services/message_service.h"
#include "platform/services/program_start.h"
#include "platform/testing/program_folder.h"
#include "platform/testing/qt_application.h"
#include "platform/testing/words_files.h"
#include "recip/calc/catalogue/model_catalogue.h"
#include "recip/calc/curves/oil_cooler_torques.h"
#include "recip/calc/curves/refrigerant_access.h"
#include "recip/calc/points/program_state.h"
#include "recip/calc/points/report_texts.h"
#include "recip/calc/points/result_store.h"
#include "recip/calc/points/screen_state.h"
#include "recip/calc/points/single_stage_point.h"
#include "recip/calc/points/two_stage_point.h"
#include "recip/calc/qt/input_boxes.h"
#include "recip/screens/dialog_handoffs.h"
#include "recip/screens/frmReCom.h"
#include "recip/screens/frmReSepa.h"
#include "recip/screens/frmResin.h"
#include "recip/screens/screens.h"
#include "recip/screens/startup.h"
#include "recip/screens/tests/screen_test_support.h"
#include "recip/shared_layers.h"
#include "refrigerant/testing/test_velmic.h"

namespace verko::recip {
namespace {

namespace fs = std::filesystem;

// The text the tests expect for entry n of the words files; Text(224), for example, is "語 224".
// The checks can so name a message by its number, whatever its real wording.
std::string Text(int n) {
    return "語 " + std::to_string(n);
}

// Drives the real screens on a temporary program folder, with recording services in place of
// message boxes, program starts, the program end and file problems. A test opens a screen, types
// or sets held values, clicks the command, and then compares the state, the strip, the recorded
// boxes and the report file.
class CalculateCommandTest : public ::testing::Test {
  protected:
    // Qt needs its application object before the first widget is made.
    static void SetUpTestSuite() { verko::testing::TestApplication(); }

    void SetUp() override {
        testsupport::PrepareScreenTest(folder_.Path());
        // These are the values that SetVersionFromEdition would leave for the "Lfac" edition.
        Program().gVersionText = "4.1";
        Program().gVersionDate = std::string(kVersionDate);
    }

    void TearDown() override {
        // The screens are closed first, because they still work with the program folder and the
        // program state that the next lines reset.
        CloseAll();
        SetProgramFolder({});
        ResetProgramState();
    }

    static void CloseAll() {
        // Closing a screen only posts its deletion, since it carries WA_DeleteOnClose. No event
        // loop runs here, so the posted deletions are delivered by hand; after that
        // OpenCalculationScreen() returns nullptr.
        for (QWidget* window : QApplication::topLevelWidgets()) window->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // The cast gives nullptr when the open screen is not a `Form`. EXPECT_NE does not stop the
    // calling test, so each caller asserts the pointer again before using it.
    template <typename Form>
    Form* Open(int which) {
        ShowCalculationScreen(which);
        auto* form = qobject_cast<Form*>(OpenCalculationScreen());
        EXPECT_NE(form, nullptr);
        return form;
    }

    static fs::path ReportPath() { return ProgramFolder() / "datarres.tmp"; }

    static std::vector<std::string> ReportLines() {
        // Binary mode keeps the carriage returns of the file, and the loop strips one from each
        // line end. A missing file gives an empty list.
        std::ifstream in(ReportPath(), std::ios::binary);
        std::vector<std::string> lines;
        std::string line;
        while (std::getline(in, line)) {
            if (!line.empty() && line.back() == '\r') line.pop_back();
            lines.push_back(line);
        }
        return lines;
    }

    // Types `text` into the box as the user would and commits it with Enter.
    static void TypeAndEnter(QLineEdit* box, const QString& text) {
        box->setFocus();
        // Selecting the old text first makes the typed keys replace it instead of adding to it.
        box->selectAll();
        QTest::keyClicks(box, text);
        QTest::keyClick(box, Qt::Key_Return);
    }

    static void Click(QPushButton* button) { QTest::mouseClick(button, Qt::LeftButton); }

    static std::string Shown(const QLabel* label) { return label->text().toStdString(); }

    // Formats the value but does not convert it: the caller must pass a number that is already in
    // the unit the list shows.
    static std::string InUnit(double value, const QComboBox* list) {
        return FormatValueForUnit(value, "Off", list->currentText().trimmed().toStdString());
    }

    // Declared before the three references below, which bind to its members and need it to be
    // constructed first.
    testsupport::RecordedServices recorded_;
    services::RecordingMessageService& messages = recorded_.messages;
    int& endRequests = recorded_.endRequests;
    std::vector<FileProblem>& problems = recorded_.problems;

  private:
    verko::testing::TempProgramFolder folder_;
};

const Props& TestProps() {
    // Built at the first call and then shared by the tests, so the expected points come from one
    // and the same property object.
    static const Props props(verko::testing::TestVelmic());
    return props;
}

// The fields of a report line.
std::vector<std::string> Fields(const std::string& line) {
    std::vector<std::string> fields;
    std::stringstream in(line);
    std::string field;
    while (std::getline(in, field, '\t')) fields.push_back(field);
    // getline gives no field after a last tab, so the empty one is added here: "a\tb\t" splits
    // into "a", "b" and "". An empty line gives no fields at all.
    if (!line.empty() && line.back() == '\t') fields.emplace_back();
    return fields;
}

// ---- Single stage ---------------------------------------------------------------------------

TEST_F(CalculateCommandTest, SingleStagePointTypedInAndCalculatedByTheButton) {
    auto* resin = Open<frmResin>(kSingleStageScreen);
    ASSERT_NE(resin, nullptr);
    TypeAndEnter(resin->txtTe, "-10");
    TypeAndEnter(resin->txtTc, "40");
    TypeAndEnter(resin->txtSh, "5");
    // A box here would mean that an input met a limit. The streamed text is evaluated only when
    // the check fails, so front() is not called on an empty list.
    ASSERT_TRUE(messages.shown.empty()) << messages.shown.front().text;
    ASSERT_EQ(resin->state.Te, -10.0f);
    ASSERT_EQ(resin->state.Tc, 40.0f);
    ASSERT_EQ(resin->state.Sh, 5.0f);
    // Every-time calculation is off: the commits leave the strip blank and write no report.
    EXPECT_TRUE(resin->lblRTIndi->text().isEmpty());
    EXPECT_FALSE(fs::exists(ReportPath()));

    // The point the command must come to, computed apart from the screen.
    SingleStageState expected = resin->state;
    // The copy goes through the preparation steps before the calculation, because the point is
    // computed from the suction and discharge values and the flags they set. The triples stand for
    // the first valve entry and the first oil-cooler entry being checked.
    PrepareSuctionAndDischarge(expected);
    SetSingleStageValveFlag({true, false, false}, expected);
    SetSingleStageOilCoolerFlags({true, false, false}, expected);
    // The 3 is the digit that UpdateCycleDiagram uses for the single-stage screen; the two-stage
    // tests below pass 1 and 2 in the same way.
    ASSERT_TRUE(CalcSingleStagePoint(TestProps(), expected, 3, App().gEnvironmentText, expected.Sh,
                                     Program().gMinLoadPower));
    // The calculation leaves its torques in the program state, which the command will overwrite.
    // They are saved here for the comparison with the stored column.
    const ShaftTorques torques{Program().gTorqueTo,  Program().gTorqueTb, Program().gTorqueToL,
                               Program().gTorqueTbL, Program().gTorqueTu, Program().gTorqueTf};
    // With -1 in every torque, a command that did not compute them anew would store -1 and fail
    // the comparison, instead of passing on the values left by the calculation above.
    Program().gTorqueTo = Program().gTorqueTb = Program().gTorqueToL = Program().gTorqueTbL =
        Program().gTorqueTu = Program().gTorqueTf = -1;

    Click(resin->cmdCalc);
    const SingleStageState& s = resin->state;
    // The suction temperature is the evaporating temperature plus the superheat: -10 + 5 = -5.
    EXPECT_FLOAT_EQ(s.Ts, -5.0f);
    // No pressure is lost between the evaporator or condenser and the machine at this point, so
    // the suction and discharge pressures equal the evaporating and condensing ones exactly.
    EXPECT_EQ(s.Ps, s.Pe);
    EXPECT_EQ(s.Pd, s.Pc);
    ASSERT_EQ(s.PointCount, 1);
    const ResultArray& a = s.SingleStageResultArray;
    // Rows and columns count from 1, so the single point lies in column 1.
    ASSERT_EQ(a.Columns(), 1);
    ASSERT_EQ(a.Rows(), 24);
    EXPECT_EQ(a.At(SingleStageRow::kCapacity, 1), expected.Capacity);
    EXPECT_EQ(a.At(SingleStageRow::kShaftPower, 1), expected.ShaftPower);
    EXPECT_EQ(a.At(SingleStageRow::kTc, 1), 40.0f);
    EXPECT_EQ(a.At(SingleStageRow::kTs, 1), -5.0f);
    EXPECT_EQ(a.At(SingleStageRow::kCop, 1), expected.Cop);
    EXPECT_EQ(a.At(SingleStageRow::kTorqueTo, 1), torques.gTorqueTo);
    EXPECT_EQ(a.At(SingleStageRow::kTorqueTf, 1), torques.gTorqueTf);
    // Guards the equalities above: two points of zeros would agree as well.
    EXPECT_GT(expected.Capacity, 0.0f);

    // Within every limit: no box, the strip filled in the units of its lists and enabled.
    EXPECT_EQ(s.ResultsWithinLimits, -1);
    EXPECT_TRUE(messages.shown.empty()) << messages.shown.front().text;
    EXPECT_EQ(Shown(resin->lblModelIndi), expected.ModelName);
    EXPECT_EQ(Shown(resin->lblOcIndi), OilCoolerTypeText(expected.OilCoolerDX, expected.OilCoolerWater));
    EXPECT_EQ(Shown(resin->lblRTIndi),
              InUnit(CapacityFromKcalh(App().gCapacityUnit, expected.Capacity), resin->cboRT));
    EXPECT_EQ(Shown(resin->lblKwIndi), InUnit(*PowerFromKw("kW", expected.ShaftPower), resin->cboKW));
    for (QWidget* control : std::initializer_list<QWidget*>{resin->lblModel, resin->lblKW, resin->cboRT,
                                                            resin->cmdPrint, resin->cmdIndi})
        EXPECT_TRUE(control->isEnabled()) << control->objectName().toStdString();

    // The report file of this point: header, one point column.
    const std::vector<std::string> lines = ReportLines();
    // Makes sure that the fixed line positions read below exist.
    ASSERT_GT(lines.size(), 10u);
    // The second line of the report tells the screens apart: Text(100) for the single stage,
    // Text(101) for the single-unit two stage and Text(102) for the compound.
    EXPECT_EQ(lines[1], Text(100));
    EXPECT_EQ(lines[4], "<Data>");
    const std::vector<std::string> model = Fields(lines[7]);
    ASSERT_EQ(model.size(), 3u) << lines[7];
    EXPECT_EQ(model[1], expected.ModelName);
}

TEST_F(CalculateCommandTest, OutsideALimitTheBoxWarnsAndTheStripFollowsTheProtection) {
    auto* resin = Open<frmResin>(kSingleStageScreen);
    ASSERT_NE(resin, nullptr);
    // A speed past every series' maximum; the boxes would pull it back, so it is held directly.
    resin->state.Rpm = 2500;

    Click(resin->cmdCalc);
    // The box is required even though the point itself could be computed; the failed point has a
    // test of its own below.
    ASSERT_EQ(messages.shown.size(), 1u) << "one box for all the warnings";
    EXPECT_NE(messages.shown[0].text.find(Text(224)), std::string::npos) << messages.shown[0].text;
    EXPECT_EQ(messages.shown[0].buttons, services::MessageButtons::kOk);
    // The box shows the warning text held in the state, unchanged.
    EXPECT_EQ(messages.shown[0].text, resin->state.WarningText);
    EXPECT_EQ(resin->state.ResultsWithinLimits, 0);
    for (const QLabel* label : {resin->lblModelIndi, resin->lblOcIndi, resin->lblRTIndi, resin->lblKwIndi})
        EXPECT_TRUE(label->text().isEmpty()) << label->objectName().toStdString();
    EXPECT_FALSE(resin->cmdPrint->isEnabled());
    EXPECT_FALSE(resin->cmdIndi->isEnabled());
    // The report is written all the same, with the point's values masked.
    EXPECT_TRUE(fs::exists(ReportPath()));
    // The masking applies to the report: the stored column still carries the speed of 2500.
    EXPECT_EQ(resin->state.SingleStageResultArray.At(SingleStageRow::kSpeed, 1), 2500.0f);
    messages.shown.clear();

    // With the protection released the same point is shown.
    resin->mnuProtect->setChecked(true);
    // setChecked() does not emit triggered(), so only the mark was changed. The command then meets
    // the same held speed of 2500 as before.
    Click(resin->cmdCalc);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_NE(messages.shown[0].text.find(Text(224)), std::string::npos);
    // The flag reports the findings, not whether the strip is shown, so it stays 0 with the
    // protection released.
    EXPECT_EQ(resin->state.ResultsWithinLimits, 0);
    EXPECT_FALSE(resin->lblRTIndi->text().isEmpty());
    EXPECT_EQ(Shown(resin->lblKwIndi), InUnit(resin->state.ShaftPower, resin->cboKW));
    EXPECT_TRUE(resin->cmdPrint->isEnabled());
    EXPECT_TRUE(resin->cmdIndi->isEnabled());
}

TEST_F(CalculateCommandTest, FailedSingleStagePointIsNamedAndNotShown) {
    auto* resin = Open<frmResin>(kSingleStageScreen);
    ASSERT_NE(resin, nullptr);
    // Zero is put straight into the state, past the input box and its checks, so the command has
    // to deal with a pressure it cannot calculate with.
    resin->state.Pe = 0;
    Click(resin->cmdCalc);
    EXPECT_EQ(resin->state.PointValid, 0);
    // One warning naming the failure, not the limit findings on a column of zeros.
    ASSERT_EQ(messages.shown.size(), 1u);
    // Compared whole and not searched, so any second warning would fail the test. The warning
    // starts with its line break.
    EXPECT_EQ(messages.shown[0].text, "\r\n" + Text(260));
    EXPECT_FALSE(messages.shown[0].hourglass) << "a box waits under the normal pointer";
    EXPECT_EQ(resin->state.ResultsWithinLimits, 0);
    for (const QLabel* label : {resin->lblModelIndi, resin->lblRTIndi, resin->lblKwIndi})
        EXPECT_TRUE(label->text().isEmpty()) << label->objectName().toStdString();
    EXPECT_FALSE(resin->cmdPrint->isEnabled());
    const ResultArray& a = resin->state.SingleStageResultArray;
    // A failed point still gets its column, filled with zeros, so no value of an earlier point can
    // remain in it.
    for (const int row : {SingleStageRow::kCapacity, SingleStageRow::kShaftPower, SingleStageRow::kTd,
                          SingleStageRow::kCop, SingleStageRow::kTorqueTf})
        EXPECT_EQ(a.At(row, 1), 0.0f) << "row " << row;
    EXPECT_TRUE(fs::exists(ReportPath()));
    messages.shown.clear();

    // Released protection shows the zeros of the failed point; the box comes all the same.
    resin->mnuProtect->setChecked(true);
    Click(resin->cmdCalc);
    ASSERT_EQ(messages.shown.size(), 1u);
    // Released protection shows a formatted 0, whereas the protected run above left the label
    // empty.
    EXPECT_EQ(Shown(resin->lblRTIndi), InUnit(0, resin->cboRT));
}

TEST_F(CalculateCommandTest, TheCommandResetsTheSingleStageInputColours) {
    auto* resin = Open<frmResin>(kSingleStageScreen);
    ASSERT_NE(resin, nullptr);
    // The boxes are painted red by hand, as a limit check would leave them. The point itself is
    // within its limits, so the black afterwards can only come from the command.
    const QColor red = BoxColourRgb(BoxColour::kRed);
    for (QLineEdit* box : {resin->txtTc, resin->txtTe, resin->txtRpm}) {
        QPalette palette = box->palette();
        palette.setColor(QPalette::Text, red);
        box->setPalette(palette);
    }
    Click(resin->cmdCalc);
    for (QLineEdit* box : {resin->txtTc, resin->txtTe, resin->txtRpm})
        EXPECT_EQ(BoxTextColour(*box), QColor(0, 0, 0)) << box->objectName().toStdString();
    // Superheat and subcooling keep the green of their defaults.
    EXPECT_EQ(BoxTextColour(*resin->txtSh), QColor(0, 255, 0));
}

TEST_F(CalculateCommandTest, AfterARepeatRunTheCommandLeavesExactlyOnePointColumn) {
    auto* resin = Open<frmResin>(kSingleStageScreen);
    ASSERT_NE(resin, nullptr);
    // Puts the state as a repeat run of 12 points would leave it, with a value in the last column.
    // The command must shrink the array to one column, not just overwrite the first.
    resin->state.PointCount = 12;
    resin->state.SingleStageResultArray.Redim(kSingleStageResultRows, 12);
    resin->state.SingleStageResultArray.At(1, 12) = 1;
    Click(resin->cmdCalc);
    EXPECT_EQ(resin->state.PointCount, 1);
    EXPECT_EQ(resin->state.SingleStageResultArray.Columns(), 1);
    // The same three fields as for a point on a fresh screen, so none of the 12 columns reached
    // the report.
    EXPECT_EQ(Fields(ReportLines().at(7)).size(), 3u);
}

TEST_F(CalculateCommandTest, EveryTimeCalculationRunsAfterEachAcceptedInput) {
    auto* resin = Open<frmResin>(kSingleStageScreen);
    ASSERT_NE(resin, nullptr);
    ASSERT_FALSE(resin->mnuCbtn->isChecked());
    // trigger() acts as the user's click does: it changes the mark and runs the entry's handler,
    // which stores the choice in gAutoCalcChecked.
    resin->mnuCbtn->trigger();
    EXPECT_TRUE(resin->mnuCbtn->isChecked());
    EXPECT_EQ(App().gAutoCalcChecked, -1);

    TypeAndEnter(resin->txtTe, "-20");
    EXPECT_EQ(resin->state.Te, -20.0f);
    // The button was not clicked, so a report file can only come from the commit itself.
    EXPECT_TRUE(fs::exists(ReportPath()));
    EXPECT_EQ(resin->state.SingleStageResultArray.At(SingleStageRow::kTe, 1), -20.0f);
    EXPECT_EQ(Shown(resin->lblRTIndi),
              InUnit(CapacityFromKcalh(App().gCapacityUnit, resin->state.Capacity), resin->cboRT));
    const std::string first = Shown(resin->lblRTIndi);

    TypeAndEnter(resin->txtTe, "-5");
    EXPECT_EQ(resin->state.SingleStageResultArray.At(SingleStageRow::kTe, 1), -5.0f);
    // A warmer evaporator changes the capacity, so an unchanged text would mean that the strip was
    // not written again.
    EXPECT_NE(Shown(resin->lblRTIndi), first);

    // Off again: a commit blanks the strip and it stays blank.
    resin->mnuCbtn->trigger();
    EXPECT_FALSE(resin->mnuCbtn->isChecked());
    EXPECT_EQ(App().gAutoCalcChecked, 0);
    TypeAndEnter(resin->txtTe, "-8");
    EXPECT_EQ(resin->state.Te, -8.0f);
    EXPECT_TRUE(resin->lblRTIndi->text().isEmpty());
    // The held Te is now -8, but the stored column is still that of -5, which shows that the
    // commit did not calculate.
    EXPECT_EQ(resin->state.SingleStageResultArray.At(SingleStageRow::kTe, 1), -5.0f);
    EXPECT_TRUE(messages.shown.empty()) << messages.shown.front().text;
}

TEST_F(CalculateCommandTest, EveryTimeCalculationFollowsTheUserAcrossScreens) {
    // Set before the screen is opened, because its load takes the check mark from this
    // program-wide flag.
    App().gAutoCalcChecked = -1;
    auto* recom = Open<frmReCom>(kUnitTwoStageScreen);
    ASSERT_NE(recom, nullptr);
    EXPECT_TRUE(recom->mnuCbtn->isChecked());
    // Loading the screen computed its default point already.
    EXPECT_EQ(recom->state.UnitTwoStageResultArray.At(UnitTwoStageRow::kTe, 1), -25.0f);
    EXPECT_FALSE(recom->lblRTIndi->text().isEmpty());
    EXPECT_TRUE(fs::exists(ReportPath()));
    // A commit must calculate here as well, although the option was not switched on from this
    // screen.
    TypeAndEnter(recom->txtTe, "-30");
    EXPECT_EQ(recom->state.UnitTwoStageResultArray.At(UnitTwoStageRow::kTe, 1), -30.0f);
    EXPECT_EQ(ReportLines().at(1), Text(101));
}

// ---- Single-unit two stage ------------------------------------------------------------------

TEST_F(CalculateCommandTest, UnitTwoStagePointWithItsIntermediateResults) {
    auto* recom = Open<frmReCom>(kUnitTwoStageScreen);
    ASSERT_NE(recom, nullptr);
    TypeAndEnter(recom->txtTe, "-35");
    ASSERT_TRUE(messages.shown.empty()) << messages.shown.front().text;

    // As in the single-stage test, the expected point is computed on a copy of the state before
    // the click, so the command cannot influence it.
    UnitTwoStageState expected = recom->state;
    PrepareSuctionAndDischarge(expected);
    // The `false` belongs to the default valve entry, for which the command is seen below to set
    // BoosterFlag to -1.
    SetTwoStageBoosterFlag(false, expected);
    SetUnitTwoStageOilCoolerFlags({true, false, false}, expected);
    ASSERT_TRUE(
        CalcUnitTwoStagePoint(TestProps(), expected, TwoStageMenuChecks{}, 1, App().gEnvironmentText));

    Click(recom->cmdCalc);
    const UnitTwoStageState& s = recom->state;
    EXPECT_EQ(s.BoosterFlag, -1);  // the standard valve entry is the booster valve
    ASSERT_EQ(s.PointValid, -1);
    const ResultArray& a = s.UnitTwoStageResultArray;
    ASSERT_EQ(a.Columns(), 1);
    EXPECT_EQ(a.At(UnitTwoStageRow::kCapacity, 1), expected.Capacity);
    // Pm and Tm, the pressure and temperature between the stages, are results of the calculation
    // and not inputs, so they show that both stages were solved alike.
    EXPECT_EQ(a.At(UnitTwoStageRow::kPm, 1), expected.Pm);
    EXPECT_EQ(a.At(UnitTwoStageRow::kTm, 1), expected.Tm);
    EXPECT_EQ(a.At(UnitTwoStageRow::kPowerPerCapacity, 1), expected.PowerPerCapacity);
    EXPECT_EQ(s.ResultsWithinLimits, -1) << s.WarningText;
    EXPECT_TRUE(messages.shown.empty()) << messages.shown.front().text;

    // The label shows the designation of the report, which carries no booster mark.
    EXPECT_EQ(Shown(recom->lblModelIndi), BuildModelName(s.Ref, s.Cyl, s.Seri, 0));
    EXPECT_EQ(Shown(recom->lblRTIndi),
              InUnit(CapacityFromKcalh(App().gCapacityUnit, expected.Capacity), recom->cboRT));
    EXPECT_EQ(Shown(recom->lblKwIndi), InUnit(expected.ShaftPower, recom->cboKW));
    EXPECT_EQ(Shown(recom->lblTmIndi), InUnit(expected.Tm, recom->cboTm));
    // The state holds Pm in kgf/cm², so it is converted to MPaA before formatting. Tm needs no
    // conversion in the unit its list starts with.
    EXPECT_EQ(Shown(recom->lblPmIndi), InUnit(*PressureFromKgfcm2("MPaA", expected.Pm), recom->cboPm));
    EXPECT_EQ(BoxTextColour(*recom->lblPmIndi), QColor(0, 0, 0));
    EXPECT_TRUE(recom->cmdPrint->isEnabled());
    EXPECT_TRUE(recom->cboPm->isEnabled());
    EXPECT_EQ(ReportLines().at(1), Text(101));

    // The single-stage valve entry runs the low stage without the booster flag.
    recom->mnuValve[0]->setChecked(false);
    // Both marks are set by hand, which gives the state that mnuValve_Click(1) leaves.
    recom->mnuValve[1]->setChecked(true);
    Click(recom->cmdCalc);
    EXPECT_EQ(recom->state.BoosterFlag, 0);
}

TEST_F(CalculateCommandTest, FailedTwoStagePointStoresZerosAndWarnsOnce) {
    auto* recom = Open<frmReCom>(kUnitTwoStageScreen);
    ASSERT_NE(recom, nullptr);
    // No suction pressure: no property call can answer and no iteration can start.
    recom->state.Pe = 0;
    Click(recom->cmdCalc);
    EXPECT_EQ(recom->state.PointValid, 0);
    const ResultArray& a = recom->state.UnitTwoStageResultArray;
    ASSERT_EQ(a.Columns(), 1);
    // Goes through every row, counted from 1, so a single value left over from a partly computed
    // point would be found.
    for (int row = 1; row <= kTwoStageResultRows; ++row) EXPECT_EQ(a.At(row, 1), 0.0f) << "row " << row;
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, recom->state.WarningText);
    // Searches for the number instead of comparing the whole text, unlike the single-stage test.
    EXPECT_NE(messages.shown[0].text.find(Text(257)), std::string::npos) << messages.shown[0].text;
    EXPECT_EQ(recom->state.ResultsWithinLimits, 0);
    EXPECT_TRUE(recom->lblRTIndi->text().isEmpty());
    EXPECT_TRUE(recom->lblPmIndi->text().isEmpty());
    EXPECT_FALSE(recom->cmdPrint->isEnabled());
    EXPECT_TRUE(fs::exists(ReportPath()));
}

// ---- Compound two stage ---------------------------------------------------------------------

TEST_F(CalculateCommandTest, CompoundPointShowsBothMachines) {
    auto* sepa = Open<frmReSepa>(kCompoundScreen);
    ASSERT_NE(sepa, nullptr);
    TypeAndEnter(sepa->txtTe, "-30");
    ASSERT_TRUE(messages.shown.empty()) << messages.shown.front().text;

    // The whole state is copied, so the high-stage and low-stage machines both start from the
    // values the command will use.
    CompoundState expected = sepa->state;
    PrepareSuctionAndDischarge(expected);
    SetTwoStageBoosterFlag(false, expected);
    SetCompoundOilCoolerFlags({true, false, false}, expected);
    ASSERT_TRUE(CalcCompoundTwoStagePoint(TestProps(), expected, TwoStageMenuChecks{}, 2,
                                          App().gEnvironmentText, expected.Sh));

    Click(sepa->cmdCalc);
    const CompoundState& s = sepa->state;
    ASSERT_EQ(s.PointValid, -1);
    const ResultArray& a = s.CompoundResultArray;
    ASSERT_EQ(a.Columns(), 1);
    EXPECT_EQ(a.At(CompoundRow::kCapacity, 1), expected.Capacity);
    EXPECT_EQ(a.At(CompoundRow::kShaftPowerHigh, 1), expected.ShaftPowerHigh);
    EXPECT_EQ(a.At(CompoundRow::kShaftPowerLow, 1), expected.ShaftPowerLow);
    EXPECT_EQ(a.At(CompoundRow::kPm, 1), expected.Pm);

    EXPECT_EQ(s.ResultsWithinLimits, -1) << s.WarningText;
    EXPECT_TRUE(messages.shown.empty()) << messages.shown.front().text;
    EXPECT_EQ(Shown(sepa->lblModelIndiH), BuildModelName(s.Ref, s.CylHigh, s.SeriHigh, 0));
    // The low stage is named with its booster flag and the high stage with 0, so a booster mark
    // can appear only in the low-stage designation.
    EXPECT_EQ(Shown(sepa->lblModelIndiL), BuildModelName(s.Ref, s.CylLow, s.SeriLow, s.BoosterFlag));
    EXPECT_EQ(Shown(sepa->lblOcIndiH), OilCoolerTypeText(s.OilCoolerDXHigh, s.OilCoolerWaterHigh));
    EXPECT_EQ(Shown(sepa->lblOcIndiL), OilCoolerTypeText(s.OilCoolerDXLow, s.OilCoolerWaterLow));
    // The two shaft powers are shown separately, each in its own label, but share the one unit
    // list cboKW.
    EXPECT_EQ(Shown(sepa->lblKwIndiH), InUnit(expected.ShaftPowerHigh, sepa->cboKW));
    EXPECT_EQ(Shown(sepa->lblKwIndiL), InUnit(expected.ShaftPowerLow, sepa->cboKW));
    EXPECT_EQ(Shown(sepa->lblRTIndi),
              InUnit(CapacityFromKcalh(App().gCapacityUnit, expected.Capacity), sepa->cboRT));
    EXPECT_EQ(Shown(sepa->lblTmIndi), InUnit(expected.Tm, sepa->cboTm));
    EXPECT_EQ(BoxTextColour(*sepa->lblPmIndi), QColor(0, 0, 0));
    EXPECT_TRUE(sepa->cmdIndi->isEnabled());
    EXPECT_EQ(ReportLines().at(1), Text(102));
}

TEST_F(CalculateCommandTest, CompoundIntermediatePressureRedOutsideTheHighStageSuctionLimits) {
    auto* sepa = Open<frmReSepa>(kCompoundScreen);
    ASSERT_NE(sepa, nullptr);
    // A warm evaporator under a hot condenser puts Pm above the high-stage machine's
    // suction limit; with the protection released the strip is shown all the same.
    sepa->mnuProtect->setChecked(true);
    // Temperature and pressure are set as a pair, with the pressure that Zpres gives for the
    // temperature, because writing to the state does not update one from the other as a typed
    // input does.
    sepa->state.Te = 0;
    sepa->state.Pe = static_cast<float>(TestProps().Zpres(sepa->state.Ref, 0));
    sepa->state.Tc = 45;
    sepa->state.Pc = static_cast<float>(TestProps().Zpres(sepa->state.Ref, 45));
    Click(sepa->cmdCalc);
    ASSERT_EQ(sepa->state.PointValid, -1);
    const float pm = sepa->state.CompoundResultArray.At(CompoundRow::kPm, 1);
    // Asserted first, so that a changed curve or default machine stops the test here with a
    // reason, instead of failing on a colour that is then rightly black.
    ASSERT_GT(pm, 7.0332f) << "the point no longer reaches the limit";
    EXPECT_EQ(BoxTextColour(*sepa->lblPmIndi), BoxColourRgb(BoxColour::kRed));
    // The check worked on a copy: the stored and shown Pm are the point's own.
    EXPECT_EQ(sepa->state.Pm, pm);
    EXPECT_EQ(Shown(sepa->lblPmIndi), InUnit(*PressureFromKgfcm2("MPaA", pm), sepa->cboPm));
    messages.shown.clear();

    // The next command starts black again.
    sepa->state.Te = -30;
    sepa->state.Pe = static_cast<float>(TestProps().Zpres(sepa->state.Ref, -30));
    sepa->state.Tc = 35;
    sepa->state.Pc = static_cast<float>(TestProps().Zpres(sepa->state.Ref, 35));
    Click(sepa->cmdCalc);
    // The command has to take the red back by itself, since neither an input nor a screen load
    // came between the two runs.
    EXPECT_EQ(BoxTextColour(*sepa->lblPmIndi), QColor(0, 0, 0));
    messages.shown.clear();
}

// ---- Points that cannot be computed ---------------------------------------------------------

TEST_F(CalculateCommandTest, HopelessHeldValuesEndInOneNumberedWarningOnEveryScreen) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // One held condensing point for one kind of screen, and the warning number it must end in.
    struct Case {
        int which;
        float pc;
        float tc;
        int warning;
    };
    // The cases cover zero, NaN, infinity and a finite but enormous value. The single-stage screen
    // answers with warning 260, the two-stage screens with 257.
    const Case cases[] = {
        {kSingleStageScreen, 0, 35, 260},        {kSingleStageScreen, nan, 35, 260},
        {kSingleStageScreen, 1e30f, 1e30f, 260}, {kUnitTwoStageScreen, 0, 35, 257},
        {kUnitTwoStageScreen, inf, 35, 257},     {kCompoundScreen, 0, 35, 257},
        {kCompoundScreen, nan, nan, 257},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.which) + " Pc " + std::to_string(c.pc));
        ShowCalculationScreen(c.which);
        auto* form = qobject_cast<CalculationScreenForm*>(OpenCalculationScreen());
        ASSERT_NE(form, nullptr);
        // The screen has just one of the three classes, so one cast succeeds and the other two
        // leave their line without effect.
        if (auto* resin = qobject_cast<frmResin*>(form)) resin->state.Pc = c.pc, resin->state.Tc = c.tc;
        if (auto* recom = qobject_cast<frmReCom*>(form)) recom->state.Pc = c.pc, recom->state.Tc = c.tc;
        if (auto* sepa = qobject_cast<frmReSepa*>(form)) sepa->state.Pc = c.pc, sepa->state.Tc = c.tc;
        Click(form->cmdCalc);
        // Exactly one box, so a NaN or infinity may not bring limit warnings in boxes of their
        // own.
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_NE(messages.shown[0].text.find(Text(c.warning)), std::string::npos) << messages.shown[0].text;
        EXPECT_TRUE(form->lblRTIndi->text().isEmpty());
        EXPECT_FALSE(form->cmdPrint->isEnabled());
        messages.shown.clear();
        // Each case starts on a newly loaded screen, free of the values set by the case before.
        CloseAll();
    }
}

// ---- Report file that cannot be written -----------------------------------------------------

TEST_F(CalculateCommandTest, PrintAndDetailStayOffWhenTheReportCouldNotBeWritten) {
    auto* resin = Open<frmResin>(kSingleStageScreen);
    ASSERT_NE(resin, nullptr);
    // A folder in the report file's place: nothing can replace it.
    fs::create_directory(ReportPath());
    // The file inside keeps the folder from being empty, so it can be neither removed as an empty
    // folder nor replaced by renaming a file over it.
    fs::create_directory(ReportPath() / "keep");
    Click(resin->cmdCalc);
    EXPECT_FALSE(problems.empty());
    // The point is valid and stays on show with its unit lists; just the print and detail buttons
    // are held back.
    EXPECT_FALSE(resin->lblRTIndi->text().isEmpty());
    EXPECT_TRUE(resin->cboRT->isEnabled());
    EXPECT_FALSE(resin->cmdPrint->isEnabled());
    EXPECT_FALSE(resin->cmdIndi->isEnabled());
}

// Without the refrigerant-property library no point is calculated: the box says so, and why
// in the loader's words, in the display language alone. (The test program's folder registers
// no class, as a program folder without its registry.)
TEST_F(CalculateCommandTest, WithoutTheRefrigerantLibraryTheBoxSaysWhyInTheDisplayLanguage) {
    const fs::path registry = automation::ExecutableFolder() / automation::kRegistryFileName;
    // With a registry in place the library might load, and the message under test would not
    // appear.
    if (fs::exists(registry)) GTEST_SKIP() << "the test program's folder registers classes";
    for (const bool english : {false, true}) {
        SCOPED_TRACE(english ? "English" : "Japanese");
        auto* resin = Open<frmResin>(kSingleStageScreen);
        ASSERT_NE(resin, nullptr);
        // The language may carry over from the screen before, so the entry is triggered only when
        // its mark differs from the language wanted.
        if (resin->mnuUSIndi->isChecked() != english) resin->mnuUSIndi->trigger();
        // Switched after the screen has loaded, so the load still has the test library and only
        // the command meets the missing one. Boxes recorded up to here are dropped in the next
        // line.
        recorded_.UseTheProgramsRefrigerantLibrary();
        messages.shown.clear();
        Click(resin->cmdCalc);
        ASSERT_EQ(messages.shown.size(), 1u);
        // The whole text is compared, which also proves that no words of the other language are
        // mixed in.
        EXPECT_EQ(messages.shown[0].text,
                  english
                      ? "The refrigerant-property library cannot be loaded, so no point can be calculated.\n"
                        "the class registry " +
                            registry.string() + " is missing"
                      : "冷媒物性ライブラリを読み込めないため、計算できません。\nクラス登録ファイル " +
                            registry.string() + " がありません");
        EXPECT_FALSE(resin->cmdPrint->isEnabled());
        CloseAll();
    }
}

// A report file that cannot be written says whether the one from before still stands: in a
// folder the program cannot write, with and without a report of an earlier run. The message
// and its reason are in the display language alone.
TEST_F(CalculateCommandTest, AReportThatCannotBeWrittenSaysWhetherAnEarlierOneStands) {
    struct Language {
        bool english;
        std::string kept;
        std::string none;
        std::string otherLanguage;  // a mark of the other language, which must not show
    };
    // In UTF-8 the kana begin with the byte E3, so an English message that contains this byte
    // still has Japanese text in it.
    const Language languages[] = {
        {false, "前回の結果がそのまま残っています", "結果は書き出されませんでした", "cannot be written"},
        {true, "still holds the previous results", "no report was written", "\xE3"},  // kana
    };
    for (const Language& language : languages) {
        for (const bool earlier : {false, true}) {
            SCOPED_TRACE(std::string(language.english ? "English" : "Japanese") + ", earlier " +
                         (earlier ? "yes" : "no"));
            auto* resin = Open<frmResin>(kSingleStageScreen);
            ASSERT_NE(resin, nullptr);
            if (resin->mnuUSIndi->isChecked() != language.english) resin->mnuUSIndi->trigger();
            const fs::path folder = ProgramFolder();
            // Taking away the write permission stops an ordinary user but not the superuser, so a
            // run as root needs the links in the branches below.
            if (::geteuid() != 0) {
                // The earlier report has to be written before the folder is closed for writing.
                if (earlier) std::ofstream(ReportPath()) << "earlier\r\n";
                fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
            } else if (earlier) {
                // No folder stops the superuser; a link to another user's report is refused all
                // the same.
                const fs::path theirs = folder / "theirs.tmp";
                std::ofstream(theirs) << "earlier\r\n";
                // Gives the file to another user ID, which only the superuser may do; the report
                // path then becomes a link to it.
                ASSERT_EQ(::chown(theirs.c_str(), 65534, 65534), 0);
                fs::create_symlink(theirs, ReportPath());
            } else {
                fs::create_symlink(folder / "gone.tmp", ReportPath());  // a link to no file is refused
            }
            Click(resin->cmdCalc);
            // Restored before the first check, because a failing ASSERT leaves the test at once
            // and the temporary folder could then not be emptied.
            fs::permissions(folder, fs::perms::owner_all);
            ASSERT_EQ(problems.size(), 1u);
            const std::string& message = problems[0].message;
            // The two checks mirror each other: with an earlier report the message must say that
            // it is kept and not that there is none, and without one the reverse.
            EXPECT_EQ(message.find(language.kept) != std::string::npos, earlier) << message;
            EXPECT_EQ(message.find(language.none) != std::string::npos, !earlier) << message;
            ASSERT_FALSE(problems[0].reason.Empty());
            EXPECT_NE(message.find(ReasonText(problems[0].reason)), std::string::npos) << message;
            EXPECT_EQ(message.find(language.otherLanguage), std::string::npos) << message;
            EXPECT_FALSE(resin->cmdPrint->isEnabled());
            problems.clear();
            // Removes the link itself and not the file it points to, which goes in the next line.
            // Where there is no such file, fs::remove just returns false.
            fs::remove(ReportPath());
            fs::remove(folder / "theirs.tmp");
            CloseAll();
        }
    }
}

// ---- Screw program --------------------------------------------------------------------------

TEST_F(CalculateCommandTest, ScrewProgramStartEndsThisProgramOnlyWhenItStarted) {
    services::RecordingProgramStartService& starts = recorded_.starts;

    // Missing from the program folder: the start service says so, this program stays.
    RunScrewProgram();
    // Nothing was even tried: the recorder lists attempts, and the missing file was noticed before
    // one was made.
    EXPECT_TRUE(starts.started.empty());
    EXPECT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(endRequests, 0);
    EXPECT_FALSE(services::IsHourglassShown());

    const fs::path screw = ProgramFolder() / "halvik";
    { std::ofstream(screw) << "#!/bin/sh\n"; }
    // The file needs the execute permission to count as a program that can be started.
    fs::permissions(screw, fs::perms::owner_all);
    starts.succeed = false;
    RunScrewProgram();
    // The refused start is recorded as an attempt too, so the successful one further down is the
    // second entry. The message count likewise goes on from 1 to 2.
    ASSERT_EQ(starts.started.size(), 1u);
    EXPECT_EQ(messages.shown.size(), 2u);
    EXPECT_EQ(endRequests, 0);
    EXPECT_FALSE(services::IsHourglassShown());

    starts.succeed = true;
    RunScrewProgram();
    ASSERT_EQ(starts.started.size(), 2u);
    // Both sides are compared as canonical paths, so a temporary folder reached through a symbolic
    // link does not make them differ.
    EXPECT_EQ(starts.started.back().executable, fs::canonical(screw));
    EXPECT_EQ(starts.started.back().workingFolder, fs::canonical(ProgramFolder()));
    // The end is requested once, after the successful start; the two failed runs before it left
    // the count at 0.
    EXPECT_EQ(endRequests, 1);
}

}  // namespace
}  // namespace verko::recip
