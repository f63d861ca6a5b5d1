#pragma once
// The edition of this installation and the environment settings file `dataenv.dat` that
// the launcher writes from it at every start. The edition comes from the installation's
// edition settings file, which the installation ships in the program folder; the two
// calculation programs read `dataenv.dat` and never write it.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/runtime/reason.h"

namespace verko::launcher {

// Five 4-character fields at columns 1, 6, 11, 16 and 21, with "_" between them.
struct EditionCode {
    std::string Env;      // "Ejpn", "Eusa"
    std::string Lang;     // "Wjpn", "Wusa"
    std::string Region;   // "Pjpn", "Pusa"
    std::string User;     // "Uvrk" (the maker's in-house users), "Upcg"
    std::string Variant;  // "Lfac", "Leur"

    // The 24-character line.
    std::string Text() const;
};

// The edition in force; the Japanese edition for an ordinary user until one is read.
extern EditionCode gEditionCode;

inline constexpr std::string_view kEditionSettingsFileName = "edition.dat";
inline constexpr std::string_view kDefaultEdition = "Ejpn_Wjpn_Pjpn_Upcg_Lfac";

// The fields of a 24-character edition line whose fields each hold one of the values
// listed above; nothing for any other line.
std::optional<EditionCode> ParseEditionCode(std::string_view line);

// The edition settings file: the first line that is neither empty nor a comment ("#")
// holds the edition line. Nothing when the file cannot be read or that line is not an
// edition line (`why` says which).
std::optional<EditionCode> ReadEditionSettings(const std::filesystem::path& file, rt::Reason* why = nullptr);

// Whether the edition settings file of the program folder names the English display; nothing,
// and no report, when it cannot be read.
std::optional<bool> EditionSettingsShowEnglish();

// Fills `gEditionCode` from the edition settings file of the program folder. A file that
// is missing or does not hold an edition line keeps the Japanese edition for an ordinary
// user; false then, with the reason, so that the caller tells the user.
bool LoadEditionSettings(rt::Reason* why = nullptr);

// "4.11" followed by "XE" for the edition "Leur", "e" for the environment "Eusa", "p" for
// the user class "Upcg" and "_j" for the English display with the region "Pjpn".
std::string BuildVersionText(const EditionCode& code);
std::string BuildVersionText();

// The bytes of `dataenv.dat`: the edition line and "VERKON " with the version text, each
// ended by CR LF.
std::string EnvironmentFileBytes(const EditionCode& code);

// Replaces `dataenv.dat` of the program folder whole, even when it holds the same already.
// False when it cannot be written (the old file, if any, stays as it was); `why` says why.
bool WriteEnvironmentFile(rt::Reason* why = nullptr);

}  // namespace verko::launcher
