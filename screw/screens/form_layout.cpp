/*
 * Places windows and gives them the program font held in the shared state. Each placing function
 * measures the screen and the window's outer size, has screen_rules work out the corner and moves
 * the window there, so the window must have its final size first. The font functions all go
 * through FontOf(); they differ in what they do when the font is refused.
 */
#include "screw/screens/form_layout.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QWidget>

#include "platform/services/busy_pointer.h"
#include "platform/services/fonts.h"
#include "platform/services/placement.h"
#include "screw/calc/language_texts.h"
#include "screw/calc/program_state.h"
#include "screw/screens/form_tables.h"
#include "screw/screens/screen_rules.h"

namespace verko::screw {

namespace {

// The start menu's design font.
constexpr const char* kStartFormFont = "Noto Sans CJK JP";
constexpr float kStartFormFontSize = 9;

// Passes on just the name and size of gFont, together with the widget's present font; the result
// is empty when no font could be made.
std::optional<QFont> FontOf(const ScrewState& s, const QWidget& widget) {
    services::FontSetting setting;
    setting.name = s.gFont.name;
    setting.size = s.gFont.size;
    return services::FontFromSetting(setting, widget.font());
}

// The fallback is written into the shared gFont, so later calls for other widgets start from the
// design font and do not repeat the warning for the refused one.
void ApplyFontWithRecovery(ScrewState& s, QWidget& widget) {
    std::optional<QFont> font = FontOf(s, widget);
    if (!font) {
        // The caller may have set the busy pointer, which should not stay while the message waits
        // for an answer.
        services::ShowDefaultPointer();
        ShowMessage(s, 63);
        TakeFontFromStartForm(s);
        // The design font is the one retry: should even it be refused, the widget keeps
        // its own font rather than asking forever.
        font = FontOf(s, widget);
        if (!font) return;
    }
    widget.setFont(*font);
}

}  // namespace

void CenterForm(QWidget& form) {
    const services::TwipsSize screen = services::ScreenSizeTwips(form);
    const services::TwipsSize size = services::OuterSizeTwips(form);
    const TwipsCorner corner = CenterFormCorner(screen.width, screen.height, size.width, size.height);
    services::MoveTwips(form, {corner.left, corner.top});
}

void PlaceFormUpper(QWidget& form) {
    const services::TwipsSize screen = services::ScreenSizeTwips(form);
    const services::TwipsSize size = services::OuterSizeTwips(form);
    const TwipsCorner corner = UpperFormCorner(screen.width, screen.height, size.width, size.height);
    services::MoveTwips(form, {corner.left, corner.top});
}

void ApplyFontToForm(ScrewState& s, QWidget& form) {
    ApplyFontWithRecovery(s, form);
}

void ApplyFontToControl(ScrewState& s, QWidget& control) {
    ApplyFontWithRecovery(s, control);
}

void ApplyFontToAllControls(const ScrewState& s, QWidget& form) {
    if (std::optional<QFont> font = FontOf(s, form)) form.setFont(*font);
    // The search goes down through all levels, so controls inside frames are reached too. Controls
    // made after this call are not.
    for (QWidget* control : form.findChildren<QWidget*>()) {
        if (std::optional<QFont> font = FontOf(s, *control)) control->setFont(*font);
    }
}

void TakeFontFromStartForm(ScrewState& s) {
    s.gFont.name = kStartFormFont;
    s.gFont.size = kStartFormFontSize;
    s.gFont.bold = 0;
    s.gFont.italic = 0;
    s.gFont.strikethrough = 0;
    s.gFont.underline = 0;
    s.gFont.foreColor = 0;
}

void ShowEditionLabel(const ScrewState& s, QLabel& label) {
    label.setText(FromUtf8(EditionLabelText(s)));
}

void OnGotFocus(QWidget* activeControl) {
    auto* box = qobject_cast<QLineEdit*>(activeControl);
    // The cast also gives null for a null pointer, so a form without an active control may call
    // this.
    if (!box) return;
    // The blank goes in before selectAll(), because setText() drops the selection. It also raises
    // textChanged, so the box's handlers run.
    if (box->text().isEmpty()) box->setText(QStringLiteral(" "));
    box->selectAll();
}

}  // namespace verko::screw
