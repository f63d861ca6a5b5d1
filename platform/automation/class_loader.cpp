#include "platform/automation/class_loader.h"

#include <dlfcn.h>
#include <elf.h>
#include <unistd.h>

#include <cstring>
#include <limits>
#include <optional>

#include "platform/automation/registry.h"
#include "platform/runtime/regular_file.h"

namespace verko::automation {

std::filesystem::path ExecutableFolder() {
    std::error_code ec;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) return std::filesystem::current_path(ec);
    return exe.parent_path();
}

ClassLoader::ClassLoader(std::filesystem::path programFolder) {
    std::error_code ec;
    folder_ = std::filesystem::weakly_canonical(programFolder, ec);
    if (ec) folder_ = programFolder;
}

ClassLoader::~ClassLoader() {
    // Objects go before the code that runs them.
    objects_.clear();
    for (auto& [path, handle] : libraries_) dlclose(handle);
}

namespace {

// True when `path` names a file inside `folder` (after resolving links and "..").
bool IsInside(const std::filesystem::path& folder, const std::filesystem::path& path) {
    auto f = folder.begin();
    auto p = path.begin();
    for (; f != folder.end(); ++f, ++p) {
        if (f->empty()) continue;
        if (p == path.end() || *f != *p) return false;
    }
    return p != path.end();
}

// Why a shared object cannot be handed to the system's loader as it is, or nothing. The
// loader maps the parts it loads straight from the file: a library cut short inside them
// would be mapped past its end, and the first touch of those pages ends the program
// (SIGBUS) instead of failing the load. A file that is no ELF object of this machine's
// class is left to the loader, which refuses it with its own reason.
std::optional<std::string> CutShort(int fd, std::uint64_t size) {
    Elf64_Ehdr header{};
    if (::pread(fd, &header, sizeof header, 0) != static_cast<ssize_t>(sizeof header) ||
        std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0 || header.e_ident[EI_CLASS] != ELFCLASS64)
        return std::nullopt;
    const std::string cut = "it is cut short: a part the loader maps lies beyond its end";
    if (header.e_phentsize != sizeof(Elf64_Phdr) || header.e_phoff > size ||
        header.e_phnum > (size - header.e_phoff) / sizeof(Elf64_Phdr))
        return cut;
    for (std::uint16_t i = 0; i < header.e_phnum; ++i) {
        Elf64_Phdr segment{};
        if (::pread(fd, &segment, sizeof segment, static_cast<off_t>(header.e_phoff + i * sizeof segment)) !=
            static_cast<ssize_t>(sizeof segment))
            return cut;
        if (segment.p_type == PT_LOAD &&
            (segment.p_offset > size || segment.p_filesz > size - segment.p_offset))
            return cut;
    }
    return std::nullopt;
}

}  // namespace

void* ClassLoader::Library(const Guid& clsid, HResult* status) {
    auto fail = [&](HResult hr, std::string why) -> void* {
        lastError_ = std::move(why);
        if (status) *status = hr;
        return nullptr;
    };
    const ClassRegistry registry = ClassRegistry::Load(folder_);
    const auto path = registry.LibraryOf(clsid);
    if (!path) {
        std::string why = "class " + clsid.ToString() + " is not registered";
        if (!registry.Problem().empty()) why += " (registry refused: " + registry.Problem() + ")";
        return fail(kClassNotRegistered, why);
    }
    // Relative to the folder the program runs from; an absolute path of an earlier
    // registration counts only when it still lies inside it.
    const auto named = path->is_absolute() ? *path : folder_ / *path;
    std::error_code ec;
    const auto real = std::filesystem::canonical(named, ec);
    // The reasons are for the user's message: what is wrong, and with which file.
    if (ec) {
        // Only a name that leads nowhere is missing; a folder that cannot be searched, a
        // link loop or a file on the way is something else, and the user is told which.
        const bool missing = ec == std::errc::no_such_file_or_directory;
        return fail(kLibraryNotLoaded,
                    "the library " + named.string() + (missing ? " is missing" : ": " + ec.message()));
    }
    if (!IsInside(folder_, real))
        return fail(kAccessDenied, "the library " + named.string() + " lies outside the program folder (" +
                                       real.string() + ") and is not loaded");

    auto it = libraries_.find(real.string());
    if (it == libraries_.end()) {
        // A FIFO or device under a library's name would block or feed the loader without end.
        const rt::RegularFile file = rt::RegularFile::Open(real, std::numeric_limits<std::uint64_t>::max());
        if (!file.Valid()) return fail(kLibraryNotLoaded, "the library " + real.string() + ": " + file.Why());
        if (const std::optional<std::string> cut = CutShort(file.Descriptor(), file.Size()))
            return fail(kLibraryNotLoaded,
                        "the file " + real.string() + " is not a library that can be loaded (" + *cut + ")");
        void* handle = dlopen(real.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!handle) {
            const char* err = dlerror();
            return fail(kLibraryNotLoaded, "the file " + real.string() +
                                               " is not a library that can be loaded (" +
                                               (err ? err : "no reason given") + ")");
        }
        it = libraries_.emplace(real.string(), handle).first;
    }
    if (status) *status = kOk;
    return it->second;
}

HResult ClassLoader::Create(const Guid& clsid, const Guid& iid, void** out) {
    if (!out) return kPointer;
    *out = nullptr;
    std::lock_guard lock(mutex_);
    HResult hr = kOk;
    void* handle = Library(clsid, &hr);
    if (!handle) return hr;
    auto getClassObject = reinterpret_cast<DllGetClassObjectFn>(dlsym(handle, "DllGetClassObject"));
    if (!getClassObject) {
        lastError_ = "library has no DllGetClassObject";
        return kClassNotAvailable;
    }
    ComPtr<IClassFactory> factory;
    hr = getClassObject(&clsid, &kIID_IClassFactory, factory.Out());
    if (Failed(hr) || !factory) {
        lastError_ = "class " + clsid.ToString() + " is not served by its library";
        return Failed(hr) ? hr : kClassNotAvailable;
    }
    hr = factory->CreateInstance(nullptr, iid, out);
    if (Failed(hr)) lastError_ = "object of class " + clsid.ToString() + " could not be created";
    return hr;
}

HResult ClassLoader::Shared(const Guid& clsid, ComPtr<IUnknown>& out) {
    {
        std::lock_guard lock(mutex_);
        auto it = objects_.find(clsid.ToString());
        if (it != objects_.end()) {
            out = it->second;
            return kOk;
        }
    }
    ComPtr<IUnknown> object;
    const HResult hr = Create(clsid, kIID_IUnknown, object.Out());
    if (Failed(hr)) return hr;
    std::lock_guard lock(mutex_);
    out = objects_.emplace(clsid.ToString(), object).first->second;
    return kOk;
}

ClassLoader& ProgramClasses() {
    // Never destroyed: the objects and their libraries stay until the program ends.
    static ClassLoader* loader = new ClassLoader(ExecutableFolder());
    return *loader;
}

}  // namespace verko::automation
