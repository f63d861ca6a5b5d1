/*
 * Pins the number helpers to exact results for dropping fractions, rounding, narrowing, and
 * reading and writing text. Two rounding rules stand side by side: CInt and CLng send a half to
 * the even neighbour, RoundHalfAway sends it away from zero, so 2.5 becomes 2 in one and 3 in the
 * other. A conversion whose result does not fit gives an empty optional, while Val answers
 * unreadable text with 0 and an overflow with infinity.
 */
#include "platform/runtime/number_semantics.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <random>

using namespace verko::rt;

TEST(NumberSemantics, IntIsFloorAndFixTruncates) {
    struct Case {
        double x, floor, trunc;
    };
    for (const Case& c :
         {Case{2.7, 2, 2}, Case{-2.7, -3, -2}, Case{-2.0, -2, -2}, Case{0.0, 0, 0}, Case{-0.5, -1, -0}}) {
        EXPECT_EQ(Int(c.x), c.floor) << c.x;
        // The comparison treats -0.0 and 0 as equal, so the sign of a zero result is not checked.
        EXPECT_EQ(Fix(c.x), c.trunc) << c.x;
    }
}

TEST(NumberSemantics, WholeNumberConversionRoundsHalfToEven) {
    struct Case {
        double x;
        int expected;
    };
    for (const Case& c :
         {Case{0.5, 0}, Case{1.5, 2}, Case{2.5, 2}, Case{3.5, 4}, Case{-0.5, 0}, Case{-1.5, -2},
          Case{-2.5, -2}, Case{2.4999, 2}, Case{2.5001, 3}, Case{32767.4, 32767}, Case{-32768.0, -32768}}) {
        auto v = CInt(c.x);
        ASSERT_TRUE(v.has_value()) << c.x;
        EXPECT_EQ(*v, c.expected) << c.x;
    }
    EXPECT_FALSE(CInt(32767.5).has_value());  // rounds to 32768
    // Rounds to -32769, one below the range.
    EXPECT_FALSE(CInt(-32768.6).has_value());
    EXPECT_FALSE(CInt(std::nan("")).has_value());
    EXPECT_EQ(*CLng(100000.5), 100000);
    EXPECT_EQ(*CLng(100001.5), 100002);
    EXPECT_FALSE(CLng(3e9).has_value());
}

TEST(NumberSemantics, RoundHalfAwayFromZero) {
    struct Case {
        double x;
        int d;
        double expected;
    };
    // Negative decimals round left of the point: 1235 with -1 scales to 123.5, rounds to 124 and
    // comes back as 1240.
    for (const Case& c : {Case{2.5, 0, 3}, Case{-2.5, 0, -3}, Case{0.5, 0, 1}, Case{1.45, 1, 1.5},
                          Case{2.675, 2, 2.68}, Case{-2.675, 2, -2.68}, Case{1234.5, -1, 1230},
                          Case{1235, -1, 1240}, Case{0.125, 2, 0.13}, Case{9.994, 2, 9.99}}) {
        EXPECT_DOUBLE_EQ(RoundHalfAway(c.x, c.d), c.expected) << c.x << " " << c.d;
    }
}

// The rounding decides on the text of fifteen significant digits; values whose fraction is
// not near one half take a shortcut that must agree with the text everywhere.
TEST(NumberSemantics, RoundHalfAwayAgreesWithTheDecimalTextEverywhere) {
    // Works out the expected value through the text. 1.005 with two decimals scales to
    // 100.49999999999999, which prints as 100.5 and so rounds up to give 1.01; the raw product
    // would have gone down to 1.
    const auto byText = [](double x, int decimals) {
        const double scale = std::pow(10.0, decimals);
        char buf[64];
        std::snprintf(buf, sizeof buf, "%.15g", std::fabs(x * scale));
        const double a = std::strtod(buf, nullptr);
        double whole = std::floor(a);
        if (a - whole >= 0.5) whole += 1.0;
        return std::signbit(x) ? -(whole / scale) : whole / scale;
    };
    std::mt19937_64 random(14);
    std::uniform_real_distribution<double> mantissa(-1.0, 1.0);
    std::uniform_int_distribution<int> exponent(-6, 12), decimals(-3, 6), steps(-40, 40);
    for (int i = 0; i < 200000; ++i) {
        const int d = decimals(random);
        double x = mantissa(random) * std::pow(10.0, exponent(random));
        // Every third value a half of its last shown decimal, a few units in the last place off.
        if (i % 3 == 0)
            x = (std::round(x * std::pow(10.0, d)) + 0.5) / std::pow(10.0, d) + steps(random) * 1e-16 * x;
        // From 1e15 on the whole part has sixteen digits, so the fifteen-digit text would already
        // round whole units.
        if (std::fabs(x * std::pow(10.0, d)) >= 1e15) continue;
        ASSERT_EQ(RoundHalfAway(x, d), byText(x, d)) << std::hexfloat << x << " " << d;
    }
}

