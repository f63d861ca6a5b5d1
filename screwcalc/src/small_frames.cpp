// Full-load performance of the small frames "10 " and "11 " (module modScrewPerformance).

#include "screwcalc/src/small_frames.h"

#include "platform/runtime/checked_math.h"
#include "screwcalc/src/full_load.h"
#include "screwcalc/src/model_code.h"

namespace verko::screwcalc {

namespace checked = rt::checked;

namespace {

constexpr double kPi = 3.14159265359;
// Record performance is taken at this fixed speed. The actual speed enters afterwards through the
// speed factors, whose polynomials give about 1 at 3550 rpm.
constexpr double kRecordSpeed = 3550;

// Port field: positions 10-11 of the model code.
std::string PortField(const std::string& model) {
    // The field is compared as two characters, so a code that ends at position 10 yields "L" and
    // does not match "L ".
    return model.size() < 10 ? std::string() : model.substr(9, 2);
}

// The record model of a small frame: frame " 80" stands in for "10 ", "100" for "11 ", with
// the record displacement [m3/h]. Other frames have no record model; their gas factors are
// 0, so they have no result either.
bool RecordModel(const std::string& model, std::string& recordModel, double& recordVth) {
    // Three characters replace three, so the length and port keep their positions in the record
    // model. On false both outputs are left untouched.
    const std::string frame = FrameOf(model);
    const std::string rest = model.size() > 3 ? model.substr(3) : std::string();
    if (frame == "10 ") {
        recordModel = " 80" + rest;
        recordVth = 93.1;
        return true;
    }
    if (frame == "11 ") {
        recordModel = "100" + rest;
        recordVth = 183;
        return true;
    }
    return false;
}

}  // namespace

double VolEffSpeedFactorSmall(std::string model, std::string gas, double rpm) {
    const std::string frame = FrameOf(model);
    const double n = rpm;
    // At 3550 rpm this is -0.6658 + 1.8547 - 0.1889 = 1.000.
    if (frame == "10 ") return checked::Finite(-5.28323e-8 * n * n + 5.22452e-4 * n - 0.188884);
    if (frame == "11 ") {
        // A tip speed in m/s, not a factor: about 18.54 at 2950 rpm and 22.3 at 3550. It must not
        // be multiplied into an efficiency; CalcVolEffSmallFrame handles this case apart.
        if (gas == "R404A") return checked::Finite(kPi * 0.12 * n / 60);
        return checked::Finite(-2.93744e-8 * n * n + 2.83565e-4 * n + 0.363534);
    }
    return 0;
}

double VolEffGasFactorSmall(std::string model, std::string gas) {
    const std::string frame = FrameOf(model);
    double f = 0;
    if (frame == "10 ") {
        if (gas == "R22") f = 0.95;
        if (gas == "AMMONIA") f = 0.85;
        if (gas == "R404A") f = PortField(model) == "L " ? 1 : 0.93;
    } else if (frame == "11 ") {
        if (gas == "R22") f = 1;
        if (gas == "AMMONIA") f = 0.915;
        if (gas == "R404A") f = 1;
    }
    // R404A is left without the 1.05. For R22 in frame "10 " the result is 0.95 * 1.05 = 0.9975; a
    // gas without a value stays 0.
    return gas == "R404A" ? f : f * 1.05;
}

double PowerSpeedFactorSmall(std::string model, std::string gas, double rpm) {
    const std::string frame = FrameOf(model);
    const std::string port = PortField(model);
    const double n = rpm;
    if (frame == "10 ") {
        // CalcPowerSmallFrame already scales the R404A power of port "L " by rpm / 2950, so
        // another speed factor would count the speed twice. The same holds for frame "11 ".
        if (gas == "R404A" && port == "L ") return 1;
        return checked::Finite(3.1616e-8 * n * n + 6.21427e-5 * n + 0.38095);
    }
    if (frame == "11 ") {
        if (gas == "R404A") {
            if (port == "M ") return checked::Finite(n / 3550);
            if (port == "L ") return 1;
            return 0;
        }
        return checked::Finite(2.28515e-8 * n * n + 1.5562e-4 * n + 0.159563);
    }
    return 0;
}

// A frame or gas not listed gives 0, which brings the power of CalcPowerSmallFrame to 0.
double PowerGasFactorSmall(std::string model, std::string gas) {
    const std::string frame = FrameOf(model);
    const bool portL = PortLetterOf(model) == "L";
    if (frame == "10 ") {
        if (gas == "R22") return 1.2;
        if (gas == "AMMONIA") return portL ? 1.1 : 0.95;
        if (gas == "R404A") return portL ? 1.05 : 0.536;
    } else if (frame == "11 ") {
        if (gas == "R22") return 1.15;
        if (gas == "AMMONIA") return 1;
        if (gas == "R404A") return portL ? 1.1 : 1;
    }
    return 0;
}

// R404A has its own formulas by port; the other gases take the efficiency of the record model.
// Both are then corrected for speed and gas.
double CalcVolEffSmallFrame(std::string model, std::string gas, double rpm, double Tc, double Pd, double Ps) {
    const std::string frame = FrameOf(model);
    double e = 0;
    if (gas == "R404A") {
        double h = 0, g = 0, f = 0;
        bool known = true;
        if (frame == "10 ") {
            h = 0.84, g = 0.0005, f = 0.029;
        } else if (frame == "11 ") {
            h = 0.93, g = 0.00035, f = 0.035;
        } else {
            // The formula for port "M " uses none of h, g and f, so this flag is what keeps e at 0
            // for other frames.
            known = false;
        }
        const std::string port = PortField(model);
        // With Pd = 18, Ps = 3 and Tc = 40: 0.873 - 18 * 0.0289 / 3, about 0.70.
        if (known && port == "M ")
            e = 0.873 - checked::Div(checked::Finite(Pd * ((Tc - 30) * 0.00064 + 0.0225)), Ps);
        if (known && port == "L ") e = h - checked::Div(checked::Finite(Pd * ((Tc - 30) * g + f)), Ps);
    } else {
        std::string recordModel;
        double recordVth = 0;
        if (RecordModel(model, recordModel, recordVth)) {
            // The evaporating temperature only enters the power, which is not taken here.
            double kw = 0;
            CalcRecordPerformance(recordModel, kRecordSpeed, gas, gas, Tc, -15, Pd, Ps, recordVth, e, kw);
        }
    }
    const double s = VolEffSpeedFactorSmall(model, gas, rpm);
    const double gf = VolEffGasFactorSmall(model, gas);
    if (gas == "R404A" && frame == "11 ") {
        // s is the tip speed of frame 11 here.
        const double bracket = checked::Div(1 + 0.8664 * 18.54, 1 + 0.8664 * s);
        return checked::Finite(1 - (1 - e) * checked::Pow(bracket, 0.75));
    }
    return checked::Finite(e * s * gf);
}

// First finds a base power k, then applies the speed and gas factors. A port without a formula or
// a frame without a record model leaves k at 0.
double CalcPowerSmallFrame(std::string model, std::string gas, double rpm, double Tc, double Te, double Pd,
                           double Ps) {
    const std::string frame = FrameOf(model);
    double k = 0;
    if (gas == "R404A") {
        const std::string port = PortField(model);
        if (port == "M ") {
            const double te = Te + 50;
            // The frame is not tested here; the factors at the end tell the frames apart. Tc = 40
            // and Te = -15 give 257.0 * 1.01 * 175 / 1130, about 40.2.
            k = (124 + (0.02 + 0.00027 * (Tc - 30)) * (te * te) + Tc * (0.91 + 0.043 * Tc)) * 1.01 * 1 * 1 *
                175 / 1130;
        } else if (port == "L ") {
            // With Pd = 18, Ps = 3 and 2950 rpm t is about 11.73, which gives about 18.0 for frame
            // "10 " and 31.1 for frame "11 ".
            const double t =
                (0.2511 + 0.643 * Pd - checked::Div(checked::Finite((0.02087 - 0.0003229 * Pd) * Pd), Ps)) *
                rpm / 2950;
            if (frame == "10 ") k = t * 101 / (66 * 3550 / 3550);
            if (frame == "11 ") k = t * 175 / (66 * 3550 / 3550);
        }
    } else {
        std::string recordModel;
        double recordVth = 0;
        if (RecordModel(model, recordModel, recordVth)) {
            // The fixed pressures reach only the record's efficiency and the propane power.
            double ev = 0;
            CalcRecordPerformance(recordModel, kRecordSpeed, gas, gas, Tc, Te, 13.8, 3.02, recordVth, ev, k);
        }
    }
    return checked::Finite(checked::Finite(k) * PowerSpeedFactorSmall(model, gas, rpm) *
                           PowerGasFactorSmall(model, gas));
}

}  // namespace verko::screwcalc
