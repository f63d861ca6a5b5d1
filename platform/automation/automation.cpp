/*
 * Converts identifiers to and from their braced text, reads numbers and text out of a Variant, and
 * calls a member by name in two steps, lookup and then invocation. Parsing and value conversion
 * report failure as an empty optional, the call by name as a status code. Nothing here keeps state
 * between calls.
 */
#include "platform/automation/automation.h"

#include <cstdio>

namespace verko::automation {

// Digits come out in upper case whatever case was parsed, so equal identifiers give equal text;
// ClassLoader uses that text as the key of its object map.
std::string Guid::ToString() const {
    // The text takes 38 characters and the terminating null one more.
    char buf[40];
    std::snprintf(buf, sizeof buf, "{%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}", data1, data2, data3,
                  data4[0], data4[1], data4[2], data4[3], data4[4], data4[5], data4[6], data4[7]);
    return buf;
}

std::optional<Guid> Guid::Parse(std::string_view s) {
    // The length is tested first, so each fixed position read here and below lies inside the text.
    if (s.size() != 38 || s[0] != '{' || s[9] != '-' || s[14] != '-' || s[19] != '-' || s[24] != '-' ||
        s[37] != '}')
        return std::nullopt;
    auto hex = [&](std::size_t pos, std::size_t len, std::uint64_t& v) {
        v = 0;
        for (std::size_t i = pos; i < pos + len; ++i) {
            const char c = s[i];
            int d = -1;
            if (c >= '0' && c <= '9') d = c - '0';
            if (c >= 'a' && c <= 'f') d = c - 'a' + 10;
            if (c >= 'A' && c <= 'F') d = c - 'A' + 10;
            if (d < 0) return false;
            // At most 8 digits are read per call, so v cannot overflow; "1F" gives 1 * 16 + 15 =
            // 31.
            v = v * 16 + static_cast<std::uint64_t>(d);
        }
        return true;
    };
    Guid g;
    std::uint64_t v = 0;
    if (!hex(1, 8, v)) return std::nullopt;
    g.data1 = static_cast<std::uint32_t>(v);
    if (!hex(10, 4, v)) return std::nullopt;
    g.data2 = static_cast<std::uint16_t>(v);
    if (!hex(15, 4, v)) return std::nullopt;
    g.data3 = static_cast<std::uint16_t>(v);
    // Position 24 holds a dash, hence the step from 22 to 25.
    const std::size_t pos[8] = {20, 22, 25, 27, 29, 31, 33, 35};
    for (int i = 0; i < 8; ++i) {
        if (!hex(pos[i], 2, v)) return std::nullopt;
        g.data4[i] = static_cast<std::uint8_t>(v);
    }
    return g;
}

std::optional<double> AsDouble(const Variant& v) {
    if (auto p = std::get_if<double>(&v)) return *p;
    if (auto p = std::get_if<float>(&v)) return *p;
    if (auto p = std::get_if<std::int16_t>(&v)) return *p;
    if (auto p = std::get_if<std::int32_t>(&v)) return *p;
    // True counts as -1, not 1; a string is not parsed as a number and yields nothing.
    if (auto p = std::get_if<bool>(&v)) return *p ? -1.0 : 0.0;
    return std::nullopt;
}

std::optional<std::string> AsString(const Variant& v) {
    if (auto p = std::get_if<std::string>(&v)) return *p;
    return std::nullopt;
}

HResult CallByName(IDispatch* object, std::string_view name, std::vector<Variant>& args, Variant* result) {
    if (!object) return kPointer;
    DispId id = 0;
    const HResult hr = object->GetIDsOfNames(name, &id);
    // A failed lookup ends the call before Invoke, leaving args and result untouched.
    if (Failed(hr)) return hr;
    return object->Invoke(id, args, result);
}

}  // namespace verko::automation
