// Full-load performance through S_T: the shared routines, the table and formula route,
// the record route, boosters and small frames.

#include "screwcalc/src/full_load.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>

#include "platform/runtime/checked_math.h"
#include "screwcalc/src/ev_tables.h"
#include "screwcalc/src/model_code.h"
#include "screwcalc/src/small_frames.h"
#include "screwcalc/tests/full_load_point.h"

using namespace verko::screwcalc;
using namespace verko::screwcalc::test;
using verko::rt::ArithmeticFault;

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
    for (const Gear& g : gears) {
        SCOPED_TRACE(::testing::Message() << "'" << g.model << "'");
        EXPECT_EQ(GearLossAddition(std::string(g.model) + "L     L   "), g.kw);
    }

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
        SCOPED_TRACE(::testing::Message() << "'" << r.seri << "' " << r.profile);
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
        SCOPED_TRACE(::testing::Message() << r.seri << " " << r.profile << " " << r.frame);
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
        SCOPED_TRACE(::testing::Message() << gas << " " << oil);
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
        SCOPED_TRACE(::testing::Message() << frame << length);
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
            SCOPED_TRACE(::testing::Message() << gas << " " << frame);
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
        SCOPED_TRACE(::testing::Message() << r.frame << " " << r.gas << " " << r.port);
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
        SCOPED_TRACE(gas);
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
