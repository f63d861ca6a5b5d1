// Qt plugins come from Qt's own plugin folder only: each program, run from a program folder
// that holds plugin folders of its own (platforms, styles, image formats ...), never looks
// into them, so whoever can write the program folder cannot put code into the programs of
// everyone who starts them there.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/testing/program_folder.h"
#include "platform/testing/run_program.h"

namespace verko::launcher {
namespace {

namespace fs = std::filesystem;

struct ProgramRun {
    int status;  // -1 when not run or hung
    std::string report;
};

// Runs `program` offscreen until it shows its first window with Qt's plugin report on; its exit
// status and what it wrote to its error output.
ProgramRun PluginReportOf(const fs::path& program, const fs::path& report,
                          const std::vector<std::string>& extra = {}) {
    std::vector<std::string> env = {"QT_DEBUG_PLUGINS=1", "QT_QPA_PLATFORM=offscreen",
                                    "VERKO_EXIT_WHEN_SHOWN=1", "VERKO_SPLASH_MS=0"};
    env.insert(env.end(), extra.begin(), extra.end());
    const int status = testing::RunProgram(program, env, report);
    std::ifstream in(report, std::ios::binary);
    return {status, std::string(std::istreambuf_iterator<char>(in), {})};
}

// A copy of the build's program folder with the three programs, their libraries and data, and
// plugin folders of its own (empty: Qt would still list them when it looked there).
void FillProgramFolder(testing::TempProgramFolder& folder) {
    for (const char* library : {"OviVelmicus150.so", "Ovirilous160.so", "EngUtil.so"})
        folder.AddLibrary(library);
    // The data as shipped: settings and results a run of the build may have left stay out.
    for (const std::string& name : testing::ShippedDataFiles()) folder.AddFile(name);
    for (const char* program : {"verkon", "tarvel", "halvik"}) folder.AddFile(program);
    // A font file, so that no first-start font dialog waits for an answer.
    std::ofstream(folder.Path() / "datafont.dat", std::ios::binary)
        << "Noto Sans CJK JP\r\n9\r\nFalse\r\nFalse\r\nFalse\r\nFalse\r\n-2147483640\r\n";
    for (const char* kind : {"platforms", "platformthemes", "styles", "imageformats", "iconengines"})
        fs::create_directory(folder.Path() / kind);
}

// The test's entries take the place of the same names in the environment a program is run
// with: a program reads the first entry of a name.
TEST(RunProgram, TheTestsEntriesTakeThePlaceOfTheOuterOnes) {
    ::setenv("VERKO_RUN_PROGRAM_PROBE", "outer", 1);
    const std::vector<std::string> env = testing::EnvironmentWith({"VERKO_RUN_PROGRAM_PROBE=inner"});
    // A name alone leaves the variable out.
    const std::vector<std::string> without = testing::EnvironmentWith({"VERKO_RUN_PROGRAM_PROBE"});
    ::unsetenv("VERKO_RUN_PROGRAM_PROBE");
    const auto named = [](const std::vector<std::string>& in) {
        return std::count_if(in.begin(), in.end(),
                             [](const std::string& e) { return e.starts_with("VERKO_RUN_PROGRAM_PROBE"); });
    };
    EXPECT_EQ(named(env), 1);
    EXPECT_NE(std::find(env.begin(), env.end(), "VERKO_RUN_PROGRAM_PROBE=inner"), env.end());
    EXPECT_EQ(named(without), 0);
    EXPECT_FALSE(without.empty());
}

TEST(QtPluginFolder, NoProgramLooksForPluginsInItsProgramFolder) {
    testing::TempProgramFolder folder;
    FillProgramFolder(folder);

    for (const char* program : {"verkon", "tarvel", "halvik"}) {
        SCOPED_TRACE(program);
        const ProgramRun run = PluginReportOf(folder.Path() / program, folder.Path() / "plugins.log");
        EXPECT_NE(run.report.find("checking directory path"), std::string::npos) << "no plugin report:\n"
                                                                                 << run.report;
        EXPECT_EQ(run.report.find("checking directory path \"" + folder.Path().string()), std::string::npos)
            << run.report;
    }
}

// Qt's variables for extra plugin folders and for the platform plugin's folder sent it, for
// the plugins it loads while the application is made (the platform and its input methods),
// to the folders they name; no program searches them, and each starts as usual.
TEST(QtPluginFolder, NoProgramSearchesTheFoldersOfQtsPluginVariables) {
    testing::TempProgramFolder folder;
    FillProgramFolder(folder);
    const fs::path elsewhere = folder.Path() / "elsewhere";
    for (const char* kind : {"platforms", "platforminputcontexts", "styles"})
        fs::create_directories(elsewhere / kind);

    for (const char* program : {"verkon", "tarvel", "halvik"}) {
        SCOPED_TRACE(program);
        const ProgramRun run =
            PluginReportOf(folder.Path() / program, folder.Path() / "plugins.log",
                           {"QT_PLUGIN_PATH=" + elsewhere.string(),
                            "QT_QPA_PLATFORM_PLUGIN_PATH=" + (elsewhere / "platforms").string()});
        EXPECT_EQ(run.status, 0) << run.report;
        EXPECT_NE(run.report.find("checking directory path"), std::string::npos) << "no plugin report:\n"
                                                                                 << run.report;
        EXPECT_EQ(run.report.find(elsewhere.string()), std::string::npos) << run.report;
    }
}

// Qt reads a configuration file beside the program (qt6.conf, else qt.conf) whose paths send it
// for its plugins, translations and the rest to any folder the file names; no program takes a
// path from either, and each starts as usual.
TEST(QtPluginFolder, NoProgramTakesQtsFoldersFromAConfigurationFileInItsProgramFolder) {
    for (const char* name : {"qt.conf", "qt6.conf"}) {
        SCOPED_TRACE(name);
        testing::TempProgramFolder folder;
        FillProgramFolder(folder);
        const fs::path elsewhere = folder.Path() / "elsewhere";
        fs::create_directories(elsewhere / "plugins" / "platforms");
        std::ofstream(folder.Path() / name)
            << "[Paths]\nPrefix=" << elsewhere.string() << "\nPlugins=plugins\n";

        for (const char* program : {"verkon", "tarvel", "halvik"}) {
            SCOPED_TRACE(program);
            const ProgramRun run = PluginReportOf(folder.Path() / program, folder.Path() / "plugins.log");
            EXPECT_EQ(run.status, 0) << run.report;
            EXPECT_NE(run.report.find("checking directory path"), std::string::npos) << "no plugin report:\n"
                                                                                     << run.report;
            EXPECT_EQ(run.report.find(elsewhere.string()), std::string::npos) << run.report;
        }
    }
}

}  // namespace
}  // namespace verko::launcher
