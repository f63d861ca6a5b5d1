#pragma once
// What the report-file tests share: reading a report back, the screen states they write
// and the fixture whose words files name their numbers ("Tnnn" main, "Snnn" sub).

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
#include "recip/calc/points/report_file.h"
#include "recip/shared_layers.h"
#include "refrigerant/testing/test_velmic.h"

namespace verko::recip::reporttest {

namespace fs = std::filesystem;

inline const Props& TestProps() {
    static const Props props(verko::testing::TestVelmic());
    return props;
}

// ---- Reading a report back ------------------------------------------------------------------

inline std::vector<std::string> Split(std::string_view text, std::string_view separator) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (std::size_t at = text.find(separator); at != std::string_view::npos;
         at = text.find(separator, start)) {
        parts.emplace_back(text.substr(start, at - start));
        start = at + separator.size();
    }
    parts.emplace_back(text.substr(start));
    return parts;
}

// The lines of a report; every line ends in CR LF, the last one included.
inline std::vector<std::string> Lines(const std::string& text) {
    EXPECT_TRUE(text.ends_with("\r\n"));
    std::vector<std::string> lines = Split(text, "\r\n");
    lines.pop_back();  // after the last CR LF
    for (const std::string& line : lines) EXPECT_EQ(line.find_first_of("\r\n"), std::string::npos) << line;
    return lines;
}

inline std::vector<std::string> Fields(std::string_view line) {
    return Split(line, "\t");
}

// The fields of the `occurrence`-th line whose first field is `label`; empty when none.
inline std::vector<std::string> RowOf(const std::vector<std::string>& lines, std::string_view label,
                                      int occurrence = 0) {
    for (const std::string& line : lines) {
        std::vector<std::string> fields = Fields(line);
        if (fields[0] == label && occurrence-- == 0) return fields;
    }
    return {};
}

inline int CountLines(const std::vector<std::string>& lines, std::string_view text) {
    return static_cast<int>(std::count(lines.begin(), lines.end(), text));
}

// Index of the first line equal to `text`, or -1.
inline int IndexOf(const std::vector<std::string>& lines, std::string_view text) {
    const auto it = std::find(lines.begin(), lines.end(), text);
    return it == lines.end() ? -1 : static_cast<int>(it - lines.begin());
}

// The lines from "<Remarks>" to the end.
inline std::vector<std::string> RemarksPart(const std::vector<std::string>& lines) {
    const int at = IndexOf(lines, "<Remarks>");
    EXPECT_GE(at, 0);
    return at < 0 ? std::vector<std::string>{} : std::vector<std::string>(lines.begin() + at, lines.end());
}

// The remark lines of the main words file ("Tnnn") after the last empty line.
inline std::vector<std::string> TrailingRemarks(const std::vector<std::string>& lines) {
    std::vector<std::string> remarks;
    for (auto it = lines.rbegin(); it != lines.rend() && !it->empty(); ++it)
        remarks.insert(remarks.begin(), *it);
    return remarks;
}

inline std::string Text(int n) {
    return "T" + std::to_string(n);
}

// Warning text of numbered main texts, each after CR LF.
inline std::string Warnings(std::initializer_list<int> numbers) {
    std::string text;
    for (const int n : numbers) text += "\r\n" + Text(n);
    return text;
}

// ---- States ------------------------------------------------------------------------------

// Every column 1..points of `array` holds the same point (row r from point[r]).
template <std::size_t N>
inline void FillPoints(ResultArray& array, int rows, const std::array<float, N>& point, int points) {
    array.Redim(rows, points);
    for (int k = 1; k <= points; ++k)
        for (int row = 1; row <= rows; ++row) array.At(row, k) = point[row];
}

// The inputs both two-stage screens hold alike: R22 with 5 K superheat and subcooling.
inline void SetTwoStageInputs(TwoStageStateBase& s, int points) {
    s.Ref = "R22";
    s.Sh = 5;
    s.Sc = 5;
    s.Shm = 3;
    s.Scm = 4;
    s.VolEffFactor = 1;
    s.PowerFactor = 1;
    s.PointValid = -1;
    s.PointCount = static_cast<std::int16_t>(points);
}

// An R22 HA 4-cylinder point well inside its envelope (internal units, rows 1-24).
constexpr std::array<float, 25> kSinglePoint = {0,     100000, 30, 1200, 100,  35,    -10, -5, 3.6f,
                                                13.8f, 200,    90, 2200, 5000, 0.75f, 150, 40, 2200,
                                                3.88f, 10,     11, 12,   13,   14,    15};

inline SingleStageState SingleStage(int points = 1) {
    SingleStageState s;
    s.Ref = "R22";
    s.Seri = "HA";
    s.Cyl = 4;
    s.Sh = 5;
    s.Sc = 5;
    s.VolEffFactor = 1;
    s.PowerFactor = 1;
    s.PointCount = static_cast<std::int16_t>(points);
    FillPoints(s.SingleStageResultArray, kSingleStageResultRows, kSinglePoint, points);
    return s;
}

// An R22 HB 62 point of the single-unit two-stage machine inside its envelope (rows 1-43).
constexpr std::array<float, 44> kUnitPoint = {
    0,   60000, 40,   1000, 100,  35,   -35,   -30,  1.35f, 13.8f, 100, 300, -3,    5,    80,
    70,  4.5f,  1400, 400,  1800, 3000, 20000, 0.8f, 0.7f,  220,   20,  30,  0.57f, 8000, 6000,
    160, 120,   60,   0,    8,    6,    3,     0,    20,    21,    22,  23,  24,    25};

inline UnitTwoStageState UnitTwoStage(int points = 1) {
    UnitTwoStageState s;
    SetTwoStageInputs(s, points);
    s.Seri = "HB";
    s.Cyl = 62;
    FillPoints(s.UnitTwoStageResultArray, kTwoStageResultRows, kUnitPoint, points);
    return s;
}

// An R22 compound pair, HA 4 high stage over HB 6 low stage (rows 1-43).
constexpr std::array<float, 44> kCompoundPoint = {
    0,  60000, 25,   15,   1000, 1200, 100, 100,  35,   -35,  -30,   1.35f, 13.8f, 100, 300,
    -3, 5,     80,   70,   4.5f, 1400, 400, 1800, 2000, 1000, 20000, 0.8f,  0.7f,  220, 20,
    30, 0.57f, 8000, 6000, 160,  120,  40,  20,   0,    8,    6,     2,     1,     0};

inline CompoundState Compound(int points = 1) {
    CompoundState s;
    SetTwoStageInputs(s, points);
    s.SeriHigh = "HA";
    s.CylHigh = 4;
    s.SeriLow = "HB";
    s.CylLow = 6;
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
        for (int n = 100; n <= 260; ++n)
            main += FormatMessageKey(static_cast<std::int16_t>(n)) + " T" + std::to_string(n) + "\r\n";
        sub += "850: S850\r\n";
        WriteFile("MaiWordR.txt", main);
        WriteFile("SubWordR.txt", sub);
        App().gMainWordsFile = "MaiWordR.txt";
        App().gSubWordsFile = "SubWordR.txt";
        options.mnuUnit = 1;  // GI: the internal units of most quantities
        options.environmentText = "Ejpn_Wjpn_Pjpn_Upcg_Lfac";
        options.torqueDetail = "off";
        options.versionText = "4.1";
        options.versionDate = "2000-09-29";
        options.today = [] { return ReportDate{2024, 3, 7}; };
    }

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

    ReportOptions options;
};

}  // namespace verko::recip::reporttest
