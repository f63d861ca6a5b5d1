// Side port and economizer: the side-port members of Rilo1 as free functions, then through
// the automation layer by interface order and by name.

#include "screwcalc/src/side_port.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <initializer_list>
#include <limits>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/automation/class_loader.h"
#include "platform/runtime/checked_math.h"
#include "screwcalc/rilo.h"
#include "screwcalc/src/model_code.h"
#include "screwcalc/tests/rilo_library.h"

using namespace verko::screwcalc;
using verko::automation::Variant;
using verko::rt::ArithmeticFault;
using verko::rt::FaultKind;

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// A 13-character model code from frame, length code and port code.
std::string Code(const char* frame, const char* length, const char* port) {
    // Blanks pad the length to six places and the port to three, so "LL" becomes "LL" plus four
    // blanks and the port code keeps its position.
    std::string l = length, p = port;
    l.resize(6, ' ');
    p.resize(3, ' ');
    return ComposeModelCode(frame, l, p);
}

// The fault a call ends with, or nothing when it returns.
std::optional<FaultKind> FaultOf(const std::function<void()>& call) {
    // Other exception types pass through and fail the test, so a wrong kind of failure cannot be
    // mistaken for a normal return.
    try {
        call();
    } catch (const ArithmeticFault& f) {
        return f.kind;
    }
    return std::nullopt;
}

// Values are compared to 10 significant digits: the reference values below were worked
// out from the formulas by hand, independently of the code.
void ExpectValue(double actual, double expected) {
    // The bound is relative above 1 and absolute below it. An expected 49.4 allows 4.94e-9, while
    // a port area of 314.2e-6 allows 1e-10, about six of its digits. A NaN fails because no
    // comparison with it holds.
    EXPECT_NEAR(actual, expected, 1e-10 * std::max(1.0, std::fabs(expected)));
}

}  // namespace

// The area ratio is the area over that of frame 160, rounded to four digits: 572.6 / 314.2 gives
// 1.822. The rounded figure enters the products below, and a fresh quotient of 1.822406 would miss
// the tolerance.
TEST(SidePortTable, AreaAndFactorsByFrameLengthKey) {
    struct Row {
        const char *frame, *length;
        double areaMm2, areaRatio, lengthFactor, frameFactor;
    } rows[] = {
        {"10 ", "S", 63.62, 0.2025, 0.8, 0.9506},
        {"11 ", "S", 113.1, 0.36, 0.8, 0.9479},
        {"125", "S", 132.7, 0.4223, 0.8, 1.125},
        {"125", "L", 132.7, 0.4223, 1, 1.125},
        {"160", "S", 314.2, 1, 0.8, 1},
        {"160", "M", 314.2, 1, 0.89, 1},
        {"160", "L", 314.2, 1, 1, 1},
        {"200", "S", 572.6, 1.822, 0.8, 1.07},
        {"200", "M", 572.6, 1.822, 0.89, 1.07},
        {"200", "L", 572.6, 1.822, 1, 1.07},
        {"250", "S", 1256.6, 3.999, 0.8, 0.9502},
        {"250", "M", 1256.6, 3.999, 0.89, 0.9502},
        {"250", "L", 1256.6, 3.999, 1, 0.9502},
        {"320", "S", 2463, 7.839, 0.8, 0.9708},
        {"320", "M", 2463, 7.839, 0.89, 0.9708},
        {"320", "L", 2463, 7.839, 1, 0.9708},
        {"320", "LL", 2463, 7.839, 1, 0.9708},
        {"400", "S", 3318.3, 10.56, 0.8, 0.95},
        {"400", "M", 3318.3, 10.56, 0.89, 0.95},
        // Keys without port data.
        {"400", "L", 0, 0, 0, 0},
        {" 80", "L", 0, 0, 0, 0},
        {"100", "L", 0, 0, 0, 0},
        {"125", "M", 0, 0, 0, 0},
        {"10 ", "L", 0, 0, 0, 0},
        {"160", "LL", 0, 0, 0, 0},
    };
    // L and LL count as different keys here: 160 L has a port and 160 LL has none, while 320 has
    // both with equal data. A key without port data yields 0 for area and factors and raises no
    // fault.
    for (const Row& r : rows) {
        const std::string model = Code(r.frame, r.length, "M");
        SCOPED_TRACE(model);
        ExpectValue(PortArea(model), r.areaMm2 * 1e-6);
        ExpectValue(PortFactors(false, model), r.frameFactor * r.lengthFactor);
        // The flag multiplies in the area ratio. For 200 M the factor is 1.07 x 0.89 = 0.9523
        // without it and 0.9523 x 1.822 = 1.7350906 with it; the power and oil references further
        // down rest on the second form.
        ExpectValue(PortFactors(true, model), r.frameFactor * r.lengthFactor * r.areaRatio);
    }
    // A code too short to hold a frame-length key has no port.
    EXPECT_EQ(PortArea("160L"), 0);
    EXPECT_EQ(PortFactors(true, ""), 0);
}

// From LoInd 0.6 up the expected pressure is Ps x rise factor x (1 + Gm / Gl). At 0.6 that is 2 x
// 1 x 1.2 = 2.4. At 1 the row without Gm gives 3.12529, and 1.2 times that is the 3.75035 of the
// row with Gm / Gl = 0.2.
TEST(SidePort, PortPressure) {
    struct Row {
        double K, LoInd, Ps, Gl, Gm, expected;
    } rows[] = {
        // From LoInd 0.6 the rise factor starts at 1, the flow ratio counts.
        {1.31, 0.6, 2, 100, 20, 2.4},
        // Below 0.6 the suction pressure, the flow ratio ignored (a zero Gl too).
        {1.31, 0.59, 2, 100, 20, 2},
        {1.31, 0.3, 2, 0, 5, 2},
        {1.31, 1, 2, 100, 20, 3.750351829167771},
        {1.31, 1, 2, 1, 0, 3.1252931909731425},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.LoInd);
        ExpectValue(ET_EA(r.K, r.LoInd, r.Ps, r.Gl, r.Gm), r.expected);
    }
    // The ratio Gm / Gl is formed as soon as LoInd reaches 0.6, so a zero Gl fails here but not in
    // the 0.3 row above.
    EXPECT_EQ(FaultOf([] { ET_EA(1.31, 0.6, 2, 0, 20); }), FaultKind::DivisionByZero);
    // The quotient 0 / 0 must come out as the same division fault and not as a NaN.
    EXPECT_EQ(FaultOf([] { ET_EA(1.31, 0.6, 2, 0, 0); }), FaultKind::DivisionByZero);
}

