/*
 * Reads a text file whole, checks it and shows it in a read-only window. OpenTextViewer makes the
 * window and loads it before showing it, so a refused file gives a message and no empty window.
 * The reason for a refusal is filled in by the reading step and passed up through LoadFile to the
 * message.
 */
#include "platform/services/text_viewer.h"

#include <QPlainTextEdit>
#include <QStringDecoder>
#include <optional>
#include <system_error>

#include "platform/appdata/own_words.h"
#include "platform/runtime/regular_file.h"
#include "platform/services/message_service.h"
#include "platform/services/service_texts.h"

namespace verko::services {

namespace fs = std::filesystem;

namespace {

// The length is passed along because a string_view need not end in a null byte.
QString ToQString(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

std::optional<QString> ReadUtf8File(const fs::path& file, rt::Reason* why) {
    // Only a regular file is opened, so a FIFO put in place of a manual never blocks the window.
    const std::optional<std::string> content = rt::ReadRegularFile(file, kTextViewerMaxBytes, why);
    if (!content) return std::nullopt;
    // Measured in bytes before decoding: 16,384 bytes are about 5,461 kana of three bytes each.
    if (rt::HasLineLongerThan(*content, kTextViewerMaxLineBytes)) {
        if (why) *why = rt::NumberReason(rt::ReasonCode::kLineTooLong, kTextViewerMaxLineBytes);
        return std::nullopt;
    }
    const QByteArray bytes(content->data(), static_cast<qsizetype>(content->size()));
    // Bad bytes show as replacement characters rather than hide the whole file; a byte
    // order mark is dropped.
    QStringDecoder decode(QStringDecoder::Utf8);
    QString text = decode(bytes);
    // Only the pair is replaced; a CR standing alone stays in the text.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return text;
}

}  // namespace

TextViewerWindow::TextViewerWindow(QWidget* parent) : QMainWindow(parent), text_(new QPlainTextEdit(this)) {
    setObjectName(QStringLiteral("TextViewer"));
    text_->setObjectName(QStringLiteral("txtView"));
    text_->setReadOnly(true);
    text_->setLineWrapMode(QPlainTextEdit::NoWrap);
    // Must follow setReadOnly, which sets interaction flags of its own without keyboard selection.
    text_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    setCentralWidget(text_);
    resize(720, 560);
}

bool TextViewerWindow::LoadFile(const fs::path& file, rt::Reason* why) {
    std::optional<QString> text = ReadUtf8File(file, why);
    // The view is touched only after the whole file was read and accepted, so a failed load keeps
    // the earlier text.
    if (!text) return false;
    text_->setPlainText(*text);
    return true;
}

TextViewerWindow* OpenTextViewer(const fs::path& file, std::string_view title) {
    auto* window = new TextViewerWindow();
    rt::Reason why;
    if (!window->LoadFile(file, &why)) {
        // Not yet shown and without a parent, so nothing else would free it.
        delete window;
        MessageBox(
            ServiceMessage(ServiceText::kTextFileUnreadable, file.string() + "\n" + appdata::ReasonText(why)),
            MessageButtons::kOk, MessageIcon::kWarning);
        return nullptr;
    }
    // From here the window owns itself: the caller may keep the pointer but it dangles once the
    // window is closed.
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->setWindowTitle(title.empty() ? QString::fromStdString(file.filename().string())
                                         : ToQString(title));
    window->show();
    return window;
}

}  // namespace verko::services
