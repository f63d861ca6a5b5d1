#include "recip/calc/points/single_stage_point.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "platform/runtime/number_semantics.h"
#include "platform/testing/program_folder.h"
#include "recip/calc/catalogue/model_catalogue.h"
#include "recip/calc/curves/catalogue_factors.h"
#include "recip/calc/curves/discharge_temp.h"
#include "recip/calc/curves/oil_cooler_torques.h"
#include "recip/calc/curves/point_performance.h"
#include "recip/calc/points/program_state.h"
#include "refrigerant/testing/test_velmic.h"

using namespace verko;
using namespace verko::recip;

namespace {

const Props& P() {
    static const Props props(verko::testing::TestVelmic());
    return props;
}

constexpr std::int16_t kScreenDigit = 3;
constexpr std::string_view kLab = "Ejpn_Wjpn_Plab_Upcg_Lfac";

using Menu = std::array<bool, 3>;
constexpr Menu kItem0{true, false, false};
constexpr Menu kItem1{false, true, false};
constexpr Menu kItem2{false, false, true};

// An operating point typed into the screen.
struct Input {
    const char* ref;
    const char* seri;
    std::int16_t cyl;
    std::int16_t load = 100;
    float rpm = 1200;
    float Te = -10;
    float Tc = 35;
    float Sh = 0;
    float ShEvap = 0;
    float Sc = 5;
    float suctionDrop = 0;
    float dischargeDrop = 0;
    Menu valve = kItem1;  // single-stage valve unless a case says otherwise
    Menu oilCooler = kItem0;
};

// What the calculate command prepares before the point: defaults, the inputs, saturation
// pressures, Ts, Ps, Pd and both flag routines.
SingleStageState Prepared(const Input& in) {
    SingleStageState s;
    ApplySingleStageDefaults(s);
    s.Ref = in.ref;
    s.Seri = in.seri;
    s.Cyl = in.cyl;
    s.Load = in.load;
    s.Rpm = in.rpm;
    s.Te = in.Te;
    s.Tc = in.Tc;
    s.Sh = in.Sh;
    s.ShEvap = in.ShEvap;
    s.Sc = in.Sc;
    s.SuctionDrop = in.suctionDrop;
    s.DischargeDrop = in.dischargeDrop;
    s.Pe = static_cast<float>(P().Zpres(in.ref, in.Te));
    s.Pc = static_cast<float>(P().Zpres(in.ref, in.Tc));
    s.Ts = s.Te + s.Sh;
    s.Ps = s.Pe - s.SuctionDrop;
    s.Pd = s.Pc + s.DischargeDrop;
    SetSingleStageValveFlag(in.valve, s);
    SetSingleStageOilCoolerFlags(in.oilCooler, s);
    return s;
}

bool Compute(SingleStageState& s, std::string_view env = kLab) {
    return CalcSingleStagePoint(P(), s, kScreenDigit, env, s.Sh, 0);
}

std::string Name(const Input& in) {
    return std::string(in.seri) + " " + in.ref + " " + std::to_string(in.cyl) + " cyl " +
           std::to_string(in.load) + "% " + std::to_string(in.rpm) + " rpm Te " + std::to_string(in.Te) +
           " Tc " + std::to_string(in.Tc);
}

// Relative comparison for values the test derives from the stored single-precision results.
::testing::AssertionResult Near(double got, double want, double rel = 2e-6) {
    if (std::fabs(got - want) <= rel * std::fabs(want) + 1e-9) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << got << " vs " << want;
}

float Displacement(std::string_view series, float n, std::int16_t z) {
    float V = 0, D = 0, L = 0;
    CalcDisplacement(series, n, z, V, D, L);
    return V;
}

ShaftTorques GlobalTorques() {
    return {Program().gTorqueTo,  Program().gTorqueTb, Program().gTorqueToL,
            Program().gTorqueTbL, Program().gTorqueTu, Program().gTorqueTf};
}

// ---- Flag routines --------------------------------------------------------------------

TEST(SingleStageValveFlag, FromMenuAndPressures) {
    struct Case {
        Menu menu;
        float Ps, Pd;
        std::int16_t prior, want;
    } const cases[] = {
        {kItem0, 1.49f, 6.99f, 0, -1},  // standard valve below both limits: booster plate
        {kItem0, 1.5f, 6.99f, 0, 0},    // the suction limit is strict
        {kItem0, 1.49f, 7.0f, 0, 0},    // so is the discharge limit
        {kItem0, 3.0f, 15.0f, -1, 0},   // above both: an earlier booster flag does not stay
        {kItem1, 1.0f, 5.0f, -1, 0},    // single-stage valve
        {kItem2, 3.0f, 15.0f, 0, -1},   // booster valve at any pressure
        {{false, false, false}, 1.0f, 5.0f, -1, 0},
        // Items are read in order, the later one wins.
        {{true, true, false}, 1.0f, 5.0f, 0, 0},
        {{true, false, true}, 3.0f, 15.0f, 0, -1},
    };
    for (const Case& c : cases) {
        SingleStageState s;
        s.Ps = c.Ps;
        s.Pd = c.Pd;
        s.BoosterFlag = c.prior;
        SetSingleStageValveFlag(c.menu, s);
        EXPECT_EQ(s.BoosterFlag, c.want)
            << "Ps " << c.Ps << " Pd " << c.Pd << " items " << c.menu[0] << c.menu[1] << c.menu[2];
    }
}

TEST(SingleStageOilCoolerFlags, TableThenMenu) {
    struct Flags {
        std::int16_t needed, dx, water;
        bool operator==(const Flags&) const = default;
    };
    struct Case {
        const char* ref;
        const char* seri;
        Menu menu;
        Flags prior, want;
    } const cases[] = {
        {"R22", "HA", kItem0, {0, 0, 0}, {-1, -1, 0}},
        {"AMMONIA", "HB", kItem0, {0, 0, 0}, {-1, 0, -1}},
        {"R404A", "J", kItem0, {0, 0, 0}, {-1, 0, -1}},
        {"AMMONIA", "K", kItem0, {0, 0, 0}, {-1, 0, -1}},
        {"R22", "C", kItem0, {-1, -1, -1}, {0, 0, 0}},
        {"R22", "L", kItem0, {0, 0, 0}, {-1, 0, -1}},
        {"R22", "B", kItem0, {0, 0, 0}, {-1, 0, -1}},
        {"R404A", "L", kItem1, {0, 0, 0}, {-1, -1, 0}},
        {"R22", "C", kItem2, {0, 0, 0}, {-1, 0, -1}},
        {"AMMONIA", "HA", kItem1, {0, 0, 0}, {-1, -1, 0}},
        {"R22", "HA", kItem2, {0, 0, 0}, {-1, 0, -1}},
        // A series without a standard arrangement keeps the flags it had.
        {"R22", "Select", kItem0, {-1, 0, -1}, {-1, 0, -1}},
        {"R22", "Select", kItem1, {0, 0, 0}, {-1, -1, 0}},
    };
    for (const Case& c : cases) {
        SingleStageState s;
        s.Ref = c.ref;
        s.Seri = c.seri;
        s.OilCoolerNeeded = c.prior.needed;
        s.OilCoolerDX = c.prior.dx;
        s.OilCoolerWater = c.prior.water;
        SetSingleStageOilCoolerFlags(c.menu, s);
        EXPECT_EQ((Flags{s.OilCoolerNeeded, s.OilCoolerDX, s.OilCoolerWater}), c.want)
            << c.seri << " " << c.ref << " got " << s.OilCoolerNeeded << " " << s.OilCoolerDX << " "
            << s.OilCoolerWater;
    }
}

TEST(SingleStagePoint, CatalogueModeOfEnvironment) {
    const std::pair<const char*, std::int16_t> cases[] = {
        {"Ejpn_Wjpn_Plab_Upcg_Lfac", 0},
        {"Ejpn_Wjpn_Pusa_Upcg_Lfac", 1},
        {"Ejpn_Wusa_Peur_Upcg_Lfac", 2},
        {"Ejpn_Wjpn_Paus_Upcg_Lfac", 3},
        {"Ejpn_Wjpn_Pjpn_Upcg_Lfac", 4},
        {"Ejpn_Wjpn_PJPN_Upcg_Lfac", 0},
        {"Ejpn_Wjpn_Pjp", 0},
        {"", 0},
    };
    for (const auto& [env, mode] : cases) EXPECT_EQ(CatalogueModeOfEnvironment(env), mode) << env;
}

// ---- The point ------------------------------------------------------------------------

// Working cylinders of the load step, halves away from zero: the displacement shows them.
TEST(SingleStagePoint, WorkingCylindersOfTheLoadStep) {
    struct Case {
        const char* seri;
        std::int16_t cyl, load, z;
    } const cases[] = {
        {"HA", 6, 50, 3},  {"HA", 6, 66, 4},   // 3.96
        {"HA", 6, 33, 2},                      // 1.98
        {"HA", 6, 75, 5},                      // 4.5, a half away from zero (not to the even 4)
        {"HA", 6, 25, 2},                      // 1.5
        {"HB", 8, 75, 6},  {"K", 12, 84, 10},  // 10.08
        {"HA", 4, 100, 4},
    };
    for (const Case& c : cases) {
        Input in{"R22", c.seri, c.cyl};
        in.load = c.load;
        SingleStageState s = Prepared(in);
        ASSERT_TRUE(Compute(s)) << Name(in);
        EXPECT_EQ(s.Vth, Displacement(c.seri, in.rpm, c.z)) << Name(in);
        EXPECT_NE(s.Vth, Displacement(c.seri, in.rpm, static_cast<std::int16_t>(c.z - 1))) << Name(in);
    }
}

// Every result against the definitions it is built from, on a spread of series, refrigerants,
// boosters, oil coolers, part loads, superheat splits and pressure drops. The drops and the
// split make it visible which pressure and temperature each property is taken at.
TEST(SingleStagePoint, ResultsAreConsistent) {
    std::vector<Input> cases = {
        {"R22", "HA", 6},
        {"AMMONIA", "HA", 8, 75, 1000, -20, 40, 8, 5, 3, 0.1f, 0.3f},
        {"R404A", "HB", 12, 66, 900, -30, 35, 10, 4, 5, 0.05f, 0.2f, kItem2},
        {"R134a", "HJ", 6, 100, 1500, 0, 45, 5, 5, 5, 0.1f, 0.5f},
        {"AMMONIA", "A", 4, 50, 1200, -15, 35, 5, 0, 5, 0.2f, 0, kItem1, kItem1},
        {"R22", "B", 16, 25, 1000, -35, 30, 6, 2, 0, 0.02f, 0.1f, kItem2},
        {"PROPANE", "J", 8, 100, 1100, -20, 40, 3, 3, 8},
        {"AMMONIA", "C", 6, 100, 1500, -10, 35, 5, 5, 5, 0, 0, kItem1, kItem1},
        {"R134a", "C", 8, 50, 1800, -5, 40, 5, 3, 5, 0.1f, 0.2f},
        {"AMMONIA", "K", 12, 66, 1200, -25, 35, 5, 5, 5, 0.1f, 0.2f},
        {"AMMONIA", "K", 6, 100, 1200, -40, -5, 5, 5, 5, 0.05f, 0.1f, kItem2},
        {"R22", "K", 8, 100, 1400, -10, 45, 5, 5, 5, 0, 0, kItem1, kItem1},
        {"R507A", "K", 4, 100, 1400, -40, 0, 5, 5, 5, 0, 0, kItem0},
        {"AMMONIA", "L", 8, 50, 1000, -10, 35, 10, 7, 5, 0.1f, 0.2f},
        {"R22", "L", 6, 100, 1000, -45, -5, 5, 5, 5, 0, 0, kItem2, kItem1},
        {"R404A", "HA", 2, 100, 1500, -5, 50, 15, 15, 10, 0.2f, 0.5f, kItem0, kItem1},
    };
    for (const Input& in : cases) {
        SCOPED_TRACE(Name(in));
        SingleStageState s = Prepared(in);
        const std::int16_t dx = s.OilCoolerDX;
        ASSERT_TRUE(Compute(s));
        EXPECT_EQ(s.PointValid, -1);

        const std::int16_t z = static_cast<std::int16_t>(std::round(in.cyl * in.load / 100.0));
        EXPECT_EQ(s.Vth, Displacement(in.seri, in.rpm, z));
        EXPECT_TRUE(Near(s.SuctionVolume, static_cast<double>(s.Vth) * s.Ev));
        const float vs = static_cast<float>(P().Zsvol(in.ref, s.Ts, s.Ps));
        EXPECT_TRUE(Near(s.Flow, s.SuctionVolume / static_cast<double>(vs)));
        EXPECT_EQ(s.DischargeFlow, s.Flow);

        // Refrigerating effect: vapour at the evaporator outlet (Te + evaporator superheat, Pe)
        // less liquid at Tc - Sc; a direct-expansion oil cooler takes its heat from it.
        const float hG = static_cast<float>(P().Zgent(in.ref, s.Te + s.ShEvap, s.Pe));
        const float hL = static_cast<float>(P().Zlent(in.ref, s.Tc - s.Sc));
        const double effect = static_cast<double>(s.Flow) * (static_cast<double>(hG) - hL);
        EXPECT_TRUE(Near(s.Capacity + (dx == -1 ? s.OilCoolerHeat : 0.0), effect, 4e-6));
        EXPECT_TRUE(Near(s.Cop, s.Capacity * 1.163 / 1000 / s.ShaftPower));

        float Td = -1;
        CalcDischargeTemp(P(), in.ref, in.seri, s.BoosterFlag, kScreenDigit, s.Ts, s.Ps, s.Pd, s.Rpm, Td);
        EXPECT_EQ(s.Td, Td);
        const float Tsat = static_cast<float>(P().Ztemp(in.ref, s.Pd));
        EXPECT_TRUE(Near(s.DischargeVolume, s.Flow * P().Zsvol(in.ref, std::max(s.Td, Tsat), s.Pd)));
        EXPECT_GT(s.Capacity, 0);
        EXPECT_GT(s.ShaftPower, 0);
        EXPECT_GT(s.Ev, 0);
        EXPECT_EQ(s.ModelName, BuildModelName(in.ref, in.cyl, in.seri, s.BoosterFlag));
    }
}

// The family routine, then the catalogue of the region in the environment text, then the
// user's factors.
TEST(SingleStagePoint, CatalogueModeAndCorrectionFactors) {
    struct Case {
        Input in;
        const char* env;
        std::int16_t mode;
    } const cases[] = {
        {{"AMMONIA", "HA", 6}, "Ejpn_Wjpn_Pusa_Upcg_Lfac", 1},
        {{"R22", "HB", 8, 100, 1000, -40, 30, 5, 5, 5, 0, 0, kItem2}, "Ejpn_Wjpn_Peur_Upcg_Lfac", 2},
        {{"R22", "K", 6}, "Ejpn_Wjpn_Pjpn_Upcg_Lfac", 4},
        {{"AMMONIA", "L", 8}, "Ejpn_Wjpn_Paus_Upcg_Lfac", 3},
        {{"R22", "HA", 6}, "Ejpn_Wjpn_Pxxx_Upcg_Lfac", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Name(c.in) + " " + c.env);
        SingleStageState lab = Prepared(c.in);
        ASSERT_TRUE(Compute(lab, kLab));
        SingleStageState s = Prepared(c.in);
        s.VolEffFactor = 0.9f;
        s.PowerFactor = 1.1f;
        ASSERT_TRUE(Compute(s, c.env));
        float ev = lab.Ev, W = lab.ShaftPower;
        ApplyCatalogueFactors(kScreenDigit, c.in.ref, c.in.seri, s.BoosterFlag, c.mode, ev, W);
        EXPECT_TRUE(Near(s.Ev, ev * 0.9));
        EXPECT_TRUE(Near(s.ShaftPower, W * 1.1));
        if (c.mode != 0) {
            EXPECT_NE(ev, lab.Ev);  // the case does exercise the region's factors
        }
        EXPECT_TRUE(Near(s.Flow, lab.Flow * (s.Ev / static_cast<double>(lab.Ev)), 4e-6));
    }
}

TEST(SingleStagePoint, DirectExpansionOilCoolerReducesCapacity) {
    for (const char* seri : {"HA", "HB", "C", "L"}) {
        Input in{"AMMONIA", seri, 6};
        in.oilCooler = kItem1;
        SingleStageState dx = Prepared(in);
        in.oilCooler = kItem2;
        SingleStageState water = Prepared(in);
        ASSERT_TRUE(Compute(dx));
        ASSERT_TRUE(Compute(water));
        ASSERT_GT(water.OilCoolerHeat, 0) << seri;
        EXPECT_EQ(dx.OilCoolerHeat, water.OilCoolerHeat) << seri;
        EXPECT_EQ(dx.Flow, water.Flow) << seri;
        EXPECT_TRUE(Near(water.Capacity - dx.Capacity, dx.OilCoolerHeat, 1e-3)) << seri;
        EXPECT_LT(dx.Cop, water.Cop) << seri;
    }
}

// Heat routines by series, with the screen's oil temperature of 45 degC.
TEST(SingleStagePoint, OilCoolerHeatOfTheSeries) {
    const Input cases[] = {
        {"R22", "HA", 12},
        {"AMMONIA", "HB", 12},
        {"R404A", "J", 8},
        {"AMMONIA", "C", 4, 100, 1200, -40, 35},
        {"R22", "C", 4},
        {"R22", "K", 8},
        {"AMMONIA", "K", 12, 100, 1500, -20, 40},
        {"R22", "L", 6},
        {"AMMONIA", "L", 8},
    };
    for (const Input& in : cases) {
        SCOPED_TRACE(Name(in));
        SingleStageState s = Prepared(in);
        ASSERT_TRUE(Compute(s)) << Name(in);
        EXPECT_EQ(s.OilTemp, 45);
        float want = -1;
        const std::string_view seri = in.seri;
        if (seri == "C")
            CalcOilCoolerHeatSmallBoreSeries(in.ref, s.Te, want);
        else if (seri == "K")
            CalcOilCoolerHeatBore85Series(P(), in.ref, s.Rpm, s.Pd, s.Ps, s.Ts, s.Cyl, want);
        else if (seri == "L")
            CalcOilCoolerHeatBore115Series(in.ref, s.Rpm, s.Pd, s.Ps, s.Ts, s.Cyl, want);
        else
            CalcOilCoolerHeatMainAndOldSeries(seri, s.Cyl, in.ref, s.Rpm, s.Te, 45, want);
        EXPECT_EQ(s.OilCoolerHeat, want) << Name(in);
    }
}

// Series K without an oil cooler by its table (R22) but with heat to reject gets a
// water-cooled one; without heat, or with a cooler chosen, the flag stays.
TEST(SingleStagePoint, SeriesKWithHeatGetsAWaterCooledOilCooler) {
    struct Case {
        Input in;
        bool heat;
        std::int16_t water;
    } const cases[] = {
        {{"R22", "K", 6, 100, 1500, -40, 50}, true, -1},  // high pressure ratio: oil above 70 degC
        {{"R22", "K", 6, 100, 1000, 0, 25}, false, 0},
        {{"R22", "K", 6, 100, 1500, -40, 50, 0, 0, 5, 0, 0, kItem1, kItem1}, true, 0},  // direct expansion
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Name(c.in));
        SingleStageState s = Prepared(c.in);
        ASSERT_EQ(s.OilCoolerWater, 0);
        ASSERT_TRUE(Compute(s)) << Name(c.in);
        EXPECT_EQ(s.OilCoolerHeat > 0, c.heat) << Name(c.in) << " heat " << s.OilCoolerHeat;
        EXPECT_EQ(s.OilCoolerWater, c.water) << Name(c.in);
        if (c.heat) {
            EXPECT_GE(s.OilCoolerHeat, 500);
        }
    }
}

