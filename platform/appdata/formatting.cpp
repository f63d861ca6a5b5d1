#include "platform/appdata/formatting.h"

#include <cmath>
#include <limits>
#include <span>

#include "platform/runtime/checked_math.h"
#include "platform/runtime/format.h"
#include "platform/runtime/number_semantics.h"

namespace verko::appdata {
namespace {

namespace ck = verko::rt::checked;
using rt::Int;

// Significant digits c, small-value limit 10^a (single precision, as it was declared)
// and the fixed decimals b below that limit.
struct UnitFormat {
    std::int16_t digits;
    float smallLimit;
    std::int16_t decimals;
};

// A band applies to |x| below its bound; the last band of a unit has no bound.
struct Band {
    double below;
    UnitFormat format;
};

constexpr double kNoBound = std::numeric_limits<double>::infinity();

constexpr Band kMcalhBands[] = {
    {100, {3, 1.0f, 2}}, {1000, {4, 10.0f, 2}}, {1e4, {5, 100.0f, 2}}, {kNoBound, {6, 1000.0f, 2}}};
constexpr Band kKcalhBands[] = {
    {1e5, {3, 1000.0f, 0}}, {1e6, {4, 1e4f, 0}}, {1e7, {5, 1e5f, 0}}, {kNoBound, {6, 1e6f, 0}}};
constexpr Band kKbtuhBands[] = {
    {1000, {4, 10.0f, 2}}, {1e4, {5, 100.0f, 2}}, {1e5, {6, 1000.0f, 2}}, {kNoBound, {7, 1e4f, 2}}};
// kW, HP, JRt, TR.
constexpr Band kPowerAndTonBands[] = {{100, {3, 1.0f, 2}}, {1000, {4, 10.0f, 2}}, {kNoBound, {5, 100.0f, 2}}};

constexpr UnitFormat kOtherUnitFormat{3, 1.0f, 2};

struct UnitRule {
    std::string_view unit;
    std::span<const Band> bands;
};

constexpr Band kRpm[] = {{kNoBound, {4, 1000.0f, 0}}};
constexpr Band kPercentInParentheses[] = {{kNoBound, {2, 10.0f, 0}}};
constexpr Band kTemperature[] = {{kNoBound, {3, 1.0f, 2}}};
constexpr Band kMPa[] = {{kNoBound, {3, 0.1f, 3}}};
constexpr Band kKPa[] = {{kNoBound, {3, 100.0f, 0}}};
constexpr Band kBarAndKgfcm2[] = {{kNoBound, {3, 1.0f, 2}}};
constexpr Band kPsi[] = {{kNoBound, {3, 10.0f, 1}}};
constexpr Band kVolumeFlow[] = {{kNoBound, {3, 1.0f, 2}}};
constexpr Band kPercent[] = {{kNoBound, {2, 10.0f, 0}}};
constexpr Band kMassFlow[] = {{kNoBound, {4, 10.0f, 2}}};
constexpr Band kLiquidFlow[] = {{kNoBound, {3, 1.0f, 2}}};
constexpr Band kDimensionless[] = {{kNoBound, {3, 1.0f, 3}}};

const UnitRule kUnitRules[] = {
    {"Mcal/h", kMcalhBands},
    {"kcal/h", kKcalhBands},
    {"kBTU/H", kKbtuhBands},
    {"kW", kPowerAndTonBands},
    {"HP", kPowerAndTonBands},
    {"JRt", kPowerAndTonBands},
    {"TR", kPowerAndTonBands},
    {"rpm", kRpm},
    {"(%)", kPercentInParentheses},
    {"degC", kTemperature},
    {"F", kTemperature},
    {"MPaA", kMPa},
    {"kPaA", kKPa},
    {"barA", kBarAndKgfcm2},
    {"kgf/cm2A", kBarAndKgfcm2},
    {"PSIA", kPsi},
    {"m3/h", kVolumeFlow},
    {"CFM", kVolumeFlow},
    {"%", kPercent},
    {"Kg/h", kMassFlow},
    {"Kgf/h", kMassFlow},
    {"LB/H", kMassFlow},
    {"L/min", kLiquidFlow},
    {"USGPM", kLiquidFlow},
    {"-", kDimensionless},
};

UnitFormat FormatFor(std::string_view unit, double ax) {
    for (const UnitRule& rule : kUnitRules) {
        if (rule.unit != unit) continue;
        for (const Band& band : rule.bands)
            if (ax < band.below) return band.format;
        return rule.bands.back().format;  // only a NaN gets here
    }
    return kOtherUnitFormat;
}

// Decimals of the format code for a value at or above the small-value limit, from its
// size relative to the third significant digit.
int DecimalsForSize(double r) {
    if (r < 0.1) return 4;
    if (r < 1) return 3;
    if (r < 10) return 2;
    if (r < 100) return 1;
    return 0;
}

std::string FixedCode(int decimals) {
    return decimals > 0 ? "0." + std::string(static_cast<size_t>(decimals), '0') : "0";
}

double Sgn(double x) {
    return x > 0 ? 1.0 : (x < 0 ? -1.0 : 0.0);
}

// A finite double needs at most 309 divisions or 324 multiplications by 10.
constexpr int kMaxDecades = 400;

// 10 ^ n. Up to 10 ^ 22 a power of ten is held exactly, and pow returns it exactly, so a
// whole n in that range is answered from the table; the points round to whole numbers
// at every call and need no pow for it.
double PowerOfTen(double n) {
    if (n >= 0 && n <= 22) {
        const int whole = static_cast<int>(n);
        if (whole == n) return rt::kExactPowersOfTen[whole];
    }
    return ck::Pow(10.0, n);
}

}  // namespace

double SignificantStep(std::int16_t n, double ax) {
    int k = 0;
    double t = ax;
    if (ax > 0.1) {
        while (t > 1) {
            t /= 10;
            if (++k > kMaxDecades) ck::NoConvergence("no decade found for the significant digits");
        }
        return std::pow(10.0, k - n);
    }
    while (t < 0.1) {
        t *= 10;
        if (++k > kMaxDecades) ck::NoConvergence("no decade found for the significant digits");
    }
    return std::pow(10.0, -(k + n));
}

double RoundByModeSignificant(std::int16_t n, double x, std::string_view mode) {
    if (n < 1 || x == 0) return x;
    const double ax = std::fabs(ck::Finite(x));
    const double step = SignificantStep(n, ax);
    const double q = ck::Div(ax, step);
    double r;
    if (mode == "Off")
        r = step * Int(q + 0.5);
    else if (mode == "Up")
        r = step * Int(q + 0.999999999999999);
    else if (mode == "Down")
        r = step * Int(q);
    else
        return 0;
    return Sgn(x) * ck::Finite(r);
}

double RoundByMode(std::int16_t n, double x, std::string_view mode) {
    if (x == 0 || n < 1) return x;
    const double ax = std::fabs(ck::Finite(x));
    const double scale = ck::Pow(10.0, n);
    const double y = ck::Finite(ax * scale);
    double r;
    if (mode == "Off")
        r = Int(y + 0.5) / scale;
    else if (mode == "Up")
        r = Int(y) < y ? Int(y + 1) / scale : ax;
    else if (mode == "Down")
        r = Int(y) < y ? Int(y) / scale : ax;
    else
        return 0;
    return Sgn(x) * r;
}

double RoundToDecimals(double n, double x) {
    const double scale = PowerOfTen(n);
    return Sgn(x) * ck::Div(Int(ck::Finite(std::fabs(x) * scale) + 0.5), scale);
}

std::string ToDigitString(std::int16_t a, std::int16_t q) {
    if (a == 0) return "0s";
    // A 16-bit number has at most 16 digits in any base from 2 up; a base of 1 or a
    // negative number would never end.
    constexpr int kMaxDigits = 16;
    std::string text;
    double rest = a;
    for (int digits = 0; rest != 0; ++digits) {
        if (digits == kMaxDigits) ck::NoConvergence("digit string does not end");
        const double whole = Int(ck::Div(rest, q));
        const double d = rest - q * whole;
        text = " " + std::to_string(static_cast<long long>(d)) + "s" + text;
        rest = whole;
    }
    return text;
}

std::string FormatValueForUnit(double x, std::string_view mode, std::string_view unit) {
    const UnitFormat f = FormatFor(unit, std::fabs(x));
    double v = RoundByModeSignificant(f.digits, x, mode);
    int decimals;
    if (std::fabs(v) < static_cast<double>(f.smallLimit)) {
        v = RoundByMode(f.decimals, v, mode);
        decimals = f.decimals;
    } else {
        decimals = DecimalsForSize(std::fabs(v) / std::pow(10.0, f.digits - 3));
    }
    return rt::Format(v, FixedCode(decimals));
}

std::string ColumnLetters(std::int64_t n) {
    static constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    std::string letters;
    while (n > 0) {
        --n;  // no zero digit: 26 is Z, not "A0"
        letters.insert(letters.begin(), kAlphabet[static_cast<std::size_t>(n % 26)]);
        n /= 26;
    }
    return letters;
}

}  // namespace verko::appdata
