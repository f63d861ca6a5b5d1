/*
 * Converts between the twips that callers use and the pixels that Qt widgets use, and works out
 * where a window goes on its screen. The arithmetic functions take and return plain numbers; the
 * widget functions read sizes from Qt, convert them, and hand the results back to Qt as pixels.
 * CenterWindow joins the two: it measures screen and window, computes the cascaded position,
 * shifts it to the screen's origin and moves the window. No state is kept between calls.
 */
#include "platform/services/placement.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include "platform/runtime/number_semantics.h"
#include "platform/services/twips.h"

namespace verko::services {

namespace {

// Int-like rounding of a length (half to even), 0 where no whole number fits.
std::int64_t WholeTwips(double length) {
    const std::optional<std::int32_t> whole = rt::CLng(length);
    return whole ? *whole : 0;
}

const QScreen* ScreenOf(const QWidget& window) {
    if (const QScreen* screen = window.screen()) return screen;
    return QGuiApplication::primaryScreen();
}

}  // namespace

TwipsPoint CenteredPosition(TwipsSize screen, TwipsSize form) {
    return {(screen.width - form.width) / 2, (screen.height - form.height) / 2};
}

TwipsPoint CascadeStep(TwipsSize form) {
    // The division is done on integers, so the fraction is dropped: a form of 4815 by 3615 twips
    // steps by 120 and 180, not 120.375 and 180.75.
    return {static_cast<double>(WholeTwips(form.width) / 40),
            static_cast<double>(WholeTwips(form.height) / 20)};
}

TwipsPoint CascadedPosition(TwipsSize screen, TwipsSize form, int steps) {
    const TwipsPoint centre = CenteredPosition(screen, form);
    const TwipsPoint step = CascadeStep(form);
    // Zero steps give the exact centre and negative steps go left and up. A form larger than the
    // screen gets a negative centre.
    return {centre.left + steps * step.left, centre.top + steps * step.top};
}

TwipsSize ScreenSizeTwips(const QWidget& window) {
    const QScreen* screen = ScreenOf(window);
    if (!screen) return {};
    const QSize size = screen->geometry().size();
    return {PixelsToTwips(size.width()), PixelsToTwips(size.height())};
}

TwipsSize OuterSizeTwips(const QWidget& widget) {
    const QSize size = widget.isWindow() ? widget.frameGeometry().size() : widget.size();
    return {PixelsToTwips(size.width()), PixelsToTwips(size.height())};
}

TwipsPoint PositionTwips(const QWidget& widget) {
    const QPoint pos = widget.pos();
    return {PixelsToTwips(pos.x()), PixelsToTwips(pos.y())};
}

void MoveTwips(QWidget& widget, TwipsPoint position) {
    widget.move(TwipsToPixels(position.left), TwipsToPixels(position.top));
}

void SetGeometryTwips(QWidget& widget, double left, double top, double width, double height) {
    widget.setGeometry(TwipsToPixels(left), TwipsToPixels(top), TwipsToPixels(width), TwipsToPixels(height));
}

void ResizeTwips(QWidget& widget, double width, double height) {
    widget.resize(TwipsToPixels(width), TwipsToPixels(height));
}

void CenterWindow(QWidget& window, int cascadeSteps) {
    // This position counts from the screen's own top-left corner. The size includes the frame only
    // if the window already has one.
    TwipsPoint position = CascadedPosition(ScreenSizeTwips(window), OuterSizeTwips(window), cascadeSteps);
    // Screen coordinates of a second monitor do not start at 0.
    if (const QScreen* screen = ScreenOf(window)) {
        position.left += PixelsToTwips(screen->geometry().left());
        position.top += PixelsToTwips(screen->geometry().top());
    }
    MoveTwips(window, position);
}

int WidthForTitle(const QWidget& window, std::string_view title) {
    QFont font = window.font();
    font.setBold(true);
    font.setPointSizeF(font.pointSizeF() * 1.2);
    const QFontMetrics metrics(font);
    // The icon and the three buttons are about as wide as the bar is high, the bar half as
    // high again as a line of the title.
    const int bar = metrics.height() * 3 / 2;
    const QString text = QString::fromUtf8(title.data(), static_cast<qsizetype>(title.size()));
    // With a line height of 20 pixels the bar is 30, so 120 + 15 = 135 pixels are added to the
    // text.
    return metrics.horizontalAdvance(text) + 4 * bar + bar / 2;
}

}  // namespace verko::services
