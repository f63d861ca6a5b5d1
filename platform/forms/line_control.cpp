/*
 * Draws one straight line as a widget of its own: the constructor turns the end points into a
 * tight rectangle and a line inside it, and paintEvent strokes that line.
 */
#include "platform/forms/line_control.h"

#include <QPainter>
#include <QPen>
#include <algorithm>

#include "platform/services/twips.h"

namespace verko::forms {

namespace {

// Room around the line so that a pen of one pixel is not cut at the control's edge.
constexpr int kMargin = 1;

}  // namespace

LineControl::LineControl(QWidget& client, const char* name, double x1, double y1, double x2, double y2,
                         Pattern pattern)
    : QWidget(&client), pattern_(pattern) {
    setObjectName(QString::fromLatin1(name));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    const QPointF from(services::TwipsToPixels(x1), services::TwipsToPixels(y1));
    const QPointF to(services::TwipsToPixels(x2), services::TwipsToPixels(y2));
    // The ends may come in either order, hence minimum and maximum: ends at x 10 and 50 pixels
    // give left 9 and right 51.
    const int left = static_cast<int>(std::min(from.x(), to.x())) - kMargin;
    const int top = static_cast<int>(std::min(from.y(), to.y())) - kMargin;
    const int right = static_cast<int>(std::max(from.x(), to.x())) + kMargin;
    const int bottom = static_cast<int>(std::max(from.y(), to.y())) + kMargin;
    // Both edges count, hence the added 1: 9 to 51 is 43 wide, and a level line still gets a
    // height of 3.
    setGeometry(left, top, right - left + 1, bottom - top + 1);
    line_ = QLineF(from, to).translated(-left, -top);
}

void LineControl::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    QPen pen(Qt::black);
    pen.setWidth(1);
    if (pattern_ == Pattern::kDotted) pen.setStyle(Qt::DotLine);
    painter.setPen(pen);
    painter.drawLine(line_);
}

}  // namespace verko::forms
