#include "screw/calc/side_port.h"

#include <cmath>
#include <functional>

#include "platform/runtime/checked_math.h"
#include "screw/calc/automation_objects.h"
#include "screw/calc/calc_error.h"
#include "screw/calc/correction_factors.h"
#include "screw/calc/performance_calls.h"
#include "screw/calc/velmic_calls.h"

namespace verko::screw {

namespace checked = rt::checked;

namespace {

constexpr double kKcalPerKwh = 860;
// Steps of one stage of the search before the next stage takes over.
constexpr int kStageSteps = 5000;
// The stage counters end the search long before this; it only guards against a slip.
constexpr int kEvaluationCap = 100000;
// By how much the port gas may miss its loads when the last stage takes a point: 1 % of
// the loads and 1 kcal/h, negligible beside any capacity.
constexpr double kBalanceShare = 0.01;
constexpr double kBalanceFloor = 1;
// How far a balance may raise the shaft power per kg of discharged gas above the point's own
// without port flow: ordinary points stay below 1.65 over the working range, those above 2
// all run away (see RefuseWhatNoPortCanHold).
constexpr double kSpecificPowerRise = 2;

enum class PortModel { Library, Coefficients, None };

// Everything one evaluation at a trial pressure yields.
struct Trial {
    double x = 0, vm = 0, qp = 0, gm = 0, dEv = 0, dKw = 0, qinj = 0, qt = 0, hm = 0, hc = 0;
    double evP = 0, pP = 0, G = 0, qd = 0, qs = 0, f = 0;
    // The pocket pressure the library's port flow is computed against, from the suction gas
    // the port's first flow leaves in the pocket (library model only).
    double pocketGas = 1, pocketPressure = 1;
};

class PortSearch {
  public:
    PortSearch(ScrewState& s, PointState& ps) : s_(s), ps_(ps), v_(s), lib_(s) {}

    void Run(SidePortSearchStats* stats);

  private:
    Trial Evaluate(double x);
    void RefuseWhatNoPortCanHold(const Trial& t);
    void Accept(const Trial& t);

