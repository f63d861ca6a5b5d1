#include "platform/runtime/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

#include "platform/runtime/file_lock.h"

namespace verko::rt {

namespace {

bool SameFile(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Opens for reading the file `handle` (an O_PATH descriptor) stands for. Through /proc it is
// that very file; without /proc the name is opened again, without blocking, and whatever it
// leads to by then is checked by the caller.
int OpenForReading(int handle, const std::filesystem::path& path) {
    const int flags = O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY;
    const std::string self = "/proc/self/fd/" + std::to_string(handle);
    const int fd = ::open(self.c_str(), flags);
    if (fd >= 0 || errno != ENOENT) return fd;
    return ::open(path.c_str(), flags);
}

}  // namespace

RegularFile RegularFile::Open(const std::filesystem::path& path, std::uint64_t maxBytes) {
    RegularFile file;
    const auto refuse = [&](FileRefusal refusal, Reason why) {
        if (file.fd_ >= 0) ::close(file.fd_);
        file.fd_ = -1;
        file.refusal_ = refusal;
        file.why_ = std::move(why);
        return std::move(file);
    };
    const auto unreadable = [&](ReasonCode what, int error) {
        return refuse(FileRefusal::kUnreadable, SystemReason(what, error));
    };
    // Opening some devices has effects of its own (a watchdog is armed, a tape rewinds), so
    // what the name leads to (links followed) is looked at through a handle that opens
    // nothing, and only a regular file is opened.
    const OwnedDescriptor handle(::open(path.c_str(), O_PATH | O_CLOEXEC));
    if (!handle.Valid()) {
        const int error = errno;
        if (error == ENOENT || error == ENOTDIR)
            return refuse(FileRefusal::kMissing, MakeReason(ReasonCode::kMissing));
        return unreadable(ReasonCode::kCannotOpen, error);
    }
    struct stat looked {};
    if (::fstat(handle.Get(), &looked) != 0) return unreadable(ReasonCode::kCannotRead, errno);
    if (!S_ISREG(looked.st_mode))
        return refuse(FileRefusal::kNotRegular, MakeReason(ReasonCode::kNotRegular));
    file.fd_ = OpenForReading(handle.Get(), path);
    if (file.fd_ < 0) return unreadable(ReasonCode::kCannotOpen, errno);
    struct stat opened {};
    if (::fstat(file.fd_, &opened) != 0) return unreadable(ReasonCode::kCannotRead, errno);
    if (!SameFile(opened, looked) || !S_ISREG(opened.st_mode))
        return refuse(FileRefusal::kNotRegular, MakeReason(ReasonCode::kNotRegular));
    if (opened.st_size < 0 || static_cast<std::uint64_t>(opened.st_size) > maxBytes)
        return refuse(FileRefusal::kTooLarge, NumberReason(ReasonCode::kTooLarge, maxBytes));
    // Reads of a regular file block as usual from here on.
    const int flags = ::fcntl(file.fd_, F_GETFL);
    if (flags < 0 || ::fcntl(file.fd_, F_SETFL, flags & ~O_NONBLOCK) != 0)
        return unreadable(ReasonCode::kCannotRead, errno);
    file.size_ = static_cast<std::uint64_t>(opened.st_size);
    return file;
}

RegularFile::~RegularFile() {
    if (fd_ >= 0) ::close(fd_);
}

RegularFile::RegularFile(RegularFile&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)),
      size_(other.size_),
      refusal_(other.refusal_),
      why_(std::move(other.why_)) {}

RegularFile& RegularFile::operator=(RegularFile&& other) noexcept {
    if (this != &other) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = std::exchange(other.fd_, -1);
        size_ = other.size_;
        refusal_ = other.refusal_;
        why_ = std::move(other.why_);
    }
    return *this;
}

std::optional<std::string> ReadRegularFile(const std::filesystem::path& path, std::uint64_t maxBytes,
                                           Reason* why, FileRefusal* refusal) {
    const auto fail = [&](FileRefusal kind, const Reason& reason) -> std::optional<std::string> {
        if (why) *why = reason;
        if (refusal) *refusal = kind;
        return std::nullopt;
    };
    const RegularFile file = RegularFile::Open(path, maxBytes);
    if (!file.Valid()) return fail(file.Refusal(), file.Why());
    std::string content;
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(file.Descriptor(), buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            return fail(FileRefusal::kUnreadable, SystemReason(ReasonCode::kCannotRead, errno));
        }
        if (n == 0) break;
        // A file that grows while it is read stops at the bound as well.
        if (content.size() + static_cast<std::size_t>(n) > maxBytes)
            return fail(FileRefusal::kTooLarge, NumberReason(ReasonCode::kTooLarge, maxBytes));
        content.append(buffer, static_cast<std::size_t>(n));
    }
    if (why) *why = {};
    if (refusal) *refusal = FileRefusal::kNone;
    return content;
}

bool HasLineLongerThan(std::string_view content, std::size_t maxLineBytes) {
    while (!content.empty()) {
        const std::size_t end = content.find('\n');
        std::string_view line = content.substr(0, end);
        if (line.ends_with('\r')) line.remove_suffix(1);
        if (line.size() > maxLineBytes) return true;
        if (end == std::string_view::npos) break;
        content.remove_prefix(end + 1);
    }
    return false;
}

}  // namespace verko::rt
