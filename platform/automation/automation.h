#pragma once
// In-process automation: status codes, identifiers, the base interfaces, values passed
// by name dispatch, and a reference-counting pointer. Libraries implement the
// interfaces; programs create objects by class identifier (class_loader.h) and call
// their members by interface order or by name.

#include <array>
#include <atomic>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#define VERKO_EXPORT __attribute__((visibility("default")))

namespace verko::automation {

using HResult = std::int32_t;

inline constexpr HResult kOk = 0;
inline constexpr HResult kFalse = 1;
inline constexpr HResult kNotImplemented = static_cast<HResult>(0x80004001u);
inline constexpr HResult kNoInterface = static_cast<HResult>(0x80004002u);
inline constexpr HResult kPointer = static_cast<HResult>(0x80004003u);
inline constexpr HResult kFail = static_cast<HResult>(0x80004005u);
inline constexpr HResult kInvalidArg = static_cast<HResult>(0x80070057u);
inline constexpr HResult kNoAggregation = static_cast<HResult>(0x80040110u);
inline constexpr HResult kClassNotAvailable = static_cast<HResult>(0x80040111u);
inline constexpr HResult kClassNotRegistered = static_cast<HResult>(0x80040154u);
inline constexpr HResult kRegistryWriteFailed = static_cast<HResult>(0x80040201u);
inline constexpr HResult kLibraryNotLoaded = static_cast<HResult>(0x8007007Eu);
inline constexpr HResult kAccessDenied = static_cast<HResult>(0x80070005u);
inline constexpr HResult kMemberNotFound = static_cast<HResult>(0x80020003u);
inline constexpr HResult kTypeMismatch = static_cast<HResult>(0x80020005u);
inline constexpr HResult kUnknownName = static_cast<HResult>(0x80020006u);
inline constexpr HResult kBadParamCount = static_cast<HResult>(0x8002000Eu);
// Arithmetic faults inside a member, as the runtime numbered them.
inline constexpr HResult kInvalidProcedureCall = static_cast<HResult>(0x800A0005u);
inline constexpr HResult kOverflow = static_cast<HResult>(0x800A0006u);
inline constexpr HResult kDivisionByZero = static_cast<HResult>(0x800A000Bu);

constexpr bool Succeeded(HResult hr) {
    return hr >= 0;
}
constexpr bool Failed(HResult hr) {
    return hr < 0;
}

// 128-bit identifier of a class, an interface or a type library.
struct Guid {
    std::uint32_t data1 = 0;
    std::uint16_t data2 = 0;
    std::uint16_t data3 = 0;
    std::array<std::uint8_t, 8> data4{};

    friend constexpr bool operator==(const Guid&, const Guid&) = default;

    // Text form "{xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx}".
    std::string ToString() const;
    static std::optional<Guid> Parse(std::string_view text);
};

// Compile-time identifier from its text form; a malformed text does not compile.
consteval Guid MakeGuid(const char (&s)[39]) {
    auto hex = [&](int pos, int len) {
        std::uint64_t v = 0;
        for (int i = pos; i < pos + len; ++i) {
            const char c = s[i];
            int d = (c >= '0' && c <= '9')   ? c - '0'
                    : (c >= 'a' && c <= 'f') ? c - 'a' + 10
                    : (c >= 'A' && c <= 'F') ? c - 'A' + 10
                                             : throw "bad identifier";
            v = v * 16 + static_cast<std::uint64_t>(d);
        }
        return v;
    };
    if (s[0] != '{' || s[9] != '-' || s[14] != '-' || s[19] != '-' || s[24] != '-' || s[37] != '}')
        throw "bad identifier";
    Guid g;
    g.data1 = static_cast<std::uint32_t>(hex(1, 8));
    g.data2 = static_cast<std::uint16_t>(hex(10, 4));
    g.data3 = static_cast<std::uint16_t>(hex(15, 4));
    g.data4[0] = static_cast<std::uint8_t>(hex(20, 2));
    g.data4[1] = static_cast<std::uint8_t>(hex(22, 2));
    for (int i = 0; i < 6; ++i) g.data4[2 + i] = static_cast<std::uint8_t>(hex(25 + 2 * i, 2));
    return g;
}

struct IUnknown;

// A value passed through name dispatch.
using Variant =
    std::variant<std::monostate, bool, std::int16_t, std::int32_t, float, double, std::string, IUnknown*>;

// Base interface of every object: interface query and reference counting.
struct IUnknown {
    virtual HResult QueryInterface(const Guid& iid, void** out) = 0;
    virtual std::uint32_t AddRef() = 0;
    virtual std::uint32_t Release() = 0;

