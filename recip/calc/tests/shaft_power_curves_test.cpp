/*
 * Checks the shaft power curves of the compressors against a second, double-precision version of
 * each formula written out in this source. A point of type Pt feeds both versions through the
 * table built by Curves(), and RelTol sets how far they may differ. Further tests pin what a
 * comparison at ordinary points would not show: speed and density thresholds, part-load factors,
 * the pressure ratio of one, and the inputs that must raise rt::ArithmeticFault. A sweep over
 * refrigerants, temperatures, speeds and loads finally demands a finite result everywhere. A
 * change to a coefficient in a curve has to be made in its reference here as well.
 */
#include "recip/calc/curves/shaft_power_curves.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "platform/runtime/checked_math.h"
#include "platform/testing/program_folder.h"
#include "recip/calc/curves/point_performance.h"
#include "refrigerant/testing/test_velmic.h"

using namespace verko;
using recip::Props;

namespace {

// ---- Independent reference: every curve written once more, straight from its formula ----

// Displacement of m cylinders of bore D and stroke L (m3/h).
double RefDisp(double D, double L, double n, double m) {
    // The 60 turns strokes per minute into strokes per hour and the 4 belongs to the circle area.
    // Bore and stroke are in metres.
    return 3.14159 * D * D * L * n * m * 60 / 4;
}
double RefDispHA(double n, double m) {
    return RefDisp(0.095, 0.076, n, m);
}
// At 1000 rpm and four cylinders this gives about 39.8 m3/h, against 129.3 for RefDispHA.
double RefDispC(double n, double m) {
    return RefDisp(0.065, 0.05, n, m);
}
double RefDispK(double n, double m) {
    return RefDisp(0.085, 0.065, n, m);
}

// Pressures in kgf/cm2 become kgf/m2 through 10000, the hourly flow becomes a flow per second
// through 3600, and 102 kgf.m/s make one kW. At P2 = P1 the power term is 1 - 1, so the result is
// 0.
double RefAdiabatic(double k, double P2, double P1, double Q) {
    const double r = P2 / P1, x = (k - 1) / k;
    return P1 * k / (k - 1) * Q * (std::pow(r, x) - 1) * 10000 / 102 / 3600;
}

// The 5 % addition applies to exactly two cylinders; every other count passes W through unchanged.
double RefMargin(int m, double W) {
    return m == 2 ? 1.05 * W : W;
}

// A point with every argument any curve takes; floats as the curves receive them.
struct Pt {
    double k;
    float P1, P2, n, etaV, T2, V;
    double F, rhoS;
    // P8 is read by curve 10 only; Pm, QL and QH are read by the two-stage curves only.
    float P8, Pm, QL, QH;
    // z is the number of working cylinders and Z the number in the machine, so z < Z is part load.
    // Gas terms mostly scale with z and friction terms with Z, so the two must not be exchanged.
    // Zu is a divisor in curves 06 and 09 and has to be non-zero.
    std::int16_t z, Z, Zu;
};

// The cast comes before the division, so the ratio is formed in double precision although both
// pressures are floats.
double R(const Pt& p) {
    return double(p.P2) / p.P1;
}
// Becomes 0 at k = 1. References that use 1 / Xk therefore have no value there, while curves 01
// and 02 do not divide by it.
double Xk(const Pt& p) {
    return (p.k - 1) / p.k;
}
// Exactly 0 when P2 equals P1. The tests use this to switch off the gas term and look at friction
// alone.
double Rx1(const Pt& p) {
    return std::pow(R(p), Xk(p)) - 1;
}
double Nk(const Pt& p) {
    return p.n / 1000.0;
}

// The exponent is the fixed 0.219, so k has no influence. The result is a power for each 100 m3/h
// multiplied by V / 100, and 1.55 is what remains of it at a pressure ratio of one.
double RefAmmoniaSingleStage(const Pt& p) {
    const double r = R(p);
    return p.V / 100.0 *
           (12.33 * p.P1 * (std::pow(r, 0.219) - 1) / (0.94 + 0.025 * r + 0.005 * (p.T2 - 30)) + 1.55);
}

// Unlike the single-stage curve it works out its own displacement, from speed and the working
// cylinders z. The bore is that of HA, which is why the table passes that series to the curve.
double RefAmmoniaBooster(const Pt& p) {
    const double r = R(p), V = RefDispHA(p.n, p.z);
    return V / 100 * (12.33 * p.P1 * (std::pow(r, 0.219) - 1) / (0.537 + 0.119 * r + 0.00375 * p.T2) + 1.55);
}

// T is a torque in kgf.m for a four-cylinder machine, scaled by Z / 4. The return line converts
// it: 2 pi n / 60 is the angular speed and 102 leads to kW.
double RefCurve02(const Pt& p) {
    const double T = p.Z / 4.0 * (30.6099 + (62.3618 * p.P1 - 90.9529) * Rx1(p));
    return T * 2 * 3.14159 * p.n / 102 / 60;
}

// Both parts are already powers in kW, so there is no conversion from torque. The gas part uses
// the V of the point, and the friction part is fitted for six cylinders and scaled by Z / 6.
double RefCurve03(const Pt& p) {
    return (1 / Xk(p)) * p.V * p.P1 * Rx1(p) * p.etaV * 10000 / 102 / 3600 +
           ((-0.8425 - 0.9323 * p.P1) + (7.424 + 1.1822 * p.P1) * Nk(p)) * p.Z / 6;
}

// The friction part is linear in speed, in suction pressure and in the pressure ratio, with a
// product term for each pair. It is fitted for four cylinders.
double RefCurve05(const Pt& p) {
    const double n1 = Nk(p), P1 = p.P1;
    return (1 / Xk(p)) * p.V * P1 * Rx1(p) * p.etaV * 10000 / 102 / 3600 +
           ((9.33255 * n1 - 1.23564) + (4.19434 * n1 - 2.68618) * P1 +
            ((-0.045 - 0.24199 * n1) + (0.46307 - 0.36795 * n1) * P1) * p.P2 / P1) *
               p.Z / 4;
}

// The Zu term spreads a shared share of friction: with Z = 6 and Zu = 8 it is (3 + 2.4) x 6 / 8 =
// 4.05 kgf.m.
double RefCurve06(const Pt& p) {
    const double P1 = p.P1, Z = p.Z, Zu = p.Zu;
    const double T = (1 / Xk(p)) * (1 / 6.2832) * 13.2732 * Z * P1 * Rx1(p) * p.etaV +
                     (3 + 0.3 * Zu) * Z / Zu + 2.3 * Z * p.F * P1 - 0.415 * Z * p.F * P1 * P1 -
                     0.067 * Z * p.P2;
    // Pi is 3.1416 here and 3.14159 in other curves. The two differ by about 3.2e-6 of their
    // value, more than RelTol allows, so the constants must not be unified on one side only.
    return T * 2 * 3.1416 * p.n / 102 / 60;
}

// The speed factor b is held at 1 below 1000 rpm, which freezes the friction torque there. At b =
// 1 the constant part is 6.7 - 3.5 - 2.25 = 0.95 for each cylinder.
double RefCurve07(const Pt& p) {
    const double b = Nk(p) > 1 ? Nk(p) : 1, Z = p.Z;
    const double T = (1 / Xk(p)) * (1 / 6.2832) * 5.3871 * Z * p.P1 * Rx1(p) * p.etaV +
                     (6.7 * b - 3.5 - 2.25 * b * b) * Z + 0.11 * b * b * Z * p.F * p.P1;
    return T * 2 * 3.14159 * p.n / 102 / 60;
}

// Here the floor is 0.8, so the torque stops changing below 800 rpm. At the floor the first
// friction term is 2.95 - 0.28 = 2.67 for each cylinder.
double RefCurve08(const Pt& p) {
    const double g = Nk(p) > 0.8 ? Nk(p) : 0.8, Z = p.Z;
    const double T = (1 / Xk(p)) * (1 / 6.2832) * 13.2732 * Z * p.P1 * Rx1(p) * p.etaV +
                     (2.95 - 0.35 * g) * Z + 0.52 * g * g * Z * p.F * p.P1 + (0.025 * g - 0.092) * Z * p.P2;
    return T * 2 * 3.1416 * p.n / 102 / 60;
}

// Combines the floor at 1000 rpm of curve 07 with the division by Zu of curve 06. At the floor b -
// 0.8 is still 0.2, so the Zu part does not vanish.
double RefCurve09(const Pt& p) {
    const double b = Nk(p) > 1 ? Nk(p) : 1, Z = p.Z, Zu = p.Zu, P1 = p.P1;
    const double T = (1 / Xk(p)) * (1 / 6.2832) * 5.3871 * Z * P1 * Rx1(p) * p.etaV +
                     (2.5 + 0.55 * (b - 0.8) * Zu) * Z / Zu + 0.934 * Z * p.F * P1 -
                     0.169 * Z * p.F * P1 * P1 - 0.027 * Z * p.P2;
    return T * 2 * 3.1416 * p.n / 102 / 60;
}

// The gas part takes the displacement of all Z cylinders, not of z, so this curve knows no part
// load. Friction uses the power rx itself and not rx - 1, so it keeps an rx share at a pressure
// ratio of one.
double RefMainSeries(const Pt& p) {
    const double n1 = Nk(p), P1 = p.P1, rx = std::pow(R(p), Xk(p));
    const double Q = RefDispHA(p.n, p.Z) * p.etaV;
    return RefAdiabatic(p.k, p.P2, p.P1, Q) + p.Z / 6.0 *
                                                  ((5.511 * n1 - 3.753) + (7.764 * n1 - 4.375) * P1 +
                                                   ((6.004 - 3.613 * n1) + (3.238 - 5.75 * n1) * P1) * rx) *
                                                  2 * 3.14159 * p.n / 102 / 60;
}

double RefCurve01(const Pt& p) {
    const double T = p.Z / 6.0 * (4.192 + (13.04849 * p.P1 - 21.17196) * Rx1(p));
    return T * 2 * 3.14159 * p.n / 102 / 60;
}

// The gas torque counts the working cylinders z, friction counts all Z. The friction formula
// changes twice: at a suction density of 8.94 and, from that density on, at 1500 rpm.
double RefCurve10(const Pt& p) {
    const double Z = p.Z, n1 = Nk(p);
    const double Tg = (1 / Xk(p)) * 1.65915 / 6.2832 * p.z * p.P1 * Rx1(p) * p.etaV;
    double Tf;
    if (p.rhoS < 8.94) {
        Tf = 2.0 / 15 * Z + 0.1 * Z * p.P1 * p.F;
    } else {
        // From density 8.94 on, the base torque is taken at the pressure P8 and the difference P1
        // - P8 only enters through a term that grows with speed.
        const double t = 2.0 / 15 * Z + 0.1 * Z * p.P8 * p.F;
        // Exactly 1500 rpm belongs to the lower branch with the factor 0.01. The upper formula
        // would give (0.225 - 0.15) / 6 = 0.0125 there, so the curve has a step and the comparison
        // must stay <=.
        if (p.n <= 1500)
            Tf = t + 0.01 * Z * p.F * n1 * n1 * (p.P1 - p.P8);
        else
            Tf = t + (0.15 * n1 - 0.15) / 6 * Z * p.F * n1 * n1 * (p.P1 - p.P8);
    }
    return (Tg + Tf) * 2 * 3.14159 * p.n / 102 / 60;
}

// Friction is a polynomial in speed, suction pressure and pressure ratio for eight cylinders,
// scaled by Z / 8.
double RefSmallBoreB(const Pt& p) {
    const double n = p.n, P1 = p.P1, r = R(p);
    const double Tf =
        ((2.995 + 0.0008476 * n) + (0.000169843 * n - 1.11481) * P1 + (0.0949136 - 9.20667e-6 * n) * P1 * P1 +
         r * ((-4.436e-5 * n - 0.466577) + (0.382248 - 2.08367e-5 * n) * P1 +
              (-1.636e-6 * n - 0.0192175) * P1 * P1)) /
        8 * p.Z;
    // The inner bracket undoes the hourly displacement: it leaves the swept volume of one cylinder
    // in cm3, about 165.9, whatever n and z are. The division by n is the reason why speed 0 is a
    // fault in this curve.
    const double Tg = p.k / (p.k - 1) * (RefDispC(n, p.z) / n / 60 * 1000000 / p.z) * p.z * P1 * Rx1(p) *
                      p.etaV / 2 / 3.14159265359 / 100;
    return (Tf + Tg) * 2 * 3.141592 * n / 102 / 60;
}

// Real suction flow of the 85 mm bore machine: the displacement of the working cylinders times the
// volumetric efficiency.
double RefQK(const Pt& p) {
    return RefDispK(p.n, p.z) * p.etaV;
}

// Speed shapes both the size of the friction torque and the exponent of the pressure ratio. The
// two-cylinder margin is applied to the sum of gas and friction power, not to friction alone.
double RefBore85A(const Pt& p) {
    const double n = p.n;
    const double T = p.Z / 4.0 * (6.45069e-6 * n * n - 0.00946433 * n + 7.35127) *
                     std::pow(R(p), -3.22527e-7 * n * n + 4.51695e-4 * n - 0.36639);
    return RefMargin(p.Z, T * 2 * 3.141592 * n / 102 / 60 + RefAdiabatic(p.k, p.P2, p.P1, RefQK(p)));
}

// Friction does not depend on the pressure ratio here, only on speed and suction pressure. The
// margin again covers the sum.
double RefBore85B(const Pt& p) {
    const double n = p.n;
    const double T = ((0.5086589 + 0.0004164086 * n) +
                      (1.53512 + (0.56303 - 0.001062456 * n + 7.138921e-7 * n * n) * p.P1)) *
                     p.Z / 6;
    return RefMargin(p.Z, RefAdiabatic(p.k, p.P2, p.P1, RefQK(p)) + T * 2 * 3.141592 * n / 102 / 60);
}

// The only one of the four 85 mm references that returns its sum without RefMargin.
double RefBore85C(const Pt& p) {
    const double n1 = Nk(p), P1 = p.P1, rx = std::pow(R(p), Xk(p));
    const double T = p.Z / 6.0 *
                     ((13.869 * n1 - 7.997) + (0.227 + 0.8278 * n1) * P1 +
                      ((8.867 - 11.108 * n1) + (-0.399 - 0.2912 * n1) * P1) * rx);
    return RefAdiabatic(p.k, p.P2, p.P1, RefQK(p)) + T * 2 * 3.14159 * p.n / 102 / 60;
}

// The cylinder share factor f is an argument so that a test can supply it by hand. Since e already
// contains -d, the friction is 0.249667 + 0.00230514 n + d (r - 1), and at r = 1 it depends on
// speed alone.
double RefBore85DWithF(const Pt& p, double f) {
    const double n = p.n, P1 = p.P1;
    const double d = (4.52854e-4 * n - 0.105097 - 3.0533e-7 * n * n) +
                     (0.369596 - 2.87033e-4 * n + 1.16998e-7 * n * n) * P1;
    const double e = 0.249667 + 0.00230514 * n - d;
    // The conversion is 9.80665 / 1000 and not 1 / 102. These differ by roughly 0.03 %, far more
    // than RelTol allows, so each curve keeps its own form.
    return RefMargin(p.Z, RefAdiabatic(p.k, p.P2, p.P1, RefQK(p)) +
                              (e + d * R(p)) * p.Z / 6 * f * 2 * 3.141592 * n / 60 * 9.80665 / 1000);
}

// Half of the cylinders gives 0.444815 + 0.277642 = 0.722457. At a share of 1 the line would give
// 1.000099, so full load is set to 1 explicitly.
double RefBore85D(const Pt& p) {
    const double zZ = double(p.z) / p.Z;
    return RefBore85DWithF(p, zZ >= 1 ? 1 : 0.444815 + 0.555284 * zZ);
}

// Bore and stroke are in centimetres, which gives about 935 cm3 for each cylinder. Pressure in
// kgf/cm2 then yields kgf.cm, and the final 100 turns that into kgf.m.
double RefTg115(const Pt& p) {
    return p.k / (p.k - 1) * (0.785398 * 11.5 * 11.5 * 9) * p.z * p.P1 * Rx1(p) * p.etaV / 2 / 3.141592 / 100;
}

double RefBore115A(const Pt& p) {
    const double n = p.n;
    double Tf = ((8.8021e-7 * n * n - 4.1619e-4 * n + 0.049491) * p.P1 + 4.7726) * p.Z / 4;
    // Friction falls less than the working cylinders do: with 4 of 6 the factor is 0.4238 x 0.667
    // + 0.5762, about 0.859.
    if (p.z != p.Z) Tf *= 0.4238 * p.z / p.Z + 0.5762;
    return (RefTg115(p) + Tf) * 2 * 3.141592 * (n / 60) * 0.00980665;
}

double RefBore115B(const Pt& p) {
    const double n = p.n, P1 = p.P1, r = R(p), zZ = double(p.z) / p.Z;
    const double A = (2.60955 + 0.00691831 * n - 1.75285e-6 * n * n) + (0.00105139 * n - 0.62444) * P1;
    // Truncation makes every share from 1 to below 2 count as full load. With 4 of 6 cylinders e
    // is about 0.769.
    const double e = std::trunc(zZ) == 1 ? 1 : 0.698557 * zZ + 0.30368;
    const double Tf = (A + (1.35193 * P1 - 1.309 - 0.0983633 * P1 * P1) * (r - 1)) * p.Z / 8 * e;
    // A correction with the pressure ratio that equals 1 at r = 1. It exists for 4, 6 and 8
    // cylinders only; for another count v is 0 and wipes out the whole result.
    const double v = p.Z == 4 ? 0.00325 * r + 0.99675 : p.Z == 6 ? 0.00162 * r + 0.99838 : p.Z == 8 ? 1 : 0;
    return (RefTg115(p) + Tf) * v * 2 * 3.141592 * (n / 60) * 0.00980665;
}

// The gas torque is scaled by Z, but the friction polynomial in suction pressure is not.
double RefCurve04(const Pt& p) {
    const double P1 = p.P1;
    const double T = (1 / Xk(p)) / (2 * 3.14159) * (0.001327321775 * p.Z * p.etaV * 10000) * P1 * Rx1(p) +
                     21.6174 * P1 - 1.3881 - 5.4354 * P1 * P1;
    return T * 2 * 3.14159 * p.n / 102 / 60;
}

// Two-stage point: Ps = P1, Pd = P2, Pm as given.
double RefG(const Pt& p, double Q, double Pa, double Pb) {
    // Q / n / 60 is the flow of one revolution, so this is the gas torque of one stage between Pa
    // and Pb. Multiplying by speed in RefTwoStageW cancels the n again, but n = 0 still has no
    // value.
    const double x = (p.k - 1) / p.k;
    return p.k / (p.k - 1) * (Q / 2 / 3.141592 / p.n / 60 * 10000) * Pa * (std::pow(Pb / Pa, x) - 1);
}
double RefTwoStageW(const Pt& p, double T) {
    return 2 * T * 3.141592 * p.n / 60 * 9.80665 / 1000;
}

// Friction comes from a separate fit for each load state. The gas torque is the sum of the low
// stage, QL from Ps to Pm, and the high stage, QH from Pm to Pd.
double RefTwoStage1(const Pt& p) {
    const double Ps = p.P1, Pd = p.P2;
    // Stays 0 for a combination without a fit, such as 2 of 4 cylinders; only the gas torque
    // counts then.
    double fr = 0;
    if (p.Z == p.z)
        fr = 26.52 * Ps + 0.31 * Pd + 3.21;
    else if (p.Z == 6 && p.z == 4)
        fr = (17.67 * Ps + 0.78 * Pd - 6.82) * 1.25;
    else if (p.Z == 6 && p.z == 2)
        fr = 15.01 * Ps + 1.45 * Pd - 18.2;
    return RefTwoStageW(p, fr + RefG(p, p.QL, Ps, p.Pm) + RefG(p, p.QH, p.Pm, Pd));
}

// Differs from the first two-stage curve in friction only. The full-load fit also serves 2 of 4
// cylinders and is scaled by (Z + 2) / 8, which is 1 for Z = 6.
double RefTwoStage2(const Pt& p) {
    const double Ps = p.P1, Pd = p.P2;
    double fr = 0;
    if (p.Z == p.z || (p.Z == 4 && p.z == 2))
        fr = (10.1207 + 16.5182 * Ps) / 8 * (p.Z + 2);
    else if (p.Z == 6 && p.z == 4)
        fr = 8.904 + 12.183 * Ps;
    else if (p.Z == 6 && p.z == 2)
        fr = 8.8935 + 8.8177 * Ps;
    return RefTwoStageW(p, fr + RefG(p, p.QL, Ps, p.Pm) + RefG(p, p.QH, p.Pm, Pd));
}

// The low stage compresses to Pe, somewhat above Pm: 6.1 gives about 7.0. The high stage still
// starts from Pm, so the two stages overlap in pressure.
double RefTwoStage3(const Pt& p) {
    const double Ps = p.P1, Pd = p.P2, Pe = 1.168244 * p.Pm - 0.125484;
    double T0 = 23.15839 * Ps - 0.24655 - 8.326438 * Ps * Ps + 4.56;
    // At part load the gas torque of the idle low-stage share is subtracted: 2/6 of QL with 4 of 6
    // working, 4/6 with 2 of 6.
    if (p.Z == 6 && p.z == 4) T0 -= RefG(p, p.QL * 2.0 / 6, Ps, Pe);
    if (p.Z == 6 && p.z == 2) T0 -= RefG(p, p.QL * 4.0 / 6, Ps, Pe);
    return RefTwoStageW(p, T0 + RefG(p, p.QL, Ps, Pe) + RefG(p, p.QH, p.Pm, Pd));
}

// Pairs a curve with its reference under one signature, so that one loop can run curves whose
// argument lists differ. The name appears in failure messages and selects an exception in one
// test.
struct Curve {
    const char* name;
    std::function<float(const Pt&)> code;
    std::function<double(const Pt&)> ref;
};

// Builds the table used by the comparison, pressure-ratio, fault and sweep tests. A curve added
// here is covered by all of them at once.
std::vector<Curve> Curves() {
    using namespace recip;
    // The lambdas carry the argument order of each curve, which varies: the adiabatic power takes
    // P2 before P1, and Bore85B, Bore85D and both Bore115 curves take the cylinders and speed
    // ahead of the pressures. Many arguments are floats, so a swap would compile.
    return {
        {"CalcAdiabaticPower", [](const Pt& p) { return CalcAdiabaticPower(p.k, p.P2, p.P1, p.V); },
         [](const Pt& p) { return RefAdiabatic(p.k, p.P2, p.P1, p.V); }},
        {"CalcShaftPowerAmmoniaSingleStage",
         [](const Pt& p) { return CalcShaftPowerAmmoniaSingleStage(p.T2, p.P2, p.P1, p.V); },
         RefAmmoniaSingleStage},
        {"CalcShaftPowerAmmoniaBooster",
         [](const Pt& p) { return CalcShaftPowerAmmoniaBooster("HA", p.z, p.n, p.T2, p.P2, p.P1); },
         RefAmmoniaBooster},
        {"CalcShaftPowerCurve02",
         [](const Pt& p) { return CalcShaftPowerCurve02(p.k, p.P1, p.P2, p.Z, p.n); }, RefCurve02},
        {"CalcShaftPowerCurve03",
         [](const Pt& p) { return CalcShaftPowerCurve03(p.k, p.P1, p.P2, p.V, p.Z, p.n, p.etaV); },
         RefCurve03},
        {"CalcShaftPowerCurve05",
         [](const Pt& p) { return CalcShaftPowerCurve05(p.k, p.P1, p.P2, p.V, p.Z, p.n, p.etaV); },
         RefCurve05},
        {"CalcShaftPowerCurve06",
         [](const Pt& p) { return CalcShaftPowerCurve06(p.k, p.P1, p.P2, p.Z, p.Zu, p.n, p.etaV, p.F); },
         RefCurve06},
        {"CalcShaftPowerCurve07",
         [](const Pt& p) { return CalcShaftPowerCurve07(p.k, p.P1, p.P2, p.Z, p.n, p.etaV, p.F); },
         RefCurve07},
        {"CalcShaftPowerCurve08",
         [](const Pt& p) { return CalcShaftPowerCurve08(p.k, p.P1, p.P2, p.Z, p.n, p.etaV, p.F); },
         RefCurve08},
        {"CalcShaftPowerCurve09",
         [](const Pt& p) { return CalcShaftPowerCurve09(p.k, p.P1, p.P2, p.Z, p.Zu, p.n, p.etaV, p.F); },
         RefCurve09},
        {"CalcShaftPowerMainSeries",
         [](const Pt& p) { return CalcShaftPowerMainSeries(p.k, p.P1, p.P2, p.Z, p.n, p.etaV); },
         RefMainSeries},
        {"CalcShaftPowerCurve01",
         [](const Pt& p) { return CalcShaftPowerCurve01(p.k, p.P1, p.P2, p.Z, p.n); }, RefCurve01},
        {"CalcShaftPowerCurve10",
         [](const Pt& p) {
             return CalcShaftPowerCurve10(p.k, p.P1, p.P2, p.z, p.Z, p.n, p.etaV, p.F, p.rhoS, p.P8);
         },
         RefCurve10},
        {"CalcShaftPowerSmallBoreB",
         [](const Pt& p) { return CalcShaftPowerSmallBoreB(p.k, p.P1, p.P2, p.z, p.Z, p.n, p.etaV); },
         RefSmallBoreB},
        {"CalcShaftPowerBore85A",
         [](const Pt& p) { return CalcShaftPowerBore85A(p.k, p.P1, p.P2, p.z, p.Z, p.n, p.etaV); },
         RefBore85A},
        {"CalcShaftPowerBore85B",
         [](const Pt& p) { return CalcShaftPowerBore85B(p.k, p.z, p.Z, p.n, p.P1, p.P2, p.etaV); },
         RefBore85B},
        {"CalcShaftPowerBore85C",
         [](const Pt& p) { return CalcShaftPowerBore85C(p.k, p.P1, p.P2, p.z, p.Z, p.n, p.etaV); },
         RefBore85C},
        {"CalcShaftPowerBore85D",
         [](const Pt& p) { return CalcShaftPowerBore85D(p.k, p.z, p.Z, p.n, p.P1, p.P2, p.etaV); },
         RefBore85D},
        {"CalcShaftPowerBore115A",
         [](const Pt& p) { return CalcShaftPowerBore115A(p.k, p.z, p.Z, p.n, p.P1, p.P2, p.etaV); },
         RefBore115A},
        {"CalcShaftPowerBore115B",
         [](const Pt& p) { return CalcShaftPowerBore115B(p.k, p.z, p.Z, p.n, p.P1, p.P2, p.etaV); },
         RefBore115B},
        {"CalcShaftPowerCurve04",
         [](const Pt& p) { return CalcShaftPowerCurve04(p.k, p.P1, p.P2, p.Z, p.etaV, p.n); }, RefCurve04},
        {"CalcShaftPowerTwoStage1",
         [](const Pt& p) {
             // The 2 between Z and z is fixed and not part of Pt, so this argument is tested with
             // one value only.
             return CalcShaftPowerTwoStage1(p.k, p.Z, 2, p.z, p.n, p.P1, p.Pm, p.P2, p.QL, p.QH);
         },
         RefTwoStage1},
        {"CalcShaftPowerTwoStage2",
         [](const Pt& p) {
             return CalcShaftPowerTwoStage2(p.k, p.Z, 2, p.z, p.n, p.P1, p.Pm, p.P2, p.QL, p.QH);
         },
         RefTwoStage2},
        {"CalcShaftPowerTwoStage3",
         [](const Pt& p) {
             return CalcShaftPowerTwoStage3(p.k, p.Z, p.z, p.n, p.P1, p.Pm, p.P2, p.QL, p.QH);
         },
         RefTwoStage3},
    };
}

// Reference points chosen to pass through every branch: part load 4 of 6 and 2 of 4, full
// load, 2 of 6, two-cylinder machines; speeds below 800, between 800 and 1000, above 1500;
// suction densities on both sides of 8.94.
const Pt kPoints[] = {
    // k     P1    P2     n      etaV  T2    V      F     rhoS  P8    Pm   QL     QH     z  Z  Zu
    {1.184, 3.2f, 14.5f, 1200.f, 0.78f, 38.f, 250.f, 1.0, 12.0, 2.0f, 6.1f, 420.f, 160.f, 4, 6, 8},
    {1.31, 1.2f, 12.0f, 700.f, 0.6f, 30.f, 180.f, 0.19, 5.0, 1.7f, 4.0f, 300.f, 120.f, 2, 4, 6},
    {1.12, 2.4f, 9.0f, 1800.f, 0.82f, 45.f, 400.f, 0.8, 9.5, 2.2f, 4.9f, 520.f, 210.f, 8, 8, 8},
    {1.15, 5.0f, 20.0f, 900.f, 0.7f, 50.f, 90.f, 1.2, 20.0, 3.1f, 9.0f, 260.f, 90.f, 2, 6, 8},
    {1.184, 2.0f, 11.0f, 1500.f, 0.74f, 25.f, 60.f, 1.0, 8.94, 1.6f, 5.2f, 150.f, 70.f, 2, 2, 4},
};

// A reference of 100 kW allows 2e-4 kW. The small absolute part keeps the limit above zero when
// the reference itself is 0, as for the adiabatic power at equal pressures.
double RelTol(double ref) {
    // Single-precision result (and single displacement or flow inside some curves).
    return 2e-6 * std::abs(ref) + 1e-9;
}

}  // namespace

