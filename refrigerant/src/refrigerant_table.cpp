#include "refrigerant/src/refrigerant_table.h"

#include <cstring>
#include <utility>

namespace verko::refrigerant {

namespace {

// Indexed by Refrigerant.
constexpr std::array<RefrigerantConstants, kKnownCount> kConstants{{
    {"AMMONIA", 17.03, 1.28, 0.19},       {"R22", 86.468, 1.184, 1.0},    {"R134a", 102.031, 1.12, 1.1366},
    {"R404A", 97.6, 1.15, 1.18},          {"R507A", 98.9, 1.15, 1.21},    {"PROPANE", 44.096, 1.131, 0.51},
    {"PROPYLENE", 42.081, 1.154, 0.5011}, {"R11", 137.368, 1.13, 1.2355}, {"R12", 120.913, 1.136, 1.32},
    {"R13", 104.459, 1.172, 1.49},        {"R13B1", 148.91, 1.135, 1.85}, {"R14", 88.005, 1.22, 1.6318},
    {"R113", 187.376, 1.11, 1.59},        {"R114", 170.922, 1.08, 1.67},  {"R142b", 100.496, 1.128, 1.0441},
    {"R152a", 66.051, 1.153, 0.7204},     {"R23", 70.014, 1.191, 1.0009}, {"R502", 111.628, 1.133, 1.29},
    {"R503", 87.5, 1.21, 1.2415},         {"R410A", 72.6, 1.144, 0.879},  {"R12B1", 165.365, 1.136, 0.00281},
    {"R500", 99.303, 1.127, 0.8906},
}};

constexpr std::array<std::string_view, kOfferedCount> kOffered = [] {
    std::array<std::string_view, kOfferedCount> names{};
    for (int i = 0; i < kOfferedCount; ++i) names[i] = kConstants[i].name;
    return names;
}();

// Every call of the library looks its refrigerant up first. With the name's length known at
// compile time for each candidate the comparison is a few word compares in place, with no call.
template <int i>
bool IsName(std::string_view name) {
    constexpr std::string_view known = kConstants[i].name;
    return name.size() == known.size() && std::memcmp(name.data(), known.data(), known.size()) == 0;
}

template <int... i>
int IndexOf(std::string_view name, std::integer_sequence<int, i...>) {
    int found = -1;
    (void)((IsName<i>(name) && (found = i, true)) || ...);
    return found;
}

}  // namespace

int RefrigerantIndex(std::string_view name) {
    return IndexOf(name, std::make_integer_sequence<int, kKnownCount>());
}

const RefrigerantConstants& ConstantsOf(Refrigerant r) {
    return kConstants[static_cast<int>(r)];
}

const std::array<std::string_view, kOfferedCount>& OfferedNames() {
    return kOffered;
}

}  // namespace verko::refrigerant
