#include "screw/calc/oil_heat_factor.h"

#include <cmath>

#include "platform/runtime/checked_math.h"
#include "platform/runtime/number_semantics.h"

namespace verko::screw {

double OilHeatFactor(ScrewState& s, double& density, double& specHeat) {
    density = s.gOilDensity;
    specHeat = s.gOilSpecHeat;
    const double w = rt::checked::Finite(60 * density * specHeat);
    if (w == 0) return 0;
    const int decimals = 3 - static_cast<int>(std::floor(std::log10(std::fabs(w))));
    return rt::RoundHalfAway(w, decimals);
}

}  // namespace verko::screw
