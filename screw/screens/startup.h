#pragma once
// Start-up of the screw program: the settings files of the program folder into the
// program state, the one-instance rule, the start-up progress window and the start menu.

#include <QDialog>
#include <cstdint>
#include <filesystem>
#include <string>

#include "platform/runtime/reason.h"

class QProgressBar;

namespace verko::screw {

struct ScrewState;
class frmStart;

// Reads datafont.dat into gFont. A missing or unreadable file (not UTF-8 text, fewer than
// seven lines, a size, flag or colour that does not convert) leaves the start menu's design
// font in gFont and returns false; `why` says why.
bool ReadFontFile(ScrewState& s, rt::Reason* why = nullptr);

// The one-instance rule: the lock file in the program folder, held with an exclusive
// flock while the program runs. The system drops that hold when its process ends, however
// it ends, so only a running instance counts; what the file holds means nothing. Whatever
// else stands under the name (a link, a FIFO or device, an empty folder, a file the owner
// cannot read) is taken over; a folder that holds files is left alone.
class InstanceLock {
  public:
    enum class Outcome {
        kTaken,          // held by this program until the object goes
        kHeldByAnother,  // another running instance holds it
        kNotTaken,       // cannot be had here (a folder that cannot be written ...)
    };

    InstanceLock() = default;
    ~InstanceLock();
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    // With kNotTaken, `why` gives the cause.
    Outcome Acquire(rt::Reason* why = nullptr);

  private:
    int fd_ = -1;
    std::filesystem::path path_;
};
inline constexpr const char* kInstanceLockFileName = "halvik.lock";

// The program's start: hourglass, environment settings, the one-instance rule (warning 69
// and nothing more when another instance runs), font and customize settings, then the
// start menu, built, loaded and shown. Returns nothing when the program is to end. A
// missing or damaged environment file runs the Japanese edition for an ordinary user and
// says so (warning 61); a font file that is missing, cannot be read or holds a font no
// window takes gives the design font and says so (warning 63). Both warnings name the file
// and say why. A lock that cannot be had here is told with its cause, and the program goes
// on.
frmStart* Main(ScrewState& s, InstanceLock& lock);

// ---- Start-up progress window ------------------------------------------------------------

class frmIndicator final : public QDialog {
    Q_OBJECT

  public:
    explicit frmIndicator(ScrewState& s);
    void Form_Load();
    QProgressBar* pgbIndicator = nullptr;

  private:
    ScrewState& s_;
};

// Step 0 opens the window, 1 advances it by 22 per cent (at most 99), 2 advances it and
// closes it.
void AdvanceProgressBar(ScrewState& s, std::int16_t step);
// The percentage reached and the open window, if any.
extern int gProgressPercent;
extern frmIndicator* gIndicatorForm;
extern QProgressBar* gProgressBar;

}  // namespace verko::screw
