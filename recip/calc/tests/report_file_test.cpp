// The report file datarres.tmp and its three writers: layout, cells, limit marks,
// masking, remark lines, the European rows, the torque block, golden files and a sweep
// over the envelope of every series.

#include "recip/calc/points/report_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "platform/appdata/settings.h"
#include "platform/appdata/tests/program_folder_fixture.h"
#include "platform/appdata/units.h"
#include "platform/appdata/words.h"
#include "platform/runtime/checked_math.h"
#include "platform/testing/program_folder.h"
#include "recip/calc/catalogue/accessories.h"
#include "recip/calc/catalogue/model_catalogue.h"
#include "recip/calc/curves/discharge_temp.h"
#include "recip/calc/curves/point_performance.h"
#include "recip/shared_layers.h"
#include "refrigerant/testing/test_velmic.h"

namespace verko::recip {
namespace {

namespace fs = std::filesystem;

// Builds calculated points by hand, has the three report writers turn them into datarres.tmp, and
// checks the text line by line. SingleStage, UnitTwoStage and Compound supply the states, the
// fixture's Write helpers write the file and read it back as lines, and RowOf, IndexOf and the
// remark helpers pick out what a test compares. The writers also change the state they get (model
// name, limit flag, warning text) and the global unit names, so tests check those too. Golden
// files pin three whole reports, and the sweeps at the end build reports in memory and look for
// non-finite text.
const Props& TestProps() {
    // Built on the first call and kept until the process ends, so a test may hold the reference as
    // long as it likes.
    static const Props props(verko::testing::TestVelmic());
    return props;
}

// ---- Reading a report back ------------------------------------------------------------------

std::vector<std::string> Split(std::string_view text, std::string_view separator) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    // The separator must not be empty: it would be found at the start each time and the search
    // would never move on.
    for (std::size_t at = text.find(separator); at != std::string_view::npos;
         at = text.find(separator, start)) {
        parts.emplace_back(text.substr(start, at - start));
        start = at + separator.size();
    }
    // The rest after the last separator is added even when it is empty, so n separators give n + 1
    // parts. "T104, tab, F4HA2, tab" has three fields, the last one empty, and an empty text still
    // has one part, which is why callers may read fields[0].
    parts.emplace_back(text.substr(start));
    return parts;
}

// The lines of a report; every line ends in CR LF, the last one included.
std::vector<std::string> Lines(const std::string& text) {
    // These are EXPECT checks because the function returns a value, and a fatal ASSERT can only be
    // used in a function returning void.
    EXPECT_TRUE(text.ends_with("\r\n"));
    std::vector<std::string> lines = Split(text, "\r\n");
    lines.pop_back();  // after the last CR LF
    // Splitting on the pair leaves a lone CR or LF inside a line, and this check catches it.
    for (const std::string& line : lines) EXPECT_EQ(line.find_first_of("\r\n"), std::string::npos) << line;
    return lines;
}

std::vector<std::string> Fields(std::string_view line) {
    return Split(line, "\t");
}

// The fields of the `occurrence`-th line whose first field is `label`; empty when none.
std::vector<std::string> RowOf(const std::vector<std::string>& lines, std::string_view label,
                               int occurrence = 0) {
    // A label can stand on more than one row. T142 is first the volume flow and then the mass
    // flow, so occurrence 1 fetches the second.
    for (const std::string& line : lines) {
        std::vector<std::string> fields = Fields(line);
        // The counter is touched only when the label matches, because the right side of the
        // condition is not evaluated otherwise.
        if (fields[0] == label && occurrence-- == 0) return fields;
    }
    // Callers that go on to back() or an index need the row to be there, since an empty vector has
    // no such element. Tests for a missing row compare the whole result with an empty vector.
    return {};
}

// The whole line must match, so "T191" counts a remark line and not a data row that merely begins
// with that label.
int CountLines(const std::vector<std::string>& lines, std::string_view text) {
    return static_cast<int>(std::count(lines.begin(), lines.end(), text));
}

// Index of the first line equal to `text`, or -1.
int IndexOf(const std::vector<std::string>& lines, std::string_view text) {
    // The index is signed so that -1 can stand for no match and callers can step back to the line
    // before.
    const auto it = std::find(lines.begin(), lines.end(), text);
    return it == lines.end() ? -1 : static_cast<int>(it - lines.begin());
}

// The lines from "<Remarks>" to the end.
std::vector<std::string> RemarksPart(const std::vector<std::string>& lines) {
    const int at = IndexOf(lines, "<Remarks>");
    EXPECT_GE(at, 0);
    // EXPECT_GE only records the failure and goes on, so a missing heading must not reach the
    // iterator arithmetic with -1.
    return at < 0 ? std::vector<std::string>{} : std::vector<std::string>(lines.begin() + at, lines.end());
}

// The remark lines of the main words file ("Tnnn") after the last empty line.
std::vector<std::string> TrailingRemarks(const std::vector<std::string>& lines) {
    // The lines are read backwards and put in at the front, which restores their order. A report
    // ending in "", T192, T193 gives those two texts, and one that ends in an empty line gives
    // none.
    std::vector<std::string> remarks;
    for (auto it = lines.rbegin(); it != lines.rend() && !it->empty(); ++it)
        remarks.insert(remarks.begin(), *it);
    return remarks;
}

std::string Text(int n) {
    return "T" + std::to_string(n);
}

// Warning text of numbered main texts, each after CR LF.
std::string Warnings(std::initializer_list<int> numbers) {
    // Warnings({224, 230}) is CR LF T224 CR LF T230. The writers put the line break before each
    // text, so a warning text normally starts with one.
    std::string text;
    for (const int n : numbers) text += "\r\n" + Text(n);
    return text;
}

// ---- States ------------------------------------------------------------------------------

// Every column 1..points of `array` holds the same point (row r from point[r]).
template <std::size_t N>
void FillPoints(ResultArray& array, int rows, const std::array<float, N>& point, int points) {
    // Rows and columns count from 1, as they do in the result arrays. Element 0 of the point is a
    // filler that is never copied, so the point needs one element more than there are rows: 25 for
    // 24 rows.
    array.Redim(rows, points);
    for (int k = 1; k <= points; ++k)
        for (int row = 1; row <= rows; ++row) array.At(row, k) = point[row];
}

// The inputs both two-stage screens hold alike: R22 with 5 K superheat and subcooling.
void SetTwoStageInputs(TwoStageStateBase& s, int points) {
    // Takes the common base class so that both two-stage states can use it. The caller still has
    // to set series and cylinders and fill the result array.
    s.Ref = "R22";
    s.Sh = 5;
    s.Sc = 5;
    s.Shm = 3;
    s.Scm = 4;
    s.VolEffFactor = 1;
    s.PowerFactor = 1;
    // Flags in these states are numbers, with -1 for true. A 0 here makes the single-unit report
    // fail its columns with text 257.
    s.PointValid = -1;
    s.PointCount = static_cast<std::int16_t>(points);
}

// An R22 HA 4-cylinder point well inside its envelope (internal units, rows 1-24).
constexpr std::array<float, 25> kSinglePoint = {0,     100000, 30, 1200, 100,  35,    -10, -5, 3.6f,
                                                13.8f, 200,    90, 2200, 5000, 0.75f, 150, 40, 2200,
                                                3.88f, 10,     11, 12,   13,   14,    15};

SingleStageState SingleStage(int points = 1) {
    SingleStageState s;
    s.Ref = "R22";
    s.Seri = "HA";
    s.Cyl = 4;
    s.Sh = 5;
    s.Sc = 5;
    s.VolEffFactor = 1;
    s.PowerFactor = 1;
    s.PointCount = static_cast<std::int16_t>(points);
    // The point is chosen so that its cells are easy to trace: row 1 holds 100000 and shows as
    // 100.0 Mcal/h, row 9 holds 13.8 and shows unchanged as the discharge pressure.
    FillPoints(s.SingleStageResultArray, kSingleStageResultRows, kSinglePoint, points);
    return s;
}

// An R22 HB 62 point of the single-unit two-stage machine inside its envelope (rows 1-43).
constexpr std::array<float, 44> kUnitPoint = {
    0,   60000, 40,   1000, 100,  35,   -35,   -30,  1.35f, 13.8f, 100, 300, -3,    5,    80,
    70,  4.5f,  1400, 400,  1800, 3000, 20000, 0.8f, 0.7f,  220,   20,  30,  0.57f, 8000, 6000,
    160, 120,   60,   0,    8,    6,    3,     0,    20,    21,    22,  23,  24,    25};

UnitTwoStageState UnitTwoStage(int points = 1) {
    UnitTwoStageState s;
    SetTwoStageInputs(s, points);
    s.Seri = "HB";
    // This is a cylinder code and not a count. The sweep below passes such codes through
    // TotalCylindersFromCode before it asks which refrigerants are allowed.
    s.Cyl = 62;
    FillPoints(s.UnitTwoStageResultArray, kTwoStageResultRows, kUnitPoint, points);
    return s;
}

// An R22 compound pair, HA 4 high stage over HB 6 low stage (rows 1-43).
constexpr std::array<float, 44> kCompoundPoint = {
    0,  60000, 25,   15,   1000, 1200, 100, 100,  35,   -35,  -30,   1.35f, 13.8f, 100, 300,
    -3, 5,     80,   70,   4.5f, 1400, 400, 1800, 2000, 1000, 20000, 0.8f,  0.7f,  220, 20,
    30, 0.57f, 8000, 6000, 160,  120,  40,  20,   0,    8,    6,     2,     1,     0};

CompoundState Compound(int points = 1) {
    CompoundState s;
    SetTwoStageInputs(s, points);
    s.SeriHigh = "HA";
    s.CylHigh = 4;
    s.SeriLow = "HB";
    s.CylLow = 6;
    // The compound rows are numbered differently from the single-unit ones, because power and
    // speed come once for each machine. The discharge pressure is row 12 here and row 9 there, the
    // intermediate pressure row 19 and row 16. The rows end without torques.
    FillPoints(s.CompoundResultArray, kTwoStageResultRows, kCompoundPoint, points);
    return s;
}

// ---- Fixture -------------------------------------------------------------------------------

// Main texts read "Tnnn" and sub texts "Snnn", so a report shows which numbers it used.
class ReportFileTest : public appdata::testing::ProgramFolderTest {
  protected:
    void SetUp() override {
        ProgramFolderTest::SetUp();
        std::string main, sub;
        // The range covers the main texts that the reports in these tests use, so a label in a
        // report is the number of the text it came from. The sub file needs only 850, the heading
        // of the torque block.
        for (int n = 100; n <= 260; ++n)
            main += FormatMessageKey(static_cast<std::int16_t>(n)) + " T" + std::to_string(n) + "\r\n";
        sub += "850: S850\r\n";
        WriteFile("MaiWordR.txt", main);
        WriteFile("SubWordR.txt", sub);
        // The file names are set directly, so the texts do not depend on the language named in
        // environmentText, which several tests change.
        App().gMainWordsFile = "MaiWordR.txt";
        App().gSubWordsFile = "SubWordR.txt";
        options.mnuUnit = 1;  // GI: the internal units of most quantities
        options.environmentText = "Ejpn_Wjpn_Pjpn_Upcg_Lfac";
        options.torqueDetail = "off";
        options.versionText = "4.1";
        options.versionDate = "2000-09-29";
        // A fixed date keeps the expected lines and the golden files the same on any day.
        options.today = [] { return ReportDate{2024, 3, 7}; };
    }

    // The state is passed by reference without const because the writer stores its findings there,
    // and tests read them after the call. A failed write is recorded, and the file is read back
    // all the same.
    std::vector<std::string> WriteSingle(SingleStageState& s) {
        EXPECT_TRUE(WriteSingleStageReport(TestProps(), s, options));
        return Lines(ReadFile(kReportFileName));
    }
    std::vector<std::string> WriteUnit(UnitTwoStageState& s) {
        EXPECT_TRUE(WriteUnitTwoStageReport(TestProps(), s, options));
        return Lines(ReadFile(kReportFileName));
    }
    std::vector<std::string> WriteCompound(CompoundState& s) {
        EXPECT_TRUE(WriteCompoundTwoStageReport(TestProps(), s, options));
        return Lines(ReadFile(kReportFileName));
    }

