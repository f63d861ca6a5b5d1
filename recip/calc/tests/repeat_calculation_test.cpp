// The repeat calculation without a window: the columns of a run in loop order, the report
// written once from all of them, the booster valve of the whole run and the refusal of a
// run that is too large.
#include "recip/calc/points/repeat_calculation.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/appdata/settings.h"
#include "platform/appdata/tests/program_folder_fixture.h"
#include "platform/appdata/words.h"
#include "platform/runtime/checked_math.h"
#include "platform/testing/words_files.h"
#include "recip/calc/points/program_state.h"
#include "recip/calc/points/result_store.h"
#include "recip/shared_layers.h"
#include "refrigerant/testing/test_velmic.h"

namespace verko::recip {
namespace {

// One column's varied quantities: speed, Tc, Te, load.
struct Point {
    // The fields stand in loop order, speed outermost and load innermost, and the braces that
    // build the expected points rely on it.
    float rpm, tc, te;
    int load;
};

class RepeatCalculationTest : public appdata::testing::ProgramFolderTest {
  protected:
    void SetUp() override {
        // The base class comes first, because PathOf is used right after it to place the word
        // files.
        ProgramFolderTest::SetUp();
        // Text number n reads "T" followed by n in these files, so a report row can be found by
        // number, as "T119", and a message can be compared without real wording.
        for (const char* file : {"MaiWordJ.txt", "SubWordJ.txt"})
            verko::testing::WriteNumberedWordsFile(PathOf(file), "T");
        Program().gEnvironmentText = kDefaultEditionCode;
        SelectLanguageFiles();
        // Unit choice 0 reports in SI, so the cells can be compared with the input speeds and
        // temperatures without conversion.
        options.mnuUnit = 0;
        options.environmentText = kDefaultEditionCode;
        options.torqueDetail = "off";
        // One valve and one oil cooler type are switched on, the first of each.
        checks.mnuValve = {true, false, false};
        checks.mnuOilCoolerType = {true, false, false};
    }

    // Sets the refrigerant and derives both pressures from the temperatures the state already
    // holds. The defaults, and any change to Tc or Te, must therefore come before this call, or
    // pressure and temperature no longer belong together. It works for each of the three screen
    // states, since they share these member names.
    template <typename State>
    void DesignPoint(State& s) {
        s.Ref = "R22";
        s.Pc = static_cast<float>(props.Zpres(s.Ref, s.Tc));
        s.Pe = static_cast<float>(props.Zpres(s.Ref, s.Te));
    }

    SingleStageState SingleStage() {
        Program().gScreenCode = kSingleStageScreenCode;
        SingleStageState s;
        // Defaults go in first: the design point reads their temperatures, and the model set
        // afterwards must not be overwritten. HA with 6 cylinders has three load steps, which the
        // point counts below build on.
        ApplySingleStageDefaults(s);
        DesignPoint(s);
        s.Seri = "HA";
        s.Cyl = 6;
        return s;
    }

    // The cells of the report row labelled `label` (main text number), label and unit aside.
    std::vector<std::string> ReportCells(int label) {
        // Opened as binary so that the CR LF pairs searched for below reach the text unchanged on
        // platforms that translate line ends.
        std::ifstream in(PathOf("datarres.tmp"), std::ios::binary);
        const std::string text((std::istreambuf_iterator<char>(in)), {});
        // The tab belongs to the search text; without it "T11" would also match "T113". The line
        // break put in front ties the match to the start of a line.
        const std::string start = "T" + std::to_string(label) + "\t";
        const std::size_t at = text.find("\r\n" + start);
        // A missing row gives an empty list, which the size checks in the tests then report.
        if (at == std::string::npos) return {};
        // Skips the two characters of the line break and takes the text up to the next one. On a
        // last line without a break, substr simply stops at the end of the text.
        const std::string line = text.substr(at + 2, text.find("\r\n", at + 2) - at - 2);
        std::vector<std::string> cells;
        std::size_t field = 0;
        // Splits at the tabs. For "T113", unit, "1500", "1250" the fields count 0 to 3, and those
        // from 2 on are kept. When no further tab is found, the rest of the line is the last cell
        // and the loop ends.
        for (std::size_t from = 0, tab = 0; tab != std::string::npos; from = tab + 1, ++field) {
            tab = line.find('\t', from);
            if (field >= 2) cells.push_back(line.substr(from, tab - from));
        }
        return cells;
    }
    std::vector<double> ReportRow(int label) {
        std::vector<double> values;
        // atof turns text that is no number into 0, so a masked cell has to be read through
        // ReportCells instead.
        for (const std::string& cell : ReportCells(label)) values.push_back(std::atof(cell.c_str()));
        return values;
    }

