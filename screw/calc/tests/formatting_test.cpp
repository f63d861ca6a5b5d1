/*
 * Checks how results become text: FormatResultValue picks the decimals or significant figures from
 * the unit and the size of the value, SnapToOne removes rounding noise next to 1, and DigitsInBase
 * spells a number digit by digit. The first needs the rounding library from the fixture; the other
 * two run without it.
 */
#include "screw/calc/formatting.h"

#include <gtest/gtest.h>

#include <limits>

#include "screw/calc/tests/engutil_fixture.h"

using namespace verko::screw;

namespace {

using Formatting = verko::screw::testing::EngUtilTest;

struct FormatCase {
    double value;
    const char* unit;
    const char* text;
};

// Large values are rounded to significant figures and keep their zeros: 1234 kPaA shows as 1230
// and 123456 kcal/h as 123500. A small negative that rounds to zero loses its sign, and a value
// that is not finite shows as a dash.
TEST_F(Formatting, ResultValueByUnitAndSize) {
    const FormatCase cases[] = {
        {35, "degC", "35.0"},
        {-40, "degC", "-40.0"},
        {0.5, "degC", "0.50"},
        {123.4, "degC", "123"},
        {0, "kcal/h", "0"},
        {0, "rpm", "0"},
        {2950, "rpm", "2950"},
        {500, "rpm", "500"},
        {75, "(%)", "75"},
        {100, "(%)", "100"},
        {1.2345, "MPaA", "1.23"},
        {0.0567, "MPaA", "0.057"},
        {0.5, "MPaA", "0.500"},
        {50.4, "kPaA", "50"},
        {1234, "kPaA", "1230"},
        {5.67, "PSIA", "5.7"},
        {56.7, "PSIA", "56.7"},
        {55.34, "kW", "55.3"},
        {555.55, "kW", "555.6"},
        {1234.56, "kW", "1234.6"},
        {12345.6, "kW", "12346"},
        {0.85, "-", "0.850"},
        {3.65, "-", "3.65"},
        {500, "kcal/h", "500"},
        {50000, "kcal/h", "50000"},
        {123456, "kcal/h", "123500"},
        {5, "Mcal/h", "5.00"},
        {50, "Mcal/h", "50.0"},
        {1234.56, "Mcal/h", "1234.6"},
        {55.34, "KW", "55.3"},
        {0.5, "KW", "0.50"},
        // A band is chosen on the value as passed: exactly 100 Mcal/h shows four figures,
        // 99.99 rounds to 100 with three.
        {100, "Mcal/h", "100.0"},
        {99.99, "Mcal/h", "100"},
        {5, "Nm", "5.00"},
        {1234, "Nm", "1234"},
        {12.345, "%", "12.3"},
        {12.3456, "kg/h", "12.35"},
        {-0.004, "degC", "0.00"},
        {std::numeric_limits<double>::quiet_NaN(), "degC", "-"},
        {std::numeric_limits<double>::infinity(), "kW", "-"},
    };
    for (const FormatCase& c : cases)
        EXPECT_EQ(FormatResultValue(c.value, c.unit), c.text) << c.value << " " << c.unit;
}

// The tolerance is about one millionth on both sides: 1.000001 becomes 1, while 1.0000011 and
// 0.999998 come back unchanged.
TEST(SnapToOne, RemovesTheNoiseOfALoadPosition) {
    EXPECT_EQ(SnapToOne(0.9999995), 1.0);
    EXPECT_EQ(SnapToOne(1.000001), 1.0);
    EXPECT_EQ(SnapToOne(0.999998), 0.999998);
    EXPECT_EQ(SnapToOne(1.0000011), 1.0000011);
}

// The highest digit comes first: 28 is 1 x 26 + 2, hence "1s2s". The "s" keeps two-digit values
// such as 25 apart.
TEST(DigitsInBase, WritesEachDigitWithAnS) {
    EXPECT_EQ(DigitsInBase(0, 26), "0s");
    EXPECT_EQ(DigitsInBase(25, 26), "25s");
    EXPECT_EQ(DigitsInBase(26, 26), "1s0s");
    EXPECT_EQ(DigitsInBase(28, 26), "1s2s");
    EXPECT_EQ(DigitsInBase(5, 2), "1s0s1s");
    // Nothing to write, and no endless loop.
    EXPECT_EQ(DigitsInBase(-1, 26), "");
    // Dividing by 1 would leave the value as it is, so a base of 1 gives an empty text.
    EXPECT_EQ(DigitsInBase(5, 1), "");
}

}  // namespace
