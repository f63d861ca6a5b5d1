/*
 * Calculates one two-stage operating point and leaves its results in ScrewState. Run first settles
 * the stage keys and the quantities that do not depend on the intermediate pressure, then searches
 * that pressure by a secant. Each pass takes the intermediate state, the stage performance, the
 * low-stage discharge and the high-stage suction search in that order, because each step reads
 * members or state fields set by the one before. Results runs once the pressure has settled and
 * derives heats and flows from the last pass. State fields are written during the search, so a
 * point that throws leaves them partly updated.
 */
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
    // The bound is tested first because substr throws when the start lies beyond the end.
    // Mid("ABC", 3, 2) gives "C" and Mid("ABC", 4, 2) the empty text; a `first` of 0 wraps to a
    // huge index and is empty too.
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
    // A compound unit with old rotor "Y" counts whatever its series, since StagePerformance then
    // uses S_C for both stages and SetUpStages leaves their series and profile empty.
    return (s.gCalcKind == 1 && s.gOldRotorH == "Y") || (st.series == "PN/R" && st.profile == "A");
}

// The state of one point's two searches and the quantities worked out once for it.
class CompoundPoint {
  public:
    // The limits are held by reference and must outlive the object; the default argument of
    // CalcCompoundPerformanceB lasts until that call returns.
    CompoundPoint(ScrewState& s, const CompoundSearchLimits& limits)
        : s_(s), limits_(limits), v_(s), lib_(s) {}

    void Run(CompoundSearchStats* stats);

  private:
    void SetUpStages();
    void PointQuantities();
    void IntermediateState(double x);
    void StagePerformance(double x);
    void OilFeed(const StageCall& h, const StageCall& l);
    void LowStageDischarge(double x);
    double HighStageSuction(double x);
    void Results(double x);

    ScrewState& s_;
    const CompoundSearchLimits& limits_;
    VelmicCalls v_;
    PerformanceCalls lib_;
    Stage hi_, lo_;
    bool compoundRecords_ = false;
    std::string lowSeries_;  // series of the low stage for the factors, the compound oil feed and part load
    // Gas enters between the stages; when false, the inner search ends after one pass.
    bool portOn_ = false;
    // Once per point.
    double W_ = 0, K_ = 0, hl_ = 0, hgd_ = 0, cpd_ = 0, J2_ = 0, he_ = 0, hs_ = 0, vs_ = 0, tcH_ = 0,
           teL_ = 0;
    // At the trial intermediate pressure.
    double hgm_ = 0, tmg_ = 0, hm_ = 0, cpm_ = 0, hc_ = 0, hdL_ = 0;
    // Of the pass that ends the search.
    double GL_ = 0, GH_ = 0, Qd_ = 0, vsH_ = 0;
    // Summed over all outer passes for the statistics; the pass limit is applied to the separate
    // counter of each inner search.
    int innerTotal_ = 0;
};

void CompoundPoint::SetUpStages() {
    ScrewState& s = s_;
    if (s.gCalcKind == 1) {
        // The designation gives both stage keys and, unless it leaves the speed to the screen,
        // the speed of both stages.
        const bool screenSpeed = Mid(s.gSizeH, 13, 2) == "*1";
        // Kept because gRpmH is overwritten with the speed K_S1 leaves in rpm. With "*1" at
        // characters 13 and 14 and 2950 on the screen, both stages get 2950 back; otherwise both
        // take the speed from K_S1.
        const double R = s.gRpmH;
        double rpm = s.gRpmH;
        lib_.K_S1(s.gSizeH, s.gModelKeyL, s.gModelKeyH, rpm);
        s.gRpmH = rpm;
        if (!screenSpeed) {
            s.gRpmL = s.gRpmH;
        } else {
            s.gRpmH = R;
            s.gRpmL = R;
        }
        if (s.gOldRotorH == "N") {
            lib_.K_S2(s.gModelKeyH, Mid(s.gModelKeyH, 10, 3), s.gAnyVi, hi_.series, hi_.oldSeries, hi_.viNom);
            hi_.profile = lib_.K_RH(hi_.series, hi_.oldSeries);
            lib_.K_S2(s.gModelKeyL, Mid(s.gModelKeyL, 10, 3), s.gAnyVi, lo_.series, lo_.oldSeries, lo_.viNom);
            lo_.profile = lib_.K_RH(lo_.series, lo_.oldSeries);
        }
    } else {
        s.gModelKeyH = lib_.K_G(s.gSizeH, s.gVariantH, s.gPortH);
        s.gModelKeyL = lib_.K_G(s.gSizeL, s.gVariantL, s.gPortL);
        hi_.series = s.gSeriesH;
        lo_.series = s.gSeriesL;
        hi_.viNom = s.gViH;
        lo_.viNom = s.gViL;
        hi_.profile = lib_.K_RH(s.gSeriesH, s.gOldRotorH);
        lo_.profile = lib_.K_RH(s.gSeriesL, s.gOldRotorL);
    }
    compoundRecords_ = s.gCalcKind == 1 && s.gOldRotorH == "Y";
    // A compound unit has one series for both stages; separate machines each have their own.
    lowSeries_ = s.gCalcKind == 1 ? s.gSeriesH : s.gSeriesL;
}

