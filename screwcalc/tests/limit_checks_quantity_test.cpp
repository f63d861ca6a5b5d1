// Operating-limit checks of Rilo2 on one quantity each: speed, temperatures, load indicator,
// capacity control, built-in volume ratio, side-port positions and power.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "platform/runtime/checked_math.h"
#include "screwcalc/src/limit_checks.h"
#include "screwcalc/src/model_code.h"
#include "screwcalc/tests/limit_checks_cases.h"

using namespace verko::screwcalc;
using namespace verko::screwcalc::test;
using verko::rt::ArithmeticFault;

// ---------------------------------------------------------------------------------------
// Speed checks

TEST(LimitChecks, SpeedOfASingleStageCompressor) {
    // The Case reads as protection flag, entry speed, expected code, expected speed. Limits are
    // applied before the fixed speeds of the LL rotor: on frame 125, 1400 is first raised to 1500
    // with Y4, and as 1500 is no fixed speed it ends at 2950 with Y4 kept. On frame 320, 1400 is
    // raised to 1450, which is a fixed speed and stays. The rotor text counts with its padding: LL
    // without the blanks leaves 2000 alone.
    struct Row {
        const char *d, *l;
        Case c;
    } rows[] = {
        // Other frames: 1450 to 4500, both strict.
        {"160", "L     ", {true, 1450, "N", 1450}},
        {"160", "L     ", {true, 4500, "N", 4500}},
        {"160", "L     ", {true, 1449, "Y1", 1450}},
        {"160", "L     ", {true, 4501, "Y2", 4500}},
        {"160XYZ", "M     ", {true, 4600, "Y2", 4500}},
        {"16", "L     ", {true, 1000, "Y1", 1450}},
        // Frames 125, 10 and 11: minimum 1500; 10 and 11: maximum 4200.
        {"125", "S     ", {true, 1500, "N", 1500}},
        {"125", "S     ", {true, 1499, "Y4", 1500}},
        {"125", "S     ", {true, 4501, "Y2", 4500}},
        {"10 ", "S     ", {true, 1499, "Y4", 1500}},
        {"11 ", "S     ", {true, 4200, "N", 4200}},
        {"11 ", "S     ", {true, 4201, "Y8", 4200}},
        // Frames 320 and 400: maximum 3600.
        {"320", "L     ", {true, 3600, "N", 3600}},
        {"400", "M     ", {true, 3601, "Y3", 3600}},
        {"400", "M     ", {true, 1449, "Y1", 1450}},
        // The LL rotor runs at 1450, 1750, 2950 or 3550 only.
        {"320", "LL    ", {true, 2000, "Y5", 2950}},
        {"320", "LL    ", {true, 5000, "Y7", 2950}},
        {"320", "LL    ", {true, 3601, "Y7", 2950}},
        {"320", "LL    ", {true, 3600, "Y5", 2950}},
        {"320", "LL    ", {true, 1400, "Y1", 1450}},
        {"320", "LL    ", {true, 1750, "N", 1750}},
        {"320", "LL    ", {true, 1450, "N", 1450}},
        {"320", "LL    ", {true, 2950, "N", 2950}},
        {"400", "LL    ", {true, 3550, "N", 3550}},
        // Other codes stay: 4500 and 1500 are not fixed speeds.
        {"160", "LL    ", {true, 5000, "Y2", 2950}},
        {"125", "LL    ", {true, 1400, "Y4", 2950}},
        {"160", "LL", {true, 2000, "N", 2000}},
        // Protection off: the code is kept and marked, the speed goes back (and is at least 1).
        {"160", "L     ", {false, 0, "Y1RCharc", 1}},
        {"160", "L     ", {false, -20, "Y1RCharc", 1}},
        {"160", "L     ", {false, 1000, "Y1RCharc", 1000}},
        {"160", "L     ", {false, 5000, "Y2RCharc", 5000}},
        {"320", "LL    ", {false, 2000, "Y5RCharc", 2000}},
        {"320", "LL    ", {false, 5000, "Y7RCharc", 5000}},
        {"11 ", "S     ", {false, 4300, "Y8RCharc", 4300}},
        {"160", "L     ", {false, 2950, "N", 2950}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string(r.d) + "|" + r.l + "|" + std::to_string(r.c.x) + (r.c.lim ? "" : " off"));
        bool lim = r.c.lim;
        // The entry text of err is no valid code, so a check that returned without writing it
        // would fail even in the rows that expect N.
        std::string d = r.d, l = r.l, err = "before";
        double rpm = r.c.x;
        K_T_KK(lim, d, l, err, rpm);
        EXPECT_EQ(err, r.c.code);
        // Compared exactly: the limits are whole numbers that a double holds without error, and an
        // accepted speed must come back untouched.
        EXPECT_EQ(rpm, r.c.value);
    }
}

