/*
 * Builds a throwaway folder under the system's temporary directory and fills it with copies from
 * two source folders fixed at build time. A library is copied in, then loaded once from its copy
 * to run its registration entry point, and unloaded again. The class loader is made on first
 * request and is dropped before the folder is deleted.
 */
#include "platform/testing/program_folder.h"

#include <dlfcn.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <sstream>
#include <stdexcept>
#include <vector>

namespace verko::testing {

namespace fs = std::filesystem;

std::filesystem::path BuildProgramFolder() {
    return VERKO_BUILD_PROGRAM_DIR;
}

std::filesystem::path ShippedDataFolder() {
    return VERKO_SHIPPED_DATA_DIR;
}

const std::vector<std::string>& ShippedDataFiles() {
    static const std::vector<std::string> files = [] {
        std::vector<std::string> names;
        std::istringstream list(VERKO_SHIPPED_DATA_FILES);
        // Names are split at white space, so a file name holding a blank would be read as two.
        for (std::string name; list >> name;) names.push_back(name);
        return names;
    }();
    return files;
}

TempProgramFolder::TempProgramFolder() {
    static std::atomic<int> counter{0};
    // Process 4120's second folder is verko_prog_4120_1.
    path_ = fs::temp_directory_path() /
            ("verko_prog_" + std::to_string(::getpid()) + "_" + std::to_string(counter.fetch_add(1)));
    // An ended process with the same number may have left this folder behind.
    fs::remove_all(path_);
    fs::create_directories(path_);
}

TempProgramFolder::~TempProgramFolder() {
    // Members are destroyed after this body, so without the reset the loader would outlive its
    // files.
    loader_.reset();
    std::error_code ec;
    fs::remove_all(path_, ec);
}

void TempProgramFolder::AddFile(const std::string& fileName) {
    const std::vector<std::string>& shipped = ShippedDataFiles();
    const bool data = std::find(shipped.begin(), shipped.end(), fileName) != shipped.end();
    fs::copy_file((data ? ShippedDataFolder() : BuildProgramFolder()) / fileName, path_ / fileName,
                  fs::copy_options::overwrite_existing);
}

void TempProgramFolder::AddLibraryProbe() {
    fs::copy_file(BuildProgramFolder() / automation::kLibraryProbeName, path_ / automation::kLibraryProbeName,
                  fs::copy_options::skip_existing);
}

void TempProgramFolder::AddLibrary(const std::string& fileName) {
    AddFile(fileName);
    AddLibraryProbe();
    const fs::path library = path_ / fileName;
    // The path contains a slash, so dlopen takes this copy instead of searching the library path.
    void* handle = dlopen(library.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) throw std::runtime_error("cannot load " + library.string());
    auto reg = reinterpret_cast<automation::DllRegisterServerFn>(dlsym(handle, "DllRegisterServer"));
    // A missing entry point counts as a failed registration; the handle is closed before either is
    // thrown.
    const bool ok = reg && automation::Succeeded(reg());
    dlclose(handle);
    if (!ok) throw std::runtime_error("cannot register " + library.string());
}

automation::ClassLoader& TempProgramFolder::Classes() {
    if (!loader_) {
        AddLibraryProbe();
        loader_ = std::make_unique<automation::ClassLoader>(path_);
    }
    return *loader_;
}

void TempProgramFolder::RemoveWhenTheProgramEnds() const {
    static std::vector<std::filesystem::path> kept;
    // Registered once, after `kept` is constructed, so the handler runs before `kept` is
    // destroyed.
    if (kept.empty())
        std::atexit([] {
            std::error_code ec;
            for (const auto& path : kept) std::filesystem::remove_all(path, ec);
        });
    kept.push_back(path_);
}

}  // namespace verko::testing
