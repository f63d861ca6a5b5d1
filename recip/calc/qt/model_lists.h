#pragma once
// Filling the model combo boxes of the calculation screens from the catalogue lists:
// series, refrigerants, cylinder counts or codes and capacity steps.
//
// Every filler clears the box, shows item 1 as the box's text (series and refrigerants as
// they stand, numbers in the general numeric form " 4"), and lists all items. An editable
// box shows that text exactly; a box without an edit field can show only its items and
// selects the one that reads the same without blanks. Filling raises no change signals:
// the caller takes the first item from the out-argument instead.

#include <cstdint>
#include <string>
#include <string_view>

class QComboBox;
class QWidget;

namespace verko::recip {

// The single-stage or the two-stage series, the old series added when `oldSeries` is not 0;
// `firstSeries` gets item 1.
void FillSingleStageSeriesList(QComboBox& combo, std::int16_t oldSeries, std::string& firstSeries);
void FillTwoStageSeriesList(QComboBox& combo, std::int16_t oldSeries, std::string& firstSeries);
void FillRefrigerantList(QComboBox& combo);
// The cylinder counts (or two-stage codes) of the series; the first one goes to the
// out-argument. A series the catalogue does not know leaves the box empty and the
// out-argument as it was.
void FillCylinderList(QComboBox& combo, std::string_view series, std::int16_t& firstCount);
void FillTwoStageCylinderList(QComboBox& combo, std::string_view series, std::int16_t& firstCode);
// The capacity steps of the model. The box reads " 100" in green even when the model has
// no steps to list.
void FillLoadStepList(QComboBox& combo, std::string_view series, std::int16_t cylindersOrCode);

// The model the screen stands on while its lists are filled: the series and cylinder
// count (or code) become the first items of the new lists; the speed is only shown.
struct ScreenModel {
    std::string& series;
    std::int16_t& cylinders;
    float speed;
};

// The screens' list procedures, called at load and when the old-series menu item changes
// (`oldSeries` is its check state). The controls are found by their names; a screen
// without one of them is a programming error (std::logic_error).
// frmResin: cboSeri, cboCyl, txtRpm, cboLoad.
void FillSingleStageCompressorLists(QWidget& frmResin, std::int16_t oldSeries, const ScreenModel& model);
// frmReCom: the same controls over the two-stage series and cylinder codes.
void FillUnitTwoStageCompressorLists(QWidget& frmReCom, std::int16_t oldSeries, const ScreenModel& model);
// frmReSepa: the high stage (cboSeriH, cboCylH, txtRpmH, cboLoadH), then the low stage
// (cboSeriL, cboCylL, txtRpmL, cboLoadL), both over the single-stage series.
void FillCompoundCompressorLists(QWidget& frmReSepa, std::int16_t oldSeries, const ScreenModel& highStage,
                                 const ScreenModel& lowStage);

}  // namespace verko::recip
