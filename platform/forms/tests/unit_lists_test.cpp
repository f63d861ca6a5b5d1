// Unit combo boxes filled from a unit-name list.
#include "platform/forms/unit_lists.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QStringList>

#include "platform/appdata/units.h"
#include "platform/testing/qt_application.h"

namespace verko::forms {
namespace {

QStringList Items(const QComboBox& box) {
    QStringList items;
    for (int i = 0; i < box.count(); ++i) items << box.itemText(i);
    return items;
}

TEST(UnitLists, EveryBoxTakesTheListAfterWhatItHeld) {
    verko::testing::TestApplication();
    const QStringList pressure{"MPaA", "kPaA", "barA", "kgf/cm2A", "PSIA"};
    QComboBox pd, ps;
    pd.addItem("stale");
    AddUnitListItems(appdata::PressureUnitItem, {&pd, &ps});
    EXPECT_EQ(Items(pd), QStringList{"stale"} + pressure);  // adding does not clear
    EXPECT_EQ(Items(ps), pressure);
}

}  // namespace
}  // namespace verko::forms
