/*
 * Estimates the heat an oil cooler has to remove and the starting and running torques at the
 * compressor shaft. The heat routines are split by machine family: some are linear in evaporating
 * temperature, oil temperature and speed, while others first work out a discharge temperature with
 * the curves of the discharge-temperature module and derive the load from that. Lower limits are
 * applied to most heats after the formula. The torque routine takes bore and stroke from the
 * displacement calculation, or fixed values for the C machines. Nothing is remembered between
 * calls.
 */
#include "recip/calc/curves/oil_cooler_torques.h"

#include <algorithm>
#include <cmath>

#include "platform/runtime/checked_math.h"
#include "platform/runtime/number_semantics.h"
#include "recip/calc/catalogue/model_catalogue.h"
#include "recip/calc/curves/discharge_temp.h"
#include "recip/calc/curves/point_performance.h"

namespace verko::recip {

namespace ck = rt::checked;

namespace {

using rt::checked::Single;

// Two-stage codes and twin machines are rated by the cylinders of one base machine.
int BaseCylinders(std::int16_t cylinders) {
    // Only 12, 16 and 124 are doubled again by the heat routine; 22, 42 and 62 stand for one
    // machine with 4, 6 or 8 cylinders in total.
    switch (cylinders) {
        case 12:
            return 6;
        case 16:
            return 8;
        case 42:
            return 6;
        case 62:
            return 8;
        case 22:
            return 4;
        case 124:
            return 8;
        default:
            return cylinders;
    }
}

// Running torque (kgf.m) of a shaft power W (kW) at n rpm.
double RunningTorque(double W, double n) {
    // The constant is close to 2 * pi * 9.80665 / 60. Example: 100 kW at 1000 rpm gives 97.5
    // kgf.m. A speed of 0 ends in a division fault.
    return ck::Div(ck::Div(W * 1000.0, n), 1.026);
}

}  // namespace

// Works in four steps whose order matters: linear formula, speed floor, fixed minimum, doubling
// for twins. A series outside both bore groups keeps zero coefficients and no minimum, so its heat
// stays 0.
void CalcOilCoolerHeatMainAndOldSeries(std::string_view series, std::int16_t cylinders,
                                       std::string_view refrigerant, float n, float Te, float oilTemp,
                                       float& heat) {
    heat = 0;
    const bool ammonia = refrigerant == "AMMONIA";
    const double e = BaseCylinders(cylinders);

    // Below these evaporating temperatures the oil-cooler load no longer grows.
    float t = Te;
    if (ammonia) {
        if (t < -35.0f) t = -35.0f;
    } else {
        if (t < -40.0f) t = -40.0f;
    }

    using enum Series;
    const Series s = SeriesOf(series);
    const bool bore95 = IsAnyOf(s, kHA, kHJ, kA, kJ);
    const bool bore130 = IsAnyOf(s, kHB, kB);
    double base = 0, a = 0, b = 0, c = 0;
    if (bore95) {
        base = ammonia ? 150.0 * e + 650.0 : 75.0 * e + 200.0;
        a = -30;
        b = -50;
        c = 300;
    } else if (bore130) {
        base = ammonia ? 250.0 * e + 1100.0 : 125.0 * e + 300.0;
        a = -50;
        b = -80;
        c = 500;
    }
    // Example: ammonia HA, 6 cylinders, Te = -10, oil 50 degC, 1000 rpm gives 1550 - 150 - 250 -
    // 600 = 550.
    heat = Single(base + a * (t + 15.0) + b * (oilTemp - 45.0) + c * (n - 1200.0) / 100.0);

    // Speed floor of the current main series.
    if (IsAnyOf(s, kHA, kHJ)) {
        // For the same example the floor is 300 + 300 + 300 = 900, which replaces the 550. With 12
        // cylinders the base machine is the same and the final result is 1800.
        const double m = ammonia ? (n - 800.0) * 1.5 + (150.0 * e - 600.0) + 300.0
                                 : (n - 800.0) * 1.5 + (75.0 * e - 300.0) - 300.0;
        if (m > heat) heat = Single(m);
    } else if (s == kHB) {
        const double m = ammonia ? (n - 800.0) * 2.5 + (250.0 * e - 1000.0) + 500.0
                                 : (n - 800.0) * 1.25 + (125.0 * e - 500.0);
        if (m > heat) heat = Single(m);
    }

    if (bore95) {
        // This minimum is per base machine, because the doubling follows it: a 12-cylinder ammonia
        // unit never falls below 1200.
        const float minimum = ammonia ? 600.0f : 300.0f;
        if (heat <= minimum) heat = minimum;
    } else if (bore130) {
        const float minimum = ammonia ? 1000.0f : 500.0f;
        if (heat <= minimum) heat = minimum;
    }

    // Twin machines: two base machines share the load.
    if (cylinders == 12 || cylinders == 16 || cylinders == 124) heat = Single(heat * 2.0);
}

float CalcOilCoolerHeatEvapLinear(float Te) {
    // The line meets its limits at Te = 10 (500) and Te = -30 (1500); outside that range the
    // result is constant.
    float h = Single(-25.0 * Te + 750.0);
    if (h <= 500.0f) h = 500.0f;
    if (h > 1500.0f) h = 1500.0f;
    return h;
}

void CalcOilCoolerHeatSmallBoreSeries(std::string_view refrigerant, float Te, float& heat) {
    heat = 0;
    if (refrigerant == "AMMONIA") heat = CalcOilCoolerHeatEvapLinear(Te);
}

float CalcOilTempFromDischarge(float Pd, float Ps, float Td) {
    const double ps = Ps;
    // Oil temperature is taken as a fraction of the absolute discharge temperature. Example: Ps =
    // 2, Pd = 8, Td = 100 gives a factor of 0.9346 and an oil temperature of about 75.6 degC.
    return Single((Td + 273.0) *
                      ((0.9464139 + 0.01291231 * ps) + (0.003673359 - 0.006535639 * ps) * ck::Div(Pd, ps)) -
                  273.0);
}

float CalcOilCoolerHeatFromOilTemp(float oilTemp, std::int16_t cylinders) {
    // The fit is for six cylinders and is scaled by count. Oil at 75.6 degC gives about 672 for 6
    // cylinders and 896 for 8.
    float h = Single(std::max(0.0, 23.7012 * oilTemp - 1120.275) * cylinders / 6.0);
    if (h < 500.0f) h = 500.0f;
    return h;
}

float CalcOilCoolerHeatRpmTemp(float n, float Td, std::int16_t cylinders) {
    const double nd = n;
    // Also fitted per six cylinders: 1000 rpm and Td = 120 give about 607, while Td = 93 gives
    // about 263 and is raised to 500.
    float h = Single(((0.517289 * nd - 1440.43) + (13.4187 - 0.00390924 * nd + 3.24319e-6 * nd * nd) * Td) *
                     cylinders / 6.0);
    if (h < 500.0f) h = 500.0f;
    return h;
}

float CalcOilCoolerHeatByCylindersA(std::int16_t cylinders, float n, float Ps) {
    // Cylinder counts other than 4, 6 and 8 leave the factor at 0, and with no lower limit here
    // the result is 0.
    double f = 0;
    switch (cylinders) {
        case 4:
            f = 1.0;
            break;
        case 6:
            f = 1.22;
            break;
        case 8:
            f = 1.51;
            break;
        default:
            break;
    }
    return Single(((0.15967 * n - 153.1) * Ps + (1.4117 * n - 886.5) + 153.8) * f);
}

float CalcOilCoolerHeatByCylindersB(std::int16_t cylinders, float n, float Td) {
    double f = 0;
    switch (cylinders) {
        case 4:
            f = 0.7;
            break;
        case 6:
            f = 0.8;
            break;
        case 8:
            f = 1.0;
            break;
        default:
            break;
    }
    // Example at 1000 rpm and Td = 100: 8 cylinders give about 702, 4 cylinders about 491, which
    // becomes 600. An unlisted count has factor 0 and therefore also returns 600.
    float h = Single((15.6599 * Td + (2.14885 * n - 3012.97)) * f);
    if (h <= 600.0f) h = 600.0f;
    return h;
}

void CalcOilCoolerHeatBore85Series(const Props& props, std::string_view refrigerant, float n, float Pd,
                                   float Ps, float Ts, std::int16_t cylinders, float& heat) {
    heat = 0;
    if (refrigerant == "AMMONIA") {
        const float Td = CalcDischargeTempAmmoniaBore85(Pd, Ps, n, Ts);
        heat = CalcOilCoolerHeatRpmTemp(n, Td, cylinders);
    } else {
        // The oil temperature is derived from this discharge temperature, so the load switches on
        // in one step: 0 up to the threshold, then at least 500.
        const float Td = CalcDischargeTempPartLoad(props, refrigerant, Pd, Ps, n, Ts, 6, 6);
        const float oilTemp = CalcOilTempFromDischarge(Pd, Ps, Td);
        // Up to 70 degC oil the machine needs no oil cooling.
        if (oilTemp > 70.0f) heat = CalcOilCoolerHeatFromOilTemp(oilTemp, cylinders);
    }
}

void CalcOilCoolerHeatBore115Series(std::string_view refrigerant, float n, float Pd, float Ps, float Ts,
                                    std::int16_t cylinders, float& heat) {
    heat = 0;
    if (refrigerant == "AMMONIA") {
        // No property service is passed in, so the ammonia k is written out here.
        const float Td = CalcDischargeTempCurve11(1.31, n, Ps, Pd, Ts);
        heat = CalcOilCoolerHeatByCylindersB(cylinders, n, Td);
    } else {
        heat = CalcOilCoolerHeatByCylindersA(cylinders, n, Ps);
    }
}

// Outside the C series the full-load torque is split into friction and a gas part. The gas part is
// reduced to the zmin loaded cylinders, and a loss for the unloaded ones, growing with the square
// of speed and with Pe, is added on top.
ShaftTorques CalcShaftTorques(std::int16_t zmin, std::int16_t Z, std::string_view series,
                              std::string_view refrigerant, float n, float Pe, float W,
                              std::int16_t screenDigit, float gMinLoadPower) {
    ShaftTorques t;
    using enum Series;
    const Series s = SeriesOf(series);

    if (s != kC) {
        float V = 0, Dm = 0, Lm = 0;
        CalcDisplacement(series, n, Z, V, Dm, Lm);
        const double D = Single(Dm * 1000.0);  // mm
        const double L = Single(Lm * 1000.0);

        // The 16-cylinder unit on the two-stage unit screen is two 8-cylinder machines on one
        // shaft: compute one of them and double it.
        const bool twin = screenDigit == 1 && Z == 16;
        // A twin is computed with 2 loaded cylinders out of 8 whatever zmin the caller passed, and
        // with half the power.
        const double z1 = twin ? 2 : zmin;
        const double Z1 = twin ? 8 : Z;
        const double W1 = twin ? W / 2.0 : W;

        const double Tr = RunningTorque(W1, n);
        // Friction grows with bore and cylinder count: D = 95 mm with 6 cylinders gives about 2.9
        // kgf.m.
        const double Tfr = (0.028571 * D - 0.714286) + (0.002857 * D - 0.121429) * Z1;
        // With Tr = 50, Tfr = 2.9 and 2 of 6 cylinders loaded, the gas part is 47.1 * 2 / 6 =
        // 15.7.
        const double m = ck::Div((Tr - Tfr) * z1, Z1);
        const double Vc = 0.785 * D * D * L / 1000.0;  // cm3 per cylinder
        const double unloaded = refrigerant == "AMMONIA" ? 0.0094777 * ck::Exp(0.0022599 * Vc) * 1e-6
                                                         : 0.0214905 * ck::Exp(0.00225096 * Vc) * 1e-6;
        // Becomes 0 when every cylinder is loaded, which removes the speed-squared terms below.
        const double B = unloaded * (Z1 - z1);
        const double C300 = B * 300.0 * 300.0 * Pe;
        const double nd = n;

        t.gTorqueTo = Single(1.67 * m + Tfr);
        t.gTorqueTb = Single(3.0 * Tfr);
        t.gTorqueToL = Single(m + Tfr + C300);
        // Friction is taken to fall in a straight line from 3 * Tfr at standstill to Tfr at speed
        // n, read at 300 rpm. Tfr = 2.9 and n = 1200 give 8.7 - 1.45 = 7.25 before C300 is added.
        t.gTorqueTbL = Single((3.0 * Tfr - ck::Div((3.0 * Tfr - Tfr) * 300.0, nd)) + C300);
        t.gTorqueTu = Single(m + Tfr + B * nd * nd * Pe);
        t.gTorqueTf = Single(Tr);

        if (twin) {
            t.gTorqueTo = Single(t.gTorqueTo * 2.0);
            t.gTorqueTb = Single(t.gTorqueTb * 2.0);
            t.gTorqueToL = Single(t.gTorqueToL * 2.0);
            t.gTorqueTbL = Single(t.gTorqueTbL * 2.0);
            t.gTorqueTu = Single(t.gTorqueTu * 2.0);
            // Taken from the undivided power W rather than by doubling the rounded half.
            t.gTorqueTf = Single(RunningTorque(W, n));
        }

        // Machines without unloaders start against the same load either way.
        if ((Z == 2 && s == kHA) || (Z == 4 && IsAnyOf(s, kHB, kL))) {
            // Must follow the twin doubling and the formulas above, since it copies their final
            // values.
            t.gTorqueTo = t.gTorqueTb;
            t.gTorqueToL = t.gTorqueTbL;
        }
    } else {
        // The C machines have measured starting torques.
        const float Tr = Single(RunningTorque(W, n));
        struct Row {
            std::int16_t screen, Z;
            float To, Tb, ToL, TbL, Tu;
        };
        static constexpr Row kRows[] = {
            {3, 4, 1.2f, 1.2f, 0.7f, 0.7f, 2.3f},
            {3, 6, 1.4f, 1.4f, 0.9f, 0.9f, 2.6f},
            {3, 8, 1.6f, 1.6f, 1.1f, 1.1f, 2.8f},
        };
        for (const Row& r : kRows) {
            // A row has to match both screen digit and cylinder count; without a match t keeps its
            // default values. The braces fill the members by position, so this depends on their
            // declaration order.
            if (r.screen == screenDigit && r.Z == Z) t = {r.To, r.Tb, r.ToL, r.TbL, r.Tu, Tr};
        }
        // The only use of gMinLoadPower: here the unloaded running torque comes from a calculated
        // power instead of a table value.
        if (screenDigit == 1 && Z == 8)
            t = {1.6f, 1.6f, 1.1f, 1.1f, Single(RunningTorque(gMinLoadPower, n)), Tr};
    }

    // No starting torques are published for these series.
    if (IsAnyOf(s, kK, kDV, kDVH, kDVX, kA, kB)) t = ShaftTorques{};
    // For the series just reset even the running torque gTorqueTf is discarded. Their formulas
    // have still been run, so a speed of 0 faults for them as well.
    return t;
}

}  // namespace verko::recip
