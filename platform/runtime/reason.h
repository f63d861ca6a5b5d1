#pragma once
// Why a file of the program folder, or a setting taken from one, cannot be used, why a file
// cannot be written or printed, or why a library class cannot be created: a code with the
// values it names. The words for it are the application layer's, in the display language
// (platform/appdata/own_words.h); only the system's own error text is the system's.

#include <cstdint>
#include <memory>
#include <string>

namespace verko::rt {

enum class ReasonCode : std::uint8_t {
    kNone,
    // ---- Reading a file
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
    kFontNotInstalled,    // text: the font's name
    // ---- Replacing a file (error: the system's reason, where one is given)
    kLinkLeadsNowhere,       // a link to no file, or a chain of links without end
    kLinkUnreadable,         // a link whose target cannot be read
    kLinkToOthersFile,       // a link of the user to a file of another user
    kLinkOfOtherUser,        // a link, or one on the way, of another user
    kCannotCreateTemporary,  // the temporary file beside it
    kNoTemporaryName,        // every temporary name drawn was taken
    kNoReplacement,          // a commit without a replacement under way
    kCannotSetMode,          // the mode of a file the programs keep in the folder
    kCannotKeepMode,         // the mode of the user's own file it replaces
    kCannotWrite,
    kCannotReplace,     // the rename over the old file
    kFolderNotSynced,   // replaced, but the folder's entry is not on the disk
    kNotWrittenWhole,   // a file written short (a full disk)
    kNotReadBack,       // a file written that cannot be read again
    kCannotCreate,      // a file that is not there
    kCannotLock,        // a lock the system refuses
    kCannotLookAt,      // the name cannot be looked up
    kCannotOpenFolder,  // the folder of the file
    kHeldElsewhere,     // another program holds the file while it changes it
    kFolderInPlace,     // a folder that holds files has the file's name
    kCannotClearName,   // what has the file's name cannot be removed
    kNameKeptChanging,  // the name changed under every try
    // ---- The records of a user file
    kRecordFileTooLarge,  // number: the most bytes; text: the most records
    kRecordFileFull,      // as many records as it may hold
    kRecordOutside,       // number: the record
    kNoteChanged,         // the record is no longer what was shown
    // ---- Printing
    kNoWindowSystem,     // a program without the GUI application
    kNoFreePdfName,      // every name for a PDF file is taken
    kPrinterUnusable,    // the printer cannot be used
    kPrinterNotStarted,  // the printer could not start the job
    kPrinterRefusedJob,  // the printer did not take the job
    kPagesNotDrawn,      // the pages could not be drawn
    // ---- Creating a library class (file: the registry or library; text: as said)
    kClassNotRegistered,    // text: the class identifier; file: the registry
    kRegistryMissing,       // file: the registry
    kRegistryUnreadable,    // file: the registry; cause: why
    kRegistryEmpty,         // file: the registry
    kRegistryNotText,       // file: the registry, which holds zero bytes
    kRegistryNoClass,       // file: the registry, which names no class
    kRegistryLocked,        // file: the registry another registration holds
    kLibraryMissing,        // file: the library
    kLibraryUnreachable,    // file: the library; error: why its path leads nowhere
    kLibraryOutsideFolder,  // file: the library as named; text: where it leads
    kLibraryRefused,        // file: the library; cause: why it cannot be opened
    kNotALibrary,           // file: the file; cause: why it cannot be loaded
    kLibraryCutShort,       // a part the system's loader maps lies beyond its end
    kProbeNotStarted,       // error: why the test program did not start; text: the program
    kProbeHung,             // number: the seconds it was given
    kProbeNoResult,         // error: why its end could not be read
    kProbeSignal,           // number: the signal that ended it
    kProbeExitStatus,       // number: its exit status
    kLoaderRefused,         // text: the system loader's own reason
    kNoClassFactory,        // the library exports no DllGetClassObject
    kClassNotServed,        // text: the class identifier
    kObjectNotCreated,      // text: the class identifier (keep it the last, or move kLastReasonCode)
};
inline constexpr ReasonCode kLastReasonCode = ReasonCode::kObjectNotCreated;

struct Reason {
    ReasonCode code = ReasonCode::kNone;
    std::uint64_t number = 0;
    int error = 0;                        // errno
    std::string text;                     // a name or a value the reason quotes
    std::string file;                     // the file its words name, where they name one
    std::shared_ptr<const Reason> cause;  // the reason under it, where its words give one

    bool Empty() const { return code == ReasonCode::kNone; }
    friend bool operator==(const Reason& a, const Reason& b) {
        return a.code == b.code && a.number == b.number && a.error == b.error && a.text == b.text &&
               a.file == b.file && (a.cause && b.cause ? *a.cause == *b.cause : a.cause == b.cause);
    }
};

inline Reason MakeReason(ReasonCode code) {
    Reason reason;
    reason.code = code;
    return reason;
}
inline Reason NumberReason(ReasonCode code, std::uint64_t number) {
    Reason reason = MakeReason(code);
    reason.number = number;
    return reason;
}
inline Reason SystemReason(ReasonCode code, int error) {
    Reason reason = MakeReason(code);
    reason.error = error;
    return reason;
}
inline Reason QuotingReason(ReasonCode code, std::string text, std::uint64_t number = 0) {
    Reason reason = NumberReason(code, number);
    reason.text = std::move(text);
    return reason;
}
// A reason that names `file`; `text` as QuotingReason.
inline Reason FileReason(ReasonCode code, std::string file, std::string text = {}) {
    Reason reason = QuotingReason(code, std::move(text));
    reason.file = std::move(file);
    return reason;
}
// A reason that names `file` and gives the reason under it.
inline Reason CausedReason(ReasonCode code, std::string file, Reason cause) {
    Reason reason = FileReason(code, std::move(file));
    reason.cause = std::make_shared<const Reason>(std::move(cause));
    return reason;
}

}  // namespace verko::rt
