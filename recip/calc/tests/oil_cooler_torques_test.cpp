/*
 * Checks the oil-cooler heat curves and shaft torques of the recip calculations against formulas
 * worked out again here in double precision. Two reference helpers, one for the heat of the main
 * and old series and one for the torques, are compared with the library results within a tolerance
 * of about one float rounding. Fixed rows with hand-worked numbers pin the limits and special
 * cases, and one test confirms the heat reference by the same rows. Tests that need refrigerant
 * properties share one lazily built Props object. The last test chains pressures, heat, power and
 * torques over a wide grid and accepts either finite numbers or an ArithmeticFault.
 */
#include "recip/calc/curves/oil_cooler_torques.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "platform/runtime/checked_math.h"
#include "platform/testing/program_folder.h"
#include "recip/calc/curves/discharge_temp.h"
#include "recip/calc/curves/point_performance.h"
#include "refrigerant/testing/test_velmic.h"

using namespace verko;
using recip::Props;

namespace {

const Props& TestProps() {
    // A function-local static is built on the first call and then reused, so the property data is
    // set up once for all tests that ask for it. Callers get a const reference and cannot alter it
    // for one another.
    static const Props props(verko::testing::TestVelmic());
    return props;
}

// The relative part is about one float epsilon and the absolute part keeps the tolerance above
// zero when the reference is 0. For a reference of 1250 the allowance is 1.5e-4 + 1e-6 = 1.51e-4.
double FloatTol(double ref) {
    return std::abs(ref) * 1.2e-7 + 1e-6;
}

// ---- Main and old series, written out from the text ----

double RefMainOldHeat(const std::string& series, int cylinders, const std::string& refrigerant, double n,
                      double Te, double oil) {
    const bool nh3 = refrigerant == "AMMONIA";
    // The base formulas use an effective count e, not the cylinder code. Codes 12, 16 and 124
    // become half machines of 6, 8 and 8 cylinders and are doubled at the end, while 42, 62 and 22
    // become 6, 8 and 4 and are not doubled. Each test reads cylinders and not e, so a count that
    // was already mapped is not mapped again.
    int e = cylinders;
    if (cylinders == 12) e = 6;
    if (cylinders == 16) e = 8;
    if (cylinders == 42) e = 6;
    if (cylinders == 62) e = 8;
    if (cylinders == 22) e = 4;
    if (cylinders == 124) e = 8;
    double t = Te;
    // The evaporating temperature is held at a lower limit that depends on the refrigerant, so the
    // heat stops rising below it. At -37.5 only ammonia is limited, to -35; the others still use
    // -37.5.
    if (!nh3 && t < -40) t = -40;
    if (nh3 && t < -35) t = -35;
    const bool s95 = series == "HA" || series == "HJ" || series == "A" || series == "J";
    const bool s130 = series == "HB" || series == "B";
    // A series in neither group keeps these zeros. Its linear heat is then 0, none of the floors
    // below applies to it, and doubling leaves it at 0.
    double base = 0, a = 0, b = 0, c = 0;
    if (s95) {
        base = nh3 ? 150 * e + 650 : 75 * e + 200;
        a = -30, b = -50, c = 300;
    } else if (s130) {
        base = nh3 ? 250 * e + 1100 : 125 * e + 300;
        a = -50, b = -80, c = 500;
    }
    // The corrections vanish at the reference point of -15 evaporating, 45 oil and 1200 rpm, where
    // the heat equals base. For HA, R22, 4 cylinders, Te = 0 and 1800 rpm this gives 500 - 450 +
    // 1800 = 1850.
    double heat = base + a * (t + 15) + b * (oil - 45) + c * (n - 1200) / 100;
    // The speed-dependent floor belongs to the H series alone; A, J and B go straight to the fixed
    // minimum. It may come out negative at low speed, in which case the fixed minimum below
    // decides.
    if (series == "HA" || series == "HJ")
        heat = std::max(
            heat, nh3 ? (n - 800) * 1.5 + (150 * e - 600) + 300 : (n - 800) * 1.5 + (75 * e - 300) - 300);
    if (series == "HB")
        heat = std::max(heat,
                        nh3 ? (n - 800) * 2.5 + (250 * e - 1000) + 500 : (n - 800) * 1.25 + (125 * e - 500));
    if (s95) heat = std::max(heat, nh3 ? 600.0 : 300.0);
    if (s130) heat = std::max(heat, nh3 ? 1000.0 : 500.0);
    // Doubling has to follow the floors, because they are stated for the half machine. Applied
    // earlier, the 12-cylinder ammonia HB row would end at 1000 instead of 2000.
    if (cylinders == 12 || cylinders == 16 || cylinders == 124) heat *= 2;
    return heat;
}

float MainOld(const char* series, std::int16_t cylinders, const char* refrigerant, float n, float Te,
              float oil = 45.0f) {
    // The start value of -1 cannot be mistaken for the 0 expected of an unknown series, so a call
    // that left the output untouched would fail. The default oil temperature of 45 makes the oil
    // term zero.
    float heat = -1;
    recip::CalcOilCoolerHeatMainAndOldSeries(series, cylinders, refrigerant, n, Te, oil, heat);
    return heat;
}

}  // namespace

