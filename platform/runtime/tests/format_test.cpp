/*
 * Checks the text made from a number and a code of zeros: which digits appear, how a half is
 * rounded, and which codes and values are refused by an exception.
 */
#include "platform/runtime/format.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>

#include "platform/runtime/checked_math.h"

using namespace verko::rt;

TEST(Format, FixedPointCodesRoundHalfAwayFromZero) {
    struct Case {
        double x;
        const char* code;
        const char* expected;
    };
    // Zeros before the point set the least count of whole digits, those after it the exact count
    // of decimals: 5.1 under "00.0" gives "05.1".
    for (const Case& c : {
             Case{98.1, "0", "98"},
             Case{2.5, "0", "3"},
             Case{-2.5, "0", "-3"},
             Case{0.5, "0", "1"},
             Case{0.5, "0.00", "0.50"},
             Case{35, "0.0", "35.0"},
             Case{-15.2, "0.0", "-15.2"},
             Case{2.675, "0.00", "2.68"},  // held as 2.67499..., still a half to the reader
             Case{-2.675, "0.00", "-2.68"},
             Case{0.05, "0.000", "0.050"},
             Case{0.00005, "0.0000", "0.0001"},
             Case{1234567.89, "0.0", "1234567.9"},  // no thousands separator
             Case{12345700, "0", "12345700"},
             Case{0, "0.00", "0.00"},
             Case{-0.0, "0.00", "0.00"},
             Case{-0.4, "0", "-0"},  // the sign follows the value, not the rounded digits
             Case{5.1, "00.0", "05.1"},
         }) {
        EXPECT_EQ(Format(c.x, c.code), c.expected) << c.x << " " << c.code;
    }
}

TEST(Format, RefusesOtherCodesAndNonFiniteValues) {
    // A point needs a zero on both sides, and a character other than 0 or the point spoils the
    // code.
    for (const char* code : {"", "0.", ".00", "#,##0", "0.0#", "0.00%", "00a"})
        EXPECT_THROW(Format(1.5, code), std::invalid_argument) << code;
    EXPECT_THROW(Format(std::numeric_limits<double>::quiet_NaN(), "0.00"), ArithmeticFault);
    EXPECT_THROW(Format(std::numeric_limits<double>::infinity(), "0"), ArithmeticFault);
    // 1e300 has 301 digits before the point, so the text must not be cut to a small fixed buffer.
    EXPECT_EQ(Format(1e300, "0").size(), 301u);
}
