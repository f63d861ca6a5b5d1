#pragma once
// R134a from its equation of state, worked in SI units (K, Pa, kg/m3, kJ/kg).

#include <cmath>

#include "platform/runtime/checked_math.h"
#include "refrigerant/src/correlations.h"

namespace verko::refrigerant::r134a {

struct State {
    double tsat = 0;       // K
    double psat = 0;       // Pa
    double rhoLiquid = 0;  // kg/m3
    double rhoVapour = 0;  // kg/m3
    double hLiquid = 0;    // kJ/kg
    double hVapour = 0;    // kJ/kg
};

// T in K and P in Pa; either may be 0 (not given). Outputs pass through the text cut.
State CalcStateR134a(double T, double P);

// The number read back from the first `width` characters of the text form of x (rt::Str).
double Cut(double x, int width);

// True, with the cut, where every number within `slack` of x has the same cut as x.
bool CutIfCertain(double x, int width, double slack, double& cut);

// The six library answers in the library's units.
double Zpres(double t);
double Ztemp(double p);
double Zlent(double t);
double Zdensity(double t);
double Zgent(double t, double p);
double Zsvol(double t, double p);

// The pieces of CalcStateR134a, uncut, for the tests.

// Bound on the steps of both secants; past it the call fails.
inline constexpr int kMaxSecantSteps = 200;

// Secant on f from x0, second point x0 + firstStep. Stops when a residual equals the
// anchor residual exactly or the step is within 1e-10 of the new point; the anchor moves
// in steps 2 to 20 only. Returns the last point evaluated (the one before the last step).
// trace->steps counts the steps computed, including one not taken at the stop.
// A template so that the residual, called a few dozen times per state, is inlined.
template <typename F>
double Secant(F&& f, double x0, double firstStep, SolverTrace* trace = nullptr) {
    namespace ck = verko::rt::checked;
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

double VapourPressure(double T);                                                // Pa
// t^1.5 bit for bit as std::pow gives it, for t up to 1, without it where that is certain.
double PowThreeHalves(double t);
double SaturationTemperature(double P, SolverTrace* trace = nullptr);           // K
double Density(double T, double P, bool liquid, SolverTrace* trace = nullptr);  // kg/m3
double Enthalpy(double T, double rho);                                          // kJ/kg
// The enthalpy with the powers of Tr taken as products, which the cut takes where it is
// certain: within 8 units in the last place of `scale` (in H) of Enthalpy, H being h / 8.0.
double EnthalpyByProducts(double T, double rho, double& scale);
// The enthalpy (kJ/kg) from the polynomial the enthalpy reduces to, which the cut takes where
// it is certain: within `slack` of Enthalpy. False outside 0.5 <= Tr <= 1, 1e-3 <= rhor <= 4.
bool EnthalpyByPolynomial(double T, double rho, double& slack, double& h);

// Pressures at which the saturation temperature, and both density secants and both
// enthalpies of the saturated state at that temperature and pressure, cannot fail: each
// secant converges in a few steps and every step stays finite. (Shown by analysis and by a
// dense scan of the range, recorded in the decisions; the tests scan it again.)
inline constexpr double kSaturationSafeMinPa = 5e3;
inline constexpr double kSaturationSafeMaxPa = 3e6;
bool SaturationCannotFail(double P);

// Cut(SaturationTemperature(P), 9) where it is certain without the secant: P where the
// saturation cannot fail, and the root found by Newton's method on the logarithm of the
// vapour pressure (within 1e-10 K of the true root) more than 2e-7 K from a step of the cut
// (1e-4 K). The secant stops when its next step is below 1e-10 T (under 3.6e-8 K), so the
// point it returns lies within 3.6e-8 K of the root, on the same step. False: run the secant.
bool SaturationTemperatureCut(double P, double& cut);

// Temperatures at which the saturated state at T (T and its vapour pressure) cannot fail:
// both density secants converge in a few steps, every step stays finite and both enthalpies
// stay where they cannot fail; about the saturation temperatures of the pressure range above.
// (Shown by a dense scan of the range, recorded in the decisions; the tests scan it again.)
inline constexpr double kSaturationSafeMinK = 196;
inline constexpr double kSaturationSafeMaxK = 359;
bool SaturationAtTemperatureCannotFail(double T);

// The phase of (T, P) where it follows from psat = VapourPressure(T) alone, without the
// saturation temperature of P. The vapour pressure rises with T up to the critical point,
// its logarithm by less than 0.32 per kelvin from kPhaseFromPressuresMinK on, so a pressure
// 0.1 % off psat puts the saturation temperature of P more than 3e-3 K off T: far beyond
// the 1e-4 K that counts as saturated and the secant's error. Nearer saturation the slope
// of the logarithm at T tells how far off T the saturation temperature lies: within
// kSaturatedWithinK (saturated: the pressure given is dropped) or beyond kOffSaturationK
// (liquid or vapour). Unknown: run the secant. P must lie where SaturationCannotFail.
enum class Phase { Unknown, Liquid, Vapour, Saturated };
inline constexpr double kPhaseFromPressuresMinK = 150;
inline constexpr double kPhasePressureMargin = 1e-3;
inline constexpr double kSaturatedWithinK = 0.998e-4;
inline constexpr double kOffSaturationK = 1.002e-4;
Phase PhaseFromPressures(double T, double P, double psat);

// d ln(VapourPressure) / dT at T below the critical temperature, per kelvin.
double VapourPressureSlope(double T);

}  // namespace verko::refrigerant::r134a
