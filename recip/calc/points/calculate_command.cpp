#include "recip/calc/points/calculate_command.h"

#include "platform/appdata/settings.h"
#include "platform/appdata/words.h"
#include "recip/calc/catalogue/operating_limits.h"
#include "recip/calc/points/program_state.h"
#include "recip/calc/points/result_store.h"
#include "recip/calc/points/single_stage_point.h"
#include "recip/shared_layers.h"

namespace verko::recip {

namespace {

std::int16_t Digit() {
    return ScreenDigit(Program().gScreenCode);
}

// The warnings and the strip decision every screen takes from the report writer's checks.
CalculateOutcome Outcome(bool computed, bool written, std::int16_t resultsWithinLimits, std::string warnings,
                         const CalculateChecks& checks) {
    CalculateOutcome outcome;
    outcome.computed = computed;
    outcome.reportWritten = written;
    outcome.warnings = std::move(warnings);
    outcome.showResults = resultsWithinLimits == -1 || checks.mnuProtect;
    return outcome;
}

// The limit of `quantity` applied to a copy of Pm.
void CheckIntermediatePressure(CalculateOutcome& outcome, float pm, std::string_view quantity,
                               const std::string& refrigerant, const std::string& series,
                               std::int16_t cylinders) {
    outcome.pm = pm;
    float checked = pm;
    outcome.pmInRange = -1;
    CheckOperatingLimit(quantity, outcome.pmInRange, checked, refrigerant, series, cylinders, Digit(),
                        kNoTdMinBound);
}

}  // namespace

void PrepareSingleStageCalculation(SingleStageState& state, const CalculateChecks& checks) {
    PrepareSuctionAndDischarge(state);
    SetSingleStageValveFlag(checks.mnuValve, state);
    SetSingleStageOilCoolerFlags(checks.mnuOilCoolerType, state);
}

void PrepareUnitTwoStageCalculation(UnitTwoStageState& state, const CalculateChecks& checks) {
    PrepareSuctionAndDischarge(state);
    SetTwoStageBoosterFlag(checks.mnuValveSingleStage, state);
    SetUnitTwoStageOilCoolerFlags(checks.mnuOilCoolerType, state);
}

void PrepareCompoundCalculation(CompoundState& state, const CalculateChecks& checks) {
    PrepareSuctionAndDischarge(state);
    SetTwoStageBoosterFlag(checks.mnuValveSingleStage, state);
    SetCompoundOilCoolerFlags(checks.mnuOilCoolerType, state);
}

CalculateOutcome CalculateSingleStage(const Props& props, SingleStageState& state,
                                      const CalculateChecks& checks, const ReportOptions& options) {
    const WordsSnapshot words;  // one look at each words file per command
    // The R22 equivalent point of a K-series ammonia booster takes the superheat the screen
    // holds.
    const bool computed = CalcSingleStagePoint(props, state, Digit(), App().gEnvironmentText, state.Sh,
                                               Program().gMinLoadPower);
    StartSinglePointRun(state);
    StoreSingleStageResult(state, 1);
    const bool written = WriteSingleStageReport(props, state, options);
    if (!computed) {
        // The limit checks of a column of zeros say nothing about the point: the one
        // warning is that it could not be calculated, and the strip stays blank.
        state.WarningText = "\r\n" + MainText(260);
        state.ResultsWithinLimits = 0;
    }
    return Outcome(computed, written, state.ResultsWithinLimits, state.WarningText, checks);
}

CalculateOutcome CalculateUnitTwoStage(const Props& props, UnitTwoStageState& state,
                                       const CalculateChecks& checks, const ReportOptions& options) {
    const WordsSnapshot words;  // one look at each words file per command
    // A point whose iterations fail is stored as a column of zeros; the report names it.
    const bool computed =
        CalcUnitTwoStagePoint(props, state, checks.twoStage, Digit(), App().gEnvironmentText);
    StartSinglePointRun(state);
    StoreUnitTwoStageResult(state, 1);
    const bool written = WriteUnitTwoStageReport(props, state, options);
    CalculateOutcome outcome =
        Outcome(computed, written, state.ResultsWithinLimits, state.WarningText, checks);
    CheckIntermediatePressure(outcome, state.UnitTwoStageResultArray.At(UnitTwoStageRow::kPm, 1), "Pm",
                              state.Ref, state.Seri, state.Cyl);
    return outcome;
}

CalculateOutcome CalculateCompound(const Props& props, CompoundState& state, const CalculateChecks& checks,
                                   const ReportOptions& options) {
    const WordsSnapshot words;  // one look at each words file per command
    // A point whose iterations fail is stored as a column of zeros; the report names it.
    // The R22 equivalent point of a K-series ammonia booster takes the superheat the screen
    // holds.
    const bool computed =
        CalcCompoundTwoStagePoint(props, state, checks.twoStage, Digit(), App().gEnvironmentText, state.Sh);
    StartSinglePointRun(state);
    StoreCompoundResult(state, 1);
    const bool written = WriteCompoundTwoStageReport(props, state, options);
    CalculateOutcome outcome =
        Outcome(computed, written, state.ResultsWithinLimits, state.WarningText, checks);
    // Pm is the suction pressure of the high-stage machine: its suction limits apply.
    CheckIntermediatePressure(outcome, state.CompoundResultArray.At(CompoundRow::kPm, 1), "Ps", state.Ref,
                              state.SeriHigh, state.CylHigh);
    return outcome;
}

}  // namespace verko::recip
