/*
 * Takes whole numbers from doubles, rounds to decimal places, reads numbers from text and writes
 * them back. The integer conversions share a template that rounds half to even before it checks
 * the range, while RoundHalfAway settles near halves on decimal text. Val first gathers the
 * characters without blanks, then converts them in one go. Str and StrSingle share one formatter
 * and differ in the number of digits. No state is kept between calls.
 */
#include "platform/runtime/number_semantics.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <system_error>

namespace verko::rt {

double Int(double x) {
    return std::floor(x);
}

// Differs from Int below zero: -2.5 gives -2 here and -3 there.
double Fix(double x) {
    return std::trunc(x);
}

double RoundHalfEven(double x) {
    if (!std::isfinite(x)) return x;
    const double lower = std::floor(x);
    const double diff = x - lower;
    if (diff < 0.5) return lower;
    if (diff > 0.5) return lower + 1.0;
    // An exact half: 2.5 stays at the even 2, 3.5 leaves the odd 3 for 4, and -2.5 has the odd
    // lower -3 and goes to -2.
    return std::fmod(lower, 2.0) == 0.0 ? lower : lower + 1.0;
}

template <typename T>
static std::optional<T> ToWhole(double x) {
    // NaN compares false with both limits and would reach the cast, which is undefined for it.
    if (std::isnan(x)) return std::nullopt;
    // The range is checked on the rounded value: 32767.4 fits 16 bits as 32767, but 32767.5
    // becomes 32768 and gives nothing.
    const double r = RoundHalfEven(x);
    if (r < static_cast<double>(std::numeric_limits<T>::min()) ||
        r > static_cast<double>(std::numeric_limits<T>::max()))
        return std::nullopt;
    return static_cast<T>(r);
}

std::optional<std::int16_t> CInt(double x) {
    return ToWhole<std::int16_t>(x);
}
std::optional<std::int32_t> CLng(double x) {
    return ToWhole<std::int32_t>(x);
}

double RoundHalfAway(double x, int decimals) {
    if (!std::isfinite(x)) return x;
    // Round on the decimal text of the scaled value so that 2.675 (held as 2.67499...)
    // still counts as a half: the digits the user sees decide, not the binary tail.
    const double scale = std::pow(10.0, decimals);
    const double scaled = x * scale;
    // From 1e15 on, fifteen digits leave no room for a fraction, so x comes back unchanged, as it
    // does when scaling overflows.
    if (!std::isfinite(scaled) || std::fabs(scaled) >= 1e15) return x;
    const double magnitude = std::fabs(scaled);
    double whole = std::floor(magnitude);
    const double fraction = magnitude - whole;
    // Fifteen significant digits move the value by less than 1e-14 of it: a fraction
    // farther than that from one half rounds the same way on the value itself, which
    // spares the text round trip for all but the near halves.
    if (std::fabs(fraction - 0.5) > 1e-13 * std::max(1.0, magnitude)) {
        if (fraction > 0.5) whole += 1.0;
    } else {
        // 1.005 to two decimals scales to 100.49999999999999; fifteen digits print it as 100.5,
        // which goes up to 101 and gives 1.01.
        char buf[64];
        std::snprintf(buf, sizeof buf, "%.15g", magnitude);
        const double a = std::strtod(buf, nullptr);
        whole = std::floor(a);
        if (a - whole >= 0.5) whole += 1.0;
    }
    const double r = whole / scale;
    // The work is done on the magnitude, so putting the sign back makes halves go away from zero
    // on both sides: -2.5 gives -3.
    return std::signbit(x) ? -r : r;
}

namespace {

bool IsSkipped(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// Stops at the first character that is no digit of the radix, and gives 0 if there is none.
// Summing in a double keeps long runs from wrapping round.
double ReadRadix(std::string_view s, size_t i, int radix) {
    double v = 0.0;
    for (; i < s.size(); ++i) {
        const char c = static_cast<char>(std::toupper(static_cast<unsigned char>(s[i])));
        int d = -1;
        if (c >= '0' && c <= '9') d = c - '0';
        if (radix == 16 && c >= 'A' && c <= 'F') d = c - 'A' + 10;
        if (d < 0 || d >= radix) break;
        v = v * radix + d;
    }
    return v;
}

}  // namespace

double Val(std::string_view text) {
    // Characters are taken one at a time with blanks, tabs and line feeds skipped.
    std::size_t pos = 0;
    // Moves pos past blanks but leaves the character itself unread; the caller steps over it. So
    // "1 2 3" reads as 123. A zero byte in the text looks like its end.
    auto peek = [&]() -> char {
        while (pos < text.size() && IsSkipped(text[pos])) ++pos;
        return pos < text.size() ? text[pos] : '\0';
    };
    auto isDigit = [](char c) { return c >= '0' && c <= '9'; };

    if (peek() == '&') {
        ++pos;
        std::string rest;
        for (char c = peek(); c != '\0'; c = peek()) {
            rest.push_back(c);
            ++pos;
        }
        if (rest.empty()) return 0.0;
        const char k = static_cast<char>(std::toupper(static_cast<unsigned char>(rest[0])));
        if (k == 'H') return ReadRadix(rest, 1, 16);
        if (k == 'O') return ReadRadix(rest, 1, 8);
        // Without a letter the digits are octal from the first character on: "&17" gives 15.
        return ReadRadix(rest, 0, 8);
    }

    std::string num;  // short numbers stay in the string's own buffer
    bool negative = false;
    if (peek() == '+' || peek() == '-') {
        negative = text[pos] == '-';
        ++pos;
    }
    bool digits = false;
    for (char c = peek(); isDigit(c); c = peek()) {
        num.push_back(c);
        digits = true;
        ++pos;
    }
    if (peek() == '.') {
        num.push_back('.');
        ++pos;
        for (char c = peek(); isDigit(c); c = peek()) {
            num.push_back(c);
            digits = true;
            ++pos;
        }
    }
    // Digits on either side of the point will do: "5." and ".5" are numbers, a lone "-" or "."
    // gives 0.
    if (!digits) return 0.0;
    const char e = peek();
    if (e == 'E' || e == 'e' || e == 'D' || e == 'd') {
        ++pos;
        // D is written as e too, the only form from_chars knows of the two.
        std::string exp = "e";
        if (peek() == '+' || peek() == '-') {
            exp.push_back(text[pos]);
            ++pos;
        }
        bool expDigits = false;
        for (char c = peek(); isDigit(c); c = peek()) {
            exp.push_back(c);
            expDigits = true;
            ++pos;
        }
        // An exponent without digits is dropped, so "12E+" still gives 12.
        if (expDigits) num += exp;
    }
    double value = 0.0;
    const auto [end, ec] = std::from_chars(num.data(), num.data() + num.size(), value);
    (void)end;
    if (ec == std::errc::result_out_of_range) {
        // Too large gives infinity, too small zero; the exponent's sign tells which.
        const auto ePos = num.find('e');
        const bool tiny = ePos != std::string::npos && ePos + 1 < num.size() && num[ePos + 1] == '-';
        value = tiny ? 0.0 : std::numeric_limits<double>::infinity();
    }
    return negative ? -value : value;
}

namespace {

// Writes the text form into `out` (at least 40 characters) and returns its length.
std::size_t FormatSignificant(double x, int digits, char* out) {
    auto put = [&](const char* t) { return static_cast<std::size_t>(std::snprintf(out, 40, "%s", t)); };
    if (std::isnan(x)) return put("NaN");
    if (std::isinf(x)) return put(x > 0 ? "Inf" : "-Inf");
    if (x == 0.0) return put("0");
    char buf[40];
    // Same digits as printf's %.*e (correctly rounded), without its locale and parsing cost.
    const char* end =
        std::to_chars(buf, buf + sizeof buf, std::fabs(x), std::chars_format::scientific, digits - 1).ptr;
    // buf: d.ddddde[+-]xx
    char mant[24];
    // 1234.5 at 15 digits arrives as 1.23450000000000e+03: mant becomes 12345 once the trailing
    // zeros are cut, and exp10 is 3.
    int n = 0;
    const char* p = buf;
    for (; p < end && *p != 'e'; ++p)
        if (*p != '.') mant[n++] = *p;
    int exp10 = 0;
    // from_chars accepts a minus but no plus, so a plus is stepped over.
    std::from_chars(p + 1 + (p[1] == '+' ? 1 : 0), end, exp10);
    while (n > 1 && mant[n - 1] == '0') --n;

    std::size_t len = 0;
    if (std::signbit(x)) out[len++] = '-';
    // The exponent is that of the rounded digits: 999999999999999.9 has already become 1e+15 here
    // and takes the exponent form.
    if (exp10 < -4 || exp10 >= digits) {
        out[len++] = mant[0];
        if (n > 1) {
            out[len++] = '.';
            for (int i = 1; i < n; ++i) out[len++] = mant[i];
        }
        len += static_cast<std::size_t>(
            std::snprintf(out + len, 12, "E%c%02d", exp10 < 0 ? '-' : '+', std::abs(exp10)));
        return len;
    }
    if (exp10 < 0) {
        out[len++] = '.';
        // 0.0025 has exponent -3, so two zeros go before 25, giving .0025.
        for (int i = 0; i < -exp10 - 1; ++i) out[len++] = '0';
        for (int i = 0; i < n; ++i) out[len++] = mant[i];
    } else {
        // Zeros cut from mant are put back up to the units place: 1200 holds only 12 with exponent
        // 3.
        for (int i = 0; i <= exp10; ++i) out[len++] = i < n ? mant[i] : '0';
        if (n > exp10 + 1) {
            out[len++] = '.';
            for (int i = exp10 + 1; i < n; ++i) out[len++] = mant[i];
        }
    }
    return len;
}

std::string Significant(double x, int digits, bool leadBlank) {
    char out[48];
    // The number starts at out[1], so the blank is kept or dropped by where the copy begins. The
    // test looks at the text, so minus zero, written "0", gets a blank too.
    out[0] = ' ';
    const std::size_t len = FormatSignificant(x, digits, out + 1);
    const bool blank = leadBlank && out[1] != '-';
    return std::string(blank ? out : out + 1, len + (blank ? 1 : 0));
}

}  // namespace

std::string Str(double x) {
    return Significant(x, 15, true);
}
std::string StrSingle(float x) {
    // 0.1f widens to 0.10000000149; seven digits bring it back to .1.
    return Significant(static_cast<double>(x), 7, true);
}
std::optional<float> CSng(double x) {
    if (std::isnan(x)) return std::nullopt;
    // Checked before the cast, which is undefined beyond the float range; infinity is refused here
    // as well.
    if (std::fabs(x) > static_cast<double>(std::numeric_limits<float>::max())) return std::nullopt;
    return static_cast<float>(x);
}

}  // namespace verko::rt
