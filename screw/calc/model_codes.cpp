/*
 * Composes machine designations from series, frame, length and port codes, and holds the rules and
 * defaults that hang on those codes. Codes are fixed-width and blank-padded, so positions and
 * leading blanks matter throughout. One rule on which frames lack standard-rotor data serves the
 * pick, the check before a calculation and the warning after it. The check raises an error code,
 * and ModelRefusalOfCode later runs the same test on the state to name the stages, so the stage
 * fields must not change in between.
 */
#include "screw/calc/model_codes.h"

#include "screw/calc/calc_error.h"
#include "screw/calc/velmic_calls.h"

namespace verko::screw {

namespace {

// Characters from 1-based position `start`, at most `length` of them; empty past the end.
std::string_view Mid(std::string_view text, std::size_t start, std::size_t length) {
    // Position 0 would wrap round in the subtraction below, and substr throws for a start beyond
    // the end; both give an empty view instead.
    if (start < 1 || start > text.size()) return {};
    return text.substr(start - 1, length);
}

std::string_view Left(std::string_view text, std::size_t length) {
    // substr cuts the length to what is there, so a short code comes back whole. The view points
    // into the caller's text.
    return text.substr(0, length);
}

// Whole, case-sensitive comparison: a name with padding blanks does not match.
bool IsOneOf(std::string_view text, std::initializer_list<std::string_view> values) {
    for (std::string_view v : values)
        if (text == v) return true;
    return false;
}

// The order is the index seen by callers: "R22" is item 2 for RefrigerantItem but position 1 for
// RefrigerantListIndex. Reordering the names shifts both.
constexpr std::array<std::string_view, kRefrigerantCount> kRefrigerants = {
    "AMMONIA", "R22", "R134a", "R404A", "R507A", "PROPANE", "PROPYLENE"};

}  // namespace

bool IsLargeCompoundModel(std::string_view d) {
    return d == kLargeCompoundModels[0] || d == kLargeCompoundModels[1];
}

std::string RefrigerantLetter(std::string_view refrigerant) {
    if (refrigerant.starts_with('R')) return "F";
    if (refrigerant == "AMMONIA") return "N";
    if (refrigerant == "PROPANE") return "P";
    if (refrigerant == "PROPYLENE") return "PPN";
    return {};
}

// Joins prefix, frame, length, port and suffix. TDZ with ammonia, frame "160", length "L" and port
// "M" gives "N160VL*-M"; PN/R with frame "125" gives "N125L**-M".
std::string FullModelCode(const ScrewState& s, std::string_view refrigerant, std::string_view series,
                          std::string_view d, std::string_view l, std::string_view p,
                          std::string_view economizer, std::string_view methodD, std::string_view methodA,
                          double sideLoad) {
    std::string code;
    if (series == "RW") {
        code = "RW";
    } else if (series == "10T/11T") {
        // The prefix of this series comes from the mode and the jacket, not the refrigerant; a
        // mode other than H or F leaves it empty.
        if (s.gQKDMode == "H")
            code = s.gQKDJacket == "W" ? "KW" : "KT";
        else if (s.gQKDMode == "F")
            code = "RW";
    } else {
        code = RefrigerantLetter(refrigerant);
    }

    if (series == "TDZ" || series == "V") {
        code += Left(d, 3);
        code += "V";
        code += Left(l, 1);
        code += (Left(d, 3) == "320" || Left(d, 3) == "400") ? "D" : "*";
    } else if (series == "RW") {
        code += Left(d, 3);
        code += Left(l, 1);
    } else if (series == "10T/11T") {
        // Two frame characters here, against three in the other series.
        code += Left(d, 2);
        code += Left(l, 1);
    } else {
        code += Left(d, 3);
        // Tested before the general case, which would cut "LL" down to "L" and add the asterisks.
        if (l.starts_with("LL")) {
            code += "LLPN";
        } else {
            code += Left(l, 1);
            code += "**";
        }
    }

    code += "-";
    // A B in second place belongs to the port name: "MB " prints as "MB", while "M  " prints as
    // "M".
    code += Mid(p, 2, 1) == "B" ? Left(p, 2) : Left(p, 1);

    if (s.gCalcKind == 3) {
        if (economizer == "Y" || methodD == "Y" || sideLoad > 0)
            code += methodA == "Y" ? "X" : "E";
        else if (methodA == "Y")
            code += "I";
    }
    return code;
}

std::string CompoundModelCode(std::string_view refrigerant, std::string_view d) {
    // The two large models carry no refrigerant letter and are padded to 17 characters. Other
    // machines get the letter and up to 14 characters, such as "N2016LLC-MBM-51".
    if (IsLargeCompoundModel(d)) return std::string(Left(d, 7)) + std::string(10, ' ');
    return RefrigerantLetter(refrigerant) + std::string(Left(d, 14));
}

bool HasOldRotorDataOnly(std::string_view series, std::string_view d) {
    // The blank in " 80" is part of the three-character frame code; "80" would not match.
    return series == "PN/R" && (d == " 80" || d == "100");
}

std::string RotorAfterPick(std::string_view lastSeries, std::string_view lastD, std::string_view series,
                           std::string_view d, std::string_view oldRotor) {
    // The new frame is tested first because its data leaves no choice. Going from " 80" to "125"
    // then gives "N", since the "Y" held so far was forced by the frame; going from "125" to "160"
    // keeps the flag.
    if (HasOldRotorDataOnly(series, d)) return "Y";
    // Only PN/R has a rotor to choose: the other series run on their own rotor.
    if (series != "PN/R" || HasOldRotorDataOnly(lastSeries, lastD)) return "N";
    return std::string(oldRotor);
}

namespace {

// The designations of the stages (kinds 2 and 3; kind 1 the compound machine) for which
// `concerned` holds, joined by " / ".
template <typename Concerned>
std::string ConcernedModels(const ScrewState& s, Concerned concerned) {
    // Kind 1 names the machine without asking `concerned`, so a caller that uses the result as a
    // test must exclude kind 1 itself.
    if (s.gCalcKind == 1) return CompoundModelCode(s.gRef, s.gSizeH);
    std::string models;
    auto add = [&](const std::string& series, const std::string& d, const std::string& l,
                   const std::string& p, const std::string& oldRotor) {
        if (!concerned(series, d, oldRotor)) return;
        if (!models.empty()) models += " / ";
        models +=
            FullModelCode(s, s.gRef, series, d, l, p, s.gEconomizer, s.gOilCoolD, s.gOilCoolA, s.gPortLoad);
    };
    add(s.gSeriesH, s.gSizeH, s.gVariantH, s.gPortH, s.gOldRotorH);
    // The high stage comes first in the text, and the low stage is looked at only in kind 2.
    if (s.gCalcKind == 2) add(s.gSeriesL, s.gSizeL, s.gVariantL, s.gPortL, s.gOldRotorL);
    return models;
}

bool OnStandardRotorWithoutData(const std::string& series, const std::string& d,
                                const std::string& oldRotor) {
    // Whatever is not "Y" counts as the standard rotor, an empty flag included.
    return oldRotor != "Y" && HasOldRotorDataOnly(series, d);
}

}  // namespace

void CheckStandardRotorData(ScrewState& s) {
    // The compound machines take the rotor of each stage's frame from the library.
    if (s.gCalcKind != 1 && !ConcernedModels(s, OnStandardRotorWithoutData).empty())
        RaiseCalcError(s, kErrOldRotorDataOnly, "standard rotor on a frame with old-rotor data only");
}

std::optional<ModelRefusal> ModelRefusalOfCode(const ScrewState& s, std::int16_t code) {
    ModelRefusal refusal;
    if (code == kErrOldRotorDataOnly) {
        refusal = {kWarnOldRotorDataOnly, ConcernedModels(s, OnStandardRotorWithoutData)};
    } else if (code == kErrR134aOnRecords) {
        // Stages of series PN/R on the old rotor run on its records.
        refusal = {kWarnNoR134aOnOldRotor,
                   ConcernedModels(s, [](const std::string& series, const std::string&,
                                         const std::string& old) { return series == "PN/R" && old == "Y"; })};
    }
    // Covers two cases: a code with no model warning, and a known code for which no stage meets
    // the condition.
    if (refusal.models.empty()) return std::nullopt;
    return refusal;
}

std::string ShortModelLabel(std::string_view modelKey) {
    // Positions 10 and 11 are the first two port characters of a key made of frame, length and
    // port: "125L     MB " gives "125L MB".
    return std::string(Left(modelKey, 4)) + " " + std::string(Mid(modelKey, 10, 2));
}

std::string RefrigerantItem(std::int16_t index) {
    if (index == 0) return std::to_string(kRefrigerantCount);
    if (index >= 1 && index <= kRefrigerantCount) return std::string(kRefrigerants[index - 1]);
    return {};
}

std::int16_t RefrigerantListIndex(std::string_view refrigerant) {
    // Returns the 0-based position, one less than the index RefrigerantItem expects for the same
    // name.
    for (std::int16_t i = 0; i < kRefrigerantCount; ++i)
        if (kRefrigerants[i] == refrigerant) return i;
    return kRefrigerantCount;
}

std::string RefrigerantForData(const ScrewState& s, std::string_view refrigerant, std::string_view modelKey,
                               std::string_view profile) {
    // The eleventh character of the key is the second one of the port code, where B marks a
    // booster.
    const bool booster = Mid(modelKey, 11, 1) == "B";
    std::string data(refrigerant);
    // A profile not named here, or profile A with another kind, leaves the refrigerant unchanged.
    if (profile == "A") {
        if (s.gCalcKind == 3) {
            if (!IsOneOf(data, {"R12", "R22", "AMMONIA"})) data = "R22";
            // Tests the original name, because the line above has already turned these three into
            // R22. R134a thus goes to R22, then to R12, and on a booster back to R22, so the order
            // of the three steps matters.
            if (IsOneOf(refrigerant, {"R23", "R134a", "R142b"})) data = "R12";
            if (data == "R12" && booster) data = "R22";
        } else if (s.gCalcKind == 1 || s.gCalcKind == 2) {
            if (!IsOneOf(data, {"AMMONIA", "R22"})) data = "R22";
        }
    } else if (profile == "O") {
        if (!IsOneOf(data, {"R134a", "R22", "AMMONIA"})) data = "R22";
        // R134a is kept in this profile except on a booster port.
        if (booster && data == "R134a") data = "R22";
    } else if (profile == "Ylu") {
        if (!IsOneOf(data, {"R22", "AMMONIA", "R404A"})) data = "R22";
    }
    return data;
}

double SaturationTempAtLine(ScrewState& s, std::string_view refrigerant, std::string_view dataRefrigerant,
                            std::string_view line, double temperature, double pressure, double drop) {
    // With the same refrigerant the temperature already fits the data, and the library is not
    // called.
    if (dataRefrigerant == refrigerant) return temperature;
    double at = pressure;
    if (line == "Pd")
        at = pressure - drop;
    else if (line == "Ps")
        at = pressure + drop;
    // Two refrigerants boil at different temperatures under one pressure, so the pressure is held
    // and the temperature converted. For "Pd" at 15 with a drop of 0.5 the lookup is made at 14.5.
    return VelmicCalls(s).Ztemp(dataRefrigerant, at);
}

void DefaultOilProperties(double& specificHeat, double& density) {
    specificHeat = kDefaultOilSpecificHeat;
    density = kDefaultOilDensity;
}

std::string DefaultSingleSeries() {
    return "TDZ";
}

std::string DefaultLowStageSeries() {
    return "TDZ";
}

std::string DefaultCompoundSeries(const ScrewState& s) {
    if (s.gCalcKind == 1) return "C";
    if (s.gCalcKind == 2) return "PN/R";
    return {};
}

std::string DefaultCompoundModel() {
    return std::string(kDefaultCompoundModel);
}

std::string DefaultRefrigerant() {
    return "AMMONIA";
}

std::string DefaultVariantForSeries(std::string_view series) {
    // Padded to the six characters of a length code, which keeps later parts of a key in position.
    if (IsOneOf(series, {"TDZ", "V", "RW", "PN/R"})) return "L     ";
    return {};
}

std::string DefaultPortForSeries(const ScrewState& s, std::string_view series) {
    // Both values fill the three characters of a port code; the B in second place is what the
    // designation and the booster test look for.
    if (IsOneOf(series, {"TDZ", "V", "RW", "PN/R"})) return s.gLowStageBuild == -1 ? "MB " : "M  ";
    return {};
}

std::string DefaultSizeForSeries(std::string_view series, std::string_view oldRotor) {
    if (IsOneOf(series, {"TDZ", "V", "RW"})) return "160";
    if (series == "PN/R") {
        // Frame 125 is where the standard rotor's tables begin, so the default has data. A flag
        // other than "N" or "Y" gives an empty size.
        if (oldRotor == "N") return "125";
        if (oldRotor == "Y") return "160";
    }
    return {};
}

double DefaultOilTemperature(const ScrewState& s, std::string_view series, std::string_view d) {
    // The series decides before the refrigerant: ammonia gets 50 on RW but 40 elsewhere, and R404A
    // gets 60 on a large compound model but 50 on other machines.
    if (series == "RW" || series == "10T/11T") return 50;
    if (series == "C" && IsLargeCompoundModel(d)) return s.gRef == "AMMONIA" ? 40 : 60;
    return IsOneOf(s.gRef, {"R134a", "R404A", "R507A", "R410A"}) ? 50 : 40;
}

double DefaultOilPressureDiff(std::string_view series, std::string_view d) {
    if (series == "RW" || series == "10T/11T") return 0;
    // Needs both series C and one of the two large designations; other compound machines get the 2
    // below.
    if (series == "C" && IsLargeCompoundModel(d)) return 0;
    return 2;
}

}  // namespace verko::screw
