#pragma once
// Small texts of the report file and of the model search: the title marker on line 1
// of the report, the oil-cooler type of the result label, TAB-separated report rows, and
// taking a model-search entry apart again.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace verko::recip {

// "<", the efficiency flag, "Title", the catalogue letter, the power flag, ">". A flag is
// a blank when its factor is exactly 1 and "*" otherwise; the letter comes from the
// region word of the environment text ("Plab" N, "Pjpn" J, "Pusa" U, "Peur" E, "Paus" A)
// and is left out for any other word. The printer reads characters 2, 8 and 9.
std::string BuildTitleMarker(float volEffFactor, float shaftPowerFactor, std::string_view environmentText);

// Main text 83 for a direct-expansion cooler, 84 for a water-cooled one, 85 when neither
// flag is set, and an empty text when both are.
std::string OilCoolerTypeText(std::int16_t directExpansion, std::int16_t waterCooled);

// One TAB before each of the first n cells: cells[0] is element 1 of the row's cells.
// n <= 0 gives an empty text; n beyond the cells is a programming error (std::out_of_range).
std::string JoinWithTabs(std::span<const std::string> cells, std::int16_t n);
// n times one TAB followed by `value`; n <= 0 gives an empty text.
std::string RepeatWithTabs(std::string_view value, std::int16_t n);

// Splits `line` at its first blank: `token` gets what stands before it and `line` keeps
// what follows. A line without a blank leaves both as they were.
void TakeBlankToken(std::string& line, std::string& token);

// A model-search entry: cylinders (or code), series, a skipped word, speed, further text,
// separated by blanks. The entry keeps only the text after its fourth blank; an entry
// with fewer blanks repeats the last token found.
void ParseModelSelection(std::string& entry, std::string& series, std::int16_t& cylinders, float& speed);

}  // namespace verko::recip
