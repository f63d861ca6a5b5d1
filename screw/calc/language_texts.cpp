#include "screw/calc/language_texts.h"

#include <algorithm>
#include <iostream>
#include <optional>
#include <vector>

#include "platform/appdata/settings.h"
#include "platform/appdata/text_columns.h"
#include "platform/appdata/words.h"
#include "screw/calc/model_lists.h"

namespace verko::screw {

namespace {

constexpr std::string_view kFallbackCaption = "?";
constexpr std::string_view kFallbackWarning = "Error";
constexpr std::string_view kFallbackNote = "......";
constexpr std::string_view kWarningBoxMark = "#T#";
constexpr std::string_view kTitleMark = "TIT:";

struct LanguageFile {
    std::string_view kind;
    std::string_view japanese;
    std::string_view english;
};
constexpr LanguageFile kLanguageFiles[] = {
    {"Help", "shelpjp.dat", "shelpus.dat"}, {"Inst", "halvikjp.txt", "halvikus.txt"},
    {"Warn", "swarnjp.dat", "swarnus.dat"}, {"Item", "sitemjp.dat", "sitemus.dat"},
    {"Star", "sstarjp.dat", "sstarus.dat"}, {"Note", "snotejp.dat", "snoteus.dat"},
    {"Capt", "scaptjp.dat", "scaptus.dat"}, {"Prin", "sprinjp.dat", "sprinus.dat"},
    {"Hist", "shistjp.txt", "shistus.txt"},
};

std::string_view DisplayLanguage(const ScrewState& s) {
    return appdata::LanguageField(s.gEnvLine);
}

// Keys exist for 0..999 only; the wider forms of FormatTextKey match nothing.
bool HasKeyForm(std::int16_t n) {
    return n >= 0 && n <= 999;
}

bool MatchesKey(std::string_view line, std::int16_t n) {
    return HasKeyForm(n) && line.substr(0, 4) == FormatTextKey(n);
}

bool IsTitleLine(std::string_view line) {
    return line.substr(0, 4) == kTitleMark;
}

// The file's name and why it cannot be taken, in front of the warning's text.
std::string DamageSubject(const ScrewState& s, const appdata::FileProblem& problem) {
    return FileFaultSubject(s, problem.path.filename().string(), problem.reason);
}

// Warning 61 names a language file that is there but cannot be taken, and why.
appdata::DamagedWordsFileTeller TellUnreadableFile(const ScrewState& s) {
    return [&s](const appdata::FileProblem& problem) { ShowMessageAbout(s, 61, DamageSubject(s, problem)); };
}

// A language file of the program folder as it reads, or nothing when it cannot be read (not
// UTF-8 text included); why, for a file that is there, in `damage`.
std::optional<std::string> ReadLanguageFile(std::string_view fileName, appdata::FileProblem* damage,
                                            std::uintmax_t maxBytes = kMaxLanguageFileBytes) {
    if (fileName.empty()) return std::nullopt;
    appdata::ChangeToProgramFolder();
    return appdata::ReadLanguageFile(appdata::ProgramFile(fileName), maxBytes, appdata::TextLines::kShort,
                                     damage);
}

// The same, and a file that is there but cannot be taken is told once by warning 61.
std::optional<std::string> ReadProgramTextFile(const ScrewState& s, std::string_view fileName) {
    appdata::FileProblem damage;
    std::optional<std::string> content = ReadLanguageFile(fileName, &damage);
    if (!damage.path.empty()) appdata::TellDamagedWordsFileOnce(damage, TellUnreadableFile(s));
    return content;
}

// An entry found by reading from the top, with the title of the last title line above it.
struct ScannedEntry {
    std::string title;
    std::optional<std::string> line;  // the entry line; nothing when the key never came
};

ScannedEntry ScanForEntry(const ScrewState& s, std::string_view fileName, std::int16_t n) {
    ScannedEntry found;
    const std::optional<std::string> content = ReadProgramTextFile(s, fileName);
    if (!content) return found;
    for (std::string_view line : appdata::SplitLines(*content)) {
        if (IsTitleLine(line)) found.title = std::string(appdata::text::Mid(line, 6));
        if (MatchesKey(line, n)) {
            found.line = std::string(line);
            break;
        }
    }
    return found;
}

// Writes to the standard error stream when no user interface is installed (a test or a
// tool without windows), so that nothing is lost silently.
class ConsoleTextUserInterface final : public TextUserInterface {
  public:
    void Beep() override {}
    void ShowBox(std::string_view text, std::string_view title, TextBoxStyle) override {
        std::cerr << title << ": " << text << '\n';
    }
    std::int16_t MousePointer() override { return kDefaultPointer; }
    void SetMousePointer(std::int16_t) override {}
    bool OpenTextViewer(const std::filesystem::path&) override { return false; }
};

TextServices gTextServices;

TextUserInterface& Ui() {
    static ConsoleTextUserInterface console;
    TextUserInterface* ui = CurrentTextServices().ui;
    return ui ? *ui : console;
}

// The default pointer while a box is open; the remembered one when the guard ends.
class DefaultPointerWhileOpen {
  public:
    DefaultPointerWhileOpen() : remembered_(Ui().MousePointer()) { Ui().SetMousePointer(kDefaultPointer); }
    ~DefaultPointerWhileOpen() {
        if (restore_) Ui().SetMousePointer(remembered_);
    }
    // The help of an unsupported language leaves the default pointer in place.
    void KeepDefault() { restore_ = false; }
    DefaultPointerWhileOpen(const DefaultPointerWhileOpen&) = delete;
    DefaultPointerWhileOpen& operator=(const DefaultPointerWhileOpen&) = delete;

