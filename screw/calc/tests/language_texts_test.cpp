// Text keys, file names, lookups and the warning, note and help boxes, on small files.

#include "screw/calc/language_texts.h"

#include <gtest/gtest.h>

#include "screw/calc/tests/text_test_support.h"

namespace verko::screw {
namespace {

using testing::RecordingTextUi;

// Three digits is a minimum width and not a limit: 7 is padded to "007:", 1000 keeps its four
// digits, and -1 gets no zeros at all. The colon is part of the key, so 42 cannot match a line
// that starts with "0421".
TEST(TextKeys, ZeroPaddedToThreeDigitsWithAColon) {
    const struct {
        std::int16_t n;
        const char* key;
    } cases[] = {{0, "000:"},   {7, "007:"},   {42, "042:"},    {99, "099:"},
                 {123, "123:"}, {999, "999:"}, {1000, "1000:"}, {-1, "-1:"}};
    for (const auto& c : cases) EXPECT_EQ(FormatTextKey(c.n), c.key) << c.n;
}

class TextFileNameTest : public testing::TextFolderTest {};

TEST_F(TextFileNameTest, ByKindLanguageCalculationKindAndStage) {
    // An empty name means that there is no such file. Calculation kind 2 splits by gLowStageBuild,
    // so "PN/R" gives spncl.dat at -1 and spnch.dat at 0, while kind 3 gives spns.dat and kind 1
    // nothing. Kind strings are case-sensitive, and an unknown language yields no name even for
    // "Seris", whose file name has no language part.
    const struct {
        const char* language;
        const char* kind;
        std::int16_t calcKind;
        std::int16_t lowStageBuild;
        const char* file;
    } cases[] = {
        {"Wjpn", "Help", 3, 0, "shelpjp.dat"},
        {"Wusa", "Help", 3, 0, "shelpus.dat"},
        {"Wjpn", "Inst", 3, 0, "halvikjp.txt"},
        {"Wusa", "Hist", 3, 0, "shistus.txt"},
        {"Wjpn", "Warn", 1, 0, "swarnjp.dat"},
        {"Wusa", "Item", 2, 0, "sitemus.dat"},
        {"Wjpn", "Star", 3, 0, "sstarjp.dat"},
        {"Wusa", "Note", 3, 0, "snoteus.dat"},
        {"Wjpn", "Capt", 3, 0, "scaptjp.dat"},
        {"Wusa", "Prin", 3, 0, "sprinus.dat"},
        {"Wxyz", "Capt", 3, 0, ""},
        {"Wjpn", "capt", 3, 0, ""},
        {"Wjpn", "Seris", 3, 0, "sseriess.dat"},
        {"Wjpn", "Seris", 2, -1, "sseriesb.dat"},
        {"Wusa", "Seric", 1, 0, "sseriesc.dat"},
        {"Wjpn", "PN/R", 2, -1, "spncl.dat"},
        {"Wjpn", "PN/R", 2, 0, "spnch.dat"},
        {"Wjpn", "PN/R", 3, 0, "spns.dat"},
        {"Wjpn", "PN/R", 1, 0, ""},
        {"Wjpn", "TDZ", 2, -1, "stdzcl.dat"},
        {"Wjpn", "TDZ", 2, 0, "stdzch.dat"},
        {"Wjpn", "TDZ", 3, 0, "stdzs.dat"},
        {"Wjpn", "TDZ", 1, 0, ""},
        {"Wusa", "RW", 3, 0, "srw.dat"},
        {"Wjpn", "10T/11T", 2, 0, "s10t11t.dat"},
        {"Wjpn", "C", 1, 0, "sc.dat"},
        {"Wjpn", "V", 3, 0, ""},
        {"Wxyz", "Seris", 3, 0, ""},
    };
    for (const auto& c : cases) {
        SetLanguage(c.language);
        // All rows share the one state, so each row sets both fields again and nothing carries
        // over from the row before.
        s.gCalcKind = c.calcKind;
        s.gLowStageBuild = c.lowStageBuild;
        EXPECT_EQ(TextFileName(s, c.kind), c.file) << c.language << " " << c.kind << " kind " << c.calcKind;
    }
}

class LookupTextTest : public testing::TextFolderTest {};

TEST_F(LookupTextTest, KeysFirstEntryEmptyEntryAndFallbacks) {
    // Each line tests one rule of the search: a title is not an entry, "0421" must not be taken
    // for 42, the first of two equal keys wins, trailing blanks are kept, and a key with nothing
    // after it is an entry with an empty text.
    WriteLines("scaptjp.dat", {
                                  "TIT: not an entry",
                                  "007: seven",
                                  "0421 a fourth digit is no colon",
                                  "042: forty-two  ",
                                  "042: a second entry is never reached",
                                  "100:",
                                  "123: 凝縮温度 °C",
                              });
    // An empty text and a missing one differ: 100 gives "" because its key is there, while 5 gives
    // "?". -1 and 1000 form the keys "-1:" and "1000:", which simply are not found.
    const struct {
        std::int16_t n;
        const char* text;
    } cases[] = {{7, "seven"}, {42, "forty-two  "}, {100, ""},  {123, "凝縮温度 °C"},
                 {5, "?"},     {-1, "?"},           {1000, "?"}};
    for (const auto& c : cases) EXPECT_EQ(CaptionText(s, c.n), c.text) << c.n;

    // A missing file, a file missing in one language and a language without any file all end in
    // the same "?" as a missing entry.
    EXPECT_EQ(ItemText(s, 7), "?") << "no item file";
    SetLanguage("Wusa");
    EXPECT_EQ(CaptionText(s, 7), "?") << "no English caption file";
    SetLanguage("Wxyz");
    EXPECT_EQ(CaptionText(s, 7), "?") << "no file for an unknown display language";
    EXPECT_TRUE(ui.boxes.empty()) << "a missing caption says nothing";
}

TEST_F(LookupTextTest, LineFeedOnlyFilesAndTheLanguageOfTheMoment) {
    // Written byte for byte, so that the bare line feeds and the unfinished last line reach the
    // lookup as they are.
    WriteBytes("sitemjp.dat", "010: 冷凍能力\n011: 軸動力");
    WriteLines("sitemus.dat", {"010: Capacity"});
    EXPECT_EQ(ItemText(s, 10), "冷凍能力");
    EXPECT_EQ(ItemText(s, 11), "軸動力") << "last line without a line end";
    SetLanguage("Wusa");
    EXPECT_EQ(ItemText(s, 10), "Capacity");
    // Number 11 exists in the Japanese file only. The English lookup does not fall back to it, and
    // nothing is kept from the earlier calls.
    EXPECT_EQ(ItemText(s, 11), "?");
}

TEST_F(LookupTextTest, WholeFileGetsCrLfAfterEveryLineAndWarning61NamingItWhenMissing) {
    // One line ends in LF and the other in CR LF. Both must come out with a single CR LF, so an
    // existing CR must not be doubled.
    WriteBytes("sstarjp.dat", "first\nsecond\r\n");
    EXPECT_EQ(StartText(s), "first\r\nsecond\r\n");
    EXPECT_TRUE(ui.boxes.empty());

    SetLanguage("Wusa");
    // Only the warning file is written for English, so reading the start text fails while the text
    // of warning 61 can still be found. The box puts the file name and the reason in front of that
    // text.
    WriteLines("swarnus.dat", {"061: cannot read"});
    EXPECT_EQ(StartText(s), "");
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text, "sstarus.dat (the file does not exist): cannot read");
}

class ShowMessageTest : public testing::TextFolderTest {
  protected:
    void SetUp() override {
        TextFolderTest::SetUp();
        // Warning 1 stands under Title A and warnings 2 to 4 under Title B. Number 4 starts almost
        // like a marked warning, to show that the whole mark is needed.
        WriteLines("swarnjp.dat", {
                                      "TIT: Title A",
                                      "001: first warning",
                                      "TIT: Title B",
                                      "002: #T# for the warning box",
                                      "003: #T# another one",
                                      "004: #Tx not a marker",
                                  });
    }
};

TEST_F(ShowMessageTest, TitleIsTheLastTitleLineAboveTheEntry) {
    ShowMessage(s, 1);
    ShowMessage(s, 4);
    ASSERT_EQ(ui.boxes.size(), 2u);
    EXPECT_EQ(ui.boxes[0].text, "first warning");
    EXPECT_EQ(ui.boxes[0].title, "Title A");
    EXPECT_EQ(ui.boxes[0].style, TextBoxStyle::kExclamation);
    // The text is shown unchanged, because only the full mark is recognised and removed.
    EXPECT_EQ(ui.boxes[1].text, "#Tx not a marker");
    EXPECT_EQ(ui.boxes[1].title, "Title B");
}

TEST_F(ShowMessageTest, MarkedWarningsGoUnderEachOtherIntoTheBoxOfTheScreenOfTheKind) {
    // The mark and the blank after it are cut off. The second text is put after a CR LF, and no
    // line end follows the last one.
    ShowMessage(s, 2);
    ShowMessage(s, 3);
    EXPECT_EQ(singBox, "for the warning box\r\nanother one");
    EXPECT_TRUE(ui.boxes.empty());
    EXPECT_EQ(ui.beeps, 2) << "the beep comes before the box route too";

    for (const std::int16_t kind : {1, 2}) {
        // Texts are added to what the box already holds, so without clearing it the pass for kind
        // 2 would find two lines.
        compBox.clear();
        s.gCalcKind = kind;
        ShowMessage(s, 2);
        EXPECT_EQ(compBox, "for the warning box") << "kind " << kind;
    }
    // Neither box may change now: singBox still holds its two lines from the start and compBox the
    // one line from the pass for kind 2.
    s.gCalcKind = 0;
    ShowMessage(s, 2);
    EXPECT_EQ(singBox, "for the warning box\r\nanother one");
    EXPECT_EQ(compBox, "for the warning box");
    EXPECT_TRUE(ui.boxes.empty()) << "dropped in a kind without a screen";
}

TEST_F(ShowMessageTest, MarkedWarningWithoutALoadedScreenIsShownInABox) {
    // Takes both screen boxes away for this scope but keeps the recording ui. The marked text then
    // falls back to a message box, still without its mark and with the title it would have had.
    ScopedTextServices noScreen(TextServices{&ui, nullptr, nullptr});
    ShowMessage(s, 3);
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text, "another one");
    EXPECT_EQ(ui.boxes[0].title, "Title B");
}

