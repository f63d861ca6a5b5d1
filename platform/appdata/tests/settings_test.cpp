/*
 * Runs the settings code against real files in a temporary program folder and checks what ends up
 * in the program state and on disk. A typical test writes the environment, font or user file,
 * calls a reader, then compares `App()`, the stored user record and the collected `problems`. The
 * files have to be in place before the reader is called, and `problems` is cleared between readers
 * so that a message can be tied to one of them. The tests without a fixture check the pure text
 * helpers the loaders' results depend on, such as field columns, region words and line splitting.
 */
#include "platform/appdata/settings.h"

#include <dlfcn.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <utility>

#include "platform/appdata/customize_file.h"
#include "platform/appdata/tests/program_folder_fixture.h"
#include "platform/appdata/text_columns.h"
#include "platform/appdata/user_file.h"
#include "platform/appdata/words.h"

// Stands in for another program that changes a file the moment this one's new file is in
// place: a rename that succeeds calls `gAfterRename` (once) with the name it replaced. It
// replaces the C library's rename for this whole test program.
std::function<void(const char* replaced)> gAfterRename;

// The signature, `noexcept` included, has to agree with the C library's declaration, or this would
// not be the same function. A hook that lets an exception out therefore ends the test program.
extern "C" int rename(const char* from, const char* to) noexcept {
    using Rename = int (*)(const char*, const char*);
    // RTLD_NEXT finds the definition that comes after this one in the search order. Calling rename
    // by its name here would call this function again without end. The pointer is looked up once,
    // at the first call.
    static const Rename system = reinterpret_cast<Rename>(::dlsym(RTLD_NEXT, "rename"));
    const int result = system(from, to);
    // The hook is emptied before it runs, so a rename made inside it does not start it again. A
    // failed rename leaves it armed. The first successful rename uses it up whatever the name, so
    // a hook that waits for one file must compare the name itself.
    if (result == 0 && gAfterRename) std::exchange(gAfterRename, nullptr)(to);
    return result;
}

