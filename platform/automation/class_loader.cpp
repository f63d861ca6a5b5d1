#include "platform/automation/class_loader.h"

#include <dlfcn.h>
#include <elf.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <limits>
#include <optional>
#include <thread>

#include "platform/appdata/own_words.h"
#include "platform/automation/registry.h"
#include "platform/runtime/regular_file.h"

extern char** environ;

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

// True when a shared object cannot be handed to the system's loader as it is. The loader
// maps the parts it loads straight from the file: a library cut short inside them would be
// mapped past its end, and the first touch of those pages ends the program (SIGBUS)
// instead of failing the load. A file that is no ELF object of this machine's class is left
// to the loader, which refuses it with its own reason.
bool CutShort(int fd, std::uint64_t size) {
    Elf64_Ehdr header{};
    if (::pread(fd, &header, sizeof header, 0) != static_cast<ssize_t>(sizeof header) ||
        std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0 || header.e_ident[EI_CLASS] != ELFCLASS64)
        return false;
    if (header.e_phentsize != sizeof(Elf64_Phdr) || header.e_phoff > size ||
        header.e_phnum > (size - header.e_phoff) / sizeof(Elf64_Phdr))
        return true;
    for (std::uint16_t i = 0; i < header.e_phnum; ++i) {
        Elf64_Phdr segment{};
        if (::pread(fd, &segment, sizeof segment, static_cast<off_t>(header.e_phoff + i * sizeof segment)) !=
            static_cast<ssize_t>(sizeof segment))
            return true;
        if (segment.p_type == PT_LOAD &&
            (segment.p_offset > size || segment.p_filesz > size - segment.p_offset))
            return true;
    }
    return false;
}

// How long a library's trial load may take before it counts as hung.
constexpr std::chrono::seconds kProbeTime{10};
// The most of the probe's reason kept for the message.
constexpr std::size_t kProbeReasonSize = 4096;

// Why `library` cannot be loaded, as `probe` found loading it in a process of its own, or
// nothing when it loaded there. Some damaged files end the process that loads them inside the
// system's loader, whatever was checked before; the probe ends instead of the program.
std::optional<rt::Reason> RefusedByProbe(const std::filesystem::path& probe,
                                         const std::filesystem::path& library) {
    // An ignored SIGCHLD, passed down from whoever started the program, has the system reap
    // the probe before its end can be read; the default handling keeps it for waitpid.
    struct sigaction child {};
    if (::sigaction(SIGCHLD, nullptr, &child) == 0 && child.sa_handler == SIG_IGN) {
        child = {};
        child.sa_handler = SIG_DFL;
        sigemptyset(&child.sa_mask);
        ::sigaction(SIGCHLD, &child, nullptr);
    }
    int reasons[2];
    if (::pipe2(reasons, O_CLOEXEC) != 0) return rt::SystemReason(rt::ReasonCode::kProbeNotStarted, errno);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, reasons[1], STDERR_FILENO);
    // The probe starts with the default handling of every signal and none blocked, whatever
    // the program set for itself.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t all;
    sigset_t none;
    sigfillset(&all);
    sigemptyset(&none);
    posix_spawnattr_setsigdefault(&attributes, &all);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
    const std::string probePath = probe.string();
    const std::string libraryPath = library.string();
    char* argv[] = {const_cast<char*>(probePath.c_str()), const_cast<char*>(libraryPath.c_str()), nullptr};
    pid_t pid = 0;
    const int spawned = ::posix_spawn(&pid, probePath.c_str(), &actions, &attributes, argv, environ);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    ::close(reasons[1]);
    if (spawned != 0) {
        ::close(reasons[0]);
        rt::Reason notStarted = rt::SystemReason(rt::ReasonCode::kProbeNotStarted, spawned);
        notStarted.text = probePath;
        return notStarted;
    }

    // The probe's reason, until it ends (a process the library started may hold the pipe
    // longer) or its time is up.
    const auto deadline = std::chrono::steady_clock::now() + kProbeTime;
    auto left = [&] {
        return std::chrono::duration_cast<std::chrono::milliseconds>(deadline -
                                                                     std::chrono::steady_clock::now());
    };
    std::string reason;
    int status = 0;
    pid_t ended = 0;
    for (;;) {
        if (ended == 0) ended = ::waitpid(pid, &status, WNOHANG);
        if (ended < 0 && errno == EINTR) ended = 0;
        const auto wait = left();
        if (wait.count() <= 0) break;
        pollfd ready{reasons[0], POLLIN, 0};
        // Once the probe has ended, what it wrote is in the pipe already.
        const int polled =
            ::poll(&ready, 1, ended != 0 ? 0 : static_cast<int>(std::min<std::int64_t>(wait.count(), 50)));
        if (polled < 0 && errno == EINTR) continue;
        if (polled < 0) break;
        if (polled == 0) {
            if (ended != 0) break;
            continue;
        }
        char chunk[512];
        const ssize_t got = ::read(reasons[0], chunk, sizeof chunk);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) break;
        if (reason.size() < kProbeReasonSize)
            reason.append(chunk, std::min(static_cast<std::size_t>(got), kProbeReasonSize - reason.size()));
    }
    ::close(reasons[0]);
    while (ended == 0 && left().count() > 0) {
        ended = ::waitpid(pid, &status, WNOHANG);
        if (ended < 0 && errno == EINTR) ended = 0;
        if (ended == 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    if (ended == 0) {
        ::kill(pid, SIGKILL);
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
        return rt::NumberReason(rt::ReasonCode::kProbeHung, static_cast<std::uint64_t>(kProbeTime.count()));
    }
    if (ended < 0) return rt::SystemReason(rt::ReasonCode::kProbeNoResult, errno);
    if (WIFSIGNALED(status))
        return rt::NumberReason(rt::ReasonCode::kProbeSignal, static_cast<std::uint64_t>(WTERMSIG(status)));
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return std::nullopt;
    while (!reason.empty() && (reason.back() == '\n' || reason.back() == '\r')) reason.pop_back();
    if (reason.empty())
        return rt::NumberReason(rt::ReasonCode::kProbeExitStatus,
                                static_cast<std::uint64_t>(WEXITSTATUS(status)));
    // The system's loader said why, in its own words.
    return rt::QuotingReason(rt::ReasonCode::kLoaderRefused, std::move(reason));
}

}  // namespace