TEST_F(ShowMessageTest, MissingEntryOrFileReadsErrorWithTheTitleReadSoFar) {
    // The search for 9 runs to the end of the file, so the last title passed is Title B. In the
    // second call the file itself is missing, no title is ever read, and the title stays empty.
    ShowMessage(s, 9);
    SetLanguage("Wusa");
    ShowMessage(s, 1);
    ASSERT_EQ(ui.boxes.size(), 2u);
    EXPECT_EQ(ui.boxes[0].text, "Error");
    EXPECT_EQ(ui.boxes[0].title, "Title B");
    EXPECT_EQ(ui.boxes[1].text, "Error");
    EXPECT_EQ(ui.boxes[1].title, "");
}

TEST_F(ShowMessageTest, BeepOnlyWhileOnAndDefaultPointerOnlyWhileOpen) {
    s.gBeepOn = "N";
    ShowMessage(s, 1);
    EXPECT_EQ(ui.beeps, 0);
    s.gBeepOn = "Y";
    ShowMessage(s, 1);
    EXPECT_EQ(ui.beeps, 1);
    // Both calls show their box, so switching the beep off silences the sound only. The pointer
    // stored with the box is the one in force while it was open.
    ASSERT_EQ(ui.boxes.size(), 2u);
    EXPECT_EQ(ui.boxes[1].pointer, kDefaultPointer);
    EXPECT_EQ(ui.pointer, kHourglassPointer) << "the hourglass comes back after the box";
}

