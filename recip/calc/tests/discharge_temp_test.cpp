/*
 * Checks the discharge temperature formulas and the dispatcher that picks one from refrigerant,
 * series, booster flag and screen. The formulas are first compared with double-precision
 * references, so the dispatcher tests can use the formulas themselves as expected values.
 * ChoiceTable holds the expected choice, and CurveValues gives the curves' temperatures at one
 * test point where no two agree, so the returned number tells which curve ran. The remaining tests
 * cover unknown series, arithmetic faults and a sweep over an operating grid. Temperatures are in
 * degrees Celsius and speeds in rpm.
 */
#include "recip/calc/curves/discharge_temp.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "platform/runtime/checked_math.h"
#include "platform/testing/program_folder.h"
#include "refrigerant/testing/test_velmic.h"

using namespace verko;
using recip::Props;

namespace {

// Built on the first call and then shared, so the tests load the refrigerant data once. The
// reference stays valid until the program ends.
const Props& TestProps() {
    static const Props props(verko::testing::TestVelmic());
    return props;
}

// Half a unit of the float a curve returns, plus double noise.
double FloatTol(double ref) {
    // The bound grows with the reference: at 100 degrees it is about 1.2e-5. The added 1e-9 keeps
    // it above zero when the reference is close to 0.
    return std::abs(ref) * 1.2e-7 + 1e-9;
}

// Reference curves written out independently from the formula text, in double.
struct Ref {
    // One operating point: isentropic exponent k, suction temperature Ts in Celsius, suction
    // pressure P1, discharge pressure P2 and speed n in rpm. The helpers are the terms the
    // formulas share. For k = 1.184, P1 = 3 and P2 = 15.5, r is 5.167, x is 0.1554 and rx is
    // 1.2907, so the ideal curve takes Ts = 5 to 278.15 x 1.2907 - 273.15, about 85.9 degrees. P1
    // and k must not be zero, as both are divisors.
    double k, Ts, P1, P2, n;
    double r() const { return P2 / P1; }
    double x() const { return (k - 1) / k; }
    double rx() const { return std::pow(r(), x()); }
    double nk() const { return n / 1000; }
};

// Couples a curve with its reference. Both take a whole Ref, which hides from the test loop that
// the curve functions differ in argument order and that some take no speed.
struct CurveCase {
    const char* name;
    std::function<float(const Ref&)> curve;
    std::function<double(const Ref&)> reference;
};

// Narrows to the single precision the curve functions take. k is passed without it because they
// take k in double.
float f(double v) {
    return static_cast<float>(v);
}

// Lists the curves that need no property object. The part-load curve reads its k from Props and so
// has a test of its own. The kelvin offset is part of each formula: 273, 273.15 or, in curve 08,
// 273.5 going in and 273.15 coming out. Making them uniform would move results far beyond
// FloatTol. Watch the argument order too: curves 11 and 12 take n before the pressures, and curve
// 14 and AmmoniaBore85 take P2 before P1.
std::vector<CurveCase> AllCurves() {
    using namespace recip;
    return {
        {"Ideal", [](const Ref& a) { return CalcIdealDischargeTemp(a.k, f(a.Ts), f(a.P1), f(a.P2)); },
         [](const Ref& a) { return (a.Ts + 273.15) * a.rx() - 273.15; }},
        {"Plus5Pct", [](const Ref& a) { return CalcDischargeTempPlus5Pct(a.k, f(a.Ts), f(a.P1), f(a.P2)); },
         [](const Ref& a) { return 1.05 * (a.Ts + 273.15) * a.rx() - 273.15; }},
        {"Curve02", [](const Ref& a) { return CalcDischargeTempCurve02(a.k, f(a.Ts), f(a.P1), f(a.P2)); },
         [](const Ref& a) {
             // The exponent here is k - 1/k, not the (k - 1)/k of rx(). For k = 1.31 that is
             // 0.5466 against 0.2366, so the two can't be swapped.
             return (0.772971 + 0.288476 * std::pow(a.r(), a.k - 1 / a.k)) * (a.Ts + 273) - 273;
         }},
        {"Curve03", [](const Ref& a) { return CalcDischargeTempCurve03(a.k, f(a.Ts), f(a.P1), f(a.P2)); },
         [](const Ref& a) { return (a.Ts + 273) * (0.75758 * a.rx() + 0.38727) - 273; }},
        {"Curve05", [](const Ref& a) { return CalcDischargeTempCurve05(a.k, f(a.Ts), f(a.P1), f(a.P2)); },
         [](const Ref& a) { return (a.Ts + 273) * (0.68683 * a.rx() + 0.43146) - 273; }},
        {"Curve06", [](const Ref& a) { return CalcDischargeTempCurve06(a.k, f(a.Ts), f(a.P1), f(a.P2)); },
         [](const Ref& a) { return (a.Ts + 273) * (0.9588 * a.rx() + 0.10555) - 273; }},
        {"Curve07", [](const Ref& a) { return CalcDischargeTempCurve07(a.k, f(a.Ts), f(a.P1), f(a.P2)); },
         [](const Ref& a) { return (0.2506465 + 0.8362545 * a.rx()) * (a.Ts + 273) - 273; }},
        {"Curve08", [](const Ref& a) { return CalcDischargeTempCurve08(a.k, f(a.Ts), f(a.P1), f(a.P2)); },
         [](const Ref& a) { return (a.Ts + 273.5) * (1.25726 * a.rx() - 0.186016) - 273.15; }},
        {"Curve09",
         [](const Ref& a) { return CalcDischargeTempCurve09(a.k, f(a.Ts), f(a.P1), f(a.P2), f(a.n)); },
         [](const Ref& a) { return (a.Ts + 273) * (1.2 * a.rx() - 0.24 + 0.08 * a.nk()) - 273; }},
        {"Curve10",
         [](const Ref& a) { return CalcDischargeTempCurve10(a.k, f(a.Ts), f(a.P1), f(a.P2), f(a.n)); },
         [](const Ref& a) { return (a.Ts + 273) * (1.2 * a.rx() - 0.247 + 0.06 * a.nk()) - 273; }},
        {"Curve11",
         [](const Ref& a) { return CalcDischargeTempCurve11(a.k, f(a.n), f(a.P1), f(a.P2), f(a.Ts)); },
         [](const Ref& a) {
             // The speed polynomial multiplies rx - 1, so at a pressure ratio of 1 the speed drops
             // out and the factor is 1.02308. The speed goes in as plain rpm, not in thousands.
             return (1.02308 + (0.586921 + 4.23885e-4 * a.n - 1.14388e-7 * a.n * a.n) * (a.rx() - 1)) *
                        (a.Ts + 273) -
                    273;
         }},
        {"Curve12",
         [](const Ref& a) { return CalcDischargeTempCurve12(a.k, f(a.n), f(a.P1), f(a.P2), f(a.Ts)); },
         [](const Ref& a) {
             // Here the speed terms are added to the rx term instead of scaling it, again in plain
             // rpm.
             return (1.1908 * a.rx() + 2.4322e-8 * a.n * a.n - 1.3231e-5 * a.n - 0.2086) * (a.Ts + 273) - 273;
         }},
        {"Curve13",
         [](const Ref& a) { return CalcDischargeTempCurve13(a.k, f(a.Ts), f(a.P1), f(a.P2), f(a.n)); },
         [](const Ref& a) {
             // The second bracket is subtracted, so its sign changes with speed. At 1000 rpm it is
             // 0.27 - 0.26033 = 0.00967 and the factor becomes 1.03895 x rx - 0.00967; at 900 rpm
             // it is negative and adds to the factor.
             return (a.Ts + 273) * ((0.25 * a.nk() + 0.78895) * a.rx() - (0.27 * a.nk() - 0.26033)) - 273;
         }},
        {"Curve14",
         [](const Ref& a) { return CalcDischargeTempCurve14(a.k, f(a.P2), f(a.P1), f(a.n), f(a.Ts)); },
         [](const Ref& a) {
             // The suction pressure enters on its own as well as through the ratio. At P1 = 3 the
             // speed coefficient is 4.15979e-5 - 0.588324e-5 = 3.571466e-5, which gives 0.0518 at
             // 1450 rpm. The negative power of P1 has no finite value at P1 = 0.
             return (0.943433 * a.rx() + (-1.96108e-6 * a.P1 + 4.15979e-5) * a.n +
                     0.092443 * std::pow(a.P1, -0.489545)) *
                        (a.Ts + 273) -
                    273;
         }},
        {"Curve15", [](const Ref& a) { return CalcDischargeTempCurve15(a.k, f(a.Ts), f(a.P1), f(a.P2)); },
         [](const Ref& a) {
             // R stands in for rx(), with the discharge pressure scaled and shifted before the
             // division. P1 = 3 and P2 = 15.5 give a base of 17.9823 / 3 = 5.994 instead of 5.167.
             // Below a P2 of about 0.1074 the base turns negative, and the fractional power has no
             // real value.
             const double R = std::pow((1.168244 * a.P2 - 0.125484) / a.P1, a.x());
             const double p = a.P1;
             // The second bracket is a correction in degrees, a cubic in suction pressure less 160
             // R. It doesn't depend on Ts.
             return ((a.Ts + 273) * R - 273) +
                    (275.5534 - 141.7687 * p + 176.7941 * p * p - 84.49577 * p * p * p - 160 * R);
         }},
        {"Curve16",
         [](const Ref& a) { return CalcDischargeTempCurve16(a.k, f(a.Ts), f(a.P1), f(a.P2), f(a.n)); },
         [](const Ref& a) {
             // Speed in thousands of rpm raises the slope on rx and lowers the constant. At 1000
             // rpm the factor is 1.4054 x rx - 0.4197.
             return (a.Ts + 273.15) * (a.rx() * (1.3448 + 0.0606 * a.nk()) + (-0.3767 - 0.043 * a.nk())) -
                    273.15;
         }},
        {"Curve17",
         [](const Ref& a) { return CalcDischargeTempCurve17(a.k, f(a.Ts), f(a.P1), f(a.P2), f(a.n)); },
         [](const Ref& a) {
             // Holds the speed term at 800 rpm or above. The 400 rpm point in kPoints reaches this
             // floor with 0.4 raised to 0.8, while 1450 rpm goes through as 1.45.
             const double s = a.nk() > 0.8 ? a.nk() : 0.8;
             return (a.Ts + 273) * (0.75 * a.rx() - 0.037 * a.P1 + 0.355 + 0.15 * s) - 273;
         }},
        {"Curve18",
         [](const Ref& a) { return CalcDischargeTempCurve18(a.k, f(a.Ts), f(a.P1), f(a.P2), f(a.n)); },
         [](const Ref& a) {
             // Unlike curve 16, the constant rises with speed: at 1000 rpm it is -0.124 + 0.00557
             // = -0.11843.
             return (a.Ts + 273.15) * (a.rx() * (1.1064 + 0.02633 * a.nk()) + (-0.124 + 0.00557 * a.nk())) -
                    273.15;
         }},
        {"AmmoniaBore85",
         [](const Ref& a) { return CalcDischargeTempAmmoniaBore85(f(a.P2), f(a.P1), f(a.n), f(a.Ts)); },
         [](const Ref& a) {
             // This curve takes no k. Its exponent 0.23664118 is 0.31 / 1.31, the value of x() for
             // k = 1.31, so a.k has no effect on the result.
             const double n = a.n;
             return (a.Ts + 273) *
                        ((0.580425 - 0.000431859 * n + 1.05714e-7 * n * n) +
                         (0.495365 + 0.000375304 * n - 8.77536e-8 * n * n) * std::pow(a.r(), 0.23664118)) -
                    273;
         }},
    };
}

// Points chosen so that the speed-squared terms weigh in (a wrong last digit shows).
const Ref kPoints[] = {
    {1.184, 5.0f, 3.0f, 15.5f, 1450.0f},
    {1.31, -20.0f, 1.875f, 12.0f, 900.0f},
    {1.1, 15.0f, 4.5f, 20.0f, 1800.0f},
    {1.13, -35.0f, 0.75f, 9.5f, 400.0f},
};

// Inputs are floats; the reference sees the same float values.
Ref AsFloats(Ref a) {
    // Rounds the fields the curves receive as float, so the comparison measures the formula and
    // not the input rounding. It matters for a point such as 3.1, which has no exact float. k is
    // left in double, as the curves take it.
    a.Ts = static_cast<float>(a.Ts);
    a.P1 = static_cast<float>(a.P1);
    a.P2 = static_cast<float>(a.P2);
    a.n = static_cast<float>(a.n);
    return a;
}

}  // namespace

