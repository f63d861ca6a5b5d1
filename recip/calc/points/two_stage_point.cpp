#include "recip/calc/points/two_stage_point.h"

#include <cmath>
#include <optional>
#include <string>

#include "platform/appdata/formatting.h"
#include "platform/appdata/units.h"
#include "platform/runtime/checked_math.h"
#include "platform/runtime/number_semantics.h"
#include "recip/calc/catalogue/model_catalogue.h"
#include "recip/calc/curves/catalogue_factors.h"
#include "recip/calc/curves/discharge_temp.h"
#include "recip/calc/curves/oil_cooler_torques.h"
#include "recip/calc/curves/point_performance.h"
#include "recip/calc/curves/two_stage_unit.h"
#include "recip/calc/points/program_state.h"
#include "recip/calc/points/single_stage_point.h"
#include "recip/shared_layers.h"

namespace verko::recip {

namespace ck = rt::checked;

namespace detail {

SecantResult IterateIntermediatePressure(float firstTrial, float Pd,
                                         const std::function<float(float)>& residual) {
    float x = firstTrial;
    float xo = 0, Fo = 0;  // the older point of the secant
    int counter = 0;       // iterations that did not converge
    for (;;) {
        const int k = counter + 1;
        // A negative or zero pressure has no saturation state; try the next one at 1 kgf/cm2.
        if (x <= 0) x = 1;
        const float F = residual(x);
        if (k == 1) {
            xo = x;
            Fo = F;
            x = ck::Single(0.8 * Pd);
        } else {
            const float xn = ck::Single(x - ck::Div(static_cast<double>(F) * (static_cast<double>(x) - xo),
                                                    static_cast<double>(F) - Fo));
            // Relative only: a trial at or below 0 can never pass.
            if (ck::Single(std::fabs(static_cast<double>(xn) - x)) <= ck::Single(5e-6 * xn)) return {xn, k};
            // Later rounds keep the point of round 6, which steadies a wandering secant.
            if (k <= 6) {
                xo = x;
                Fo = F;
            }
            x = xn;
        }
        if (++counter > 30) ck::NoConvergence("intermediate pressure: no convergence in 30 secant steps");
    }
}

SecantResult IterateMixingTemperature(float firstTrial, const std::function<float(float)>& residual) {
    float T = firstTrial;
    float To = 0, Zo = 0;
    for (int j = 1;; ++j) {
        if (j > 100) ck::NoConvergence("high-stage suction temperature: no convergence in 100 rounds");
        const float Z = residual(T);
        if (j == 1) {
            To = T;
            Zo = Z;
            T = ck::Single(T - 0.02);
            continue;
        }
        const float Tn = ck::Single(
            T - ck::Div(static_cast<double>(Z) * (static_cast<double>(T) - To), static_cast<double>(Z) - Zo));
        // The stop is relative to the absolute temperature: taken on degC it shrinks to nothing
        // near 0 degC, below the noise of single-precision enthalpies, and the point would fail.
        if (ck::Single(std::fabs(static_cast<double>(Tn) - T)) <= ck::Single(5e-6 * std::fabs(Tn + 273.15)))
            return {Tn, j};
        if (j <= 9) {
            To = T;
            Zo = Z;
        }
        T = Tn;
    }
}

}  // namespace detail

namespace {

using rt::checked::Single;

double D(float v) {
    return static_cast<double>(v);
}

float Displacement(std::string_view series, float n, std::int16_t m) {
    float V = 0, Dm = 0, Lm = 0;
    CalcDisplacement(series, n, m, V, Dm, Lm);
    return V;
}

// Cylinders x load step / 100 to a whole number, halves away from zero, as a 16-bit count.
std::int16_t WorkingCylinders(double cylinders, double load) {
    const auto z = rt::CInt(RoundToDecimals(0, cylinders * load / 100.0));
    if (!z) ck::Fault(rt::FaultKind::Overflow, "working cylinders beyond 16 bits");
    return *z;
}

bool IsMainOrOldSeries(std::string_view s) {
    return s == "HA" || s == "HB" || s == "HJ" || s == "A" || s == "B" || s == "J";
}

// The values of one evaluation at a trial pressure that the results after convergence use.
struct Evaluation {
    float vs = 0;   // specific volume at the low-stage suction
    float vm = 0;   // specific volume of the intermediate vapour at Tm + Shm
    float he = 0;   // vapour leaving the evaporator
    float hm = 0;   // intermediate vapour at Tm + Shm
    float hIC = 0;  // liquid leaving the intercooler
    float GL = 0;
    float hdL = 0;  // low-stage discharge gas at Pm
    float hT = 0;   // high-stage suction gas, last inner round
    float vT = 0;
    float GH = 0;
    float Gm = 0;
};

// The algorithm both screens share. `Screen` supplies what differs: the stage routines, the
// oil-cooler heat, and what is written after convergence.
template <typename Screen>
void IterateTwoStagePoint(const Props& props, TwoStageStateBase& s, Screen& screen,
                          const TwoStageMenuChecks& menus, TwoStageIterationLog* log) {
    const std::string_view ref = s.Ref;
    screen.Prepare();
    const float hc = Single(props.Zlent(ref, Single(D(s.Tc) - s.Sc)));  // liquid leaving the condenser
    s.Pm = Single(1.2 * s.Ps);

    const bool noBalance =
        !menus.mnuIntCooler && !menus.mnuGasCooler && !menus.mnuOilCoolerTypeDirect && s.SideLoad <= 0;
    const bool mixing = !noBalance && !menus.mnuGasCooler;

    Evaluation e;
    // The suction state does not change between trials: worked out where the first trial
    // needs it (so a fault comes where it always did) and kept for the others.
    std::optional<float> suctionVolume, evaporatorEnthalpy;
    auto atPressure = [&](float x) -> float {
        TwoStageTrial* trial = nullptr;
        if (log) {
            trial = &log->emplace_back();
            trial->x = x;
            trial->TshIn = s.Tsh;
        }
        s.Tm = Single(props.Ztemp(ref, x));
        if (!suctionVolume) suctionVolume = Single(props.Zsvol(ref, s.Ts, s.Ps));
        e.vs = *suctionVolume;
        s.TdLow = screen.LowDischargeTemp(x);
        const float TmShm = Single(D(s.Tm) + s.Shm);
        e.vm = Single(props.Zsvol(ref, TmShm, x));
        screen.StagePerformance(x);
        if (!evaporatorEnthalpy)
            evaporatorEnthalpy = Single(props.Zgent(ref, Single(D(s.Te) + s.ShEvap), s.Ps));
        e.he = *evaporatorEnthalpy;
        e.hm = Single(props.Zgent(ref, TmShm, x));
        e.hIC = menus.mnuIntCooler ? Single(props.Zlent(ref, Single(D(s.Tm) + s.Scm))) : hc;
        e.GL = Single(ck::Div(D(s.VthLow) * s.EvLow, e.vs));
        s.FlowLow = e.GL;
        e.hdL = Single(props.Zgent(ref, s.TdLow, x));
        const float QDX = screen.OilCoolerHeat(x, TmShm, e.hm, hc);

        // Gas at the high-stage suction: the low-stage gas as it comes (no balance), cooled to
        // Tm + Shm in the gas cooler, or mixed with the flash vapour.
        const float qG = menus.mnuGasCooler ? Single(D(e.hdL) - e.hm) : 0.0f;
        auto atTemperature = [&](float T) -> float {
            if (trial) trial->temperatures.push_back(T);
            // The gas cooler leaves the gas at Tm + Shm and no balance leaves it at TdLow,
            // states this trial has already worked out.
            e.hT = T == TmShm ? e.hm : T == s.TdLow ? e.hdL : Single(props.Zgent(ref, T, x));
            float a = 0, b = 0;
            if (mixing) {
                a = Single(ck::Div(D(e.hT) - e.hm, D(T) - s.Tm - s.Shm));
                b = Single(ck::Div(D(e.hdL) - e.hT, D(s.TdLow) - T));
            }
            e.vT = T == TmShm ? e.vm : Single(props.Zsvol(ref, T, x));
            e.GH = Single(ck::Div(D(s.VthHigh) * s.EvHigh, e.vT));
            s.FlowHigh = e.GH;
            s.TdHigh = screen.HighDischargeTemp(T, x);
            // The flash vapour takes up the subcooling of the low-stage liquid, the gas-cooler
            // heat, a direct-expansion oil cooler and the side load. It does not depend on T.
            e.Gm = Single(ck::Div(D(e.GL) * (D(hc) - e.hIC + qG) + QDX + s.SideLoad, D(e.hm) - hc));
            s.FlowInter = e.Gm;
            if (!mixing) return 0.0f;
            // Enthalpy balance of mixing GL at TdLow with Gm at Tm + Shm.
            return Single(D(e.Gm) * a * (D(s.Tm) + s.Shm - T) + D(e.GL) * b * (D(s.TdLow) - T));
        };
        float T = 0;
        if (mixing) {
            T = detail::IterateMixingTemperature(Single(D(s.TdLow) - 0.02), atTemperature).value;
        } else {
            T = noBalance ? s.TdLow : TmShm;
            atTemperature(T);
        }
        s.Tsh = T;
        const float F = Single(D(e.GH) - (D(e.GL) + e.Gm));
        if (trial) trial->F = F;
        return F;
    };
    s.Pm = detail::IterateIntermediatePressure(s.Pm, s.Pd, atPressure).value;

    // Results at the last evaluated trial pressure.
    const double dh = D(e.hm) - hc;  // heat one kgf of flash vapour takes up
    s.Capacity = Single(D(e.GL) * (D(e.he) - e.hIC));
    s.InterHeat = Single(D(e.Gm) * dh);
    s.SubcoolHeat = Single(D(e.GL) * (D(hc) - e.hIC));
    s.GasCoolHeat = Single(D(e.GL) * (D(e.hdL) - e.hT));
    s.SubcoolFlow = Single(ck::Div(s.SubcoolHeat, dh));
    s.GasCoolFlow = Single(ck::Div(s.GasCoolHeat, dh));
    s.SideLoadFlow = Single(ck::Div(s.SideLoad, dh));
    screen.OilCoolerFlows(dh);
    s.SuctionVolume = Single(D(e.GL) * e.vs);
    s.InterVolume = Single(D(e.Gm) * e.vm);
    s.SubcoolVolume = Single(D(s.SubcoolFlow) * e.vT);
    s.GasCoolVolume = Single(D(s.GasCoolFlow) * e.vT);
    s.SideLoadVolume = Single(D(s.SideLoadFlow) * e.vT);
    screen.OilCoolerVolumes(e.vT);
    // Gas below saturation at Pd is taken as saturated vapour.
    const float tsatPd = Single(props.Ztemp(ref, s.Pd));
    const float td = s.TdHigh >= tsatPd ? s.TdHigh : tsatPd;
    s.DischargeVolume = Single(D(e.GH) * props.Zsvol(ref, td, s.Pd));
    s.PowerPerCapacity = Single(ck::Div(screen.TotalShaftPower(), KcalhToKw(s.Capacity)));
    screen.Finish();
}

// ---- frmReCom -------------------------------------------------------------------------

using enum Series;

class UnitScreen {
  public:
    UnitScreen(const Props& props, UnitTwoStageState& s, std::int16_t digit, std::int16_t mode)
        : p_(props), s_(s), digit_(digit), mode_(mode) {}

