#pragma once
// Why a file of the program folder, or a setting taken from one, cannot be used: a code with
// the values it names. The words for it are the application layer's, in the display language
// (platform/appdata/own_words.h); only the system's own error text is the system's.

#include <cstdint>
#include <string>

namespace verko::rt {

enum class ReasonCode : std::uint8_t {
    kNone,
    kMissing,             // no file of that name (or no folder)
    kNotRegular,          // a FIFO, device, socket or folder
    kTooLarge,            // number: the most bytes the file may hold
    kLineTooLong,         // number: the most bytes of one line
    kCannotOpen,          // error: why the system would not open it
    kCannotRead,          // error: why the system would not read it
    kNotUtf8,             // text saved in another encoding
    kNoLine,              // empty
    kNoEditionLine,       // its first line is no edition line
    kNoSettingLine,       // no line but empty lines and comments
    kTooFewLines,         // number: the lines it must hold
    kNoNumberedText,      // a file of numbered texts without one entry
    kUnconvertibleValue,  // a size, flag or colour of a font file that does not convert
    kFontSizeOutside,     // text: the size as written; number: the largest size in points
    kFontNotInstalled,    // text: the font's name (keep it the last, or move kLastReasonCode)
};
inline constexpr ReasonCode kLastReasonCode = ReasonCode::kFontNotInstalled;

struct Reason {
    ReasonCode code = ReasonCode::kNone;
    std::uint64_t number = 0;
    int error = 0;     // errno
    std::string text;  // a name or a value the reason quotes

    bool Empty() const { return code == ReasonCode::kNone; }
    friend bool operator==(const Reason&, const Reason&) = default;
};

inline Reason MakeReason(ReasonCode code) {
    return Reason{code, 0, 0, {}};
}
inline Reason NumberReason(ReasonCode code, std::uint64_t number) {
    return Reason{code, number, 0, {}};
}
inline Reason SystemReason(ReasonCode code, int error) {
    return Reason{code, 0, error, {}};
}
inline Reason QuotingReason(ReasonCode code, std::string text, std::uint64_t number = 0) {
    return Reason{code, number, 0, std::move(text)};
}

}  // namespace verko::rt
