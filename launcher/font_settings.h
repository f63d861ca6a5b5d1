#pragma once
// The font of all three programs, kept in the font settings file `datafont.dat` of the
// program folder. The launcher is its only writer; the calculation programs read it at
// their start and apply the name and the size.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/runtime/reason.h"

namespace verko::launcher {

struct FontSettings {
    std::string FontName;
    float FontSize = 9;  // points
    bool Bold = false;
    bool Italic = false;
    bool Strikethru = false;
    bool Underline = false;
    // 0x00BBGGRR for a plain colour, negative for a system colour.
    std::int32_t ForeColor = -2147483640;

    bool operator==(const FontSettings&) const = default;
};

// The system's window-text colour.
inline constexpr std::int32_t kWindowTextColour = -2147483640;

// The launcher's fallback font: the design font of its dialog-holder form, taken when the
// font settings file is missing or cannot be read and no font is chosen. The same font the
// calculation programs take without a font settings file.
inline const FontSettings kFallbackFont{"Noto Sans CJK JP", 9, false, false, false, false, kWindowTextColour};

// The launcher's font in force.
extern FontSettings gLauncherFont;

// The size in its shortest decimal form: "9", "10.5".
std::string FontSizeText(float size);

// The seven lines of the file, each ended by CR LF: name, size, bold, italic,
// strike-through, underline ("True" or "False") and the colour as a signed whole number.
std::string FontFileBytes(const FontSettings& font);

// The settings of a font file's content; nothing when it has fewer than seven lines, or a
// size, flag or colour that does not convert. Flags read "True" or "False" in any letter
// case.
std::optional<FontSettings> ParseFontFile(std::string_view content);

// Reads `datafont.dat` of the program folder into `gLauncherFont`; false (and
// `gLauncherFont` unchanged) when it is missing or cannot be read.
bool ReadLauncherFontFile();

// Replaces `datafont.dat` of the program folder with `gLauncherFont`; false when it cannot
// be written (the old file stays); `why` says why.
bool WriteFontSettings(rt::Reason* why = nullptr);

// True when `datafont.dat` exists in the program folder.
bool FontFileExists();

}  // namespace verko::launcher
