// Operating-limit checks of Rilo2 on pressures: limits, result codes, the marking with input
// protection off, and which arguments each check writes.

#include "screwcalc/src/limit_checks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "platform/runtime/checked_math.h"
#include "screwcalc/src/model_code.h"
#include "screwcalc/tests/limit_checks_cases.h"

using namespace verko::screwcalc;
using namespace verko::screwcalc::test;
using verko::rt::ArithmeticFault;

// ---------------------------------------------------------------------------------------
// Pressure checks

TEST(LimitChecks, DischargePressureLimitsBySeriesAndFrame) {
    struct Row {
        const char* seri;
        std::string d;
        Case c;
    } rows[] = {
        // RW frame 125: maximum 20 inclusive, then minimum 7 strict.
        {"RW", "125", {true, 20, "S", 20}},
        {"RW", "125", {true, 20.5, "Y", 20}},
        {"RW", "125", {true, 7, "N", 7}},
        {"RW", "125", {true, 6.99, "Y", 7}},
        {"RW", "125", {true, 6.9, "Y", 7}},
        // RW other frames: no minimum.
        {"RW", "160", {true, 1, "N", 1}},
        {"RW", "160", {true, 20, "S", 20}},
        {"RW", "160", {true, 25, "Y", 20}},
        // TDZ, V, C: 21 inclusive, no minimum.
        {"TDZ", "160", {true, 21, "S", 21}},
        {"TDZ", "160", {true, 21.0001, "Y", 21}},
        {"TDZ", "160", {true, 21.5, "Y", 21}},
        {"TDZ", "160", {true, 0.5, "N", 0.5}},
        {"V", "250", {true, 22, "Y", 21}},
        {"C", "2016LMxxLBMx51", {true, 21, "S", 21}},
        {"C", "2016LMxxLBMx51", {true, 1, "N", 1}},
        // A large compound model: 9 to 20, both inclusive.
        {"C", kLarge1, {true, 9, "S", 9}},
        {"C", kLarge1, {true, 8, "Y", 9}},
        {"C", kLarge1, {true, 20, "S", 20}},
        {"C", kLarge1, {true, 20.5, "Y", 20}},
        {"TDZ", kLarge2, {true, 15, "N", 15}},
        {"V", kLarge2, {true, 21, "Y", 20}},
        // A large model's designation counts only as a whole string.
        {"C", kLarge1 + " ", {true, 8, "N", 8}},
        // PN/R: 21 inclusive; frame 125 also 7 strict.
        {"PN/R", "125", {true, 21, "S", 21}},
        {"PN/R", "125", {true, 21.2, "Y", 21}},
        {"PN/R", "125", {true, 7, "N", 7}},
        {"PN/R", "125", {true, 6.5, "Y", 7}},
        {"PN/R", "320", {true, 6.5, "N", 6.5}},
        {"PN/R", "320", {true, 22, "Y", 21}},
        // 10T/11T: 9 to 20, both inclusive, whatever the frame.
        {"10T/11T", "10 ", {true, 9, "S", 9}},
        {"10T/11T", "11 ", {true, 8.9, "Y", 9}},
        {"10T/11T", "10 ", {true, 20, "S", 20}},
        {"10T/11T", "10 ", {true, 20.5, "Y", 20}},
        // Any other series (codes are case-sensitive): no limits.
        {"X", "160", {true, 100, "N", 100}},
        {"tdz", "160", {true, 100, "N", 100}},
        {"", "125", {true, 0, "N", 0}},
        // Protection off: a violation keeps the value and marks it; "S" stands.
        {"TDZ", "160", {false, 25, "RCharc", 25}},
        {"TDZ", "160", {false, 21, "S", 21}},
        {"TDZ", "160", {false, 20, "N", 20}},
        {"C", kLarge1, {false, 8, "RCharc", 8}},
        {"C", kLarge1, {false, 9, "S", 9}},
        {"RW", "125", {false, 6.9, "RCharc", 6.9}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string(r.seri) + "|" + r.d + "|" + std::to_string(r.c.x) + (r.c.lim ? "" : " off"));
        bool lim = r.c.lim;
        std::string seri = r.seri, d = r.d, gas = "not read", l = "not read", err = "before";
        double pd = r.c.x;
        A_T_KK(lim, seri, d, gas, l, err, pd);
        EXPECT_EQ(err, r.c.code);
        EXPECT_EQ(pd, r.c.value);
        // Gas and L are not read: other values change nothing.
        std::string gas2 = "R404A", l2 = "LL    ", err2;
        double pd2 = r.c.x;
        A_T_KK(lim, seri, d, gas2, l2, err2, pd2);
        EXPECT_EQ(err2, err);
        EXPECT_TRUE(SameBits(pd2, pd));
    }
}

