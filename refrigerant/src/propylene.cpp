// Propylene from a Martin-Hou equation of state and its vapour-pressure equation. The
// correlations were fitted in English units, so every routine converts at its boundary:
// degC -> degF -> degR, kgf/cm2 <-> psia by 0.07031, ft3/lb -> m3/kgf by 0.0625 and
// Btu/lb -> kcal/kgf by 0.5556. These rounded factors are part of the published numbers;
// do not replace them by exact ones.

#include "refrigerant/src/propylene.h"

#include <cmath>

#include "platform/runtime/checked_math.h"

namespace verko::refrigerant::propylene {

namespace {

namespace ck = rt::checked;

// log10 is taken through the natural logarithm with this rounded factor, as fitted.
constexpr double kLog10e = 0.4342945;

constexpr double kRankineOffset = 459.69;  // degR = degF + 459.69
constexpr double kPsiaToKgfCm2 = 0.07031;
constexpr double kFt3LbToM3Kgf = 0.0625;
constexpr double kBtuLbToKcalKgf = 0.5556;
constexpr double kPsiaFt3ToBtu = 0.185053;

// Vapour-pressure equation: log10P = A + B/T + C*log10T + D*T + E*((F-T)/T)*log10(F-T).
constexpr double kVpA = 45.718279;
constexpr double kVpB = -3152.1064;
constexpr double kVpC = -15.022751;
constexpr double kVpD = 0.0064442074;
constexpr double kVpE = -0.13597254;
constexpr double kVpF = 670.2;

// Martin-Hou constants.
constexpr double kTc = 657.09237;  // degR
constexpr double kK = 5.475;       // exponent of E(T) = exp(-k*T/Tc)
constexpr double kB = 0.01482551;  // co-volume, ft3/lb
constexpr double kR = 0.2550389;   // psia*ft3/(lb*degR)

// f_i(T) = A_i + B_i*T + C_i*E(T). f4 has no temperature terms and f6 is zero, so the
// sixth term exp(0.1*v)*f6 is left out.
constexpr double kA2 = -23.12417, kB2 = 0.01155245, kC2 = -321.7094;
constexpr double kA3 = 1.060573, kB3 = -0.0004439651, kC3 = 20.09959;
constexpr double kA4 = -0.02165063;
constexpr double kA5 = 9.789099e-5, kB5 = 2.374291e-7, kC5 = -0.007839491;

// Saturated liquid density, lb/ft3, in powers of (1 - T/Tc)^0.333333.
constexpr double kLiqExponent = 0.333333;
constexpr double kLiq0 = 14.4928;
constexpr double kLiq1 = 15.215575;
constexpr double kLiq2 = 52.254904;
constexpr double kLiq3 = -68.678268;
constexpr double kLiq4 = 40.635868;

// Ideal-gas enthalpy, Btu/lb.
constexpr double kCp0 = 0.003667187;
constexpr double kCp1 = 0.00058466735;
constexpr double kCp2 = 0.0;
constexpr double kCp3 = -5.3352602e-11;
constexpr double kCpInv = -4096.3703;
constexpr double kEnthalpyConstant = 127.98978;

// Newton on log10P starts at 0.6 Tc and stops once a step is no larger than this.
constexpr double kSatTempStartF = 0.6 * kTc - kRankineOffset;
constexpr double kSatTempTolF = 0.01;

// Volume iteration: the first trial volume, the convergence test on |step/v|, the factor
// between restart volumes and the restart volume below which no vapour root is sought.
constexpr double kVolFirstTrial = 2.0;
constexpr double kVolRelTol = 1e-5;
constexpr double kVolRestartFactor = 0.8;
constexpr double kVolSmallest = 0.667 * 0.069;  // 0.046023 ft3/lb
// Evaluations allowed in one volume iteration, restarts included; past it the call fails.
constexpr int kMaxVolumeEvaluations = 500;

double FahrenheitFromCelsius(double t) {
    return t * 9.0 / 5.0 + 32.0;
}
double CelsiusFromFahrenheit(double tF) {
    return (tF - 32.0) * 5.0 / 9.0;
}

struct MartinHouCoefs {
    double rt;  // R*T, psia*ft3/lb
    double f2, f3, f4, f5;
};

MartinHouCoefs CalcMartinHouCoefs(double tF) {
    const double tR = tF + kRankineOffset;
    const double e = ck::Exp(-kK * tR / kTc);
    return {ck::Finite(kR * tR), ck::Finite(kA2 + kB2 * tR + kC2 * e), ck::Finite(kA3 + kB3 * tR + kC3 * e),
            kA4, ck::Finite(kA5 + kB5 * tR + kC5 * e)};
}

// P(T, v) = RT/x + f2/x^2 + f3/x^3 + f4/x^4 + f5/x^5 with x = v - b, psia.
double CalcMartinHouPressure(double tF, double v) {
    const MartinHouCoefs c = CalcMartinHouCoefs(tF);
    const double x = v - kB;
    double s = ck::Div(c.f5, x) + c.f4;
    s = ck::Div(s, x) + c.f3;
    s = ck::Div(s, x) + c.f2;
    s = ck::Div(s, x) + c.rt;
    return ck::Div(s, x);
}

// dP/dv at constant T, psia/(ft3/lb).
double CalcMartinHouDpDv(double tF, double v) {
    const MartinHouCoefs c = CalcMartinHouCoefs(tF);
    const double x = v - kB;
    double s = ck::Div(5.0 * c.f5, x) + 4.0 * c.f4;
    s = ck::Div(s, x) + 3.0 * c.f3;
    s = ck::Div(s, x) + 2.0 * c.f2;
    s = ck::Div(s, x) + c.rt;
    return -ck::Div(s, ck::Finite(x * x));
}

}  // namespace

double CalcLogPsatPropylene(double tF) {
    const double tR = tF + kRankineOffset;
    const double logT = kLog10e * ck::Ln(tR);
    const double logFmT = kLog10e * ck::Ln(kVpF - tR);
    return ck::Finite(kVpA + ck::Div(kVpB, tR) + kVpC * logT + kVpD * tR +
                      kVpE * ck::Div(kVpF - tR, tR) * logFmT);
}

// The exact derivative of CalcLogPsatPropylene with respect to T, 1/degF.
double CalcLogPsatSlopePropylene(double tF) {
    const double tR = tF + kRankineOffset;
    const double inner =
        kLog10e * (kVpC - kVpE) - ck::Div(kVpB + kLog10e * kVpE * kVpF * ck::Ln(kVpF - tR), tR);
    return ck::Finite(ck::Div(inner, tR) + kVpD);
}

double CalcSatPressPropylene(double t) {
    return ck::Finite(ck::Pow(10.0, CalcLogPsatPropylene(FahrenheitFromCelsius(t))) * kPsiaToKgfCm2);
}

// trace->steps and trace->evaluations both count Newton steps taken, the last one (no
// larger than 0.01 degF) included: each step evaluates the equation and its slope once.
double CalcSatTempPropylene(double p, SolverTrace* trace) {
    const double logP = kLog10e * ck::Ln(ck::Div(p, kPsiaToKgfCm2));
    double tF = kSatTempStartF;
    double step = 0.0;
    int steps = 0;
    do {
        if (steps == kMaxSolverSteps) ck::NoConvergence("saturation temperature does not converge");
        step = ck::Div(CalcLogPsatPropylene(tF) - logP, CalcLogPsatSlopePropylene(tF));
        tF = ck::Finite(tF - step);
        ++steps;
        if (trace) trace->steps = trace->evaluations = steps;
    } while (std::fabs(step) > kSatTempTolF);
    return CelsiusFromFahrenheit(tF);
}

double CalcSatSlopePropylene(double tF) {
    const double pPsia = CalcSatPressPropylene(CelsiusFromFahrenheit(tF)) / kPsiaToKgfCm2;
    return ck::Finite(pPsia * CalcLogPsatSlopePropylene(tF) / kLog10e);
}

// Newton on P(T, v) = P with restarts. The trial volume 2 ft3/lb is tested once; the first
// real start is the ideal-gas volume, and each later start 0.8 times the previous one, so
// that a start inside the liquid or unstable branch is given up for a smaller one. Below
// 0.046023 ft3/lb there is no vapour root to find and the result is 0.
// trace->evaluations counts evaluations of P and dP/dv (the test at 2 ft3/lb included);
// trace->steps counts Newton corrections applied to v.
double CalcVapVolumePropylene(double t, double p, SolverTrace* trace) {
    const double tF = FahrenheitFromCelsius(t);
    const double pPsia = ck::Div(p, kPsiaToKgfCm2);
    double v = kVolFirstTrial;
    bool restarted = false;
    double vRestart = ck::Div(kR * (tF + kRankineOffset), pPsia);
    int evaluations = 0;
    int steps = 0;
    for (;;) {
        if (evaluations == kMaxVolumeEvaluations) ck::NoConvergence("vapour volume does not converge");
        const double d = CalcMartinHouDpDv(tF, v);
        const double step = ck::Div(CalcMartinHouPressure(tF, v) - pPsia, d);
        ++evaluations;
        if (trace) {
            trace->evaluations = evaluations;
            trace->steps = steps;
        }
        if (std::fabs(ck::Div(step, v)) <= kVolRelTol) return ck::Finite(kFt3LbToM3Kgf * v);
        if (restarted) {
            if (d < 0.0) {
                v = ck::Finite(v - step);
                ++steps;
                if (trace) trace->steps = steps;
                if (v > 0.0) continue;
            }
            vRestart *= kVolRestartFactor;
        }
        v = vRestart;
        restarted = true;
        if (!(v >= kVolSmallest)) return 0.0;
    }
}

double CalcLiqVolumePropylene(double tF) {
    const double x = ck::Pow(1.0 - (tF + kRankineOffset) / kTc, kLiqExponent);
    const double rho = kLiq0 + x * (kLiq1 + x * (kLiq2 + x * (kLiq3 + kLiq4 * x)));
    return ck::Div(1.0, ck::Finite(rho));
}

// Clapeyron: L = dP/dT * T * (vg - vl), with psia*ft3 converted to Btu.
double CalcLatentHeatPropylene(double tF) {
    const double t = CelsiusFromFahrenheit(tF);
    const double p = CalcSatPressPropylene(t);
    const double vg = CalcVapVolumePropylene(t, p) / kFt3LbToM3Kgf;
    const double vl = CalcLiqVolumePropylene(tF);
    return ck::Finite(CalcSatSlopePropylene(tF) * (tF + kRankineOffset) * (vg - vl) * kPsiaFt3ToBtu);
}

// Ideal-gas enthalpy plus the departure of the equation of state, P*v + integral of
// (f_i - T*df_i/dT)/x^(i-1); the B_i terms cancel in the integral. A volume of 0 (no
// vapour root) is carried through as it comes: x is then -b, never zero.
double CalcVapEnthalpyPropylene(double t, double p) {
    const double tF = FahrenheitFromCelsius(t);
    const double tR = tF + kRankineOffset;
    const double pPsia = ck::Div(p, kPsiaToKgfCm2);
    const double v = CalcVapVolumePropylene(t, p) / kFt3LbToM3Kgf;
    const double x = v - kB;
    const double kt = kK * tR / kTc;
    const double bigX = (1.0 + kt) * ck::Exp(-kt);
    const double x2 = ck::Finite(x * x);
    const double n = ck::Div(kA2 + kC2 * bigX, x) + ck::Div(kA3 + kC3 * bigX, 2.0 * x2) +
                     ck::Div(kA4, ck::Finite(3.0 * x2 * x)) +
                     ck::Div(kA5 + kC5 * bigX, ck::Finite(4.0 * x2 * x2));
    const double h = kCp0 * tR + kCp1 * tR * tR / 2.0 + kCp2 * tR * tR * tR / 3.0 +
                     kCp3 * tR * tR * tR * tR / 4.0 + kPsiaFt3ToBtu * (pPsia * v + n) + ck::Div(kCpInv, tR) +
                     kEnthalpyConstant;
    return ck::Finite(kBtuLbToKcalKgf * ck::Finite(h));
}

// Saturated vapour enthalpy less the latent heat, in Btu/lb, converted back.
double CalcLiqEnthalpyPropylene(double t) {
    const double hg = CalcVapEnthalpyPropylene(t, CalcSatPressPropylene(t));
    const double latent = CalcLatentHeatPropylene(FahrenheitFromCelsius(t));
    return ck::Finite((hg / kBtuLbToKcalKgf - latent) * kBtuLbToKcalKgf);
}

}  // namespace verko::refrigerant::propylene