TEST(OilCoolerHeatMainAndOld, StatedValues) {
    struct Row {
        const char* series;
        std::int16_t cylinders;
        const char* refrigerant;
        float n, Te, oil, heat;
    };
    const Row rows[] = {
        // HA, R22, 4 cylinders: Te = -50 counts as -40: 500 + (-30)(-25) = 1250.
        {"HA", 4, "R22", 1200, -50, 45, 1250},
        {"HA", 4, "R22", 1200, -40, 45, 1250},
        // ammonia counts -50 as -35: 1250 + (-30)(-20) = 1850.
        {"HA", 4, "AMMONIA", 1200, -50, 45, 1850},
        {"HA", 4, "AMMONIA", 1200, -35, 45, 1850},
        // HB, ammonia, 12 cylinders: e = 6, the floor (500) lies below the minimum 1000, then doubled.
        {"HB", 12, "AMMONIA", 600, 10, 60, 2000},
        // HB code 42: 2600 - 1250 - 1200 - 2000 lies below the speed floor 0 + 500 + 500 = 1000.
        {"HB", 42, "AMMONIA", 800, 10, 60, 1000},
        // Minimum of HA with R22 (300) and of B with R22 (500).
        {"HA", 2, "R22", 800, 20, 60, 300},
        {"B", 4, "R22", 800, 20, 60, 500},
        // Old series have no speed floor: A, R22, 8 cylinders, 1800 rpm: 800 + (-30)(15) + 1800 = 2150.
        {"A", 8, "R22", 1800, 0, 45, 2150},
        // HA at 1800 rpm, 8 cylinders: the floor 1500 + 300 - 300 = 1500 stays below 2150.
        {"HA", 8, "R22", 1800, 0, 45, 2150},
        // HA R22 at high speed and warm evaporator: 500 + (-30)(35) - 500 + 1800 = 750 is raised to
        // the floor 1500 + 0 - 300 = 1200.
        {"HA", 4, "R22", 1800, 20, 55, 1200},
        // Unknown series: 0, also when the code would double it.
        {"K", 12, "R22", 1200, -10, 45, 0},
        {"X", 4, "AMMONIA", 1200, -10, 45, 0},
    };
    for (const auto& r : rows) {
        EXPECT_NEAR(MainOld(r.series, r.cylinders, r.refrigerant, r.n, r.Te, r.oil), r.heat, 1e-3)
            << r.series << " " << r.cylinders << " " << r.refrigerant << " n=" << r.n << " Te=" << r.Te;
        // The reference is held to the same hand-worked rows as the library, so the grid test
        // below does not rest on an unconfirmed copy of the formula.
        EXPECT_NEAR(RefMainOldHeat(r.series, r.cylinders, r.refrigerant, r.n, r.Te, r.oil), r.heat, 1e-3)
            << "reference " << r.series;
    }
}

TEST(OilCoolerHeatMainAndOld, MatchesTheTextOverAGrid) {
    // Series C belongs to neither bore group and has to give 0 for all cylinder codes here. The
    // other six cover both bores, with and without the speed floor.
    for (const char* series : {"HA", "HJ", "A", "J", "HB", "B", "C"}) {
        for (const char* refrigerant : {"R22", "AMMONIA"}) {
            for (std::int16_t cylinders : {2, 4, 6, 8, 12, 16, 22, 42, 62, 124}) {
                for (float n : {500.0f, 900.0f, 1200.0f, 1750.0f}) {
                    // -55 lies below both temperature limits, -37.5 only below the ammonia one,
                    // and the last two values below neither, so each branch of the limit is taken.
                    for (float Te : {-55.0f, -37.5f, -20.0f, 5.0f}) {
                        for (float oil : {45.0f, 70.0f}) {
                            const double ref = RefMainOldHeat(series, cylinders, refrigerant, n, Te, oil);
                            EXPECT_NEAR(MainOld(series, cylinders, refrigerant, n, Te, oil), ref,
                                        FloatTol(ref))
                                << series << " " << refrigerant << " " << cylinders << " n=" << n
                                << " Te=" << Te;
                        }
                    }
                }
            }
        }
    }
}

TEST(OilCoolerHeatSmallBore, AmmoniaOnlyWithinItsBounds) {
    struct Row {
        const char* refrigerant;
        float Te, heat;
    };
    const Row rows[] = {
        {"AMMONIA", 20, 500},    // 250 raised to 500
        {"AMMONIA", 10, 500},    // exactly 500
        {"AMMONIA", 9, 525},     //
        {"AMMONIA", -10, 1000},  //
        {"AMMONIA", -30, 1500},  // exactly 1500 stays
        {"AMMONIA", -40, 1500},  // 1750 cut to 1500
        {"R22", -10, 0},        {"R134a", -40, 0},
    };
    for (const auto& r : rows) {
        float heat = -1;
        recip::CalcOilCoolerHeatSmallBoreSeries(r.refrigerant, r.Te, heat);
        // Exact comparison works because these inputs and results are small whole numbers that
        // float holds without rounding.
        EXPECT_EQ(heat, r.heat) << r.refrigerant << " Te=" << r.Te;
    }
    // The underlying line is also called on its own, at a point inside the bounds: 750 + 25 * 12 =
    // 1050.
    EXPECT_EQ(recip::CalcOilCoolerHeatEvapLinear(-12.0f), 1050.0f);
}

