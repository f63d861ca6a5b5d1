/*
 * Checks the rounding and range functions directly, without the library or its interfaces, by
 * running tables of named cases through them. The rounding tables fix what "Up", "Down" and "Off"
 * mean for signs, halves and digit counts outside the usual range. The range table fixes how many
 * points a from/to/step triple gives and which sign the step takes, and its loop then cross-checks
 * the two answers against each other. PercentToRatio supplies some steps because its float results
 * carry the rounding noise that the point count has to tolerate.
 */
#include "engutil/src/num_round.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engutil/src/unit_conv.h"

using namespace verko::engutil;

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// Serves both rounding tests: digits counts decimals in the first and significant figures in the
// second.
struct RoundCase {
    const char* name;
    int digits;
    double value;
    const char* mode;
    double expected;
};

// The unit is 10^-digits. With 2 digits, -40.0567 is -4005.67 units, which "Down" cuts to -4005,
// giving -40.05; with -2 digits, 1250 is 12.5 units, and the half goes to 13, giving 1300. The
// double nearest 1.005 lies slightly below it, so plain binary scaling could miss that half. At
// 400 or -400 digits the power of ten is outside the double range, hence the separate expectations
// for those rows.
TEST(NumRound, RoundDecimals) {
    const RoundCase cases[] = {
        // Clamped temperatures are rounded down, toward zero, so they stay inside the limit.
        {"clamped Te to 1 decimal", 1, -40.0567, "Down", -40.0},
        {"clamped Te to 2 decimals", 2, -40.0567, "Down", -40.05},
        {"clamped Tc", 1, 45.678, "Down", 45.6},
        {"Down keeps an exact value", 1, 45.6, "Down", 45.6},
        // Page counts round up with 0 decimals.
        {"121 columns at 4 a page", 0, 121.0 / 4, "Up", 31},
        {"81 lines at 51 a page", 0, 81.0 / 51, "Up", 2},
        {"exact page count stays", 0, 2.0, "Up", 2},
        {"no pages", 0, 0.0, "Up", 0},
        {"Up below the unit", 0, 0.4, "Up", 1},
        {"Up far below the unit", 0, 0.04, "Up", 1},
        {"Up is away from zero", 1, -0.25, "Up", -0.3},
        {"Down is toward zero", 1, -0.25, "Down", -0.2},
        // Halves go away from zero, judged on the decimal text.
        {"decimal half held below it", 2, 2.675, "Off", 2.68},
        {"negative half", 2, -2.675, "Off", -2.68},
        {"half of a whole", 0, 2.5, "Off", 3},
        {"negative half of a whole", 0, -0.5, "Off", -1},
        {"1.005 is a half", 2, 1.005, "Off", 1.01},
        {"just below a half", 0, 0.49999, "Off", 0},
        {"carry into a new digit", 2, 99.999, "Off", 100},
        {"three decimals", 3, 0.0567, "Off", 0.057},
        {"negative count rounds to tens", -1, 1234, "Off", 1230},
        {"negative count half", -2, 1250, "Off", 1300},
        {"rounds to zero, not minus zero", 1, -0.04, "Off", 0},
        {"unknown mode rounds to nearest", 0, 2.6, "Sideways", 3},
        {"more decimals than held", 400, 1.234, "Off", 1.234},
        {"huge value", 2, 1e300, "Off", 1e300},
        {"Up beyond the double range keeps the value", -400, 5, "Up", 5},
        {"Off far above the value gives 0", -400, 5, "Off", 0},
    };
    for (const RoundCase& c : cases) {
        const double r = RoundDecimals(c.digits, c.value, c.mode);
        EXPECT_DOUBLE_EQ(r, c.expected) << c.name;
        // EXPECT_DOUBLE_EQ treats 0 and -0 as equal, so the sign needs its own check; -0.04 to 1
        // decimal is the row that would show it.
        EXPECT_FALSE(std::signbit(r) && r == 0) << c.name << ": minus zero";
    }
}

// The leading digit sets the unit. In 55.34 it stands in the tens, so 3 figures leave 1 decimal,
// 55.3; 123456 to 4 figures is counted in hundreds, 1234.56 to 1235, giving 123500.
TEST(NumRound, RoundSignificant) {
    const RoundCase cases[] = {
        {"three figures", 3, 55.34, "Off", 55.3},
        {"four figures with a decimal half", 4, 555.55, "Off", 555.6},
        {"small value", 3, 0.0567, "Off", 0.0567},
        {"whole number", 3, 1234, "Off", 1230},
        {"large value", 4, 123456, "Off", 123500},
        {"negative", 3, -40.04, "Off", -40.0},
        {"carry to the next decade", 3, 999.7, "Off", 1000},
        {"tiny value", 4, 0.000123456, "Off", 0.0001235},
        {"oil heat factor", 4, 60 * 0.46 * 0.88, "Off", 24.29},
        {"Up", 2, 1.21, "Up", 1.3},
        {"Down", 2, -1.29, "Down", -1.2},
        {"no figures keeps the value", 0, 12.34, "Off", 12.34},
        {"zero", 3, 0, "Off", 0},
    };
    for (const RoundCase& c : cases)
        EXPECT_DOUBLE_EQ(RoundSignificant(c.digits, c.value, c.mode), c.expected) << c.name;
}

