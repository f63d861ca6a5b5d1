// R134a: vapour-pressure equation, a reduced-pressure polynomial in reduced density and
// enthalpy from its Helmholtz function. Every answer is a full saturation or single-phase
// state; nothing is cached between calls.
//
// Each library answer needs one output of the state. The others are worked only as far as
// they could fail, so that a call fails exactly where the whole state would; an enthalpy
// that cannot fail (see EnthalpyCannotFail) is not computed at all.
#include "refrigerant/src/r134a.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <exception>
#include <iterator>
#include <string>
#include <utility>

#include "platform/runtime/checked_math.h"
#include "platform/runtime/number_semantics.h"

namespace verko::refrigerant::r134a {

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

// ---- Coefficients of the reduced temperature ------------------------------------------------
//
// Where a power of Tr could overflow, vanish or make a quotient overflow, the sums are taken
// term by term as written, each checked, so that the fault is the one they always raised.
// Inside 1e-20 <= |Tr| <= 1e20 none of that can happen (powers up to the sixth stay within
// 1e-120 to 1e120, quotients below 1e123): there the powers are formed once, by the same
// successive products, and every quotient and sum is the same operation on the same values.
// A zero coefficient's quotient is a zero, and adding a zero leaves a partial sum as it is
// unless that sum is a negative zero; none is (each sum begins with b1, or with the non-zero
// b2/Tr where b1 is 0, the derivative parts with b2/Tr^2, and a sum that cancels is +0), so
// those terms are left out.

bool OrdinaryTr(double tr) {
    const double a = std::fabs(tr);
    return a >= 1e-20 && a <= 1e20;
}

double BChecked(int k, double tr) {
    const double* b = kB[k - 2];
    return b[0] + ck::Div(b[1], tr) + ck::Div(b[2], IntPow(tr, 2)) + ck::Div(b[3], IntPow(tr, 3)) +
           ck::Div(b[4], IntPow(tr, 5));
}

// Temperature derivative part of the Helmholtz sum.
double DkChecked(int k, double tr) {
    const double* b = kB[k - 2];
    return ck::Div(b[1], IntPow(tr, 2)) + ck::Div(2 * b[2], IntPow(tr, 3)) +
           ck::Div(3 * b[3], IntPow(tr, 4)) + ck::Div(5 * b[4], IntPow(tr, 6));
}

struct TrPowers {
    double t1, t2, t3, t4, t5, t6;
    explicit TrPowers(double tr) : t1(tr) {
        t2 = t1 * tr;
        t3 = t2 * tr;
        t4 = t3 * tr;
        t5 = t4 * tr;
        t6 = t5 * tr;
    }
};

// Bk(Tr) and Dk(Tr) of one k from the powers, zero coefficients left out at compile time.
template <int k>
double BOf(const TrPowers& t) {
    constexpr const double* b = kB[k - 2];
    double s = b[0];
    if constexpr (b[1] != 0) s += b[1] / t.t1;
    if constexpr (b[2] != 0) s += b[2] / t.t2;
    if constexpr (b[3] != 0) s += b[3] / t.t3;
    if constexpr (b[4] != 0) s += b[4] / t.t5;
    return s;
}

template <int k>
double DOf(const TrPowers& t) {
    constexpr const double* b = kB[k - 2];
    double s = b[1] / t.t2;
    if constexpr (b[2] != 0) s += 2 * b[2] / t.t3;
    if constexpr (b[3] != 0) s += 3 * b[3] / t.t4;
    if constexpr (b[4] != 0) s += 5 * b[4] / t.t6;
    return s;
}

template <int... k>
void BAll(const TrPowers& t, double bk[8], std::integer_sequence<int, k...>) {
    ((bk[k] = BOf<k + 2>(t)), ...);
}

template <int... k>
void DAll(const TrPowers& t, double dk[8], std::integer_sequence<int, k...>) {
    ((dk[k] = DOf<k + 2>(t)), ...);
}

// Bk(Tr) for k = 2 to 9.
void Coefficients(double tr, double bk[8]) {
    if (!OrdinaryTr(tr)) {
        for (int k = 2; k <= 9; ++k) bk[k - 2] = BChecked(k, tr);
        return;
    }
    BAll(TrPowers(tr), bk, std::make_integer_sequence<int, 8>());
}

// The derivative parts Dk(Tr) for k = 2 to 9.
void DerivativeParts(double tr, double dk[8]) {
    if (!OrdinaryTr(tr)) {
        for (int k = 2; k <= 9; ++k) dk[k - 2] = DkChecked(k, tr);
        return;
    }
    DAll(TrPowers(tr), dk, std::make_integer_sequence<int, 8>());
}

// Start density of the liquid side; the vapour side starts at a hundredth of it.
double StartDensity(double T) {
    const double tau = 1 - T / kTc;
    return kRhoC * (1 + 2.451 * ck::Pow(tau, 0.38) + 0.4403 * ck::Pow(tau, 1.6));
}

// What the density secant of one working state needs: the coefficients and the start
// density, each worked once for both sides.
struct DensitySetup {
    double tr = 0;
    double pr = 0;
    double bk[8] = {};
    double rho0 = 0;
    DensitySetup() = default;
    DensitySetup(double T, double P) : tr(T / kTc) {
        SetPressure(P);
        Coefficients(tr, bk);
        rho0 = StartDensity(T);
    }
    // The pressure's part alone, for a setup worked before its pressure was known.
    void SetPressure(double P) { pr = P / kPc; }
};

// Temperatures at which the setup cannot fail: Tr well inside the ordinary range, where the
// coefficients are plain sums, and tau between 0 and 1, where both powers of the start density
// are finite.
bool SetupCannotFail(double T) {
    return T >= 100 && T < kTc;
}

// F(rho) of the working state: reduced pressure minus the one given.
struct DensityResidual {
    double tr;
    double pr;
    const double* bk;
    double operator()(double rho) const {
        const double rhor = rho / kRhoC;
        double F = tr * rhor / kZc;
        double power = rhor;  // rhor^k by successive products: the hot loop of every state
#pragma GCC unroll 8
        for (int k = 2; k <= 9; ++k) {
            power *= rhor;
            F += bk[k - 2] * power;
        }
        return ck::Finite(F - pr);
    }
};

double SolveDensity(const DensitySetup& d, bool liquid, SolverTrace* trace) {
    return Secant(DensityResidual{d.tr, d.pr, d.bk}, liquid ? d.rho0 : d.rho0 / 100, 0.05, trace);
}

// Secant, one evaluation at a time: the same steps, so that two independent secants can
// share the processor.
class SecantRun {
  public:
    SecantRun(double x0, double firstStep) : x_(x0), firstStep_(firstStep) {}
    bool Done() const { return done_; }
    double Result() const { return x_; }

