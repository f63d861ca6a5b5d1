#pragma once
// Volumetric-efficiency curves of the reciprocating series: one small pure function per
// fitted curve. The family routines choose the curve and pass the stage's values.
//
// k: ratio of specific heats as the family routine passes it (1.31 for ammonia).
// P1, P2: suction-side and discharge-side absolute pressure (kgf/cm2), r = P2 / P1.
// n: speed (rpm), n' = n / 1000. T1, T2: saturation temperatures (degC).
// vs, vd: specific volume of suction and discharge gas (m3/kgf). Z: cylinders.
//
// The curves do not limit their result: far outside the fitted range a value below 0 or
// above 1 is returned unchanged. Arithmetic faults (division by zero, fractional power of
// a negative ratio, a value beyond single range) throw verko::rt::ArithmeticFault.

#include <cstdint>
#include <string_view>

namespace verko::recip {

// 0.6 whatever the arguments (DV with R13B1, low stage).
float ConstVolEffSixTenths(double k, double P2, double P1);
float CalcVolEffCurve01(double k, double P1, double P2);
float CalcVolEffCurve02(double k, double P1, double P2);
float CalcVolEffCurve03(double k, double P1, double P2);
float CalcVolEffCurve04(double k, double P1, double P2);
float CalcVolEffCurve05(double k, double P1, double P2);
// T is accepted and not used.
float CalcVolEffCurve06(double k, double P2, double P1, double T);
float CalcVolEffCurve07(double k, double P1, double P2);
float CalcVolEffCurve08(double k, double P1, double P2);
float CalcVolEffCurve09(double k, double P1, double P2);
float CalcVolEffLinear(double T1, double T2);
float CalcVolEffCurve11(double k, double P1, double P2);
float CalcVolEffAmmoniaSingleStage(double T2, double P2, double P1);
float CalcVolEffCurve12(double k, double P1, double P2);
float CalcVolEffCurve13(double k, double P1, double P2, double n);
float CalcVolEffCurve14(double k, double n, double P1, double P2);
float CalcVolEffCurve15(double k, double P2, double P1, double n);
float CalcVolEffCurve16(double k, double P1, double P2, double n);
float CalcVolEffCurve17(double k, double P1, double P2, double n);
float CalcVolEffCurve18(double k, double P1, double P2, double n);
float CalcVolEffCurve19(double k, double P1, double P2, double n);
float CalcVolEffCurve20(double k, double n, double P1, double P2);
float CalcVolEffCurve21(double k, double P1, double P2);
float CalcVolEffCurve22(double n, double vs, double vd);
float CalcVolEffCurve23(double k, std::int16_t Z, double n, double P1, double P2);
float CalcVolEffCurve24(double k, double P2, double P1, double n);
// R134a booster line; 0 (no curve) for a series/refrigerant it does not cover.
float CalcVolEffR134a(std::string_view refrigerant, std::string_view series, double T1, double T2);

}  // namespace verko::recip