TEST(LimitChecks, SpeedOfACompoundUnit) {
    // The model is a std::string because two rows groups use the shared large models. The model
    // picks both limits: sizes 1610 and 2016 stop at 4000, 1612 at 4500, and the large models run
    // from 1500 to 4200. The codes have their own meaning here: Y5 is the upper limit of a large
    // model, while in the single-stage table it marks a speed the LL rotor does not run at.
    struct Row {
        std::string compound;
        Case c;
    } rows[] = {
        {"1612LSxxMBLx62", {true, 4600, "Y2", 4500}},
        {"1612LSxxMBLx62", {true, 4500, "N", 4500}},
        {"1612LSxxMBLx62", {true, 1449, "Y1", 1450}},
        {"1612LSxxMBLx62", {true, 1450, "N", 1450}},
        {"1610LSxxMBLx53", {true, 4100, "Y6", 4000}},
        {"1610LSxxMBLx53", {true, 4000, "N", 4000}},
        {"2016", {true, 4001, "Y6", 4000}},
        {"2520LM", {true, 3601, "Y3", 3600}},
        {"3225LM", {true, 3600, "N", 3600}},
        {"4032LM", {true, 3700, "Y3", 3600}},
        {"4032LM", {true, 1400, "Y1", 1450}},
        {kLarge1, {true, 1480, "Y4", 1500}},
        {kLarge1, {true, 1500, "N", 1500}},
        {kLarge2, {true, 4200, "N", 4200}},
        {kLarge2, {true, 4201, "Y5", 4200}},
        {"16", {true, 4501, "Y2", 4500}},
        {"", {true, 1000, "Y1", 1450}},
        {"1610LSxxMBLx53", {false, 4100, "Y6RCharc", 4100}},
        {"1610LSxxMBLx53", {false, 0, "Y1RCharc", 1}},
        {kLarge1, {false, 1480, "Y4RCharc", 1480}},
        {kLarge1, {false, -3, "Y4RCharc", 1}},
        {"2520LM", {false, 3000, "N", 3000}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.compound + "|" + std::to_string(r.c.x) + (r.c.lim ? "" : " off"));
        bool lim = r.c.lim;
        std::string compound = r.compound, err = "before";
        double rpm = r.c.x;
        // With protection off the entry speed is put back after the check, but not below 1: on the
        // first large model -3 gives Y4RCharc and a speed of 1, while 1480 comes back as 1480.
        K_N_KK(lim, compound, err, rpm);
        EXPECT_EQ(err, r.c.code);
        EXPECT_EQ(rpm, r.c.value);
    }
}

// ---------------------------------------------------------------------------------------
// Temperature checks

