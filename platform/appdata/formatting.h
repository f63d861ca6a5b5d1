#pragma once
// Rounding and the one formatter every shown number passes through: the unit name of a
// value (already in its display unit) and its size decide its digits and decimals.
//
// Rounding modes, compared exactly: "Off" (to nearest, a half away from zero), "Up" (away
// from zero), "Down" (toward zero). Rounding works on |x| and puts the sign back, so "Up"
// and "Down" are symmetric about zero; any other mode gives 0.

#include <cstdint>
#include <string>
#include <string_view>

namespace verko::appdata {

// The text of a value in a display unit: significant digits and decimals by the unit
// name (exact, not trimmed; an unknown name gets 3 digits and 2 decimals) and, for the
// capacity and power units, by the size of the value. Throws ArithmeticFault for a value
// that is not finite.
std::string FormatValueForUnit(double x, std::string_view mode, std::string_view unit);

// x rounded to n significant digits; n < 1 or x = 0 leave x unchanged.
double RoundByModeSignificant(std::int16_t n, double x, std::string_view mode);
// The rounding step RoundByModeSignificant uses for n digits of a magnitude ax > 0:
// 10 gives 0.01 and 0.1 gives 0.001 for three digits.
double SignificantStep(std::int16_t n, double ax);

// x rounded to n decimals; n < 1 or x = 0 leave x unchanged.
double RoundByMode(std::int16_t n, double x, std::string_view mode);

// sign(x) * Int(|x| * 10^n + 0.5) / 10^n: half away from zero, n = 0 to a whole number.
double RoundToDecimals(double n, double x);

// Base-q digits of a >= 0, most significant first, each as a blank, its decimal digits
// and "s" (27 in base 26 is " 1s 1s"); 0 gives "0s". Column letters are built from it.
std::string ToDigitString(std::int16_t a, std::int16_t q);

// The spreadsheet name of column n (1 A, 26 Z, 27 AA, 703 AAA): n in base 26 with the
// digits A to Z standing for 1 to 26 and no zero digit. Empty for n below 1. The detail
// windows of both programs head their grid columns with it.
std::string ColumnLetters(std::int64_t n);

}  // namespace verko::appdata
