#include "recip/calc/points/apply_inputs.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "platform/appdata/formatting.h"
#include "platform/appdata/units.h"
#include "platform/appdata/words.h"
#include "platform/runtime/checked_math.h"
#include "platform/runtime/number_semantics.h"
#include "recip/calc/catalogue/operating_limits.h"
#include "recip/shared_layers.h"

namespace verko::recip {

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

std::string_view TrimBlanks(std::string_view s) {
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return s;
}

// The longest leading part of `s` that is a number of the boxes' syntax (no blanks): its
// length, 0 when there is none.
std::size_t NumberLength(std::string_view s) {
    std::size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    std::size_t digits = 0;
    while (i < s.size() && IsDigit(s[i])) {
        ++i;
        ++digits;
        // A comma separates digit groups only between two digits.
        if (i + 1 < s.size() && s[i] == ',' && IsDigit(s[i + 1])) ++i;
    }
    if (i < s.size() && s[i] == '.') {
        std::size_t decimals = 0;
        std::size_t j = i + 1;
        while (j < s.size() && IsDigit(s[j])) ++j, ++decimals;
        if (digits + decimals > 0) {
            i = j;
            digits += decimals;
        }
    }
    if (digits == 0) return 0;
    if (i < s.size() && (s[i] == 'E' || s[i] == 'e')) {
        std::size_t j = i + 1;
        if (j < s.size() && (s[j] == '+' || s[j] == '-')) ++j;
        if (j < s.size() && IsDigit(s[j])) {
            while (j < s.size() && IsDigit(s[j])) ++j;
            i = j;
        }
    }
    return i;
}

// The value of a text NumberLength accepted whole; +-infinity when it is too large.
double NumberValue(std::string_view number) {
    std::string plain;
    plain.reserve(number.size());
    for (char c : number)
        if (c != ',' && c != '+') plain.push_back(c);
    double value = 0;
    const auto [end, error] = std::from_chars(plain.data(), plain.data() + plain.size(), value);
    (void)end;
    if (error == std::errc::result_out_of_range) {
        // Too small rounds to 0; too large is an overflow.
        const bool negative = !plain.empty() && plain.front() == '-';
        const std::size_t e = plain.find_first_of("Ee");
        const bool tiny = e != std::string::npos && plain.find('-', e) != std::string::npos;
        if (tiny) return negative ? -0.0 : 0.0;
        return negative ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
    }
    return value;
}

// A double that fits single precision, as the screens hold it.
std::optional<float> FitSingle(double x) {
    return rt::CSng(x);
}

bool FiniteSingle(std::optional<float> x) {
    return x && std::isfinite(*x);
}

std::optional<double> FromInternal(InputQuantity quantity, float held, std::string_view unit) {
    switch (quantity) {
        case InputQuantity::kTemperature:
            return TempFromCelsius(unit, held).value_or(0.0f);
        case InputQuantity::kPressure:
            return PressureFromKgfcm2(unit, held).value_or(0.0);
        case InputQuantity::kTemperatureDifference:
            return DeltaTempFromCelsius(unit, held).value_or(0.0f);
    }
    return std::nullopt;
}

std::optional<double> ToInternal(InputQuantity quantity, float shown, std::string_view unit) {
    switch (quantity) {
        case InputQuantity::kTemperature:
            if (const std::optional<float> celsius = TypedTemperature(unit, shown)) return *celsius;
            return std::nullopt;
        case InputQuantity::kPressure:
            return PressureToKgfcm2(unit, shown).value_or(0.0);
        case InputQuantity::kTemperatureDifference:
            return DeltaTempToCelsius(unit, shown).value_or(0.0f);
    }
    return std::nullopt;
}

// A saturation value in single precision; nothing when the library cannot give it.
using SaturationCall = double (Props::*)(std::string_view, double) const;
std::optional<float> Saturation(const Props& props, SaturationCall call, std::string_view refrigerant,
                                float x) {
    try {
        return FitSingle((props.*call)(refrigerant, x));
    } catch (const rt::ArithmeticFault&) {
        return std::nullopt;
    }
}

// One side of the cycle as an apply procedure sees it: the box typed into and its partner.
struct Side {
    InputBox& editedBox;
    InputQuantity editedQuantity;
    std::string_view editedUnit;
    float& edited;
    InputBox& partnerBox;
    InputQuantity partnerQuantity;
    std::string_view partnerUnit;
    float& partner;
    SaturationCall partnerCall;
};

// The saturation partner of a value of the edited box: the pressure of a temperature the
// refrigerant can work with, the temperature of a pressure.
std::optional<float> Partner(const Props& props, const Side& side, std::string_view refrigerant,
                             float value) {
    if (side.editedQuantity == InputQuantity::kTemperature)
        return WorkingSaturationPressure(props, refrigerant, value);
    return Saturation(props, side.partnerCall, refrigerant, value);
}

// Steps 2 to 4 of an apply procedure: read, order test, store with the partner, show.
// Whether the limit check of the side follows (step 5).
template <typename Refused>
bool ApplyWithPartner(const Props& props, const Side& side, Refused refused, std::int16_t refusalMessage,
                      std::string_view refrigerant, std::int16_t protectReleased,
                      const InputMessage& message) {
    const std::optional<float> typed =
        ReadInputValue(side.editedQuantity, side.editedBox.Text(), side.editedUnit);
    const std::optional<float> partner =
        typed ? Partner(props, side, refrigerant, *typed) : std::optional<float>{};
    // A temperature without a sound saturation pressure is no temperature of the cycle at
    // all: refused before the order test, as one at or below absolute zero is.
    bool taken = false;
    if (!typed || (side.editedQuantity == InputQuantity::kTemperature && !partner)) {
        message(kMsgEntryError);
    } else if (refused(*typed)) {
        message(refusalMessage);
    } else if (!partner) {
        message(kMsgEntryError);
    } else {
        side.edited = *typed;
        side.partner = *partner;
        taken = true;
    }
    // A refused entry leaves both held values as they were: working the partner out again
    // from the held value could move a pressure held at its limit across it (the saturation
    // temperature and pressure of a correlation are no exact round trip), and the limit
    // check would then pull it back with a message of its own.
    side.editedBox.SetText(HeldValueText(side.editedQuantity, side.edited, side.editedUnit));
    side.partnerBox.SetText(HeldValueText(side.partnerQuantity, side.partner, side.partnerUnit));
    // A refusal has its one message. The held point may lie outside the limits (a repeat run
    // leaves its last point, which no limit check has seen); pulling it in now would add a
    // second message and move a value nobody typed. While the protection is released the
    // check only marks it red, as before.
    return taken || protectReleased != 0;
}

// Triple points, K, of the refrigerants the library knows; a blend takes the highest of
// its components', where the first of them freezes out.
struct TriplePoint {
    std::string_view refrigerant;
    double kelvin;
};
constexpr TriplePoint kTriplePoints[] = {
    {"AMMONIA", 195.495},
    {"R22", 115.73},
    {"R134a", 169.85},
    {"R404A", 172.52},  // R125 (R143a 161.34,
                        // R134a 169.85)
    {"R507A", 172.52},  // R125 (R143a 161.34)
    {"PROPANE", 85.525},
    {"PROPYLENE", 87.953},
    {"R11", 162.68},
    {"R12", 116.099},
    {"R13", 92.0},
    {"R13B1", 105.35},
    {"R14", 89.54},
    {"R113", 236.93},
    {"R114", 180.63},
    {"R142b", 142.72},
    {"R152a", 154.56},
    {"R23", 118.02},
    {"R502", 173.75},   // R115 (R22 115.73)
    {"R503", 118.02},   // R23 (R13 92.0)
    {"R410A", 172.52},  // R125 (R32 136.34)
    {"R12B1", 113.65},
    {"R500", 154.56},  // R152a (R12 116.099)
};

// How far below a temperature its saturation pressure must be lower, K.
constexpr double kRisingStep = 0.1;

}  // namespace

