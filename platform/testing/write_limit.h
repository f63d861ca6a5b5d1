#pragma once
// A full disk for the tests of the writers: while the object lives, no file of this process
// grows past `bytes`; a write beyond fails (EFBIG) as it would on a disk without room, and
// the signal the system sends with it is ignored.

#include <signal.h>
#include <sys/resource.h>

#include <algorithm>
#include <cstdint>
#include <string_view>
#include <vector>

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

// The room at which a test makes the writing of a PDF file fail, given the file that the same
// print saved with room enough (the printer's file, then the update that gives its text):
// every `step` bytes from none, and the bytes about the end of the printer's part and of the
// whole. Below the whole file's size each must fail; from it on each must save the file.
inline std::vector<std::uint64_t> PdfWriteFailurePoints(std::string_view pdf, std::uint64_t step) {
    const std::uint64_t whole = pdf.size();
    const std::size_t mark = pdf.find("%%EOF");
    std::uint64_t printer = mark == std::string_view::npos ? whole : mark + 5;
    while (printer < whole && (pdf[printer] == '\r' || pdf[printer] == '\n')) ++printer;
    std::vector<std::uint64_t> points;
    for (std::uint64_t room = 0; room < whole; room += std::max<std::uint64_t>(step, 1))
        points.push_back(room);
    for (const std::uint64_t room :
         {printer - 1, printer, printer + 1, (printer + whole) / 2, whole - 1, whole})
        if (room <= whole) points.push_back(room);
    std::sort(points.begin(), points.end());
    points.erase(std::unique(points.begin(), points.end()), points.end());
    return points;
}

}  // namespace verko::testing
