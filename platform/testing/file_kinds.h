#pragma once
// What a name of the program folder can lead to in place of the file a reader expects, for
// tables of reader tests: nothing, a FIFO, a link to an endless device. A FIFO is watched
// while the test runs (FifoWatch), so a reader that opened it cannot hang the test.

#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <vector>

#include "platform/testing/fifo_watch.h"

namespace verko::testing {

struct FileKind {
    const char* what;
    // Puts the kind under the path (which holds nothing yet).
    std::function<void(const std::filesystem::path&)> put;
    bool fifo = false;  // to be watched with a FifoWatch
};

// No file, a FIFO, a link to /dev/zero.
inline std::vector<FileKind> UnusableFileKinds() {
    return {
        {"missing", [](const std::filesystem::path&) {}},
        {"a FIFO", [](const std::filesystem::path& p) { ::mkfifo(p.c_str(), 0644); }, true},
        {"a link to /dev/zero",
         [](const std::filesystem::path& p) { std::filesystem::create_symlink("/dev/zero", p); }},
    };
}

}  // namespace verko::testing