TEST(NumberSemantics, ValReadsTheLeadingNumber) {
    struct Case {
        const char* text;
        double expected;
    };
    // Blanks, tabs and line breaks are skipped even between digits, D marks an exponent like E,
    // and an exponent without digits is dropped, so "1E" gives 1. Reading stops at the first
    // character that does not fit: "3,5" gives 3.
    for (const Case& c :
         {Case{"12.5", 12.5}, Case{"  -3.25abc", -3.25}, Case{"1 2 3", 123}, Case{"\t4\n5", 45},
          Case{".5", 0.5}, Case{"-.5e1", -5}, Case{"1.5D2", 150}, Case{"1E", 1}, Case{"1e+x", 1},
          Case{"abc", 0}, Case{"", 0}, Case{"-", 0}, Case{"&HFF", 255}, Case{"&o17", 15}, Case{"3,5", 3},
          Case{"1.2.3", 1.2}, Case{"+7", 7}}) {
        EXPECT_DOUBLE_EQ(Val(c.text), c.expected) << c.text;
    }
    EXPECT_EQ(Val("1e999"), std::numeric_limits<double>::infinity());
    EXPECT_EQ(Val("-1e999"), -std::numeric_limits<double>::infinity());
    EXPECT_EQ(Val("1e-999"), 0.0);
    EXPECT_EQ(Val("&H"), 0.0);
    EXPECT_DOUBLE_EQ(Val(std::string(300, '9')), 1e300);  // long digit runs are read whole
}

TEST(NumberSemantics, StrWritesLeadingBlankAndNoZeroBeforeThePoint) {
    struct Case {
        double x;
        const char* expected;
    };
    // Fifteen significant digits are kept, so 0.1 + 0.2, held as 0.30000000000000004, prints as
    // .3. The exponent form is used for 1e15 and 0.00001, but not for 0.0001.
    for (const Case& c :
         {Case{3, " 3"}, Case{0.5, " .5"}, Case{-0.5, "-.5"}, Case{-3.25, "-3.25"}, Case{0, " 0"},
          Case{293321.899123456789, " 293321.899123457"}, Case{1293.490800000001, " 1293.4908"},
          Case{200.0000053, " 200.0000053"}, Case{1e15, " 1E+15"},
          Case{123456789012345.0, " 123456789012345"}, Case{0.0001, " .0001"}, Case{0.00001, " 1E-05"},
          Case{1.5e-7, " 1.5E-07"}, Case{-2.5e20, "-2.5E+20"}, Case{0.1 + 0.2, " .3"}}) {
        EXPECT_EQ(Str(c.x), c.expected) << c.x;
    }
    // Widened to double, 0.1f is about 0.10000000149, which fifteen digits would show, so singles
    // need a shorter text.
    EXPECT_EQ(StrSingle(0.1f), " .1");
    EXPECT_EQ(StrSingle(1234.567f), " 1234.567");
    EXPECT_EQ(StrSingle(-0.0f), " 0");
}

TEST(NumberSemantics, SinglePrecisionStorage) {
    EXPECT_EQ(*CSng(0.1), 0.1f);
    // Widening back to double does not restore the digits lost in the float.
    EXPECT_NE(static_cast<double>(*CSng(0.1)), 0.1);
    EXPECT_FALSE(CSng(1e39).has_value());
    EXPECT_FALSE(CSng(std::nan("")).has_value());
    EXPECT_EQ(*CSng(-3.4e38), -3.4e38f);
}
