#include "engutil/src/comp_work.h"

#include <cmath>

#include "platform/runtime/unit_factors.h"

namespace verko::engutil {
namespace {

// Pa per kgf/cm2 and seconds per hour: Ps x V in kW = Ps [kgf/cm2] x V [m3/h] x this.
constexpr double kKwPerKgfcm2M3h = verko::units::kBarPerKgfcm2 * 1e5 / 3600 / 1000;

bool AllFinite(double a, double b, double c) {
    return std::isfinite(a) && std::isfinite(b) && std::isfinite(c);
}

double FiniteOrZero(double x) {
    return std::isfinite(x) ? x : 0;
}

double Ratio(double power, double shaftPower) {
    if (shaftPower == 0 || !std::isfinite(shaftPower)) return 0;
    return FiniteOrZero(power / shaftPower);
}

}  // namespace

// W = Ps V ln(Pd / Ps).
double IsothermalPower(double ps, double pd, double v) {
    if (!AllFinite(ps, pd, v) || !(ps > 0) || !(pd > 0)) return 0;
    return FiniteOrZero(ps * v * kKwPerKgfcm2M3h * std::log(pd / ps));
}

// W = k / (k - 1) Ps V ((Pd / Ps)^((k - 1) / k) - 1), written with expm1 so that it goes
// smoothly into the isothermal power as k comes to 1; k = 1 is that limit.
double AdiabaticPower(double kappa, double ps, double pd, double v) {
    if (!AllFinite(ps, pd, v) || !std::isfinite(kappa) || !(kappa > 0) || !(ps > 0) || !(pd > 0)) return 0;
    if (kappa == 1) return IsothermalPower(ps, pd, v);
    const double e = (kappa - 1) / kappa;
    return FiniteOrZero(ps * v * kKwPerKgfcm2M3h * std::expm1(e * std::log(pd / ps)) / e);
}

double IsothermalEfficiency(double ps, double pd, double v, double shaftPower) {
    return Ratio(IsothermalPower(ps, pd, v), shaftPower);
}

double AdiabaticEfficiency(double kappa, double ps, double pd, double v, double shaftPower) {
    return Ratio(AdiabaticPower(kappa, ps, pd, v), shaftPower);
}

}  // namespace verko::engutil
