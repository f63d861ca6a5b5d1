#pragma once
// Oil heat factor of the calculation cores: the heat in kcal/h that an oil flow of 1 L/min
// carries per kelvin, 60 x density x specific heat rounded to 4 significant figures.

#include "screw/calc/program_state.h"

namespace verko::screw {

// Hands back gOilDensity and gOilSpecHeat through `density` and `specHeat`.
double OilHeatFactor(ScrewState& s, double& density, double& specHeat);

}  // namespace verko::screw
