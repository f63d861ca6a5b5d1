// Renders the option dialogs of the calculation screens, the repeat dialog and the input
// calculator in Japanese and in English to PNG files for the documentation:
// tarvel_<form>_<ja|en>.png.
//
//   tarvel_dialog_screenshots [output folder] [program folder]
//
// The output folder is docs/screens of the source tree and the program folder (words files)
// the build's, unless given. Runs without a display.

#include <QApplication>
#include <QDialog>
#include <QPushButton>
#include <filesystem>
#include <functional>
#include <iostream>
#include <memory>
#include <string>

#include "platform/appdata/customize_file.h"
#include "platform/appdata/settings.h"
#include "platform/appdata/units.h"
#include "platform/appdata/words.h"
#include "platform/services/message_service.h"
#include "recip/calc/points/program_state.h"
#include "recip/screens/frmInpCalc.h"
#include "recip/screens/option_dialog_forms.h"
#include "recip/screens/screens.h"
#include "recip/shared_layers.h"

namespace fs = std::filesystem;
using namespace verko::recip;

namespace {

struct Language {
    const char* word;  // columns 6-9 of the edition code
    const char* suffix;
};
constexpr Language kLanguages[] = {{"Wjpn", "ja"}, {"Wusa", "en"}};

// The settings a program start leaves, in the given display language, and the values the
// dialogs open with.
void StartSettings(std::string_view languageWord) {
    App().gEnvironmentText = std::string(kDefaultEditionCode);
    App().gEnvironmentText.replace(5, 4, languageWord);
    ReadCustomSettings();
    ReadFontSettings();
    SelectLanguageFiles();
    App().gCapacityUnit = "kcal/h";
    ProgramState& p = Program();
    p.gTotalSuperheat = 10;
    p.gEvaporatorSuperheat = 3;
    p.gSuperheatUnit = "degC";
    p.gDischargeDrop = 0.2f;
    p.gSuctionDrop = 0.1f;
    p.gPdUnit = "kgf/cm2A";
    p.gPsUnit = "kgf/cm2A";
    p.gVolEffFactor = 0.95f;
    p.gPowerFactor = 1;
    p.gSideLoad = 3024;
    p.gRepeatTcStart = 35;
    p.gRepeatTeStart = -15;
    p.gRepeatRpmStart = 1000;
    p.gTcUnit = "degC";
    p.gTeUnit = "degC";
    p.gRepeatStage = -1;  // the compound screen's dialog, with its stage frame
}

bool Save(QWidget& form, const fs::path& png) {
    form.show();
    QApplication::processEvents();
    const bool saved = form.grab().save(QString::fromStdString(png.string()), "PNG");
    if (saved)
        std::cout << png.string() << '\n';
    else
        std::cerr << "cannot write " << png << '\n';
    form.close();
    return saved;
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    app.setQuitOnLastWindowClosed(false);
    const fs::path output = argc > 1 ? fs::path(argv[1]) : fs::path(VERKO_SOURCE_DIR) / "docs" / "screens";
    const fs::path programFolder = argc > 2 ? fs::path(argv[2]) : fs::path(VERKO_BUILD_PROGRAM_DIR);

    verko::services::RecordingMessageService messages;
    ProgramServices services;
    services.shared.messages = &messages;
    const ScopedProgramServices installed(std::move(services));
    SetProgramFolder(programFolder);

    std::error_code error;
    fs::create_directories(output, error);
    int failures = 0;
    const std::pair<const char*, std::function<std::unique_ptr<QWidget>()>> forms[] = {
        {"frmShSetting", [] { return std::make_unique<frmShSetting>(); }},
        {"frmDropPress", [] { return std::make_unique<frmDropPress>(); }},
        {"frmOptionFactor", [] { return std::make_unique<frmOptionFactor>(); }},
        {"frmSideLoad", [] { return std::make_unique<frmSideLoad>(); }},
        {"frmRepeat", [] { return std::make_unique<frmRepeat>(); }},
        {"frmInpCalc",
         [] {
             auto calc = std::make_unique<frmInpCalc>();
             for (QPushButton* b : {calc->btnNum[1], calc->btnNum[2], calc->btnPoint[1], calc->btnNum[5]})
                 b->click();
             return calc;
         }},
    };
    for (const Language& language : kLanguages) {
        for (const auto& [name, make] : forms) {
            StartSettings(language.word);
            const std::unique_ptr<QWidget> form = make();
            if (!Save(*form, output / ("tarvel_" + std::string(name) + "_" + language.suffix + ".png")))
                ++failures;
        }
    }
    for (const auto& shown : messages.shown) std::cerr << "message: " << shown.text << '\n';
    return failures == 0 ? EXIT_SUCCESS : EXIT_FAILURE;
}