// Runs each listed curve at each point against its reference. The name, k and n in the message
// identify the failing pair.
TEST(DischargeTempCurves, MatchTheFormulasAtSeveralPoints) {
    for (const auto& c : AllCurves()) {
        for (const auto& p0 : kPoints) {
            const Ref p = AsFloats(p0);
            const double ref = c.reference(p);
            EXPECT_NEAR(c.curve(p), ref, FloatTol(ref)) << c.name << " k=" << p.k << " n=" << p.n;
        }
    }
}

// The part-load curve gets k from the property object by refrigerant name, so the reference
// overwrites the k of the point. For ammonia that makes the exponent 0.28 / 1.28 = 0.21875 instead
// of 0.31 / 1.31 = 0.23664, a gap far wider than the tolerance.
TEST(DischargeTempCurves, PartLoadTakesTheLibrarysKappaEvenForAmmonia) {
    const Props& props = TestProps();
    for (const char* refrigerant : {"R22", "AMMONIA", "R404A"}) {
        for (const auto& p0 : kPoints) {
            Ref p = AsFloats(p0);
            p.k = props.Akappa(refrigerant);  // 1.28 for ammonia, not 1.31
            const double n = p.n;
            const double ref = (p.Ts + 273) * ((5.583139e-5 * n - 0.01946341 - 6.353599e-8 * n * n) +
                                               (0.9824558 + 1.604875e-5 * n + 4.333901e-8 * n * n) * p.rx()) -
                               273;
            // The cylinder counts do not enter the formula.
            for (std::int16_t m : {6, 4}) {
                // The pressures go in with discharge first. Running with 6 of 6 and 4 of 6 against
                // the same reference proves that the counts have no effect.
                EXPECT_NEAR(recip::CalcDischargeTempPartLoad(
                                props, refrigerant, static_cast<float>(p.P2), static_cast<float>(p.P1),
                                static_cast<float>(p.n), static_cast<float>(p.Ts), m, 6),
                            ref, FloatTol(ref))
                    << refrigerant;
            }
        }
    }
    // Pins the ammonia value the loop relied on. Without it, a changed table value would move
    // curve and reference together and go unnoticed.
    EXPECT_EQ(props.Akappa("AMMONIA"), 1.28);
}

