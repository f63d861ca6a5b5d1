/*
 * Checks the unit handling of the screw program at three levels: the unit lists and the unit
 * chosen for each quantity, the conversions between internal and displayed values, and the screen
 * whose combos and boxes follow the unit system. Internal values are in degC, kgf/cm2 absolute,
 * kcal/h, kg/h and kW, so those units pass through unchanged. Factors are also compared with the
 * reciprocating program, and typed values are taken through reading and showing to confirm that
 * the text survives.
 */
#include "screw/calc/units.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "platform/runtime/number_semantics.h"
#include "recip/calc/units.h"
#include "screw/calc/formatting.h"
#include "screw/calc/tests/engutil_fixture.h"

using namespace verko::screw;
namespace recip = verko::recip;

namespace {

class Units : public verko::screw::testing::EngUtilTest {
  protected:
    ScrewState s;
};

// Item 0 is the number of units as text and the units follow from 1. An index outside the list
// gives item 0 again, as the last two checks show for 6 and -1.
TEST(UnitLists, ItemsAndCount) {
    const std::vector<std::string> power{"5", "kW", "HP", "PS", "Nm", "kgfm"};
    const std::vector<std::string> specHeat{"3", "kcal/kgC", "J/kgK", "Btu/lbF"};
    const std::vector<std::string> density{"3", "kg/L", "kg/m3", "lb/USgal"};
    for (std::int16_t i = 0; i < 6; ++i) EXPECT_EQ(PowerUnitItem(i), power[i]) << i;
    for (std::int16_t i = 0; i < 4; ++i) {
        EXPECT_EQ(SpecHeatUnitItem(i), specHeat[i]) << i;
        EXPECT_EQ(DensityUnitItem(i), density[i]) << i;
    }
    EXPECT_EQ(PowerUnitItem(6), "5");
    EXPECT_EQ(DensityUnitItem(-1), "3");
}

// Positions count from 0, so "kgfm" is 4 here though it is item 5 of the power list. Matching is
// case sensitive, and a text not found gives the length of the list: "psia" gives 5 after the five
// pressure units, an empty text gives 2 for temperatures. A kind that has no list gives -1.
TEST(UnitLists, OptionListIndex) {
    struct Case {
        const char* text;
        std::int16_t kind;
        std::int16_t index;
    };
    const Case cases[] = {
        {"PSIA", kPressureList, 4},
        {"psia", kPressureList, 5},
        {"R22", kRefrigerantList, 1},
        {"R410A", kRefrigerantList, 7},
        {"AMMONIA", kRefrigerantList, 0},
        {"F", kTempList, 1},
        {"TR", kCapacityList, 5},
        {"kgfm", kPowerList, 4},
        {"Btu/lbF", kSpecHeatList, 2},
        {"lb/USgal", kDensityList, 2},
        {"", kTempList, 2},
        {"degC", 2, -1},
        {"degC", 9, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(OptionListIndex(c.text, c.kind), c.index) << c.text << " " << c.kind;
}

TEST(UnitOfSystem, EachQuantityInEachSystem) {
    using Unit = std::string (*)(const ScrewState&);
    struct Row {
        const char* name;
        Unit f;
        const char* si;
        const char* gi;
        const char* fi;
    };
    const Row rows[] = {
        {"power", PowerUnitOfSystem, "kW", "kW", "HP"},
        {"temperature", TempUnitOfSystem, "degC", "degC", "F"},
        {"volume flow", VolumeFlowUnitOfSystem, "m3/h", "m3/h", "CFM"},
        {"mass flow", MassFlowUnitOfSystem, "kg/h", "kgf/h", "LB/H"},
        {"liquid flow", LiquidFlowUnitOfSystem, "L/min", "L/min", "USGPM"},
        {"heat", HeatUnitOfSystem, "kW", "Mcal/h", "kBTU/H"},
        {"density", DensityUnitOfSystem, "kg/m3", "kg/L", "lb/USgal"},
        {"pressure", PressureUnitOfSystem, "MPaA", "kgf/cm2A", "PSIA"},
        {"specific heat", SpecHeatUnitOfSystem, "J/kgK", "kcal/kgC", "Btu/lbF"},
    };
    ScrewState s;
    for (const Row& r : rows) {
        s.gUnitSystem = "SI";
        EXPECT_EQ(r.f(s), r.si) << r.name;
        s.gUnitSystem = "GI";
        EXPECT_EQ(r.f(s), r.gi) << r.name;
        s.gUnitSystem = "FI";
        EXPECT_EQ(r.f(s), r.fi) << r.name;
        // System names are case sensitive too; an unknown one gives an empty unit, not a default.
        s.gUnitSystem = "si";
        EXPECT_EQ(r.f(s), "") << r.name;
    }
    s.gEnvLine = "Ejpn_Wjpn_Pjpn_Upcg_Lfac";
    EXPECT_EQ(DefaultTonUnit(s), "JRt");
    // Only the W part of the line differs from the one above, so that part decides the ton.
    s.gEnvLine = "Ejpn_Wusa_Pjpn_Upcg_Lfac";
    EXPECT_EQ(DefaultTonUnit(s), "TR");
}

// A unit text that is not known has a different outcome for each quantity: temperature and power
// return the value unchanged, pressure returns -1E10, and flows, capacity, density and specific
// heat return 0. Gauge pressures and mmHg also give 0, so a caller cannot treat -1E10 as the only
// sign of an unconverted pressure.
TEST_F(Units, ConversionsByUnitText) {
    EXPECT_EQ(TempDiffToDisplay("degC", 5), 5);
    // A difference is scaled by 1.8 without the offset of 32, so 5 becomes 9. The tolerance is one
    // relative step of single precision.
    EXPECT_NEAR(TempDiffToDisplay("F", 5), 9, 9 * FLT_EPSILON);
    EXPECT_NEAR(TempToDisplay("F", 35), 95, 95 * FLT_EPSILON);
    EXPECT_EQ(TempFromInput("K", 300.125), 300.125);  // other texts: unchanged
    // Has more digits than a float can hold, so the exact comparisons below would fail if the
    // value passed through single precision.
    const double x = 12.345678901234;
    EXPECT_EQ(PressureFromInput("kgf/cm2A", x), x);  // full precision
    EXPECT_EQ(PressureToDisplay("kgf/cm2A", x), x);
    EXPECT_EQ(PressureToDisplay("MPaA", 10), static_cast<float>(0.980665));  // single precision
    EXPECT_EQ(PressureFromInput("bar", x), -1E10);
    EXPECT_EQ(PressureToDisplay("", x), -1E10);
    for (const char* u : {"mmHgA", "MPaG", "kPaG", "barG", "PSIG", "mmHgG", "kgf/cm2G"}) {
        EXPECT_EQ(PressureToDisplay(u, x), 0) << u;
        EXPECT_EQ(PressureFromInput(u, x), 0) << u;
    }
    EXPECT_EQ(MassFlowToDisplay("Kg/h", 100), 0);  // the screw program spells "kg/h"
    EXPECT_EQ(MassFlowToDisplay("kg/h", 100), 100);
    EXPECT_EQ(MassFlowToDisplay("kgf/h", x), x);
    EXPECT_NEAR(MassFlowToDisplay("LB/H", 100), 220.462262, 1e-4);
    EXPECT_EQ(CapacityToDisplay("kcal/h", x), x);
    EXPECT_EQ(CapacityToDisplay("BTU/H", x), 0);
    EXPECT_EQ(CapacityFromInput("kw", x), 0);
    EXPECT_EQ(VolumeFlowToDisplay("m3/min", x), 0);
    // A US gallon is 3.785411784 L, so this flow is ten of them.
    EXPECT_NEAR(LiquidFlowToDisplay("USGPM", 37.85411784), 10, 1e-5);
    EXPECT_EQ(LiquidFlowToDisplay("l/min", x), 0);
    EXPECT_EQ(DensityToDisplay("kg/l", x), 0);
    EXPECT_EQ(SpecHeatToDisplay("kcal/kgK", x), 0);
    // 0.46 x 4186.8 = 1925.928.
    EXPECT_NEAR(SpecHeatToDisplay("J/kgK", 0.46), 1925.928, 1e-3);
    EXPECT_EQ(PowerToDisplay(s, "kW", x), x);
    EXPECT_EQ(PowerToDisplay(s, "W", x), x);  // other texts: unchanged
    EXPECT_NEAR(PowerToDisplay(s, "HP", 100), 134.1, 1e-4);
}

TEST_F(Units, TorqueAtTheStageSpeeds) {
    s.gRpmH = 2950;
    s.gRpmL = 1450;
    s.gPowerH = 100;
    s.gPowerL = 60;
    s.gCalcKind = 3;
    // Torque is power over angular speed: 100000 W / (2 pi x 2950 / 60) = 323.705 Nm, with the
    // speed from gRpmH. This is why the power conversion needs the state.
    EXPECT_NEAR(PowerToDisplay(s, "Nm", 100), 323.705, 1e-3);
    EXPECT_NEAR(PowerToDisplay(s, "kgfm", 100), 33.0087, 1e-4);
    // Two separate machines: the sum of the stage torques, whatever power is passed.
    s.gCalcKind = 2;
    // The second machine gives 60000 W / 151.84 rad/s = 395.14 Nm, so the pair comes to 718.85 Nm.
    // The stage powers come from gPowerH and gPowerL, which is why passing 1 or 999 makes no
    // difference.
    const double pair = 323.70497 + 60 * 1000 / (2 * M_PI * 1450 / 60);
    EXPECT_NEAR(PowerToDisplay(s, "Nm", 1), pair, 1e-3);
    EXPECT_NEAR(PowerToDisplay(s, "Nm", 999), pair, 1e-3);
    EXPECT_NEAR(PowerToDisplay(s, "kgfm", 1), pair / 9.80665, 1e-4);
}

// Where both programs convert the same quantity they give the same number.
TEST_F(Units, SameFactorsAsTheReciprocatingProgram) {
    for (double x : {0.37, 12.5, 987.6, 123456.0}) {
        // Both programs get the same single-precision input, so a difference in the result comes
        // from the factors or the arithmetic, not from rounding x.
        const float f = static_cast<float>(x);
        for (const char* u : {"kW", "Mcal/h", "kBTU/H", "JRt", "TR"})
            EXPECT_FLOAT_EQ(CapacityToDisplay(u, f), recip::CapacityFromKcalh(u, f)) << u << " " << x;
        for (const char* u : {"MPaA", "kPaA", "barA", "PSIA"})
            EXPECT_FLOAT_EQ(PressureToDisplay(u, f), *recip::PressureFromKgfcm2(u, f)) << u << " " << x;
        for (const char* u : {"HP", "PS"})
            EXPECT_FLOAT_EQ(PowerToDisplay(s, u, f), *recip::PowerFromKw(u, f)) << u << " " << x;
        EXPECT_FLOAT_EQ(TempToDisplay("F", f), *recip::TempFromCelsius("F", f)) << x;
        EXPECT_FLOAT_EQ(TempFromInput("F", f), *recip::TempToCelsius("F", f)) << x;
        EXPECT_FLOAT_EQ(TempDiffToDisplay("F", f), *recip::DeltaTempFromCelsius("F", f)) << x;
        EXPECT_FLOAT_EQ(VolumeFlowToDisplay("CFM", f), *recip::VolumeFlowFromCubicMetrePerHour("CFM", f))
            << x;
        EXPECT_FLOAT_EQ(MassFlowToDisplay("LB/H", f), *recip::MassFlowFromKgh("LB/H", f)) << x;
    }
}

// A value typed with its display digits, read into the internal unit and shown again in
// the same unit, shows as typed.
TEST_F(Units, TypedValuesShowAgainAsTyped) {
    // read takes the display unit to the internal one and show goes back. The range and step are
    // in the display unit.
    struct Pair {
        const char* unit;
        std::function<double(double)> read, show;
        double from, to, step;
    };
    const Pair pairs[] = {
        {"F", [](double v) { return TempFromInput("F", v); }, [](double v) { return TempToDisplay("F", v); },
         -100, 300, 0.1},
        {"F", [](double v) { return TempDiffFromInput("F", v); },
         [](double v) { return TempDiffToDisplay("F", v); }, 0, 90, 0.1},
        {"PSIA", [](double v) { return PressureFromInput("PSIA", v); },
         [](double v) { return PressureToDisplay("PSIA", v); }, 1, 400, 0.1},
        {"MPaA", [](double v) { return PressureFromInput("MPaA", v); },
         [](double v) { return PressureToDisplay("MPaA", v); }, 0.01, 3, 0.001},
        {"kPaA", [](double v) { return PressureFromInput("kPaA", v); },
         [](double v) { return PressureToDisplay("kPaA", v); }, 10, 3000, 1},
        {"barA", [](double v) { return PressureFromInput("barA", v); },
         [](double v) { return PressureToDisplay("barA", v); }, 0.1, 30, 0.01},
        {"kW", [](double v) { return CapacityFromInput("kW", v); },
         [](double v) { return CapacityToDisplay("kW", v); }, 1, 3000, 0.7},
        {"kBTU/H", [](double v) { return CapacityFromInput("kBTU/H", v); },
         [](double v) { return CapacityToDisplay("kBTU/H", v); }, 1, 9000, 1.3},
        {"lb/USgal", [](double v) { return DensityFromInput("lb/USgal", v); },
         [](double v) { return DensityToDisplay("lb/USgal", v); }, 6, 9, 0.01},
        {"J/kgK", [](double v) { return SpecHeatFromInput("J/kgK", v); },
         [](double v) { return SpecHeatToDisplay("J/kgK", v); }, 1000, 3000, 1},
    };
    for (const Pair& p : pairs) {
        // Rounded because a quotient such as 400 / 0.1 may land just below the whole number, and
        // truncation would then drop the last value.
        const int n = static_cast<int>(std::lround((p.to - p.from) / p.step));
        for (int k = 0; k <= n; ++k) {
            // The value is first formatted as the program shows it, so the test types only as many
            // digits as a user would see. Computing it from k keeps step errors from adding up.
            const std::string typed = FormatResultValue(p.from + k * p.step, p.unit);
            const double held = p.read(verko::rt::Val(typed));
            // Texts are compared, not numbers: held may be slightly off as long as it rounds to
            // the same digits. For example 95.0 F is held as about 35 degC and must show as 95.0
            // again.
            EXPECT_EQ(FormatResultValue(p.show(held), p.unit), typed) << p.unit << " typed " << typed;
        }
    }
}

// The combos of a screen, filled as the screen fills them.
ScreenUnitBoxes FilledScreen() {
    ScreenUnitBoxes screen;
    auto fill = [](ComboModel& c, std::string (*item)(std::int16_t)) {
        // Item 0 supplies the count and is not added itself, so a combo index is one less than the
        // item number: kW, item 1 of the power list, sits at index 0.
        const int n = std::stoi(item(0));
        for (std::int16_t i = 1; i <= n; ++i) c.items.push_back(item(i));
        c.listIndex = 0;
    };
    fill(screen.cboRT, recip::CapacityUnitItem);
    fill(screen.cboKW, PowerUnitItem);
    for (ComboModel* c :
         {&screen.cboTc, &screen.cboTe, &screen.cboSh, &screen.cboSc, &screen.cboShm, &screen.cboScm})
        fill(*c, recip::TempUnitItem);
    fill(screen.cboPd, recip::PressureUnitItem);
    fill(screen.cboPs, recip::PressureUnitItem);
    return screen;
}

TEST_F(Units, SwitchingTheUnitSystemMovesEveryComboAndRewritesItsBox) {
    s.gCalcKind = 3;
    s.gTc = 35;
    s.gTe = -15;
    s.gSh = 5;
    s.gSc = 5;
    s.gPd = 14;
    s.gPs = 2.5;
    s.gCapacity = 100000;
    s.gPower = 30;
    ScreenUnitBoxes screen = FilledScreen();
    screen.txtRt = screen.txtBkw = "-";
    // Disabled result combos still move to the new unit, but their boxes keep the dash.
    screen.cboRT.enabled = screen.cboKW.enabled = false;  // no results shown

    // The argument selects the system: 0 is SI, 1 is GI and 2 is FI.
    SelectUnitSystem(s, &screen, 2);
    EXPECT_EQ(s.gUnitSystem, "FI");
    EXPECT_EQ(screen.cboRT.listIndex, 2);  // kBTU/H
    EXPECT_EQ(screen.cboKW.listIndex, 1);  // HP
    for (const ComboModel* c :
         {&screen.cboTc, &screen.cboTe, &screen.cboSh, &screen.cboSc, &screen.cboShm, &screen.cboScm})
        EXPECT_EQ(c->listIndex, 1);
    EXPECT_EQ(screen.cboPd.listIndex, 4);  // PSIA
    EXPECT_EQ(screen.cboPs.listIndex, 4);
    EXPECT_EQ(screen.txtTc, "95.0");
    EXPECT_EQ(screen.txtTe, "5.00");
    // Superheat is a difference, so 5 K shows as 9.00, while the temperature of -15 degC above
    // includes the offset and shows as 5.00.
    EXPECT_EQ(screen.txtSh, "9.00");
    // 14 kgf/cm2 x 14.2233 = 199.1 and 2.5 gives 35.56; the input boxes show three significant
    // figures.
    EXPECT_EQ(screen.txtPd, "199");
    EXPECT_EQ(screen.txtPs, "35.6");
    EXPECT_EQ(screen.txtRt, "-");  // result boxes stay while no results are shown

    screen.cboRT.enabled = screen.cboKW.enabled = true;
    SelectUnitSystem(s, &screen, 0);
    EXPECT_EQ(s.gUnitSystem, "SI");
    EXPECT_EQ(screen.cboRT.listIndex, 3);
    EXPECT_EQ(screen.cboKW.listIndex, 0);
    EXPECT_EQ(screen.cboTc.listIndex, 0);
    EXPECT_EQ(screen.cboPd.listIndex, 0);
    EXPECT_EQ(screen.txtTc, "35.0");
    EXPECT_EQ(screen.txtPd, "1.37");
    // 100000 kcal/h is 116.3 kW. Enabled result combos have their boxes rewritten too, here with
    // one decimal.
    EXPECT_EQ(screen.txtRt, "116.3");
    EXPECT_EQ(screen.txtBkw, "30.0");

    SelectUnitSystem(s, &screen, 1);
    EXPECT_EQ(screen.cboRT.listIndex, 0);
    EXPECT_EQ(screen.cboPd.listIndex, 3);
    EXPECT_EQ(screen.txtRt, "100.0");
    EXPECT_EQ(screen.txtPd, "14.0");

    // An argument out of range must leave the GI chosen just before in place, not clear it or fall
    // back to another system.
    SelectUnitSystem(s, &screen, 7);  // not a unit system: the system stays
    EXPECT_EQ(s.gUnitSystem, "GI");
}

TEST_F(Units, NoScreenOfTheKindNoChange) {
    ScreenUnitBoxes screen = FilledScreen();
    s.gUnitSystem = "FI";
    s.gCalcKind = 0;
    // Kind 0 has no screen of its own, so the combos and boxes passed in must stay as FilledScreen
    // left them, although FI differs from what they show.
    ApplyUnitSystem(s, &screen);
    EXPECT_EQ(screen.cboPd.listIndex, 0);
    EXPECT_EQ(screen.txtTc, "");
    s.gCalcKind = 1;
    // A null screen is allowed and nothing is rewritten; the call just has to return.
    ApplyUnitSystem(s, nullptr);  // no screen open
    ApplyUnitSystem(s, &screen);
    // The same FI system now reaches the screen, with PSIA at index 4. This shows that the
    // calculation kind held the first call back, not the unit system.
    EXPECT_EQ(screen.cboPd.listIndex, 4);
}

}  // namespace
