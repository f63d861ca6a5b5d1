#pragma once
// A link that belongs to another user, for tests of every writer that must refuse to write
// through one. Only the superuser can give a link away, so as any other user the tests take
// a link of the system that belongs to root; writing through it is refused before anything
// is opened, and without the check the write would fail on permissions, not on the link.

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>

namespace verko::testing {

// The link, leading to a regular file: made in `folder` (leading to "linked.dat" there,
// a file of the running user, holding "kept") when run as the superuser, else a link of
// the system; nothing when the system has none.
inline std::optional<std::filesystem::path> LinkOfAnotherUser(const std::filesystem::path& folder) {
    if (::geteuid() == 0) {
        const std::filesystem::path target = folder / "linked.dat";
        std::ofstream(target, std::ios::binary) << "kept";
        const std::filesystem::path link = folder / "theirs.lnk";
        std::filesystem::create_symlink(target.filename(), link);
        if (::lchown(link.c_str(), 65534, 65534) != 0) return std::nullopt;
        return link;
    }
    for (const char* candidate : {"/etc/mtab", "/etc/os-release"}) {
        struct stat link {};
        struct stat target {};
        if (::lstat(candidate, &link) == 0 && S_ISLNK(link.st_mode) && link.st_uid != ::geteuid() &&
            ::stat(candidate, &target) == 0 && S_ISREG(target.st_mode))
            return std::filesystem::path(candidate);
    }
    return std::nullopt;
}

}  // namespace verko::testing