    // A new fixture object is made for each test, so changes to the options do not reach the next
    // one. Within a test they stay in force for each later write until they are set back.
    ReportOptions options;

  private:
};

// ---- Single-stage report -------------------------------------------------------------------

TEST_F(ReportFileTest, SingleStageCleanPointWholeFile) {
    SingleStageState s = SingleStage();
    // Put there to show that the warnings of an earlier report do not survive.
    s.WarningText = "stale";
    // Most cells show three significant digits: 3.6 becomes 3.60 and 5 becomes 5.00. The model row
    // ends in a tab because each point has a cell there for a mark letter, empty for a point
    // without findings. The 30.1 in row T109 is 100000 divided by 3320.
    const std::vector<std::string> expected = {
        "< TitleJ >",
        "T100",
        "T156\t4.1\t2000-09-29",
        "",
        "<Data>",
        "T103\t03-07-2024",
        "T107\tR22",
        "T104\tF4HA2\t",
        "T108\t[Mcal/h]\t100.0",
        "T109\t[JRt]\t30.1",
        "T110\t[kW]\t30.0",
        "",
        "T113\t[Rpm]\t 1200",
        "T116\t[%]\t100",
        "T119\t[degC]\t35.0",
        "T120\t[degC]\t-10.0",
        "T121\t[degC]\t5.00",
        "T124\t[degC]\t5.00",
        "T127\t[degC]\t-5.00",
        "T129\t[kgf/cm2A]\t3.60",
        "T130\t[kgf/cm2A]\t13.8",
        "T131\t[kgf/cm2A]\t0.00",
        "T132\t[kgf/cm2A]\t0.00",
        "",
        "T133\t[m3/h]\t200",
        "T138\t[degC]\t90.0",
        "T142\t[m3/h]\t150",
        "T161\t[m3/h]\t40.0",
        "T142\t[Kgf/h]\t2200",
        "T161\t[Kgf/h]\t2200",
        "T146\t[Mcal/h]\t5.00",
        "<Remarks>",
        "T165\t[-]\t3.88",
        "",
        "T177",
        "",
        "T180",
        "",
    };
    EXPECT_EQ(WriteSingle(s), expected);
    EXPECT_EQ(s.ModelName, "F4HA2");
    EXPECT_EQ(s.ResultsWithinLimits, -1);
    EXPECT_EQ(s.WarningText, "");  // each report starts from an empty warning text
    // The writer applies the chosen unit item to the global settings, so these names change along
    // with the report.
    EXPECT_EQ(App().gUnitSystem, "GI");
    EXPECT_EQ(App().gPressureUnit, "kgf/cm2A");
    // Replaced whole, no temporary file left behind.
    EXPECT_EQ(FileNames(), (std::vector<std::string>{"MaiWordR.txt", "SubWordR.txt", "datarres.tmp"}));
    EXPECT_TRUE(problems.empty());
}

TEST_F(ReportFileTest, SpeedCellsHaveOneDecimalAndALeadingBlank) {
    // A fraction that rounds to zero is dropped, so 1000.04 shows as 1000. The value 700.25 is
    // exact in binary, so 700.3 shows that a half is rounded up and not to the even digit.
    const struct {
        float speed;
        const char* cell;
    } cases[] = {{1450, " 1450"}, {987.65f, " 987.7"}, {1000.04f, " 1000"}, {0, " 0"}, {700.25f, " 700.3"}};
    for (const auto& c : cases) {
        SingleStageState s = SingleStage();
        s.SingleStageResultArray.At(3, 1) = c.speed;
        options.mnuProtect = true;  // the speed may leave the envelope; keep the cells
        // Without this the limit marks would follow the digits, as in " 0*", and the comparison
        // would be about more than the number format.
        options.mnuOutFormProtect = true;
        EXPECT_EQ(RowOf(WriteSingle(s), "T113"), (std::vector<std::string>{"T113", "[Rpm]", c.cell}))
            << c.speed;
    }
}

TEST_F(ReportFileTest, UnitSystemsNameTheirUnitsAndConvert) {
    // Each system differs by its factors from the same stored point: 100 Mcal/h times 1.163 is
    // 116.3 kW, and 13.8 kgf/cm2 times 14.223 is 196 PSIA. A temperature takes the offset, 90 degC
    // being 194 F, but the superheat is a difference and 5 K becomes 9.00 F.
    const struct {
        std::int16_t item;
        const char* system;
        std::vector<std::string> capacity, tons, power, pd, td, volume, mass, sh;
    } cases[] = {
        {0,
         "SI",
         {"T108", "[kW]", "116.3"},
         {"T109", "[TR]", "33.1"},
         {"T110", "[kW]", "30.0"},
         {"T130", "[MPaA]", "1.35"},
         {"T138", "[degC]", "90.0"},
         {"T142", "[m3/h]", "150"},
         {"T142", "[Kg/h]", "2200"},
         {"T121", "[degC]", "5.00"}},
        {1,
         "GI",
         {"T108", "[Mcal/h]", "100.0"},
         {"T109", "[JRt]", "30.1"},
         {"T110", "[kW]", "30.0"},
         {"T130", "[kgf/cm2A]", "13.8"},
         {"T138", "[degC]", "90.0"},
         {"T142", "[m3/h]", "150"},
         {"T142", "[Kgf/h]", "2200"},
         {"T121", "[degC]", "5.00"}},
        {2,
         "FI",
         {"T108", "[kBTU/H]", "396.8"},
         {"T109", "[TR]", "33.1"},
         {"T110", "[HP]", "40.2"},
         {"T130", "[PSIA]", "196"},
         {"T138", "[F]", "194"},
         {"T142", "[CFM]", "88.3"},
         {"T142", "[LB/H]", "4850"},
         {"T121", "[F]", "9.00"}},
    };
    for (const auto& c : cases) {
        SingleStageState s = SingleStage();
        options.mnuUnit = c.item;
        options.torqueDetail = "on";
        const std::vector<std::string> lines = WriteSingle(s);
        EXPECT_EQ(App().gUnitSystem, c.system);
        EXPECT_EQ(RowOf(lines, "T108"), c.capacity) << c.system;
        EXPECT_EQ(RowOf(lines, "T109"), c.tons) << c.system;
        EXPECT_EQ(RowOf(lines, "T110"), c.power) << c.system;
        EXPECT_EQ(RowOf(lines, "T130"), c.pd) << c.system;
        EXPECT_EQ(RowOf(lines, "T138"), c.td) << c.system;
        EXPECT_EQ(RowOf(lines, "T142"), c.volume) << c.system;
        // The second row with this label holds the mass flow, the first one the volume flow.
        EXPECT_EQ(RowOf(lines, "T142", 1), c.mass) << c.system;
        EXPECT_EQ(RowOf(lines, "T121"), c.sh) << c.system;
        // The speed is shown the same in every system.
        EXPECT_EQ(RowOf(lines, "T113"), (std::vector<std::string>{"T113", "[Rpm]", " 1200"})) << c.system;
    }
    // No item checked: the unit system stays as it is.
    SingleStageState s = SingleStage();
    // The loop ended with item 2, so FI is the system that has to remain. A different last case
    // would change what is expected here.
    options.mnuUnit = -1;
    EXPECT_EQ(RowOf(WriteSingle(s), "T108")[1], "[kBTU/H]");
    EXPECT_EQ(App().gUnitSystem, "FI");
}

// Rows 19 to 24 of the point hold 10 to 15, one for each torque line. In lbf.ft the last is 15
// times 7.2329 = 108.49, shown as 108.
TEST_F(ReportFileTest, TorqueBlockInEachUnitAndUnchangedByARewrite) {
    const struct {
        std::int16_t item;
        const char* unit;
        std::vector<std::string> to, tf;
    } cases[] = {
        // 10 and 15 kgf.m times 9.80665, 1 and 7.232892184773199.
        {0, "[N.m]", {"To", "[N.m]", "98.1"}, {"Tf", "[N.m]", "147"}},
        {1, "[Kgf.m]", {"To", "[Kgf.m]", "10.0"}, {"Tf", "[Kgf.m]", "15.0"}},
        {2, "[lbf.ft]", {"To", "[lbf.ft]", "72.3"}, {"Tf", "[lbf.ft]", "108"}},
    };
    options.torqueDetail = "on";
    for (const auto& c : cases) {
        options.mnuUnit = c.item;
        SingleStageState s = SingleStage();
        const std::vector<std::string> first = WriteSingle(s);
        const int at = IndexOf(first, "S850");
        // Has to be fatal, because the next lines index around this position and -1 or 0 would
        // leave the vector.
        ASSERT_GT(at, 0) << c.unit;
        EXPECT_EQ(first[at - 1], "");
        const char* labels[] = {"To", "Tb", "ToL", "TbL", "Tu", "Tf"};
        for (int i = 0; i < 6; ++i) {
            const std::vector<std::string> row = Fields(first[at + 1 + i]);
            // The row is checked for three fields before its second one is read.
            ASSERT_EQ(row.size(), 3u);
            EXPECT_EQ(row[0], labels[i]);
            EXPECT_EQ(row[1], c.unit);
        }
        EXPECT_EQ(RowOf(first, "To"), c.to);
        EXPECT_EQ(RowOf(first, "Tf"), c.tf);
        // The stored torques stay as they were: a second rewrite gives the same file.
        EXPECT_EQ(s.SingleStageResultArray.At(19, 1), 10.0f);
        EXPECT_EQ(WriteSingle(s), first);
    }
    // Without the detail there is no block.
    options.torqueDetail = "off";
    SingleStageState s = SingleStage();
    EXPECT_EQ(IndexOf(WriteSingle(s), "S850"), -1);
}

TEST_F(ReportFileTest, DischargePressureAboveItsLimitMasksTheColumn) {
    // Series L with a suction pressure of 7: only the discharge pressure crosses its limit.
    SingleStageState s = SingleStage();
    s.Seri = "L";
    s.SingleStageResultArray.At(8, 1) = 7.0f;
    // With suction at 7 the difference is 14.5 and the ratio about 3.1, so no second finding joins
    // this one.
    s.SingleStageResultArray.At(9, 1) = 21.5f;  // above 21.0332
    options.torqueDetail = "on";
    const std::vector<std::string> lines = WriteSingle(s);
    EXPECT_EQ(s.ResultsWithinLimits, 0);
    EXPECT_EQ(s.WarningText, Warnings({222}));
    // What the calculation produced is hidden: capacity, power, discharge temperature, the loads,
    // the efficiency and the torques.
    for (const char* label :
         {"T108", "T109", "T110", "T138", "T146", "T165", "To", "Tb", "ToL", "TbL", "Tu", "Tf"})
        EXPECT_EQ(RowOf(lines, label).back(), "XXXXXXX") << label;
    for (int occurrence : {0, 1}) {
        EXPECT_EQ(RowOf(lines, "T142", occurrence).back(), "XXXXXXX");
        EXPECT_EQ(RowOf(lines, "T161", occurrence).back(), "XXXXXXX");
    }
    // What was entered or leads to the verdict stays readable, above all the pressure with its
    // star, so the reader can see why the column is masked.
    const std::pair<const char*, const char*> kept[] = {
        {"T113", " 1200"}, {"T116", "100"},  {"T119", "35.0"},  {"T120", "-10.0"},
        {"T121", "5.00"},  {"T124", "5.00"}, {"T127", "-5.00"}, {"T129", "7.00"},
        {"T130", "21.5*"}, {"T131", "0.00"}, {"T132", "0.00"},  {"T133", "200"}};
    for (const auto& [label, cell] : kept) EXPECT_EQ(RowOf(lines, label).back(), cell) << label;
    EXPECT_EQ(RowOf(lines, "T104"), (std::vector<std::string>{"T104", "F4L2", ""}));
    // The finding is in the warning text of the state and in the mark, but it adds no remark line
    // of its own.
    EXPECT_EQ(TrailingRemarks(lines), std::vector<std::string>{});

    // Marks left out: the same masking, the plain pressure, remark 194.
    options.mnuOutFormProtect = true;
    const std::vector<std::string> unmarked = WriteSingle(s);
    EXPECT_EQ(RowOf(unmarked, "T130").back(), "21.5");
    EXPECT_EQ(RowOf(unmarked, "T108").back(), "XXXXXXX");
    EXPECT_EQ(s.WarningText, Warnings({222}));
    EXPECT_EQ(TrailingRemarks(unmarked), std::vector<std::string>{"T194"});
}

TEST_F(ReportFileTest, ProtectionReleasedShowsTheValuesWithTheirMarks) {
    SingleStageState s = SingleStage();
    s.Seri = "L";
    s.SingleStageResultArray.At(8, 1) = 7.0f;
    s.SingleStageResultArray.At(9, 1) = 21.5f;
    s.SingleStageResultArray.At(11, 1) = 125.0f;  // above 120 for R22
    // With this set a failed column keeps its figures. The findings are still collected, the limit
    // flag is still 0 and the cells still carry their marks.
    options.mnuProtect = true;
    const std::vector<std::string> lines = WriteSingle(s);
    EXPECT_EQ(s.ResultsWithinLimits, 0);
    EXPECT_EQ(s.WarningText, Warnings({222, 225}));
    EXPECT_EQ(RowOf(lines, "T108").back(), "100.0");
    EXPECT_EQ(RowOf(lines, "T130").back(), "21.5*");
    EXPECT_EQ(RowOf(lines, "T138").back(), "125*");
    // Text 192 appears whenever protection is released, 193 joins it when a point is outside its
    // limits.
    EXPECT_EQ(TrailingRemarks(lines), (std::vector<std::string>{"T192", "T193"}));

    // Protection released and every point inside: 192 alone.
    SingleStageState clean = SingleStage();
    EXPECT_EQ(TrailingRemarks(WriteSingle(clean)), std::vector<std::string>{"T192"});
}

// A failed calculation leaves a column of zeros. The report has to cope with zero pressures and a
// zero speed, print them as ordinary numbers and still mark the speed as outside its range.
TEST_F(ReportFileTest, FailedZeroColumnWithProtectionShowsFormattedZeros) {
    SingleStageState s = SingleStage();
    for (int row = 1; row <= kSingleStageResultRows; ++row) s.SingleStageResultArray.At(row, 1) = 0.0f;
    options.mnuProtect = true;
    const std::vector<std::string> lines = WriteSingle(s);
    EXPECT_EQ(s.ResultsWithinLimits, 0);
    EXPECT_EQ(RowOf(lines, "T108").back(), "0.00");
    EXPECT_EQ(RowOf(lines, "T113").back(), " 0*");
    EXPECT_EQ(RowOf(lines, "T165").back(), "0.000");
    EXPECT_EQ(TrailingRemarks(lines), (std::vector<std::string>{"T189", "T192", "T193"}));
}

TEST_F(ReportFileTest, SingleStageMarksFindingsAndRemarks) {
    // Each case changes one stored value of the clean point and sees what that alone causes. The
    // marks are a star for a range limit, a plus for belt or power, a slash for the pressure ratio
    // and a minus for the pressure difference.
    const struct {
        const char* name;
        const char* ref;
        const char* seri;
        std::int16_t cyl;
        int row;
        float value;
        std::vector<std::string> model;  // model row
        const char* markedLabel;
        const char* markedCell;
        std::vector<std::string> remarks;
        // Only a crossed envelope limit turns this to 0. Belt, power, pump, BB and H type are
        // notes on an allowed point and leave it at -1. The ratio case does the opposite: 13.8 /
        // 1.3 = 10.6 fails the point but adds no remark.
        std::int16_t within;
    } cases[] = {
        // Belt limit only: "+" on the speed, not masked, remark 191.
        {"belt", "R22", "K", 4, 3, 1800.5f, {"T104", "F4K2", ""}, "T113", " 1800.5*+", {"T191"}, 0},
        {"belt alone", "R22", "C", 4, 3, 1600, {"T104", "F4C2", ""}, "T113", " 1600+", {"T191"}, -1},
        {"pump", "R22", "HA", 4, 3, 700, {"T104", "F4HA2", "o"}, "T113", " 700", {"T189"}, -1},
        {"BB", "R22", "HA", 4, 8, 5.5f, {"T104", "F4HA2", "B"}, "T129", "5.50", {"T190"}, -1},
        {"H type", "R22", "K", 8, 9, 17, {"T104", "F8K2", "H"}, "T130", "17.0", {"T188"}, -1},
        {"power", "R22", "HA", 4, 2, 80, {"T104", "F4HA2", ""}, "T110", "80.0+", {"T191"}, -1},
        {"twelve-cylinder K", "R22", "K", 12, 3, 1200, {"T104", "F12K2", ""}, "T113", " 1200", {"T235"}, -1},
        {"sixteen cylinders",
         "R22",
         "HB",
         16,
         3,
         1000,
         {"T104", "F16HB2", ""},
         "T113",
         " 1000",
         {"T203"},
         -1},
        {"blend R404A", "R404A", "HA", 4, 3, 1200, {"T104", "F4HA", ""}, "T113", " 1200", {"T187"}, -1},
        {"two-cylinder K ammonia",
         "AMMONIA",
         "K",
         2,
         3,
         1200,
         {"T104", "N2K", ""},
         "T113",
         " 1200",
         {"T205"},
         -1},
        {"ratio", "R22", "HA", 4, 8, 1.3f, {"T104", "F4HA2", ""}, "T129", "1.30/", {}, 0},
    };
    for (const auto& c : cases) {
        SingleStageState s = SingleStage();
        s.Ref = c.ref;
        s.Seri = c.seri;
        s.Cyl = c.cyl;
        // Where the case is about the model itself, as with twelve or sixteen cylinders, the value
        // lies inside the range and the remark comes from series, count or refrigerant.
        s.SingleStageResultArray.At(c.row, 1) = c.value;
        if (std::string_view(c.ref) == "AMMONIA") s.SingleStageResultArray.At(11, 1) = 100;
        const std::vector<std::string> lines = WriteSingle(s);
        EXPECT_EQ(RowOf(lines, "T104"), c.model) << c.name;
        EXPECT_EQ(RowOf(lines, c.markedLabel).back(), c.markedCell) << c.name;
        EXPECT_EQ(TrailingRemarks(lines), c.remarks) << c.name;
        EXPECT_EQ(s.ResultsWithinLimits, c.within) << c.name;
    }
}

// A point can have several findings, but its model cell has room for one letter. The warning text
// keeps all of them in the order of the checks.
TEST_F(ReportFileTest, LaterModelMarkWinsAndWarningsKeepTheirOrder) {
    SingleStageState s = SingleStage();
    s.Seri = "K";
    s.Cyl = 8;
    s.SingleStageResultArray.At(3, 1) = 2000;  // Rpm and Belt
    s.SingleStageResultArray.At(9, 1) = 22;    // inside 25.0332 for K with R22, but at least 17: H type
    std::vector<std::string> lines = WriteSingle(s);
    EXPECT_EQ(s.WarningText, Warnings({224, 230, 234}));
    EXPECT_EQ(RowOf(lines, "T113").back(), " 2000*+");
    EXPECT_EQ(RowOf(lines, "T104").back(), "");  // the "H" of a masked column is emptied
    EXPECT_EQ(TrailingRemarks(lines), (std::vector<std::string>{"T188", "T191"}));
    // The first report masked this column and emptied its letter. Releasing the protection brings
    // the letter back, so it was found both times.
    options.mnuProtect = true;
    lines = WriteSingle(s);
    EXPECT_EQ(RowOf(lines, "T104").back(), "H");

    // Pump, then BB on one point: the later letter wins.
    SingleStageState p = SingleStage();
    p.Seri = "HA";
    p.SingleStageResultArray.At(3, 1) = 700;   // Pump (and Rpm min 650: inside)
    p.SingleStageResultArray.At(8, 1) = 5.5f;  // BB
    options.mnuProtect = true;
    const std::vector<std::string> marked = WriteSingle(p);
    EXPECT_EQ(RowOf(marked, "T104").back(), "B");
    // Both findings are in the text although only the B is left in the cell.
    EXPECT_EQ(p.WarningText, Warnings({231, 233}));
}

TEST_F(ReportFileTest, OnlyTheFailedColumnIsMaskedAndTheWarningsAreThoseOfTheLastPoint) {
    // Three columns start out the same, so a difference between the cells of a row comes from the
    // changes below.
    SingleStageState s = SingleStage(3);
    // The discharge pressure fails twice: 22 is above its limit, and 22 - 3.6 = 18.4 is too large
    // a difference. The cell therefore gets a star and a minus.
    s.SingleStageResultArray.At(9, 2) = 22.0f;  // point 2: Pd and Pd - Ps
    s.SingleStageResultArray.At(3, 3) = 1451;   // point 3: Rpm and Belt
    const std::vector<std::string> lines = WriteSingle(s);
    EXPECT_EQ(RowOf(lines, "T108"),
              (std::vector<std::string>{"T108", "[Mcal/h]", "100.0", "XXXXXXX", "XXXXXXX"}));
    EXPECT_EQ(RowOf(lines, "T130"),
              (std::vector<std::string>{"T130", "[kgf/cm2A]", "13.8", "22.0*-", "13.8"}));
    EXPECT_EQ(RowOf(lines, "T113"), (std::vector<std::string>{"T113", "[Rpm]", " 1200", " 1200", " 1451*+"}));
    EXPECT_EQ(RowOf(lines, "T104"), (std::vector<std::string>{"T104", "F4HA2", "", "", ""}));
    // These are the speed and belt findings of point 3. What was found at point 2 shows only in
    // the marks of its column.
    EXPECT_EQ(s.WarningText, Warnings({224, 230}));
    EXPECT_EQ(s.ResultsWithinLimits, 0);
}

TEST_F(ReportFileTest, RepeatCalculationOfTwelvePointsGivesTwelveCells) {
    // Twelve points give 14 fields to a row: the label, the unit or model name, and one cell for
    // each point.
    SingleStageState s = SingleStage(12);
    s.SingleStageResultArray.At(2, 7) = 80;  // power on one point: the remark once
    s.SingleStageResultArray.At(2, 9) = 90;
    s.OilCoolerDX = -1;
    const std::vector<std::string> lines = WriteSingle(s);
    const int data = IndexOf(lines, "<Data>");
    const int remarks = IndexOf(lines, "<Remarks>");
    ASSERT_EQ(data, 4);
    EXPECT_EQ(Fields(lines[data + 3]).size(), 14u);  // the model row: n + 2 fields
    // Starts at the model row, because the date and refrigerant lines before it have a single
    // value whatever the number of points. Empty lines separate groups and have no cells.
    for (int i = data + 3; i < remarks; ++i) {
        if (!lines[i].empty()) {
            EXPECT_EQ(Fields(lines[i]).size(), 14u) << lines[i];
        }
    }
    EXPECT_EQ(RowOf(lines, "T165").size(), 14u);
    EXPECT_EQ(CountLines(lines, "T191"), 1);
    // Point k stands in field k + 1, counted from 0, so field 8 is point 7 with its power of 80.
    EXPECT_EQ(RowOf(lines, "T110")[8], "80.0+");
    EXPECT_EQ(CountLines(lines, "T197"), 1);  // oil cooler chosen, not the series' own, n > 1
}

// If the machine needs its oil cooler, the text is the same for one point or many. If it was only
// chosen, a repeat calculation uses another text: 197 in place of 178, or 198 in place of 179.
// With neither kind chosen it is 180.
TEST_F(ReportFileTest, OilCoolerLineByFlagsAndPointCount) {
    const struct {
        std::int16_t needed, dx, water;
        int points;
        const char* line;
    } cases[] = {
        {-1, -1, 0, 1, "T178"}, {-1, -1, 0, 3, "T178"}, {-1, 0, -1, 1, "T179"}, {-1, 0, -1, 3, "T179"},
        {0, -1, 0, 1, "T178"},  {0, -1, 0, 3, "T197"},  {0, 0, -1, 1, "T179"},  {0, 0, -1, 3, "T198"},
        {0, 0, 0, 1, "T180"},   {0, 0, 0, 3, "T180"},
    };
    for (const auto& c : cases) {
        SingleStageState s = SingleStage(c.points);
        s.OilCoolerNeeded = c.needed;
        s.OilCoolerDX = c.dx;
        s.OilCoolerWater = c.water;
        const std::vector<std::string> remarks = RemarksPart(WriteSingle(s));
        // "<Remarks>", COP, empty, superheat, empty, the oil-cooler line.
        ASSERT_GE(remarks.size(), 6u);
        EXPECT_EQ(remarks[5], c.line) << c.needed << c.dx << c.water << " n=" << c.points;
    }
}

TEST_F(ReportFileTest, EfficiencyFactorsAndEvaporatorSuperheat) {
    SingleStageState s = SingleStage();
    // A superheat in the evaporator other than 0 brings text 176 with its own T121 row. With 0 the
    // report has text 177 and no row.
    s.ShEvap = 3;
    // One factor away from 1 is enough to show both rows, so the power factor appears here with
    // 100.
    s.VolEffFactor = 0.95f;
    s.PowerFactor = 1.0f;
    options.mnuEv = true;
    std::vector<std::string> remarks = RemarksPart(WriteSingle(s));
    const std::vector<std::string> expected = {"<Remarks>",
                                               "T165\t[-]\t3.88",
                                               "T150\t[%]\t75",
                                               "T195",
                                               "T154\t[%]\t95",
                                               "T155\t[%]\t100",
                                               "",
                                               "T176",
                                               "T121\t[degC]\t3.00",
                                               "",
                                               "T180",
                                               ""};
    EXPECT_EQ(remarks, expected);
    // The star in the title tells of changed factors. It stands before the title when the
    // efficiencies are shown, and at the end, as in the last check of this test, when the factors
    // are in force but not shown.
    EXPECT_EQ(WriteSingle(s)[0], "<*TitleJ >");

    // Efficiency shown, both factors 1: no factor rows.
    s.VolEffFactor = 1.0f;
    remarks = RemarksPart(WriteSingle(s));
    EXPECT_EQ(IndexOf(remarks, "T195"), -1);
    EXPECT_EQ(remarks[2], "T150\t[%]\t75");
    // Efficiency not shown: no efficiency row and no factors, whatever they are.
    options.mnuEv = false;
    s.PowerFactor = 1.1f;
    const std::vector<std::string> lines = WriteSingle(s);
    EXPECT_EQ(RowOf(lines, "T150"), std::vector<std::string>{});
    EXPECT_EQ(IndexOf(lines, "T195"), -1);
    EXPECT_EQ(lines[0], "< TitleJ*>");
}

TEST_F(ReportFileTest, TitleMarkerFollowsTheCatalogueMode) {
    // The letter in the title follows the third part of the environment text, the one beginning
    // with P. A value that is not known leaves a blank there and does not stop the report.
    const struct {
        const char* environment;
        const char* marker;
    } cases[] = {
        {"Ejpn_Wjpn_Plab_Upcg_Lfac", "< TitleN >"}, {"Ejpn_Wjpn_Pusa_Upcg_Lfac", "< TitleU >"},
        {"Ejpn_Wjpn_Peur_Upcg_Lfac", "< TitleE >"}, {"Ejpn_Wjpn_Paus_Upcg_Lfac", "< TitleA >"},
        {"Ejpn_Wjpn_Pjpn_Upcg_Lfac", "< TitleJ >"}, {"Ejpn_Wjpn_Pxxx_Upcg_Lfac", "< Title >"},
    };
    for (const auto& c : cases) {
        options.environmentText = c.environment;
        SingleStageState s = SingleStage();
        EXPECT_EQ(WriteSingle(s)[0], c.marker);
    }
}

// The row names an oil separator by the volume of gas it has to pass, which is the mass flow times
// the specific volume at the discharge state. The test works backwards and stores the mass flow
// that gives a wanted volume.
TEST_F(ReportFileTest, EuropeanOilSeparatorRow) {
    const Props& props = TestProps();
    options.environmentText = "Ejpn_Wjpn_Peur_Upcg_Leur";
    SingleStageState s = SingleStage(3);
    ResultArray& a = s.SingleStageResultArray;
    // Point 1: a discharge gas flow of 30 m3/h, between QRB-80 and QRB-100, nearer 100.
    const double v = props.Zsvol("R22", 90, 13.8f);
    // The volume is the divisor of the next line, so a property that could not be found must stop
    // the test here.
    ASSERT_GT(v, 0);
    a.At(12, 1) = static_cast<float>(30.0 / v);
    // Point 2: discharge temperature at the condensing temperature.
    a.At(11, 2) = 35;
    a.At(5, 2) = 35;
    // Point 3: far too little gas; and the column fails (Pd), which never masks this row.
    a.At(12, 3) = 1;
    // A discharge pressure of 22 would mask the result cells of this column. The expected N.A.
    // shows that the separator row is outside that masking.
    a.At(9, 3) = 22;
    const std::vector<std::string> lines = WriteSingle(s);
    EXPECT_EQ(RowOf(lines, "T157"),
              (std::vector<std::string>{"T157", "[-]", "QRB-100", "------", "N.A.   "}));
    // The row stands right after the oil-cooler line.
    const int at = IndexOf(lines, "T180");
    ASSERT_GT(at, 0);
    EXPECT_TRUE(lines[at + 1].starts_with("T157\t"));

    // A refrigerant the library does not know has no specific volume: "N.A.".
    SingleStageState unknown = SingleStage();
    unknown.Ref = "R999";
    options.mnuProtect = true;
    EXPECT_EQ(RowOf(WriteSingle(unknown), "T157"), (std::vector<std::string>{"T157", "[-]", "N.A.   "}));

    // Other editions: no row.
    options.environmentText = "Ejpn_Wjpn_Peur_Upcg_Lfac";
    SingleStageState plain = SingleStage();
    EXPECT_EQ(RowOf(WriteSingle(plain), "T157"), std::vector<std::string>{});
}

TEST_F(ReportFileTest, HeaderLinesAndDate) {
    // The date is written month first with two digits for month and day. The clean report shows
    // the padding with 03-07-2024, this one the two-digit case.
    options.today = [] { return ReportDate{1999, 12, 31}; };
    options.versionText = "4.1  XE";
    SingleStageState s = SingleStage();
    s.Ref = "AMMONIA";
    s.SingleStageResultArray.At(11, 1) = 100;
    const std::vector<std::string> lines = WriteSingle(s);
    ASSERT_GT(lines.size(), 8u);
    EXPECT_EQ(lines[2], "T156\t4.1  XE\t2000-09-29");
    EXPECT_EQ(lines[3], "");
    EXPECT_EQ(lines[4], "<Data>");
    EXPECT_EQ(lines[5], "T103\t12-31-1999");
    EXPECT_EQ(lines[6], "T107\tAMMONIA");
    EXPECT_EQ(lines[7], "T104\tN4HA\t");
    EXPECT_EQ(CountLines(lines, "<Data>"), 1);
    EXPECT_EQ(CountLines(lines, "<Remarks>"), 1);
    // The local clock gives a date of ten characters.
    const ReportDate today = LocalToday();
    EXPECT_GE(today.year, 2024);
    EXPECT_TRUE(today.month >= 1 && today.month <= 12 && today.day >= 1 && today.day <= 31);
}

// The result array is never filled or dimensioned, so the writer must not read a single column.
// The model row has no tab after the name, because that tab belongs to the cell of a point, and
// the limit flag stays at -1 as nothing failed.
TEST_F(ReportFileTest, NoPointsGiveTheLayoutWithoutCells) {
    SingleStageState s;
    s.Ref = "R22";
    s.Seri = "HA";
    s.Cyl = 4;
    s.PointCount = 0;
    const std::vector<std::string> lines = WriteSingle(s);
    EXPECT_EQ(lines[7], "T104\tF4HA2");
    EXPECT_EQ(RowOf(lines, "T108"), (std::vector<std::string>{"T108", "[Mcal/h]"}));
    EXPECT_EQ(s.ResultsWithinLimits, -1);
}

TEST_F(ReportFileTest, NonFiniteStoredValuesAreMaskedNotWritten) {
    SingleStageState s = SingleStage(2);
    // The bad values sit in rows that are shown in different ways: capacity, the speed with its
    // own format, and a load.
    s.SingleStageResultArray.At(1, 1) = std::numeric_limits<float>::quiet_NaN();
    s.SingleStageResultArray.At(3, 2) = std::numeric_limits<float>::infinity();
    s.SingleStageResultArray.At(13, 2) = -std::numeric_limits<float>::infinity();
    // Protection is released so that nothing is masked for a crossed limit. The X cells below then
    // come from the values themselves, which cannot be printed as numbers.
    options.mnuProtect = true;
    options.environmentText = "Ejpn_Wjpn_Peur_Upcg_Leur";
    options.torqueDetail = "on";
    const std::string text = BuildSingleStageReport(TestProps(), s, options);
    // The search runs on a lower-case copy because the spelling of a printed non-finite number can
    // vary. It works since the test's own texts contain neither word.
    std::string lower = text;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    EXPECT_EQ(lower.find("nan"), std::string::npos);
    EXPECT_EQ(lower.find("inf"), std::string::npos);
    const std::vector<std::string> lines = Lines(text);
    EXPECT_EQ(RowOf(lines, "T108")[2], "XXXXXXX");
    // Only the start is compared, because an infinite speed is outside its limits as well and
    // marks may follow the X characters.
    EXPECT_TRUE(RowOf(lines, "T113")[3].starts_with("XXXXXXX"));
}

TEST_F(ReportFileTest, AFileThatCannotBeWrittenIsReported) {
    // A folder in the report file's place: the new file cannot take its name.
    fs::create_directory(PathOf(kReportFileName));
    // The file inside keeps the folder from being empty, so it cannot simply be replaced, and its
    // content shows later that nothing was touched.
    WriteFile("datarres.tmp/kept", "x");
    SingleStageState s = SingleStage();
    // Gives the limit check something to find, so that the flag below proves the points were
    // evaluated although no file could be written.
    s.SingleStageResultArray.At(9, 1) = 22;
    EXPECT_FALSE(WriteSingleStageReport(TestProps(), s, options));
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].message.find("datarres.tmp"), std::string::npos);
    EXPECT_EQ(ReadFile("datarres.tmp/kept"), "x");
    // The new content must not be left behind under another name after the failure.
    EXPECT_EQ(FileNames(), (std::vector<std::string>{"MaiWordR.txt", "SubWordR.txt", "datarres.tmp"}));
    // The state is updated all the same.
    EXPECT_EQ(s.ResultsWithinLimits, 0);
    EXPECT_EQ(s.ModelName, "F4HA2");
}