namespace verko::appdata {
namespace {

using testing::ProgramFolderTest;

// Builds a record 1 from the three settings the loader deals with. The other fields keep the
// record's defaults. The two flags are stored as 0 or -1, not as 0 or 1.
UserFileRecord Settings(std::int16_t index, std::int16_t showEdition, std::int16_t timing) {
    UserFileRecord record;
    record.Int1 = index;
    record.Int2 = showEdition;
    record.Int3 = timing;
    return record;
}

// Puts values no load produces into the state before each test, so a value the loader forgot to
// set shows up as "stale" or 7 instead of passing as a default.
class LoadEnvironmentSettingsTest : public ProgramFolderTest {
  protected:
    // The base set-up has to run first: it resets `App()` and would wipe out the stale values if
    // they were set before it.
    void SetUp() override {
        ProgramFolderTest::SetUp();
        App().gEnvironmentText = App().gTitleText = "stale";
        App().gShowEdition = App().gAutoCalcChecked = 7;
    }
    // Makes a new UserFile from the path at each call, so no test object is held across a load
    // that replaces the file.
    UserFile Users() const { return UserFile(PathOf(kUserFileName)); }
};

// Each row is one program start. In the second row the stored index is 4, but Pjpn gives start
// index 0, and index 0 in turn writes Plab into the text. The stored edition flag -1 is put back
// to 0, while the timing -1 is kept.
TEST_F(LoadEnvironmentSettingsTest, TheRegionWordDecidesTheIndexAndOnlyTheTimingSurvives) {
    const struct {
        const char* edition;
        std::optional<UserFileRecord> stored;  // nothing: no user file yet
        std::int16_t index, showEdition, timing;
        const char* environment;
    } cases[] = {
        {"Ejpn_Wjpn_Pjpn_Upcg_Lfac", std::nullopt, 0, 0, 0, "Ejpn_Wjpn_Plab_Upcg_Lfac"},
        {"Ejpn_Wjpn_Pjpn_Upcg_Lfac", Settings(4, -1, -1), 0, 0, -1, "Ejpn_Wjpn_Plab_Upcg_Lfac"},
        {"Eusa_Wusa_Pusa_Upcg_Lfac", Settings(3, -1, 0), 1, 0, 0, "Eusa_Wusa_Pusa_Upcg_Lfac"},
        {"Ejpn_Wjpn_Peur_Upcg_Leur", Settings(0, 0, -1), 2, 0, -1, "Ejpn_Wjpn_Peur_Upcg_Leur"},
        {"Ejpn_Wjpn_Paus_Upcg_Lfac", Settings(0, 0, 0), 3, 0, 0, "Ejpn_Wjpn_Paus_Upcg_Lfac"},
        {"Ejpn_Wjpn_Plab_Upcg_Lfac", Settings(2, 0, 0), 0, 0, 0, "Ejpn_Wjpn_Plab_Upcg_Lfac"},
        // A word none of the five keeps the stored index, which then names the region.
        {"Ejpn_Wjpn_Pxyz_Upcg_Lfac", Settings(3, 0, 0), 3, 0, 0, "Ejpn_Wjpn_Paus_Upcg_Lfac"},
        {"Ejpn_Wjpn_Pxyz_Upcg_Lfac", Settings(4, 0, 0), 4, 0, 0, "Ejpn_Wjpn_Pjpn_Upcg_Lfac"},
        // An index outside 0..4 leaves the text as it is.
        {"Ejpn_Wjpn_Pxyz_Upcg_Lfac", Settings(7, 0, 0), 7, 0, 0, "Ejpn_Wjpn_Pxyz_Upcg_Lfac"},
        // The in-house user class shows the label even when the dialog saved 0.
        {"Ejpn_Wjpn_Pjpn_Uvrk_Lfac", Settings(0, 0, 0), 0, -1, 0, "Ejpn_Wjpn_Plab_Uvrk_Lfac"},
        {"Eusa_Wusa_Pusa_Uvrk_Lfac", Settings(1, -1, -1), 1, -1, -1, "Eusa_Wusa_Pusa_Uvrk_Lfac"},
        // The rewritten text keeps at most 24 characters.
        {"Ejpn_Wjpn_Pusa_Upcg_Lfac_and_more", std::nullopt, 1, 0, 0, "Ejpn_Wjpn_Pusa_Upcg_Lfac"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.edition);
        // A row without a stored record must start without a user file. The last row would
        // otherwise find the timing -1 left by the row before it, where it expects 0.
        std::filesystem::remove(PathOf(kUserFileName));
        if (c.stored) {
            ASSERT_TRUE(Users().Write(1, *c.stored));
        }
        WriteFile(kEnvironmentFileName, std::string(c.edition) + "\r\nVERKON 4.11\r\n");
        LoadEnvironmentSettings(kUserFileName);
        EXPECT_EQ(App().gEnvironmentText, c.environment);
        EXPECT_EQ(App().gTitleText, "VERKON 4.11");
        EXPECT_EQ(App().gShowEdition, c.showEdition);
        EXPECT_EQ(App().gAutoCalcChecked, c.timing);
        // Read back from the disk, because the load must store the decided values and not just put
        // them into the program state.
        const UserFileRecord record = Users().Read(1);
        EXPECT_EQ(record.Int1, c.index);
        EXPECT_EQ(record.Int2, c.showEdition);
        EXPECT_EQ(record.Int3, c.timing);
        // Exactly one record, whether the load had to create the file or found record 1 there:
        // record 1 is replaced, nothing is appended.
        EXPECT_EQ(Users().RecordCount(), 1);
    }
    EXPECT_TRUE(problems.empty());
}

// Int4, the title and the second record have no part in the start-up settings. They are given
// values here so that a load that rebuilds the file from the three settings alone would be
// noticed.
TEST_F(LoadEnvironmentSettingsTest, TheRestOfRecordOneAndTheNotesStayAsTheyWere) {
    UserFileRecord first = Settings(2, 0, -1);
    first.Int4 = 5;
    first.Title = "kept";
    UserFileRecord note = Settings(1, 0, 1);
    note.Int4 = -1;
    note.Title = "note";
    note.Text = "text\r\nof the note";
    ASSERT_TRUE(Users().Write(1, first));
    ASSERT_TRUE(Users().Write(2, note));
    // Compared as raw bytes from offset 400 on, so even a change that decodes to the same note
    // would fail. On a file shorter than 400 bytes, substr throws and the test fails.
    const std::string noteBytes = ReadFile(kUserFileName).substr(400);
    WriteFile(kEnvironmentFileName, "Ejpn_Wjpn_Pusa_Upcg_Lfac\r\nVERKON 4.11\r\n");

    LoadEnvironmentSettings(kUserFileName);

    const UserFileRecord after = Users().Read(1);
    EXPECT_EQ(after.Int1, 1);
    EXPECT_EQ(after.Int4, 5);
    // The title field has a fixed width, so it comes back fitted to that width and not as the bare
    // "kept".
    EXPECT_EQ(after.Title, FitTextField("kept", UserFileRecord::kTitleWidth));
    EXPECT_EQ(ReadFile(kUserFileName).substr(400), noteBytes);
    EXPECT_EQ(App().gUserRecord.Int1, 1);  // the buffer holds record 1 as stored
}

// The run goes on with the settings it wrote, not with what another program writes into
// the file right after.
TEST_F(LoadEnvironmentSettingsTest, TheRunKeepsTheSettingsItWroteNotALaterChangeOfTheFile) {
    ASSERT_TRUE(Users().Write(1, Settings(2, 0, -1)));
    WriteFile(kEnvironmentFileName, "Ejpn_Wjpn_Pusa_Upcg_Lfac\r\nVERKON 4.11\r\n");
    const std::filesystem::path userPath = PathOf(kUserFileName);
    // Simulates the other program: as soon as the new user file has been renamed into place, its
    // start is overwritten with index 3, edition flag -1 and timing 0.
    gAfterRename = [&](const char* replaced) {
        if (userPath != replaced) return;
        // Opening for both reading and writing keeps the existing bytes and writes over them from
        // the start. Opening for writing alone would cut the file to nothing first.
        std::fstream file(userPath, std::ios::in | std::ios::out | std::ios::binary);
        file << EncodeUserFileRecord(Settings(3, -1, 0));
    };

    LoadEnvironmentSettings(kUserFileName);

    // The lambda refers to local variables of this test. If no rename has used it up, it must not
    // stay armed after they are gone.
    gAfterRename = nullptr;
    EXPECT_EQ(Users().Read(1).Int1, 3) << "the other program's change is in the file";
    // The stored index 2 became 1 through Pusa, and the timing -1 was kept. A loader that read the
    // file again after writing would show 3, -1 and 0 here.
    EXPECT_EQ(App().gUserRecord, Settings(1, 0, -1));
    EXPECT_EQ(App().gShowEdition, 0);
    EXPECT_EQ(App().gAutoCalcChecked, -1);
    EXPECT_EQ(App().gEnvironmentText, "Ejpn_Wjpn_Pusa_Upcg_Lfac");
}

TEST_F(LoadEnvironmentSettingsTest, AMissingEnvironmentFileGivesTheDefaultEditionAndOneMessage) {
    LoadEnvironmentSettings(kUserFileName);
    EXPECT_EQ(App().gEnvironmentText, "Ejpn_Wjpn_Plab_Upcg_Lfac");
    EXPECT_EQ(App().gTitleText, "");
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].path, PathOf(kEnvironmentFileName));
    EXPECT_NE(problems[0].message.find("dataenv.dat"), std::string::npos);