TEST(ShaftPowerCurves, EveryCurveMatchesItsFormulaAtTheReferencePoints) {
    for (const Curve& c : Curves()) {
        for (const Pt& p : kPoints) {
            const double ref = c.ref(p);
            // A reference that is not finite would make the comparison meaningless, so the test
            // stops here.
            ASSERT_TRUE(std::isfinite(ref)) << c.name;
            EXPECT_NEAR(c.code(p), ref, RelTol(ref))
                << c.name << " at n=" << p.n << " z=" << p.z << " Z=" << p.Z;
        }
    }
}

// The curve divides by an efficiency a0 + 0.0583 r + 0.007 T2 whose constant a0 is 0.738 in most
// of these cases and 0.688 for R134a with C. Displacement is worked out from the bore and stroke
// of the series.
TEST(ShaftPowerCurves, R134aBoosterCurveUsesTheEfficiencyConstantOfItsSeries) {
    const Props props(verko::testing::TestVelmic());
    struct Case {
        const char* refrigerant;
        const char* series;
        double D, L, a0;
    };
    const Case cases[] = {
        {"R134a", "HA", 0.095, 0.076, 0.738}, {"R22", "HA", 0.095, 0.076, 0.738},
        {"R134a", "HB", 0.13, 0.1, 0.738},    {"R134a", "K", 0.085, 0.065, 0.738},
        {"R134a", "C", 0.065, 0.05, 0.688},
    };
    const float P1 = 1.4f, P2 = 10.2f, T2 = 40.f, n = 1100.f;
    const std::int16_t Z = 6;
    for (const Case& c : cases) {
        const double k = props.Akappa(c.refrigerant);
        const double r = double(P2) / P1, x = (k - 1) / k;
        const double a = c.a0 + 0.0583 * r + 0.007 * T2;
        const double V = RefDisp(c.D, c.L, n, Z);
        const double ref = V / 100 * (k / (k - 1) * P1 * (std::pow(r, x) - 1) / a + 1.55);
        EXPECT_NEAR(recip::CalcShaftPowerR134a(props, c.refrigerant, c.series, Z, n, P1, P2, T2), ref,
                    RelTol(ref))
            << c.refrigerant << " " << c.series;
    }
    // The curve asks Akappa itself: ammonia gets the library's value, not the fixed 1.31.
    const double kA = props.Akappa("AMMONIA");
    // The check below can only tell the two values apart if they differ, so the property fixture
    // has to provide something other than 1.31.
    ASSERT_NE(kA, 1.31);
    const double r = double(P2) / P1;
    const double refA =
        RefDispHA(n, Z) / 100 *
        (kA / (kA - 1) * P1 * (std::pow(r, (kA - 1) / kA) - 1) / (0.738 + 0.0583 * r + 0.007 * T2) + 1.55);
    EXPECT_NEAR(recip::CalcShaftPowerR134a(props, "AMMONIA", "HA", Z, n, P1, P2, T2), refA, RelTol(refA));
}

