#include "recip/calc/points/single_stage_point.h"

#include <limits>
#include <span>
#include <string>

#include "platform/appdata/formatting.h"
#include "platform/appdata/settings.h"
#include "platform/appdata/units.h"
#include "platform/runtime/checked_math.h"
#include "platform/runtime/number_semantics.h"
#include "recip/calc/catalogue/model_catalogue.h"
#include "recip/calc/curves/catalogue_factors.h"
#include "recip/calc/curves/discharge_temp.h"
#include "recip/calc/curves/oil_cooler_torques.h"
#include "recip/calc/curves/point_performance.h"
#include "recip/calc/points/program_state.h"
#include "recip/shared_layers.h"

namespace verko::recip {

namespace ck = rt::checked;

namespace {

constexpr std::int16_t kTrue = -1;
constexpr std::int16_t kFalse = 0;

// The standard valve works as a booster valve below these (kgf/cm2 abs, both strict).
constexpr float kBoosterSuctionBelow = 1.5f;
constexpr float kBoosterDischargeBelow = 7.0f;

// Results are held in single precision; a value that does not fit is an overflow.
using ck::Single;

// A number of cylinders the caller has already rounded to a whole number, as a 16-bit
// count; beyond 16 bits (or not a number) the point cannot go on.
std::int16_t Cylinders(double whole) {
    if (!(whole >= std::numeric_limits<std::int16_t>::min() &&
          whole <= std::numeric_limits<std::int16_t>::max()))
        ck::Fault(rt::FaultKind::Overflow, "single-stage point: cylinder count overflow");
    return static_cast<std::int16_t>(whole);
}

// The curve families of the single-stage series; steps 2 and 11 branch on the family.
enum class Family { kCurrentMain, kOld, kSmallBore, kBore85, kBore115, kNone };

Family FamilyOf(std::string_view seri) {
    switch (SeriesOf(seri)) {
        case Series::kHA:
        case Series::kHB:
        case Series::kHJ:
            return Family::kCurrentMain;
        case Series::kA:
        case Series::kB:
        case Series::kJ:
            return Family::kOld;
        case Series::kC:
            return Family::kSmallBore;
        case Series::kK:
            return Family::kBore85;
        case Series::kL:
            return Family::kBore115;
        default:
            return Family::kNone;
    }
}

// Working cylinders at the lowest capacity step, which the starting torques assume; a model
// the table does not know has no step and starts on none.
std::int16_t StartingCylinders(std::string_view series, std::int16_t cylinders) {
    const std::span<const std::int16_t> steps = ModelLoadSteps(series, cylinders);
    const double lowest = steps.empty() ? 0.0 : steps.back();
    return Cylinders(rt::RoundHalfEven(static_cast<double>(cylinders) * lowest / 100.0));
}

// What one point produces; written to the screen state only when the whole point succeeded.
struct PointResults {
    float Td = 0;
    float Vth = 0;
    float Ev = 0;
    float ShaftPower = 0;
    float SuctionVolume = 0;
    float Flow = 0;
    float DischargeFlow = 0;
    float DischargeVolume = 0;
    float Capacity = 0;
    float OilCoolerHeat = 0;
    float Cop = 0;
    std::int16_t OilCoolerWater = 0;
    ShaftTorques torques;
};

PointResults ComputePoint(const Props& props, const SingleStageState& s, std::int16_t screenDigit,
                          std::string_view gEnvironmentText, float gTotalSuperheat, float gMinLoadPower) {
    PointResults r;
    const std::string_view ref = s.Ref;
    const std::string_view seri = s.Seri;

    // 1. Working cylinders of the load step, a half away from zero.
    const std::int16_t z =
        Cylinders(RoundToDecimals(0, static_cast<double>(s.Cyl) * static_cast<double>(s.Load) / 100.0));

    // 2. Volumetric efficiency and shaft power of the series; a code without a family keeps
    // the values of the previous point.
    const Family family = FamilyOf(seri);
    float ev = s.Ev;
    float W = s.ShaftPower;
    switch (family) {
        case Family::kCurrentMain:
            CalcPerfCurrentMainSeries(props, ref, seri, s.BoosterFlag, screenDigit, z, s.Cyl, s.Rpm, s.Ts,
                                      s.Te, s.Tc, s.Ps, s.Pd, ev, W);
            break;
        case Family::kOld:
            CalcPerfOldSeries(props, ref, seri, s.BoosterFlag, screenDigit, z, s.Cyl, s.Rpm, s.Ts, s.Te, s.Tc,
                              s.Ps, s.Pd, ev, W);
            break;
        case Family::kSmallBore:
            CalcPerfSmallBoreSeries(props, ref, s.BoosterFlag, z, s.Cyl, s.Rpm, s.Te, s.Tc, s.Ts, s.Ps, s.Pd,
                                    ev, W);
            break;
        case Family::kBore85:
            CalcPerfBore85Series(props, ref, s.BoosterFlag, z, s.Cyl, s.Rpm, s.Te, s.Tc, s.Ts, s.Ps, s.Pd,
                                 gTotalSuperheat, ev, W);
            break;
        case Family::kBore115:
            CalcPerfBore115Series(props, ref, s.BoosterFlag, s.Tc, s.Te, s.Pd, s.Ps, s.Rpm, z, s.Cyl, ev, W);
            break;
        case Family::kNone:
            break;
    }

    // 3. Discharge temperature.
    CalcDischargeTemp(props, ref, seri, s.BoosterFlag, screenDigit, s.Ts, s.Ps, s.Pd, s.Rpm, r.Td);

    // 4. Catalogue of the sales region, 5. the user's correction factors.
    ApplyCatalogueFactors(screenDigit, ref, seri, s.BoosterFlag, CatalogueModeOfEnvironment(gEnvironmentText),
                          ev, W);
    r.Ev = Single(static_cast<double>(ev) * s.VolEffFactor);
    r.ShaftPower = Single(static_cast<double>(W) * s.PowerFactor);

    // 6. The capacity counts the superheat gained in the evaporator, at the evaporator
    // pressure; the suction gas volume is taken after the suction pressure drop.
    const float hL = Single(props.Zlent(ref, Single(static_cast<double>(s.Tc) - s.Sc)));
    const float hG = Single(props.Zgent(ref, Single(static_cast<double>(s.Te) + s.ShEvap), s.Pe));
    const float vs = Single(props.Zsvol(ref, s.Ts, s.Ps));

    // 7. Displacement of the working cylinders.
    float D = 0, L = 0;
    CalcDisplacement(seri, s.Rpm, z, r.Vth, D, L);

    // 8. Flows; the discharge carries what the suction takes in.
    r.SuctionVolume = Single(static_cast<double>(r.Vth) * r.Ev);
    r.Flow = Single(ck::Div(r.SuctionVolume, vs));
    r.DischargeFlow = r.Flow;

    // 9. Discharge gas volume: a discharge temperature below saturation would put the gas in
    // the two-phase region, so the saturated vapour is taken there.
    const float Tsat = Single(props.Ztemp(ref, s.Pd));
    const float Tgas = r.Td >= Tsat ? r.Td : Tsat;
    r.DischargeVolume = Single(static_cast<double>(r.Flow) * props.Zsvol(ref, Tgas, s.Pd));

    // 10. Capacity.
    r.Capacity = Single(static_cast<double>(r.Flow) * (static_cast<double>(hG) - hL));

    // 11. Oil-cooler heat; a code without a routine keeps the previous heat.
    r.OilCoolerHeat = s.OilCoolerHeat;
    r.OilCoolerWater = s.OilCoolerWater;
    switch (family) {
        case Family::kCurrentMain:
        case Family::kOld:
            CalcOilCoolerHeatMainAndOldSeries(seri, s.Cyl, ref, s.Rpm, s.Te, s.OilTemp, r.OilCoolerHeat);
            break;
        case Family::kSmallBore:
            CalcOilCoolerHeatSmallBoreSeries(ref, s.Te, r.OilCoolerHeat);
            break;
        case Family::kBore85:
            CalcOilCoolerHeatBore85Series(props, ref, s.Rpm, s.Pd, s.Ps, s.Ts, s.Cyl, r.OilCoolerHeat);
            // A K machine that needs no cooler by its table but still has heat to reject gets
            // a water-cooled one.
            if (s.OilCoolerNeeded == kFalse && r.OilCoolerHeat > 0) r.OilCoolerWater = kTrue;
            break;
        case Family::kBore115:
            CalcOilCoolerHeatBore115Series(ref, s.Rpm, s.Pd, s.Ps, s.Ts, s.Cyl, r.OilCoolerHeat);
            break;
        case Family::kNone:
            break;
    }

    // 12. A direct-expansion oil cooler takes its heat out of the refrigerating effect.
    if (s.OilCoolerDX == kTrue) r.Capacity = Single(static_cast<double>(r.Capacity) - r.OilCoolerHeat);

    // 14. COP (the model designation, step 13, is written by the caller).
    r.Cop = Single(ck::Div(KcalhToKw(r.Capacity), r.ShaftPower));

    // 15.-17. Starting and running torques at the lowest capacity step.
    const std::int16_t zmin = StartingCylinders(seri, s.Cyl);
    const float Pe0 = Single(props.Zpres(ref, s.Te));
    r.torques =
        CalcShaftTorques(zmin, s.Cyl, seri, ref, s.Rpm, Pe0, r.ShaftPower, screenDigit, gMinLoadPower);

    // Nothing that is not a number may reach the result store or the report.
    for (float v : {r.Td, r.Vth, r.Ev, r.ShaftPower, r.SuctionVolume, r.Flow, r.DischargeVolume, r.Capacity,
                    r.OilCoolerHeat, r.Cop, r.torques.gTorqueTo, r.torques.gTorqueTb, r.torques.gTorqueToL,
                    r.torques.gTorqueTbL, r.torques.gTorqueTu, r.torques.gTorqueTf})
        ck::Finite(v);
    return r;
}

// The catalogue mode of a region word: its index among the five, 0 for any other word.
std::int16_t ModeOfRegionWord(std::string_view word) {
    for (std::size_t mode = 0; mode < kCatalogueModes.size(); ++mode)
        if (word == kCatalogueModes[mode].regionWord) return static_cast<std::int16_t>(mode);
    return 0;
}

}  // namespace

void WriteTorques(const ShaftTorques& t) {
    ProgramState& program = Program();
    program.gTorqueTo = t.gTorqueTo;
    program.gTorqueTb = t.gTorqueTb;
    program.gTorqueToL = t.gTorqueToL;
    program.gTorqueTbL = t.gTorqueTbL;
    program.gTorqueTu = t.gTorqueTu;
    program.gTorqueTf = t.gTorqueTf;
}

void SetSingleStageValveFlag(const std::array<bool, 3>& mnuValve, SingleStageState& state) {
    state.BoosterFlag = kFalse;
    if (mnuValve[0] && state.Ps < kBoosterSuctionBelow && state.Pd < kBoosterDischargeBelow)
        state.BoosterFlag = kTrue;
    if (mnuValve[1]) state.BoosterFlag = kFalse;
    if (mnuValve[2]) state.BoosterFlag = kTrue;
}

void SetSingleStageOilCoolerFlags(const std::array<bool, 3>& mnuOilCoolerType, SingleStageState& state) {
    DefaultOilCoolerFlags(state.Ref, state.Seri, state.OilCoolerNeeded, state.OilCoolerDX,
                          state.OilCoolerWater);
    if (mnuOilCoolerType[1]) {
        state.OilCoolerNeeded = kTrue;
        state.OilCoolerDX = kTrue;
        state.OilCoolerWater = kFalse;
    }
    if (mnuOilCoolerType[2]) {
        state.OilCoolerNeeded = kTrue;
        state.OilCoolerDX = kFalse;
        state.OilCoolerWater = kTrue;
    }
}

std::int16_t CatalogueModeOfEnvironment(std::string_view gEnvironmentText) {
    // The text changes only with the settings, while a search or a repeat calculation asks
    // for the mode at every point: the mode is worked out again only for a new text. The
    // empty text starts it, whose mode is 0 like that of any text without a region word.
    struct Known {
        std::string text;
        std::int16_t mode = 0;
    };
    thread_local Known last;
    if (gEnvironmentText != last.text) {
        last.text = gEnvironmentText;
        last.mode = ModeOfRegionWord(RegionField(gEnvironmentText));
    }
    return last.mode;
}

bool CalcSingleStagePoint(const Props& props, SingleStageState& state, std::int16_t screenDigit,
                          std::string_view gEnvironmentText, float gTotalSuperheat, float gMinLoadPower) {
    // 13. The designation needs no calculation; a failed point still names its machine.
    state.ModelName = BuildModelName(state.Ref, state.Cyl, state.Seri, state.BoosterFlag);

    PointResults r;
    bool valid = true;
    try {
        r = ComputePoint(props, state, screenDigit, gEnvironmentText, gTotalSuperheat, gMinLoadPower);
    } catch (const rt::ArithmeticFault&) {
        // A combination the curves do not cover, or a property out of its range: the caller
        // shows the point as invalid.
        r = PointResults{};
        r.OilCoolerWater = state.OilCoolerWater;
        valid = false;
    }

    state.Td = r.Td;
    state.Vth = r.Vth;
    state.Ev = r.Ev;
    state.ShaftPower = r.ShaftPower;
    state.SuctionVolume = r.SuctionVolume;
    state.Flow = r.Flow;
    state.DischargeFlow = r.DischargeFlow;
    state.DischargeVolume = r.DischargeVolume;
    state.Capacity = r.Capacity;
    state.OilCoolerHeat = r.OilCoolerHeat;
    state.Cop = r.Cop;
    state.OilCoolerWater = r.OilCoolerWater;
    state.PointValid = valid ? kTrue : kFalse;
    WriteTorques(r.torques);
    return valid;
}

}  // namespace verko::recip
