// Name dispatch of the refrigerant-property class OVIVelmic: any member name and any
// argument values must end in a status, never in a crash, a hang or undefined behaviour.

#include "fuzz/fuzz_dispatch.h"
#include "fuzz/fuzz_libraries.h"
#include "platform/testing/program_folder.h"
#include "refrigerant/ovivelmic.h"

namespace {

namespace automation = verko::automation;

struct Library {
    Library() {
        verko::fuzz::AddLibraryKeptLoaded(folder, "OviVelmicus150.so");
        if (automation::Failed(folder.Classes().Object(verko::refrigerant::kCLSID_OVIVelmic,
                                                       verko::refrigerant::kIID__OVIVelmic, object)))
            std::abort();
    }
    verko::testing::TempProgramFolder folder;
    verko::automation::ComPtr<verko::refrigerant::_OVIVelmic> object;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Library library;
    verko::fuzz::Input in(data, size);
    verko::fuzz::CallByNameFromInput(library.object.Get(), in);
    return 0;
}
