#pragma once
// The calculate command of the three calculation screens without a window: prepare the
// point from the screen state and the menu check states, compute it, store it as column 1
// of the screen's result array, rewrite the report file from it and collect its warnings.
// The outcome says what the screen shows: the one warning box, whether the result strip
// is filled, and whether print and detail may read the report file. The screens, the
// repeat calculation and the model search all run this sequence.

#include <array>
#include <cstdint>
#include <string>

#include "recip/calc/curves/refrigerant_access.h"
#include "recip/calc/points/report_file.h"
#include "recip/calc/points/screen_state.h"
#include "recip/calc/points/two_stage_point.h"

namespace verko::recip {

// The check states of the menus the command reads.
struct CalculateChecks {
    std::array<bool, 3> mnuValve{};          // frmResin: plate valve entries 0..2
    bool mnuValveSingleStage = false;        // two-stage screens: low-stage valve entry 1
    std::array<bool, 3> mnuOilCoolerType{};  // standard, direct expansion, water-cooled
    bool mnuProtect = false;                 // input and output protection released
    TwoStageMenuChecks twoStage;             // intercooler, gas cooler, direct expansion
};

struct CalculateOutcome {
    // The point could be computed (a failed point is stored as a column of zeros).
    bool computed = false;
    // datarres.tmp holds this calculation.
    bool reportWritten = false;
    // The text of the one warning box; empty: none.
    std::string warnings;
    // The result strip is filled: every value within its limits, or the protection released.
    bool showResults = false;
    // Two-stage screens: the intermediate pressure of column 1, and -1 when it lies within
    // its limit or 0 when not (checked on a copy, so a pulled-back value never reaches the
    // results).
    float pm = 0;
    std::int16_t pmInRange = -1;
};

// Suction and discharge conditions and the valve, booster and oil-cooler flags the point
// starts from; the screens run it before they ask for the refrigerant library.
void PrepareSingleStageCalculation(SingleStageState& state, const CalculateChecks& checks);
void PrepareUnitTwoStageCalculation(UnitTwoStageState& state, const CalculateChecks& checks);
void PrepareCompoundCalculation(CompoundState& state, const CalculateChecks& checks);

// Compute, store, report, warnings. Screen digit, environment text, total superheat and
// the minimum-load power are the program state's.
CalculateOutcome CalculateSingleStage(const Props& props, SingleStageState& state,
                                      const CalculateChecks& checks, const ReportOptions& options);
CalculateOutcome CalculateUnitTwoStage(const Props& props, UnitTwoStageState& state,
                                       const CalculateChecks& checks, const ReportOptions& options);
CalculateOutcome CalculateCompound(const Props& props, CompoundState& state, const CalculateChecks& checks,
                                   const ReportOptions& options);

}  // namespace verko::recip
