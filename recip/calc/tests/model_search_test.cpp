#include "recip/calc/points/model_search.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "recip/calc/catalogue/model_catalogue.h"
#include "recip/calc/points/result_store.h"
#include "recip/calc/points/screen_state.h"
#include "recip/calc/points/single_stage_point.h"
#include "recip/calc/points/two_stage_point.h"
#include "refrigerant/testing/test_velmic.h"

namespace verko::recip {
namespace {

const Props& P() {
    static const Props props(verko::testing::TestVelmic());
    return props;
}

int CandidateCount(std::int16_t oldSeries) {
    int count = 0;
    const int series = std::stoi(SingleStageSeriesItem(oldSeries, 0));
    for (int i = 1; i <= series; ++i)
        count += std::stoi(
            CylinderCountOption(SingleStageSeriesItem(oldSeries, static_cast<std::int16_t>(i)), 0).value());
    return count;
}

class ModelSearchTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ApplySingleStageDefaults(s);
        s.Ref = "R22";
        s.Pc = static_cast<float>(P().Zpres(s.Ref, s.Tc));
        s.Pe = static_cast<float>(P().Zpres(s.Ref, s.Te));
        checks.mnuValve = {true, false, false};
        checks.mnuOilCoolerType = {true, false, false};
    }

    SingleStageState s;
    CalculateChecks checks;
};

// Capacity proportional to speed and cylinders: every model meets 48,000 kcal/h at
// 12,000 / cylinders rpm (2,000 rpm for six cylinders).
bool LinearPoint(SingleStageState& st) {
    st.Capacity = 4.0f * st.Rpm * static_cast<float>(st.Cyl);
    return true;
}

TEST(ModelSearchTexts, ListedSpeedRoundsUpUnlessLessThanOneRpmAbove) {
    const struct {
        float speed;
        int listed;
    } cases[] = {{1231.0f, 1240},
                 {1239.0f, 1240},
                 {1230.5f, 1230},
                 {1240.0f, 1240},
                 {1500.0f, 1500},
                 {999.0f, 1000},
                 // Single precision: 98.1 + 0.9 rounds to 99, where a double sum stays below.
                 {981.0f, 990},
                 {980.5f, 980}};
    for (const auto& c : cases) EXPECT_EQ(ListedSpeed(c.speed), c.listed) << c.speed;
    EXPECT_EQ(ModelEntryText(4, "L", 1231.0f), "4 L x 1240 rpm");
}

TEST(ModelSearchTexts, ParseTakesCylindersSeriesAndSpeedOrRefuses) {
    const struct {
        const char* entry;
        const char* series;
        int cylinders;
        float speed;
    } cases[] = {{"4 L x 1240 rpm", "L", 4, 1240.0f},   {"12 HB x 900 rpm", "HB", 12, 900.0f},
                 {"4 L x", "Select", 0, 0.0f},          {"", "Select", 0, 0.0f},
                 {"x L x 1240 rpm", "Select", 0, 0.0f}, {"0 L x 1240 rpm", "Select", 0, 0.0f}};
    for (const auto& c : cases) {
        const ParsedModelEntry p = ParseModelEntry(c.entry);
        EXPECT_EQ(p.series, c.series) << c.entry;
        EXPECT_EQ(p.cylinders, c.cylinders) << c.entry;
        EXPECT_EQ(p.speed, c.speed) << c.entry;
    }
}

TEST_F(ModelSearchTest, EveryConvergedCandidateIsListedWhenTheProtectionIsReleased) {
    checks.mnuProtect = true;
    for (std::int16_t oldSeries : {std::int16_t{0}, std::int16_t{-1}}) {
        const ModelSearchResult r = SearchSingleStageModels(P(), s, 48000.0f, checks, oldSeries, LinearPoint);
        EXPECT_EQ(r.foundCount, CandidateCount(oldSeries));
        ASSERT_EQ(r.models.size(), static_cast<std::size_t>(r.foundCount));
        for (const FoundModel& m : r.models) {
            EXPECT_NEAR(m.speed, 12000.0f / m.cylinders, 0.5f) << m.text;
            EXPECT_EQ(m.text, ModelEntryText(m.cylinders, m.series, m.speed));
        }
        EXPECT_EQ(s.Seri, "Select");
        EXPECT_EQ(s.Cyl, 0);
        EXPECT_EQ(s.Load, 100);
        // The found count is not the result store's point count.
        EXPECT_EQ(s.PointCount, 0);
    }
}

