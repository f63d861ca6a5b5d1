#pragma once
// Rounding to decimals or significant figures, and the points of a range: the
// computations behind the class NumRound. Every function answers any argument.

#include <cstdint>
#include <string_view>

namespace verko::engutil {

double RoundDecimals(int digits, double value, std::string_view mode);
double RoundSignificant(int digits, double value, std::string_view mode);
std::int16_t CountRangePoints(double from, double to, double step);
double RangeStep(double from, double to, double step);

}  // namespace verko::engutil
