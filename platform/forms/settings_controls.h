#pragma once
// Procedures of the start-up settings that work on controls: the catalogue-mode menu and
// label, the English-display item, the unit-system menu, and file problems shown as
// message boxes.

#include <QAction>
#include <QLabel>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "platform/appdata/settings.h"

namespace verko::forms {

// Reads record 1 of the program's user file (`ReadProgramState` of the application layer): `index`
// takes its catalogue-mode index; the label is shown when its edition-label flag is -1.
void ReadProgramState(std::string_view userFileName, QLabel* editionLabel, std::int16_t& index);

// Unchecks the five catalogue-mode items `mnuPerformance(0..4)`; for an index of 0..4
// sets the label to the mode's two letters, writes the mode's region word into the
// environment text and checks the index's item.
void SelectCatalogueMode(std::span<QAction* const> items, QLabel* editionLabel, std::int16_t index,
                         std::string& environmentText);

// Sets the label from the region word of the environment text; any other word leaves it.
void ShowCatalogueModeLabel(QLabel* editionLabel, std::string_view environmentText);

// Switches the language field of the environment text and the check mark of the
// English-display item: unchecked becomes "Wusa" and checked, checked "Wjpn" and unchecked.
void ToggleDisplayLanguage(QAction* englishItem, std::string& environmentText);

// Unchecks the three items `mnuUnit(0..2)`; for index 0, 1, 2 checks its item and sets
// `unitSystem` to "SI", "GI", "FI"; any other index leaves the text.
void SelectUnitSystemMenu(std::span<QAction* const> items, std::int16_t index, std::string& unitSystem);

// Shows a file problem the application layer reports in a message box of the platform
// message service (the standard service set's handler).
appdata::FileProblemHandler FileProblemsAsMessages();

}  // namespace verko::forms
