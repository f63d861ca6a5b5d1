/*
 * Polls a non-blocking exclusive flock until a deadline, and gives a descriptor one owner: a move
 * leaves -1 in the source, so the number is closed once.
 */
#include "platform/runtime/file_lock.h"

#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <thread>
#include <utility>

namespace verko::rt {

OwnedDescriptor::~OwnedDescriptor() {
    if (fd_ >= 0) ::close(fd_);
}

OwnedDescriptor::OwnedDescriptor(OwnedDescriptor&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}

OwnedDescriptor& OwnedDescriptor::operator=(OwnedDescriptor&& other) noexcept {
    if (this != &other) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
}

LockResult LockExclusiveWithin(int fd, std::chrono::steady_clock::time_point deadline) {
    // A change holds the lock for milliseconds: short pauses first, never long ones.
    std::chrono::milliseconds pause{1};
    while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // Kept before the clock or the sleep can overwrite errno.
        const int error = errno;
        if (error != EWOULDBLOCK && error != EINTR) return {LockOutcome::kCannotLock, error};
        const auto now = std::chrono::steady_clock::now();
        if (now >= deadline) return {LockOutcome::kHeldElsewhere, 0};
        // An interrupted call is tried again at once. A held lock sleeps 1, 2, 4, 8, 16, then 20
        // ms, cut to the time left, so one last attempt follows the deadline.
        if (error == EWOULDBLOCK) {
            std::this_thread::sleep_for(std::min<std::chrono::steady_clock::duration>(pause, deadline - now));
            pause = std::min(pause * 2, std::chrono::milliseconds{20});
        }
    }
    return {LockOutcome::kLocked, 0};
}

}  // namespace verko::rt
