/*
 * Builds small text pieces for a report and takes a model selection entry apart. The title marker
 * and the tab-joined rows are returned as new strings, while the parsing side works in place: each
 * call of TakeBlankToken shortens the caller's line, so the order of the calls decides which word
 * becomes which value.
 */
#include "recip/calc/points/report_texts.h"

#include <stdexcept>

#include "platform/appdata/settings.h"
#include "platform/appdata/words.h"
#include "platform/runtime/number_semantics.h"
#include "recip/shared_layers.h"

namespace verko::recip {
namespace {

std::string_view CatalogueLetter(std::string_view regionWord) {
    if (regionWord == "Plab") return "N";
    if (regionWord == "Pjpn") return "J";
    if (regionWord == "Pusa") return "U";
    if (regionWord == "Peur") return "E";
    if (regionWord == "Paus") return "A";
    return "";
}

// The comparison is exact, and both results are one character wide, so the marker keeps its
// layout.
std::string_view FactorFlag(float factor) {
    return factor == 1.0f ? " " : "*";
}

}  // namespace

// With factors 1.0 and 0.98 and region field "Peur" the result is "< TitleE*>"; an unlisted region
// adds no letter.
std::string BuildTitleMarker(float volEffFactor, float shaftPowerFactor, std::string_view environmentText) {
    std::string marker = "<";
    marker += FactorFlag(volEffFactor);
    marker += "Title";
    marker += CatalogueLetter(RegionField(environmentText));
    marker += FactorFlag(shaftPowerFactor);
    marker += ">";
    return marker;
}

std::string OilCoolerTypeText(std::int16_t directExpansion, std::int16_t waterCooled) {
    if (directExpansion != 0 && waterCooled == 0) return MainText(83);
    if (directExpansion == 0 && waterCooled != 0) return MainText(84);
    if (directExpansion == 0 && waterCooled == 0) return MainText(85);
    return "";
}

// The tab precedes each cell, so a row label can be put directly in front.
std::string JoinWithTabs(std::span<const std::string> cells, std::int16_t n) {
    std::string row;
    if (n <= 0) return row;
    if (static_cast<std::size_t>(n) > cells.size())
        throw std::out_of_range("JoinWithTabs: fewer cells than asked for");
    for (std::int16_t i = 0; i < n; ++i) {
        row += '\t';
        row += cells[i];
    }
    return row;
}

std::string RepeatWithTabs(std::string_view value, std::int16_t n) {
    std::string row;
    for (std::int16_t i = 0; i < n; ++i) {
        row += '\t';
        row += value;
    }
    return row;
}

// Without a blank both strings stay unchanged; a leading blank yields an empty token.
void TakeBlankToken(std::string& line, std::string& token) {
    const std::size_t p = line.find(' ');
    if (p == std::string::npos) return;
    token = line.substr(0, p);
    line.erase(0, p + 1);
}

// "6 AB x 1450 " gives 6 cylinders, series "AB" and speed 1450, and leaves `entry` empty. The
// speed needs its trailing blank, otherwise the token is still "x".
void ParseModelSelection(std::string& entry, std::string& series, std::int16_t& cylinders, float& speed) {
    // One working token: a missing blank leaves the previous token in place.
    std::string token;
    TakeBlankToken(entry, token);
    // A count beyond the 16-bit range names no model.
    cylinders = rt::CInt(rt::Val(token)).value_or(0);
    TakeBlankToken(entry, token);
    series = token;
    TakeBlankToken(entry, token);  // the word between series and speed
    TakeBlankToken(entry, token);
    speed = rt::CSng(rt::Val(token)).value_or(0.0f);
}

}  // namespace verko::recip
