/*
 * Registers a library's classes in the registry beside it, and turns exceptions into status codes.
 * Both registration calls go through Update, which finds the library from an address inside it,
 * takes its folder as the program folder and passes the edit to ClassRegistry::Change.
 * StatusOfCurrentException stands apart and serves code that is handling an exception.
 */
#include "platform/automation/server.h"

#include <dlfcn.h>

#include <cstdio>
#include <exception>
#include <filesystem>
#include <new>

#include "platform/appdata/own_words.h"
#include "platform/automation/registry.h"
#include "platform/runtime/checked_math.h"

namespace verko::automation {

std::string LibraryPathOf(const void* anyFunctionInLibrary) {
    Dl_info info{};
    if (dladdr(anyFunctionInLibrary, &info) == 0 || !info.dli_fname) return {};
    // The loader may report a relative or linked name. Resolving it means the registry goes beside
    // the real file, not beside a link to it. The error_code form turns a failure into an empty
    // path instead of an exception.
    std::error_code ec;
    const auto path = std::filesystem::canonical(info.dli_fname, ec);
    return ec ? std::string{} : path.string();
}

namespace {

HResult Update(const void* fn, const std::vector<ServerRegistration>& classes,
               const TypeLibraryRegistration& typeLibrary, bool add) {
    const std::string library = LibraryPathOf(fn);
    if (library.empty()) return kFail;
    const auto folder = std::filesystem::path(library).parent_path();
    // The registry sits beside the library, so the library's own name is its path relative
    // to the program folder, wherever the folder is copied or installed.
    const auto relative = std::filesystem::path(library).filename();
    const auto update = [&](ClassRegistry& registry) {
        for (const ServerRegistration& c : classes) {
            // Old entries go first in both directions, whatever kind or path they carry.
            // Registering one class then adds its class and interface lines, and the type library
            // makes the third.
            registry.Remove(c.classId);
            registry.Remove(c.interfaceId);
            if (add) {
                registry.SetClass(c.classId, relative);
                registry.SetInterface(c.interfaceId, c.interfaceName, c.classId);
            }
        }
        registry.Remove(typeLibrary.libraryId);
        if (add)
            registry.SetTypeLibrary(typeLibrary.libraryId, typeLibrary.name, typeLibrary.version, relative);
    };
    // Registration runs from a tool on a terminal: a registry that cannot be written, or is
    // refused, is named there with the reason.
    rt::Reason why;
    if (ClassRegistry::Change(folder, update, &why)) return kOk;
    std::fprintf(stderr, "class registry %s not written: %s\n", (folder / kRegistryFileName).c_str(),
                 appdata::ReasonText(why, appdata::WordsLanguage::kEnglish).c_str());
    return kRegistryWriteFailed;
}

}  // namespace

HResult RegisterServer(const void* fn, const std::vector<ServerRegistration>& classes,
                       const TypeLibraryRegistration& typeLibrary) {
    return Update(fn, classes, typeLibrary, true);
}

// Entries are matched by identifier alone; the names, the version and the recorded library path
// play no part.
HResult UnregisterServer(const void* fn, const std::vector<ServerRegistration>& classes,
                         const TypeLibraryRegistration& typeLibrary) {
    return Update(fn, classes, typeLibrary, false);
}

HResult StatusOfCurrentException() {
    try {
        // Rethrowing lets the handlers below sort the exception by type. Call this only from
        // inside a catch block: with no exception being handled, a bare throw ends the program.
        throw;
    } catch (const rt::ArithmeticFault& f) {
        switch (f.kind) {
            case rt::FaultKind::DivisionByZero:
                return kDivisionByZero;
            case rt::FaultKind::Overflow:
                return kOverflow;
            case rt::FaultKind::InvalidArgument:
            case rt::FaultKind::NoConvergence:
                return kInvalidProcedureCall;
        }
        return kInvalidProcedureCall;
    } catch (const std::bad_alloc&) {
        return static_cast<HResult>(0x8007000Eu);
    } catch (...) {
        return kFail;
    }
}

}  // namespace verko::automation