// A pair without an efficiency constant must raise a fault, not return a number. The pair decides,
// not the series alone: K is accepted with R134a but not with R22, and a lower-case k is a
// different series.
TEST(ShaftPowerCurves, R134aBoosterCurveWithoutEfficiencyConstantFailsCleanly) {
    const Props props(verko::testing::TestVelmic());
    const std::pair<const char*, const char*> noConstant[] = {
        {"R134a", "HJ"}, {"R134a", "A"}, {"R134a", "B"}, {"R134a", "J"},
        {"R22", "K"},    {"R22", "C"},   {"R134a", "k"},
    };
    for (const auto& [refrigerant, series] : noConstant) {
        EXPECT_THROW(recip::CalcShaftPowerR134a(props, refrigerant, series, 4, 1000.f, 1.4f, 10.2f, 40.f),
                     rt::ArithmeticFault)
            << refrigerant << " " << series;
    }
}

// Also covers counts of 1 and 3, so the margin cannot be read as applying to two cylinders or
// fewer.
TEST(ShaftPowerCurves, PowerMarginOnlyForTwoCylinders) {
    EXPECT_FLOAT_EQ(recip::ApplyPowerMargin105(2, 10.f), 10.5f);
    EXPECT_EQ(recip::ApplyPowerMargin105(4, 10.f), 10.f);
    EXPECT_EQ(recip::ApplyPowerMargin105(1, 10.f), 10.f);
    EXPECT_EQ(recip::ApplyPowerMargin105(3, 10.f), 10.f);

    // The K curves that carry the margin: a two-cylinder machine is 5 % above the same
    // curve without it; Bore85C carries none.
    Pt p = kPoints[4];  // z = Z = 2
    // Dividing the margin out and putting it back as a plain 1.05 makes the expected factor
    // visible in the comparison.
    const double unmarginedA = RefBore85A(p) / 1.05;
    EXPECT_NEAR(recip::CalcShaftPowerBore85A(p.k, p.P1, p.P2, p.z, p.Z, p.n, p.etaV), 1.05 * unmarginedA,
                RelTol(unmarginedA));
    const double c = RefBore85C(p);
    EXPECT_NEAR(recip::CalcShaftPowerBore85C(p.k, p.P1, p.P2, p.z, p.Z, p.n, p.etaV), c, RelTol(c));
}

