// Saturation pressure from temperature (Zpres) and saturation temperature from pressure
// (Ztemp) for the twenty-two known refrigerants. t in degC, P in kgf/cm2 abs.
//
// Every correlation keeps its own absolute-temperature offset (273, 273.15 or 273.2) and
// its constants exactly as fitted; the programs' stored results depend on both.
//
// Iteration trace (SolverTrace), counted the same way for every solver here:
//   evaluations - how many times the correlation (Psat, or ln Psat for the kelvin chords)
//                 was computed. The stored start residuals of the kelvin chords are not
//                 evaluations.
//   steps       - how many new iterates the secant/chord formula produced, including the
//                 last one, whose change passes the stop test of the chords. The fixed
//                 second start point t1 of the secants is not a step.
// So a relative secant that stops on its k-th residual (k >= 2) reports k evaluations and
// k - 2 steps; a chord in degC that stops on its n-th new point reports n steps and n + 1
// evaluations; a kelvin chord that stops on its n-th new point reports n steps and n - 1
// evaluations. Closed forms, and calls that fail, leave the trace at zero.

#include <cmath>

#include "platform/runtime/checked_math.h"
#include "refrigerant/src/correlations.h"
#include "refrigerant/src/propylene.h"
#include "refrigerant/src/r134a.h"

