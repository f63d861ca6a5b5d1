// The class registry classes.reg: any content loads; a class it names is created only from
// a regular library inside the program folder, and anything else fails with a status.

#include "fuzz/fuzz_input.h"
#include "platform/automation/class_loader.h"
#include "platform/automation/registry.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace verko::automation;
    const auto& folder = verko::fuzz::ScratchFolder();
    verko::fuzz::WriteBytes(folder / kRegistryFileName,
                            std::string_view(reinterpret_cast<const char*>(data), size));
    const ClassRegistry registry = ClassRegistry::Load(folder);
    for (const std::string& line : registry.Lines()) {
        if (line.size() < 8) continue;
        // Every identifier the file names is looked up and, when it names a library, loaded.
        for (std::size_t at = line.find('{'); at != std::string::npos; at = line.find('{', at + 1)) {
            const auto id = Guid::Parse(line.substr(at, 38));
            if (!id) continue;
            (void)registry.LibraryOf(*id);
            ClassLoader loader(folder);
            void* object = nullptr;
            if (Succeeded(loader.Create(*id, kIID_IUnknown, &object)) || object) std::abort();
        }
    }
    return 0;
}
