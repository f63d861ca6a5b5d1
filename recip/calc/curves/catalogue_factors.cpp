#include "recip/calc/curves/catalogue_factors.h"

#include "platform/runtime/checked_math.h"
#include "platform/runtime/number_semantics.h"

namespace verko::recip {

namespace {

using rt::checked::Single;

void Scale(float& volEff, float& shaftPower, double fEff, double fPower) {
    volEff = Single(volEff * fEff);
    shaftPower = Single(shaftPower * fPower);
}

}  // namespace

void ApplyCatalogueFactors(std::int16_t screenDigit, std::string_view refrigerant, std::string_view series,
                           std::int16_t booster, std::int16_t CatalogueMode, float& volEff,
                           float& shaftPower) {
    const bool ammonia = refrigerant == "AMMONIA";
    const bool r22 = refrigerant == "R22";
    const bool r22Group = r22 || refrigerant == "R502";
    const std::int16_t mode = CatalogueMode;
    // Modes 1, 3 and 4 share one set of catalogue factors; Europe (2) has its own.
    const bool region134 = mode == 1 || mode == 3 || mode == 4;
    const bool anyRegion = mode >= 1 && mode <= 4;

    if (series == "HA" || series == "HJ" || series == "HB") {
        if (booster != 0) {
            if (ammonia) {
                if (mode == 2) Scale(volEff, shaftPower, 1.05, 0.95);
            } else if (r22Group) {
                if (mode == 2)
                    Scale(volEff, shaftPower, 1.05, 0.95);
                else if (region134 && screenDigit == 1)
                    Scale(volEff, shaftPower, 1.05, 0.98);
            }
        } else {
            if (ammonia) {
                if (region134) {
                    volEff = Single(volEff * 1.025);
                    if (volEff > 0.97f) volEff = 0.97f;
                } else if (mode == 2) {
                    // The European catalogue has no ceiling on the efficiency.
                    volEff = Single(volEff * 1.025 * 1.05);
                    shaftPower = Single(shaftPower * 0.95);
                }
            } else if (r22Group) {
                if (anyRegion && (screenDigit == 1 || screenDigit == 3))
                    Scale(volEff, shaftPower, 1.05, 0.98);
            } else if (refrigerant == "R12" || refrigerant == "R23") {
                if (mode == 2) Scale(volEff, shaftPower, 1.05, 0.98);
            }
        }
    } else if (series == "A" || series == "B" || series == "J" || series == "C") {
        // The old series and C are catalogued as computed. J runs on the curves of A and is
        // catalogued like it; left out of the table it would compute a point of no capacity.
    } else if (series == "K") {
        // The Japanese catalogue takes the ammonia K machines as computed.
        if (booster == 0 && ((ammonia && mode >= 1 && mode <= 3) || (r22 && anyRegion)))
            Scale(volEff, shaftPower, 1.07, 1.0);
    } else if (series == "L") {
        if (booster == 0 && (ammonia || r22) && anyRegion) Scale(volEff, shaftPower, 1.07, 1.0);
    } else {
        volEff = 0;
        shaftPower = 0;
    }
}

}  // namespace verko::recip
