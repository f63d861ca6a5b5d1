#pragma once
// Property correlations by refrigerant, in the library's units: t in degC, P in kgf/cm2 abs,
// enthalpy kcal/kgf, specific volume m3/kgf, liquid density kg/L.
// A refrigerant without a correlation for the property gives 0; R12B1 and R500 give
// -1000000 for vapour enthalpy and volume. An arithmetic fault or an iteration past its
// bound throws rt::ArithmeticFault.

#include "refrigerant/src/refrigerant_table.h"

namespace verko::refrigerant {

// Iteration diagnostics for the solvers: how many times the correlation was evaluated
// and how many correction steps were taken. Tests read them; callers pass nothing.
struct SolverTrace {
    int evaluations = 0;
    int steps = 0;
};

double SaturationPressure(Refrigerant r, double t);
double SaturationTemperature(Refrigerant r, double p, SolverTrace* trace = nullptr);
double LiquidEnthalpy(Refrigerant r, double t);
double VapourEnthalpy(Refrigerant r, double t, double p);
double VapourVolume(Refrigerant r, double t, double p);
double LiquidDensity(Refrigerant r, double t);

// Bound on the steps of every saturation-temperature iteration; past it the call fails.
inline constexpr int kMaxSolverSteps = 10000;

}  // namespace verko::refrigerant
