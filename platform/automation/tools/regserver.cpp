// Registers (or with -u unregisters) an automation library in the registry of the
// folder that holds it, through the library's own entry point.
#include <dlfcn.h>

#include <cstdio>
#include <cstring>

#include "platform/automation/class_loader.h"

int main(int argc, char** argv) {
    using namespace verko::automation;
    const bool unregister = argc == 3 && std::strcmp(argv[1], "-u") == 0;
    if (argc != 2 && !unregister) {
        std::fprintf(stderr, "usage: verko_regserver [-u] <library>\n");
        return 2;
    }
    const char* library = argv[argc - 1];
    void* handle = dlopen(library, RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        std::fprintf(stderr, "verko_regserver: %s\n", dlerror());
        return 1;
    }
    auto entry = reinterpret_cast<DllRegisterServerFn>(
        dlsym(handle, unregister ? "DllUnregisterServer" : "DllRegisterServer"));
    const HResult hr = entry ? entry() : kNotImplemented;
    dlclose(handle);
    if (Failed(hr)) {
        std::fprintf(stderr, "verko_regserver: %s failed (0x%08X)\n", library, static_cast<unsigned>(hr));
        return 1;
    }
    return 0;
}
