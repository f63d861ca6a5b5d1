#include "screw/calc/side_port.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/runtime/checked_math.h"
#include "screw/calc/calc_error.h"
#include "screw/calc/oil_heat_factor.h"
#include "screw/calc/single_performance.h"
#include "screw/calc/tests/core_fixture.h"
#include "screw/calc/velmic_calls.h"

namespace verko::screw {
namespace {

using testing::CoreTest;
using testing::ExpectCalcErrorCode;

// ---- The search on its own, over residuals of known shape ----

struct Recorder {
    std::vector<double> xs;
};

TEST(PortPressureSearch, SecantFindsTheRootOfASmoothResidual) {
    ScrewState s;
    Recorder r;
    SidePortSearchStats stats;
    const double x = FindPortPressure(
        s, 2, 10, std::sqrt(20.0), false,
        [&](double x) {
            r.xs.push_back(x);
            return PortTrial{(x - 4.2) * (1 + 0.1 * x)};
        },
        &stats);
    EXPECT_NEAR(x, 4.2, 1e-4);
    EXPECT_EQ(stats.stage, PortSearchStage::Secant);
    EXPECT_EQ(r.xs.front(), std::sqrt(20.0));
    EXPECT_EQ(r.xs[1], std::sqrt(20.0) + 0.005);
    EXPECT_EQ(r.xs.back(), x);  // the accepted values are those of the last evaluation
    EXPECT_LT(stats.evaluations, 12);
}

TEST(PortPressureSearch, ClosedPortIsOneEvaluationAtTheStartValue) {
    ScrewState s;
    int calls = 0;
    SidePortSearchStats stats;
    const double x = FindPortPressure(
        s, 2, 10, 2, true,
        [&](double) {
            ++calls;
            return PortTrial{123, false};  // neither converged nor positive: still taken
        },
        &stats);
    EXPECT_EQ(x, 2);
    EXPECT_EQ(calls, 1);
}

// A secant flat three times (no port gas at either trial) hands over to the bracketing
// stages; when none of them finds a balance the point fails as a flat secant, with nothing of
// the port kept.
TEST(PortPressureSearch, FlatSecantIsRestartedTwiceFromTheMiddleThenTheBracketsSearchAndFail) {
    ScrewState s;
    s.gTe = -15;
    s.gTm = 3;
    s.gPortMassFlow = 55;
    Recorder r;
    SidePortSearchStats stats;
    ExpectCalcErrorCode(s, kErrFlatPortSecant, [&] {
        FindPortPressure(
            s, 2, 10, 4, false,
            [&](double x) {
                r.xs.push_back(x);
                return PortTrial{5, true, false, 5};
            },
            &stats);
    });
    ASSERT_GT(r.xs.size(), 8u);
    EXPECT_EQ(std::vector<double>(r.xs.begin(), r.xs.begin() + 8),
              (std::vector<double>{4, 4.005, 6, 6.005, 6, 6.005, 2, 6}));
    EXPECT_EQ(stats.stage, PortSearchStage::BisectionInterval);
    EXPECT_EQ(s.gPortMassFlow, 0);
    EXPECT_EQ(s.gTm, s.gTe);
}

// Where the balance lies outside the flat part of the residual, the bracketing stages find it.
TEST(PortPressureSearch, FlatSecantHandsOverToTheBracketsWhichFindTheBalance) {
    ScrewState s;
    SidePortSearchStats stats;
    const double x = FindPortPressure(
        s, 2, 10, 4, false,
        [](double x) {
            return PortTrial{x < 7 ? -5 : x - 8, true, false, 5};
        },
        &stats);
    EXPECT_NEAR(x, 8, 1e-5);
    EXPECT_EQ(stats.stage, PortSearchStage::Bisection);
}

// After a flat secant a trial pressure the libraries cannot serve is one more way of finding
// no balance; before it, such a fault ends the point as it comes.
TEST(PortPressureSearch, AFaultingTrialAfterAFlatSecantFailsAsFlat) {
    ScrewState s;
    const auto residual = [](double x) {
        if (x > 9) throw rt::ArithmeticFault(rt::FaultKind::DivisionByZero, "division by zero");
        return PortTrial{-5, true, false, 5};
    };
    ExpectCalcErrorCode(s, kErrFlatPortSecant, [&] { FindPortPressure(s, 2, 10, 4, false, residual); });
    EXPECT_THROW(FindPortPressure(s, 2, 10, 9.5, false, residual), rt::ArithmeticFault);
}

TEST(PortPressureSearch, PointWithoutCapacityGoesThroughEveryStageAndIsTakenInTheLast) {
    ScrewState s;
    SidePortSearchStats stats;
    const double x = FindPortPressure(
        s, 2, 10, std::sqrt(20.0), false,
        [&](double x) {
            return PortTrial{x - 4.99, false, false, 100};
        },
        &stats);
    EXPECT_EQ(stats.stage, PortSearchStage::BisectionInterval);
    EXPECT_GE(x, 2);
    EXPECT_LE(x, 10);
}

TEST(PortPressureSearch, LastStageClosingOnAJumpOfTheResidualFails) {
    // No pressure balances the port: the residual jumps from short of the loads to beyond them
    // (and no trial gives capacity, so every stage runs).
    ScrewState s;
    SidePortSearchStats stats;
    ExpectCalcErrorCode(s, kErrPortPressureSearch, [&] {
        FindPortPressure(
            s, 2, 10, std::sqrt(20.0), false,
            [&](double x) {
                return PortTrial{x < 6.3 ? x - 56.3 : x + 43.7, false, false, 100};
            },
            &stats);
    });
    EXPECT_EQ(stats.stage, PortSearchStage::BisectionInterval);
    EXPECT_GT(stats.evaluations, 10000);  // false position and bisection went their 5000 steps
}

TEST(PortPressureSearch, BalanceAboveTheDischargePressureIsNotTaken) {
    // The only root lies above the discharge pressure: the secant finds it twice and is given
    // up, the bisections keep to the range, and the last stage ends short of the loads.
    ScrewState s;
    SidePortSearchStats stats;
    ExpectCalcErrorCode(s, kErrPortPressureSearch, [&] {
        FindPortPressure(
            s, 2, 10, std::sqrt(20.0), false,
            [&](double x) {
                return PortTrial{x - 12, true, false, 50};
            },
            &stats);
    });
    EXPECT_EQ(stats.stage, PortSearchStage::BisectionInterval);
}

TEST(PortPressureSearch, TrialBelowSuctionPressureThirdTimeInABracketingStageFails) {
    // The root lies below the suction pressure: the secant is sent back twice, given up
    // twice, and the false position then leaves the range again.
    ScrewState s;
    Recorder r;
    ExpectCalcErrorCode(s, kErrPortBelowSuction, [&] {
        FindPortPressure(s, 2, 10, std::sqrt(20.0), false, [&](double x) {
            r.xs.push_back(x);
            return PortTrial{x - 1};
        });
    });
    EXPECT_NEAR(r.xs.back(), 6, 1e-12);  // the false position's midpoint before it leaves
    int restarts = 0;
    for (double x : r.xs) restarts += std::fabs(x - 0.8 * std::sqrt(20.0)) < 1e-12;
    EXPECT_EQ(restarts, 2);
}

TEST(PortPressureSearch, EconomizerHeatingTheLiquidFails) {
    ScrewState s;
    ExpectCalcErrorCode(s, kErrEconomizerHeatsLiquid, [&] {
        FindPortPressure(s, 2, 10, 4, false, [&](double x) { return PortTrial{x - 5, true, true}; });
    });
}

// ---- The port of real machines ----

struct PortCase {
    const char* name;
    const char* series;
    const char* size;
    const char* oldRotor;
    const char* ref;
    const char* economizer;
    const char* oilCoolD;
    double portLoad;
    double load = 1;
    double te = -15, tc = 35;  // the default point
};

class SidePortTest : public CoreTest {
  protected:
    // The single-stage defaults of the edition with the machine, refrigerant, point and port
    // options of the case, pressures derived.
    ScrewState& Point(const PortCase& c, const char* region = "Pjpn") {
        ScrewState& s = Defaults(3, region);
        s.gSeriesH = c.series;
        s.gSizeH = c.size;
        s.gOldRotorH = c.oldRotor;
        if (s.gSeriesH == "10T/11T") s.gVariantH = "S     ";
        s.gRef = c.ref;
        s.gEconomizer = c.economizer;
        s.gOilCoolD = c.oilCoolD;
        s.gPortLoad = c.portLoad;
        s.gLoadL = c.load;
        s.gTe = c.te;
        s.gTc = c.tc;
        DerivePressures(s);
        return s;
    }

