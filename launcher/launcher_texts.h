#pragma once
// The launcher's texts: captions and messages by number, the start-menu message and the
// version data, from files of the program folder chosen by the display language of the
// edition (columns 6-9 of the edition line). A caption entry is the key (three digits and
// a colon), one separator and the text from column 6. A message is a block: its key line,
// the box title, the box style as a number, then the lines of the message up to the key of
// the next number.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "launcher/edition.h"

namespace verko::launcher {

// Message numbers of the launcher.
inline constexpr std::int16_t kMsgProgramNotStarted = 0;
inline constexpr std::int16_t kMsgTextUnreadable = 1;      // start-menu message or version data
inline constexpr std::int16_t kMsgFontFileUnreadable = 2;  // also the help of the font button
inline constexpr std::int16_t kMsgFontFileNotWritten = 3;
inline constexpr std::int16_t kMsgFontRefused = 4;
inline constexpr std::int16_t kMsgEnvironmentNotWritten = 5;
inline constexpr std::int16_t kMsgViewerFailed = 6;

// The file of a text kind ("Sta", "Ver", "Msg", "Cap", "Ins", "His") under the edition;
// empty for any other kind and for a display language other than "Wjpn" or "Wusa".
std::string GetTextFileName(const EditionCode& code, std::string_view kind);
std::string GetTextFileName(std::string_view kind);

// Caption n; "..." when the caption file cannot be read (not UTF-8 text included) or holds
// no entry n.
std::string GetCaptionText(std::int16_t n);

// Tells the user of a caption or message file that is there but cannot be taken (not a regular
// file, too large, a line too long, not UTF-8 text); `detail` names the file and says why. Each
// such file is told once, and again only after it was read in between; a missing one is not
// told. The start-up installs message 1; without a teller nothing is shown.
using DamagedTextFileTeller = std::function<void(std::string_view detail)>;
void SetDamagedTextFileTeller(DamagedTextFileTeller tell);

struct FileMessage {
    std::string title;
    std::int32_t style = 0;  // buttons + icon, as message-box styles are numbered
    std::string text;        // every line followed by CR LF
};
// What a message box shows when message n cannot be had.
inline const FileMessage kFallbackMessage{"...", 16, "......"};

// Message n of the message file's content; nothing when the key of n does not occur or
// the style line is not a whole number.
std::optional<FileMessage> ParseFileMessage(std::string_view content, std::int16_t n);
// Message n of the message file, or kFallbackMessage.
FileMessage GetFileMessage(std::int16_t n);

// Every line of the kind's file, each followed by CR LF; nothing when it cannot be read (not
// UTF-8 text included). For a file that cannot be had, missing included, `detail` names it and
// says why (empty otherwise).
std::optional<std::string> ReadWholeTextFile(std::string_view kind, std::string* detail = nullptr);

}  // namespace verko::launcher