    ScrewState& s_;
    PointState& ps_;
    VelmicCalls v_;
    PerformanceCalls lib_;
    PortModel model_ = PortModel::None;
    double mw_ = 0;
    double ys_ = 0;
    double c_[12] = {};
    double vs0_ = 0;
    // Shaft power and suction gas of the point without port flow.
    double noPortPower_ = 0, noPortGas_ = 0;
};

Trial PortSearch::Evaluate(double x) {
    ScrewState& s = s_;
    Trial t;
    t.x = x;
    s.gTm = v_.Ztemp(s.gRef, x);
    t.vm = v_.Zsvol(s.gRef, s.gTm + s.gShm, x);
    if (model_ == PortModel::Library) {
        const double p0 = lib_.ET_EA(ps_.K, s.gLoadL, s.gPs, 1, 0);
        const double gm1 = checked::Div(lib_.ET_ER(false, mw_, s.gModelKey, s.gRpmH, x, p0, t.vm), t.vm);
        const double g1 = checked::Div(s.gVth * s.gEv, ps_.vs);
        const double dEv1 =
            lib_.ET_TK(s.gRef, s.gModelKey, s.gLoadL, s.gVth, s.gRpmH, x, p0, g1, gm1, ps_.vs);
        const double g2 = checked::Div(s.gVth * (s.gEv + dEv1), ps_.vs);
        const double p2 = lib_.ET_EA(ps_.K, s.gLoadL, s.gPs, g2, gm1);
        t.pocketGas = g2;
        t.pocketPressure = p2;
        t.qp = lib_.ET_ER(true, mw_, s.gModelKey, s.gRpmH, x, p2, t.vm);
        const double gm = checked::Div(t.qp, t.vm);
        t.dEv = lib_.ET_TK(s.gRef, s.gModelKey, s.gLoadL, s.gVth, s.gRpmH, x, p2, g2, gm, ps_.vs);
        double dQ = lib_.ET_KY(s.gModelKey, s.gLoadL, s.gPs, x, p0);
        if (s.gStopInjH == -1) dQ = 0;
        t.qinj = s.gOilInjH + dQ;
        t.qt = s.gOilTotalH + dQ;
        t.dKw = lib_.ET_JD(s.gRef, ps_.K, s.gModelKey, s.gLoadL, s.gRpmH, s.gPs, s.gPd, x, p2, p0, t.qp);
    } else if (model_ == PortModel::Coefficients) {
        const double* C = c_;  // C[0] is C1
        t.qinj = s.gOilInjH;
        t.qt = s.gOilTotalH;
        const double d = x - s.gPs * C[2];
        // Negative below the pocket pressure: gas flows out of the pocket.
        const double sign = d > 0 ? 1 : (d < 0 ? -1 : 0);
        t.qp = sign * C[0] * C[1] * C[3] * checked::Sqrt(std::fabs(d) * t.vm) * s.gRpmH / 2950;
        const double r = checked::Div(t.qp, vs0_);
        t.dEv = C[4] - C[5] * r - C[6] * r * r;
        const double y = x * r - C[9];
        t.dKw = (C[7] + C[8] * y + C[10] * (y * y - C[11])) * s.gVth;
    }
    t.hm = v_.Zgent(s.gRef, s.gTm + s.gShm, x);
    t.hc = ps_.hl;
    if (s.gEconomizer == "Y" && s.gLoadL > ys_) t.hc = v_.Zlent(s.gRef, s.gTm + s.gScm);
    ps_.hm = t.hm;
    ps_.hc = t.hc;

    ApplyCorrectionFactors(s, s.gSeriesH, s.gRef, s.gModelKey, s.gEvFactorH, s.gPowerFactorH, t.dEv, t.dKw);
    t.evP = s.gEv + t.dEv;
    t.pP = s.gPower + t.dKw;
    t.G = checked::Div(s.gVth * t.evP, ps_.vs);
    s.gSuctionMassFlow = t.G;
    t.gm = checked::Div(t.qp, t.vm);
    s.gPortMassFlow = t.gm;

    const double line = -ps_.hgd + ps_.cpd * s.gTc;
    s.gTd = checked::Div(
        kKcalPerKwh * t.pP + t.G * (ps_.hs + line) + t.gm * (t.hm + line) + ps_.W * t.qt * s.gToil,
        (t.G + t.gm) * ps_.cpd + ps_.W * t.qt);
    s.gOilHeat = (s.gTd - s.gToil) * t.qt * ps_.W;
    t.qd = s.gOilCoolD == "Y" && s.gLoadL > ys_ ? s.gOilHeat : 0;
    t.qs = s.gLoadL > ys_ ? s.gPortLoad : 0;
    t.f = checked::Finite(t.gm * (t.hm - ps_.hl) - t.G * (ps_.hl - t.hc) - (t.qd + t.qs));
    return t;
}

// The port balance can also close where no machine runs: at a line pressure, or on a port
// flow so large that the power it adds and the oil heat it must carry feed each other. Such a
// balance fails the point instead of being shown. A balance is held only when
// - gas can enter the pocket: the pocket's pressure rises with the gas it holds (the library's
//   pocket pressure with the suction and port flows), and a port flow that would lift it to
//   the port pressure or above has nothing left to drive it;
// - the port flow was worked out against a pocket pressure at all: the library's port flow is
//   the orifice flow against the pocket pressure made by the suction gas that the port's
//   first flow leaves in the pocket, and where that first flow takes away all of it the
//   pocket pressure is 0 or below and the flow against it is no flow of any machine;
// - the port does not more than double the shaft power per kg of discharged gas: port gas is
//   lifted from the port pressure, not from the suction pressure, so it costs less to
//   compress than suction gas, and a port lowers that power or, through the losses it adds at
//   part load, raises it a little. Beyond twice, the port runs on its own power: the power
//   it adds heats the oil that its gas must carry away, and more port gas adds more power.
void PortSearch::RefuseWhatNoPortCanHold(const Trial& t) {
    const ScrewState& s = s_;
    if (t.G <= 0) return;  // no suction gas: the efficiency and capacity checks refuse the point
    bool held = t.x > s.gPs && t.x < s.gPd;
    if (held && t.gm > 0) held = lib_.ET_EA(ps_.K, s.gLoadL, s.gPs, t.G, t.gm) < t.x;
    if (held && t.gm > 0) held = t.pocketGas > 0 && t.pocketPressure > 0;
    if (held && t.gm > 0 && noPortPower_ > 0 && noPortGas_ > 0)
        held = t.pP / (t.G + t.gm) <= kSpecificPowerRise * noPortPower_ / noPortGas_;
    if (!held) RaiseCalcError(s_, kErrImplausiblePortBalance, "side-port balance no port can hold");
}

void PortSearch::Accept(const Trial& t) {
    ScrewState& s = s_;
    s.gEv = t.evP;
    s.gPower = t.pP;
    s.gPm = t.x;
    s.gEcoHeat = t.G * (ps_.hl - t.hc);
    s.gSuctionFlow = s.gVth * t.evP;
    s.gCapacity = t.G * (ps_.he - t.hc);
    s.gOilInjH = t.qinj;
    s.gOilTotalH = t.qt;
    const double dh = t.hm - ps_.hl;
    s.gEcoMassFlow = checked::Div(s.gEcoHeat, dh);
    s.gOilCoolDMassFlow = checked::Div(t.qd, dh);
    s.gSideLoadMassFlow = checked::Div(t.qs, dh);
    s.gEcoFlow = s.gEcoMassFlow * t.vm;
    s.gOilCoolDFlow = s.gOilCoolDMassFlow * t.vm;
    s.gSideLoadFlow = s.gSideLoadMassFlow * t.vm;
    s.gPortFlow = s.gPortMassFlow * t.vm;
}

void PortSearch::Run(SidePortSearchStats* stats) {
    ScrewState& s = s_;
    noPortPower_ = s.gPower;
    noPortGas_ = s.gVth * s.gEv / ps_.vs;
    mw_ = v_.MolWt(s.gRef);
    ys_ = lib_.YS_E();
    if (s.gSeriesH == "TDZ" || s.gSeriesH == "RW" || s.gSeriesH == "10T/11T" ||
        (s.gSeriesH == "PN/R" && ps_.profile == "O"))
        model_ = PortModel::Library;
    else if (s.gSeriesH == "PN/R" && ps_.profile == "A")
        model_ = PortModel::Coefficients;

    double x = s.gPm;
    if (model_ == PortModel::Library) {
        x = checked::Sqrt(s.gPs * s.gPd);
    } else if (model_ == PortModel::Coefficients) {
        lib_.ET_A(s.gRef, ps_.K, s.gModelKey, c_);
        x = (s.gPs * c_[2] + s.gPd) / 2;
        vs0_ = s.gVth * s.gEv;
    }
    const bool portClosed = s.gLoadL <= ys_;
    if (portClosed) x = s.gPs;

    Trial last;
    FindPortPressure(
        s, s.gPs, s.gPd, x, portClosed,
        [&](double trial) {
            last = Evaluate(trial);
            return PortTrial{last.f, last.evP > 0 && last.pP > 0, ps_.hl - last.hc < 0,
                             last.G * (ps_.hl - last.hc) + last.qd + last.qs};
        },
        stats);
    if (!portClosed) RefuseWhatNoPortCanHold(last);
    Accept(last);
}

}  // namespace

double FindPortPressure(ScrewState& s, double ps, double pd, double x, bool portClosed,
                        const std::function<PortTrial(double)>& evaluate, SidePortSearchStats* stats) {
    int i = 0, j = 0, k = 0, l = 0, m = 0, n = 0, F = 0;
    double xo = 0, fo = 0, a = 0, b = 0, fa = 0, fb = 0;
    int evaluations = 0;
    bool flat = false;  // the secant was flat a third time
    // A search that fails after a flat secant fails as a flat secant, with nothing of the
    // port kept.
    const auto fail = [&](std::int16_t code, const char* what) {
        if (flat) {
            s.gPortMassFlow = 0;
            s.gTm = s.gTe;
            RaiseCalcError(s, kErrFlatPortSecant, "side-port secant flat and no bracket found the balance");
        }
        RaiseCalcError(s, code, what);
    };
    const auto stage = [&] {
        if (n == 1) return F == 9999 ? PortSearchStage::BisectionInterval : PortSearchStage::Bisection;
        return m == 1 ? PortSearchStage::FalsePosition : PortSearchStage::Secant;
    };
    const auto startBracket = [&] {
        i = 0;
        a = ps;
        b = pd;
        x = a;
    };

    for (;;) {
        if (!portClosed) {
            if (i > kStageSteps) {
                if (l == 0) {
                    l = 1;
                    i = 0;
                    x = (ps + pd) / 2;  // the secant once more, from the middle of the range
                } else if (m == 0) {
                    m = 1;
                    startBracket();
                } else if (n == 0) {
                    n = 1;
                    startBracket();
                } else if (F == 0) {
                    // The bisection again over the whole range, ended by the interval test.
                    F = 9999;
                    startBracket();
                } else {
                    fail(kErrPortPressureSearch, "side-port pressure search failed");
                }
            }
            if (x < ps || x <= 0) {
                if (j <= 1) {
                    j = j + 1;
                    i = 0;
                    x = 0.8 * checked::Sqrt(ps * pd);
                } else if (m == 0 && n == 0) {
                    i = kStageSteps + 1;  // the secant counts as failed
                    continue;
                } else {
                    fail(kErrPortBelowSuction, "side-port pressure below suction pressure");
                }
            }
        }
        if (++evaluations > kEvaluationCap) fail(kErrPortPressureSearch, "side-port pressure search failed");
        const double xEvaluated = x;
        PortTrial t;
        try {
            t = evaluate(x);
        } catch (const AutomationFault&) {
            // After a flat secant the bracketing stages also try pressures the property or
            // screw library cannot serve; that is one more way of finding no balance.
            if (!flat) throw;
            fail(kErrPortPressureSearch, "side-port pressure search failed");
        } catch (const rt::ArithmeticFault&) {
            if (!flat) throw;
            fail(kErrPortPressureSearch, "side-port pressure search failed");
        }
        const double f = t.f;

        bool converged = portClosed;
        const PortSearchStage st = stage();
        if (stats) {
            stats->evaluations = evaluations;
            stats->stage = st;
        }
        if (!portClosed) {
            if (st == PortSearchStage::Secant) {
                if (i == 0) {
                    xo = x;
                    fo = f;
                    i = 1;
                    x = x + 0.005;
                } else if (std::fabs(f - fo) < 1e-5) {
                    if (k <= 1) {
                        k = k + 1;
                        i = 0;
                        x = (ps + pd) / 2;
                    } else {
                        // The residual has no slope where the secant looks (no port flow
                        // at either trial): the bracketing stages search the whole range.
                        flat = true;
                        l = 1;
                        i = kStageSteps + 1;
                    }
                } else {
                    const double xn = checked::Finite(x - f * (x - xo) / (f - fo));
                    if (std::fabs(xn - x) <= 1e-5 * xn) {
                        converged = true;
                    } else {
                        i = i + 1;
                        if (i <= 9) {
                            xo = x;
                            fo = f;
                        }
                        x = xn;
                    }
                }
            } else if (st == PortSearchStage::FalsePosition) {
                if (i == 0) {
                    fa = f;
                    x = (a + b) / 2;
                    i = 1;
                } else if (i == 1) {
                    fb = f;  // the midpoint's value, while b is still the discharge pressure
                    if (fb == fa) {
                        i = kStageSteps + 1;  // no line through the two ends: the bisection takes over
                        continue;
                    }
                    x = checked::Div(a * fb - b * fa, fb - fa);
                    i = 2;
                } else if (std::fabs(f) <= 1e-5) {
                    converged = true;
                } else {
                    i = i + 1;
                    if (fa * f < 0) {
                        fb = f;
                        b = x;
                    } else {
                        fa = f;
                        a = x;
                    }
                    x = checked::Div(a * fb - b * fa, fb - fa);
                }
            } else {
                if (i == 0) {
                    fa = f;
                    x = (a + b) / 2;
                    i = 1;
                } else if (st == PortSearchStage::Bisection ? std::fabs(f) <= 1e-5
                                                            : std::fabs(a - b) <= 1e-4) {
                    converged = true;
                } else {
                    i = i + 1;
                    if (fa * f >= 0) {
                        fa = f;
                        a = x;
                        x = b;
                    } else {
                        b = x;
                        x = (a + b) / 2;
                    }
                }
            }
        }
        if (!converged) continue;

        if (t.liquidHeated) RaiseCalcError(s, kErrEconomizerHeatsLiquid, "economizer heats the liquid");
        if (st == PortSearchStage::BisectionInterval) {
            // The last stage takes the point as it is, provided its interval has closed on a
            // balance: one closed on a jump of the residual (no port flow that carries the
            // loads, or a port flow running away) is no pressure at all.
            if (std::fabs(f) > kBalanceShare * std::fabs(t.loads) + kBalanceFloor)
                fail(kErrPortPressureSearch, "side port cannot carry its loads");
            return xEvaluated;
        }
        // A port pressure above the discharge pressure is no state of the machine: the
        // bracketing stages, which keep to the range, take over as for a point without capacity.
        if (portClosed || (t.positive && xEvaluated <= pd)) return xEvaluated;
        i = kStageSteps + 1;  // no capacity or no power: the next stage takes over
    }
}

void CalcSideLoadEconomizer(ScrewState& s, PointState& ps, SidePortSearchStats* stats) {
    PortSearch(s, ps).Run(stats);
}

}  // namespace verko::screw
