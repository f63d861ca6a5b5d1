// Every operating-limit check of Rilo2 over the envelope.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <sstream>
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
// Every check over the envelope, load indicators and port pressures: a result of its kind,
// a clean fault at worst, never a crash or a hang; a value reported unchanged is unchanged.

namespace {

// Both infinities, NaN and ±1e300 sit beside ordinary magnitudes, so one list drives each
// single-quantity check through overflow and through NaN comparisons, which are false for <, > and
// ==.
const double kSweep[] = {-kInf, -1e300, -1e6, -2.5, -0.5, 0,    0.25, 0.6,   1,    3,
                         7.5,   21,     1450, 2950, 3550, 4500, 1e6,  1e300, kInf, kNaN};
const char* const kSeries[] = {"TDZ", "V", "C", "PN/R", "RW", "10T/11T", "X"};
const char* const kGases[] = {"AMMONIA", "R22", "R507A"};

// A code counts when it equals a list entry, an entry followed by RCharc, or RCharc alone: "Y1",
// "Y1RCharc" and "RCharc" pass, while an empty string fails. A code newly returned by a check has
// to be added to the list.
bool IsCode(const std::string& e) {
    static const char* const kCodes[] = {"N", "Y", "S", "YY", "Y1", "Y2", "Y3", "Y4", "Y5", "Y6", "Y7", "Y8"};
    for (const char* c : kCodes)
        if (e == c || e == std::string(c) + "RCharc") return true;
    return e == "RCharc";
}

// Matches the RCharc suffix as well as the bare mark, so "Y1RCharc" counts as unchanged and "Y1"
// does not. The size test must come first: for "Y", size() - 6 would wrap round and compare would
// throw out_of_range.
bool ReportsUnchanged(const std::string& e) {
    return e == "N" || e == "S" || (e.size() >= 6 && e.compare(e.size() - 6, 6, "RCharc") == 0);
}

bool AllFinite(std::initializer_list<double> xs) {
    return std::all_of(xs.begin(), xs.end(), [](double x) { return std::isfinite(x); });
}

// Runs a check; an arithmetic fault is a clean failure.
template <typename F>
bool Runs(F&& f) {
    // Only ArithmeticFault becomes false. Another exception type leaves this function and fails
    // the test, so it cannot be counted as a clean fault.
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
    // The pressure-sweep inputs of the current case, named in a failure message.
    struct Inputs {
        // Stays false in the single-quantity sweep, where Where() then adds nothing and the scoped
        // trace alone names the case.
        bool set = false, lim = false;
        double k = 0, pd = 0, ps = 0, oil = 0;
    } at;
    std::string Where() const {
        if (!at.set) return "";
        std::ostringstream out;
        out << " (FlgLim " << at.lim << " K " << at.k << " Pd " << at.pd << " Ps " << at.ps << " oil "
            << at.oil << ")";
        return out.str();
    }

    // `mayFail`: inputs outside the physical range, where an overflow is a proper answer.
    // `member` names the check in a failure message (only built when one fails).
    template <typename F>
    void Check(const char* member, F&& call, bool mayFail, bool lim, bool protection, const std::string& err,
               const double& q, double entry, bool finiteInputs) {
        ++calls;
        // After a fault the judging stops, because err and q need not hold a finished result. The
        // fault itself is accepted only where mayFail allows it.
        if (!Runs(call)) {
            ++faults;
            EXPECT_TRUE(mayFail) << member << Where();
            return;
        }
        EXPECT_TRUE(IsCode(err)) << member << " " << err << Where();
        if (!lim && protection) {
            // Never a correction with protection off.
            EXPECT_TRUE(ReportsUnchanged(err)) << member << " " << err << Where();
        }
        if (protection && ReportsUnchanged(err)) {
            // Two NaNs count as unchanged even if their bits differ; other values must match bit
            // for bit.
            EXPECT_TRUE(SameBits(q, entry) || (std::isnan(q) && std::isnan(entry)))
                << member << " " << err << Where();
        }
        // Finite inputs must give a finite result even where a fault was allowed: with Pd 1e300 a
        // check may throw, but it may not return infinity or NaN.
        if (finiteInputs) {
            EXPECT_TRUE(std::isfinite(q)) << member << " " << err << Where();
        }
    }
};

// The four pressure checks for one set of codes over the envelope of pressures and kappas.
const double kPressures[] = {-kInf, -1e300, -2.5, 0, 0.6, 3, 7.5, 21, 1e6, 1e300, kInf, kNaN};

// Each call runs 2 * 4 * 12 * 12 * 3 = 3456 cases, with four checks counted in each, so it adds
// 13824 to judge.calls.
void SweepPressures(const char* seri0, const std::string& frame, const char* port, const char* length,
                    SweepJudge& judge) {
    const double kappas[] = {1.31, -1, 1e300, kNaN};
    const double oil[] = {-1, 2, kNaN};
    for (bool lim : {true, false}) {
        for (double k0 : kappas) {
            for (double pd0 : kPressures) {
                for (double ps0 : kPressures) {
                    for (double c : oil) {
                        judge.at = {true, lim, k0, pd0, ps0, c};
                        // calls grows by four per case and 4 % 3 is 1, so the gas moves on by one
                        // with each case.
                        std::string seri = seri0, d = frame, P = port, L = length,
                                    gas = kGases[judge.calls % 3], err;
                        double K = k0, pd = pd0, ps = ps0, dPoil = c, poil = c;
                        // finite and physical are separate conditions. K 1e300 is finite but not
                        // physical, so a fault is allowed, yet a returned value must still be
                        // finite. NaN fails the comparisons in physical, and of the kappas only
                        // 1.31 meets it.
                        const bool finite = AllFinite({pd0, ps0, c, k0});
                        const bool physical = std::fabs(pd0) <= 1e6 && std::fabs(ps0) <= 1e6 &&
                                              std::fabs(c) <= 1e6 && k0 >= 0 && k0 < 5;
                        judge.Check(
                            "S_S_KK", [&] { S_S_KK(lim, K, seri, d, ps, dPoil, P, err, pd); }, !physical, lim,
                            true, err, pd, pd0, finite);
                        // S_S_KK may have raised pd: for TDZ frame 160, port M, Ps 3 and oil 2, an
                        // entry of 7.5 becomes 8. The later checks must start from the case's own
                        // value.
                        pd = pd0;
                        judge.Check(
                            "S_KY_KK", [&] { S_KY_KK(lim, K, seri, d, L, P, pd, ps, err, dPoil); }, !physical,
                            lim, true, err, dPoil, c, finite);
                        // S_KY_KK may have corrected dPoil. P_RW below needs the entry value back,
                        // since it is compared with c; A_KY_KK works on the separate copy poil.
                        dPoil = c;
                        judge.Check(
                            "A_KY_KK", [&] { A_KY_KK(lim, K, seri, d, L, pd, ps, gas, P, err, poil); },
                            !physical, lim, true, err, poil, c, finite);
                        // P_RW answers through Pump: without it dPoil is untouched.
                        bool pump = false;
                        // P_RW returns no result code, so it cannot go through Check, and its
                        // calls and faults are counted by hand.
                        ++judge.calls;
                        if (Runs([&] { P_RW(gas, K, d, pd, ps, pump, dPoil); })) {
                            EXPECT_TRUE(pump || SameBits(dPoil, c)) << "P_RW" << judge.Where();
                            EXPECT_TRUE(!finite || std::isfinite(dPoil)) << "P_RW" << judge.Where();
                        } else {
                            ++judge.faults;
                            EXPECT_FALSE(physical) << "P_RW" << judge.Where();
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
                    // Names only the outer combination; the values of the inner loops come from
                    // judge.at through Where().
                    SCOPED_TRACE(std::string(seri) + "|" + frame + "|" + port + "|" + length);
                    SweepPressures(seri, frame, port, length, judge);
                }
            }
        }
    }
    // The loops give 7 * 4 * 3 * 2 = 168 combinations of 13824 calls, about 2.3 million. The floor
    // catches a sweep that shrinks unnoticed.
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
                        SCOPED_TRACE(::testing::Message() << seri0 << "|" << frame << "|" << length
                                                          << (lim ? "" : " off") << "|" << x);
                        std::string seri = seri0, d = frame, L = length, gas = kGases[judge.calls % 3], err;
                        const bool finite = std::isfinite(x);
                        double q = x;
                        // mayFail is false here and in the other checks except JD_S, so even
                        // infinity, NaN and 1e300 must give a result without a fault.
                        judge.Check(
                            "A_T_KK", [&] { A_T_KK(lim, seri, d, gas, L, err, q); }, false, lim, true, err, q,
                            x, finite);
                        q = x;
                        judge.Check(
                            "A_K_KK", [&] { A_K_KK(lim, seri, d, gas, L, err, q); }, false, lim, true, err, q,
                            x, finite);
                        q = x;
                        // A marked speed of 0 or less comes back as 1.
                        const double kept = !lim && x <= 0 ? 1 : x;
                        // The finite test is switched off for both speed checks. With protection
                        // on, the range assertion after each covers the infinities, which must
                        // land within 1450 to 4500; NaN is exempt.
                        judge.Check(
                            "K_T_KK", [&] { K_T_KK(lim, d, L, err, q); }, false, lim, true, err, q, kept,
                            false);
                        if (lim) {
                            EXPECT_TRUE(std::isnan(x) || (q >= 1450 && q <= 4500)) << q;
                        }
                        q = x;
                        judge.Check(
                            "K_N_KK", [&] { K_N_KK(lim, d, err, q); }, false, lim, true, err, q, kept, false);
                        if (lim) {
                            EXPECT_TRUE(std::isnan(x) || (q >= 1450 && q <= 4500)) << q;
                        }
                        q = x;
                        judge.Check(
                            "O_KY_KK", [&] { O_KY_KK(lim, d, err, q); }, false, lim, true, err, q, x, finite);
                        q = x;
                        judge.Check(
                            "O_K_KK", [&] { O_K_KK(lim, seri, d, err, q); }, false, lim, true, err, q, x,
                            finite);
                        // The checks without FlgLim always correct.
                        q = x;
                        // SK receives lim, but protection is passed as false, so a correction is
                        // accepted in either setting and q must end within 0 to 1 both times.
                        judge.Check(
                            "SK", [&] { SK(seri, d, lim, q, err); }, false, lim, false, err, q, x, finite);
                        EXPECT_TRUE(std::isnan(x) || (q >= 0 && q <= 1)) << q;
                        q = x;
                        judge.Check(
                            "Vi", [&] { Vi(err, q); }, false, lim, false, err, q, x, finite);
                        q = x;
                        judge.Check(
                            "HR_OI", [&] { HR_OI(seri, d, q, err); }, false, lim, false, err, q, x, finite);
                        q = x;
                        judge.Check(
                            "A_C", [&] { A_C(L, gas, q, d, err); }, false, lim, false, err, q, x, finite);
                        // A_C only flags, so the value must keep its exact bits, NaN included,
                        // whatever the code.
                        EXPECT_TRUE(SameBits(q, x));
                        q = x;
                        double kw = x;
                        // q and kw both start at x, but only q is judged. A fault is allowed for
                        // infinities and NaN, not for 1e300.
                        judge.Check(
                            "JD_S", [&] { JD_S(d, q, kw, err); }, !finite, lim, false, err, q, x, finite);
                        const double step = SK_RW(x);
                        EXPECT_TRUE(step == 0.25 || step == 0.5);
                        double pd = x;
                        // Reads as an implication: a true answer requires x above 15. For NaN x >
                        // 15 is false, so A_T_S must answer false. The JD_H assertion below works
                        // the same way with 0.
                        EXPECT_TRUE(!A_T_S(d, L, pd) || x > 15);
                        const std::string hot = O_T(pd, seri, d);
                        EXPECT_TRUE(hot == "Y" || hot == "N");
                        EXPECT_TRUE(!JD_H(d, gas, x) || x > 0);
                    }
    // 7 * 13 * 2 * 2 * 20 = 7280 cases with 11 counted checks each give 80080 calls, well above
    // this floor.
    EXPECT_GT(judge.calls, 10000);
}
