#pragma once
// The customize settings file datascus.dat, shared by the reciprocating and the screw
// program: 22 lines, CR LF - unit system, motor speed text, ten truth values, ten
// numbers. Each program reads what it uses; both write all 22 lines. The reciprocating
// program also keeps the ten numbers the screw program wrote, so that writing the file
// from the reciprocating program does not wipe them.

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/appdata/app_state.h"
#include "platform/appdata/settings.h"

namespace verko::appdata {

inline constexpr std::string_view kCustomizeFileName = "datascus.dat";

// Elements are numbered as in the file's description, texts 1..2, flags and numbers
// 1..10; element 0 is unused, so that "flag 3" is flags[3].
struct CustomizeSettings {
    std::array<std::string, 3> texts{};    // 1 unit system "SI"/"GI"/"FI", 2 motor speed text
    std::array<std::int16_t, 11> flags{};  // on -1, off 0
    std::array<double, 11> values{};       // read and written back, used by no calculation
};

// Which program reads: the reciprocating program needs lines 1-12 and takes the numbers
// of lines 13-22 when they are all there; the screw program needs all 22 lines.
enum class CustomizeReader { kReciprocating, kScrew };

// "SI", "2950", all flags off, numbers 0 (the screw program: 15 for the first number).
CustomizeSettings DefaultCustomizeSettings(CustomizeReader reader);
// The settings a reader takes from the file's content: on any fault in the lines it
// needs, the defaults for every value.
CustomizeSettings ParseCustomizeFile(std::string_view content, CustomizeReader reader);
// The same from a file; a missing or unreadable file gives the defaults, without a message.
// A file refused as no regular file or as larger than a settings file can be (a line too long
// included) gives them too, and is reported (platform/appdata/settings.h) - or, with
// `refused`, described there (its path and why) for the caller to tell.
CustomizeSettings ReadCustomizeFile(const std::filesystem::path& path, CustomizeReader reader,
                                    std::optional<FileProblem>* refused = nullptr);
// The 22 lines of the file, each ending CR LF.
std::string FormatCustomizeFile(const CustomizeSettings& settings);
// Replaces the file whole.
bool WriteCustomizeFile(const std::filesystem::path& path, const CustomizeSettings& settings,
                        rt::Reason* why = nullptr);
// What a customize dialog's OK writes. Each program keeps a copy from its start, and the
// other program may have changed the file since; so the file is read again, under an
// exclusive lock that the other program's change waits for (up to 10 s, then nothing is
// written and `why` says so), and only the elements that differ between the settings the
// dialog showed (`shown`) and those it closed with (`chosen`) are changed in it. A file
// that cannot be taken whole (missing, damaged, refused) gives way to `shown`, so the
// dialog's settings are written whole, as before.
bool UpdateCustomizeFile(const std::filesystem::path& path, const CustomizeSettings& shown,
                         const CustomizeSettings& chosen, rt::Reason* why = nullptr);

// A truth value as read: "True"/"False" in any letter case, or a number, 0 being false;
// nothing for any other text.
std::optional<bool> ParseTruthValue(std::string_view text);
// A decimal number as read (blanks around it allowed); nothing for any other text or
// for a number too large to hold.
std::optional<double> ParseDecimalNumber(std::string_view text);
// The shortest decimal text that reads back as `value` ("0", "15", "2.5").
std::string FormatShortestNumber(double value);

// The program's copy of the customize settings, numbered as above, is `gCustomTexts`,
// `gCustomFlags` and `gCustomValues` of its state object (app_state.h).

// Fills the three customize globals from the file of the program folder (defaults on any
// fault, without a message).
void ReadCustomSettings();
// The three customize globals as settings.
CustomizeSettings AppCustomizeSettings();
// UpdateCustomizeFile on the file of the program folder, with the three customize globals
// as the settings the dialog closed with.
bool UpdateCustomizeFile(const CustomizeSettings& shown, rt::Reason* why = nullptr);

}  // namespace verko::appdata
