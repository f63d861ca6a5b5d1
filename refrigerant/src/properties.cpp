// placeholder, filled in by its owner
#include "refrigerant/src/correlations.h"
namespace verko::refrigerant {
double LiquidEnthalpy(Refrigerant, double) { return 0; }
double VapourEnthalpy(Refrigerant, double, double) { return 0; }
double VapourVolume(Refrigerant, double, double) { return 0; }
double LiquidDensity(Refrigerant, double) { return 0; }
}  // namespace verko::refrigerant
