#include "platform/runtime/format.h"

#include <cmath>
#include <cstdio>
#include <stdexcept>

#include "platform/runtime/checked_math.h"
#include "platform/runtime/number_semantics.h"

namespace verko::rt {
namespace {

struct FixedCode {
    int wholeDigits = 0;
    int decimals = 0;
};

FixedCode ParseFixedCode(std::string_view code) {
    FixedCode f;
    size_t i = 0;
    while (i < code.size() && code[i] == '0') {
        ++f.wholeDigits;
        ++i;
    }
    if (i < code.size() && code[i] == '.') {
        ++i;
        while (i < code.size() && code[i] == '0') {
            ++f.decimals;
            ++i;
        }
        // "0." would write a bare point; no caller wants that.
        if (f.decimals == 0) i = std::string_view::npos;
    }
    if (f.wholeDigits == 0 || i != code.size())
        throw std::invalid_argument("unsupported format code: " + std::string(code));
    return f;
}

}  // namespace

std::string Format(double x, std::string_view code) {
    const FixedCode f = ParseFixedCode(code);
    checked::Finite(x);
    // The decimals the user sees decide a half, not the binary tail (2.675 gives 2.68).
    const double rounded = RoundHalfAway(x, f.decimals);

    // Wide enough for the largest double written without an exponent.
    char buf[400];
    std::snprintf(buf, sizeof buf, "%.*f", f.decimals, std::fabs(rounded));
    std::string digits = buf;
    const size_t point = digits.find('.');
    const size_t whole = point == std::string::npos ? digits.size() : point;
    if (whole < static_cast<size_t>(f.wholeDigits))
        digits.insert(0, static_cast<size_t>(f.wholeDigits) - whole, '0');
    // The sign follows the value as given, so -0.4 written with "0" keeps its minus.
    return x < 0 ? "-" + digits : digits;
}

}  // namespace verko::rt