TEST(OilCoolerCurves, MatchTheFormulas) {
    for (std::int16_t cyl : {4, 6, 8, 12}) {
        for (double n : {600.0, 1000.0, 1450.0, 1800.0}) {
            for (double Ps : {0.8, 2.5, 4.0}) {
                // 15.25 and 95.5 are exact in float, so passing them to the library adds no input
                // rounding. Suction pressure 0.8 is not exact, which is why the references below
                // use Psf and not Ps.
                const double Pd = 15.25, Td = 95.5;
                const float nf = static_cast<float>(n), Psf = static_cast<float>(Ps),
                            Pdf = static_cast<float>(Pd);

                double ref = (Td + 273) * ((0.9464139 + 0.01291231 * Psf) +
                                           (0.003673359 - 0.006535639 * Psf) * Pdf / Psf) -
                             273;
                EXPECT_NEAR(recip::CalcOilTempFromDischarge(Pdf, Psf, 95.5f), ref, FloatTol(ref));

                // The product is a double before it meets cyl, so cyl / 6 is never taken as an
                // integer division; for 4 cylinders that would give 0. The 500 limit is applied
                // after scaling by the cylinder count.
                ref = std::max(
                    500.0, ((0.517289 * n - 1440.43) + (13.4187 - 0.00390924 * n + 3.24319e-6 * n * n) * Td) *
                               cyl / 6);
                EXPECT_NEAR(recip::CalcOilCoolerHeatRpmTemp(nf, 95.5f, cyl), ref, FloatTol(ref))
                    << n << " " << cyl;

                // The factor is a lookup and not proportional to the count: 8 cylinders count 1.51
                // times as much as 4. A count outside 4, 6 and 8 gets 0, and with no lower bound
                // on this curve the heat is then 0.
                const double fA = cyl == 4 ? 1 : cyl == 6 ? 1.22 : cyl == 8 ? 1.51 : 0;
                ref = ((0.15967 * n - 153.1) * Psf + (1.4117 * n - 886.5) + 153.8) * fA;
                EXPECT_NEAR(recip::CalcOilCoolerHeatByCylindersA(cyl, nf, Psf), ref, FloatTol(ref))
                    << n << " " << cyl;

                const double fB = cyl == 4 ? 0.7 : cyl == 6 ? 0.8 : cyl == 8 ? 1 : 0;
                // The bound is taken after the factor, so 12 cylinders with factor 0 still give
                // 600 here, unlike the curve above.
                ref = std::max(600.0, (15.6599 * Td + (2.14885 * n - 3012.97)) * fB);
                EXPECT_NEAR(recip::CalcOilCoolerHeatByCylindersB(cyl, nf, 95.5f), ref, FloatTol(ref))
                    << n << " " << cyl;
            }
        }
        for (double Toil : {40.0, 47.0, 70.5, 90.0, 120.0}) {
            // Two limits act in turn: the line is cut at 0 before scaling, and the scaled result
            // is raised to 500. At 47 degrees the line is about -6.3, giving 500. At 70.5 it is
            // about 550.7, which gives 500 for 4 cylinders (367 raised) and about 734 for 8.
            const double ref = std::max(500.0, std::max(0.0, 23.7012 * Toil - 1120.275) * cyl / 6);
            EXPECT_NEAR(recip::CalcOilCoolerHeatFromOilTemp(static_cast<float>(Toil), cyl), ref,
                        FloatTol(ref));
        }
    }
    // The low bounds: 500 for the oil-temperature and rpm curves, 600 for curve B, none for A.
    EXPECT_EQ(recip::CalcOilCoolerHeatFromOilTemp(20.0f, 6), 500.0f);
    // At 400 rpm and 0 degrees the expression in brackets is about -1234, so the 500 comes from
    // the lower limit.
    EXPECT_EQ(recip::CalcOilCoolerHeatRpmTemp(400.0f, 0.0f, 4), 500.0f);
    EXPECT_EQ(recip::CalcOilCoolerHeatByCylindersB(12, 1500.0f, 90.0f), 600.0f);
    EXPECT_EQ(recip::CalcOilCoolerHeatByCylindersA(12, 1500.0f, 3.0f), 0.0f);
    // At 400 rpm and a pressure of 3 the terms are about -267.7 - 321.8 + 153.8 = -435.7. The
    // negative value is passed on as it is.
    EXPECT_LT(recip::CalcOilCoolerHeatByCylindersA(4, 400.0f, 3.0f), 0.0f);
}

TEST(OilCoolerHeatBore85, AmmoniaFromItsDischargeCurve) {
    const Props& props = TestProps();
    for (std::int16_t cyl : {2, 4, 6, 8, 12}) {
        for (float n : {600.0f, 1200.0f, 1800.0f}) {
            // The temperature comes from the library's own discharge curve, so this test covers
            // how the series routine joins that curve to the rpm and temperature curve, not the
            // discharge curve itself.
            const float Td = recip::CalcDischargeTempAmmoniaBore85(13.0f, 2.5f, n, 0.0f);
            const double nd = n;
            const double ref = std::max(
                500.0, ((0.517289 * nd - 1440.43) + (13.4187 - 0.00390924 * nd + 3.24319e-6 * nd * nd) * Td) *
                           cyl / 6);
            float heat = -1;
            recip::CalcOilCoolerHeatBore85Series(props, "AMMONIA", n, 13.0f, 2.5f, 0.0f, cyl, heat);
            EXPECT_NEAR(heat, ref, FloatTol(ref)) << cyl << " " << n;
        }
    }
}

