// Oil feed (KY_T, KY_T2, KY_C): the flows of every rule, which outputs each member writes
// or leaves as passed, and the failing inputs.

#include "screwcalc/src/oil_feed.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "platform/runtime/checked_math.h"
#include "screwcalc/tests/oil_feed_call.h"

using namespace verko::screwcalc;
using namespace verko::screwcalc::test;

// ExpectFlows compares all eight outputs, so a row also states which ones stay at kKept. The
// tolerance is 1e-9 relative, but absolute for flows below 1: a flow of 200 may differ by 2e-7, a
// flow of 0 by 1e-9.
TEST(OilFeed, FlowsOfEveryRule) {
    for (const Row& row : kRows) {
        SCOPED_TRACE(row.label);
        Call c(row.in);
        // A fault here ends the whole test, so the rows after it are not checked; the trace names
        // the row that stopped it.
        ASSERT_TRUE(CallMember(row.member, c));
        EXPECT_EQ(c.err, "");
        ExpectFlows(c.q, row.expected);
    }
}

// OilVis 0 and -1 both take the temperature forms: the same flows to the last bit.
TEST(OilFeed, ZeroAndNegativeViscosityAlike) {
    int compared = 0;
    for (const Row& row : kRows) {
        // A row with a given viscosity takes the other forms, and changing it to -1 would change
        // its flows.
        if (row.in.oilVis != 0.0) continue;
        SCOPED_TRACE(row.label);
        Call zero(row.in), negative(row.in);
        negative.oilVis = -1.0;
        ASSERT_TRUE(CallMember(row.member, zero));
        ASSERT_TRUE(CallMember(row.member, negative));
        for (int n = 0; n < 8; ++n) EXPECT_EQ(zero.q[n], negative.q[n]) << kFlowNames[n];
        ++compared;
    }
    // Keeps the test from passing on an empty loop if rows with OilVis 0 were dropped from the
    // table.
    EXPECT_GT(compared, 40);
}

// Parameters a rule never reads change nothing: Ts, OilSH, OilSG and FlgLim everywhere; Pd
// outside RW; LoInd and FlgOilSolu outside TDZ and RW; Profile outside PN/R; SpeedReg in
// RW and KY_C; K outside the square-root rule.
TEST(OilFeed, UnreadParametersChangeNothing) {
    // Each row is run once as it stands and once with the inputs its rule does not read changed.
    // The conditions below therefore record which rule reads what; a rule that starts to read
    // another input needs its condition changed here.
    for (const Row& row : kRows) {
        SCOPED_TRACE(row.label);
        Call base(row.in);
        ASSERT_TRUE(CallMember(row.member, base));
        const bool kyC = row.member == KyC;
        const std::string& seri = row.in.seri;
        // Index 10 is the second port character: Code puts the frame at 0 to 2, the length at 3 to
        // 8 and the port from 9. In Code("160", "M", "LB") it is the B. The size test comes first
        // because a shorter model has no such character.
        const bool booster = row.in.model.size() > 10 && row.in.model[10] == 'B';
        // K counts wherever the square-root rule is reached: KY_C, PN/R, RW frame 125, and the
        // booster stages of TDZ and RW.
        const bool readsK = kyC || seri == "PN/R" || (seri == "RW" && row.in.model.substr(0, 3) == "125") ||
                            ((seri == "TDZ" || seri == "RW") && booster);

        Call other(row.in);
        // These four are changed for every row, to values far from the defaults in Call.
        other.ts = 99.0;
        other.oilSH = 7.0;
        other.oilSG = -3.0;
        other.flgLim = false;
        // Moves Pd well away from the row's value, for example from 15 to 31.
        if (kyC || seri != "RW") other.pd = 2.0 * row.in.pd + 1.0;
        if (kyC || (seri != "TDZ" && seri != "RW")) {
            other.loInd = 0.0;
            other.oil = "EO";
        }
        if (kyC || seri != "PN/R") other.profile = "Z";
        // This condition is not the mirror of the others: RW is named here because it is a series
        // that does not read SpeedReg.
        if (kyC || seri == "RW") other.speedReg = "2.220";
        if (!readsK) other.k = 1.7;
        ASSERT_TRUE(CallMember(row.member, other));
        // Exact equality, since an input that is not read cannot alter even the last bit.
        for (int n = 0; n < 8; ++n) EXPECT_EQ(other.q[n], base.q[n]) << kFlowNames[n];
    }
}

