#pragma once
// Whether the texts of a window are shown whole: every caption in its label, button, check
// box (each of its lines) or frame, every entry of a list in the list's text field, the text of a read-only
// box and every cell of a grid row that carries a value, at the window's own fonts; and whether a caption
// stays clear of the controls beside it. Each width is compared the way the control decides:
// a caption is clipped at its edge (whole pixels), a box scrolls a text whose rounded width
// and its cursor exceed the room, and a grid elides a text a fraction of a pixel too wide.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStringList>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QStyleOptionFrame>
#include <QTableView>
#include <QWidget>
#include <algorithm>
#include <string>

namespace verko::testing {

// The width the text takes when drawn in `font`, in fractions of a pixel.
inline qreal TextWidth(const QFont& font, const QString& text) {
    return QFontMetricsF(font).horizontalAdvance(text);
}

// The width a list's closed field has for its text.
inline int ListTextRoom(const QComboBox& list) {
    QStyleOptionComboBox option;
    option.initFrom(&list);
    option.editable = list.isEditable();
    option.frame = list.hasFrame();
    option.subControls = QStyle::SC_All;
    const QRect field =
        list.style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, &list);
    return field.width() - 2;  // the style's inset on either side
}

// The width a box has for its text: its contents less the box's own text margins.
inline int BoxTextRoom(const QLineEdit& box) {
    QStyleOptionFrame option;
    option.initFrom(&box);
    option.rect = box.rect();
    option.lineWidth =
        box.hasFrame() ? box.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &box) : 0;
    const QRect contents = box.style()->subElementRect(QStyle::SE_LineEditContents, &option, &box);
    const QMargins margins = box.textMargins();
    return contents.width() - margins.left() - margins.right() - 2 * 2;  // the box's side margins
}

// Checks one control; `where` names the window in a failure. An editable box scrolls its
// text and is not checked; a read-only one shows a result, which must be whole.
inline void ExpectTextFits(const QWidget& w, const std::string& where) {
    const std::string name = where + " " + w.objectName().toStdString();
    const auto fits = [&](const QString& text, int room) {
        if (text.isEmpty()) return;
        EXPECT_LE(w.fontMetrics().horizontalAdvance(text), room)
            << name << ": " << text.toStdString() << " in " << room;
    };
    if (const auto* label = qobject_cast<const QLabel*>(&w)) {
        fits(label->text(), label->contentsRect().width() - 2 * label->margin() - label->indent());
    } else if (const auto* button = qobject_cast<const QPushButton*>(&w)) {
        fits(button->text(), button->width() - 8);
    } else if (const auto* check = qobject_cast<const QCheckBox*>(&w)) {
        // The text stands beside the box, each of its lines in the room the box leaves.
        QStyleOptionButton option;
        option.initFrom(check);
        const int room = check->style()->subElementRect(QStyle::SE_CheckBoxContents, &option, check).width();
        for (const QString& line : check->text().split(QLatin1Char('\n'))) fits(line, room);
    } else if (const auto* frame = qobject_cast<const QGroupBox*>(&w)) {
        fits(frame->title(), frame->width() - 16);
    } else if (const auto* list = qobject_cast<const QComboBox*>(&w)) {
        // Any entry may be the one shown.
        for (int i = 0; i < list->count(); ++i) fits(list->itemText(i), ListTextRoom(*list));
    } else if (const auto* box = qobject_cast<const QLineEdit*>(&w); box && box->isReadOnly()) {
        // The box keeps a pixel for its cursor beside the text.
        if (!box->text().isEmpty()) {
            EXPECT_LE(qRound(TextWidth(box->font(), box->text())) + 1, BoxTextRoom(*box))
                << name << ": " << box->text().toStdString();
        }
    }
}

// The room of a grid cell for its text: the cell (a span included) less the style's text
// margins on either side.
inline int CellTextRoom(const QTableView& grid, const QModelIndex& cell) {
    const int margin = grid.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &grid) + 1;
    return grid.visualRect(cell).width() - 2 * margin;
}

// Checks every text of the grid's rows that carry a value (more than one filled cell), and
// of a row whose one text runs across a span: those the grid elides when they do not fit.
inline void ExpectGridTextsFit(const QTableView& grid, const std::string& where) {
    const QAbstractItemModel& model = *grid.model();
    for (int r = 0; r < model.rowCount(); ++r) {
        int filled = 0;
        for (int c = 0; c < model.columnCount(); ++c)
            filled += !model.index(r, c).data().toString().isEmpty();
        for (int c = 0; c < model.columnCount(); ++c) {
            const QModelIndex cell = model.index(r, c);
            const QString text = cell.data().toString();
            if (text.isEmpty() || (filled < 2 && grid.columnSpan(r, c) < 2)) continue;
            const QVariant own = cell.data(Qt::FontRole);
            const QFont font = own.isValid() ? own.value<QFont>() : grid.font();
            EXPECT_LE(TextWidth(font, text), CellTextRoom(grid, cell))
                << where << " row " << r + 1 << " column " << c + 1 << ": " << text.toStdString();
        }
    }
}

// Checks every visible control under `area`.
inline void ExpectTextsFit(const QWidget& area, const std::string& where) {
    for (const QWidget* w : area.findChildren<QWidget*>())
        if (w->isVisibleTo(area.window())) ExpectTextFits(*w, where);
}

// Where a label draws its text, in its parent's coordinates: the width of its longest line
// and the height of its lines, placed by its alignment.
inline QRect CaptionTextRect(const QLabel& label) {
    const QFontMetrics metrics = label.fontMetrics();
    const QStringList lines = label.text().split(QLatin1Char('\n'));
    int width = 0;
    for (const QString& line : lines) width = std::max(width, metrics.horizontalAdvance(line));
    const QSize size(width, metrics.height() * static_cast<int>(lines.size()));
    const QRect room =
        label.contentsRect().adjusted(label.margin(), label.margin(), -label.margin(), -label.margin());
    return QStyle::alignedRect(label.layoutDirection(), label.alignment(), size, room)
        .translated(label.pos());
}

// Checks that no caption under `area` runs under or against a control that follows it on its
// row (one to the right that spans the middle of the caption's height): its text ends at least
// `gap` pixels before such a control.
inline void ExpectCaptionsClear(const QWidget& area, const std::string& where, int gap) {
    for (const QLabel* label : area.findChildren<QLabel*>()) {
        if (!label->isVisibleTo(area.window()) || label->text().isEmpty()) continue;
        const QRect text = CaptionTextRect(*label);
        const int row = label->geometry().center().y();
        for (const QObject* object : label->parentWidget()->children()) {
            const auto* other = qobject_cast<const QWidget*>(object);
            if (!other || other == label || !other->isVisibleTo(area.window())) continue;
            const QRect place = other->geometry();
            if (row < place.top() || row > place.bottom() || place.left() <= text.left()) continue;
            EXPECT_LT(text.right() + gap, place.left())
                << where << " " << label->objectName().toStdString() << " \"" << label->text().toStdString()
                << "\" runs against " << other->objectName().toStdString();
        }
    }
}

}  // namespace verko::testing