std::string InputMessageText(std::int16_t number) {
    // Literal numbers, so that the words-file coverage sees every text asked for here.
    switch (number) {
        case kMsgDischargeLimit:
            return MainText(240);
        case kMsgSuctionLimit:
            return MainText(241);
        case kMsgSpeedLimit:
            return MainText(242);
        case kMsgNegativeSuperheat:
            return MainText(244);
        case kMsgNegativeSubcooling:
            return MainText(245);
        case kMsgTcNotAboveTe:
            return MainText(247);
        case kMsgPcNotAbovePe:
            return MainText(248);
        case kMsgTeNotBelowTc:
            return MainText(249);
        case kMsgPeNotBelowPc:
            return MainText(250);
        case kMsgEntryError:
            return MainText(253);
        default:
            return MainText(number);
    }
}

// ---- Reading numbers ------------------------------------------------------------------------

std::optional<double> ReadWholeNumber(std::string_view text) {
    text = TrimBlanks(text);
    const std::size_t length = NumberLength(text);
    if (length == 0 || length != text.size()) return std::nullopt;
    const double value = NumberValue(text);
    if (!std::isfinite(value)) return std::nullopt;
    return value;
}

double ReadLeadingNumber(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    const std::size_t length = NumberLength(text);
    if (length == 0) return 0.0;
    return NumberValue(text.substr(0, length));
}

