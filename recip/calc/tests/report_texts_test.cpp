// Title marker, oil-cooler type text, TAB rows and model-search entries.

#include "recip/calc/points/report_texts.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "platform/appdata/tests/program_folder_fixture.h"
#include "platform/appdata/words.h"
#include "recip/shared_layers.h"

namespace verko::recip {
namespace {

// The letter comes from the "P" field of the environment text, matched with case: "Pusa" gives U
// and "Plab" gives N, while "plab", an unknown "Pxyz" or an empty text gives none. A factor other
// than 1 puts an asterisk on its own side, volumetric efficiency on the left and power on the
// right. NaN compares unequal to 1, so it is flagged too.
TEST(BuildTitleMarker, FlagsAndCatalogueLetter) {
    const struct {
        float volEff, power;
        const char* environment;
        const char* marker;
    } cases[] = {
        {1.0f, 1.0f, "Ejpn_Wjpn_Pusa_Upcg_Lfac", "< TitleU >"},
        {0.95f, 1.0f, "Ejpn_Wjpn_Plab_Upcg_Lfac", "<*TitleN >"},
        {1.0f, 1.02f, "Ejpn_Wusa_Pjpn_Uvrk_Leur", "< TitleJ*>"},
        {0.9f, 1.1f, "Ejpn_Wjpn_Peur_Upcg_Lfac", "<*TitleE*>"},
        {1.0f, 1.0f, "Ejpn_Wjpn_Paus_Upcg_Lfac", "< TitleA >"},
        {1.0f, 1.0f, "Ejpn_Wjpn_Pxyz_Upcg_Lfac", "< Title >"},
        {1.0f, 1.0f, "Ejpn_Wjpn_plab_Upcg_Lfac", "< Title >"},
        {1.0f, 1.0f, "", "< Title >"},
        {0.0f, std::numeric_limits<float>::quiet_NaN(), "Ejpn_Wjpn_Plab", "<*TitleN*>"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(BuildTitleMarker(c.volEff, c.power, c.environment), c.marker) << c.marker;
    // The printer reads characters 2, 8 and 9.
    const std::string marker = BuildTitleMarker(0.95f, 1.0f, "Ejpn_Wjpn_Pusa_Upcg_Lfac");
    // Without a letter the marker has nine characters, and everything after the title word moves
    // one place left. The fixed positions below therefore hold only for the ten-character form.
    ASSERT_EQ(marker.size(), 10u);
    EXPECT_EQ(marker.substr(1, 1) + marker.substr(7, 2), "*U ");
}

class OilCoolerTypeTextTest : public appdata::testing::ProgramFolderTest {};

TEST_F(OilCoolerTypeTextTest, MainTextByFlags) {
    // Each line is a three-digit number, a colon and the text. The expected results carry neither
    // the number nor the CR LF ending.
    WriteFile("MaiWordE.txt", "083: direct\r\n084: water\r\n085: none\r\n999: last\r\n");
    const std::string saved = App().gMainWordsFile;
    // The word-file name is global application state, so it is put back at the end for later
    // tests. The EXPECT checks do not leave the function, so a failed one still reaches that
    // restore.
    App().gMainWordsFile = "MaiWordE.txt";
    EXPECT_EQ(OilCoolerTypeText(-1, 0), "direct");
    EXPECT_EQ(OilCoolerTypeText(0, -1), "water");
    EXPECT_EQ(OilCoolerTypeText(0, 0), "none");
    // Both flags set together is no valid choice and gives an empty text, not one of the three
    // entries.
    EXPECT_EQ(OilCoolerTypeText(-1, -1), "");
    App().gMainWordsFile = saved;
}

TEST(JoinWithTabs, OneTabBeforeEveryCell) {
    const std::vector<std::string> cells = {"1", "2", "x y", ""};
    EXPECT_EQ(JoinWithTabs(cells, 2), "\t1\t2");
    // An empty cell still gets its tab, which keeps later columns aligned.
    EXPECT_EQ(JoinWithTabs(cells, 4), "\t1\t2\tx y\t");
    EXPECT_EQ(JoinWithTabs(cells, 1), "\t1");
    EXPECT_EQ(JoinWithTabs(cells, 0), "");
    EXPECT_EQ(JoinWithTabs(cells, -3), "");
    EXPECT_EQ(JoinWithTabs({}, 0), "");
    // A count above the number of cells throws instead of giving a short row, while zero and
    // negative counts give an empty text.
    EXPECT_THROW(JoinWithTabs(cells, 5), std::out_of_range);
    // A row built as label + unit cell + this text has its values from column 3.
    EXPECT_EQ("Qe\tkW" + JoinWithTabs(cells, 2), "Qe\tkW\t1\t2");
}

TEST(RepeatWithTabs, TheSameCellNTimes) {
    EXPECT_EQ(RepeatWithTabs("R22", 3), "\tR22\tR22\tR22");
    EXPECT_EQ(RepeatWithTabs("", 2), "\t\t");
    EXPECT_EQ(RepeatWithTabs("a", 0), "");
    EXPECT_EQ(RepeatWithTabs("a", -1), "");
}

// Only a space splits; a tab stays inside the token. One blank is consumed per call, so "a  b"
// leaves " b" and a leading blank yields an empty token. Without a blank both arguments stay
// untouched, which the preset "kept" reveals.
TEST(TakeBlankToken, SplitsAtTheFirstBlank) {
    const struct {
        const char* line;
        const char* lineAfter;
        const char* token;
    } cases[] = {
        {"4 K x", "K x", "4"},  {" a", "a", ""},  {"a ", "", "a"},         {"a  b", " b", "a"},
        {"abc", "abc", "kept"}, {"", "", "kept"}, {"a\tb c", "c", "a\tb"},
    };
    for (const auto& c : cases) {
        std::string line = c.line;
        std::string token = "kept";
        TakeBlankToken(line, token);
        EXPECT_EQ(line, c.lineAfter) << c.line;
        EXPECT_EQ(token, c.token) << c.line;
    }
}

// The results match four blank-ended tokens taken in turn into one shared variable: count, series,
// separator, speed. When the blanks run out, the variable keeps its last token. For "4 K" that is
// "4", which then serves as series and speed as well.
TEST(ParseModelSelection, CylindersSeriesSpeed) {
    const struct {
        const char* entry;
        std::int16_t cylinders;
        const char* series;
        float speed;
        const char* rest;
    } cases[] = {
        {"4 K x 1450 rpm", 4, "K", 1450, "rpm"},
        {"62 DVH - 1000 rpm 120.5 kW", 62, "DVH", 1000, "rpm 120.5 kW"},
        {"124 HB x 1200.5 ", 124, "HB", 1200.5f, ""},
        {"4.5 K x 1450 rpm", 4, "K", 1450, "rpm"},  // whole number by half to even
        {"5.5 K x 1450 rpm", 6, "K", 1450, "rpm"},
        {"4 K", 4, "4", 4, "K"},                      // fewer blanks: the last token again
        {"4 K x", 4, "K", 0, "x"},                    // the speed token stays "K"
        {"12K", 0, "", 0, "12K"},                     // no blank at all
        {"99999 K x 1450 rpm", 0, "K", 1450, "rpm"},  // no 16-bit count
        {"8 L x 1e39 rpm", 8, "L", 0, "rpm"},         // no single-precision speed
    };
    for (const auto& c : cases) {
        std::string entry = c.entry;
        // No row expects these starting values, so an output that is not written shows up as a
        // failure.
        std::string series = "old";
        std::int16_t cylinders = 99;
        float speed = -1;
        ParseModelSelection(entry, series, cylinders, speed);
        EXPECT_EQ(speed, c.speed) << c.entry;
        EXPECT_EQ(cylinders, c.cylinders) << c.entry;
        EXPECT_EQ(series, c.series) << c.entry;
        EXPECT_EQ(entry, c.rest) << c.entry;
    }
}

}  // namespace
}  // namespace verko::recip
