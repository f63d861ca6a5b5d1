// Sweeps of S_T and S_C: every input ends in a value, a zero or a failed call, never in a
// non-finite result.

#include <gtest/gtest.h>

#include <cmath>
#include <exception>
#include <limits>
#include <string>
#include <utility>

#include "platform/runtime/checked_math.h"
#include "screwcalc/src/full_load.h"
#include "screwcalc/src/model_code.h"
#include "screwcalc/tests/full_load_point.h"

using namespace verko::screwcalc;
using namespace verko::screwcalc::test;
using verko::rt::ArithmeticFault;

// ---- Sweeps: a value, a zero, or a failed call; never a non-finite result ------------------

namespace {

// The order matters: the sweeps use these values as indexes into counts, with Value 0, Zero 1 and
// Fault 2.
enum class Outcome { Value, Zero, Fault };

// `where` names the case; it is called only when a check fails, as the sweeps are large.
template <typename Run, typename Where>
Outcome Classify(Point& p, Run run, Where where) {
    // The run changes p itself. Handlers are tried in order, so ArithmeticFault stays first and an
    // expected fault is not reported as a failure.
    try {
        run(p);
    } catch (const ArithmeticFault&) {
        return Outcome::Fault;
    } catch (const std::exception& e) {
        // Another exception, such as std::out_of_range from a short model code, fails the test,
        // but the sweep goes on.
        ADD_FAILURE() << where() << ": " << e.what();
        return Outcome::Fault;
    }
    // Point starts with -1 in the three results and "x" in ErrString, so the text check proves
    // that the call cleared it. A failed call returns earlier, and its partly written results are
    // not judged.
    EXPECT_TRUE(std::isfinite(p.Ev) && std::isfinite(p.Kw) && std::isfinite(p.Vth))
        << where() << ": " << p.Ev << " " << p.Kw << " " << p.Vth;
    EXPECT_EQ(p.ErrString, "") << where();
    // Vth does not count: a gas without data gives Ev and Kw 0 beside a displacement of 2360 and
    // is still Zero. A booster with Ev 0 but some power is a Value.
    return p.Ev == 0 && p.Kw == 0 ? Outcome::Zero : Outcome::Value;
}

// Frame " 90" has no displacement, so it supplies faults, while "10 " and "11 " belong to the
// small-frame series.
const char* kFrames[] = {" 80", "100", "125", "160", "200", "250", "320", "400", "10 ", "11 ", " 90"};
const char* kLengths[] = {"S     ", "M     ", "L     ", "LL    ", "X     "};
const char* kPorts[] = {"L  ", "M  ", "H  ", "J  ", "K  ", "V  ", "LB ", "MB ", "VB ", "JB ", "HB "};
struct GasPair {
    const char* gasT;
    const char* gasF;
    const char* oil;
};
// The last two pairs differ in GasT and GasF, because the record route treats propane and natural
// gas by GasT. R134a appears with both oil kinds.
const GasPair kGasPairs[] = {
    {"R22", "R22", "MO"},         {"AMMONIA", "AMMONIA", "MO"}, {"NATURAL GAS", "NATURAL GAS", "EO"},
    {"R134a", "R134a", "MO"},     {"R134a", "R134a", "EO"},     {"R12", "R12", "MO"},
    {"PROPANE", "PROPANE", "MO"}, {"R404A", "R404A", "MO"},     {"PROPANE", "R22", "MO"},
    {"NATURAL GAS", "R22", "MO"}};
// The pressure ratios are 5, 40, 1.33 and 150, from ordinary to extreme.
const std::pair<double, double> kPressures[] = {{15, 3}, {20, 0.5}, {8, 6}, {30, 0.2}};

}  // namespace

// The loops make 7 x 11 x 5 x 11 x 10 x 4 x 4 = 677600 calls.
TEST(FullLoadSweep, S_TOverEveryFrameLengthPortGasAndPressure) {
    // PN/R stands twice because profile "A" leads to the records and "O" does not.
    struct Route {
        const char* seri;
        const char* profile;
    } routes[] = {{"TDZ", "O"},       {"PN/R", "O"}, {"PN/R", "A"}, {"RW", "O"},
                  {"10T/11T", "Ylu"}, {"V", "O"},    {"C", "O"}};
    int counts[3] = {0, 0, 0};
    for (const Route& route : routes) {
        for (const char* frame : kFrames) {
            for (const char* length : kLengths) {
                for (const char* port : kPorts) {
                    for (const GasPair& g : kGasPairs) {
                        for (auto [pd, ps] : kPressures) {
                            // The speeds lie below the data speeds, on the lower one, halfway
                            // between 2950 and 3550, and above both.
                            for (double rpm : {1450.0, 2950.0, 3250.0, 4500.0}) {
                                Point p;
                                p.Seri = route.seri;
                                p.Profile = route.profile;
                                p.GasT = g.gasT;
                                p.GasF = g.gasF;
                                p.FlgOilSolu = g.oil;
                                p.At(frame, length, port);
                                // The variable ports V and VB have no fixed ratio. They get 3.1 or
                                // 4.5, one on each side of port M's 3.65, as interpolation uses
                                // different neighbours there and VB has no efficiency above it.
                                p.ViNom = port[0] == 'V' ? (rpm == 2950 ? 3.1 : 4.5) : NominalViOfPort(port);
                                p.Pd = pd, p.Ps = ps, p.Rpm = rpm;
                                p.Tc = 35, p.Te = -15;
                                // The model is copied before the run because S_T may rewrite the
                                // port letter to "V", and the message should show the input.
                                const auto where = [&, model = p.Model, pd = pd, ps = ps] {
                                    return std::string(route.seri) + route.profile + " " + model + " " +
                                           g.gasT + "/" + g.gasF + g.oil + " Pd " + std::to_string(pd) +
                                           " Ps " + std::to_string(ps) + " rpm " + std::to_string(rpm);
                                };
                                counts[static_cast<int>(Classify(
                                    p, [](Point& x) { x.RunST(); }, where))]++;
                            }
                        }
                    }
                }
            }
        }
    }
    // These floors keep the sweep meaningful: it would fail if nearly all inputs ended in the same
    // outcome.
    EXPECT_GT(counts[0], 10000);
    EXPECT_GT(counts[1], 10000);
    EXPECT_GT(counts[2], 1000);
}

