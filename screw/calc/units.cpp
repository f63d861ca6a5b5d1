/*
 * Turns the calculation's internal values into the units shown on a screen, and typed values back
 * again. Each conversion picks a UnitConv member by the unit's text, with a separate rule for text
 * that no row matches. The numbered unit lists tie those texts to combo positions, and gUnitSystem
 * in ScrewState decides which text a quantity gets. A system change runs from SelectUnitSystem
 * through ApplyUnitSystem, which looks up each combo's position and then has ShowInComboUnit
 * rewrite its box from the held value, so repeated switching never converts an already converted
 * number.
 */
#include "screw/calc/units.h"

#include <algorithm>
#include <array>
#include <optional>
#include <span>

#include "platform/runtime/number_semantics.h"
#include "recip/calc/units.h"
#include "screw/calc/engutil_objects.h"
#include "screw/calc/formatting.h"
#include "screw/calc/model_codes.h"

namespace verko::screw {

using engutil::_UnitConv;

namespace {

// Order matters: a unit's place here is its item number and, less one, the combo position that
// OptionListIndex returns. "PS" is item 3 and position 2.
constexpr std::array<const char*, 5> kPowerUnits{"kW", "HP", "PS", "Nm", "kgfm"};
constexpr std::array<const char*, 3> kSpecHeatUnits{"kcal/kgC", "J/kgK", "Btu/lbF"};
constexpr std::array<const char*, 3> kDensityUnits{"kg/L", "kg/m3", "lb/USgal"};

// Units count from 1, so item i sits at i - 1. With kPowerUnits, index 5 gives "kgfm", while 0, 6
// or -1 gives the count "5". OptionListIndex relies on this when it asks for item 0 to learn the
// length.
std::string ListItem(std::span<const char* const> units, std::int16_t index) {
    // The test for at least 1 comes first, because a negative index cast to size_t would become a
    // huge number.
    if (index >= 1 && static_cast<std::size_t>(index) <= units.size()) return units[index - 1];
    return std::to_string(units.size());
}

// The unit of one quantity in "SI", "GI" and "FI".
struct SystemUnits {
    // Callers fill these by position in a brace list. All three have the same type, so swapped
    // units would still compile.
    const char* si;
    const char* gi;
    const char* fi;
};

// The system name is compared exactly, so "si" matches nothing and gives the empty text.
std::string UnitOfSystem(const ScrewState& s, const SystemUnits& u) {
    if (s.gUnitSystem == "SI") return u.si;
    if (s.gUnitSystem == "GI") return u.gi;
    if (s.gUnitSystem == "FI") return u.fi;
    return {};
}

// One conversion of a unit table: the unit text and the UnitConv member for it.
struct UnitMember {
    std::string_view unit;
    UnitConvMember member;
};

// The value converted by the member named for `unit`; nothing when the table lacks it.
std::optional<double> ByTable(std::span<const UnitMember> table, std::string_view unit, double value) {
    for (const UnitMember& m : table)
        if (m.unit == unit) return Convert(m.member, value);
    return std::nullopt;
}

// Pressure units the lists do not offer but the program knows: these give 0.
bool IsKnownUnofferedPressure(std::string_view unit) {
    // The match is exact, including case: "barG" is found, "BarG" is not.
    for (std::string_view u : {"mmHgA", "MPaG", "kPaG", "barG", "PSIG", "mmHgG", "kgf/cm2G"})
        if (u == unit) return true;
    return false;
}
// No absolute pressure is negative, so this result stands apart from the 0 given for a known unit
// that is not offered.
constexpr double kUnknownPressureUnit = -1E10;

// There is no row for "kgf/cm2A", the internal unit; Pressure returns that one before it searches.
// This table and kPressureFromInput must cover the same units, or a value could be shown in a unit
// that cannot be read back.
const UnitMember kPressureToDisplay[] = {
    {"MPaA", &_UnitConv::PressKgfToMpa},
    {"kPaA", &_UnitConv::PressKgfToKpa},
    {"barA", &_UnitConv::PressKgfToBar},
    {"PSIA", &_UnitConv::PressKgfToPsia},
};
const UnitMember kPressureFromInput[] = {
    {"MPaA", &_UnitConv::PressMpaToKgf},
    {"kPaA", &_UnitConv::PressKpaToKgf},
    {"barA", &_UnitConv::PressBarToKgf},
    {"PSIA", &_UnitConv::PressPsiaToKgf},
};
const UnitMember kCapacityToDisplay[] = {
    {"kW", &_UnitConv::HeatKcalHToKw},        {"Mcal/h", &_UnitConv::HeatKcalHToMcalH},
    {"kBTU/H", &_UnitConv::HeatKcalHToKbtuH}, {"JRt", &_UnitConv::HeatKcalHToJrt},
    {"TR", &_UnitConv::HeatKcalHToTr},
};
const UnitMember kCapacityFromInput[] = {
    {"kW", &_UnitConv::HeatKwToKcalH},        {"Mcal/h", &_UnitConv::HeatMcalHToKcalH},
    {"kBTU/H", &_UnitConv::HeatKbtuHToKcalH}, {"JRt", &_UnitConv::HeatJrtToKcalH},
    {"TR", &_UnitConv::HeatTrToKcalH},
};
// "kW" has no row because PowerToDisplay falls back to the unchanged value. "Nm" and "kgfm" are
// missing too, since torque also needs a speed and is handled before the lookup.
const UnitMember kPowerToDisplay[] = {
    {"HP", &_UnitConv::PowerKwToHp},
    {"PS", &_UnitConv::PowerKwToPs},
};
const UnitMember kVolumeFlowToDisplay[] = {{"CFM", &_UnitConv::FlowM3HToCfm}};
const UnitMember kLiquidFlowToDisplay[] = {{"USGPM", &_UnitConv::FlowLMinToGpm}};
const UnitMember kMassFlowToDisplay[] = {
    {"kg/h", &_UnitConv::MassKgfHToKgH},
    {"LB/H", &_UnitConv::MassKgfHToLbH},
};
const UnitMember kDensityToDisplay[] = {
    {"kg/m3", &_UnitConv::DensityKgLToKgM3},
    {"lb/USgal", &_UnitConv::DensityKgLToLbGal},
};
const UnitMember kDensityFromInput[] = {
    {"kg/m3", &_UnitConv::DensityKgM3ToKgL},
    {"lb/USgal", &_UnitConv::DensityLbGalToKgL},
};
const UnitMember kSpecHeatToDisplay[] = {
    {"J/kgK", &_UnitConv::SpecHeatKcalToJ},
    {"Btu/lbF", &_UnitConv::SpecHeatKcalToBtu},
};
const UnitMember kSpecHeatFromInput[] = {
    {"J/kgK", &_UnitConv::SpecHeatJToKcal},
    {"Btu/lbF", &_UnitConv::SpecHeatBtuToKcal},
};

// Converted by the table; the internal unit itself unchanged; any other text `other`.
double Shown(std::span<const UnitMember> table, std::string_view internalUnit, std::string_view unit,
             double value, double other) {
    // The internal unit is tested first because the tables hold no row for it; without this test
    // it would end up as `other`.
    if (unit == internalUnit) return value;
    return ByTable(table, unit, value).value_or(other);
}

// Serves both directions, as only the table differs. "kgf/cm2A" passes through, "barA" is
// converted, "barG" gives 0 and a text such as "bar" gives -1E10.
double Pressure(std::span<const UnitMember> table, std::string_view unit, double value) {
    if (unit == "kgf/cm2A") return value;
    if (auto v = ByTable(table, unit, value)) return *v;
    return IsKnownUnofferedPressure(unit) ? 0 : kUnknownPressureUnit;
}

// Index 0 asks a list for its count as text, and 1 upwards for its items. A new list kind needs a
// case here and a place in HasList, otherwise OptionListIndex rejects it with -1.
std::string ItemOfList(std::int16_t kind, std::int16_t index) {
    switch (kind) {
        case kRefrigerantList:
            return RefrigerantItem(index);
        case kTempList:
            return recip::TempUnitItem(index);
        case kPressureList:
            return recip::PressureUnitItem(index);
        case kCapacityList:
            return recip::CapacityUnitItem(index);
        case kPowerList:
            return PowerUnitItem(index);
        case kSpecHeatList:
            return SpecHeatUnitItem(index);
        case kDensityList:
            return DensityUnitItem(index);
        default:
            return {};
    }
}

// Kind 2 lies between the refrigerant list and the range 3 to 8 and has no list, so a plain 1 to 8
// test would be wrong.
bool HasList(std::int16_t kind) {
    return kind == kRefrigerantList || (kind >= kTempList && kind <= kDensityList);
}

// One unit combo of a screen: its box, the list it holds, the unit the system gives it and
// how the held value is shown in it.
struct UnitCombo {
    // Combo and box are pointers to members, so one constant table serves whichever
    // ScreenUnitBoxes is passed in.
    ComboModel ScreenUnitBoxes::*combo;
    std::string ScreenUnitBoxes::*box;
    std::int16_t list;
    std::string (*unitOfSystem)(const ScrewState&);
    // Takes the whole state because each row reads its own held value, and torque also needs the
    // speeds and the calculation kind.
    double (*shown)(const ScrewState& s, std::string_view unit);
    bool result;  // a result combo: its box is rewritten only while results are shown
};

// In the order ApplyUnitSystem sets them.
const UnitCombo kUnitCombos[] = {
    {&ScreenUnitBoxes::cboRT, &ScreenUnitBoxes::txtRt, kCapacityList, HeatUnitOfSystem,
     [](const ScrewState& s, std::string_view u) { return CapacityToDisplay(u, s.gCapacity); }, true},
    {&ScreenUnitBoxes::cboKW, &ScreenUnitBoxes::txtBkw, kPowerList, PowerUnitOfSystem,
     [](const ScrewState& s, std::string_view u) { return PowerToDisplay(s, u, s.gPower); }, true},
    {&ScreenUnitBoxes::cboTc, &ScreenUnitBoxes::txtTc, kTempList, TempUnitOfSystem,
     [](const ScrewState& s, std::string_view u) { return TempToDisplay(u, s.gTc); }, false},
    {&ScreenUnitBoxes::cboPd, &ScreenUnitBoxes::txtPd, kPressureList, PressureUnitOfSystem,
     [](const ScrewState& s, std::string_view u) { return PressureToDisplay(u, s.gPd); }, false},
    {&ScreenUnitBoxes::cboTe, &ScreenUnitBoxes::txtTe, kTempList, TempUnitOfSystem,
     [](const ScrewState& s, std::string_view u) { return TempToDisplay(u, s.gTe); }, false},
    {&ScreenUnitBoxes::cboPs, &ScreenUnitBoxes::txtPs, kPressureList, PressureUnitOfSystem,
     [](const ScrewState& s, std::string_view u) { return PressureToDisplay(u, s.gPs); }, false},
    {&ScreenUnitBoxes::cboSh, &ScreenUnitBoxes::txtSh, kTempList, TempUnitOfSystem,
     [](const ScrewState& s, std::string_view u) { return TempDiffToDisplay(u, s.gSh); }, false},
    {&ScreenUnitBoxes::cboSc, &ScreenUnitBoxes::txtSc, kTempList, TempUnitOfSystem,
     [](const ScrewState& s, std::string_view u) { return TempDiffToDisplay(u, s.gSc); }, false},
    {&ScreenUnitBoxes::cboShm, &ScreenUnitBoxes::txtShm, kTempList, TempUnitOfSystem,
     [](const ScrewState& s, std::string_view u) { return TempDiffToDisplay(u, s.gShm); }, false},
    {&ScreenUnitBoxes::cboScm, &ScreenUnitBoxes::txtScm, kTempList, TempUnitOfSystem,
     [](const ScrewState& s, std::string_view u) { return TempDiffToDisplay(u, s.gScm); }, false},
};

}  // namespace

std::string PowerUnitItem(std::int16_t index) {
    return ListItem(kPowerUnits, index);
}
std::string SpecHeatUnitItem(std::int16_t index) {
    return ListItem(kSpecHeatUnits, index);
}
std::string DensityUnitItem(std::int16_t index) {
    return ListItem(kDensityUnits, index);
}

// The texts here must match the unit list and conversion table of the same quantity letter for
// letter, since both are searched by exact text.
std::string PowerUnitOfSystem(const ScrewState& s) {
    return UnitOfSystem(s, {"kW", "kW", "HP"});
}
std::string TempUnitOfSystem(const ScrewState& s) {
    return UnitOfSystem(s, {"degC", "degC", "F"});
}
std::string VolumeFlowUnitOfSystem(const ScrewState& s) {
    return UnitOfSystem(s, {"m3/h", "m3/h", "CFM"});
}
std::string MassFlowUnitOfSystem(const ScrewState& s) {
    return UnitOfSystem(s, {"kg/h", "kgf/h", "LB/H"});
}
std::string LiquidFlowUnitOfSystem(const ScrewState& s) {
    return UnitOfSystem(s, {"L/min", "L/min", "USGPM"});
}
std::string HeatUnitOfSystem(const ScrewState& s) {
    return UnitOfSystem(s, {"kW", "Mcal/h", "kBTU/H"});
}
std::string DensityUnitOfSystem(const ScrewState& s) {
    return UnitOfSystem(s, {"kg/m3", "kg/L", "lb/USgal"});
}
std::string PressureUnitOfSystem(const ScrewState& s) {
    return UnitOfSystem(s, {"MPaA", "kgf/cm2A", "PSIA"});
}
std::string SpecHeatUnitOfSystem(const ScrewState& s) {
    return UnitOfSystem(s, {"J/kgK", "kcal/kgC", "Btu/lbF"});
}

std::string DefaultTonUnit(const ScrewState& s) {
    const std::string_view line = s.gEnvLine;
    // The four characters start at offset 5, so nine are needed. The length test runs first
    // because substr throws when the offset lies beyond the end; a shorter line gives "TR".
    return line.size() >= 9 && line.substr(5, 4) == "Wjpn" ? "JRt" : "TR";
}

double TempToDisplay(std::string_view unit, double value) {
    return unit == "F" ? Convert(&_UnitConv::TempCToF, value) : value;
}
double TempFromInput(std::string_view unit, double value) {
    return unit == "F" ? Convert(&_UnitConv::TempFToC, value) : value;
}
// A difference carries no 32 degree offset: 5 K is 9 F degrees, whereas a temperature of 5 degC
// reads 41 F. Superheat and subcooling style values must therefore not go through TempToDisplay.
double TempDiffToDisplay(std::string_view unit, double value) {
    return unit == "F" ? Convert(&_UnitConv::TempDiffKToF, value) : value;
}
double TempDiffFromInput(std::string_view unit, double value) {
    return unit == "F" ? Convert(&_UnitConv::TempDiffFToK, value) : value;
}

double PressureToDisplay(std::string_view unit, double value) {
    return Pressure(kPressureToDisplay, unit, value);
}
double PressureFromInput(std::string_view unit, double value) {
    return Pressure(kPressureFromInput, unit, value);
}

double CapacityToDisplay(std::string_view unit, double value) {
    return Shown(kCapacityToDisplay, "kcal/h", unit, value, 0);
}
double CapacityFromInput(std::string_view unit, double value) {
    return Shown(kCapacityFromInput, "kcal/h", unit, value, 0);
}

// A torque unit selects a member and needs a speed; every other unit leaves `torque` null and goes
// to the table. For "HP" the table converts `value`, while "kW" finds no row and returns it as it
// is.
double PowerToDisplay(const ScrewState& s, std::string_view unit, double value) {
    TorqueMember torque = nullptr;
    if (unit == "Nm") torque = &_UnitConv::TorqueNm;
    if (unit == "kgfm") torque = &_UnitConv::TorqueKgfm;
    if (torque) {
        // Two separate machines: the torque of the pair, from the stages' own powers and speeds.
        if (s.gCalcKind == 2)
            return double{ConvertTorque(torque, s.gPowerH, s.gRpmH)} +
                   ConvertTorque(torque, s.gPowerL, s.gRpmL);
        // For the other kinds the passed power is used, always with gRpmH.
        return ConvertTorque(torque, value, s.gRpmH);
    }
    return ByTable(kPowerToDisplay, unit, value).value_or(value);
}

double VolumeFlowToDisplay(std::string_view unit, double value) {
    return Shown(kVolumeFlowToDisplay, "m3/h", unit, value, 0);
}
double LiquidFlowToDisplay(std::string_view unit, double value) {
    return Shown(kLiquidFlowToDisplay, "L/min", unit, value, 0);
}
// "kgf/h" is the internal unit and returns unchanged, but "kg/h" goes through a UnitConv member,
// so the two texts are not interchangeable.
double MassFlowToDisplay(std::string_view unit, double value) {
    return Shown(kMassFlowToDisplay, "kgf/h", unit, value, 0);
}
double DensityToDisplay(std::string_view unit, double value) {
    return Shown(kDensityToDisplay, "kg/L", unit, value, 0);
}
double DensityFromInput(std::string_view unit, double value) {
    return Shown(kDensityFromInput, "kg/L", unit, value, 0);
}
double SpecHeatToDisplay(std::string_view unit, double value) {
    return Shown(kSpecHeatToDisplay, "kcal/kgC", unit, value, 0);
}
double SpecHeatFromInput(std::string_view unit, double value) {
    return Shown(kSpecHeatFromInput, "kcal/kgC", unit, value, 0);
}

// Searches items 1 to n and returns i - 1. In the power list "HP" is item 2 and gives 1; a text
// that is not there gives 5.
std::int16_t OptionListIndex(std::string_view text, std::int16_t kind) {
    if (!HasList(kind)) return -1;
    // The lists are short; the bound only keeps a damaged count from running on.
    constexpr std::int16_t kMaxItems = 1000;
    // Item 0 is outside every list's numbering, so it yields the count as text, which is then read
    // back as a number.
    const auto count = rt::CInt(rt::Val(ItemOfList(kind, 0)));
    // A count that does not convert or is not positive becomes 0, so the loop is skipped and the
    // result is 0.
    const std::int16_t n = count && *count > 0 ? std::min(*count, kMaxItems) : std::int16_t{0};
    for (std::int16_t i = 1; i <= n; ++i)
        if (ItemOfList(kind, i) == text) return static_cast<std::int16_t>(i - 1);
    return n;
}

void ShowInComboUnit(const ScrewState& s, ScreenUnitBoxes& screen, ComboModel& combo) {
    for (const UnitCombo& c : kUnitCombos) {
        // The combo is recognised by its address, so it must be a member of this very `screen`. A
        // copy matches no row and nothing is changed.
        if (&(screen.*c.combo) != &combo) continue;
        if (c.result && !combo.enabled) return;
        // Covers both -1 for no selection and the one-past-the-end position that OptionListIndex
        // gives for an unlisted text.
        if (combo.listIndex < 0 || static_cast<std::size_t>(combo.listIndex) >= combo.items.size()) return;
        const std::string& unit = combo.items[static_cast<std::size_t>(combo.listIndex)];
        // Works from the value held in the state, not from the text in the box, so rounding in the
        // display does not build up.
        screen.*c.box = FormatResultValue(c.shown(s, unit), unit);
        return;
    }
}

void SelectUnitSystem(ScrewState& s, ScreenUnitBoxes* screen, std::int16_t index) {
    static constexpr const char* kSystems[] = {"SI", "GI", "FI"};
    // The system is stored before the screen is updated, because the unit lookups read it. It is
    // stored even when `screen` is null, and an index outside 0 to 2 still refreshes the screen in
    // the present system.
    if (index >= 0 && index <= 2) s.gUnitSystem = kSystems[index];
    ApplyUnitSystem(s, screen);
}

void ApplyUnitSystem(const ScrewState& s, ScreenUnitBoxes* screen) {
    if (!screen || s.gCalcKind < 1 || s.gCalcKind > 3) return;
    for (const UnitCombo& c : kUnitCombos) {
        ComboModel& combo = screen->*c.combo;
        // The position comes from the program's list but is used on the combo's own items, so both
        // must be in the same order. For "FI" the power unit is "HP", giving index 1. A disabled
        // result combo still moves here, though its box stays as it was.
        combo.listIndex = OptionListIndex(c.unitOfSystem(s), c.list);
        // Setting the list index is the combo's change: the box follows the new unit.
        ShowInComboUnit(s, *screen, combo);
    }
}

}  // namespace verko::screw
