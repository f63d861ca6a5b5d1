// The words-file reader: any bytes under a words file's name give texts or an empty text,
// never a crash, a hang or undefined behaviour.

#include "fuzz/fuzz_files.h"
#include "platform/appdata/settings.h"
#include "platform/appdata/words.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace verko::appdata;
    verko::fuzz::UseScratchProgramFolder();
    verko::fuzz::WriteBytes(ProgramFile("MaiWordJ.txt"),
                            std::string_view(reinterpret_cast<const char*>(data), size));
    for (const std::int16_t n : {0, 1, 42, 246, 999, -1, 1000}) (void)LookupMessageText("MaiWordJ.txt", n);
    return 0;
}
