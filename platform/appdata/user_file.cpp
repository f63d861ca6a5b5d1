#include "platform/appdata/user_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <limits>
#include <optional>

#include "platform/appdata/settings.h"
#include "platform/appdata/text_columns.h"
#include "platform/runtime/file_lock.h"
#include "platform/runtime/number_semantics.h"
#include "platform/runtime/regular_file.h"

namespace verko::appdata {

namespace {

constexpr std::size_t kRecordLength = UserFileRecord::kLength;

constexpr std::uint64_t kMaxUserFileBytes = std::uint64_t{UserFile::kMostRecords} * kRecordLength;

// Only a regular file is read, and never by a blocking open: a FIFO or a link to a device
// under the user file's name must neither hang a start nor be copied without end; nor is a
// file of more records than anyone keeps, which every change would copy whole.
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

// Makes the file at least as long as its position, which a hole at its end left beyond it.
bool EndAtPosition(int fd) {
    const off_t at = ::lseek(fd, 0, SEEK_CUR);
    struct stat st {};
    if (at < 0 || ::fstat(fd, &st) != 0) return false;
    return st.st_size >= at || ::ftruncate(fd, at) == 0;
}

// Where the data of `fd` from `at` on starts and ends, within `end`: a hole before it reads
// as zeros but takes no room on the disk.
struct DataSpan {
    std::uint64_t begin;
    std::uint64_t end;
};
std::optional<DataSpan> NextData(int fd, std::uint64_t at, std::uint64_t end) {
    const off_t data = ::lseek(fd, static_cast<off_t>(at), SEEK_DATA);
    if (data < 0) {
        if (errno == ENXIO) return DataSpan{end, end};  // a hole to the end of the file
        if (errno != EINVAL) return std::nullopt;
        return DataSpan{at, end};  // a file system that knows no holes
    }
    const off_t hole = ::lseek(fd, data, SEEK_HOLE);
    const std::uint64_t begin = std::min<std::uint64_t>(static_cast<std::uint64_t>(data), end);
    return DataSpan{begin,
                    hole < 0 ? end : std::clamp<std::uint64_t>(static_cast<std::uint64_t>(hole), begin, end)};
}

// Copies bytes [begin, end) of `from` to the position of `to`; a file that ends early ends the
// copy. A hole stays a hole (the position of `to` moves on over it), so that the zeros of a
// sparse file never become data on the disk.
bool CopyRange(int from, std::uint64_t begin, std::uint64_t end, int to) {
    char buffer[65536];
    while (begin < end) {
        const std::optional<DataSpan> span = NextData(from, begin, end);
        if (!span) return false;
        if (span->begin > begin) {
            if (::lseek(to, static_cast<off_t>(span->begin - begin), SEEK_CUR) < 0) return false;
            begin = span->begin;
        }
        while (begin < span->end) {
            const std::size_t want =
                static_cast<std::size_t>(std::min<std::uint64_t>(sizeof buffer, span->end - begin));
            const ssize_t n = ::pread(from, buffer, want, static_cast<off_t>(begin));
            if (n < 0) {
                if (errno == EINTR) continue;
                return false;
            }
            if (n == 0) return EndAtPosition(to);
            if (!WriteAll(to, std::string_view(buffer, static_cast<std::size_t>(n)))) return false;
            begin += static_cast<std::uint64_t>(n);
        }
    }
    return EndAtPosition(to);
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

// Why the file that is there cannot be read: the reader's reason, or a file of more records
// than it may hold.
rt::Reason Unread(const rt::RegularFile& file) {
    if (file.Refusal() == rt::FileRefusal::kTooLarge)
        return rt::QuotingReason(rt::ReasonCode::kRecordFileTooLarge, std::to_string(UserFile::kMostRecords),
                                 kMaxUserFileBytes);
    return file.Why();
}

rt::Reason OutsideTheFile(std::int32_t number) {
    return rt::NumberReason(rt::ReasonCode::kRecordOutside, static_cast<std::uint64_t>(number));
}

// Record `number` of an open file as far as it holds it; zeros beyond it or without a file.
UserFileRecord RecordOf(const rt::RegularFile& file, std::int32_t number) {
    if (number < 1 || !file.Valid()) return DecodeUserFileRecord({});
    const std::optional<std::string> bytes = ReadAt(file.Descriptor(), RecordOffset(number), kRecordLength);
    return DecodeUserFileRecord(bytes ? *bytes : std::string());
}

// ---- Changes of the file, one program at a time ----------------------------------------
//
// Every change reads the file, changes it and puts the new file in its place. Two programs
// doing so at once would each write what they read, and the one that comes second would
// drop the other's change. So a change holds an exclusive lock on the file it reads until the
// new file is in place; the next change then reads the new file. While there is no file
// yet, the folder is locked instead.

// A change waits this long for another program's; one takes milliseconds, so only a
// program that keeps the file locked makes the wait run out.
constexpr std::chrono::seconds kLockWait{10};

// True while `path` still names what was locked: the same file, or still no file.
bool StillNamed(const std::filesystem::path& path, const rt::RegularFile& current) {
    struct stat named {};
    if (::stat(path.c_str(), &named) != 0) return !current.Valid() && errno == ENOENT;
    struct stat opened {};
    return current.Valid() && ::fstat(current.Descriptor(), &opened) == 0 && named.st_dev == opened.st_dev &&
           named.st_ino == opened.st_ino;
}

using Change = std::function<bool(const rt::RegularFile& current, rt::Reason* why)>;

// Runs `change` on the file as it is (invalid when there is none) under the lock.
bool ChangeUnderLock(const std::filesystem::path& path, rt::Reason* why, const Change& change) {
    rt::Reason reason;
    const auto deadline = std::chrono::steady_clock::now() + kLockWait;
    bool done = false;
    for (;;) {
        const rt::RegularFile current = OpenForReading(path);
        rt::OwnedDescriptor folder;
        int lockable = current.Descriptor();
        if (!current.Valid()) {
            // Never replace a file that exists but cannot be read: its notes would be lost.
            if (current.Refusal() != rt::FileRefusal::kMissing) {
                reason = Unread(current);
                break;
            }
            const std::filesystem::path parent = path.parent_path();
            folder = rt::OwnedDescriptor(
                ::open(parent.empty() ? "." : parent.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
            if (!folder.Valid()) {
                reason = rt::SystemReason(rt::ReasonCode::kCannotOpenFolder, errno);
                break;
            }
            lockable = folder.Get();
        }
        // Where the file system takes no lock at all (NFS may refuse one on a descriptor
        // open for reading), the change goes ahead unguarded, as before there were locks:
        // the lock only keeps out a second program, and refusing every save would lose the
        // user's work.
        if (rt::LockExclusiveWithin(lockable, deadline).outcome == rt::LockOutcome::kHeldElsewhere) {
            reason = rt::MakeReason(rt::ReasonCode::kHeldElsewhere);
            break;
        }
        // Another change may have put a new file in place while this one waited.
        if (StillNamed(path, current)) {
            done = change(current, &reason);
            break;
        }
        if (std::chrono::steady_clock::now() >= deadline) {
            reason = rt::MakeReason(rt::ReasonCode::kHeldElsewhere);
            break;
        }
    }
    if (!done && why) *why = reason;
    return done;
}

// Replaces the file by `current` with `bytes` written from record `first` on.
bool ReplaceRecords(const std::filesystem::path& path, const rt::RegularFile& current, std::int32_t first,
                    std::string_view bytes, rt::Reason* why) {
    return ReplaceFileAtomically(
        path,
        [&](int fd) {
            if (current.Valid() && !CopyRange(current.Descriptor(), 0, current.Size(), fd)) return false;
            return WriteAt(fd, RecordOffset(first), bytes);
        },
        why);
}

// Replaces the file by `current` without record `number`.
bool RemoveRecord(const std::filesystem::path& path, const rt::RegularFile& current, std::int32_t number,
                  rt::Reason* why) {
    if (!current.Valid()) {
        *why = Unread(current);
        return false;
    }
    if (number < 1 || number > CountOf(current.Size())) {
        *why = OutsideTheFile(number);
        return false;
    }
    // Everything after the record moves 400 bytes lower byte for byte, a partial record
    // at the end included, so nothing but the deleted record is lost.
    const std::uint64_t begin = RecordOffset(number);
    const std::uint64_t end = std::min<std::uint64_t>(begin + kRecordLength, current.Size());
    return ReplaceFileAtomically(
        path,
        [&](int fd) {
            return CopyRange(current.Descriptor(), 0, begin, fd) &&
                   CopyRange(current.Descriptor(), end, current.Size(), fd);
        },
        why);
}

// True when record `number` still holds what a reader was shown of it.
bool StillHolds(const rt::RegularFile& current, std::int32_t number, const UserFileRecord& shown,
                rt::Reason* why) {
    if (number >= 1 && number <= CountOf(current.Size()) && RecordOf(current, number) == shown) return true;
    *why = rt::MakeReason(rt::ReasonCode::kNoteChanged);
    return false;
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
    if (::stat(path_.c_str(), &st) != 0 || !S_ISREG(st.st_mode) ||
        static_cast<std::uint64_t>(st.st_size) > kMaxUserFileBytes)
        return 0;
    return CountOf(static_cast<std::uint64_t>(st.st_size));
}

UserFileRecord UserFile::Read(std::int32_t number) const {
    if (number < 1) return DecodeUserFileRecord({});
    return RecordOf(OpenForReading(path_), number);
}

bool UserFile::Write(std::int32_t number, const UserFileRecord& record, rt::Reason* why) const {
    return Update(
        number, [&](UserFileRecord& stored) { stored = record; }, why);
}

bool UserFile::Update(std::int32_t number, const std::function<void(UserFileRecord&)>& change,
                      rt::Reason* why) const {
    return ChangeUnderLock(path_, why, [&](const rt::RegularFile& current, rt::Reason* reason) {
        if (number < 1 || number > CountOf(current.Size()) + std::int64_t{1}) {
            *reason = OutsideTheFile(number);
            return false;
        }
        if (number > kMostRecords) {
            *reason = rt::MakeReason(rt::ReasonCode::kRecordFileFull);
            return false;
        }
        UserFileRecord record = RecordOf(current, number);
        change(record);
        return ReplaceRecords(path_, current, number, EncodeUserFileRecord(record), reason);
    });
}

std::int32_t UserFile::Append(const UserFileRecord& record, rt::Reason* why) const {
    std::int32_t number = 0;
    const bool written = ChangeUnderLock(path_, why, [&](const rt::RegularFile& current, rt::Reason* reason) {
        const std::int32_t count = CountOf(current.Size());
        if (count >= kMostRecords) {
            *reason = rt::MakeReason(rt::ReasonCode::kRecordFileFull);
            return false;
        }
        // Record 1 holds the settings: a file without it gets a blank one (zeros, as a
        // missing record reads) so that the note never lands there.
        std::string bytes = EncodeUserFileRecord(record);
        const std::int32_t first = count < 1 ? 1 : count + 1;
        if (count < 1) bytes.insert(0, kRecordLength, '\0');
        if (!ReplaceRecords(path_, current, first, bytes, reason)) return false;
        number = count < 1 ? 2 : first;
        return true;
    });
    return written ? number : 0;
}

bool UserFile::Modify(std::int32_t number, const UserFileRecord& shown, const UserFileRecord& record,
                      rt::Reason* why) const {
    return ChangeUnderLock(path_, why, [&](const rt::RegularFile& current, rt::Reason* reason) {
        if (!StillHolds(current, number, shown, reason)) return false;
        return ReplaceRecords(path_, current, number, EncodeUserFileRecord(record), reason);
    });
}

bool UserFile::Delete(std::int32_t number, rt::Reason* why) const {
    return ChangeUnderLock(path_, why, [&](const rt::RegularFile& current, rt::Reason* reason) {
        return RemoveRecord(path_, current, number, reason);
    });
}

bool UserFile::Delete(std::int32_t number, const UserFileRecord& shown, rt::Reason* why) const {
    return ChangeUnderLock(path_, why, [&](const rt::RegularFile& current, rt::Reason* reason) {
        return StillHolds(current, number, shown, reason) && RemoveRecord(path_, current, number, reason);
    });
}

}  // namespace verko::appdata
