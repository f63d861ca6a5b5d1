#pragma once
// R134a as the library worked it before its speed-up (text cut, full states, a secant
// through std::function), for the equality test only.

#include <functional>

#include "refrigerant/src/r134a.h"

namespace verko::refrigerant::r134a::reference {

State CalcStateR134a(double T, double P);

double Zpres(double t);
double Ztemp(double p);
double Zlent(double t);
double Zdensity(double t);
double Zgent(double t, double p);
double Zsvol(double t, double p);

double Secant(const std::function<double(double)>& f, double x0, double firstStep,
              SolverTrace* trace = nullptr);
double VapourPressure(double T);
double SaturationTemperature(double P, SolverTrace* trace = nullptr);
double Density(double T, double P, bool liquid, SolverTrace* trace = nullptr);
double Enthalpy(double T, double rho);

}  // namespace verko::refrigerant::r134a::reference
