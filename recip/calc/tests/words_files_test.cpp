// The words files shipped in data/: their form, both languages alike, and an entry for
// every number the program asks for.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <set>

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
    // The repeat dialog's captions and help lines.
    {"sub", {600, 601, 602, 603, 604, 605, 606, 607, 608, 609, 610, 611,
             612, 613, 630, 631, 632, 633, 634, 635, 636, 637, 638}},
};

std::string ReadWhole(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Numbers that the program's sources (tests aside) ask for with a literal number: its own
// and those of the shared layers it runs, and the caption numbers of its form tables.
std::map<std::string, std::set<int>> NumbersAskedInSources() {
    std::map<std::string, std::set<int>> asked = kAskedThroughVariables;
    const std::regex call(
        R"((?:\b(Main|Sub)Text\s*\(\s*|\bLookupMessageText\s*\(\s*(?:(?:App|Program)\(\)\.)?g(Main|Sub)WordsFile\s*,\s*)(\d+)\s*\))");
    const std::regex caption(R"(\.Caption\s*\(\s*(\d+)\s*\))");
    for (const char* folder : {"recip", "platform/appdata", "platform/forms"})
        for (const auto& entry : fs::recursive_directory_iterator(kSourceDir / folder)) {
            const fs::path& path = entry.path();
            if (!entry.is_regular_file() || (path.extension() != ".cpp" && path.extension() != ".h"))
                continue;
            if (path.string().find("/tests/") != std::string::npos) continue;
            const std::string source = ReadWhole(path);
            for (std::sregex_iterator it(source.begin(), source.end(), call), end; it != end; ++it) {
                const std::string kind = (*it)[1].matched ? (*it)[1].str() : (*it)[2].str();
                asked[kind == "Main" ? "main" : "sub"].insert(std::stoi((*it)[3].str()));
            }
            for (std::sregex_iterator it(source.begin(), source.end(), caption), end; it != end; ++it)
                asked["main"].insert(std::stoi((*it)[1].str()));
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
    ASSERT_TRUE(asked.at("main").contains(246)) << "the source scan found nothing";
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
