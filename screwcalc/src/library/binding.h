#pragma once
// Name dispatch of the Rilo classes: one table of members per interface, in interface
// order (platform/automation/member_binding.h), from which the type information and the
// calls by name are made.

#include <string>
#include <utility>

#include "platform/automation/member_binding.h"
#include "screwcalc/rilo.h"

namespace verko::screwcalc::library {

using namespace automation;

// The result of a member whose computation is not there yet: its start value.
template <typename R>
HResult StartValue(R* result, R value) {
    if (!result) return kPointer;
    *result = std::move(value);
    return kOk;
}

#define RILO_MEMBER(Interface, Name) VERKO_MEMBER(Interface, Name)

inline constexpr TypeLibraryText kRiloTypeLibrary{kOVIRilo160Name, kOVIRilo160Description, kOVIRilo160Version,
                                                  kLIBID_OVIRilo160};

template <typename I, std::size_t N>
TypeInfo MakeTypeInfo(std::string_view interfaceName, const Guid& interfaceId,
                      const MemberBinding<I> (&members)[N]) {
    return automation::MakeTypeInfo(kRiloTypeLibrary, interfaceName, interfaceId, members);
}

// Base of the three classes: type information and calls by name from the member table.
template <typename I, std::size_t N>
class RiloObject : public TableDispatchObject<I, N> {
  protected:
    using TableDispatchObject<I, N>::TableDispatchObject;
};

// Class factories, one per class; nothing when clsid names another class.
HResult GetRilo1ClassObject(const Guid& clsid, const Guid& iid, void** out);
HResult GetRilo2ClassObject(const Guid& clsid, const Guid& iid, void** out);
HResult GetRilo3ClassObject(const Guid& clsid, const Guid& iid, void** out);

}  // namespace verko::screwcalc::library
