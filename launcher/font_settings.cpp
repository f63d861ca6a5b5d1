/*
 * Converts the font settings between the global gLauncherFont and a text of seven lines whose
 * meaning depends on position alone. Reading goes from the file's bytes through ParseFontFile into
 * the global, and writing goes from the global through FontFileBytes into a replaced file. The two
 * conversions have to stay mirror images, so a change in the order or form of the lines must be
 * made in both.
 */
#include "launcher/font_settings.h"

#include <charconv>
#include <cmath>
#include <system_error>
#include <vector>

#include "platform/appdata/settings.h"

namespace verko::launcher {

namespace fs = std::filesystem;

FontSettings gLauncherFont = kFallbackFont;

namespace {

// Seven short lines; anything larger is not a font settings file.
constexpr std::uintmax_t kFontFileMaxBytes = 64 * 1024;

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        // Folds only A to Z, so the comparison does not depend on the locale.
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

std::optional<bool> ParseFlag(std::string_view line) {
    line = Trimmed(line);
    if (EqualsIgnoringCase(line, "True")) return true;
    if (EqualsIgnoringCase(line, "False")) return false;
    return std::nullopt;
}

std::optional<float> ParseSize(std::string_view line) {
    line = Trimmed(line);
    float size = 0;
    const auto [end, error] = std::from_chars(line.data(), line.data() + line.size(), size);
    // from_chars stops at the first character it cannot use, so the end check is what rejects
    // "9pt" or "10,5". The isfinite check is needed because from_chars also accepts "inf" and
    // "nan". An empty line fails with an error code.
    if (error != std::errc() || end != line.data() + line.size() || !std::isfinite(size)) return std::nullopt;
    return size;
}

std::optional<std::int32_t> ParseColour(std::string_view line) {
    line = Trimmed(line);
    std::int32_t colour = 0;
    const auto [end, error] = std::from_chars(line.data(), line.data() + line.size(), colour);
    // A number outside the 32-bit range sets the error too, so it is refused and not wrapped.
    if (error != std::errc() || end != line.data() + line.size()) return std::nullopt;
    return colour;
}

const char* FlagText(bool flag) {
    return flag ? "True" : "False";
}

}  // namespace

std::string FontSizeText(float size) {
    char buffer[32];
    // Without a precision, to_chars writes the shortest text that from_chars reads back as the
    // same float, so a size survives writing and reading unchanged.
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, size);
    if (error != std::errc()) return "9";
    return std::string(buffer, end);
}

std::string FontFileBytes(const FontSettings& font) {
    std::string bytes;
    for (const std::string& line :
         {font.FontName, FontSizeText(font.FontSize), std::string(FlagText(font.Bold)),
          std::string(FlagText(font.Italic)), std::string(FlagText(font.Strikethru)),
          std::string(FlagText(font.Underline)), std::to_string(font.ForeColor)})
        bytes += line + "\r\n";
    return bytes;
}

std::optional<FontSettings> ParseFontFile(std::string_view content) {
    const std::vector<std::string_view> lines = appdata::SplitLines(content);
    // Lines after the seventh are ignored.
    if (lines.size() < 7) return std::nullopt;
    FontSettings font;
    // The name is taken as it stands: unlike the other six lines it is neither trimmed nor
    // checked, and an empty one passes.
    font.FontName = std::string(lines[0]);
    const std::optional<float> size = ParseSize(lines[1]);
    const std::optional<bool> bold = ParseFlag(lines[2]);
    const std::optional<bool> italic = ParseFlag(lines[3]);
    const std::optional<bool> strikethru = ParseFlag(lines[4]);
    const std::optional<bool> underline = ParseFlag(lines[5]);
    const std::optional<std::int32_t> colour = ParseColour(lines[6]);
    // All or nothing: one bad line discards the whole file, so values from the file are never
    // mixed with defaults.
    if (!size || !bold || !italic || !strikethru || !underline || !colour) return std::nullopt;
    font.FontSize = *size;
    font.Bold = *bold;
    font.Italic = *italic;
    font.Strikethru = *strikethru;
    font.Underline = *underline;
    font.ForeColor = *colour;
    return font;
}

bool ReadLauncherFontFile() {
    appdata::ChangeToProgramFolder();
    const std::optional<std::string> bytes =
        appdata::ReadTextFileBytes(appdata::ProgramFile(appdata::kFontFileName), kFontFileMaxBytes);
    if (!bytes) return false;
    const std::optional<FontSettings> font = ParseFontFile(*bytes);
    if (!font) return false;
    // Assigned only after the whole content has parsed; on the failure paths above the font in
    // force stays.
    gLauncherFont = *font;
    return true;
}

bool WriteFontSettings(rt::Reason* why) {
    appdata::ChangeToProgramFolder();
    return appdata::WriteFileAtomically(appdata::ProgramFile(appdata::kFontFileName),
                                        FontFileBytes(gLauncherFont), why);
}

bool FontFileExists() {
    // With the error code argument exists() does not throw on a failed query; the answer is then
    // false, as for a file that is not there.
    std::error_code error;
    return fs::exists(appdata::ProgramFile(appdata::kFontFileName), error);
}

}  // namespace verko::launcher
