// Saturation pressure and temperature correlations: published values, iteration counts,
// round trips through the inverses, and the arithmetic faults outside their domains.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <vector>

#include "platform/runtime/checked_math.h"
#include "refrigerant/src/correlations.h"

namespace verko::refrigerant {
namespace {

using rt::ArithmeticFault;
using rt::FaultKind;
using R = Refrigerant;

// R134a and PROPYLENE come from their own equations of state and are tested there.
struct Named {
    R r;
    const char* name;
};
const std::vector<Named> kOwnCorrelations = {
    {R::Ammonia, "AMMONIA"}, {R::R22, "R22"},     {R::R404A, "R404A"}, {R::R507A, "R507A"},
    {R::Propane, "PROPANE"}, {R::R11, "R11"},     {R::R12, "R12"},     {R::R13, "R13"},
    {R::R13B1, "R13B1"},     {R::R14, "R14"},     {R::R113, "R113"},   {R::R114, "R114"},
    {R::R142b, "R142b"},     {R::R152a, "R152a"}, {R::R23, "R23"},     {R::R502, "R502"},
    {R::R503, "R503"},       {R::R410A, "R410A"}, {R::R12B1, "R12B1"}, {R::R500, "R500"},
};

// The fault a call raises, or nothing when it returns.
template <typename Call>
std::optional<FaultKind> FaultOf(Call call) {
    try {
        call();
    } catch (const ArithmeticFault& e) {
        return e.kind;
    }
    return std::nullopt;
}

struct PressureCase {
    const char* name;
    R r;
    double t;
    double p;
    double tol;  // half a unit in the last printed digit
};

TEST(SaturationPressure, PublishedValues) {
    const PressureCase cases[] = {
        {"AMMONIA", R::Ammonia, 0, 4.3891, 5e-5}, {"R22", R::R22, 0, 5.0741, 5e-5},
        {"R500", R::R500, 0, 3.6387, 5e-5},       {"R12B1", R::R12B1, 52, 6.0339, 5e-5},
        {"R11", R::R11, 0, 0.41103, 5e-6},        {"R14", R::R14, -100, 5.2729, 5e-5},
        {"R113", R::R113, 20, 0.36957, 5e-6},     {"R13", R::R13, -40, 6.1474, 5e-5},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(SaturationPressure(c.r, c.t), c.p, c.tol) << c.name << " at " << c.t;
    }
}

struct TemperatureCase {
    const char* name;
    R r;
    std::optional<double> pressure;  // as printed; otherwise the saturation pressure at fromT
    double fromT;
    double t;
    double tol;
    int evaluations;  // -1: not checked
    int steps;
};

// Iteration counts follow the counting documented in saturation.cpp: R404A's six
// evaluations, R23's 19 chord steps and R114's 5 steps are the published ones; the other
// count of each pair follows from how the solver starts.
TEST(SaturationTemperature, PublishedValuesAndIterationCounts) {
    const TemperatureCase cases[] = {
        {"AMMONIA", R::Ammonia, 4.3891, 0, 0.000, 5e-4, -1, -1},
        {"R22", R::R22, std::nullopt, 0, 0.0028, 5e-5, -1, -1},
        {"R500", R::R500, 3.6387, 0, -1.052, 5e-4, -1, -1},
        {"R12B1", R::R12B1, std::nullopt, 52, 51.41, 5e-3, -1, -1},
        {"R11", R::R11, std::nullopt, 0, 0.0000, 5e-5, -1, -1},
        {"R14", R::R14, std::nullopt, -100, -100.000, 5e-4, -1, -1},
        {"R113", R::R113, std::nullopt, 20, 20.000, 5e-4, -1, -1},
        {"R13", R::R13, std::nullopt, -40, -40.152, 5e-4, -1, -1},
        {"R404A", R::R404A, std::nullopt, 0, 0.0000, 5e-5, 6, 4},
        {"R23", R::R23, std::nullopt, -40, -39.9989, 5e-5, 20, 19},
        {"R114", R::R114, std::nullopt, 20, 19.99999, 5e-6, 4, 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const double p = c.pressure ? *c.pressure : SaturationPressure(c.r, c.fromT);
        SolverTrace trace{-7, -7};
        EXPECT_NEAR(SaturationTemperature(c.r, p, &trace), c.t, c.tol);
        if (c.evaluations >= 0) {
            EXPECT_EQ(trace.evaluations, c.evaluations);
        }
        if (c.steps >= 0) {
            EXPECT_EQ(trace.steps, c.steps);
        }
    }
}

struct RoundTripCase {
    const char* name;
    R r;
    double from;
    double to;
    double tol;
};

// Over each refrigerant's working range the inverse returns the temperature it started
// from: to rounding for the exact inverses, to the stop test for the solvers, and to the
// fit's accuracy for the cubics built to invert the pressure correlation. The chords stop
// on the size of their last step while still creeping, so they land a few thousandths of a
// kelvin short. The solvers need a few dozen steps at most there, far below their bound.
TEST(SaturationRoundTrip, InversesRecoverTheTemperature) {
    const RoundTripCase cases[] = {
        // exact inverses
        {"AMMONIA", R::Ammonia, -70, 100, 1e-9},
        {"R14", R::R14, -120, -50, 1e-5},
        {"R113", R::R113, -30, 150, 5e-5},
        // cubic solution of the pressure form
        {"R11", R::R11, -30, 150, 2e-4},
        {"R12", R::R12, -30, 30, 5e-3},
        {"R22", R::R22, -30, 30, 5e-3},
        {"R502", R::R502, -30, 30, 5e-3},
        {"R13B1", R::R13B1, -30, 30, 5e-3},
        // secants with a relative stop
        {"R503", R::R503, -80, 10, 1e-3},
        {"R404A", R::R404A, -40, 60, 1e-4},
        {"R507A", R::R507A, -40, 60, 1e-4},
        {"R410A", R::R410A, -40, 60, 1e-4},
        // chords in degC and in kelvin
        {"R23", R::R23, -80, 20, 1e-2},
        {"R142b", R::R142b, -30, 100, 3e-3},
        {"R152a", R::R152a, -30, 100, 3e-3},
        {"R114", R::R114, -20, 100, 1e-3},
        {"PROPANE", R::Propane, -40, 80, 1e-3},
    };
    for (const auto& c : cases) {
        for (double t = c.from; t <= c.to; t += 5) {
            SolverTrace trace;
            const double back = SaturationTemperature(c.r, SaturationPressure(c.r, t), &trace);
            EXPECT_NEAR(back, t, c.tol) << c.name << " at " << t;
            EXPECT_LE(trace.steps, 100) << c.name << " at " << t;
        }
    }
}

// The kelvin chords start from stored values of ln Psat at 308 K and 309 K; they must be
// the pressure correlation's own values there.
TEST(SaturationPressure, StoredChordStartsMatchTheCorrelation) {
    EXPECT_NEAR(std::log(SaturationPressure(R::R114, 35)), 1.0979318, 5e-8);
    EXPECT_NEAR(std::log(SaturationPressure(R::R114, 36)), 1.1278045, 5e-8);
    EXPECT_NEAR(std::log(SaturationPressure(R::Propane, 35)), 2.52037869, 5e-9);
    EXPECT_NEAR(std::log(SaturationPressure(R::Propane, 36)), 2.54471071, 5e-9);
}

// Most correlations have no published point; the normal boiling point (1 atm =
// 1.0332 kgf/cm2) catches a misplaced digit or exponent in any of them.
TEST(SaturationPressure, NormalBoilingPoints) {
    struct Case {
        const char* name;
        R r;
        double nbp;
    };
    const Case cases[] = {
        {"AMMONIA", R::Ammonia, -33.3}, {"R22", R::R22, -40.8},         {"R404A", R::R404A, -46.5},
        {"R507A", R::R507A, -47.1},     {"PROPANE", R::Propane, -42.1}, {"R11", R::R11, 23.8},
        {"R12", R::R12, -29.8},         {"R13", R::R13, -81.4},         {"R13B1", R::R13B1, -57.8},
        {"R14", R::R14, -128.0},        {"R113", R::R113, 47.6},        {"R114", R::R114, 3.6},
        {"R142b", R::R142b, -9.1},      {"R152a", R::R152a, -24.0},     {"R23", R::R23, -82.1},
        {"R502", R::R502, -45.4},       {"R503", R::R503, -88.7},       {"R410A", R::R410A, -51.5},
        {"R12B1", R::R12B1, -3.7},      {"R500", R::R500, -33.5},
    };
    const double atm = 1.0332;
    for (const auto& c : cases) {
        EXPECT_NEAR(SaturationPressure(c.r, c.nbp) / atm, 1.0, 0.03) << c.name;
        EXPECT_NEAR(SaturationTemperature(c.r, atm), c.nbp, 0.5) << c.name;
    }
}

struct FaultCase {
    const char* name;
    R r;
    double x;
    FaultKind kind;
};

TEST(SaturationFailure, ZeroPressureFailsOnTheLogarithmOrTheRelativeStop) {
    const FaultCase cases[] = {
        {"AMMONIA", R::Ammonia, 0, FaultKind::InvalidArgument},
        {"R14", R::R14, 0, FaultKind::InvalidArgument},
        {"R113", R::R113, 0, FaultKind::InvalidArgument},
        {"R500", R::R500, 0, FaultKind::InvalidArgument},
        {"R12B1", R::R12B1, 0, FaultKind::InvalidArgument},
        {"R12", R::R12, 0, FaultKind::InvalidArgument},
        {"R22", R::R22, 0, FaultKind::InvalidArgument},
        {"R502", R::R502, 0, FaultKind::InvalidArgument},
        {"R13B1", R::R13B1, 0, FaultKind::InvalidArgument},
        {"R13", R::R13, 0, FaultKind::InvalidArgument},
        {"R11", R::R11, 0, FaultKind::InvalidArgument},
        {"R114", R::R114, 0, FaultKind::InvalidArgument},
        {"PROPANE", R::Propane, 0, FaultKind::InvalidArgument},
        {"R503", R::R503, 0, FaultKind::DivisionByZero},
        {"R404A", R::R404A, 0, FaultKind::DivisionByZero},
        {"R507A", R::R507A, 0, FaultKind::DivisionByZero},
        {"R410A", R::R410A, 0, FaultKind::DivisionByZero},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FaultOf([&] { SaturationTemperature(c.r, c.x); }), c.kind) << c.name;
    }
}

// Every form that takes ln P refuses a negative pressure at once.
TEST(SaturationFailure, NegativePressureFailsWhereALogarithmIsTaken) {
    const R logForms[] = {R::Ammonia, R::R14,   R::R113, R::R500, R::R12B1, R::R12,    R::R22,
                          R::R502,    R::R13B1, R::R13,  R::R11,  R::R114,  R::Propane};
    for (R r : logForms) {
        EXPECT_EQ(FaultOf([&] { SaturationTemperature(r, -1.0); }), FaultKind::InvalidArgument)
            << static_cast<int>(r);
    }
}

// R23, R142b and R152a iterate on Psat(t) - P alone, so a pressure of 0 meets neither a
// logarithm nor a division by P. Left unbounded the chord creeps down for some six
// thousand steps to a temperature far below the triple point; whether that ends in a value
// or in the step bound depends on the bound alone.
TEST(SaturationFailure, ZeroPressureChordsTakeNoLogarithm) {
    struct Case {
        const char* name;
        R r;
        double t;
        int steps;
    };
    const Case cases[] = {
        {"R23", R::R23, -158.9413, 5920},
        {"R142b", R::R142b, -132.8080, 6468},
        {"R152a", R::R152a, -135.8402, 6237},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SolverTrace trace;
        try {
            EXPECT_NEAR(SaturationTemperature(c.r, 0.0, &trace), c.t, 5e-5);
            EXPECT_EQ(trace.steps, c.steps);
        } catch (const ArithmeticFault& e) {
            EXPECT_EQ(e.kind, FaultKind::NoConvergence) << e.what();
            EXPECT_LT(kMaxSolverSteps, c.steps);
        }
    }
}

// A denominator of zero in the pressure correlation: the ammonia pole and T = 0 K for
// the forms in 1/T (each at its own offset).
TEST(SaturationFailure, ZeroDenominatorInPressure) {
    const FaultCase cases[] = {
        {"AMMONIA", R::Ammonia, -240.425, FaultKind::DivisionByZero},
        {"R12", R::R12, -273, FaultKind::DivisionByZero},
        {"R22", R::R22, -273, FaultKind::DivisionByZero},
        {"R502", R::R502, -273, FaultKind::DivisionByZero},
        {"R13", R::R13, -273, FaultKind::DivisionByZero},
        {"R13B1", R::R13B1, -273, FaultKind::DivisionByZero},
        {"PROPANE", R::Propane, -273, FaultKind::DivisionByZero},
        {"R114", R::R114, -273, FaultKind::DivisionByZero},
        {"R14", R::R14, -273, FaultKind::DivisionByZero},
        {"R113", R::R113, -273, FaultKind::DivisionByZero},
        {"R503", R::R503, -273, FaultKind::DivisionByZero},
        {"R23", R::R23, -273, FaultKind::DivisionByZero},
        {"R152a", R::R152a, -273, FaultKind::DivisionByZero},
        {"R142b", R::R142b, -273, FaultKind::DivisionByZero},
        {"R404A", R::R404A, -273.15, FaultKind::DivisionByZero},
        {"R507A", R::R507A, -273.15, FaultKind::DivisionByZero},
        {"R410A", R::R410A, -273.15, FaultKind::DivisionByZero},
        {"R11", R::R11, -273.2, FaultKind::DivisionByZero},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FaultOf([&] { SaturationPressure(c.r, c.x); }), c.kind) << c.name;
    }
}

// An iteration that cannot meet its stop test ends in a clean failure, not a hang.
TEST(SaturationFailure, IterationPastItsBound) {
    EXPECT_EQ(FaultOf([] { SaturationTemperature(R::R503, 1e-10); }), FaultKind::NoConvergence);
    EXPECT_EQ(FaultOf([] { SaturationTemperature(R::R404A, 1e-300); }), FaultKind::NoConvergence);
}

TEST(SaturationFailure, NonFiniteAndHugeInputsGiveAFiniteValueOrFail) {
    const double inf = std::numeric_limits<double>::infinity();
    const double inputs[] = {std::numeric_limits<double>::quiet_NaN(), inf, -inf, 1e300, -1e300};
    for (const auto& n : kOwnCorrelations) {
        for (double x : inputs) {
            try {
                EXPECT_TRUE(std::isfinite(SaturationPressure(n.r, x))) << n.name << " Zpres " << x;
            } catch (const ArithmeticFault&) {
            }
            try {
                EXPECT_TRUE(std::isfinite(SaturationTemperature(n.r, x))) << n.name << " Ztemp " << x;
            } catch (const ArithmeticFault&) {
            }
        }
    }
}

}  // namespace
}  // namespace verko::refrigerant
