#include "refrigerant/src/r134a.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "platform/runtime/checked_math.h"
#include "platform/runtime/number_semantics.h"

namespace verko::refrigerant::r134a {
namespace {

using rt::ArithmeticFault;
using rt::FaultKind;

constexpr double kPa = 98066.5;  // Pa per kgf/cm2

// Saturation pressure at 0 degC in kgf/cm2, as the programs pass it back in.
double P0() {
    return Zpres(0);
}

// --- Saturation state at 273.15 K, before and after the output cut ---

TEST(R134aState, SaturationAt0CBeforeTheCut) {
    const double psat = VapourPressure(273.15);
    const double rhoL = Density(273.15, psat, true);
    const double rhoV = Density(273.15, psat, false);
    // The text prints these to a few more digits than the cut keeps.
    EXPECT_NEAR(psat, 293321.899, 5e-4);
    EXPECT_NEAR(rhoL, 1293.4908, 5e-5);
    EXPECT_NEAR(rhoV, 14.414453, 5e-7);
    EXPECT_NEAR(Enthalpy(273.15, rhoL), 200.0000053, 5e-8);
    EXPECT_NEAR(Enthalpy(273.15, rhoV), 398.43585, 5e-6);
}

TEST(R134aState, SaturationAt0CAfterTheCut) {
    const State s = CalcStateR134a(273.15, 0);
    EXPECT_EQ(s.tsat, 273.15);
    EXPECT_EQ(s.psat, 293321.8);
    EXPECT_EQ(s.rhoLiquid, 1293.49);
    EXPECT_EQ(s.rhoVapour, 14.41445);
    EXPECT_EQ(s.hLiquid, 200);
    EXPECT_EQ(s.hVapour, 398.435);
}

// Every output is what its first 9 (8 for enthalpies) characters of text say.
TEST(R134aState, OutputsFitTheirCutWidth) {
    for (double T = 193.15; T <= 363.15; T += 10) {
        SCOPED_TRACE(T);
        const State s = CalcStateR134a(T, 0);
        for (double v : {s.tsat, s.psat, s.rhoLiquid, s.rhoVapour}) EXPECT_LE(rt::Str(v).size(), 9u) << v;
        for (double v : {s.hLiquid, s.hVapour}) EXPECT_LE(rt::Str(v).size(), 8u) << v;
        EXPECT_GT(s.rhoVapour, 0);
        EXPECT_GT(s.hVapour, s.hLiquid);
    }
}

// --- Modes ---

TEST(R134aState, PressureOnlyGivesSaturationAtThatPressure) {
    const State s = CalcStateR134a(0, 293321.8);
    EXPECT_EQ(s.tsat, 273.1499);
    EXPECT_EQ(s.psat, 293321.8);
    EXPECT_NEAR(s.rhoLiquid, 1293.49, 0.01);
    EXPECT_NEAR(s.rhoVapour, 14.414, 0.001);
    EXPECT_NEAR(s.hLiquid, 200, 0.002);  // 273.1499907 K: cut to 199.999
    EXPECT_NEAR(s.hVapour, 398.435, 0.001);
}

TEST(R134aState, BothGivenComputeOneSideAndSwapTheSaturationOutputs) {
    // 293321.8 Pa saturates at 273.1499907 K.
    const State sup = CalcStateR134a(293.15, 293321.8);
    EXPECT_EQ(sup.tsat, 273.1499);        // of the pressure
    EXPECT_NEAR(sup.psat, 571700, 1000);  // of the temperature
    EXPECT_EQ(sup.rhoLiquid, 0);
    EXPECT_EQ(sup.hLiquid, 0);
    EXPECT_GT(sup.rhoVapour, 0);
    EXPECT_LT(sup.rhoVapour, 14.41445);
    EXPECT_GT(sup.hVapour, 398.435);

    const State sub = CalcStateR134a(263.15, 293321.8);
    EXPECT_EQ(sub.tsat, 273.1499);
    EXPECT_NEAR(sub.psat, 200600, 1000);
    EXPECT_EQ(sub.rhoVapour, 0);
    EXPECT_EQ(sub.hVapour, 0);
    EXPECT_GT(sub.rhoLiquid, 1293.49);
    EXPECT_LT(sub.hLiquid, 200);
}

TEST(R134aState, WithinATenThousandthKelvinOfSaturationThePressureIsDropped) {
    const State at = CalcStateR134a(273.15009, 293321.8);  // 0.993e-4 K above
    EXPECT_EQ(at.tsat, 273.15);
    EXPECT_EQ(at.psat, CalcStateR134a(273.15009, 0).psat);
    EXPECT_GT(at.rhoLiquid, 0);
    EXPECT_GT(at.rhoVapour, 0);

    const State above = CalcStateR134a(273.1501, 293321.8);  // 1.09e-4 K above
    EXPECT_EQ(above.tsat, 273.1499);
    EXPECT_EQ(above.rhoLiquid, 0);
    EXPECT_GT(above.rhoVapour, 0);
}

// --- The six methods in the library's units ---

struct MethodCase {
    const char* what;
    std::function<double()> call;
    double expected;
    double tolerance;  // half a unit in the last printed digit
};

TEST(R134aMethods, StatedValues) {
    const std::vector<MethodCase> cases = {
        {"Zpres 0", [] { return Zpres(0); }, 2.991050, 5e-7},
        {"Zlent 0", [] { return Zlent(0); }, 47.80115, 5e-6},
        {"Zdensity 0", [] { return Zdensity(0); }, 1.29349, 5e-6},
        {"Zgent 0 at p0", [] { return Zgent(0, P0()); }, 95.22825, 5e-6},
        {"Zsvol 0 at p0", [] { return Zsvol(0, P0()); }, 0.069375, 5e-7},
        {"Zpres -40", [] { return Zpres(-40); }, 0.527139, 5e-7},
        {"Zlent -40", [] { return Zlent(-40); }, 35.60660, 5e-6},
        {"h' -40", [] { return CalcStateR134a(233.15, 0).hLiquid; }, 148.978, 5e-4},
        {"Zdensity -40", [] { return Zdensity(-40); }, 1.41288, 5e-6},
        {"Zpres 40", [] { return Zpres(40); }, 10.36531, 5e-6},
        {"Zlent 40", [] { return Zlent(40); }, 61.31501, 5e-6},
        {"Zdensity 40", [] { return Zdensity(40); }, 1.14599, 5e-6},
        {"Ztemp of p0", [] { return Ztemp(P0()); }, -0.0001, 5e-9},
        {"Tsat of p0", [] { return CalcStateR134a(0, P0() * kPa).tsat; }, 273.1499, 5e-9},
        {"Ztemp 292800 Pa", [] { return Ztemp(292800 / kPa); }, -0.0493, 5e-9},
        {"Zgent superheated 20", [] { return Zgent(20, P0()); }, 99.50359, 5e-6},
        {"Zsvol superheated 20", [] { return Zsvol(20, P0()); }, 0.076235, 5e-7},
        {"Zgent subcooled -10", [] { return Zgent(-10, P0()); }, 0, 0},
        {"Zgent p = 0", [] { return Zgent(0, 0); }, 95.22825, 5e-6},
        {"Zsvol p = 0", [] { return Zsvol(0, 0); }, 0.069375, 5e-7},
    };
    for (const auto& c : cases) EXPECT_NEAR(c.call(), c.expected, c.tolerance) << c.what;
}

// --- Failures ---

struct FailureCase {
    const char* what;
    std::function<double()> call;
    FaultKind kind;
};

TEST(R134aFailures, StatedFailures) {
    const std::vector<FailureCase> cases = {
        {"Zpres above Tc", [] { return Zpres(101.16); }, FaultKind::InvalidArgument},
        {"Zlent above Tc", [] { return Zlent(150); }, FaultKind::InvalidArgument},
        {"Zdensity above Tc", [] { return Zdensity(101.16); }, FaultKind::InvalidArgument},
        {"Zgent superheated above Tc", [] { return Zgent(110, P0()); }, FaultKind::InvalidArgument},
        {"Zsvol superheated above Tc", [] { return Zsvol(110, P0()); }, FaultKind::InvalidArgument},
        {"T = 0 and P = 0", [] { return CalcStateR134a(0, 0).tsat; }, FaultKind::DivisionByZero},
        {"Ztemp of 0", [] { return Ztemp(0); }, FaultKind::DivisionByZero},
        {"Zpres at 0 K", [] { return Zpres(-273.15); }, FaultKind::DivisionByZero},
        {"Zsvol subcooled", [] { return Zsvol(-10, P0()); }, FaultKind::DivisionByZero},
        // Above 3.17 MPa the start of the saturation-temperature secant lies above Tc.
        {"Ztemp at 35 kgf/cm2", [] { return Ztemp(35); }, FaultKind::InvalidArgument},
        // Far below the usual range the liquid-side secant cycles; the bound ends it.
        {"Zdensity at -95", [] { return Zdensity(-95); }, FaultKind::NoConvergence},
    };
    for (const auto& c : cases) {
        try {
            const double r = c.call();
            ADD_FAILURE() << c.what << " returned " << r;
        } catch (const ArithmeticFault& e) {
            EXPECT_EQ(e.kind, c.kind) << c.what << ": " << e.what();
        }
    }
}

TEST(R134aFailures, NonFiniteAndHugeInputsFailCleanly) {
    const double inf = std::numeric_limits<double>::infinity();
    for (double v : {std::nan(""), inf, -inf, 1e300, -1e300}) {
        SCOPED_TRACE(v);
        EXPECT_THROW(Zpres(v), ArithmeticFault);
        EXPECT_THROW(Ztemp(v), ArithmeticFault);
        EXPECT_THROW(Zlent(v), ArithmeticFault);
        EXPECT_THROW(Zdensity(v), ArithmeticFault);
        EXPECT_THROW(Zgent(v, 2.99105), ArithmeticFault);
        EXPECT_THROW(Zgent(0, v), ArithmeticFault);
        EXPECT_THROW(Zsvol(v, 2.99105), ArithmeticFault);
        EXPECT_THROW(Zsvol(0, v), ArithmeticFault);
    }
}

// --- The secant both iterations share ---

TEST(R134aSecant, ZeroFirstResidualStopsAtTheStart) {
    SolverTrace trace;
    EXPECT_EQ(Secant([](double x) { return x - 3; }, 3, 0.05, &trace), 3);
    EXPECT_EQ(trace.evaluations, 1);
    EXPECT_EQ(trace.steps, 0);
}

TEST(R134aSecant, ResidualEqualToTheAnchorStopsAtThePointJustEvaluated) {
    SolverTrace trace;
    EXPECT_EQ(Secant([](double) { return 1.0; }, 2, 0.05, &trace), 2.05);
    EXPECT_EQ(trace.evaluations, 2);
}

TEST(R134aSecant, SmallStepStopsBeforeTakingIt) {
    std::vector<double> xs;
    SolverTrace trace;
    const double r = Secant(
        [&](double x) {
            xs.push_back(x);
            return x * x - 2;
        },
        1, 0.05, &trace);
    EXPECT_EQ(r, xs.back());
    EXPECT_NEAR(r, std::sqrt(2.0), 1e-9);
    EXPECT_EQ(trace.steps, trace.evaluations);  // the last step was computed, not taken
}

// The anchor follows the previous point in steps 2 to 20 and then stays at the point of
// step 20 (the 20th evaluation).
TEST(R134aSecant, AnchorStopsMovingAfterStepTwenty) {
    std::vector<double> xs, fs;
    auto f = [&](double x) {
        xs.push_back(x);
        fs.push_back((x - 1) * (x - 1) * (x - 1));
        return fs.back();
    };
    SolverTrace trace;
    EXPECT_THROW(Secant(f, 2, 0.05, &trace), ArithmeticFault);  // a triple root: no stop
    ASSERT_GT(xs.size(), 30u);
    EXPECT_EQ(xs[1], 2.05);
    for (std::size_t n = 2; n < 30; ++n) {
        const std::size_t a = n <= 20 ? n - 2 : 19;
        const double expected = xs[n - 1] - fs[n - 1] * (xs[n - 1] - xs[a]) / (fs[n - 1] - fs[a]);
        EXPECT_DOUBLE_EQ(xs[n], expected) << "step " << n;
    }
}

TEST(R134aSecant, BoundEndsANonConvergingIteration) {
    SolverTrace trace;
    try {
        Secant([](double x) { return x * x + 1; }, 2, 0.05, &trace);
        ADD_FAILURE() << "no fault";
    } catch (const ArithmeticFault& e) {
        EXPECT_EQ(e.kind, FaultKind::NoConvergence);
    }
    EXPECT_EQ(trace.steps, kMaxSecantSteps);
}

// Inside the saturation range both secants end within a few dozen steps.
TEST(R134aSecant, FewStepsInTheSaturationRange) {
    for (double T = 193.15; T <= 373.15; T += 5) {
        SCOPED_TRACE(T);
        const double p = VapourPressure(T);
        SolverTrace liquid, vapour;
        Density(T, p, true, &liquid);
        Density(T, p, false, &vapour);
        EXPECT_LE(liquid.steps, 30);
        EXPECT_LE(vapour.steps, 30);
        if (p < 3.1e6) {
            SolverTrace sat;
            EXPECT_NEAR(SaturationTemperature(p, &sat), T, 1e-6);
            EXPECT_LE(sat.steps, 30);
        }
    }
}

// Saturated states (T, p) worked by both density secants: the most steps any secant took,
// densities beyond the range where the enthalpy cannot fail, and faults.
struct SaturatedScan {
    int maxSteps = 0, faults = 0, outside = 0;

