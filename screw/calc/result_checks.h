#pragma once
// Checks of a calculated point against the machine's operating limits, with their numbered
// warnings and notes. Each warning has a warning-once flag: a check runs only while its flag
// is 0 and sets it when its warning shows, so that a loop of many points shows each warning
// at most once; the screens clear the flags before every calculation (ClearWarningFlags).
// The small check functions are also used by the result table to mark flagged cells; every
// one that finds a value beyond its limit sets gWarnMark.
//
// Region and user class come from gEnvLine (columns 11-14 "Pjpn"/"Pena", columns 16-19);
// the user class "Upcg" switches the compression, ratio and motor checks off.

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

#include "screw/calc/calc_error.h"
#include "screw/calc/program_state.h"
#include "screw/calc/screen_model.h"

namespace verko::screw {

// Codes of gErrorCode for a point without capacity or shaft power.
inline constexpr std::int16_t kErrNoCapacityPoint = 5;
inline constexpr std::int16_t kErrNoCapacityLoop = 6;

// Runs every result check of the current calculation kind on the last point, shows the
// warnings and notes due, and shows imgWarning (a warning box with text) or imgWarningF
// (an empty box) on `screen`, the open calculation screen (or nullptr).
void CheckAllLimits(ScrewState& s, CalcScreenModel* screen);

// A point whose capacity or shaft power is not above 0 (or not a number at all) cannot be
// shown: both become 0 and CalcError is thrown with gErrorCode 5 (`kind` 1, one point) or 6
// (`kind` 2, a point of a loop).
void CheckNoCapacity(ScrewState& s, std::int16_t kind);

// A result cell: the number, or the text it has already become.
using ResultCell = std::variant<double, std::string>;

// `flag` -1 when the cell is a number below 0, else 0. A marked number gets its trailing "*"
// while output protection is on, and gWarnMark is set. Text cells are never marked.
void MarkIfNegative(ScrewState& s, ResultCell& value, std::int16_t& flag);

// Over-compression: the pressure that the built-in volume ratio of the port code gives at
// the end of compression reaches the stage's discharge pressure. "Y" on violation, "N" when
// it does not, the empty text where the check does not apply (region, user class, series).
// `stage` "H"/"h" or "L"/"l".
std::string CheckOverCompression(ScrewState& s, std::string_view ref, std::string_view port, double ps,
                                 double pd, double suctionMassFlow, double portMassFlow, double load,
                                 std::string_view stage);

// The efficiency limit of a stage; no limit is set, so the answer is always the empty text.
std::string CheckEfficiencyLimit(double ps, double suctionFlow, double pd, double power,
                                 std::string_view stage);

// Motor rating of the model at the speed ("Y"/"N"); never "Y" for the user class "Upcg".
void CheckMotorCapacity(ScrewState& s, std::string_view model, double speed, double power, std::string& flag);

// "Y" for a TDZ machine with a low-stage port ("L...") run at an evaporating temperature
// above 0 degC.
void CheckLowStageModelFlag(ScrewState& s, std::string_view series, std::string_view port, double te,
                            std::string& flag);

// "Y" when numerator / denominator exceeds 0.3 (respectively 0.2); checked only in the
// region "Pjpn" and never for the user class "Upcg".
void CheckRatioAbove30(ScrewState& s, double numerator, double denominator, std::string& flag);
void CheckRatioAbove20(ScrewState& s, double numerator, double denominator, std::string& flag);

// -1 when the R404A/R507A note applies to the model, else 0.
std::int16_t R404R507NoteApplies(std::string_view series, std::string_view size, std::string_view ref);

}  // namespace verko::screw
