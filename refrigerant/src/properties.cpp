// Liquid and vapour enthalpy, vapour specific volume and liquid density by refrigerant.
// Each correlation keeps its own absolute-temperature offset and its own enthalpy datum,
// exactly as fitted; only differences within one refrigerant carry meaning.

#include "platform/runtime/checked_math.h"
#include "refrigerant/src/correlations.h"
#include "refrigerant/src/propylene.h"
#include "refrigerant/src/r134a.h"

namespace verko::refrigerant {

namespace {

namespace ck = verko::rt::checked;

// The fitted vapour answer for the two refrigerants that have no vapour correlation.
constexpr double kNoVapourData = -1000000;

// x^n by repeated multiplication; an overflow on the way fails as the runtime's power did.
double IPow(double x, int n) {
    // Negative bases are fine, which matters because t is often below zero: IPow(-20, 3) is -8000.
    // An exponent of 0 gives 1, and so would a negative one, since the loop does not run.
    double r = 1;
    for (int i = 0; i < n; ++i) r = ck::Finite(r * x);
    return r;
}

// a0 + a1*t + a2*t^2 + ... in the written power form, divided by the fit's unit factor.
struct LiquidPolynomial {
    // A degree of -1 marks a refrigerant without a fit in this table. Otherwise it is the highest
    // power used, at most 4 because a has five places.
    int degree;
    double a[5];
    // Converts the sum to kcal/kgf; 1 means the fit is already in that unit.
    double divisor;
};

// Saturated liquid enthalpy fits that are plain polynomials in t (degC).
constexpr LiquidPolynomial LiquidEnthalpyFit(Refrigerant r) {
    // Most of these fits give about 100 at 0 degC, but not all: R14 starts at 73.36 and R503 at
    // 0.88. Enthalpies of two refrigerants therefore cannot be compared or subtracted.
    switch (r) {
        case Refrigerant::R12:
            return {2, {99.9075, 0.229034, 2.639e-4}, 1};
        case Refrigerant::R113:
            return {2, {100, 0.205846, 1.93198e-4}, 1};
        case Refrigerant::R502:
            return {2, {100.0747, 0.282225, 2.74355e-4}, 1};
        case Refrigerant::R22:
            return {3, {99.994297, 0.28003609, 0.00038787519, 1.0099349e-6}, 1};
        case Refrigerant::R13:
            return {3, {100, 0.3246424, 0.001522769, 6.367231e-6}, 1};
        case Refrigerant::R13B1:
            return {3, {100, 0.188885, 0.0005623905, 2.971864e-6}, 1};
        case Refrigerant::R14:
            return {3, {73.3633, 0.571994, 0.00222119, 4.47771e-6}, 1};
        case Refrigerant::R23:
            return {3, {100.017, 0.383163, 9.40067e-4, 2.83499e-6}, 1};
        case Refrigerant::R114:
            return {3, {100.0545, 0.22608, 3.535e-5, 1.4207e-6}, 1};
        case Refrigerant::R142b:
            return {3, {100.077, 0.297868, 1.74489e-4, 1.5005e-6}, 1};
        case Refrigerant::R152a:
            return {3, {100.025, 0.380535, 7.11705e-4, 3.69663e-6}, 1};
        case Refrigerant::R503:
            return {3, {0.880215, 0.405009, 0.0018755, 4.00495e-6}, 1};
        case Refrigerant::Propane:
            return {3, {99.9746, 0.568209, 8.075e-4, 7.1845e-6}, 1};
        // These three were fitted in kJ/kg.
        case Refrigerant::R404A:
            // At 0 degC this gives 100.0462 / 4.186, about 23.90 kcal/kgf. The divisor must equal
            // the one in the vapour fit of the same refrigerant, because the heat of evaporation
            // is the difference of the two.
            return {4, {100.0462, 1.343572, 0.002321, 3.6e-5, 3.18e-7}, 4.186};
        case Refrigerant::R507A:
            return {4, {100.054, 1.319219, 0.002348, 3.8e-5, 3.48e-7}, 4.186};
        case Refrigerant::R410A:
            // R410A divides by 4.1868 where the other two use 4.186; its vapour fit does the same.
            return {4, {100.03398, 1.5103376, 0.0021953, 1.57e-5, 1.37e-7}, 4.1868};
        default:
            // The negative degree tells LiquidEnthalpyOf to answer 0 without evaluating anything.
            return {-1, {}, 1};
    }
}

double EvaluatePolynomial(const LiquidPolynomial& fit, double t) {
    // Each power is formed on its own and the terms are added in rising order; regrouping them
    // could change the last digits. R12 at 10 degC gives 99.9075 + 2.29034 + 0.02639 = 102.22423.
    double sum = fit.a[0];
    for (int i = 1; i <= fit.degree; ++i) sum += fit.a[i] * IPow(t, i);
    return sum / fit.divisor;
}

// Saturated liquid density fitted in lb/ft3 against the Rankine temperature.
struct RankineFit {
    double theta;  // degR; the fit has no liquid above it
    double e;
    // Coefficients in rising powers of d, the reduced distance below theta computed in
    // RankineDensity. The first is the density at theta itself, where d is 0.
    double c[5];
};

// Works in three steps: degC to degF to degR, then the distance below theta raised to the power e,
// then a polynomial in it. Propane at 20 degC is 68 degF or 527.69 degR, which gives d of about
// 0.592, a density of about 31.3 lb/ft3 and a result near 0.501 kg/L.
double RankineDensity(const RankineFit& f, double t) {
    const double tF = 1.8 * t + 32;
    const double tR = tF + 459.69;
    // Above theta the base turns negative and its fractional power has no real value, so the call
    // fails instead of returning a density.
    const double d = ck::Pow(1 - ck::Div(tR, f.theta), f.e);
    const double rhoLb = f.c[0] + d * (f.c[1] + d * (f.c[2] + d * (f.c[3] + d * f.c[4])));
    // 1/0.0625 = 16, the rounded lb/ft3 to kg/m3 factor the fits were used with.
    return rhoLb / 0.0625 / 1000;
}

// A theta of 665.95 degR is 206.26 degF, so propane has a liquid density up to about 96.8 degC.
constexpr RankineFit kPropaneDensity{
    665.95, 0.3333333, {13.736452, 35.206309, -41.609421, 74.61961, -33.730781}};
constexpr RankineFit kR502Density{
    653.8, 0.33333333, {21.415886, 426.83043, -874.03712, 980.8063, -392.27502}};
constexpr RankineFit kPropyleneDensity{
    657.09237, 0.33333333, {14.4928, 15.215575, 52.254904, -68.678268, 40.635868}};
constexpr RankineFit kR13Density{653.6, 0.33333333, {36.08, 58.587366, 46.173548, -45.106642, 37.920169}};

double LiquidEnthalpyOf(Refrigerant r, double t) {
    // Refrigerants whose fit is centred on another temperature or lives in its own module are
    // handled here; the rest go through the polynomial table.
    switch (r) {
        case Refrigerant::Ammonia: {
            // The fit counts from -50 degC, where it gives 46.53. At 0 degC x is 50 and the sum is
            // 46.53 + 50 + 2.9575 = 99.4875.
            const double x = t + 50;
            return 46.53 + x + 0.001183 * IPow(x, 2);
        }
        case Refrigerant::R11: {
            // R11 uses hundreds of kelvins with an offset of 273.2, as its vapour fits do. At 0
            // degC x is 2.732 and the result is about 100.0.
            const double x = (t + 273.2) / 100;
            return 48.192 + 16.887 * x + 0.76 * IPow(x, 2);
        }
        case Refrigerant::R500: {
            // The subtracted 1181 belongs to the centred form and cannot be dropped: at 0 degC x
            // is -17.5 and the three parts give 105.5 - 5.133 - 0.373, about 99.99.
            const double x = t - 17.5;
            return 105.5 + 0.2933 * x + 4.262e-4 * (IPow(x, 2) - 1181);
        }
        case Refrigerant::R12B1: {
            // Centred on 52 degC. The constants 1600 and 2800 go with that centre, so the shift
            // and the constants can only be changed together.
            const double x = t - 52;
            return 109.2 + 0.1831 * x + 3.169e-4 * (IPow(x, 2) - 1600) + 1.891e-6 * (IPow(x, 3) - 2800 * x);
        }
        case Refrigerant::R134a:
            return r134a::Zlent(t);
        case Refrigerant::Propylene:
            return propylene::CalcLiqEnthalpyPropylene(t);
        default: {
            const LiquidPolynomial fit = LiquidEnthalpyFit(r);
            return fit.degree < 0 ? 0 : EvaluatePolynomial(fit, t);
        }
    }
}

double VapourEnthalpyOf(Refrigerant r, double t, double p) {
    using ck::Div;
    using ck::Pow;
    // The written-out fits consist of a part in temperature alone and corrections that vanish as
    // the pressure goes to 0, so a pressure of 0 is accepted here, unlike in VapourVolumeOf.
    switch (r) {
        case Refrigerant::R12: {
            // The offset is 273 and not 273.15, because the coefficients were fitted with it;
            // making the offsets uniform would shift the results.
            const double T = t + 273;
            // At 0 degC and 3 kgf/cm2 this is about 136.9. Less the liquid value 99.9 at the same
            // temperature, that leaves about 37.0 kcal/kgf for evaporation.
            return 115.788 + 0.0199837 * T + 2.2786e-4 * IPow(T, 2) - 127.19 * Div(p, T) + 0.0257269 * p;
        }
        case Refrigerant::R22: {
            const double T = t + 273;
            // The huge coefficient is balanced by T^8, about 3.09e19 at 273. At 0 degC and 5
            // kgf/cm2 the two pressure terms take off about 1.08 and 0.63, so a coefficient and
            // its exponent must stay together.
            return 120.61367 + 0.085137238 * T + 9.3467267e-5 * IPow(T, 2) - 264824.04 * Div(p, Pow(T, 2.5)) -
                   7.8235408e17 * Div(IPow(p, 2), IPow(T, 8));
        }
        case Refrigerant::R114: {
            const double T = t + 273;
            return 97.0615 + 0.1147843 * T + 6.784379e-5 * IPow(T, 2) - 231993.55 * Div(p, Pow(T, 2.5)) -
                   3.8886102e18 * Div(IPow(p, 2), IPow(T, 8));
        }
        case Refrigerant::R502: {
            const double T = t + 273;
            // The exponent 2.4 on the pressure rules out IPow, and a negative pressure has no real
            // result here.
            return 105.74134 + 0.079302599 * T + 0.00012979899 * IPow(T, 2) - 68563.75 * Div(p, Pow(T, 2.5)) -
                   4.1756159e17 * Div(Pow(p, 2.4), IPow(T, 8));
        }
        case Refrigerant::Ammonia: {
            const double T = t + 273;
            // The logarithm needs a positive T, so t must lie above -273 degC. The whole bracket
            // multiplies p: at 0 degC it is about 2.08, the drop in enthalpy for each kgf/cm2.
            return 213.15 + 0.2688 * T + 2.843e-4 * IPow(T, 2) + 18.345 * ck::Ln(T) -
                   (0.2457 + Div(3.185e7, IPow(T, 3)) + Div(1.686e26, IPow(T, 11))) * p;
        }
        case Refrigerant::R11: {
            const double tau = (t + 273.2) / 100;
            return 121.44 + 6.905 * tau + 0.67 * IPow(tau, 2) - 3.1967e-4 * Div(p, IPow(tau, 2)) -
                   4.6561e-7 * Div(p, IPow(tau, 8));
        }
        case Refrigerant::R13: {
            const double T = t + 273;
            // Dividing by 100 keeps the high powers small: at 0 degC tau^8 is about 3085. The
            // linear term still takes T while the others take tau, and exchanging them would be
            // wrong by powers of 100.
            const double tau = T / 100;
            return 97.42553 + 0.0711552 * T + 1.40423 * IPow(tau, 2) - 3.06337 * Div(p, Pow(tau, 2.5)) -
                   0.0093714 * Div(Pow(p, 4.1), Pow(tau, 7.8));
        }
        case Refrigerant::R13B1: {
            const double T = t + 273;
            const double tau = T / 100;
            return 102.228961 + 0.0608939 * T + 0.80037 * IPow(tau, 2) - 2.55443 * Div(p, Pow(tau, 2.5)) -
                   0.204383 * Div(Pow(p, 3.5), IPow(tau, 8));
        }
        case Refrigerant::R14: {
            const double T = t + 273;
            const double tau = T / 100;
            return 47.4948 + 0.0582644 * T + 1.85456 * IPow(tau, 2) - 0.475975 * Div(p, Pow(tau, 1.5)) -
                   0.0104984 * Div(Pow(p, 3.5), IPow(tau, 8));
        }
        case Refrigerant::R113: {
            const double T = t + 273;
            const double tau = T / 100;
            // The second pressure term is added here, where the neighbouring fits subtract theirs.
            return 101.55596 + 0.112693 * T + 0.770779 * IPow(tau, 2) - 37.319 * Div(p, IPow(tau, 3)) +
                   12578.9 * Div(p, IPow(tau, 8));
        }
        case Refrigerant::Propane: {
            const double T = t + 273;
            const double tau = T / 100;
            return 101.4791 + 0.3018 * T + 1.496 * IPow(tau, 2) - 6.1001 * Div(p, Pow(tau, 2.5)) -
                   329.5676 * Div(IPow(p, 2), IPow(tau, 8));
        }
        case Refrigerant::R23: {
            const double T = t + 273;
            return 129.691 + 8.28613e-7 * IPow(T, 3) - Div(153203, IPow(T, 2)) - 78.7635 * Div(p, T) -
                   2.7576e6 * Div(p, IPow(T, 3));
        }
        case Refrigerant::R142b: {
            const double T = t + 273;
            return 97.0563 + 0.311717 * T - 7.30271e-4 * IPow(T, 2) + 1.22577e-6 * IPow(T, 3) -
                   298.036 * Div(p, T) + 23014.8 * Div(p, IPow(T, 2)) + 206650 * Div(p, Pow(T, 2.5));
        }
        case Refrigerant::R152a: {
            const double T = t + 273;
            // The three terms linear in p largely cancel: at 0 degC they amount to -4.06, +0.81
            // and +1.99 for each kgf/cm2 and leave about -1.26. Rounding one coefficient would
            // therefore show strongly in the result.
            return 157.497 - 0.0730531 * T + 3.42188e-6 * IPow(T, 3) - 5.56503e-9 * IPow(T, 4) -
                   18307.4 * Div(p, Pow(T, 1.5)) + 16459900 * Div(p, IPow(T, 3)) + 1.99251 * p +
                   4.25993e18 * Div(IPow(p, 2), IPow(T, 8)) - 1.20962e18 * Div(Pow(p, 2.5), IPow(T, 8));
        }
        case Refrigerant::R503: {
            const double T = t + 273;
            const double tau = T / 100;
            // The small constant goes with the liquid fit of R503, which also starts near 1 and
            // not near 100.
            return 0.945053 + 0.0649443 * T + 1.61925e-4 * IPow(T, 2) - 67.7193 * Div(p, T) + 0.0752929 * p -
                   1.12108 * Div(Pow(p, 2.4), IPow(tau, 8));
        }
        case Refrigerant::R404A: {
            const double T = t + 273.15;
            // The bracket is in kJ/kg and is divided as a whole. T^0.01 is only about 1.06 at 0
            // degC, so the term containing it is nearly proportional to p.
            return (132.2074 + 0.267078 * T + 9.53e-4 * IPow(T, 2) - 0.57999 * Div(p, Pow(T, 0.01)) -
                    1.377095e16 * Div(IPow(p, 2), IPow(T, 7))) /
                   4.186;
        }
        case Refrigerant::R507A: {
            const double T = t + 273.15;
            return (134.2912 + 0.245533 * T + 9.53e-4 * IPow(T, 2) - 0.52817 * Div(p, Pow(T, 0.01)) -
                    1.4e16 * Div(IPow(p, 2), IPow(T, 7))) /
                   4.186;
        }
        case Refrigerant::R410A: {
            const double T = t + 273.15;
            // The R410A fit takes its pressure in bar, so 10 kgf/cm2 enters as 9.80665. Every
            // pressure in the expression has to be pBar.
            const double pBar = 0.980665 * p;
            return (220.18616 + 0.1934234 * T + 9.813e-4 * IPow(T, 2) - 0.453338 * Div(pBar, Pow(T, 0.01)) -
                    1.26e16 * Div(IPow(pBar, 2), IPow(T, 7))) /
                   4.1868;
        }
        case Refrigerant::R134a:
            return r134a::Zgent(t, p);
        case Refrigerant::Propylene:
            return propylene::CalcVapEnthalpyPropylene(t, p);
        case Refrigerant::R12B1:
        case Refrigerant::R500:
            // This is a finite number, so the check in VapourEnthalpy lets it through as an
            // ordinary answer.
            return kNoVapourData;
    }
    // The switch has no default, so a refrigerant without a case ends here with 0.
    return 0;
}

double VapourVolumeOf(Refrigerant r, double t, double p) {
    using ck::Div;
    using ck::Pow;
    // The fits written out here contain T divided by p, the ideal-gas share, plus corrections for
    // the real vapour. A pressure of 0 thus has no finite volume and fails the call.
    switch (r) {
        case Refrigerant::R12: {
            const double T = t + 273;
            // At 0 degC and 3 kgf/cm2 the parts are 0.00136 - 0.00618 + 0.06320, about 0.0584
            // m3/kgf.
            return 0.00136 - Div(1.6869, T) + 0.0006945189 * Div(T, p);
        }
        case Refrigerant::Ammonia: {
            const double T = t + 273;
            return 0.004985 * Div(T, p) - Div(510000, IPow(T, 3)) + 0.005;
        }
        case Refrigerant::R22: {
            const double T = t + 273;
            return 0.00098000605 * Div(T, p) - Div(5625.5627, Pow(T, 2.5)) -
                   6.4287199e15 * Div(p, IPow(T, 8));
        }
        case Refrigerant::R502: {
            const double T = t + 273;
            return 0.00077701506 * Div(T, p) - Div(4152.8326, Pow(T, 2.5)) -
                   2.9925408e15 * Div(Pow(p, 1.4), IPow(T, 8));
        }
        case Refrigerant::R114: {
            const double T = t + 273;
            return 5.0825e-4 * Div(T, p) + Div(555145.8, IPow(T, 3)) - Div(170124680, IPow(T, 4)) - 0.004783;
        }
        case Refrigerant::R11: {
            const double T = t + 273.2;
            const double tau = T / 100;
            // The factor 10000 turns kgf/cm2 into kgf/m2 for this one term; the ideal-gas term
            // keeps p as given. T and tau also appear side by side and are not interchangeable.
            return 6.171e-4 * Div(T, p) - Div(0.0455, IPow(tau, 2)) -
                   4.86e-5 * Div(Pow(10000 * p, 1.2), IPow(tau, 8));
        }
        case Refrigerant::R13: {
            const double T = t + 273;
            const double tau = T / 100;
            return 0.0002177494 + 8.11787e-4 * Div(T, p) - Div(0.0350534, Pow(tau, 2.5)) -
                   0.00228239 * Div(p, IPow(tau, 4));
        }
        case Refrigerant::R13B1: {
            const double T = t + 273;
            const double tau = T / 100;
            return 0.00669458 + 5.68776e-4 * Div(T, p) - Div(0.0122132, Pow(tau, 0.3)) -
                   0.244193 * Div(p, IPow(tau, 8));
        }
        case Refrigerant::R14: {
            const double T = t + 273;
            const double tau = T / 100;
            return 9.63487e-4 * Div(T, p) - 2.37525e-4 - 0.260664 * Div(p, Pow(tau, 10.9));
        }
        case Refrigerant::R113: {
            const double T = t + 273;
            const double tau = T / 100;
            return 4.52735e-4 * Div(T, p) - 0.00170916 - Div(0.0547125, Pow(tau, 2.5)) -
                   2.40868 * Div(p, IPow(tau, 8));
        }
        case Refrigerant::Propane: {
            const double T = t + 273;
            const double tau = T / 100;
            return 0.001936 * Div(T, p) - Div(0.1366372, Pow(tau, 2.5)) - 5.27528 * Div(p, IPow(tau, 8)) +
                   0.0065;
        }
        case Refrigerant::R503: {
            const double T = t + 273;
            const double tau = T / 100;
            // One correction divides by T squared while the others use powers of tau, so each
            // coefficient is tied to its own scale.
            return 9.74353e-4 * Div(T, p) - 0.00143326 - Div(0.0141009, Pow(tau, 2.5)) +
                   0.0101524 * Div(Pow(p, 1.2), IPow(tau, 8)) - 53.2494 * Div(p, IPow(T, 2)) +
                   0.00315771 * Div(p, Pow(tau, 1.5));
        }
        case Refrigerant::R23: {
            const double T = t + 273;
            // Three terms are divided by p and act together as the ideal-gas share. At 0 degC
            // their numerators are 0.115, 0.699 and -0.535, which add up to about 0.279.
            return 4.21857e-4 * Div(T, p) + 9.3784e-6 * Div(IPow(T, 2), p) - 2.62789e-8 * Div(IPow(T, 3), p) -
                   Div(368.201, T) + Div(82090.6, IPow(T, 2)) - Div(6302110, IPow(T, 3)) -
                   29.6153 * Div(p, IPow(T, 2)) + 0.565096;
        }
        case Refrigerant::R142b: {
            const double T = t + 273;
            return 8.44233e-4 * Div(T, p) - Div(17.8923, T) + Div(4110.18, IPow(T, 2)) -
                   Div(451179, IPow(T, 3)) - 232.126 * Div(p, Pow(T, 2.5)) + 0.0237831;
        }
        case Refrigerant::R152a: {
            const double T = t + 273;
            return 0.0012852 * Div(T, p) + Div(0.686293, T) - Div(213051, IPow(T, 3)) +
                   104.509 * Div(p, Pow(T, 2.5)) - 2.13262e15 * Div(IPow(p, 2), IPow(T, 8)) +
                   2.00123e14 * Div(Pow(p, 2.5), IPow(T, 8)) - 0.00208899;
        }
        case Refrigerant::R404A: {
            const double T = t + 273.15;
            return 3.39e-4 + 8.51e-4 * Div(T, p) - 5252.69 * Div(Pow(p, 0.11), Pow(T, 2.5)) -
                   3.2376e11 * Div(IPow(p, 2), IPow(T, 7));
        }
        case Refrigerant::R507A: {
            const double T = t + 273.15;
            return 3.21e-4 + 8.4e-4 * Div(T, p) - 5068.68 * Div(Pow(p, 0.11), Pow(T, 2.5)) -
                   3.8e11 * Div(IPow(p, 2), IPow(T, 7));
        }
        case Refrigerant::R410A: {
            const double T = t + 273.15;
            // The ideal-gas coefficient below is per bar as well, so p must not be used directly
            // in that term either.
            const double pBar = 0.980665 * p;
            return 6.667e-4 + 0.0011431 * Div(T, pBar) - 5762.186 * Div(Pow(pBar, 0.11), Pow(T, 2.5)) -
                   7.1e10 * Div(IPow(pBar, 2), IPow(T, 7));
        }
        case Refrigerant::R134a:
            return r134a::Zsvol(t, p);
        case Refrigerant::Propylene:
            return propylene::CalcVapVolumePropylene(t, p);
        case Refrigerant::R12B1:
        case Refrigerant::R500:
            return kNoVapourData;
    }
    return 0;
}

double LiquidDensityOf(Refrigerant r, double t) {
    using ck::Div;
    // The fits come in different forms: some give a volume in L/kg that is inverted, some give
    // kg/m3 that is divided by 1000, and four go through RankineDensity. All end in kg/L.
    switch (r) {
        case Refrigerant::Ammonia: {
            // The root of 133 - t: the fit has no liquid above 133 degC.
            const double u = 133 - t;
            const double s = ck::Sqrt(u);
            // At 33 degC u is 100 and s is 10, so v is 11.585 / 6.877, about 1.685 L/kg, and the
            // density about 0.594 kg/L.
            const double v = Div(4.283 + 0.813055 * s - 0.0082861 * u, 1 + 0.4283 * s + 0.015938 * u);
            return Div(1, v);
        }
        case Refrigerant::R12: {
            const double T = t + 273;
            // The terms are much larger than their sum: at 0 degC 2.386 - 6.792 + 6.860 - 1.737
            // leaves 0.718 L/kg, or about 1.393 kg/L. The coefficients need all their digits.
            return Div(1, 1.17284e-7 * IPow(T, 3) - 9.1129e-5 * IPow(T, 2) + 0.02512732 * T - 1.736584);
        }
        case Refrigerant::R22:
            // Here t stays in degC, so at 0 degC the answer is simply 1 / 0.7773527, about 1.286
            // kg/L.
            return Div(1, 0.7773527 + t * (0.002090521 + t * (1.197051e-5 + 5.732827e-8 * t)));
        case Refrigerant::Propane:
            return RankineDensity(kPropaneDensity, t);
        case Refrigerant::R502:
            return RankineDensity(kR502Density, t);
        case Refrigerant::Propylene:
            return RankineDensity(kPropyleneDensity, t);
        case Refrigerant::R13:
            return RankineDensity(kR13Density, t);
        case Refrigerant::R404A:
            // The polynomial gives kg/m3: at 0 degC 1145.5 becomes 1.1455 kg/L.
            return (-2e-6 * IPow(t, 4) - 2e-4 * IPow(t, 3) - 1.21e-2 * IPow(t, 2) - 3.8059 * t + 1145.5) /
                   1000;
        case Refrigerant::R507A:
            return (-3e-6 * IPow(t, 4) - 2e-4 * IPow(t, 3) - 1.23e-2 * IPow(t, 2) - 3.8652 * t + 1152.1) /
                   1000;
        case Refrigerant::R410A:
            // The power needs t + 60 not to be negative, so below -60 degC the call fails. At 0
            // degC the term adds about 0.0198 to 0.9365 and the density is about 1.046 kg/L.
            return Div(1, 0.9365 + 0.0020347 * t + 7.871e-9 * ck::Pow(t + 60, 3.6));
        case Refrigerant::R134a:
            return r134a::Zdensity(t);
        default:
            // R11, R114 and R500 are among those that end here. A caller has to test for 0 before
            // dividing by the density.
            return 0;
    }
}

}  // namespace

// Every answer leaves finite: a NaN or an overflow on the way fails the call, as the
// runtime's floating-point checks did.
double LiquidEnthalpy(Refrigerant r, double t) {
    return ck::Finite(LiquidEnthalpyOf(r, t));
}

double VapourEnthalpy(Refrigerant r, double t, double p) {
    return ck::Finite(VapourEnthalpyOf(r, t, p));
}

double VapourVolume(Refrigerant r, double t, double p) {
    return ck::Finite(VapourVolumeOf(r, t, p));
}

double LiquidDensity(Refrigerant r, double t) {
    return ck::Finite(LiquidDensityOf(r, t));
}

}  // namespace verko::refrigerant
