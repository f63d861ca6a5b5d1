// The installation's tool for the service passwords, run as an administrator runs it: the
// word comes from standard input. An input that is no typed word (an endless stream of NUL
// bytes, a line longer than any word) is refused at once with a message, and the settings
// file is left as it was.

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/appdata/service_passwords.h"
#include "platform/testing/run_program.h"

namespace verko::recip {
namespace {

namespace fs = std::filesystem;

struct ToolRun {
    int status = -1;  // -1 when it could not be run, did not end within 30 s or ended by a signal
    std::string errors;
};

ToolRun SetPassword(const fs::path& input, const std::vector<std::string>& arguments,
                    const fs::path& errors) {
    ToolRun run;
    run.status = verko::testing::RunProgram(VERKO_SET_PASSWORD_TOOL, {}, errors, arguments, input);
    std::ifstream in(errors, std::ios::binary);
    run.errors.assign(std::istreambuf_iterator<char>(in), {});
    return run;
}

TEST(SetPasswordTool, InputThatIsNoTypedWordIsRefusedAtOnce) {
    const fs::path folder = fs::temp_directory_path() / ("verko_setpw_" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    const fs::path file = folder / std::string(appdata::kServicePasswordFileName);
    std::ofstream(folder / "long.txt", std::ios::binary) << std::string(300, 'a') << "\n";
    std::ofstream(folder / "nul.txt", std::ios::binary) << std::string("orc\0hid\n", 8);

    struct Case {
        fs::path input;
        const char* reason;
    };
    for (const Case& c : {Case{"/dev/zero", "NUL"}, Case{folder / "long.txt", "longer than 256 bytes"},
                          Case{folder / "nul.txt", "NUL"}}) {
        SCOPED_TRACE(c.input.string());
        const auto started = std::chrono::steady_clock::now();
        const ToolRun run = SetPassword(c.input, {"first", file.string()}, folder / "errors.txt");
        EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5));
        EXPECT_EQ(run.status, 1);
        EXPECT_NE(run.errors.find(c.reason), std::string::npos) << run.errors;
        EXPECT_NE(run.errors.find("nothing written"), std::string::npos) << run.errors;
        EXPECT_FALSE(fs::exists(file));
    }

    // A typed word is stored as its hash.
    std::ofstream(folder / "word.txt", std::ios::binary) << "Orchid\r\n";
    EXPECT_EQ(SetPassword(folder / "word.txt", {"first", file.string()}, folder / "errors.txt").status, 0);
    EXPECT_TRUE(appdata::CheckServicePassword(file, appdata::kPasswordOptionMenuB, "orchid"));
    fs::remove_all(folder);
}

// No program reads a password file in the folder the tool happens to run in: without the
// file named, the tool says how it is called and writes nothing.
TEST(SetPasswordTool, TheFileMustBeNamed) {
    const fs::path folder = fs::temp_directory_path() / ("verko_setpw_cwd_" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    std::ofstream(folder / "word.txt", std::ios::binary) << "orchid\n";
    const fs::path started = fs::current_path();
    fs::current_path(folder);
    const ToolRun run = SetPassword(folder / "word.txt", {"first"}, folder / "errors.txt");
    fs::current_path(started);
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.errors.find("usage: tarvel_set_password first|second <settings file>"), std::string::npos)
        << run.errors;
    EXPECT_FALSE(fs::exists(folder / std::string(appdata::kServicePasswordFileName)));
    fs::remove_all(folder);
}

}  // namespace
}  // namespace verko::recip
