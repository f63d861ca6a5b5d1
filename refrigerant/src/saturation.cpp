// placeholder, filled in by its owner
#include "refrigerant/src/correlations.h"
namespace verko::refrigerant {
double SaturationPressure(Refrigerant, double) { return 0; }
double SaturationTemperature(Refrigerant, double, SolverTrace*) { return 0; }
}  // namespace verko::refrigerant
