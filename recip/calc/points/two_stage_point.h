#pragma once
// One operating point of the two two-stage screens: the single-unit machine of frmReCom (one
// crankshaft, its cylinders split into a low and a high stage) and the compound pair of
// frmReSepa (a low-stage and a high-stage machine). Both find the intermediate pressure Pm
// at which the high stage draws exactly what the low stage delivers plus the liquid
// flashed at Pm (a secant on Pm), and at each trial pressure the temperature of the mixed
// gas entering the high stage (a secant on that temperature). They read no control: the
// check states of the menus they depend on come in as arguments.
//
// Units: the internal units of the screen states (degC, K, kgf/cm2 abs, kcal/kgf, m3/kgf,
// kcal/h, kW, kgf/h, m3/h, rpm, fractions). Flags are 16-bit truth values (-1 true, 0 false).

#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "recip/calc/curves/refrigerant_access.h"
#include "recip/calc/points/screen_state.h"

namespace verko::recip {

// `gMinLoadPower` of the program's state object: the shaft power (kW) of the last series-C
// point of the single-unit two-stage screen with two low-stage cylinders working; the
// torques of series C and the starting-torque window read it. Points of other series leave
// it as it was.

// Check states of the option menus a two-stage point reads. The design state of both
// screens is intercooler and gas cooler ticked, oil-cooler type on item 0 (standard).
struct TwoStageMenuChecks {
    bool mnuIntCooler = true;             // intercooler: liquid subcooled to Tm + Scm
    bool mnuGasCooler = true;             // the low-stage gas is cooled to Tm + Shm at Pm
    bool mnuOilCoolerTypeDirect = false;  // item 1 of mnuOilCoolerType: direct expansion
};

// What the iterations evaluated, one entry per outer iteration (trial pressure); filled only
// when the caller asks for it.
struct TwoStageTrial {
    float x = 0;                      // trial pressure, after a value <= 0 was replaced by 1
    float TshIn = 0;                  // high-stage suction temperature the stage curves got
    std::vector<float> temperatures;  // every evaluated high-stage suction temperature T
    float F = 0;                      // residual GH - (GL + Gm)
};
using TwoStageIterationLog = std::vector<TwoStageTrial>;

// The point of frmReCom. The caller has set Ts, Ps, Pd, BoosterFlag and the oil-cooler flags.
// Series HA, HB, A, B, C and the two-stage units DV, DVH, DVX; Cyl is the two-stage code
// (42, 62, 124: low-stage cylinders, then the high-stage count as the last digit).
// Writes PointValid (-1 first), every result of rows 1-37 of the result array, Tsh (also the
// seed of the next calculation), ModelName, gMinLoadPower (series C) and the six torque
// globals. A point whose iterations do not converge within their bounds, or in which an
// arithmetic fault occurs (a failed property call, a zero divisor, an overflow), sets
// PointValid to 0 and returns false; what was written up to then stays in the state.
// screenDigit: last digit of the screen code (1 here); gEnvironmentText: gives the
// catalogue mode. Never throws ArithmeticFault.
bool CalcUnitTwoStagePoint(const Props& props, UnitTwoStageState& state, const TwoStageMenuChecks& menus,
                           std::int16_t screenDigit, std::string_view gEnvironmentText,
                           TwoStageIterationLog* log = nullptr);

// The point of frmReSepa: each machine by its own series (HA, HB, HJ, A, B, J, C, K, L),
// cylinders, load and speed; the booster flag belongs to the low-stage machine. Writes
// PointValid, every result of rows 1-43 and, for a series-K machine whose oil cooler is not
// standard but which has oil-cooler heat, its water-cooled flag. No model names, no torques.
// gTotalSuperheat (K): places the R22 equivalent point of an ammonia booster of series K.
bool CalcCompoundTwoStagePoint(const Props& props, CompoundState& state, const TwoStageMenuChecks& menus,
                               std::int16_t screenDigit, std::string_view gEnvironmentText,
                               float gTotalSuperheat, TwoStageIterationLog* log = nullptr);

namespace detail {

struct SecantResult {
    float value = 0;     // the root as the iteration ends with it
    int iterations = 0;  // residual evaluations
};

// Secant on the intermediate pressure from x = firstTrial and 0.8 x Pd. `residual` gets the
// trial pressure, a value <= 0 replaced by 1, and returns F. Converged when
// |x' - x| <= 5e-6 x x' in single precision; the older point is frozen from iteration 7 on.
// Past 31 evaluations (30 secant updates) it throws ArithmeticFault (NoConvergence).
SecantResult IterateIntermediatePressure(float firstTrial, float Pd,
                                         const std::function<float(float)>& residual);

// Secant on the mixed-gas temperature from T = firstTrial and T - 0.02. Converged when
// |T' - T| <= |5e-6 x T'|; the older point is frozen from iteration 10 on. Past 100
// evaluations it throws ArithmeticFault (NoConvergence).
SecantResult IterateMixingTemperature(float firstTrial, const std::function<float(float)>& residual);

}  // namespace detail

}  // namespace verko::recip