TEST_F(ModelSearchTest, AFailingOrFlatCandidateIsSkippedAndTheSearchGoesOn) {
    checks.mnuProtect = true;
    const std::string failing = SingleStageSeriesItem(0, 1);
    const std::string flat = SingleStageSeriesItem(0, 6);
    const std::string firstCylinders = CylinderCountOption(failing, 1).value();
    int calls = 0;
    auto point = [&](SingleStageState& st) {
        ++calls;
        if (st.Seri == failing && std::to_string(st.Cyl) == firstCylinders) return false;
        LinearPoint(st);
        // Capacity that does not change with speed: the secant would divide by zero.
        if (st.Seri == flat) st.Capacity = 1000.0f;
        return true;
    };
    const ModelSearchResult r = SearchSingleStageModels(P(), s, 48000.0f, checks, 0, point);
    const int flatCount = std::stoi(CylinderCountOption(flat, 0).value());
    EXPECT_EQ(r.foundCount, CandidateCount(0) - 1 - flatCount);
    std::set<std::string> series;
    for (const FoundModel& m : r.models) series.insert(m.series);
    EXPECT_FALSE(series.count(flat));
    EXPECT_TRUE(series.count(SingleStageSeriesItem(0, 5)));  // the candidates after the failure ran
    EXPECT_LT(calls, 51 * CandidateCount(0) + 1);
}

TEST_F(ModelSearchTest, ASecantThatNeverSettlesStopsAfterFiftyRoundsAndRejectsTheModel) {
    checks.mnuProtect = true;
    // Residual c / (1 + speed): the secant's speeds grow as x0 + x1 and each step stays
    // far above the settling test, so every candidate takes its start and fifty rounds.
    int calls = 0;
    auto point = [&](SingleStageState& st) {
        ++calls;
        st.Capacity = 1.0e6f / (1.0f + std::fabs(st.Rpm));
        return true;
    };
    const ModelSearchResult r = SearchSingleStageModels(P(), s, 0.0f, checks, 0, point);
    EXPECT_EQ(r.foundCount, 0);
    EXPECT_EQ(calls, 51 * CandidateCount(0));
}

TEST_F(ModelSearchTest, ARealSearchListsModelsThatMeetTheCapacityWithinTheirEnvelope) {
    const float required = 100000.0f;
    SingleStageState before = s;
    PrepareSuctionAndDischarge(before);
    const ModelSearchResult r = SearchSingleStageModels(P(), s, required, checks, 0);
    ASSERT_GT(r.foundCount, 0);
    // The checks ran on copies: the pressures of the last candidate are those of the start.
    EXPECT_EQ(s.Ps, before.Ps);
    EXPECT_EQ(s.Pd, before.Pd);
    for (const FoundModel& m : r.models) {
        SingleStageState at = s;
        at.Seri = m.series;
        at.Cyl = m.cylinders;
        at.Rpm = static_cast<float>(ListedSpeed(m.speed));
        SetSingleStageValveFlag(checks.mnuValve, at);
        SetSingleStageOilCoolerFlags(checks.mnuOilCoolerType, at);
        ASSERT_TRUE(CalcSingleStagePoint(P(), at, 3, "", at.Sh, 0.0f)) << m.text;
        EXPECT_GE(at.Capacity, required * 0.999f) << m.text;
    }
    // A requirement far beyond the range lists nothing, even where single precision lets
    // the secant's test stop.
    SingleStageState beyond = before;
    EXPECT_EQ(SearchSingleStageModels(P(), beyond, 1.0e12f, checks, 0).foundCount, 0);
    // Released protection lists every converged candidate, the envelope's rejects included.
    SingleStageState released = before;
    checks.mnuProtect = true;
    const ModelSearchResult all = SearchSingleStageModels(P(), released, required, checks, 0);
    EXPECT_GT(all.foundCount, r.foundCount);
}

}  // namespace
}  // namespace verko::recip

// ---- The two-stage search ------------------------------------------------------------------

