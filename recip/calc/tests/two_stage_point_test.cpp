// One point of each two-stage screen: preparation, the stage routines as the point calls
// them, the balance cases, the results after convergence, failures and the compound
// screen's own rules.

#include <gtest/gtest.h>

#include "recip/calc/tests/two_stage_point_support.h"

using namespace verko;
using namespace verko::recip;
using namespace verko::recip::twostagetest;

namespace {

// ---- Preparation ---------------------------------------------------------------------------

TEST(UnitTwoStagePoint, CylinderCodeSplitsTheStagesAndTheLoadUnloadsTheLowStageOnly) {
    // Load is a percentage of the low-stage cylinders, while the high stage keeps its full number.
    // Code 62 at 66 % gives 6 x 0.66 = 3.96, so 4 cylinders work below and 2 above.
    struct Row {
        const char* seri;
        std::int16_t cyl, load;
        std::int16_t aL, nH;  // working low-stage cylinders, high-stage cylinders
    } rows[] = {
        {"HA", 42, 100, 4, 2}, {"HA", 62, 100, 6, 2}, {"HB", 124, 100, 12, 4}, {"HB", 62, 50, 3, 2},
        {"HB", 62, 66, 4, 2},  {"HB", 124, 33, 4, 4}, {"A", 42, 50, 2, 2},     {"B", 124, 50, 6, 4},
        {"HB", 62, 75, 5, 2},  {"HB", 62, 25, 2, 2},  // 4.5 and 1.5: halves away from zero
    };
    for (const Row& r : rows) {
        auto s = UnitPoint("R22", r.seri, r.cyl, -30, 35, 1100);
        s.Load = r.load;
        // The return value is left aside, since the displacements are what is checked. They can be
        // compared exactly because the expected value comes from the same displacement routine
        // with the same arguments.
        CalcUnitTwoStagePoint(P(), s, {}, 1, kEnvLab);
        EXPECT_EQ(s.VthLow, Displacement(r.seri, 1100, r.aL)) << r.seri << r.cyl << " " << r.load;
        EXPECT_EQ(s.VthHigh, Displacement(r.seri, 1100, r.nH)) << r.seri << r.cyl << " " << r.load;
    }
}

TEST(CompoundTwoStagePoint, EachMachineWorksItsOwnLoadStep) {
    // The compound screen gives plain cylinder counts instead of a code, and the load applies to
    // either machine: 6 cylinders at 33 % give 1.98, so 2 work, and at 75 % give 4.5, so 5 work.
    struct Row {
        std::int16_t cylLow, loadLow, cylHigh, loadHigh;
        std::int16_t aL, aH;
    } rows[] = {{8, 100, 4, 100, 8, 4},
                {6, 50, 4, 50, 3, 2},
                {6, 66, 6, 33, 4, 2},
                {8, 75, 6, 66, 6, 4},
                {6, 75, 6, 25, 5, 2}};
    for (const Row& r : rows) {
        auto s = CompoundPoint("R22", "HB", r.cylLow, "HA", r.cylHigh);
        s.LoadLow = r.loadLow;
        s.LoadHigh = r.loadHigh;
        // Different speeds and series for the two machines make a mix-up between them show in the
        // displacements.
        s.RpmLow = 1200;
        s.RpmHigh = 900;
        CalcCompoundTwoStagePoint(P(), s, {}, 2, kEnvLab, 5);
        EXPECT_EQ(s.VthLow, Displacement("HB", 1200, r.aL)) << r.cylLow << " " << r.loadLow;
        EXPECT_EQ(s.VthHigh, Displacement("HA", 900, r.aH)) << r.cylHigh << " " << r.loadHigh;
    }
}

TEST(UnitTwoStagePoint, RegionWordOtherThanTheFiveGivesTheExperimentalFormulas) {
    // Starts from a fresh state on each run, so no Tsh left by an earlier calculation can shift
    // the figures.
    auto run = [](std::string_view env) {
        auto s = UnitPoint("R22", "HB", 62);
        EXPECT_TRUE(CalcUnitTwoStagePoint(P(), s, {}, 1, env));
        return std::pair{s.Capacity, s.ShaftPower};
    };
    const auto lab = run(kEnvLab);
    // If both settings gave the same figures, the equalities below would prove nothing about the
    // choice of formulas.
    ASSERT_NE(lab, run(kEnvJpn));  // the catalogue factors do change this point
    EXPECT_EQ(run("Ejpn_Wjpn_Pxyz_Upcg_Lfac"), lab);
    EXPECT_EQ(run("Ejpn_Wjpn_plab_Upcg_Lfac"), lab);
    EXPECT_EQ(run(""), lab);
}

// ---- The stage routines, as the point calls them ------------------------------------------

// The last trial pressure the point evaluated, the Tsh its stage curves got and the last
// mixed-gas temperature it evaluated.
struct LastTrial {
    // Tsh is what the stage curves were given in the last round and T what that round then found
    // for the same gas. The two can differ slightly, so the expected values must use the right one
    // of them.
    float x, Tsh, T, Tm;
};
LastTrial Last(const TwoStageIterationLog& log, const std::string& ref) {
    // Needs a log with at least one trial and one temperature in it; the callers first assert that
    // the point succeeded.
    const TwoStageTrial& t = log.back();
    // Tm is worked out again as the saturation temperature at the last trial pressure. The final
    // Pm of the state may lie slightly off x and would not reproduce the stage results as closely.
    return {t.x, t.TshIn, t.temperatures.back(), F32(P().Ztemp(ref, t.x))};
}

// Recomputes the last round by calling the routines directly and compares the results with the
// point. A swapped argument, a wrong routine or a mistaken cylinder number for a series would show
// as a difference.
TEST(UnitTwoStagePoint, StageRoutinesGetTheirArgumentsByTheSeries) {
    struct Row {
        const char* seri;
        std::int16_t cyl, load;
        const char* ref;
        // aL counts the working low-stage cylinders, nL the installed ones and nH the high-stage
        // ones. HA 62 at 50 % gives 3, 6 and 2. The high stage has no unloading here, so its
        // routines get nH twice.
        std::int16_t aL, nL, nH;
    } rows[] = {
        {"HA", 42, 100, "R22", 4, 4, 2},     {"HA", 62, 50, "AMMONIA", 3, 6, 2},
        {"HB", 124, 50, "R22", 6, 12, 4},    {"A", 62, 100, "R22", 6, 6, 2},
        {"B", 42, 50, "R404A", 2, 4, 2},     {"C", 62, 100, "R22", 6, 6, 2},
        {"C", 62, 66, "AMMONIA", 4, 6, 2},   {"DV", 62, 66, "R22", 4, 6, 2},
        {"DV", 42, 100, "AMMONIA", 4, 4, 2}, {"DVH", 62, 100, "AMMONIA", 6, 6, 2},
        {"DVX", 62, 100, "R22", 6, 6, 2},
    };
    constexpr float n = 1150;
    for (const Row& r : rows) {
        const std::string what = std::string(r.seri) + " " + std::to_string(r.cyl) + " " + r.ref;
        auto s = UnitPoint(r.ref, r.seri, r.cyl, -30, 35, n);
        s.Load = r.load;
        // Superheat, subcooling, correction factors and oil temperature get distinct values, so
        // that a value ignored or put in the wrong place changes the result.
        s.Shm = 3;
        s.Scm = 4;
        s.ShEvap = 2;
        s.VolEffFactor = 0.95f;
        s.PowerFactor = 1.05f;
        s.OilTemp = 50;
        // Start value for the high-stage suction temperature in the first round.
        s.Tsh = 20;
        TwoStageIterationLog log;
        ASSERT_TRUE(CalcUnitTwoStagePoint(P(), s, {}, 1, kEnvJpn, &log)) << what;
        const LastTrial t = Last(log, r.ref);
        EXPECT_EQ(s.Tm, t.Tm) << what;

        float evL = 0, wL = 0, evH = 0, wH = 0, W = 0;
        const std::string seri = r.seri;
        // For these series one routine returns both efficiencies, high stage first, and the total
        // power. It takes the catalogue mode 4 itself, so the separate factors below are not
        // applied.
        if (seri == "DV" || seri == "DVH" || seri == "DVX") {
            CalcPerfTwoStageUnit(P(), 4, r.ref, seri, n, r.aL, r.nL, s.Te, t.Tm, s.Tc, s.Ts, t.Tsh, s.Ps, t.x,
                                 s.Pd, evH, evL, W);
        } else {
            // The flag after the series name is -1 for the low stage and 0 for the high stage. The
            // low stage works from Te at Ps up to Tm at x, the high stage from Tm at x up to Tc at
            // Pd.
            if (seri == "A" || seri == "B") {
                CalcPerfOldSeries(P(), r.ref, seri, -1, 1, r.aL, r.nL, n, s.Ts, s.Te, t.Tm, s.Ps, t.x, evL,
                                  wL);
                CalcPerfOldSeries(P(), r.ref, seri, 0, 1, r.nH, r.nH, n, t.Tsh, t.Tm, s.Tc, t.x, s.Pd, evH,
                                  wH);
            } else if (seri == "C") {
                // The argument order differs from the other series: evaporating and condensing
                // temperatures come before the suction temperature.
                CalcPerfSmallBoreSeries(P(), r.ref, -1, r.aL, r.nL, n, s.Te, t.Tm, s.Ts, s.Ps, t.x, evL, wL);
                CalcPerfSmallBoreSeries(P(), r.ref, 0, r.nH, r.nH, n, t.Tm, s.Tc, t.Tsh, t.x, s.Pd, evH, wH);
            } else {
                CalcPerfCurrentMainSeries(P(), r.ref, seri, -1, 1, r.aL, r.nL, n, s.Ts, s.Te, t.Tm, s.Ps, t.x,
                                          evL, wL);
                CalcPerfCurrentMainSeries(P(), r.ref, seri, 0, 1, r.nH, r.nH, n, t.Tsh, t.Tm, s.Tc, t.x, s.Pd,
                                          evH, wH);
            }
            // Factors are applied to each stage before the powers are added, because they are
            // looked up with the stage flag.
            ApplyCatalogueFactors(1, r.ref, seri, -1, 4, evL, wL);
            ApplyCatalogueFactors(1, r.ref, seri, 0, 4, evH, wH);
            W = wL + wH;
        }
        // The screen's own factors come on top of the curves. The product is rounded to float in
        // the point, hence a small tolerance instead of equality.
        EXPECT_TRUE(Close(s.EvLow, evL * 0.95, 1e-6)) << what;
        EXPECT_TRUE(Close(s.EvHigh, evH * 0.95, 1e-6)) << what;
        EXPECT_TRUE(Close(s.ShaftPower, W * 1.05, 1e-6)) << what;

        float TdL = 0, TdH = 0;
        // The high-stage discharge temperature starts from t.T, the gas temperature found in the
        // last round, while the stage curves above used t.Tsh, the one that round began with.
        CalcDischargeTemp(P(), r.ref, seri, -1, 1, s.Ts, s.Ps, t.x, n, TdL);
        CalcDischargeTemp(P(), r.ref, seri, 0, 1, t.T, t.x, s.Pd, n, TdH);
        EXPECT_EQ(s.TdLow, TdL) << what;
        EXPECT_EQ(s.TdHigh, TdH) << what;

        float hL = 0, hH = 0;
        // For C the oil heat depends on refrigerant and evaporating temperature alone. The other
        // series take the installed cylinders nL, not the working ones, so unloading does not
        // reduce this heat.
        if (seri == "C") {
            CalcOilCoolerHeatSmallBoreSeries(r.ref, s.Te, hL);
            CalcOilCoolerHeatSmallBoreSeries(r.ref, t.Tm, hH);
        } else {
            CalcOilCoolerHeatMainAndOldSeries(seri, r.nL, r.ref, n, s.Te, 50, hL);
            CalcOilCoolerHeatMainAndOldSeries(seri, r.nH, r.ref, n, t.Tm, 50, hH);
        }
        EXPECT_TRUE(Close(s.OilCoolerHeat, D(hL) + hH, 1e-6)) << what;
        // The prefix test covers DV, DVH and DVX. For these and for C a positive heat is not
        // demanded.
        if (seri != "C" && seri.rfind("DV", 0) != 0) {
            EXPECT_GT(s.OilCoolerHeat, 0) << what;
        }
    }
}

// The stage routine of one compound machine as the table of the compound screen lists it.
void ExpectedCompoundStage(const std::string& ref, const std::string& seri, bool low, std::int16_t booster,
                           std::int16_t z, std::int16_t Z, float n, const CompoundState& s,
                           const LastTrial& t, float& ev, float& w) {
    // A series that matches no branch keeps zeros. In each branch the low stage runs between Te
    // and Tm, the high stage between Tm and Tc, with x as the pressure between them.
    ev = w = 0;
    const float x = t.x;
    if (seri == "A" || seri == "B" || seri == "J") {
        // z is the number of working cylinders and Z the number installed. For the high stage, Ts
        // and Ps give way to Tsh and x.
        if (low)
            CalcPerfOldSeries(P(), ref, seri, booster, 2, z, Z, n, s.Ts, s.Te, t.Tm, s.Ps, x, ev, w);
        else
            CalcPerfOldSeries(P(), ref, seri, booster, 2, z, Z, n, t.Tsh, t.Tm, s.Tc, x, s.Pd, ev, w);
    } else if (seri == "HA" || seri == "HJ" || seri == "HB") {
        if (low)
            CalcPerfCurrentMainSeries(P(), ref, seri, booster, 2, z, Z, n, s.Ts, s.Te, t.Tm, s.Ps, x, ev, w);
        else
            CalcPerfCurrentMainSeries(P(), ref, seri, booster, 2, z, Z, n, t.Tsh, t.Tm, s.Tc, x, s.Pd, ev, w);
    } else if (seri == "C") {
        // Temperatures come first here, then the suction temperature and the two pressures.
        if (low)
            CalcPerfSmallBoreSeries(P(), ref, booster, z, Z, n, s.Te, t.Tm, s.Ts, s.Ps, x, ev, w);
        else
            CalcPerfSmallBoreSeries(P(), ref, booster, z, Z, n, t.Tm, s.Tc, t.Tsh, x, s.Pd, ev, w);
    } else if (seri == "K") {
        if (low)
            CalcPerfBore85Series(P(), ref, booster, z, Z, n, s.Te, t.Tm, s.Ts, s.Ps, x, 6, ev, w);
        else
            CalcPerfBore85Series(P(), ref, booster, z, Z, n, t.Tm, s.Tc, t.Tsh, x, s.Pd, 6, ev, w);
    } else if (seri == "L") {
        // L takes its arguments as pairs, upper temperature before lower and upper pressure before
        // lower, and no suction temperature, so Tsh has no part in its curves.
        if (low)
            CalcPerfBore115Series(P(), ref, booster, t.Tm, s.Te, x, s.Ps, n, z, Z, ev, w);
        else
            CalcPerfBore115Series(P(), ref, booster, s.Tc, t.Tm, s.Pd, x, n, z, Z, ev, w);
    }
    // Factors follow the machine's own series, so a mixed pair such as HA below and L above gets
    // two different sets.
    ApplyCatalogueFactors(2, ref, seri, booster, 4, ev, w);
}

float ExpectedCompoundOilHeat(const std::string& ref, const std::string& seri, bool low, std::int16_t cyl,
                              float n, float oilTemp, const CompoundState& s, const LastTrial& t) {
    // The cylinder count is the installed one, independent of the load step. The oil temperature
    // matters only in the last branch.
    float heat = 0;
    const float x = t.x;
    if (seri == "C") {
        CalcOilCoolerHeatSmallBoreSeries(ref, low ? s.Te : t.Tm, heat);
    } else if (seri == "K") {
        // K and L need discharge pressure, suction pressure and suction temperature. For the high
        // stage that temperature is Tm + Shm, the intermediate vapour, and not the mixed-gas
        // temperature used for the discharge temperature.
        if (low)
            CalcOilCoolerHeatBore85Series(P(), ref, n, x, s.Ps, s.Ts, cyl, heat);
        else
            CalcOilCoolerHeatBore85Series(P(), ref, n, s.Pd, x, t.Tm + s.Shm, cyl, heat);
    } else if (seri == "L") {
        if (low)
            CalcOilCoolerHeatBore115Series(ref, n, x, s.Ps, s.Ts, cyl, heat);
        else
            CalcOilCoolerHeatBore115Series(ref, n, s.Pd, x, t.Tm + s.Shm, cyl, heat);
    } else {
        CalcOilCoolerHeatMainAndOldSeries(seri, cyl, ref, n, low ? s.Te : t.Tm, oilTemp, heat);
    }
    return heat;
}

// As for the unit screen, but the routine is chosen for each machine separately, so the rows
// include pairs of different series.
TEST(CompoundTwoStagePoint, StageRoutinesGetTheirArgumentsByEachMachinesSeries) {
    struct Row {
        const char* seriLow;
        std::int16_t cylLow, loadLow;
        const char* seriHigh;
        std::int16_t cylHigh, loadHigh;
        const char* ref;
        // Working cylinders after the load step: B 16 at 75 % gives 12, and K 12 at 66 % gives
        // 7.92, so 8.
        std::int16_t aL, aH;
    } rows[] = {
        {"A", 8, 50, "B", 4, 100, "R22", 4, 4},     {"J", 6, 100, "A", 4, 50, "R22", 6, 2},
        {"B", 16, 75, "J", 8, 100, "R404A", 12, 8}, {"HA", 6, 66, "HB", 4, 100, "AMMONIA", 4, 4},
        {"HJ", 8, 100, "HJ", 4, 100, "R22", 8, 4},  {"HB", 8, 100, "HA", 4, 50, "R404A", 8, 2},
        {"C", 8, 50, "C", 4, 100, "AMMONIA", 4, 4}, {"C", 8, 100, "C", 4, 100, "R22", 8, 4},
        {"K", 12, 66, "K", 6, 100, "R22", 8, 6},    {"K", 8, 100, "HA", 4, 100, "AMMONIA", 8, 4},
        {"L", 8, 50, "L", 4, 100, "AMMONIA", 4, 4}, {"HA", 8, 100, "L", 6, 100, "R22", 8, 6},
    };
    constexpr float nL = 1200, nH = 900;
    for (const Row& r : rows) {
        const std::string what = std::string(r.seriLow) + std::to_string(r.cylLow) + "/" + r.seriHigh +
                                 std::to_string(r.cylHigh) + " " + r.ref;
        auto s = CompoundPoint(r.ref, r.seriLow, r.cylLow, r.seriHigh, r.cylHigh);
        s.LoadLow = r.loadLow;
        s.LoadHigh = r.loadHigh;
        s.RpmLow = nL;
        s.RpmHigh = nH;
        // Only the high-stage oil temperature is changed. The low stage keeps 45, which is the
        // value its expected heat is computed with below.
        s.OilTempHigh = 50;
        s.Shm = 3;
        s.Scm = 4;
        s.VolEffFactor = 0.95f;
        s.PowerFactor = 1.05f;
        s.Tsh = 20;
        TwoStageIterationLog log;
        ASSERT_TRUE(CalcCompoundTwoStagePoint(P(), s, {}, 2, kEnvJpn, 6, &log)) << what;
        const LastTrial t = Last(log, r.ref);
        EXPECT_EQ(s.Tm, t.Tm) << what;

        float evL, wL, evH, wH;
        // The low stage runs with the booster flag -1 that SetConditions stored, while the high
        // stage gets 0.
        ExpectedCompoundStage(r.ref, r.seriLow, true, -1, r.aL, r.cylLow, nL, s, t, evL, wL);
        ExpectedCompoundStage(r.ref, r.seriHigh, false, 0, r.aH, r.cylHigh, nH, s, t, evH, wH);
        EXPECT_TRUE(Close(s.EvLow, evL * 0.95, 1e-6)) << what;
        EXPECT_TRUE(Close(s.EvHigh, evH * 0.95, 1e-6)) << what;
        EXPECT_TRUE(Close(s.ShaftPowerLow, wL * 1.05, 1e-6)) << what;
        EXPECT_TRUE(Close(s.ShaftPowerHigh, wH * 1.05, 1e-6)) << what;

        float TdL = 0, TdH = 0;
        // Each machine takes its own series and speed, and again the high stage starts from the
        // temperature the last round found.
        CalcDischargeTemp(P(), r.ref, r.seriLow, -1, 2, s.Ts, s.Ps, t.x, nL, TdL);
        CalcDischargeTemp(P(), r.ref, r.seriHigh, 0, 2, t.T, t.x, s.Pd, nH, TdH);
        EXPECT_EQ(s.TdLow, TdL) << what;
        EXPECT_EQ(s.TdHigh, TdH) << what;

        // Exact equality is possible because no screen factor touches the oil cooler heat.
        EXPECT_EQ(s.OilCoolerHeatLow, ExpectedCompoundOilHeat(r.ref, r.seriLow, true, r.cylLow, nL, 45, s, t))
            << what;
        EXPECT_EQ(s.OilCoolerHeatHigh,
                  ExpectedCompoundOilHeat(r.ref, r.seriHigh, false, r.cylHigh, nH, 50, s, t))
            << what;
    }
}

// ---- Balance cases ------------------------------------------------------------------------

TEST(UnitTwoStagePoint, BalanceCaseFollowsTheMenusAndTheSideLoad) {
    // Without balance the low-stage gas passes on unchanged, a gas cooler sets its temperature
    // directly, and mixing has to search for it.
    enum Case { kNoBalance, kGasCooler, kMixing };
    struct Row {
        // The gas cooler overrides the rest. Otherwise an intercooler, a direct-expansion oil
        // cooler or a positive side load is enough for mixing; the row with -50 shows that a
        // negative load counts as none.
        bool intCooler, gasCooler, oilDirect;
        float sideLoad;
        Case expected;
    } rows[] = {
        {false, false, false, 0, kNoBalance}, {false, false, false, -50, kNoBalance},
        {false, false, false, 800, kMixing},  {true, false, false, 0, kMixing},
        {false, false, true, 0, kMixing},     {true, false, true, 800, kMixing},
        {false, true, false, 0, kGasCooler},  {true, true, false, 0, kGasCooler},
        {true, true, true, 800, kGasCooler},  {false, true, true, 0, kGasCooler},
    };
    for (const Row& r : rows) {
        const std::string what = std::to_string(r.intCooler) + std::to_string(r.gasCooler) +
                                 std::to_string(r.oilDirect) + " " + std::to_string(r.sideLoad);
        auto s = UnitPoint("R22", "HA", 62);
        s.Shm = 2;
        s.SideLoad = r.sideLoad;
        TwoStageIterationLog log;
        ASSERT_TRUE(CalcUnitTwoStagePoint(P(), s, {r.intCooler, r.gasCooler, r.oilDirect}, 1, kEnvLab, &log))
            << what;
        // The list of temperatures from the last round shows which path was taken: a single entry
        // means the temperature was set directly, several mean that it was searched for.
        const std::vector<float>& T = log.back().temperatures;
        switch (r.expected) {
            case kNoBalance:
                EXPECT_EQ(T, std::vector<float>{s.TdLow}) << what;
                EXPECT_EQ(s.Tsh, s.TdLow) << what;
                break;
            case kGasCooler:
                EXPECT_EQ(T, std::vector<float>{s.Tm + s.Shm}) << what;
                EXPECT_EQ(s.Tsh, s.Tm + s.Shm) << what;
                break;
            case kMixing:
                // The search starts just below the low-stage discharge temperature with two trials
                // 0.02 apart, then needs at least one more. From 60 degC they would be 59.98 and
                // 59.96. F32 after each step repeats the point's own rounding.
                ASSERT_GE(T.size(), 3u) << what;
                EXPECT_EQ(T[0], F32(D(s.TdLow) - 0.02)) << what;
                EXPECT_EQ(T[1], F32(D(T[0]) - 0.02)) << what;
                break;
        }
    }
}

// Checks the two heats that depend on the menus: the gas cooler's from hdL down to hm, and the
// intercooler's on the liquid. Both are carried by the low-stage flow.
TEST(UnitTwoStagePoint, GasCoolerTakesTheLowStageGasDownToTheIntermediateVapour) {
    auto s = UnitPoint("R22", "HB", 62);
    s.Shm = 2;
    TwoStageIterationLog log;
    ASSERT_TRUE(CalcUnitTwoStagePoint(P(), s, {true, true, false}, 1, kEnvLab, &log));
    const float x = log.back().x;
    // Enthalpies are taken at the last trial pressure and rounded to float as in the point; at the
    // final Pm the tolerance of 1e-6 might be missed.
    const double hdL = F32(P().Zgent("R22", s.TdLow, x));
    const double hm = F32(P().Zgent("R22", s.Tm + s.Shm, x));
    EXPECT_EQ(s.Tsh, s.Tm + s.Shm);
    EXPECT_TRUE(Close(s.GasCoolHeat, s.FlowLow * (hdL - hm), 1e-6));
    EXPECT_GT(s.GasCoolHeat, 0);
    // The intercooler subcools the liquid to Tm + Scm.
    const double hc = F32(P().Zlent("R22", s.Tc - s.Sc));
    const double hIC = F32(P().Zlent("R22", s.Tm + s.Scm));
    EXPECT_TRUE(Close(s.SubcoolHeat, s.FlowLow * (hc - hIC), 1e-6));
}

TEST(UnitTwoStagePoint, WithoutBalanceOnlyADirectExpansionOilCoolerFlashesLiquid) {
    // The menus stay off in both runs, so the OilCoolerDX flag of the state alone decides whether
    // liquid is flashed.
    for (std::int16_t dx : {0, -1}) {
        auto s = UnitPoint("R22", "HA", 62);
        s.OilCoolerDX = dx;
        ASSERT_TRUE(CalcUnitTwoStagePoint(P(), s, {false, false, false}, 1, kEnvLab)) << dx;
        EXPECT_EQ(s.Tsh, s.TdLow);
        EXPECT_EQ(s.GasCoolHeat, 0);
        EXPECT_EQ(s.SubcoolHeat, 0);
        // The oil gives off heat with either type of cooler; the type decides only whether
        // refrigerant has to carry it.
        EXPECT_GT(s.OilCoolerHeat, 0);
        if (dx == 0) {
            EXPECT_EQ(s.FlowInter, 0);
            EXPECT_EQ(s.OilCoolerFlow, 0);
            EXPECT_EQ(s.OilCoolerVolume, 0);
        } else {
            EXPECT_GT(s.FlowInter, 0);
            // With no other flash source, the whole intermediate flow is that of the oil cooler.
            EXPECT_TRUE(Close(s.FlowInter, s.OilCoolerFlow, 1e-6));
            // Heat one unit of liquid takes up on its way from the condenser to the superheated
            // intermediate vapour. It is asked at the final Pm and not at the last trial pressure,
            // hence the wider tolerance of 1e-4 below.
            const double dh = F32(P().Zgent("R22", s.Tm + s.Shm, s.Pm)) - F32(P().Zlent("R22", s.Tc - s.Sc));
            EXPECT_TRUE(Close(s.OilCoolerFlow, s.OilCoolerHeat / dh, 1e-4));
        }
    }
}

// ---- Results after convergence ------------------------------------------------------------

TEST(UnitTwoStagePoint, ResultsFollowFromTheLastTrial) {
    // A side load together with an intercooler gives a mixing case in which several flash shares
    // appear at once.
    auto s = UnitPoint("R22", "HB", 124, -35, 40);
    s.SideLoad = 2500;
    s.Shm = 2;
    s.ShEvap = 3;
    TwoStageIterationLog log;
    ASSERT_TRUE(CalcUnitTwoStagePoint(P(), s, {true, false, false}, 1, kEnvLab, &log));
    const float x = log.back().x;
    const double hm = F32(P().Zgent("R22", s.Tm + s.Shm, x));
    const double hc = F32(P().Zlent("R22", s.Tc - s.Sc));
    const double vs = F32(P().Zsvol("R22", s.Ts, s.Ps));
    // A heat load becomes a flow through the enthalpy rise hm - hc, the same rise that serves the
    // other flash shares.
    EXPECT_TRUE(Close(s.SideLoadFlow, 2500 / (hm - hc), 1e-6));
    EXPECT_TRUE(Close(s.SuctionVolume, s.FlowLow * vs, 1e-6));
    EXPECT_TRUE(Close(s.InterVolume, s.FlowInter * F32(P().Zsvol("R22", s.Tm + s.Shm, x)), 1e-6));
    // The partial volumes use the mixed-gas temperature of the last round, whereas InterVolume
    // above uses the flash vapour at Tm + Shm. The shares therefore need not add up to
    // InterVolume.
    const double vT = F32(P().Zsvol("R22", log.back().temperatures.back(), x));
    EXPECT_TRUE(Close(s.SideLoadVolume, s.SideLoadFlow * vT, 1e-6));
    EXPECT_TRUE(Close(s.SubcoolVolume, s.SubcoolFlow * vT, 1e-6));
    EXPECT_TRUE(Close(s.GasCoolVolume, s.GasCoolFlow * vT, 1e-6));
    // Mixing: the low-stage gas gives up heat to the flash vapour, none of it to a gas cooler.
    EXPECT_GT(s.GasCoolHeat, 0);
    // The discharge temperature is held at saturation or above for the volume, so that no vapour
    // volume is asked for below the saturation temperature at Pd.
    const double tsatPd = F32(P().Ztemp("R22", s.Pd));
    const double td = s.TdHigh >= tsatPd ? s.TdHigh : tsatPd;
    EXPECT_TRUE(Close(s.DischargeVolume, s.FlowHigh * P().Zsvol("R22", td, s.Pd), 1e-6));
    // The factor brings the capacity to the unit of the shaft power before the ratio is formed.
    EXPECT_TRUE(Close(s.PowerPerCapacity, s.ShaftPower / (s.Capacity * 1.163 / 1000), 1e-6));
    // The final Pm may lie a few millionths away from the last pressure tried, which is why the
    // checks above use x.
    EXPECT_NEAR(s.Pm, x, 5e-6 * s.Pm);
}

// Covers what the unit point writes after convergence beside the flows: the model name in the
// state, and the torques and minimum load power in Program().
TEST(UnitTwoStagePoint, TorquesModelNameAndMinimumLoadPower) {
    struct Row {
        const char* seri;
        std::int16_t cyl;
        const char* ref;
        // In these rows nT equals the high-stage cylinders and total the sum of both stages: code
        // 124 gives 4 and 12 + 4 = 16.
        std::int16_t nT, total;
    } rows[] = {
        {"HB", 42, "R22", 2, 6},   {"HB", 62, "AMMONIA", 2, 8}, {"HB", 124, "R22", 4, 16},
        {"HA", 62, "R404A", 2, 8}, {"C", 62, "R22", 2, 8},      {"DV", 62, "R22", 2, 8},
    };
    for (const Row& r : rows) {
        const std::string what = std::string(r.seri) + std::to_string(r.cyl) + " " + r.ref;
        auto s = UnitPoint(r.ref, r.seri, r.cyl, -30, 35, 1100);
        s.VolEffFactor = 0.9f;
        s.PowerFactor = 1.1f;
        // A marker value: for series other than C the point must leave it as it is, and the
        // torques are then computed with it.
        Program().gMinLoadPower = 7.5f;
        ASSERT_TRUE(CalcUnitTwoStagePoint(P(), s, {}, 1, kEnvJpn)) << what;
        EXPECT_EQ(s.ModelName, BuildModelName(r.ref, r.cyl, r.seri, -1)) << what;
        if (std::string(r.seri) == "C") {
            // Two low-stage cylinders at the final state, without the screen's factors.
            float evL = 0, wL = 0, evH = 0, wH = 0;
            // Two of the six low-stage cylinders work, the high stage runs with both of its own.
            // Leaving out the 0.9 and 1.1 set above shows that the minimum load power is free of
            // the screen's factors.
            CalcPerfSmallBoreSeries(P(), r.ref, -1, 2, 6, 1100, s.Te, s.Tm, s.Ts, s.Ps, s.Pm, evL, wL);
            ApplyCatalogueFactors(1, r.ref, "C", -1, 4, evL, wL);
            CalcPerfSmallBoreSeries(P(), r.ref, 0, 2, 2, 1100, s.Tm, s.Tc, s.Tsh, s.Pm, s.Pd, evH, wH);
            ApplyCatalogueFactors(1, r.ref, "C", 0, 4, evH, wH);
            EXPECT_TRUE(Close(Program().gMinLoadPower, D(wL) + wH, 1e-6)) << what;
            EXPECT_LT(Program().gMinLoadPower, s.ShaftPower) << what;
        } else {
            EXPECT_EQ(Program().gMinLoadPower, 7.5f) << what;
        }
        // The torque routine gets the corrected shaft power, the saturation pressure at Te without
        // the suction drop, and the minimum load power as the point left it. With equal inputs the
        // six results must match exactly.
        const ShaftTorques t =
            CalcShaftTorques(r.nT, r.total, r.seri, r.ref, 1100, F32(P().Zpres(r.ref, s.Te)), s.ShaftPower, 1,
                             Program().gMinLoadPower);
        EXPECT_EQ(Program().gTorqueTo, t.gTorqueTo) << what;
        EXPECT_EQ(Program().gTorqueTb, t.gTorqueTb) << what;
        EXPECT_EQ(Program().gTorqueToL, t.gTorqueToL) << what;
        EXPECT_EQ(Program().gTorqueTbL, t.gTorqueTbL) << what;
        EXPECT_EQ(Program().gTorqueTu, t.gTorqueTu) << what;
        EXPECT_EQ(Program().gTorqueTf, t.gTorqueTf) << what;
        if (std::string(r.seri) != "DV") {
            EXPECT_GT(Program().gTorqueTf, 0) << what;
        }
    }
}

// The stage curves need a high-stage suction temperature before the balance has produced one, so
// each round borrows the result of the round before.
TEST(UnitTwoStagePoint, HighStageSuctionTemperatureSeedsTheNextRound) {
    auto s = UnitPoint("R22", "C", 62);
    s.Tsh = 17.5f;
    TwoStageIterationLog log;
    ASSERT_TRUE(CalcUnitTwoStagePoint(P(), s, {true, true, false}, 1, kEnvLab, &log));
    // Three rounds give at least two handovers to check in the loop below.
    ASSERT_GE(log.size(), 3u);
    EXPECT_EQ(log[0].TshIn, 17.5f);
    for (std::size_t k = 1; k < log.size(); ++k) EXPECT_EQ(log[k].TshIn, log[k - 1].temperatures.back()) << k;
    // The next calculation on the screen starts from the Tsh this one left.
    const float left = s.Tsh;
    TwoStageIterationLog again;
    // The state is passed on unchanged, so repeating a calculation does not start from the same
    // Tsh as the first time and its last digits may differ.
    ASSERT_TRUE(CalcUnitTwoStagePoint(P(), s, {true, true, false}, 1, kEnvLab, &again));
    EXPECT_EQ(again[0].TshIn, left);
}

// ---- Failures -----------------------------------------------------------------------------

TEST(UnitTwoStagePoint, SuctionPressureAtOrBelowZeroIsFirstTriedAtOne) {
    // The usual first trial is 1.2 x Ps, which would give a pressure of zero or below here, so the
    // point starts from 1 instead.
    for (float Ps : {0.0f, -0.3f}) {
        auto s = UnitPoint("R22", "HA", 62);
        s.Ps = Ps;
        TwoStageIterationLog log;
        const bool ok = CalcUnitTwoStagePoint(P(), s, {}, 1, kEnvLab, &log);
        ASSERT_FALSE(log.empty());
        EXPECT_EQ(log[0].x, 1.0f);
        // Whether such a point converges is left open; the flag just has to agree with the return
        // value.
        EXPECT_EQ(ok, s.PointValid == -1);
    }
}

TEST(UnitTwoStagePoint, PointThatCannotBeComputedIsInvalid) {
    struct Row {
        const char* what;
        // One change to a point that can otherwise be computed, so a failure can be put down to
        // that change. It is applied after UnitPoint, so pressures and Ts still belong to the
        // original temperatures, refrigerant and series.
        std::function<void(UnitTwoStageState&)> edit;
    } rows[] = {
        {"no efficiency: zero capacity", [](UnitTwoStageState& s) { s.VolEffFactor = 0; }},
        {"speed 0", [](UnitTwoStageState& s) { s.Rpm = 0; }},
        {"refrigerant unknown", [](UnitTwoStageState& s) { s.Ref = "R999"; }},
        {"series of the single-stage screen", [](UnitTwoStageState& s) { s.Seri = "HJ"; }},
        {"search frame open", [](UnitTwoStageState& s) { s.Seri = "Select"; }},
        {"Te not a number", [](UnitTwoStageState& s) { s.Te = std::numeric_limits<float>::quiet_NaN(); }},
        {"Ts not a number", [](UnitTwoStageState& s) { s.Ts = std::numeric_limits<float>::quiet_NaN(); }},
        {"Pd infinite", [](UnitTwoStageState& s) { s.Pd = std::numeric_limits<float>::infinity(); }},
        {"Ps huge", [](UnitTwoStageState& s) { s.Ps = 1e30f; }},
        {"load beyond 16 bits", [](UnitTwoStageState& s) { s.Cyl = 30000, s.Load = 30000; }},
        {"Tc huge", [](UnitTwoStageState& s) { s.Tc = 3e38f; }},
    };
    // In the row with Cyl and Load at 30000, the code splits into 3000 low-stage cylinders, and
    // 3000 x 30000 / 100 = 900000 no longer fits into 16 bits. It has to end as an invalid point,
    // not as an exception.
    for (const Row& r : rows) {
        auto s = UnitPoint("R22", "HA", 62);
        r.edit(s);
        // Neither 0 nor -1, so the 0 expected below must have been written by the calculation.
        s.PointValid = 5;
        EXPECT_FALSE(CalcUnitTwoStagePoint(P(), s, {}, 1, kEnvLab)) << r.what;
        EXPECT_EQ(s.PointValid, 0) << r.what;
    }
}

TEST(UnitTwoStagePoint, MixedGasNearZeroDegreesConverges) {
    // At the first trial pressure 1.2 x Ps the mixed gas lies near -4.4 degC. A stop taken
    // relative to the temperature in degC would be finer than single-precision enthalpies
    // can resolve, and the point would fail after 100 rounds.
    auto s = UnitPoint("R22", "HB", 124, -45, 40);
    s.Shm = 2;
    s.SideLoad = 2500;
    TwoStageIterationLog log;
    EXPECT_TRUE(CalcUnitTwoStagePoint(P(), s, {true, false, false}, 1, kEnvLab, &log));
    EXPECT_EQ(s.PointValid, -1);
    ASSERT_FALSE(log.empty());
    // The search for the mixed-gas temperature in the first round has to stop before its limit of
    // 100 trials.
    EXPECT_LT(log[0].temperatures.size(), 100u);
    EXPECT_GT(s.Capacity, 0);
}

TEST(CompoundTwoStagePoint, PointThatCannotBeComputedIsInvalid) {
    struct Row {
        const char* what;
        // Same pattern as for the unit screen: a single edit to an HB 8 over HA 4 point that is
        // otherwise computable.
        std::function<void(CompoundState&)> edit;
    } rows[] = {
        {"low-stage speed 0", [](CompoundState& s) { s.RpmLow = 0; }},
        {"refrigerant unknown", [](CompoundState& s) { s.Ref = "R999"; }},
        {"Tc not a number", [](CompoundState& s) { s.Tc = std::numeric_limits<float>::quiet_NaN(); }},
        {"Ps infinite", [](CompoundState& s) { s.Ps = std::numeric_limits<float>::infinity(); }},
    };
    for (const Row& r : rows) {
        auto s = CompoundPoint("R22", "HB", 8, "HA", 4);
        r.edit(s);
        EXPECT_FALSE(CalcCompoundTwoStagePoint(P(), s, {}, 2, kEnvLab, 5)) << r.what;
        // A failed point must return false and also clear the flag, since callers may look at
        // either.
        EXPECT_EQ(s.PointValid, 0) << r.what;
    }
}

// ---- Compound screen specifics -------------------------------------------------------------

TEST(CompoundTwoStagePoint, SeriesKWithoutStandardOilCoolerGetsAWaterCooledOne) {
    struct Row {
        const char* seriLow;
        const char* seriHigh;
        // -1 means that the machine has an oil cooler as standard, 0 that it has none.
        std::int16_t neededLow, neededHigh;
        std::int16_t waterLow, waterHigh;  // after the point
    } rows[] = {
        {"K", "K", 0, 0, -1, -1},
        {"K", "K", -1, -1, 0, 0},
        {"K", "HA", 0, 0, -1, 0},
        {"HA", "K", 0, 0, 0, -1},
    };
    // The two machines are decided separately. In K over HA with both flags at 0, just the K
    // machine receives the water-cooled cooler, and a K machine that already has one as standard
    // keeps its water flag at 0.
    for (const Row& r : rows) {
        const std::string what =
            std::string(r.seriLow) + "/" + r.seriHigh + " " + std::to_string(r.neededLow);
        auto s = CompoundPoint("AMMONIA", r.seriLow, 8, r.seriHigh, 4);
        s.OilCoolerNeededLow = r.neededLow;
        s.OilCoolerNeededHigh = r.neededHigh;
        // Cleared beforehand, so a -1 after the calculation must come from the point itself.
        s.OilCoolerWaterLow = s.OilCoolerWaterHigh = 0;
        ASSERT_TRUE(CalcCompoundTwoStagePoint(P(), s, {}, 2, kEnvLab, 5)) << what;
        // The heat is computed even where no cooler is standard.
        EXPECT_GT(s.OilCoolerHeatLow, 0) << what;
        EXPECT_GT(s.OilCoolerHeatHigh, 0) << what;
        EXPECT_EQ(s.OilCoolerWaterLow, r.waterLow) << what;
        EXPECT_EQ(s.OilCoolerWaterHigh, r.waterHigh) << what;
    }
}

TEST(CompoundTwoStagePoint, OilCoolerFlowsOfBothMachinesWhateverTheirTypeAndNoNamesOrTorques) {
    // Both cooler types must give the same kind of flow figures. Here the compound screen differs
    // from the unit screen, which reports zero flow for a cooler that is not direct-expansion.
    for (std::int16_t dx : {0, -1}) {
        auto s = CompoundPoint("R22", "HB", 8, "HA", 4);
        s.OilCoolerDXLow = s.OilCoolerDXHigh = dx;
        // Marker texts and torque values that the point must leave alone; the checks at the end
        // look for them unchanged.
        s.ModelNameHigh = s.ModelNameLow = "kept";
        Program().gTorqueTo = Program().gTorqueTf = 3.25f;
        ASSERT_TRUE(CalcCompoundTwoStagePoint(P(), s, {false, false, false}, 2, kEnvLab, 5)) << dx;
        // The enthalpy rise is asked at the final Pm, so the flows are compared within 1e-4 and
        // not 1e-6.
        const double dh = F32(P().Zgent("R22", s.Tm + s.Shm, s.Pm)) - F32(P().Zlent("R22", s.Tc - s.Sc));
        EXPECT_TRUE(Close(s.OilCoolerFlowLow, s.OilCoolerHeatLow / dh, 1e-4)) << dx;
        EXPECT_TRUE(Close(s.OilCoolerFlowHigh, s.OilCoolerHeatHigh / dh, 1e-4)) << dx;
        // Without balance only a direct-expansion cooler flashes liquid at Pm.
        if (dx == 0)
            EXPECT_EQ(s.FlowInter, 0);
        else
            EXPECT_TRUE(Close(s.FlowInter, D(s.OilCoolerFlowLow) + s.OilCoolerFlowHigh, 1e-5));
        EXPECT_EQ(s.ModelNameHigh, "kept");
        EXPECT_EQ(s.ModelNameLow, "kept");
        EXPECT_EQ(Program().gTorqueTo, 3.25f);
        EXPECT_EQ(Program().gTorqueTf, 3.25f);
        // Both machines' shaft powers count towards the power per capacity, since only the low
        // stage's flow produces the capacity.
        EXPECT_TRUE(Close(s.PowerPerCapacity,
                          (D(s.ShaftPowerHigh) + s.ShaftPowerLow) / (s.Capacity * 1.163e-3), 1e-6));
    }
}

}  // namespace
