/*
 * Judges stored values against the machine's limits, so that the result table can mark its cells.
 * The two temperature checks turn a temperature into a saturation pressure, correct it by the
 * suction or discharge drop, let the library judge it and turn a limited pressure back. The others
 * compare a compression pressure, a motor power or a ratio and set gWarnMark on "Y". The check
 * object holds no data of its own; everything passes through ScrewState, so one shared instance is
 * enough.
 */
#include "screw/calc/result_row_checks.h"

#include <cmath>

#include "screw/calc/engutil_objects.h"
#include "screw/calc/model_codes.h"
#include "screw/calc/rilo_calls.h"
#include "screw/calc/velmic_calls.h"

namespace verko::screw {

namespace {

// Columns count from 1: column 11 with length 4 reads offsets 10 to 13. A line that ends early
// gives a shorter or empty view, which matches no four-letter code.
std::string_view Field(std::string_view line, std::size_t column, std::size_t length) {
    if (line.size() <= column - 1) return {};
    return line.substr(column - 1, length);
}
bool RegionJapan(const ScrewState& s) {
    return Field(s.gEnvLine, 11, 4) == "Pjpn";
}
bool UserPcg(const ScrewState& s) {
    return Field(s.gEnvLine, 16, 4) == "Upcg";
}

bool SeriesWithBuiltInCheck(std::string_view series) {
    return series == "TDZ" || series == "PN/R";
}

// "N" is set before the region test, so a skipped check leaves no old "Y" behind. The limit itself
// still passes: with 0.3, 300 / 1000 gives "N" and 310 / 1000 gives "Y". For 0 / 0 the answer is
// "N", since a NaN compares false.
void CheckRatio(ScrewState& s, double numerator, double denominator, double limit, std::string& flag) {
    flag = "N";
    if (!RegionJapan(s) || UserPcg(s)) return;
    if (numerator / denominator > limit) {
        flag = "Y";
        s.gWarnMark = -1;
    }
}

class LimitModuleChecks final : public ResultRowChecks {
  public:
    void CheckEvaporatingRange(ScrewState& s, std::string_view series, std::string_view size,
                               std::string_view refrigerant, std::string& flag, double& te) override {
        flag = "N";
        const double given = te;
        VelmicCalls velmic(s);
        // The drop taken off here is added back before the conversion to a temperature; without
        // the pair a limited temperature would be wrong by the drop.
        double ps = velmic.Zpres(refrigerant, te) - s.gDropSuction;
        Rilo2Calls(s).A_K_KK(s.gInputProtect, series, size, refrigerant, s.gVariantH, flag, ps);
        if (flag == "Y") te = RoundDecimals(1, velmic.Ztemp(refrigerant, ps + s.gDropSuction), "Down");
        if (flag == "RCharc" && s.gInputProtect == 0) te = given;
    }

    void CheckCondensingRange(ScrewState& s, std::string_view series, std::string_view size,
                              std::string_view refrigerant, std::string& flag, double& tc) override {
        flag = "N";
        double given = tc;
        bool above80 = false;
        // The cut comes before the pressure lookup: 85 is checked as 80. `given` is cut too, so
        // the "RCharc" branch below returns 80 and not 85.
        if (refrigerant == "R134a" && tc > 80) {
            tc = 80;
            given = 80;
            above80 = true;
        }
        VelmicCalls velmic(s);
        double pd = velmic.Zpres(refrigerant, tc) + s.gDropDischarge;
        Rilo2Calls(s).A_T_KK(s.gInputProtect, series, size, refrigerant, s.gVariantH, flag, pd);
        if (flag == "Y") tc = RoundDecimals(1, velmic.Ztemp(refrigerant, pd - s.gDropDischarge), "Down");
        if (flag == "RCharc" && s.gInputProtect == 0) {
            tc = given;
            if (above80) flag = "RCharc134";
        }
    }

    std::string CheckOverCompression(ScrewState& s, std::string_view refrigerant, std::string_view port,
                                     double suctionPressure, double dischargePressure, double suctionMassFlow,
                                     double portMassFlow, double load, std::string_view stage) override {
        if (!RegionJapan(s) || UserPcg(s)) return {};
        const bool high = stage == "H" || stage == "h";
        const bool low = stage == "L" || stage == "l";
        switch (s.gCalcKind) {
            case 1:
                if (IsLargeCompoundModel(s.gSizeH)) return {};
                break;
            case 2:
                if (high && !SeriesWithBuiltInCheck(s.gSeriesH)) return {};
                if (low && !SeriesWithBuiltInCheck(s.gSeriesL)) return {};
                break;
            case 3:
                if (!SeriesWithBuiltInCheck(s.gSeriesH)) return {};
                break;
            default:
                break;
        }
        const double k = VelmicCalls(s).Akappa(refrigerant);
        const char letter = port.empty() ? ' ' : port.front();
        double vi = 0;
        if (letter == 'M') {
            vi = 3.65;
        } else if (letter == 'H') {
            vi = 5.8;
        } else if (letter == 'L') {
            vi = s.gCalcKind == 3 ? 2.63 : 2.2;
        } else {
            return "N";
        }
        // Flow entering at the port raises the ratio by total over suction flow: 1000 and 200 turn
        // 3.65 into 4.38. With gInputProtect not 0 this counts only at a load of exactly 1.
        if (s.gCalcKind == 3 && !(load != 1 && s.gInputProtect != 0) &&
            (s.gEconomizer == "Y" || s.gOilCoolD == "Y" || s.gPortLoad > 0))
            vi = (suctionMassFlow + portMassFlow) / suctionMassFlow * vi;
        // With k = 1.2, port "M" and a suction pressure of 2, 3.65 to the power k is about 4.73,
        // so p is about 7.88: a discharge pressure of 7.5 answers "Y", 8 answers "N".
        const double p = std::pow(vi, k) * suctionPressure / 1.2;
        if (p >= dischargePressure) {
            s.gWarnMark = -1;
            return "Y";
        }
        return "N";
    }

    void CheckMotorCapacity(ScrewState& s, std::string_view model, double speed, double power,
                            std::string& flag) override {
        flag = "N";
        if (UserPcg(s)) return;
        Rilo2Calls(s).JD_S(model, speed, power, flag);
        if (flag == "Y") s.gWarnMark = -1;
    }

    void CheckRatioAbove30(ScrewState& s, double numerator, double denominator, std::string& flag) override {
        CheckRatio(s, numerator, denominator, 0.3, flag);
    }
    void CheckRatioAbove20(ScrewState& s, double numerator, double denominator, std::string& flag) override {
        CheckRatio(s, numerator, denominator, 0.2, flag);
    }
};

}  // namespace

ResultRowChecks& ProgramRowChecks() {
    static LimitModuleChecks checks;
    return checks;
}

}  // namespace verko::screw
