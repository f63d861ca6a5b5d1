#include "engutil/src/num_round.h"

#include <charconv>
#include <cmath>
#include <system_error>

namespace verko::engutil {
namespace {

enum class Mode { Nearest, Up, Down };

Mode ModeOf(std::string_view mode) {
    if (mode == "Up") return Mode::Up;
    if (mode == "Down") return Mode::Down;
    return Mode::Nearest;
}

// |x| as its shortest decimal text: the digits d1 d2 ... dn (no trailing zeros) and the
// power of ten of d1. The shortest text is the one that reads back as x, so the digits a
// user typed decide a half, not the binary tail (2.675 held as 2.67499... is a half).
// Fixed buffers: the formatter calls this for every cell of a result table.
struct Decimal {
    char digits[24];  // a double needs at most 17, one more for a carry
    int count = 0;
    int leadExponent = 0;
};

Decimal DecimalOf(double ax) {
    char buf[64];
    const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, ax, std::chars_format::scientific);
    Decimal d;
    const char* p = buf;
    for (; p != end && *p != 'e'; ++p)
        if (*p != '.' && d.count < 17) d.digits[d.count++] = *p;
    if (p != end) std::from_chars(p + (p[1] == '+' ? 2 : 1), end, d.leadExponent);
    while (d.count > 1 && d.digits[d.count - 1] == '0') --d.count;
    return d;
}

// The first `count` digits as a number whose last digit stands at 10^unitExponent; nothing
// when it does not fit a double.
bool Compose(const char* digits, int count, int unitExponent, double& out) {
    char text[48];
    char* p = text;
    if (count == 0) *p++ = '0';
    for (int i = 0; i < count; ++i) *p++ = digits[i];
    *p++ = 'e';
    p = std::to_chars(p, text + sizeof text, unitExponent).ptr;
    double v = 0;
    const auto [ptr, ec] = std::from_chars(text, p, v);
    if (ec != std::errc() || !std::isfinite(v)) return false;
    out = v;
    return true;
}

// Adds one to the last of `count` decimal digits, carrying to the left; a carry out of the
// first digit puts a 1 in front (the buffer has room for it).
void Increment(char* digits, int& count) {
    for (int i = count; i-- > 0;) {
        if (digits[i] != '9') {
            ++digits[i];
            return;
        }
        digits[i] = '0';
    }
    for (int i = count; i > 0; --i) digits[i] = digits[i - 1];
    digits[0] = '1';
    ++count;
}

// x rounded so that its last digit stands at 10^unitExponent.
double RoundAt(double x, int unitExponent, Mode mode) {
    if (x == 0 || !std::isfinite(x)) return x;
    Decimal d = DecimalOf(std::fabs(x));
    // Digits kept in front of the rounding place (0 or negative when |x| is below the unit).
    const long kept = static_cast<long>(d.leadExponent) - unitExponent + 1;
    if (kept >= d.count) return x;  // already on the unit

    int count = 0;
    bool up = false;
    if (kept < 0) {
        up = mode == Mode::Up;  // below a tenth of the unit: never a half
    } else {
        count = static_cast<int>(kept);
        // What follows the kept digits is not zero (the text has no trailing zeros).
        up = mode == Mode::Up || (mode == Mode::Nearest && d.digits[count] >= '5');
    }
    if (up) Increment(d.digits, count);
    double r = 0;
    if (!Compose(d.digits, count, unitExponent, r)) return x;  // beyond the double range
    if (r == 0) return 0.0;                                    // no negative zero
    return std::signbit(x) ? -r : r;
}

// A quotient this close to a whole number counts as it: the ranges arrive in single
// precision (10 % is 0.1f), and 0.5 / 0.1f must still make five steps.
constexpr double kWholeTolerance = 1e-6;
constexpr std::int16_t kMaxPoints = 32767;

}  // namespace

double RoundDecimals(int digits, double value, std::string_view mode) {
    return RoundAt(value, -digits, ModeOf(mode));
}

double RoundSignificant(int digits, double value, std::string_view mode) {
    if (digits < 1 || value == 0 || !std::isfinite(value)) return value;
    const int lead = DecimalOf(std::fabs(value)).leadExponent;
    return RoundAt(value, lead - digits + 1, ModeOf(mode));
}

std::int16_t CountRangePoints(double from, double to, double step) {
    if (!std::isfinite(from) || !std::isfinite(to) || !std::isfinite(step)) return 1;
    if (from == to || step == 0) return 1;
    const double q = std::fabs(to - from) / std::fabs(step);
    if (!std::isfinite(q) || q >= kMaxPoints) return kMaxPoints;
    double whole = std::floor(q);
    if (q - whole >= 1 - kWholeTolerance * std::fmax(1.0, q)) whole += 1;
    return static_cast<std::int16_t>(std::fmin(whole + 1, kMaxPoints));
}

double RangeStep(double from, double to, double step) {
    if (!std::isfinite(from) || !std::isfinite(to) || !std::isfinite(step)) return 0;
    if (from == to || step == 0) return 0;
    return to > from ? std::fabs(step) : -std::fabs(step);
}

}  // namespace verko::engutil
