// The window-free rules of the calculation screens: screen digit, load defaults, the
// catalogue mode and unit system a screen starts with, and the result arrays.

#include "recip/calc/points/screen_state.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace verko::recip {
namespace {

// The digit is not simply the code modulo 10: a one-digit code such as 3 gives 0, and the sign is
// ignored, so -13 gives 3.
TEST(ScreenDigit, IsTheSecondDigitOfTheCode) {
    struct Case {
        std::int16_t code;
        std::int16_t digit;
    };
    // Load codes, settings-menu codes, the start window, and codes without a second digit.
    const Case cases[] = {{13, 3}, {11, 1}, {12, 2}, {23, 3}, {31, 1},
                          {32, 2}, {10, 0}, {3, 0},  {0, 0},  {-13, 3}};
    for (const Case& c : cases) EXPECT_EQ(ScreenDigit(c.code), c.digit) << c.code;
}

// The values every screen's load sets, as one row of the defaults table.
struct CommonDefaults {
    // The order must match the braced list in CommonOf, which fills these floats by position; a
    // swap would compile without complaint.
    float tc, te, sc, sh, shEvap, suctionDrop, dischargeDrop, volEff, power;
};

template <typename State>
CommonDefaults CommonOf(const State& s) {
    return {s.Tc, s.Te, s.Sc, s.Sh, s.ShEvap, s.SuctionDrop, s.DischargeDrop, s.VolEffFactor, s.PowerFactor};
}

// Te is a parameter because it is the one common value that differs: -15 for the single-stage
// screen, -25 for the two-stage ones.
void ExpectCommon(const CommonDefaults& got, float te) {
    EXPECT_EQ(got.tc, 35.0f);
    EXPECT_EQ(got.te, te);
    EXPECT_EQ(got.sc, 5.0f);
    EXPECT_EQ(got.sh, 0.0f);
    EXPECT_EQ(got.shEvap, 0.0f);
    EXPECT_EQ(got.suctionDrop, 0.0f);
    EXPECT_EQ(got.dischargeDrop, 0.0f);
    EXPECT_EQ(got.volEff, 1.0f);
    EXPECT_EQ(got.power, 1.0f);
}

// Every default is first spoiled, so that a value the load forgets to set shows.
template <typename State>
State Spoiled() {
    // 99 is not a default of any of these members.
    State s;
    s.Tc = s.Te = s.Sc = s.Sh = s.ShEvap = s.SuctionDrop = s.DischargeDrop = 99;
    s.VolEffFactor = s.PowerFactor = 99;
    return s;
}

TEST(ScreenDefaults, SingleStage) {
    SingleStageState s = Spoiled<SingleStageState>();
    s.Rpm = s.OilTemp = 99;
    s.Load = 99;
    // Pc and Capacity get marks that the defaults must leave alone.
    s.Pc = 7;
    s.Capacity = 1234;
    ApplySingleStageDefaults(s);
    ExpectCommon(CommonOf(s), -15);
    EXPECT_EQ(s.Rpm, 1000.0f);
    EXPECT_EQ(s.Load, 100);
    EXPECT_EQ(s.OilTemp, 45.0f);
    // Pressures follow from the temperatures later; results are not the load's.
    EXPECT_EQ(s.Pc, 7.0f);
    EXPECT_EQ(s.Capacity, 1234.0f);
}

// Adds the intermediate values Shm and Scm to the common set. SideLoad keeps its 500, so a caller
// who wants it cleared has to do that separately.
TEST(ScreenDefaults, UnitTwoStage) {
    UnitTwoStageState s = Spoiled<UnitTwoStageState>();
    s.Shm = s.Scm = s.Rpm = s.OilTemp = 99;
    s.Load = 99;
    s.SideLoad = 500;
    ApplyUnitTwoStageDefaults(s);
    ExpectCommon(CommonOf(s), -25);
    EXPECT_EQ(s.Shm, 0.0f);
    EXPECT_EQ(s.Scm, 5.0f);
    EXPECT_EQ(s.Rpm, 1000.0f);
    EXPECT_EQ(s.Load, 100);
    EXPECT_EQ(s.OilTemp, 45.0f);
    EXPECT_EQ(s.SideLoad, 500.0f) << "the side load is not set by the load";
}

// Speed, load and oil temperature exist once for each stage, and both copies must receive the
// default.
TEST(ScreenDefaults, CompoundEachStage) {
    CompoundState s = Spoiled<CompoundState>();
    s.Shm = s.Scm = s.RpmHigh = s.RpmLow = s.OilTempHigh = s.OilTempLow = 99;
    s.LoadHigh = s.LoadLow = 99;
    s.SideLoad = 500;
    ApplyCompoundDefaults(s);
    ExpectCommon(CommonOf(s), -25);
    EXPECT_EQ(s.Shm, 0.0f);
    EXPECT_EQ(s.Scm, 5.0f);
    EXPECT_EQ(s.RpmHigh, 1000.0f);
    EXPECT_EQ(s.RpmLow, 1000.0f);
    EXPECT_EQ(s.LoadHigh, 100);
    EXPECT_EQ(s.LoadLow, 100);
    EXPECT_EQ(s.OilTempHigh, 45.0f);
    EXPECT_EQ(s.OilTempLow, 45.0f);
    EXPECT_EQ(s.SideLoad, 500.0f);
}

// The region word gives a mode and a unit system; a recognised custom word then replaces the unit
// system only. Pusa alone gives 1 and 2, and with GI it gives 1 and 1.
TEST(StartModeAndUnitSystem, RegionWordThenCustomizeUnitSystem) {
    struct Case {
        const char* region;
        const char* custom;
        std::int16_t mode;
        std::int16_t units;
    };
    // Matching is exact: pusa in lower case falls back to 0 and 0, and SI with a trailing blank
    // leaves the 2 of Pusa in place. An unknown region still accepts a custom word, as Pxyz with
    // FI shows.
    const Case cases[] = {
        {"Plab", "", 0, 0},   {"Pjpn", "", 4, 0},   {"Pusa", "", 1, 2},    {"Peur", "", 2, 0},
        {"Paus", "", 3, 0},   {"Pxyz", "", 0, 0},   {"", "", 0, 0},        {"pusa", "", 0, 0},
        {"Pusa", "SI", 1, 0}, {"Pusa", "GI", 1, 1}, {"Pusa", "XX", 1, 2},  {"Pxyz", "FI", 0, 2},
        {"Pjpn", "GI", 4, 1}, {"Plab", "FI", 0, 2}, {"Pusa", "SI ", 1, 2}, {"Peur", "si", 2, 0},
    };
    for (const Case& c : cases) {
        const StartModeAndUnits got = StartModeAndUnitSystem(c.region, c.custom);
        EXPECT_EQ(got.catalogueMode, c.mode) << c.region << " " << c.custom;
        EXPECT_EQ(got.unitSystem, c.units) << c.region << " " << c.custom;
    }
}

// Indices run from 0 up to and including the dimension, so 24 rows allow row 24 but not 25.
TEST(ResultArray, ADimensionStartsWithZerosAndKeepsItsBounds) {
    // Zero columns is a legal dimension; Redim then gives the array its real width.
    ResultArray a(kSingleStageResultRows, 0);
    a.Redim(kSingleStageResultRows, 2);
    EXPECT_EQ(a.Rows(), 24);
    EXPECT_EQ(a.Columns(), 2);
    // Writing the last corner and reading its neighbours shows that rows and columns do not
    // overlap in storage.
    a.At(24, 2) = 3.5f;
    a.At(1, 1) = 1.0f;
    EXPECT_EQ(a.At(24, 2), 3.5f);
    EXPECT_EQ(a.At(24, 1), 0.0f);
    EXPECT_EQ(a.At(1, 2), 0.0f);
    EXPECT_THROW(a.At(25, 1), std::out_of_range);
    EXPECT_THROW(a.At(1, 3), std::out_of_range);
    EXPECT_THROW(a.At(-1, 0), std::out_of_range);
    // A new run starts afresh.
    a.Redim(kTwoStageResultRows, 1);
    // Row 24 held a value in column 2 before; after Redim no trace of the old contents may appear
    // under the new shape.
    EXPECT_EQ(a.At(24, 1), 0.0f);
    EXPECT_EQ(a.At(43, 1), 0.0f);
    // A negative dimension is refused by the constructor itself.
    EXPECT_THROW(ResultArray(-1, 0), std::out_of_range);
}

}  // namespace
}  // namespace verko::recip
