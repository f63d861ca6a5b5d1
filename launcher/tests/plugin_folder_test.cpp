// Qt plugins come from Qt's own plugin folder only: each program, run from a program folder
// that holds plugin folders of its own (platforms, styles, image formats ...), never looks
// into them, so whoever can write the program folder cannot put code into the programs of
// everyone who starts them there.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/testing/program_folder.h"
#include "platform/testing/run_program.h"

namespace verko::launcher {
namespace {

namespace fs = std::filesystem;

// Runs `program` offscreen until it shows its first window with Qt's plugin report on; what
// it wrote to its error output.
std::string PluginReportOf(const fs::path& program, const fs::path& report) {
    const int status = testing::RunProgram(
        program,
        {"QT_DEBUG_PLUGINS=1", "QT_QPA_PLATFORM=offscreen", "VERKO_EXIT_WHEN_SHOWN=1", "VERKO_SPLASH_MS=0"},
        report);
    if (status == -1) return "not run, or hung";
    std::ifstream in(report, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(QtPluginFolder, NoProgramLooksForPluginsInItsProgramFolder) {
    testing::TempProgramFolder folder;
    for (const char* library : {"OviVelmicus150.so", "Ovirilous160.so", "EngUtil.so"})
        folder.AddLibrary(library);
    for (const auto& entry : fs::directory_iterator(testing::BuildProgramFolder())) {
        const std::string name = entry.path().filename().string();
        // Settings and results a run of the build may have left stay out.
        if (entry.is_regular_file() && !fs::exists(folder.Path() / name) && name != "dataenv.dat" &&
            name != "datafont.dat" && !name.starts_with("datar") && !name.starts_with("datas") &&
            name != "Tarvel.dat")
            fs::copy_file(entry.path(), folder.Path() / name);
    }
    // A font file, so that no first-start font dialog waits for an answer.
    std::ofstream(folder.Path() / "datafont.dat", std::ios::binary)
        << "Noto Sans CJK JP\r\n9\r\nFalse\r\nFalse\r\nFalse\r\nFalse\r\n-2147483640\r\n";
    for (const char* kind : {"platforms", "platformthemes", "styles", "imageformats", "iconengines"})
        fs::create_directory(folder.Path() / kind);

    for (const char* program : {"verkon", "tarvel", "halvik"}) {
        SCOPED_TRACE(program);
        const std::string report = PluginReportOf(folder.Path() / program, folder.Path() / "plugins.log");
        EXPECT_NE(report.find("checking directory path"), std::string::npos) << "no plugin report:\n"
                                                                             << report;
        EXPECT_EQ(report.find("checking directory path \"" + folder.Path().string()), std::string::npos)
            << report;
    }
}

}  // namespace
}  // namespace verko::launcher
