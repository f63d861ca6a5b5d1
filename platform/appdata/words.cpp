#include "platform/appdata/words.h"

#include <sys/stat.h>

#include <array>
#include <ctime>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <utility>

#include "platform/appdata/settings.h"
#include "platform/appdata/text_columns.h"

namespace verko::appdata {

namespace {

// Far above any real words file; a larger file is taken as damaged.
constexpr std::uintmax_t kMaxWordsFileBytes = 16u << 20;
// Timestamps of a file move in coarse steps; a file changed this recently may change
// again without a visible new stamp, so it is not trusted from the cache.
constexpr std::time_t kStampSettleSeconds = 2;

// What the lookups need of one file: the first entry of every key and the text of the
// last line, which answers every number without an entry.
struct WordsTable {
    std::array<std::optional<std::string>, 1000> first;
    std::string lastText;
    bool anyEntry = false;  // without one the file gives the program no text at all
};

struct FileStamp {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    timespec modified{};
    timespec changed{};

    bool operator==(const FileStamp& o) const {
        return device == o.device && inode == o.inode && size == o.size &&
               modified.tv_sec == o.modified.tv_sec && modified.tv_nsec == o.modified.tv_nsec &&
               changed.tv_sec == o.changed.tv_sec && changed.tv_nsec == o.changed.tv_nsec;
    }
};

struct CachedTable {
    FileStamp stamp;
    std::shared_ptr<const WordsTable> table;
};

std::mutex gWordsMutex;
std::map<std::string, CachedTable> gWordsCache;  // absolute path -> table of a settled file
std::set<std::string> gReportedFiles;            // unreadable files already reported
WordsFileObserver gWordsObserver;

std::optional<FileStamp> StampOf(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
    return FileStamp{st.st_dev, st.st_ino, st.st_size, st.st_mtim, st.st_ctim};
}

// The number of a line's key, or -1 when its first four characters are no key.
int KeyNumberOf(std::string_view line) {
    if (line.size() < 4 || line[3] != ':') return -1;
    int n = 0;
    for (int i = 0; i < 3; ++i) {
        if (line[i] < '0' || line[i] > '9') return -1;
        n = n * 10 + (line[i] - '0');
    }
    return n;
}

std::shared_ptr<const WordsTable> ParseWordsFile(std::string_view content) {
    auto table = std::make_shared<WordsTable>();
    const std::vector<std::string_view> lines = SplitLines(content);
    for (std::string_view line : lines) {
        const int n = KeyNumberOf(line);
        // Only the first entry of a key is ever reached by a scan from the top.
        if (n >= 0 && !table->first[n]) table->first[n] = std::string(text::Mid(line, 6));
        table->anyEntry = table->anyEntry || n >= 0;
    }
    if (!lines.empty()) table->lastText = std::string(text::Mid(lines.back(), 6));
    return table;
}

void ReportUnreadable(const std::filesystem::path& path, std::string_view fileName, const rt::Reason& why) {
    const std::string name(fileName);
    FileProblem problem;
    problem.path = path;
    problem.reason = why;
    problem.message =
        InDisplayLanguage(
            "語句ファイル「" + name + "」を読み込めません。画面と帳票の文字は空欄になります。",
            "The words file \"" + name + "\" cannot be read; captions and report texts stay empty.") +
        "\n" + (why.Empty() ? "" : ReasonText(why) + "\n") + path.string();
    ReportFileProblem(problem);
}

// What one look at a words file found: its texts, or why it could not be read.
struct FileLook {
    std::shared_ptr<const WordsTable> table;  // empty: the file could not be read
    rt::Reason why;
    rt::FileRefusal refusal = rt::FileRefusal::kNone;
};

}  // namespace

// The words files as the outermost snapshot of this thread first found them.
struct WordsSnapshot::Files {
    std::map<std::string, FileLook> looks;  // absolute path -> what its one look found
};

namespace {

thread_local WordsSnapshot::Files* tSnapshot = nullptr;

void Observe(WordsFileAccess access, const std::filesystem::path& path) {
    if (gWordsObserver) gWordsObserver(access, path);
}

// The table of a words file, from the cache while the file is unchanged since it was read.
FileLook LookAtFile(const std::filesystem::path& path, const std::string& key) {
    const std::lock_guard lock(gWordsMutex);
    Observe(WordsFileAccess::kChecked, path);
    const std::optional<FileStamp> stamp = StampOf(key);
    if (stamp) {
        const auto cached = gWordsCache.find(key);
        if (cached != gWordsCache.end() && cached->second.stamp == *stamp) return {cached->second.table, {}};
    }
    gWordsCache.erase(key);

    const std::time_t readAt = std::time(nullptr);
    FileLook look;
    Observe(WordsFileAccess::kRead, path);
    const std::optional<std::string> content =
        ReadUtf8FileBytes(path, kMaxWordsFileBytes, TextLines::kShort, &look.why, &look.refusal);
    if (!content) return look;
    look.table = ParseWordsFile(*content);
    if (look.table->anyEntry) gReportedFiles.erase(key);
    if (stamp && stamp->modified.tv_sec + kStampSettleSeconds < readAt &&
        stamp->changed.tv_sec + kStampSettleSeconds < readAt)
        gWordsCache[key] = CachedTable{*stamp, look.table};
    return look;
}

// One message per file, not one per caption; again only after it gave texts once more.
bool FirstReportOf(const std::string& key) {
    const std::lock_guard lock(gWordsMutex);
    return gReportedFiles.insert(key).second;
}

void ReportUnreadableOnce(const std::filesystem::path& path, std::string_view fileName,
                          const std::string& key, const rt::Reason& why) {
    if (FirstReportOf(key)) ReportUnreadable(path, fileName, why);
}

const FileLook& LookOf(std::string_view fileName, FileLook& fresh) {
    const std::filesystem::path path = ProgramFile(fileName);
    const std::string key = path.string();
    if (WordsSnapshot::Files* snapshot = tSnapshot) {
        auto taken = snapshot->looks.find(key);
        if (taken == snapshot->looks.end()) taken = snapshot->looks.emplace(key, LookAtFile(path, key)).first;
        return taken->second;
    }
    fresh = LookAtFile(path, key);
    return fresh;
}

std::shared_ptr<const WordsTable> TableOf(std::string_view fileName, bool reportUnreadable = true) {
    const std::filesystem::path path = ProgramFile(fileName);
    const std::string key = path.string();
    FileLook fresh;
    const FileLook* look = &LookOf(fileName, fresh);
    if (reportUnreadable && !look->table) ReportUnreadableOnce(path, fileName, key, look->why);
    // An empty file, or one without a single entry, leaves every caption blank (or its last
    // line): as useless as a missing one, and told the same way.
    if (reportUnreadable && look->table && !look->table->anyEntry)
        ReportUnreadableOnce(path, fileName, key, rt::MakeReason(rt::ReasonCode::kNoNumberedText));
    return look->table;
}

}  // namespace

WordsSnapshot::WordsSnapshot() {
    if (tSnapshot) return;
    files_ = std::make_unique<Files>();
    tSnapshot = files_.get();
}

WordsSnapshot::~WordsSnapshot() {
    if (files_) tSnapshot = nullptr;
}

WordsFileObserver SetWordsFileObserver(WordsFileObserver observer) {
    const std::lock_guard lock(gWordsMutex);
    std::swap(observer, gWordsObserver);
    return observer;
}

std::string FormatMessageKey(std::int16_t n) {
    if (n < 0 || n > 999) return {};
    std::string key = "000:";
    key[0] = static_cast<char>('0' + n / 100);
    key[1] = static_cast<char>('0' + n / 10 % 10);
    key[2] = static_cast<char>('0' + n % 10);
    return key;
}

std::string LookupMessageText(std::string_view fileName, std::int16_t n) {
    // No words file chosen yet: nothing to read and nothing to tell the user.
    if (fileName.empty()) return {};
    const std::shared_ptr<const WordsTable> table = TableOf(fileName);
    if (!table) return {};
    // A number without a key form matches no entry.
    if (n >= 0 && n <= 999 && table->first[n]) return *table->first[n];
    return table->lastText;
}

std::optional<std::string> FindMessageEntry(std::string_view fileName, std::int16_t n) {
    return FindMessageEntry(fileName, n, {});
}

std::optional<std::string> FindMessageEntry(std::string_view fileName, std::int16_t n,
                                            const DamagedWordsFileTeller& tell) {
    if (fileName.empty()) return std::nullopt;
    FileLook fresh;
    const FileLook& look = LookOf(fileName, fresh);
    if (!look.table && look.refusal != rt::FileRefusal::kMissing)
        TellDamagedWordsFileOnce(FileProblem{ProgramFile(fileName), {}, look.why}, tell);
    if (!look.table || n < 0 || n > 999) return std::nullopt;
    return look.table->first[n];
}

std::optional<std::string> ReadLanguageFile(const std::filesystem::path& path, std::uintmax_t maxBytes,
                                            TextLines lines, FileProblem* damage) {
    rt::Reason why;
    rt::FileRefusal refusal = rt::FileRefusal::kNone;
    std::optional<std::string> content = ReadUtf8FileBytes(path, maxBytes, lines, &why, &refusal);
    if (content) {
        const std::lock_guard lock(gWordsMutex);
        gReportedFiles.erase(path.string());
    } else if (refusal != rt::FileRefusal::kMissing) {
        *damage = {path, {}, why};
    }
    return content;
}

void TellDamagedWordsFileOnce(const FileProblem& damage, const DamagedWordsFileTeller& tell) {
    if (tell && FirstReportOf(damage.path.string())) tell(damage);
}

std::string MainText(std::int16_t n) {
    return LookupMessageText(App().gMainWordsFile, n);
}

std::string SubText(std::int16_t n) {
    return LookupMessageText(App().gSubWordsFile, n);
}

std::optional<WordsFiles> WordsFilesForLanguage(std::string_view languageWord) {
    if (languageWord == "Wjpn") return WordsFiles{"MaiWordJ.txt", "SubWordJ.txt", false};
    if (languageWord == "Wusa") return WordsFiles{"MaiWordE.txt", "SubWordE.txt", true};
    return std::nullopt;
}

std::optional<bool> SelectLanguageFiles() {
    const std::optional<WordsFiles> files = WordsFilesForLanguage(LanguageField(App().gEnvironmentText));
    if (!files) {
        if (App().gMainWordsFile.empty() && App().gSubWordsFile.empty()) {
            const WordsFiles japanese = *WordsFilesForLanguage("Wjpn");
            App().gMainWordsFile = japanese.main;
            App().gSubWordsFile = japanese.sub;
            SetDisplayLanguage(WordsLanguage::kJapanese);
        }
        return std::nullopt;
    }
    App().gMainWordsFile = files->main;
    App().gSubWordsFile = files->sub;
    // The program's own words follow the words files in force.
    SetDisplayLanguage(files->english ? WordsLanguage::kEnglish : WordsLanguage::kJapanese);
    return files->english;
}

}  // namespace verko::appdata
