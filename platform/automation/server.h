#pragma once
// What an automation library needs to serve its classes: object and lock counting
// for DllCanUnloadNow, a dispatch base that answers members by name from a table,
// a class factory, and self-registration into the program folder's registry.

#include <atomic>
#include <string>
#include <vector>

#include "platform/automation/automation.h"

namespace verko::automation {

// Live objects and server locks of the library this code is linked into. Each library
// keeps its own count (symbols are not exported across libraries).
class ModuleCount {
  public:
    static void AddObject() { objects_.fetch_add(1); }
    static void RemoveObject() { objects_.fetch_sub(1); }
    static void Lock(bool lock) { lock ? locks_.fetch_add(1) : locks_.fetch_sub(1); }
    static bool CanUnload() { return objects_.load() == 0 && locks_.load() == 0; }

  private:
    static inline std::atomic<long> objects_{0};
    static inline std::atomic<long> locks_{0};
};

// Base of an object whose default interface `I` derives from IDispatch. The derived
// class supplies the type information and one call per member, in interface order.
template <typename I>
class DispatchObject : public I {
  public:
    HResult QueryInterface(const Guid& iid, void** out) override {
        if (!out) return kPointer;
        if (iid == kIID_IUnknown || iid == kIID_IDispatch || iid == InterfaceId()) {
            *out = static_cast<I*>(this);
            this->AddRef();
            return kOk;
        }
        *out = nullptr;
        return kNoInterface;
    }
    std::uint32_t AddRef() override { return ++refs_; }
    std::uint32_t Release() override {
        const std::uint32_t left = --refs_;
        if (left == 0) delete this;
        return left;
    }

    HResult GetTypeInfoCount(std::uint32_t* count) override {
        if (!count) return kPointer;
        *count = 1;
        return kOk;
    }
    HResult GetTypeInfo(std::uint32_t index, const TypeInfo** info) override {
        if (!info) return kPointer;
        if (index != 0) return kInvalidArg;
        *info = &Info();
        return kOk;
    }
    HResult GetIDsOfNames(std::string_view name, DispId* id) override {
        if (!id) return kPointer;
        for (const MemberInfo& m : Info().members) {
            if (EqualNoCase(m.name, name)) {
                *id = m.dispId;
                return kOk;
            }
        }
        return kUnknownName;
    }
    HResult Invoke(DispId id, std::vector<Variant>& args, Variant* result) override {
        const auto& members = Info().members;
        for (std::size_t i = 0; i < members.size(); ++i) {
            if (members[i].dispId != id) continue;
            if (static_cast<int>(args.size()) != members[i].parameterCount) return kBadParamCount;
            return InvokeMember(i, args, result);
        }
        return kMemberNotFound;
    }

  protected:
    DispatchObject() { ModuleCount::AddObject(); }
    virtual ~DispatchObject() { ModuleCount::RemoveObject(); }

    virtual const TypeInfo& Info() const = 0;
    // Calls member `index` of Info().members with values already counted; converts them
    // with the As... helpers and answers kTypeMismatch where one does not fit.
    virtual HResult InvokeMember(std::size_t index, std::vector<Variant>& args, Variant* result) = 0;

    Guid InterfaceId() const { return Info().interfaceId; }

  private:
    static bool EqualNoCase(std::string_view a, std::string_view b) {
        if (a.size() != b.size()) return false;
        for (std::size_t i = 0; i < a.size(); ++i) {
            auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; };
            if (lower(a[i]) != lower(b[i])) return false;
        }
        return true;
    }

    std::atomic<std::uint32_t> refs_{1};
};

// Class factory for a class `T` with a default constructor; T starts with one reference.
template <typename T>
class ClassFactory final : public IClassFactory {
  public:
    HResult QueryInterface(const Guid& iid, void** out) override {
        if (!out) return kPointer;
        if (iid == kIID_IUnknown || iid == kIID_IClassFactory) {
            *out = static_cast<IClassFactory*>(this);
            AddRef();
            return kOk;
        }
        *out = nullptr;
        return kNoInterface;
    }
    std::uint32_t AddRef() override { return ++refs_; }
    std::uint32_t Release() override {
        const std::uint32_t left = --refs_;
        if (left == 0) delete this;
        return left;
    }
    HResult CreateInstance(IUnknown* outer, const Guid& iid, void** out) override {
        if (!out) return kPointer;
        *out = nullptr;
        if (outer) return kNoAggregation;
        T* object = new T();
        const HResult hr = object->QueryInterface(iid, out);
        object->Release();
        return hr;
    }
    HResult LockServer(bool lock) override {
        ModuleCount::Lock(lock);
        return kOk;
    }

    ClassFactory() { ModuleCount::AddObject(); }

  private:
    ~ClassFactory() { ModuleCount::RemoveObject(); }
    std::atomic<std::uint32_t> refs_{1};
};

// Hands out the factory of `T` when clsid names it.
template <typename T>
HResult GetClassObject(const Guid& clsid, const Guid& expectedClsid, const Guid& iid, void** out) {
    if (!out) return kPointer;
    *out = nullptr;
    if (!(clsid == expectedClsid)) return kClassNotAvailable;
    auto* factory = new ClassFactory<T>();
    const HResult hr = factory->QueryInterface(iid, out);
    factory->Release();
    return hr;
}

// What a library registers: one class, its default interface and its type library.
struct ServerRegistration {
    Guid classId;
    Guid interfaceId;
    std::string interfaceName;
};

struct TypeLibraryRegistration {
    Guid libraryId;
    std::string name;
    std::string version;
};

// The absolute path of the library that holds `anyFunctionInLibrary`.
std::string LibraryPathOf(const void* anyFunctionInLibrary);

// Records the classes, interfaces and type library in the registry of the folder that
// holds the library; removes them again.
HResult RegisterServer(const void* anyFunctionInLibrary, const std::vector<ServerRegistration>& classes,
                       const TypeLibraryRegistration& typeLibrary);
HResult UnregisterServer(const void* anyFunctionInLibrary, const std::vector<ServerRegistration>& classes,
                         const TypeLibraryRegistration& typeLibrary);

// Maps a fault thrown inside a member to its status.
HResult StatusOfCurrentException();

}  // namespace verko::automation
