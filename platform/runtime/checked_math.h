#pragma once
// Floating-point arithmetic that refuses what the original runtime refused.
// A logarithm or root of a number that is not positive, a division by zero, an
// overflow or a non-finite result throws ArithmeticFault; the entry point of a
// calculation catches it and takes its failure path (failed call, invalid point).

#include <cmath>
#include <limits>
#include <stdexcept>

namespace verko::rt {

// What went wrong, so that a failed call can report the matching status.
enum class FaultKind {
    InvalidArgument,  // logarithm or root outside its domain, fractional power of a negative number
    DivisionByZero,
    Overflow,       // includes any non-finite result
    NoConvergence,  // an iteration ran past its bound
};

struct ArithmeticFault : std::runtime_error {
    ArithmeticFault(FaultKind k, const char* what) : std::runtime_error(what), kind(k) {}
    FaultKind kind;
};

namespace checked {

[[noreturn]] inline void Fault(FaultKind kind, const char* what) {
    throw ArithmeticFault(kind, what);
}
[[noreturn]] inline void NoConvergence(const char* what) {
    Fault(FaultKind::NoConvergence, what);
}

// Every result that leaves a checked operation is finite.
inline double Finite(double x) {
    if (!std::isfinite(x)) Fault(FaultKind::Overflow, "overflow");
    return x;
}

// A result held in single precision: a value that is not finite or does not fit is an overflow.
inline float Single(double x) {
    if (!(std::fabs(x) <= static_cast<double>(std::numeric_limits<float>::max())))
        Fault(FaultKind::Overflow, "value beyond single precision");
    return static_cast<float>(x);
}

inline double Ln(double x) {
    if (!(x > 0.0)) Fault(FaultKind::InvalidArgument, "logarithm of a number that is not positive");
    return Finite(std::log(x));
}

inline double Sqrt(double x) {
    if (!(x >= 0.0)) Fault(FaultKind::InvalidArgument, "root of a negative number");
    return Finite(std::sqrt(x));
}

inline double Exp(double x) {
    return Finite(std::exp(Finite(x)));
}

inline double Div(double a, double b) {
    if (b == 0.0) Fault(FaultKind::DivisionByZero, "division by zero");
    return Finite(a / b);
}

// a ^ b as the runtime evaluates it: a negative base takes only whole exponents and a
// zero base no negative one.
inline double Pow(double a, double b) {
    Finite(a);
    Finite(b);
    if (a < 0.0 && b != std::floor(b))
        Fault(FaultKind::InvalidArgument, "fractional power of a negative number");
    if (a == 0.0 && b < 0.0) Fault(FaultKind::DivisionByZero, "division by zero");
    return Finite(std::pow(a, b));
}

}  // namespace checked
}  // namespace verko::rt