// Supplies the share factor by hand instead of going through the branch in RefBore85D, so the same
// slip in both versions would not go unnoticed.
TEST(ShaftPowerCurves, Bore85DCylinderShareFactor) {
    Pt p = kPoints[0];
    p.z = 4;
    p.Z = 4;
    EXPECT_NEAR(recip::CalcShaftPowerBore85D(p.k, p.z, p.Z, p.n, p.P1, p.P2, p.etaV), RefBore85DWithF(p, 1.0),
                RelTol(RefBore85DWithF(p, 1.0)));
    p.z = 2;
    const double half = RefBore85DWithF(p, 0.444815 + 0.277642);
    EXPECT_NEAR(recip::CalcShaftPowerBore85D(p.k, p.z, p.Z, p.n, p.P1, p.P2, p.etaV), half, RelTol(half));
}

// Zero is an answer here and not a fault: the correction factor has no fit for these cylinder
// counts. Callers therefore cannot treat every returned number as a usable power.
TEST(ShaftPowerCurves, Bore115BWithoutFitForCylinderCountReturnsZero) {
    const Pt& p = kPoints[0];
    for (std::int16_t Z : {1, 2, 3, 5, 7, 12, 16}) {
        EXPECT_EQ(recip::CalcShaftPowerBore115B(p.k, Z, Z, p.n, p.P1, p.P2, p.etaV), 0.f) << Z;
    }
    for (std::int16_t Z : {4, 6, 8}) {
        EXPECT_GT(recip::CalcShaftPowerBore115B(p.k, Z, Z, p.n, p.P1, p.P2, p.etaV), 0.f) << Z;
    }
    // z/Z is taken before the cylinder count is looked at.
    EXPECT_THROW(recip::CalcShaftPowerBore115B(p.k, 2, 0, p.n, p.P1, p.P2, p.etaV), rt::ArithmeticFault);
}

