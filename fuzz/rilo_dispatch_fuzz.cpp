// Name dispatch of the screw-calculation classes Rilo1, Rilo2 and Rilo3: the first byte
// picks the class, the rest the member and its arguments.

#include "fuzz/fuzz_dispatch.h"
#include "fuzz/fuzz_libraries.h"
#include "platform/testing/program_folder.h"
#include "screwcalc/rilo.h"

namespace {

namespace automation = verko::automation;
namespace screwcalc = verko::screwcalc;

// Members are destroyed in reverse order, so the three class pointers go before the folder whose
// loader created their objects.
struct Library {
    Library() {
        verko::fuzz::AddLibraryKeptLoaded(folder, "Ovirilous160.so");
        auto& classes = folder.Classes();
        // One failed creation ends the run here, so the harness below can pass each pointer on
        // without a test.
        if (automation::Failed(classes.Object(screwcalc::kCLSID_Rilo1, screwcalc::kIID__Rilo1, rilo1)) ||
            automation::Failed(classes.Object(screwcalc::kCLSID_Rilo2, screwcalc::kIID__Rilo2, rilo2)) ||
            automation::Failed(classes.Object(screwcalc::kCLSID_Rilo3, screwcalc::kIID__Rilo3, rilo3)))
            std::abort();
    }
    verko::testing::TempProgramFolder folder;
    automation::ComPtr<screwcalc::_Rilo1> rilo1;
    automation::ComPtr<screwcalc::_Rilo2> rilo2;
    automation::ComPtr<screwcalc::_Rilo3> rilo3;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Built on the first input and kept for the rest, so the library is set up once; whatever
    // state the three objects hold carries over from one input to the next.
    static Library library;
    verko::fuzz::Input in(data, size);
    // The remainder spreads every byte value over the three classes: 3 gives 0 and rilo1, 5 gives
    // 2 and falls to the default, rilo3.
    switch (in.Byte() % 3) {
        case 0:
            verko::fuzz::CallByNameFromInput(library.rilo1.Get(), in);
            break;
        case 1:
            verko::fuzz::CallByNameFromInput(library.rilo2.Get(), in);
            break;
        default:
            verko::fuzz::CallByNameFromInput(library.rilo3.Get(), in);
            break;
    }
    return 0;
}