    void Prepare() {
        // The trials branch on the series every time: it is sorted once for the point.
        series_ = SeriesOf(s_.Seri);
        // Code 62: six low-stage cylinders, two high-stage; the load unloads the low stage only.
        nL_ = static_cast<std::int16_t>(rt::Int(s_.Cyl / 10.0));
        nH_ = static_cast<std::int16_t>(s_.Cyl - 10 * nL_);
        aL_ = WorkingCylinders(nL_, s_.Load);
        s_.VthLow = Displacement(s_.Seri, s_.Rpm, aL_);
        s_.VthHigh = Displacement(s_.Seri, s_.Rpm, nH_);
    }

    float LowDischargeTemp(float x) const {
        float Td = 0;
        CalcDischargeTemp(p_, s_.Ref, s_.Seri, s_.BoosterFlag, digit_, s_.Ts, s_.Ps, x, s_.Rpm, Td);
        return Td;
    }
    float HighDischargeTemp(float T, float x) const {
        float Td = 0;
        CalcDischargeTemp(p_, s_.Ref, s_.Seri, 0, digit_, T, x, s_.Pd, s_.Rpm, Td);
        return Td;
    }

    void StagePerformance(float x) {
        const std::string_view series = s_.Seri;
        float evL = 0, wL = 0, evH = 0, wH = 0, W = 0;
        if (IsAnyOf(series_, kDV, kDVH, kDVX)) {
            // One routine for both stages, catalogue corrections included.
            CalcPerfTwoStageUnit(p_, mode_, s_.Ref, series, s_.Rpm, aL_, nL_, s_.Te, s_.Tm, s_.Tc, s_.Ts,
                                 s_.Tsh, s_.Ps, x, s_.Pd, evH, evL, W);
        } else if (IsAnyOf(series_, kHA, kHB, kA, kB, kC)) {
            if (series_ == kC) {
                CalcPerfSmallBoreSeries(p_, s_.Ref, s_.BoosterFlag, aL_, nL_, s_.Rpm, s_.Te, s_.Tm, s_.Ts,
                                        s_.Ps, x, evL, wL);
                CalcPerfSmallBoreSeries(p_, s_.Ref, 0, nH_, nH_, s_.Rpm, s_.Tm, s_.Tc, s_.Tsh, x, s_.Pd, evH,
                                        wH);
            } else {
                const auto family = IsAnyOf(series_, kA, kB) ? CalcPerfOldSeries : CalcPerfCurrentMainSeries;
                family(p_, s_.Ref, series, s_.BoosterFlag, digit_, aL_, nL_, s_.Rpm, s_.Ts, s_.Te, s_.Tm,
                       s_.Ps, x, evL, wL);
                family(p_, s_.Ref, series, 0, digit_, nH_, nH_, s_.Rpm, s_.Tsh, s_.Tm, s_.Tc, x, s_.Pd, evH,
                       wH);
            }
            ApplyCatalogueFactors(digit_, s_.Ref, series, s_.BoosterFlag, mode_, evL, wL);
            ApplyCatalogueFactors(digit_, s_.Ref, series, 0, mode_, evH, wH);
            W = Single(D(wL) + wH);
        }
        // A series the screen does not offer has no curves: efficiencies and power stay 0.
        s_.EvLow = Single(D(evL) * s_.VolEffFactor);
        s_.EvHigh = Single(D(evH) * s_.VolEffFactor);
        s_.ShaftPower = Single(D(W) * s_.PowerFactor);
    }

