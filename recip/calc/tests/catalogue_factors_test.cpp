/*
 * Checks how ApplyCatalogueFactors corrects an efficiency and a power, which it takes by reference
 * and overwrites. The plain factor pairs go through a table of cases that Check crosses with
 * screens and modes, while ammonia on the HA, HB and HJ series off booster has its own rows
 * because a ceiling applies there. Further tests fix what happens outside the tables: an unknown
 * series gives zeros, a mode out of range changes nothing, and a value that is not finite or
 * overflows throws. A last sweep bounds the results over the combinations. Since the arguments are
 * overwritten, the tests refill them before each call.
 */
#include "recip/calc/curves/catalogue_factors.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "platform/runtime/checked_math.h"

using namespace verko;

namespace {

// One row stands for each of its screens combined with each of its modes: three screens and five
// modes make 15 calls. The booster flag is -1 for on and 0 for off.
struct Case {
    const char* series;
    const char* refrigerant;
    std::int16_t booster;
    std::vector<std::int16_t> screens;
    std::vector<std::int16_t> modes;
    double fEff, fPower;
};

void Check(const Case& c, float eta, float W) {
    for (std::int16_t screen : c.screens) {
        for (std::int16_t mode : c.modes) {
            // Fresh copies for each call; otherwise the factors would pile up from one mode to the
            // next.
            float e = eta, w = W;
            recip::ApplyCatalogueFactors(screen, c.refrigerant, c.series, c.booster, mode, e, w);
            // The product is formed in double and then narrowed, and the comparison allows a few
            // units in the last place, so the order of rounding inside the function does not
            // matter.
            EXPECT_FLOAT_EQ(e, static_cast<float>(eta * c.fEff))
                << c.series << " " << c.refrigerant << " booster " << c.booster << " screen " << screen
                << " mode " << mode;
            EXPECT_FLOAT_EQ(w, static_cast<float>(W * c.fPower))
                << c.series << " " << c.refrigerant << " booster " << c.booster << " screen " << screen
                << " mode " << mode;
        }
    }
}

// As the tests below use them, 1 is the single-unit two-stage screen, 2 the compound and 3 the
// single-stage one.
const std::vector<std::int16_t> kAllScreens = {1, 2, 3};
// Modes run from 0 to 4; -1 and 5 are tested further down as out of range.
const std::vector<std::int16_t> kAllModes = {0, 1, 2, 3, 4};

}  // namespace

