// The calculate command of the single-stage screen as the user starts it: the point, the
// stored column, the report file rewritten and the result strip filled. Runs offscreen in
// a temporary program folder. Run with --benchmark_repetitions=9 and read the median.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QPushButton>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/appdata/customize_file.h"
#include "platform/appdata/settings.h"
#include "platform/appdata/words.h"
#include "platform/services/message_service.h"
#include "platform/testing/program_folder.h"
#include "platform/testing/words_files.h"
#include "recip/calc/points/program_state.h"
#include "recip/screens/frmResin.h"
#include "recip/screens/screens.h"
#include "recip/screens/startup.h"
#include "recip/shared_layers.h"
#include "refrigerant/testing/test_velmic.h"

using namespace verko::recip;

namespace {

namespace fs = std::filesystem;

// The screen once for the whole run, in its own program folder, with the default point
// calculated once: it lies within every limit, so no message box comes.
frmResin* OpenScreen(std::string& why) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "calculate_command_bench";
    static char* argv[] = {name, nullptr};
    static QApplication* app = new QApplication(argc, argv);
    static verko::testing::TempProgramFolder* folder = new verko::testing::TempProgramFolder;
    static verko::services::RecordingMessageService messages;
    static frmResin* resin = nullptr;
    (void)app;
    if (resin) return resin;

    SetProgramFolder(folder->Path());
    for (const char* file : {"MaiWordJ.txt", "SubWordJ.txt", "MaiWordE.txt", "SubWordE.txt"})
        verko::testing::WriteNumberedWordsFile(folder->Path() / file, "Text ");
    ProgramServices services;
    services.shared.messages = &messages;
    services.refrigerantLibrary = &verko::testing::TestVelmic();
    InstallProgramServices(std::move(services));
    App().gEnvironmentText = "Ejpn_Wjpn_Pjpn_Upcg_Lfac";
    App().gCustomTexts = {"", "SI", "2950"};
    App().gFontName = "Noto Sans CJK JP";
    App().gFontSize = "9";
    Program().gVersionText = "4.1";
    Program().gVersionDate = std::string(kVersionDate);
    SelectLanguageFiles();

    ShowCalculationScreen(kSingleStageScreen);
    resin = qobject_cast<frmResin*>(OpenCalculationScreen());
    if (!resin) {
        why = "the single-stage screen did not open";
        return nullptr;
    }
    resin->cmdCalc->click();
    if (!messages.shown.empty() || resin->state.ResultsWithinLimits != -1 ||
        !fs::exists(folder->Path() / "datarres.tmp")) {
        why = "the default point did not calculate cleanly" +
              (messages.shown.empty() ? std::string() : ": " + messages.shown.front().text);
        resin = nullptr;
    }
    return resin;
}

void BM_SingleStageCalculateCommand(benchmark::State& state) {
    std::string why;
    frmResin* resin = OpenScreen(why);
    if (!resin) {
        state.SkipWithError(why.c_str());
        return;
    }
    for (auto _ : state) {
        resin->cmdCalc->click();
        benchmark::DoNotOptimize(resin->state.Capacity);
    }
}
BENCHMARK(BM_SingleStageCalculateCommand)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
