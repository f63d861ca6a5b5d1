/*
 * Checks a calculated compressor point against the limits of its machine and reports each
 * crossing. One table function maps a quantity name and machine to a max and min, and
 * CheckOperatingLimit tests a value against them and pulls it back to the bound it crosses. The
 * single-stage and two-stage checks run a fixed sequence of such tests through a PointCheck, which
 * works on copies so the caller's figures stay as calculated. Each crossing clears a flag and adds
 * a warning line, and many also mark a printed text. The order of the tests therefore fixes the
 * order of warnings and marks.
 */
#include "recip/calc/catalogue/operating_limits.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <limits>
#include <optional>

#include "platform/appdata/words.h"
#include "platform/runtime/checked_math.h"
#include "recip/shared_layers.h"

namespace verko::recip {
namespace {

// The bounds of one quantity for one machine. A max is crossed by a value above it (or
// equal to it where `equalIsOutside`), a min by a value below it.
struct Limit {
    // An empty bound is not tested at all, whereas kNoLimit and kNoPmLimit are compared like
    // ordinary bounds.
    std::optional<float> max;
    std::optional<float> min;
    // Tests the min before the max. The order decides the result only if a value could cross both,
    // which needs a min above the max; no pair in LimitOf has that.
    bool minFirst = false;
    // Applies to the max only; a value equal to the min is still inside.
    bool equalIsOutside = false;
};

bool IsOneOf(std::string_view name, std::initializer_list<std::string_view> names) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

// Returns a shorter view of the same characters, so the result lives only as long as the caller's
// text. A text of blanks alone becomes empty and matches no series.
std::string_view TrimTrailingBlanks(std::string_view s) {
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return s;
}

// C, K and L belong to neither group, so each limit function has to name them itself.
bool IsGroup1(std::string_view series) {
    return IsOneOf(series, {"HA", "HJ", "A", "J"});
}
bool IsGroup2(std::string_view series) {
    return IsOneOf(series, {"HB", "B", "DV", "DVH", "DVX"});
}

// Gauge pressures in kgf/cm2 made absolute.
constexpr float kGauge7 = 7.0332f;
// Suction vacuum of 600 mmHg (DV family) and of 550 mmHg (every other series):
// 1.0332 x (1 - 600/760) and 1.0332 x (1 - 550/760).
constexpr float kVacuum600 = 0.2175158f;
constexpr float kVacuum550 = 0.28548947f;
// No real value reaches these; the quantity has no limit for that machine.
constexpr float kNoLimit = 1000.0f;
constexpr float kNoPmLimit = 10000.0f;

// The count matters only in group 1: HA with 2 cylinders stops at 1100, with 4 at 1450. An unknown
// series gets no bound, so its speed always passes.
std::optional<float> RpmMax(std::string_view series, std::int16_t cylinders) {
    if (IsGroup1(series)) return cylinders == 2 ? 1100.0f : 1450.0f;
    if (series == "C") return 1750.0f;
    if (series == "K") return 1800.0f;
    if (series == "L") return 1750.0f;
    if (IsGroup2(series)) return 1200.0f;
    return std::nullopt;
}

std::optional<float> RpmMin(std::string_view series) {
    if (IsGroup1(series)) return 650.0f;
    if (IsGroup2(series)) return 800.0f;
    if (series == "C") return 1000.0f;
    if (series == "K") return 900.0f;
    if (series == "L") return 970.0f;
    return std::nullopt;
}

// This is separate from the speed limit and can be lower or higher. C at 1600 is within its 1750
// but crosses the 1500 here, while a 2-cylinder HA at 1200 crosses only its own 1100.
std::optional<float> BeltMax(std::string_view series) {
    if (IsGroup1(series)) return 1450.0f;
    if (series == "K") return 1800.0f;
    if (series == "C" || series == "L") return 1500.0f;
    if (IsGroup2(series)) return 1200.0f;
    return std::nullopt;
}

std::optional<float> KwMax(std::string_view series) {
    if (IsGroup1(series)) return 75.0f;
    if (series == "L" || IsGroup2(series)) return 112.0f;
    if (series == "C" || series == "K") return kNoLimit;
    return std::nullopt;
}

// Expects `series` already trimmed, since names are compared exactly. An unknown series has no
// speed or power bound but still gets the general pressure, ratio and temperature bounds at the
// end of each branch. `tdMinBound` is used for "Tdmin" alone.
Limit LimitOf(std::string_view quantity, std::string_view refrigerant, std::string_view series,
              std::int16_t cylinders, std::int16_t screenDigit, float tdMinBound) {
    const bool ammonia = refrigerant == "AMMONIA";
    if (quantity == "Rpm") return {RpmMax(series, cylinders), RpmMin(series)};
    if (quantity == "Belt") return {BeltMax(series), std::nullopt};
    // A group 1 machine may run from 650 rpm, so at 700 rpm it passes "Rpm" and still crosses this
    // bound.
    if (quantity == "Pump") return {std::nullopt, IsGroup1(series) ? std::optional(800.0f) : std::nullopt};
    if (quantity == "Ps") {
        const float min = IsOneOf(series, {"DV", "DVH", "DVX"}) ? kVacuum600 : kVacuum550;
        const float max = series == "K" ? 8.0332f : kGauge7;
        return {max, min, /*minFirst=*/true};
    }
    // Each bound is a whole gauge pressure plus 1.0332, for example 20 + 1.0332 = 21.0332.
    if (quantity == "Pd") {
        if (series == "C") return {23.0332f, std::nullopt};
        if (series == "K") return {ammonia ? 24.0332f : 25.0332f, std::nullopt};
        return {21.0332f, std::nullopt};
    }
    // Refrigerant is decided first because K differs by it: 8 with ammonia, 10 with any other. C
    // has 8 in both cases.
    if (quantity == "Pd/Ps") {
        if (ammonia) return {(series == "C" || series == "K") ? 8.0f : 9.0f, std::nullopt};
        return {series == "C" ? 8.0f : 10.0f, std::nullopt};
    }
    if (quantity == "Pd-Ps") {
        // Must stand before the series tests: on screen 1 the 15.5 holds for every series, C and K
        // included.
        if (screenDigit == 1) return {15.5f, std::nullopt};
        if (series == "C") return {19.0f, std::nullopt};
        if (series == "K") return {20.0f, std::nullopt};
        return {15.0f, std::nullopt};
    }
    if (quantity == "Pm") {
        // Only the single-unit two-stage screen asks for the intermediate pressure.
        if (screenDigit != 1) return {};
        return {(refrigerant == "R22" && IsGroup2(series)) ? 8.4f : kNoPmLimit, std::nullopt};
    }
    if (quantity == "Td") return {ammonia ? 140.0f : 120.0f, std::nullopt};
    if (quantity == "Tdmin") return {std::nullopt, tdMinBound};
    if (quantity == "Kw") return {KwMax(series), std::nullopt};
    if (quantity == "Head")
        return {(refrigerant == "R22" && (series == "HB" || series == "B")) ? kGauge7 : kNoLimit,
                std::nullopt};
    if (quantity == "BB") return {IsOneOf(series, {"HA", "A", "HB", "B"}) ? 5.0332f : kNoLimit, std::nullopt};
    if (quantity == "Htyp")
        return {(series == "K" && cylinders == 8) ? 17.0f : kNoLimit, std::nullopt, false,
                /*equalIsOutside=*/true};
    // A quantity name not listed above gets no bounds, so a misspelt name passes every value
    // without any sign.
    return {};
}

// One point check: the machine it is for, the marks it may write and the warnings it collects.
class PointCheck {
  public:
    // Keeps views of the names and a reference to `warning`, so all of them must outlive the
    // object. `outFormProtect` other than 0 suppresses the marks only; flags and warnings are
    // still produced.
    PointCheck(std::int16_t outFormProtect, std::string_view refrigerant, std::string_view series,
               std::int16_t cylinders, std::int16_t screenDigit, std::string& warning)
        : marks_(outFormProtect == 0),
          refrigerant_(refrigerant),
          series_(series),
          cylinders_(cylinders),
          screenDigit_(screenDigit),
          warning_(warning) {
        // Drops the warnings of an earlier point, so the text stays empty when nothing is crossed.
        warning_.clear();
    }