// The factor tables row by row. Ammonia off booster on the current main series is checked
// separately (it is not a plain factor pair).
TEST(ApplyCatalogueFactors, FactorTables) {
    // Rows with the pair 1, 1 matter as much as the others: they pin the combinations that must
    // stay uncorrected. For example, HA with R22 on booster in mode 1 turns 0.8 and 50 into 0.84
    // and 49 on screen 1, while HB on screens 2 and 3 keeps both values.
    const std::vector<Case> cases = {
        // Current main series with the booster flag.
        {"HA", "AMMONIA", -1, kAllScreens, {0, 1, 3, 4}, 1, 1},
        {"HB", "AMMONIA", -1, kAllScreens, {2}, 1.05, 0.95},
        {"HJ", "AMMONIA", -1, kAllScreens, {2}, 1.05, 0.95},
        {"HA", "R22", -1, {1}, {1, 3, 4}, 1.05, 0.98},
        {"HB", "R502", -1, {1}, {1, 3, 4}, 1.05, 0.98},
        {"HB", "R22", -1, {2, 3}, {1, 3, 4}, 1, 1},
        {"HJ", "R502", -1, kAllScreens, {2}, 1.05, 0.95},
        {"HA", "R22", -1, kAllScreens, {0}, 1, 1},
        {"HB", "R12", -1, kAllScreens, kAllModes, 1, 1},
        {"HA", "R134a", -1, kAllScreens, kAllModes, 1, 1},
        {"HB", "R404A", -1, kAllScreens, kAllModes, 1, 1},
        // Current main series without it.
        {"HA", "AMMONIA", 0, kAllScreens, {0}, 1, 1},
        {"HB", "R22", 0, {1, 3}, {1, 2, 3, 4}, 1.05, 0.98},
        {"HJ", "R502", 0, {1, 3}, {1, 2, 3, 4}, 1.05, 0.98},
        {"HA", "R22", 0, {2}, {1, 2, 3, 4}, 1, 1},
        {"HB", "R502", 0, kAllScreens, {0}, 1, 1},
        {"HA", "R12", 0, kAllScreens, {2}, 1.05, 0.98},
        {"HB", "R23", 0, kAllScreens, {2}, 1.05, 0.98},
        {"HJ", "R23", 0, kAllScreens, {0, 1, 3, 4}, 1, 1},
        {"HA", "R134a", 0, kAllScreens, kAllModes, 1, 1},
        {"HB", "R404A", 0, kAllScreens, kAllModes, 1, 1},
        // Old series and C are never corrected.
        {"A", "R22", 0, kAllScreens, kAllModes, 1, 1},
        {"B", "AMMONIA", 0, kAllScreens, kAllModes, 1, 1},
        {"B", "R22", -1, kAllScreens, kAllModes, 1, 1},
        {"C", "R22", 0, kAllScreens, kAllModes, 1, 1},
        {"C", "AMMONIA", -1, kAllScreens, kAllModes, 1, 1},
        // K: ammonia in modes 1-3, R22 in modes 1-4, off booster only.
        {"K", "AMMONIA", 0, kAllScreens, {1, 2, 3}, 1.07, 1},
        {"K", "AMMONIA", 0, kAllScreens, {0, 4}, 1, 1},
        {"K", "R22", 0, kAllScreens, {1, 2, 3, 4}, 1.07, 1},
        {"K", "R22", 0, kAllScreens, {0}, 1, 1},
        {"K", "R22", -1, kAllScreens, kAllModes, 1, 1},
        {"K", "AMMONIA", -1, kAllScreens, kAllModes, 1, 1},
        {"K", "R134a", 0, kAllScreens, kAllModes, 1, 1},
        {"K", "R404A", 0, kAllScreens, kAllModes, 1, 1},
        // L: ammonia and R22 in modes 1-4, off booster only.
        {"L", "AMMONIA", 0, kAllScreens, {1, 2, 3, 4}, 1.07, 1},
        {"L", "R22", 0, kAllScreens, {1, 2, 3, 4}, 1.07, 1},
        {"L", "AMMONIA", 0, kAllScreens, {0}, 1, 1},
        {"L", "R22", -1, kAllScreens, kAllModes, 1, 1},
        {"L", "R134a", 0, kAllScreens, kAllModes, 1, 1},
    };
    // Two different input pairs show that the correction is a true factor: an added constant could
    // match one pair but not both.
    for (const auto& c : cases) {
        Check(c, 0.8f, 50.0f);
        Check(c, 0.62f, 7.25f);
    }
}