// ---- Single-unit two-stage report ----------------------------------------------------------

TEST_F(ReportFileTest, UnitTwoStageCleanPointRowsInOrder) {
    UnitTwoStageState s = UnitTwoStage();
    s.WarningText = "stale";
    // With both coolers and the efficiencies on, the report has its fullest remarks part. The
    // factors are still 1, so the efficiency rows stand without factor rows.
    options.mnuIntCooler = true;
    options.mnuGasCooler = true;
    options.mnuEv = true;
    s.OilCoolerDX = -1;
    const std::vector<std::string> lines = WriteUnit(s);
    // Nearly all rows of the point have values of their own, so a swapped row shows up. The
    // intercooler block after T170 takes rows 34, 30 and 28 (8, 160, 8000), the gas-cooler block
    // after T172 rows 35, 31 and 29 (6, 120, 6000), and the oil cooler after T178 rows 36 and 32.
    const std::vector<std::string> expected = {
        "< TitleJ >",
        "T101",
        "T156\t4.1\t2000-09-29",
        "",
        "<Data>",
        "T103\t03-07-2024",
        "T107\tR22",
        "T104\tF62HB2\t",
        "T108\t[Mcal/h]\t60.0",
        "T109\t[JRt]\t18.1",
        "T110\t[kW]\t40.0",
        "",
        "T113\t[Rpm]\t 1000",
        "T116\t[%]\t100",
        "T119\t[degC]\t35.0",
        "T120\t[degC]\t-35.0",
        "T122\t[degC]\t5.00",
        "T123\t[degC]\t3.00",
        "T125\t[degC]\t4.00",
        "T124\t[degC]\t5.00",
        "T128\t[degC]\t-30.0",
        "T129\t[kgf/cm2A]\t1.35",
        "T130\t[kgf/cm2A]\t13.8",
        "T131\t[kgf/cm2A]\t0.00",
        "T132\t[kgf/cm2A]\t0.00",
        "",
        "T134\t[m3/h]\t100",
        "T135\t[m3/h]\t300",
        "T136\t[degC]\t-3.00",
        "T137\t[degC]\t5.00",
        "T139\t[degC]\t80.0",
        "T140\t[degC]\t70.0",
        "T141\t[kgf/cm2A]\t4.50",
        "T143\t[m3/h]\t30.0",
        "T144\t[m3/h]\t20.0",
        "T145\t[m3/h]\t220",
        "T143\t[Kgf/h]\t1800",
        "T144\t[Kgf/h]\t400.0",
        "T145\t[Kgf/h]\t1400",
        "T146\t[Mcal/h]\t3.00",
        "T149\t[Mcal/h]\t20.0",
        "<Remarks>",
        "T162\t[-]\t0.570",
        "T151\t[%]\t80",
        "T152\t[%]\t70",
        "",
        "T177",
        "",
        "T178",
        "T163\t[m3/h]\t3.00",
        "T163\t[Kgf/h]\t60.00",
        "",
        "T170",
        "T163\t[m3/h]\t8.00",
        "T163\t[Kgf/h]\t160.0",
        "T164\t[Mcal/h]\t8.00",
        "T172",
        "T163\t[m3/h]\t6.00",
        "T163\t[Kgf/h]\t120.0",
        "T164\t[Mcal/h]\t6.00",
        "",
        "T175",
        "",
    };
    EXPECT_EQ(lines, expected);
    EXPECT_EQ(s.ModelName, "F62HB2");
    EXPECT_EQ(s.ResultsWithinLimits, -1);
    EXPECT_EQ(s.WarningText, "");
}

