#pragma once
// Services every window of the programs shares: placing a window on the
// screen, the user's font on windows and controls, and handing a box's text to the input
// calculator and back.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "platform/appdata/app_state.h"

class QAbstractButton;
class QObject;
class QWidget;

namespace verko::forms {

// ---- Placement ---------------------------------------------------------------------------

// Centred on the screen: the start window, the single-stage screen and every dialog but
// the input calculator.
void CenterFormOnScreen(QWidget& form);
// Centred, then moved right by Int(width) \ 40 and down by Int(height) \ 20 twips (the
// single-unit two-stage screen).
void CenterFormCascade1(QWidget& form);
// Centred, then moved by twice those steps (the compound screen).
void CenterFormCascade2(QWidget& form);

// ---- Fonts -------------------------------------------------------------------------------

// Shown when the font of the font settings is refused: the fixed text in the Japanese display,
// its English counterpart in the English display.
inline constexpr std::string_view kFontRefusedMessage = "フォント名が不適当です。[modFrmFontStyle]";
inline constexpr std::string_view kFontRefusedMessageEnglish =
    "The font name is unsuitable. [modFrmFontStyle]";
std::string FontRefusedText();

// Font name `gFontName` and the numeric value of `gFontSize` on the window or on one
// control; the style and the fonts of the controls inside stay. A refused font of the font
// settings file restores the default pointer and shows FontRefusedText() followed by the
// file's name and the reason in the display language, once: the standard font (the one
// taken without a file) replaces it in the settings and goes on. Should the standard font
// itself be refused, FontRefusedText() alone is shown (once per run) and the widget keeps
// its own font. False when no font could be put on it.
bool SetFormFontFromSettings(QWidget& form);
bool SetControlFontFromSettings(QWidget& control);

// ---- Calculator hand-off ---------------------------------------------------------------

// The hand-off text `gCalculatorText` and the calculator's place `gCalculatorLeft`,
// `gCalculatorTop` are members of the program's state object (platform/appdata/app_state.h).

// Right-click beside a box: x, y are the pointer position on the form in twips of the
// form's client area. A hit lies in the control's horizontal extent and either in the band
// up to 0.7 control heights above it or between 0.7 and 1.7 heights below its top. On a
// hit sets gCalculatorLeft/Top to the control's top right corner on the screen and hit to
// -1; otherwise hit is 0 and they stay.
void HitTestControl(const QWidget& form, const QWidget& control, float x, float y, std::int16_t& hit);

// Shows the input calculator modally; a member of the program's service set
// (service_set.h), which tests replace with one that answers at once. It reads and writes
// gCalculatorText.
using CalculatorDialog = std::function<void()>;

// gCalculatorText := the control's text; the calculator; the control's text :=
// gCalculatorText (unchanged when cancelled); gCalculatorText := "". The caller then runs
// the control's own commit. Controls: line edits, labels, buttons, combo boxes (edit
// text, or the matching item of a list-only box). Without a calculator in the service set
// the text comes back unchanged.
void EditWithCalculator(QWidget& control);

// The text of a control as the calculator sees it, and writing it back.
std::string ControlText(const QWidget& control);
void SetControlText(QWidget& control, std::string_view text);

// ---- Option buttons ----------------------------------------------------------------------

// Runs `chosen` when the user chooses the option (mouse, space or arrow keys), but not when
// the option clicked was already the chosen one: a second click changes nothing, so it must
// not run the option's handler again and undo what was set under it.
void OnOptionChosen(QAbstractButton& option, QObject& context, std::function<void()> chosen);

}  // namespace verko::forms
