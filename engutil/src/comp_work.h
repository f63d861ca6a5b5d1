#pragma once
// Theoretical compression power and efficiencies: the computations behind the class
// CompWork. Pressures in kgf/cm2 abs, volume flow in m3/h at suction, powers in kW.

namespace verko::engutil {

double IsothermalPower(double ps, double pd, double v);
double AdiabaticPower(double kappa, double ps, double pd, double v);
double IsothermalEfficiency(double ps, double pd, double v, double shaftPower);
double AdiabaticEfficiency(double kappa, double ps, double pd, double v, double shaftPower);

}  // namespace verko::engutil
