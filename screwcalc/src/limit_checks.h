#pragma once
// Operating-limit checks of the screw compressors: the members of Rilo2.
//
// A check answers through FlgErr: "N" within the limits, "Y" (or a speed code "Y1".."Y8",
// or "YY") when a limit fired and the quantity now holds the limit, "S" when the quantity
// lies exactly on an inclusive limit. With input protection off (FlgLim False) a fired
// check puts the caller's value back and marks it "RCharc" (the speed checks append it to
// their code). Parameters come as the automation interface passes them: by reference
// unless the member takes a copy. An arithmetic fault throws rt::ArithmeticFault.

#include <string>

namespace verko::screwcalc {

// The members of Rilo2, in interface order.
bool A_T_S(std::string& D, std::string& L, double& Pd);
void A_T_KK(bool& FlgLim, std::string& Seri, std::string& D, std::string& Gas, std::string& L,
            std::string& FlgErr, double& Pd);
void A_C(std::string& FlgJacket, std::string& FlgOCD, double& Pm, std::string& D, std::string& FlgErr);
void A_KY_KK(bool& FlgLim, double& K, std::string& Seri, std::string& D, std::string& L, double& Pd,
             double& Ps, std::string& Gas, std::string& P, std::string& FlgErr, double& Poil);
void Vi(std::string& FlgErr, double& ViNom);
double SK_RW(double LoInd);
void SK(std::string& Seri, std::string& D, bool& FlgHi, double& LoInd, std::string& FlgErr);
std::string O_T(double& Td, std::string& Seri, std::string& D);
double YS_A();
double YS_E();
void O_KY_KK(bool& FlgLim, std::string& D, std::string& FlgErr, double& Toil);
void S_KY_KK(bool& FlgLim, double& K, std::string& Seri, std::string& D, std::string& L, std::string& P,
             double& Pd, double& Ps, std::string& FlgErr, double& dPoil);
bool JD_H(std::string Model, std::string FlgMotor, double Kw);
void JD_S(std::string& Model, double& Rpm, double& Kw, std::string& FlgErr);
void S_S_KK(bool& FlgLim, double& K, std::string& Seri, std::string& D, double& Ps, double& dPoil,
            std::string& P, std::string& FlgErr, double& Pd);
void K_N_KK(bool& FlgLim, std::string& Compound, std::string& FlgErr, double& Rpm);
void A_K_KK(bool& FlgLim, std::string& Seri, std::string& D, std::string& Gas, std::string& L,
            std::string& FlgErr, double& Ps);
void K_T_KK(bool& FlgLim, std::string& D, std::string& L, std::string& FlgErr, double& Rpm);
void P_RW(std::string& Gas, double& K, std::string& D, double& Pd, double& Ps, bool& Pump, double& dPoil);
void O_K_KK(bool& FlgLim, std::string& Seri, std::string& D, std::string& FlgErr, double& Ts);
void HR_OI(std::string& Seri, std::string& Model, double& OF, std::string& FlgErr);
void YS_RW(std::string& Seri, std::string& D, std::string& FlgCap, std::string& FlgErr);

}  // namespace verko::screwcalc