// Checks worked numbers instead of the reference lambdas, which guards against the same slip in a
// curve and its reference.
TEST(DischargeTempCurves, StatedValues) {
    using namespace recip;
    // Ammonia on C, Ts = -10, r = 4.66: exponent 1.31 - 1/1.31 = 0.5466, r^e = 2.319, Td about 106.
    EXPECT_NEAR(1.31 - 1 / 1.31, 0.5466, 5e-5);
    // The factor is then 0.772971 + 0.288476 x 2.319 = 1.4419, and 263 x 1.4419 - 273 gives about
    // 106.2, inside the tolerance of 0.5 used next.
    EXPECT_NEAR(std::pow(4.66, 1.31 - 1 / 1.31), 2.319, 5e-4);
    EXPECT_NEAR(CalcDischargeTempCurve02(1.31, -10.0f, 1.0f, 4.66f), 106.0, 0.5);

    // At r = 1 the ideal curve gives Ts back and curve 08 (Ts + 273.5) x 1.071244 - 273.15.
    for (float Ts : {-40.0f, 0.0f, 12.5f}) {
        // With equal pressures the power is 1 whatever k is. Curve 08 is left with 1.25726 -
        // 0.186016 = 1.071244, so at Ts = 0 it gives about 19.8 degrees and not 0.
        EXPECT_NEAR(CalcIdealDischargeTemp(1.184, Ts, 3.0f, 3.0f), Ts, 2e-5);
        EXPECT_NEAR(CalcDischargeTempCurve08(1.184, Ts, 3.0f, 3.0f), (Ts + 273.5) * 1.071244 - 273.15, 2e-5);
    }

    // Plus 5 % is 1.05 times the isentropic value in kelvin.
    const float ideal = CalcIdealDischargeTemp(1.1, 0.0f, 2.0f, 9.0f);
    // The factor applies in kelvin, before 273.15 is taken off. The tolerance is wider here
    // because ideal has already been rounded to float.
    EXPECT_NEAR(CalcDischargeTempPlus5Pct(1.1, 0.0f, 2.0f, 9.0f), 1.05 * (ideal + 273.15) - 273.15, 1e-4);

    // Curve 17 holds its speed term at 0.8 below 800 rpm.
    for (float n : {0.0f, 400.0f, 799.0f})
        EXPECT_EQ(CalcDischargeTempCurve17(1.184, 0.0f, 3.0f, 15.0f, n),
                  CalcDischargeTempCurve17(1.184, 0.0f, 3.0f, 15.0f, 800.0f));
    // Just above the floor the speed counts again: one rpm adds 273 x 0.15 x 0.001, about 0.04
    // degrees, which a float resolves easily.
    EXPECT_GT(CalcDischargeTempCurve17(1.184, 0.0f, 3.0f, 15.0f, 801.0f),
              CalcDischargeTempCurve17(1.184, 0.0f, 3.0f, 15.0f, 800.0f));
}

