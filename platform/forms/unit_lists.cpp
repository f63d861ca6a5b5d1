#include "platform/forms/unit_lists.h"

#include <QComboBox>

#include "platform/runtime/number_semantics.h"

namespace verko::forms {

void AddUnitListItems(UnitItemList list, std::span<QComboBox* const> boxes) {
    const auto count = static_cast<std::int16_t>(rt::Val(list(0)));
    for (std::int16_t i = 1; i <= count; ++i) {
        const QString name = QString::fromStdString(list(i));
        for (QComboBox* box : boxes) box->addItem(name);
    }
}

void AddUnitListItems(UnitItemList list, std::initializer_list<QComboBox*> boxes) {
    AddUnitListItems(list, std::span<QComboBox* const>(boxes.begin(), boxes.size()));
}

}  // namespace verko::forms
