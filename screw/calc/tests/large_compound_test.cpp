/*
 * Runs the two-stage compound calculation with the economizer and checks its results in two ways:
 * against flow and energy balances worked out again from the refrigerant properties, and against
 * pinned values. Every test starts from a model set up with derived pressures, changes inputs in
 * the shared state, calculates, and reads the results back from that same state. Inputs survive a
 * calculation, so several tests calculate twice on one state and compare. After a change of
 * temperature the pressures must be derived again before calculating.
 */
#include "screw/calc/large_compound.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "screw/calc/calc_error.h"
#include "screw/calc/oil_heat_factor.h"
#include "screw/calc/tests/core_fixture.h"
#include "screw/calc/velmic_calls.h"

namespace verko::screw {
namespace {

using testing::CoreTest;

class LargeCompoundTest : public CoreTest {
  protected:
    // The refrigerant has to be set before DerivePressures runs, as the pressures belong to that
    // refrigerant. The returned state is shared, so a caller that changes gTe or gTc afterwards
    // must call DerivePressures again.
    ScrewState& Model(const char* d, const char* ref = "AMMONIA") {
        ScrewState& s = Defaults(1);
        s.gSizeH = d;
        s.gRef = ref;
        DerivePressures(s);
        return s;
    }
};

// Flow balance at the intermediate pressure and the energy balances of both stages,
// worked out afresh from the properties at the results.
void ExpectBalancesClose(ScrewState& s) {
    VelmicCalls v(s);
    // OilHeatFactor fills these two through its parameters. Only its return value W is needed
    // here, the factor that turns an oil flow times a temperature into heat.
    double density = 0, specHeat = 0;
    const double W = OilHeatFactor(s, density, specHeat);
    const std::string& ref = s.gRef;
    const double x = s.gPm;
    const double tm = v.Ztemp(ref, x);
    const double hm = v.Zgent(ref, tm + s.gShm, x);
    const double hgm = v.Zgent(ref, tm, x);
    const double hc = v.Zlent(ref, tm + s.gScm);
    const double hl = v.Zlent(ref, s.gTc - s.gSc);
    const double hs = v.Zgent(ref, s.gTe + s.gSh, s.gPs);
    const double he = v.Zgent(ref, s.gTe, s.gPs);
    const double tsd = v.Ztemp(ref, s.gPd);
    const double hgd = v.Zgent(ref, tsd, s.gPd);
    // Mean slope of the gas enthalpy from saturation to 50 degrees above it, with temperatures
    // counted from gTc. The high-stage balance below also counts from gTc, so the two have to stay
    // in step.
    const double cpd = (v.Zgent(ref, tsd + 50, s.gPd) - hgd) / (tsd - s.gTc + 50);
    const double TsH = s.gSuctionTempH;
    // Slope of the straight line from saturated gas at tm to a point 50 degrees above the high
    // stage's suction temperature, all at the intermediate pressure.
    const double cpm = (v.Zgent(ref, TsH + 50, x) - hgm) / (TsH + 50 - tm);
    const double hsH = v.Zgent(ref, TsH, x);
    const double GL = s.gSuctionMassFlow, GH = s.gDischargeMassFlow, Gm = s.gPortMassFlow;
    const double QL = s.gOilTotalL, QH = s.gOilTotalH;

    // The intermediate pressure is found by a search that stops within a tolerance, so the flows
    // agree only to 0.1 % of the low-stage flow. The other balances follow directly from the
    // results and hold to rounding.
    EXPECT_LT(std::fabs(GH - GL - Gm), 0.001 * GL);
    EXPECT_NEAR(GH, s.gVthH * s.gEvH / v.Zsvol(ref, TsH, x), 1e-9 * GH);
    EXPECT_NEAR(s.gCapacity, GL * (he - hc), 1e-9 * s.gCapacity);
    // Compared on the scale of the capacity and not of the economizer heat itself.
    EXPECT_NEAR(s.gEcoHeat, GL * (hl - hc), 1e-9 * s.gCapacity);
    // Low stage: its gas leaves on the line through the port state.
    const double inL = 860 * s.gPowerL + GL * hs + W * QL * s.gToil;
    // The line starts at the port state hm and not at saturated gas, although its slope cpm was
    // taken from hgm.
    const double outL = GL * (hm + cpm * (s.gTdL - tm)) + W * QL * s.gTdL;
    EXPECT_NEAR(inL, outL, 1e-9 * inL);
    // High stage: its suction gas, and the oil of both stages, fed at Toil and the low stage's discharge.
    const double inH = 860 * s.gPowerH + GH * hsH + W * (QH * s.gToil + QL * s.gTdL);
    // The oil of both stages leaves at the high stage's discharge temperature, although it entered
    // at two different ones.
    const double outH = GH * (hgd + cpd * (s.gTdH - s.gTc)) + W * (QH + QL) * s.gTdH;
    EXPECT_NEAR(inH, outH, 1e-9 * inH);
    EXPECT_NEAR(s.gOilHeat, (s.gTdH - s.gToil) * (QH + QL) * W, 1e-9 * s.gOilHeat);
    // 86 is a tenth of the 860 used above: a total power of 20 counts as 17200 in the balances and
    // gives a jacket heat of 1720.
    EXPECT_NEAR(s.gJacketHeat, (s.gPowerH + s.gPowerL) * 86, 1e-9 * s.gJacketHeat);
    EXPECT_NEAR(s.gPower, s.gPowerH + s.gPowerL, 1e-12);
}

// The fields up to te are inputs; the two flags at the end are what the test expects to find on
// the port.
struct BalanceCase {
    const char* name;
    const char* model;
    const char* ref;
    const char* oilCoolD;
    const char* jacket;
    const char* mode;
    double te;
    // Loads on the port besides the economizer.
    bool oilOnPort, jacketOnPort;
};

TEST_F(LargeCompoundTest, FlowAndEnergyBalancesCloseAndThePortCarriesItsLoads) {
    // "Y" for oil cooling puts the oil heat on the port. Jacket "D" adds the jacket heat for R22
    // and R507A but not for ammonia, so the last row expects oil only even though its jacket is
    // "D".
    const BalanceCase cases[] = {
        {"first ammonia", "5040LLC", "AMMONIA", "N", "O", "N", -40, false, false},
        {"second ammonia", "6350LLC", "AMMONIA", "N", "O", "N", -40, false, false},
        {"first R22 jacket", "5040LLC", "R22", "N", "D", "N", -30, false, true},
        {"second R404A method 2", "6350LLC", "R404A", "Y", "O", "N", -40, true, false},
        {"first R507A method 2 and jacket", "5040LLC", "R507A", "Y", "D", "O", -35, true, true},
        {"second ammonia method 2, jacket left off", "6350LLC", "AMMONIA", "Y", "D", "O", -45, true, false},
    };
    for (const BalanceCase& c : cases) {
        SCOPED_TRACE(c.name);
        ScrewState& s = Model(c.model, c.ref);
        s.gOilCoolD = c.oilCoolD;
        s.gQKDJacket = c.jacket;
        s.gQKDMode = c.mode;
        s.gTe = c.te;
        // Model derived the pressures at the default evaporating temperature, so they must be
        // derived again for the te of this case.
        DerivePressures(s);
        CalcCompoundPerformanceA(s);
        ExpectBalancesClose(s);
        VelmicCalls v(s);
        const double hm = v.Zgent(s.gRef, s.gTm + s.gShm, s.gPm);
        const double hl = v.Zlent(s.gRef, s.gTc - s.gSc);
        const double load =
            s.gEcoHeat + (c.oilOnPort ? s.gOilHeat : 0) + (c.jacketOnPort ? s.gJacketHeat : 0);
        // Liquid enters the port at hl and leaves as gas at hm, so flow times that difference must
        // equal the heat it takes up. For the R507A row the load is the sum of economizer, oil and
        // jacket heat.
        EXPECT_NEAR(s.gPortMassFlow * (hm - hl), load, 1e-9 * load);
        // The jacket's share is shown whether or not it goes through the port.
        EXPECT_NEAR(s.gJacketMassFlow * (hm - hl), s.gJacketHeat, 1e-9 * s.gJacketHeat);
        EXPECT_EQ(s.gSideLoadMassFlow, 0);
    }
}

// The balances would also close for a wrong but consistent result, for instance with a changed
// efficiency, so two default points are held to fixed numbers as well.
TEST_F(LargeCompoundTest, DefaultPointsArePinned) {
    struct Golden {
        const char* model;
        double capacity, power, pm, tdH, tdL;
    };
    for (const Golden g : {Golden{"5040LLC", 20279.3902, 17.564193, 3.324036, 71.01709, 62.94160},
                           Golden{"6350LLC", 33452.3930, 25.777379, 3.432107, 71.45012, 63.81622}}) {
        SCOPED_TRACE(g.model);
        ScrewState& s = Model(g.model);
        CalcCompoundPerformanceA(s);
        EXPECT_NEAR(s.gCapacity, g.capacity, 1e-3);
        EXPECT_NEAR(s.gPower, g.power, 1e-6);
        EXPECT_NEAR(s.gPm, g.pm, 1e-6);
        EXPECT_NEAR(s.gTdH, g.tdH, 1e-5);
        EXPECT_NEAR(s.gTdL, g.tdL, 1e-5);
    }
}

TEST_F(LargeCompoundTest, CapacityFollowsTheLowStageFlowBeforeTheUserFactor) {
    ScrewState& s = Model("5040LLC");
    CalcCompoundPerformanceA(s);
    const double capacity = s.gCapacity, evL = s.gEvL;
    // The factor scales the reported efficiency gEvL by 1.1 but must leave the capacity as it was.
    s.gEvFactorL = 1.1;
    CalcCompoundPerformanceA(s);
    EXPECT_NEAR(s.gCapacity, capacity, 1e-9 * capacity);
    EXPECT_NEAR(s.gEvL, evL * 1.1, 1e-12);
}

TEST_F(LargeCompoundTest, EconomizerIsAlwaysInTheCycle) {
    ScrewState& s = Model("6350LLC");
    s.gEconomizer = "Y";
    CalcCompoundPerformanceA(s);
    const double capacity = s.gCapacity, eco = s.gEcoHeat;
    s.gEconomizer = "N";
    CalcCompoundPerformanceA(s);
    // Exact equality is intended: if the switch is ignored, both runs do the same arithmetic. The
    // last check keeps two zero heats from passing as equal.
    EXPECT_EQ(s.gCapacity, capacity);
    EXPECT_EQ(s.gEcoHeat, eco);
    EXPECT_GT(eco, 0);
}

TEST_F(LargeCompoundTest, PackageModeORaisesTheLowStageOilFlow) {
    ScrewState& s = Model("5040LLC");
    CalcCompoundPerformanceA(s);
    const double ql = s.gOilTotalL, qh = s.gOilTotalH;
    s.gQKDMode = "O";
    CalcCompoundPerformanceA(s);
    // The added flow depends on the pressures: at gPs 3 it is exactly 2.5, and at gPs 1 with gPd
    // 10 it is 2.5 + 5 = 7.5.
    EXPECT_NEAR(s.gOilTotalL, ql + 2.5 - 25 * (s.gPs - 3) / s.gPd, 1e-9);
    // The high-stage flow follows the intermediate pressure, which the extra oil moves a little.
    EXPECT_NEAR(s.gOilTotalH, qh, 0.05 * qh);
}

TEST_F(LargeCompoundTest, PressureThatNeverBalancesTheFlowsFails) {
    // Near a single-stage ratio the high stage cannot take the low stage's gas anywhere in the range.
    ScrewState& s = Model("5040LLC");
    s.gTe = 10;
    s.gTc = 20;
    DerivePressures(s);
    LargeCompoundStats stats;
    // The statistics are passed by pointer, so they can still be read after the calculation has
    // failed.
    ExpectCalcError(s, kErrPortPressureSearch, [&] { CalcCompoundPerformanceA(s, &stats); });
    // Shows that the search used up all its passes and did not give up early for another reason.
    EXPECT_EQ(stats.outerPasses, 300);
}

}  // namespace
}  // namespace verko::screw