    // An empty file counts as having no edition line and is told like a missing one. The earlier
    // message is dropped so that the count of one belongs to this load.
    problems.clear();
    WriteFile(kEnvironmentFileName, "");  // no line at all
    LoadEnvironmentSettings(kUserFileName);
    EXPECT_EQ(App().gEnvironmentText, "Ejpn_Wjpn_Plab_Upcg_Lfac");
    EXPECT_EQ(problems.size(), 1u);
}

// A first line that is no edition line (cut short, or fields the launcher never writes) is a
// damaged file: the default edition and one message naming the file and why. The region and
// edition fields are read as they stand (other region words are catalogue modes).
TEST_F(LoadEnvironmentSettingsTest, ADamagedEditionLineGivesTheDefaultEditionAndOneMessage) {
    // The last three lines have a single defect each: the user class Uxxx, the first field Exxx,
    // and a hyphen in place of the first underscore. A check that is dropped therefore lets its
    // own line through.
    for (const char* line : {"Ejpn_Wusa_Pjpn_Up", "Exxx_Wusa_Pxxx_Uxxx_Lxxx", "Ejpn_Wusa_Pusa_Uxxx_Lfac",
                             "Exxx_Wusa_Pusa_Upcg_Lfac", "Ejpn-Wusa_Pusa_Upcg_Lfac"}) {
        SCOPED_TRACE(line);
        problems.clear();
        WriteFile(kEnvironmentFileName, std::string(line) + "\r\nVERKON 4.11\r\n");
        LoadEnvironmentSettings(kUserFileName);
        EXPECT_EQ(App().gEnvironmentText, "Ejpn_Wjpn_Plab_Upcg_Lfac");
        // The second line is well formed, but a damaged first line makes the loader give up the
        // title as well.
        EXPECT_EQ(App().gTitleText, "");
        ASSERT_EQ(problems.size(), 1u);
        EXPECT_EQ(problems[0].path, PathOf(kEnvironmentFileName));
        EXPECT_NE(problems[0].message.find("dataenv.dat"), std::string::npos);
        EXPECT_NE(problems[0].message.find("its first line is no edition line"), std::string::npos);
    }
    problems.clear();
    WriteFile(kEnvironmentFileName, "Eusa_Wusa_Pxyz_Uvrk_Lxyz\r\nVERKON 4.11\r\n");
    LoadEnvironmentSettings(kUserFileName);
    // The comparison leaves out columns 10 to 13, the region field. Pxyz is no known region word,
    // so the loader rewrites that field from the stored index.
    EXPECT_EQ(App().gEnvironmentText.substr(0, 10), "Eusa_Wusa_");
    EXPECT_EQ(App().gEnvironmentText.substr(14), "_Uvrk_Lxyz");
    EXPECT_TRUE(problems.empty());
}

