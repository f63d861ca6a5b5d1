// The font settings file: the bytes written and what reads back.

#include "launcher/font_settings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/appdata/settings.h"
#include "platform/testing/program_folder.h"

namespace verko::launcher {
namespace {

namespace fs = std::filesystem;

// Each case is checked in both directions: the settings must give exactly these bytes, and the
// same bytes must read back as equal settings. A format change made in writer and reader alike
// therefore still fails.
TEST(FontFile, RoundTrips) {
    struct Case {
        FontSettings font;
        const char* bytes;
    };
    // The alternating flags in the second and third cases expose two neighbouring flags being
    // swapped. Sizes carry no needless decimals (12 gives "12", 10.5f gives "10.5"), and the
    // colour is written in decimal, so 0x00FF0000 becomes 16711680.
    const Case cases[] = {
        {kFallbackFont, "Noto Sans CJK JP\r\n9\r\nFalse\r\nFalse\r\nFalse\r\nFalse\r\n-2147483640\r\n"},
        {{"MS UI Gothic", 10.5f, true, false, true, false, 255},
         "MS UI Gothic\r\n10.5\r\nTrue\r\nFalse\r\nTrue\r\nFalse\r\n255\r\n"},
        {{"DejaVu Sans", 12, false, true, false, true, 0x00FF0000},
         "DejaVu Sans\r\n12\r\nFalse\r\nTrue\r\nFalse\r\nTrue\r\n16711680\r\n"},
        {{"游ゴシック", 8.25f, true, true, true, true, 0},
         "游ゴシック\r\n8.25\r\nTrue\r\nTrue\r\nTrue\r\nTrue\r\n0\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes);
        EXPECT_EQ(FontFileBytes(c.font), c.bytes);
        const std::optional<FontSettings> back = ParseFontFile(c.bytes);
        ASSERT_TRUE(back);
        EXPECT_EQ(*back, c.font);
    }
}

TEST(FontFile, ReadsWhatOtherWritersLeave) {
    // LF line ends, flags in other letter cases, blanks around numbers, an eighth line.
    const std::optional<FontSettings> font =
        ParseFontFile("Noto Sans\n 11 \nTRUE\nfalse\nFalse\nTrue\n-2147483640\nextra\n");
    ASSERT_TRUE(font);
    EXPECT_EQ(*font, (FontSettings{"Noto Sans", 11, true, false, false, true, kWindowTextColour}));
}

TEST(FontFile, RefusesFilesThatDoNotConvert) {
    // A file that reads correctly; each case replaces one of its lines, so a refusal can only come
    // from that line.
    const char* ok[7] = {"Noto Sans CJK JP", "9", "False", "False", "False", "False", "-2147483640"};
    struct Case {
        int line;  // 0-based line replaced
        const char* text;
    };
    // A flag must be one of the two words, so "1" is refused as well as "Tru". The two long
    // colours lie one step outside the signed 32-bit range on either side.
    const Case cases[] = {
        {1, "nine"}, {1, ""},    {1, "9pt"},        {2, "Yes"},         {3, "1"},    {4, ""},
        {5, "Tru"},  {6, "red"}, {6, "2147483648"}, {6, "-2147483649"}, {6, "12.5"},
    };
    for (const Case& c : cases) {
        std::string content;
        for (int i = 0; i < 7; ++i) content += std::string(i == c.line ? c.text : ok[i]) + "\r\n";
        EXPECT_FALSE(ParseFontFile(content)) << "line " << c.line + 1 << " \"" << c.text << '"';
    }
    EXPECT_FALSE(
        ParseFontFile("Noto Sans CJK JP\r\n9\r\nFalse\r\nFalse\r\nFalse\r\nFalse\r\n"));  // six lines
    EXPECT_FALSE(ParseFontFile(""));
}

TEST(FontFile, WrittenAndReadInTheProgramFolder) {
    testing::TempProgramFolder folder;
    appdata::SetProgramFolder(folder.Path());
    EXPECT_FALSE(FontFileExists());
    gLauncherFont = {"DejaVu Serif", 10.5f, false, false, false, false, 255};
    ASSERT_TRUE(WriteFontSettings());
    EXPECT_TRUE(FontFileExists());
    // Overwrites the font in memory, so the values compared below can only have come from the
    // file.
    gLauncherFont = kFallbackFont;
    ASSERT_TRUE(ReadLauncherFontFile());
    EXPECT_EQ(gLauncherFont, (FontSettings{"DejaVu Serif", 10.5f, false, false, false, false, 255}));
    // The reciprocating program's reader takes the same file.
    const auto lines = appdata::ReadFontFile(folder.Path() / "datafont.dat");
    ASSERT_TRUE(lines);
    EXPECT_EQ((*lines)[0], "DejaVu Serif");
    EXPECT_EQ((*lines)[1], "10.5");
    // A damaged file leaves the font in force alone.
    std::ofstream(folder.Path() / "datafont.dat", std::ios::trunc) << "DejaVu Sans\r\nbig\r\n";
    // The name line of the damaged file is readable, but "big" is no size. The old name must
    // survive, so the reader may not store fields before the whole file has converted.
    EXPECT_FALSE(ReadLauncherFontFile());
    EXPECT_EQ(gLauncherFont.FontName, "DejaVu Serif");
    // The program folder and the launcher font are process-wide, so both are put back for the
    // tests that follow.
    appdata::SetProgramFolder({});
    gLauncherFont = kFallbackFont;
}

}  // namespace
}  // namespace verko::launcher