TEST(NumRound, RoundingAnswersEveryValue) {
    for (const char* mode : {"Off", "Up", "Down"}) {
        // NaN never equals itself, so isnan is used where the infinities can be compared directly.
        EXPECT_TRUE(std::isnan(RoundDecimals(2, kNaN, mode))) << mode;
        EXPECT_TRUE(std::isnan(RoundSignificant(3, kNaN, mode))) << mode;
        EXPECT_EQ(RoundDecimals(2, kInf, mode), kInf) << mode;
        EXPECT_EQ(RoundSignificant(3, -kInf, mode), -kInf) << mode;
        // The largest double is about 1.797e308, and 3 figures could round it to 1.80e308, past
        // the range. Only a positive answer is required, which still rules out NaN.
        EXPECT_EQ(RoundSignificant(3, std::numeric_limits<double>::max(), mode) > 0, true) << mode;
        // -32768 and 32767 are the ends of a 16-bit digit count. The comparison with 0 also fails
        // for NaN.
        EXPECT_GE(RoundDecimals(-32768, 1.0, mode), 0) << mode;
        EXPECT_GE(RoundSignificant(32767, 1.0, mode), 0) << mode;
    }
}

// signedStep is negative when the range runs downwards, whatever sign step has. It is 0 for equal
// ends, a zero step or a non-finite input, but a step longer than the span keeps its size.
struct RangeCase {
    const char* name;
    double from, to, step;
    int count;
    double signedStep;
};

// The count is the whole part of span / step, plus 1: 40 to 30 by 3 gives 3 + 1 = 4 points, 40,
// 37, 34 and 31. As a float, 10 % is slightly above 0.1, so five steps overshoot 0.5 by about 7e-9
// and a strict count would lose the sixth point. Counts stop at 32767, the largest 16-bit value.
TEST(NumRound, CountRangePointsAndRangeStep) {
    const RangeCase cases[] = {
        {"Tc 40 to 30 by 5", 40, 30, 5, 3, -5},
        {"Te -10 to -20 by 10", -10, -20, 10, 2, -10},
        {"eleven condensing temperatures", 40, 20, 2, 11, -2},
        {"twelve evaporating temperatures", 0, -33, 3, 12, -3},
        {"load 100 % to 50 % by 10 % in single precision", 1, 0.5, PercentToRatio(10), 6,
         -PercentToRatio(10)},
        {"load 100 % to 30 % by 7 %", 1, 0.3, PercentToRatio(7), 11, -PercentToRatio(7)},
        {"interval 0 holds the current value", 1, 1, 0, 1, 0},
        {"equal ends with a step", 35, 35, 5, 1, 0},
        {"step 0 with two ends", 40, 30, 0, 1, 0},
        {"step that does not divide the span", 40, 30, 3, 4, -3},
        {"step longer than the span", 40, 30, 20, 1, -20},
        {"upwards", 30, 40, 5, 3, 5},
        {"negative step taken by its size", 40, 30, -5, 3, -5},
        // Printer: lines of 240 twips between the margins of an A4 page, value columns of 1500.
        {"printer lines", -1134, 1134 - 16838, 240, 61, -240},
        {"printer columns", -1134, 1134 + 2 * 1500 - 11906, 1500, 5, -1500},
        {"too many points", 0, 1e9, 1, 32767, 1},
        {"tiny step", 0, 1, 1e-320, 32767, 1e-320},
        {"not-a-number end", kNaN, 1, 1, 1, 0},
        {"infinite end", 0, kInf, 1, 1, 0},
        {"infinite step", 0, 10, kInf, 1, 0},
    };
    for (const RangeCase& c : cases) {
        const int n = CountRangePoints(c.from, c.to, c.step);
        const double s = RangeStep(c.from, c.to, c.step);
        EXPECT_EQ(n, c.count) << c.name;
        EXPECT_DOUBLE_EQ(s, c.signedStep) << c.name;
        // A single point has no spacing to check, and a capped count ends well inside its range,
        // so the test for the next point would fail there.
        if (n <= 1 || n == 32767) continue;
        // The last point lies within the range (up to single-precision noise), the next one beyond it.
        const double span = std::fabs(c.to - c.from);
        // For 40 to 30 by 3 this is 9, within the span of 10, while one more step makes 12.
        const double last = std::fabs((n - 1) * s);
        EXPECT_LE(last, span * (1 + 1e-6)) << c.name;
        EXPECT_GT(last + std::fabs(s), span * (1 + 1e-6)) << c.name;
    }
}

}  // namespace
