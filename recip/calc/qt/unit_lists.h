#pragma once
// Filling the unit combo boxes of the calculation screens from the unit-name lists
// (the forms kit adds the items: platform/forms/unit_lists.h).

class QWidget;

namespace verko::recip {

// Clear the screen's unit combo boxes and fill them with the temperature, pressure,
// capacity and power lists. The boxes are found by their control names; a screen
// without one of them is a programming error (std::logic_error).
void FillSingleStageUnitLists(QWidget& frmResin);
void FillUnitTwoStageUnitLists(QWidget& frmReCom);
void FillCompoundUnitLists(QWidget& frmReSepa);

}  // namespace verko::recip
