#pragma once
// Runs a program of a test's program folder as its own process, without a shell.

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace verko::testing {

// This process's environment with the `extra` entries ("NAME=value") in place of any of the
// same name: a child reads the first entry of a name, so an appended one would not count. An
// entry of a name alone ("NAME") leaves that variable out.
inline std::vector<std::string> EnvironmentWith(const std::vector<std::string>& extra) {
    const auto nameOf = [](const std::string& s) { return s.substr(0, s.find('=')) + "="; };
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        const std::string entry(*e);
        bool replaced = false;
        for (const std::string& s : extra) replaced |= entry.starts_with(nameOf(s));
        if (!replaced) env.push_back(entry);
    }
    for (const std::string& s : extra)
        if (s.find('=') != std::string::npos) env.push_back(s);
    return env;
}

// Runs `program` with `arguments`, with this process's environment and the `extra` entries,
// its error output into `errorOutput`, its input from `input` and its output into `output`
// when they are named, and waits for it (at most 30 s); its exit status, or -1 when it could
// not be run, hung or could not be waited for.
inline int RunProgram(const std::filesystem::path& program, const std::vector<std::string>& extra,
                      const std::filesystem::path& errorOutput = {}, std::vector<std::string> arguments = {},
                      const std::filesystem::path& input = {}, const std::filesystem::path& output = {}) {
    std::vector<std::string> env = EnvironmentWith(extra);
    std::vector<char*> envp;
    for (std::string& entry : env) envp.push_back(entry.data());
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (!input.empty()) posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, input.c_str(), O_RDONLY, 0);
    if (!output.empty())
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output.c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (!errorOutput.empty())
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errorOutput.c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0600);
    std::string path = program.string();
    std::vector<char*> argv{path.data()};
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, path.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return -1;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    int status = 0;
    for (;;) {
        const pid_t waited = ::waitpid(pid, &status, WNOHANG);
        if (waited < 0) return -1;
        if (waited != 0) break;
        if (std::chrono::steady_clock::now() > deadline) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &status, 0);
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace verko::testing