void CompoundPoint::PointQuantities() {
    ScrewState& s = s_;
    double density = 0, specHeat = 0;
    W_ = OilHeatFactor(s, density, specHeat);
    K_ = v_.Akappa(s.gRef);
    hl_ = v_.Zlent(s.gRef, s.gTc - s.gSc);
    const double tsd = v_.Ztemp(s.gRef, s.gPd);
    hgd_ = v_.Zgent(s.gRef, tsd, s.gPd);
    const double J = DischargeLineSpan(s.gRef);
    // Slope of a straight line for the discharge gas that passes through hgd_ at gTc and through
    // the vapour enthalpy at tsd + J. The divisor is therefore measured from gTc: with tsd 40, gTc
    // 39.5 and J 80 it is 80.5. HighStageSuction inverts this line to get gTdH without an
    // iteration.
    cpd_ = checked::Div(v_.Zgent(s.gRef, tsd + J, s.gPd) - hgd_, tsd - s.gTc + J);
    J2_ = s.gRef == "R134a" ? 32 : 80;

    hi_.gas = RefrigerantForData(s, s.gRef, s.gModelKeyH, hi_.profile);
    lo_.gas = RefrigerantForData(s, s.gRef, s.gModelKeyL, lo_.profile);
    if (s.gRef == "R134a" && (OnCoefficientRecords(s, hi_) || OnCoefficientRecords(s, lo_)))
        RaiseCalcError(s, kErrR134aOnRecords, "no coefficient records for R134a");
    tcH_ = SaturationTempAtLine(s, s.gRef, hi_.gas, "Pd", s.gTc, s.gPd, s.gDropDischarge);
    teL_ = SaturationTempAtLine(s, s.gRef, lo_.gas, "Ps", s.gTe, s.gPs, s.gDropSuction);

    s.gSuctionTempL = s.gTe + s.gSh;
    const double addedSh = s.gShAddedOn == "Y" ? s.gShAdded : 0;
    // he_ counts only the added superheat and goes into the capacity, while hs_ holds the whole
    // superheat and goes into the compression heat balance. With gTe -40, gSh 10 and an added 5
    // switched on, he_ is taken at -35 and hs_ at -30.
    he_ = v_.Zgent(s.gRef, s.gTe + addedSh, s.gPs);
    hs_ = v_.Zgent(s.gRef, s.gSuctionTempL, s.gPs);
    vs_ = v_.Zsvol(s.gRef, s.gSuctionTempL, s.gPs);
    portOn_ = s.gEconomizer != "N" || s.gOilCoolD != "N" || s.gPortLoad > 0;
}

void CompoundPoint::IntermediateState(double x) {
    ScrewState& s = s_;
    s.gTm = v_.Ztemp(s.gRef, x);
    hgm_ = v_.Zgent(s.gRef, s.gTm, x);
    tmg_ = s.gTm + s.gShm;
    hm_ = v_.Zgent(s.gRef, tmg_, x);
    cpm_ = (v_.Zgent(s.gRef, tmg_ + J2_, x) - hgm_) / J2_;
    // Without an economizer the liquid stays at hl_, so every term with hl_ - hc_ drops out.
    hc_ = s.gEconomizer == "Y" ? v_.Zlent(s.gRef, s.gTm + s.gScm) : hl_;
}

