// The text viewer of manuals and histories: any bytes of a regular file are shown, bad
// UTF-8 as replacement characters, never a crash, a hang or undefined behaviour.

#include <cstdlib>

#include "fuzz/fuzz_input.h"
#include "fuzz/fuzz_qt.h"
#include "platform/services/text_viewer.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static verko::services::TextViewerWindow* viewer = [] {
        verko::fuzz::Application();
        return new verko::services::TextViewerWindow();
    }();
    const auto file = verko::fuzz::ScratchFolder() / "manual.txt";
    verko::fuzz::WriteBytes(file, std::string_view(reinterpret_cast<const char*>(data), size));
    if (!viewer->LoadFile(file)) std::abort();
    return 0;
}
