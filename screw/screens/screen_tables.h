#pragma once
// The controls and menus of the two calculation screens, as tables in twips of the client
// area (children of the compressor frame in twips of the frame).

#include <span>

#include "screw/screens/form_tables.h"

namespace verko::screw {

std::span<const ControlSpec> SingControls();
std::span<const ControlSpec> CompControls();
std::span<const MenuSpec> SingMenus();
std::span<const MenuSpec> CompMenus();

}  // namespace verko::screw