// Unlike the first line, the second may be absent. The title must then become empty rather than
// keep the stale text from the set-up.
TEST_F(LoadEnvironmentSettingsTest, AFileOfOneLineGivesAnEmptyTitleWithoutMessage) {
    WriteFile(kEnvironmentFileName, "Eusa_Wusa_Pusa_Upcg_Lfac\n");
    LoadEnvironmentSettings(kUserFileName);
    EXPECT_EQ(App().gEnvironmentText, "Eusa_Wusa_Pusa_Upcg_Lfac");
    EXPECT_EQ(App().gTitleText, "");
    EXPECT_TRUE(problems.empty());
}

// A rename cannot put a file over a folder, so saving fails. The run still goes on with what it
// decided: Pusa gives index 1 and Uvrk gives the edition flag -1.
TEST_F(LoadEnvironmentSettingsTest, AUserFileThatCannotBeWrittenGivesOneMessageAndTheDecidedValues) {
    std::filesystem::create_directory(PathOf(kUserFileName));  // neither readable nor replaceable
    WriteFile(kEnvironmentFileName, "Ejpn_Wjpn_Pusa_Uvrk_Lfac\r\ntitle\r\n");
    LoadEnvironmentSettings(kUserFileName);
    EXPECT_EQ(App().gEnvironmentText, "Ejpn_Wjpn_Pusa_Uvrk_Lfac");
    EXPECT_EQ(App().gShowEdition, -1);
    EXPECT_EQ(App().gUserRecord.Int1, 1);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].path, PathOf(kUserFileName));
    EXPECT_TRUE(std::filesystem::is_directory(PathOf(kUserFileName)));
}

// Returns the stored index and copies the two flags as they are. No region word or user class is
// applied, so an edition flag of -1 stays -1, where a load would put it back to 0 for Upcg.
TEST_F(LoadEnvironmentSettingsTest, ReadProgramStateTakesRecordOneAsStored) {
    EXPECT_EQ(ReadProgramState(kUserFileName), 0);  // no file: zeros
    EXPECT_EQ(App().gShowEdition, 0);
    EXPECT_EQ(App().gAutoCalcChecked, 0);
    ASSERT_TRUE(Users().Write(1, Settings(3, -1, -1)));
    EXPECT_EQ(ReadProgramState(kUserFileName), 3);
    EXPECT_EQ(App().gShowEdition, -1);
    EXPECT_EQ(App().gAutoCalcChecked, -1);
    EXPECT_EQ(App().gUserRecord.Int1, 3);
}

// The language, region, user class and edition fields start at character offsets 5, 10, 15 and 20.
// A text that ends inside a field gives what is there, and one that ends before it gives an empty
// field. In the last case Wusa starts at character 5 but at byte 11, since the three Japanese
// characters take nine bytes.
TEST(EditionCode, FieldsAreFourCharactersAtTheirColumns) {
    const std::string_view code = "Eusa_Wusa_Pjpn_Uvrk_Leur";
    EXPECT_EQ(LanguageField(code), "Wusa");
    EXPECT_EQ(RegionField(code), "Pjpn");
    EXPECT_EQ(UserClassField(code), "Uvrk");
    EXPECT_EQ(EditionField(code), "Leur");
    EXPECT_EQ(RegionField("Ejpn_Wjpn_Pj"), "Pj");
    EXPECT_EQ(RegionField("short"), "");
    EXPECT_EQ(LanguageField("日本語a_Wusa_Pjpn"), "Wusa");  // columns count characters
}

// Label and start index are separate answers for a word: Plab and Pjpn have different labels but
// both start at index 0. No word here starts at index 4, which is why a Pjpn edition line turns
// into Plab at start-up.
TEST(CatalogueMode, LabelsAndRegionWords) {
    const struct {
        const char* word;
        std::optional<std::string_view> label;
        std::optional<std::int16_t> startIndex;
    } cases[] = {
        {"Plab", "NP", 0},
        {"Pusa", "UP", 1},
        {"Peur", "EP", 2},
        {"Paus", "AP", 3},
        {"Pjpn", "JP", 0},
        {"Pena", std::nullopt, std::nullopt},
        {"plab", std::nullopt, std::nullopt},  // exact comparison
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CatalogueModeLabel(c.word), c.label) << c.word;
        EXPECT_EQ(StartupCatalogueIndex(c.word), c.startIndex) << c.word;
    }
}