TEST(SidePort, PortFlow) {
    const std::string m160L = Code("160", "L", "L");
    // 3600 x 314.2e-6 x 0.18 x sqrt(2 x 9.81 x dP x 1e4 x Vm) at 3550 rpm and MW 17.03.
    const double base = 3600 * 314.2e-6 * 0.18 * std::sqrt(2 * 9.81 * 1 * 1e4 * 0.3);
    // The pressure difference is Pm less the port pressure, so 5 against 4 gives 1 and hits base.
    // An empty Variant counts 0, which is why its row uses Pm 1. True counts as -1: 5 - (-1) = 6,
    // hence the factor sqrt(6). The flag swaps the port L coefficient 0.18 for 0.24.
    struct Row {
        bool flgTrue;
        double MW;
        std::string model;
        double Rpm, Pm;
        Variant Pm2;
        double Vm, expected;
    } rows[] = {
        {false, 17.03, m160L, 3550, 5, 4.0, 0.3, 49.39594694120036},
        {false, 17.03, m160L, 3550, 5, 4.0, 0.3, base},
        {true, 17.03, m160L, 3550, 5, 4.0, 0.3, base * 0.24 / 0.18},
        {true, 44, Code("250", "M", "H"), 2950, 6, 4.5, 0.1, 157.88162798786226},
        // No flow against a port pressure at or above Pm.
        {false, 17.03, m160L, 3550, 5, 5.0, 0.3, 0},
        {true, 17.03, m160L, 3550, 5, 6.0, 0.3, 0},
        // No port data.
        {true, 17.03, Code(" 80", "L", "L"), 3550, 5, 4.0, 0.3, 0},
        {true, 17.03, Code("100", "L", "M"), 3550, 5, 4.0, 0.3, 0},
        {true, 17.03, Code("400", "L", "M"), 3550, 5, 4.0, 0.3, 0},
        // The port pressure is a Variant: empty counts 0, Integer, text and Boolean by value.
        {false, 17.03, m160L, 3550, 1, Variant(), 0.3, base},
        {false, 17.03, m160L, 3550, 5, std::int16_t{4}, 0.3, base},
        {false, 17.03, m160L, 3550, 5, std::int32_t{4}, 0.3, base},
        {false, 17.03, m160L, 3550, 5, 4.0f, 0.3, base},
        {false, 17.03, m160L, 3550, 5, std::string("4"), 0.3, base},
        {false, 17.03, m160L, 3550, 5, std::string(" 4.0 "), 0.3, base},
        {false, 17.03, m160L, 3550, 5, true, 0.3, base * std::sqrt(6.0)},
        // Speed and molecular weight scale the flow.
        {false, 17.03, m160L, 3550 / 4.0, 5, 4.0, 0.3, base / 2},
        {false, 17.03 * 1024, m160L, 3550, 5, 4.0, 0.3, base * 2},
    };
    // The last two rows pin the exponents: a quarter of the speed halves the flow, as a square
    // root does, and 1024 = 2^10 times the molecular weight doubles it, as a tenth root does.
    for (const Row& r : rows) {
        SCOPED_TRACE(r.model + " " + std::to_string(r.Pm));
        ExpectValue(ET_ER(r.flgTrue, r.MW, r.model, r.Rpm, r.Pm, r.Pm2, r.Vm), r.expected);
    }
    // A zero specific volume fails even where no flow would pass; so do a text that is no
    // number, a negative molecular weight or speed.
    EXPECT_EQ(FaultOf([&] { ET_ER(false, 17.03, m160L, 3550, 5, 4.0, 0); }), FaultKind::DivisionByZero);
    // Pm 4 lies below the port pressure 5, where the flow would be 0, yet the zero Vm still fails:
    // the division comes before the test for flow. Moving that test forward would turn this fault
    // into a silent 0.
    EXPECT_EQ(FaultOf([&] { ET_ER(false, 17.03, m160L, 3550, 4, 5.0, 0); }), FaultKind::DivisionByZero);
    EXPECT_EQ(FaultOf([&] { ET_ER(false, 17.03, m160L, 3550, 5, std::string("abc"), 0.3); }),
              FaultKind::InvalidArgument);
    EXPECT_EQ(FaultOf([&] { ET_ER(false, 17.03, m160L, 3550, 5, std::string(""), 0.3); }),
              FaultKind::InvalidArgument);
    // Speed and molecular weight enter through roots, which have no real value for a negative
    // number; that has to surface as an invalid argument rather than as a NaN result.
    EXPECT_EQ(FaultOf([&] { ET_ER(false, -17.03, m160L, 3550, 5, 4.0, 0.3); }), FaultKind::InvalidArgument);
    EXPECT_EQ(FaultOf([&] { ET_ER(false, 17.03, m160L, -3550, 5, 4.0, 0.3); }), FaultKind::InvalidArgument);
}

TEST(SidePort, EfficiencyChange) {
    const std::string m160M = Code("160", "L", "M"), m160L = Code("160", "L", "L");
    // For R22 on 160 L the rows follow (12.16 x LoInd - 13.01) x 1.2 / 100 at 2950 rpm and a
    // pressure difference of 1. LoInd 0.8 gives -0.039384, and 3000 rpm scales it by 3000 / 2950
    // to -0.0400515. The 1.069 and 1.07 rows sit on either side of the zero crossing.
    struct Row {
        const char* gas;
        std::string model;
        double LoInd, Vth, Rpm, Pm, Pm2, Gl, Gm, Vs, expected;
    } rows[] = {
        {"R22", m160M, 0.8, 1000, 3000, 5, 4, 100, 20, 0.5, -0.040051525423728786},
        // At or below the port pressure: no change.
        {"R22", m160M, 0.8, 1000, 3000, 4, 4, 100, 20, 0.5, 0},
        {"R22", m160M, 0.8, 1000, 3000, 3, 4, 100, 20, 0.5, 0},
        // Above LoInd 13.01/12.16 the change would be positive and is cut to 0.
        {"R22", m160M, 1.07, 1000, 2950, 5, 4, 100, 20, 0.5, 0},
        {"R22", m160M, 1.069, 1000, 2950, 5, 4, 100, 20, 0.5, -0.00013152},
        // Neither Gl, Vth nor the port letter counts for another gas.
        {"R22", Code("160", "L", "J"), 0.8, 0, 2950, 5, 4, 0, 20, 0.5, -0.039384},
        {"AMMONIA", m160M, 0.8, 1000, 3550, 5, 4, 100, 20, 0.5, -0.044379960046831576},
        {"AMMONIA", m160L, 0.9, 1000, 2950, 4.5, 4, 100, 10, 0.5, -0.013517868103636484},
        {"AMMONIA", m160M, 0.8, 1000, 3550, 4, 4, 100, 20, 0.5, 0},
        // A port letter without a weight.
        {"AMMONIA", Code("160", "L", "K"), 0.8, 1000, 3550, 5, 4, 100, 20, 0.5, 0},
        // Below LoInd 0.6: -Gm x Vs / Vth, for every gas.
        {"R22", m160M, 0.5, 1000, 3000, 5, 4, 100, 20, 0.5, -0.01},
        {"AMMONIA", m160M, 0.59, 1000, 0, 5, 4, 0, 20, 0.5, -0.01},
        {"AMMONIA", m160M, 0.59, 1000, 0, 5, 4, 0, -20, 0.5, 0},
    };
    // Below LoInd 0.6 the change is -20 x 0.5 / 1000 = -0.01. The row with Gm -20 would give +0.01
    // and expects 0, so the cut at 0 covers this branch as well. Zero Rpm and zero Gl pass there
    // because the branch divides by neither.
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string(r.gas) + " " + std::to_string(r.LoInd));
        const double v = ET_TK(r.gas, r.model, r.LoInd, r.Vth, r.Rpm, r.Pm, r.Pm2, r.Gl, r.Gm, r.Vs);
        ExpectValue(v, r.expected);
        // Checked apart from the reference value, since ExpectValue would accept a tiny positive
        // number where 0 is expected.
        EXPECT_LE(v, 0);
    }
    EXPECT_EQ(FaultOf([&] { ET_TK("AMMONIA", m160M, 0.8, 1000, 3550, 5, 4, 0, 20, 0.5); }),
              FaultKind::DivisionByZero);
    // LoInd exactly 0.6 already takes the loaded branch, where ammonia divides by the speed; the
    // 0.59 row above runs with the same zero speed and returns a value.
    EXPECT_EQ(FaultOf([&] { ET_TK("AMMONIA", m160M, 0.6, 1000, 0, 5, 4, 100, 20, 0.5); }),
              FaultKind::DivisionByZero);
    EXPECT_EQ(FaultOf([&] { ET_TK("R22", m160M, 0.5, 0, 3000, 5, 4, 100, 20, 0.5); }),
              FaultKind::DivisionByZero);
    // For R22 the speed is a multiplier and Gl does not enter, so zeros in both give a value where
    // ammonia would fail.
    EXPECT_EQ(FaultOf([&] { ET_TK("R22", m160M, 0.8, 1000, 0, 5, 4, 0, 20, 0.5); }), std::nullopt);
}

