// The font settings file as the screw program reads it at start: any bytes give the font
// of the file or the start menu's design font, never a crash, a hang or undefined
// behaviour, and a font taken from the file has a size the forms can use.

#include <cmath>
#include <cstdlib>

#include "fuzz/fuzz_files.h"
#include "platform/appdata/settings.h"
#include "screw/calc/program_state.h"
#include "screw/screens/startup.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    verko::fuzz::UseScratchProgramFolder();
    verko::fuzz::WriteBytes(verko::appdata::ProgramFile(verko::appdata::kFontFileName),
                            std::string_view(reinterpret_cast<const char*>(data), size));
    verko::screw::ScrewState s;
    if (verko::screw::ReadFontFile(s) && !std::isfinite(s.gFont.size)) std::abort();
    return 0;
}
