#pragma once
// Full-load performance of single-stage units (S_T) and of the stages of compound units
// (S_C). Parameters as the members take them, all by reference: the routine writes
// straight into the caller's variables. An arithmetic fault throws rt::ArithmeticFault;
// outputs written before it keep their values.

#include <string>

namespace verko::screwcalc {

void S_T(std::string& GasT, std::string& GasF, double& K, double& Z, std::string& Seri, std::string& Model,
         std::string& Profile, double& ViNom, double& Rpm, std::string& SpeedReg, double& Tc, double& Te,
         double& Ts, double& Toil, double& Pd, double& Ps, double& Poil, std::string& FlgOilSolu,
         double& OilSH, double& OilSG, double& OilVis, bool& FlgLim, double& Ev, double& Kw, double& Vth,
         std::string& ErrString);

void S_C(std::string& GasT, std::string& GasF, double& K, double& Z, std::string& Seri, std::string& Model,
         std::string& Profile, double& ViNom, double& Rpm, std::string& SpeedReg, double& Tc, double& Te,
         double& Ts, double& Toil, double& Pd, double& Ps, double& Poil, std::string& FlgOilSolu,
         double& OilSH, double& OilSG, double& OilVis, bool& FlgLim, double& Ev, double& Kw, double& Vth,
         std::string& ErrString);

}  // namespace verko::screwcalc

namespace verko::screwcalc {

// Module procedures of the full-load performance that other routines share. Gas names,
// codes and texts are compared exactly. Routines that take the model code by reference
// write port letters into its position 10 while they work (see InterpVolEffByVi).

// Effective built-in volume ratio: nominal ratios 3.65 to 5.8 act as 3.65 to 5.0.
double EffectiveVi(double v);
// 1 + 0.08664 u, u the rotor tip speed [m/s].
double TipSpeedFactor(double u);
// Shaft power [kW] of propane by the first character of the port code, for Vth [m3/h].
double PropanePower(const std::string& portCode, double Pd, double Ps, double Vth);
// Speed-up gear loss [kW] by frame.
double GearLossAddition(const std::string& model);

// The table-and-formula route (series TDZ, RW, PN/R with profile "O").
void CalcSeriesPerformance(double& ViNom, std::string& GasF, std::string& Model, std::string& FlgOilSolu,
                           double& Rpm, double& Tc, double& Te, double& Pd, double& Ps, double& Ev,
                           double& Kw);
double InterpVolEffByVi(double& ViNom, std::string& GasF, std::string& Model, std::string& FlgOilSolu,
                        double& Rpm, double& Pd, double& Ps);
double CalcCorrectedPower(double& ViNom, std::string& GasF, std::string& Model, std::string& FlgOilSolu,
                          double& Rpm, double& Pd, double& Ps);
double CalcIndicatedPower(double& ViNom, std::string& GasF, std::string& Model, std::string& FlgOilSolu,
                          double& Rpm, double& Pd, double& Ps);
double InterpModelFactorByVi(std::string& Model, std::string& GasF, double& ViNom);
double CalcBoosterVolEff(double& ViNom, std::string GasF, std::string Model, double& Tc, double& Te,
                         double& Pd, double& Ps, double& Rpm);
double CalcBoosterPower(double& ViNom, std::string& GasF, std::string& Model, double& Rpm, double& Pd,
                        double& Ps);

// The record route: Ev and Kw of a model code from its coefficient record at speed n, with
// the speed correction; a model without a record leaves Ev and Kw as they are.
void CalcRecordPerformance(const std::string& model, double n, const std::string& gasCompressed,
                           const std::string& recordGas, double Tc, double Te, double Pd, double Ps,
                           double Vth, double& Ev, double& Kw);

// The body of S_C: a compound stage from its coefficient record.
void CalcPerformanceFromRecord(std::string& Model, double& Rpm, std::string& GasT, std::string& GasF,
                               double& Tc, double& Te, double& Pd, double& Ps, double& Ev, double& Kw,
                               double& Vth);

}  // namespace verko::screwcalc