TEST(SidePort, PowerAdditionOfOtherGases) {
    // Frame 200 length M: r = 1.07 x 0.89 x 1.822; m = Pm - tmpPm2 = 1.5.
    const std::string model = Code("200", "M", "M");
    // At LoInd 1 the speed does not matter: 8.1 x 1.7350906 = 14.05423386 in all four rows. At 0.8
    // it counts in three ranges: in proportion to the speed below 2950, on a straight line from
    // w2950 to w3550, and in proportion again beyond 3550. At 3000 the line gives 14.8142 + 50 /
    // 600 x 0.47405 = 14.8537.
    const double w2950 = 14.814203542800005, w3550 = 15.288258056169605;
    struct Row {
        double LoInd, Rpm, Pm, tmpPm2, expected;
    } rows[] = {
        {1, 2950, 5.5, 4, 14.054233860000004},
        {1, 1450, 5.5, 4, 14.054233860000004},
        {1, 3550, 5.5, 4, 14.054233860000004},
        {1, 5000, 5.5, 4, 14.054233860000004},
        {0.8, 2950, 5.5, 4, w2950},
        {0.8, 3550, 5.5, 4, w3550},
        {0.8, 3250, 5.5, 4, (w2950 + w3550) / 2},
        {0.8, 3000, 5.5, 4, 14.853708085580806},
        {0.8, 2000, 5.5, 4, w2950 * 2000 / 2950},
        {0.8, 4000, 5.5, 4, w3550 * 4000 / 3550},
        {0.6, 2950, 5.5, 4, 10.0565851176},
        // Below 0.6 nothing, whatever the rest.
        {0.59, 2950, 5.5, 4, 0},
        {0.2, 4000, 9, 1, 0},
        // No pressure difference.
        {0.8, 2950, 4, 4, 0},
        {1, 2950, 3, 4, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::to_string(r.LoInd) + " " + std::to_string(r.Rpm));
        // Pm2 gets 99 and Qm2 77, far from the other inputs, so a result that picked up Pm2 in
        // place of tmpPm2 would miss its reference at once.
        ExpectValue(ET_JD("R22", 1.18, model, r.LoInd, r.Rpm, 3, 12, r.Pm, 99, r.tmpPm2, 77), r.expected);
    }
    // No port data: no power; K, Ps, Pd, Pm2 and Qm2 are not read.
    EXPECT_EQ(ET_JD("R22", 1.18, Code("400", "L", "M"), 1, 2950, 3, 12, 5.5, 99, 4, 77), 0);
    // K 1, Ps 0 and Pd 0 each end an ammonia call with a division fault, so this call would fail
    // if the two formulas shared those steps.
    EXPECT_EQ(ET_JD("R134a", 1, model, 0.8, 2950, 0, 0, 5.5, 0, 4, 0), w2950);
}

TEST(SidePort, PowerAdditionOfAmmonia) {
    // Pd is built as Ps times a round number raised to K, so that (Pd/Ps)^(1/K) gives that number
    // back: 2 x 2^1.31 over Ps 2 returns 2. This puts a row on a chosen side of v. For 2, g is
    // 1.315^4, about 2.99.
    struct Row {
        std::string model;
        double K, LoInd, Rpm, Ps, Pd, Pm, Pm2, tmpPm2, Qm2, expected;
    } rows[] = {
        // (Pd/Ps)^(1/K) = 2 below v = 2.63: g = (2.63/2)^4.
        {Code("160", "L", "L"), 1.31, 0.8, 2950, 2, 2 * std::pow(2, 1.31), 5, 4.5, 4, 100,
         11.518625111171291},
        // (Pd/Ps)^(1/K) = 3 above v: g = 1.
        {Code("160", "L", "L"), 1.31, 0.8, 2950, 2, 2 * std::pow(3, 1.31), 5, 4.5, 4, 100,
         10.609566324466622},
        {Code("250", "M", "M"), 1.31, 1, 3550, 3, 12, 6, 5, 4, 200, 53.58406518456563},
        {Code("320", "LL", "H"), 1.31, 0.9, 3000, 1.5, 15, 5, 4, 3.5, 150, 40.70035442818434},
        // A negative sum (expansion to Pd below the port pressure, no difference) gives 0.
        {Code("160", "L", "L"), 1.31, 0.8, 2950, 1, 3, 4, 4, 4, 100, 0},
        // Below LoInd 0.6 nothing.
        {Code("250", "M", "M"), 1.31, 0.5, 3550, 3, 12, 6, 5, 4, 200, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.model + " " + std::to_string(r.Pd));
        ExpectValue(ET_JD("AMMONIA", r.K, r.model, r.LoInd, r.Rpm, r.Ps, r.Pd, r.Pm, r.Pm2, r.tmpPm2, r.Qm2),
                    r.expected);
    }
    // Faults, also below LoInd 0.6: the power is worked out before the load test.
    struct Fault {
        const char* what;
        std::string model;
        double K, LoInd, Ps, Pd, Pm2, tmpPm2;
        FaultKind kind;
    } faults[] = {
        {"K 1", Code("160", "L", "L"), 1, 0.8, 2, 12, 4.5, 4, FaultKind::DivisionByZero},
        {"K 0", Code("160", "L", "L"), 0, 0.8, 2, 12, 4.5, 4, FaultKind::DivisionByZero},
        {"Ps 0", Code("160", "L", "L"), 1.31, 0.8, 0, 12, 4.5, 4, FaultKind::DivisionByZero},
        {"Pd 0", Code("160", "L", "L"), 1.31, 0.8, 2, 0, 4.5, 4, FaultKind::DivisionByZero},
        {"mean 0", Code("160", "L", "L"), 1.31, 0.8, 2, 12, -4, 4, FaultKind::DivisionByZero},
        {"port J", Code("160", "L", "J"), 1.31, 0.8, 2, 12, 4.5, 4, FaultKind::DivisionByZero},
        {"port J low", Code("160", "L", "J"), 1.31, 0.3, 2, 12, 4.5, 4, FaultKind::DivisionByZero},
        {"K 1 low", Code("160", "L", "M"), 1, 0.5, 2, 12, 4.5, 4, FaultKind::DivisionByZero},
        {"Pd/Ps negative", Code("160", "L", "M"), 1.31, 0.8, -2, 12, 4.5, 4, FaultKind::InvalidArgument},
    };
    // The zero divisors differ by row: K itself, K - 1, Ps, the expansion ratio that g divides by
    // when Pd is 0, and the mean of Pm2 -4 and tmpPm2 4. The last row raises 12 / -2 = -6 to the
    // power 1/K, which is an invalid argument and no division fault.
    for (const Fault& f : faults) {
        SCOPED_TRACE(f.what);
        // Rpm 2950, Pm 5 and Qm2 100 are ordinary values used with success above, so the fault
        // stems from the row's own inputs.
        EXPECT_EQ(FaultOf([&] {
                      ET_JD("AMMONIA", f.K, f.model, f.LoInd, 2950, f.Ps, f.Pd, 5, f.Pm2, f.tmpPm2, 100);
                  }),
                  f.kind);
    }
}

TEST(SidePort, OilFeedChange) {
    // The general reference is (0.708 - 1.214 x LoInd) x (Pm - Pm2) x PortFactors with the area
    // ratio. For 160 M at 0.8 that is -0.2632 x 1.5 x 0.89 = -0.351372; at 0.3 LoInd is raised to
    // 0.6 and -0.0204 x 1.335 gives -0.027234. LoInd exactly 1 has its own value, which also
    // depends on Ps, whereas 1.2 follows the general line again.
    struct Row {
        std::string model;
        double LoInd, Ps, Pm, Pm2, expected;
    } rows[] = {
        {Code("160", "M", "M"), 1, 3, 5, 3.5, -1.7955749999999997},
        {Code("160", "M", "M"), 0.8, 3, 5, 3.5, -0.35137200000000024},
        // Below 0.6 the factor of 0.6, not zeroed.
        {Code("160", "M", "M"), 0.3, 3, 5, 3.5, -0.027234000000000164},
        {Code("160", "M", "M"), 1.2, 3, 5, 3.5, (0.708 - 1.214 * 1.2) * 1.5 * 0.89},
        {Code("125", "S", "L"), 0.9, 3, 6, 4, -0.2923498440000001},
        // A positive change at full load and low Ps is cut to 0.
        {Code("160", "M", "M"), 1, 0.5, 5, 3.5, 0},
        {Code("160", "M", "M"), 0.8, 3, 3.5, 5, 0},
        {Code("400", "L", "M"), 0.8, 3, 5, 3.5, 0},
        // Small frames: none at any load.
        {Code("10 ", "S", "L"), 1, 3, 5, 3.5, 0},
        {Code("10 ", "S", "L"), 0.8, 3, 5, 3.5, 0},
        {Code("11 ", "S", "M"), 0.3, 3, 5, 3.5, 0},
    };
    // Pm 3.5 below Pm2 5 makes the difference -1.5 and would turn the change into +0.351372, so
    // that row tests the cut at 0. Frames 10 and 11 do have port areas; their zero comes from a
    // rule of this member and not from lacking data.
    for (const Row& r : rows) {
        SCOPED_TRACE(r.model + " " + std::to_string(r.LoInd));
        const double v = ET_KY(r.model, r.LoInd, r.Ps, r.Pm, r.Pm2);
        ExpectValue(v, r.expected);
        EXPECT_LE(v, 0);
    }
}