// The intermediate pressure must lie between suction and discharge, here 1.35 and 13.8. A point
// that breaks this, or whose calculation is flagged as not valid, is rejected before the envelope
// checks.
TEST_F(ReportFileTest, UnitTwoStageIntermediatePressureTests) {
    const struct {
        const char* name;
        float pm;
        std::int16_t pointValid;
        // The whole text is compared, because the first case has no line break before its number
        // and the other two have one.
        std::string warning;
    } cases[] = {
        {"Pm below Ps", 1.0f, -1, "T251"},
        {"Pm above Pd", 14.0f, -1, "\r\nT252"},
        {"point not valid", 4.5f, 0, "\r\nT257"},
    };
    for (const auto& c : cases) {
        UnitTwoStageState s = UnitTwoStage();
        s.UnitTwoStageResultArray.At(16, 1) = c.pm;
        s.UnitTwoStageResultArray.At(3, 1) = 1300;  // Rpm above 1200: would be marked if checked
        s.PointValid = c.pointValid;
        std::vector<std::string> lines = WriteUnit(s);
        EXPECT_EQ(s.WarningText, c.warning) << c.name;
        EXPECT_EQ(s.ResultsWithinLimits, 0) << c.name;
        // These columns are masked with five X characters, while a crossed envelope limit gives
        // seven.
        EXPECT_EQ(RowOf(lines, "T108").back(), "XXXXX") << c.name;
        EXPECT_EQ(RowOf(lines, "T136").back(), "XXXXX") << c.name;
        EXPECT_EQ(RowOf(lines, "T113").back(), " 1300") << c.name;  // no checks, no marks
        EXPECT_EQ(TrailingRemarks(lines), std::vector<std::string>{}) << c.name;
        // With the protection released the values stay.
        options.mnuProtect = true;
        lines = WriteUnit(s);
        EXPECT_EQ(RowOf(lines, "T108").back(), "60.0") << c.name;
        EXPECT_EQ(TrailingRemarks(lines), (std::vector<std::string>{"T192", "T193"})) << c.name;
        // The options live as long as the test, so the next case would otherwise begin with its
        // protection released.
        options.mnuProtect = false;
    }
    // Not valid: every column fails with 257.
    UnitTwoStageState s = UnitTwoStage(2);
    s.PointValid = 0;
    WriteUnit(s);
    // One entry for each of the two columns: this finding is added to the text and does not
    // replace what the point before it left.
    EXPECT_EQ(s.WarningText, Warnings({257, 257}));
    // A zero column of a failed point while the flag says valid: checked with its zeros.
    UnitTwoStageState zero = UnitTwoStage();
    zero.Seri = "HA";  // a series with a pump limit
    // With everything at 0 the intermediate pressure is neither below suction nor above discharge,
    // so the column passes those tests and goes on to the envelope checks.
    for (int row = 1; row <= kTwoStageResultRows; ++row) zero.UnitTwoStageResultArray.At(row, 1) = 0;
    options.mnuProtect = true;
    const std::vector<std::string> lines = WriteUnit(zero);
    // Six characters are one entry, CR LF and a four-character text. Only the first finding is
    // pinned, the ones after it are left open.
    EXPECT_EQ(zero.WarningText.substr(0, 6), Warnings({224}));
    EXPECT_EQ(RowOf(lines, "T108").back(), "0.00");
    EXPECT_EQ(RowOf(lines, "T104").back(), "O");  // pump finding, capital O on this screen
}

