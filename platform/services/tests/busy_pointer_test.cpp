#include "platform/services/busy_pointer.h"

#include <gtest/gtest.h>

#include "platform/testing/qt_application.h"

using namespace verko::services;

TEST(BusyPointer, IsOneStateNotAStack) {
    verko::testing::TestApplication();
    ShowHourglass();
    ShowHourglass();
    EXPECT_TRUE(IsHourglassShown());
    ASSERT_NE(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);

    ShowDefaultPointer();
    EXPECT_FALSE(IsHourglassShown());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    ShowDefaultPointer();  // nothing more to undo
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST(BusyPointer, TheGuardEndsTheHourglassEvenWhenTheWorkEndedItEarly) {
    verko::testing::TestApplication();
    {
        HourglassGuard busy;
        EXPECT_TRUE(IsHourglassShown());
        ShowDefaultPointer();
        ShowHourglass();
    }
    EXPECT_FALSE(IsHourglassShown());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}
