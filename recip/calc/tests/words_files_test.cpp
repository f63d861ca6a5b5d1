// The words files shipped in data/: their form, both languages alike, and an entry for
// every number the program asks for.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/appdata/settings.h"
#include "platform/appdata/tests/program_folder_fixture.h"
#include "platform/appdata/text_columns.h"
#include "platform/appdata/words.h"
#include "recip/shared_layers.h"

namespace verko::recip {
namespace {

namespace fs = std::filesystem;

const fs::path kSourceDir = VERKO_SOURCE_DIR;

// Numbers asked for through a variable or a loop, which the source scan below cannot
// see, by file ("main" or "sub").
const std::map<std::string, std::set<int>> kAskedThroughVariables = {
    {"main", {}},
    // The repeat dialog's two stage options, captioned in a loop, and its rows' start- and
    // end-value messages, held by each row.
    {"sub", {612, 613, 614, 615, 616, 617, 618, 619}},
};

std::string ReadWhole(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The sources the program is built from, tests aside: its own and those of the shared
// layers it runs.
std::vector<std::string> ProgramSources() {
    std::vector<std::string> sources;
    for (const char* folder : {"recip", "platform/appdata", "platform/forms"})
        for (const auto& entry : fs::recursive_directory_iterator(kSourceDir / folder)) {
            const fs::path& path = entry.path();
            if (!entry.is_regular_file() || (path.extension() != ".cpp" && path.extension() != ".h"))
                continue;
            if (path.string().find("/tests/") != std::string::npos) continue;
            sources.push_back(ReadWhole(path));
        }
    return sources;
}

template <typename OnMatch>
void ForEachMatch(const std::string& source, const std::regex& pattern, OnMatch onMatch) {
    for (std::sregex_iterator it(source.begin(), source.end(), pattern), end; it != end; ++it) onMatch(*it);
}

// Numbers that the program's sources ask for, by words file. A text is asked for by
//  - a call of MainText or SubText with a literal or a named constant;
//  - a caption number of a form's table of controls or menus (main);
//  - a message constant: a 16-bit `kMsg...` names a main text wherever it is used (a
//    screen's machine table, a message callback), a DialogMessage a sub text and its title;
//  - the dialogs' helpers: Label (one caption), CommandButtons (three captions from the
//    first), ShowHelp (the lines and the title);
// and through the variables listed above.
std::map<std::string, std::set<int>> NumbersAskedInSources() {
    std::map<std::string, std::set<int>> asked = kAskedThroughVariables;
    const std::vector<std::string> sources = ProgramSources();
    const auto number = [](const std::ssub_match& m) { return std::stoi(m.str()); };

    // Named constants of every source first: a call may use one declared elsewhere.
    std::map<std::string, std::set<int>> constants;
    const std::regex constant(R"(\b(k[A-Z]\w*)\s*(?:=\s*(\d+)\s*;|\{\s*(\d+)\s*,))");
    const std::regex mainMessage(R"(\bstd::int16_t\s+(kMsg\w+)\s*=\s*(\d+)\s*;)");
    const std::regex dialogMessage(R"(\bDialogMessage\s+\w+\s*\{\s*(\d+)\s*,\s*(\d+)\s*\})");
    for (const std::string& source : sources) {
        ForEachMatch(source, constant, [&](const std::smatch& m) {
            constants[m[1].str()].insert(number(m[2].matched ? m[2] : m[3]));
        });
        ForEachMatch(source, mainMessage, [&](const std::smatch& m) { asked["main"].insert(number(m[2])); });
        ForEachMatch(source, dialogMessage, [&](const std::smatch& m) {
            asked["sub"].insert(number(m[1]));
            if (number(m[2]) != 0) asked["sub"].insert(number(m[2]));
        });
    }

    const std::regex call(R"(\b(Main|Sub)Text\s*\(\s*(\d+|k[A-Z]\w*)\s*\))");
    const std::regex caption(R"(\.Caption\s*\(\s*(\d+)\s*\))");
    const std::regex label(R"(\bLabel\s*\([^;()]*,\s*"\w+"\s*,\s*(\d+)\s*\))");
    const std::regex buttons(R"(\bCommandButtons\s*\([^;()]*,\s*"\w+"\s*,\s*(\d+)\s*,)");
    const std::regex help(R"(\bShowHelp\s*\(\s*\{([\d,\s]+)\}\s*,\s*(\d+)\s*\))");
    for (const std::string& source : sources) {
        ForEachMatch(source, call, [&](const std::smatch& m) {
            const std::string argument = m[2].str();
            std::set<int>& file = asked[m[1].str() == "Main" ? "main" : "sub"];
            if (argument.front() != 'k') {
                file.insert(std::stoi(argument));
                return;
            }
            // A name declared with different values in two places asks for each.
            EXPECT_TRUE(constants.contains(argument)) << argument << " is no constant the scan knows";
            file.insert(constants[argument].begin(), constants[argument].end());
        });
        ForEachMatch(source, caption, [&](const std::smatch& m) { asked["main"].insert(number(m[1])); });
        ForEachMatch(source, label, [&](const std::smatch& m) { asked["sub"].insert(number(m[1])); });
        ForEachMatch(source, buttons, [&](const std::smatch& m) {
            for (int i = 0; i < 3; ++i) asked["sub"].insert(number(m[1]) + i);
        });
        ForEachMatch(source, help, [&](const std::smatch& m) {
            std::istringstream lines(m[1].str());
            for (std::string line; std::getline(lines, line, ',');) asked["sub"].insert(std::stoi(line));
            asked["sub"].insert(number(m[2]));
        });
    }
    return asked;
}

struct WordsFileOfData {
    const char* name;
    const char* kind;
};
constexpr WordsFileOfData kFiles[] = {
    {"MaiWordJ.txt", "main"}, {"MaiWordE.txt", "main"}, {"SubWordJ.txt", "sub"}, {"SubWordE.txt", "sub"}};

// Keys of a shipped file, checking its form on the way.
std::vector<int> CheckedKeys(const std::string& name) {
    const std::string content = ReadWhole(kSourceDir / "data" / name);
    EXPECT_EQ(text::ValidPrefixLength(content), content.size()) << name << " is not UTF-8 throughout";
    EXPECT_FALSE(content.starts_with("\xEF\xBB\xBF")) << name;
    EXPECT_TRUE(content.ends_with("\r\n")) << name;
    for (std::size_t i = content.find('\n'); i != std::string::npos; i = content.find('\n', i + 1))
        EXPECT_TRUE(i > 0 && content[i - 1] == '\r') << name << ": a line ends without CR LF at byte " << i;
    std::vector<int> keys;
    const std::regex entry(R"((\d{3}): \S.*)");
    for (std::string_view line : SplitLines(content)) {
        std::cmatch m;
        const bool ok = std::regex_match(line.data(), line.data() + line.size(), m, entry);
        EXPECT_TRUE(ok) << name << ": not an entry line: " << line;
        if (ok) keys.push_back(std::stoi(m[1].str()));
    }
    return keys;
}

TEST(ShippedWordsFiles, EntryLinesInAscendingOrderAndTheSameNumbersInBothLanguages) {
    std::map<std::string, std::vector<int>> keysOf;
    for (const auto& file : kFiles) {
        const std::vector<int> keys = CheckedKeys(file.name);
        EXPECT_FALSE(keys.empty()) << file.name;
        for (std::size_t i = 1; i < keys.size(); ++i)
            EXPECT_LT(keys[i - 1], keys[i]) << file.name << ": keys out of order or repeated";
        keysOf[file.name] = keys;
    }
    EXPECT_EQ(keysOf["MaiWordJ.txt"], keysOf["MaiWordE.txt"]);
    EXPECT_EQ(keysOf["SubWordJ.txt"], keysOf["SubWordE.txt"]);
}

class WordsCoverageTest : public appdata::testing::ProgramFolderTest {};

TEST_F(WordsCoverageTest, EveryNumberTheProgramAsksForHasATextInAllFourFiles) {
    const std::map<std::string, std::set<int>> asked = NumbersAskedInSources();
    // One number of each way of asking that no other way reaches.
    ASSERT_TRUE(asked.at("main").contains(246)) << "the source scan found nothing";
    EXPECT_TRUE(asked.at("main").contains(61)) << "a form table's caption";
    EXPECT_TRUE(asked.at("sub").contains(706)) << "a dialog message";
    EXPECT_TRUE(asked.at("sub").contains(711)) << "a help line";
    for (const auto& file : kFiles) {
        fs::copy_file(kSourceDir / "data" / file.name, PathOf(file.name));
        const std::vector<int> keys = CheckedKeys(file.name);
        const std::set<int> present(keys.begin(), keys.end());
        for (const int n : asked.at(file.kind)) {
            EXPECT_TRUE(present.contains(n)) << file.name << " has no text " << n;
            EXPECT_FALSE(LookupMessageText(file.name, static_cast<std::int16_t>(n)).empty())
                << file.name << " " << n;
        }
    }
    EXPECT_TRUE(problems.empty());
}

}  // namespace
}  // namespace verko::recip
