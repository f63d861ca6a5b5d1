#pragma once
// Filling the unit combo boxes of the calculation screens from the unit-name lists.

#include <cstdint>
#include <initializer_list>
#include <string>

class QComboBox;
class QWidget;

namespace verko::recip {

// A unit-name list: items 1..n are names, item 0 the count n as text.
using UnitItemList = std::string (*)(std::int16_t index);

// Adds items 1..n of a list to each box, item by item, in the order the boxes are given.
void AddUnitListItems(UnitItemList list, std::initializer_list<QComboBox*> boxes);

// Clear the screen's unit combo boxes and fill them with the temperature, pressure,
// capacity and power lists. The boxes are found by their control names; a screen
// without one of them is a programming error (std::logic_error).
void FillSingleStageUnitLists(QWidget& frmResin);
void FillUnitTwoStageUnitLists(QWidget& frmReCom);
void FillCompoundUnitLists(QWidget& frmReSepa);

}  // namespace verko::recip