// The oil cooler of a K machine with R22 takes load only above 70 degC oil: exactly at the
// boundary 0, just above at least 500.
TEST(OilCoolerHeatBore85, R22OilTemperatureBoundary) {
    const Props& props = TestProps();
    const float Pd = 15.0f, Ps = 2.0f, n = 1200.0f;
    const std::int16_t cyl = 6;
    // Repeats the two steps that lead to the oil temperature, part-load discharge temperature and
    // then oil temperature, so that the boundary can be located from outside the series routine.
    const auto oilAt = [&](float Ts) {
        return recip::CalcOilTempFromDischarge(
            Pd, Ps, recip::CalcDischargeTempPartLoad(props, "R22", Pd, Ps, n, Ts, 6, 6));
    };
    // Bisection on the suction temperature for the last float at which the oil is at most 70.
    float lo = -80.0f, hi = 60.0f;
    // Both ends must bracket the boundary before the search starts. From here on the oil is at
    // most 70 at lo and above 70 at hi, and each step of the loop keeps it so.
    ASSERT_LE(oilAt(lo), 70.0f);
    ASSERT_GT(oilAt(hi), 70.0f);
    // The search ends when lo and hi are neighbouring floats, with no value left between them to
    // try. The count of 200 is only a cap against an endless loop.
    for (int i = 0; i < 200 && std::nextafter(lo, hi) != hi; ++i) {
        // The conditional expression names one of the two variables and is assigned to, so mid
        // replaces whichever end lies on its side of the boundary.
        const float mid = lo + (hi - lo) / 2;
        (oilAt(mid) <= 70.0f ? lo : hi) = mid;
    }
    float heat = -1;
    recip::CalcOilCoolerHeatBore85Series(props, "R22", n, Pd, Ps, lo, cyl, heat);
    EXPECT_EQ(heat, 0.0f) << "oil " << oilAt(lo);
    recip::CalcOilCoolerHeatBore85Series(props, "R22", n, Pd, Ps, hi, cyl, heat);
    EXPECT_GE(heat, 500.0f) << "oil " << oilAt(hi);
    // The heat jumps at the boundary instead of growing from 0: at 70 degrees the line already
    // gives 23.7012 * 70 - 1120.275 = 538.8 for 6 cylinders, above the 500 minimum.
    EXPECT_NEAR(heat, std::max(500.0, (23.7012 * oilAt(hi) - 1120.275) * cyl / 6), 1e-3);

    // A hot point: the heat follows the oil temperature.
    recip::CalcOilCoolerHeatBore85Series(props, "R404A", 1800.0f, 20.0f, 1.0f, 20.0f, 8, heat);
    // The last two arguments stay 6 and 6 although the machine has 8 cylinders. The cylinder count
    // enters only through the factor 8 / 6 on the heat.
    const float Td = recip::CalcDischargeTempPartLoad(props, "R404A", 20.0f, 1.0f, 1800.0f, 20.0f, 6, 6);
    const float oil = recip::CalcOilTempFromDischarge(20.0f, 1.0f, Td);
    ASSERT_GT(oil, 70.0f);
    EXPECT_NEAR(heat, std::max(500.0, (23.7012 * oil - 1120.275) * 8 / 6), 1e-2);
}

TEST(OilCoolerHeatBore115, ByRefrigerantAndCylinders) {
    struct Row {
        const char* refrigerant;
        std::int16_t cylinders;
        float n, Pd, Ps, Ts;
    };
    // The rows cover the factors for 4, 6, 8 and 12 cylinders on both curves. The last one reaches
    // the 600 minimum through its low speed, with a factor of 0.7, whereas ammonia on 12 cylinders
    // reaches it through the factor 0.
    const Row rows[] = {
        {"R22", 4, 1200, 14, 3, 5},     {"R22", 6, 1450, 14, 3, 5},      {"R404A", 8, 1800, 18, 2.5, -10},
        {"R22", 12, 1200, 14, 3, 5},    {"AMMONIA", 4, 1200, 12, 2, 0},  {"AMMONIA", 6, 1450, 14, 1.5, -20},
        {"AMMONIA", 8, 1800, 15, 3, 5}, {"AMMONIA", 12, 1200, 12, 2, 0}, {"AMMONIA", 4, 400, 8, 4, -10},
    };
    for (const auto& r : rows) {
        double ref;
        const double n = r.n;
        if (std::string(r.refrigerant) == "AMMONIA") {
            // Curve 11 with k = 1.31 whatever the library says.
            const double rx = std::pow(static_cast<double>(r.Pd) / r.Ps, 0.31 / 1.31);
            // For 4 cylinders at 1200 rpm, pressures 12 and 2 and suction 0, rx is 6 to the power
            // 0.2366, about 1.528, and Td about 140.5. The heat is then (2200.2 - 434.4) * 0.7,
            // about 1236.
            const double Td =
                (1.02308 + (0.586921 + 4.23885e-4 * n - 1.14388e-7 * n * n) * (rx - 1)) * (r.Ts + 273) - 273;
            const double f = r.cylinders == 4 ? 0.7 : r.cylinders == 6 ? 0.8 : r.cylinders == 8 ? 1 : 0;
            ref = std::max(600.0, (15.6599 * Td + (2.14885 * n - 3012.97)) * f);
        } else {
            // Refrigerants other than ammonia use only speed, suction pressure and the cylinder
            // factor. Discharge pressure and suction temperature do not enter.
            const double f = r.cylinders == 4 ? 1 : r.cylinders == 6 ? 1.22 : r.cylinders == 8 ? 1.51 : 0;
            ref = ((0.15967 * n - 153.1) * r.Ps + (1.4117 * n - 886.5) + 153.8) * f;
        }
        float heat = -1;
        recip::CalcOilCoolerHeatBore115Series(r.refrigerant, r.n, r.Pd, r.Ps, r.Ts, r.cylinders, heat);
        // The absolute allowance is wider than in FloatTol because the ammonia curve multiplies Td
        // by 15.66: a rounding of 1e-5 in the temperature already moves the heat by 1.6e-4.
        EXPECT_NEAR(heat, ref, 2e-3 + std::abs(ref) * 2e-7) << r.refrigerant << " " << r.cylinders;
    }
    // Stated: R22 on 12 cylinders 0, ammonia on 12 cylinders 600.
    float heat = -1;
    recip::CalcOilCoolerHeatBore115Series("R22", 1200, 14, 3, 5, 12, heat);
    EXPECT_EQ(heat, 0.0f);
    recip::CalcOilCoolerHeatBore115Series("AMMONIA", 1200, 14, 3, 5, 12, heat);
    EXPECT_EQ(heat, 600.0f);
}

