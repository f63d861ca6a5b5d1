// One operating point of a reciprocating family routine: volumetric efficiency and shaft
// power together, with the property calls the routine makes. Run with
// --benchmark_repetitions=9 and read the median.
#include <benchmark/benchmark.h>

#include "platform/testing/program_folder.h"
#include "recip/calc/curves/discharge_temp.h"
#include "recip/calc/curves/point_performance.h"
#include "refrigerant/testing/test_velmic.h"

using namespace verko::recip;

namespace {

const Props& TestProps() {
    static const Props props(verko::testing::TestVelmic());
    return props;
}

struct Op {
    float Te, Tc, Ts, Ps, Pd;
};

Op Saturated(const char* refrigerant, float Te, float Tc) {
    const Props& p = TestProps();
    return {Te, Tc, Te + 5, static_cast<float>(p.Zpres(refrigerant, Te)),
            static_cast<float>(p.Zpres(refrigerant, Tc))};
}

// HA, R22, single stage, 6 of 6 cylinders at 1200 rpm: the common catalogue point.
void BM_CurrentMainSeriesR22(benchmark::State& state) {
    const Props& p = TestProps();
    const Op o = Saturated("R22", -10, 35);
    float etaV = 0, W = 0;
    for (auto _ : state) {
        CalcPerfCurrentMainSeries(p, "R22", "HA", 0, 3, 6, 6, 1200, o.Ts, o.Te, o.Tc, o.Ps, o.Pd, etaV, W);
        benchmark::DoNotOptimize(etaV);
        benchmark::DoNotOptimize(W);
    }
}

// What a point asks of its series: ηv, power and discharge temperature, for the main
// series on the refrigerants the program offers most.
void BM_PointWithDischargeTemp(benchmark::State& state) {
    static const char* const kCases[][2] = {
        {"R22", "HA"}, {"AMMONIA", "HA"}, {"R404A", "HB"}, {"R134a", "HA"}};
    const char* refrigerant = kCases[state.range(0)][0];
    const char* series = kCases[state.range(0)][1];
    state.SetLabel(std::string(series) + " " + refrigerant);
    const Props& p = TestProps();
    const Op o = Saturated(refrigerant, -10, 35);
    float etaV = 0, W = 0, Td = 0;
    for (auto _ : state) {
        CalcPerfCurrentMainSeries(p, refrigerant, series, 0, 3, 6, 6, 1200, o.Ts, o.Te, o.Tc, o.Ps, o.Pd,
                                  etaV, W);
        CalcDischargeTemp(p, refrigerant, series, 0, 3, o.Ts, o.Ps, o.Pd, 1200, Td);
        benchmark::DoNotOptimize(etaV);
        benchmark::DoNotOptimize(W);
        benchmark::DoNotOptimize(Td);
    }
}

// C, R134a: the density-8.94 pressure is kept after the first call.
void BM_SmallBoreR134a(benchmark::State& state) {
    const Props& p = TestProps();
    const Op o = Saturated("R134a", -10, 35);
    float etaV = 0, W = 0;
    for (auto _ : state) {
        CalcPerfSmallBoreSeries(p, "R134a", 0, 6, 6, 1200, o.Te, o.Tc, o.Ts, o.Ps, o.Pd, etaV, W);
        benchmark::DoNotOptimize(etaV);
        benchmark::DoNotOptimize(W);
    }
}

// The density-8.94 search itself, as the first C-series call of a refrigerant runs it.
void BM_Density894Search(benchmark::State& state) {
    static const char* const kRefrigerants[] = {"R134a", "AMMONIA", "R404A"};
    const char* refrigerant = kRefrigerants[state.range(0)];
    state.SetLabel(refrigerant);
    const Props& p = TestProps();
    for (auto _ : state) benchmark::DoNotOptimize(SearchPressureDensity894(p, refrigerant));
}

// K, R22 booster: two C-series points inside for the booster ratio.
void BM_Bore85BoosterR22(benchmark::State& state) {
    const Props& p = TestProps();
    const Op o = Saturated("R22", -40, -5);
    float etaV = 0, W = 0;
    for (auto _ : state) {
        CalcPerfBore85Series(p, "R22", -1, 6, 6, 1200, o.Te, o.Tc, o.Ts, o.Ps, o.Pd, 5, etaV, W);
        benchmark::DoNotOptimize(etaV);
        benchmark::DoNotOptimize(W);
    }
}

}  // namespace

BENCHMARK(BM_CurrentMainSeriesR22);
BENCHMARK(BM_PointWithDischargeTemp)->DenseRange(0, 3);
BENCHMARK(BM_SmallBoreR134a);
BENCHMARK(BM_Density894Search)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Bore85BoosterR22);

BENCHMARK_MAIN();