TEST(LimitChecks, DischargeTemperature) {
    // The limit itself is still accepted: 95 passes for RW and 95.1 does not. A large compound
    // model allows 100 whatever the series, as the RW row with that model shows. Series names are
    // matched with their case, so rw falls back to the general 90 and 91 is refused. There is no
    // lower limit, hence the row with minus infinity.
    struct Row {
        double td;
        const char* seri;
        std::string d;
        const char* result;
    } rows[] = {
        {95, "RW", "125", "N"},         {95.1, "RW", "160", "Y"},  {100, "C", kLarge1, "N"},
        {100.1, "C", kLarge2, "Y"},     {100, "RW", kLarge1, "N"}, {100, "10T/11T", "10 ", "N"},
        {100.1, "10T/11T", "11 ", "Y"}, {90, "TDZ", "160", "N"},   {90.1, "TDZ", "160", "Y"},
        {90.1, "C", "1612LS", "Y"},     {91, "rw", "125", "Y"},    {-kInf, "X", "", "N"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(::testing::Message() << r.seri << "|" << r.d << "|" << r.td);
        double td = r.td;
        std::string seri = r.seri, d = r.d;
        EXPECT_EQ(O_T(td, seri, d), r.result) << r.seri << "|" << r.d << "|" << r.td;
        // This check only reports; unlike the ones with a protection flag it must not pull the
        // temperature back to the limit.
        EXPECT_EQ(td, r.td);
    }
}

// Two checks with the same convention: with protection on, a value out of range is replaced by the
// limit it passed; with protection off it is kept and the code becomes RCharc.
TEST(LimitChecks, OilSupplyAndSuctionTemperatures) {
    // The range is 30 to 60, both ends allowed, and the upper end is 70 for frames 10 and 11 and
    // the large compound models. The blank after the frame number counts: "10 " accepts 65, while
    // "10" without it is cut to 60.
    struct Row {
        std::string d;
        Case c;
    } oil[] = {
        {"10 ", {true, 65, "N", 65}},  {"10 ", {true, 75, "Y", 70}},   {"10 ", {false, 75, "RCharc", 75}},
        {"11 S", {true, 70, "N", 70}}, {kLarge1, {true, 70, "N", 70}}, {kLarge2, {true, 70.5, "Y", 70}},
        {"160", {true, 60, "N", 60}},  {"160", {true, 60.5, "Y", 60}}, {"160", {true, 30, "N", 30}},
        {"160", {true, 29, "Y", 30}},  {"10", {true, 65, "Y", 60}},    {"160", {false, 29, "RCharc", 29}},
        {"160", {false, 45, "N", 45}},
    };
    for (const Row& r : oil) {
        SCOPED_TRACE(r.d + "|" + std::to_string(r.c.x) + (r.c.lim ? "" : " off"));
        bool lim = r.c.lim;
        std::string d = r.d, err = "before";
        double toil = r.c.x;
        O_KY_KK(lim, d, err, toil);
        EXPECT_EQ(err, r.c.code);
        EXPECT_EQ(toil, r.c.value);
    }

    // Only a lower limit is expected: -50 passes, -50.1 is raised to -50, and 60 is accepted as it
    // is.
    const Case suction[] = {
        {true, -50, "N", -50},       {true, -50.1, "Y", -50}, {true, 60, "N", 60},
        {false, -60, "RCharc", -60}, {false, -10, "N", -10},
    };
    for (const Case& c : suction) {
        SCOPED_TRACE(std::to_string(c.x) + (c.lim ? "" : " off"));
        bool lim = c.lim;
        // These texts match no series or frame, so the expected values can hold only if the limit
        // does not depend on them; they must also come back unchanged.
        std::string seri = "not read", d = "not read", err = "before";
        double ts = c.x;
        O_K_KK(lim, seri, d, err, ts);
        EXPECT_EQ(err, c.code);
        EXPECT_EQ(ts, c.value);
        EXPECT_EQ(seri, "not read");
        EXPECT_EQ(d, "not read");
    }
}

// ---------------------------------------------------------------------------------------
// Load indicator, capacity control, built-in volume ratio, fraction, side-port positions

TEST(LimitChecks, LoadIndicator) {
    // For RW frame 125 a value between two positions goes up to the next one, not to the nearest:
    // 0.6 becomes 0.75 and 0.3 becomes 0.5. Values outside 0 to 1 end at the outer positions, so
    // -0.2 gives 0.5 and 1.5 gives 1. The code is Y whenever the value was moved. The full-load
    // rule needs series C, size 1610 or 1612 and the high-stage flag together; the last rows drop
    // one condition at a time.
    struct Row {
        const char *seri, *d;
        bool hi;
        double loInd;
        const char* code;
        double after;
    } rows[] = {
        {"TDZ", "160", false, -0.1, "Y", 0},
        {"TDZ", "160", false, 1.2, "Y", 1},
        {"TDZ", "160", false, 0.3, "N", 0.3},
        {"TDZ", "160", false, 0, "N", 0},
        {"TDZ", "160", false, 1, "N", 1},
        // RW frame 125: fixed positions 0.5, 0.75 and 1.
        {"RW", "125", false, 0.75, "N", 0.75},
        {"RW", "125", false, 0.6, "Y", 0.75},
        {"RW", "125", false, 0.3, "Y", 0.5},
        {"RW", "125", false, -0.2, "Y", 0.5},
        {"RW", "125", false, 0.9, "Y", 1},
        {"RW", "125", false, 0.5, "N", 0.5},
        {"RW", "125", false, 1, "N", 1},
        {"RW", "125", false, 1.5, "Y", 1},
        {"RW", "125", false, 0, "Y", 0.5},
        {"RW", "160", false, 0.6, "N", 0.6},
        // The high stage of compound sizes 1610 and 1612 is always at full load.
        {"C", "1612LSxxMBLx62", true, 0.8, "Y", 1},
        {"C", "1612LSxxMBLx62", false, 0.8, "N", 0.8},
        {"C", "1610", true, -1, "Y", 1},
        {"C", "1610", true, 1, "N", 1},
        {"C", "2016LS", true, 0.8, "N", 0.8},
        {"TDZ", "1612", true, 0.8, "N", 0.8},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string(r.seri) + "|" + r.d + (r.hi ? "|hi|" : "|") + std::to_string(r.loInd));
        std::string seri = r.seri, d = r.d, err = "before";
        bool hi = r.hi;
        double loInd = r.loInd;
        // The code is the last argument here, while the speed and oil checks take it before the
        // value they limit.
        SK(seri, d, hi, loInd, err);
        EXPECT_EQ(err, r.code);
        EXPECT_EQ(loInd, r.after);
        EXPECT_EQ(hi, r.hi);
    }

    // The helper has two results in these calls: up to and including 0.25 it gives 0.25, above
    // that 0.5. Its input is not limited first, so -1 and 1 fall on either side in the same way.
    EXPECT_EQ(SK_RW(0.25), 0.25);
    EXPECT_EQ(SK_RW(0.2501), 0.5);
    EXPECT_EQ(SK_RW(-1), 0.25);
    EXPECT_EQ(SK_RW(1), 0.5);
}