// Full load, correction factors, oil feed and part load of both stages at the trial pressure.
void CompoundPoint::StagePerformance(double x) {
    ScrewState& s = s_;
    StageCall h;
    h.gasT = s.gRef;
    h.gasF = hi_.gas;
    h.K = K_;
    h.series = hi_.series;
    h.model = s.gModelKeyH;
    h.profile = hi_.profile;
    h.viNom = hi_.viNom;
    h.rpm = s.gRpmH;
    h.tc = tcH_;
    h.te = SaturationTempAtLine(s, s.gRef, hi_.gas, "X1", s.gTm, x, 0);
    h.ts = s.gSuctionTempH;  // still the last pass's (or point's)
    h.toil = s.gToil;
    h.pd = s.gPd;
    h.ps = x;
    h.oilKind = s.gOilKind;
    // The copy carries over gasT, K, toil and oilKind, which both stages share; the fields that
    // differ are replaced below, with x as discharge pressure here and as suction pressure in h.
    StageCall l = h;
    l.gasF = lo_.gas;
    l.series = lo_.series;
    l.model = s.gModelKeyL;
    l.profile = lo_.profile;
    l.viNom = lo_.viNom;
    l.rpm = s.gRpmL;
    l.tc = SaturationTempAtLine(s, s.gRef, lo_.gas, "X1", s.gTm, x, 0);
    l.te = teL_;
    l.ts = s.gSuctionTempL;
    l.pd = x;
    l.ps = s.gPs;

    FullLoadResult fh = compoundRecords_ ? lib_.S_C(h) : lib_.S_T(h);
    FullLoadResult fl = compoundRecords_ ? lib_.S_C(l) : lib_.S_T(l);
    // Several equal machines per stage multiply power and swept volume, but not the efficiency,
    // which is a ratio. With a multiplier of 2, a vth of 1000 becomes 2000 and an ev of 0.85
    // stays.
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
    // Working copies: the factors below change them in place, and part load needs the corrected
    // full-load efficiency.
    double evH = fh.ev, kwH = fh.kw, evL = fl.ev, kwL = fl.kw;
    ApplyCorrectionFactors(s, s.gSeriesH, s.gRef, s.gModelKeyH, s.gEvFactorH, s.gPowerFactorH, evH, kwH);
    ApplyCorrectionFactors(s, lowSeries_, s.gRef, s.gModelKeyL, s.gEvFactorL, s.gPowerFactorL, evL, kwL);

    // A low stage with its own oil separator is fed at 2 above the intermediate pressure.
    h.poil = s.gPoil;
    l.poil = s.gOilSeparator == -1 ? x + 2 : s.gPoil;
    OilFeed(h, l);

    // Part load takes the series and built-in ratio held in the state instead of those used for
    // full load, and no oil pressure. Copies keep h and l unchanged.
    StageCall hp = h, lp = l;
    hp.series = s.gSeriesH;
    hp.viNom = s.gViH;
    hp.poil = 0;
    lp.series = lowSeries_;
    lp.viNom = s.gViL;
    lp.poil = 0;
    const PartLoadResult ph = lib_.YS_T(hp, s.gLoadH, s.gCapControl, evH, s.gVthH);
    const PartLoadResult pl = lib_.YS_T(lp, s.gLoadL, s.gCapControl, evL, s.gVthL);
    // The part-load results are multipliers on the corrected full-load values: 0.90 with a pev of
    // 0.80 gives 0.72.
    s.gEvH = evH * ph.pev;
    s.gPowerH = kwH * ph.pkw;
    s.gEvL = evL * pl.pev;
    s.gPowerL = kwL * pl.pkw;
    // Must follow the part-load step, as it is handed the gEvL and gPowerL just set; the sign
    // check after it reads gEvL last.
    if (s.gCalcKind == 2 && s.gSeriesL == "RW")
        lib_.H_RW(s.gRef, K_, s.gModelKeyL, s.gLoadL, s.gSuctionTempH, s.gEvL, s.gPowerL);
    if (s.gEvH < 0 || s.gEvL < 0)
        RaiseCalcError(s, kErrNegativeVolEff, "negative volumetric efficiency at part load");
}

