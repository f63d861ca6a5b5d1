#pragma once
// Process start of a program of the system to its first window shown, on Qt's offscreen
// platform: the program ends as soon as that window is shown when VERKO_EXIT_WHEN_SHOWN=1.
// The measured copy runs in a temporary program folder made once for the whole run from the
// program of the build and the installation data as shipped (the build's program folder may
// hold its user's own edition), so the build's own folder is left alone. A start that cannot
// show its first window (a box waiting for an answer) fails at once with the program's reason.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "platform/testing/program_folder.h"
#include "platform/testing/run_program.h"

extern char** environ;

namespace verko::bench {

namespace fs = std::filesystem;

inline void WriteText(const fs::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

// The environment file the launcher writes for the Japanese edition, and the launcher's
// fallback font, as after a start through the launcher.
inline constexpr const char* kEnvironmentText = "Ejpn_Wjpn_Pjpn_Upcg_Lfac\r\nVERKON 4.11p\r\n";
inline constexpr const char* kFontText =
    "Noto Sans CJK JP\r\n9\r\nFalse\r\nFalse\r\nFalse\r\nFalse\r\n-2147483640\r\n";

// A temporary program folder holding a copy of `program` and whatever `fill` puts there
// (it gets the folder of the shipped data and the new folder).
class ProgramFolder {
  public:
    ProgramFolder(const std::string& program,
                  const std::function<void(const fs::path&, const fs::path&)>& fill) {
        path_ =
            fs::temp_directory_path() / ("verko_" + program + "_start_bench_" + std::to_string(::getpid()));
        fs::create_directories(path_);
        fs::copy_file(verko::testing::BuildProgramFolder() / program, path_ / program,
                      fs::copy_options::overwrite_existing);
        fill(verko::testing::ShippedDataFolder(), path_);
    }
    ~ProgramFolder() {
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    ProgramFolder(const ProgramFolder&) = delete;
    ProgramFolder& operator=(const ProgramFolder&) = delete;
    const fs::path& Path() const { return path_; }

  private:
    fs::path path_;
};

// The environment of this process with the offscreen platform, the early end, and `extra`
// ("NAME=value") in place of any setting of the same names.
inline std::vector<std::string> ChildEnvironment(const std::vector<std::string>& extra = {}) {
    std::vector<std::string> set = {"QT_QPA_PLATFORM=offscreen", "VERKO_EXIT_WHEN_SHOWN=1"};
    set.insert(set.end(), extra.begin(), extra.end());
    return verko::testing::EnvironmentWith(set);
}

// The last line a program wrote to `file`.
inline std::string LastLine(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::string line;
    std::string last;
    while (std::getline(in, line))
        if (!line.empty()) last = line;
    return last;
}

// Starts the program and waits for it to end; false on a failed start, a bad exit or a hang.
inline bool RunOnce(const fs::path& program, std::vector<std::string>& env, std::string& why) {
    constexpr auto kStartLimit = std::chrono::seconds(30);
    std::vector<char*> envp;
    for (std::string& entry : env) envp.push_back(entry.data());
    envp.push_back(nullptr);
    std::string path = program.string();
    char* argv[] = {path.data(), nullptr};

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The offscreen platform's notes on stderr are not part of the measurement's output; the
    // program's reason for a failed start is taken from there.
    const std::string errorOutput = path + ".stderr";
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errorOutput.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0600);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, path.c_str(), &actions, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        why = "cannot start " + path;
        return false;
    }

    const auto deadline = std::chrono::steady_clock::now() + kStartLimit;
    int status = 0;
    while (true) {
        const pid_t done = ::waitpid(pid, &status, WNOHANG);
        if (done == pid) break;
        if (done < 0) {
            why = "lost the program";
            return false;
        }
        if (std::chrono::steady_clock::now() > deadline) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &status, 0);
            why = "the first window did not show within the limit";
            return false;
        }
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        // A box on the way ends the program at once, and it says which.
        const std::string said = LastLine(errorOutput);
        why = "the program ended abnormally" + (said.empty() ? std::string() : ": " + said);
        return false;
    }
    return true;
}

// Runs the program once per iteration; the benchmark fails on the first bad start.
inline void MeasureStarts(benchmark::State& state, const fs::path& program, std::vector<std::string> env) {
    for (auto _ : state) {
        std::string why;
        if (!RunOnce(program, env, why)) {
            state.SkipWithError(why.c_str());
            break;
        }
    }
}

}  // namespace verko::bench
