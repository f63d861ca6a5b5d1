#pragma once
// One working point of S_T and S_C under the arguments' given names, and the readers of
// coefficient records the full-load tests compare against.

#include <array>
#include <cstdint>
#include <string>

#include "screwcalc/src/coefficient_records.h"
#include "screwcalc/src/full_load.h"
#include "screwcalc/src/model_code.h"

namespace verko::screwcalc::test {

inline constexpr double kPi = 3.14159265359;

// All 26 arguments of S_T and S_C, with a working point of series TDZ.
struct Point {
    std::string GasT = "R22", GasF = "R22";
    double K = 1.18, Z = 0;
    std::string Seri = "TDZ", Model = ComposeModelCode("250", "L     ", "M  "), Profile = "O";
    double ViNom = 3.65, Rpm = 2950;
    std::string SpeedReg = "1.0";
    double Tc = 40, Te = -10, Ts = -5, Toil = 50, Pd = 15, Ps = 3, Poil = 18;
    std::string FlgOilSolu = "MO";
    double OilSH = 0.45, OilSG = 0.9, OilVis = 30;
    bool FlgLim = true;
    double Ev = -1, Kw = -1, Vth = -1;
    std::string ErrString = "x";

    Point& At(const std::string& frame, const std::string& length, const std::string& port) {
        Model = ComposeModelCode(frame, length, port);
        return *this;
    }
    void RunST() {
        S_T(GasT, GasF, K, Z, Seri, Model, Profile, ViNom, Rpm, SpeedReg, Tc, Te, Ts, Toil, Pd, Ps, Poil,
            FlgOilSolu, OilSH, OilSG, OilVis, FlgLim, Ev, Kw, Vth, ErrString);
    }
    void RunSC() {
        S_C(GasT, GasF, K, Z, Seri, Model, Profile, ViNom, Rpm, SpeedReg, Tc, Te, Ts, Toil, Pd, Ps, Poil,
            FlgOilSolu, OilSH, OilSG, OilVis, FlgLim, Ev, Kw, Vth, ErrString);
    }
};

inline Point ST(Point p) {
    p.RunST();
    return p;
}

// The fields of record n and its evaluation.
struct Rec {
    std::array<double, 3> A{};
    std::array<double, 10> B{};
};
inline Rec Record(int n) {
    Rec r;
    std::string key;
    ReadCoeffRecord(static_cast<std::int16_t>(n), key, r.A, r.B);
    return r;
}
inline int PlainNumber(int r, int q, int f, int l, int p) {
    return 90 * r + 45 * q + 9 * f + 3 * l + p - 315;
}

inline double TipRatio(double d, double from, double to) {
    return TipSpeedFactor(kPi * d * from / 60) / TipSpeedFactor(kPi * d * to / 60);
}

}  // namespace verko::screwcalc::test
