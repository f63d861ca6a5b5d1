#pragma once
// Performance-core tests start from the defaults of a calculation kind in a temporary
// program folder, in the Japanese or the English edition.

#include <gtest/gtest.h>

#include <string>

#include "screw/calc/program_state.h"
#include "screw/calc/tests/screw_folder_fixture.h"

namespace verko::screw::testing {

class CoreTest : public ScrewFolderTest {
  protected:
    // Defaults of `kind` with the pressures of the defaults derived; region "Pjpn" or "Pena".
    ScrewState& Defaults(std::int16_t kind, const char* region = "Pjpn") {
        WriteFile("dataenv.dat", std::string("Ejpn_Wjpn_") + region + "_Uvrk_Lfac\r\nTitle\r\n");
        ScrewState& s = S();
        s.gCalcKind = kind;
        InitCalcDefaults(s);
        return s;
    }
};

}  // namespace verko::screw::testing