    // Asked with a copy: neither the caller's values nor its result array change.
    bool Crossed(std::string_view quantity, float value, float tdMinBound = kNoTdMinBound) const {
        // CheckOperatingLimit overwrites the value it is given with the bound; here that is the
        // by-value parameter, and the clamped figure is discarded.
        std::int16_t inRange = -1;
        CheckOperatingLimit(quantity, inRange, value, refrigerant_, series_, cylinders_, screenDigit_,
                            tdMinBound);
        return inRange == 0;
    }

    // A ratio over a pressure that is not above zero has no finite value: the limit is crossed.
    bool RatioCrossed(float numerator, float denominator) const {
        // Written as a negation so that a NaN denominator counts as crossed too, along with zero
        // and negative pressures.
        if (!(denominator > 0.0f)) return true;
        // With 15 over 1.5 the ratio is 10: crossed on C (8) and on HB with ammonia (9), but not
        // on HB with R22, where 10 equals the bound and is inside.
        return Crossed("Pd/Ps", numerator / denominator);
    }

    // The saturation temperature at `pressure`, or nothing when the refrigerant library
    // cannot give one; the check of the minimum discharge temperature is then left out.
    static std::optional<float> SaturationTemp(const Props& props, std::string_view refrigerant,
                                               float pressure) {
        try {
            const double t = props.Ztemp(refrigerant, pressure);
            // The negated comparison also catches NaN, and it must come before the cast, because
            // converting a double beyond float range is undefined.
            if (!(std::fabs(t) <= std::numeric_limits<float>::max())) return std::nullopt;
            return static_cast<float>(t);
        } catch (const rt::ArithmeticFault&) {
            // Only this fault is absorbed. Any other exception leaves the check with the flags,
            // marks and warnings written so far.
            return std::nullopt;
        }
    }

