#pragma once
// Unit factors shared by every program and component that converts between the internal
// units (degC, kgf/cm2 abs, kcal/h, kW, m3/h, kgf/h, L/min, kg/L, kcal/kg degC) and the
// display units, so that one quantity converts alike everywhere.

namespace verko::units {

// Heat flow: 1 kW = 1000 / 1.163 kcal/h (international-table calorie), 1 JRt = 3320 kcal/h,
// 1 TR = 3024 kcal/h.
inline constexpr double kKwPer1000Kcalh = 1.163;
inline constexpr double kKbtuhPer1000Kcalh = 3.96832;
inline constexpr double kKcalhPerJRt = 3320;
inline constexpr double kKcalhPerTR = 3024;
// Shaft power.
inline constexpr double kHpPerKw = 1.341;
inline constexpr double kPsPerKw = 1.3596;
// Pressure (absolute): 1 kgf/cm2 = 0.980665 bar.
inline constexpr double kBarPerKgfcm2 = 0.980665;
inline constexpr double kPsiPerKgfcm2 = 14.2234;
// Lengths and masses as defined internationally.
inline constexpr double kKgPerLb = 0.45359237;
inline constexpr double kMetrePerFoot = 0.3048;
inline constexpr double kLitrePerUsGallon = 3.785411784;
// Energy of the international-table kilocalorie and standard gravity (kgf = 9.80665 N).
inline constexpr double kJoulePerKcal = 4186.8;
inline constexpr double kStandardGravity = 9.80665;

// Temperatures are single precision (5/9 written with seven digits); the arithmetic runs
// wider and the result is stored back in single precision.
inline constexpr float kFahrenheitPerKelvin = 1.8f;
inline constexpr float kKelvinPerFahrenheit = 0.5555556f;
inline constexpr float kFahrenheitZero = 32.0f;

}  // namespace verko::units