void* ClassLoader::Library(const Guid& clsid, HResult* status) {
    registryFault_ = false;
    auto fail = [&](HResult hr, rt::Reason why) -> void* {
        lastFailure_ = std::move(why);
        if (status) *status = hr;
        return nullptr;
    };
    const ClassRegistry registry = ClassRegistry::Load(folder_);
    const auto path = registry.LibraryOf(clsid);
    if (!path) {
        rt::Reason unusable = registry.Unusable();
        if (unusable.Empty())
            return fail(kClassNotRegistered, rt::FileReason(rt::ReasonCode::kClassNotRegistered,
                                                            registry.File().string(), clsid.ToString()));
        registryFault_ = true;
        return fail(kClassNotRegistered, std::move(unusable));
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
        if (ec == std::errc::no_such_file_or_directory)
            return fail(kLibraryNotLoaded, rt::FileReason(rt::ReasonCode::kLibraryMissing, named.string()));
        rt::Reason unreachable = rt::FileReason(rt::ReasonCode::kLibraryUnreachable, named.string());
        unreachable.error = ec.value();
        return fail(kLibraryNotLoaded, std::move(unreachable));
    }
    if (!IsInside(folder_, real))
        return fail(kAccessDenied,
                    rt::FileReason(rt::ReasonCode::kLibraryOutsideFolder, named.string(), real.string()));

    auto it = libraries_.find(real.string());
    if (it == libraries_.end()) {
        // A FIFO or device under a library's name would block or feed the loader without end.
        const rt::RegularFile file = rt::RegularFile::Open(real, std::numeric_limits<std::uint64_t>::max());
        if (!file.Valid())
            return fail(kLibraryNotLoaded,
                        rt::CausedReason(rt::ReasonCode::kLibraryRefused, real.string(), file.Why()));
        const auto notALibrary = [&](rt::Reason why) {
            return fail(kLibraryNotLoaded,
                        rt::CausedReason(rt::ReasonCode::kNotALibrary, real.string(), std::move(why)));
        };
        if (CutShort(file.Descriptor(), file.Size()))
            return notALibrary(rt::MakeReason(rt::ReasonCode::kLibraryCutShort));
        // The same resolved file the checks above saw, tried first where a fault ends only the probe.
        if (std::optional<rt::Reason> refused = RefusedByProbe(folder_ / kLibraryProbeName, real))
            return notALibrary(std::move(*refused));
        void* handle = dlopen(real.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!handle) {
            const char* err = dlerror();
            return notALibrary(rt::QuotingReason(rt::ReasonCode::kLoaderRefused, err ? err : ""));
        }
        it = libraries_.emplace(real.string(), handle).first;
    }
    if (status) *status = kOk;
    return it->second;
}

std::string ClassLoader::LastError() const {
    return appdata::ReasonText(lastFailure_, appdata::WordsLanguage::kEnglish);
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
        lastFailure_ = rt::MakeReason(rt::ReasonCode::kNoClassFactory);
        return kClassNotAvailable;
    }
    ComPtr<IClassFactory> factory;
    hr = getClassObject(&clsid, &kIID_IClassFactory, factory.Out());
    if (Failed(hr) || !factory) {
        lastFailure_ = rt::QuotingReason(rt::ReasonCode::kClassNotServed, clsid.ToString());
        return Failed(hr) ? hr : kClassNotAvailable;
    }
    hr = factory->CreateInstance(nullptr, iid, out);
    if (Failed(hr)) lastFailure_ = rt::QuotingReason(rt::ReasonCode::kObjectNotCreated, clsid.ToString());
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
