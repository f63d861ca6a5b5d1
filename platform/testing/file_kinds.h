#pragma once
// What a name of the program folder can lead to in place of the file a reader expects, for
// tables of reader tests: nothing, a FIFO, a link to an endless device. A FIFO is watched
// while the test runs: a reader that opened it would wait for a writer for ever, so a
// writer comes by every few milliseconds, and the test learns that it was opened.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <thread>
#include <vector>

namespace verko::testing {

// Opens the FIFO for writing again and again while it lives, without waiting: an open for
// reading that would otherwise block ends (and reads the end of the file) within a few
// milliseconds, and Opened() tells that somebody had it open.
class FifoWatch {
  public:
    explicit FifoWatch(std::filesystem::path fifo) : fifo_(std::move(fifo)), thread_([this] { Watch(); }) {}
    ~FifoWatch() {
        stop_ = true;
        thread_.join();
    }
    FifoWatch(const FifoWatch&) = delete;
    FifoWatch& operator=(const FifoWatch&) = delete;

    bool Opened() const { return opened_; }

  private:
    void Watch() {
        while (!stop_) {
            // Succeeds only while a reader has the FIFO open.
            const int fd = ::open(fifo_.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            if (fd >= 0) {
                opened_ = true;
                ::close(fd);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }

    std::filesystem::path fifo_;
    std::atomic<bool> stop_{false};
    std::atomic<bool> opened_{false};
    std::thread thread_;
};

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
