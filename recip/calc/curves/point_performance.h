#pragma once
// Volumetric efficiency and shaft power of one reciprocating compressor (or one stage) at
// one operating point. Each series family has one routine that chooses the curve pair by
// refrigerant and booster flag, asks the property service for what it needs and applies
// the part-load correction.
//
// Units: temperatures degC, pressures kgf/cm2 abs, speed rpm, ηv a fraction, W in kW.
// booster: 16-bit truth value (-1 booster / low stage, 0 otherwise). screenDigit: last
// digit of the screen code (1 single-unit two-stage, 2 compound, 3 single stage).
// z: working cylinders, Z: cylinders of the machine or stage.
//
// Every routine sets etaV and W to 0 first; a series it does not know leaves 0 and 0.
// A fault (property call, division by zero, overflow, the density search of the C series
// not converging) throws verko::rt::ArithmeticFault: the point ends as failed.

#include <cstdint>
#include <functional>
#include <string_view>

#include "recip/calc/curves/refrigerant_access.h"

namespace verko::recip {

// Displacement V (m3/h) of m cylinders and the bore D and stroke L (m) of the series. For a
// series code it does not know, D and L keep the values passed in.
void CalcDisplacement(std::string_view series, float n, std::int16_t m, float& V, float& D, float& L);

// Part load (z < Z) of the current main, old and single-unit two-stage families: ηv falls by
// 2 % and the friction share of the power stays with the whole machine.
void ApplyPartLoadCorrection(std::int16_t z, std::int16_t Z, std::string_view series,
                             std::string_view refrigerant, float n, float Ps, float etaVIn, float WIn,
                             float& etaVOut, float& WOut);

// Pressure (kgf/cm2 abs) at which the saturated vapour has the density 8.94 kgf/m3: 2 for
// "R22", 1.5 for "R12" and "R502", otherwise the secant search below, run once per library
// and refrigerant (a failed search is run again on the next call). Safe to call from
// several threads.
float CalcPressureDensity894(const Props& props, std::string_view refrigerant);
// Secant search on f(P) = 1/Zsvol(refrigerant, Ztemp(refrigerant, P), P) - 8.94 from 2.5 and
// 0.5, at most 50 rounds, on every call. Returns the last evaluated pressure. Past the bound it throws
// ArithmeticFault of kind NoConvergence.
float SearchPressureDensity894(const Props& props, std::string_view refrigerant);
// The secant of that search on any f(P), held apart so its stopping rule can be checked on
// its own: it stops when |Pn - Pc| <= |0.0001 x Pn| and returns Pc, the last point at which
// f was evaluated, not the new estimate Pn.
double SecantSearch894(const std::function<double(double)>& f);

// Series HA, HB, HJ. Ts is accepted and not used.
// R134a as a booster on HJ has no curve: throws ArithmeticFault (InvalidArgument).
void CalcPerfCurrentMainSeries(const Props& props, std::string_view refrigerant, std::string_view series,
                               std::int16_t booster, std::int16_t screenDigit, std::int16_t z, std::int16_t Z,
                               float n, float Ts, float Te, float Tc, float Ps, float Pd, float& etaV,
                               float& W);

// Series A, B, J. R134a has no curve on these series: throws ArithmeticFault (InvalidArgument).
void CalcPerfOldSeries(const Props& props, std::string_view refrigerant, std::string_view series,
                       std::int16_t booster, std::int16_t screenDigit, std::int16_t z, std::int16_t Z,
                       float n, float Ts, float Te, float Tc, float Ps, float Pd, float& etaV, float& W);

// Series C. The curves take z and Z themselves; there is no separate part-load step.
void CalcPerfSmallBoreSeries(const Props& props, std::string_view refrigerant, std::int16_t booster,
                             std::int16_t z, std::int16_t Z, float n, float Te, float Tc, float Ts, float Ps,
                             float Pd, float& etaV, float& W);

// Series K. gTotalSuperheat (K) places the suction temperature of the R22 equivalent point
// of the ammonia booster.
void CalcPerfBore85Series(const Props& props, std::string_view refrigerant, std::int16_t booster,
                          std::int16_t z, std::int16_t Z, float n, float Te, float Tc, float Ts, float Ps,
                          float Pd, float gTotalSuperheat, float& etaV, float& W);

// Series L. Only booster == -1 counts as booster here.
void CalcPerfBore115Series(const Props& props, std::string_view refrigerant, std::int16_t booster, float Tc,
                           float Te, float Pd, float Ps, float n, std::int16_t z, std::int16_t Z, float& etaV,
                           float& W);

}  // namespace verko::recip
