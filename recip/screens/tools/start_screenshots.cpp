// Renders the start window of tarvel in Japanese and in English to PNG files for the
// documentation: tarvel_frmTarvel_ja.png and tarvel_frmTarvel_en.png.
//
//   tarvel_start_screenshots [output folder] [program folder]
//
// The window runs its real start-up in a temporary program folder that holds copies of the
// words files of the given program folder (the build's by default) and the launcher's
// environment file for each language. Run it with QT_QPA_PLATFORM=offscreen.

#include <unistd.h>

#include <QApplication>
#include <QPixmap>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <system_error>

#include "platform/appdata/settings.h"
#include "platform/services/message_service.h"
#include "recip/screens/frmTarvel.h"
#include "recip/screens/screens.h"
#include "recip/screens/startup.h"
#include "recip/shared_layers.h"

namespace fs = std::filesystem;

namespace {

bool WriteText(const fs::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    return static_cast<bool>(out);
}

bool Render(const fs::path& folder, const std::string& editionCode, const fs::path& png) {
    if (!WriteText(folder / "dataenv.dat", editionCode + "\r\nVERKON 4.11\r\n")) return false;
    verko::recip::frmTarvel* window = verko::recip::StartTarvel();
    window->show();
    QCoreApplication::processEvents();
    const bool saved = window->grab().save(QString::fromStdString(png.string()), "PNG");
    window->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    if (saved) std::cout << png.string() << '\n';
    return saved;
}

}  // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    app.setQuitOnLastWindowClosed(false);
    const fs::path output = argc > 1 ? fs::path(argv[1]) : fs::path(VERKO_SOURCE_DIR) / "docs" / "screens";
    const fs::path source = argc > 2 ? fs::path(argv[2]) : fs::path(VERKO_BUILD_PROGRAM_DIR);

    // A message would wait for an answer nobody gives: report it and go on.
    verko::services::RecordingMessageService messages;
    verko::recip::ProgramServices services;
    services.shared.messages = &messages;
    const verko::recip::ScopedProgramServices installed(std::move(services));

    std::error_code ec;
    const fs::path folder = fs::temp_directory_path() / ("tarvel_screenshots_" + std::to_string(::getpid()));
    fs::create_directories(folder, ec);
    fs::create_directories(output, ec);
    for (const char* name : {"MaiWordJ.txt", "SubWordJ.txt", "MaiWordE.txt", "SubWordE.txt"}) {
        fs::copy_file(source / name, folder / name, fs::copy_options::overwrite_existing, ec);
        if (ec) {
            std::cerr << "cannot copy " << (source / name).string() << ": " << ec.message() << '\n';
            return 1;
        }
    }
    if (fs::exists(source / "datafont.dat"))
        fs::copy_file(source / "datafont.dat", folder / "datafont.dat", ec);
    verko::recip::SetProgramFolder(folder);

    const bool ok = Render(folder, "Ejpn_Wjpn_Pjpn_Upcg_Lfac", output / "tarvel_frmTarvel_ja.png") &&
                    Render(folder, "Eusa_Wusa_Pusa_Upcg_Lfac", output / "tarvel_frmTarvel_en.png");
    for (const auto& shown : messages.shown) std::cerr << "message: " << shown.text << '\n';
    fs::remove_all(folder, ec);
    return ok && messages.shown.empty() ? 0 : 1;
}