namespace {

// Names the expected outcome of a choice and serves as the key of CurveValues. Failure messages
// print it as a number, so the order of the entries decides what those numbers mean.
enum class Curve {
    // Stands for no curve, with a temperature of 0. As it takes part in the comparison of values,
    // that check also proves that no curve gives exactly 0 at the test point.
    None,
    Ideal,
    Plus5,
    C02,
    C03,
    C05,
    C06,
    C07,
    C08,
    C09,
    C10,
    C11,
    C12,
    C13,
    C14,
    C15,
    C16,
    C17,
    // Curve 17 again, but run at 0.6 n + 400 instead of n.
    C17L,
    C18,
    AB85,
    PartLoad
};

// The speed must keep C17 and C17L apart. At 1200 rpm the reduced speed is 0.6 x 1200 + 400 =
// 1120, and both lie above the 800 rpm floor of curve 17. At 1000 rpm the two speeds would
// coincide.
constexpr float kTs = 2.0f, kPs = 3.25f, kPd = 14.5f, kN = 1200.0f;

// Every curve at the test point, with k as the text defines it (1.31 for ammonia).
std::map<Curve, float> CurveValues(const Props& props, const std::string& refrigerant) {
    using namespace recip;
    // PartLoad doesn't use this k: it looks up its own, so for ammonia it runs with 1.28 while the
    // other curves that take k get 1.31.
    const double k = refrigerant == "AMMONIA" ? 1.31 : props.Akappa(refrigerant);
    // Computed in float because the result is compared for exact equality with what the dispatcher
    // returns.
    const float nL = 0.6f * kN + 400.0f;
    return {
        {Curve::None, 0.0f},
        {Curve::Ideal, CalcIdealDischargeTemp(k, kTs, kPs, kPd)},
        {Curve::Plus5, CalcDischargeTempPlus5Pct(k, kTs, kPs, kPd)},
        {Curve::C02, CalcDischargeTempCurve02(k, kTs, kPs, kPd)},
        {Curve::C03, CalcDischargeTempCurve03(k, kTs, kPs, kPd)},
        {Curve::C05, CalcDischargeTempCurve05(k, kTs, kPs, kPd)},
        {Curve::C06, CalcDischargeTempCurve06(k, kTs, kPs, kPd)},
        {Curve::C07, CalcDischargeTempCurve07(k, kTs, kPs, kPd)},
        {Curve::C08, CalcDischargeTempCurve08(k, kTs, kPs, kPd)},
        {Curve::C09, CalcDischargeTempCurve09(k, kTs, kPs, kPd, kN)},
        {Curve::C10, CalcDischargeTempCurve10(k, kTs, kPs, kPd, kN)},
        {Curve::C11, CalcDischargeTempCurve11(k, kN, kPs, kPd, kTs)},
        {Curve::C12, CalcDischargeTempCurve12(k, kN, kPs, kPd, kTs)},
        {Curve::C13, CalcDischargeTempCurve13(k, kTs, kPs, kPd, kN)},
        {Curve::C14, CalcDischargeTempCurve14(k, kPd, kPs, kN, kTs)},
        {Curve::C15, CalcDischargeTempCurve15(k, kTs, kPs, kPd)},
        {Curve::C16, CalcDischargeTempCurve16(k, kTs, kPs, kPd, kN)},
        {Curve::C17, CalcDischargeTempCurve17(k, kTs, kPs, kPd, kN)},
        {Curve::C17L, CalcDischargeTempCurve17(k, kTs, kPs, kPd, nL)},
        {Curve::C18, CalcDischargeTempCurve18(k, kTs, kPs, kPd, kN)},
        {Curve::AB85, CalcDischargeTempAmmoniaBore85(kPd, kPs, kN, kTs)},
        {Curve::PartLoad, CalcDischargeTempPartLoad(props, refrigerant, kPd, kPs, kN, kTs, 6, 6)},
    };
}

// The choice table as the text gives it. "Other" refrigerants are represented by R22, R404A
// and R12; screen 0 means any screen.
struct Row {
    // One row covers each pairing of its refrigerants with its series. The booster flag must match
    // exactly, while the screen is ignored when the row holds 0.
    bool booster;
    std::vector<std::string> refrigerants;
    std::vector<std::string> series;
    int screen;
    Curve curve;
};

const std::vector<std::string> kOther = {"R22", "R404A", "R12"};
// R404A is left out because it has its own row for series K off booster, and listing it here would
// give two matches.
const std::vector<std::string> kOtherNot404 = {"R22", "R12"};

// The rows must not overlap, and their order has no meaning, since the test demands exactly one
// match. The table is built on the first call and copies the refrigerant lists above.
const std::vector<Row>& ChoiceTable() {
    static const std::vector<Row> rows = {
        {true, {"AMMONIA"}, {"HA", "HB", "HJ", "A", "B", "J", "DV", "DVX", "DVH", "L"}, 0, Curve::C06},
        {true, {"AMMONIA"}, {"C"}, 0, Curve::C02},
        {true, {"AMMONIA"}, {"K"}, 0, Curve::AB85},
        {true, {"R134a"}, {"HA", "HJ", "A", "J"}, 0, Curve::C18},
        {true, {"R134a"}, {"HB", "B", "DV", "DVX", "DVH"}, 0, Curve::Ideal},
        {true, {"R134a"}, {"C"}, 0, Curve::Plus5},
        {true, {"R134a"}, {"K"}, 0, Curve::C16},
        {true, {"R134a"}, {"L"}, 0, Curve::C17L},
        {true, kOther, {"HA", "HB", "HJ", "A", "B", "J", "DV", "DVX"}, 0, Curve::C17},
        {true, kOther, {"C"}, 0, Curve::C08},
        {true, kOther, {"K"}, 0, Curve::PartLoad},
        {true, kOther, {"DVH"}, 0, Curve::C15},
        {true, kOther, {"L"}, 0, Curve::C17L},
        {false, kOther, {"HA", "HJ", "A", "J"}, 0, Curve::C10},
        {false, kOther, {"HB", "B", "DV", "DVX"}, 0, Curve::C09},
        {false, {"R404A"}, {"K"}, 0, Curve::C14},
        {false, kOtherNot404, {"K"}, 0, Curve::PartLoad},
        {false, kOther, {"C"}, 0, Curve::C13},
        {false, kOther, {"L"}, 0, Curve::C12},
        {false, kOther, {"DVH"}, 0, Curve::C07},
        {false, {"AMMONIA"}, {"HA", "HB", "HJ", "A", "B", "J", "DV", "DVX", "DVH"}, 1, Curve::C05},
        {false, {"AMMONIA"}, {"HA", "HB", "HJ", "A", "B", "J", "DV", "DVX", "DVH"}, 2, Curve::C03},
        {false, {"AMMONIA"}, {"HA", "HB", "HJ", "A", "B", "J", "DV", "DVX", "DVH"}, 3, Curve::C03},
        {false, {"AMMONIA"}, {"C"}, 0, Curve::C02},
        {false, {"AMMONIA"}, {"K"}, 0, Curve::AB85},
        {false, {"AMMONIA"}, {"L"}, 0, Curve::C11},
        {false, {"R134a"}, {"HA", "HJ", "A", "J"}, 0, Curve::C18},
        {false, {"R134a"}, {"HB", "B", "DV", "DVX"}, 0, Curve::Ideal},
        {false, {"R134a"}, {"K"}, 0, Curve::C16},
        {false, {"R134a"}, {"C"}, 0, Curve::Plus5},
        {false, {"R134a"}, {"L"}, 0, Curve::C12},
        {false, {"R134a"}, {"DVH"}, 0, Curve::C07},
    };
    return rows;
}

}  // namespace

