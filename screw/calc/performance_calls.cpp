/*
 * Carries the calculation cores' calls to the Rilo1, Rilo2 and Rilo3 libraries. Each method builds
 * a library object from the held state for that one call. Stage methods unpack a StageCall into
 * StageArgs, so that whatever the library writes to its by-reference arguments stays out of the
 * caller's data. Numeric results of Rilo1 and Rilo3 go through Finite, which ends the calculation
 * point with an AutomationFault naming the library member.
 */
#include "screw/calc/performance_calls.h"

#include <cmath>

#include "screw/calc/rilo_calls.h"

namespace verko::screw {

namespace {

// Library outputs are plain numbers to every core: one that is not finite ends the point.
double Finite(std::string_view member, double v) {
    // isfinite rejects NaN as well as both infinities; `member` tells the handler which library
    // call gave the value.
    if (!std::isfinite(v)) throw AutomationFault(member, automation::kOverflow, "result not finite");
    return v;
}

// Copies of the stage inputs for one by-reference call.
struct StageArgs {
    // Takes a fresh copy for each call, so nothing the library writes here carries over to the
    // next one.
    explicit StageArgs(const StageCall& c)
        : gasT(c.gasT),
          gasF(c.gasF),
          K(c.K),
          seri(c.series),
          model(c.model),
          profile(c.profile),
          viNom(c.viNom),
          rpm(c.rpm),
          tc(c.tc),
          te(c.te),
          ts(c.ts),
          toil(c.toil),
          pd(c.pd),
          ps(c.ps),
          poil(c.poil),
          oilKind(c.oilKind) {}
    std::string gasT, gasF;
    // Z is not part of StageCall; it goes to the library as 0.
    double K, Z = 0;
    std::string seri, model, profile;
    double viNom, rpm;
    std::string speedReg = "1.0";
    double tc, te, ts, toil, pd, ps, poil;
    std::string oilKind;
    // The oil properties start at 0; KY_T and KY_C put the caller's oilSH and oilSG in before
    // their call.
    double oilSH = 0, oilSG = 0, oilVis = 0;
    bool flgLim = false;
    std::string err;
};

}  // namespace

// The result is text, so there is no number to test.
std::string PerformanceCalls::K_G(std::string_view d, std::string_view l, std::string_view p) {
    return Rilo3Calls(s_).K_G(d, l, p);
}

std::string PerformanceCalls::K_RH(std::string_view series, std::string_view oldSeries) {
    return Rilo3Calls(s_).K_RH(series, oldSeries);
}

void PerformanceCalls::K_S1(std::string_view model, std::string& modelL, std::string& modelH, double& rpm) {
    // The library works on copies, and the caller's three values are replaced only after the speed
    // has passed the test. If the call or the test throws, they are unchanged.
    std::string l = modelL, h = modelH;
    double n = rpm;
    Rilo3Calls(s_).K_S1(model, l, h, n);
    Finite("Rilo3.K_S1", n);
    modelL = std::move(l);
    modelH = std::move(h);
    rpm = n;
}

void PerformanceCalls::K_S2(std::string_view model, std::string_view port, std::string_view anyVi,
                            std::string& series, std::string& oldSeries, double& viNom) {
    std::string seri = series, old = oldSeries;
    double vi = viNom;
    Rilo3Calls(s_).K_S2(model, port, anyVi, seri, old, vi);
    // The ratio is tested before anything is written, so a throw here leaves `series`, `oldSeries`
    // and `viNom` as they were.
    viNom = Finite("Rilo3.K_S2", vi);
    series = std::move(seri);
    oldSeries = std::move(old);
}

FullLoadResult PerformanceCalls::S_T(const StageCall& c) {
    StageArgs a(c);
    FullLoadResult r;
    Rilo1Calls(s_).S_T(a.gasT, a.gasF, a.K, a.Z, a.seri, a.model, a.profile, a.viNom, a.rpm, a.speedReg, a.tc,
                       a.te, a.ts, a.toil, a.pd, a.ps, a.poil, a.oilKind, a.oilSH, a.oilSG, a.oilVis,
                       a.flgLim, r.ev, r.kw, r.vth, a.err);
    // One test covers three results, because a NaN or an infinity survives addition: 0.8 +
    // infinity + 300 is infinite, and opposite infinities give NaN.
    Finite("Rilo1.S_T", r.ev + r.kw + r.vth);
    return r;
}

// Takes the same arguments as S_T and differs only in the library member it calls.
FullLoadResult PerformanceCalls::S_C(const StageCall& c) {
    StageArgs a(c);
    FullLoadResult r;
    Rilo1Calls(s_).S_C(a.gasT, a.gasF, a.K, a.Z, a.seri, a.model, a.profile, a.viNom, a.rpm, a.speedReg, a.tc,
                       a.te, a.ts, a.toil, a.pd, a.ps, a.poil, a.oilKind, a.oilSH, a.oilSG, a.oilVis,
                       a.flgLim, r.ev, r.kw, r.vth, a.err);
    Finite("Rilo1.S_C", r.ev + r.kw + r.vth);
    return r;
}

OilFeedResult PerformanceCalls::KY_T(const StageCall& c, double loInd, double oilSH, double oilSG) {
    StageArgs a(c);
    // These replace the zeros of StageArgs; oilVis stays 0 on entry.
    a.oilSH = oilSH;
    a.oilSG = oilSG;
    OilFeedResult r;
    Rilo1Calls(s_).KY_T(a.gasT, a.K, a.seri, a.model, a.profile, a.rpm, a.speedReg, loInd, a.ts, a.toil, a.pd,
                        a.ps, a.poil, a.oilKind, a.oilSH, a.oilSG, a.oilVis, a.flgLim, r.inj, r.jor, r.s,
                        r.fsi, r.tptb, r.main, r.side, r.total, a.err);
    Finite("Rilo1.KY_T", r.inj + r.jor + r.s + r.fsi + r.tptb + r.main + r.side + r.total);
    return r;
}

OilFeedResult PerformanceCalls::KY_C(const StageCall& c, double loInd, double oilSH, double oilSG,
                                     const OilFeedResult& held) {
    StageArgs a(c);
    a.oilSH = oilSH;
    a.oilSG = oilSG;
    // KY_C has no arguments for `s` and `fsi`, so starting from `held` carries those two through
    // from the earlier result. The other fields enter the call with their held values.
    OilFeedResult r = held;
    Rilo1Calls(s_).KY_C(a.gasT, a.K, a.seri, a.model, a.profile, a.rpm, a.speedReg, loInd, a.ts, a.toil, a.pd,
                        a.ps, a.poil, a.oilKind, a.oilSH, a.oilSG, a.oilVis, a.flgLim, r.inj, r.jor, r.tptb,
                        r.main, r.side, r.total, a.err);
    Finite("Rilo1.KY_C", r.inj + r.jor + r.total);
    return r;
}

PartLoadResult PerformanceCalls::YS_T(const StageCall& c, double load, std::string_view flgCap, double ev,
                                      double vth) {
    StageArgs a(c);
    // The flag needs a string of its own because the parameter is only a view. `ev` and `vth` are
    // by-value parameters, so the caller's numbers cannot change.
    std::string cap(flgCap);
    // Passed to the library but not part of the result; the part-load power comes back in r.pkw.
    double kw = 0;
    PartLoadResult r;
    Rilo1Calls(s_).YS_T(a.gasT, a.K, a.Z, a.seri, a.model, a.profile, a.viNom, a.rpm, load, cap, ev, kw, vth,
                        a.ts, a.toil, a.pd, a.ps, a.poil, a.oilKind, a.oilSH, a.oilSG, a.oilVis, a.flgLim,
                        r.loInd, r.pev, r.pkw, a.err);
    Finite("Rilo1.YS_T", r.pev + r.pkw);
    return r;
}

void PerformanceCalls::H_RW(std::string_view gas, double K, std::string_view model, double loInd, double ts,
                            double& ev, double& kw) {
    bool flgLim = false;
    // `ev` and `kw` are input and output at once: the call starts from the caller's values and
    // works on these copies.
    double e = ev, w = kw;
    std::string err;
    Rilo1Calls(s_).H_RW(gas, K, 0, model, loInd, ts, flgLim, e, w, err);
    ev = Finite("Rilo1.H_RW", e);
    kw = Finite("Rilo1.H_RW", w);
}

// The ET_ functions from here to ET_JD return a single number, so the arguments are passed
// straight on and the value is tested on its way out.
double PerformanceCalls::ET_EA(double K, double loInd, double ps, double gl, double gm) {
    return Finite("Rilo1.ET_EA", Rilo1Calls(s_).ET_EA(K, loInd, ps, gl, gm));
}

double PerformanceCalls::ET_ER(bool flgTrue, double mw, std::string_view model, double rpm, double pm,
                               double pm2, double vm) {
    return Finite("Rilo1.ET_ER", Rilo1Calls(s_).ET_ER(flgTrue, mw, model, rpm, pm, pm2, vm));
}

double PerformanceCalls::ET_TK(std::string_view gas, std::string_view model, double loInd, double vth,
                               double rpm, double pm, double pm2, double gl, double gm, double vs) {
    return Finite("Rilo1.ET_TK", Rilo1Calls(s_).ET_TK(gas, model, loInd, vth, rpm, pm, pm2, gl, gm, vs));
}

double PerformanceCalls::ET_KY(std::string_view model, double loInd, double ps, double pm, double pm2) {
    return Finite("Rilo1.ET_KY", Rilo1Calls(s_).ET_KY(model, loInd, ps, pm, pm2));
}

double PerformanceCalls::ET_JD(std::string_view gas, double K, std::string_view model, double loInd,
                               double rpm, double ps, double pd, double pm, double pm2, double tmpPm2,
                               double qm2) {
    return Finite("Rilo1.ET_JD",
                  Rilo1Calls(s_).ET_JD(gas, K, model, loInd, rpm, ps, pd, pm, pm2, tmpPm2, qm2));
}

// Fills all twelve elements of `c`; the reference to an array of 12 makes the compiler refuse any
// other length.
void PerformanceCalls::ET_A(std::string_view gas, double K, std::string_view model, double (&c)[12]) {
    std::string g(gas), m(model);
    double k = K;
    double o[12] = {};
    // Eleven coefficients come back through the arguments as o[0] to o[10], and the function's
    // return value becomes the twelfth, o[11].
    o[11] = Rilo1Calls(s_).ET_A(g, k, m, o[0], o[1], o[2], o[3], o[4], o[5], o[6], o[7], o[8], o[9], o[10]);
    // Copies one element at a time, testing each, so a throw at element i leaves the elements from
    // i on unchanged.
    for (int i = 0; i < 12; ++i) c[i] = Finite("Rilo1.ET_A", o[i]);
}

void PerformanceCalls::AT(std::string_view gas, std::string_view model, double vth, double gl, double ga,
                          double& dEv, double& dKw) {
    std::string g(gas), m(model);
    // Both are pure outputs here: they start at 0, and the caller's former dEv and dKw play no
    // part.
    double e = 0, w = 0;
    Rilo1Calls(s_).AT(g, m, vth, gl, ga, e, w);
    dEv = Finite("Rilo1.AT", e);
    dKw = Finite("Rilo1.AT", w);
}

// Depends on nothing but the held state; the library's number is handed on as it comes, as in
// YS_A.
double PerformanceCalls::YS_E() {
    return Rilo2Calls(s_).YS_E();
}

double PerformanceCalls::YS_A() {
    return Rilo2Calls(s_).YS_A();
}

}  // namespace verko::screw
