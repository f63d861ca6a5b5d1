#pragma once
// The automation libraries of a harness, registered in a temporary program folder and kept
// mapped until the run ends: libFuzzer counts coverage in every instrumented library it saw
// loaded, and a library unloaded after its registration would leave it writing into memory
// that is gone.

#include <dlfcn.h>

#include <cstdlib>
#include <string>

#include "platform/automation/class_loader.h"
#include "platform/testing/program_folder.h"

namespace verko::fuzz {

inline void AddLibraryKeptLoaded(testing::TempProgramFolder& folder, const std::string& fileName) {
    folder.AddFile(fileName);
    const std::string path = (folder.Path() / fileName).string();
    void* handle = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
    auto reg = handle
                   ? reinterpret_cast<automation::DllRegisterServerFn>(::dlsym(handle, "DllRegisterServer"))
                   : nullptr;
    if (!reg || automation::Failed(reg())) std::abort();
}

}  // namespace verko::fuzz
