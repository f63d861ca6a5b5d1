// Start of the program halvik: process start to the start menu shown, on Qt's offscreen
// platform. The program ends as soon as the menu is shown when VERKO_EXIT_WHEN_SHOWN=1.
//
// The measured copy of build/bin/halvik runs in a temporary program folder that holds the
// language files of the build and the launcher's environment and font files, as after a
// start through the launcher; the build's own program folder is left alone.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

constexpr auto kStartLimit = std::chrono::seconds(30);

void WriteText(const fs::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

// The temporary program folder, made once for the whole run.
class ProgramFolder {
  public:
    ProgramFolder() {
        path_ = fs::temp_directory_path() / ("verko_halvik_startup_bench_" + std::to_string(::getpid()));
        fs::create_directories(path_);
        const fs::path build(VERKO_BUILD_PROGRAM_DIR);
        fs::copy_file(build / "halvik", path_ / "halvik", fs::copy_options::overwrite_existing);
        for (const auto& entry : fs::directory_iterator(build)) {
            const std::string name = entry.path().filename().string();
            if (entry.path().extension() == ".dat" && !name.starts_with("data"))
                fs::copy_file(entry.path(), path_ / name, fs::copy_options::overwrite_existing);
        }
        WriteText(path_ / "dataenv.dat", "Ejpn_Wjpn_Pjpn_Upcg_Lfac\r\nVERKON 4.11p\r\n");
        WriteText(path_ / "datafont.dat",
                  "Noto Sans CJK JP\r\n9\r\nFalse\r\nFalse\r\nFalse\r\nFalse\r\n-2147483640\r\n");
    }
    ~ProgramFolder() {
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    const fs::path& Path() const { return path_; }

  private:
    fs::path path_;
};

// The environment of this process with the two settings of the measurement.
std::vector<std::string> ChildEnvironment() {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        const std::string entry(*e);
        if (entry.starts_with("QT_QPA_PLATFORM=") || entry.starts_with("VERKO_EXIT_WHEN_SHOWN=")) continue;
        env.push_back(entry);
    }
    env.emplace_back("QT_QPA_PLATFORM=offscreen");
    env.emplace_back("VERKO_EXIT_WHEN_SHOWN=1");
    return env;
}

// Starts the program and waits for it to end; false on a failed start, a bad exit or a hang.
bool RunOnce(const fs::path& program, std::vector<std::string>& env, std::string& why) {
    std::vector<char*> envp;
    for (std::string& entry : env) envp.push_back(entry.data());
    envp.push_back(nullptr);
    std::string path = program.string();
    char* argv[] = {path.data(), nullptr};

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The offscreen platform's notes on stderr are not part of the measurement's output.
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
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
            why = "the start menu did not show within the limit";
            return false;
        }
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        why = "the program ended abnormally";
        return false;
    }
    return true;
}

void BM_HalvikStartToMenuShown(benchmark::State& state) {
    static ProgramFolder folder;
    std::vector<std::string> env = ChildEnvironment();
    const fs::path program = folder.Path() / "halvik";
    for (auto _ : state) {
        std::string why;
        if (!RunOnce(program, env, why)) {
            state.SkipWithError(why.c_str());
            break;
        }
    }
}

// One start per repetition; the median of the repetitions is the figure to report.
BENCHMARK(BM_HalvikStartToMenuShown)
    ->Iterations(1)
    ->Repetitions(15)
    ->ReportAggregatesOnly(true)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
