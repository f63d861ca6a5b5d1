// Oil separator and intercooler selection.

#include "recip/calc/catalogue/accessories.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace verko::recip {
namespace {

// Checks two sizing rules, the oil separator chosen from a flow and the intercooler chosen from
// load against capacity, by probing close to the points where the answer changes. The separator
// cases are a fixed table. The intercooler tests keep their own copy of the coefficients and
// capacities, solve capacity = coefficient * speed / series factor for the speed, and call the
// selector slightly below and above it. A deliberate change to a coefficient in the selector
// therefore needs the same change here. The remaining tests cover refused series and refrigerants,
// loads above the largest size and numbers that are not finite.
TEST(SelectOilSeparator, EndsOfTheRangeAndOverlaps) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const struct {
        float flow;
        // Names are compared with their padding: both "QRB-80 " and "N.A.   " fill seven
        // characters. The intercooler's "N.A." further down has no padding.
        const char* name;
    } cases[] = {
        {8.9f, "N.A.   "},    {9.0f, "N.A.   "},    {9.5f, "N.A.   "},
        {9.99f, "N.A.   "},   {10.0f, "QRB-80 "},   {15.0f, "QRB-80 "},
        {20.9f, "QRB-80 "},   {21.0f, "QRB-80 "},  // 21: distances 2 and 14
        {29.0f, "QRB-100"},                        // distances 6 and 6: the tie goes to the larger size
        {30.0f, "QRB-100"},                        // distances 7 and 5
        {28.9f, "QRB-80 "},   {40.0f, "QRB-100"},   {47.75f, "QRB-125"},  // 12.75 and 12.75
        {47.7f, "QRB-100"},   {60.0f, "QRB-125"},                         // 0.5 and 30
        {75.25f, "QRB-150"},  {75.2f, "QRB-125"},   {100.0f, "QRB-150"},
        {116.25f, "QRB-200"}, {116.2f, "QRB-150"},  {166.25f, "QRB-250"},
        {166.2f, "QRB-200"},  {199.9f, "QRB-250"},  {200.0f, "QRB-250"},
        {250.5f, "QRB-250"},  {250.99f, "QRB-250"}, {251.0f, "N.A.   "},
        {0.0f, "N.A.   "},    {-5.0f, "N.A.   "},   {nan, "N.A.   "},
        {inf, "N.A.   "},     {-inf, "N.A.   "},    {1e30f, "N.A.   "},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SelectOilSeparator(c.flow), c.name) << c.flow;
    }
}

// ---- Intercooler ------------------------------------------------------------------------

// The load and capacity formulas written out once more, to find the speed at which the
// load reaches a size's capacity.
struct CoolerRef {
    const char* refrigerant;
    // True selects the row for cylinder code 42. The tests run the false rows with code 62 and,
    // for ammonia, with other codes as well.
    bool code42;
    // Both triples are used as c0 - c1 * Te - c2 * Te * Te with Te in degC, so a negative Te
    // raises the linear term and the square always lowers the result.
    double g0, g1, g2;  // Tc 40 degC
    double f0, f1, f2;  // Tc 30 degC
};

const CoolerRef kCoolerRefs[] = {
    {"AMMONIA", false, 121.025, 0.9925, 0.02875, 126.2, 1.015, 0.0275},
    {"AMMONIA", true, 126.65, 0.48, 0.025, 128.525, 0.7175, 0.0265},
    {"R22", false, 128.175, 0.8475, 0.02625, 132.875, 0.9375, 0.02625},
    {"R22", true, 139, 0.1, 0.02, 139.65, 0.405, 0.0225},
    {"R404A", false, 123, 0.855, 0.0225, 127.05, 0.935, 0.0225},
    {"R134a", true, 122, 0.85, 0.025, 125, 0.95, 0.025},
};

struct SizeRef {
    const char* name;
    // Capacity at intermediate temperature Tm is base - slope * (Tm - 5) / divisor + 2, so a
    // warmer Tm lowers it.
    double base, slope;
};