TEST(SidePort, PortModelCoefficients) {
    // Gases without a tabled C3 get 1.45^(K x K), here 1.45^1.7161 for K 1.31. The R404A row
    // writes the same rule as 1.45^1.69 for K 1.3.
    const double c3Other131 = std::pow(1.45, 1.31 * 1.31);
    struct Row {
        const char* gas;
        double K;
        std::string model;
        double c[12];
    } rows[] = {
        {"R22",
         1.18,
         Code("320", "LL", "M"),
         {1269.12, 1, 1.68, 1, 0, 0.000768, 0.2412, 0.0164, 0.0393, 0.55, 0.01496, 0.0825}},
        {"R404A",
         1.3,
         Code("160", "M", "H"),
         {137.44, 1, std::pow(1.45, 1.69), 1, 0, 0.000768, 0.2412, 0.0197, 0.05034, 0.5, 0.0131, 0.0675}},
        {"AMMONIA",
         1.31,
         Code("125", "S", "L"),
         {45.94, 0.853, 1.84, 1.2, 0.0028, 0.00283, 0.6359, 0.0097, 0.02289, 0.55, 0.00905, 0.0825}},
        {"AMMONIA",
         1.31,
         Code("200", "M", "M"),
         {237.97, 0.853, 1.84, 1, 0.0014, 0.0018, 0.4386, 0.0146, 0.03418, 0.55, 0.01144, 0.0825}},
        {"AMMONIA",
         1.31,
         Code("250", "L", "H"),
         {659.73, 0.853, 1.84, 1, 0, 0.000768, 0.2412, 0.0199, 0.05779, 0.45, 0.02017, 0.0525}},
        {"AMMONIA",
         1.31,
         Code("320", "L", "L"),
         {1269.12, 0.853, 1.84, 1.2, 0, 0.000768, 0.2412, 0.0126, 0.0308, 0.55, 0.01507, 0.0825}},
        {"AMMONIA",
         1.31,
         Code("10 ", "S", "L"),
         {0, 0.853, 1.84, 1.2, 0.0028, 0.00283, 0.6359, 0.0097, 0.02289, 0.55, 0.00905, 0.0825}},
        {"R12",
         1.14,
         Code("100", "L", "M"),
         {38.56, 1.047, 1.62, 1, 0.0028, 0, 0.2234, 0.0164, 0.0393, 0.55, 0.01496, 0.0825}},
        {"R12",
         1.14,
         Code(" 80", "L", "L"),
         {29.81, 1.047, 1.62, 1, 0.0028, 0, 0.2234, 0.0126, 0.0308, 0.55, 0.01507, 0.0825}},
        {"R22",
         1.18,
         Code("250", "M", "L"),
         {593.76, 1, 1.68, 1, 0, 0.000768, 0.2412, 0.0112, 0.02684, 0.55, 0.01206, 0.0825}},
        {"R22",
         1.18,
         Code("200", "S", "H"),
         {211.53, 1, 1.68, 1, 0, 0.000768, 0.2412, 0.0195, 0.0429, 0.55, 0.00602, 0.0825}},
        {"R22",
         1.18,
         Code("400", "S", "M"),
         {0, 1, 1.68, 1, 0, 0.000768, 0.2412, 0.0127, 0.02907, 0.55, 0.00791, 0.0825}},
        // Gas names compare exactly: "ammonia" is another gas.
        {"ammonia",
         1.31,
         Code("160", "S", "M"),
         {122.17, 1, c3Other131, 1, 0, 0.000768, 0.2412, 0.0127, 0.02907, 0.55, 0.00791, 0.0825}},
        // A pair without a row: the defaults of the power change.
        {"R134a",
         1.31,
         Code("160", "L", "K"),
         {152.71, 1, c3Other131, 1, 0, 0.000768, 0.2412, 0, 0, 0.55, 0, 0.0825}},
        // A code without a length letter: the row of another gas, also for ammonia.
        {"AMMONIA", 1.31, "X", {0, 1, c3Other131, 1, 0, 0.000768, 0.2412, 0, 0, 0.55, 0, 0.0825}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string(r.gas) + " " + r.model);
        std::string gas = r.gas, model = r.model;
        double K = r.K;
        double c[12];
        // No expected coefficient is -7, so an output that ET_A leaves alone shows up as a
        // mismatch. Starting from 0 or 1 would hide that, because both occur as defaults.
        std::fill(std::begin(c), std::end(c), -7.0);
        ET_A(gas, K, model, c[0], c[1], c[2], c[3], c[4], c[5], c[6], c[7], c[8], c[9], c[10], c[11]);
        for (int i = 0; i < 12; ++i) {
            SCOPED_TRACE("C" + std::to_string(i + 1));
            ExpectValue(c[i], r.c[i]);
        }
        // Gas, K and model travel by reference like the outputs, so a change to them would reach
        // the caller; they must come back as passed.
        EXPECT_EQ(gas, r.gas);
        EXPECT_EQ(model, r.model);
        EXPECT_EQ(K, r.K);
    }

    // C1 by every frame-length key of four; "320LL" takes the "320L" value.
    struct Flow {
        const char *frame, *length;
        double c1;
    } flows[] = {
        {" 80", "L", 29.81},    {"100", "L", 38.56},  {"125", "S", 45.94},   {"125", "L", 57.42},
        {"160", "S", 122.17},   {"160", "M", 137.44}, {"160", "L", 152.71},  {"200", "S", 211.53},
        {"200", "M", 237.97},   {"200", "L", 264.41}, {"250", "S", 527.78},  {"250", "M", 593.76},
        {"250", "L", 659.73},   {"320", "S", 1015.3}, {"320", "M", 1142.21}, {"320", "L", 1269.12},
        {"320", "LL", 1269.12}, {"400", "L", 0},      {"11 ", "S", 0},       {"125", "M", 0},
    };
    // This key is shorter than that of the port areas, which tells L from LL. Frame and length
    // pairs without a C1, such as 125 M, yield 0 and no fault.
    for (const Flow& f : flows) {
        SCOPED_TRACE(::testing::Message() << f.frame << f.length);
        std::string gas = "R22", model = Code(f.frame, f.length, "L");
        double K = 1.18, c[12];
        ET_A(gas, K, model, c[0], c[1], c[2], c[3], c[4], c[5], c[6], c[7], c[8], c[9], c[10], c[11]);
        EXPECT_EQ(c[0], f.c1) << model;
    }

    // An overflow in the default C3 fails the call after C1 and C2 were written.
    std::string gas = "R22", model = Code("160", "L", "L");
    // K x K would be 1e400, beyond the largest double of about 1.8e308.
    double K = 1e200, c[12];
    std::fill(std::begin(c), std::end(c), -7.0);
    EXPECT_EQ(FaultOf([&] {
                  ET_A(gas, K, model, c[0], c[1], c[2], c[3], c[4], c[5], c[6], c[7], c[8], c[9], c[10],
                       c[11]);
              }),
              FaultKind::Overflow);
    // C1 holds the default 0 and not the 152.71 of 160 L, so the defaults go in first and the
    // table values replace them later. After a failure the coefficients are a mix of defaults and
    // the caller's old values.
    EXPECT_EQ(c[0], 0);
    EXPECT_EQ(c[1], 1);
    for (int i = 2; i < 12; ++i) EXPECT_EQ(c[i], -7.0) << "C" << i + 1;
}

