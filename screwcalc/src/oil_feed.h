#pragma once
// Oil feed of screw compressors (KY_T, KY_T2, KY_C): the oil flows in L/min that the
// screw program needs for its oil heat balance.
//
// The members take their parameters as the automation interface passes them, all by
// reference, and write straight into the caller's variables. An arithmetic fault throws
// rt::ArithmeticFault; outputs written before it keep their values. Every flow written
// is finite: a non-finite result is a fault, never a value.

#include <string>
#include <string_view>

namespace verko::screwcalc {

// a - b * c^k: the oil pressure a over the pocket pressure of suction pressure b at ratio c.
double OilCurveTerm(double a, double b, double c, double k);

// Square-root rule of the PN/R machines (also the compound stages, RW frame 125 and the
// booster stages of TDZ): writes QoilI, QoilJ and QoilT.
void CalcOilFeedSqrtTerms(std::string_view Seri, std::string_view Model, double Rpm,
                          std::string_view SpeedReg, std::string_view Gas, double Poil, double Toil,
                          double Ps, double K, double OilVis, double& QoilI, double& QoilJ, double& QoilT);
// The same with the per-model factors of KY_T2 and its booster test by the booster mark.
void CalcOilFeedSqrtTermsAlt(std::string_view Seri, std::string_view Model, double Rpm,
                             std::string_view SpeedReg, std::string_view Gas, double Poil, double Toil,
                             double Ps, double K, double OilVis, double& QoilI, double& QoilJ, double& QoilT);

// TDZ rule (also RW frame 160): sets all eight parts.
void CalcOilFeedByGas(std::string_view Gas, std::string_view Seri, std::string_view Model,
                      std::string_view FlgOilSolu, double Rpm, std::string_view SpeedReg, double LoInd,
                      double Toil, double Poil, double Ps, double K, double OilVis, double& QoilI,
                      double& QoilJ, double& QoilS, double& QoilF, double& QoilTptb, double& QoilMain,
                      double& QoilSide, double& QoilT);

// The three parts of frame 400, corrected by (base/OilVis)^exponent when OilVis > 0.
void OilFlowLargeFrame(double Poil, double Ps, double base, double OilVis, double exponent, double& QoilTptb,
                       double& QoilMain, double& QoilSide);

// RW port adjustment of frames 125 and 160.
void AdjustOilFeedByPort(std::string_view Gas, std::string_view Model, double Pd, double Ps, double& QoilI,
                         double& QoilJ, double& QoilF, double& QoilT);

// Total oil flow of the frames 10 and 11 for "R22", "AMMONIA" or "R404A"; 0 for anything else.
double CalcOilFeedSmallFrame(std::string_view Model, std::string_view Gas, double Poil, double Ps);

// One stage of a compound unit: writes QoilI, QoilJ and QoilT.
void CalcOilFeedCompound(std::string_view Seri, std::string_view Model, double Rpm, std::string_view Gas,
                         double Poil, double Toil, double Ps, double K, double OilVis, double& QoilI,
                         double& QoilJ, double& QoilT);

// Per-model factors of KY_T2 on QoilI (A) and QoilJ (B): 1 for a booster stage, 0 for a
// model they do not list.
double OilFactorA(std::string_view Model);
double OilFactorB(std::string_view Model);

// The members of Rilo1.
void KY_C(std::string& Gas, double& K, std::string& Seri, std::string& Model, std::string& Profile,
          double& Rpm, std::string& SpeedReg, double& LoInd, double& Ts, double& Toil, double& Pd, double& Ps,
          double& Poil, std::string& FlgOilSolu, double& OilSH, double& OilSG, double& OilVis, bool& FlgLim,
          double& QoilI, double& QoilJ, double& QoilTptb, double& QoilMain, double& QoilSide, double& QoilT,
          std::string& ErrString);
void KY_T(std::string& Gas, double& K, std::string& Seri, std::string& Model, std::string& Profile,
          double& Rpm, std::string& SpeedReg, double& LoInd, double& Ts, double& Toil, double& Pd, double& Ps,
          double& Poil, std::string& FlgOilSolu, double& OilSH, double& OilSG, double& OilVis, bool& FlgLim,
          double& QoilI, double& QoilJ, double& QoilS, double& QoilF, double& QoilTptb, double& QoilMain,
          double& QoilSide, double& QoilT, std::string& ErrString);
void KY_T2(std::string& Gas, double& K, std::string& Seri, std::string& Model, std::string& Profile,
           double& Rpm, std::string& SpeedReg, double& LoInd, double& Ts, double& Toil, double& Pd,
           double& Ps, double& Poil, std::string& FlgOilSolu, double& OilSH, double& OilSG, double& OilVis,
           bool& FlgLim, double& QoilI, double& QoilJ, double& QoilS, double& QoilF, double& QoilTptb,
           double& QoilMain, double& QoilSide, double& QoilT, std::string& ErrString);

}  // namespace verko::screwcalc
