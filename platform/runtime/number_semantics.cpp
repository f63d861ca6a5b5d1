#include "platform/runtime/number_semantics.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace verko::rt {

double Int(double x) {
    return std::floor(x);
}

double Fix(double x) {
    return std::trunc(x);
}

double RoundHalfEven(double x) {
    if (!std::isfinite(x)) return x;
    const double lower = std::floor(x);
    const double diff = x - lower;
    if (diff < 0.5) return lower;
    if (diff > 0.5) return lower + 1.0;
    return std::fmod(lower, 2.0) == 0.0 ? lower : lower + 1.0;
}

template <typename T>
static std::optional<T> ToWhole(double x) {
    if (std::isnan(x)) return std::nullopt;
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
    if (!std::isfinite(scaled) || std::fabs(scaled) >= 1e15) return x;
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.15g", std::fabs(scaled));
    const double a = std::strtod(buf, nullptr);
    double whole = std::floor(a);
    if (a - whole >= 0.5) whole += 1.0;
    const double r = whole / scale;
    return std::signbit(x) ? -r : r;
}

namespace {

bool IsSkipped(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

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
    // Keep only the characters that can form the number, dropping blanks on the way.
    std::string s;
    s.reserve(text.size());
    for (char c : text)
        if (!IsSkipped(c)) s.push_back(c);

    if (s.size() >= 2 && s[0] == '&') {
        const char k = static_cast<char>(std::toupper(static_cast<unsigned char>(s[1])));
        if (k == 'H') return ReadRadix(s, 2, 16);
        if (k == 'O') return ReadRadix(s, 2, 8);
        return ReadRadix(s, 1, 8);
    }

    std::string num;
    size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) num.push_back(s[i++]);
    bool digits = false;
    while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) {
        num.push_back(s[i++]);
        digits = true;
    }
    if (i < s.size() && s[i] == '.') {
        num.push_back(s[i++]);
        while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) {
            num.push_back(s[i++]);
            digits = true;
        }
    }
    if (!digits) return 0.0;
    if (i < s.size() && (s[i] == 'E' || s[i] == 'e' || s[i] == 'D' || s[i] == 'd')) {
        size_t j = i + 1;
        std::string exp = "e";
        if (j < s.size() && (s[j] == '+' || s[j] == '-')) exp.push_back(s[j++]);
        bool expDigits = false;
        while (j < s.size() && std::isdigit(static_cast<unsigned char>(s[j]))) {
            exp.push_back(s[j++]);
            expDigits = true;
        }
        if (expDigits) num += exp;
    }
    return std::strtod(num.c_str(), nullptr);
}

namespace {

std::string FormatSignificant(double x, int digits) {
    if (std::isnan(x)) return "NaN";
    if (std::isinf(x)) return x > 0 ? "Inf" : "-Inf";
    if (x == 0.0) return "0";
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*e", digits - 1, std::fabs(x));
    // buf: d.ddddde[+-]xx
    std::string mant;
    const char* p = buf;
    for (; *p && *p != 'e'; ++p)
        if (*p != '.') mant.push_back(*p);
    const int exp10 = std::atoi(p + 1);
    while (mant.size() > 1 && mant.back() == '0') mant.pop_back();

    std::string out = std::signbit(x) ? "-" : "";
    if (exp10 < -4 || exp10 >= digits) {
        out += mant.substr(0, 1);
        if (mant.size() > 1) out += "." + mant.substr(1);
        char e[16];
        std::snprintf(e, sizeof e, "E%c%02d", exp10 < 0 ? '-' : '+', std::abs(exp10));
        return out + e;
    }
    if (exp10 < 0) {
        out += "." + std::string(static_cast<size_t>(-exp10 - 1), '0') + mant;
    } else if (static_cast<int>(mant.size()) <= exp10 + 1) {
        out += mant + std::string(static_cast<size_t>(exp10 + 1) - mant.size(), '0');
    } else {
        out += mant.substr(0, static_cast<size_t>(exp10 + 1)) + "." +
               mant.substr(static_cast<size_t>(exp10 + 1));
    }
    return out;
}

std::string LeadBlank(std::string s) {
    return s[0] == '-' ? s : " " + s;
}

}  // namespace

std::string Str(double x) {
    return LeadBlank(FormatSignificant(x, 15));
}
std::string StrSingle(float x) {
    return LeadBlank(FormatSignificant(static_cast<double>(x), 7));
}

std::optional<float> CSng(double x) {
    if (std::isnan(x)) return std::nullopt;
    if (std::fabs(x) > static_cast<double>(std::numeric_limits<float>::max())) return std::nullopt;
    return static_cast<float>(x);
}

}  // namespace verko::rt
