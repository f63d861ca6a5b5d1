#include "platform/forms/form_services.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QWidget>
#include <memory>

#include "platform/appdata/settings.h"
#include "platform/forms/service_set.h"
#include "platform/runtime/number_semantics.h"
#include "platform/services/busy_pointer.h"
#include "platform/services/fonts.h"
#include "platform/services/message_service.h"
#include "platform/services/placement.h"
#include "platform/services/twips.h"

namespace verko::forms {

using namespace verko::appdata;

namespace svc = verko::services;

namespace {

// Height of the title bar and menu bar that the form's outer height holds above its
// client area, in twips.
constexpr double kCaptionAndMenuTwips = 660;

QString ToQString(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The window's client area: the central widget of a main window, else the window itself.
const QWidget& ClientArea(const QWidget& form) {
    if (const auto* main = qobject_cast<const QMainWindow*>(&form))
        if (const QWidget* central = main->centralWidget()) return *central;
    return form;
}

bool IsStandardFont() {
    return App().gFontName == kDefaultFontLines[0] && App().gFontSize == kDefaultFontLines[1];
}

// The refused-font box for a font of the font settings file: its own text, then the file that
// holds the font and why no window takes it, all in the display language.
std::string FontRefusedMessage(const rt::Reason& why) {
    const std::string file(kFontFileName);
    return FontRefusedText() + "\n" +
           InDisplayLanguage("フォント設定ファイル「" + file +
                                 "」のフォントを画面に使えません。標準のフォントで表示します。",
                             "The font of the font settings file \"" + file +
                                 "\" cannot be used on the windows; the standard font is used.") +
           "\n" + ReasonText(why) + "\n" + ProgramFile(kFontFileName).string();
}

bool SetFontFromSettings(QWidget& widget) {
    svc::FontSetting setting;
    setting.name = App().gFontName;
    setting.size = rt::Val(App().gFontSize);
    if (const rt::Reason why = svc::FontRefusalReason(setting); !why.Empty() && !IsStandardFont()) {
        // A font of the file that no window takes is told once, by the file's name, and the
        // standard font holds for the rest of the run, as for a file that cannot be read.
        svc::ShowDefaultPointer();
        svc::MessageBox(FontRefusedMessage(why), svc::MessageButtons::kOk, svc::MessageIcon::kWarning);
        App().gFontName = kDefaultFontLines[0];
        App().gFontSize = kDefaultFontLines[1];
        setting.name = App().gFontName;
        setting.size = rt::Val(App().gFontSize);
    }
    return svc::ApplyFontSetting(widget, setting, svc::FontReach::kWidgetOnly, FontRefusedText());
}

}  // namespace

std::string FontRefusedText() {
    return InDisplayLanguage(kFontRefusedMessage, kFontRefusedMessageEnglish);
}

// ---- Placement ---------------------------------------------------------------------------

void CenterFormOnScreen(QWidget& form) {
    svc::CenterWindow(form, 0);
}

void CenterFormCascade1(QWidget& form) {
    svc::CenterWindow(form, 1);
}

void CenterFormCascade2(QWidget& form) {
    svc::CenterWindow(form, 2);
}

// ---- Fonts -------------------------------------------------------------------------------

bool SetFormFontFromSettings(QWidget& form) {
    return SetFontFromSettings(form);
}

bool SetControlFontFromSettings(QWidget& control) {
    return SetFontFromSettings(control);
}

// ---- Calculator hand-off ---------------------------------------------------------------

void HitTestControl(const QWidget& form, const QWidget& control, float x, float y, std::int16_t& hit) {
    hit = 0;
    const svc::TwipsSize outer = svc::OuterSizeTwips(form);
    const QWidget& client = ClientArea(form);
    const double scaleWidth = svc::PixelsToTwips(client.width());
    const double scaleHeight = svc::PixelsToTwips(client.height());
    if (scaleWidth <= 0 || scaleHeight <= 0) return;

    // The pointer position scaled to the outer size of the form (less its caption and
    // menu bar), as the bands below are measured.
    const double a = rt::RoundHalfEven(outer.width * x / scaleWidth);
    const double b = rt::RoundHalfEven((outer.height - kCaptionAndMenuTwips) * y / scaleHeight);

    const svc::TwipsPoint at = svc::PositionTwips(control);
    const svc::TwipsSize size = svc::OuterSizeTwips(control);
    if (!(at.left < a && a < at.left + size.width)) return;
    const bool bandAbove = at.top - 0.7 * size.height < b && b < at.top;
    const bool bandBelow = at.top + 0.7 * size.height < y && y < at.top + 1.7 * size.height;
    if (!bandAbove && !bandBelow) return;

    const svc::TwipsPoint formAt = svc::PositionTwips(form);
    App().gCalculatorLeft = static_cast<float>(formAt.left + at.left + size.width);
    App().gCalculatorTop = static_cast<float>(formAt.top + at.top);
    hit = -1;
}

void EditWithCalculator(QWidget& control) {
    App().gCalculatorText = ControlText(control);
    const CalculatorDialog dialog = InstalledServices().calculator;
    if (dialog) dialog();
    SetControlText(control, App().gCalculatorText);
    App().gCalculatorText.clear();
}

std::string ControlText(const QWidget& control) {
    if (const auto* edit = qobject_cast<const QLineEdit*>(&control)) return edit->text().toStdString();
    if (const auto* label = qobject_cast<const QLabel*>(&control)) return label->text().toStdString();
    if (const auto* button = qobject_cast<const QAbstractButton*>(&control))
        return button->text().toStdString();
    if (const auto* combo = qobject_cast<const QComboBox*>(&control))
        return combo->currentText().toStdString();
    if (const auto* plain = qobject_cast<const QPlainTextEdit*>(&control))
        return plain->toPlainText().toStdString();
    return {};
}

void SetControlText(QWidget& control, std::string_view text) {
    const QString value = ToQString(text);
    if (auto* edit = qobject_cast<QLineEdit*>(&control)) {
        edit->setText(value);
    } else if (auto* label = qobject_cast<QLabel*>(&control)) {
        label->setText(value);
    } else if (auto* button = qobject_cast<QAbstractButton*>(&control)) {
        button->setText(value);
    } else if (auto* combo = qobject_cast<QComboBox*>(&control)) {
        if (combo->isEditable()) {
            combo->setEditText(value);
        } else if (const int index = combo->findText(value); index >= 0) {
            combo->setCurrentIndex(index);
        }
    } else if (auto* plain = qobject_cast<QPlainTextEdit*>(&control)) {
        plain->setPlainText(value);
    }
}

void OnOptionChosen(QAbstractButton& option, QObject& context, std::function<void()> chosen) {
    // Whether it was chosen before is taken when the press begins: by the click it is
    // always chosen.
    auto wasChosen = std::make_shared<bool>(false);
    QObject::connect(&option, &QAbstractButton::pressed, &context,
                     [&option, wasChosen] { *wasChosen = option.isChecked(); });
    QObject::connect(&option, &QAbstractButton::clicked, &context, [wasChosen, chosen = std::move(chosen)] {
        if (!*wasChosen) chosen();
        *wasChosen = false;
    });
}

}  // namespace verko::forms
