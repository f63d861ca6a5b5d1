/*
 * Builds the one-line message an AutomationFault carries, and keeps member and status apart for
 * callers.
 */
#include "screw/calc/automation_objects.h"

#include <cstdio>

namespace verko::screw {

namespace {

std::string FaultText(std::string_view member, automation::HResult status, const std::string& detail) {
    // Ten characters, as in 0x80004002, plus the terminator fit.
    char code[16];
    std::snprintf(code, sizeof code, "0x%08X", static_cast<unsigned>(status));
    std::string text = std::string(member) + " failed (" + code + ")";
    if (!detail.empty()) text += ": " + detail;
    return text;
}

}  // namespace

// The base is initialised first, so its text must come from the parameters, not the members.
AutomationFault::AutomationFault(std::string_view member, automation::HResult status,
                                 const std::string& detail)
    : std::runtime_error(FaultText(member, status, detail)), member_(member), status_(status) {}

}  // namespace verko::screw
