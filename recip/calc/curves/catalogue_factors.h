#pragma once
// Catalogue-region correction of the volumetric efficiency and shaft power that a family
// routine has just returned, so that the results match the published catalogue of the
// chosen sales region.

#include <cstdint>
#include <string_view>

namespace verko::recip {

// CatalogueMode: 0 experimental formulas ("Plab"), 1 North America ("Pusa"), 2 Europe
// ("Peur"), 3 Australia ("Paus"), 4 Japan ("Pjpn").
// `screenDigit` is the last digit of the screen code (1 single-unit two-stage, 2 compound,
// 3 single stage); `booster` is a 16-bit truth value tested for non-zero. ηv and W are
// changed in place; a series code without an entry gets 0 and 0.
void ApplyCatalogueFactors(std::int16_t screenDigit, std::string_view refrigerant, std::string_view series,
                           std::int16_t booster, std::int16_t CatalogueMode, float& volEff,
                           float& shaftPower);

}  // namespace verko::recip