namespace verko::recip {
namespace {

int TwoStageCandidateCount(std::int16_t oldSeries) {
    int count = 0;
    const int series = std::stoi(TwoStageSeriesItem(oldSeries, 0));
    for (int i = 1; i <= series; ++i)
        count += std::stoi(
            TwoStageCylinderCode(TwoStageSeriesItem(oldSeries, static_cast<std::int16_t>(i)), 0).value());
    return count;
}

class TwoStageSearchTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ApplyUnitTwoStageDefaults(s);
        s.Ref = "R22";
        s.Pc = static_cast<float>(P().Zpres(s.Ref, s.Tc));
        s.Pe = static_cast<float>(P().Zpres(s.Ref, s.Te));
        checks.mnuOilCoolerType = {true, false, false};
    }

    UnitTwoStageState s;
    CalculateChecks checks;
};

// Every candidate meets 100,000 kcal/h at `speed` rpm, inside every limit of R22 at the
// defaults: Pm the geometric mean of Ps and Pd, discharge temperatures 90 and 70 degC.
std::function<bool(UnitTwoStageState&)> PlausiblePoint(float speed = 1100.0f) {
    return [speed](UnitTwoStageState& st) {
        st.Capacity = 100000.0f * st.Rpm / speed;
        st.Pm = std::sqrt(st.Ps * st.Pd);
        st.TdHigh = 90.0f;
        st.TdLow = 70.0f;
        return true;
    };
}

std::set<std::string> Listed(const ModelSearchResult& r) {
    std::set<std::string> names;
    for (const FoundModel& m : r.models) names.insert(m.series + " " + std::to_string(m.cylinders));
    return names;
}

TEST_F(TwoStageSearchTest, TheFoundSpeedIsTheSecantsNextSpeedRoundedUpToTen) {
    checks.mnuProtect = true;
    const struct {
        float root;
        const char* rpm;  // as the entry shows it
    } cases[] = {{1234.0f, "1240"}, {1230.4f, "1230"}, {1500.0f, "1500"}, {1000.0f, "1000"}, {987.0f, "990"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.root);
        UnitTwoStageState st = s;
        const ModelSearchResult r =
            SearchUnitTwoStageModels(P(), st, 100000.0f, checks, 0, PlausiblePoint(c.root));
        ASSERT_EQ(r.foundCount, TwoStageCandidateCount(0));
        for (const FoundModel& m : r.models) {
            EXPECT_NEAR(m.speed, c.root, 0.05f) << m.text;
            EXPECT_EQ(m.text, std::to_string(m.cylinders) + " " + m.series + " x " + c.rpm + " rpm");
        }
    }
    // A secant that settles in its first round lists its next speed; the single-stage
    // search lists the speed it calculated last, 1000 rpm.
    UnitTwoStageState st = s;
    const ModelSearchResult r =
        SearchUnitTwoStageModels(P(), st, 100000.0f, checks, 0, PlausiblePoint(1000.09f));
    ASSERT_FALSE(r.models.empty());
    EXPECT_NEAR(r.models.front().speed, 1000.09f, 0.005f);
    SingleStageState single;
    ApplySingleStageDefaults(single);
    const ModelSearchResult one =
        SearchSingleStageModels(P(), single, 100000.0f, checks, 0, [](SingleStageState& x) {
            x.Capacity = 100000.0f * x.Rpm / 1000.09f;
            return true;
        });
    ASSERT_FALSE(one.models.empty());
    EXPECT_EQ(one.models.front().speed, 1000.0f);
}

// The secant of each search stops in round `stop` when the capacity meets the requirement
// exactly there; before, it keeps moving.
TEST(ModelSearchSecant, EachSearchKeepsItsOwnBoundOfRounds) {
    const struct {
        int stop;
        bool singleListed;    // at most 49 rounds count
        bool twoStageListed;  // at most 30
    } cases[] = {{1, true, true},   {29, true, true},  {30, true, true},
                 {31, true, false}, {49, true, false}, {50, false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stop);
        CalculateChecks checks;
        checks.mnuProtect = true;
        // Points counted per candidate; the start at 1500 rpm is point 0.
        std::string candidate;
        int points = 0;
        const auto capacity = [&](const std::string& name, float rpm) {
            if (name != candidate) candidate = name, points = 0;
            const int round = points++;
            return round == c.stop ? 0.0f : 1.0e6f / (1.0f + std::fabs(rpm));
        };
        SingleStageState single;
        ApplySingleStageDefaults(single);
        const ModelSearchResult one =
            SearchSingleStageModels(P(), single, 0.0f, checks, 0, [&](SingleStageState& x) {
                x.Capacity = capacity(x.Seri + std::to_string(x.Cyl), x.Rpm);
                return true;
            });
        EXPECT_EQ(one.foundCount > 0, c.singleListed);
        UnitTwoStageState two;
        ApplyUnitTwoStageDefaults(two);
        candidate.clear();
        const ModelSearchResult both =
            SearchUnitTwoStageModels(P(), two, 0.0f, checks, 0, [&](UnitTwoStageState& x) {
                x.Capacity = capacity(x.Seri + std::to_string(x.Cyl), x.Rpm);
                return true;
            });
        EXPECT_EQ(both.foundCount, c.twoStageListed ? TwoStageCandidateCount(0) : 0);
    }
}

