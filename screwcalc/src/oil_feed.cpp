// Oil feed of screw compressors: the members KY_T, KY_T2 and KY_C of Rilo1 and the
// procedures behind them.
//
// The procedures write straight into the flows they are handed, in the order of their
// steps, so that a fault part-way leaves the flows written so far in the caller's
// variables, as the screw program expects of a failed call.

#include "screwcalc/src/oil_feed.h"

#include <algorithm>
#include <array>

#include "platform/runtime/checked_math.h"

namespace verko::screwcalc {

namespace checked = rt::checked;

namespace {

// Characters `start` (1-based) to start + length - 1 of a code; a short code gives what is there.
std::string_view Cut(std::string_view s, std::size_t start, std::size_t length) {
    // substr throws when its start lies beyond the end of the text, so a code that is too short is
    // caught here and gives an empty view. The view points into the caller's text and must not
    // outlive it.
    if (start - 1 >= s.size()) return {};
    return s.substr(start - 1, length);
}
std::string_view FrameOf(std::string_view model) {
    return Cut(model, 1, 3);
}
// The blanks count: a plain port L is "L  " and its booster is "LB ". A code whose trailing blanks
// were trimmed gives "L", which matches none of the three-character ports compared below.
std::string_view PortCodeOf(std::string_view model) {
    return Cut(model, 10, 3);
}
std::string_view PortLetterOf(std::string_view model) {
    return Cut(model, 10, 1);
}
bool IsBoosterStage(std::string_view model) {
    return Cut(model, 11, 1) == "B";
}

// max(x, 0); a NaN passes through so that the root after it refuses it.
double Pos(double x) {
    return x < 0.0 ? 0.0 : x;
}

// Every flow handed back is finite; anything else ends the call as an overflow.
void Set(double& out, double value) {
    // The check comes before the assignment, so when it throws, out still holds the value of the
    // step before.
    out = checked::Finite(value);
}

// (Rpm/2950)^(1/4); a negative speed fails here.
double SpeedFactor(double rpm) {
    // The factor is 1 at 2950 and grows slowly: half that speed, 1475, still gives 0.5^(1/4),
    // about 0.84.
    return checked::Pow(rpm / 2950.0, 1.0 / 4.0);
}

// Frame factors m1 (injection) and m2 (other parts) of the TDZ formulas.
void TdzFrameFactors(std::string_view frame, double& m1, double& m2) {
    // A frame that is not listed keeps both factors at 0, and with them every flow that is
    // multiplied by m1 or m2.
    m1 = 0.0;
    m2 = 0.0;
    if (frame == "160") {
        m1 = 1.0, m2 = 1.0;
    } else if (frame == "200") {
        m1 = 1.8, m2 = 1.4;
    } else if (frame == "250") {
        m1 = 3.5, m2 = 2.3;
    } else if (frame == "320") {
        m1 = 7.0, m2 = 4.2;
    } else if (frame == "400") {
        m1 = 14.0, m2 = 8.0;
    }
}

// Pressure ratios of the injection terms of the square-root rule.
struct RatioSet {
    // Only the first count entries of c are used; the 0.0 at the end of a three-ratio set is
    // filler. A count of 0 means that the model has no ratios.
    int count = 0;
    std::array<double, 4> c{};
};

// Each key is the frame plus a two-character length, so the blank after a single letter is part of
// the key. The list a key stands in decides between three and four injection terms.
constexpr std::string_view kShortRotorKeys[] = {"125S ", "125L ", "160S ", "200S ",
                                                "250S ", "320S ", "400S "};
constexpr std::string_view kLongRotorKeys[] = {"160M ", "160L ", "200M ", "200L ", "250M ", "250L ",
                                               "320M ", "320L ", "320LL", "400M ", "400L "};

template <std::size_t N>
bool OneOf(std::string_view key, const std::string_view (&keys)[N]) {
    return std::find(std::begin(keys), std::end(keys), key) != std::end(keys);
}

// Picks the ratios by rotor key and port. Ports L and M match with or without the booster mark,
// port H only without it, so "HB " ends with the empty set just as an unknown rotor does.
RatioSet RatiosOf(std::string_view model) {
    const std::string_view key = Cut(model, 1, 5);
    const std::string_view port = PortCodeOf(model);
    const bool low = port == "L  " || port == "LB ";
    const bool mid = port == "M  " || port == "MB ";
    const bool high = port == "H  ";
    if (OneOf(key, kShortRotorKeys)) {
        if (low) return {3, {1.7, 1.85, 2.02, 0.0}};
        if (mid) return {3, {2.04, 2.27, 2.55, 0.0}};
        if (high) return {3, {2.57, 2.95, 3.35, 0.0}};
    } else if (OneOf(key, kLongRotorKeys)) {
        if (low) return {4, {1.58, 1.71, 1.83, 1.98}};
        if (mid) return {4, {1.88, 2.06, 2.27, 2.53}};
        if (high) return {4, {2.34, 2.66, 2.98, 3.45}};
    }
    return {};
}

// The square-root rule; `alt` gives the two differences of KY_T2.
void SqrtTerms(bool alt, std::string_view Seri, std::string_view Model, double Rpm, std::string_view SpeedReg,
               std::string_view Gas, double Poil, double Toil, double Ps, double K, double OilVis,
               double& QoilI, double& QoilJ, double& QoilT) {
    // With a viscosity given, the curves hold at their reference oil temperature.
    const double b = (OilVis > 0.0 || Gas == "R114" || Gas == "R12B1") ? 40.0 : Toil;

    const std::string_view frame = FrameOf(Model);
    // A frame that is not listed below leaves all three at 0, and the division for QoilI then
    // meets a zero divisor.
    double d = 0.0, e = 0.0, c = 0.0;
    if (frame == "125") {
        // c falls as the oil temperature rises: at b = 40 it is 98 - 32 = 66 here and 53 - 8 = 45
        // from frame 200 up. It is the divisor of QoilI, so warmer oil raises the injection flow.
        d = 0.37, e = 120.169, c = 98.0 - 0.8 * b;
    } else if (frame == "160") {
        d = 0.64, e = 141.031, c = 98.0 - 0.8 * b;
    } else if (frame == "200") {
        d = 1.0, e = 255.567, c = 53.0 - 0.2 * b;
    } else if (frame == "250") {
        d = 1.49, e = 521.566, c = 53.0 - 0.2 * b;
    } else if (frame == "320") {
        d = 3.63, e = 1022.269, c = 53.0 - 0.2 * b;
    } else if (frame == "400") {
        d = 6.8, e = 2048.139, c = 53.0 - 0.2 * b;
    }

    // The two smallest frames have curves of their own.
    const std::string_view key = Cut(Model, 1, 5);
    // The blank before 80 belongs to the key, as the frame takes three positions. These frames
    // leave before the gear factor, the viscosity correction and the KY_T2 factors, so none of
    // those applies to them.
    if (key == " 80L " || key == "100L ") {
        const double h = key == " 80L " ? 1.0 : 1.15;
        Set(QoilI, (0.59 + 0.2 * Poil - 0.23 * Ps + 0.05 * (b - 40.0)) * h);
        Set(QoilJ, (0.75 + 0.59 * Poil - 0.25 * Ps + 0.05 * (b - 40.0)) * h * SpeedFactor(Rpm));
        Set(QoilT, QoilI + QoilJ);
        return;
    }

    const RatioSet ratios = RatiosOf(Model);
    double sum = 0.0;
    // Without ratios the sum stays 0, so a known frame gets QoilI = 0 while QoilJ is still worked
    // out.
    if (ratios.count > 0) {
        // Each ratio adds the root of its own pressure difference. A ratio at which the compressed
        // suction pressure exceeds Poil is cut to 0 by Pos and adds nothing, instead of taking the
        // root of a negative number.
        for (int i = 0; i < ratios.count; ++i)
            sum += checked::Sqrt(Pos(OilCurveTerm(Poil, Ps, ratios.c[i], K)));
        // RW frame 125 adds a fourth term with ratio 0 (Poil itself for a positive K).
        if (ratios.count == 3 && Seri == "RW" && frame == "125")
            sum += checked::Sqrt(Pos(OilCurveTerm(Poil, Ps, 0.0, K)));
    }
    Set(QoilI, checked::Div(sum * e, c));

    // The two rules recognise a booster differently: KY_T2 looks at the mark in position 11 alone,
    // the other rule at the whole port code. "HB " therefore takes the booster formula in KY_T2
    // only.
    const bool boosterFormula =
        alt ? IsBoosterStage(Model) : (PortCodeOf(Model) == "LB " || PortCodeOf(Model) == "MB ");
    if (boosterFormula) {
        Set(QoilJ, (11.87 + 2.62 * (Poil - Ps) * (1.0 + 0.038 * (b - 30.0))) * d * SpeedFactor(Rpm));
    } else {
        Set(QoilJ, (18.96 + 2.4 * Poil - 1.07 * Ps + 0.35 * (b - 40.0)) * d * SpeedFactor(Rpm));
    }
    // The gear is compared as text, so "1" or an empty string also counts as a speed-up gear.
    // QoilI does not depend on the speed and is left alone.
    if (SpeedReg != "1.0") Set(QoilJ, QoilJ * 1.56);
    if (OilVis > 0.0) {
        // n is the viscosity at which the correction is 1. Thicker oil lowers both flows: for a
        // gas other than ammonia, OilVis = 17 gives (8.5/17)^0.133, about 0.91.
        const double n = Gas == "AMMONIA" ? 30.0 : 8.5;
        const double viscosity = checked::Pow(checked::Div(n, OilVis), 0.133);
        Set(QoilI, QoilI * viscosity);
        Set(QoilJ, QoilJ * viscosity);
    }
    // A booster stage has factor 1 here. A model outside the factor tables has factor 0, which
    // brings both flows to 0.
    if (alt) {
        Set(QoilI, QoilI * OilFactorA(Model));
        Set(QoilJ, QoilJ * OilFactorB(Model));
    }
    // The total is taken last, from the parts after all corrections.
    Set(QoilT, QoilI + QoilJ);
}

// General gas formulas of the TDZ rule (every gas but R134a).
void GeneralGasFormulas(std::string_view Gas, std::string_view Seri, std::string_view Model, double Rpm,
                        double LoInd, double Toil, double Poil, double Ps, double K, double OilVis,
                        double& QoilI, double& QoilJ, double& QoilS, double& QoilF, double& QoilTptb,
                        double& QoilMain, double& QoilSide, double& QoilT) {
    const std::string_view frame = FrameOf(Model);
    double m1 = 0.0, m2 = 0.0;
    TdzFrameFactors(frame, m1, m2);

    const bool ammonia = Gas == "AMMONIA";
    // One correction for injection and one for the other parts. A given viscosity replaces the
    // temperature correction, so the two are not combined. For gases other than ammonia the
    // injection factor stays 1 either way.
    double onInjection = 1.0, onOthers = 1.0;
    if (OilVis > 0.0) {
        if (ammonia) {
            onInjection = checked::Pow(checked::Div(30.0, OilVis), 0.076);
            onOthers = checked::Pow(checked::Div(30.0, OilVis), 0.145);
        } else {
            onOthers = checked::Pow(checked::Div(8.5, OilVis), 0.133);
        }
    } else if (ammonia) {
        // At Toil = 50 ammonia gets 1.03 on injection and 1.06 on the other parts; the other gases
        // get 1.025 on the other parts alone. At 40 all of these are 1.
        onInjection = 1.0 + (Toil - 40.0) * 0.003;
        onOthers = 1.0 + (Toil - 40.0) * 0.006;
    } else {
        onOthers = 1.0 + (Toil - 40.0) * 0.0025;
    }

    // LoInd weights the suction pressure. Poil = 12, Ps = 2 and LoInd = 2 give 930.5 - 477.4 -
    // 79.7 = 373.5 under the root, so about 19.3 before the two factors. A negative radicand gives
    // 0.
    Set(QoilI,
        checked::Sqrt(Pos(77.5455 * Poil - (77.5455 + 80.5745 * LoInd) * Ps - 79.653)) * onInjection * m1);

    if (frame == "400") {
        // Base and exponent matter only when OilVis is positive, so ammonia without a viscosity
        // can share the values of the other gases. onOthers is not used for this frame, and Toil
        // therefore does not change its three parts.
        const bool ammoniaViscosity = ammonia && OilVis > 0.0;
        OilFlowLargeFrame(Poil, Ps, ammoniaViscosity ? 30.0 : 8.5, OilVis, ammoniaViscosity ? 0.145 : 0.133,
                          QoilTptb, QoilMain, QoilSide);
        Set(QoilJ, QoilMain + QoilSide + QoilTptb);
        QoilF = 0.0;
    } else {
        Set(QoilJ, checked::Sqrt(Pos(116.812 * Poil - 65.2056 * Ps - 424.968)) * onOthers * m2);
        Set(QoilS, checked::Sqrt(Pos(8.08888 * Poil - 3.13483 * Ps - 1.1389)) * onOthers * m2);
        // The minimum of 5.0 holds before the factors are applied, so frame 200 with no correction
        // gets at least 5 * 1.4 = 7.
        Set(QoilF,
            std::max(checked::Sqrt(Pos(4.83551 * Poil - 2.233098 * Ps - 33.2978)), 5.0) * onOthers * m2);
        if (IsBoosterStage(Model)) {
            // A booster stage is fed like the booster of the square-root rule; its ports J
            // and K are taken as port L there.
            std::string code(Model);
            // A "B" in position 11 was just found, so the code has at least 11 characters and
            // index 9 exists. Without this change "JB " or "KB " would miss the booster formula,
            // which asks for "LB " or "MB ".
            if (code[9] == 'J' || code[9] == 'K') code[9] = 'L';
            double i = 0.0, j = 0.0, t = 0.0;
            // Gear "1.0" is passed because CalcOilFeedByGas applies the gear factor itself
            // afterwards; passing the real one could count it twice. Only j is kept, with the
            // viscosity correction already in it, so onOthers and m2 do not enter.
            SqrtTerms(false, Seri, code, Rpm, "1.0", Gas, Poil, Toil, Ps, K, OilVis, i, j, t);
            Set(QoilJ, j);
        }
    }
    // QoilS is handed back on its own and is not part of the total.
    Set(QoilT, QoilI + QoilJ + QoilF);
}

// Constants of the R134a formulas by oil kind.
struct OilKindConstants {
    // A, B and C make up the radicand of QoilI, l, m and o that of QoilF, and t, u and v that of
    // QoilJ. w multiplies QoilI, and D is the change of QoilF and QoilJ per degree of Toil away
    // from 50. The values are filled in by position, so the order of the fields matters.
    double A, B, C, l, m, o, t, u, v, w, D;
};

OilKindConstants R134aConstants(std::string_view FlgOilSolu, double Toil) {
    if (FlgOilSolu == "MO" || FlgOilSolu == "mo")
        return {71.008,  -66.342, -54.88,  4.3799,  -2.2058,
                -21.173, 95.33,   -60.058, -207.03, 1.0 + (Toil - 50.0) * 0.003,
                0.006};
    if (FlgOilSolu == "EO" || FlgOilSolu == "eo")
        return {66.503, -37.337, -109.3, 6.5535, -0.91274, -41.984, 99.622, -29.757, -348.4, 1.0, 0.0015};
    // With any other oil kind QoilI becomes 0. Outside frame 400, and before any booster
    // replacement, QoilF falls to its minimum and QoilJ to its fixed 0.1.
    return {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
}

void R134aFormulas(std::string_view Seri, std::string_view Model, std::string_view FlgOilSolu, double Rpm,
                   double LoInd, double Toil, double Poil, double Ps, double K, double OilVis, double& QoilI,
                   double& QoilJ, double& QoilS, double& QoilF, double& QoilTptb, double& QoilMain,
                   double& QoilSide, double& QoilT) {
    const OilKindConstants k = R134aConstants(FlgOilSolu, Toil);
    const std::string_view frame = FrameOf(Model);
    double m1 = 0.0, m2 = 0.0;
    TdzFrameFactors(frame, m1, m2);

    // For oil "EO" with Poil = 12, Ps = 2 and LoInd = 2 this is -109.3 - 282.35 + 798.04 = 406.4,
    // and its root is about 20.2.
    const double G = k.C + (k.B * LoInd - k.A) * Ps + k.A * Poil;
    Set(QoilI, G > 0.0 ? checked::Sqrt(G) * k.w * m1 : 0.0);

    if (frame == "400") {
        // Base and exponent 0: the R134a curves need no viscosity correction.
        OilFlowLargeFrame(Poil, Ps, 0.0, OilVis, 0.0, QoilTptb, QoilMain, QoilSide);
        Set(QoilJ, QoilMain + QoilSide + QoilTptb);
        QoilF = 0.0;
    } else {
        // Toil = 60 gives 1.06 for oil "MO" and 1.015 for "EO"; at 50 the factor is 1.
        const double T = 1.0 + (Toil - 50.0) * k.D;
        const double H = Pos(k.o + k.m * Ps + k.l * Poil);
        Set(QoilF, m2 * std::max(checked::Sqrt(H), 5.0) * T);
        QoilS = 0.0;
        // Unlike the radicand of QoilF, this one is not cut at 0, so a negative value reaches
        // checked::Sqrt as it is. The 0.1 is added after the factors and does not scale with the
        // frame.
        Set(QoilJ, checked::Sqrt(k.v + k.u * Ps + k.t * Poil) * T * m2 + 0.1);
        if (IsBoosterStage(Model)) {
            double i = 0.0, j = 0.0, t = 0.0;
            // As with the other gases, only the oil of part J comes from the square-root rule.
            // R134a takes no gear factor, neither here nor in CalcOilFeedByGas.
            SqrtTerms(false, Seri, Model, Rpm, "1.0", "R134a", Poil, Toil, Ps, K, OilVis, i, j, t);
            Set(QoilJ, j);
        }
    }
    Set(QoilT, QoilI + QoilJ + QoilF);
}

// The RW rule: no viscosity correction, then the port adjustment.
void RwRule(std::string_view Gas, std::string_view Seri, std::string_view Model, std::string_view FlgOilSolu,
            double Rpm, double LoInd, double Toil, double Pd, double Ps, double Poil, double K, double& QoilI,
            double& QoilJ, double& QoilF, double& QoilT) {
    // The viscosity corrections ask for a value above 0, so -1 switches them off and lets Toil
    // drive the curves instead.
    const double vis = -1.0;
    const std::string_view frame = FrameOf(Model);
    if (frame == "125") {
        CalcOilFeedSqrtTerms(Seri, Model, Rpm, "1.0", Gas, Poil, Toil, Ps, K, vis, QoilI, QoilJ, QoilT);
        QoilF = 0.0;
    } else if (frame == "160") {
        // These four parts are computed but dropped; the caller's own variables keep the 0 set by
        // SingleStage.
        double s = 0.0, tptb = 0.0, main = 0.0, side = 0.0;
        CalcOilFeedByGas(Gas, Seri, Model, FlgOilSolu, Rpm, "1.0", LoInd, Toil, Poil, Ps, K, vis, QoilI,
                         QoilJ, s, QoilF, tptb, main, side, QoilT);
    } else {
        // The other frames have no RW curve. The port adjustment that follows returns at once for
        // them, so the zeros stand.
        QoilI = 0.0;
        QoilJ = 0.0;
        QoilF = 0.0;
        QoilT = 0.0;
    }
    AdjustOilFeedByPort(Gas, Model, Pd, Ps, QoilI, QoilJ, QoilF, QoilT);
}

// KY_T and KY_T2 differ only in the square-root rule of series PN/R.
void SingleStage(bool alt, std::string& Gas, double& K, std::string& Seri, std::string& Model,
                 std::string& Profile, double& Rpm, std::string& SpeedReg, double& LoInd, double& Toil,
                 double& Pd, double& Ps, double& Poil, std::string& FlgOilSolu, double& OilVis, double& QoilI,
                 double& QoilJ, double& QoilS, double& QoilF, double& QoilTptb, double& QoilMain,
                 double& QoilSide, double& QoilT, std::string& ErrString) {
    ErrString.clear();
    // Clearing comes before the choice of a rule, so whichever of these flows the rule does not
    // write is handed back as 0. Series 10T/11T, for one, writes only QoilT.
    QoilJ = 0.0;
    QoilS = 0.0;
    QoilF = 0.0;
    QoilTptb = 0.0;
    QoilMain = 0.0;
    QoilSide = 0.0;
    QoilT = 0.0;

    if (Seri == "TDZ") {
        CalcOilFeedByGas(Gas, Seri, Model, FlgOilSolu, Rpm, SpeedReg, LoInd, Toil, Poil, Ps, K, OilVis, QoilI,
                         QoilJ, QoilS, QoilF, QoilTptb, QoilMain, QoilSide, QoilT);
    } else if (Seri == "PN/R") {
        // No other profile has a PN/R rule, so the flows cleared above remain 0 for it.
        if (Profile == "O" || Profile == "A") {
            SqrtTerms(alt, Seri, Model, Rpm, SpeedReg, Gas, Poil, Toil, Ps, K, OilVis, QoilI, QoilJ, QoilT);
        }
    } else if (Seri == "RW") {
        RwRule(Gas, Seri, Model, FlgOilSolu, Rpm, LoInd, Toil, Pd, Ps, Poil, K, QoilI, QoilJ, QoilF, QoilT);
    } else if (Seri == "10T/11T") {
        // The frames 10 and 11 have curves for three gases; any other gas is fed as R22.
        const bool ownCurve = Gas == "R22" || Gas == "AMMONIA" || Gas == "R404A";
        Set(QoilT, CalcOilFeedSmallFrame(Model, ownCurve ? std::string_view(Gas) : "R22", Poil, Ps));
    }
}

// Per-model factors of KY_T2 for the plain ports L, M and H.
struct FactorRow {
    std::string_view frame;
    // Rows with fewer than four lengths are filled up with empty views, which ModelFactor must not
    // take for a match.
    std::string_view lengths[4];  // length pairs (positions 4-5) the row covers
    double l, m, h;
};

// Factors on QoilI. A model "200M" with port "M  " takes 0.7. Frame 400 has no row.
constexpr FactorRow kFactorA[] = {
    {"125", {"S "}, 0.55, 0.55, 0.55},    {"125", {"L "}, 1.15, 1.1, 1.05},
    {"160", {"S ", "M ", "L "}, 1, 1, 1}, {"200", {"S "}, 0.85, 0.8, 0.8},
    {"200", {"M "}, 0.75, 0.7, 0.65},     {"200", {"L "}, 0.85, 0.75, 0.7},
    {"250", {"S "}, 0.8, 0.75, 0.75},     {"250", {"M "}, 0.7, 0.65, 0.6},
    {"250", {"L "}, 0.8, 0.75, 0.7},      {"320", {"S "}, 0.8, 0.75, 0.75},
    {"320", {"M "}, 0.65, 0.6, 0.55},     {"320", {"L ", "LL"}, 0.7, 0.65, 0.6},
};

// Factors on QoilJ, mostly 1; only frame 125 S and frame 320 depart from it.
constexpr FactorRow kFactorB[] = {
    {"125", {"S "}, 1.25, 1.05, 1.05},    {"125", {"L "}, 1, 1, 1},
    {"160", {"S ", "M ", "L "}, 1, 1, 1}, {"200", {"S ", "M ", "L "}, 1, 1, 1},
    {"250", {"S ", "M ", "L "}, 1, 1, 1}, {"320", {"S ", "M ", "L ", "LL"}, 0.9, 0.9, 0.9},
};

template <std::size_t N>
double ModelFactor(std::string_view Model, const FactorRow (&table)[N]) {
    // This comes before the search because the rows know only the plain ports; a booster stage
    // would otherwise end with 0.
    if (IsBoosterStage(Model)) return 1.0;
    const std::string_view frame = FrameOf(Model);
    const std::string_view pair = Cut(Model, 4, 2);
    const std::string_view port = PortCodeOf(Model);
    for (const FactorRow& row : table) {
        if (row.frame != frame) continue;
        const bool covered =
            std::find(std::begin(row.lengths), std::end(row.lengths), pair) != std::end(row.lengths);
        // A code that stops after the frame gives an empty pair, which equals the empty fillers of
        // a row. The second test rejects that false match.
        if (!covered || pair.empty()) continue;
        if (port == "L  ") return row.l;
        if (port == "M  ") return row.m;
        if (port == "H  ") return row.h;
        // The row fits but the port is none of the three plain ones. The search stops here with 0,
        // as it does for a model without a row.
        return 0.0;
    }
    return 0.0;
}

}  // namespace

// Oil pressure a less suction pressure b raised by compression through ratio c with exponent k.
// With a = 12, b = 2, c = 2 and k = 1 it is 12 - 4 = 8. It can be negative, so SqrtTerms passes it
// through Pos before the root.
double OilCurveTerm(double a, double b, double c, double k) {
    return a - b * checked::Pow(c, k);
}

void CalcOilFeedSqrtTerms(std::string_view Seri, std::string_view Model, double Rpm,
                          std::string_view SpeedReg, std::string_view Gas, double Poil, double Toil,
                          double Ps, double K, double OilVis, double& QoilI, double& QoilJ, double& QoilT) {
    SqrtTerms(false, Seri, Model, Rpm, SpeedReg, Gas, Poil, Toil, Ps, K, OilVis, QoilI, QoilJ, QoilT);
}

void CalcOilFeedSqrtTermsAlt(std::string_view Seri, std::string_view Model, double Rpm,
                             std::string_view SpeedReg, std::string_view Gas, double Poil, double Toil,
                             double Ps, double K, double OilVis, double& QoilI, double& QoilJ,
                             double& QoilT) {
    SqrtTerms(true, Seri, Model, Rpm, SpeedReg, Gas, Poil, Toil, Ps, K, OilVis, QoilI, QoilJ, QoilT);
}

void CalcOilFeedByGas(std::string_view Gas, std::string_view Seri, std::string_view Model,
                      std::string_view FlgOilSolu, double Rpm, std::string_view SpeedReg, double LoInd,
                      double Toil, double Poil, double Ps, double K, double OilVis, double& QoilI,
                      double& QoilJ, double& QoilS, double& QoilF, double& QoilTptb, double& QoilMain,
                      double& QoilSide, double& QoilT) {
    // All flows start at 0, since neither set of formulas writes every part: frame 400 leaves
    // QoilS, and the other frames leave the three large-frame parts.
    QoilI = 0.0;
    QoilJ = 0.0;
    QoilS = 0.0;
    QoilF = 0.0;
    QoilTptb = 0.0;
    QoilMain = 0.0;
    QoilSide = 0.0;
    QoilT = 0.0;

    // R134a returns before the gear step, so SpeedReg has no effect on it.
    if (Gas == "R134a") {
        R134aFormulas(Seri, Model, FlgOilSolu, Rpm, LoInd, Toil, Poil, Ps, K, OilVis, QoilI, QoilJ, QoilS,
                      QoilF, QoilTptb, QoilMain, QoilSide, QoilT);
        return;
    }
    GeneralGasFormulas(Gas, Seri, Model, Rpm, LoInd, Toil, Poil, Ps, K, OilVis, QoilI, QoilJ, QoilS, QoilF,
                       QoilTptb, QoilMain, QoilSide, QoilT);
    // Behind a speed-up gear the other gases take 1.56 times every part but QoilI and QoilS.
    if (Gas != "R22" && Gas != "AMMONIA" && SpeedReg != "1.0") {
        // QoilTptb, QoilMain and QoilSide are scaled along with QoilJ, so for frame 400 they still
        // add up to it. The total must be rebuilt last because QoilI is not scaled: parts of 10,
        // 20 and 5 become 10, 31.2 and 7.8, together 49.
        Set(QoilJ, QoilJ * 1.56);
        Set(QoilF, QoilF * 1.56);
        Set(QoilTptb, QoilTptb * 1.56);
        Set(QoilMain, QoilMain * 1.56);
        Set(QoilSide, QoilSide * 1.56);
        Set(QoilT, QoilI + QoilJ + QoilF);
    }
}

void OilFlowLargeFrame(double Poil, double Ps, double base, double OilVis, double exponent, double& QoilTptb,
                       double& QoilMain, double& QoilSide) {
    // The flows follow the pressure difference less 1. Poil = 12 and Ps = 2 give x = 9, and so
    // about 118.2 for QoilMain, 82.4 for QoilSide and 130.5 for QoilTptb. A difference below 1
    // makes x negative, which has no real root.
    const double x = Poil - Ps - 1.0;
    Set(QoilMain, 25.98 * checked::Pow(x, 0.5) + 12.85 * checked::Pow(x, 0.52));
    Set(QoilSide, 25.98 * checked::Pow(x, 0.5) + 1.5 * checked::Pow(x, 0.5));
    Set(QoilTptb, 32.093 * checked::Pow(x, 0.5) + 11.392 * checked::Pow(x, 0.5));
    // The three parts take the same factor. An OilVis of 0 or less skips it, and base and exponent
    // are then not used.
    if (OilVis > 0.0) {
        const double viscosity = checked::Pow(checked::Div(base, OilVis), exponent);
        Set(QoilMain, QoilMain * viscosity);
        Set(QoilSide, QoilSide * viscosity);
        Set(QoilTptb, QoilTptb * viscosity);
    }
}

void AdjustOilFeedByPort(std::string_view Gas, std::string_view Model, double Pd, double Ps, double& QoilI,
                         double& QoilJ, double& QoilF, double& QoilT) {
    const std::string_view frame = FrameOf(Model);
    // X belongs to the injection oil and Y to the other parts. Both are chosen by frame first and
    // then applied by port letter.
    double X = 1.0, Y = 1.0;
    if (frame == "125") {
        const double P = Pd, S = Ps;
        if (Gas == "AMMONIA") {
            // X is a quadratic in suction pressure whose three coefficients are themselves
            // quadratics in Pd. Y depends on Pd alone: for ammonia at Pd = 10 it is 0.143 - 0.622
            // + 1.843, about 1.364.
            X = (0.00013881 * P * P - 0.00661872 * P + 0.0767231) * S * S +
                (0.00037502 * P * P - 0.01053938 * P + 0.0833014) * S +
                (0.00047478 * P * P - 0.03252979 * P + 0.86934682);
            Y = 0.00143176 * P * P - 0.06222437 * P + 1.84281313;
        } else {
            X = (0.00105661 * P * P - 0.03559127 * P + 0.30444325) * S * S +
                (-0.0029503 * P * P + 0.09623458 * P - 0.7800859) * S +
                (0.00323659 * P * P - 0.11909388 * P + 1.49245667);
            Y = 0.00068805 * P * P - 0.03438232 * P + 1.51631464;
        }
        QoilF = 0.0;
    } else if (frame == "160") {
        // Positions 4 to 10, the six-character length code and the port letter, are compared in
        // one piece. Position 11 is left out, so a booster stage gets the same factors as the
        // plain port.
        const std::string_view lengthAndPort = Cut(Model, 4, 7);
        Y = 1.394533;
        if (lengthAndPort == "S     L") {
            X = 0.1219;
        } else if (lengthAndPort == "S     M") {
            // For port M the factor grows with the square of a number over 4: 3 gives 0.542, 3.5
            // gives 0.738 and 4 gives 0.963.
            X = 0.963363 * (3.0 / 4.0) * (3.0 / 4.0);
        } else if (lengthAndPort == "M     L") {
            X = 0.1777;
        } else if (lengthAndPort == "M     M") {
            X = 0.963363 * (3.5 / 4.0) * (3.5 / 4.0);
        } else if (lengthAndPort == "L     L") {
            X = 0.2417;
        } else if (lengthAndPort == "L     M") {
            X = 0.963363 * (4.0 / 4.0) * (4.0 / 4.0);
        } else {
            X = 1.0;
            Y = 1.0;
        }
    } else {
        // Other frames keep their flows unchanged, with QoilF still separate.
        return;
    }

    const std::string_view letter = PortLetterOf(Model);
    if (letter == "L") {
        // Here the injection oil is a share of the other oil, and the value handed in is
        // discarded, so J and F must be scaled first. For "160S" with J = 20 and F = 5 they add up
        // to 34.86 after Y, and 0.1219 of that gives QoilI = 4.25.
        Set(QoilJ, QoilJ * Y);
        Set(QoilF, QoilF * Y);
        Set(QoilI, (QoilJ + QoilF) * X);
    } else if (letter == "M") {
        Set(QoilI, QoilI * X);
        Set(QoilJ, QoilJ * Y);
        Set(QoilF, QoilF * Y);
    } else {
        return;
    }
    // The total is taken while F is still separate. Once QoilJ has absorbed QoilF, the same sum
    // would count F twice, which is also why QoilF is cleared at the end.
    Set(QoilT, QoilI + QoilJ + QoilF);
    Set(QoilJ, QoilJ + QoilF);
    QoilF = 0.0;
}

double CalcOilFeedSmallFrame(std::string_view Model, std::string_view Gas, double Poil, double Ps) {
    // Curve coefficients as fitted, in single precision.
    struct Curve {
        std::string_view frame, gas;
        float e, c, d;
    };
    static constexpr Curve kCurves[] = {
        {"10 ", "R22", -0.21061f, 6.23173f, -13.13792f}, {"10 ", "AMMONIA", -0.1094f, 4.14198f, -5.30257f},
        {"10 ", "R404A", -0.21061f, 6.2317f, -13.1379f}, {"11 ", "R22", -0.11502f, 4.22606f, 3.09728f},
        {"11 ", "AMMONIA", -0.2129f, 6.3709f, -13.714f}, {"11 ", "R404A", -0.11502f, 4.22606f, 3.09728f},
    };
    const std::string_view frame = FrameOf(Model);
    // The single-precision coefficients are widened to double here. Writing them as double
    // constants would shift the last digits of the results. A frame or gas without a curve keeps
    // all three at 0 and gives 0.
    double e = 0.0, c = 0.0, d = 0.0;
    for (const Curve& curve : kCurves) {
        if (curve.frame == frame && curve.gas == Gas) {
            e = curve.e, c = curve.c, d = curve.d;
            break;
        }
    }
    const double x = Poil - Ps;
    // A quadratic in the pressure difference: frame 10 with R22 at x = 10 gives -21.06 + 62.32 -
    // 13.14 = 28.12.
    double total = e * (x * x) + c * x + d;
    if (Gas == "R404A") total = total * 0.826;
    return checked::Finite(total);
}

void CalcOilFeedCompound(std::string_view Seri, std::string_view Model, double Rpm, std::string_view Gas,
                         double Poil, double Toil, double Ps, double K, double OilVis, double& QoilI,
                         double& QoilJ, double& QoilT) {
    // The flows of a single stage are the starting point, taken with gear "1.0" so that the 1.56
    // is not applied; the stage factors below are then put on top.
    SqrtTerms(false, Seri, Model, Rpm, "1.0", Gas, Poil, Toil, Ps, K, OilVis, QoilI, QoilJ, QoilT);
    // "B" and a blank select the two stages. A code that ends before position 11 gives an empty
    // mark, matches neither, and keeps the flows of the square-root rule.
    const std::string_view mark = Cut(Model, 11, 1);
    if (mark == "B") {
        // Nine characters take in the whole length code, so these cases need blanks after the
        // letter. Anything else in those positions falls to the general case, which lowers QoilI
        // alone.
        const std::string_view key = Cut(Model, 1, 9);
        if (key == "160S     ") {
            Set(QoilI, QoilI * 0.6);
            Set(QoilJ, QoilJ * 0.9);
        } else if (key == "160M     " || key == "160L     ") {
            Set(QoilI, QoilI * 0.8);
            Set(QoilJ, QoilJ * 0.9);
        } else {
            Set(QoilI, QoilI * 0.92);
        }
    } else if (mark == " ") {
        // The high stage gets no injection oil.
        QoilI = 0.0;
        // A frame that is not listed, such as " 80", keeps its QoilJ in full.
        const std::string_view frame = FrameOf(Model);
        if (frame == "100") {
            Set(QoilJ, QoilJ * 0.6);
        } else if (frame == "125") {
            Set(QoilJ, QoilJ * 1.0);
        } else if (frame == "160" || frame == "200" || frame == "250" || frame == "320" || frame == "400") {
            Set(QoilJ, QoilJ * 0.65);
        }
    }
    // SqrtTerms formed its total before the stage factors, so it is rebuilt here. A "160S" booster
    // with 50 and 20 ends with 30 + 18 = 48.
    Set(QoilT, QoilI + QoilJ);
}

double OilFactorA(std::string_view Model) {
    return ModelFactor(Model, kFactorA);
}

double OilFactorB(std::string_view Model) {
    return ModelFactor(Model, kFactorB);
}

// The parameters without a name are there for the interface only and are not read or written, so
// QoilTptb, QoilMain and QoilSide keep the caller's values. ErrString is just cleared; an
// arithmetic fault leaves as an exception instead.
void KY_C(std::string& Gas, double& K, std::string& Seri, std::string& Model, std::string& /*Profile*/,
          double& Rpm, std::string& /*SpeedReg*/, double& /*LoInd*/, double& /*Ts*/, double& Toil,
          double& /*Pd*/, double& Ps, double& Poil, std::string& /*FlgOilSolu*/, double& /*OilSH*/,
          double& /*OilSG*/, double& OilVis, bool& /*FlgLim*/, double& QoilI, double& QoilJ,
          double& /*QoilTptb*/, double& /*QoilMain*/, double& /*QoilSide*/, double& QoilT,
          std::string& ErrString) {
    ErrString.clear();
    CalcOilFeedCompound(Seri, Model, Rpm, Gas, Poil, Toil, Ps, K, OilVis, QoilI, QoilJ, QoilT);
}

void KY_T(std::string& Gas, double& K, std::string& Seri, std::string& Model, std::string& Profile,
          double& Rpm, std::string& SpeedReg, double& LoInd, double& /*Ts*/, double& Toil, double& Pd,
          double& Ps, double& Poil, std::string& FlgOilSolu, double& /*OilSH*/, double& /*OilSG*/,
          double& OilVis, bool& /*FlgLim*/, double& QoilI, double& QoilJ, double& QoilS, double& QoilF,
          double& QoilTptb, double& QoilMain, double& QoilSide, double& QoilT, std::string& ErrString) {
    SingleStage(false, Gas, K, Seri, Model, Profile, Rpm, SpeedReg, LoInd, Toil, Pd, Ps, Poil, FlgOilSolu,
                OilVis, QoilI, QoilJ, QoilS, QoilF, QoilTptb, QoilMain, QoilSide, QoilT, ErrString);
}

// For series PN/R this differs from KY_T in two ways: the booster is told by its mark alone, and
// plain ports are scaled by the two factor tables. The other series give the same results in both.
void KY_T2(std::string& Gas, double& K, std::string& Seri, std::string& Model, std::string& Profile,
           double& Rpm, std::string& SpeedReg, double& LoInd, double& /*Ts*/, double& Toil, double& Pd,
           double& Ps, double& Poil, std::string& FlgOilSolu, double& /*OilSH*/, double& /*OilSG*/,
           double& OilVis, bool& /*FlgLim*/, double& QoilI, double& QoilJ, double& QoilS, double& QoilF,
           double& QoilTptb, double& QoilMain, double& QoilSide, double& QoilT, std::string& ErrString) {
    SingleStage(true, Gas, K, Seri, Model, Profile, Rpm, SpeedReg, LoInd, Toil, Pd, Ps, Poil, FlgOilSolu,
                OilVis, QoilI, QoilJ, QoilS, QoilF, QoilTptb, QoilMain, QoilSide, QoilT, ErrString);
}

}  // namespace verko::screwcalc
