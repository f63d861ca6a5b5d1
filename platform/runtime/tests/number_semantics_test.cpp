#include "platform/runtime/number_semantics.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace verko::rt;

TEST(NumberSemantics, IntIsFloorAndFixTruncates) {
    struct Case {
        double x, floor, trunc;
    };
    for (const Case& c :
         {Case{2.7, 2, 2}, Case{-2.7, -3, -2}, Case{-2.0, -2, -2}, Case{0.0, 0, 0}, Case{-0.5, -1, -0}}) {
        EXPECT_EQ(Int(c.x), c.floor) << c.x;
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
    for (const Case& c : {Case{2.5, 0, 3}, Case{-2.5, 0, -3}, Case{0.5, 0, 1}, Case{1.45, 1, 1.5},
                          Case{2.675, 2, 2.68}, Case{-2.675, 2, -2.68}, Case{1234.5, -1, 1230},
                          Case{1235, -1, 1240}, Case{0.125, 2, 0.13}, Case{9.994, 2, 9.99}}) {
        EXPECT_DOUBLE_EQ(RoundHalfAway(c.x, c.d), c.expected) << c.x << " " << c.d;
    }
}

TEST(NumberSemantics, ValReadsTheLeadingNumber) {
    struct Case {
        const char* text;
        double expected;
    };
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
    for (const Case& c :
         {Case{3, " 3"}, Case{0.5, " .5"}, Case{-0.5, "-.5"}, Case{-3.25, "-3.25"}, Case{0, " 0"},
          Case{293321.899123456789, " 293321.899123457"}, Case{1293.490800000001, " 1293.4908"},
          Case{200.0000053, " 200.0000053"}, Case{1e15, " 1E+15"},
          Case{123456789012345.0, " 123456789012345"}, Case{0.0001, " .0001"}, Case{0.00001, " 1E-05"},
          Case{1.5e-7, " 1.5E-07"}, Case{-2.5e20, "-2.5E+20"}, Case{0.1 + 0.2, " .3"}}) {
        EXPECT_EQ(Str(c.x), c.expected) << c.x;
    }
    EXPECT_EQ(StrSingle(0.1f), " .1");
    EXPECT_EQ(StrSingle(1234.567f), " 1234.567");
    EXPECT_EQ(StrSingle(-0.0f), " 0");
}

TEST(NumberSemantics, SinglePrecisionStorage) {
    EXPECT_EQ(*CSng(0.1), 0.1f);
    EXPECT_NE(static_cast<double>(*CSng(0.1)), 0.1);
    EXPECT_FALSE(CSng(1e39).has_value());
    EXPECT_FALSE(CSng(std::nan("")).has_value());
    EXPECT_EQ(*CSng(-3.4e38), -3.4e38f);
}
