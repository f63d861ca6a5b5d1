#pragma once
// Numbered texts of a program. Captions, report labels and messages are
// looked up by number in the main and the sub words file of the display language. An
// entry line is the key (three digits and a colon), one separator character and the
// text from column 6 to the end of the line.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/appdata/app_state.h"
#include "platform/appdata/settings.h"

namespace verko::appdata {

// The words files in force, `gMainWordsFile` and `gSubWordsFile`, are members of the
// program's state object (app_state.h), set by `SelectLanguageFiles`.

// The key of text n: three zero-padded digits and a colon ("007:"); empty for n outside
// 0..999, which matches no entry.
std::string FormatMessageKey(std::int16_t n);

// The text of entry n of the named words file of the program folder. The first entry
// with the key wins; without one, the text (from column 6) of the file's last line; an
// empty file gives an empty text. A file that cannot be read, or holds a line longer than
// a words file can, gives an empty text and one message for that file; so does (with the
// texts as above) a file without a single entry.
std::string LookupMessageText(std::string_view fileName, std::int16_t n);
// The text of entry n of the named words file of the program folder (the first entry with
// the key wins), or nothing when the file holds no such entry, n lies outside 0..999 or the
// file cannot be read. It neither falls back to the last line nor reports an unreadable
// file: the caller decides what a missing text reads (the screw program shows "?").
std::optional<std::string> FindMessageEntry(std::string_view fileName, std::int16_t n);
// Tells the user of a words file that is there but cannot be taken (not a regular file, too
// large, a line too long, not UTF-8 text); the problem's reason says why.
using DamagedWordsFileTeller = std::function<void(const FileProblem&)>;
// FindMessageEntry, and a file that is there but cannot be taken is told through `tell`: once,
// and again only after it gave texts in between. A missing file is not told.
std::optional<std::string> FindMessageEntry(std::string_view fileName, std::int16_t n,
                                            const DamagedWordsFileTeller& tell);
// A language file that its reader reads whole (a file of messages, say), as
// ReadUtf8FileBytes reads it; nothing when it cannot be read. For a file that is there but
// cannot be taken, `damage` gets its path and the reason.
std::optional<std::string> ReadLanguageFile(const std::filesystem::path& path, std::uintmax_t maxBytes,
                                            TextLines lines, FileProblem* damage);
// The rule of FindMessageEntry for such a file: `damage` goes to `tell` unless this file was
// told before and has not been read since.
void TellDamagedWordsFileOnce(const FileProblem& damage, const DamagedWordsFileTeller& tell);
// While a snapshot lives on a thread, each words file is looked at once: the first lookup
// checks it (one stat; a read only when it is new to the cache or changed since), and every
// later lookup of that file takes the same texts without touching the file, a file that
// could not be read included. A command that fetches many texts holds one, so that all its
// texts of a file come from one reading of it and a file changed between two commands is
// seen by the next. Snapshots nest; the outermost one holds the texts.
class WordsSnapshot {
  public:
    WordsSnapshot();
    ~WordsSnapshot();
    WordsSnapshot(const WordsSnapshot&) = delete;
    WordsSnapshot& operator=(const WordsSnapshot&) = delete;

    struct Files;

  private:
    std::unique_ptr<Files> files_;  // empty in a nested snapshot
};

// What the lookups do to a words file: look at its stamp, or read it whole. Tests count
// these through an observer; it runs under the lookups' lock and must not look up texts.
enum class WordsFileAccess { kChecked, kRead };
using WordsFileObserver = std::function<void(WordsFileAccess, const std::filesystem::path&)>;
// Installs `observer` (empty: none) and returns the one it replaces.
WordsFileObserver SetWordsFileObserver(WordsFileObserver observer);

// Text n of the main and of the sub words file in force.
std::string MainText(std::int16_t n);
std::string SubText(std::int16_t n);

struct WordsFiles {
    std::string_view main;
    std::string_view sub;
    bool english;  // check state of the English-display menu item
};
// The words files of a display-language word: "Wjpn" Japanese, "Wusa" English; nothing
// for any other word.
std::optional<WordsFiles> WordsFilesForLanguage(std::string_view languageWord);

// Sets `gMainWordsFile` and `gSubWordsFile` from the language field of `gEnvironmentText`
// and returns the check state the English-display item is to take; the program's own words
// (own_words.h) follow the files chosen. For a language word
// none of the two the names and the check mark stay - except at the very first call,
// when the Japanese files are taken so that texts can be found at all (the check mark
// still stays).
std::optional<bool> SelectLanguageFiles();

}  // namespace verko::appdata