    template <typename F>
    void Advance(const F& f) {
        const double fx = ck::Finite(f(x_));
        if (fx == fa_) {
            done_ = true;
            return;
        }
        ++step_;
        if (step_ > kMaxSecantSteps) ck::NoConvergence("secant did not converge");
        if (step_ == 1) {
            xa_ = x_;
            fa_ = fx;
            x_ = x_ + firstStep_;
            return;
        }
        const double xNew = ck::Finite(x_ - ck::Div(fx * (x_ - xa_), fx - fa_));
        if (std::fabs(xNew - x_) <= 1e-10 * xNew) {
            done_ = true;
            return;
        }
        if (step_ <= 20) {
            xa_ = x_;
            fa_ = fx;
        }
        x_ = xNew;
    }

  private:
    double x_;
    double firstStep_;
    double xa_ = 0;
    double fa_ = 0;
    int step_ = 0;
    bool done_ = false;
};

// Both sides of one working state, the liquid first as before: the two secants run side by
// side, but a fault of the vapour side is held until the liquid side, and `afterLiquid` (the
// liquid enthalpy), are through, as it would have been raised only then.
template <typename AfterLiquid>
void SolveBothDensities(const DensitySetup& d, double& rhoLiquid, double& rhoVapour,
                        AfterLiquid&& afterLiquid) {
    const DensityResidual f{d.tr, d.pr, d.bk};
    SecantRun liquid(d.rho0, 0.05);
    SecantRun vapour(d.rho0 / 100, 0.05);
    std::exception_ptr vapourFault;
    while (!liquid.Done()) {
        liquid.Advance(f);
        if (!vapourFault && !vapour.Done()) {
            try {
                vapour.Advance(f);
            } catch (...) {
                vapourFault = std::current_exception();
            }
        }
    }
    rhoLiquid = liquid.Result();
    afterLiquid();
    if (vapourFault) std::rethrow_exception(vapourFault);
    while (!vapour.Done()) vapour.Advance(f);
    rhoVapour = vapour.Result();
}

// ---- Enthalpy -------------------------------------------------------------------------------

// Enthalpy as written, every operation checked in its order: the form whose faults are the
// library's faults.
double EnthalpyChecked(double T, double rho) {
    const double tr = T / kTc;
    const double rhor = rho / kRhoC;
    const double lnRhor = ck::Ln(rhor);
    double sumA = 0, sumD = 0, sumE = 0;
    for (int k = 2; k <= 9; ++k) {
        const double bk = BChecked(k, tr);
        const double p = IntPow(rhor, k - 1);
        sumA += bk * p / (k - 1);
        sumD += DkChecked(k, tr) * p / (k - 1);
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

// Inside 1e-20 <= Tr <= 2 and 0 < rhor <= 1e20 no step of the enthalpy can fail: the
// coefficients stay below 1e99 and their derivative parts below 1e120, the powers of rhor
// below 1e160, so every product and sum stays below 1e282; both logarithms have positive
// arguments and the ideal-gas part is bounded. The bounds are far from the working range
// (about 0.5 to 1 and 1e-4 to 4).
bool EnthalpyCannotFail(double tr, double rhor) {
    return tr >= 1e-20 && tr <= 2 && rhor > 0 && rhor <= 1e20;
}

// The enthalpy at a working state whose coefficients are known. With library powers: the
// same operations on the same values as EnthalpyChecked. With products in place of the whole
// powers of Tr (kProducts), for the cut only: the two differ in the ideal-gas part and G,
// each by a few units in the last place of numbers below 20, and after that by the rounding
// of the six sums that follow, each within a unit in the last place of its largest partial
// value; `scale` receives a bound of those values.
template <bool kProducts>
double EnthalpyFrom(double tr, double rhor, const double bk[8], double* scale = nullptr) {
    double dk[8];
    DerivativeParts(tr, dk);
    const double lnRhor = std::log(rhor);
    double sumA = 0, sumD = 0, sumE = 0;
    double p = rhor;
    for (int k = 2; k <= 9; ++k) {
        if (k > 2) p *= rhor;
        sumA += bk[k - 2] * p / (k - 1);
        sumD += dk[k - 2] * p / (k - 1);
        sumE += bk[k - 2] * p;
    }
    // The same powers as EnthalpyChecked takes, each taken once.
    static const double r2 = std::pow(kTr0, 2), r3 = std::pow(kTr0, 3), r4 = std::pow(kTr0, 4);
    const double lnTr = std::log(tr / kTr0);
    double p2, p3, p4, d2;
    if constexpr (kProducts) {
        p2 = tr * tr;
        p3 = p2 * tr;
        p4 = p3 * tr;
        d2 = (tr - kTr0) * (tr - kTr0);
    } else {
        p2 = std::pow(tr, 2);
        p3 = std::pow(tr, 3);
        p4 = std::pow(tr, 4);
        d2 = std::pow(tr - kTr0, 2);
    }
    const double ideal = (kA1 - 1) * (tr - kTr0 - tr * lnTr) - kA2 * d2 / 2 -
                         kA3 * (p3 - 3 * r2 * tr + 2 * r3) / 6 - kA4 * (p4 - 4 * r3 * tr + 3 * r4) / 12 -
                         kC1 * (tr - kTr0) - kC2;
    const double A = sumA + (tr / kZc) * lnRhor + (1 / kZc) * ideal;
    const double G = (kA1 - 1) * lnTr + kA2 * (tr - kTr0) + kA3 * (p2 - r2) / 2 + kA4 * (p3 - r3) / 3 + kC1;
    const double H = A + tr * (sumD - lnRhor / kZc) + sumE + tr / kZc + (tr / kZc) * G;
    if (scale)
        *scale = std::fabs(sumA) + std::fabs(sumE) + std::fabs(tr * sumD) + std::fabs(tr / kZc * lnRhor) * 2 +
                 std::fabs(A) + std::fabs(H) + 100;
    return H * kTc * kR * kZc / 1000;
}

double EnthalpyAt(double T, double rho, const double bk[8]) {
    const double tr = T / kTc;
    const double rhor = rho / kRhoC;
    if (!EnthalpyCannotFail(tr, rhor)) return EnthalpyChecked(T, rho);
    return EnthalpyFrom<false>(tr, rhor, bk);
}

// An enthalpy the answer does not need: worked only where it could fail, for its fault.
void EnthalpyFaults(double T, double rho) {
    if (!EnthalpyCannotFail(T / kTc, rho / kRhoC)) (void)EnthalpyChecked(T, rho);
}

// ---- Output cut -----------------------------------------------------------------------------

// The cut as written: through the text and back.
double CutThroughText(double x, int width) {
    return verko::rt::Val(verko::rt::Str(x).substr(0, static_cast<std::size_t>(width)));
}

constexpr const auto& kPow10 = verko::rt::kExactPowersOfTen;

}  // namespace

// The text is the value rounded to 15 significant digits, led by a blank or a minus sign,
// plain (no exponent) for 1e-4 <= |x| < 1e15. Its first width - 1 characters after the
// sign hold K <= 8 leading digits D of that rounded value, read back as D / 10^f (or D
// when the cut leaves no point). Here D is taken from y = |x| * 10^f in one rounded
// operation, whose error is below 2e-8 for y < 1e8. When the fraction of y is at least 2e-8
// and at most 1 - 1e-6, D is the integer part of the exact |x| * 10^f, and rounding to 15
// digits (7 or more below D's last) cannot carry into D, so D are the digits of the text;
// D and 10^f are exact doubles, so the division rounds as reading the text does. A number
// within `slack` of x moves y by at most slack * 10^f (and its rounding), so where the
// fraction keeps that much more from both ends, such a number has the same digits D and the
// same cut. Every other value (zero aside) is not certain here.
namespace {

// Inlined where the width and the slack are constants.
[[gnu::always_inline]] inline bool CutIfCertainAt(double x, int width, double slack, double& cut) {
    if (x == 0 && slack == 0) {
        cut = 0;  // the text of -0 is " 0"
        return true;
    }
    const double a = std::fabs(x);
    if (!(a >= 1e-4 && a < 1e15) || width < 6 || width > 9) return false;
    const int c = width - 1;  // characters after the sign
    int e = 0;                // decimal exponent of a: 10^e <= a < 10^(e+1)
    if (a >= 1) {
        while (e < 14 && a >= kPow10[e + 1]) ++e;
    } else {
        e = a >= 0.1 ? -1 : a >= 0.01 ? -2 : a >= 0.001 ? -3 : -4;
    }
    int digits;    // K
    int decimals;  // f: digits after the point (negative: a divisor)
    if (e >= 0 && e + 1 >= c) {
        digits = c;
        decimals = c - (e + 1);
    } else if (e >= 0) {
        digits = c - 1;
        decimals = c - e - 2;
    } else {
        digits = c + e;
        decimals = c - 1;
    }
    const double y = decimals >= 0 ? a * kPow10[decimals] : a / kPow10[-decimals];
    const double d = std::floor(y);
    const double frac = y - d;
    const double margin = decimals >= 0 ? slack * kPow10[decimals] : slack / kPow10[-decimals];
    if (!(frac >= 2e-8 + margin && frac <= 1 - 1e-6 - margin) || d < kPow10[digits - 1] ||
        d >= kPow10[digits])
        return false;
    const double v = decimals > 0 ? d / kPow10[decimals] : d;
    cut = x < 0 ? -v : v;
    return true;
}

}  // namespace

bool CutIfCertain(double x, int width, double slack, double& cut) {
    return CutIfCertainAt(x, width, slack, cut);
}

double Cut(double x, int width) {
    double cut = 0;
    return CutIfCertainAt(x, width, 0, cut) ? cut : CutThroughText(x, width);
}

namespace {

// ---- Enthalpy as a polynomial in the density ------------------------------------------------
//
// In H the logarithm of rhor cancels: A holds +(Tr/Zc) ln rhor and H adds -Tr ln rhor / Zc. So
// does ln(Tr/Tr0): the ideal-gas part holds -(a1 - 1) Tr ln(Tr/Tr0) / Zc and (Tr/Zc) G holds
// +(a1 - 1) Tr ln(Tr/Tr0) / Zc. What is left is a polynomial:
//   H = Q(Tr) + sum over k of c_k(Tr) rhor^(k-1), where
//   c_k = (k Bk + Tr Dk) / (k - 1) = sum over j of (k + e_j) b(j,k) / (k - 1) / Tr^e_j, with
//         e_j = 0, 1, 2, 3, 5 the powers of 1/Tr in Bk, and
//   Q   = [a1 Tr + a2 Tr^2/2 + a3 Tr^3/3 + a4 Tr^4/4
//          - (a1 - 1) Tr0 - a2 Tr0^2/2 - a3 Tr0^3/3 - a4 Tr0^4/4 + c1 Tr0 - c2] / Zc.
// It takes one division and neither a logarithm nor a power, and its temperature part can be
// worked while the density secant runs.
//
// Bound, for 0.5 <= Tr <= 1 and 1e-3 <= rhor <= 4. Let w_k = sum over j of |b(j,k)| 2^e_j, at
// least sum over j of |b(j,k)| / Tr^e_j, S = sum_k w_k rhor^(k-1) and M = 14 S + 400. The share
// of a rounding is the value rounded times its weight in H; u = 2^-53.
// - EnthalpyFrom<false> rounds fewer than 300 values (the library's logarithms and powers,
//   within a unit in the last place, counted twice), each with a share of at most M: a term
//   or partial sum of the three sums at most 7 S (a Bk counts in two sums, Tr Dk is at most
//   5 w_k), a step inside Bk or Dk at most 5 w_k rhor^(k-1), a power of rhor (each formed from
//   the one before) at most 7 S, the logarithms of rhor (|ln rhor| <= 6.91), the ideal-gas
//   part and G below 370 together. The rounding of Tr and rhor moves H by at most
//   (35 + 56) S u + 1500 u < 13 u M. So that H lies within 320 u M of the exact polynomial.
// - The polynomial as worked here rounds fewer than 250 values with a share of at most M
//   (|c_k| <= 7 w_k) and at most ten powers of rhor and 1/Tr, formed from each other, with a
//   share of at most 4 M; its Tr, 1/Tr and rhor, as the other's, move H by less than 13 u M:
//   it lies within 303 u M of it.
// - The factor to kJ/kg (8.0) is four roundings there and four here: 8 u of h.
// So the two enthalpies differ by less than 8.01 (623 + 8) u M < 5.7e-13 M, and the cut is
// asked to hold over 1e-12 M. In the working range M is about 500 for the vapour and up to
// 3e6 for the cold liquid, against steps of the cut of 1e-3 kJ/kg.
constexpr int kInversePowers[5] = {0, 1, 2, 3, 5};

struct PolynomialTables {
    double gamma[8][5];  // (k + e_j) b(j,k) / (k - 1)
    double w[8];         // 14 w_k
};

constexpr PolynomialTables MakePolynomialTables() {
    PolynomialTables t{};
    for (int k = 2; k <= 9; ++k) {
        double w = 0;
        for (int j = 0; j < 5; ++j) {
            const double b = kB[k - 2][j];
            t.gamma[k - 2][j] = b * (k + kInversePowers[j]) / (k - 1);
            w += (b < 0 ? -b : b) * (1 << kInversePowers[j]);
        }
        t.w[k - 2] = 14 * w;
    }
    return t;
}

constexpr PolynomialTables kPolynomial = MakePolynomialTables();

// The temperature part of the polynomial; `inRange` where the bound above holds for Tr.
struct EnthalpyPolynomial {
    bool inRange = false;
    double c[8] = {};
    double q = 0;
};

const double kEnthalpyFactor = kTc * kR * kZc / 1000;  // H to kJ/kg
const double kQConstant = -(kA1 - 1) * kTr0 - kA2 * kTr0 * kTr0 / 2 - kA3 * kTr0 * kTr0 * kTr0 / 3 -
                          kA4 * kTr0 * kTr0 * kTr0 * kTr0 / 4 + kC1 * kTr0 - kC2;

EnthalpyPolynomial EnthalpyPolynomialAt(double T) {
    EnthalpyPolynomial p;
    const double tr = T / kTc;
    p.inRange = tr >= 0.5 && tr <= 1;
    if (!p.inRange) return p;
    const double u = 1 / tr;
    const double u2 = u * u, u3 = u2 * u, u5 = u3 * u2;
    for (int k = 0; k < 8; ++k) {
        const double* g = kPolynomial.gamma[k];
        p.c[k] = (g[0] + g[1] * u) + (g[2] * u2 + g[3] * u3) + g[4] * u5;
    }
    p.q = (kQConstant + tr * (kA1 + tr * (kA2 / 2 + tr * (kA3 / 3 + tr * (kA4 / 4))))) * (1 / kZc);
    return p;
}

// The enthalpy (kJ/kg) from the polynomial and the bound the cut must hold over.
double EnthalpyFromPolynomial(const EnthalpyPolynomial& p, double r, double& slack) {
    const double r2 = r * r, r3 = r2 * r, r4 = r2 * r2, r5 = r4 * r, r6 = r3 * r3, r7 = r4 * r3, r8 = r4 * r4;
    const double s = ((p.c[0] * r + p.c[1] * r2) + (p.c[2] * r3 + p.c[3] * r4)) +
                     ((p.c[4] * r5 + p.c[5] * r6) + (p.c[6] * r7 + p.c[7] * r8));
    const double* w = kPolynomial.w;
    const double m = ((w[0] * r + w[1] * r2) + (w[2] * r3 + w[3] * r4)) +
                     ((w[4] * r5 + w[5] * r6) + (w[6] * r7 + w[7] * r8)) + 400;
    slack = 1e-12 * m;
    return (s + p.q) * kEnthalpyFactor;
}

// The enthalpy (kJ/kg) at rho from the temperature part `p`, and its slack; false where the
// bound does not hold.
bool EnthalpyFromPolynomialAt(const EnthalpyPolynomial& p, double rho, double& h, double& slack) {
    const double r = rho * (1 / kRhoC);
    if (!(p.inRange && r >= 1e-3 && r <= 4)) return false;
    h = EnthalpyFromPolynomial(p, r, slack);
    return true;
}

// Cut(EnthalpyAt(T, rho, bk), 8). First from the polynomial where that is certain, then from
// the products where that is: over the working range (Tr up to 2) the two values of H differ
// by less than 8 units in the last place of `scale`, so the enthalpies (H times 8.0 kJ/kg) by
// less than 1.2e-10 kJ/kg where scale stays below 1e4, and the cut keeps 1e-9 kJ/kg from a
// step. `poly` is the temperature part at T, worked ahead by a caller that can.
double EnthalpyCut(double T, double rho, const double bk[8], const EnthalpyPolynomial& poly) {
    if (double h = 0, slack = 0, cut = 0;
        EnthalpyFromPolynomialAt(poly, rho, h, slack) && CutIfCertainAt(h, 8, slack, cut))
        return cut;
    const double tr = T / kTc;
    const double rhor = rho / kRhoC;
    if (EnthalpyCannotFail(tr, rhor) && tr >= 0.3) {
        double scale = 0, cut = 0;
        const double h = EnthalpyFrom<true>(tr, rhor, bk, &scale);
        if (scale <= 1e4 && CutIfCertainAt(h, 8, 1e-9, cut)) return cut;
    }
    return Cut(EnthalpyAt(T, rho, bk), 8);
}

double EnthalpyCut(double T, double rho, const double bk[8]) {
    return EnthalpyCut(T, rho, bk, EnthalpyPolynomialAt(T));
}

}  // namespace

// Veltkamp's split and Dekker's exact product: a b = p + e.
inline void ExactProduct(double a, double b, double& p, double& e) {
    constexpr double kSplit = 134217729.0;  // 2^27 + 1
    const double ca = kSplit * a, cb = kSplit * b;
    const double ah = ca - (ca - a), al = a - ah;
    const double bh = cb - (cb - b), bl = b - bh;
    p = a * b;
    e = ((ah * bh - p) + ah * bl + al * bh) + al * bl;
}

// t^1.5 as the library's power gives it, for 2^-500 <= t <= 1. t s, s the rounded square root,
// is m + n exactly, and t^1.5 - t s = t (sqrt(t) - s) = t (t - s^2) / (2 s) to a relative
// 2^-52 of that difference, t - s^2 being q + r exactly and below an ulp of s^2. So t^1.5 =
// m + c with c known to far below 1e-3 of a unit of m. The library's power is within 0.54 of
// a unit of t^1.5 (its documented bound), so where c / unit lies within 0.45 of 0 or of +-1 it
// returns m or its neighbour that way; elsewhere, and at a power of two, its own answer is
// taken.
double PowThreeHalves(double t) {
    if (t >= 0x1p-500 && t <= 1) {
        const double s = std::sqrt(t);
        double q = 0, r = 0, m = 0, n = 0;
        ExactProduct(s, s, q, r);
        ExactProduct(t, s, m, n);
        const double c = n + t * ((t - q) - r) * (0.5 / s);
        const std::uint64_t bits = std::bit_cast<std::uint64_t>(m);
        const double unit = std::bit_cast<double>(bits + 1) - m;
        const double a = std::fabs(c);
        if ((bits & 0x000fffffffffffffULL) != 0) {
            if (a <= 0.45 * unit) return m;
            if (a >= 0.55 * unit && a <= 1.45 * unit) return c > 0 ? m + unit : std::bit_cast<double>(bits - 1);
        }
    }
    return ck::Pow(t, 1.5);
}

double VapourPressure(double T) {
    const double tr = T / kTc;
    const double tau = 1 - tr;
    const double sum =
        -7.651 * tau + 1.8458 * PowThreeHalves(tau) - 0.6821 * IntPow(tau, 2) - 3.059 * IntPow(tau, 3);
    return kPv * ck::Exp(ck::Div(1, tr) * sum);
}

namespace {

// ln p = ln Pv + S(tau)/Tr with S = -7.651 tau + 1.8458 tau^1.5 - 0.6821 tau^2 - 3.059 tau^3,
// so d ln p/dT = -(S'(tau) Tr + S(tau)) / (Tc Tr^2): kept as numerator and (positive)
// denominator, so that the phase test compares products and divides nothing.
struct SlopeQuotient {
    double numerator;
    double denominator;
};

// S(tau) and the slope's numerator -(S'(tau) Tr + S(tau)) at a reduced temperature.
struct SlopeTerms {
    double S;
    double numerator;
};

SlopeTerms SlopeTermsOf(double tr) {
    const double tau = 1 - tr;
    const double root = std::sqrt(tau);
    const double S = tau * (-7.651 + 1.8458 * root - 0.6821 * tau - 3.059 * tau * tau);
    const double dS = -7.651 + 1.5 * 1.8458 * root - 2 * 0.6821 * tau - 3 * 3.059 * tau * tau;
    return {S, -(dS * tr + S)};
}

SlopeQuotient SlopeOf(double T) {
    const double tr = T * (1 / kTc);
    return {SlopeTermsOf(tr).numerator, kTc * tr * tr};
}

// The saturation temperature of P by Newton's method on the logarithm of the vapour
// pressure in x = 1/T, where it is nearly linear: ln p = ln Pv + S(tau) Tc x, with slope
// -Tc (S'(tau) Tr + S(tau)). It starts from a fit of x over ln P between 5 kPa and 3 MPa
// (within 0.13 K) and settles in two steps, each a square root and two divisions, where the
// secant takes about eight powers and exponentials. Newton's error there is below
// 0.0015 per kelvin times the square of the last step, so a last step under 1e-4 K leaves
// the root within 1e-10 K. It only tells where the secant's root lies; false when it does
// not settle.
bool NewtonSaturationTemperature(double P, double& T) {
    static const double lnPv = std::log(kPv);
    // Interpolating the inverse saturation temperature at five Chebyshev nodes of ln P.
    constexpr double kMid = 11.71565801902431, kHalf = 3.198464827608073;
    constexpr double kFit[] = {0.003980735498060362, -0.0011589218276699235, -5.237883308358768e-05,
                               3.1862316361930266e-06, 8.990092726827991e-06};
    const double lnP = std::log(P);
    const double z = (lnP - kMid) * (1 / kHalf);
    double x = kFit[4];
    for (int i = 3; i >= 0; --i) x = x * z + kFit[i];
    for (int i = 0; i < 6; ++i) {
        const double t = 1 / x;
        if (!(t > 0 && t < kTc)) return false;
        const SlopeTerms L = SlopeTermsOf(t * (1 / kTc));
        // S/Tr = S Tc x
        const double step = (lnPv + L.S * kTc * x - lnP) / (L.numerator * kTc);
        x += step;
        if (std::fabs(step) * t * t <= 1e-4) {
            T = 1 / x;
            return true;
        }
    }
    return false;
}

}  // namespace

bool SaturationTemperatureCut(double P, double& cut) {
    double t = 0;
    if (!SaturationCannotFail(P) || !NewtonSaturationTemperature(P, t)) return false;
    return CutIfCertainAt(t, 9, 2e-7, cut);
}

double SaturationTemperature(double P, SolverTrace* trace) {
    const double t0 = 263.862 + 34.82028 * P / 1e6;
    return Secant([P](double T) { return P - VapourPressure(T); }, t0, 0.05, trace);
}

double Density(double T, double P, bool liquid, SolverTrace* trace) {
    const DensitySetup d(T, P);
    return SolveDensity(d, liquid, trace);
}

double Enthalpy(double T, double rho) {
    return EnthalpyChecked(T, rho);
}

bool EnthalpyByPolynomial(double T, double rho, double& slack, double& h) {
    return EnthalpyFromPolynomialAt(EnthalpyPolynomialAt(T), rho, h, slack);
}

double EnthalpyByProducts(double T, double rho, double& scale) {
    double bk[8];
    Coefficients(T / kTc, bk);
    return EnthalpyFrom<true>(T / kTc, rho / kRhoC, bk, &scale);
}

bool SaturationCannotFail(double P) {
    return P >= kSaturationSafeMinPa && P <= kSaturationSafeMaxPa;
}

bool SaturationAtTemperatureCannotFail(double T) {
    return T >= kSaturationSafeMinK && T <= kSaturationSafeMaxK;
}

double VapourPressureSlope(double T) {
    const SlopeQuotient L = SlopeOf(T);
    return L.numerator / L.denominator;
}

// Near saturation, with r = P/psat - 1 and L the slope at T, the saturation temperature of
// P lies ln(1 + r)/L(xi) off T, xi between the two. Where that is about 1e-4 K, |r| is below
// 1e-5 (L < 0.084 per kelvin from 196 K on), so ln(1 + r) is r within 5e-6 relative; L
// changes by less than 0.012 per kelvin relative, so by 1.3e-6 over 1e-4 K; the rounding of
// psat and of the products below 1e-13. So |r| <= kSaturatedWithinK L puts the root within
// 0.99801e-4 K of T, and |r| >= kOffSaturationK L more than 1.00199e-4 K off it, on the side
// of the sign of r. The secant lands within 3.6e-8 K of the root across the pressure range
// (its last step is below 1e-10 T): inside, respectively beyond, the 1e-4 K that counts as
// saturated, and on the same side.
Phase PhaseFromPressures(double T, double P, double psat) {
    if (!(T >= kPhaseFromPressuresMinK)) return Phase::Unknown;
    if (P >= psat * (1 + kPhasePressureMargin)) return Phase::Liquid;
    if (P <= psat * (1 - kPhasePressureMargin)) return Phase::Vapour;
    // Within 0.1 % of psat, so T lies within a tenth of a kelvin of the saturation
    // temperature of a pressure of the range, well below the critical temperature.
    // The slope lies between 0.02 and 0.09 per kelvin wherever psat is within 0.1 % of a
    // pressure of the range (196 K to 360 K): far inside or far beyond the bands for every
    // such slope, it is not needed.
    const double off = P - psat;
    if (std::fabs(off) <= kSaturatedWithinK * 0.02 * psat) return Phase::Saturated;
    if (off >= kOffSaturationK * 0.09 * psat) return Phase::Liquid;
    if (off <= -kOffSaturationK * 0.09 * psat) return Phase::Vapour;
    // r = (P - psat)/psat against the slope, both sides multiplied by psat and the slope's
    // denominator (both positive).
    const SlopeQuotient L = SlopeOf(T);
    const double offset = off * L.denominator;
    const double scale = psat * L.numerator;
    if (std::fabs(offset) <= kSaturatedWithinK * scale) return Phase::Saturated;
    if (offset >= kOffSaturationK * scale) return Phase::Liquid;
    if (offset <= -kOffSaturationK * scale) return Phase::Vapour;
    return Phase::Unknown;
}

namespace {

enum class Output { Tsat, Psat, RhoLiquid, RhoVapour, HLiquid, HVapour };

// What a call worked out of the vapour side, uncut, for the next call at the same state.
struct VapourSide {
    double workT = 0;
    double rho = 0;
    bool hasEnthalpy = false;
    double h = 0;       // cut
    double bk[8] = {};  // the coefficients at workT, where the density was solved
};

// One output of CalcStateR134a, cut. The state is worked in the same order; what the output
// does not need is worked only as far as it could fail.
template <Output want>
double StateOutput(double T, double P, VapourSide* side = nullptr) {
    double tsat = 0, psat = 0;
    bool liquid = true, vapour = true;
    double workT = T, workP = P;
    // Given T, the density secant works at T whatever the phase, and only its pressure waits
    // for the phase. Where its setup cannot fail it is worked first, so that the processor takes
    // it beside the vapour pressure and the phase instead of after them: the same values, and
    // no fault moves.
    DensitySetup ahead;
    bool setupAhead = false;
    if constexpr (want != Output::Tsat && want != Output::Psat) {
        if (SetupCannotFail(T)) {
            ahead = DensitySetup(T, 0);
            setupAhead = true;
        }
    }
    // T and P both given: within 1e-4 K of the saturation temperature of P the state is
    // saturated at T (the pressure given is dropped), otherwise one side only.
    const auto sidesFromSaturation = [&] {
        if (std::fabs(T - tsat) < 1e-4) {
            tsat = T;
            workP = psat;
        } else if (T < tsat) {
            vapour = false;
        } else {
            liquid = false;
        }
    };
    if (P == 0) {
        // Saturation at T (T = 0 as well fails on 1/Tr).
        tsat = T;
        psat = VapourPressure(T);
        workP = psat;
    } else if (T == 0) {
        if constexpr (want == Output::Tsat) {
            double cut = 0;
            if (SaturationTemperatureCut(P, cut)) return cut;
        }
        tsat = SaturationTemperature(P);
        // The rest of the state cannot fail at such a pressure, and nothing of it is returned.
        if constexpr (want == Output::Tsat)
            if (SaturationCannotFail(P)) return Cut(tsat, 9);
        psat = P;
        workT = tsat;
    } else if (want != Output::Tsat && SaturationCannotFail(P)) {
        // The saturation temperature cannot fail here and only the phase is needed of it:
        // where the pressure given lies well off the saturation pressure at T, the phase
        // follows from the two pressures and the secant is left out.
        psat = VapourPressure(T);
        switch (PhaseFromPressures(T, P, psat)) {
            case Phase::Liquid:
                vapour = false;
                break;
            case Phase::Vapour:
                liquid = false;
                break;
            case Phase::Saturated:
                tsat = T;
                workP = psat;
                break;
            case Phase::Unknown:
                tsat = SaturationTemperature(P);
                sidesFromSaturation();
                break;
        }
    } else {
        tsat = SaturationTemperature(P);
        psat = VapourPressure(T);
        sidesFromSaturation();
    }
    if (liquid && vapour && T != 0 && SaturationAtTemperatureCannotFail(T)) {
        // The saturated state at T: nothing of a side the answer does not return can fail.
        liquid = want == Output::RhoLiquid || want == Output::HLiquid;
        vapour = want == Output::RhoVapour || want == Output::HVapour;
    }
    double rhoLiquid = 0, rhoVapour = 0, hLiquid = 0, hVapour = 0;  // the enthalpies cut
    if (liquid || vapour) {
        DensitySetup d = setupAhead ? ahead : DensitySetup(workT, workP);
        if (setupAhead) d.SetPressure(workP);  // workT is T here
        // The temperature part of the enthalpy does not wait for the density.
        EnthalpyPolynomial poly;
        if constexpr (want == Output::HLiquid || want == Output::HVapour) poly = EnthalpyPolynomialAt(workT);
        const auto liquidEnthalpy = [&] {
            if constexpr (want == Output::HLiquid)
                hLiquid = EnthalpyCut(workT, rhoLiquid, d.bk, poly);
            else
                EnthalpyFaults(workT, rhoLiquid);
        };
        if (liquid && vapour) {
            SolveBothDensities(d, rhoLiquid, rhoVapour, liquidEnthalpy);
        } else if (liquid) {
            rhoLiquid = SolveDensity(d, true, nullptr);
            liquidEnthalpy();
        } else {
            rhoVapour = SolveDensity(d, false, nullptr);
        }
        if (vapour) {
            if constexpr (want == Output::HVapour)
                hVapour = EnthalpyCut(workT, rhoVapour, d.bk, poly);
            else
                EnthalpyFaults(workT, rhoVapour);
            if (side) std::copy(std::begin(d.bk), std::end(d.bk), side->bk);
        }
    }
    if (side) {
        side->workT = workT;
        side->rho = rhoVapour;
        side->hasEnthalpy = want == Output::HVapour || !vapour;
        side->h = hVapour;
    }
    if constexpr (want == Output::Tsat) return Cut(tsat, 9);
    if constexpr (want == Output::Psat) return Cut(psat, 9);
    if constexpr (want == Output::RhoLiquid) return Cut(rhoLiquid, 9);
    if constexpr (want == Output::RhoVapour) return Cut(rhoVapour, 9);
    if constexpr (want == Output::HLiquid) return hLiquid;  // cut already
    if constexpr (want == Output::HVapour) return hVapour;
}

// The vapour side of the last state Zgent or Zsvol worked out, by the bits of T and P as
// given. A point asks the enthalpy and the volume of its suction gas one after the other; the
// second call takes the density the first one solved. Only a call that went through is kept,
// and what it kept is what working the state again would give, so every answer stays what it
// would be alone.
struct VapourMemo {
    std::uint64_t T = 0, P = 0;
    bool held = false;
    VapourSide side;
};
thread_local VapourMemo tLastVapour;

template <Output want>
double VapourOutput(double T, double P) {
    static_assert(want == Output::RhoVapour || want == Output::HVapour);
    VapourMemo& memo = tLastVapour;
    const std::uint64_t tBits = std::bit_cast<std::uint64_t>(T), pBits = std::bit_cast<std::uint64_t>(P);
    if (memo.held && memo.T == tBits && memo.P == pBits) {
        VapourSide& v = memo.side;
        if constexpr (want == Output::RhoVapour) return Cut(v.rho, 9);
        if (!v.hasEnthalpy) {
            v.h = EnthalpyCut(v.workT, v.rho, v.bk);
            v.hasEnthalpy = true;
        }
        return v.h;
    }
    memo.held = false;
    VapourSide side;
    const double out = StateOutput<want>(T, P, &side);
    memo = {tBits, pBits, true, side};
    return out;
}

}  // namespace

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
    if (liquid || vapour) {
        const DensitySetup d(workT, workP);
        if (liquid) {
            s.rhoLiquid = SolveDensity(d, true, nullptr);
            s.hLiquid = EnthalpyAt(workT, s.rhoLiquid, d.bk);
        }
        if (vapour) {
            s.rhoVapour = SolveDensity(d, false, nullptr);
            s.hVapour = EnthalpyAt(workT, s.rhoVapour, d.bk);
        }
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
    return StateOutput<Output::Psat>(t + 273.15, 0) / kPaPerKgfCm2;
}
double Ztemp(double p) {
    return StateOutput<Output::Tsat>(0, p * kPaPerKgfCm2) - 273.15;
}
double Zlent(double t) {
    return StateOutput<Output::HLiquid>(t + 273.15, 0) / kKjPerKcal;
}
double Zdensity(double t) {
    return StateOutput<Output::RhoLiquid>(t + 273.15, 0) / 1000;
}
double Zgent(double t, double p) {
    return VapourOutput<Output::HVapour>(t + 273.15, p * kPaPerKgfCm2) / kKjPerKcal;
}
double Zsvol(double t, double p) {
    return ck::Div(1, VapourOutput<Output::RhoVapour>(t + 273.15, p * kPaPerKgfCm2));
}

}  // namespace verko::refrigerant::r134a
