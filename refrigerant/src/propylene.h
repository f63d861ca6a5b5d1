#pragma once
// Propylene from its Martin-Hou equation of state and vapour-pressure equation, worked
// in English units (degF, degR, psia, ft3/lb, Btu/lb) and converted at the boundary.

#include "refrigerant/src/correlations.h"

namespace verko::refrigerant::propylene {

double CalcLogPsatPropylene(double tF);
double CalcLogPsatSlopePropylene(double tF);
double CalcSatPressPropylene(double t);                                           // kgf/cm2
double CalcSatTempPropylene(double p, SolverTrace* trace = nullptr);              // degC
double CalcSatSlopePropylene(double tF);                                          // psia/degF
double CalcVapVolumePropylene(double t, double p, SolverTrace* trace = nullptr);  // m3/kgf
double CalcLiqVolumePropylene(double tF);                                         // ft3/lb
double CalcLatentHeatPropylene(double tF);                                        // Btu/lb
double CalcVapEnthalpyPropylene(double t, double p);                              // kcal/kgf
double CalcLiqEnthalpyPropylene(double t);                                        // kcal/kgf

}  // namespace verko::refrigerant::propylene
