// Oil feed over the envelope and with hostile inputs: finite flows or a clean failure.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "platform/runtime/checked_math.h"
#include "screwcalc/src/oil_feed.h"
#include "screwcalc/tests/oil_feed_call.h"

using namespace verko::screwcalc;
using namespace verko::screwcalc::test;

// Sweep over load indicators, port pressures and the operating envelope: every call
// completes with finite flows.
TEST(OilFeed, SweepOfTheEnvelopeGivesFiniteFlows) {
    // The part of a call that selects the rule. The operating values are added in the inner loops.
    struct Structure {
        Member member;
        const char* seri;
        std::string model;
        const char* profile;
    };
    // Gives 105 TDZ entries, 420 for PN/R and C (20 keys, 7 ports, 3 members), 18 for RW and 2 for
    // 10T/11T, 545 in all.
    std::vector<Structure> structures;
    for (const char* frame : {"160", "200", "250", "320", "400"})
        for (const char* length : {"S", "M", "L"})
            for (const char* port : {"L", "M", "H", "LB", "MB", "JB", "KB"})
                structures.push_back({KyT, "TDZ", Code(frame, length, port), "O"});
    // The first three characters are the frame and the rest is the length code, so " 80L" needs
    // its leading blank: it splits into " 80" and "L", while "320LL" splits into "320" and "LL".
    for (const char* key : {"125S", "125L", "160S", "160M", "160L",  "200S", "200M", "200L", "250S", "250M",
                            "250L", "320S", "320M", "320L", "320LL", "400S", "400M", "400L", " 80L", "100L"})
        for (const char* port : {"L", "M", "H", "J", "LB", "MB", "KB"})
            for (Member member : {KyT, KyT2, KyC}) {
                // KY_C is given the series "C", and the other two members take the same model
                // codes under "PN/R".
                const std::string k = key;
                structures.push_back(
                    {member, member == KyC ? "C" : "PN/R", Code(k.substr(0, 3), k.substr(3), port), "A"});
            }
    for (const char* key : {"125S", "125L", "160S", "160M", "160L", "200L"})
        for (const char* port : {"L", "M", "H"})
            structures.push_back(
                {KyT, "RW", Code(std::string(key).substr(0, 3), std::string(key).substr(3), port), "O"});
    for (const char* frame : {"10 ", "11 "})
        structures.push_back({KyT, "10T/11T", Code(frame, "S", "L"), "O"});

    const char* gases[] = {"R22", "AMMONIA", "R134a", "R404A", "R507A", "PROPANE"};
    const char* oils[] = {"MO", "EO", "eo", "mo"};
    // -1 and 0 select the temperature forms; the positive values are used as given viscosities.
    const double viscosities[] = {-1, 0, 15, 46, 68};
    const double oilTemperatures[] = {30, 45, 60, 70};
    const double speeds[] = {1450, 2950, 3550, 4500};
    const double kappas[] = {1.1, 1.18, 1.31};
    const char* gears[] = {"1.0", "1.809"};
    long calls = 0;
    // Each structure gets 11 loads, 5 suction values, 3 discharge values and 3 oil pressures, 495
    // calls.
    for (const Structure& st : structures) {
        for (int load = 0; load <= 10; ++load) {
            for (double ps : {0.3, 1.0, 2.0, 3.5, 6.0}) {
                // The first value follows ps, so pd stays above it: at ps 6.0 the three are 11, 14
                // and 24.
                for (double pd : {ps + 5.0, 14.0, 24.0}) {
                    // The lowest poil is pd - 0.5 with pd = ps + 5, so Poil - Ps never drops below
                    // 4.5. That keeps the sweep away from the negative radicands which the failure
                    // tests provoke.
                    for (double poil : {pd - 0.5, pd + 2.0, pd + 4.0}) {
                        // The running number picks the remaining inputs by remainder instead of
                        // adding more loops. Call 7, for example, gets AMMONIA, 1.18, 4500,
                        // "1.809", oil temperature 70, "mo" and viscosity 15. The pattern repeats
                        // after 60 calls; 495 is not a multiple of 60, so the next structure
                        // starts at another point of it.
                        const long n = calls++;
                        Inputs in{gases[n % 6],
                                  kappas[n % 3],
                                  st.seri,
                                  st.model,
                                  st.profile,
                                  speeds[n % 4],
                                  gears[n % 2],
                                  load / 10.0,
                                  oilTemperatures[n % 4],
                                  pd,
                                  ps,
                                  poil,
                                  oils[n % 4],
                                  viscosities[n % 5]};
                        Call c(in);
                        FaultKind kind{};
                        const bool ok = CallMember(st.member, c, &kind);
                        if (!ok) {
                            ADD_FAILURE() << st.seri << " " << st.model << " " << in.gas << " Ps " << ps
                                          << " Pd " << pd << " Poil " << poil << " LoInd " << in.loInd
                                          << " fault " << static_cast<int>(kind);
                            // Stops at the first bad call, as one broken rule could otherwise
                            // report thousands of failures.
                            return;
                        }
                        // For KY_C, QoilS and QoilF hold kKept, which is finite and passes.
                        for (int q = 0; q < 8; ++q) {
                            if (!std::isfinite(c.q[q])) {
                                ADD_FAILURE() << st.seri << " " << st.model << " " << in.gas << " Ps " << ps
                                              << " Pd " << pd << " Poil " << poil << " LoInd " << in.loInd
                                              << ": " << kFlowNames[q] << " = " << c.q[q];
                                return;
                            }
                        }
                    }
                }
            }
        }
    }
    // Guards against a loop that silently shrinks; the lists above give 545 times 495, or 269775
    // calls.
    EXPECT_GT(calls, 100000);
}

