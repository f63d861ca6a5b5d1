#pragma once
// The library objects of the screw program: each is created by class identifier from the
// program folder by the first call that needs it and kept until the program ends. When an
// object cannot be had (a LibraryFault), or a member call fails, the caller gets an
// AutomationFault, which the calculation turns into its own numbered error.

#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/appdata/own_words.h"
#include "platform/automation/automation.h"
#include "platform/automation/class_loader.h"
#include "platform/automation/registry.h"

namespace verko::screw {

// The libraries of the program folder, by the names the user finds there.
inline constexpr std::string_view kPropertyLibrary = "OviVelmicus150";
inline constexpr std::string_view kScrewLibrary = "Ovirilous160";
inline constexpr std::string_view kEngUtilLibrary = "EngUtil";

class AutomationFault : public std::runtime_error {
  public:
    AutomationFault(std::string_view member, automation::HResult status, const std::string& detail);

    // "Class.Member" that failed, or the class alone when its object could not be created.
    const std::string& Member() const { return member_; }
    automation::HResult Status() const { return status_; }

  private:
    std::string member_;
    automation::HResult status_;
};

// An object that could not be created: its library cannot be loaded, or does not serve the
// class. Names the library as the program folder holds it ("EngUtil"), or the class registry
// ("classes.reg") when that names no class at all, and says why (worded in the display
// language by the caller; the fault's own text, for logs, is English).
class LibraryFault : public AutomationFault {
  public:
    LibraryFault(std::string_view library, std::string_view className, automation::HResult status,
                 const rt::Reason& why)
        : AutomationFault(className, status, appdata::ReasonText(why, appdata::WordsLanguage::kEnglish)),
          library_(library),
          why_(why) {}

    const std::string& Library() const { return library_; }
    const rt::Reason& Why() const { return why_; }

  private:
    std::string library_;
    rt::Reason why_;
};

// One object variable of the program: empty until first use.
template <typename I>
class AutomationObject {
  public:
    // `library`: the library that serves the class, for the user's message.
    AutomationObject(std::string_view className, std::string_view library, const automation::Guid& clsid,
                     const automation::Guid& iid)
        : className_(className), library_(library), clsid_(clsid), iid_(iid) {}

    // The loader that creates the object; the program's own unless one is set (tests set
    // the loader of a temporary program folder before the first use). Another loader drops
    // the object made before, so none outlives the loader (and library) that made it.
    void UseLoader(automation::ClassLoader* loader) {
        if (loader == loader_) return;
        object_.Reset();
        loader_ = loader;
    }

    bool Created() const { return static_cast<bool>(object_); }

    I& Get() {
        if (!object_) {
            automation::ClassLoader& classes = loader_ ? *loader_ : automation::ProgramClasses();
            const automation::HResult hr = classes.Object(clsid_, iid_, object_);
            if (automation::Failed(hr) || !object_) {
                object_.Reset();
                // A registry that names no class fails every library alike: the user is told
                // of the registry, once.
                throw LibraryFault(
                    classes.LastErrorConcernsRegistry() ? automation::kRegistryFileName : library_,
                    className_, automation::Failed(hr) ? hr : automation::kNoInterface,
                    classes.LastFailure());
            }
        }
        return *object_.Get();
    }
    I* operator->() { return &Get(); }

    std::string_view ClassName() const { return className_; }

  private:
    std::string_view className_;
    std::string_view library_;
    automation::Guid clsid_;
    automation::Guid iid_;
    automation::ClassLoader* loader_ = nullptr;
    automation::ComPtr<I> object_;
};

}  // namespace verko::screw
