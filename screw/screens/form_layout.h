#pragma once
// Placement, fonts, the edition label and the focus behaviour that every form of the
// screw program uses when it loads or a box gets the focus.

#include <cstdint>

class QLabel;
class QWidget;

namespace verko::screw {

struct ScrewState;

// Centred on the screen in whole twips (calculation screens, dialogs, result windows).
void CenterForm(QWidget& form);
// Horizontally centred, 2/5 of the free height from the top (the progress window).
void PlaceFormUpper(QWidget& form);

// Font name and size of gFont on the form or one control. A font that cannot be applied
// shows warning 63, takes the start menu's design font and tries once more.
void ApplyFontToForm(ScrewState& s, QWidget& form);
void ApplyFontToControl(ScrewState& s, QWidget& control);
// The form and every control in it; a font that cannot be applied is passed over quietly.
void ApplyFontToAllControls(const ScrewState& s, QWidget& form);
// gFont := the start menu's design font.
void TakeFontFromStartForm(ScrewState& s);

// The edition label of a calculation screen (caption 48 or 49, "*" while the correction
// factors are not indicated).
void ShowEditionLabel(const ScrewState& s, QLabel& label);

// The focus delegate of every text box: an empty box gets one blank, and the whole text is
// selected so that the first key replaces it. Any other control: nothing.
void OnGotFocus(QWidget* activeControl);

}  // namespace verko::screw
