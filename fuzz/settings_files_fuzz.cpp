// The readers of the environment, font and customize files: the first byte picks the
// file, the rest is its content.

#include "fuzz/fuzz_files.h"
#include "platform/appdata/customize_file.h"
#include "platform/appdata/settings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace verko::appdata;
    verko::fuzz::UseScratchProgramFolder();
    verko::fuzz::Input in(data, size);
    const std::uint8_t pick = in.Byte();
    const std::string_view content = in.Rest();
    switch (pick % 3) {
        case 0: {
            verko::fuzz::WriteBytes(ProgramFile(kEnvironmentFileName), content);
            if (const auto file = ReadEnvironmentFile(ProgramFile(kEnvironmentFileName))) {
                (void)StartupCatalogueIndex(RegionField(file->editionCode));
                (void)CatalogueModeLabel(RegionField(file->editionCode));
                for (std::int16_t mode = -1; mode <= 5; ++mode)
                    (void)EnvironmentWithCatalogueMode(mode, file->editionCode);
                (void)EnvironmentWithToggledLanguage(file->editionCode, pick & 0x80);
                (void)LanguageField(file->editionCode);
                (void)UserClassField(file->editionCode);
                (void)EditionField(file->editionCode);
            }
            break;
        }
        case 1:
            verko::fuzz::WriteBytes(ProgramFile(kFontFileName), content);
            (void)ReadFontSettings();
            break;
        default:
            for (const CustomizeReader reader : {CustomizeReader::kReciprocating, CustomizeReader::kScrew}) {
                // What is written from a parsed file must read back the same.
                const CustomizeSettings parsed = ParseCustomizeFile(content, reader);
                // A first text that itself starts with a byte-order mark loses it on the way
                // back, as every reader skips one at the start of a file.
                if (parsed.texts[1].starts_with("\xEF\xBB\xBF")) continue;
                const CustomizeSettings again = ParseCustomizeFile(FormatCustomizeFile(parsed), reader);
                if (again.texts != parsed.texts || again.flags != parsed.flags) std::abort();
            }
            break;
    }
    return 0;
}
