#pragma once
// The repeat calculation of the three calculation screens without a window: a table of
// operating points over ranges of speed, condensing and evaporating temperature and,
// optionally, every capacity-control step of the machine. The loops run speed outermost,
// then Tc, then Te, then the load step; each point is computed from the screen state as
// the calculate command would, stored as the next column of the screen's result array,
// and the report file is written once at the end. The screen opens the detail window on it.

#include <cstdint>
#include <string>

#include "recip/calc/curves/refrigerant_access.h"
#include "recip/calc/points/calculate_command.h"
#include "recip/calc/points/report_file.h"
#include "recip/calc/points/screen_state.h"

namespace verko::recip {

// The ranges the repeat dialog hands back: first value, signed step and number of values
// of each quantity (rpm; degC and K), whether every load step is calculated (-1) and, on
// the compound screen, which machine's speed and load vary (1 high stage, -1 low stage).
struct RepeatRanges {
    float rpmStart = 0;
    float rpmStep = 0;
    std::int16_t rpmCount = 0;
    float tcStart = 0;
    float tcStep = 0;
    std::int16_t tcCount = 0;
    float teStart = 0;
    float teStep = 0;
    std::int16_t teCount = 0;
    std::int16_t unload = 0;
    std::int16_t stage = 0;
};

// The largest run the program computes: the report, the detail window and the print stay
// usable up to here, and a run beyond it is refused before anything is computed.
inline constexpr std::int64_t kMaxRepeatPoints = 10000;

// The number of load steps a run takes at each point: every step of the model when
// `unload` is -1 (its step list's count), else 1. A model the step lists do not know takes
// one step.
std::int16_t RepeatLoadStepCount(std::string_view series, std::int16_t cylindersOrCode, std::int16_t unload);

// The columns of a run: the product of the three counts and the load steps (no count is
// negative; 0 when one is 0).
std::int64_t RepeatPointCount(const RepeatRanges& ranges, std::int16_t loadSteps);

struct RepeatOutcome {
    // The run was refused: more than kMaxRepeatPoints columns. Nothing was computed and
    // the screen state is as it was.
    bool tooManyPoints = false;
    // Columns computed and stored (the state's PointCount).
    std::int64_t points = 0;
    // datarres.tmp holds this run.
    bool reportWritten = false;
};

// The runs of frmResin, frmReCom and frmReSepa. The booster and oil-cooler flags are set
// once for the whole run from `checks`; on frmResin the booster valve follows the last
// evaporating temperature of the range and the discharge pressure the state holds. The
// state is left with the last point's conditions and results; a point at a temperature the
// refrigerant cannot work with (WorkingSaturationPressure), or whose calculation fails, is
// stored as a failed column and the run goes on.
RepeatOutcome RepeatSingleStage(const Props& props, SingleStageState& state, const RepeatRanges& ranges,
                                const CalculateChecks& checks, const ReportOptions& options);
RepeatOutcome RepeatUnitTwoStage(const Props& props, UnitTwoStageState& state, const RepeatRanges& ranges,
                                 const CalculateChecks& checks, const ReportOptions& options);
// `ranges.stage` picks the machine whose speed and load vary: 1 high, -1 low.
RepeatOutcome RepeatCompound(const Props& props, CompoundState& state, const RepeatRanges& ranges,
                             const CalculateChecks& checks, const ReportOptions& options);

// The text of the refusal of a run of `points` columns, in the display language in force.
std::string TooManyRepeatPointsText(std::int64_t points);
// The same for one range of more values than a whole run may have.
std::string RepeatRowTooLongText();

}  // namespace verko::recip
