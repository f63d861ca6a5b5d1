#include "recip/calc/points/model_search.h"

#include <cmath>
#include <optional>
#include <sstream>

#include "platform/appdata/settings.h"
#include "platform/runtime/checked_math.h"
#include "recip/calc/catalogue/model_catalogue.h"
#include "recip/calc/catalogue/operating_limits.h"
#include "recip/calc/points/program_state.h"
#include "recip/calc/points/result_store.h"
#include "recip/calc/points/single_stage_point.h"
#include "recip/calc/points/two_stage_point.h"
#include "recip/shared_layers.h"

namespace verko::recip {

namespace {

constexpr std::int16_t kUnitTwoStageDigit = 1;
constexpr std::int16_t kSingleStageDigit = 3;
// The share of the required capacity a settled speed may miss it by.
constexpr float kCapacityTolerance = 0.01f;

// How a screen's speed secant ends: its bound of rounds after the start point at 1500 rpm,
// whether a stop in the last round counts, and which speed it found.
struct SecantRule {
    int rounds;
    bool lastRoundCounts;
    // The secant's next speed; otherwise the last speed calculated.
    bool nextSpeed;
};
constexpr SecantRule kSingleStageSecant{50, false, false};
constexpr SecantRule kUnitTwoStageSecant{30, true, true};

// Count of a 1-based catalogue list (item 0 answers with it as text).
std::int16_t ListCount(const std::string& countText) {
    try {
        return static_cast<std::int16_t>(std::stoi(countText));
    } catch (...) {
        return 0;
    }
}

// Drives the speed until the capacity meets the requirement, in single precision, from
// 1500 and 1000 rpm. Returns the found speed, or nothing when a point fails, the residuals
// become equal (the step would divide by zero), or the secant does not settle within its
// rule. The state holds the last point calculated.
template <typename State>
std::optional<float> SecantToCapacity(State& state, float required, const std::function<bool(State&)>& point,
                                      const SecantRule& rule) {
    state.Rpm = 1500.0f;
    if (!point(state)) return std::nullopt;
    float r0 = state.Capacity - required;
    float x0 = 1500.0f;
    float x1 = 1000.0f;
    for (int round = 1; round <= rule.rounds; ++round) {
        state.Rpm = x1;
        if (!point(state)) return std::nullopt;
        const float r1 = state.Capacity - required;
        if (r1 == r0) return std::nullopt;
        const float x2 = (x0 * r1 - x1 * r0) / (r1 - r0);
        if (!std::isfinite(x2)) return std::nullopt;
        if (std::fabs(1e-4f * x2) >= std::fabs(x2 - x1)) {
            if (round == rule.rounds && !rule.lastRoundCounts) return std::nullopt;
            // In single precision a requirement far beyond the range cancels the residuals
            // to a step of one unit in the last place, and the test stops on a speed that
            // does not deliver it: such a stop is no solution.
            if (std::fabs(r1) > kCapacityTolerance * std::fabs(required)) return std::nullopt;
            return rule.nextSpeed ? x2 : x1;
        }
        x0 = x1;
        x1 = x2;
        r0 = r1;
    }
    return std::nullopt;
}

// What differs between the two screens' searches.
template <typename State>
struct SearchPlan {
    // Series item i of the screen's range; item 0 answers with the count.
    std::function<std::string(std::int16_t)> seriesItem;
    // Cylinder count or code j of a series; item 0 answers with the count.
    std::function<std::optional<std::string>(std::string_view, std::int16_t)> cylinderItem;
    // The flags a series' points start from.
    std::function<void(State&)> prepareSeries;
    std::function<bool(const State&)> withinEnvelope;
    SecantRule secant;
};

// Every series and cylinder option of the plan, driven to the required capacity. Ts, Ps
// and Pd are prepared once; a candidate that fails (a point, the secant, an arithmetic
// fault in a check) is skipped and the search goes on with the next one.
template <typename State>
ModelSearchResult SearchModels(State& state, float required, bool protectReleased,
                               const SearchPlan<State>& plan, const std::function<bool(State&)>& point) {
    ModelSearchResult result;
    state.Load = 100;
    PrepareSuctionAndDischarge(state);
    const std::int16_t seriesCount = ListCount(plan.seriesItem(0));
    for (std::int16_t i = 1; i <= seriesCount; ++i) {
        state.Seri = plan.seriesItem(i);
        plan.prepareSeries(state);
        const std::int16_t cylinderCount = ListCount(plan.cylinderItem(state.Seri, 0).value_or("0"));
        for (std::int16_t j = 1; j <= cylinderCount; ++j) {
            state.Cyl = ListCount(plan.cylinderItem(state.Seri, j).value_or("0"));
            if (state.Cyl <= 0) continue;
            std::optional<float> speed;
            try {
                speed = SecantToCapacity(state, required, point, plan.secant);
                // A machine that would have to run at 0 rpm or backwards meets nothing, even
                // with the envelope released: the curves give it capacity there only by
                // extrapolation.
                if (speed && ListedSpeed(*speed) <= 0) speed.reset();
                if (speed && !protectReleased && !plan.withinEnvelope(state)) speed.reset();
            } catch (const rt::ArithmeticFault&) {
                speed.reset();
            }
            if (!speed) continue;
            if (result.foundCount == INT16_MAX) break;
            ++result.foundCount;
            result.models.push_back(
                {state.Seri, state.Cyl, *speed, ModelEntryText(state.Cyl, state.Seri, *speed)});
        }
    }
    state.Seri = "Select";
    state.Cyl = 0;
    return result;
}

// Checks on copies of the candidate's values, so that no pulled-back value reaches the
// next candidate; they stop at the first limit crossed.
class EnvelopeChecks {
  public:
    EnvelopeChecks(std::string_view ref, std::string_view seri, std::int16_t cyl, std::int16_t digit)
        : ref_(ref), seri_(seri), cyl_(cyl), digit_(digit) {}
    bool operator()(std::string_view quantity, float value, float tdMin = kNoTdMinBound) {
        float copy = value;
        CheckOperatingLimit(quantity, inRange_, copy, ref_, seri_, cyl_, digit_, tdMin);
        return inRange_ != 0;
    }