    float OilCoolerHeat(float /*x*/, float /*TmShm*/, float hm, float hc) {
        // The side-load share of the flash vapour; refuses an intermediate state whose vapour
        // takes up no heat before the balance below does.
        ck::Div(s_.SideLoad, D(hm) - hc);
        const std::string_view series = s_.Seri;
        float low = 0, high = 0;
        if (IsAnyOf(series_, kHA, kHB, kHJ, kA, kB, kJ, kDV, kDVH, kDVX)) {
            CalcOilCoolerHeatMainAndOldSeries(series, nL_, s_.Ref, s_.Rpm, s_.Te, s_.OilTemp, low);
            CalcOilCoolerHeatMainAndOldSeries(series, nH_, s_.Ref, s_.Rpm, s_.Tm, s_.OilTemp, high);
        } else if (series_ == kC) {
            CalcOilCoolerHeatSmallBoreSeries(s_.Ref, s_.Te, low);
            CalcOilCoolerHeatSmallBoreSeries(s_.Ref, s_.Tm, high);
        }
        s_.OilCoolerHeat = Single(D(low) + high);
        const bool direct = s_.OilCoolerDX == -1;
        qO_ = direct ? Single(ck::Div(s_.OilCoolerHeat, D(hm) - hc)) : 0.0f;
        return direct ? s_.OilCoolerHeat : 0.0f;
    }

