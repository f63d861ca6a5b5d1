// Renders the three calculation screens in Japanese and in English, each from the real
// form as it stands after its load and after its default point is calculated, into PNG
// files for the documentation: tarvel_<form>_<ja|en>.png and tarvel_<form>_<ja|en>_calculated.png.
//
//   tarvel_screenshots [output folder] [program folder]
//
// The output folder is docs/screens of the source tree and the program folder (words
// files, refrigerant library) the build's, unless given. Runs without a display.

#include <QApplication>
#include <QMainWindow>
#include <QPixmap>
#include <QPushButton>
#include <filesystem>
#include <iostream>
#include <string>

#include "platform/appdata/customize_file.h"
#include "platform/appdata/settings.h"
#include "platform/appdata/words.h"
#include "platform/automation/class_loader.h"
#include "platform/services/message_service.h"
#include "recip/calc/points/screen_state.h"
#include "recip/screens/calculation_screen.h"
#include "recip/screens/screens.h"
#include "recip/shared_layers.h"
#include "refrigerant/ovivelmic.h"

namespace fs = std::filesystem;

namespace {

using namespace verko::recip;

struct Screen {
    int which;
    const char* form;
};
constexpr Screen kScreens[] = {
    {kSingleStageScreen, "frmResin"}, {kUnitTwoStageScreen, "frmReCom"}, {kCompoundScreen, "frmReSepa"}};

struct Language {
    const char* word;  // columns 6-9 of the edition code
    const char* suffix;
};
constexpr Language kLanguages[] = {{"Wjpn", "ja"}, {"Wusa", "en"}};

// The settings a program start leaves, from the files of the program folder (defaults
// where a file is missing), in the given display language with the edition label shown.
void StartSettings(std::string_view languageWord) {
    App().gEnvironmentText = std::string(kDefaultEditionCode);
    App().gEnvironmentText.replace(5, 4, languageWord);
    App().gShowEdition = -1;
    App().gAutoCalcChecked = 0;
    ReadCustomSettings();
    ReadFontSettings();
    SelectLanguageFiles();
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    app.setQuitOnLastWindowClosed(false);
    const fs::path output = argc > 1 ? fs::path(argv[1]) : fs::path(VERKO_SOURCE_DIR) / "docs" / "screens";
    const fs::path programFolder = argc > 2 ? fs::path(argv[2]) : fs::path(VERKO_BUILD_PROGRAM_DIR);

    // A message would wait for an answer nobody gives: report it and go on. The screens
    // must not end the generator when they close.
    verko::services::RecordingMessageService messages;
    ProgramServices services;
    services.shared.messages = &messages;
    services.shared.programEnd = [] {};

    SetProgramFolder(programFolder);
    verko::automation::ClassLoader classes(programFolder);
    verko::automation::ComPtr<verko::refrigerant::_OVIVelmic> velmic;
    if (verko::automation::Failed(classes.Object(verko::refrigerant::kCLSID_OVIVelmic,
                                                 verko::refrigerant::kIID__OVIVelmic, velmic))) {
        std::cerr << "no refrigerant library in " << programFolder << ": " << classes.LastError() << '\n';
        return EXIT_FAILURE;
    }
    services.refrigerantLibrary = velmic.Get();
    const ScopedProgramServices installed(std::move(services));

    std::error_code error;
    fs::create_directories(output, error);
    int failures = 0;
    for (const Language& language : kLanguages) {
        for (const Screen& screen : kScreens) {
            StartSettings(language.word);
            ShowCalculationScreen(screen.which);
            QMainWindow* form = OpenCalculationScreen();
            if (!form) return EXIT_FAILURE;
            QApplication::processEvents();
            const auto save = [&](const std::string& name) {
                QApplication::processEvents();
                const fs::path png = output / ("tarvel_" + name + ".png");
                if (form->grab().save(QString::fromStdString(png.string()), "PNG")) {
                    std::cout << png.string() << '\n';
                } else {
                    std::cerr << "cannot write " << png << '\n';
                    ++failures;
                }
            };
            save(std::string(screen.form) + "_" + language.suffix);
            // The same screen after its default point is calculated.
            if (auto* calculation = qobject_cast<CalculationScreenForm*>(form)) {
                calculation->cmdCalc->click();
                save(std::string(screen.form) + "_" + language.suffix + "_calculated");
            }
            form->close();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }
    for (const auto& shown : messages.shown) std::cerr << "message: " << shown.text << '\n';
    return failures == 0 ? EXIT_SUCCESS : EXIT_FAILURE;
}
