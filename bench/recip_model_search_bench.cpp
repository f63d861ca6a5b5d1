// A whole single-stage and a whole single-unit two-stage model search at the screens'
// defaults (R22, the default Te and Tc, standard valve and oil cooler, both coolers of the
// two-stage machine, envelope checks on), as the search buttons run them without their
// window. Run with --benchmark_repetitions=9 and read the medians; the aim is 20 ms each.
#include <benchmark/benchmark.h>

#include "recip/calc/points/model_search.h"
#include "recip/calc/points/screen_state.h"
#include "refrigerant/testing/test_velmic.h"

using namespace verko::recip;

namespace {

void BM_SingleStageModelSearch(benchmark::State& bench) {
    const Props props(verko::testing::TestVelmic());
    SingleStageState defaults;
    ApplySingleStageDefaults(defaults);
    defaults.Ref = "R22";
    defaults.Pc = static_cast<float>(props.Zpres(defaults.Ref, defaults.Tc));
    defaults.Pe = static_cast<float>(props.Zpres(defaults.Ref, defaults.Te));
    CalculateChecks checks;
    checks.mnuValve = {true, false, false};
    checks.mnuOilCoolerType = {true, false, false};
    int found = 0;
    for (auto _ : bench) {
        SingleStageState s = defaults;
        const ModelSearchResult r = SearchSingleStageModels(props, s, 100000.0f, checks, 0);
        found = r.foundCount;
        benchmark::DoNotOptimize(found);
    }
    bench.counters["found"] = found;
}
BENCHMARK(BM_SingleStageModelSearch)->Unit(benchmark::kMillisecond);

void BM_UnitTwoStageModelSearch(benchmark::State& bench) {
    const Props props(verko::testing::TestVelmic());
    UnitTwoStageState defaults;
    ApplyUnitTwoStageDefaults(defaults);
    defaults.Ref = "R22";
    defaults.Pc = static_cast<float>(props.Zpres(defaults.Ref, defaults.Tc));
    defaults.Pe = static_cast<float>(props.Zpres(defaults.Ref, defaults.Te));
    CalculateChecks checks;
    checks.mnuOilCoolerType = {true, false, false};
    int found = 0;
    for (auto _ : bench) {
        UnitTwoStageState s = defaults;
        const ModelSearchResult r = SearchUnitTwoStageModels(props, s, 40000.0f, checks, 0);
        found = r.foundCount;
        benchmark::DoNotOptimize(found);
    }
    bench.counters["found"] = found;
}
BENCHMARK(BM_UnitTwoStageModelSearch)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