    // `state` gives T and p, counting the steps of any secant it runs in its trace.
    template <typename State>
    void Add(State&& state) {
        try {
            SolverTrace sat, liquid, vapour;
            const auto [T, p] = state(sat);
            const double rhoL = Density(T, p, true, &liquid);
            const double rhoV = Density(T, p, false, &vapour);
            maxSteps = std::max({maxSteps, sat.steps, liquid.steps, vapour.steps});
            for (double rho : {rhoL, rhoV})
                if (!(T / 374.3 <= 2 && rho > 0 && rho / 508 <= 1e20)) ++outside;
        } catch (const ArithmeticFault&) {
            ++faults;
        }
    }

    void ExpectWellInside() const {
        EXPECT_EQ(faults, 0);
        EXPECT_EQ(outside, 0);
        EXPECT_LE(maxSteps, 20);  // the bound is 200
    }
};

// Over the pressures where the saturation secants are held not to fail (the calls leave out
// the work they do not return there), every secant of the saturated state ends well inside
// its bound and both enthalpies stay where they cannot fail. Random pressures across the
// range and runs of consecutive doubles at both of its edges.
TEST(R134aSecant, NoFailureWhereSaturationCannotFail) {
    std::vector<double> pressures;
    std::mt19937_64 rng(0x5afe);
    std::uniform_real_distribution<double> logP(std::log(kSaturationSafeMinPa),
                                                std::log(kSaturationSafeMaxPa));
    for (int i = 0; i < 20000; ++i)
        pressures.push_back(std::clamp(std::exp(logP(rng)), kSaturationSafeMinPa, kSaturationSafeMaxPa));
    for (double edge : {kSaturationSafeMinPa, kSaturationSafeMaxPa}) {
        double p = edge;
        for (int i = 0; i < 1000; ++i, p = std::nextafter(p, 1e6)) pressures.push_back(p);
    }
    SaturatedScan scan;
    for (double p : pressures) {
        ASSERT_TRUE(SaturationCannotFail(p)) << p;
        scan.Add([p](SolverTrace& sat) { return std::pair{SaturationTemperature(p, &sat), p}; });
    }
    scan.ExpectWellInside();
    EXPECT_FALSE(SaturationCannotFail(std::nextafter(kSaturationSafeMinPa, 0)));
    EXPECT_FALSE(SaturationCannotFail(std::nextafter(kSaturationSafeMaxPa, 1e300)));
    EXPECT_FALSE(SaturationCannotFail(std::numeric_limits<double>::quiet_NaN()));
}

// Over the temperatures where the saturated state at T is held not to fail (the calls leave
// out the side they do not return there), both density secants at T and its vapour pressure
// end well inside their bound and both enthalpies stay where they cannot fail. Random and
// typed temperatures across the range and runs of consecutive doubles at both of its edges.
TEST(R134aSecant, NoFailureWhereSaturationAtATemperatureCannotFail) {
    std::vector<double> temperatures;
    std::mt19937_64 rng(0x7e5afe);
    std::uniform_real_distribution<double> uniform(kSaturationSafeMinK, kSaturationSafeMaxK);
    for (int i = 0; i < 20000; ++i) temperatures.push_back(uniform(rng));
    for (int tc = -77; tc <= 85; ++tc) temperatures.push_back(tc + 273.15);
    for (double T = kSaturationSafeMinK; T < kSaturationSafeMinK + 1e-9; T = std::nextafter(T, 1e3))
        temperatures.push_back(T);
    for (double T = kSaturationSafeMaxK; T > kSaturationSafeMaxK - 1e-9; T = std::nextafter(T, 0.0))
        temperatures.push_back(T);
    SaturatedScan scan;
    for (double T : temperatures) {
        ASSERT_TRUE(SaturationAtTemperatureCannotFail(T)) << T;
        scan.Add([T](SolverTrace&) { return std::pair{T, VapourPressure(T)}; });
    }
    scan.ExpectWellInside();
    EXPECT_FALSE(SaturationAtTemperatureCannotFail(std::nextafter(kSaturationSafeMinK, 0)));
    EXPECT_FALSE(SaturationAtTemperatureCannotFail(std::nextafter(kSaturationSafeMaxK, 1e3)));
    EXPECT_FALSE(SaturationAtTemperatureCannotFail(std::numeric_limits<double>::quiet_NaN()));
}

// The slope of the logarithm of the vapour pressure against a central difference.
TEST(R134aSecant, VapourPressureSlope) {
    for (double T = 150; T <= 370; T += 10) {
        const double h = 1e-3;
        const double numeric = (std::log(VapourPressure(T + h)) - std::log(VapourPressure(T - h))) / (2 * h);
        EXPECT_NEAR(VapourPressureSlope(T), numeric, 1e-8 * numeric) << T;
    }
}

// The phase from the two pressures agrees with the saturation temperature wherever it is
// decided, and leaves the bands about 1e-4 K off saturation and the low temperatures to the
// secant.
TEST(R134aSecant, PhaseFromPressuresAgreesWithTheSaturationTemperature) {
    std::mt19937_64 rng(0x9a5e);
    std::uniform_real_distribution<double> logP(std::log(kSaturationSafeMinPa),
                                                std::log(kSaturationSafeMaxPa));
    std::uniform_real_distribution<double> offset(-1, 1);
    int undecided = 0;
    std::map<Phase, int> decided;
    for (int i = 0; i < 40000; ++i) {
        const double p = std::exp(logP(rng));
        const double tsat = SaturationTemperature(p);
        // From a millionth of a kelvin to 30 K off saturation, and every fourth within 0.5 %
        // of the 1e-4 K that counts as saturated.
        const double T = i % 4 == 0 ? tsat + std::copysign(1e-4, offset(rng)) * (1 + 5e-3 * offset(rng))
                                    : tsat + offset(rng) * std::pow(10.0, 3.75 * offset(rng) - 2.25);
        if (!(T < 374.3)) continue;
        const Phase phase = PhaseFromPressures(T, p, VapourPressure(T));
        if (phase == Phase::Unknown) {
            ++undecided;
            continue;
        }
        ++decided[phase];
        if (phase == Phase::Saturated) {
            ASSERT_LT(std::fabs(T - tsat), 1e-4) << T << " " << p;
        } else {
            ASSERT_GE(std::fabs(T - tsat), 1e-4) << T << " " << p;
            ASSERT_EQ(phase == Phase::Liquid, T < tsat) << T << " " << p;
        }
    }
    for (Phase phase : {Phase::Liquid, Phase::Vapour, Phase::Saturated}) EXPECT_GT(decided[phase], 5000);
    EXPECT_GT(undecided, 1000);
    // The narrow bands about 1e-4 K go to the secant.
    const double p = 2e5, tsat = SaturationTemperature(p);
    for (double dt : {1e-4, -1e-4, 0.999e-4, -1.001e-4})
        EXPECT_EQ(PhaseFromPressures(tsat + dt, p, VapourPressure(tsat + dt)), Phase::Unknown) << dt;
    for (double dt : {0.997e-4, -0.997e-4, 0.0})
        EXPECT_EQ(PhaseFromPressures(tsat + dt, p, VapourPressure(tsat + dt)), Phase::Saturated) << dt;
    EXPECT_EQ(PhaseFromPressures(tsat + 1.003e-4, p, VapourPressure(tsat + 1.003e-4)), Phase::Vapour);
    EXPECT_EQ(PhaseFromPressures(tsat + 0.01, p, VapourPressure(tsat + 0.01)), Phase::Vapour);
    EXPECT_EQ(PhaseFromPressures(tsat - 0.01, p, VapourPressure(tsat - 0.01)), Phase::Liquid);
    EXPECT_EQ(PhaseFromPressures(149.99, 1e5, VapourPressure(149.99)), Phase::Unknown);
    EXPECT_EQ(PhaseFromPressures(150, 1e5, VapourPressure(150)), Phase::Liquid);
}

}  // namespace
}  // namespace verko::refrigerant::r134a