namespace {

// Torque (kgf.m) behind a curve value W = T x 2 pi n / 102 / 60.
double TorqueOf(float W, double n, double pi) {
    // Inverts the conversion at the end of a curve. The caller passes the pi which that curve
    // uses, so that it cancels.
    return W * 102.0 * 60.0 / (2 * pi * n);
}

}  // namespace

TEST(ShaftPowerCurves, Curve10FrictionSwitchesAtDensity894AndAt1500Rpm) {
    // r = 1 leaves the friction torque alone.
    const double k = 1.184, F = 1.0;
    const float P8 = 2.0f;
    const std::int16_t z = 4, Z = 4;
    // P1 goes in as both suction and discharge pressure, which makes the gas torque 0. What comes
    // back is the friction torque alone.
    const auto torque = [&](float P1, float n, double rhoS) {
        return TorqueOf(recip::CalcShaftPowerCurve10(k, P1, P1, z, Z, n, 0.8f, F, rhoS, P8), n, 3.14159);
    };
    // 0.5333 + 0.8 = 1.3333 kgf.m with these numbers.
    const double t = 2.0 / 15 * Z + 0.1 * Z * P8 * F;
    // n = 1000 and Ps = P8.94: the friction torque is t.
    EXPECT_NEAR(torque(P8, 1000.f, 8.94), t, 1e-6 * t);
    // Below the density the friction follows the suction pressure alone.
    const float P1 = 3.0f;
    const double below = 2.0 / 15 * Z + 0.1 * Z * P1 * F;
    // 8.9399 lies just under the threshold and must give 0.5333 + 1.2 = 1.7333. The next line
    // repeats it at another speed to show that speed has no effect here.
    EXPECT_NEAR(torque(P1, 1000.f, 8.9399), below, 1e-6 * below);
    EXPECT_NEAR(torque(P1, 1400.f, 8.0), below, 1e-6 * below);
    // From the density on it is anchored at P8.94 and grows with speed.
    EXPECT_NEAR(torque(P1, 1000.f, 8.94), t + 0.01 * Z * F * 1.0 * (P1 - P8), 1e-6 * t);
    // 1.3333 + 0.01 x 4 x 2.25 = 1.4233. At exactly 1500 rpm the lower branch must still apply.
    EXPECT_NEAR(torque(P1, 1500.f, 8.94), t + 0.01 * Z * F * 2.25 * (P1 - P8), 1e-6 * t);
    // This is 0.015, so the torque at 1600 rpm is 1.3333 + 0.015 x 4 x 2.56, about 1.487.
    const double c1600 = (0.15 * 1.6 - 0.15) / 6;
    EXPECT_NEAR(torque(P1, 1600.f, 8.94), t + c1600 * Z * F * 2.56 * (P1 - P8), 1e-6 * t);
}

