/*
 * Hands every test that calls it the same library object, built on the first call from a temporary
 * program folder.
 */
#include "refrigerant/testing/test_velmic.h"

#include <stdexcept>

#include "platform/testing/program_folder.h"

namespace verko::testing {

refrigerant::_OVIVelmic& TestVelmic() {
    // Kept for the whole test program, as a program keeps its object.
    static TempProgramFolder* folder = [] {
        auto* f = new TempProgramFolder();
        f->AddLibrary("OviVelmicus150.so");
        f->RemoveWhenTheProgramEnds();
        return f;
    }();
    static automation::ComPtr<refrigerant::_OVIVelmic> object = [] {
        automation::ComPtr<refrigerant::_OVIVelmic> v;
        // A throw here leaves the static uninitialised, so the next call tries the creation again,
        // with the folder already in place.
        if (automation::Failed(
                folder->Classes().Object(refrigerant::kCLSID_OVIVelmic, refrigerant::kIID__OVIVelmic, v)))
            throw std::runtime_error("OVIVelmic could not be created: " + folder->Classes().LastError());
        return v;
    }();
    return *object.Get();
}

}  // namespace verko::testing
