// The installation's tool for the service passwords, run as an administrator runs it: the
// word comes from standard input. An input that is no typed word (an endless stream of NUL
// bytes, a line longer than any word) is refused at once with a message, and the settings
// file is left as it was. It writes only a password file that is already there, and says
// which, by its absolute path.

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
    std::string output;
};

std::string Read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

ToolRun SetPassword(const fs::path& input, const std::vector<std::string>& arguments,
                    const fs::path& errors) {
    ToolRun run;
    const fs::path output = errors.parent_path() / "output.txt";
    run.status = verko::testing::RunProgram(VERKO_SET_PASSWORD_TOOL, {}, errors, arguments, input, output);
    run.errors = Read(errors);
    run.output = Read(output);
    return run;
}

// The password file as the project ships it, both entries empty.
constexpr std::string_view kShippedFile = "# Service passwords\r\nfirst=\r\nsecond=\r\n";

TEST(SetPasswordTool, InputThatIsNoTypedWordIsRefusedAtOnce) {
    const fs::path folder = fs::temp_directory_path() / ("verko_setpw_" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    const fs::path file = folder / std::string(appdata::kServicePasswordFileName);
    std::ofstream(file, std::ios::binary) << kShippedFile;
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
        EXPECT_EQ(Read(file), kShippedFile);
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

// Every program folder holds its password file from the installation, so a file that is not
// there is a mistyped path or the wrong folder: the tool names it by its absolute path, says
// why, and writes nothing; so for an empty path and for a file of another name, which no
// program reads. A word set is reported with the absolute path of the file written.
TEST(SetPasswordTool, WritesOnlyAPasswordFileThatIsThereAndSaysWhich) {
    const fs::path folder =
        fs::weakly_canonical(fs::temp_directory_path()) / ("verko_setpw_path_" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder / "empty");
    fs::create_directories(folder / "program");
    const std::string name(appdata::kServicePasswordFileName);
    std::ofstream(folder / "word.txt", std::ios::binary) << "orchid\n";
    std::ofstream(folder / "program" / name, std::ios::binary) << kShippedFile;
    std::ofstream(folder / "program" / "edition.dat", std::ios::binary) << "Ejpn_Wjpn_Pjpn_Uvrk_Lfac\r\n";
    const fs::path started = fs::current_path();

    struct Case {
        const char* what;
        fs::path workingFolder;
        std::string named;
        int status;
        std::string said;  // in the message, with "nothing written"
    };
    const Case cases[] = {
        {"no file in the working folder", folder / "empty", name, 1,
         (folder / "empty" / name).string() + ": the file does not exist"},
        {"a mistyped folder", folder, "progam/" + name, 1,
         (folder / "progam" / name).string() + ": the file does not exist"},
        {"an empty path", folder, "", 2, "an empty path names no file"},
        {"the program folder", folder, "program", 2, (folder / "program").string() + " is a folder"},
        {"another file", folder / "program", "edition.dat", 2,
         (folder / "program" / "edition.dat").string() + " is not " + name},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::current_path(c.workingFolder);
        const ToolRun run = SetPassword(folder / "word.txt", {"first", c.named}, folder / "errors.txt");
        fs::current_path(started);
        EXPECT_EQ(run.status, c.status);
        EXPECT_NE(run.errors.find(c.said), std::string::npos) << run.errors;
        EXPECT_NE(run.errors.find("nothing written"), std::string::npos) << run.errors;
        EXPECT_EQ(run.output, "");
    }
    EXPECT_FALSE(fs::exists(folder / "empty" / name));
    EXPECT_FALSE(fs::exists(folder / "progam"));
    EXPECT_EQ(Read(folder / "program" / "edition.dat"), "Ejpn_Wjpn_Pjpn_Uvrk_Lfac\r\n");

    // Named from within the program folder, through a detour: the file and its absolute path.
    fs::current_path(folder / "empty");
    const ToolRun run =
        SetPassword(folder / "word.txt", {"second", "../program/" + name}, folder / "errors.txt");
    fs::current_path(started);
    EXPECT_EQ(run.status, 0) << run.errors;
    EXPECT_EQ(run.output, "the second word is set in " + (folder / "program" / name).string() + "\n");
    EXPECT_TRUE(
        appdata::CheckServicePassword(folder / "program" / name, appdata::kPasswordOptionMenuC, "orchid"));
    EXPECT_NE(Read(folder / "program" / name).find("first=\r\n"), std::string::npos)
        << "the other entry kept";
    fs::remove_all(folder);
}

}  // namespace
}  // namespace verko::recip
