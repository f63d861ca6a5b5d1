#pragma once
// What the launcher's windows share: numbered message boxes, the read-only text viewer
// for the instructions and the revision history, the font dialog, putting the launcher's
// font on windows and controls, and the end of the launcher.

#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

class QWidget;

namespace verko::launcher {

// Message n of the message file in a box with its title and style, after the beep; the
// default pointer while it is open, the previous one after. A `detail` (why a file could
// not be written) follows the message on a line of its own.
void ShowFileMessage(std::int16_t n, std::string_view detail = {});

// Opens the file of a text kind ("Ins", "His") in our own read-only viewer, word-wrapped.
// A file that cannot be named or read shows message 6 and opens nothing.
void OpenTextInViewer(std::string_view kind);
// Closes the viewer the launcher opened last, if it is still open; never reports anything.
void CloseTextViewer();
// The viewer opened last and still open, or nullptr.
QWidget* OpenViewer();

// The font dialog seeded with the font of `form` (the fallback font for no form). OK:
// `gLauncherFont` takes the chosen font (the colour stays) and the font file is written;
// true when written, false when it could not be. Cancel: nothing is written, nothing
// returned, and `gLauncherFont` holds the form's font.
std::optional<bool> ChooseFontDialog(QWidget* form);

// `gLauncherFont` := the fallback font, written to the font file; message 3 when it
// cannot be written.
void TakeDialogFont();

// Start-up: reads the font file; when it cannot be read, message 2 and the font dialog.
// Cancel there writes the fallback font, so that after the start the file exists and can
// be read.
void LoadFontSettings();

// The name and the size of `gLauncherFont` on one control, or on a window and every
// control inside it. A font that cannot be applied shows message 4, the fallback font
// replaces it (and is written) and is applied instead.
void SetControlFont(QWidget& control);
void ApplyFontToAllControls(QWidget& form);

// Ends the launcher: every window closes and the event loop ends. Tests install their own
// handler; an empty one restores the default. Returns the one it replaces.
void EndLauncher();
std::function<void()> SetLauncherEndHandler(std::function<void()> handler);

}  // namespace verko::launcher
