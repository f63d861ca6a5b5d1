// Full-load performance: S_T on its routes (tables and formulas, records, boosters, small
// frames), S_C for compound stages, the shared routines, and the product data judged by the
// adiabatic efficiency the shaft power implies.

#include "screwcalc/src/full_load.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "platform/runtime/checked_math.h"
#include "platform/testing/program_folder.h"
#include "screwcalc/src/coefficient_records.h"
#include "screwcalc/src/ev_tables.h"
#include "screwcalc/src/model_code.h"
#include "screwcalc/src/small_frames.h"

using namespace verko::screwcalc;
using verko::rt::ArithmeticFault;

namespace {

constexpr double kPi = 3.14159265359;

// All 26 arguments of S_T and S_C, with a working point of series TDZ.
struct Point {
    std::string GasT = "R22", GasF = "R22";
    double K = 1.18, Z = 0;
    std::string Seri = "TDZ", Model = ComposeModelCode("250", "L     ", "M  "), Profile = "O";
    double ViNom = 3.65, Rpm = 2950;
    std::string SpeedReg = "1.0";
    double Tc = 40, Te = -10, Ts = -5, Toil = 50, Pd = 15, Ps = 3, Poil = 18;
    std::string FlgOilSolu = "MO";
    double OilSH = 0.45, OilSG = 0.9, OilVis = 30;
    bool FlgLim = true;
    double Ev = -1, Kw = -1, Vth = -1;
    std::string ErrString = "x";

    Point& At(const std::string& frame, const std::string& length, const std::string& port) {
        Model = ComposeModelCode(frame, length, port);
        return *this;
    }
    void RunST() {
        S_T(GasT, GasF, K, Z, Seri, Model, Profile, ViNom, Rpm, SpeedReg, Tc, Te, Ts, Toil, Pd, Ps, Poil,
            FlgOilSolu, OilSH, OilSG, OilVis, FlgLim, Ev, Kw, Vth, ErrString);
    }
    void RunSC() {
        S_C(GasT, GasF, K, Z, Seri, Model, Profile, ViNom, Rpm, SpeedReg, Tc, Te, Ts, Toil, Pd, Ps, Poil,
            FlgOilSolu, OilSH, OilSG, OilVis, FlgLim, Ev, Kw, Vth, ErrString);
    }
};

Point ST(Point p) {
    p.RunST();
    return p;
}

// The fields of record n and its evaluation.
struct Rec {
    std::array<double, 3> A{};
    std::array<double, 10> B{};
};
Rec Record(int n) {
    Rec r;
    std::string key;
    ReadCoeffRecord(static_cast<std::int16_t>(n), key, r.A, r.B);
    return r;
}
int PlainNumber(int r, int q, int f, int l, int p) {
    return 90 * r + 45 * q + 9 * f + 3 * l + p - 315;
}

double TipRatio(double d, double from, double to) {
    return TipSpeedFactor(kPi * d * from / 60) / TipSpeedFactor(kPi * d * to / 60);
}

}  // namespace

// ---- Shared routines -------------------------------------------------------------------

TEST(FullLoadRoutines, EffectiveViTipSpeedGearLossAndPropane) {
    EXPECT_EQ(EffectiveVi(2.63), 2.63);
    EXPECT_EQ(EffectiveVi(3.65), 3.65);
    EXPECT_NEAR(EffectiveVi(5.8), 5.0, 1e-12);
    EXPECT_NEAR(EffectiveVi(4.5), 4.1837, 5e-5);
    EXPECT_EQ(TipSpeedFactor(0), 1);
    EXPECT_NEAR(TipSpeedFactor(10), 1.8664, 1e-12);

    struct Gear {
        const char* model;
        double kw;
    } gears[] = {{"125", 2}, {"160", 3}, {"200", 8}, {"250", 16}, {"320", 20}, {"400", 40},
                 {"100", 0}, {" 80", 0}, {"10 ", 0}, {"40", 0},   {"", 0}};
    for (const Gear& g : gears)
        EXPECT_EQ(GearLossAddition(std::string(g.model) + "L     L   "), g.kw) << g.model;

    EXPECT_NEAR(PropanePower("L  ", 15, 1.5, 1000), 179.36, 5e-3);
    EXPECT_NEAR(PropanePower("M  ", 15, 3, 1210), 87.3 + (8.27 + 0.71 * 3) * 15 - 0.25 * 121, 1e-12);
    EXPECT_NEAR(PropanePower("HB ", 15, 3, 1210), 220.9 + (5.16 + 0.79 * 3) * 15 - 1.13 * 9.6 * 9.6, 1e-12);
    EXPECT_EQ(PropanePower("J  ", 15, 3, 1210), 0);
    EXPECT_EQ(PropanePower("", 15, 3, 1210), 0);
}

TEST(FullLoadRoutines, IndicatedPowerOfTheGivenPoint) {
    double vi = 3.65, rpm = 2950, pd = 15, ps = 3;
    std::string gas = "R22", oil = "", model = ComposeModelCode("250", "L     ", "M  ");
    // W = 109.2986 for VO 2360, VA 2350.
    EXPECT_NEAR(CalcIndicatedPower(vi, gas, model, oil, rpm, pd, ps), 109.2986 * 2360 / 619 * (2350.0 / 2360),
                1e-3);
    EXPECT_NEAR(CalcIndicatedPower(vi, gas, model, oil, rpm, pd, ps) * 619 / 2350, 109.2986, 5e-5);
    EXPECT_NEAR(CalcIndicatedPower(vi, gas, model, oil, rpm, pd, ps), 414.946, 5e-4);
    EXPECT_NEAR(CalcCorrectedPower(vi, gas, model, oil, rpm, pd, ps), 414.946, 5e-4);
    // Any other speed has no data factor.
    double other = 3000;
    EXPECT_EQ(CalcIndicatedPower(vi, gas, model, oil, other, pd, ps), 0);
    // R134a with an oil kind it does not know, and gases without coefficients.
    std::string r134a = "R134a", xo = "XO", r404a = "R404A";
    EXPECT_EQ(CalcIndicatedPower(vi, r134a, model, xo, rpm, pd, ps), 0);
    EXPECT_EQ(CalcCorrectedPower(vi, r404a, model, oil, rpm, pd, ps), 0);
    // Natural gas: A x 1.02 and B x 0.95 on the ports J, K and L only.
    std::string ng = "NATURAL GAS", ammonia = "AMMONIA";
    std::string mL = ComposeModelCode("250", "L     ", "L  "), mH = ComposeModelCode("250", "L     ", "H  ");
    const double nL = CalcIndicatedPower(vi, ng, mL, oil, rpm, pd, ps);
    const double aL = CalcIndicatedPower(vi, ammonia, mL, oil, rpm, pd, ps);
    EXPECT_NE(nL, aL);
    EXPECT_EQ(CalcIndicatedPower(vi, ng, mH, oil, rpm, pd, ps),
              CalcIndicatedPower(vi, ammonia, mH, oil, rpm, pd, ps));
    // A built-in volume ratio of 0 or less fails.
    double zero = 0;
    EXPECT_THROW(CalcIndicatedPower(zero, gas, model, oil, rpm, pd, ps), ArithmeticFault);
}