    void OilCoolerFlows(double /*dh*/) { s_.OilCoolerFlow = qO_; }
    void OilCoolerVolumes(float vT) { s_.OilCoolerVolume = Single(D(s_.OilCoolerFlow) * vT); }
    double TotalShaftPower() const { return s_.ShaftPower; }

    void Finish() {
        s_.ModelName = BuildModelName(s_.Ref, s_.Cyl, s_.Seri, s_.BoosterFlag);
        // Starting at minimum load: four cylinders work on the 16-cylinder unit, else two.
        const std::int16_t nT = IsTwelveCylinderLowStage(s_.Cyl) ? 4 : 2;
        const std::int16_t total = TotalCylindersFromCode(s_.Cyl);
        ProgramState& program = Program();
        if (series_ == kC) {
            program.gMinLoadPower = 0;
            float evL = 0, wL = 0, evH = 0, wH = 0;
            CalcPerfSmallBoreSeries(p_, s_.Ref, s_.BoosterFlag, 2, nL_, s_.Rpm, s_.Te, s_.Tm, s_.Ts, s_.Ps,
                                    s_.Pm, evL, wL);
            ApplyCatalogueFactors(digit_, s_.Ref, s_.Seri, s_.BoosterFlag, mode_, evL, wL);
            CalcPerfSmallBoreSeries(p_, s_.Ref, 0, nH_, nH_, s_.Rpm, s_.Tm, s_.Tc, s_.Tsh, s_.Pm, s_.Pd, evH,
                                    wH);
            ApplyCatalogueFactors(digit_, s_.Ref, s_.Seri, 0, mode_, evH, wH);
            program.gMinLoadPower = Single(D(wL) + wH);
        }
        const float Pe0 = Single(p_.Zpres(s_.Ref, s_.Te));
        const ShaftTorques t = CalcShaftTorques(nT, total, s_.Seri, s_.Ref, s_.Rpm, Pe0, s_.ShaftPower,
                                                digit_, program.gMinLoadPower);
        WriteTorques(t);
    }

