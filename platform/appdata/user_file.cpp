#include "platform/appdata/user_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <limits>

#include "platform/appdata/settings.h"
#include "platform/appdata/text_columns.h"
#include "platform/runtime/number_semantics.h"

namespace verko::appdata {

namespace {

constexpr std::size_t kRecordLength = UserFileRecord::kLength;

// Closes the descriptor when the scope ends.
class FileDescriptor {
  public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int Get() const { return fd_; }
    bool Valid() const { return fd_ >= 0; }

  private:
    int fd_;
};

FileDescriptor OpenForReading(const std::filesystem::path& path) {
    return FileDescriptor(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
}

// Up to `size` bytes at `offset`; fewer at the end of the file; nothing on a read error.
std::optional<std::string> ReadAt(int fd, std::uint64_t offset, std::size_t size) {
    std::string bytes(size, '\0');
    std::size_t got = 0;
    while (got < size) {
        const ssize_t n = ::pread(fd, bytes.data() + got, size - got, static_cast<off_t>(offset + got));
        if (n < 0) {
            if (errno == EINTR) continue;
            return std::nullopt;
        }
        if (n == 0) break;
        got += static_cast<std::size_t>(n);
    }
    bytes.resize(got);
    return bytes;
}

// Copies the whole readable file `from` into `to`.
bool CopyAll(int from, int to) {
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(from, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        if (n == 0) return true;
        if (!WriteAll(to, std::string_view(buffer, static_cast<std::size_t>(n)))) return false;
    }
}

bool WriteAt(int fd, std::uint64_t offset, std::string_view bytes) {
    if (::lseek(fd, static_cast<off_t>(offset), SEEK_SET) < 0) return false;
    return WriteAll(fd, bytes);
}

void PutInt16(std::string& bytes, std::size_t offset, std::int16_t value) {
    const auto u = static_cast<std::uint16_t>(value);
    bytes[offset] = static_cast<char>(u & 0xFF);
    bytes[offset + 1] = static_cast<char>(u >> 8);
}

std::int16_t GetInt16(std::string_view bytes, std::size_t offset) {
    const auto lo = static_cast<unsigned char>(bytes[offset]);
    const auto hi = static_cast<unsigned char>(bytes[offset + 1]);
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(lo | (hi << 8)));
}

std::string DecodeTextField(std::string_view field, std::size_t width) {
    field = field.substr(0, field.find('\0'));  // zero bytes: never written, nothing there
    field = field.substr(0, text::ValidPrefixLength(field));
    return FitTextField(field, width);
}

std::uint64_t RecordOffset(std::int32_t number) {
    return static_cast<std::uint64_t>(number - 1) * kRecordLength;
}

std::string Explain(const char* what) {
    return std::string(what) + ": " + std::strerror(errno);
}

}  // namespace

std::string FitTextField(std::string_view text, std::size_t width) {
    std::string field(text::CutToBytes(text, width));
    field.resize(width, ' ');
    return field;
}

std::string EncodeUserFileRecord(const UserFileRecord& record) {
    std::string bytes(kRecordLength, '\0');
    PutInt16(bytes, 0, record.Int1);
    PutInt16(bytes, 2, record.Int2);
    PutInt16(bytes, 4, record.Int3);
    PutInt16(bytes, 6, record.Int4);
    bytes.replace(UserFileRecord::kTitleOffset, UserFileRecord::kTitleWidth,
                  FitTextField(record.Title, UserFileRecord::kTitleWidth));
    bytes.replace(UserFileRecord::kTextOffset, UserFileRecord::kTextWidth,
                  FitTextField(record.Text, UserFileRecord::kTextWidth));
    return bytes;
}

UserFileRecord DecodeUserFileRecord(std::string_view bytes) {
    std::string whole(bytes.substr(0, kRecordLength));
    whole.resize(kRecordLength, '\0');
    UserFileRecord record;
    record.Int1 = GetInt16(whole, 0);
    record.Int2 = GetInt16(whole, 2);
    record.Int3 = GetInt16(whole, 4);
    record.Int4 = GetInt16(whole, 6);
    const std::string_view all(whole);
    record.Title = DecodeTextField(all.substr(UserFileRecord::kTitleOffset, UserFileRecord::kTitleWidth),
                                   UserFileRecord::kTitleWidth);
    record.Text = DecodeTextField(all.substr(UserFileRecord::kTextOffset, UserFileRecord::kTextWidth),
                                  UserFileRecord::kTextWidth);
    return record;
}

UserFile UserFile::OfProgramFolder(std::string_view fileName) {
    return UserFile(ProgramFile(fileName));
}

std::int32_t UserFile::RecordCount() const {
    struct stat st {};
    if (::stat(path_.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return 0;
    const double count = rt::RoundHalfEven(static_cast<double>(st.st_size) / kRecordLength);
    if (count > std::numeric_limits<std::int32_t>::max()) return std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(count);
}

UserFileRecord UserFile::Read(std::int32_t number) const {
    if (number < 1) return DecodeUserFileRecord({});
    const FileDescriptor file = OpenForReading(path_);
    if (!file.Valid()) return DecodeUserFileRecord({});
    const std::optional<std::string> bytes = ReadAt(file.Get(), RecordOffset(number), kRecordLength);
    return DecodeUserFileRecord(bytes ? *bytes : std::string());
}

bool UserFile::Write(std::int32_t number, const UserFileRecord& record, std::string* why) const {
    if (number < 1 || number > RecordCount() + std::int64_t{1}) {
        if (why) *why = "record " + std::to_string(number) + " is outside the file";
        return false;
    }
    const FileDescriptor old = OpenForReading(path_);
    if (!old.Valid() && errno != ENOENT) {
        // Never replace a file that exists but cannot be read: its notes would be lost.
        if (why) *why = Explain("cannot read the file");
        return false;
    }
    const std::string bytes = EncodeUserFileRecord(record);
    return ReplaceFileAtomically(
        path_,
        [&](int fd) {
            if (old.Valid() && !CopyAll(old.Get(), fd)) return false;
            return WriteAt(fd, RecordOffset(number), bytes);
        },
        why);
}

bool UserFile::Delete(std::int32_t number, std::string* why) const {
    const std::int32_t count = RecordCount();
    if (number < 1 || number > count) {
        if (why) *why = "record " + std::to_string(number) + " is outside the file";
        return false;
    }
    const FileDescriptor old = OpenForReading(path_);
    if (!old.Valid()) {
        if (why) *why = Explain("cannot read the file");
        return false;
    }
    return ReplaceFileAtomically(
        path_,
        [&](int fd) {
            for (std::int32_t r = 1; r <= count; ++r) {
                if (r == number) continue;
                std::optional<std::string> bytes = ReadAt(old.Get(), RecordOffset(r), kRecordLength);
                if (!bytes) return false;
                bytes->resize(kRecordLength, '\0');
                if (!WriteAll(fd, *bytes)) return false;
            }
            return true;
        },
        why);
}

}  // namespace verko::appdata
