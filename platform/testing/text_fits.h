#pragma once
// Whether the texts of a window are shown whole: every caption in its label, button or
// frame, and every entry of a list in the list's text field, at the window's own fonts; and
// whether a caption stays clear of the controls beside it.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QStringList>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QWidget>
#include <algorithm>
#include <string>

namespace verko::testing {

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

// Checks one control; `where` names the window in a failure.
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
    } else if (const auto* frame = qobject_cast<const QGroupBox*>(&w)) {
        fits(frame->title(), frame->width() - 16);
    } else if (const auto* list = qobject_cast<const QComboBox*>(&w)) {
        // Any entry may be the one shown.
        for (int i = 0; i < list->count(); ++i) fits(list->itemText(i), ListTextRoom(*list));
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
