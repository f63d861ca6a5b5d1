// Every numeric member of OVIVelmic for the five refrigerants the programs use most,
// called through the interface as the programs call it.
#include <benchmark/benchmark.h>

#include "platform/automation/class_loader.h"
#include "refrigerant/ovivelmic.h"

using namespace verko::automation;
using namespace verko::refrigerant;

namespace {

_OVIVelmic& Velmic() {
    static ClassLoader loader(VERKO_BUILD_PROGRAM_DIR);
    static ComPtr<_OVIVelmic> v = [] {
        ComPtr<_OVIVelmic> p;
        if (Failed(loader.Object(kCLSID_OVIVelmic, kIID__OVIVelmic, p))) std::abort();
        return p;
    }();
    return *v.Get();
}

const char* const kNames[] = {"AMMONIA", "R22", "R404A", "R134a", "PROPYLENE"};

// A saturated state at -10 degC and its pressure, superheated by 10 K for the vapour members;
// the vapour members also at that pressure saturated and 0.01 K superheated, as the two-stage
// iterations ask for them.
struct Point {
    double t = -10, p = 0;
};

Point PointOf(const char* name) {
    Point pt;
    Velmic().Zpres(name, pt.t, &pt.p);
    return pt;
}

// The temperature alternates between two values a nanokelvin apart: the library keeps the
// last vapour state for a following call at the same state, and a call timed over and over
// at one state would measure only that.
template <typename F>
void Run(benchmark::State& state, F&& call) {
    const char* name = kNames[state.range(0)];
    Point pts[2] = {PointOf(name), PointOf(name)};
    pts[1].t = pts[0].t + 1e-9;
    state.SetLabel(name);
    double r = 0;
    int i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(call(name, pts[i], &r));
        benchmark::DoNotOptimize(r);
        i ^= 1;
    }
}

void BM_MolWt(benchmark::State& s) {
    Run(s, [](auto n, Point, double* r) { return Velmic().MolWt(n, r); });
}
void BM_ZRSV(benchmark::State& s) {
    Run(s, [](auto n, Point, double* r) { return Velmic().ZRSV(n, r); });
}
void BM_Akappa(benchmark::State& s) {
    Run(s, [](auto n, Point, double* r) { return Velmic().Akappa(n, r); });
}
void BM_Zpres(benchmark::State& s) {
    Run(s, [](auto n, Point p, double* r) { return Velmic().Zpres(n, p.t, r); });
}
void BM_Ztemp(benchmark::State& s) {
    Run(s, [](auto n, Point p, double* r) { return Velmic().Ztemp(n, p.p, r); });
}
void BM_Zlent(benchmark::State& s) {
    Run(s, [](auto n, Point p, double* r) { return Velmic().Zlent(n, p.t, r); });
}
void BM_Zdensity(benchmark::State& s) {
    Run(s, [](auto n, Point p, double* r) { return Velmic().Zdensity(n, p.t, r); });
}
void BM_Zgent(benchmark::State& s) {
    Run(s, [](auto n, Point p, double* r) { return Velmic().Zgent(n, p.t + 10, p.p, r); });
}
void BM_Zsvol(benchmark::State& s) {
    Run(s, [](auto n, Point p, double* r) { return Velmic().Zsvol(n, p.t + 10, p.p, r); });
}
void BM_ZgentSaturated(benchmark::State& s) {
    Run(s, [](auto n, Point p, double* r) { return Velmic().Zgent(n, p.t, p.p, r); });
}
void BM_ZgentSuperheat0_01K(benchmark::State& s) {
    Run(s, [](auto n, Point p, double* r) { return Velmic().Zgent(n, p.t + 0.01, p.p, r); });
}
void BM_ZsvolSaturated(benchmark::State& s) {
    Run(s, [](auto n, Point p, double* r) { return Velmic().Zsvol(n, p.t, p.p, r); });
}
void BM_ZsvolSuperheat0_01K(benchmark::State& s) {
    Run(s, [](auto n, Point p, double* r) { return Velmic().Zsvol(n, p.t + 0.01, p.p, r); });
}
void BM_GetComboBox_ListIndex(benchmark::State& state) {
    const char* name = kNames[state.range(0)];
    state.SetLabel(name);
    std::int16_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(Velmic().GetComboBox_ListIndex(name, &i));
        benchmark::DoNotOptimize(i);
    }
}

}  // namespace

#define VERKO_REFRIGERANT_BENCH(fn) BENCHMARK(fn)->DenseRange(0, 4)
VERKO_REFRIGERANT_BENCH(BM_MolWt);
VERKO_REFRIGERANT_BENCH(BM_ZRSV);
VERKO_REFRIGERANT_BENCH(BM_Akappa);
VERKO_REFRIGERANT_BENCH(BM_Zpres);
VERKO_REFRIGERANT_BENCH(BM_Ztemp);
VERKO_REFRIGERANT_BENCH(BM_Zlent);
VERKO_REFRIGERANT_BENCH(BM_Zdensity);
VERKO_REFRIGERANT_BENCH(BM_Zgent);
VERKO_REFRIGERANT_BENCH(BM_Zsvol);
VERKO_REFRIGERANT_BENCH(BM_ZgentSaturated);
VERKO_REFRIGERANT_BENCH(BM_ZgentSuperheat0_01K);
VERKO_REFRIGERANT_BENCH(BM_ZsvolSaturated);
VERKO_REFRIGERANT_BENCH(BM_ZsvolSuperheat0_01K);
VERKO_REFRIGERANT_BENCH(BM_GetComboBox_ListIndex);

BENCHMARK_MAIN();
