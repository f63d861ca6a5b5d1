// Capacity control: the part-load ratios by series, the load-indicator search, the floor of
// H_RW, which arguments each member writes, then both members through the automation layer
// and a sweep over indicators, pressures and the envelope.

#include "screwcalc/src/capacity_control.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/automation/class_loader.h"
#include "platform/runtime/checked_math.h"
#include "screwcalc/rilo.h"
#include "screwcalc/src/model_code.h"
#include "screwcalc/tests/rilo_library.h"

using namespace verko::screwcalc;
using verko::rt::ArithmeticFault;
using verko::rt::FaultKind;

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();
// The smallest double that single precision rounds to 1 (halfway, rounded to even).
const double kSingleOne = 1 - std::ldexp(1.0, -25);

// A 13-character model code from frame, length code and port code.
std::string Code(const char* frame, const char* length, const char* port) {
    std::string l = length, p = port;
    l.resize(6, ' ');
    p.resize(3, ' ');
    return ComposeModelCode(frame, l, p);
}

// The inputs YS_T reads; the other parameters carry sentinels that must come back unchanged.
struct Point {
    std::string seri = "TDZ";
    std::string model = Code("160", "L", "M");
    std::string profile = "O";
    std::string gas = "R22";
    double viNom = 3.65, rpm = 2950, load = 0.5;
    std::string flgCap = "N";
    double ev = 0.85, vth = 600, pd = 12, ps = 3;
};

struct Result {
    std::optional<FaultKind> fault;
    double loInd, pev, pkw;
};

constexpr double kLoIndIn = -7, kPEvIn = -8, kPKwIn = -9;

// Calls YS_T with every argument in a variable of its own and checks that the call wrote
// nothing but LoInd, PEv, PKw and ErrString ("").
Result CallYS_T(const Point& p) {
    std::string gas = p.gas, seri = p.seri, model = p.model, profile = p.profile, flgCap = p.flgCap,
                oil = "MO", err = "before";
    double k = 1.18, z = 0.97, viNom = p.viNom, rpm = p.rpm, load = p.load, ev = p.ev, kw = 123, vth = p.vth,
           ts = -10, toil = 45, pd = p.pd, ps = p.ps, poil = 15, sh = 0.5, sg = 0.9, vis = 56;
    bool lim = true;
    double loInd = kLoIndIn, pev = kPEvIn, pkw = kPKwIn;
    Result r{};
    try {
        YS_T(gas, k, z, seri, model, profile, viNom, rpm, load, flgCap, ev, kw, vth, ts, toil, pd, ps, poil,
             oil, sh, sg, vis, lim, loInd, pev, pkw, err);
    } catch (const ArithmeticFault& f) {
        r.fault = f.kind;
    }
    EXPECT_EQ(err, "");
    EXPECT_TRUE(gas == p.gas && seri == p.seri && model == p.model && profile == p.profile &&
                flgCap == p.flgCap && oil == "MO");
    EXPECT_TRUE(k == 1.18 && z == 0.97 && kw == 123 && ts == -10 && toil == 45 && poil == 15 && sh == 0.5 &&
                sg == 0.9 && vis == 56 && lim);
    // Bitwise, so that a NaN passed in also counts as unchanged.
    const auto same = [](double a, double b) { return a == b || (std::isnan(a) && std::isnan(b)); };
    EXPECT_TRUE(same(viNom, p.viNom) && same(rpm, p.rpm) && same(load, p.load) && same(ev, p.ev) &&
                same(vth, p.vth) && same(pd, p.pd) && same(ps, p.ps));
    r.loInd = loInd;
    r.pev = pev;
    r.pkw = pkw;
    return r;
}

// PEv and PKw at an indicator, starting from sentinels.
std::pair<double, double> RatiosAt(const Point& p, double loInd) {
    double pev = kPEvIn, pkw = kPKwIn;
    std::string err = "x";
    CalcPartLoadFactors(p.gas, p.seri, p.model, p.profile, p.viNom, p.rpm, loInd, p.ev, p.vth, p.pd, p.ps,
                        pev, pkw, err);
    EXPECT_EQ(err, "");
    return {pev, pkw};
}

// RW frame 160 with the old-profile displacement 0.99 times the caller's displacement.
Point Rw160(const char* length = "L") {
    Point p;
    p.seri = "RW";
    p.model = Code("160", length, "M");
    p.vth = CalcRotorDisplacement("A", p.model, p.rpm) / 0.99;
    return p;
}
Point PnrPortM(const char* seri = "PN/R", const char* profile = "O") {
    Point p;
    p.seri = seri;
    p.profile = profile;
    p.model = Code("125", "L", "M");
    return p;
}

}  // namespace

