// One full-load point of S_T on each of its routes, and one compound stage of S_C.

#include <benchmark/benchmark.h>

#include <string>

#include "screwcalc/src/full_load.h"

namespace {

using verko::screwcalc::S_C;
using verko::screwcalc::S_T;

// One complete set of arguments for S_T and S_C. The defaults already form a full point, so each
// benchmark states only what leads to its own route.
struct Point {
    std::string GasT = "R22", GasF = "R22";
    double K = 1.18, Z = 0;
    // The model texts here are 13 characters wide, padded with blanks, with the port code starting
    // at the tenth: in "200M     V   " that is the V. Keep the blanks when changing a model.
    std::string Seri = "TDZ", Model = "250L     M   ", Profile = "O";
    double ViNom = 3.65, Rpm = 2950;
    std::string SpeedReg = "1.0";
    double Tc = 40, Te = -10, Ts = -5, Toil = 50, Pd = 15, Ps = 3, Poil = 18;
    std::string FlgOilSolu = "MO";
    double OilSH = 0.45, OilSG = 0.9, OilVis = 30;
    bool FlgLim = true;
    double Ev = 0, Kw = 0, Vth = 0;
    std::string ErrString;
};

void RunST(benchmark::State& state, Point p) {
    // Kept outside the loop because S_T writes into p.Model; without the reset, the second pass
    // would start from the shortened text and time a different input.
    const std::string model = p.Model;
    for (auto _ : state) {
        p.Model = model;  // a variable port comes back as "V"
        S_T(p.GasT, p.GasF, p.K, p.Z, p.Seri, p.Model, p.Profile, p.ViNom, p.Rpm, p.SpeedReg, p.Tc, p.Te,
            p.Ts, p.Toil, p.Pd, p.Ps, p.Poil, p.FlgOilSolu, p.OilSH, p.OilSG, p.OilVis, p.FlgLim, p.Ev, p.Kw,
            p.Vth, p.ErrString);
        benchmark::DoNotOptimize(p.Kw);
    }
}

void BM_S_T_TableAtDataSpeed(benchmark::State& state) {
    RunST(state, Point{});
}
BENCHMARK(BM_S_T_TableAtDataSpeed);

// The most work on the table route: a variable port between the data speeds.
void BM_S_T_TableVariablePortBetweenSpeeds(benchmark::State& state) {
    Point p;
    p.Model = "200M     V   ";
    p.ViNom = 4.5;
    p.Rpm = 3250;
    p.SpeedReg = "1.809";
    RunST(state, p);
}
BENCHMARK(BM_S_T_TableVariablePortBetweenSpeeds);

void BM_S_T_Booster(benchmark::State& state) {
    Point p;
    p.GasT = p.GasF = "AMMONIA";
    p.Model = "200M     LB  ";
    // Nothing derives the pressures from the temperatures here, so all four are changed together.
    // Pd / Ps becomes 3 / 0.75 = 4, against 15 / 3 = 5 in the defaults.
    p.Tc = -10, p.Te = -40, p.Pd = 3, p.Ps = 0.75;
    RunST(state, p);
}
BENCHMARK(BM_S_T_Booster);

void BM_S_T_RecordBetweenSpeeds(benchmark::State& state) {
    Point p;
    p.Seri = "PN/R";
    p.Profile = "A";
    p.Model = "100L     M   ";
    // Off the 2950 of the defaults, to land between two data speeds.
    p.Rpm = 3000;
    RunST(state, p);
}
BENCHMARK(BM_S_T_RecordBetweenSpeeds);

void BM_S_T_SmallFrame(benchmark::State& state) {
    Point p;
    p.Seri = "10T/11T";
    p.Model = "11 S     L   ";
    p.Rpm = 4000;
    RunST(state, p);
}
BENCHMARK(BM_S_T_SmallFrame);

void BM_S_C_Stage(benchmark::State& state) {
    Point p;
    p.Seri = "C";
    p.GasT = p.GasF = "AMMONIA";
    p.Model = "160S     LB 5";
    p.Rpm = 3220;
    p.Tc = -5, p.Te = -35, p.Pd = 3.6, p.Ps = 0.95;
    // Written out because RunST calls S_T, though the argument list is the same. The model is set
    // once, before the loop; it has no V, the case for which RunST restores it.
    for (auto _ : state) {
        S_C(p.GasT, p.GasF, p.K, p.Z, p.Seri, p.Model, p.Profile, p.ViNom, p.Rpm, p.SpeedReg, p.Tc, p.Te,
            p.Ts, p.Toil, p.Pd, p.Ps, p.Poil, p.FlgOilSolu, p.OilSH, p.OilSG, p.OilVis, p.FlgLim, p.Ev, p.Kw,
            p.Vth, p.ErrString);
        benchmark::DoNotOptimize(p.Kw);
    }
}
BENCHMARK(BM_S_C_Stage);

}  // namespace

BENCHMARK_MAIN();