// Tries 5 refrigerants, 2 booster states, 12 series and 3 screens, 360 combinations, and
// recognises the chosen curve by its value.
TEST(CalcDischargeTemp, ChoosesTheCurveOfEveryRow) {
    const Props& props = TestProps();
    const std::vector<std::string> allSeries = {"HA", "HB", "HJ", "A",  "B",   "J",
                                                "C",  "K",  "L",  "DV", "DVX", "DVH"};
    const std::vector<std::string> refrigerants = {"AMMONIA", "R134a", "R22", "R404A", "R12"};

    for (const auto& refrigerant : refrigerants) {
        // Worked out anew for each refrigerant because k changes with it. The uniqueness check
        // that follows must also hold each time, or an equal value could hide a wrong choice.
        const auto values = CurveValues(props, refrigerant);
        // The test point tells every curve apart, so an equal value names the curve.
        for (auto a = values.begin(); a != values.end(); ++a)
            for (auto b = std::next(a); b != values.end(); ++b)
                ASSERT_NE(a->second, b->second)
                    << refrigerant << " curves " << int(a->first) << "/" << int(b->first);

        for (bool booster : {true, false}) {
            for (const auto& series : allSeries) {
                for (std::int16_t screen : {1, 2, 3}) {
                    // Exactly one row of the table covers every offered combination.
                    Curve expected = Curve::None;
                    int matches = 0;
                    for (const auto& row : ChoiceTable()) {
                        if (row.booster != booster || (row.screen != 0 && row.screen != screen)) continue;
                        // Whole names are compared, so B doesn't match a row that lists just HB.
                        if (std::find(row.refrigerants.begin(), row.refrigerants.end(), refrigerant) ==
                                row.refrigerants.end() ||
                            std::find(row.series.begin(), row.series.end(), series) == row.series.end())
                            continue;
                        expected = row.curve;
                        ++matches;
                    }
                    // Stops the test at once, since with no match expected would still be None,
                    // and with several it would be just the last row found.
                    ASSERT_EQ(matches, 1) << refrigerant << " " << series << " booster " << booster;

                    // No curve gives a temperature below absolute zero, so a Td that was left
                    // untouched can't pass for a result.
                    float Td = -999.0f;
                    recip::CalcDischargeTemp(props, refrigerant, series, booster ? -1 : 0, screen, kTs, kPs,
                                             kPd, kN, Td);
                    // Exact equality is right here: the same function runs with the same float
                    // arguments, so the slightest difference means another curve or other inputs.
                    EXPECT_EQ(Td, values.at(expected))
                        << refrigerant << " " << series << " booster " << booster << " screen " << screen
                        << " expected curve " << int(expected);
                }
            }
        }
    }
}

