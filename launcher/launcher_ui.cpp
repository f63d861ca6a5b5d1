#include "launcher/launcher_ui.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QPointer>
#include <QWidget>
#include <filesystem>

#include "launcher/font_settings.h"
#include "launcher/launcher_texts.h"
#include "platform/appdata/settings.h"
#include "platform/runtime/regular_file.h"
#include "platform/services/busy_pointer.h"
#include "platform/services/font_dialog.h"
#include "platform/services/fonts.h"
#include "platform/services/message_service.h"
#include "platform/services/text_viewer.h"

namespace verko::launcher {

namespace fs = std::filesystem;
namespace svc = verko::services;

namespace {

QPointer<svc::TextViewerWindow> gViewer;
std::function<void()> gEndHandler;

svc::MessageButtons ButtonsOfStyle(std::int32_t style) {
    switch (style & 7) {
        case 1:
            return svc::MessageButtons::kOkCancel;
        case 3:
            return svc::MessageButtons::kYesNoCancel;
        case 4:
            return svc::MessageButtons::kYesNo;
        default:
            return svc::MessageButtons::kOk;
    }
}

svc::MessageIcon IconOfStyle(std::int32_t style) {
    switch (style & 0x70) {
        case 16:
            return svc::MessageIcon::kCritical;
        case 32:
            return svc::MessageIcon::kQuestion;
        case 48:
            return svc::MessageIcon::kWarning;
        case 64:
            return svc::MessageIcon::kInformation;
        default:
            return svc::MessageIcon::kNone;
    }
}

svc::FontSetting NameAndSize(const FontSettings& font) {
    return svc::FontSetting{font.FontName, font.FontSize, {}, {}, {}, {}};
}

// Puts the name and size of `gLauncherFont` on the widget; when that font is refused,
// message 4 and the fallback font. A machine without even the fallback font keeps the
// widget's own font without a further message.
void ApplyLauncherFont(QWidget& widget, svc::FontReach reach) {
    if (!svc::FontFromSetting(NameAndSize(gLauncherFont), widget.font())) {
        svc::ShowDefaultPointer();
        ShowFileMessage(kMsgFontRefused);
        TakeDialogFont();
        if (!svc::FontFromSetting(NameAndSize(gLauncherFont), widget.font())) return;
    }
    svc::ApplyFontSetting(widget, NameAndSize(gLauncherFont), reach, {});
}

// Writes the font settings file; one that cannot be written, or is refused, gives message 3
// with the reason: a choice that is not kept must not pass for a saved one.
bool SaveFontSettings() {
    rt::Reason why;
    if (WriteFontSettings(&why)) return true;
    ShowFileMessage(kMsgFontFileNotWritten, appdata::ReasonText(why));
    return false;
}

}  // namespace

void ShowFileMessage(std::int16_t n, std::string_view detail) {
    const bool wasBusy = svc::IsHourglassShown();
    svc::ShowDefaultPointer();
    svc::Beep();
    const FileMessage message = GetFileMessage(n);
    const std::string text = detail.empty() ? message.text : message.text + "\n" + std::string(detail);
    svc::MessageBox(text, message.title, ButtonsOfStyle(message.style), IconOfStyle(message.style));
    if (wasBusy) svc::ShowHourglass();
}

void OpenTextInViewer(std::string_view kind) {
    const std::string fileName = GetTextFileName(kind);
    if (fileName.empty()) {
        ShowFileMessage(kMsgViewerFailed);
        return;
    }
    appdata::ChangeToProgramFolder();
    const fs::path file = appdata::ProgramFile(fileName);
    // Looked at without opening it (a FIFO would wait for a writer for ever); the message
    // names a file that is missing or is no regular file, and says why.
    if (const rt::RegularFile look = rt::RegularFile::Open(file, svc::kTextViewerMaxBytes);
        look.Refusal() == rt::FileRefusal::kMissing || look.Refusal() == rt::FileRefusal::kNotRegular) {
        ShowFileMessage(kMsgViewerFailed, fileName + ": " + appdata::ReasonText(look.Why()));
        return;
    }
    svc::TextViewerWindow* viewer = svc::OpenTextViewer(file);
    if (!viewer) return;  // the viewer has said why
    // The instructions are long paragraphs: wrapped at the window's width.
    viewer->Text()->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    gViewer = viewer;
}

void CloseTextViewer() {
    if (gViewer) gViewer->close();
    gViewer = nullptr;
}

QWidget* OpenViewer() {
    return gViewer.data();
}

std::optional<bool> ChooseFontDialog(QWidget* form) {
    if (form) {
        const QFont font = form->font();
        gLauncherFont = FontSettings{font.family().toStdString(),
                                     static_cast<float>(font.pointSizeF()),
                                     font.bold(),
                                     font.italic(),
                                     font.strikeOut(),
                                     font.underline(),
                                     kWindowTextColour};
    } else {
        gLauncherFont = kFallbackFont;
    }
    svc::ShowDefaultPointer();
    const svc::FontChoice seed{gLauncherFont.FontName, gLauncherFont.FontSize,   gLauncherFont.Bold,
                               gLauncherFont.Italic,   gLauncherFont.Strikethru, gLauncherFont.Underline};
    const std::optional<svc::FontChoice> chosen = svc::CurrentFontDialogService().ChooseFont(seed, form);
    if (form) form->update();
    if (!chosen) return std::nullopt;
    gLauncherFont.FontName = chosen->name;
    gLauncherFont.FontSize = static_cast<float>(chosen->size);
    gLauncherFont.Bold = chosen->bold;
    gLauncherFont.Italic = chosen->italic;
    gLauncherFont.Strikethru = chosen->strikeout;
    gLauncherFont.Underline = chosen->underline;
    return SaveFontSettings();
}

void TakeDialogFont() {
    gLauncherFont = kFallbackFont;
    SaveFontSettings();
}

void LoadFontSettings() {
    if (ReadLauncherFontFile()) return;
    ShowFileMessage(kMsgFontFileUnreadable);
    const std::optional<bool> written = ChooseFontDialog(nullptr);
    if (!written) TakeDialogFont();
}

void SetControlFont(QWidget& control) {
    ApplyLauncherFont(control, svc::FontReach::kWidgetOnly);
}

void ApplyFontToAllControls(QWidget& form) {
    ApplyLauncherFont(form, svc::FontReach::kWidgetAndChildren);
}

void EndLauncher() {
    if (gEndHandler) {
        gEndHandler();
        return;
    }
    CloseTextViewer();
    for (QWidget* window : QApplication::topLevelWidgets()) window->close();
    QCoreApplication::quit();
}

std::function<void()> SetLauncherEndHandler(std::function<void()> handler) {
    std::function<void()> previous = std::move(gEndHandler);
    gEndHandler = std::move(handler);
    return previous;
}

}  // namespace verko::launcher