  private:
    const Props& p_;
    UnitTwoStageState& s_;
    std::int16_t digit_;
    std::int16_t mode_;
    Series series_ = Series::kOther;
    std::int16_t nL_ = 0, nH_ = 0, aL_ = 0;
    float qO_ = 0;  // flash vapour of a direct-expansion oil cooler
};

// ---- frmReSepa ------------------------------------------------------------------------

// One machine of the compound pair between its suction state (Tsuc, Psuc, lower saturation
// temperature Tlow) and its discharge (Pdis, upper saturation temperature Thigh).
struct StageConditions {
    float Tsuc, Tlow, Thigh, Psuc, Pdis;
};

void CompoundStagePerformance(const Props& p, std::string_view ref, std::string_view series,
                              std::int16_t booster, std::int16_t digit, std::int16_t mode, std::int16_t z,
                              std::int16_t Z, float n, const StageConditions& c, float gTotalSuperheat,
                              float& ev, float& w) {
    ev = 0;
    w = 0;
    if (series == "A" || series == "B" || series == "J") {
        CalcPerfOldSeries(p, ref, series, booster, digit, z, Z, n, c.Tsuc, c.Tlow, c.Thigh, c.Psuc, c.Pdis,
                          ev, w);
    } else if (series == "HA" || series == "HJ" || series == "HB") {
        CalcPerfCurrentMainSeries(p, ref, series, booster, digit, z, Z, n, c.Tsuc, c.Tlow, c.Thigh, c.Psuc,
                                  c.Pdis, ev, w);
    } else if (series == "C") {
        CalcPerfSmallBoreSeries(p, ref, booster, z, Z, n, c.Tlow, c.Thigh, c.Tsuc, c.Psuc, c.Pdis, ev, w);
    } else if (series == "K") {
        CalcPerfBore85Series(p, ref, booster, z, Z, n, c.Tlow, c.Thigh, c.Tsuc, c.Psuc, c.Pdis,
                             gTotalSuperheat, ev, w);
    } else if (series == "L") {
        CalcPerfBore115Series(p, ref, booster, c.Thigh, c.Tlow, c.Pdis, c.Psuc, n, z, Z, ev, w);
    }
    ApplyCatalogueFactors(digit, ref, series, booster, mode, ev, w);
}

float CompoundStageOilCoolerHeat(const Props& p, std::string_view ref, std::string_view series,
                                 std::int16_t cylinders, float n, float oilTemp, const StageConditions& c) {
    float heat = 0;
    if (IsMainOrOldSeries(series)) {
        CalcOilCoolerHeatMainAndOldSeries(series, cylinders, ref, n, c.Tlow, oilTemp, heat);
    } else if (series == "C") {
        CalcOilCoolerHeatSmallBoreSeries(ref, c.Tlow, heat);
    } else if (series == "K") {
        CalcOilCoolerHeatBore85Series(p, ref, n, c.Pdis, c.Psuc, c.Tsuc, cylinders, heat);
    } else if (series == "L") {
        CalcOilCoolerHeatBore115Series(ref, n, c.Pdis, c.Psuc, c.Tsuc, cylinders, heat);
    }
    return heat;
}

class CompoundScreen {
  public:
    CompoundScreen(const Props& props, CompoundState& s, std::int16_t digit, std::int16_t mode,
                   float gTotalSuperheat)
        : p_(props), s_(s), digit_(digit), mode_(mode), gTotalSuperheat_(gTotalSuperheat) {}

