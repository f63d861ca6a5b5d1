#pragma once
// Start-up of the reciprocating program: the start window's load runs the whole sequence
// (program folder, environment settings, version text, words files, fonts, captions,
// customize settings) before the window is shown. Everything is read from the program
// folder of settings.h, so a test runs the same sequence in a temporary folder.

#include <optional>
#include <string>
#include <string_view>

#include "recip/calc/points/program_state.h"

namespace verko::recip {

class frmTarvel;

// The version text and date of this program are `gVersionText` and `gVersionDate` of its
// state object (recip/calc/points/program_state.h).
inline constexpr std::string_view kVersionDate = "2000-09-29";

// The version text of an edition field: "4.1" for "Lfac", "4.1  XE" (seven characters) for
// "Leur"; nothing for any other field, which keeps the text in force.
std::optional<std::string> VersionTextForEdition(std::string_view editionField);

// Sets `gVersionText` from the edition field of `gEnvironmentText` and `gVersionDate`.
void SetVersionFromEdition();

// The start-up sequence, run as the start window's load: hourglass, centre the window,
// program folder, environment settings, version text, words files (with the check mark of
// the English-display item), font settings, fonts and captions of the window, the
// catalogue-mode label shown for in-house users, customize settings and the unit system
// in force, default pointer.
void RunStartupSequence(frmTarvel& window);

// The program's start: builds the start window and runs its load. The window deletes
// itself when it closes; the caller shows it.
frmTarvel* StartTarvel();

}  // namespace verko::recip
