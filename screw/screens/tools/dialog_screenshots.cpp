// Pictures of the screw program's option dialogs for docs/screens: run in the program
// folder with the display language as argument ("ja" or "en"); each dialog is opened over
// the single-stage screen (the rotor dialog as for separate high- and low-stage machines)
// and saved as halvik_<form>_<language>.png in the given directory. Runs without a display
// (QT_QPA_PLATFORM=offscreen): every message box the program raises on the way (a missing
// settings file at start, say) is written to the standard error and answered at once, so
// no box waits for a click that cannot come.

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QPixmap>
#include <QPushButton>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>

#include "platform/services/message_service.h"
#include "screw/calc/language_texts.h"
#include "screw/calc/program_state.h"
#include "screw/calc/qt/text_user_interface.h"
#include "screw/calc/screen_model.h"
#include "screw/screens/calc_screen.h"
#include "screw/screens/dialogs/frmAnyVi.h"
#include "screw/screens/dialogs/frmCustomize.h"
#include "screw/screens/dialogs/frmOil.h"
#include "screw/screens/dialogs/frmOilCooler.h"
#include "screw/screens/dialogs/frmOptionFactor.h"
#include "screw/screens/dialogs/frmPassword.h"
#include "screw/screens/dialogs/frmQKDini.h"
#include "screw/screens/dialogs/frmRotor.h"
#include "screw/screens/dialogs/frmSideLoad.h"
#include "screw/screens/dialogs/frmSuperHeat.h"
#include "screw/screens/dialogs/frmVersion.h"
#include "screw/screens/frmStart.h"
#include "screw/screens/screens.h"
#include "screw/screens/startup.h"

using namespace verko::screw;

namespace {

// Tells what a box says and gives its first button as the answer.
class LoggedMessages final : public verko::services::MessageService {
  public:
    verko::services::MessageAnswer MessageBox(std::string_view text, std::string_view title,
                                              verko::services::MessageButtons buttons,
                                              verko::services::MessageIcon) override {
        std::fprintf(stderr, "halvik_dialog_screenshots: box \"%s\": %s\n", std::string(title).c_str(),
                     std::string(text).c_str());
        switch (buttons) {
            case verko::services::MessageButtons::kYesNo:
            case verko::services::MessageButtons::kYesNoCancel:
                return verko::services::MessageAnswer::kYes;
            default:
                return verko::services::MessageAnswer::kOk;
        }
    }
    void Beep() override {}
};

void Save(QDialog& dialog, const QString& dir, const QString& name, const QString& language) {
    dialog.show();
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
    dialog.grab().save(QDir(dir).filePath(QStringLiteral("halvik_%1_%2.png").arg(name, language)));
    dialog.reject();
}

}  // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    if (argc < 3) return 2;
    const QString language = QString::fromLatin1(argv[1]);
    const QString dir = QString::fromLocal8Bit(argv[2]);
    LoggedMessages messages;
    verko::services::SetMessageService(&messages);
    verko::services::SetProgramTitle("Halvik");
    QtTextUserInterface ui;
    CurrentTextServices().ui = &ui;
    InstanceLock lock;
    frmStart* start = Main(State(), lock);
    if (!start) return 1;
    start->cmd3DAction[0]->click();
    QApplication::processEvents();
    CalcScreen* screen = OpenCalculationScreen();
    if (!screen) return 1;
    ScrewState& s = State();
    s.gEnvLine.replace(5, 4, language == QLatin1String("en") ? "Wusa" : "Wjpn");
    screen->ApplyLanguage();
    s.gSh = 5;
    MenuEntryModel sideLoad;
    {
        frmOil d(s, screen);
        Save(d, dir, QStringLiteral("frmOil"), language);
    }
    {
        frmOilCooler d(s, screen);
        Save(d, dir, QStringLiteral("frmOilCooler"), language);
    }
    {
        frmOptionFactor d(s, screen);
        Save(d, dir, QStringLiteral("frmOptionFactor"), language);
    }
    {
        frmDropPress d(s, screen, "MPaA", "MPaA");
        Save(d, dir, QStringLiteral("frmDropPress"), language);
    }
    {
        frmSuperHeat d(s, screen, "K");
        Save(d, dir, QStringLiteral("frmSuperHeat"), language);
    }
    {
        frmSideLoad d(s, screen, sideLoad);
        Save(d, dir, QStringLiteral("frmSideLoad"), language);
    }
    {
        frmCustomize d(s, screen, false, false);
        Save(d, dir, QStringLiteral("frmCustomize"), language);
    }
    {
        frmAnyVi d(s, screen, nullptr);
        Save(d, dir, QStringLiteral("frmAnyVi"), language);
    }
    {
        // Separate high- and low-stage machines: both stages' frames, each with its caption.
        const std::int16_t kind = s.gCalcKind;
        const std::string seriesH = s.gSeriesH, seriesL = s.gSeriesL;
        s.gCalcKind = 2;
        s.gSeriesH = s.gSeriesL = "PN/R";
        frmRotor d(s, screen);
        Save(d, dir, QStringLiteral("frmRotor"), language);
        s.gCalcKind = kind;
        s.gSeriesH = seriesH;
        s.gSeriesL = seriesL;
    }
    {
        ServiceMenusModel menus;
        frmPassword d(s, screen, s.gSeriesH, menus);
        Save(d, dir, QStringLiteral("frmPassword"), language);
        frmOptionClear clear(s, screen, menus, nullptr);
        Save(clear, dir, QStringLiteral("frmOptionClear"), language);
    }
    {
        // A 10T/11T machine with another refrigerant than ammonia: every frame has a choice.
        const std::string series = s.gSeriesH, size = s.gSizeH, ref = s.gRef, mode = s.gQKDMode;
        s.gSeriesH = "10T/11T";
        s.gSizeH = "10 ";
        s.gRef = "R22";
        s.gQKDMode = "O";
        frmQKDini d(s, screen);
        Save(d, dir, QStringLiteral("frmQKDini"), language);
        s.gSeriesH = series;
        s.gSizeH = size;
        s.gRef = ref;
        s.gQKDMode = mode;
    }
    {
        frmVersion d(s, screen);
        Save(d, dir, QStringLiteral("frmVersion"), language);
    }
    return 0;
}
