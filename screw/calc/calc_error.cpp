/*
 * Records the code in the program state before throwing it, and stops non-finite results.
 */
#include "screw/calc/calc_error.h"

#include "platform/runtime/checked_math.h"

namespace verko::screw {

void RaiseCalcError(ScrewState& s, std::int16_t code, const char* what) {
    s.gErrorCode = code;
    throw CalcError(code, what);
}

double CheckedResult(double value) {
    return rt::checked::Finite(value);
}

}  // namespace verko::screw
