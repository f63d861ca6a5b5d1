#pragma once
// Unit systems, unit-name lists and conversions. Every value is computed and held in the
// internal units (degC, K for differences, kgf/cm2 abs, kcal/h, kW, m3/h, kg/h) and only
// converted at the screens and in the report to the units the user chose.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/appdata/app_state.h"

namespace verko::appdata {

// The unit system in force `gUnitSystem` and the display units `gCapacityUnit` ..
// `gTonUnit` are members of the program's state object (app_state.h).

// Sets the seven display units from gUnitSystem (trailing blanks ignored); any other
// system leaves them as they were.
void SetUnitGlobalsForSystem();

// Unit-name lists: index 1..n gives the n-th name, any other index the count n as
// decimal text (callers ask for item 0 first).
std::string CapacityUnitItem(std::int16_t index);
std::string PressureUnitItem(std::int16_t index);
std::string TempUnitItem(std::int16_t index);
std::string KwHpUnitItem(std::int16_t index);

// Conversions between an internal unit and a named display unit. The name loses its
// trailing blanks and is then compared exactly, case included. A name that matches none
// gives 0 for capacity and no value (counting as 0) for every other quantity.
// Temperatures work in single precision, everything else in double.
double CapacityFromKcalh(std::string_view unit, float x);
double CapacityToKcalh(std::string_view unit, float x);
// "kW", "HP" or "PS".
std::optional<double> PowerFromKw(std::string_view unit, float x);
std::optional<double> PressureFromKgfcm2(std::string_view unit, float x);
std::optional<double> PressureToKgfcm2(std::string_view unit, float x);
std::optional<float> TempFromCelsius(std::string_view unit, float x);
std::optional<float> TempToCelsius(std::string_view unit, float x);
// Temperature differences (superheat, subcooling): K to "degC" or "F" and back.
std::optional<float> DeltaTempFromCelsius(std::string_view unit, float x);
std::optional<float> DeltaTempToCelsius(std::string_view unit, float x);
std::optional<double> VolumeFlowFromCubicMetrePerHour(std::string_view unit, float x);
// "Kgf/h", "Kg/h" or "LB/H".
std::optional<double> MassFlowFromKgh(std::string_view unit, float x);
double KcalhToKw(float x);

}  // namespace verko::appdata
