#include "platform/appdata/words.h"

#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <utility>

#include "platform/appdata/settings.h"
#include "platform/appdata/tests/program_folder_fixture.h"

namespace verko::appdata {
namespace {

using testing::ProgramFolderTest;

TEST(FormatMessageKey, ThreeZeroPaddedDigitsAndAColon) {
    const struct {
        std::int16_t n;
        const char* key;
    } cases[] = {{0, "000:"},  {7, "007:"},   {9, "009:"},   {10, "010:"},  {42, "042:"},
                 {99, "099:"}, {100, "100:"}, {246, "246:"}, {999, "999:"}, {-1, ""},
                 {1000, ""},   {-32768, ""},  {32767, ""}};
    for (const auto& c : cases) EXPECT_EQ(FormatMessageKey(c.n), c.key) << c.n;
}

// Entry lines with every separator, a duplicate key, lines without a key, and a last line
// whose text from column 6 answers every number without an entry.
constexpr std::string_view kWords =
    "words of the test\r\n"
    "007: seven\r\n"
    "042:\tforty-two, after a tab\r\n"
    "100:xa hundred\r\n"
    "246: first entry\r\n"
    "246: second entry\r\n"
    "300:\r\n"
    "301: \r\n"
    "302:・区切りも一文字\r\n"
    "30: not a key\r\n"
    "last line text\r\n";

class LookupMessageTextTest : public ProgramFolderTest {};

TEST_F(LookupMessageTextTest, FirstEntryWinsAndANumberWithoutOneGivesTheLastLine) {
    WriteFile("Words.txt", kWords);
    const struct {
        std::int16_t n;
        const char* text;
    } cases[] = {
        {7, "seven"},
        {42, "forty-two, after a tab"},
        {100, "a hundred"},
        {246, "first entry"},
        {300, ""},                // the key alone
        {301, ""},                // key and separator only
        {302, "区切りも一文字"},  // a separator of several bytes is one character
        {30, "line text"},        // "30: " is no key of 30
        {5, "line text"},         // no entry: the last line from column 6
        {-1, "line text"},        // no key at all
        {1000, "line text"},
    };
    for (const auto& c : cases) EXPECT_EQ(LookupMessageText("Words.txt", c.n), c.text) << c.n;
    EXPECT_TRUE(problems.empty());
}

TEST_F(LookupMessageTextTest, LineEndsAndTheLastLine) {
    const struct {
        const char* content;
        std::int16_t n;
        const char* text;
    } cases[] = {
        {"", 1, ""},                              // empty file
        {"001: one\n002: two\n", 2, "two"},       // LF only
        {"001: one\n002: two", 9, "two"},         // no terminator on the last line
        {"001: one\r\n002: two\r\n", 9, "two"},   // the final CR LF starts no line
        {"001: one\r\n002: two\r\n\r\n", 9, ""},  // an empty last line
        {"001: one\r\nabc\r\n", 9, ""},           // a last line of five characters or fewer
        {"001: one\r\nabcdef\r\n", 9, "f"},
        {"\xEF\xBB\xBF"
         "001: one\r\n",
         1, "one"},                    // a byte-order mark does not hide the first key
        {"001: a\rb\r\n", 1, "a\rb"},  // a lone CR belongs to the text
    };
    for (const auto& c : cases) {
        WriteFile("Words.txt", c.content);
        EXPECT_EQ(LookupMessageText("Words.txt", c.n), c.text) << c.content;
    }
}

TEST_F(LookupMessageTextTest, AMissingFileGivesAnEmptyTextAndOneMessage) {
    for (int i = 0; i < 5; ++i) EXPECT_EQ(LookupMessageText("MaiWordJ.txt", 246), "");
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].path, PathOf("MaiWordJ.txt"));
    EXPECT_NE(problems[0].message.find("MaiWordJ.txt"), std::string::npos);

    EXPECT_EQ(LookupMessageText("SubWordJ.txt", 1), "");  // another file: its own message
    EXPECT_EQ(problems.size(), 2u);