  private:
    std::int16_t remembered_;
    bool restore_ = true;
};

void BeepIfOn(const ScrewState& s) {
    if (s.gBeepOn == "Y") Ui().Beep();
}

// Appends a line to the warning box of the screen of the calculation kind; false when that
// screen has no box at the moment.
bool AppendToWarningBox(const ScrewState& s, std::string_view text) {
    std::string* box = nullptr;
    if (s.gCalcKind == 1 || s.gCalcKind == 2) {
        box = CurrentTextServices().compWarningBox;
    } else if (s.gCalcKind == 3) {
        box = CurrentTextServices().singWarningBox;
    } else {
        return true;  // no calculation screen of that kind: the text is dropped
    }
    if (!box) return false;
    if (!box->empty()) *box += "\r\n";
    *box += text;
    return true;
}

}  // namespace

// ---- Keys and files ----------------------------------------------------------------------

std::string FormatTextKey(std::int16_t n) {
    if (HasKeyForm(n)) return appdata::FormatMessageKey(n);
    return std::to_string(n) + ":";
}

std::string TextFileName(const ScrewState& s, std::string_view kind) {
    // Under an unknown display language no file at all is named, the series lists included.
    const std::string_view language = DisplayLanguage(s);
    if (!KnownDisplayLanguage(language)) return {};
    for (const LanguageFile& file : kLanguageFiles)
        if (file.kind == kind) return std::string(language == "Wjpn" ? file.japanese : file.english);
    if (kind == "Seris") return s.gLowStageBuild == -1 ? "sseriesb.dat" : "sseriess.dat";
    if (kind == "Seric") return "sseriesc.dat";
    // A series code names the model list of that series in this arrangement.
    return ModelListFileName(s, kind);
}

// ---- Lookups -----------------------------------------------------------------------------

std::string LookupText(const ScrewState& s, std::int16_t n, std::string_view kind) {
    const std::string fileName = TextFileName(s, kind);
    if (fileName.empty()) return std::string(kFallbackCaption);
    appdata::ChangeToProgramFolder();
    std::optional<std::string> text = appdata::FindMessageEntry(fileName, n, TellUnreadableFile(s));
    return text ? std::move(*text) : std::string(kFallbackCaption);
}

std::string CaptionText(const ScrewState& s, std::int16_t n) {
    return LookupText(s, n, "Capt");
}

std::string ItemText(const ScrewState& s, std::int16_t n) {
    return LookupText(s, n, "Item");
}

std::string PrintText(const ScrewState& s, std::int16_t n) {
    return LookupText(s, n, "Prin");
}

std::string ReadWholeTextFile(const ScrewState& s, std::string_view kind, std::uintmax_t maxBytes) {
    const std::string fileName = TextFileName(s, kind);
    appdata::FileProblem damage;
    const std::optional<std::string> content = ReadLanguageFile(fileName, &damage, maxBytes);
    if (!content) {
        // The file is named with the reason: missing, or there but not to be taken.
        if (fileName.empty()) {
            ShowMessage(s, 61);
        } else {
            if (damage.path.empty())
                damage = {appdata::ProgramFile(fileName), {}, rt::MakeReason(rt::ReasonCode::kMissing)};
            ShowUnreadableFiles(s, {damage});
        }
        return {};
    }
    std::string whole;
    for (std::string_view line : appdata::SplitLines(*content)) {
        whole += line;
        whole += "\r\n";
    }
    return whole;
}

std::string StartText(const ScrewState& s) {
    return ReadWholeTextFile(s, "Star", kMaxStartTextBytes);
}

// ---- Boxes -------------------------------------------------------------------------------

void ShowUnreadableFiles(const ScrewState& s, const std::vector<appdata::FileProblem>& files) {
    std::string subject;
    std::vector<std::filesystem::path> named;
    for (const appdata::FileProblem& file : files) {
        if (std::find(named.begin(), named.end(), file.path) != named.end()) continue;
        named.push_back(file.path);
        if (!subject.empty()) subject += ", ";
        subject += DamageSubject(s, file);
    }
    if (!subject.empty()) ShowMessageAbout(s, 61, subject);
}

TextServices& CurrentTextServices() {
    return gTextServices;
}

ScopedTextServices::ScopedTextServices(const TextServices& services) : previous_(gTextServices) {
    gTextServices = services;
}

ScopedTextServices::~ScopedTextServices() {
    gTextServices = previous_;
}

void ShowMessage(const ScrewState& s, std::int16_t n) {
    ShowMessageAbout(s, n, {});
}

std::string FileFaultSubject(const ScrewState& s, std::string_view fileName, const rt::Reason& why) {
    const appdata::WordsLanguage language = appdata::LanguageOfWord(DisplayLanguage(s));
    if (language == appdata::WordsLanguage::kJapanese)
        return std::string(fileName) + "（" + appdata::ReasonText(why, language) + "）";
    return std::string(fileName) + " (" + appdata::ReasonText(why, language) + ")";
}

void ShowMessageAbout(const ScrewState& s, std::int16_t n, std::string_view subject) {
    DefaultPointerWhileOpen pointer;
    BeepIfOn(s);
    const ScannedEntry entry = ScanForEntry(s, TextFileName(s, "Warn"), n);
    const auto about = [subject](std::string_view text) {
        return subject.empty() ? std::string(text) : std::string(subject) + ": " + std::string(text);
    };
    if (!entry.line) {
        Ui().ShowBox(about(kFallbackWarning), entry.title, TextBoxStyle::kExclamation);
        return;
    }
    if (appdata::text::Mid(*entry.line, 6, 3) == kWarningBoxMark) {
        const std::string text = about(appdata::text::Mid(*entry.line, 10));
        if (AppendToWarningBox(s, text)) return;
        Ui().ShowBox(text, entry.title, TextBoxStyle::kExclamation);
        return;
    }
    Ui().ShowBox(about(appdata::text::Mid(*entry.line, 6)), entry.title, TextBoxStyle::kExclamation);
}

void ShowNote(const ScrewState& s, std::int16_t n) {
    DefaultPointerWhileOpen pointer;
    BeepIfOn(s);
    const ScannedEntry entry = ScanForEntry(s, TextFileName(s, "Note"), n);
    const std::string_view text = entry.line ? appdata::text::Mid(*entry.line, 6) : kFallbackNote;
    Ui().ShowBox(text, entry.title, TextBoxStyle::kInformation);
}

void ShowHelp(const ScrewState& s, std::int16_t n) {
    DefaultPointerWhileOpen pointer;
    const std::string_view language = DisplayLanguage(s);
    if (language == "Wusa") {
        if (appdata::text::Left(s.gEnvLine, 4) == "Ejpn") {
            Ui().ShowBox("File not found", "Zurod Avavurirora - Help", TextBoxStyle::kPlain);
        } else {
            pointer.KeepDefault();
        }
        return;
    }
    if (language != "Wjpn") {
        pointer.KeepDefault();
        return;
    }
    std::string title;
    std::string topic;
    bool started = false;
    const std::optional<std::string> content = ReadProgramTextFile(s, TextFileName(s, "Help"));
    if (content) {
        for (std::string_view line : appdata::SplitLines(*content)) {
            if (IsTitleLine(line)) title = std::string(appdata::text::Mid(line, 6));
            if (!started) {
                started = MatchesKey(line, n);
                continue;
            }
            if (MatchesKey(line, static_cast<std::int16_t>(n + 1))) break;
            topic += line;
            topic += "\r\n";
        }
    }
    Ui().ShowBox(started ? std::string_view(topic) : kFallbackNote, title, TextBoxStyle::kPlain);
}

void OpenManualInNotepad(const ScrewState& s, std::int16_t which) {
    ShowNote(s, 3);
    std::string_view kind;
    if (which == 0) kind = "Inst";
    if (which == 3) kind = "Hist";
    const std::string fileName = kind.empty() ? std::string() : TextFileName(s, kind);
    // The viewer is opened with word wrap on; no keystrokes are sent to any window.
    if (fileName.empty()) {
        ShowMessage(s, 72);
        return;
    }
    appdata::ChangeToProgramFolder();
    if (!Ui().OpenTextViewer(appdata::ProgramFile(fileName))) ShowMessage(s, 72);
}

}  // namespace verko::screw
