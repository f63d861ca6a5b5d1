/*
 * Builds the common part of an option dialog from its control table and gives derived dialogs
 * short ways to reach their buttons and boxes. The constructor's order matters: controls must
 * exist before the size is fitted and the captions are set, and the size must be final before
 * centring. Derived constructors then fill in their own values and turn eventsOn on when they are
 * done.
 */
#include "screw/screens/dialogs/screw_dialog.h"

#include <QLineEdit>
#include <QPushButton>
#include <algorithm>

#include "platform/services/twips.h"
#include "screw/calc/language_texts.h"
#include "screw/screens/form_layout.h"

namespace verko::screw {

// For a design height of 3675 with the lowest control ending at 3210 twips, the frame leaves 3675
// - 405 = 3270, but 3210 + 120 = 3330 is needed, so the dialog grows to that. The width is never
// grown.
void FitDialogSize(QWidget& dialog, double width, double height) {
    constexpr double kFrameWidth = 90, kFrameHeight = 405, kBottomMargin = 120;
    int bottom = 0;
    // Only direct children count, since the geometry of deeper ones is relative to their own
    // parent.
    for (const QWidget* child : dialog.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        bottom = std::max(bottom, child->geometry().bottom() + 1);
    dialog.setFixedSize(services::TwipsToPixels(width - kFrameWidth),
                        std::max(services::TwipsToPixels(height - kFrameHeight),
                                 bottom + services::TwipsToPixels(kBottomMargin)));
}

ScrewDialog::ScrewDialog(ScrewState& s, QWidget* parent, const char* name, std::int16_t caption, double width,
                         double height, std::span<const ControlSpec> table, const char* buttons,
                         std::int16_t helpTopic, bool helpVisible)
    : QDialog(parent), s_(s), buttons_(buttons) {
    setObjectName(QString::fromLatin1(name));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setModal(true);
    BuildControls(*this, table, controls);
    // The design size is the outer size; the client area lacks the border and title bar.
    FitDialogSize(*this, width, height);
    setWindowTitle(FromUtf8(CaptionText(s_, caption)));
    SetTableCaptions(s_, table, controls);
    ApplyFontToAllControls(s_, *this);
    CenterForm(*this);
    // Buttons 0 and 1 are used without a test, so every table must have both.
    Button(0)->setDefault(true);
    connect(Button(1), &QPushButton::clicked, this, &QDialog::reject);
    // A dialog without a Help button has no third button in its array.
    if (QPushButton* help = Button(2)) {
        connect(help, &QPushButton::clicked, this, [this, helpTopic] { ShowHelp(s_, helpTopic); });
        help->setVisible(helpVisible);
    }
}

// The name is put together as in the tables: "cmdSL" and 1 give "cmdSL(1)". An unknown name gives
// null.
QPushButton* ScrewDialog::Button(int index) const {
    return controls.Get<QPushButton>(buttons_ + "(" + std::to_string(index) + ")");
}

QLineEdit* ScrewDialog::Edit(const std::string& name) const {
    return controls.Get<QLineEdit>(name);
}

// Puts back the earlier value rather than true, so a call during construction does not switch the
// handlers on too soon.
void ScrewDialog::SetText(const std::string& box, const std::string& text) {
    const bool was = eventsOn;
    eventsOn = false;
    Edit(box)->setText(FromUtf8(text));
    eventsOn = was;
}

}  // namespace verko::screw
