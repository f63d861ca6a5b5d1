// The three report files against their golden files.

#include <gtest/gtest.h>

#include "recip/calc/tests/report_file_support.h"

namespace verko::recip {
namespace {

using namespace reporttest;

// ---- Golden files ---------------------------------------------------------------------------

// Compares the file as written with its golden copy, byte for byte; VERKO_UPDATE_GOLDEN=1
// rewrites the copy instead.
void ExpectGolden(const std::string& name, const std::string& written) {
    // VERKO_SOURCE_DIR points into the source tree, so an update rewrites the copy kept beside the
    // tests, not something in the build folder.
    const fs::path path = fs::path(VERKO_SOURCE_DIR) / "recip" / "calc" / "tests" / "golden" / name;
    const char* update = std::getenv("VERKO_UPDATE_GOLDEN");
    // Only the exact text "1" switches to rewriting; unset, "0" or "yes" all compare.
    if (update != nullptr && std::string_view(update) == "1") {
        fs::create_directories(path.parent_path());
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << written;
        // A fatal assertion leaves this helper only; the calling test goes on to its next
        // statement.
        ASSERT_TRUE(out.good()) << path;
        return;
    }
    // Binary mode here and in the update branch keeps the line endings as written, so a changed
    // line ending counts as a difference.
    std::ifstream in(path, std::ios::binary);
    ASSERT_TRUE(in.is_open()) << path << " is missing; VERKO_UPDATE_GOLDEN=1 writes it";
    const std::string golden(std::istreambuf_iterator<char>(in), {});
    EXPECT_EQ(written, golden) << path;
}

// Three points go into one file: a speed that needs rounding, a column masked by its discharge
// pressure, and a power that is marked but keeps its column. The environment text ends in Leur,
// which also brings in the European oil-separator row.
TEST_F(ReportFileTest, GoldenSingleStage) {
    SingleStageState s = SingleStage(3);
    ResultArray& a = s.SingleStageResultArray;
    a.At(3, 2) = 987.65f;
    a.At(9, 2) = 22.0f;  // masked column
    a.At(2, 3) = 80.0f;  // power: marked, not masked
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
    a.At(16, 2) = 1.0f;  // Pm below Ps: masked
    s.SideLoad = 4000;
    // Rows 33 and 37 are set on point 1 only, so the two columns of the golden file differ in
    // these rows as well as in the masking.
    a.At(33, 1) = 50;
    a.At(37, 1) = 2.5f;
    s.ShEvap = 1;
    s.OilCoolerDX = -1;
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
    s.OilCoolerDXHigh = -1;
    s.OilCoolerWaterLow = -1;
    s.VolEffFactor = 1.05f;
    options.mnuUnit = 1;
    options.mnuGasCooler = true;
    options.mnuOutFormProtect = true;
    // This text ends in Lfac, unlike those of the other two golden tests, which end in Leur.
    options.environmentText = "Ejpn_Wjpn_Plab_Upcg_Lfac";
    ASSERT_TRUE(WriteCompoundTwoStageReport(TestProps(), s, options));
    ExpectGolden("compound_two_stage_report.txt", ReadFile(kReportFileName));
}

}  // namespace
}  // namespace verko::recip