TEST_F(ReportFileTest, UnitTwoStageChecksMarkTheirCells) {
    UnitTwoStageState s = UnitTwoStage();
    s.Seri = "DV";
    // Chosen low enough to stay clear of other findings but still above suction: 13.8 / 1.4 = 9.86
    // is just under the ratio limit of 10.
    s.UnitTwoStageResultArray.At(16, 1) = 1.4f;    // Pm over Ps below 2: fine; Pd / Pm 9.9
    s.UnitTwoStageResultArray.At(14, 1) = 125.0f;  // TdHigh above 120
    options.mnuProtect = true;
    const std::vector<std::string> lines = WriteUnit(s);
    EXPECT_EQ(s.WarningText, Warnings({225, 234}));
    EXPECT_EQ(RowOf(lines, "T139").back(), "125*");
    EXPECT_EQ(RowOf(lines, "T104"), (std::vector<std::string>{"T104", "DV 62", "H"}));
    EXPECT_EQ(TrailingRemarks(lines), (std::vector<std::string>{"T188", "T192", "T193"}));

    // Ratio of the high stage marks Pm and Pd; the difference marks Ps and Pd.
    UnitTwoStageState r = UnitTwoStage();
    r.UnitTwoStageResultArray.At(9, 1) = 17.0f;  // Pd - Ps = 15.65 above 15.5
    r.UnitTwoStageResultArray.At(16, 1) = 1.6f;  // Pd / Pm = 10.6 above 10
    // Protection is still released from the first half of the test, so the cells show figures and
    // marks together.
    const std::vector<std::string> marked = WriteUnit(r);
    EXPECT_EQ(r.WarningText, Warnings({227, 228}));
    EXPECT_EQ(RowOf(marked, "T141").back(), "1.60/");
    // The discharge pressure takes part in both findings and collects both marks, the ratio before
    // the difference.
    EXPECT_EQ(RowOf(marked, "T130").back(), "17.0/-");
    EXPECT_EQ(RowOf(marked, "T129").back(), "1.35-");
    EXPECT_EQ(RowOf(marked, "T136").back(), "-3.00");  // protection released: not masked
}

TEST_F(ReportFileTest, UnitTwoStageOptionBlocksAndSideLoad) {
    // Two points are used so that a dash or a name must be repeated for each column, while a
    // heading text must appear once.
    UnitTwoStageState s = UnitTwoStage(2);
    options.environmentText = "Ejpn_Wjpn_Peur_Upcg_Leur";
    std::vector<std::string> lines = WriteUnit(s);
    // Both coolers off: "-" in rows 123 and 125, texts 171 and 173, no intercooler row.
    EXPECT_EQ(RowOf(lines, "T123"), (std::vector<std::string>{"T123", "[degC]", "-", "-"}));
    EXPECT_EQ(RowOf(lines, "T125"), (std::vector<std::string>{"T125", "[degC]", "-", "-"}));
    EXPECT_EQ(CountLines(lines, "T171"), 1);
    EXPECT_EQ(CountLines(lines, "T173"), 1);
    EXPECT_EQ(RowOf(lines, "T160"), std::vector<std::string>{});
    EXPECT_EQ(CountLines(lines, "T175"), 1);
    // The gas cooler alone shows Shm but not Scm.
    options.mnuGasCooler = true;
    lines = WriteUnit(s);
    EXPECT_EQ(RowOf(lines, "T123"), (std::vector<std::string>{"T123", "[degC]", "3.00", "3.00"}));
    EXPECT_EQ(RowOf(lines, "T125"), (std::vector<std::string>{"T125", "[degC]", "-", "-"}));
    // Intercooler on in edition "Leur": row 160 after the gas-cooler block.
    options.mnuIntCooler = true;
    // The side load is one input for the whole report, so its row has one value although there are
    // two points. Its flows are stored per point in rows 33 and 37, and point 1 keeps its zeros
    // there.
    s.SideLoad = 5000;
    s.UnitTwoStageResultArray.At(33, 2) = 70;
    s.UnitTwoStageResultArray.At(37, 2) = 3.5f;
    lines = WriteUnit(s);
    // The expected name comes from the same function the report relies on. The check is therefore
    // about the arguments: refrigerant, series, cylinder code, intermediate, condensing, speed and
    // evaporating.
    const std::string name = SelectIntercooler("R22", "HB", 62, -3, 35, 1000, -35);
    EXPECT_TRUE(name.starts_with("TVN-")) << name;
    EXPECT_EQ(RowOf(lines, "T160"), (std::vector<std::string>{"T160", "[-]", name, name}));
    const int gas = IndexOf(lines, "T172");
    ASSERT_GT(gas, 0);
    // The gas-cooler block is its heading and three rows, so the next line is the fourth after the
    // heading.
    EXPECT_TRUE(lines[gas + 4].starts_with("T160\t"));
    const int side = IndexOf(lines, "T174");
    ASSERT_GT(side, 0);
    EXPECT_EQ(lines[side - 1], "");
    EXPECT_EQ(lines[side + 1], "T163\t[m3/h]\t0.00\t3.50");
    EXPECT_EQ(lines[side + 2], "T163\t[Kgf/h]\t0.00\t70.00");
    EXPECT_EQ(lines[side + 3], "T153\t[Mcal/h]\t5.00");
}

