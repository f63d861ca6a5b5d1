#pragma once
// One point of each screen around the performance cores: the run at full load that a
// part-load point refers to, the R22 comparison runs of an R134a point, the motor check of
// the two-stage screen and the efficiencies. No window: the screens call these and show
// what they leave in the state.

#include <cstdint>

#include "screw/calc/program_state.h"

namespace verko::screw {

// The single-stage core at gLoadL. A part-load point first runs at full load so that
// gEvFullLoad belongs to this operating point and model; that holds inside a loop as well,
// where every part-load point gets its own full-load run.
void RunCoreAtLoadSingle(ScrewState& s);
// One point of the single-stage screen, with the R22 comparison runs of an R134a point
// and the efficiencies asked for.
void CalcPointSingle(ScrewState& s);
// One point of the two-stage screen; mode 1 a single point, 2 a point of the loop (it
// decides the error code of the motor check).
void CalcPointCompound(ScrewState& s, std::int16_t mode);

}  // namespace verko::screw
