#pragma once
// Our own read-only window for manuals and version histories: a UTF-8 text file shown
// in a plain text view. Nothing is ever typed into another program.

#include <QMainWindow>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/runtime/reason.h"

class QPlainTextEdit;

namespace verko::services {

class TextViewerWindow final : public QMainWindow {
    Q_OBJECT

  public:
    explicit TextViewerWindow(QWidget* parent = nullptr);
    // Replaces the shown text by the file's; false (and nothing changed) when it cannot be
    // read or holds a line longer than kTextViewerMaxLineBytes (`why` says which).
    bool LoadFile(const std::filesystem::path& file, rt::Reason* why = nullptr);
    QPlainTextEdit* Text() const { return text_; }

  private:
    QPlainTextEdit* text_;
};

// Files beyond this size are not shown (a manual is a few hundred kilobytes).
inline constexpr std::uintmax_t kTextViewerMaxBytes = 32u * 1024u * 1024u;
// Nor is a file with a longer line: a paragraph of a manual is one line, but laying out a
// line of a megabyte froze the window for over a minute. Lines of this length lay out in
// well under a second, even a file of them up to the size above.
inline constexpr std::size_t kTextViewerMaxLineBytes = 16u * 1024u;

// Opens a new modeless viewer on the file, titled `title` (the file name when empty); the
// window deletes itself when closed. A file that is missing, cannot be read or is refused
// shows a message (service_texts.h) with its path and the reason, and returns nullptr.
TextViewerWindow* OpenTextViewer(const std::filesystem::path& file, std::string_view title = {});

}  // namespace verko::services
