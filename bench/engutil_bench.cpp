// The screw program's value formatter on a result-table mix of units and sizes, and one
// UnitConv conversion, each through the program's EngUtil objects.
#include <benchmark/benchmark.h>

#include "platform/automation/class_loader.h"
#include "screw/calc/engutil_objects.h"
#include "screw/calc/formatting.h"

using namespace verko::screw;

namespace {

// Both locals are static, so the loader is built on the first call and handed over once; the
// second benchmark's call finds it in place. Static storage also keeps the address given to
// UseEngUtilLoader valid until program exit, whichever benchmark a filter leaves to run first.
void UseBuildFolder() {
    static verko::automation::ClassLoader loader(VERKO_BUILD_PROGRAM_DIR);
    static const bool once = [] {
        UseEngUtilLoader(&loader);
        return true;
    }();
    (void)once;
}

struct Cell {
    double value;
    const char* unit;
};
const Cell kCells[] = {{123456.7, "kcal/h"}, {55.34, "kW"}, {-40.05, "degC"},  {1.2345, "MPaA"},
                       {2950, "rpm"},        {75, "(%)"},   {12.3456, "kg/h"}, {0.85, "-"}};

void BM_FormatResultValue(benchmark::State& state) {
    UseBuildFolder();
    for (auto _ : state)
        for (const Cell& c : kCells) benchmark::DoNotOptimize(FormatResultValue(c.value, c.unit));
    // A round formats all eight cells, so 1000 rounds count as 8000 items: the item rate is per
    // value, while the reported time is per round of eight.
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(std::size(kCells)));
}
BENCHMARK(BM_FormatResultValue);

void BM_UnitConvPressKgfToPsia(benchmark::State& state) {
    UseBuildFolder();
    double x = 12.5;
    for (auto _ : state) {
        benchmark::DoNotOptimize(Convert(&verko::engutil::_UnitConv::PressKgfToPsia, x));
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_UnitConvPressKgfToPsia);

}  // namespace

BENCHMARK_MAIN();
