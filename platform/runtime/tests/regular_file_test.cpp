#include "platform/runtime/regular_file.h"

#include <gtest/gtest.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>

namespace fs = std::filesystem;
using namespace verko::rt;

namespace {

class RegularFileTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("verko_regfile_" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    fs::path Write(const std::string& name, const std::string& content) {
        std::ofstream(dir_ / name, std::ios::binary) << content;
        return dir_ / name;
    }

    fs::path dir_;
};

}  // namespace

// Special files put under a file's name must be refused at once: a FIFO without a writer
// would block the read forever, /dev/zero would fill memory or the disk.
TEST_F(RegularFileTest, TakesOnlyRegularFilesUpToTheirBound) {
    ASSERT_EQ(::mkfifo((dir_ / "fifo").c_str(), 0600), 0);
    fs::create_symlink("/dev/zero", dir_ / "zero");
    fs::create_symlink(dir_ / "fifo", dir_ / "link_to_fifo");
    fs::create_directory(dir_ / "folder");
    Write("small", "abc");
    Write("exact", std::string(10, 'x'));
    Write("large", std::string(11, 'x'));
    fs::create_symlink(dir_ / "small", dir_ / "link_to_small");

    struct Case {
        const char* name;
        FileRefusal refusal;
        const char* content;
    };
    const Case cases[] = {
        {"small", FileRefusal::kNone, "abc"},        {"link_to_small", FileRefusal::kNone, "abc"},
        {"exact", FileRefusal::kNone, "xxxxxxxxxx"}, {"large", FileRefusal::kTooLarge, nullptr},
        {"fifo", FileRefusal::kNotRegular, nullptr}, {"link_to_fifo", FileRefusal::kNotRegular, nullptr},
        {"zero", FileRefusal::kNotRegular, nullptr}, {"folder", FileRefusal::kNotRegular, nullptr},
        {"missing", FileRefusal::kMissing, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Reason why = MakeReason(ReasonCode::kCannotRead);
        FileRefusal refusal = FileRefusal::kUnreadable;
        const auto content = ReadRegularFile(dir_ / c.name, 10, &why, &refusal);
        EXPECT_EQ(refusal, c.refusal);
        if (c.content) {
            ASSERT_TRUE(content.has_value());
            EXPECT_EQ(*content, c.content);
            EXPECT_TRUE(why.Empty());
        } else {
            EXPECT_FALSE(content.has_value());
            // The reason names the refusal, with the bound of a file too large.
            const Reason expected =
                c.refusal == FileRefusal::kTooLarge  ? NumberReason(ReasonCode::kTooLarge, 10)
                : c.refusal == FileRefusal::kMissing ? MakeReason(ReasonCode::kMissing)
                                                     : MakeReason(ReasonCode::kNotRegular);
            EXPECT_EQ(why, expected);
        }
    }
}

TEST_F(RegularFileTest, OpenedFileReadsBlockingAndKnowsItsSize) {
    const RegularFile file = RegularFile::Open(Write("a", "hello"), 100);
    ASSERT_TRUE(file.Valid());
    EXPECT_EQ(file.Size(), 5u);
    char buffer[8];
    EXPECT_EQ(::read(file.Descriptor(), buffer, sizeof buffer), 5);

    const RegularFile large = RegularFile::Open(dir_ / "a", 4);
    EXPECT_FALSE(large.Valid());
    EXPECT_EQ(large.Refusal(), FileRefusal::kTooLarge);
    EXPECT_EQ(large.Why(), NumberReason(ReasonCode::kTooLarge, 4));
}

// Opening some devices has effects of its own (a watchdog is armed by an open, a tape
// rewinds), so a name that leads to anything but a regular file is looked at, never
// opened: a FIFO under the name, directly or through a link, sees no open at all.
TEST_F(RegularFileTest, ASpecialFileIsNeverOpened) {
    ASSERT_EQ(::mkfifo((dir_ / "fifo").c_str(), 0600), 0);
    fs::create_symlink(dir_ / "fifo", dir_ / "link_to_fifo");
    fs::create_symlink("link_to_fifo", dir_ / "link_to_link");
    const int watch = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    ASSERT_GE(watch, 0);
    ASSERT_GE(::inotify_add_watch(watch, (dir_ / "fifo").c_str(), IN_OPEN), 0);

    for (const char* name : {"fifo", "link_to_fifo", "link_to_link"}) {
        SCOPED_TRACE(name);
        FileRefusal refusal = FileRefusal::kNone;
        EXPECT_FALSE(ReadRegularFile(dir_ / name, 100, nullptr, &refusal));
        EXPECT_EQ(refusal, FileRefusal::kNotRegular);
        EXPECT_FALSE(RegularFile::Open(dir_ / name, 100).Valid());
    }
    char events[4096];
    EXPECT_LT(::read(watch, events, sizeof events), 0) << "the FIFO was opened";
    ::close(watch);
}

// The check looks at what the name leads to, and the file read is that very file: a file
// that may not be read is refused as such, and one that may is read whole.
TEST_F(RegularFileTest, AFileThatMayNotBeReadIsRefusedWithTheReason) {
    const fs::path file = Write("closed", "secret");
    fs::permissions(file, fs::perms::none);
    Reason why;
    FileRefusal refusal = FileRefusal::kNone;
    const auto content = ReadRegularFile(file, 100, &why, &refusal);
    if (::geteuid() == 0) {
        EXPECT_EQ(content.value_or(""), "secret");  // the superuser reads every file
    } else {
        EXPECT_FALSE(content);
        EXPECT_EQ(refusal, FileRefusal::kUnreadable);
        EXPECT_EQ(why, SystemReason(ReasonCode::kCannotOpen, EACCES));
    }
}
