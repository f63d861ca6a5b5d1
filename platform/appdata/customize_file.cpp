#include "platform/appdata/customize_file.h"

#include <fcntl.h>

#include <charconv>
#include <chrono>
#include <cmath>
#include <vector>

#include "platform/appdata/settings.h"
#include "platform/runtime/file_lock.h"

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

namespace {

// Lines 1-12: the two texts and the ten flags; nothing when a line is missing or a flag
// does not read.
std::optional<CustomizeSettings> ParseTextsAndFlags(const std::vector<std::string_view>& lines) {
    if (lines.size() < kLinesOfReciprocating) return std::nullopt;
    CustomizeSettings settings;
    settings.texts[1] = lines[0];
    settings.texts[2] = lines[1];
    for (std::size_t i = 1; i <= 10; ++i) {
        const std::optional<bool> flag = ParseTruthValue(lines[i + 1]);
        if (!flag) return std::nullopt;
        settings.flags[i] = *flag ? -1 : 0;
    }
    return settings;
}

// Lines 13-22: the ten numbers; nothing when a line is missing or a number does not read.
std::optional<std::array<double, 11>> ParseNumbers(const std::vector<std::string_view>& lines) {
    if (lines.size() < kLinesOfFile) return std::nullopt;
    std::array<double, 11> values{};
    for (std::size_t i = 1; i <= 10; ++i) {
        const std::optional<double> number = ParseDecimalNumber(lines[i + 11]);
        if (!number) return std::nullopt;
        values[i] = *number;
    }
    return values;
}

}  // namespace

CustomizeSettings ParseCustomizeFile(std::string_view content, CustomizeReader reader) {
    const std::vector<std::string_view> lines = SplitLines(content);
    std::optional<CustomizeSettings> settings = ParseTextsAndFlags(lines);
    if (!settings) return DefaultCustomizeSettings(reader);
    if (const std::optional<std::array<double, 11>> values = ParseNumbers(lines))
        settings->values = *values;
    else if (reader == CustomizeReader::kScrew)
        return DefaultCustomizeSettings(reader);
    // else the reciprocating program: numbers it cannot keep stay 0
    return *settings;
}

CustomizeSettings ReadCustomizeFile(const std::filesystem::path& path, CustomizeReader reader,
                                    std::optional<FileProblem>* refused) {
    rt::Reason why;
    rt::FileRefusal refusal = rt::FileRefusal::kNone;
    const std::optional<std::string> content =
        refused ? ReadTextFileBytes(path, kMaxCustomizeFileBytes, &why, &refusal)
                : ReadTextFileBytes(path, kMaxCustomizeFileBytes);
    if (!content) {
        if (refused && (refusal == rt::FileRefusal::kNotRegular || refusal == rt::FileRefusal::kTooLarge))
            *refused = FileProblem{path, {}, why};
        return DefaultCustomizeSettings(reader);
    }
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
                        rt::Reason* why) {
    return WriteFileAtomically(path, FormatCustomizeFile(settings), why);
}

namespace {

// A customize change waits this long for the other program's; one takes milliseconds.
constexpr std::chrono::seconds kLockWait{10};

template <typename T, std::size_t N>
void TakeChanged(std::array<T, N>& into, const std::array<T, N>& shown, const std::array<T, N>& chosen) {
    for (std::size_t i = 1; i < N; ++i)
        if (chosen[i] != shown[i]) into[i] = chosen[i];
}

// `file` with every element that differs between `shown` and `chosen` taken from `chosen`.
CustomizeSettings WithChanges(const CustomizeSettings& file, const CustomizeSettings& shown,
                              const CustomizeSettings& chosen) {
    CustomizeSettings result = file;
    TakeChanged(result.texts, shown.texts, chosen.texts);
    TakeChanged(result.flags, shown.flags, chosen.flags);
    TakeChanged(result.values, shown.values, chosen.values);
    return result;
}

}  // namespace

bool UpdateCustomizeFile(const std::filesystem::path& path, const CustomizeSettings& shown,
                         const CustomizeSettings& chosen, rt::Reason* why) {
    // Both programs change the file: one change at a time, each on the file as the other
    // left it. The lock is on the folder, which stays while the file is replaced.
    const std::filesystem::path parent = path.parent_path();
    const rt::OwnedDescriptor folder(
        ::open(parent.empty() ? "." : parent.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    // Where no lock can be had (NFS may refuse one on a folder), the change goes ahead
    // unguarded, as before there were locks.
    if (folder.Valid() &&
        rt::LockExclusiveWithin(folder.Get(), std::chrono::steady_clock::now() + kLockWait).outcome ==
            rt::LockOutcome::kHeldElsewhere) {
        if (why) *why = rt::MakeReason(rt::ReasonCode::kHeldElsewhere);
        return false;
    }
    // A file that cannot be taken whole gives way to the dialog's own copy, as before.
    CustomizeSettings base = shown;
    rt::Reason unread;
    if (const std::optional<std::string> content = ReadTextFileBytes(path, kMaxCustomizeFileBytes, &unread)) {
        const std::vector<std::string_view> lines = SplitLines(*content);
        const std::optional<CustomizeSettings> settings = ParseTextsAndFlags(lines);
        const std::optional<std::array<double, 11>> values = ParseNumbers(lines);
        if (settings && values) {
            base = *settings;
            base.values = *values;
        }
    }
    return WriteCustomizeFile(path, WithChanges(base, shown, chosen), why);
}

void ReadCustomSettings() {
    ChangeToProgramFolder();
    const CustomizeSettings settings =
        ReadCustomizeFile(ProgramFile(kCustomizeFileName), CustomizeReader::kReciprocating);
    App().gCustomTexts = settings.texts;
    App().gCustomFlags = settings.flags;
    App().gCustomValues = settings.values;
}

CustomizeSettings AppCustomizeSettings() {
    CustomizeSettings settings;
    settings.texts = App().gCustomTexts;
    settings.flags = App().gCustomFlags;
    settings.values = App().gCustomValues;
    return settings;
}

bool UpdateCustomizeFile(const CustomizeSettings& shown, rt::Reason* why) {
    ChangeToProgramFolder();
    return UpdateCustomizeFile(ProgramFile(kCustomizeFileName), shown, AppCustomizeSettings(), why);
}

}  // namespace verko::appdata
