#pragma once
// Side port and economizer of a single-stage machine: the intermediate pressure at which
// the gas drawn through the side port just carries the economizer, the direct-expansion
// oil cooler fed from the port and the side load, and the machine's performance with that
// port flow. Replaces the core's results by those with port flow.

#include <cstdint>

#include "screw/calc/program_state.h"
#include "screw/calc/single_performance.h"

namespace verko::screw {

// How the last search went, for tests and the benchmark: evaluations made and the stage
// that accepted the point (0 secant, 1 false position, 2 bisection, 3 bisection with the
// interval test).
struct SidePortSearchStats {
    int evaluations = 0;
    int stage = 0;
};

// Writes hm and hc of the point state. Throws CalcError with codes 1, 4, 7 or 9.
void CalcSideLoadEconomizer(ScrewState& s, PointState& ps, SidePortSearchStats* stats = nullptr);

}  // namespace verko::screw
