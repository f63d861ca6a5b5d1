// Renders the launcher's splash window, start menu and version window in Japanese and in
// English, each from the real form after its load, into PNG files for the documentation:
// verkon_<form>_<ja|en>.png.
//
//   verkon_screenshots [output folder] [program folder]
//
// The output folder is docs/screens of the source tree and the program folder (the
// launcher's text files) the build's, unless given; the program folder is copied to a
// temporary folder first, so no settings file of it changes. Runs without a display.

#include <unistd.h>

#include <QApplication>
#include <QPixmap>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

#include "launcher/font_settings.h"
#include "launcher/frmOpening_2.h"
#include "launcher/frmStart.h"
#include "launcher/frmVersion.h"
#include "launcher/launcher_ui.h"
#include "launcher/startup.h"
#include "platform/appdata/settings.h"
#include "platform/services/message_service.h"

namespace fs = std::filesystem;

int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const fs::path output = argc > 1 ? fs::path(argv[1]) : fs::path(VERKO_SOURCE_DIR) / "docs" / "screens";
    const fs::path source = argc > 2 ? fs::path(argv[2]) : fs::path(VERKO_SOURCE_DIR) / "data";
    const fs::path folder = fs::temp_directory_path() / ("verkon_screenshots_" + std::to_string(::getpid()));
    fs::create_directories(folder);
    fs::create_directories(output);
    for (const auto& entry : fs::directory_iterator(source))
        if (entry.is_regular_file()) fs::copy_file(entry.path(), folder / entry.path().filename());
    verko::appdata::SetProgramFolder(folder);
    verko::services::RecordingMessageService quiet;
    verko::services::SetMessageService(&quiet);
    verko::launcher::SetLauncherEndHandler([] {});
    verko::launcher::gSplashIntervalMs = 24 * 3600 * 1000;  // the splash stays until grabbed

    int failures = 0;
    const auto save = [&](QWidget& window, const std::string& name) {
        const fs::path file = output / name;
        if (!window.grab().save(QString::fromStdString(file.string()))) {
            std::cerr << "cannot write " << file << '\n';
            ++failures;
        }
    };
    const std::pair<const char*, const char*> languages[] = {{"Ejpn_Wjpn_Pjpn_Upcg_Lfac", "ja"},
                                                             {"Eusa_Wusa_Pusa_Upcg_Lfac", "en"}};
    for (const auto& [edition, suffix] : languages) {
        std::ofstream(folder / "edition.dat", std::ios::binary | std::ios::trunc) << edition << "\r\n";
        std::ofstream(folder / "datafont.dat", std::ios::binary | std::ios::trunc)
            << verko::launcher::FontFileBytes(verko::launcher::kFallbackFont);
        if (!verko::launcher::Main()) return 1;
        QCoreApplication::processEvents();
        save(*verko::launcher::SplashWindow(), std::string("verkon_frmOpening_2_") + suffix + ".png");
        verko::launcher::ShowStartMenu();
        QCoreApplication::processEvents();
        verko::launcher::frmStart* menu = verko::launcher::StartMenu();
        save(*menu, std::string("verkon_frmStart_") + suffix + ".png");
        {
            verko::launcher::frmVersion version(menu);
            version.Form_Load();
            version.show();
            QCoreApplication::processEvents();
            save(version, std::string("verkon_frmVersion_") + suffix + ".png");
        }
        menu->close();
        QCoreApplication::processEvents();
    }
    for (const auto& shown : quiet.shown) std::cerr << "message: " << shown.text << '\n';
    fs::remove_all(folder);
    return failures == 0 && quiet.shown.empty() ? 0 : 1;
}
