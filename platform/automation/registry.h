#pragma once
// The class registry: a small text file in the program folder that maps each class
// identifier to the library that serves it, and records the interfaces and type libraries
// registered with it. One entry a line:
//   class {CLSID} <library path>
//   interface {IID} <interface name> {CLSID}
//   typelib {LIBID} <library name> <version> <library path>
// Library paths are written relative to the program folder, so a copied or installed
// folder keeps working; absolute paths of earlier registrations are still read.
// Unknown or malformed lines are kept as they stand and otherwise ignored.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/automation/automation.h"
#include "platform/runtime/reason.h"

namespace verko::automation {

inline constexpr const char* kRegistryFileName = "classes.reg";

class ClassRegistry {
  public:
    // Reads the registry of a program folder; a missing file is an empty registry. A file
    // that is not a regular file or is over 1 MiB is refused: the registry is empty and
    // Problem() says why. (Reasons are codes; the application layer words them.)
    static ClassRegistry Load(const std::filesystem::path& programFolder);

    // Loads the registry of a program folder, lets `change` work on it and saves it, while
    // holding a lock on the folder, so that registrations at the same time (a parallel build)
    // follow one another and none is lost. False with the reason in `why` when the registry is
    // refused, cannot be written, or the lock is not had within a few seconds. A folder on a
    // file system that takes no lock is changed without one.
    static bool Change(const std::filesystem::path& programFolder,
                       const std::function<void(ClassRegistry&)>& change, rt::Reason* why = nullptr);

    std::optional<std::filesystem::path> LibraryOf(const Guid& clsid) const;

    void SetClass(const Guid& clsid, const std::filesystem::path& library);
    void SetInterface(const Guid& iid, const std::string& name, const Guid& clsid);
    void SetTypeLibrary(const Guid& libid, const std::string& name, const std::string& version,
                        const std::filesystem::path& library);
    // Removes every entry of this identifier, whatever its kind.
    void Remove(const Guid& id);

    // Writes to a temporary file beside it and renames it over the old one. A registry
    // whose file was refused is never saved over it.
    // False with the reason in `why` when it cannot be written or is refused.
    bool Save(rt::Reason* why = nullptr) const;
    // Why the file was refused; empty when it was read or missing.
    const rt::Reason& Problem() const { return problem_; }
    // Why the registry names no class at all, for the user's message, with the file's path:
    // it is missing, cannot be read, is empty, is not text (a file saved as UTF-16, say) or
    // holds no class entry. Empty when it names at least one class.
    rt::Reason Unusable() const;
    const std::filesystem::path& File() const { return file_; }

    const std::vector<std::string>& Lines() const { return lines_; }

  private:
    void Set(const std::string& kind, const Guid& id, const std::string& rest);

    std::filesystem::path file_;
    std::vector<std::string> lines_;
    rt::Reason problem_;
    rt::Reason unreadable_;  // why the content could not be had or used, when it could not
};

}  // namespace verko::automation
