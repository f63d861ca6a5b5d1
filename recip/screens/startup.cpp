/*
 * Starts the reciprocating program: StartTarvel builds the start window, and the window's load
 * goes through RunStartupSequence. The steps depend on their order, since the version text is
 * derived from the environment text and the captions and fonts come after the language and font
 * settings. The results are left in the shared App() and Program() state.
 */
#include "recip/screens/startup.h"

#include <QLabel>

#include "platform/appdata/customize_file.h"
#include "platform/appdata/settings.h"
#include "platform/appdata/units.h"
#include "platform/forms/form_services.h"
#include "platform/forms/words_controls.h"
#include "platform/services/busy_pointer.h"
#include "recip/calc/points/program_state.h"
#include "recip/program_files.h"
#include "recip/screens/frmTarvel.h"
#include "recip/shared_layers.h"

namespace verko::recip {

std::optional<std::string> VersionTextForEdition(std::string_view editionField) {
    if (editionField == "Lfac") return std::string("4.1");
    // Two blanks: the European version text is seven characters long.
    if (editionField == "Leur") return std::string("4.1  XE");
    return std::nullopt;
}

void SetVersionFromEdition() {
    // An unknown edition yields no text, so gVersionText keeps its value, while the date is set in
    // either case.
    if (std::optional<std::string> text = VersionTextForEdition(EditionField(App().gEnvironmentText)))
        Program().gVersionText = std::move(*text);
    Program().gVersionDate = kVersionDate;
}

void RunStartupSequence(frmTarvel& window) {
    services::ShowHourglass();
    CenterFormOnScreen(window);
    ChangeToProgramFolder();
    LoadEnvironmentSettings(kUserFileName);
    SetVersionFromEdition();
    SelectLanguageFiles(window.mnuUSindi);
    // A missing font file leaves the default font in the font settings (settings.h).
    ReadFontSettings();

    SetFormFontFromSettings(window);
    for (QLabel* label : window.lblRecip) SetControlFontFromSettings(*label);
    SetControlFontFromSettings(*window.lblEdition);
    window.ApplyCaptions();
    window.lblEdition->setVisible(App().gShowEdition != 0);

    ReadCustomSettings();
    // Taken after ReadCustomSettings, so the unit system comes from the texts just read.
    App().gUnitSystem = App().gCustomTexts[1];
    services::ShowDefaultPointer();
}

frmTarvel* StartTarvel() {
    auto* window = new frmTarvel();
    window->Form_Load();
    return window;
}

}  // namespace verko::recip
