// The screw product data judged by the adiabatic efficiency that S_T's shaft power implies.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "platform/automation/automation.h"
#include "platform/testing/program_folder.h"
#include "refrigerant/testing/test_velmic.h"
#include "screwcalc/src/full_load.h"
#include "screwcalc/src/model_code.h"
#include "screwcalc/tests/full_load_point.h"

using namespace verko::screwcalc;
using namespace verko::screwcalc::test;

// ---- The product data judged through S_T ----------------------------------------------------
//
// The adiabatic efficiency that S_T's shaft power implies: the isentropic work of the suction
// volume flow Ev x Vth, taken for an ideal gas with the ratio of specific heats of the
// refrigerant library (Akappa), over the shaft power. Saturation pressures and temperatures
// come from the refrigerant library too.

namespace {

// A failed lookup is recorded as a test failure without stopping the test, and the value then goes
// on as 0 or as whatever the library wrote. Psat and Tsat work the same way.
double Kappa(const char* gas) {
    double k = 0;
    EXPECT_EQ(verko::testing::TestVelmic().Akappa(gas, &k), verko::automation::kOk) << gas;
    return k;
}
double Psat(const char* gas, double t) {
    double p = 0;
    EXPECT_EQ(verko::testing::TestVelmic().Zpres(gas, t, &p), verko::automation::kOk) << gas;
    return p;
}
double Tsat(const char* gas, double p) {
    double t = 0;
    EXPECT_EQ(verko::testing::TestVelmic().Ztemp(gas, p, &t), verko::automation::kOk) << gas;
    return t;
}

// Isentropic work per m3 of suction gas [kJ/m3], pressures in kgf/cm2 abs.
double IsentropicWork(double k, double ps, double pd) {
    // The factor 98.0665 turns kgf/cm2 into kPa, which equals kJ/m3. With k = 1.4, ps = 1 and pd =
    // 4, m is 0.2857 and the work is 343.2 x 0.486 = 167 kJ/m3. k must differ from 1, as m is a
    // divisor.
    const double m = (k - 1) / k;
    return ps * 98.0665 / m * (std::pow(pd / ps, m) - 1);
}

double Adiabatic(const Point& p, double k) {
    // Ev, Kw and Vth are results, so RunST has to come first. Dividing m3/h by 3600 gives m3/s,
    // and times kJ/m3 that is kW. At Point's defaults with k = 1.18 the work is about 537 kJ/m3,
    // so with Vth 2360 and Kw 414.9 the result is about 0.848 x Ev. A point without data has Ev
    // and Kw 0, and 0/0 is NaN, which fails the range checks instead of slipping through.
    return p.Ev * p.Vth / 3600 * IsentropicWork(k, p.Ps, p.Pd) / p.Kw;
}

// Typical pressure ratios of the ports, and the low and high ratios where L and H are best.
double TypicalRatio(char port) {
    // Any letter other than L and M gets the H ratio.
    return port == 'L' ? 3.5 : port == 'M' ? 5.0 : 7.5;
}
// The two ratios lie outside the typical range of 3.5 to 7.5, where the ranking of the ports
// should be clear.
constexpr double kLowRatio = 2.5;
constexpr double kHighRatio = 12;

// Frames take three characters and lengths six, blanks included, so that the port starts at
// position 9 of the model code. Frame 125 has no M entry: its placeholder records make the record
// route fail.
const std::vector<std::pair<std::string, std::string>> kTableSizes = {
    {"125", "S     "}, {"125", "L     "}, {"160", "S     "}, {"160", "M     "}, {"160", "L     "},
    {"200", "S     "}, {"200", "M     "}, {"200", "L     "}, {"250", "S     "}, {"250", "M     "},
    {"250", "L     "}, {"320", "S     "}, {"320", "M     "}, {"320", "L     "}, {"320", "LL    "},
    {"400", "S     "}, {"400", "M     "}, {"400", "L     "}};

}  // namespace