// Which outputs each member and case writes: w written, 0 set to 0, k as passed.
TEST(OilFeed, OutputsWrittenOrLeftByEachMemberAndCase) {
    // The eight pattern letters stand in the order of kFlowNames. In "k000000w" QoilI stays as
    // passed, the next six are set to 0 and QoilT is written. "k0000000" is the result when no
    // rule matches, as with "pn/r" in lower case or the profile "Ylu": KY_T presets the other
    // seven flows but leaves QoilI to the caller.
    struct Case {
        Member member;
        const char* seri;
        std::string model;
        const char* profile;
        const char* gas;
        const char* pattern;  // QoilI QoilJ QoilS QoilF QoilTptb QoilMain QoilSide QoilT
    } cases[] = {
        {KyT, "TDZ", Code("200", "L", "M"), "O", "R22", "wwww000w"},
        {KyT, "TDZ", Code("400", "L", "M"), "O", "R22", "ww00wwww"},
        {KyT, "TDZ", Code("400", "S", "L"), "O", "R134a", "ww00wwww"},
        {KyT, "PN/R", Code("160", "L", "M"), "O", "R22", "ww00000w"},
        {KyT, "PN/R", Code("160", "L", "M"), "A", "R22", "ww00000w"},
        {KyT, "RW", Code("160", "L", "H"), "O", "R22", "ww0w000w"},
        {KyT, "RW", Code("125", "S", "L"), "O", "R22", "ww00000w"},
        {KyT, "10T/11T", Code("10 ", "S", "L"), "O", "R22", "k000000w"},
        {KyT, "V", Code("160", "L", "M"), "O", "R22", "k0000000"},
        {KyT, "C", Code("160", "L", "M"), "O", "R22", "k0000000"},
        {KyT, "PN/R", Code("160", "L", "M"), "Ylu", "R22", "k0000000"},
        {KyT, "pn/r", Code("160", "L", "M"), "O", "R22", "k0000000"},
        {KyC, "C", Code("160", "L", "LB"), "O", "R22", "wwkkkkkw"},
        {KyC, "C", Code("250", "M", "M"), "O", "R22", "0wkkkkkw"},
    };
    for (const Case& cs : cases) {
        // KY_T2 must show the same pattern as KY_T, so each KY_T case is run through both. For a
        // KY_C case both entries are KyC.
        for (Member member : {cs.member, cs.member == KyT ? KyT2 : KyC}) {
            SCOPED_TRACE(std::string(cs.seri) + " " + cs.model + " " + cs.profile +
                         (member == KyT2 ? " KY_T2" : ""));
            // The operating values are the same for all cases, so the differences in pattern come
            // from series, model, profile and gas.
            Call c({cs.gas, 1.18, cs.seri, cs.model, cs.profile, 2950, "1.0", 1, 50, 15, 3, 18, "MO", 0});
            ASSERT_TRUE(CallMember(member, c));
            EXPECT_EQ(c.err, "");
            for (int n = 0; n < 8; ++n) {
                SCOPED_TRACE(kFlowNames[n]);
                switch (cs.pattern[n]) {
                    case 'k':
                        // kKept is negative and unlike any expected flow, which separates "left
                        // alone" from "set to 0".
                        EXPECT_EQ(c.q[n], kKept);
                        break;
                    case '0':
                        EXPECT_EQ(c.q[n], 0.0);
                        break;
                    default:
                        // A 'w' asks only that the output was replaced by a finite number; the
                        // values themselves are compared in FlowsOfEveryRule.
                        EXPECT_NE(c.q[n], kKept);
                        EXPECT_TRUE(std::isfinite(c.q[n]));
                        break;
                }
            }
        }
    }
}

