#include "screw/calc/qt/text_user_interface.h"

#include <QPlainTextEdit>
#include <QString>

#include "platform/services/busy_pointer.h"
#include "platform/services/message_service.h"
#include "platform/services/text_viewer.h"

namespace verko::screw {

namespace {

services::MessageIcon IconOf(TextBoxStyle style) {
    switch (style) {
        case TextBoxStyle::kExclamation:
            return services::MessageIcon::kWarning;
        case TextBoxStyle::kInformation:
            return services::MessageIcon::kInformation;
        case TextBoxStyle::kPlain:
            break;
    }
    return services::MessageIcon::kNone;
}

}  // namespace

void QtTextUserInterface::Beep() {
    services::Beep();
}

void QtTextUserInterface::ShowBox(std::string_view text, std::string_view title, TextBoxStyle style) {
    services::MessageBox(text, title, services::MessageButtons::kOk, IconOf(style));
}

std::int16_t QtTextUserInterface::MousePointer() {
    return services::IsHourglassShown() ? kHourglassPointer : kDefaultPointer;
}

void QtTextUserInterface::SetMousePointer(std::int16_t pointer) {
    if (pointer == kHourglassPointer) {
        services::ShowHourglass();
    } else {
        services::ShowDefaultPointer();
    }
}

bool QtTextUserInterface::OpenTextViewer(const std::filesystem::path& file) {
    // Loaded before it is shown, so that a file that cannot be read gives the caller's own
    // warning and no second message.
    auto* viewer = new services::TextViewerWindow();
    viewer->setAttribute(Qt::WA_DeleteOnClose);
    if (!viewer->LoadFile(file)) {
        delete viewer;
        return false;
    }
    // Word wrap on, so that long lines of a manual stay readable.
    viewer->Text()->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    viewer->setWindowTitle(QString::fromStdString(file.filename().string()));
    viewer->show();
    return true;
}

}  // namespace verko::screw
