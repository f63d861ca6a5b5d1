#include "recip/calc/points/repeat_calculation.h"

#include <functional>
#include <optional>
#include <vector>

#include "platform/appdata/settings.h"
#include "platform/appdata/words.h"
#include "recip/calc/catalogue/model_catalogue.h"
#include "recip/calc/points/apply_inputs.h"
#include "recip/calc/points/program_state.h"
#include "recip/calc/points/result_store.h"
#include "recip/calc/points/single_stage_point.h"
#include "recip/calc/points/two_stage_point.h"
#include "recip/shared_layers.h"

namespace verko::recip {

namespace {

std::int16_t Digit() {
    return ScreenDigit(Program().gScreenCode);
}

// A whole number of a catalogue list text; nothing for any other text.
std::optional<std::int16_t> WholeNumber(const std::optional<std::string>& text) {
    if (!text) return std::nullopt;
    try {
        const int value = std::stoi(*text);
        if (value < 0 || value > 32767) return std::nullopt;
        return static_cast<std::int16_t>(value);
    } catch (...) {
        return std::nullopt;
    }
}

// The k-th value of a range, in single precision as the ranges are held.
float RangeValue(float start, float step, std::int64_t k) {
    return start + step * static_cast<float>(k);
}

// The machine whose speed and load vary in the run.
struct VariedMachine {
    float& rpm;
    std::int16_t& load;
    const std::string& series;
    std::int16_t cylinders;
};

// What differs between the screens: their point, their store, their array and report.
template <typename State>
struct ScreenRun {
    std::function<bool(State&)> point;
    std::function<void(State&, std::int16_t)> store;
    ResultArray& array;
    int rows;
    std::function<bool(State&)> report;
};

template <typename State>
RepeatOutcome RunLoops(const Props& props, State& s, const RepeatRanges& r, const VariedMachine& m,
                       const ScreenRun<State>& screen) {
    const std::int16_t steps = RepeatLoadStepCount(m.series, m.cylinders, r.unload);
    const std::int64_t total = RepeatPointCount(r, steps);
    RepeatOutcome outcome;
    if (total > kMaxRepeatPoints) {
        outcome.tooManyPoints = true;
        return outcome;
    }
    if (total <= 0) return outcome;
    screen.array.Redim(screen.rows, static_cast<int>(total));
    // The model's own steps; a model the lists do not know keeps its load.
    std::vector<std::int16_t> loads;
    for (std::int16_t i = 1; i <= steps; ++i)
        loads.push_back(WholeNumber(LoadStepPercent(m.series, m.cylinders, i)).value_or(m.load));

    std::int16_t n = 0;
    for (std::int64_t j = 0; j < r.rpmCount; ++j) {
        m.rpm = RangeValue(r.rpmStart, r.rpmStep, j);
        for (std::int64_t k = 0; k < r.tcCount; ++k) {
            s.Tc = RangeValue(r.tcStart, r.tcStep, k);
            const std::optional<float> pc = WorkingSaturationPressure(props, s.Ref, s.Tc);
            s.Pc = pc.value_or(0.0f);
            for (std::int64_t l = 0; l < r.teCount; ++l) {
                s.Te = RangeValue(r.teStart, r.teStep, l);
                const std::optional<float> pe = WorkingSaturationPressure(props, s.Ref, s.Te);
                s.Pe = pe.value_or(0.0f);
                PrepareSuctionAndDischarge(s);
                for (const std::int16_t load : loads) {
                    m.load = load;
                    ++n;
                    if (pc && pe) {
                        screen.point(s);
                        screen.store(s, n);
                    } else {
                        // No saturation pressure the refrigerant can work with (the last
                        // value of a range may lie an interval beyond the end the dialog
                        // took), no point: a failed column.
                        s.PointValid = 0;
                        screen.array.SetPointValid(n, 0);
                        for (int row = 1; row <= screen.rows; ++row) screen.array.At(row, n) = 0;
                    }
                }
            }
        }
    }
    s.PointCount = n;
    outcome.points = n;
    outcome.reportWritten = screen.report(s);
    return outcome;
}

}  // namespace

std::int16_t RepeatLoadStepCount(std::string_view series, std::int16_t cylindersOrCode, std::int16_t unload) {
    if (unload != -1) return 1;
    const std::int16_t count = WholeNumber(LoadStepPercent(series, cylindersOrCode, 0)).value_or(0);
    return count > 0 ? count : 1;
}

std::int64_t RepeatPointCount(const RepeatRanges& r, std::int16_t loadSteps) {
    const auto positive = [](std::int64_t x) { return x > 0 ? x : std::int64_t{0}; };
    return positive(r.rpmCount) * positive(r.tcCount) * positive(r.teCount) * positive(loadSteps);
}

std::string TooManyRepeatPointsText(std::int64_t points) {
    return MainText(330) + "\n" + MainText(331) + " " + std::to_string(points) + "\n" + MainText(332);
}

std::string RepeatRowTooLongText() {
    return MainText(330) + "\n" + MainText(332);
}

RepeatOutcome RepeatSingleStage(const Props& props, SingleStageState& s, const RepeatRanges& r,
                                const CalculateChecks& checks, const ReportOptions& options) {
    if (RepeatPointCount(r, RepeatLoadStepCount(s.Seri, s.Cyl, r.unload)) > kMaxRepeatPoints)
        return {.tooManyPoints = true};
    SetSingleStageOilCoolerFlags(checks.mnuOilCoolerType, s);
    // The booster valve of the whole run follows the last evaporating temperature of the
    // range and the discharge pressure of the condensing temperature the screen holds, as
    // Calculate prepares them: not the pressures of the last calculation (none before the
    // first, where 0 would put the valve on every column), so a run gives the same columns
    // whether or not a Calculate came first. A last temperature the refrigerant cannot
    // work with fails its own columns; the valve then follows the screen's own point.
    PrepareSuctionAndDischarge(s);
    const float lastTe = RangeValue(r.teStart, r.teStep, r.teCount - 1);
    if (const std::optional<float> pe = WorkingSaturationPressure(props, s.Ref, lastTe))
        s.Ps = *pe - s.SuctionDrop;
    SetSingleStageValveFlag(checks.mnuValve, s);
    const ScreenRun<SingleStageState> screen{
        [&](SingleStageState& st) {
            return CalcSingleStagePoint(props, st, Digit(), App().gEnvironmentText, st.Sh,
                                        Program().gMinLoadPower);
        },
        StoreSingleStageResult, s.SingleStageResultArray, kSingleStageResultRows,
        [&](SingleStageState& st) { return WriteSingleStageReport(props, st, options); }};
    return RunLoops(props, s, r, {s.Rpm, s.Load, s.Seri, s.Cyl}, screen);
}

RepeatOutcome RepeatUnitTwoStage(const Props& props, UnitTwoStageState& s, const RepeatRanges& r,
                                 const CalculateChecks& checks, const ReportOptions& options) {
    if (RepeatPointCount(r, RepeatLoadStepCount(s.Seri, s.Cyl, r.unload)) > kMaxRepeatPoints)
        return {.tooManyPoints = true};
    SetUnitTwoStageOilCoolerFlags(checks.mnuOilCoolerType, s);
    SetTwoStageBoosterFlag(checks.mnuValveSingleStage, s);
    const ScreenRun<UnitTwoStageState> screen{
        [&](UnitTwoStageState& st) {
            return CalcUnitTwoStagePoint(props, st, checks.twoStage, Digit(), App().gEnvironmentText);
        },
        StoreUnitTwoStageResult, s.UnitTwoStageResultArray, kTwoStageResultRows,
        [&](UnitTwoStageState& st) { return WriteUnitTwoStageReport(props, st, options); }};
    return RunLoops(props, s, r, {s.Rpm, s.Load, s.Seri, s.Cyl}, screen);
}

RepeatOutcome RepeatCompound(const Props& props, CompoundState& s, const RepeatRanges& r,
                             const CalculateChecks& checks, const ReportOptions& options) {
    const bool low = r.stage == -1;
    const VariedMachine machine = low ? VariedMachine{s.RpmLow, s.LoadLow, s.SeriLow, s.CylLow}
                                      : VariedMachine{s.RpmHigh, s.LoadHigh, s.SeriHigh, s.CylHigh};
    if (RepeatPointCount(r, RepeatLoadStepCount(machine.series, machine.cylinders, r.unload)) >
        kMaxRepeatPoints)
        return {.tooManyPoints = true};
    SetCompoundOilCoolerFlags(checks.mnuOilCoolerType, s);
    SetTwoStageBoosterFlag(checks.mnuValveSingleStage, s);
    const ScreenRun<CompoundState> screen{
        [&](CompoundState& st) {
            return CalcCompoundTwoStagePoint(props, st, checks.twoStage, Digit(), App().gEnvironmentText,
                                             st.Sh);
        },
        StoreCompoundResult, s.CompoundResultArray, kTwoStageResultRows,
        [&](CompoundState& st) { return WriteCompoundTwoStageReport(props, st, options); }};
    return RunLoops(props, s, r, machine, screen);
}

}  // namespace verko::recip
