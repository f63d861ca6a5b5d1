/*
 * Searches for the liquid flow at which the calculated discharge temperature meets gTc plus
 * gOilTempRise, then stores the suction flow, volumetric efficiency, power and oil heat that go
 * with it. At or below the load limit given by the library the search is skipped, while capacity
 * and suction volume flow are worked out in both cases. The heat balance starts from the suction
 * flow, efficiency, power and port flow already held in the state and from the point state, so
 * those must be filled before the call.
 */
#include "screw/calc/oil_cooler.h"

#include <cmath>

#include "platform/runtime/checked_math.h"
#include "screw/calc/calc_error.h"
#include "screw/calc/performance_calls.h"
#include "screw/calc/velmic_calls.h"

namespace verko::screw {

namespace checked = rt::checked;

namespace {

constexpr double kKcalPerKwh = 860;
constexpr int kInjectionPasses = 100;

}  // namespace

InjectionCoefficients InjectionModelCoefficients(std::string_view ref, std::string_view modelKey) {
    // The order is a1, a2, b1, b0. Only a2 and b1 depend on the refrigerant; a1 and b0 hold for
    // all.
    InjectionCoefficients c{-0.0275, -0.1041, 0.0266, -0.0005};
    if (ref == "AMMONIA") {
        c.a2 = -0.0873;
        c.b1 = 0.0196;
    } else if (ref == "R12") {
        c.a2 = -0.1187;
        c.b1 = 0.0328;
    }
    // Rotor-length letter: a shorter rotor feels the injected liquid more.
    const char length = modelKey.size() >= 4 ? modelKey[3] : '\0';
    // For AMMONIA an 'S' gives a2 = -0.0873 * 1.46 = -0.1275. A key shorter than four characters
    // has no letter and leaves a2 as it is.
    if (length == 'S') c.a2 = c.a2 * 1.46;
    if (length == 'M') c.a2 = c.a2 * 1.23;
    return c;
}

void CalcOilCoolerLoad(ScrewState& s, PointState& ps) {
    VelmicCalls v(s);
    PerformanceCalls lib(s);

    s.gInjectionMassFlow = 0;
    s.gOilCoolAFlow = 0;
    // With none of these in use, flows left from an earlier calculation are cleared, so the port
    // term drops out of the heat balance below.
    if (s.gEconomizer == "N" && s.gOilCoolD == "N" && s.gPortLoad == 0) {
        s.gPortMassFlow = 0;
        s.gEcoMassFlow = 0;
        s.gOilCoolDMassFlow = 0;
        s.gSideLoadMassFlow = 0;
        ps.hm = 0;
    }
    // Kept for the negative-flow exit, which has to put back the temperature that the target
    // overwrites.
    const double tdOld = s.gTd;

    // Liquid enters after the pocket has been compressed by the volume ratio 1.15.
    double pi = s.gPs * checked::Pow(1.15, ps.K);
    const double ys = lib.YS_A();
    if (s.gLoadL <= ys) {
        pi = s.gPs;
    } else {
        const double tt = s.gTc + s.gOilTempRise;
        s.gTd = tt;
        const double ti = v.Ztemp(s.gRef, pi);
        const double hd = v.Zgent(s.gRef, tt, s.gPd);
        const double rl = v.Zdensity(s.gRef, s.gTc - s.gSc);
        v.Zgent(s.gRef, ti, pi);  // enthalpy at the injection point: asked for, not used

        const bool coefficientModel = s.gSeriesH == "PN/R" && ps.profile == "A";
        const InjectionCoefficients c = InjectionModelCoefficients(s.gRef, s.gModelKey);
        // Adding this to an enthalpy h gives h - hgd + cpd * gTc, which divided by cpd is a
        // temperature: an h equal to hgd comes out as gTc itself.
        const double line = -ps.hgd + ps.cpd * s.gTc;
        double q = 0.1, qo = 0, ro = 0;
        int i = 0;
        for (;;) {
            // Tested before the increment, so passes with i from 0 to 100 run, 101 in all, before
            // the error is raised.
            if (i > kInjectionPasses)
                RaiseCalcError(s, kErrInjectionNoConvergence, "liquid injection does not converge");
            i = i + 1;
            const double ga = 60 * q * rl;
            s.gInjectionMassFlow = ga;
            double dEv = 0, pP = 0;
            if (coefficientModel) {
                const double r = checked::Div(ga, s.gSuctionMassFlow);
                dEv = (c.a1 * r + c.a2) * r;
                pP = s.gPower + (c.b1 * checked::Pow(r, 0.6667) + c.b0) * s.gVth;
            } else {
                double dKw = 0;
                lib.AT(s.gRef, s.gModelKey, s.gVth, s.gSuctionMassFlow, ga, dEv, dKw);
                pP = s.gPower + dKw;
            }
            // gEv, gPower and gSuctionMassFlow keep their starting values until convergence, so
            // every pass applies its change to the same base and changes do not add up.
            const double evP = s.gEv + dEv;
            const double G = checked::Div(evP * s.gVth, ps.vs);
            const double oil = ps.W * s.gOilTotalH;
            // Heat brought in by shaft power, suction gas, port gas, injected liquid and oil,
            // divided by the heat capacity of the gas and oil flows, gives the mixed discharge
            // temperature.
            const double tcalc =
                checked::Div(kKcalPerKwh * pP + G * (ps.hs + line) + s.gPortMassFlow * (ps.hm + line) +
                                 ga * (ps.hl + line) + oil * tt,
                             (ga + G + s.gPortMassFlow) * ps.cpd + oil);
            const double r = tcalc - tt;
            // The first pass only supplies the secant's old point, and q must differ on the second
            // pass for a slope to exist. If the residual is 10 at q = 0.1 and 9 at 0.11, the next
            // q is 0.11 + 9 * 0.01 / 1 = 0.2.
            if (i == 1) {
                qo = q;
                ro = r;
                q = 1.1 * q;
                continue;
            }
            // The tolerance is relative to the target: at 60 a deviation of up to 0.6 is accepted.
            if (std::fabs(checked::Div(r, tt)) <= 0.01) {
                s.gSuctionMassFlow = G;
                s.gEv = evP;
                s.gPower = pP;
                s.gOilHeat = (hd - ps.hl) * ga;
                s.gOilCoolAFlow = q;
                break;
            }
            // The secant keeps the first pass as its old point.
            q = q - checked::Div(r * (qo - q), ro - r);
            // The state is put back to no injection before the error is raised, with the oil heat
            // taken from the old discharge temperature.
            if (q < 0) {
                s.gTd = tdOld;
                s.gOilHeat = (s.gTd - s.gToil) * ps.W * s.gOilTotalH;
                s.gOilCoolAFlow = 0;
                s.gInjectionMassFlow = 0;
                RaiseCalcError(s, kErrInjectionNegative, "injected liquid flow would be negative");
            }
        }
    }

    const double hx = s.gEconomizer != "Y" ? ps.hl : ps.hc;
    // Must follow the search, because convergence replaces both gSuctionMassFlow and gEv.
    s.gCapacity = s.gSuctionMassFlow * (ps.he - hx);
    s.gSuctionFlow = s.gVth * s.gEv;
}

}  // namespace verko::screw
