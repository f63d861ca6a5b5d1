// Each program started where Qt could only open windows on an X server and none is named
// says so in one line and ends with a status of its own, where Qt would abort with its own
// text. Where another platform may serve (offscreen, Wayland), the start goes on.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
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
    bool refused;
};

TEST(ProgramDisplay, WithoutADisplayEachProgramSaysSoInOneLine) {
    testing::TempProgramFolder folder;
    for (const char* program : {"verkon", "tarvel", "halvik"}) folder.AddFile(program);
    // The run ends at the first window or at a box nobody answers (status 3, its text on the
    // error output): either way the start went past the display.
    const std::vector<std::string> base = {"VERKO_EXIT_WHEN_SHOWN=1", "VERKO_SPLASH_MS=0",
                                           "XDG_SESSION_TYPE"};
    const DisplayCase cases[] = {
        {"no display, Qt's default platform", {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}, {}, true},
        {"an empty DISPLAY", {"DISPLAY=", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}, {}, true},
        {"X asked for by name", {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM=xcb"}, {}, true},
        {"X with options", {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM=xcb:nograb"}, {}, true},
        {"offscreen", {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM=offscreen"}, {}, false},
        {"offscreen on the command line",
         {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM=xcb"},
         {"-platform", "offscreen"},
         false},
    };
    for (const char* program : {"verkon", "tarvel", "halvik"}) {
        for (const DisplayCase& c : cases) {
            SCOPED_TRACE(std::string(program) + ", " + c.what);
            std::vector<std::string> env = base;
            env.insert(env.end(), c.env.begin(), c.env.end());
            const fs::path errors = folder.Path() / "errors.txt";
            const int status = testing::RunProgram(folder.Path() / program, env, errors, c.arguments);
            std::ifstream in(errors, std::ios::binary);
            const std::string said(std::istreambuf_iterator<char>(in), {});
            const bool told = said.find("no display found") != std::string::npos;
            if (c.refused) {
                EXPECT_EQ(status, 1) << said;  // -1: a signal (Qt's abort) or a hang
                EXPECT_TRUE(said.starts_with(std::string(program) + ": no display found: set DISPLAY to "))
                    << said;
                EXPECT_EQ(said.find('\n'), said.size() - 1) << "one line only: " << said;
            } else {
                EXPECT_FALSE(told) << said;
                EXPECT_NE(status, -1) << said;
            }
        }
    }
}

}  // namespace
}  // namespace verko::launcher
