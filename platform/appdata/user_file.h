#pragma once
// A program's user file (the reciprocating program's is Tarvel.dat): fixed 400-byte records,
// numbered from 1. Record 1 holds the catalogue-mode index, the edition-label flag and the
// calculation timing; every further record is an explanation note. Integers are 16-bit little-endian; the two
// text fields hold UTF-8 cut on a character boundary and padded with blanks to their width.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "platform/runtime/reason.h"

namespace verko::appdata {

struct UserFileRecord {
    static constexpr std::size_t kLength = 400;
    static constexpr std::size_t kTitleOffset = 8;
    static constexpr std::size_t kTitleWidth = 38;
    static constexpr std::size_t kTextOffset = 46;
    static constexpr std::size_t kTextWidth = 354;

    // Record 1: catalogue-mode index; notes: 1 when listed with `frmResin`, else 0.
    std::int16_t Int1 = 0;
    // Record 1: edition-label flag (-1 shown, 0 hidden); notes: listed with `frmReCom`.
    std::int16_t Int2 = 0;
    // Record 1: calculation timing (-1 after every input, 0 on request); notes: listed with `frmReSepa`.
    std::int16_t Int3 = 0;
    // Notes: -1.
    std::int16_t Int4 = 0;
    // Note title and text; a writer cuts and pads them to their widths.
    std::string Title = std::string(kTitleWidth, ' ');
    std::string Text = std::string(kTextWidth, ' ');

    bool operator==(const UserFileRecord&) const = default;
};

// The one record buffer shared by every reader and writer of the user file is
// `gUserRecord` of the program's state object (app_state.h).

// `text` cut to at most `width` bytes on a character boundary and padded with blanks.
std::string FitTextField(std::string_view text, std::size_t width);

// The 400 bytes of a record as written.
std::string EncodeUserFileRecord(const UserFileRecord& record);
// A record from its bytes; missing bytes read as zeros. A text field holds what precedes
// its first zero byte, as far as that is valid UTF-8, padded with blanks.
UserFileRecord DecodeUserFileRecord(std::string_view bytes);

// The user file at one path. Nothing stays open between calls; every change replaces the
// file atomically, so a failed write leaves the old file whole. A change reads the file and
// writes its new content under an exclusive lock on the file, so changes of several programs
// follow one another and none is lost; a change that waits more than a few seconds for
// another program gives up. On a file system that takes no lock the change goes ahead
// without one.
class UserFile {
  public:
    // Record 1 and 9,999 notes typed one by one in the notes dialog: more than anyone keeps,
    // and still a list the dialog fills at once. A longer file is refused as damaged.
    static constexpr std::int32_t kMostRecords = 10000;

    explicit UserFile(std::filesystem::path path) : path_(std::move(path)) {}

    // The user file of that name in the program folder.
    static UserFile OfProgramFolder(std::string_view fileName);

    const std::filesystem::path& Path() const { return path_; }

    // Number of records: the file length divided by 400, rounded half to even (0 when
    // the file is missing, unreadable, not a regular file or longer than kMostRecords
    // records). Only a regular file is read or copied, and a longer one is refused.
    std::int32_t RecordCount() const;
    // Record `number` as far as the file holds it; a record beyond the end, a missing
    // file or a number below 1 reads as zeros.
    UserFileRecord Read(std::int32_t number) const;
    // Writes record `number` whole, creating the file when missing; every other byte of
    // the file stays as it was. Refused (false) for a number below 1 or one that would
    // leave a gap of records never written.
    bool Write(std::int32_t number, const UserFileRecord& record, rt::Reason* why = nullptr) const;
    // Record `number` as the file holds it when the lock is taken, changed by `change` and
    // written back; the same numbers as Write.
    bool Update(std::int32_t number, const std::function<void(UserFileRecord&)>& change,
                rt::Reason* why = nullptr) const;
    // Writes a note after the last record of the file as it is when the lock is taken
    // (after a blank settings record when the file holds none); returns its number, 0 when
    // it cannot be written.
    std::int32_t Append(const UserFileRecord& record, rt::Reason* why = nullptr) const;
    // Writes record `number` only while it still holds `shown`, what was read of it: a note
    // that another program changed, moved or deleted meanwhile is left alone (false).
    bool Modify(std::int32_t number, const UserFileRecord& shown, const UserFileRecord& record,
                rt::Reason* why = nullptr) const;
    // Removes record `number` of 1..RecordCount(): the records after it, and a partial
    // record at the end, move one lower byte for byte.
    bool Delete(std::int32_t number, rt::Reason* why = nullptr) const;
    // The same, only while the record still holds `shown`.
    bool Delete(std::int32_t number, const UserFileRecord& shown, rt::Reason* why = nullptr) const;

  private:
    std::filesystem::path path_;
};

}  // namespace verko::appdata
