/*
 * Checks that the hourglass is a single on/off state, seen in QApplication's override cursor, and
 * that the scoped helpers leave it as they should. The cursor belongs to the whole process, so
 * each test ends with the default pointer for the next one.
 */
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

    // One call has to undo both ShowHourglass calls; on Qt's own stack of override cursors a
    // single restore would leave one behind.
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

// A box waits under the default pointer; the work it interrupted goes on as it was.
TEST(BusyPointer, ABoxWaitsUnderTheDefaultPointerAndTheWorkGoesOnAsItWas) {
    verko::testing::TestApplication();
    for (const bool busy : {true, false}) {
        SCOPED_TRACE(busy);
        if (busy) ShowHourglass();
        {
            DefaultPointerWhileBoxWaits waiting;
            EXPECT_FALSE(IsHourglassShown());
            EXPECT_EQ(QApplication::overrideCursor(), nullptr);
        }
        EXPECT_EQ(IsHourglassShown(), busy);
        // Clears the hourglass of the first pass, so that the second starts without one.
        ShowDefaultPointer();
    }
}
