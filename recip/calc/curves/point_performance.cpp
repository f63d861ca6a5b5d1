#include "recip/calc/curves/point_performance.h"

#include <cmath>
#include <limits>
#include <map>
#include <mutex>
#include <string>

#include "platform/runtime/checked_math.h"
#include "platform/runtime/number_semantics.h"
#include "recip/calc/catalogue/model_catalogue.h"
#include "recip/calc/curves/discharge_temp.h"
#include "recip/calc/curves/shaft_power_curves.h"
#include "recip/calc/curves/vol_eff_curves.h"

namespace verko::recip {

namespace ck = rt::checked;

namespace {

constexpr std::string_view kAmmonia = "AMMONIA";
constexpr std::string_view kR22 = "R22";
constexpr std::string_view kR134a = "R134a";

using rt::checked::Single;

// R134a is offered on series whose curves give it no efficiency and whose booster power has
// no efficiency constant. A point there fails instead of returning a made-up 0 kW.
[[noreturn]] void NoCurveForR134a() {
    ck::Fault(rt::FaultKind::InvalidArgument,
              "no volumetric-efficiency or power curve for R134a on this series");
}

std::int16_t Count16(int value) {
    if (value > std::numeric_limits<std::int16_t>::max() || value < std::numeric_limits<std::int16_t>::min())
        ck::Fault(rt::FaultKind::Overflow, "cylinder count: overflow");
    return static_cast<std::int16_t>(value);
}

float Displacement(std::string_view series, float n, std::int16_t m) {
    float V = 0, D = 0, L = 0;
    CalcDisplacement(series, n, m, V, D, L);
    return V;
}

// (Pd/Ps)^(1/k), the pressure term of the K part-load factors.
double RootK(double k, double Ps, double Pd) {
    return ck::Pow(ck::Div(Pd, Ps), ck::Div(1.0, k));
}

double PartLoadFactorA(double k, std::int16_t z, std::int16_t Z, double Ps, double Pd) {
    const double share = ck::Div(z, Z);
    return (1.03972 - 0.394588 * share * 100.0 * 0.001) +
           (0.375573 * share * 100.0 * 0.001 - 0.0359402) * RootK(k, Ps, Pd);
}

// 1 at z = Z.
double PartLoadFactorB(double k, std::int16_t z, std::int16_t Z, double Ps, double Pd) {
    const double share = ck::Div(z, Z);
    return (1.049202442 - 0.008200407 * share * 6.0) +
           (0.01567603 * share * 6.0 - 0.09405618) * RootK(k, Ps, Pd);
}

// The C-series booster efficiency is fitted on R22 only: other refrigerants are read at the
// R22 point of the same suction pressure and superheat.
struct R22EquivalentPoint {
    float etaV;  // CalcVolEffCurve22 at that point
    float vs;    // its suction volume (m3/kgf)
};

R22EquivalentPoint R22EquivalentBooster(const Props& props, float n, float Te, float Ts, float Ps, float Pd) {
    const float T1 = Single(props.Ztemp(kR22, Ps) + (static_cast<double>(Ts) - Te));
    const double kR = props.Akappa(kR22);
    const float Td13 = CalcDischargeTempCurve13(kR, T1, Ps, Pd, n);
    const float vs = Single(props.Zsvol(kR22, T1, Ps));
    const float vd = Single(props.Zsvol(kR22, Td13, Pd));
    return {CalcVolEffCurve22(n, vs, vd), vs};
}

// Current main series (HA, HB, HJ) and old series (A, B, J) share everything but the
// non-booster rows of the refrigerants other than ammonia, and R134a.
void CalcPerfCrankFamily(const Props& props, bool oldSeries, std::string_view refrigerant,
                         std::string_view series, std::int16_t booster, std::int16_t screenDigit,
                         std::int16_t z, std::int16_t Z, float n, float Te, float Tc, float Ps, float Pd,
                         float& etaV, float& W) {
    etaV = 0;
    W = 0;
    bool bore95 = false;  // HA, HJ, A, J; otherwise the 130 mm bore of HB, B
    if (!oldSeries && (series == "HA" || series == "HJ"))
        bore95 = true;
    else if (oldSeries && (series == "A" || series == "J"))
        bore95 = true;
    else if (series != (oldSeries ? "B" : "HB"))
        return;

    const double k = props.Kappa(refrigerant);
    const double F = props.ZRSV(refrigerant);
    const float V = Displacement(series, n, Z);

    float ev = 0;
    float w = 0;
    if (booster == 0) {
        if (refrigerant == kAmmonia) {
            ev = CalcVolEffAmmoniaSingleStage(Tc, Pd, Ps);
            w = CalcShaftPowerAmmoniaSingleStage(Tc, Pd, Ps, V);
        } else if (refrigerant == kR134a) {
            if (oldSeries) NoCurveForR134a();
            if (bore95) {
                ev = CalcVolEffCurve16(k, Ps, Pd, n);
                w = CalcShaftPowerMainSeries(k, Ps, Pd, Z, n, ev);
            } else {
                ev = CalcVolEffCurve05(k, Ps, Pd);
                w = CalcShaftPowerCurve02(k, Ps, Pd, Z, n);
            }
        } else if (!oldSeries) {
            if (bore95) {
                ev = CalcVolEffCurve07(k, Ps, Pd);
                w = CalcShaftPowerCurve03(k, Ps, Pd, V, Z, n, ev);
            } else {
                ev = CalcVolEffCurve08(k, Ps, Pd);
                w = CalcShaftPowerCurve05(k, Ps, Pd, V, Z, n, ev);
            }
        } else {
            if (bore95) {
                ev = CalcVolEffCurve17(k, Ps, Pd, n);
                w = CalcShaftPowerCurve07(k, Ps, Pd, Z, n, ev, F);
            } else {
                ev = CalcVolEffCurve18(k, Ps, Pd, n);
                w = CalcShaftPowerCurve08(k, Ps, Pd, Z, n, ev, F);
            }
        }
    } else {
        if (refrigerant == kAmmonia) {
            ev = CalcVolEffLinear(Te, Tc);
            w = CalcShaftPowerAmmoniaBooster(series, z, n, Tc, Pd, Ps);
        } else if (refrigerant == kR134a) {
            if (series != "HA" && series != "HB") NoCurveForR134a();
            ev = CalcVolEffR134a(refrigerant, series, Te, Tc);
            w = CalcShaftPowerR134a(props, refrigerant, series, Z, n, Ps, Pd, Tc);
        } else {
            // High-stage cylinders on the same crankshaft load the friction of a two-stage unit.
            const std::int16_t u = screenDigit == 1 ? (Z == 12 ? 4 : 2) : 0;
            const std::int16_t Zu = Count16(Z + u);
            ev = CalcVolEffCurve19(k, Ps, Pd, n);
            w = bore95 ? CalcShaftPowerCurve09(k, Ps, Pd, Z, Zu, n, ev, F)
                       : CalcShaftPowerCurve06(k, Ps, Pd, Z, Zu, n, ev, F);
        }
    }
    if (z < Z) ApplyPartLoadCorrection(z, Z, series, refrigerant, n, Ps, ev, w, ev, w);
    etaV = ev;
    W = w;
}

}  // namespace

void CalcDisplacement(std::string_view series, float n, std::int16_t m, float& V, float& D, float& L) {
    switch (SeriesOf(series)) {
        case Series::kHA:
        case Series::kHJ:
        case Series::kA:
        case Series::kJ:
            D = 0.095f;
            L = 0.076f;
            break;
        case Series::kHB:
        case Series::kB:
        case Series::kDV:
            D = 0.13f;
            L = 0.1f;
            break;
        case Series::kC:
            D = 0.065f;
            L = 0.05f;
            break;
        case Series::kK:
            D = 0.085f;
            L = 0.065f;
            break;
        case Series::kL:
            D = 0.115f;
            L = 0.09f;
            break;
        case Series::kDVH:
        case Series::kDVX:
            D = 0.134f;
            L = 0.11f;
            break;
        case Series::kOther:
            break;
    }
    V = Single(3.14159 * static_cast<double>(D) * D * L * n * m * 60.0 / 4.0);
}

void ApplyPartLoadCorrection(std::int16_t z, std::int16_t Z, std::string_view series,
                             std::string_view refrigerant, float n, float Ps, float etaVIn, float WIn,
                             float& etaVOut, float& WOut) {
    const bool ammonia = refrigerant == kAmmonia;
    double a = 0;
    double b = 0;
    if (series == "HA" || series == "HJ" || series == "A" || series == "J") {
        b = 2.0 + 0.15 * Z;
        a = ammonia ? 3.2e-8 : 8.5e-8;
    } else if (series == "HB" || series == "B" || series == "DV" || series == "DVX" || series == "DVH") {
        b = 3.0 + 0.25 * Z;
        a = ammonia ? 1.9e-7 : 6e-7;
    }
    // Friction torque (kgf.m) times speed: the idle cylinders still turn with the shaft.
    const double nd = n;
    const double Wf = 1.026 * (b + a * (Z - z) * nd * nd * Ps) * nd / 1000.0;
    const float ev = Single(0.98 * etaVIn);
    const float w = Single(ck::Div((WIn - Wf) * z, Z) + Wf);
    etaVOut = ev;
    WOut = w;
}

double SecantSearch894(const std::function<double(double)>& f) {
    double Pp = 2.5;
    double fp = f(Pp);
    double Pc = 0.5;
    for (int round = 1; round <= 50; ++round) {
        const double fc = f(Pc);
        const double Pn = ck::Div(Pp * fc - Pc * fp, fc - fp);
        if (std::abs(Pn - Pc) <= std::abs(0.0001 * Pn)) return Pc;
        Pp = Pc;
        fp = fc;
        Pc = Pn;
    }
    ck::NoConvergence("modCEvKw(PPP not balance)");
}

float SearchPressureDensity894(const Props& props, std::string_view refrigerant) {
    const auto f = [&](double P) {
        const double t = props.Ztemp(refrigerant, P);
        return ck::Finite(ck::Div(1.0, props.Zsvol(refrigerant, t, P)) - 8.94);
    };
    return Single(SecantSearch894(f));
}

namespace {

// The search depends on nothing but the refrigerant and the library that answers it, so each
// library's result is kept per refrigerant for the rest of the run. A library is known by its
// type description, which it keeps at one address while it is loaded; an object that gives
// none is searched on every call. A failed search is not kept: the next call searches again
// and fails the same way. One lock covers the table and the search, so concurrent callers
// search once and wait for that result.
class Density894Table {
  public:
    float Get(const Props& props, std::string_view refrigerant) {
        const automation::TypeInfo* library = nullptr;
        if (automation::Failed(props.Velmic().GetTypeInfo(0, &library)) || !library)
            return SearchPressureDensity894(props, refrigerant);
        // A point asks for the same pressure at every trial; what this thread was last given
        // stays true for the rest of the run and is answered without the lock.
        thread_local Found last;
        if (library == last.library && refrigerant == last.refrigerant) return last.P;
        const float P = Lookup(props, library, refrigerant);
        last = {library, std::string(refrigerant), P};
        return P;
    }

