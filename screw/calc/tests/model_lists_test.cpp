/*
 * Checks the path from the series and model list files to a decoded stage: the lists fill an
 * outline, a row is picked, and the pick is split into series, frame, length and port. Calculation
 * kind, the low-stage flag and the environment line choose the files, so each test sets these on
 * the shared state before it loads or decodes. Some tests use the shipped lists and run every
 * entry through the screw library; others write small lists of their own to fix the order of rows
 * and the handling of gaps.
 */
#include "screw/calc/model_lists.h"

#include <gtest/gtest.h>

#include "screw/calc/model_codes.h"
#include "screw/calc/rilo_calls.h"
#include "screw/calc/tests/screw_folder_fixture.h"

namespace verko::screw {
namespace {

// A list file that is not in the folder does not stop the fill; it only leaves its series without
// models. A name left out here would therefore show up as a series with a model count of 0.
constexpr const char* kShippedLists[] = {"sseriess.dat", "sseriesb.dat", "sseriesc.dat", "stdzs.dat",
                                         "stdzch.dat",   "stdzcl.dat",   "spns.dat",     "spnch.dat",
                                         "spncl.dat",    "srw.dat",      "s10t11t.dat",  "sc.dat"};

class ModelListsTest : public testing::ScrewFolderTest {
  protected:
    // The base set-up comes first because the environment file is written into its folder. The
    // list file names depend on the language in that line, so it has to be read before any outline
    // is loaded.
    void SetUp() override {
        ScrewFolderTest::SetUp();
        WriteFile("dataenv.dat", "Ejpn_Wjpn_Pjpn_Upcg_Lfac\r\nTitle\r\n");
        ReadEnvironmentFile(S());
    }

    void ShipLists() {
        for (const char* name : kShippedLists)
            std::filesystem::copy_file(verko::testing::ShippedDataFolder() / name, PathOf(name),
                                       std::filesystem::copy_options::overwrite_existing);
    }