// Compares torques, not powers: power still rises with speed below the floor because of the factor
// n, only the torque stays constant.
TEST(ShaftPowerCurves, SpeedTermsHeldBelowTheirFloor) {
    // At r = 1 the torque of Curve07 and Curve09 is constant below 1000 rpm, that of Curve08
    // below 800 rpm, and changes above.
    const double k = 1.184, F = 1.0;
    const float P = 3.0f, eta = 0.8f;
    const std::int16_t Z = 4, Zu = 6;
    const auto t07 = [&](float n) {
        return TorqueOf(recip::CalcShaftPowerCurve07(k, P, P, Z, n, eta, F), n, 3.14159);
    };
    const auto t08 = [&](float n) {
        return TorqueOf(recip::CalcShaftPowerCurve08(k, P, P, Z, n, eta, F), n, 3.1416);
    };
    const auto t09 = [&](float n) {
        return TorqueOf(recip::CalcShaftPowerCurve09(k, P, P, Z, Zu, n, eta, F), n, 3.1416);
    };
    // 999 rpm sits just below the floor and would expose a threshold set too low.
    for (float n : {400.f, 650.f, 999.f}) {
        EXPECT_NEAR(t07(n), t07(1000.f), 1e-5) << n;
        EXPECT_NEAR(t09(n), t09(1000.f), 1e-5) << n;
    }
    for (float n : {400.f, 799.f}) EXPECT_NEAR(t08(n), t08(800.f), 1e-5) << n;
    // The counterpart: without it a curve that ignores speed altogether would pass. For curve 07
    // the torque goes from 5.12 at 1000 rpm to about 7.10 at 1200.
    EXPECT_GT(std::abs(t07(1200.f) - t07(1000.f)), 1e-3);
    EXPECT_GT(std::abs(t09(1200.f) - t09(1000.f)), 1e-3);
    EXPECT_GT(std::abs(t08(1000.f) - t08(800.f)), 1e-3);
}

