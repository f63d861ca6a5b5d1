#pragma once
// Performance of the single-unit two-stage machines (series DV, DVH, DVX): one crankshaft
// carries Z low-stage cylinders and two high-stage cylinders. For one intermediate pressure
// the routine gives the volumetric efficiency of each stage and the shaft power of the whole
// machine, with the catalogue-region corrections of these series already applied.
//
// Units: temperatures degC, pressures kgf/cm2 abs, speed rpm, efficiencies as fractions,
// W in kW. z: working low-stage cylinders, Z: low-stage cylinders.
// A fault (property call, division by zero, root of a negative ratio, overflow) throws
// verko::rt::ArithmeticFault: the point ends as failed and the outputs stay 0.

#include <cstdint>
#include <string_view>

#include "recip/calc/curves/refrigerant_access.h"

namespace verko::recip {

// CatalogueMode: 0 experimental formulas, 1-4 the catalogue regions (see catalogue_factors.h).
// Tm: intermediate saturation temperature; Ts / Tsh: suction temperature of the low / high
// stage. The outputs are set to 0 first; a series other than DV, DVH, DVX leaves them 0.
void CalcPerfTwoStageUnit(const Props& props, std::int16_t CatalogueMode, std::string_view refrigerant,
                          std::string_view series, float n, std::int16_t z, std::int16_t Z, float Te,
                          float Tm, float Tc, float Ts, float Tsh, float Ps, float Pm, float Pd, float& etaVH,
                          float& etaVL, float& W);

// Low-stage value at part load by the share of working cylinders: value when Z = z, 0.667 x
// value for 4 of 6 and 8 of 12, 0.333 x value for 2 of 6 and 4 of 12; 0 for any other pair.
void ScaleStageValueByCylinderRatio(std::int16_t Z, std::int16_t z, float value, float& result);

// Low-stage efficiency of DV with R13B1 by cylinder split, p = (Pm/Ps)^(1/k): value when
// Z = z; value x z/Z x 0.98 for 2 of 4; fitted lines in p for 4 of 6 and 2 of 6; 0 for any
// other pair.
void CalcHighStageVolEff(double k, std::int16_t Z, std::int16_t z, float Pm, float Ps, float value,
                         float& result);

}  // namespace verko::recip