TEST(FullLoadSweep, S_COverEveryFrameLengthPortGasAndPressure) {
    int counts[3] = {0, 0, 0};
    for (const char* frame : kFrames) {
        for (const char* length : kLengths) {
            for (const char* port : kPorts) {
                for (char digit : std::string("56* X")) {
                    for (const GasPair& g : kGasPairs) {
                        for (auto [pd, ps] : kPressures) {
                            for (double rpm : {1450.0, 2610.0, 2950.0, 3550.0, 4350.0}) {
                                Point p;
                                p.Seri = "C";
                                p.GasT = g.gasT;
                                p.GasF = g.gasF;
                                p.At(frame, length, port);
                                // Position 12 follows the three port characters. It is set after
                                // At, which builds Model anew and would undo it.
                                p.Model[12] = digit;
                                p.Pd = pd, p.Ps = ps, p.Rpm = rpm;
                                p.Tc = -5, p.Te = -35;
                                // With the results starting at 0, one that S_C leaves unwritten
                                // reads as zero. ErrString still starts as "x" and must be
                                // cleared.
                                p.Ev = p.Kw = p.Vth = 0;
                                const auto where = [&, model = p.Model, pd = pd, ps = ps] {
                                    return model + " " + g.gasT + "/" + g.gasF + " Pd " + std::to_string(pd) +
                                           " Ps " + std::to_string(ps) + " rpm " + std::to_string(rpm);
                                };
                                counts[static_cast<int>(Classify(
                                    p, [](Point& x) { x.RunSC(); }, where))]++;
                            }
                        }
                    }
                }
            }
        }
    }
    EXPECT_GT(counts[0], 1000);
    EXPECT_GT(counts[1], 10000);
    EXPECT_GT(counts[2], 100);
}

TEST(FullLoadSweep, OddNumbersAndShortCodes) {
    // NaN makes ordered comparisons false, and the extreme sizes overflow easily: 15 / 1e-300 is
    // 1.5e301, whose square no longer fits a double.
    const double odd[] = {std::nan(""),
                          std::numeric_limits<double>::infinity(),
                          -std::numeric_limits<double>::infinity(),
                          1e300,
                          -1e300,
                          1e-300,
                          0,
                          -5};
    struct Base {
        const char* seri;
        const char* profile;
        const char* model;
        // Chooses S_C instead of S_T for the base.
        bool compound;
    } bases[] = {{"TDZ", "O", "250L     M   ", false},       {"TDZ", "O", "200M     VB  ", false},
                 {"PN/R", "A", "100L     L   ", false},      {"PN/R", "A", "200S     MB  ", false},
                 {"RW", "O", "160S     V   ", false},        {"10T/11T", "Ylu", "11 S     L   ", false},
                 {"10T/11T", "Ylu", "10 S     M   ", false}, {"C", "O", "160S     LB 6", true},
                 {"C", "O", "125L     M  *", true},          {"C", "O", " 80L     H  5", true}};
    for (const Base& b : bases) {
        // One field at a time takes the odd value and the rest keep their defaults. The limit must
        // equal the number of pointers in fields.
        for (int field = 0; field < 6; ++field) {
            for (double x : odd) {
                for (const char* gas : {"R22", "AMMONIA", "R404A"}) {
                    Point p;
                    p.Seri = b.seri;
                    p.Profile = b.profile;
                    p.Model = b.model;
                    p.GasT = p.GasF = gas;
                    // The pointers refer to this Point, so the array is rebuilt for each one.
                    double* fields[] = {&p.Rpm, &p.Pd, &p.Ps, &p.Tc, &p.Te, &p.ViNom};
                    *fields[field] = x;
                    const auto where = [&] {
                        return std::string(b.model) + " field " + std::to_string(field) + " = " +
                               std::to_string(x) + " " + gas;
                    };
                    if (b.compound) {
                        Classify(
                            p, [](Point& q) { q.RunSC(); }, where);
                    } else {
                        Classify(
                            p, [](Point& q) { q.RunST(); }, where);
                    }
                }
            }
        }
    }
    // The codes run from empty to 11 characters, ending before, at or within the port. Reading
    // past the end must not escape as std::out_of_range, which Classify reports.
    for (const char* model : {"", "2", "250", "250L", "250L     ", "250L     M", "250L     MB"}) {
        for (const char* seri : {"TDZ", "PN/R", "RW", "10T/11T", "C"}) {
            Point p;
            p.Seri = seri;
            p.Profile = "A";
            p.Model = model;
            Classify(
                p, [](Point& q) { q.RunST(); }, [&] { return std::string(seri) + " '" + model + "'"; });
            // The copy starts from the state S_T left behind, including any change to Model, while
            // the message names the code as listed.
            Point c = p;
            Classify(
                c, [](Point& q) { q.RunSC(); }, [&] { return std::string("S_C '") + model + "'"; });
        }
    }
}
