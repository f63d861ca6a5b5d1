// Start of the program tarvel: process start to the start window shown, offscreen, in a
// program folder with the shipped words files and the launcher's environment and font
// files, as after a start through the launcher.
#include "program_start.h"

namespace {

using namespace verko::bench;

void BM_TarvelStartToWindowShown(benchmark::State& state) {
    static const ProgramFolder folder("tarvel", [](const fs::path& shipped, const fs::path& to) {
        for (const char* name : {"MaiWordJ.txt", "SubWordJ.txt", "MaiWordE.txt", "SubWordE.txt"})
            fs::copy_file(shipped / name, to / name, fs::copy_options::overwrite_existing);
        WriteText(to / "dataenv.dat", kEnvironmentText);
        WriteText(to / "datafont.dat", kFontText);
    });
    MeasureStarts(state, folder.Path() / "tarvel", ChildEnvironment());
}

// One start per repetition; the median of the repetitions is the figure to report.
BENCHMARK(BM_TarvelStartToWindowShown)
    ->Iterations(1)
    ->Repetitions(15)
    ->ReportAggregatesOnly(true)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
