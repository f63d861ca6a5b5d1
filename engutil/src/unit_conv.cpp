#include "engutil/src/unit_conv.h"

#include <cmath>
#include <limits>
#include <numbers>

#include "platform/runtime/unit_factors.h"

namespace verko::engutil {
namespace {

using namespace verko::units;

// Held in single precision; a value beyond its range becomes an infinity of its sign
// (said here, since the language leaves such a narrowing undefined).
float Single(double x) {
    constexpr double kMax = std::numeric_limits<float>::max();
    if (x > kMax) return std::numeric_limits<float>::infinity();
    if (x < -kMax) return -std::numeric_limits<float>::infinity();
    return static_cast<float>(x);  // NaN stays NaN
}

// 1 US gallon of a 1 kg/L liquid weighs 3.785411784 / 0.45359237 lb.
constexpr double kLbPerGalPerKgL = kLitrePerUsGallon / kKgPerLb;
constexpr double kCubicFeetPerCubicMetre = 1 / (kMetrePerFoot * kMetrePerFoot * kMetrePerFoot);

// Torque in N m of a shaft power in kW at a speed in rpm: P / omega.
double TorqueNewtonMetre(double powerKw, double rpm) {
    if (!(rpm > 0)) return 0;  // no torque can be given at standstill
    return powerKw * 1000 / (2 * std::numbers::pi * rpm / 60);
}

}  // namespace

float DensityKgLToKgM3(double x) {
    return Single(x * 1000);
}
float DensityKgLToLbGal(double x) {
    return Single(x * kLbPerGalPerKgL);
}
float DensityKgM3ToKgL(double x) {
    return Single(x / 1000);
}
float DensityLbGalToKgL(double x) {
    return Single(x / kLbPerGalPerKgL);
}
// 1 Btu/(lb F) is 1 kcal/(kg degC) exactly with the international-table units.
float SpecHeatKcalToBtu(double x) {
    return Single(x);
}
float SpecHeatKcalToJ(double x) {
    return Single(x * kJoulePerKcal);
}
float SpecHeatBtuToKcal(double x) {
    return Single(x);
}
float SpecHeatJToKcal(double x) {
    return Single(x / kJoulePerKcal);
}
float PowerKwToHp(double x) {
    return Single(x * kHpPerKw);
}
float HeatTrToKcalH(double x) {
    return Single(x * kKcalhPerTR);
}
float HeatKcalHToMcalH(double x) {
    return Single(x / 1000);
}
float HeatKcalHToTr(double x) {
    return Single(x / kKcalhPerTR);
}
float PercentToRatio(double x) {
    return Single(x / 100);
}
float RatioToPercent(double x) {
    return Single(x * 100);
}
float HeatKwToKcalH(double x) {
    return Single(x / (kKwPer1000Kcalh / 1000));
}
float HeatMcalHToKcalH(double x) {
    return Single(x * 1000);
}
float HeatKbtuHToKcalH(double x) {
    return Single(x / (kKbtuhPer1000Kcalh / 1000));
}
float HeatKcalHToJrt(double x) {
    return Single(x / kKcalhPerJRt);
}
float HeatKcalHToKbtuH(double x) {
    return Single(x * kKbtuhPer1000Kcalh / 1000);
}
float HeatKcalHToKw(double x) {
    return Single(x * kKwPer1000Kcalh / 1000);
}
float PressKgfToPsia(double x) {
    return Single(x * kPsiPerKgfcm2);
}
float PressPsiaToKgf(double x) {
    return Single(x / kPsiPerKgfcm2);
}
float FlowM3HToCfm(double x) {
    return Single(x * kCubicFeetPerCubicMetre / 60);
}
// A mass flow in kgf/h (weight at standard gravity) is the same number of kg/h.
float MassKgfHToKgH(double x) {
    return Single(x);
}
float TorqueKgfm(double powerKw, double rpm) {
    return Single(TorqueNewtonMetre(powerKw, rpm) / kStandardGravity);
}
float PowerKwToPs(double x) {
    return Single(x * kPsPerKw);
}
float HeatJrtToKcalH(double x) {
    return Single(x * kKcalhPerJRt);
}
float MassKgfHToLbH(double x) {
    return Single(x / kKgPerLb);
}
float FlowLMinToGpm(double x) {
    return Single(x / kLitrePerUsGallon);
}
float PressKgfToKpa(double x) {
    return Single(x * kBarPerKgfcm2 * 100);
}
float PressKgfToMpa(double x) {
    return Single(x * kBarPerKgfcm2 / 10);
}
float PressKgfToBar(double x) {
    return Single(x * kBarPerKgfcm2);
}
float PressKpaToKgf(double x) {
    return Single(x / (kBarPerKgfcm2 * 100));
}
float PressMpaToKgf(double x) {
    return Single(x / (kBarPerKgfcm2 / 10));
}
float PressBarToKgf(double x) {
    return Single(x / kBarPerKgfcm2);
}
float TempFToC(double x) {
    return Single((x - kFahrenheitZero) * kKelvinPerFahrenheit);
}
float TempDiffFToK(double x) {
    return Single(x * kKelvinPerFahrenheit);
}
float TempDiffKToF(double x) {
    return Single(x * kFahrenheitPerKelvin);
}
float TempCToF(double x) {
    return Single(x * kFahrenheitPerKelvin + kFahrenheitZero);
}
float TorqueNm(double powerKw, double rpm) {
    return Single(TorqueNewtonMetre(powerKw, rpm));
}

}  // namespace verko::engutil
