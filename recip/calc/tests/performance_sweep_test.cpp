// The whole performance chain of one operating point over every series, refrigerant,
// booster flag and a grid of operating points: family routine (or the two-stage unit),
// discharge temperature, catalogue factors of every mode and the shaft torques. Every value
// must come out finite, or the call must end with a clean ArithmeticFault: never NaN, an
// infinity, another exception or a hang.

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <exception>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/runtime/checked_math.h"
#include "platform/testing/program_folder.h"
#include "recip/calc/curves/catalogue_factors.h"
#include "recip/calc/curves/discharge_temp.h"
#include "recip/calc/curves/oil_cooler_torques.h"
#include "recip/calc/curves/point_performance.h"
#include "recip/calc/curves/two_stage_unit.h"
#include "refrigerant/testing/test_velmic.h"

using namespace verko;
using namespace verko::recip;
using rt::ArithmeticFault;

namespace {

const Props& P() {
    static const Props props(verko::testing::TestVelmic());
    return props;
}

const char* const kRefrigerants[] = {"AMMONIA", "R22", "R134a", "R404A", "R507A", "PROPANE", "PROPYLENE"};
constexpr float kSuperheat = 5;

struct Split {
    std::int16_t z, Z;
};

struct SweepSeries {
    const char* series;
    std::vector<Split> splits;  // full load and a low load step of models of the series
};

const std::vector<SweepSeries> kSingleSeries = {
    {"HA", {{6, 6}, {2, 6}}}, {"HB", {{12, 12}, {4, 12}}}, {"HJ", {{4, 4}, {2, 4}}},
    {"A", {{8, 8}, {2, 8}}},  {"B", {{16, 16}, {4, 16}}},  {"J", {{6, 6}, {2, 6}}},
    {"C", {{8, 8}, {2, 8}}},  {"K", {{12, 12}, {4, 12}}},  {"L", {{8, 8}, {2, 8}}},
};

const std::vector<SweepSeries> kUnitSeries = {
    {"DV", {{4, 4}, {2, 4}, {6, 6}, {4, 6}, {2, 6}}},
    {"DVH", {{6, 6}, {4, 6}, {2, 6}}},
    {"DVX", {{6, 6}, {4, 6}, {2, 6}}},
};

// The grid: Te -50..+10 degC and Tc 20..50 degC in steps of 5 K, 400..1800 rpm in steps of 350.
constexpr int kGridPoints = 13 * 7 * 5;
template <typename Fn>
void ForEachGridPoint(Fn&& fn) {
    for (int i = 0; i <= 12; ++i)
        for (int j = 0; j <= 6; ++j)
            for (int m = 0; m <= 4; ++m) fn(-50.0f + 5 * i, 20.0f + 5 * j, 400.0f + 350 * m);
}

struct Tally {
    int calls = 0;
    int succeeded = 0;
    std::map<std::string, int> faults;  // by "series refrigerant step"
};

// Runs one step. Returns false when it ended with an ArithmeticFault (counted); any other
// exception fails the test.
bool Step(Tally& tally, const std::string& what, const std::function<void()>& body) {
    ++tally.calls;
    try {
        body();
        ++tally.succeeded;
        return true;
    } catch (const ArithmeticFault&) {
        ++tally.faults[what];
    } catch (const std::exception& e) {
        ADD_FAILURE() << what << ": unexpected exception " << e.what();
    } catch (...) {
        ADD_FAILURE() << what << ": unexpected exception";
    }
    return false;
}

bool AllFinite(std::initializer_list<float> values) {
    for (float v : values)
        if (!std::isfinite(v)) return false;
    return true;
}

void FamilyRoutine(std::string_view series, std::string_view refrigerant, std::int16_t booster,
                   std::int16_t screenDigit, Split s, float n, float Te, float Tc, float Ts, float Ps,
                   float Pd, float& etaV, float& W) {
    if (series == "HA" || series == "HB" || series == "HJ")
        CalcPerfCurrentMainSeries(P(), refrigerant, series, booster, screenDigit, s.z, s.Z, n, Ts, Te, Tc, Ps,
                                  Pd, etaV, W);
    else if (series == "A" || series == "B" || series == "J")
        CalcPerfOldSeries(P(), refrigerant, series, booster, screenDigit, s.z, s.Z, n, Ts, Te, Tc, Ps, Pd,
                          etaV, W);
    else if (series == "C")
        CalcPerfSmallBoreSeries(P(), refrigerant, booster, s.z, s.Z, n, Te, Tc, Ts, Ps, Pd, etaV, W);
    else if (series == "K")
        CalcPerfBore85Series(P(), refrigerant, booster, s.z, s.Z, n, Te, Tc, Ts, Ps, Pd, kSuperheat, etaV, W);
    else if (series == "L")
        CalcPerfBore115Series(P(), refrigerant, booster, Tc, Te, Pd, Ps, n, s.z, s.Z, etaV, W);
    else
        FAIL() << "no family routine for " << series;
}

std::string Where(std::string_view series, std::string_view refrigerant, std::int16_t booster, Split s,
                  float Te, float Tc, float n) {
    return std::string(series) + " " + std::string(refrigerant) + " booster " + std::to_string(booster) +
           " z " + std::to_string(s.z) + "/" + std::to_string(s.Z) + " Te " + std::to_string(Te) + " Tc " +
           std::to_string(Tc) + " n " + std::to_string(n);
}

void ExpectTorquesFinite(const ShaftTorques& t, const std::string& where) {
    EXPECT_TRUE(AllFinite({t.gTorqueTo, t.gTorqueTb, t.gTorqueToL, t.gTorqueTbL, t.gTorqueTu, t.gTorqueTf}))
        << "torques " << where;
}

void PrintFaults(const Tally& tally) {
    for (const auto& [what, count] : tally.faults)
        std::printf("  clean fault: %s x %d\n", what.c_str(), count);
}

TEST(PerformanceSweep, SingleMachineSeriesFiniteOrCleanFault) {
    Tally tally;
    std::map<std::string, int> completePoints;  // by series: family, catalogue and torques all ran
    for (const auto& ss : kSingleSeries)
        for (const char* refrigerant : kRefrigerants)
            for (std::int16_t booster : {0, -1})
                // The single-stage screen and the single-unit two-stage screen, where a booster
                // shares the crankshaft friction with the high stage and ammonia takes another
                // discharge curve. (The compound screen differs from the single-stage one only
                // in catalogue factors of 1.)
                for (std::int16_t screenDigit : {3, 1})
                    for (const Split s : ss.splits)
                        ForEachGridPoint([&](float Te, float Tc, float n) {
                            const std::string where = Where(ss.series, refrigerant, booster, s, Te, Tc, n);
                            const std::string key =
                                std::string(ss.series) + " " + refrigerant + " b" + std::to_string(booster);
                            float Ps = 0, Pd = 0;
                            const float Ts = Te + kSuperheat;
                            if (!Step(tally, key + " properties", [&] {
                                    Ps = static_cast<float>(P().Zpres(refrigerant, Te));
                                    Pd = static_cast<float>(P().Zpres(refrigerant, Tc));
                                }))
                                return;

                            Step(tally, key + " discharge", [&] {
                                float Td = -1;
                                CalcDischargeTemp(P(), refrigerant, ss.series, booster, screenDigit, Ts, Ps,
                                                  Pd, n, Td);
                                EXPECT_TRUE(std::isfinite(Td)) << "Td " << where;
                            });

                            Step(tally, key + " point", [&] {
                                float etaV = -1, W = -1;
                                FamilyRoutine(ss.series, refrigerant, booster, screenDigit, s, n, Te, Tc, Ts,
                                              Ps, Pd, etaV, W);
                                ASSERT_TRUE(AllFinite({etaV, W})) << "family " << where;
                                for (std::int16_t mode = 0; mode <= 4; ++mode) {
                                    float ev = etaV, w = W;
                                    ApplyCatalogueFactors(screenDigit, refrigerant, ss.series, booster, mode,
                                                          ev, w);
                                    ASSERT_TRUE(AllFinite({ev, w}))
                                        << "catalogue mode " << mode << " " << where;
                                }
                                ExpectTorquesFinite(CalcShaftTorques(s.z, s.Z, ss.series, refrigerant, n, Ps,
                                                                     W, screenDigit, W),
                                                    where);
                                ++completePoints[ss.series];
                            });
                        });
    PrintFaults(tally);
    // Only R134a on the series that have no curve for it fails, at every point of the grid
    // (two load steps, two screens).
    const int all = 2 * 2 * kGridPoints;
    const std::map<std::string, int> expected = {
        {"A R134a b-1 point", all}, {"A R134a b0 point", all},   {"B R134a b-1 point", all},
        {"B R134a b0 point", all},  {"HJ R134a b-1 point", all}, {"J R134a b-1 point", all},
        {"J R134a b0 point", all},
    };
    EXPECT_EQ(tally.faults, expected);
    for (const auto& ss : kSingleSeries) EXPECT_GT(completePoints[ss.series], 10000) << ss.series;
}

TEST(PerformanceSweep, TwoStageUnitFiniteOrCleanFault) {
    Tally tally;
    std::map<std::string, int> completePoints;
    for (const auto& ss : kUnitSeries)
        for (const char* refrigerant : kRefrigerants)
            for (const Split s : ss.splits)
                ForEachGridPoint([&](float Te, float Tc, float n) {
                    const std::string where = Where(ss.series, refrigerant, -1, s, Te, Tc, n);
                    const std::string key = std::string(ss.series) + " " + refrigerant;
                    // Intermediate pressure: the geometric mean of suction and discharge, and two
                    // values either side of it, as the caller's iteration may try them.
                    float Ps = 0, Pd = 0, Pm = 0, Tm = 0;
                    const float Ts = Te + kSuperheat;
                    if (!Step(tally, key + " properties", [&] {
                            Ps = static_cast<float>(P().Zpres(refrigerant, Te));
                            Pd = static_cast<float>(P().Zpres(refrigerant, Tc));
                            Pm = static_cast<float>(std::sqrt(static_cast<double>(Ps) * Pd));
                            Tm = static_cast<float>(P().Ztemp(refrigerant, Pm));
                        }))
                        return;

                    // The low stage is the booster, the high stage is not.
                    Step(tally, key + " discharge", [&] {
                        float TdL = -1, TdH = -1;
                        CalcDischargeTemp(P(), refrigerant, ss.series, -1, 1, Ts, Ps, Pm, n, TdL);
                        CalcDischargeTemp(P(), refrigerant, ss.series, 0, 1, Tm, Pm, Pd, n, TdH);
                        EXPECT_TRUE(AllFinite({TdL, TdH})) << "Td " << where;
                    });

                    for (const double share : {0.3, 0.5, 0.7}) {
                        const auto PmTry = static_cast<float>(std::pow(static_cast<double>(Ps), 1 - share) *
                                                              std::pow(Pd, share));
                        float TmTry = 0;
                        if (!Step(tally, key + " properties",
                                  [&] { TmTry = static_cast<float>(P().Ztemp(refrigerant, PmTry)); }))
                            continue;
                        const float Tsh = TmTry;
                        for (std::int16_t mode = 0; mode <= 4; ++mode)
                            Step(tally, key + " point", [&] {
                                float etaVH = -1, etaVL = -1, W = -1;
                                CalcPerfTwoStageUnit(P(), mode, refrigerant, ss.series, n, s.z, s.Z, Te,
                                                     TmTry, Tc, Ts, Tsh, Ps, PmTry, Pd, etaVH, etaVL, W);
                                ASSERT_TRUE(AllFinite({etaVH, etaVL, W}))
                                    << "unit mode " << mode << " Pm " << PmTry << " " << where;
                                const auto Zt = static_cast<std::int16_t>(s.Z + 2);
                                ExpectTorquesFinite(
                                    CalcShaftTorques(s.z, Zt, ss.series, refrigerant, n, Ps, W, 1, W), where);
                                ++completePoints[ss.series];
                            });
                    }
                });
    PrintFaults(tally);
    EXPECT_TRUE(tally.faults.empty());
    // Every point of every refrigerant completes at 3 intermediate pressures in 5 modes.
    for (const auto& ss : kUnitSeries)
        EXPECT_EQ(completePoints[ss.series], static_cast<int>(ss.splits.size()) * 7 * kGridPoints * 3 * 5)
            << ss.series;
}

}  // namespace
