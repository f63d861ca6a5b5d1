// Full-load performance (module modScrewPerformance): S_T for single-stage machines,
// S_C for the stages of compound units, and the routines they share.

#include "screwcalc/src/full_load.h"

#include <array>
#include <string_view>

#include "platform/runtime/checked_math.h"
#include "screwcalc/src/coefficient_records.h"
#include "screwcalc/src/ev_tables.h"
#include "screwcalc/src/model_code.h"
#include "screwcalc/src/small_frames.h"

namespace verko::screwcalc {

namespace checked = rt::checked;

namespace {

constexpr double kPi = 3.14159265359;
// Matched with == against the caller's speed: 2950 and 3550 read their table directly, while 2951
// goes through the interpolation between the two.
constexpr double kSpeed5 = 2950;  // data speeds
constexpr double kSpeed6 = 3550;

double TipSpeed(double diameter, double rpm) {
    return checked::Finite(kPi * diameter * rpm / 60);
}

double Ratio(double a, double b) {
    return checked::Div(a, b);
}

// Writes a letter into position 10 of the caller's model code, as the runtime's replacement
// in place does: a code without a position 10 is refused.
void SetPortLetter(std::string& model, char letter) {
    if (model.size() < 10) checked::Fault(rt::FaultKind::InvalidArgument, "invalid text cut");
    model[9] = letter;
}

// Ports that need no interpolation. "J" and "K" belong here because the factor tables read them as
// "L"; a letter outside this list is treated as variable, and InterpolateByPort leaves "V" in its
// place.
bool IsFixedPort(const std::string& letter) {
    return letter == "L" || letter == "M" || letter == "H" || letter == "J" || letter == "K";
}

// True for frame 400 whatever its length, but for frame 320 only with the length "LL". Length
// codes are padded to six characters, so the blanks in the literal are part of the match.
bool IsLargeFrameFactorModel(const std::string& model) {
    const std::string frame = FrameOf(model);
    return frame == "400" || (frame == "320" && LengthCodeOf(model) == "LL    ");
}

// Interpolation between the ports L, M and H for a variable built-in volume ratio (port
// letter "V"): `at` evaluates the model with the port letter written into position 10.
template <typename Eval>
double InterpolateByPort(std::string& Model, double ViNom, Eval at) {
    // The branches test ViNom while the weights use v. Both agree on the side of 3.65, because
    // EffectiveVi leaves values up to 3.65 alone and only compresses those above. ViNom 3.14 lies
    // halfway between L and M; ViNom 4.725 becomes v = 4.325, halfway between M and H. Below 2.63
    // the weight turns negative and the L-M line is extended.
    const double v = EffectiveVi(ViNom);
    double result = 0;
    if (ViNom == 3.65) {
        SetPortLetter(Model, 'M');
        result = at();
    } else if (ViNom < 3.65) {
        SetPortLetter(Model, 'L');
        const double eL = at();
        SetPortLetter(Model, 'M');
        const double eM = at();
        result = eL + (eM - eL) * (v - 2.63) / (3.65 - 2.63);
    } else if (ViNom > 3.65) {
        SetPortLetter(Model, 'M');
        const double eM = at();
        SetPortLetter(Model, 'H');
        const double eH = at();
        result = eM + (eH - eM) * (v - 3.65) / (5 - 3.65);
    } else {
        // A NaN fails all three comparisons. The return comes before a letter is written, so the
        // model code is unchanged.
        return 0;  // not a number
    }
    // `at` reads the same string the letters are written into, so the code must read "V" again
    // before it goes back. With "M" or "H" left there, the next call would take the model for a
    // fixed port and skip the interpolation.
    SetPortLetter(Model, 'V');
    return checked::Finite(result);
}

// All zeros means no data for the gas; CalcIndicatedPower recognises that by k == 0, so a real row
// needs a nonzero k.
struct PowerCoefficients {
    double A = 0, B = 0, C = 0, k = 0, divisor = 0;
};

// The port letter matters only for natural gas, where J, K and L turn A into 36.5457 * 1.02 =
// 37.2766 and B into 11.2643 * 0.95 = 10.7011. A variable port arrives here as "V" and so gets the
// unscaled row.
PowerCoefficients IndicatedPowerCoefficients(const std::string& gas, const std::string& oilKind,
                                             const std::string& portLetter) {
    if (gas == "R22") return {54.5696, 16.6757, 13.66426, 1.4, 619};
    if (gas == "AMMONIA") return {36.5457, 11.2643, 8.52292, 1.4, 412};
    if (gas == "NATURAL GAS") {
        const bool low = portLetter == "J" || portLetter == "K" || portLetter == "L";
        const double cA = low ? 1.02 : 1;
        const double cB = low ? 0.95 : 1;
        return {36.5457 * cA, 11.2643 * cB, 8.52292, 1.4, 412};
    }
    // R134a has a row only together with an oil kind, spelled wholly in upper or wholly in lower
    // case; "Mo" ends in the zero row.
    if (gas == "R134a") {
        if (oilKind == "MO" || oilKind == "mo") return {61.3643, 16.1089, 4.80722, 1.35, 619};
        if (oilKind == "EO" || oilKind == "eo") return {44.0574, 16.4789, 7.26744, 1.5, 619};
    }
    return {};
}

// The factor multiplies the finished power, and a factor of 0 marks a gas without data. The
// lower-case c scales the built-in pressure ratio inside the formula, unlike the additive constant
// C.
struct BoosterCoefficients {
    double A = 0, B = 0, c = 0, C = 0, factor = 0;
};

BoosterCoefficients BoosterPowerCoefficients(const std::string& gas) {
    if (gas == "AMMONIA" || gas == "NATURAL GAS") return {54.9073, 17.742, 0.95388, 7.4051, 1.05};
    if (gas == "R22") return {54.5696, 17.719, 0.94112, 7.3643, 1};
    return {};
}

// Codes of a model for the record numbering (step 1 of the record route).
RecordCodes RecordCodesOf(const std::string& model, const std::string& recordGas, int q) {
    // Codes that match nothing keep the defaults of RecordCodes; no error is raised here, and
    // CoeffRecordNumber decides whether a record exists.
    RecordCodes c;
    c.q = q;
    if (recordGas == "R12") c.r = 1;
    if (recordGas == "R22") c.r = 2;
    if (recordGas == "AMMONIA") c.r = 3;
    const std::string frame = FrameOf(model);
    if (frame == "125") c.f = 0;
    if (frame == "160") c.f = 1;
    if (frame == "200") c.f = 2;
    if (frame == "250") c.f = 3;
    // Frame 400 has no records of its own and reads those of 320, just as length "LL" reads those
    // of "L" below. CalcRecordPerformance makes up for it with a factor of 1.05 on the power.
    if (frame == "320" || frame == "400") c.f = 4;
    if (frame == " 80" || frame == "100") {
        c.smallFrame = true;
        c.s = frame == "100" ? 1 : 0;
    }
    const std::string length = LengthCodeOf(model);
    if (length == "M     ") c.l = 1;
    if (length == "L     " || length == "LL    ") c.l = 2;
    const std::string port = PortCodeOf(model);
    if (port == "L  ") c.p = 1;
    if (port == "M  ") c.p = 2;
    if (port == "H  ") c.p = 3;
    // The two booster ports set b instead of p, so a record is numbered either by a plain port or
    // by a booster port.
    if (port == "LB ") c.b = 1;
    if (port == "MB ") c.b = 2;
    return c;
}

struct RecordValues {
    RecordForm form = RecordForm::Plain;
    std::array<double, 3> A{};
    std::array<double, 10> B{};
};

// The form comes from the port code, not from the record, so the coefficients are only meaningful
// when n was numbered for that same port. The key text that is read along with them is dropped.
RecordValues ReadRecord(std::int16_t n, const std::string& portCode) {
    RecordValues v;
    std::string key;
    ReadCoeffRecord(n, key, v.A, v.B);
    v.form = RecordFormOfPort(portCode);
    return v;
}

// Tip-speed correction of a volumetric efficiency from a data speed to the speed n.
double TipSpeedCorrection(double ev, double diameter, double dataSpeed, double n) {
    // Scales the loss 1 - ev, not the efficiency itself, by the ratio of the two speed factors.
    // For a diameter of 0.2 m, 2950 rpm has the factor 3.676 and 1475 rpm 2.338, so a loss of 0.1
    // grows to 0.157 and ev 0.9 falls to 0.843.
    return checked::Finite(1 - (1 - ev) * Ratio(TipSpeedFactor(TipSpeed(diameter, dataSpeed)),
                                                TipSpeedFactor(TipSpeed(diameter, n))));
}

// The fixed efficiency line of a compound stage, or nothing when the stage keeps its record's.
bool CompoundStageLine(const std::string& model, const std::string& gas, double Tc, double Pd, double Ps,
                       double& ev) {
    const bool ammonia = gas == "AMMONIA";
    // Evaluates a - (b + slope) * Pd / Ps; the temperature acts only through the slope, so a stays
    // the intercept at every Tc.
    const auto line = [&](double a, double b, double slope) {
        return checked::Finite(a - checked::Div(checked::Finite((b + slope) * Pd), Ps));
    };
    // Frame and padded length code without the port letter, so the lines below hold for every port
    // of a size.
    const std::string head = model.substr(0, 9);
    if (BoosterMarkOf(model) != "B") {
        if (FrameOf(model) != "125") return false;
        // Zero at Tc = 30 and negative below it. Ammonia at Tc = 40 and Pd / Ps = 4 gives 0.82 -
        // (0.0115 + 0.004) * 4 = 0.758.
        const double t = 0.0004 * (Tc - 30);
        ev = ammonia ? line(0.82, 0.0115, t) : line(0.835, 0.0155, t);
        return true;
    }
    // Squared distance from 10, so Tc = 0 and Tc = 20 give the same slope, and the efficiency is
    // highest at Tc = 10 for a given pressure ratio.
    const double t2 = (Tc - 10) * (Tc - 10);
    if (head == "160S     ") {
        ev = ammonia ? line(0.871, 0.00862, 1.346e-5 * t2) : line(0.883, 0.01011, 1.346e-5 * t2);
        return true;
    }
    if (head == "160M     " || head == "160L     ") {
        ev = ammonia ? line(0.89, 0.007, 1.25e-5 * t2) : line(0.9, 0.0085, 1.25e-5 * t2);
        return true;
    }
    // These six sizes share one line. A booster outside the lists, such as frame 320, ends in
    // false and keeps the efficiency from its record.
    static constexpr std::array<std::string_view, 6> kLargeBoosters = {"200S     ", "200M     ", "200L     ",
                                                                       "250S     ", "250M     ", "250L     "};
    for (std::string_view large : kLargeBoosters) {
        if (head != large) continue;
        ev = ammonia ? line(0.92, 0.0054, 1.25e-5 * t2) : line(0.93, 0.007, 1.25e-5 * t2);
        return true;
    }
    return false;
}

}  // namespace

// Compresses the range 3.65 to 5.8 onto 3.65 to 5, so that a nominal 5.8 lands on the port H
// value. The two pieces meet at 3.65 without a step, and the line simply continues beyond 5.8.
double EffectiveVi(double v) {
    if (v <= 3.65) return v;
    return 3.65 + (5 - 3.65) / (5.8 - 3.65) * (v - 3.65);
}

// Used as a quotient of two speeds. It grows with u, so moving to a slower speed enlarges the loss
// and moving to a faster one reduces it.
double TipSpeedFactor(double u) {
    return 1 + 0.08664 * u;
}

// Only the first letter counts, so "LB " and "MB " use the L and M formulas; an empty code or
// another letter gives 0. The formulas are scaled to a displacement of 1210: port L with Pd = 10
// and Ps = 2 gives 17 + 13.38 * 10 + 2 = 152.8 there, and half of that at 605.
double PropanePower(const std::string& portCode, double Pd, double Ps, double Vth) {
    const char letter = portCode.empty() ? '\0' : portCode[0];
    double w = 0;
    if (letter == 'L') w = 17 + (12.8 + 0.29 * Ps) * Pd + Ps;
    if (letter == 'M') w = 87.3 + (8.27 + 0.71 * Ps) * Pd - 0.25 * (Ps - 14) * (Ps - 14);
    if (letter == 'H') w = 220.9 + (5.16 + 0.79 * Ps) * Pd - 1.13 * (Ps - 12.6) * (Ps - 12.6);
    return checked::Finite(w * Vth / 1210);
}

double GearLossAddition(const std::string& model) {
    // The frame written over "123", like the pieces of a model code.
    std::string frame = "123";
    const std::string_view piece = std::string_view(model).substr(0, 3);
    // A short model code leaves digits of the pattern standing: "16" becomes "163", matches no
    // frame and adds 0.
    frame.replace(0, piece.size(), piece);
    if (frame == "125") return 2;
    if (frame == "160") return 3;
    if (frame == "200") return 8;
    if (frame == "250") return 16;
    if (frame == "320") return 20;
    if (frame == "400") return 40;
    return 0;
}

// Rpm must be exactly 2950 or 3550, since SelectVolEffTable gives 0 for other speeds;
// CalcSeriesPerformance sets it before calling. The lambda holds Model by reference and therefore
// sees each port letter that InterpolateByPort writes.
double InterpVolEffByVi(double& ViNom, std::string& GasF, std::string& Model, std::string& FlgOilSolu,
                        double& Rpm, double& Pd, double& Ps) {
    if (IsFixedPort(PortLetterOf(Model))) return SelectVolEffTable(Model, GasF, FlgOilSolu, Rpm, Pd, Ps);
    return InterpolateByPort(Model, ViNom,
                             [&] { return SelectVolEffTable(Model, GasF, FlgOilSolu, Rpm, Pd, Ps); });
}

// Picks the power factor by gas and interpolates it over the ports with the same weights as the
// efficiency. The first value of ModelFactorTable is discarded because it belongs to the
// efficiency.
double InterpModelFactorByVi(std::string& Model, std::string& GasF, double& ViNom) {
    const auto factor = [&] {
        if (GasF == "R134a") {
            double f = 0;
            ModelFactorR134a(Model, f);
            return f;
        }
        double first = 0, second = 0;
        ModelFactorTable(Model, first, second);
        return second;
    };
    if (IsFixedPort(PortLetterOf(Model))) return factor();
    return InterpolateByPort(Model, ViNom, factor);
}

double CalcIndicatedPower(double& ViNom, std::string& GasF, std::string& Model, std::string& FlgOilSolu,
                          double& Rpm, double& Pd, double& Ps) {
    const double VA = CalcRotorDisplacement("A", Model, Rpm);
    const double VO = CalcRotorDisplacement("O", Model, Rpm);
    // Stays 0 at other speeds, which makes the whole power 0; the result is only usable at a data
    // speed.
    double d = 0;
    if (Rpm == kSpeed5) d = 1;
    if (Rpm == kSpeed6) d = 1.01;
    const PowerCoefficients c = IndicatedPowerCoefficients(GasF, FlgOilSolu, PortLetterOf(Model));
    if (c.k == 0) return 0;
    const double v = EffectiveVi(ViNom);
    // The pressure ratio reached by the built-in volume ratio. Since pii = v^k, the two powers
    // below reduce to v^(k-1) and 1/v.
    const double pii = checked::Pow(v, c.k);
    // The first term is the compression up to the built-in ratio, the second corrects for the
    // mismatch with the real one. With v = 2.63 and k = 1.4, pii is about 3.87, so Pd / Ps = 6
    // adds power while Pd / Ps = 3 subtracts some.
    const double w = c.A * Ps * (checked::Pow(pii, (c.k - 1) / c.k) - 1) +
                     c.B * Ps * checked::Pow(pii, -1 / c.k) * (checked::Div(Pd, Ps) - pii) + c.C;
    // VO cancels, leaving the power proportional to VA apart from rounding.
    return checked::Finite(checked::Finite(w * VO / c.divisor * d) * Ratio(VA, VO));
}

// The factor applies to every model for R22, ammonia and natural gas, but for R134a only to the
// large frames. A model without a listed factor thus gets power 0 with the first three gases,
// which CalcSeriesPerformance then treats as no data.
double CalcCorrectedPower(double& ViNom, std::string& GasF, std::string& Model, std::string& FlgOilSolu,
                          double& Rpm, double& Pd, double& Ps) {
    const double p = CalcIndicatedPower(ViNom, GasF, Model, FlgOilSolu, Rpm, Pd, Ps);
    const double f = InterpModelFactorByVi(Model, GasF, ViNom);
    if (GasF == "R22" || GasF == "AMMONIA" || GasF == "NATURAL GAS") return checked::Finite(p * f);
    if (GasF == "R134a") return IsLargeFrameFactorModel(Model) ? checked::Finite(p * f) : p;
    return 0;
}

// GasF and Model are taken by value, and the port letters are written into a further copy, so the
// caller's code keeps its letter. Natural gas is looked up as ammonia.
double CalcBoosterVolEff(double& ViNom, std::string GasF, std::string Model, double& Tc, double& Te,
                         double& Pd, double& Ps, double& Rpm) {
    const std::string gas = GasF == "NATURAL GAS" ? std::string("AMMONIA") : GasF;
    std::string m = Model;
    const std::string letter = PortLetterOf(m);
    if (letter == "J" || letter == "K") SetPortLetter(m, 'L');
    const double VA = CalcRotorDisplacement("A", m, Rpm);
    // ev starts at 0 because CalcRecordPerformance leaves its outputs alone when there is no
    // record. The power it computes is not used; CalcBoosterPower supplies that.
    const auto recordEv = [&] {
        double ev = 0, kw = 0;
        CalcRecordPerformance(m, Rpm, gas, gas, Tc, Te, Pd, Ps, VA, ev, kw);
        return ev;
    };
    // Stays 0 for a port other than L or M with ViNom above 3.65, so no efficiency results there.
    // Up to 3.65 ViNom needs no EffectiveVi, which would return it unchanged.
    double EA = 0;
    const std::string port = PortLetterOf(m);
    if (port == "L" || port == "M") {
        EA = recordEv();
    } else if (ViNom == 3.65) {
        SetPortLetter(m, 'M');
        EA = recordEv();
    } else if (ViNom < 3.65) {
        SetPortLetter(m, 'L');
        const double eL = recordEv();
        SetPortLetter(m, 'M');
        const double eM = recordEv();
        EA = eL + (eM - eL) * (ViNom - 2.63) / (3.65 - 2.63);
    }
    const double VO = CalcRotorDisplacement("O", m, Rpm);
    // The record efficiency refers to the displacement of profile "A". Multiplying by VA / VO
    // keeps the same delivered volume while referring it to "O": 0.85 with VA = 1000 and VO = 1020
    // gives 0.833.
    return checked::Div(checked::Finite(EA * VA), VO);
}

double CalcBoosterPower(double& ViNom, std::string& GasF, std::string& Model, double& Rpm, double& Pd,
                        double& Ps) {
    const double VA = CalcRotorDisplacement("A", Model, Rpm);
    const double VO = CalcRotorDisplacement("O", Model, Rpm);
    double v = EffectiveVi(ViNom);
    // Boosters are calculated with at least the port L ratio, so a smaller ViNom does not lower
    // the built-in pressure ratio any further.
    if (v <= 2.63) v = 2.63;
    const BoosterCoefficients c = BoosterPowerCoefficients(GasF);
    if (c.factor == 0) return 0;
    const double pii = checked::Pow(v, 1.4);
    // Same structure as in CalcIndicatedPower with the exponent fixed at 1.4, except that the
    // built-in ratio is scaled by c.c in the mismatch term.
    const double w = c.A * Ps * (checked::Pow(pii, 0.4 / 1.4) - 1) +
                     c.B * Ps * checked::Pow(pii, -1 / 1.4) * (checked::Div(Pd, Ps) - c.c * pii) + c.C;
    double power = checked::Finite(checked::Finite(w * VO / 619) * Ratio(VA, VO) * c.factor);
    if (IsLargeFrameFactorModel(Model))
        power = checked::Finite(power * InterpModelFactorByVi(Model, GasF, ViNom));
    return power;
}

// Dispatches on the booster mark and, for plain machines, brings the two data speeds to the actual
// one. A mark other than "B" or blank returns with Ev and Kw untouched, so the caller must have
// set them to 0, as S_T does.
void CalcSeriesPerformance(double& ViNom, std::string& GasF, std::string& Model, std::string& FlgOilSolu,
                           double& Rpm, double& Tc, double& Te, double& Pd, double& Ps, double& Ev,
                           double& Kw) {
    const double D = GetRotorDiameter(Model);
    const double u = TipSpeed(D, Rpm);
    const std::string mark = BoosterMarkOf(Model);
    if (mark == "B") {
        Ev = CalcBoosterVolEff(ViNom, GasF, Model, Tc, Te, Pd, Ps, Rpm);
        Kw = CalcBoosterPower(ViNom, GasF, Model, Rpm, Pd, Ps);
        return;
    }
    if (mark != " ") return;

    // Efficiency. Off the data speeds the speed argument itself is set to each data speed in
    // turn and given back afterwards.
    if (Rpm == kSpeed5 || Rpm == kSpeed6) {
        Ev = InterpVolEffByVi(ViNom, GasF, Model, FlgOilSolu, Rpm, Pd, Ps);
    } else {
        const double speed = Rpm;
        Rpm = kSpeed5;
        const double e5 = InterpVolEffByVi(ViNom, GasF, Model, FlgOilSolu, Rpm, Pd, Ps);
        Rpm = kSpeed6;
        const double e6 = InterpVolEffByVi(ViNom, GasF, Model, FlgOilSolu, Rpm, Pd, Ps);
        Rpm = speed;
        // Inside the range the two efficiencies are interpolated linearly, 3250 rpm giving their
        // mean; outside it the nearer data speed is corrected by tip speed.
        if (Rpm < kSpeed5) {
            Ev = TipSpeedCorrection(e5, D, kSpeed5, Rpm);
        } else if (Rpm > kSpeed6) {
            Ev = TipSpeedCorrection(e6, D, kSpeed6, Rpm);
        } else {
            Ev = checked::Finite(e5 + (e6 - e5) * (Rpm - kSpeed5) / (kSpeed6 - kSpeed5));
        }
        // Below a tip speed of 10 no efficiency is given, and the closing lines then clear the
        // power too. The test sits in this branch, so it does not touch the data speeds
        // themselves.
        if (u < 10) Ev = 0;
    }
    if (Ev < 0) Ev = 0;

    // Power.
    if (Rpm == kSpeed5 || Rpm == kSpeed6) {
        Kw = CalcCorrectedPower(ViNom, GasF, Model, FlgOilSolu, Rpm, Pd, Ps);
    } else {
        const double speed = Rpm;
        Rpm = kSpeed5;
        const double p5 = CalcCorrectedPower(ViNom, GasF, Model, FlgOilSolu, Rpm, Pd, Ps);
        Rpm = kSpeed6;
        const double p6 = CalcCorrectedPower(ViNom, GasF, Model, FlgOilSolu, Rpm, Pd, Ps);
        Rpm = speed;
        if (Rpm < kSpeed5) {
            // Outside the data range power is taken as proportional to speed: 1475 rpm gets half
            // of p5.
            Kw = checked::Finite(p5 * Rpm / kSpeed5);
        } else if (Rpm > kSpeed6) {
            Kw = checked::Finite(p6 * Rpm / kSpeed6);
        } else {
            Kw = checked::Finite(p5 + (p6 - p5) * (Rpm - kSpeed5) / (kSpeed6 - kSpeed5));
        }
    }

    // No data at one of the two means no result at all.
    if (Ev == 0) Kw = 0;
    // Runs after the line above, so a zero on either side clears both, and a caller does not see a
    // power without an efficiency or the reverse.
    if (Kw == 0) Ev = 0;
}

// Works from one record and adjusts for speed. gasCompressed only decides whether the propane
// formula applies, while recordGas selects the record, which lets natural gas run on ammonia data.
void CalcRecordPerformance(const std::string& model, double n, const std::string& gasCompressed,
                           const std::string& recordGas, double Tc, double Te, double Pd, double Ps,
                           double Vth, double& Ev, double& Kw) {
    // 2950 itself still reads the lower-speed record; anything above it starts from the 3550 one.
    RecordCodes codes = RecordCodesOf(model, recordGas, n <= kSpeed5 ? 5 : 6);
    const std::optional<std::int16_t> number = CoeffRecordNumber(codes);
    if (!number) return;  // no booster records for R12 and frame 125
    const std::string port = PortCodeOf(model);
    const RecordValues rec = ReadRecord(*number, port);
    Ev = RecordVolEff(rec.form, rec.A, Tc, Pd, Ps);
    Kw = RecordShaftPower(rec.form, rec.B, Tc, Te, Pd, Ps, Vth);

    if (n < kSpeed5) {
        Ev = TipSpeedCorrection(Ev, GetRotorDiameter(model), kSpeed5, n);
    } else if (n > kSpeed6) {
        Ev = TipSpeedCorrection(Ev, GetRotorDiameter(model), kSpeed6, n);
    } else if (n > kSpeed5 && n < kSpeed6) {
        // The power stays that of the 3550 rpm record.
        const double e6 = Ev;
        codes.q = 5;
        // Only q changes, so the numbering must hold a 2950 record wherever it holds a 3550 one;
        // the result is dereferenced without a test.
        const RecordValues rec5 = ReadRecord(*CoeffRecordNumber(codes), port);
        const double e5 = RecordVolEff(rec5.form, rec5.A, Tc, Pd, Ps);
        Ev = checked::Finite(e5 + (e6 - e5) * (n - kSpeed5) / (kSpeed6 - kSpeed5));
    }
    // Replaces the record's power but not its efficiency. It stands before the large-frame factor,
    // so propane power gets the 1.05 as well.
    if (gasCompressed == "PROPANE") Kw = PropanePower(port, Pd, Ps, Vth);
    if (IsLargeFrameFactorModel(model)) Kw = checked::Finite(Kw * 1.05);
}

void CalcPerformanceFromRecord(std::string& Model, double& Rpm, std::string& GasT, std::string& GasF,
                               double& Tc, double& Te, double& Pd, double& Ps, double& Ev, double& Kw,
                               double& Vth) {
    // Admission: the gases, frames, lengths and ports of compound stages.
    const std::string frame = FrameOf(Model);
    const std::string length = LengthCodeOf(Model);
    const std::string port = PortCodeOf(Model);
    const bool gasServed = GasF == "R22" || GasF == "AMMONIA";
    const bool frameServed = frame == " 80" || frame == "100" || frame == "125" || frame == "160" ||
                             frame == "200" || frame == "250" || frame == "320";
    const bool lengthServed = length == "S     " || length == "M     " || length == "L     ";
    const bool portServed = port == "L  " || port == "M  " || port == "H  " || port == "LB " || port == "MB ";
    // A refused stage returns before anything is written: Ev, Kw and Vth keep what the caller put
    // in.
    if (!(gasServed && frameServed && lengthServed && portServed)) return;

    // Set before the record is looked up, so a stage that returns further down still reports its
    // displacement.
    Vth = CalcRotorDisplacement("A", Model, Rpm);
    const double D = GetRotorDiameter(Model);

    const std::string digit = FrequencyDigitOf(Model);
    // The digit in the model code picks the record whatever the speed; only "*" lets the speed
    // decide, with 2950 counted as the lower one.
    int q = 0;
    if (digit == "5") q = 5;
    if (digit == "6") q = 6;
    if (digit == "*") q = Rpm <= kSpeed5 ? 5 : 6;
    const RecordCodes codes = RecordCodesOf(Model, GasF, q);
    if (codes.smallFrame && length != "L     ") return;
    const std::optional<std::int16_t> number = CoeffRecordNumber(codes);
    if (!number) return;  // booster ports of frame 125
    const RecordValues rec = ReadRecord(*number, port);
    Ev = RecordVolEff(rec.form, rec.A, Tc, Pd, Ps);
    Kw = RecordShaftPower(rec.form, rec.B, Tc, Te, Pd, Ps, Vth);

    const bool booster = BoosterMarkOf(Model) == "B";
    const bool ammonia = GasF == "AMMONIA";
    if (!booster) {
        if (frame == "100") Kw = checked::Finite(Kw * 1.01);
        // For frame 125 this comes to about 0.980 of the record's power with ammonia and 0.990
        // with R22.
        if (frame == "125") Kw = checked::Finite(Kw / 0.99 * (ammonia ? 0.97 : 0.98));
    }
    double line = 0;
    // Must come before the speed correction, because the line replaces the record's efficiency as
    // the 2950 rpm value to be corrected.
    if (CompoundStageLine(Model, GasF, Tc, Pd, Ps, line)) Ev = line;

    // Compound stages are corrected from 2950 rpm whatever their frequency digit.
    if (Rpm != kSpeed6) {
        // At 2950 rpm the ratio is 1 and this changes nothing; at 3550 the block is skipped and
        // the efficiency stays as read.
        Ev = TipSpeedCorrection(Ev, D, kSpeed5, Rpm);
        if (booster && Model.substr(0, 9) == "160S     ") {
            // Applied on top of the correction above, so for this size the speed ratio enters
            // twice. At 2950 rpm only the 0.95 remains: an efficiency of 0.80 becomes 1 - 0.95 *
            // 0.20 = 0.81.
            Ev = checked::Finite(
                1 - 0.95 * (1 - Ev) *
                        Ratio(TipSpeedFactor(TipSpeed(D, kSpeed5)), TipSpeedFactor(TipSpeed(D, Rpm))));
        }
    }
    // Comes last and so overrides the frame factors applied to the record's power.
    if (GasT == "PROPANE") Kw = PropanePower(port, Pd, Ps, Vth);
}

// Clears the outputs, then picks the calculation by series and, for PN/R, by profile. A
// combination that matches nothing returns zeros with an empty ErrString, so zeros are the only
// sign of no result.
void S_T(std::string& GasT, std::string& GasF, double& /*K*/, double& /*Z*/, std::string& Seri,
         std::string& Model, std::string& Profile, double& ViNom, double& Rpm, std::string& SpeedReg,
         double& Tc, double& Te, double& /*Ts*/, double& /*Toil*/, double& Pd, double& Ps, double& /*Poil*/,
         std::string& FlgOilSolu, double& /*OilSH*/, double& /*OilSG*/, double& /*OilVis*/, bool& /*FlgLim*/,
         double& Ev, double& Kw, double& Vth, std::string& ErrString) {
    ErrString.clear();
    Ev = 0;
    Kw = 0;
    Vth = 0;
    // A text comparison: "1" or "1.00" also counts as geared.
    const bool gear = SpeedReg != "1.0";
    if (Seri == "TDZ") {
        Vth = CalcRotorDisplacement("O", Model, Rpm);
        CalcSeriesPerformance(ViNom, GasF, Model, FlgOilSolu, Rpm, Tc, Te, Pd, Ps, Ev, Kw);
        if (gear) Kw = checked::Finite(Kw + GearLossAddition(Model));
    } else if (Seri == "PN/R" && Profile == "O") {
        Vth = CalcRotorDisplacement("O", Model, Rpm);
        CalcSeriesPerformance(ViNom, GasF, Model, FlgOilSolu, Rpm, Tc, Te, Pd, Ps, Ev, Kw);
    } else if (Seri == "PN/R" && Profile == "A") {
        Vth = CalcRotorDisplacement("A", Model, Rpm);
        // The test is on GasT, while the other gases are passed on from GasF, which must then
        // already name a gas with records.
        const std::string recordGas = GasT == "NATURAL GAS" ? std::string("AMMONIA") : GasF;
        CalcRecordPerformance(Model, Rpm, GasT, recordGas, Tc, Te, Pd, Ps, Vth, Ev, Kw);
        if (gear) Kw = checked::Finite(Kw + GearLossAddition(Model));
    } else if (Seri == "RW") {
        Vth = CalcRotorDisplacement("O", Model, Rpm);
        CalcSeriesPerformance(ViNom, GasF, Model, FlgOilSolu, Rpm, Tc, Te, Pd, Ps, Ev, Kw);
    } else if (Seri == "10T/11T") {
        Vth = CalcRotorDisplacement(FrameOf(Model) == "10 " ? "Ylu-10T" : "Ylu-11T", Model, Rpm);
        Ev = CalcVolEffSmallFrame(Model, GasF, Rpm, Tc, Pd, Ps);
        Kw = CalcPowerSmallFrame(Model, GasF, Rpm, Tc, Te, Pd, Ps);
    }
}

// Unlike S_T it does not clear Ev and Kw, so a stage that is not served leaves the caller's values
// in them. Vth is passed through a local that starts at 0 and is therefore overwritten on every
// normal return.
void S_C(std::string& GasT, std::string& GasF, double& /*K*/, double& /*Z*/, std::string& /*Seri*/,
         std::string& Model, std::string& /*Profile*/, double& /*ViNom*/, double& Rpm,
         std::string& /*SpeedReg*/, double& Tc, double& Te, double& /*Ts*/, double& /*Toil*/, double& Pd,
         double& Ps, double& /*Poil*/, std::string& /*FlgOilSolu*/, double& /*OilSH*/, double& /*OilSG*/,
         double& /*OilVis*/, bool& /*FlgLim*/, double& Ev, double& Kw, double& Vth, std::string& ErrString) {
    ErrString.clear();
    double vth = 0;
    CalcPerformanceFromRecord(Model, Rpm, GasT, GasF, Tc, Te, Pd, Ps, Ev, Kw, vth);
    Vth = vth;
}

}  // namespace verko::screwcalc
