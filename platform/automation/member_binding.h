#pragma once
// Name dispatch from one table of members per interface, in interface order: the type
// information and the calls by name are made from it. A call by name converts its
// Variants to the member's parameter types, calls the member through the interface,
// writes every by-reference argument back into its Variant (also after a failed call, as
// the member wrote it) and hands out the result only on success. Used by the libraries
// whose classes have many members.

#include <cstdint>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/automation/server.h"
#include "platform/runtime/number_semantics.h"

namespace verko::automation {

// Runs a member body; an arithmetic fault becomes the status of a failed call.
template <typename F>
HResult Guarded(F&& body) {
    try {
        body();
        return kOk;
    } catch (...) {
        return StatusOfCurrentException();
    }
}

inline std::optional<bool> AsBoolean(const Variant& v) {
    if (auto p = std::get_if<bool>(&v)) return *p;
    if (auto d = AsDouble(v)) return *d != 0;
    return std::nullopt;
}

inline std::optional<std::int16_t> AsInteger(const Variant& v) {
    if (auto p = std::get_if<std::int16_t>(&v)) return *p;
    if (auto d = AsDouble(v)) return rt::CInt(*d);
    return std::nullopt;
}

// How one parameter travels through a Variant: the local it is held in, its conversion,
// what the member is handed and whether it is written back.
template <typename A>
struct Param;

template <>
struct Param<double&> {
    using Store = double;
    static constexpr bool kByRef = true;
    static std::optional<Store> From(const Variant& v) { return AsDouble(v); }
    static double& Pass(Store& s) { return s; }
};
template <>
struct Param<double> {
    using Store = double;
    static constexpr bool kByRef = false;
    static std::optional<Store> From(const Variant& v) { return AsDouble(v); }
    static double Pass(Store& s) { return s; }
};
template <>
struct Param<std::string&> {
    using Store = std::string;
    static constexpr bool kByRef = true;
    static std::optional<Store> From(const Variant& v) { return AsString(v); }
    static std::string& Pass(Store& s) { return s; }
};
template <>
struct Param<std::string_view> {
    using Store = std::string;
    static constexpr bool kByRef = false;
    static std::optional<Store> From(const Variant& v) { return AsString(v); }
    static std::string_view Pass(Store& s) { return s; }
};
template <>
struct Param<bool&> {
    using Store = bool;
    static constexpr bool kByRef = true;
    static std::optional<Store> From(const Variant& v) { return AsBoolean(v); }
    static bool& Pass(Store& s) { return s; }
};
template <>
struct Param<bool> {
    using Store = bool;
    static constexpr bool kByRef = false;
    static std::optional<Store> From(const Variant& v) { return AsBoolean(v); }
    static bool Pass(Store& s) { return s; }
};
template <>
struct Param<std::int16_t&> {
    using Store = std::int16_t;
    static constexpr bool kByRef = true;
    static std::optional<Store> From(const Variant& v) { return AsInteger(v); }
    static std::int16_t& Pass(Store& s) { return s; }
};
template <>
struct Param<std::int16_t> {
    using Store = std::int16_t;
    static constexpr bool kByRef = false;
    static std::optional<Store> From(const Variant& v) { return AsInteger(v); }
    static std::int16_t Pass(Store& s) { return s; }
};
template <>
struct Param<const Variant&> {
    using Store = Variant;
    static constexpr bool kByRef = false;
    static std::optional<Store> From(const Variant& v) { return v; }
    static const Variant& Pass(Store& s) { return s; }
};
// The trailing result.
template <typename R>
struct Param<R*> {
    using Store = R;
    static constexpr bool kByRef = false;
    static R* Pass(Store& s) { return &s; }
};

template <typename... A>
constexpr bool HasResult() {
    if constexpr (sizeof...(A) == 0) {
        return false;
    } else {
        return std::is_pointer_v<std::tuple_element_t<sizeof...(A) - 1, std::tuple<A...>>>;
    }
}

// Number of arguments a caller passes by name (the result is not one of them).
template <typename C, typename... A>
constexpr int ParameterCount(HResult (C::*)(A...)) {
    return static_cast<int>(sizeof...(A)) - (HasResult<A...>() ? 1 : 0);
}

template <typename C, typename... A, std::size_t... I>
HResult CallWith(C* object, HResult (C::*member)(A...), std::vector<Variant>& args, Variant* result,
                 std::index_sequence<I...>) {
    constexpr std::size_t n = sizeof...(A) - (HasResult<A...>() ? 1 : 0);
    if (args.size() != n) return kBadParamCount;
    std::tuple<typename Param<A>::Store...> store{};
    bool converted = true;
    auto load = [&]<std::size_t J, typename P>() {
        if constexpr (J < n) {
            if (!converted) return;
            auto value = Param<P>::From(args[J]);
            if (value)
                std::get<J>(store) = std::move(*value);
            else
                converted = false;
        }
    };
    (load.template operator()<I, A>(), ...);
    if (!converted) return kTypeMismatch;

    const HResult hr = (object->*member)(Param<A>::Pass(std::get<I>(store))...);

    auto writeBack = [&]<std::size_t J, typename P>() {
        if constexpr (J < n && Param<P>::kByRef) args[J] = std::get<J>(store);
    };
    (writeBack.template operator()<I, A>(), ...);
    if constexpr (HasResult<A...>()) {
        if (result && Succeeded(hr)) *result = std::move(std::get<n>(store));
    }
    return hr;
}

// Calls `member` of `object` with the Variants of a call by name.
template <typename C, typename... A>
HResult CallByVariants(C* object, HResult (C::*member)(A...), std::vector<Variant>& args, Variant* result) {
    return CallWith(object, member, args, result, std::index_sequence_for<A...>{});
}

// One member of an interface: its name, its argument count and its call by name.
template <typename I>
struct MemberBinding {
    std::string_view name;
    int parameterCount;
    HResult (*invoke)(I* object, std::vector<Variant>& args, Variant* result);
};

#define VERKO_MEMBER(Interface, Name)                                                            \
    ::verko::automation::MemberBinding<Interface> {                                              \
#Name, ::verko::automation::ParameterCount(&Interface::Name),                            \
            [](Interface * o, std::vector <::verko::automation::Variant> & a,                    \
               ::verko::automation::Variant *                                                    \
                   r) { return ::verko::automation::CallByVariants(o, &Interface::Name, a, r); } \
    }

// What a type library says of itself.
struct TypeLibraryText {
    std::string_view name;
    std::string_view description;
    std::string_view version;
    Guid id;
};

// Type information of an interface of the type library, dispatch identifiers 1, 2, ...
// in interface order.
template <typename I, std::size_t N>
TypeInfo MakeTypeInfo(const TypeLibraryText& library, std::string_view interfaceName, const Guid& interfaceId,
                      const MemberBinding<I> (&members)[N]) {
    TypeInfo info{
        library.name, library.description, library.version, library.id, interfaceName, interfaceId, {}};
    for (std::size_t i = 0; i < N; ++i)
        info.members.push_back({members[i].name, static_cast<DispId>(i + 1), "", members[i].parameterCount});
    return info;
}

// Base of a class whose calls by name come from its member table.
template <typename I, std::size_t N>
class TableDispatchObject : public DispatchObject<I> {
  protected:
    TableDispatchObject(const TypeInfo& info, const MemberBinding<I> (&members)[N])
        : info_(info), members_(members) {}

    const TypeInfo& Info() const override { return info_; }
    HResult InvokeMember(std::size_t index, std::vector<Variant>& args, Variant* result) override {
        if (index >= N) return kMemberNotFound;
        return members_[index].invoke(this, args, result);
    }

  private:
    const TypeInfo& info_;
    const MemberBinding<I> (&members_)[N];
};

}  // namespace verko::automation