void CompoundPoint::OilFeed(const StageCall& h, const StageCall& l) {
    ScrewState& s = s_;
    if (s.gCalcKind == 1) {
        // The oil feed of a compound unit by the unit's series for both stages.
        StageCall hc = h, lc = l;
        hc.series = s.gSeriesH;
        lc.series = s.gSeriesH;
        // The values now in the state go in with the call, so on later passes KY_C receives the
        // results of the pass before.
        OilFeedResult held{s.gOilInjH,  s.gOilJorH,  0,           s.gOilFsiH,
                           s.gOilTptbH, s.gOilMainH, s.gOilSideH, s.gOilTotalH};
        OilFeedResult o = lib_.KY_C(hc, s.gLoadH, s.gOilSpecHeat, s.gOilDensity, held);
        s.gOilInjH = o.inj;
        s.gOilJorH = o.jor;
        s.gOilTptbH = o.tptb;
        s.gOilMainH = o.main;
        s.gOilSideH = o.side;
        s.gOilTotalH = o.total;
        held = {s.gOilInjL, s.gOilJorL, 0, s.gOilFsiL, s.gOilTptbL, s.gOilMainL, s.gOilSideL, s.gOilTotalL};
        o = lib_.KY_C(lc, s.gLoadL, s.gOilSpecHeat, s.gOilDensity, held);
        s.gOilInjL = o.inj;
        s.gOilJorL = o.jor;
        s.gOilTptbL = o.tptb;
        s.gOilMainL = o.main;
        s.gOilSideL = o.side;
        s.gOilTotalL = o.total;
    } else {
        // The multiplier is applied to inj, jor, fsi and total; tptb, main and side are stored as
        // returned.
        OilFeedResult o = lib_.KY_T(h, s.gLoadH, s.gOilSpecHeat, s.gOilDensity);
        s.gOilInjH = o.inj * s.gStageMultH;
        s.gOilJorH = o.jor * s.gStageMultH;
        s.gOilFsiH = o.fsi * s.gStageMultH;
        s.gOilTptbH = o.tptb;
        s.gOilMainH = o.main;
        s.gOilSideH = o.side;
        s.gOilTotalH = o.total * s.gStageMultH;
        o = lib_.KY_T(l, s.gLoadL, s.gOilSpecHeat, s.gOilDensity);
        s.gOilInjL = o.inj * s.gStageMultL;
        s.gOilJorL = o.jor * s.gStageMultL;
        s.gOilFsiL = o.fsi * s.gStageMultL;
        s.gOilTptbL = o.tptb;
        s.gOilMainL = o.main;
        s.gOilSideL = o.side;
        s.gOilTotalL = o.total * s.gStageMultL;
    }
    // With injection stopped the total is rebuilt from the other two flows: inj 20, jor 5 and fsi
    // 1 leave 6. This has to happen before the heat balances, which read the totals.
    if (s.gStopInjH == -1) {
        s.gOilInjH = 0;
        s.gOilTotalH = s.gOilJorH + s.gOilFsiH;
    }
    if (s.gStopInjL == -1) {
        s.gOilInjL = 0;
        s.gOilTotalL = s.gOilJorL + s.gOilFsiL;
    }
}

// Low stage: discharge on its line through the saturated vapour at the intermediate pressure.
void CompoundPoint::LowStageDischarge(double x) {
    ScrewState& s = s_;
    // Swept volume times volumetric efficiency over specific volume: 1000 x 0.85 / 0.5 gives 1700.
    GL_ = checked::Div(s.gVthL * s.gEvL, vs_);
    s.gSuctionMassFlow = GL_;
    const double oilL = W_ * s.gOilTotalL;
    // Shaft heat equals the enthalpy gain of the gas plus the heating of the oil from gToil to
    // gTdL. With the gas enthalpy written as hgm_ + cpm_ * (gTdL - gTm) the balance is linear in
    // gTdL and is solved directly.
    s.gTdL = checked::Div(kKcalPerKwh * s.gPowerL + GL_ * (hs_ - hgm_ + s.gTm * cpm_) + oilL * s.gToil,
                          GL_ * cpm_ + oilL);
    hdL_ = v_.Zgent(s.gRef, s.gTdL, x);
}