// Spells out selected choices with their coefficients, independently of ChoiceTable and, in part,
// of the curve functions.
TEST(CalcDischargeTemp, StatedChoices) {
    const Props& props = TestProps();
    // Wraps the output parameter as a return value and fixes temperature and pressures at the test
    // point. Just the speed can vary.
    const auto td = [&](const char* refrigerant, const char* series, std::int16_t booster,
                        std::int16_t screen, float n = kN) {
        float Td = -999.0f;
        recip::CalcDischargeTemp(props, refrigerant, series, booster, screen, kTs, kPs, kPd, n, Td);
        return Td;
    };
    const double kR22 = props.Akappa("R22");

    // Ammonia HB off booster: screen 1 takes 0.68683/0.43146, screens 2 and 3 0.75758/0.38727, k = 1.31.
    const double rx = std::pow(kPd / kPs, 0.31 / 1.31);
    // With rx about 1.4246, screen 1 gives 275 x 1.4099 - 273, about 114.7 degrees, and screens 2
    // and 3 give about 130.3, so a mixed-up screen is far outside the tolerance.
    EXPECT_NEAR(td("AMMONIA", "HB", 0, 1), (kTs + 273) * (0.68683 * rx + 0.43146) - 273, 1e-4);
    EXPECT_NEAR(td("AMMONIA", "HB", 0, 2), (kTs + 273) * (0.75758 * rx + 0.38727) - 273, 1e-4);
    EXPECT_NEAR(td("AMMONIA", "HB", 0, 3), (kTs + 273) * (0.75758 * rx + 0.38727) - 273, 1e-4);

    // R134a: C off booster is the isentropic value in kelvin times 1.05, HB the isentropic value.
    const double x134 = (props.Akappa("R134a") - 1) / props.Akappa("R134a");
    // Kept in kelvin so that the 1.05 for series C can be applied before the conversion to
    // Celsius.
    const double ideal134 = (kTs + 273.15) * std::pow(kPd / kPs, x134);
    EXPECT_NEAR(td("R134a", "HB", 0, 3), ideal134 - 273.15, 1e-4);
    EXPECT_NEAR(td("R134a", "C", 0, 3), 1.05 * ideal134 - 273.15, 1e-4);

    // Booster R22 on L at 1000 rpm: curve 17 at 0.6 x 1000 + 400 = 1000 rpm, speed term 0.15 x 1.0.
    const double rx22 = std::pow(kPd / kPs, (kR22 - 1) / kR22);
    EXPECT_NEAR(td("R22", "L", -1, 3, 1000.0f),
                (kTs + 273) * (0.75 * rx22 - 0.037 * kPs + 0.355 + 0.15) - 273, 1e-4);
    // and at 1500 rpm at 1300 rpm.
    EXPECT_EQ(td("R22", "L", -1, 3, 1500.0f), recip::CalcDischargeTempCurve17(kR22, kTs, kPs, kPd, 1300.0f));

    // K off booster: R404A takes curve 14, R22 and R12 the part-load curve.
    EXPECT_EQ(td("R404A", "K", 0, 3),
              recip::CalcDischargeTempCurve14(props.Akappa("R404A"), kPd, kPs, kN, kTs));
    EXPECT_EQ(td("R12", "K", 0, 3), recip::CalcDischargeTempPartLoad(props, "R12", kPd, kPs, kN, kTs, 6, 6));

    // Booster on HB: R134a the isentropic value, R22 and R404A curve 17.
    EXPECT_NEAR(td("R134a", "HB", -1, 3), ideal134 - 273.15, 1e-4);
    EXPECT_EQ(td("R404A", "HB", -1, 3),
              recip::CalcDischargeTempCurve17(props.Akappa("R404A"), kTs, kPs, kPd, kN));
}