// ---- Torques ----

namespace {

// Reference torques in double. The order of the members matters, since RefTorques and the
// small-bore test fill the struct by position.
struct Torques {
    double To, Tb, ToL, TbL, Tu, Tf;
};

// One machine of a non-C series as the text computes it (bore and stroke in mm).
Torques RefTorques(double D, double L, int zmin, int Z, bool nh3, double n, double Pe, double W) {
    // Running torque from power in kW and speed in rpm: 20 kW at 1200 rpm gives 20000 / 1200 /
    // 1.026 = 16.244.
    const double Tr = W * 1000 / n / 1.026;
    // The friction share has a part that depends on the bore alone and a part that grows with the
    // cylinder count. For bore 95 and 4 cylinders it is 2.0000 + 4 * 0.149986 = 2.5999.
    const double Tfr = (0.028571 * D - 0.714286) + (0.002857 * D - 0.121429) * Z;
    // What remains after friction is spread evenly over Z cylinders, and only the zmin loaded ones
    // count at the start.
    const double m = (Tr - Tfr) * zmin / Z;
    // With bore and stroke in mm this is the swept volume of one cylinder in cubic centimetres,
    // 0.785 standing for pi / 4. A 95 by 76 cylinder gives about 538.4.
    const double Vc = 0.785 * D * D * L / 1000;
    const double t =
        nh3 ? 0.0094777 * std::exp(0.0022599 * Vc) * 1e-6 : 0.0214905 * std::exp(0.00225096 * Vc) * 1e-6;
    // Scales with the cylinders beyond zmin, so this term vanishes when all of them are loaded. It
    // grows with the square of the speed and is evaluated at 300 rpm for ToL and TbL but at the
    // running speed for Tu.
    const double B = t * (Z - zmin);
    const double C300 = B * 300 * 300 * Pe;
    // In TbL the friction part goes from Tfr at 300 rpm towards 3 Tfr at high speed; at 1200 rpm
    // it is 3 Tfr - 2 Tfr / 4 = 2.5 Tfr.
    return {1.67 * m + Tfr,           3 * Tfr, m + Tfr + C300, (3 * Tfr - (3 * Tfr - Tfr) * 300 / n) + C300,
            m + Tfr + B * n * n * Pe, Tr};
}

void ExpectTorques(const recip::ShaftTorques& got, const Torques& ref, const std::string& what) {
    EXPECT_NEAR(got.gTorqueTo, ref.To, FloatTol(ref.To)) << what;
    EXPECT_NEAR(got.gTorqueTb, ref.Tb, FloatTol(ref.Tb)) << what;
    EXPECT_NEAR(got.gTorqueToL, ref.ToL, FloatTol(ref.ToL)) << what;
    EXPECT_NEAR(got.gTorqueTbL, ref.TbL, FloatTol(ref.TbL)) << what;
    EXPECT_NEAR(got.gTorqueTu, ref.Tu, FloatTol(ref.Tu)) << what;
    EXPECT_NEAR(got.gTorqueTf, ref.Tf, FloatTol(ref.Tf)) << what;
}

}  // namespace

