#pragma once
// Tests work in a temporary program folder, never in the build's own: a folder with
// copies of the automation libraries, registered there by their own entry points.

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/automation/class_loader.h"

namespace verko::testing {

class TempProgramFolder {
  public:
    TempProgramFolder();
    ~TempProgramFolder();
    TempProgramFolder(const TempProgramFolder&) = delete;
    TempProgramFolder& operator=(const TempProgramFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    // Copies a library of the build's program folder in and registers it; the build's library
    // probe comes with the first, as the programs of a folder try each library before loading it.
    void AddLibrary(const std::string& fileName);
    // Copies a file of the build's program folder in: installation data as shipped (see
    // ShippedDataFolder), anything else (a program, settings) as the build's folder holds it.
    void AddFile(const std::string& fileName);
    // The folder's loader; its first use puts the library probe in the folder too.
    automation::ClassLoader& Classes();
    // For a folder kept for the whole test program (its libraries stay loaded to the end):
    // its files are removed when the program ends, so no run leaves folders behind.
    void RemoveWhenTheProgramEnds() const;

  private:
    void AddLibraryProbe();

    std::filesystem::path path_;
    std::unique_ptr<automation::ClassLoader> loader_;
};

// The build's program folder (libraries and data as the build put them there).
std::filesystem::path BuildProgramFolder();
// The installation data as shipped, and its file names. The build's program folder keeps the
// edition and service passwords its user set, so tests take the data from here.
std::filesystem::path ShippedDataFolder();
const std::vector<std::string>& ShippedDataFiles();

}  // namespace verko::testing
