// The edition line, the version text and the bytes of the environment settings file.

#include "launcher/edition.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "launcher/font_settings.h"
#include "platform/appdata/settings.h"
#include "platform/testing/file_modes.h"
#include "platform/testing/program_folder.h"

namespace verko::launcher {
namespace {

namespace fs = std::filesystem;

// A file that is missing or cannot be opened reads as an empty string, so a comparison with
// expected bytes fails instead of throwing.
std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The stream closes on return, so the content is complete on disk before the code under test reads
// it.
void WriteText(const fs::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

// The file each edition leaves, byte for byte.
TEST(EnvironmentFile, BytesOfEachEdition) {
    struct Case {
        const char* edition;
        const char* bytes;
    };
    // The suffixes follow 4.11 in a fixed order: "XE" for Leur, "e" for Eusa, "p" for Upcg, "_j"
    // where Wusa meets Pjpn. Eusa_Wusa_Pjpn_Upcg_Leur has them all and gives 4.11XEep_j. The "e"
    // comes from the first field, not the display language: Ejpn_Wusa_Pjpn_Upcg_Lfac gives
    // 4.11p_j.
    const Case cases[] = {
        {"Ejpn_Wjpn_Pjpn_Upcg_Lfac", "Ejpn_Wjpn_Pjpn_Upcg_Lfac\r\nVERKON 4.11p\r\n"},
        {"Ejpn_Wjpn_Pjpn_Uvrk_Leur", "Ejpn_Wjpn_Pjpn_Uvrk_Leur\r\nVERKON 4.11XE\r\n"},
        {"Eusa_Wusa_Pusa_Upcg_Lfac", "Eusa_Wusa_Pusa_Upcg_Lfac\r\nVERKON 4.11ep\r\n"},
        {"Ejpn_Wusa_Pjpn_Upcg_Lfac", "Ejpn_Wusa_Pjpn_Upcg_Lfac\r\nVERKON 4.11p_j\r\n"},
        {"Ejpn_Wjpn_Pjpn_Uvrk_Lfac", "Ejpn_Wjpn_Pjpn_Uvrk_Lfac\r\nVERKON 4.11\r\n"},
        {"Eusa_Wusa_Pjpn_Upcg_Leur", "Eusa_Wusa_Pjpn_Upcg_Leur\r\nVERKON 4.11XEep_j\r\n"},
        {"Eusa_Wusa_Pusa_Uvrk_Lfac", "Eusa_Wusa_Pusa_Uvrk_Lfac\r\nVERKON 4.11e\r\n"},
    };
    for (const Case& c : cases) {
        const std::optional<EditionCode> code = ParseEditionCode(c.edition);
        // Ends the test at a line that does not parse, as the next checks dereference the result.
        ASSERT_TRUE(code) << c.edition;
        EXPECT_EQ(code->Text(), c.edition);
        EXPECT_EQ(EnvironmentFileBytes(*code), c.bytes) << c.edition;
    }
}

// Each line but the empty one spoils a valid edition in a single respect: one character short or
// long, a wrong separator, a lower-case letter, or an unknown value in one of the five fields.
TEST(EditionCode, RefusesLinesThatAreNoEdition) {
    for (const char* line :
         {"", "Ejpn_Wjpn_Pjpn_Upcg_Lfa", "Ejpn_Wjpn_Pjpn_Upcg_Lfacx", "Ejpn-Wjpn_Pjpn_Upcg_Lfac",
          "ejpn_Wjpn_Pjpn_Upcg_Lfac", "Ejpn_Wjpn_Pena_Upcg_Lfac", "Ejpn_Wger_Pjpn_Upcg_Lfac",
          "Ejpn_Wjpn_Pjpn_Uxxx_Lfac", "Ejpn_Wjpn_Pjpn_Upcg_Lxxx", "Exxx_Wjpn_Pjpn_Upcg_Lfac"})
        EXPECT_FALSE(ParseEditionCode(line)) << '"' << line << '"';
}

// Points the program folder at a temporary one. That folder and the edition code are process-wide,
// so TearDown resets both; otherwise a later test would start with the edition this one left.
class EditionFolderTest : public ::testing::Test {
  protected:
    void SetUp() override { appdata::SetProgramFolder(folder_.Path()); }
    void TearDown() override {
        appdata::SetProgramFolder({});
        gEditionCode = *ParseEditionCode(kDefaultEdition);
    }
    fs::path File(const char* name) const { return folder_.Path() / name; }

    // GoogleTest builds a new fixture object for each test, so no test sees files written by
    // another.
    testing::TempProgramFolder folder_;
};

TEST_F(EditionFolderTest, EditionSettingsFileSkipsCommentsAndFallsBackToTheJapaneseEdition) {
    struct Case {
        const char* content;  // nullptr: no file
        bool read;
        const char* edition;
    };
    // Trailing blanks, a UTF-8 byte order mark and a last line without a line end are all
    // accepted. The cases that fail expect the default edition as well as a false result.
    const Case cases[] = {
        {"# comment\r\n\r\nEusa_Wusa_Pusa_Uvrk_Leur\r\n", true, "Eusa_Wusa_Pusa_Uvrk_Leur"},
        {"Ejpn_Wusa_Pjpn_Upcg_Lfac  \n", true, "Ejpn_Wusa_Pjpn_Upcg_Lfac"},
        {"\xEF\xBB\xBF"
         "Eusa_Wjpn_Pjpn_Upcg_Lfac",
         true, "Eusa_Wjpn_Pjpn_Upcg_Lfac"},
        {nullptr, false, "Ejpn_Wjpn_Pjpn_Upcg_Lfac"},
        {"", false, "Ejpn_Wjpn_Pjpn_Upcg_Lfac"},
        {"# only a comment\r\n", false, "Ejpn_Wjpn_Pjpn_Upcg_Lfac"},
        {"Eusa_Wusa_Pusa\r\n", false, "Ejpn_Wjpn_Pjpn_Upcg_Lfac"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.content ? c.content : "(no file)");
        // Removes the file of the previous case, which the case without a file would otherwise
        // read.
        fs::remove(File("edition.dat"));
        if (c.content) WriteText(File("edition.dat"), c.content);
        // An edition that no case expects, so a load that leaves the global unchanged cannot pass.
        gEditionCode = *ParseEditionCode("Eusa_Wusa_Pusa_Uvrk_Lfac");
        EXPECT_EQ(LoadEditionSettings(), c.read);
        EXPECT_EQ(gEditionCode.Text(), c.edition);
    }
}

TEST_F(EditionFolderTest, WritesTheFileAgainAtEveryStart) {
    gEditionCode = *ParseEditionCode("Eusa_Wusa_Pusa_Upcg_Lfac");
    WriteText(File("dataenv.dat"), "old\r\n");
    ASSERT_TRUE(WriteEnvironmentFile());
    EXPECT_EQ(ReadAll(File("dataenv.dat")), "Eusa_Wusa_Pusa_Upcg_Lfac\r\nVERKON 4.11ep\r\n");
    // The time is set back an hour below, so the second write shows as newer even where file times
    // are coarse.
    const auto firstWrite = fs::last_write_time(File("dataenv.dat"));
    // Same content: still replaced (a new file, not left alone).
    fs::last_write_time(File("dataenv.dat"), firstWrite - std::chrono::hours(1));
    ASSERT_TRUE(WriteEnvironmentFile());
    EXPECT_GT(fs::last_write_time(File("dataenv.dat")), firstWrite - std::chrono::hours(1));
    EXPECT_EQ(ReadAll(File("dataenv.dat")), "Eusa_Wusa_Pusa_Upcg_Lfac\r\nVERKON 4.11ep\r\n");
    // What the reciprocating program reads back.
    const std::optional<appdata::EnvironmentFile> read = appdata::ReadEnvironmentFile(File("dataenv.dat"));
    ASSERT_TRUE(read);
    EXPECT_EQ(read->editionCode, "Eusa_Wusa_Pusa_Upcg_Lfac");
    // The title is expected without the CR LF that ends its line in the file.
    EXPECT_EQ(read->title, "VERKON 4.11ep");
}

// An environment file its owner could not read is written readable, so the programs read
// the edition the launcher wrote; so is the font file, whatever the umask of the user who
// writes them: every user of the folder reads them.
TEST_F(EditionFolderTest, AnUnreadableFileIsWrittenReadableByTheFoldersUsers) {
    // Under this umask a file created with mode 0666 would end up as 0600, so the 0644 expected
    // below cannot come from plain creation.
    const testing::ScopedUmask privateUmask(077);
    ASSERT_EQ(::chmod(folder_.Path().c_str(), 0755), 0);
    gEditionCode = *ParseEditionCode("Eusa_Wusa_Pusa_Upcg_Lfac");
    WriteText(File("dataenv.dat"), "old\r\n");
    // With mode 0 an ordinary user cannot open the file even to overwrite it, while renaming a new
    // file over it needs rights on the folder only.
    ASSERT_EQ(::chmod(File("dataenv.dat").c_str(), 0), 0);
    ASSERT_TRUE(WriteEnvironmentFile());
    EXPECT_EQ(testing::ModeOf(File("dataenv.dat")), 0644u);
    ASSERT_TRUE(WriteFontSettings());
    EXPECT_EQ(testing::ModeOf(File("datafont.dat")), 0644u);
}

TEST_F(EditionFolderTest, AFileThatCannotBeReplacedIsReported) {
    // A folder in the file's place cannot be replaced, whoever runs the test.
    fs::create_directory(File("dataenv.dat"));
    // The file inside keeps the folder from being removed as an empty one.
    WriteText(File("dataenv.dat") / "keep", "x");
    EXPECT_FALSE(WriteEnvironmentFile());
    // A failed write must also leave what stood there in place.
    EXPECT_TRUE(fs::is_directory(File("dataenv.dat")));
}

}  // namespace
}  // namespace verko::launcher
