// One operating point of the reciprocating calculation screens, as the calculate command,
// the model search and the repeat calculation run it. Run with --benchmark_repetitions=9
// and read the median.
#include <benchmark/benchmark.h>

#include <array>
#include <string>

#include "platform/testing/program_folder.h"
#include "recip/calc/screen_state.h"
#include "recip/calc/single_stage_point.h"

using namespace verko::recip;

namespace {

const Props& TestProps() {
    static const Props props(verko::testing::TestVelmic());
    return props;
}

constexpr std::string_view kEnvironment = "Ejpn_Wjpn_Pjpn_Upcg_Lfac";

// ---- Single-stage point (frmResin) ------------------------------------------------------

struct SingleStageCase {
    const char* ref;
    const char* seri;
    std::int16_t cyl;
    float Te, Tc;
    std::array<bool, 3> valve;
};

// The common catalogue point of the main series, an ammonia K booster (two C-series points
// inside for the booster ratio) and a C machine on R134a (density search on every call).
constexpr SingleStageCase kSingleStageCases[] = {
    {"R22", "HA", 6, -10, 35, {false, true, false}},
    {"AMMONIA", "K", 6, -40, -5, {false, false, true}},
    {"R134a", "C", 8, -10, 35, {false, true, false}},
};

SingleStageState PreparedSingleStage(const SingleStageCase& c) {
    const Props& p = TestProps();
    SingleStageState s;
    ApplySingleStageDefaults(s);
    s.Ref = c.ref;
    s.Seri = c.seri;
    s.Cyl = c.cyl;
    s.Rpm = 1200;
    s.Te = c.Te;
    s.Tc = c.Tc;
    s.Sh = 5;
    s.ShEvap = 5;
    s.Pe = static_cast<float>(p.Zpres(c.ref, c.Te));
    s.Pc = static_cast<float>(p.Zpres(c.ref, c.Tc));
    s.Ts = s.Te + s.Sh;
    s.Ps = s.Pe;
    s.Pd = s.Pc;
    SetSingleStageValveFlag(c.valve, s);
    SetSingleStageOilCoolerFlags({true, false, false}, s);
    return s;
}

void BM_SingleStagePoint(benchmark::State& state) {
    const SingleStageCase& c = kSingleStageCases[state.range(0)];
    state.SetLabel(std::string(c.seri) + " " + c.ref);
    SingleStageState s = PreparedSingleStage(c);
    if (!CalcSingleStagePoint(TestProps(), s, 3, kEnvironment, s.Sh, 0)) {
        state.SkipWithError("the point is not valid");
        return;
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(CalcSingleStagePoint(TestProps(), s, 3, kEnvironment, s.Sh, 0));
        benchmark::DoNotOptimize(s.Capacity);
    }
}

}  // namespace

BENCHMARK(BM_SingleStagePoint)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);

// ---- (end of the single-stage point) ----------------------------------------------------

BENCHMARK_MAIN();
