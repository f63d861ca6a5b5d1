#include "recip/calc/curves/vol_eff_curves.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "platform/runtime/checked_math.h"

using namespace verko::recip;
using verko::rt::ArithmeticFault;
using verko::rt::FaultKind;

namespace {

// Half a unit in the last place of the float a curve returns, with room for double noise.
constexpr double kTol = 1e-6;

struct Point {
    double k, P1, P2, n;
};

// Two operating points: an R22-like one above 1000 rpm and an ammonia-like one below 800 rpm,
// so the speed clamps of curves 17 to 19 are exercised on both sides.
const Point kPoints[] = {{1.184, 3.0, 15.0, 1200.0}, {1.31, 2.1, 12.4, 600.0}};

struct CurveCase {
    const char* name;
    std::function<float(const Point&)> curve;
    double expected[2];  // at kPoints[0] and kPoints[1], worked out by hand from the formulas
};

// The arguments are passed in each curve's own order (several take P2 before P1).
const std::vector<CurveCase>& Cases() {
    static const std::vector<CurveCase> cases = {
        {"01", [](const Point& p) { return CalcVolEffCurve01(p.k, p.P1, p.P2); }, {0.757420309, 0.758196187}},
        {"02", [](const Point& p) { return CalcVolEffCurve02(p.k, p.P1, p.P2); }, {0.671434274, 0.671991203}},
        {"03", [](const Point& p) { return CalcVolEffCurve03(p.k, p.P1, p.P2); }, {0.755333492, 0.756207825}},
        {"04", [](const Point& p) { return CalcVolEffCurve04(p.k, p.P1, p.P2); }, {0.579885441, 0.581470996}},
        {"05", [](const Point& p) { return CalcVolEffCurve05(p.k, p.P1, p.P2); }, {0.742249011, 0.743221789}},
        {"06",
         [](const Point& p) { return CalcVolEffCurve06(p.k, p.P2, p.P1, 99.0); },
         {0.611757809, 0.612345596}},
        {"07", [](const Point& p) { return CalcVolEffCurve07(p.k, p.P1, p.P2); }, {0.739514751, 0.74053559}},
        {"08", [](const Point& p) { return CalcVolEffCurve08(p.k, p.P1, p.P2); }, {0.755333492, 0.756207825}},
        {"09", [](const Point& p) { return CalcVolEffCurve09(p.k, p.P1, p.P2); }, {0.694360075, 0.696914767}},
        {"11", [](const Point& p) { return CalcVolEffCurve11(p.k, p.P1, p.P2); }, {0.613757591, 0.615288085}},
        {"12", [](const Point& p) { return CalcVolEffCurve12(p.k, p.P1, p.P2); }, {0.511900672, 0.470152542}},
        {"13",
         [](const Point& p) { return CalcVolEffCurve13(p.k, p.P1, p.P2, p.n); },
         {0.679880611, 0.700555807}},
        {"14",
         [](const Point& p) { return CalcVolEffCurve14(p.k, p.n, p.P1, p.P2); },
         {0.699974331, 0.727266756}},
        {"15",
         [](const Point& p) { return CalcVolEffCurve15(p.k, p.P2, p.P1, p.n); },
         {0.698036902, 0.693064193}},
        {"16",
         [](const Point& p) { return CalcVolEffCurve16(p.k, p.P1, p.P2, p.n); },
         {0.709208928, 0.743541113}},
        {"17",
         [](const Point& p) { return CalcVolEffCurve17(p.k, p.P1, p.P2, p.n); },
         {0.725714062, 0.748676422}},
        {"18",
         [](const Point& p) { return CalcVolEffCurve18(p.k, p.P1, p.P2, p.n); },
         {0.727535152, 0.780541555}},
        {"19",
         [](const Point& p) { return CalcVolEffCurve19(p.k, p.P1, p.P2, p.n); },
         {0.680523923, 0.736862732}},
        {"20",
         [](const Point& p) { return CalcVolEffCurve20(p.k, p.n, p.P1, p.P2); },
         {0.617729302, 0.564518888}},
        {"21", [](const Point& p) { return CalcVolEffCurve21(p.k, p.P1, p.P2); }, {0.613277049, 0.619341351}},
        {"23",
         [](const Point& p) { return CalcVolEffCurve23(p.k, 6, p.n, p.P1, p.P2); },
         {0.648346377, 0.660955311}},
        {"24",
         [](const Point& p) { return CalcVolEffCurve24(p.k, p.P2, p.P1, p.n); },
         {0.682509662, 0.609149161}},
        {"AmmoniaSingleStage",
         [](const Point& p) { return CalcVolEffAmmoniaSingleStage(35.0, p.P2, p.P1); },
         {0.739029581, 0.709755686}},
    };
    return cases;
}

TEST(VolEffCurves, EveryPressureCurveAtTwoPoints) {
    for (const auto& c : Cases())
        for (int i = 0; i < 2; ++i)
            EXPECT_NEAR(c.curve(kPoints[i]), c.expected[i], kTol) << "curve " << c.name << " point " << i;
}

TEST(VolEffCurves, CurvesWithoutPressureRatio) {
    EXPECT_EQ(ConstVolEffSixTenths(1.2, 15, 3), 0.6f);
    EXPECT_EQ(ConstVolEffSixTenths(0, 0, 0), 0.6f);  // arguments unused: no division
    EXPECT_NEAR(CalcVolEffLinear(-20, 35), 0.551, kTol);
    EXPECT_NEAR(CalcVolEffLinear(-35, 40), 0.227, kTol);
    EXPECT_NEAR(CalcVolEffCurve22(1200, 0.08, 0.02), 0.584904469, kTol);
    EXPECT_NEAR(CalcVolEffCurve22(500, 0.15, 0.035), 0.450843748, kTol);
}

TEST(VolEffCurves, Curve06IgnoresItsTemperature) {
    EXPECT_EQ(CalcVolEffCurve06(1.2, 15, 3, -40), CalcVolEffCurve06(1.2, 15, 3, 80));
}

// HB, R22, not booster: Ps = 3, Pd = 15, k = 1.184: 5^0.8446 = 3.8936 (3.893 in the worked
// example, cut rather than rounded) and ηv = 0.987 - 0.0595 x 3.8936 = 0.755.
TEST(VolEffCurves, HbR22WorkedExample) {
    EXPECT_NEAR(1 / 1.184, 0.8446, 0.00005);
    EXPECT_NEAR(CalcVolEffCurve08(1.184, 3, 15), 0.755, 0.0005);
    EXPECT_NEAR(CalcVolEffCurve08(1.184, 3, 15), 0.987 - 0.0595 * 3.8936, 0.00001);
}

TEST(VolEffCurves, SpeedTermsHeldConstantAtLowSpeed) {
    // Curve 17 below 1000 rpm, curve 18 below 800 rpm, curve 19 below 800 rpm.
    EXPECT_EQ(CalcVolEffCurve17(1.184, 3, 15, 400), CalcVolEffCurve17(1.184, 3, 15, 1000));
    EXPECT_NE(CalcVolEffCurve17(1.184, 3, 15, 1001), CalcVolEffCurve17(1.184, 3, 15, 1000));
    EXPECT_EQ(CalcVolEffCurve18(1.184, 3, 15, 400), CalcVolEffCurve18(1.184, 3, 15, 800));
    EXPECT_NE(CalcVolEffCurve18(1.184, 3, 15, 900), CalcVolEffCurve18(1.184, 3, 15, 800));
    // n = 500 takes 0.8 in place of n' = 0.5.
    const double rk = std::pow(5.0, 1 / 1.184);
    EXPECT_NEAR(CalcVolEffCurve19(1.184, 3, 15, 500), 1.036 - 0.15 * 0.8 - 0.01 - 0.0425 * rk, kTol);
    EXPECT_EQ(CalcVolEffCurve19(1.184, 3, 15, 500), CalcVolEffCurve19(1.184, 3, 15, 800));
}

TEST(VolEffCurves, AnchorValues) {
    // Ammonia single stage at Tc = 30 degC and r = 1: exactly 0.9.
    EXPECT_EQ(CalcVolEffAmmoniaSingleStage(30, 4.2, 4.2), 0.9f);
    // Curve 12 is 0.268 at r^(1/k) = 6.7 whatever the suction pressure.
    const double k = 1.31;
    for (double P1 : {0.8, 2.0, 4.5}) {
        const double P2 = P1 * std::pow(6.7, k);
        EXPECT_NEAR(CalcVolEffCurve12(k, P1, P2), 0.268, kTol) << P1;
    }
    // Curve 23: 1.0 times the bracket for eight cylinders, 1.02765 for four.
    const float z8 = CalcVolEffCurve23(1.31, 8, 1000, 2.5, 12);
    EXPECT_NEAR(CalcVolEffCurve23(1.31, 4, 1000, 2.5, 12), z8 * 1.02765, kTol);
    EXPECT_NEAR(CalcVolEffCurve23(1.31, 6, 1000, 2.5, 12), z8 * (1.0553 - 0.0553 * 0.75), kTol);
}

TEST(VolEffCurves, R134aBoosterLine) {
    struct Case {
        const char* refrigerant;
        const char* series;
        double expected;
    };
    const Case cases[] = {
        {"R134a", "HA", 0.6725}, {"R22", "HA", 0.6725},  // HA and HB take 1.31 for any refrigerant
        {"R134a", "HB", 0.6725}, {"R134a", "K", 0.6725}, {"R134a", "C", 0.6225},
        {"R22", "K", 0},         {"AMMONIA", "C", 0},    {"R134a", "HJ", 0},
        {"R134a", "A", 0},       {"R134a", "ha", 0},     {"R134A", "C", 0},  // exact comparison
    };
    for (const auto& c : cases)
        EXPECT_NEAR(CalcVolEffR134a(c.refrigerant, c.series, -20, 35), c.expected, kTol)
            << c.refrigerant << " " << c.series;
}

TEST(VolEffCurves, NoLimitOutsideTheFittedRange) {
    // A very high ratio drives the curve below 0; it is returned unchanged.
    EXPECT_LT(CalcVolEffCurve07(1.184, 0.2, 40), 0.0f);
    EXPECT_GT(CalcVolEffLinear(30, -20), 1.0f);
}

TEST(VolEffCurves, ArithmeticFaultsAreClean) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    auto kindOf = [](const std::function<void()>& call) {
        try {
            call();
        } catch (const ArithmeticFault& f) {
            return static_cast<int>(f.kind);
        }
        return -1;
    };
    EXPECT_EQ(kindOf([] { CalcVolEffCurve07(1.184, 0, 15); }), static_cast<int>(FaultKind::DivisionByZero));
    EXPECT_EQ(kindOf([] { CalcVolEffCurve07(0, 3, 15); }), static_cast<int>(FaultKind::DivisionByZero));
    EXPECT_EQ(kindOf([] { CalcVolEffCurve07(1.184, -3, 15); }), static_cast<int>(FaultKind::InvalidArgument));
    EXPECT_EQ(kindOf([] { CalcVolEffCurve22(1000, 0.1, 0); }), static_cast<int>(FaultKind::DivisionByZero));
    EXPECT_EQ(kindOf([] { CalcVolEffCurve21(1.2, 0, 5); }), static_cast<int>(FaultKind::DivisionByZero));
    // Beyond single range.
    EXPECT_EQ(kindOf([] { CalcVolEffLinear(1e300, 0); }), static_cast<int>(FaultKind::Overflow));
    EXPECT_EQ(kindOf([] { CalcVolEffCurve14(1.2, 1e200, 3, 15); }), static_cast<int>(FaultKind::Overflow));
    // Not-a-number and infinite inputs fail instead of leaking out.
    EXPECT_NE(kindOf([&] { CalcVolEffCurve08(1.184, nan, 15); }), -1);
    EXPECT_NE(kindOf([&] { CalcVolEffCurve17(1.184, 3, 15, nan); }), -1);
    EXPECT_NE(kindOf([&] { CalcVolEffLinear(inf, 0); }), -1);
    EXPECT_NE(kindOf([&] { CalcVolEffCurve24(1.184, 15, 3, inf); }), -1);
}

}  // namespace