// The gear factor 1.56 of the TDZ rule: only for gases other than R22, AMMONIA and R134a,
// on QoilJ, QoilF and the frame-400 parts, with QoilT summed again.
TEST(OilFeed, GearFactorOfTheTdzRule) {
    // The ungeared gases are tried with the same "1.809", so they prove that the gas, not just the
    // gear text, decides.
    struct Case {
        const char* gas;
        std::string model;
        bool geared;
    } cases[] = {
        {"R507A", Code("250", "L", "M"), true},   {"R507A", Code("400", "L", "M"), true},
        {"PROPANE", Code("160", "S", "L"), true}, {"R507A", Code("200", "M", "MB"), true},
        {"R22", Code("250", "L", "M"), false},    {"AMMONIA", Code("400", "L", "M"), false},
        {"R134a", Code("250", "L", "M"), false},
    };
    for (const Case& cs : cases) {
        SCOPED_TRACE(std::string(cs.gas) + " " + cs.model);
        Call direct({cs.gas, 1.1, "TDZ", cs.model, "O", 2950, "1.0", 0.9, 45, 15, 2.5, 17, "MO", 0});
        // Copied before either call runs, so the two differ in SpeedReg alone.
        Call gear = direct;
        gear.speedReg = "1.809";
        ASSERT_TRUE(CallMember(KyT, direct));
        ASSERT_TRUE(CallMember(KyT, gear));
        const double factor = cs.geared ? 1.56 : 1.0;
        // QoilI and QoilS carry no gear factor, whatever the gas.
        EXPECT_DOUBLE_EQ(gear.q.i, direct.q.i);
        EXPECT_DOUBLE_EQ(gear.q.s, direct.q.s);
        EXPECT_DOUBLE_EQ(gear.q.j, direct.q.j * factor);
        EXPECT_DOUBLE_EQ(gear.q.f, direct.q.f * factor);
        EXPECT_DOUBLE_EQ(gear.q.tptb, direct.q.tptb * factor);
        EXPECT_DOUBLE_EQ(gear.q.main, direct.q.main * factor);
        EXPECT_DOUBLE_EQ(gear.q.side, direct.q.side * factor);
        // QoilT is not the direct total times 1.56, because QoilI is unscaled. With I 10, J 20 and
        // F 5 the direct total would be 35 and the geared one 10 + 31.2 + 7.8 = 49. QoilS is not
        // part of the sum.
        EXPECT_DOUBLE_EQ(gear.q.t, gear.q.i + gear.q.j + gear.q.f);
    }
}

// Frame 400 of TDZ: QoilJ is the sum of its three parts, QoilS and QoilF stay 0.
TEST(OilFeed, FrameFourHundredParts) {
    for (const char* gas : {"R22", "AMMONIA", "R134a", "R404A"}) {
        // 0 takes the temperature forms and 32 the given viscosity, so the sums are checked on
        // both paths.
        for (double vis : {0.0, 32.0}) {
            SCOPED_TRACE(std::string(gas) + " " + std::to_string(vis));
            Call c({gas, 1.2, "TDZ", Code("400", "M", "H"), "O", 2950, "1.0", 0.7, 50, 18, 3, 20, "EO", vis});
            ASSERT_TRUE(CallMember(KyT, c));
            EXPECT_EQ(c.q.s, 0.0);
            EXPECT_EQ(c.q.f, 0.0);
            // A positive part keeps the sum below from being met by zeros alone.
            EXPECT_GT(c.q.tptb, 0.0);
            EXPECT_DOUBLE_EQ(c.q.j, c.q.main + c.q.side + c.q.tptb);
            // With QoilF at 0 the general sum I + J + F reduces to these two.
            EXPECT_DOUBLE_EQ(c.q.t, c.q.i + c.q.j);
        }
    }
}

// The high stage of frame 100 takes 0.6 times the QoilJ of the short rule, no injection.
TEST(OilFeed, CompoundHighStageOfFrameHundred) {
    // Port "L" has no B in second place, which makes this the high stage instead of the booster.
    Call c({"R22", 1.18, "C", Code("100", "L", "L"), "O", 3000, "1.0", 1, 48, 15, 4, 17, "MO", 0});
    ASSERT_TRUE(CallMember(KyC, c));
    double i = 0, j = 0, t = 0;
    // Supplies the unreduced short-rule flows for the same inputs. Poil, Toil and Ps go in as 17,
    // 48 and 4, in that order, unlike in the members, where Toil comes first and Poil last.
    CalcOilFeedSqrtTerms("C", c.model, 3000, "1.0", "R22", 17, 48, 4, 1.18, 0, i, j, t);
    EXPECT_EQ(c.q.i, 0.0);
    EXPECT_DOUBLE_EQ(c.q.j, 0.6 * j);
    // The total must be formed after the 0.6 and without the injection flow; 0.6 times the
    // helper's t would wrongly include i.
    EXPECT_DOUBLE_EQ(c.q.t, 0.6 * j);
}

