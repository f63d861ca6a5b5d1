#include "recip/calc/points/model_search.h"

#include <cmath>
#include <sstream>

#include "platform/appdata/settings.h"
#include "recip/calc/catalogue/model_catalogue.h"
#include "recip/calc/catalogue/operating_limits.h"
#include "recip/calc/points/program_state.h"
#include "recip/calc/points/result_store.h"
#include "recip/calc/points/single_stage_point.h"
#include "recip/shared_layers.h"

namespace verko::recip {

namespace {

constexpr std::int16_t kSingleStageDigit = 3;
constexpr int kSecantRounds = 50;
// The share of the required capacity a settled speed may miss it by.
constexpr float kCapacityTolerance = 0.01f;

// Count of a 1-based catalogue list (item 0 answers with it as text).
std::int16_t ListCount(const std::string& countText) {
    try {
        return static_cast<std::int16_t>(std::stoi(countText));
    } catch (...) {
        return 0;
    }
}

// Drives the speed until the capacity meets the requirement. Returns false when the point
// fails, the residuals become equal, or the secant does not settle by round 49.
bool SecantToCapacity(SingleStageState& state, float required, const SearchPointFunction& point) {
    state.Rpm = 1500.0f;
    if (!point(state)) return false;
    float r0 = state.Capacity - required;
    float x0 = 1500.0f;
    float x1 = 1000.0f;
    for (int round = 1; round <= kSecantRounds; ++round) {
        state.Rpm = x1;
        if (!point(state)) return false;
        const float r1 = state.Capacity - required;
        if (r1 == r0) return false;
        const float x2 = (x0 * r1 - x1 * r0) / (r1 - r0);
        if (!std::isfinite(x2)) return false;
        if (std::fabs(1e-4f * x2) >= std::fabs(x2 - x1)) {
            // In single precision a requirement far beyond the range cancels the residuals
            // to a step of one unit in the last place, and the test stops on a speed that
            // does not deliver it: such a stop is no solution.
            return round < kSecantRounds && std::fabs(r1) <= kCapacityTolerance * std::fabs(required);
        }
        x0 = x1;
        x1 = x2;
        r0 = r1;
    }
    return false;
}

// The envelope of the candidate, checked on copies so that no pulled-back value reaches
// the next candidate.
bool WithinEnvelope(const Props& props, const SingleStageState& s) {
    std::int16_t inRange = -1;
    auto check = [&](std::string_view quantity, float value, float tdMin = kNoTdMinBound) {
        float copy = value;
        CheckOperatingLimit(quantity, inRange, copy, s.Ref, s.Seri, s.Cyl, kSingleStageDigit, tdMin);
        return inRange != 0;
    };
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

}  // namespace

std::int32_t ListedSpeed(float speed) {
    return static_cast<std::int32_t>(std::floor(speed / 10.0f + 0.9f)) * 10;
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
    ModelSearchResult result;
    state.Load = 100;
    PrepareSuctionAndDischarge(state);
    const std::int16_t seriesCount = ListCount(SingleStageSeriesItem(oldSeries, 0));
    for (std::int16_t i = 1; i <= seriesCount; ++i) {
        state.Seri = SingleStageSeriesItem(oldSeries, i);
        SetSingleStageValveFlag(checks.mnuValve, state);
        SetSingleStageOilCoolerFlags(checks.mnuOilCoolerType, state);
        const std::int16_t cylinderCount = ListCount(CylinderCountOption(state.Seri, 0).value_or("0"));
        for (std::int16_t j = 1; j <= cylinderCount; ++j) {
            state.Cyl = ListCount(CylinderCountOption(state.Seri, j).value_or("0"));
            if (state.Cyl <= 0) continue;
            if (!SecantToCapacity(state, requiredKcalh, point)) continue;
            if (!checks.mnuProtect && !WithinEnvelope(props, state)) continue;
            if (result.foundCount == INT16_MAX) break;
            ++result.foundCount;
            result.models.push_back(
                {state.Seri, state.Cyl, state.Rpm, ModelEntryText(state.Cyl, state.Seri, state.Rpm)});
        }
    }
    state.Seri = "Select";
    state.Cyl = 0;
    return result;
}

ModelSearchResult SearchSingleStageModels(const Props& props, SingleStageState& state, float requiredKcalh,
                                          const CalculateChecks& checks, std::int16_t oldSeries) {
    const std::string environment = App().gEnvironmentText;
    const float minLoadPower = Program().gMinLoadPower;
    return SearchSingleStageModels(props, state, requiredKcalh, checks, oldSeries, [&](SingleStageState& s) {
        return CalcSingleStagePoint(props, s, kSingleStageDigit, environment, s.Sh, minLoadPower);
    });
}

}  // namespace verko::recip