    void Prepare() {
        aL_ = WorkingCylinders(s_.CylLow, s_.LoadLow);
        aH_ = WorkingCylinders(s_.CylHigh, s_.LoadHigh);
        s_.VthLow = Displacement(s_.SeriLow, s_.RpmLow, aL_);
        s_.VthHigh = Displacement(s_.SeriHigh, s_.RpmHigh, aH_);
    }

    float LowDischargeTemp(float x) const {
        float Td = 0;
        CalcDischargeTemp(p_, s_.Ref, s_.SeriLow, s_.BoosterFlag, digit_, s_.Ts, s_.Ps, x, s_.RpmLow, Td);
        return Td;
    }
    float HighDischargeTemp(float T, float x) const {
        float Td = 0;
        CalcDischargeTemp(p_, s_.Ref, s_.SeriHigh, 0, digit_, T, x, s_.Pd, s_.RpmHigh, Td);
        return Td;
    }

    void StagePerformance(float x) {
        float evL = 0, wL = 0, evH = 0, wH = 0;
        CompoundStagePerformance(p_, s_.Ref, s_.SeriLow, s_.BoosterFlag, digit_, mode_, aL_, s_.CylLow,
                                 s_.RpmLow, {s_.Ts, s_.Te, s_.Tm, s_.Ps, x}, gTotalSuperheat_, evL, wL);
        CompoundStagePerformance(p_, s_.Ref, s_.SeriHigh, 0, digit_, mode_, aH_, s_.CylHigh, s_.RpmHigh,
                                 {s_.Tsh, s_.Tm, s_.Tc, x, s_.Pd}, gTotalSuperheat_, evH, wH);
        s_.EvLow = Single(D(evL) * s_.VolEffFactor);
        s_.EvHigh = Single(D(evH) * s_.VolEffFactor);
        s_.ShaftPowerLow = Single(D(wL) * s_.PowerFactor);
        s_.ShaftPowerHigh = Single(D(wH) * s_.PowerFactor);
    }

