#pragma once
// Shaft-power curves of the reciprocating compressors: one empirical curve per series,
// refrigerant group and booster flag, chosen by the family routines. Every curve returns
// the shaft power W in kW as a single-precision value; the arguments are read only.
//
// Symbols: k ratio of specific heats (1.31 for ammonia, as the family routine passes it),
// P1/P2 suction/discharge pressure of the stage (kgf/cm2 abs), n speed (rpm), z working
// cylinders, Z cylinders of the machine or stage, Zu cylinders of the whole single-unit
// machine, etaV the volumetric efficiency just computed, F the refrigerant factor (ZRSV),
// V a displacement and Q a suction volume flow (m3/h), T2 condensing-side saturation
// temperature (degC). Arithmetic faults (division by zero, power of a negative base,
// overflow, a result beyond single range) throw verko::rt::ArithmeticFault.
// The constants, including the value of pi each curve uses, are the fitted model and
// must stay exactly as they are.

#include <cstdint>
#include <string_view>

#include "recip/calc/curves/refrigerant_access.h"

namespace verko::recip {

// Adiabatic power (kW) of the flow Q compressed from P1 to P2.
float CalcAdiabaticPower(double k, float P2, float P1, float Q);
// 1.05 x W when m is 2, else W: two-cylinder K machines carry 5 % more power.
float ApplyPowerMargin105(std::int16_t m, float W);

// Curves per 100 m3/h of displacement.
float CalcShaftPowerAmmoniaSingleStage(float T2, float P2, float P1, float V);
float CalcShaftPowerAmmoniaBooster(std::string_view series, std::int16_t m, float n, float T2, float P2,
                                   float P1);
// Asks the property service for Akappa itself. For series/refrigerants without an efficiency
// constant the divisor is 0 and the call throws ArithmeticFault.
float CalcShaftPowerR134a(const Props& props, std::string_view refrigerant, std::string_view series,
                          std::int16_t Z, float n, float P1, float P2, float T2);

// Torque curves of the series HA, HB, HJ, A, B, J.
float CalcShaftPowerCurve02(double k, float P1, float P2, std::int16_t Z, float n);
float CalcShaftPowerCurve03(double k, float P1, float P2, float V, std::int16_t Z, float n, float etaV);
float CalcShaftPowerCurve05(double k, float P1, float P2, float V, std::int16_t Z, float n, float etaV);
float CalcShaftPowerCurve06(double k, float P1, float P2, std::int16_t Z, std::int16_t Zu, float n,
                            float etaV, double F);
float CalcShaftPowerCurve07(double k, float P1, float P2, std::int16_t Z, float n, float etaV, double F);
float CalcShaftPowerCurve08(double k, float P1, float P2, std::int16_t Z, float n, float etaV, double F);
float CalcShaftPowerCurve09(double k, float P1, float P2, std::int16_t Z, std::int16_t Zu, float n,
                            float etaV, double F);
float CalcShaftPowerMainSeries(double k, float P1, float P2, std::int16_t Z, float n, float etaV);

// Curves of the series C. rhoS is the suction density, P8 the pressure of saturated-vapour
// density 8.94.
float CalcShaftPowerCurve01(double k, float P1, float P2, std::int16_t Z, float n);
float CalcShaftPowerCurve10(double k, float P1, float P2, std::int16_t z, std::int16_t Z, float n, float etaV,
                            double F, double rhoS, float P8);
float CalcShaftPowerSmallBoreB(double k, float P1, float P2, std::int16_t z, std::int16_t Z, float n,
                               float etaV);

// Curves of the series K.
float CalcShaftPowerBore85A(double k, float P1, float P2, std::int16_t z, std::int16_t Z, float n,
                            float etaV);
float CalcShaftPowerBore85B(double k, std::int16_t z, std::int16_t Z, float n, float P1, float P2,
                            float etaV);
float CalcShaftPowerBore85C(double k, float P1, float P2, std::int16_t z, std::int16_t Z, float n,
                            float etaV);
float CalcShaftPowerBore85D(double k, std::int16_t z, std::int16_t Z, float n, float P1, float P2,
                            float etaV);

// Curves of the series L.
float CalcShaftPowerBore115A(double k, std::int16_t z, std::int16_t Z, float n, float P1, float P2,
                             float etaV);
float CalcShaftPowerBore115B(double k, std::int16_t z, std::int16_t Z, float n, float P1, float P2,
                             float etaV);

// Curves of the single-unit two-stage series. Z and z are the low-stage cylinders; QL and QH
// the suction volume flows of the low and the high stage (m3/h); j is accepted and not used.
float CalcShaftPowerCurve04(double k, float P1, float P2, std::int16_t Z, float etaV, float n);
float CalcShaftPowerTwoStage1(double k, std::int16_t Z, std::int16_t j, std::int16_t z, float n, float Ps,
                              float Pm, float Pd, float QL, float QH);
float CalcShaftPowerTwoStage2(double k, std::int16_t Z, std::int16_t j, std::int16_t z, float n, float Ps,
                              float Pm, float Pd, float QL, float QH);
float CalcShaftPowerTwoStage3(double k, std::int16_t Z, std::int16_t z, float n, float Ps, float Pm, float Pd,
                              float QL, float QH);

}  // namespace verko::recip
