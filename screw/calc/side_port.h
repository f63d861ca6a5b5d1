#pragma once
// Side port and economizer of a single-stage machine: the intermediate pressure at which
// the gas drawn through the side port just carries the economizer, the direct-expansion
// oil cooler fed from the port and the side load, and the machine's performance with that
// port flow. Replaces the core's results by those with port flow.

#include <cstdint>
#include <functional>

#include "screw/calc/program_state.h"
#include "screw/calc/single_performance.h"

namespace verko::screw {

// Stages of the intermediate-pressure search, in the order they take over.
enum class PortSearchStage { Secant, FalsePosition, Bisection, BisectionInterval };

// How the last search went, for tests and the benchmark: evaluations made and the stage
// that accepted the point.
struct SidePortSearchStats {
    int evaluations = 0;
    PortSearchStage stage = PortSearchStage::Secant;
};

// What one evaluation at a trial pressure tells the search: the residual of the port
// balance, whether capacity and power are both above 0, and whether the economizer would
// heat the liquid.
struct PortTrial {
    double f = 0;
    bool positive = true;
    bool liquidHeated = false;
    double loads = 0;  // what the port gas must carry, kcal/h
};

// The four-stage search for the intermediate pressure: secant, false position, bisection,
// bisection with an interval test, from the start value x between the suction pressure ps
// and the discharge pressure pd. With the port closed, one evaluation at x. The last call
// of `evaluate` is at the pressure returned. The last stage takes a point only when the port
// gas carries its loads within 1 % (and 1 kcal/h). A secant flat a third time hands over to
// the bracketing stages; when they find no balance the search fails with code 9. Throws
// CalcError with codes 1, 4, 7 or 9. `stats` follows the search as it goes, also when it fails.
double FindPortPressure(ScrewState& s, double ps, double pd, double x, bool portClosed,
                        const std::function<PortTrial(double)>& evaluate,
                        SidePortSearchStats* stats = nullptr);

// Writes hm and hc of the point state. Throws CalcError with codes 1, 4, 7 or 9.
void CalcSideLoadEconomizer(ScrewState& s, PointState& ps, SidePortSearchStats* stats = nullptr);

}  // namespace verko::screw
