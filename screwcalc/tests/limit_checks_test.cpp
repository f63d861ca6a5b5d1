// Operating-limit checks of Rilo2: limits, result codes, the marking with input protection
// off, and which arguments each check writes.

#include "screwcalc/src/limit_checks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/runtime/checked_math.h"
#include "screwcalc/rilo.h"
#include "screwcalc/src/model_code.h"
#include "screwcalc/tests/rilo_library.h"

using namespace verko::screwcalc;
using verko::rt::ArithmeticFault;

namespace {

const std::string kLarge1(LargeCompoundModels[0]);
const std::string kLarge2(LargeCompoundModels[1]);
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Printed values carry a few decimals; the checks' own limits come back exactly.
constexpr double kTol = 1e-9;

bool SameBits(double a, double b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// A check with one tested quantity under the FlgLim convention: entry value, the code and
// the value it leaves.
struct Case {
    bool lim;
    double x;
    const char* code;
    double value;
};

}  // namespace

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

// ---------------------------------------------------------------------------------------
// Speed checks

TEST(LimitChecks, SpeedOfASingleStageCompressor) {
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
        std::string d = r.d, l = r.l, err = "before";
        double rpm = r.c.x;
        K_T_KK(lim, d, l, err, rpm);
        EXPECT_EQ(err, r.c.code);
        EXPECT_EQ(rpm, r.c.value);
    }
}

TEST(LimitChecks, SpeedOfACompoundUnit) {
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
        K_N_KK(lim, compound, err, rpm);
        EXPECT_EQ(err, r.c.code);
        EXPECT_EQ(rpm, r.c.value);
    }
}

// ---------------------------------------------------------------------------------------
// Temperature checks

TEST(LimitChecks, DischargeTemperature) {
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
        double td = r.td;
        std::string seri = r.seri, d = r.d;
        EXPECT_EQ(O_T(td, seri, d), r.result) << r.seri << "|" << r.d << "|" << r.td;
        EXPECT_EQ(td, r.td);
    }
}

TEST(LimitChecks, OilSupplyAndSuctionTemperatures) {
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

    const Case suction[] = {
        {true, -50, "N", -50},       {true, -50.1, "Y", -50}, {true, 60, "N", 60},
        {false, -60, "RCharc", -60}, {false, -10, "N", -10},
    };
    for (const Case& c : suction) {
        SCOPED_TRACE(std::to_string(c.x) + (c.lim ? "" : " off"));
        bool lim = c.lim;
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
        SK(seri, d, hi, loInd, err);
        EXPECT_EQ(err, r.code);
        EXPECT_EQ(loInd, r.after);
        EXPECT_EQ(hi, r.hi);
    }

    EXPECT_EQ(SK_RW(0.25), 0.25);
    EXPECT_EQ(SK_RW(0.2501), 0.5);
    EXPECT_EQ(SK_RW(-1), 0.25);
    EXPECT_EQ(SK_RW(1), 0.5);
}

TEST(LimitChecks, CapacityControlOfSeriesRWFrame125) {
    struct Row {
        const char *seri, *d, *cap, *code, *capAfter;
    } rows[] = {
        {"RW", "125", "Y", "Y", "N"},     {"RW", "125", "y", "Y", "N"}, {"RW", "125", "N", "N", "N"},
        {"RW", "125", "n", "N", "n"},     {"RW", "160", "Y", "N", "Y"}, {"TDZ", "125", "y", "N", "y"},
        {"RW", "125", "YES", "N", "YES"},
    };
    for (const Row& r : rows) {
        std::string seri = r.seri, d = r.d, cap = r.cap, err = "before";
        YS_RW(seri, d, cap, err);
        EXPECT_EQ(err, r.code) << r.seri << r.d << r.cap;
        EXPECT_EQ(cap, r.capAfter) << r.seri << r.d << r.cap;
    }
}

TEST(LimitChecks, BuiltInVolumeRatioAndFraction) {
    struct Row {
        double in;
        const char* code;
        double out;
    } vi[] = {{2.63, "N", 2.63}, {5.8, "N", 5.8},  {6, "Y", 5.8},
              {2.62, "Y", 2.63}, {2.2, "Y", 2.63}, {4, "N", 4}};
    for (const Row& r : vi) {
        std::string err = "before";
        double viNom = r.in;
        Vi(err, viNom);
        EXPECT_EQ(err, r.code) << r.in;
        EXPECT_EQ(viNom, r.out) << r.in;
    }
    const Row fraction[] = {{-0.1, "Y", 0}, {1.1, "Y", 1}, {0, "N", 0}, {1, "N", 1}, {0.5, "N", 0.5}};
    for (const Row& r : fraction) {
        std::string seri = "not read", model = "not read", err = "before";
        double of = r.in;
        HR_OI(seri, model, of, err);
        EXPECT_EQ(err, r.code) << r.in;
        EXPECT_EQ(of, r.out) << r.in;
    }
}

