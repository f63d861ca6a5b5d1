#include "screwcalc/src/capacity_control.h"

#include <array>
#include <charconv>
#include <cmath>
#include <limits>

#include "platform/runtime/checked_math.h"
#include "screwcalc/src/full_load.h"
#include "screwcalc/src/model_code.h"

namespace verko::screwcalc {

namespace checked = rt::checked;

namespace {

// The double as a single-precision variable holds it: rounded to the nearest single, and an
// infinity of its sign beyond the single range (a plain conversion would be undefined there).
float AsSingle(double x) {
    constexpr double kMax = std::numeric_limits<float>::max();
    if (x > kMax) return std::numeric_limits<float>::infinity();
    if (x < -kMax) return -std::numeric_limits<float>::infinity();
    return static_cast<float>(x);
}

// Full load as the routines that keep the indicator in single precision see it: from
// 1 - 2^-25 upward.
bool AtFullLoadSingle(double loInd) {
    return AsSingle(loInd) >= 1.0f;
}

double Log10(double x) {
    return checked::Finite(checked::Ln(x) / std::log(10.0));
}

// Text character at a 1-based position, '\0' past the end.
char CharAt(std::string_view s, std::size_t position) {
    return position <= s.size() ? s[position - 1] : '\0';
}

// Coefficient texts of the logarithmic law by port letter (capacity, power). The numbers
// stand in fixed columns; a port without data has blank texts, which read as zeros.
struct PortTexts {
    char port;
    std::string_view capacity;
    std::string_view power;
};
constexpr PortTexts kPortTexts[] = {
    {'L', "0.1931 0.02300 0.9015 0.01090 0.5840", "37.143  5.583  14.688 3.7500  -1.19 0.6934"},
    {'M', "0.1984 0.00892 0.9241 0.01092 0.5473", "67.470  2.400  10.313 18.125  10.15 0.6516"},
    {'H', "0.1926 0.00760 0.8896 0.00600 0.5285", "20.345  5.592  7.8130 29.531  20.04 0.3765"},
};
// 1-based first column and width of each number.
struct Column {
    std::size_t first, width;
};
constexpr Column kCapacityColumns[5] = {{1, 6}, {8, 7}, {16, 6}, {23, 7}, {31, 6}};
constexpr Column kPowerColumns[6] = {{1, 6}, {9, 5}, {16, 6}, {23, 6}, {31, 5}, {37, 6}};

// A column slice read as a decimal number: leading blanks skipped, a sign allowed, a blank
// slice reads 0.
double ReadColumn(std::string_view text, Column c) {
    if (c.first > text.size()) return 0;
    std::string_view s = text.substr(c.first - 1, c.width);
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    double sign = 1;
    if (!s.empty() && (s.front() == '-' || s.front() == '+')) {
        if (s.front() == '-') sign = -1;
        s.remove_prefix(1);
    }
    double value = 0;
    std::from_chars(s.data(), s.data() + s.size(), value);
    return sign * value;
}

struct LogLawCoefficients {
    std::array<double, 5> c{};  // capacity c1..c5
    std::array<double, 6> e{};  // power e1..e6
};

// The texts are read once; a port letter without texts gives zeros.
const LogLawCoefficients& CoefficientsOfPort(char port) {
    static const auto table = [] {
        std::array<LogLawCoefficients, std::size(kPortTexts)> t{};
        for (std::size_t i = 0; i < std::size(kPortTexts); ++i) {
            for (std::size_t j = 0; j < 5; ++j)
                t[i].c[j] = ReadColumn(kPortTexts[i].capacity, kCapacityColumns[j]);
            for (std::size_t j = 0; j < 6; ++j) t[i].e[j] = ReadColumn(kPortTexts[i].power, kPowerColumns[j]);
        }
        return t;
    }();
    static const LogLawCoefficients blank{};
    for (std::size_t i = 0; i < std::size(kPortTexts); ++i)
        if (kPortTexts[i].port == port) return table[i];
    return blank;
}

}  // namespace

double PartLoadCapacityCubic(std::string_view Gas, std::string_view Model, double ViNom, double Rpm,
                             double LoInd, double Ps) {
    double P = Ps > 5 ? 5 : Ps;
    if (LoInd >= 1) return 1;
    double d = 0;
    const char length = CharAt(Model, 4);
    if (length == 'L') d = LoInd - 1;
    if (length == 'M' || length == 'S') d = 1.2 * (LoInd - 1);
    if (Gas == "R134a") P = 1.15 * P;
    // Ports J (2.0) and K (2.2) are mapped onto the range of ports L (2.63) to M (3.65).
    double v = EffectiveVi(ViNom);
    if (v <= 2.2) v = 2.63 + (3.65 - 2.63) * (v - 2) / (2.2 - 2);
    const double g = v <= 2.63 ? 0.63 : v - 2;
    const double poly = -0.0248221 * P * P * P + 0.262656 * P * P - 0.948127 * P + 1.98327 + 0.368926 * g -
                        0.00817474 * g * g;
    double pev = 1 + d * poly + 0.67714 * g * d * d + 0.349942 * g * d * d * d -
                 checked::Div(checked::Finite(0.000196419 * (Rpm - 1000) * d), P);
    pev = checked::Finite(pev);
    return pev < 0 ? 0 : pev;
}

double PartLoadPowerFactor(std::string_view Gas, double PEv, double Ps, double LoInd) {
    double P = Ps > 5 ? 5 : Ps;
    if (LoInd >= 1) return 1;
    if (Gas == "R134a") P = 1.15 * P;
    const double pkw = checked::Finite(1 + (PEv - 1) * (-0.0502779 * P * P + 0.336158 * P + 0.134313));
    return pkw > 1 ? 1 : pkw;
}

void PartLoadFactorsByFrame(std::string_view Gas, std::string_view Model, double Ev, double LoInd,
                            double ViNom, double Vth, double Rpm, double Pd, double Ps, double& PEv,
                            double& PKw) {
    PEv = 1;
    PKw = 1;
    if (AtFullLoadSingle(LoInd)) return;
    // Displacement of the old profile over the caller's displacement.
    const double R = checked::Div(CalcRotorDisplacement("A", Model, Rpm), Vth);
    const std::string frame = FrameOf(Model);
    if (frame == "125") {
        // Stepped valve: 75 % and 50 % steps; between 75 % and full load the machine runs full.
        if (LoInd > 0.5 && LoInd <= 0.75) {
            PEv = checked::Finite(0.0125833 * Ps - 0.00297917 * Pd + 0.872375);
            PKw = checked::Finite(0.96752 - 0.00679406 * Ps);
        } else if (LoInd <= 0.5) {
            PEv = checked::Finite(0.0319722 * Ps - 0.0101597 * Pd + 0.609125);
            PKw = checked::Finite(0.777875 - 0.0344167 * Ps + 0.00477083 * Pd);
        }
    } else if (frame == "160") {
        // The cubic of the shorter rotor (factor 1.2), corrected by fits in Ps (uncapped).
        std::string model(Model);
        if (CharAt(model, 4) == 'L') model[3] = 'M';
        PEv = PartLoadCapacityCubic(Gas, model, ViNom, Rpm, LoInd, Ps);
        PKw = PartLoadPowerFactor(Gas, PEv, Ps, LoInd);
        const double u = 100 * LoInd;
        const double Ps2 = Ps * Ps;
        const double sc = checked::Finite((2.9e-7 * Ps2 - 2.15e-6 * Ps + 2.64e-6) * u * u * u +
                                          (-5.744e-5 * Ps2 + 0.00042988 * Ps - 0.00063082) * u * u +
                                          (0.00333472 * Ps2 - 0.02544614 * Ps + 0.04150584) * u +
                                          (-0.0508332 * Ps2 + 0.39300595 * Ps + 0.51144306));
        if (PEv <= 0) {
            PEv = 0;
        } else {
            const double G = checked::Div(checked::Finite(PEv * Ev), R);
            PEv = checked::Finite(PEv * (sc + checked::Div(sc - 1, G)));
        }
        if (PEv > 1) PEv = 1;
        const double sk = checked::Finite((3.4e-7 * Ps2 - 2.4e-6 * Ps + 1.71e-6) * u * u * u +
                                          (-6.443e-5 * Ps2 + 0.0004315 * Ps - 0.00033546) * u * u +
                                          (0.00463481 * Ps2 - 0.02791983 * Ps + 0.01977279) * u +
                                          (-0.13969139 * Ps2 + 0.74252252 * Ps + 0.81457167));
        PKw = checked::Finite(sk * PKw);
        if (PKw > 1) PKw = 1;
    }
}

void PartLoadFactorsFromTexts(std::string_view Model, double LoInd, double Pd, double Ps, double& PEv,
                              double& PKw) {
    const double P = AsSingle(Ps) > 7.0f ? 7 : Ps;
    if (AtFullLoadSingle(LoInd)) {
        PEv = 1;
        PKw = 1;
        return;
    }
    const double d = Log10(11 - 10 * LoInd);
    const LogLawCoefficients& t = CoefficientsOfPort(CharAt(Model, 10));
    const auto& c = t.c;
    const auto& e = t.e;
    // Capacity ratio at LoInd 0.1 (where d = 1).
    const double k = checked::Div(c[0] - checked::Div(checked::Finite(c[1] * Pd), P),
                                  c[2] - checked::Div(checked::Finite(c[3] * Pd), P));
    PEv = checked::Finite(1 - (10.0 / 9.0) * (1 - k) * (1 - LoInd) - c[4] * checked::Sqrt(d) * (1 - d));
    double X = checked::Finite(e[0] + e[1] * (Pd - P));
    const double Y = checked::Finite(e[2] * Pd + e[3] * P + e[4]);
    if (X > 0.65 * Y) X = 0.65 * Y;
    if (checked::Div(X, Y) < k + 0.3) X = checked::Finite((k + 0.3) * Y);
    PKw = checked::Finite(1 - (10.0 / 9.0) * (1 - checked::Div(X, Y)) * (1 - LoInd) -
                          e[5] * d * (Log10(11) - d));
}

void CalcPartLoadFactors(std::string_view Gas, std::string_view Seri, std::string_view Model,
                         std::string_view Profile, double ViNom, double Rpm, double LoInd, double Ev,
                         double Vth, double Pd, double Ps, double& PEv, double& PKw, std::string& ErrString) {
    ErrString.clear();
    if (Seri == "TDZ") {
        PEv = PartLoadCapacityCubic(Gas, Model, ViNom, Rpm, LoInd, Ps);
        PKw = PartLoadPowerFactor(Gas, PEv, Ps, LoInd);
    } else if (Seri == "PN/R") {
        if (Profile == "O" || Profile == "A") PartLoadFactorsFromTexts(Model, LoInd, Pd, Ps, PEv, PKw);
    } else if (Seri == "RW") {
        PartLoadFactorsByFrame(Gas, Model, Ev, LoInd, ViNom, Vth, Rpm, Pd, Ps, PEv, PKw);
    } else if (Seri == "10T/11T") {
        PEv = 1;
        PKw = 1;
    } else if (Seri == "C") {
        PartLoadFactorsFromTexts(Model, LoInd, Pd, Ps, PEv, PKw);
    }
}

double SecantLoadSearch(double Load, const std::function<double(double)>& capacityAt) {
    try {
        int i = 0;
        double x = 0.5;
        double xold = 0, fold = 0;
        for (;;) {
            if (i >= 300) return 0;
            const double f = checked::Finite(capacityAt(x) - Load);
            if (i == 0) {
                xold = x;
                fold = f;
                x = x + 0.02;
                i = 1;
                continue;
            }
            const double xe = x;
            const double df = checked::Finite(f - fold);
            if (df == 0) return 0;
            x = checked::Finite(x - checked::Div(checked::Finite(f * (x - xold)), df));
            if (x > 1) x = 1;
            if (x <= 0) x = 0.001;
            // The result is the point last evaluated, not the new one.
            if (std::fabs(xe - x) <= 0.001) return xe;
            i = i + 1;
            // From the tenth evaluation on the chord keeps the point of the ninth.
            if (i < 10) {
                xold = xe;
                fold = f;
            }
        }
    } catch (const rt::ArithmeticFault&) {
        return 0;
    }
}

double SolveLoadIndicator(std::string_view Gas, std::string_view Seri, std::string_view Model,
                          std::string_view Profile, double ViNom, double Rpm, std::string_view FlgCap,
                          double Load, double Ev, double Vth, double Pd, double Ps) {
    if (Load == 1) return Load;
    if (FlgCap == "N" || FlgCap == "n") return Load;
    // A series without a part-load model leaves these at 0 for every evaluation.
    double pev = 0, pkw = 0;
    std::string err;
    return SecantLoadSearch(Load, [&](double x) {
        CalcPartLoadFactors(Gas, Seri, Model, Profile, ViNom, Rpm, x, Ev, Vth, Pd, Ps, pev, pkw, err);
        return pev;
    });
}

void PartLoadFloorNegative(std::string_view Model, double LoInd, double& Ev, double& Kw) {
    if (AtFullLoadSingle(LoInd)) return;
    if (FrameOf(Model) != "160") return;
    if (Ev < 0) Ev = 0.001;
    if (Kw < 0) Kw = 0.001;
}

void YS_T(std::string& Gas, double& /*K*/, double& /*Z*/, std::string& Seri, std::string& Model,
          std::string& Profile, double& ViNom, double& Rpm, double& Load, std::string& FlgCap, double& Ev,
          double& /*Kw*/, double& Vth, double& /*Ts*/, double& /*Toil*/, double& Pd, double& Ps,
          double& /*Poil*/, std::string& /*FlgOilSolu*/, double& /*OilSH*/, double& /*OilSG*/,
          double& /*OilVis*/, bool& /*FlgLim*/, double& LoInd, double& PEv, double& PKw,
          std::string& ErrString) {
    ErrString.clear();
    LoInd = SolveLoadIndicator(Gas, Seri, Model, Profile, ViNom, Rpm, FlgCap, Load, Ev, Vth, Pd, Ps);
    // Also after a failed search, at LoInd 0; a fault here fails the call.
    CalcPartLoadFactors(Gas, Seri, Model, Profile, ViNom, Rpm, LoInd, Ev, Vth, Pd, Ps, PEv, PKw, ErrString);
}

void H_RW(std::string /*Gas*/, double /*K*/, double /*Z*/, std::string Model, double LoInd, double& /*Ts*/,
          bool& /*FlgLim*/, double& Ev, double& Kw, std::string& ErrString) {
    ErrString.clear();
    PartLoadFloorNegative(Model, LoInd, Ev, Kw);
}

}  // namespace verko::screwcalc