TEST(SidePort, FlowRatioCorrections) {
    // With y = Ga / Gl the R22 rows follow dEv = -0.0275 y^2 - 0.1041 x a x y and dKw = (0.0266 x
    // y^(2/3) - 0.0005) x Vth. For 160 S the length pair gives a = 1.46, so y = 0.1 yields
    // -0.000275 - 0.0151986 = -0.0154736 and 0.0052308 x 1000 = 5.2308.
    struct Row {
        const char* gas;
        std::string model;
        double Vth, Gl, Ga, dEv, dKw;
    } rows[] = {
        {"R22", Code("160", "S", "L"), 1000, 100, 10, -0.0154736, 5.230796275484812},
        // Another gas (R12 too) takes the R22 texts.
        {"R12", Code("160", "S", "L"), 1000, 100, 10, -0.0154736, 5.230796275484812},
        {"AMMONIA", Code("320", "LL", "M"), 500, 100, 25, -0.02354375, 3.6391325773220893},
        {"AMMONIA", Code("250", "L", "M"), 500, 100, 25, -0.02354375, 3.6391325773220893},
        {"R134a", Code("200", "M", "L"), 500, 100, 25, -0.038219, 6.258344313069618},
        {"R22", Code("200", "M", "L"), 100, 100, 100, -0.0275 - 0.1041 * 1.23, (0.0266 - 0.0005) * 100},
        // A length pair without a text: no efficiency change, still the power change.
        {"R22", "160X     L   ", 1000, 100, 10, 0, 5.230796275484812},
        {"R22", "160", 1000, 100, 10, 0, 5.230796275484812},
        // No second flow: b2 x Vth.
        {"R22", Code("160", "S", "L"), 1000, 100, 0, 0, -0.5},
        {"AMMONIA", Code("160", "M", "L"), 400, 100, 0, 0, -0.2},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string(r.gas) + " " + r.model);
        std::string gas = r.gas, model = r.model;
        // Both results start at -7, so the rows that expect 0 prove that AT stores a 0 instead of
        // leaving the caller's value.
        double Vth = r.Vth, Gl = r.Gl, Ga = r.Ga, dEv = -7, dKw = -7;
        AT(gas, model, Vth, Gl, Ga, dEv, dKw);
        ExpectValue(dEv, r.dEv);
        ExpectValue(dKw, r.dKw);
        EXPECT_EQ(gas, r.gas);
        EXPECT_EQ(model, r.model);
        EXPECT_EQ(Vth, r.Vth);
        EXPECT_EQ(Gl, r.Gl);
        EXPECT_EQ(Ga, r.Ga);
    }

    std::string gas = "R22", model = Code("160", "S", "L");
    double Vth = 1000, Gl = 0, Ga = 10, dEv = -7, dKw = -7;
    // The ratio Ga / Gl is formed before anything is stored, so a zero Gl leaves both results at
    // -7.
    EXPECT_EQ(FaultOf([&] { AT(gas, model, Vth, Gl, Ga, dEv, dKw); }), FaultKind::DivisionByZero);
    EXPECT_EQ(dEv, -7);
    EXPECT_EQ(dKw, -7);
    // A negative flow ratio: dEv is written, the power 2/3 of it fails.
    Gl = 100;
    Ga = -10;
    EXPECT_EQ(FaultOf([&] { AT(gas, model, Vth, Gl, Ga, dEv, dKw); }), FaultKind::InvalidArgument);
    // With y = -0.1 the square stays positive and the linear term changes sign: -0.000275 +
    // 0.0151986 = 0.0149236. It is stored before y^(2/3) fails, so the order of the two results is
    // visible to callers.
    ExpectValue(dEv, -0.0275 * 0.01 + 0.1041 * 1.46 * 0.1);
    EXPECT_EQ(dKw, -7);
}