// Here index 4 does write Pjpn. The cut is one character longer than at start-up: 25 characters
// keep the underscore after Lfac, where a load stops at 24. An index outside 0 to 4 gives no text
// at all, so the caller can tell it from a rewritten one.
TEST(CatalogueMode, TheModeWritesItsRegionWordAndCutsTo25Characters) {
    const struct {
        std::int16_t index;
        const char* before;
        std::optional<std::string> after;
    } cases[] = {
        {0, "Ejpn_Wjpn_Pjpn_Upcg_Lfac", "Ejpn_Wjpn_Plab_Upcg_Lfac"},
        {1, "Ejpn_Wjpn_Pjpn_Upcg_Lfac", "Ejpn_Wjpn_Pusa_Upcg_Lfac"},
        {2, "Ejpn_Wjpn_Pjpn_Upcg_Lfac", "Ejpn_Wjpn_Peur_Upcg_Lfac"},
        {3, "Ejpn_Wjpn_Pjpn_Upcg_Lfac", "Ejpn_Wjpn_Paus_Upcg_Lfac"},
        {4, "Ejpn_Wjpn_Plab_Upcg_Lfac", "Ejpn_Wjpn_Pjpn_Upcg_Lfac"},
        {4, "Ejpn_Wjpn_Plab_Upcg_Lfac_0123456789", "Ejpn_Wjpn_Pjpn_Upcg_Lfac_"},
        {5, "Ejpn_Wjpn_Plab_Upcg_Lfac", std::nullopt},
        {-1, "Ejpn_Wjpn_Plab_Upcg_Lfac", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(EnvironmentWithCatalogueMode(c.index, c.before), c.after) << c.index;
}

// The flag decides the result, not the word in the text: false writes Wusa and true writes Wjpn.
// That is why the unknown word Wxyz also becomes Wjpn in the last case.
TEST(DisplayLanguage, ToggleSwitchesTheFieldAndTwiceGivesTheTextBack) {
    const std::string start = "Ejpn_Wjpn_Pjpn_Upcg_Lfac";
    const std::string english = EnvironmentWithToggledLanguage(start, false);
    EXPECT_EQ(english, "Ejpn_Wusa_Pjpn_Upcg_Lfac");
    EXPECT_EQ(EnvironmentWithToggledLanguage(english, true), start);
    EXPECT_EQ(EnvironmentWithToggledLanguage("Ejpn_Wxyz_Pjpn", true), "Ejpn_Wjpn_Pjpn");
}

TEST(UnitSystemMenu, IndexGivesTheCode) {
    EXPECT_EQ(UnitSystemCode(0), "SI");
    EXPECT_EQ(UnitSystemCode(1), "GI");
    EXPECT_EQ(UnitSystemCode(2), "FI");
    EXPECT_EQ(UnitSystemCode(3), std::nullopt);
    EXPECT_EQ(UnitSystemCode(-1), std::nullopt);
}

class FontSettingsTest : public ProgramFolderTest {};

// The lines are kept as text, so "10.5" and "True" are not converted. An eighth line is ignored
// and does not make the file a damaged one.
TEST_F(FontSettingsTest, SevenLinesAreReadInOrder) {
    WriteFile(kFontFileName, "MS Gothic\r\n10.5\r\nTrue\r\nFalse\r\nFalse\r\nTrue\r\n255\r\nextra\r\n");
    EXPECT_TRUE(ReadFontSettings());
    EXPECT_EQ(App().gFontName, "MS Gothic");
    EXPECT_EQ(App().gFontSize, "10.5");
    EXPECT_EQ(App().gFontLine3, "True");
    EXPECT_EQ(App().gFontLine4, "False");
    EXPECT_EQ(App().gFontLine5, "False");
    EXPECT_EQ(App().gFontLine6, "True");
    EXPECT_EQ(App().gFontLine7, "255");
}

// A missing file (a start without the launcher) is silent; an empty or short one is told.
TEST_F(FontSettingsTest, AMissingOrShortFileGivesTheDefaultFont) {
    // The cast gives the list one element type, since a bare nullptr beside string literals would
    // not compile. The null pointer stands for no file and "" for an empty one. The last content
    // has six lines, one too few.
    for (const char* content :
         {static_cast<const char*>(nullptr), "", "Arial\r\n9\r\nTrue\r\nFalse\r\nFalse\r\nTrue\r\n"}) {
        std::filesystem::remove(PathOf(kFontFileName));
        if (content) WriteFile(kFontFileName, content);
        App().gFontName = "stale";
        problems.clear();
        EXPECT_FALSE(ReadFontSettings());
        // The defaults replace the font as a whole: the name Arial is not kept from the file that
        // is one line short.
        EXPECT_EQ(App().gFontName, kDefaultFontLines[0]);
        EXPECT_EQ(App().gFontSize, kDefaultFontLines[1]);
        EXPECT_EQ(App().gFontLine7, kDefaultFontLines[6]);
        // Tests the pointer, not the text, so the empty file counts as present and must be told.
        if (content) {
            ASSERT_EQ(problems.size(), 1u);
            EXPECT_NE(problems[0].message.find("fewer than 7 lines"), std::string::npos);
        } else {
            EXPECT_TRUE(problems.empty());
        }
    }
}

class FilesTest : public ProgramFolderTest {};

TEST_F(FilesTest, AFailedReplacementLeavesTheOldFileAndNoTemporaryFile) {
    WriteFile("datascus.dat", "old content");
    rt::Reason why;
    // The callback really writes some bytes and then reports failure. The unfinished temporary
    // file thus exists at the moment the replacement is given up.
    const bool ok = ReplaceFileAtomically(
        PathOf("datascus.dat"), [](int fd) { return WriteAll(fd, "half of the new") && false; }, &why);
    EXPECT_FALSE(ok);
    EXPECT_EQ(why.code, rt::ReasonCode::kCannotWrite);
    EXPECT_EQ(ReadFile("datascus.dat"), "old content");
    // The folder listing shows that the temporary file was removed, which the old file's content
    // alone would not tell.
    EXPECT_EQ(FileNames(), std::vector<std::string>{"datascus.dat"});

    ASSERT_TRUE(WriteFileAtomically(PathOf("datascus.dat"), "new content"));
    EXPECT_EQ(ReadFile("datascus.dat"), "new content");
    EXPECT_EQ(FileNames(), std::vector<std::string>{"datascus.dat"});
}

// Anyone who can write the program folder can put a FIFO or a link to a device under a
// file's name. Start-up must neither hang on it nor fill memory or the disk from it: each
// reader goes on with its defaults, says why, and leaves the special file as it is.
class SpecialFilesTest : public LoadEnvironmentSettingsTest {
  protected:
    // The kinds fail in different ways: opening a FIFO for reading waits for a writer, /dev/zero
    // never comes to an end, and a folder can be opened but not read as a file.
    enum class Kind { kFifo, kZeroDevice, kFolder };
    // The name must be free, since neither a FIFO nor a link can be made over an existing entry. A
    // failed ASSERT here leaves this function but not the test that called it.
    void MakeSpecial(std::string_view name, Kind kind) {
        const std::filesystem::path path = PathOf(name);
        switch (kind) {
            case Kind::kFifo:
                ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
                break;
            case Kind::kZeroDevice:
                std::filesystem::create_symlink("/dev/zero", path);
                break;
            case Kind::kFolder:
                std::filesystem::create_directory(path);
                break;
        }
    }
    static constexpr Kind kKinds[] = {Kind::kFifo, Kind::kZeroDevice, Kind::kFolder};
    // Looks through the whole list because one load can report more than one file.
    bool SaidNotRegular() const {
        return std::any_of(problems.begin(), problems.end(), [](const FileProblem& p) {
            return p.message.find("not a regular file") != std::string::npos;
        });
    }
};

TEST_F(SpecialFilesTest, StartUpGoesOnWithDefaultsAndLeavesTheSpecialUserFileAlone) {
    for (const Kind kind : kKinds) {
        SCOPED_TRACE(static_cast<int>(kind));
        problems.clear();
        // `remove_all` clears whatever kind the previous round left under the name, a link being
        // removed without touching its target.
        std::filesystem::remove_all(PathOf(kUserFileName));
        MakeSpecial(kUserFileName, kind);
        WriteFile(kEnvironmentFileName, "Ejpn_Wjpn_Pusa_Uvrk_Lfac\r\ntitle\r\n");
        LoadEnvironmentSettings(kUserFileName);
        EXPECT_EQ(App().gEnvironmentText, "Ejpn_Wjpn_Pusa_Uvrk_Lfac");
        EXPECT_EQ(App().gUserRecord.Int1, 1);
        EXPECT_EQ(App().gAutoCalcChecked, 0);
        EXPECT_EQ(ReadProgramState(kUserFileName), 0);  // read as no file at all
        EXPECT_TRUE(SaidNotRegular());
        EXPECT_EQ(Users().RecordCount(), 0);
        // `is_symlink` looks at the link itself, while `is_regular_file` follows it. The condition
        // fails if a save has put an ordinary file in the special file's place.
        EXPECT_TRUE(std::filesystem::is_symlink(PathOf(kUserFileName)) ||
                    !std::filesystem::is_regular_file(PathOf(kUserFileName)));
        EXPECT_EQ(FileNames().size(), 2u);  // no copy of the device beside it
    }
}

TEST_F(SpecialFilesTest, SettingsAndWordsReadersTakeTheirDefaultsAndSayWhy) {
    for (const Kind kind : kKinds) {
        SCOPED_TRACE(static_cast<int>(kind));
        // An empty name makes `PathOf` give the folder itself. Emptying it also takes away the
        // user file that the previous round's load wrote.
        for (const auto& entry : std::filesystem::directory_iterator(PathOf("")))
            std::filesystem::remove_all(entry.path());
        // Readable once, so that its loss is reported afresh.
        WriteFile("MaiWordJ.txt", "001: one\r\n");
        ASSERT_EQ(LookupMessageText("MaiWordJ.txt", 1), "one");
        // The readable file has to go before a special one can be made under the same name.
        std::filesystem::remove(PathOf("MaiWordJ.txt"));
        for (const std::string_view name :
             {kEnvironmentFileName, kFontFileName, std::string_view("MaiWordJ.txt")})
            MakeSpecial(name, kind);

        problems.clear();
        LoadEnvironmentSettings(kUserFileName);
        EXPECT_EQ(App().gEnvironmentText, "Ejpn_Wjpn_Plab_Upcg_Lfac");
        EXPECT_TRUE(SaidNotRegular());

        problems.clear();
        EXPECT_FALSE(ReadFontSettings());
        EXPECT_EQ(App().gFontName, kDefaultFontLines[0]);
        EXPECT_TRUE(SaidNotRegular());

        problems.clear();
        EXPECT_EQ(LookupMessageText("MaiWordJ.txt", 1), "");
        EXPECT_TRUE(SaidNotRegular());
    }
}

TEST_F(SpecialFilesTest, AFileLargerThanItsFormatIsRefusedWithAMessage) {
    // This is 1048577 bytes, one more than 1 MiB, and all of it a single line. The message speaks
    // of the size, so the size is checked before the lines are looked at.
    WriteFile(kFontFileName, std::string((1u << 20) + 1, 'x'));
    EXPECT_FALSE(ReadFontSettings());
    EXPECT_EQ(App().gFontName, kDefaultFontLines[0]);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].message.find("datafont.dat"), std::string::npos);
    EXPECT_NE(problems[0].message.find("larger than"), std::string::npos);
}

