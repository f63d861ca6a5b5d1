#pragma once
// The two service passwords of an installation. They are kept only as salted Argon2id
// hashes in a settings file of the program folder, one line each ("first=", "second="),
// so no word is ever in the program. The first word serves the first option menu and the
// settings dialog of the start window, the second the second option menu (in the screw
// program the first opens option menu B, the second menus B and C). The common check
// ignores blanks around the typed text and the case of its letters.
//
// This gate only hides menus from casual users; it is no security boundary.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace verko::appdata {

inline constexpr std::string_view kServicePasswordFileName = "tarvelpw.dat";
// The file holds two lines; anything larger is damaged.
inline constexpr std::uintmax_t kMaxServicePasswordFileBytes = 1u << 20;

// Requests of the password dialog (`gPasswordMode`) and its two answers.
inline constexpr std::int16_t kPasswordOptionMenuB = 10;
inline constexpr std::int16_t kPasswordOptionMenuC = 11;
inline constexpr std::int16_t kPasswordStartSettings = 12;
inline constexpr std::int16_t kPasswordAccepted = -1;
inline constexpr std::int16_t kPasswordRefused = 0;

// True when `typed` is the password of `request` (10 or 12 the first word, 11 the
// second) by the hashes in `file`. A missing file or entry, an empty word, or any other
// request is refused. A file that is not a regular file or is too large, and an entry that
// is not an Argon2id hash within the costs HashServicePassword writes, are reported as
// damaged and refuse every word. The comparison takes the same time whatever the typed text.
bool CheckServicePassword(const std::filesystem::path& file, std::int16_t request, std::string_view typed);
// The same against the file of the program folder.
bool CheckServicePassword(std::int16_t request, std::string_view typed);

// The stricter rule of the screw program: the typed text must be the word wholly in
// upper case or wholly in lower case, exactly, with no blank before or after it. Mixed
// case and any blank around the word are refused.
bool CheckServicePasswordCaseForms(const std::filesystem::path& file, std::int16_t request,
                                   std::string_view typed);
bool CheckServicePasswordCaseForms(std::int16_t request, std::string_view typed);

// The typed text as it is compared: blanks around it removed, letters in lower case.
std::string NormalisePasswordText(std::string_view typed);
// A salted Argon2id hash string of the normalised word, for the settings file. Empty when
// hashing fails. `fast` uses the smallest cost (test files only).
std::string HashServicePassword(std::string_view word, bool fast = false);

}  // namespace verko::appdata
