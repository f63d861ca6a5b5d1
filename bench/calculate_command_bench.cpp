// The calculate command of the single-stage screen without its window: the point prepared
// from the screen state, computed, stored as column 1 of the result array, the report file
// rewritten and the outcome the screen would show. Runs in a temporary program folder and
// links no widget. Run with --benchmark_repetitions=9 and read the median CPU time: the
// wall time also waits for the report file to reach the disk.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>

#include "platform/appdata/settings.h"
#include "platform/appdata/words.h"
#include "platform/testing/program_folder.h"
#include "platform/testing/words_files.h"
#include "recip/calc/points/calculate_command.h"
#include "recip/calc/points/program_state.h"
#include "recip/shared_layers.h"
#include "refrigerant/testing/test_velmic.h"

using namespace verko::recip;

namespace {

namespace fs = std::filesystem;

// The single-stage screen's design point on R22, series HA with 6 cylinders, in SI units.
struct Command {
    SingleStageState state;
    CalculateChecks checks;
    ReportOptions options;
};

Command* PreparedCommand(std::string& why) {
    static verko::testing::TempProgramFolder* folder = [] {
        auto* f = new verko::testing::TempProgramFolder;
        f->RemoveWhenTheProgramEnds();
        return f;
    }();
    static Command* command = nullptr;
    if (command) return command;

    SetProgramFolder(folder->Path());
    for (const char* file : {"MaiWordJ.txt", "SubWordJ.txt", "MaiWordE.txt", "SubWordE.txt"})
        verko::testing::WriteNumberedWordsFile(folder->Path() / file, "Text ");
    ResetProgramState();
    Program().gEnvironmentText = kDefaultEditionCode;
    Program().gScreenCode = kSingleStageScreenCode;
    SelectLanguageFiles();

    auto* c = new Command;
    ApplySingleStageDefaults(c->state);
    c->state.Ref = "R22";
    c->state.Seri = "HA";
    c->state.Cyl = 6;
    const Props props(verko::testing::TestVelmic());
    c->state.Pc = static_cast<float>(props.Zpres(c->state.Ref, c->state.Tc));
    c->state.Pe = static_cast<float>(props.Zpres(c->state.Ref, c->state.Te));
    c->checks.mnuValve = {true, false, false};
    c->checks.mnuOilCoolerType = {true, false, false};
    c->options.mnuUnit = 0;
    c->options.environmentText = Program().gEnvironmentText;
    c->options.torqueDetail = "off";
    c->options.versionText = "4.1";
    c->options.versionDate = "2000-09-29";

    PrepareSingleStageCalculation(c->state, c->checks);
    const CalculateOutcome outcome = CalculateSingleStage(props, c->state, c->checks, c->options);
    if (!outcome.computed || !outcome.showResults || !outcome.warnings.empty() || !outcome.reportWritten ||
        !fs::exists(folder->Path() / "datarres.tmp")) {
        why = "the design point did not calculate cleanly: " + outcome.warnings;
        delete c;
        return nullptr;
    }
    command = c;
    return command;
}

// Counts what the commands of a benchmark do to the words files, per command.
class WordsFileCounts {
  public:
    WordsFileCounts() {
        previous_ = verko::appdata::SetWordsFileObserver(
            [this](verko::appdata::WordsFileAccess access, const fs::path&) {
                ++(access == verko::appdata::WordsFileAccess::kRead ? reads_ : checks_);
            });
    }
    ~WordsFileCounts() { verko::appdata::SetWordsFileObserver(std::move(previous_)); }
    WordsFileCounts(const WordsFileCounts&) = delete;
    WordsFileCounts& operator=(const WordsFileCounts&) = delete;

    void Report(benchmark::State& state) const {
        const double commands = static_cast<double>(state.iterations());
        state.counters["words_checks"] = static_cast<double>(checks_) / commands;
        state.counters["words_reads"] = static_cast<double>(reads_) / commands;
    }

  private:
    verko::appdata::WordsFileObserver previous_;
    std::int64_t checks_ = 0;
    std::int64_t reads_ = 0;
};

// The command as the screen runs it. The words files stay unchanged, so after the first
// seconds (a file just written is not trusted from the cache) each command only looks at
// their stamps.
void BM_SingleStageCalculateCommand(benchmark::State& state) {
    std::string why;
    Command* command = PreparedCommand(why);
    if (!command) {
        state.SkipWithError(why.c_str());
        return;
    }
    const Props props(verko::testing::TestVelmic());
    const WordsFileCounts counts;
    for (auto _ : state) {
        PrepareSingleStageCalculation(command->state, command->checks);
        const CalculateOutcome outcome =
            CalculateSingleStage(props, command->state, command->checks, command->options);
        benchmark::DoNotOptimize(outcome.showResults);
        benchmark::DoNotOptimize(command->state.Capacity);
    }
    counts.Report(state);
}
BENCHMARK(BM_SingleStageCalculateCommand)->Unit(benchmark::kMillisecond);

// The same command when the words files changed since the last one: each is read afresh.
// Their stamps are moved outside the timed part.
void BM_SingleStageCalculateCommandWordsChanged(benchmark::State& state) {
    std::string why;
    Command* command = PreparedCommand(why);
    if (!command) {
        state.SkipWithError(why.c_str());
        return;
    }
    const Props props(verko::testing::TestVelmic());
    const fs::path mainWords = ProgramFile(Program().gMainWordsFile);
    const fs::path subWords = ProgramFile(Program().gSubWordsFile);
    auto stamp = fs::last_write_time(mainWords);
    const WordsFileCounts counts;
    for (auto _ : state) {
        state.PauseTiming();
        stamp += std::chrono::seconds(1);
        fs::last_write_time(mainWords, stamp);
        fs::last_write_time(subWords, stamp);
        state.ResumeTiming();
        PrepareSingleStageCalculation(command->state, command->checks);
        const CalculateOutcome outcome =
            CalculateSingleStage(props, command->state, command->checks, command->options);
        benchmark::DoNotOptimize(outcome.showResults);
        benchmark::DoNotOptimize(command->state.Capacity);
    }
    counts.Report(state);
}
BENCHMARK(BM_SingleStageCalculateCommandWordsChanged)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