// Series names must match in full and in case: lower-case ha and the longer HAX and DVHX find no
// curve. No exception is thrown, so a caller sees this as a temperature of 0.
TEST(CalcDischargeTemp, WithoutARowTdIsZero) {
    const Props& props = TestProps();
    for (const char* series : {"X", "ha", "", "HAX", "DVHX"}) {
        for (std::int16_t booster : {0, -1}) {
            // Starts away from 0 to prove that the call writes the zero itself.
            float Td = 55.0f;
            recip::CalcDischargeTemp(props, "R22", series, booster, 3, kTs, kPs, kPd, kN, Td);
            EXPECT_EQ(Td, 0.0f) << series;
        }
    }
}

// Bad input must end in ArithmeticFault rather than in a NaN or infinite temperature, whether the
// trouble comes from an input, a step in between or the final value.
TEST(CalcDischargeTemp, ArithmeticFaultsThrow) {
    const Props& props = TestProps();
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* refrigerant;
        const char* series;
        std::int16_t booster;
        float Ts, Ps, Pd, n;
    };
    // In the last row the ratio is 3e68. Raised to 0.5466 it is about 2.7e37, which still fits a
    // float, but times 0.288476 x 273 it comes to about 2e39, above the single-precision limit of
    // 3.4e38.
    const Case cases[] = {
        {"R22", "HA", 0, 0.0f, 0.0f, 14.0f, 1200.0f},      // suction pressure 0: division by zero
        {"R22", "HA", 0, 0.0f, 3.0f, -14.0f, 1200.0f},     // negative ratio to a fractional power
        {"R404A", "K", 0, 0.0f, 0.0f, 14.0f, 1200.0f},     // P1^-0.49 at P1 = 0
        {"R22", "DVH", -1, 0.0f, 3.0f, -1.0f, 1200.0f},    // root of a negative number in curve 15
        {"ammonia", "HA", 0, 0.0f, 3.0f, 14.0f, 1200.0f},  // unknown name: k = 0
        {"R22", "HB", 0, nan, 3.0f, 14.0f, 1200.0f},       {"R22", "HB", 0, inf, 3.0f, 14.0f, 1200.0f},
        {"R22", "HB", 0, 0.0f, 3.0f, inf, 1200.0f},        {"AMMONIA", "K", 0, 0.0f, 3.0f, 14.0f, nan},
        {"R22", "L", 0, 0.0f, 3.0f, 14.0f, 3e38f},          // n^2 term beyond single range
        {"AMMONIA", "C", 0, 0.0f, 1e-30f, 3e38f, 1200.0f},  // result beyond single range
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.refrigerant) + " " + c.series);
        float Td = 55.0f;
        EXPECT_THROW(
            recip::CalcDischargeTemp(props, c.refrigerant, c.series, c.booster, 3, c.Ts, c.Ps, c.Pd, c.n, Td),
            rt::ArithmeticFault)
            << c.refrigerant << " " << c.series << " Ts=" << c.Ts << " Pd=" << c.Pd;
        EXPECT_EQ(Td, 0.0f);  // set before the curve ran
    }
}