// The values stated for each series, at an indicator given directly (FlgCap "N"/"n": no
// search, LoInd = Load), compared to the printed digits.
TEST(CapacityControl, PartLoadRatiosOfEachSeries) {
    Point tdz;
    Point rw125;
    rw125.seri = "RW";
    rw125.model = Code("125", "L", "M");
    Point small;
    small.seri = "10T/11T";
    small.model = Code("10 ", "S", "M");
    const Point compound = [] {
        Point p = PnrPortM("C", "");
        p.model = "160L     MB 6";  // a low-stage code as K_S1 makes it
        return p;
    }();
    // Ammonia at -15/45 degC on the full-load values of S_T (Ev, displacement "O" 622 m3/h):
    // the corrections lift the capacity ratio past 1 (1.02269), and the cap holds it there.
    const Point rw160Ammonia = [] {
        Point p = Rw160();
        p.gas = "AMMONIA";
        p.ev = 0.793117;
        p.vth = 622;
        p.pd = 18.098629;
        p.ps = 2.413764;
        return p;
    }();
    struct Row {
        const char* what;
        Point point;
        const char* flgCap;
        double loInd, pev, pkw;
    } rows[] = {
        {"TDZ R22 L 3.65 Ps 3", tdz, "N", 0.5, 0.56145, 0.69727},
        {"PN/R O port M", PnrPortM(), "n", 0.5, 0.44002, 0.58031},
        {"PN/R A port M", PnrPortM("PN/R", "A"), "N", 0.5, 0.44002, 0.58031},
        {"C port M", compound, "N", 0.5, 0.44002, 0.58031},
        {"PN/R at 0.1: PEv = k", PnrPortM(), "N", 0.1, 0.18482, 0.45785},
        {"C at 0.1", compound, "n", 0.1, 0.18482, 0.45785},
        {"RW 125 step 0.75", rw125, "N", 0.75, 0.87437, 0.94714},
        {"RW 125 step 0.5", rw125, "N", 0.5, 0.58313, 0.73187},
        {"RW 125 at 0.8 runs full", rw125, "N", 0.8, 1, 1},
        {"RW 160 L", Rw160(), "N", 0.5, 0.83048, 0.86383},
        {"RW 160 L capped at full capacity", rw160Ammonia, "N", 0.9, 1, 0.98375},
        {"10T/11T", small, "N", 0.3, 1, 1},
    };
    for (Row& row : rows) {
        SCOPED_TRACE(row.what);
        row.point.flgCap = row.flgCap;
        row.point.load = row.loInd;
        const Result r = CallYS_T(row.point);
        ASSERT_FALSE(r.fault);
        EXPECT_EQ(r.loInd, row.loInd);
        EXPECT_NEAR(r.pev, row.pev, 5e-6);
        EXPECT_NEAR(r.pkw, row.pkw, 5e-6);
    }
}

// The coefficient texts of each port, read by hand: at LoInd 0.1 (d = 1) PEv is
// k = (c1 - c2 Pd/P) / (c3 - c4 Pd/P) and PKw is X/Y - e6 (log10 11 - 1), with X/Y held to
// at most 0.65 and at least k + 0.3.
TEST(CapacityControl, CoefficientTextsOfEachPort) {
    const struct {
        char port;
        double c1, c2, c3, c4, e1, e2, e3, e4, e5, e6;
    } ports[] = {
        {'L', 0.1931, 0.02300, 0.9015, 0.01090, 37.143, 5.583, 14.688, 3.7500, -1.19, 0.6934},
        {'M', 0.1984, 0.00892, 0.9241, 0.01092, 67.470, 2.400, 10.313, 18.125, 10.15, 0.6516},
        {'H', 0.1926, 0.00760, 0.8896, 0.00600, 20.345, 5.592, 7.8130, 29.531, 20.04, 0.3765},
    };
    for (const auto& c : ports) {
        // Pd 12 / Ps 3 (L keeps X/Y, M and H are raised to k + 0.3), Pd 1 / Ps 3 (capped at 0.65).
        for (const auto& [pd, ps] : {std::pair{12.0, 3.0}, std::pair{1.0, 3.0}, std::pair{20.0, 1.5}}) {
            SCOPED_TRACE(std::string(1, c.port) + " " + std::to_string(pd) + " " + std::to_string(ps));
            const double k = (c.c1 - c.c2 * pd / ps) / (c.c3 - c.c4 * pd / ps);
            const double y = c.e3 * pd + c.e4 * ps + c.e5;
            const double xy = std::max(std::min((c.e1 + c.e2 * (pd - ps)) / y, 0.65), k + 0.3);
            Point p = PnrPortM();
            p.model = Code("320", "M", std::string(1, c.port).c_str());
            p.pd = pd;
            p.ps = ps;
            const auto [pev, pkw] = RatiosAt(p, 0.1);
            EXPECT_NEAR(pev, k, 1e-12);
            EXPECT_NEAR(pkw, xy - c.e6 * (std::log10(11.0) - 1), 1e-12);
        }
    }
}

