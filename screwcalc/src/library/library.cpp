// placeholder: the entry points of Ovirilous160 come with the class frame.
#include "platform/automation/server.h"
using namespace verko::automation;
extern "C" {
VERKO_EXPORT HResult DllGetClassObject(const Guid*, const Guid*, void** out) {
    if (out) *out = nullptr;
    return kClassNotAvailable;
}
VERKO_EXPORT HResult DllCanUnloadNow() { return kOk; }
VERKO_EXPORT HResult DllRegisterServer() { return kOk; }
VERKO_EXPORT HResult DllUnregisterServer() { return kOk; }
}
