/*
 * Runs CalcSinglePerformance with liquid injection switched on through gOilCoolA and checks the
 * flow it finds, the coefficients behind it and the two ways it can fail. Injection prepares the
 * shared ScrewState, the calculation writes its results into the same state, and
 * ExpectInjectionBalance then rebuilds the heat balance from those results and fresh property
 * calls. The helper reads results only, so it must run after the calculation. The limit and
 * failure tests first run without injection to obtain reference values.
 */
#include "screw/calc/oil_cooler.h"

#include <gtest/gtest.h>

#include <cmath>

#include "screw/calc/calc_error.h"
#include "screw/calc/oil_heat_factor.h"
#include "screw/calc/single_performance.h"
#include "screw/calc/tests/core_fixture.h"
#include "screw/calc/velmic_calls.h"

namespace verko::screw {
namespace {

using testing::CoreTest;

class OilCoolerTest : public CoreTest {
  protected:
    ScrewState& Injection(const char* series, const char* size, const char* oldRotor, const char* ref,
                          const char* economizer) {
        ScrewState& s = Defaults(3);
        s.gSeriesH = series;
        s.gSizeH = size;
        s.gOldRotorH = oldRotor;
        s.gRef = ref;
        s.gEconomizer = economizer;
        s.gOilCoolA = "Y";
        // The oil temperature equals the discharge target gTc + gOilTempRise. A test that changes
        // the temperatures later has to renew this value and the pressures itself.
        s.gToil = s.gTc + s.gOilTempRise;
        DerivePressures(s);
        return s;
    }

