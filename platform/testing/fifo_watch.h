#pragma once
// A FIFO under a file's name, for tests of readers that must never open one. While a
// FifoWatch lives, a thread of its own offers the FIFO a writer every few milliseconds: that
// succeeds only while someone holds it open for reading (or waits in the open), whom the
// writer's close then releases with an end of file. So a reader that opens the FIFO by
// mistake cannot hang the test, and Opened() tells that it did.

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <thread>

namespace verko::testing {

class FifoWatch {
  public:
    // Watches the FIFO at `fifo`, made by the caller.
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

}  // namespace verko::testing
