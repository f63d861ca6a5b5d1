#pragma once
// The twenty-two refrigerant names the library knows, the twenty it offers, and the
// three constants of each (molecular weight, ratio of specific heats, reciprocating factor).

#include <array>
#include <optional>
#include <string_view>

namespace verko::refrigerant {

// The offered twenty in list order, then the two that are known but never offered.
enum class Refrigerant {
    Ammonia,
    R22,
    R134a,
    R404A,
    R507A,
    Propane,
    Propylene,
    R11,
    R12,
    R13,
    R13B1,
    R14,
    R113,
    R114,
    R142b,
    R152a,
    R23,
    R502,
    R503,
    R410A,
    R12B1,
    R500,
};

inline constexpr int kKnownCount = 22;
inline constexpr int kOfferedCount = 20;

struct RefrigerantConstants {
    std::string_view name;
    double molWt;
    double akappa;
    double zrsv;
};

// Exact, case-sensitive, whole-string match; nothing is trimmed. The index of the name in
// Refrigerant, or -1.
int RefrigerantIndex(std::string_view name);
// The same as an optional, made where it is used: returned from a call, the optional is put
// together on the stack and read back whole, which stalls the processor on every lookup.
inline std::optional<Refrigerant> FindRefrigerant(std::string_view name) {
    const int i = RefrigerantIndex(name);
    if (i < 0) return std::nullopt;
    return static_cast<Refrigerant>(i);
}
const RefrigerantConstants& ConstantsOf(Refrigerant r);
// The offered names in list order.
const std::array<std::string_view, kOfferedCount>& OfferedNames();

}  // namespace verko::refrigerant
