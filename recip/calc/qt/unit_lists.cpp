/*
 * Fills the unit boxes of the three calculation screens. Each screen has a table of box names
 * grouped by kind of unit, and one shared routine looks the boxes up, empties them and adds the
 * list that belongs to each group. A box is added to a screen's filling by naming it in the right
 * group of its table.
 */
#include "recip/calc/qt/unit_lists.h"

#include <QComboBox>
#include <QWidget>
#include <stdexcept>
#include <vector>

#include "platform/appdata/units.h"
#include "platform/forms/unit_lists.h"
#include "recip/shared_layers.h"

namespace verko::recip {
namespace {

// The unit boxes of one screen by list, each group in the order it is filled.
struct ScreenUnitBoxes {
    std::vector<const char*> temperature;
    std::vector<const char*> pressure;
    std::vector<const char*> capacity;
    std::vector<const char*> power;
};

// The names must equal the object names on the screen; a wrong one shows only when the lists are
// filled, as an exception.
const ScreenUnitBoxes kSingleStageBoxes{
    {"cboTc", "cboTe", "cboSh", "cboSc"}, {"cboPc", "cboPe"}, {"cboRT", "cboRequiredRT"}, {"cboKW"}};
const ScreenUnitBoxes kUnitTwoStageBoxes{{"cboTc", "cboTe", "cboSh", "cboSc", "cboTm", "cboShm", "cboScm"},
                                         {"cboPc", "cboPm", "cboPe"},
                                         {"cboRT", "cboRequiredRT"},
                                         {"cboKW"}};
// No required capacity here: the compound screen has no model search.
const ScreenUnitBoxes kCompoundBoxes{{"cboTc", "cboTe", "cboSh", "cboSc", "cboTm", "cboShm", "cboScm"},
                                     {"cboPc", "cboPm", "cboPe"},
                                     {"cboRT"},
                                     {"cboKW"}};

// Returns the boxes in the order of the names. The screen keeps ownership of them.
std::vector<QComboBox*> FindBoxes(QWidget& screen, const std::vector<const char*>& names) {
    std::vector<QComboBox*> boxes;
    for (const char* name : names) {
        auto* box = screen.findChild<QComboBox*>(QString::fromLatin1(name));
        if (!box) throw std::logic_error(std::string("unit combo box missing on the screen: ") + name);
        boxes.push_back(box);
    }
    return boxes;
}

void FillScreenUnitLists(QWidget& screen, const ScreenUnitBoxes& names) {
    // All four groups are looked up before anything is cleared, so a missing box throws with every
    // list still intact.
    const auto temperature = FindBoxes(screen, names.temperature);
    const auto pressure = FindBoxes(screen, names.pressure);
    const auto capacity = FindBoxes(screen, names.capacity);
    const auto power = FindBoxes(screen, names.power);
    // Emptying first keeps entries of an earlier filling from staying in the boxes.
    for (const auto* group : {&temperature, &pressure, &capacity, &power})
        for (QComboBox* box : *group) box->clear();
    // The four box vectors have the same type, so the compiler does not notice a list paired with
    // the wrong group.
    AddUnitListItems(TempUnitItem, temperature);
    AddUnitListItems(PressureUnitItem, pressure);
    AddUnitListItems(CapacityUnitItem, capacity);
    AddUnitListItems(KwHpUnitItem, power);
}

}  // namespace

void FillSingleStageUnitLists(QWidget& frmResin) {
    FillScreenUnitLists(frmResin, kSingleStageBoxes);
}
void FillUnitTwoStageUnitLists(QWidget& frmReCom) {
    FillScreenUnitLists(frmReCom, kUnitTwoStageBoxes);
}
// cboRequiredRT is not looked up here, so its absence from this screen does not throw.
void FillCompoundUnitLists(QWidget& frmReSepa) {
    FillScreenUnitLists(frmReSepa, kCompoundBoxes);
}

}  // namespace verko::recip