// ---- S_T: dispatch, gear loss, speeds ------------------------------------------------

TEST(S_T, SeriesWithoutDataGiveZeros) {
    struct Row {
        const char* seri;
        const char* profile;
    } rows[] = {{"V", "O"}, {"C", "O"}, {"XX", "O"}, {"PN/R", "Ylu"}, {"tdz", "O"}, {"", "A"}};
    for (const Row& r : rows) {
        Point p;
        p.Seri = r.seri;
        p.Profile = r.profile;
        p.RunST();
        EXPECT_EQ(p.Ev, 0) << r.seri;
        EXPECT_EQ(p.Kw, 0) << r.seri;
        EXPECT_EQ(p.Vth, 0) << r.seri;
        EXPECT_EQ(p.ErrString, "") << r.seri;
    }
}

TEST(S_T, GearLossOnlyWhereTheSeriesHasOne) {
    struct Row {
        const char* seri;
        const char* profile;
        const char* frame;
        double added;
    } rows[] = {
        {"TDZ", "O", "200", 8},  {"TDZ", "O", "250", 16},  {"RW", "O", "200", 0},
        {"PN/R", "O", "320", 0}, {"PN/R", "A", "320", 20}, {"PN/R", "A", "125", 2},
    };
    for (const Row& r : rows) {
        Point p;
        p.Seri = r.seri;
        p.Profile = r.profile;
        p.At(r.frame, r.frame == std::string("125") ? "L     " : "M     ", "M  ");
        const Point direct = ST(p);
        p.SpeedReg = "1.809";
        const Point geared = ST(p);
        ASSERT_GT(direct.Kw, 0) << r.seri << r.frame;
        EXPECT_NEAR(geared.Kw - direct.Kw, r.added, 1e-9) << r.seri << r.frame;
        EXPECT_EQ(geared.Ev, direct.Ev);
    }
}

TEST(S_T, TableRouteAtTheDataSpeeds) {
    Point p;  // R22, 250L, port M, 2950 rpm, Pd 15, Ps 3
    p.RunST();
    EXPECT_EQ(p.Vth, 2360);
    EXPECT_EQ(p.ErrString, "");
    EXPECT_NEAR(p.Kw, 414.946, 5e-4);
    EXPECT_DOUBLE_EQ(p.Ev, SelectVolEffTable(p.Model, "R22", "MO", 2950, 15, 3));
    // 3550 rpm takes its own tables and the data factor 1.01.
    Point q;
    q.Rpm = 3550;
    q.RunST();
    EXPECT_DOUBLE_EQ(q.Ev, SelectVolEffTable(q.Model, "R22", "MO", 3550, 15, 3));
    EXPECT_EQ(q.Vth, 2840);
}

TEST(S_T, SpeedsBetweenAndOutsideTheDataSpeeds) {
    Point base;
    base.At("250", "L     ", "L  ");
    Point p5 = base, p6 = base;
    p5.Rpm = 2950;
    p6.Rpm = 3550;
    p5.RunST();
    p6.RunST();

    Point mid = base;
    mid.Rpm = 3250;
    mid.RunST();
    EXPECT_NEAR(mid.Ev, (p5.Ev + p6.Ev) / 2, 1e-12);
    EXPECT_NEAR(mid.Kw, (p5.Kw + p6.Kw) / 2, 1e-9);
    EXPECT_EQ(mid.Rpm, 3250);  // the speed argument is given back

    Point fast = base;
    fast.Rpm = 4000;
    fast.RunST();
    EXPECT_NEAR(fast.Kw, p6.Kw * 4000 / 3550, 1e-9);
    EXPECT_NEAR(fast.Ev, 1 - (1 - p6.Ev) * TipRatio(0.255, 3550, 4000), 1e-12);

    // Frame 250 at 1450 rpm: u = 19.36 m/s, Ev = 1 - (1 - E5) x 1.6481.
    Point slow = base;
    slow.Rpm = 1450;
    slow.RunST();
    EXPECT_NEAR(kPi * 0.255 * 1450 / 60, 19.36, 5e-3);
    EXPECT_NEAR(TipRatio(0.255, 2950, 1450), 1.6481, 5e-5);
    EXPECT_NEAR(slow.Ev, 1 - (1 - p5.Ev) * 1.6481, (1 - p5.Ev) * 5e-5);
    EXPECT_NEAR(slow.Kw, p5.Kw * 1450 / 2950, 1e-9);

    // Frame 125 at 1450 rpm: u = 9.68 m/s is below 10, so no efficiency and no power.
    Point small = base;
    small.At("125", "L     ", "L  ");
    small.Rpm = 1450;
    small.RunST();
    EXPECT_NEAR(kPi * 0.1275 * 1450 / 60, 9.68, 5e-3);
    EXPECT_EQ(small.Ev, 0);
    EXPECT_EQ(small.Kw, 0);
    EXPECT_GT(small.Vth, 0);
}

TEST(S_T, VariableBuiltInVolumeRatio) {
    const auto at = [](const char* port, double vi) {
        Point p;
        p.At("200", "M     ", port);
        p.ViNom = vi;
        p.RunST();
        return p;
    };
    const Point L = at("L  ", 2.63), M = at("M  ", 3.65), H = at("H  ", 5.8);
    // 5.8 is the H port (effective 5.0).
    const Point v58 = at("V  ", 5.8);
    EXPECT_NEAR(v58.Ev, H.Ev, 1e-12);
    EXPECT_NEAR(v58.Kw, H.Kw, 1e-9);
    EXPECT_EQ(v58.Model[9], 'V');
    // 3.65 is the M port.
    EXPECT_NEAR(at("V  ", 3.65).Ev, M.Ev, 1e-12);
    // 4.5 works with the effective ratio 4.1837.
    const Point v45 = at("V  ", 4.5);
    EXPECT_NEAR(v45.Ev, M.Ev + (H.Ev - M.Ev) * (EffectiveVi(4.5) - 3.65) / 1.35, 1e-12);
    EXPECT_NEAR((EffectiveVi(4.5) - 3.65) / 1.35, (4.1837 - 3.65) / 1.35, 5e-5);
    // 3.1 gives E(L) + 0.46078 (E(M) - E(L)); L and M share the model factors, so the power of the
    // ports at 3.1 is that of the formula at 3.1.
    const Point v31 = at("V  ", 3.1);
    EXPECT_NEAR(v31.Ev, L.Ev + 0.46078 * (M.Ev - L.Ev), 1e-6);
    // An unlisted letter is treated the same way and also comes back as "V".
    const Point x = at("X  ", 3.1);
    EXPECT_EQ(x.Ev, v31.Ev);
    EXPECT_EQ(x.Kw, v31.Kw);
    EXPECT_EQ(x.Model, ComposeModelCode("200", "M     ", "V  "));
    // A ratio that is not a number gives no efficiency and leaves the letter alone; the power
    // formula then fails on it.
    std::string model = ComposeModelCode("200", "M     ", "Q  "), gas = "R22", oil = "";
    double nan = std::nan(""), rpm = 2950, pd = 15, ps = 3;
    EXPECT_EQ(InterpVolEffByVi(nan, gas, model, oil, rpm, pd, ps), 0);
    EXPECT_EQ(InterpModelFactorByVi(model, gas, nan), 0);
    EXPECT_EQ(model[9], 'Q');
    Point p;
    p.At("200", "M     ", "V  ");
    p.ViNom = nan;
    EXPECT_THROW(p.RunST(), ArithmeticFault);
}

