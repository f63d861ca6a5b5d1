/*
 * Forwards plain C++ calls to the three automation objects gRilo1, gRilo2 and gRilo3 that the
 * program state s_ holds, and turns a failed result code into an AutomationFault carrying the
 * member's name. Members that change their arguments go through OnCopies, so the caller's
 * variables change together after success or not at all. Members with one result write it into a
 * local, which Checked hands back once the code has been tested. Arguments are matched by
 * position, so the order in each method has to follow the library member exactly.
 */
#include "screw/calc/rilo_calls.h"

#include <tuple>
#include <type_traits>

namespace verko::screw {

using automation::HResult;

namespace {

// Runs `call` on copies of `args` and writes the copies back only after a successful
// call; a failure throws with the member's name.
template <typename Call, typename... Args>
void OnCopies(std::string_view member, Call&& call, Args&... args) {
    // The reference is stripped from each type so that the tuple owns real values; with the
    // references kept, the member would write straight into the caller's variables. A variable
    // passed for two arguments gets two separate copies, and only one of them survives the
    // write-back.
    std::tuple<std::remove_cvref_t<Args>...> copies(args...);
    // The tuple is passed as an lvalue, so the call receives references to its elements and the
    // member's changes stay in the tuple.
    const HResult hr = std::apply(call, copies);
    // The test has to come before the write-back: a member that sets its first output and then
    // fails leaves the caller with the former value of that output too.
    if (automation::Failed(hr)) throw AutomationFault(member, hr, {});
    // The tie is a tuple of references to the caller's variables, so this one assignment stores
    // the whole set. Strings are moved, which is fine because the copies are not used again.
    std::tie(args...) = std::move(copies);
}

// `value` is read only after the member has run (argument order is not fixed).
template <typename T>
T Checked(std::string_view member, HResult hr, const T& value) {
    if (automation::Failed(hr)) throw AutomationFault(member, hr, {});
    // Taking the value by reference is what makes one-line callers such as ET_KY work: a by-value
    // parameter could be filled with the initial 0 before the member had stored its result.
    return value;
}

// Any non-zero number counts as set, so both 1 and -1 give true.
bool Flag(std::int16_t flag) {
    return flag != 0;
}

}  // namespace

// ---- Rilo1 ----

void Rilo1Calls::AT(std::string& Gas, std::string& Model, double& Vth, double& Gl, double& Ga, double& dEv,
                    double& dKw) {
    auto& r = s_.gRilo1.Get();
    // The variables after the lambda are both the values sent and the places written back, in the
    // member's own order. Five of them are doubles in a row, so two swapped by mistake would still
    // compile.
    OnCopies(
        "Rilo1.AT", [&](auto&... a) { return r.AT(a...); }, Gas, Model, Vth, Gl, Ga, dEv, dKw);
}

double Rilo1Calls::ET_TK(std::string_view Gas, std::string_view Model, double LoInd, double Vth, double Rpm,
                         double Pm, double Pm2, double Gl, double Gm, double Vs) {
    // The starting 0 is never returned for a failed call, because Checked throws first.
    double v = 0;
    const HResult hr = s_.gRilo1->ET_TK(Gas, Model, LoInd, Vth, Rpm, Pm, Pm2, Gl, Gm, Vs, &v);
    return Checked("Rilo1.ET_TK", hr, v);
}

double Rilo1Calls::ET_JD(std::string_view Gas, double K, std::string_view Model, double LoInd, double Rpm,
                         double Ps, double Pd, double Pm, double Pm2, double tmpPm2, double Qm2) {
    double v = 0;
    const HResult hr = s_.gRilo1->ET_JD(Gas, K, Model, LoInd, Rpm, Ps, Pd, Pm, Pm2, tmpPm2, Qm2, &v);
    return Checked("Rilo1.ET_JD", hr, v);
}

double Rilo1Calls::ET_KY(std::string_view Model, double LoInd, double Ps, double Pm, double Pm2) {
    double v = 0;
    return Checked("Rilo1.ET_KY", s_.gRilo1->ET_KY(Model, LoInd, Ps, Pm, Pm2, &v), v);
}

double Rilo1Calls::ET_EA(double K, double LoInd, double Ps, double Gl, double Gm) {
    double v = 0;
    return Checked("Rilo1.ET_EA", s_.gRilo1->ET_EA(K, LoInd, Ps, Gl, Gm, &v), v);
}

double Rilo1Calls::ET_ER(bool FlgTrue, double MW, std::string_view Model, double Rpm, double Pm, double Pm2,
                         double Vm) {
    double v = 0;
    // Pm2 is handed over as an automation Variant, while Pm beside it stays a plain double.
    const automation::Variant pm2 = Pm2;
    return Checked("Rilo1.ET_ER", s_.gRilo1->ET_ER(FlgTrue, MW, Model, Rpm, Pm, pm2, Vm, &v), v);
}

double Rilo1Calls::ET_A(std::string& Gas, double& K, std::string& Model, double& C1, double& C2, double& C3,
                        double& C4, double& C5, double& C6, double& C7, double& C8, double& C9, double& C10,
                        double& C11) {
    auto& r = s_.gRilo1.Get();
    // The last result travels as a fifteenth argument behind C11, so it goes through the same copy
    // and write-back as the others. If the call fails, the exception leaves the method before the
    // return is reached.
    double c12 = 0;
    OnCopies(
        "Rilo1.ET_A", [&](auto&... a) { return r.ET_A(a...); }, Gas, K, Model, C1, C2, C3, C4, C5, C6, C7, C8,
        C9, C10, C11, c12);
    return c12;
}

void Rilo1Calls::KY_C(std::string& Gas, double& K, std::string& Seri, std::string& Model,
                      std::string& Profile, double& Rpm, std::string& SpeedReg, double& LoInd, double& Ts,
                      double& Toil, double& Pd, double& Ps, double& Poil, std::string& FlgOilSolu,
                      double& OilSH, double& OilSG, double& OilVis, bool& FlgLim, double& QoilI,
                      double& QoilJ, double& QoilTptb, double& QoilMain, double& QoilSide, double& QoilT,
                      std::string& ErrString) {
    auto& r = s_.gRilo1.Get();
    // Inputs as well as results are passed by reference here, so after success a caller may find
    // its input variables changed as well. ErrString is handed back but not examined: a successful
    // call with a message in it does not throw, and a failed call does not deliver the message.
    OnCopies(
        "Rilo1.KY_C", [&](auto&... a) { return r.KY_C(a...); }, Gas, K, Seri, Model, Profile, Rpm, SpeedReg,
        LoInd, Ts, Toil, Pd, Ps, Poil, FlgOilSolu, OilSH, OilSG, OilVis, FlgLim, QoilI, QoilJ, QoilTptb,
        QoilMain, QoilSide, QoilT, ErrString);
}

void Rilo1Calls::S_C(std::string& GasT, std::string& GasF, double& K, double& Z, std::string& Seri,
                     std::string& Model, std::string& Profile, double& ViNom, double& Rpm,
                     std::string& SpeedReg, double& Tc, double& Te, double& Ts, double& Toil, double& Pd,
                     double& Ps, double& Poil, std::string& FlgOilSolu, double& OilSH, double& OilSG,
                     double& OilVis, bool& FlgLim, double& Ev, double& Kw, double& Vth,
                     std::string& ErrString) {
    auto& r = s_.gRilo1.Get();
    // S_T has exactly the same parameter list, so the compiler cannot notice if the two are
    // confused. The name in the text is what a fault reports and must be kept in step with the
    // member called.
    OnCopies(
        "Rilo1.S_C", [&](auto&... a) { return r.S_C(a...); }, GasT, GasF, K, Z, Seri, Model, Profile, ViNom,
        Rpm, SpeedReg, Tc, Te, Ts, Toil, Pd, Ps, Poil, FlgOilSolu, OilSH, OilSG, OilVis, FlgLim, Ev, Kw, Vth,
        ErrString);
}

void Rilo1Calls::H_RW(std::string_view Gas, double K, double Z, std::string_view Model, double LoInd,
                      double& Ts, bool& FlgLim, double& Ev, double& Kw, std::string& ErrString) {
    auto& r = s_.gRilo1.Get();
    // The first five arguments are captured from the parameters, which are the method's own, and
    // only the last five are copied and written back. This works because the member's changeable
    // arguments stand together at the end, where the pack is expanded.
    OnCopies(
        "Rilo1.H_RW", [&](auto&... a) { return r.H_RW(Gas, K, Z, Model, LoInd, a...); }, Ts, FlgLim, Ev, Kw,
        ErrString);
}

void Rilo1Calls::KY_T(std::string& Gas, double& K, std::string& Seri, std::string& Model,
                      std::string& Profile, double& Rpm, std::string& SpeedReg, double& LoInd, double& Ts,
                      double& Toil, double& Pd, double& Ps, double& Poil, std::string& FlgOilSolu,
                      double& OilSH, double& OilSG, double& OilVis, bool& FlgLim, double& QoilI,
                      double& QoilJ, double& QoilS, double& QoilF, double& QoilTptb, double& QoilMain,
                      double& QoilSide, double& QoilT, std::string& ErrString) {
    auto& r = s_.gRilo1.Get();
    // The list is that of KY_C with QoilS and QoilF inserted between QoilJ and QoilTptb, so the
    // later oil values sit two places further on.
    OnCopies(
        "Rilo1.KY_T", [&](auto&... a) { return r.KY_T(a...); }, Gas, K, Seri, Model, Profile, Rpm, SpeedReg,
        LoInd, Ts, Toil, Pd, Ps, Poil, FlgOilSolu, OilSH, OilSG, OilVis, FlgLim, QoilI, QoilJ, QoilS, QoilF,
        QoilTptb, QoilMain, QoilSide, QoilT, ErrString);
}

void Rilo1Calls::YS_T(std::string& Gas, double& K, double& Z, std::string& Seri, std::string& Model,
                      std::string& Profile, double& ViNom, double& Rpm, double& Load, std::string& FlgCap,
                      double& Ev, double& Kw, double& Vth, double& Ts, double& Toil, double& Pd, double& Ps,
                      double& Poil, std::string& FlgOilSolu, double& OilSH, double& OilSG, double& OilVis,
                      bool& FlgLim, double& LoInd, double& PEv, double& PKw, std::string& ErrString) {
    auto& r = s_.gRilo1.Get();
    // LoInd stands after FlgLim here, next to PEv and PKw, whereas KY_C and KY_T take it before
    // Ts.
    OnCopies(
        "Rilo1.YS_T", [&](auto&... a) { return r.YS_T(a...); }, Gas, K, Z, Seri, Model, Profile, ViNom, Rpm,
        Load, FlgCap, Ev, Kw, Vth, Ts, Toil, Pd, Ps, Poil, FlgOilSolu, OilSH, OilSG, OilVis, FlgLim, LoInd,
        PEv, PKw, ErrString);
}

void Rilo1Calls::S_T(std::string& GasT, std::string& GasF, double& K, double& Z, std::string& Seri,
                     std::string& Model, std::string& Profile, double& ViNom, double& Rpm,
                     std::string& SpeedReg, double& Tc, double& Te, double& Ts, double& Toil, double& Pd,
                     double& Ps, double& Poil, std::string& FlgOilSolu, double& OilSH, double& OilSG,
                     double& OilVis, bool& FlgLim, double& Ev, double& Kw, double& Vth,
                     std::string& ErrString) {
    auto& r = s_.gRilo1.Get();
    OnCopies(
        "Rilo1.S_T", [&](auto&... a) { return r.S_T(a...); }, GasT, GasF, K, Z, Seri, Model, Profile, ViNom,
        Rpm, SpeedReg, Tc, Te, Ts, Toil, Pd, Ps, Poil, FlgOilSolu, OilSH, OilSG, OilVis, FlgLim, Ev, Kw, Vth,
        ErrString);
}

// ---- Rilo2 ----
// The checks take their inputs as the program's own copies; only the flag and the checked
// value come back.

bool Rilo2Calls::A_T_S(std::string_view D, std::string_view L, double Pd) {
    // The views are turned into strings owned by this call, so whatever the member does to them
    // ends here.
    std::string d(D), l(L);
    bool v = false;
    return Checked("Rilo2.A_T_S", s_.gRilo2->A_T_S(d, l, Pd, &v), v);
}

void Rilo2Calls::A_T_KK(std::int16_t FlgLim, std::string_view Seri, std::string_view D, std::string_view Gas,
                        std::string_view L, std::string& FlgErr, double& Pd) {
    auto& r = s_.gRilo2.Get();
    // The flag and the inputs are captured by the lambda and stay outside OnCopies; only FlgErr
    // and Pd are written back, and always as a pair.
    bool lim = Flag(FlgLim);
    std::string seri(Seri), d(D), gas(Gas), l(L);
    OnCopies(
        "Rilo2.A_T_KK", [&](auto& flg, auto& pd) { return r.A_T_KK(lim, seri, d, gas, l, flg, pd); }, FlgErr,
        Pd);
}

void Rilo2Calls::A_C(std::string_view FlgJacket, std::string_view FlgOCD, double Pm, std::string_view D,
                     std::string& FlgErr) {
    auto& r = s_.gRilo2.Get();
    std::string jacket(FlgJacket), ocd(FlgOCD), d(D);
    OnCopies(
        "Rilo2.A_C", [&](auto& flg) { return r.A_C(jacket, ocd, Pm, d, flg); }, FlgErr);
}

void Rilo2Calls::A_KY_KK(std::int16_t FlgLim, double K, std::string_view Seri, std::string_view D,
                         std::string_view L, double Pd, double Ps, std::string_view Gas, std::string_view P,
                         std::string& FlgErr, double& Poil) {
    // Pd and Ps are plain inputs here and Poil is the checked value. The profile text p comes
    // after gas, near the end, unlike in S_KY_KK, where it precedes Pd.
    auto& r = s_.gRilo2.Get();
    bool lim = Flag(FlgLim);
    std::string seri(Seri), d(D), l(L), gas(Gas), p(P);
    OnCopies(
        "Rilo2.A_KY_KK",
        [&](auto& flg, auto& poil) { return r.A_KY_KK(lim, K, seri, d, l, Pd, Ps, gas, p, flg, poil); },
        FlgErr, Poil);
}

void Rilo2Calls::Vi(std::string& FlgErr, double& ViNom) {
    auto& r = s_.gRilo2.Get();
    OnCopies(
        "Rilo2.Vi", [&](auto&... a) { return r.Vi(a...); }, FlgErr, ViNom);
}

double Rilo2Calls::SK_RW(double LoInd) {
    double v = 0;
    return Checked("Rilo2.SK_RW", s_.gRilo2->SK_RW(LoInd, &v), v);
}

void Rilo2Calls::SK(std::string_view Seri, std::string_view D, std::int16_t FlgHi, double& LoInd,
                    std::string& FlgErr) {
    auto& r = s_.gRilo2.Get();
    std::string seri(Seri), d(D);
    bool hi = Flag(FlgHi);
    // The value comes before the error flag here, the reverse of the checks whose names end in KK,
    // so the lambda's parameters and the trailing arguments are in that order too.
    OnCopies(
        "Rilo2.SK", [&](auto& load, auto& flg) { return r.SK(seri, d, hi, load, flg); }, LoInd, FlgErr);
}

std::string Rilo2Calls::O_T(double Td, std::string_view Seri, std::string_view D) {
    std::string seri(Seri), d(D), v;
    return Checked("Rilo2.O_T", s_.gRilo2->O_T(Td, seri, d, &v), v);
}

double Rilo2Calls::YS_A() {
    double v = 0;
    return Checked("Rilo2.YS_A", s_.gRilo2->YS_A(&v), v);
}

double Rilo2Calls::YS_E() {
    double v = 0;
    return Checked("Rilo2.YS_E", s_.gRilo2->YS_E(&v), v);
}

void Rilo2Calls::O_KY_KK(std::int16_t FlgLim, std::string_view D, std::string& FlgErr, double& Toil) {
    auto& r = s_.gRilo2.Get();
    bool lim = Flag(FlgLim);
    std::string d(D);
    OnCopies(
        "Rilo2.O_KY_KK", [&](auto& flg, auto& toil) { return r.O_KY_KK(lim, d, flg, toil); }, FlgErr, Toil);
}

void Rilo2Calls::S_KY_KK(std::int16_t FlgLim, double K, std::string_view Seri, std::string_view D,
                         std::string_view L, std::string_view P, double Pd, double Ps, std::string& FlgErr,
                         double& dPoil) {
    // dPoil is the value that can come back and Pd is only read; S_S_KK has these two roles the
    // other way round.
    auto& r = s_.gRilo2.Get();
    bool lim = Flag(FlgLim);
    std::string seri(Seri), d(D), l(L), p(P);
    OnCopies(
        "Rilo2.S_KY_KK",
        [&](auto& flg, auto& dp) { return r.S_KY_KK(lim, K, seri, d, l, p, Pd, Ps, flg, dp); }, FlgErr,
        dPoil);
}

bool Rilo2Calls::JD_H(std::string_view Model, std::string_view FlgMotor, double Kw) {
    bool v = false;
    return Checked("Rilo2.JD_H", s_.gRilo2->JD_H(Model, FlgMotor, Kw, &v), v);
}

void Rilo2Calls::JD_S(std::string_view Model, double Rpm, double Kw, std::string& FlgErr) {
    // Rpm and Kw are only read; the outcome of the check reaches the caller through FlgErr alone.
    auto& r = s_.gRilo2.Get();
    std::string model(Model);
    OnCopies(
        "Rilo2.JD_S", [&](auto& flg) { return r.JD_S(model, Rpm, Kw, flg); }, FlgErr);
}

void Rilo2Calls::S_S_KK(std::int16_t FlgLim, double K, std::string_view Seri, std::string_view D, double Ps,
                        double dPoil, std::string_view P, std::string& FlgErr, double& Pd) {
    // Here dPoil is an input and Pd is the value that may be changed.
    auto& r = s_.gRilo2.Get();
    bool lim = Flag(FlgLim);
    std::string seri(Seri), d(D), p(P);
    OnCopies(
        "Rilo2.S_S_KK", [&](auto& flg, auto& pd) { return r.S_S_KK(lim, K, seri, d, Ps, dPoil, p, flg, pd); },
        FlgErr, Pd);
}

void Rilo2Calls::K_N_KK(std::int16_t FlgLim, std::string_view Compound, std::string& FlgErr, double& Rpm) {
    auto& r = s_.gRilo2.Get();
    bool lim = Flag(FlgLim);
    std::string compound(Compound);
    OnCopies(
        "Rilo2.K_N_KK", [&](auto& flg, auto& rpm) { return r.K_N_KK(lim, compound, flg, rpm); }, FlgErr, Rpm);
}

void Rilo2Calls::A_K_KK(std::int16_t FlgLim, std::string_view Seri, std::string_view D, std::string_view Gas,
                        std::string_view L, std::string& FlgErr, double& Ps) {
    auto& r = s_.gRilo2.Get();
    bool lim = Flag(FlgLim);
    std::string seri(Seri), d(D), gas(Gas), l(L);
    OnCopies(
        "Rilo2.A_K_KK", [&](auto& flg, auto& ps) { return r.A_K_KK(lim, seri, d, gas, l, flg, ps); }, FlgErr,
        Ps);
}

void Rilo2Calls::K_T_KK(std::int16_t FlgLim, std::string_view D, std::string_view L, std::string& FlgErr,
                        double& Rpm) {
    auto& r = s_.gRilo2.Get();
    bool lim = Flag(FlgLim);
    std::string d(D), l(L);
    OnCopies(
        "Rilo2.K_T_KK", [&](auto& flg, auto& rpm) { return r.K_T_KK(lim, d, l, flg, rpm); }, FlgErr, Rpm);
}

void Rilo2Calls::P_RW(std::string_view Gas, double K, std::string_view D, double Pd, double Ps,
                      std::int16_t& Pump, double& dPoil) {
    auto& r = s_.gRilo2.Get();
    std::string gas(Gas), d(D);
    // The member works with a bool while the caller keeps a 16-bit number, so the flag is
    // converted on the way in and again on the way out.
    bool pump = Flag(Pump);
    double dp = dPoil;
    OnCopies(
        "Rilo2.P_RW", [&](auto& pumpOut, auto& dpOut) { return r.P_RW(gas, K, d, Pd, Ps, pumpOut, dpOut); },
        pump, dp);
    // Reached only after success, since OnCopies throws otherwise, so Pump and dPoil both keep
    // their former values on failure. True is stored as -1: a Pump of 1 that the member leaves
    // true comes back as -1, so callers should test for non-zero and not for 1.
    Pump = pump ? -1 : 0;
    dPoil = dp;
}

// ---- Rilo3 ----

double Rilo3Calls::RO(std::string_view Model, std::string_view Profile, double Rpm) {
    std::string model(Model), profile(Profile);
    double v = 0;
    return Checked("Rilo3.RO", s_.gRilo3->RO(model, profile, Rpm, &v), v);
}

double Rilo3Calls::Vi(std::string_view P) {
    double v = 0;
    return Checked("Rilo3.Vi", s_.gRilo3->Vi(P, &v), v);
}

void Rilo3Calls::K_S1(std::string_view Model, std::string& ModelL, std::string& ModelH, double& Rpm) {
    auto& r = s_.gRilo3.Get();
    std::string model(Model);
    // The model is sent first from a local string, and the three changeable arguments follow it in
    // the pack.
    OnCopies(
        "Rilo3.K_S1", [&](auto&... a) { return r.K_S1(model, a...); }, ModelL, ModelH, Rpm);
}

void Rilo3Calls::K_S2(std::string_view Model, std::string_view P, std::string_view FlgAVi, std::string& Seri,
                      std::string& FlgOldPNR, double& ViNom) {
    auto& r = s_.gRilo3.Get();
    std::string model(Model), p(P), any(FlgAVi);
    OnCopies(
        "Rilo3.K_S2", [&](auto&... a) { return r.K_S2(model, p, any, a...); }, Seri, FlgOldPNR, ViNom);
}

std::string Rilo3Calls::K_RH(std::string_view Seri, std::string_view FlgOldPNR) {
    // Both inputs are copied, so the caller's series and flag stay as they are and only the
    // returned text carries the result.
    std::string seri(Seri), old(FlgOldPNR), v;
    return Checked("Rilo3.K_RH", s_.gRilo3->K_RH(seri, old, &v), v);
}

std::string Rilo3Calls::K_G(std::string_view D, std::string_view L, std::string_view P) {
    std::string d(D), l(L), p(P), v;
    return Checked("Rilo3.K_G", s_.gRilo3->K_G(d, l, p, &v), v);
}

void Rilo3Calls::K_S3(std::int16_t Cycle, std::string_view TmpSeri, std::string_view TmpModel,
                      std::string& Seri, std::string& Model, std::string& D, std::string& L, std::string& P,
                      std::string& SpeedReg) {
    auto& r = s_.gRilo3.Get();
    // Cycle is passed on as a number and not through Flag, so a 2 reaches the member as 2 and is
    // not reduced to true.
    std::int16_t cycle = Cycle;
    // These strings are made before anything is written back, so TmpSeri and TmpModel may view the
    // very strings passed as Seri and Model.
    std::string series(TmpSeri), model(TmpModel);
    OnCopies(
        "Rilo3.K_S3", [&](auto&... a) { return r.K_S3(cycle, series, model, a...); }, Seri, Model, D, L, P,
        SpeedReg);
}

}  // namespace verko::screw