// Every series with every refrigerant it is offered with, both booster flags and all three
// screens over the operating grid: finite temperatures or a clean fault, never NaN or inf.
TEST(CalcDischargeTemp, SweepGivesFiniteValuesOrCleanFaults) {
    const Props& props = TestProps();
    const std::vector<std::string> mainRefrigerants = {"AMMONIA", "R22", "R134a", "R404A", "R507A",
                                                       "PROPANE", "R12", "R23",   "R502"};
    // Pairs groups of series with the refrigerants to run them with. The sweep doesn't cross the
    // groups, so K, for example, isn't run with propane.
    const std::vector<std::pair<std::vector<std::string>, std::vector<std::string>>> offered = {
        {{"HA", "HB", "HJ", "A", "B", "J", "C"}, mainRefrigerants},
        {{"K"}, {"AMMONIA", "R22", "R134a", "R404A", "R507A", "R12"}},
        {{"L"}, {"AMMONIA", "R22", "R134a", "R404A", "R507A"}},
        {{"DV", "DVH", "DVX"}, {"R22", "R404A", "R507A", "R13B1"}},
    };
    int finite = 0, faults = 0;
    for (const auto& [seriesList, refrigerants] : offered) {
        for (const auto& refrigerant : refrigerants) {
            // Te and Tc are the evaporating and condensing temperatures, from which the two
            // pressures are derived. They make 7 x 4 = 28 points for each refrigerant in a group.
            for (int Te = -50; Te <= 10; Te += 10) {
                for (int Tc = 20; Tc <= 50; Tc += 10) {
                    double Ps = 0, Pd = 0;
                    try {
                        Ps = props.Zpres(refrigerant, Te);
                        Pd = props.Zpres(refrigerant, Tc);
                    } catch (const rt::ArithmeticFault&) {
                        // Counts once for the whole point, although it skips the series, booster,
                        // screen and speed loops below. The total therefore isn't a number of
                        // failed curve calls.
                        ++faults;  // outside the refrigerant's range: no point to compute
                        continue;
                    }
                    for (const auto& series : seriesList) {
                        for (std::int16_t booster : {0, -1}) {
                            for (std::int16_t screen : {1, 2, 3}) {
                                for (int n = 400; n <= 1800; n += 200) {
                                    float Td = 0;
                                    try {
                                        // The suction gas is taken 5 degrees above evaporation. A
                                        // fault here skips just this one combination, and any
                                        // other exception type would fail the test.
                                        recip::CalcDischargeTemp(props, refrigerant, series, booster, screen,
                                                                 Te + 5.0f, static_cast<float>(Ps),
                                                                 static_cast<float>(Pd),
                                                                 static_cast<float>(n), Td);
                                        ASSERT_TRUE(std::isfinite(Td)) << refrigerant << " " << series;
                                        ++finite;
                                    } catch (const rt::ArithmeticFault&) {
                                        ++faults;
                                    }
                                }
                            }
                        }
                    }
                }
            }
        }
    }
    // Guards against a sweep that passes because nearly everything faulted. The grid holds 86
    // series and refrigerant pairs x 28 points x 48 settings = 115584 combinations, so the limit
    // is under a tenth of it.
    EXPECT_GT(finite, 10000);
    // Puts the fault count in the test report without judging it, as faults are an accepted
    // outcome here.
    RecordProperty("faults", faults);
}
