// The display formatter by unit and the rounding services beneath it.

#include "platform/appdata/formatting.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

#include "platform/runtime/checked_math.h"

namespace verko::appdata {
namespace {

using rt::ArithmeticFault;

struct FormatCase {
    const char* unit;
    double x;
    const char* expected;
};

// Formats each case under mode "Off", so the tables built on it cover only rounding to nearest;
// the other modes are checked by direct calls.
void ExpectFormatted(std::initializer_list<FormatCase> cases) {
    for (const FormatCase& c : cases)
        EXPECT_EQ(FormatValueForUnit(c.x, "Off", c.unit), c.expected) << c.unit << " " << c.x;
}

// A value is first rounded to the digits its unit and size call for, then written with a number of
// decimals. For kcal/h, 12345.6 keeps three digits and gives 12300, while 123456 keeps four and
// gives 123500. Trailing zeros are kept, as in "35.0" and "0.050".
TEST(FormatValueForUnit, DigitsAndDecimalsByUnitAndSize) {
    ExpectFormatted({
        {"kcal/h", 567.8, "568"},         {"kcal/h", 12345.6, "12300"}, {"kcal/h", 123456, "123500"},
        {"kcal/h", 12345678, "12345700"}, {"Mcal/h", 0.5678, "0.57"},   {"Mcal/h", 5.678, "5.68"},
        {"Mcal/h", 56.78, "56.8"},        {"Mcal/h", 567.8, "567.8"},   {"Mcal/h", 56789.1, "56789.1"},
        {"Mcal/h", 567891.2, "567891"},   {"kW", 0.5, "0.50"},          {"kW", 0.01234, "0.01"},
        {"kW", 45.678, "45.7"},           {"kW", 4567.8, "4567.8"},     {"kW", 45678, "45678"},
        {"degC", -15.234, "-15.2"},       {"degC", 35, "35.0"},         {"degC", 5, "5.00"},
        {"degC", 123.4, "123"},           {"MPaA", 1.2345, "1.23"},     {"MPaA", 0.12345, "0.123"},
        {"MPaA", 0.05, "0.050"},          {"MPaA", 0.0998, "0.100"},    {"kPaA", 98.0665, "98"},
        {"PSIA", 14.2234, "14.2"},        {"PSIA", 5.5, "5.5"},         {"-", 0.8534, "0.853"},
        {"-", 0.08534, "0.085"},          {"Kg/h", 1234.5, "1235"},     {"Kgf/h", 1234.5, "1235"},
        {"Kg/h", 12.345, "12.35"},        {"Kgf/h", 12.345, "12.35"},   {"%", 75, "75"},
        {"N.m", 12.345, "12.3"},
    });
}

// Pairs on either side of a limit show where a band begins: 99.99 Mcal/h still gets three digits
// and becomes "100", whereas 100 itself belongs to the next band and keeps a decimal.
TEST(FormatValueForUnit, BandsStartAtTheirLowerBound) {
    ExpectFormatted({
        {"Mcal/h", 99.99, "100"},  // the band of the value as it comes in: 3 digits
        {"Mcal/h", 100, "100.0"},  // second band
        {"Mcal/h", 1000, "1000.0"},
        {"Mcal/h", 10000, "10000.0"},
        {"kcal/h", 99999, "100000"},
        {"kcal/h", 100000, "100000"},
        {"kcal/h", 1234567, "1234600"},
        {"kBTU/H", 123.456, "123.5"},
        {"kBTU/H", 1234.567, "1234.6"},
        {"kBTU/H", 12345.678, "12345.7"},
        {"kBTU/H", 123456.78, "123456.8"},
        {"HP", 99.5, "99.5"},
        {"JRt", 123.45, "123.5"},
        {"TR", 1234.56, "1234.6"},
    });
}

// The same number can differ by unit: 1234.5 is "1235" in rpm, rounded to a whole number, but
// "1230" in kPaA and lbf.ft, where three digits are kept.
TEST(FormatValueForUnit, UnitsWithoutBands) {
    ExpectFormatted({
        {"rpm", 1450, "1450"},
        {"rpm", 1234.5, "1235"},
        {"rpm", 999.4, "999"},
        {"(%)", 75.4, "75"},
        {"%", 4.56, "5"},  // two digits give 4.6, written without decimals
        {"F", 99.86, "99.9"},
        {"kPaA", 1234.5, "1230"},
        {"barA", 0.980665, "0.98"},
        {"kgf/cm2A", 12.345, "12.3"},
        {"PSIA", 142.234, "142"},
        {"m3/h", 0.5, "0.50"},
        {"CFM", 588.6, "589"},
        {"LB/H", 220.462, "220.5"},
        {"L/min", 3.456, "3.46"},
        {"USGPM", 34.56, "34.6"},
        {"-", 1.2345, "1.23"},
        {"Kgf.m", 0.5, "0.50"},
        {"lbf.ft", 1234.5, "1230"},
    });
}

TEST(FormatValueForUnit, NamesAreExactAndSignsSymmetric) {
    // Not trimmed, case kept: "kW " and "kw" take the row of unknown names.
    ExpectFormatted({
        {"kW", 4567.8, "4567.8"},
        {"kW ", 4567.8, "4570"},
        {"kw", 4567.8, "4570"},
        {"MPaA", -1.2345, "-1.23"},
        {"kcal/h", -12345.6, "-12300"},
        {"Mcal/h", -0.5678, "-0.57"},
        {"degC", -0.004, "0.00"},  // rounds to zero and loses its sign
        {"degC", 0, "0.00"},
        {"kcal/h", 0, "0"},
    });
    // With three digits the step at 12.345 is 0.1, so "Up" goes to 12.4 although 12.3 is nearer,
    // and "Down" takes 12.399 to 12.3.
    EXPECT_EQ(FormatValueForUnit(12.345, "Up", "degC"), "12.4");
    EXPECT_EQ(FormatValueForUnit(12.399, "Down", "degC"), "12.3");
    // The result has two decimals, as 0 degC does, and not the single one that 12.345 gets: the
    // decimals follow the rounded value.
    EXPECT_EQ(FormatValueForUnit(12.345, "off", "degC"), "0.00");  // unknown mode rounds to 0
}

TEST(FormatValueForUnit, NonFiniteValuesFailCleanly) {
    EXPECT_THROW(FormatValueForUnit(std::numeric_limits<double>::quiet_NaN(), "Off", "kW"), ArithmeticFault);
    EXPECT_THROW(FormatValueForUnit(std::numeric_limits<double>::infinity(), "Off", "kcal/h"),
                 ArithmeticFault);
    EXPECT_THROW(FormatValueForUnit(-std::numeric_limits<double>::infinity(), "Off", "x"), ArithmeticFault);
    // Large values are written out in full without an exponent: a leading digit and 300 more make
    // 301 characters.
    EXPECT_EQ(FormatValueForUnit(1e300, "Off", "kW").size(), 301u);
    EXPECT_EQ(FormatValueForUnit(1e-300, "Off", "kW"), "0.00");
}

// "Up" means away from zero and "Down" towards it, so -1.231 goes up to -1.24 and -1.239 goes down
// to -1.23. A value already exact at the asked decimals, such as 1.25 at two, stays put in both
// modes.
TEST(RoundByMode, DecimalsUnderEachMode) {
    struct Case {
        std::int16_t n;
        double x;
        const char* mode;
        double expected;
    };
    for (const Case& c : {
             Case{2, 1.234, "Up", 1.24},
             Case{2, 1.25, "Up", 1.25},
             Case{2, -1.239, "Down", -1.23},
             Case{2, -1.231, "Up", -1.24},
             Case{2, 1.239, "Down", 1.23},
             Case{2, 1.25, "Down", 1.25},
             Case{2, 1.235, "Off", 1.24},
             Case{2, -1.235, "Off", -1.24},
             Case{1, 2.25, "Off", 2.3},
             Case{0, 3.7, "Off", 3.7},  // no decimals: unchanged
             Case{-1, 3.7, "Up", 3.7},
             Case{2, 0, "Off", 0},
             Case{2, 0, "Up", 0},
             Case{2, 0, "nonsense", 0},
             Case{2, 1.234, "up", 0},  // modes are exact
             Case{2, 1.234, "", 0},
         }) {
        EXPECT_DOUBLE_EQ(RoundByMode(c.n, c.x, c.mode), c.expected) << c.n << " " << c.x << " " << c.mode;
    }
    EXPECT_THROW(RoundByMode(400, 1.5, "Off"), ArithmeticFault);  // 10^400 overflows
}

// The value is rounded as a multiple of a step, the power of ten of the last digit kept. For
// 12345.6 and three digits the step is 100, the quotient 123.456 becomes 123, and the result is
// 12300.
TEST(RoundByModeSignificant, DigitsUnderEachModeAndTheStep) {
    struct Case {
        std::int16_t n;
        double x;
        const char* mode;
        double expected;
    };
    for (const Case& c : {
             Case{3, 10, "Off", 10},
             Case{3, 0.1, "Off", 0.1},
             Case{3, 12345.6, "Off", 12300},
             Case{3, 0.012345, "Off", 0.0123},
             Case{3, 1234, "Up", 1240},
             // A quotient of three digits plus 0.999999999999999 rounds to the next whole
             // number in double precision, so "Up" moves even an exact 1230 one step.
             Case{3, 1230, "Up", 1240},
             Case{1, 0.5, "Up", 0.5},  // a one-digit quotient keeps the sum below the next one
             Case{3, -1239, "Down", -1230},
             Case{3, -1231, "Up", -1240},
             Case{3, 0.05555, "Down", 0.0555},
             Case{2, 0.995, "Off", 1.0},
             Case{0, 3.14159, "Off", 3.14159},  // no digits asked: unchanged
             Case{3, 0, "Off", 0},
             Case{3, 3.14159, "Near", 0},
         }) {
        // The tolerance scales with the expected value because steps below 1 have no exact binary
        // form. Where 0 is expected it is 0 too, so those cases must match exactly.
        EXPECT_NEAR(RoundByModeSignificant(c.n, c.x, c.mode), c.expected, 1e-12 * std::fabs(c.expected))
            << c.n << " " << c.x << " " << c.mode;
    }
    struct StepCase {
        std::int16_t n;
        double ax;
        double step;
    };
    // The step is 10 to the power of (divisions by ten needed to come down to 1, minus digits);
    // multiplications needed to reach 0.1 count as negative. 123456 needs six divisions, so four
    // digits give 10^2 = 100; 0.0009 needs three multiplications, so two digits give 10^-5. An
    // exact 10 needs one division where 10.5 needs two, and so gets a step ten times finer.
    for (const StepCase& c : {
             StepCase{3, 10, 0.01},      // 10 needs one division to reach 1
             StepCase{3, 10.5, 0.1},     // 10.5 needs two
             StepCase{3, 1, 0.001},      // up to 1 none
             StepCase{3, 0.5, 0.001},    // (0.1, 1]: none either
             StepCase{3, 0.1, 0.001},    // 0.1 is already at least 0.1
             StepCase{3, 0.05, 0.0001},  // one multiplication
             StepCase{4, 123456, 100},
             StepCase{2, 0.0009, 0.00001},
         }) {
        EXPECT_NEAR(SignificantStep(c.n, c.ax), c.step, 1e-9 * c.step) << c.n << " " << c.ax;
    }
    // Infinity divided by ten stays infinity and NaN fails every comparison, so neither can be
    // scaled into range; both must end in a fault.
    EXPECT_THROW(RoundByModeSignificant(3, std::numeric_limits<double>::infinity(), "Off"), ArithmeticFault);
    EXPECT_THROW(RoundByModeSignificant(3, std::numeric_limits<double>::quiet_NaN(), "Off"), ArithmeticFault);
    // Both tolerances are about 1e-12 of the expected value, so the extremes of the double range
    // are held to the same precision as the table above.
    EXPECT_NEAR(RoundByModeSignificant(3, 1.23456e300, "Off"), 1.23e300, 1e288);
    EXPECT_NEAR(RoundByModeSignificant(3, 1.23456e-300, "Off"), 1.23e-300, 1e-312);
}

// Halves are decided on the magnitude and the sign is put back afterwards: -2.25 at one decimal
// becomes 22.5, then 23, then -2.3. Unlike RoundByMode, which returns the value unchanged for zero
// or negative counts, this rounds there too: -1 rounds 1234.5 to tens, 1230.
TEST(RoundToDecimals, HalfAwayFromZero) {
    struct Case {
        double n, x, expected;
    };
    for (const Case& c : {
             Case{1, -2.25, -2.3},
             Case{0, 2.5, 3},
             Case{0, -2.5, -3},
             Case{2, 1.005, 1.0},  // 100.49999... : the binary value decides here
             Case{3, 0.0125, 0.013},
             Case{-1, 1234.5, 1230},
             Case{1, 0, 0},
         }) {
        EXPECT_DOUBLE_EQ(RoundToDecimals(c.n, c.x), c.expected) << c.n << " " << c.x;
    }
    EXPECT_THROW(RoundToDecimals(400, 1), ArithmeticFault);
    EXPECT_THROW(RoundToDecimals(1, std::numeric_limits<double>::quiet_NaN()), ArithmeticFault);
}

// The scale of the common decimal counts comes from a table of exact powers of ten: every
// entry, the counts on either side of it and counts between whole numbers round bit for
// bit as with the scale from pow.
TEST(RoundToDecimals, BitForBitAsWithThePowScale) {
    const auto withPow = [](double n, double x) {
        const double scale = std::pow(10.0, n);
        const double sign = x > 0 ? 1.0 : (x < 0 ? -1.0 : 0.0);
        return sign * (std::floor(std::fabs(x) * scale + 0.5) / scale);
    };
    // Steps of 0.5 are exact in binary, so the loop hits every whole count from -3 to 25 and the
    // halves between them without drift.
    for (double n = -3; n <= 25; n += 0.5) {
        for (double x : {0.0, 1e-7, -0.123456789, 2.5, 3.14159265358979, -1234.5678, 98765.4321e3}) {
            const double got = RoundToDecimals(n, x);
            const double want = withPow(n, x);
            // Comparing bytes also tells -0.0 from 0.0, which == would not: -0.123456789 at zero
            // decimals rounds to 0 and must keep its negative sign.
            EXPECT_EQ(std::memcmp(&got, &want, sizeof got), 0) << n << " " << x << ": " << got << " " << want;
        }
    }
}

// Each digit is written in decimal between a blank and an "s", so digits above 9 need no letters:
// 702 is 1*676 + 1*26 + 0, giving " 1s 1s 0s". Zero alone has no leading blank. 32767 is the
// largest std::int16_t and gives fifteen ones in base 2.
TEST(ToDigitString, DigitsMostSignificantFirst) {
    struct Case {
        std::int16_t a, q;
        const char* expected;
    };
    for (const Case& c : {
             Case{0, 26, "0s"},
             Case{26, 26, " 1s 0s"},
             Case{27, 26, " 1s 1s"},
             Case{25, 26, " 25s"},
             Case{1, 26, " 1s"},
             Case{702, 26, " 1s 1s 0s"},
             Case{255, 16, " 15s 15s"},
             Case{5, 2, " 1s 0s 1s"},
             Case{32767, 2, " 1s 1s 1s 1s 1s 1s 1s 1s 1s 1s 1s 1s 1s 1s 1s"},
         }) {
        EXPECT_EQ(ToDigitString(c.a, c.q), c.expected) << c.a << " base " << c.q;
    }
    // Bases that never finish, and negative numbers, fail instead of hanging.
    EXPECT_THROW(ToDigitString(5, 0), ArithmeticFault);
    EXPECT_THROW(ToDigitString(5, 1), ArithmeticFault);
    EXPECT_THROW(ToDigitString(-1, 26), ArithmeticFault);
}

}  // namespace
}  // namespace verko::appdata

// Digits run from 1 (A) to 26 (Z), so a multiple of 26 ends in Z and takes one from the place
// before it: 52 is 1*26 + 26, "AZ", and 702 is 26*26 + 26, "ZZ". The next number, 703 = 676 + 26 +
// 1, needs a third letter. Zero and negative numbers have no name and give an empty string.
TEST(ColumnLetters, SpreadsheetNamesWithoutAZeroDigit) {
    const std::pair<std::int64_t, const char*> cases[] = {{1, "A"},     {26, "Z"},   {27, "AA"},  {52, "AZ"},
                                                          {53, "BA"},   {676, "YZ"}, {677, "ZA"}, {702, "ZZ"},
                                                          {703, "AAA"}, {0, ""},     {-3, ""}};
    for (const auto& [n, letters] : cases)
        EXPECT_EQ(verko::appdata::ColumnLetters(n), letters) << "column " << n;
}
