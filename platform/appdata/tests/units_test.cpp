// Unit systems, unit-name lists and the conversions between internal and display units.

#include "platform/appdata/units.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace verko::appdata {
namespace {

// Every member is a string, so the order is the only link between this list, CurrentGlobals and
// the expected rows: two members swapped here would still compile. The defaulted comparison goes
// member by member, and Globals{} stands for seven empty strings.
struct Globals {
    std::string capacity, power, pressure, temp, volumeFlow, massFlow, ton;
    bool operator==(const Globals&) const = default;
};

// Fills Globals by position and returns it by value, so a result kept by a test, such as fi below,
// stays a snapshot while later calls change App().
Globals CurrentGlobals() {
    return {App().gCapacityUnit,   App().gPowerUnit,    App().gPressureUnit, App().gTempUnit,
            App().gVolumeFlowUnit, App().gMassFlowUnit, App().gTonUnit};
}

// The unit globals live in App() and outlast a test. Resetting before and after keeps a test from
// seeing units set by an earlier one and from leaving its own behind.
class UnitGlobalsTest : public ::testing::Test {
  protected:
    void SetUp() override { App().Reset(); }
    void TearDown() override { App().Reset(); }
};

TEST_F(UnitGlobalsTest, EachSystemSetsItsSevenDisplayUnits) {
    struct Case {
        const char* system;
        Globals expected;
    };
    // There is no reset between rows, so a row must overwrite what the one before it left. The
    // last row shows this best: FI and GI differ in all seven units, so any global not set again
    // would keep its FI name. Its trailing blanks must not matter.
    for (const Case& c : {
             Case{"SI", {"kW", "kW", "MPaA", "degC", "m3/h", "Kg/h", "TR"}},
             Case{"GI", {"Mcal/h", "kW", "kgf/cm2A", "degC", "m3/h", "Kgf/h", "JRt"}},
             Case{"FI", {"kBTU/H", "HP", "PSIA", "F", "CFM", "LB/H", "TR"}},
             Case{"GI  ", {"Mcal/h", "kW", "kgf/cm2A", "degC", "m3/h", "Kgf/h", "JRt"}},
         }) {
        // The system name is not passed as an argument: SetUnitGlobalsForSystem takes it from
        // App() and writes the units back there, so this assignment has to come first.
        App().gUnitSystem = c.system;
        SetUnitGlobalsForSystem();
        EXPECT_EQ(CurrentGlobals(), c.expected) << '"' << c.system << '"';
    }
}

TEST_F(UnitGlobalsTest, AnyOtherSystemLeavesTheGlobalsAsTheyWere) {
    EXPECT_EQ(CurrentGlobals(), Globals{});  // empty before the first call
    App().gUnitSystem = "FI";
    SetUnitGlobalsForSystem();
    // FI is loaded first because it shares only TR with SI, so a fallback to SI units would show
    // up in the comparison.
    const Globals fi = CurrentGlobals();
    // A leading blank or lower-case letters make a different name; only trailing blanks are
    // forgiven.
    for (const char* other : {"XX", "", " SI", "si", "Si"}) {
        App().gUnitSystem = other;
        SetUnitGlobalsForSystem();
        EXPECT_EQ(CurrentGlobals(), fi) << '"' << other << '"';
    }
    // The same rule from the empty state: an unknown system picks no default units, it leaves all
    // seven empty.
    App().Reset();
    App().gUnitSystem = "XX";
    SetUnitGlobalsForSystem();
    EXPECT_EQ(CurrentGlobals(), Globals{});
}

// Items are numbered from 1. Any index outside the list gives the number of names as text instead
// of failing, so CapacityUnitItem(0) answers "6".
TEST(UnitLists, ItemsInOrderAndTheCountForAnyOtherIndex) {
    struct Case {
        const char* list;
        std::function<std::string(std::int16_t)> item;
        std::vector<std::string> names;
    };
    for (const Case& c : {
             Case{"capacity", CapacityUnitItem, {"Mcal/h", "kcal/h", "kBTU/H", "kW", "JRt", "TR"}},
             Case{"pressure", PressureUnitItem, {"MPaA", "kPaA", "barA", "kgf/cm2A", "PSIA"}},
             Case{"temperature", TempUnitItem, {"degC", "F"}},
             Case{"power", KwHpUnitItem, {"kW", "HP"}},
         }) {
        const std::string count = std::to_string(c.names.size());
        for (std::int16_t i = 1; i <= static_cast<std::int16_t>(c.names.size()); ++i)
            EXPECT_EQ(c.item(i), c.names[static_cast<size_t>(i - 1)]) << c.list << " " << i;
        // The first index beyond the list, 7 for the six capacity names. With 0 it checks both
        // edges, and the loop below adds the two ends of the 16-bit range.
        const auto past = static_cast<std::int16_t>(c.names.size() + 1);
        for (std::int16_t other :
             {std::int16_t{0}, past, std::int16_t{-1}, std::int16_t{32767}, std::int16_t{-32768}})
            EXPECT_EQ(c.item(other), count) << c.list << " " << other;
    }
    // These literals repeat a few results without going through names.size(), so the expected
    // count is also stated independently of the table above.
    EXPECT_EQ(CapacityUnitItem(0), "6");
    EXPECT_EQ(CapacityUnitItem(7), "6");
    EXPECT_EQ(CapacityUnitItem(-1), "6");
    EXPECT_EQ(CapacityUnitItem(4), "kW");
}

// A conversion that may give no value, as a function of the unit name and the value.
using Conversion = std::function<std::optional<double>(std::string_view, float)>;

// Brings two kinds of function to one signature: the capacity conversions return a plain number,
// the others something that may be empty. The branch must be if constexpr, since dereferencing a
// plain number would not compile. A plain result always counts as present, so has_value() says
// nothing about an unknown capacity unit.
template <typename F>
Conversion Wrap(F f) {
    return [f](std::string_view u, float x) -> std::optional<double> {
        const auto r = f(u, x);
        if constexpr (std::is_arithmetic_v<decltype(r)>)
            return r;
        else
            return r ? std::optional<double>(*r) : std::nullopt;
    };
}

// The value is a float, as the conversions receive it, so a literal such as 1.163f is already
// rounded before the call. The tolerance is absolute, not relative to the expected value.
struct ConversionCase {
    const char* name;
    Conversion convert;
    const char* unit;
    float x;
    double expected;
    double tolerance;
};

TEST(UnitConversions, EveryRuleInBothDirections) {
    const auto capFrom = Wrap(CapacityFromKcalh);
    const auto capTo = Wrap(CapacityToKcalh);
    const auto pFrom = Wrap(PressureFromKgfcm2);
    const auto pTo = Wrap(PressureToKgfcm2);
    const auto tFrom = Wrap(TempFromCelsius);
    const auto tTo = Wrap(TempToCelsius);
    const auto dFrom = Wrap(DeltaTempFromCelsius);
    const auto dTo = Wrap(DeltaTempToCelsius);
    const auto power = Wrap(PowerFromKw);
    const auto volume = Wrap(VolumeFlowFromCubicMetrePerHour);
    const auto mass = Wrap(MassFlowFromKgh);
    // Tolerances follow the arithmetic. 100 kW is 100 x 1000 / 1.163 = 85984.52 kcal/h, where only
    // double rounding is left to allow for; 98.0665f carries its own single-precision error and
    // needs 1e-7.
    for (const ConversionCase& c : {
             // Capacity: 1 kW = 1000 / 1.163 kcal/h, 1 JRt = 3320 kcal/h, 1 TR = 3024 kcal/h.
             ConversionCase{"capacity", capFrom, "kcal/h", 12345.5f, 12345.5, 0},
             ConversionCase{"capacity", capFrom, "Mcal/h", 12345.5f, 12.3455, 1e-12},
             ConversionCase{"capacity", capFrom, "kW", 1000, 1.163, 1e-12},
             ConversionCase{"capacity", capFrom, "kBTU/H", 1000, 3.96832, 1e-12},
             ConversionCase{"capacity", capFrom, "JRt", 3320, 1, 1e-12},
             ConversionCase{"capacity", capFrom, "TR", 3024, 1, 1e-12},
             ConversionCase{"capacity", capTo, "kcal/h", 100, 100, 0},
             ConversionCase{"capacity", capTo, "Mcal/h", 12.5f, 12500, 1e-9},
             ConversionCase{"capacity", capTo, "kW", 1.163f, 1000, 1e-4},  // 1.163 is not exact in single
             ConversionCase{"capacity", capTo, "kW", 100, 85984.52278589855, 1e-7},
             ConversionCase{"capacity", capTo, "kBTU/H", 100, 25199.5806789775, 1e-7},
             ConversionCase{"capacity", capTo, "JRt", 2, 6640, 0},
             ConversionCase{"capacity", capTo, "TR", 2, 6048, 0},
             // Pressure: 1 kgf/cm2 = 0.980665 bar = 14.2234 psi.
             ConversionCase{"pressure", pFrom, "kgf/cm2A", 1, 1, 0},
             ConversionCase{"pressure", pFrom, "MPaA", 1, 0.0980665, 1e-15},
             ConversionCase{"pressure", pFrom, "kPaA", 1, 98.0665, 1e-12},
             ConversionCase{"pressure", pFrom, "barA", 1, 0.980665, 1e-15},
             ConversionCase{"pressure", pFrom, "PSIA", 1, 14.2234, 1e-12},
             ConversionCase{"pressure", pTo, "kgf/cm2A", 2.5f, 2.5, 0},
             ConversionCase{"pressure", pTo, "MPaA", 1, 10.197162129779283, 1e-12},
             ConversionCase{"pressure", pTo, "kPaA", 98.0665f, 1, 1e-7},
             ConversionCase{"pressure", pTo, "barA", 1, 1.0197162129779283, 1e-14},
             ConversionCase{"pressure", pTo, "PSIA", 14.2234f, 1, 1e-7},
             // Temperatures, and differences that have no offset: 5 K of superheat is 9 F, not 41.
             ConversionCase{"temperature", tFrom, "degC", -15.5f, -15.5, 0},
             ConversionCase{"temperature", tFrom, "F", 100, 212, 0},
             ConversionCase{"temperature", tFrom, "F", -40, -40, 0},
             ConversionCase{"temperature", tTo, "degC", 35, 35, 0},
             ConversionCase{"temperature", tTo, "F", 212, 100, 1e-5},
             ConversionCase{"temperature", tTo, "F", 32, 0, 0},
             ConversionCase{"difference", dFrom, "degC", 5, 5, 0},
             ConversionCase{"difference", dFrom, "F", 5, 9, 0},
             ConversionCase{"difference", dTo, "degC", 5, 5, 0},
             ConversionCase{"difference", dTo, "F", 9, 5, 1e-5},
             // Outputs only.
             ConversionCase{"power", power, "kW", 10, 10, 0},
             ConversionCase{"power", power, "HP", 10, 13.41, 1e-12},
             ConversionCase{"power", power, "PS", 10, 13.596, 1e-12},
             ConversionCase{"volume flow", volume, "m3/h", 100, 100, 0},
             ConversionCase{"volume flow", volume, "CFM", 100, 58.85777786914764, 1e-12},
             ConversionCase{"mass flow", mass, "Kg/h", 100, 100, 0},
             ConversionCase{"mass flow", mass, "Kgf/h", 100, 100, 0},
             ConversionCase{"mass flow", mass, "LB/H", 100, 220.46226218487757, 1e-12},
         }) {
        const auto r = c.convert(c.unit, c.x);
        // An assertion rather than an expectation, because the next line dereferences the result;
        // a missing value ends the test here.
        ASSERT_TRUE(r.has_value()) << c.name << " " << c.unit;
        // EXPECT_NEAR accepts a difference equal to the tolerance, so a tolerance of 0 demands the
        // exact value.
        EXPECT_NEAR(*r, c.expected, c.tolerance) << c.name << " " << c.unit << " " << c.x;
    }
    // KcalhToKw takes no unit name and so does not fit the table. 86000 kcal/h x 1.163 / 1000
    // gives 100.018 kW.
    EXPECT_NEAR(KcalhToKw(1000), 1.163, 1e-12);
    EXPECT_NEAR(KcalhToKw(86000), 100.018, 1e-9);
}

// The table above allows 1e-5 for 212 F, which hides one float step near 100 (about 7.6e-6). Here
// the results are compared exactly, so computing in double and rounding at the end could change
// them.
TEST(UnitConversions, TemperaturesStayInSinglePrecision) {
    // 5/9 is held with seven digits, so 212 F comes back a hair above 100 degC; the
    // single-precision result is the float next to 100.
    EXPECT_EQ(*TempToCelsius("F", 212), std::nextafter(100.0f, 200.0f));
    // 9 x single 5/9 lies exactly half-way between two floats and goes to the even one.
    EXPECT_EQ(*DeltaTempToCelsius("F", 9), 5.0f);
    // 37.7 x 1.8 + 32 = 99.86, and the result must be the very float that the literal 99.86f
    // gives.
    EXPECT_EQ(*TempFromCelsius("F", 37.7f), 99.86f);
}

TEST(UnitConversions, NamesLoseTrailingBlanksOnlyAndMatchExactly) {
    EXPECT_NEAR(CapacityFromKcalh("kW  ", 1000), 1.163, 1e-12);
    EXPECT_NEAR(*PressureFromKgfcm2("PSIA ", 1), 14.2234, 1e-12);
    EXPECT_EQ(*TempFromCelsius("F   ", 100), 212.0f);
    // The tab shows that only blanks are trimmed, not white space in general. For an unknown unit
    // the capacity functions give 0, which a caller cannot tell from a converted 0, while
    // PowerFromKw gives no value.
    for (const char* unknown : {" kW", "kw", "KW", "kW\t", "BTU/h", ""}) {
        EXPECT_EQ(CapacityFromKcalh(unknown, 1000), 0) << '"' << unknown << '"';
        EXPECT_EQ(CapacityToKcalh(unknown, 1000), 0) << '"' << unknown << '"';
        EXPECT_FALSE(PowerFromKw(unknown, 1).has_value()) << '"' << unknown << '"';
    }
    // The near misses "kgf/cm2" and "bar" lack the final A of the known names and are refused, not
    // completed.
    for (const char* unknown : {"psia", " PSIA", "kgf/cm2", "bar"}) {
        EXPECT_FALSE(PressureFromKgfcm2(unknown, 1).has_value()) << unknown;
        EXPECT_FALSE(PressureToKgfcm2(unknown, 1).has_value()) << unknown;
    }
    for (const char* unknown : {"degc", "f", " F", "K"}) {
        EXPECT_FALSE(TempFromCelsius(unknown, 1).has_value()) << unknown;
        EXPECT_FALSE(TempToCelsius(unknown, 1).has_value()) << unknown;
        EXPECT_FALSE(DeltaTempFromCelsius(unknown, 1).has_value()) << unknown;
        EXPECT_FALSE(DeltaTempToCelsius(unknown, 1).has_value()) << unknown;
    }
    // Units of other quantities are not borrowed.
    EXPECT_FALSE(PowerFromKw("Mcal/h", 1).has_value());
    // Case counts here too: "CFM" and "Kg/h" are known, these spellings are not.
    EXPECT_FALSE(VolumeFlowFromCubicMetrePerHour("cfm", 1).has_value());
    EXPECT_FALSE(MassFlowFromKgh("kg/h", 1).has_value());
    // PS is known to PowerFromKw but not to the capacity functions, which report that as 0.
    EXPECT_EQ(CapacityFromKcalh("PS", 1000), 0);
}

}  // namespace
}  // namespace verko::appdata
