#include "refrigerant/src/propylene.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include "platform/runtime/checked_math.h"

namespace verko::refrigerant::propylene {
namespace {

double FahrenheitFromCelsius(double t) {
    return t * 9.0 / 5.0 + 32.0;
}

// Published values are rounded: compare within half a unit of the last printed digit.
struct SaturatedCase {
    double t;
    double pres, presTol;
    double svol, svolTol;
    double gent, gentTol;
    double lent, lentTol;
};

// Each case is named by its state (the test's name shows it): stable and short, where
// GoogleTest would otherwise show the bytes of the whole case.
void PrintTo(const SaturatedCase& c, std::ostream* out) {
    *out << c.t << "C";
}

class PropyleneSaturatedTest : public ::testing::TestWithParam<SaturatedCase> {};

TEST_P(PropyleneSaturatedTest, PressureVolumeAndEnthalpiesAtSaturation) {
    const SaturatedCase& c = GetParam();
    const double p = CalcSatPressPropylene(c.t);
    EXPECT_NEAR(p, c.pres, c.presTol);
    EXPECT_NEAR(CalcVapVolumePropylene(c.t, p), c.svol, c.svolTol);
    EXPECT_NEAR(CalcVapEnthalpyPropylene(c.t, p), c.gent, c.gentTol);
    EXPECT_NEAR(CalcLiqEnthalpyPropylene(c.t), c.lent, c.lentTol);
}

INSTANTIATE_TEST_SUITE_P(
    PublishedPoints, PropyleneSaturatedTest,
    ::testing::Values(SaturatedCase{0.0, 5.96106, 5e-6, 0.080735, 5e-7, 113.608, 5e-4, 24.126, 5e-4},
                      SaturatedCase{-40.0, 1.44881, 5e-6, 0.308494, 5e-7, 103.989, 5e-4, 1.710, 5e-4},
                      SaturatedCase{40.0, 16.8125, 5e-5, 0.028035, 5e-7, 121.231, 5e-4, 48.684, 5e-4}));

// Vapour at a given state, the saturated one at 0 degC and a superheated one.
struct StateCase {
    double t, p;
    double svol, gent;
};

void PrintTo(const StateCase& c, std::ostream* out) {
    *out << c.t << "C_" << c.p << "kgf";
}

class PropyleneVapourStateTest : public ::testing::TestWithParam<StateCase> {};

TEST_P(PropyleneVapourStateTest, VolumeAndEnthalpy) {
    const StateCase& c = GetParam();
    EXPECT_NEAR(CalcVapVolumePropylene(c.t, c.p), c.svol, 5e-7);
    EXPECT_NEAR(CalcVapEnthalpyPropylene(c.t, c.p), c.gent, 5e-4);
}

INSTANTIATE_TEST_SUITE_P(PublishedPoints, PropyleneVapourStateTest,
                         ::testing::Values(StateCase{0.0, 5.96106, 0.080735, 113.608},
                                           StateCase{0.0, 3.0, 0.172690, 116.573}));

TEST(PropyleneSolverTest, SaturationTemperatureAtZeroCelsiusTakesFourSteps) {
    SolverTrace trace;
    EXPECT_NEAR(CalcSatTempPropylene(5.96106, &trace), 0.0, 5e-5);
    EXPECT_EQ(trace.steps, 4);
}

TEST(PropyleneSolverTest, VapourVolumeAtZeroCelsiusTakesFiveEvaluations) {
    SolverTrace trace;
    EXPECT_NEAR(CalcVapVolumePropylene(0.0, 5.96106, &trace), 0.080735, 5e-7);
    EXPECT_EQ(trace.evaluations, 5);
}

// The Newton on log10P stops on a step of 0.01 degF, so it inverts Zpres to about that.
TEST(PropyleneSolverTest, SaturationTemperatureInvertsSaturationPressure) {
    for (double t : {-40.0, 40.0, 80.0}) {
        EXPECT_NEAR(CalcSatTempPropylene(CalcSatPressPropylene(t)), t, 0.01) << "t = " << t;
    }
}

TEST(PropyleneSaturationTest, LatentHeatAtZeroCelsius) {
    EXPECT_NEAR(CalcLatentHeatPropylene(32.0), 161.055, 5e-4);
}

// The liquid volume carries the liquid-density coefficients: 16/v_l/1000 is the kg/L
// density, 0.54565 at 0 degC.
TEST(PropyleneSaturationTest, LiquidVolumeAtZeroCelsius) {
    EXPECT_NEAR(16.0 / CalcLiqVolumePropylene(32.0) / 1000.0, 0.54565, 5e-6);
}

// The slope is written out by hand; it must be the derivative of the vapour-pressure
// equation, and dP/dT the derivative of the pressure in psia.
TEST(PropyleneSaturationTest, SlopesAreDerivativesOfVapourPressure) {
    const double h = 1e-3;
    for (double tF : {-100.0, 32.0, 150.0}) {
        const double logSlope = (CalcLogPsatPropylene(tF + h) - CalcLogPsatPropylene(tF - h)) / (2 * h);
        EXPECT_NEAR(CalcLogPsatSlopePropylene(tF), logSlope, 1e-8 * std::fabs(logSlope)) << "tF = " << tF;
        const double tPlus = (tF + h - 32.0) * 5.0 / 9.0, tMinus = (tF - h - 32.0) * 5.0 / 9.0;
        const double pSlope =
            (CalcSatPressPropylene(tPlus) - CalcSatPressPropylene(tMinus)) / 0.07031 / (2 * h);
        // Slope through 0.4342945 instead of 1/ln 10: agreement to about 1e-6.
        EXPECT_NEAR(CalcSatSlopePropylene(tF), pSlope, 2e-6 * std::fabs(pSlope)) << "tF = " << tF;
    }
}

// Above the saturation pressure the iteration finds no vapour root and gives 0; the
// enthalpy goes on with v = 0, where x = -b, so it stays finite.
TEST(PropyleneVapourTest, NoVapourRootGivesZeroVolume) {
    EXPECT_EQ(CalcVapVolumePropylene(0.0, 20.0), 0.0);
    EXPECT_TRUE(std::isfinite(CalcVapEnthalpyPropylene(0.0, 20.0)));
}

struct FailureCase {
    std::string name;
    std::function<double()> call;
    rt::FaultKind kind;
};

void PrintTo(const FailureCase& c, std::ostream* out) {
    *out << c.name;
}

class PropyleneFailureTest : public ::testing::TestWithParam<FailureCase> {};

TEST_P(PropyleneFailureTest, FailsWithArithmeticFault) {
    const FailureCase& c = GetParam();
    try {
        const double r = c.call();
        ADD_FAILURE() << c.name << " returned " << r;
    } catch (const rt::ArithmeticFault& e) {
        EXPECT_EQ(e.kind, c.kind) << c.name << ": " << e.what();
    }
}

// 670.2 degR is 210.51 degF, 99.1722 degC; Tc is 91.8948 degC.
INSTANTIATE_TEST_SUITE_P(
    DomainEdges, PropyleneFailureTest,
    ::testing::Values(
        FailureCase{"log10P_at_670.2R", [] { return CalcLogPsatPropylene(210.51); },
                    rt::FaultKind::InvalidArgument},
        FailureCase{"log10P_slope_above_670.2R", [] { return CalcLogPsatSlopePropylene(211.0); },
                    rt::FaultKind::InvalidArgument},
        FailureCase{"Zpres_at_99.18C", [] { return CalcSatPressPropylene(99.18); },
                    rt::FaultKind::InvalidArgument},
        FailureCase{"liquid_volume_at_91.9C",
                    [] { return CalcLiqVolumePropylene(FahrenheitFromCelsius(91.9)); },
                    rt::FaultKind::InvalidArgument},
        FailureCase{"latent_heat_at_91.9C",
                    [] { return CalcLatentHeatPropylene(FahrenheitFromCelsius(91.9)); },
                    rt::FaultKind::InvalidArgument},
        FailureCase{"Zlent_at_91.9C", [] { return CalcLiqEnthalpyPropylene(91.9); },
                    rt::FaultKind::InvalidArgument},
        FailureCase{"Ztemp_at_P0", [] { return CalcSatTempPropylene(0.0); }, rt::FaultKind::InvalidArgument},
        FailureCase{"Ztemp_at_P-1", [] { return CalcSatTempPropylene(-1.0); },
                    rt::FaultKind::InvalidArgument},
        FailureCase{"Zsvol_at_P0", [] { return CalcVapVolumePropylene(0.0, 0.0); },
                    rt::FaultKind::DivisionByZero},
        FailureCase{"Zgent_at_P0", [] { return CalcVapEnthalpyPropylene(0.0, 0.0); },
                    rt::FaultKind::DivisionByZero}));

// Just inside the same edges everything still answers.
TEST(PropyleneFailureEdgeTest, JustInsideTheDomainAnswers) {
    EXPECT_TRUE(std::isfinite(CalcLogPsatPropylene(210.50)));
    EXPECT_TRUE(std::isfinite(CalcSatPressPropylene(99.17)));
    EXPECT_TRUE(std::isfinite(CalcLiqVolumePropylene(FahrenheitFromCelsius(91.89))));
    EXPECT_TRUE(std::isfinite(CalcLiqEnthalpyPropylene(91.8)));
}

// Non-finite and huge inputs either fail with ArithmeticFault or give a finite number;
// no NaN or infinity escapes, nothing else is thrown and nothing hangs.
TEST(PropyleneHostileInputTest, FailCleanlyOrReturnFinite) {
    const double inf = std::numeric_limits<double>::infinity();
    const std::vector<double> inputs = {std::numeric_limits<double>::quiet_NaN(), inf, -inf, 1e300, -1e300};
    const std::vector<std::pair<const char*, std::function<double(double)>>> routines = {
        {"CalcLogPsatPropylene", [](double x) { return CalcLogPsatPropylene(x); }},
        {"CalcLogPsatSlopePropylene", [](double x) { return CalcLogPsatSlopePropylene(x); }},
        {"CalcSatPressPropylene", [](double x) { return CalcSatPressPropylene(x); }},
        {"CalcSatTempPropylene", [](double x) { return CalcSatTempPropylene(x); }},
        {"CalcSatSlopePropylene", [](double x) { return CalcSatSlopePropylene(x); }},
        {"CalcVapVolumePropylene(x, 3)", [](double x) { return CalcVapVolumePropylene(x, 3.0); }},
        {"CalcVapVolumePropylene(0, x)", [](double x) { return CalcVapVolumePropylene(0.0, x); }},
        {"CalcLiqVolumePropylene", [](double x) { return CalcLiqVolumePropylene(x); }},
        {"CalcLatentHeatPropylene", [](double x) { return CalcLatentHeatPropylene(x); }},
        {"CalcVapEnthalpyPropylene(x, 3)", [](double x) { return CalcVapEnthalpyPropylene(x, 3.0); }},
        {"CalcVapEnthalpyPropylene(0, x)", [](double x) { return CalcVapEnthalpyPropylene(0.0, x); }},
        {"CalcLiqEnthalpyPropylene", [](double x) { return CalcLiqEnthalpyPropylene(x); }},
    };
    for (const auto& [name, f] : routines) {
        for (double x : inputs) {
            try {
                EXPECT_TRUE(std::isfinite(f(x))) << name << "(" << x << ")";
            } catch (const rt::ArithmeticFault&) {
            }
        }
    }
}

}  // namespace
}  // namespace verko::refrigerant::propylene
