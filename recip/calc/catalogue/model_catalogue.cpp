#include "recip/calc/catalogue/model_catalogue.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <initializer_list>
#include <iterator>
#include <span>
#include <vector>

namespace verko::recip {
namespace {

std::string Text(std::string_view item) {
    return std::string(item);
}
std::string Text(std::int16_t item) {
    return std::to_string(item);
}

// Item `index` of the first `count` entries, or the count as text for any other index.
template <typename Items>
std::string ListItem(const Items& items, std::size_t count, std::int16_t index) {
    if (index >= 1 && static_cast<std::size_t>(index) <= count) return Text(items[index - 1]);
    return std::to_string(count);
}

// The decimal text of a number, as std::to_string writes it, added to `text`.
void AppendNumber(std::string& text, std::int16_t number) {
    char digits[8];
    const auto end = std::to_chars(std::begin(digits), std::end(digits), number).ptr;
    text.append(digits, end);
}

bool IsOneOf(std::string_view name, std::span<const std::string_view> names) {
    return std::find(names.begin(), names.end(), name) != names.end();
}
bool IsOneOf(std::string_view name, std::initializer_list<std::string_view> names) {
    return IsOneOf(name, std::span(names.begin(), names.size()));
}

// The old series stand at the end of each series list, so the short list is a prefix.
constexpr std::array<std::string_view, 8> kSingleStageSeries = {"HA", "HB", "HJ", "C", "K", "L", "A", "B"};
constexpr std::size_t kSingleStageCurrentCount = 6;
constexpr std::array<std::string_view, 8> kTwoStageSeries = {"HA", "HB", "C", "DV", "DVH", "A", "B", "DVX"};
constexpr std::size_t kTwoStageCurrentCount = 5;

constexpr std::array<std::string_view, 7> kRefrigerants = {"AMMONIA", "R22",     "R134a",    "R404A",
                                                           "R507A",   "PROPANE", "PROPYLENE"};

// One row of a by-series list: the series it holds for and its items in list order.
struct SeriesList {
    std::vector<std::string_view> series;
    std::vector<std::string_view> items;
};

const SeriesList kCylinderCounts[] = {
    {{"HA", "A"}, {"2", "4", "6", "8"}},        {{"HJ", "J"}, {"4", "6", "8"}},
    {{"HB", "B"}, {"4", "6", "8", "12", "16"}}, {{"C"}, {"4", "6", "8"}},
    {{"K"}, {"2", "4", "6", "8", "12"}},        {{"L"}, {"4", "6", "8"}},
};

const SeriesList kTwoStageCodes[] = {
    {{"HA", "A"}, {"42", "62"}}, {{"HB", "B"}, {"42", "62", "124"}}, {{"C"}, {"62"}},
    {{"DV"}, {"42", "62"}},      {{"DVH", "DVX"}, {"62"}},
};

// Capacity steps by model: the cylinder count (or two-stage code) and the series it holds for.
// The points look their model up here every time, so the series are held sorted.
struct LoadSteps {
    std::int16_t cylinders;
    std::vector<Series> series;
    std::vector<std::int16_t> steps;
};

using enum Series;
const LoadSteps kLoadSteps[] = {
    {2, {kHA, kA}, {100}},
    {2, {kK}, {100, 50}},
    {4, {kHA, kA, kHJ, kJ, kHB, kB, kC, kK, kL}, {100, 50}},
    {6, {kHA, kA, kHJ, kJ, kHB, kB, kC, kK, kL}, {100, 66, 33}},
    {8, {kHA, kA, kHJ, kJ, kHB, kB, kC, kK, kL}, {100, 75, 50, 25}},
    {12, {kHB}, {100, 66, 33}},
    {12, {kB}, {100, 75, 50, 25}},
    {12, {kK}, {100, 84, 66, 50, 33}},
    {16, {kHB, kB}, {100, 75, 50, 25}},
    {42, {kHA, kA, kHB, kB, kDV}, {100, 50}},
    {62, {kHA, kA, kHB, kB, kC, kDV, kDVH, kDVX}, {100, 66, 33}},
    {124, {kHB, kB}, {100, 66, 33}},
};

std::optional<std::string> BySeries(std::span<const SeriesList> lists, std::string_view series,
                                    std::int16_t index) {
    for (const SeriesList& list : lists)
        if (IsOneOf(series, list.series)) return ListItem(list.items, list.items.size(), index);
    return std::nullopt;
}

// Columns of the permission table.
enum class SeriesColumn { kMain, kC, kK, kL, kDV, kNone };

SeriesColumn ColumnOf(std::string_view series) {
    if (IsOneOf(series, {"HA", "HB", "HJ", "A", "B", "J"})) return SeriesColumn::kMain;
    if (series == "C") return SeriesColumn::kC;
    if (series == "K") return SeriesColumn::kK;
    if (series == "L") return SeriesColumn::kL;
    if (IsOneOf(series, {"DV", "DVH", "DVX"})) return SeriesColumn::kDV;
    return SeriesColumn::kNone;
}

// Which columns a refrigerant may run in: main, C, K, L, DV family.
struct Permission {
    std::string_view refrigerant;
    bool main, c, k, l, dv;
};

// Ammonia on K holds for every count but 12 (checked apart).
// clang-format off
constexpr Permission kPermissions[] = {
    // refrigerant  main   C      K      L      DV family
    {"AMMONIA",     true,  true,  true,  true,  false},
    {"R22",         true,  true,  true,  true,  true},
    {"R134a",       true,  true,  true,  true,  false},
    {"R404A",       true,  true,  true,  true,  true},
    {"R507A",       true,  true,  true,  true,  true},
    {"PROPANE",     true,  true,  false, false, false},
    {"PROPYLENE",   false, false, false, false, false},
    {"R12",         true,  true,  true,  false, false},
    {"R13B1",       false, false, false, false, true},
    {"R23",         true,  true,  false, false, false},
    {"R502",        true,  true,  false, false, false},
    {"R11",         false, false, false, false, false},
    {"R13",         false, false, false, false, false},
    {"R14",         false, false, false, false, false},
    {"R113",        false, false, false, false, false},
    {"R114",        false, false, false, false, false},
    {"R142b",       false, false, false, false, false},
    {"R152a",       false, false, false, false, false},
    {"R503",        false, false, false, false, false},
};
// clang-format on

}  // namespace

Series SeriesOf(std::string_view series) {
    switch (series.size()) {
        case 1:
            switch (series[0]) {
                case 'A':
                    return Series::kA;
                case 'B':
                    return Series::kB;
                case 'J':
                    return Series::kJ;
                case 'C':
                    return Series::kC;
                case 'K':
                    return Series::kK;
                case 'L':
                    return Series::kL;
                default:
                    return Series::kOther;
            }
        case 2:
            if (series == "HA") return Series::kHA;
            if (series == "HB") return Series::kHB;
            if (series == "HJ") return Series::kHJ;
            if (series == "DV") return Series::kDV;
            return Series::kOther;
        case 3:
            if (series == "DVH") return Series::kDVH;
            if (series == "DVX") return Series::kDVX;
            return Series::kOther;
        default:
            return Series::kOther;
    }
}

std::string SingleStageSeriesItem(std::int16_t oldSeries, std::int16_t index) {
    return ListItem(kSingleStageSeries, oldSeries != 0 ? kSingleStageSeries.size() : kSingleStageCurrentCount,
                    index);
}

std::string TwoStageSeriesItem(std::int16_t oldSeries, std::int16_t index) {
    return ListItem(kTwoStageSeries, oldSeries != 0 ? kTwoStageSeries.size() : kTwoStageCurrentCount, index);
}

std::string RefrigerantListItem(std::int16_t index) {
    return ListItem(kRefrigerants, kRefrigerants.size(), index);
}

std::optional<std::string> CylinderCountOption(std::string_view series, std::int16_t index) {
    return BySeries(kCylinderCounts, series, index);
}

std::optional<std::string> TwoStageCylinderCode(std::string_view series, std::int16_t index) {
    return BySeries(kTwoStageCodes, series, index);
}

std::optional<std::string> LoadStepPercent(std::string_view series, std::int16_t cylindersOrCode,
                                           std::int16_t index) {
    // Every model of the table has at least its full-load step.
    const std::span<const std::int16_t> steps = ModelLoadSteps(series, cylindersOrCode);
    if (steps.empty()) return std::nullopt;
    return ListItem(steps, steps.size(), index);
}

std::span<const std::int16_t> ModelLoadSteps(std::string_view series, std::int16_t cylindersOrCode) {
    // The model key is the count written out followed by the series ("12K"). Every series of
    // the table begins with a letter, so a key matches where count and series match, or where
    // a series that begins with digits carries them into the count ("1" and "2K" make "12K").
    // A count of 0 or below writes a key that begins with "0" or "-", which no model has.
    if (cylindersOrCode <= 0) return {};
    int count = cylindersOrCode;
    std::size_t digits = 0;
    for (; digits < series.size() && series[digits] >= '0' && series[digits] <= '9'; ++digits) {
        if (count > 1000) return {};  // longer than any count of the table
        count = count * 10 + (series[digits] - '0');
    }
    const Series code = SeriesOf(series.substr(digits));
    for (const LoadSteps& model : kLoadSteps)
        if (model.cylinders == count && std::ranges::find(model.series, code) != model.series.end())
            return model.steps;
    return {};
}

bool IsTwelveCylinderLowStage(std::int16_t code) {
    // The code written out begins with "12": its two leading digits.
    int leading = code;
    while (leading >= 100) leading /= 10;
    return leading == 12;
}

std::int16_t TotalCylindersFromCode(std::int16_t code) {
    // The first and the last digit of the code written out; a sign in front counts as 0.
    const int magnitude = code < 0 ? -code : code;
    const int last = magnitude % 10;
    if (IsTwelveCylinderLowStage(code)) return static_cast<std::int16_t>(12 + last);
    int first = magnitude;
    while (first >= 10) first /= 10;
    if (code < 0) first = 0;
    return static_cast<std::int16_t>(first + last);
}

std::int16_t IsRefrigerantAllowed(std::string_view refrigerant, std::string_view series,
                                  std::int16_t cylinders) {
    const auto it = std::find_if(std::begin(kPermissions), std::end(kPermissions),
                                 [&](const Permission& p) { return p.refrigerant == refrigerant; });
    if (it == std::end(kPermissions)) return 0;
    bool allowed = false;
    switch (ColumnOf(series)) {
        case SeriesColumn::kMain:
            allowed = it->main;
            break;
        case SeriesColumn::kC:
            allowed = it->c;
            break;
        case SeriesColumn::kK:
            allowed = it->k && !(refrigerant == "AMMONIA" && cylinders == 12);
            break;
        case SeriesColumn::kL:
            allowed = it->l;
            break;
        case SeriesColumn::kDV:
            allowed = it->dv;
            break;
        case SeriesColumn::kNone:
            allowed = false;
            break;
    }
    return allowed ? -1 : 0;
}

void DefaultOilCoolerFlags(std::string_view refrigerant, std::string_view series, std::int16_t& present,
                           std::int16_t& directExpansion, std::int16_t& waterCooled) {
    const auto set = [&](std::int16_t p, std::int16_t dx, std::int16_t water) {
        present = p;
        directExpansion = dx;
        waterCooled = water;
    };
    if (IsOneOf(series, {"HA", "HB", "HJ", "J"})) {
        if (refrigerant == "R22")
            set(-1, -1, 0);
        else
            set(-1, 0, -1);
    } else if (IsOneOf(series, {"DV", "DVH", "DVX"})) {
        set(-1, -1, 0);
    } else if (IsOneOf(series, {"C", "K"})) {
        if (refrigerant == "AMMONIA")
            set(-1, 0, -1);
        else
            set(0, 0, 0);
    } else if (IsOneOf(series, {"L", "A", "B"})) {
        set(-1, 0, -1);
    }
}

void ClassifyRefrigerant(std::string_view refrigerant, std::int16_t& flag) {
    if (std::find(kRefrigerants.begin(), kRefrigerants.end(), refrigerant) != kRefrigerants.end()) flag = -1;
    // The two blends take the report's remark line.
    if (refrigerant == "R404A" || refrigerant == "R507A") flag = 0;
}

std::string BuildModelName(std::string_view refrigerant, std::int16_t cylindersOrCode,
                           std::string_view series, std::int16_t boosterStage) {
    // Written straight into the one string the caller keeps.
    const Series s = SeriesOf(series);
    if (IsAnyOf(s, kDV, kDVH, kDVX)) {
        std::string name(series);
        name += ' ';
        AppendNumber(name, cylindersOrCode);
        return name;
    }
    std::string name(1, refrigerant == "AMMONIA" ? 'N' : refrigerant == "PROPANE" ? 'P' : 'F');
    AppendNumber(name, cylindersOrCode);
    name += series;
    if (refrigerant == "R22") name += '2';
    if (boosterStage != 0 && !IsAnyOf(s, kK, kL, kC)) name += 'B';
    return name;
}

}  // namespace verko::recip
