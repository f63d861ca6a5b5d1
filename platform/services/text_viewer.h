#pragma once
// Our own read-only window for manuals and version histories: a UTF-8 text file shown
// in a plain text view. Nothing is ever typed into another program.

#include <QMainWindow>
#include <cstdint>
#include <filesystem>
#include <string_view>

class QPlainTextEdit;

namespace verko::services {

class TextViewerWindow final : public QMainWindow {
    Q_OBJECT

  public:
    explicit TextViewerWindow(QWidget* parent = nullptr);
    // Replaces the shown text by the file's; false (and nothing changed) when it cannot be read.
    bool LoadFile(const std::filesystem::path& file);
    QPlainTextEdit* Text() const { return text_; }

  private:
    QPlainTextEdit* text_;
};

// Files beyond this size are not shown (a manual is a few hundred kilobytes).
inline constexpr std::uintmax_t kTextViewerMaxBytes = 32u * 1024u * 1024u;

// Opens a new modeless viewer on the file, titled `title` (the file name when empty); the
// window deletes itself when closed. A missing or unreadable file shows a message
// (service_texts.h) and returns nullptr.
TextViewerWindow* OpenTextViewer(const std::filesystem::path& file, std::string_view title = {});

}  // namespace verko::services
