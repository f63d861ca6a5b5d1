// The words-file reader: any bytes under a words file's name give texts or an empty text,
// never a crash, a hang or undefined behaviour.

#include "fuzz/fuzz_input.h"
#include "platform/appdata/settings.h"
#include "platform/appdata/words.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace verko::appdata;
    static const bool ready = [] {
        SetProgramFolder(verko::fuzz::ScratchFolder());
        SetFileProblemHandler([](const FileProblem&) {});
        return true;
    }();
    (void)ready;
    verko::fuzz::WriteBytes(ProgramFile("MaiWordJ.txt"),
                            std::string_view(reinterpret_cast<const char*>(data), size));
    for (const std::int16_t n : {0, 1, 42, 246, 999, -1, 1000}) (void)LookupMessageText("MaiWordJ.txt", n);
    return 0;
}
