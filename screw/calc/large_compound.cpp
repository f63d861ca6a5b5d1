/*
 * Calculates one operating point of a two-stage compound screw machine from closed formulas and
 * two nested searches. The outer search halves the range between suction and discharge pressure
 * until the high stage takes in what the low stage and the intermediate port deliver. The inner
 * one finds the high-stage suction temperature at that trial pressure. Trial values go into
 * ScrewState during the passes, and the helpers and the closing conversions share them there, so
 * the fields form a consistent point only once the flows balance.
 */
#include "screw/calc/large_compound.h"

#include <cmath>

#include "platform/runtime/checked_math.h"
#include "screw/calc/calc_error.h"
#include "screw/calc/correction_factors.h"
#include "screw/calc/oil_heat_factor.h"
#include "screw/calc/velmic_calls.h"

namespace verko::screw {

namespace checked = rt::checked;

namespace {

// Turns shaft power in kW into kcal/h, the unit of the heat balances below.
constexpr double kKcalPerKwh = 860;
constexpr double kPi = 3.14159;
// Caps both searches. The inner one goes on with its last temperature when it hits the cap, while
// the outer one fails the point.
constexpr int kPasses = 300;

// The initialisers are positional: the high stage comes first for displacement and speed, but the
// low stage first for the diameters.
constexpr LargeCompoundData kFirst{65.6, 3550, 175, 3550, 0.12, 0.0865, false};
constexpr LargeCompoundData kSecond{101, 3550, 222.4, 2950, 0.1374, 0.099, true};

// Ratio that scales a stage's losses from reference tip speed u0 to u; it drops below 1 as u
// rises. With a 0.12 m rotor, going from 2950 to 3550 rpm raises the speed from 18.5 to 22.3 m/s
// and gives about 0.889.
double SpeedFactor(double u0, double u) {
    return checked::Div(1 + 0.08664 * u0, 1 + 0.08664 * u);
}

bool R404AOrR507A(std::string_view ref) {
    return ref == "R404A" || ref == "R507A";
}

// Efficiencies and shaft powers (kW) of both stages at the intermediate pressure x, before
// the correction factors.
struct StageFigures {
    double EvL = 0, EvH = 0, PL = 0, PH = 0;
};

// A null model skips the corrections tied to one of the two machines; the refrigerant factors
// still apply.
StageFigures FormulaFigures(const ScrewState& s, const LargeCompoundData* model, double sL, double sH,
                            double x) {
    const std::string& ref = s.gRef;
    const bool ammonia = ref == "AMMONIA";
    const bool r404 = R404AOrR507A(ref);
    const bool second = model && model->second;
    const bool first = model && !model->second;
    const double Pd = s.gPd, Ps = s.gPs;
    StageFigures f;

    // Only the low-stage efficiency uses this reduced pressure. With Ps 2 and x 6 the ratio
    // becomes 6 / 0.93 = 6.45 instead of 3.
    const double psEff = r404 ? Ps * 0.465 : Ps;
    f.EvL = 0.8777 - 0.003097 * Pd - (0.053 - 0.001553 * Pd) * checked::Div(x, psEff);
    f.EvH = 0.8914 - 0.0005238 * Pd - (0.03495 + 0.0006241 * Pd) * checked::Div(Pd, x);
    // The speed factor acts on the loss, not on the efficiency: 0.80 with a factor of 0.9 becomes
    // 1 - 0.2 * 0.9 = 0.82. It has to come before the refrigerant factors, which multiply the
    // whole efficiency.
    f.EvL = 1 - (1 - f.EvL) * sL;
    f.EvH = 1 - (1 - f.EvH) * sH;
    if (ammonia) {
        f.EvL = f.EvL * 1.1 * 0.9 * 0.9 * 1.1 * 1.1;
        f.EvH = f.EvH * 1.05 * 0.9 * 0.9 * 1.1 * 1.1;
    } else if (ref == "R22") {
        f.EvL = f.EvL * 1.1 * 1.01;
        f.EvH = f.EvH * 1.05 * 1.01;
    } else if (r404) {
        f.EvL = f.EvL * 1.121 * 1.1;
        f.EvH = f.EvH * 1.13 * 1.08;
    }
    if (second && !r404) f.EvL = f.EvL * 1.05;
    if (first && r404) f.EvL = f.EvL / 1.05;

    f.PH = (0.2511 + 0.643 * Pd - (0.02087 - 0.0003229 * Pd) * checked::Div(Pd, x)) * s.gRpmH / 2950;
    if (second) {
        // gVthH is itself proportional to gRpmH, so the speed cancels here and the ratio is 101 /
        // 66 = 1.53; the speed dependence stays in the line above.
        f.PH = f.PH * checked::Div(s.gVthH, 66 * s.gRpmH / 3550);
        if (ammonia) f.PH = f.PH * 0.9;
    }
    f.PL = (41.75 + 16.317 * Ps + 7.2 * x) * 0.82 * s.gVthL / 1210 * 268 / 175 * 0.9 * 1.05 * 0.95;
    f.PH = f.PH * 1.05 * 0.95;
    // For ammonia on the larger model this is the second 0.9 on PH, 0.81 together with the one
    // above.
    if (ammonia) {
        f.PL = f.PL * 0.9;
        f.PH = f.PH * 0.9;
    } else if (ref == "R22") {
        f.PL = f.PL * 0.91 * 0.92 * 0.925;
        f.PH = f.PH * 0.91 * 0.92 * 0.925;
    } else if (r404) {
        f.PL = f.PL * 0.91 * 0.95;
        f.PH = f.PH * 0.91 * 0.95;
    }
    f.EvL = checked::Finite(f.EvL);
    f.EvH = checked::Finite(f.EvH);
    f.PL = checked::Finite(f.PL);
    f.PH = checked::Finite(f.PH);
    return f;
}

// Oil flows of the low and the high stage, L/min: gOilTotalL and gOilTotalH.
void OilFlows(ScrewState& s, const LargeCompoundData* model, double x) {
    const double Pd = s.gPd, Ps = s.gPs;
    const double speedTerm = checked::Pow(s.gRpmH / 2950, 0.25) * 0.85 * 1.13;
    // The two stages differ only in their inlet pressure: Ps for the low stage, the trial pressure
    // x for the high stage. QH therefore changes with the outer pass.
    double QL = (0.75 + 0.59 * Pd - 0.25 * Ps + 0.05 * (s.gToil - 40)) * speedTerm;
    double QH = (0.75 + 0.59 * Pd - 0.25 * x + 0.05 * (s.gToil - 40)) * speedTerm;
    if (model && model->second) {
        QL = QL * 1.4;
        QH = QH * 1.4;
    }
    // The extra low-stage oil shrinks as suction pressure rises: at Pd 15 it is 2.5 for Ps 3 and
    // zero for Ps 4.5.
    if (s.gQKDMode == "O") QL = QL + 2.5 - 25 * checked::Div(Ps - 3, Pd);
    s.gOilTotalL = QL;
    s.gOilTotalH = QH;
}

}  // namespace

const LargeCompoundData* LargeCompoundDataOf(std::string_view d) {
    // The pointers refer to constants with static lifetime, so the caller frees nothing. The
    // comparison takes the whole string, without padding.
    if (d == "5040LLC") return &kFirst;
    if (d == "6350LLC") return &kSecond;
    return nullptr;
}

void CalcCompoundPerformanceA(ScrewState& s, LargeCompoundStats* stats) {
    VelmicCalls v(s);
    double density = 0, specHeat = 0;
    const double W = OilHeatFactor(s, density, specHeat);
    const std::string& ref = s.gRef;
    const bool ammonia = ref == "AMMONIA";

    const LargeCompoundData* model = LargeCompoundDataOf(s.gSizeH);
    double sL = 0, sH = 0;
    // Without a model the displacements already in s are used as they stand.
    if (model) {
        s.gVthH = s.gRpmH * model->vthH / model->rpmH;
        // Each displacement is scaled from its own rated speed. The larger model's low stage is
        // rated at 2950 rpm, so 222.4 becomes 267.6 at 3550 rpm.
        s.gVthL = s.gRpmH * model->vthL / model->rpmL;
        const double uL = model->DL * kPi * s.gRpmH / 60;
        const double uH = model->DH * kPi * s.gRpmH / 60;
        const double uL0 = 0.12 * kPi * 2950 / 60;
        const double uH0 = 0.09 * kPi * 2950 / 60;
        sL = SpeedFactor(uL0, uL);
        sH = SpeedFactor(uH0, uH);
    }

    const double tsd = v.Ztemp(ref, s.gPd);
    const double hgd = v.Zgent(ref, tsd, s.gPd);
    const double hl = v.Zlent(ref, s.gTc - s.gSc);
    const double hs = v.Zgent(ref, s.gTe + s.gSh, s.gPs);
    // The added superheat counts only in he, and so in the capacity; the mass flow and the heat
    // balances use gSh through vs and hs.
    const double addedSh = s.gShAddedOn == "Y" ? s.gShAdded : 0;
    const double he = v.Zgent(ref, s.gTe + addedSh, s.gPs);
    const double vs = v.Zsvol(ref, s.gTe + s.gSh, s.gPs);
    const double Pd = s.gPd, Ps = s.gPs;
    double upper = Pd, lower = Ps;

    double x = 0, hm = 0, hc = 0, GL = 0, GH = 0, EvH = 0, EvL = 0, PH = 0, PL = 0;
    int i = 0;
    int innerTotal = 0;
    bool balanced = false;
    for (;;) {
        // With Ps 1 and Pd 16 the first trial is 8.5; the next is 12.25 if the high stage takes
        // too little, or 4.75 if it takes too much.
        x = (upper + lower) / 2;
        s.gPm = x;
        s.gTm = v.Ztemp(ref, x);
        hm = v.Zgent(ref, s.gTm + s.gShm, x);
        const double hgm = v.Zgent(ref, s.gTm, x);
        hc = v.Zlent(ref, s.gTm + s.gScm);  // the economizer is always in the cycle

        const StageFigures f = FormulaFigures(s, model, sL, sH, x);
        EvL = f.EvL;
        EvH = f.EvH;
        PL = f.PL;
        PH = f.PH;
        // The low-stage mass flow is taken before the user's factors.
        GL = checked::Div(s.gVthL * EvL, vs);
        s.gSuctionMassFlow = GL;
        // Both calls pass the high-stage series and size, because gSizeH holds the designation of
        // the whole machine. GH is worked out after this step and so uses EvH as it stands then.
        ApplyCorrectionFactors(s, s.gSeriesH, ref, s.gSizeH, s.gEvFactorH, s.gPowerFactorH, EvH, PH);
        ApplyCorrectionFactors(s, s.gSeriesH, ref, s.gSizeH, s.gEvFactorL, s.gPowerFactorL, EvL, PL);
        OilFlows(s, model, x);
        const double QL = s.gOilTotalL, QH = s.gOilTotalH;

        // High-stage suction temperature: the port gas warmed against the low stage's gas and oil.
        double TsH = s.gTm + 10;
        s.gSuctionTempH = TsH;
        double To = 0, eo = 0, hsH = 0;
        int j = 0;
        for (;;) {
            // Mean specific heat of the gas at pressure x, taken from saturation to 50 degrees
            // above the trial temperature.
            const double cpm = checked::Div(v.Zgent(ref, TsH + 50, x) - hgm, TsH + 50 - s.gTm);
            // Low-stage heat balance solved for the discharge temperature: shaft heat plus
            // incoming gas and oil, over the heat capacity flow of both.
            s.gTdL = checked::Div(kKcalPerKwh * PL + GL * (hs - hm + cpm * s.gTm) + W * s.gToil * QL,
                                  GL * cpm + W * QL);
            const double hdL = v.Zgent(ref, s.gTdL, x);
            const double vsH = v.Zsvol(ref, TsH, x);
            hsH = v.Zgent(ref, TsH, x);
            GH = checked::Div(s.gVthH * EvH, vsH);
            s.gDischargeMassFlow = GH;
            // Heat taken up by the port gas less the heat given off by the low stage's gas and
            // oil; it is zero at the right suction temperature.
            const double e =
                checked::Finite((hsH - hm) * (GH - GL) - (hdL - hsH) * GL - W * QL * (s.gTdL - TsH));
            j = j + 1;
            ++innerTotal;
            if (j >= kPasses) break;
            // A secant step needs two points, so the second one is simply 5 degrees higher.
            if (j == 1) {
                To = TsH;
                eo = e;
                TsH = TsH + 5;
                s.gSuctionTempH = TsH;
                continue;
            }
            // Secant step: errors of 100 at 30 and 50 at 35 lead to 40. Equal errors would divide
            // by zero, so the temperature is kept and the test below ends the search.
            const double tNew = e - eo != 0 ? TsH - e * (TsH - To) / (e - eo) : TsH;
            checked::Finite(tNew);
            // Leaves TsH at the temperature just evaluated, not at tNew, so that GH, hsH and gTdL
            // still belong to it.
            if (std::fabs(TsH - tNew) <= std::fabs(0.001 * tNew)) break;
            // From the fifth pass on, the older point stays fixed at that of pass 4.
            if (j <= 4) {
                To = TsH;
                eo = e;
            }
            TsH = tNew;
            s.gSuctionTempH = TsH;
        }

        const double cpd = checked::Div(v.Zgent(ref, tsd + 50, Pd) - hgd, tsd - s.gTc + 50);
        // The low stage's oil goes on through the high stage, so it enters this balance at gTdL,
        // next to the high stage's own oil at gToil.
        s.gTdH =
            checked::Div(kKcalPerKwh * PH + GH * (hsH - hgd + cpd * s.gTc) + W * (s.gToil * QH + s.gTdL * QL),
                         GH * cpd + W * (QH + QL));
        s.gOilHeat = (s.gTdH - s.gToil) * (QH + QL) * W;
        s.gJacketHeat = (PL + PH) * kKcalPerKwh * 0.1;

        const double Qe = GL * (hl - hc);
        const bool jacketOnPort = s.gQKDJacket == "D";
        double load = Qe;
        // Picks the heat carried by the port. With economizer 100, oil 40 and jacket 10 the load
        // is 100 or 110 without oil cooling through the port, and 140 or 150 with it; ammonia
        // stays at 140 even with the jacket on the port.
        if (s.gOilCoolD != "Y") {
            if (jacketOnPort) load = Qe + s.gJacketHeat;
        } else if (!jacketOnPort || ammonia) {
            load = Qe + s.gOilHeat;
        } else {
            load = Qe + s.gOilHeat + s.gJacketHeat;
        }
        s.gPortMassFlow = checked::Div(load, hm - hl);

        i = i + 1;
        const double d = GH - GL - s.gPortMassFlow;
        // The tolerance is relative: with GL at 1000, a mismatch below 1 is accepted. It is tested
        // before the pass limit, so a balance on the last pass still counts.
        if (std::fabs(d) < 0.001 * GL) {
            balanced = true;
            break;
        }
        if (i >= kPasses) break;
        // Too little high-stage flow calls for a higher pressure, which makes its suction gas
        // denser.
        if (d < 0) lower = x;
        if (d > 0) upper = x;
    }
    // Filled before the failure is raised, so the caller gets the pass counts of a failed point
    // too.
    if (stats) {
        stats->outerPasses = i;
        stats->innerPasses = innerTotal;
    }
    // A pressure that never balances the flows is no result: the bisection has closed in on
    // an end of the range or a jump, and showing its values would pass a failure as a point.
    if (!balanced)
        RaiseCalcError(s, kErrPortPressureSearch, "intermediate pressure does not balance the flows");

    s.gCapacity = GL * (he - hc);
    s.gEcoHeat = GL * (hl - hc);
    // The partial flows are worked out whatever the cooling settings, so they add up to
    // gPortMassFlow only when the load included all three heats.
    s.gEcoMassFlow = checked::Div(s.gEcoHeat, hm - hl);
    s.gOilCoolDMassFlow = checked::Div(s.gOilHeat, hm - hl);
    s.gSideLoadMassFlow = 0;
    s.gJacketMassFlow = checked::Div(s.gJacketHeat, hm - hl);
    s.gEvH = EvH;
    s.gPowerH = PH;
    s.gEvL = EvL;
    s.gPowerL = PL;
    s.gPower = PH + PL;
    s.gSuctionTempL = s.gTe + s.gSh;
    // The port flows become volumes at the high-stage suction state, not at the state of the port
    // gas.
    const double vsH = v.Zsvol(ref, s.gSuctionTempH, s.gPm);
    s.gPortFlow = s.gPortMassFlow * vsH;
    s.gEcoFlow = s.gEcoMassFlow * vsH;
    s.gOilCoolDFlow = s.gOilCoolDMassFlow * vsH;
    s.gSideLoadFlow = s.gSideLoadMassFlow * vsH;
    s.gJacketFlow = s.gJacketMassFlow * vsH;
    s.gSuctionFlow = GL * vs;
    s.gDischargeFlow = GH * v.Zsvol(ref, s.gTdH, s.gPd);

    for (double r : {s.gEvH, s.gEvL, s.gPowerH, s.gPowerL, s.gCapacity, s.gTdH, s.gTdL, s.gPm, s.gTm,
                     s.gSuctionTempH, s.gPortMassFlow, s.gDischargeFlow, s.gOilHeat, s.gJacketHeat,
                     s.gSuctionMassFlow, s.gDischargeMassFlow, s.gOilTotalH, s.gOilTotalL})
        CheckedResult(r);
}

}  // namespace verko::screw
