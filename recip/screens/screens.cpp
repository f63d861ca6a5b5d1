/*
 * Builds and shows the calculation screens and keeps the program-wide state behind them: the open
 * screen and an optional refrigerant library. ShowCalculationScreen makes the form, remembers it
 * in gOpenScreen and loads it before showing it; OpenCalculationScreen and UpdateCycleDiagram
 * reach it through that pointer. gScreenVelmic is swapped together with the shared services, and
 * without it ScreenRefrigerantLibrary falls back to ProgramVelmic.
 */
#include "recip/screens/screens.h"

#include <QCoreApplication>
#include <QPointer>

#include "platform/appdata/settings.h"
#include "platform/services/busy_pointer.h"
#include "platform/services/program_start.h"
#include "recip/calc/curves/refrigerant_access.h"
#include "recip/calc/points/program_state.h"
#include "recip/calc/points/screen_state.h"
#include "recip/screens/frmReCom.h"
#include "recip/screens/frmReSepa.h"
#include "recip/screens/frmResin.h"
#include "recip/shared_layers.h"

namespace verko::recip {

namespace {

// The screw program's executable in the program folder.

QPointer<CalculationScreenForm> gOpenScreen;
refrigerant::_OVIVelmic* gScreenVelmic = nullptr;

CalculationScreenForm* NewScreen(int which) {
    switch (which) {
        case kSingleStageScreen:
            return new frmResin;
        case kUnitTwoStageScreen:
            return new frmReCom;
        case kCompoundScreen:
            return new frmReSepa;
        default:
            return nullptr;
    }
}

}  // namespace

void ShowCalculationScreen(int which) {
    CalculationScreenForm* screen = NewScreen(which);
    if (!screen) return;
    // Unloading a screen ends it: the next showing starts from its design again.
    screen->setAttribute(Qt::WA_DeleteOnClose);
    // Set before Form_Load, so code that runs during the load already finds this screen. The
    // QPointer turns null by itself when the closed screen is deleted.
    gOpenScreen = screen;
    screen->Form_Load();
    screen->show();
}

QMainWindow* OpenCalculationScreen() {
    return gOpenScreen.data();
}

ProgramServices InstallProgramServices(ProgramServices services) {
    ProgramServices previous;
    previous.shared = forms::InstallServices(std::move(services.shared));
    previous.refrigerantLibrary = std::exchange(gScreenVelmic, services.refrigerantLibrary);
    return previous;
}

refrigerant::_OVIVelmic* ScreenRefrigerantLibrary(rt::Reason* why) {
    return gScreenVelmic ? gScreenVelmic : ProgramVelmic(why);
}

void UpdateCycleDiagram(float intermediateSuperheat, float intermediateSubcooling,
                        std::int16_t directExpansionFlag) {
    CalculationScreenForm* screen = gOpenScreen.data();
    // These digits are not the CalculationScreenKind values: the single-stage screen is digit 3
    // here but kind 0. With no screen open, or one of another class, the cast gives null and
    // nothing is drawn.
    switch (ScreenDigit(Program().gScreenCode)) {
        case 1:
            if (auto* form = qobject_cast<frmReCom*>(screen))
                form->UpdateCycleDiagram(intermediateSuperheat, intermediateSubcooling, directExpansionFlag);
            break;
        case 2:
            if (auto* form = qobject_cast<frmReSepa*>(screen))
                form->UpdateCycleDiagram(intermediateSuperheat, intermediateSubcooling, directExpansionFlag);
            break;
        case 3:
            if (auto* form = qobject_cast<frmResin*>(screen))
                form->UpdateCycleDiagram(intermediateSuperheat, intermediateSubcooling, directExpansionFlag);
            break;
        default:
            break;
    }
}

}  // namespace verko::recip
