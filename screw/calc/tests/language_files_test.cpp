// The screw program's language files shipped in data/: their form, both languages alike,
// an entry for every number the program asks for, and the numbers the sources ask for
// with a literal all on the list kept with the data.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <set>
#include <sstream>

#include "platform/appdata/settings.h"
#include "platform/appdata/text_columns.h"
#include "screw/calc/language_texts.h"
#include "screw/calc/tests/text_test_support.h"

namespace verko::screw {
namespace {

namespace fs = std::filesystem;

// The directory comes in as a build macro, so these tests read the source tree itself at run time
// and need it to be present on the machine that runs them.
const fs::path kSourceDir = VERKO_SOURCE_DIR;
const fs::path kDataDir = kSourceDir / "data";

// Binary mode keeps each CR LF pair as it stands in the file, which CheckTextForm depends on. A
// file that cannot be opened reads as an empty string, so a missing file shows up as the failed
// check for empty content.
std::string ReadWhole(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The list of asked numbers: "Kind: 1 3-5 ..." lines; "#" starts a comment line.
std::map<std::string, std::set<int>> ReadNumberList() {
    std::map<std::string, std::set<int>> list;
    const std::string content = ReadWhole(kDataDir / "halvik_text_numbers.lst");
    for (std::string_view line : appdata::SplitLines(content)) {
        // The test for an empty line has to come first, because front() on an empty view is
        // undefined.
        if (line.empty() || line.front() == '#') continue;
        const std::size_t colon = line.find(':');
        EXPECT_NE(colon, std::string_view::npos) << line;
        // EXPECT_NE only records the failure, so the line must also be skipped here: npos + 1
        // wraps to 0, and the whole line would be taken both as the kind and as its numbers.
        if (colon == std::string_view::npos) continue;
        // Indexing creates the set at the first line of a kind and finds it again at later ones,
        // so a kind may be spread over several lines.
        std::set<int>& numbers = list[std::string(line.substr(0, colon))];
        std::istringstream words{std::string(line.substr(colon + 1))};
        for (std::string word; words >> word;) {
            // "3-5" has its dash at 1 and gives first 3 and last 5. "7" has no dash, so substr(0,
            // npos) takes the whole word and last equals first. A word that does not start with a
            // number makes std::stoi throw, which fails the test.
            const std::size_t dash = word.find('-');
            const int first = std::stoi(word.substr(0, dash));
            const int last = dash == std::string::npos ? first : std::stoi(word.substr(dash + 1));
            EXPECT_LE(first, last) << word;
            // Both ends are included, so "3-5" adds 3, 4 and 5. A reversed range has already
            // failed above and adds nothing.
            for (int n = first; n <= last; ++n) numbers.insert(n);
        }
    }
    return list;
}

// One row for each kind of keyed text file. The kind string serves both as the key into the number
// list and as the argument of LookupText, so it must match both letter for letter.
struct LanguageKind {
    const char* kind;
    const char* japanese;
    const char* english;
    bool freeLines;  // lines other than entries and titles belong to the entry above
};
// Tests below pick the warning row as kKinds[2] and the help row as kKinds[4], so rows must not be
// reordered or inserted before them without changing those indexes.
constexpr LanguageKind kKinds[] = {
    {"Capt", "scaptjp.dat", "scaptus.dat", false}, {"Item", "sitemjp.dat", "sitemus.dat", false},
    {"Warn", "swarnjp.dat", "swarnus.dat", false}, {"Note", "snotejp.dat", "snoteus.dat", false},
    {"Help", "shelpjp.dat", "shelpus.dat", true},
};

struct ParsedFile {
    std::map<int, std::string> entries;  // key -> text from column 6
    std::map<int, std::string> bodies;   // key -> the lines after it (help topics)
    // The maps sort their keys, so the order in which the keys stand in the file is kept here for
    // the sorting and last-key checks.
    std::vector<int> keyOrder;
};

// Checks the form every shipped text file shares: UTF-8, no byte-order mark, CR LF.
void CheckTextForm(const std::string& name, const std::string& content) {
    EXPECT_FALSE(content.empty()) << name;
    EXPECT_EQ(appdata::text::ValidPrefixLength(content), content.size()) << name << " is not UTF-8 throughout";
    EXPECT_FALSE(content.starts_with("\xEF\xBB\xBF")) << name;
    EXPECT_TRUE(content.ends_with("\r\n")) << name;
    for (std::size_t i = content.find('\n'); i != std::string::npos; i = content.find('\n', i + 1))
        EXPECT_TRUE(i > 0 && content[i - 1] == '\r') << name << ": a line ends without CR LF at byte " << i;
}

// Walks the file once and carries the current key along, so that free lines can be credited to the
// entry above them. Faults are recorded with EXPECT and parsing goes on, so one run reports all of
// them.
ParsedFile ParseShipped(const LanguageKind& kind, const std::string& name) {
    const std::string content = ReadWhole(kDataDir / name);
    CheckTextForm(name, content);
    ParsedFile parsed;
    // The whole line must match: exactly three digits, a colon and a space. The text after it may
    // be empty, so "100: " is an entry while "100:" and "1000: x" are not.
    const std::regex entry(R"((\d{3}): (.*))");
    const std::regex title(R"(TIT: \S.*)");
    // No three-digit key can be negative, so -1 safely means that no entry has been seen yet.
    int current = -1;
    for (std::string_view line : appdata::SplitLines(content)) {
        std::cmatch m;
        // A string_view has no terminating zero, so the match is given both ends of the line. The
        // groups in m point into content, which outlives the loop.
        if (std::regex_match(line.data(), line.data() + line.size(), m, entry)) {
            current = std::stoi(m[1].str());
            // A repeated key fails here, then overwrites the earlier text and is still added to
            // keyOrder.
            EXPECT_FALSE(parsed.entries.contains(current)) << name << ": key " << current << " twice";
            parsed.entries[current] = m[2].str();
            parsed.keyOrder.push_back(current);
            continue;
        }
        // A title does not end the current topic and is not added to its body, so a help topic
        // followed by nothing but a title still counts as empty.
        if (std::regex_match(line.data(), line.data() + line.size(), title)) continue;
        EXPECT_TRUE(kind.freeLines && current >= 0) << name << ": neither an entry nor a title: " << line;
        if (current >= 0) parsed.bodies[current] += std::string(line) + "\n";
    }
    return parsed;
}

// Reduces a file to its numbers, so that two languages can be compared without their texts.
std::set<int> KeysOf(const ParsedFile& file) {
    std::set<int> keys;
    for (const auto& [n, text] : file.entries) keys.insert(n);
    return keys;
}

TEST(ShippedLanguageFiles, FormAndTheSameNumbersInBothLanguages) {
    for (const LanguageKind& kind : kKinds) {
        const ParsedFile japanese = ParseShipped(kind, kind.japanese);
        const ParsedFile english = ParseShipped(kind, kind.english);
        for (const ParsedFile* file : {&japanese, &english})
            EXPECT_TRUE(std::is_sorted(file->keyOrder.begin(), file->keyOrder.end())) << kind.kind;
        EXPECT_EQ(KeysOf(japanese), KeysOf(english)) << kind.kind;
    }
    // These files are checked for form alone, since their content is not parsed as numbered
    // entries here.
    for (const char* name :
         {"sstarjp.dat", "sstarus.dat", "halvikjp.txt", "halvikus.txt", "shistjp.txt", "shistus.txt"})
        CheckTextForm(name, ReadWhole(kDataDir / name));
}

TEST(ShippedLanguageFiles, EveryListedNumberHasATextInBothLanguages) {
    const std::map<std::string, std::set<int>> list = ReadNumberList();
    for (const LanguageKind& kind : kKinds) {
        // This has to be an ASSERT, because list.at below would throw for a kind that is not on
        // the list.
        ASSERT_TRUE(list.contains(kind.kind)) << kind.kind;
        for (const char* name : {kind.japanese, kind.english}) {
            const ParsedFile file = ParseShipped(kind, name);
            for (const int n : list.at(kind.kind)) {
                const auto entry = file.entries.find(n);
                ASSERT_NE(entry, file.entries.end()) << name << " has no text " << n;
                // ShowHelp leaves out the text on the key line and shows the lines below it, so a
                // help topic is judged by its body and the other kinds by the entry itself.
                if (kind.freeLines) {
                    EXPECT_TRUE(file.bodies.contains(n)) << name << ": help topic " << n << " is empty";
                } else {
                    EXPECT_FALSE(entry->second.empty()) << name << " " << n;
                }
            }
        }
    }
}

TEST(ShippedLanguageFiles, HelpTopicsEndAtTheKeyOfTheNextNumber) {
    // A topic runs to the key of the next number, so every number up to one above the last
    // topic needs its key, spare numbers included.
    for (const char* name : {"shelpjp.dat", "shelpus.dat"}) {
        const ParsedFile file = ParseShipped(kKinds[4], name);
        // back() on an empty vector is undefined, so the test stops here when no key was read.
        ASSERT_FALSE(file.keyOrder.empty());
        for (int n = 0; n <= file.keyOrder.back(); ++n)
            EXPECT_TRUE(file.entries.contains(n)) << name << " " << n;
        // The set is copied because the map returned by ReadNumberList is gone at the end of the
        // statement. If the highest number asked for were 30, the last key in the file would have
        // to be 31 or more.
        const std::set<int> asked = ReadNumberList().at("Help");
        EXPECT_GT(file.keyOrder.back(), *asked.rbegin()) << name << ": the last topic needs an end key";
    }
}

TEST(ShippedLanguageFiles, OnlyResultCheckWarningsGoToTheWarningBox) {
    // "Box" is a line of the number list without a row in kKinds: it names the warnings whose text
    // must carry the "#T# " mark.
    const std::set<int> box = ReadNumberList().at("Box");
    for (const char* name : {"swarnjp.dat", "swarnus.dat"}) {
        std::set<int> marked;
        for (const auto& [n, text] : ParseShipped(kKinds[2], name).entries)
            if (text.starts_with("#T# ")) marked.insert(n);
        // Comparing whole sets catches both a mark on a warning that is not listed and a listed
        // warning without its mark.
        EXPECT_EQ(marked, box) << name;
    }
    // Warnings of the input checks and the dialogs come before a calculation empties the
    // box; marked, they would be wiped before anyone read them.
    for (const int n : {4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16, 17, 18, 20,
                        21, 27, 28, 29, 30, 36, 37, 38, 40, 41, 42, 52, 60, 68, 75, 76})
        EXPECT_FALSE(box.contains(n)) << "input warning " << n << " must stay a message box";
}

// Numbers that the screw program's sources (tests aside) ask for with a literal number.
std::map<std::string, std::set<int>> NumbersAskedInSources() {
    std::map<std::string, std::set<int>> asked;
    // Matches a literal number as the only argument or after one simple argument: ShowMessage(s,
    // 72) gives group 1 "ShowMessage" and group 2 "72". ShowMessage(s, n) does not match, so
    // computed numbers have to be put on the list by hand.
    const std::regex call(
        R"(\b(CaptionText|ItemText|PrintText|ShowMessage|ShowNote|ShowHelp)\s*\(\s*(?:[\w.\->*]+(?:\(\))?\s*,\s*)?(\d+)\s*\))");
    // The groups are the other way round here, number first and kind second. The pattern contains
    // a parenthesis followed by a quote, which would end a plain raw string, hence the "re"
    // delimiter.
    const std::regex lookup(R"re(\bLookupText\s*\(\s*[\w.\->*]+(?:\(\))?\s*,\s*(\d+)\s*,\s*"(\w+)"\s*\))re");
    // Needs an entry for every name in the call pattern, since at() throws for one that is
    // missing. "Prin" has no row in kKinds, so its numbers are compared with the list but not with
    // a shipped file.
    const std::map<std::string, std::string> kindOf = {{"CaptionText", "Capt"}, {"ItemText", "Item"},
                                                       {"PrintText", "Prin"},   {"ShowMessage", "Warn"},
                                                       {"ShowNote", "Note"},    {"ShowHelp", "Help"}};
    for (const auto& entry : fs::recursive_directory_iterator(kSourceDir / "screw")) {
        const fs::path& path = entry.path();
        if (!entry.is_regular_file() || (path.extension() != ".cpp" && path.extension() != ".h")) continue;
        // Tests ask for numbers that are meant to be missing, which do not belong on the list.
        if (path.string().find("/tests/") != std::string::npos) continue;
        const std::string source = ReadWhole(path);
        for (std::sregex_iterator it(source.begin(), source.end(), call), end; it != end; ++it)
            asked[kindOf.at((*it)[1].str())].insert(std::stoi((*it)[2].str()));
        for (std::sregex_iterator it(source.begin(), source.end(), lookup), end; it != end; ++it)
            asked[(*it)[2].str()].insert(std::stoi((*it)[1].str()));
    }
    return asked;
}

TEST(ShippedLanguageFiles, EveryNumberTheSourcesAskForIsOnTheList) {
    const std::map<std::string, std::set<int>> asked = NumbersAskedInSources();
    // Without this check, a scan that matched nothing would leave the loop below empty and the
    // test would pass. Warning 61 serves as the known call that the scan must find.
    ASSERT_TRUE(asked.contains("Warn") && asked.at("Warn").contains(61)) << "the source scan found nothing";
    const std::map<std::string, std::set<int>> list = ReadNumberList();
    for (const auto& [kind, numbers] : asked) {
        for (const int n : numbers) {
            EXPECT_TRUE(list.contains(kind) && list.at(kind).contains(n))
                << kind << " " << n << " is asked for but not on halvik_text_numbers.lst";
        }
    }
}

// Lookups through the program on copies of the shipped files.
class ShippedLookupTest : public testing::TextFolderTest {
  protected:
    void SetUp() override {
        TextFolderTest::SetUp();
        for (const auto& entry : fs::directory_iterator(kDataDir)) {
            const std::string name = entry.path().filename().string();
            // The copies let the program's own lookup code run on the shipped texts inside the
            // test's folder.
            if (name.starts_with("s") || name.starts_with("halvik"))
                fs::copy_file(entry.path(), PathOf(name));
        }
    }
};

TEST_F(ShippedLookupTest, EveryListedNumberReadsInBothLanguages) {
    const std::map<std::string, std::set<int>> list = ReadNumberList();
    for (const char* language : {"Wjpn", "Wusa"}) {
        SetLanguage(language);
        // Help is left out because it is read by topic through ShowHelp below.
        for (const char* kind : {"Capt", "Item", "Warn", "Note"})
            for (const int n : list.at(kind))
                EXPECT_NE(LookupText(s, static_cast<std::int16_t>(n), kind), "?")
                    << language << " " << kind << " " << n;
        // These calls check nothing by themselves. They fill ui.boxes and singBox, which are
        // examined after the loop, once both languages have been through.
        for (const int n : list.at("Warn")) ShowMessage(s, static_cast<std::int16_t>(n));
        for (const int n : list.at("Note")) ShowNote(s, static_cast<std::int16_t>(n));
        EXPECT_FALSE(StartText(s).empty()) << language;
    }
    // Help topics are shown with the Japanese display only, so the language is set back before
    // they are asked for.
    SetLanguage("Wjpn");
    for (const int n : list.at("Help")) ShowHelp(s, static_cast<std::int16_t>(n));
    for (const auto& box : ui.boxes) {
        // "Error" is the fallback of a warning without a text and "......" that of a note or help
        // topic, so either one here means that a lookup failed.
        EXPECT_NE(box.text, "Error");
        EXPECT_NE(box.text, "......");
        EXPECT_FALSE(box.text.empty());
        EXPECT_FALSE(box.title.empty()) << box.text;
    }
    // Each marked warning went to the single-stage box, one line each, in both languages.
    const std::size_t lines = static_cast<std::size_t>(std::count(singBox.begin(), singBox.end(), '\n')) + 1;
    // The box joins its texts with a line end between them and none after the last, so the lines
    // are the line feeds plus one: 5 marked warnings in two languages give 9 line feeds and 10
    // lines.
    EXPECT_EQ(lines, 2 * list.at("Box").size());
}

TEST_F(ShippedLookupTest, UnitCaptionsAreTheUnitTextsTheFormatterKnows) {
    const struct {
        std::int16_t n;
        const char* text;
    } cases[] = {{155, "%"}, {156, "(%)"}, {157, "rpm"}, {167, "rpm"}, {168, "-"}, {169, "-"}, {163, "OK"}};
    for (const char* language : {"Wjpn", "Wusa"}) {
        SetLanguage(language);
        for (const auto& c : cases) EXPECT_EQ(CaptionText(s, c.n), c.text) << language << " " << c.n;
        EXPECT_EQ(CaptionText(s, 2), "?") << "a number no part asks for";
    }
    // The English superheat label is joined straight to the value.
    SetLanguage("Wusa");
    const std::string english = CaptionText(s, 87);
    // The blank after the colon belongs to the text, so a lookup that trimmed trailing blanks
    // would fail here.
    EXPECT_TRUE(CaptionText(s, 54).ends_with(": ")) << CaptionText(s, 54);
    SetLanguage("Wjpn");
    EXPECT_NE(CaptionText(s, 87), english) << "the display language picks the file";
}

}  // namespace
}  // namespace verko::screw