// The per-model factors of KY_T2, every cell of both tables.
TEST(OilFeed, ModelFactorsOfKyT2) {
    // a is the expected OilFactorA and b the expected OilFactorB for one frame, length and port.
    // For "200", "M", "H" they are 0.65 and 1.
    struct Cell {
        const char* frame;
        const char* length;
        const char* port;
        double a, b;
    } cells[] = {
        {"125", "S", "L", 0.55, 1.25},
        {"125", "S", "M", 0.55, 1.05},
        {"125", "S", "H", 0.55, 1.05},
        {"125", "L", "L", 1.15, 1},
        {"125", "L", "M", 1.1, 1},
        {"125", "L", "H", 1.05, 1},
        {"160", "S", "L", 1, 1},
        {"160", "M", "M", 1, 1},
        {"160", "L", "H", 1, 1},
        {"200", "S", "L", 0.85, 1},
        {"200", "S", "M", 0.8, 1},
        {"200", "S", "H", 0.8, 1},
        {"200", "M", "L", 0.75, 1},
        {"200", "M", "M", 0.7, 1},
        {"200", "M", "H", 0.65, 1},
        {"200", "L", "L", 0.85, 1},
        {"200", "L", "M", 0.75, 1},
        {"200", "L", "H", 0.7, 1},
        {"250", "S", "L", 0.8, 1},
        {"250", "S", "M", 0.75, 1},
        {"250", "S", "H", 0.75, 1},
        {"250", "M", "L", 0.7, 1},
        {"250", "M", "M", 0.65, 1},
        {"250", "M", "H", 0.6, 1},
        {"250", "L", "L", 0.8, 1},
        {"250", "L", "M", 0.75, 1},
        {"250", "L", "H", 0.7, 1},
        {"320", "S", "L", 0.8, 0.9},
        {"320", "S", "M", 0.75, 0.9},
        {"320", "S", "H", 0.75, 0.9},
        {"320", "M", "L", 0.65, 0.9},
        {"320", "M", "M", 0.6, 0.9},
        {"320", "M", "H", 0.55, 0.9},
        {"320", "L", "L", 0.7, 0.9},
        {"320", "L", "M", 0.65, 0.9},
        {"320", "L", "H", 0.6, 0.9},
        {"320", "LL", "L", 0.7, 0.9},
        {"320", "LL", "M", 0.65, 0.9},
        {"320", "LL", "H", 0.6, 0.9},
        // Not listed: 0; a booster stage: 1, whatever its frame.
        {"400", "L", "L", 0, 0},
        {"125", "M", "L", 0, 0},
        {"160", "LL", "L", 0, 0},
        {"200", "L", "J", 0, 0},
        {"250", "M", "K", 0, 0},
        {" 80", "L", "L", 0, 0},
        {"400", "S", "KB", 1, 1},
        {"125", "S", "LB", 1, 1},
        {"999", "X", "ZB", 1, 1},
    };
    // Code pads each cell to the fixed columns, so "L" and "LL" are told apart by the whole length
    // field. The comparison is exact because the factors are plain table values.
    for (const Cell& cell : cells) {
        const std::string model = Code(cell.frame, cell.length, cell.port);
        SCOPED_TRACE(model);
        EXPECT_EQ(OilFactorA(model), cell.a);
        EXPECT_EQ(OilFactorB(model), cell.b);
    }
    // A model too short to hold length and port must give 0, like an unlisted one, and must not
    // fail.
    EXPECT_EQ(OilFactorA("160"), 0.0);
    EXPECT_EQ(OilFactorB(""), 0.0);
}

