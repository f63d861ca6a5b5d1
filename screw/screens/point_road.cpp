/*
 * Takes one operating point through the performance cores and derives the efficiencies from what
 * they leave in the shared ScrewState. Both point functions go the same way: a full-load run first
 * if the load is not 1, the run at the wanted load, then the ratio of ideal to actual power.
 * Because all data passes through the state, settings changed for a helper run must be put back
 * before the next one, and the point's own run must be the last before the efficiencies are worked
 * out.
 */
#include "screw/screens/point_road.h"

#include <cmath>

#include "screw/calc/calc_error.h"
#include "screw/calc/compound_performance.h"
#include "screw/calc/engutil_objects.h"
#include "screw/calc/large_compound.h"
#include "screw/calc/model_codes.h"
#include "screw/calc/rilo_calls.h"
#include "screw/calc/single_performance.h"
#include "screw/calc/velmic_calls.h"

namespace verko::screw {

// With gLoadL = 0.75 the core runs at 1 and then at 0.75, and gEv of the first run has to be
// copied before the second one replaces it. With gLoadL = 1 a single run is both the point and its
// own reference.
void RunCoreAtLoadSingle(ScrewState& s) {
    if (s.gLoadL != 1) {
        // The full-load reference of this very point, also inside a loop: a part-load
        // point must never take its volumetric-efficiency ratio from another point.
        const double held = s.gLoadL;
        s.gLoadL = 1;
        try {
            CalcSinglePerformance(s);
        } catch (...) {
            // Without this a failed run would leave the state at full load, and the next
            // calculation would lose the load that was asked for.
            s.gLoadL = held;
            throw;
        }
        s.gEvFullLoad = s.gEv;
        s.gLoadL = held;
        CalcSinglePerformance(s);
        return;
    }
    CalcSinglePerformance(s);
    s.gEvFullLoad = s.gEv;
}

namespace {

// Makes three runs: R134a (p1), R22 at the same pressures (p2), then the point again with p2 / p1
// as its power factor. Only the third fills gPowerSaved and gCapacitySaved. With p1 = 100 and p2 =
// 110 it runs with a factor of 1.1.
void ComparisonRunsR134a(ScrewState& s) {
    const std::string ref = s.gRef;
    const double tc = s.gTc, te = s.gTe;
    const double evFactor = s.gEvFactorH, powerFactor = s.gPowerFactorH;
    const std::string economizer = s.gEconomizer, oilCoolD = s.gOilCoolD, oilCoolA = s.gOilCoolA;
    const double portLoad = s.gPortLoad;
    // The two factors are not put back here, because the third run still needs gEvFactorH at 1 and
    // a gPowerFactorH of its own.
    auto restore = [&] {
        s.gRef = ref;
        s.gTc = tc;
        s.gTe = te;
        s.gEconomizer = economizer;
        s.gOilCoolD = oilCoolD;
        s.gPortLoad = portLoad;
        s.gOilCoolA = oilCoolA;
    };

    // Factors, economizer, oil cooling and port load are switched off for both runs, so that they
    // do not enter the ratio p2 / p1.
    s.gEvFactorH = 1;
    s.gPowerFactorH = 1;
    if (s.gEconomizer == "Y") s.gEconomizer = "N";
    if (s.gOilCoolD == "Y") s.gOilCoolD = "N";
    if (s.gPortLoad > 0) s.gPortLoad = 0;
    if (s.gOilCoolA == "Y") s.gOilCoolA = "N";
    double p1 = 0, p2 = 0;
    try {
        RunCoreAtLoadSingle(s);
        p1 = s.gPower;
        VelmicCalls v(s);
        s.gRef = "R22";
        // Both temperatures come from the pressures of the R134a run, so they must be worked out
        // before the next core run. The drops are taken out first: gPd = 15 with gDropDischarge =
        // 0.5 gives the R22 temperature at 14.5.
        s.gTc = v.Ztemp("R22", s.gPd - s.gDropDischarge);
        s.gTe = v.Ztemp("R22", s.gPs + s.gDropSuction);
        RunCoreAtLoadSingle(s);
        p2 = s.gPower;
    } catch (...) {
        restore();
        s.gEvFactorH = evFactor;
        s.gPowerFactorH = powerFactor;
        throw;
    }
    // Has to precede the third run, which is made with R134a and the point's own temperatures and
    // options again.
    restore();

    s.gPowerFactorH = CheckedResult(p2 / p1);
    try {
        RunCoreAtLoadSingle(s);
        s.gPowerSaved = s.gPower;
        s.gCapacitySaved = s.gCapacity;
    } catch (...) {
        // The kept pair keeps its earlier values; the final run below decides the point.
    }
    s.gEvFactorH = evFactor;
    s.gPowerFactorH = powerFactor;
}

}  // namespace

void CalcPointSingle(ScrewState& s) {
    if (s.gRef == "R134a") ComparisonRunsR134a(s);
    // Runs after the comparison so that the power, pressures and flows used below belong to the
    // point itself.
    RunCoreAtLoadSingle(s);

    const bool portFlow = s.gEconomizer == "Y" || s.gOilCoolD == "Y" || s.gPortLoad > 0;
    if (s.gShowEad == "Y") {
        VelmicCalls v(s);
        const double kappa = v.Akappa(s.gRef);
        double w = AdiabaticPower(kappa, s.gPs, s.gPd, s.gSuctionFlow);
        if (portFlow) w += AdiabaticPower(kappa, s.gPm, s.gPd, s.gPortFlow);
        if (s.gOilCoolA == "Y") {
            // The injected flow is counted from a pressure above suction: gPs = 2 and kappa = 1.2
            // give 2 * 1.1826, about 2.365. The specific volume at that pressure turns the mass
            // flow into the volume flow that the power formula takes.
            const double p = s.gPs * std::pow(1.15, kappa);
            const double t = v.Ztemp(s.gRef, p);
            w += AdiabaticPower(kappa, p, s.gPd, s.gInjectionMassFlow * v.Zsvol(s.gRef, t, p));
        }
        s.gEffAdiabatic = CheckedResult(w / s.gPower);
    }
    if (s.gShowEis == "Y") {
        VelmicCalls v(s);
        double w = IsothermalPower(s.gPs, s.gPd, s.gSuctionFlow);
        if (portFlow) w += IsothermalPower(s.gPm, s.gPd, s.gPortFlow);
        if (s.gOilCoolA == "Y") {
            const double kappa = v.Akappa(s.gRef);
            const double p = s.gPs * std::pow(1.15, kappa);
            const double t = v.Ztemp(s.gRef, p);
            w += IsothermalPower(p, s.gPd, s.gInjectionMassFlow * v.Zsvol(s.gRef, t, p));
        }
        s.gEffIsothermal = CheckedResult(w / s.gPower);
    }
}

namespace {

void RunCompoundCore(ScrewState& s) {
    // Full-load and part-load runs both choose their core here, so a point and its reference come
    // from the same one.
    if (IsLargeCompoundModel(s.gSizeH))
        CalcCompoundPerformanceA(s);
    else
        CalcCompoundPerformanceB(s);
}

}  // namespace

// One stage off full load is enough for the reference run, and that run sets both stages to 1.
// Loads of 1 and 0.75 give a run at 1 and 1, then one at 1 and 0.75.
void CalcPointCompound(ScrewState& s, std::int16_t mode) {
    if (s.gLoadL != 1 || s.gLoadH != 1) {
        // As on the single-stage screen, every part-load point has its own full-load run.
        const double heldL = s.gLoadL, heldH = s.gLoadH;
        s.gLoadL = 1;
        s.gLoadH = 1;
        try {
            RunCompoundCore(s);
        } catch (...) {
            s.gLoadL = heldL;
            s.gLoadH = heldH;
            throw;
        }
        s.gEvFullLoad = s.gEvH;
        s.gEvFullLoadL = s.gEvL;
        s.gLoadL = heldL;
        s.gLoadH = heldH;
        RunCompoundCore(s);
    } else {
        RunCompoundCore(s);
        s.gEvFullLoad = s.gEvH;
        s.gEvFullLoadL = s.gEvL;
    }

    Rilo2Calls rilo2(s);
    // Reads gPower of the last run, so a part-load point is judged by its own power and not by
    // that of its reference.
    if (rilo2.JD_H(s.gSizeH, s.gQKDMotor, s.gPower))
        RaiseCalcError(s, mode == 1 ? 10 : 11, "motor rating exceeded");

    if (s.gShowEad == "YY") {
        const double kappa = VelmicCalls(s).Akappa(s.gRef);
        s.gEffAdiabaticH = AdiabaticEfficiency(kappa, s.gPm, s.gPd, s.gVthH * s.gEvH, s.gPowerH);
        s.gEffAdiabaticL = AdiabaticEfficiency(kappa, s.gPs, s.gPm, s.gVthL * s.gEvL, s.gPowerL);
        // The overall figure takes the low-stage flow from gPs right up to gPd and adds the port
        // flow from gPm, then divides by the power of both stages together.
        s.gEffAdiabatic = CheckedResult((AdiabaticPower(kappa, s.gPs, s.gPd, s.gVthL * s.gEvL) +
                                         AdiabaticPower(kappa, s.gPm, s.gPd, s.gPortFlow)) /
                                        (s.gPowerH + s.gPowerL));
    }
    if (s.gShowEis == "YY") {
        s.gEffIsothermalH = IsothermalEfficiency(s.gPm, s.gPd, s.gVthH * s.gEvH, s.gPowerH);
        s.gEffIsothermalL = IsothermalEfficiency(s.gPs, s.gPm, s.gVthL * s.gEvL, s.gPowerL);
        s.gEffIsothermal = CheckedResult(
            (IsothermalPower(s.gPs, s.gPd, s.gVthL * s.gEvL) + IsothermalPower(s.gPm, s.gPd, s.gPortFlow)) /
            (s.gPowerH + s.gPowerL));
    }
}

}  // namespace verko::screw