class ShowNoteTest : public testing::TextFolderTest {};

TEST_F(ShowNoteTest, InformationBoxWithTitleNoBoxRouteAndDotsWhenMissing) {
    // The text carries the warning mark on purpose: notes do not look at it, so it must appear in
    // the box and singBox must stay empty.
    WriteLines("snotejp.dat", {"TIT: Note", "003: #T# notes are never routed"});
    ShowNote(s, 3);
    // No entry 4 exists. A missing note still beeps and opens a box, but with dots where a warning
    // would say "Error".
    ShowNote(s, 4);
    ASSERT_EQ(ui.boxes.size(), 2u);
    EXPECT_EQ(ui.boxes[0].text, "#T# notes are never routed");
    EXPECT_EQ(ui.boxes[0].title, "Note");
    EXPECT_EQ(ui.boxes[0].style, TextBoxStyle::kInformation);
    EXPECT_EQ(ui.boxes[1].text, "......");
    EXPECT_EQ(ui.beeps, 2);
    EXPECT_TRUE(singBox.empty());
    EXPECT_EQ(ui.pointer, kHourglassPointer);
}

class ShowHelpTest : public testing::TextFolderTest {
  protected:
    void SetUp() override {
        TextFolderTest::SetUp();
        // Topic 30 has a title line in its middle, and topic 31 has no key after it, so its end is
        // the end of the file.
        WriteLines("shelpjp.dat", {
                                      "TIT: Help A",
                                      "029: before",
                                      "030: heading, not shown",
                                      "line one",
                                      "TIT: Help B",
                                      "line two",
                                      "031: next topic",
                                      "last line",
                                  });
    }
};

