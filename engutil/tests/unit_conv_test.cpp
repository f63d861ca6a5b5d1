/*
 * Checks the unit conversions, which take a double and return a float, in three ways: against
 * reference values, at the limits of the float range, and by converting there and back.
 * One-argument conversions share a function pointer type, so tables can hold them and a single
 * loop can run them. The two torque functions take power and speed and therefore have a test of
 * their own. Tolerances are multiples of FLT_EPSILON scaled by the value, since the final
 * narrowing to float sets the accuracy.
 */
#include "engutil/src/unit_conv.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>
#include <vector>

using namespace verko::engutil;

namespace {

using Conversion = float (*)(double);

// expected stays a double, so the comparison sees the rounding that the float result introduced.
struct KnownValue {
    const char* name;
    Conversion f;
    double in;
    double expected;
};

// Values from the unit definitions, each within single precision.
TEST(UnitConv, KnownValues) {
    // Factors are pinned to the digits written here: a kW to hp factor of 1.34102 instead of 1.341
    // would miss by 2e-5, far over the tolerance of about 3e-7. Temperatures subtract or add the
    // offset, (212 - 32) * 5 / 9 = 100, while temperature differences only scale, 9 * 5 / 9 = 5.
    const KnownValue cases[] = {
        {"DensityKgLToKgM3", DensityKgLToKgM3, 0.88, 880},
        {"DensityKgLToLbGal", DensityKgLToLbGal, 1, 8.34540445},
        {"DensityKgM3ToKgL", DensityKgM3ToKgL, 880, 0.88},
        {"DensityLbGalToKgL", DensityLbGalToKgL, 8.34540445, 1},
        {"SpecHeatKcalToBtu", SpecHeatKcalToBtu, 0.46, 0.46},
        {"SpecHeatKcalToJ", SpecHeatKcalToJ, 1, 4186.8},
        {"SpecHeatBtuToKcal", SpecHeatBtuToKcal, 0.46, 0.46},
        {"SpecHeatJToKcal", SpecHeatJToKcal, 4186.8, 1},
        {"PowerKwToHp", PowerKwToHp, 1, 1.341},
        {"HeatTrToKcalH", HeatTrToKcalH, 1, 3024},
        {"HeatKcalHToMcalH", HeatKcalHToMcalH, 5000, 5},
        {"HeatKcalHToTr", HeatKcalHToTr, 3024, 1},
        {"PercentToRatio", PercentToRatio, 75, 0.75},
        {"RatioToPercent", RatioToPercent, 0.75, 75},
        {"HeatKwToKcalH", HeatKwToKcalH, 1.163, 1000},
        {"HeatMcalHToKcalH", HeatMcalHToKcalH, 5, 5000},
        {"HeatKbtuHToKcalH", HeatKbtuHToKcalH, 3.96832, 1000},
        {"HeatKcalHToJrt", HeatKcalHToJrt, 3320, 1},
        {"HeatKcalHToKbtuH", HeatKcalHToKbtuH, 1000, 3.96832},
        {"HeatKcalHToKw", HeatKcalHToKw, 1000, 1.163},
        {"PressKgfToPsia", PressKgfToPsia, 1, 14.2234},
        {"PressPsiaToKgf", PressPsiaToKgf, 14.2234, 1},
        {"FlowM3HToCfm", FlowM3HToCfm, 1, 0.588577779},
        {"MassKgfHToKgH", MassKgfHToKgH, 100, 100},
        {"PowerKwToPs", PowerKwToPs, 1, 1.3596},
        {"HeatJrtToKcalH", HeatJrtToKcalH, 1, 3320},
        {"MassKgfHToLbH", MassKgfHToLbH, 0.45359237, 1},
        {"FlowLMinToGpm", FlowLMinToGpm, 3.785411784, 1},
        {"PressKgfToKpa", PressKgfToKpa, 1, 98.0665},
        {"PressKgfToMpa", PressKgfToMpa, 1, 0.0980665},
        {"PressKgfToBar", PressKgfToBar, 1, 0.980665},
        {"PressKpaToKgf", PressKpaToKgf, 98.0665, 1},
        {"PressMpaToKgf", PressMpaToKgf, 0.0980665, 1},
        {"PressBarToKgf", PressBarToKgf, 0.980665, 1},
        {"TempFToC", TempFToC, 212, 100},
        {"TempDiffFToK", TempDiffFToK, 9, 5},
        {"TempDiffKToF", TempDiffKToF, 5, 9},
        {"TempCToF", TempCToF, -40, -40},
    };
    for (const KnownValue& c : cases) {
        const float r = c.f(c.in);
        // The allowance is relative, about 2.4e-7 of the expected value, or 0.001 for 4186.8. A
        // row expecting 0 would have no allowance at all.
        EXPECT_NEAR(r, c.expected, 2 * FLT_EPSILON * std::fabs(c.expected)) << c.name;
    }
}

TEST(UnitConv, TorqueOfShaftPowerAtSpeed) {
    // 100 kW at 2950 rpm: P / omega.
    EXPECT_NEAR(TorqueNm(100, 2950), 323.704969, 1e-4);
    // The same torque divided by 9.80665: 323.705 / 9.80665 = 33.0087.
    EXPECT_NEAR(TorqueKgfm(100, 2950), 33.0087205, 1e-5);
    // Zero, negative and NaN speeds all give 0 instead of an infinite, negative or NaN torque. A
    // guard written as rpm <= 0 would be false for NaN and let it through.
    for (double rpm : {0.0, -2950.0, std::numeric_limits<double>::quiet_NaN()}) {
        EXPECT_EQ(TorqueNm(100, rpm), 0) << rpm;
        EXPECT_EQ(TorqueKgfm(100, rpm), 0) << rpm;
    }
}

TEST(UnitConv, ResultsAreSinglePrecision) {
    // Exact equality: the result must be the float nearest to 0.0980665, not merely close to it.
    EXPECT_EQ(PressKgfToMpa(1), static_cast<float>(0.0980665));
    // 1e40 / 1.163 is about 8.6e39, an ordinary double but above the float maximum of about
    // 3.4e38, so narrowing gives infinity with the sign kept.
    EXPECT_EQ(HeatKwToKcalH(1e40), std::numeric_limits<float>::infinity());
    EXPECT_EQ(HeatKwToKcalH(-1e40), -std::numeric_limits<float>::infinity());
    EXPECT_TRUE(std::isnan(TempCToF(std::numeric_limits<double>::quiet_NaN())));
    EXPECT_EQ(RatioToPercent(std::numeric_limits<double>::infinity()),
              std::numeric_limits<float>::infinity());
}

// Pairs two conversions that must change together: altering a factor in one without its
// counterpart breaks the round trip.
struct Twin {
    const char* name;
    Conversion display;
    Conversion input;
    double offsetScale;  // values near zero of an offset scale carry the offset's rounding
};

// Each display conversion and its input twin undo each other, within single precision,
// from -1e6 to 1e6 in both directions.
TEST(UnitConv, DisplayAndInputTwinsAreInverse) {
    // Only the Fahrenheit scale has an offset, so the other rows, temperature difference included,
    // pass 0.
    const Twin twins[] = {
        {"density kg/m3", DensityKgLToKgM3, DensityKgM3ToKgL, 0},
        {"density lb/USgal", DensityKgLToLbGal, DensityLbGalToKgL, 0},
        {"specific heat Btu/lbF", SpecHeatKcalToBtu, SpecHeatBtuToKcal, 0},
        {"specific heat J/kgK", SpecHeatKcalToJ, SpecHeatJToKcal, 0},
        {"heat Mcal/h", HeatKcalHToMcalH, HeatMcalHToKcalH, 0},
        {"heat TR", HeatKcalHToTr, HeatTrToKcalH, 0},
        {"heat JRt", HeatKcalHToJrt, HeatJrtToKcalH, 0},
        {"heat kBTU/H", HeatKcalHToKbtuH, HeatKbtuHToKcalH, 0},
        {"heat kW", HeatKcalHToKw, HeatKwToKcalH, 0},
        {"percent", RatioToPercent, PercentToRatio, 0},
        {"pressure PSIA", PressKgfToPsia, PressPsiaToKgf, 0},
        {"pressure kPaA", PressKgfToKpa, PressKpaToKgf, 0},
        {"pressure MPaA", PressKgfToMpa, PressMpaToKgf, 0},
        {"pressure barA", PressKgfToBar, PressBarToKgf, 0},
        {"temperature F", TempCToF, TempFToC, 32},
        {"temperature difference F", TempDiffKToF, TempDiffFToK, 0},
    };
    std::vector<double> values{0.0};
    // Growing by a constant factor samples each decade about equally: 66 sizes from 0.001 to
    // roughly 7.7e5, each with both signs, beside the zero already in the list.
    for (double m = 1e-3; m <= 1e6; m *= 1.37) {
        values.push_back(m);
        values.push_back(-m);
    }
    for (const Twin& t : twins) {
        for (double x : values) {
            // Near zero a purely relative tolerance is too tight for an offset scale. 0.001 C is
            // shown as about 32.0018 F, where float rounding alone is up to 2e-6; the added 2 * 32
            // raises the allowance from about 5e-10 to 3e-5. For the other rows zero must come
            // back exactly.
            const double tol = 4 * FLT_EPSILON * (std::fabs(x) + 2 * t.offsetScale);
            EXPECT_NEAR(t.input(t.display(x)), x, tol) << t.name << " shown and read back at " << x;
            // The reverse order starts from the shown unit, so the intermediate float has a
            // different magnitude and rounds differently.
            EXPECT_NEAR(t.display(t.input(x)), x, tol) << t.name << " read and shown again at " << x;
        }
    }
}

}  // namespace