    float OilCoolerHeat(float x, float TmShm, float /*hm*/, float /*hc*/) {
        s_.OilCoolerHeatLow = CompoundStageOilCoolerHeat(p_, s_.Ref, s_.SeriLow, s_.CylLow, s_.RpmLow,
                                                         s_.OilTempLow, {s_.Ts, s_.Te, s_.Tm, s_.Ps, x});
        // A series-K machine whose oil cooler is not standard needs a water-cooled one when
        // it has heat to remove.
        if (s_.SeriLow == "K" && s_.OilCoolerNeededLow == 0 && s_.OilCoolerHeatLow > 0)
            s_.OilCoolerWaterLow = -1;
        s_.OilCoolerHeatHigh = CompoundStageOilCoolerHeat(p_, s_.Ref, s_.SeriHigh, s_.CylHigh, s_.RpmHigh,
                                                          s_.OilTempHigh, {TmShm, s_.Tm, s_.Tc, x, s_.Pd});
        if (s_.SeriHigh == "K" && s_.OilCoolerNeededHigh == 0 && s_.OilCoolerHeatHigh > 0)
            s_.OilCoolerWaterHigh = -1;
        double QDX = 0;
        if (s_.OilCoolerDXLow == -1) QDX += s_.OilCoolerHeatLow;
        if (s_.OilCoolerDXHigh == -1) QDX += s_.OilCoolerHeatHigh;
        return Single(QDX);
    }

    // Reported for each machine whatever its oil-cooler type.
    void OilCoolerFlows(double dh) {
        s_.OilCoolerFlowLow = Single(ck::Div(s_.OilCoolerHeatLow, dh));
        s_.OilCoolerFlowHigh = Single(ck::Div(s_.OilCoolerHeatHigh, dh));
    }
    void OilCoolerVolumes(float vT) {
        s_.OilCoolerVolumeLow = Single(D(s_.OilCoolerFlowLow) * vT);
        s_.OilCoolerVolumeHigh = Single(D(s_.OilCoolerFlowHigh) * vT);
    }
    double TotalShaftPower() const { return Single(D(s_.ShaftPowerHigh) + s_.ShaftPowerLow); }
    void Finish() {}

  private:
    const Props& p_;
    CompoundState& s_;
    std::int16_t digit_;
    std::int16_t mode_;
    float gTotalSuperheat_;
    std::int16_t aL_ = 0, aH_ = 0;
};

}  // namespace

bool CalcUnitTwoStagePoint(const Props& props, UnitTwoStageState& state, const TwoStageMenuChecks& menus,
                           std::int16_t screenDigit, std::string_view gEnvironmentText,
                           TwoStageIterationLog* log) {
    state.PointValid = -1;
    try {
        UnitScreen screen(props, state, screenDigit, CatalogueModeOfEnvironment(gEnvironmentText));
        IterateTwoStagePoint(props, state, screen, menus, log);
    } catch (const rt::ArithmeticFault&) {
        state.PointValid = 0;
        return false;
    }
    return true;
}

bool CalcCompoundTwoStagePoint(const Props& props, CompoundState& state, const TwoStageMenuChecks& menus,
                               std::int16_t screenDigit, std::string_view gEnvironmentText,
                               float gTotalSuperheat, TwoStageIterationLog* log) {
    state.PointValid = -1;
    try {
        CompoundScreen screen(props, state, screenDigit, CatalogueModeOfEnvironment(gEnvironmentText),
                              gTotalSuperheat);
        IterateTwoStagePoint(props, state, screen, menus, log);
    } catch (const rt::ArithmeticFault&) {
        state.PointValid = 0;
        return false;
    }
    return true;
}

}  // namespace verko::recip
