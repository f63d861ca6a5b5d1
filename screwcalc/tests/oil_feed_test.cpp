// Oil feed (KY_T, KY_T2, KY_C): the flows of every rule, which outputs each member writes
// or leaves as passed, the failing inputs, the calls through the library, and sweeps that
// must end in finite flows or a clean failure.

#include "screwcalc/src/oil_feed.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "platform/automation/class_loader.h"
#include "platform/runtime/checked_math.h"
#include "screwcalc/rilo.h"
#include "screwcalc/tests/rilo_library.h"

using namespace verko::screwcalc;
using verko::automation::HResult;
using verko::automation::Variant;
using verko::rt::ArithmeticFault;
using verko::rt::FaultKind;

namespace {

// What a caller's flow variable holds before the call; an output left alone keeps it.
constexpr double kKept = -777.0;

enum Member { KyT, KyT2, KyC };

struct Inputs {
    std::string gas;
    double k;
    std::string seri, model, profile;
    double rpm;
    std::string speedReg;
    double loInd, toil, pd, ps, poil;
    std::string oil;
    double oilVis;
};

// QoilI, QoilJ, QoilS, QoilF, QoilTptb, QoilMain, QoilSide, QoilT. QoilS and QoilF are not
// parameters of KY_C: they stay kKept there.
struct Flows {
    double i = kKept, j = kKept, s = kKept, f = kKept, tptb = kKept, main = kKept, side = kKept, t = kKept;
    double operator[](int n) const { return (&i)[n]; }
};
constexpr const char* kFlowNames[] = {"QoilI",    "QoilJ",    "QoilS",    "QoilF",
                                      "QoilTptb", "QoilMain", "QoilSide", "QoilT"};

// Everything one call hands a member, the unread parameters included.
struct Call {
    explicit Call(const Inputs& in)
        : gas(in.gas),
          seri(in.seri),
          model(in.model),
          profile(in.profile),
          speedReg(in.speedReg),
          oil(in.oil),
          k(in.k),
          rpm(in.rpm),
          loInd(in.loInd),
          toil(in.toil),
          pd(in.pd),
          ps(in.ps),
          poil(in.poil),
          oilVis(in.oilVis) {}
    std::string gas, seri, model, profile, speedReg, oil, err = "before";
    double k, rpm, loInd, ts = -5.0, toil, pd, ps, poil, oilSH = 0.45, oilSG = 0.9, oilVis;
    bool flgLim = true;
    Flows q;
};

// Runs a member on the call; false when it ended with an arithmetic fault.
bool CallMember(Member member, Call& c, FaultKind* kind = nullptr) {
    try {
        switch (member) {
            case KyT:
                KY_T(c.gas, c.k, c.seri, c.model, c.profile, c.rpm, c.speedReg, c.loInd, c.ts, c.toil, c.pd,
                     c.ps, c.poil, c.oil, c.oilSH, c.oilSG, c.oilVis, c.flgLim, c.q.i, c.q.j, c.q.s, c.q.f,
                     c.q.tptb, c.q.main, c.q.side, c.q.t, c.err);
                break;
            case KyT2:
                KY_T2(c.gas, c.k, c.seri, c.model, c.profile, c.rpm, c.speedReg, c.loInd, c.ts, c.toil, c.pd,
                      c.ps, c.poil, c.oil, c.oilSH, c.oilSG, c.oilVis, c.flgLim, c.q.i, c.q.j, c.q.s, c.q.f,
                      c.q.tptb, c.q.main, c.q.side, c.q.t, c.err);
                break;
            case KyC:
                KY_C(c.gas, c.k, c.seri, c.model, c.profile, c.rpm, c.speedReg, c.loInd, c.ts, c.toil, c.pd,
                     c.ps, c.poil, c.oil, c.oilSH, c.oilSG, c.oilVis, c.flgLim, c.q.i, c.q.j, c.q.tptb,
                     c.q.main, c.q.side, c.q.t, c.err);
                break;
        }
        return true;
    } catch (const ArithmeticFault& fault) {
        if (kind) *kind = fault.kind;
        return false;
    }
}

// A model code from its fields: frame, length code padded to 6, port code padded to 3, blank.
std::string Code(std::string frame, std::string length, std::string port) {
    length.resize(6, ' ');
    port.resize(3, ' ');
    return frame + length + port + " ";
}

void ExpectFlows(const Flows& got, const Flows& want) {
    for (int n = 0; n < 8; ++n) {
        SCOPED_TRACE(kFlowNames[n]);
        EXPECT_NEAR(got[n], want[n], 1e-9 * std::max(1.0, std::abs(want[n])));
    }
}

struct Row {
    Member member;
    const char* label;
    Inputs in;
    Flows expected;
};

// Inputs and the flows worked out from the rules independently of this code.
const Row kRows[] = {
    {KyT,
     "TDZ R22 160L L",
     {"R22", 1.18, "TDZ", "160L     L   ", "O", 2950.0, "1.0", 1.0, 50.0, 15.0, 3.0, 18.0, "MO", 0.0},
     {29.013893223764367, 39.45958729510484, 11.911913481101598, 7.030191434360091, 0.0, 0.0, 0.0,
      75.5036719532293}},
    {KyT,
     "TDZ R22 viscosity, gear: no 1.56",
     {"R22", 1.18, "TDZ", "160L     L   ", "O", 2950.0, "1.809", 0.5, 45.0, 15.0, 3.0, 18.0, "MO", 10.0},
     {31.02688753323478, 37.67397024319427, 11.372878045336229, 6.71206267113944, 0.0, 0.0, 0.0,
      75.41292044756848}},
    {KyT,
     "TDZ AMMONIA temperature forms",
     {"AMMONIA", 1.31, "TDZ", "200M     M   ", "O", 2950.0, "1.0", 0.8, 55.0, 15.0, 2.5, 16.0, "MO", 0.0},
     {53.40391386895018, 54.617371254574316, 16.74753575923873, 9.467057903474553, 0.0, 0.0, 0.0,
      117.48834302699905}},
    {KyT,
     "TDZ AMMONIA viscosity",
     {"AMMONIA", 1.31, "TDZ", "250S     H   ", "O", 2950.0, "1.0", 0.6, 50.0, 15.0, 2.2, 17.0, "MO", 46.0},
     {105.06810651400954, 81.38685121051212, 24.598250510170207, 14.338462677673528, 0.0, 0.0, 0.0,
      200.79342040219518}},
    {KyT,
     "TDZ R507A gear 1.56",
     {"R507A", 1.1, "TDZ", "320L     L   ", "O", 2950.0, "1.809", 1.0, 60.0, 15.0, 3.5, 19.0, "MO", 0.0},
     {202.9144733625475, 272.2653655043125, 52.47305450144388, 49.01493978814908, 0.0, 0.0, 0.0,
      524.194778655009}},
    {KyT,
     "TDZ R507A direct",
     {"R507A", 1.1, "TDZ", "250L     M   ", "O", 2950.0, "1.0", 1.0, 60.0, 15.0, 3.5, 19.0, "MO", 0.0},
     {101.45723668127376, 95.5754488186689, 28.735244131743077, 17.206099131981514, 0.0, 0.0, 0.0,
      214.23878463192418}},
    {KyT,
     "TDZ AMMONIA 400 viscosity",
     {"AMMONIA", 1.31, "TDZ", "400L     L   ", "O", 2950.0, "1.0", 1.0, 50.0, 15.0, 3.0, 17.0, "MO", 46.0},
     {374.6626174864339, 374.3727261989177, 0.0, 0.0, 147.36482982018245, 133.88186387422533,
      93.12603250450991, 749.0353436853516}},
    {KyT,
     "TDZ R22 400 temperature form",
     {"R22", 1.18, "TDZ", "400M     M   ", "O", 2950.0, "1.0", 1.0, 55.0, 15.0, 3.0, 18.0, "MO", 0.0},
     {406.1945051327011, 413.42117224579744, 0.0, 0.0, 162.70597146386484, 147.89445579338468,
      102.8207449885479, 819.6156773784985}},
    {KyT,
     "TDZ R404A 400 gear",
     {"R404A", 1.12, "TDZ", "400S     H   ", "O", 2950.0, "2.220", 1.0, 50.0, 15.0, 4.0, 20.0, "MO", 20.0},
     {405.46305873655126, 595.865398861388, 0.0, 0.0, 234.4689993507549, 213.2255796380622, 148.1708198725709,
      1001.3284575979393}},
    {KyT,
     "TDZ AMMONIA booster J as L",
     {"AMMONIA", 1.31, "TDZ", "160S     JB  ", "O", 2950.0, "1.0", 1.0, 45.0, 15.0, 0.8, 12.0, "MO", 0.0},
     {27.318343641681498, 37.081651199999996, 9.955353412933166, 5.15, 0.0, 0.0, 0.0, 69.5499948416815}},
    {KyT,
     "TDZ R22 booster K as L",
     {"R22", 1.18, "TDZ", "200L     KB  ", "O", 2950.0, "1.0", 1.0, 50.0, 15.0, 1.2, 13.0, "MO", 15.0},
     {48.9220827438898, 50.566229400911325, 12.997896712178603, 6.730827595069069, 0.0, 0.0, 0.0,
      106.2191397398702}},
    {KyT,
     "TDZ R507A booster gear",
     {"R507A", 1.1, "TDZ", "250M     MB  ", "O", 2950.0, "1.809", 1.0, 50.0, 15.0, 1.0, 11.0, "MO", 0.0},
     {86.81322983854477, 134.7733608, 21.697192046660952, 18.3885, 0.0, 0.0, 0.0, 239.97509063854477}},
    {KyT,
     "TDZ R22 negative radicands",
     {"R22", 1.18, "TDZ", "160S     L   ", "O", 2950.0, "1.0", 1.0, 35.0, 15.0, 3.0, 5.0, "MO", 0.0},
     {0.0, 0.0, 5.399829329044809, 4.9375, 0.0, 0.0, 0.0, 4.9375}},
    {KyT,
     "TDZ R22 frame 125",
     {"R22", 1.18, "TDZ", "125S     L   ", "O", 2950.0, "1.0", 1.0, 50.0, 15.0, 3.0, 18.0, "MO", 0.0},
     {0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0}},
    {KyT,
     "R134a MO 250L L",
     {"R134a", 1.1, "TDZ", "250L     L   ", "O", 2950.0, "1.0", 0.7, 55.0, 15.0, 3.0, 16.0, "MO", 0.0},
     {95.91130266090252, 80.01912000413917, 0.0, 15.405423212881884, 0.0, 0.0, 0.0, 191.3358458779236}},
    {KyT,
     "R134a eo 320M M, viscosity ignored",
     {"R134a", 1.1, "TDZ", "320M     M   ", "O", 2950.0, "1.0", 1.0, 50.0, 15.0, 2.5, 15.0, "eo", 30.0},
     {175.50955814427886, 137.58425909899648, 0.0, 30.87404259244325, 0.0, 0.0, 0.0, 343.96785983571857}},
    {KyT,
     "R134a other oil",
     {"R134a", 1.1, "TDZ", "200S     L   ", "O", 2950.0, "1.0", 1.0, 50.0, 15.0, 3.0, 18.0, "PAG", 0.0},
     {0.0, 0.1, 0.0, 7.0, 0.0, 0.0, 0.0, 7.1}},
    {KyT,
     "R134a MO 400",
     {"R134a", 1.1, "TDZ", "400L     L   ", "O", 2950.0, "1.0", 0.4, 50.0, 15.0, 3.0, 18.0, "MO", 25.0},
     {427.0871124255566, 413.42117224579744, 0.0, 0.0, 162.70597146386484, 147.89445579338468,
      102.8207449885479, 840.508284671354}},
    {KyT,
     "R134a EO booster",
     {"R134a", 1.1, "TDZ", "160S     MB  ", "O", 2950.0, "1.0", 1.0, 50.0, 15.0, 1.0, 10.0, "EO", 40.0},
     {21.25770448566825, 23.131478741689506, 0.0, 5.0, 0.0, 0.0, 0.0, 49.389183227357755}},
    {KyT,
     "R134a gear: no 1.56",
     {"R134a", 1.1, "TDZ", "250S     L   ", "O", 2950.0, "1.809", 1.0, 50.0, 15.0, 3.0, 18.0, "mo", 0.0},
     {99.68636566752747, 83.93921182835629, 0.0, 16.43298092252285, 0.0, 0.0, 0.0, 200.05855841840662}},
    {KyT,
     "PN/R R22 125S L",
     {"R22", 1.18, "PN/R", "125S     L   ", "O", 2950.0, "1.0", 1.0, 45.0, 15.0, 3.0, 18.0, "MO", 0.0},
     {19.944059712580305, 22.459, 0.0, 0.0, 0.0, 0.0, 0.0, 42.4030597125803}},
    {KyT,
     "PN/R AMMONIA 125L M gear viscosity",
     {"AMMONIA", 1.31, "PN/R", "125L     M   ", "A", 2950.0, "1.809", 1.0, 50.0, 15.0, 3.0, 18.0, "MO", 68.0},
     {14.769208916668124, 30.517121961066433, 0.0, 0.0, 0.0, 0.0, 0.0, 45.28633087773456}},
    {KyT,
     "PN/R R22 160M H 3550",
     {"R22", 1.18, "PN/R", "160M     H   ", "O", 3550.0, "1.0", 1.0, 50.0, 15.0, 3.0, 18.0, "MO", 0.0},
     {26.661868652186733, 41.861424319488876, 0.0, 0.0, 0.0, 0.0, 0.0, 68.5232929716756}},
    {KyT,
     "PN/R R22 320LL L",
     {"R22", 1.18, "PN/R", "320LL    L   ", "O", 2950.0, "1.0", 1.0, 50.0, 15.0, 2.0, 16.0, "MO", 0.0},
     {330.2095437667247, 213.15359999999998, 0.0, 0.0, 0.0, 0.0, 0.0, 543.3631437667248}},
    {KyT,
     "PN/R R404A 400S MB",
     {"R404A", 1.12, "PN/R", "400S     MB  ", "O", 2950.0, "1.0", 1.0, 50.0, 15.0, 1.0, 12.0, "MO", 0.0},
     {439.7674302408482, 425.63375999999994, 0.0, 0.0, 0.0, 0.0, 0.0, 865.4011902408481}},
    {KyT,
     "PN/R R22 200L LB",
     {"R22", 1.18, "PN/R", "200L     LB  ", "O", 2950.0, "1.0", 1.0, 50.0, 15.0, 1.0, 12.0, "MO", 12.0},
     {68.71843455500446, 49.326613577681485, 0.0, 0.0, 0.0, 0.0, 0.0, 118.04504813268595}},
    {KyT,
     "PN/R 80L short rule",
     {"R22", 1.18, "PN/R", " 80L     L   ", "O", 3550.0, "1.0", 1.0, 55.0, 15.0, 3.0, 18.0, "MO", 0.0},
     {4.25, 11.9086367722325, 0.0, 0.0, 0.0, 0.0, 0.0, 16.158636772232498}},
    {KyT,
     "PN/R 100L short rule viscosity",
     {"AMMONIA", 1.31, "PN/R", "100L     M   ", "A", 3550.0, "1.809", 1.0, 60.0, 15.0, 3.0, 18.0, "MO", 32.0},
     {4.025, 12.791572638458707, 0.0, 0.0, 0.0, 0.0, 0.0, 16.81657263845871}},
    {KyT,
     "PN/R 160M J no terms",
     {"R22", 1.18, "PN/R", "160M     J   ", "O", 2950.0, "1.0", 1.0, 50.0, 15.0, 3.0, 18.0, "MO", 0.0},
     {0.0, 39.967999999999996, 0.0, 0.0, 0.0, 0.0, 0.0, 39.967999999999996}},
    {KyT,
     "PN/R R114 reference temperature",
     {"R114", 1.09, "PN/R", "250L     L   ", "O", 2950.0, "1.0", 1.0, 60.0, 15.0, 3.0, 18.0, "MO", 0.0},
     {163.1608610686791, 87.8355, 0.0, 0.0, 0.0, 0.0, 0.0, 250.9963610686791}},
    {KyT,
     "PN/R R12B1 reference temperature",
     {"R12B1", 1.09, "PN/R", "250L     L   ", "O", 2950.0, "1.0", 1.0, 60.0, 15.0, 3.0, 18.0, "MO", 0.0},
     {163.1608610686791, 87.8355, 0.0, 0.0, 0.0, 0.0, 0.0, 250.9963610686791}},
    {KyT2,
     "T2 200L H",
     {"R22", 1.18, "PN/R", "200L     H   ", "O", 2950.0, "1.0", 1.0, 50.0, 15.0, 3.0, 18.0, "MO", 0.0},
     {45.61822177390923, 62.449999999999996, 0.0, 0.0, 0.0, 0.0, 0.0, 108.06822177390922}},
    {KyT2,
     "T2 320LL M",
     {"R22", 1.18, "PN/R", "320LL    M   ", "O", 2950.0, "1.0", 1.0, 50.0, 15.0, 3.0, 18.0, "MO", 20.0},
     {170.1609907890176, 171.87340131965075, 0.0, 0.0, 0.0, 0.0, 0.0, 342.0343921086684}},
    {KyT2,
     "T2 125S L",
     {"AMMONIA", 1.31, "PN/R", "125S     L   ", "O", 2950.0, "1.0", 1.0, 50.0, 15.0, 3.0, 18.0, "MO", 0.0},
     {11.45958074898832, 28.883124999999996, 0.0, 0.0, 0.0, 0.0, 0.0, 40.342705748988315}},
    {KyT2,
     "T2 400L L not listed",
     {"R22", 1.18, "PN/R", "400L     L   ", "O", 2950.0, "1.0", 1.0, 50.0, 15.0, 3.0, 18.0, "MO", 0.0},
     {0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0}},
    {KyT2,
     "T2 400S KB booster",
     {"R22", 1.18, "PN/R", "400S     KB  ", "O", 2950.0, "1.0", 1.0, 50.0, 15.0, 1.0, 12.0, "MO", 0.0},
     {0.0, 425.63375999999994, 0.0, 0.0, 0.0, 0.0, 0.0, 425.63375999999994}},
    {KyT,
     "KY_T 400S KB",
     {"R22", 1.18, "PN/R", "400S     KB  ", "O", 2950.0, "1.0", 1.0, 50.0, 15.0, 1.0, 12.0, "MO", 0.0},
     {0.0, 341.292, 0.0, 0.0, 0.0, 0.0, 0.0, 341.292}},
    {KyT2,
     "T2 160M LB booster",
     {"R22", 1.18, "PN/R", "160M     LB  ", "O", 2950.0, "1.0", 1.0, 50.0, 15.0, 1.0, 12.0, "MO", 0.0},
     {30.802500737198137, 40.059647999999996, 0.0, 0.0, 0.0, 0.0, 0.0, 70.86214873719814}},
    {KyT2,
     "T2 100L short rule",
     {"R22", 1.18, "PN/R", "100L     L   ", "O", 2950.0, "1.0", 1.0, 50.0, 15.0, 3.0, 18.0, "MO", 0.0},
     {4.6, 12.787999999999998, 0.0, 0.0, 0.0, 0.0, 0.0, 17.387999999999998}},
    {KyT2,
     "T2 250M J",
     {"R22", 1.18, "PN/R", "250M     J   ", "O", 2950.0, "1.0", 1.0, 50.0, 15.0, 3.0, 18.0, "MO", 0.0},
     {0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0}},
    {KyT2,
     "T2 250S M gear",
     {"R22", 1.18, "PN/R", "250S     M   ", "A", 2950.0, "1.809", 1.0, 50.0, 15.0, 3.0, 18.0, "MO", 0.0},
     {86.35970945117434, 145.15878, 0.0, 0.0, 0.0, 0.0, 0.0, 231.51848945117433}},
    {KyT,
     "RW AMMONIA 125S L",
     {"AMMONIA", 1.31, "RW", "125S     L   ", "O", 2950.0, "1.0", 1.0, 45.0, 12.0, 2.0, 14.0, "MO", 0.0},
     {16.04233894498618, 25.138053361977, 0.0, 0.0, 0.0, 0.0, 0.0, 41.180392306963185}},
    {KyT,
     "RW R22 125S M",
     {"R22", 1.18, "RW", "125S     M   ", "O", 2950.0, "1.0", 1.0, 50.0, 15.0, 3.0, 17.0, "MO", 30.0},
     {13.816249686066676, 25.671056933164998, 0.0, 0.0, 0.0, 0.0, 0.0, 39.487306619231674}},
    {KyT,
     "RW R22 160S L",
     {"R22", 1.18, "RW", "160S     L   ", "O", 2950.0, "1.0", 0.75, 50.0, 15.0, 3.0, 18.0, "EO", 30.0},
     {7.9029635802542115, 64.83153060093693, 0.0, 0.0, 0.0, 0.0, 0.0, 72.73449418119114}},
    {KyT,
     "RW AMMONIA 160M M",
     {"AMMONIA", 1.31, "RW", "160M     M   ", "O", 2950.0, "1.0", 1.0, 55.0, 13.0, 2.5, 16.0, "MO", 0.0},
     {21.32912064557127, 63.83417946218669, 0.0, 0.0, 0.0, 0.0, 0.0, 85.16330010775796}},
    {KyT,
     "RW R22 160L M",
     {"R22", 1.18, "RW", "160L     M   ", "O", 2950.0, "1.0", 0.5, 50.0, 15.0, 3.0, 18.0, "MO", 0.0},
     {29.890155454679658, 64.83153060093693, 0.0, 0.0, 0.0, 0.0, 0.0, 94.72168605561657}},
    {KyT,
     "RW R22 160L H not adjusted",
     {"R22", 1.18, "RW", "160L     H   ", "O", 2950.0, "1.0", 1.0, 50.0, 15.0, 3.0, 18.0, "MO", 0.0},
     {29.013893223764367, 39.45958729510484, 0.0, 7.030191434360091, 0.0, 0.0, 0.0, 75.5036719532293}},
    {KyT,
     "RW R134a 160L L",
     {"R134a", 1.1, "RW", "160L     L   ", "O", 2950.0, "1.0", 0.8, 50.0, 15.0, 3.0, 18.0, "MO", 0.0},
     {14.728317829847265, 60.936358418896425, 0.0, 0.0, 0.0, 0.0, 0.0, 75.66467624874369}},
    {KyT,
     "RW R22 200L L",
     {"R22", 1.18, "RW", "200L     L   ", "O", 2950.0, "1.0", 1.0, 50.0, 15.0, 3.0, 18.0, "MO", 0.0},
     {0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0}},
    {KyT,
     "RW R22 160LL L, X = Y = 1",
     {"R22", 1.18, "RW", "160LL    L   ", "O", 2950.0, "1.0", 1.0, 50.0, 15.0, 3.0, 18.0, "MO", 0.0},
     {46.48977872946493, 46.48977872946493, 0.0, 0.0, 0.0, 0.0, 0.0, 92.97955745892986}},
    {KyT,
     "RW R404A 125S H not adjusted",
     {"R404A", 1.12, "RW", "125S     H   ", "O", 2950.0, "1.0", 1.0, 50.0, 15.0, 3.0, 18.0, "MO", 0.0},
     {26.196411480144132, 23.106499999999997, 0.0, 0.0, 0.0, 0.0, 0.0, 49.30291148014413}},
    {KyT,
     "10T/11T 10 R22",
     {"R22", 1.18, "10T/11T", "10 S     L   ", "O", 2950.0, "1.0", 1.0, 50.0, 15.0, 3.0, 12.0, "MO", 0.0},
     {kKept, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 25.888239294290543}},
    {KyT,
     "10T/11T 10 AMMONIA",
     {"AMMONIA", 1.18, "10T/11T", "10 S     L   ", "O", 2950.0, "1.0", 1.0, 50.0, 15.0, 3.0, 12.0, "MO", 0.0},
     {kKept, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 23.113851942121983}},
    {KyT,
     "10T/11T 10 R404A",
     {"R404A", 1.18, "10T/11T", "10 S     L   ", "O", 2950.0, "1.0", 1.0, 50.0, 15.0, 3.0, 12.0, "MO", 0.0},
     {kKept, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 21.383478876650333}},
    {KyT,
     "10T/11T 10 PROPANE",
     {"PROPANE", 1.18, "10T/11T", "10 S     L   ", "O", 2950.0, "1.0", 1.0, 50.0, 15.0, 3.0, 12.0, "MO", 0.0},
     {kKept, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 25.888239294290543}},
    {KyT,
     "10T/11T 11 R22",
     {"R22", 1.18, "10T/11T", "11 S     L   ", "O", 2950.0, "1.0", 1.0, 50.0, 15.0, 3.0, 12.0, "MO", 0.0},
     {kKept, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 31.8151992931962}},
    {KyT,
     "10T/11T 11 AMMONIA",
     {"AMMONIA", 1.18, "10T/11T", "11 S     L   ", "O", 2950.0, "1.0", 1.0, 50.0, 15.0, 3.0, 12.0, "MO", 0.0},
     {kKept, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 26.37920181453228}},
    {KyT,
     "10T/11T 11 R404A",
     {"R404A", 1.18, "10T/11T", "11 S     L   ", "O", 2950.0, "1.0", 1.0, 50.0, 15.0, 3.0, 12.0, "MO", 0.0},
     {kKept, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 26.27935461618006}},
    {KyT,
     "10T/11T 11 PROPANE",
     {"PROPANE", 1.18, "10T/11T", "11 S     L   ", "O", 2950.0, "1.0", 1.0, 50.0, 15.0, 3.0, 12.0, "MO", 0.0},
     {kKept, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 31.8151992931962}},
    {KyT,
     "10T/11T 11 R507A",
     {"R507A", 1.18, "10T/11T", "11 S     M   ", "O", 2950.0, "1.0", 1.0, 50.0, 15.0, 2.2, 9.5, "MO", 0.0},
     {kKept, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 27.81810162462294}},
    {KyT,
     "10T/11T frame 12",
     {"R22", 1.18, "10T/11T", "12 S     L   ", "O", 2950.0, "1.0", 1.0, 50.0, 15.0, 3.0, 12.0, "MO", 0.0},
     {kKept, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0}},
    {KyC,
     "C booster 160S LB",
     {"AMMONIA", 1.31, "C", "160S     LB  ", "O", 2950.0, "1.0", 1.0, 50.0, 15.0, 0.8, 6.0, "MO", 0.0},
     {8.966753046410735, 20.64858624, kKept, kKept, kKept, kKept, kKept, 29.615339286410737}},
    {KyC,
     "C booster 160M MB",
     {"R22", 1.18, "C", "160M     MB  ", "O", 2950.0, "1.0", 1.0, 50.0, 15.0, 1.0, 7.0, "MO", 0.0},
     {16.461070006608832, 22.7734272, kKept, kKept, kKept, kKept, kKept, 39.234497206608836}},
    {KyC,
     "C booster 160L LB",
     {"R22", 1.18, "C", "160L     LB  ", "O", 2950.0, "1.0", 1.0, 50.0, 15.0, 1.0, 7.0, "MO", 10.0},
     {15.005659858456013, 18.919242210012033, kKept, kKept, kKept, kKept, kKept, 33.92490206846804}},
    {KyC,
     "C booster 200L LB",
     {"R22", 1.18, "C", "200L     LB  ", "O", 2950.0, "1.0", 1.0, 50.0, 15.0, 1.0, 7.0, "MO", 0.0},
     {49.04625939189091, 39.5372, kKept, kKept, kKept, kKept, kKept, 88.58345939189091}},
    {KyC,
     "C booster 250M MB viscosity",
     {"AMMONIA", 1.31, "C", "250M     MB  ", "O", 2950.0, "1.0", 1.0, 50.0, 15.0, 1.0, 8.0, "MO", 50.0},
     {90.88288323079357, 51.75835027572495, kKept, kKept, kKept, kKept, kKept, 142.64123350651852}},
    {KyC,
     "C high 100L",
     {"R22", 1.18, "C", "100L     L   ", "O", 2950.0, "1.0", 1.0, 50.0, 15.0, 4.0, 17.0, "MO", 0.0},
     {0.0, 7.0931999999999995, kKept, kKept, kKept, kKept, kKept, 7.0931999999999995}},
    {KyC,
     "C high 125S L",
     {"R22", 1.18, "C", "125S     L   ", "O", 2950.0, "1.0", 1.0, 50.0, 15.0, 4.0, 17.0, "MO", 0.0},
     {0.0, 21.822599999999998, kKept, kKept, kKept, kKept, kKept, 21.822599999999998}},
    {KyC,
     "C high 160M M",
     {"AMMONIA", 1.31, "C", "160M     M   ", "O", 2950.0, "1.0", 1.0, 50.0, 15.0, 4.0, 17.0, "MO", 0.0},
     {0.0, 24.53568, kKept, kKept, kKept, kKept, kKept, 24.53568}},
    {KyC,
     "C high 320L H",
     {"R22", 1.18, "C", "320L     H   ", "O", 2950.0, "1.0", 1.0, 45.0, 15.0, 4.0, 17.0, "MO", 0.0},
     {0.0, 135.03418499999998, kKept, kKept, kKept, kKept, kKept, 135.03418499999998}},
    {KyC,
     "C high 400L M",
     {"R22", 1.18, "C", "400L     M   ", "O", 3550.0, "1.0", 1.0, 50.0, 15.0, 4.0, 17.0, "MO", 0.0},
     {0.0, 273.04147528338837, kKept, kKept, kKept, kKept, kKept, 273.04147528338837}},
    {KyC,
     "C other mark",
     {"R22", 1.18, "C", "160L     LX  ", "O", 2950.0, "1.0", 1.0, 50.0, 15.0, 4.0, 17.0, "MO", 0.0},
     {0.0, 37.7472, kKept, kKept, kKept, kKept, kKept, 37.7472}},
    {KyC,
     "C RW 125 fourth term",
     {"R22", 1.18, "RW", "125S     LB  ", "O", 2950.0, "1.0", 1.0, 50.0, 15.0, 1.0, 8.0, "MO", 0.0},
     {19.30740307682738, 16.334908, kKept, kKept, kKept, kKept, kKept, 35.64231107682738}},
    {KyC,
     "C 125S LB without the fourth term",
     {"R22", 1.18, "C", "125S     LB  ", "O", 2950.0, "1.0", 1.0, 50.0, 15.0, 1.0, 8.0, "MO", 0.0},
     {13.916056207494021, 16.334908, kKept, kKept, kKept, kKept, kKept, 30.25096420749402}},
};

TEST(OilFeed, FlowsOfEveryRule) {
    for (const Row& row : kRows) {
        SCOPED_TRACE(row.label);
        Call c(row.in);
        ASSERT_TRUE(CallMember(row.member, c));
        EXPECT_EQ(c.err, "");
        ExpectFlows(c.q, row.expected);
    }
}

// OilVis 0 and -1 both take the temperature forms: the same flows to the last bit.
TEST(OilFeed, ZeroAndNegativeViscosityAlike) {
    int compared = 0;
    for (const Row& row : kRows) {
        if (row.in.oilVis != 0.0) continue;
        SCOPED_TRACE(row.label);
        Call zero(row.in), negative(row.in);
        negative.oilVis = -1.0;
        ASSERT_TRUE(CallMember(row.member, zero));
        ASSERT_TRUE(CallMember(row.member, negative));
        for (int n = 0; n < 8; ++n) EXPECT_EQ(zero.q[n], negative.q[n]) << kFlowNames[n];
        ++compared;
    }
    EXPECT_GT(compared, 40);
}

// Parameters a rule never reads change nothing: Ts, OilSH, OilSG and FlgLim everywhere; Pd
// outside RW; LoInd and FlgOilSolu outside TDZ and RW; Profile outside PN/R; SpeedReg in
// RW and KY_C; K outside the square-root rule.
TEST(OilFeed, UnreadParametersChangeNothing) {
    for (const Row& row : kRows) {
        SCOPED_TRACE(row.label);
        Call base(row.in);
        ASSERT_TRUE(CallMember(row.member, base));
        const bool kyC = row.member == KyC;
        const std::string& seri = row.in.seri;
        const bool booster = row.in.model.size() > 10 && row.in.model[10] == 'B';
        const bool readsK = kyC || seri == "PN/R" || (seri == "RW" && row.in.model.substr(0, 3) == "125") ||
                            ((seri == "TDZ" || seri == "RW") && booster);

        Call other(row.in);
        other.ts = 99.0;
        other.oilSH = 7.0;
        other.oilSG = -3.0;
        other.flgLim = false;
        if (kyC || seri != "RW") other.pd = 2.0 * row.in.pd + 1.0;
        if (kyC || (seri != "TDZ" && seri != "RW")) {
            other.loInd = 0.0;
            other.oil = "EO";
        }
        if (kyC || seri != "PN/R") other.profile = "Z";
        if (kyC || seri == "RW") other.speedReg = "2.220";
        if (!readsK) other.k = 1.7;
        ASSERT_TRUE(CallMember(row.member, other));
        for (int n = 0; n < 8; ++n) EXPECT_EQ(other.q[n], base.q[n]) << kFlowNames[n];
    }
}

// Which outputs each member and case writes: w written, 0 set to 0, k as passed.
TEST(OilFeed, OutputsWrittenOrLeftByEachMemberAndCase) {
    struct Case {
        Member member;
        const char* seri;
        std::string model;
        const char* profile;
        const char* gas;
        const char* pattern;  // QoilI QoilJ QoilS QoilF QoilTptb QoilMain QoilSide QoilT
    } cases[] = {
        {KyT, "TDZ", Code("200", "L", "M"), "O", "R22", "wwww000w"},
        {KyT, "TDZ", Code("400", "L", "M"), "O", "R22", "ww00wwww"},
        {KyT, "TDZ", Code("400", "S", "L"), "O", "R134a", "ww00wwww"},
        {KyT, "PN/R", Code("160", "L", "M"), "O", "R22", "ww00000w"},
        {KyT, "PN/R", Code("160", "L", "M"), "A", "R22", "ww00000w"},
        {KyT, "RW", Code("160", "L", "H"), "O", "R22", "ww0w000w"},
        {KyT, "RW", Code("125", "S", "L"), "O", "R22", "ww00000w"},
        {KyT, "10T/11T", Code("10 ", "S", "L"), "O", "R22", "k000000w"},
        {KyT, "V", Code("160", "L", "M"), "O", "R22", "k0000000"},
        {KyT, "C", Code("160", "L", "M"), "O", "R22", "k0000000"},
        {KyT, "PN/R", Code("160", "L", "M"), "Ylu", "R22", "k0000000"},
        {KyT, "pn/r", Code("160", "L", "M"), "O", "R22", "k0000000"},
        {KyC, "C", Code("160", "L", "LB"), "O", "R22", "wwkkkkkw"},
        {KyC, "C", Code("250", "M", "M"), "O", "R22", "0wkkkkkw"},
    };
    for (const Case& cs : cases) {
        for (Member member : {cs.member, cs.member == KyT ? KyT2 : KyC}) {
            SCOPED_TRACE(std::string(cs.seri) + " " + cs.model + " " + cs.profile +
                         (member == KyT2 ? " KY_T2" : ""));
            Call c({cs.gas, 1.18, cs.seri, cs.model, cs.profile, 2950, "1.0", 1, 50, 15, 3, 18, "MO", 0});
            ASSERT_TRUE(CallMember(member, c));
            EXPECT_EQ(c.err, "");
            for (int n = 0; n < 8; ++n) {
                SCOPED_TRACE(kFlowNames[n]);
                switch (cs.pattern[n]) {
                    case 'k':
                        EXPECT_EQ(c.q[n], kKept);
                        break;
                    case '0':
                        EXPECT_EQ(c.q[n], 0.0);
                        break;
                    default:
                        EXPECT_NE(c.q[n], kKept);
                        EXPECT_TRUE(std::isfinite(c.q[n]));
                        break;
                }
            }
        }
    }
}

// The gear factor 1.56 of the TDZ rule: only for gases other than R22, AMMONIA and R134a,
// on QoilJ, QoilF and the frame-400 parts, with QoilT summed again.
TEST(OilFeed, GearFactorOfTheTdzRule) {
    struct Case {
        const char* gas;
        std::string model;
        bool geared;
    } cases[] = {
        {"R507A", Code("250", "L", "M"), true},   {"R507A", Code("400", "L", "M"), true},
        {"PROPANE", Code("160", "S", "L"), true}, {"R507A", Code("200", "M", "MB"), true},
        {"R22", Code("250", "L", "M"), false},    {"AMMONIA", Code("400", "L", "M"), false},
        {"R134a", Code("250", "L", "M"), false},
    };
    for (const Case& cs : cases) {
        SCOPED_TRACE(std::string(cs.gas) + " " + cs.model);
        Call direct({cs.gas, 1.1, "TDZ", cs.model, "O", 2950, "1.0", 0.9, 45, 15, 2.5, 17, "MO", 0});
        Call gear = direct;
        gear.speedReg = "1.809";
        ASSERT_TRUE(CallMember(KyT, direct));
        ASSERT_TRUE(CallMember(KyT, gear));
        const double factor = cs.geared ? 1.56 : 1.0;
        EXPECT_DOUBLE_EQ(gear.q.i, direct.q.i);
        EXPECT_DOUBLE_EQ(gear.q.s, direct.q.s);
        EXPECT_DOUBLE_EQ(gear.q.j, direct.q.j * factor);
        EXPECT_DOUBLE_EQ(gear.q.f, direct.q.f * factor);
        EXPECT_DOUBLE_EQ(gear.q.tptb, direct.q.tptb * factor);
        EXPECT_DOUBLE_EQ(gear.q.main, direct.q.main * factor);
        EXPECT_DOUBLE_EQ(gear.q.side, direct.q.side * factor);
        EXPECT_DOUBLE_EQ(gear.q.t, gear.q.i + gear.q.j + gear.q.f);
    }
}

// Frame 400 of TDZ: QoilJ is the sum of its three parts, QoilS and QoilF stay 0.
TEST(OilFeed, FrameFourHundredParts) {
    for (const char* gas : {"R22", "AMMONIA", "R134a", "R404A"}) {
        for (double vis : {0.0, 32.0}) {
            SCOPED_TRACE(std::string(gas) + " " + std::to_string(vis));
            Call c({gas, 1.2, "TDZ", Code("400", "M", "H"), "O", 2950, "1.0", 0.7, 50, 18, 3, 20, "EO", vis});
            ASSERT_TRUE(CallMember(KyT, c));
            EXPECT_EQ(c.q.s, 0.0);
            EXPECT_EQ(c.q.f, 0.0);
            EXPECT_GT(c.q.tptb, 0.0);
            EXPECT_DOUBLE_EQ(c.q.j, c.q.main + c.q.side + c.q.tptb);
            EXPECT_DOUBLE_EQ(c.q.t, c.q.i + c.q.j);
        }
    }
}

// The high stage of frame 100 takes 0.6 times the QoilJ of the short rule, no injection.
TEST(OilFeed, CompoundHighStageOfFrameHundred) {
    Call c({"R22", 1.18, "C", Code("100", "L", "L"), "O", 3000, "1.0", 1, 48, 15, 4, 17, "MO", 0});
    ASSERT_TRUE(CallMember(KyC, c));
    double i = 0, j = 0, t = 0;
    CalcOilFeedSqrtTerms("C", c.model, 3000, "1.0", "R22", 17, 48, 4, 1.18, 0, i, j, t);
    EXPECT_EQ(c.q.i, 0.0);
    EXPECT_DOUBLE_EQ(c.q.j, 0.6 * j);
    EXPECT_DOUBLE_EQ(c.q.t, 0.6 * j);
}

// The per-model factors of KY_T2, every cell of both tables.
TEST(OilFeed, ModelFactorsOfKyT2) {
    struct Cell {
        const char* frame;
        const char* length;
        const char* port;
        double a, b;
    } cells[] = {
        {"125", "S", "L", 0.55, 1.25},
        {"125", "S", "M", 0.55, 1.05},
        {"125", "S", "H", 0.55, 1.05},
        {"125", "L", "L", 1.15, 1},
        {"125", "L", "M", 1.1, 1},
        {"125", "L", "H", 1.05, 1},
        {"160", "S", "L", 1, 1},
        {"160", "M", "M", 1, 1},
        {"160", "L", "H", 1, 1},
        {"200", "S", "L", 0.85, 1},
        {"200", "S", "M", 0.8, 1},
        {"200", "S", "H", 0.8, 1},
        {"200", "M", "L", 0.75, 1},
        {"200", "M", "M", 0.7, 1},
        {"200", "M", "H", 0.65, 1},
        {"200", "L", "L", 0.85, 1},
        {"200", "L", "M", 0.75, 1},
        {"200", "L", "H", 0.7, 1},
        {"250", "S", "L", 0.8, 1},
        {"250", "S", "M", 0.75, 1},
        {"250", "S", "H", 0.75, 1},
        {"250", "M", "L", 0.7, 1},
        {"250", "M", "M", 0.65, 1},
        {"250", "M", "H", 0.6, 1},
        {"250", "L", "L", 0.8, 1},
        {"250", "L", "M", 0.75, 1},
        {"250", "L", "H", 0.7, 1},
        {"320", "S", "L", 0.8, 0.9},
        {"320", "S", "M", 0.75, 0.9},
        {"320", "S", "H", 0.75, 0.9},
        {"320", "M", "L", 0.65, 0.9},
        {"320", "M", "M", 0.6, 0.9},
        {"320", "M", "H", 0.55, 0.9},
        {"320", "L", "L", 0.7, 0.9},
        {"320", "L", "M", 0.65, 0.9},
        {"320", "L", "H", 0.6, 0.9},
        {"320", "LL", "L", 0.7, 0.9},
        {"320", "LL", "M", 0.65, 0.9},
        {"320", "LL", "H", 0.6, 0.9},
        // Not listed: 0; a booster stage: 1, whatever its frame.
        {"400", "L", "L", 0, 0},
        {"125", "M", "L", 0, 0},
        {"160", "LL", "L", 0, 0},
        {"200", "L", "J", 0, 0},
        {"250", "M", "K", 0, 0},
        {" 80", "L", "L", 0, 0},
        {"400", "S", "KB", 1, 1},
        {"125", "S", "LB", 1, 1},
        {"999", "X", "ZB", 1, 1},
    };
    for (const Cell& cell : cells) {
        const std::string model = Code(cell.frame, cell.length, cell.port);
        SCOPED_TRACE(model);
        EXPECT_EQ(OilFactorA(model), cell.a);
        EXPECT_EQ(OilFactorB(model), cell.b);
    }
    EXPECT_EQ(OilFactorA("160"), 0.0);
    EXPECT_EQ(OilFactorB(""), 0.0);
}

// Inputs that make an operation invalid end the call; what was written stays written.
TEST(OilFeed, FailingInputsEndTheCall) {
    struct Case {
        const char* label;
        Member member;
        Inputs in;
        FaultKind kind;
        Flows after;
    } cases[] = {
        {"R134a radicand below 0",
         KyT,
         {"R134a", 1.1, "TDZ", Code("250", "L", "L"), "O", 2950, "1.0", 1, 50, 15, 2, 3, "MO", 0},
         FaultKind::InvalidArgument,
         {0, 0, 0, 11.5, 0, 0, 0, 0}},
        {"frame 400 with Poil - Ps - 1 below 0",
         KyT,
         {"R22", 1.18, "TDZ", Code("400", "L", "L"), "O", 2950, "1.0", 1, 50, 15, 3, 3.5, "MO", 0},
         FaultKind::InvalidArgument,
         {0, 0, 0, 0, 0, 0, 0, 0}},
        {"frame 400 R134a",
         KyT,
         {"R134a", 1.1, "TDZ", Code("400", "S", "M"), "O", 2950, "1.0", 1, 50, 15, 3, 3.9, "MO", 0},
         FaultKind::InvalidArgument,
         {0, 0, 0, 0, 0, 0, 0, 0}},
        {"PN/R frame without a row",
         KyT,
         {"R22", 1.18, "PN/R", Code("999", "L", "L"), "O", 2950, "1.0", 1, 50, 15, 3, 18, "MO", 0},
         FaultKind::DivisionByZero,
         {kKept, 0, 0, 0, 0, 0, 0, 0}},
        {"PN/R frame 100 other than 100L",
         KyT2,
         {"R22", 1.18, "PN/R", Code("100", "S", "L"), "O", 2950, "1.0", 1, 50, 15, 3, 18, "MO", 0},
         FaultKind::DivisionByZero,
         {kKept, 0, 0, 0, 0, 0, 0, 0}},
        {"PN/R frame 125 at b = 122.5",
         KyT,
         {"R22", 1.18, "PN/R", Code("125", "S", "L"), "O", 2950, "1.0", 1, 122.5, 15, 3, 18, "MO", 0},
         FaultKind::DivisionByZero,
         {kKept, 0, 0, 0, 0, 0, 0, 0}},
        {"PN/R frame 160 at b = 122.5",
         KyT2,
         {"R22", 1.18, "PN/R", Code("160", "M", "H"), "A", 2950, "1.0", 1, 122.5, 15, 3, 18, "MO", -1},
         FaultKind::DivisionByZero,
         {kKept, 0, 0, 0, 0, 0, 0, 0}},
        {"PN/R frame 250 at b = 265",
         KyT,
         {"R22", 1.18, "PN/R", Code("250", "L", "L"), "O", 2950, "1.0", 1, 265, 15, 3, 18, "MO", 0},
         FaultKind::DivisionByZero,
         {kKept, 0, 0, 0, 0, 0, 0, 0}},
        {"RW frame 125 at b = 122.5, viscosity given but not used",
         KyT,
         {"R22", 1.18, "RW", Code("125", "S", "L"), "O", 2950, "1.0", 1, 122.5, 15, 3, 18, "MO", 40},
         FaultKind::DivisionByZero,
         {kKept, 0, 0, 0, 0, 0, 0, 0}},
        {"RW frame 125 with a negative K",
         KyT,
         {"R22", -1.0, "RW", Code("125", "S", "M"), "O", 2950, "1.0", 1, 50, 15, 3, 18, "MO", 0},
         FaultKind::DivisionByZero,
         {kKept, 0, 0, 0, 0, 0, 0, 0}},
        {"KY_C frame without a row",
         KyC,
         {"R22", 1.18, "C", Code("999", "L", "LB"), "O", 2950, "1.0", 1, 50, 15, 3, 18, "MO", 0},
         FaultKind::DivisionByZero,
         {}},
        {"KY_C high stage at b = 265",
         KyC,
         {"AMMONIA", 1.31, "C", Code("200", "L", "L"), "O", 2950, "1.0", 1, 265, 15, 3, 18, "MO", 0},
         FaultKind::DivisionByZero,
         {}},
    };
    for (const Case& cs : cases) {
        for (Member member : {cs.member, cs.member == KyT ? KyT2 : cs.member}) {
            SCOPED_TRACE(std::string(cs.label) + (member == KyT2 ? " KY_T2" : ""));
            Call c(cs.in);
            FaultKind kind{};
            ASSERT_FALSE(CallMember(member, c, &kind));
            EXPECT_EQ(kind, cs.kind);
            EXPECT_EQ(c.err, "");
            ExpectFlows(c.q, cs.after);
        }
    }
}

// A negative speed fails in (Rpm/2950)^(1/4), after QoilI was written (before any factor
// on it: the gear, viscosity, model and stage factors come later).
TEST(OilFeed, NegativeSpeedFailsAfterTheInjectionFlow) {
    struct Case {
        Member member;
        std::string model;
    } cases[] = {{KyT, Code("160", "L", "L")},
                 {KyT2, Code("250", "S", "M")},
                 {KyT, Code("100", "L", "L")},
                 {KyC, Code("160", "S", "LB")},
                 {KyC, Code(" 80", "L", "L")}};
    for (const Case& cs : cases) {
        SCOPED_TRACE(cs.model);
        const std::string seri = cs.member == KyC ? "C" : "PN/R";
        Call c({"R22", 1.18, seri, cs.model, "O", -100, "1.0", 1, 50, 15, 3, 18, "MO", 0});
        FaultKind kind{};
        ASSERT_FALSE(CallMember(cs.member, c, &kind));
        EXPECT_EQ(kind, FaultKind::InvalidArgument);
        double i = 0, j = 0, t = 0;
        CalcOilFeedSqrtTerms(seri, cs.model, 2950, "1.0", "R22", 18, 50, 3, 1.18, 0, i, j, t);
        EXPECT_GT(i, 0.0);
        EXPECT_EQ(c.q.i, i);
        EXPECT_EQ(c.q.j, cs.member == KyC ? kKept : 0.0);
        EXPECT_EQ(c.q.t, cs.member == KyC ? kKept : 0.0);
    }
}

// A TDZ booster stage whose square-root rule fails keeps the parts of the general formulas.
TEST(OilFeed, TdzBoosterFailureKeepsTheGeneralParts) {
    Call plain({"R22", 1.18, "TDZ", Code("160", "S", "L"), "O", 2950, "1.0", 1, 122.5, 15, 1, 12, "MO", 0});
    Call booster = plain;
    booster.model = Code("160", "S", "LB");
    ASSERT_TRUE(CallMember(KyT, plain));
    FaultKind kind{};
    ASSERT_FALSE(CallMember(KyT, booster, &kind));
    EXPECT_EQ(kind, FaultKind::DivisionByZero);
    EXPECT_EQ(booster.q.i, plain.q.i);
    EXPECT_EQ(booster.q.j, plain.q.j);
    EXPECT_EQ(booster.q.s, plain.q.s);
    EXPECT_EQ(booster.q.f, plain.q.f);
    EXPECT_EQ(booster.q.t, 0.0);
}

// K = 0 makes the fourth RW term Poil - Ps (0^0 = 1), not a fault.
TEST(OilFeed, ZeroKappaInTheFourthRwTerm) {
    Call c({"R22", 0.0, "RW", Code("125", "S", "L"), "O", 2950, "1.0", 1, 50, 15, 3, 18, "MO", 0});
    ASSERT_TRUE(CallMember(KyT, c));
    // Every ratio^0 is 1: four equal terms sqrt(Poil - Ps), times e / c.
    double i = 0, j = 0, t = 0;
    CalcOilFeedSqrtTerms("RW", c.model, 2950, "1.0", "R22", 18, 50, 3, 0.0, -1, i, j, t);
    EXPECT_NEAR(i, 4 * std::sqrt(15.0) * 120.169 / (98 - 0.8 * 50), 1e-9);
}

// Sweep over load indicators, port pressures and the operating envelope: every call
// completes with finite flows.
TEST(OilFeed, SweepOfTheEnvelopeGivesFiniteFlows) {
    struct Structure {
        Member member;
        const char* seri;
        std::string model;
        const char* profile;
    };
    std::vector<Structure> structures;
    for (const char* frame : {"160", "200", "250", "320", "400"})
        for (const char* length : {"S", "M", "L"})
            for (const char* port : {"L", "M", "H", "LB", "MB", "JB", "KB"})
                structures.push_back({KyT, "TDZ", Code(frame, length, port), "O"});
    for (const char* key : {"125S", "125L", "160S", "160M", "160L",  "200S", "200M", "200L", "250S", "250M",
                            "250L", "320S", "320M", "320L", "320LL", "400S", "400M", "400L", " 80L", "100L"})
        for (const char* port : {"L", "M", "H", "J", "LB", "MB", "KB"})
            for (Member member : {KyT, KyT2, KyC}) {
                const std::string k = key;
                structures.push_back(
                    {member, member == KyC ? "C" : "PN/R", Code(k.substr(0, 3), k.substr(3), port), "A"});
            }
    for (const char* key : {"125S", "125L", "160S", "160M", "160L", "200L"})
        for (const char* port : {"L", "M", "H"})
            structures.push_back(
                {KyT, "RW", Code(std::string(key).substr(0, 3), std::string(key).substr(3), port), "O"});
    for (const char* frame : {"10 ", "11 "})
        structures.push_back({KyT, "10T/11T", Code(frame, "S", "L"), "O"});

    const char* gases[] = {"R22", "AMMONIA", "R134a", "R404A", "R507A", "PROPANE"};
    const char* oils[] = {"MO", "EO", "eo", "mo"};
    const double viscosities[] = {-1, 0, 15, 46, 68};
    const double oilTemperatures[] = {30, 45, 60, 70};
    const double speeds[] = {1450, 2950, 3550, 4500};
    const double kappas[] = {1.1, 1.18, 1.31};
    const char* gears[] = {"1.0", "1.809"};
    long calls = 0;
    for (const Structure& st : structures) {
        for (int load = 0; load <= 10; ++load) {
            for (double ps : {0.3, 1.0, 2.0, 3.5, 6.0}) {
                for (double pd : {ps + 5.0, 14.0, 24.0}) {
                    for (double poil : {pd - 0.5, pd + 2.0, pd + 4.0}) {
                        const long n = calls++;
                        Inputs in{gases[n % 6],
                                  kappas[n % 3],
                                  st.seri,
                                  st.model,
                                  st.profile,
                                  speeds[n % 4],
                                  gears[n % 2],
                                  load / 10.0,
                                  oilTemperatures[n % 4],
                                  pd,
                                  ps,
                                  poil,
                                  oils[n % 4],
                                  viscosities[n % 5]};
                        Call c(in);
                        FaultKind kind{};
                        const bool ok = CallMember(st.member, c, &kind);
                        if (!ok) {
                            ADD_FAILURE() << st.seri << " " << st.model << " " << in.gas << " Ps " << ps
                                          << " Pd " << pd << " Poil " << poil << " LoInd " << in.loInd
                                          << " fault " << static_cast<int>(kind);
                            return;
                        }
                        for (int q = 0; q < 8; ++q) {
                            if (!std::isfinite(c.q[q])) {
                                ADD_FAILURE()
                                    << st.seri << " " << st.model << " " << kFlowNames[q] << " = " << c.q[q];
                                return;
                            }
                        }
                    }
                }
            }
        }
    }
    EXPECT_GT(calls, 100000);
}

// Hostile values in any numeric input: the call completes with finite flows or fails
// cleanly; it never hands back NaN or infinity.
TEST(OilFeed, HostileInputsEndFiniteOrFailed) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const double hostile[] = {nan, inf, -inf, 1e300, -1e300, 0.0, -1.0, 5e-324};
    const Row* samples[] = {&kRows[0], &kRows[3], &kRows[6], &kRows[9], &kRows[14], &kRows[17]};
    std::vector<const Row*> rows(std::begin(samples), std::end(samples));
    for (const Row& row : kRows)
        if (row.member != KyT || row.in.seri != "TDZ") rows.push_back(&row);
    int failed = 0, completed = 0;
    for (const Row* row : rows) {
        for (int field = 0; field < 8; ++field) {
            for (double value : hostile) {
                Call c(row->in);
                double* fields[] = {&c.k, &c.rpm, &c.loInd, &c.toil, &c.pd, &c.ps, &c.poil, &c.oilVis};
                *fields[field] = value;
                if (CallMember(row->member, c))
                    ++completed;
                else
                    ++failed;
                for (int q = 0; q < 8; ++q)
                    ASSERT_TRUE(std::isfinite(c.q[q]))
                        << row->label << " field " << field << " value " << value << " " << kFlowNames[q];
                EXPECT_EQ(c.err, "");
            }
        }
    }
    EXPECT_GT(failed, 0);
    EXPECT_GT(completed, 0);
}

