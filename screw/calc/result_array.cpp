/*
 * Keeps one column of cells for each point of a calculation and fills a column from the program
 * state. StoreResultColumn does its unit conversion first, sizes the array to the point and then
 * writes its cells through Cell. Readers go through At, Value or Text, which answer out-of-range
 * requests with an empty result, while Cell grows the array for a new point and throws on a bad
 * row.
 */
#include "screw/calc/result_array.h"

#include "screw/calc/engutil_objects.h"
#include "screw/calc/program_state.h"

namespace verko::screw {

namespace {

// At returns a reference, so the empty answer needs an object that outlives the call.
const ResultArrayCell kEmptyCell{};

}  // namespace

void ResultArray::Resize(int lastPoint) {
    // Column 0 exists too, so lastPoint 3 gives four columns; a negative lastPoint drops them all.
    columns_.resize(lastPoint < 0 ? 0 : static_cast<std::size_t>(lastPoint) + 1);
}

const ResultArrayCell& ResultArray::At(int row, int point) const {
    // LastPoint() is 0 for an empty array as well, so point 0 would pass the range test without
    // the check on columns_.
    if (row < 0 || row > kLastRow || point < 0 || point > LastPoint() || columns_.empty()) return kEmptyCell;
    return columns_[static_cast<std::size_t>(point)][static_cast<std::size_t>(row)];
}

ResultArrayCell& ResultArray::Cell(int row, int point) {
    // Growing may move the columns, so references from earlier At or Cell calls must not be kept
    // across this.
    if (point > LastPoint() || columns_.empty()) Resize(point);
    // at() throws std::out_of_range for a negative point or a row outside 0..110.
    return columns_.at(static_cast<std::size_t>(point)).at(static_cast<std::size_t>(row));
}

double ResultArray::Value(int row, int point) const {
    const ResultArrayCell& cell = At(row, point);
    if (const double* value = std::get_if<double>(&cell)) return *value;
    return 0;
}

std::string ResultArray::Text(int row, int point) const {
    const ResultArrayCell& cell = At(row, point);
    if (const std::string* text = std::get_if<std::string>(&cell)) return *text;
    return {};
}

void StoreResultColumn(ScrewState& s, std::int16_t n) {
    if (n < 1) return;
    // Row 52 first: a failed conversion then leaves the array as it was.
    const double capacityKw = Convert(&engutil::_UnitConv::HeatKcalHToKw, s.gCapacity);

    ResultArray& a = s.gResultArray;
    // Resize also cuts: storing point 2 while 5 are held drops points 3 to 5, so points are stored
    // in ascending order.
    a.Resize(n);
    const auto put = [&a, n](int row, ResultArrayCell value) { a.Cell(row, n) = std::move(value); };
    put(1, s.gEffAdiabatic);
    put(2, s.gEffAdiabaticL);
    put(3, s.gEffIsothermal);
    put(4, s.gEffIsothermalL);
    put(5, s.gCapacity);
    put(6, s.gVthH);
    put(7, s.gPower);
    put(8, s.gRpmH);
    put(9, s.gLoadL);
    put(10, s.gTc);
    put(11, s.gTe);
    put(12, s.gSh);
    put(13, s.gSc);
    put(14, s.gSuctionTemp);
    put(15, s.gToil);
    put(16, s.gPs);
    put(17, s.gPd);
    put(18, s.gPoil);
    put(19, s.gDropSuction);
    put(20, s.gDropDischarge);
    put(21, s.gVth);
    // A share of the full-load value: 0.6 against 0.8 stores 0.75.
    put(22, s.gEv / s.gEvFullLoad);
    put(23, s.gTd);
    put(24, s.gSuctionFlow);
    put(25, s.gSuctionMassFlow);
    put(26, s.gOilInjH);
    put(27, s.gOilJorH);
    put(28, s.gOilFsiH);
    put(29, s.gOilTotalH);
    put(30, s.gOilHeat);
    put(31, s.gVthL);
    put(32, s.gDPoil);
    put(33, s.gLoadH);
    put(34, s.gPsatTc);
    put(35, s.gPsatTe);
    put(36, s.gRpmL);
    put(37, s.gShAdded);
    put(38, s.gOilTempRise);
    put(39, s.gShm);
    put(40, s.gScm);
    put(41, s.gPortLoad);
    put(42, s.gEcoMassFlow);
    put(43, s.gSideLoadMassFlow);
    put(44, s.gViH);
    put(45, s.gViL);
    put(46, s.gEvL / s.gEvFullLoadL);
    put(47, s.gEv);
    put(48, s.gOilCoolDMassFlow);
    put(49, s.gPm);
    put(50, s.gTm);
    put(51, s.gPortMassFlow);
    // The calculation stores only points with a power above 0.
    put(52, capacityKw / s.gPower);
    put(53, s.gInjectionMassFlow);
    put(54, s.gOilCoolAFlow);
    put(55, s.gSuctionTempH);
    put(56, s.gSuctionTempL);
    put(57, s.gEvFactorH);
    put(58, s.gEvFactorL);
    put(59, s.gPowerFactorH);
    put(60, s.gPowerFactorL);
    put(61, s.gEvH);
    put(62, s.gEvL);
    // The model rows 63 to 66 hold text, for which Value gives 0.
    put(63, s.gModelLabelH);
    put(64, s.gModelLabelL);
    put(65, s.gShortLabelH);
    put(66, s.gShortLabelL);
    put(67, s.gEvH / s.gEvFullLoad);
    put(68, s.gVthL / s.gVthH);
    put(69, s.gOilInjL);
    put(70, s.gOilJorL);
    put(71, s.gOilFsiL);
    put(72, s.gOilTotalL);
    put(73, s.gOilTotalH + s.gOilTotalL);
    put(74, s.gOilHeatH);
    put(75, s.gOilHeatL);
    put(76, s.gEcoHeat);
    put(77, s.gDischargeMassFlow);
    put(78, s.gTdH);
    put(79, s.gTdL);
    // CheckCompoundResults passes these same two products to the efficiency check of each stage.
    put(80, s.gVthH * s.gEvH);
    put(81, s.gVthL * s.gEvL);
    put(82, s.gPowerH);
    put(83, s.gPowerL);
    put(84, s.gOilTptbH);
    put(85, s.gOilMainH);
    put(86, s.gOilSideH);
    put(87, s.gOilTptbL);
    put(88, s.gOilMainL);
    put(89, s.gOilSideL);
    put(90, s.gDischargeFlow);
    put(91, s.gPortFlow);
    put(92, s.gEcoFlow);
    put(93, s.gOilCoolDFlow);
    put(94, s.gSideLoadFlow);
    put(95, s.gEffAdiabaticH);
    put(96, s.gEffIsothermalH);
    put(97, s.gJacketFlow);
    put(98, s.gJacketMassFlow);
    put(99, s.gJacketHeat);
    put(100, s.gCapacitySaved);
    put(101, s.gPowerSaved);
    put(102, s.gOilSpecHeat);
    // Keep kLastStoredRow equal to the last row written here.
    put(103, s.gOilDensity);
}

}  // namespace verko::screw
