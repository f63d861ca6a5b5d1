// Full-load performance of the stages of a compound unit through S_C.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/runtime/checked_math.h"
#include "screwcalc/src/full_load.h"
#include "screwcalc/src/model_code.h"
#include "screwcalc/tests/full_load_point.h"

using namespace verko::screwcalc;
using namespace verko::screwcalc::test;
using verko::rt::ArithmeticFault;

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
        SCOPED_TRACE(::testing::Message() << r.gas << " " << r.frame << r.length << r.port);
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
        SCOPED_TRACE(::testing::Message() << l.frame << l.length << " " << l.gas);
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
