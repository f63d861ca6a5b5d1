// The entry points of the library Ovirilous160, serving the classes Rilo1, Rilo2, Rilo3.

#include "screwcalc/src/library/binding.h"

namespace {

using namespace verko::automation;
using namespace verko::screwcalc;

// Answers the platform's four entry calls: a class request goes by clsid to the factory of that
// class, and registration, removal and unloading are passed to shared helpers. Registration and
// removal read the same two constants. A new class needs both a row in kClasses and a branch in
// DllGetClassObject.
const std::vector<ServerRegistration> kClasses{
    {kCLSID_Rilo1, kIID__Rilo1, "_Rilo1"},
    {kCLSID_Rilo2, kIID__Rilo2, "_Rilo2"},
    {kCLSID_Rilo3, kIID__Rilo3, "_Rilo3"},
};
const TypeLibraryRegistration kTypeLibrary{kLIBID_OVIRilo160, std::string(kOVIRilo160Name),
                                           std::string(kOVIRilo160Version)};

}  // namespace

extern "C" {
VERKO_EXPORT HResult DllGetClassObject(const Guid* clsid, const Guid* iid, void** out) {
    // Null pointers are turned away first, because the comparisons below read through clsid and
    // the last path writes through out.
    if (!clsid || !iid || !out) return kPointer;
    namespace lib = verko::screwcalc::library;
    if (*clsid == kCLSID_Rilo1) return lib::GetRilo1ClassObject(*clsid, *iid, out);
    if (*clsid == kCLSID_Rilo2) return lib::GetRilo2ClassObject(*clsid, *iid, out);
    if (*clsid == kCLSID_Rilo3) return lib::GetRilo3ClassObject(*clsid, *iid, out);
    *out = nullptr;
    return kClassNotAvailable;
}
VERKO_EXPORT HResult DllCanUnloadNow() {
    return ModuleCount::CanUnload() ? kOk : kFalse;
}
VERKO_EXPORT HResult DllRegisterServer() {
    return RegisterServer(reinterpret_cast<const void*>(&DllRegisterServer), kClasses, kTypeLibrary);
}
VERKO_EXPORT HResult DllUnregisterServer() {
    // Hands over the address of DllRegisterServer, not its own, so that removal gets the same
    // arguments as registration.
    return UnregisterServer(reinterpret_cast<const void*>(&DllRegisterServer), kClasses, kTypeLibrary);
}
}
