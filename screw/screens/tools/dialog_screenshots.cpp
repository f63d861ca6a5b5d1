// Pictures of the screw program's option dialogs for docs/screens: run with the display
// language as argument ("ja" or "en") and the output folder; each dialog is opened over the
// single-stage screen (the rotor dialog as for separate high- and low-stage machines) and
// saved as halvik_<form>_<language>.png there. The program starts as after the launcher in
// the language it draws: in a temporary program folder of the build's libraries and the
// shipped data, with the environment file the launcher writes for the shipped edition in
// that language and the launcher's font file, so that no settings file of the build changes. Runs without a
// display (QT_QPA_PLATFORM=offscreen): a message box the program raises on the way (none is
// expected) is written to the standard error and answered at once, so no box waits for a
// click that cannot come.

#include <unistd.h>

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QPixmap>
#include <QPushButton>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "launcher/edition.h"
#include "launcher/font_settings.h"
#include "platform/appdata/settings.h"
#include "platform/automation/class_loader.h"
#include "platform/automation/registry.h"
#include "platform/services/message_service.h"
#include "platform/testing/program_folder.h"
#include "screw/calc/engutil_objects.h"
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
namespace fs = std::filesystem;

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

// A program folder of the build's libraries with their registry and the data as shipped (the
// build's own folder may hold its user's edition and settings), in which the launcher's start
// has written the environment file of `languageWord` and the font file.
class StartedFolder {
  public:
    explicit StartedFolder(std::string_view languageWord) : path_(FreshFolder()) {
        const fs::path build = verko::testing::BuildProgramFolder();
        for (const char* name : {"OviVelmicus150.so", "Ovirilous160.so", "EngUtil.so",
                                 verko::automation::kRegistryFileName, verko::automation::kLibraryProbeName})
            fs::copy_file(build / name, path_ / name);
        for (const std::string& name : verko::testing::ShippedDataFiles())
            fs::copy_file(verko::testing::ShippedDataFolder() / name, path_ / name);
        verko::appdata::SetProgramFolder(path_);
        // The program's objects come from the libraries of this folder, not of the tool's own;
        // they live to the end of the program, and so does their loader.
        auto* classes = new verko::automation::ClassLoader(path_);
        State().UseClassLoader(classes);
        UseEngUtilLoader(classes);
        namespace launcher = verko::launcher;
        launcher::LoadEditionSettings();
        launcher::gEditionCode.Lang = std::string(languageWord);
        launcher::WriteEnvironmentFile();
        launcher::gLauncherFont = launcher::kFallbackFont;
        launcher::WriteFontSettings();
    }
    ~StartedFolder() {
        verko::appdata::SetProgramFolder({});
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }
    StartedFolder(const StartedFolder&) = delete;
    StartedFolder& operator=(const StartedFolder&) = delete;

  private:
    // A new folder of this user's own, so that nothing planted under a foreseeable name is
    // written through.
    static fs::path FreshFolder() {
        std::string pattern = (fs::temp_directory_path() / "halvik_dialog_screenshots_XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr)
            throw fs::filesystem_error("mkdtemp", std::error_code(errno, std::generic_category()));
        return pattern;
    }
    fs::path path_;
};

}  // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    if (argc < 3) return 2;
    const QString language = QString::fromLatin1(argv[1]);
    const QString dir = QString::fromLocal8Bit(argv[2]);
    QDir().mkpath(dir);
    LoggedMessages messages;
    verko::services::SetMessageService(&messages);
    verko::services::SetProgramTitle("Halvik");
    QtTextUserInterface ui;
    CurrentTextServices().ui = &ui;
    const StartedFolder folder(language == QLatin1String("en") ? "Wusa" : "Wjpn");
    InstanceLock lock;
    frmStart* start = Main(State(), lock);
    if (!start) return 1;
    start->cmd3DAction[0]->click();
    QApplication::processEvents();
    CalcScreen* screen = OpenCalculationScreen();
    if (!screen) return 1;
    ScrewState& s = State();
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
