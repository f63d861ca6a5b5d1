// The calculation screens without their libraries: a program folder whose class registry
// or engineering-utility library is missing, empty or damaged. Picking a screen on the start
// menu tells which library cannot be loaded and why, or, when the registry names no class at
// all, names the registry once and says why; no screen opens and the program goes on.

#include <sys/stat.h>

#include <QApplication>
#include <QPushButton>
#include <filesystem>
#include <fstream>
#include <functional>

#include "platform/testing/cut_library.h"
#include "screw/screens/tests/screw_screen_fixture.h"

namespace verko::screw::testing {
namespace {

namespace fs = std::filesystem;

// Whatever stands at the path goes first, so the bytes land in a new file instead of being written
// through a link; a folder gives way too, and a missing path is no error. The stream is a
// temporary that closes at the end of its statement, so a later read finds the bytes on disk.
void Write(const fs::path& path, const std::string& bytes) {
    fs::remove_all(path);
    std::ofstream(path, std::ios::binary) << bytes;
}

// Binary mode keeps the bytes unchanged, which library images need. A file that cannot be opened
// reads as an empty string, not as an error.
std::string Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class LibraryFaultsTest : public ScrewScreenTest {
  protected:
    // The test hands both loaders a folder object that lives for one round only. A failing ASSERT
    // leaves the test body before the reset at the end of the round, so the suite's own loaders
    // are put back here, ahead of the base class teardown.
    void TearDown() override {
        State().UseClassLoader(&SuiteFolder().Classes());
        UseEngUtilLoader(&SuiteFolder().Classes());
        ScrewScreenTest::TearDown();
    }
};

struct Words {
    const char* japanese = "";
    const char* english = "";
};

// One way to spoil a program folder. The library named is the one the message blames, which need
// not be the file damaged: a registry cut short is reported under EngUtil.
struct Damage {
    const char* name;
    const char* library;  // named in the message, on a line of its own
    std::function<void(const fs::path& folder)> apply;
    Words why = {};  // part of the reason given
};

// Each round builds a new folder, damages it, points both loaders at it, clicks the single-stage
// button and checks the one message shown. The loaders must be switched before the click and
// switched back before the folder object goes out of scope.
TEST_F(LibraryFaultsTest, APickedScreenWithoutItsLibrariesSaysWhichAndWhyAndTheMenuStays) {
    const auto registry = [](const fs::path& f) { return f / "classes.reg"; };
    const auto engUtil = [](const fs::path& f) { return f / "EngUtil.so"; };
    // Little-endian with a byte order mark: "A" becomes 41 00 after the leading FF FE. Widening
    // byte by byte is right for ASCII text only.
    const auto utf16 = [](const std::string& text) {
        std::string wide = "\xFF\xFE";
        for (const char c : text) wide += std::string{c, '\0'};
        return wide;
    };
    const std::vector<Damage> damages = {
        {"registry missing",
         "classes.reg",
         [&](const fs::path& f) { fs::remove(registry(f)); },
         {"がありません", "is missing"}},
        {"registry empty",
         "classes.reg",
         [&](const fs::path& f) { Write(registry(f), ""); },
         {"が空です", "is empty"}},
        {"registry garbage",
         "classes.reg",
         [&](const fs::path& f) { Write(registry(f), "\x01\xFFgarbage\n{}\n"); },
         {"にクラスの項目がありません", "holds no class entry"}},
        {"registry in UTF-16",
         "classes.reg",
         [&](const fs::path& f) { Write(registry(f), utf16(Read(registry(f)))); },
         {"がテキストではありません", "is not text"}},
        {"registry cut",
         "EngUtil",
         [&](const fs::path& f) {
             // A registry of 900 bytes keeps its first 300. The case needs at least one class
             // entry to survive and those of EngUtil to be lost; with none left, the message would
             // name the registry instead.
             const std::string whole = Read(registry(f));
             Write(registry(f), whole.substr(0, whole.size() / 3));
         },
         {"に登録されていません", "is not registered in "}},
        {"registry a folder",
         "classes.reg",
         [&](const fs::path& f) {
             fs::remove(registry(f));
             fs::create_directory(registry(f));
         },
         {"を読み込めません: 通常のファイルではありません", "cannot be read: not a regular file"}},
        {"registry a FIFO",
         "classes.reg",
         [&](const fs::path& f) {
             // The name must be free, since mkfifo fails on an existing path. Opening a FIFO for
             // reading normally blocks until a writer comes, so a loader that simply opened it
             // would hang the test.
             fs::remove(registry(f));
             ::mkfifo(registry(f).c_str(), 0644);
         },
         {"を読み込めません: 通常のファイルではありません", "cannot be read: not a regular file"}},
        {"registry a link to /dev/zero",
         "classes.reg",
         [&](const fs::path& f) {
             // The device never reports an end of file, so reading it whole would never finish;
             // the file type has to be checked first.
             fs::remove(registry(f));
             fs::create_symlink("/dev/zero", registry(f));
         },
         {"を読み込めません: 通常のファイルではありません", "cannot be read: not a regular file"}},
        {"library missing", "EngUtil", [&](const fs::path& f) { fs::remove(engUtil(f)); }},
        {"library empty", "EngUtil", [&](const fs::path& f) { Write(engUtil(f), ""); }},
        {"library garbage", "EngUtil",
         [&](const fs::path& f) { Write(engUtil(f), std::string(4096, '\x5A')); }},
        {"library cut short", "EngUtil",
         [&](const fs::path& f) { verko::testing::WriteCutLibrary(engUtil(f), engUtil(f)); }},
        {"library with a broken dynamic section", "EngUtil",
         [&](const fs::path& f) {
             verko::testing::WriteLibraryWithBrokenDynamicSection(engUtil(f), engUtil(f));
         }},
        {"library header only", "EngUtil",
         [&](const fs::path& f) {
             const std::string whole = Read(engUtil(f));
             Write(engUtil(f), whole.substr(0, 64));
         }},
        {"library a folder", "EngUtil",
         [&](const fs::path& f) {
             fs::remove(engUtil(f));
             fs::create_directory(engUtil(f));
         }},
        {"library a FIFO", "EngUtil",
         [&](const fs::path& f) {
             fs::remove(engUtil(f));
             ::mkfifo(engUtil(f).c_str(), 0644);
         }},
        {"library a link to /dev/zero", "EngUtil",
         [&](const fs::path& f) {
             fs::remove(engUtil(f));
             fs::create_symlink("/dev/zero", engUtil(f));
         }},
        {"library a dangling link", "EngUtil",
         [&](const fs::path& f) {
             // The relative target is looked up in the link's own folder, where the test puts no
             // such file. Unlike the missing library, the directory entry is still there.
             fs::remove(engUtil(f));
             fs::create_symlink("nowhere.so", engUtil(f));
         }},
        {"another library in its place", "EngUtil",
         [&](const fs::path& f) {
             // Without overwrite_existing the copy would throw, because EngUtil.so is already in
             // the folder.
             fs::copy_file(f / "OviVelmicus150.so", engUtil(f), fs::copy_options::overwrite_existing);
         }},
        {"property library missing", "OviVelmicus150",
         [&](const fs::path& f) { fs::remove(f / "OviVelmicus150.so"); }},
        {"screw library empty", "Ovirilous160", [&](const fs::path& f) { Write(f / "Ovirilous160.so", ""); }},
    };
    // The message in the display language alone, its reasons too.
    const Words headline = {"ライブラリを読み込めないため", "cannot be loaded"};
    for (const bool english : {false, true}) {
        for (const Damage& damage : damages) {
            SCOPED_TRACE(std::string(damage.name) + (english ? ", English" : ", Japanese"));
            WriteFile("dataenv.dat", std::string(english ? "Ejpn_Wusa" : "Ejpn_Wjpn") +
                                         "_Pjpn_Uvrk_Lfac\r\nVERKO Halvik test\r\n");
            verko::testing::TempProgramFolder libraries;
            for (const char* library : {"OviVelmicus150.so", "Ovirilous160.so", "EngUtil.so"})
                libraries.AddLibrary(library);
            // The damage comes after the libraries are added, as several cases read or copy the
            // intact files first.
            damage.apply(libraries.Path());
            State().UseClassLoader(&libraries.Classes());
            UseEngUtilLoader(&libraries.Classes());
            // Messages of the round before must go, or the count of one below would fail.
            messages.shown.clear();

            frmStart* start = Main(State(), lock_);
            ASSERT_NE(start, nullptr);
            start->cmd3DAction[0]->click();  // the single-stage screen
            QApplication::processEvents();
            QApplication::processEvents();

            EXPECT_EQ(OpenCalculationScreen(), nullptr);
            EXPECT_TRUE(start->isVisible());
            EXPECT_EQ(programEnds, 0);
            // ASSERT, not EXPECT, because the next line reads the first message and must not run
            // without one.
            ASSERT_EQ(messages.shown.size(), 1u);
            const std::string& text = messages.shown[0].text;
            EXPECT_NE(text.find(english ? headline.english : headline.japanese), std::string::npos) << text;
            EXPECT_EQ(text.find(english ? headline.japanese : headline.english), std::string::npos) << text;
            if (english) {
                // In UTF-8 hiragana and katakana start with the byte E3. Most kanji start with
                // other bytes, so this finds kana only.
                EXPECT_EQ(text.find("\xE3"), std::string::npos) << text;  // no kana
            }
            // The leading line break makes the name count only at the start of a line, as in
            // "\nEngUtil: ".
            const std::string line = std::string("\n") + damage.library + ": ";
            EXPECT_NE(text.find(line), std::string::npos) << text;
            EXPECT_NE(text.find(english ? damage.why.english : damage.why.japanese), std::string::npos)
                << text;
            // The registry is told of once, not once for each library it leaves without a class.
            if (std::string_view(damage.library) == "classes.reg") {
                EXPECT_NE(text.find((libraries.Path() / "classes.reg").string()), std::string::npos) << text;
                // The inner find stops at the line break before "classes.reg: " and the 1 steps
                // past it, so any further break found would mean that another line follows. The
                // registry's line must be the last.
                EXPECT_EQ(text.find("\n", text.find(line) + 1), std::string::npos) << text;
            }
            start->close();
            QApplication::processEvents();
            // Both loaders leave the folder before it is destroyed at the end of this round.
            State().UseClassLoader(&SuiteFolder().Classes());
            UseEngUtilLoader(&SuiteFolder().Classes());
        }
    }
}

}  // namespace
}  // namespace verko::screw::testing