// Every member over load indicators, port pressures and the envelope of gases, models,
// pressures, speeds and kappas: a finite value of the stated sign or a clean fault. The
// same for single inputs of NaN, infinity and extreme magnitudes.
TEST(SidePortSweep, NoNaNNoInfinityNoOtherFailure) {
    // Ten frames by four lengths by four ports plus two short codes make 162 models. Some pairs
    // have no port data and port J ends loaded ammonia calls in faults, so the paths without a
    // table entry are swept together with the regular ones.
    std::vector<std::string> models;
    for (const char* frame : {" 80", "100", "125", "160", "200", "250", "320", "400", "10 ", "11 "})
        for (const char* length : {"S", "M", "L", "LL"})
            for (const char* port : {"L", "M", "H", "J"}) models.push_back(Code(frame, length, port));
    models.push_back("");
    models.push_back("160L");
    const char* gases[] = {"AMMONIA", "R22", "R134a", "R12", "R404A"};
    // The values stand on both sides of the switches in the formulas: LoInd 0.59 and 0.6 around
    // the load limit, 1 for its special case, 1.07 just past 13.01/12.16, and speeds below, at,
    // between and beyond 2950 and 3550. The zeros feed the divisors.
    const double loInds[] = {-0.5, 0.3, 0.59, 0.6, 0.8, 1, 1.07};
    const double pressures[] = {0, 0.2, 1.5, 4, 30};
    const double speeds[] = {0, 1450, 2950, 3250, 3550, 4500};
    const double kappas[] = {0, 1, 1.13, 1.31, 1.67};

    long values = 0, faults = 0;
    // `member` and `inputs` name the call in a failure message, with the traces around it.
    const auto named = [](const char* member, std::initializer_list<double> inputs) {
        ::testing::Message m;
        // gtest evaluates what is streamed into an assertion only when it fails, so this text
        // costs nothing on the 162 x 7 x 5 x 5 x 2 x 5 x 4 = 1,134,000 ET_JD calls of a passing
        // run.
        m << member;
        for (double x : inputs) m << " " << x;
        return m;
    };
    // A sign of -1 asks for a result of at most 0, 1 for at least 0, and 0 for a finite value of
    // either sign. A failed ASSERT leaves only this lambda and not the test, so the sweep goes on
    // and reports further failures.
    auto check = [&](const char* member, const std::function<double()>& call, int sign,
                     std::initializer_list<double> inputs = {}) {
        try {
            const double v = call();
            ASSERT_TRUE(std::isfinite(v)) << named(member, inputs);
            if (sign < 0) {
                ASSERT_LE(v, 0) << named(member, inputs);
            }
            if (sign > 0) {
                ASSERT_GE(v, 0) << named(member, inputs);
            }
            ++values;
        } catch (const ArithmeticFault&) {
            // A fault is an accepted ending whatever its kind; an exception of another type
            // escapes and fails the test.
            ++faults;
        }
    };
    // Suction and discharge pressures of the envelope, a speed each.
    const double envelope[][3] = {{0, 15, 2950}, {0.5, 0, 1450}, {2, 15, 3250}, {6, 3, 4500}};
    for (const std::string& model : models) {
        SCOPED_TRACE(::testing::Message() << "'" << model << "'");
        for (double lo : loInds) {
            for (double pm : pressures) {
                for (double pm2 : pressures) {
                    SCOPED_TRACE(::testing::Message() << "LoInd " << lo << " Pm " << pm << " Pm2 " << pm2);
                    // pm2 serves both as Ps and as Pm2, which saves a loop. With pm below pm2 the
                    // raw change can be positive, and the cut to 0 is what keeps the stated sign.
                    check(
                        "ET_KY", [&] { return ET_KY(model, lo, pm2, pm, pm2); }, -1);
                    // Gl is fixed at 100, so the fault of a zero Gl does not arise here, and the
                    // sign of the result is left open.
                    check(
                        "ET_EA", [&] { return ET_EA(1.31, lo, pm, 100, pm2 * 10); }, 0);
                    for (double rpm : speeds) {
                        // ET_ER takes no load, so lo is used to switch its flag: false for -0.5 to
                        // 0.6 and true from 0.8 up.
                        check("ET_ER", [&] { return ET_ER(lo > 0.7, 17.03, model, rpm, pm, pm2, 0.3); }, 1,
                              {rpm});
                    }
                    // Only ammonia and other gases differ here.
                    for (const char* gas : {"AMMONIA", "R22"}) {
                        SCOPED_TRACE(gas);
                        for (double rpm : speeds) {
                            check("ET_TK",
                                  [&] { return ET_TK(gas, model, lo, 500, rpm, pm, pm2, 100, 10, 0.3); }, -1,
                                  {rpm});
                        }
                        for (double k : kappas) {
                            for (const auto& e : envelope) {
                                // tmpPm2 is taken as 0.8 x Pm2, which makes their mean 0 when pm2
                                // is 0, one of the division faults of ammonia. The speed comes
                                // from the envelope point, so it does not multiply the number of
                                // calls again.
                                check("ET_JD",
                                      [&] {
                                          return ET_JD(gas, k, model, lo, e[2], e[0], e[1], pm, pm2,
                                                       pm2 * 0.8, 80);
                                      },
                                      1, {k, e[0], e[1], e[2]});
                            }
                        }
                    }
                }
            }
        }
        for (const char* gas : gases) {
            SCOPED_TRACE(gas);
            for (double k : kappas) {
                std::string g = gas, m = model;
                double K = k, c[12];
                check("ET_A",
                      [&] {
                          ET_A(g, K, m, c[0], c[1], c[2], c[3], c[4], c[5], c[6], c[7], c[8], c[9], c[10],
                               c[11]);
                          // ET_A returns no number, so the coefficients are tested here and the
                          // 0.0 below satisfies check. A fault leaves the lambda before this loop,
                          // and then the unset entries of c are not read.
                          for (double x : c) EXPECT_TRUE(std::isfinite(x)) << "ET_A " << k;
                          return 0.0;
                      },
                      0, {k});
            }
            // With gl 100 the flow ratios run from -0.05 to 5. The negative one meets the power
            // 2/3, which fails on it.
            for (double ga : {-5.0, 0.0, 5.0, 50.0, 500.0}) {
                std::string g = gas, m = model;
                double vth = 800, gl = 100, dEv = 0, dKw = 0;
                check("AT",
                      [&] {
                          AT(g, m, vth, gl, ga, dEv, dKw);
                          // The sum is finite only if both parts are: an infinity or NaN in one
                          // part carries over, and opposite infinities make a NaN.
                          return dEv + dKw;
                      },
                      0, {ga});
            }
        }
    }
    // Without these two lines a sweep in which every call failed, or none did, would still pass.
    EXPECT_GT(values, 0);
    EXPECT_GT(faults, 0);

    // One extreme input at a time on an ordinary point.
    const double extremes[] = {kNaN, kInf, -kInf, 1e300, -1e300, 1e-300, -1e-300};
    const std::string model = Code("160", "L", "M");
    // A NaN input may not travel through to the result: check demands a finite number, so a member
    // must answer with a fault or take a path that does not depend on that input.
    for (double x : extremes) {
        SCOPED_TRACE(x);
        for (const char* gas : {"AMMONIA", "R22"}) {
            SCOPED_TRACE(gas);
            double a[10] = {0.8, 500, 3250, 5, 4, 100, 10, 0.3};
            for (int i = 0; i < 8; ++i) {
                SCOPED_TRACE(::testing::Message() << "argument " << i);
                double t[8];
                // Each pass starts from a new copy, so a single argument is extreme and the index
                // in the trace points to it.
                std::copy(a, a + 8, t);
                t[i] = x;
                check(
                    "ET_TK",
                    [&] { return ET_TK(gas, model, t[0], t[1], t[2], t[3], t[4], t[5], t[6], t[7]); }, -1);
            }
            double b[8] = {1.31, 0.8, 3250, 2, 12, 5, 4.5, 4};
            // The index follows the numbers of ET_JD in order: K, LoInd, Rpm, Ps, Pd, Pm, Pm2,
            // tmpPm2, and Qm2 as the ninth, appended as 100.
            for (int i = 0; i < 9; ++i) {
                SCOPED_TRACE(::testing::Message() << "argument " << i);
                double t[9] = {b[0], b[1], b[2], b[3], b[4], b[5], b[6], b[7], 100};
                t[i] = x;
                check(
                    "ET_JD",
                    [&] { return ET_JD(gas, t[0], model, t[1], t[2], t[3], t[4], t[5], t[6], t[7], t[8]); },
                    1);
            }
            std::string g = gas, m = model;
            double K = x, c[12];
            check(
                "ET_A",
                [&] {
                    ET_A(g, K, m, c[0], c[1], c[2], c[3], c[4], c[5], c[6], c[7], c[8], c[9], c[10], c[11]);
                    // C3 is the coefficient that gases without a tabled value derive from K, so an
                    // extreme K would show there: 1e300 would square to 1e600.
                    return c[2];
                },
                0);
            for (int i = 0; i < 3; ++i) {
                SCOPED_TRACE(::testing::Message() << "argument " << i);
                double t[3] = {800, 100, 10};
                t[i] = x;
                double dEv = 0, dKw = 0;
                check(
                    "AT",
                    [&] {
                        // g and m are reused from the ET_A call above; the earlier tests check
                        // that both members hand them back unchanged.
                        AT(g, m, t[0], t[1], t[2], dEv, dKw);
                        return dEv + dKw;
                    },
                    0);
            }
        }
        for (int i = 0; i < 5; ++i) {
            SCOPED_TRACE(::testing::Message() << "argument " << i);
            // Two members share the array. t[0] is LoInd and t[1] Ps for both, while t[2] and t[3]
            // are Pm and Pm2 for ET_KY but Gl and Gm for ET_EA. t[4] is the K of ET_EA alone.
            double t[5] = {0.8, 3, 5, 4, 1.31};
            t[i] = x;
            check(
                "ET_KY", [&] { return ET_KY(model, t[0], t[1], t[2], t[3]); }, -1);
            check(
                "ET_EA", [&] { return ET_EA(t[4], t[0], t[1], t[2], t[3]); }, 0);
        }
        for (int i = 0; i < 6; ++i) {
            SCOPED_TRACE(::testing::Message() << "argument " << i);
            double t[6] = {17.03, 3250, 5, 4, 0.3, 0};
            t[i] = x;
            check(
                "ET_ER", [&] { return ET_ER(true, t[0], model, t[1], t[2], t[3], t[4]); }, 1);
        }
        // std::to_string writes fixed notation with six decimals, so the port pressure arrives as
        // a text such as "nan" or "inf", with 301 digits before the point for 1e300, or as
        // "0.000000" for 1e-300. The conversion must lead to a finite value or a fault.
        check(
            "ET_ER", [&] { return ET_ER(true, 17.03, model, 3250, 5, std::to_string(x), 0.3); }, 1);
    }
}

// ------------------------------------------------------------------------------------
// Through the automation layer.

namespace {

using namespace verko::automation;
using namespace verko::screwcalc::test;

// Rilo1 is the class of these members; by name means on that object.
class SidePortLibrary : public RiloLibrary {
  protected:
    // This member hides the free function of the same name, so the call inside must be qualified;
    // a plain ByName would find this two-argument member and not compile.
    Outcome ByName(const char* member, std::vector<Variant> args) {
        return test::ByName(rilo1_.Get(), member, std::move(args));
    }
};

}  // namespace