    WriteFile("MaiWordJ.txt", "246: here\r\n");
    EXPECT_EQ(LookupMessageText("MaiWordJ.txt", 246), "here");
    std::filesystem::remove(PathOf("MaiWordJ.txt"));
    EXPECT_EQ(LookupMessageText("MaiWordJ.txt", 246), "");  // gone again: told again
    EXPECT_EQ(problems.size(), 3u);
}

// A words file that gives the program no texts is told once by name, as a missing one is:
// an empty file, one without a single entry (every caption would be its last line), and one
// with a line longer than any words file holds, which is refused whole.
TEST_F(LookupMessageTextTest, AFileWithoutTextsOrWithAnOverlongLineIsToldOnceByName) {
    const std::string overlong(kMaxTextLineBytes + 1, 'x');
    const struct {
        const char* name;
        std::string content;
        const char* text;  // of entry 1
        const char* why;
    } cases[] = {
        {"Empty.txt", "", "", "no numbered text"},
        {"NoKeys.txt", "words\r\nwithout a key\r\n", "ut a key", "no numbered text"},
        {"LongLine.txt", "001: one\r\n" + overlong + "\r\n", "", "longer than"},
        {"LongEntry.txt", "001: " + overlong + "\n", "", "longer than"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        problems.clear();
        WriteFile(c.name, c.content);
        for (int i = 0; i < 3; ++i) EXPECT_EQ(LookupMessageText(c.name, 1), c.text);
        ASSERT_EQ(problems.size(), 1u);
        EXPECT_EQ(problems[0].path, PathOf(c.name));
        EXPECT_NE(problems[0].message.find(c.name), std::string::npos);
        EXPECT_NE(problems[0].message.find(c.why), std::string::npos) << problems[0].message;
    }

    // The longest line a words file may hold, CR LF not counted, is read as usual.
    problems.clear();
    WriteFile("Longest.txt", "001: " + std::string(kMaxTextLineBytes - 5, 'y') + "\r\n");
    EXPECT_EQ(LookupMessageText("Longest.txt", 1).size(), kMaxTextLineBytes - 5);
    EXPECT_TRUE(problems.empty());
}

// The line bound must leave every words, language and settings file the project ships whole.
TEST(ShippedTextFiles, NoLineComesNearTheBound) {
    std::size_t files = 0;
    for (const auto& entry :
         std::filesystem::directory_iterator(std::filesystem::path(VERKO_SOURCE_DIR) / "data")) {
        const std::string extension = entry.path().extension().string();
        if (extension != ".dat" && extension != ".txt") continue;
        ++files;
        rt::Reason why;
        const std::optional<std::string> content = ReadTextFileBytes(entry.path(), 16u << 20, &why);
        ASSERT_TRUE(content) << entry.path() << ": " << ReasonText(why);
        for (std::string_view line : SplitLines(*content))
            EXPECT_LE(line.size(), kMaxTextLineBytes / 8) << entry.path();
    }
    EXPECT_GT(files, 40u);
}

TEST_F(LookupMessageTextTest, NoFileNameYetGivesAnEmptyTextWithoutMessage) {
    EXPECT_EQ(LookupMessageText("", 246), "");
    EXPECT_TRUE(problems.empty());
}

TEST_F(LookupMessageTextTest, EveryLookupSeesTheFileAsItIsNow) {
    WriteFile("Words.txt", "001: old\r\n");
    EXPECT_EQ(LookupMessageText("Words.txt", 1), "old");
    WriteFile("Words.txt", "001: new\r\n");  // same size, same second
    EXPECT_EQ(LookupMessageText("Words.txt", 1), "new");

    // A file that has settled is served from the cache; a change in place or a file
    // renamed over it still shows at once.
    std::this_thread::sleep_for(std::chrono::milliseconds(3100));
    EXPECT_EQ(LookupMessageText("Words.txt", 1), "new");
    EXPECT_EQ(LookupMessageText("Words.txt", 1), "new");
    WriteFile("Words.txt", "001: now\r\n");
    EXPECT_EQ(LookupMessageText("Words.txt", 1), "now");
    ASSERT_TRUE(WriteFileAtomically(PathOf("Words.txt"), "001: won\r\n"));
    EXPECT_EQ(LookupMessageText("Words.txt", 1), "won");
}

// Counts the looks at and the reads of each words file while it lives.
class WordsFileCounter {
  public:
    WordsFileCounter() {
        previous_ = SetWordsFileObserver([this](WordsFileAccess access, const std::filesystem::path& path) {
            ++(access == WordsFileAccess::kRead ? reads : checks)[path.filename().string()];
        });
    }
    ~WordsFileCounter() { SetWordsFileObserver(std::move(previous_)); }
    WordsFileCounter(const WordsFileCounter&) = delete;
    WordsFileCounter& operator=(const WordsFileCounter&) = delete;

    std::map<std::string, int> checks;
    std::map<std::string, int> reads;

  private:
    WordsFileObserver previous_;
};

class WordsSnapshotTest : public ProgramFolderTest {};

TEST_F(WordsSnapshotTest, EachFileIsLookedAtOnceWhileASnapshotLives) {
    WriteFile("Main.txt", "001: one\r\n002: two\r\n");
    WriteFile("Sub.txt", "001: sub one\r\n");
    WordsFileCounter counter;
    {
        const WordsSnapshot outer;
        for (int i = 0; i < 30; ++i) {
            const WordsSnapshot nested;  // the outermost snapshot keeps the texts
            EXPECT_EQ(LookupMessageText("Main.txt", 1), "one");
            EXPECT_EQ(LookupMessageText("Main.txt", 2), "two");
            EXPECT_EQ(FindMessageEntry("Sub.txt", 1), std::optional<std::string>("sub one"));
        }
    }
    EXPECT_EQ(counter.checks, (std::map<std::string, int>{{"Main.txt", 1}, {"Sub.txt", 1}}));
    EXPECT_EQ(counter.reads, (std::map<std::string, int>{{"Main.txt", 1}, {"Sub.txt", 1}}));

    // Without one, every lookup looks at the file again.
    counter.checks.clear();
    for (int i = 0; i < 3; ++i) LookupMessageText("Main.txt", 1);
    EXPECT_EQ(counter.checks["Main.txt"], 3);
}

TEST_F(WordsSnapshotTest, TheNextSnapshotSeesAChangedFile) {
    WriteFile("Words.txt", "001: old\r\n");
    WordsFileCounter counter;
    {
        const WordsSnapshot command;
        EXPECT_EQ(LookupMessageText("Words.txt", 1), "old");
        WriteFile("Words.txt", "001: new\r\n");  // same size, same second, during the command
        EXPECT_EQ(LookupMessageText("Words.txt", 1), "old");
    }
    {
        const WordsSnapshot command;
        EXPECT_EQ(LookupMessageText("Words.txt", 1), "new");
    }
    EXPECT_EQ(counter.reads["Words.txt"], 2);

    // A settled file comes from the cache: a snapshot only looks at its stamp, until it
    // changes.
    std::this_thread::sleep_for(std::chrono::milliseconds(3100));
    for (int i = 0; i < 3; ++i) {
        const WordsSnapshot command;
        EXPECT_EQ(LookupMessageText("Words.txt", 1), "new");
    }
    EXPECT_EQ(counter.reads["Words.txt"], 3);
    EXPECT_EQ(counter.checks["Words.txt"], 5);
    ASSERT_TRUE(WriteFileAtomically(PathOf("Words.txt"), "001: now\r\n"));
    {
        const WordsSnapshot command;
        EXPECT_EQ(LookupMessageText("Words.txt", 1), "now");
    }
    EXPECT_EQ(counter.reads["Words.txt"], 4);
}

TEST_F(WordsSnapshotTest, AnUnreadableFileIsToldOnceAndKeptForTheSnapshot) {
    const struct {
        const char* name;
        bool folder;  // a folder under the file's name: refused, not missing
    } cases[] = {{"Missing.txt", false}, {"Folder.txt", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        problems.clear();
        if (c.folder) std::filesystem::create_directory(PathOf(c.name));
        WordsFileCounter counter;
        {
            const WordsSnapshot command;
            // The silent lookup first: the reporting one still tells the user.
            EXPECT_EQ(FindMessageEntry(c.name, 1), std::nullopt);
            for (int i = 0; i < 5; ++i) EXPECT_EQ(LookupMessageText(c.name, 1), "");
        }
        EXPECT_EQ(counter.checks[c.name], 1);
        ASSERT_EQ(problems.size(), 1u);
        EXPECT_EQ(problems[0].path, PathOf(c.name));
        EXPECT_NE(problems[0].message.find(c.name), std::string::npos);
        if (c.folder) {
            EXPECT_NE(problems[0].message.find("not a regular file"), std::string::npos);
        }
        {
            const WordsSnapshot command;
            EXPECT_EQ(LookupMessageText(c.name, 1), "");  // still gone: not told again
        }
        EXPECT_EQ(problems.size(), 1u);
    }
}

class SelectLanguageFilesTest : public ProgramFolderTest {};

TEST_F(SelectLanguageFilesTest, TheLanguageFieldChoosesBothFilesAtOnce) {
    App().gEnvironmentText = "Ejpn_Wusa_Pjpn_Upcg_Lfac";
    EXPECT_EQ(SelectLanguageFiles(), std::optional<bool>(true));
    EXPECT_EQ(App().gMainWordsFile, "MaiWordE.txt");
    EXPECT_EQ(App().gSubWordsFile, "SubWordE.txt");

    App().gEnvironmentText = "Ejpn_Wjpn_Pjpn_Upcg_Lfac";
    EXPECT_EQ(SelectLanguageFiles(), std::optional<bool>(false));
    EXPECT_EQ(App().gMainWordsFile, "MaiWordJ.txt");
    EXPECT_EQ(App().gSubWordsFile, "SubWordJ.txt");

    App().gEnvironmentText = "Ejpn_Wusa_Pjpn_Upcg_Lfac";
    SelectLanguageFiles();
    App().gEnvironmentText = "Ejpn_Wfra_Pjpn_Upcg_Lfac";  // neither: the names stay
    EXPECT_EQ(SelectLanguageFiles(), std::nullopt);
    EXPECT_EQ(App().gMainWordsFile, "MaiWordE.txt");
    EXPECT_EQ(App().gSubWordsFile, "SubWordE.txt");
}

TEST_F(SelectLanguageFilesTest, AnUnknownLanguageAtTheFirstCallTakesTheJapaneseFiles) {
    App().gEnvironmentText = "garbage";
    EXPECT_EQ(SelectLanguageFiles(), std::nullopt);
    EXPECT_EQ(App().gMainWordsFile, "MaiWordJ.txt");
    EXPECT_EQ(App().gSubWordsFile, "SubWordJ.txt");
}

TEST_F(SelectLanguageFilesTest, MainAndSubTextsComeFromTheFilesInForce) {
    WriteFile("MaiWordE.txt", "246: main English\r\n");
    WriteFile("SubWordE.txt", "246: sub English\r\n");
    WriteFile("MaiWordJ.txt", "246: main Japanese\r\n");
    App().gEnvironmentText = "Ejpn_Wusa_Pjpn_Upcg_Lfac";
    SelectLanguageFiles();
    EXPECT_EQ(MainText(246), "main English");
    EXPECT_EQ(SubText(246), "sub English");
    App().gEnvironmentText = "Ejpn_Wjpn_Pjpn_Upcg_Lfac";
    SelectLanguageFiles();
    EXPECT_EQ(MainText(246), "main Japanese");  // a switch holds for the next text fetched
}

}  // namespace
}  // namespace verko::appdata
