#pragma once
// The operating envelope of the reciprocating series and the two checks of a calculated
// point built on it. Values are in the internal units: rpm, kgf/cm2 absolute (differences
// in kgf/cm2), degC, kW; pressure ratios plain numbers.
//
// Flags are 16-bit: -1 no limit crossed, 0 crossed. The caller sets the point flags to -1
// before a point; the checks only ever clear them.

#include <cstdint>
#include <string>
#include <string_view>

#include "recip/calc/curves/refrigerant_access.h"

namespace verko::recip {

// What callers pass as the "Tdmin" bound when they ask for another quantity.
inline constexpr float kNoTdMinBound = 10000.0f;

// Whether `value` of the named quantity ("Rpm", "Belt", "Pump", "Ps", "Pd", "Pd/Ps",
// "Pd-Ps", "Pm", "Td", "Tdmin", "Kw", "Head", "BB", "Htyp") lies inside the limit of the
// series (trailing blanks ignored), refrigerant, cylinder count and screen digit
// (1 single-unit two-stage, 2 compound, 3 single stage). `inRange` becomes -1 or 0; an
// outside value is replaced by the bound it crossed, so callers that must keep their
// value pass a copy. A quantity the table does not know is always inside.
void CheckOperatingLimit(std::string_view quantity, std::int16_t& inRange, float& value,
                         std::string_view refrigerant, std::string_view series, std::int16_t cylinders,
                         std::int16_t screenDigit, float tdMinBound);

// The display texts of one point that the checks mark.
struct SingleStageLimitTexts {
    std::string& modelMark;  // set to "o", "B" or "H"; a later mark replaces an earlier one
    std::string& speed;
    std::string& suctionPressure;
    std::string& dischargePressure;
    std::string& dischargeTemp;
    std::string& power;
};

struct SingleStageLimitFlags {
    std::int16_t& envelope;
    std::int16_t& drive;
    std::int16_t& pump;
    std::int16_t& highPressureType;
    std::int16_t& bb;
    std::int16_t& twelveCylinder;
};

// Checks a single-stage point (or one machine of a compound pair) in the fixed order of
// the envelope, appending marks to the texts of the offending values while
// `outFormProtect` (the check state of `mnuOutFormProtect`) is 0, clearing flags, and
// collecting CR LF + main text of every crossed limit into `warning`, which starts empty.
// The bound of "Tdmin" is the saturation temperature at the discharge pressure.
void CheckSingleStageLimits(const Props& props, std::int16_t outFormProtect, std::string_view refrigerant,
                            std::string_view series, std::int16_t cylinders, std::int16_t screenDigit,
                            float speed, float suctionPressure, float dischargePressure, float dischargeTemp,
                            float shaftPower, const SingleStageLimitTexts& texts,
                            const SingleStageLimitFlags& flags, std::string& warning);

struct TwoStageLimitTexts {
    std::string& modelMark;  // set to "O" or "H"
    std::string& speed;
    std::string& suctionPressure;
    std::string& intermediatePressure;
    std::string& dischargePressure;
    std::string& highStageDischargeTemp;
    std::string& lowStageDischargeTemp;
    std::string& power;
};

struct TwoStageLimitFlags {
    std::int16_t& envelope;
    std::int16_t& drive;
    std::int16_t& pump;
    std::int16_t& highPressureType;
};

// The same for a point of the single-unit two-stage machine (cylinder code such as 62).
void CheckTwoStageLimits(const Props& props, std::int16_t outFormProtect, std::string_view refrigerant,
                         std::string_view series, std::int16_t cylinderCode, std::int16_t screenDigit,
                         float evaporatingTemp, float speed, float suctionPressure,
                         float intermediatePressure, float dischargePressure, float highStageDischargeTemp,
                         float lowStageDischargeTemp, float shaftPower, const TwoStageLimitTexts& texts,
                         const TwoStageLimitFlags& flags, std::string& warning);

}  // namespace verko::recip