// Each member called by interface order and by name with the same values leaves the same
// status, arguments and result; a failed call hands out no result and changes no by-value
// argument.
TEST_F(SidePortLibrary, ByOrderAndByNameAgree) {
    using Direct = std::function<Outcome(_Rilo1*, const std::vector<Variant>&)>;
    // Gives the direct call the shape of the named one, a double on success and an empty Variant
    // on failure, so that the two outcomes can be compared as they are.
    const auto result = [](HResult hr, double r) { return Succeeded(hr) ? Variant(r) : Variant(); };
    const Direct tk = [&](_Rilo1* o, const std::vector<Variant>& a) {
        // The slot starts at -7 and must still hold it after a failure: an error status comes
        // without a stored result.
        double r = -7;
        const HResult hr = o->ET_TK(Str(a[0]), Str(a[1]), Dbl(a[2]), Dbl(a[3]), Dbl(a[4]), Dbl(a[5]),
                                    Dbl(a[6]), Dbl(a[7]), Dbl(a[8]), Dbl(a[9]), &r);
        if (Failed(hr)) {
            EXPECT_EQ(r, -7);
        }
        // The arguments are returned as they came in, since ET_TK takes them by value. Comparing
        // them with those of the named call therefore also proves that the named route writes
        // nothing back.
        return Outcome{hr, a, result(hr, r)};
    };
    const Direct jd = [&](_Rilo1* o, const std::vector<Variant>& a) {
        double r = -7;
        const HResult hr = o->ET_JD(Str(a[0]), Dbl(a[1]), Str(a[2]), Dbl(a[3]), Dbl(a[4]), Dbl(a[5]),
                                    Dbl(a[6]), Dbl(a[7]), Dbl(a[8]), Dbl(a[9]), Dbl(a[10]), &r);
        if (Failed(hr)) {
            EXPECT_EQ(r, -7);
        }
        return Outcome{hr, a, result(hr, r)};
    };
    const Direct ky = [&](_Rilo1* o, const std::vector<Variant>& a) {
        double r = -7;
        const HResult hr = o->ET_KY(Str(a[0]), Dbl(a[1]), Dbl(a[2]), Dbl(a[3]), Dbl(a[4]), &r);
        return Outcome{hr, a, result(hr, r)};
    };
    const Direct ea = [&](_Rilo1* o, const std::vector<Variant>& a) {
        double r = -7;
        const HResult hr = o->ET_EA(Dbl(a[0]), Dbl(a[1]), Dbl(a[2]), Dbl(a[3]), Dbl(a[4]), &r);
        if (Failed(hr)) {
            EXPECT_EQ(r, -7);
        }
        return Outcome{hr, a, result(hr, r)};
    };
    const Direct er = [&](_Rilo1* o, const std::vector<Variant>& a) {
        double r = -7;
        // a[5] is passed on as the Variant itself and not as a double, so the empty, Integer and
        // text rows reach the member's own conversion by this route too.
        const HResult hr =
            o->ET_ER(std::get<bool>(a[0]), Dbl(a[1]), Str(a[2]), Dbl(a[3]), Dbl(a[4]), a[5], Dbl(a[6]), &r);
        if (Failed(hr)) {
            EXPECT_EQ(r, -7);
        }
        return Outcome{hr, a, result(hr, r)};
    };
    const Direct coefficients = [](_Rilo1* o, const std::vector<Variant>& a) {
        std::string gas = Str(a[0]), model = Str(a[2]);
        double K = Dbl(a[1]), c[12];
        // The row's -7 values are loaded first, because a failed ET_A stores some coefficients and
        // leaves the others. Copying the locals into out then gives the same mix that the named
        // call is to leave in its arguments.
        for (int i = 0; i < 12; ++i) c[i] = Dbl(a[3 + i]);
        const HResult hr =
            o->ET_A(gas, K, model, c[0], c[1], c[2], c[3], c[4], c[5], c[6], c[7], c[8], c[9], c[10], c[11]);
        std::vector<Variant> out = a;
        out[0] = gas;
        out[1] = K;
        out[2] = model;
        for (int i = 0; i < 12; ++i) out[3 + i] = c[i];
        return Outcome{hr, out, {}};
    };
    const Direct at = [](_Rilo1* o, const std::vector<Variant>& a) {
        std::string gas = Str(a[0]), model = Str(a[1]);
        double vth = Dbl(a[2]), gl = Dbl(a[3]), ga = Dbl(a[4]), dEv = Dbl(a[5]), dKw = Dbl(a[6]);
        const HResult hr = o->AT(gas, model, vth, gl, ga, dEv, dKw);
        return Outcome{hr, {gas, model, vth, gl, ga, dEv, dKw}, {}};
    };

    const std::string m160M = Code("160", "L", "M");
    std::vector<Variant> unset(12, Variant(-7.0));
    auto withOutputs = [&](std::vector<Variant> head) {
        // Three inputs plus twelve placeholders give the fifteen arguments that ET_A takes by
        // position.
        head.insert(head.end(), unset.begin(), unset.end());
        return head;
    };
    // The expected statuses mirror the fault kinds of the free functions: a zero divisor gives
    // kDivisionByZero, an overflow kOverflow, and an invalid argument, such as the text "x" or a
    // negative flow ratio, kInvalidProcedureCall.
    struct Row {
        const char* member;
        std::vector<Variant> args;
        Direct direct;
        HResult hr;
    } rows[] = {
        {"ET_TK", {S("AMMONIA"), S(m160M), 0.8, 1000.0, 3550.0, 5.0, 4.0, 100.0, 20.0, 0.5}, tk, kOk},
        {"ET_TK",
         {S("AMMONIA"), S(m160M), 0.8, 1000.0, 3550.0, 5.0, 4.0, 0.0, 20.0, 0.5},
         tk,
         kDivisionByZero},
        {"ET_JD", {S("R22"), 1.18, S(m160M), 0.8, 3250.0, 3.0, 12.0, 5.5, 5.0, 4.0, 70.0}, jd, kOk},
        {"ET_JD",
         {S("AMMONIA"), 1.0, S(m160M), 0.8, 3250.0, 3.0, 12.0, 5.5, 5.0, 4.0, 70.0},
         jd,
         kDivisionByZero},
        {"ET_KY", {S(m160M), 1.0, 3.0, 5.0, 3.5}, ky, kOk},
        {"ET_EA", {1.31, 1.0, 2.0, 100.0, 20.0}, ea, kOk},
        {"ET_EA", {1.31, 1.0, 2.0, 0.0, 20.0}, ea, kDivisionByZero},
        {"ET_ER", {true, 17.03, S(m160M), 3550.0, 5.0, 4.0, 0.3}, er, kOk},
        {"ET_ER", {false, 17.03, S(m160M), 3550.0, 5.0, Variant(), 0.3}, er, kOk},
        {"ET_ER", {false, 17.03, S(m160M), 3550.0, 5.0, S("4.5"), 0.3}, er, kOk},
        {"ET_ER", {false, 17.03, S(m160M), 3550.0, 5.0, std::int16_t{4}, 0.0}, er, kDivisionByZero},
        {"ET_ER", {false, 17.03, S(m160M), 3550.0, 5.0, S("x"), 0.3}, er, kInvalidProcedureCall},
        {"ET_A", withOutputs({S("R22"), 1.18, S(Code("320", "LL", "M"))}), coefficients, kOk},
        {"ET_A", withOutputs({S("R22"), 1e200, S(Code("320", "LL", "M"))}), coefficients, kOverflow},
        {"AT", {S("R22"), S(Code("160", "S", "L")), 1000.0, 100.0, 10.0, -7.0, -7.0}, at, kOk},
        {"AT", {S("R22"), S(Code("160", "S", "L")), 1000.0, 0.0, 10.0, -7.0, -7.0}, at, kDivisionByZero},
        {"AT",
         {S("R22"), S(Code("160", "S", "L")), 1000.0, 100.0, -10.0, -7.0, -7.0},
         at,
         kInvalidProcedureCall},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.member) + " expecting " + std::to_string(row.hr));
        const Outcome direct = row.direct(rilo1_.Get(), row.args);
        const Outcome named = ByName(row.member, row.args);
        EXPECT_EQ(direct.hr, row.hr);
        EXPECT_EQ(named.hr, direct.hr);
        // Compared exactly, without a tolerance, since both routes are to end in the same
        // computation. For the failed ET_A and AT rows this covers the partly written outputs.
        EXPECT_EQ(named.args, direct.args);
        EXPECT_EQ(named.result, direct.result);
        if (Failed(row.hr)) {
            EXPECT_TRUE(std::holds_alternative<std::monostate>(named.result));
        }
    }
}

