#pragma once
// Unit combo boxes filled from the unit-name lists of the application layer
// (platform/appdata/units.h).

#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>

class QComboBox;

namespace verko::forms {

// A unit-name list: items 1..n are names, item 0 the count n as text.
using UnitItemList = std::string (*)(std::int16_t index);

// Adds items 1..n of a list to each box, item by item, in the order the boxes are given;
// what a box held stays.
void AddUnitListItems(UnitItemList list, std::span<QComboBox* const> boxes);
void AddUnitListItems(UnitItemList list, std::initializer_list<QComboBox*> boxes);

}  // namespace verko::forms
