#pragma once
// Side port and economizer: the seven members of Rilo1 that tell the screw program what
// a side port does at a trial intermediate pressure (port pressure, port flow, changes of
// volumetric efficiency, shaft power and oil feed), the port-model coefficients of
// series PN/R and the flow-ratio corrections of the oil-cooling calculation.
//
// Parameters as the members take them: a by-value String is the routine's own copy, a
// by-reference argument is written straight into the caller's variable. An invalid
// operation (a zero divisor, a fractional power or root of a negative number, an
// overflow) throws rt::ArithmeticFault; outputs written before it keep their values.

#include <string>
#include <string_view>

#include "platform/automation/automation.h"

namespace verko::screwcalc {

// Port area [m2] of the model's frame-length key (positions 1-5); 0 for a key without
// port data.
double PortArea(std::string_view model);
// Frame factor x length factor of the frame-length key, times the area ratio (port area
// relative to frame 160) when `withAreaRatio` is set; 0 for a key without port data.
double PortFactors(bool withAreaRatio, std::string_view model);

// The members of Rilo1 for the side port, in interface order.
void AT(std::string& Gas, std::string& Model, double& Vth, double& Gl, double& Ga, double& dEv, double& dKw);
double ET_TK(std::string Gas, std::string Model, double LoInd, double Vth, double Rpm, double Pm, double Pm2,
             double Gl, double Gm, double Vs);
double ET_JD(std::string Gas, double K, std::string Model, double LoInd, double Rpm, double Ps, double Pd,
             double Pm, double Pm2, double tmpPm2, double Qm2);
double ET_KY(std::string Model, double LoInd, double Ps, double Pm, double Pm2);
double ET_EA(double K, double LoInd, double Ps, double Gl, double Gm);
double ET_ER(bool FlgTrue, double MW, std::string Model, double Rpm, double Pm, automation::Variant Pm2,
             double Vm);
void ET_A(std::string& Gas, double& K, std::string& Model, double& C1, double& C2, double& C3, double& C4,
          double& C5, double& C6, double& C7, double& C8, double& C9, double& C10, double& C11, double& C12);

}  // namespace verko::screwcalc
