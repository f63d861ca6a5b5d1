/*
 * Copies oil density and specific heat from the state to the caller and computes the rounded
 * factor from those copies.
 */
#include "screw/calc/oil_heat_factor.h"

#include "platform/runtime/checked_math.h"
#include "screw/calc/engutil_objects.h"

namespace verko::screw {

double OilHeatFactor(ScrewState& s, double& density, double& specHeat) {
    density = s.gOilDensity;
    specHeat = s.gOilSpecHeat;
    return rt::checked::Finite(RoundSignificant(4, 60 * density * specHeat, "Off"));
}

}  // namespace verko::screw
