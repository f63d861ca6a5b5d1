/*
 * Holds the result array behind the calculation screens and the values those screens start from.
 * An array must be dimensioned before use; each later access checks its indices against those
 * dimensions and throws when they fall outside. The default functions fill a state with a common
 * part first and then the values of the particular screen. The catalogue mode and unit system come
 * from the region word, with a custom unit system taking precedence.
 */
#include "recip/calc/points/screen_state.h"

#include <cstdlib>
#include <stdexcept>

#include "platform/runtime/number_semantics.h"

namespace verko::recip {

// Returns the second decimal digit, ignoring the sign: 123 gives 2, -45 gives 5, and a one-digit
// code gives 0.
std::int16_t ScreenDigit(std::int16_t screenCode) {
    const std::string digits = std::to_string(std::abs(static_cast<int>(screenCode)));
    if (digits.size() < 2) return 0;
    return static_cast<std::int16_t>(digits[1] - '0');
}

// ---- Result arrays --------------------------------------------------------------------

void ResultArray::Redim(int rows, int columns) {
    // Checked before anything changes, so a refused call leaves the array as it was.
    if (rows < 0 || columns < 0) throw std::out_of_range("result array dimensions below 0");
    rows_ = rows;
    columns_ = columns;
    // One extra row and column make room for index 0, so callers can count from 1. All earlier
    // contents are dropped.
    cells_.assign(static_cast<std::size_t>(rows + 1) * static_cast<std::size_t>(columns + 1), 0.0f);
    // Columns start out marked -1, valid and within limits, until a store says otherwise.
    pointValid_.assign(static_cast<std::size_t>(columns + 1), -1);
    withinLimits_.assign(static_cast<std::size_t>(columns + 1), -1);
}

float& ResultArray::At(int row, int column) {
    if (row < 0 || row > rows_ || column < 0 || column > columns_)
        throw std::out_of_range("result array cell outside the array");
    // Cells lie row by row. With one column each row takes two cells, so row 2, column 1 is cell 2
    // * 2 + 1 = 5.
    return cells_[static_cast<std::size_t>(row) * static_cast<std::size_t>(columns_ + 1) +
                  static_cast<std::size_t>(column)];
}

float ResultArray::At(int row, int column) const {
    // Shares the bounds check and index formula; the result is returned by value, so a const array
    // cannot be changed through it.
    return const_cast<ResultArray*>(this)->At(row, column);
}

std::size_t ResultArray::ColumnIndex(int column) const {
    if (column < 0 || column > columns_) throw std::out_of_range("result array column outside the array");
    return static_cast<std::size_t>(column);
}

std::int16_t ResultArray::PointValid(int column) const {
    return pointValid_[ColumnIndex(column)];
}

void ResultArray::SetPointValid(int column, std::int16_t valid) {
    pointValid_[ColumnIndex(column)] = valid;
}

std::int16_t ResultArray::WithinLimits(int column) const {
    return withinLimits_[ColumnIndex(column)];
}

void ResultArray::SetWithinLimits(int column, std::int16_t within) {
    withinLimits_[ColumnIndex(column)] = within;
}

// ---- Defaults ---------------------------------------------------------------------------

namespace {

// Every screen's condensing side, subcooling, superheat, drops and factors.
template <typename State>
void ApplyCommonDefaults(State& s) {
    s.Tc = 35;
    s.Sc = 5;
    s.Sh = 0;
    s.ShEvap = 0;
    s.SuctionDrop = 0;
    s.DischargeDrop = 0;
    s.VolEffFactor = 1.0f;
    s.PowerFactor = 1.0f;
}

// The oil temperature has no input; the oil-cooler heat takes it as 45 degC.
constexpr float kOilTemperature = 45;
constexpr float kDefaultSpeed = 1000;
constexpr std::int16_t kFullLoad = 100;

}  // namespace

void ApplySingleStageDefaults(SingleStageState& s) {
    ApplyCommonDefaults(s);
    s.Te = -15;
    s.Rpm = kDefaultSpeed;
    s.Load = kFullLoad;
    s.OilTemp = kOilTemperature;
}

void ApplyUnitTwoStageDefaults(UnitTwoStageState& s) {
    ApplyCommonDefaults(s);
    s.Te = -25;
    s.Shm = 0;
    s.Scm = 5;
    s.Rpm = kDefaultSpeed;
    s.Load = kFullLoad;
    s.OilTemp = kOilTemperature;
}

void ApplyCompoundDefaults(CompoundState& s) {
    ApplyCommonDefaults(s);
    s.Te = -25;
    s.Shm = 0;
    s.Scm = 5;
    s.RpmHigh = kDefaultSpeed;
    s.RpmLow = kDefaultSpeed;
    s.LoadHigh = kFullLoad;
    s.LoadLow = kFullLoad;
    s.OilTempHigh = kOilTemperature;
    s.OilTempLow = kOilTemperature;
}

// ---- Catalogue mode and unit system at load -------------------------------------------

StartModeAndUnits StartModeAndUnitSystem(std::string_view regionWord, std::string_view customUnitSystem) {
    // The North American catalogue comes in yard-pound units; every other region in SI.
    StartModeAndUnits start{0, 0};
    if (regionWord == "Pjpn") start = {4, 0};
    if (regionWord == "Pusa") start = {1, 2};
    if (regionWord == "Peur") start = {2, 0};
    if (regionWord == "Paus") start = {3, 0};
    // Runs after the region so that it replaces only the unit system: "Pusa" with "SI" gives mode
    // 1 and system 0. Any other word keeps the region's choice.
    if (customUnitSystem == "SI") start.unitSystem = 0;
    if (customUnitSystem == "GI") start.unitSystem = 1;
    if (customUnitSystem == "FI") start.unitSystem = 2;
    return start;
}

}  // namespace verko::recip