// ---- Held values and their texts ------------------------------------------------------

std::string HeldValueText(InputQuantity quantity, float held, std::string_view unit) {
    const std::optional<double> shown = FromInternal(quantity, held, unit);
    if (!shown || !std::isfinite(*shown)) return {};
    try {
        return FormatValueForUnit(*shown, "Off", unit);
    } catch (const rt::ArithmeticFault&) {
        return {};
    }
}

std::optional<float> ReadInputValue(InputQuantity quantity, std::string_view text, std::string_view unit) {
    const std::optional<double> number = ReadWholeNumber(text);
    if (!number) return std::nullopt;
    const std::optional<float> shown = FitSingle(*number);
    if (!FiniteSingle(shown)) return std::nullopt;
    const std::optional<double> internal = ToInternal(quantity, *shown, unit);
    if (!internal) return std::nullopt;
    const std::optional<float> held = FitSingle(*internal);
    if (!FiniteSingle(held)) return std::nullopt;
    // The value must show again in the box's unit.
    const std::optional<double> back = FromInternal(quantity, *held, unit);
    if (!back || !FiniteSingle(FitSingle(*back))) return std::nullopt;
    // "-0" is held as 0, so that it shows without a sign.
    return *held + 0.0f;
}

std::optional<float> TypedTemperature(std::string_view unit, float shown) {
    const float celsius = TempToCelsius(unit, shown).value_or(0.0f);
    // Below absolute zero a saturation pressure still comes out of the correlations, but
    // it means nothing; the limit checks would then "correct" Te far from anything typed.
    if (!(celsius > kAbsoluteZeroCelsius)) return std::nullopt;
    return celsius;
}

std::optional<float> LowestWorkingTemperature(std::string_view refrigerant) {
    for (const TriplePoint& t : kTriplePoints)
        if (t.refrigerant == refrigerant) return static_cast<float>(t.kelvin - 273.15);
    return std::nullopt;
}

std::optional<float> WorkingSaturationPressure(const Props& props, std::string_view refrigerant,
                                               float celsius) {
    if (!(celsius > kAbsoluteZeroCelsius)) return std::nullopt;
    const std::optional<float> lowest = LowestWorkingTemperature(refrigerant);
    if (lowest && celsius < *lowest) return std::nullopt;
    try {
        const double p = props.Zpres(refrigerant, celsius);
        const std::optional<float> held = FitSingle(p);
        if (!FiniteSingle(held) || !(*held > 0.0f)) return std::nullopt;
        // Rising: a little colder, the pressure is lower. A correlation past the turn of
        // its curve (R500 above about 155 degC) is not.
        if (!(props.Zpres(refrigerant, celsius - kRisingStep) < p)) return std::nullopt;
        return held;
    } catch (const rt::ArithmeticFault&) {
        return std::nullopt;
    }
}

bool BoxShowsHeldValue(std::string_view boxText, InputQuantity quantity, float held, std::string_view unit) {
    return TrimBlanks(boxText) == HeldValueText(quantity, held, TrimBlanks(unit));
}

