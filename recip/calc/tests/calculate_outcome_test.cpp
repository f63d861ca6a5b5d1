// The calculate command without a window: what the screen is told to show.
#include <gtest/gtest.h>

#include "platform/appdata/settings.h"
#include "platform/appdata/tests/program_folder_fixture.h"
#include "platform/appdata/words.h"
#include "platform/testing/words_files.h"
#include "recip/calc/points/calculate_command.h"
#include "recip/calc/points/program_state.h"
#include "recip/calc/points/result_store.h"
#include "recip/shared_layers.h"
#include "refrigerant/testing/test_velmic.h"

namespace verko::recip {
namespace {

class CalculateOutcomeTest : public appdata::testing::ProgramFolderTest {
  protected:
    // The base set-up comes first, because PathOf is used straight after it. The edition code goes
    // into the program state before SelectLanguageFiles, which takes no argument and so has
    // nothing else from this test to choose by.
    void SetUp() override {
        ProgramFolderTest::SetUp();
        for (const char* file : {"MaiWordJ.txt", "SubWordJ.txt"})
            verko::testing::WriteNumberedWordsFile(PathOf(file), "T");
        Program().gEnvironmentText = kDefaultEditionCode;
        SelectLanguageFiles();
        options.mnuUnit = 0;
        options.environmentText = kDefaultEditionCode;
        options.torqueDetail = "off";
        checks.mnuValve = {true, false, false};
        checks.mnuOilCoolerType = {true, false, false};
    }

    // The design point of a screen on R22, in the internal units.
    template <typename State>
    void DesignPoint(State& s) {
        // Tc and Te are read here, so the screen's defaults must be applied before this call. A
        // pressure that a test sets by hand must come after it, or it is overwritten.
        s.Ref = "R22";
        s.Pc = static_cast<float>(props.Zpres(s.Ref, s.Tc));
        s.Pe = static_cast<float>(props.Zpres(s.Ref, s.Te));
    }

    Props props{verko::testing::TestVelmic()};
    CalculateChecks checks;
    ReportOptions options;
};

TEST_F(CalculateOutcomeTest, ADesignPointIsStoredReportedAndShown) {
    Program().gScreenCode = kSingleStageScreenCode;
    SingleStageState s;
    ApplySingleStageDefaults(s);
    DesignPoint(s);
    s.Seri = "HA";
    s.Cyl = 6;
    PrepareSingleStageCalculation(s, checks);
    const CalculateOutcome outcome = CalculateSingleStage(props, s, checks, options);
    EXPECT_TRUE(outcome.computed);
    EXPECT_TRUE(outcome.reportWritten);
    EXPECT_TRUE(outcome.warnings.empty()) << outcome.warnings;
    EXPECT_TRUE(outcome.showResults);
    // The check against zero comes first, since two zeros would also pass the equality below.
    EXPECT_GT(s.SingleStageResultArray.At(SingleStageRow::kCapacity, 1), 0.0f);
    EXPECT_EQ(s.SingleStageResultArray.At(SingleStageRow::kCapacity, 1), s.Capacity);
    EXPECT_TRUE(std::filesystem::exists(PathOf("datarres.tmp")));
}

TEST_F(CalculateOutcomeTest, AFailedPointIsOneWarningAndShownOnlyWithTheProtectionReleased) {
    Program().gScreenCode = kSingleStageScreenCode;
    for (const bool released : {false, true}) {
        SCOPED_TRACE(released ? "protection released" : "protection in force");
        // A fresh state for each pass keeps the first pass's results out of the second.
        SingleStageState s;
        ApplySingleStageDefaults(s);
        DesignPoint(s);
        s.Seri = "HA";
        s.Cyl = 6;
        // Zeroed after DesignPoint, which has just filled it from Te. This is what makes the point
        // fail.
        s.Pe = 0;
        // The checks belong to the fixture and outlive a pass, so the flag is set each time.
        checks.mnuProtect = released;
        PrepareSingleStageCalculation(s, checks);
        const CalculateOutcome outcome = CalculateSingleStage(props, s, checks, options);
        EXPECT_FALSE(outcome.computed);
        // Compared whole: one line break and one message, so a second warning or a missing break
        // fails the test.
        EXPECT_EQ(outcome.warnings, "\r\n" + MainText(260));
        EXPECT_EQ(outcome.showResults, released);
        // The capacity cell stays zero even when the failed results are shown.
        EXPECT_EQ(s.SingleStageResultArray.At(SingleStageRow::kCapacity, 1), 0.0f);
    }
}

TEST_F(CalculateOutcomeTest, TheIntermediatePressureIsCheckedOnACopy) {
    Program().gScreenCode = kUnitTwoStageScreenCode;
    UnitTwoStageState s;
    ApplyUnitTwoStageDefaults(s);
    DesignPoint(s);
    s.Seri = "DV";
    s.Cyl = 62;
    PrepareUnitTwoStageCalculation(s, checks);
    const CalculateOutcome outcome = CalculateUnitTwoStage(props, s, checks, options);
    // Stops here on a failed point, because the pressures below mean nothing without a computed
    // result.
    ASSERT_TRUE(outcome.computed) << outcome.warnings;
    // The reported pressure, the stored row and the state must agree exactly, so checking the
    // range may not alter the value that was calculated.
    EXPECT_EQ(outcome.pm, s.UnitTwoStageResultArray.At(UnitTwoStageRow::kPm, 1));
    EXPECT_EQ(outcome.pm, s.Pm);
    EXPECT_EQ(outcome.pmInRange, -1);
}

}  // namespace
}  // namespace verko::recip
