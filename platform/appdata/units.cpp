/*
 * Translates values between the internal units and the units shown to the user, and supplies the
 * names of those units. SetUnitGlobalsForSystem copies one row of a table into the shared state
 * object; the names it stores there have conversion branches below that recognise them. The
 * conversions read no shared state: a caller passes the unit name along with the value, and a
 * chain of exact comparisons picks the formula. The tables and the comparisons hold separate
 * copies of each spelling, so a renamed unit must change in both.
 */
#include "platform/appdata/units.h"

#include <array>
#include <cmath>
#include <span>

#include "platform/runtime/unit_factors.h"

namespace verko::appdata {

namespace {

// Only blanks, and only at the end: a leading blank or a tab makes the name unknown.
std::string_view WithoutTrailingBlanks(std::string_view s) {
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return s;
}

struct SystemUnits {
    const char* system;
    const char* capacity;
    const char* power;
    const char* pressure;
    const char* temp;
    const char* volumeFlow;
    const char* massFlow;
    const char* ton;
};
// The spellings differ between rows on purpose of matching: "Kg/h" and "Kgf/h" are distinct
// strings, and MassFlowFromKgh accepts both. The ton names are also capacity names, so
// CapacityFromKcalh can convert to them.
constexpr std::array<SystemUnits, 3> kSystemUnits{{
    {"SI", "kW", "kW", "MPaA", "degC", "m3/h", "Kg/h", "TR"},
    {"GI", "Mcal/h", "kW", "kgf/cm2A", "degC", "m3/h", "Kgf/h", "JRt"},
    {"FI", "kBTU/H", "HP", "PSIA", "F", "CFM", "LB/H", "TR"},
}};

// Position is the item number callers pass, so inserting or reordering a name changes what an
// existing index means.
constexpr std::array<const char*, 6> kCapacityUnits{"Mcal/h", "kcal/h", "kBTU/H", "kW", "JRt", "TR"};
constexpr std::array<const char*, 5> kPressureUnits{"MPaA", "kPaA", "barA", "kgf/cm2A", "PSIA"};
constexpr std::array<const char*, 2> kTempUnits{"degC", "F"};
constexpr std::array<const char*, 2> kKwHpUnits{"kW", "HP"};

// With the two temperature names, index 2 gives "F", while 0, 3 and -1 all give "2". Testing for
// at least 1 first keeps index 0 from reading before the array.
std::string ListItem(std::span<const char* const> names, std::int16_t index) {
    if (index >= 1 && static_cast<size_t>(index) <= names.size()) return names[index - 1];
    return std::to_string(names.size());
}

// The factors are shared with the screw program's conversions. Each rule keeps the order
// of operations it was defined with.
using namespace verko::units;

// Pa per kgf/cm2 over Pa per MPa or kPa; the powers of ten are taken at run time.
double MPaPerKgfcm2() {
    // Bar times 10^5 is Pa, and dividing by 10^6 gives MPa, so the result is a tenth of the bar
    // factor.
    return kBarPerKgfcm2 * std::pow(10.0, 5) / std::pow(10.0, 6);
}
double KPaPerKgfcm2() {
    return kBarPerKgfcm2 * std::pow(10.0, 5) / std::pow(10.0, 3);
}

float Single(double x) {
    return static_cast<float>(x);
}

}  // namespace

// The row is applied whole or not at all, so the seven units never mix two systems. "SI  "
// matches, but "si" and " SI" do not.
void SetUnitGlobalsForSystem() {
    const std::string_view system = WithoutTrailingBlanks(App().gUnitSystem);
    for (const SystemUnits& s : kSystemUnits) {
        if (system != s.system) continue;
        App().gCapacityUnit = s.capacity;
        App().gPowerUnit = s.power;
        App().gPressureUnit = s.pressure;
        App().gTempUnit = s.temp;
        App().gVolumeFlowUnit = s.volumeFlow;
        App().gMassFlowUnit = s.massFlow;
        App().gTonUnit = s.ton;
        return;
    }
}

std::string CapacityUnitItem(std::int16_t index) {
    return ListItem(kCapacityUnits, index);
}
std::string PressureUnitItem(std::int16_t index) {
    return ListItem(kPressureUnits, index);
}
std::string TempUnitItem(std::int16_t index) {
    return ListItem(kTempUnits, index);
}
std::string KwHpUnitItem(std::int16_t index) {
    return ListItem(kKwHpUnits, index);
}

// A 0 result is ambiguous: it means either zero capacity or an unknown name. For example, 2500
// kcal/h becomes 2.5 for "Mcal/h".
double CapacityFromKcalh(std::string_view unit, float value) {
    const std::string_view u = WithoutTrailingBlanks(unit);
    const double x = value;
    if (u == "kcal/h") return x;
    if (u == "Mcal/h") return x / 1000;
    if (u == "kW") return x * kKwPer1000Kcalh / 1000;
    if (u == "kBTU/H") return x * kKbtuhPer1000Kcalh / 1000;
    if (u == "JRt") return x / kKcalhPerJRt;
    if (u == "TR") return x / kKcalhPerTR;
    return 0;
}

// The kW and kBTU/H branches divide by the parenthesised quotient; rewriting them as x * 1000 /
// factor could change the last bits of the result.
double CapacityToKcalh(std::string_view unit, float value) {
    const std::string_view u = WithoutTrailingBlanks(unit);
    const double x = value;
    if (u == "kcal/h") return x;
    if (u == "Mcal/h") return x * 1000;
    if (u == "kW") return x / (kKwPer1000Kcalh / 1000);
    if (u == "kBTU/H") return x / (kKbtuhPer1000Kcalh / 1000);
    if (u == "JRt") return x * kKcalhPerJRt;
    if (u == "TR") return x * kKcalhPerTR;
    return 0;
}

// "PS" is accepted here although KwHpUnitItem does not offer it.
std::optional<double> PowerFromKw(std::string_view unit, float value) {
    const std::string_view u = WithoutTrailingBlanks(unit);
    const double x = value;
    if (u == "kW") return x;
    if (u == "HP") return x * kHpPerKw;
    if (u == "PS") return x * kPsPerKw;
    return std::nullopt;
}

// These are absolute pressures throughout, so a factor is enough and zero stays zero in every
// unit.
std::optional<double> PressureFromKgfcm2(std::string_view unit, float value) {
    const std::string_view u = WithoutTrailingBlanks(unit);
    const double x = value;
    if (u == "kgf/cm2A") return x;
    if (u == "MPaA") return x * MPaPerKgfcm2();
    if (u == "kPaA") return x * KPaPerKgfcm2();
    if (u == "barA") return x * kBarPerKgfcm2;
    if (u == "PSIA") return x * kPsiPerKgfcm2;
    return std::nullopt;
}

std::optional<double> PressureToKgfcm2(std::string_view unit, float value) {
    const std::string_view u = WithoutTrailingBlanks(unit);
    const double x = value;
    if (u == "kgf/cm2A") return x;
    if (u == "MPaA") return x / MPaPerKgfcm2();
    if (u == "kPaA") return x / KPaPerKgfcm2();
    if (u == "barA") return x / kBarPerKgfcm2;
    if (u == "PSIA") return x / kPsiPerKgfcm2;
    return std::nullopt;
}

// The offset is added after scaling, so 0 degC gives exactly the offset. The sum is formed in
// double and narrowed once at the end.
std::optional<float> TempFromCelsius(std::string_view unit, float x) {
    const std::string_view u = WithoutTrailingBlanks(unit);
    if (u == "degC") return x;
    if (u == "F") return Single(double{x} * kFahrenheitPerKelvin + kFahrenheitZero);
    return std::nullopt;
}

// The offset must come off before scaling, the reverse of the order in TempFromCelsius.
std::optional<float> TempToCelsius(std::string_view unit, float x) {
    const std::string_view u = WithoutTrailingBlanks(unit);
    if (u == "degC") return x;
    if (u == "F") return Single((double{x} - kFahrenheitZero) * kKelvinPerFahrenheit);
    return std::nullopt;
}

// A difference takes no offset: 0 K stays 0 in "F", where TempFromCelsius would return the offset.
std::optional<float> DeltaTempFromCelsius(std::string_view unit, float x) {
    const std::string_view u = WithoutTrailingBlanks(unit);
    if (u == "degC") return x;
    if (u == "F") return Single(double{x} * kFahrenheitPerKelvin);
    return std::nullopt;
}

std::optional<float> DeltaTempToCelsius(std::string_view unit, float x) {
    const std::string_view u = WithoutTrailingBlanks(unit);
    if (u == "degC") return x;
    if (u == "F") return Single(double{x} * kKelvinPerFahrenheit);
    return std::nullopt;
}

// Dividing by the cubic metres in a cubic foot gives cubic feet per hour, and dividing by 60 makes
// that per minute.
std::optional<double> VolumeFlowFromCubicMetrePerHour(std::string_view unit, float value) {
    const std::string_view u = WithoutTrailingBlanks(unit);
    const double x = value;
    if (u == "m3/h") return x;
    if (u == "CFM") return x / std::pow(kMetrePerFoot, 3) / 60;
    return std::nullopt;
}

std::optional<double> MassFlowFromKgh(std::string_view unit, float value) {
    const std::string_view u = WithoutTrailingBlanks(unit);
    const double x = value;
    if (u == "Kgf/h" || u == "Kg/h") return x;
    if (u == "LB/H") return x / kKgPerLb;
    return std::nullopt;
}

// Uses the same steps as the "kW" branch of CapacityFromKcalh, so both give the same number; keep
// them in step.
double KcalhToKw(float x) {
    return double{x} * kKwPer1000Kcalh / 1000;
}

}  // namespace verko::appdata