TEST(ApplyCatalogueFactors, AmmoniaOnCurrentMainSeriesOffBooster) {
    struct Row {
        const char* series;
        std::int16_t mode;
        float eta, W, etaOut, WOut;
    };
    // In mode 2 the efficiency takes a further 1.05 on top of 1.025: 0.95 x 1.025 x 1.05 =
    // 1.0224375. Cutting to 0.97 before the second factor would give 1.0185, so these rows also
    // show that the ceiling is not applied on the way.
    const Row rows[] = {
        // 0.95 x 1.025 = 0.97375 is cut to 0.97; 0.90 x 1.025 = 0.9225; W unchanged.
        {"HA", 1, 0.95f, 40.0f, 0.97f, 40.0f},
        {"HA", 1, 0.90f, 40.0f, 0.9225f, 40.0f},
        {"HB", 3, 0.95f, 40.0f, 0.97f, 40.0f},
        {"HJ", 4, 0.90f, 40.0f, 0.9225f, 40.0f},
        // Europe: no ceiling, W x 0.95.
        {"HA", 2, 0.95f, 40.0f, 1.0224375f, 38.0f},
        {"HB", 2, 0.90f, 40.0f, 0.968625f, 38.0f},
        {"HA", 0, 0.95f, 40.0f, 0.95f, 40.0f},
    };
    for (const auto& r : rows) {
        // The same result is expected on all three screens, unlike the R22 and R502 factors, which
        // depend on the screen.
        for (std::int16_t screen : {1, 2, 3}) {
            float e = r.eta, w = r.W;
            recip::ApplyCatalogueFactors(screen, "AMMONIA", r.series, 0, r.mode, e, w);
            EXPECT_FLOAT_EQ(e, r.etaOut) << r.series << " mode " << r.mode;
            EXPECT_FLOAT_EQ(w, r.WOut) << r.series << " mode " << r.mode;
        }
    }
    // The stated rounding of the European value.
    float e = 0.95f, w = 40.0f;
    recip::ApplyCatalogueFactors(3, "AMMONIA", "HA", 0, 2, e, w);
    // The exact product is 1.0224375, which is 0.0000375 from the four-decimal value and so inside
    // the tolerance.
    EXPECT_NEAR(e, 1.0224, 5e-5);
}

TEST(ApplyCatalogueFactors, StatedScreens) {
    // HB, R22, off booster, Japanese mode: 1.05 / 0.98 on the single-stage screen, 1 / 1 on the compound.
    float e = 0.8f, w = 10.0f;
    recip::ApplyCatalogueFactors(3, "R22", "HB", 0, 4, e, w);
    EXPECT_FLOAT_EQ(e, 0.84f);
    EXPECT_FLOAT_EQ(w, 9.8f);
    // Refilled, because the call above left 0.84 and 9.8 in them.
    e = 0.8f, w = 10.0f;
    recip::ApplyCatalogueFactors(2, "R22", "HB", 0, 4, e, w);
    // Compared exactly, since a factor of 1 must not disturb even the last bit.
    EXPECT_EQ(e, 0.8f);
    EXPECT_EQ(w, 10.0f);
    // HB, R22, booster, North America: only on the single-unit two-stage screen.
    for (std::int16_t screen : {1, 2, 3}) {
        e = 0.8f, w = 10.0f;
        recip::ApplyCatalogueFactors(screen, "R22", "HB", -1, 1, e, w);
        // On screen 1 the pair is 1.05 and 0.98, so 0.8 becomes 0.84 and 10 becomes 9.8; the other
        // two screens keep the inputs.
        EXPECT_FLOAT_EQ(e, screen == 1 ? 0.84f : 0.8f) << screen;
        EXPECT_FLOAT_EQ(w, screen == 1 ? 9.8f : 10.0f) << screen;
    }
}

TEST(ApplyCatalogueFactors, SeriesOutsideTheTablesGetZero) {
    // The two-stage unit codes are not in the tables: the two-stage routine calls with the
    // borrowed HB or B.
    for (const char* series : {"DV", "DVH", "DVX", "X", "", "ha"}) {
        for (std::int16_t mode : {0, 1, 2, 3, 4}) {
            float e = 0.8f, w = 10.0f;
            recip::ApplyCatalogueFactors(3, "R22", series, 0, mode, e, w);
            // Zero, not the input: a code outside the tables wipes both values, mode 0 included. A
            // caller therefore has to pass a code that the tables know.
            EXPECT_EQ(e, 0.0f) << series;
            EXPECT_EQ(w, 0.0f) << series;
        }
    }
}

TEST(ApplyCatalogueFactors, OldSeriesJIsCataloguedLikeA) {
    for (std::int16_t mode : {0, 1, 2, 3, 4}) {
        for (std::int16_t booster : {0, -1}) {
            float e = 0.8f, w = 10.0f;
            // HA with ammonia is corrected off booster in modes 1 to 4, so unchanged values here
            // show that J does not follow the current main series.
            recip::ApplyCatalogueFactors(3, "AMMONIA", "J", booster, mode, e, w);
            EXPECT_EQ(e, 0.8f) << mode;
            EXPECT_EQ(w, 10.0f) << mode;
        }
    }
}

