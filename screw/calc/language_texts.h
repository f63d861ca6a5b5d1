#pragma once
// Language texts of the screw program. Every caption, result-row name, warning, note and
// help topic is taken by number from a file of the program folder, chosen by its kind and
// the display language (columns 6-9 of gEnvLine: "Wjpn" Japanese, "Wusa" English). An entry
// line is the key (three digits and a colon), one separator character and the text from
// column 6; "TIT:" lines give the title of the boxes. Lookups follow the display language of
// the moment, so a switch of the language takes effect at the next lookup.
//
// Boxes, the beep, the mouse pointer and the text viewer are reached through
// TextUserInterface, which the Qt target supplies; warnings of the result checks go into the
// warning box of the calculation screen, held here as text without a window.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/appdata/settings.h"
#include "screw/calc/program_state.h"

namespace verko::screw {

// ---- Keys and files ----------------------------------------------------------------------

// The key of text n: three zero-padded digits and a colon ("007:", "123:"). Other numbers
// give their plain decimal form and a colon ("1000:"); such keys match no entry.
std::string FormatTextKey(std::int16_t n);

// The file of a text kind: the language kinds "Help", "Inst", "Warn", "Item", "Star",
// "Note", "Capt", "Prin", "Hist" by the display language; the series-list kinds "Seris",
// "Seric", "PN/R", "TDZ", "RW", "10T/11T", "C" by gCalcKind and gLowStageBuild, one name for
// both languages. Empty for any other kind, for every kind under a display language other
// than "Wjpn" or "Wusa", and for "PN/R" and "TDZ" in calculation kind 1.
std::string TextFileName(const ScrewState& s, std::string_view kind);

// ---- Lookups -----------------------------------------------------------------------------

// The text of entry n of the kind's file, from column 6 as it stands (empty for a line that
// is only the key); "?" when the file or the entry cannot be had. The first entry wins.
std::string LookupText(const ScrewState& s, std::int16_t n, std::string_view kind);
std::string CaptionText(const ScrewState& s, std::int16_t n);  // captions, labels, menus
std::string ItemText(const ScrewState& s, std::int16_t n);     // result-row names
std::string PrintText(const ScrewState& s, std::int16_t n);    // print texts

// Language files larger than this are damaged.
inline constexpr std::uintmax_t kMaxLanguageFileBytes = 16u << 20;
// The start-menu message is a few lines in a label: a start-text file larger than this is
// damaged (a label laid out 15 MB of it in 612 MB of memory).
inline constexpr std::uintmax_t kMaxStartTextBytes = 64u << 10;

// Every line of the kind's file, each followed by CR LF. A file that cannot be read, or is
// larger than `maxBytes`, shows warning 61 and gives what was gathered (nothing).
std::string ReadWholeTextFile(const ScrewState& s, std::string_view kind,
                              std::uintmax_t maxBytes = kMaxLanguageFileBytes);
// The start-menu message (at most kMaxStartTextBytes of it).
std::string StartText(const ScrewState& s);

// ---- Boxes -------------------------------------------------------------------------------

// Mouse pointers as the screens number them.
inline constexpr std::int16_t kDefaultPointer = 0;
inline constexpr std::int16_t kHourglassPointer = 11;

enum class TextBoxStyle {
    kPlain,        // help topics
    kExclamation,  // warnings
    kInformation,  // notes
};

// What the texts need of the user interface. Without an installed one, boxes are written
// to the standard error stream and nothing else happens.
class TextUserInterface {
  public:
    virtual ~TextUserInterface() = default;
    virtual void Beep() = 0;
    // A modal box with an OK button.
    virtual void ShowBox(std::string_view text, std::string_view title, TextBoxStyle style) = 0;
    virtual std::int16_t MousePointer() = 0;
    virtual void SetMousePointer(std::int16_t pointer) = 0;
    // Shows the file in the read-only text viewer; false when it cannot be shown.
    virtual bool OpenTextViewer(const std::filesystem::path& file) = 0;
};

// Where the texts show themselves. The calculation screens set their warning box while
// they are loaded and show its text after each calculation.
struct TextServices {
    TextUserInterface* ui = nullptr;
    std::string* singWarningBox = nullptr;  // txtWarning of frmSing
    std::string* compWarningBox = nullptr;  // txtWarning of frmComp
};

TextServices& CurrentTextServices();

// Installs `services` for the lifetime of the guard and puts the former ones back after.
class ScopedTextServices {
  public:
    explicit ScopedTextServices(const TextServices& services);
    ~ScopedTextServices();
    ScopedTextServices(const ScopedTextServices&) = delete;
    ScopedTextServices& operator=(const ScopedTextServices&) = delete;

  private:
    TextServices previous_;
};

// Warning n: the beep while gBeepOn is "Y", then a box with the exclamation mark and the
// title of the last "TIT:" line above the entry. An entry whose text begins "#T#" is
// appended instead (from column 10) as the new last line of the screen's warning box:
// frmComp's in calculation kinds 1 and 2, frmSing's in kind 3, nowhere in any other kind;
// while that screen has not set its box, the text goes to a box so that it is not lost.
// No entry or no file: the box reads "Error". The mouse pointer is the default while the
// box is open and is put back after.
void ShowMessage(const ScrewState& s, std::int16_t n);
// Warning n as above, its text preceded by `subject` (the models it concerns) and a colon.
void ShowMessageAbout(const ScrewState& s, std::int16_t n, std::string_view subject);
// Warning 61 for files of the program folder that cannot be read, in one box: each file by
// its name with the reason ("sc.dat (the file does not exist)"), before the text. Nothing
// for none.
void ShowUnreadableFiles(const ScrewState& s, const std::vector<appdata::FileProblem>& files);
// The subject of a warning about a file: its name and why it cannot be taken, in the display
// language, as in "sc.dat (the file does not exist)".
std::string FileFaultSubject(const ScrewState& s, std::string_view fileName, const rt::Reason& why);
// Note n: as a warning from the note file, always in a box with the information mark;
// "......" without an entry.
void ShowNote(const ScrewState& s, std::int16_t n);
// Help topic n: the lines after the key of n up to the key of n + 1, in a plain box with no
// beep. Only the Japanese display has help; the English display shows the fixed "File not
// found" box in the Japanese environment (columns 1-4 of gEnvLine "Ejpn") and nothing
// otherwise. "......" when the topic cannot be had.
void ShowHelp(const ScrewState& s, std::int16_t n);
// Note 3, then the manual (which 0) or the revision history (which 3) in the text viewer;
// warning 72 when it cannot be shown.
void OpenManualInNotepad(const ScrewState& s, std::int16_t which);

}  // namespace verko::screw
