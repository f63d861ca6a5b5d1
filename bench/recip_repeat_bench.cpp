// A repeat calculation of 1,000 points without its window: 10 speeds x 10 condensing x 10
// evaporating temperatures, every point computed and stored and the report file written
// once from all 1,000 columns; on the single-stage screen and on the single-unit two-stage
// screen (where every point runs the intermediate-pressure iteration). Runs in a temporary
// program folder and links no widget. Run with --benchmark_repetitions=9 and read the median.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <thread>

#include "platform/appdata/settings.h"
#include "platform/appdata/words.h"
#include "platform/testing/program_folder.h"
#include "platform/testing/words_files.h"
#include "recip/calc/points/program_state.h"
#include "recip/calc/points/repeat_calculation.h"
#include "recip/shared_layers.h"
#include "refrigerant/testing/test_velmic.h"

using namespace verko::recip;

namespace {

void PrepareProgram() {
    static verko::testing::TempProgramFolder* folder = [] {
        auto* f = new verko::testing::TempProgramFolder;
        f->RemoveWhenTheProgramEnds();
        for (const char* file : {"MaiWordJ.txt", "SubWordJ.txt", "MaiWordE.txt", "SubWordE.txt"})
            verko::testing::WriteNumberedWordsFile(f->Path() / file, "Text ");
        // The words files of an installation are older than the few seconds in which a
        // just-written file is read afresh at every lookup: let these settle likewise.
        std::this_thread::sleep_for(std::chrono::seconds(3));
        return f;
    }();
    SetProgramFolder(folder->Path());
    ResetProgramState();
    Program().gEnvironmentText = kDefaultEditionCode;
    SelectLanguageFiles();
}

ReportOptions Options() {
    ReportOptions options;
    options.mnuUnit = 0;
    options.environmentText = Program().gEnvironmentText;
    options.torqueDetail = "off";
    options.versionText = "4.1";
    options.versionDate = "2000-09-29";
    return options;
}

// 1,000 points around the design point of each screen.
RepeatRanges ThousandPoints(float teStart) {
    RepeatRanges r;
    r.rpmStart = 1500, r.rpmStep = -50, r.rpmCount = 10;
    r.tcStart = 45, r.tcStep = -2, r.tcCount = 10;
    r.teStart = teStart, r.teStep = -1, r.teCount = 10;
    return r;
}

template <typename State, typename Run>
void RunRepeat(benchmark::State& bench, State& s, const RepeatRanges& ranges, const CalculateChecks& checks,
               Run run) {
    const Props props(verko::testing::TestVelmic());
    s.Pc = static_cast<float>(props.Zpres(s.Ref, s.Tc));
    s.Pe = static_cast<float>(props.Zpres(s.Ref, s.Te));
    const ReportOptions options = Options();
    const RepeatOutcome first = run(props, s, ranges, checks, options);
    if (first.points != 1000 || !first.reportWritten) {
        bench.SkipWithError("the run did not give 1,000 reported points");
        return;
    }
    for (auto _ : bench) {
        const RepeatOutcome outcome = run(props, s, ranges, checks, options);
        benchmark::DoNotOptimize(outcome.points);
        benchmark::DoNotOptimize(s.Capacity);
    }
}

void BM_SingleStageRepeat1000(benchmark::State& bench) {
    PrepareProgram();
    Program().gScreenCode = kSingleStageScreenCode;
    SingleStageState s;
    ApplySingleStageDefaults(s);
    s.Ref = "R22";
    s.Seri = "HA";
    s.Cyl = 6;
    CalculateChecks checks;
    checks.mnuValve = {true, false, false};
    checks.mnuOilCoolerType = {true, false, false};
    RunRepeat(bench, s, ThousandPoints(0), checks, RepeatSingleStage);
}
BENCHMARK(BM_SingleStageRepeat1000)->Unit(benchmark::kMillisecond);

void BM_UnitTwoStageRepeat1000(benchmark::State& bench) {
    PrepareProgram();
    Program().gScreenCode = kUnitTwoStageScreenCode;
    UnitTwoStageState s;
    ApplyUnitTwoStageDefaults(s);
    s.Ref = "R22";
    s.Seri = "DV";
    s.Cyl = 62;
    CalculateChecks checks;
    checks.mnuOilCoolerType = {true, false, false};
    RunRepeat(bench, s, ThousandPoints(-30), checks, RepeatUnitTwoStage);
}
BENCHMARK(BM_UnitTwoStageRepeat1000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
