/*
 * Estimates the gas temperature at the end of compression from suction temperature, pressure
 * ratio, ratio of specific heats and, for some curves, speed. The chooser fetches k, sorts the
 * series once and branches on booster flag, then refrigerant, then series. The curve it picks
 * scales the absolute suction temperature by a fitted function of the pressure ratio and converts
 * back to degC. Intermediate arithmetic is double and only the result is narrowed to single
 * precision. No state is kept between calls, so the oil-cooler routines can also call single
 * curves directly.
 */
#include "recip/calc/curves/discharge_temp.h"

#include <algorithm>

#include "platform/runtime/checked_math.h"
#include "platform/runtime/number_semantics.h"
#include "recip/calc/catalogue/model_catalogue.h"

namespace verko::recip {

namespace ck = rt::checked;

namespace {

using rt::checked::Single;

// (k - 1) / k
double Exponent(double k) {
    // For k = 1.31 this gives 0.31 / 1.31 = 0.23664, the exponent that the ammonia bore-85 curve
    // carries as a constant.
    return ck::Div(k - 1.0, k);
}

// (P2 / P1) ^ e
double RatioPow(float P1, float P2, double e) {
    // Suction pressure is the divisor. Both pressures are plain floats, so swapping them compiles
    // and silently inverts the ratio.
    return ck::Pow(ck::Div(static_cast<double>(P2), static_cast<double>(P1)), e);
}

// r ^ ((k - 1) / k)
double RatioX(double k, float P1, float P2) {
    // Worked value used in the examples below: P1 = 2, P2 = 8, k = 1.31 gives 4 ^ 0.23664 = 1.388.
    return RatioPow(P1, P2, Exponent(k));
}

}  // namespace

float CalcIdealDischargeTemp(double k, float Ts, float P1, float P2) {
    // With Ts = 0 and the ratio 4 example, 273.15 * 1.388 - 273.15 is about 106 degC.
    return Single((Ts + 273.15) * RatioX(k, P1, P2) - 273.15);
}

float CalcDischargeTempPlus5Pct(double k, float Ts, float P1, float P2) {
    // The 5 % is taken on the absolute temperature, not on degC, so the 106 degC of the ideal
    // formula becomes about 125 degC.
    return Single(1.05 * (Ts + 273.15) * RatioX(k, P1, P2) - 273.15);
}

float CalcDischargeTempCurve02(double k, float Ts, float P1, float P2) {
    // The curve was fitted with the exponent k - 1/k, not (k - 1)/k; kept as fitted.
    const double e = k - ck::Div(1.0, k);
    // The coefficients belong to that exponent. At k = 1.31 it is 0.547, and ratio 4 from 0 degC
    // gives about 106 degC; putting 0.237 in its place would drop the result to about 47 degC.
    return Single((0.772971 + 0.288476 * RatioPow(P1, P2, e)) * (Ts + 273.0) - 273.0);
}

float CalcDischargeTempCurve03(double k, float Ts, float P1, float P2) {
    // The two constants add up to 1.145, so even a pressure ratio of 1 yields a temperature above
    // Ts. Ratio 4 from 0 degC gives about 120 degC.
    return Single((Ts + 273.0) * (0.75758 * RatioX(k, P1, P2) + 0.38727) - 273.0);
}

float CalcDischargeTempCurve05(double k, float Ts, float P1, float P2) {
    // Same form as curve 03 but flatter: the ratio 4 example comes to about 105 degC instead of
    // 120.
    return Single((Ts + 273.0) * (0.68683 * RatioX(k, P1, P2) + 0.43146) - 273.0);
}

float CalcDischargeTempCurve06(double k, float Ts, float P1, float P2) {
    return Single((Ts + 273.0) * (0.9588 * RatioX(k, P1, P2) + 0.10555) - 273.0);
}

float CalcDischargeTempCurve07(double k, float Ts, float P1, float P2) {
    return Single((0.2506465 + 0.8362545 * RatioX(k, P1, P2)) * (Ts + 273.0) - 273.0);
}

float CalcDischargeTempCurve08(double k, float Ts, float P1, float P2) {
    return Single((Ts + 273.5) * (1.25726 * RatioX(k, P1, P2) - 0.186016) - 273.15);
}

float CalcDischargeTempCurve09(double k, float Ts, float P1, float P2, float n) {
    const double nk = n / 1000.0;
    // The speed term is in thousands of rpm: 100 rpm more adds 0.008 to the factor, roughly 2
    // degrees at Ts = 0.
    return Single((Ts + 273.0) * (1.2 * RatioX(k, P1, P2) - 0.24 + 0.08 * nk) - 273.0);
}

float CalcDischargeTempCurve10(double k, float Ts, float P1, float P2, float n) {
    const double nk = n / 1000.0;
    return Single((Ts + 273.0) * (1.2 * RatioX(k, P1, P2) - 0.247 + 0.06 * nk) - 273.0);
}

float CalcDischargeTempCurve11(double k, float n, float P1, float P2, float Ts) {
    const double nd = n;
    // The slope multiplies the ratio term minus 1, so at equal pressures speed has no effect and
    // the factor is 1.02308. At 1200 rpm the slope is 0.931; it peaks near 1850 rpm and falls
    // beyond.
    const double slope = 0.586921 + 4.23885e-4 * nd - 1.14388e-7 * nd * nd;
    return Single((1.02308 + slope * (RatioX(k, P1, P2) - 1.0)) * (Ts + 273.0) - 273.0);
}

float CalcDischargeTempCurve12(double k, float n, float P1, float P2, float Ts) {
    const double nd = n;
    return Single(
        (1.1908 * RatioX(k, P1, P2) + 2.4322e-8 * nd * nd - 1.3231e-5 * nd - 0.2086) * (Ts + 273.0) - 273.0);
}

float CalcDischargeTempCurve13(double k, float Ts, float P1, float P2, float n) {
    const double nk = n / 1000.0;
    // Speed acts as nk * (0.25 * X - 0.27), X being the ratio term: it lowers the result while X
    // is below 1.08 and raises it above.
    return Single((Ts + 273.0) * ((0.25 * nk + 0.78895) * RatioX(k, P1, P2) - (0.27 * nk - 0.26033)) - 273.0);
}

float CalcDischargeTempCurve14(double k, float P2, float P1, float n, float Ts) {
    const double p1 = P1;
    // Suction pressure acts three times: in the ratio, in the speed coefficient, which changes
    // sign near 21 kgf/cm2, and in the last term, which grows as p1 falls (0.092 at p1 = 1, 0.047
    // at p1 = 4).
    const double factor = 0.943433 * RatioX(k, P1, P2) + (-1.96108e-6 * p1 + 4.15979e-5) * n +
                          0.092443 * ck::Pow(p1, -0.489545);
    return Single(factor * (Ts + 273.0) - 273.0);
}

float CalcDischargeTempCurve15(double k, float Ts, float P1, float P2) {
    const double p1 = P1;
    // Discharge pressure is scaled and shifted before the ratio is formed, so P2 must exceed about
    // 0.107 for the root to exist.
    const double R = ck::Pow(ck::Div(1.168244 * P2 - 0.125484, p1), Exponent(k));
    // The second bracket is a correction in degrees, not a factor. Its cubic is about +226 at p1 =
    // 1 but about -840 at p1 = 3, so the result reacts strongly to suction pressure.
    return Single(((Ts + 273.0) * R - 273.0) +
                  (275.5534 - 141.7687 * p1 + 176.7941 * p1 * p1 - 84.49577 * p1 * p1 * p1 - 160.0 * R));
}

float CalcDischargeTempCurve16(double k, float Ts, float P1, float P2, float n) {
    const double nk = n / 1000.0;
    return Single((Ts + 273.15) * (RatioX(k, P1, P2) * (1.3448 + 0.0606 * nk) + (-0.3767 - 0.043 * nk)) -
                  273.15);
}

float CalcDischargeTempCurve17(double k, float Ts, float P1, float P2, float n) {
    // Below 800 rpm the speed term is held at its 800 rpm value.
    const double nk = std::max(0.8, n / 1000.0);
    // For the L booster the chooser passes 0.6 * n + 400 as n, so 1000 rpm arrives unchanged and
    // the 800 rpm floor is reached at a real speed of about 667 rpm.
    return Single((Ts + 273.0) * (0.75 * RatioX(k, P1, P2) - 0.037 * P1 + 0.355 + 0.15 * nk) - 273.0);
}

float CalcDischargeTempCurve18(double k, float Ts, float P1, float P2, float n) {
    const double nk = n / 1000.0;
    return Single((Ts + 273.15) * (RatioX(k, P1, P2) * (1.1064 + 0.02633 * nk) + (-0.124 + 0.00557 * nk)) -
                  273.15);
}

float CalcDischargeTempAmmoniaBore85(float P2, float P1, float n, float Ts) {
    const double nd = n;
    // At 1000 rpm a = 0.254 and b = 0.783, so ratio 4 from 0 degC gives a factor of 1.341, or
    // about 93 degC.
    const double a = 0.580425 - 0.000431859 * nd + 1.05714e-7 * nd * nd;
    const double b = 0.495365 + 0.000375304 * nd - 8.77536e-8 * nd * nd;
    return Single((Ts + 273.0) * (a + b * RatioPow(P1, P2, 0.23664118)) - 273.0);
}

float CalcDischargeTempPartLoad(const Props& props, std::string_view refrigerant, float P2, float P1, float n,
                                float Ts, std::int16_t /*m1*/, std::int16_t /*m2*/) {
    // The library's own k: this curve was fitted without the ammonia substitution.
    const double k = props.Akappa(refrigerant);
    const double nd = n;
    const double a = 5.583139e-5 * nd - 0.01946341 - 6.353599e-8 * nd * nd;
    const double b = 0.9824558 + 1.604875e-5 * nd + 4.333901e-8 * nd * nd;
    return Single((Ts + 273.0) * (a + b * RatioX(k, P1, P2)) - 273.0);
}

// The curves do not share one parameter order: some take Pd before Ps, or n before the pressures.
// All of these are floats, so the compiler will not catch an argument put in the wrong place when
// a branch is edited.
void CalcDischargeTemp(const Props& props, std::string_view refrigerant, std::string_view series,
                       std::int16_t booster, std::int16_t screenDigit, float Ts, float Ps, float Pd, float n,
                       float& Td) {
    Td = 0;
    const double k = props.Kappa(refrigerant);
    const bool ammonia = refrigerant == "AMMONIA";
    const bool r134a = refrigerant == "R134a";
    // The L curves and the R134a L booster curve were fitted against this reduced speed.
    const auto lSpeed = [n] { return static_cast<float>(0.6 * n + 400.0); };
    // The series is sorted once; the branches below compare the value.
    using enum Series;
    const Series s = SeriesOf(series);

    if (booster != 0) {
        if (ammonia) {
            if (IsAnyOf(s, kHA, kHB, kHJ, kA, kB, kJ, kDV, kDVX, kDVH, kL))
                Td = CalcDischargeTempCurve06(k, Ts, Ps, Pd);
            else if (s == kC)
                Td = CalcDischargeTempCurve02(k, Ts, Ps, Pd);
            else if (s == kK)
                Td = CalcDischargeTempAmmoniaBore85(Pd, Ps, n, Ts);
        } else if (r134a) {
            if (IsAnyOf(s, kHA, kHJ, kA, kJ))
                Td = CalcDischargeTempCurve18(k, Ts, Ps, Pd, n);
            else if (IsAnyOf(s, kHB, kB, kDV, kDVX, kDVH))
                Td = CalcIdealDischargeTemp(k, Ts, Ps, Pd);
            else if (s == kC)
                Td = CalcDischargeTempPlus5Pct(k, Ts, Ps, Pd);
            else if (s == kK)
                Td = CalcDischargeTempCurve16(k, Ts, Ps, Pd, n);
            else if (s == kL)
                Td = CalcDischargeTempCurve17(k, Ts, Ps, Pd, lSpeed());
        } else {
            if (IsAnyOf(s, kHA, kHB, kHJ, kA, kB, kJ, kDV, kDVX))
                Td = CalcDischargeTempCurve17(k, Ts, Ps, Pd, n);
            else if (s == kC)
                Td = CalcDischargeTempCurve08(k, Ts, Ps, Pd);
            else if (s == kK)
                Td = CalcDischargeTempPartLoad(props, refrigerant, Pd, Ps, n, Ts, 6, 6);
            else if (s == kDVH)
                Td = CalcDischargeTempCurve15(k, Ts, Ps, Pd);
            else if (s == kL)
                Td = CalcDischargeTempCurve17(k, Ts, Ps, Pd, lSpeed());
        }
        // Booster points end here even if no curve matched, so they can never pick up a curve from
        // the table below.
        return;
    }

    if (ammonia) {
        // Screen digit 1 selects the flatter curve 05 for these series. L is missing from this
        // list, unlike in the booster branch, because it has its own speed-dependent curve here.
        if (IsAnyOf(s, kHA, kHB, kHJ, kA, kB, kJ, kDV, kDVX, kDVH))
            Td = screenDigit == 1 ? CalcDischargeTempCurve05(k, Ts, Ps, Pd)
                                  : CalcDischargeTempCurve03(k, Ts, Ps, Pd);
        else if (s == kC)
            Td = CalcDischargeTempCurve02(k, Ts, Ps, Pd);
        else if (s == kK)
            Td = CalcDischargeTempAmmoniaBore85(Pd, Ps, n, Ts);
        else if (s == kL)
            Td = CalcDischargeTempCurve11(k, n, Ps, Pd, Ts);
    } else if (r134a) {
        // Same choice as on booster except for L and DVH, which change curve.
        if (IsAnyOf(s, kHA, kHJ, kA, kJ))
            Td = CalcDischargeTempCurve18(k, Ts, Ps, Pd, n);
        else if (IsAnyOf(s, kHB, kB, kDV, kDVX))
            Td = CalcIdealDischargeTemp(k, Ts, Ps, Pd);
        else if (s == kK)
            Td = CalcDischargeTempCurve16(k, Ts, Ps, Pd, n);
        else if (s == kC)
            Td = CalcDischargeTempPlus5Pct(k, Ts, Ps, Pd);
        else if (s == kL)
            Td = CalcDischargeTempCurve12(k, n, Ps, Pd, Ts);
        else if (s == kDVH)
            Td = CalcDischargeTempCurve07(k, Ts, Ps, Pd);
    } else {
        // Only K looks at the refrigerant again: R404A has its own curve off booster, while on
        // booster it shares the part-load curve with the others.
        if (IsAnyOf(s, kHA, kHJ, kA, kJ))
            Td = CalcDischargeTempCurve10(k, Ts, Ps, Pd, n);
        else if (IsAnyOf(s, kHB, kB, kDV, kDVX))
            Td = CalcDischargeTempCurve09(k, Ts, Ps, Pd, n);
        else if (s == kK)
            Td = refrigerant == "R404A" ? CalcDischargeTempCurve14(k, Pd, Ps, n, Ts)
                                        : CalcDischargeTempPartLoad(props, refrigerant, Pd, Ps, n, Ts, 6, 6);
        else if (s == kC)
            Td = CalcDischargeTempCurve13(k, Ts, Ps, Pd, n);
        else if (s == kL)
            Td = CalcDischargeTempCurve12(k, n, Ps, Pd, Ts);
        else if (s == kDVH)
            Td = CalcDischargeTempCurve07(k, Ts, Ps, Pd);
    }
}

}  // namespace verko::recip
