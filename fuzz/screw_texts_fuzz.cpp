// The language files of the screw program: any bytes under a caption, item, print,
// warning, note, help, start, manual or history file give texts, boxes and warning-box
// lines, never a crash, a hang or undefined behaviour, and no text they give breaks a line
// but with CR LF. The first byte picks the file (bits 0-3), the display language (bit 4),
// the calculation kind (bits 5-6) and the environment (bit 7); the rest is the file.

#include <algorithm>
#include <array>
#include <cstdlib>
#include <string>
#include <vector>

#include "fuzz/fuzz_files.h"
#include "fuzz/fuzz_screw.h"
#include "platform/appdata/settings.h"
#include "screw/calc/language_texts.h"

namespace {

namespace screw = verko::screw;

constexpr std::array<const char*, 9> kKinds = {"Capt", "Item", "Prin", "Warn", "Note",
                                               "Help", "Star", "Inst", "Hist"};

// Every LF of a text comes with the CR before it.
bool LinesEndInCrLf(std::string_view text) {
    for (std::size_t at = text.find('\n'); at != std::string_view::npos; at = text.find('\n', at + 1))
        if (at == 0 || text[at - 1] != '\r') return false;
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    verko::fuzz::UseScratchProgramFolder();
    verko::fuzz::Input in(data, size);
    const std::uint8_t pick = in.Byte();
    const std::string_view content = in.Rest();

    screw::ScrewState s;
    s.gEnvLine =
        std::string(pick & 0x80 ? "Eusa" : "Ejpn") + (pick & 0x10 ? "_Wusa" : "_Wjpn") + "_Pjpn_Uvrk_Lfac";
    s.gCalcKind = static_cast<std::int16_t>((pick >> 5) & 3);
    const std::string kind = kKinds[(pick & 0x0F) % kKinds.size()];
    const std::string file = screw::TextFileName(s, kind);
    // The file of the last input goes, so that only this input's file is read; gathered first,
    // as a folder is not changed while it is walked.
    std::vector<std::filesystem::path> earlier;
    for (const auto& entry : std::filesystem::directory_iterator(verko::fuzz::ScratchFolder()))
        earlier.push_back(entry.path());
    std::error_code ignored;
    for (const std::filesystem::path& path : earlier) std::filesystem::remove_all(path, ignored);
    verko::fuzz::WriteBytes(verko::fuzz::ScratchFolder() / file, content);

    verko::fuzz::ScrewBoxes ui;
    std::string singBox, compBox;
    const screw::ScopedTextServices services({&ui, &singBox, &compBox});
    for (const std::int16_t n : verko::fuzz::TextNumbers(content)) {
        const std::string text = screw::LookupText(s, n, kind);
        if (text.find('\n') != std::string::npos) std::abort();
        screw::ShowMessage(s, n);
        screw::ShowNote(s, n);
        screw::ShowHelp(s, n);
    }
    const std::string whole = screw::ReadWholeTextFile(s, kind);
    if (!whole.empty() && !whole.ends_with("\r\n")) std::abort();
    screw::OpenManualInNotepad(s, 0);
    for (const std::string& text : ui.shown)
        if (!LinesEndInCrLf(text)) std::abort();
    if (!LinesEndInCrLf(whole) || !LinesEndInCrLf(singBox) || !LinesEndInCrLf(compBox)) std::abort();
    // Every box puts the pointer back as it found it.
    if (ui.pointer != screw::kHourglassPointer && s.gEnvLine.substr(5, 4) == "Wjpn") std::abort();
    return 0;
}
