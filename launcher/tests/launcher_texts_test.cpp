// The launcher's text files: names by edition, captions, message blocks, whole files, and
// the coverage of the files the installation ships.

#include "launcher/launcher_texts.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/appdata/settings.h"
#include "platform/testing/program_folder.h"

namespace verko::launcher {
namespace {

namespace fs = std::filesystem;

// The line must be one that ParseEditionCode accepts, because the result is dereferenced without a
// check.
EditionCode Edition(const char* line) {
    return *ParseEditionCode(line);
}

// Binary mode keeps the line ends exactly as the test spells them, and truncation lets a test
// replace a file it wrote earlier. The stream closes on return, so the content can be read
// straight afterwards.
void WriteText(const fs::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

TEST(TextFileNames, ByKindAndEdition) {
    struct Case {
        const char* edition;
        const char* kind;
        const char* file;
    };
    // In the rows for the other kinds only the W field changes the name, while "Ver" depends on
    // more. There Leur adds "_xe", and Upcg adds a "p" after "us" but nothing after "jp": Wusa
    // with Upcg and Leur gives mverusp_xe.dat, with Uvrk mverus_xe.dat. An unknown kind gives an
    // empty name.
    const Case cases[] = {
        {"Ejpn_Wjpn_Pjpn_Upcg_Lfac", "Sta", "mstarjp.dat"},
        {"Ejpn_Wusa_Pjpn_Upcg_Lfac", "Sta", "mstarus.dat"},
        {"Ejpn_Wjpn_Pjpn_Upcg_Lfac", "Msg", "mmsgjp.dat"},
        {"Ejpn_Wusa_Pjpn_Upcg_Lfac", "Msg", "mmsgus.dat"},
        {"Ejpn_Wjpn_Pjpn_Upcg_Lfac", "Cap", "mcapjp.dat"},
        {"Ejpn_Wusa_Pjpn_Upcg_Lfac", "Cap", "mcapus.dat"},
        {"Ejpn_Wjpn_Pjpn_Upcg_Lfac", "Ins", "verkonjp.txt"},
        {"Ejpn_Wusa_Pjpn_Upcg_Lfac", "Ins", "verkonus.txt"},
        {"Ejpn_Wjpn_Pjpn_Upcg_Lfac", "His", "mhistjp.txt"},
        {"Ejpn_Wusa_Pjpn_Upcg_Lfac", "His", "mhistus.txt"},
        {"Ejpn_Wjpn_Pjpn_Upcg_Lfac", "Ver", "mverjp.dat"},
        {"Ejpn_Wjpn_Pusa_Uvrk_Leur", "Ver", "mverjp_xe.dat"},
        {"Ejpn_Wusa_Pjpn_Upcg_Lfac", "Ver", "mverusp_j.dat"},
        {"Eusa_Wusa_Pusa_Upcg_Lfac", "Ver", "mverusp.dat"},
        {"Eusa_Wusa_Pusa_Upcg_Leur", "Ver", "mverusp_xe.dat"},
        {"Eusa_Wusa_Pusa_Uvrk_Leur", "Ver", "mverus_xe.dat"},
        {"Eusa_Wusa_Pjpn_Uvrk_Lfac", "Ver", "mverus.dat"},
        {"Ejpn_Wjpn_Pjpn_Upcg_Lfac", "Xyz", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GetTextFileName(Edition(c.edition), c.kind), c.file) << c.edition << ' ' << c.kind;
    // A display language none of the two names no file of any kind.
    EditionCode other = Edition("Ejpn_Wjpn_Pjpn_Upcg_Lfac");
    // Set directly on the parsed code, so the case does not depend on whether the parser would
    // take such a field.
    other.Lang = "Wger";
    for (const char* kind : {"Sta", "Ver", "Msg", "Cap", "Ins", "His"})
        EXPECT_EQ(GetTextFileName(other, kind), "");
}

// A block is a key line, a title, a style and then text lines. It ends only at the key numbered
// one higher, not at just any key, so a gap in the numbering makes a message swallow the blocks
// after it.
TEST(FileMessages, BlocksUpToTheNextKey) {
    // Block 001 stops after its title, 003 has a style that is no number, 004 has blanks around
    // its style and an empty line in its text, and number 005 is left out. The last line ends in
    // LF alone but comes back with CR LF.
    const std::string file =
        "000:\r\nTitle 0\r\n16\r\nLine a\r\nLine b\r\n"
        "001:ignored on the key line\r\nOnly a title\r\n"
        "002:\r\nTitle 2\r\n64\r\n"
        "003:\r\nTitle 3\r\nbad\r\nText\r\n"
        "004:\r\nTitle 4\r\n 48 \r\nFirst\r\n\r\nThird\r\n"
        "006:\r\nTitle 6\r\n0\r\nUp to the end\n";
    struct Case {
        std::int16_t n;
        bool found;
        const char* title;
        std::int32_t style;
        const char* text;
    };
    const Case cases[] = {
        {0, true, "Title 0", 16, "Line a\r\nLine b\r\n"},
        {1, true, "Only a title", 0, ""},  // a short block: style 0, empty message
        {2, true, "Title 2", 64, ""},
        {3, false, "", 0, ""},  // style not a number
        {4, true, "Title 4", 48,
         "First\r\n\r\nThird\r\n006:\r\nTitle 6\r\n0\r\nUp to the end\r\n"},  // no key 005
        {6, true, "Title 6", 0, "Up to the end\r\n"},
        {7, false, "", 0, ""},
        {-1, false, "", 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.n);
        const std::optional<FileMessage> message = ParseFileMessage(file, c.n);
        ASSERT_EQ(message.has_value(), c.found);
        // The assertion above has already matched this absence with the expected one, so there are
        // no fields to compare.
        if (!message) continue;
        EXPECT_EQ(message->title, c.title);
        EXPECT_EQ(message->style, c.style);
        EXPECT_EQ(message->text, c.text);
    }
}

// Gives each test an empty program folder and the Japanese edition. Both are process-wide settings
// that the text functions consult, so a test chooses what is found by writing files or changing
// gEditionCode, and TearDown must restore both.
class TextFolderTest : public ::testing::Test {
  protected:
    void SetUp() override {
        appdata::SetProgramFolder(folder_.Path());
        gEditionCode = Edition("Ejpn_Wjpn_Pjpn_Upcg_Lfac");
    }
    void TearDown() override {
        appdata::SetProgramFolder({});
        gEditionCode = Edition(kDefaultEdition.data());
    }
    testing::TempProgramFolder folder_;
};

TEST_F(TextFolderTest, CaptionsFallBackToThreeStops) {
    EXPECT_EQ(GetCaptionText(2), "...");  // no file
    // Number 2 occurs twice and the first line wins, without the blank after its colon. Number 3
    // is present but empty, which gives an empty caption, whereas the absent number 4 gives the
    // three stops.
    WriteText(folder_.Path() / "mcapjp.dat", "002: 終了\r\n002: second\r\n003:\r\n005:x\r\n");
    EXPECT_EQ(GetCaptionText(2), "終了");
    EXPECT_EQ(GetCaptionText(3), "");
    EXPECT_EQ(GetCaptionText(4), "...");
    // Changing the edition is enough: the next call looks for mcapus.dat and does not return the
    // Japanese caption found before.
    gEditionCode.Lang = "Wusa";
    EXPECT_EQ(GetCaptionText(2), "...");  // the English file is missing
}

TEST_F(TextFolderTest, MessagesFallBackToTheFixedBox) {
    const FileMessage none = GetFileMessage(0);
    EXPECT_EQ(none.title, "...");
    EXPECT_EQ(none.style, 16);
    EXPECT_EQ(none.text, "......");
    WriteText(folder_.Path() / "mmsgjp.dat", "000:\r\nタイトル\r\n64\r\n本文\r\n");
    // No key 001 follows, so the text runs to the end of the file. Asking for message 1 then gives
    // the same fixed text as having no file.
    EXPECT_EQ(GetFileMessage(0).text, "本文\r\n");
    EXPECT_EQ(GetFileMessage(1).text, "......");
}

TEST_F(TextFolderTest, WholeFilesJoinTheirLinesWithCrLf) {
    // A missing whole file is reported as no value, unlike captions and messages, which put a
    // fixed text in its place.
    EXPECT_FALSE(ReadWholeTextFile("Sta"));
    // Written with LF and no final line end; the result has CR LF after both lines, including the
    // last.
    WriteText(folder_.Path() / "mstarjp.dat", "one\ntwo");
    EXPECT_EQ(ReadWholeTextFile("Sta"), "one\r\ntwo\r\n");
    gEditionCode = Edition("Ejpn_Wjpn_Pjpn_Upcg_Leur");
    WriteText(folder_.Path() / "mverjp_xe.dat", "XE\r\n");
    EXPECT_EQ(ReadWholeTextFile("Ver"), "XE\r\n");
    // A whole text is prose: a long paragraph is a paragraph, not a damaged file.
    const std::string paragraph(6000, 'x');
    WriteText(folder_.Path() / "mstarjp.dat", "one\r\n" + paragraph + "\r\n");
    EXPECT_EQ(ReadWholeTextFile("Sta"), "one\r\n" + paragraph + "\r\n");
}

// ---- The files the installation ships --------------------------------------------------

std::string Shipped(const std::string& name) {
    // Reads from the source tree, not from a temporary program folder. A file that cannot be
    // opened gives an empty string, which ExpectInstallationText reports as missing or empty.
    std::ifstream in(fs::path(VERKO_SOURCE_DIR) / "data" / name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

bool IsValidUtf8(const std::string& bytes) {
    for (std::size_t i = 0; i < bytes.size();) {
        const auto c = static_cast<unsigned char>(bytes[i]);
        // The leading bits of the first byte give the sequence length: 110 is 6, 1110 is 14 and
        // 11110 is 30 after the shift. For example 0xE6 >> 4 is 14, so three bytes. A continuation
        // byte in first place matches none of these and gives 0.
        const std::size_t length = c < 0x80         ? 1
                                   : (c >> 5) == 6  ? 2
                                   : (c >> 4) == 14 ? 3
                                   : (c >> 3) == 30 ? 4
                                                    : 0;
        // 0xC0 and 0xC1 look like two-byte leads but could only encode ASCII in overlong form. The
        // length test also keeps the loop below from reading past the end.
        if (length == 0 || (length > 1 && c < 0xC2) || i + length > bytes.size()) return false;
        for (std::size_t k = 1; k < length; ++k)
            if ((static_cast<unsigned char>(bytes[i + k]) & 0xC0) != 0x80) return false;
        i += length;
    }
    return true;
}

// Every line ends in CR LF and the file is valid UTF-8 without a byte-order mark.
void ExpectInstallationText(const std::string& name, const std::string& bytes) {
    // Comes first because an empty string would pass the UTF-8 check. A failed assertion leaves
    // only this function, so the caller goes on to its next file.
    ASSERT_FALSE(bytes.empty()) << name << " is missing or empty";
    EXPECT_TRUE(IsValidUtf8(bytes)) << name << " is not valid UTF-8";
    EXPECT_FALSE(bytes.starts_with("\xEF\xBB\xBF")) << name;
    EXPECT_TRUE(bytes.ends_with("\r\n")) << name;
    for (std::size_t i = 0; i < bytes.size(); ++i)
        if (bytes[i] == '\n') {
            // Stops at the first bad line, so a file with LF ends throughout gives one failure
            // instead of one for each line.
            ASSERT_TRUE(i > 0 && bytes[i - 1] == '\r') << name << ": a line ends in LF alone";
        }
}

TEST(ShippedTexts, EveryTextTheLauncherAsksForExistsInBothLanguages) {
    constexpr std::int16_t kCaptions[] = {0, 2, 3, 4, 5, 6, 7, 10, 11, 12, 14};
    constexpr std::int16_t kMessages[] = {0, 1, 2, 3, 4, 5, 6};
    for (const char* language : {"jp", "us"}) {
        const std::string captions = Shipped(std::string("mcap") + language + ".dat");
        const std::string messages = Shipped(std::string("mmsg") + language + ".dat");
        ExpectInstallationText(std::string("mcap") + language + ".dat", captions);
        ExpectInstallationText(std::string("mmsg") + language + ".dat", messages);
        for (std::int16_t n : kCaptions) {
            // Keys have three digits: 7 becomes "007:" and 12 becomes "012:". The prefixes suit
            // numbers from 0 to 99 only.
            const std::string key = (n < 10 ? "00" : "0") + std::to_string(n) + ":";
            // The key counts only at the start of a line: after a line feed, which the + 1 steps
            // over, or at the very start of the file.
            const std::size_t at = captions.find("\n" + key) != std::string::npos
                                       ? captions.find("\n" + key) + 1
                                   : captions.starts_with(key) ? 0
                                                               : std::string::npos;
            ASSERT_NE(at, std::string::npos) << language << " caption " << n;
            // The 5 covers the four characters of the key and the blank after it. For "002: 終了" at
            // position 0 the line ends at byte 11, which leaves the 6 bytes of the caption.
            const std::string text = captions.substr(at + 5, captions.find("\r\n", at) - at - 5);
            EXPECT_FALSE(text.empty()) << language << " caption " << n;
        }
        for (std::int16_t n : kMessages) {
            const std::optional<FileMessage> message = ParseFileMessage(messages, n);
            ASSERT_TRUE(message) << language << " message " << n;
            EXPECT_FALSE(message->title.empty()) << language << " message " << n;
            EXPECT_FALSE(message->text.empty()) << language << " message " << n;
            // Keys below ten begin with "00", so finding it means the next key is missing and the
            // text ran on. A shipped message therefore cannot contain a number such as 100 without
            // failing here.
            EXPECT_EQ(message->text.find("00"), std::string::npos)
                << language << " message " << n << " runs into the next block";
            EXPECT_TRUE(message->style == 16 || message->style == 48 || message->style == 64)
                << language << " message " << n;
        }
    }
}

TEST(ShippedTexts, EveryFileOfEveryEditionIsShipped) {
    // Five fields with two values each make 32 editions, and six kinds make 192 lookups. Many give
    // the same name, so one bad file can be reported several times.
    for (const char* env : {"Ejpn", "Eusa"})
        for (const char* lang : {"Wjpn", "Wusa"})
            for (const char* region : {"Pjpn", "Pusa"})
                for (const char* user : {"Uvrk", "Upcg"})
                    for (const char* variant : {"Lfac", "Leur"}) {
                        const std::string line =
                            std::string(env) + "_" + lang + "_" + region + "_" + user + "_" + variant;
                        for (const char* kind : {"Sta", "Ver", "Msg", "Cap", "Ins", "His"}) {
                            const std::string name = GetTextFileName(Edition(line.c_str()), kind);
                            ExpectInstallationText(name, Shipped(name));
                        }
                    }
    // And the edition the installation starts with: the Japanese edition for an ordinary user.
    testing::TempProgramFolder folder;
    fs::copy_file(fs::path(VERKO_SOURCE_DIR) / "data" / "edition.dat", folder.Path() / "edition.dat");
    const std::optional<EditionCode> shipped = ReadEditionSettings(folder.Path() / "edition.dat");
    ASSERT_TRUE(shipped);
    // The shipped edition file and kDefaultEdition must name the same edition, so a change to one
    // needs the same change in the other.
    EXPECT_EQ(shipped->Text(), kDefaultEdition);
}

}  // namespace
}  // namespace verko::launcher