// High-stage suction temperature from mixing the low stage's gas and oil with the port gas;
// works out the high stage's flow, discharge and oil heat and the port flow on the way.
double CompoundPoint::HighStageSuction(double x) {
    ScrewState& s = s_;
    // With port gas the search starts just below gTdL, because c2 divides by gTdL - TsH and would
    // have a zero divisor at gTdL itself.
    double TsH = portOn_ ? s.gTdL - 0.02 : s.gTdL;
    double To = 0, go = 0, c1 = 0, c2 = 0;
    int j = 0;
    for (;;) {
        j = j + 1;
        ++innerTotal_;
        if (j > limits_.innerPasses)
            RaiseCalcError(s, kErrHighSuctionTempLoop, "high-stage suction does not settle");
        if (portOn_) {
            const double h2 = v_.Zgent(s.gRef, TsH, x);
            c1 = checked::Div(h2 - hm_, TsH - s.gTm - s.gShm);  // port gas heated to TsH
            c2 = checked::Div(hdL_ - h2, s.gTdL - TsH);         // low-stage gas cooled to TsH
        }
        vsH_ = v_.Zsvol(s.gRef, TsH, x);
        const double hsH = v_.Zgent(s.gRef, TsH, x);
        GH_ = checked::Div(s.gVthH * s.gEvH, vsH_);
        s.gDischargeMassFlow = GH_;
        const double Qc = s.gOilSeparator == -1 ? 0 : s.gOilTotalL;  // oil carried over from the low stage
        // The same heat balance as for the low stage, but oil enters at two temperatures: the
        // carried-over Qc at TsH and the stage's own feed at gToil.
        s.gTdH = checked::Div(kKcalPerKwh * s.gPowerH + GH_ * (hsH - hgd_ + s.gTc * cpd_) +
                                  W_ * (TsH * Qc + s.gToil * s.gOilTotalH),
                              GH_ * cpd_ + W_ * (Qc + s.gOilTotalH));
        s.gOilHeatH = (s.gTdH - s.gToil) * (Qc + s.gOilTotalH) * W_;
        const double Qsep = s.gOilSeparator == -1 ? (s.gTdL - s.gToil) * s.gOilTotalL * W_ : 0;
        // When the port also cools the oil, its load depends on gTdH and so on the trial TsH; this
        // is why the port flow is worked out inside the loop.
        Qd_ = s.gOilCoolD == "N" ? 0 : s.gOilHeatH + Qsep;
        // Each unit of port flow takes up hm_ - hl_ on evaporating. With GL_ 1000, hl_ - hc_ of
        // 10, no other load and hm_ - hl_ of 250, the flow is 40.
        s.gPortMassFlow = checked::Div(GL_ * (hl_ - hc_) + Qd_ + s.gPortLoad, hm_ - hl_);
        if (!portOn_) return TsH;

        const double R = 60 * s.gOilSpecHeat * s.gOilDensity * Qc;
        // Heat brought by the port gas, low-stage gas and carried-over oil relative to TsH; it is
        // zero at the mixing temperature.
        const double g = tmg_ * s.gPortMassFlow * c1 + s.gTdL * (GL_ * c2 + R) -
                         TsH * (s.gPortMassFlow * c1 + GL_ * c2 + R);
        if (j == 1) {
            To = TsH;
            go = g;
            TsH = TsH - 0.02;
            continue;
        }
        const double tNew = TsH - checked::Div(g * (TsH - To), g - go);
        // Returns TsH and not tNew, so that GH_, gTdH, vsH_ and the port flow belong to the
        // returned temperature. At 50 the tolerance is 0.0005.
        if (std::fabs(tNew - TsH) <= 1e-5 * tNew) return TsH;
        // From pass 10 on the older secant point stays that of pass 9, so both points no longer
        // close in on each other.
        if (j <= 9) {
            To = TsH;
            go = g;
        }
        TsH = tNew;
    }
}

