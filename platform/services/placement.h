#pragma once
// Placing and sizing windows and controls in twips. The arithmetic is kept apart from
// the widgets so that it can be checked with plain numbers.

#include <string_view>

class QWidget;

namespace verko::services {

struct TwipsPoint {
    double left = 0;
    double top = 0;
};
struct TwipsSize {
    double width = 0;
    double height = 0;
};

// The position that centres a form of `form` size on a screen of `screen` size:
// ((screen width - form width) / 2, (screen height - form height) / 2).
TwipsPoint CenteredPosition(TwipsSize screen, TwipsSize form);
// One cascade step of a form: its width rounded to a whole number (half to even) and
// divided by 40 without remainder, its height likewise divided by 20.
TwipsPoint CascadeStep(TwipsSize form);
// The centred position moved by `steps` cascade steps right and down.
TwipsPoint CascadedPosition(TwipsSize screen, TwipsSize form, int steps);

// ---- Widgets -----------------------------------------------------------------------------

// The size of the screen a window is on (the primary screen when it is on none), whole
// screen, not only the free area.
TwipsSize ScreenSizeTwips(const QWidget& window);
// The outer size of a window (with its frame once the window system has framed it) or the
// size of a control.
TwipsSize OuterSizeTwips(const QWidget& widget);
// The outer top-left corner of a window on the screen, or of a control in its parent.
TwipsPoint PositionTwips(const QWidget& widget);
// Moves the outer top-left corner there.
void MoveTwips(QWidget& widget, TwipsPoint position);
// Places and sizes a control in its parent (or a window's client area on the screen).
void SetGeometryTwips(QWidget& widget, double left, double top, double width, double height);
// Sizes a window's client area.
void ResizeTwips(QWidget& widget, double width, double height);

// Centres a window on its screen and moves it by `cascadeSteps` cascade steps.
void CenterWindow(QWidget& window, int cascadeSteps = 0);

// The width in pixels a window needs to show `title` whole in its title bar: the title in
// a bold face a fifth larger than the window's font, as window managers draw titles, and
// room for the window's icon and its three buttons.
int WidthForTitle(const QWidget& window, std::string_view title);

}  // namespace verko::services