  private:
    struct Found {
        const automation::TypeInfo* library = nullptr;
        std::string refrigerant;
        float P = 0;
    };

    float Lookup(const Props& props, const automation::TypeInfo* library, std::string_view refrigerant) {
        const std::lock_guard<std::mutex> lock(mutex_);
        auto& perRefrigerant = found_[library];
        if (const auto it = perRefrigerant.find(refrigerant); it != perRefrigerant.end()) return it->second;
        const float P = SearchPressureDensity894(props, refrigerant);
        perRefrigerant.emplace(refrigerant, P);
        return P;
    }

    std::mutex mutex_;
    std::map<const automation::TypeInfo*, std::map<std::string, float, std::less<>>> found_;
};

}  // namespace

float CalcPressureDensity894(const Props& props, std::string_view refrigerant) {
    if (refrigerant == kR22) return 2.0f;
    if (refrigerant == "R12" || refrigerant == "R502") return 1.5f;
    static Density894Table table;
    return table.Get(props, refrigerant);
}

void CalcPerfCurrentMainSeries(const Props& props, std::string_view refrigerant, std::string_view series,
                               std::int16_t booster, std::int16_t screenDigit, std::int16_t z, std::int16_t Z,
                               float n, float, float Te, float Tc, float Ps, float Pd, float& etaV,
                               float& W) {
    CalcPerfCrankFamily(props, false, refrigerant, series, booster, screenDigit, z, Z, n, Te, Tc, Ps, Pd,
                        etaV, W);
}

void CalcPerfOldSeries(const Props& props, std::string_view refrigerant, std::string_view series,
                       std::int16_t booster, std::int16_t screenDigit, std::int16_t z, std::int16_t Z,
                       float n, float, float Te, float Tc, float Ps, float Pd, float& etaV, float& W) {
    CalcPerfCrankFamily(props, true, refrigerant, series, booster, screenDigit, z, Z, n, Te, Tc, Ps, Pd, etaV,
                        W);
}

void CalcPerfSmallBoreSeries(const Props& props, std::string_view refrigerant, std::int16_t booster,
                             std::int16_t z, std::int16_t Z, float n, float Te, float Tc, float Ts, float Ps,
                             float Pd, float& etaV, float& W) {
    etaV = 0;
    W = 0;
    const double k = props.Kappa(refrigerant);
    const double F = props.ZRSV(refrigerant);
    // Asked on every call, also where the power curve does not use it: a failed search fails
    // the point.
    const float P894 = CalcPressureDensity894(props, refrigerant);

    const bool ammonia = refrigerant == kAmmonia;
    const bool r134a = refrigerant == kR134a;
    float ev = 0;
    float w = 0;
    if (booster == 0) {
        if (ammonia) {
            ev = CalcVolEffCurve12(k, Ps, Pd);
            w = CalcShaftPowerSmallBoreB(k, Ps, Pd, z, Z, n, ev);
        } else if (r134a) {
            ev = CalcVolEffCurve04(k, Ps, Pd);
            w = CalcShaftPowerCurve01(k, Ps, Pd, Z, n);
        } else {
            ev = CalcVolEffCurve11(k, Ps, Pd);
            const float vs = Single(props.Zsvol(refrigerant, Ts, Ps));
            const double rhoS = ck::Div(1.0, vs);
            w = CalcShaftPowerCurve10(k, Ps, Pd, z, Z, n, ev, F, rhoS, P894);
        }
    } else if (refrigerant == kR22) {
        const float Td8 = CalcDischargeTempCurve08(k, Ts, Ps, Pd);
        const float vs = Single(props.Zsvol(refrigerant, Ts, Ps));
        const float vd = Single(props.Zsvol(refrigerant, Td8, Pd));
        ev = CalcVolEffCurve22(n, vs, vd);
        const double rhoS = ck::Div(1.0, vs);
        w = CalcShaftPowerCurve10(k, Ps, Pd, z, Z, n, ev, F, rhoS, P894);
    } else if (ammonia) {
        ev = Single(0.8717 * R22EquivalentBooster(props, n, Te, Ts, Ps, Pd).etaV);
        w = CalcShaftPowerSmallBoreB(k, Ps, Pd, z, Z, n, ev);
    } else if (r134a) {
        ev = CalcVolEffR134a(refrigerant, "C", Te, Tc);
        w = CalcShaftPowerR134a(props, refrigerant, "C", Z, n, Ps, Pd, Tc);
    } else {
        // Power with the refrigerant's own k and F and the suction volume of the R22 point.
        const R22EquivalentPoint eq = R22EquivalentBooster(props, n, Te, Ts, Ps, Pd);
        ev = eq.etaV;
        const double rhoS = ck::Div(1.0, eq.vs);
        w = CalcShaftPowerCurve10(k, Ps, Pd, z, Z, n, ev, F, rhoS, P894);
    }
    etaV = ev;
    W = w;
}

void CalcPerfBore85Series(const Props& props, std::string_view refrigerant, std::int16_t booster,
                          std::int16_t z, std::int16_t Z, float n, float Te, float Tc, float Ts, float Ps,
                          float Pd, float gTotalSuperheat, float& etaV, float& W) {
    etaV = 0;
    W = 0;
    const double k = props.Kappa(refrigerant);
    props.ZRSV(refrigerant);  // asked as for every family; no K curve takes it

    // The K booster efficiency borrows the C-series booster/plain ratio.
    const auto cSeriesRatio = [&](float TeC, float TcC, float TsC) {
        float plain = 0, boost = 0, discarded = 0;
        CalcPerfSmallBoreSeries(props, kR22, 0, z, Z, n, TeC, TcC, TsC, Ps, Pd, plain, discarded);
        CalcPerfSmallBoreSeries(props, kR22, -1, z, Z, n, TeC, TcC, TsC, Ps, Pd, boost, discarded);
        return ck::Div(boost, plain);
    };

    const bool partLoad = z < Z;
    float ev = 0;
    float w = 0;
    if (booster == 0) {
        if (refrigerant == kAmmonia) {
            ev = CalcVolEffCurve20(k, n, Ps, Pd);
            w = CalcShaftPowerBore85D(k, z, Z, n, Ps, Pd, ev);
        } else if (refrigerant == kR134a) {
            ev = CalcVolEffCurve13(k, Ps, Pd, n);
            if (partLoad) ev = Single(ev * PartLoadFactorA(k, z, Z, Ps, Pd));
            w = CalcShaftPowerBore85C(k, Ps, Pd, z, Z, n, ev);
        } else if (refrigerant == "R404A") {
            ev = CalcVolEffCurve24(k, Pd, Ps, n);
            if (partLoad) ev = Single(ev * PartLoadFactorB(k, z, Z, Ps, Pd));
            w = CalcShaftPowerBore85A(k, Ps, Pd, z, Z, n, ev);
        } else {
            ev = CalcVolEffCurve15(k, Pd, Ps, n);
            if (partLoad) ev = Single(ev * PartLoadFactorB(k, z, Z, Ps, Pd));
            w = CalcShaftPowerBore85B(k, z, Z, n, Ps, Pd, ev);
        }
    } else if (refrigerant == kAmmonia) {
        const float TeC = Single(props.Ztemp(kR22, Ps));
        const float TcC = Single(props.Ztemp(kR22, Pd));
        const float TsC = Single(static_cast<double>(TeC) + gTotalSuperheat);
        ev = Single(CalcVolEffCurve20(k, n, Ps, Pd) * cSeriesRatio(TeC, TcC, TsC));
        w = CalcShaftPowerBore85D(k, z, Z, n, Ps, Pd, ev);
    } else if (refrigerant == kR134a) {
        ev = CalcVolEffR134a(refrigerant, "K", Te, Tc);
        w = CalcShaftPowerR134a(props, refrigerant, "K", Z, n, Ps, Pd, Tc);
    } else {
        ev = Single(CalcVolEffCurve15(k, Pd, Ps, n) * cSeriesRatio(Te, Tc, Ts));
        w = CalcShaftPowerBore85B(k, z, Z, n, Ps, Pd, ev);
    }
    etaV = ev;
    W = w;
}

void CalcPerfBore115Series(const Props& props, std::string_view refrigerant, std::int16_t booster, float Tc,
                           float Te, float Pd, float Ps, float n, std::int16_t z, std::int16_t Z, float& etaV,
                           float& W) {
    etaV = 0;
    W = 0;
    const double k = props.Kappa(refrigerant);
    const bool ammonia = refrigerant == kAmmonia;
    float ev = 0;
    float w = 0;
    if (booster == -1) {
        // The power curve is fitted on the uncorrected efficiency; the caller gets the corrected one.
        if (ammonia) {
            const float eta0 = CalcVolEffLinear(Te, Tc);
            ev = Single(0.93 * eta0);
            w = CalcShaftPowerBore115B(k, z, Z, n, Ps, Pd, eta0);
        } else {
            const float eta0 = CalcVolEffCurve19(k, Ps, Pd, 0.8 * n);
            ev = Single(eta0 * (0.95465 - 0.022222 * ck::Div(Pd, Ps)));
            w = CalcShaftPowerBore115A(k, z, Z, n, Ps, Pd, eta0);
        }
    } else if (ammonia) {
        ev = CalcVolEffCurve23(k, Z, n, Ps, Pd);
        w = CalcShaftPowerBore115B(k, z, Z, n, Ps, Pd, ev);
    } else {
        ev = CalcVolEffCurve14(k, n, Ps, Pd);
        w = CalcShaftPowerBore115A(k, z, Z, n, Ps, Pd, ev);
    }
    etaV = ev;
    W = w;
}

}  // namespace verko::recip
