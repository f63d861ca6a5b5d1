#include "platform/runtime/file_lock.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;
using namespace verko::rt;
using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

namespace {

class FileLockTest : public ::testing::Test {
  protected:
    void SetUp() override {
        file_ = fs::temp_directory_path() / ("verko_lock_" + std::to_string(::getpid()));
        std::ofstream(file_) << "x";
    }
    void TearDown() override { fs::remove(file_); }

    OwnedDescriptor Open(int flags) const {
        return OwnedDescriptor(::open(file_.c_str(), flags | O_CLOEXEC));
    }

    fs::path file_;
};

}  // namespace

// A lock another open of the file holds is waited for until the deadline, then reported as
// held elsewhere; once it is let go the next attempt gets it.
TEST_F(FileLockTest, ContentionIsWaitedForUntilTheDeadline) {
    const OwnedDescriptor holder = Open(O_RDONLY);
    const OwnedDescriptor waiter = Open(O_RDONLY);
    ASSERT_TRUE(holder.Valid() && waiter.Valid());
    EXPECT_EQ(LockExclusiveWithin(holder.Get(), Clock::now()).outcome, LockOutcome::kLocked);

    const auto start = Clock::now();
    const LockResult held = LockExclusiveWithin(waiter.Get(), start + 150ms);
    EXPECT_EQ(held.outcome, LockOutcome::kHeldElsewhere);
    EXPECT_GE(Clock::now() - start, 150ms);

    ASSERT_EQ(::flock(holder.Get(), LOCK_UN), 0);
    EXPECT_EQ(LockExclusiveWithin(waiter.Get(), Clock::now()).outcome, LockOutcome::kLocked);
}

// A descriptor that cannot carry a lock at all (as on a file system without locks) is
// reported at once with the system's reason, however far the deadline.
TEST_F(FileLockTest, ADescriptorThatCannotBeLockedIsReportedAtOnce) {
    const OwnedDescriptor path = Open(O_PATH);
    ASSERT_TRUE(path.Valid());
    const auto start = Clock::now();
    const LockResult result = LockExclusiveWithin(path.Get(), start + 10s);
    EXPECT_EQ(result.outcome, LockOutcome::kCannotLock);
    EXPECT_EQ(result.error, EBADF);
    EXPECT_LT(Clock::now() - start, 1s);
}

// The lock goes with the descriptor that owns it, also when that is moved first.
TEST_F(FileLockTest, TheOwnedDescriptorTakesItsLockAlongWhenItGoes) {
    const OwnedDescriptor other = Open(O_RDONLY);
    {
        OwnedDescriptor first = Open(O_RDONLY);
        ASSERT_EQ(LockExclusiveWithin(first.Get(), Clock::now()).outcome, LockOutcome::kLocked);
        const OwnedDescriptor moved = std::move(first);
        EXPECT_FALSE(first.Valid());
        EXPECT_EQ(LockExclusiveWithin(other.Get(), Clock::now()).outcome, LockOutcome::kHeldElsewhere);
    }
    EXPECT_EQ(LockExclusiveWithin(other.Get(), Clock::now()).outcome, LockOutcome::kLocked);
}
