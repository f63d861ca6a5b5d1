#pragma once
// Units of the screw program: the display units offered for each quantity, the unit each
// unit system gives it, the conversions between the internal unit and a display unit (the
// arithmetic is the UnitConv object's), the position of a unit or refrigerant in its list,
// and the switch of the current screen to another unit system. Internal units: degC, K,
// kgf/cm2 abs, kcal/h, kW, m3/h, L/min, kgf/h, kg/L, kcal/(kg degC).

#include <cstdint>
#include <string>
#include <string_view>

#include "screw/calc/program_state.h"
#include "screw/calc/screen_model.h"

namespace verko::screw {

// Unit lists of the screw program's own (temperature, pressure and capacity lists are the
// reciprocating program's TempUnitItem, PressureUnitItem and CapacityUnitItem): item 1..n
// is a unit text, any other index gives the count n as text.
std::string PowerUnitItem(std::int16_t index);
std::string SpecHeatUnitItem(std::int16_t index);
std::string DensityUnitItem(std::int16_t index);

// The unit of each quantity in the unit system gUnitSystem ("SI", "GI", "FI"); any other
// system gives the empty text.
std::string PowerUnitOfSystem(const ScrewState& s);
std::string TempUnitOfSystem(const ScrewState& s);
std::string VolumeFlowUnitOfSystem(const ScrewState& s);
std::string MassFlowUnitOfSystem(const ScrewState& s);
std::string LiquidFlowUnitOfSystem(const ScrewState& s);
std::string HeatUnitOfSystem(const ScrewState& s);
std::string DensityUnitOfSystem(const ScrewState& s);
std::string PressureUnitOfSystem(const ScrewState& s);
std::string SpecHeatUnitOfSystem(const ScrewState& s);
// Refrigeration-ton unit of the display language: "JRt" for "Wjpn", else "TR".
std::string DefaultTonUnit(const ScrewState& s);

// Conversions between the internal unit and the unit text shown beside a value. A value
// converted by UnitConv carries single precision; a value returned unchanged keeps its
// own. Unknown unit texts: temperatures and power unchanged, pressures 0 for "mmHgA" and
// the gauge units and -1E10 for any other text, everything else 0.
double TempToDisplay(std::string_view unit, double value);
double TempFromInput(std::string_view unit, double value);
double TempDiffToDisplay(std::string_view unit, double value);
double TempDiffFromInput(std::string_view unit, double value);
double PressureToDisplay(std::string_view unit, double value);
double PressureFromInput(std::string_view unit, double value);
double CapacityToDisplay(std::string_view unit, double value);
double CapacityFromInput(std::string_view unit, double value);
// "Nm" and "kgfm" give the torque at gRpmH; in calculation kind 2 the sum of the two stage
// torques (gPowerH at gRpmH, gPowerL at gRpmL) whatever power is passed.
double PowerToDisplay(const ScrewState& s, std::string_view unit, double value);
double VolumeFlowToDisplay(std::string_view unit, double value);
double LiquidFlowToDisplay(std::string_view unit, double value);
double MassFlowToDisplay(std::string_view unit, double value);
double DensityToDisplay(std::string_view unit, double value);
double DensityFromInput(std::string_view unit, double value);
double SpecHeatToDisplay(std::string_view unit, double value);
double SpecHeatFromInput(std::string_view unit, double value);

// List kinds of OptionListIndex.
inline constexpr std::int16_t kRefrigerantList = 1;
inline constexpr std::int16_t kTempList = 3;
inline constexpr std::int16_t kPressureList = 4;
inline constexpr std::int16_t kCapacityList = 5;
inline constexpr std::int16_t kPowerList = 6;
inline constexpr std::int16_t kSpecHeatList = 7;
inline constexpr std::int16_t kDensityList = 8;

// 0-based position of `text` in the list of `kind` (compared exactly); a text not in the
// list gives the count, one past the last position; a kind without a list gives -1.
std::int16_t OptionListIndex(std::string_view text, std::int16_t kind);

// The unit combos of a calculation screen with the boxes they belong to, held without a
// window: the form renders them after a call.
struct ScreenUnitBoxes {
    ComboModel cboRT, cboKW, cboTc, cboPd, cboTe, cboPs, cboSh, cboSc, cboShm, cboScm;
    std::string txtRt, txtBkw, txtTc, txtPd, txtTe, txtPs, txtSh, txtSc, txtShm, txtScm;
};

// The change handling of a unit combo: its box shows the held value in the combo's unit.
// The result combos (cboRT, cboKW) rewrite their box only while enabled (results shown); a
// combo without an item at its list index leaves its box alone.
void ShowInComboUnit(const ScrewState& s, ScreenUnitBoxes& screen, ComboModel& combo);

// Sets gUnitSystem to "SI", "GI" or "FI" for 0, 1, 2 (other values leave it), then runs
// ApplyUnitSystem.
void SelectUnitSystem(ScrewState& s, ScreenUnitBoxes* screen, std::int16_t index);
// On the current screen (kinds 1, 2 and 3; `screen` is that screen, or nullptr) puts every
// unit combo on the unit of the unit system, in the order cboRT, cboKW, cboTc, cboPd,
// cboTe, cboPs, cboSh, cboSc, cboShm, cboScm, and shows each box in its new unit.
void ApplyUnitSystem(const ScrewState& s, ScreenUnitBoxes* screen);

}  // namespace verko::screw
