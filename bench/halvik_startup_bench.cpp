// Start of the program halvik: process start to the start menu shown, offscreen, in a
// program folder with the shipped language and model-list files and the launcher's
// environment and font files, as after a start through the launcher.
#include "program_start.h"

namespace {

using namespace verko::bench;

void BM_HalvikStartToMenuShown(benchmark::State& state) {
    static const ProgramFolder folder("halvik", [](const fs::path& shipped, const fs::path& to) {
        for (const std::string& name : verko::testing::ShippedDataFiles())
            if (name.ends_with(".dat"))
                fs::copy_file(shipped / name, to / name, fs::copy_options::overwrite_existing);
        WriteText(to / "dataenv.dat", kEnvironmentText);
        WriteText(to / "datafont.dat", kFontText);
    });
    MeasureStarts(state, folder.Path() / "halvik", ChildEnvironment());
}

// One start per repetition; the median of the repetitions is the figure to report.
BENCHMARK(BM_HalvikStartToMenuShown)
    ->Iterations(1)
    ->Repetitions(15)
    ->ReportAggregatesOnly(true)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
