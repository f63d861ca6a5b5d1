#pragma once
// Applying and checking what the user typed into the input boxes of the calculation
// screens: reading a box's text in the unit of its list, refusing a value that breaks the
// order of the cycle (evaporation below condensation), the saturation partner of a
// temperature or pressure, and the operating limits of suction, discharge and speed,
// which pull an outside value back to the limit with a numbered message - or, while the
// protection of input values is released, only show it red.
//
// The procedures work on the screen's held values (internal units, single precision) by
// reference and see the boxes through the small `InputBox` interface, so they run without
// a window; recip/calc/qt/input_boxes.h hands the screens' text boxes over. Messages are
// numbers of the main words file, shown by the caller's `InputMessage`.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "recip/calc/curves/refrigerant_access.h"

namespace verko::recip {

// Text colour of an input box. Black: an ordinary value. Red: outside an operating limit
// and kept because the protection is released. Green: the value equals its default (zero
// superheat, default subcooling). Blue: a pressure box whose pressure drop is set, the
// superheat box while part of the superheat is gained in the evaporator.
enum class BoxColour : std::int16_t { kBlack, kRed, kGreen, kBlue };

// A text box as the procedures see it.
class InputBox {
  public:
    virtual ~InputBox() = default;
    virtual std::string Text() const = 0;
    virtual void SetText(const std::string& text) = 0;
    virtual void SetColour(BoxColour colour) = 0;
};

// The check mark and enabled state of a menu item (the superheat split `mnuSh`).
class MenuItemMarks {
  public:
    virtual ~MenuItemMarks() = default;
    virtual void SetChecked(bool checked) = 0;
    virtual void SetEnabled(bool enabled) = 0;
};

// Shows text n of the main words file in a plain message box.
using InputMessage = std::function<void(std::int16_t number)>;

// Message numbers (main words file) of the input procedures.
inline constexpr std::int16_t kMsgDischargeLimit = 240;
inline constexpr std::int16_t kMsgSuctionLimit = 241;
inline constexpr std::int16_t kMsgSpeedLimit = 242;
inline constexpr std::int16_t kMsgNegativeSuperheat = 244;
inline constexpr std::int16_t kMsgNegativeSubcooling = 245;
inline constexpr std::int16_t kMsgTcNotAboveTe = 247;
inline constexpr std::int16_t kMsgPcNotAbovePe = 248;
inline constexpr std::int16_t kMsgTeNotBelowTc = 249;
inline constexpr std::int16_t kMsgPeNotBelowPc = 250;
inline constexpr std::int16_t kMsgEntryError = 253;

// The text of one of the message numbers above in the display language in force.
std::string InputMessageText(std::int16_t number);

// ---- Reading numbers --------------------------------------------------------------------

// Number syntax of the boxes: blanks, an optional sign, digits in which a comma between two
// digits of the whole part separates digit groups ("1,000"), an optional point with
// decimals, an optional exponent (E or e, sign, digits), blanks. At least one digit before
// the exponent.
//
// Full reading: the whole text is one number; nothing for any other text or for a number
// too large for a double.
std::optional<double> ReadWholeNumber(std::string_view text);
// Leading reading: the longest leading part (after blanks) that reads as a number; 0 when
// there is none. A number too large gives +-infinity.
double ReadLeadingNumber(std::string_view text);

// ---- Held values and their texts ------------------------------------------------------

// What a box holds: temperature (degC), pressure (kgf/cm2 abs), temperature difference (K).
enum class InputQuantity { kTemperature, kPressure, kTemperatureDifference };

// The text a held value shows in a display unit: converted from the internal unit and
// formatted with rounding "Off" (an unknown unit counts as 0). Empty when it cannot be
// formatted.
std::string HeldValueText(InputQuantity quantity, float held, std::string_view unit);

// A box text read in its display unit and converted to the internal unit; nothing when the
// text is not a number, the value does not fit single precision in either unit, or it is a
// temperature at or below absolute zero.
std::optional<float> ReadInputValue(InputQuantity quantity, std::string_view text, std::string_view unit);

// Absolute zero, degC: no temperature the user types may lie at or below it.
inline constexpr float kAbsoluteZeroCelsius = -273.15f;
// A temperature typed in a display unit, in degC (an unknown unit counts as 0, as every
// conversion does); nothing at or below absolute zero, in any unit. Every typed temperature
// is taken through it: the temperature boxes of the screens and the repeat dialog's ranges.
std::optional<float> TypedTemperature(std::string_view unit, float shown);

// The lowest temperature, degC, the program works with for `refrigerant`: its triple point,
// and for a blend the highest triple point of its components, where the first of them
// freezes. Below it no liquid evaporates, and the saturation correlations give numbers that
// mean nothing (the ammonia one, below its pole, even huge pressures). Nothing for a name
// the program has no such temperature for.
std::optional<float> LowestWorkingTemperature(std::string_view refrigerant);

// The saturation pressure (kgf/cm2 abs, single precision) of a temperature the program can
// work with: nothing at or below absolute zero, below the refrigerant's lowest working
// temperature, where the refrigerant library fails, or where the pressure is not finite,
// positive and rising with the temperature.
std::optional<float> WorkingSaturationPressure(const Props& props, std::string_view refrigerant,
                                               float celsius);

// The change test of a commit: the box text, blanks removed at both ends, equals the held
// value's text in the box's unit character by character.
bool BoxShowsHeldValue(std::string_view boxText, InputQuantity quantity, float held, std::string_view unit);

// How a speed box's text is read for the change test: the whole text (frmResin, frmReCom)
// or its leading number (frmReSepa).
enum class SpeedReading { kWhole, kLeading };
// The change test of a speed commit, in single precision: nothing when the whole reading
// fails.
std::optional<bool> SpeedBoxUnchanged(std::string_view boxText, float heldSpeed, SpeedReading reading);
// A speed as the boxes show it: the general number text, a blank before a non-negative
// value (" 1000").
std::string SpeedText(float speed);

// A model is chosen while the series text (trailing blanks ignored) is not "Select" and
// the cylinder count is not 0; the limit checks run only then.
bool ModelChosen(std::string_view series, std::int16_t cylinders);

// ---- Apply procedures ----------------------------------------------------------------------
// All four alike: both boxes take their ordinary colour; the edited box's text is read in
// its unit; the order test refuses (message) or the value is taken with its saturation
// partner; both boxes show the values in force, formatted; with a model chosen the limit
// check of that side runs on them. A refused entry changes neither held value and has its
// one message: the limit check runs after it only while the protection is released, when
// it just marks an outside value red. A text that
// is not a number, or a value whose partner the refrigerant library cannot give, is refused
// with message 253; so is a temperature the refrigerant cannot work with
// (WorkingSaturationPressure), before the order test, as one at or below absolute zero is.
// `protectReleased` is the check state of `mnuProtect` (non-zero: released).

// Tc box: refused (247) when Te >= the new Tc; partner Pc = Zpres(Tc); discharge check.
void ApplyCondensingTemp(const Props& props, InputBox& pcBox, InputBox& tcBox, std::int16_t protectReleased,
                         std::string_view pcUnit, std::string_view tcUnit, float& Pc, float Te, float& Tc,
                         float dischargeDrop, std::string_view refrigerant, std::string_view series,
                         std::int16_t cylinders, std::int16_t screenDigit, const InputMessage& message);
// Pc box: refused (248) when Pe >= the new Pc; partner Tc = Ztemp(Pc); discharge check.
void ApplyCondensingPressure(const Props& props, InputBox& pcBox, InputBox& tcBox,
                             std::int16_t protectReleased, std::string_view pcUnit, std::string_view tcUnit,
                             float& Pc, float Pe, float& Tc, float dischargeDrop,
                             std::string_view refrigerant, std::string_view series, std::int16_t cylinders,
                             std::int16_t screenDigit, const InputMessage& message);
// Pe box: refused (250) when the new Pe >= Pc; partner Te = Ztemp(Pe); suction check.
void ApplyEvaporatingPressure(const Props& props, InputBox& peBox, InputBox& teBox,
                              std::int16_t protectReleased, std::string_view peUnit, std::string_view teUnit,
                              float& Pe, float Pc, float& Te, float suctionDrop, std::string_view refrigerant,
                              std::string_view series, std::int16_t cylinders, std::int16_t screenDigit,
                              const InputMessage& message);
// Te box: refused (249) when the new Te >= Tc; partner Pe = Zpres(Te); suction check.
void ApplyEvaporatingTemp(const Props& props, InputBox& peBox, InputBox& teBox, std::int16_t protectReleased,
                          std::string_view peUnit, std::string_view teUnit, float& Pe, float Tc, float& Te,
                          float suctionDrop, std::string_view refrigerant, std::string_view series,
                          std::int16_t cylinders, std::int16_t screenDigit, const InputMessage& message);

// ---- Limit procedures --------------------------------------------------------------------
// Nothing happens unless a model is chosen. Outside the limit both boxes turn red; while
// the protection is released that is all. Otherwise the message is shown, the pressure is
// pulled to the limit, its saturation temperature follows, both boxes show the new values
// and take their ordinary colour again.

// Pc + discharge drop against the "Pd" maximum (message 240): Pc := bound - drop.
void CheckDischargePressureLimit(const Props& props, InputBox& pcBox, InputBox& tcBox,
                                 std::int16_t protectReleased, std::string_view pcUnit,
                                 std::string_view tcUnit, float& Pc, float& Tc, float dischargeDrop,
                                 std::string_view refrigerant, std::string_view series,
                                 std::int16_t cylinders, std::int16_t screenDigit,
                                 const InputMessage& message);
// Pe - suction drop against the "Ps" minimum and maximum (message 241): Pe := bound + drop.
void CheckSuctionPressureLimit(const Props& props, InputBox& peBox, InputBox& teBox,
                               std::int16_t protectReleased, std::string_view peUnit, std::string_view teUnit,
                               float& Pe, float& Te, float suctionDrop, std::string_view refrigerant,
                               std::string_view series, std::int16_t cylinders, std::int16_t screenDigit,
                               const InputMessage& message);
// The speed := the leading number of the box. With a model chosen, against the "Rpm"
// limits: outside, the box turns red; released, the typed speed stays; otherwise message
// 242, the speed becomes the bound crossed and the box shows it (" 1450"), black.
// A leading number beyond single precision is an overflow (rt::ArithmeticFault) and
// leaves the speed as it was.
void CheckRpmInput(InputBox& speedBox, std::int16_t protectReleased, std::string_view refrigerant,
                   std::string_view series, std::int16_t cylinders, float& speed, std::int16_t screenDigit,
                   const InputMessage& message);

// ---- Temperature differences ---------------------------------------------------------------

// The defaults that show green: subcooling Sc and intermediate subcooling Scm 5 K,
// intermediate superheat Shm 0 K (the superheat check uses 0 K itself).
inline constexpr float kDefaultSubcooling = 5.0f;
inline constexpr float kDefaultIntermediateSuperheat = 0.0f;

// Subcooling-type boxes (Sc, Scm with default 5 K, Shm with default 0 K): a negative number
// is refused with message 245; the box is green when the value in force equals the
// default, black otherwise.
void CheckSubcoolingInput(InputBox& box, std::string_view unit, float& value, float defaultValue,
                          const InputMessage& message);
// The superheat box: a negative number is refused with message 244. Green at a total of 0;
// an evaporator part above the new total becomes 0; `mnuSh` is checked while the
// evaporator part is not 0 (the box then shows blue) and enabled while the total is above 0.
void CheckSuperheatInput(InputBox& box, MenuItemMarks& mnuSh, std::string_view unit, float& superheat,
                         float& evaporatorPart, const InputMessage& message);

// The ordinary colour of a pressure box: blue while its pressure drop is not 0.
BoxColour PressureBoxColour(float pressureDrop);
// The colour of the superheat box: blue with an evaporator part, green at a total of 0.
BoxColour SuperheatBoxColour(float superheat, float evaporatorPart);

// ---- Key filter ------------------------------------------------------------------------------

// Backspace (8), Enter (13), ",", "-", "." and the digits pass unchanged; every other key
// code becomes 0, which drops the key.
void FilterNumericKey(std::int16_t& keyCode);

}  // namespace verko::recip
