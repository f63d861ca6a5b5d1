#pragma once
// One operating point of a two-stage screw arrangement: a compound machine (kind 1) or a
// separate high- and low-stage machine (kind 2), except the two large compound models.
// Two nested searches: the intermediate pressure at which the high stage draws the low
// stage's discharge plus the gas of the intermediate port, and inside it the high-stage
// suction temperature from mixing the low stage's gas and oil with the port gas.

#include "screw/calc/program_state.h"

namespace verko::screw {

// Passes of each search (for tests and the benchmark).
struct CompoundSearchStats {
    int outerPasses = 0;
    int innerPasses = 0;  // all passes of the inner search over the whole point
};

// Bounds of the two searches: past them the point fails with code 1 (intermediate
// pressure) or 3 (high-stage suction temperature).
struct CompoundSearchLimits {
    int outerPasses = 100;
    int innerPasses = 100;
};

// Throws CalcError with codes 1, 3, 7, 12 or 13.
void CalcCompoundPerformanceB(ScrewState& s, CompoundSearchStats* stats = nullptr,
                              const CompoundSearchLimits& limits = {});

}  // namespace verko::screw