TEST(S_T, GasesAndOilKindsWithoutData) {
    for (auto [gas, oil] : {std::pair{"R404A", "MO"}, std::pair{"PROPANE", "MO"}, std::pair{"R134a", "XO"},
                            std::pair{"r22", "MO"}}) {
        Point p;
        p.GasT = p.GasF = gas;
        p.FlgOilSolu = oil;
        p.RunST();
        EXPECT_EQ(p.Ev, 0) << gas << oil;
        EXPECT_EQ(p.Kw, 0) << gas << oil;
        EXPECT_EQ(p.Vth, 2360) << gas << oil;
    }
    // Ports J and K with R22 have no efficiency, so no result either.
    Point j;
    j.At("250", "L     ", "J  ");
    j.RunST();
    EXPECT_EQ(j.Ev, 0);
    EXPECT_EQ(j.Kw, 0);
    // With natural gas they read the L row.
    j.GasT = j.GasF = "NATURAL GAS";
    j.Pd = 12, j.Ps = 4;
    j.RunST();
    EXPECT_GT(j.Ev, 0.6);
    EXPECT_GT(j.Kw, 0);
}

TEST(S_T, BoosterPorts) {
    Point p;
    p.At("200", "M     ", "LB ");
    p.GasT = p.GasF = "AMMONIA";
    p.Tc = -10, p.Te = -40, p.Pd = 3, p.Ps = 0.75, p.ViNom = 2.63;
    p.RunST();
    // The efficiency of the LB record scaled to profile "O", the closed booster power.
    Rec lb = Record(48 * 3 + 24 * 5 + 6 * 2 + 2 * 1 + 1 + 48);
    const double ea = RecordVolEff(RecordForm::LB, lb.A, -10, 3, 0.75);
    EXPECT_NEAR(p.Ev, ea * 1010 / 1020, 1e-12);
    const double pii = std::pow(2.63, 1.4);
    const double w = 54.9073 * 0.75 * (std::pow(pii, 0.4 / 1.4) - 1) +
                     17.742 * 0.75 * std::pow(pii, -1 / 1.4) * (3 / 0.75 - 0.95388 * pii) + 7.4051;
    EXPECT_NEAR(p.Kw, w * 1020 / 619 * (1010.0 / 1020) * 1.05, 1e-9);

    // A variable booster port above 3.65 has no efficiency but keeps its power.
    Point v = p;
    v.At("200", "M     ", "VB ");
    v.ViNom = 4.5;
    v.RunST();
    EXPECT_EQ(v.Ev, 0);
    EXPECT_GT(v.Kw, 0);
    // Frame 125 has no booster records: the efficiency is 0 with the power kept.
    Point f125 = p;
    f125.At("125", "L     ", "LB ");
    f125.RunST();
    EXPECT_EQ(f125.Ev, 0);
    EXPECT_GT(f125.Kw, 0);
    // Another booster mark leaves the results at 0.
    Point other = p;
    other.At("200", "M     ", "LX ");
    other.RunST();
    EXPECT_EQ(other.Ev, 0);
    EXPECT_EQ(other.Kw, 0);
}

// ---- S_T: the record route (PN/R with profile "A") -----------------------------------

TEST(S_T, RecordRoute) {
    Point p;
    p.Seri = "PN/R";
    p.Profile = "A";
    p.At("200", "S     ", "H  ");
    p.Tc = 35, p.Te = -5, p.Pd = 14, p.Ps = 3.5;
    p.RunST();
    const Rec r = Record(PlainNumber(2, 5, 2, 0, 3));  // "200SH 52"
    EXPECT_EQ(p.Vth, 805);
    EXPECT_DOUBLE_EQ(p.Ev, RecordVolEff(RecordForm::Plain, r.A, 35, 14, 3.5));
    EXPECT_DOUBLE_EQ(p.Kw, RecordShaftPower(RecordForm::Plain, r.B, 35, -5, 14, 3.5, 805));

    // 3000 rpm: the power of the 3550 record, the efficiency between the two records.
    Point q = p;
    q.Rpm = 3000;
    q.RunST();
    const Rec r6 = Record(PlainNumber(2, 6, 2, 0, 3));
    const double e5 = RecordVolEff(RecordForm::Plain, r.A, 35, 14, 3.5);
    const double e6 = RecordVolEff(RecordForm::Plain, r6.A, 35, 14, 3.5);
    EXPECT_NEAR(q.Ev, e5 + (e6 - e5) * 50 / 600, 1e-12);
    EXPECT_DOUBLE_EQ(q.Kw, RecordShaftPower(RecordForm::Plain, r6.B, 35, -5, 14, 3.5, q.Vth));

    // Below 2950 and above 3550: the tip-speed correction of the efficiency.
    Point s = p;
    s.Rpm = 2400;
    s.RunST();
    EXPECT_NEAR(s.Ev, 1 - (1 - e5) * TipRatio(0.204, 2950, 2400), 1e-12);
    Point f = p;
    f.Rpm = 3800;
    f.RunST();
    EXPECT_NEAR(f.Ev, 1 - (1 - e6) * TipRatio(0.204, 3550, 3800), 1e-12);

    // Natural gas compressed takes the ammonia records whatever GasF says.
    Point ng = p;
    ng.GasT = "NATURAL GAS";
    ng.RunST();
    Point nh3 = p;
    nh3.GasT = nh3.GasF = "AMMONIA";
    nh3.RunST();
    EXPECT_EQ(ng.Ev, nh3.Ev);
    EXPECT_EQ(ng.Kw, nh3.Kw);
    EXPECT_NE(ng.Ev, p.Ev);

    // Ports J and K count as port 0: the record numbered just before the model's own "L".
    Point j = p;
    j.At("200", "S     ", "J  ");
    j.RunST();
    const Rec before = Record(PlainNumber(2, 5, 2, 0, 1) - 1);
    EXPECT_DOUBLE_EQ(j.Ev, RecordVolEff(RecordForm::Plain, before.A, 35, 14, 3.5));
}

