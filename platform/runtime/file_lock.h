#pragma once
// Exclusive advisory locks (flock) for changes that read a file and put a new one in its
// place, so that two programs changing it at once follow one another.

#include <chrono>

namespace verko::rt {

// An open descriptor, closed when it goes, and with it any lock it holds: a change that
// fails or throws half way never leaves the lock held.
class OwnedDescriptor {
  public:
    OwnedDescriptor() = default;
    explicit OwnedDescriptor(int fd) : fd_(fd) {}
    ~OwnedDescriptor();
    OwnedDescriptor(OwnedDescriptor&& other) noexcept;
    OwnedDescriptor& operator=(OwnedDescriptor&& other) noexcept;
    OwnedDescriptor(const OwnedDescriptor&) = delete;
    OwnedDescriptor& operator=(const OwnedDescriptor&) = delete;

    bool Valid() const { return fd_ >= 0; }
    int Get() const { return fd_; }

  private:
    int fd_ = -1;
};

enum class LockOutcome {
    kLocked,
    kHeldElsewhere,  // another open of the file held it until the deadline
    kCannotLock,     // the descriptor or its file system takes no lock (error in `error`)
};

struct LockResult {
    LockOutcome outcome = LockOutcome::kLocked;
    int error = 0;  // errno of kCannotLock
};

// Takes an exclusive lock on `fd`, waiting for another holder until `deadline` (at least
// one attempt is made). A failure that no waiting mends (EBADF on a descriptor opened
// read-only on NFS, ENOLCK) returns at once.
LockResult LockExclusiveWithin(int fd, std::chrono::steady_clock::time_point deadline);

}  // namespace verko::rt
