#include "recip/calc/points/model_search.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "recip/calc/catalogue/model_catalogue.h"
#include "recip/calc/points/result_store.h"
#include "recip/calc/points/screen_state.h"
#include "recip/calc/points/single_stage_point.h"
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
    } cases[] = {{1231.0f, 1240}, {1239.0f, 1240}, {1230.5f, 1230},
                 {1240.0f, 1240}, {1500.0f, 1500}, {999.0f, 1000}};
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