TEST(S_T, RecordRoutePropaneAndLargeFrames) {
    Point p;
    p.Seri = "PN/R";
    p.Profile = "A";
    p.GasT = "PROPANE";
    p.At("250", "L     ", "L  ");
    p.Tc = 35, p.Te = -5, p.Pd = 15, p.Ps = 1.5;
    p.RunST();
    const Rec r = Record(PlainNumber(2, 5, 3, 2, 1));
    EXPECT_DOUBLE_EQ(p.Ev, RecordVolEff(RecordForm::Plain, r.A, 35, 15, 1.5));
    EXPECT_NEAR(p.Kw, PropanePower("L  ", 15, 1.5, 2350), 1e-9);
    EXPECT_NEAR(PropanePower("L  ", 15, 1.5, 1000), 179.36, 5e-3);
    // Frame 400 and 320 LL: x 1.05, then the gear loss.
    for (auto [frame, length] : {std::pair{"400", "M     "}, std::pair{"320", "LL    "}}) {
        Point big = p;
        big.At(frame, length, "L  ");
        big.SpeedReg = "1.809";
        big.RunST();
        EXPECT_NEAR(big.Kw, PropanePower("L  ", 15, 1.5, big.Vth) * 1.05 + GearLossAddition(big.Model), 1e-9)
            << frame;
    }
}

TEST(S_T, Failures) {
    // An unknown frame fails the displacement after the outputs are cleared.
    Point p;
    p.At(" 90", "L     ", "M  ");
    EXPECT_THROW(p.RunST(), ArithmeticFault);
    EXPECT_EQ(p.ErrString, "");
    EXPECT_EQ(p.Ev, 0);
    EXPECT_EQ(p.Kw, 0);
    EXPECT_EQ(p.Vth, 0);

    Point ps0;
    ps0.Ps = 0;
    EXPECT_THROW(ps0.RunST(), ArithmeticFault);

    Point vi0;
    vi0.ViNom = 0;
    EXPECT_THROW(vi0.RunST(), ArithmeticFault);

    // A failure while the speed argument stands at a data speed leaves it there.
    Point mid;
    mid.Rpm = 3000;
    mid.Ps = 0;
    EXPECT_THROW(mid.RunST(), ArithmeticFault);
    EXPECT_EQ(mid.Rpm, 2950);

    // Record route: the placeholder records of frame 125 with length M, and record gases
    // other than R12, R22 and ammonia, divide by a B7 of 0.
    Point m125;
    m125.Seri = "PN/R";
    m125.Profile = "A";
    m125.At("125", "M     ", "L  ");
    EXPECT_THROW(m125.RunST(), ArithmeticFault);
    Point r404;
    r404.Seri = "PN/R";
    r404.Profile = "A";
    r404.GasT = r404.GasF = "R404A";
    EXPECT_THROW(r404.RunST(), ArithmeticFault);

    // A booster port with R12 or frame 125 has no record and leaves Ev and Kw at 0.
    Point b12;
    b12.Seri = "PN/R";
    b12.Profile = "A";
    b12.GasT = b12.GasF = "R12";
    b12.At("200", "M     ", "LB ");
    b12.RunST();
    EXPECT_EQ(b12.Ev, 0);
    EXPECT_EQ(b12.Kw, 0);
    EXPECT_EQ(b12.Vth, 1010);
}

// ---- Small frames ------------------------------------------------------------------------

TEST(SmallFrames, FactorTablesAtTheRecordSpeed) {
    for (const char* gas : {"R22", "AMMONIA"}) {
        for (const char* frame : {"10 ", "11 "}) {
            const std::string m = std::string(frame) + "S     L   ";
            EXPECT_NEAR(VolEffSpeedFactorSmall(m, gas, 3550), 1.0, 5e-5) << frame;
            EXPECT_NEAR(PowerSpeedFactorSmall(m, gas, 3550), 1.0, 5e-5) << frame;
        }
    }
    struct Row {
        const char* frame;
        const char* gas;
        const char* port;
        double evGas, kwGas;
    } rows[] = {
        {"10 ", "R22", "L  ", 0.95 * 1.05, 1.2},
        {"10 ", "AMMONIA", "L  ", 0.85 * 1.05, 1.1},
        {"10 ", "AMMONIA", "M  ", 0.85 * 1.05, 0.95},
        {"10 ", "R404A", "L  ", 1, 1.05},
        {"10 ", "R404A", "M  ", 0.93, 0.536},
        {"11 ", "R22", "M  ", 1.05, 1.15},
        {"11 ", "AMMONIA", "L  ", 0.915 * 1.05, 1},
        {"11 ", "R404A", "L  ", 1, 1.1},
        {"11 ", "R404A", "M  ", 1, 1},
        {"11 ", "PROPANE", "L  ", 0, 0},
        {"10 ", "R134a", "L  ", 0, 0},
        {"125", "R22", "L  ", 0, 0},
    };
    for (const Row& r : rows) {
        const std::string m = std::string(r.frame) + "S     " + r.port;
        EXPECT_NEAR(VolEffGasFactorSmall(m, r.gas), r.evGas, 1e-12) << r.frame << r.gas << r.port;
        EXPECT_NEAR(PowerGasFactorSmall(m, r.gas), r.kwGas, 1e-12) << r.frame << r.gas << r.port;
    }
    EXPECT_NEAR(VolEffSpeedFactorSmall("11 S     L   ", "R404A", 2950), 18.5354, 5e-5);
    EXPECT_EQ(PowerSpeedFactorSmall("11 S     M   ", "R404A", 1775), 0.5);
    EXPECT_EQ(PowerSpeedFactorSmall("11 S     L   ", "R404A", 1775), 1);
    EXPECT_EQ(PowerSpeedFactorSmall("11 S     H   ", "R404A", 1775), 0);
    EXPECT_EQ(PowerSpeedFactorSmall("10 S     L   ", "R404A", 1775), 1);
    EXPECT_NEAR(PowerSpeedFactorSmall("10 S     M   ", "R404A", 2950),
                3.1616e-8 * 2950 * 2950 + 6.21427e-5 * 2950 + 0.38095, 1e-15);
}

TEST(SmallFrames, RecordsOfFramesEightyAndHundred) {
    Point p;
    p.Seri = "10T/11T";
    p.At("10 ", "S     ", "L  ");
    p.Rpm = 3550;
    p.Tc = 40, p.Te = -5, p.Pd = 15.6, p.Ps = 4.2;
    p.RunST();
    // Record " 80LL 62" at the caller's Tc, Pd, Ps; the power with Vth 93.1 at Tc and Te.
    const Rec r = Record(12 * 2 + 6 * 6 + 0 + 1 + 324);
    const double e = RecordVolEff(RecordForm::Plain, r.A, 40, 15.6, 4.2);
    EXPECT_NEAR(p.Ev, e * VolEffSpeedFactorSmall(p.Model, "R22", 3550) * 0.9975, 1e-12);
    EXPECT_NEAR(p.Ev, 0.9975 * e, 1e-4);
    const double k = RecordShaftPower(RecordForm::Plain, r.B, 40, -5, 13.8, 3.02, 93.1);
    EXPECT_NEAR(p.Kw, k * PowerSpeedFactorSmall(p.Model, "R22", 3550) * 1.2, 1e-12);
    EXPECT_EQ(p.Vth, CalcRotorDisplacement("Ylu-10T", p.Model, 3550));

    // Gases without factors give 0 with the displacement computed.
    for (const char* gas : {"PROPANE", "R134a", "R12"}) {
        Point g = p;
        g.GasT = g.GasF = gas;
        g.RunST();
        EXPECT_EQ(g.Ev, 0) << gas;
        EXPECT_EQ(g.Kw, 0) << gas;
        EXPECT_GT(g.Vth, 0) << gas;
    }
    // Another frame in the series takes profile "Ylu-11T" and has no result.
    Point other = p;
    other.At("250", "L     ", "L  ");
    other.RunST();
    EXPECT_EQ(other.Ev, 0);
    EXPECT_EQ(other.Kw, 0);
    EXPECT_EQ(other.Vth, CalcRotorDisplacement("Ylu-11T", other.Model, 3550));
    // A frame without rotor geometry fails the displacement.
    Point unknown = p;
    unknown.At("12 ", "S     ", "L  ");
    EXPECT_THROW(unknown.RunST(), ArithmeticFault);
}