  private:
    std::string_view ref_;
    std::string_view seri_;
    std::int16_t cyl_;
    std::int16_t digit_;
    std::int16_t inRange_ = -1;
};

bool WithinSingleStageEnvelope(const Props& props, const SingleStageState& s) {
    EnvelopeChecks check(s.Ref, s.Seri, s.Cyl, kSingleStageDigit);
    if (!check("Rpm", s.Rpm)) return false;
    if (IsRefrigerantAllowed(s.Ref, s.Seri, s.Cyl) == 0) return false;
    if (!check("Ps", s.Ps)) return false;
    if (!check("Pd", s.Pd)) return false;
    if (!check("Pd-Ps", s.Pd - s.Ps)) return false;
    if (s.Ps == 0.0f) return false;
    if (!check("Pd/Ps", s.Pd / s.Ps)) return false;
    if (!check("Td", s.Td)) return false;
    if (!check("Tdmin", s.Td, static_cast<float>(props.Ztemp(s.Ref, s.Pd)))) return false;
    return check("Kw", s.ShaftPower);
}

// Both stages: the intermediate pressure as the head, each stage's pressure ratio and
// discharge temperatures, each against the saturation temperature at its discharge.
bool WithinUnitTwoStageEnvelope(const Props& props, const UnitTwoStageState& s) {
    EnvelopeChecks check(s.Ref, s.Seri, s.Cyl, kUnitTwoStageDigit);
    if (!check("Rpm", s.Rpm)) return false;
    if (IsRefrigerantAllowed(s.Ref, s.Seri, s.Cyl) == 0) return false;
    if (!check("Head", s.Pm)) return false;
    if (!check("Ps", s.Ps)) return false;
    if (!check("Pd", s.Pd)) return false;
    if (!check("Pd-Ps", s.Pd - s.Ps)) return false;
    // A ratio over a zero pressure is no point to list.
    if (s.Pm == 0.0f || s.Ps == 0.0f) return false;
    if (!check("Pd/Ps", s.Pd / s.Pm)) return false;
    if (!check("Pd/Ps", s.Pm / s.Ps)) return false;
    if (!check("Td", s.TdHigh)) return false;
    if (!check("Td", s.TdLow)) return false;
    if (!check("Tdmin", s.TdHigh, static_cast<float>(props.Ztemp(s.Ref, s.Pd)))) return false;
    return check("Tdmin", s.TdLow, static_cast<float>(props.Ztemp(s.Ref, s.Pm)));
}

}  // namespace

std::int32_t ListedSpeed(float speed) {
    const float tens = std::floor(speed / 10.0f + 0.9f);
    // A speed no machine runs at (only a search with released protection lists one) is
    // shown at the end of the range instead of overflowing it.
    constexpr float kMostTens = 2.0e8f;
    if (!(std::fabs(tens) < kMostTens)) return speed < 0 ? -2'000'000'000 : 2'000'000'000;
    return static_cast<std::int32_t>(tens) * 10;
}

std::string ModelEntryText(std::int16_t cylinders, std::string_view series, float speed) {
    return std::to_string(cylinders) + " " + std::string(series) + " x " +
           std::to_string(ListedSpeed(speed)) + " rpm";
}

ParsedModelEntry ParseModelEntry(std::string_view entry) {
    std::istringstream in{std::string(entry)};
    std::vector<std::string> tokens;
    for (std::string token; in >> token && tokens.size() < 4;) tokens.push_back(token);
    ParsedModelEntry parsed{"Select", 0, 0};
    if (tokens.size() < 4) return parsed;
    try {
        const int cylinders = std::stoi(tokens[0]);
        const float speed = std::stof(tokens[3]);
        if (cylinders <= 0 || cylinders > 32767) return parsed;
        parsed = {tokens[1], static_cast<std::int16_t>(cylinders), speed};
    } catch (...) {
        return {"Select", 0, 0};
    }
    return parsed;
}

ModelSearchResult SearchSingleStageModels(const Props& props, SingleStageState& state, float requiredKcalh,
                                          const CalculateChecks& checks, std::int16_t oldSeries,
                                          const SearchPointFunction& point) {
    const SearchPlan<SingleStageState> plan{
        [oldSeries](std::int16_t i) { return SingleStageSeriesItem(oldSeries, i); }, CylinderCountOption,
        [&checks](SingleStageState& s) {
            SetSingleStageValveFlag(checks.mnuValve, s);
            SetSingleStageOilCoolerFlags(checks.mnuOilCoolerType, s);
        },
        [&props](const SingleStageState& s) { return WithinSingleStageEnvelope(props, s); },
        kSingleStageSecant};
    return SearchModels(state, requiredKcalh, checks.mnuProtect, plan, point);
}

ModelSearchResult SearchSingleStageModels(const Props& props, SingleStageState& state, float requiredKcalh,
                                          const CalculateChecks& checks, std::int16_t oldSeries) {
    const std::string environment = App().gEnvironmentText;
    const float minLoadPower = Program().gMinLoadPower;
    return SearchSingleStageModels(props, state, requiredKcalh, checks, oldSeries, [&](SingleStageState& s) {
        return CalcSingleStagePoint(props, s, kSingleStageDigit, environment, s.Sh, minLoadPower);
    });
}

ModelSearchResult SearchUnitTwoStageModels(const Props& props, UnitTwoStageState& state, float requiredKcalh,
                                           const CalculateChecks& checks, std::int16_t oldSeries,
                                           const UnitTwoStageSearchPointFunction& point) {
    const SearchPlan<UnitTwoStageState> plan{
        [oldSeries](std::int16_t i) { return TwoStageSeriesItem(oldSeries, i); }, TwoStageCylinderCode,
        [&checks](UnitTwoStageState& s) {
            SetTwoStageBoosterFlag(checks.mnuValveSingleStage, s);
            SetUnitTwoStageOilCoolerFlags(checks.mnuOilCoolerType, s);
        },
        [&props](const UnitTwoStageState& s) { return WithinUnitTwoStageEnvelope(props, s); },
        kUnitTwoStageSecant};
    return SearchModels(state, requiredKcalh, checks.mnuProtect, plan, point);
}

ModelSearchResult SearchUnitTwoStageModels(const Props& props, UnitTwoStageState& state, float requiredKcalh,
                                           const CalculateChecks& checks, std::int16_t oldSeries) {
    const std::string environment = App().gEnvironmentText;
    return SearchUnitTwoStageModels(
        props, state, requiredKcalh, checks, oldSeries, [&](UnitTwoStageState& s) {
            return CalcUnitTwoStagePoint(props, s, checks.twoStage, kUnitTwoStageDigit, environment);
        });
}

}  // namespace verko::recip
