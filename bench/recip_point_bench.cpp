// One operating point of the reciprocating calculation screens, as the calculate command,
// the model search and the repeat calculation run it. Run with --benchmark_repetitions=9
// and read the median.
#include <benchmark/benchmark.h>

#include <array>
#include <string>

#include "platform/testing/program_folder.h"
#include "recip/calc/catalogue/model_catalogue.h"
#include "recip/calc/points/screen_state.h"
#include "recip/calc/points/single_stage_point.h"
#include "recip/calc/points/two_stage_point.h"
#include "refrigerant/testing/test_velmic.h"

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
// inside for the booster ratio) and a C machine on R134a (its density-8.94 pressure found
// once, before the timing starts).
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

// ---- Two-stage points (frmReCom, frmReSepa) -----------------------------------------------

namespace {

struct TwoStageCase {
    const char* ref;
    const char* seriLow;
    std::int16_t cylLow;   // the two-stage code on the single-unit screen
    const char* seriHigh;  // compound screen only
    std::int16_t cylHigh;
    float Te, Tc;
    TwoStageMenuChecks menus;
};

// Single-unit screen: the design state (intercooler and gas cooler), the mixing case with
// its inner secant, a C unit (minimum-load power), a DV unit, and a C unit on R134a, whose
// stage curves ask for the density-8.94 pressure (found once) and make some 240 R134a calls.
constexpr TwoStageCase kUnitCases[] = {
    {"R22", "HB", 62, "", 0, -30, 35, {true, true, false}},
    {"R22", "HA", 62, "", 0, -30, 35, {true, false, false}},
    {"R22", "C", 62, "", 0, -30, 35, {true, true, false}},
    {"AMMONIA", "DV", 62, "", 0, -40, 35, {true, true, false}},
    {"R134a", "C", 62, "", 0, -30, 35, {true, true, false}},
};
// Compound screen: main series on R22, and an ammonia pair of series K whose booster asks
// the C-series curves for its efficiency ratio.
constexpr TwoStageCase kCompoundCases[] = {
    {"R22", "HB", 8, "HA", 4, -30, 35, {true, true, false}},
    {"R22", "HB", 8, "HA", 4, -30, 35, {true, false, false}},
    {"AMMONIA", "K", 8, "K", 4, -35, 35, {true, true, false}},
};

template <typename State>
void SetTwoStageConditions(State& s, const TwoStageCase& c) {
    const Props& p = TestProps();
    s.Ref = c.ref;
    s.Te = c.Te;
    s.Tc = c.Tc;
    s.Sh = 5;
    s.Pe = static_cast<float>(p.Zpres(c.ref, c.Te));
    s.Pc = static_cast<float>(p.Zpres(c.ref, c.Tc));
    s.Ts = s.Te + s.Sh;
    s.Ps = s.Pe;
    s.Pd = s.Pc;
    s.BoosterFlag = -1;
}

void BM_UnitTwoStagePoint(benchmark::State& state) {
    const TwoStageCase& c = kUnitCases[state.range(0)];
    state.SetLabel(std::string(c.seriLow) + " " + std::to_string(c.cylLow) + " " + c.ref);
    UnitTwoStageState s;
    ApplyUnitTwoStageDefaults(s);
    s.Seri = c.seriLow;
    s.Cyl = c.cylLow;
    s.Rpm = 1200;
    SetTwoStageConditions(s, c);
    DefaultOilCoolerFlags(c.ref, c.seriLow, s.OilCoolerNeeded, s.OilCoolerDX, s.OilCoolerWater);
    if (!CalcUnitTwoStagePoint(TestProps(), s, c.menus, 1, kEnvironment)) {
        state.SkipWithError("the point is not valid");
        return;
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(CalcUnitTwoStagePoint(TestProps(), s, c.menus, 1, kEnvironment));
        benchmark::DoNotOptimize(s.Capacity);
    }
}

void BM_CompoundTwoStagePoint(benchmark::State& state) {
    const TwoStageCase& c = kCompoundCases[state.range(0)];
    state.SetLabel(std::string(c.seriLow) + std::to_string(c.cylLow) + "/" + c.seriHigh +
                   std::to_string(c.cylHigh) + " " + c.ref);
    CompoundState s;
    ApplyCompoundDefaults(s);
    s.SeriLow = c.seriLow;
    s.CylLow = c.cylLow;
    s.SeriHigh = c.seriHigh;
    s.CylHigh = c.cylHigh;
    s.RpmLow = s.RpmHigh = 1200;
    SetTwoStageConditions(s, c);
    DefaultOilCoolerFlags(c.ref, c.seriLow, s.OilCoolerNeededLow, s.OilCoolerDXLow, s.OilCoolerWaterLow);
    DefaultOilCoolerFlags(c.ref, c.seriHigh, s.OilCoolerNeededHigh, s.OilCoolerDXHigh, s.OilCoolerWaterHigh);
    if (!CalcCompoundTwoStagePoint(TestProps(), s, c.menus, 2, kEnvironment, s.Sh)) {
        state.SkipWithError("the point is not valid");
        return;
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(CalcCompoundTwoStagePoint(TestProps(), s, c.menus, 2, kEnvironment, s.Sh));
        benchmark::DoNotOptimize(s.Capacity);
    }
}

}  // namespace

BENCHMARK(BM_UnitTwoStagePoint)->DenseRange(0, 4)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CompoundTwoStagePoint)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);

// ---- (end of the two-stage points) --------------------------------------------------------

BENCHMARK_MAIN();
