#pragma once
// The one formatter of every number the screw program shows, and two small helpers of the
// same module. The rounding is done by the program's NumRound object.

#include <cstdint>
#include <string>
#include <string_view>

namespace verko::screw {

// The text of a value already in the unit `unit` (the text shown beside it, compared
// exactly): significant digits and decimals by the unit and, for the heat and power units,
// by the size of the value. A value that is not finite shows as "-", the mark of a value
// that cannot be given. An object that cannot be created fails with an AutomationFault.
std::string FormatResultValue(double value, std::string_view unit);

// 1 exactly for 0.999999 <= value <= 1.000001 (rounding noise of a load position computed in
// a loop), else the value unchanged.
double SnapToOne(double value);

// The digits of `number` in `base`, most significant first, each in decimal followed by "s"
// (28 in base 26 is "1s2s"); 0 gives "0s". A negative number or a base below 2 has no
// digits to write and gives the empty text.
std::string DigitsInBase(std::int16_t number, std::int16_t base);

}  // namespace verko::screw