// R134a on HB follows the ideal discharge temperature, which stays below the saturation
// temperature at Pd for a saturated suction gas: the discharge volume is that of saturated
// vapour then.
TEST(SingleStagePoint, DischargeBelowSaturationUsesSaturatedVapour) {
    const Input in{"R134a", "HB", 8, 100, 1000, 10, 50};
    SingleStageState s = Prepared(in);
    ASSERT_TRUE(Compute(s));
    const float Tsat = static_cast<float>(P().Ztemp(in.ref, s.Pd));
    ASSERT_LT(s.Td, Tsat - 1);
    EXPECT_TRUE(Near(s.DischargeVolume, s.Flow * P().Zsvol(in.ref, Tsat, s.Pd)));

    // With enough superheat the discharge gas is above saturation and is taken as it is.
    Input hot = in;
    hot.Sh = 40;
    SingleStageState h = Prepared(hot);
    ASSERT_TRUE(Compute(h));
    ASSERT_GT(h.Td, Tsat + 1);
    EXPECT_TRUE(Near(h.DischargeVolume, h.Flow * P().Zsvol(in.ref, h.Td, h.Pd)));
}

// Torques at the lowest capacity step of the model, a half to the even neighbour; the
// evaporating pressure is the saturation pressure at Te (before the suction drop).
TEST(SingleStagePoint, TorquesAtTheLowestCapacityStep) {
    struct Case {
        const char* seri;
        std::int16_t cyl, zmin;
    } const cases[] = {
        {"HA", 6, 2},   // 33 %: 1.98
        {"HA", 8, 2},   // 25 %
        {"HA", 2, 2},   // one step only
        {"HJ", 4, 2},   // 50 %
        {"HB", 12, 4},  // 33 %: 3.96
        {"HB", 16, 4},  // 25 %
        {"L", 6, 2},
    };
    for (const Case& c : cases) {
        Input in{"R22", c.seri, c.cyl, 100, 1200, -15, 35, 5, 5, 5, 0.2f, 0.3f};
        SingleStageState s = Prepared(in);
        ASSERT_TRUE(Compute(s)) << Name(in);
        const float Pe0 = static_cast<float>(P().Zpres(in.ref, in.Te));
        const ShaftTorques want =
            CalcShaftTorques(c.zmin, c.cyl, c.seri, in.ref, s.Rpm, Pe0, s.ShaftPower, kScreenDigit, 0);
        const ShaftTorques got = GlobalTorques();
        EXPECT_EQ(got.gTorqueTo, want.gTorqueTo) << Name(in);
        EXPECT_EQ(got.gTorqueTb, want.gTorqueTb) << Name(in);
        EXPECT_EQ(got.gTorqueToL, want.gTorqueToL) << Name(in);
        EXPECT_EQ(got.gTorqueTbL, want.gTorqueTbL) << Name(in);
        EXPECT_EQ(got.gTorqueTu, want.gTorqueTu) << Name(in);
        EXPECT_EQ(got.gTorqueTf, want.gTorqueTf) << Name(in);
        EXPECT_GT(got.gTorqueTf, 0) << Name(in);
        if (c.zmin < c.cyl) {
            const ShaftTorques other = CalcShaftTorques(static_cast<std::int16_t>(c.zmin + 1), c.cyl, c.seri,
                                                        in.ref, s.Rpm, Pe0, s.ShaftPower, kScreenDigit, 0);
            EXPECT_NE(got.gTorqueTu, other.gTorqueTu) << Name(in);
        }
    }

    // Series C takes its table values; series K and the old series have none.
    struct Fixed {
        const char* seri;
        std::int16_t cyl;
        float To, Tu;
    } const fixed[] = {{"C", 4, 1.2f, 2.3f}, {"C", 8, 1.6f, 2.8f}, {"K", 6, 0, 0}, {"B", 8, 0, 0}};
    for (const Fixed& f : fixed) {
        SingleStageState s = Prepared({"AMMONIA", f.seri, f.cyl});
        ASSERT_TRUE(Compute(s)) << f.seri;
        EXPECT_EQ(Program().gTorqueTo, f.To) << f.seri;
        EXPECT_EQ(Program().gTorqueTu, f.Tu) << f.seri;
    }
}

