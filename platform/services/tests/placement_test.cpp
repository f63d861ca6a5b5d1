/*
 * Checks the arithmetic that centres and cascades windows in twips, then the same placement on
 * real widgets in whole pixels. A pixel is 15 twips throughout. Expected window positions are
 * computed from the actual screen, because its size and origin differ between machines.
 */
#include "platform/services/placement.h"

#include <gtest/gtest.h>

#include <QScreen>
#include <QWidget>
#include <cmath>

#include "platform/services/twips.h"
#include "platform/testing/qt_application.h"

using namespace verko::services;

TEST(Placement, CentredAndCascadedPositions) {
    struct Case {
        TwipsSize screen, form;
        int steps;
        double left, top;
    };
    // Each position is half the free space plus the steps. For a form of 8370 x 4485 and one step,
    // left is (19200 - 8370) / 2 + 209 = 5624 and top is 4957.5 + 224 = 5181.5. A form larger than
    // the screen gets a negative position and is not moved to 0.
    const Case cases[] = {
        {{19200, 14400}, {8000, 6000}, 0, 5600, 4200},
        {{19200, 14400}, {8000, 6000}, 1, 5800, 4500},  // 8000 \ 40 = 200, 6000 \ 20 = 300
        {{19200, 14400}, {8000, 6000}, 2, 6000, 4800},
        {{19200, 14400}, {8355, 4515}, 0, 5422.5, 4942.5},
        {{19200, 14400}, {8370, 4485}, 1, 5624, 5181.5},    // 8370 \ 40 = 209, 4485 \ 20 = 224
        {{19200, 14400}, {9585, 4755}, 2, 5285.5, 5296.5},  // 9585 \ 40 = 239, 4755 \ 20 = 237
        {{6000, 4000}, {8000, 6000}, 0, -1000, -1000},      // larger than the screen
    };
    for (const Case& c : cases) {
        const TwipsPoint at = CascadedPosition(c.screen, c.form, c.steps);
        EXPECT_DOUBLE_EQ(at.left, c.left) << c.form.width << " steps " << c.steps;
        EXPECT_DOUBLE_EQ(at.top, c.top) << c.form.height << " steps " << c.steps;
    }
}

TEST(Placement, TheCascadeStepRoundsTheSizeHalfToEvenThenDividesWithoutRemainder) {
    struct Case {
        double width, height, left, top;
    };
    const Case cases[] = {
        {8000, 6000, 200, 300},     {8039, 6019, 200, 300}, {8039.5, 6019.5, 201, 301},
        {8038.5, 6018.5, 200, 300}, {39.4, 19.4, 0, 0},     {0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        const TwipsPoint step = CascadeStep({c.width, c.height});
        EXPECT_EQ(step.left, c.left) << c.width;
        EXPECT_EQ(step.top, c.top) << c.height;
    }
}

TEST(Twips, ToPixelsRoundsToTheNearestAndStaysFiniteForAnyInput) {
    struct Case {
        double twips;
        int pixels;
    };
    // Halves go away from zero here, unlike in the cascade step: 7.5 / 15 = 0.5 becomes 1, and
    // -7.5 becomes -1. Huge and infinite values stop at a million pixels either way, and NaN
    // becomes 0.
    const Case cases[] = {
        {0, 0},
        {7.4, 0},
        {7.5, 1},
        {-7.5, -1},
        {8355, 557},
        {1e300, 1000000},
        {-1e300, -1000000},
        {HUGE_VAL, 1000000},
        {-HUGE_VAL, -1000000},
        {std::nan(""), 0},
    };
    for (const Case& c : cases) EXPECT_EQ(TwipsToPixels(c.twips), c.pixels) << c.twips;
    EXPECT_EQ(PixelsToTwips(557), 8355);
    // An inch is 1440 twips, so at 600 dots an inch it is 600 dots, and 300 dots are half an inch
    // or 720 twips.
    EXPECT_DOUBLE_EQ(TwipsToDots(1440, 600), 600);
    EXPECT_DOUBLE_EQ(DotsToTwips(300, 600), 720);
}

TEST(Placement, AWindowIsCentredOnItsScreenInWholePixels) {
    verko::testing::TestApplication();
    QWidget window;
    ResizeTwips(window, 8010, 6000);  // 534 x 400 pixels
    EXPECT_EQ(window.size(), QSize(534, 400));
    const TwipsSize screen = ScreenSizeTwips(window);
    const QRect screenRect = window.screen()->geometry();
    EXPECT_EQ(screen.width, screenRect.width() * 15.0);

    CenterWindow(window);
    // The screen's own origin is added because a screen of a larger desktop need not start at 0,
    // 0.
    EXPECT_EQ(window.pos().x(), screenRect.left() + TwipsToPixels((screen.width - 8010) / 2));
    EXPECT_EQ(window.pos().y(), screenRect.top() + TwipsToPixels((screen.height - 6000) / 2));
    CenterWindow(window, 2);
    EXPECT_EQ(window.pos().x(), screenRect.left() + TwipsToPixels((screen.width - 8010) / 2 + 400));
    EXPECT_EQ(window.pos().y(), screenRect.top() + TwipsToPixels((screen.height - 6000) / 2 + 600));
}

TEST(Placement, ControlsArePlacedInTwipsOfTheirParent) {
    verko::testing::TestApplication();
    QWidget form;
    QWidget box(&form);
    SetGeometryTwips(box, 1500, 300, 1215, 285);
    // All four values divide evenly by 15, so reading them back below gives exactly the twips put
    // in.
    EXPECT_EQ(box.geometry(), QRect(100, 20, 81, 19));
    const TwipsPoint at = PositionTwips(box);
    EXPECT_EQ(at.left, 1500);
    EXPECT_EQ(at.top, 300);
    const TwipsSize size = OuterSizeTwips(box);
    EXPECT_EQ(size.width, 1215);
    EXPECT_EQ(size.height, 285);
    MoveTwips(box, {7.4, 22.6});  // to the nearest pixel
    // 7.4 / 15 is just under half a pixel and gives 0; 22.6 / 15 is just over one and a half and
    // gives 2.
    EXPECT_EQ(box.pos(), QPoint(0, 2));
}
