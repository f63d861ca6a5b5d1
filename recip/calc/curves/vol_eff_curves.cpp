/*
 * Turns the pressures, specific volumes or temperatures of one stage into its volumetric
 * efficiency by fitted formulas. Most are a straight line in the RootK term, with an intercept and
 * slope that can also depend on speed, suction pressure or cylinder count. The functions hold no
 * state; RootK supplies the pressure term and Single narrows the finished double once, at the end.
 * The order of pressures and speed differs between curves, and as all are doubles the compiler
 * accepts a swapped call.
 */
#include "recip/calc/curves/vol_eff_curves.h"

#include <algorithm>

#include "platform/runtime/checked_math.h"
#include "platform/runtime/number_semantics.h"

namespace verko::recip {

namespace ck = rt::checked;

namespace {

// The callers hold the curve value in single precision; a value that does not fit (or is
using rt::checked::Single;

// r^(1/k), the polytropic re-expansion term that nearly every curve is fitted on.
double RootK(double k, double P1, double P2) {
    // For k = 1.31 and P2 / P1 = 4 the term is about 2.88; at equal pressures it is 1. Both
    // divisions are checked, so a zero P1 or k faults here and not as an infinity further on.
    return ck::Pow(ck::Div(P2, P1), ck::Div(1.0, k));
}

}  // namespace

float ConstVolEffSixTenths(double, double, double) {
    return 0.6f;
}

float CalcVolEffCurve01(double k, double P1, double P2) {
    return Single(0.963 - 0.0528 * RootK(k, P1, P2));
}

float CalcVolEffCurve02(double k, double P1, double P2) {
    return Single(0.819 - 0.0379 * RootK(k, P1, P2));
}

float CalcVolEffCurve03(double k, double P1, double P2) {
    return Single(0.987 - 0.0595 * RootK(k, P1, P2));
}

float CalcVolEffCurve04(double k, double P1, double P2) {
    return Single(1.0 - 0.1079 * RootK(k, P1, P2));
}

float CalcVolEffCurve05(double k, double P1, double P2) {
    return Single(1.0 - 0.0661994 * RootK(k, P1, P2));
}

float CalcVolEffCurve06(double k, double P2, double P1, double) {
    return Single(0.7675 - 0.04 * RootK(k, P1, P2));
}

float CalcVolEffCurve07(double k, double P1, double P2) {
    return Single(1.01 - 0.06947 * RootK(k, P1, P2));
}

float CalcVolEffCurve08(double k, double P1, double P2) {
    return Single(0.987 - 0.0595 * RootK(k, P1, P2));
}

float CalcVolEffCurve09(double k, double P1, double P2) {
    return Single((1.31852 - 0.167165 * RootK(k, P1, P2)) * 1.04);
}

float CalcVolEffLinear(double T1, double T2) {
    return Single(1.289 + 0.018 * T1 - 0.0108 * T2);
}

float CalcVolEffCurve11(double k, double P1, double P2) {
    return Single(1.019283 - 0.104153 * RootK(k, P1, P2));
}

float CalcVolEffAmmoniaSingleStage(double T2, double P2, double P1) {
    const double r = ck::Div(P2, P1);
    // A fixed exponent replaces 1/k, so no k is passed. At r = 1 and T2 = 30 the result is 0.9,
    // and each further 10 degC of T2 takes off 0.02.
    return Single(0.9 - 0.06 * (ck::Pow(r, 0.78125) - 1.0) - 0.002 * (T2 - 30.0));
}

float CalcVolEffCurve12(double k, double P1, double P2) {
    // Whatever P1 is, the result is 0.268 where the root term is 6.7; P1 only turns the line about
    // that point.
    return Single(0.268 + (ck::Div(0.106757, P1) - 0.122493) * (RootK(k, P1, P2) - 6.7));
}

float CalcVolEffCurve13(double k, double P1, double P2, double n) {
    const double nk = n / 1000.0;
    return Single((1.135 - 0.09906 * nk) + (0.0172 * nk - 0.107) * RootK(k, P1, P2));
}

float CalcVolEffCurve14(double k, double n, double P1, double P2) {
    return Single(-0.07552025 * RootK(k, P1, P2) + (-5.6086e-8 * n * n + 5.7317e-5 * n + 1.006));
}

float CalcVolEffCurve15(double k, double P2, double P1, double n) {
    return Single((0.9178517 + 2.841391e-4 * n - 1.520451e-7 * n * n) +
                  (-0.072281 - 3.877613e-5 * n + 2.153945e-8 * n * n) * RootK(k, P1, P2));
}

float CalcVolEffCurve16(double k, double P1, double P2, double n) {
    const double nk = n / 1000.0;
    return Single((1.0852 - 0.0831 * nk) + (0.00712 * nk - 0.0795) * RootK(k, P1, P2));
}

// The speed term is held constant below 1000 rpm.
float CalcVolEffCurve17(double k, double P1, double P2, double n) {
    // The speed is checked before std::max because std::max(1.0, NaN) returns 1.0: an invalid
    // speed would otherwise pass as 1000 rpm. Curves 18 and 19 do the same with 0.8.
    const double b = std::max(1.0, ck::Finite(n) / 1000.0);
    return Single((1.1773 - 0.1713 * b) - (0.0821 - 0.01576 * b) * RootK(k, P1, P2));
}

// The speed term is held constant below 800 rpm.
float CalcVolEffCurve18(double k, double P1, double P2, double n) {
    const double b = std::max(0.8, ck::Finite(n) / 1000.0);
    return Single((1.11 - 0.15 * b) - (0.058 - 0.005 * b) * RootK(k, P1, P2));
}

float CalcVolEffCurve19(double k, double P1, double P2, double n) {
    const double b = std::max(0.8, ck::Finite(n) / 1000.0);
    return Single(1.036 - 0.15 * b - ck::Div(0.03, P1) - 0.0425 * RootK(k, P1, P2));
}

float CalcVolEffCurve20(double k, double n, double P1, double P2) {
    const double dp = P1 - 6.278402;
    return Single((1.04501 + 8.21859e-6 * n - 2.7302e-8 * n * n) - 0.003455027 * dp * dp +
                  (2.40361e-5 * n - 0.121482) * RootK(k, P1, P2));
}

// The intermediate pressure enters as 1.168244 P2 - 0.125484, as in the DVH power curves.
float CalcVolEffCurve21(double k, double P1, double P2) {
    const double re = ck::Div(1.168244 * P2 - 0.125484, P1);
    return Single(0.727183 + ck::Div(0.03821067, P1) - ck::Div(0.0129958, P1 * P1) -
                  0.0283695 * ck::Pow(re, ck::Div(1.0, k)));
}

float CalcVolEffCurve22(double n, double vs, double vd) {
    const double nk = n / 1000.0;
    return Single(0.959581 + 0.018063 * nk + (0.103372 * nk - 1.67314) * vs +
                  (0.00356439 * vs - 0.0938759 + 0.434771 * vs * vs) * (ck::Div(vs, vd) - 1.0));
}

float CalcVolEffCurve23(double k, std::int16_t Z, double n, double P1, double P2) {
    const double bracket = (0.778712 + 0.0930031 * P1 - 0.00844626 * P1 * P1) - 3.64952e-5 * n +
                           (-0.020928 * P1 - 0.0334255 + 0.00217429 * P1 * P1) * RootK(k, P1, P2);
    // The cylinder factor is 1 at Z = 8 and rises for fewer cylinders: Z = 4 gives 1.0553 -
    // 0.02765 = 1.02765.
    return Single(bracket * (1.0553 - 0.0553 * Z / 8.0));
}

float CalcVolEffCurve24(double k, double P2, double P1, double n) {
    // s is the distance from a reference speed that falls as P1 rises. At P1 = 1 it is 0 near 1432
    // rpm, and the factor of s * s is negative there, so the efficiency drops on both sides of
    // that speed.
    const double s = n + 3.4173 * P1 * P1 + 8.8699 * P1 - 1444.14;
    return Single(-0.0831424 * RootK(k, P1, P2) +
                  (5.25502e-9 * P1 * P1 - 8.684e-8 * P1 + 5.25074e-8) * s * s +
                  (-9.94807e-4 * P1 * P1 + 0.016316 * P1 + 0.971841));
}

float CalcVolEffR134a(std::string_view refrigerant, std::string_view series, double T1, double T2) {
    double c = 0;
    // HA and HB take this line for any refrigerant, while K and C need R134a. C lies 0.05 below
    // the others at equal temperatures.
    if (series == "HA" || series == "HB" || (series == "K" && refrigerant == "R134a"))
        c = 1.31;
    else if (series == "C" && refrigerant == "R134a")
        c = 1.26;
    else
        return 0.0f;
    return Single(0.017 * T1 + c - 0.0085 * T2);
}

}  // namespace verko::recip
