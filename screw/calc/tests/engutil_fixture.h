#pragma once
// Screw tests that convert, round or compute compression work: the engineering-utility
// library in a temporary program folder, the program's three objects made there.

#include <gtest/gtest.h>

#include "platform/testing/program_folder.h"
#include "screw/calc/engutil_objects.h"

namespace verko::screw::testing {

class EngUtilTest : public ::testing::Test {
  protected:
    void SetUp() override {
        folder_.AddLibrary("EngUtil.so");
        UseEngUtilLoader(&folder_.Classes());
    }
    // The objects go before the folder and the loader that made them.
    void TearDown() override { UseEngUtilLoader(nullptr); }

    verko::testing::TempProgramFolder folder_;
};

}  // namespace verko::screw::testing
