#pragma once
// The class registry: a small text file in the program folder that maps each class
// identifier to the absolute path of the library that serves it, and records the
// interfaces and type libraries registered with it. One entry a line:
//   class {CLSID} <absolute library path>
//   interface {IID} <interface name> {CLSID}
//   typelib {LIBID} <library name> <version> <absolute library path>
// Unknown or malformed lines are kept as they stand and otherwise ignored.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/automation/automation.h"

namespace verko::automation {

inline constexpr const char* kRegistryFileName = "classes.reg";

class ClassRegistry {
  public:
    // Reads the registry of a program folder; a missing file is an empty registry.
    static ClassRegistry Load(const std::filesystem::path& programFolder);

    std::optional<std::filesystem::path> LibraryOf(const Guid& clsid) const;

    void SetClass(const Guid& clsid, const std::filesystem::path& library);
    void SetInterface(const Guid& iid, const std::string& name, const Guid& clsid);
    void SetTypeLibrary(const Guid& libid, const std::string& name, const std::string& version,
                        const std::filesystem::path& library);
    // Removes every entry of this identifier, whatever its kind.
    void Remove(const Guid& id);

    // Writes to a temporary file beside it and renames it over the old one.
    bool Save() const;

    const std::vector<std::string>& Lines() const { return lines_; }

  private:
    void Set(const std::string& kind, const Guid& id, const std::string& rest);

    std::filesystem::path file_;
    std::vector<std::string> lines_;
};

}  // namespace verko::automation
