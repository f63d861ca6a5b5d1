#pragma once
// A full disk for the tests of the writers: while the object lives, no file of this process
// grows past `bytes`; a write beyond fails (EFBIG) as it would on a disk without room, and
// the signal the system sends with it is ignored.

#include <signal.h>
#include <sys/resource.h>

#include <cstdint>

namespace verko::testing {

class ScopedFileSizeLimit {
  public:
    explicit ScopedFileSizeLimit(std::uint64_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &before_);
        rlimit limit = before_;
        limit.rlim_cur = static_cast<rlim_t>(bytes);
        ::setrlimit(RLIMIT_FSIZE, &limit);
        previousSignal_ = ::signal(SIGXFSZ, SIG_IGN);
    }
    ~ScopedFileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &before_);
        ::signal(SIGXFSZ, previousSignal_);
    }
    ScopedFileSizeLimit(const ScopedFileSizeLimit&) = delete;
    ScopedFileSizeLimit& operator=(const ScopedFileSizeLimit&) = delete;

  private:
    rlimit before_{};
    sighandler_t previousSignal_ = SIG_DFL;
};

}  // namespace verko::testing
