#include "platform/appdata/customize_file.h"

#include <charconv>
#include <cmath>
#include <vector>

#include "platform/appdata/settings.h"

namespace verko::appdata {

namespace {

constexpr std::size_t kLinesOfReciprocating = 12;
constexpr std::size_t kLinesOfFile = 22;
// A settings file of 22 short lines; anything larger is damaged.
constexpr std::uintmax_t kMaxCustomizeFileBytes = 1u << 20;

std::string_view TrimBlanks(std::string_view s) {
    const std::size_t first = s.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    return s.substr(first, s.find_last_not_of(" \t") - first + 1);
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const auto lower = [](char c) {
            return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
        };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// [+-] digits [. digits] [e [+-] digits], with digits on at least one side of the point.
bool IsDecimalNumberText(std::string_view s) {
    std::size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    std::size_t digits = 0;
    while (i < s.size() && IsDigit(s[i])) ++i, ++digits;
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && IsDigit(s[i])) ++i, ++digits;
    }
    if (digits == 0) return false;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
        std::size_t exponentDigits = 0;
        while (i < s.size() && IsDigit(s[i])) ++i, ++exponentDigits;
        if (exponentDigits == 0) return false;
    }
    return i == s.size();
}

}  // namespace

std::optional<double> ParseDecimalNumber(std::string_view text) {
    text = TrimBlanks(text);
    if (!IsDecimalNumberText(text)) return std::nullopt;
    if (text.front() == '+') text.remove_prefix(1);  // from_chars takes no plus sign
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::optional<bool> ParseTruthValue(std::string_view text) {
    const std::string_view word = TrimBlanks(text);
    if (EqualsIgnoringCase(word, "True")) return true;
    if (EqualsIgnoringCase(word, "False")) return false;
    if (const std::optional<double> number = ParseDecimalNumber(word)) return *number != 0.0;
    return std::nullopt;
}

std::string FormatShortestNumber(double value) {
    if (!std::isfinite(value) || value == 0.0) return "0";  // also no "-0"
    char buffer[32];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    if (error != std::errc()) return "0";
    return std::string(buffer, end);
}

CustomizeSettings DefaultCustomizeSettings(CustomizeReader reader) {
    CustomizeSettings settings;
    settings.texts[1] = "SI";
    settings.texts[2] = "2950";
    if (reader == CustomizeReader::kScrew) settings.values[1] = 15;
    return settings;
}

CustomizeSettings ParseCustomizeFile(std::string_view content, CustomizeReader reader) {
    const std::vector<std::string_view> lines = SplitLines(content);
    const std::size_t needed = reader == CustomizeReader::kScrew ? kLinesOfFile : kLinesOfReciprocating;
    if (lines.size() < needed) return DefaultCustomizeSettings(reader);

    CustomizeSettings settings;
    settings.texts[1] = lines[0];
    settings.texts[2] = lines[1];
    for (std::size_t i = 1; i <= 10; ++i) {
        const std::optional<bool> flag = ParseTruthValue(lines[i + 1]);
        if (!flag) return DefaultCustomizeSettings(reader);
        settings.flags[i] = *flag ? -1 : 0;
    }

    if (lines.size() < kLinesOfFile) return settings;  // the reciprocating program: numbers stay 0
    std::array<double, 11> values{};
    for (std::size_t i = 1; i <= 10; ++i) {
        const std::optional<double> number = ParseDecimalNumber(lines[i + 11]);
        if (!number) {
            if (reader == CustomizeReader::kScrew) return DefaultCustomizeSettings(reader);
            return settings;  // numbers the reciprocating program cannot keep stay 0
        }
        values[i] = *number;
    }
    settings.values = values;
    return settings;
}

CustomizeSettings ReadCustomizeFile(const std::filesystem::path& path, CustomizeReader reader) {
    const std::optional<std::string> content = ReadTextFileBytes(path, kMaxCustomizeFileBytes);
    if (!content) return DefaultCustomizeSettings(reader);
    return ParseCustomizeFile(*content, reader);
}

std::string FormatCustomizeFile(const CustomizeSettings& settings) {
    std::string content;
    const auto line = [&](std::string_view text) {
        content += text;
        content += "\r\n";
    };
    line(settings.texts[1]);
    line(settings.texts[2]);
    for (std::size_t i = 1; i <= 10; ++i) line(settings.flags[i] != 0 ? "True" : "False");
    for (std::size_t i = 1; i <= 10; ++i) line(FormatShortestNumber(settings.values[i]));
    return content;
}

bool WriteCustomizeFile(const std::filesystem::path& path, const CustomizeSettings& settings,
                        std::string* why) {
    return WriteFileAtomically(path, FormatCustomizeFile(settings), why);
}

void ReadCustomSettings() {
    ChangeToProgramFolder();
    const CustomizeSettings settings =
        ReadCustomizeFile(ProgramFile(kCustomizeFileName), CustomizeReader::kReciprocating);
    App().gCustomTexts = settings.texts;
    App().gCustomFlags = settings.flags;
    App().gCustomValues = settings.values;
}

bool WriteCustomizeFile(std::string* why) {
    ChangeToProgramFolder();
    CustomizeSettings settings;
    settings.texts = App().gCustomTexts;
    settings.flags = App().gCustomFlags;
    settings.values = App().gCustomValues;
    return WriteCustomizeFile(ProgramFile(kCustomizeFileName), settings, why);
}

}  // namespace verko::appdata