// Caps, mappings and substitutions inside the models, each shown by two inputs that must
// give the same ratios (or must not).
TEST(CapacityControl, CapsAndMappingsOfTheModels) {
    const auto with = [](Point p, auto change) {
        change(p);
        return p;
    };
    const Point tdz;
    const Point pnr = PnrPortM();
    const Point rw = Rw160();
    struct Row {
        const char* what;
        Point a, b;
        bool same;
    } rows[] = {
        {"TDZ: Ps above 5 acts as 5", with(tdz, [](Point& p) { p.ps = 6; }),
         with(tdz, [](Point& p) { p.ps = 5; }), true},
        {"TDZ: Ps 4.9 is not capped", with(tdz, [](Point& p) { p.ps = 4.9; }),
         with(tdz, [](Point& p) { p.ps = 5; }), false},
        {"TDZ: R134a takes 1.15 Ps", with(tdz, [](Point& p) { p.gas = "R134a"; }),
         with(tdz, [](Point& p) { p.ps = 3.45; }), true},
        {"TDZ: R134a caps before scaling", with(tdz, [](Point& p) { p.gas = "R134a", p.ps = 6; }),
         with(tdz, [](Point& p) { p.gas = "R134a", p.ps = 5; }), true},
        {"TDZ: gas compared exactly", with(tdz, [](Point& p) { p.gas = "r134a"; }), tdz, true},
        {"TDZ: length S acts as M", with(tdz, [](Point& p) { p.model = Code("160", "S", "M"); }),
         with(tdz, [](Point& p) { p.model = Code("160", "M", "M"); }), true},
        {"TDZ: length LL acts as L", with(tdz, [](Point& p) { p.model = Code("320", "LL", "M"); }), tdz,
         true},
        {"TDZ: length M differs from L", with(tdz, [](Point& p) { p.model = Code("160", "M", "M"); }), tdz,
         false},
        {"TDZ: Vi 2.0 maps to 2.63", with(tdz, [](Point& p) { p.viNom = 2.0; }),
         with(tdz, [](Point& p) { p.viNom = 2.63; }), true},
        {"TDZ: Vi 2.4 counts as 2.63", with(tdz, [](Point& p) { p.viNom = 2.4; }),
         with(tdz, [](Point& p) { p.viNom = 2.63; }), true},
        {"TDZ: Vi 2.2 maps to 3.65", with(tdz, [](Point& p) { p.viNom = 2.2; }), tdz, true},
        {"TDZ: Vi 5.8 differs from 3.65", with(tdz, [](Point& p) { p.viNom = 5.8; }), tdz, false},
        {"PN/R: Ps above 7 acts as 7", with(pnr, [](Point& p) { p.ps = 8; }),
         with(pnr, [](Point& p) { p.ps = 7; }), true},
        {"PN/R: 7.000001 is above 7 in single precision", with(pnr, [](Point& p) { p.ps = 7.000001; }),
         with(pnr, [](Point& p) { p.ps = 7; }), true},
        {"PN/R: 7.00000001 rounds to 7 and is not capped", with(pnr, [](Point& p) { p.ps = 7.00000001; }),
         with(pnr, [](Point& p) { p.ps = 7; }), false},
        {"PN/R: profile A as O", with(pnr, [](Point& p) { p.profile = "A"; }), pnr, true},
        {"PN/R: port L differs from M", with(pnr, [](Point& p) { p.model = Code("125", "L", "L"); }), pnr,
         false},
        {"RW 160: length L takes the factor of M", rw, Rw160("M"), true},
        {"RW 160: Ps uncapped in the corrections", with(rw, [](Point& p) { p.ps = 6; }),
         with(rw, [](Point& p) { p.ps = 5; }), false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        for (double loInd : {0.3, 0.5, 0.7}) {
            const auto a = RatiosAt(row.a, loInd);
            const auto b = RatiosAt(row.b, loInd);
            if (row.same) {
                EXPECT_EQ(a, b) << loInd;
            } else {
                EXPECT_NE(a.first, b.first) << loInd;
            }
        }
    }
}

// The cubic has no upper cap but makes a negative capacity 0; the power ratio is capped at 1.
TEST(CapacityControl, CubicClampsAndPowerCap) {
    // Rotor S at 1450 rpm, Ps 0.5, LoInd 0.1: the formula is negative (about -0.28).
    EXPECT_EQ(PartLoadCapacityCubic("R22", Code("160", "S", "M"), 2.63, 1450, 0.1, 0.5), 0);
    EXPECT_NEAR(PartLoadPowerFactor("R22", 0, 0.5, 0.1), 1 - (-0.0502779 * 0.25 + 0.336158 * 0.5 + 0.134313),
                1e-12);
    // At high speed and low suction pressure the capacity ratio passes 1 below full load.
    const double pev = PartLoadCapacityCubic("R22", Code("160", "L", "M"), 3.65, 10000, 0.8, 0.5);
    EXPECT_GT(pev, 1);
    EXPECT_EQ(PartLoadPowerFactor("R22", pev, 0.5, 0.8), 1);
    // Any other rotor-length letter: d = 0, ratio 1.
    EXPECT_EQ(PartLoadCapacityCubic("R22", Code("160", "X", "M"), 3.65, 2950, 0.4, 3), 1);
    // RW frames other than 125 and 160 keep 1 below full load.
    Point rw200 = Rw160();
    rw200.model = Code("200", "L", "M");
    EXPECT_EQ(RatiosAt(rw200, 0.4), std::make_pair(1.0, 1.0));
}

// Full load: the double compared with 1 in the cubic and its power factor, the value
// rounded to single precision elsewhere. Below full load a blank port (PN/R), a zero
// displacement (RW) and a zero suction pressure (TDZ) fault; at full load nothing is
// evaluated.
TEST(CapacityControl, FullLoadThresholds) {
    Point pnrBlank = PnrPortM();
    pnrBlank.model = Code("125", "L", "J");
    Point rwNoVth = Rw160();
    rwNoVth.vth = 0;
    Point tdzNoPs;
    tdzNoPs.ps = 0;
    const struct {
        double loInd;
        bool fullSingle, fullDouble;
    } rows[] = {
        {1, true, true},
        {1.5, true, true},
        {0.99999999, true, false},
        {kSingleOne, true, false},
        {std::nextafter(kSingleOne, 0.0), false, false},
        {0.9999999, false, false},
        {0.5, false, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.loInd);
        for (const Point& p : {pnrBlank, rwNoVth}) {
            Point q = p;
            q.load = row.loInd;
            const Result r = CallYS_T(q);
            EXPECT_EQ(r.fault.has_value(), !row.fullSingle) << q.seri;
            if (row.fullSingle) {
                EXPECT_TRUE(r.pev == 1 && r.pkw == 1) << q.seri;
            }
        }
        Point q = tdzNoPs;
        q.load = row.loInd;
        const Result r = CallYS_T(q);
        EXPECT_EQ(r.fault.has_value(), !row.fullDouble);
        EXPECT_EQ(RatiosAt(Point{}, row.loInd) == std::make_pair(1.0, 1.0), row.fullDouble);

        double ev = -0.02, kw = -3;
        std::string err = "x";
        double ts = 5;
        bool lim = false;
        H_RW("R22", 1.18, 0, Code("160", "L", "M"), row.loInd, ts, lim, ev, kw, err);
        EXPECT_EQ(ev, row.fullSingle ? -0.02 : 0.001);
        EXPECT_EQ(kw, row.fullSingle ? -3 : 0.001);
        EXPECT_EQ(err, "");
    }
}

// H_RW: below full load, a negative Ev or Kw of frame 160 becomes 0.001; anything else is
// left; ErrString is always "".
TEST(CapacityControl, FloorOfFrame160) {
    const struct {
        const char* model;
        double loInd, ev, kw, evOut, kwOut;
    } rows[] = {
        {"160L     M    ", 0.9999999, -0.02, -5, 0.001, 0.001},
        {"160L     M    ", 0.99999999, -0.02, -5, -0.02, -5},
        {"160L     M    ", 0.5, 0.3, -1, 0.3, 0.001},
        {"160L     M    ", 0.5, -0.3, 40, 0.001, 40},
        {"160L     M    ", 0.5, 0, 0, 0, 0},
        {"160L     M    ", -0.2, -1e-9, -1e300, 0.001, 0.001},
        {"160", 0.5, -1, -1, 0.001, 0.001},
        {"200L     M    ", 0.5, -0.02, -5, -0.02, -5},
        {"125L     M    ", 0.5, -0.02, -5, -0.02, -5},
        {"16", 0.5, -0.02, -5, -0.02, -5},
        {"", 0.5, -0.02, -5, -0.02, -5},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(row.model) + " " + std::to_string(row.loInd));
        double ts = 12, ev = row.ev, kw = row.kw;
        bool lim = true;
        std::string err = "left over";
        H_RW("AMMONIA", 1.31, 0.9, row.model, row.loInd, ts, lim, ev, kw, err);
        EXPECT_EQ(ev, row.evOut);
        EXPECT_EQ(kw, row.kwOut);
        EXPECT_EQ(err, "");
        EXPECT_TRUE(ts == 12 && lim);
    }
}

