// A loop of 121 single-stage points as the loop calculation runs it: each point through the
// performance core and stored in the result array, then the result table built and the
// result file written once. The same loop without the file shows what the table costs.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>

#include "platform/appdata/settings.h"
#include "platform/testing/program_folder.h"
#include "screw/calc/engutil_objects.h"
#include "screw/calc/program_state.h"
#include "screw/calc/result_array.h"
#include "screw/calc/result_table.h"
#include "screw/calc/single_performance.h"
#include "screw/calc/velmic_calls.h"

namespace {

using namespace verko::screw;

// A temporary program folder with the libraries and the language files, kept for the run.
struct Program {
    Program() {
        folder.AddLibrary("OviVelmicus150.so");
        folder.AddLibrary("Ovirilous160.so");
        folder.AddLibrary("EngUtil.so");
        for (const char* name : {"sitemjp.dat", "sitemus.dat", "scaptjp.dat", "scaptus.dat"})
            std::filesystem::copy_file(verko::testing::ShippedDataFolder() / name, folder.Path() / name);
        UseEngUtilLoader(&folder.Classes());
        verko::appdata::SetProgramFolder(folder.Path());
        std::ofstream(folder.Path() / "dataenv.dat") << "Ejpn_Wjpn_Pjpn_Uvrk_Lfac\r\nVERKON 4.11p\r\n";
    }
    // The utility objects go before the loader that made them.
    ~Program() { UseEngUtilLoader(nullptr); }
    verko::testing::TempProgramFolder folder;
};

Program& TheProgram() {
    static Program program;
    return program;
}

// Condensing temperature outermost, then evaporating temperature: 11 x 11 points.
void RunLoop(ScrewState& s) {
    VelmicCalls v(s);
    int k = 0;
    for (int i = 0; i < 11; ++i) {
        for (int j = 0; j < 11; ++j) {
            s.gTc = 25 + 2 * i;
            s.gTe = -25 + j;
            s.gPd = v.Zpres(s.gRef, s.gTc) + s.gDropDischarge;
            s.gPs = v.Zpres(s.gRef, s.gTe) - s.gDropSuction;
            s.gPoil = s.gPd + s.gDPoil;
            CalcSinglePerformance(s);
            StoreResultColumn(s, static_cast<std::int16_t>(++k));
        }
    }
    s.gPointNo = static_cast<std::int16_t>(k);
}

ScrewState& SingleStageDefaults() {
    static ScrewState s = [] {
        TheProgram();
        ScrewState d;
        d.UseClassLoader(&TheProgram().folder.Classes());
        d.gCalcKind = 3;
        InitCalcDefaults(d);
        return d;
    }();
    return s;
}

void BM_Loop121ArrayTableAndFile(benchmark::State& state) {
    ScrewState& s = SingleStageDefaults();
    for (auto _ : state) {
        RunLoop(s);
        WriteResultFile(s);
        s.gResultArray.Erase();
    }
}
BENCHMARK(BM_Loop121ArrayTableAndFile)->Unit(benchmark::kMillisecond);

void BM_TableAndFileOf121Points(benchmark::State& state) {
    ScrewState& s = SingleStageDefaults();
    RunLoop(s);
    for (auto _ : state) WriteResultFile(s);
    s.gResultArray.Erase();
}
BENCHMARK(BM_TableAndFileOf121Points)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
