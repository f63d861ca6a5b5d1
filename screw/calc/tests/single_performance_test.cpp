/*
 * Runs single-stage points through CalcSinglePerformance and checks what it leaves in ScrewState,
 * since the calculation takes its input from that state and writes its results back to it. A test
 * starts from Defaults(3), changes a few inputs, derives the pressures again when refrigerant or
 * temperatures changed, calculates, then reads the results. The checks are of three kinds: an
 * energy balance rebuilt from refrigerant properties, pinned numbers for the default points, and
 * rules for factors, stopped injection, missing data and refused points.
 */
#include "screw/calc/single_performance.h"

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

class SinglePerformanceTest : public CoreTest {
  protected:
    // The energy balance over the compressor, worked out afresh from the properties.
    void ExpectBalanceCloses(ScrewState& s, double J) {
        // Works from the inputs and results in the state without calculating again, so it must
        // follow a successful CalcSinglePerformance. It fits points without port gas: the same G
        // enters and leaves, and the liquid is not cooled by an economizer.
        VelmicCalls v(s);
        double density = 0, specHeat = 0;
        const double W = OilHeatFactor(s, density, specHeat);
        const double vs = v.Zsvol(s.gRef, s.gTe + s.gSh, s.gPs);
        // Added superheat counts towards capacity when switched on; otherwise capacity ends at the
        // evaporating temperature, while the gas volume still uses the full gSh.
        const double A = s.gShAddedOn == "Y" ? s.gShAdded : 0;
        const double he = v.Zgent(s.gRef, s.gTe + A, s.gPs);
        const double hs = v.Zgent(s.gRef, s.gTe + s.gSh, s.gPs);
        const double hl = v.Zlent(s.gRef, s.gTc - s.gSc);
        const double tsd = v.Ztemp(s.gRef, s.gPd);
        const double hgd = v.Zgent(s.gRef, tsd, s.gPd);
        // Slope of a straight discharge line that gives hgd at gTc and the exact gas enthalpy at
        // tsd + J. The wrong J gives another slope, so the balance would not close.
        const double cpd = (v.Zgent(s.gRef, tsd + J, s.gPd) - hgd) / (tsd - s.gTc + J);
        // Swept volume times volumetric efficiency, over specific volume. The plain default point
        // draws 622 x 0.827295 = 514.6 m3/h.
        const double G = s.gVth * s.gEv / vs;

        EXPECT_NEAR(s.gSuctionMassFlow, G, 1e-9 * G);
        EXPECT_NEAR(s.gCapacity, G * (he - hl), 1e-9 * s.gCapacity);
        // Shaft power, suction gas and oil in = discharge gas on its line and oil out.
        const double in = 860 * s.gPower + G * hs + W * s.gOilTotalH * s.gToil;
        // Both sides are in kcal/h; the shaft's kW were turned into it by 860.
        const double out = G * (hgd + cpd * (s.gTd - s.gTc)) + W * s.gOilTotalH * s.gTd;
        EXPECT_NEAR(in, out, 1e-9 * in);
        // The added 1e-9 keeps a usable tolerance when the oil heat is close to 0.
        EXPECT_NEAR(s.gOilHeat, W * s.gOilTotalH * (s.gTd - s.gToil), 1e-9 * std::fabs(s.gOilHeat) + 1e-9);
        EXPECT_EQ(s.gDischargeMassFlow, s.gSuctionMassFlow);
        EXPECT_NEAR(s.gDischargeFlow, G * v.Zsvol(s.gRef, s.gTd, s.gPd), 1e-9 * s.gDischargeFlow);
        EXPECT_EQ(s.gSuctionTemp, s.gTe + s.gSh);
    }
};

TEST_F(SinglePerformanceTest, OilHeatFactorIsRoundedToFourFigures) {
    ScrewState& s = Defaults(3);
    double density = 0, specHeat = 0;
    EXPECT_DOUBLE_EQ(OilHeatFactor(s, density, specHeat), 24.29);  // 60 x 0.88 x 0.46 = 24.288
    EXPECT_EQ(density, 0.88);
    EXPECT_EQ(specHeat, 0.46);
}

struct BalanceCase {
    const char* name;
    const char* ref;
    double J;  // span of the discharge line above saturation
    // With sh 10 and shAdded 4, suction gas is taken at gTe + 10 in both rows, and the capacity
    // enthalpy at gTe + 4 when added superheat is on, at gTe when it is off.
    double sh, shAdded;
    const char* shAddedOn;
    double load;
};

TEST_F(SinglePerformanceTest, EnergyBalanceClosesWithTheDischargeLineOfEachRefrigerant) {
    const BalanceCase cases[] = {
        {"ammonia default", "AMMONIA", 50, 0, 0, "N", 1},
        {"R22", "R22", 50, 5, 0, "N", 1},
        {"R134a spans 20 K", "R134a", 20, 5, 0, "N", 1},
        {"superheat not counted", "AMMONIA", 50, 10, 4, "N", 1},
        {"added superheat counted", "AMMONIA", 50, 10, 4, "Y", 1},
        {"part load", "R22", 50, 0, 0, "N", 0.5},
    };
    for (const BalanceCase& c : cases) {
        SCOPED_TRACE(c.name);
        ScrewState& s = Defaults(3);
        s.gRef = c.ref;
        s.gSh = c.sh;
        s.gShAdded = c.shAdded;
        s.gShAddedOn = c.shAddedOn;
        s.gLoadL = c.load;
        // Has to follow the choice of refrigerant, because the pressures belong to its saturation
        // curve.
        DerivePressures(s);
        CalcSinglePerformance(s);
        // A point with no flow could satisfy much of the balance with zeros on both sides.
        EXPECT_GT(s.gCapacity, 0);
        ExpectBalanceCloses(s, c.J);
    }
}

