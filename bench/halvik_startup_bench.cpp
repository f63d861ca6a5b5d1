// Start of the program halvik: process start to the start menu shown, offscreen, in a
// program folder with the language and model-list files of the build and the launcher's
// environment and font files, as after a start through the launcher.
#include "program_start.h"

namespace {

using namespace verko::bench;

void BM_HalvikStartToMenuShown(benchmark::State& state) {
    static const ProgramFolder folder("halvik", [](const fs::path& build, const fs::path& to) {
        for (const auto& entry : fs::directory_iterator(build)) {
            const std::string name = entry.path().filename().string();
            if (entry.path().extension() == ".dat" && !name.starts_with("data"))
                fs::copy_file(entry.path(), to / name, fs::copy_options::overwrite_existing);
        }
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
