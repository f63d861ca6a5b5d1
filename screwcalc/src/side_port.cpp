// Side port and economizer (the side-port members of Rilo1).

#include "screwcalc/src/side_port.h"

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <variant>

#include "platform/runtime/checked_math.h"
#include "platform/runtime/number_semantics.h"

namespace verko::screwcalc {

namespace checked = rt::checked;
using checked::Div;
using checked::Finite;
using checked::Pow;

namespace {

// Characters `start` (1-based) to `start + length - 1` of a code; a short code gives what
// it has, so a code that is too short simply matches no row.
std::string_view Cut(std::string_view code, std::size_t start, std::size_t length) {
    // substr throws when its start lies beyond the end of the text, so such a cut returns empty
    // before it is reached.
    if (start > code.size()) return {};
    return code.substr(start - 1, length);
}
// The fifth character counts: "320L " and "320LL" are separate keys, and a four-character code
// "320L" matches neither because its blank is missing.
std::string_view FrameLengthKey(std::string_view model) {
    return Cut(model, 1, 5);
}
std::string_view FrameLengthKey4(std::string_view model) {
    // Without the fifth character, "320L " and "320LL" fall together as "320L".
    return Cut(model, 1, 4);
}
std::string_view LengthLetter(std::string_view model) {
    return Cut(model, 4, 1);
}
std::string_view LengthPair(std::string_view model) {
    return Cut(model, 4, 2);
}
std::string_view PortLetter(std::string_view model) {
    return Cut(model, 10, 1);
}

// A NaN compares false and would pass through, so callers hand in values already checked by Finite
// or Div.
double Max0(double x) {
    return x < 0 ? 0 : x;
}

struct PortRow {
    std::string_view key;
    double areaMm2;
    double areaRatio;  // relative to frame 160
    double lengthFactor;
    double frameFactor;
};

// Port data by frame-length key (positions 1-5 of the model code).
constexpr PortRow kPortTable[] = {
    {"10 S ", 63.62, 0.2025, 0.8, 0.9506},   //
    {"11 S ", 113.1, 0.36, 0.8, 0.9479},     //
    {"125S ", 132.7, 0.4223, 0.8, 1.125},    //
    {"125L ", 132.7, 0.4223, 1, 1.125},      //
    {"160S ", 314.2, 1, 0.8, 1},             //
    {"160M ", 314.2, 1, 0.89, 1},            //
    {"160L ", 314.2, 1, 1, 1},               //
    {"200S ", 572.6, 1.822, 0.8, 1.07},      //
    {"200M ", 572.6, 1.822, 0.89, 1.07},     //
    {"200L ", 572.6, 1.822, 1, 1.07},        //
    {"250S ", 1256.6, 3.999, 0.8, 0.9502},   //
    {"250M ", 1256.6, 3.999, 0.89, 0.9502},  //
    {"250L ", 1256.6, 3.999, 1, 0.9502},     //
    {"320S ", 2463, 7.839, 0.8, 0.9708},     //
    {"320M ", 2463, 7.839, 0.89, 0.9708},    //
    {"320L ", 2463, 7.839, 1, 0.9708},       //
    {"320LL", 2463, 7.839, 1, 0.9708},       //
    {"400S ", 3318.3, 10.56, 0.8, 0.95},     //
    {"400M ", 3318.3, 10.56, 0.89, 0.95},    //
};
// All factors are 0, so a product with an unknown model becomes 0 without a separate test in the
// callers.
constexpr PortRow kNoPort{"", 0, 0, 0, 0};

// The reference points to constant data of static lifetime, so it stays valid after the call.
const PortRow& PortRowOf(std::string_view model) {
    const std::string_view key = FrameLengthKey(model);
    for (const PortRow& row : kPortTable)
        if (row.key == key) return row;
    return kNoPort;
}

// The numeric value of a Variant argument as the runtime coerces it: an empty Variant is
// 0, a Boolean -1 or 0, a text only when it is a number as a whole.
double NumberOfVariant(const automation::Variant& v) {
    if (std::holds_alternative<std::monostate>(v)) return 0;
    if (auto p = std::get_if<double>(&v)) return *p;
    if (auto p = std::get_if<float>(&v)) return *p;
    if (auto p = std::get_if<std::int16_t>(&v)) return *p;
    if (auto p = std::get_if<std::int32_t>(&v)) return *p;
    if (auto p = std::get_if<bool>(&v)) return *p ? -1.0 : 0.0;
    if (auto p = std::get_if<std::string>(&v)) {
        const char* begin = p->c_str();
        char* end = nullptr;
        // strtod sets errno on a range error but does not clear it on success, so an old ERANGE
        // would otherwise reject a good number.
        errno = 0;
        const double x = std::strtod(begin, &end);
        while (end && *end == ' ') ++end;
        // Trailing blanks were skipped above and strtod skips leading ones, so " 12 " gives 12.
        // "12a" stops before the end, and an empty text leaves end at begin; both go on to the
        // fault.
        const bool whole = end != begin && *end == '\0' && p->find_first_not_of(' ') != std::string::npos;
        if (whole && errno != ERANGE) return Finite(x);
    }
    // Reached by a text that is not a number as a whole and by the Variant types not handled
    // above.
    checked::Fault(rt::FaultKind::InvalidArgument, "argument is not a number");
}

// The decimal number at the start of columns `from`..`to` (1-based) of a coefficient
// text; a slice of blanks reads 0.
double Column(std::string_view text, std::size_t from, std::size_t to) {
    return rt::Val(Cut(text, from, to - from + 1));
}

}  // namespace

double PortArea(std::string_view model) {
    // From mm2 to m2: frame 160 has 314.2 mm2, which gives 3.142e-4 m2.
    return PortRowOf(model).areaMm2 * 1e-6;
}

double PortFactors(bool withAreaRatio, std::string_view model) {
    // For "250L " the product is 0.9502 * 1 = 0.9502, and with the area ratio 0.9502 * 3.999,
    // about 3.80.
    const PortRow& row = PortRowOf(model);
    double f = row.frameFactor * row.lengthFactor;
    if (withAreaRatio) f = f * row.areaRatio;
    return f;
}

void AT(std::string& Gas, std::string& Model, double& Vth, double& Gl, double& Ga, double& dEv, double& dKw) {
    // Both corrections depend on this flow ratio. Dividing first means that Gl = 0 faults before
    // dEv or dKw is written.
    const double r = Div(Ga, Gl);

    // a1 in columns 1-6, a2 in 8-13, a3 in 15-18.
    const std::string_view pair = LengthPair(Model);
    // Column 3 is a blank text whose coefficients read 0, so an unknown length gives dEv = 0. dKw
    // does not depend on the length.
    const int column = pair == "S " ? 0 : pair == "M " ? 1 : (pair == "L " || pair == "LL") ? 2 : 3;
    static constexpr std::string_view kAmmonia[] = {"-.0275 -.0873 1.46", "-.0275 -.0873 1.23",
                                                    "-.0275 -.0873 1.00", "                  "};
    static constexpr std::string_view kR22[] = {"-.0275 -.1041 1.46", "-.0275 -.1041 1.23",
                                                "-.0275 -.1041 1.00", "                  "};
    static constexpr std::string_view kR134a[] = {"-.0275 -.1187 1.46", "-.0275 -.1187 1.23",
                                                  "-.0275 -.1187 1.00", "                  "};
    static constexpr std::string_view kOtherGas[] = {"-.0275 -.1041 1.46", "-.0275 -.1041 1.23",
                                                     "-.0275 -.1041 1.00", "                  "};
    const std::string_view efficiency = Gas == "AMMONIA" ? kAmmonia[column]
                                        : Gas == "R22"   ? kR22[column]
                                        : Gas == "R134a" ? kR134a[column]
                                                         : kOtherGas[column];
    // a3 scales the linear term alone, by length. For ammonia, "M " and r = 0.2: -0.0275 * 0.04 -
    // 0.0873 * 1.23 * 0.2 = -0.0226.
    const double a1 = Column(efficiency, 1, 6), a2 = Column(efficiency, 8, 13),
                 a3 = Column(efficiency, 15, 18);
    dEv = Finite(a1 * Pow(r, 2) + a2 * a3 * r);

    // b1 in columns 1-6, b2 in 8-13.
    const std::string_view power = Gas == "AMMONIA" ? "0.0196 -.0005"
                                   : Gas == "R22"   ? "0.0266 -.0005"
                                   : Gas == "R134a" ? "0.0328 -.0005"
                                                    : "0.0266 -.0005";
    const double b1 = Column(power, 1, 6), b2 = Column(power, 8, 13);
    // A negative r faults at the fractional power, when dEv already holds its new value. For
    // ammonia, r = 0.2 and Vth = 1000 this gives (0.0196 * 0.342 - 0.0005) * 1000, about 6.2.
    dKw = Finite((b1 * Pow(r, 2.0 / 3.0) + b2) * Vth);
}

// Works in percent and returns a fraction that is zero or negative. From load 0.6 up the change
// follows the pressure difference Pm - Pm2, below that the port flow Gm. Example for R22 at load
// 0.8, 2950 rpm and a difference of 1: (9.728 - 13.01) * 1.2 = -3.94 percent, returned as -0.0394.
double ET_TK(std::string Gas, std::string Model, double LoInd, double Vth, double Rpm, double Pm, double Pm2,
             double Gl, double Gm, double Vs) {
    const std::string_view port = PortLetter(Model);
    // Weight of the port letter, used in the ammonia formula. Another letter weighs 0 and so gives
    // no change there.
    const double l = port == "L" ? 0.7 : port == "M" ? 1.0 : port == "H" ? 1.3 : 0;
    double m = 0;
    if (LoInd >= 0.6) {
        const double d = Max0(Finite(Pm - Pm2));
        if (Gas != "AMMONIA") {
            m = Finite((12.16 * LoInd - 13.01) * d * (Rpm / 2950) * 1.2);
        } else {
            double f = Finite(Div(Gl + Gm, Gl) * d);
            // Pow faults on a negative base with the exponent 0.7, so f is held at 0 or above.
            if (!(f > 0)) f = 0;
            // The fourth power makes the change grow quickly at part load: at 0.8 the divisor is
            // 0.4096, so the change is about 2.4 times that at full load.
            m = -Div(Div(1.6 * l * Pow(f, 0.7), Rpm / 3550), Pow(LoInd, 4));
        }
    }
    if (LoInd < 0.6) m = -Finite(Div(Gm * Vs, Vth) * 100);
    // In the formula for the other gases the load factor turns positive above about 1.07. The clip
    // keeps a port from raising the efficiency.
    if (m > 0) m = 0;
    return m / 100;
}

// Added shaft power, zero or positive. Ammonia is calculated as compression work of the port flow
// plus a port term; other gases use fitted lines in load and speed, scaled by the port factors of
// the model.
double ET_JD(std::string Gas, double K, std::string Model, double LoInd, double Rpm, double Ps, double Pd,
             double Pm, double Pm2, double tmpPm2, double Qm2) {
    const double m = Max0(Finite(Pm - tmpPm2));
    const double o = LoInd < 0.6 ? 0.6 : LoInd;
    double W = 0;
    if (Gas != "AMMONIA") {
        const double r = PortFactors(true, Model);
        // Exactly 1 has its own line, which does not use the speed. A load just below 1 takes the
        // part-load lines instead.
        if (LoInd == 1) {
            W = 5.4 * m * r;
        } else {
            // Lines for the two base speeds. At load 0.8 they give 5.692 * m * r at 2950 rpm and,
            // times 1.032, about 5.874 * m * r at 3550 rpm.
            const double w2950 = Finite((9.14 * o - 1.62) * m * r);
            const double w3550 = Finite(w2950 * (1.828 - 0.995 * o));
            if (Rpm == 2950) {
                W = w2950;
            } else if (Rpm == 3550) {
                W = w3550;
            } else if (Rpm < 2950) {
                // Outside the two base speeds the power is proportional to speed, so it joins the
                // base lines without a step; 1475 rpm gives half of w2950.
                W = w2950 * Rpm / 2950;
            } else if (Rpm > 3550) {
                W = w3550 * Rpm / 3550;
            } else {
                // Linear between the base speeds, which are 600 rpm apart: 3250 rpm gives the mean
                // of both.
                W = w2950 + (w3550 - w2950) * (Rpm - 2950) / 600;
            }
        }
        W = Finite(W);
    } else {
        // Port constants: weight r, exponents t and u, built-in volume ratio v of the port.
        struct PortConstants {
            double r, t, u, v;
        };
        const std::string_view port = PortLetter(Model);
        // Another port letter ends in a fault, not in 0, because v = 0 becomes a divisor in w2.
        // ET_TK returns 0 for such a letter.
        const PortConstants c = port == "L"   ? PortConstants{0.8, 4, 0.15, 2.63}
                                : port == "M" ? PortConstants{1, 1.5, 0.22, 3.65}
                                : port == "H" ? PortConstants{1, 1.5, 0.32, 5.8}
                                              : PortConstants{0, 0, 0, 0};
        // Adiabatic compression of the port flow from the mean port pressure [kgf/m2] to Pd.
        const double pMean = Finite((Pm2 + tmpPm2) / 2 * 1e4);
        const double x = Max0(Div(Pd * 1e4, pMean));
        // K = 1 faults here, as K - 1 is a divisor.
        const double w1 =
            Finite(Div(K, K - 1) * (pMean * Qm2 / 60 / 6120) * (Pow(x, Div(K - 1, K)) - 1) * c.r);
        // Under-compression against the built-in volume ratio of the port.
        const double vReq = Pow(Div(Pd, Ps), Div(1, K));
        // g exceeds 1 when the port's built-in ratio is larger than needed, which shrinks the term
        // subtracted in w2. For port M, K = 1.3 and Pd/Ps = 4, vReq is about 2.90 and g about
        // 1.41.
        const double g = c.v > vReq ? Pow(Div(c.v, vReq), c.t) : 1;
        const double w2 =
            Finite(Qm2 * Pm * (Pow(m * Rpm / 3550, c.u) - Div(1.84, c.v * g)) * 1e4 / 3600 * 9.81 * 1e-3);
        W = Finite(w1 + w2);
    }
    // The test comes after the calculation, so inputs that fault do so at low load too.
    if (LoInd < 0.6) return 0;
    return Max0(W);
}

// Change of oil feed, zero or negative, proportional to the pressure difference and the port
// factors. A model without port data gives 0.
double ET_KY(std::string Model, double LoInd, double Ps, double Pm, double Pm2) {
    const double c = Max0(Finite(Pm - Pm2));
    const double e = PortFactors(true, Model);
    double y = 0;
    if (LoInd == 1) {
        // The bracket is negative from a suction pressure of about 0.795 up; below that the final
        // clip returns 0.
        y = Finite((0.48473 - 0.60991 * Ps) * c * e);
    } else {
        // The factor 0.708 - 1.214 * load changes sign near 0.583, so holding the load at 0.6
        // keeps it negative. At 0.8 it is -0.263.
        y = Finite((0.708 * c - 1.214 * c * (LoInd < 0.6 ? 0.6 : LoInd)) * e);
    }
    // The small frames 10 and 11 take no oil-feed change.
    const std::string_view key = FrameLengthKey(Model);
    if (key == "10 S " || key == "11 S ") y = 0;
    return y > 0 ? 0 : y;
}

// Port pressure from the suction pressure, raised by load and by the flow ratio (Gl + Gm) / Gl. At
// load 0.6 the rise is 1 and the flow ratio alone acts. With Ps = 3, load 1, K = 1.3, Gl = 100 and
// Gm = 20 the result is 3 * 1.557 * 1.2, about 5.6.
double ET_EA(double K, double LoInd, double Ps, double Gl, double Gm) {
    if (LoInd >= 0.6) {
        const double rise = Pow(1 + Pow(LoInd - 0.6, 2) * 1.75 * 1.45, K);
        return Div(Finite(Ps * rise * (Gl + Gm)), Gl);
    }
    // Gl is not used at low load, so it may be 0 here.
    return Finite(Ps);
}

double ET_ER(bool FlgTrue, double MW, std::string Model, double Rpm, double Pm, automation::Variant Pm2,
             double Vm) {
    const double A = PortArea(Model);
    // The area ratio is left out because A already carries the port size; including it would count
    // the size twice.
    const double F = PortFactors(false, Model);
    const double c = FlgTrue ? 0.24 : 0.18;
    // With a positive Vm, a Pm at or below Pm2 gives no flow instead of a fault at the root. Vm =
    // 0 faults.
    const double q = Max0(Div(Finite(2 * 9.81 * (Pm - NumberOfVariant(Pm2)) * 1e4), Vm));
    // Vm also divides inside q, so the flow grows with the square root of Vm, not in proportion to
    // it.
    return Finite(3600 * A * F * c * Vm * Pow(MW / 17.03, 0.1) * Pow(Rpm / 3550, 0.5) * checked::Sqrt(q));
}

// Writes the defaults first, then overwrites those for which the frame, gas or port has data. A
// model or gas without a match thus still leaves twelve defined values.
void ET_A(std::string& Gas, double& K, std::string& Model, double& C1, double& C2, double& C3, double& C4,
          double& C5, double& C6, double& C7, double& C8, double& C9, double& C10, double& C11, double& C12) {
    // The defaults are also the coefficients of a gas without a row of its own.
    C1 = 0;
    C2 = 1;
    C3 = Pow(1.45, Pow(K, 2));
    C4 = 1;
    C5 = 0;
    C6 = 0.000768;
    C7 = 0.2412;
    C8 = 0;
    C9 = 0;
    C10 = 0.55;
    C11 = 0;
    C12 = 0.0825;

    struct FlowRow {
        std::string_view key;
        double c1;
    };
    static constexpr FlowRow kFlow[] = {
        {" 80L", 29.81},  {"100L", 38.56},  {"125S", 45.94},   {"125L", 57.42},
        {"160S", 122.17}, {"160M", 137.44}, {"160L", 152.71},  {"200S", 211.53},
        {"200M", 237.97}, {"200L", 264.41}, {"250S", 527.78},  {"250M", 593.76},
        {"250L", 659.73}, {"320S", 1015.3}, {"320M", 1142.21}, {"320L", 1269.12},
    };
    // Four characters are enough here, so "320LL" takes the row "320L". A frame without a row
    // keeps C1 = 0.
    const std::string_view key4 = FrameLengthKey4(Model);
    for (const FlowRow& row : kFlow)
        if (row.key == key4) C1 = row.c1;

    const std::string_view length = LengthLetter(Model);
    const std::string_view port = PortLetter(Model);
    // Ammonia with another length letter matches no branch and keeps the defaults, including the
    // C3 calculated from K.
    if (Gas == "AMMONIA" && (length == "S" || length == "M" || length == "L")) {
        C2 = 0.853;
        C3 = 1.84;
        C4 = port == "L" ? 1.2 : 1;
        if (length == "S") {
            C5 = 0.0028, C6 = 0.00283, C7 = 0.6359;
        } else if (length == "M") {
            C5 = 0.0014, C6 = 0.0018, C7 = 0.4386;
        } else {
            C5 = 0, C6 = 0.000768, C7 = 0.2412;
        }
    } else if (Gas == "R12") {
        C2 = 1.047, C3 = 1.62, C4 = 1, C5 = 0.0028, C6 = 0, C7 = 0.2234;
    } else if (Gas == "R22") {
        C2 = 1, C3 = 1.68, C4 = 1, C5 = 0, C6 = 0.000768, C7 = 0.2412;
    }

    struct PowerRow {
        std::string_view pair;
        double c8, c9, c10, c11, c12;
    };
    static constexpr PowerRow kPower[] = {
        {"SL", 0.0097, 0.02289, 0.55, 0.00905, 0.0825},  //
        {"SM", 0.0127, 0.02907, 0.55, 0.00791, 0.0825},  //
        {"SH", 0.0195, 0.0429, 0.55, 0.00602, 0.0825},   //
        {"ML", 0.0112, 0.02684, 0.55, 0.01206, 0.0825},  //
        {"MM", 0.0146, 0.03418, 0.55, 0.01144, 0.0825},  //
        {"MH", 0.0197, 0.05034, 0.5, 0.0131, 0.0675},    //
        {"LL", 0.0126, 0.0308, 0.55, 0.01507, 0.0825},   //
        {"LM", 0.0164, 0.0393, 0.55, 0.01496, 0.0825},   //
        {"LH", 0.0199, 0.05779, 0.45, 0.02017, 0.0525},  //
    };
    // Length "M" and port "H" give "MH". C10 and C12 differ from the defaults in the rows "MH" and
    // "LH" alone; without a match C8, C9 and C11 stay 0.
    const std::string pair = std::string(length) + std::string(port);
    for (const PowerRow& row : kPower) {
        if (row.pair == pair) {
            C8 = row.c8, C9 = row.c9, C10 = row.c10, C11 = row.c11, C12 = row.c12;
        }
    }
}

}  // namespace verko::screwcalc
