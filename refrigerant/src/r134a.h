#pragma once
// R134a from its equation of state, worked in SI units (K, Pa, kg/m3, kJ/kg).

#include "refrigerant/src/correlations.h"

namespace verko::refrigerant::r134a {

struct State {
    double tsat = 0;       // K
    double psat = 0;       // Pa
    double rhoLiquid = 0;  // kg/m3
    double rhoVapour = 0;  // kg/m3
    double hLiquid = 0;    // kJ/kg
    double hVapour = 0;    // kJ/kg
};

// T in K and P in Pa; either may be 0 (not given). Outputs pass through the text cut.
State CalcStateR134a(double T, double P);

// The six library answers in the library's units.
double Zpres(double t);
double Ztemp(double p);
double Zlent(double t);
double Zdensity(double t);
double Zgent(double t, double p);
double Zsvol(double t, double p);

}  // namespace verko::refrigerant::r134a
