// Every computed two-stage point closes its energy balance, and points over the envelope
// of every series are finite or invalid.

#include <gtest/gtest.h>

#include "recip/calc/tests/two_stage_point_support.h"

using namespace verko;
using namespace verko::recip;
using namespace verko::recip::twostagetest;

namespace {

// ---- Energy balance ------------------------------------------------------------------------

struct BalanceCase {
    // Key of the tallies and start of the failure messages, so two cases must not share a name.
    const char* name;
    // The flags stand in the order intercooler, gas cooler, direct-expansion oil cooler. A set gas
    // cooler decides the case; the other two lead to mixing when it is off.
    TwoStageMenuChecks menus;
    // Heat load taken up at the intermediate pressure. ExpectBalanced counts zero or a negative
    // value as no side load.
    float sideLoad;
};
// Cases one and four fix Tsh at Tm + Shm, two and three mix the gas streams, and the last leaves
// Tsh at TdLow. The sweeps pick entries by a running index, so a new entry changes which operating
// points meet which case.
const BalanceCase kBalanceCases[] = {
    {"intercooler and gas cooler", {true, true, false}, 0},
    {"intercooler, mixing", {true, false, false}, 0},
    {"direct-expansion oil cooler and side load, mixing", {false, false, true}, 1500},
    {"gas cooler and side load", {false, true, false}, 1500},
    {"no balance", {false, false, false}, 0},
};

// The balances a converged point must close, each within 1e-4 relative: at the intermediate
// pressure the high stage draws the low-stage flow plus the flash vapour, the flash vapour
// carries exactly the heats it takes up, the capacity is the low-stage flow times the
// refrigerating effect, the mixed gas holds the enthalpy of its two streams, and the power per
// capacity returns the total shaft power. `dxFlow` is the flash vapour of direct-expansion oil
// coolers. Properties are asked afresh at the final Pm.
void ExpectBalanced(const TwoStageStateBase& s, const TwoStageMenuChecks& m, double dxFlow, double totalPower,
                    const std::string& what) {
    // The point's flows come from its last trial pressure, while the enthalpies below are asked at
    // the final Pm, which may differ slightly. The margin has to cover that difference as well as
    // single-precision rounding.
    constexpr double kRel = 1e-4;
    const std::string& ref = s.Ref;
    const double GL = s.FlowLow, Gm = s.FlowInter, GH = s.FlowHigh;
    // The gap is measured against GH because Gm can be zero without balance. With GH at 1000 the
    // flows may disagree by 0.1.
    EXPECT_LE(std::fabs(GH - (GL + Gm)), kRel * std::fabs(GH))
        << what << ": GH " << GH << " GL " << GL << " Gm " << Gm;

    const double hc = P().Zlent(ref, D(s.Tc) - s.Sc);
    const double hm = P().Zgent(ref, D(s.Tm) + s.Shm, s.Pm);
    // GasCoolFlow counts only with a gas cooler. In the mixing cases the low-stage gas gives up
    // its heat to flash vapour that the other terms already hold, so adding a flow for it would
    // count that vapour twice.
    const double shares =
        D(s.SubcoolFlow) + (m.mnuGasCooler ? D(s.GasCoolFlow) : 0.0) + dxFlow + s.SideLoadFlow;
    EXPECT_LE(std::fabs(Gm - shares), kRel * std::fabs(GH)) << what << ": Gm " << Gm << " shares " << shares;
    // Scaling by the heat of the whole high-stage flow keeps the check meaningful when Gm and
    // InterHeat are both zero.
    EXPECT_LE(std::fabs(s.InterHeat - Gm * (hm - hc)), kRel * std::fabs(GH * (hm - hc))) << what;

    // The refrigerating effect ends at Te + ShEvap, while the compressor draws gas at Ts. With Te
    // -35, ShEvap 3 and Sh 5, capacity is counted up to -32 degC but the specific volume vs is
    // taken at -30 degC.
    const double he = P().Zgent(ref, D(s.Te) + s.ShEvap, s.Ps);
    // An intercooler cools the liquid to Tm + Scm before it expands to the evaporator, which
    // enlarges the refrigerating effect. Without one the liquid arrives with hc.
    const double hIC = m.mnuIntCooler ? P().Zlent(ref, D(s.Tm) + s.Scm) : hc;
    const double vs = P().Zsvol(ref, s.Ts, s.Ps);
    EXPECT_TRUE(Close(s.Capacity, GL * (he - hIC), kRel)) << what;
    // Same capacity by a second path: displacement times volumetric efficiency over specific
    // volume replaces GL, so an error in FlowLow cannot hide in the line above.
    EXPECT_TRUE(Close(s.Capacity, D(s.VthLow) * s.EvLow / vs * (he - hIC), kRel)) << what;
    EXPECT_TRUE(Close(D(s.PowerPerCapacity) * s.Capacity * 1.163e-3, totalPower, kRel)) << what;
    // The high stage must be able to draw GH at Tsh and Pm. Together with the flow sum at the top,
    // this ties the intermediate pressure to the displacements of both stages.
    EXPECT_TRUE(Close(GH, D(s.VthHigh) * s.EvHigh / P().Zsvol(ref, s.Tsh, s.Pm), kRel)) << what;

    const double hdL = P().Zgent(ref, s.TdLow, s.Pm);
    const double hsh = P().Zgent(ref, s.Tsh, s.Pm);
    // Same choice as the point makes: with no flash source among menus and side load, the
    // low-stage gas reaches the high stage unchanged, hence the exact comparison below.
    const bool noBalance = !m.mnuIntCooler && !m.mnuGasCooler && !m.mnuOilCoolerTypeDirect && s.SideLoad <= 0;
    if (noBalance) {
        EXPECT_EQ(s.Tsh, s.TdLow) << what;
    } else if (m.mnuGasCooler) {
        EXPECT_EQ(s.Tsh, s.Tm + s.Shm) << what;
        // The gas cooler takes the low-stage gas from hdL down to hm.
        EXPECT_LE(std::fabs(GL * hdL - (GL * hm + s.GasCoolHeat)), kRel * std::fabs(GL * hdL)) << what;
    } else {
        // The mixed gas holds the enthalpy of the low-stage gas and the flash vapour.
        EXPECT_LE(std::fabs((GL + Gm) * hsh - (GL * hdL + Gm * hm)), kRel * std::fabs(GH * hsh)) << what;
    }
}

// Runs the balance cases over series, refrigerants and temperatures. Points that come out invalid
// are skipped, and the tally at the end guards against a test that passes because hardly a point
// was computed.
TEST(TwoStageEnergyBalance, EveryComputedUnitPointCloses) {
    // The number is a cylinder code: its last digit gives the high-stage cylinders, the digits
    // before it the low-stage ones. 62 means 6 + 2 and 124 means 12 + 4.
    const std::pair<const char*, std::int16_t> models[] = {{"HA", 62}, {"HB", 124}, {"A", 42},   {"B", 62},
                                                           {"C", 62},  {"DV", 62},  {"DVH", 62}, {"DVX", 62}};
    std::map<std::string, std::pair<int, int>> tally;  // case: valid, tried
    for (const BalanceCase& c : kBalanceCases)
        for (const auto& [seri, cyl] : models)
            for (const char* ref : {"R22", "AMMONIA", "R404A", "R134a"}) {
                // -1 means allowed. Refused combinations are left out before the tally, so they do
                // not lower the share of computed points.
                if (IsRefrigerantAllowed(ref, seri, cyl) != -1) continue;
                for (float Te : {-45.0f, -35.0f, -25.0f})
                    for (float Tc : {25.0f, 40.0f}) {
                        auto s = UnitPoint(ref, seri, cyl, Te, Tc, 1200);
                        // Nonzero superheats make hm and he differ from the saturated values, so a
                        // point that left them out would miss the balance.
                        s.Shm = 2;
                        s.ShEvap = 3;
                        s.SideLoad = c.sideLoad;
                        // The names are references into the map entry, which starts at 0 and 0 on
                        // first use, so the increments below land in the tally.
                        auto& [valid, tried] = tally[c.name];
                        ++tried;
                        if (!CalcUnitTwoStagePoint(P(), s, c.menus, 1, kEnvLab)) continue;
                        ++valid;
                        const std::string what = std::string(c.name) + ": " + seri + std::to_string(cyl) +
                                                 " " + ref + " " + std::to_string(Te) + "/" +
                                                 std::to_string(Tc);
                        // OilCoolerFlow can be passed as it is, since the unit point leaves it at
                        // zero when the oil cooler is not of the direct-expansion type.
                        ExpectBalanced(s, c.menus, s.OilCoolerFlow, s.ShaftPower, what);
                    }
            }
    for (const auto& [name, count] : tally) {
        std::printf("unit screen, %s: %d of %d points computed\n", name.c_str(), count.first, count.second);
        EXPECT_GE(count.first * 2, count.second) << name;  // the balances were checked on most points
    }
}

// Same balances for two separate machines, with the power and the oil cooler flows summed over
// both.
TEST(TwoStageEnergyBalance, EveryComputedCompoundPointCloses) {
    struct Pair {
        const char* low;
        std::int16_t cylLow;
        const char* high;
        std::int16_t cylHigh;
    } pairs[] = {{"HB", 8, "HA", 4}, {"B", 8, "A", 4}, {"J", 6, "HJ", 4}, {"C", 8, "C", 4},
                 {"K", 12, "K", 6},  {"L", 8, "L", 6}, {"K", 8, "HB", 4}, {"HA", 8, "L", 4}};
    std::map<std::string, std::pair<int, int>> tally;
    for (const BalanceCase& c : kBalanceCases)
        for (const Pair& p : pairs)
            for (const char* ref : {"R22", "AMMONIA", "R404A", "R134a"}) {
                // One refrigerant runs through both machines, so a pair is tried when both of them
                // allow it.
                if (IsRefrigerantAllowed(ref, p.low, p.cylLow) != -1 ||
                    IsRefrigerantAllowed(ref, p.high, p.cylHigh) != -1)
                    continue;
                for (float Te : {-45.0f, -35.0f, -25.0f})
                    for (float Tc : {25.0f, 40.0f}) {
                        auto s = CompoundPoint(ref, p.low, p.cylLow, p.high, p.cylHigh, Te, Tc, 1200);
                        // CompoundPoint gives both machines one speed; here the high stage turns
                        // at 1000 rpm against 1200 for the low stage.
                        s.RpmHigh = 1000;
                        s.Shm = 2;
                        s.ShEvap = 3;
                        s.SideLoad = c.sideLoad;
                        auto& [valid, tried] = tally[c.name];
                        ++tried;
                        if (!CalcCompoundTwoStagePoint(P(), s, c.menus, 2, kEnvLab, 5)) continue;
                        ++valid;
                        const std::string what = std::string(c.name) + ": " + p.low + "/" + p.high + " " +
                                                 ref + " " + std::to_string(Te) + "/" + std::to_string(Tc);
                        // The compound point reports an oil cooler flow for both machines whatever
                        // the cooler type. Only a cooler flagged -1 as direct-expansion adds flash
                        // vapour at Pm, so the flows are picked by flag.
                        double dxFlow = 0;
                        if (s.OilCoolerDXLow == -1) dxFlow += s.OilCoolerFlowLow;
                        if (s.OilCoolerDXHigh == -1) dxFlow += s.OilCoolerFlowHigh;
                        ExpectBalanced(s, c.menus, dxFlow, D(s.ShaftPowerHigh) + s.ShaftPowerLow, what);
                    }
            }
    for (const auto& [name, count] : tally) {
        std::printf("compound screen, %s: %d of %d points computed\n", name.c_str(), count.first,
                    count.second);
        // With 80 points tried, 40 computed are enough and 39 fail.
        EXPECT_GE(count.first * 2, count.second) << name;
    }
}

// ---- Sweep over the envelope -----------------------------------------------------------------

// Every series of each screen with each of its models and refrigerants, both low-stage valve
// settings and the balance cases, over Te -50..+10 degC, Tc 20..50 degC and 400..1800 rpm: a
// point either comes out valid with every number finite, or invalid; it never throws or hangs.
constexpr float kSweepTe[] = {-50, -40, -30, -20, -10, 0, 10};
// The lowest Tc, 20, lies above the highest Te, 10, so evaporation stays below condensation
// throughout the sweep.
constexpr float kSweepTc[] = {20, 30, 40, 50};
constexpr float kSweepRpm[] = {400, 1100, 1800};

// Item 0 of the list holds the number of entries as text; the names follow from item 1.
std::vector<std::string> Refrigerants() {
    std::vector<std::string> refs;
    const int count = std::stoi(RefrigerantListItem(0));
    for (int i = 1; i <= count; ++i) refs.push_back(RefrigerantListItem(static_cast<std::int16_t>(i)));
    return refs;
}

// Takes series and cylinder codes from the catalogue lists, so an added model joins the sweep
// without a change here.
TEST(TwoStageSweep, UnitPointsAreFiniteOrInvalid) {
    std::map<std::string, int> validBySeries;
    int points = 0;
    const int seriesCount = std::stoi(TwoStageSeriesItem(-1, 0));
    for (int i = 1; i <= seriesCount; ++i) {
        const std::string seri = TwoStageSeriesItem(-1, static_cast<std::int16_t>(i));
        const int codes = std::stoi(TwoStageCylinderCode(seri, 0).value());
        for (int c = 1; c <= codes; ++c) {
            const auto cyl = static_cast<std::int16_t>(std::stoi(TwoStageCylinderCode(seri, c).value()));
            for (const std::string& ref : Refrigerants()) {
                if (IsRefrigerantAllowed(ref, seri, cyl) != -1) continue;
                // Restarts for each model and refrigerant. Two valve settings, 7 Te, 4 Tc and 3
                // speeds give 168 points, so each of the five balance cases comes up 33 or 34
                // times.
                int k = 0;
                for (std::int16_t booster : {-1, 0})
                    for (float Te : kSweepTe)
                        for (float Tc : kSweepTc)
                            for (float rpm : kSweepRpm) {
                                const BalanceCase& bc = kBalanceCases[k++ % std::size(kBalanceCases)];
                                auto s = UnitPoint(ref, seri, cyl, Te, Tc, rpm);
                                s.BoosterFlag = booster;
                                s.SideLoad = bc.sideLoad;
                                // k has already moved on. As speed is the innermost loop with
                                // three values, k % 3 is 0 at the third one: points at 1800 rpm
                                // run at 50 % load, the others at 100 %.
                                s.Load = (k % 3 == 0) ? 50 : 100;
                                ++points;
                                const bool ok = CalcUnitTwoStagePoint(P(), s, bc.menus, 1, kEnvJpn);
                                // The return value and the stored flag must agree, with -1
                                // standing for valid.
                                ASSERT_EQ(ok, s.PointValid == -1);
                                if (!ok) continue;
                                ++validBySeries[seri];
                                // For the unit state, Results also reads the torques from
                                // Program(), so it has to run before the next point is calculated.
                                ASSERT_TRUE(AllFinite(Results(s)))
                                    << seri << cyl << " " << ref << " " << Te << "/" << Tc << " " << rpm;
                            }
            }
        }
    }
    // A series without a valid point is missing from the map; the lookup then creates it with 0
    // and the check fails.
    for (int i = 1; i <= seriesCount; ++i) {
        const std::string seri = TwoStageSeriesItem(-1, static_cast<std::int16_t>(i));
        EXPECT_GT(validBySeries[seri], 0) << seri;
    }
    std::printf("unit screen: %d points\n", points);
}

TEST(TwoStageSweep, CompoundPointsAreFiniteOrInvalid) {
    // The single-stage series, J besides, each with its smallest and largest model.
    std::vector<std::pair<std::string, std::int16_t>> machines;
    for (const char* seri : {"HA", "HB", "HJ", "C", "K", "L", "A", "B", "J"}) {
        // Option 0 is the number of options; 1 and n are the first and last cylinder counts. Both
        // are added even if they coincide, so each series fills two neighbouring places.
        const int n = std::stoi(CylinderCountOption(seri, 0).value());
        for (int i : {1, n})
            machines.emplace_back(seri,
                                  static_cast<std::int16_t>(std::stoi(CylinderCountOption(seri, i).value())));
    }
    std::map<std::string, int> validBySeries;
    int points = 0, k = 0;
    // The nine series fill 18 places, first model at even and last model at odd indices. An even
    // index sum therefore pairs first with first and last with last, which leaves 162 of the 324
    // pairs.
    for (std::size_t lo = 0; lo < machines.size(); ++lo)
        for (std::size_t hi = 0; hi < machines.size(); ++hi) {
            // Every low-stage machine against every high-stage series, alternating its model.
            if ((hi + lo) % 2 != 0) continue;
            const auto& [seriLow, cylLow] = machines[lo];
            const auto& [seriHigh, cylHigh] = machines[hi];
            for (const std::string& ref : Refrigerants()) {
                if (IsRefrigerantAllowed(ref, seriLow, cylLow) != -1 ||
                    IsRefrigerantAllowed(ref, seriHigh, cylHigh) != -1)
                    continue;
                for (float Te : kSweepTe)
                    for (float Tc : kSweepTc) {
                        // k runs on across pairs and refrigerants. Steps of three speeds and five
                        // cases share no factor, so their combinations repeat only after 15
                        // points.
                        const float rpm = kSweepRpm[k % std::size(kSweepRpm)];
                        const BalanceCase& bc = kBalanceCases[k++ % std::size(kBalanceCases)];
                        auto s = CompoundPoint(ref, seriLow, cylLow, seriHigh, cylHigh, Te, Tc, rpm);
                        // k is already advanced, which puts the high stage two places further in
                        // the list: 400 rpm below goes with 1800 above, 1100 with 400, and 1800
                        // with 1100. The two speeds thus differ at each point.
                        s.RpmHigh = kSweepRpm[(k + 1) % std::size(kSweepRpm)];
                        s.BoosterFlag = (k % 2 == 0) ? -1 : 0;
                        s.SideLoad = bc.sideLoad;
                        ++points;
                        const bool ok = CalcCompoundTwoStagePoint(P(), s, bc.menus, 2, kEnvJpn, 5);
                        ASSERT_EQ(ok, s.PointValid == -1);
                        if (!ok) continue;
                        // A valid point counts for both series, whichever stage they serve.
                        ++validBySeries[seriLow];
                        ++validBySeries[seriHigh];
                        ASSERT_TRUE(AllFinite(Results(s)))
                            << seriLow << cylLow << "/" << seriHigh << cylHigh << " " << ref << " " << Te
                            << "/" << Tc << " " << rpm;
                    }
            }
        }
    for (const auto& [seri, cyl] : machines) EXPECT_GT(validBySeries[seri], 0) << seri;
    std::printf("compound screen: %d points\n", points);
}

}  // namespace
