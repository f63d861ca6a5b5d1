#pragma once
// The reciprocating program's own files in the program folder.

#include <string_view>

namespace verko::recip {

// The user file: record 1 the start-up settings, the further records explanation notes.
inline constexpr std::string_view kUserFileName = "Tarvel.dat";

}  // namespace verko::recip
