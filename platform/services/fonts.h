#pragma once
// The user's font (the font settings file of the program folder) on windows and controls.
// A font counts as refused when its family is not installed or its size is not a usable
// number of points; the widgets then keep their own font and the user is told once.

#include <QFont>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/runtime/reason.h"

class QWidget;

namespace verko::services {

struct FontSetting {
    std::string name;
    double size = 9;  // points
    // Style flags; nothing keeps the widget's own.
    std::optional<bool> bold;
    std::optional<bool> italic;
    std::optional<bool> strikeout;
    std::optional<bool> underline;
};

// The first six lines of the font settings file: name, size, bold, italic,
// strike-through, underline ("True" or "False"; the size read like Val). Nothing when
// fewer lines are given. The seventh line (colour) is not used by the services.
std::optional<FontSetting> FontSettingFromLines(std::span<const std::string> lines);

// True when a font family of that name is installed (case does not matter).
bool IsFontFamilyInstalled(std::string_view name);
// The font of a setting on top of `base`; nothing when the setting is refused (family
// not installed, size not finite or outside 1..1638 points).
std::optional<QFont> FontFromSetting(const FontSetting& setting, const QFont& base);
// Why FontFromSetting refuses the setting (a size outside the points, a font not installed);
// empty when it takes it.
rt::Reason FontRefusalReason(const FontSetting& setting);

enum class FontReach {
    kWidgetOnly,        // the widget itself; its child controls keep their fonts
    kWidgetAndChildren  // the widget and every control inside it
};

// Puts the font of `setting` on the widget. A refused setting changes nothing, restores
// the default pointer and shows `refusedMessage` in a message box - once per run for the
// same refused name and size, however many widgets ask - and returns false.
bool ApplyFontSetting(QWidget& widget, const FontSetting& setting, FontReach reach,
                      std::string_view refusedMessage);

// Forgets which refused fonts were reported (tests; a program that re-reads its settings).
void ResetFontRefusalNotices();

}  // namespace verko::services