// When the search runs and what it gives, through YS_T: no search for Load 1 or FlgCap
// "N"/"n"; 0 for a series without a part-load model (PEv and PKw left as passed) and for
// 10T/11T (1 and 1); 1 beyond full load; 0.001 below the smallest capacity.
TEST(CapacityControl, SearchOutcomes) {
    Point tdz;
    tdz.model = Code("160", "M", "M");
    Point small;
    small.seri = "10T/11T";
    small.model = Code("11 ", "S", "M");
    const auto as = [](Point p, const char* seri, const char* profile = "O") {
        p.seri = seri;
        p.profile = profile;
        return p;
    };
    Point rw125 = Rw160();
    rw125.model = Code("125", "L", "M");
    const std::vector<std::pair<const char*, Point>> modelled = {
        {"TDZ", tdz},
        {"PN/R O", PnrPortM()},
        {"PN/R A", PnrPortM("PN/R", "A")},
        {"C", PnrPortM("C", "")},
        {"RW 125", rw125},
        {"RW 160", Rw160("M")},
        {"10T/11T", small},
    };
    const std::vector<std::pair<const char*, Point>> unmodelled = {
        {"V", as(tdz, "V")},
        {"PN/R Ylu", as(PnrPortM(), "PN/R", "Ylu")},
        {"tdz", as(tdz, "tdz")},
        {"empty", as(tdz, "")},
    };
    const auto run = [](Point p, const char* flgCap, double load) {
        p.flgCap = flgCap;
        p.load = load;
        return CallYS_T(p);
    };
    for (const auto& [name, p] : modelled) {
        SCOPED_TRACE(name);
        Result r = run(p, "Y", 1);
        EXPECT_TRUE(!r.fault && r.loInd == 1 && r.pev == 1 && r.pkw == 1);
        // No search: LoInd is Load, ratios at Load.
        for (const char* flg : {"N", "n"}) {
            SCOPED_TRACE(flg);
            r = run(p, flg, 0.7);
            EXPECT_EQ(r.loInd, 0.7);
            EXPECT_EQ(std::make_pair(r.pev, r.pkw), RatiosAt(p, 0.7));
        }
        if (std::string(name) == "RW 125") {
            // The stepped valve: the third point lands on the step of the second, two equal
            // differences end the search with 0, and the ratios are those of the 50 % step.
            for (double load : {0.6, 0.9, 1.2}) {
                SCOPED_TRACE(load);
                r = run(p, "Y", load);
                EXPECT_TRUE(!r.fault && r.loInd == 0) << load;
                EXPECT_EQ(std::make_pair(r.pev, r.pkw), RatiosAt(p, 0.5));
            }
            continue;
        }
        if (std::string(name) == "10T/11T") {
            r = run(p, "Y", 0.6);
            EXPECT_TRUE(!r.fault && r.loInd == 0 && r.pev == 1 && r.pkw == 1);
            continue;
        }
        // Every other FlgCap text searches; the ratios are those at the indicator found.
        for (const char* flg : {"Y", "y", "no", ""}) {
            for (double load : {0.4, 0.6, 0.8, 0.95}) {
                SCOPED_TRACE(::testing::Message() << "FlgCap '" << flg << "' Load " << load);
                r = run(p, flg, load);
                ASSERT_FALSE(r.fault);
                EXPECT_GT(r.loInd, 0.001) << load;
                EXPECT_LT(r.loInd, 1) << load;
                EXPECT_NEAR(r.pev, load, 5e-3) << load;
                EXPECT_EQ(std::make_pair(r.pev, r.pkw), RatiosAt(p, r.loInd));
            }
        }
        r = run(p, "Y", 1.2);
        EXPECT_EQ(r.loInd, 1);
        EXPECT_EQ(r.pev, 1);
        r = run(p, "Y", 0.05);
        EXPECT_EQ(r.loInd, 0.001);
    }
    for (const auto& [name, p] : unmodelled) {
        SCOPED_TRACE(name);
        Result r = run(p, "Y", 0.6);
        EXPECT_TRUE(!r.fault && r.loInd == 0 && r.pev == kPEvIn && r.pkw == kPKwIn);
        r = run(p, "Y", 1);
        EXPECT_TRUE(!r.fault && r.loInd == 1 && r.pev == kPEvIn && r.pkw == kPKwIn);
        r = run(p, "N", 0.7);
        EXPECT_TRUE(!r.fault && r.loInd == 0.7 && r.pev == kPEvIn && r.pkw == kPKwIn);
    }
}