TEST(SmallFrames, R404AFormulas) {
    Point p;
    p.Seri = "10T/11T";
    p.GasT = p.GasF = "R404A";
    p.At("11 ", "S     ", "L  ");
    p.Rpm = 2950;
    p.Tc = 40, p.Te = -10, p.Pd = 18.6, p.Ps = 4.4;
    p.RunST();
    const double e = 0.93 - 18.6 * ((40 - 30) * 0.00035 + 0.035) / 4.4;
    EXPECT_NEAR(std::pow((1 + 0.8664 * 18.54) / (1 + 0.8664 * 18.5354), 0.75), 1.000175, 5e-7);
    EXPECT_NEAR(p.Ev, 1 - (1 - e) * 1.000175, 1e-6);
    const double t = (0.2511 + 0.643 * 18.6 - (0.02087 - 0.0003229 * 18.6) * 18.6 / 4.4) * 2950 / 2950;
    EXPECT_NEAR(p.Kw, t * 175 / 66 * 1 * 1.1, 1e-12);

    Point m = p;
    m.At("10 ", "S     ", "M  ");
    m.RunST();
    EXPECT_NEAR(m.Ev,
                (0.873 - 18.6 * (10 * 0.00064 + 0.0225) / 4.4) *
                    VolEffSpeedFactorSmall(m.Model, "R404A", 2950) * 0.93,
                1e-12);
    const double k = (124 + (0.02 + 0.00027 * 10) * 40 * 40 + 40 * (0.91 + 0.043 * 40)) * 1.01 * 175 / 1130;
    EXPECT_NEAR(m.Kw, k * PowerSpeedFactorSmall(m.Model, "R404A", 2950) * 0.536, 1e-12);

    Point m11 = m;
    m11.At("11 ", "S     ", "M  ");
    m11.Rpm = 1775;
    m11.RunST();
    EXPECT_NEAR(m11.Kw, k * 0.5 * 1, 1e-12);
    // A suction pressure of 0 fails the R404A formulas.
    Point zero = p;
    zero.Ps = 0;
    EXPECT_THROW(zero.RunST(), ArithmeticFault);
}

// ---- S_C ---------------------------------------------------------------------------------

namespace {

Point Stage(const std::string& frame, const std::string& length, const std::string& port, char digit) {
    Point p;
    p.Seri = "C";
    p.GasT = p.GasF = "AMMONIA";
    p.Model = ComposeModelCode(frame, length, port);
    p.Model[12] = digit;
    p.Rpm = 3550;
    p.Tc = 30, p.Te = -10, p.Pd = 12, p.Ps = 3;
    p.Ev = 0.5, p.Kw = 50, p.Vth = 7;
    return p;
}

}  // namespace

TEST(S_C, StagesNotServedKeepTheirValues) {
    struct Row {
        const char* gas;
        const char* frame;
        const char* length;
        const char* port;
        double vth;  // -1: computed
    } rows[] = {
        {"R134a", "200", "M     ", "L  ", 0},   {"AMMONIA", "400", "M     ", "L  ", 0},
        {"AMMONIA", "320", "LL    ", "L  ", 0}, {"AMMONIA", "200", "M     ", "J  ", 0},
        {"AMMONIA", "10 ", "S     ", "L  ", 0}, {"NATURAL GAS", "200", "M     ", "L  ", 0},
        {"R22", " 80", "S     ", "L  ", -1},    {"R22", "125", "L     ", "LB ", -1},
    };
    for (const Row& r : rows) {
        Point p = Stage(r.frame, r.length, r.port, '6');
        p.GasF = r.gas;
        p.RunSC();
        EXPECT_EQ(p.Ev, 0.5) << r.gas << r.frame;
        EXPECT_EQ(p.Kw, 50) << r.gas << r.frame;
        EXPECT_EQ(p.ErrString, "");
        if (r.vth == 0) {
            EXPECT_EQ(p.Vth, 0) << r.frame;
        } else {
            EXPECT_EQ(p.Vth, CalcRotorDisplacement("A", p.Model, 3550)) << r.frame;
        }
    }
}

TEST(S_C, RecordsFixedLinesAndPowerCorrections) {
    // Frame 125, no booster, ammonia, Tc 30, Pd 12, Ps 3: the fixed line 0.774 at 3550 rpm.
    Point f125 = Stage("125", "L     ", "L  ", '6');
    f125.RunSC();
    EXPECT_NEAR(f125.Ev, 0.774, 5e-4);
    const Rec r125 = Record(PlainNumber(3, 6, 0, 2, 1));
    EXPECT_NEAR(f125.Kw, RecordShaftPower(RecordForm::Plain, r125.B, 30, -10, 12, 3, f125.Vth) / 0.99 * 0.97,
                1e-9);
    Point f125r22 = f125;
    f125r22.GasF = "R22";
    f125r22.RunSC();
    EXPECT_NEAR(f125r22.Ev, 0.835 - 0.0155 * 4, 1e-12);

    // Frame 100: the record times 1.01 on the power.
    Point f100 = Stage("100", "L     ", "M  ", '5');
    f100.Rpm = 2950;
    f100.RunSC();
    const Rec r100 = Record(12 * 3 + 6 * 5 + 3 + 2 + 324);
    EXPECT_NEAR(f100.Kw, RecordShaftPower(RecordForm::Plain, r100.B, 30, -10, 12, 3, f100.Vth) * 1.01, 1e-9);
    EXPECT_NEAR(f100.Ev, RecordVolEff(RecordForm::Plain, r100.A, 30, 12, 3), 1e-12);

    // Frame 320 booster keeps the record's efficiency.
    Point b320 = Stage("320", "M     ", "MB ", '6');
    b320.Tc = -5, b320.Pd = 3.5, b320.Ps = 0.8;
    b320.RunSC();
    const Rec r320 = Record(48 * 3 + 24 * 6 + 6 * 4 + 2 + 2 + 48);
    EXPECT_NEAR(b320.Ev, RecordVolEff(RecordForm::MB, r320.A, -5, 3.5, 0.8), 1e-12);
    EXPECT_NEAR(b320.Kw, RecordShaftPower(RecordForm::MB, r320.B, -5, -10, 3.5, 0.8, b320.Vth), 1e-9);

    // Booster lines of frames 160 to 250.
    struct Line {
        const char* frame;
        const char* length;
        const char* gas;
        double a, b, c;
    } lines[] = {
        {"160", "S     ", "AMMONIA", 0.871, 0.00862, 1.346e-5},
        {"160", "M     ", "AMMONIA", 0.89, 0.007, 1.25e-5},
        {"160", "L     ", "R22", 0.9, 0.0085, 1.25e-5},
        {"160", "S     ", "R22", 0.883, 0.01011, 1.346e-5},
        {"200", "S     ", "AMMONIA", 0.92, 0.0054, 1.25e-5},
        {"250", "L     ", "R22", 0.93, 0.007, 1.25e-5},
    };
    for (const Line& l : lines) {
        Point p = Stage(l.frame, l.length, "LB ", '6');
        p.GasF = l.gas;
        p.Tc = -5, p.Pd = 3.5, p.Ps = 0.8;
        p.RunSC();
        EXPECT_NEAR(p.Ev, l.a - (l.b + l.c * 15 * 15) * 3.5 / 0.8, 1e-12) << l.frame << l.length << l.gas;
    }
}