std::optional<bool> SpeedBoxUnchanged(std::string_view boxText, float heldSpeed, SpeedReading reading) {
    double number = 0;
    if (reading == SpeedReading::kWhole) {
        const std::optional<double> whole = ReadWholeNumber(boxText);
        if (!whole) return std::nullopt;
        number = *whole;
    } else {
        number = ReadLeadingNumber(boxText);
    }
    // Compared as the speed is held, so that a shown value always equals itself.
    return static_cast<float>(number) == heldSpeed;
}

std::string SpeedText(float speed) {
    return rt::StrSingle(speed);
}

bool ModelChosen(std::string_view series, std::int16_t cylinders) {
    while (!series.empty() && series.back() == ' ') series.remove_suffix(1);
    return series != "Select" && cylinders != 0;
}

BoxColour PressureBoxColour(float pressureDrop) {
    return pressureDrop != 0.0f ? BoxColour::kBlue : BoxColour::kBlack;
}

BoxColour SuperheatBoxColour(float superheat, float evaporatorPart) {
    if (superheat == 0.0f) return BoxColour::kGreen;
    return evaporatorPart != 0.0f ? BoxColour::kBlue : BoxColour::kBlack;
}

// ---- Apply procedures ----------------------------------------------------------------------

void ApplyCondensingTemp(const Props& props, InputBox& pcBox, InputBox& tcBox, std::int16_t protectReleased,
                         std::string_view pcUnit, std::string_view tcUnit, float& Pc, float Te, float& Tc,
                         float dischargeDrop, std::string_view refrigerant, std::string_view series,
                         std::int16_t cylinders, std::int16_t screenDigit, const InputMessage& message) {
    pcBox.SetColour(PressureBoxColour(dischargeDrop));
    tcBox.SetColour(BoxColour::kBlack);
    const Side side{tcBox,        InputQuantity::kTemperature, tcUnit, Tc,
                    pcBox,        InputQuantity::kPressure,    pcUnit, Pc,
                    &Props::Zpres};
    if (ApplyWithPartner(
            props, side, [Te](float newTc) { return Te >= newTc; }, kMsgTcNotAboveTe, refrigerant,
            protectReleased, message))
        CheckDischargePressureLimit(props, pcBox, tcBox, protectReleased, pcUnit, tcUnit, Pc, Tc,
                                    dischargeDrop, refrigerant, series, cylinders, screenDigit, message);
}

void ApplyCondensingPressure(const Props& props, InputBox& pcBox, InputBox& tcBox,
                             std::int16_t protectReleased, std::string_view pcUnit, std::string_view tcUnit,
                             float& Pc, float Pe, float& Tc, float dischargeDrop,
                             std::string_view refrigerant, std::string_view series, std::int16_t cylinders,
                             std::int16_t screenDigit, const InputMessage& message) {
    pcBox.SetColour(PressureBoxColour(dischargeDrop));
    tcBox.SetColour(BoxColour::kBlack);
    const Side side{pcBox,        InputQuantity::kPressure,    pcUnit, Pc,
                    tcBox,        InputQuantity::kTemperature, tcUnit, Tc,
                    &Props::Ztemp};
    if (ApplyWithPartner(
            props, side, [Pe](float newPc) { return Pe >= newPc; }, kMsgPcNotAbovePe, refrigerant,
            protectReleased, message))
        CheckDischargePressureLimit(props, pcBox, tcBox, protectReleased, pcUnit, tcUnit, Pc, Tc,
                                    dischargeDrop, refrigerant, series, cylinders, screenDigit, message);
}

