#pragma once
// One operating point of the two large compound models of series C, which the screw
// library does not cover: their own efficiency, power and oil-flow formulas, a mixing
// balance for the high-stage suction temperature inside a bisection on the intermediate
// pressure, the economizer always in the cycle and the package's jacket cooling fed
// through the intermediate port. Both stages turn at gRpmH.

#include <string_view>

#include "screw/calc/program_state.h"

namespace verko::screw {

// Fixed data of one of the two models (displacements m3/h at their speeds, rotor
// diameters m).
struct LargeCompoundData {
    double vthH, rpmH;  // high stage
    double vthL, rpmL;  // low stage
    double DL, DH;
    bool second;  // the larger of the two
};
// Nothing for a designation that is neither model.
const LargeCompoundData* LargeCompoundDataOf(std::string_view d);

struct LargeCompoundStats {
    int outerPasses = 0;
    int innerPasses = 0;  // all passes of the inner search over the whole point
};

// Throws CalcError with code 1 when the intermediate pressure does not balance the flows.
void CalcCompoundPerformanceA(ScrewState& s, LargeCompoundStats* stats = nullptr);

}  // namespace verko::screw
