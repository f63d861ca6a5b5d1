/*
 * Checks the compression formulas as plain functions, without the automation layer. Fixed
 * reference powers come first, then the passage to the isothermal limit, then the efficiencies
 * against the powers they are built from, and last the inputs answered with 0 and the sign of an
 * expansion.
 */
#include "engutil/src/comp_work.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace verko::engutil;

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// 1 kgf/cm2 x 1 m3/s = 98.0665 kW.
TEST(CompWork, TheoreticalPowers) {
    EXPECT_NEAR(IsothermalPower(1, 10, 3600), 98.0665 * std::log(10.0), 1e-9);
    EXPECT_NEAR(IsothermalPower(1, 10, 3600), 225.806461, 1e-6);
    // The exponent is 0.4 / 1.4 = 0.2857 and 10 to that power is 1.9307, so 98.0665 x 0.9307 /
    // 0.2857 gives about 319.45.
    EXPECT_NEAR(AdiabaticPower(1.4, 1, 10, 3600), 319.445941, 1e-6);
    EXPECT_NEAR(AdiabaticPower(1.31, 2, 12, 1000), 121.575921, 1e-6);
    // Compressing costs more work along the adiabat than along the isotherm.
    EXPECT_GT(AdiabaticPower(1.31, 2, 12, 1000), IsothermalPower(2, 12, 1000));
}

TEST(CompWork, AdiabaticGoesOverIntoIsothermalAtKappaOne) {
    const double iso = IsothermalPower(1.5, 18, 500);
    EXPECT_DOUBLE_EQ(AdiabaticPower(1, 1.5, 18, 500), iso);
    // So close to 1, a power function minus 1 would lose most of its digits to cancellation and
    // miss this tolerance; expm1 keeps them.
    EXPECT_NEAR(AdiabaticPower(1 + 1e-12, 1.5, 18, 500), iso, 1e-9 * iso);
    EXPECT_NEAR(AdiabaticPower(1 - 1e-12, 1.5, 18, 500), iso, 1e-9 * iso);
}

TEST(CompWork, EfficienciesAreTheoreticalOverShaftPower) {
    EXPECT_DOUBLE_EQ(IsothermalEfficiency(1, 10, 3600, 300), IsothermalPower(1, 10, 3600) / 300);
    EXPECT_DOUBLE_EQ(AdiabaticEfficiency(1.4, 1, 10, 3600, 400), AdiabaticPower(1.4, 1, 10, 3600) / 400);
}

// What cannot be formed is 0, never a fault.
TEST(CompWork, PowersThatCannotBeFormedAreZero) {
    struct Case {
        const char* name;
        double kappa, ps, pd, v, shaft;
    };
    const Case cases[] = {
        {"suction pressure 0", 1.31, 0, 10, 100, 50},
        {"negative discharge pressure", 1.31, 1, -2, 100, 50},
        {"kappa of an unknown refrigerant", 0, 1, 10, 100, 50},
        {"negative kappa", -1.3, 1, 10, 100, 50},
        {"not-a-number flow", 1.31, 1, 10, kNaN, 50},
        {"infinite pressure", 1.31, 1, kInf, 100, 50},
        {"power beyond the double range", 1.31, 1e300, 1e301, 1e300, 50},
        {"shaft power 0", 1.31, 1, 10, 100, 0},
    };
    for (const Case& c : cases) {
        // With a shaft power of 0 the compression power itself is valid and not 0; only the
        // efficiency is 0, so the power check is skipped.
        if (c.shaft != 0) {
            EXPECT_EQ(AdiabaticPower(c.kappa, c.ps, c.pd, c.v), 0) << c.name;
        }
        EXPECT_EQ(AdiabaticEfficiency(c.kappa, c.ps, c.pd, c.v, c.shaft), 0) << c.name;
        // kappa plays no part along the isotherm.
        if (c.kappa > 0) {
            if (c.shaft != 0) {
                EXPECT_EQ(IsothermalPower(c.ps, c.pd, c.v), 0) << c.name;
            }
            EXPECT_EQ(IsothermalEfficiency(c.ps, c.pd, c.v, c.shaft), 0) << c.name;
        }
    }
    // Equal pressures give ln 1 = 0.
    EXPECT_EQ(IsothermalPower(5, 5, 100), 0);
    // An expansion gives back work: the sign says so.
    EXPECT_LT(AdiabaticPower(1.31, 10, 2, 100), 0);
}

}  // namespace
