#include "platform/appdata/settings.h"

#include <iostream>
#include <mutex>

#include "platform/appdata/text_columns.h"
#include "platform/appdata/user_file.h"
#include "platform/automation/class_loader.h"
#include "platform/runtime/regular_file.h"

namespace verko::appdata {

namespace fs = std::filesystem;

namespace {

// Settings files are a few lines; anything larger is damaged.
constexpr std::uintmax_t kMaxSettingsFileBytes = 1u << 20;

std::mutex gFolderMutex;
fs::path gProgramFolder;

std::mutex gProblemMutex;
FileProblemHandler gProblemHandler;

}  // namespace

// ---- Program folder ------------------------------------------------------------------

fs::path ProgramFolder() {
    std::lock_guard lock(gFolderMutex);
    if (gProgramFolder.empty()) gProgramFolder = automation::ExecutableFolder();
    return gProgramFolder;
}

void SetProgramFolder(fs::path folder) {
    std::lock_guard lock(gFolderMutex);
    gProgramFolder = std::move(folder);
}

fs::path ProgramFile(std::string_view fileName) {
    return ProgramFolder() / fs::path(std::string(fileName));
}

void ChangeToProgramFolder() {
    (void)ProgramFolder();
}

// ---- Files ----------------------------------------------------------------------------

namespace {

// What reading a file of the program folder found.
struct FileRead {
    std::optional<std::string> content;
    rt::FileRefusal refusal = rt::FileRefusal::kNone;
    rt::Reason why;
};

// What a reader asks of a file beyond its size.
struct TextChecks {
    std::size_t maxLineBytes = 0;  // 0: lines of any length
    bool utf8 = false;             // the whole file valid UTF-8
};

FileRead ReadProgramFolderFile(const fs::path& path, std::uintmax_t maxBytes, TextChecks checks) {
    FileRead read;
    read.content = rt::ReadRegularFile(path, maxBytes, &read.why, &read.refusal);
    if (read.content && checks.maxLineBytes > 0 &&
        rt::HasLineLongerThan(*read.content, checks.maxLineBytes)) {
        read.content.reset();
        read.refusal = rt::FileRefusal::kTooLarge;
        read.why = rt::NumberReason(rt::ReasonCode::kLineTooLong, checks.maxLineBytes);
    }
    // Text saved in another encoding (a Windows editor's Shift-JIS, say) would show as
    // garbage: such a file cannot be read as the program's texts.
    if (read.content && checks.utf8 && text::ValidPrefixLength(*read.content) != read.content->size()) {
        read.content.reset();
        read.refusal = rt::FileRefusal::kUnreadable;
        read.why = rt::MakeReason(rt::ReasonCode::kNotUtf8);
    }
    return read;
}

// The content for the caller; the reason goes to `why`, or, without it, a file refused as
// special or too large is reported: the caller goes on with its defaults and the user learns
// why the file was passed over.
std::optional<std::string> TakeFileRead(const fs::path& path, FileRead read, rt::Reason* why,
                                        rt::FileRefusal* refusal) {
    if (refusal) *refusal = read.refusal;
    if (why) {
        *why = read.why;
        return std::move(read.content);
    }
    // A missing file, or one the system would not open or read, is the caller's to tell.
    const bool refused = read.refusal == rt::FileRefusal::kNotRegular ||
                         read.refusal == rt::FileRefusal::kTooLarge ||
                         read.why.code == rt::ReasonCode::kNotUtf8;
    if (refused) {
        const std::string name = path.filename().string();
        ReportFileProblem({path,
                           InDisplayLanguage("ファイル「" + name + "」は読み込みません。",
                                             "The file \"" + name + "\" is not read.") +
                               "\n" + ReasonText(read.why) + "\n" + path.string(),
                           read.why});
    }
    return std::move(read.content);
}

}  // namespace

std::optional<std::string> ReadFileBytes(const fs::path& path, std::uintmax_t maxBytes, rt::Reason* why) {
    return TakeFileRead(path, ReadProgramFolderFile(path, maxBytes, {}), why, nullptr);
}

std::optional<std::string> ReadTextFileBytes(const fs::path& path, std::uintmax_t maxBytes, rt::Reason* why,
                                             rt::FileRefusal* refusal) {
    return TakeFileRead(path, ReadProgramFolderFile(path, maxBytes, {kMaxTextLineBytes, false}), why,
                        refusal);
}

std::optional<std::string> ReadUtf8FileBytes(const fs::path& path, std::uintmax_t maxBytes, TextLines lines,
                                             rt::Reason* why, rt::FileRefusal* refusal) {
    const std::size_t maxLineBytes = lines == TextLines::kShort ? kMaxTextLineBytes : 0;
    return TakeFileRead(path, ReadProgramFolderFile(path, maxBytes, {maxLineBytes, true}), why, refusal);
}

std::vector<std::string_view> SplitLines(std::string_view content) {
    if (content.starts_with("\xEF\xBB\xBF")) content.remove_prefix(3);
    std::vector<std::string_view> lines;
    while (!content.empty()) {
        const std::size_t end = content.find('\n');
        std::string_view line = content.substr(0, end);
        if (line.ends_with('\r')) line.remove_suffix(1);
        lines.push_back(line);
        if (end == std::string_view::npos) break;
        content.remove_prefix(end + 1);
    }
    return lines;
}

FileProblemHandler SetFileProblemHandler(FileProblemHandler handler) {
    std::lock_guard lock(gProblemMutex);
    std::swap(gProblemHandler, handler);
    return handler;
}

void ReportFileProblem(const FileProblem& problem) {
    FileProblemHandler handler;
    {
        std::lock_guard lock(gProblemMutex);
        handler = gProblemHandler;
    }
    if (handler)
        handler(problem);
    else
        std::cerr << problem.message << '\n';
}

// ---- Environment text -----------------------------------------------------------------

std::string_view LanguageField(std::string_view environmentText) {
    return text::Mid(environmentText, 6, 4);
}
std::string_view RegionField(std::string_view environmentText) {
    return text::Mid(environmentText, 11, 4);
}
std::string_view UserClassField(std::string_view environmentText) {
    return text::Mid(environmentText, 16, 4);
}
std::string_view EditionField(std::string_view environmentText) {
    return text::Mid(environmentText, 21, 4);
}

bool IsEditionLine(std::string_view line, EditionLineCheck check) {
    constexpr std::size_t kLength = 24;
    if (line.size() < kLength || (check == EditionLineCheck::kAsWritten && line.size() != kLength))
        return false;
    for (const std::size_t separator : {4u, 9u, 14u, 19u})
        if (line[separator] != '_') return false;
    for (const EditionFieldValues& field : kEditionFieldValues) {
        if (check == EditionLineCheck::kAsRead && field.anyWhenRead) continue;
        const std::string_view word = line.substr(field.column - 1, 4);
        if (word != field.values[0] && word != field.values[1]) return false;
    }
    return true;
}

std::optional<EnvironmentFile> ReadEnvironmentFile(const fs::path& path, rt::Reason* why) {
    const std::optional<std::string> content =
        ReadUtf8FileBytes(path, kMaxSettingsFileBytes, TextLines::kShort, why);
    if (!content) return std::nullopt;
    const std::vector<std::string_view> lines = SplitLines(*content);
    if (lines.empty()) {
        if (why) *why = rt::MakeReason(rt::ReasonCode::kNoLine);
        return std::nullopt;
    }
    // Only the launcher writes the file; a first line it would not write (cut short, fields
    // it never writes, a display language under which no words file is named) is a damaged
    // file, not an edition to run as.
    if (!IsEditionLine(lines[0], EditionLineCheck::kAsRead)) {
        if (why) *why = rt::MakeReason(rt::ReasonCode::kNoEditionLine);
        return std::nullopt;
    }
    EnvironmentFile file;
    file.editionCode = lines[0];
    if (lines.size() > 1) file.title = lines[1];
    return file;
}

std::string EditionUnreadableMessage(const fs::path& file, const rt::Reason& why) {
    const std::string name = file.filename().string();
    // Each language with its reason, so that a reader of either finds both together.
    return "ファイル「" + name + "」からエディションを読み込めません。日本語版として起動します。\n" +
           ReasonText(why, WordsLanguage::kJapanese) + "\n" + "The edition cannot be read from the file \"" +
           name + "\". The Japanese edition is started.\n" + ReasonText(why, WordsLanguage::kEnglish) + "\n" +
           file.string();
}

std::optional<bool> EnvironmentFileShowsEnglish() {
    rt::Reason why;  // asked for, so that nothing is reported
    const std::optional<EnvironmentFile> file = ReadEnvironmentFile(ProgramFile(kEnvironmentFileName), &why);
    if (!file) return std::nullopt;
    return LanguageField(file->editionCode) == "Wusa";
}

void LoadEnvironmentSettings(std::string_view userFileName) {
    ChangeToProgramFolder();
    const fs::path environmentPath = ProgramFile(kEnvironmentFileName);
    rt::Reason reason;
    if (const std::optional<EnvironmentFile> environment = ReadEnvironmentFile(environmentPath, &reason)) {
        App().gEnvironmentText = environment->editionCode;
        App().gTitleText = environment->title;
    } else {
        // Started without the launcher, or with a damaged file: go on as the Japanese edition
        // and say so once, as the launcher says it of its own edition.
        App().gEnvironmentText = kDefaultEditionCode;
        App().gTitleText.clear();
        ReportFileProblem({environmentPath, EditionUnreadableMessage(environmentPath, reason), reason});
    }

    // The settings record as stored; only its calculation timing survives a start.
    const UserFile userFile = UserFile::OfProgramFolder(userFileName);
    App().gUserRecord = userFile.Read(1);
    std::int16_t index = App().gUserRecord.Int1;
    App().gShowEdition = App().gUserRecord.Int2;
    App().gAutoCalcChecked = App().gUserRecord.Int3;

    if (const std::optional<std::int16_t> derived =
            StartupCatalogueIndex(RegionField(App().gEnvironmentText)))
        index = *derived;
    App().gShowEdition = UserClassField(App().gEnvironmentText) == "Uvrk" ? -1 : 0;

    App().gUserRecord.Int1 = index;
    App().gUserRecord.Int2 = App().gShowEdition;
    App().gUserRecord.Int3 = App().gAutoCalcChecked;
    rt::Reason why;
    // Record 1 is read again under the file's lock, so a timing that another program set
    // in between is kept. The record this run goes on with is the one written there: a read
    // after the lock could see a later change of another program, or zeros.
    UserFileRecord written;
    const auto decided = [&](UserFileRecord& settings) {
        settings.Int1 = index;
        settings.Int2 = App().gShowEdition;
        written = settings;
    };
    if (userFile.Update(1, decided, &why)) {
        App().gUserRecord = written;
        App().gShowEdition = App().gUserRecord.Int2;
        App().gAutoCalcChecked = App().gUserRecord.Int3;
    } else {
        // The decided values still hold for this run.
        const std::string name(userFileName);
        ReportFileProblem({userFile.Path(),
                           InDisplayLanguage("設定ファイル " + name + " に書き込めません。",
                                             "The settings file " + name + " cannot be written.") +
                               "\n" + userFile.Path().string() + "\n" + ReasonText(why),
                           why});
    }

    const std::int16_t stored = App().gUserRecord.Int1;
    if (stored >= 0 && stored < static_cast<std::int16_t>(kCatalogueModes.size()))
        App().gEnvironmentText =
            ReplaceRegionWord(App().gEnvironmentText, kCatalogueModes[stored].regionWord, 24);
}

std::int16_t ReadProgramState(std::string_view userFileName) {
    App().gUserRecord = UserFile::OfProgramFolder(userFileName).Read(1);
    App().gShowEdition = App().gUserRecord.Int2;
    App().gAutoCalcChecked = App().gUserRecord.Int3;
    return App().gUserRecord.Int1;
}

// ---- Catalogue mode, display language, unit system --------------------------------------

std::optional<std::int16_t> StartupCatalogueIndex(std::string_view regionWord) {
    if (regionWord == "Plab") return 0;
    if (regionWord == "Pusa") return 1;
    if (regionWord == "Peur") return 2;
    if (regionWord == "Paus") return 3;
    if (regionWord == "Pjpn") return 0;  // a Japanese environment starts with the experimental formulas
    return std::nullopt;
}

std::optional<std::string_view> CatalogueModeLabel(std::string_view regionWord) {
    for (const CatalogueModeInfo& mode : kCatalogueModes)
        if (mode.regionWord == regionWord) return mode.label;
    return std::nullopt;
}

std::string ReplaceRegionWord(std::string_view environmentText, std::string_view word, std::size_t maxChars) {
    std::string result(text::Left(environmentText, 10));
    result += word;
    result += text::Mid(environmentText, 15);
    return std::string(text::Left(result, maxChars));
}

std::optional<std::string> EnvironmentWithCatalogueMode(std::int16_t index,
                                                        std::string_view environmentText) {
    if (index < 0 || index >= static_cast<std::int16_t>(kCatalogueModes.size())) return std::nullopt;
    return ReplaceRegionWord(environmentText, kCatalogueModes[index].regionWord, 25);
}

std::string EnvironmentWithToggledLanguage(std::string_view environmentText, bool englishChecked) {
    std::string result(text::Left(environmentText, 5));
    result += englishChecked ? "Wjpn" : "Wusa";
    result += text::Mid(environmentText, 10);
    return result;
}

std::optional<std::string_view> UnitSystemCode(std::int16_t index) {
    switch (index) {
        case 0:
            return "SI";
        case 1:
            return "GI";
        case 2:
            return "FI";
        default:
            return std::nullopt;
    }
}

// ---- Font settings ----------------------------------------------------------------------

namespace {

// The first seven lines of a font file; nothing when it has fewer.
std::optional<std::array<std::string, 7>> FontFileLines(std::string_view content) {
    const std::vector<std::string_view> lines = SplitLines(content);
    if (lines.size() < 7) return std::nullopt;
    std::array<std::string, 7> result;
    for (std::size_t i = 0; i < result.size(); ++i) result[i] = lines[i];
    return result;
}

}  // namespace

std::optional<std::array<std::string, 7>> ReadFontFile(const fs::path& path, rt::Reason* why,
                                                       rt::FileRefusal* refusal) {
    // A font name in another encoding (a file saved again as UTF-16 or Shift-JIS) would name
    // no font: such a file cannot be read.
    const std::optional<std::string> content =
        ReadUtf8FileBytes(path, kMaxSettingsFileBytes, TextLines::kShort, why, refusal);
    if (!content) return std::nullopt;
    std::optional<std::array<std::string, 7>> lines = FontFileLines(*content);
    if (!lines && why) *why = rt::NumberReason(rt::ReasonCode::kTooFewLines, 7);
    return lines;
}

bool ReadFontSettings() {
    ChangeToProgramFolder();
    const fs::path path = ProgramFile(kFontFileName);
    rt::Reason why;
    rt::FileRefusal refusal = rt::FileRefusal::kNone;
    std::optional<std::array<std::string, 7>> lines = ReadFontFile(path, &why, &refusal);
    // A missing file only means a start without the launcher; one that is there but cannot
    // be taken (refused, unreadable, empty or cut short) is the user's to mend.
    if (!lines && refusal != rt::FileRefusal::kMissing) {
        ReportFileProblem({path,
                           InDisplayLanguage("フォント設定ファイル「" + std::string(kFontFileName) +
                                                 "」を読み込めません。標準のフォントで表示します。",
                                             "The font settings file \"" + std::string(kFontFileName) +
                                                 "\" cannot be read; the standard font is used.") +
                               "\n" + ReasonText(why) + "\n" + path.string(),
                           why});
    }
    const bool read = lines.has_value();
    // The launcher keeps this file; without it the forms keep a readable default font.
    if (!read) {
        lines.emplace();
        for (std::size_t i = 0; i < lines->size(); ++i) (*lines)[i] = kDefaultFontLines[i];
    }
    App().gFontName = (*lines)[0];
    App().gFontSize = (*lines)[1];
    App().gFontLine3 = (*lines)[2];
    App().gFontLine4 = (*lines)[3];
    App().gFontLine5 = (*lines)[4];
    App().gFontLine6 = (*lines)[5];
    App().gFontLine7 = (*lines)[6];
    return read;
}

}  // namespace verko::appdata
