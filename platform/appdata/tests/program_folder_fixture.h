#pragma once
// Tests of the settings and words files work in a temporary program folder and record
// the file problems the program would show.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "platform/appdata/app_state.h"
#include "platform/appdata/settings.h"
#include "platform/testing/program_folder.h"

namespace verko::appdata {

// The user file the tests work on: the reciprocating program's.
inline constexpr std::string_view kUserFileName = "Tarvel.dat";

}  // namespace verko::appdata

namespace verko::appdata::testing {

class ProgramFolderTest : public ::testing::Test {
  protected:
    // Every test starts and ends with the program state of a program just started.
    void SetUp() override {
        App().Reset();
        SetProgramFolder(folder_.Path());
        SetFileProblemHandler([this](const FileProblem& problem) { problems.push_back(problem); });
    }
    void TearDown() override {
        SetFileProblemHandler({});
        SetProgramFolder({});
        App().Reset();
    }

    std::filesystem::path PathOf(std::string_view name) const { return folder_.Path() / std::string(name); }

    void WriteFile(std::string_view name, std::string_view bytes) const {
        std::ofstream out(PathOf(name), std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }

    std::string ReadFile(std::string_view name) const {
        std::ifstream in(PathOf(name), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    // Names of the files in the folder (a leftover temporary file shows here).
    std::vector<std::string> FileNames() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder_.Path()))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    std::vector<FileProblem> problems;

  private:
    verko::testing::TempProgramFolder folder_;
};

}  // namespace verko::appdata::testing