TEST(S_C, SpeedCorrectionFromTwentyNineFifty) {
    // 160S booster at exactly 2950 rpm: only the second step changes the line, 1 - 0.95 (1 - Ev).
    Point b = Stage("160", "S     ", "LB ", '5');
    b.Rpm = 2950;
    b.Tc = -5, b.Pd = 3.5, b.Ps = 0.8;
    b.RunSC();
    const double line = 0.871 - (0.00862 + 1.346e-5 * 225) * 3.5 / 0.8;
    EXPECT_NEAR(b.Ev, 1 - 0.95 * (1 - line), 1e-12);
    EXPECT_NEAR(1 - 0.95 * (1 - 0.70), 0.715, 1e-12);
    // At 3550 rpm no correction at all.
    Point b6 = b;
    b6.Rpm = 3550;
    b6.RunSC();
    EXPECT_NEAR(b6.Ev, line, 1e-12);

    // A high stage at 3220 rpm with digit 5: the 2950 record corrected from 2950 to 3220.
    Point h = Stage("200", "M     ", "L  ", '5');
    h.Rpm = 3220;
    h.RunSC();
    const Rec r5 = Record(PlainNumber(3, 5, 2, 1, 1));
    EXPECT_NEAR(h.Ev,
                1 - (1 - RecordVolEff(RecordForm::Plain, r5.A, 30, 12, 3)) * TipRatio(0.204, 2950, 3220),
                1e-12);
    // Digit 6 at 2610 rpm: the 3550 record, corrected as if it were 2950 data.
    Point h6 = Stage("200", "M     ", "L  ", '6');
    h6.Rpm = 2610;
    h6.RunSC();
    const Rec r6 = Record(PlainNumber(3, 6, 2, 1, 1));
    EXPECT_NEAR(h6.Ev,
                1 - (1 - RecordVolEff(RecordForm::Plain, r6.A, 30, 12, 3)) * TipRatio(0.204, 2950, 2610),
                1e-12);
    // Digit "*": up to 2950 the 2950 data, above it the 3550 data.
    Point star = Stage("200", "M     ", "L  ", '*');
    star.Rpm = 2950;
    star.RunSC();
    EXPECT_NEAR(star.Ev, RecordVolEff(RecordForm::Plain, r5.A, 30, 12, 3), 1e-12);
    star.Rpm = 3550;
    star.RunSC();
    EXPECT_NEAR(star.Ev, RecordVolEff(RecordForm::Plain, r6.A, 30, 12, 3), 1e-12);
}

TEST(S_C, PropaneAndFailures) {
    Point p = Stage("200", "M     ", "L  ", '6');
    p.GasT = "PROPANE";
    p.GasF = "R22";
    p.RunSC();
    const Rec r = Record(PlainNumber(2, 6, 2, 1, 1));
    EXPECT_NEAR(p.Ev, RecordVolEff(RecordForm::Plain, r.A, 30, 12, 3), 1e-12);
    EXPECT_NEAR(p.Kw, PropanePower("L  ", 12, 3, p.Vth), 1e-12);

    // Without a frequency digit the L/M/H numbering falls below 1: B7 of 0.
    Point blank = Stage("200", "M     ", "L  ", ' ');
    EXPECT_THROW(blank.RunSC(), ArithmeticFault);
    EXPECT_EQ(blank.Vth, 7);  // not written by the failed call
    // Frame 125 with length M: the placeholder records.
    Point m125 = Stage("125", "M     ", "L  ", '5');
    EXPECT_THROW(m125.RunSC(), ArithmeticFault);
    Point ps0 = Stage("160", "S     ", "L  ", '6');
    ps0.Ps = 0;
    EXPECT_THROW(ps0.RunSC(), ArithmeticFault);
    // Frame 80 without a frequency digit falls on another group's record (R22: number 349, an
    // ammonia booster record), which is used without a test.
    Point small = Stage(" 80", "L     ", "L  ", ' ');
    small.GasF = "R22";
    small.RunSC();
    const Rec other = Record(12 * 2 + 0 + 0 + 1 + 324);
    EXPECT_NEAR(small.Ev, RecordVolEff(RecordForm::Plain, other.A, 30, 12, 3), 1e-12);
    EXPECT_NEAR(small.Kw, RecordShaftPower(RecordForm::Plain, other.B, 30, -10, 12, 3, small.Vth), 1e-9);
}

// ---- The product data judged through S_T ----------------------------------------------------
//
// The adiabatic efficiency that S_T's shaft power implies: the isentropic work of the suction
// volume flow Ev x Vth, taken for an ideal gas with the ratio of specific heats of the
// refrigerant library (Akappa), over the shaft power. Saturation pressures and temperatures
// come from the refrigerant library too.

namespace {

double Kappa(const char* gas) {
    double k = 0;
    EXPECT_EQ(verko::testing::TestVelmic().Akappa(gas, &k), verko::automation::kOk) << gas;
    return k;
}
double Psat(const char* gas, double t) {
    double p = 0;
    EXPECT_EQ(verko::testing::TestVelmic().Zpres(gas, t, &p), verko::automation::kOk) << gas;
    return p;
}
double Tsat(const char* gas, double p) {
    double t = 0;
    EXPECT_EQ(verko::testing::TestVelmic().Ztemp(gas, p, &t), verko::automation::kOk) << gas;
    return t;
}

// Isentropic work per m3 of suction gas [kJ/m3], pressures in kgf/cm2 abs.
double IsentropicWork(double k, double ps, double pd) {
    const double m = (k - 1) / k;
    return ps * 98.0665 / m * (std::pow(pd / ps, m) - 1);
}

double Adiabatic(const Point& p, double k) {
    return p.Ev * p.Vth / 3600 * IsentropicWork(k, p.Ps, p.Pd) / p.Kw;
}

// Typical pressure ratios of the ports, and the low and high ratios where L and H are best.
double TypicalRatio(char port) {
    return port == 'L' ? 3.5 : port == 'M' ? 5.0 : 7.5;
}
constexpr double kLowRatio = 2.5;
constexpr double kHighRatio = 12;

const std::vector<std::pair<std::string, std::string>> kTableSizes = {
    {"125", "S     "}, {"125", "L     "}, {"160", "S     "}, {"160", "M     "}, {"160", "L     "},
    {"200", "S     "}, {"200", "M     "}, {"200", "L     "}, {"250", "S     "}, {"250", "M     "},
    {"250", "L     "}, {"320", "S     "}, {"320", "M     "}, {"320", "L     "}, {"320", "LL    "},
    {"400", "S     "}, {"400", "M     "}, {"400", "L     "}};

}  // namespace

