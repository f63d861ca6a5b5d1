#include "platform/services/list_control_adapter.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <memory>

#include "platform/testing/program_folder.h"

using namespace verko;

namespace {

QApplication& App() {
    static int argc = 1;
    static char name[] = "qt_services_tests";
    static char* argv[] = {name, nullptr};
    static auto* app = new QApplication(argc, argv);
    return *app;
}

}  // namespace

TEST(ComboBoxListControl, RefrigerantLibraryFillsARealComboBox) {
    App();
    QComboBox box;
    box.addItem("first");
    services::ComboBoxListControl list(&box);
    automation::IUnknown* arg = list.AsUnknown();
    ASSERT_EQ(verko::testing::TestVelmic().EntryComboBox_AddItem(&arg), automation::kOk);
    ASSERT_EQ(box.count(), 21);
    EXPECT_EQ(box.itemText(0), "first");
    EXPECT_EQ(box.itemText(1), "AMMONIA");
    EXPECT_EQ(box.itemText(3), "R134a");
    EXPECT_EQ(box.itemText(20), "R410A");
    EXPECT_EQ(box.currentIndex(), 0);  // nothing selected by the fill
}

TEST(ComboBoxListControl, AGoneBoxIsRefusedNotTouched) {
    App();
    auto box = std::make_unique<QComboBox>();
    services::ComboBoxListControl list(box.get());
    box.reset();
    EXPECT_EQ(list.AddItem("x"), automation::kPointer);
}
