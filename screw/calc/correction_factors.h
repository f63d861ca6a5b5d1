#pragma once
// Correction of the volumetric efficiency and shaft power that every performance core
// applies to what the library (or, for the two large compound models, its own formulas)
// gives: the user's factors, then in the English edition the fixed catalogue factors by
// refrigerant, machine kind and port and the R134a power factor, and last the cap of the
// efficiency at 0.98 in every edition.

#include <string_view>

#include "screw/calc/program_state.h"

namespace verko::screw {

// Reads gEnvLine (region), gCalcKind, gEconomizer, gOilCoolD, gOilCoolA and gPortLoad.
void ApplyCorrectionFactors(const ScrewState& s, std::string_view series, std::string_view ref,
                            std::string_view modelKey, double evFactor, double powerFactor, double& ev,
                            double& power);

// Catalogue factors of the English edition by refrigerant and machine kind.
void RefrigerantCorrection(const ScrewState& s, std::string_view ref, std::string_view modelKey, double& ev,
                           double& power);

// The power of an R134a machine on a normal port: x 1.07 on port L, x 1.05 on any other.
double R134aPowerCorrection(std::string_view ref, std::string_view modelKey, double power);

}  // namespace verko::screw
