/*
 * Checks that a library can fill a Qt combo box through the adapter's automation interface, and
 * that the adapter notices when its box has been deleted.
 */
#include "platform/services/list_control_adapter.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/testing/program_folder.h"
#include "platform/testing/qt_application.h"
#include "refrigerant/testing/test_velmic.h"

using namespace verko;

TEST(ComboBoxListControl, RefrigerantLibraryFillsARealComboBox) {
    verko::testing::TestApplication();
    QComboBox box;
    box.addItem("first");
    services::ComboBoxListControl list(&box);
    automation::IUnknown* arg = list.AsUnknown();
    ASSERT_EQ(verko::testing::TestVelmic().EntryComboBox_AddItem(&arg), automation::kOk);
    // One item from before plus 20 from the library, which are appended at indexes 1 to 20.
    ASSERT_EQ(box.count(), 21);
    EXPECT_EQ(box.itemText(0), "first");
    EXPECT_EQ(box.itemText(1), "AMMONIA");
    EXPECT_EQ(box.itemText(3), "R134a");
    EXPECT_EQ(box.itemText(20), "R410A");
    EXPECT_EQ(box.currentIndex(), 0);  // nothing selected by the fill
}

TEST(ComboBoxListControl, AGoneBoxIsRefusedNotTouched) {
    verko::testing::TestApplication();
    auto box = std::make_unique<QComboBox>();
    services::ComboBoxListControl list(box.get());
    // The adapter now outlives its box, so AddItem must return an error instead of using the old
    // pointer.
    box.reset();
    EXPECT_EQ(list.AddItem("x"), automation::kPointer);
}
