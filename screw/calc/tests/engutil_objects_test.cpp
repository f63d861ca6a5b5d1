/*
 * Exercises the wrappers around the engineering-utility library and the life of the global objects
 * behind them. An object is made by the first call that needs it, is reused by later calls, and is
 * dropped when another loader is set.
 */
#include "screw/calc/engutil_objects.h"

#include <gtest/gtest.h>

#include "platform/testing/program_folder.h"
#include "screw/calc/tests/engutil_fixture.h"

using namespace verko::screw;
using verko::engutil::_UnitConv;

namespace {

using EngUtilObjects = verko::screw::testing::EngUtilTest;

TEST_F(EngUtilObjects, CreatedOnFirstUseAndKept) {
    EXPECT_FALSE(gNumRound.Created());
    EXPECT_EQ(RoundDecimals(0, 30.25, "Up"), 31);
    ASSERT_TRUE(gNumRound.Created());
    const auto* first = &gNumRound.Get();
    // From 40 down to 30 by 5 there are three points, 40, 35 and 30, so the step takes a minus
    // sign.
    EXPECT_EQ(CountRangePoints(40, 30, 5), 3);
    EXPECT_EQ(RangeStep(40, 30, 5), -5);
    EXPECT_EQ(&gNumRound.Get(), first);
    EXPECT_FALSE(gCompWork.Created());  // each class on its own first use
}

TEST_F(EngUtilObjects, CallsReachEachClass) {
    EXPECT_DOUBLE_EQ(RoundSignificant(4, 555.55, "Off"), 555.6);
    EXPECT_FLOAT_EQ(Convert(&_UnitConv::TempCToF, 100), 212);
    EXPECT_NEAR(ConvertTorque(&_UnitConv::TorqueNm, 100, 2950), 323.705, 1e-3);
    // 1 kgf/cm2 is 98.0665 kPa and 3600 m3/h is 1 m3/s, so the isothermal power is 98.0665 x ln 10
    // = 225.806 kW.
    EXPECT_NEAR(IsothermalPower(1, 10, 3600), 225.806461, 1e-6);
    EXPECT_NEAR(AdiabaticPower(1.4, 1, 10, 3600), 319.445941, 1e-6);
    EXPECT_NEAR(IsothermalEfficiency(1, 10, 3600, 300), 225.806461 / 300, 1e-9);
    EXPECT_NEAR(AdiabaticEfficiency(1.4, 1, 10, 3600, 400), 319.445941 / 400, 1e-9);
}

TEST_F(EngUtilObjects, ANewLoaderDropsTheObjectsMadeBefore) {
    Convert(&_UnitConv::TempCToF, 1);
    ASSERT_TRUE(gUnitConv.Created());
    UseEngUtilLoader(&folder_.Classes());
    EXPECT_FALSE(gUnitConv.Created());
}

// A program folder without the library: the first call fails with the class named.
TEST(EngUtilObjectsMissing, FailsWithTheClassNamed) {
    verko::testing::TempProgramFolder empty;
    UseEngUtilLoader(&empty.Classes());
    try {
        RoundDecimals(1, 1.25, "Off");
        ADD_FAILURE() << "no fault";
    } catch (const AutomationFault& f) {
        EXPECT_EQ(f.Member(), "NumRound");
    }
    EXPECT_FALSE(gNumRound.Created());
    // No fixture resets the loader in this test, and it has to go while `empty`, which owns it,
    // still exists.
    UseEngUtilLoader(nullptr);
}

}  // namespace