void ApplyEvaporatingPressure(const Props& props, InputBox& peBox, InputBox& teBox,
                              std::int16_t protectReleased, std::string_view peUnit, std::string_view teUnit,
                              float& Pe, float Pc, float& Te, float suctionDrop, std::string_view refrigerant,
                              std::string_view series, std::int16_t cylinders, std::int16_t screenDigit,
                              const InputMessage& message) {
    peBox.SetColour(PressureBoxColour(suctionDrop));
    teBox.SetColour(BoxColour::kBlack);
    const Side side{peBox,        InputQuantity::kPressure,    peUnit, Pe,
                    teBox,        InputQuantity::kTemperature, teUnit, Te,
                    &Props::Ztemp};
    if (ApplyWithPartner(
            props, side, [Pc](float newPe) { return newPe >= Pc; }, kMsgPeNotBelowPc, refrigerant,
            protectReleased, message))
        CheckSuctionPressureLimit(props, peBox, teBox, protectReleased, peUnit, teUnit, Pe, Te, suctionDrop,
                                  refrigerant, series, cylinders, screenDigit, message);
}

void ApplyEvaporatingTemp(const Props& props, InputBox& peBox, InputBox& teBox, std::int16_t protectReleased,
                          std::string_view peUnit, std::string_view teUnit, float& Pe, float Tc, float& Te,
                          float suctionDrop, std::string_view refrigerant, std::string_view series,
                          std::int16_t cylinders, std::int16_t screenDigit, const InputMessage& message) {
    peBox.SetColour(PressureBoxColour(suctionDrop));
    teBox.SetColour(BoxColour::kBlack);
    const Side side{teBox,        InputQuantity::kTemperature, teUnit, Te,
                    peBox,        InputQuantity::kPressure,    peUnit, Pe,
                    &Props::Zpres};
    if (ApplyWithPartner(
            props, side, [Tc](float newTe) { return newTe >= Tc; }, kMsgTeNotBelowTc, refrigerant,
            protectReleased, message))
        CheckSuctionPressureLimit(props, peBox, teBox, protectReleased, peUnit, teUnit, Pe, Te, suctionDrop,
                                  refrigerant, series, cylinders, screenDigit, message);
}

// ---- Limit procedures --------------------------------------------------------------------

namespace {

// The pressure-limit procedures: `quantity` asked of the envelope with `pressureOfLimit`;
// outside, the box pressure becomes `toBoxPressure`(bound) and its saturation temperature follows.
template <typename ToBoxPressure>
void CheckPressureLimit(const Props& props, std::string_view quantity, float pressureOfLimit,
                        ToBoxPressure toBoxPressure, std::int16_t limitMessage, InputBox& pBox,
                        InputBox& tBox, std::int16_t protectReleased, std::string_view pUnit,
                        std::string_view tUnit, float& P, float& T, float drop, std::string_view refrigerant,
                        std::string_view series, std::int16_t cylinders, std::int16_t screenDigit,
                        const InputMessage& message) {
    if (!ModelChosen(series, cylinders)) return;
    std::int16_t inRange = -1;
    float bound = pressureOfLimit;
    CheckOperatingLimit(quantity, inRange, bound, refrigerant, series, cylinders, screenDigit, kNoTdMinBound);
    if (inRange != 0) return;
    pBox.SetColour(BoxColour::kRed);
    tBox.SetColour(BoxColour::kRed);
    if (protectReleased != 0) return;
    message(limitMessage);
    P = toBoxPressure(bound);
    // The bound is a real pressure; should the library still refuse it, T stays.
    if (const std::optional<float> t = Saturation(props, &Props::Ztemp, refrigerant, P)) T = *t;
    pBox.SetText(HeldValueText(InputQuantity::kPressure, P, pUnit));
    tBox.SetText(HeldValueText(InputQuantity::kTemperature, T, tUnit));
    pBox.SetColour(PressureBoxColour(drop));
    tBox.SetColour(BoxColour::kBlack);
}

}  // namespace

void CheckDischargePressureLimit(const Props& props, InputBox& pcBox, InputBox& tcBox,
                                 std::int16_t protectReleased, std::string_view pcUnit,
                                 std::string_view tcUnit, float& Pc, float& Tc, float dischargeDrop,
                                 std::string_view refrigerant, std::string_view series,
                                 std::int16_t cylinders, std::int16_t screenDigit,
                                 const InputMessage& message) {
    const float pd = Pc + dischargeDrop;
    CheckPressureLimit(
        props, "Pd", pd, [dischargeDrop](float bound) -> float { return bound - dischargeDrop; },
        kMsgDischargeLimit, pcBox, tcBox, protectReleased, pcUnit, tcUnit, Pc, Tc, dischargeDrop, refrigerant,
        series, cylinders, screenDigit, message);
}