TEST_F(ReportFileTest, UnitTwoStageSeparatorsOilCoolerAndTorques) {
    const Props& props = TestProps();
    UnitTwoStageState s = UnitTwoStage(2);
    options.environmentText = "Ejpn_Wjpn_Peur_Upcg_Leur";
    options.torqueDetail = "on";
    options.mnuProtect = true;  // the discharge temperatures moved below leave the envelope
    ResultArray& a = s.UnitTwoStageResultArray;
    // Low stage 60 m3/h of gas (QRB-125); the high stage at Tc gives "------".
    a.At(17, 1) = static_cast<float>(60.0 / props.Zsvol("R22", 70, 4.5f));
    a.At(14, 1) = 35;
    // Point 2: low stage at Tm, high stage 30 m3/h (QRB-100).
    a.At(15, 2) = -3;
    a.At(19, 2) = static_cast<float>(30.0 / props.Zsvol("R22", 80, 13.8f));
    s.OilCoolerWater = -1;
    const std::vector<std::string> lines = WriteUnit(s);
    EXPECT_EQ(RowOf(lines, "T158"), (std::vector<std::string>{"T158", "[-]", "QRB-125", "------"}));
    EXPECT_EQ(RowOf(lines, "T159"), (std::vector<std::string>{"T159", "[-]", "------", "QRB-100"}));
    EXPECT_EQ(CountLines(lines, "T179"), 1);
    // A water-cooled oil cooler has no refrigerant flow to list, and both other coolers are off,
    // so no block brings a T163 row.
    EXPECT_EQ(RowOf(lines, "T163"), std::vector<std::string>{});  // no oil-cooler or cooler rows
    const int at = IndexOf(lines, "S850");
    ASSERT_GT(at, 0);
    // The torques are rows 38 to 43 of the point, 20 to 25, with the first and last lines of the
    // block checked.
    EXPECT_EQ(lines[at + 1], "To\t[Kgf.m]\t20.0\t20.0");
    EXPECT_EQ(lines[at + 6], "Tf\t[Kgf.m]\t25.0\t25.0");
    // Between the separator rows and the torque heading stands one empty line, so the row is two
    // lines up.
    EXPECT_TRUE(lines[at - 2].starts_with("T159\t"));
    // Neither oil-cooler flag: text 180.
    s.OilCoolerWater = 0;
    EXPECT_EQ(CountLines(WriteUnit(s), "T180"), 1);
}

// ---- Compound two-stage report --------------------------------------------------------------

TEST_F(ReportFileTest, CompoundCleanPointRowsInOrder) {
    CompoundState s = Compound();
    // The flag adds the final B to the model name of the low stage. The high stage keeps its
    // ordinary name.
    s.BoosterFlag = -1;
    s.WarningText = "stale";
    const std::vector<std::string> lines = WriteCompound(s);
    // Power, speed, load and oil cooling come twice, first for the high stage and then for the low
    // stage. Only the speeds 1000 and 1200 and the powers 25 and 15 keep the two machines apart,
    // so a mix-up shows there first.
    const std::vector<std::string> expected = {
        "< TitleJ >",
        "T102",
        "T156\t4.1\t2000-09-29",
        "",
        "<Data>",
        "T103\t03-07-2024",
        "T107\tR22",
        "T105\tF4HA2\t",
        "T106\tF6HB2B\t",
        "T108\t[Mcal/h]\t60.0",
        "T109\t[JRt]\t18.1",
        "T111\t[kW]\t25.0",
        "T112\t[kW]\t15.0",
        "",
        "T114\t[Rpm]\t 1000",
        "T115\t[Rpm]\t 1200",
        "T117\t[%]\t100",
        "T118\t[%]\t100",
        "T119\t[degC]\t35.0",
        "T120\t[degC]\t-35.0",
        "T122\t[degC]\t5.00",
        "T123\t[degC]\t-",
        "T125\t[degC]\t-",
        "T124\t[degC]\t5.00",
        "T128\t[degC]\t-30.0",
        "T129\t[kgf/cm2A]\t1.35",
        "T130\t[kgf/cm2A]\t13.8",
        "T131\t[kgf/cm2A]\t0.00",
        "T132\t[kgf/cm2A]\t0.00",
        "",
        "T134\t[m3/h]\t100",
        "T135\t[m3/h]\t300",
        "T136\t[degC]\t-3.00",
        "T137\t[degC]\t5.00",
        "T139\t[degC]\t80.0",
        "T140\t[degC]\t70.0",
        "T141\t[kgf/cm2A]\t4.50",
        "T143\t[m3/h]\t30.0",
        "T144\t[m3/h]\t20.0",
        "T145\t[m3/h]\t220",
        "T143\t[Kgf/h]\t1800",
        "T144\t[Kgf/h]\t400.0",
        "T145\t[Kgf/h]\t1400",
        "T147\t[Mcal/h]\t2.00",
        "T148\t[Mcal/h]\t1.00",
        "T149\t[Mcal/h]\t20.0",
        "<Remarks>",
        "T162\t[-]\t0.570",
        "",
        "T177",
        "",
        "T183",
        "T186",
        "",
        "T171",
        "T173",
        "",
        "T175",
        "",
    };
    EXPECT_EQ(lines, expected);
    EXPECT_EQ(s.ModelNameHigh, "F4HA2");
    EXPECT_EQ(s.ModelNameLow, "F6HB2B");
    EXPECT_EQ(s.ResultsWithinLimits, -1);
    EXPECT_EQ(s.WarningText, "");
}

TEST_F(ReportFileTest, CompoundWarningsOfBothMachines) {
    CompoundState s = Compound();
    // Each change concerns one machine. In the text the findings of the high stage follow heading
    // 221 and those of the low stage heading 220, and the headings are needed because the numbers
    // after them are the same for both.
    s.CompoundResultArray.At(4, 1) = 1500;  // high-stage speed above 1450 (Rpm, Belt)
    s.CompoundResultArray.At(18, 1) = 125;  // low-stage discharge temperature
    const std::vector<std::string> lines = WriteCompound(s);
    EXPECT_EQ(s.WarningText, "\r\nT221" + Warnings({224, 230}) + "\r\nT220" + Warnings({225}));
    EXPECT_EQ(RowOf(lines, "T114").back(), " 1500*+");
    // The machines share their columns, so a failure of either one masks the results of both.
    EXPECT_EQ(RowOf(lines, "T140").back(), "XXXXXXX");
    EXPECT_EQ(RowOf(lines, "T105").back(), "");
    EXPECT_EQ(TrailingRemarks(lines), std::vector<std::string>{"T191"});

    // The intermediate-pressure cell collects the marks of both machines: it is the
    // suction pressure of the high stage and the discharge pressure of the low stage.
    CompoundState both = Compound();
    both.CompoundResultArray.At(19, 1) = 7.5f;  // high stage (HA): suction above 7.0332 and BB
    both.CompoundResultArray.At(11, 1) = 0.7f;  // low stage: ratio 10.7 above 10
    options.mnuProtect = true;
    const std::vector<std::string> marked = WriteCompound(both);
    // The star is the suction limit of the high stage, the slash the ratio of the low stage, 7.5 /
    // 0.7 = 10.7.
    EXPECT_EQ(RowOf(marked, "T141").back(), "7.50*/");
    EXPECT_EQ(RowOf(marked, "T105").back(), "B");  // BB of the high stage (HA, 5.0332)
    EXPECT_EQ(both.WarningText, "\r\nT221" + Warnings({223, 233}) + "\r\nT220" + Warnings({227}));
    EXPECT_EQ(TrailingRemarks(marked), (std::vector<std::string>{"T190", "T192", "T193"}));

    // The Pm tests replace the warnings collected before.
    CompoundState two = Compound(2);
    two.CompoundResultArray.At(4, 1) = 1500;
    // Point 2 has an intermediate pressure of 1.0 under a suction pressure of 1.35. Its text takes
    // the place of the speed findings that point 1 had left.
    two.CompoundResultArray.At(19, 2) = 1.0f;
    WriteCompound(two);
    EXPECT_EQ(two.WarningText, "T251");
}

TEST_F(ReportFileTest, CompoundRepeatOfThreePointsAndOilCoolerLines) {
    // Each machine has its own set of flags and picks its own text. For one point, or a cooler the
    // machine needs, the high stage uses 181, 182 or 183 and the low stage 184, 185 or 186. For a
    // chosen cooler in a repeat calculation the texts are 201 and 202 or 199 and 200.
    const struct {
        std::int16_t neededHigh, dxHigh, waterHigh, neededLow, dxLow, waterLow;
        int points;
        std::vector<std::string> lines;  // after the empty line that follows the superheat
    } cases[] = {
        {-1,
         -1,
         0,
         -1,
         -1,
         0,
         3,
         {"T181", "T163\t[m3/h]\t2.00\t2.00\t2.00", "T163\t[Kgf/h]\t40.00\t40.00\t40.00", "T184",
          "T163\t[m3/h]\t1.00\t1.00\t1.00", "T163\t[Kgf/h]\t20.00\t20.00\t20.00", ""}},
        {-1, 0, -1, -1, 0, -1, 3, {"T182", "T185", ""}},
        {0, 0, -1, 0, 0, -1, 1, {"T182", "T185", ""}},
        {0, 0, -1, 0, 0, -1, 3, {"T202", "T200", ""}},
        {0,
         -1,
         0,
         0,
         -1,
         0,
         1,
         {"T181", "T163\t[m3/h]\t2.00", "T163\t[Kgf/h]\t40.00", "T184", "T163\t[m3/h]\t1.00",
          "T163\t[Kgf/h]\t20.00", ""}},
        {0,
         -1,
         0,
         0,
         0,
         0,
         3,
         {"T201", "T163\t[m3/h]\t2.00\t2.00\t2.00", "T163\t[Kgf/h]\t40.00\t40.00\t40.00", "T186", ""}},
        {0,
         0,
         0,
         0,
         -1,
         0,
         3,
         {"T183", "T199", "T163\t[m3/h]\t1.00\t1.00\t1.00", "T163\t[Kgf/h]\t20.00\t20.00\t20.00", ""}},
    };
    for (const auto& c : cases) {
        CompoundState s = Compound(c.points);
        s.OilCoolerNeededHigh = c.neededHigh;
        s.OilCoolerDXHigh = c.dxHigh;
        s.OilCoolerWaterHigh = c.waterHigh;
        s.OilCoolerNeededLow = c.neededLow;
        s.OilCoolerDXLow = c.dxLow;
        s.OilCoolerWaterLow = c.waterLow;
        const std::vector<std::string> lines = WriteCompound(s);
        // A compound report has two model rows, and both need a mark cell for each point.
        EXPECT_EQ(Fields(lines[7]).size(), static_cast<std::size_t>(c.points + 2));
        EXPECT_EQ(Fields(lines[8]).size(), static_cast<std::size_t>(c.points + 2));
        const std::vector<std::string> remarks = RemarksPart(lines);
        ASSERT_GE(remarks.size(), 5 + c.lines.size());
        // The five lines skipped are the heading, the performance row, an empty line, the
        // superheat text and another empty line. Each expected list ends with the empty line after
        // the block, so an extra row would be noticed.
        EXPECT_EQ(std::vector<std::string>(remarks.begin() + 5, remarks.begin() + 5 + c.lines.size()),
                  c.lines)
            << c.neededHigh << c.dxHigh << c.waterHigh << " " << c.neededLow << c.dxLow << c.waterLow
            << " n=" << c.points;
    }
}