    // Every line starts with a line break, so a text that is not empty begins with "\r\n". The
    // method can be const because it changes the referenced string, not the object.
    void Warn(const std::string& text) const { warning_ += "\r\n" + text; }
    // Marks add up in the order of the tests: HB at 1300 rpm crosses "Rpm" and then "Belt", both
    // at 1200, and its speed text ends in "*+".
    void Mark(std::string& text, std::string_view mark) const {
        if (marks_) text += mark;
    }
    // Replaces the mark instead of adding to it, so the last test crossed wins. HA at 700 rpm with
    // a suction pressure of 6 gets "o" and then "B", and keeps "B".
    void SetModelMark(std::string& modelMark, std::string_view mark) const {
        if (marks_) modelMark = mark;
    }

  private:
    bool marks_;
    std::string_view refrigerant_;
    std::string_view series_;
    std::int16_t cylinders_;
    std::int16_t screenDigit_;
    std::string& warning_;
};

}  // namespace

// `inRange` is set on every call and needs no preset. `value` changes only when a bound is
// crossed. A NaN fails every comparison and so counts as in range.
void CheckOperatingLimit(std::string_view quantity, std::int16_t& inRange, float& value,
                         std::string_view refrigerant, std::string_view series, std::int16_t cylinders,
                         std::int16_t screenDigit, float tdMinBound) {
    inRange = -1;
    // Series names may arrive padded with blanks, so they are trimmed here; the refrigerant is
    // compared as passed.
    const Limit limit =
        LimitOf(quantity, refrigerant, TrimTrailingBlanks(series), cylinders, screenDigit, tdMinBound);
    const auto aboveMax = [&] {
        if (!limit.max) return false;
        return limit.equalIsOutside ? value >= *limit.max : value > *limit.max;
    };
    const auto belowMin = [&] { return limit.min && value < *limit.min; };
    // The first bound crossed is the one the value is pulled back to; the other is not tested.
    for (const bool testMin : {limit.minFirst, !limit.minFirst}) {
        const bool crossed = testMin ? belowMin() : aboveMax();
        if (crossed) {
            value = testMin ? *limit.min : *limit.max;
            inRange = 0;
            return;
        }
    }
}

// Flags are only cleared here, never set, so the caller must give them their starting values.
// Several tests share a flag, and one crossing is enough to clear it.
void CheckSingleStageLimits(const Props& props, std::int16_t outFormProtect, std::string_view refrigerant,
                            std::string_view series, std::int16_t cylinders, std::int16_t screenDigit,
                            float speed, float suctionPressure, float dischargePressure, float dischargeTemp,
                            float shaftPower, const SingleStageLimitTexts& texts,
                            const SingleStageLimitFlags& flags, std::string& warning) {
    const PointCheck check(outFormProtect, refrigerant, series, cylinders, screenDigit, warning);
    if (check.Crossed("Rpm", speed)) {
        flags.envelope = 0;
        check.Mark(texts.speed, "*");
        check.Warn(MainText(224));
    }
    // Depends on the model alone, not on the point, and writes no mark. The trim is needed because
    // this comparison does not go through CheckOperatingLimit.
    if (TrimTrailingBlanks(series) == "K" && cylinders == 12) {
        flags.twelveCylinder = 0;
        check.Warn(MainText(235));
    }
    if (check.Crossed("Belt", speed)) {
        flags.drive = 0;
        check.Mark(texts.speed, "+");
        check.Warn(MainText(230));
    }
    if (check.Crossed("Pump", speed)) {
        flags.pump = 0;
        check.SetModelMark(texts.modelMark, "o");
        check.Warn(MainText(231));
    }
    // For R22 on HB or B this bound equals the "Ps" max. A suction pressure of 7.5 crosses both,
    // giving "**" and two warnings, and also crosses "BB".
    if (check.Crossed("Head", suctionPressure)) {
        flags.envelope = 0;
        check.Mark(texts.suctionPressure, "*");
        check.Warn(MainText(229));
    }
    if (check.Crossed("Ps", suctionPressure)) {
        flags.envelope = 0;
        check.Mark(texts.suctionPressure, "*");
        check.Warn(MainText(223));
    }
    if (check.Crossed("BB", suctionPressure)) {
        flags.bb = 0;
        check.SetModelMark(texts.modelMark, "B");
        check.Warn(MainText(233));
    }
    if (check.Crossed("Pd", dischargePressure)) {
        flags.envelope = 0;
        check.Mark(texts.dischargePressure, "*");
        check.Warn(MainText(222));
    }
    if (check.Crossed("Htyp", dischargePressure)) {
        flags.highPressureType = 0;
        check.SetModelMark(texts.modelMark, "H");
        check.Warn(MainText(234));
    }
    if (check.RatioCrossed(dischargePressure, suctionPressure)) {
        flags.envelope = 0;
        check.Mark(texts.suctionPressure, "/");
        check.Mark(texts.dischargePressure, "/");
        check.Warn(MainText(227));
    }
    if (check.Crossed("Pd-Ps", dischargePressure - suctionPressure)) {
        flags.envelope = 0;
        check.Mark(texts.suctionPressure, "-");
        check.Mark(texts.dischargePressure, "-");
        check.Warn(MainText(228));
    }
    if (check.Crossed("Kw", shaftPower)) {
        flags.drive = 0;
        check.Mark(texts.power, "+");
        check.Warn(MainText(232));
    }
    if (check.Crossed("Td", dischargeTemp)) {
        flags.envelope = 0;
        check.Mark(texts.dischargeTemp, "*");
        check.Warn(MainText(225));
    }
    // The bound is the saturation temperature at discharge pressure: gas below it would be
    // condensing. A temperature equal to it passes.
    const std::optional<float> tdMin = PointCheck::SaturationTemp(props, refrigerant, dischargePressure);
    if (tdMin && check.Crossed("Tdmin", dischargeTemp, *tdMin)) {
        flags.envelope = 0;
        check.Mark(texts.dischargeTemp, "*");
        check.Warn(MainText(259));
    }
}

// Follows the single-stage sequence, with the intermediate pressure as discharge of the low stage
// and suction of the high stage. `cylinderCode` is the two-stage code, such as 62, and goes to the
// limits in place of a cylinder count. The caller presets the flags here too.
void CheckTwoStageLimits(const Props& props, std::int16_t outFormProtect, std::string_view refrigerant,
                         std::string_view series, std::int16_t cylinderCode, std::int16_t screenDigit,
                         float evaporatingTemp, float speed, float suctionPressure,
                         float intermediatePressure, float dischargePressure, float highStageDischargeTemp,
                         float lowStageDischargeTemp, float shaftPower, const TwoStageLimitTexts& texts,
                         const TwoStageLimitFlags& flags, std::string& warning) {
    const PointCheck check(outFormProtect, refrigerant, series, cylinderCode, screenDigit, warning);
    if (check.Crossed("Rpm", speed)) {
        flags.envelope = 0;
        check.Mark(texts.speed, "*");
        check.Warn(MainText(224));
    }
    if (check.Crossed("Belt", speed)) {
        flags.drive = 0;
        check.Mark(texts.speed, "+");
        check.Warn(MainText(230));
    }
    if (check.Crossed("Pump", speed)) {
        flags.pump = 0;
        check.SetModelMark(texts.modelMark, "O");
        check.Warn(MainText(231));
    }
    // The high stage draws in at the intermediate pressure, so that pressure is tested here and
    // not the suction pressure.
    if (check.Crossed("Head", intermediatePressure)) {
        flags.envelope = 0;
        check.Mark(texts.intermediatePressure, "*");
        check.Warn(MainText(229));
    }
    if (check.Crossed("Ps", suctionPressure)) {
        flags.envelope = 0;
        check.Mark(texts.suctionPressure, "*");
        check.Warn(MainText(223));
    }
    if (check.Crossed("Pd", dischargePressure)) {
        flags.envelope = 0;
        check.Mark(texts.dischargePressure, "*");
        check.Warn(MainText(222));
    }
    // High stage, then low stage.
    if (check.RatioCrossed(dischargePressure, intermediatePressure)) {
        flags.envelope = 0;
        check.Mark(texts.intermediatePressure, "/");
        check.Mark(texts.dischargePressure, "/");
        check.Warn(MainText(227));
    }
    // Both stages can cross. With R22 at 15, 1.2 and 0.1 the ratios are 12.5 and 12, both above
    // 10, so the intermediate pressure gets "//" and the same warning appears twice.
    if (check.RatioCrossed(intermediatePressure, suctionPressure)) {
        flags.envelope = 0;
        check.Mark(texts.suctionPressure, "/");
        check.Mark(texts.intermediatePressure, "/");
        check.Warn(MainText(227));
    }
    // Taken across the whole machine, from low-stage suction to high-stage discharge, not per
    // stage.
    if (check.Crossed("Pd-Ps", dischargePressure - suctionPressure)) {
        flags.envelope = 0;
        check.Mark(texts.suctionPressure, "-");
        check.Mark(texts.dischargePressure, "-");
        check.Warn(MainText(228));
    }
    if (check.Crossed("Kw", shaftPower)) {
        flags.drive = 0;
        check.Mark(texts.power, "+");
        check.Warn(MainText(232));
    }
    if (check.Crossed("Td", highStageDischargeTemp)) {
        flags.envelope = 0;
        check.Mark(texts.highStageDischargeTemp, "*");
        check.Warn(MainText(225));
    }
    if (check.Crossed("Td", lowStageDischargeTemp)) {
        flags.envelope = 0;
        check.Mark(texts.lowStageDischargeTemp, "*");
        check.Warn(MainText(225));
    }
    const std::optional<float> tdMinHigh = PointCheck::SaturationTemp(props, refrigerant, dischargePressure);
    if (tdMinHigh && check.Crossed("Tdmin", highStageDischargeTemp, *tdMinHigh)) {
        flags.envelope = 0;
        check.Mark(texts.highStageDischargeTemp, "*");
        check.Warn(MainText(259));
    }
    // The low stage discharges at the intermediate pressure, so its minimum temperature comes from
    // there. Each stage's test is left out on its own when its saturation temperature is not
    // available.
    const std::optional<float> tdMinLow =
        PointCheck::SaturationTemp(props, refrigerant, intermediatePressure);
    if (tdMinLow && check.Crossed("Tdmin", lowStageDischargeTemp, *tdMinLow)) {
        flags.envelope = 0;
        check.Mark(texts.lowStageDischargeTemp, "*");
        check.Warn(MainText(259));
    }
    // The R22 DV machine above -40 degC evaporation is built as the high-pressure type.
    if (TrimTrailingBlanks(series) == "DV" && refrigerant == "R22" && evaporatingTemp > -40.0f) {
        // Exactly -40 does not count. DV has no "Pump" bound, so this mark never replaces an "O"
        // from above.
        flags.highPressureType = 0;
        check.SetModelMark(texts.modelMark, "H");
        check.Warn(MainText(234));
    }
}

}  // namespace verko::recip
