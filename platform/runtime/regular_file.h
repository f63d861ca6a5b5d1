#pragma once
// Reading a file of the program folder. Anyone who can write the folder can put a FIFO, a
// device or a link to one under a file's name; such a file would block a start or grow
// without end, and opening some devices has effects of its own. So what the name leads to
// is looked at first, through a handle that opens nothing (O_PATH); only a regular file is
// then opened, as that very file, and it is refused when it is larger than its format can
// hold.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/runtime/reason.h"

namespace verko::rt {

enum class FileRefusal {
    kNone,
    kMissing,     // no file of that name (or no folder)
    kNotRegular,  // a FIFO, device, socket or folder
    kTooLarge,    // larger than its format can hold
    kUnreadable,  // any other failure to open or read
};

// A file open for reading (blocking reads, close on exec); closed when it goes.
class RegularFile {
  public:
    // Opens `path` (links followed) when it is a regular file of at most `maxBytes`.
    static RegularFile Open(const std::filesystem::path& path, std::uint64_t maxBytes);

    RegularFile() = default;
    ~RegularFile();
    RegularFile(RegularFile&& other) noexcept;
    RegularFile& operator=(RegularFile&& other) noexcept;
    RegularFile(const RegularFile&) = delete;
    RegularFile& operator=(const RegularFile&) = delete;

    bool Valid() const { return fd_ >= 0; }
    int Descriptor() const { return fd_; }
    // Size when opened.
    std::uint64_t Size() const { return size_; }
    FileRefusal Refusal() const { return refusal_; }
    // Why the file was refused (the words are the application layer's).
    const Reason& Why() const { return why_; }

  private:
    int fd_ = -1;
    std::uint64_t size_ = 0;
    FileRefusal refusal_ = FileRefusal::kNone;
    Reason why_;
};

// The whole content of a regular file of at most `maxBytes`; nothing when it is missing,
// not a regular file, larger, or unreadable (`why` says which, `refusal` its kind).
std::optional<std::string> ReadRegularFile(const std::filesystem::path& path, std::uint64_t maxBytes,
                                           Reason* why = nullptr, FileRefusal* refusal = nullptr);

// True when a line of `content` is longer than `maxLineBytes` (lines end in LF; a CR before
// it is not counted). Text files bound their lines too: one line of megabytes would be
// taken as a whole caption or laid out in a window for minutes.
bool HasLineLongerThan(std::string_view content, std::size_t maxLineBytes);

}  // namespace verko::rt
