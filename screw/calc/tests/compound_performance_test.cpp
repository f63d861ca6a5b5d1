/*
 * Runs CalcCompoundPerformanceB on complete operating points of kinds 1 and 2 and checks it from
 * several sides. One test recomputes the mass and energy balances from the properties at the
 * results, so it needs no stored figures. Another pins stored results, which catches a shift that
 * still balances. The rest cover the speed taken from the model designation and the failures, both
 * by error code and by what a failed call leaves untouched. Each test starts from Defaults for its
 * kind and changes only the fields it needs.
 */
#include "screw/calc/compound_performance.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "screw/calc/automation_objects.h"
#include "screw/calc/calc_error.h"
#include "screw/calc/oil_heat_factor.h"
#include "screw/calc/tests/core_fixture.h"
#include "screw/calc/velmic_calls.h"

namespace verko::screw {
namespace {

using testing::CoreTest;

class CompoundPerformanceTest : public CoreTest {
  protected:
    // Mass balance at the intermediate pressure and the energy balances of both stages,
    // worked out afresh from the properties at the results.
    void ExpectBalancesClose(ScrewState& s) {
        VelmicCalls v(s);
        double density = 0, specHeat = 0;
        const double W = OilHeatFactor(s, density, specHeat);
        const bool r134a = s.gRef == "R134a";
        // J is the superheat span for the discharge line at gPd, J2 the one for the low stage's
        // discharge line at the intermediate pressure. R134a has shorter spans in both places.
        const double J = r134a ? 20 : 50, J2 = r134a ? 32 : 80;
        // As in the single-stage core, added superheat enters he, and so the capacity, only when
        // its flag is "Y".
        const double A = s.gShAddedOn == "Y" ? s.gShAdded : 0;
        const double he = v.Zgent(s.gRef, s.gTe + A, s.gPs);
        const double hs = v.Zgent(s.gRef, s.gTe + s.gSh, s.gPs);
        const double vs = v.Zsvol(s.gRef, s.gTe + s.gSh, s.gPs);
        const double hl = v.Zlent(s.gRef, s.gTc - s.gSc);
        const double tsd = v.Ztemp(s.gRef, s.gPd);
        const double hgd = v.Zgent(s.gRef, tsd, s.gPd);
        const double cpd = (v.Zgent(s.gRef, tsd + J, s.gPd) - hgd) / (tsd - s.gTc + J);
        const double x = s.gPm;
        const double tm = v.Ztemp(s.gRef, x);
        const double hgm = v.Zgent(s.gRef, tm, x);
        const double cpm = (v.Zgent(s.gRef, tm + s.gShm + J2, x) - hgm) / J2;
        const double hm = v.Zgent(s.gRef, tm + s.gShm, x);
        // With the economizer on, the liquid leaves gScm kelvin above the intermediate saturation
        // temperature. Otherwise hc equals hl, and the economizer balance below demands that no
        // heat is carried.
        const double hc = s.gEconomizer == "Y" ? v.Zlent(s.gRef, tm + s.gScm) : hl;
        const double GL = s.gSuctionMassFlow, GH = s.gDischargeMassFlow, Gm = s.gPortMassFlow;
        const double QL = s.gOilTotalL, QH = s.gOilTotalH;
        // Low-stage oil travels on into the high stage unless the separator (-1) takes it out, so
        // Qc is either all of QL or 0.
        const double Qc = s.gOilSeparator == -1 ? 0 : QL;

        EXPECT_NEAR(s.gTm, tm, 1e-9);
        EXPECT_NEAR(GL, s.gVthL * s.gEvL / vs, 1e-9 * GL);
        // Much looser than the 1e-9 on the line above: at GH 2000 a mismatch of 0.2 still passes.
        EXPECT_NEAR(GH, GL + Gm, 1e-4 * GH);
        EXPECT_NEAR(s.gCapacity, GL * (he - hc), 1e-9 * s.gCapacity);
        EXPECT_NEAR(s.gPower, s.gPowerH + s.gPowerL, 1e-12);
        // Low stage: shaft power, suction gas and oil in = gas on its discharge line and oil out.
        const double inL = 860 * s.gPowerL + GL * hs + W * QL * s.gToil;
        const double outL = GL * (hgm + cpm * (s.gTdL - tm)) + W * QL * s.gTdL;
        EXPECT_NEAR(inL, outL, 1e-9 * inL);
        // High stage: its suction gas at TsH with the oil carried over, oil fed at Toil.
        const double hsH = v.Zgent(s.gRef, s.gSuctionTempH, x);
        const double inH = 860 * s.gPowerH + GH * hsH + W * (Qc * s.gSuctionTempH + QH * s.gToil);
        const double outH = GH * (hgd + cpd * (s.gTdH - s.gTc)) + W * (Qc + QH) * s.gTdH;
        EXPECT_NEAR(inH, outH, 1e-9 * inH);
        // The port gas carries the economizer, the oil cooler fed from the port and the side load.
        EXPECT_NEAR(s.gEcoMassFlow + s.gOilCoolDMassFlow + s.gSideLoadMassFlow, Gm, 1e-9 * (Gm + 1));
        // The tolerance is scaled by capacity because both sides are 0 without an economizer, and
        // a tolerance relative to them would be 0 as well. At 100000 kcal/h a difference of 0.1
        // passes.
        EXPECT_NEAR(s.gEcoMassFlow * (hm - hl), GL * (hl - hc), 1e-6 * s.gCapacity);
        EXPECT_NEAR(s.gOilHeat, s.gOilHeatH + s.gOilHeatL, 1e-9);
        // With nothing drawn through the port no gas mixes in between the stages, so the high
        // stage must take in gas at exactly the low stage's discharge temperature. Hence the exact
        // comparison.
        const bool portOn = s.gEconomizer != "N" || s.gOilCoolD != "N" || s.gPortLoad > 0;
        if (!portOn) {
            EXPECT_EQ(s.gSuctionTempH, s.gTdL);
            EXPECT_EQ(Gm, 0);
        }
    }
};

// One row of options written over the defaults. Loads are fractions of full load, separator is -1
// for fitted and 0 for none, and te is the evaporating temperature in degrees Celsius.
struct BalanceCase {
    const char* name;
    std::int16_t kind;
    const char* ref;
    const char* economizer;
    const char* oilCoolD;
    double portLoad;
    std::int16_t separator;
    double loadL, loadH;
    double te;
};

TEST_F(CompoundPerformanceTest, MassAndEnergyBalancesCloseOverTheOptions) {
    const BalanceCase cases[] = {
        {"compound default", 1, "AMMONIA", "Y", "N", 0, 0, 1, 1, -40},
        {"compound no port", 1, "AMMONIA", "N", "N", 0, 0, 1, 1, -40},
        {"compound method 2 and side load", 1, "R22", "Y", "Y", 50000, 0, 1, 1, -30},
        {"compound oil separator", 1, "AMMONIA", "Y", "N", 0, -1, 1, 1, -40},
        {"compound part load", 1, "AMMONIA", "Y", "N", 0, 0, 0.5, 0.7, -40},
        {"separate default", 2, "AMMONIA", "Y", "N", 0, 0, 1, 1, -40},
        {"separate no port", 2, "AMMONIA", "N", "N", 0, 0, 1, 1, -50},
        {"separate R22 all options", 2, "R22", "Y", "Y", 20000, -1, 0.8, 1, -35},
        {"separate R134a", 2, "R134a", "Y", "N", 0, 0, 1, 1, -30},
    };
    for (const BalanceCase& c : cases) {
        SCOPED_TRACE(c.name);
        ScrewState& s = Defaults(c.kind);
        s.gRef = c.ref;
        s.gEconomizer = c.economizer;
        s.gOilCoolD = c.oilCoolD;
        s.gPortLoad = c.portLoad;
        s.gOilSeparator = c.separator;
        s.gLoadL = c.loadL;
        s.gLoadH = c.loadH;
        s.gTe = c.te;
        // Must follow the changes to gRef and gTe: the calculation and the balance check both read
        // gPs and gPd, which would otherwise still belong to the default point.
        DerivePressures(s);
        CalcCompoundPerformanceB(s);
        // Also guards the balance check, whose tolerances scale with capacity and would mean
        // nothing at 0 or below.
        EXPECT_GT(s.gCapacity, 0);
        EXPECT_GT(s.gPm, s.gPs);
        EXPECT_LT(s.gPm, s.gPd);
        ExpectBalancesClose(s);
        // Only a separator lets the low stage give up oil heat of its own. Without one its oil
        // goes on to the high stage, so the low-stage figure must be exactly 0.
        if (c.separator == -1) {
            EXPECT_GT(s.gOilHeatL, 0);
        } else {
            EXPECT_EQ(s.gOilHeatL, 0);
        }
    }
}

TEST_F(CompoundPerformanceTest, DefaultPointsArePinned) {
    struct Golden {
        std::int16_t kind;
        double capacity, power, pm, tdH, tdL;
    };
    // Pinned figures for the unchanged defaults of each kind. The tolerances are absolute: 1e-3 on
    // a capacity of 199228 is about 5 parts in 10^9, so even a small change in property data or
    // search shows up here.
    for (const Golden g : {Golden{1, 199228.3539, 150.417896, 2.359955, 64.68046, 44.88764},
                           Golden{2, 99954.0367, 74.903230, 2.526495, 58.06513, 44.95107}}) {
        SCOPED_TRACE(g.kind);
        ScrewState& s = Defaults(g.kind);
        CalcCompoundPerformanceB(s);
        EXPECT_NEAR(s.gCapacity, g.capacity, 1e-3);
        EXPECT_NEAR(s.gPower, g.power, 1e-6);
        EXPECT_NEAR(s.gPm, g.pm, 1e-6);
        EXPECT_NEAR(s.gTdH, g.tdH, 1e-5);
        EXPECT_NEAR(s.gTdL, g.tdL, 1e-5);
    }
}

// A designation ending in "*1" leaves the speed to the value entered, while "51" and "61" bring
// their own. In both cases the two stages must end up at one speed.
TEST_F(CompoundPerformanceTest, CompoundDesignationGivesTheSpeedOfBothStages) {
    struct SpeedCase {
        const char* model;
        bool fromScreen;
    };
    for (const SpeedCase c : {SpeedCase{"2016LLC-MBM-*1", true}, SpeedCase{"2016LLC-MBM-51", false},
                              SpeedCase{"2016LLC-MBM-61", false}}) {
        SCOPED_TRACE(c.model);
        ScrewState& s = Defaults(1);
        s.gSizeH = c.model;
        s.gRpmH = 3100;
        // Deliberately unlike gRpmH, so the equality below can hold only if the calculation
        // rewrites a speed.
        s.gRpmL = 1000;
        CalcCompoundPerformanceB(s);
        EXPECT_EQ(s.gRpmL, s.gRpmH);
        if (c.fromScreen) {
            EXPECT_EQ(s.gRpmH, 3100);
        } else {
            EXPECT_NE(s.gRpmH, 3100);
            EXPECT_GT(s.gRpmH, 0);
        }
    }
}

TEST_F(CompoundPerformanceTest, FailedDesignationCallLeavesSpeedAndKeysAlone) {
    ScrewState& s = Defaults(1);
    s.gSizeH = "1610";  // too short for a speed code
    s.gRpmH = 3100;
    // Marker texts that no real key would match, so any write made before the fault shows.
    s.gModelKeyH = "old H";
    s.gModelKeyL = "old L";
    // The fault comes out as an AutomationFault, not as a CalcError with a code.
    EXPECT_THROW(CalcCompoundPerformanceB(s), AutomationFault);
    EXPECT_EQ(s.gRpmH, 3100);
    EXPECT_EQ(s.gModelKeyH, "old H");
    EXPECT_EQ(s.gModelKeyL, "old L");
}

// A point that must fail, together with the error code expected. An empty limits field keeps the
// default search bounds.
struct FailCase {
    const char* name;
    std::int16_t kind;
    const char* ref;
    const char* oldRotor;
    const char* economizer;
    double portLoad;
    std::int16_t separator;
    double te, tc;
    CompoundSearchLimits limits;
    std::int16_t code;
};

TEST_F(CompoundPerformanceTest, PointsThatCannotBeSolvedFailWithTheirCode) {
    // The first row fails through its tightened bounds, {3, 100}; the others fail through the
    // point itself. In the economizer row Te 10 and Tc 20 lie so close that the economizer's
    // outlet can be warmer than its inlet: at an intermediate 14 with gScm 5 the outlet is 19,
    // against 15 for liquid subcooled by 5.
    const FailCase cases[] = {
        {"pressure search past its bound",
         1,
         "AMMONIA",
         "N",
         "Y",
         0,
         0,
         -40,
         35,
         {3, 100},
         kErrPortPressureSearch},
        {"suction temperature past its bound",
         1,
         "AMMONIA",
         "N",
         "N",
         1e7,
         -1,
         -50,
         16,
         {},
         kErrHighSuctionTempLoop},
        {"balance beyond the discharge pressure",
         1,
         "AMMONIA",
         "N",
         "N",
         0,
         0,
         10,
         35,
         {},
         kErrPortPressureSearch},
        {"economizer above the liquid", 2, "AMMONIA", "N", "Y", 0, 0, 10, 20, {}, kErrEconomizerHeatsLiquid},
        {"R134a on compound records", 1, "R134a", "Y", "Y", 0, 0, -30, 35, {}, kErrR134aOnRecords},
    };
    for (const FailCase& c : cases) {
        SCOPED_TRACE(c.name);
        ScrewState& s = Defaults(c.kind);
        s.gRef = c.ref;
        s.gOldRotorH = c.oldRotor;
        s.gEconomizer = c.economizer;
        s.gPortLoad = c.portLoad;
        s.gOilSeparator = c.separator;
        s.gTe = c.te;
        s.gTc = c.tc;
        // Needed because refrigerant, te and tc have all changed, and both pressures depend on
        // them.
        DerivePressures(s);
        ExpectCalcError(s, c.code, [&] { CalcCompoundPerformanceB(s, nullptr, c.limits); });
    }
}

}  // namespace
}  // namespace verko::screw
