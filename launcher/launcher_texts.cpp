/*
 * Maps an edition and a text kind to a file name, then reads captions, numbered messages or whole
 * texts from that file in the program folder. The readers all use the global edition code, so the
 * edition has to be loaded before the first text is asked for. Failures come back as placeholder
 * texts or as nothing. A damaged caption or message file also goes to one shared teller, whereas a
 * whole text hands its reason to the caller.
 */
#include "launcher/launcher_texts.h"

#include <charconv>
#include <vector>

#include "platform/appdata/settings.h"
#include "platform/appdata/words.h"

namespace verko::launcher {

namespace {

// Launcher texts are small; a larger file is damaged.
constexpr std::uintmax_t kTextFileMaxBytes = 4 * 1024 * 1024;

// "Ver" has no row because its file depends on user, region and variant as well as on the
// language.
struct KindFiles {
    std::string_view kind;
    std::string_view japanese;
    std::string_view english;
};
constexpr KindFiles kKindFiles[] = {
    {"Sta", "mstarjp.dat", "mstarus.dat"}, {"Msg", "mmsgjp.dat", "mmsgus.dat"},
    {"Cap", "mcapjp.dat", "mcapus.dat"},   {"Ins", "verkonjp.txt", "verkonus.txt"},
    {"His", "mhistjp.txt", "mhistus.txt"},
};

// Takes each language but "Wjpn" as English, so the caller must have refused unknown ones. For
// "Wusa" and a user other than "Uvrk", the region counts only with "Lfac": "Pjpn" then gives
// mverusp_j.dat, while another variant gives mverusp_xe.dat for either region.
std::string_view VersionDataFile(const EditionCode& code) {
    const bool factory = code.Variant == "Lfac";
    if (code.Lang == "Wjpn") return factory ? "mverjp.dat" : "mverjp_xe.dat";
    if (code.User != "Uvrk") {
        if (!factory) return "mverusp_xe.dat";
        return code.Region != "Pusa" ? "mverusp_j.dat" : "mverusp.dat";
    }
    return factory ? "mverus.dat" : "mverus_xe.dat";
}

// Only the first four characters of a line count as its key.
bool HasKey(std::string_view line, std::string_view key) {
    // Without the test for an empty key, a blank line would match one. A line shorter than four
    // characters is no error, it just cannot equal a full key.
    return !key.empty() && line.substr(0, 4) == key;
}

// Blanks around the number are allowed, anything else is not: " 64 " gives 64, while "64x", "+64",
// an empty line and a number too large for 32 bits give nothing.
std::optional<std::int32_t> ParseStyle(std::string_view line) {
    while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
    while (!line.empty() && (line.back() == ' ' || line.back() == '\t')) line.remove_suffix(1);
    std::int32_t style = 0;
    const auto [end, error] = std::from_chars(line.data(), line.data() + line.size(), style);
    if (line.empty() || error != std::errc() || end != line.data() + line.size()) return std::nullopt;
    return style;
}

DamagedTextFileTeller gDamagedTextFileTeller;

// What the user is told of a damaged file: its name and why.
std::string DamageDetail(const appdata::FileProblem& problem) {
    return problem.path.filename().string() + ": " + appdata::ReasonText(problem.reason);
}

appdata::DamagedWordsFileTeller TellDamagedFile() {
    // An empty function stands for "tell nobody". The lambda captures nothing and looks up the
    // global when it is called, so a teller replaced in the meantime is the one that runs.
    if (!gDamagedTextFileTeller) return {};
    return [](const appdata::FileProblem& problem) { gDamagedTextFileTeller(DamageDetail(problem)); };
}

// The message file holds short lines, so a very long one marks it damaged; it is UTF-8 text.
// For a file that is there but cannot be taken, `damage` gets its path and why.
std::optional<std::string> ReadMessageFile(appdata::FileProblem* damage) {
    const std::string fileName = GetTextFileName("Msg");
    // `damage` stays untouched here, so an edition without a message file is not reported as a
    // damaged one.
    if (fileName.empty()) return std::nullopt;
    appdata::ChangeToProgramFolder();
    return appdata::ReadLanguageFile(appdata::ProgramFile(fileName), kTextFileMaxBytes,
                                     appdata::TextLines::kShort, damage);
}

}  // namespace

void SetDamagedTextFileTeller(DamagedTextFileTeller tell) {
    gDamagedTextFileTeller = std::move(tell);
}

std::string GetTextFileName(const EditionCode& code, std::string_view kind) {
    // Guards the choices below, which would otherwise treat an unknown language as English.
    if (code.Lang != "Wjpn" && code.Lang != "Wusa") return {};
    if (kind == "Ver") return std::string(VersionDataFile(code));
    for (const KindFiles& files : kKindFiles)
        if (files.kind == kind) return std::string(code.Lang == "Wjpn" ? files.japanese : files.english);
    return {};
}

std::string GetTextFileName(std::string_view kind) {
    return GetTextFileName(gEditionCode, kind);
}

std::string GetCaptionText(std::int16_t n) {
    const std::string file = GetTextFileName("Cap");
    if (file.empty()) return "...";
    appdata::ChangeToProgramFolder();
    return appdata::FindMessageEntry(file, n, TellDamagedFile()).value_or("...");
}

// For n = 4 the lines "004:", "Font", "48", "Refused.", "005:" give the title "Font", style 48 and
// the text "Refused." with CR LF. Only the key of n + 1 ends a block, so the numbers in the file
// must follow each other without a gap: were 005 left out, message 4 would run on through block
// 006.
std::optional<FileMessage> ParseFileMessage(std::string_view content, std::int16_t n) {
    const std::string key = appdata::FormatMessageKey(n);
    const std::string nextKey = appdata::FormatMessageKey(static_cast<std::int16_t>(n + 1));
    const std::vector<std::string_view> lines = appdata::SplitLines(content);
    std::size_t i = 0;
    while (i < lines.size() && !HasKey(lines[i], key)) ++i;
    if (i == lines.size()) return std::nullopt;
    FileMessage message;
    int taken = 0;
    // Starts behind the key line, so whatever else stands on that line is dropped.
    for (++i; i < lines.size() && !HasKey(lines[i], nextKey); ++i, ++taken) {
        if (taken == 0) {
            message.title = std::string(lines[i]);
        } else if (taken == 1) {
            const std::optional<std::int32_t> style = ParseStyle(lines[i]);
            if (!style) return std::nullopt;
            message.style = *style;
        } else {
            message.text += std::string(lines[i]) + "\r\n";
        }
    }
    // A block that ends early still counts as found: with no lines at all it has an empty title,
    // style 0 and no text.
    return message;
}

FileMessage GetFileMessage(std::int16_t n) {
    appdata::FileProblem damage;
    const std::optional<std::string> content = ReadMessageFile(&damage);
    // The teller that Main installs shows message 1 and so enters this function again for the same
    // file. Telling it each time instead of once would repeat that without end.
    if (!damage.path.empty()) appdata::TellDamagedWordsFileOnce(damage, TellDamagedFile());
    if (!content) return kFallbackMessage;
    return ParseFileMessage(*content, n).value_or(kFallbackMessage);
}

std::optional<std::string> ReadWholeTextFile(std::string_view kind, std::string* detail) {
    const std::string fileName = GetTextFileName(kind);
    // Cleared before the first return, so a caller never sees the reason of an earlier call; it
    // stays empty when the kind has no file name.
    if (detail) detail->clear();
    if (fileName.empty()) return std::nullopt;
    // A whole text (start message, version data) is prose, whose paragraphs may be long, in
    // UTF-8. Its message shows whenever it cannot be had, so a missing file is named as well.
    appdata::ChangeToProgramFolder();
    const std::filesystem::path path = appdata::ProgramFile(fileName);
    rt::Reason why;
    const std::optional<std::string> content =
        appdata::ReadUtf8FileBytes(path, kTextFileMaxBytes, appdata::TextLines::kAny, &why);
    if (!content) {
        if (detail) *detail = DamageDetail({path, {}, why});
        return std::nullopt;
    }
    std::string joined;
    // The last line gets its CR LF too, whether or not the file ends with one.
    for (std::string_view line : appdata::SplitLines(*content)) joined += std::string(line) + "\r\n";
    return joined;
}

}  // namespace verko::launcher
