/*
 * Computes shaft power from fitted formulas, mostly as a gas term, the ideal compression work k/(k
 * - 1) * P1 * (r^x - 1), plus a friction term. Some curves sum both as torque in kgf.m and convert
 * at the end with 2 * pi * n / 60; others add friction to a gas power already in kW, or scale a
 * specific power by displacement. Non-finite inputs are refused first, the work is done in double,
 * and Single narrows the result. Nothing is kept between calls, so the curves can be called in any
 * order.
 */
#include "recip/calc/curves/shaft_power_curves.h"

#include <algorithm>
#include <cmath>

#include "platform/runtime/checked_math.h"
#include "platform/runtime/number_semantics.h"
#include "recip/calc/curves/point_performance.h"

namespace verko::recip {

namespace ck = rt::checked;

namespace {

// The callers hold the curve value in single precision; a value that does not fit (or is
using rt::checked::Single;

// Arguments that are not numbers would only turn into a NaN result further down; refuse
// them at the door so a failed point says so cleanly.
template <typename... Ts>
void RequireFinite(Ts... values) {
    (ck::Finite(static_cast<double>(values)), ...);
}

// x = (k - 1)/k.
double X(double k) {
    // For k = 1.31 this is 0.31 / 1.31, about 0.2366. At k = 1 it is 0, which makes the curves
    // that divide by it fault.
    return ck::Div(k - 1.0, k);
}

// r^x - 1, the compression-work factor of every gas term.
double WorkFactor(double k, double P1, double P2) {
    // Suction comes first and discharge second. Equal pressures give 0; k = 1.31 with a ratio of 4
    // gives about 0.388.
    return ck::Pow(ck::Div(P2, P1), X(k)) - 1.0;
}

// Displacement (m3/h) of m cylinders of the series; the bore and stroke are not needed here.
float Displacement(std::string_view series, float n, std::int16_t m) {
    float V = 0.0f;
    float D = 0.0f;
    float L = 0.0f;
    CalcDisplacement(series, n, m, V, D, L);
    return V;
}

// Gas torque (kgf.m) of one two-stage stage with suction flow Q from Pa to Pb; this pi is
// 3.141592 in every two-stage curve.
double StageGasTorque(double k, double n, double Q, double Pa, double Pb) {
    // Q / n / 60 is the volume per turn in m3, 10000 turns kgf/cm2 into kgf/m2, and dividing by 2
    // * pi turns work per turn into torque. With Q = 100 and n = 1000 this is about 2.653; for k =
    // 1.31, Pa = 1 and Pb = 4 the torque is then about 4.35 kgf.m. A speed of 0 faults here.
    const double flowPerTurn = ck::Div(Q / 2.0 / 3.141592, n) / 60.0 * 10000.0;
    return ck::Div(k, k - 1.0) * flowPerTurn * Pa * WorkFactor(k, Pa, Pb);
}

// The two-stage curves turn their torque into kW the same way.
float TwoStagePower(double T, double n) {
    // 9.80665 takes kgf.m to N.m and 1000 takes W to kW. The curves that divide by 102 come out
    // about 0.03 % lower for the same torque.
    return Single(2.0 * T * 3.141592 * n / 60.0 * 9.80665 / 1000.0);
}

}  // namespace

// Discharge pressure comes before suction here, the reverse of WorkFactor; both are floats, so a
// swapped call still compiles.
float CalcAdiabaticPower(double k, float P2, float P1, float Q) {
    RequireFinite(k, P2, P1, Q);
    // 10000 converts kgf/cm2 to kgf/m2, 3600 hours to seconds, and 102 kgf.m/s make one kW. For k
    // = 1.31, P1 = 1, P2 = 4 and Q = 100 the result is about 4.47 kW.
    return Single(P1 * ck::Div(k, k - 1.0) * Q * WorkFactor(k, P1, P2) * 10000.0 / 102.0 / 3600.0);
}

float ApplyPowerMargin105(std::int16_t m, float W) {
    RequireFinite(W);
    if (m == 2) return Single(1.05 * W);
    return W;
}

// ---- Curves per 100 m3/h of displacement ----

float CalcShaftPowerAmmoniaSingleStage(float T2, float P2, float P1, float V) {
    RequireFinite(T2, P2, P1, V);
    const double r = ck::Div(P2, P1);
    // The exponent is fixed for ammonia, so no k is taken. With P1 = 1, P2 = 4 and T2 = 30 the
    // divisor is 1.04 and gas is about 4.21; adding 1.55 gives 5.76 kW per 100 m3/h, or 11.5 kW at
    // V = 200.
    const double gas = ck::Div(12.33 * P1 * (ck::Pow(r, 0.219) - 1.0),
                               0.94 + 0.025 * r + 0.005 * (static_cast<double>(T2) - 30.0));
    return Single(V / 100.0 * (gas + 1.55));
}

float CalcShaftPowerAmmoniaBooster(std::string_view series, std::int16_t m, float n, float T2, float P2,
                                   float P1) {
    RequireFinite(n, T2, P2, P1);
    const float V = Displacement(series, n, m);
    const double r = ck::Div(P2, P1);
    // The divisor plays the part of an efficiency: r = 3 and T2 = -10 give 0.537 + 0.357 - 0.0375
    // = 0.8565. The displacement covers only the m cylinders passed in.
    const double gas = ck::Div(12.33 * P1 * (ck::Pow(r, 0.219) - 1.0), 0.537 + 0.119 * r + 0.00375 * T2);
    return Single(V / 100.0 * (gas + 1.55));
}

float CalcShaftPowerR134a(const Props& props, std::string_view refrigerant, std::string_view series,
                          std::int16_t Z, float n, float P1, float P2, float T2) {
    RequireFinite(n, P1, P2, T2);
    const float V = Displacement(series, n, Z);
    // This is the library's own value, without the fixed ammonia figure that Kappa substitutes.
    const double k = props.Akappa(refrigerant);
    const double r = ck::Div(P2, P1);
    // Efficiency constant of the fit; series without one leave it 0 and the division fails.
    double a = 0.0;
    if (series == "HA" || series == "HB" || (series == "K" && refrigerant == "R134a")) {
        // HA and HB accept any refrigerant here, while K and C need exactly "R134a". At r = 4 and
        // T2 = 40 this gives 1.2512 against 1.2012 for C, so C needs more gas power at the same
        // point.
        a = 0.738 + 0.0583 * r + 0.007 * T2;
    } else if (series == "C" && refrigerant == "R134a") {
        a = 0.688 + 0.0583 * r + 0.007 * T2;
    }
    const double gas = ck::Div(ck::Div(k, k - 1.0) * P1 * WorkFactor(k, P1, P2), a);
    return Single(V / 100.0 * (gas + 1.55));
}

// ---- Torque curves of the series HA, HB, HJ, A, B, J ----

float CalcShaftPowerCurve02(double k, float P1, float P2, std::int16_t Z, float n) {
    RequireFinite(k, P1, P2, n);
    // One fit covers gas and friction together for four cylinders, which is why no volumetric
    // efficiency is taken. With P1 = 2 and a work factor of 0.4, Z = 4 gives about 44.1 kgf.m and
    // Z = 6 half as much again.
    const double T = Z / 4.0 * (30.6099 + (62.3618 * P1 - 90.9529) * WorkFactor(k, P1, P2));
    return Single(T * 2.0 * 3.14159 * n / 102.0 / 60.0);
}

float CalcShaftPowerCurve03(double k, float P1, float P2, float V, std::int16_t Z, float n, float etaV) {
    RequireFinite(k, P1, P2, V, n, etaV);
    const double nk = n / 1000.0;
    const double gas = ck::Div(1.0, X(k)) * V * P1 * WorkFactor(k, P1, P2) * etaV * 10000.0 / 102.0 / 3600.0;
    // Friction is already in kW, like gas, so it must not go through the torque conversion. At
    // 1000 rpm and P1 = 1 it is 6.83 kW for six cylinders.
    const double friction = ((-0.8425 - 0.9323 * P1) + (7.424 + 1.1822 * P1) * nk) * Z / 6.0;
    return Single(gas + friction);
}

float CalcShaftPowerCurve05(double k, float P1, float P2, float V, std::int16_t Z, float n, float etaV) {
    RequireFinite(k, P1, P2, V, n, etaV);
    const double nk = n / 1000.0;
    const double gas = ck::Div(1.0, X(k)) * V * P1 * WorkFactor(k, P1, P2) * etaV * 10000.0 / 102.0 / 3600.0;
    // This friction is also in kW, fitted for four cylinders and dependent on the pressure ratio.
    // At 1000 rpm, P1 = 1 and r = 4 it is 9.605 - 0.767, about 8.84 kW for Z = 4.
    const double friction = ((9.33255 * nk - 1.23564) + (4.19434 * nk - 2.68618) * P1 +
                             ((-0.045 - 0.24199 * nk) + (0.46307 - 0.36795 * nk) * P1) * ck::Div(P2, P1)) *
                            Z / 4.0;
    return Single(gas + friction);
}

float CalcShaftPowerCurve06(double k, float P1, float P2, std::int16_t Z, std::int16_t Zu, float n,
                            float etaV, double F) {
    RequireFinite(k, P1, P2, n, etaV, F);
    const double P1d = P1;
    // The constant friction belongs to the whole machine and is shared out by Z / Zu: six of eight
    // cylinders carry (3.0 + 2.4) * 6 / 8 = 4.05 kgf.m. The two suction terms together peak near
    // P1 = 2.77. A Zu of 0 faults.
    const double T = ck::Div(1.0, X(k)) * (1.0 / 6.2832) * 13.2732 * Z * P1d * WorkFactor(k, P1, P2) * etaV +
                     (3.0 + 0.3 * Zu) * ck::Div(Z, Zu) + 2.3 * Z * F * P1d - 0.415 * Z * F * P1d * P1d -
                     0.067 * Z * P2;
    return Single(T * 2.0 * 3.1416 * n / 102.0 / 60.0);
}

float CalcShaftPowerCurve07(double k, float P1, float P2, std::int16_t Z, float n, float etaV, double F) {
    RequireFinite(k, P1, P2, n, etaV, F);
    // The speed terms stay at their 1000 rpm value below 1000 rpm.
    const double b = std::max(1.0, n / 1000.0);
    // Only friction uses the limited b; the conversion to power keeps the real n. At b = 1 the
    // constant part is 0.95 kgf.m per cylinder.
    const double T = ck::Div(1.0, X(k)) * (1.0 / 6.2832) * 5.3871 * Z * P1 * WorkFactor(k, P1, P2) * etaV +
                     (6.7 * b - 3.5 - 2.25 * b * b) * Z + 0.11 * b * b * Z * F * P1;
    return Single(T * 2.0 * 3.14159 * n / 102.0 / 60.0);
}

float CalcShaftPowerCurve08(double k, float P1, float P2, std::int16_t Z, float n, float etaV, double F) {
    RequireFinite(k, P1, P2, n, etaV, F);
    // The speed terms stay at their 800 rpm value below 800 rpm.
    const double g = std::max(0.8, n / 1000.0);
    // At g = 0.8 the constant part is 2.67 kgf.m per cylinder. The discharge-pressure coefficient
    // is negative at ordinary speeds, -0.067 at 1000 rpm, so a higher P2 lowers this friction
    // term.
    const double T = ck::Div(1.0, X(k)) * (1.0 / 6.2832) * 13.2732 * Z * P1 * WorkFactor(k, P1, P2) * etaV +
                     (2.95 - 0.35 * g) * Z + 0.52 * g * g * Z * F * P1 + (0.025 * g - 0.092) * Z * P2;
    return Single(T * 2.0 * 3.1416 * n / 102.0 / 60.0);
}

float CalcShaftPowerCurve09(double k, float P1, float P2, std::int16_t Z, std::int16_t Zu, float n,
                            float etaV, double F) {
    RequireFinite(k, P1, P2, n, etaV, F);
    const double b = std::max(1.0, n / 1000.0);
    const double P1d = P1;
    // The machine's constant friction grows with speed and is split by Z / Zu. For Zu = 8 and Z =
    // 6 it is 3.38 * 0.75 = 2.535 kgf.m up to 1000 rpm and 4.185 at 1500 rpm.
    const double T = ck::Div(1.0, X(k)) * (1.0 / 6.2832) * 5.3871 * Z * P1d * WorkFactor(k, P1, P2) * etaV +
                     (2.5 + 0.55 * (b - 0.8) * Zu) * ck::Div(Z, Zu) + 0.934 * Z * F * P1d -
                     0.169 * Z * F * P1d * P1d - 0.027 * Z * P2;
    return Single(T * 2.0 * 3.1416 * n / 102.0 / 60.0);
}

float CalcShaftPowerMainSeries(double k, float P1, float P2, std::int16_t Z, float n, float etaV) {
    RequireFinite(k, P1, P2, n, etaV);
    const double nk = n / 1000.0;
    // The displacement is that of "HA" whichever series the caller is working on, so the gas flow
    // is tied to that geometry.
    const float Q = Single(Displacement("HA", n, Z) * static_cast<double>(etaV));
    // The 1 is not subtracted as in WorkFactor: at equal pressures rx is 1 and the friction terms
    // multiplied by it remain.
    const double rx = ck::Pow(ck::Div(P2, P1), X(k));
    const double friction = Z / 6.0 *
                            ((5.511 * nk - 3.753) + (7.764 * nk - 4.375) * P1 +
                             ((6.004 - 3.613 * nk) + (3.238 - 5.75 * nk) * P1) * rx);
    // Only friction is a torque and goes through the speed conversion; the adiabatic part is
    // already in kW.
    return Single(CalcAdiabaticPower(k, P2, P1, Q) + friction * 2.0 * 3.14159 * n / 102.0 / 60.0);
}

// ---- Curves of the series C ----

float CalcShaftPowerCurve01(double k, float P1, float P2, std::int16_t Z, float n) {
    RequireFinite(k, P1, P2, n);
    // The form is that of curve 02, but fitted for six cylinders. The work-factor slope changes
    // sign near P1 = 1.62.
    const double T = Z / 6.0 * (4.192 + (13.04849 * P1 - 21.17196) * WorkFactor(k, P1, P2));
    return Single(T * 2.0 * 3.14159 * n / 102.0 / 60.0);
}

float CalcShaftPowerCurve10(double k, float P1, float P2, std::int16_t z, std::int16_t Z, float n, float etaV,
                            double F, double rhoS, float P8) {
    RequireFinite(k, P1, P2, n, etaV, F, rhoS, P8);
    const double nk = n / 1000.0;
    // Gas torque counts the working cylinders z, while the friction below counts all Z, because
    // unloaded cylinders still move.
    const double Tg = ck::Div(1.0, X(k)) * 1.65915 / 6.2832 * z * P1 * WorkFactor(k, P1, P2) * etaV;
    // Below the suction density 8.94 the friction follows the suction pressure alone; from
    // there on it is anchored at the pressure of that density and grows with speed.
    double Tf = 0.0;
    if (rhoS < 8.94) {
        Tf = 2.0 / 15.0 * Z + 0.1 * Z * P1 * F;
    } else {
        // At P1 = P8 the pressure difference is 0 and this anchor equals the low-density formula,
        // so the two expressions meet there.
        const double t = 2.0 / 15.0 * Z + 0.1 * Z * P8 * F;
        const double dP = static_cast<double>(P1) - P8;
        if (n <= 1500.0) {
            Tf = t + 0.01 * Z * F * nk * nk * dP;
        } else {
            // Above 1500 rpm the coefficient itself rises with speed: at 2000 rpm c is 0.025,
            // against the fixed 0.01 used up to 1500 rpm.
            const double c = (0.15 * nk - 0.15) / 6.0;
            Tf = t + c * Z * F * nk * nk * dP;
        }
    }
    return Single((Tg + Tf) * 2.0 * 3.14159 * n / 102.0 / 60.0);
}

float CalcShaftPowerSmallBoreB(double k, float P1, float P2, std::int16_t z, std::int16_t Z, float n,
                               float etaV) {
    RequireFinite(k, P1, P2, n, etaV);
    const double nd = n;
    const double P1d = P1;
    const double r = ck::Div(P2, P1);
    // Friction is quadratic in suction pressure and linear in speed and pressure ratio, fitted for
    // eight cylinders and scaled by the full count Z.
    const double Tf = ((2.995 + 0.0008476 * nd) + (0.000169843 * nd - 1.11481) * P1d +
                       (0.0949136 - 9.20667e-6 * nd) * P1d * P1d +
                       r * ((-4.436e-5 * nd - 0.466577) + (0.382248 - 2.08367e-5 * nd) * P1d +
                            (-1.636e-6 * nd - 0.0192175) * P1d * P1d)) /
                      8.0 * Z;
    // Swept volume of one cylinder (cm3) from the displacement of the working cylinders.
    const double swept = ck::Div(ck::Div(Displacement("C", n, z), nd) / 60.0 * 1000000.0, z);
    // kgf/cm2 times cm3 gives kgf.cm, hence the final division by 100. A displacement of 100 m3/h
    // at 1000 rpm on z = 4 means 416.7 cm3 per cylinder.
    const double Tg =
        ck::Div(k, k - 1.0) * swept * z * P1d * WorkFactor(k, P1, P2) * etaV / 2.0 / 3.14159265359 / 100.0;
    return Single((Tf + Tg) * 2.0 * 3.141592 * nd / 102.0 / 60.0);
}

// ---- Curves of the series K ----

float CalcShaftPowerBore85A(double k, float P1, float P2, std::int16_t z, std::int16_t Z, float n,
                            float etaV) {
    RequireFinite(k, P1, P2, n, etaV);
    const double nd = n;
    const double r = ck::Div(P2, P1);
    // The exponent on r is negative at every speed, at most about -0.208 near 700 rpm, so friction
    // falls as the ratio rises. At 1000 rpm and r = 4 it is 4.338 * 0.720, about 3.12 kgf.m for Z
    // = 4.
    const double T = Z / 4.0 * (6.45069e-6 * nd * nd - 0.00946433 * nd + 7.35127) *
                     ck::Pow(r, -3.22527e-7 * nd * nd + 4.51695e-4 * nd - 0.36639);
    const float Q = Single(Displacement("K", n, z) * static_cast<double>(etaV));
    const float W = Single(T * 2.0 * 3.141592 * nd / 102.0 / 60.0 + CalcAdiabaticPower(k, P2, P1, Q));
    // The margin goes by the machine size Z, so a larger machine unloaded to two cylinders does
    // not get it.
    return ApplyPowerMargin105(Z, W);
}

// The cylinder counts and speed come before the pressures, unlike in 85A; implicit numeric
// conversions let a call in the wrong order compile.
float CalcShaftPowerBore85B(double k, std::int16_t z, std::int16_t Z, float n, float P1, float P2,
                            float etaV) {
    RequireFinite(k, n, P1, P2, etaV);
    const double nd = n;
    // Friction here ignores discharge pressure. At 1000 rpm and P1 = 1 it is 0.925 + 1.750 = 2.675
    // kgf.m for six cylinders.
    const double T = ((0.5086589 + 0.0004164086 * nd) +
                      (1.53512 + (0.56303 - 0.001062456 * nd + 7.138921e-7 * nd * nd) * P1)) *
                     Z / 6.0;
    const float Q = Single(Displacement("K", n, z) * static_cast<double>(etaV));
    const float W = Single(CalcAdiabaticPower(k, P2, P1, Q) + T * 2.0 * 3.141592 * nd / 102.0 / 60.0);
    return ApplyPowerMargin105(Z, W);
}

float CalcShaftPowerBore85C(double k, float P1, float P2, std::int16_t z, std::int16_t Z, float n,
                            float etaV) {
    RequireFinite(k, P1, P2, n, etaV);
    const double nk = n / 1000.0;
    const double rx = ck::Pow(ck::Div(P2, P1), X(k));
    // At 1000 rpm and P1 = 1 the factor of rx is -2.931, so rx = 1.388 lowers the torque from
    // 6.927 to about 2.86 kgf.m for Z = 6.
    const double T = Z / 6.0 *
                     ((13.869 * nk - 7.997) + (0.227 + 0.8278 * nk) * P1 +
                      ((8.867 - 11.108 * nk) + (-0.399 - 0.2912 * nk) * P1) * rx);
    const float Q = Single(Displacement("K", n, z) * static_cast<double>(etaV));
    return Single(CalcAdiabaticPower(k, P2, P1, Q) + T * 2.0 * 3.14159 * n / 102.0 / 60.0);
}

float CalcShaftPowerBore85D(double k, std::int16_t z, std::int16_t Z, float n, float P1, float P2,
                            float etaV) {
    RequireFinite(k, n, P1, P2, etaV);
    const double nd = n;
    const double P1d = P1;
    const double d = (4.52854e-4 * nd - 0.105097 - 3.0533e-7 * nd * nd) +
                     (0.369596 - 2.87033e-4 * nd + 1.16998e-7 * nd * nd) * P1d;
    // Taking d off here makes e + d * r equal to the speed term plus d * (r - 1), so at r = 1 only
    // the speed term is left, 2.555 at 1000 rpm.
    const double e = 0.249667 + 0.00230514 * nd - d;
    const double share = ck::Div(z, Z);
    // Half the cylinders still cost about 72 % of the friction. Full load is set to exactly 1
    // because the fit would give 1.000099.
    const double f = share >= 1.0 ? 1.0 : 0.444815 + 0.555284 * share;
    const double r = ck::Div(P2, P1);
    const float Q = Single(Displacement("K", n, z) * static_cast<double>(etaV));
    const float W = Single(CalcAdiabaticPower(k, P2, P1, Q) +
                           (e + d * r) * Z / 6.0 * f * 2.0 * 3.141592 * nd / 60.0 * 9.80665 / 1000.0);
    return ApplyPowerMargin105(Z, W);
}

// ---- Curves of the series L ----

namespace {

// Gas torque (kgf.m) of the z working cylinders of the 115 mm bore, 90 mm stroke.
double Bore115GasTorque(double k, std::int16_t z, double P1, double P2, double etaV) {
    // 0.785398 is pi / 4, and lengths are in cm, giving about 934.8 cm3 per cylinder.
    const double swept = 0.785398 * 11.5 * 11.5 * 9.0;
    return ck::Div(k, k - 1.0) * swept * z * P1 * WorkFactor(k, P1, P2) * etaV / 2.0 / 3.141592 / 100.0;
}

double Bore115Power(double T, double n) {
    return T * 2.0 * 3.141592 * (n / 60.0) * 0.00980665;
}

}  // namespace

float CalcShaftPowerBore115A(double k, std::int16_t z, std::int16_t Z, float n, float P1, float P2,
                             float etaV) {
    RequireFinite(k, n, P1, P2, etaV);
    const double nd = n;
    double Tf = ((8.8021e-7 * nd * nd - 4.1619e-4 * nd + 0.049491) * P1 + 4.7726) * Z / 4.0;
    // Unloading cuts friction less than in proportion: with z / Z = 0.5 the factor is 0.7881.
    if (z != Z) Tf *= 0.4238 * ck::Div(z, Z) + 0.5762;
    const double Tg = Bore115GasTorque(k, z, P1, P2, etaV);
    return Single(Bore115Power(Tg + Tf, nd));
}

float CalcShaftPowerBore115B(double k, std::int16_t z, std::int16_t Z, float n, float P1, float P2,
                             float etaV) {
    RequireFinite(k, n, P1, P2, etaV);
    const double nd = n;
    const double P1d = P1;
    const double A = (2.60955 + 0.00691831 * nd - 1.75285e-6 * nd * nd) + (0.00105139 * nd - 0.62444) * P1d;
    const double share = ck::Div(z, Z);
    // Full load is pinned to 1 because the fit would give 1.002237 there; six of eight cylinders
    // give about 0.828.
    const double e = std::floor(share) == 1.0 ? 1.0 : 0.698557 * share + 0.30368;
    const double Tg = Bore115GasTorque(k, z, P1, P2, etaV);
    const double r = ck::Div(P2, P1);
    const double Tf = (A + (1.35193 * P1d - 1.309 - 0.0983633 * P1d * P1d) * (r - 1.0)) * Z / 8.0 * e;
    double v = 0.0;  // no fit for other cylinder counts
    if (Z == 4) {
        // The correction is 1 at r = 1 and grows with the ratio: r = 4 gives 1.00975 for four
        // cylinders and 1.00486 for six. A count without a fit keeps v at 0 and returns 0 kW
        // instead of faulting.
        v = 0.00325 * r + 0.99675;
    } else if (Z == 6) {
        v = 0.00162 * r + 0.99838;
    } else if (Z == 8) {
        v = 1.0;
    }
    return Single(Bore115Power((Tg + Tf) * v, nd));
}

// ---- Curves of the single-unit two-stage series ----

float CalcShaftPowerCurve04(double k, float P1, float P2, std::int16_t Z, float etaV, float n) {
    RequireFinite(k, P1, P2, etaV, n);
    const double P1d = P1;
    // Z scales only the gas term. The friction polynomial stands for the machine as a whole, 14.79
    // kgf.m at P1 = 1.
    const double T = ck::Div(1.0, X(k)) / (2.0 * 3.14159) * (0.001327321775 * Z * etaV * 10000.0) * P1d *
                         WorkFactor(k, P1, P2) +
                     21.6174 * P1d - 1.3881 - 5.4354 * P1d * P1d;
    return Single(T * 2.0 * 3.14159 * n / 102.0 / 60.0);
}

float CalcShaftPowerTwoStage1(double k, std::int16_t Z, std::int16_t, std::int16_t z, float n, float Ps,
                              float Pm, float Pd, float QL, float QH) {
    RequireFinite(k, n, Ps, Pm, Pd, QL, QH);
    double friction = 0.0;
    if (Z == z) {
        // Each low-stage split has its own friction fit. With Ps = 1 and Pd = 13, full load gives
        // 33.76 kgf.m, four of six 26.24 and two of six 15.66.
        friction = 26.52 * Ps + 0.31 * Pd + 3.21;
    } else if (Z == 6 && z == 4) {
        friction = (17.67 * Ps + 0.78 * Pd - 6.82) * 1.25;
    } else if (Z == 6 && z == 2) {
        friction = 15.01 * Ps + 1.45 * Pd - 18.2;
    }
    // Both stages load the same shaft, so their torques add. QL and QH must already include
    // volumetric efficiency, as none is applied here.
    const double T = friction + StageGasTorque(k, n, QL, Ps, Pm) + StageGasTorque(k, n, QH, Pm, Pd);
    return TwoStagePower(T, n);
}

float CalcShaftPowerTwoStage2(double k, std::int16_t Z, std::int16_t, std::int16_t z, float n, float Ps,
                              float Pm, float Pd, float QL, float QH) {
    RequireFinite(k, n, Ps, Pm, Pd, QL, QH);
    double friction = 0.0;
    if (Z == z || (Z == 4 && z == 2)) {
        // Z + 2 adds the two high-stage cylinders. With Ps = 1, Z = 6 gives 26.64 kgf.m and Z = 4
        // three quarters of that.
        friction = (10.1207 + 16.5182 * Ps) / 8.0 * (Z + 2);
    } else if (Z == 6 && z == 4) {
        friction = 8.904 + 12.183 * Ps;
    } else if (Z == 6 && z == 2) {
        friction = 8.8935 + 8.8177 * Ps;
    }
    const double T = friction + StageGasTorque(k, n, QL, Ps, Pm) + StageGasTorque(k, n, QH, Pm, Pd);
    return TwoStagePower(T, n);
}

float CalcShaftPowerTwoStage3(double k, std::int16_t Z, std::int16_t z, float n, float Ps, float Pm, float Pd,
                              float QL, float QH) {
    RequireFinite(k, n, Ps, Pm, Pd, QL, QH);
    const double Psd = Ps;
    // The low stage discharges against this equivalent pressure, not the intermediate one.
    const double PePrime = 1.168244 * Pm - 0.125484;
    // The starting torque depends on suction pressure alone: Ps = 1 gives about 19.15 kgf.m. For
    // scale, Pm = 3 gives an equivalent pressure of about 3.379.
    double T0 = 23.15839 * Psd - 0.24655 - 8.326438 * Psd * Psd + 4.56;
    if (Z == 6 && z == 4) {
        T0 -= StageGasTorque(k, n, QL * 2.0 / 6.0, Psd, PePrime);
    } else if (Z == 6 && z == 2) {
        T0 -= StageGasTorque(k, n, QL * 4.0 / 6.0, Psd, PePrime);
    }
    const double T = T0 + StageGasTorque(k, n, QL, Psd, PePrime) + StageGasTorque(k, n, QH, Pm, Pd);
    return TwoStagePower(T, n);
}

}  // namespace verko::recip
