#pragma once
// Start-up settings of a program: the program folder and its files, the
// environment text taken from the launcher's environment file, the settings record of
// the user file, the font settings, and the in-memory edits of the environment text
// (display language, catalogue mode) with the unit-system codes of the unit menu.
// The procedures that put check marks on menus live in the forms kit
// (platform/forms/settings_controls.h).

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/appdata/app_state.h"
#include "platform/appdata/own_words.h"
#include "platform/runtime/atomic_file.h"
#include "platform/runtime/regular_file.h"

namespace verko::appdata {

// ---- Program folder ------------------------------------------------------------------

// The folder every settings, words and data file is read from and written to: the folder
// of the running program unless one was set. The process's current directory is never
// changed; paths are built absolute from this folder.
std::filesystem::path ProgramFolder();
// Makes `folder` the program folder (tests use a temporary one); an empty path goes back
// to the running program's folder.
void SetProgramFolder(std::filesystem::path folder);
// Absolute path of a file of the program folder.
std::filesystem::path ProgramFile(std::string_view fileName);
// Fixes the program folder for the file access that follows (the folder of the running
// program unless one was set). Kept as the one place start-up code names.
void ChangeToProgramFolder();

// ---- Files ----------------------------------------------------------------------------

// The whole file, or nothing when it is missing, unreadable, not a regular file or larger
// than maxBytes (never blocks on a FIFO or device). `why` gets the reason; without it, a
// file refused as special or too large is reported here.
std::optional<std::string> ReadFileBytes(const std::filesystem::path& path, std::uintmax_t maxBytes,
                                         rt::Reason* why = nullptr);
// Words and settings files hold short lines (the longest shipped one is about 220 bytes); a
// line longer than this marks a damaged file, not a text of the program.
inline constexpr std::size_t kMaxTextLineBytes = 4096;
// ReadFileBytes for a words or settings file: a file with a line longer than
// kMaxTextLineBytes is refused as damaged as well (reported as such without `why`).
// `refusal` gets the kind of a refusal, a refused line counting as too large.
std::optional<std::string> ReadTextFileBytes(const std::filesystem::path& path, std::uintmax_t maxBytes,
                                             rt::Reason* why = nullptr, rt::FileRefusal* refusal = nullptr);
// Lines of a file of texts: short (words, captions, messages, the environment file) or of
// any length (prose such as a start message).
enum class TextLines { kShort, kAny };
// The reader of a file whose texts the program shows (words, caption, message and
// environment files): as ReadTextFileBytes (with `lines` kAny, as ReadFileBytes), and refused
// as well when it is not valid UTF-8 - saved in another encoding (Shift-JIS, say), its texts
// would show as garbage. Such a file counts as unreadable (`refusal` kUnreadable) and is
// reported, without `why`, like a damaged one.
std::optional<std::string> ReadUtf8FileBytes(const std::filesystem::path& path, std::uintmax_t maxBytes,
                                             TextLines lines, rt::Reason* why = nullptr,
                                             rt::FileRefusal* refusal = nullptr);
// The lines of a text file: lines end in CR LF or LF, the end of the last line needs no
// terminator, and a terminator at the very end starts no further line. A UTF-8 byte-order
// mark at the start is skipped.
std::vector<std::string_view> SplitLines(std::string_view content);
// Files are replaced whole (platform/runtime/atomic_file.h).
using rt::FileSharing;
using rt::ReplaceFileAtomically;
using rt::WriteAll;
using rt::WriteFileAtomically;

// A file the program cannot use as it should: the message the user is to see, or, for a file
// whose reader tells it in its own words, why it cannot be used.
struct FileProblem {
    std::filesystem::path path;
    std::string message;
    rt::Reason reason = {};
};
using FileProblemHandler = std::function<void(const FileProblem&)>;
// Sends reported problems to `handler` (the Qt target shows them in a message box);
// an empty handler writes them to the standard error stream. Returns the previous one.
FileProblemHandler SetFileProblemHandler(FileProblemHandler handler);
void ReportFileProblem(const FileProblem& problem);

// ---- Environment text -----------------------------------------------------------------

inline constexpr std::string_view kEnvironmentFileName = "dataenv.dat";
inline constexpr std::string_view kFontFileName = "datafont.dat";

// Taken when the environment file cannot be read: the Japanese edition for an ordinary user.
inline constexpr std::string_view kDefaultEditionCode = "Ejpn_Wjpn_Pjpn_Upcg_Lfac";

// The environment variables (`gEnvironmentText`, `gTitleText`, `gShowEdition`,
// `gAutoCalcChecked`) are members of the program's state object (app_state.h).

// Fields of the edition code (four characters from columns 6, 11, 16 and 21).
std::string_view LanguageField(std::string_view environmentText);
std::string_view RegionField(std::string_view environmentText);
std::string_view UserClassField(std::string_view environmentText);
std::string_view EditionField(std::string_view environmentText);

// The values the launcher writes in the fields of an edition line, by column.
struct EditionFieldValues {
    std::size_t column;  // 1-based
    std::array<std::string_view, 2> values;
    // Read as it stands from the environment file: the readers give other words a meaning
    // (the catalogue modes of the reciprocating program, a version text of its own for
    // another edition).
    bool anyWhenRead = false;
};
inline constexpr std::array<EditionFieldValues, 5> kEditionFieldValues = {{
    {1, {"Ejpn", "Eusa"}},         // environment
    {6, {"Wjpn", "Wusa"}},         // display language
    {11, {"Pjpn", "Pusa"}, true},  // catalogue region
    {16, {"Uvrk", "Upcg"}},        // user class
    {21, {"Lfac", "Leur"}, true},  // edition
}};
enum class EditionLineCheck {
    // The edition settings of an installation: 24 characters, each field one of its values.
    kAsWritten,
    // A line of the environment file: its first 24 characters, the fields `anyWhenRead` as
    // they stand.
    kAsRead,
};
// True when `line` is an edition line: five 4-character fields joined by "_", the fields held
// to the launcher's values as `check` says.
bool IsEditionLine(std::string_view line, EditionLineCheck check);

struct EnvironmentFile {
    std::string editionCode;  // line 1
    std::string title;        // line 2, empty when the file has one line only
};
// Nothing when the file is missing, unreadable (not UTF-8 text included) or holds no line, or
// when its first line is no edition line as read (`why` says why).
std::optional<EnvironmentFile> ReadEnvironmentFile(const std::filesystem::path& path,
                                                   rt::Reason* why = nullptr);

// The message when an edition cannot be read from `file` (the installation's edition settings
// file of the launcher, the environment file of the two programs): the Japanese edition for an
// ordinary user is started. It names the file and says why. Given before any words file can be
// trusted, so in both languages, whatever the display language.
std::string EditionUnreadableMessage(const std::filesystem::path& file, const rt::Reason& why);

// Whether the environment file of the program folder names the English display; nothing,
// and no report, when it cannot be read.
std::optional<bool> EnvironmentFileShowsEnglish();

// Takes the edition code and title from the environment file, decides the catalogue-mode
// index and the edition-label flag from it, writes them into record 1 of the program's user file
// (keeping its calculation timing) and writes the region field of `gEnvironmentText`
// from the stored index. A missing environment file gives the default edition code and
// one message.
void LoadEnvironmentSettings(std::string_view userFileName);

// Reads record 1 of the program's user file into `gUserRecord`: `gShowEdition` and `gAutoCalcChecked`
// from it; returns its catalogue-mode index.
std::int16_t ReadProgramState(std::string_view userFileName);

// ---- Catalogue mode, display language, unit system --------------------------------------

struct CatalogueModeInfo {
    std::string_view regionWord;  // columns 11-14 of the environment text
    std::string_view label;       // shown in `lblEdition`
};
// By catalogue-mode index 0-4.
inline constexpr std::array<CatalogueModeInfo, 5> kCatalogueModes = {{
    {"Plab", "NP"},  // experimental formulas without catalogue factors
    {"Pusa", "UP"},  // North American catalogue
    {"Peur", "EP"},  // European catalogue
    {"Paus", "AP"},  // Australian catalogue
    {"Pjpn", "JP"},  // Japanese catalogue
}};

// The index a start-up derives from the region word ("Pjpn" starts with the experimental
// formulas); nothing for a word none of the five.
std::optional<std::int16_t> StartupCatalogueIndex(std::string_view regionWord);
// The two-letter label of a region word; nothing for a word none of the five.
std::optional<std::string_view> CatalogueModeLabel(std::string_view regionWord);
// Columns 1-10, `word`, columns 15 to the end, cut to `maxChars` characters.
std::string ReplaceRegionWord(std::string_view environmentText, std::string_view word, std::size_t maxChars);
// The environment text with the region word of mode `index` (cut to 25 characters);
// nothing for an index outside 0..4.
std::optional<std::string> EnvironmentWithCatalogueMode(std::int16_t index, std::string_view environmentText);
// The environment text after a switch of the display language from the English-display
// item's check state: unchecked switches to "Wusa", checked to "Wjpn".
std::string EnvironmentWithToggledLanguage(std::string_view environmentText, bool englishChecked);
// "SI", "GI", "FI" for 0, 1, 2; nothing for any other index.
std::optional<std::string_view> UnitSystemCode(std::int16_t index);

// ---- Font settings ----------------------------------------------------------------------

// The font settings `gFontName` .. `gFontLine7` are members of the program's state object.

// Taken when the font file cannot be read.
inline constexpr std::array<std::string_view, 7> kDefaultFontLines = {
    "Noto Sans CJK JP", "9", "False", "False", "False", "False", "-2147483640"};

// The seven lines of the font file; nothing when it is missing, unreadable (not UTF-8 text
// included) or shorter. `why` says why and `refusal` gives the kind of a refused file;
// without `why`, a file refused as special or too large is reported.
std::optional<std::array<std::string, 7>> ReadFontFile(const std::filesystem::path& path,
                                                       rt::Reason* why = nullptr,
                                                       rt::FileRefusal* refusal = nullptr);
// Fills the font globals from the font file; takes the default font and returns false
// when the file cannot be read. A file that is there but cannot be taken (refused,
// unreadable, or with fewer than seven lines) is reported; a missing one is not.
bool ReadFontSettings();

}  // namespace verko::appdata
