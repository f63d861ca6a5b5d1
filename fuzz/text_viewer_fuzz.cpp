// The text viewer of manuals and histories, shown as the programs show it (word wrap at the
// window's width, laid out and painted): any bytes of a regular file are shown, bad UTF-8 as
// replacement characters, unless a line is longer than the viewer takes; never a crash, a
// hang or undefined behaviour.

#include <QPlainTextEdit>
#include <cstdlib>

#include "fuzz/fuzz_input.h"
#include "fuzz/fuzz_qt.h"
#include "platform/runtime/regular_file.h"
#include "platform/services/text_viewer.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static verko::services::TextViewerWindow* viewer = [] {
        verko::fuzz::Application();
        auto* window = new verko::services::TextViewerWindow();
        window->Text()->setLineWrapMode(QPlainTextEdit::WidgetWidth);
        window->show();
        return window;
    }();
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const auto file = verko::fuzz::ScratchFolder() / "manual.txt";
    verko::fuzz::WriteBytes(file, bytes);
    const bool refused = verko::rt::HasLineLongerThan(bytes, verko::services::kTextViewerMaxLineBytes);
    if (viewer->LoadFile(file) == refused) std::abort();
    viewer->repaint();
    QApplication::processEvents();
    return 0;
}