TEST(LimitChecks, SuctionPressureMinimumThenMaximum) {
    struct Row {
        const char* seri;
        std::string d;
        const char* gas;
        const char* l;
        Case c;
    } rows[] = {
        // Large compound models: minimum by gas, maximum 2.
        {"C", kLarge1, "R507A", "L     ", {true, 0.3165, "S", 0.3165}},
        {"C", kLarge1, "R507A", "L     ", {true, 0.3, "Y", 0.3165}},
        {"C", kLarge1, "R507A", "L     ", {true, 2, "S", 2}},
        {"C", kLarge1, "R507A", "L     ", {true, 2.5, "Y", 2}},
        {"C", kLarge1, "R507A", "L     ", {true, 1, "N", 1}},
        {"C", kLarge2, "R404A", "L     ", {true, 0.2986, "S", 0.2986}},
        {"C", kLarge2, "R404A", "L     ", {true, 0.29, "Y", 0.2986}},
        {"C", kLarge2, "AMMONIA", "L     ", {true, 0.4, "S", 0.4}},
        {"C", kLarge2, "r507a", "L     ", {true, 0.35, "Y", 0.4}},
        {"TDZ", kLarge1, "R22", "L     ", {true, 2.1, "Y", 2}},
        // A large model under series RW keeps the gas minimum, with the RW maximum 7.
        {"RW", kLarge1, "R22", "L     ", {true, 0.39, "Y", 0.4}},
        {"RW", kLarge1, "R22", "L     ", {true, 5, "N", 5}},
        // Other frames: 0.2 (1.0 for 10T/11T), the gas unread.
        {"TDZ", "160", "R507A", "L     ", {true, 0.2, "S", 0.2}},
        {"TDZ", "160", "R507A", "L     ", {true, 0.1, "Y", 0.2}},
        {"TDZ", "160", "R22", "L     ", {true, 7, "S", 7}},
        {"V", "160", "R22", "L     ", {true, 8, "Y", 7}},
        {"C", "1612LSxxMBLx62", "R22", "L     ", {true, 6, "N", 6}},
        {"C", "1612LSxxMBLx62", "R22", "L     ", {true, 7.5, "Y", 7}},
        {"RW", "125", "R22", "L     ", {true, 7, "S", 7}},
        {"RW", "125", "R22", "L     ", {true, 7.1, "Y", 7}},
        {"10T/11T", "10 ", "R22", "L     ", {true, 1.0, "S", 1.0}},
        {"10T/11T", "10 ", "R22", "L     ", {true, 0.9, "Y", 1.0}},
        {"10T/11T", "11 ", "R22", "L     ", {true, 7.5, "Y", 7}},
        // PN/R: 7, and a second maximum 6 with the LL rotor, both on the entry value.
        {"PN/R", "320", "R22", "L     ", {true, 7, "S", 7}},
        {"PN/R", "320", "R22", "L     ", {true, 6.5, "N", 6.5}},
        {"PN/R", "320", "R22", "LL    ", {true, 7, "Y", 6}},
        {"PN/R", "320", "R22", "LL    ", {true, 6, "S", 6}},
        {"PN/R", "320", "R22", "LL    ", {true, 6.5, "Y", 6}},
        {"PN/R", "320", "R22", "LL    ", {true, 8, "Y", 6}},
        {"PN/R", "320", "R22", "LL    ", {true, 5, "N", 5}},
        // A series that matches nothing: the minimum 0.2 only.
        {"X", "160", "R22", "L     ", {true, 0.2, "S", 0.2}},
        {"X", "160", "R22", "L     ", {true, 0.1, "Y", 0.2}},
        {"X", "160", "R22", "L     ", {true, 100, "N", 100}},
        // Protection off.
        {"TDZ", "160", "R22", "L     ", {false, 8, "RCharc", 8}},
        {"TDZ", "160", "R22", "L     ", {false, 0.1, "RCharc", 0.1}},
        {"TDZ", "160", "R22", "L     ", {false, 7, "S", 7}},
        {"PN/R", "320", "R22", "LL    ", {false, 7, "RCharc", 7}},
        {"PN/R", "320", "R22", "LL    ", {false, 6, "S", 6}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string(r.seri) + "|" + r.d + "|" + r.gas + "|" + r.l + "|" + std::to_string(r.c.x) +
                     (r.c.lim ? "" : " off"));
        bool lim = r.c.lim;
        std::string seri = r.seri, d = r.d, gas = r.gas, l = r.l, err = "before";
        double ps = r.c.x;
        A_K_KK(lim, seri, d, gas, l, err, ps);
        EXPECT_EQ(err, r.c.code);
        EXPECT_EQ(ps, r.c.value);
    }
}