TEST_F(ShowHelpTest, TopicRunsToTheNextKeyOrTheEndOfTheFile) {
    // Topic 30 starts on the line below its key and stops before "031:". Its inner title replaces
    // Help A, which was read earlier. Topic 31 is ended by the end of the file, and 5 has no key
    // at all.
    ShowHelp(s, 30);
    ShowHelp(s, 31);
    ShowHelp(s, 5);
    ASSERT_EQ(ui.boxes.size(), 3u);
    EXPECT_EQ(ui.boxes[0].text, "line one\r\nTIT: Help B\r\nline two\r\n");
    EXPECT_EQ(ui.boxes[0].title, "Help B") << "a title line inside the topic is shown and used";
    EXPECT_EQ(ui.boxes[0].style, TextBoxStyle::kPlain);
    EXPECT_EQ(ui.boxes[1].text, "last line\r\n");
    EXPECT_EQ(ui.boxes[2].text, "......");
    EXPECT_EQ(ui.beeps, 0) << "no beep before help";
    EXPECT_EQ(ui.pointer, kHourglassPointer);
}

TEST_F(ShowHelpTest, EnglishDisplayHasHelpOnlyAsFileNotFoundInTheJapaneseEnvironment) {
    SetLanguage("Wusa");
    ShowHelp(s, 30);
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text, "File not found");
    EXPECT_EQ(ui.boxes[0].title, "Zurod Avavurirora - Help");
    EXPECT_EQ(ui.pointer, kHourglassPointer);

    // Outside the Japanese environment the English display shows no help box, and neither does an
    // unknown display language afterwards. The count therefore stays at the one box of the first
    // call.
    s.gEnvLine.replace(0, 4, "Eusa");
    ShowHelp(s, 30);
    SetLanguage("Wxyz");
    ShowHelp(s, 30);
    EXPECT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.pointer, kDefaultPointer) << "the pointer stays at the default";
}

TEST_F(ShowHelpTest, MissingHelpFileShowsDots) {
    // The file is removed after the set-up wrote it. With the Japanese display, a missing file
    // looks the same to the user as a missing topic and does not say "File not found".
    std::filesystem::remove(PathOf("shelpjp.dat"));
    ShowHelp(s, 30);
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text, "......");
}

class ManualTest : public testing::TextFolderTest {
  protected:
    void SetUp() override {
        TextFolderTest::SetUp();
        WriteLines("snotejp.dat", {"003: opening the text"});
        WriteLines("swarnjp.dat", {"072: cannot open"});
    }
};

TEST_F(ManualTest, NoteThreeThenTheManualOrTheHistoryInTheViewer) {
    // 0 opens the manual and 3 the history. Each call first shows note 3, which accounts for the
    // two boxes.
    OpenManualInNotepad(s, 0);
    OpenManualInNotepad(s, 3);
    ASSERT_EQ(ui.opened.size(), 2u);
    EXPECT_EQ(ui.opened[0], PathOf("halvikjp.txt"));
    EXPECT_EQ(ui.opened[1], PathOf("shistjp.txt"));
    ASSERT_EQ(ui.boxes.size(), 2u);
    EXPECT_EQ(ui.boxes[0].text, "opening the text");
}

TEST_F(ManualTest, Warning72WhenTheViewerFailsOrNoFileIsNamed) {
    // The failing viewer still records the file it was asked to open, so this call supplies the
    // single entry in ui.opened. The later call with 1 has no file to name and never reaches the
    // viewer.
    ui.viewerOpens = false;
    OpenManualInNotepad(s, 0);
    ui.viewerOpens = true;
    OpenManualInNotepad(s, 1);
    EXPECT_EQ(ui.opened.size(), 1u) << "no file for any other value";
    // Each of the two calls shows note 3 and then warning 72, so the warnings are at indexes 1 and
    // 3.
    ASSERT_EQ(ui.boxes.size(), 4u);
    EXPECT_EQ(ui.boxes[1].text, "cannot open");
    EXPECT_EQ(ui.boxes[3].text, "cannot open");
}

}  // namespace
}  // namespace verko::screw