TEST_F(ReportFileTest, CompoundRemarksAndNoTorqueBlock) {
    const struct {
        const char* name;
        const char* seriHigh;
        std::int16_t cylHigh;
        const char* seriLow;
        std::int16_t cylLow;
        std::vector<std::string> remarks;
    } cases[] = {
        {"sixteen-cylinder low stage", "HA", 4, "HB", 16, {"T203"}},
        {"sixteen-cylinder high stage", "HB", 16, "HB", 6, {"T203"}},
        {"twelve-cylinder K", "K", 12, "HB", 6, {"T196"}},
    };
    // Switched on to show that it has no effect: the compound rows hold no torques, so the block
    // must not appear.
    options.torqueDetail = "on";
    for (const auto& c : cases) {
        CompoundState s = Compound();
        s.SeriHigh = c.seriHigh;
        s.CylHigh = c.cylHigh;
        s.SeriLow = c.seriLow;
        s.CylLow = c.cylLow;
        const std::vector<std::string> lines = WriteCompound(s);
        EXPECT_EQ(TrailingRemarks(lines), c.remarks) << c.name;
        EXPECT_EQ(IndexOf(lines, "S850"), -1) << c.name;
        EXPECT_EQ(CountLines(lines, "T235"), 0) << c.name;
    }
    CompoundState blend = Compound();
    blend.Ref = "R507A";
    options.mnuOutFormProtect = true;
    EXPECT_EQ(TrailingRemarks(WriteCompound(blend)), (std::vector<std::string>{"T187", "T194"}));
}

TEST_F(ReportFileTest, CompoundEuropeanRowsUseTheLowStage) {
    const Props& props = TestProps();
    CompoundState s = Compound();
    // The high-stage gas is taken at its own discharge state, 80 degC and 13.8, the low-stage gas
    // at 70 degC and 4.5. The wanted volumes of 30 and 60 m3/h select different separators, so
    // exchanged stages would be seen.
    s.CompoundResultArray.At(22, 1) = static_cast<float>(30.0 / props.Zsvol("R22", 80, 13.8f));
    s.CompoundResultArray.At(20, 1) = static_cast<float>(60.0 / props.Zsvol("R22", 70, 4.5f));
    s.CylLow = 42;  // as a two-stage code: the low-stage count picks the coefficients
    options.environmentText = "Ejpn_Wjpn_Peur_Upcg_Leur";
    options.mnuIntCooler = true;
    const std::vector<std::string> lines = WriteCompound(s);
    EXPECT_EQ(RowOf(lines, "T158"), (std::vector<std::string>{"T158", "[-]", "QRB-125"}));
    EXPECT_EQ(RowOf(lines, "T159"), (std::vector<std::string>{"T159", "[-]", "QRB-100"}));
    // Speed of the low-stage machine (row 5), its series and count.
    EXPECT_EQ(RowOf(lines, "T160").back(), SelectIntercooler("R22", "HB", 42, -3, 35, 1200, -35));
    // Proves that the speed matters for this choice. If both speeds gave the same name, the check
    // above could not tell which machine's speed was used.
    EXPECT_NE(RowOf(lines, "T160").back(), SelectIntercooler("R22", "HB", 42, -3, 35, 1000, -35));
}

// ---- Golden files ---------------------------------------------------------------------------

// Compares the file as written with its golden copy, byte for byte; VERKO_UPDATE_GOLDEN=1
// rewrites the copy instead.
void ExpectGolden(const std::string& name, const std::string& written) {
    const fs::path path = fs::path(VERKO_SOURCE_DIR) / "recip" / "calc" / "tests" / "golden" / name;
    // In update mode the function returns without comparing, so a run with the variable set says
    // nothing about whether the report is right. Look through the changed copies before they are
    // kept.
    const char* update = std::getenv("VERKO_UPDATE_GOLDEN");
    if (update != nullptr && std::string_view(update) == "1") {
        fs::create_directories(path.parent_path());
        // Binary mode on both sides keeps the CR LF line ends as they are. Text mode may translate
        // them on some platforms and the comparison would no longer be byte for byte.
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << written;
        ASSERT_TRUE(out.good()) << path;
        return;
    }
    std::ifstream in(path, std::ios::binary);
    // A missing copy stops this helper with a hint. Otherwise the report would be compared with an
    // empty text.
    ASSERT_TRUE(in.is_open()) << path << " is missing; VERKO_UPDATE_GOLDEN=1 writes it";
    const std::string golden(std::istreambuf_iterator<char>(in), {});
    EXPECT_EQ(written, golden) << path;
}

TEST_F(ReportFileTest, GoldenSingleStage) {
    // Combines what the tests above check one at a time: a rounded speed, a masked column, a
    // marked one, changed factors, the separator row and the torques, all in SI units.
    SingleStageState s = SingleStage(3);
    ResultArray& a = s.SingleStageResultArray;
    a.At(3, 2) = 987.65f;
    a.At(9, 2) = 22.0f;  // masked column
    a.At(2, 3) = 80.0f;  // power: marked, not masked
    // The evaporator part of the superheat is 2 out of 8, so both superheat rows are filled with
    // different values.
    s.ShEvap = 2;
    s.Sh = 8;
    s.SuctionDrop = 0.1f;
    s.VolEffFactor = 0.97f;
    s.PowerFactor = 1.03f;
    s.OilCoolerNeeded = -1;
    s.OilCoolerDX = -1;
    options.mnuUnit = 0;
    options.mnuEv = true;
    options.torqueDetail = "on";
    options.environmentText = "Ejpn_Wjpn_Peur_Upcg_Leur";
    options.versionText = "4.1  XE";
    ASSERT_TRUE(WriteSingleStageReport(TestProps(), s, options));
    ExpectGolden("single_stage_report.txt", ReadFile(kReportFileName));
}

TEST_F(ReportFileTest, GoldenUnitTwoStage) {
    UnitTwoStageState s = UnitTwoStage(2);
    ResultArray& a = s.UnitTwoStageResultArray;
    // The second column is rejected for its intermediate pressure, so the file holds a good column
    // beside one masked with the short X text.
    a.At(16, 2) = 1.0f;  // Pm below Ps: masked
    s.SideLoad = 4000;
    // Only point 1 gets side-load flows. The zeros of point 2 stay visible in the same rows unless
    // the masking covers them.
    a.At(33, 1) = 50;
    a.At(37, 1) = 2.5f;
    s.ShEvap = 1;
    s.OilCoolerDX = -1;
    // English units put every conversion of the two-stage rows into the golden copy, the cooler
    // flows and torques included.
    options.mnuUnit = 2;
    options.mnuEv = true;
    options.mnuIntCooler = true;
    options.mnuGasCooler = true;
    options.torqueDetail = "on";
    options.environmentText = "Ejpn_Wusa_Pusa_Upcg_Leur";
    ASSERT_TRUE(WriteUnitTwoStageReport(TestProps(), s, options));
    ExpectGolden("unit_two_stage_report.txt", ReadFile(kReportFileName));
}

TEST_F(ReportFileTest, GoldenCompound) {
    CompoundState s = Compound(3);
    ResultArray& a = s.CompoundResultArray;
    a.At(4, 2) = 1500;  // high-stage speed: masked
    a.At(5, 3) = 1250;  // low-stage speed above 1200: masked, but protection released below
    s.BoosterFlag = -1;
    // The stages use different kinds of oil cooler, so the file has one block with flow rows and
    // one without.
    s.OilCoolerDXHigh = -1;
    s.OilCoolerWaterLow = -1;
    s.VolEffFactor = 1.05f;
    options.mnuUnit = 1;
    options.mnuGasCooler = true;
    // Leaves out the marks only. The masking of failed columns is governed by mnuProtect, which
    // this test does not set.
    options.mnuOutFormProtect = true;
    options.environmentText = "Ejpn_Wjpn_Plab_Upcg_Lfac";
    ASSERT_TRUE(WriteCompoundTwoStageReport(TestProps(), s, options));
    ExpectGolden("compound_two_stage_report.txt", ReadFile(kReportFileName));
}

// ---- Sweep over the envelope ----------------------------------------------------------------

struct SweepPoint {
    float tc, te, rpm;
};

// Gives 3 speeds by 3 condensing by 4 evaporating temperatures, 36 points in all, with the
// evaporating temperature changing fastest. The corners, such as 50 over -50 degC, are meant to
// reach far beyond what a machine may do.
std::vector<SweepPoint> SweepGrid() {
    std::vector<SweepPoint> grid;
    for (const float rpm : {400.0f, 1000.0f, 1800.0f})
        for (const float tc : {20.0f, 35.0f, 50.0f})
            for (const float te : {-50.0f, -30.0f, -10.0f, 10.0f}) grid.push_back({tc, te, rpm});
    return grid;
}

// Values as a calculation would leave them: saturation pressures, an ideal discharge
// temperature, flows from the displacement and the specific volume. A point whose
// properties fail stays a column of zeros, as a failed point does.
struct Stage {
    // Everything starts at 0, so a fresh Stage is the same as a failed point and the handler below
    // can simply assign one.
    float ps = 0, pd = 0, ts = 0, td = 0, vth = 0, ev = 0, flow = 0, suctionVolume = 0, dischargeVolume = 0,
          power = 0, capacity = 0;
};

// Compresses from the pressure at tIn to the pressure at tOut. The single-stage sweep calls it
// once per point, the two-stage sweep twice, with the intermediate temperature as the end of the
// low stage and the start of the high stage.
Stage SweepStage(const Props& props, std::string_view ref, std::string_view series, std::int16_t cylinders,
                 float rpm, float tIn, float tOut) {
    Stage st;
    try {
        st.ps = static_cast<float>(props.Zpres(ref, tIn));
        st.pd = static_cast<float>(props.Zpres(ref, tOut));
        st.ts = tIn + 5;
        st.td = CalcIdealDischargeTemp(props.Kappa(ref), st.ts, st.ps, st.pd);
        // CalcDisplacement fills the displacement through a reference and needs these two as well.
        // Their values are not used afterwards.
        float d = 0.1f, l = 0.1f;
        CalcDisplacement(series, rpm, cylinders, st.vth, d, l);
        // The efficiency falls as the pressure ratio grows: a ratio of 4 gives 0.9 - 0.12 = 0.78.
        // From a ratio of about 28 the lower bound takes over, so that the flow cannot become zero
        // or negative.
        st.ev = std::max(0.05f, 0.9f - 0.03f * st.pd / st.ps);
        st.suctionVolume = st.ev * st.vth;
        // The steps build on each other: swept volume times efficiency is the suction volume,
        // divided by the specific volume it is the mass flow, and that gives discharge volume,
        // capacity and power.
        st.flow = static_cast<float>(st.suctionVolume / props.Zsvol(ref, st.ts, st.ps));
        st.dischargeVolume = static_cast<float>(st.flow * props.Zsvol(ref, st.td, st.pd));
        st.capacity =
            st.flow * static_cast<float>(props.Zgent(ref, st.ts, st.ps) - props.Zlent(ref, tOut - 5));
        st.power = st.flow * 0.02f * std::log(st.pd / st.ps);
    } catch (const rt::ArithmeticFault&) {
        // A fault may come after some members are filled. Resetting them all avoids a column that
        // is half calculated and half zero.
        st = Stage{};
    }
    return st;
}

// Checks a report without knowing its figures: no printed nan or inf, whole lines, and a model row
// with one cell for each point plus label and name.
void ExpectFiniteReport(const std::string& text, const std::string& what, int points) {
    std::string lower = text;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    EXPECT_EQ(lower.find("nan"), std::string::npos) << what;
    EXPECT_EQ(lower.find("inf"), std::string::npos) << what;
    const std::vector<std::string> lines = Lines(text);
    // Protects the index 7 below. It ends only this helper, so the sweep goes on with its next
    // model.
    ASSERT_GT(lines.size(), 8u) << what;
    EXPECT_EQ(Fields(lines[7]).size(), static_cast<std::size_t>(points + 2)) << what;
}

const char* const kSweepRefrigerants[] = {"AMMONIA", "R22",       "R134a", "R404A", "R507A",
                                          "PROPANE", "PROPYLENE", "R12",   "R502"};