// R134a stands twice because its coefficients depend on the oil kind. Each combination of gas,
// speed, size and Pd costs 11 runs of S_T.
TEST(FullLoadProductData, TableRouteAdiabaticEfficiency) {
    struct Gas {
        const char* gas;
        const char* oil;
        std::vector<double> pd;
    } gases[] = {{"R22", "", {8, 10, 12, 14, 16, 18}},
                 {"AMMONIA", "", {8, 10, 12, 14, 16, 18}},
                 {"R134a", "MO", {6, 8, 10, 12, 13}},
                 {"R134a", "EO", {6, 8, 10, 12, 13}}};
    for (const Gas& g : gases) {
        const double k = Kappa(g.gas);
        for (double rpm : {2950.0, 3550.0}) {
            for (const auto& [frame, length] : kTableSizes) {
                for (double pd : g.pd) {
                    // The init captures copy frame and length, since C++17 lambdas cannot capture
                    // structured bindings by name.
                    const auto eta = [&, frame = frame, length = length](char port, double ratio) {
                        Point p;
                        p.GasT = p.GasF = g.gas;
                        p.FlgOilSolu = g.oil;
                        p.Rpm = rpm;
                        p.At(frame, length, std::string(1, port) + "  ");
                        // Point's default of 3.65 fits port M only, and the power formula works
                        // with this ratio, so it has to follow the port.
                        p.ViNom = NominalViOfPort(p.Model.substr(9, 3));
                        p.Pd = pd;
                        // Pd stays fixed and Ps follows from the ratio, so the ports are compared
                        // at the same discharge pressure. Pd 14 on port M at ratio 5 gives Ps 2.8.
                        p.Ps = pd / ratio;
                        p.RunST();
                        return Adiabatic(p, k);
                    };
                    const std::string where = std::string(g.gas) + g.oil + " " + frame + length + " " +
                                              std::to_string(rpm) + " Pd " + std::to_string(pd);
                    for (char port : std::string("LMH")) {
                        const double e = eta(port, TypicalRatio(port));
                        EXPECT_GE(e, 0.55) << where << " " << port;
                        EXPECT_LE(e, 0.85) << where << " " << port;
                    }
                    // A small built-in volume ratio avoids compressing far beyond Pd at a low
                    // pressure ratio, while a large one avoids stopping far short of it at a high
                    // ratio. The comparisons are strict, so ports that returned equal efficiencies
                    // would fail here.
                    EXPECT_GT(eta('L', kLowRatio), eta('M', kLowRatio)) << where;
                    EXPECT_GT(eta('L', kLowRatio), eta('H', kLowRatio)) << where;
                    EXPECT_GT(eta('H', kHighRatio), eta('M', kHighRatio)) << where;
                    EXPECT_GT(eta('H', kHighRatio), eta('L', kHighRatio)) << where;
                }
            }
        }
    }
}

