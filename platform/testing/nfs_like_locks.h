#pragma once
// For tests: while an NfsLikeLocks lives, flock in this test program fails as it does on
// NFS, where an exclusive lock on a descriptor open for reading only (a file read before it
// is replaced, a folder) fails at once with EBADF. It replaces the C library's flock for the
// whole test program, so include it in one source file of a program only.

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/file.h>

#include <cerrno>

namespace verko::testing {

inline bool gNfsLikeLocks = false;

class NfsLikeLocks {
  public:
    NfsLikeLocks() { gNfsLikeLocks = true; }
    ~NfsLikeLocks() { gNfsLikeLocks = false; }
    NfsLikeLocks(const NfsLikeLocks&) = delete;
    NfsLikeLocks& operator=(const NfsLikeLocks&) = delete;
};

}  // namespace verko::testing

extern "C" int flock(int fd, int operation) noexcept {
    using Flock = int (*)(int, int);
    static const Flock system = reinterpret_cast<Flock>(::dlsym(RTLD_NEXT, "flock"));
    if (verko::testing::gNfsLikeLocks && (operation & LOCK_EX) != 0) {
        const int flags = ::fcntl(fd, F_GETFL);
        if (flags >= 0 && (flags & O_ACCMODE) == O_RDONLY) {
            errno = EBADF;
            return -1;
        }
    }
    return system(fd, operation);
}
