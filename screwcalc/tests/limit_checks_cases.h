#pragma once
// What the limit-check tests share: the large compound models, odd numbers, and one tested
// quantity under the FlgLim convention.

#include <cstring>
#include <limits>
#include <string>

#include "screwcalc/src/model_code.h"

namespace verko::screwcalc::test {

inline const std::string kLarge1(LargeCompoundModels[0]);
inline const std::string kLarge2(LargeCompoundModels[1]);
inline constexpr double kInf = std::numeric_limits<double>::infinity();
inline constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Printed values carry a few decimals; the checks' own limits come back exactly.
inline constexpr double kTol = 1e-9;

inline bool SameBits(double a, double b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// A check with one tested quantity under the FlgLim convention: entry value, the code and
// the value it leaves.
struct Case {
    bool lim;
    double x;
    const char* code;
    double value;
};

}  // namespace verko::screwcalc::test
