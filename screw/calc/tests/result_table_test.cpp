// The result array and the result table: storing points, the table's rows by calculation
// kind and option, the marks, dashes and stars of each rule, the result file and golden
// copies of it for computed points.

#include "screw/calc/result_table.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>

#include "platform/appdata/words.h"
#include "screw/calc/tests/result_fixture.h"
#include "screw/calc/velmic_calls.h"

namespace verko::screw {
namespace {

namespace fs = std::filesystem;
using testing::ResultTest;
using testing::Row;
using testing::SplitTable;

// Binary mode keeps each CR LF as the two bytes on disk, which the line-end checks and the golden
// comparison depend on. A file that cannot be opened reads as an empty string and raises no error
// here.
std::string ReadWhole(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Checks that answer as a test sets them, counting the calls.
class FakeChecks final : public ResultRowChecks {
  public:
    // The two range checks hand back a flag but leave both the temperature and gWarnMark as they
    // were, unlike the power checks below. A mark seen after faking only these flags therefore
    // comes from elsewhere.
    void CheckEvaporatingRange(ScrewState&, std::string_view, std::string_view, std::string_view,
                               std::string& flag, double&) override {
        flag = evaporating;
    }
    void CheckCondensingRange(ScrewState&, std::string_view, std::string_view, std::string_view,
                              std::string& flag, double&) override {
        flag = condensing;
    }
    std::string CheckOverCompression(ScrewState& s, std::string_view, std::string_view port, double, double,
                                     double, double, double, std::string_view stage) override {
        // Kept as "stage:port", such as "H:M", in call order, so a test can require the high stage
        // before the low one.
        overCompressionCalls.push_back(std::string(stage) + ":" + std::string(port));
        // The program's own check sets the mark itself when it answers "Y", so the fake does the
        // same; the table code would otherwise run with a flag and no mark.
        if (overCompression == "Y") s.gWarnMark = -1;
        return overCompression;
    }
    void CheckMotorCapacity(ScrewState& s, std::string_view model, double, double,
                            std::string& flag) override {
        // Records the model even when the answer is "N", so a test can see which model code each
        // stage was checked with.
        motorModels.push_back(std::string(model));
        flag = motor;
        if (flag == "Y") s.gWarnMark = -1;
    }
    void CheckRatioAbove30(ScrewState& s, double, double, std::string& flag) override {
        flag = ratio30;
        if (flag == "Y") s.gWarnMark = -1;
    }
    void CheckRatioAbove20(ScrewState& s, double, double, std::string& flag) override {
        flag = ratio20;
        if (flag == "Y") s.gWarnMark = -1;
    }

    // "N" stands for a check that has nothing to report. With that as the default, a test sets
    // just the flag it studies and the other rows stay unstarred.
    std::string evaporating = "N", condensing = "N", overCompression = "N", motor = "N";
    std::string ratio30 = "N", ratio20 = "N";
    std::vector<std::string> overCompressionCalls;
    std::vector<std::string> motorModels;
};

// ---- Result array ---------------------------------------------------------------------------

TEST_F(ResultTest, ArrayKeepsEveryPointOfALoopAndComputesItsRatios) {
    ScrewState& s = Defaults(1);
    s.gCapacity = 100000;
    s.gPower = 50;
    // The temperature, oil flow, low-stage volume and label change with k, so a value stored under
    // the wrong point would show up.
    for (int k = 1; k <= 6; ++k) {
        s.gTc = 30 + k;
        s.gOilTotalH = 10 + k;
        s.gOilTotalL = 4;
        s.gVthH = 500;
        s.gVthL = 1000 + k;
        s.gEvH = 0.8;
        s.gEvFullLoad = 0.9;
        s.gModelLabelH = "M" + std::to_string(k);
        StoreResultColumn(s, static_cast<std::int16_t>(k));
    }
    // Bound by reference, so the checks after the second store and after Erase look at the live
    // array and not at a copy of the six points.
    const ResultArray& a = s.gResultArray;
    ASSERT_EQ(a.LastPoint(), 6);
    for (int k = 1; k <= 6; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(a.Value(10, k), 30 + k);
        // Derived rows are compared with the stored rows they are worked out from. Exact equality
        // holds because both sides do the same operation on the same doubles.
        EXPECT_EQ(a.Value(73, k), a.Value(29, k) + a.Value(72, k));
        EXPECT_EQ(a.Value(68, k), a.Value(31, k) / a.Value(6, k));
        // Efficiency at the point over efficiency at full load: 0.8 / 0.9, about 0.889.
        EXPECT_DOUBLE_EQ(a.Value(67, k), 0.8 / 0.9);
        EXPECT_EQ(a.Value(80, k), 500 * 0.8);
        EXPECT_EQ(a.Text(63, k), "M" + std::to_string(k));
        // The capacity is stored in kcal/h and converted before the division: 100000 kcal/h is
        // about 116.3 kW, and over a power of 50 that gives about 2.33.
        EXPECT_EQ(a.Value(52, k), Convert(&engutil::_UnitConv::HeatKcalHToKw, 100000) / 50.0);
        // Rows that no quantity uses must hold monostate, which is distinct from a stored zero.
        for (const int empty : {0, 104, 110})
            EXPECT_TRUE(std::holds_alternative<std::monostate>(a.At(empty, k)));
    }
    // Points count from 1, so column 0 stays empty even in a row that is filled for all six
    // points.
    EXPECT_TRUE(std::holds_alternative<std::monostate>(a.At(10, 0)));

    // A new calculation's first store drops the points of the last one.
    StoreResultColumn(s, 1);
    EXPECT_EQ(a.LastPoint(), 1);
    s.gResultArray.Erase();
    EXPECT_TRUE(a.Empty());
}

TEST_F(ResultTest, FullLoadEfficiencyRowsAreOne) {
    ScrewState& s = ComputedPoint(3);
    // Compute copies gEv into gEvFullLoad for a single-stage point, so the ratio of the two is
    // exactly one here.
    EXPECT_DOUBLE_EQ(s.gResultArray.Value(22, 1), 1.0);
    ScrewState& c = ComputedPoint(2);
    EXPECT_DOUBLE_EQ(c.gResultArray.Value(67, 1), c.gEvH / c.gEvFullLoad);
    EXPECT_GT(c.gResultArray.Value(52, 1), 0);
}

// ---- Table shapes ---------------------------------------------------------------------------

TEST_F(ResultTest, TableLinesAndFileForm) {
    ScrewState& s = ComputedPoint(3);
    WriteResultFile(s, context);
    const std::string file = ReadWhole(PathOf(kResultFileName));
    // These two are ASSERTs because the code below relies on them: the scan reads the byte before
    // each LF, and the substr cuts fixed lengths from both ends.
    ASSERT_TRUE(file.starts_with("IS\r\n"));
    ASSERT_TRUE(file.ends_with("\r\n"));
    EXPECT_FALSE(file.ends_with("\r\n\r\n"));
    for (std::size_t i = file.find('\n'); i != std::string::npos; i = file.find('\n', i + 1))
        EXPECT_EQ(file[i - 1], '\r') << "a line ends without CR LF at byte " << i;
    // Six bytes go: the four of "IS" with its CR LF in front, and the closing CR LF. Left in, the
    // closing one would give SplitTable a last row with a single empty field, and the row[1] below
    // would not exist.
    const std::vector<Row> rows = SplitTable(file.substr(4, file.size() - 6));
    EXPECT_EQ(rows[0], (Row{"Halvik single-stage screw compressor", "4.11", "VERKON 4.11p"}));
    // The date is the fixture's fixed {2026, 3, 7}, so the row does not depend on the day the test
    // runs.
    EXPECT_EQ(rows[1], (Row{"Date", "", "03-07-2026"}));
    EXPECT_EQ(rows[3], (Row{"Refrigerant", "", "AMMONIA"}));
    // Every quantity row has one cell; captions and empty rows have none.
    EXPECT_EQ(RowNamed(rows, "Without added superheat"), (Row{"Without added superheat", "", ""}));
    EXPECT_EQ(RowNamed(rows, ""), (Row{"", "", ""}));
    for (const Row& row : rows) {
        EXPECT_EQ(row.size(), 3u) << row[0];
        // A unit in brackets is what tells a quantity row from a caption or an empty row.
        if (row[1].starts_with("[")) {
            EXPECT_FALSE(row[2].empty()) << row[0];
        }
    }
}

TEST_F(ResultTest, ATableLooksAtEachLanguageFileOnce) {
    for (const std::int16_t kind : {1, 2, 3}) {
        SCOPED_TRACE(kind);
        ScrewState& s = ComputedPoint(kind);
        std::map<std::string, int> checks;
        std::map<std::string, int> reads;
        // Installed after ComputedPoint, so file access during the calculation is not counted. The
        // lambda holds references to this pass's two maps.
        const appdata::WordsFileObserver previous =
            appdata::SetWordsFileObserver([&](appdata::WordsFileAccess access, const fs::path& path) {
                // Any access other than a read counts as a look at the file. The map's operator[]
                // starts a new file name at zero.
                ++(access == appdata::WordsFileAccess::kRead ? reads : checks)[path.filename().string()];
            });
        const std::string table = Table(s);
        // The earlier observer goes back before the maps are destroyed at the end of the pass; a
        // later file access would otherwise write through dangling references.
        appdata::SetWordsFileObserver(previous);
        EXPECT_NE(table.find("Refrigerant"), std::string::npos);
        // Needed beside the loop below, which would pass on an empty map. A file that was not
        // looked at gives 0 here and fails.
        EXPECT_EQ(checks["sitemus.dat"], 1);
        for (const auto& [file, n] : checks) EXPECT_EQ(n, 1) << file;
        // No read at all is accepted too; what must not happen is a second read of the same file
        // for one table.
        for (const auto& [file, n] : reads) EXPECT_LE(n, 1) << file;
    }
}

TEST_F(ResultTest, ALoopGivesOneCellAPointInLoopOrder) {
    ScrewState& s = ComputedPoint(3);
    const double tc0 = s.gTc;
    for (int k = 1; k <= 4; ++k) {
        // With a starting temperature of 35 the four points lie at 30, 35, 40 and 45, the order in
        // which the cells are expected. Storing k = 1 first drops the column that ComputedPoint
        // stored.
        s.gTc = tc0 - 10 + 5 * k;
        Compute(s);
        StoreResultColumn(s, static_cast<std::int16_t>(k));
    }
    // ComputedPoint left gPointNo at 1, so it is raised to the last point of the loop before the
    // table is built.
    s.gPointNo = 4;
    const std::vector<Row> rows = SplitTable(Table(s));
    EXPECT_EQ(RowNamed(rows, "Condensing temperature"),
              (Row{"Condensing temperature", "[degC]", "30.0", "35.0", "40.0", "45.0"}));
    // A heading row keeps its single value however many points there are, giving three fields; a
    // quantity row has name, unit and four cells, giving six.
    EXPECT_EQ(RowNamed(rows, "Refrigerant").size(), 3u);
    EXPECT_EQ(RowNamed(rows, "Refrigeration capacity").size(), 6u);
}

TEST_F(ResultTest, UnitsFollowTheUnitSystemAlone) {
    struct Case {
        const char* system;
        const char* heat;
        const char* pressure;
        const char* mass;
    };
    for (const Case& c :
         {Case{"SI", "[kW]", "[MPaA]", "[kg/h]"}, Case{"GI", "[Mcal/h]", "[kgf/cm2A]", "[kgf/h]"},
          Case{"FI", "[kBTU/H]", "[PSIA]", "[LB/H]"}}) {
        SCOPED_TRACE(c.system);
        ScrewState& s = ComputedPoint(3);
        // Changed after the point has been computed and stored, so the units come from the table
        // step alone and not from a new calculation.
        s.gUnitSystem = c.system;
        const std::vector<Row> rows = SplitTable(Table(s));
        EXPECT_EQ(RowNamed(rows, "Refrigeration capacity")[1], c.heat);
        EXPECT_EQ(RowNamed(rows, "Suction pressure")[1], c.pressure);
        // Two rows share this name. The first is the volume flow, the second, index 1, the mass
        // flow.
        EXPECT_EQ(RowNamed(rows, "Suction gas flow", 1)[1], c.mass);
        // Speed, load and the coefficient of performance keep the same unit in all three systems.
        EXPECT_EQ(RowNamed(rows, "Speed")[1], "[rpm]");
        EXPECT_EQ(RowNamed(rows, "Load indicator")[1], "[%]");
        EXPECT_EQ(RowNamed(rows, "Coefficient of performance")[1], "[-]");
    }
}

TEST_F(ResultTest, TonRowsByDisplayLanguage) {
    ScrewState& s = ComputedPoint(3);
    std::vector<Row> rows = SplitTable(Table(s));
    // Index 0 is the row in the heat unit of the unit system; the ton row follows it under the
    // same name. RowNamed gives an empty Row when there is no such row, which is how the absence
    // of a third is tested.
    EXPECT_EQ(RowNamed(rows, "Refrigeration capacity", 1)[1], "[TR]");
    EXPECT_TRUE(RowNamed(rows, "Refrigeration capacity", 2).empty());
    s.gEnvLine = "Ejpn_Wjpn_Pjpn_Uvrk_Lfac";
    const std::string japanese = Table(s);
    // Found by unit, so the test does not rely on row names in the other display language. The
    // TABs on both sides make sure the unit fills a field of its own.
    EXPECT_NE(japanese.find("\t[JRt]\t"), std::string::npos);
    EXPECT_NE(japanese.find("\t[TR]\t"), std::string::npos);
}

// ---- Marks ----------------------------------------------------------------------------------

TEST_F(ResultTest, R134aStarsCapacityAndCheckedPowerAndSetsTheMarkEvenUnprotected) {
    ScrewState& s = ComputedPoint(3, [](ScrewState& st) { st.gRef = "R134a"; });
    std::vector<Row> rows = SplitTable(Table(s));
    // Both capacity rows take the star, the one in kW and the one in refrigeration tons.
    for (int nth = 0; nth < 2; ++nth)
        EXPECT_TRUE(RowNamed(rows, "Refrigeration capacity", nth)[2].ends_with("*"));
    EXPECT_TRUE(RowNamed(rows, "Shaft power")[2].ends_with("*"));
    EXPECT_TRUE(RowNamed(rows, "R134a with ester oil (EO)").size() == 3);
    EXPECT_EQ(s.gWarnMark, -1);

    // Cleared so that the -1 expected below can only come from the second table. Releasing output
    // protection removes the stars, yet the mark is still set.
    s.gWarnMark = 0;
    s.gOutputProtect = 0;
    rows = SplitTable(Table(s));
    EXPECT_FALSE(RowNamed(rows, "Shaft power")[2].ends_with("*"));
    EXPECT_FALSE(RowNamed(rows, "Refrigeration capacity")[2].ends_with("*"));
    EXPECT_EQ(s.gWarnMark, -1);
}

TEST_F(ResultTest, OutputProtectionDecidesStarsAndTheClosingCaption) {
    ScrewState& s = ComputedPoint(3);
    FakeChecks checks;
    // The flag for a temperature that lies beyond its limit and was kept as entered.
    checks.condensing = "RCharc";
    context.checks = &checks;
    s.gResultArray.Cell(24, 1) = -5.0;  // a negative suction volume flow
    std::vector<Row> rows = SplitTable(Table(s));
    EXPECT_TRUE(RowNamed(rows, "Condensing temperature")[2].ends_with("*"));
    EXPECT_TRUE(RowNamed(rows, "Suction gas flow")[2].ends_with("*"));
    // The condensing flag alone does not set the mark, as CheckFlagsMarkTheirCells shows, so here
    // the mark goes with the negative flow.
    EXPECT_EQ(s.gWarnMark, -1);
    EXPECT_EQ(RowNamed(rows, "Values marked \"*\" lie outside the limits").size(), 3u);
    EXPECT_TRUE(RowNamed(rows, "Output protection released").empty());

    // The faked flag and the negative flow both remain; releasing protection is the only change
    // between the two tables.
    s.gOutputProtect = 0;
    rows = SplitTable(Table(s));
    for (const Row& row : rows) {
        // Rows without a unit are captions and carry no values, so they are left out of the search
        // for stars.
        if (!row[1].starts_with("[")) continue;
        for (std::size_t i = 2; i < row.size(); ++i) EXPECT_FALSE(row[i].ends_with("*")) << row[0];
    }
    EXPECT_EQ(RowNamed(rows, "Output protection released").size(), 3u);
    EXPECT_TRUE(RowNamed(rows, "Values marked \"*\" lie outside the limits").empty());

    // The closing caption is for in-house users of the Japanese region only.
    s.gOutputProtect = -1;
    // Only the user field differs from ComputedPoint's line, Upcg for Uvrk; the region field stays
    // Pjpn.
    s.gEnvLine = "Ejpn_Wusa_Pjpn_Upcg_Lfac";
    EXPECT_TRUE(RowNamed(SplitTable(Table(s)), "Values marked \"*\" lie outside the limits").empty());
}

TEST_F(ResultTest, CheckFlagsMarkTheirCells) {
    struct Case {
        const char* name;
        const char* condensing;
        const char* evaporating;
        const char* overCompression;
        const char* motor;
        bool condensingStar, evaporatingStar, powerStar;
    };
    // Each case after the first raises one flag. "RCharc" stars a temperature, while "RCharc134"
    // and "Y" do not, so the flag has to be compared as a whole and not by its first letters.
    const Case cases[] = {
        {"all within", "N", "N", "N", "N", false, false, false},
        {"condensing kept out of range", "RCharc", "N", "N", "N", true, false, false},
        {"R134a above 80 is not starred here", "RCharc134", "N", "N", "N", false, false, false},
        {"condensing corrected", "Y", "N", "N", "N", false, false, false},
        {"evaporating kept out of range", "N", "RCharc", "N", "N", false, true, false},
        {"over-compression", "N", "N", "Y", "N", false, false, true},
        {"motor", "N", "N", "N", "Y", false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScrewState& s = ComputedPoint(3);
        FakeChecks checks;
        checks.condensing = c.condensing;
        checks.evaporating = c.evaporating;
        checks.overCompression = c.overCompression;
        checks.motor = c.motor;
        // The context holds a plain pointer to an object that lives for one pass, so every pass
        // has to set it again before it builds a table.
        context.checks = &checks;
        const std::vector<Row> rows = SplitTable(Table(s));
        EXPECT_EQ(RowNamed(rows, "Condensing temperature")[2].ends_with("*"), c.condensingStar);
        EXPECT_EQ(RowNamed(rows, "Evaporating temperature")[2].ends_with("*"), c.evaporatingStar);
        EXPECT_EQ(RowNamed(rows, "Shaft power")[2].ends_with("*"), c.powerStar);
        // One call for the high stage even when nothing is flagged, with the port taken from
        // gPortH; a compound machine takes it from the model key instead.
        EXPECT_EQ(checks.overCompressionCalls, (std::vector<std::string>{"H:" + s.gPortH}));
        // A starred temperature leaves the mark alone; a flag from one of the power checks goes
        // with it.
        EXPECT_EQ(s.gWarnMark == -1, c.powerStar);
    }
}

TEST_F(ResultTest, AStarredPowerKeepsOneStarBehindItsFormattedValue) {
    ScrewState& s = ComputedPoint(3);
    FakeChecks checks;
    checks.motor = "Y";
    context.checks = &checks;
    // Written straight into the stored column, so the table has to round a known value: 1234.5678
    // becomes 1234.6, and the star goes back on after the rounding.
    s.gResultArray.Cell(7, 1) = 1234.5678;
    EXPECT_EQ(RowNamed(SplitTable(Table(s)), "Shaft power")[2], "1234.6*");
}

TEST_F(ResultTest, CompoundPowerChecksTakeStageCodesFromTheModelKeys) {
    ScrewState& s = ComputedPoint(1);
    FakeChecks checks;
    context.checks = &checks;
    Table(s);
    // The port is the character at index 9 of each model key and the motor model its first three
    // characters. substr(9, 1) throws if a key has fewer than nine characters.
    EXPECT_EQ(checks.overCompressionCalls,
              (std::vector<std::string>{"H:" + s.gModelKeyH.substr(9, 1), "L:" + s.gModelKeyL.substr(9, 1)}));
    EXPECT_EQ(checks.motorModels,
              (std::vector<std::string>{s.gModelKeyH.substr(0, 3), s.gModelKeyL.substr(0, 3)}));
}

TEST_F(ResultTest, LiquidInjectionRowsReadDashWhereTheOilTemperatureIsNotReached) {
    const auto method3 = [](ScrewState& s) {
        s.gOilCoolA = "Y";
        s.gOilCoolW = "N";
    };
    ScrewState& s = ComputedPoint(3, method3);
    // The rows turn to dashes below Tc plus the oil temperature rise. One degree under that sum is
    // enough, and the stored value is changed without a new calculation.
    s.gResultArray.Cell(23, 1) = s.gTc + s.gOilTempRise - 1;  // discharge below Tc + rise
    std::vector<Row> rows = SplitTable(Table(s));
    EXPECT_EQ(RowNamed(rows, "Discharge superheat")[2], "-");
    // Two rows are named "Flow", hence the indexes 0 and 1.
    EXPECT_EQ(RowNamed(rows, "Flow", 0)[2], "-");
    EXPECT_EQ(RowNamed(rows, "Flow", 1)[2], "-");

    // The dash belongs to output protection: once it is released, the same stored column gives
    // cells other than a dash.
    s.gOutputProtect = 0;
    rows = SplitTable(Table(s));
    EXPECT_NE(RowNamed(rows, "Discharge superheat")[2], "-");
    EXPECT_NE(RowNamed(rows, "Flow", 1)[2], "-");
}

TEST_F(ResultTest, StoppedInjectionReadsDash) {
    ScrewState& s = ComputedPoint(3, [](ScrewState& st) { st.gStopInjH = -1; });
    const std::vector<Row> rows = SplitTable(Table(s));
    // Stopping the injection does not remove its row; the cell becomes a dash and a caption row is
    // added.
    EXPECT_EQ(RowNamed(rows, "Oil flow to injection")[2], "-");
    EXPECT_EQ(RowNamed(rows, "Oil injection stopped").size(), 3u);
}

TEST_F(ResultTest, WithoutEconomizerTheIntermediateTemperatureRowsReadDash) {
    ScrewState& s = ComputedPoint(2, [](ScrewState& st) { st.gEconomizer = "N"; });
    const std::vector<Row> rows = SplitTable(Table(s));
    // Without the economizer these rows stay in the table, so its shape is kept, and a caption row
    // names the missing subcooler.
    EXPECT_EQ(RowNamed(rows, "Intermediate port superheat")[2], "-");
    EXPECT_EQ(RowNamed(rows, "Economizer subcooling")[2], "-");
    EXPECT_EQ(RowNamed(rows, "Without liquid subcooler").size(), 3u);
}

TEST_F(ResultTest, WarningBoxTextClosesTheTable) {
    ScrewState& s = ComputedPoint(3);
    singBox = "First warning\r\nSecond warning";
    const std::string table = Table(s);
    // The box text goes in as the name field of one last row. Its own CR LF then splits it, which
    // is why the two empty fields follow the second line only.
    EXPECT_TRUE(table.ends_with("\r\nFirst warning\r\nSecond warning\t\t"))
        << table.substr(table.size() - 60);
    // The single-stage text is still set at this point, so the two-stage table has to pick the
    // right box.
    compBox = "Two-stage warning";
    ScrewState& c = ComputedPoint(2);
    EXPECT_TRUE(Table(c).ends_with("\r\nTwo-stage warning\t\t"));
}

TEST_F(ResultTest, CellsAndLines) {
    struct Case {
        const char* cell;
        const char* unit;
        const char* text;
    };
    // The unit decides the decimals, as in 55.34 kW to 55.3 and 5 Mcal/h to 5.00. Trailing stars
    // are taken off before formatting and come back as one. A lone "-" passes through, but "-40"
    // is a number.
    for (const Case& c :
         {Case{"-", "kW", "\t-"}, Case{"55.34", "kW", "\t55.3"}, Case{"1234.5678*", "kW", "\t1234.6*"},
          Case{"5**", "Mcal/h", "\t5.00*"}, Case{"-40", "degC", "\t-40.0"}}) {
        SCOPED_TRACE(c.cell);
        EXPECT_EQ(FormatResultCell(c.cell, c.unit), c.text);
    }
    EXPECT_EQ(FormatResultCell(StarCell(0.85), "-"), "\t0.850*");
    EXPECT_EQ(DashCell(), "-");
    // A formatted cell starts with its TAB, so a run of joined cells has one in front that must
    // come off before AppendTableRow adds its own.
    EXPECT_EQ(DropFirstChar("\t1\t2"), "1\t2");
    EXPECT_EQ(AppendTableRow("", "a", "b", "c"), "a\tb\tc");
    // The CR LF goes before a new row and not after it, and is left out for the first row, so a
    // table does not end in a line break.
    EXPECT_EQ(AppendTableRow("x", "", "", ""), "x\r\n\t\t");
}

// ---- The program's checks of stored values -----------------------------------------------

TEST_F(ResultTest, ProgramChecksRunOnlyWhereTheyApply) {
    ScrewState& s = ComputedPoint(3);
    ResultRowChecks& checks = ProgramRowChecks();
    // Built-in compression of port "M" (Vi 3.65) at these pressures: over-compressed when the
    // discharge pressure lies below 3.65^k x Ps / 1.2.
    const double k = VelmicCalls(s).Akappa("AMMONIA");
    // With an exponent of 1.3, for example, 3.65^1.3 is about 5.38 and the limit about 8.97. The
    // calls below stay 0.01 on either side of it.
    const double pEnd = std::pow(3.65, k) * 2.0 / 1.2;
    s.gSeriesH = "TDZ";
    s.gWarnMark = 0;
    EXPECT_EQ(checks.CheckOverCompression(s, "AMMONIA", "M  ", 2.0, pEnd - 0.01, 1000, 0, 1, "H"), "Y");
    EXPECT_EQ(s.gWarnMark, -1);
    EXPECT_EQ(checks.CheckOverCompression(s, "AMMONIA", "M  ", 2.0, pEnd + 0.01, 1000, 0, 1, "H"), "N");
    // Port "X" answers "N" even at a discharge pressure of 1.0, far below the limit for port "M".
    EXPECT_EQ(checks.CheckOverCompression(s, "AMMONIA", "X  ", 2.0, 1.0, 1000, 0, 1, "H"), "N");
    s.gSeriesH = "RW";
    // An empty answer means the check does not apply to this series, which differs from "N",
    // checked and within limits. Another region, below, gives the same empty answer.
    EXPECT_EQ(checks.CheckOverCompression(s, "AMMONIA", "M  ", 2.0, 1.0, 1000, 0, 1, "H"), "");
    s.gSeriesH = "TDZ";
    s.gEnvLine = "Ejpn_Wusa_Pena_Uvrk_Lfac";
    EXPECT_EQ(checks.CheckOverCompression(s, "AMMONIA", "M  ", 2.0, 1.0, 1000, 0, 1, "H"), "");
    std::string flag;
    // 40 of 100 is well above 30 percent, so the "N" comes from the region set above and not from
    // the ratio.
    checks.CheckRatioAbove30(s, 40, 100, flag);
    EXPECT_EQ(flag, "N");
    s.gEnvLine = "Ejpn_Wusa_Pjpn_Upcg_Lfac";
    checks.CheckRatioAbove20(s, 40, 100, flag);
    EXPECT_EQ(flag, "N");
    s.gEnvLine = "Ejpn_Wusa_Pjpn_Uvrk_Lfac";
    // 21 of 100 lies between the two limits, so the same numbers must give "Y" here and "N" from
    // the check at 30.
    checks.CheckRatioAbove20(s, 21, 100, flag);
    EXPECT_EQ(flag, "Y");
    checks.CheckRatioAbove30(s, 21, 100, flag);
    EXPECT_EQ(flag, "N");

    // With the port in use the ratio grows with the port flow.
    s.gEconomizer = "Y";
    // The same pressure gave "N" without port flow; a port flow of 100 beside 1000 is enough to
    // turn it to "Y".
    EXPECT_EQ(checks.CheckOverCompression(s, "AMMONIA", "M  ", 2.0, pEnd + 0.01, 1000, 100, 1, "H"), "Y");

    // A condensing temperature beyond the discharge limit: pulled back with protection on,
    // kept and "RCharc" with protection released.
    double tc = 90;
    checks.CheckCondensingRange(s, s.gSeriesH, s.gSizeH, "AMMONIA", flag, tc);
    EXPECT_EQ(flag, "Y");
    EXPECT_LT(tc, 90);
    s.gInputProtect = 0;
    // The call above lowered tc through its reference, so it has to be put back beyond the limit.
    tc = 90;
    checks.CheckCondensingRange(s, s.gSeriesH, s.gSizeH, "AMMONIA", flag, tc);
    EXPECT_EQ(flag, "RCharc");
    EXPECT_EQ(tc, 90);
    double te = 20;
    checks.CheckEvaporatingRange(s, s.gSeriesH, s.gSizeH, "AMMONIA", flag, te);
    EXPECT_EQ(flag, "RCharc");
    EXPECT_EQ(te, 20);
}

// ---- Result file ----------------------------------------------------------------------------

TEST_F(ResultTest, AFileThatCannotBeReplacedFailsAndStaysAsItWas) {
    ScrewState& s = ComputedPoint(3);
    // A directory that is not empty stands where the result file should go, and a file cannot
    // replace it. Unlike a write-protected file, this also stops a run with administrator rights.
    fs::create_directory(PathOf(kResultFileName));
    WriteFile(std::string(kResultFileName) + "/keep", "old");
    EXPECT_THROW(WriteResultFile(s, context), ResultFileFault);
    EXPECT_EQ(ReadWhole(PathOf(kResultFileName) / "keep"), "old");
}

// ---- Golden files ---------------------------------------------------------------------------

// Compares the file as written with its golden copy, byte for byte; VERKO_UPDATE_GOLDEN=1
// rewrites the copy instead.
void ExpectGolden(const std::string& name, const std::string& written) {
    // The copies lie in the source tree and not in the temporary program folder, so an update run
    // changes files of the working copy.
    const fs::path path = fs::path(VERKO_SOURCE_DIR) / "screw" / "calc" / "tests" / "golden" / name;
    const char* update = std::getenv("VERKO_UPDATE_GOLDEN");
    // Only the exact value "1" rewrites the copies; with any other value the comparison runs.
    if (update != nullptr && std::string_view(update) == "1") {
        fs::create_directories(path.parent_path());
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << written;
        // A fatal assertion leaves this function only, so the loop in GoldenResultFiles goes on to
        // its remaining cases.
        ASSERT_TRUE(out.good()) << path;
        return;
    }
    std::ifstream in(path, std::ios::binary);
    ASSERT_TRUE(in.is_open()) << path << " is missing; VERKO_UPDATE_GOLDEN=1 writes it";
    const std::string golden(std::istreambuf_iterator<char>(in), {});
    EXPECT_EQ(written, golden) << path;
}

TEST_F(ResultTest, GoldenResultFiles) {
    for (const testing::TableCase& c : testing::TableCases()) {
        SCOPED_TRACE(c.file);
        // The box strings last from case to case, so the one that does not belong to the kind is
        // emptied in each pass.
        singBox = c.kind == 3 ? "A warning of the single-stage screen" : "";
        compBox = c.kind != 3 ? "A warning of the two-stage screen" : "";
        ScrewState& s = ComputedPoint(c.kind, c.adjust);
        if (s.gRef == "R134a") {
            // What the comparison run with R22 would have kept.
            s.gCapacitySaved = s.gCapacity * 1.02;
            s.gPowerSaved = s.gPower * 0.97;
            // ComputedPoint stored the column before the saved values were set, so the point is
            // stored again; as point 1 it replaces the earlier column.
            StoreResultColumn(s, 1);
        }
        WriteResultFile(s, context);
        ExpectGolden(c.file, ReadWhole(PathOf(kResultFileName)));
    }
}

}  // namespace
}  // namespace verko::screw
