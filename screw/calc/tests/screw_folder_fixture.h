#pragma once
// Screw tests work on their own state in a temporary program folder that holds the two
// libraries; the state creates its library objects there.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>

#include "platform/testing/program_folder.h"
#include "recip/calc/settings.h"
#include "screw/calc/program_state.h"

namespace verko::screw::testing {

class ScrewFolderTest : public ::testing::Test {
  protected:
    void SetUp() override {
        folder_.AddLibrary("OviVelmicus150.so");
        folder_.AddLibrary("Ovirilous160.so");
        recip::SetProgramFolder(folder_.Path());
        state = std::make_unique<ScrewState>();
        state->UseClassLoader(&folder_.Classes());
    }
    void TearDown() override {
        state.reset();
        recip::SetProgramFolder({});
    }

    std::filesystem::path PathOf(std::string_view name) const { return folder_.Path() / std::string(name); }

    void WriteFile(std::string_view name, std::string_view bytes) const {
        std::ofstream out(PathOf(name), std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }

    ScrewState& S() { return *state; }

    std::unique_ptr<ScrewState> state;

  private:
    verko::testing::TempProgramFolder folder_;
};

}  // namespace verko::screw::testing