// Inputs that make an operation invalid end the call; what was written stays written.
TEST(OilFeed, FailingInputsEndTheCall) {
    // Each case names the fault and the flows that remain after it. In the first, QoilF already
    // holds 11.5 when the radicand fails; in the second, 3.5 - 3 - 1 = -0.5 is the negative
    // radicand. PN/R and RW leave QoilI at kKept behind the preset zeros, and KY_C, which presets
    // nothing, leaves all eight at kKept.
    struct Case {
        const char* label;
        Member member;
        Inputs in;
        FaultKind kind;
        Flows after;
    } cases[] = {
        {"R134a radicand below 0",
         KyT,
         {"R134a", 1.1, "TDZ", Code("250", "L", "L"), "O", 2950, "1.0", 1, 50, 15, 2, 3, "MO", 0},
         FaultKind::InvalidArgument,
         {0, 0, 0, 11.5, 0, 0, 0, 0}},
        {"frame 400 with Poil - Ps - 1 below 0",
         KyT,
         {"R22", 1.18, "TDZ", Code("400", "L", "L"), "O", 2950, "1.0", 1, 50, 15, 3, 3.5, "MO", 0},
         FaultKind::InvalidArgument,
         {0, 0, 0, 0, 0, 0, 0, 0}},
        {"frame 400 R134a",
         KyT,
         {"R134a", 1.1, "TDZ", Code("400", "S", "M"), "O", 2950, "1.0", 1, 50, 15, 3, 3.9, "MO", 0},
         FaultKind::InvalidArgument,
         {0, 0, 0, 0, 0, 0, 0, 0}},
        {"PN/R frame without a row",
         KyT,
         {"R22", 1.18, "PN/R", Code("999", "L", "L"), "O", 2950, "1.0", 1, 50, 15, 3, 18, "MO", 0},
         FaultKind::DivisionByZero,
         {kKept, 0, 0, 0, 0, 0, 0, 0}},
        {"PN/R frame 100 other than 100L",
         KyT2,
         {"R22", 1.18, "PN/R", Code("100", "S", "L"), "O", 2950, "1.0", 1, 50, 15, 3, 18, "MO", 0},
         FaultKind::DivisionByZero,
         {kKept, 0, 0, 0, 0, 0, 0, 0}},
        {"PN/R frame 125 at b = 122.5",
         KyT,
         {"R22", 1.18, "PN/R", Code("125", "S", "L"), "O", 2950, "1.0", 1, 122.5, 15, 3, 18, "MO", 0},
         FaultKind::DivisionByZero,
         {kKept, 0, 0, 0, 0, 0, 0, 0}},
        {"PN/R frame 160 at b = 122.5",
         KyT2,
         {"R22", 1.18, "PN/R", Code("160", "M", "H"), "A", 2950, "1.0", 1, 122.5, 15, 3, 18, "MO", -1},
         FaultKind::DivisionByZero,
         {kKept, 0, 0, 0, 0, 0, 0, 0}},
        {"PN/R frame 250 at b = 265",
         KyT,
         {"R22", 1.18, "PN/R", Code("250", "L", "L"), "O", 2950, "1.0", 1, 265, 15, 3, 18, "MO", 0},
         FaultKind::DivisionByZero,
         {kKept, 0, 0, 0, 0, 0, 0, 0}},
        {"RW frame 125 at b = 122.5, viscosity given but not used",
         KyT,
         {"R22", 1.18, "RW", Code("125", "S", "L"), "O", 2950, "1.0", 1, 122.5, 15, 3, 18, "MO", 40},
         FaultKind::DivisionByZero,
         {kKept, 0, 0, 0, 0, 0, 0, 0}},
        {"RW frame 125 with a negative K",
         KyT,
         {"R22", -1.0, "RW", Code("125", "S", "M"), "O", 2950, "1.0", 1, 50, 15, 3, 18, "MO", 0},
         FaultKind::DivisionByZero,
         {kKept, 0, 0, 0, 0, 0, 0, 0}},
        {"KY_C frame without a row",
         KyC,
         {"R22", 1.18, "C", Code("999", "L", "LB"), "O", 2950, "1.0", 1, 50, 15, 3, 18, "MO", 0},
         FaultKind::DivisionByZero,
         {}},
        {"KY_C high stage at b = 265",
         KyC,
         {"AMMONIA", 1.31, "C", Code("200", "L", "L"), "O", 2950, "1.0", 1, 265, 15, 3, 18, "MO", 0},
         FaultKind::DivisionByZero,
         {}},
    };
    for (const Case& cs : cases) {
        // KY_T2 must fail in the same way and at the same point as KY_T; a KY_C case is simply
        // repeated.
        for (Member member : {cs.member, cs.member == KyT ? KyT2 : cs.member}) {
            SCOPED_TRACE(std::string(cs.label) + (member == KyT2 ? " KY_T2" : ""));
            Call c(cs.in);
            FaultKind kind{};
            ASSERT_FALSE(CallMember(member, c, &kind));
            EXPECT_EQ(kind, cs.kind);
            // The error text is cleared before the arithmetic starts, so a fault does not leave
            // "before" in it.
            EXPECT_EQ(c.err, "");
            ExpectFlows(c.q, cs.after);
        }
    }
}

