// The service password file: any bytes give a yes or a no to a typed word, never a crash,
// a hang, a memory blow-up or undefined behaviour; an empty word, an unknown request and a
// word in mixed case under the screw program's rule are always refused. The first byte
// picks the request (bits 0-1) and the typed word (bits 2-3); the rest is the file.

#include <array>
#include <cstdlib>

#include "fuzz/fuzz_files.h"
#include "platform/appdata/service_passwords.h"
#include "platform/appdata/settings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace verko::appdata;
    verko::fuzz::UseScratchProgramFolder();
    constexpr std::array<std::int16_t, 4> kRequests = {kPasswordOptionMenuB, kPasswordOptionMenuC,
                                                       kPasswordStartSettings, 13};
    constexpr std::array<std::string_view, 4> kWords = {"word", "WORD", " word ", "Word"};
    verko::fuzz::Input in(data, size);
    const std::uint8_t pick = in.Byte();
    verko::fuzz::WriteBytes(ProgramFile(kServicePasswordFileName), in.Rest());

    const std::int16_t request = kRequests[pick & 3];
    const bool accepted = CheckServicePassword(request, kWords[(pick >> 2) & 3]);
    if (accepted && request == 13) std::abort();
    if (CheckServicePassword(request, "") || CheckServicePassword(request, "   ")) std::abort();
    if (CheckServicePasswordCaseForms(request, "Word") || CheckServicePasswordCaseForms(request, " word"))
        std::abort();
    return 0;
}