TEST(LimitChecks, SpecialDischargeLimitOfFrame320WithTheLongestRotor) {
    struct Row {
        const char *d, *l;
        double pd;
        bool result;
    } rows[] = {
        {"320", "LL    ", 15.01, true}, {"320", "LL    ", 15, false}, {"320", "L     ", 20, false},
        {"320", "LL", 20, false},       {"400", "LL    ", 20, false}, {"320 ", "LL    ", 20, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(::testing::Message() << r.d << "|" << r.l << "|" << r.pd);
        std::string d = r.d, l = r.l;
        double pd = r.pd;
        EXPECT_EQ(A_T_S(d, l, pd), r.result) << r.d << "|" << r.l << "|" << r.pd;
        EXPECT_EQ(pd, r.pd);
    }
}

TEST(LimitChecks, IntermediatePressureFlagsOnly) {
    struct Row {
        const char *jacket, *ocd;
        double pm;
        std::string d;
        const char* code;
    } rows[] = {
        {"O", "N", 8, kLarge1, "N"},    {"D", "N", 8, kLarge1, "YY"}, {"O", "Y", 8, kLarge2, "YY"},
        {"D", "Y", 7, kLarge1, "N"},    {"d", "y", 8, kLarge1, "N"},  {"D", "Y", 7.01, kLarge2, "YY"},
        {"O", "N", 7, "160", "N"},      {"O", "N", 7.01, "160", "Y"}, {"D", "Y", 7.01, "160", "Y"},
        {"O", "N", 100, "1612LS", "Y"}, {"O", "N", -5, "160", "N"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string(r.jacket) + r.ocd + "|" + r.d + "|" + std::to_string(r.pm));
        std::string jacket = r.jacket, ocd = r.ocd, d = r.d, err = "before";
        double pm = r.pm;
        A_C(jacket, ocd, pm, d, err);
        EXPECT_EQ(err, r.code);
        EXPECT_EQ(pm, r.pm);
    }
}

TEST(LimitChecks, MinimumDifferentialPressureCorrectsTheDischargePressure) {
    struct Row {
        const char* seri;
        std::string d;
        const char* p;
        double k, ps, dPoil;
        Case c;
    } rows[] = {
        // A booster port is not checked.
        {"TDZ", "160", "MB ", 1.3, 3, 0, {true, 3.5, "N", 3.5}},
        {"RW", "160", "LB ", 1.3, 6, -5, {true, 0, "N", 0}},
        // Other series: 5 with a positive oil differential pressure, else 7; 8 for the large models.
        {"TDZ", "160", "M  ", 1.3, 3, 2, {true, 9, "N", 9}},
        {"TDZ", "160", "M  ", 1.3, 3, 0, {true, 9, "Y", 10}},
        {"TDZ", "160", "M  ", 1.3, 3, 2, {true, 8, "N", 8}},
        {"TDZ", "160", "M  ", 1.3, 3, 2, {true, 7.9, "Y", 8}},
        {"V", "200", "L  ", 1.3, 3, -1, {true, 10, "N", 10}},
        {"PN/R", "125", "H  ", 1.3, 3, -1, {true, 9.99, "Y", 10}},
        {"X", "160", "M  ", 1.3, 3, 0.01, {true, 7.99, "Y", 8}},
        {"C", kLarge1, "M  ", 1.3, 2, 2, {true, 10, "N", 10}},
        {"C", kLarge1, "M  ", 1.3, 2, 2, {true, 9.9, "Y", 10}},
        {"TDZ", kLarge2, "L  ", 1.3, 2, -1, {true, 9.9, "Y", 10}},
        // 10T/11T: 3.5 strict.
        {"10T/11T", "10 ", "L  ", 1.3, 3, 0, {true, 6.5, "N", 6.5}},
        {"10T/11T", "10 ", "L  ", 1.3, 3, 0, {true, 6.4, "Y", 6.5}},
        // RW, other frames: 5 strict on the discharge pressure alone.
        {"RW", "125", "M  ", 1.3, 4, -3, {true, 9, "N", 9}},
        {"RW", "125", "M  ", 1.3, 4, 3, {true, 8.9, "Y", 9}},
        // RW frame 160, port letter other than M: oil-supply pressure at most Ps + 5 gives
        // Ps + 5.1 - dPoil.
        {"RW", "160", "L  ", 1.3, 4, 1, {true, 8, "Y", 8.1}},
        {"RW", "160", "L  ", 1.3, 4, 1, {true, 8.2, "N", 8.2}},
        // RW frame 160, port M, K 1: R = Ps * 1.9 + 1. Ps 4 gives R 8.6 <= Ps + 5, the margin 5.01.
        {"RW", "160", "M  ", 1, 4, 1, {true, 8, "Y", 8.01}},
        {"RW", "160", "M  ", 1, 4, 1, {true, 8.5, "N", 8.5}},
        // Ps 6 gives R 12.4 > Ps + 5: oil-supply pressure at most R gives R + 0.01 - dPoil.
        {"RW", "160", "M  ", 1, 6, 1, {true, 11, "Y", 11.41}},
        {"RW", "160", "M  ", 1, 6, 1, {true, 11.5, "N", 11.5}},
        // Protection off: Pd back to its entry value.
        {"TDZ", "160", "M  ", 1.3, 3, 0, {false, 9, "RCharc", 9}},
        {"RW", "160", "M  ", 1, 6, 1, {false, 11, "RCharc", 11}},
        {"TDZ", "160", "M  ", 1.3, 3, 2, {false, 9, "N", 9}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string(r.seri) + "|" + r.d + "|" + r.p + "|Ps " + std::to_string(r.ps) + "|dPoil " +
                     std::to_string(r.dPoil) + "|Pd " + std::to_string(r.c.x) + (r.c.lim ? "" : " off"));
        bool lim = r.c.lim;
        std::string seri = r.seri, d = r.d, p = r.p, err = "before";
        double k = r.k, ps = r.ps, dPoil = r.dPoil, pd = r.c.x;
        S_S_KK(lim, k, seri, d, ps, dPoil, p, err, pd);
        EXPECT_EQ(err, r.c.code);
        EXPECT_NEAR(pd, r.c.value, kTol);
        EXPECT_EQ(ps, r.ps);
        EXPECT_EQ(dPoil, r.dPoil);
    }
}

TEST(LimitChecks, OilDifferentialPressureRangesBySeriesAndPort) {
    struct Row {
        const char* seri;
        std::string d;
        const char *l, *p;
        double k, pd, ps;
        Case c;
    } rows[] = {
        // TDZ and V: -0.5 to 4; with a booster port above 0, else 2.
        {"TDZ", "160", "L     ", "M  ", 1.3, 10, 3, {true, 4, "N", 4}},
        {"TDZ", "160", "L     ", "M  ", 1.3, 10, 3, {true, 4.5, "Y", 4}},
        {"TDZ", "160", "L     ", "M  ", 1.3, 10, 3, {true, -0.5, "N", -0.5}},
        {"TDZ", "160", "L     ", "M  ", 1.3, 10, 3, {true, -0.6, "Y", -0.5}},
        {"TDZ", "160", "L     ", "MB ", 1.3, 10, 3, {true, 0, "Y", 2}},
        {"TDZ", "160", "L     ", "MB ", 1.3, 10, 3, {true, -1, "Y", 2}},
        {"TDZ", "160", "L     ", "MB ", 1.3, 10, 3, {true, 0.1, "N", 0.1}},
        {"TDZ", "160", "L     ", "MB ", 1.3, 10, 3, {true, 5, "Y", 4}},
        {"V", "200", "L     ", "L  ", 1.3, 10, 3, {true, -0.7, "Y", -0.5}},
        {"V", "200", "L     ", "LB ", 1.3, 10, 3, {true, 0, "Y", 2}},
        // PN/R: as TDZ, and with the LL rotor above 0 (else 2), overriding -0.5.
        {"PN/R", "320", "L     ", "M  ", 1.3, 10, 3, {true, -0.6, "Y", -0.5}},
        {"PN/R", "320", "L     ", "M  ", 1.3, 10, 3, {true, 0, "N", 0}},
        {"PN/R", "320", "LL    ", "M  ", 1.3, 10, 3, {true, -1, "Y", 2}},
        {"PN/R", "320", "LL    ", "M  ", 1.3, 10, 3, {true, 0, "Y", 2}},
        {"PN/R", "320", "LL    ", "M  ", 1.3, 10, 3, {true, 0.5, "N", 0.5}},
        {"PN/R", "320", "LL    ", "M  ", 1.3, 10, 3, {true, 5, "Y", 4}},
        {"PN/R", "125", "L     ", "LB ", 1.3, 10, 3, {true, 0, "Y", 2}},
        // C: -0.5 to 4; the large models exactly 0.
        {"C", "2016LM", "L     ", "M  ", 1.3, 10, 3, {true, -0.6, "Y", -0.5}},
        {"C", "2016LM", "L     ", "MB ", 1.3, 10, 3, {true, 4.5, "Y", 4}},
        {"C", kLarge1, "L     ", "M  ", 1.3, 10, 3, {true, 0, "N", 0}},
        {"C", kLarge1, "L     ", "M  ", 1.3, 10, 3, {true, 0.1, "Y", 0}},
        {"C", kLarge2, "L     ", "M  ", 1.3, 10, 3, {true, -0.1, "Y", 0}},
        // A large model under series TDZ: maximum 0, the TDZ minimum.
        {"TDZ", kLarge1, "L     ", "M  ", 1.3, 10, 3, {true, 0.1, "Y", 0}},
        {"TDZ", kLarge1, "L     ", "M  ", 1.3, 10, 3, {true, -0.4, "N", -0.4}},
        // 10T/11T: -2.5 to 0.
        {"10T/11T", "10 ", "S     ", "L  ", 1.3, 10, 3, {true, 0, "N", 0}},
        {"10T/11T", "10 ", "S     ", "L  ", 1.3, 10, 3, {true, 0.5, "Y", 0}},
        {"10T/11T", "10 ", "S     ", "L  ", 1.3, 10, 3, {true, -2.5, "N", -2.5}},
        {"10T/11T", "10 ", "S     ", "L  ", 1.3, 10, 3, {true, -2.6, "Y", -2.5}},
        // RW port L: oil-supply pressure Pd + dPoil at most Ps + 5 gives Ps + 5.1 - Pd.
        {"RW", "160", "L     ", "L  ", 1, 8, 4, {true, 1, "Y", 1.1}},
        {"RW", "160", "L     ", "L  ", 1, 8, 4, {true, 1.5, "N", 1.5}},
        {"RW", "200", "L     ", "L  ", 1, 8, 4, {true, 0, "Y", 1.1}},
        {"RW", "160", "L     ", "L  ", 1, 8, 4, {true, 5, "Y", 4}},
        // RW port M, K 1, frame 160: Ps 4 gives R 8.6 <= Ps + 5, the port-L test.
        {"RW", "160", "L     ", "M  ", 1, 8, 4, {true, 1, "Y", 1.1}},
        // Ps 6 gives R 12.4 > Ps + 5: at most R gives Ps * 1.9 + 1.1 - Pd.
        {"RW", "160", "L     ", "M  ", 1, 11, 6, {true, 1, "Y", 1.5}},
        {"RW", "160", "L     ", "M  ", 1, 11, 6, {true, 1.5, "N", 1.5}},
        // Frame 125, ratio 1.4: Ps 20 gives R 29 > Ps + 5.
        {"RW", "125", "L     ", "M  ", 1, 26, 20, {true, 2, "Y", 3.1}},
        {"RW", "125", "L     ", "M  ", 1, 26, 20, {true, 3.5, "N", 3.5}},
        // Any other port letter: no minimum.
        {"RW", "160", "L     ", "H  ", 1, 8, 4, {true, -10, "N", -10}},
        // A series that matches nothing: the maximum 4 only.
        {"X", "160", "L     ", "M  ", 1.3, 10, 3, {true, -10, "N", -10}},
        {"X", "160", "L     ", "M  ", 1.3, 10, 3, {true, 10, "Y", 4}},
        // Protection off.
        {"TDZ", "160", "L     ", "M  ", 1.3, 10, 3, {false, 5, "RCharc", 5}},
        {"TDZ", "160", "L     ", "MB ", 1.3, 10, 3, {false, 0, "RCharc", 0}},
        {"RW", "160", "L     ", "L  ", 1, 8, 4, {false, 1, "RCharc", 1}},
        {"TDZ", "160", "L     ", "M  ", 1.3, 10, 3, {false, 3, "N", 3}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string(r.seri) + "|" + r.d + "|" + r.l + "|" + r.p + "|x " + std::to_string(r.c.x) +
                     (r.c.lim ? "" : " off"));
        bool lim = r.c.lim;
        std::string seri = r.seri, d = r.d, l = r.l, p = r.p, err = "before";
        double k = r.k, pd = r.pd, ps = r.ps, dPoil = r.c.x;
        S_KY_KK(lim, k, seri, d, l, p, pd, ps, err, dPoil);
        EXPECT_EQ(err, r.c.code);
        EXPECT_NEAR(dPoil, r.c.value, kTol);
        EXPECT_EQ(pd, r.pd);
        EXPECT_EQ(ps, r.ps);
    }
}

TEST(LimitChecks, OilSupplyPressureFollowsTheDifferentialRules) {
    struct Row {
        const char* seri;
        std::string d;
        const char *l, *p;
        double pd;
        Case c;  // x is the oil-supply pressure
    } rows[] = {
        {"TDZ", "160", "L     ", "M  ", 10, {true, 15, "Y", 14}},
        {"TDZ", "160", "L     ", "M  ", 10, {true, 12.3, "N", 12.3}},
        {"TDZ", "160", "L     ", "M  ", 10, {true, 9, "Y", 9.5}},
        {"TDZ", "160", "L     ", "MB ", 10, {true, 10, "Y", 12}},
        {"C", kLarge1, "L     ", "M  ", 10, {true, 10.5, "Y", 10}},
        {"PN/R", "320", "LL    ", "M  ", 10, {true, 9.5, "Y", 12}},
        {"TDZ", "160", "L     ", "M  ", 10, {false, 15, "RCharc", 15}},
        {"TDZ", "160", "L     ", "MB ", 10, {false, 10, "RCharc", 10}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string(r.seri) + "|" + r.d + "|" + r.p + "|Poil " + std::to_string(r.c.x) +
                     (r.c.lim ? "" : " off"));
        bool lim = r.c.lim;
        std::string seri = r.seri, d = r.d, l = r.l, p = r.p, gas = "not read", err = "before";
        double k = 1.3, pd = r.pd, ps = 3, poil = r.c.x;
        A_KY_KK(lim, k, seri, d, l, pd, ps, gas, p, err, poil);
        EXPECT_EQ(err, r.c.code);
        EXPECT_NEAR(poil, r.c.value, kTol);
        EXPECT_EQ(pd, r.pd);
        EXPECT_EQ(ps, 3);
        // An oil-supply pressure left alone is not recomputed from Pd + d.
        if (err != "Y") {
            EXPECT_TRUE(SameBits(poil, r.c.x));
        }
    }
}

TEST(LimitChecks, OilPumpNeedOfSeriesRW) {
    const double nh3 = std::pow(1.9, 1.31), r22 = std::pow(1.4, 1.184);
    struct Row {
        const char* gas;
        double k;
        const char* d;
        double pd, ps, dPoil;
        bool pump;
        double after;
    } rows[] = {
        // AMMONIA and R22 take their own exponent whatever K says (K 5 or 0.1 would tip the
        // test the other way).
        {"AMMONIA", 5, "160", 8, 4, 0.5, true, 4 * nh3 + 1.1 - 8},
        {"AMMONIA", 0.1, "160", 8, 4, 0.5, true, 4 * nh3 + 1.1 - 8},
        {"AMMONIA", 5, "160", 8, 4, 2.5, false, 2.5},
        {"R22", 9, "125", 7, 5, 0, true, 5 * r22 + 1.1 - 7},
        {"R22", 9, "125", 7, 5, 1.5, false, 1.5},
        // Any other gas uses K: frame 160, K 1, threshold Ps * 1.9 + 1 = 8.6.
        {"R134a", 1, "160", 8, 4, 0.5, true, 0.7},
        {"R134a", 1, "160", 8, 4, 0.7, false, 0.7},
        {"ammonia", 1, "160", 8, 4, 0.5, true, 0.7},
        // Frame 125, K 1: threshold 8.
        {"R134a", 1, "125", 7, 5, 0.5, true, 1.1},
        // Any other frame: r = 0, threshold 1.
        {"R134a", 1.2, "200", 0.5, 3, 0.25, true, 0.6},
        {"R134a", 1.2, "200", 10, 3, -8.5, false, -8.5},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string(r.gas) + "|" + r.d + "|dPoil " + std::to_string(r.dPoil));
        std::string gas = r.gas, d = r.d;
        double k = r.k, pd = r.pd, ps = r.ps, dPoil = r.dPoil;
        bool pump = !r.pump;
        P_RW(gas, k, d, pd, ps, pump, dPoil);
        EXPECT_EQ(pump, r.pump);
        EXPECT_NEAR(dPoil, r.after, kTol);
        if (!r.pump) {
            EXPECT_TRUE(SameBits(dPoil, r.dPoil));
        }
        EXPECT_EQ(pd, r.pd);
        EXPECT_EQ(ps, r.ps);
        EXPECT_EQ(k, r.k);
    }
}
