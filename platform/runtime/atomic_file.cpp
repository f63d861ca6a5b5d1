#include "platform/runtime/atomic_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>

namespace verko::rt {

namespace fs = std::filesystem;

namespace {

std::string SystemError(const char* what, int error) {
    return std::string(what) + ": " + std::strerror(error);
}

}  // namespace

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

bool ReplaceFileAtomically(const fs::path& path, const std::function<bool(int fd)>& fill, std::string* why) {
    static std::atomic<unsigned> counter{0};
    const fs::path temp = path.parent_path() / (path.filename().string() + ".~" + std::to_string(::getpid()) +
                                                "-" + std::to_string(counter.fetch_add(1)));
    const auto fail = [&](std::string reason) {
        ::unlink(temp.c_str());
        if (why) *why = std::move(reason);
        return false;
    };
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) {
        if (why) *why = SystemError("cannot create a temporary file", errno);
        return false;
    }
    if (!fill(fd)) {
        const int error = errno;
        ::close(fd);
        return fail(SystemError("cannot write", error));
    }
    // The data must be on the disk before the name points at it.
    if (::fsync(fd) != 0) {
        const int error = errno;
        ::close(fd);
        return fail(SystemError("cannot write", error));
    }
    if (::close(fd) != 0) return fail(SystemError("cannot write", errno));
    if (::rename(temp.c_str(), path.c_str()) != 0) return fail(SystemError("cannot replace the file", errno));
    return true;
}

bool WriteFileAtomically(const fs::path& path, std::string_view content, std::string* why) {
    return ReplaceFileAtomically(
        path, [&](int fd) { return WriteAll(fd, content); }, why);
}

}  // namespace verko::rt