void CheckSuctionPressureLimit(const Props& props, InputBox& peBox, InputBox& teBox,
                               std::int16_t protectReleased, std::string_view peUnit, std::string_view teUnit,
                               float& Pe, float& Te, float suctionDrop, std::string_view refrigerant,
                               std::string_view series, std::int16_t cylinders, std::int16_t screenDigit,
                               const InputMessage& message) {
    const float ps = Pe - suctionDrop;
    CheckPressureLimit(
        props, "Ps", ps, [suctionDrop](float bound) -> float { return bound + suctionDrop; },
        kMsgSuctionLimit, peBox, teBox, protectReleased, peUnit, teUnit, Pe, Te, suctionDrop, refrigerant,
        series, cylinders, screenDigit, message);
}

void CheckRpmInput(InputBox& speedBox, std::int16_t protectReleased, std::string_view refrigerant,
                   std::string_view series, std::int16_t cylinders, float& speed, std::int16_t screenDigit,
                   const InputMessage& message) {
    speed = rt::checked::Single(ReadLeadingNumber(speedBox.Text()));
    if (!ModelChosen(series, cylinders)) return;
    std::int16_t inRange = -1;
    CheckOperatingLimit("Rpm", inRange, speed, refrigerant, series, cylinders, screenDigit, kNoTdMinBound);
    if (inRange != 0) return;
    speedBox.SetColour(BoxColour::kRed);
    if (protectReleased != 0) {
        // Released: the typed speed stays in force.
        speed = rt::checked::Single(ReadLeadingNumber(speedBox.Text()));
        return;
    }
    message(kMsgSpeedLimit);
    speedBox.SetText(SpeedText(speed));
    speedBox.SetColour(BoxColour::kBlack);
}

// ---- Temperature differences ---------------------------------------------------------------

namespace {

// A temperature-difference box read: nothing with the message shown when it is refused.
std::optional<float> ReadDifference(const InputBox& box, std::string_view unit, std::int16_t negativeMessage,
                                    const InputMessage& message) {
    const std::string text = box.Text();
    const std::optional<double> number = ReadWholeNumber(text);
    if (number && *number < 0.0) {
        message(negativeMessage);
        return std::nullopt;
    }
    const std::optional<float> value = ReadInputValue(InputQuantity::kTemperatureDifference, text, unit);
    if (!value) message(kMsgEntryError);
    return value;
}

}  // namespace

void CheckSubcoolingInput(InputBox& box, std::string_view unit, float& value, float defaultValue,
                          const InputMessage& message) {
    if (const std::optional<float> typed = ReadDifference(box, unit, kMsgNegativeSubcooling, message))
        value = *typed;
    box.SetText(HeldValueText(InputQuantity::kTemperatureDifference, value, unit));
    box.SetColour(value == defaultValue ? BoxColour::kGreen : BoxColour::kBlack);
}

void CheckSuperheatInput(InputBox& box, MenuItemMarks& mnuSh, std::string_view unit, float& superheat,
                         float& evaporatorPart, const InputMessage& message) {
    if (const std::optional<float> typed = ReadDifference(box, unit, kMsgNegativeSuperheat, message))
        superheat = *typed;
    box.SetText(HeldValueText(InputQuantity::kTemperatureDifference, superheat, unit));
    if (evaporatorPart > superheat) evaporatorPart = 0.0f;
    box.SetColour(SuperheatBoxColour(superheat, evaporatorPart));
    mnuSh.SetChecked(evaporatorPart != 0.0f);
    mnuSh.SetEnabled(superheat > 0.0f);
}

// ---- Key filter ------------------------------------------------------------------------------

void FilterNumericKey(std::int16_t& keyCode) {
    switch (keyCode) {
        case 8:   // Backspace
        case 13:  // Enter
        case 44:  // ,
        case 45:  // -
        case 46:  // .
            return;
        default:
            if (keyCode >= 48 && keyCode <= 57) return;
            keyCode = 0;
    }
}

}  // namespace verko::recip
