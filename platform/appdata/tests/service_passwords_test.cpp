#include "platform/appdata/service_passwords.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <thread>

#include "platform/appdata/tests/program_folder_fixture.h"

namespace verko::appdata {
namespace {

using testing::ProgramFolderTest;

// A word of this test only; the installation's words are nowhere in the project.
constexpr const char* kWord = "orchid";

// The answer of `check` in a child process, or nothing when the child has not answered
// within five seconds (it is killed then): a check that blocks or runs for hours fails the
// test instead of holding it.
std::optional<bool> AnswerWithin5s(const std::function<bool()>& check) {
    const pid_t child = ::fork();
    if (child < 0) return std::nullopt;
    if (child == 0) ::_exit(check() ? 1 : 0);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    int status = 0;
    while (std::chrono::steady_clock::now() < deadline) {
        if (::waitpid(child, &status, WNOHANG) == child)
            return WIFEXITED(status) ? std::optional<bool>(WEXITSTATUS(status) == 1) : std::nullopt;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ::kill(child, SIGKILL);
    ::waitpid(child, &status, 0);
    return std::nullopt;
}

// `hash` with one "name=value" cost of its parameters replaced.
std::string WithCost(std::string hash, const std::string& from, const std::string& to) {
    const std::size_t at = hash.find(from);
    EXPECT_NE(at, std::string::npos) << hash;
    return at == std::string::npos ? hash : hash.replace(at, from.size(), to);
}

class ServicePasswordFileTest : public ProgramFolderTest {
  protected:
    std::filesystem::path File() const { return PathOf(kServicePasswordFileName); }
    void WriteFirst(const std::string& hash) const {
        WriteFile(kServicePasswordFileName, "first=" + hash + "\r\n");
    }
};

// Only a regular file is read, and only an Argon2id entry whose costs lie within what
// tarvel_set_password writes is checked; any other is refused at once.
TEST_F(ServicePasswordFileTest, HostileFilesAndCostsAreRefusedAtOnce) {
    const std::string fast = HashServicePassword(kWord, true);
    ASSERT_NE(fast.find("$m=8,t=1,p=1$"), std::string::npos) << fast;
    const struct {
        const char* name;
        std::function<void()> make;
        bool accepted;
    } cases[] = {
        {"smallest costs", [&] { WriteFirst(fast); }, true},
        {"the tool's costs", [&] { WriteFirst(HashServicePassword(kWord)); }, true},
        {"a FIFO", [&] { ASSERT_EQ(::mkfifo(File().c_str(), 0600), 0); }, false},
        {"a link to /dev/zero", [&] { std::filesystem::create_symlink("/dev/zero", File()); }, false},
        {"time cost 2^32 - 1", [&] { WriteFirst(WithCost(fast, "t=1,", "t=4294967295,")); }, false},
        {"time cost past 2^64", [&] { WriteFirst(WithCost(fast, "t=1,", "t=18446744073709551617,")); },
         false},
        {"memory cost over the tool's", [&] { WriteFirst(WithCost(fast, "m=8,", "m=131072,")); }, false},
        {"two lanes", [&] { WriteFirst(WithCost(fast, "p=1$", "p=2$")); }, false},
        {"Argon2i", [&] { WriteFirst(WithCost(fast, "$argon2id$", "$argon2i$")); }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(File());
        c.make();
        const std::optional<bool> answer =
            AnswerWithin5s([&] { return CheckServicePassword(File(), 12, kWord); });
        EXPECT_EQ(answer, std::optional<bool>(c.accepted)) << "no value: no answer within five seconds";
    }
}

// The installer learns why every word is refused; an entry left empty, as shipped, and a
// missing file refuse silently.
TEST_F(ServicePasswordFileTest, ADamagedEntryOrFileIsReportedAnEmptyOneIsNot) {
    EXPECT_FALSE(CheckServicePassword(File(), 12, kWord));
    WriteFile(kServicePasswordFileName, "first=\r\nsecond=\r\n");
    EXPECT_FALSE(CheckServicePassword(File(), 11, kWord));
    EXPECT_TRUE(problems.empty());

    WriteFile(kServicePasswordFileName,
              "first=" + WithCost(HashServicePassword(kWord, true), "t=1,", "t=4294967295,") + "\r\n");
    EXPECT_FALSE(CheckServicePassword(File(), 12, kWord));
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].message.find("\"first\" of \"tarvelpw.dat\" is damaged"), std::string::npos)
        << problems[0].message;

    std::filesystem::remove(File());
    ASSERT_EQ(::mkfifo(File().c_str(), 0600), 0);
    EXPECT_FALSE(CheckServicePassword(File(), 12, kWord));
    ASSERT_EQ(problems.size(), 2u);
    EXPECT_NE(problems[1].message.find("not a regular file"), std::string::npos) << problems[1].message;
}

}  // namespace
}  // namespace verko::appdata
