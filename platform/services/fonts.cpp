#include "platform/services/fonts.h"

#include <QApplication>
#include <QFontDatabase>
#include <QWidget>
#include <charconv>
#include <cmath>
#include <mutex>
#include <set>
#include <utility>

#include "platform/runtime/number_semantics.h"
#include "platform/services/busy_pointer.h"
#include "platform/services/message_service.h"

namespace verko::services {

namespace {

constexpr double kSmallestPoints = 1;
constexpr double kLargestPoints = 1638;

std::mutex gNoticeMutex;
std::set<std::pair<QString, double>> gReportedFonts;

QString ToQString(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

bool ReadFlag(std::string_view line) {
    return ToQString(line).trimmed().compare(QStringLiteral("True"), Qt::CaseInsensitive) == 0;
}

// True only the first time a refused font is reported in this run.
bool FirstReportOf(const FontSetting& setting) {
    std::lock_guard lock(gNoticeMutex);
    return gReportedFonts.emplace(ToQString(setting.name).toCaseFolded(), setting.size).second;
}

// Every control inside `widget`, not those of other windows it owns (dialogs).
template <typename Visit>
void ForEachControlInside(QWidget& widget, const Visit& visit) {
    for (QObject* object : widget.children()) {
        auto* child = qobject_cast<QWidget*>(object);
        if (!child || child->isWindow()) continue;
        visit(*child);
        ForEachControlInside(*child, visit);
    }
}

// Gives every control inside `widget` its present font as its own, so that a font put
// on `widget` afterwards does not reach them.
void KeepChildFonts(QWidget& widget) {
    ForEachControlInside(widget, [](QWidget& child) {
        QFont own = child.font();
        own.setResolveMask(QFont::AllPropertiesResolved);
        child.setFont(own);
    });
}

void PutFont(QWidget& widget, const QFont& font) {
    widget.setFont(font);
}

// The installed family of that name as the font database spells it; empty when none.
QString InstalledFamily(std::string_view name) {
    const QString wanted = ToQString(name).trimmed();
    if (wanted.isEmpty() || !QCoreApplication::instance()) return {};
    for (const QString& family : QFontDatabase::families())
        if (family.compare(wanted, Qt::CaseInsensitive) == 0) return family;
    return {};
}

// The installed family of a setting that windows can take; empty, with the reason, when the
// size is no usable number of points or the family is not installed.
QString UsableFamily(const FontSetting& setting, rt::Reason* why) {
    if (!std::isfinite(setting.size) || setting.size < kSmallestPoints || setting.size > kLargestPoints) {
        char size[32];
        const auto end = std::to_chars(size, size + sizeof size, setting.size).ptr;
        *why = rt::QuotingReason(rt::ReasonCode::kFontSizeOutside, std::string(size, end),
                                 static_cast<std::uint64_t>(kLargestPoints));
        return {};
    }
    QString family = InstalledFamily(setting.name);
    if (family.isEmpty()) *why = rt::QuotingReason(rt::ReasonCode::kFontNotInstalled, setting.name);
    return family;
}

}  // namespace

std::optional<FontSetting> FontSettingFromLines(std::span<const std::string> lines) {
    if (lines.size() < 6) return std::nullopt;
    FontSetting setting;
    setting.name = lines[0];
    setting.size = rt::Val(lines[1]);
    setting.bold = ReadFlag(lines[2]);
    setting.italic = ReadFlag(lines[3]);
    setting.strikeout = ReadFlag(lines[4]);
    setting.underline = ReadFlag(lines[5]);
    return setting;
}

bool IsFontFamilyInstalled(std::string_view name) {
    return !InstalledFamily(name).isEmpty();
}

rt::Reason FontRefusalReason(const FontSetting& setting) {
    rt::Reason why;
    UsableFamily(setting, &why);
    return why;
}

std::optional<QFont> FontFromSetting(const FontSetting& setting, const QFont& base) {
    rt::Reason why;
    const QString family = UsableFamily(setting, &why);
    if (family.isEmpty()) return std::nullopt;
    QFont font = base;
    font.setFamilies({family});
    font.setPointSizeF(setting.size);
    if (setting.bold) font.setBold(*setting.bold);
    if (setting.italic) font.setItalic(*setting.italic);
    if (setting.strikeout) font.setStrikeOut(*setting.strikeout);
    if (setting.underline) font.setUnderline(*setting.underline);
    return font;
}

bool ApplyFontSetting(QWidget& widget, const FontSetting& setting, FontReach reach,
                      std::string_view refusedMessage) {
    const std::optional<QFont> font = FontFromSetting(setting, widget.font());
    if (!font) {
        ShowDefaultPointer();
        if (FirstReportOf(setting)) MessageBox(refusedMessage, MessageButtons::kOk, MessageIcon::kWarning);
        return false;
    }
    if (reach == FontReach::kWidgetOnly) {
        KeepChildFonts(widget);
        PutFont(widget, *font);
        return true;
    }
    PutFont(widget, *font);
    ForEachControlInside(widget, [&](QWidget& child) {
        if (std::optional<QFont> own = FontFromSetting(setting, child.font())) PutFont(child, *own);
    });
    return true;
}

void ResetFontRefusalNotices() {
    std::lock_guard lock(gNoticeMutex);
    gReportedFonts.clear();
}

}  // namespace verko::services