// A point that cannot be computed is invalid with every result 0, whatever the previous
// point left, and the next good point is valid again.
TEST(SingleStagePoint, FailedPointIsInvalidWithZeroResults) {
    struct Case {
        const char* why;
        Input in;
        void (*spoil)(SingleStageState&);
    } const cases[] = {
        {"no curve for R134a on A", {"R134a", "A", 6}, nullptr},
        {"no curve for R134a booster on HJ",
         {"R134a", "HJ", 6, 100, 1200, -10, 35, 0, 0, 5, 0, 0, kItem2},
         nullptr},
        {"series without a family (model search frame open)",
         {"R22", "HA", 6},
         [](SingleStageState& s) { s.Seri = "Select"; }},
        {"zero shaft power", {"R22", "HA", 6}, [](SingleStageState& s) { s.PowerFactor = 0; }},
        {"speed 0", {"R22", "HA", 6}, [](SingleStageState& s) { s.Rpm = 0; }},
        {"discharge pressure 0", {"R22", "HA", 6}, [](SingleStageState& s) { s.Pd = 0; }},
        {"suction pressure 0", {"R22", "K", 6}, [](SingleStageState& s) { s.Ps = 0; }},
        {"evaporating temperature NaN",
         {"R22", "HA", 6},
         [](SingleStageState& s) { s.Te = std::numeric_limits<float>::quiet_NaN(); }},
        {"suction temperature infinite",
         {"AMMONIA", "L", 6},
         [](SingleStageState& s) { s.Ts = std::numeric_limits<float>::infinity(); }},
        {"speed beyond any machine", {"R22", "HB", 8}, [](SingleStageState& s) { s.Rpm = 3e38f; }},
        {"refrigerant the library does not know",
         {"R22", "HA", 6},
         [](SingleStageState& s) { s.Ref = "R999"; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // A good point first, so that stale results and torques would show.
        SingleStageState s = Prepared({"R22", "HA", 6});
        ASSERT_TRUE(Compute(s));
        ASSERT_GT(Program().gTorqueTf, 0);
        const SingleStageState fresh = Prepared(c.in);
        s.Ref = fresh.Ref;
        s.Seri = fresh.Seri;
        s.Cyl = fresh.Cyl;
        s.Te = fresh.Te;
        s.Pe = fresh.Pe;
        s.Ts = fresh.Ts;
        s.Ps = fresh.Ps;
        s.Pd = fresh.Pd;
        s.BoosterFlag = fresh.BoosterFlag;
        s.OilCoolerNeeded = fresh.OilCoolerNeeded;
        s.OilCoolerDX = fresh.OilCoolerDX;
        s.OilCoolerWater = fresh.OilCoolerWater;
        if (c.spoil) c.spoil(s);

        EXPECT_FALSE(Compute(s));
        EXPECT_EQ(s.PointValid, 0);
        for (float v :
             {s.Td, s.Vth, s.Ev, s.ShaftPower, s.SuctionVolume, s.Flow, s.DischargeFlow, s.DischargeVolume,
              s.Capacity, s.OilCoolerHeat, s.Cop, Program().gTorqueTo, Program().gTorqueTb,
              Program().gTorqueToL, Program().gTorqueTbL, Program().gTorqueTu, Program().gTorqueTf})
            EXPECT_EQ(v, 0);
        EXPECT_EQ(s.OilCoolerWater, fresh.OilCoolerWater);
        EXPECT_EQ(s.ModelName, BuildModelName(s.Ref, s.Cyl, s.Seri, s.BoosterFlag));
    }

    SingleStageState again = Prepared({"R22", "HA", 6});
    again.Seri = "Select";
    ASSERT_FALSE(Compute(again));
    again.Seri = "HA";
    EXPECT_TRUE(Compute(again));
    EXPECT_EQ(again.PointValid, -1);
    EXPECT_GT(again.Capacity, 0);
}

// ---- Sweep over the envelope ----------------------------------------------------------

// Every single-stage series (J with them), every refrigerant the series may run on among the
// library's names, every cylinder count, full and lowest load, the three valve settings and
// a grid of Te -50..+10 degC, Tc 20..50 degC, 400..1800 rpm: a valid point has every result
// finite, an invalid one every result 0; nothing is NaN or infinite.
TEST(SingleStagePoint, SweepFindsNoNaNOrInfinity) {
    const char* const series[] = {"HA", "HB", "HJ", "C", "K", "L", "A", "B", "J"};
    const char* const refrigerants[] = {"AMMONIA",   "R22",   "R134a", "R404A", "R507A", "PROPANE",
                                        "PROPYLENE", "R11",   "R12",   "R13",   "R13B1", "R14",
                                        "R113",      "R114",  "R142b", "R152a", "R23",   "R502",
                                        "R503",      "R410A", "R12B1", "R500"};
    const char* const environments[] = {"Ejpn_Wjpn_Plab_Upcg_Lfac", "Ejpn_Wjpn_Pusa_Upcg_Lfac",
                                        "Ejpn_Wjpn_Peur_Upcg_Lfac", "Ejpn_Wjpn_Paus_Upcg_Lfac",
                                        "Ejpn_Wjpn_Pjpn_Upcg_Lfac"};
    std::map<std::string, int> invalid;  // by "series refrigerant valve"
    std::map<std::string, int> total;    // likewise
    std::map<std::string, int> valid;    // by series
    int points = 0;
    for (const char* seri : series)
        for (const char* ref : refrigerants) {
            const int cylinderCount = static_cast<int>(rt::Val(CylinderCountOption(seri, 0).value_or("0")));
            for (int ci = 1; ci <= cylinderCount; ++ci) {
                const auto cyl = static_cast<std::int16_t>(rt::Val(*CylinderCountOption(seri, ci)));
                if (IsRefrigerantAllowed(ref, seri, cyl) != -1) continue;
                const auto steps =
                    static_cast<std::int16_t>(rt::Val(LoadStepPercent(seri, cyl, 0).value_or("0")));
                ASSERT_GE(steps, 1) << seri << " " << cyl;
                for (const std::int16_t step : {std::int16_t{1}, steps})
                    for (int valve = 0; valve < 3; ++valve)
                        for (int i = 0; i <= 12; ++i)
                            for (int j = 0; j <= 6; ++j)
                                for (int m = 0; m <= 4; ++m) {
                                    Input in{ref, seri, cyl};
                                    in.load =
                                        static_cast<std::int16_t>(rt::Val(*LoadStepPercent(seri, cyl, step)));
                                    in.Te = -50.0f + 5 * i;
                                    in.Tc = 20.0f + 5 * j;
                                    in.rpm = 400.0f + 350 * m;
                                    in.Sh = 8;
                                    in.ShEvap = 5;
                                    in.suctionDrop = 0.02f;
                                    in.dischargeDrop = 0.2f;
                                    in.valve = valve == 0 ? kItem0 : valve == 1 ? kItem1 : kItem2;
                                    in.oilCooler = (i + j) % 3 == 0   ? kItem0
                                                   : (i + j) % 3 == 1 ? kItem1
                                                                      : kItem2;
                                    SingleStageState s = Prepared(in);
                                    ++points;
                                    const std::string key =
                                        std::string(seri) + " " + ref + " valve" + std::to_string(valve);
                                    ++total[key];
                                    const bool ok = Compute(s, environments[(i + j + m) % 5]);
                                    const float results[] = {s.Td,
                                                             s.Vth,
                                                             s.Ev,
                                                             s.ShaftPower,
                                                             s.SuctionVolume,
                                                             s.Flow,
                                                             s.DischargeFlow,
                                                             s.DischargeVolume,
                                                             s.Capacity,
                                                             s.OilCoolerHeat,
                                                             s.Cop,
                                                             Program().gTorqueTo,
                                                             Program().gTorqueTb,
                                                             Program().gTorqueToL,
                                                             Program().gTorqueTbL,
                                                             Program().gTorqueTu,
                                                             Program().gTorqueTf};
                                    for (float v : results) {
                                        ASSERT_TRUE(std::isfinite(v)) << Name(in);
                                        if (!ok) {
                                            ASSERT_EQ(v, 0) << Name(in);
                                        }
                                    }
                                    ASSERT_EQ(s.PointValid, ok ? -1 : 0);
                                    if (ok)
                                        ++valid[seri];
                                    else
                                        ++invalid[key];
                                }
            }
        }
    for (const auto& [what, count] : invalid) std::printf("  invalid: %s x %d\n", what.c_str(), count);
    std::printf("  %d points\n", points);
    // Only R134a fails: everywhere on A, B and J and as an HJ booster, which have no curve for
    // it, and elsewhere only where the curves put the discharge gas beyond the reach of its
    // property correlation (above about 100 degC at the high pressure ratios of the grid).
    for (const auto& [what, count] : invalid)
        EXPECT_NE(what.find(" R134a "), std::string::npos) << what << " x " << count;
    for (const char* key : {"A R134a valve0", "B R134a valve1", "J R134a valve2", "HJ R134a valve2"})
        EXPECT_EQ(invalid[key], total[key]) << key;
    for (const char* seri : series) EXPECT_GT(valid[seri], 1000) << seri;
}

}  // namespace