// What each member writes: the result members only their result (by-value arguments stay
// as passed), ET_A C1 to C12 with C12 through its fifteenth argument, AT dEv and dKw.
TEST_F(SidePortLibrary, WhatEachMemberWrites) {
    const std::string m160M = Code("160", "L", "M");
    const std::vector<Variant> tk{S("R22"), S(m160M), 0.8, 1000.0, 3000.0, 5.0, 4.0, 100.0, 20.0, 0.5};
    // Member names are matched without regard to case, so "et_tk" reaches ET_TK.
    const Outcome outTk = ByName("et_tk", tk);
    ASSERT_EQ(outTk.hr, kOk);
    EXPECT_EQ(outTk.args, tk);
    ExpectValue(Dbl(outTk.result), -0.040051525423728786);

    const std::vector<Variant> ea{1.31, 1.0, 2.0, 100.0, 20.0};
    const Outcome outEa = ByName("ET_EA", ea);
    ASSERT_EQ(outEa.hr, kOk);
    EXPECT_EQ(outEa.args, ea);
    ExpectValue(Dbl(outEa.result), 3.750351829167771);

    const std::vector<Variant> er{false, 17.03, S(Code("160", "L", "L")), 3550.0, 5.0, Variant(), 0.3};
    const Outcome outEr = ByName("ET_ER", er);
    ASSERT_EQ(outEr.hr, kOk);
    // The empty Variant must still be empty afterwards: counting it as 0, which makes the pressure
    // difference 5 in the next line, happens inside the member and is not written back.
    EXPECT_EQ(outEr.args, er);
    ExpectValue(Dbl(outEr.result), 3600 * 314.2e-6 * 0.18 * std::sqrt(2 * 9.81 * 5 * 1e4 * 0.3));

    const std::vector<Variant> ky{S(Code("10 ", "S", "L")), 1.0, 3.0, 5.0, 3.5};
    const Outcome outKy = ByName("ET_KY", ky);
    ASSERT_EQ(outKy.hr, kOk);
    EXPECT_EQ(outKy.args, ky);
    // A result of 0 is still a double. Dbl throws on an empty Variant, so this line tells a stored
    // 0 from no result.
    EXPECT_EQ(Dbl(outKy.result), 0);

    const std::vector<Variant> jd{S("R22"), 1.18, S(Code("200", "M", "M")), 1.0, 2950.0, 3.0, 12.0, 5.5, 99.0,
                                  4.0,      77.0};
    const Outcome outJd = ByName("ET_JD", jd);
    ASSERT_EQ(outJd.hr, kOk);
    EXPECT_EQ(outJd.args, jd);
    ExpectValue(Dbl(outJd.result), 14.054233860000004);

    std::vector<Variant> a(15, Variant(-7.0));
    a[0] = S("AMMONIA");
    a[1] = 1.31;
    a[2] = S(Code("250", "L", "H"));
    const Outcome outA = ByName("ET_A", a);
    ASSERT_EQ(outA.hr, kOk);
    EXPECT_TRUE(std::holds_alternative<std::monostate>(outA.result));
    ASSERT_EQ(outA.args.size(), 15u);
    EXPECT_EQ(Str(outA.args[0]), "AMMONIA");
    EXPECT_EQ(Dbl(outA.args[1]), 1.31);
    EXPECT_EQ(Str(outA.args[2]), Code("250", "L", "H"));
    const double expected[12] = {659.73, 0.853,  1.84,    1,    0,       0.000768,
                                 0.2412, 0.0199, 0.05779, 0.45, 0.02017, 0.0525};
    // Position 3 holds C1 and position 14 holds C12, so a reversed or shifted order of arguments
    // would show as unequal pairs.
    for (int i = 0; i < 12; ++i) EXPECT_EQ(Dbl(outA.args[3 + i]), expected[i]) << "C" << i + 1;

    const Outcome outAt =
        ByName("at", {S("AMMONIA"), S(Code("320", "LL", "M")), 500.0, 100.0, 25.0, -7.0, -7.0});
    ASSERT_EQ(outAt.hr, kOk);
    EXPECT_TRUE(std::holds_alternative<std::monostate>(outAt.result));
    EXPECT_EQ(Str(outAt.args[0]), "AMMONIA");
    EXPECT_EQ(Dbl(outAt.args[2]), 500);
    EXPECT_EQ(Dbl(outAt.args[3]), 100);
    EXPECT_EQ(Dbl(outAt.args[4]), 25);
    ExpectValue(Dbl(outAt.args[5]), -0.02354375);
    ExpectValue(Dbl(outAt.args[6]), 3.6391325773220893);

    // A failed AT keeps the dEv it wrote and leaves dKw.
    const Outcome failed =
        ByName("AT", {S("R22"), S(Code("160", "S", "L")), 1000.0, 100.0, -10.0, -7.0, -7.0});
    EXPECT_EQ(failed.hr, kInvalidProcedureCall);
    // The same 0.0149236 as from the free function. Arguments are copied back even though the call
    // reports a failure.
    ExpectValue(Dbl(failed.args[5]), -0.0275 * 0.01 + 0.1041 * 1.46 * 0.1);
    EXPECT_EQ(Dbl(failed.args[6]), -7);
}

// The screw program's economizer round for one trial Pm, as it chains the members.
TEST_F(SidePortLibrary, EconomizerRoundChainsTheMembers) {
    const std::string model = Code("200", "M", "M");
    const double K = 1.31, LoInd = 0.9, Ps = 2.5, Pd = 13, Pm = 5, Vm = 0.25, Vs = 0.5, Vth = 900, Rpm = 3250;
    // gl is 900 x 0.85 / 0.5 = 1530. LoInd 0.9 lies above 0.6, so the flow-dependent formulas
    // apply throughout the round.
    double tmpPm2 = 0, pm2 = 0, q = 0, gm = 0, gl = Vth * 0.85 / Vs, tk = 0, ky = 0, jd = 0;
    // Gm 0 gives the port pressure before any port flow. Gl 1 stands in as a divisor that must not
    // be 0; its size does not matter while Gm is 0.
    ASSERT_EQ(rilo1_->ET_EA(K, LoInd, Ps, 1, 0, &tmpPm2), kOk);
    ASSERT_EQ(rilo1_->ET_ER(false, 17.03, model, Rpm, Pm, Variant(tmpPm2), Vm, &q), kOk);
    // Dividing by the specific volume turns q into the flow that ET_EA sets against gl; with Vm
    // 0.25, gm is 4 x q. It must be taken now, because the second ET_ER call overwrites q.
    gm = q / Vm;
    ASSERT_EQ(rilo1_->ET_EA(K, LoInd, Ps, gl, gm, &pm2), kOk);
    ASSERT_EQ(rilo1_->ET_ER(true, 17.03, model, Rpm, Pm, Variant(pm2), Vm, &q), kOk);
    ASSERT_EQ(rilo1_->ET_TK("AMMONIA", model, LoInd, Vth, Rpm, Pm, pm2, gl, gm, Vs, &tk), kOk);
    // The choice of pressure matters: ET_TK takes pm2, ET_KY takes tmpPm2, and ET_JD needs both
    // along with the second q. Swapped, they would still compile, being plain doubles.
    ASSERT_EQ(rilo1_->ET_KY(model, LoInd, Ps, Pm, tmpPm2, &ky), kOk);
    ASSERT_EQ(rilo1_->ET_JD("AMMONIA", K, model, LoInd, Rpm, Ps, Pd, Pm, pm2, tmpPm2, q, &jd), kOk);
    // The port pressure rises with the port flow; every change has its sign.
    EXPECT_GT(tmpPm2, Ps);
    EXPECT_GT(pm2, tmpPm2);
    // q is the second flow, so a positive value also shows that pm2 stayed below Pm 5; at or above
    // Pm, ET_ER returns 0.
    EXPECT_GT(q, 0);
    EXPECT_LT(tk, 0);
    EXPECT_LT(ky, 0);
    EXPECT_GT(jd, 0);
    // Repeats the calls as free functions on the chained values, which shows that the library
    // passes the arguments on in the right order.
    ExpectValue(tk, ET_TK("AMMONIA", model, LoInd, Vth, Rpm, Pm, pm2, gl, gm, Vs));
    ExpectValue(jd, ET_JD("AMMONIA", K, model, LoInd, Rpm, Ps, Pd, Pm, pm2, tmpPm2, q));
}
