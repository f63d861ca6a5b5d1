// Operating-limit checks (the members of Rilo2): pressures, differential pressures, speeds,
// temperatures, load indicator, built-in volume ratio, shaft power and motor rating.

#include "screwcalc/src/limit_checks.h"

#include <string_view>

#include "platform/runtime/checked_math.h"
#include "screwcalc/src/model_code.h"

namespace verko::screwcalc {

namespace checked = rt::checked;

// Every check sets flag strings.

namespace {

// Sums and products of the checks overflow like every other arithmetic of the library.
double Add(double a, double b) {
    return checked::Finite(a + b);
}
double Sub(double a, double b) {
    return checked::Finite(a - b);
}
double Mul(double a, double b) {
    return checked::Finite(a * b);
}

// The first n characters of a code (fewer when it is shorter).
std::string_view Left(std::string_view s, std::size_t n) {
    return s.substr(0, n);
}

// Port letter and booster mark of a 3-character port code.
bool PortLetterIs(std::string_view P, char letter) {
    return !P.empty() && P[0] == letter;
}
bool IsBoosterPort(std::string_view P) {
    return P.size() >= 2 && P[1] == 'B';
}

bool IsSeriesTdzVOrC(std::string_view Seri) {
    return Seri == "TDZ" || Seri == "V" || Seri == "C";
}

bool IsSmallFrame(std::string_view frame) {
    return frame == "10 " || frame == "11 ";
}

// One test of the FlgLim convention on the entry value x. An inclusive limit fires on
// equality too and then reports "S"; a strict one fires only beyond the limit.
void TestMaximum(double x, double limit, bool inclusive, std::string& FlgErr, double& quantity) {
    if (x > limit || (inclusive && x == limit)) {
        FlgErr = x == limit ? "S" : "Y";
        quantity = limit;
    }
}
void TestMinimum(double x, double limit, bool inclusive, std::string& FlgErr, double& quantity) {
    if (x < limit || (inclusive && x == limit)) {
        FlgErr = x == limit ? "S" : "Y";
        quantity = limit;
    }
}
constexpr bool kInclusive = true;
constexpr bool kStrict = false;

// Protection off: a fired limit keeps the caller's value and marks it.
void KeepMarked(bool FlgLim, std::string& FlgErr, double& quantity, double x) {
    if (!FlgLim && !FlgErr.empty() && FlgErr[0] == 'Y') {
        FlgErr = "RCharc";
        quantity = x;
    }
}

// A speed limit fired: its code and the limit.
void SetSpeed(std::string& FlgErr, const char* code, double& Rpm, double limit) {
    FlgErr = code;
    Rpm = limit;
}

// The speed checks append the mark to their code and never hand back a speed of 0 or less.
void KeepSpeedMarked(bool FlgLim, std::string& FlgErr, double& Rpm, double x) {
    if (!FlgLim && !FlgErr.empty() && FlgErr[0] == 'Y') {
        FlgErr += "RCharc";
        Rpm = x;
        if (Rpm <= 0) Rpm = 1;
    }
}

// Pressure ratio of the oil-supply rules of series RW by frame.
double RwPressureRatio(std::string_view D) {
    if (D == "125") return 1.4;
    if (D == "160") return 1.9;
    return 0;
}

}  // namespace

bool A_T_S(std::string& D, std::string& L, double& Pd) {
    return D == "320" && L == "LL    " && Pd > 15;
}

void A_T_KK(bool& FlgLim, std::string& Seri, std::string& D, std::string& /*Gas*/, std::string& /*L*/,
            std::string& FlgErr, double& Pd) {
    FlgErr = "N";
    const double x = Pd;
    if (Seri == "RW") {
        TestMaximum(x, 20, kInclusive, FlgErr, Pd);
        if (D == "125") TestMinimum(x, 7, kStrict, FlgErr, Pd);
    } else if (IsSeriesTdzVOrC(Seri)) {
        if (IsLargeCompoundModel(D)) {
            TestMinimum(x, 9, kInclusive, FlgErr, Pd);
            TestMaximum(x, 20, kInclusive, FlgErr, Pd);
        } else {
            TestMaximum(x, 21, kInclusive, FlgErr, Pd);
        }
    } else if (Seri == "PN/R") {
        TestMaximum(x, 21, kInclusive, FlgErr, Pd);
        if (D == "125") TestMinimum(x, 7, kStrict, FlgErr, Pd);
    } else if (Seri == "10T/11T") {
        TestMinimum(x, 9, kInclusive, FlgErr, Pd);
        TestMaximum(x, 20, kInclusive, FlgErr, Pd);
    }
    KeepMarked(FlgLim, FlgErr, Pd, x);
}

void A_C(std::string& FlgJacket, std::string& FlgOCD, double& Pm, std::string& D, std::string& FlgErr) {
    FlgErr = "N";
    if (IsLargeCompoundModel(D)) {
        // The large models have an intermediate-pressure limit only with jacket or OCD cooling.
        if (Pm > 7 && (FlgJacket == "D" || FlgOCD == "Y")) FlgErr = "YY";
    } else if (Pm > 7) {
        FlgErr = "Y";
    }
}

void A_KY_KK(bool& FlgLim, double& K, std::string& Seri, std::string& D, std::string& L, double& Pd,
             double& Ps, std::string& /*Gas*/, std::string& P, std::string& FlgErr, double& Poil) {
    FlgErr = "N";
    const double entry = Poil;
    double d = Sub(Poil, Pd);
    S_KY_KK(FlgLim, K, Seri, D, L, P, Pd, Ps, FlgErr, d);
    if (FlgErr == "Y") Poil = Add(Pd, d);
    if (!FlgLim && FlgErr == "RCharc") Poil = entry;
}

void Vi(std::string& FlgErr, double& ViNom) {
    FlgErr = "N";
    if (ViNom < 2.63) {
        ViNom = 2.63;
        FlgErr = "Y";
    } else if (ViNom > 5.8) {
        ViNom = 5.8;
        FlgErr = "Y";
    }
}

double SK_RW(double LoInd) {
    return LoInd <= 0.25 ? 0.25 : 0.5;
}

void SK(std::string& Seri, std::string& D, bool& FlgHi, double& LoInd, std::string& FlgErr) {
    // Each step reads the load indicator as the steps before left it.
    FlgErr = "N";
    if (LoInd < 0) {
        LoInd = 0;
        FlgErr = "Y";
    }
    if (LoInd > 1) {
        LoInd = 1;
        FlgErr = "Y";
    }
    if (Seri == "RW" && D == "125") {
        // The slide valve of this frame stops only at 0.5, 0.75 and full load.
        if (LoInd > 0.75 && LoInd < 1) {
            LoInd = 1;
            FlgErr = "Y";
        } else if (LoInd > 0.5 && LoInd < 0.75) {
            LoInd = 0.75;
            FlgErr = "Y";
        } else if (LoInd < 0.5) {
            LoInd = 0.5;
            FlgErr = "Y";
        }
    }
    if (Seri == "C" && FlgHi) {
        // The high stage of these compound units always runs at full load.
        const std::string_view size = Left(D, 4);
        if ((size == "1610" || size == "1612") && LoInd < 1) {
            LoInd = 1;
            FlgErr = "Y";
        }
    }
}

std::string O_T(double& Td, std::string& Seri, std::string& D) {
    double limit = 90;
    if (IsLargeCompoundModel(D))
        limit = 100;
    else if (Seri == "RW")
        limit = 95;
    else if (Seri == "10T/11T")
        limit = 100;
    return Td > limit ? "Y" : "N";
}

// The side ports count as closed up to a load position held in single precision, so that a
// position of exactly 0.6 lies at or below it.
double YS_A() {
    return static_cast<double>(0.6f);
}
double YS_E() {
    return static_cast<double>(0.6f);
}

void O_KY_KK(bool& FlgLim, std::string& D, std::string& FlgErr, double& Toil) {
    FlgErr = "N";
    const double x = Toil;
    const double maximum = IsLargeCompoundModel(D) || IsSmallFrame(FrameOf(D)) ? 70 : 60;
    TestMinimum(x, 30, kStrict, FlgErr, Toil);
    TestMaximum(x, maximum, kStrict, FlgErr, Toil);
    KeepMarked(FlgLim, FlgErr, Toil, x);
}

void S_KY_KK(bool& FlgLim, double& K, std::string& Seri, std::string& D, std::string& L, std::string& P,
             double& Pd, double& Ps, std::string& FlgErr, double& dPoil) {
    FlgErr = "N";
    const double x = dPoil;
    const bool large = IsLargeCompoundModel(D);

    // Maximum.
    if (large || Seri == "10T/11T")
        TestMaximum(x, 0, kStrict, FlgErr, dPoil);
    else
        TestMaximum(x, 4, kStrict, FlgErr, dPoil);

    // Minimum by series; a booster port needs a positive differential pressure.
    const bool booster = IsBoosterPort(P);
    auto raiseToTwo = [&] {
        if (x <= 0) {
            FlgErr = "Y";
            dPoil = 2;
        }
    };
    if (Seri == "10T/11T") {
        TestMinimum(x, -2.5, kStrict, FlgErr, dPoil);
    } else if (Seri == "TDZ" || Seri == "V") {
        if (booster)
            raiseToTwo();
        else
            TestMinimum(x, -0.5, kStrict, FlgErr, dPoil);
    } else if (Seri == "PN/R") {
        if (booster) {
            raiseToTwo();
        } else {
            TestMinimum(x, -0.5, kStrict, FlgErr, dPoil);
            if (L == "LL    ") raiseToTwo();
        }
    } else if (Seri == "RW") {
        // The oil-supply pressure Pd + dPoil has to stay above Ps + 5 and, with port M, above
        // the pressure Ps * r^K + 1 where that is higher.
        const double lifted = Mul(Ps, checked::Pow(RwPressureRatio(D), K));
        const double R = Add(lifted, 1);
        auto keepFiveAbove = [&] {
            if (Add(Pd, x) <= Add(Ps, 5)) {
                FlgErr = "Y";
                dPoil = Sub(Add(Ps, 5.1), Pd);
            }
        };
        if (PortLetterIs(P, 'L')) {
            keepFiveAbove();
        } else if (PortLetterIs(P, 'M')) {
            if (Add(Ps, 5) >= R) {
                keepFiveAbove();
            } else if (Add(Pd, x) <= R) {
                FlgErr = "Y";
                dPoil = Sub(Add(lifted, 1.1), Pd);
            }
        }
    } else if (Seri == "C") {
        if (large)
            TestMinimum(x, 0, kStrict, FlgErr, dPoil);
        else
            TestMinimum(x, -0.5, kStrict, FlgErr, dPoil);
    }
    KeepMarked(FlgLim, FlgErr, dPoil, x);
}

bool JD_H(std::string Model, std::string FlgMotor, double Kw) {
    if (!IsLargeCompoundModel(Model) || FlgMotor == "O") return false;
    double rating = 0;
    if (FlgMotor == "22H")
        rating = 25;
    else if (FlgMotor == "27H")
        rating = 30;
    else if (FlgMotor == "37H")
        rating = 44;
    return Kw > rating;
}

void JD_S(std::string& Model, double& Rpm, double& Kw, std::string& FlgErr) {
    FlgErr = "N";
    if (Left(Model, 2) != "32") return;
    double limit;
    if (Rpm == 2950)
        limit = 1120;
    else if (Rpm == 3550)
        limit = 1350;
    else  // the straight line through both data speeds, also outside them
        limit = Add(1120, checked::Div(Mul(1350 - 1120, Sub(Rpm, 2950)), 3550 - 2950));
    if (Kw > limit) FlgErr = "Y";
}

void S_S_KK(bool& FlgLim, double& K, std::string& Seri, std::string& D, double& Ps, double& dPoil,
            std::string& P, std::string& FlgErr, double& Pd) {
    FlgErr = "N";
    if (IsBoosterPort(P)) return;
    const double x = Pd;
    const double Po = Add(x, dPoil);  // oil-supply pressure
    if (Seri == "RW") {
        if (D == "160" && PortLetterIs(P, 'M')) {
            const double lifted = Mul(Ps, checked::Pow(1.9, K));
            const double R = Add(lifted, 1);
            if (Add(Ps, 5) >= R) {
                if (Sub(Po, Ps) <= 5) {
                    FlgErr = "Y";
                    Pd = Sub(Add(Ps, 5.01), dPoil);
                }
            } else if (Po <= R) {
                FlgErr = "Y";
                Pd = Sub(Add(lifted, 1.01), dPoil);
            }
        } else if (D == "160") {
            if (Sub(Po, Ps) <= 5) {
                FlgErr = "Y";
                Pd = Sub(Add(Ps, 5.1), dPoil);
            }
        } else if (Sub(x, Ps) < 5) {
            FlgErr = "Y";
            Pd = Add(Ps, 5);
        }
    } else if (Seri == "10T/11T") {
        if (Sub(x, Ps) < 3.5) {
            FlgErr = "Y";
            Pd = Add(Ps, 3.5);
        }
    } else {
        const double minimum = IsLargeCompoundModel(D) ? 8 : dPoil > 0 ? 5 : 7;
        if (Sub(x, Ps) < minimum) {
            FlgErr = "Y";
            Pd = Add(Ps, minimum);
        }
    }
    KeepMarked(FlgLim, FlgErr, Pd, x);
}

void K_N_KK(bool& FlgLim, std::string& Compound, std::string& FlgErr, double& Rpm) {
    FlgErr = "N";
    const double x = Rpm;
    const bool large = IsLargeCompoundModel(Compound);
    const std::string_view size = Left(Compound, 4);
    if (large) {
        if (x < 1500) SetSpeed(FlgErr, "Y4", Rpm, 1500);
    } else if (x < 1450) {
        SetSpeed(FlgErr, "Y1", Rpm, 1450);
    }
    if (large) {
        if (x > 4200) SetSpeed(FlgErr, "Y5", Rpm, 4200);
    } else if (size == "1610" || size == "2016") {
        if (x > 4000) SetSpeed(FlgErr, "Y6", Rpm, 4000);
    } else if (size == "2520" || size == "3225" || size == "4032") {
        if (x > 3600) SetSpeed(FlgErr, "Y3", Rpm, 3600);
    } else if (x > 4500) {
        SetSpeed(FlgErr, "Y2", Rpm, 4500);
    }
    KeepSpeedMarked(FlgLim, FlgErr, Rpm, x);
}

void A_K_KK(bool& FlgLim, std::string& Seri, std::string& D, std::string& Gas, std::string& L,
            std::string& FlgErr, double& Ps) {
    FlgErr = "N";
    const double x = Ps;

    double minimum = 0.2;
    if (IsLargeCompoundModel(D)) {
        if (Gas == "R404A")
            minimum = 0.2986;
        else if (Gas == "R507A")
            minimum = 0.3165;
        else
            minimum = 0.4;
    } else if (Seri == "10T/11T") {
        minimum = 1.0;
    }
    TestMinimum(x, minimum, kInclusive, FlgErr, Ps);

    if (Seri == "RW" || Seri == "10T/11T") {
        TestMaximum(x, 7, kInclusive, FlgErr, Ps);
    } else if (IsSeriesTdzVOrC(Seri)) {
        TestMaximum(x, IsLargeCompoundModel(D) ? 2 : 7, kInclusive, FlgErr, Ps);
    } else if (Seri == "PN/R") {
        TestMaximum(x, 7, kInclusive, FlgErr, Ps);
        if (L == "LL    ") TestMaximum(x, 6, kInclusive, FlgErr, Ps);
    }
    KeepMarked(FlgLim, FlgErr, Ps, x);
}

void K_T_KK(bool& FlgLim, std::string& D, std::string& L, std::string& FlgErr, double& Rpm) {
    FlgErr = "N";
    const double x = Rpm;
    const std::string frame = FrameOf(D);
    const bool small = IsSmallFrame(frame);
    if (frame == "125" || small) {
        if (x < 1500) SetSpeed(FlgErr, "Y4", Rpm, 1500);
    } else if (x < 1450) {
        SetSpeed(FlgErr, "Y1", Rpm, 1450);
    }
    if (frame == "320" || frame == "400") {
        if (x > 3600) SetSpeed(FlgErr, "Y3", Rpm, 3600);
    } else if (small) {
        if (x > 4200) SetSpeed(FlgErr, "Y8", Rpm, 4200);
    } else if (x > 4500) {
        SetSpeed(FlgErr, "Y2", Rpm, 4500);
    }
    if (L == "LL    ") {
        // The longest rotor runs only at its fixed speeds.
        const double s = Rpm;
        if (s != 1450 && s != 1750 && s != 2950 && s != 3550) {
            Rpm = 2950;
            if (FlgErr == "N")
                FlgErr = "Y5";
            else if (FlgErr == "Y3")
                FlgErr = "Y7";
        }
    }
    KeepSpeedMarked(FlgLim, FlgErr, Rpm, x);
}

void P_RW(std::string& Gas, double& K, std::string& D, double& Pd, double& Ps, bool& Pump, double& dPoil) {
    Pump = false;
    double k = K;
    if (Gas == "AMMONIA")
        k = 1.31;
    else if (Gas == "R22")
        k = 1.184;
    const double lifted = Mul(Ps, checked::Pow(RwPressureRatio(D), k));
    if (Add(Pd, dPoil) <= Add(lifted, 1)) {
        Pump = true;
        dPoil = Sub(Add(lifted, 1.1), Pd);
    }
}

void O_K_KK(bool& FlgLim, std::string& /*Seri*/, std::string& /*D*/, std::string& FlgErr, double& Ts) {
    FlgErr = "N";
    const double x = Ts;
    TestMinimum(x, -50, kStrict, FlgErr, Ts);
    KeepMarked(FlgLim, FlgErr, Ts, x);
}

void HR_OI(std::string& /*Seri*/, std::string& /*Model*/, double& OF, std::string& FlgErr) {
    FlgErr = "N";
    if (OF < 0) {
        OF = 0;
        FlgErr = "Y";
    }
    if (OF > 1) {
        OF = 1;
        FlgErr = "Y";
    }
}

void YS_RW(std::string& Seri, std::string& D, std::string& FlgCap, std::string& FlgErr) {
    // Frame 125 of series RW has no capacity control.
    FlgErr = "N";
    if ((FlgCap == "Y" || FlgCap == "y") && Seri == "RW" && D == "125") {
        FlgCap = "N";
        FlgErr = "Y";
    }
}

}  // namespace verko::screwcalc