namespace verko::refrigerant {
namespace {

namespace ck = verko::rt::checked;

// Absolute-temperature offsets, one per correlation family.
constexpr double kOffset273 = 273.0;
constexpr double kOffset27315 = 273.15;
constexpr double kOffsetR11 = 273.2;

// ln P = A - B/T - C*T + D*T^2 (R12, R22, R502, R13, R13B1, PROPANE); T = t + 273.
struct QuadraticFit {
    double a, b, c, d;
};
constexpr QuadraticFit kR12Fit{18.19633, 3268.791, 0.0261939, 2.78409e-5};
constexpr QuadraticFit kR22Fit{18.09323, 3197.5078, 0.02452299, 2.6005626e-5};
constexpr QuadraticFit kR502Fit{19.2758, 3203.5124, 0.030195, 3.3075e-5};
constexpr QuadraticFit kR13Fit{18.4827, 2579.25, 0.0351517, 4.77706e-5};
constexpr QuadraticFit kR13B1Fit{17.4694, 2820.8, 0.0270938, 3.23594e-5};
constexpr QuadraticFit kPropaneFit{19.5548, 3164.0334, 0.0349508, 4.22e-5};

double LnPQuadratic(const QuadraticFit& k, double T) {
    return k.a - ck::Div(k.b, T) - k.c * T + k.d * ck::Pow(T, 2);
}

// ln P = A - B/T - C*T + D*T^3; T in K.
double LnPR114(double T) {
    return 17.2448 - ck::Div(3747.6413, T) - 0.0146185 * T + 1.791e-8 * ck::Pow(T, 3);
}

double LnPPropane(double T) {
    return LnPQuadratic(kPropaneFit, T);
}

// ln P = A - B/T - C/T^2 (R14, R113); T = t + 273.
struct InverseSquareFit {
    double a, b, c;
};
constexpr InverseSquareFit kR14Fit{9.2504, 1184.34, 22204.8};
constexpr InverseSquareFit kR113Fit{9.19421, 2421.38, 165304};

double PInverseSquare(const InverseSquareFit& k, double t) {
    const double T = t + kOffset273;
    return ck::Exp(k.a - ck::Div(k.b, T) - ck::Div(k.c, ck::Pow(T, 2)));
}

// P = f * exp(A - B/T - C*ln T) (R404A, R507A, R410A); T = t + 273.15.
double PLogForm(double f, double a, double b, double c, double t) {
    const double T = t + kOffset27315;
    // Left to right as fitted: at T = 0 the division fails before the logarithm.
    const double bOverT = ck::Div(b, T);
    return f * ck::Exp(a - bOverT - c * ck::Ln(T));
}

double PR12(double t) {
    return ck::Exp(LnPQuadratic(kR12Fit, t + kOffset273));
}
double PR22(double t) {
    return ck::Exp(LnPQuadratic(kR22Fit, t + kOffset273));
}
double PR502(double t) {
    return ck::Exp(LnPQuadratic(kR502Fit, t + kOffset273));
}
double PR13(double t) {
    return ck::Exp(LnPQuadratic(kR13Fit, t + kOffset273));
}
double PR13B1(double t) {
    return ck::Exp(LnPQuadratic(kR13B1Fit, t + kOffset273));
}
double PPropane(double t) {
    return ck::Exp(LnPPropane(t + kOffset273));
}
double PR114(double t) {
    return ck::Exp(LnPR114(t + kOffset273));
}

double PAmmonia(double t) {
    return ck::Exp(10.46504 - ck::Div(2160.44, t + 240.425));
}

double PR503(double t) {
    return ck::Exp(10.1392 - ck::Div(1862.72, t + kOffset273));
}

double PR404A(double t) {
    return PLogForm(1.01972, 17.10765, 2643.76, 1.00147, t);
}
double PR507A(double t) {
    return PLogForm(1.01972, 16.03995, 2585.19, 0.84386, t);
}
// kPa to kgf/cm2: 0.980665e5 Pa / 1e3.
double PR410A(double t) {
    return PLogForm(1.0, 25.09293, 2790.149, 1.46096, t) / 98.0665;
}

double PR23(double t) {
    const double T = t + kOffset273;
    return ck::Exp(10.0894 - ck::Div(1829.6, T) - ck::Div(3340810, ck::Pow(T, 3)) +
                   5.91979e-10 * ck::Pow(T, 3));
}

double PR152a(double t) {
    const double T = t + kOffset273;
    return ck::Exp(9.86656 - ck::Div(2328.43, T) - ck::Div(7643080, ck::Pow(T, 3)) +
                   4.99135e-12 * ck::Pow(T, 4));
}

double PR142b(double t) {
    const double T = t + kOffset273;
    return ck::Exp(12.2967 - ck::Div(2915.08, T) - ck::Div(4710170, ck::Pow(T, 3)) +
                   2.38234e-11 * ck::Pow(T, 4) - 2.50116e-4 * ck::Pow(T, 1.5));
}

// A decimal fit, raised to a power of ten through the natural exponential.
double PR11(double t) {
    const double x = (t + kOffsetR11) / 100;
    const double log10P =
        4.6208 - ck::Div(15.777, x) + ck::Div(12.035, ck::Pow(x, 2)) - ck::Div(17.22, ck::Pow(x, 3));
    return ck::Exp(std::log(10.0) * log10P);
}

double PR500(double t) {
    const double x = t - 20;
    return ck::Exp(1.795 + 0.02931 * x - 1.08e-4 * (ck::Pow(x, 2) - 1167));
}

double PR12B1(double t) {
    const double x = t - 52;
    return ck::Exp(1.653 + 0.02634 * x - 9.025e-5 * (ck::Pow(x, 2) - 1600) +
                   3.108e-7 * (ck::Pow(x, 3) - 2800 * x));
}

// Cube root as fitted: |y| to a decimal exponent close to 1/3, with the sign of y.
double CubeRoot(double y, double e) {
    if (y == 0.0) return 0.0;
    const double m = ck::Pow(std::fabs(y), e);
    return y > 0.0 ? m : -m;
}

// Cardano's solution of the depressed cubic R = r0 - r1*x, Q = q0 - q1*x, x = ln P.
struct CardanoFit {
    double r0, r1, q0, q1, c, e;
};
constexpr CardanoFit kR12Inverse{12936396, 5632255.8, 119507.06, 11972.793, +40.614143, 0.33333};
constexpr CardanoFit kR22Inverse{16812311, 6043486.6, 133111.39, 12817.739, +41.329311, 0.33333};
constexpr CardanoFit kR502Inverse{12065985, 4600278, 101659.95, 10078.105, +31.30839, 0.333333};
constexpr CardanoFit kR13B1Inverse{10010050, 4312387, 102059.1, 10300.97, +6.09253, 0.33333};
constexpr CardanoFit kR13Inverse{11577900.3, 4325756.39, 109295.39, 11066.7329, -12.41384, 0.33333};

double TCardano(const CardanoFit& k, double p) {
    const double x = ck::Ln(p);
    const double R = k.r0 - k.r1 * x;
    const double Q = k.q0 - k.q1 * x;
    const double S = ck::Sqrt(ck::Pow(R, 2) + ck::Pow(Q, 3));
    return CubeRoot(-R + S, k.e) + CubeRoot(-R - S, k.e) + k.c;
}

// The R11 form solved as a cubic in x = T/100.
double TR11(double p) {
    const double a = ck::Ln(p) / 2.302585 - 4.6208;
    const double b = ck::Div(15.777, a);
    const double c = ck::Div(-12.035, a);
    const double e = ck::Div(17.22, a);
    const double Q = c / 3 - ck::Pow(b / 3, 2);
    const double R = ck::Pow(b / 3, 3) - b * c / 6 + e / 2;
    const double S = ck::Sqrt(ck::Pow(R, 2) + ck::Pow(Q, 3));
    return 100 * (CubeRoot(-R + S, 0.333333) + CubeRoot(-R - S, 0.333333) - b / 3) - kOffsetR11;
}

double TAmmonia(double p) {
    return ck::Div(2160.44, 10.46504 - ck::Ln(p)) - 240.425;
}

double TR14(double p) {
    const double x = ck::Ln(p);
    return ck::Div(-592.17 - ck::Sqrt(556068.58 - 22204.8 * x), x - 9.2504) - kOffset273;
}

double TR113(double p) {
    const double x = ck::Ln(p);
    return ck::Div(-1210.69 - ck::Sqrt(2985609.8 - 165304 * x), x - 9.19421) - kOffset273;
}

double TR500(double p) {
    const double y = ck::Ln(p) - 1.45;
    return 9.5 + 32.36 * y + 4.214 * (ck::Pow(y, 2) - 1.313);
}

double TR12B1(double p) {
    const double y = ck::Ln(p) - 1.471;
    return 44.56 + 36.74 * y + 4.659 * (ck::Pow(y, 2) - 1.132) + 0.5908 * (ck::Pow(y, 3) - 1.98 * y);
}

using Correlation = double (*)(double);

void CheckStepBound(const SolverTrace& count) {
    if (count.steps >= kMaxSolverSteps)
        ck::NoConvergence("saturation temperature iteration did not converge");
}

// Secant on Psat(t) - P with a stop relative to P. The anchor follows the iterate for the
// first steps only, then stays put.
double TSecant(Correlation psat, double p, double t0, double t1, double eps, SolverTrace& count) {
    double t = t0;
    double ta = 0;
    double da = 0;
    for (int k = 1;; ++k) {
        const double d = psat(t) - p;
        ++count.evaluations;
        if (std::fabs(ck::Div(d, p)) < eps) return t;
        if (k == 1) {
            ta = t;
            da = d;
            t = t1;
            continue;
        }
        CheckStepBound(count);
        const double tNew = t - ck::Div(d * (ta - t), da - d);
        ++count.steps;
        if (k <= 3) {
            ta = t;
            da = d;
        }
        t = tNew;
    }
}

// Chord on Psat(t) - P in degC, stopping on the change of t; needs no logarithm of P.
double TChord(Correlation psat, double p, SolverTrace& count) {
    double t = 30;
    double ta = 25;
    double d = psat(t) - p;
    double da = psat(ta) - p;
    count.evaluations += 2;
    for (bool first = true;; first = false) {
        CheckStepBound(count);
        const double tNew = t - ck::Div(d * (t - ta), d - da);
        ++count.steps;
        if (std::fabs(tNew - t) <= 0.001) return tNew;
        if (first) {
            ta = t;
            da = d;
        }
        t = tNew;
        d = psat(t) - p;
        ++count.evaluations;
    }
}

// Chord on ln Psat(T) - ln P in kelvin, started from stored values of ln Psat at 308 K and
// 309 K.
double TKelvinChord(Correlation lnPsat, double lnPsat308, double lnPsat309, double p, SolverTrace& count) {
    const double lnP = ck::Ln(p);
    double T = 308;
    double Ta = 309;
    double g = lnPsat308 - lnP;
    double ga = lnPsat309 - lnP;
    for (bool first = true;; first = false) {
        CheckStepBound(count);
        const double TNew = T - ck::Div(g * (T - Ta), g - ga);
        ++count.steps;
        if (std::fabs(TNew - T) <= 0.001) return TNew - kOffset273;
        if (first) {
            Ta = T;
            ga = g;
        }
        T = TNew;
        g = lnPsat(T) - lnP;
        ++count.evaluations;
    }
}

}  // namespace

double SaturationPressure(Refrigerant r, double t) {
    switch (r) {
        case Refrigerant::R12:
            return PR12(t);
        case Refrigerant::R22:
            return PR22(t);
        case Refrigerant::R502:
            return PR502(t);
        case Refrigerant::R13:
            return PR13(t);
        case Refrigerant::R13B1:
            return PR13B1(t);
        case Refrigerant::Propane:
            return PPropane(t);
        case Refrigerant::R114:
            return PR114(t);
        case Refrigerant::R14:
            return PInverseSquare(kR14Fit, t);
        case Refrigerant::R113:
            return PInverseSquare(kR113Fit, t);
        case Refrigerant::Ammonia:
            return PAmmonia(t);
        case Refrigerant::R503:
            return PR503(t);
        case Refrigerant::R404A:
            return PR404A(t);
        case Refrigerant::R507A:
            return PR507A(t);
        case Refrigerant::R410A:
            return PR410A(t);
        case Refrigerant::R23:
            return PR23(t);
        case Refrigerant::R152a:
            return PR152a(t);
        case Refrigerant::R142b:
            return PR142b(t);
        case Refrigerant::R11:
            return PR11(t);
        case Refrigerant::R500:
            return PR500(t);
        case Refrigerant::R12B1:
            return PR12B1(t);
        case Refrigerant::R134a:
            return r134a::Zpres(t);
        case Refrigerant::Propylene:
            return propylene::CalcSatPressPropylene(t);
    }
    return 0;
}

double SaturationTemperature(Refrigerant r, double p, SolverTrace* trace) {
    if (trace != nullptr) *trace = SolverTrace{};
    SolverTrace count;
    const auto traced = [&](double t) {
        if (trace != nullptr) *trace = count;
        return t;
    };
    switch (r) {
        case Refrigerant::Ammonia:
            return TAmmonia(p);
        case Refrigerant::R14:
            return TR14(p);
        case Refrigerant::R113:
            return TR113(p);
        case Refrigerant::R500:
            return TR500(p);
        case Refrigerant::R12B1:
            return TR12B1(p);
        case Refrigerant::R12:
            return TCardano(kR12Inverse, p);
        case Refrigerant::R22:
            return TCardano(kR22Inverse, p);
        case Refrigerant::R502:
            return TCardano(kR502Inverse, p);
        case Refrigerant::R13B1:
            return TCardano(kR13B1Inverse, p);
        case Refrigerant::R13:
            return TCardano(kR13Inverse, p);
        case Refrigerant::R11:
            return TR11(p);
        case Refrigerant::R503:
            return traced(TSecant(PR503, p, 1, 1.05, 1e-5, count));
        case Refrigerant::R404A:
            return traced(TSecant(PR404A, p, 10, 11, 1e-6, count));
        case Refrigerant::R507A:
            return traced(TSecant(PR507A, p, 10, 11, 1e-6, count));
        case Refrigerant::R410A:
            return traced(TSecant(PR410A, p, 10, 11, 1e-6, count));
        case Refrigerant::R23:
            return traced(TChord(PR23, p, count));
        case Refrigerant::R142b:
            return traced(TChord(PR142b, p, count));
        case Refrigerant::R152a:
            return traced(TChord(PR152a, p, count));
        case Refrigerant::R114:
            return traced(TKelvinChord(LnPR114, 1.0979318, 1.1278045, p, count));
        case Refrigerant::Propane:
            return traced(TKelvinChord(LnPPropane, 2.52037869, 2.54471071, p, count));
        case Refrigerant::R134a:
            return r134a::Ztemp(p);
        case Refrigerant::Propylene:
            return propylene::CalcSatTempPropylene(p, trace);
    }
    return 0;
}

}  // namespace verko::refrigerant
