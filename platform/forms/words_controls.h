#pragma once
// Procedures of the words services that work on controls: the check mark of the
// English-display menu item, and refusing keys typed into combo boxes.

#include <QAction>
#include <QComboBox>
#include <cstdint>

namespace verko::forms {

// Sets the words files from the language field of `gEnvironmentText` and puts the check
// mark of the English-display item (`mnuUSIndi`, `mnuUSindi`) and Qt's own translations in
// step; for a language word none of the two the item and the translations stay as they are.
void SelectLanguageFiles(QAction* englishItem);

// Shows main text 246 in a plain message box and sets the key code to 0, so the key is
// dropped: a combo box takes its value from its list only.
void RejectKeyWithMessage(std::int16_t& keyCode);

// Makes `box` refuse every typed character (also in its edit field; call it after the
// box is made editable) with `RejectKeyWithMessage`. Tab, Enter and Escape keep their
// meaning for focus, default and cancel buttons, and keys that only move through the
// list still work.
void RefuseTypedKeys(QComboBox* box);

}  // namespace verko::forms
