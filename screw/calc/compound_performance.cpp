#include "screw/calc/compound_performance.h"

#include <cmath>
#include <string>

#include "platform/runtime/checked_math.h"
#include "screw/calc/calc_error.h"
#include "screw/calc/correction_factors.h"
#include "screw/calc/model_codes.h"
#include "screw/calc/oil_heat_factor.h"
#include "screw/calc/performance_calls.h"
#include "screw/calc/single_performance.h"
#include "screw/calc/velmic_calls.h"

namespace verko::screw {

namespace checked = rt::checked;

namespace {

constexpr double kKcalPerKwh = 860;

// Characters `first`..`first + count - 1` (1-based) of a text, cut at its end.
std::string Mid(const std::string& text, std::size_t first, std::size_t count) {
    return first - 1 < text.size() ? text.substr(first - 1, count) : std::string();
}

// What the library needs of one stage besides the operating point.
struct Stage {
    std::string series;  // series handed to the full-load member
    std::string oldSeries;
    double viNom = 0;
    std::string profile;
    std::string gas;  // data refrigerant
};

// The coefficient records hold no R134a: a stage on them would run on another gas's record.
bool OnCoefficientRecords(const ScrewState& s, const Stage& st) {
    return (s.gCalcKind == 1 && s.gOldRotorH == "Y") || (st.series == "PN/R" && st.profile == "A");
}

}  // namespace

void CalcCompoundPerformanceB(ScrewState& s, CompoundSearchStats* stats, const CompoundSearchLimits& limits) {
    VelmicCalls v(s);
    PerformanceCalls lib(s);
    Stage hi, lo;

    if (s.gCalcKind == 1) {
        const bool screenSpeed = Mid(s.gSizeH, 13, 2) == "*1";
        const double R = s.gRpmH;
        double rpm = s.gRpmH;
        lib.K_S1(s.gSizeH, s.gModelKeyL, s.gModelKeyH, rpm);
        s.gRpmH = rpm;
        if (!screenSpeed) {
            s.gRpmL = s.gRpmH;
        } else {
            s.gRpmH = R;
            s.gRpmL = R;
        }
        if (s.gOldRotorH == "N") {
            lib.K_S2(s.gModelKeyH, Mid(s.gModelKeyH, 10, 3), s.gAnyVi, hi.series, hi.oldSeries, hi.viNom);
            hi.profile = lib.K_RH(hi.series, hi.oldSeries);
            lib.K_S2(s.gModelKeyL, Mid(s.gModelKeyL, 10, 3), s.gAnyVi, lo.series, lo.oldSeries, lo.viNom);
            lo.profile = lib.K_RH(lo.series, lo.oldSeries);
        }
    } else {
        s.gModelKeyH = lib.K_G(s.gSizeH, s.gVariantH, s.gPortH);
        s.gModelKeyL = lib.K_G(s.gSizeL, s.gVariantL, s.gPortL);
        hi.series = s.gSeriesH;
        lo.series = s.gSeriesL;
        hi.viNom = s.gViH;
        lo.viNom = s.gViL;
        hi.profile = lib.K_RH(s.gSeriesH, s.gOldRotorH);
        lo.profile = lib.K_RH(s.gSeriesL, s.gOldRotorL);
    }
    const bool compoundRecords = s.gCalcKind == 1 && s.gOldRotorH == "Y";
    // Series of the low stage for the factors, the oil feed of a compound unit and part load.
    const std::string lowSeries = s.gCalcKind == 1 ? s.gSeriesH : s.gSeriesL;

    double density = 0, specHeat = 0;
    const double W = OilHeatFactor(s, density, specHeat);
    const double K = v.Akappa(s.gRef);
    const double hl = v.Zlent(s.gRef, s.gTc - s.gSc);
    const double tsd = v.Ztemp(s.gRef, s.gPd);
    const double hgd = v.Zgent(s.gRef, tsd, s.gPd);
    const double J = DischargeLineSpan(s.gRef);
    const double cpd = checked::Div(v.Zgent(s.gRef, tsd + J, s.gPd) - hgd, tsd - s.gTc + J);
    const double J2 = s.gRef == "R134a" ? 32 : 80;

    hi.gas = RefrigerantForData(s, s.gRef, s.gModelKeyH, hi.profile);
    lo.gas = RefrigerantForData(s, s.gRef, s.gModelKeyL, lo.profile);
    if (s.gRef == "R134a" && (OnCoefficientRecords(s, hi) || OnCoefficientRecords(s, lo)))
        RaiseCalcError(s, kErrR134aOnRecords, "no coefficient records for R134a");
    const double tcH = SaturationTempAtLine(s, s.gRef, hi.gas, "Pd", s.gTc, s.gPd, s.gDropDischarge);
    const double teL = SaturationTempAtLine(s, s.gRef, lo.gas, "Ps", s.gTe, s.gPs, s.gDropSuction);

    s.gSuctionTempL = s.gTe + s.gSh;
    const double addedSh = s.gShAddedOn == "Y" ? s.gShAdded : 0;
    const double he = v.Zgent(s.gRef, s.gTe + addedSh, s.gPs);
    const double hs = v.Zgent(s.gRef, s.gSuctionTempL, s.gPs);
    const double vs = v.Zsvol(s.gRef, s.gSuctionTempL, s.gPs);

    const bool portOn = s.gEconomizer != "N" || s.gOilCoolD != "N" || s.gPortLoad > 0;
    double x = (s.gPd + s.gPs) / 2;
    s.gPm = x;

    // Values of the pass that ends the search.
    double hm = 0, hc = hl, GL = 0, GH = 0, Qd = 0, vsH = 0;
    double xo = 0, Do = 0;
    int i = 0;
    int innerTotal = 0;
    for (;;) {
        i = i + 1;
        if (i > limits.outerPasses)
            RaiseCalcError(s, kErrPortPressureSearch, "intermediate pressure does not settle");

        s.gTm = v.Ztemp(s.gRef, x);
        const double hgm = v.Zgent(s.gRef, s.gTm, x);
        const double tmg = s.gTm + s.gShm;
        hm = v.Zgent(s.gRef, tmg, x);
        const double cpm = (v.Zgent(s.gRef, tmg + J2, x) - hgm) / J2;
        hc = s.gEconomizer == "Y" ? v.Zlent(s.gRef, s.gTm + s.gScm) : hl;
        const double teH = SaturationTempAtLine(s, s.gRef, hi.gas, "X1", s.gTm, x, 0);
        const double tcL = SaturationTempAtLine(s, s.gRef, lo.gas, "X1", s.gTm, x, 0);

        // Full load of each stage; the high stage sees the last pass's suction temperature.
        StageCall h;
        h.gasT = s.gRef;
        h.gasF = hi.gas;
        h.K = K;
        h.series = hi.series;
        h.model = s.gModelKeyH;
        h.profile = hi.profile;
        h.viNom = hi.viNom;
        h.rpm = s.gRpmH;
        h.tc = tcH;
        h.te = teH;
        h.ts = s.gSuctionTempH;
        h.toil = s.gToil;
        h.pd = s.gPd;
        h.ps = x;
        h.oilKind = s.gOilKind;
        StageCall l = h;
        l.gasF = lo.gas;
        l.series = lo.series;
        l.model = s.gModelKeyL;
        l.profile = lo.profile;
        l.viNom = lo.viNom;
        l.rpm = s.gRpmL;
        l.tc = tcL;
        l.te = teL;
        l.ts = s.gSuctionTempL;
        l.pd = x;
        l.ps = s.gPs;
        FullLoadResult fh = compoundRecords ? lib.S_C(h) : lib.S_T(h);
        FullLoadResult fl = compoundRecords ? lib.S_C(l) : lib.S_T(l);
        if (s.gCalcKind == 2) {
            fh.kw = fh.kw * s.gStageMultH;
            fh.vth = fh.vth * s.gStageMultH;
            fl.kw = fl.kw * s.gStageMultL;
            fl.vth = fl.vth * s.gStageMultL;
        }
        s.gVthH = fh.vth;
        s.gVthL = fl.vth;
        if (fh.ev < 0 || fl.ev < 0)
            RaiseCalcError(s, kErrNegativeVolEff, "negative volumetric efficiency at full load");
        double evH = fh.ev, kwH = fh.kw, evL = fl.ev, kwL = fl.kw;
        ApplyCorrectionFactors(s, s.gSeriesH, s.gRef, s.gModelKeyH, s.gEvFactorH, s.gPowerFactorH, evH, kwH);
        ApplyCorrectionFactors(s, lowSeries, s.gRef, s.gModelKeyL, s.gEvFactorL, s.gPowerFactorL, evL, kwL);

        // Oil feed; a low stage with its own separator is fed at 2 above the intermediate pressure.
        const double poL = s.gOilSeparator == -1 ? x + 2 : s.gPoil;
        h.poil = s.gPoil;
        l.poil = poL;
        if (s.gCalcKind == 1) {
            StageCall hc1 = h, lc1 = l;
            hc1.series = s.gSeriesH;
            lc1.series = s.gSeriesH;
            OilFeedResult held{s.gOilInjH,  s.gOilJorH,  0,           s.gOilFsiH,
                               s.gOilTptbH, s.gOilMainH, s.gOilSideH, s.gOilTotalH};
            OilFeedResult o = lib.KY_C(hc1, s.gLoadH, s.gOilSpecHeat, s.gOilDensity, held);
            s.gOilInjH = o.inj;
            s.gOilJorH = o.jor;
            s.gOilTptbH = o.tptb;
            s.gOilMainH = o.main;
            s.gOilSideH = o.side;
            s.gOilTotalH = o.total;
            held = {s.gOilInjL,  s.gOilJorL,  0,           s.gOilFsiL,
                    s.gOilTptbL, s.gOilMainL, s.gOilSideL, s.gOilTotalL};
            o = lib.KY_C(lc1, s.gLoadL, s.gOilSpecHeat, s.gOilDensity, held);
            s.gOilInjL = o.inj;
            s.gOilJorL = o.jor;
            s.gOilTptbL = o.tptb;
            s.gOilMainL = o.main;
            s.gOilSideL = o.side;
            s.gOilTotalL = o.total;
        } else {
            OilFeedResult o = lib.KY_T(h, s.gLoadH, s.gOilSpecHeat, s.gOilDensity);
            s.gOilInjH = o.inj * s.gStageMultH;
            s.gOilJorH = o.jor * s.gStageMultH;
            s.gOilFsiH = o.fsi * s.gStageMultH;
            s.gOilTptbH = o.tptb;
            s.gOilMainH = o.main;
            s.gOilSideH = o.side;
            s.gOilTotalH = o.total * s.gStageMultH;
            o = lib.KY_T(l, s.gLoadL, s.gOilSpecHeat, s.gOilDensity);
            s.gOilInjL = o.inj * s.gStageMultL;
            s.gOilJorL = o.jor * s.gStageMultL;
            s.gOilFsiL = o.fsi * s.gStageMultL;
            s.gOilTptbL = o.tptb;
            s.gOilMainL = o.main;
            s.gOilSideL = o.side;
            s.gOilTotalL = o.total * s.gStageMultL;
        }
        if (s.gStopInjH == -1) {
            s.gOilInjH = 0;
            s.gOilTotalH = s.gOilJorH + s.gOilFsiH;
        }
        if (s.gStopInjL == -1) {
            s.gOilInjL = 0;
            s.gOilTotalL = s.gOilJorL + s.gOilFsiL;
        }

        // Part load of each stage at its load-indicator position.
        StageCall hp = h, lp = l;
        hp.series = s.gSeriesH;
        hp.viNom = s.gViH;
        hp.poil = 0;
        lp.series = lowSeries;
        lp.viNom = s.gViL;
        lp.poil = 0;
        const PartLoadResult ph = lib.YS_T(hp, s.gLoadH, s.gCapControl, evH, s.gVthH);
        const PartLoadResult pl = lib.YS_T(lp, s.gLoadL, s.gCapControl, evL, s.gVthL);
        s.gEvH = evH * ph.pev;
        s.gPowerH = kwH * ph.pkw;
        s.gEvL = evL * pl.pev;
        s.gPowerL = kwL * pl.pkw;
        if (s.gCalcKind == 2 && s.gSeriesL == "RW")
            lib.H_RW(s.gRef, K, s.gModelKeyL, s.gLoadL, s.gSuctionTempH, s.gEvL, s.gPowerL);
        if (s.gEvH < 0 || s.gEvL < 0)
            RaiseCalcError(s, kErrNegativeVolEff, "negative volumetric efficiency at part load");

        // Low stage: discharge on its line through the saturated vapour at the intermediate pressure.
        GL = checked::Div(s.gVthL * s.gEvL, vs);
        s.gSuctionMassFlow = GL;
        const double oilL = W * s.gOilTotalL;
        s.gTdL = checked::Div(kKcalPerKwh * s.gPowerL + GL * (hs - hgm + s.gTm * cpm) + oilL * s.gToil,
                              GL * cpm + oilL);
        const double hdL = v.Zgent(s.gRef, s.gTdL, x);

        // High-stage suction temperature from mixing low-stage gas and oil with the port gas.
        double TsH = portOn ? s.gTdL - 0.02 : s.gTdL;
        double To = 0, go = 0, c1 = 0, c2 = 0;
        int j = 0;
        for (;;) {
            j = j + 1;
            ++innerTotal;
            if (j > limits.innerPasses)
                RaiseCalcError(s, kErrHighSuctionTempLoop, "high-stage suction does not settle");
            if (portOn) {
                const double h2 = v.Zgent(s.gRef, TsH, x);
                c1 = checked::Div(h2 - hm, TsH - s.gTm - s.gShm);  // port gas heated to TsH
                c2 = checked::Div(hdL - h2, s.gTdL - TsH);         // low-stage gas cooled to TsH
            }
            vsH = v.Zsvol(s.gRef, TsH, x);
            const double hsH = v.Zgent(s.gRef, TsH, x);
            GH = checked::Div(s.gVthH * s.gEvH, vsH);
            s.gDischargeMassFlow = GH;
            const double Qc =
                s.gOilSeparator == -1 ? 0 : s.gOilTotalL;  // oil carried over from the low stage
            s.gTdH = checked::Div(kKcalPerKwh * s.gPowerH + GH * (hsH - hgd + s.gTc * cpd) +
                                      W * (TsH * Qc + s.gToil * s.gOilTotalH),
                                  GH * cpd + W * (Qc + s.gOilTotalH));
            s.gOilHeatH = (s.gTdH - s.gToil) * (Qc + s.gOilTotalH) * W;
            const double Qsep = s.gOilSeparator == -1 ? (s.gTdL - s.gToil) * s.gOilTotalL * W : 0;
            Qd = s.gOilCoolD == "N" ? 0 : s.gOilHeatH + Qsep;
            s.gPortMassFlow = checked::Div(GL * (hl - hc) + Qd + s.gPortLoad, hm - hl);
            if (!portOn) break;

            const double R = 60 * s.gOilSpecHeat * s.gOilDensity * Qc;
            const double g = tmg * s.gPortMassFlow * c1 + s.gTdL * (GL * c2 + R) -
                             TsH * (s.gPortMassFlow * c1 + GL * c2 + R);
            if (j == 1) {
                To = TsH;
                go = g;
                TsH = TsH - 0.02;
                continue;
            }
            const double tNew = TsH - checked::Div(g * (TsH - To), g - go);
            if (std::fabs(tNew - TsH) <= 1e-5 * tNew) break;
            if (j <= 9) {
                To = TsH;
                go = g;
            }
            TsH = tNew;
        }
        s.gSuctionTempH = TsH;

        // Mass balance at the intermediate pressure.
        const double D = GH - GL - s.gPortMassFlow;
        if (i == 1) {
            xo = x;
            Do = D;
            x = x + 0.02;
            continue;
        }
        const double xNew = x - checked::Div(D * (x - xo), D - Do);
        if (std::fabs(xNew - x) <= 1e-5 * xNew) break;
        if (i <= 9) {
            xo = x;
            Do = D;
        }
        x = xNew;
    }

    s.gPm = x;
    if (hl - hc < 0) RaiseCalcError(s, kErrEconomizerHeatsLiquid, "economizer heats the liquid");
    s.gEcoHeat = GL * (hl - hc);
    s.gCapacity = GL * (he - hc);
    s.gPower = s.gPowerL + s.gPowerH;
    s.gEcoMassFlow = checked::Div(s.gEcoHeat, hm - hl);
    s.gOilCoolDMassFlow = checked::Div(Qd, hm - hl);
    s.gSideLoadMassFlow = checked::Div(s.gPortLoad, hm - hl);
    s.gSuctionFlow = GL * vs;
    s.gDischargeFlow = GH * v.Zsvol(s.gRef, s.gTdH, s.gPd);
    s.gPortFlow = s.gPortMassFlow * vsH;
    s.gEcoFlow = s.gEcoMassFlow * vsH;
    s.gOilCoolDFlow = s.gOilCoolDMassFlow * vsH;
    s.gSideLoadFlow = s.gSideLoadMassFlow * vsH;
    s.gOilHeatL = 0;
    if (s.gOilSeparator == -1) {
        s.gOilHeatH = (s.gTdH - s.gToil) * s.gOilTotalH * W;
        s.gOilHeatL = (s.gTdL - s.gToil) * s.gOilTotalL * W;
    }
    s.gOilHeat = s.gOilHeatH + s.gOilHeatL;

    if (stats) {
        stats->outerPasses = i;
        stats->innerPasses = innerTotal;
    }
    for (double r :
         {s.gEvH, s.gEvL, s.gPowerH, s.gPowerL, s.gCapacity, s.gTdH, s.gTdL, s.gPm, s.gTm, s.gSuctionTempH,
          s.gPortMassFlow, s.gDischargeFlow, s.gOilHeat, s.gSuctionMassFlow, s.gDischargeMassFlow})
        CheckedResult(r);
}

}  // namespace verko::screw
