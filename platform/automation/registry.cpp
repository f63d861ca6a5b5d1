/*
 * Holds the class registry as the raw lines of its file. Load fills the lines, lookups and edits
 * parse each one afresh through SplitLine, and Save joins them again, so text that does not parse
 * survives an edit. Change wraps these steps in one lock. Of the two stored reasons, problem_
 * blocks saving, while unreadable_ just feeds Unusable.
 */
#include "platform/automation/registry.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <sstream>
#include <system_error>

#include "platform/runtime/atomic_file.h"
#include "platform/runtime/file_lock.h"
#include "platform/runtime/regular_file.h"

namespace verko::automation {

bool ClassRegistry::Change(const std::filesystem::path& programFolder,
                           const std::function<void(ClassRegistry&)>& change, rt::Reason* why) {
    // The registry is replaced whole, so the lock is taken on the folder, which stays. The
    // folder closes when this returns or throws, and with it the lock.
    const rt::OwnedDescriptor folder(::open(programFolder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!folder.Valid()) {
        if (why) *why = rt::SystemReason(rt::ReasonCode::kCannotOpenFolder, errno);
        return false;
    }
    constexpr auto kLongestWait = std::chrono::seconds(10);
    // A folder on a file system that takes no lock is changed without one, as before
    // there were locks: only registrations at the same moment could then collide.
    if (rt::LockExclusiveWithin(folder.Get(), std::chrono::steady_clock::now() + kLongestWait).outcome ==
        rt::LockOutcome::kHeldElsewhere) {
        if (why)
            *why =
                rt::FileReason(rt::ReasonCode::kRegistryLocked, (programFolder / kRegistryFileName).string());
        return false;
    }
    // Loading has to follow the lock. If two processes each read the same 3 lines first and then
    // added one, the later save would leave 4 lines instead of 5. A refused registry still reaches
    // `change`, but Save then fails with the reason Load noted.
    ClassRegistry registry = Load(programFolder);
    change(registry);
    return registry.Save(why);
}

namespace {

// A few lines for each library; anything larger is damaged.
constexpr std::uint64_t kMaxRegistryBytes = 1u << 20;

// Splits "kind {id} rest" into its three parts.
bool SplitLine(const std::string& line, std::string& kind, std::string& id, std::string& rest) {
    // What follows the identifier stays in one piece, so "class {id}  my lib.so" yields the rest
    // "my lib.so" with its inner space.
    std::istringstream in(line);
    if (!(in >> kind >> id)) return false;
    std::getline(in, rest);
    const auto first = rest.find_first_not_of(' ');
    rest = first == std::string::npos ? "" : rest.substr(first);
    // Callers dereference Guid::Parse(id) unchecked, which holds because they test this result
    // first. An empty rest still passes here.
    return Guid::Parse(id).has_value();
}

}  // namespace

ClassRegistry ClassRegistry::Load(const std::filesystem::path& programFolder) {
    ClassRegistry r;
    r.file_ = programFolder / kRegistryFileName;
    rt::Reason reason;
    rt::FileRefusal refusal = rt::FileRefusal::kNone;
    const std::optional<std::string> content =
        rt::ReadRegularFile(r.file_, kMaxRegistryBytes, &reason, &refusal);
    const std::string named = r.file_.string();
    if (!content) {
        // A missing file leaves problem_ empty, so Save may create the first registry. Any other
        // refusal sets it, which keeps Save from replacing a file that could not be read.
        if (refusal == rt::FileRefusal::kMissing) {
            r.unreadable_ = rt::FileReason(rt::ReasonCode::kRegistryMissing, named);
        } else {
            r.problem_ = rt::CausedReason(rt::ReasonCode::kRegistryUnreadable, named, reason);
            r.unreadable_ = r.problem_;
        }
        return r;
    }
    if (content->find_first_not_of(" \t\r\n") == std::string::npos)
        r.unreadable_ = rt::FileReason(rt::ReasonCode::kRegistryEmpty, named);
    // Every entry is plain text; zero bytes come from a file saved as UTF-16 or from no text at all.
    else if (content->find('\0') != std::string::npos)
        r.unreadable_ = rt::FileReason(rt::ReasonCode::kRegistryNotText, named);
    std::istringstream in(*content);
    std::string line;
    while (std::getline(in, line)) {
        // Otherwise a file with CRLF line ends would give library paths ending in a carriage
        // return.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!line.empty()) r.lines_.push_back(line);
    }
    return r;
}

rt::Reason ClassRegistry::Unusable() const {
    // Entries are checked before the noted reason, since a class set after loading makes the
    // registry of a missing file usable.
    for (const std::string& line : lines_) {
        std::string kind, id, rest;
        if (SplitLine(line, kind, id, rest) && kind == "class" && !rest.empty()) return {};
    }
    if (!unreadable_.Empty()) return unreadable_;
    return rt::FileReason(rt::ReasonCode::kRegistryNoClass, file_.string());
}

std::optional<std::filesystem::path> ClassRegistry::LibraryOf(const Guid& clsid) const {
    const std::string want = clsid.ToString();
    // Identifiers compare as parsed values, and the first class line with a path wins. The path
    // comes back as written, so a relative one is still to be resolved.
    for (const std::string& line : lines_) {
        std::string kind, id, rest;
        if (SplitLine(line, kind, id, rest) && kind == "class" && *Guid::Parse(id) == clsid && !rest.empty())
            return std::filesystem::path(rest);
    }
    return std::nullopt;
}

void ClassRegistry::Set(const std::string& kind, const Guid& id, const std::string& rest) {
    const std::string entry = kind + " " + id.ToString() + " " + rest;
    // Replacing the line in place keeps the file's order and stops repeated calls from adding
    // duplicates.
    for (std::string& line : lines_) {
        std::string k, i, r;
        if (SplitLine(line, k, i, r) && k == kind && *Guid::Parse(i) == id) {
            line = entry;
            return;
        }
    }
    lines_.push_back(entry);
}

void ClassRegistry::SetClass(const Guid& clsid, const std::filesystem::path& library) {
    Set("class", clsid, library.string());
}

void ClassRegistry::SetInterface(const Guid& iid, const std::string& name, const Guid& clsid) {
    Set("interface", iid, name + " " + clsid.ToString());
}

void ClassRegistry::SetTypeLibrary(const Guid& libid, const std::string& name, const std::string& version,
                                   const std::filesystem::path& library) {
    // The version is not part of the key: setting 1.1 over 1.0 leaves one line.
    Set("typelib", libid, name + " " + version + " " + library.string());
}

void ClassRegistry::Remove(const Guid& id) {
    std::erase_if(lines_, [&](const std::string& line) {
        std::string k, i, r;
        return SplitLine(line, k, i, r) && *Guid::Parse(i) == id;
    });
}

bool ClassRegistry::Save(rt::Reason* why) const {
    rt::Reason reason = problem_;
    if (file_.empty() || !problem_.Empty()) {
        if (why) *why = reason;
        return false;
    }
    std::string content;
    // With no lines left, the file is written empty rather than deleted.
    for (const std::string& line : lines_) content += line + "\n";
    if (rt::WriteFileAtomically(file_, content, &reason)) return true;
    if (why) *why = reason;
    return false;
}

}  // namespace verko::automation
