// The launcher's files: any bytes as the edition settings, the font settings, the caption
// or message file or a text shown whole give a value, a fallback or nothing, never a
// crash, a hang or undefined behaviour; what is read writes back the same. The first byte
// picks the file (bits 0-2) and the edition it is read under (bits 3-6); the rest is the
// file.

#include <algorithm>
#include <array>
#include <cstdlib>
#include <string>
#include <vector>

#include "fuzz/fuzz_files.h"
#include "launcher/edition.h"
#include "launcher/font_settings.h"
#include "launcher/launcher_texts.h"
#include "platform/appdata/settings.h"

namespace {

namespace launcher = verko::launcher;

constexpr std::array<const char*, 4> kWholeKinds = {"Sta", "Ver", "Ins", "His"};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using verko::appdata::ProgramFile;
    verko::fuzz::UseScratchProgramFolder();
    verko::fuzz::Input in(data, size);
    const std::uint8_t pick = in.Byte();
    const std::string_view content = in.Rest();
    launcher::gEditionCode = {"Ejpn", pick & 0x08 ? "Wusa" : "Wjpn", pick & 0x40 ? "Pusa" : "Pjpn",
                              pick & 0x10 ? "Uvrk" : "Upcg", pick & 0x20 ? "Leur" : "Lfac"};

    switch (pick & 7) {
        case 0: {
            const auto file = ProgramFile(launcher::kEditionSettingsFileName);
            verko::fuzz::WriteBytes(file, content);
            if (const auto code = launcher::ReadEditionSettings(file)) {
                const auto again = launcher::ParseEditionCode(code->Text());
                if (!again || again->Text() != code->Text()) std::abort();
                (void)launcher::EnvironmentFileBytes(*code);
            }
            (void)launcher::LoadEditionSettings();
            break;
        }
        case 1: {
            verko::fuzz::WriteBytes(ProgramFile(verko::appdata::kFontFileName), content);
            (void)launcher::ReadLauncherFontFile();
            if (const auto font = launcher::ParseFontFile(content)) {
                // A name that itself starts with a byte-order mark loses it on the way back,
                // as every reader skips one at the start of a file.
                if (font->FontName.starts_with("\xEF\xBB\xBF")) break;
                if (launcher::ParseFontFile(launcher::FontFileBytes(*font)) != font) std::abort();
            }
            break;
        }
        case 2:
            verko::fuzz::WriteBytes(ProgramFile(launcher::GetTextFileName("Cap")), content);
            for (const std::int16_t n : verko::fuzz::TextNumbers(content))
                if (launcher::GetCaptionText(n).find('\n') != std::string::npos) std::abort();
            break;
        case 3:
            verko::fuzz::WriteBytes(ProgramFile(launcher::GetTextFileName("Msg")), content);
            for (const std::int16_t n : verko::fuzz::TextNumbers(content)) {
                const launcher::FileMessage message = launcher::GetFileMessage(n);
                if (message.title.find('\n') != std::string::npos) std::abort();
            }
            break;
        default: {
            const std::string kind = kWholeKinds[(pick & 7) - 4];
            verko::fuzz::WriteBytes(ProgramFile(launcher::GetTextFileName(kind)), content);
            // A text that is not taken (not UTF-8, a line too long) is named as damaged.
            std::string damage;
            const auto whole = launcher::ReadWholeTextFile(kind, &damage);
            if (!whole ? damage.empty() : (!whole->empty() && !whole->ends_with("\r\n"))) std::abort();
            break;
        }
    }
    return 0;
}
