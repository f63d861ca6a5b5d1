#pragma once
// The password route of the in-house functions.

#include <cstdint>

namespace verko::recip {

// Asks for the service password of `request` (10 first option menu, 11 second option
// menu, 12 settings dialog of the start window) in the modal password dialog. True when
// it was accepted; `gPasswordMode` is 0 again afterwards, whatever the answer.
bool RunPasswordRoute(std::int16_t request);

}  // namespace verko::recip
