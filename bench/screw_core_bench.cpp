// One operating point of each screw performance core, through the libraries as the
// program calls them: single stage plain, with side port and economizer, with liquid
// injection; two-stage (compound and separate machines); the large compound models; and
// the worst case of the side-port pressure search found over the working range.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <memory>

#include "platform/appdata/settings.h"
#include "platform/testing/program_folder.h"
#include "screw/calc/calc_error.h"
#include "screw/calc/compound_performance.h"
#include "screw/calc/engutil_objects.h"
#include "screw/calc/large_compound.h"
#include "screw/calc/program_state.h"
#include "screw/calc/side_port.h"
#include "screw/calc/single_performance.h"
#include "screw/calc/velmic_calls.h"

namespace {

using namespace verko::screw;

// A temporary program folder with both libraries and a state over it, kept for the run.
struct Program {
    Program() {
        folder.AddLibrary("OviVelmicus150.so");
        folder.AddLibrary("Ovirilous160.so");
        folder.AddLibrary("EngUtil.so");
        UseEngUtilLoader(&folder.Classes());
        verko::appdata::SetProgramFolder(folder.Path());
        // The temporary stream closes at the end of this statement, so the file is complete on
        // disk before Defaults builds a first state.
        std::ofstream(folder.Path() / "dataenv.dat") << "Ejpn_Wjpn_Pjpn_Uvrk_Lfac\r\nTitle\r\n";
    }
    // The utility objects go before the loader that made them.
    ~Program() { UseEngUtilLoader(nullptr); }
    // The loader and the kind are set before InitCalcDefaults, which gets nothing but the state
    // and so can rely on both. The state is returned by value: each benchmark changes its own
    // copy, and nothing it sets reaches the next one.
    ScrewState Defaults(std::int16_t kind) {
        ScrewState s;
        s.UseClassLoader(&folder.Classes());
        s.gCalcKind = kind;
        InitCalcDefaults(s);
        return s;
    }
    // Members are destroyed after the destructor body, so the loader inside folder still exists
    // while the destructor withdraws its pointer.
    verko::testing::TempProgramFolder folder;
};

// Built at the first call, inside a running benchmark and not when the benchmarks are registered,
// then shared by them all.
Program& TheProgram() {
    static Program program;
    return program;
}

// Call this after gRef, gTc and gTe are set, since a change of temperature does not move the
// pressures by itself. The drops widen the span the compressor works over: discharge lies above
// the condensing pressure, suction below the evaporating pressure. gPoil builds on the new gPd and
// so comes last.
void DerivePressures(ScrewState& s) {
    VelmicCalls v(s);
    s.gPd = v.Zpres(s.gRef, s.gTc) + s.gDropDischarge;
    s.gPs = v.Zpres(s.gRef, s.gTe) - s.gDropSuction;
    s.gPoil = s.gPd + s.gDPoil;
}

template <typename Run>
void RunPoint(benchmark::State& state, ScrewState s, Run run) {
    const ScrewState start = s;
    for (auto _ : state) {
        // The calculation writes into its state, so each pass starts again from the untouched copy
        // and repeats the same work. The copying is part of the measured time.
        s = start;
        run(s);
        benchmark::DoNotOptimize(s.gCapacity);
    }
}

void BM_SinglePoint(benchmark::State& state) {
    RunPoint(state, TheProgram().Defaults(3), [](ScrewState& s) { CalcSinglePerformance(s); });
}
BENCHMARK(BM_SinglePoint)->Unit(benchmark::kMicrosecond);

void BM_SinglePointSidePortEconomizer(benchmark::State& state) {
    ScrewState s = TheProgram().Defaults(3);
    s.gEconomizer = "Y";
    s.gOilCoolD = "Y";
    s.gPortLoad = 20000;
    RunPoint(state, s, [](ScrewState& p) { CalcSinglePerformance(p); });
}
BENCHMARK(BM_SinglePointSidePortEconomizer)->Unit(benchmark::kMicrosecond);

void BM_SinglePointLiquidInjection(benchmark::State& state) {
    ScrewState s = TheProgram().Defaults(3);
    s.gEconomizer = "Y";
    s.gOilCoolA = "Y";
    // Derived from the condensing temperature, so it has to follow Defaults, which fills in both
    // terms.
    s.gToil = s.gTc + s.gOilTempRise;
    RunPoint(state, s, [](ScrewState& p) { CalcSinglePerformance(p); });
}
BENCHMARK(BM_SinglePointLiquidInjection)->Unit(benchmark::kMicrosecond);

void BM_TwoStageCompoundPoint(benchmark::State& state) {
    RunPoint(state, TheProgram().Defaults(1), [](ScrewState& s) { CalcCompoundPerformanceB(s); });
}
BENCHMARK(BM_TwoStageCompoundPoint)->Unit(benchmark::kMicrosecond);

// Goes through the same function as the compound machine; the kind 2 in the state and the two port
// settings make the difference.
void BM_TwoStageSeparatePoint(benchmark::State& state) {
    ScrewState s = TheProgram().Defaults(2);
    s.gOilCoolD = "Y";
    s.gPortLoad = 20000;
    RunPoint(state, s, [](ScrewState& p) { CalcCompoundPerformanceB(p); });
}
BENCHMARK(BM_TwoStageSeparatePoint)->Unit(benchmark::kMicrosecond);

void BM_LargeCompoundPoint(benchmark::State& state) {
    ScrewState s = TheProgram().Defaults(1);
    // Argument 0 selects 5040LLC and argument 1 selects 6350LLC, reported as two separate results.
    s.gSizeH = state.range(0) == 0 ? "5040LLC" : "6350LLC";
    RunPoint(state, s, [](ScrewState& p) { CalcCompoundPerformanceA(p); });
}
BENCHMARK(BM_LargeCompoundPoint)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The side-port point over the working range that needs the most evaluations of the search.
ScrewState WorstSidePortPoint() {
    // Tries 4 x 3 x 7 x 4 x 3 x 3 = 3,024 points. With most at -1, even a first point with 0
    // evaluations is taken, so best and the printed figures belong together.
    ScrewState best = TheProgram().Defaults(3);
    int most = -1;
    int stage = 0;
    for (const char* series : {"TDZ", "PN/R", "RW", "10T/11T"})
        for (const char* ref : {"AMMONIA", "R22", "R404A"})
            for (double te : {-50, -40, -30, -20, -10, 0, 10})
                for (double tc : {20, 30, 40, 50})
                    for (double load : {1.0, 0.8, 0.65})
                        for (int option = 0; option < 3; ++option) {
                            ScrewState s = TheProgram().Defaults(3);
                            s.gSeriesH = series;
                            if (s.gSeriesH == "10T/11T") {
                                // This series needs its own size and variant; the others keep the
                                // size of the defaults. The trailing blanks belong to the texts.
                                s.gSizeH = "10 ";
                                s.gVariantH = "S     ";
                            }
                            if (s.gSeriesH == "PN/R") s.gOldRotorH = "Y";
                            s.gRef = ref;
                            s.gTe = te;
                            s.gTc = tc;
                            s.gLoadL = load;
                            // Option 0 is the economizer alone, option 1 adds gOilCoolD, and
                            // option 2 drops the economizer for a port load of 20000.
                            s.gEconomizer = option != 2 ? "Y" : "N";
                            s.gOilCoolD = option == 1 ? "Y" : "N";
                            s.gPortLoad = option == 2 ? 20000 : 0;
                            DerivePressures(s);
                            // Taken after the pressures and before the calculation, which changes
                            // s even if it throws halfway. The worst point can then be replayed
                            // from its inputs alone.
                            const ScrewState start = s;
                            // New for every point and declared outside the try block, so the count
                            // reached before an exception can still be read below.
                            SidePortSearchStats stats;
                            try {
                                CalcSinglePerformance(s, &stats);
                            } catch (const std::exception&) {
                                // A failed search costs its evaluations all the same.
                            }
                            // Strictly greater, so among equal counts the point found first stays.
                            if (stats.evaluations > most) {
                                most = stats.evaluations;
                                // The stage counts from 0 and is printed from 1: a value of 2
                                // reads as stage 3 of 4.
                                stage = static_cast<int>(stats.stage) + 1;
                                best = start;
                            }
                        }
    std::printf(
        "worst side-port search: %d evaluations, ended in stage %d of 4 (%s %s, %s, Te %g, Tc %g, load %g)\n",
        most, stage, best.gSeriesH.c_str(), best.gSizeH.c_str(), best.gRef.c_str(), best.gTe, best.gTc,
        best.gLoadL);
    return best;
}

void BM_SidePortWorstCase(benchmark::State& state) {
    // The library may call this function several times while it settles the iteration count; the
    // static keeps the search to one run, ahead of the timed loop. It is completed after the
    // Program it uses and therefore destroyed before it.
    static const ScrewState worst = WorstSidePortPoint();
    // A pass that ends in a CalcError leaves a half-changed state, which RunPoint replaces before
    // the next pass.
    RunPoint(state, worst, [](ScrewState& s) {
        try {
            CalcSinglePerformance(s);
        } catch (const CalcError&) {
            // the point may end in a numbered failure: the time is what is measured
        }
    });
}
BENCHMARK(BM_SidePortWorstCase)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