    // Port balance, discharge balance and capacity worked out afresh from the results.
    void ExpectPortBalanceCloses(ScrewState& s) {
        VelmicCalls v(s);
        double density = 0, specHeat = 0;
        const double W = OilHeatFactor(s, density, specHeat);
        const double vs = v.Zsvol(s.gRef, s.gTe + s.gSh, s.gPs);
        const double A = s.gShAddedOn == "Y" ? s.gShAdded : 0;
        const double he = v.Zgent(s.gRef, s.gTe + A, s.gPs);
        const double hs = v.Zgent(s.gRef, s.gTe + s.gSh, s.gPs);
        const double hl = v.Zlent(s.gRef, s.gTc - s.gSc);
        const double tsd = v.Ztemp(s.gRef, s.gPd);
        const double hgd = v.Zgent(s.gRef, tsd, s.gPd);
        const double J = s.gRef == "R134a" ? 20 : 50;
        const double cpd = (v.Zgent(s.gRef, tsd + J, s.gPd) - hgd) / (tsd - s.gTc + J);
        const double tm = v.Ztemp(s.gRef, s.gPm);
        const double hm = v.Zgent(s.gRef, tm + s.gShm, s.gPm);
        const double hc = s.gEconomizer == "Y" ? v.Zlent(s.gRef, tm + s.gScm) : hl;
        const double G = s.gVth * s.gEv / vs;
        const double Gm = s.gPortMassFlow;

        EXPECT_GT(s.gPm, s.gPs);
        EXPECT_LT(s.gPm, s.gPd);
        EXPECT_NEAR(s.gTm, tm, 1e-9);
        EXPECT_NEAR(s.gSuctionMassFlow, G, 1e-9 * G);
        EXPECT_NEAR(s.gCapacity, G * (he - hc), 1e-9 * s.gCapacity);
        EXPECT_NEAR(s.gEcoHeat, G * (hl - hc), 1e-6 * s.gCapacity);
        // Port gas evaporated from the liquid carries economizer, oil cooler and side load.
        const double loads = G * (hl - hc) + (s.gOilCoolD == "Y" ? s.gOilHeat : 0) + s.gPortLoad;
        EXPECT_NEAR(Gm * (hm - hl), loads, 1e-3 * loads);
        EXPECT_NEAR(s.gEcoMassFlow + s.gOilCoolDMassFlow + s.gSideLoadMassFlow, Gm, 1e-3 * Gm);
        // Shaft power, suction gas, port gas and oil in = discharge gas and oil out.
        const double in = 860 * s.gPower + G * hs + Gm * hm + W * s.gOilTotalH * s.gToil;
        const double out = (G + Gm) * (hgd + cpd * (s.gTd - s.gTc)) + W * s.gOilTotalH * s.gTd;
        EXPECT_NEAR(in, out, 1e-9 * in);
        EXPECT_NEAR(s.gOilHeat, W * s.gOilTotalH * (s.gTd - s.gToil), 1e-6 * s.gOilHeat);
        EXPECT_NEAR(s.gDischargeMassFlow, G + Gm, 1e-9 * G);
        EXPECT_NEAR(s.gPortFlow, Gm * v.Zsvol(s.gRef, tm + s.gShm, s.gPm), 1e-9 * s.gPortFlow);
    }
};

TEST_F(SidePortTest, PortAndDischargeBalancesCloseOnEveryPortModel) {
    const PortCase cases[] = {
        {"TDZ economizer", "TDZ", "160", "N", "AMMONIA", "Y", "N", 0, 1},
        {"TDZ method 2", "TDZ", "160", "N", "AMMONIA", "N", "Y", 0, 1},
        {"TDZ side load", "TDZ", "160", "N", "R22", "N", "N", 80000, 1},
        {"TDZ all three at part load", "TDZ", "160", "N", "R22", "Y", "Y", 20000, 0.8},
        {"RW economizer", "RW", "160", "N", "AMMONIA", "Y", "N", 0, 1},
        {"PN/R new rotor", "PN/R", "125", "N", "R22", "Y", "N", 0, 1},
        {"PN/R coefficient model", "PN/R", "160", "Y", "AMMONIA", "Y", "N", 0, 1},
        {"PN/R coefficient model R22", "PN/R", "125", "Y", "R22", "Y", "Y", 0, 1},
        {"small frame", "10T/11T", "11 ", "N", "R22", "Y", "N", 0, 1},
        // No port gas flows where the secant looks: the bracketing stages find the balance.
        {"small side load", "TDZ", "160", "N", "AMMONIA", "N", "N", 1000, 1, -15, 20},
    };
    for (const PortCase& c : cases) {
        SCOPED_TRACE(c.name);
        ScrewState& s = Point(c);
        CalcSinglePerformance(s);
        ExpectPortBalanceCloses(s);
    }
}

TEST_F(SidePortTest, PortClosedUpToTheLoadLimitAndOpenJustAbove) {
    struct LoadCase {
        double load;
        bool open;
    };
    for (const LoadCase c : {LoadCase{0.6, false}, LoadCase{0.60000002, false}, LoadCase{0.6000001, true}}) {
        SCOPED_TRACE(c.load);
        ScrewState& s = Defaults(3);
        // R134a: with ammonia the balance just above the limit needs 2.7 times the suction
        // gas through the port, more than the pocket takes below the port pressure.
        s.gRef = "R134a";
        s.gEconomizer = "Y";
        s.gOilCoolD = "Y";
        s.gPortLoad = 10000;
        s.gLoadL = c.load;
        DerivePressures(s);
        SidePortSearchStats stats;
        CalcSinglePerformance(s, &stats);
        if (c.open) {
            EXPECT_GT(stats.evaluations, 1);
            EXPECT_GT(s.gPm, s.gPs);
            EXPECT_GT(s.gEcoHeat, 0);
            EXPECT_GT(s.gSideLoadMassFlow, 0);
        } else {
            EXPECT_EQ(stats.evaluations, 1);
            EXPECT_EQ(s.gPm, s.gPs);
            EXPECT_EQ(s.gEcoHeat, 0);  // no subcooling: hc = hl
            EXPECT_EQ(s.gOilCoolDMassFlow, 0);
            EXPECT_EQ(s.gSideLoadMassFlow, 0);
        }
        EXPECT_TRUE(std::isfinite(s.gTd));
    }
}

TEST_F(SidePortTest, InjectionStopIgnoresThePortsOilChange) {
    ScrewState& s = Defaults(3);
    s.gEconomizer = "Y";
    s.gStopInjH = -1;
    CalcSinglePerformance(s);
    EXPECT_EQ(s.gOilInjH, 0);
    EXPECT_NEAR(s.gOilTotalH, s.gOilJorH + s.gOilFsiH, 1e-9);
}

struct FailCase {
    const char* name;
    const char* series;
    const char* size;
    const char* oldRotor;
    const char* ref;
    double te, tc;
    const char* economizer;
    double portLoad;
    std::int16_t code;
    double load = 1;
};

TEST_F(SidePortTest, PointsThatCannotBeSolvedFailWithTheirCode) {
    const FailCase cases[] = {
        {"pressure below suction", "TDZ", "160", "N", "R22", 10, 20, "Y", 0, kErrPortBelowSuction},
        {"economizer above the liquid", "PN/R", "125", "Y", "R22", 10, 20, "Y", 0, kErrEconomizerHeatsLiquid},
        {"port model drives the efficiency below 0", "PN/R", "160", "Y", "AMMONIA", -50, 35, "Y", 0,
         kErrNegativeVolEff, 0.6},
    };
    for (const FailCase& c : cases) {
        SCOPED_TRACE(c.name);
        ScrewState& s = Defaults(3);
        s.gSeriesH = c.series;
        s.gSizeH = c.size;
        s.gOldRotorH = c.oldRotor;
        s.gRef = c.ref;
        s.gTe = c.te;
        s.gTc = c.tc;
        s.gEconomizer = c.economizer;
        s.gPortLoad = c.portLoad;
        s.gLoadL = c.load;
        DerivePressures(s);
        ExpectCalcError(s, c.code, [&] { CalcSinglePerformance(s); });
    }
}

// A port balance that no port can hold fails the point: a port pressure at a line pressure,
// or more gas through the port than fills the pocket up to the port pressure. Points of
// ordinary use, and the milder neighbours of the refused ones, still calculate.
TEST_F(SidePortTest, BalancesNoPortCanHoldAreRefusedAndOrdinaryPointsStillCalculate) {
    struct Case {
        PortCase point;
        const char* region;
        bool refused;
    };
    const Case cases[] = {
        // 1270 kgf/h through the port against 48 kgf/h of suction gas, 646 kW.
        {{"port flow 27 times the suction flow", "PN/R", "125", "N", "AMMONIA", "Y", "Y", 30000, 1, -50, 40},
         "Pjpn",
         true},
        {{"the same in the English edition", "PN/R", "125", "N", "AMMONIA", "Y", "Y", 30000, 1, -50, 40},
         "Pena",
         true},
        {{"port pressure at the discharge pressure", "TDZ", "160", "N", "R404A", "N", "Y", 0, 1, -50, 50},
         "Pjpn",
         true},
        // The port's first flow leaves no suction gas in the pocket: the flow was worked out
        // against a pocket pressure below 0 (3.5 times the suction gas through the port).
        {{"port flow against no pocket pressure", "TDZ", "160", "N", "AMMONIA", "Y", "Y", 30000, 0.65, -40,
          45},
         "Pjpn",
         true},
        // The port's own power feeds the oil heat its gas carries: 11 times the shaft power
        // without the port, 3.1 times the power per kg of discharged gas.
        {{"port running on its own power", "PN/R", "160", "Y", "AMMONIA", "N", "Y", 0, 0.65, -10, 45},
         "Pjpn",
         true},
        {{"milder neighbour of the first", "PN/R", "125", "N", "AMMONIA", "Y", "Y", 30000, 1, -40, 35},
         "Pjpn",
         false},
        {{"milder neighbour of the second", "TDZ", "160", "N", "R404A", "N", "Y", 0, 1, -40, 40},
         "Pjpn",
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.point.name);
        ScrewState& s = Point(c.point, c.region);
        if (c.refused) {
            ExpectCalcError(s, kErrImplausiblePortBalance, [&] { CalcSinglePerformance(s); });
        } else {
            CalcSinglePerformance(s);
            ExpectPortBalanceCloses(s);
        }
    }

    // The default point of every series with a side port, with each port option.
    struct Model {
        const char* series;
        const char* size;
        const char* oldRotor;
    };
    const Model models[] = {{"TDZ", "160", "N"},
                            {"PN/R", "125", "N"},
                            {"PN/R", "160", "Y"},
                            {"RW", "160", "N"},
                            {"10T/11T", "11 ", "N"}};
    struct Options {
        const char* economizer;
        const char* oilCoolD;
        double portLoad;
    };
    const Options options[] = {{"Y", "N", 0}, {"N", "Y", 0}, {"N", "N", 30000}, {"Y", "Y", 0}};
    for (const Model& m : models)
        for (const char* ref : {"AMMONIA", "R22"})
            for (const Options& o : options) {
                SCOPED_TRACE(std::string(m.series) + " " + ref + " economizer " + o.economizer +
                             " method 2 " + o.oilCoolD + " side load " + std::to_string(o.portLoad));
                ScrewState& s =
                    Point({"", m.series, m.size, m.oldRotor, ref, o.economizer, o.oilCoolD, o.portLoad});
                CalcSinglePerformance(s);
                ExpectPortBalanceCloses(s);
            }
}

}  // namespace
}  // namespace verko::screw