// Hostile values in any numeric input: the call completes with finite flows or fails
// cleanly; it never hands back NaN or infinity.
TEST(OilFeed, HostileInputsEndFiniteOrFailed) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // 1e300 overflows when squared, and 5e-324 is the smallest positive double, so dividing by it
    // can overflow.
    const double hostile[] = {nan, inf, -inf, 1e300, -1e300, 0.0, -1.0, 5e-324};
    const Row* samples[] = {&kRows[0], &kRows[3], &kRows[6], &kRows[9], &kRows[14], &kRows[17]};
    // KY_T rows of series TDZ enter only through the six samples, while the loop below adds all
    // other rows. A sample outside that group is therefore run twice, which does no harm.
    std::vector<const Row*> rows(std::begin(samples), std::end(samples));
    for (const Row& row : kRows)
        if (row.member != KyT || row.in.seri != "TDZ") rows.push_back(&row);
    int failed = 0, completed = 0;
    for (const Row* row : rows) {
        for (int field = 0; field < 8; ++field) {
            for (double value : hostile) {
                SCOPED_TRACE(::testing::Message() << row->label << " field " << field << " value " << value);
                Call c(row->in);
                // The pointers refer to this c, so the array is rebuilt for each call. Its order
                // gives the field number in the trace: 0 is K and 7 is OilVis.
                double* fields[] = {&c.k, &c.rpm, &c.loInd, &c.toil, &c.pd, &c.ps, &c.poil, &c.oilVis};
                *fields[field] = value;
                // Either outcome is accepted here; what counts is the state left behind.
                if (CallMember(row->member, c))
                    ++completed;
                else
                    ++failed;
                // Runs after a fault too, so values written before the fault must also be finite.
                for (int q = 0; q < 8; ++q)
                    ASSERT_TRUE(std::isfinite(c.q[q]))
                        << row->label << " field " << field << " value " << value << " " << kFlowNames[q];
                EXPECT_EQ(c.err, "");
            }
        }
    }
    // Both counts must move, or the hostile values would have exercised one outcome only.
    EXPECT_GT(failed, 0);
    EXPECT_GT(completed, 0);
}
