#include "platform/appdata/user_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <limits>

#include "platform/appdata/settings.h"
#include "platform/appdata/text_columns.h"
#include "platform/runtime/number_semantics.h"
#include "platform/runtime/regular_file.h"

namespace verko::appdata {

namespace {

constexpr std::size_t kRecordLength = UserFileRecord::kLength;

// Record numbers are 32-bit, so no sound user file is longer than this.
constexpr std::uint64_t kMaxUserFileBytes =
    std::uint64_t{std::numeric_limits<std::int32_t>::max()} * kRecordLength;

// Only a regular file is read, and never by a blocking open: a FIFO or a link to a device
// under the user file's name must neither hang a start nor be copied without end.
rt::RegularFile OpenForReading(const std::filesystem::path& path) {
    return rt::RegularFile::Open(path, kMaxUserFileBytes);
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

// Copies bytes [begin, end) of `from` to the position of `to`; a file that ends early ends the copy.
bool CopyRange(int from, std::uint64_t begin, std::uint64_t end, int to) {
    char buffer[65536];
    while (begin < end) {
        const std::size_t want =
            static_cast<std::size_t>(std::min<std::uint64_t>(sizeof buffer, end - begin));
        const ssize_t n = ::pread(from, buffer, want, static_cast<off_t>(begin));
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        if (n == 0) return true;
        if (!WriteAll(to, std::string_view(buffer, static_cast<std::size_t>(n)))) return false;
        begin += static_cast<std::uint64_t>(n);
    }
    return true;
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

// The length over 400, rounded half to even.
std::int32_t CountOf(std::uint64_t size) {
    const double count = rt::RoundHalfEven(static_cast<double>(size) / kRecordLength);
    if (count > std::numeric_limits<std::int32_t>::max()) return std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(count);
}

std::string Explain(const char* what, const rt::RegularFile& file) {
    return std::string(what) + ": " + file.Why();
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
    return CountOf(static_cast<std::uint64_t>(st.st_size));
}

UserFileRecord UserFile::Read(std::int32_t number) const {
    if (number < 1) return DecodeUserFileRecord({});
    const rt::RegularFile file = OpenForReading(path_);
    if (!file.Valid()) return DecodeUserFileRecord({});
    const std::optional<std::string> bytes = ReadAt(file.Descriptor(), RecordOffset(number), kRecordLength);
    return DecodeUserFileRecord(bytes ? *bytes : std::string());
}

bool UserFile::Write(std::int32_t number, const UserFileRecord& record, std::string* why) const {
    if (number < 1 || number > RecordCount() + std::int64_t{1}) {
        if (why) *why = "record " + std::to_string(number) + " is outside the file";
        return false;
    }
    const rt::RegularFile old = OpenForReading(path_);
    if (!old.Valid() && old.Refusal() != rt::FileRefusal::kMissing) {
        // Never replace a file that exists but cannot be read: its notes would be lost.
        if (why) *why = Explain("cannot read the file", old);
        return false;
    }
    const std::string bytes = EncodeUserFileRecord(record);
    return ReplaceFileAtomically(
        path_,
        [&](int fd) {
            if (old.Valid() && !CopyRange(old.Descriptor(), 0, old.Size(), fd)) return false;
            return WriteAt(fd, RecordOffset(number), bytes);
        },
        why);
}

bool UserFile::Delete(std::int32_t number, std::string* why) const {
    const rt::RegularFile old = OpenForReading(path_);
    if (!old.Valid()) {
        if (why) *why = Explain("cannot read the file", old);
        return false;
    }
    const std::int32_t count = CountOf(old.Size());
    if (number < 1 || number > count) {
        if (why) *why = "record " + std::to_string(number) + " is outside the file";
        return false;
    }
    // Everything after the record moves 400 bytes lower byte for byte, a partial record
    // at the end included, so nothing but the deleted record is lost.
    const std::uint64_t begin = RecordOffset(number);
    const std::uint64_t end = std::min<std::uint64_t>(begin + kRecordLength, old.Size());
    return ReplaceFileAtomically(
        path_,
        [&](int fd) {
            return CopyRange(old.Descriptor(), 0, begin, fd) &&
                   CopyRange(old.Descriptor(), end, old.Size(), fd);
        },
        why);
}

}  // namespace verko::appdata
