/*
 * Turns options and numbers into what the screens show: diagram lines, warning numbers, window
 * positions, colours and short texts. The functions keep no state of their own, and those given a
 * ScrewState only read it, so they can be called in any order. The diagram functions build on the
 * kind text, which is matched as a whole, so a changed word there also changes which lines are
 * drawn.
 */
#include "screw/screens/screen_rules.h"

#include <charconv>
#include <cmath>

#include "screw/calc/language_texts.h"

namespace verko::screw {

namespace {

// Columns count from 1. The length test keeps substr from throwing on a short line, which gives an
// empty or shortened field instead.
std::string_view Field(std::string_view line, std::size_t column, std::size_t length) {
    if (line.size() < column) return {};
    return line.substr(column - 1, length);
}

}  // namespace

// gOilCoolD is asked first and wins if both oil coolings are "Y". With only gOilCoolA at "Y", a
// port load of 0.1 and economizer "N", the result is "AquWithSL".
std::string SingleDiagramKind(const ScrewState& s) {
    std::string kind = s.gOilCoolD == "Y" ? "Dxoc" : s.gOilCoolA == "Y" ? "Aqu" : "Water";
    if (s.gPortLoad > 0 && s.gEconomizer == "N") kind += "WithSL";
    return kind;
}

std::string CompoundDiagramKind(const ScrewState& s) {
    std::string kind = s.gOilCoolD == "Y" ? "Dxoc" : "Water";
    if (s.gPortLoad > 0 && s.gEconomizer == "N") kind += "WithSL";
    return kind;
}

std::optional<std::array<bool, 8>> SingleDiagramLines(const ScrewState& s) {
    const std::string kind = SingleDiagramKind(s);
    //                                ConB   ExpB   EvaB   ExpC   ExpD   Int    Pm     AqaA
    if (s.gEconomizer == "N") {
        if (kind == "Water") return std::array<bool, 8>{false, false, false, true, true, false, false, false};
        if (kind == "Aqu") return std::array<bool, 8>{false, false, false, true, true, false, false, true};
        if (kind == "AquWithSL")
            return std::array<bool, 8>{false, false, false, true, true, true, true, true};
        // Reached by "WaterWithSL", "Dxoc" and "DxocWithSL", which share one picture.
        return std::array<bool, 8>{false, false, false, true, true, true, true, false};
    }
    if (s.gEconomizer == "Y") {
        // A side load never splits the economizer picture: the kind has no "WithSL" here.
        if (kind == "Aqu") return std::array<bool, 8>{true, true, true, true, false, true, true, true};
        return std::array<bool, 8>{true, true, true, false, false, true, true, false};
    }
    // An economizer setting other than "Y" or "N" selects no picture.
    return std::nullopt;
}

std::array<bool, 8> CompoundDiagramLines(const ScrewState& s) {
    //                   Prs    PrsH   PrsL   ConB   ExpB   ExpC   EvaB   Int
    if (s.gEconomizer == "Y") return {false, true, true, true, true, false, true, true};
    // Only plain "Water" gets the single linPrs; oil cooling or a side load splits it into linPrsH
    // and linPrsL.
    if (CompoundDiagramKind(s) == "Water") return {true, false, false, false, false, true, false, false};
    return {false, true, true, false, false, true, false, true};
}

// The same code can mean different warnings on the two screens, so `compound` must match the
// screen that calculated. Codes 10 and 11 are those of the two-stage motor check: 79 for a single
// point, 80 for a loop point.
std::int16_t WarningForErrorCode(bool compound, std::int16_t code) {
    switch (code) {
        case 1:
            return 45;
        case 2:
            return compound ? 64 : 47;
        case 3:
            return compound ? 46 : 64;
        case 4:
            return compound ? 64 : 26;
        case 5:
            return 24;
        case 6:
            return 25;
        case 7:
            return 77;
        case 8:
            return compound ? 64 : 78;
        case 9:
            return compound ? 64 : 43;
        case 10:
            return compound ? 79 : 64;
        case 11:
            return compound ? 80 : 64;
        case 14:
            return compound ? 64 : 89;
        default:
            return 64;
    }
}

// The order matters: 101.5 rounds to 102 and gives 51 with divisor 2, while 100.5 rounds to 100
// and gives 50. A negative value moves toward zero, so -3 gives -1.
long WholeTwipsDiv(double value, long divisor) {
    // nearbyint rounds half to even in the default rounding mode; "/" truncates toward zero.
    return static_cast<long>(std::nearbyint(value)) / divisor;
}

TwipsCorner CenterFormCorner(double screenWidth, double screenHeight, double formWidth, double formHeight) {
    return {static_cast<double>(WholeTwipsDiv(screenWidth - formWidth, 2)),
            static_cast<double>(WholeTwipsDiv(screenHeight - formHeight, 2))};
}

TwipsCorner UpperFormCorner(double screenWidth, double screenHeight, double formWidth, double formHeight) {
    // Not rounded to whole twips, unlike the centred corner. A free height of 5000 puts the top at
    // 2000.
    return {(screenWidth - formWidth) / 2, (screenHeight - formHeight) / 5 * 2};
}

TwipsCorner ResultWindowCorner(double screenLeft, double screenTop, double screenWidth, double screenHeight,
                               int n) {
    // The step is cut to whole twips before it is multiplied, so windows stay evenly spaced: a
    // width of 12050 gives steps of 150, and window 3 lies 450 to the right.
    return {screenLeft + static_cast<double>(WholeTwipsDiv(screenWidth, 80) * n),
            screenTop + static_cast<double>(WholeTwipsDiv(screenHeight, 40) * n)};
}

std::uint32_t EqualityColor(double a, double b) {
    return a == b ? kGreen : kBlack;
}

std::string WindowNumberText(int n) {
    return "   # " + std::to_string(n);
}

std::string TextAfterHash(std::string_view caption) {
    const std::size_t hash = caption.find('#');
    // "   # 3" gives " 3" with its blank, so texts compared through this function need the same
    // spacing after the "#".
    const std::string_view rest = hash == std::string_view::npos ? caption : caption.substr(hash + 1);
    return std::string(rest.substr(0, 10));
}

std::string EditionLabelText(const ScrewState& s) {
    const std::string_view region = Field(s.gEnvLine, 11, 4);
    std::string text;
    if (region == "Pjpn")
        text = CaptionText(s, 48);
    else if (region == "Pena")
        text = CaptionText(s, 49);
    if (s.gIndicateFactors == 0) text += "*";
    return text;
}

int ProgressBarValue(int percent) {
    // The bar stops at 99, even when 100 percent is reported.
    return percent < 100 ? percent : 99;
}

std::optional<double> ReadNumber(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() &&
           (text.back() == ' ' || text.back() == '\t' || text.back() == '\r' || text.back() == '\n'))
        text.remove_suffix(1);
    // from_chars accepts a leading "-" but not a "+", so the plus is removed beforehand.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return std::nullopt;
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be used up, so "1,5" and "12 kW" are refused. from_chars also reads
    // "inf" and "nan", which the last test turns away.
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

}  // namespace verko::screw