// Series PN/R with profile A takes the coefficient records. Frames 80 and 100 join the list with
// length L, the 80 with a leading blank to keep the frame three characters wide.
TEST(FullLoadProductData, RecordRouteAdiabaticEfficiency) {
    std::vector<std::pair<std::string, std::string>> sizes = {{" 80", "L     "}, {"100", "L     "}};
    for (const auto& s : kTableSizes) sizes.push_back(s);
    for (const char* gas : {"R12", "R22", "AMMONIA"}) {
        const double k = Kappa(gas);
        for (double rpm : {2950.0, 3550.0}) {
            for (const auto& [frame, length] : sizes) {
                for (double tc : {20.0, 25.0, 30.0, 35.0, 40.0, 45.0}) {
                    // The records are evaluated with both temperature and pressure, so Pd is the
                    // saturation pressure at Tc rather than a free number.
                    const double pd = Psat(gas, tc);
                    const auto eta = [&, frame = frame, length = length](char port, double ratio) {
                        Point p;
                        // ViNom keeps its default for all three ports here, because the plain
                        // record formulas take no volume ratio.
                        p.Seri = "PN/R";
                        p.Profile = "A";
                        p.GasT = p.GasF = gas;
                        p.Rpm = rpm;
                        p.At(frame, length, std::string(1, port) + "  ");
                        p.Tc = tc;
                        p.Pd = pd;
                        p.Ps = pd / ratio;
                        // Te has to match the suction pressure just set, as the record's shaft
                        // power takes Te beside Ps. It therefore changes with the ratio.
                        p.Te = Tsat(gas, p.Ps);
                        p.RunST();
                        return Adiabatic(p, k);
                    };
                    const std::string where = std::string(gas) + " " + frame + length + " " +
                                              std::to_string(rpm) + " Tc " + std::to_string(tc);
                    for (char port : std::string("LMH")) {
                        const double e = eta(port, TypicalRatio(port));
                        EXPECT_GE(e, 0.55) << where << " " << port;
                        EXPECT_LE(e, 0.85) << where << " " << port;
                    }
                    EXPECT_GT(eta('L', kLowRatio), std::max(eta('M', kLowRatio), eta('H', kLowRatio)))
                        << where;
                    EXPECT_GT(eta('H', kHighRatio), std::max(eta('M', kHighRatio), eta('L', kHighRatio)))
                        << where;
                }
            }
        }
    }
}

// Booster ports on the record route (their power from the LB and MB records) and on the
// table route (their efficiency from the records, their power from the booster formula), at
// intermediate saturation of -10 to 0 degC.
TEST(FullLoadProductData, BoosterAdiabaticEfficiency) {
    // Frame 125 is left out because it has no booster records and would give an efficiency of 0.
    for (const char* gas : {"R22", "AMMONIA"}) {
        const double k = Kappa(gas);
        for (const char* seri : {"PN/R", "TDZ"}) {
            for (double rpm : {2950.0, 3550.0}) {
                for (const char* frame : {"160", "200", "250", "320"}) {
                    for (const char* length : {"S     ", "M     ", "L     "}) {
                        for (double tc : {-10.0, -7.5, -5.0, -2.5, 0.0}) {
                            const double pd = Psat(gas, tc);
                            const auto eta = [&](const char* port, double ratio) {
                                Point p;
                                p.Seri = seri;
                                // The profile goes with the series: "O" puts TDZ on the table
                                // route and "A" puts PN/R on the record route.
                                p.Profile = std::string(seri) == "TDZ" ? "O" : "A";
                                p.GasT = p.GasF = gas;
                                p.Rpm = rpm;
                                p.At(frame, length, port);
                                p.ViNom = NominalViOfPort(port);
                                p.Tc = tc;
                                p.Pd = pd;
                                p.Ps = pd / ratio;
                                p.Te = Tsat(gas, p.Ps);
                                p.RunST();
                                return Adiabatic(p, k);
                            };
                            const std::string where = std::string(gas) + " " + seri + " " + frame + length +
                                                      " " + std::to_string(rpm) + " Tc " + std::to_string(tc);
                            // These are the typical ratios of the plain L and M ports.
                            const double lb = eta("LB ", 3.5), mb = eta("MB ", 5.0);
                            EXPECT_GE(lb, 0.55) << where;
                            EXPECT_LE(lb, 0.85) << where;
                            EXPECT_GE(mb, 0.55) << where;
                            EXPECT_LE(mb, 0.85) << where;
                            EXPECT_GT(eta("LB ", kLowRatio), eta("MB ", kLowRatio)) << where;
                            // Between ratio 2.5, where LB must lead, and ratio 8, where MB must
                            // lead, the order of the two ports has to change.
                            EXPECT_GT(eta("MB ", 8), eta("LB ", 8)) << where;
                        }
                    }
                }
            }
        }
    }
}
