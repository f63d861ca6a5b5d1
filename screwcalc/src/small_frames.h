#pragma once
// Full-load performance of the small frames "10 " and "11 " (series 10T/11T): the records of
// frames " 80" and "100" at 3550 rpm scaled by speed and gas factors, and closed formulas
// for "R404A". Every argument is taken by value.

#include <string>

namespace verko::screwcalc {

double CalcVolEffSmallFrame(std::string model, std::string gas, double rpm, double Tc, double Pd, double Ps);
double CalcPowerSmallFrame(std::string model, std::string gas, double rpm, double Tc, double Te, double Pd,
                           double Ps);

double VolEffSpeedFactorSmall(std::string model, std::string gas, double rpm);
double VolEffGasFactorSmall(std::string model, std::string gas);
double PowerSpeedFactorSmall(std::string model, std::string gas, double rpm);
double PowerGasFactorSmall(std::string model, std::string gas);

}  // namespace verko::screwcalc
