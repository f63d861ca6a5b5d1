// The installation's tool for the service passwords, run as an administrator runs it: the
// word comes from standard input. An input that is no typed word (an endless stream of NUL
// bytes, a line longer than any word) is refused at once with a message, and the settings
// file is left as it was.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "platform/appdata/service_passwords.h"

extern char** environ;

namespace verko::recip {
namespace {

namespace fs = std::filesystem;

struct ToolRun {
    int status = -1;  // -1 when it could not be run or did not end within 20 s
    std::string errors;
};

ToolRun SetPassword(const fs::path& input, const fs::path& file, const fs::path& errors) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, input.c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0600);
    std::string tool = VERKO_SET_PASSWORD_TOOL, entry = "first", target = file.string();
    char* argv[] = {tool.data(), entry.data(), target.data(), nullptr};
    pid_t pid = 0;
    ToolRun run;
    const int spawned = posix_spawn(&pid, tool.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return run;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    int status = 0;
    while (::waitpid(pid, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &status, 0);
            return run;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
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
        const ToolRun run = SetPassword(c.input, file, folder / "errors.txt");
        EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5));
        EXPECT_EQ(run.status, 1);
        EXPECT_NE(run.errors.find(c.reason), std::string::npos) << run.errors;
        EXPECT_NE(run.errors.find("nothing written"), std::string::npos) << run.errors;
        EXPECT_FALSE(fs::exists(file));
    }

    // A typed word is stored as its hash.
    std::ofstream(folder / "word.txt", std::ios::binary) << "Orchid\r\n";
    EXPECT_EQ(SetPassword(folder / "word.txt", file, folder / "errors.txt").status, 0);
    EXPECT_TRUE(appdata::CheckServicePassword(file, appdata::kPasswordOptionMenuB, "orchid"));
    fs::remove_all(folder);
}

}  // namespace
}  // namespace verko::recip
