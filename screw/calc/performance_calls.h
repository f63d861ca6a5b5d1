#pragma once
// The screw-library members as the performance cores use them: one stage's inputs in one
// value, outputs as results. Built on the program's library calls, so every argument goes
// to the library as a copy, a call that fails part-way leaves the caller's inputs (speed,
// model key, pressures) as they were, and a failed call throws AutomationFault; an output
// that is not a finite number fails the same way.

#include <string>
#include <string_view>

#include "screw/calc/program_state.h"

namespace verko::screw {

// Inputs of one full-load, oil-feed or part-load call for one machine or stage.
struct StageCall {
    std::string gasT;  // the refrigerant compressed
    std::string gasF;  // the refrigerant whose data the library uses
    double K = 0;
    std::string series;
    std::string model;
    std::string profile;
    double viNom = 0;
    double rpm = 0;
    double tc = 0, te = 0, ts = 0, toil = 0, pd = 0, ps = 0, poil = 0;
    std::string oilKind;
};

struct FullLoadResult {
    double ev = 0, kw = 0, vth = 0;
};

struct OilFeedResult {
    double inj = 0, jor = 0, s = 0, fsi = 0, tptb = 0, main = 0, side = 0, total = 0;
};

struct PartLoadResult {
    double loInd = 0, pev = 1, pkw = 1;
};

class PerformanceCalls {
  public:
    explicit PerformanceCalls(ScrewState& s) : s_(s) {}

    // Rilo3
    std::string K_G(std::string_view d, std::string_view l, std::string_view p);
    std::string K_RH(std::string_view series, std::string_view oldSeries);
    // Compound designation -> stage keys and the high-stage speed of its speed code.
    void K_S1(std::string_view model, std::string& modelL, std::string& modelH, double& rpm);
    void K_S2(std::string_view model, std::string_view port, std::string_view anyVi, std::string& series,
              std::string& oldSeries, double& viNom);

    // Rilo1: full load by the table routes (S_T) or by the compound coefficient records (S_C).
    FullLoadResult S_T(const StageCall& c);
    FullLoadResult S_C(const StageCall& c);
    // Oil feed; `loInd`, speed and pressures from the call. KY_C writes only the injection,
    // the J part and the total, so the other parts come back as passed in `held`.
    OilFeedResult KY_T(const StageCall& c, double loInd, double oilSH, double oilSG);
    OilFeedResult KY_C(const StageCall& c, double loInd, double oilSH, double oilSG,
                       const OilFeedResult& held);
    PartLoadResult YS_T(const StageCall& c, double load, std::string_view flgCap, double ev, double vth);
    // Series RW below full load: raises a negative part-load value of the 160 frames.
    void H_RW(std::string_view gas, double K, std::string_view model, double loInd, double ts, double& ev,
              double& kw);

    // Side port and liquid injection.
    double ET_EA(double K, double loInd, double ps, double gl, double gm);
    double ET_ER(bool flgTrue, double mw, std::string_view model, double rpm, double pm, double pm2,
                 double vm);
    double ET_TK(std::string_view gas, std::string_view model, double loInd, double vth, double rpm,
                 double pm, double pm2, double gl, double gm, double vs);
    double ET_KY(std::string_view model, double loInd, double ps, double pm, double pm2);
    double ET_JD(std::string_view gas, double K, std::string_view model, double loInd, double rpm, double ps,
                 double pd, double pm, double pm2, double tmpPm2, double qm2);
    // The twelve side-port coefficients C1..C12 of the coefficient model (c[0] is C1).
    void ET_A(std::string_view gas, double K, std::string_view model, double (&c)[12]);
    void AT(std::string_view gas, std::string_view model, double vth, double gl, double ga, double& dEv,
            double& dKw);

    // Rilo2: load indicator up to which the side port (YS_E) and the liquid injection (YS_A)
    // count as closed.
    double YS_E();
    double YS_A();

  private:
    ScrewState& s_;
};

}  // namespace verko::screw
