#pragma once
// Creation of objects by class identifier. The registry of the program folder names
// the library by a path relative to that folder; the library is loaded by its absolute
// path (one that resolves outside the program folder, or to anything but a regular file,
// is refused), its exported DllGetClassObject hands out the class factory, and
// the factory creates the object. Before a library is loaded the first time, the program
// folder's probe program loads it in a process of its own; a library that ends or hangs
// that process is refused. A loader keeps one object per class and every
// library it loaded until it is destroyed; the program's loader lives until the end.

#include <filesystem>
#include <map>
#include <mutex>
#include <string>

#include "platform/automation/automation.h"
#include "platform/runtime/reason.h"

namespace verko::automation {

using DllGetClassObjectFn = HResult (*)(const Guid* clsid, const Guid* iid, void** out);
using DllCanUnloadNowFn = HResult (*)();
using DllRegisterServerFn = HResult (*)();

// The folder that holds the running program.
std::filesystem::path ExecutableFolder();

// The program of the program folder that tries a library before a loader loads it.
inline constexpr char kLibraryProbeName[] = "verko_library_probe";

class ClassLoader {
  public:
    explicit ClassLoader(std::filesystem::path programFolder);
    ~ClassLoader();
    ClassLoader(const ClassLoader&) = delete;
    ClassLoader& operator=(const ClassLoader&) = delete;

    // A new object of the class, asked for interface iid.
    HResult Create(const Guid& clsid, const Guid& iid, void** out);

    // The one object of the class this loader keeps, created on first use.
    template <typename I>
    HResult Object(const Guid& clsid, const Guid& iid, ComPtr<I>& out) {
        ComPtr<IUnknown> object;
        const HResult hr = Shared(clsid, object);
        if (Failed(hr)) return hr;
        return object->QueryInterface(iid, out.Out());
    }

    // The library registered for clsid, loaded; nullptr with a status when it cannot be.
    void* Library(const Guid& clsid, HResult* status);

    // Why the last failure happened, for the message a program shows in its display language.
    const rt::Reason& LastFailure() const { return lastFailure_; }
    // The same in English words, for tools and logs.
    std::string LastError() const;
    // True when the last failure lies with the class registry itself, which names no class at
    // all: every class fails alike, and the message names the registry rather than a library.
    bool LastErrorConcernsRegistry() const { return registryFault_; }

    const std::filesystem::path& ProgramFolder() const { return folder_; }

  private:
    HResult Shared(const Guid& clsid, ComPtr<IUnknown>& out);

    std::filesystem::path folder_;
    std::mutex mutex_;
    std::map<std::string, void*> libraries_;           // absolute path -> handle
    std::map<std::string, ComPtr<IUnknown>> objects_;  // class identifier -> object
    rt::Reason lastFailure_;
    bool registryFault_ = false;
};

// The loader of the running program, over the folder that holds its executable.
ClassLoader& ProgramClasses();

}  // namespace verko::automation
