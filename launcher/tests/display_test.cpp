// Each program started where Qt could open no window (no display named, or a display named
// that no server answers on) says so in one line, in its display language, and ends with
// status 1 having written nothing, where Qt would abort with its own text and leave a core
// file. Where another platform may serve (offscreen), the start goes on.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "platform/testing/program_folder.h"
#include "platform/testing/run_program.h"

namespace verko::launcher {
namespace {

namespace fs = std::filesystem;

struct DisplayCase {
    const char* what;
    std::vector<std::string> env;  // "NAME" alone: not set
    std::vector<std::string> arguments;
    std::string says;          // after "<program>: "; empty: the start goes past the display
    bool everyProgram = true;  // else the launcher alone: the three share the check
};

// A display number no X server answers on now (neither its socket nor its lock file is
// there), so the start must be refused whatever other displays this machine runs.
std::string UnusedDisplay() {
    for (int n = 97; n < 1000; ++n) {
        const std::string number = std::to_string(n);
        if (!fs::exists("/tmp/.X11-unix/X" + number) && !fs::exists("/tmp/.X" + number + "-lock"))
            return ":" + number;
    }
    return {};
}

std::string ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Names and sizes of the folder's files.
std::map<std::string, std::uintmax_t> Listing(const fs::path& folder) {
    std::map<std::string, std::uintmax_t> files;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder))
        files[entry.path().filename().string()] = entry.is_regular_file() ? entry.file_size() : 0;
    return files;
}

const char* const kPrograms[] = {"verkon", "tarvel", "halvik"};

TEST(ProgramDisplay, WithoutADisplayToOpenEachProgramSaysSoInOneLineAndWritesNothing) {
    const std::string unused = UnusedDisplay();
    ASSERT_FALSE(unused.empty()) << "every display from :97 to :999 is in use";
    testing::TempProgramFolder folder;
    for (const char* program : kPrograms) folder.AddFile(program);
    testing::TempProgramFolder elsewhere;  // the error output, and a runtime folder without sockets
    const std::vector<std::string> base = {"QT_QPA_PLATFORM", "WAYLAND_DISPLAY", "XDG_SESSION_TYPE",
                                           "WAYLAND_SOCKET", "XDG_RUNTIME_DIR=" + elsewhere.Path().string()};
    const std::string noDisplay = "no display found: set DISPLAY to the X display to show the windows on";
    const DisplayCase cases[] = {
        {"no display", {"DISPLAY"}, {}, noDisplay},
        {"an empty DISPLAY", {"DISPLAY="}, {}, noDisplay, false},
        {"X asked for by name", {"DISPLAY", "QT_QPA_PLATFORM=xcb"}, {}, noDisplay, false},
        {"X with options", {"DISPLAY", "QT_QPA_PLATFORM=xcb:nograb"}, {}, noDisplay, false},
        {"no server on the display",
         {"DISPLAY=" + unused},
         {},
         "the X display \"" + unused + "\" cannot be opened"},
        {"no server on its screen",
         {"DISPLAY=" + unused + ".0"},
         {},
         "the X display \"" + unused + ".0\" cannot be opened",
         false},
        {"not a display name", {"DISPLAY=garbage"}, {}, "the X display \"garbage\" cannot be opened", false},
        {"the command line's display",
         {"DISPLAY", "QT_QPA_PLATFORM=xcb"},
         {"-display", unused},
         "the X display \"" + unused + "\" cannot be opened",
         false},
        // Without Qt's Wayland platform X is tried; with it, no compositor answers there.
        {"a Wayland display named",
         {"DISPLAY", "WAYLAND_DISPLAY=wayland-0"},
         {},
         "set DISPLAY to the X display"},
        {"a Wayland session",
         {"DISPLAY", "XDG_SESSION_TYPE=wayland"},
         {},
         "set DISPLAY to the X display",
         false},
    };
    const std::map<std::string, std::uintmax_t> before = Listing(folder.Path());
    const fs::path errors = elsewhere.Path() / "errors.txt";
    for (const char* program : kPrograms) {
        for (const DisplayCase& c : cases) {
            if (!c.everyProgram && program != std::string("verkon")) continue;
            SCOPED_TRACE(std::string(program) + ", " + c.what);
            std::vector<std::string> env = base;
            env.insert(env.end(), c.env.begin(), c.env.end());
            const int status = testing::RunProgram(folder.Path() / program, env, errors, c.arguments);
            const std::string said = ReadAll(errors);
            EXPECT_EQ(status, 1) << said;  // -1: a signal (Qt's abort) or a hang
            EXPECT_TRUE(said.starts_with(std::string(program) + ": ")) << said;
            EXPECT_NE(said.find(c.says), std::string::npos) << said;
            EXPECT_EQ(said.find('\n'), said.size() - 1) << "one line only: " << said;
        }
    }
    // In the display language the program reads: Japanese here.
    std::ofstream(folder.Path() / "edition.dat") << "Ejpn_Wjpn_Pjpn_Upcg_Lfac\n";
    std::ofstream(folder.Path() / "dataenv.dat") << "Ejpn_Wjpn_Pjpn_Upcg_Lfac\r\nVERKON 4.11p\r\n";
    const std::map<std::string, std::uintmax_t> japanese = Listing(folder.Path());
    for (const char* program : kPrograms) {
        SCOPED_TRACE(program);
        std::vector<std::string> env = base;
        env.push_back("DISPLAY=" + unused);
        EXPECT_EQ(testing::RunProgram(folder.Path() / program, env, errors), 1);
        EXPECT_EQ(ReadAll(errors), std::string(program) + ": X ディスプレイ「" + unused +
                                       "」を開けません。DISPLAY に動作中で接続を許可している X "
                                       "ディスプレイを設定してください。\n");
    }
    EXPECT_EQ(Listing(folder.Path()), japanese);
    fs::remove(folder.Path() / "edition.dat");
    fs::remove(folder.Path() / "dataenv.dat");
    EXPECT_EQ(Listing(folder.Path()), before);
}

TEST(ProgramDisplay, OffscreenNeedsNoDisplay) {
    testing::TempProgramFolder folder;
    for (const char* program : kPrograms) folder.AddFile(program);
    testing::TempProgramFolder elsewhere;
    // The run ends at the first window or at a box nobody answers (status 3, its text on the
    // error output): either way the start went past the display.
    const std::vector<std::string> base = {"VERKO_EXIT_WHEN_SHOWN=1", "VERKO_SPLASH_MS=0", "XDG_SESSION_TYPE",
                                           "WAYLAND_DISPLAY", "DISPLAY"};
    const DisplayCase cases[] = {
        {"offscreen", {"QT_QPA_PLATFORM=offscreen"}, {}, {}},
        {"offscreen on the command line", {"QT_QPA_PLATFORM=xcb"}, {"-platform", "offscreen"}, {}},
    };
    const fs::path errors = elsewhere.Path() / "errors.txt";
    for (const char* program : kPrograms) {
        for (const DisplayCase& c : cases) {
            SCOPED_TRACE(std::string(program) + ", " + c.what);
            std::vector<std::string> env = base;
            env.insert(env.end(), c.env.begin(), c.env.end());
            const int status = testing::RunProgram(folder.Path() / program, env, errors, c.arguments);
            const std::string said = ReadAll(errors);
            EXPECT_EQ(said.find("DISPLAY"), std::string::npos) << said;
            EXPECT_NE(status, -1) << said;
        }
    }
}

}  // namespace
}  // namespace verko::launcher
