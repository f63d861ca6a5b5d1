#pragma once
// A program's user file (the reciprocating program's is Tarvel.dat): fixed 400-byte records,
// numbered from 1. Record 1 holds the catalogue-mode index, the edition-label flag and the
// calculation timing; every further record is an explanation note. Integers are 16-bit little-endian; the two
// text fields hold UTF-8 cut on a character boundary and padded with blanks to their width.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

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
// file atomically, so a failed write leaves the old file whole.
class UserFile {
  public:
    explicit UserFile(std::filesystem::path path) : path_(std::move(path)) {}

    // The user file of that name in the program folder.
    static UserFile OfProgramFolder(std::string_view fileName);

    const std::filesystem::path& Path() const { return path_; }

    // Number of records: the file length divided by 400, rounded half to even (0 when
    // the file is missing or unreadable).
    std::int32_t RecordCount() const;
    // Record `number` as far as the file holds it; a record beyond the end, a missing
    // file or a number below 1 reads as zeros.
    UserFileRecord Read(std::int32_t number) const;
    // Writes record `number` whole, creating the file when missing; every other byte of
    // the file stays as it was. Refused (false) for a number below 1 or one that would
    // leave a gap of records never written.
    bool Write(std::int32_t number, const UserFileRecord& record, std::string* why = nullptr) const;
    // Removes record `number` of 1..RecordCount(): the records after it move one lower.
    bool Delete(std::int32_t number, std::string* why = nullptr) const;

  private:
    std::filesystem::path path_;
};

}  // namespace verko::appdata