    // The outline of an arrangement as a screen fills it.
    OutlineModel Fill(std::int16_t kind, bool lowStage) {
        // The kind stays set after the call, but the low-stage flag holds only while loading and
        // goes back to 0. A test that needs the low stage afterwards must set the flag again.
        S().gCalcKind = kind;
        S().gLowStageBuild = lowStage ? -1 : 0;
        OutlineModel outline;
        LoadSeriesOutline(S(), outline, "Series");
        S().gLowStageBuild = 0;
        return outline;
    }
};

// Kind 2 appears twice because its two stages read different lists.
struct Arrangement {
    const char* name;
    std::int16_t kind;
    bool lowStage;
};
constexpr Arrangement kArrangements[] = {{"kind 1", 1, false},
                                         {"kind 2 high stage", 2, false},
                                         {"kind 2 low stage", 2, true},
                                         {"kind 3", 3, false}};

// Rows are walked in order: a level 1 row opens a series, and the level 2 rows after it are
// decoded as its models. The fields are then turned into a key, and the library must find a rotor
// for it.
TEST_F(ModelListsTest, EveryModelOfEveryListDecodesThroughTheScrewLibrary) {
    ShipLists();
    Rilo3Calls rilo3(S());
    for (const Arrangement& a : kArrangements) {
        OutlineModel outline = Fill(a.kind, a.lowStage);
        int models = 0;
        std::string series;
        for (int row = 0; row < static_cast<int>(outline.rows.size()); ++row) {
            const OutlineRow& r = outline.rows[row];
            if (r.level == 1) {
                // Every series offered has models in this arrangement.
                if (!series.empty()) {
                    // The count belongs to the series just finished, so it is checked when the
                    // next one starts. The last series has no successor and is checked after the
                    // loop.
                    EXPECT_GT(models, 0) << a.name << " " << series;
                }
                // The caption is cut at its first blank, so "TDZ Series" gives "TDZ".
                series = r.text.substr(0, r.text.find(' '));
                models = 0;
                continue;
            }
            ++models;
            SCOPED_TRACE(::testing::Message() << a.name << ", " << series << " line \"" << r.text << "\"");
            outline.currentRow = row;
            std::string seri, d, l = "      ", p = "   ";
            ASSERT_NO_THROW(SelectModelFromOutline(S(), outline, seri, d, l, p));
            EXPECT_EQ(seri, series);

            if (a.kind == 1) {
                EXPECT_EQ(d, r.text);
                std::string keyL, keyH;
                double rpm = -1;
                ASSERT_NO_THROW(rilo3.K_S1(d, keyL, keyH, rpm));
                if (IsLargeCompoundModel(d)) {
                    // Large models have no stage keys. Both come back as a dash and twelve blanks,
                    // the 13 characters of an ordinary key, and there is no rotor to look up.
                    EXPECT_EQ(keyL, "-" + std::string(12, ' '));
                    EXPECT_EQ(keyH, keyL);
                    continue;
                }
                // A speed code names a speed; "*1" leaves it to the screen.
                if (d.substr(12, 2) == "*1")
                    EXPECT_EQ(rpm, 0);
                else
                    EXPECT_GT(rpm, 0);
                for (const std::string& key : {keyL, keyH}) {
                    std::string stageSeries, old = "N";
                    double vi = 0;
                    // The key holds the frame in characters 0 to 2, the length in 3 to 8 and the
                    // port from 9, so substr(9, 3) of "160L     MB 6" is "MB ". Series and rotor
                    // flag come back through the arguments and select the profile that RO needs.
                    ASSERT_NO_THROW(rilo3.K_S2(key, key.substr(9, 3), "N", stageSeries, old, vi)) << key;
                    EXPECT_FALSE(stageSeries.empty()) << key;
                    const std::string profile = rilo3.K_RH(stageSeries, old);
                    EXPECT_GT(rilo3.RO(key, profile, 2950), 0) << key;
                }
                continue;
            }

            // Kinds 2 and 3: the line is the stage's designation in the list's form, and
            // the library holds a rotor of that frame and length.
            EXPECT_EQ(ModelListLine(seri, d, l, p), r.text);
            // The key is read by position, so a shorter length or port would shift whatever
            // follows it.
            EXPECT_EQ(l.size(), 6u);
            EXPECT_EQ(p.size(), 3u);
            const std::string key = rilo3.K_G(d, l, p);
            // The flag starts at "N" and K_S2 may change it, so the profile is taken only after
            // that call.
            std::string stageSeries = seri, old = "N";
            double vi = 0;
            ASSERT_NO_THROW(rilo3.K_S2(key, p, "N", stageSeries, old, vi));
            // The small frames take the displacement coefficient of their own frame.
            const std::string profile =
                seri == "10T/11T" ? "Ylu-" + d.substr(0, 2) + "T" : rilo3.K_RH(seri, old);
            EXPECT_GT(rilo3.RO(key, profile, 2950), 0) << key;
            // Every TDZ model offered for the low stage must decode to a booster port such as "MB
            // ".
            if (a.lowStage && series == "TDZ") {
                EXPECT_EQ(p[1], 'B');
            }
        }
        if (!series.empty()) {
            EXPECT_GT(models, 0) << a.name << " " << series;
        }
        // An empty outline would skip the loop and pass unnoticed; at least one series and one
        // model are required.
        EXPECT_GT(outline.rows.size(), 1u) << a.name;
    }
}

TEST_F(ModelListsTest, TheStartModelOfEveryArrangementIsFoundByItsText) {
    ShipLists();
    for (const Arrangement& a : kArrangements) {
        SCOPED_TRACE(a.name);
        S().gCalcKind = a.kind;
        // The start values depend on the kind, so it is set first.
        InitCalcDefaults(S());
        OutlineModel outline = Fill(a.kind, a.lowStage);
        // Fill has reset the flag, and without it the search would look for the high stage's start
        // model in the low stage's list.
        S().gLowStageBuild = a.lowStage ? -1 : 0;
        ASSERT_TRUE(SelectDefaultModelRow(S(), outline));
        S().gLowStageBuild = 0;
        const int seriesRow = FindSeriesRow(outline, a.lowStage ? S().gSeriesL : S().gSeriesH);
        // Selecting a model must also open its series row.
        EXPECT_TRUE(outline.rows[seriesRow].expanded);
        EXPECT_EQ(outline.rows[seriesRow].picture, OutlinePicture::kOpenFolder);

        // Decoding the selected row gives the start values back.
        std::string series, d, l = a.kind == 1 ? "" : "x", p = a.kind == 1 ? "" : "x";
        SelectModelFromOutline(S(), outline, series, d, l, p);
        EXPECT_EQ(series, a.lowStage ? S().gSeriesL : S().gSeriesH);
        EXPECT_EQ(d, a.lowStage ? S().gSizeL : S().gSizeH);
        if (a.kind != 1) {
            EXPECT_EQ(l, a.lowStage ? S().gVariantL : S().gVariantH);
            EXPECT_EQ(p, a.lowStage ? S().gPortL : S().gPortH);
        }
    }
    // The large compound models are on the compound list.
    OutlineModel compound = Fill(1, false);
    for (std::string_view large : kLargeCompoundModels)
        EXPECT_GE(FindModelRow(compound, "C", large), 0) << large;

    // A list without the start model leaves the outline as it was.
    WriteFile("stdzs.dat", "200VL*-M\r\n");
    S().gCalcKind = 3;
    InitCalcDefaults(S());
    OutlineModel outline = Fill(3, false);
    outline.currentRow = 0;
    EXPECT_FALSE(SelectDefaultModelRow(S(), outline));
    EXPECT_EQ(outline.currentRow, 0);
}

TEST_F(ModelListsTest, FillingFollowsTheFilesOfTheArrangement) {
    WriteFile("sseriesc.dat", "C\r\nTDZ\r\n");
    WriteFile("sc.dat", "2016LLC-MBM-51\r\n5040LLC\r\n");
    WriteFile("stdzs.dat", "160VL*-M\r\n");
    OutlineModel kind1 = Fill(1, false);
    // Two series rows and the two models of C; the TDZ row stands without children.
    ASSERT_EQ(kind1.rows.size(), 4u);
    EXPECT_EQ(kind1.rows[0].text, "C Series");
    EXPECT_EQ(kind1.rows[0].level, 1);
    EXPECT_EQ(kind1.rows[0].picture, OutlinePicture::kClosedFolder);
    EXPECT_EQ(kind1.rows[1].text, "2016LLC-MBM-51");
    EXPECT_EQ(kind1.rows[1].level, 2);
    EXPECT_EQ(kind1.rows[1].picture, OutlinePicture::kLeaf);
    EXPECT_EQ(kind1.FullPath(2), "C Series\\5040LLC");
    // TDZ has no list on the compound screen.
    EXPECT_EQ(kind1.rows[3].text, "TDZ Series");

    // Low and high stage of kind 2 read their own files.
    WriteFile("sseriesb.dat", "TDZ\nPN/R\n");  // LF alone is read as well
    WriteFile("sseriess.dat", "TDZ\r\nPN/R\r\n");
    WriteFile("stdzcl.dat", "160VL*-M Booster\r\n");
    WriteFile("spncl.dat", "320L**-M Booster\r\n");
    WriteFile("stdzch.dat", "200VL*-M\r\n");
    WriteFile("spnch.dat", "125L**-M\r\n");
    // Both stages list the same series in the same order, so only the model texts at rows 1 and 3
    // tell which files were read.
    OutlineModel low = Fill(2, true);
    OutlineModel high = Fill(2, false);
    ASSERT_EQ(low.rows.size(), 4u);
    EXPECT_EQ(low.rows[1].text, "160VL*-M Booster");
    EXPECT_EQ(low.rows[3].text, "320L**-M Booster");
    ASSERT_EQ(high.rows.size(), 4u);
    EXPECT_EQ(high.rows[1].text, "200VL*-M");
    EXPECT_EQ(high.rows[3].text, "125L**-M");

    // An empty caption still leaves the blank; a missing model list leaves its series
    // row empty and the fill goes on.
    WriteFile("sseriess.dat", "RW\r\nTDZ\r\n");
    S().gCalcKind = 3;
    // The outline is loaded directly here because Fill always passes a caption. Only stdzs.dat has
    // been written for these two series, so RW stays without models.
    OutlineModel single;
    LoadSeriesOutline(S(), single, "");
    ASSERT_EQ(single.rows.size(), 3u);
    EXPECT_EQ(single.rows[0].text, "RW ");
    EXPECT_EQ(single.rows[1].text, "TDZ ");
    EXPECT_EQ(single.rows[2].text, "160VL*-M");

    // An empty series list gives an empty outline; a missing one changes nothing.
    WriteFile("sseriess.dat", "");
    EXPECT_TRUE(Fill(3, false).rows.empty());
    std::filesystem::remove(PathOf("sseriess.dat"));
    // The row put in beforehand shows that a missing series list does not clear the outline,
    // whereas an empty list does give an outline without rows.
    OutlineModel kept;
    kept.rows.push_back({"x", 1, OutlinePicture::kClosedFolder, false});
    LoadSeriesOutline(S(), kept, "Series");
    EXPECT_EQ(kept.rows.size(), 1u);

    // A display language the program does not know has no file names.
    S().gEnvLine = "Ejpn_Wdeu_Pjpn_Upcg_Lfac";
    EXPECT_EQ(SeriesListFileName(S()), "");
    EXPECT_EQ(ModelListFileName(S(), "C"), "");
}

// Only the TDZ and PN/R lists change with the arrangement, and kind 1 has none for them. RW,
// 10T/11T and C use one file everywhere, and V has no list at all, which is reported as an empty
// name.
TEST_F(ModelListsTest, FileNamesByArrangement) {
    struct Case {
        std::int16_t kind;
        std::int16_t low;
        const char *seriesList, *tdz, *pnr, *rw, *small, *c;
    } cases[] = {
        {1, 0, "sseriesc.dat", "", "", "srw.dat", "s10t11t.dat", "sc.dat"},
        {2, -1, "sseriesb.dat", "stdzcl.dat", "spncl.dat", "srw.dat", "s10t11t.dat", "sc.dat"},
        {2, 0, "sseriess.dat", "stdzch.dat", "spnch.dat", "srw.dat", "s10t11t.dat", "sc.dat"},
        {3, 0, "sseriess.dat", "stdzs.dat", "spns.dat", "srw.dat", "s10t11t.dat", "sc.dat"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "kind " << c.kind << " low " << c.low);
        S().gCalcKind = c.kind;
        S().gLowStageBuild = c.low;
        EXPECT_EQ(SeriesListFileName(S()), c.seriesList);
        EXPECT_EQ(ModelListFileName(S(), "TDZ"), c.tdz);
        EXPECT_EQ(ModelListFileName(S(), "PN/R"), c.pnr);
        EXPECT_EQ(ModelListFileName(S(), "RW"), c.rw);
        EXPECT_EQ(ModelListFileName(S(), "10T/11T"), c.small);
        EXPECT_EQ(ModelListFileName(S(), "C"), c.c);
        EXPECT_EQ(ModelListFileName(S(), "V"), "");
    }
    S().gEnvLine = "Ejpn_Wusa_Pena_Upcg_Lfac";
    EXPECT_EQ(ModelListFileName(S(), "RW"), "srw.dat");
}

TEST_F(ModelListsTest, DecodingAPick) {
    OutlineModel outline;
    // The model rows do not name their series; it comes from the path, so row 4 belongs to the
    // PN/R row above it. "Booster" in the text becomes port "MB ", and "LLU" becomes the length
    // "LL    ".
    outline.rows = {{"TDZ Series", 1, OutlinePicture::kOpenFolder, true},
                    {"160VL*-M Booster", 2, OutlinePicture::kLeaf, false},
                    {"160VL*-M", 2, OutlinePicture::kLeaf, false},
                    {"PN/R Series", 1, OutlinePicture::kOpenFolder, true},
                    {" 80L**-H", 2, OutlinePicture::kLeaf, false},
                    {"320LLU-M", 2, OutlinePicture::kLeaf, false},
                    {"100L**-L", 2, OutlinePicture::kLeaf, false},
                    {"160VLX-M", 2, OutlinePicture::kLeaf, false}};
    struct Case {
        int row;
        const char *series, *d, *l, *p;
        // The expected return value: true for PN/R frames 80 and 100, which have old-rotor data
        // only, and false for PN/R 320 and for TDZ.
        bool note;
    } cases[] = {
        {1, "TDZ", "160", "L     ", "MB ", false}, {2, "TDZ", "160", "L     ", "M  ", false},
        {4, "PN/R", " 80", "L     ", "H  ", true}, {5, "PN/R", "320", "LL    ", "M  ", false},
        {6, "PN/R", "100", "L     ", "L  ", true},
    };
    for (std::int16_t kind : {2, 3}) {
        S().gCalcKind = kind;
        for (const Case& c : cases) {
            SCOPED_TRACE(::testing::Message() << "kind " << kind << " row " << c.row);
            outline.currentRow = c.row;
            std::string series, d, l, p;
            EXPECT_EQ(SelectModelFromOutline(S(), outline, series, d, l, p), c.note);
            EXPECT_EQ(series, c.series);
            EXPECT_EQ(d, c.d);
            EXPECT_EQ(l, c.l);
            EXPECT_EQ(p, c.p);
        }
    }

    // A path that begins with the separator loses it first.
    outline.pathSeparator = "\\";
    // The path is now "\TDZ Series\160VL*-M". If the first separator stayed, the part before it
    // would be empty and no series would be found.
    outline.rows[0].text = "\\TDZ Series";
    outline.currentRow = 2;
    std::string series, d, l, p;
    SelectModelFromOutline(S(), outline, series, d, l, p);
    EXPECT_EQ(series, "TDZ");
    EXPECT_EQ(d, "160");

    // No current row: nothing changes.
    outline.currentRow = -1;
    // All four hold the same word, so a single comparison of the joined text shows whether any of
    // them was written.
    series = d = l = p = "kept";
    EXPECT_FALSE(SelectModelFromOutline(S(), outline, series, d, l, p));
    EXPECT_EQ(series + d + l + p, "keptkeptkeptkept");

    // A line the library cannot read (a TDZ length without its end mark) fails and
    // leaves the stage as it was.
    outline.rows[0].text = "TDZ Series";
    outline.currentRow = 7;
    outline.rows[7].text = "160VLX-M";
    EXPECT_THROW(SelectModelFromOutline(S(), outline, series, d, l, p), AutomationFault);
    // The library can write the series before it fails, so the values must reach the caller only
    // after the whole call has succeeded.
    EXPECT_EQ(series + d + l + p, "keptkeptkeptkept");

    // Kind 1 takes the line whole and leaves L and P.
    S().gCalcKind = 1;
    OutlineModel compound;
    compound.rows = {{"C Series", 1, OutlinePicture::kOpenFolder, true},
                     {"1612LSC-MBL-62", 2, OutlinePicture::kLeaf, false}};
    // Length and port still hold "kept" from above, which shows that this kind does not touch
    // them.
    compound.currentRow = 1;
    EXPECT_FALSE(SelectModelFromOutline(S(), compound, series, d, l, p));
    EXPECT_EQ(series, "C");
    EXPECT_EQ(d, "1612LSC-MBL-62");
    EXPECT_EQ(l, "kept");
    EXPECT_EQ(p, "kept");
}

}  // namespace
}  // namespace verko::screw