// Returns the sizes in ascending capacity and sets the divisor that belongs to the same table. The
// boundary test relies on that order when it takes entry k + 1 as the next larger size.
std::vector<SizeRef> SizesOf(const std::string& refrigerant, double& divisor) {
    if (refrigerant == "AMMONIA") {
        divisor = 45;
        return {{"TVN-100", 132.5, 6.5},
                {"TVN-125", 187, 9},
                {"TVN-150", 282, 12},
                {"TVN-200", 381, 12},
                {"TVN-250", 495, 12}};
    }
    divisor = 40;
    if (refrigerant == "R22")
        return {{"TVN-100", 56.5, 4},
                {"TVN-125", 79.5, 6.5},
                {"TVN-150", 123, 9},
                {"TVN-200", 166, 9},
                {"TVN-250", 216, 9}};
    // Reached by R404A and R134a, the two reference refrigerants without a table of their own.
    return {{"TVN-100", 42, 5},
            {"TVN-125", 67, 11},
            {"TVN-150", 113, 20},
            {"TVN-200", 153, 20},
            {"TVN-250", 199, 20}};
}

// Just below the speed at which the load equals a size's capacity that size still serves;
// just above it the next larger one does (none above TVN-250). Run at Tc 30 (F only) and
// Tc 40 (G only), at two intermediate temperatures, for every coefficient row.
TEST(SelectIntercooler, SizeChangesWhereTheLoadReachesTheCapacity) {
    const float Te = -35.0f;
    for (const CoolerRef& ref : kCoolerRefs) {
        const std::int16_t code = ref.code42 ? 42 : 62;
        for (const float Tc : {30.0f, 40.0f}) {
            // Tc comes straight from the literals 30 and 40, so the exact comparison holds and no
            // interpolation between F and G enters here.
            const double coefficient = Tc == 30.0f ? ref.f0 - ref.f1 * Te - ref.f2 * Te * Te
                                                   : ref.g0 - ref.g1 * Te - ref.g2 * Te * Te;
            for (const float Tm : {0.0f, 20.0f}) {
                double divisor = 0;
                const std::vector<SizeRef> sizes = SizesOf(ref.refrigerant, divisor);
                for (std::size_t k = 0; k < sizes.size(); ++k) {
                    // Ammonia TVN-100 at Tm 0 gives 132.5 + 6.5 * 5 / 45 + 2 = 135.22; at Tm 20 it
                    // gives 132.5 - 6.5 * 15 / 45 + 2 = 132.33.
                    const double capacity = sizes[k].base - sizes[k].slope * (Tm - 5.0) / divisor + 2.0;
                    const double speed = capacity * 2451.0 / coefficient;  // series HA
                    const std::string where = std::string(ref.refrigerant) + " code " + std::to_string(code) +
                                              " Tc " + std::to_string(Tc) + " Tm " + std::to_string(Tm) +
                                              " " + sizes[k].name;
                    // The margin of 2e-5 is far wider than the rounding of the cast to float,
                    // about 6e-8 relative, so the speed stays on the intended side of the
                    // boundary.
                    EXPECT_EQ(SelectIntercooler(ref.refrigerant, "HA", code, Tm, Tc,
                                                static_cast<float>(speed * (1 - 2e-5)), Te),
                              sizes[k].name)
                        << where;
                    EXPECT_EQ(SelectIntercooler(ref.refrigerant, "HA", code, Tm, Tc,
                                                static_cast<float>(speed * (1 + 2e-5)), Te),
                              k + 1 < sizes.size() ? sizes[k + 1].name : "N.A.")
                        << where;
                }
            }
        }
    }
}

TEST(SelectIntercooler, BetweenTheTwoCondensingTemperaturesTheLoadIsInterpolated) {
    // R22, code 62, Te -40: F = 132.875 + 37.5 - 42 = 128.375, G = 128.175 + 33.9 - 42 = 120.075;
    // at Tc 35 the load coefficient is F - (F - G) / 2 = 124.225.
    const double speedOf150 = (123 - 9 * (0.0 - 5.0) / 40 + 2) * 1000 / 124.225;
    // TVN-150 holds 123 + 1.125 + 2 = 126.125 here, which puts the boundary at a speed of about
    // 1015.3; the two calls use roughly 1015.2 and 1015.4.
    EXPECT_EQ(SelectIntercooler("R22", "HB", 62, 0, 35, static_cast<float>(speedOf150 * 0.9999), -40),
              "TVN-150");
    EXPECT_EQ(SelectIntercooler("R22", "HB", 62, 0, 35, static_cast<float>(speedOf150 * 1.0001), -40),
              "TVN-200");
}

