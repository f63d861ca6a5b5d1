#pragma once
// Full-load performance of single-stage units (S_T) and of the stages of compound units
// (S_C). Parameters as the members take them, all by reference: the routine writes
// straight into the caller's variables. An arithmetic fault throws rt::ArithmeticFault;
// outputs written before it keep their values.

#include <string>

namespace verko::screwcalc {

void S_T(std::string& GasT, std::string& GasF, double& K, double& Z, std::string& Seri, std::string& Model,
         std::string& Profile, double& ViNom, double& Rpm, std::string& SpeedReg, double& Tc, double& Te, double& Ts,
         double& Toil, double& Pd, double& Ps, double& Poil, std::string& FlgOilSolu, double& OilSH, double& OilSG,
         double& OilVis, bool& FlgLim, double& Ev, double& Kw, double& Vth, std::string& ErrString);

void S_C(std::string& GasT, std::string& GasF, double& K, double& Z, std::string& Seri, std::string& Model,
         std::string& Profile, double& ViNom, double& Rpm, std::string& SpeedReg, double& Tc, double& Te, double& Ts,
         double& Toil, double& Pd, double& Ps, double& Poil, std::string& FlgOilSolu, double& OilSH, double& OilSG,
         double& OilVis, bool& FlgLim, double& Ev, double& Kw, double& Vth, std::string& ErrString);

}  // namespace verko::screwcalc
