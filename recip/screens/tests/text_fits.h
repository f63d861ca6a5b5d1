#pragma once
// Whether the texts of a window are shown whole: every caption in its label, button or
// frame, and every entry of a list in the list's text field, at the window's own fonts.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QWidget>
#include <string>

namespace verko::recip::testsupport {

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

}  // namespace verko::recip::testsupport
