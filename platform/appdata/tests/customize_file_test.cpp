/*
 * Checks how the customize file is parsed, defaulted and written back. Some tests go the whole way
 * round: ReadCustomSettings fills the App() globals from the file, AppCustomizeSettings gathers
 * them, and WriteCustomizeFile puts them on disk, where the text is compared byte for byte. Others
 * call the reader or parser directly, because the two CustomizeReader kinds judge the same text
 * differently: kScrew needs sound numbers as well, while kReciprocating can do with the first
 * twelve lines. The last tests take the single-value parsers and the number writer by themselves.
 */
#include "platform/appdata/customize_file.h"

#include <gtest/gtest.h>

#include "platform/appdata/tests/program_folder_fixture.h"

namespace verko::appdata {
namespace {

using testing::ProgramFolderTest;

// Ends every line with CR LF, the last one too, so the result can be compared with a written file
// byte for byte. An empty element still makes a line, holding nothing but its line end.
std::string Lines(std::initializer_list<std::string_view> lines) {
    std::string content;
    for (std::string_view line : lines) (content += line) += "\r\n";
    return content;
}

// A file as the screw program writes it: 60 Hz, mineral oil, and its ten numbers.
const std::string kScrewFile =
    Lines({"GI",   "3550", "False", "True", "True", "False", "False", "False", "False", "False", "False",
           "True", "15",   "0",     "2.5",  "0",    "0",     "0",     "0",     "0",     "0",     "-1"});
const std::string kTwelveLines = Lines(
    {"FI", "2950", "True", "False", "False", "False", "False", "False", "False", "False", "False", "False"});

class CustomizeFileTest : public ProgramFolderTest {
  protected:
    void SetUp() override {
        ProgramFolderTest::SetUp();
        // No test here expects "x" or 7 after a read, so an entry that ReadCustomSettings leaves
        // untouched fails its check instead of passing by luck.
        App().gCustomTexts = {"x", "x", "x"};
        App().gCustomFlags.fill(7);
        App().gCustomValues.fill(7);
    }
    std::vector<std::string> FileLines() const {
        const std::string content = ReadFile(kCustomizeFileName);
        std::vector<std::string> lines;
        // Each line is copied into a string of its own, because a view into content would dangle
        // once this method returns.
        for (std::string_view line : SplitLines(content)) lines.emplace_back(line);
        return lines;
    }
};

TEST_F(CustomizeFileTest, WritingBackKeepsWhatTheScrewProgramWrote) {
    WriteFile(kCustomizeFileName, kScrewFile);
    ReadCustomSettings();
    EXPECT_EQ(App().gCustomTexts[1], "GI");
    EXPECT_EQ(App().gCustomTexts[2], "3550");
    EXPECT_EQ(App().gCustomFlags[1], 0);
    EXPECT_EQ(App().gCustomFlags[2], -1);
    EXPECT_EQ(App().gCustomFlags[3], -1);
    EXPECT_EQ(App().gCustomFlags[10], -1);
    EXPECT_EQ(App().gCustomValues[1], 15);
    EXPECT_EQ(App().gCustomValues[3], 2.5);
    EXPECT_EQ(App().gCustomValues[10], -1);

    App().gCustomFlags[1] = -1;  // the customize dialog turns option menu B on
    ASSERT_TRUE(WriteCustomizeFile(ProgramFile(kCustomizeFileName), AppCustomizeSettings()));
    std::string expected = kScrewFile;
    expected.replace(expected.find("False"), 5, "True");
    EXPECT_EQ(ReadFile(kCustomizeFileName), expected);
}

TEST_F(CustomizeFileTest, TwelveLinesAreAWholeFileForTheReciprocatingProgramOnly) {
    WriteFile(kCustomizeFileName, kTwelveLines);
    ReadCustomSettings();
    EXPECT_EQ(App().gCustomTexts[1], "FI");
    EXPECT_EQ(App().gCustomFlags[1], -1);
    for (std::size_t i = 1; i <= 10; ++i) EXPECT_EQ(App().gCustomValues[i], 0) << i;

    // The same twelve lines lack the numbers the screw reader needs, so it drops even the sound
    // "FI" and True and answers with its own defaults, where number 1 is 15.
    const CustomizeSettings screw = ReadCustomizeFile(PathOf(kCustomizeFileName), CustomizeReader::kScrew);
    const CustomizeSettings defaults = DefaultCustomizeSettings(CustomizeReader::kScrew);
    EXPECT_EQ(screw.texts, defaults.texts);
    EXPECT_EQ(screw.flags, defaults.flags);
    EXPECT_EQ(screw.values, defaults.values);
    EXPECT_EQ(screw.texts[1], "SI");
    EXPECT_EQ(screw.texts[2], "2950");
    EXPECT_EQ(screw.values[1], 15);
    EXPECT_EQ(screw.values[2], 0);

    // Written again by the reciprocating program: lines 13-22 are "0".
    ASSERT_TRUE(WriteCustomizeFile(ProgramFile(kCustomizeFileName), AppCustomizeSettings()));
    const std::vector<std::string> lines = FileLines();
    ASSERT_EQ(lines.size(), 22u);
    for (std::size_t i = 12; i < 22; ++i) EXPECT_EQ(lines[i], "0") << i + 1;
}

TEST_F(CustomizeFileTest, AMissingFileGivesTheDefaultsAndTheFirstWriteCreatesIt) {
    ReadCustomSettings();
    EXPECT_EQ(App().gCustomTexts[1], "SI");
    EXPECT_EQ(App().gCustomTexts[2], "2950");
    for (std::size_t i = 1; i <= 10; ++i) EXPECT_EQ(App().gCustomFlags[i], 0) << i;
    for (std::size_t i = 1; i <= 10; ++i) EXPECT_EQ(App().gCustomValues[i], 0) << i;
    // A missing file is an ordinary state and must not be reported as a problem.
    EXPECT_TRUE(problems.empty());

    ASSERT_TRUE(WriteCustomizeFile(ProgramFile(kCustomizeFileName), AppCustomizeSettings()));
    EXPECT_EQ(ReadFile(kCustomizeFileName),
              Lines({"SI",    "2950",  "False", "False", "False", "False", "False", "False",
                     "False", "False", "False", "False", "0",     "0",     "0",     "0",
                     "0",     "0",     "0",     "0",     "0",     "0"}));
    // The write may leave nothing else in the folder, such as a temporary file.
    EXPECT_EQ(FileNames(), std::vector<std::string>{std::string(kCustomizeFileName)});
}

TEST_F(CustomizeFileTest, AnyFaultInTheLinesReadGivesTheDefaultsForAllOfThem) {
    // Each content starts with "GI" and "3550", which differ from the defaults "SI" and "2950", so
    // a reader that kept the sound lines before the fault would be noticed.
    const struct {
        const char* what;
        std::string content;
    } cases[] = {
        {"fourth line no truth value", Lines({"GI", "3550", "True", "Maybe", "True", "False", "False",
                                              "False", "False", "False", "False", "False"})},
        {"twelfth line empty", Lines({"GI", "3550", "True", "True", "True", "False", "False", "False",
                                      "False", "False", "False", ""})},
        {"eleven lines",
         Lines({"GI", "3550", "True", "True", "True", "False", "False", "False", "False", "False", "False"})},
        {"empty file", ""},
    };
    for (const auto& c : cases) {
        const CustomizeSettings read = ParseCustomizeFile(c.content, CustomizeReader::kReciprocating);
        const CustomizeSettings defaults = DefaultCustomizeSettings(CustomizeReader::kReciprocating);
        EXPECT_EQ(read.texts, defaults.texts) << c.what;
        EXPECT_EQ(read.flags, defaults.flags) << c.what;
        EXPECT_EQ(read.values, defaults.values) << c.what;
    }
}

TEST_F(CustomizeFileTest, AFaultyNumberCostsTheScrewProgramEverythingAndTheReciprocatingProgramTheNumbers) {
    std::string content = kScrewFile;
    content.replace(content.find("2.5"), 3, "abc");
    const CustomizeSettings screw = ParseCustomizeFile(content, CustomizeReader::kScrew);
    // The text is what proves the fallback here: number 1 is 15 both in the file and in the screw
    // defaults.
    EXPECT_EQ(screw.texts[1], "SI");
    EXPECT_EQ(screw.values[1], 15);
    const CustomizeSettings recip = ParseCustomizeFile(content, CustomizeReader::kReciprocating);
    EXPECT_EQ(recip.texts[1], "GI");
    EXPECT_EQ(recip.flags[2], -1);
    EXPECT_EQ(recip.values[1], 0);

    const CustomizeSettings both = ParseCustomizeFile(kScrewFile, CustomizeReader::kScrew);
    EXPECT_EQ(both.texts[2], "3550");
    EXPECT_EQ(both.values[3], 2.5);
}

TEST(CustomizeValues, TruthValuesAsRead) {
    // A truth value is True or False in any case, or a number, where nonzero means true. Blanks
    // around it are ignored, but "1 0" with a blank inside is refused.
    const struct {
        const char* text;
        std::optional<bool> value;
    } cases[] = {
        {"True", true},        {"False", false},   {"TRUE", true},
        {"false", false},      {" True ", true},   {"0", false},
        {"1", true},           {"-1", true},       {"2.5", true},
        {"0.0", false},        {"-0", false},      {"1e3", true},
        {"Yes", std::nullopt}, {"", std::nullopt}, {"Truee", std::nullopt},
        {"1 0", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(ParseTruthValue(c.text), c.value) << '"' << c.text << '"';
}

TEST(CustomizeValues, NumbersAsReadAndAsWritten) {
    const struct {
        const char* text;
        std::optional<double> value;
    } read[] = {
        {"0", 0},
        {"15", 15},
        {"2.5", 2.5},
        {" -3 ", -3},
        {"+4", 4},
        {".5", 0.5},
        {"5.", 5},
        {"1e3", 1000},
        {"1E-2", 0.01},
        {"", std::nullopt},
        {".", std::nullopt},
        {"1e", std::nullopt},
        {"0x10", std::nullopt},
        {"inf", std::nullopt},
        {"nan", std::nullopt},
        {"1e999", std::nullopt},
        {"1,5", std::nullopt},
    };
    for (const auto& c : read) EXPECT_EQ(ParseDecimalNumber(c.text), c.value) << '"' << c.text << '"';

    const struct {
        double value;
        const char* text;
    } written[] = {{0, "0"},     {-0.0, "0"},      {15, "15"},     {2.5, "2.5"},
                   {0.1, "0.1"}, {-7.25, "-7.25"}, {1e20, "1e+20"}};
    for (const auto& c : written) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(FormatShortestNumber(c.value), c.text);
        // -0.0 is written as "0" and so reads back as plain zero; the other values must survive
        // the round trip exactly, 0.1 included.
        EXPECT_EQ(ParseDecimalNumber(FormatShortestNumber(c.value)), c.value == 0 ? 0.0 : c.value);
    }
}

}  // namespace
}  // namespace verko::appdata
