#pragma once
// Oil separator and intercooler that suit a calculated point, for the rows of the
// European edition of the report.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace verko::recip {

// One oil-separator size: its name, blank-padded to 7 characters, and the discharge gas
// volume flows (m3/h) it takes: from `low` to `high`, best at `middle`.
struct OilSeparatorRow {
    std::string_view name;
    float low;
    float middle;
    float high;
};

// Row 0 is the answer when no size suits; rows 1-6 are the sizes in ascending order.
inline constexpr std::array<OilSeparatorRow, 7> gOilSeparatorTable = {{
    {"N.A.   ", 0.0f, 0.0f, 0.0f},
    {"QRB-80 ", 10.0f, 23.0f, 36.0f},
    {"QRB-100", 20.0f, 35.0f, 50.0f},
    {"QRB-125", 35.0f, 60.5f, 85.0f},  // best flow 60.5, not the mean of the range
    {"QRB-150", 50.0f, 90.0f, 130.0f},
    {"QRB-200", 85.0f, 142.5f, 200.0f},
    {"QRB-250", 130.0f, 190.0f, 250.0f},
}};

// The separator name (7 characters) for a discharge gas volume flow in m3/h. Where two
// sizes take the flow, the one whose best flow is nearer wins, the larger on a tie.
std::string SelectOilSeparator(float flow);

// The intercooler size ("TVN-100" ... "TVN-250") for the low-stage series and cylinder
// count (or two-stage code), intermediate temperature Tm, condensing temperature Tc,
// speed (rpm) and evaporating temperature Te (degC): the smallest size whose capacity
// covers the load; "N.A." when none does or the series has no rule; "------" for "R502".
std::string SelectIntercooler(std::string_view refrigerant, std::string_view series,
                              std::int16_t cylindersOrCode, float Tm, float Tc, float speed, float Te);

}  // namespace verko::recip
