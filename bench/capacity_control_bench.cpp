// YS_T with a load-indicator search on each part-load model (TDZ cubic, PN/R log law, RW
// frame 160 with its corrections), YS_T at a given indicator, and H_RW. Each round starts
// from the same arguments, so each round runs the same path.
// Run with --benchmark_repetitions=9 --benchmark_report_aggregates_only=true and read the
// median.
#include <benchmark/benchmark.h>

#include <string>

#include "screwcalc/src/capacity_control.h"
#include "screwcalc/src/model_code.h"

using namespace verko::screwcalc;

namespace {

void RunYS_T(benchmark::State& state, std::string seri, std::string model, std::string profile,
             std::string flgCap, double load) {
    std::string gas = "R22", oil = "MO", err;
    double k = 1.18, z = 0, viNom = 3.65, rpm = 2950, ev = 0.85, kw = 400, ts = -10, toil = 45, pd = 12,
           ps = 3, poil = 15, sh = 0, sg = 0, vis = 0;
    double vth = CalcRotorDisplacement("O", model, rpm);
    bool lim = false;
    for (auto _ : state) {
        double loInd = 0, pev = 0, pkw = 0;
        YS_T(gas, k, z, seri, model, profile, viNom, rpm, load, flgCap, ev, kw, vth, ts, toil, pd, ps, poil,
             oil, sh, sg, vis, lim, loInd, pev, pkw, err);
        benchmark::DoNotOptimize(loInd);
        benchmark::DoNotOptimize(pev);
        benchmark::DoNotOptimize(pkw);
    }
}

void BM_YS_T_SearchTDZ(benchmark::State& state) {
    RunYS_T(state, "TDZ", "200L     M    ", "O", "Y", 0.6);
}
void BM_YS_T_SearchPNR(benchmark::State& state) {
    RunYS_T(state, "PN/R", "250M     L    ", "A", "Y", 0.6);
}
void BM_YS_T_SearchRW160(benchmark::State& state) {
    RunYS_T(state, "RW", "160L     M    ", "O", "Y", 0.6);
}
void BM_YS_T_GivenIndicator(benchmark::State& state) {
    RunYS_T(state, "TDZ", "200L     M    ", "O", "N", 0.6);
}

void BM_H_RW(benchmark::State& state) {
    double ts = 0;
    bool lim = false;
    std::string err;
    for (auto _ : state) {
        double ev = -0.02, kw = -1;
        H_RW("R22", 1.18, 0, "160L     M    ", 0.5, ts, lim, ev, kw, err);
        benchmark::DoNotOptimize(ev);
        benchmark::DoNotOptimize(kw);
    }
}

}  // namespace

BENCHMARK(BM_YS_T_SearchTDZ);
BENCHMARK(BM_YS_T_SearchPNR);
BENCHMARK(BM_YS_T_SearchRW160);
BENCHMARK(BM_YS_T_GivenIndicator);
BENCHMARK(BM_H_RW);
BENCHMARK_MAIN();