TEST_F(SinglePerformanceTest, DefaultPointsArePinned) {
    struct Golden {
        const char* name;
        const char* economizer;
        const char* oilCoolA;
        double ev, power, capacity, td, pm;
    };
    const Golden cases[] = {
        {"plain", "N", "N", 0.827295, 98.892288, 266249.124, 70.0986, 0},
        {"economizer", "Y", "N", 0.819194, 104.982564, 291897.0828, 71.37912, 4.508572},
        {"economizer and liquid injection", "Y", "Y", 0.795407, 109.540529, 283421.5288, 50, 4.508572},
    };
    // The economizer row gains 9.6 % capacity for 6.2 % more power than the plain one. Tolerances
    // are absolute: 1e-3 on a capacity of 266249 is about 4 parts in 10^9, so even a slight change
    // in a property or factor shows here.
    for (const Golden& g : cases) {
        SCOPED_TRACE(g.name);
        ScrewState& s = Defaults(3);
        s.gEconomizer = g.economizer;
        s.gOilCoolA = g.oilCoolA;
        if (s.gOilCoolA == "Y") s.gToil = s.gTc + s.gOilTempRise;
        CalcSinglePerformance(s);
        // The blanks inside and after the key take part in the comparison.
        EXPECT_EQ(s.gModelKey, "160L     M   ");
        EXPECT_NEAR(s.gVth, 622, 1e-9);
        EXPECT_NEAR(s.gEv, g.ev, 1e-6);
        EXPECT_NEAR(s.gPower, g.power, 1e-6);
        EXPECT_NEAR(s.gCapacity, g.capacity, 1e-3);
        EXPECT_NEAR(s.gTd, g.td, 1e-4);
        EXPECT_NEAR(s.gPm, g.pm, 1e-6);
    }
}

TEST_F(SinglePerformanceTest, UserFactorsActOnFullLoadBeforeThePartLoadRatios) {
    ScrewState& s = Defaults(3);
    s.gLoadL = 0.5;
    CalcSinglePerformance(s);
    // Copied out because the next calculation overwrites both results in the same state.
    const double ev = s.gEv, power = s.gPower;
    s.gEvFactorH = 1.05;
    s.gPowerFactorH = 1.1;
    CalcSinglePerformance(s);
    EXPECT_NEAR(s.gEv, ev * 1.05, 1e-12);
    EXPECT_NEAR(s.gPower, power * 1.1, 1e-9);
    // At full load the efficiency is capped after the factor.
    s.gLoadL = 1;
    // 0.827295 x 1.5 would be 1.241, well over the cap of 0.98. The factor 1.05 above stays below
    // it even at full load, at 0.869.
    s.gEvFactorH = 1.5;
    CalcSinglePerformance(s);
    EXPECT_EQ(s.gEv, 0.98);
}

TEST_F(SinglePerformanceTest, InjectionStopTakesTheInjectionOffTheTotalOilFlow) {
    ScrewState& s = Defaults(3);
    CalcSinglePerformance(s);
    const double inj = s.gOilInjH, total = s.gOilTotalH;
    // With no injection to begin with, the subtraction below would prove nothing.
    ASSERT_GT(inj, 0);
    s.gStopInjH = -1;
    CalcSinglePerformance(s);
    EXPECT_EQ(s.gOilInjH, 0);
    EXPECT_NEAR(s.gOilTotalH, total - inj, 1e-12);
    // Closing again shows that the discharge temperature was solved with the reduced oil flow, not
    // with the earlier total.
    ExpectBalanceCloses(s, 50);
}

TEST_F(SinglePerformanceTest, SeriesWithoutDataGivesZeroCapacityAndFiniteValues) {
    ScrewState& s = Defaults(3);
    s.gSeriesH = "V";
    CalcSinglePerformance(s);
    EXPECT_EQ(s.gCapacity, 0);
    EXPECT_EQ(s.gPower, 0);
    // Zero flow and zero power must not turn into a NaN or an infinity in the values derived from
    // them.
    EXPECT_TRUE(std::isfinite(s.gTd));
    EXPECT_TRUE(std::isfinite(s.gDischargeFlow));
}

struct GuardCase {
    const char* name;
    const char* series;
    const char* size;
    const char* oldRotor;
    const char* ref;
    double te, tc;
    std::int16_t code;
};

TEST_F(SinglePerformanceTest, PointsTheLibraryCannotServeFailWithTheirCode) {
    const GuardCase cases[] = {
        {"small frame at a high ratio", "10T/11T", "10 ", "N", "AMMONIA", -50, 50, kErrNegativeVolEff},
        {"records at a high ratio", "PN/R", "125", "Y", "AMMONIA", -60, 50, kErrNegativeVolEff},
        {"R134a on records", "PN/R", "160", "Y", "R134a", -15, 35, kErrR134aOnRecords},
    };
    for (const GuardCase& c : cases) {
        SCOPED_TRACE(c.name);
        ScrewState& s = Defaults(3);
        s.gSeriesH = c.series;
        s.gSizeH = c.size;
        s.gOldRotorH = c.oldRotor;
        if (s.gSeriesH == "10T/11T") s.gVariantH = "S     ";
        s.gRef = c.ref;
        s.gTe = c.te;
        s.gTc = c.tc;
        DerivePressures(s);
        const double rpm = s.gRpmH;
        ExpectCalcError(s, c.code, [&] { CalcSinglePerformance(s); });
        // A refused point must leave the speed in the state as it was before the calculation.
        EXPECT_EQ(s.gRpmH, rpm);
    }
}

}  // namespace
}  // namespace verko::screw
