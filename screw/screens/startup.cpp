#include "screw/screens/startup.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QApplication>
#include <QProgressBar>
#include <cerrno>
#include <charconv>
#include <cstring>

#include "platform/appdata/settings.h"
#include "platform/runtime/atomic_file.h"
#include "platform/runtime/number_semantics.h"
#include "platform/services/busy_pointer.h"
#include "platform/services/fonts.h"
#include "platform/services/message_service.h"
#include "platform/services/qt_translations.h"
#include "platform/services/twips.h"
#include "screw/calc/language_texts.h"
#include "screw/calc/program_state.h"
#include "screw/screens/form_layout.h"
#include "screw/screens/form_tables.h"
#include "screw/screens/frmStart.h"
#include "screw/screens/screen_rules.h"

namespace verko::screw {

int gProgressPercent = 0;
frmIndicator* gIndicatorForm = nullptr;
QProgressBar* gProgressBar = nullptr;

namespace {

std::optional<std::int16_t> ReadFlag(std::string_view text) {
    if (text == "True") return std::int16_t{-1};
    if (text == "False") return std::int16_t{0};
    return std::nullopt;
}

std::optional<std::int32_t> ReadColour(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    long long value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return static_cast<std::int32_t>(value);
}

}  // namespace

bool ReadFontFile(ScrewState& s, rt::Reason* why) {
    appdata::ChangeToProgramFolder();
    rt::Reason fault;
    const std::optional<std::array<std::string, 7>> lines =
        appdata::ReadFontFile(appdata::ProgramFile(appdata::kFontFileName), &fault);
    if (lines) {
        // A size beyond single precision does not convert.
        const std::optional<double> number = ReadNumber((*lines)[1]);
        const std::optional<float> size = number ? rt::CSng(*number) : std::nullopt;
        const auto bold = ReadFlag((*lines)[2]);
        const auto italic = ReadFlag((*lines)[3]);
        const auto strike = ReadFlag((*lines)[4]);
        const auto underline = ReadFlag((*lines)[5]);
        const auto colour = ReadColour((*lines)[6]);
        if (size && bold && italic && strike && underline && colour) {
            s.gFont.name = (*lines)[0];
            s.gFont.size = *size;
            s.gFont.bold = *bold;
            s.gFont.italic = *italic;
            s.gFont.strikethrough = *strike;
            s.gFont.underline = *underline;
            s.gFont.foreColor = *colour;
            return true;
        }
        fault = rt::MakeReason(rt::ReasonCode::kUnconvertibleValue);
    }
    if (why) *why = fault;
    TakeFontFromStartForm(s);
    return false;
}

namespace {

// False, with the reason, when the windows cannot take the font of the settings; the
// settings then hold the start menu's design font, so that no window asks again.
bool TakeUsableFont(ScrewState& s, rt::Reason* why) {
    *why = services::FontRefusalReason(services::FontSetting{s.gFont.name, s.gFont.size, {}, {}, {}, {}});
    if (why->Empty()) return true;
    TakeFontFromStartForm(s);
    return false;
}

bool SameFile(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Clears what has the lock file's name without being a file: only the name goes, never a
// link's target; a folder only when it is empty, since its files are someone's.
bool ClearName(const std::filesystem::path& path, const struct stat& named, rt::Reason& why) {
    const bool folder = S_ISDIR(named.st_mode);
    if ((folder ? ::rmdir(path.c_str()) : ::unlink(path.c_str())) == 0 || errno == ENOENT) return true;
    why = folder && (errno == ENOTEMPTY || errno == EEXIST)
              ? rt::MakeReason(rt::ReasonCode::kFolderInPlace)
              : rt::SystemReason(rt::ReasonCode::kCannotClearName, errno);
    return false;
}

void TellLockNotTaken(const rt::Reason& why) {
    const std::string name = kInstanceLockFileName;
    services::ShowDefaultPointer();
    services::MessageBox(
        appdata::InDisplayLanguage(
            "ロックファイル " + name + " を使用できません。このまま起動しますが、二重起動は検出されません。",
            "The lock file " + name +
                " cannot be used. The program starts, but a second start will not be noticed.") +
            "\n" + appdata::ProgramFile(kInstanceLockFileName).string() + "\n" + appdata::ReasonText(why),
        services::MessageButtons::kOk, services::MessageIcon::kWarning);
    services::ShowHourglass();
}

}  // namespace

InstanceLock::~InstanceLock() {
    if (fd_ < 0) return;
    // The name goes with the hold, so an ended run leaves nothing behind. A start that opened
    // the file just before finds it without its name and opens afresh.
    struct stat held {};
    struct stat named {};
    if (::fstat(fd_, &held) == 0 && ::lstat(path_.c_str(), &named) == 0 && SameFile(held, named))
        ::unlink(path_.c_str());
    ::close(fd_);
}

InstanceLock::Outcome InstanceLock::Acquire(rt::Reason* why) {
    if (fd_ >= 0) return Outcome::kTaken;
    // The lock lives in the program folder of the moment it is taken.
    path_ = appdata::ProgramFile(kInstanceLockFileName);
    rt::Reason cause = rt::MakeReason(rt::ReasonCode::kNameKeptChanging);
    // Each round clears one thing in the way or meets the file; a name that keeps changing
    // under it is given up.
    for (int round = 0; round < 8; ++round) {
        struct stat named {};
        const bool exists = ::lstat(path_.c_str(), &named) == 0;
        if (!exists && errno != ENOENT) {
            cause = rt::SystemReason(rt::ReasonCode::kCannotLookAt, errno);
            break;
        }
        if (exists && !S_ISREG(named.st_mode)) {
            if (!ClearName(path_, named, cause)) break;
            continue;
        }
        // Opened for reading only and without blocking: nothing is ever written to it, and a
        // FIFO put in its place since the look cannot stop the start.
        const int fd = ::open(path_.c_str(), O_RDONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
        if (fd < 0) {
            const int error = errno;
            if (error == ELOOP || error == EISDIR) continue;  // changed since the look
            // A file of one's own that one may not read (mode 000) is opened up again.
            if (error == EACCES && exists && named.st_uid == ::geteuid() &&
                ::fchmodat(AT_FDCWD, path_.c_str(), 0644, AT_SYMLINK_NOFOLLOW) == 0)
                continue;
            cause =
                rt::SystemReason(exists ? rt::ReasonCode::kCannotOpen : rt::ReasonCode::kCannotCreate, error);
            break;
        }
        struct stat opened {};
        if (::fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode)) {
            ::close(fd);
            continue;
        }
        // Every user of the folder must be able to open it, or their starts would neither be
        // refused nor take it: the mode of every file the programs keep there, whatever the
        // umask it was made under (0600 under umask 077) or the mode an earlier run left.
        if (opened.st_uid == ::geteuid()) rt::ShareWithFolderUsers(fd, path_.parent_path());
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            const int error = errno;
            ::close(fd);
            if (error == EWOULDBLOCK) return Outcome::kHeldByAnother;
            cause = rt::SystemReason(rt::ReasonCode::kCannotLock, error);
            break;
        }
        // A file whose holder ended and removed it between our open and our hold holds nothing.
        struct stat now {};
        if (::lstat(path_.c_str(), &now) != 0 || !SameFile(now, opened)) {
            ::close(fd);
            continue;
        }
        fd_ = fd;
        return Outcome::kTaken;
    }
    if (why) *why = cause;
    return Outcome::kNotTaken;
}

frmStart* Main(ScrewState& s, InstanceLock& lock) {
    services::ShowHourglass();
    rt::Reason environmentFault;
    const bool environmentRead = ReadEnvironmentFile(s, &environmentFault);
    // Qt's own dialogs (save-as, the buttons of message boxes) in the edition's language.
    services::UseQtTranslations(appdata::LanguageField(s.gEnvLine));
    rt::Reason why;
    switch (lock.Acquire(&why)) {
        case InstanceLock::Outcome::kHeldByAnother:
            services::ShowDefaultPointer();
            ShowMessage(s, 69);
            return nullptr;
        case InstanceLock::Outcome::kNotTaken:
            // The lock only stops a second start; where it cannot be had, the first one
            // still runs.
            TellLockNotTaken(why);
            break;
        case InstanceLock::Outcome::kTaken:
            break;
    }
    // Without the environment file, or with a damaged one, the program runs as the Japanese
    // edition of an ordinary user; the user is told so once, by the file and why, as the
    // launcher tells it of its own edition.
    if (!environmentRead) {
        services::ShowDefaultPointer();
        services::MessageBox(appdata::EditionUnreadableMessage(
                                 appdata::ProgramFile(appdata::kEnvironmentFileName), environmentFault),
                             services::MessageButtons::kOk, services::MessageIcon::kWarning);
        services::ShowHourglass();
    }
    // A font file the windows cannot use is told here, once, by name; the forms then all take
    // the design font.
    rt::Reason fontFault;
    if (!ReadFontFile(s, &fontFault) || !TakeUsableFont(s, &fontFault))
        ShowMessageAbout(s, 63, FileFaultSubject(s, appdata::kFontFileName, fontFault));
    // A customize file that is no file, or larger than one can be, is told; the defaults go on.
    if (const std::optional<appdata::FileProblem> refused = ReadUnitSpeedFile(s))
        ShowUnreadableFiles(s, {*refused});

    auto* start = new frmStart(s);
    start->setAttribute(Qt::WA_DeleteOnClose);
    start->Form_Load();
    start->show();
    return start;
}

// ---- Progress window ---------------------------------------------------------------------

frmIndicator::frmIndicator(ScrewState& s) : QDialog(nullptr), s_(s) {
    setObjectName(QStringLiteral("frmIndicator"));
    // A fixed dialog-style window without control box and without a taskbar entry.
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedSize(services::TwipsToPixels(5550 - 90), services::TwipsToPixels(345));
    pgbIndicator = new QProgressBar(this);
    pgbIndicator->setObjectName(QStringLiteral("pgbIndicator"));
    pgbIndicator->setRange(0, 100);
    pgbIndicator->setTextVisible(false);
    pgbIndicator->setGeometry(services::TwipsToPixels(120), services::TwipsToPixels(120),
                              services::TwipsToPixels(5415), services::TwipsToPixels(135));
}

void frmIndicator::Form_Load() {
    services::ShowHourglass();
    pgbIndicator->hide();
    const double innerWidth = services::PixelsToTwips(width());
    const double innerHeight = services::PixelsToTwips(height());
    const double barWidth = innerWidth - 35;
    const double barHeight = innerHeight - 35;
    const long left = WholeTwipsDiv(innerWidth - barWidth, 1) / 2;
    const long top = WholeTwipsDiv(innerHeight - barHeight, 1) / 2;
    pgbIndicator->setGeometry(services::TwipsToPixels(static_cast<double>(left)),
                              services::TwipsToPixels(static_cast<double>(top)),
                              services::TwipsToPixels(barWidth), services::TwipsToPixels(barHeight));
    pgbIndicator->show();
    setWindowTitle(FromUtf8(CaptionText(s_, 175)));
    ApplyFontToAllControls(s_, *this);
    PlaceFormUpper(*this);
    gIndicatorForm = this;
}

void AdvanceProgressBar(ScrewState& s, std::int16_t step) {
    if (step == 0) {
        gProgressPercent = 0;
        if (!gIndicatorForm) {
            auto* window = new frmIndicator(s);
            window->Form_Load();
            window->show();
            window->repaint();
        }
        gProgressBar = gIndicatorForm->pgbIndicator;
    }
    gProgressPercent += 22;
    if (gProgressBar) gProgressBar->setValue(ProgressBarValue(gProgressPercent));
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    if (step == 2) {
        gProgressBar = nullptr;
        delete gIndicatorForm;
        gIndicatorForm = nullptr;
    }
}

}  // namespace verko::screw