TEST(ApplyCatalogueFactors, ModeOutsideTheRangeLeavesTheValues) {
    // One step beyond each end of the range. The series are known ones, so the zeros for an
    // unknown code do not come into play.
    for (std::int16_t mode : {-1, 5}) {
        for (const char* series : {"HA", "HB", "K", "L"}) {
            for (const char* refrigerant : {"AMMONIA", "R22", "R12"}) {
                float e = 0.8f, w = 10.0f;
                recip::ApplyCatalogueFactors(3, refrigerant, series, 0, mode, e, w);
                // Unlike an unknown series, an unknown mode keeps the inputs exactly, even for
                // pairs such as L with R22 that modes 1 to 4 would correct.
                EXPECT_EQ(e, 0.8f) << series << " " << refrigerant << " " << mode;
                EXPECT_EQ(w, 10.0f);
            }
        }
    }
}

TEST(ApplyCatalogueFactors, NonFiniteOrTooLargeValuesFault) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // NaN goes in as the efficiency while the power is ordinary, so the fault can come only from
    // the first value.
    float e = nan, w = 10.0f;
    EXPECT_THROW(recip::ApplyCatalogueFactors(3, "R22", "HA", 0, 1, e, w), rt::ArithmeticFault);
    // The largest float overflows only when the factor is above 1, so the rows are chosen for
    // that: 1.05 for HA here and 1.07 for L below. Both values are set again, as nothing is
    // assumed about them after a throw.
    e = std::numeric_limits<float>::max(), w = 10.0f;
    EXPECT_THROW(recip::ApplyCatalogueFactors(3, "R22", "HA", 0, 2, e, w), rt::ArithmeticFault);
    e = std::numeric_limits<float>::max(), w = 10.0f;
    EXPECT_THROW(recip::ApplyCatalogueFactors(3, "R22", "L", 0, 1, e, w), rt::ArithmeticFault);
}

// Every series code, offered refrigerant, booster flag, screen and mode: the corrected values
// stay finite and within the largest factor of the tables.
TEST(ApplyCatalogueFactors, SweepStaysFiniteAndBounded) {
    // Codes outside the tables, such as DV, are swept too; their zeros meet the same bounds.
    for (const char* series : {"HA", "HB", "HJ", "A", "B", "J", "C", "K", "L", "DV", "DVH", "DVX"}) {
        for (const char* refrigerant :
             {"AMMONIA", "R22", "R134a", "R404A", "R507A", "PROPANE", "R12", "R23", "R502", "R13B1"}) {
            for (std::int16_t booster : {0, -1}) {
                for (std::int16_t screen : {1, 2, 3}) {
                    for (std::int16_t mode : {0, 1, 2, 3, 4}) {
                        // Zero has to stay zero, and 0.95 is high enough to reach the ammonia
                        // ceiling.
                        for (float eta : {0.0f, 0.35f, 0.95f}) {
                            float e = eta, w = 80.0f;
                            recip::ApplyCatalogueFactors(screen, refrigerant, series, booster, mode, e, w);
                            // Tested first and fatally, so the first value that is not finite ends
                            // the sweep.
                            ASSERT_TRUE(std::isfinite(e) && std::isfinite(w));
                            // The largest factor is 1.025 x 1.05 = 1.07625, for ammonia off
                            // booster in mode 2; the small addition covers float rounding. A new
                            // row with a larger factor needs this bound raised.
                            EXPECT_LE(e, eta * 1.07625f + 1e-6f) << series << " " << refrigerant;
                            // No margin is needed: the power factors are 1 or less, so the power
                            // may fall but not rise.
                            EXPECT_LE(w, 80.0f) << series << " " << refrigerant;
                            EXPECT_GE(e, 0.0f);
                        }
                    }
                }
            }
        }
    }
}
