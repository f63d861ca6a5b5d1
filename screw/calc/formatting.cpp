#include "screw/calc/formatting.h"

#include <cmath>
#include <limits>
#include <span>

#include "platform/runtime/format.h"
#include "screw/calc/engutil_objects.h"

namespace verko::screw {
namespace {

// S significant digits, threshold exponent T (values below 10^T get D decimals).
struct Digits {
    std::int16_t significant;
    std::int16_t threshold;
    std::int16_t decimals;
};

// A band applies to |value| below its bound; the last band of a unit has none.
struct Band {
    double below;
    Digits digits;
};

constexpr double kNoBound = std::numeric_limits<double>::infinity();

constexpr Band kMcalh[] = {{100, {3, 0, 2}}, {1000, {4, 1, 2}}, {10000, {5, 2, 2}}, {kNoBound, {6, 3, 2}}};
constexpr Band kKcalh[] = {
    {100000, {3, 3, 0}}, {1000000, {4, 4, 0}}, {10000000, {5, 5, 0}}, {kNoBound, {6, 6, 0}}};
constexpr Band kKbtuh[] = {{1000, {4, 1, 2}}, {10000, {5, 2, 2}}, {100000, {6, 3, 2}}, {kNoBound, {7, 4, 2}}};
// kW, HP, PS, kgfm, JRt, TR.
constexpr Band kPowerAndTons[] = {{100, {3, 0, 2}}, {1000, {4, 1, 2}}, {kNoBound, {5, 2, 2}}};
constexpr Band kNm[] = {{1000, {3, 1, 2}}, {10000, {4, 2, 2}}, {kNoBound, {5, 3, 2}}};
constexpr Band kRpm[] = {{kNoBound, {4, 3, 0}}};
constexpr Band kPercentInParentheses[] = {{kNoBound, {2, 1, 0}}};
constexpr Band kTemperature[] = {{kNoBound, {3, 0, 2}}};
constexpr Band kMPa[] = {{kNoBound, {3, -1, 3}}};
constexpr Band kKPa[] = {{kNoBound, {3, 2, 0}}};
constexpr Band kBar[] = {{kNoBound, {3, 0, 2}}};
constexpr Band kKgfcm2AndMmHg[] = {{kNoBound, {3, 0, 2}}};
constexpr Band kPsi[] = {{kNoBound, {3, 1, 1}}};
constexpr Band kVolumeFlow[] = {{kNoBound, {3, 0, 2}}};
constexpr Band kPercent[] = {{kNoBound, {3, 1, 2}}};
constexpr Band kMassFlow[] = {{kNoBound, {4, 1, 2}}};
constexpr Band kLiquidFlow[] = {{kNoBound, {3, 0, 2}}};
constexpr Band kDimensionless[] = {{kNoBound, {3, 0, 3}}};

constexpr Digits kOther{3, 0, 2};

struct UnitRule {
    std::string_view unit;
    std::span<const Band> bands;
};

const UnitRule kRules[] = {
    {"Mcal/h", kMcalh},
    {"kcal/h", kKcalh},
    {"kBTU/H", kKbtuh},
    {"kW", kPowerAndTons},
    {"HP", kPowerAndTons},
    {"PS", kPowerAndTons},
    {"kgfm", kPowerAndTons},
    {"JRt", kPowerAndTons},
    {"TR", kPowerAndTons},
    {"Nm", kNm},
    {"rpm", kRpm},
    {"(%)", kPercentInParentheses},
    {"degC", kTemperature},
    {"F", kTemperature},
    {"MPaA", kMPa},
    {"MPaG", kMPa},
    {"kPaA", kKPa},
    {"kPaG", kKPa},
    {"barA", kBar},
    {"barG", kBar},
    {"kgf/cm2A", kKgfcm2AndMmHg},
    {"kgf/cm2G", kKgfcm2AndMmHg},
    {"mmHgA", kKgfcm2AndMmHg},
    {"mmHgG", kKgfcm2AndMmHg},
    {"PSIA", kPsi},
    {"PSIG", kPsi},
    {"m3/h", kVolumeFlow},
    {"CFM", kVolumeFlow},
    {"%", kPercent},
    {"kg/h", kMassFlow},
    {"kgf/h", kMassFlow},
    {"LB/H", kMassFlow},
    {"L/min", kLiquidFlow},
    {"USGPM", kLiquidFlow},
    {"-", kDimensionless},
};

// The bands are tested on |value| as passed, before any rounding.
Digits DigitsFor(std::string_view unit, double magnitude) {
    for (const UnitRule& rule : kRules) {
        if (rule.unit != unit) continue;
        for (const Band& band : rule.bands)
            if (magnitude < band.below) return band.digits;
        return rule.bands.back().digits;
    }
    return kOther;
}

// Decimals of the picture for a value at or above the threshold, from its size relative to
// the third significant digit.
int DecimalsForSize(double g) {
    if (g < 0.1) return 4;
    if (g < 1) return 3;
    if (g < 10) return 2;
    if (g < 100) return 1;
    return 0;
}

// Writes x by "0.0" ... "0.0000", or by "#" (the whole number, no point) for any other
// count of decimals; a "#" that would write nothing (a value of 0) gives "0".
std::string ByPicture(double x, int decimals) {
    static constexpr std::string_view kPictures[] = {"0", "0.0", "0.00", "0.000", "0.0000"};
    return rt::Format(x, kPictures[decimals >= 1 && decimals <= 4 ? decimals : 0]);
}

}  // namespace

std::string FormatResultValue(double value, std::string_view unit) {
    if (!std::isfinite(value)) return "-";
    const Digits d = DigitsFor(unit, std::fabs(value));
    double x = RoundSignificant(d.significant, value, "Off");
    if (!std::isfinite(x)) return "-";
    if (std::fabs(x) < std::pow(10.0, d.threshold)) {
        x = RoundDecimals(d.decimals, x, "Off");
        return ByPicture(x, d.decimals);
    }
    const double g = std::fabs(x) / std::pow(10.0, d.significant - 3);
    return ByPicture(x, DecimalsForSize(g));
}

double SnapToOne(double value) {
    return (value >= 0.999999 && value <= 1.000001) ? 1.0 : value;
}

std::string DigitsInBase(std::int16_t number, std::int16_t base) {
    if (number < 0 || base < 2) return {};
    if (number == 0) return "0s";
    std::string text;
    for (int rest = number; rest != 0; rest /= base) text = std::to_string(rest % base) + "s" + text;
    return text;
}

}  // namespace verko::screw