TEST(LimitChecks, CapacityControlOfSeriesRWFrame125) {
    // Only a single Y or y on RW frame 125 is switched to N and reported. A lower-case n is
    // accepted and stays lower-case, and YES is not taken as a request, so it passes through
    // unchanged.
    struct Row {
        const char *seri, *d, *cap, *code, *capAfter;
    } rows[] = {
        {"RW", "125", "Y", "Y", "N"},     {"RW", "125", "y", "Y", "N"}, {"RW", "125", "N", "N", "N"},
        {"RW", "125", "n", "N", "n"},     {"RW", "160", "Y", "N", "Y"}, {"TDZ", "125", "y", "N", "y"},
        {"RW", "125", "YES", "N", "YES"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(::testing::Message() << r.seri << "|" << r.d << "|" << r.cap);
        std::string seri = r.seri, d = r.d, cap = r.cap, err = "before";
        YS_RW(seri, d, cap, err);
        EXPECT_EQ(err, r.code) << r.seri << r.d << r.cap;
        // Checked apart from the code because the two run opposite ways: a refused Y leaves code Y
        // and setting N.
        EXPECT_EQ(cap, r.capAfter) << r.seri << r.d << r.cap;
    }
}

TEST(LimitChecks, BuiltInVolumeRatioAndFraction) {
    // The Row type serves both tables below. The volume ratio is held between 2.63 and 5.8 and the
    // fraction between 0 and 1; each end is accepted with N, and a value beyond it moves to that
    // end with Y, as 6 goes to 5.8.
    struct Row {
        double in;
        const char* code;
        double out;
    } vi[] = {{2.63, "N", 2.63}, {5.8, "N", 5.8},  {6, "Y", 5.8},
              {2.62, "Y", 2.63}, {2.2, "Y", 2.63}, {4, "N", 4}};
    for (const Row& r : vi) {
        SCOPED_TRACE(::testing::Message() << "Vi " << r.in);
        std::string err = "before";
        double viNom = r.in;
        // Here the code comes first and the value second, the reverse of the fraction check below.
        Vi(err, viNom);
        EXPECT_EQ(err, r.code) << r.in;
        EXPECT_EQ(viNom, r.out) << r.in;
    }
    const Row fraction[] = {{-0.1, "Y", 0}, {1.1, "Y", 1}, {0, "N", 0}, {1, "N", 1}, {0.5, "N", 0.5}};
    for (const Row& r : fraction) {
        SCOPED_TRACE(::testing::Message() << "fraction " << r.in);
        // As with the suction temperature, the series and model are filled with texts that match
        // nothing, because the limits 0 and 1 apply without regard to them.
        std::string seri = "not read", model = "not read", err = "before";
        double of = r.in;
        HR_OI(seri, model, of, err);
        EXPECT_EQ(err, r.code) << r.in;
        EXPECT_EQ(of, r.out) << r.in;
    }
}

TEST(LimitChecks, SidePortLoadPositionsAreHeldInSinglePrecision) {
    // The names are carried along for the trace, since both positions must pass the same
    // comparisons.
    const std::pair<const char*, double> positions[] = {{"YS_A", YS_A()}, {"YS_E", YS_E()}};
    for (const auto& [name, v] : positions) {
        SCOPED_TRACE(name);
        // 0.6 held as a single: 0.60000002384..., the single nearest to 0.60000003 as well.
        EXPECT_EQ(v, static_cast<double>(0.6f));
        // Singles near 0.6 lie about 6e-8 apart, so 0.6 and 0.60000003 round to the same one.
        // Replacing the constant by the double 0.6 would fail the next two checks: it is 3e-8 away
        // from 0.60000003, more than the 1e-8 allowed.
        EXPECT_EQ(v, static_cast<double>(0.60000003f));
        EXPECT_NE(v, 0.6);
        EXPECT_NEAR(v, 0.60000003, 1e-8);
        // A load position of exactly 0.6 counts as at or below it.
        EXPECT_TRUE(0.6 <= v);
        // The widening by about 2.4e-8 must not let in a position that is really higher; 0.6000001
        // is still above the held value.
        EXPECT_FALSE(0.6000001 <= v);
    }
}

// ---------------------------------------------------------------------------------------
// Power checks

TEST(LimitChecks, ShaftPowerOfFrame320) {
    // The limit is a straight line through 1120 at 2950 and 1350 at 3550, a rise of 230 over 600.
    // At 3250 that gives 1120 + 300 * 230 / 600 = 1235, so 1235 passes and 1236 does not; at 2350
    // it gives 890 and at 4150 it gives 1580. The model must begin with the frame number: a
    // leading blank or a lone 3 means no limit at all.
    struct Row {
        const char* model;
        double rpm, kw;
        const char* code;
    } rows[] = {
        {"320L     L    ", 3250, 1235, "N"},
        {"320L     L    ", 3250, 1236, "Y"},
        {"32", 2950, 1120, "N"},
        {"320LL    M    ", 2950, 1120.01, "Y"},
        {"320LL    M    ", 3550, 1350, "N"},
        {"320LL    M    ", 3550, 1351, "Y"},
        // The straight line also below 2950 and above 3550.
        {"320L     L    ", 2350, 890, "N"},
        {"320L     L    ", 2350, 891, "Y"},
        {"320L     L    ", 4150, 1580, "N"},
        {"320L     L    ", 4150, 1581, "Y"},
        {"250L     L    ", 2950, 1e6, "N"},
        {"3", 2950, 1e6, "N"},
        {" 320", 2950, 1e6, "N"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(::testing::Message() << r.model << "|" << r.rpm << "|" << r.kw);
        std::string model = r.model, err = "before";
        double rpm = r.rpm, kw = r.kw;
        JD_S(model, rpm, kw, err);
        EXPECT_EQ(err, r.code) << r.model << "|" << r.rpm << "|" << r.kw;
        // Speed and power must come back as passed: the check reports an excess and does not
        // reduce it.
        EXPECT_EQ(rpm, r.rpm);
        EXPECT_EQ(kw, r.kw);
    }
}

TEST(LimitChecks, MotorRatingOfTheLargeCompoundModels) {
    // Each motor code has its own rating, and a power equal to it is still accepted: 27H passes 30
    // and reports 30.1. A code without a rating, such as 45H, counts as 0, so any positive power
    // is reported, while O is not checked even at 1e6. The model is compared as a whole, so one
    // trailing blank takes it out of the check.
    struct Row {
        std::string model;
        const char* motor;
        double kw;
        bool result;
    } rows[] = {
        {kLarge1, "27H", 30, false},   {kLarge1, "27H", 30.1, true},       {kLarge2, "22H", 25, false},
        {kLarge2, "22H", 25.1, true},  {kLarge1, "37H", 44, false},        {kLarge1, "37H", 44.1, true},
        {kLarge1, "O", 1e6, false},    {kLarge1, "45H", 0.1, true},        {kLarge1, "45H", 0, false},
        {"1612LS", "27H", 1e6, false}, {kLarge1 + " ", "27H", 1e6, false},
    };
    for (const Row& r : rows)
        EXPECT_EQ(JD_H(r.model, r.motor, r.kw), r.result) << r.model << "|" << r.motor << "|" << r.kw;
}
