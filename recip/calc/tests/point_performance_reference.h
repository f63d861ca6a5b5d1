#pragma once
// The C-series routine as it was before the density-8.94 pressure was kept per library.

#include <cstdint>
#include <string_view>

#include "recip/calc/curves/point_performance.h"

namespace verko::recip::reference {

void CalcPerfSmallBoreSeries(const Props& props, std::string_view refrigerant, std::int16_t booster,
                             std::int16_t z, std::int16_t Z, float n, float Te, float Tc, float Ts, float Ps,
                             float Pd, float& etaV, float& W);

}  // namespace verko::recip::reference