    // The discharge temperature of the balance with the injected liquid lies within 1 % of
    // the target, and the heat the liquid takes up is the oil heat.
    void ExpectInjectionBalance(ScrewState& s) {
        VelmicCalls v(s);
        double density = 0, specHeat = 0;
        const double W = OilHeatFactor(s, density, specHeat);
        const double vs = v.Zsvol(s.gRef, s.gTe + s.gSh, s.gPs);
        const double he = v.Zgent(s.gRef, s.gTe, s.gPs);
        const double hs = v.Zgent(s.gRef, s.gTe + s.gSh, s.gPs);
        const double hl = v.Zlent(s.gRef, s.gTc - s.gSc);
        const double tsd = v.Ztemp(s.gRef, s.gPd);
        const double hgd = v.Zgent(s.gRef, tsd, s.gPd);
        // A mean specific heat over a 50 degree step above saturation. The divisor counts from gTc
        // and is exactly 50 when the saturation temperature at gPd equals gTc.
        const double cpd = (v.Zgent(s.gRef, tsd + 50, s.gPd) - hgd) / (tsd - s.gTc + 50);
        // hc is the enthalpy of the liquid fed to the evaporator. Without an economizer it is the
        // condenser liquid hl; with one it is the liquid cooled at the intermediate pressure,
        // which raises the capacity G * (he - hc).
        double hm = 0, hc = hl;
        if (s.gEconomizer == "Y") {
            const double tm = v.Ztemp(s.gRef, s.gPm);
            hm = v.Zgent(s.gRef, tm + s.gShm, s.gPm);
            hc = v.Zlent(s.gRef, tm + s.gScm);
        }
        const double tt = s.gTc + s.gOilTempRise;
        const double G = s.gVth * s.gEv / vs;
        const double Ga = s.gInjectionMassFlow;
        const double Gm = s.gPortMassFlow;
        // The tolerances below scale with Ga, so a zero flow would make them meaningless; the
        // helper stops here instead.
        ASSERT_GT(Ga, 0);
        EXPECT_NEAR(Ga, 60 * s.gOilCoolAFlow * v.Zdensity(s.gRef, s.gTc - s.gSc), 1e-9 * Ga);
        // Converts an enthalpy to the scale cpd * temperature, so that divided by cpd it reads as
        // a temperature. For h equal to hgd the result is cpd * gTc, which reads as gTc.
        const auto line = [&](double h) { return h - hgd + cpd * s.gTc; };
        // The mixing temperature of suction gas, port gas, injected liquid and oil, with the shaft
        // power added. The oil enters at tt, so when the result equals tt its terms cancel and the
        // oil neither gains nor loses heat: the liquid takes up everything.
        const double tcalc =
            (860 * s.gPower + G * line(hs) + Gm * line(hm) + Ga * line(hl) + W * s.gOilTotalH * tt) /
            ((G + Gm + Ga) * cpd + W * s.gOilTotalH);
        // The iteration stops within 1 %, so a target of 60 may be missed by 0.6. The state
        // nevertheless holds the target itself, hence the exact comparison of gTd below.
        EXPECT_LE(std::fabs(tcalc - tt), 0.01 * tt);
        EXPECT_EQ(s.gTd, tt);
        EXPECT_NEAR(s.gOilHeat, (v.Zgent(s.gRef, tt, s.gPd) - hl) * Ga, 1e-9 * s.gOilHeat);
        EXPECT_NEAR(s.gSuctionMassFlow, G, 1e-9 * G);
        EXPECT_NEAR(s.gCapacity, G * (he - hc), 1e-9 * s.gCapacity);
        EXPECT_NEAR(s.gDischargeMassFlow, G + Gm + Ga, 1e-9 * G);
    }
};

TEST_F(OilCoolerTest, InjectedFlowHoldsTheDischargeTemperatureOnEachInjectionModel) {
    struct Case {
        const char* name;
        const char* series;
        const char* size;
        const char* oldRotor;
        const char* ref;
        const char* economizer;
    };
    // The economizer rows bring the port flow and the intermediate pressure into the balance. The
    // PN/R rows use the old rotor flag, the others do not.
    const Case cases[] = {
        {"TDZ library model", "TDZ", "160", "N", "AMMONIA", "N"},
        {"TDZ with economizer", "TDZ", "160", "N", "AMMONIA", "Y"},
        {"RW", "RW", "160", "N", "R22", "N"},
        {"PN/R coefficient model", "PN/R", "160", "Y", "AMMONIA", "N"},
        {"PN/R coefficient model R22", "PN/R", "125", "Y", "R22", "Y"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScrewState& s = Injection(c.series, c.size, c.oldRotor, c.ref, c.economizer);
        CalcSinglePerformance(s);
        ExpectInjectionBalance(s);
    }
}

TEST_F(OilCoolerTest, CoefficientsOfTheInjectionModel) {
    struct Case {
        const char* ref;
        const char* key;
        InjectionCoefficients c;
    };
    // The letter after the size scales a2 alone: L by 1, M by 1.23 and S by 1.46. For R22 and 160M
    // that gives -0.1041 * 1.23 = -0.128043. The refrigerant selects a2 and b1, while a1 and b0
    // are common to all rows.
    const Case cases[] = {
        {"AMMONIA", "160L     M   ", {-0.0275, -0.0873, 0.0196, -0.0005}},
        {"R12", "160L     M   ", {-0.0275, -0.1187, 0.0328, -0.0005}},
        {"R22", "160L     M   ", {-0.0275, -0.1041, 0.0266, -0.0005}},
        {"AMMONIA", "160S     M   ", {-0.0275, -0.0873 * 1.46, 0.0196, -0.0005}},
        {"R22", "160M     M   ", {-0.0275, -0.1041 * 1.23, 0.0266, -0.0005}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.ref) + " " + c.key);
        const InjectionCoefficients got = InjectionModelCoefficients(c.ref, c.key);
        EXPECT_EQ(got.a1, c.c.a1);
        // a2 may be a product, so it is compared with a rounding allowance; the other three are
        // plain table values and must match exactly.
        EXPECT_DOUBLE_EQ(got.a2, c.c.a2);
        EXPECT_EQ(got.b1, c.c.b1);
        EXPECT_EQ(got.b0, c.c.b0);
    }
}

TEST_F(OilCoolerTest, NoInjectionUpToTheLoadLimit) {
    ScrewState& s = Injection("TDZ", "160", "N", "AMMONIA", "N");
    // At a load of 0.6 no liquid is injected, so the run with method a must give the same
    // discharge temperature as the run without it.
    s.gLoadL = 0.6;
    s.gOilCoolA = "N";
    CalcSinglePerformance(s);
    const double td = s.gTd;
    s.gOilCoolA = "Y";
    // A leftover flow shows that the calculation writes the zero itself and does not merely skip
    // the injection.
    s.gInjectionMassFlow = 99;
    CalcSinglePerformance(s);
    EXPECT_EQ(s.gInjectionMassFlow, 0);
    EXPECT_EQ(s.gOilCoolAFlow, 0);
    EXPECT_EQ(s.gTd, td);
}

TEST_F(OilCoolerTest, DischargeAlreadyBelowTheTargetFailsAndPutsTheTemperatureBack) {
    ScrewState& s = Injection("TDZ", "160", "N", "R22", "N");
    // Raises the target to gTc + 60, above the discharge temperature reached without injection.
    // Liquid can only cool, so the balance would need a negative flow.
    s.gOilTempRise = 60;
    s.gOilCoolA = "N";
    CalcSinglePerformance(s);
    const double td = s.gTd, oilHeat = s.gOilHeat;
    s.gOilCoolA = "Y";
    ExpectCalcError(s, kErrInjectionNegative, [&] { CalcSinglePerformance(s); });
    // A failed injection must leave the uninjected result behind, not the target it was trying to
    // reach.
    EXPECT_EQ(s.gTd, td);
    EXPECT_NEAR(s.gOilHeat, oilHeat, 1e-6 * oilHeat);
    EXPECT_EQ(s.gInjectionMassFlow, 0);
    EXPECT_EQ(s.gOilCoolAFlow, 0);
}

TEST_F(OilCoolerTest, InjectionThatDoesNotSettleFailsAfterItsPasses) {
    // A small rise over a low condensing temperature at part load: the secant, held on its
    // first point, does not reach the target within its passes.
    ScrewState& s = Injection("TDZ", "160", "N", "R404A", "N");
    s.gTe = -50;
    s.gTc = 20;
    s.gOilTempRise = 2;
    // Injection derived these values from the earlier temperatures, so they are renewed for the
    // target of 20 + 2 = 22.
    s.gToil = s.gTc + s.gOilTempRise;
    // Above the load of 0.6 at which no liquid is injected, so the iteration really starts.
    s.gLoadL = 0.7;
    DerivePressures(s);
    ExpectCalcError(s, kErrInjectionNoConvergence, [&] { CalcSinglePerformance(s); });
}

}  // namespace
}  // namespace verko::screw
