/*
 * Holds the checked arithmetic to its limits from both sides: arguments outside a function's
 * domain and results too large for their type must throw, while values at the edge of the domain
 * come back as plain numbers.
 */
#include "platform/runtime/checked_math.h"

#include <gtest/gtest.h>

#include <limits>

using namespace verko::rt;

TEST(CheckedMath, RefusesWhatTheRuntimeRefused) {
    using namespace checked;
    EXPECT_THROW(Ln(0), ArithmeticFault);
    EXPECT_THROW(Ln(-1), ArithmeticFault);
    EXPECT_THROW(Ln(std::nan("")), ArithmeticFault);
    EXPECT_THROW(Sqrt(-1e-300), ArithmeticFault);
    EXPECT_THROW(Div(1, 0), ArithmeticFault);
    EXPECT_THROW(Exp(1000), ArithmeticFault);
    // 1.0 / 3.0 is not an exact third, so a negative base has no real result here, although -8 has
    // the cube root -2.
    EXPECT_THROW(Pow(-8, 1.0 / 3.0), ArithmeticFault);
    EXPECT_THROW(Pow(0, -1), ArithmeticFault);
    EXPECT_THROW(Pow(1e300, 2), ArithmeticFault);
    EXPECT_THROW(Finite(std::numeric_limits<double>::infinity()), ArithmeticFault);
    EXPECT_THROW(Single(1e39), ArithmeticFault);
    EXPECT_THROW(Single(std::nan("")), ArithmeticFault);
}

TEST(CheckedMath, AcceptsTheDomain) {
    using namespace checked;
    EXPECT_DOUBLE_EQ(Ln(1), 0);
    EXPECT_DOUBLE_EQ(Sqrt(0), 0);
    EXPECT_DOUBLE_EQ(Pow(-2, 3), -8);
    EXPECT_DOUBLE_EQ(Pow(0, 2.5), 0);
    EXPECT_DOUBLE_EQ(Div(1, 4), 0.25);
    EXPECT_DOUBLE_EQ(Exp(0), 1);
    EXPECT_EQ(Single(0.1), 0.1f);
    EXPECT_EQ(Single(-3.4e38), -3.4e38f);
}
