#pragma once
// The reciprocating program is written on the shared application layer (platform/appdata:
// words, settings, customize and user files, units and formatting) and, in its Qt
// targets, on the forms kit (platform/forms): their names are used here unqualified, as
// the program's own.

namespace verko::appdata {}
namespace verko::forms {}

namespace verko::recip {
using namespace verko::appdata;
using namespace verko::forms;
}  // namespace verko::recip
