#pragma once
// Discharge-gas temperature of a reciprocating compressor or stage: empirical corrections
// of the isentropic discharge temperature, chosen by refrigerant, series and booster flag.
//
// Arguments follow the order of each curve's own formula; P1 / P2 are the suction and
// discharge pressures (kgf/cm2 abs), Ts the suction temperature (degC), n the speed (rpm)
// and k the ratio of specific heats (1.31 for ammonia, already applied by the caller).
// Every result is held in single precision. A root of a non-positive pressure ratio, a
// division by zero or a value beyond single range throws rt::ArithmeticFault.

#include <cstdint>
#include <string_view>

#include "recip/calc/curves/refrigerant_access.h"

namespace verko::recip {

// Chooses the curve and sets Td; Td is 0 first and stays 0 for a combination no curve
// covers. `booster` is a 16-bit truth value tested for non-zero; `screenDigit` is the last
// digit of the screen code (only ammonia off booster on the two-stage unit screen reads it).
void CalcDischargeTemp(const Props& props, std::string_view refrigerant, std::string_view series,
                       std::int16_t booster, std::int16_t screenDigit, float Ts, float Ps, float Pd, float n,
                       float& Td);

// The curves, one function each.
float CalcIdealDischargeTemp(double k, float Ts, float P1, float P2);
float CalcDischargeTempPlus5Pct(double k, float Ts, float P1, float P2);
float CalcDischargeTempCurve02(double k, float Ts, float P1, float P2);
float CalcDischargeTempCurve03(double k, float Ts, float P1, float P2);
float CalcDischargeTempCurve05(double k, float Ts, float P1, float P2);
float CalcDischargeTempCurve06(double k, float Ts, float P1, float P2);
float CalcDischargeTempCurve07(double k, float Ts, float P1, float P2);
float CalcDischargeTempCurve08(double k, float Ts, float P1, float P2);
float CalcDischargeTempCurve09(double k, float Ts, float P1, float P2, float n);
float CalcDischargeTempCurve10(double k, float Ts, float P1, float P2, float n);
float CalcDischargeTempCurve11(double k, float n, float P1, float P2, float Ts);
float CalcDischargeTempCurve12(double k, float n, float P1, float P2, float Ts);
float CalcDischargeTempCurve13(double k, float Ts, float P1, float P2, float n);
float CalcDischargeTempCurve14(double k, float P2, float P1, float n, float Ts);
float CalcDischargeTempCurve15(double k, float Ts, float P1, float P2);
float CalcDischargeTempCurve16(double k, float Ts, float P1, float P2, float n);
float CalcDischargeTempCurve17(double k, float Ts, float P1, float P2, float n);
float CalcDischargeTempCurve18(double k, float Ts, float P1, float P2, float n);
// Fixed exponent; no k.
float CalcDischargeTempAmmoniaBore85(float P2, float P1, float n, float Ts);
// Takes k from the property service as returned (no ammonia substitution). m1 / m2 are the
// working and total cylinders; every caller passes 6 and 6 and the formula does not use them.
float CalcDischargeTempPartLoad(const Props& props, std::string_view refrigerant, float P2, float P1, float n,
                                float Ts, std::int16_t m1, std::int16_t m2);

}  // namespace verko::recip
