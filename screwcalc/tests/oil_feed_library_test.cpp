// Oil feed through the library: by interface order and by name, the same status and
// arguments.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "platform/automation/automation.h"
#include "platform/runtime/checked_math.h"
#include "screwcalc/rilo.h"
#include "screwcalc/src/oil_feed.h"
#include "screwcalc/tests/oil_feed_call.h"
#include "screwcalc/tests/rilo_library.h"

using namespace verko::screwcalc;
using namespace verko::screwcalc::test;
using verko::automation::HResult;
using verko::automation::Variant;

namespace {

using OilFeedLibrary = verko::screwcalc::test::RiloLibrary;

// Lays the call out in the order CallMember passes it, since the by-name call matches arguments by
// position. The test uses it twice: before the interface call, to make the by-name input, and
// after it, to make the expected result.
std::vector<Variant> ArgsOf(Member member, const Call& c) {
    // Built one by one: a braced list of variants holding strings trips a false
    // maybe-uninitialized warning of GCC 12.
    std::vector<Variant> a;
    // 27 is the full KY_T and KY_T2 list: 18 inputs, eight flows and the error text. KY_C fills
    // 25.
    a.reserve(27);
    a.emplace_back(c.gas);
    a.emplace_back(c.k);
    a.emplace_back(c.seri);
    a.emplace_back(c.model);
    a.emplace_back(c.profile);
    a.emplace_back(c.rpm);
    a.emplace_back(c.speedReg);
    for (double v : {c.loInd, c.ts, c.toil, c.pd, c.ps, c.poil}) a.emplace_back(v);
    a.emplace_back(c.oil);
    for (double v : {c.oilSH, c.oilSG, c.oilVis}) a.emplace_back(v);
    a.emplace_back(c.flgLim);
    a.emplace_back(c.q.i);
    a.emplace_back(c.q.j);
    // KY_C has no QoilS and QoilF parameters; adding them would shift the last five arguments by
    // two places.
    if (member != KyC) {
        a.emplace_back(c.q.s);
        a.emplace_back(c.q.f);
    }
    for (double v : {c.q.tptb, c.q.main, c.q.side, c.q.t}) a.emplace_back(v);
    a.emplace_back(c.err);
    return a;
}

// Each case runs three ways: through the interface, through CallMember on a fresh call, and by
// name. Failing cases matter as much as good ones, because the flows written before the fault must
// match too.
TEST_F(OilFeedLibrary, MembersByOrderAndByNameAgree) {
    auto& rilo1 = rilo1_;
    struct Case {
        Member member;
        // The spellings ky_t and Ky_C check that the lookup by name ignores case.
        const char* name;
        Inputs in;
        // An InvalidArgument fault surfaces as kInvalidProcedureCall and a DivisionByZero fault as
        // kDivisionByZero.
        HResult status;
    } cases[] = {
        {KyT, "KY_T", kRows[0].in, verko::automation::kOk},
        {KyT,
         "ky_t",
         {"R22", 1.18, "RW", Code("160", "M", "L"), "O", 2950, "1.0", 0.5, 45, 15, 3, 18, "MO", 0},
         verko::automation::kOk},
        {KyT,
         "KY_T",
         {"R134a", 1.1, "TDZ", Code("250", "L", "L"), "O", 2950, "1.0", 1, 50, 15, 2, 3, "MO", 0},
         verko::automation::kInvalidProcedureCall},
        {KyT2,
         "KY_T2",
         {"R22", 1.18, "PN/R", Code("200", "L", "H"), "O", 2950, "1.0", 1, 50, 15, 3, 18, "MO", 0},
         verko::automation::kOk},
        {KyT2,
         "KY_T2",
         {"R22", 1.18, "PN/R", Code("999", "L", "H"), "O", 2950, "1.0", 1, 50, 15, 3, 18, "MO", 0},
         verko::automation::kDivisionByZero},
        {KyC,
         "KY_C",
         {"R22", 1.18, "C", Code("160", "M", "MB"), "O", 2950, "1.0", 1, 50, 15, 1, 7, "MO", 0},
         verko::automation::kOk},
        {KyC,
         "Ky_C",
         {"R22", 1.18, "C", Code("160", "M", "MB"), "O", -2950, "1.0", 1, 50, 15, 1, 7, "MO", 0},
         verko::automation::kInvalidProcedureCall},
    };
    for (const Case& cs : cases) {
        SCOPED_TRACE(std::string(cs.name) + " " + cs.in.model);
        Call direct(cs.in);
        // Must be taken before the interface call, which writes its outputs into the same object.
        std::vector<Variant> byName = ArgsOf(cs.member, direct);
        Call& c = direct;
        // No case expects kFail, so a member the switch does not handle cannot pass.
        HResult hr = verko::automation::kFail;
        switch (cs.member) {
            case KyT:
                hr = rilo1->KY_T(c.gas, c.k, c.seri, c.model, c.profile, c.rpm, c.speedReg, c.loInd, c.ts,
                                 c.toil, c.pd, c.ps, c.poil, c.oil, c.oilSH, c.oilSG, c.oilVis, c.flgLim,
                                 c.q.i, c.q.j, c.q.s, c.q.f, c.q.tptb, c.q.main, c.q.side, c.q.t, c.err);
                break;
            case KyT2:
                hr = rilo1->KY_T2(c.gas, c.k, c.seri, c.model, c.profile, c.rpm, c.speedReg, c.loInd, c.ts,
                                  c.toil, c.pd, c.ps, c.poil, c.oil, c.oilSH, c.oilSG, c.oilVis, c.flgLim,
                                  c.q.i, c.q.j, c.q.s, c.q.f, c.q.tptb, c.q.main, c.q.side, c.q.t, c.err);
                break;
            case KyC:
                hr = rilo1->KY_C(c.gas, c.k, c.seri, c.model, c.profile, c.rpm, c.speedReg, c.loInd, c.ts,
                                 c.toil, c.pd, c.ps, c.poil, c.oil, c.oilSH, c.oilSG, c.oilVis, c.flgLim,
                                 c.q.i, c.q.j, c.q.tptb, c.q.main, c.q.side, c.q.t, c.err);
                break;
        }
        EXPECT_EQ(hr, cs.status);
        // Starts from the same kKept values, so an output that is left alone compares equal as
        // well. The comparison is exact, with no tolerance.
        Call expected(cs.in);
        CallMember(cs.member, expected);
        for (int n = 0; n < 8; ++n) EXPECT_EQ(direct.q[n], expected.q[n]) << kFlowNames[n];

        Variant result;
        EXPECT_EQ(verko::automation::CallByName(rilo1.Get(), cs.name, byName, &result), cs.status);
        // The members hand everything back through their arguments, so the result variant stays
        // unset.
        EXPECT_TRUE(std::holds_alternative<std::monostate>(result));
        // Covers the inputs, which must come back unchanged, and the outputs written back, also
        // when the status is a failure.
        EXPECT_EQ(byName, ArgsOf(cs.member, direct));
        // The text went in as "before", so this shows that the last argument was overwritten, in
        // the failing cases too.
        EXPECT_EQ(std::get<std::string>(byName.back()), "");
    }
}

}  // namespace
