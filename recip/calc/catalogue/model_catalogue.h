#pragma once
// The reciprocating model range as the screens, the limit checks and the reports ask for it:
// series, refrigerant, cylinder and capacity-step lists, the refrigerants a series may run
// on, the standard oil-cooler arrangement of a series and the model designation.
//
// List convention: every list is 1-based; item 0, or any number beyond the list, answers
// with the number of items as decimal text ("6"). Series and refrigerant names are
// compared exactly, case included. Truth values are 16-bit: -1 true, 0 false (a flag
// argument counts as true when it is not 0).

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace verko::recip {

// The series of the range, for the calculations that branch on a series at every point:
// the name is sorted once, exactly (case included), and the branches compare the value.
// kOther is any text that names no series.
enum class Series { kHA, kHB, kHJ, kA, kB, kJ, kC, kK, kL, kDV, kDVH, kDVX, kOther };
Series SeriesOf(std::string_view series);
// True when the series is one of those listed.
template <typename... Listed>
constexpr bool IsAnyOf(Series series, Listed... listed) {
    return ((series == listed) || ...);
}

// Single-stage series HA, HB, HJ, C, K, L and, with the old-series flag set, A and B.
std::string SingleStageSeriesItem(std::int16_t oldSeries, std::int16_t index);
// Series of the single-unit two-stage machine: HA, HB, C, DV, DVH and, with the old-series
// flag set, A, B and DVX.
std::string TwoStageSeriesItem(std::int16_t oldSeries, std::int16_t index);
// The program's own seven refrigerants.
std::string RefrigerantListItem(std::int16_t index);

// The lists that depend on a series (or a model) answer nothing for a series (or model)
// they do not know, so the caller's text stays as it was.

// Cylinder counts of a single-stage machine of the series.
std::optional<std::string> CylinderCountOption(std::string_view series, std::int16_t index);
// Cylinder codes of a single-unit two-stage machine: the low-stage count followed by the
// high-stage count as the last digit ("62").
std::optional<std::string> TwoStageCylinderCode(std::string_view series, std::int16_t index);
// Capacity-control steps in percent of full capacity ("100", "66", "33") of the model
// with that cylinder count (or two-stage code) and series.
std::optional<std::string> LoadStepPercent(std::string_view series, std::int16_t cylindersOrCode,
                                           std::int16_t index);
// The same steps as numbers in list order, for a calculation that needs no text; empty for a
// model the table does not know.
std::span<const std::int16_t> ModelLoadSteps(std::string_view series, std::int16_t cylindersOrCode);

// A two-stage code of a twelve-cylinder low stage, the only one written with two digits
// ("124"): the code written out begins with "12".
bool IsTwelveCylinderLowStage(std::int16_t code);
// Total cylinders of a two-stage code: 42 gives 6, 62 gives 8, 124 gives 16.
std::int16_t TotalCylindersFromCode(std::int16_t code);

// -1 when the refrigerant may run on the series (with that many cylinders), else 0; a
// name or a series the range does not know is refused.
std::int16_t IsRefrigerantAllowed(std::string_view refrigerant, std::string_view series,
                                  std::int16_t cylinders);

// Standard oil-cooler arrangement of the series for the refrigerant: cooler present,
// direct-expansion type, water-cooled type. A series without a standard leaves the three
// flags as passed.
void DefaultOilCoolerFlags(std::string_view refrigerant, std::string_view series, std::int16_t& present,
                           std::int16_t& directExpansion, std::int16_t& waterCooled);

// The flag becomes -1 for one of the seven refrigerants of the list and then 0 again for
// "R404A" and "R507A"; any other name leaves it as passed.
void ClassifyRefrigerant(std::string_view refrigerant, std::int16_t& flag);

// Model designation: "DV 62" for the DV series family; otherwise the refrigerant letter
// (N ammonia, P propane, F any other), the cylinders or code, the series, "2" for R22 and
// "B" for a booster stage (not on K, L or C), as in "F4HB2B".
std::string BuildModelName(std::string_view refrigerant, std::int16_t cylindersOrCode,
                           std::string_view series, std::int16_t boosterStage);

}  // namespace verko::recip