    Props props{verko::testing::TestVelmic()};
    CalculateChecks checks;
    ReportOptions options;
};

TEST_F(RepeatCalculationTest, ARunStoresTheProductOfTheCountsInLoopOrderAndReportsThemOnce) {
    SingleStageState s = SingleStage();
    RepeatRanges r;
    // Steps are added to the start, so negative ones fall: 1500 and 1250 rpm, then 40, 35 and 30
    // for Tc, and -10 and -15 for Te.
    r.rpmStart = 1500, r.rpmStep = -250, r.rpmCount = 2;
    r.tcStart = 40, r.tcStep = -5, r.tcCount = 3;
    r.teStart = -10, r.teStep = -5, r.teCount = 2;
    r.unload = -1;  // 6 cylinders: 100, 66, 33 %

    const RepeatOutcome outcome = RepeatSingleStage(props, s, r, checks, options);
    ASSERT_FALSE(outcome.tooManyPoints);
    // Two speeds, three condensing and two evaporating temperatures and three load steps make 36
    // columns.
    ASSERT_EQ(outcome.points, 2 * 3 * 2 * 3);
    EXPECT_TRUE(outcome.reportWritten);
    EXPECT_EQ(s.PointCount, 36);

    std::vector<Point> expected;
    // Rebuilds the order the run must use. Load changes fastest, then Te, then Tc, and speed
    // slowest.
    for (float rpm : {1500.0f, 1250.0f})
        for (float tc : {40.0f, 35.0f, 30.0f})
            for (float te : {-10.0f, -15.0f})
                for (int load : {100, 66, 33}) expected.push_back({rpm, tc, te, load});
    const ResultArray& a = s.SingleStageResultArray;
    ASSERT_EQ(a.Columns(), 36);
    for (int n = 1; n <= 36; ++n) {
        // Result columns count from 1 and the vector from 0. The values compared are whole numbers
        // that a float holds exactly, so no tolerance is needed.
        const Point& p = expected[n - 1];
        SCOPED_TRACE("column " + std::to_string(n));
        EXPECT_EQ(a.At(SingleStageRow::kSpeed, n), p.rpm);
        EXPECT_EQ(a.At(SingleStageRow::kTc, n), p.tc);
        EXPECT_EQ(a.At(SingleStageRow::kTe, n), p.te);
        EXPECT_EQ(a.At(SingleStageRow::kLoad, n), p.load);
        EXPECT_GT(a.At(SingleStageRow::kCapacity, n), 0.0f);
    }
    // Less speed, load or evaporating temperature: less capacity.
    EXPECT_GT(a.At(SingleStageRow::kCapacity, 1), a.At(SingleStageRow::kCapacity, 2));
    // Column 4 is the first with the second Te, after three load steps. Column 19 is the first
    // with the second speed, after 3 * 2 * 3 = 18 columns. Each comparison thus changes a single
    // quantity against column 1.
    EXPECT_GT(a.At(SingleStageRow::kCapacity, 1), a.At(SingleStageRow::kCapacity, 4));
    EXPECT_GT(a.At(SingleStageRow::kCapacity, 1), a.At(SingleStageRow::kCapacity, 19));

    // The report holds every column, in the same order (SI: rpm, %, degC).
    const std::vector<double> speed = ReportRow(113), load = ReportRow(116), tc = ReportRow(119),
                              te = ReportRow(120);
    // A row that was not found comes back empty, so the size also proves that the label is in the
    // report.
    ASSERT_EQ(speed.size(), 36u);
    ASSERT_EQ(tc.size(), 36u);
    for (int n = 0; n < 36; ++n) {
        SCOPED_TRACE("report cell " + std::to_string(n + 1));
        EXPECT_EQ(speed[n], expected[n].rpm);
        EXPECT_EQ(load[n], expected[n].load);
        EXPECT_EQ(tc[n], expected[n].tc);
        EXPECT_EQ(te[n], expected[n].te);
    }
    // The screen is left on the last point's conditions.
    EXPECT_EQ(s.Rpm, 1250.0f);
    EXPECT_EQ(s.Tc, 30.0f);
    EXPECT_EQ(s.Te, -15.0f);
    EXPECT_EQ(s.Load, 33);
    // The pressure has to follow the last Tc of 30 degC; the one DesignPoint derived from the
    // default temperature would be out of date.
    EXPECT_FLOAT_EQ(s.Pc, static_cast<float>(props.Zpres("R22", 30)));
}

TEST_F(RepeatCalculationTest, WithoutUnloadEveryPointIsAtTheFirstLoadStep) {
    SingleStageState s = SingleStage();
    // A part load on the screen that the run must not use: with unload left at its default, the
    // column below still shows 100.
    s.Load = 33;
    RepeatRanges r;
    r.rpmStart = 1200, r.rpmCount = 1;
    r.tcStart = 35, r.tcStep = 5, r.tcCount = 2;  // a negative interval: rising
    r.teStart = -10, r.teCount = 1;
    const RepeatOutcome outcome = RepeatSingleStage(props, s, r, checks, options);
    ASSERT_EQ(outcome.points, 2);
    EXPECT_EQ(s.SingleStageResultArray.At(SingleStageRow::kLoad, 1), 100.0f);
    EXPECT_EQ(s.SingleStageResultArray.At(SingleStageRow::kTc, 2), 40.0f);
}

TEST_F(RepeatCalculationTest, TheSingleStageBoosterValveFollowsTheLastEvaporatingTemperature) {
    // The standard valve runs as a booster below 1.5 kgf/cm2 abs suction and 7.0 discharge;
    // the discharge pressure is the one of the condensing temperature the screen holds, not
    // the one an earlier calculation left.
    const struct {
        const char* name;
        float teStart, teStep;
        std::int16_t flag;
    } cases[] = {
        {"last Te -40 degC: booster", -10, -30, -1},
        {"last Te -10 degC: no booster", -40, 30, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SingleStageState s = SingleStage();
        // The screen's 0 degC differs from the 10 degC the range starts with, so the two sources
        // of a discharge pressure can be told apart.
        s.Tc = 0;
        s.Pc = static_cast<float>(props.Zpres(s.Ref, s.Tc));
        // Plays the pressure left by an earlier calculation, which must not decide the flag.
        s.Pd = 20;
        RepeatRanges r;
        r.rpmStart = 1200, r.rpmCount = 1;
        r.tcStart = 10, r.tcCount = 1;
        // The two cases run through the same temperatures in opposite order: -10 then -40, and -40
        // then -10. Only the last one can explain the different flags.
        r.teStart = c.teStart, r.teStep = c.teStep, r.teCount = 2;
        ASSERT_EQ(RepeatSingleStage(props, s, r, checks, options).points, 2);
        EXPECT_EQ(s.BoosterFlag, c.flag);
    }
}

TEST_F(RepeatCalculationTest, ARunOfMoreThanTenThousandPointsIsRefusedBeforeAnythingIsComputed) {
    SingleStageState s = SingleStage();
    // Set to a known value so that the check after the refusal shows no column was counted.
    s.PointCount = 0;
    RepeatRanges r;
    r.rpmStart = 1500, r.rpmStep = -1, r.rpmCount = 10;
    r.tcStart = 40, r.tcStep = -0.1f, r.tcCount = 10;
    r.teStart = 0, r.teStep = -0.1f, r.teCount = 34;
    // 3400 points at one load step; every step of a 6-cylinder model makes 10200.
    EXPECT_EQ(RepeatPointCount(r, RepeatLoadStepCount("HA", 6, 0)), 3400);
    r.unload = -1;
    // The ranges give 10 * 10 * 34 = 3400, and three load steps bring that to 10200, above the
    // limit of 10000. The load steps alone decide whether this run is refused.
    EXPECT_EQ(RepeatPointCount(r, RepeatLoadStepCount("HA", 6, -1)), 10200);
    const float rpmBefore = s.Rpm, tcBefore = s.Tc;
    const RepeatOutcome outcome = RepeatSingleStage(props, s, r, checks, options);
    EXPECT_TRUE(outcome.tooManyPoints);
    EXPECT_EQ(outcome.points, 0);
    EXPECT_FALSE(outcome.reportWritten);
    EXPECT_EQ(s.PointCount, 0);
    EXPECT_EQ(s.Rpm, rpmBefore);
    EXPECT_EQ(s.Tc, tcBefore);
    EXPECT_FALSE(std::filesystem::exists(PathOf("datarres.tmp")));
    // The message names the count of the ranges.
    EXPECT_EQ(TooManyRepeatPointsText(10200), "T330\nT331 10200\nT332");
    // Exactly the limit is allowed.
    r.teCount = 10, r.tcCount = 10, r.rpmCount = 100, r.unload = 0;
    // 100 speeds, 10 condensing and 10 evaporating temperatures at one load step are exactly
    // 10000.
    EXPECT_EQ(RepeatPointCount(r, 1), kMaxRepeatPoints);
}

TEST_F(RepeatCalculationTest, ATemperatureWithoutASaturationPressureGivesAFailedColumnAndTheRunGoesOn) {
    SingleStageState s = SingleStage();
    RepeatRanges r;
    r.rpmStart = 1200, r.rpmCount = 1;
    r.tcStart = 1e30f, r.tcStep = -1e30f, r.tcCount = 2;  // no pressure, then 0 degC
    r.teStart = -20, r.teCount = 1;
    // Confirms first that this temperature really makes the pressure call throw; otherwise the
    // zero column below would prove nothing about how the run handles the fault.
    ASSERT_THROW(props.Zpres("R22", 1e30), rt::ArithmeticFault);
    const RepeatOutcome outcome = RepeatSingleStage(props, s, r, checks, options);
    ASSERT_EQ(outcome.points, 2);
    EXPECT_TRUE(outcome.reportWritten);
    const ResultArray& a = s.SingleStageResultArray;
    // A failed column is zero in each row, its own speed and temperatures included.
    for (int row = 1; row <= kSingleStageResultRows; ++row) EXPECT_EQ(a.At(row, 1), 0.0f) << "row " << row;
    EXPECT_EQ(a.At(SingleStageRow::kTc, 2), 0.0f);
    // Tc is 0 degC here, which would look the same in a failed column, so the positive capacity is
    // what shows that this point was computed.
    EXPECT_GT(a.At(SingleStageRow::kCapacity, 2), 0.0f);
}

// The last value of a range may lie an interval beyond the end the dialog took: below the
// refrigerant's lowest working temperature it is no point of the run either.
TEST_F(RepeatCalculationTest, ATemperatureBelowTheLowestWorkingOneGivesAFailedColumn) {
    SingleStageState s = SingleStage();
    RepeatRanges r;
    r.rpmStart = 1000, r.rpmCount = 1;
    r.tcStart = 35, r.tcCount = 1;
    // R22 from -140 degC towards -155 by 10 K: -140, -150 and -160, below its triple point.
    r.teStart = -140, r.teStep = -10, r.teCount = 3;
    // Unlike the 1e30 above, this pressure call does not throw, so the failed column cannot be put
    // down to a fault raised by it.
    ASSERT_NO_THROW(props.Zpres("R22", -160));
    ASSERT_EQ(RepeatSingleStage(props, s, r, checks, options).points, 3);
    const ResultArray& a = s.SingleStageResultArray;
    // The flag kept for each column is -1 for a valid point and 0 for a failed one.
    EXPECT_EQ(a.PointValid(2), -1);
    EXPECT_EQ(a.At(SingleStageRow::kTe, 2), -150.0f);
    EXPECT_EQ(a.PointValid(3), 0);
    for (int row = 1; row <= kSingleStageResultRows; ++row) EXPECT_EQ(a.At(row, 3), 0.0f) << "row " << row;
}

TEST_F(RepeatCalculationTest, TwoStageRunsVaryTheirMachine) {
    {
        SCOPED_TRACE("single-unit two-stage");
        // The screen code is program-wide state, so each block sets the one that belongs to its
        // machine before it runs.
        Program().gScreenCode = kUnitTwoStageScreenCode;
        UnitTwoStageState s;
        ApplyUnitTwoStageDefaults(s);
        DesignPoint(s);
        s.Seri = "DV";
        s.Cyl = 62;
        RepeatRanges r;
        r.rpmStart = 1200, r.rpmCount = 1;
        r.tcStart = 40, r.tcStep = -5, r.tcCount = 2;
        r.teStart = -30, r.teStep = -5, r.teCount = 2;
        const RepeatOutcome outcome = RepeatUnitTwoStage(props, s, r, checks, options);
        ASSERT_EQ(outcome.points, 4);
        EXPECT_TRUE(outcome.reportWritten);
        const ResultArray& a = s.UnitTwoStageResultArray;
        // Te changes faster than Tc, as in the single-stage run: 40/-30, 40/-35, 35/-30, 35/-35.
        const float tcs[] = {40, 40, 35, 35}, tes[] = {-30, -35, -30, -35};
        for (int n = 1; n <= 4; ++n) {
            EXPECT_EQ(a.At(UnitTwoStageRow::kTc, n), tcs[n - 1]) << n;
            EXPECT_EQ(a.At(UnitTwoStageRow::kTe, n), tes[n - 1]) << n;
            EXPECT_GT(a.At(UnitTwoStageRow::kCapacity, n), 0.0f) << n;
        }
        EXPECT_EQ(ReportRow(119).size(), 4u);
    }
    // Stage 1 lets the range drive the speed of the high stage, -1 that of the low stage.
    for (const std::int16_t stage : {1, -1}) {
        SCOPED_TRACE(stage == 1 ? "compound, high stage" : "compound, low stage");
        Program().gScreenCode = kCompoundScreenCode;
        CompoundState s;
        ApplyCompoundDefaults(s);
        DesignPoint(s);
        s.SeriHigh = "HA", s.SeriLow = "HA";
        s.CylHigh = 4, s.CylLow = 8;
        RepeatRanges r;
        r.rpmStart = 1400, r.rpmStep = -400, r.rpmCount = 2;
        r.tcStart = 35, r.tcCount = 1;
        r.teStart = -30, r.teCount = 1;
        r.stage = stage;
        const RepeatOutcome outcome = RepeatCompound(props, s, r, checks, options);
        ASSERT_EQ(outcome.points, 2);
        const ResultArray& a = s.CompoundResultArray;
        const int varied = stage == 1 ? CompoundRow::kSpeedHigh : CompoundRow::kSpeedLow;
        const int fixed = stage == 1 ? CompoundRow::kSpeedLow : CompoundRow::kSpeedHigh;
        EXPECT_EQ(a.At(varied, 1), 1400.0f);
        EXPECT_EQ(a.At(varied, 2), 1000.0f);
        // The other stage keeps one speed through the whole run.
        EXPECT_EQ(a.At(fixed, 1), a.At(fixed, 2));
        // A different capacity shows that the varied speed reached the calculation and not just
        // its row in the results.
        EXPECT_NE(a.At(CompoundRow::kCapacity, 1), a.At(CompoundRow::kCapacity, 2));
    }
}

TEST_F(RepeatCalculationTest, AFailedPointMasksOnlyItsOwnColumnOfATwoStageRun) {
    // Speeds down to 0 rpm: the last point cannot be computed; the first is a sound one.
    RepeatRanges r;
    // Gives 1000, 500 and 0 rpm. The checks below look at the first and the last column.
    r.rpmStart = 1000, r.rpmStep = -500, r.rpmCount = 3;
    r.tcStart = 35, r.tcCount = 1;
    r.teStart = -30, r.teCount = 1;
    // The screen's flag is the last point's; the report judges each column by its own.
    const auto expectFirstKeptLastMasked = [this](const TwoStageStateBase& s, const std::string& mask) {
        // The base class is taken so that one check serves both machines. The mask is an argument
        // because its width differs, five characters in one report and seven in the other.
        EXPECT_EQ(s.PointValid, 0);
        // Read as text, since converting to numbers would turn the mask into a plain 0.
        const std::vector<std::string> capacity = ReportCells(108);
        ASSERT_EQ(capacity.size(), 3u);
        EXPECT_GT(std::atof(capacity[0].c_str()), 0.0) << capacity[0];
        EXPECT_EQ(capacity[2], mask);
        EXPECT_EQ(s.ResultsWithinLimits, 0);
    };
    {
        SCOPED_TRACE("single-unit two-stage");
        Program().gScreenCode = kUnitTwoStageScreenCode;
        UnitTwoStageState s;
        ApplyUnitTwoStageDefaults(s);
        // Set before DesignPoint so that the evaporating pressure is worked out for -30 degC.
        s.Te = -30;
        DesignPoint(s);
        s.Seri = "HB";
        s.Cyl = 62;
        ASSERT_EQ(RepeatUnitTwoStage(props, s, r, checks, options).points, 3);
        expectFirstKeptLastMasked(s, "XXXXX");
    }
    {
        SCOPED_TRACE("compound, low stage");
        Program().gScreenCode = kCompoundScreenCode;
        CompoundState s;
        ApplyCompoundDefaults(s);
        s.Te = -30;
        DesignPoint(s);
        s.SeriHigh = "HA", s.SeriLow = "HA";
        s.CylHigh = 4, s.CylLow = 8;
        // The same ranges are used again; now the low stage is the one that comes down to 0 rpm.
        r.stage = -1;
        ASSERT_EQ(RepeatCompound(props, s, r, checks, options).points, 3);
        expectFirstKeptLastMasked(s, "XXXXXXX");
    }
}

}  // namespace
}  // namespace verko::recip
