// Start of the launcher verkon: process start to the start menu shown, offscreen, with the
// splash interval shortened to 0 (VERKO_SPLASH_MS=0). Each start reads the edition and font
// settings, writes the environment file, shows the splash window and then the menu. The
// program folder holds the shipped edition (Japanese), the launcher's Japanese texts and a
// font settings file (a first start without one would ask for a font).
#include "program_start.h"

namespace {

using namespace verko::bench;

void BM_VerkonStartToStartMenuShown(benchmark::State& state) {
    static const ProgramFolder folder("verkon", [](const fs::path& shipped, const fs::path& to) {
        for (const char* name : {"edition.dat", "mcapjp.dat", "mmsgjp.dat", "mstarjp.dat"})
            fs::copy_file(shipped / name, to / name, fs::copy_options::overwrite_existing);
        WriteText(to / "datafont.dat", kFontText);
    });
    MeasureStarts(state, folder.Path() / "verkon", ChildEnvironment({"VERKO_SPLASH_MS=0"}));
}

// One start per repetition; the median of the repetitions is the figure to report.
BENCHMARK(BM_VerkonStartToStartMenuShown)
    ->Iterations(1)
    ->Repetitions(15)
    ->ReportAggregatesOnly(true)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