TEST(FullLoadProductData, TableRouteAdiabaticEfficiency) {
    struct Gas {
        const char* gas;
        const char* oil;
        std::vector<double> pd;
    } gases[] = {{"R22", "", {8, 10, 12, 14, 16, 18}},
                 {"AMMONIA", "", {8, 10, 12, 14, 16, 18}},
                 {"R134a", "MO", {6, 8, 10, 12, 13}},
                 {"R134a", "EO", {6, 8, 10, 12, 13}}};
    for (const Gas& g : gases) {
        const double k = Kappa(g.gas);
        for (double rpm : {2950.0, 3550.0}) {
            for (const auto& [frame, length] : kTableSizes) {
                for (double pd : g.pd) {
                    const auto eta = [&](char port, double ratio) {
                        Point p;
                        p.GasT = p.GasF = g.gas;
                        p.FlgOilSolu = g.oil;
                        p.Rpm = rpm;
                        p.At(frame, length, std::string(1, port) + "  ");
                        p.ViNom = NominalViOfPort(p.Model.substr(9, 3));
                        p.Pd = pd;
                        p.Ps = pd / ratio;
                        p.RunST();
                        return Adiabatic(p, k);
                    };
                    const std::string where = std::string(g.gas) + g.oil + " " + frame + length + " " +
                                              std::to_string(rpm) + " Pd " + std::to_string(pd);
                    for (char port : std::string("LMH")) {
                        const double e = eta(port, TypicalRatio(port));
                        EXPECT_GE(e, 0.55) << where << " " << port;
                        EXPECT_LE(e, 0.85) << where << " " << port;
                    }
                    EXPECT_GT(eta('L', kLowRatio), eta('M', kLowRatio)) << where;
                    EXPECT_GT(eta('L', kLowRatio), eta('H', kLowRatio)) << where;
                    EXPECT_GT(eta('H', kHighRatio), eta('M', kHighRatio)) << where;
                    EXPECT_GT(eta('H', kHighRatio), eta('L', kHighRatio)) << where;
                }
            }
        }
    }
}

TEST(FullLoadProductData, RecordRouteAdiabaticEfficiency) {
    std::vector<std::pair<std::string, std::string>> sizes = {{" 80", "L     "}, {"100", "L     "}};
    for (const auto& s : kTableSizes) sizes.push_back(s);
    for (const char* gas : {"R12", "R22", "AMMONIA"}) {
        const double k = Kappa(gas);
        for (double rpm : {2950.0, 3550.0}) {
            for (const auto& [frame, length] : sizes) {
                for (double tc : {20.0, 25.0, 30.0, 35.0, 40.0, 45.0}) {
                    const double pd = Psat(gas, tc);
                    const auto eta = [&](char port, double ratio) {
                        Point p;
                        p.Seri = "PN/R";
                        p.Profile = "A";
                        p.GasT = p.GasF = gas;
                        p.Rpm = rpm;
                        p.At(frame, length, std::string(1, port) + "  ");
                        p.Tc = tc;
                        p.Pd = pd;
                        p.Ps = pd / ratio;
                        p.Te = Tsat(gas, p.Ps);
                        p.RunST();
                        return Adiabatic(p, k);
                    };
                    const std::string where = std::string(gas) + " " + frame + length + " " +
                                              std::to_string(rpm) + " Tc " + std::to_string(tc);
                    for (char port : std::string("LMH")) {
                        const double e = eta(port, TypicalRatio(port));
                        EXPECT_GE(e, 0.55) << where << " " << port;
                        EXPECT_LE(e, 0.85) << where << " " << port;
                    }
                    EXPECT_GT(eta('L', kLowRatio), std::max(eta('M', kLowRatio), eta('H', kLowRatio)))
                        << where;
                    EXPECT_GT(eta('H', kHighRatio), std::max(eta('M', kHighRatio), eta('L', kHighRatio)))
                        << where;
                }
            }
        }
    }
}

// Booster ports on the record route (their power from the LB and MB records) and on the
// table route (their efficiency from the records, their power from the booster formula), at
// intermediate saturation of -10 to 0 degC.
TEST(FullLoadProductData, BoosterAdiabaticEfficiency) {
    for (const char* gas : {"R22", "AMMONIA"}) {
        const double k = Kappa(gas);
        for (const char* seri : {"PN/R", "TDZ"}) {
            for (double rpm : {2950.0, 3550.0}) {
                for (const char* frame : {"160", "200", "250", "320"}) {
                    for (const char* length : {"S     ", "M     ", "L     "}) {
                        for (double tc : {-10.0, -7.5, -5.0, -2.5, 0.0}) {
                            const double pd = Psat(gas, tc);
                            const auto eta = [&](const char* port, double ratio) {
                                Point p;
                                p.Seri = seri;
                                p.Profile = std::string(seri) == "TDZ" ? "O" : "A";
                                p.GasT = p.GasF = gas;
                                p.Rpm = rpm;
                                p.At(frame, length, port);
                                p.ViNom = NominalViOfPort(port);
                                p.Tc = tc;
                                p.Pd = pd;
                                p.Ps = pd / ratio;
                                p.Te = Tsat(gas, p.Ps);
                                p.RunST();
                                return Adiabatic(p, k);
                            };
                            const std::string where = std::string(gas) + " " + seri + " " + frame + length +
                                                      " " + std::to_string(rpm) + " Tc " + std::to_string(tc);
                            const double lb = eta("LB ", 3.5), mb = eta("MB ", 5.0);
                            EXPECT_GE(lb, 0.55) << where;
                            EXPECT_LE(lb, 0.85) << where;
                            EXPECT_GE(mb, 0.55) << where;
                            EXPECT_LE(mb, 0.85) << where;
                            EXPECT_GT(eta("LB ", kLowRatio), eta("MB ", kLowRatio)) << where;
                            EXPECT_GT(eta("MB ", 8), eta("LB ", 8)) << where;
                        }
                    }
                }
            }
        }
    }
}

// ---- Sweeps: a value, a zero, or a failed call; never a non-finite result ------------------

