/*
 * Builds a loadable automation library around one small arithmetic class. Callers reach its two
 * operations either directly through the interface or by index through InvokeMember, which unpacks
 * variants and calls the same methods. The exported C functions hand out the class, report whether
 * the library can be unloaded, and register or unregister it from one shared pair of tables.
 */
#include "platform/automation/tests/test_server.h"

#include "platform/automation/server.h"
#include "platform/runtime/checked_math.h"

using namespace verko::automation;
using namespace verko::automation::testing;

namespace {

class Adder final : public DispatchObject<IAdder> {
  public:
    HResult Add(double a, double b, double* result) override {
        if (!result) return kPointer;
        *result = a + b;
        return kOk;
    }
    HResult Inverse(double a, double* result) override {
        if (!result) return kPointer;
        // Turns an exception from the checked division into a status, so none leaves the method;
        // *result then stays unwritten.
        try {
            *result = verko::rt::checked::Div(1.0, a);
            return kOk;
        } catch (...) {
            return StatusOfCurrentException();
        }
    }

  protected:
    const TypeInfo& Info() const override {
        static const TypeInfo info{"AdderLib",
                                   "Adder test library",
                                   "1.0",
                                   kLIBID_Adder,
                                   "IAdder",
                                   kIID_IAdder,
                                   {{"Add", 1, "a + b", 2}, {"Inverse", 2, "1 / a", 1}}};
        return info;
    }
    // The index is zero-based in the order of Info's member list, not the listed number: index 1
    // with argument 4 runs Inverse and yields 0.25. args must already hold two values for Add, one
    // for Inverse.
    HResult InvokeMember(std::size_t index, std::vector<Variant>& args, Variant* result) override {
        double v = 0;
        HResult hr = kMemberNotFound;
        if (index == 0) {
            const auto a = AsDouble(args[0]), b = AsDouble(args[1]);
            if (!a || !b) return kTypeMismatch;
            hr = Add(*a, *b, &v);
        } else if (index == 1) {
            const auto a = AsDouble(args[0]);
            if (!a) return kTypeMismatch;
            hr = Inverse(*a, &v);
        }
        // A null result only discards the value; the member has still run.
        if (result && Succeeded(hr)) *result = v;
        return hr;
    }
};

const std::vector<ServerRegistration> kClasses{{kCLSID_Adder, kIID_IAdder, "IAdder"}};
const TypeLibraryRegistration kTypeLib{kLIBID_Adder, "AdderLib", "1.0"};

}  // namespace

extern "C" {
VERKO_EXPORT HResult DllGetClassObject(const Guid* clsid, const Guid* iid, void** out) {
    if (!clsid || !iid) return kPointer;
    return GetClassObject<Adder>(*clsid, kCLSID_Adder, *iid, out);
}
VERKO_EXPORT HResult DllCanUnloadNow() {
    return ModuleCount::CanUnload() ? kOk : kFalse;
}
VERKO_EXPORT HResult DllRegisterServer() {
    return RegisterServer(reinterpret_cast<const void*>(&DllRegisterServer), kClasses, kTypeLib);
}
VERKO_EXPORT HResult DllUnregisterServer() {
    return UnregisterServer(reinterpret_cast<const void*>(&DllRegisterServer), kClasses, kTypeLib);
}
}