// With equal pressures no compression work is done, so each curve must return its friction or
// constant part, and the adiabatic power exactly 0.
TEST(ShaftPowerCurves, NoGasTermAtPressureRatioOne) {
    // Per-100 m3/h curves: V/100 x 1.55.
    EXPECT_NEAR(recip::CalcShaftPowerAmmoniaSingleStage(35.f, 4.f, 4.f, 200.f), 3.1, 1e-6);
    // The booster curve uses the displacement of the z working cylinders (HA, 1000 rpm, 4
    // cylinders: 129.3 m3/h).
    const double V4 = RefDispHA(1000, 4);
    EXPECT_NEAR(V4, 129.3, 0.05);
    EXPECT_NEAR(recip::CalcShaftPowerAmmoniaBooster("HA", 4, 1000.f, -10.f, 3.f, 3.f), V4 / 100 * 1.55, 1e-5);
    // Two working cylinders have half the displacement of four, hence V4 / 200 in place of V4 /
    // 100.
    EXPECT_NEAR(recip::CalcShaftPowerAmmoniaBooster("HA", 2, 1000.f, -10.f, 3.f, 3.f), V4 / 200 * 1.55, 1e-5);
    // An unknown series has no displacement.
    EXPECT_EQ(recip::CalcShaftPowerAmmoniaBooster("X", 4, 1000.f, -10.f, 3.f, 3.f), 0.f);
    EXPECT_EQ(recip::CalcAdiabaticPower(1.184, 3.f, 3.f, 500.f), 0.f);

    // Every other curve returns its friction part only: the same value at any efficiency.
    for (const Curve& c : Curves()) {
        // The point is copied so that the changes to its pressures do not reach the shared
        // kPoints.
        for (Pt p : kPoints) {
            p.P2 = p.P1;
            // The intermediate pressure has to be levelled too, otherwise both stages of the
            // two-stage curves would still have a ratio other than one.
            p.Pm = p.P1;
            const double ref = c.ref(p);
            EXPECT_NEAR(c.code(p), ref, RelTol(ref)) << c.name;
            // Its low stage ends at 1.168244 Pm - 0.125484, which differs from Ps even when Pm
            // equals Ps, so a gas term remains and changes with k.
            if (std::string(c.name) == "CalcShaftPowerTwoStage3") continue;  // compresses to Pe', not Pm
            Pt q = p;
            q.etaV = 0.3f;
            q.k = 1.4;
            // Each of the two results may be off by one tolerance, hence the factor 2.
            EXPECT_NEAR(c.code(q), c.code(p), RelTol(ref) * 2) << c.name;
        }
    }
}

// Invalid arithmetic must surface as rt::ArithmeticFault and never as an infinity or NaN handed to
// the caller.
TEST(ShaftPowerCurves, ArithmeticFaultsAreClean) {
    constexpr float inf = std::numeric_limits<float>::infinity();
    constexpr float nan = std::numeric_limits<float>::quiet_NaN();
    for (const Curve& c : Curves()) {
        const Pt base = kPoints[0];
        std::vector<Pt> bad;
        // Each bad point starts again from the good one, so exactly one argument is wrong at a
        // time.
        Pt p = base;
        p.P1 = 0.f;  // r = P2/0
        bad.push_back(p);
        p = base;
        p.P1 = -3.f;  // negative pressure ratio to a fractional power
        bad.push_back(p);
        p = base;
        p.P1 = nan;
        bad.push_back(p);
        p = base;
        p.P1 = inf;
        bad.push_back(p);
        p = base;
        p.P2 = -inf;
        bad.push_back(p);
        for (const Pt& b : bad) EXPECT_THROW(c.code(b), rt::ArithmeticFault) << c.name << " P1=" << b.P1;
    }
    const Pt p = kPoints[0];
    // k = 1 leaves no (k - 1)/k to divide by.
    EXPECT_THROW(recip::CalcAdiabaticPower(1.0, p.P2, p.P1, p.V), rt::ArithmeticFault);
    // This curve, too, has a factor 1 / x in its gas torque.
    EXPECT_THROW(recip::CalcShaftPowerCurve04(1.0, p.P1, p.P2, p.Z, p.etaV, p.n), rt::ArithmeticFault);
    // Curve02 has no 1/x: at k = 1 its gas term is simply 0.
    EXPECT_NEAR(recip::CalcShaftPowerCurve02(1.0, p.P1, p.P2, p.Z, p.n),
                30.6099 * p.Z / 4 * 2 * 3.14159 * p.n / 6120, 1e-4);
    EXPECT_THROW(recip::CalcShaftPowerCurve03(1.0, p.P1, p.P2, p.V, p.Z, p.n, p.etaV), rt::ArithmeticFault);
    EXPECT_THROW(recip::CalcShaftPowerBore115A(1.0, p.z, p.Z, p.n, p.P1, p.P2, p.etaV), rt::ArithmeticFault);
    EXPECT_THROW(recip::CalcShaftPowerTwoStage3(1.0, p.Z, p.z, p.n, p.P1, p.Pm, p.P2, p.QL, p.QH),
                 rt::ArithmeticFault);
    // Zu = 0 in the shared-crankshaft term.
    EXPECT_THROW(recip::CalcShaftPowerCurve06(p.k, p.P1, p.P2, p.Z, 0, p.n, p.etaV, p.F),
                 rt::ArithmeticFault);
    EXPECT_THROW(recip::CalcShaftPowerCurve09(p.k, p.P1, p.P2, p.Z, 0, p.n, p.etaV, p.F),
                 rt::ArithmeticFault);
    // Speed 0 in the gas torques that divide by n.
    EXPECT_THROW(recip::CalcShaftPowerSmallBoreB(p.k, p.P1, p.P2, p.z, p.Z, 0.f, p.etaV),
                 rt::ArithmeticFault);
    EXPECT_THROW(recip::CalcShaftPowerTwoStage1(p.k, p.Z, 2, p.z, 0.f, p.P1, p.Pm, p.P2, p.QL, p.QH),
                 rt::ArithmeticFault);
    // A result beyond single range.
    EXPECT_THROW(recip::CalcShaftPowerAmmoniaSingleStage(30.f, 4e37f, 1e37f, 1000.f), rt::ArithmeticFault);
    // 1.05 x 3.3e38 is about 3.47e38, beyond the largest float of about 3.40e38, although the
    // input itself still fits.
    EXPECT_THROW(recip::ApplyPowerMargin105(2, 3.3e38f), rt::ArithmeticFault);
    // Four cylinders get no multiplication, yet the NaN must still be caught on the way out.
    EXPECT_THROW(recip::ApplyPowerMargin105(4, nan), rt::ArithmeticFault);
    EXPECT_THROW(
        recip::CalcShaftPowerCurve10(p.k, p.P1, p.P2, p.z, p.Z, p.n, p.etaV, p.F, std::nan(""), p.P8),
        rt::ArithmeticFault);
    // Huge but finite k: every curve still answers a number or fails cleanly.
    for (const Curve& c : Curves()) {
        Pt q = p;
        // At this size k - 1 equals k in double precision, so (k - 1) / k is exactly 1.
        q.k = 1e300;
        try {
            // Either outcome is accepted, a finite number or the known fault. Another exception
            // type would escape the handler and fail the test.
            EXPECT_TRUE(std::isfinite(c.code(q))) << c.name;
        } catch (const rt::ArithmeticFault&) {
        }
    }
}