// A negative speed fails in (Rpm/2950)^(1/4), after QoilI was written (before any factor
// on it: the gear, viscosity, model and stage factors come later).
TEST(OilFeed, NegativeSpeedFailsAfterTheInjectionFlow) {
    // The models cover both stages of KY_C, and for KY_T2 a model whose A factor is 0.75, so a
    // factor applied too early would show in QoilI.
    struct Case {
        Member member;
        std::string model;
    } cases[] = {{KyT, Code("160", "L", "L")},
                 {KyT2, Code("250", "S", "M")},
                 {KyT, Code("100", "L", "L")},
                 {KyC, Code("160", "S", "LB")},
                 {KyC, Code(" 80", "L", "L")}};
    for (const Case& cs : cases) {
        SCOPED_TRACE(cs.model);
        const std::string seri = cs.member == KyC ? "C" : "PN/R";
        // -100 / 2950 is negative and has no real fourth root, which is reported as
        // InvalidArgument.
        Call c({"R22", 1.18, seri, cs.model, "O", -100, "1.0", 1, 50, 15, 3, 18, "MO", 0});
        FaultKind kind{};
        ASSERT_FALSE(CallMember(cs.member, c, &kind));
        EXPECT_EQ(kind, FaultKind::InvalidArgument);
        double i = 0, j = 0, t = 0;
        // The reference runs at the valid speed 2950. QoilI does not depend on speed, so its value
        // can be compared with the call that failed.
        CalcOilFeedSqrtTerms(seri, cs.model, 2950, "1.0", "R22", 18, 50, 3, 1.18, 0, i, j, t);
        // Without this, a QoilI of 0 on both sides would pass and prove nothing.
        EXPECT_GT(i, 0.0);
        EXPECT_EQ(c.q.i, i);
        // KY_T and KY_T2 preset QoilJ and QoilT to 0 on entry; KY_C does not, so the caller's
        // values are still there.
        EXPECT_EQ(c.q.j, cs.member == KyC ? kKept : 0.0);
        EXPECT_EQ(c.q.t, cs.member == KyC ? kKept : 0.0);
    }
}

// A TDZ booster stage whose square-root rule fails keeps the parts of the general formulas.
TEST(OilFeed, TdzBoosterFailureKeepsTheGeneralParts) {
    // Toil 122.5 is where the square-root rule divides by zero for frame 160. The plain stage does
    // not use that rule and completes, which gives the reference values for the booster.
    Call plain({"R22", 1.18, "TDZ", Code("160", "S", "L"), "O", 2950, "1.0", 1, 122.5, 15, 1, 12, "MO", 0});
    Call booster = plain;
    booster.model = Code("160", "S", "LB");
    ASSERT_TRUE(CallMember(KyT, plain));
    FaultKind kind{};
    ASSERT_FALSE(CallMember(KyT, booster, &kind));
    EXPECT_EQ(kind, FaultKind::DivisionByZero);
    // The booster first computes the general parts and then replaces them by the square-root rule.
    // The fault comes before the replacement, so they equal the plain stage exactly.
    EXPECT_EQ(booster.q.i, plain.q.i);
    EXPECT_EQ(booster.q.j, plain.q.j);
    EXPECT_EQ(booster.q.s, plain.q.s);
    EXPECT_EQ(booster.q.f, plain.q.f);
    // The total was still at its preset 0 when the fault ended the call.
    EXPECT_EQ(booster.q.t, 0.0);
}

// K = 0 makes the fourth RW term Poil - Ps (0^0 = 1), not a fault.
TEST(OilFeed, ZeroKappaInTheFourthRwTerm) {
    // Shows that the member itself completes with K at 0; the value is checked on the helper
    // below.
    Call c({"R22", 0.0, "RW", Code("125", "S", "L"), "O", 2950, "1.0", 1, 50, 15, 3, 18, "MO", 0});
    ASSERT_TRUE(CallMember(KyT, c));
    // Every ratio^0 is 1: four equal terms sqrt(Poil - Ps), times e / c.
    double i = 0, j = 0, t = 0;
    // Viscosity -1 selects the temperature form, as the 0 in the call above does.
    CalcOilFeedSqrtTerms("RW", c.model, 2950, "1.0", "R22", 18, 50, 3, 0.0, -1, i, j, t);
    // With Poil - Ps = 15 and a divisor of 98 - 40 = 58, this is 4 * 3.873 * 120.169 / 58, about
    // 32.10. The divisor reaches 0 at Toil 122.5, the value used in the failing cases.
    EXPECT_NEAR(i, 4 * std::sqrt(15.0) * 120.169 / (98 - 0.8 * 50), 1e-9);
}