  protected:
    ~IUnknown() = default;
};

inline constexpr Guid kIID_IUnknown = MakeGuid("{00000000-0000-0000-C000-000000000046}");
inline constexpr Guid kIID_IDispatch = MakeGuid("{00020400-0000-0000-C000-000000000046}");
inline constexpr Guid kIID_IClassFactory = MakeGuid("{00000001-0000-0000-C000-000000000046}");

using DispId = std::int32_t;

// One member of an interface as its type library describes it.
struct MemberInfo {
    std::string_view name;
    DispId dispId;
    std::string_view helpString;
    int parameterCount;
};

// What a type library says of one interface.
struct TypeInfo {
    std::string_view libraryName;
    std::string_view libraryDescription;
    std::string_view libraryVersion;
    Guid libraryId;
    std::string_view interfaceName;
    Guid interfaceId;
    std::vector<MemberInfo> members;  // in interface order
};

// Late binding: members found by name and called with values.
struct IDispatch : IUnknown {
    virtual HResult GetTypeInfoCount(std::uint32_t* count) = 0;
    virtual HResult GetTypeInfo(std::uint32_t index, const TypeInfo** info) = 0;
    // Names compare without regard to letter case.
    virtual HResult GetIDsOfNames(std::string_view name, DispId* id) = 0;
    // Arguments in declaration order; a by-reference argument is written back in place.
    virtual HResult Invoke(DispId id, std::vector<Variant>& args, Variant* result) = 0;

  protected:
    ~IDispatch() = default;
};

struct IClassFactory : IUnknown {
    virtual HResult CreateInstance(IUnknown* outer, const Guid& iid, void** out) = 0;
    virtual HResult LockServer(bool lock) = 0;

  protected:
    ~IClassFactory() = default;
};

// Owning pointer to an interface: releases what it holds.
template <typename I>
class ComPtr {
  public:
    ComPtr() = default;
    ComPtr(std::nullptr_t) {}
    // Takes over a reference the caller already holds.
    static ComPtr Attach(I* p) {
        ComPtr c;
        c.p_ = p;
        return c;
    }
    ComPtr(const ComPtr& o) : p_(o.p_) {
        if (p_) p_->AddRef();
    }
    ComPtr(ComPtr&& o) noexcept : p_(std::exchange(o.p_, nullptr)) {}
    ComPtr& operator=(ComPtr o) noexcept {
        std::swap(p_, o.p_);
        return *this;
    }
    ~ComPtr() { Reset(); }

    void Reset() {
        if (p_) std::exchange(p_, nullptr)->Release();
    }
    I* Get() const { return p_; }
    I* operator->() const { return p_; }
    explicit operator bool() const { return p_ != nullptr; }
    // Address for an out-parameter; whatever was held is released first.
    void** Out() {
        Reset();
        return reinterpret_cast<void**>(&p_);
    }

    template <typename J>
    ComPtr<J> As(const Guid& iid) const {
        ComPtr<J> out;
        if (p_) p_->QueryInterface(iid, out.Out());
        return out;
    }

  private:
    I* p_ = nullptr;
};

// Values as a member takes them; nothing when the value does not convert.
std::optional<double> AsDouble(const Variant& v);
std::optional<std::string> AsString(const Variant& v);

// Calls a member by name through IDispatch.
HResult CallByName(IDispatch* object, std::string_view name, std::vector<Variant>& args, Variant* result);

}  // namespace verko::automation
