/*
 * Exercises finding a program by name in one folder and starting it. Each test gets a fresh
 * temporary folder with a runnable file and several unsuitable ones, and its messages go to a
 * recorder instead of the screen. Most starts go to a recording service, so they check which path
 * and folder would be used without running anything. The last test puts the Qt service in its
 * place and lets the system run or refuse real files.
 */
#include "platform/services/program_start.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <filesystem>
#include <fstream>

#include "platform/services/message_service.h"
#include "platform/testing/qt_application.h"

using namespace verko::services;
namespace fs = std::filesystem;

namespace {

class ProgramStartTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(temp.isValid());
        folder = fs::path(temp.path().toStdString()) / "program";
        fs::create_directory(folder);
        // A stand-in for a sibling program: any executable that ends at once.
        fs::copy_file("/bin/true", folder / "halvik");
        // Copied without any executable bit, while "broken" below gets one: the first is refused
        // by its mode, the second passes the lookup and fails when the system tries to run it.
        WriteFile(folder / "notes.txt", "not a program\n");
        WriteFile(folder / "broken", "not a program either\n");
        fs::permissions(folder / "broken", fs::perms::owner_exec, fs::perm_options::add);
        fs::copy_file("/bin/true", fs::path(temp.path().toStdString()) / "outside");
        // The target is a runnable program, so a refusal of "link" comes from its leading out of
        // the folder and not from the mode of the file.
        fs::create_symlink(fs::path(temp.path().toStdString()) / "outside", folder / "link");
    }
    static void WriteFile(const fs::path& path, const char* text) { std::ofstream(path) << text; }

    QTemporaryDir temp;
    fs::path folder;
    // Declared before scopedMessages, which refers to it: members are destroyed in reverse order,
    // so the recorder outlives its use.
    RecordingMessageService messages;
    ScopedMessageService scopedMessages{messages};
};

}  // namespace

TEST_F(ProgramStartTest, OnlyAnExecutableFileOfTheFolderItselfIsAProgram) {
    // The expected path is canonical because the temporary folder may itself be reached through a
    // link; comparing with the plain joined path would then fail.
    EXPECT_EQ(ProgramInFolder(folder, "halvik"), fs::canonical(folder / "halvik"));
    EXPECT_TRUE(ProgramInFolder(folder, "halvik").is_absolute());
    // Relative folder given: the answer is still absolute.
    EXPECT_TRUE(ProgramInFolder(fs::relative(folder), "halvik").is_absolute());
    // "/bin/true" matters because joining an absolute path to a folder with the / operator drops
    // the folder, which would yield a program from elsewhere.
    for (const char* refused :
         {"", ".", "..", "../outside", "/bin/true", "link", "notes.txt", "missing", "sub/x"})
        EXPECT_TRUE(ProgramInFolder(folder, refused).empty()) << refused;
    EXPECT_TRUE(ProgramInFolder(folder / "nowhere", "halvik").empty());
}

TEST_F(ProgramStartTest, AStartGoesThroughTheServiceWithTheAbsolutePathAndTheFolder) {
    RecordingProgramStartService starts;
    ScopedProgramStartService scoped(starts);
    ASSERT_TRUE(StartProgramInFolder(folder, "halvik"));
    ASSERT_EQ(starts.started.size(), 1u);
    EXPECT_EQ(starts.started[0].executable, fs::canonical(folder / "halvik"));
    EXPECT_EQ(starts.started[0].workingFolder, fs::canonical(folder));
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(ProgramStartTest, AFailedStartShowsOneMessageAndReturnsFalse) {
    RecordingProgramStartService starts;
    ScopedProgramStartService scoped(starts);
    EXPECT_FALSE(StartProgramInFolder(folder, "missing"));
    EXPECT_FALSE(StartProgramInFolder(folder, "../outside"));
    EXPECT_TRUE(starts.started.empty());  // refused before any start
    // From here the name is found and the service itself reports the failure, the other way to
    // reach a message.
    starts.succeed = false;
    EXPECT_FALSE(StartProgramInFolder(folder, "halvik"));
    // One message for each failed call, in order: 0 for "missing", 1 for "../outside", 2 for the
    // start the service refused.
    ASSERT_EQ(messages.shown.size(), 3u);
    EXPECT_NE(messages.shown[0].text.find((folder / "missing").string()), std::string::npos);
    EXPECT_NE(messages.shown[2].text.find("could not be started"), std::string::npos);
}

TEST_F(ProgramStartTest, TheQtServiceStartsARealProgramAndReportsOneThatCannotRun) {
    verko::testing::TestApplication();
    QtProgramStartService qt;
    EXPECT_TRUE(qt.StartDetached(fs::canonical(folder / "halvik"), folder));
    // Executable bit but no program inside: the system refuses to run it.
    EXPECT_FALSE(qt.StartDetached(fs::canonical(folder / "broken"), folder));
    ScopedProgramStartService scoped(qt);
    EXPECT_FALSE(StartProgramInFolder(folder, "broken"));
    // The direct StartDetached call above failed without a message; the one counted here comes
    // from StartProgramInFolder.
    EXPECT_EQ(messages.shown.size(), 1u);
}