TEST_F(TwoStageSearchTest, EachLimitOfBothStagesRejectsTheCandidateUnlessTheProtectionIsReleased) {
    const ModelSearchResult baseline =
        SearchUnitTwoStageModels(P(), s, 100000.0f, checks, 0, PlausiblePoint());
    const std::set<std::string> all = Listed(baseline);
    ASSERT_TRUE(all.count("HA 42") && all.count("HB 62")) << baseline.foundCount;
    const float ps = s.Pe - s.SuctionDrop;
    const float pd = s.Pc + s.DischargeDrop;
    const float tsatPd = static_cast<float>(P().Ztemp("R22", pd));
    const struct {
        const char* limit;
        const char* model;  // the one candidate the case spoils
        std::function<void(UnitTwoStageState&)> spoil;
    } cases[] = {
        {"speed", "HA 42", [](UnitTwoStageState& x) { x.Rpm = 1500.0f; }},
        {"intermediate pressure as head (R22 on HB)", "HB 62", [](UnitTwoStageState& x) { x.Pm = 7.2f; }},
        {"high-stage pressure ratio", "HA 42", [pd](UnitTwoStageState& x) { x.Pm = pd / 10.5f; }},
        {"low-stage pressure ratio", "HA 42", [ps](UnitTwoStageState& x) { x.Pm = ps * 10.5f; }},
        {"high-stage discharge temperature", "HA 42", [](UnitTwoStageState& x) { x.TdHigh = 121.0f; }},
        {"low-stage discharge temperature", "HA 42", [](UnitTwoStageState& x) { x.TdLow = 121.0f; }},
        {"high stage below saturation at Pd", "HA 42",
         [tsatPd](UnitTwoStageState& x) { x.TdHigh = tsatPd - 1; }},
        {"low stage below saturation at Pm", "HA 42",
         [](UnitTwoStageState& x) { x.TdLow = static_cast<float>(P().Ztemp("R22", x.Pm)) - 1; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.limit);
        const auto point = [&](UnitTwoStageState& x) {
            PlausiblePoint()(x);
            if (x.Seri + " " + std::to_string(x.Cyl) == c.model) c.spoil(x);
            return true;
        };
        checks.mnuProtect = false;
        UnitTwoStageState st = s;
        std::set<std::string> expected = all;
        expected.erase(c.model);
        EXPECT_EQ(Listed(SearchUnitTwoStageModels(P(), st, 100000.0f, checks, 0, point)), expected);
        // The checks judged copies: the next candidates ran at the same pressures.
        EXPECT_EQ(st.Ps, ps);
        EXPECT_EQ(st.Pd, pd);
        checks.mnuProtect = true;
        EXPECT_TRUE(Listed(SearchUnitTwoStageModels(P(), st, 100000.0f, checks, 0, point)).count(c.model));
    }
}

TEST_F(TwoStageSearchTest, AFailingOrFlatCandidateIsSkippedAndTheSearchGoesOn) {
    checks.mnuProtect = true;
    for (std::int16_t oldSeries : {std::int16_t{0}, std::int16_t{-1}}) {
        SCOPED_TRACE(oldSeries);
        int calls = 0;
        const auto point = [&](UnitTwoStageState& x) {
            ++calls;
            PlausiblePoint()(x);
            // HB 42 fails at its second speed; series C gives the same capacity at every
            // speed, so its secant would divide by zero.
            if (x.Seri == "HB" && x.Cyl == 42 && x.Rpm != 1500.0f) return false;
            if (x.Seri == "C") x.Capacity = 5000.0f;
            return true;
        };
        UnitTwoStageState st = s;
        const ModelSearchResult r = SearchUnitTwoStageModels(P(), st, 100000.0f, checks, oldSeries, point);
        const std::set<std::string> listed = Listed(r);
        EXPECT_EQ(r.foundCount, TwoStageCandidateCount(oldSeries) - 2);
        EXPECT_FALSE(listed.count("HB 42"));
        EXPECT_FALSE(listed.count("C 62"));
        EXPECT_TRUE(listed.count("HB 124"));  // the next candidate ran
        EXPECT_TRUE(listed.count("DVH 62"));  // and those after series C
        EXPECT_EQ(listed.count("DVX 62"), oldSeries ? 1u : 0u);
        EXPECT_LE(calls, 31 * TwoStageCandidateCount(oldSeries));
        EXPECT_EQ(st.Seri, "Select");
        EXPECT_EQ(st.Cyl, 0);
        EXPECT_EQ(st.Load, 100);
        // The found count is not the result store's point count.
        EXPECT_EQ(st.PointCount, 0);
    }
}

// Each candidate starts from the flags of its own series (the booster valve of the valve
// menu, the oil cooler of its refrigerant and series), at full load, with Ts, Ps and Pd
// prepared from the screen, first at 1500 and then at 1000 rpm.
TEST_F(TwoStageSearchTest, EachCandidateStartsFromTheFlagsOfItsOwnSeries) {
    checks.mnuProtect = true;
    s.Ref = "AMMONIA";
    s.Pc = static_cast<float>(P().Zpres(s.Ref, s.Tc));
    s.Pe = static_cast<float>(P().Zpres(s.Ref, s.Te));
    for (const bool singleStageValve : {false, true}) {
        SCOPED_TRACE(singleStageValve ? "single-stage valve" : "booster valve");
        checks.mnuValveSingleStage = singleStageValve;
        struct Start {
            std::string model;
            std::int16_t booster, needed, dx, water, load;
            float ts, ps, pd, first, second;
        };
        std::vector<Start> starts;
        int pointsOfCandidate = 0;
        const auto point = [&](UnitTwoStageState& x) {
            const std::string model = x.Seri + " " + std::to_string(x.Cyl);
            if (starts.empty() || starts.back().model != model) {
                starts.push_back({model, x.BoosterFlag, x.OilCoolerNeeded, x.OilCoolerDX, x.OilCoolerWater,
                                  x.Load, x.Ts, x.Ps, x.Pd, x.Rpm, 0});
                pointsOfCandidate = 0;
            }
            if (++pointsOfCandidate == 2) starts.back().second = x.Rpm;
            return PlausiblePoint()(x);
        };
        UnitTwoStageState st = s;
        st.Seri = "DVH";  // a series whose flags differ from the first one searched
        SetUnitTwoStageOilCoolerFlags(checks.mnuOilCoolerType, st);
        st.Load = 50;
        SearchUnitTwoStageModels(P(), st, 100000.0f, checks, -1, point);
        ASSERT_EQ(static_cast<int>(starts.size()), TwoStageCandidateCount(-1));
        UnitTwoStageState prepared = s;
        PrepareSuctionAndDischarge(prepared);
        std::set<std::string> flagPatterns;
        for (const Start& start : starts) {
            SCOPED_TRACE(start.model);
            UnitTwoStageState expected = s;
            expected.Seri = start.model.substr(0, start.model.find(' '));
            SetUnitTwoStageOilCoolerFlags(checks.mnuOilCoolerType, expected);
            EXPECT_EQ(start.booster, singleStageValve ? 0 : -1);
            EXPECT_EQ(start.needed, expected.OilCoolerNeeded);
            EXPECT_EQ(start.dx, expected.OilCoolerDX);
            EXPECT_EQ(start.water, expected.OilCoolerWater);
            flagPatterns.insert(std::to_string(expected.OilCoolerNeeded) +
                                std::to_string(expected.OilCoolerDX) +
                                std::to_string(expected.OilCoolerWater));
            EXPECT_EQ(start.load, 100);
            EXPECT_EQ(start.ts, prepared.Ts);
            EXPECT_EQ(start.ps, prepared.Ps);
            EXPECT_EQ(start.pd, prepared.Pd);
            EXPECT_EQ(start.first, 1500.0f);
            EXPECT_EQ(start.second, 1000.0f);
        }
        // The range holds series whose own flags differ, or the case would prove nothing.
        EXPECT_GT(flagPatterns.size(), 1u);
    }
}

TEST_F(TwoStageSearchTest, ARealSearchListsModelsThatMeetTheCapacityWithinTheirEnvelope) {
    const float required = 60000.0f;
    UnitTwoStageState before = s;
    PrepareSuctionAndDischarge(before);
    const ModelSearchResult r = SearchUnitTwoStageModels(P(), s, required, checks, 0);
    ASSERT_GT(r.foundCount, 0);
    EXPECT_EQ(s.Ps, before.Ps);
    EXPECT_EQ(s.Pd, before.Pd);
    for (const FoundModel& m : r.models) {
        UnitTwoStageState at = before;
        at.Seri = m.series;
        at.Cyl = m.cylinders;
        at.Load = 100;
        at.Rpm = static_cast<float>(ListedSpeed(m.speed));
        SetTwoStageBoosterFlag(false, at);
        SetUnitTwoStageOilCoolerFlags(checks.mnuOilCoolerType, at);
        ASSERT_TRUE(CalcUnitTwoStagePoint(P(), at, checks.twoStage, 1, "")) << m.text;
        EXPECT_GE(at.Capacity, required * 0.999f) << m.text;
    }
    UnitTwoStageState beyond = before;
    EXPECT_EQ(SearchUnitTwoStageModels(P(), beyond, 1.0e12f, checks, 0).foundCount, 0);
    UnitTwoStageState released = before;
    checks.mnuProtect = true;
    EXPECT_GE(SearchUnitTwoStageModels(P(), released, required, checks, 0).foundCount, r.foundCount);
}

// The found counts of both searches (single stage, single-unit two-stage) over the range
// without the old series, every candidate's capacity a function of its speed alone.
std::pair<int, int> FoundCounts(float required, const CalculateChecks& checks,
                                const std::function<float(float)>& capacity) {
    SingleStageState single;
    ApplySingleStageDefaults(single);
    UnitTwoStageState two;
    ApplyUnitTwoStageDefaults(two);
    const auto atSpeed = [&capacity](auto& x) {
        x.Capacity = capacity(x.Rpm);
        return true;
    };
    return {SearchSingleStageModels(P(), single, required, checks, 0, atSpeed).foundCount,
            SearchUnitTwoStageModels(P(), two, required, checks, 0, atSpeed).foundCount};
}

// A speed that lists at or below 0 rpm is no machine, protection released or not. A point
// whose capacity at 0 rpm already exceeds the requirement draws the secant there.
TEST(ModelSearchSpeed, ASpeedListedAtOrBelowZeroIsNeverListed) {
    CalculateChecks checks;
    checks.mnuProtect = true;
    const struct {
        float root;  // the speed that meets the requirement
        bool listed;
    } cases[] = {{-6080.0f, false}, {-0.4f, false}, {0.5f, false}, {2.0f, true}, {1240.0f, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.root);
        const auto [single, twoStage] =
            FoundCounts(1000.0f, checks, [&c](float rpm) { return 1000.0f + 100.0f * (rpm - c.root); });
        EXPECT_EQ(single, c.listed ? CandidateCount(0) : 0);
        EXPECT_EQ(twoStage, c.listed ? TwoStageCandidateCount(0) : 0);
    }
    // The search it was seen in: ammonia at the screen's defaults, 150,000 kcal/h.
    SingleStageState s;
    ApplySingleStageDefaults(s);
    s.Ref = "AMMONIA";
    s.Pc = static_cast<float>(P().Zpres(s.Ref, s.Tc));
    s.Pe = static_cast<float>(P().Zpres(s.Ref, s.Te));
    checks.mnuValve = {true, false, false};
    checks.mnuOilCoolerType = {true, false, false};
    const ModelSearchResult r = SearchSingleStageModels(P(), s, 150000.0f, checks, 0);
    ASSERT_GT(r.foundCount, 0);
    for (const FoundModel& m : r.models) EXPECT_GT(ListedSpeed(m.speed), 0) << m.text;
}

}  // namespace
}  // namespace verko::recip
