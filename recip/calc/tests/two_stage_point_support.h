/*
 * Builds ready-to-calculate operating points for the unit and compound two-stage screens and
 * gathers their results for comparison. A test takes a state from UnitPoint or CompoundPoint,
 * edits some fields, passes it with P() to the point calculation and then checks fields one by one
 * or through Results and AllFinite. Pressures and suction temperature are derived once, while the
 * state is built, so editing Te, Tc or Sh afterwards does not update them. The tests share one
 * refrigerant object and the global Program() state, from which part of the unit results is read.
 */
#pragma once
// What the two-stage point tests share: the refrigerant object, the operating points they
// start from and the results they compare.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "platform/runtime/checked_math.h"
#include "platform/testing/program_folder.h"
#include "recip/calc/catalogue/model_catalogue.h"
#include "recip/calc/curves/catalogue_factors.h"
#include "recip/calc/curves/discharge_temp.h"
#include "recip/calc/curves/oil_cooler_torques.h"
#include "recip/calc/curves/point_performance.h"
#include "recip/calc/curves/two_stage_unit.h"
#include "recip/calc/points/program_state.h"
#include "recip/calc/points/two_stage_point.h"
#include "refrigerant/testing/test_velmic.h"

namespace verko::recip::twostagetest {

using rt::ArithmeticFault;
using rt::FaultKind;

// Built at the first call and shared from then on, so the refrigerant data is set up once per test
// program.
inline const Props& P() {
    static const Props props(verko::testing::TestVelmic());
    return props;
}

constexpr std::string_view kEnvLab = "Ejpn_Wjpn_Plab_Upcg_Lfac";  // catalogue mode 0
constexpr std::string_view kEnvJpn = "Ejpn_Wjpn_Pjpn_Upcg_Lfac";  // catalogue mode 4

// Rounds an expected value to single precision where the point keeps a float, so that both sides
// carry the same rounding.
inline float F32(double v) {
    return static_cast<float>(v);
}
// Widens before arithmetic, so that sums and products in a test are not rounded to float on the
// way.
inline double D(float v) {
    return static_cast<double>(v);
}

// Relative closeness for values that the point and the test reach by different roundings.
inline ::testing::AssertionResult Close(double got, double want, double rel) {
    // The floor avoids a zero tolerance, but with want at 0 and rel at 1e-4 it leaves only 1e-34,
    // so in practice got must be zero too. A NaN fails, because its comparison is false.
    const double tol = rel * std::max(std::fabs(want), 1e-30);
    if (std::fabs(got - want) <= tol) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << got << " vs " << want << " (rel " << (got - want) / want << ")";
}

// Displacement of m cylinders at speed n; the other two outputs of CalcDisplacement are dropped.
inline float Displacement(std::string_view series, float n, std::int16_t m) {
    float V = 0, Dm = 0, Lm = 0;
    CalcDisplacement(series, n, m, V, Dm, Lm);
    return V;
}

// Saturated operating point with superheat, drops and the flags the calculate command sets.
template <typename State>
inline void SetConditions(State& s, const std::string& ref, float Te, float Tc) {
    // Expects Sh and the pressure drops to be set already, since Ts, Ps and Pd are derived from
    // them here. With Te -30 and Sh 5, Ts becomes -25.
    s.Ref = ref;
    s.Te = Te;
    s.Tc = Tc;
    s.Pe = F32(P().Zpres(ref, Te));
    s.Pc = F32(P().Zpres(ref, Tc));
    s.Ts = s.Te + s.Sh;
    s.Ps = s.Pe - s.SuctionDrop;
    s.Pd = s.Pc + s.DischargeDrop;
    s.BoosterFlag = -1;
}

inline UnitTwoStageState UnitPoint(const std::string& ref, const std::string& seri, std::int16_t cyl,
                                   float Te = -30, float Tc = 35, float rpm = 1000) {
    // Defaults go in first so that the values set below stand. Sh must precede SetConditions,
    // which computes Ts from it.
    UnitTwoStageState s;
    ApplyUnitTwoStageDefaults(s);
    s.Seri = seri;
    s.Cyl = cyl;
    s.Rpm = rpm;
    s.Sh = 5;
    SetConditions(s, ref, Te, Tc);
    DefaultOilCoolerFlags(ref, seri, s.OilCoolerNeeded, s.OilCoolerDX, s.OilCoolerWater);
    return s;
}

inline CompoundState CompoundPoint(const std::string& ref, const std::string& seriLow, std::int16_t cylLow,
                                   const std::string& seriHigh, std::int16_t cylHigh, float Te = -30,
                                   float Tc = 35, float rpm = 1000) {
    // Same order as for the unit point. Both machines start at one speed; tests that need two
    // change RpmLow or RpmHigh afterwards.
    CompoundState s;
    ApplyCompoundDefaults(s);
    s.SeriLow = seriLow;
    s.CylLow = cylLow;
    s.SeriHigh = seriHigh;
    s.CylHigh = cylHigh;
    s.RpmLow = rpm;
    s.RpmHigh = rpm;
    s.Sh = 5;
    SetConditions(s, ref, Te, Tc);
    // Each machine gets its own oil cooler flags, as they depend on its series as well as on the
    // refrigerant.
    DefaultOilCoolerFlags(ref, seriLow, s.OilCoolerNeededLow, s.OilCoolerDXLow, s.OilCoolerWaterLow);
    DefaultOilCoolerFlags(ref, seriHigh, s.OilCoolerNeededHigh, s.OilCoolerDXHigh, s.OilCoolerWaterHigh);
    return s;
}

// Every number the point writes, for the finiteness checks.
inline std::vector<float> Results(const TwoStageStateBase& s) {
    return {s.Pm,
            s.Tm,
            s.Tsh,
            s.TdLow,
            s.TdHigh,
            s.VthLow,
            s.VthHigh,
            s.EvLow,
            s.EvHigh,
            s.FlowLow,
            s.FlowInter,
            s.FlowHigh,
            s.Capacity,
            s.InterHeat,
            s.SubcoolHeat,
            s.GasCoolHeat,
            s.SubcoolFlow,
            s.GasCoolFlow,
            s.SideLoadFlow,
            s.SuctionVolume,
            s.InterVolume,
            s.DischargeVolume,
            s.SubcoolVolume,
            s.GasCoolVolume,
            s.SideLoadVolume,
            s.PowerPerCapacity};
}
inline std::vector<float> Results(const UnitTwoStageState& s) {
    // The cast selects the overload for the base class; without it the function would call itself
    // without end.
    auto v = Results(static_cast<const TwoStageStateBase&>(s));
    // Torques and minimum load power live in Program(), not in the state, so they belong to
    // whichever point was calculated last.
    v.insert(v.end(), {s.ShaftPower, s.OilCoolerHeat, s.OilCoolerFlow, s.OilCoolerVolume, Program().gTorqueTo,
                       Program().gTorqueTb, Program().gTorqueToL, Program().gTorqueTbL, Program().gTorqueTu,
                       Program().gTorqueTf, Program().gMinLoadPower});
    return v;
}
inline std::vector<float> Results(const CompoundState& s) {
    auto v = Results(static_cast<const TwoStageStateBase&>(s));
    // No torques here, because the compound point leaves those in Program() untouched.
    v.insert(v.end(), {s.ShaftPowerHigh, s.ShaftPowerLow, s.OilCoolerHeatHigh, s.OilCoolerHeatLow,
                       s.OilCoolerFlowHigh, s.OilCoolerFlowLow, s.OilCoolerVolumeHigh, s.OilCoolerVolumeLow});
    return v;
}
inline bool AllFinite(const std::vector<float>& v) {
    // Fails on NaN as well as on either infinity.
    for (float x : v)
        if (!std::isfinite(x)) return false;
    return true;
}

}  // namespace verko::recip::twostagetest
