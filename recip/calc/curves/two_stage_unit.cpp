/*
 * Works out the two volumetric efficiencies and the shaft power of a compressor whose low and high
 * stages share one machine. CalcPerfTwoStageUnit clears the outputs, fetches k and F, and hands
 * the point to the routine for its series; results are copied out only when that routine returns,
 * so a throw leaves zeros. Stage efficiencies come first because the flows QH and QL for the
 * two-stage power curves are built from them. The high stage has two cylinders throughout, while z
 * of Z work in the low stage.
 */
#include "recip/calc/curves/two_stage_unit.h"

#include "platform/runtime/checked_math.h"
#include "platform/runtime/number_semantics.h"
#include "recip/calc/curves/catalogue_factors.h"
#include "recip/calc/curves/point_performance.h"
#include "recip/calc/curves/shaft_power_curves.h"
#include "recip/calc/curves/vol_eff_curves.h"

namespace verko::recip {

namespace ck = rt::checked;

namespace {

constexpr std::string_view kAmmonia = "AMMONIA";
constexpr std::string_view kR22 = "R22";
constexpr std::string_view kR134a = "R134a";

using rt::checked::Single;

float Displacement(std::string_view series, float n, std::int16_t m) {
    float V = 0, D = 0, L = 0;
    CalcDisplacement(series, n, m, V, D, L);
    return V;
}

struct UnitResult {
    float etaVH = 0;
    float etaVL = 0;
    float W = 0;
};

// The two stages as separate machines of a borrowed series ("B" or "HB"): the high stage on
// two cylinders between Pm and Pd, the low stage as the booster between Ps and Pm, each
// corrected to the catalogue like that series on the two-stage unit screen.
UnitResult BorrowStages(const Props& props, bool oldSeries, std::int16_t mode, std::string_view refrigerant,
                        float n, std::int16_t z, std::int16_t Z, float Te, float Tm, float Tc, float Ts,
                        float Tsh, float Ps, float Pm, float Pd) {
    const std::string_view stageSeries = oldSeries ? "B" : "HB";
    // Both functions must keep identical signatures, or this choice between them no longer
    // compiles.
    const auto family = oldSeries ? CalcPerfOldSeries : CalcPerfCurrentMainSeries;
    float etaVH = 0, WH = 0, etaVL = 0, WL = 0;
    // Tm and Pm serve twice: they are the evaporating side of this stage and the condensing side
    // of the low stage. Two of two cylinders work, so the high stage runs at full load.
    family(props, refrigerant, stageSeries, 0, 1, 2, 2, n, Tsh, Tm, Tc, Pm, Pd, etaVH, WH);
    family(props, refrigerant, stageSeries, -1, 1, z, Z, n, Ts, Te, Tm, Ps, Pm, etaVL, WL);
    // Factors are applied in place per stage, so this must come before the two powers are summed.
    ApplyCatalogueFactors(1, refrigerant, stageSeries, 0, mode, etaVH, WH);
    ApplyCatalogueFactors(1, refrigerant, stageSeries, -1, mode, etaVL, WL);
    return {etaVH, etaVL, Single(static_cast<double>(WH) + WL)};
}

UnitResult CalcDV(const Props& props, std::int16_t mode, std::string_view refrigerant, float n,
                  std::int16_t z, std::int16_t Z, float Te, float Tm, float Tc, float Ts, float Tsh, float Ps,
                  float Pm, float Pd, double k, double F) {
    const bool r22 = refrigerant == kR22;
    if (refrigerant == "R13B1") {
        UnitResult r;
        r.etaVH = CalcVolEffCurve06(k, Pd, Pm, Tm);
        const float eta0 = ConstVolEffSixTenths(k, Pm, Ps);
        // The function is given the low-stage pressures here and fills the low-stage efficiency,
        // whatever its name suggests.
        CalcHighStageVolEff(k, Z, z, Pm, Ps, eta0, r.etaVL);
        const float QH = Single(static_cast<double>(Displacement("DV", n, 2)) * r.etaVH);
        const float QL = Single(static_cast<double>(Displacement("DV", n, z)) * r.etaVL);
        r.W = CalcShaftPowerTwoStage2(k, Z, 2, z, n, Ps, Pm, Pd, QL, QH);
        return r;
    }
    // Exactly -40 still takes the borrowed stages; -40.1 goes on to the machine's own curves.
    if (r22 && !(Te < -40.0f))
        return BorrowStages(props, true, mode, refrigerant, n, z, Z, Te, Tm, Tc, Ts, Tsh, Ps, Pm, Pd);
    if (refrigerant == kAmmonia || refrigerant == kR134a)
        return BorrowStages(props, false, mode, refrigerant, n, z, Z, Te, Tm, Tc, Ts, Tsh, Ps, Pm, Pd);

    // R22 below -40 degC and every other refrigerant: the machine's own curves.
    UnitResult r;
    r.etaVH = CalcVolEffCurve18(k, Pm, Pd, n);
    const float WH = CalcShaftPowerCurve08(k, Pm, Pd, 2, n, r.etaVH, F);
    const float eta0 = CalcVolEffCurve09(k, Ps, Pm);
    // The power is computed for all Z cylinders; the part-load correction then brings efficiency
    // and power down to z. At full load the uncorrected values stand.
    const float W0 = CalcShaftPowerCurve04(k, Ps, Pm, Z, eta0, n);
    float WL = W0;
    r.etaVL = eta0;
    if (z < Z) ApplyPartLoadCorrection(z, Z, "DV", refrigerant, n, Ps, eta0, W0, r.etaVL, WL);
    r.W = Single(static_cast<double>(WH) + WL);
    // Only R22 is corrected here, after the stage powers are summed: an efficiency of 0.80 becomes
    // 0.824 and 100 kW becomes 93 kW.
    if (mode != 0 && r22) {
        r.etaVH = Single(r.etaVH * 1.03);
        r.etaVL = Single(r.etaVL * 1.03);
        r.W = Single(r.W * 0.93);
    }
    return r;
}

UnitResult CalcDVX(const Props& props, std::int16_t mode, std::string_view refrigerant, float n,
                   std::int16_t z, std::int16_t Z, float Te, float Tm, float Tc, float Ts, float Tsh,
                   float Ps, float Pm, float Pd, double k) {
    UnitResult r;
    float eta0 = 0;
    if (refrigerant == kAmmonia) {
        // The efficiencies of the HB stages; the power comes from the unit's own curve below.
        float unusedW = 0;
        CalcPerfCurrentMainSeries(props, refrigerant, "HB", 0, 1, 2, 2, n, Tsh, Tm, Tc, Pm, Pd, r.etaVH,
                                  unusedW);
        CalcPerfCurrentMainSeries(props, refrigerant, "HB", -1, 1, z, Z, n, Ts, Te, Tm, Ps, Pm, eta0,
                                  unusedW);
    } else {
        r.etaVH = CalcVolEffCurve01(k, Pm, Pd);
        eta0 = CalcVolEffCurve02(k, Ps, Pm);
    }
    ScaleStageValueByCylinderRatio(Z, z, eta0, r.etaVL);
    const float QH = Single(static_cast<double>(Displacement("DVX", n, 2)) * r.etaVH);
    const float QL = Single(static_cast<double>(Displacement("DVX", n, z)) * r.etaVL);
    r.W = CalcShaftPowerTwoStage1(k, Z, 2, z, n, Ps, Pm, Pd, QL, QH);
    // The flows were formed from the uncorrected efficiencies, so raising them here does not feed
    // back into W; power gets its own factor.
    if (mode != 0 && refrigerant == kR22) {
        r.etaVH = Single(r.etaVH * 1.05);
        r.etaVL = Single(r.etaVL * 1.05);
        r.W = Single(r.W * 0.93);
    }
    return r;
}

UnitResult CalcDVH(std::int16_t mode, std::string_view refrigerant, float n, std::int16_t z, std::int16_t Z,
                   float Te, float Tm, float Tc, float Ps, float Pm, float Pd, double k) {
    UnitResult r;
    if (refrigerant == kAmmonia) {
        r.etaVH = CalcVolEffAmmoniaSingleStage(Tc, Pd, Pm);
        const float WH = CalcShaftPowerAmmoniaSingleStage(Tc, Pd, Pm, Displacement("DVH", n, 2));
        const float eta0 = CalcVolEffLinear(Te, Tm);
        const float W0 = CalcShaftPowerAmmoniaBooster("DVH", z, n, Tm, Pm, Ps);
        float WL = W0;
        r.etaVL = eta0;
        // The friction constants of the HB crank gear.
        if (z < Z) ApplyPartLoadCorrection(z, Z, "HB", refrigerant, n, Ps, eta0, W0, r.etaVL, WL);
        r.W = Single(static_cast<double>(WH) + WL);
        // For ammonia the correction raises both efficiencies by 12 % and leaves the power as
        // calculated.
        if (mode != 0) {
            r.etaVH = Single(r.etaVH * 1.12);
            r.etaVL = Single(r.etaVL * 1.12);
        }
        return r;
    }

    r.etaVH = CalcVolEffCurve03(k, Pm, Pd);
    const float eta0 = CalcVolEffCurve21(k, Ps, Pm);
    ScaleStageValueByCylinderRatio(Z, z, eta0, r.etaVL);
    const float QH = Single(static_cast<double>(Displacement("DVH", n, 2)) * r.etaVH);
    const float QL = Single(static_cast<double>(Displacement("DVH", n, z)) * r.etaVL);
    r.W = CalcShaftPowerTwoStage3(k, Z, z, n, Ps, Pm, Pd, QL, QH);
    if (mode != 0 && refrigerant == kR22) {
        // The catalogue correction grows as the suction pressure falls.
        const double Psd = Ps;
        // The factor is about 1.0857 at Ps = 2, 1.0588 at Ps = 1, and lowest, about 1.0435, near
        // Ps = 0.57; below that it rises again. A suction pressure of 0 faults.
        const double t = 1.12595 - ck::Div(0.09396034, Psd) + ck::Div(0.02676528, Psd * Psd);
        r.etaVH = Single(r.etaVH * t * 1.02);
        r.etaVL = Single(r.etaVL * t * 1.02);
        r.W = Single(r.W * 0.93);
    }
    return r;
}

}  // namespace

void ScaleStageValueByCylinderRatio(std::int16_t Z, std::int16_t z, float value, float& result) {
    // A split the machines do not have gives no value rather than whatever the caller held.
    float r = 0;
    // The share is by rounded thirds: a value of 0.75 becomes 0.50025 with four of six cylinders
    // and 0.24975 with two of six.
    if (Z == z)
        r = value;
    else if ((Z == 6 && z == 4) || (Z == 12 && z == 8))
        r = Single(0.667 * value);
    else if ((Z == 6 && z == 2) || (Z == 12 && z == 4))
        r = Single(0.333 * value);
    result = r;
}

void CalcHighStageVolEff(double k, std::int16_t Z, std::int16_t z, float Pm, float Ps, float value,
                         float& result) {
    // This is evaluated before the split is known, so a Ps of 0 faults even at full load. The
    // six-cylinder part-load fits ignore value and use p, in percent: a ratio of 4 with k = 1.31
    // gives p of about 2.881, hence 0.443 for z = 4 and 0.217 for z = 2. With Z = 4 and z = 2, a
    // value of 0.8 gives 0.392.
    const double p = ck::Pow(ck::Div(Pm, Ps), ck::Div(1.0, k));
    float r = 0;
    if (Z == z)
        r = value;
    else if (Z == 4 && z == 2)
        r = Single(static_cast<double>(value) * z / Z * 0.98);
    else if (Z == 6 && z == 4)
        r = Single((48.0824165 - 0.4966922 * p) / 100.0 * 0.95);
    else if (Z == 6 && z == 2)
        r = Single((26.8238354 - 1.3754056 * p) / 100.0 * 0.95);
    result = r;
}

void CalcPerfTwoStageUnit(const Props& props, std::int16_t CatalogueMode, std::string_view refrigerant,
                          std::string_view series, float n, std::int16_t z, std::int16_t Z, float Te,
                          float Tm, float Tc, float Ts, float Tsh, float Ps, float Pm, float Pd, float& etaVH,
                          float& etaVL, float& W) {
    // Set before anything can fail, so a failed or unknown point never shows an earlier result.
    etaVH = 0;
    etaVL = 0;
    W = 0;
    const bool dv = series == "DV";
    const bool dvh = series == "DVH";
    const bool dvx = series == "DVX";
    // An unknown series returns zeros without a fault and without asking for any property.
    if (!dv && !dvh && !dvx) return;

    const double k = props.Kappa(refrigerant);
    // Only DV uses F, but it is fetched for all three series, so a failed lookup ends DVH and DVX
    // points too.
    const double F = props.ZRSV(refrigerant);
    const std::int16_t mode = CatalogueMode;

    UnitResult r;
    if (dv)
        r = CalcDV(props, mode, refrigerant, n, z, Z, Te, Tm, Tc, Ts, Tsh, Ps, Pm, Pd, k, F);
    else if (dvx)
        r = CalcDVX(props, mode, refrigerant, n, z, Z, Te, Tm, Tc, Ts, Tsh, Ps, Pm, Pd, k);
    else
        r = CalcDVH(mode, refrigerant, n, z, Z, Te, Tm, Tc, Ps, Pm, Pd, k);
    etaVH = r.etaVH;
    etaVL = r.etaVL;
    W = r.W;
}

}  // namespace verko::recip
