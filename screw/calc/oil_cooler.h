#pragma once
// Oil cooling by liquid injection on a single-stage machine: the liquid flow injected
// into the compression that holds the discharge temperature at the condensing
// temperature plus the chosen rise, with the change of volumetric efficiency and shaft
// power it causes. Runs after the side-port calculation.

#include "screw/calc/program_state.h"
#include "screw/calc/single_performance.h"

namespace verko::screw {

// Coefficients of the injection model of series PN/R on the old profile.
struct InjectionCoefficients {
    double a1 = 0, a2 = 0, b1 = 0, b0 = 0;
};
InjectionCoefficients InjectionModelCoefficients(std::string_view ref, std::string_view modelKey);

// May clear hm of the point state. Throws CalcError with codes 2 or 8.
void CalcOilCoolerLoad(ScrewState& s, PointState& ps);

}  // namespace verko::screw
