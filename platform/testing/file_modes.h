#pragma once
// Modes and owners of files for the tests of the writers: the umask a run writes under, the
// mode a file got, and a file of another user (which only the superuser can make).

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

namespace verko::testing {

// A user and group no account of the system has.
inline constexpr uid_t kAnotherUser = 12345;
inline constexpr gid_t kAnotherGroup = 12345;

// Sets the process's umask while it lives.
class ScopedUmask {
  public:
    explicit ScopedUmask(mode_t mask) : before_(::umask(mask)) {}
    ~ScopedUmask() { ::umask(before_); }
    ScopedUmask(const ScopedUmask&) = delete;
    ScopedUmask& operator=(const ScopedUmask&) = delete;

  private:
    mode_t before_;
};

// Permission bits and set-id bits of the file itself (a link is not followed); ~0 when there
// is none.
inline mode_t ModeOf(const std::filesystem::path& path) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0) return ~mode_t{0};
    return st.st_mode & 07777;
}

inline uid_t OwnerOf(const std::filesystem::path& path) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0) return ~uid_t{0};
    return st.st_uid;
}

// Gives `path` to another user with `mode` (set after the owner, which clears set-id bits);
// false when the run may not (only the superuser may).
inline bool GiveToAnotherUser(const std::filesystem::path& path, mode_t mode) {
    return ::geteuid() == 0 && ::lchown(path.c_str(), kAnotherUser, kAnotherGroup) == 0 &&
           ::chmod(path.c_str(), mode) == 0;
}

}  // namespace verko::testing
