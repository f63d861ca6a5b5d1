#include "screw/screens/startup.h"

#include <QApplication>
#include <QProgressBar>
#include <charconv>

#include "platform/appdata/settings.h"
#include "platform/services/busy_pointer.h"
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

bool ReadFontFile(ScrewState& s) {
    appdata::ChangeToProgramFolder();
    const std::optional<std::array<std::string, 7>> lines =
        appdata::ReadFontFile(appdata::ProgramFile(appdata::kFontFileName));
    if (lines) {
        const std::optional<double> size = ReadNumber((*lines)[1]);
        const auto bold = ReadFlag((*lines)[2]);
        const auto italic = ReadFlag((*lines)[3]);
        const auto strike = ReadFlag((*lines)[4]);
        const auto underline = ReadFlag((*lines)[5]);
        const auto colour = ReadColour((*lines)[6]);
        if (size && bold && italic && strike && underline && colour) {
            s.gFont.name = (*lines)[0];
            s.gFont.size = static_cast<float>(*size);
            s.gFont.bold = *bold;
            s.gFont.italic = *italic;
            s.gFont.strikethrough = *strike;
            s.gFont.underline = *underline;
            s.gFont.foreColor = *colour;
            return true;
        }
    }
    TakeFontFromStartForm(s);
    return false;
}

InstanceLock::InstanceLock() = default;

bool InstanceLock::Acquire() {
    if (lock_ && lock_->isLocked()) return true;
    // The lock lives in the program folder of the moment it is taken.
    lock_ = std::make_unique<QLockFile>(
        QString::fromStdString(appdata::ProgramFile(kInstanceLockFileName).string()));
    // A lock is stale only when its process is gone, never by age: a long session keeps it.
    lock_->setStaleLockTime(0);
    return lock_->tryLock(0);
}

frmStart* Main(ScrewState& s, InstanceLock& lock) {
    services::ShowHourglass();
    const bool environmentRead = ReadEnvironmentFile(s);
    // Qt's own dialogs (save-as, the buttons of message boxes) in the edition's language.
    services::UseQtTranslations(appdata::LanguageField(s.gEnvLine));
    if (!lock.Acquire()) {
        services::ShowDefaultPointer();
        ShowMessage(s, 69);
        return nullptr;
    }
    // Without the environment file, or with a damaged one, the program runs as the Japanese
    // edition of an ordinary user; the user is told, once, which file it is.
    if (!environmentRead) ShowMessageAbout(s, 61, appdata::kEnvironmentFileName);
    if (!ReadFontFile(s)) ShowMessage(s, 63);
    ReadUnitSpeedFile(s);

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