TEST(SelectIntercooler, SeriesFactor) {
    // AMMONIA, Tc 30, Te -35, Tm 0: F = 126.2 + 35.525 - 33.6875 = 128.0375; TVN-125 holds 190.
    const double capacity125 = 187 - 9 * (0.0 - 5.0) / 45 + 2;
    const double coefficient = 126.2 + 1.015 * 35 - 0.0275 * 35 * 35;
    const struct {
        const char* series;
        std::int16_t cylinders;
        // Divisor of coefficient * speed. Going from 62 to 124 in the B series halves it, which
        // doubles the load at the same speed.
        double E;
    } cases[] = {{"HA", 62, 2451}, {"A", 4, 2451},  {"HJ", 8, 2451},  {"J", 6, 2451},
                 {"HB", 62, 1000}, {"B", 16, 1000}, {"HB", 124, 500}, {"B", 124, 500}};
    for (const auto& c : cases) {
        // For E = 1000 this is 190 * 1000 / 128.0375, about 1484; for E = 500 it is half of that.
        const double speed = capacity125 * c.E / coefficient;
        EXPECT_EQ(SelectIntercooler("AMMONIA", c.series, c.cylinders, 0, 30,
                                    static_cast<float>(speed * 0.9999), -35),
                  "TVN-125")
            << c.series << c.cylinders;
        EXPECT_EQ(SelectIntercooler("AMMONIA", c.series, c.cylinders, 0, 30,
                                    static_cast<float>(speed * 1.0001), -35),
                  "TVN-150")
            << c.series << c.cylinders;
    }
}

TEST(SelectIntercooler, SeriesWithoutARuleAndR502) {
    // The lower-case "ha" belongs in this list because series names are matched with their case.
    for (const char* series : {"C", "DV", "DVH", "DVX", "K", "L", "X", "", "ha"}) {
        for (const char* refrigerant : {"AMMONIA", "R22", "R134a", "R404A", "PROPANE"})
            EXPECT_EQ(SelectIntercooler(refrigerant, series, 62, 0, 35, 1000, -35), "N.A.")
                << series << refrigerant;
        // R502 gives the dashes for these series too, so the refrigerant decides before the series
        // does.
        EXPECT_EQ(SelectIntercooler("R502", series, 62, 0, 35, 1000, -35), "------") << series;
    }
    EXPECT_EQ(SelectIntercooler("R502", "HA", 62, 0, 35, 1000, -35), "------");
    EXPECT_EQ(SelectIntercooler("R22", "HB", 124, 0, 40, 1000, -40), "N.A.");  // load 240 above TVN-250's 219
    // The load is 120.075 at this speed, between TVN-125 with 82.3 and TVN-150 with 126.1.
    EXPECT_EQ(SelectIntercooler("R22", "HB", 62, 0, 40, 1000, -40), "TVN-150");
}

TEST(SelectIntercooler, NonFiniteInputsGiveNoSize) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    EXPECT_EQ(SelectIntercooler("R22", "HA", 62, nan, 35, 1000, -35), "N.A.");
    EXPECT_EQ(SelectIntercooler("R22", "HA", 62, 0, 35, inf, -35), "N.A.");
    EXPECT_EQ(SelectIntercooler("R22", "HA", 62, 0, 35, 1000, nan), "N.A.");
    // This Tm is finite, but the capacity falls with slope * Tm, so no size is left that could
    // carry the load.
    EXPECT_EQ(SelectIntercooler("R22", "HA", 62, 3e38f, 35, 1000, -35), "N.A.");
}

}  // namespace
}  // namespace verko::recip
