#pragma once
// Qt's own translations of its standard dialogs (the font dialog, save-as, the buttons of
// message boxes), taken from Qt's translations folder for the edition's display language.
// Without the translation files (Debian's qt6-translations-l10n) the dialogs stay English.

#include <QString>
#include <string_view>

namespace verko::services {

// Puts Qt's translation for the display language field in force ("Wjpn": Japanese,
// qtbase_ja) and takes back the one put in force before; any other language leaves Qt's
// English texts. `folder` is Qt's translations folder unless given. Whether a translation
// is now in force.
bool UseQtTranslations(std::string_view language, const QString& folder = {});

}  // namespace verko::services
