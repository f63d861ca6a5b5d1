#include "recip/calc/catalogue/accessories.h"

#include <cmath>
#include <limits>
#include <optional>

#include "platform/runtime/number_semantics.h"

namespace verko::recip {
namespace {

// A value held in single precision; beyond its range it becomes an infinity of the same
// sign, so a comparison still answers and nothing converts out of range.
float HeldAsSingle(double x) {
    constexpr double kMax = std::numeric_limits<float>::max();
    if (x > kMax) return std::numeric_limits<float>::infinity();
    if (x < -kMax) return -std::numeric_limits<float>::infinity();
    return static_cast<float>(x);
}

constexpr std::size_t kNoSeparator = 0;
constexpr std::size_t kSmallestSeparator = 1;
constexpr std::size_t kLargestSeparator = 6;

bool Takes(const OilSeparatorRow& row, float flow) {
    return row.low <= flow && flow <= row.high;
}

// The first size from row `start` upwards that takes the flow; row 0 when none does.
std::size_t FirstSizeTaking(float flow, std::size_t start) {
    for (std::size_t row = start; row <= kLargestSeparator; ++row)
        if (Takes(gOilSeparatorTable[row], flow)) return row;
    return kNoSeparator;
}

std::size_t SeparatorRow(float flow) {
    // The whole flow sorts out the ends of the range, where only one size can serve.
    const double a = rt::Int(flow);
    if (a < 9) return kNoSeparator;
    if (a >= 10 && a <= 20) return kSmallestSeparator;
    if (a >= 200 && a <= 250) return kLargestSeparator;
    if (a > 250) return kNoSeparator;
    // Between them two ranges overlap: the size whose best flow is nearer, the larger on a tie.
    const std::size_t first = FirstSizeTaking(flow, kSmallestSeparator);
    if (first == kNoSeparator) return kNoSeparator;
    const std::size_t second = FirstSizeTaking(flow, first + 1);
    if (second == kNoSeparator) return first;
    const float firstDistance = std::fabs(gOilSeparatorTable[first].middle - flow);
    const float secondDistance = std::fabs(gOilSeparatorTable[second].middle - flow);
    return firstDistance < secondDistance ? first : second;
}

// Load coefficient of the low stage at Tc 30 degC (F) and at Tc 40 degC (G), each
// a0 - a1 Te - a2 Te^2.
struct Quadratic {
    double a0, a1, a2;
    double At(double te) const { return a0 - a1 * te - a2 * te * te; }
};

struct LoadCoefficients {
    Quadratic G;  // Tc 40 degC
    Quadratic F;  // Tc 30 degC
};

LoadCoefficients CoefficientsFor(std::string_view refrigerant, bool code42) {
    if (refrigerant == "AMMONIA") {
        if (!code42) return {{121.025, 0.9925, 0.02875}, {126.2, 1.015, 0.0275}};
        return {{126.65, 0.48, 0.025}, {128.525, 0.7175, 0.0265}};
    }
    if (refrigerant == "R22") {
        if (!code42) return {{128.175, 0.8475, 0.02625}, {132.875, 0.9375, 0.02625}};
        return {{139, 0.1, 0.02}, {139.65, 0.405, 0.0225}};
    }
    if (!code42) return {{123, 0.855, 0.0225}, {127.05, 0.935, 0.0225}};
    return {{122, 0.85, 0.025}, {125, 0.95, 0.025}};
}

// Capacity of a size: base - slope x H / divisor + 2, with H = Tm - 5.
struct Capacity {
    double base, slope;
};

struct CoolerCapacities {
    double divisor;
    Capacity tvn250, tvn200, tvn150, tvn125, tvn100;
};

CoolerCapacities CapacitiesFor(std::string_view refrigerant) {
    if (refrigerant == "AMMONIA") return {45, {495, 12}, {381, 12}, {282, 12}, {187, 9}, {132.5, 6.5}};
    if (refrigerant == "R22") return {40, {216, 9}, {166, 9}, {123, 9}, {79.5, 6.5}, {56.5, 4}};
    return {40, {199, 20}, {153, 20}, {113, 20}, {67, 11}, {42, 5}};
}

// Series factor E of the load; nothing for a series without a rule.
std::optional<double> SeriesFactor(std::string_view series, std::int16_t cylindersOrCode) {
    std::optional<double> e;
    if (series == "HA" || series == "A" || series == "HJ" || series == "J") e = 2451;
    if (series == "HB" || series == "B") e = 1000;
    if (e && rt::Int(cylindersOrCode / 10.0) == 12) e = 500;  // code 124
    return e;
}

}  // namespace

std::string SelectOilSeparator(float flow) {
    return std::string(gOilSeparatorTable[SeparatorRow(flow)].name);
}

std::string SelectIntercooler(std::string_view refrigerant, std::string_view series,
                              std::int16_t cylindersOrCode, float Tm, float Tc, float speed, float Te) {
    if (refrigerant == "R502") return "------";
    std::string answer = "N.A.";
    const std::optional<double> E = SeriesFactor(series, cylindersOrCode);
    if (!E) return answer;

    const bool code42 = rt::Int(cylindersOrCode / 10.0) == 4;
    const LoadCoefficients c = CoefficientsFor(refrigerant, code42);
    const double F = c.F.At(Te);
    const double G = c.G.At(Te);
    const float J = HeldAsSingle((F + (30.0 - Tc) * (F - G) / 10.0) * speed / *E);

    const double H = static_cast<double>(Tm) - 5.0;
    const CoolerCapacities caps = CapacitiesFor(refrigerant);
    const struct {
        const char* name;
        Capacity capacity;
    } sizes[] = {{"TVN-250", caps.tvn250},
                 {"TVN-200", caps.tvn200},
                 {"TVN-150", caps.tvn150},
                 {"TVN-125", caps.tvn125},
                 {"TVN-100", caps.tvn100}};
    // From the largest size down, every size that still covers the load replaces the last.
    for (const auto& size : sizes) {
        const float capacity =
            HeldAsSingle(size.capacity.base - size.capacity.slope * H / caps.divisor + 2.0);
        if (capacity >= J) answer = size.name;
    }
    return answer;
}

}  // namespace verko::recip
