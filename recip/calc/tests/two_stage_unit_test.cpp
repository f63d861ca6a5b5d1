/*
 * Checks how a two-stage compressor unit gets its high-stage efficiency, low-stage efficiency and
 * shaft power, and how two helpers scale a value for a cylinder split. Expected results are mostly
 * rebuilt from the same curve functions, so the tests pin which curve runs, with which arguments
 * and factors, more than the numbers of the curves themselves. An operating point is built from
 * one shared property object, run through the unit routine, and its three outputs are compared
 * within float rounding. The expected side therefore has to narrow from double to float at the
 * same places as the routine. The last tests cover failing and extreme input.
 */
#include "recip/calc/curves/two_stage_unit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/runtime/checked_math.h"
#include "platform/testing/program_folder.h"
#include "recip/calc/curves/catalogue_factors.h"
#include "recip/calc/curves/point_performance.h"
#include "recip/calc/curves/shaft_power_curves.h"
#include "recip/calc/curves/vol_eff_curves.h"
#include "refrigerant/testing/test_velmic.h"

using namespace verko;
using namespace verko::recip;
using rt::ArithmeticFault;

namespace {

// The property object is built on the first call and then shared by the tests, which see it only
// as const.
const Props& P() {
    static const Props props(verko::testing::TestVelmic());
    return props;
}

// A saturated two-stage point: Ps, Pd from Te, Tc; Pm the geometric mean with its
// saturation temperature Tm; 5 K superheat at the low-stage suction, none at the high stage.
struct UnitOp {
    std::string refrigerant;
    // The order of these fields matters: the DVH catalogue test fills the struct by position, so
    // moving one would shift its values without a compile error.
    float n, Te, Tm, Tc, Ts, Tsh, Ps, Pm, Pd;
};

UnitOp MakeUnitOp(const std::string& refrigerant, float Te, float Tc, float n = 1000) {
    UnitOp o{};
    o.refrigerant = refrigerant;
    o.n = n;
    o.Te = Te;
    o.Tc = Tc;
    o.Ps = static_cast<float>(P().Zpres(refrigerant, Te));
    o.Pd = static_cast<float>(P().Zpres(refrigerant, Tc));
    // The product is taken in double before the root. A geometric mean gives both stages the same
    // pressure ratio: Ps 1 and Pd 16 give Pm 4, a ratio of 4 in each stage. Tm needs this value,
    // and Tsh needs Tm, so the three assignments must stay in this order.
    o.Pm = static_cast<float>(std::sqrt(double(o.Ps) * o.Pd));
    o.Tm = static_cast<float>(P().Ztemp(refrigerant, o.Pm));
    o.Ts = Te + 5;
    o.Tsh = o.Tm;
    return o;
}

// Expected results are written as brace lists in this order, high stage first.
struct Unit {
    float etaVH = 0, etaVL = 0, W = 0;
};

// Outputs start from a sentinel, so a value "kept from before" shows.
Unit RunUnit(const std::string& series, const UnitOp& o, std::int16_t z, std::int16_t Z,
             std::int16_t mode = 0) {
    Unit u{-7, -7, -7};
    // The working count z goes before the total Z here, while the two cylinder-split helpers take
    // Z first. Both are 16-bit integers, so a swap would compile.
    CalcPerfTwoStageUnit(P(), mode, o.refrigerant, series, o.n, z, Z, o.Te, o.Tm, o.Tc, o.Ts, o.Tsh, o.Ps,
                         o.Pm, o.Pd, u.etaVH, u.etaVL, u.W);
    return u;
}

// Returns the displacement for m cylinders; the call also fills two further outputs, which are
// dropped here.
float Vol(const std::string& series, float n, std::int16_t m) {
    float V = 0, D = 0, L = 0;
    CalcDisplacement(series, n, m, V, D, L);
    return V;
}

// EXPECT_FLOAT_EQ allows four units in the last place, so a factor applied in float instead of
// double may pass but a different factor will not. The checks are non-fatal, so one failing output
// does not hide the others.
void ExpectUnit(const Unit& actual, const Unit& expected, const std::string& what) {
    EXPECT_FLOAT_EQ(actual.etaVH, expected.etaVH) << what;
    EXPECT_FLOAT_EQ(actual.etaVL, expected.etaVL) << what;
    EXPECT_FLOAT_EQ(actual.W, expected.W) << what;
}

std::string Label(const std::string& series, const UnitOp& o, std::int16_t z, std::int16_t Z, int mode) {
    return series + " " + o.refrigerant + " Te " + std::to_string(o.Te) + " z " + std::to_string(z) + "/" +
           std::to_string(Z) + " mode " + std::to_string(mode);
}

// ---------------------------------------------------------------------------------------------
// Cylinder-split corrections

TEST(ScaleStageValueByCylinderRatio, EveryPair) {
    struct Case {
        std::int16_t Z, z;
        double expected;  // for value 0.8
    };
    const Case cases[] = {
        {6, 6, 0.8},    {4, 4, 0.8},     {12, 12, 0.8}, {2, 2, 0.8},  //
        {6, 4, 0.5336}, {12, 8, 0.5336},                              // 0.667 x 0.8
        {6, 2, 0.2664}, {12, 4, 0.2664},                              // 0.333 x 0.8
        {4, 2, 0},      {8, 4, 0},       {12, 6, 0},    {6, 3, 0},    // no such split: 0, not "as before"
        {8, 6, 0},      {6, 0, 0},
    };
    for (const auto& c : cases) {
        // 99 is not an expected value, so an output left unwritten fails even in the rows that
        // expect 0.
        float result = 99;
        ScaleStageValueByCylinderRatio(c.Z, c.z, 0.8f, result);
        // The tolerance is tight enough to tell the rounded factor from the exact ratio: 0.667 x
        // 0.8 is 0.5336, while 4/6 x 0.8 would be 0.5333.
        EXPECT_NEAR(result, c.expected, 5e-7) << c.z << "/" << c.Z;
    }
}

TEST(CalcHighStageVolEff, EveryPair) {
    // k = 1 and Pm/Ps = 2 make p = 2.
    struct Case {
        std::int16_t Z, z;
        double expected;
    };
    const Case cases[] = {
        {6, 6, 0.6},         {4, 4, 0.6}, {2, 2, 0.6},  //
        {4, 2, 0.294},                                  // 0.6 x 2/4 x 0.98
        {6, 4, 0.447345805},                            // (48.0824165 - 0.9933844)/100 x 0.95
        {6, 2, 0.228693730},                            // (26.8238354 - 2.7508112)/100 x 0.95
        {8, 4, 0},           {12, 8, 0},  {6, 3, 0},    // no such split: 0
    };
    for (const auto& c : cases) {
        float result = 99;
        // Pm comes before Ps: 4 / 2 gives the ratio of 2. The last input, 0.6, is the full-load
        // efficiency that the equal pairs return unchanged and the 2 of 4 split scales.
        CalcHighStageVolEff(1.0, c.Z, c.z, 4.0f, 2.0f, 0.6f, result);
        EXPECT_NEAR(result, c.expected, 5e-8) << c.z << "/" << c.Z;
    }
    // The fitted lines do not use the value passed in.
    float result = 0;
    CalcHighStageVolEff(1.0, 6, 4, 4.0f, 2.0f, 0.1f, result);
    EXPECT_NEAR(result, 0.447345805, 5e-8);
    // Exponent 1/k with k = 1.25: p = 2^0.8.
    CalcHighStageVolEff(1.25, 6, 2, 4.0f, 2.0f, 0.6f, result);
    // 2^0.8 is about 1.741, so the result is about 0.2321 against 0.2287 for k = 1; an exponent of
    // k or a fixed 1 would miss the tolerance.
    EXPECT_NEAR(result, (26.8238354 - 1.3754056 * std::pow(2.0, 0.8)) / 100 * 0.95, 5e-8);
}

TEST(CalcHighStageVolEff, BadPressuresFail) {
    float result = 5;
    // Three ways to break p = (Pm/Ps)^(1/k): a zero divisor, a negative ratio (-4 / 2 = -2) under
    // a fractional power, and k = 0 in the exponent. The split 4 of 6 is one whose result depends
    // on p.
    EXPECT_THROW(CalcHighStageVolEff(1.2, 6, 4, 4.0f, 0.0f, 0.6f, result), ArithmeticFault);
    EXPECT_THROW(CalcHighStageVolEff(1.2, 6, 4, -4.0f, 2.0f, 0.6f, result), ArithmeticFault);
    EXPECT_THROW(CalcHighStageVolEff(0.0, 6, 4, 4.0f, 2.0f, 0.6f, result), ArithmeticFault);
}

// ---------------------------------------------------------------------------------------------
// CalcPerfTwoStageUnit

TEST(CalcPerfTwoStageUnit, OtherSeriesComputeNothing) {
    const UnitOp o = MakeUnitOp("R22", -35, 35);
    // Series names must match exactly: lower case, a trailing space or an extra letter is enough
    // to miss. Such a name does not throw; it clears the outputs from -7 to 0.
    for (const char* series : {"HB", "B", "HA", "C", "dv", "DVX ", "", "DVHX"}) {
        const Unit u = RunUnit(series, o, 6, 6, 1);
        EXPECT_EQ(u.etaVH, 0.0f) << series;
        EXPECT_EQ(u.etaVL, 0.0f) << series;
        EXPECT_EQ(u.W, 0.0f) << series;
    }
}

// The DV route that borrows the family routine of series "B" or "HB" stage by stage, with
// the catalogue factors of that series on the two-stage unit screen.
Unit Borrowed(const std::string& stageSeries, const UnitOp& o, std::int16_t z, std::int16_t Z,
              std::int16_t mode) {
    // Any series name other than "B" selects the second routine. Both take the same arguments, so
    // the two calls below serve either.
    const auto family = stageSeries == "B" ? CalcPerfOldSeries : CalcPerfCurrentMainSeries;
    float eH = 0, WH = 0, eL = 0, WL = 0;
    // The high stage runs as a machine of its own with 2 of 2 cylinders, from Pm to Pd, with Tm as
    // its evaporating temperature. It passes 0 where the low stage passes -1, and the factor calls
    // must repeat the same value to pick the matching row.
    family(P(), o.refrigerant, stageSeries, 0, 1, 2, 2, o.n, o.Tsh, o.Tm, o.Tc, o.Pm, o.Pd, eH, WH);
    family(P(), o.refrigerant, stageSeries, -1, 1, z, Z, o.n, o.Ts, o.Te, o.Tm, o.Ps, o.Pm, eL, WL);
    // Factors are applied in place to each stage before the powers are added, because the two
    // stages can have different ones.
    ApplyCatalogueFactors(1, o.refrigerant, stageSeries, 0, mode, eH, WH);
    ApplyCatalogueFactors(1, o.refrigerant, stageSeries, -1, mode, eL, WL);
    return {eH, eL, WH + WL};
}

// DV's own curves (R22 below -40 degC and refrigerants without a borrowed route), mode 0.
Unit DvOwnCurves(const UnitOp& o, std::int16_t z, std::int16_t Z) {
    const double k = P().Kappa(o.refrigerant);
    const double F = P().ZRSV(o.refrigerant);
    // The efficiency comes first because the power curve takes it as an input.
    const float eH = CalcVolEffCurve18(k, o.Pm, o.Pd, o.n);
    const float WH = CalcShaftPowerCurve08(k, o.Pm, o.Pd, 2, o.n, eH, F);
    float eL = CalcVolEffCurve09(k, o.Ps, o.Pm);
    // The power is computed for all Z cylinders, idle ones included; the correction below then
    // brings it to part load.
    float WL = CalcShaftPowerCurve04(k, o.Ps, o.Pm, Z, eL, o.n);
    // The same variables serve as input and output, so both full-load values must be ready before
    // the call. With z equal to Z it is skipped.
    if (z < Z) ApplyPartLoadCorrection(z, Z, "DV", o.refrigerant, o.n, o.Ps, eL, WL, eL, WL);
    return {eH, eL, WH + WL};
}

TEST(CalcPerfTwoStageUnit, DvR22SwitchesRouteBelowMinus40) {
    // Covers 4/4, 2/4, 6/6 and 4/6. The cast in the inner list is needed because Z - 2 is an int
    // and a braced list must have one element type.
    for (const std::int16_t Z : {4, 6})
        for (const std::int16_t z : {Z, static_cast<std::int16_t>(Z - 2)})
            for (std::int16_t mode = 0; mode <= 4; ++mode) {
                // -40 degC exactly: the B stages, catalogued as computed.
                const UnitOp at = MakeUnitOp("R22", -40.0f, 35);
                const Unit b = RunUnit("DV", at, z, Z, mode);
                ExpectUnit(b, Borrowed("B", at, z, Z, mode), Label("DV", at, z, Z, mode));
                ExpectUnit(b, RunUnit("DV", at, z, Z, 0), "B stages carry no catalogue factor");

                // Just below: the own curves and, in any mode but 0, 1.03 / 1.03 / 0.93.
                const UnitOp below = MakeUnitOp("R22", -40.1f, 35);
                // Computed without factors, so the mode's factors can be put on top. Here 0.93
                // multiplies the summed power, unlike the borrowed route, where each stage's power
                // is factored before the sum.
                const Unit own = DvOwnCurves(below, z, Z);
                const double f = mode == 0 ? 1.0 : 1.03;
                const double fW = mode == 0 ? 1.0 : 0.93;
                ExpectUnit(RunUnit("DV", below, z, Z, mode),
                           {float(own.etaVH * f), float(own.etaVL * f), float(own.W * fW)},
                           Label("DV", below, z, Z, mode));
            }
}

TEST(CalcPerfTwoStageUnit, DvPartLoadOfTheOwnCurves) {
    // 4 of 6 working: the low stage falls by 2 % and keeps the friction of all six.
    const UnitOp o = MakeUnitOp("R404A", -45, 35);
    const Unit full = RunUnit("DV", o, 6, 6);
    const Unit part = RunUnit("DV", o, 4, 6);
    // The high stage keeps its two cylinders whatever z is, so its efficiency must not move.
    EXPECT_FLOAT_EQ(part.etaVH, full.etaVH);
    EXPECT_FLOAT_EQ(part.etaVL, float(0.98 * full.etaVL));
    // The part-load power is only bounded, between zero and the full-load power; DvOwnCurves gives
    // the value to compare with elsewhere.
    EXPECT_LT(part.W, full.W);
    EXPECT_GT(part.W, 0.0f);
}

TEST(CalcPerfTwoStageUnit, DvR13B1CylinderSplit) {
    const UnitOp o = MakeUnitOp("R13B1", -60, 0);
    const double k = P().Kappa("R13B1");
    // The same p as in CalcHighStageVolEff. The rows below are what that function gives for an
    // input of 0.6, expected here as the low-stage efficiency; 2 of 4, for example, is 0.6 x 2/4 x
    // 0.98 = 0.294.
    const double p = std::pow(double(o.Pm) / o.Ps, 1.0 / k);
    struct Case {
        std::int16_t z, Z;
        double etaVL;
    };
    const Case cases[] = {
        {6, 6, 0.6},
        {4, 4, 0.6},
        {2, 4, 0.294},
        {4, 6, (48.0824165 - 0.4966922 * p) / 100 * 0.95},
        {2, 6, (26.8238354 - 1.3754056 * p) / 100 * 0.95},
    };
    for (const auto& c : cases)
        for (std::int16_t mode : {0, 2}) {  // no catalogue factors
            const Unit u = RunUnit("DV", o, c.z, c.Z, mode);
            // This curve takes the discharge pressure first, the reverse of the Ps, Pm and Pm, Pd
            // order of the other numbered efficiency curves used here.
            const float eH = CalcVolEffCurve06(k, o.Pd, o.Pm, o.Tm);
            EXPECT_FLOAT_EQ(u.etaVH, eH);
            EXPECT_NEAR(u.etaVL, c.etaVL, 5e-7) << c.z << "/" << c.Z;
            const float QH = Vol("DV", o.n, 2) * eH;
            // Uses the efficiency the unit returned, not the table value, so that the 5e-7 allowed
            // above does not leak into the tighter power comparison.
            const float QL = Vol("DV", o.n, c.z) * u.etaVL;
            EXPECT_FLOAT_EQ(u.W, CalcShaftPowerTwoStage2(k, c.Z, 2, c.z, o.n, o.Ps, o.Pm, o.Pd, QL, QH));
        }
}

TEST(CalcPerfTwoStageUnit, DvAmmoniaAndR134aBorrowHbStages) {
    // Te is -30, and the HB stages are expected in modes 0 to 4. Both sides may change with the
    // mode, since HB stages, unlike the B stages above, can carry factors.
    for (const char* refrigerant : {"AMMONIA", "R134a"})
        for (const std::int16_t z : {4, 2})
            for (std::int16_t mode = 0; mode <= 4; ++mode) {
                const UnitOp o = MakeUnitOp(refrigerant, -30, 35);
                ExpectUnit(RunUnit("DV", o, z, 4, mode), Borrowed("HB", o, z, 4, mode),
                           Label("DV", o, z, 4, mode));
            }
}

TEST(CalcPerfTwoStageUnit, DvAmmoniaEuropeanCatalogue) {
    // High stage: the plain HB ammonia row (ηv x 1.025 x 1.05, W x 0.95); low stage: the
    // booster row (1.05 / 0.95).
    const UnitOp o = MakeUnitOp("AMMONIA", -35, 35);
    // These are the stage results before any factor. The factors are written out as numbers below,
    // so this test checks them without going through ApplyCatalogueFactors, which Borrowed relies
    // on.
    float eH = 0, WH = 0, eL = 0, WL = 0;
    CalcPerfCurrentMainSeries(P(), "AMMONIA", "HB", 0, 1, 2, 2, o.n, o.Tsh, o.Tm, o.Tc, o.Pm, o.Pd, eH, WH);
    CalcPerfCurrentMainSeries(P(), "AMMONIA", "HB", -1, 1, 4, 6, o.n, o.Ts, o.Te, o.Tm, o.Ps, o.Pm, eL, WL);
    const Unit u = RunUnit("DV", o, 4, 6, 2);
    EXPECT_NEAR(u.etaVH, eH * 1.025 * 1.05, 2e-6);
    EXPECT_NEAR(u.etaVL, eL * 1.05, 2e-6);
    // The allowance is relative to the power, while the efficiencies, which are of order one, use
    // a fixed one.
    EXPECT_NEAR(u.W, WH * 0.95 + WL * 0.95, 1e-5 * u.W);
}

TEST(CalcPerfTwoStageUnit, DvxR22TwoOfSix) {
    const UnitOp o = MakeUnitOp("R22", -45, 35, 1200);
    const double k = P().Kappa("R22");
    const float eH = CalcVolEffCurve01(k, o.Pm, o.Pd);
    // The split factor is applied before QL is formed, so the power is computed from the reduced
    // efficiency.
    const float eL = float(0.333 * CalcVolEffCurve02(k, o.Ps, o.Pm));
    // QL from the displacement of the two working cylinders.
    const float QL = Vol("DVX", o.n, 2) * eL;
    const float QH = Vol("DVX", o.n, 2) * eH;
    // The counts are 6 low-stage cylinders in total, 2 in the high stage and 2 working in the low
    // stage. The ammonia test below, with z of 6 and 4, tells the last two apart.
    const float W = CalcShaftPowerTwoStage1(k, 6, 2, 2, o.n, o.Ps, o.Pm, o.Pd, QL, QH);
    ExpectUnit(RunUnit("DVX", o, 2, 6, 0), {eH, eL, W}, "DVX R22 mode 0");
    // Modes 1 to 4 share one set of factors. They multiply the finished results; the power is not
    // recomputed from the raised efficiencies.
    for (std::int16_t mode = 1; mode <= 4; ++mode)
        ExpectUnit(RunUnit("DVX", o, 2, 6, mode), {float(eH * 1.05), float(eL * 1.05), float(W * 0.93)},
                   "DVX R22 mode " + std::to_string(mode));
}

TEST(CalcPerfTwoStageUnit, DvxAmmoniaEfficienciesFromHbPowerFromOwnCurve) {
    const UnitOp o = MakeUnitOp("AMMONIA", -35, 35);
    for (const std::int16_t z : {6, 4, 2}) {
        // The HB routine also returns a power, which this route discards in favour of the
        // two-stage power curve.
        float eH = 0, eL0 = 0, unused = 0;
        CalcPerfCurrentMainSeries(P(), "AMMONIA", "HB", 0, 1, 2, 2, o.n, o.Tsh, o.Tm, o.Tc, o.Pm, o.Pd, eH,
                                  unused);
        CalcPerfCurrentMainSeries(P(), "AMMONIA", "HB", -1, 1, z, 6, o.n, o.Ts, o.Te, o.Tm, o.Ps, o.Pm, eL0,
                                  unused);
        // eL0 already comes from the HB routine for z of 6, and the split factor is applied on top
        // of it.
        const double split = z == 6 ? 1.0 : z == 4 ? 0.667 : 0.333;
        const float eL = z == 6 ? eL0 : float(split * eL0);
        // The first argument is a fixed 1.31 here, where the R22 test passes the refrigerant's own
        // Kappa.
        const float W = CalcShaftPowerTwoStage1(1.31, 6, 2, z, o.n, o.Ps, o.Pm, o.Pd, Vol("DVX", o.n, z) * eL,
                                                Vol("DVX", o.n, 2) * eH);
        for (std::int16_t mode = 0; mode <= 4; ++mode)  // no catalogue factors
            ExpectUnit(RunUnit("DVX", o, z, 6, mode), {eH, eL, W}, Label("DVX", o, z, 6, mode));
    }
}

TEST(CalcPerfTwoStageUnit, DvhR22CatalogueFactorBySuctionPressure) {
    struct Case {
        float Ps;
        double t;
    };
    // Both rows follow t = 1.12595 - 0.09396034/Ps + 0.02676528/Ps². At Ps = 0.2 the divisors are
    // 0.2 and 0.04, which gives the 0.4698017 and 0.669132 shown.
    const Case cases[] = {
        {1.0f, 1.05875494},  // 1.12595 - 0.09396034 + 0.02676528
        {0.2f, 1.3252803},   // 1.12595 - 0.4698017 + 0.669132
    };
    const double k = P().Kappa("R22");
    for (const auto& c : cases) {
        // The pressures are set by hand instead of from saturation, so Ps can change while Pm and
        // Pd stay at 4 and 14.
        const UnitOp o{"R22", 1000, -40, -5, 35, -35, -5, c.Ps, 4.0f, 14.0f};
        const float eH = CalcVolEffCurve03(k, o.Pm, o.Pd);
        const float eL = CalcVolEffCurve21(k, o.Ps, o.Pm);
        const float W = CalcShaftPowerTwoStage3(k, 6, 6, o.n, o.Ps, o.Pm, o.Pd, Vol("DVH", o.n, 6) * eL,
                                                Vol("DVH", o.n, 2) * eH);
        ExpectUnit(RunUnit("DVH", o, 6, 6, 0), {eH, eL, W}, "DVH R22 mode 0");
        for (std::int16_t mode = 1; mode <= 4; ++mode) {
            const Unit u = RunUnit("DVH", o, 6, 6, mode);
            // The efficiency factor is t x 1.02, about 1.0799 at Ps = 1. The power takes a plain
            // 0.93 without t.
            EXPECT_NEAR(u.etaVH, eH * c.t * 1.02, 1.5e-7) << c.Ps;
            EXPECT_NEAR(u.etaVL, eL * c.t * 1.02, 1.5e-7) << c.Ps;
            EXPECT_FLOAT_EQ(u.W, float(W * 0.93)) << c.Ps;
        }
    }
}

TEST(CalcPerfTwoStageUnit, DvhR22LowStageSplit) {
    const UnitOp o = MakeUnitOp("R22", -40, 35);
    const double k = P().Kappa("R22");
    const float eL0 = CalcVolEffCurve21(k, o.Ps, o.Pm);
    // Full load returns the curve value unscaled. RunUnit defaults to mode 0, so no catalogue
    // factor mixes with the split.
    EXPECT_FLOAT_EQ(RunUnit("DVH", o, 6, 6).etaVL, eL0);
    EXPECT_FLOAT_EQ(RunUnit("DVH", o, 4, 6).etaVL, float(0.667 * eL0));
    EXPECT_FLOAT_EQ(RunUnit("DVH", o, 2, 6).etaVL, float(0.333 * eL0));
}

TEST(CalcPerfTwoStageUnit, DvhAmmoniaLinearLowStage) {
    const UnitOp o = MakeUnitOp("AMMONIA", -35, 35);
    // The low-stage efficiency comes from the two temperatures alone, so one value serves the
    // three cylinder counts.
    const float linear = CalcVolEffLinear(o.Te, o.Tm);
    // The ammonia functions take Tc and then Pd before Pm, higher pressure first; the booster call
    // below likewise takes Pm before Ps.
    const float eH = CalcVolEffAmmoniaSingleStage(o.Tc, o.Pd, o.Pm);
    const float WH = CalcShaftPowerAmmoniaSingleStage(o.Tc, o.Pd, o.Pm, Vol("DVH", o.n, 2));
    for (const std::int16_t z : {6, 4, 2}) {
        // Must be reset in each pass, because the correction below overwrites it.
        float eL = linear;
        float WL = CalcShaftPowerAmmoniaBooster("DVH", z, o.n, o.Tm, o.Pm, o.Ps);
        // The correction is looked up under "HB", not under the unit's own series.
        if (z < 6) ApplyPartLoadCorrection(z, 6, "HB", "AMMONIA", o.n, o.Ps, eL, WL, eL, WL);
        const Unit plain = RunUnit("DVH", o, z, 6, 0);
        ExpectUnit(plain, {eH, eL, WH + WL}, Label("DVH", o, z, 6, 0));
        // The loss is the same 2 % with two or four cylinders idle; it does not grow with the
        // number idle.
        EXPECT_FLOAT_EQ(plain.etaVL, z == 6 ? linear : float(0.98 * linear));
        for (std::int16_t mode = 1; mode <= 4; ++mode)  // W unchanged
            ExpectUnit(RunUnit("DVH", o, z, 6, mode), {float(eH * 1.12), float(eL * 1.12), plain.W},
                       Label("DVH", o, z, 6, mode));
    }
}

TEST(CalcPerfTwoStageUnit, OtherRefrigerantsTakeTheR22CurvesWithoutFactors) {
    struct Case {
        const char* series;
        const char* refrigerant;
        float Te;
    };
    // R22 with the same pressures (k and F aside) runs the same curves; compare to mode 0 only.
    const Case cases[] = {{"DV", "R404A", -30},  {"DV", "R507A", -30},  {"DV", "PROPANE", -30},
                          {"DVX", "R404A", -30}, {"DVX", "R134a", -20}, {"DVH", "R507A", -30},
                          {"DVH", "R134a", -20}};
    for (const auto& c : cases) {
        const UnitOp o = MakeUnitOp(c.refrigerant, c.Te, 35);
        // The mode 0 result is the reference. It must be positive, or a route that computed
        // nothing would agree with itself in the other modes.
        const Unit base = RunUnit(c.series, o, 4, 6, 0);
        EXPECT_GT(base.etaVH, 0.0f) << c.series << " " << c.refrigerant;
        EXPECT_GT(base.etaVL, 0.0f) << c.series << " " << c.refrigerant;
        EXPECT_GT(base.W, 0.0f) << c.series << " " << c.refrigerant;
        for (std::int16_t mode = 1; mode <= 4; ++mode)
            ExpectUnit(RunUnit(c.series, o, 4, 6, mode), base, Label(c.series, o, 4, 6, mode));
    }
    // DV with a refrigerant outside the borrowed rows: its own curves.
    const UnitOp o = MakeUnitOp("R404A", -30, 35);
    // At -30 this is well above the -40 switch, which shows that the temperature test applies to
    // R22 and not to DV in general.
    ExpectUnit(RunUnit("DV", o, 4, 6), DvOwnCurves(o, 4, 6), "DV R404A");
    // DVX / DVH with R404A: the R22 curve choice, the refrigerant's own k.
    const double k = P().Kappa("R404A");
    EXPECT_FLOAT_EQ(RunUnit("DVX", o, 6, 6).etaVH, CalcVolEffCurve01(k, o.Pm, o.Pd));
    EXPECT_FLOAT_EQ(RunUnit("DVH", o, 6, 6).etaVL, CalcVolEffCurve21(k, o.Ps, o.Pm));
}

TEST(CalcPerfTwoStageUnit, FailureLeavesZeroOutputs) {
    UnitOp o = MakeUnitOp("R22", -45, 35);
    // Zero Ps breaks the low stage, yet the high-stage efficiency must come back as 0 too, so no
    // partly finished result reaches the caller.
    o.Ps = 0;
    for (const char* series : {"DV", "DVH", "DVX"}) {
        Unit u{-7, -7, -7};
        // Called directly instead of through RunUnit, whose local result would be lost when the
        // exception leaves it.
        EXPECT_THROW(CalcPerfTwoStageUnit(P(), 1, "R22", series, o.n, 4, 6, o.Te, o.Tm, o.Tc, o.Ts, o.Tsh,
                                          o.Ps, o.Pm, o.Pd, u.etaVH, u.etaVL, u.W),
                     ArithmeticFault)
            << series;
        EXPECT_EQ(u.etaVH, 0.0f) << series;
        EXPECT_EQ(u.etaVL, 0.0f) << series;
        EXPECT_EQ(u.W, 0.0f) << series;
    }
}

TEST(CalcPerfTwoStageUnit, HostileInputsGiveFiniteValuesOrCleanFaults) {
    // 1e30 still fits in a float, but its square does not, so it can overflow inside a calculation
    // that accepted it as input.
    const double bad[] = {std::nan(""), INFINITY, -INFINITY, 1e300, -1e300, 0, 1e30};
    int faults = 0;
    for (const char* series : {"DV", "DVH", "DVX"})
        for (const char* refrigerant : {"R22", "AMMONIA", "R404A", "R134a", "R13B1"})
            for (int field = 0; field < 10; ++field)
                for (double v : bad) {
                    UnitOp o = MakeUnitOp(refrigerant, -35, 35);
                    // The pointers refer to the fresh point of this pass, so one input is spoiled
                    // at a time. Field 9 leaves the point alone and changes Z.
                    float* target[] = {&o.n, &o.Te, &o.Tm, &o.Tc, &o.Ts, &o.Tsh, &o.Ps, &o.Pm, &o.Pd};
                    if (field < 9) *target[field] = static_cast<float>(v);
                    // Z becomes 0 for the value 0 and -6 for the others, NaN included, since NaN
                    // == 0 is false.
                    const std::int16_t Z = field == 9 ? static_cast<std::int16_t>(v == 0 ? 0 : -6) : 6;
                    try {
                        const Unit u = RunUnit(series, o, 4, Z, 1);
                        EXPECT_TRUE(std::isfinite(u.etaVH) && std::isfinite(u.etaVL) && std::isfinite(u.W))
                            << series << " " << refrigerant << " field " << field << " value " << v;
                    } catch (const ArithmeticFault&) {
                        // Only ArithmeticFault counts as an accepted failure; another exception
                        // type escapes the loop and fails the test.
                        ++faults;
                    }
                }
    // Makes sure the bad values reached the fault checks in at least one of the 1050 runs (3
    // series x 5 refrigerants x 10 fields x 7 values).
    EXPECT_GT(faults, 0);
}

}  // namespace