// Settings files hold short lines; one longer than any of them holds marks a damaged file,
// which is refused whole with the message such a file gets, naming it.
TEST_F(SpecialFilesTest, ASettingsFileWithAnOverlongLineIsRefusedByName) {
    // One byte past the limit, the shortest line that must be refused.
    const std::string overlong(kMaxTextLineBytes + 1, '9');
    const std::string flags = "False\r\nFalse\r\nFalse\r\nFalse\r\n";
    WriteFile(kEnvironmentFileName, "Ejpn_Wusa_Pusa_Uvrk_Lfac\r\nVERKON " + overlong + "\r\n");
    WriteFile(kFontFileName, "Arial\r\n" + overlong + "\r\n" + flags + "255\r\n");
    WriteFile(kCustomizeFileName, "FI\r\n" + overlong + "\r\n" + flags + flags + "True\r\nTrue\r\n");
    // Wants exactly one message, with the file's name and the word "line" in it. It also empties
    // the list, so it has to be called once after each reader and before the next.
    const auto toldOf = [this](std::string_view name) {
        const bool told = problems.size() == 1 && problems[0].message.find(name) != std::string::npos &&
                          problems[0].message.find("line") != std::string::npos;
        problems.clear();
        return told;
    };

    LoadEnvironmentSettings(kUserFileName);
    // The first line is a good edition line, but it is not used: the default edition shows that
    // the long second line made the loader refuse the whole file.
    EXPECT_EQ(App().gEnvironmentText, "Ejpn_Wjpn_Plab_Upcg_Lfac");
    EXPECT_EQ(App().gTitleText, "");
    EXPECT_TRUE(toldOf(kEnvironmentFileName));

    EXPECT_FALSE(ReadFontSettings());
    EXPECT_EQ(App().gFontName, kDefaultFontLines[0]);
    EXPECT_TRUE(toldOf(kFontFileName));

    ReadCustomSettings();
    // The file's own first line says FI, so SI shows that nothing was taken from it.
    EXPECT_EQ(App().gCustomTexts[1], "SI");
    EXPECT_EQ(App().gCustomTexts[2], "2950");
    EXPECT_TRUE(toldOf(kCustomizeFileName));
}

