/*
 * Checks the refrigerant property wrapper against the test library: the kappa lookups return
 * numbers, 0 for an unknown name, while property calls that fail throw an arithmetic fault.
 */
#include "recip/calc/curves/refrigerant_access.h"

#include <gtest/gtest.h>

#include "platform/runtime/checked_math.h"
#include "platform/testing/program_folder.h"
#include "refrigerant/testing/test_velmic.h"

using namespace verko;

TEST(Props, KappaIsFixedForAmmoniaOnly) {
    const recip::Props props(verko::testing::TestVelmic());
    EXPECT_EQ(props.Akappa("AMMONIA"), 1.28);
    EXPECT_EQ(props.Kappa("AMMONIA"), 1.31);
    EXPECT_EQ(props.Kappa("R22"), 1.184);
    EXPECT_EQ(props.Kappa("ammonia"), 0);  // unknown names give 0, as the library answers
}

TEST(Props, AFailedPropertyCallThrows) {
    const recip::Props props(verko::testing::TestVelmic());
    EXPECT_THROW(props.Ztemp("R22", 0.0), rt::ArithmeticFault);
    EXPECT_THROW(props.Zsvol("AMMONIA", 0.0, 0.0), rt::ArithmeticFault);
    // The same object still answers after both throws, here to four decimals.
    EXPECT_NEAR(props.Zpres("AMMONIA", 0.0), 4.3891, 5e-5);
}
