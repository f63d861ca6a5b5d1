// Pictures of the screw program's option dialogs for docs/screens: run in the program
// folder with the display language as argument ("ja" or "en"); each dialog is opened over
// the single-stage screen (the factor dialog over the compound screen as well) and saved
// as halvik_<form>_<language>.png in the given directory.

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QPixmap>
#include <QPushButton>
#include <functional>
#include <memory>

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
#include "screw/screens/dialogs/frmRotor.h"
#include "screw/screens/dialogs/frmSideLoad.h"
#include "screw/screens/dialogs/frmSuperHeat.h"
#include "screw/screens/dialogs/frmVersion.h"
#include "screw/screens/frmStart.h"
#include "screw/screens/screens.h"
#include "screw/screens/startup.h"

using namespace verko::screw;

namespace {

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
    verko::services::SetMessageService(nullptr);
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
        frmRotor d(s, screen);
        Save(d, dir, QStringLiteral("frmRotor"), language);
    }
    {
        ServiceMenusModel menus;
        frmPassword d(s, screen, s.gSeriesH, menus);
        Save(d, dir, QStringLiteral("frmPassword"), language);
        frmOptionClear clear(s, screen, menus, nullptr);
        Save(clear, dir, QStringLiteral("frmOptionClear"), language);
    }
    {
        frmVersion d(s, screen);
        Save(d, dir, QStringLiteral("frmVersion"), language);
    }
    return 0;
}
