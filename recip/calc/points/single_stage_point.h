#pragma once
// One operating point of a single-stage reciprocating compressor, computed from the state
// the single-stage screen (frmResin) holds: capacity, shaft power, volumetric efficiency,
// discharge temperature, flows, oil-cooler heat, COP, model designation and the six shaft
// torques. The calculate command, the model search, the repeat calculation and the
// starting-torque command run it; it reads no control, so the check states of the menus it
// depends on come in as arguments.
//
// Units: the internal units of SingleStageState (degC, K, kgf/cm2 abs, kcal/h, kW, m3/h,
// kg/h, rpm, fractions). Flags are 16-bit truth values (-1 true, 0 false).

#include <array>
#include <cstdint>
#include <string_view>

#include "recip/calc/curves/oil_cooler_torques.h"
#include "recip/calc/curves/refrigerant_access.h"
#include "recip/calc/points/screen_state.h"

namespace verko::recip {

// Booster plate valve from the valve menu and the corrected pressures Ps and Pd.
// mnuValve: check states of item 0 (standard valve), 1 (single-stage valve), 2 (booster
// valve). The standard valve runs as a booster below 1.5 kgf/cm2 abs suction and
// 7.0 kgf/cm2 abs discharge.
void SetSingleStageValveFlag(const std::array<bool, 3>& mnuValve, SingleStageState& state);

// Oil cooler needed / direct expansion / water-cooled from the refrigerant and series, then
// from the oil-cooler-type menu. mnuOilCoolerType: check states of item 0 (standard: the
// series' own arrangement), 1 (direct expansion), 2 (water-cooled).
void SetSingleStageOilCoolerFlags(const std::array<bool, 3>& mnuOilCoolerType, SingleStageState& state);

// Catalogue mode 0-4 of the region word in columns 11-14 of the environment text: "Plab" 0,
// "Pusa" 1, "Peur" 2, "Paus" 3, "Pjpn" 4; any other word 0.
std::int16_t CatalogueModeOfEnvironment(std::string_view gEnvironmentText);

// The six shaft torques of a point into the program state.
void WriteTorques(const ShaftTorques& torques);

// The point. The caller has set Ts, Ps and Pd and run both flag routines. Reads the inputs
// of `state` and writes its results, PointValid and the six torque globals (gTorqueTo ...).
//
// screenDigit: last digit of the screen code (3 on the single-stage screen).
// gEnvironmentText: gives the catalogue mode. gTotalSuperheat (K): places the R22 equivalent
// point of an ammonia booster of series K. gMinLoadPower (kW): read by the torques of series
// C only on the single-unit two-stage screen.
//
// Returns true and sets PointValid to -1 when the point could be computed. A point that
// cannot be (a property call or a curve that fails, no curve for the combination, a
// division by a zero shaft power, specific volume or speed, a value beyond single range)
// returns false: PointValid 0, every numeric result and torque 0, the oil-cooler flags as
// they were; the model designation, which needs no calculation, is still written so that
// the failed machine can be named. It never throws ArithmeticFault.
bool CalcSingleStagePoint(const Props& props, SingleStageState& state, std::int16_t screenDigit,
                          std::string_view gEnvironmentText, float gTotalSuperheat, float gMinLoadPower);

}  // namespace verko::recip
