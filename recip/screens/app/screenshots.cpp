// Renders the three calculation screens in Japanese and in English, each from the real
// form as it stands after its load and after its default point is calculated, into PNG
// files for the documentation: tarvel_<form>_<ja|en>.png and tarvel_<form>_<ja|en>_calculated.png.
// Each screen is opened as a user opens it: the program starts as the launcher starts it
// for the shipped edition, and its start window's picture is clicked. Prints the name of
// each file written and, under a calculated screen with one result strip, the point it
// shows ("shows <model> <capacity> <unit> <shaft power> <unit>").
//
//   tarvel_screenshots [output folder]
//
// The output folder is docs/screens of the source tree unless given. The program runs in a
// temporary program folder with the build's refrigerant library and the shipped words
// files. Runs without a display.

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QMainWindow>
#include <QPixmap>
#include <QPushButton>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>

#include "platform/appdata/customize_file.h"
#include "platform/appdata/settings.h"
#include "platform/appdata/words.h"
#include "platform/automation/class_loader.h"
#include "platform/services/message_service.h"
#include "platform/testing/program_folder.h"
#include "recip/calc/points/program_state.h"
#include "recip/calc/points/screen_state.h"
#include "recip/screens/calculation_screen.h"
#include "recip/screens/frmTarvel.h"
#include "recip/screens/screens.h"
#include "recip/screens/startup.h"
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

// A start of the program as the launcher leaves it for the shipped edition in the given
// display language: the environment file written, no settings or results of an earlier
// start. The start window's load reads them as at every start.
frmTarvel* StartAsFromTheLauncher(const fs::path& folder, std::string_view languageWord) {
    std::string edition(kDefaultEditionCode);
    edition.replace(5, 4, languageWord);
    std::ofstream(folder / "dataenv.dat", std::ios::binary | std::ios::trunc)
        << edition << "\r\nVERKON 4.11p\r\n";
    std::error_code ignored;
    for (const char* left : {"Tarvel.dat", "datarres.tmp", "datascus.dat"})
        fs::remove(folder / left, ignored);
    ResetProgramState();
    return StartTarvel();
}

// The point the picture shows, as its result strip shows it: "shows <model> <capacity>
// <unit> <shaft power> <unit>" and a line end; nothing for a screen of two strips.
std::string ShownResult(const QMainWindow& form) {
    const auto text = [&](const char* name) -> std::optional<std::string> {
        if (const auto* label = form.findChild<QLabel*>(QLatin1String(name)))
            return label->text().toStdString();
        if (const auto* list = form.findChild<QComboBox*>(QLatin1String(name)))
            return list->currentText().toStdString();
        return std::nullopt;
    };
    std::string shown = "shows";
    for (const char* name : {"lblModelIndi", "lblRTIndi", "cboRT", "lblKwIndi", "cboKW"}) {
        const std::optional<std::string> part = text(name);
        if (!part) return {};
        shown += " " + *part;
    }
    return shown + "\n";
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    app.setQuitOnLastWindowClosed(false);
    const fs::path output = argc > 1 ? fs::path(argv[1]) : fs::path(VERKO_SOURCE_DIR) / "docs" / "screens";

    // A message would wait for an answer nobody gives: report it and go on. The screens
    // must not end the generator when they close.
    verko::services::RecordingMessageService messages;
    ProgramServices services;
    services.shared.messages = &messages;
    services.shared.programEnd = [] {};

    // The build's refrigerant library and the shipped words files, in a folder of its own: the
    // build's program folder may hold its user's edition and settings, and stays as it is.
    verko::testing::TempProgramFolder folder;
    folder.AddLibrary("OviVelmicus150.so");
    for (const char* words : {"MaiWordJ.txt", "SubWordJ.txt", "MaiWordE.txt", "SubWordE.txt"})
        folder.AddFile(words);
    SetProgramFolder(folder.Path());
    verko::automation::ComPtr<verko::refrigerant::_OVIVelmic> velmic;
    if (verko::automation::Failed(folder.Classes().Object(verko::refrigerant::kCLSID_OVIVelmic,
                                                          verko::refrigerant::kIID__OVIVelmic, velmic))) {
        std::cerr << "no refrigerant library: " << folder.Classes().LastError() << '\n';
        return EXIT_FAILURE;
    }
    services.refrigerantLibrary = velmic.Get();
    const ScopedProgramServices installed(std::move(services));

    std::error_code error;
    fs::create_directories(output, error);
    int failures = 0;
    for (const Language& language : kLanguages) {
        for (const Screen& screen : kScreens) {
            // The screen's picture in the start window, as a user picks it.
            StartAsFromTheLauncher(folder.Path(), language.word)->cmdRecip[screen.which]->click();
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
                std::cout << ShownResult(*form);
            }
            form->close();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }
    for (const auto& shown : messages.shown) std::cerr << "message: " << shown.text << '\n';
    return failures == 0 ? EXIT_SUCCESS : EXIT_FAILURE;
}