// A font file that is there but cannot be read is told by name (a missing one is not: the
// program was started without the launcher). A link that leads to itself cannot be opened,
// whoever runs the test.
TEST_F(FontSettingsTest, AFontFileThatCannotBeReadIsToldByName) {
    // The target is a bare name, which is resolved in the link's own folder and so leads back to
    // the link. Opening it fails with ELOOP, the error whose text is looked for below.
    std::filesystem::create_symlink(kFontFileName, PathOf(kFontFileName));
    // `SelectLanguageFiles` changes the display language of the whole program. This object puts
    // the present one back when the test ends, so later tests are not affected.
    const ScopedDisplayLanguage kept(DisplayLanguage());
    // The message and its reason follow the display language; only the system's own error
    // text stays as the system gives it.
    for (const bool english : {false, true}) {
        problems.clear();
        // The text has to be set before `SelectLanguageFiles` is called, which takes the display
        // language from its Wusa or Wjpn field.
        App().gEnvironmentText = english ? "Ejpn_Wusa_Pjpn_Upcg_Lfac" : "Ejpn_Wjpn_Pjpn_Upcg_Lfac";
        SelectLanguageFiles();
        EXPECT_FALSE(ReadFontSettings());
        EXPECT_EQ(App().gFontName, kDefaultFontLines[0]);
        ASSERT_EQ(problems.size(), 1u);
        const std::string& message = problems[0].message;
        EXPECT_EQ(problems[0].path, PathOf(kFontFileName));
        EXPECT_NE(message.find("datafont.dat"), std::string::npos);
        // Comparing with the flag checks both directions: the words must be there in their own
        // language and absent in the other, so a message in both languages fails.
        EXPECT_EQ(message.find("cannot be read") != std::string::npos, english) << message;
        EXPECT_EQ(message.find("読み込めません") != std::string::npos, !english) << message;
        EXPECT_EQ(message.find("cannot open the file:") != std::string::npos, english) << message;
        EXPECT_EQ(message.find("ファイルを開けません:") != std::string::npos, !english) << message;
        EXPECT_NE(message.find(std::strerror(ELOOP)), std::string::npos) << message;
    }
}

