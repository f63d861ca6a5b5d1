// The two secants of the two-stage points: the intermediate pressure and the high-stage
// suction temperature.

#include <gtest/gtest.h>

#include "recip/calc/tests/two_stage_point_support.h"

using namespace verko;
using namespace verko::recip;
using namespace verko::recip::twostagetest;

namespace {

// ---- The two secants ----------------------------------------------------------------------

// Runs the pressure secant on f and records every trial pressure it evaluated.
struct PressureRun {
    std::vector<float> x, F;
    detail::SecantResult result;
    bool faulted = false;
    FaultKind kind{};
};
PressureRun RunPressure(float first, float Pd, const std::function<double(double)>& f) {
    PressureRun run;
    try {
        run.result = detail::IterateIntermediatePressure(first, Pd, [&](float x) {
            run.x.push_back(x);
            run.F.push_back(F32(f(x)));
            return run.F.back();
        });
    } catch (const ArithmeticFault& e) {
        run.faulted = true;
        run.kind = e.kind;
    }
    return run;
}

struct TemperatureRun {
    std::vector<float> T, Z;
    detail::SecantResult result;
    bool faulted = false;
    FaultKind kind{};
};
TemperatureRun RunTemperature(float first, const std::function<double(double)>& f) {
    TemperatureRun run;
    try {
        run.result = detail::IterateMixingTemperature(first, [&](float T) {
            run.T.push_back(T);
            run.Z.push_back(F32(f(T)));
            return run.Z.back();
        });
    } catch (const ArithmeticFault& e) {
        run.faulted = true;
        run.kind = e.kind;
    }
    return run;
}

TEST(TwoStageSecant, PressureStartsAtTheFirstTrialThenEightTenthsOfPd) {
    struct Row {
        float first, Pd;
    } rows[] = {{2.4f, 15.0f}, {0.9f, 8.5f}, {6.0f, 22.0f}};
    for (const Row& r : rows) {
        const auto run = RunPressure(r.first, r.Pd, [](double x) { return (x - 3.0) * (x + 1.0); });
        ASSERT_FALSE(run.faulted);
        ASSERT_GE(run.x.size(), 3u);
        EXPECT_EQ(run.x[0], r.first);
        EXPECT_EQ(run.x[1], F32(0.8 * r.Pd));
        EXPECT_NEAR(run.result.value, 3.0, 3.0 * 5e-6);
    }
}

TEST(TwoStageSecant, PressureToleranceIsRelativeToTheNewTrial) {
    // A straight line: the first secant step lands on the root, so the second round converges
    // exactly when the root lies within 5e-6 x root of 0.8 x Pd.
    struct Row {
        double root;
        int rounds;
    } rows[] = {{8.0 + 3e-5, 2}, {8.0 - 3e-5, 2}, {8.0 + 5e-5, 3}, {8.0 - 5e-5, 3}};
    for (const Row& r : rows) {
        const auto run = RunPressure(12.0f, 10.0f, [&](double x) { return 2.0 * (x - r.root); });
        ASSERT_FALSE(run.faulted) << r.root;
        EXPECT_EQ(run.result.iterations, r.rounds) << r.root;
        EXPECT_NEAR(run.result.value, r.root, 1e-6) << r.root;
    }
}

TEST(TwoStageSecant, PressureAtOrBelowZeroIsTriedAtOneAndEqualResidualsFail) {
    // Trial pressures <= 0 are evaluated at 1 kgf/cm2; the root of this line lies at -5.
    for (float first : {0.0f, -0.5f}) {
        const auto run = RunPressure(first, 5.0f, [](double x) { return 0.2 * x + 1.0; });
        ASSERT_FALSE(run.x.empty());
        EXPECT_EQ(run.x[0], 1.0f);
    }
    // 5 -> 4 -> -5 (tried at 1) -> -5 (tried at 1 again): two equal residuals divide by zero.
    const auto run = RunPressure(5.0f, 5.0f, [](double x) { return 0.2 * x + 1.0; });
    EXPECT_EQ(run.x, (std::vector<float>{5.0f, 4.0f, 1.0f, 1.0f}));
    EXPECT_TRUE(run.faulted);
    EXPECT_EQ(run.kind, FaultKind::DivisionByZero);
}

TEST(TwoStageSecant, PressureOlderPointStaysAtRoundSixFromRoundSeven) {
    // Slow enough to need more than ten rounds with the chord frozen.
    const auto run =
        RunPressure(1.5f, 12.0f, [](double x) { return std::pow(x - 3.0, 3) + 0.5 * (x - 3.0); });
    ASSERT_FALSE(run.faulted);
    ASSERT_GE(run.x.size(), 10u);
    // The secant of round k (1-based, k >= 2) uses the point of round min(k - 1, 6).
    for (std::size_t k = 2; k + 1 <= run.x.size(); ++k) {
        const std::size_t older = std::min<std::size_t>(k - 1, 6);
        const double xk = run.x[k - 1], Fk = run.F[k - 1];
        const double xo = run.x[older - 1], Fo = run.F[older - 1];
        EXPECT_FLOAT_EQ(run.x[k], F32(xk - Fk * (xk - xo) / (Fk - Fo))) << "round " << k;
    }
}

TEST(TwoStageSecant, PressureFailsAfterThirtySecantSteps) {
    // No root: the residual never changes sign.
    const auto run = RunPressure(2.0f, 10.0f, [](double x) { return (x - 3.0) * (x - 3.0) + 0.5; });
    EXPECT_TRUE(run.faulted);
    EXPECT_EQ(run.kind, FaultKind::NoConvergence);
    EXPECT_EQ(run.x.size(), 31u);
}

TEST(TwoStageSecant, TemperatureFirstTwoTrialsTwoHundredthsApart) {
    for (float first : {61.98f, 12.5f, -3.25f}) {
        const auto run = RunTemperature(first, [](double T) { return 40.0 - T; });
        ASSERT_FALSE(run.faulted);
        ASSERT_GE(run.T.size(), 3u);
        EXPECT_EQ(run.T[0], first);
        EXPECT_EQ(run.T[1], F32(D(first) - 0.02));
        EXPECT_NEAR(run.result.value, 40.0, 40.0 * 5e-6);
    }
}

TEST(TwoStageSecant, TemperatureToleranceIsRelativeToTheAbsoluteTemperature) {
    // T0 = 10, T1 = 9.98; a line puts the second secant step on the root. The stop is
    // 5e-6 x (T' + 273.15), 1.4157e-3 K here.
    struct Row {
        float first;
        double root;
        int rounds;
    } rows[] = {{10.0f, 9.98 + 1.3e-3, 2},
                {10.0f, 9.98 - 1.3e-3, 2},
                {10.0f, 9.98 + 1.5e-3, 3},
                // Below zero and near it the same absolute step still converges.
                {-10.0f, -10.02 + 1.2e-3, 2},
                {0.02f, 0.0 + 1.2e-3, 2}};
    for (const Row& r : rows) {
        const auto run = RunTemperature(r.first, [&](double T) { return 3.0 * (r.root - T); });
        ASSERT_FALSE(run.faulted) << r.root;
        EXPECT_EQ(run.result.iterations, r.rounds) << r.root;
    }
}

TEST(TwoStageSecant, TemperatureOlderPointStaysAtRoundNineFromRoundTen) {
    const auto run = RunTemperature(80.0f, [](double T) { return std::exp(0.1 * T) - 20.0; });
    ASSERT_FALSE(run.faulted);
    ASSERT_GE(run.T.size(), 12u);
    for (std::size_t j = 2; j + 1 <= run.T.size(); ++j) {
        const std::size_t older = std::min<std::size_t>(j - 1, 9);
        const double Tj = run.T[j - 1], Zj = run.Z[j - 1];
        const double To = run.T[older - 1], Zo = run.Z[older - 1];
        EXPECT_FLOAT_EQ(run.T[j], F32(Tj - Zj * (Tj - To) / (Zj - Zo))) << "round " << j;
    }
}

TEST(TwoStageSecant, TemperatureFailsAfterOneHundredRounds) {
    const auto run = RunTemperature(50.0f, [](double T) { return (T - 30.0) * (T - 30.0) + 0.5; });
    EXPECT_TRUE(run.faulted);
    EXPECT_EQ(run.kind, FaultKind::NoConvergence);
    EXPECT_EQ(run.T.size(), 100u);
}

}  // namespace