void CompoundPoint::Results(double x) {
    ScrewState& s = s_;
    s.gPm = x;
    // Happens when gTm + gScm lies above the liquid temperature gTc - gSc, for example 28 + 5
    // against 35 - 5.
    if (hl_ - hc_ < 0) RaiseCalcError(s, kErrEconomizerHeatsLiquid, "economizer heats the liquid");
    // The secant is not held to the range: a balance found at or beyond either line pressure
    // (near single-stage pressure ratios) is no state of the machine.
    if (!(x > s.gPs && x < s.gPd))
        RaiseCalcError(s, kErrPortPressureSearch, "intermediate pressure outside the line pressures");
    s.gEcoHeat = GL_ * (hl_ - hc_);
    s.gCapacity = GL_ * (he_ - hc_);
    s.gPower = s.gPowerL + s.gPowerH;
    // The economizer, oil cooling and side load flows share one divisor and together make up
    // gPortMassFlow.
    s.gEcoMassFlow = checked::Div(s.gEcoHeat, hm_ - hl_);
    s.gOilCoolDMassFlow = checked::Div(Qd_, hm_ - hl_);
    s.gSideLoadMassFlow = checked::Div(s.gPortLoad, hm_ - hl_);
    s.gSuctionFlow = GL_ * vs_;
    s.gDischargeFlow = GH_ * v_.Zsvol(s.gRef, s.gTdH, s.gPd);
    s.gPortFlow = s.gPortMassFlow * vsH_;
    s.gEcoFlow = s.gEcoMassFlow * vsH_;
    s.gOilCoolDFlow = s.gOilCoolDMassFlow * vsH_;
    s.gSideLoadFlow = s.gSideLoadMassFlow * vsH_;
    // Without a separate low-stage separator, gOilHeatH already includes the oil carried over, so
    // the low stage adds nothing. With one, each stage's oil is cooled from its own discharge
    // temperature.
    s.gOilHeatL = 0;
    if (s.gOilSeparator == -1) {
        s.gOilHeatH = (s.gTdH - s.gToil) * s.gOilTotalH * W_;
        s.gOilHeatL = (s.gTdL - s.gToil) * s.gOilTotalL * W_;
    }
    s.gOilHeat = s.gOilHeatH + s.gOilHeatL;
    for (double r :
         {s.gEvH, s.gEvL, s.gPowerH, s.gPowerL, s.gCapacity, s.gTdH, s.gTdL, s.gPm, s.gTm, s.gSuctionTempH,
          s.gPortMassFlow, s.gDischargeFlow, s.gOilHeat, s.gSuctionMassFlow, s.gDischargeMassFlow})
        CheckedResult(r);
}

void CompoundPoint::Run(CompoundSearchStats* stats) {
    ScrewState& s = s_;
    SetUpStages();
    PointQuantities();

    // Secant on the intermediate pressure for the mass balance GH = GL + port flow.
    double x = (s.gPd + s.gPs) / 2;
    // The search starts midway between the line pressures: 14 and 2 give 8, and the second pass
    // runs at 8.02 to supply the other secant point.
    s.gPm = x;
    double xo = 0, Do = 0;
    int i = 0;
    for (;;) {
        i = i + 1;
        if (i > limits_.outerPasses)
            RaiseCalcError(s, kErrPortPressureSearch, "intermediate pressure does not settle");
        IntermediateState(x);
        StagePerformance(x);
        LowStageDischarge(x);
        // Stored for the next outer pass, whose StagePerformance uses it as the high stage's
        // suction temperature.
        s.gSuctionTempH = HighStageSuction(x);
        if (stats) {
            stats->outerPasses = i;
            stats->innerPasses = innerTotal_;
        }

        // Positive when the high stage draws more gas than the low stage and the port deliver.
        const double D = GH_ - GL_ - s.gPortMassFlow;
        if (i == 1) {
            xo = x;
            Do = D;
            x = x + 0.02;
            continue;
        }
        const double xNew = x - checked::Div(D * (x - xo), D - Do);
        // Leaves x at the pressure just evaluated, so Results works with members that match it.
        if (std::fabs(xNew - x) <= 1e-5 * xNew) break;
        if (i <= 9) {
            xo = x;
            Do = D;
        }
        x = xNew;
    }
    Results(x);
}

}  // namespace

void CalcCompoundPerformanceB(ScrewState& s, CompoundSearchStats* stats, const CompoundSearchLimits& limits) {
    CompoundPoint(s, limits).Run(stats);
}

}  // namespace verko::screw