TEST(SplitLines, CrLfAndLfEndLinesAndTheLastTerminatorStartsNoLine) {
    using Lines = std::vector<std::string_view>;
    EXPECT_EQ(SplitLines(""), Lines{});
    EXPECT_EQ(SplitLines("a\r\nb\nc"), (Lines{"a", "b", "c"}));
    EXPECT_EQ(SplitLines("a\r\n"), Lines{"a"});
    EXPECT_EQ(SplitLines("a\r\n\r\n"), (Lines{"a", ""}));
    // A byte order mark at the start is not part of the first line. The literal is split because
    // the letter a is a hex digit and would be read as part of the escape before it.
    EXPECT_EQ(SplitLines("\xEF\xBB\xBF"
                         "a"),
              Lines{"a"});
}

// `Left` and `Mid` count characters, and `Mid` counts from 1, so position 4 is the underscore
// after the three Japanese characters. `CutToBytes` takes bytes but keeps characters whole: of 5
// bytes the first character uses 3, the second would need 6 in all, so one is left.
TEST(TextColumns, MultiByteCharactersCountAsOneAndAreNeverSplit) {
    const std::string_view s = "あいう_abc";  // three 3-byte characters
    EXPECT_EQ(text::Left(s, 2), "あい");
    EXPECT_EQ(text::Mid(s, 4), "_abc");
    EXPECT_EQ(text::Mid(s, 3, 2), "う_");
    EXPECT_EQ(text::Mid(s, 20), "");
    EXPECT_EQ(text::CutToBytes(s, 5), "あ");
    EXPECT_EQ(text::CutToBytes(s, 6), "あい");
    // The prefix ends before the first byte sequence that is not valid UTF-8, here after the two
    // letters.
    EXPECT_EQ(text::ValidPrefixLength("ab\xE3\x81"), 2u);      // a cut sequence
    EXPECT_EQ(text::ValidPrefixLength("ab\xC0\xAF"), 2u);      // an overlong form
    EXPECT_EQ(text::ValidPrefixLength("ab\xED\xA0\x80"), 2u);  // a surrogate
    EXPECT_EQ(text::Mid("\xFF\xFE"
                        "abc",
                        3),
              "abc");  // invalid bytes count one each
}

}  // namespace
}  // namespace verko::appdata