TEST(CalcShaftTorques, FollowTheFormulasByBore) {
    struct Row {
        const char* series;
        double D, L;
    };
    // Bore and stroke in mm of the series that keep their torques.
    const Row rows[] = {{"HA", 95, 76}, {"HJ", 95, 76}, {"J", 95, 76}, {"HB", 130, 100}, {"L", 115, 90}};
    for (const auto& r : rows) {
        for (const char* refrigerant : {"R22", "AMMONIA"}) {
            for (std::int16_t Z : {6, 8}) {
                for (std::int16_t zmin : {2, 4}) {
                    for (float n : {900.0f, 1450.0f}) {
                        const float Pe = 2.75f, W = 37.5f;
                        // The reference takes neither the screen nor the minimum load, so the
                        // three screens must agree for these machines and the 9.0 must have no
                        // effect.
                        for (std::int16_t screen : {1, 2, 3}) {
                            const auto got = recip::CalcShaftTorques(zmin, Z, r.series, refrigerant, n, Pe, W,
                                                                     screen, 9.0f);
                            ExpectTorques(
                                got,
                                RefTorques(r.D, r.L, zmin, Z, std::string(refrigerant) == "AMMONIA", n, Pe,
                                           W),
                                std::string(r.series) + " " + refrigerant + " Z=" + std::to_string(Z));
                        }
                    }
                }
            }
        }
    }
    // A hand-checked HA point: Z = 4, zmin = 2, 1200 rpm, 20 kW, Pe = 3, R22.
    const auto t = recip::CalcShaftTorques(2, 4, "HA", "R22", 1200.0f, 3.0f, 20.0f, 3, 0.0f);
    // The load share here is (16.2443 - 2.5999) * 2 / 4 = 6.822, so To is 1.67 * 6.822 + 2.5999 =
    // 13.993.
    EXPECT_NEAR(t.gTorqueTf, 16.2443, 5e-4);
    EXPECT_NEAR(t.gTorqueTb, 3 * 2.599903, 5e-4);
    EXPECT_NEAR(t.gTorqueTo, 13.993, 5e-3);
}

TEST(CalcShaftTorques, MachinesWithoutUnloadersStartAlike) {
    // Two-cylinder HA, four-cylinder HB and L: To = Tb and ToL = TbL; others keep their own.
    struct Row {
        const char* series;
        std::int16_t zmin, Z;
        bool same;
    };
    const Row rows[] = {{"HA", 2, 2, true},  {"HB", 2, 4, true},  {"L", 2, 4, true},
                        {"HA", 2, 4, false}, {"HJ", 2, 2, false}, {"HB", 2, 6, false}};
    for (const auto& r : rows) {
        SCOPED_TRACE(std::string(r.series) + " " + std::to_string(r.Z));
        const auto t = recip::CalcShaftTorques(r.zmin, r.Z, r.series, "R22", 1200.0f, 3.0f, 10.0f, 3, 0.0f);
        // Comparing the outcome of == with the flag tests both directions: equality where it is
        // due, and a real difference for the other rows. HJ with 2 cylinders shows that equal zmin
        // and Z alone do not make the torques equal.
        EXPECT_EQ(t.gTorqueTo == t.gTorqueTb, r.same) << r.series << " " << r.Z;
        EXPECT_EQ(t.gTorqueToL == t.gTorqueTbL, r.same) << r.series << " " << r.Z;
        // Without this, a result of all zeros would satisfy the rows that expect equality.
        EXPECT_NE(t.gTorqueTb, t.gTorqueTbL);
    }
}

TEST(CalcShaftTorques, SixteenCylindersOnTheUnitScreenAreTwoEights) {
    for (const char* series : {"HB", "HA"}) {
        for (const char* refrigerant : {"R22", "AMMONIA"}) {
            const float n = 1200.0f, Pe = 2.2f, W = 150.0f;
            const auto t16 = recip::CalcShaftTorques(4, 16, series, refrigerant, n, Pe, W, 1, 0.0f);
            // One half takes half of zmin, half of the cylinders and half of the power. The
            // 16-cylinder result must be twice this one, torque by torque.
            const auto t8 = recip::CalcShaftTorques(2, 8, series, refrigerant, n, Pe, W / 2, 1, 0.0f);
            EXPECT_FLOAT_EQ(t16.gTorqueTo, 2 * t8.gTorqueTo);
            EXPECT_FLOAT_EQ(t16.gTorqueTb, 2 * t8.gTorqueTb);
            EXPECT_FLOAT_EQ(t16.gTorqueToL, 2 * t8.gTorqueToL);
            EXPECT_FLOAT_EQ(t16.gTorqueTbL, 2 * t8.gTorqueTbL);
            EXPECT_FLOAT_EQ(t16.gTorqueTu, 2 * t8.gTorqueTu);
            EXPECT_NEAR(t16.gTorqueTf, W * 1000 / n / 1.026, 1e-4);  // the full power
            EXPECT_FLOAT_EQ(t16.gTorqueTf, 2 * t8.gTorqueTf);
            // Elsewhere the 16 cylinders are one machine.
            const auto t3 = recip::CalcShaftTorques(4, 16, series, refrigerant, n, Pe, W, 3, 0.0f);
            // The two treatments differ because the constant part of friction counts twice for two
            // machines. For HB it is about 7 for one block of 16 against 2 * 5 = 10 for two of 8,
            // so Tb is about 21 against 30.
            EXPECT_NE(t3.gTorqueTb, t16.gTorqueTb);
            ExpectTorques(
                t3,
                RefTorques(std::string(series) == "HB" ? 130 : 95, std::string(series) == "HB" ? 100 : 76, 4,
                           16, std::string(refrigerant) == "AMMONIA", n, Pe, W),
                "screen 3");
        }
    }
}

