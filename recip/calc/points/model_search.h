#pragma once
// The model searches of the single-stage and the single-unit two-stage screen without a
// window: every series and cylinder count (or two-stage cylinder code) of the range is
// driven by a speed secant to the required capacity, checked against its operating
// envelope and listed with the speed it needs. The screen fills its found list from the
// result and picks a model with ParseModelEntry.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "recip/calc/curves/refrigerant_access.h"
#include "recip/calc/points/calculate_command.h"
#include "recip/calc/points/screen_state.h"

namespace verko::recip {

// Computes one point from the state (as CalcSingleStagePoint does); false when it cannot.
using SearchPointFunction = std::function<bool(SingleStageState&)>;
// The same for the single-unit two-stage machine (as CalcUnitTwoStagePoint does).
using UnitTwoStageSearchPointFunction = std::function<bool(UnitTwoStageState&)>;

struct FoundModel {
    std::string series;
    std::int16_t cylinders = 0;  // the cylinder count, or the two-stage cylinder code
    float speed = 0;             // the speed the secant found, rpm
    std::string text;            // the list entry, "4 L x 1240 rpm"
};

struct ModelSearchResult {
    // The found count, kept apart from the point count of the result store.
    std::int16_t foundCount = 0;
    std::vector<FoundModel> models;
};

// The listed speed: the next multiple of 10 rpm unless the speed lies less than 1 rpm
// above one (1231 and 1239 give 1240, 1230.5 gives 1230).
std::int32_t ListedSpeed(float speed);
// "4 L x 1240 rpm".
std::string ModelEntryText(std::int16_t cylinders, std::string_view series, float speed);

struct ParsedModelEntry {
    std::string series;
    std::int16_t cylinders = 0;
    float speed = 0;
};
// Splits a list entry at blanks: first token cylinders, second series, fourth speed. An
// entry of another shape gives series "Select" and cylinders 0.
ParsedModelEntry ParseModelEntry(std::string_view entry);

// Searches every model of the single-stage range (with the old series when `oldSeries` is
// not 0) for `requiredKcalh`. Ts, Ps and Pd are prepared once from the state; the load
// step becomes 100. A candidate whose point fails or whose secant cannot go on (equal
// residuals) is skipped and the search goes on; so is one whose speed lists at or below
// 0 rpm, protection released or not. Unless `checks.mnuProtect`, a candidate must pass the
// envelope of its series. The state is left with series "Select", cylinders 0.
ModelSearchResult SearchSingleStageModels(const Props& props, SingleStageState& state, float requiredKcalh,
                                          const CalculateChecks& checks, std::int16_t oldSeries,
                                          const SearchPointFunction& point);

// The same with the program's own point: screen digit 3, the program state's environment
// text, total superheat and minimum-load power.
ModelSearchResult SearchSingleStageModels(const Props& props, SingleStageState& state, float requiredKcalh,
                                          const CalculateChecks& checks, std::int16_t oldSeries);

// Searches every model of the single-unit two-stage range (with the old series when
// `oldSeries` is not 0) for `requiredKcalh` in the same way. Each series takes the booster
// flag of `checks.mnuValveSingleStage` and the oil-cooler flags of `checks.mnuOilCoolerType`;
// the secant runs at most 30 rounds and the found speed is its next speed. Unless
// `checks.mnuProtect`, a candidate must pass the envelope of both stages. The state's point
// count is left alone; the state is left with series "Select", cylinders 0.
ModelSearchResult SearchUnitTwoStageModels(const Props& props, UnitTwoStageState& state, float requiredKcalh,
                                           const CalculateChecks& checks, std::int16_t oldSeries,
                                           const UnitTwoStageSearchPointFunction& point);

// The same with the program's own point: screen digit 1, the program state's environment
// text and the cooler entries of `checks.twoStage`.
ModelSearchResult SearchUnitTwoStageModels(const Props& props, UnitTwoStageState& state, float requiredKcalh,
                                           const CalculateChecks& checks, std::int16_t oldSeries);

}  // namespace verko::recip