namespace {

enum class Outcome { Value, Zero, Fault };

template <typename Run>
Outcome Classify(Point& p, Run run, const std::string& where) {
    try {
        run(p);
    } catch (const ArithmeticFault&) {
        return Outcome::Fault;
    } catch (const std::exception& e) {
        ADD_FAILURE() << where << ": " << e.what();
        return Outcome::Fault;
    }
    EXPECT_TRUE(std::isfinite(p.Ev) && std::isfinite(p.Kw) && std::isfinite(p.Vth))
        << where << ": " << p.Ev << " " << p.Kw << " " << p.Vth;
    EXPECT_EQ(p.ErrString, "") << where;
    return p.Ev == 0 && p.Kw == 0 ? Outcome::Zero : Outcome::Value;
}

const char* kFrames[] = {" 80", "100", "125", "160", "200", "250", "320", "400", "10 ", "11 ", " 90"};
const char* kLengths[] = {"S     ", "M     ", "L     ", "LL    ", "X     "};
const char* kPorts[] = {"L  ", "M  ", "H  ", "J  ", "K  ", "V  ", "LB ", "MB ", "VB ", "JB ", "HB "};
struct GasPair {
    const char* gasT;
    const char* gasF;
    const char* oil;
};
const GasPair kGasPairs[] = {
    {"R22", "R22", "MO"},         {"AMMONIA", "AMMONIA", "MO"}, {"NATURAL GAS", "NATURAL GAS", "EO"},
    {"R134a", "R134a", "MO"},     {"R134a", "R134a", "EO"},     {"R12", "R12", "MO"},
    {"PROPANE", "PROPANE", "MO"}, {"R404A", "R404A", "MO"},     {"PROPANE", "R22", "MO"},
    {"NATURAL GAS", "R22", "MO"}};
const std::pair<double, double> kPressures[] = {{15, 3}, {20, 0.5}, {8, 6}, {30, 0.2}};

}  // namespace

TEST(FullLoadSweep, S_TOverEveryFrameLengthPortGasAndPressure) {
    struct Route {
        const char* seri;
        const char* profile;
    } routes[] = {{"TDZ", "O"},       {"PN/R", "O"}, {"PN/R", "A"}, {"RW", "O"},
                  {"10T/11T", "Ylu"}, {"V", "O"},    {"C", "O"}};
    int counts[3] = {0, 0, 0};
    for (const Route& route : routes) {
        for (const char* frame : kFrames) {
            for (const char* length : kLengths) {
                for (const char* port : kPorts) {
                    for (const GasPair& g : kGasPairs) {
                        for (auto [pd, ps] : kPressures) {
                            for (double rpm : {1450.0, 2950.0, 3250.0, 4500.0}) {
                                Point p;
                                p.Seri = route.seri;
                                p.Profile = route.profile;
                                p.GasT = g.gasT;
                                p.GasF = g.gasF;
                                p.FlgOilSolu = g.oil;
                                p.At(frame, length, port);
                                p.ViNom = port[0] == 'V' ? (rpm == 2950 ? 3.1 : 4.5) : NominalViOfPort(port);
                                p.Pd = pd, p.Ps = ps, p.Rpm = rpm;
                                p.Tc = 35, p.Te = -15;
                                const std::string where = std::string(route.seri) + route.profile + " " +
                                                          p.Model + " " + g.gasT + "/" + g.gasF + g.oil;
                                counts[static_cast<int>(Classify(
                                    p, [](Point& x) { x.RunST(); }, where))]++;
                            }
                        }
                    }
                }
            }
        }
    }
    EXPECT_GT(counts[0], 10000);
    EXPECT_GT(counts[1], 10000);
    EXPECT_GT(counts[2], 1000);
}

TEST(FullLoadSweep, S_COverEveryFrameLengthPortGasAndPressure) {
    int counts[3] = {0, 0, 0};
    for (const char* frame : kFrames) {
        for (const char* length : kLengths) {
            for (const char* port : kPorts) {
                for (char digit : std::string("56* X")) {
                    for (const GasPair& g : kGasPairs) {
                        for (auto [pd, ps] : kPressures) {
                            for (double rpm : {1450.0, 2610.0, 2950.0, 3550.0, 4350.0}) {
                                Point p;
                                p.Seri = "C";
                                p.GasT = g.gasT;
                                p.GasF = g.gasF;
                                p.At(frame, length, port);
                                p.Model[12] = digit;
                                p.Pd = pd, p.Ps = ps, p.Rpm = rpm;
                                p.Tc = -5, p.Te = -35;
                                p.Ev = p.Kw = p.Vth = 0;
                                const std::string where = p.Model + " " + g.gasT + "/" + g.gasF;
                                counts[static_cast<int>(Classify(
                                    p, [](Point& x) { x.RunSC(); }, where))]++;
                            }
                        }
                    }
                }
            }
        }
    }
    EXPECT_GT(counts[0], 1000);
    EXPECT_GT(counts[1], 10000);
    EXPECT_GT(counts[2], 100);
}

TEST(FullLoadSweep, OddNumbersAndShortCodes) {
    const double odd[] = {std::nan(""),
                          std::numeric_limits<double>::infinity(),
                          -std::numeric_limits<double>::infinity(),
                          1e300,
                          -1e300,
                          1e-300,
                          0,
                          -5};
    struct Base {
        const char* seri;
        const char* profile;
        const char* model;
        bool compound;
    } bases[] = {{"TDZ", "O", "250L     M   ", false},       {"TDZ", "O", "200M     VB  ", false},
                 {"PN/R", "A", "100L     L   ", false},      {"PN/R", "A", "200S     MB  ", false},
                 {"RW", "O", "160S     V   ", false},        {"10T/11T", "Ylu", "11 S     L   ", false},
                 {"10T/11T", "Ylu", "10 S     M   ", false}, {"C", "O", "160S     LB 6", true},
                 {"C", "O", "125L     M  *", true},          {"C", "O", " 80L     H  5", true}};
    for (const Base& b : bases) {
        for (int field = 0; field < 6; ++field) {
            for (double x : odd) {
                for (const char* gas : {"R22", "AMMONIA", "R404A"}) {
                    Point p;
                    p.Seri = b.seri;
                    p.Profile = b.profile;
                    p.Model = b.model;
                    p.GasT = p.GasF = gas;
                    double* fields[] = {&p.Rpm, &p.Pd, &p.Ps, &p.Tc, &p.Te, &p.ViNom};
                    *fields[field] = x;
                    const std::string where =
                        std::string(b.model) + " field " + std::to_string(field) + " " + gas;
                    if (b.compound) {
                        Classify(
                            p, [](Point& q) { q.RunSC(); }, where);
                    } else {
                        Classify(
                            p, [](Point& q) { q.RunST(); }, where);
                    }
                }
            }
        }
    }
    for (const char* model : {"", "2", "250", "250L", "250L     ", "250L     M", "250L     MB"}) {
        for (const char* seri : {"TDZ", "PN/R", "RW", "10T/11T", "C"}) {
            Point p;
            p.Seri = seri;
            p.Profile = "A";
            p.Model = model;
            Classify(
                p, [](Point& q) { q.RunST(); }, std::string(seri) + " '" + model + "'");
            Point c = p;
            Classify(
                c, [](Point& q) { q.RunSC(); }, std::string("S_C '") + model + "'");
        }
    }
}