// A fault inside the search ends it with 0; the evaluation at 0 that follows then fails the
// call, with LoInd written and the ratios as far as they were written.
TEST(CapacityControl, FaultsEndTheSearchWithZeroAndFailTheCall) {
    Point tdzNoPs;
    tdzNoPs.ps = 0;
    Point pnrNoPs = PnrPortM();
    pnrNoPs.ps = 0;
    Point pnrBlank = PnrPortM();
    pnrBlank.model = Code("125", "L", "K");
    Point cBlank = PnrPortM("C");
    cBlank.model = "160L     V  6";
    Point rwNoVth = Rw160();
    rwNoVth.vth = 0;
    Point rwUnknownFrame = Rw160();
    rwUnknownFrame.model = Code("999", "L", "M");
    Point rwNoEv = Rw160();
    rwNoEv.ev = 0;
    // What the ratios hold after the failed call: untouched, 1 and 1 written first (RW), or
    // the cubic values before the correction (RW 160 divides by G = PEv Ev / R).
    const double cubic0 = PartLoadCapacityCubic("R22", Code("160", "M", "M"), 3.65, 2950, 0, 3);
    const struct {
        const char* what;
        Point point;
        FaultKind kind;
        double pev, pkw;
    } rows[] = {
        {"TDZ Ps 0", tdzNoPs, FaultKind::DivisionByZero, kPEvIn, kPKwIn},
        {"PN/R Ps 0", pnrNoPs, FaultKind::DivisionByZero, kPEvIn, kPKwIn},
        {"PN/R port K: blank texts", pnrBlank, FaultKind::DivisionByZero, kPEvIn, kPKwIn},
        {"C port V: blank texts", cBlank, FaultKind::DivisionByZero, kPEvIn, kPKwIn},
        {"RW Vth 0", rwNoVth, FaultKind::DivisionByZero, 1, 1},
        {"RW unknown frame", rwUnknownFrame, FaultKind::DivisionByZero, 1, 1},
        {"RW 160 Ev 0", rwNoEv, FaultKind::DivisionByZero, cubic0, PartLoadPowerFactor("R22", cubic0, 3, 0)},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        Point p = row.point;
        p.flgCap = "Y";
        p.load = 0.6;
        Result r = CallYS_T(p);
        EXPECT_EQ(SolveLoadIndicator(p.gas, p.seri, p.model, p.profile, p.viNom, p.rpm, p.flgCap, p.load,
                                     p.ev, p.vth, p.pd, p.ps),
                  0);
        EXPECT_EQ(r.fault, row.kind);
        EXPECT_EQ(r.loInd, 0);
        EXPECT_EQ(r.pev, row.pev);
        EXPECT_EQ(r.pkw, row.pkw);
        // Without a search the same fault comes from the indicator given.
        p.flgCap = "N";
        r = CallYS_T(p);
        EXPECT_EQ(r.fault, row.kind);
        EXPECT_EQ(r.loInd, 0.6);
        // At full load nothing is evaluated.
        p.load = 1;
        r = CallYS_T(p);
        EXPECT_FALSE(r.fault);
        EXPECT_TRUE(r.loInd == 1 && r.pev == 1 && r.pkw == 1);
    }
}

