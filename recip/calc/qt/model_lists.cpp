/*
 * Fills the model boxes of the calculation screens from catalogue lists whose items are asked for
 * by number. A screen procedure finds its controls by name, then fills series, cylinders and load
 * steps in that order, because each list depends on the first item that the one before it wrote
 * through ScreenModel. The lists themselves are built in Fill, which takes the count from item 0
 * and keeps the box silent while it works.
 */
#include "recip/calc/qt/model_lists.h"

#include <QColor>
#include <QComboBox>
#include <QLineEdit>
#include <QPalette>
#include <QSignalBlocker>
#include <QWidget>
#include <functional>
#include <optional>
#include <stdexcept>

#include "platform/runtime/number_semantics.h"
#include "recip/calc/catalogue/model_catalogue.h"

namespace verko::recip {
namespace {

// Item i of a catalogue list; item 0 is the count.
using ItemOf = std::function<std::string(std::int16_t)>;

// The default capacity step is shown in green.
const QColor kDefaultStepColour(0, 255, 0);

// A number as the general numeric text shows it: " 4", " 100".
QString NumberText(std::string_view item) {
    return QString::fromStdString(rt::Str(rt::Val(item)));
}

// An exact search for " 4" does not find an item "4", so an editable box may end with no selected
// item and still show the text. The text goes in after the index, because setting the index
// overwrites the edit field.
void ShowText(QComboBox& box, const QString& text) {
    if (box.isEditable()) {
        box.setCurrentIndex(box.findText(text));
        box.setEditText(text);
    } else {
        // Without the blanks " 4" finds the item "4"; with no such item the index becomes -1 and
        // the box shows nothing.
        box.setCurrentIndex(box.findText(text.trimmed()));
    }
}

// Clears the box, shows `text` and lists items 1..count. The text is shown again at the
// end because listing into an empty box selects the first item.
void Fill(QComboBox& box, const QString& text, const ItemOf& item) {
    // Blocks the signals of this box only, until the function returns, so slots do not run on a
    // half-filled list.
    const QSignalBlocker quiet(&box);
    box.clear();
    ShowText(box, text);
    // A count that does not convert to a 16-bit integer counts as 0, and the box then gets no
    // items.
    const auto count = static_cast<std::int16_t>(rt::CInt(rt::Val(item(0))).value_or(0));
    for (std::int16_t i = 1; i <= count; ++i) box.addItem(QString::fromStdString(item(i)));
    ShowText(box, text);
}

// The first series is stored before the box is filled, and the number lists filled next read it
// from there.
void FillSeries(QComboBox& combo, std::string& firstSeries, const ItemOf& item) {
    firstSeries = item(1);
    Fill(combo, QString::fromStdString(firstSeries), item);
}

// A list of numbers that depends on the series; nothing to list for an unknown series.
void FillNumbers(QComboBox& combo, std::int16_t& first,
                 const std::function<std::optional<std::string>(std::int16_t)>& option) {
    const std::optional<std::string> firstItem = option(1);
    // Only item 1 decides whether the series is known. The early return leaves `first` alone, so
    // the caller keeps its previous number.
    if (!firstItem) {
        const QSignalBlocker quiet(&combo);
        combo.clear();
        return;
    }
    first = rt::CInt(rt::Val(*firstItem)).value_or(0);
    // An item the catalogue does not give is listed as empty text instead of ending the list.
    Fill(combo, NumberText(*firstItem), [&](std::int16_t i) { return option(i).value_or(""); });
}

// The search goes through all nested children and needs both the name and the control type to
// match; a control of another type under the same name counts as missing.
template <typename Control>
Control& Find(QWidget& screen, const char* name) {
    auto* control = screen.findChild<Control*>(QString::fromLatin1(name));
    if (!control) throw std::logic_error(std::string("model control missing on the screen: ") + name);
    return *control;
}

// Holds references to controls the screen owns, so it must not outlive the screen.
struct StageControls {
    QComboBox& series;
    QComboBox& cylinders;
    QLineEdit& speed;
    QComboBox& load;
};

StageControls FindStage(QWidget& screen, const char* series, const char* cylinders, const char* speed,
                        const char* load) {
    return {Find<QComboBox>(screen, series), Find<QComboBox>(screen, cylinders),
            Find<QLineEdit>(screen, speed), Find<QComboBox>(screen, load)};
}

// The order matters: the first call writes model.series, which picks the cylinder list, and the
// second writes model.cylinders, which with the series picks the load steps. ScreenModel is const
// here, but its members are references, so the caller's variables change.
void FillSingleStageMachine(const StageControls& c, std::int16_t oldSeries, const ScreenModel& model) {
    FillSingleStageSeriesList(c.series, oldSeries, model.series);
    FillCylinderList(c.cylinders, model.series, model.cylinders);
    c.speed.setText(QString::fromStdString(rt::StrSingle(model.speed)));
    FillLoadStepList(c.load, model.series, model.cylinders);
}

}  // namespace

void FillSingleStageSeriesList(QComboBox& combo, std::int16_t oldSeries, std::string& firstSeries) {
    FillSeries(combo, firstSeries,
               [oldSeries](std::int16_t i) { return SingleStageSeriesItem(oldSeries, i); });
}

void FillTwoStageSeriesList(QComboBox& combo, std::int16_t oldSeries, std::string& firstSeries) {
    FillSeries(combo, firstSeries, [oldSeries](std::int16_t i) { return TwoStageSeriesItem(oldSeries, i); });
}

void FillRefrigerantList(QComboBox& combo) {
    Fill(combo, QString::fromStdString(RefrigerantListItem(1)), RefrigerantListItem);
}

void FillCylinderList(QComboBox& combo, std::string_view series, std::int16_t& firstCount) {
    FillNumbers(combo, firstCount, [series](std::int16_t i) { return CylinderCountOption(series, i); });
}

void FillTwoStageCylinderList(QComboBox& combo, std::string_view series, std::int16_t& firstCode) {
    FillNumbers(combo, firstCode, [series](std::int16_t i) { return TwoStageCylinderCode(series, i); });
}

void FillLoadStepList(QComboBox& combo, std::string_view series, std::int16_t cylindersOrCode) {
    // Full capacity is the default step, whatever the model lists.
    QPalette palette = combo.palette();
    // Both roles are set because an edit field draws with Text and a box without one usually with
    // ButtonText.
    palette.setColor(QPalette::Text, kDefaultStepColour);
    palette.setColor(QPalette::ButtonText, kDefaultStepColour);
    combo.setPalette(palette);
    // The shown text does not come from item 1 as in the other lists, and there is no out-argument
    // for the step.
    Fill(combo, NumberText("100"), [series, cylindersOrCode](std::int16_t i) {
        return LoadStepPercent(series, cylindersOrCode, i).value_or("");
    });
}

void FillSingleStageCompressorLists(QWidget& frmResin, std::int16_t oldSeries, const ScreenModel& model) {
    const StageControls controls = FindStage(frmResin, "cboSeri", "cboCyl", "txtRpm", "cboLoad");
    FillSingleStageMachine(controls, oldSeries, model);
}

void FillUnitTwoStageCompressorLists(QWidget& frmReCom, std::int16_t oldSeries, const ScreenModel& model) {
    const StageControls c = FindStage(frmReCom, "cboSeri", "cboCyl", "txtRpm", "cboLoad");
    FillTwoStageSeriesList(c.series, oldSeries, model.series);
    FillTwoStageCylinderList(c.cylinders, model.series, model.cylinders);
    c.speed.setText(QString::fromStdString(rt::StrSingle(model.speed)));
    FillLoadStepList(c.load, model.series, model.cylinders);
}

void FillCompoundCompressorLists(QWidget& frmReSepa, std::int16_t oldSeries, const ScreenModel& highStage,
                                 const ScreenModel& lowStage) {
    // The controls of both stages are found before either is filled, so a missing one throws while
    // all the boxes still have their old contents.
    const StageControls high = FindStage(frmReSepa, "cboSeriH", "cboCylH", "txtRpmH", "cboLoadH");
    const StageControls low = FindStage(frmReSepa, "cboSeriL", "cboCylL", "txtRpmL", "cboLoadL");
    FillSingleStageMachine(high, oldSeries, highStage);
    FillSingleStageMachine(low, oldSeries, lowStage);
}

}  // namespace verko::recip
