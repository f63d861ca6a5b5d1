#pragma once
// Capacity control: the slide-valve position (load indicator LoInd, 1 = full load) at which
// a compressor delivers a required capacity ratio, the part-load capacity and power ratios
// at a load indicator by series, and the floor that keeps the part-load results of RW frame
// 160 from going negative.
//
// Parameters as the members take them: a by-value String is the routine's own copy, a
// by-reference argument is written straight into the caller's variable. A division by
// zero, a logarithm or root outside its domain or an overflow throws rt::ArithmeticFault;
// outputs written before it keep their values. Only the load-indicator search catches
// faults itself (its result is then 0).

#include <functional>
#include <string>
#include <string_view>

namespace verko::screwcalc {

// The members of Rilo1 for capacity control.
void YS_T(std::string& Gas, double& K, double& Z, std::string& Seri, std::string& Model, std::string& Profile,
          double& ViNom, double& Rpm, double& Load, std::string& FlgCap, double& Ev, double& Kw, double& Vth,
          double& Ts, double& Toil, double& Pd, double& Ps, double& Poil, std::string& FlgOilSolu,
          double& OilSH, double& OilSG, double& OilVis, bool& FlgLim, double& LoInd, double& PEv, double& PKw,
          std::string& ErrString);
void H_RW(std::string Gas, double K, double Z, std::string Model, double LoInd, double& Ts, bool& FlgLim,
          double& Ev, double& Kw, std::string& ErrString);

// Load indicator at which the part-load capacity ratio equals Load; Load itself when Load
// is exactly 1 or FlgCap is "N"/"n". 0 when the search fails (300 evaluations, two equal
// differences, or a fault during an evaluation).
double SolveLoadIndicator(std::string_view Gas, std::string_view Seri, std::string_view Model,
                          std::string_view Profile, double ViNom, double Rpm, std::string_view FlgCap,
                          double Load, double Ev, double Vth, double Pd, double Ps);

// The secant search behind SolveLoadIndicator: capacityAt(x) is the part-load capacity
// ratio at load indicator x (it may throw rt::ArithmeticFault, which ends the search with 0).
double SecantLoadSearch(double Load, const std::function<double(double)>& capacityAt);

// PEv and PKw at LoInd by series; a series without a part-load model leaves them as they are.
void CalcPartLoadFactors(std::string_view Gas, std::string_view Seri, std::string_view Model,
                         std::string_view Profile, double ViNom, double Rpm, double LoInd, double Ev,
                         double Vth, double Pd, double Ps, double& PEv, double& PKw, std::string& ErrString);

// Series TDZ (and the base of RW frame 160): capacity ratio by a cubic in the indicator.
double PartLoadCapacityCubic(std::string_view Gas, std::string_view Model, double ViNom, double Rpm,
                             double LoInd, double Ps);
// Series TDZ (and RW frame 160): power ratio from the capacity ratio.
double PartLoadPowerFactor(std::string_view Gas, double PEv, double Ps, double LoInd);
// Series RW: stepped valve of frame 125, corrected cubic of frame 160, 1 for other frames.
void PartLoadFactorsByFrame(std::string_view Gas, std::string_view Model, double Ev, double LoInd,
                            double ViNom, double Vth, double Rpm, double Pd, double Ps, double& PEv,
                            double& PKw);
// Series PN/R and C: logarithmic law with the coefficient texts of the port.
void PartLoadFactorsFromTexts(std::string_view Model, double LoInd, double Pd, double Ps, double& PEv,
                              double& PKw);
// Body of H_RW: below full load a negative Ev or Kw of frame 160 becomes 0.001.
void PartLoadFloorNegative(std::string_view Model, double LoInd, double& Ev, double& Kw);

}  // namespace verko::screwcalc
