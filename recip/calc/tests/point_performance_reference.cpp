// The C-series routine as it was before the density-8.94 pressure was kept per library: the
// search on every call. For the test that holds the routine to the same answers. Do not change.
#include "recip/calc/tests/point_performance_reference.h"

#include "platform/runtime/checked_math.h"
#include "recip/calc/curves/discharge_temp.h"
#include "recip/calc/curves/shaft_power_curves.h"
#include "recip/calc/curves/vol_eff_curves.h"

namespace verko::recip::reference {

namespace ck = rt::checked;

namespace {

constexpr std::string_view kAmmonia = "AMMONIA";
constexpr std::string_view kR22 = "R22";
constexpr std::string_view kR134a = "R134a";

using rt::checked::Single;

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

}  // namespace

void CalcPerfSmallBoreSeries(const Props& props, std::string_view refrigerant, std::int16_t booster,
                             std::int16_t z, std::int16_t Z, float n, float Te, float Tc, float Ts, float Ps,
                             float Pd, float& etaV, float& W) {
    etaV = 0;
    W = 0;
    const double k = props.Kappa(refrigerant);
    const double F = props.ZRSV(refrigerant);
    // Computed on every call, also where the power curve does not use it.
    const float P894 = refrigerant == kR22 ? 2.0f
                       : refrigerant == "R12" || refrigerant == "R502"
                           ? 1.5f
                           : SearchPressureDensity894(props, refrigerant);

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

}  // namespace verko::recip::reference
