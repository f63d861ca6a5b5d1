#include "platform/runtime/atomic_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <optional>

namespace verko::rt {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kTemporaryMark = ".~";
constexpr int kMostNameDraws = 100;

void SetWhy(Reason* why, Reason reason) {
    if (why) *why = std::move(reason);
}

// 16 hex digits nobody can foresee; the exclusive create makes a repeat harmless.
std::string RandomSuffix() {
    std::uint64_t bits = 0;
    if (::getrandom(&bits, sizeof bits, GRND_NONBLOCK) != static_cast<ssize_t>(sizeof bits)) {
        static std::atomic<std::uint64_t> counter{0};
        bits = static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()) ^
               (static_cast<std::uint64_t>(::getpid()) << 32) ^
               (counter.fetch_add(1) * 0x9E3779B97F4A7C15ull);
    }
    static constexpr char kHex[] = "0123456789abcdef";
    std::string suffix(16, '0');
    for (int i = 0; i < 16; ++i) suffix[i] = kHex[(bits >> (4 * i)) & 0xF];
    return suffix;
}

// The target name of "<name>.~<suffix>", where the suffix is what this or an earlier
// version of the replacement draws (hex digits, or a process id and a counter); empty for
// any other name.
std::string_view TargetOfTemporary(std::string_view entry) {
    const std::size_t mark = entry.rfind(kTemporaryMark);
    if (mark == std::string_view::npos || mark == 0) return {};
    const std::string_view suffix = entry.substr(mark + kTemporaryMark.size());
    if (suffix.empty() || suffix.size() > 40) return {};
    for (const char c : suffix)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || c == '-')) return {};
    return entry.substr(0, mark);
}

// Links followed before a chain is taken for a loop, as the system itself counts them.
constexpr int kMostLinks = 40;

// The file that is really written: the final target of a link, else `path` itself. Only a
// regular file is replaced: a FIFO, a device or a folder under the name, or at the end of a
// link, is refused, so a save neither blocks on it nor puts a file in a device's place. A link
// is followed only when it, and every further link it leads through, belongs to the user
// who runs the program, and only to a file of that user: anyone who can write the program
// folder can plant a link there, and through it another user's file would be replaced.
bool ResolveTarget(const fs::path& path, fs::path& target, Reason* why) {
    const uid_t user = ::geteuid();
    fs::path at = path;
    for (int links = 0;; ++links) {
        struct stat st {};
        if (::lstat(at.c_str(), &st) != 0) {
            if (links == 0) {  // a new file
                target = path;
                return true;
            }
            SetWhy(why, SystemReason(ReasonCode::kLinkLeadsNowhere, errno));
            return false;
        }
        if (!S_ISLNK(st.st_mode)) {
            if (!S_ISREG(st.st_mode)) {
                SetWhy(why, MakeReason(ReasonCode::kNotRegular));
                return false;
            }
            if (links == 0) {
                target = path;
                return true;
            }
            if (st.st_uid != user) {
                SetWhy(why, MakeReason(ReasonCode::kLinkToOthersFile));
                return false;
            }
            char resolved[PATH_MAX];
            if (::realpath(at.c_str(), resolved) == nullptr) {
                SetWhy(why, SystemReason(ReasonCode::kLinkLeadsNowhere, errno));
                return false;
            }
            target = resolved;
            return true;
        }
        if (st.st_uid != user) {
            SetWhy(why, MakeReason(ReasonCode::kLinkOfOtherUser));
            return false;
        }
        if (links == kMostLinks) {
            SetWhy(why, SystemReason(ReasonCode::kLinkLeadsNowhere, ELOOP));
            return false;
        }
        std::error_code error;
        const fs::path next = fs::read_symlink(at, error);
        if (error) {
            SetWhy(why, SystemReason(ReasonCode::kLinkUnreadable, error.value()));
            return false;
        }
        at = next.is_absolute() ? next : at.parent_path() / next;
    }
}

// 0 when the folder's entries are on the disk, else the error.
int SyncFolder(const fs::path& folder) {
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return errno;
    int error = ::fsync(fd) == 0 ? 0 : errno;
    ::close(fd);
    // Some file systems cannot sync a folder at all; there is nothing more to do then.
    if (error == EINVAL || error == EROFS) error = 0;
    return error;
}

// Permission bits of the user's own regular file at `target`, with read for its owner, so
// that the program can read back what it wrote (a file of mode 000 was rewritten
// unreadable). The file is looked at, not a link's target: another user's file, or a link
// put in its place since, gives nothing. Never a set-id or sticky bit.
std::optional<mode_t> OwnModeToKeep(const fs::path& target) {
    struct stat st {};
    if (::lstat(target.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid())
        return std::nullopt;
    return (st.st_mode & 0777) | S_IRUSR;
}

}  // namespace

bool ShareWithFolderUsers(int fd, const fs::path& folder) {
    struct stat file {};
    struct stat dir {};
    if (::fstat(fd, &file) != 0) return false;
    const bool groupWrites = ::stat(folder.empty() ? "." : folder.c_str(), &dir) == 0 &&
                             S_ISDIR(dir.st_mode) && (dir.st_mode & S_IWGRP) != 0 &&
                             dir.st_gid == file.st_gid;
    return ::fchmod(fd, groupWrites ? 0664 : 0644) == 0;
}

bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

int RemoveStaleTemporaries(const fs::path& folder, const std::function<bool(std::string_view)>& ofTarget) {
    DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
    if (!dir) return 0;
    int removed = 0;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string_view target = TargetOfTemporary(entry->d_name);
        if (target.empty() || !ofTarget(target)) continue;
        const fs::path candidate = folder / entry->d_name;
        const int fd = ::open(candidate.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY);
        if (fd < 0) continue;
        struct stat opened {};
        struct stat named {};
        // Unheld, and still the file of that name: its writer is gone.
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::fstat(fd, &opened) == 0 && S_ISREG(opened.st_mode) &&
            ::lstat(candidate.c_str(), &named) == 0 && named.st_dev == opened.st_dev &&
            named.st_ino == opened.st_ino && ::unlink(candidate.c_str()) == 0)
            ++removed;
        ::close(fd);
    }
    ::closedir(dir);
    return removed;
}

int RemoveStaleTemporaries(const fs::path& target) {
    const std::string name = target.filename().string();
    return RemoveStaleTemporaries(target.parent_path(), [&](std::string_view of) { return of == name; });
}

PendingReplacement::~PendingReplacement() {
    Abandon();
}

bool PendingReplacement::Begin(const fs::path& path, Reason* why, FileSharing sharing) {
    Abandon();
    if (!ResolveTarget(path, target_, why)) return false;
    RemoveStaleTemporaries(target_);
    sharing_ = sharing;
    // Never more open than the old file while the new content is written; the mode it is
    // to have is set before the rename.
    const mode_t createMode =
        sharing == FileSharing::kFolderUsers ? mode_t{0600} : OwnModeToKeep(target_).value_or(0666);
    for (int draw = 0; draw < kMostNameDraws; ++draw) {
        const fs::path name = target_.parent_path() /
                              (target_.filename().string() + std::string(kTemporaryMark) + RandomSuffix());
        const int fd = ::open(name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, createMode);
        if (fd < 0) {
            if (errno == EEXIST) continue;
            SetWhy(why, SystemReason(ReasonCode::kCannotCreateTemporary, errno));
            return false;
        }
        // Held until the rename, so no other run takes it for a leftover. A cleaner may have
        // come between the create and the lock; then the name is gone and another is drawn.
        struct stat st {};
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0 || ::fstat(fd, &st) != 0 || st.st_nlink == 0) {
            ::close(fd);
            continue;
        }
        fd_ = fd;
        temporary_ = name;
        return true;
    }
    SetWhy(why, MakeReason(ReasonCode::kNoTemporaryName));
    return false;
}

bool PendingReplacement::Commit(Reason* why) {
    if (fd_ < 0) {
        SetWhy(why, MakeReason(ReasonCode::kNoReplacement));
        return false;
    }
    const auto fail = [&](Reason reason) {
        Abandon();
        SetWhy(why, std::move(reason));
        return false;
    };
    // The mode is settled now, from what the name holds now: a link or another user's file
    // put there since the start lends the new file nothing.
    if (sharing_ == FileSharing::kFolderUsers) {
        if (!ShareWithFolderUsers(fd_, target_.parent_path()))
            return fail(SystemReason(ReasonCode::kCannotSetMode, errno));
    } else if (const std::optional<mode_t> mode = OwnModeToKeep(target_); mode && ::fchmod(fd_, *mode) != 0) {
        return fail(SystemReason(ReasonCode::kCannotKeepMode, errno));
    }
    // The data must be on the disk before the name points at it.
    if (::fsync(fd_) != 0) return fail(SystemReason(ReasonCode::kCannotWrite, errno));
    if (::rename(temporary_.c_str(), target_.c_str()) != 0)
        return fail(SystemReason(ReasonCode::kCannotReplace, errno));
    ::close(fd_);
    fd_ = -1;
    temporary_.clear();
    if (const int error = SyncFolder(target_.parent_path()); error != 0) {
        SetWhy(why, SystemReason(ReasonCode::kFolderNotSynced, error));
        return false;
    }
    return true;
}

void PendingReplacement::Abandon() {
    if (fd_ >= 0) {
        ::unlink(temporary_.c_str());
        ::close(fd_);
        fd_ = -1;
    }
    temporary_.clear();
}

bool ReplaceFileAtomically(const fs::path& path, const std::function<bool(int fd)>& fill, Reason* why,
                           FileSharing sharing) {
    PendingReplacement pending;
    if (!pending.Begin(path, why, sharing)) return false;
    if (!fill(pending.Descriptor())) {
        const int error = errno;
        pending.Abandon();
        SetWhy(why, SystemReason(ReasonCode::kCannotWrite, error));
        return false;
    }
    return pending.Commit(why);
}

bool WriteFileAtomically(const fs::path& path, std::string_view content, Reason* why, FileSharing sharing) {
    return ReplaceFileAtomically(
        path, [&](int fd) { return WriteAll(fd, content); }, why, sharing);
}

}  // namespace verko::rt