TEST(CalcShaftTorques, SmallBoreFixedValues) {
    const float n = 1450.0f, W = 12.0f, minLoad = 4.5f;
    const double Tr = W * 1000 / n / 1.026;
    struct Row {
        std::int16_t screen, Z;
        double To, Tb, ToL, TbL, Tu, Tf;
    };
    // On screen 3 the torques are constants picked by the cylinder count, except Tf, which follows
    // the power. Screen 1 serves only 8 cylinders and takes Tu from the minimum load: 4500 / 1450
    // / 1.026 = 3.025. The other combinations zero everything, Tf included.
    const Row rows[] = {
        {3, 4, 1.2, 1.2, 0.7, 0.7, 2.3, Tr},
        {3, 6, 1.4, 1.4, 0.9, 0.9, 2.6, Tr},
        {3, 8, 1.6, 1.6, 1.1, 1.1, 2.8, Tr},
        {1, 8, 1.6, 1.6, 1.1, 1.1, minLoad * 1000 / n / 1.026, Tr},
        {1, 4, 0, 0, 0, 0, 0, 0},
        {2, 8, 0, 0, 0, 0, 0, 0},
        {3, 2, 0, 0, 0, 0, 0, 0},
        {3, 12, 0, 0, 0, 0, 0, 0},
    };
    for (const auto& r : rows) {
        const auto t = recip::CalcShaftTorques(2, r.Z, "C", "R22", n, 3.0f, W, r.screen, minLoad);
        ExpectTorques(t, {r.To, r.Tb, r.ToL, r.TbL, r.Tu, r.Tf},
                      "C screen " + std::to_string(r.screen) + " Z=" + std::to_string(r.Z));
    }
}

TEST(CalcShaftTorques, SeriesWithoutTorquesGiveZero) {
    // A and B have an oil-cooler heat but no torques, so a zero here does not mean that the series
    // is unknown elsewhere.
    for (const char* series : {"K", "DV", "DVH", "DVX", "A", "B"}) {
        for (std::int16_t screen : {1, 3}) {
            const auto t = recip::CalcShaftTorques(2, 8, series, "R22", 1200.0f, 3.0f, 40.0f, screen, 5.0f);
            for (float v : {t.gTorqueTo, t.gTorqueTb, t.gTorqueToL, t.gTorqueTbL, t.gTorqueTu, t.gTorqueTf})
                EXPECT_EQ(v, 0.0f) << series;
        }
    }
}

TEST(CalcShaftTorques, FaultsThrow) {
    // A quiet NaN passes through ordinary arithmetic without a signal, so the fault expected for
    // it below has to come from an explicit test of the values.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // A speed of 0 fails the running-torque division, also where the result would be zeroed.
    for (const char* series : {"HA", "C", "K"})
        EXPECT_THROW(recip::CalcShaftTorques(2, 4, series, "R22", 0.0f, 3.0f, 10.0f, 3, 0.0f),
                     rt::ArithmeticFault)
            << series;
    // Z divides the load share, so a count of 0 must raise a fault and not hand back an infinity.
    EXPECT_THROW(recip::CalcShaftTorques(2, 0, "HA", "R22", 1200.0f, 3.0f, 10.0f, 3, 0.0f),
                 rt::ArithmeticFault);
    EXPECT_THROW(recip::CalcShaftTorques(2, 4, "HA", "R22", 1200.0f, nan, 10.0f, 3, 0.0f),
                 rt::ArithmeticFault);
    // 3e38 is still a finite float, but its square of 9e76 is far beyond the float range, so the
    // speed-squared term of Tu cannot be delivered.
    EXPECT_THROW(recip::CalcShaftTorques(2, 4, "HB", "R22", 3e38f, 3.0f, 10.0f, 3, 0.0f),
                 rt::ArithmeticFault);
}