TEST(LimitChecks, SidePortLoadPositionsAreHeldInSinglePrecision) {
    for (double v : {YS_A(), YS_E()}) {
        // 0.6 held as a single: 0.60000002384..., the single nearest to 0.60000003 as well.
        EXPECT_EQ(v, static_cast<double>(0.6f));
        EXPECT_EQ(v, static_cast<double>(0.60000003f));
        EXPECT_NE(v, 0.6);
        EXPECT_NEAR(v, 0.60000003, 1e-8);
        // A load position of exactly 0.6 counts as at or below it.
        EXPECT_TRUE(0.6 <= v);
        EXPECT_FALSE(0.6000001 <= v);
    }
}

// ---------------------------------------------------------------------------------------
// Power checks

TEST(LimitChecks, ShaftPowerOfFrame320) {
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
        std::string model = r.model, err = "before";
        double rpm = r.rpm, kw = r.kw;
        JD_S(model, rpm, kw, err);
        EXPECT_EQ(err, r.code) << r.model << "|" << r.rpm << "|" << r.kw;
        EXPECT_EQ(rpm, r.rpm);
        EXPECT_EQ(kw, r.kw);
    }
}

TEST(LimitChecks, MotorRatingOfTheLargeCompoundModels) {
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

// ---------------------------------------------------------------------------------------
// Every check over the envelope, load indicators and port pressures: a result of its kind,
// a clean fault at worst, never a crash or a hang; a value reported unchanged is unchanged.

namespace {

const double kSweep[] = {-kInf, -1e300, -1e6, -2.5, -0.5, 0,    0.25, 0.6,   1,    3,
                         7.5,   21,     1450, 2950, 3550, 4500, 1e6,  1e300, kInf, kNaN};
const char* const kSeries[] = {"TDZ", "V", "C", "PN/R", "RW", "10T/11T", "X"};
const char* const kGases[] = {"AMMONIA", "R22", "R507A"};

bool IsCode(const std::string& e) {
    static const char* const kCodes[] = {"N", "Y", "S", "YY", "Y1", "Y2", "Y3", "Y4", "Y5", "Y6", "Y7", "Y8"};
    for (const char* c : kCodes)
        if (e == c || e == std::string(c) + "RCharc") return true;
    return e == "RCharc";
}

bool ReportsUnchanged(const std::string& e) {
    return e == "N" || e == "S" || (e.size() >= 6 && e.compare(e.size() - 6, 6, "RCharc") == 0);
}

bool AllFinite(std::initializer_list<double> xs) {
    return std::all_of(xs.begin(), xs.end(), [](double x) { return std::isfinite(x); });
}

// Runs a check; an arithmetic fault is a clean failure.
template <typename F>
bool Runs(F&& f) {
    try {
        f();
        return true;
    } catch (const ArithmeticFault&) {
        return false;
    }
}

// What every run of a check must show. `protection`: the check follows FlgLim.
struct SweepJudge {
    long calls = 0, faults = 0;

    // `mayFail`: inputs outside the physical range, where an overflow is a proper answer.
    template <typename F>
    void Check(F&& call, bool mayFail, bool lim, bool protection, const std::string& err, const double& q,
               double entry, bool finiteInputs) {
        ++calls;
        if (!Runs(call)) {
            ++faults;
            EXPECT_TRUE(mayFail);
            return;
        }
        EXPECT_TRUE(IsCode(err)) << err;
        if (!lim && protection) {
            EXPECT_TRUE(ReportsUnchanged(err)) << err;  // never a correction with protection off
        }
        if (protection && ReportsUnchanged(err)) {
            EXPECT_TRUE(SameBits(q, entry) || (std::isnan(q) && std::isnan(entry))) << err;
        }
        if (finiteInputs) {
            EXPECT_TRUE(std::isfinite(q)) << err;
        }
    }
};

// The four pressure checks for one set of codes over the envelope of pressures and kappas.
const double kPressures[] = {-kInf, -1e300, -2.5, 0, 0.6, 3, 7.5, 21, 1e6, 1e300, kInf, kNaN};

void SweepPressures(const char* seri0, const std::string& frame, const char* port, const char* length,
                    SweepJudge& judge) {
    const double kappas[] = {1.31, -1, 1e300, kNaN};
    const double oil[] = {-1, 2, kNaN};
    for (bool lim : {true, false}) {
        for (double k0 : kappas) {
            for (double pd0 : kPressures) {
                for (double ps0 : kPressures) {
                    for (double c : oil) {
                        std::string seri = seri0, d = frame, P = port, L = length,
                                    gas = kGases[judge.calls % 3], err;
                        double K = k0, pd = pd0, ps = ps0, dPoil = c, poil = c;
                        const bool finite = AllFinite({pd0, ps0, c, k0});
                        const bool physical = std::fabs(pd0) <= 1e6 && std::fabs(ps0) <= 1e6 &&
                                              std::fabs(c) <= 1e6 && k0 >= 0 && k0 < 5;
                        judge.Check([&] { S_S_KK(lim, K, seri, d, ps, dPoil, P, err, pd); }, !physical, lim,
                                    true, err, pd, pd0, finite);
                        pd = pd0;
                        judge.Check([&] { S_KY_KK(lim, K, seri, d, L, P, pd, ps, err, dPoil); }, !physical,
                                    lim, true, err, dPoil, c, finite);
                        dPoil = c;
                        judge.Check([&] { A_KY_KK(lim, K, seri, d, L, pd, ps, gas, P, err, poil); },
                                    !physical, lim, true, err, poil, c, finite);
                        // P_RW answers through Pump: without it dPoil is untouched.
                        bool pump = false;
                        ++judge.calls;
                        if (Runs([&] { P_RW(gas, K, d, pd, ps, pump, dPoil); })) {
                            EXPECT_TRUE(pump || SameBits(dPoil, c));
                            EXPECT_TRUE(!finite || std::isfinite(dPoil));
                        } else {
                            ++judge.faults;
                            EXPECT_FALSE(physical);
                        }
                    }
                }
            }
        }
    }
}

}  // namespace

TEST(LimitChecks, SweepOfThePressureChecks) {
    const std::string frames[] = {"125", "160", "200", kLarge1};
    SweepJudge judge;
    for (const char* seri : kSeries) {
        for (const std::string& frame : frames) {
            for (const char* port : {"L  ", "M  ", "MB "}) {
                for (const char* length : {"L     ", "LL    "}) {
                    SCOPED_TRACE(std::string(seri) + "|" + frame + "|" + port + "|" + length);
                    SweepPressures(seri, frame, port, length, judge);
                }
            }
        }
    }
    EXPECT_GT(judge.calls, 1000000);
    EXPECT_GT(judge.faults, 0);  // huge kappas and pressures fail cleanly
}

TEST(LimitChecks, SweepOfTheSingleQuantityChecks) {
    const std::string frames[] = {"125",   "160",    "320",    "400",    "10 ", "11 ", kLarge1,
                                  kLarge2, "1610LS", "1612LS", "2520LS", "32",  ""};
    SweepJudge judge;
    for (const char* seri0 : kSeries)
        for (const std::string& frame : frames)
            for (const char* length : {"L     ", "LL    "})
                for (bool lim : {true, false})
                    for (double x : kSweep) {
                        SCOPED_TRACE(std::string(seri0) + "|" + frame + "|" + length + "|" +
                                     std::to_string(x));
                        std::string seri = seri0, d = frame, L = length, gas = kGases[judge.calls % 3], err;
                        const bool finite = std::isfinite(x);
                        double q = x;
                        judge.Check([&] { A_T_KK(lim, seri, d, gas, L, err, q); }, false, lim, true, err, q,
                                    x, finite);
                        q = x;
                        judge.Check([&] { A_K_KK(lim, seri, d, gas, L, err, q); }, false, lim, true, err, q,
                                    x, finite);
                        q = x;
                        // A marked speed of 0 or less comes back as 1.
                        const double kept = !lim && x <= 0 ? 1 : x;
                        judge.Check([&] { K_T_KK(lim, d, L, err, q); }, false, lim, true, err, q, kept,
                                    false);
                        if (lim) {
                            EXPECT_TRUE(std::isnan(x) || (q >= 1450 && q <= 4500)) << q;
                        }
                        q = x;
                        judge.Check([&] { K_N_KK(lim, d, err, q); }, false, lim, true, err, q, kept, false);
                        if (lim) {
                            EXPECT_TRUE(std::isnan(x) || (q >= 1450 && q <= 4500)) << q;
                        }
                        q = x;
                        judge.Check([&] { O_KY_KK(lim, d, err, q); }, false, lim, true, err, q, x, finite);
                        q = x;
                        judge.Check([&] { O_K_KK(lim, seri, d, err, q); }, false, lim, true, err, q, x,
                                    finite);
                        // The checks without FlgLim always correct.
                        q = x;
                        judge.Check([&] { SK(seri, d, lim, q, err); }, false, lim, false, err, q, x, finite);
                        EXPECT_TRUE(std::isnan(x) || (q >= 0 && q <= 1)) << q;
                        q = x;
                        judge.Check([&] { Vi(err, q); }, false, lim, false, err, q, x, finite);
                        q = x;
                        judge.Check([&] { HR_OI(seri, d, q, err); }, false, lim, false, err, q, x, finite);
                        q = x;
                        judge.Check([&] { A_C(L, gas, q, d, err); }, false, lim, false, err, q, x, finite);
                        EXPECT_TRUE(SameBits(q, x));
                        q = x;
                        double kw = x;
                        judge.Check([&] { JD_S(d, q, kw, err); }, !finite, lim, false, err, q, x, finite);
                        const double step = SK_RW(x);
                        EXPECT_TRUE(step == 0.25 || step == 0.5);
                        double pd = x;
                        EXPECT_TRUE(!A_T_S(d, L, pd) || x > 15);
                        const std::string hot = O_T(pd, seri, d);
                        EXPECT_TRUE(hot == "Y" || hot == "N");
                        EXPECT_TRUE(!JD_H(d, gas, x) || x > 0);
                    }
    EXPECT_GT(judge.calls, 10000);
}

// ---------------------------------------------------------------------------------------
// Through the automation layer: every member by name and by interface order, with the
// arguments each one writes and the ones it leaves as passed.

namespace {

using verko::automation::CallByName;
using verko::automation::HResult;
using verko::automation::IDispatch;
using verko::automation::kOk;
using verko::automation::Variant;
using namespace verko::screwcalc::test;

// A member called through its interface pointer (by order) with the values of a Variant
// list, each parameter taken as the exact type the member declares.
template <typename T>
struct Local {
    using type = std::remove_cvref_t<T>;
};
template <>
struct Local<std::string_view> {
    using type = std::string;
};

template <typename... A, std::size_t... I>
Outcome CallDirect(_Rilo2* o, HResult (_Rilo2::*m)(A...), const std::vector<Variant>& args,
                   std::index_sequence<I...>) {
    constexpr bool hasResult = std::is_pointer_v<std::tuple_element_t<sizeof...(A) - 1, std::tuple<A...>>>;
    constexpr std::size_t n = sizeof...(A) - (hasResult ? 1 : 0);
    std::tuple<typename Local<std::conditional_t<std::is_pointer_v<A>, std::remove_pointer_t<A>, A>>::type...>
        store;
    ((I < n ? void(std::get<I>(store) = std::get<std::tuple_element_t<I, decltype(store)>>(args[I]))
            : void()),
     ...);
    auto pass = [&]<std::size_t J>() -> decltype(auto) {
        using P = std::tuple_element_t<J, std::tuple<A...>>;
        if constexpr (std::is_pointer_v<P>)
            return &std::get<J>(store);
        else if constexpr (std::is_reference_v<P>)
            return static_cast<P>(std::get<J>(store));
        else
            return P(std::get<J>(store));
    };
    const HResult hr = (o->*m)(pass.template operator()<I>()...);
    Outcome out{hr, {}, {}};
    ((I < n ? out.args.push_back(Variant(std::get<I>(store))) : void()), ...);
    if constexpr (hasResult) out.result = std::get<n>(store);
    return out;
}
template <typename... A>
Outcome CallDirect(_Rilo2* o, HResult (_Rilo2::*m)(A...), const std::vector<Variant>& args) {
    return CallDirect(o, m, args, std::index_sequence_for<A...>{});
}

bool Matches(const Variant& got, const Variant& want) {
    if (got.index() != want.index()) return false;
    if (auto g = std::get_if<double>(&got)) return std::fabs(*g - std::get<double>(want)) <= kTol;
    return got == want;
}

using LimitChecksLibrary = RiloLibrary;

}  // namespace

TEST_F(LimitChecksLibrary, EveryMemberByNameAndByOrderWritesOnlyItsOutputs) {
    auto& rilo2 = rilo2_;

    using Call = std::function<Outcome(_Rilo2*, const std::vector<Variant>&)>;
    auto by = [](auto member) {
        return Call([member](_Rilo2* o, const std::vector<Variant>& a) { return CallDirect(o, member, a); });
    };
    const Variant none;
    struct Row {
        const char* member;
        Call direct;
        std::vector<Variant> in, out;  // out: every argument after the call
        Variant result;
    } rows[] = {
        {"A_T_S", by(&_Rilo2::A_T_S), {S("320"), S("LL    "), 16.0}, {S("320"), S("LL    "), 16.0}, true},
        {"A_T_KK",
         by(&_Rilo2::A_T_KK),
         {true, S("TDZ"), S("160"), S("R22"), S("L     "), S(""), 25.0},
         {true, S("TDZ"), S("160"), S("R22"), S("L     "), S("Y"), 21.0},
         none},
        {"A_T_KK",
         by(&_Rilo2::A_T_KK),
         {false, S("TDZ"), S("160"), S("R22"), S("L     "), S("x"), 25.0},
         {false, S("TDZ"), S("160"), S("R22"), S("L     "), S("RCharc"), 25.0},
         none},
        {"A_C",
         by(&_Rilo2::A_C),
         {S("D"), S("N"), 8.0, S(kLarge1), S("")},
         {S("D"), S("N"), 8.0, S(kLarge1), S("YY")},
         none},
        {"A_KY_KK",
         by(&_Rilo2::A_KY_KK),
         {true, 1.3, S("TDZ"), S("160"), S("L     "), 10.0, 3.0, S("R22"), S("M  "), S(""), 15.0},
         {true, 1.3, S("TDZ"), S("160"), S("L     "), 10.0, 3.0, S("R22"), S("M  "), S("Y"), 14.0},
         none},
        {"A_KY_KK",
         by(&_Rilo2::A_KY_KK),
         {false, 1.3, S("TDZ"), S("160"), S("L     "), 10.0, 3.0, S("R22"), S("M  "), S(""), 15.0},
         {false, 1.3, S("TDZ"), S("160"), S("L     "), 10.0, 3.0, S("R22"), S("M  "), S("RCharc"), 15.0},
         none},
        {"Vi", by(&_Rilo2::Vi), {S(""), 6.0}, {S("Y"), 5.8}, none},
        {"SK_RW", by(&_Rilo2::SK_RW), {0.2501}, {0.2501}, 0.5},
        {"SK",
         by(&_Rilo2::SK),
         {S("RW"), S("125"), false, 0.6, S("")},
         {S("RW"), S("125"), false, 0.75, S("Y")},
         none},
        {"O_T", by(&_Rilo2::O_T), {95.1, S("RW"), S("125")}, {95.1, S("RW"), S("125")}, S("Y")},
        {"YS_A", by(&_Rilo2::YS_A), {}, {}, static_cast<double>(0.6f)},
        {"YS_E", by(&_Rilo2::YS_E), {}, {}, static_cast<double>(0.6f)},
        {"O_KY_KK",
         by(&_Rilo2::O_KY_KK),
         {true, S("10 "), S(""), 75.0},
         {true, S("10 "), S("Y"), 70.0},
         none},
        {"S_KY_KK",
         by(&_Rilo2::S_KY_KK),
         {true, 1.3, S("TDZ"), S("160"), S("L     "), S("MB "), 10.0, 3.0, S(""), 0.0},
         {true, 1.3, S("TDZ"), S("160"), S("L     "), S("MB "), 10.0, 3.0, S("Y"), 2.0},
         none},
        {"JD_H", by(&_Rilo2::JD_H), {S(kLarge1), S("27H"), 30.1}, {S(kLarge1), S("27H"), 30.1}, true},
        {"JD_S",
         by(&_Rilo2::JD_S),
         {S("320L     L    "), 3250.0, 1236.0, S("")},
         {S("320L     L    "), 3250.0, 1236.0, S("Y")},
         none},
        {"S_S_KK",
         by(&_Rilo2::S_S_KK),
         {true, 1.3, S("TDZ"), S("160"), 3.0, 0.0, S("M  "), S(""), 9.0},
         {true, 1.3, S("TDZ"), S("160"), 3.0, 0.0, S("M  "), S("Y"), 10.0},
         none},
        {"K_N_KK",
         by(&_Rilo2::K_N_KK),
         {false, S("1610LSxxMBLx53"), S(""), 4100.0},
         {false, S("1610LSxxMBLx53"), S("Y6RCharc"), 4100.0},
         none},
        {"A_K_KK",
         by(&_Rilo2::A_K_KK),
         {true, S("C"), S(kLarge1), S("R507A"), S("L     "), S(""), 0.3},
         {true, S("C"), S(kLarge1), S("R507A"), S("L     "), S("Y"), 0.3165},
         none},
        {"K_T_KK",
         by(&_Rilo2::K_T_KK),
         {true, S("320"), S("LL    "), S(""), 5000.0},
         {true, S("320"), S("LL    "), S("Y7"), 2950.0},
         none},
        {"K_T_KK",
         by(&_Rilo2::K_T_KK),
         {false, S("160"), S("L     "), S(""), 0.0},
         {false, S("160"), S("L     "), S("Y1RCharc"), 1.0},
         none},
        {"P_RW",
         by(&_Rilo2::P_RW),
         {S("R134a"), 1.0, S("160"), 8.0, 4.0, false, 0.5},
         {S("R134a"), 1.0, S("160"), 8.0, 4.0, true, 0.7},
         none},
        {"P_RW",
         by(&_Rilo2::P_RW),
         {S("R134a"), 1.0, S("160"), 8.0, 4.0, true, 0.7},
         {S("R134a"), 1.0, S("160"), 8.0, 4.0, false, 0.7},
         none},
        {"O_K_KK",
         by(&_Rilo2::O_K_KK),
         {true, S("TDZ"), S("160"), S(""), -60.0},
         {true, S("TDZ"), S("160"), S("Y"), -50.0},
         none},
        {"HR_OI",
         by(&_Rilo2::HR_OI),
         {S("TDZ"), S("160L"), 1.5, S("")},
         {S("TDZ"), S("160L"), 1.0, S("Y")},
         none},
        {"YS_RW",
         by(&_Rilo2::YS_RW),
         {S("RW"), S("125"), S("y"), S("")},
         {S("RW"), S("125"), S("N"), S("Y")},
         none},
    };

    std::vector<std::string> covered;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.member);
        std::vector<Variant> args = row.in;
        Variant result;
        const HResult hr = CallByName(rilo2.Get(), row.member, args, &result);
        ASSERT_EQ(hr, kOk);
        ASSERT_EQ(args.size(), row.out.size());
        for (std::size_t i = 0; i < args.size(); ++i)
            EXPECT_TRUE(Matches(args[i], row.out[i])) << "argument " << i;
        EXPECT_TRUE(Matches(result, row.result));

        const Outcome direct = row.direct(rilo2.Get(), row.in);
        EXPECT_EQ(direct.hr, kOk);
        EXPECT_EQ(direct.args, args);
        EXPECT_EQ(direct.result, result);
        covered.push_back(row.member);
    }
    for (const char* m : {"A_T_S",  "A_T_KK", "A_C",     "A_KY_KK", "Vi",    "SK_RW", "SK",     "O_T",
                          "YS_A",   "YS_E",   "O_KY_KK", "S_KY_KK", "JD_H",  "JD_S",  "S_S_KK", "K_N_KK",
                          "A_K_KK", "K_T_KK", "P_RW",    "O_K_KK",  "HR_OI", "YS_RW"})
        EXPECT_NE(std::find(covered.begin(), covered.end(), m), covered.end()) << m;
}

// An overflow inside a check is a failed call; the outputs written before it stay written.
TEST_F(LimitChecksLibrary, AnOverflowIsAFailedCall) {
    auto& rilo2 = rilo2_;
    std::vector<Variant> args{S("R134a"), 1e300, S("160"), 8.0, 4.0, true, 0.5};
    Variant result;
    EXPECT_EQ(CallByName(rilo2.Get(), "P_RW", args, &result), verko::automation::kOverflow);
    EXPECT_FALSE(std::get<bool>(args[5]));  // Pump was cleared first
    EXPECT_EQ(std::get<double>(args[6]), 0.5);

    // Frames other than 125 and 160 take a ratio of 0; with a negative exponent that divides by zero.
    args = {S("R134a"), -1.0, S("200"), 8.0, 4.0, true, 0.5};
    EXPECT_EQ(CallByName(rilo2.Get(), "P_RW", args, &result), verko::automation::kDivisionByZero);

    // By order: FlgErr was set to "N" before the power limit overflowed.
    std::string model = "320", err = "before";
    double rpm = 1e308, kw = 1;
    EXPECT_EQ(rilo2->JD_S(model, rpm, kw, err), verko::automation::kOverflow);
    EXPECT_EQ(err, "N");
}
