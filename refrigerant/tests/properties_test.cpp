/*
 * Checks the refrigerant correlations against printed reference values, at the temperatures where
 * the fits end, and on input they cannot handle. Expected numbers are matched to half a unit of
 * their last printed digit, with a local pressure fit feeding the saturated vapour cases. Three
 * outcomes are told apart: a finite value, a fixed marker value where a refrigerant has no data,
 * and an ArithmeticFault where the arithmetic breaks down. The refrigerant lists at the top decide
 * which of these a refrigerant is held to, so a change in coverage has to be made there and in the
 * lists inside the tests.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "platform/runtime/checked_math.h"
#include "refrigerant/src/correlations.h"

using namespace verko::refrigerant;
using verko::rt::ArithmeticFault;

namespace {

using R = Refrigerant;

// Saturation pressures (kgf/cm2 abs) of the refrigerants whose 0 degC states are checked
// below, worked here from the vapour-pressure fits so these tests stand on their own.
double SatPressure(R r, double t) {
    switch (r) {
        case R::R12: {
            // Each fit keeps its own offset to absolute temperature: 273 here, 273.15 or 273.2
            // further down. Using 273.15 here would raise the R12 pressure by about 0.5 %, far
            // more than the volume check allows. At 0 degC the exponent is about 1.1468, which
            // gives 3.148.
            const double T = t + 273;
            return std::exp(18.19633 - 3268.791 / T - 0.0261939 * T + 2.78409e-5 * T * T);
        }
        case R::R22: {
            const double T = t + 273;
            return std::exp(18.09323 - 3197.5078 / T - 0.02452299 * T + 2.6005626e-5 * T * T);
        }
        case R::Ammonia:
            return std::exp(10.46504 - 2160.44 / (t + 240.425));
        case R::R404A: {
            const double T = t + 273.15;
            // The fit yields bar; 1.01972 turns it into kgf/cm2.
            return 1.01972 * std::exp(17.10765 - 2643.76 / T - 1.00147 * std::log(T));
        }
        case R::R11: {
            const double x = (t + 273.2) / 100;
            // This fit is in decimal logarithms, so the factor ln 10 makes exp return 10 to the
            // power of the bracket.
            return std::exp(std::log(10.0) * (4.6208 - 15.777 / x + 12.035 / (x * x) - 17.22 / (x * x * x)));
        }
        default:
            // This failure does not stop the test: the caller carries on with a pressure of 0, so
            // later failures for the same refrigerant may only follow from this one.
            ADD_FAILURE() << "no local saturation fit";
            return 0;
    }
}

// Every refrigerant answered by the correlations of this file (R134a and PROPYLENE vapour
// data come from their equations of state; R12B1 and R500 have no vapour data).
const std::vector<R> kVapourCorrelated = {R::Ammonia, R::R22,   R::R404A, R::R507A, R::Propane, R::R11,
                                          R::R12,     R::R13,   R::R13B1, R::R14,   R::R113,    R::R114,
                                          R::R142b,   R::R152a, R::R23,   R::R502,  R::R503,    R::R410A};

// Every refrigerant except the two answered elsewhere.
const std::vector<R> kAllButDelegated = [] {
    // Copies the list above while globals are being initialised, which runs in order of definition
    // within a file; moved above kVapourCorrelated, it would read a vector not yet constructed.
    std::vector<R> all = kVapourCorrelated;
    all.push_back(R::R12B1);
    all.push_back(R::R500);
    return all;
}();

// Half a unit in the last printed digit.
double HalfUnit(int decimals) {
    return 0.5 * std::pow(10.0, -decimals);
}

// The decimals are stored beside each value because a double drops trailing zeros: 0.2900 with 4
// decimals allows 0.00005, whereas the bare number would suggest 0.005.
struct SaturatedCase {
    R r;
    double hLiquid;
    int hLiquidDecimals;
    double hVapour;
    int hVapourDecimals;
    double volume;
    int volumeDecimals;
};

TEST(PropertiesVapour, SaturatedStatesAtZeroCelsius) {
    const SaturatedCase cases[] = {
        {R::R12, 99.9075, 4, 136.84, 2, 0.05541, 5}, {R::Ammonia, 99.4875, 4, 401.50, 2, 0.2900, 4},
        {R::R22, 99.9943, 4, 149.08, 2, 0.04710, 5}, {R::R404A, 23.900, 3, 64.053, 3, 0.03230, 5},
        {R::R11, 100.000, 3, 145.31, 2, 0.4037, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.r));
        const double p = SatPressure(c.r, 0);
        EXPECT_NEAR(LiquidEnthalpy(c.r, 0), c.hLiquid, HalfUnit(c.hLiquidDecimals));
        EXPECT_NEAR(VapourEnthalpy(c.r, 0, p), c.hVapour, HalfUnit(c.hVapourDecimals));
        EXPECT_NEAR(VapourVolume(c.r, 0, p), c.volume, HalfUnit(c.volumeDecimals));
    }
}

// The pressure 5.0741 is what the R22 fit in SatPressure gives at 0 degC, hence the 20 K of
// superheat at 20 degC.
TEST(PropertiesVapour, SuperheatedR22) {
    // 20 K above saturation.
    EXPECT_NEAR(VapourEnthalpy(R::R22, 20, 5.0741), 152.30, HalfUnit(2));
    EXPECT_NEAR(VapourVolume(R::R22, 20, 5.0741), 0.05216, HalfUnit(5));
}

TEST(PropertiesVapour, NoVapourDataForR12B1AndR500WhateverTheState) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // Zero pressure and NaN make the correlated refrigerants throw, so getting the exact marker
    // back for these states shows that it does not depend on temperature or pressure.
    const double states[][2] = {{0, 1}, {20, 0}, {-40, -1}, {nan, nan}, {inf, -inf}, {1e300, 0}};
    for (R r : {R::R12B1, R::R500}) {
        for (const auto& s : states) {
            EXPECT_EQ(VapourEnthalpy(r, s[0], s[1]), -1000000);
            EXPECT_EQ(VapourVolume(r, s[0], s[1]), -1000000);
        }
    }
}

// The datum of each fit: the liquid enthalpy at 0 degC.
TEST(PropertiesLiquidEnthalpy, DatumAtZeroCelsius) {
    const struct {
        R r;
        double h;
        double tolerance;
    } cases[] = {
        {R::R14, 73.36, HalfUnit(2)},
        {R::R503, 0.88, HalfUnit(2)},
        {R::R507A, 23.90, HalfUnit(2)},
        {R::R410A, 23.90, 0.01},  // "about 23.90": 100.03398 / 4.1868
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.r));
        EXPECT_NEAR(LiquidEnthalpy(c.r, 0), c.h, c.tolerance);
    }
}

TEST(PropertiesLiquidDensity, AtZeroCelsius) {
    const struct {
        R r;
        double rho;
    } cases[] = {
        {R::Ammonia, 0.6418}, {R::R12, 1.3933},       {R::R22, 1.2864}, {R::Propane, 0.5298},
        {R::R502, 2.0270},    {R::Propylene, 0.5456}, {R::R13, 1.3730}, {R::R404A, 1.1455},
        {R::R507A, 1.1521},   {R::R410A, 1.0457},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.r));
        EXPECT_NEAR(LiquidDensity(c.r, 0), c.rho, HalfUnit(4));
    }
}

TEST(PropertiesLiquidDensity, ZeroWithoutACorrelation) {
    for (R r : {R::R11, R::R13B1, R::R14, R::R23, R::R113, R::R114, R::R142b, R::R152a, R::R503, R::R12B1,
                R::R500}) {
        SCOPED_TRACE(static_cast<int>(r));
        EXPECT_EQ(LiquidDensity(r, 0), 0);
        // 500 degC is far beyond the end of the fitted densities, where a fit would throw; a
        // refrigerant without one must still give 0.
        EXPECT_EQ(LiquidDensity(r, 500), 0);
    }
}

struct RankineRow {
    R r;
    double theta;  // degR
    double c0;
};

const RankineRow kRankineRows[] = {
    {R::Propane, 665.95, 13.736452},
    {R::R502, 653.8, 21.415886},
    {R::Propylene, 657.09237, 14.4928},
    {R::R13, 653.6, 36.08},
};

// A temperature whose Rankine value is exactly theta, found the way the fit converts it.
double TemperatureAtTheta(double theta) {
    // Plain inversion can miss theta by a few rounding steps, so the loop tries up to 64
    // neighbouring doubles on each side. For propane the start is (665.95 - 491.69) / 1.8, about
    // 96.811 degC. The test expression must round as the fit does, so its order of operations
    // matters.
    double t = (theta - 459.69 - 32) / 1.8;
    double down = t;
    double up = t;
    for (int i = 0; i < 64; ++i) {
        if (1 - (1.8 * down + 32 + 459.69) / theta == 0) return down;
        if (1 - (1.8 * up + 32 + 459.69) / theta == 0) return up;
        down = std::nextafter(down, -1e9);
        up = std::nextafter(up, 1e9);
    }
    // NaN reports that no double hit theta exactly; the caller asserts on it before using the
    // result.
    return std::numeric_limits<double>::quiet_NaN();
}

TEST(PropertiesLiquidDensity, RankineFormEndsAtTheta) {
    for (const auto& row : kRankineRows) {
        SCOPED_TRACE(static_cast<int>(row.r));
        const double tTheta = TemperatureAtTheta(row.theta);
        ASSERT_FALSE(std::isnan(tTheta));
        // At theta the term 1 - T/theta vanishes and c0 alone remains. The factor 16/1000 takes it
        // to kg/L: for propane 16 * 13.736452 / 1000 is about 0.21978.
        EXPECT_DOUBLE_EQ(LiquidDensity(row.r, tTheta), 16 * row.c0 / 1000);
        EXPECT_GT(LiquidDensity(row.r, tTheta - 0.01), 16 * row.c0 / 1000);
        EXPECT_THROW(LiquidDensity(row.r, tTheta + 0.01), ArithmeticFault);
    }
    // The temperatures above which the fits fail, as degC.
    EXPECT_THROW(LiquidDensity(R::Propane, 96.82), ArithmeticFault);
    EXPECT_NO_THROW(LiquidDensity(R::Propane, 96.81));
    EXPECT_THROW(LiquidDensity(R::Propylene, 91.90), ArithmeticFault);
    EXPECT_NO_THROW(LiquidDensity(R::Propylene, 91.88));
    EXPECT_THROW(LiquidDensity(R::R13, 89.96), ArithmeticFault);
    EXPECT_NO_THROW(LiquidDensity(R::R13, 89.94));
    EXPECT_THROW(LiquidDensity(R::R502, 90.07), ArithmeticFault);
    EXPECT_NO_THROW(LiquidDensity(R::R502, 90.06));
}

TEST(PropertiesLiquidDensity, AmmoniaEndsAt133Celsius) {
    // At 133 degC the root is 0 and v = 4.283.
    EXPECT_DOUBLE_EQ(LiquidDensity(R::Ammonia, 133), 1 / 4.283);
    EXPECT_THROW(LiquidDensity(R::Ammonia, 133.001), ArithmeticFault);
}

TEST(PropertiesFailures, VapourVolumeAtZeroPressure) {
    // R12B1 and R500 stay out of this loop, since they return their marker at zero pressure
    // instead of throwing.
    for (R r : kVapourCorrelated) {
        SCOPED_TRACE(static_cast<int>(r));
        EXPECT_THROW(VapourVolume(r, 0, 0), ArithmeticFault);
    }
}

TEST(PropertiesFailures, NegativePressureUnderAFractionalPower) {
    for (R r : {R::R502, R::R13, R::R13B1, R::R14, R::R152a, R::R503}) {
        SCOPED_TRACE(static_cast<int>(r));
        EXPECT_THROW(VapourEnthalpy(r, 0, -1), ArithmeticFault);
    }
    // This list differs from the one above because enthalpy and volume are separate fits: R11 is
    // expected to fail only here, R13 only there. A refrigerant moves between the lists when the
    // powers of pressure in that one fit change.
    for (R r : {R::R502, R::R11, R::R503, R::R152a, R::R404A, R::R507A, R::R410A}) {
        SCOPED_TRACE(static_cast<int>(r));
        EXPECT_THROW(VapourVolume(r, 0, -1), ArithmeticFault);
    }
    // Whole powers of P take a negative value: a number without meaning, but no failure.
    EXPECT_TRUE(std::isfinite(VapourEnthalpy(R::R22, 0, -1)));
    EXPECT_TRUE(std::isfinite(VapourVolume(R::R22, 0, -1)));
}

TEST(PropertiesFailures, NonFiniteAndHugeInputsFailCleanlyOrStayFinite) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const double odd[] = {nan, inf, -inf, 1e300, -1e300};
    const double ordinary[] = {0, 5};
    // Either a clean arithmetic failure or a finite number; anything else escapes the test.
    auto cleanOrFinite = [](auto call) {
        try {
            const double v = call();
            EXPECT_TRUE(std::isfinite(v)) << v;
        } catch (const ArithmeticFault&) {
        }
    };
    for (R r : kAllButDelegated) {
        SCOPED_TRACE(static_cast<int>(r));
        for (double x : odd) {
            cleanOrFinite([&] { return LiquidEnthalpy(r, x); });
            cleanOrFinite([&] { return LiquidDensity(r, x); });
            // Pairs each odd value with a normal one in both argument positions, so a fault in one
            // argument is not hidden by the other. The 0 also serves as a zero pressure.
            for (double y : ordinary) {
                cleanOrFinite([&] { return VapourEnthalpy(r, x, y); });
                cleanOrFinite([&] { return VapourEnthalpy(r, y, x); });
                cleanOrFinite([&] { return VapourVolume(r, x, y); });
                cleanOrFinite([&] { return VapourVolume(r, y, x); });
            }
            for (double y : odd) {
                cleanOrFinite([&] { return VapourEnthalpy(r, x, y); });
                cleanOrFinite([&] { return VapourVolume(r, x, y); });
            }
        }
    }
    // A NaN temperature reaches every correlation and must fail it.
    for (R r : kVapourCorrelated) {
        SCOPED_TRACE(static_cast<int>(r));
        // LiquidDensity is not asserted here because some of these refrigerants, R11 among them,
        // have no density fit for the NaN to pass through.
        EXPECT_THROW(LiquidEnthalpy(r, nan), ArithmeticFault);
        EXPECT_THROW(VapourEnthalpy(r, nan, 1), ArithmeticFault);
        EXPECT_THROW(VapourVolume(r, nan, 1), ArithmeticFault);
    }
}

}  // namespace
