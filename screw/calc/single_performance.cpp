/*
 * Works out one operating point in a fixed order, each step reading what the earlier ones left in
 * the state. Properties go into a local PointState, and one StageCall record then serves the
 * full-load, oil-feed and part-load calls. gEv and gPower are rewritten in place from step to
 * step, so reordering the steps changes the results. The energy balance turns them into flow,
 * capacity and discharge temperature. Port flow and oil cooling then adjust those before the
 * discharge flows are summed.
 */
#include "screw/calc/single_performance.h"

#include "platform/runtime/checked_math.h"
#include "screw/calc/calc_error.h"
#include "screw/calc/correction_factors.h"
#include "screw/calc/model_codes.h"
#include "screw/calc/oil_cooler.h"
#include "screw/calc/oil_heat_factor.h"
#include "screw/calc/performance_calls.h"
#include "screw/calc/side_port.h"
#include "screw/calc/velmic_calls.h"

namespace verko::screw {

namespace checked = rt::checked;

namespace {

// 860 kcal/h of heat per kW of shaft power.
constexpr double kKcalPerKwh = 860;

}  // namespace

double DischargeLineSpan(std::string_view ref) {
    return ref == "R134a" ? 20 : 50;
}

void CalcSinglePerformance(ScrewState& s, SidePortSearchStats* portStats) {
    VelmicCalls v(s);
    PerformanceCalls lib(s);
    PointState ps;

    s.gModelKey = lib.K_G(s.gSizeH, s.gVariantH, s.gPortH);
    ps.profile = lib.K_RH(s.gSeriesH, s.gOldRotorH);
    {
        double density = 0, specHeat = 0;
        ps.W = OilHeatFactor(s, density, specHeat);
    }

    ps.K = v.Akappa(s.gRef);
    ps.vs = v.Zsvol(s.gRef, s.gTe + s.gSh, s.gPs);
    const double addedSh = s.gShAddedOn == "Y" ? s.gShAdded : 0;
    // he and hs differ on purpose: with gSh 10 and no added superheat, he is taken at gTe and hs
    // at gTe + 10. Capacity then leaves the superheat out, while the discharge balance still
    // counts it.
    ps.he = v.Zgent(s.gRef, s.gTe + addedSh, s.gPs);
    ps.hs = v.Zgent(s.gRef, s.gTe + s.gSh, s.gPs);
    ps.hl = v.Zlent(s.gRef, s.gTc - s.gSc);
    const double tsd = v.Ztemp(s.gRef, s.gPd);
    ps.hgd = v.Zgent(s.gRef, tsd, s.gPd);
    const double J = DischargeLineSpan(s.gRef);
    // The divisor is measured from gTc, not tsd, so the line gives hgd at gTc and the true
    // enthalpy at tsd + J. With gTc 35, tsd 35.2 and J 50 it is 50.2.
    ps.cpd = checked::Div(v.Zgent(s.gRef, tsd + J, s.gPd) - ps.hgd, tsd - s.gTc + J);

    const std::string gasF = RefrigerantForData(s, s.gRef, s.gModelKey, ps.profile);
    const bool recordRoute = s.gSeriesH == "PN/R" && ps.profile == "A";
    if (recordRoute && s.gRef == "R134a")
        RaiseCalcError(s, kErrR134aOnRecords, "no coefficient records for R134a");
    // tcF and teF go only into the library calls; the energy balance below stays on gTc and gTe.
    const double tcF = SaturationTempAtLine(s, s.gRef, gasF, "Pd", s.gTc, s.gPd, s.gDropDischarge);
    const double teF = SaturationTempAtLine(s, s.gRef, gasF, "Ps", s.gTe, s.gPs, s.gDropSuction);

    // The library reads no suction temperature here: gSuctionTemp still holds the last point's.
    StageCall call;
    call.gasT = s.gRef;
    call.gasF = gasF;
    call.K = ps.K;
    call.series = s.gSeriesH;
    call.model = s.gModelKey;
    call.profile = ps.profile;
    call.viNom = s.gViH;
    call.rpm = s.gRpmH;
    call.tc = tcF;
    call.te = teF;
    call.ts = s.gSuctionTemp;
    call.toil = s.gToil;
    call.pd = s.gPd;
    call.ps = s.gPs;
    call.oilKind = s.gOilKind;
    const FullLoadResult full = lib.S_T(call);
    s.gEv = full.ev;
    s.gPower = full.kw;
    s.gVth = full.vth;
    // Only values below 0 stop here. An efficiency of exactly 0 passes on to the G == 0 branch.
    if (s.gEv < 0) RaiseCalcError(s, kErrNegativeVolEff, "negative volumetric efficiency at full load");

    // The factors act on the full-load values, before the part-load ratios.
    ApplyCorrectionFactors(s, s.gSeriesH, s.gRef, s.gModelKey, s.gEvFactorH, s.gPowerFactorH, s.gEv,
                           s.gPower);

    call.poil = s.gPoil;
    const OilFeedResult oil = lib.KY_T(call, s.gLoadL, s.gOilSpecHeat, s.gOilDensity);
    s.gOilInjH = oil.inj;
    s.gOilJorH = oil.jor;
    s.gOilFsiH = oil.fsi;
    s.gOilTptbH = oil.tptb;
    s.gOilMainH = oil.main;
    s.gOilSideH = oil.side;
    s.gOilTotalH = oil.total;
    if (s.gStopInjH == -1) {
        // Subtract before clearing: a total of 100 with 30 injected becomes 70, whereas clearing
        // gOilInjH first would leave 100.
        s.gOilTotalH = s.gOilTotalH - s.gOilInjH;
        s.gOilInjH = 0;
    }

    // The oil pressure is meant for KY_T alone, and the record is reused, so it is cleared before
    // YS_T.
    call.poil = 0;
    const PartLoadResult part = lib.YS_T(call, s.gLoadL, s.gCapControl, s.gEv, s.gVth);
    // YS_T has just been given the full-load gEv, so the ratio is applied only afterwards: 0.8
    // with a ratio of 0.5 gives 0.4.
    s.gEv = s.gEv * part.pev;
    s.gPower = s.gPower * part.pkw;
    if (s.gSeriesH == "RW") lib.H_RW(s.gRef, ps.K, s.gModelKey, s.gLoadL, s.gSuctionTemp, s.gEv, s.gPower);
    if (s.gEv < 0) RaiseCalcError(s, kErrNegativeVolEff, "negative volumetric efficiency at part load");

    // Energy balance over the compressor.
    s.gSuctionFlow = s.gVth * s.gEv;
    const double G = checked::Div(s.gVth * s.gEv, ps.vs);
    s.gSuctionMassFlow = G;
    // Set after the library calls that take gSuctionTemp; moving it up would change their input.
    s.gSuctionTemp = s.gTe + s.gSh;
    s.gCapacity = G * (ps.he - ps.hl);
    if (G == 0) {
        // The library has no data for this model: nothing flows, nothing to balance; the
        // point procedure turns the zero capacity into its own warning.
        s.gTd = 0;
        s.gOilHeat = 0;
        s.gDischargeMassFlow = 0;
        s.gDischargeFlow = 0;
        return;
    }
    const double oilFlow = ps.W * s.gOilTotalH;
    // Shaft heat, suction gas and oil at gToil equal discharge gas and oil at gTd, solved for gTd.
    // With 100 kW, G 2000, hs - hgd -18, cpd 0.5, gTc 40, oilFlow 1000 and gToil 40, it is (86000
    // + 4000 + 40000) / 2000 = 65, and the oil heat is 1000 x 25 = 25000.
    s.gTd = checked::Div(kKcalPerKwh * s.gPower + G * (ps.hs - ps.hgd + ps.cpd * s.gTc) + oilFlow * s.gToil,
                         G * ps.cpd + oilFlow);
    s.gOilHeat = ps.W * s.gOilTotalH * (s.gTd - s.gToil);

    // The port step comes first because it replaces core results and fills hm and hc in ps, which
    // CalcOilCoolerLoad then receives.
    if (s.gEconomizer == "Y" || s.gOilCoolD == "Y" || s.gPortLoad > 0)
        CalcSideLoadEconomizer(s, ps, portStats);
    if (s.gOilCoolA == "Y") CalcOilCoolerLoad(s, ps);
    // The library's port and injection increments can also drive the efficiency below 0.
    if (s.gEv < 0)
        RaiseCalcError(s, kErrNegativeVolEff, "negative volumetric efficiency with port or injection");

    // Summed only now, since both steps above can change the flows.
    s.gDischargeMassFlow = s.gSuctionMassFlow + s.gPortMassFlow + s.gInjectionMassFlow;
    s.gDischargeFlow = s.gDischargeMassFlow * v.Zsvol(s.gRef, s.gTd, s.gPd);

    for (double r :
         {s.gEv, s.gPower, s.gVth, s.gSuctionFlow, s.gSuctionMassFlow, s.gCapacity, s.gTd, s.gOilHeat,
          s.gOilTotalH, s.gDischargeMassFlow, s.gDischargeFlow, s.gPm, s.gTm, s.gPortMassFlow})
        CheckedResult(r);
}

}  // namespace verko::screw
