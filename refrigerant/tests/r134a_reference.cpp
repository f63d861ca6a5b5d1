// R134a as the library worked it before its speed-up, kept for the test that holds the
// library to the same answers, bit for bit, failures included. Do not change.
#include "refrigerant/tests/r134a_reference.h"

#include <cmath>
#include <functional>
#include <string>

#include "platform/runtime/checked_math.h"
#include "platform/runtime/number_semantics.h"

namespace verko::refrigerant::r134a::reference {

namespace {

namespace ck = verko::rt::checked;

constexpr double kTc = 374.3;      // K
constexpr double kPv = 4065000.0;  // Pa, vapour-pressure equation
constexpr double kPc = 4064000.0;  // Pa, equation of state
constexpr double kRhoC = 508.0;    // kg/m3
constexpr double kT0 = 273.15;     // K, enthalpy reference
constexpr double kC1 = 17.784918;
constexpr double kC2 = 0.4043836;

// Gas constant of the molar mass 102.032 (the library's MolWt answer is 102.031).
const double kR = 8.31451 / 102.032 * 1000.0;
const double kZc = kPc / (kR * kRhoC * kTc);
const double kTr0 = kT0 / kTc;

// b(i, k) for k = 2 to 9: Bk(Tr) = b1 + b2/Tr + b3/Tr^2 + b4/Tr^3 + b5/Tr^5.
constexpr double kB[8][5] = {
    {10.200664, -33.117138, 27.006031, -9.3442006, 0.043959113},  // k = 2
    {-32.533383, 84.321026, -53.638675, 5.1293252, 0},            // k = 3
    {78.123563, -186.15733, 105.08815, 0, 0},                     // k = 4
    {-68.597038, 163.7985, -89.655243, 0, 0},                     // k = 5
    {28.411548, -68.88115, 34.766061, 0, 0},                      // k = 6
    {-4.9177332, 13.40429, -5.7021512, 0, 0},                     // k = 7
    {0, -0.61139649, 0, 0, 0},                                    // k = 8
    {0.057702463, -0.077630849, 0.069571809, 0, 0},               // k = 9
};

// Ideal-gas heat capacity cp0/R = a1 + a2 Tr + a3 Tr^2 + a4 Tr^3.
constexpr double kA1 = 2.01832;
constexpr double kA2 = 12.891165;
constexpr double kA3 = -3.83066;
constexpr double kA4 = 0.71466;

// Conversions to the library's units.
const double kPaPerKgfCm2 = 0.980665 * 1e5;
constexpr double kKjPerKcal = 4.184;

// Whole powers by successive products; these sums run many times per state.
double IntPow(double x, int n) {
    double r = x;
    for (int i = 1; i < n; ++i) r *= x;
    return ck::Finite(r);
}

double B(int k, double tr) {
    const double* b = kB[k - 2];
    return b[0] + ck::Div(b[1], tr) + ck::Div(b[2], IntPow(tr, 2)) + ck::Div(b[3], IntPow(tr, 3)) +
           ck::Div(b[4], IntPow(tr, 5));
}

// Temperature derivative part of the Helmholtz sum.
double Dk(int k, double tr) {
    const double* b = kB[k - 2];
    return ck::Div(b[1], IntPow(tr, 2)) + ck::Div(2 * b[2], IntPow(tr, 3)) +
           ck::Div(3 * b[3], IntPow(tr, 4)) + ck::Div(5 * b[4], IntPow(tr, 6));
}

// Start density of the liquid side; the vapour side starts at a hundredth of it.
double StartDensity(double T) {
    const double tau = 1 - T / kTc;
    return kRhoC * (1 + 2.451 * ck::Pow(tau, 0.38) + 0.4403 * ck::Pow(tau, 1.6));
}

// The number read back from the first `width` characters of the value's text.
double Cut(double x, std::size_t width) {
    return verko::rt::Val(verko::rt::Str(x).substr(0, width));
}

}  // namespace

double Secant(const std::function<double(double)>& f, double x0, double firstStep, SolverTrace* trace) {
    double x = x0;
    double xa = 0;
    double fa = 0;  // the first residual is compared with 0
    int step = 0;
    for (;;) {
        const double fx = ck::Finite(f(x));
        if (trace) ++trace->evaluations;
        if (fx == fa) return x;
        ++step;
        if (step > kMaxSecantSteps) ck::NoConvergence("secant did not converge");
        if (trace) trace->steps = step;
        if (step == 1) {
            xa = x;
            fa = fx;
            x = x + firstStep;
            continue;
        }
        const double xNew = ck::Finite(x - ck::Div(fx * (x - xa), fx - fa));
        if (std::fabs(xNew - x) <= 1e-10 * xNew) return x;
        // Later steps keep the anchor of step 20.
        if (step <= 20) {
            xa = x;
            fa = fx;
        }
        x = xNew;
    }
}

double VapourPressure(double T) {
    const double tr = T / kTc;
    const double tau = 1 - tr;
    const double sum =
        -7.651 * tau + 1.8458 * ck::Pow(tau, 1.5) - 0.6821 * IntPow(tau, 2) - 3.059 * IntPow(tau, 3);
    return kPv * ck::Exp(ck::Div(1, tr) * sum);
}

double SaturationTemperature(double P, SolverTrace* trace) {
    const double t0 = 263.862 + 34.82028 * P / 1e6;
    return Secant([P](double T) { return P - VapourPressure(T); }, t0, 0.05, trace);
}

double Density(double T, double P, bool liquid, SolverTrace* trace) {
    const double tr = T / kTc;
    const double pr = P / kPc;
    double bk[8];
    for (int k = 2; k <= 9; ++k) bk[k - 2] = B(k, tr);
    auto residual = [&](double rho) {
        const double rhor = rho / kRhoC;
        double F = tr * rhor / kZc;
        double power = rhor;  // rhor^k by successive products: the hot loop of every state
        for (int k = 2; k <= 9; ++k) {
            power *= rhor;
            F += bk[k - 2] * power;
        }
        return ck::Finite(F - pr);
    };
    const double rho0 = StartDensity(T);
    return Secant(residual, liquid ? rho0 : rho0 / 100, 0.05, trace);
}

double Enthalpy(double T, double rho) {
    const double tr = T / kTc;
    const double rhor = rho / kRhoC;
    const double lnRhor = ck::Ln(rhor);
    double sumA = 0, sumD = 0, sumE = 0;
    for (int k = 2; k <= 9; ++k) {
        const double bk = B(k, tr);
        const double p = IntPow(rhor, k - 1);
        sumA += bk * p / (k - 1);
        sumD += Dk(k, tr) * p / (k - 1);
        sumE += bk * p;
    }
    const double ideal = (kA1 - 1) * (tr - kTr0 - tr * ck::Ln(tr / kTr0)) - kA2 * ck::Pow(tr - kTr0, 2) / 2 -
                         kA3 * (ck::Pow(tr, 3) - 3 * ck::Pow(kTr0, 2) * tr + 2 * ck::Pow(kTr0, 3)) / 6 -
                         kA4 * (ck::Pow(tr, 4) - 4 * ck::Pow(kTr0, 3) * tr + 3 * ck::Pow(kTr0, 4)) / 12 -
                         kC1 * (tr - kTr0) - kC2;
    const double A = sumA + (tr / kZc) * lnRhor + (1 / kZc) * ideal;
    const double G = (kA1 - 1) * ck::Ln(tr / kTr0) + kA2 * (tr - kTr0) +
                     kA3 * (ck::Pow(tr, 2) - ck::Pow(kTr0, 2)) / 2 +
                     kA4 * (ck::Pow(tr, 3) - ck::Pow(kTr0, 3)) / 3 + kC1;
    const double H = A + tr * (sumD - lnRhor / kZc) + sumE + tr / kZc + (tr / kZc) * G;
    return ck::Finite(H * kTc * kR * kZc / 1000);
}

State CalcStateR134a(double T, double P) {
    State s;
    bool liquid = true, vapour = true;
    double workT = T, workP = P;
    if (P == 0) {
        // Saturation at T (T = 0 as well fails on 1/Tr).
        s.tsat = T;
        s.psat = VapourPressure(T);
        workP = s.psat;
    } else if (T == 0) {
        s.tsat = SaturationTemperature(P);
        s.psat = P;
        workT = s.tsat;
    } else {
        s.tsat = SaturationTemperature(P);
        s.psat = VapourPressure(T);
        if (std::fabs(T - s.tsat) < 1e-4) {
            // Close enough to saturation: the pressure given is dropped.
            s.tsat = T;
            workP = s.psat;
        } else if (T < s.tsat) {
            vapour = false;
        } else {
            liquid = false;
        }
    }
    if (liquid) {
        s.rhoLiquid = Density(workT, workP, true);
        s.hLiquid = Enthalpy(workT, s.rhoLiquid);
    }
    if (vapour) {
        s.rhoVapour = Density(workT, workP, false);
        s.hVapour = Enthalpy(workT, s.rhoVapour);
    }
    s.tsat = Cut(s.tsat, 9);
    s.psat = Cut(s.psat, 9);
    s.rhoLiquid = Cut(s.rhoLiquid, 9);
    s.rhoVapour = Cut(s.rhoVapour, 9);
    s.hLiquid = Cut(s.hLiquid, 8);
    s.hVapour = Cut(s.hVapour, 8);
    return s;
}

double Zpres(double t) {
    return CalcStateR134a(t + 273.15, 0).psat / kPaPerKgfCm2;
}
double Ztemp(double p) {
    return CalcStateR134a(0, p * kPaPerKgfCm2).tsat - 273.15;
}
double Zlent(double t) {
    return CalcStateR134a(t + 273.15, 0).hLiquid / kKjPerKcal;
}
double Zdensity(double t) {
    return CalcStateR134a(t + 273.15, 0).rhoLiquid / 1000;
}
double Zgent(double t, double p) {
    return CalcStateR134a(t + 273.15, p * kPaPerKgfCm2).hVapour / kKjPerKcal;
}
double Zsvol(double t, double p) {
    return ck::Div(1, CalcStateR134a(t + 273.15, p * kPaPerKgfCm2).rhoVapour);
}

}  // namespace verko::refrigerant::r134a::reference
