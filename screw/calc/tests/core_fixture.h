#pragma once
// Performance-core tests start from the defaults of a calculation kind in a temporary
// program folder, in the Japanese or the English edition.

#include <gtest/gtest.h>

#include <string>

#include "platform/testing/program_folder.h"
#include "screw/calc/calc_error.h"
#include "screw/calc/engutil_objects.h"
#include "screw/calc/program_state.h"
#include "screw/calc/tests/screw_folder_fixture.h"
#include "screw/calc/velmic_calls.h"

namespace verko::screw::testing {

// Expects a numbered failure of `run`, with gErrorCode set to it.
template <typename Run>
void ExpectCalcErrorCode(ScrewState& s, std::int16_t code, Run run) {
    try {
        run();
        ADD_FAILURE() << "no error, expected code " << code;
    } catch (const CalcError& e) {
        EXPECT_EQ(e.Code(), code);
        EXPECT_EQ(s.gErrorCode, code);
    }
}

class CoreTest : public ScrewFolderTest {
  protected:
    void SetUp() override {
        ScrewFolderTest::SetUp();
        engutilFolder_.AddLibrary("EngUtil.so");
        UseEngUtilLoader(&engutilFolder_.Classes());
    }
    // The utility objects go before the folder and the loader that made them.
    void TearDown() override {
        UseEngUtilLoader(nullptr);
        ScrewFolderTest::TearDown();
    }

    // Defaults of `kind` with the pressures of the defaults derived; region "Pjpn" or "Pena".
    ScrewState& Defaults(std::int16_t kind, const char* region = "Pjpn") {
        WriteFile("dataenv.dat", std::string("Ejpn_Wjpn_") + region + "_Uvrk_Lfac\r\nTitle\r\n");
        ScrewState& s = S();
        s.gCalcKind = kind;
        InitCalcDefaults(s);
        return s;
    }

    // Pressures of the operating point from its temperatures, as the screen derives them.
    void DerivePressures(ScrewState& s) { DerivePointPressures(s); }

    template <typename Run>
    void ExpectCalcError(ScrewState& s, std::int16_t code, Run run) {
        ExpectCalcErrorCode(s, code, run);
    }

  private:
    verko::testing::TempProgramFolder engutilFolder_;
};

}  // namespace verko::screw::testing
