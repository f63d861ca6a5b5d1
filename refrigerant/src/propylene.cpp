// placeholder, filled in by its owner
#include "refrigerant/src/propylene.h"
namespace verko::refrigerant::propylene {
double CalcLogPsatPropylene(double) { return 0; }
double CalcLogPsatSlopePropylene(double) { return 0; }
double CalcSatPressPropylene(double) { return 0; }
double CalcSatTempPropylene(double, SolverTrace*) { return 0; }
double CalcSatSlopePropylene(double) { return 0; }
double CalcVapVolumePropylene(double, double, SolverTrace*) { return 0; }
double CalcLiqVolumePropylene(double) { return 0; }
double CalcLatentHeatPropylene(double) { return 0; }
double CalcVapEnthalpyPropylene(double, double) { return 0; }
double CalcLiqEnthalpyPropylene(double) { return 0; }
}  // namespace verko::refrigerant::propylene