// Through the library: by interface order and by name, the same status and arguments.
using OilFeedLibrary = verko::screwcalc::test::RiloLibrary;

std::vector<Variant> ArgsOf(Member member, const Call& c) {
    std::vector<Variant> a{c.gas,   c.k,     c.seri,   c.model,  c.profile, c.rpm,  c.speedReg,
                           c.loInd, c.ts,    c.toil,   c.pd,     c.ps,      c.poil, c.oil,
                           c.oilSH, c.oilSG, c.oilVis, c.flgLim, c.q.i,     c.q.j};
    if (member != KyC) {
        a.push_back(c.q.s);
        a.push_back(c.q.f);
    }
    for (double v : {c.q.tptb, c.q.main, c.q.side, c.q.t}) a.push_back(v);
    a.push_back(c.err);
    return a;
}

TEST_F(OilFeedLibrary, MembersByOrderAndByNameAgree) {
    auto& rilo1 = rilo1_;
    struct Case {
        Member member;
        const char* name;
        Inputs in;
        HResult status;
    } cases[] = {
        {KyT, "KY_T", kRows[0].in, verko::automation::kOk},
        {KyT,
         "ky_t",
         {"R22", 1.18, "RW", Code("160", "M", "L"), "O", 2950, "1.0", 0.5, 45, 15, 3, 18, "MO", 0},
         verko::automation::kOk},
        {KyT,
         "KY_T",
         {"R134a", 1.1, "TDZ", Code("250", "L", "L"), "O", 2950, "1.0", 1, 50, 15, 2, 3, "MO", 0},
         verko::automation::kInvalidProcedureCall},
        {KyT2,
         "KY_T2",
         {"R22", 1.18, "PN/R", Code("200", "L", "H"), "O", 2950, "1.0", 1, 50, 15, 3, 18, "MO", 0},
         verko::automation::kOk},
        {KyT2,
         "KY_T2",
         {"R22", 1.18, "PN/R", Code("999", "L", "H"), "O", 2950, "1.0", 1, 50, 15, 3, 18, "MO", 0},
         verko::automation::kDivisionByZero},
        {KyC,
         "KY_C",
         {"R22", 1.18, "C", Code("160", "M", "MB"), "O", 2950, "1.0", 1, 50, 15, 1, 7, "MO", 0},
         verko::automation::kOk},
        {KyC,
         "Ky_C",
         {"R22", 1.18, "C", Code("160", "M", "MB"), "O", -2950, "1.0", 1, 50, 15, 1, 7, "MO", 0},
         verko::automation::kInvalidProcedureCall},
    };
    for (const Case& cs : cases) {
        SCOPED_TRACE(std::string(cs.name) + " " + cs.in.model);
        Call direct(cs.in);
        std::vector<Variant> byName = ArgsOf(cs.member, direct);
        Call& c = direct;
        HResult hr = verko::automation::kFail;
        switch (cs.member) {
            case KyT:
                hr = rilo1->KY_T(c.gas, c.k, c.seri, c.model, c.profile, c.rpm, c.speedReg, c.loInd, c.ts,
                                 c.toil, c.pd, c.ps, c.poil, c.oil, c.oilSH, c.oilSG, c.oilVis, c.flgLim,
                                 c.q.i, c.q.j, c.q.s, c.q.f, c.q.tptb, c.q.main, c.q.side, c.q.t, c.err);
                break;
            case KyT2:
                hr = rilo1->KY_T2(c.gas, c.k, c.seri, c.model, c.profile, c.rpm, c.speedReg, c.loInd, c.ts,
                                  c.toil, c.pd, c.ps, c.poil, c.oil, c.oilSH, c.oilSG, c.oilVis, c.flgLim,
                                  c.q.i, c.q.j, c.q.s, c.q.f, c.q.tptb, c.q.main, c.q.side, c.q.t, c.err);
                break;
            case KyC:
                hr = rilo1->KY_C(c.gas, c.k, c.seri, c.model, c.profile, c.rpm, c.speedReg, c.loInd, c.ts,
                                 c.toil, c.pd, c.ps, c.poil, c.oil, c.oilSH, c.oilSG, c.oilVis, c.flgLim,
                                 c.q.i, c.q.j, c.q.tptb, c.q.main, c.q.side, c.q.t, c.err);
                break;
        }
        EXPECT_EQ(hr, cs.status);
        Call expected(cs.in);
        CallMember(cs.member, expected);
        for (int n = 0; n < 8; ++n) EXPECT_EQ(direct.q[n], expected.q[n]) << kFlowNames[n];

        Variant result;
        EXPECT_EQ(verko::automation::CallByName(rilo1.Get(), cs.name, byName, &result), cs.status);
        EXPECT_TRUE(std::holds_alternative<std::monostate>(result));
        EXPECT_EQ(byName, ArgsOf(cs.member, direct));
        EXPECT_EQ(std::get<std::string>(byName.back()), "");
    }
}

}  // namespace
