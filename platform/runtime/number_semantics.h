#pragma once
// Number and text rules of the original runtime that results depend on:
// how whole numbers are taken, how numbers are read from text and how they
// are written back. Every rounding in the system goes through here.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace verko::rt {

// 10^0 to 10^22, the powers of ten a double holds exactly (std::pow gives these same values).
inline constexpr double kExactPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                               1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                               1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// Largest whole number not above x (floor), kept as a double.
double Int(double x);
// Whole part toward zero.
double Fix(double x);

// Nearest whole number, a half going to the even neighbour (banker's rounding).
double RoundHalfEven(double x);
// Conversion to a 16-bit whole number, half to even; nothing on overflow or NaN.
std::optional<std::int16_t> CInt(double x);
// Conversion to a 32-bit whole number, half to even; nothing on overflow or NaN.
std::optional<std::int32_t> CLng(double x);

// Rounds to `decimals` places, a half going away from zero. Decimals may be negative.
double RoundHalfAway(double x, int decimals = 0);

// Reads the leading number of a text: blanks, tabs and line feeds are skipped anywhere,
// then an optional sign, digits, a point, digits and an exponent (E or D); "&H" and "&O"
// read hexadecimal and octal whole numbers. Reading stops at the first character that
// cannot continue the number; no number gives 0. A number too large gives +-infinity.
double Val(std::string_view text);

// Decimal text of a double with at most 15 significant digits, led by a blank when the
// value is not negative, no zero before the point (" 3", " .5", "-.25"); exponent form
// ("1E+15", "1.5E-07") outside 1e-4 <= |x| < 1e15.
std::string Str(double x);
// The same for a single-precision value, with at most 7 significant digits.
std::string StrSingle(float x);

// Storage in single precision; nothing when the value does not fit or is not a number.
std::optional<float> CSng(double x);

}  // namespace verko::rt
