#pragma once
// One call of the oil-feed members KY_T, KY_T2 and KY_C with every argument under its given
// name, and the table of rules whose flows were worked out independently of the code.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <span>
#include <string>

#include "platform/runtime/checked_math.h"
#include "screwcalc/src/oil_feed.h"

namespace verko::screwcalc::test {

using rt::ArithmeticFault;
using rt::FaultKind;

// What a caller's flow variable holds before the call; an output left alone keeps it.
inline constexpr double kKept = -777.0;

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
inline constexpr const char* kFlowNames[] = {"QoilI",    "QoilJ",    "QoilS",    "QoilF",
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
inline bool CallMember(Member member, Call& c, FaultKind* kind = nullptr) {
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
inline std::string Code(std::string frame, std::string length, std::string port) {
    length.resize(6, ' ');
    port.resize(3, ' ');
    return frame + length + port + " ";
}

inline void ExpectFlows(const Flows& got, const Flows& want) {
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

// Inputs and the flows worked out from the rules, one row for each rule and case.
extern const std::span<const Row> kRows;

}  // namespace verko::screwcalc::test