// Six variants in a row go through the three unit systems with protection released and in force.
// The gas cooler is on exactly when protection is in force.
void SetSweepOptions(ReportOptions& options, int variant) {
    options.mnuUnit = static_cast<std::int16_t>(variant % 3);
    options.mnuProtect = variant % 2 == 0;
    options.mnuEv = true;
    options.mnuIntCooler = true;
    options.mnuGasCooler = variant % 2 == 1;
    options.torqueDetail = "on";
    options.environmentText = "Ejpn_Wjpn_Peur_Upcg_Leur";
}

TEST_F(ReportFileTest, SweepSingleStageEveryModelGivesFiniteReports) {
    const Props& props = TestProps();
    const std::vector<SweepPoint> grid = SweepGrid();
    int reports = 0;
    for (std::int16_t i = 1; i <= 8; ++i) {
        const std::string series = SingleStageSeriesItem(-1, i);
        for (std::int16_t j = 1;; ++j) {
            const std::optional<std::string> cyl = CylinderCountOption(series, j);
            // Option 0 holds the number of options as text and the others the cylinder counts. The
            // loop ends at the first missing option or after the last one.
            if (!cyl || j > std::stoi(*CylinderCountOption(series, 0))) break;
            const auto cylinders = static_cast<std::int16_t>(std::stoi(*cyl));
            for (const char* ref : kSweepRefrigerants) {
                // Combinations the catalogue does not allow are skipped and not counted, so the
                // count at the end is of real models.
                if (IsRefrigerantAllowed(ref, series, cylinders) == 0) continue;
                SingleStageState s = SingleStage(static_cast<int>(grid.size()));
                s.Ref = ref;
                s.Seri = series;
                s.Cyl = cylinders;
                s.OilCoolerDX = -1;
                ResultArray& a = s.SingleStageResultArray;
                for (std::size_t k = 0; k < grid.size(); ++k) {
                    const SweepPoint& p = grid[k];
                    const Stage st = SweepStage(props, ref, series, cylinders, p.rpm, p.te, p.tc);
                    const int c = static_cast<int>(k) + 1;
                    // The order is that of the result rows, and there must be as many values as
                    // rows, 24. Entry 18 is the coefficient of performance: capacity times 1.163 /
                    // 1000 is in kW and is divided by the power, with 0 used for a failed point
                    // whose power is 0.
                    const float values[] = {st.capacity,
                                            st.power,
                                            p.rpm,
                                            100,
                                            p.tc,
                                            p.te,
                                            st.ts,
                                            st.ps,
                                            st.pd,
                                            st.vth,
                                            st.td,
                                            st.flow,
                                            st.capacity * 0.05f,
                                            st.ev,
                                            st.suctionVolume,
                                            st.dischargeVolume,
                                            st.flow,
                                            st.power > 0 ? st.capacity * 1.163f / 1000 / st.power : 0,
                                            20,
                                            15,
                                            12,
                                            9,
                                            30,
                                            8};
                    for (int row = 1; row <= kSingleStageResultRows; ++row) a.At(row, c) = values[row - 1];
                }
                // The running number of reports picks the options, so neighbouring models are
                // written with different settings.
                SetSweepOptions(options, reports);
                const std::string text = BuildSingleStageReport(props, s, options);
                ExpectFiniteReport(text, std::string(ref) + " " + *cyl + series,
                                   static_cast<int>(grid.size()));
                ++reports;
            }
        }
    }
    // An empty catalogue list would let all loops pass without a single report. The lower bound
    // makes that a failure.
    EXPECT_GT(reports, 60);
}

TEST_F(ReportFileTest, SweepTwoStageEveryModelGivesFiniteReports) {
    const Props& props = TestProps();
    const std::vector<SweepPoint> grid = SweepGrid();
    int reports = 0;
    // Single-unit machines: series and cylinder codes of the two-stage list.
    for (std::int16_t i = 1; i <= 8; ++i) {
        const std::string series = TwoStageSeriesItem(-1, i);
        // As with the single-stage options, entry 0 is the number of codes and the codes start at
        // 1.
        const int codes = std::stoi(*TwoStageCylinderCode(series, 0));
        for (std::int16_t j = 1; j <= codes; ++j) {
            const auto code = static_cast<std::int16_t>(std::stoi(*TwoStageCylinderCode(series, j)));
            for (const char* ref : kSweepRefrigerants) {
                // The question of allowed refrigerants is asked with a number of cylinders, so the
                // code is turned into the total first.
                if (IsRefrigerantAllowed(ref, series, TotalCylindersFromCode(code)) == 0) continue;
                UnitTwoStageState s = UnitTwoStage(static_cast<int>(grid.size()));
                s.Ref = ref;
                s.Seri = series;
                s.Cyl = code;
                s.SideLoad = 3000;
                s.OilCoolerDX = -1;
                ResultArray& a = s.UnitTwoStageResultArray;
                for (std::size_t k = 0; k < grid.size(); ++k) {
                    const SweepPoint& p = grid[k];
                    const float tm = (p.tc + p.te) / 2;
                    // The cylinder counts 4 and 2 are the same for every code. The sweep needs
                    // plausible figures that differ between the stages, not the real displacement
                    // of each model.
                    const Stage low = SweepStage(props, ref, series, 4, p.rpm, p.te, tm);
                    const Stage high = SweepStage(props, ref, series, 2, p.rpm, tm, p.tc);
                    const int c = static_cast<int>(k) + 1;
                    const float power = low.power + high.power;
                    // 43 values in the order of the single-unit rows. The entry after the
                    // discharge volume is power divided by capacity, the inverse of the
                    // single-stage coefficient, so here the capacity is the divisor and has to be
                    // tested for 0.
                    const float values[] = {low.capacity,
                                            power,
                                            p.rpm,
                                            100,
                                            p.tc,
                                            p.te,
                                            low.ts,
                                            low.ps,
                                            high.pd,
                                            high.vth,
                                            low.vth,
                                            tm,
                                            high.ts,
                                            high.td,
                                            low.td,
                                            low.pd,
                                            low.flow,
                                            high.flow - low.flow,
                                            high.flow,
                                            low.capacity * 0.04f,
                                            low.capacity * 0.2f,
                                            high.ev,
                                            low.ev,
                                            low.suctionVolume,
                                            high.suctionVolume * 0.1f,
                                            high.dischargeVolume,
                                            low.capacity > 0 ? power / (low.capacity * 1.163f / 1000) : 0,
                                            low.capacity * 0.1f,
                                            low.capacity * 0.05f,
                                            low.flow * 0.1f,
                                            low.flow * 0.05f,
                                            low.flow * 0.02f,
                                            low.flow * 0.03f,
                                            high.suctionVolume * 0.01f,
                                            high.suctionVolume * 0.005f,
                                            high.suctionVolume * 0.002f,
                                            high.suctionVolume * 0.003f,
                                            30,
                                            25,
                                            20,
                                            15,
                                            40,
                                            12};
                    for (int row = 1; row <= kTwoStageResultRows; ++row) a.At(row, c) = values[row - 1];
                }
                SetSweepOptions(options, reports);
                ExpectFiniteReport(BuildUnitTwoStageReport(props, s, options),
                                   std::string(ref) + " " + series + std::to_string(code),
                                   static_cast<int>(grid.size()));
                ++reports;

                // The same values as a compound pair of single-stage machines.
                CompoundState cs = Compound(static_cast<int>(grid.size()));
                cs.Ref = ref;
                // The DV series are replaced by HB, because a compound pair is made of
                // single-stage machines. Both stages then use the same series.
                cs.SeriHigh = series == "DV" || series == "DVH" || series == "DVX" ? "HB" : series;
                cs.SeriLow = cs.SeriHigh;
                cs.CylHigh = 4;
                cs.CylLow = 8;
                cs.SideLoad = 3000;
                cs.OilCoolerDXHigh = -1;
                cs.OilCoolerWaterLow = -1;
                ResultArray& b = cs.CompoundResultArray;
                for (int c = 1; c <= static_cast<int>(grid.size()); ++c) {
                    for (int row = 1; row <= kTwoStageResultRows; ++row) b.At(row, c) = 0;
                    // Reads a row of the single-unit column already filled for this point, so both
                    // reports describe the same operating point.
                    const auto at = [&](int row) { return a.At(row, c); };
                    // Moves the values to the compound rows. Where that layout has one row for
                    // each machine, the single value is divided: power 60 to 40, loads and flows
                    // in halves. The speed goes to both machines undivided. Everything after the
                    // first rows is shifted, so the intermediate pressure goes from row 16 to row
                    // 19.
                    const float values[] = {
                        at(1),         at(2) * 0.6f, at(2) * 0.4f, at(3),  at(3),         100,
                        100,           at(5),        at(6),        at(7),  at(8),         at(9),
                        at(10),        at(11),       at(12),       at(13), at(14),        at(15),
                        at(16),        at(17),       at(18),       at(19), at(20) * 0.5f, at(20) * 0.5f,
                        at(21),        at(22),       at(23),       at(24), at(25),        at(26),
                        at(27),        at(28),       at(29),       at(30), at(31),        at(32) * 0.5f,
                        at(32) * 0.5f, at(33),       at(34),       at(35), at(36) * 0.5f, at(36) * 0.5f,
                        at(37)};
                    for (int row = 1; row <= kTwoStageResultRows; ++row) b.At(row, c) = values[row - 1];
                }
                ExpectFiniteReport(BuildCompoundTwoStageReport(props, cs, options),
                                   std::string(ref) + " compound " + cs.SeriHigh,
                                   static_cast<int>(grid.size()));
                ++reports;
            }
        }
    }
    // Guards against empty lists, like the count in the single-stage sweep.
    EXPECT_GT(reports, 40);
}

TEST_F(ReportFileTest, SweepExtremeStoredValuesStayFinite) {
    // The values aim at the edges of single precision: zeros of both signs, numbers close to the
    // smallest ones, and 3.4e38, which lies so near the maximum that a conversion factor above 1
    // would overflow. The last is absolute zero in degC.
    const float extremes[] = {0.0f, -0.0f, 1e-38f, -1e-30f, 3.4e38f, -3.4e38f, 1e7f, -273.15f};
    for (const float x : extremes) {
        for (std::int16_t unit = 0; unit < 3; ++unit) {
            options.mnuUnit = unit;
            // Protection is released so that the cells show the values and are not hidden behind
            // the masking of a failed column.
            options.mnuProtect = true;
            options.mnuEv = true;
            options.torqueDetail = "on";
            options.environmentText = "Ejpn_Wjpn_Peur_Upcg_Leur";
            options.mnuIntCooler = true;
            options.mnuGasCooler = true;
            SingleStageState s = SingleStage(1);
            UnitTwoStageState u = UnitTwoStage(1);
            CompoundState c = Compound(1);
            // Each row gets the same extreme, temperatures, pressures and flows alike. Ratios then
            // become 0 / 0 or 1, and differences 0.
            for (int row = 1; row <= kSingleStageResultRows; ++row) s.SingleStageResultArray.At(row, 1) = x;
            for (int row = 1; row <= kTwoStageResultRows; ++row) {
                u.UnitTwoStageResultArray.At(row, 1) = x;
                c.CompoundResultArray.At(row, 1) = x;
            }
            // The inputs outside the result array go through the same conversions and formats, so
            // they get the extreme as well.
            s.Sh = u.Sh = c.Sh = x;
            s.ShEvap = u.ShEvap = c.ShEvap = x;
            u.SideLoad = c.SideLoad = x;
            s.VolEffFactor = u.PowerFactor = x;
            const std::string what = "value " + std::to_string(x) + " unit " + std::to_string(unit);
            // The reports are built in memory, which leaves the file system out of the many
            // combinations of value and unit.
            ExpectFiniteReport(BuildSingleStageReport(TestProps(), s, options), what, 1);
            ExpectFiniteReport(BuildUnitTwoStageReport(TestProps(), u, options), what, 1);
            ExpectFiniteReport(BuildCompoundTwoStageReport(TestProps(), c, options), what, 1);
        }
    }
}

}  // namespace
}  // namespace verko::recip
