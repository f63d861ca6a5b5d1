// Each operating-limit check of Rilo2 on a path where its limit fires (the longest path
// where there is a choice: RW port rules with their powers, the LL rotor speed, a large
// compound model). The quantity is reset on every round, so each round runs the same path.
// Run with --benchmark_repetitions=9 --benchmark_report_aggregates_only=true and read the
// median.
#include <benchmark/benchmark.h>

#include <string>

#include "screwcalc/src/limit_checks.h"
#include "screwcalc/src/model_code.h"

using namespace verko::screwcalc;

namespace {

// Built once before main, so no round that uses it pays for making the string.
const std::string kLarge(LargeCompoundModels[0]);

// The strings are made before the loop to keep their construction out of the timing; the check
// answers by return value, so that value is what DoNotOptimize holds on to.
void BM_A_T_S(benchmark::State& state) {
    std::string d = "320", l = "LL    ";
    double pd = 16;
    for (auto _ : state) benchmark::DoNotOptimize(A_T_S(d, l, pd));
}

void BM_A_T_KK(benchmark::State& state) {
    // Set once, not per round: the rounds stay alike only as long as the check leaves lim as it
    // found it. The same holds for the other benchmarks that pass lim.
    bool lim = false;
    std::string seri = "C", d = kLarge, gas = "R22", l = "L     ", err;
    for (auto _ : state) {
        double pd = 8;
        A_T_KK(lim, seri, d, gas, l, err, pd);
        benchmark::DoNotOptimize(pd);
        benchmark::DoNotOptimize(err);
    }
}

// The outcome is observed through err alone, which is not cleared between rounds, so each call
// starts with the text the one before left there.
void BM_A_C(benchmark::State& state) {
    std::string jacket = "O", ocd = "Y", d = kLarge, err;
    double pm = 8;
    for (auto _ : state) {
        A_C(jacket, ocd, pm, d, err);
        benchmark::DoNotOptimize(err);
    }
}

void BM_A_KY_KK(benchmark::State& state) {
    bool lim = true;
    std::string seri = "RW", d = "160", l = "L     ", gas = "R22", p = "M  ", err;
    double k = 1.184, pd = 11, ps = 6;
    for (auto _ : state) {
        double poil = 12;
        A_KY_KK(lim, k, seri, d, l, pd, ps, gas, p, err, poil);
        benchmark::DoNotOptimize(poil);
    }
}

void BM_Vi(benchmark::State& state) {
    std::string err;
    for (auto _ : state) {
        double viNom = 6;
        Vi(err, viNom);
        benchmark::DoNotOptimize(viNom);
    }
}

void BM_SK_RW(benchmark::State& state) {
    double loInd = 0.3;
    for (auto _ : state) {
        // Passing loInd through DoNotOptimize first makes the compiler treat its value as unknown,
        // so the call cannot be worked out once for 0.3 and moved out of the loop.
        benchmark::DoNotOptimize(loInd);
        benchmark::DoNotOptimize(SK_RW(loInd));
    }
}

void BM_SK(benchmark::State& state) {
    std::string seri = "RW", d = "125", err;
    bool hi = false;
    for (auto _ : state) {
        double loInd = -0.2;
        SK(seri, d, hi, loInd, err);
        benchmark::DoNotOptimize(loInd);
    }
}

void BM_O_T(benchmark::State& state) {
    std::string seri = "RW", d = kLarge;
    double td = 101;
    for (auto _ : state) benchmark::DoNotOptimize(O_T(td, seri, d));
}

// With no argument there is nothing to reset; the returned value alone ties the call to the loop.
void BM_YS_A(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(YS_A());
}

void BM_YS_E(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(YS_E());
}

void BM_O_KY_KK(benchmark::State& state) {
    bool lim = false;
    // Padded with a blank to three characters, the width of "160" and "320" in the other
    // benchmarks.
    std::string d = "10 ", err;
    for (auto _ : state) {
        double toil = 75;
        O_KY_KK(lim, d, err, toil);
        benchmark::DoNotOptimize(toil);
    }
}

// Counterpart of BM_S_S_KK with the same lim, k, seri, d, p and ps: here pd stays at 11 and dPoil
// is put back to 1 each round, there dPoil stays at 1 and pd is put back to 11.
void BM_S_KY_KK(benchmark::State& state) {
    bool lim = true;
    std::string seri = "RW", d = "160", l = "L     ", p = "M  ", err;
    double k = 1.31, pd = 11, ps = 6;
    for (auto _ : state) {
        double dPoil = 1;
        S_KY_KK(lim, k, seri, d, l, p, pd, ps, err, dPoil);
        benchmark::DoNotOptimize(dPoil);
    }
}

void BM_JD_H(benchmark::State& state) {
    // Const strings can be passed only where the check cannot change them through the parameter,
    // so nothing needs resetting between rounds.
    const std::string model = kLarge, motor = "37H";
    for (auto _ : state) benchmark::DoNotOptimize(JD_H(model, motor, 45));
}

void BM_JD_S(benchmark::State& state) {
    // Fourteen characters with fixed positions: "320" and "LL    " fill the first nine, the same
    // texts BM_K_T_KK passes separately as d and l, and M follows at index 9.
    std::string model = "320LL    M    ", err;
    double rpm = 3250, kw = 1236;
    for (auto _ : state) {
        JD_S(model, rpm, kw, err);
        benchmark::DoNotOptimize(err);
    }
}

void BM_S_S_KK(benchmark::State& state) {
    bool lim = true;
    std::string seri = "RW", d = "160", p = "M  ", err;
    double k = 1.31, ps = 6, dPoil = 1;
    for (auto _ : state) {
        double pd = 11;
        S_S_KK(lim, k, seri, d, ps, dPoil, p, err, pd);
        benchmark::DoNotOptimize(pd);
    }
}

void BM_K_N_KK(benchmark::State& state) {
    bool lim = false;
    std::string compound = "1610LSxxMBLx53", err;
    for (auto _ : state) {
        double rpm = 4100;
        K_N_KK(lim, compound, err, rpm);
        benchmark::DoNotOptimize(rpm);
    }
}

void BM_A_K_KK(benchmark::State& state) {
    bool lim = true;
    std::string seri = "PN/R", d = "320", gas = "R22", l = "LL    ", err;
    for (auto _ : state) {
        double ps = 7;
        A_K_KK(lim, seri, d, gas, l, err, ps);
        benchmark::DoNotOptimize(ps);
    }
}

void BM_K_T_KK(benchmark::State& state) {
    bool lim = false;
    std::string d = "320", l = "LL    ", err;
    for (auto _ : state) {
        double rpm = 5000;
        K_T_KK(lim, d, l, err, rpm);
        benchmark::DoNotOptimize(rpm);
    }
}

void BM_P_RW(benchmark::State& state) {
    std::string gas = "AMMONIA", d = "160";
    double k = 1.31, pd = 8, ps = 4;
    bool pump = false;
    for (auto _ : state) {
        double dPoil = 0.5;
        P_RW(gas, k, d, pd, ps, pump, dPoil);
        benchmark::DoNotOptimize(dPoil);
    }
}

void BM_O_K_KK(benchmark::State& state) {
    bool lim = false;
    std::string seri = "TDZ", d = "160", err;
    for (auto _ : state) {
        double ts = -60;
        O_K_KK(lim, seri, d, err, ts);
        benchmark::DoNotOptimize(ts);
    }
}

void BM_HR_OI(benchmark::State& state) {
    std::string seri = "TDZ", model = "160L     L    ", err;
    for (auto _ : state) {
        double of = 1.5;
        HR_OI(seri, model, of, err);
        benchmark::DoNotOptimize(of);
    }
}

void BM_YS_RW(benchmark::State& state) {
    std::string seri = "RW", d = "125", err;
    for (auto _ : state) {
        // The text is put back inside the loop because cap is read back after the call, so
        // building this one-character string is part of the measured time.
        std::string cap = "y";
        YS_RW(seri, d, cap, err);
        benchmark::DoNotOptimize(cap);
    }
}

}  // namespace

// Registration order is the default running order. A new benchmark needs its line here as well as
// its function, or it is compiled but does not run.
BENCHMARK(BM_A_T_S);
BENCHMARK(BM_A_T_KK);
BENCHMARK(BM_A_C);
BENCHMARK(BM_A_KY_KK);
BENCHMARK(BM_Vi);
BENCHMARK(BM_SK_RW);
BENCHMARK(BM_SK);
BENCHMARK(BM_O_T);
BENCHMARK(BM_YS_A);
BENCHMARK(BM_YS_E);
BENCHMARK(BM_O_KY_KK);
BENCHMARK(BM_S_KY_KK);
BENCHMARK(BM_JD_H);
BENCHMARK(BM_JD_S);
BENCHMARK(BM_S_S_KK);
BENCHMARK(BM_K_N_KK);
BENCHMARK(BM_A_K_KK);
BENCHMARK(BM_K_T_KK);
BENCHMARK(BM_P_RW);
BENCHMARK(BM_O_K_KK);
BENCHMARK(BM_HR_OI);
BENCHMARK(BM_YS_RW);

// Supplies main, which reads the --benchmark flags and then runs what was registered above.
BENCHMARK_MAIN();
