#pragma once
// Writing a number by a format code, as the original runtime's Format did for the
// fixed-point codes the programs use.

#include <string>
#include <string_view>

namespace verko::rt {

// Writes x by a fixed-point format code: one or more "0" for the whole part (the least
// number of whole digits), optionally a point and one "0" per decimal ("0", "0.00",
// "0.0000"). The value is rounded half away from zero to the decimals; a minus sign
// leads a negative value, a point separates the decimals, no thousands separator.
// Any other code is a programming error and throws std::invalid_argument; a value that
// is not finite throws ArithmeticFault.
std::string Format(double x, std::string_view code);

}  // namespace verko::rt
