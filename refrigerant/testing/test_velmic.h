#pragma once
// The refrigerant object of a test program: one OVIVelmic object, created by class
// identifier from a temporary program folder that holds the library.

#include "refrigerant/ovivelmic.h"

namespace verko::testing {

refrigerant::_OVIVelmic& TestVelmic();

}  // namespace verko::testing