namespace {

struct Trace {
    std::vector<double> x, pev;
};

// The search over a capacity curve, recording every evaluation.
double Search(double load, const std::function<double(double)>& curve, Trace& trace) {
    return SecantLoadSearch(load, [&](double x) {
        trace.x.push_back(x);
        trace.pev.push_back(curve(x));
        return trace.pev.back();
    });
}

}  // namespace

// The iteration rules of the search, on curves chosen to reach each of them.
TEST(CapacityControl, SecantSearchRules) {
    const auto linear = [](double x) { return x; };
    struct Row {
        const char* what;
        double load;
        std::function<double(double)> curve;
        std::vector<double> points;  // every point evaluated, in order
        double result;
    } rows[] = {
        {"starts at 0.5 and 0.52, then the secant", 0.6, linear, {0.5, 0.52, 0.6}, 0.6},
        {"beyond full load: the point 1", 5, linear, {0.5, 0.52, 1}, 1},
        {"at or below 0: the point 0.001", -5, linear, {0.5, 0.52, 0.001}, 0.001},
        {"between 0 and 0.001 stays", 0.0005, linear, {0.5, 0.52, 0.0005}, 0.0005},
        {"equal differences fail", 0.6, [](double) { return 0.3; }, {0.5, 0.52}, 0},
        {"a fault fails",
         0.6,
         [](double x) {
             if (x != 0.5 && x != 0.52) verko::rt::checked::Div(1, 0);
             return x;
         },
         {0.5, 0.52, 0.6},
         0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        Trace t;
        const double r = Search(row.load, row.curve, t);
        ASSERT_EQ(t.x.size(), row.points.size());
        for (std::size_t i = 0; i < t.x.size(); ++i) EXPECT_NEAR(t.x[i], row.points[i], 1e-12) << i;
        EXPECT_NEAR(r, row.result, 1e-12);
    }
}

// A slow curve: the result is the last point evaluated (not the new one); up to the tenth
// evaluation the chord runs through the previous point, from the eleventh on through the
// ninth.
TEST(CapacityControl, SecantSearchKeepsTheNinthPoint) {
    Trace t;
    const double load = 0.6;
    const double r = Search(
        load, [](double x) { return 0.6 + std::pow(x - 0.7, 3); }, t);
    ASSERT_GE(t.x.size(), 13u);
    ASSERT_LT(t.x.size(), 300u);
    EXPECT_EQ(r, t.x.back());
    const auto f = [&](std::size_t k) { return t.pev[k] - load; };  // k 0-based
    for (std::size_t k = 1; k + 1 < t.x.size(); ++k) {
        const std::size_t old = k < 9 ? k - 1 : 8;  // the ninth evaluation is index 8
        const double next = t.x[k] - f(k) * (t.x[k] - t.x[old]) / (f(k) - f(old));
        EXPECT_NEAR(t.x[k + 1], next, 1e-12) << k;
    }
    const std::size_t last = t.x.size() - 1;
    const double next = t.x[last] - f(last) * (t.x[last] - t.x[8]) / (f(last) - f(8));
    EXPECT_LE(std::fabs(next - r), 0.001);
    EXPECT_NE(next, r);
}

// Curves on which the stop rule is never met: exactly 300 evaluations, result 0.
TEST(CapacityControl, SecantSearchGivesUpAfter300Evaluations) {
    const std::function<double(double)> curves[] = {
        [](double x) { return 0.6 + std::cbrt(x - 0.7); },
        [](double x) { return 0.6 + 0.3 * std::sin(200 * x); },
    };
    for (std::size_t c = 0; c < std::size(curves); ++c) {
        SCOPED_TRACE(::testing::Message() << "curve " << c);
        const auto& curve = curves[c];
        Trace t;
        EXPECT_EQ(Search(0.6, curve, t), 0);
        EXPECT_EQ(t.x.size(), 300u);
    }
}

// ------------------------------------------------------------------------------------
// Through the automation layer.

namespace {

using namespace verko::automation;
using namespace verko::screwcalc::test;
using CapacityControlLibrary = RiloLibrary;

// The 27 arguments of YS_T in interface order.
std::vector<Variant> YsArgs(const char* seri, const char* model, double load, const char* flgCap, double ps) {
    return {S("R22"),  1.18, 0.0,  S(seri), S(model), S("O"), 3.65, 2950.0, load,
            S(flgCap), 0.85, 77.0, 600.0,   -10.0,    45.0,   12.0, ps,     15.0,
            S("MO"),   0.5,  0.9,  56.0,    true,     -7.0,   -8.0, -9.0,   S("x")};
}

}  // namespace

// YS_T and H_RW by interface order and by name give the same status and arguments; only
// LoInd, PEv, PKw (YS_T), Ev, Kw (H_RW) and ErrString change; a failed call keeps what was
// written before its fault.
TEST_F(CapacityControlLibrary, ByOrderAndByName) {
    const std::vector<std::vector<Variant>> ysCases = {
        YsArgs("PN/R", "125L     M    ", 0.6, "Y", 3),  // a search
        YsArgs("TDZ", "160L     L    ", 0.5, "N", 3),   // at the indicator given
        YsArgs("TDZ", "160L     L    ", 0.6, "Y", 0),   // search fails, then the call
        YsArgs("V", "160L     L    ", 0.6, "Y", 3),     // no part-load model
    };
    const HResult expected[] = {kOk, kOk, kDivisionByZero, kOk};
    for (std::size_t c = 0; c < ysCases.size(); ++c) {
        SCOPED_TRACE(c);
        std::vector<Variant> byName = ysCases[c];
        ASSERT_EQ(CallByName(rilo1_.Get(), "ys_t", byName, nullptr), expected[c]);

        std::vector<Variant> a = ysCases[c];
        std::string gas = std::get<std::string>(a[0]), seri = std::get<std::string>(a[3]),
                    model = std::get<std::string>(a[4]), profile = std::get<std::string>(a[5]),
                    flgCap = std::get<std::string>(a[9]), oil = std::get<std::string>(a[18]),
                    err = std::get<std::string>(a[26]);
        double d[27] = {};
        for (int i : {1, 2, 6, 7, 8, 10, 11, 12, 13, 14, 15, 16, 17, 19, 20, 21, 23, 24, 25})
            d[i] = std::get<double>(a[i]);
        bool lim = std::get<bool>(a[22]);
        const HResult hr = rilo1_->YS_T(gas, d[1], d[2], seri, model, profile, d[6], d[7], d[8], flgCap,
                                        d[10], d[11], d[12], d[13], d[14], d[15], d[16], d[17], oil, d[19],
                                        d[20], d[21], lim, d[23], d[24], d[25], err);
        EXPECT_EQ(hr, expected[c]);
        for (int i = 0; i < 27; ++i) {
            if (i == 23 || i == 24 || i == 25 || i == 26) continue;
            EXPECT_EQ(byName[i], ysCases[c][i]) << i;
        }
        EXPECT_EQ(std::get<double>(byName[23]), d[23]);
        EXPECT_EQ(std::get<double>(byName[24]), d[24]);
        EXPECT_EQ(std::get<double>(byName[25]), d[25]);
        EXPECT_EQ(std::get<std::string>(byName[26]), "");
        EXPECT_EQ(err, "");
    }
    // The PN/R search found an indicator; the failed TDZ call wrote LoInd 0 and left the
    // ratios; series V left them too.
    std::vector<Variant> a = ysCases[0];
    CallByName(rilo1_.Get(), "YS_T", a, nullptr);
    EXPECT_NEAR(std::get<double>(a[24]), 0.6, 5e-3);
    a = ysCases[2];
    CallByName(rilo1_.Get(), "YS_T", a, nullptr);
    EXPECT_TRUE(std::get<double>(a[23]) == 0 && std::get<double>(a[24]) == -8 &&
                std::get<double>(a[25]) == -9);

    const std::vector<Variant> hrw = {S("R22"), 1.18, 0.0,   S("160L     L    "), 0.5, -10.0, true,
                                      -0.02,    -3.0, S("x")};
    std::vector<Variant> byName = hrw;
    ASSERT_EQ(CallByName(rilo1_.Get(), "H_RW", byName, nullptr), kOk);
    double ts = -10, ev = -0.02, kw = -3;
    bool lim = true;
    std::string err = "x";
    ASSERT_EQ(rilo1_->H_RW("R22", 1.18, 0, "160L     L    ", 0.5, ts, lim, ev, kw, err), kOk);
    for (int i = 0; i < 7; ++i) EXPECT_EQ(byName[i], hrw[i]) << i;
    EXPECT_TRUE(std::get<double>(byName[7]) == 0.001 && ev == 0.001);
    EXPECT_TRUE(std::get<double>(byName[8]) == 0.001 && kw == 0.001);
    EXPECT_TRUE(std::get<std::string>(byName[9]).empty() && err.empty());
}

// ------------------------------------------------------------------------------------
// Sweep.

namespace {

// Series configurations of the sweep: every part-load model and the routes inside them.
std::vector<Point> SweepConfigurations() {
    std::vector<Point> out;
    for (const char* length : {"L", "M", "S"})
        for (double vi : {2.0, 2.2, 2.63, 3.65, 5.8})
            for (const char* gas : {"R22", "R134a"}) {
                Point p;
                p.model = Code("200", length, "M");
                p.viNom = vi;
                p.gas = gas;
                out.push_back(p);
            }
    // RW: the rotors that exist (frame 125 has no M).
    const std::pair<const char*, const char*> rotors[] = {{"125", "L"}, {"125", "S"}, {"160", "L"},
                                                          {"160", "M"}, {"200", "L"}, {"200", "M"}};
    for (const auto& [frame, length] : rotors)
        for (double ev : {0.3, 0.9}) {
            Point p;
            p.seri = "RW";
            p.model = Code(frame, length, "M");
            p.ev = ev;
            out.push_back(p);
        }
    for (const char* seri : {"PN/R", "C"})
        for (const char* port : {"L", "M", "H"}) {
            Point p = PnrPortM(seri, "A");
            p.model = Code("250", "M", port);
            out.push_back(p);
        }
    Point small;
    small.seri = "10T/11T";
    out.push_back(small);
    return out;
}

bool Finite(double x) {
    return std::isfinite(x);
}

}  // namespace

// Over load indicators and required loads, suction and discharge pressures and speeds in
// the envelope (pressure ratio up to 40): every call succeeds, LoInd lies in 0..1 (or is the
// Load given) and the ratios are finite.
TEST(CapacityControlSweep, EnvelopeGivesFiniteResults) {
    int calls = 0;
    for (Point p : SweepConfigurations()) {
        for (double rpm : {1450.0, 2950.0, 3250.0, 3550.0, 4500.0}) {
            p.rpm = rpm;
            p.vth = CalcRotorDisplacement("O", p.model, rpm);
            for (double ps : {0.3, 0.5, 1.0, 2.0, 3.0, 5.0, 6.0, 8.0}) {
                for (double pd : {4.0, 8.0, 12.0, 18.0, 25.0}) {
                    if (pd <= ps || pd / ps > 40) continue;
                    p.ps = ps;
                    p.pd = pd;
                    for (int i = 0; i <= 24; ++i) {
                        p.load = i / 20.0;
                        for (const char* flg : {"Y", "N"}) {
                            p.flgCap = flg;
                            const Result r = CallYS_T(p);
                            ++calls;
                            // Built only when an assertion fails: the sweep makes many calls.
                            const auto where = [&] {
                                return ::testing::Message()
                                       << p.seri << " " << p.model << " " << p.gas << " Vi " << p.viNom
                                       << " Ev " << p.ev << " rpm " << rpm << " Ps " << ps << " Pd " << pd
                                       << " Load " << p.load << " FlgCap " << flg;
                            };
                            ASSERT_FALSE(r.fault) << where();
                            ASSERT_TRUE(r.loInd >= 0 && r.loInd <= 1.2) << r.loInd << " " << where();
                            if (flg[0] == 'Y') {
                                ASSERT_LE(r.loInd, 1) << where();
                            }
                            // The cubic of TDZ makes a negative capacity 0; the log law and the
                            // corrections of RW 160 have no floor.
                            ASSERT_TRUE(Finite(r.pev) && Finite(r.pkw) && (r.pev >= 0 || p.seri != "TDZ"))
                                << where();
                        }
                    }
                }
            }
        }
    }
    EXPECT_GT(calls, 50000);
}

// Non-finite and extreme values in every numeric input: each call returns or fails
// cleanly; a call that returns leaves no NaN or infinity in the ratios, and LoInd is the
// Load passed (no search) or a value the search reached.
TEST(CapacityControlSweep, ExtremeInputsFailCleanly) {
    const double specials[] = {kNaN, kInf, -kInf, 1e300, -1e300, 0, -1, 1e-300};
    for (const Point& base : SweepConfigurations()) {
        for (int field = 0; field < 7; ++field) {
            for (double v : specials) {
                for (const char* flg : {"Y", "N"}) {
                    SCOPED_TRACE(::testing::Message()
                                 << base.seri << " " << base.model << " " << base.gas << " Vi " << base.viNom
                                 << " Ev " << base.ev << " field " << field << " = " << v << " FlgCap "
                                 << flg);
                    Point p = base;
                    p.flgCap = flg;
                    p.load = 0.6;
                    double* fields[] = {&p.viNom, &p.rpm, &p.load, &p.ev, &p.vth, &p.pd, &p.ps};
                    *fields[field] = v;
                    const Result r = CallYS_T(p);
                    if (r.fault) continue;
                    EXPECT_TRUE(r.pev == kPEvIn || Finite(r.pev)) << field << " " << v;
                    EXPECT_TRUE(r.pkw == kPKwIn || Finite(r.pkw)) << field << " " << v;
                    if (flg[0] == 'Y') {
                        EXPECT_TRUE(r.loInd >= 0 && r.loInd <= 1) << field << " " << v;
                    } else {
                        EXPECT_TRUE(r.loInd == p.load || (std::isnan(r.loInd) && std::isnan(p.load)));
                    }
                }
            }
        }
    }
    for (double loInd : specials) {
        SCOPED_TRACE(loInd);
        double ts = 0, ev = -1, kw = -1;
        bool lim = false;
        std::string err = "x";
        H_RW("R22", kNaN, kInf, "160L     L    ", loInd, ts, lim, ev, kw, err);
        EXPECT_TRUE((ev == 0.001 || ev == -1) && (kw == 0.001 || kw == -1)) << loInd;
    }
}
