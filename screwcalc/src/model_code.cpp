// Model codes and rotor geometry (the members of Rilo3).

#include "screwcalc/src/model_code.h"

#include <cmath>
#include <cstdlib>

#include "platform/runtime/checked_math.h"
#include "platform/runtime/number_semantics.h"

namespace verko::screwcalc {

namespace checked = rt::checked;

namespace {

// Builds and splits fixed-width model codes and derives rotor size, displacement, gear ratio and
// port volume ratio from them. A single-stage code has 13 characters: frame at 1 to 3, length code
// at 4 to 9, port code at 10 to 12 and a digit at 13. This template supplies the full length,
// because MidReplace overwrites but cannot lengthen. Compound codes are read differently, with the
// size at 1 to 4 and the speed code at 13 and 14. The pieces cut out by Mid are looked up in
// constant tables by exact comparison, padding blanks included, and no state is kept between
// calls.
constexpr std::string_view kTemplate = "123456789WXYZ";

// The cutting functions go on to compute start - 1 as an unsigned offset right after their tests,
// so they rely on this never returning.
[[noreturn]] void BadCut() {
    checked::Fault(rt::FaultKind::InvalidArgument, "invalid text cut");
}

// Text cut of the runtime: 1-based start, at most `length` characters; a start before the
// text or a negative length is refused, a start past its end gives "".
std::string Mid(std::string_view s, long start, long length) {
    // A negative length really occurs: K_S3 computes it from the position of an end mark, which is
    // 0 when the mark is absent.
    if (start < 1 || length < 0) BadCut();
    const auto from = static_cast<std::size_t>(start - 1);
    // Without this test substr would throw std::out_of_range for an offset beyond the end. Short
    // codes thus yield "" instead of an error.
    if (from >= s.size()) return {};
    return std::string(s.substr(from, static_cast<std::size_t>(length)));
}
// Takes the rest of the text from start on.
std::string Mid(std::string_view s, long start) {
    if (start < 1) BadCut();
    const auto from = static_cast<std::size_t>(start - 1);
    if (from >= s.size()) return {};
    return std::string(s.substr(from));
}

// Replacement in place: `piece` overwrites at most `length` characters of `target` from
// `start` and never lengthens it; a start past the end of the target is refused.
void MidReplace(std::string& target, long start, long length, std::string_view piece) {
    // Stricter than Mid: the start has to lie on an existing character, so an empty target is
    // refused. Testing start < 1 first keeps a negative value out of the unsigned cast.
    if (start < 1 || static_cast<std::size_t>(start) > target.size() || length < 0) BadCut();
    const auto from = static_cast<std::size_t>(start - 1);
    // The shortest of piece, length and remaining room decides. A piece shorter than its field
    // leaves the old characters behind it in place, which is why callers pad their codes with
    // blanks.
    std::size_t n = std::min(piece.size(), static_cast<std::size_t>(length));
    n = std::min(n, target.size() - from);
    target.replace(from, n, piece.substr(0, n));
}

// 1-based position of the first occurrence of `what`, 0 when there is none.
long InStr(std::string_view s, std::string_view what) {
    const std::size_t p = s.find(what);
    return p == std::string_view::npos ? 0 : static_cast<long>(p) + 1;
}

bool Holds(std::string_view s, std::string_view what) {
    return s.find(what) != std::string_view::npos;
}

// A number written as text, the whole text a number; anything else is refused.
double NumberOfText(std::string_view text) {
    // Only blanks at the ends are dropped; a blank inside the number makes the final length test
    // fail.
    std::size_t b = 0, e = text.size();
    while (b < e && text[b] == ' ') ++b;
    while (e > b && text[e - 1] == ' ') --e;
    std::string t(text.substr(b, e - b));
    std::size_t i = 0;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
    // Counts digits on both sides of the point together, so "5." and ".5" pass while "." and a
    // lone sign do not.
    std::size_t digits = 0;
    while (i < t.size() && t[i] >= '0' && t[i] <= '9') ++i, ++digits;
    if (i < t.size() && t[i] == '.') {
        ++i;
        while (i < t.size() && t[i] >= '0' && t[i] <= '9') ++i, ++digits;
    }
    if (digits == 0) checked::Fault(rt::FaultKind::InvalidArgument, "text is not a number");
    if (i < t.size() && (t[i] == 'E' || t[i] == 'e' || t[i] == 'D' || t[i] == 'd')) {
        // The exponent letter D is accepted in the input, but strtod knows only E, so the copy is
        // rewritten.
        t[i] = 'E';
        ++i;
        if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
        std::size_t expDigits = 0;
        while (i < t.size() && t[i] >= '0' && t[i] <= '9') ++i, ++expDigits;
        // strtod would read "1E" as 1 and stop at the letter; here an exponent without digits is
        // refused.
        if (expDigits == 0) checked::Fault(rt::FaultKind::InvalidArgument, "text is not a number");
    }
    // Refuses trailing text, and with it hexadecimal forms such as "0x1F" that strtod would
    // accept.
    if (i != t.size()) checked::Fault(rt::FaultKind::InvalidArgument, "text is not a number");
    // A well-formed text can still be too large: "1E999" becomes infinity in strtod, which Finite
    // has to catch.
    return checked::Finite(std::strtod(t.c_str(), nullptr));
}

struct RotorRow {
    std::string_view frame;
    double diameter;
    // The initializers in the table follow this field order, with LL last. A length of 0 means
    // that the frame has no rotor of that length code.
    double lengthL, lengthM, lengthS, lengthLL;
};

// Rotor diameter and rotor lengths [m] by frame and length code.
constexpr RotorRow kRotorGeometry[] = {
    {" 80", 0.0816, 0.135, 0, 0, 0},         //
    {"100", 0.102, 0.17, 0, 0, 0},           //
    {"125", 0.1275, 0.21, 0, 0.14, 0},       //
    {"160", 0.1632, 0.27, 0.225, 0.18, 0},   //
    {"200", 0.204, 0.337, 0.282, 0.225, 0},  //
    {"250", 0.255, 0.42, 0.352, 0.28, 0},    //
    {"320", 0.3213, 0.53, 0.443, 0.355, 0.627},
    {"400", 0.408, 0.675, 0.565, 0.45, 0},  //
    {"10 ", 0.099, 0, 0, 0.104, 0},         //
    {"11 ", 0.12, 0, 0, 0.126, 0},          //
};

// Splits a compound size into the frames of its two stages: "1612" has low-stage frame "160" and
// high-stage frame "125".
struct StageFrames {
    std::string_view size, low, high;
};
constexpr StageFrames kStageFrames[] = {
    {"1610", "160", "100"}, {"1612", "160", "125"}, {"2016", "200", "160"},
    {"2520", "250", "200"}, {"3225", "320", "250"},
};

// High-stage speed [rpm] by size code and speed code "51".."54", "61".."64".
struct StageSpeeds {
    std::string_view size;
    // Indexed in step with kSpeedCodes; 0 stands where no speed is listed for the code.
    double rpm[8];
};
// The order is tied to the rpm columns, so both have to change together. Size "1612" with speed
// code "62" is index 5 and gives 3150.
constexpr std::string_view kSpeedCodes[8] = {"51", "52", "53", "54", "61", "62", "63", "64"};
constexpr StageSpeeds kHighStageSpeed[] = {
    {"1610", {0, 2610, 3220, 3870, 0, 2610, 3160, 3870}},
    {"1612", {2950, 2610, 3610, 4350, 3550, 3150, 4350, 0}},
    {"2016", {2950, 0, 0, 0, 3550, 0, 0, 0}},
    {"2520", {2950, 0, 0, 0, 3550, 0, 0, 0}},
    {"3225", {2950, 0, 0, 0, 3550, 0, 0, 0}},
};

// Gear-ratio text by size code and speed code "52", "53", "54", "62", "63", "64".
struct GearRow {
    std::string_view size;
    std::string_view text[6];
};
// Indexes the text columns of kGearRatio in the same way. Codes "51" and "61" are absent and fall
// to the "1.0" of GearRatioText.
constexpr std::string_view kGearSpeedCodes[6] = {"52", "53", "54", "62", "63", "64"};
constexpr GearRow kGearRatio[] = {
    {"1610", {"1.809", "2.220", "2.667", "1.491", "1.809", "2.220"}},
    {"1612", {"1.809", "1.220", "1.472", "1.809", "1.220", "1.0"}},
};

bool CannotHaveBoosterPort(std::string_view seri, std::string_view d) {
    return seri == "RW" || (seri == "PN/R" && d == "125");
}

}  // namespace

// Compares the whole designation, so a longer code that merely begins with a listed model does not
// match. K_S1 makes its own comparison on the first four characters.
bool IsLargeCompoundModel(std::string_view designation) {
    for (std::string_view m : LargeCompoundModels)
        if (designation == m) return true;
    return false;
}

// This and the five cutters below rest on the fixed positions of a single-stage code. A code that
// ends before the position gives "" and one that ends within the field gives a shorter piece;
// neither is an error.
std::string FrameOf(std::string_view model) {
    return Mid(model, 1, 3);
}
// The piece keeps its padding, so the length L reads as "L     ", the form that
// LookupRotorGeometry compares with.
std::string LengthCodeOf(std::string_view model) {
    return Mid(model, 4, 6);
}
std::string PortCodeOf(std::string_view model) {
    return Mid(model, 10, 3);
}
std::string PortLetterOf(std::string_view model) {
    return Mid(model, 10, 1);
}
std::string BoosterMarkOf(std::string_view model) {
    return Mid(model, 11, 1);
}
std::string FrequencyDigitOf(std::string_view model) {
    return Mid(model, 13, 1);
}

// Finds the power of ten that turns the wanted digits into a whole number, rounds there and scales
// back. Three digits of 1234.5 with "Off": k becomes 4, the scale 10, and 123.45 + 0.5 is cut to
// 123, giving 1230.
double RoundSignificantByMode(std::int16_t digits, double value, std::string_view mode) {
    if (digits < 1) return value;
    // Zero has no leading digit: multiplied by 10 it stays below 0.1 and would run into the step
    // bound.
    if (value == 0) return value;
    // An infinite value would never come down to 1 by division, so it is stopped before the loops.
    checked::Finite(value);
    // A finite double needs at most some 330 steps either way; the bound only guards that.
    constexpr int kMaxSteps = 400;
    const double c = std::fabs(value);
    int k = 0;
    double scale = 0;
    if (c > 0.1) {
        for (double t = c; t > 1; t /= 10)
            if (++k > kMaxSteps) checked::NoConvergence("significant-digit scale");
        scale = checked::Pow(10, k - digits);
    } else {
        // For small values k counts the zeros after the decimal point: 0.0123 takes one step, and
        // three digits give a scale of 0.0001.
        for (double t = c; t < 0.1; t *= 10)
            if (++k > kMaxSteps) checked::NoConvergence("significant-digit scale");
        scale = checked::Pow(10, -(digits + k));
    }
    // Stays 0, and so does the result, when mode is none of the spellings tested below.
    double r = 0;
    if (mode == "Off" || mode == "OFF" || mode == "off") {
        r = checked::Finite(rt::Int(checked::Div(c, scale) + 0.5) * scale);
    } else if (mode == "Up" || mode == "UP" || mode == "up") {
        r = checked::Finite(rt::Int(checked::Div(c, scale) + 0.999999999999999) * scale);
    } else if (mode == "Down" || mode == "DOWN" || mode == "down") {
        r = checked::Finite(rt::Int(checked::Div(c, scale)) * scale);
    }
    // Rounding worked on the magnitude, so "Up" moves a negative value away from zero and "Down"
    // towards it.
    return value < 0 ? -r : r;
}

// Both outputs are cleared first, so an unknown frame leaves two zeros and a known frame with an
// unlisted length code leaves only the length at 0. "320LL    M   " gives 0.3213 and 0.627.
void LookupRotorGeometry(std::string_view model, double& diameter, double& length) {
    diameter = 0;
    length = 0;
    const std::string frame = FrameOf(model);
    const std::string code = LengthCodeOf(model);
    for (const RotorRow& row : kRotorGeometry) {
        if (row.frame != frame) continue;
        diameter = row.diameter;
        if (code == "L     ") length = row.lengthL;
        if (code == "M     ") length = row.lengthM;
        if (code == "S     ") length = row.lengthS;
        if (code == "LL    ") length = row.lengthLL;
        return;
    }
}

double GetRotorDiameter(std::string_view model) {
    double diameter = 0, length = 0;
    LookupRotorGeometry(model, diameter, length);
    return diameter;
}

// Computes a * d^3 * (length / d) * rpm * 60, which is cubic metres per hour for lengths in
// metres. Profile "O", "160L     M   " and 2950 rpm: 0.489 * 0.1632^2 * 0.27 * 2950 * 60 is about
// 622.4, returned as 622.
double CalcRotorDisplacement(std::string_view profile, std::string_view model, double rpm) {
    // An unlisted profile keeps the factor at 0, so with a known frame the displacement is 0.
    double a = 0;
    if (profile == "A") a = 0.486;
    if (profile == "O") a = 0.489;
    if (profile == "Ylu-10T") a = 0.465;
    if (profile == "Ylu-11T") a = 0.453;
    double d = 0, lr = 0;
    LookupRotorGeometry(model, d, lr);
    // Evaluated in this order: an unknown frame divides by a zero diameter.
    const double vth = checked::Finite(
        checked::Finite(checked::Div(a * checked::Pow(d, 3) * lr, d) * checked::Finite(rpm)) * 60);
    return RoundSignificantByMode(3, vth, "OFF");
}

// Lays the three pieces over the template. "160", "L     " and "M  " give "160L     M   "; an
// unpadded "L" would leave the template's 56789 standing behind it.
std::string ComposeModelCode(std::string_view frame, std::string_view lengthCode, std::string_view portCode) {
    std::string code(kTemplate);
    MidReplace(code, 1, 3, frame);
    MidReplace(code, 4, 6, lengthCode);
    MidReplace(code, 10, 3, portCode);
    // Clears the digit position, so a composed code never carries a frequency digit.
    MidReplace(code, 13, 1, " ");
    return code;
}

// The port has to be padded to three characters: "L  " gives 2.63, but a bare "L" takes the
// default 3.65, as does any unlisted port.
double NominalViOfPort(std::string_view p) {
    if (p == "L  " || p == "LB ") return 2.63;
    if (p == "M  " || p == "MB ") return 3.65;
    if (p == "H  ") return 5.8;
    if (p == "K  " || p == "KB ") return 2.2;
    if (p == "J  " || p == "JB ") return 2.0;
    return 3.65;
}

std::string GearRatioText(std::string_view compoundCode) {
    const std::string size = Mid(compoundCode, 1, 4);
    const std::string speed = Mid(compoundCode, 13, 2);
    for (const GearRow& row : kGearRatio) {
        if (row.size != size) continue;
        for (int i = 0; i < 6; ++i)
            if (kGearSpeedCodes[i] == speed) return std::string(row.text[i]);
    }
    // Means no gearing; the two speed functions below treat exactly this text as a ratio that
    // changes nothing.
    return "1.0";
}

// Only the series "TDZ" and "C" are geared. The text is parsed solely for those and only when it
// differs from "1.0", so an unreadable ratio causes no failure for other series.
double MultiplyBySpeedRatio(std::string_view seri, std::string_view speedReg, double rpmNK) {
    if ((seri == "TDZ" || seri == "C") && speedReg != "1.0")
        return checked::Finite(rpmNK * NumberOfText(speedReg));
    return rpmNK;
}

double DivideBySpeedRatio(std::string_view seri, std::string_view speedReg, double rpm) {
    // Goes through the checked division because a ratio text such as "0" parses without complaint.
    if ((seri == "TDZ" || seri == "C") && speedReg != "1.0") return checked::Div(rpm, NumberOfText(speedReg));
    return rpm;
}

// From here to K_S2 the port, series and flag strings are set.
void ChooseBoosterPort(bool FlgAny, bool Flgprin, const std::string& Seri, const std::string& D,
                       const std::string& L, double Pd, double Ps, std::string& Model, std::string& P,
                       bool& FlgAns, std::string& FlgErr) {
    // Answers are set before the first possible exit, so the "Y1" return below reports false and
    // leaves P and Model as they came.
    FlgAns = false;
    FlgErr = "N";
    const std::string entry = P;
    const bool noBooster = CannotHaveBoosterPort(Seri, D);
    if (Mid(P, 2, 1) == "B" && noBooster) {
        FlgErr = "Y1";
        return;
    }
    // The booster mark needs Ps at most 2.5 and Pd at most 7, both inclusive, unless Flgprin
    // forces it. P must have at least two characters, or MidReplace refuses.
    MidReplace(P, 2, 1, ((Ps <= 2.5 && Pd <= 7) || Flgprin) ? "B" : " ");
    // With FlgAny the caller's port wins over the pressure rule, and FlgAns then reports the mark
    // it already had.
    if (FlgAny) P = entry;
    FlgAns = Mid(P, 2, 1) == "B";
    // Reached only when the rule above added the mark, since a mark on entry has already returned
    // "Y1". Model is still composed, with the mark in it.
    if (FlgAns && noBooster) FlgErr = "Y2";
    Model = ComposeModelCode(D, L, P);
}

void K_B(bool& FlgAny, bool& Flgprin, std::string& Seri, std::string& D, std::string& L, double& Pd,
         double& Ps, std::string& Model, std::string& P, bool& FlgAns, std::string& FlgErr) {
    ChooseBoosterPort(FlgAny, Flgprin, Seri, D, L, Pd, Ps, Model, P, FlgAns, FlgErr);
}

// Model and Profile change places in the forwarded call.
double RO(std::string& Model, std::string& Profile, double& Rpm) {
    return CalcRotorDisplacement(Profile, Model, Rpm);
}

double Vi(std::string P) {
    return NominalViOfPort(P);
}

// Splits a compound code into two single-stage codes and looks up the high-stage speed. "1612LS
// MBH 61" gives "160L     MB 6", "125S     H  6" and 3550. An unknown size leaves the template in
// both codes, apart from the digit, and Rpm at 0.
void K_S1(std::string& Model, std::string& ModelL, std::string& ModelH, double& Rpm) {
    Rpm = 0;
    ModelL = kTemplate;
    ModelH = kTemplate;
    const std::string size = Mid(Model, 1, 4);
    bool large = false;
    for (std::string_view m : LargeCompoundModels)
        if (size == m.substr(0, 4)) large = true;
    if (large) {
        // A dash and twelve blanks keep the length of 13 for models that are not split.
        ModelL = "-" + std::string(12, ' ');
        ModelH = ModelL;
    } else {
        for (const StageFrames& f : kStageFrames) {
            if (f.size != size) continue;
            // Low-stage letters come from position 5 for the length and 9 to 10 for port and
            // booster mark; the high stage uses 6 and 11. The blanks bring each code to 13
            // characters.
            ModelL = std::string(f.low) + Mid(Model, 5, 1) + "     " + Mid(Model, 9, 2) + "  ";
            ModelH = std::string(f.high) + Mid(Model, 6, 1) + "     " + Mid(Model, 11, 1) + "   ";
            const std::string speed = Mid(Model, 13, 2);
            for (const StageSpeeds& s : kHighStageSpeed) {
                if (s.size != size) continue;
                for (int i = 0; i < 8; ++i)
                    if (kSpeedCodes[i] == speed) Rpm = s.rpm[i];
            }
            break;
        }
    }
    if (!IsLargeCompoundModel(Model)) {
        const std::string digit = Mid(Model, 13, 1);
        // Needs a thirteenth character in both codes, so a compound code too short to fill the
        // pieces above is refused here.
        MidReplace(ModelL, 13, 1, digit);
        MidReplace(ModelH, 13, 1, digit);
    }
}

// Derives series and flag from the frame alone; an unlisted frame leaves both as the caller passed
// them. ViNom is replaced by the port's nominal value unless FlgAVi is "Y".
void K_S2(std::string& Model, std::string& P, std::string& FlgAVi, std::string& Seri, std::string& FlgOldPNR,
          double& ViNom) {
    const std::string frame = FrameOf(Model);
    if (frame == "100") {
        Seri = "PN/R";
        FlgOldPNR = "Y";
    } else if (frame == "125" || frame == "320" || frame == "400") {
        Seri = "PN/R";
        FlgOldPNR = "N";
    } else if (frame == "160" || frame == "200" || frame == "250") {
        Seri = "TDZ";
        FlgOldPNR = "N";
    }
    if (FlgAVi != "Y") ViNom = NominalViOfPort(P);
}

std::string K_RH(std::string& Seri, std::string& FlgOldPNR) {
    if (Seri == "TDZ" || Seri == "V" || Seri == "RW") return "O";
    if (Seri == "10T/11T") return "Ylu";
    // The flag matters only for the remaining series. K_S2 sets it to "Y" for frame "100", which
    // leads to "A".
    return FlgOldPNR == "Y" ? "A" : "O";
}

std::string K_G(std::string& D, std::string& L, std::string& P) {
    return ComposeModelCode(D, L, P);
}

// Splits a model name by rules that depend on the series, then composes the fixed-width code. In
// cycle 2, "TDZ" with "160VLD-H" gives D "160", L from position 5 up to the D, port "H  " and
// Model "160L     H   ".
void K_S3(std::int16_t& Cycle, std::string& TmpSeri, std::string& TmpModel, std::string& Seri,
          std::string& Model, std::string& D, std::string& L, std::string& P, std::string& SpeedReg) {
    Seri = TmpSeri;
    if (Cycle == 1) {
        D = TmpModel;
        SpeedReg = "1.0";
    } else if (Cycle == 2 || Cycle == 3) {
        const std::string& m = TmpModel;
        if (TmpSeri == "TDZ" || TmpSeri == "PN/R") {
            D = Mid(m, 1, 3);
        } else if (TmpSeri == "RW") {
            D = Mid(m, 3, 3);
        } else if (TmpSeri == "10T/11T") {
            // The blank makes a three-character frame such as "10 ", as the rotor table spells it.
            D = Mid(m, 1, 2) + " ";
        }

        // The rotor-length letters run from a start position up to an end mark.
        long start = 0;
        std::string_view mark;
        if (TmpSeri == "TDZ") {
            start = 5;
            // The order of the tests matters: an asterisk ends the letters before R is considered,
            // and D serves only when neither occurs.
            mark = Holds(m, "*") ? "*" : Holds(m, "R") ? "R" : "D";
        } else if (TmpSeri == "PN/R") {
            start = 4;
            mark = Holds(m, "*") ? "*" : "U";
        } else if (TmpSeri == "RW") {
            start = 6;
            mark = "-";
        } else if (TmpSeri == "10T/11T") {
            start = 3;
            mark = "-";
        }
        // The end mark itself is left out. If it is missing, InStr gives 0, the length turns
        // negative and Mid refuses the name.
        if (start > 0) L = Mid(m, start, InStr(m, mark) - start);
        // Together with the next line this pads one or two letters to six characters: "L" gets two
        // and three blanks, "LL" one and three.
        L += L.size() == 1 ? "  " : " ";
        L += "   ";

        const long dash = InStr(m, "-");
        P = dash > 0 ? Mid(m, dash + 1, 1) : Mid(m, 1, 1);
        P += Holds(m, "Boo") ? "B " : "  ";

        // The ratio starts one digit before the first point and runs to the end of the name, so a
        // name ending in "1.5" gives "1.5". A name with R but no point is refused.
        if (TmpSeri == "TDZ" && Holds(m, "R"))
            SpeedReg = Mid(m, InStr(m, ".") - 1);
        else
            SpeedReg = "1.0";
    }
    // Runs for every value of Cycle, so outside 1 to 3 it uses D, L and P as passed in.
    Model = ComposeModelCode(D, L, P);
}

double K_MK(std::string& Seri, std::string& SpeedReg, double& RpmNK) {
    return MultiplyBySpeedRatio(Seri, SpeedReg, RpmNK);
}

double K_NK(std::string& Seri, std::string& SpeedReg, double& Rpm) {
    return DivideBySpeedRatio(Seri, SpeedReg, Rpm);
}

std::string K_SH(std::string& Model) {
    return GearRatioText(Model);
}

}  // namespace verko::screwcalc