// Runs every curve over 4 refrigerants, 7 evaporating and 4 condensing temperatures, 8 speeds and
// 8 load states. It does not compare values, it only demands that each call returns a finite
// number.
TEST(ShaftPowerCurves, SweepGivesFiniteValuesOrCleanFaults) {
    const Props props(verko::testing::TestVelmic());
    const char* refrigerants[] = {"AMMONIA", "R22", "R404A", "R134a"};
    // Pairs are working cylinders first, then cylinders in the machine, in the order of the
    // binding below.
    const std::pair<std::int16_t, std::int16_t> loads[] = {{2, 2}, {2, 4}, {4, 4}, {2, 6},
                                                           {4, 6}, {6, 6}, {4, 8}, {8, 8}};
    const std::vector<Curve> curves = Curves();
    int values = 0;
    int faults = 0;
    int skipped = 0;
    for (const char* refrigerant : refrigerants) {
        const double k = props.Kappa(refrigerant);
        const double F = props.ZRSV(refrigerant);
        for (int Te = -50; Te <= 10; Te += 10) {
            for (int Tc = 20; Tc <= 50; Tc += 10) {
                float Ps = 0.f, Pd = 0.f;
                double rhoS = 0.0;
                try {
                    Ps = static_cast<float>(props.Zpres(refrigerant, Te));
                    Pd = static_cast<float>(props.Zpres(refrigerant, Tc));
                    // Suction density is the reciprocal of the specific volume, taken 5 degrees
                    // above the evaporating temperature and at the pressure just found. Ps must
                    // therefore be computed first.
                    rhoS = 1.0 / props.Zsvol(refrigerant, Te + 5.0, Ps);
                } catch (const rt::ArithmeticFault&) {
                    ++skipped;  // the property library has no answer here; nothing to sweep
                    continue;
                }
                // All steps are whole multiples of 200, which a float holds exactly, so the loop
                // reliably includes 1800.
                for (float n = 400.f; n <= 1800.f; n += 200.f) {
                    for (const auto& [z, Z] : loads) {
                        const float eta = 0.75f;
                        const float QL = static_cast<float>(RefDisp(0.134, 0.11, n, z) * eta);
                        const float QH = static_cast<float>(RefDisp(0.134, 0.11, n, 2) * eta);
                        // The values go in by position and must follow the field order of Pt. The
                        // square root of Ps x Pd gives both stages the same pressure ratio, and
                        // the last value needs its cast because Z + 2 is an int.
                        const Pt p{k,
                                   Ps,
                                   Pd,
                                   n,
                                   eta,
                                   static_cast<float>(Tc),
                                   static_cast<float>(RefDispHA(n, Z)),
                                   F,
                                   rhoS,
                                   2.0f,
                                   std::sqrt(Ps * Pd),
                                   QL,
                                   QH,
                                   z,
                                   Z,
                                   static_cast<std::int16_t>(Z + 2)};
                        std::vector<std::function<float()>> calls;
                        // The closures refer to the curve table and the point instead of copying
                        // them; both live until the calls have run.
                        for (const Curve& c : curves) calls.push_back([&c, &p] { return c.code(p); });
                        std::vector<const char*> r134aSeries = {"HA", "HB"};
                        // K and C join only for R134a, since R22, for one, has no efficiency
                        // constant for them and would count as a fault.
                        if (std::string(refrigerant) == "R134a")
                            r134aSeries.insert(r134aSeries.end(), {"K", "C"});
                        for (const char* series : r134aSeries) {
                            // Z is a structured binding, which a lambda cannot capture directly in
                            // C++17, so it is copied into a variable of its own.
                            calls.push_back([&, series, Z = Z] {
                                return recip::CalcShaftPowerR134a(props, refrigerant, series, Z, n, Ps, Pd,
                                                                  static_cast<float>(Tc));
                            });
                        }
                        for (const auto& call : calls) {
                            try {
                                const float W = call();
                                ASSERT_TRUE(std::isfinite(W)) << refrigerant << " Te=" << Te << " Tc=" << Tc;
                                ++values;
                            } catch (const rt::ArithmeticFault&) {
                                // Faults are counted, not reported on the spot, so that the sweep
                                // finishes and the total is judged at the end.
                                ++faults;
                            }
                        }
                    }
                }
            }
        }
    }
    // The grid lies inside the fitted range of every curve: each call gives a number, and
    // the property library answered at every grid point.
    EXPECT_EQ(faults, 0);
    EXPECT_EQ(skipped, 0);
    // Guards against an empty sweep, which would satisfy the two checks before it without calling
    // a single curve.
    EXPECT_GT(values, 0);
}