// Every series with the refrigerants it is offered with, its cylinder counts, both booster
// flags and the operating grid: the oil-cooler heat and the torques (from the power the
// family routine gives) are finite or a clean fault.
TEST(OilCoolerAndTorques, SweepGivesFiniteValuesOrCleanFaults) {
    const Props& props = TestProps();
    const std::vector<std::string> mainRefrigerants = {"AMMONIA", "R22", "R134a", "R404A", "R507A",
                                                       "PROPANE", "R12", "R23",   "R502"};
    struct Group {
        std::vector<std::string> series, refrigerants;
        std::vector<std::int16_t> cylinders;
    };
    const std::vector<Group> groups = {
        {{"HA", "A"}, mainRefrigerants, {2, 4, 6, 8, 42, 62}},
        {{"HB", "B"}, mainRefrigerants, {4, 6, 8, 12, 16, 42, 62, 124}},
        {{"HJ", "J"}, mainRefrigerants, {4, 6, 8}},
        {{"C"}, mainRefrigerants, {4, 6, 8, 62}},
        {{"K"}, {"AMMONIA", "R22", "R134a", "R404A", "R507A", "R12"}, {2, 4, 6, 8, 12}},
        {{"L"}, {"AMMONIA", "R22", "R134a", "R404A", "R507A"}, {4, 6, 8}},
    };
    // Turns a cylinder code into the real number of cylinders, with 124 meaning 16; plain counts
    // pass through. The heat routines receive the code itself, the power and torque routines this
    // total.
    const auto total = [](std::int16_t c) -> std::int16_t {
        return c == 42 ? 6 : c == 62 ? 8 : c == 124 ? 16 : c == 22 ? 4 : c;
    };
    int finite = 0, faults = 0;
    for (const auto& g : groups) {
        for (const auto& refrigerant : g.refrigerants) {
            for (int Te = -50; Te <= 10; Te += 10) {
                for (int Tc = 20; Tc <= 50; Tc += 10) {
                    float Ps = 0, Pd = 0;
                    // A refrigerant may have no pressure at one of the temperatures. That adds a
                    // single fault and skips the whole temperature pair, so the fault count is not
                    // a count of skipped machines.
                    try {
                        Ps = static_cast<float>(props.Zpres(refrigerant, Te));
                        Pd = static_cast<float>(props.Zpres(refrigerant, Tc));
                    } catch (const rt::ArithmeticFault&) {
                        ++faults;
                        continue;
                    }
                    const float Ts = Te + 5.0f;
                    for (const auto& series : g.series) {
                        for (std::int16_t cylinders : g.cylinders) {
                            const std::int16_t Z = total(cylinders);
                            // Integer division would give 0 for 2 cylinders, so at least one
                            // cylinder is kept loaded. 6 cylinders give 1, 8 give 2 and 16 give 4.
                            const auto zmin = static_cast<std::int16_t>(std::max(1, Z / 4));
                            for (std::int16_t booster : {0, -1}) {
                                for (int n = 400; n <= 1800; n += 350) {
                                    const float nf = static_cast<float>(n);
                                    try {
                                        float heat = 0;
                                        // The heat is computed before the power. If it faults, the
                                        // power and torque steps for this point are skipped and
                                        // the point counts as one fault.
                                        if (series == "C")
                                            recip::CalcOilCoolerHeatSmallBoreSeries(
                                                refrigerant, static_cast<float>(Te), heat);
                                        else if (series == "K")
                                            recip::CalcOilCoolerHeatBore85Series(props, refrigerant, nf, Pd,
                                                                                 Ps, Ts, cylinders, heat);
                                        else if (series == "L")
                                            recip::CalcOilCoolerHeatBore115Series(refrigerant, nf, Pd, Ps, Ts,
                                                                                  cylinders, heat);
                                        else
                                            recip::CalcOilCoolerHeatMainAndOldSeries(
                                                series, cylinders, refrigerant, nf, static_cast<float>(Te),
                                                45.0f, heat);
                                        // A failed ASSERT returns from the test function, so the
                                        // sweep stops at the first value that is not finite.
                                        ASSERT_TRUE(std::isfinite(heat)) << series << " " << refrigerant;

                                        float etaV = 0, W = 0;
                                        const auto Tef = static_cast<float>(Te), Tcf = static_cast<float>(Tc);
                                        // W from this step is the power that the torques below are
                                        // built on. After C, K and L have been ruled out, the
                                        // length of the name separates HA, HB and HJ from A, B and
                                        // J, so the order of the tests matters and a new
                                        // two-letter series would go to the current main routine.
                                        if (series == "C")
                                            recip::CalcPerfSmallBoreSeries(props, refrigerant, booster, zmin,
                                                                           Z, nf, Tef, Tcf, Ts, Ps, Pd, etaV,
                                                                           W);
                                        else if (series == "K")
                                            recip::CalcPerfBore85Series(props, refrigerant, booster, zmin, Z,
                                                                        nf, Tef, Tcf, Ts, Ps, Pd, 5.0f, etaV,
                                                                        W);
                                        else if (series == "L")
                                            recip::CalcPerfBore115Series(props, refrigerant, booster, Tcf,
                                                                         Tef, Pd, Ps, nf, Z, Z, etaV, W);
                                        else if (series.size() == 2)
                                            recip::CalcPerfCurrentMainSeries(props, refrigerant, series,
                                                                             booster, 3, Z, Z, nf, Ts, Tef,
                                                                             Tcf, Ps, Pd, etaV, W);
                                        else
                                            recip::CalcPerfOldSeries(props, refrigerant, series, booster, 3,
                                                                     Z, Z, nf, Ts, Tef, Tcf, Ps, Pd, etaV, W);
                                        // The suction pressure serves as Pe, and a third of the
                                        // power stands in as the minimum load.
                                        for (std::int16_t screen : {1, 2, 3}) {
                                            const auto t = recip::CalcShaftTorques(
                                                zmin, Z, series, refrigerant, nf, Ps, W, screen, W / 3);
                                            for (float v : {t.gTorqueTo, t.gTorqueTb, t.gTorqueToL,
                                                            t.gTorqueTbL, t.gTorqueTu, t.gTorqueTf})
                                                ASSERT_TRUE(std::isfinite(v)) << series << " " << refrigerant;
                                        }
                                        // Reached only when the heat and the torques on all three
                                        // screens were finite, so each grid point adds at most
                                        // one.
                                        ++finite;
                                    } catch (const rt::ArithmeticFault&) {
                                        ++faults;
                                    }
                                }
                            }
                        }
                    }
                }
            }
        }
    }
    // Faults are allowed, so the sweep could pass with almost nothing calculated. This lower bound
    // rules that out; the grid has 108360 points if no pressure faults.
    EXPECT_GT(finite, 5000);
    // The number of faults is written to the test report for information and is not held to a
    // limit.
    RecordProperty("faults", faults);
}
