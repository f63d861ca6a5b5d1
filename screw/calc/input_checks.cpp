/*
 * Holds typed operating values inside fixed or library-given limits and reports the outcome
 * through a flag string. The fixed checks compare the value directly. The machine-dependent
 * temperature checks convert to a pressure that includes the line drop, let the screw library
 * judge that pressure, and convert a corrected one back, so the drops in ScrewState must be set
 * beforehand. The pressure-mode check starts from gPd and gPs instead and derives gTc and gTe from
 * the corrected pressures. A check that takes a flag resets it to "N" first, so a caller must read
 * the flag before passing it to the next check.
 */
#include "screw/calc/input_checks.h"

#include "platform/appdata/text_columns.h"
#include "screw/calc/engutil_objects.h"
#include "screw/calc/language_texts.h"
#include "screw/calc/model_codes.h"
#include "screw/calc/rilo_calls.h"
#include "screw/calc/velmic_calls.h"

namespace verko::screw {

namespace {

// Matches on the first letter so that "Y2" and "Y3" count as corrected along with "Y".
bool Corrected(std::string_view flag) {
    return flag.starts_with('Y');
}

// A temperature corrected to a limit is never shown above the limit's own temperature.
double RoundedDown(std::int16_t decimals, double value) {
    return RoundDecimals(decimals, value, "Down");
}

}  // namespace

// Every check sets flag strings.

void ClampAt80(std::string& flag, double& value) {
    flag = "N";
    if (value > 80) {
        value = 80;
        flag = "Y";
    }
}

void ClampNegativeToZero(std::string& flag, double& value) {
    flag = "N";
    if (value < 0) {
        value = 0;
        flag = "Y";
    }
}

// Both sides go to the limit: with a limit of 100, a value of -5 becomes 100, not 0.
void ClampToRange(double limit, std::string& flag, double& value) {
    flag = "N";
    if (value > limit || value < 0) {
        value = limit;
        flag = "Y";
    }
}

void CheckSubcoolRange(double tc, double te, std::string& flag, double& sc) {
    flag = "N";
    // The second test works on the typed value, not on the 0 that may have replaced it. With tc
    // 40, te 42 and a typed -1, 42 >= 41 holds and the result is 5; with a typed -3, 42 >= 43
    // fails and the 0 stays.
    const double given = sc;
    if (given < 0) {
        sc = 0;
        flag = "Y";
    }
    // The subcooled liquid would be colder than the evaporating temperature.
    if (te >= tc - given) {
        sc = 5;
        flag = "Y";
    }
}

void CheckNegativeSuctionDischarge(std::string& flag, double& dropSuction, double& dropDischarge) {
    flag = "N";
    // Remembered before the drop is zeroed, because the discharge step needs it to choose between
    // "Ysd" and "Yd".
    const bool suction = dropSuction < 0;
    if (suction) {
        dropSuction = 0;
        flag = "Ys";
    }
    if (dropDischarge < 0) {
        dropDischarge = 0;
        flag = suction ? "Ysd" : "Yd";
    }
}

void CheckLoadIndicator(ScrewState& s, std::string_view series, std::string_view size, std::int16_t highStage,
                        double& load) {
    std::string flag = "N";
    Rilo2Calls(s).SK(series, size, highStage, load, flag);
    if (flag == "Y") ShowMessage(s, 4);
}

void CheckEvaporatingRange(ScrewState& s, std::string_view series, std::string_view size,
                           std::string_view ref, std::string& flag, double& te) {
    flag = "N";
    const double given = te;
    VelmicCalls velmic(s);
    // The suction line lowers the pressure, so the limits are tested on the saturation pressure at
    // te less the drop. The way back to a temperature must add the same drop again.
    double ps = velmic.Zpres(ref, te) - s.gDropSuction;
    Rilo2Calls(s).A_K_KK(s.gInputProtect, series, size, ref, s.gVariantH, flag, ps);
    if (flag == "Y") {
        te = RoundedDown(1, velmic.Ztemp(ref, ps + s.gDropSuction));
    } else if (flag == "RCharc" && s.gInputProtect == 0) {
        te = given;
    }
}

void CheckCondensingRange(ScrewState& s, std::string_view series, std::string_view size, std::string_view ref,
                          std::string& flag, double& tc) {
    flag = "N";
    double given = tc;
    bool heldAt80 = false;
    if (ref == "R134a") {
        ClampAt80(flag, tc);
        if (flag == "Y") {
            // From here 80 stands in for the typed value: a typed 85 comes back as 80 even when
            // input protection is off and the value is restored below.
            given = 80;
            heldAt80 = true;
        }
    }
    VelmicCalls velmic(s);
    double pd = velmic.Zpres(ref, tc) + s.gDropDischarge;
    // The library sets its own flag, so the 80 degC hold alone does not survive.
    Rilo2Calls(s).A_T_KK(s.gInputProtect, series, size, ref, s.gVariantH, flag, pd);
    if (flag == "Y") {
        tc = RoundedDown(1, velmic.Ztemp(ref, pd - s.gDropDischarge));
    } else if (flag == "RCharc" && s.gInputProtect == 0) {
        tc = given;
        if (heldAt80) flag = "RCharc134";
    }
}

void CheckDischargeTemp80(ScrewState& s, std::string& flag, double& pd) {
    flag = "N";
    VelmicCalls velmic(s);
    double t = velmic.Ztemp(s.gRef, pd - s.gDropDischarge);
    ClampAt80(flag, t);
    // pd is rewritten only after a correction, so a pressure within the limit is not altered by a
    // conversion to temperature and back.
    if (flag == "Y") pd = velmic.Zpres(s.gRef, 80) + s.gDropDischarge;
}

void CheckPressureModeLimits(ScrewState& s, CalcScreenModel* screen) {
    VelmicCalls velmic(s);
    Rilo2Calls rilo2(s);
    std::string flag = "N";

    if (s.gRef == "R134a") {
        CheckDischargeTemp80(s, flag, s.gPd);
        if (flag == "Y") ShowMessage(s, 37);
    }

    // Runs after the 80 degC hold, so the library judges the already lowered gPd, and warnings 37
    // and 20 can both appear for one input.
    rilo2.A_T_KK(s.gInputProtect, s.gSeriesH, s.gSizeH, s.gRef, s.gVariantH, flag, s.gPd);
    if (flag == "Y") {
        ShowMessage(s, 20);
    } else if (flag == "RCharc" && screen) {
        screen->txtPd.foreColor = kColourRed;
        screen->txtTc.foreColor = kColourRed;
    }
    // gTc is settled here because the suction check below reuses flag. Rounding applies only at a
    // limit ("Y" or "S"); otherwise gTc keeps the full converted value.
    s.gTc = velmic.Ztemp(s.gRef, s.gPd - s.gDropDischarge);
    if (flag == "Y" || flag == "S") s.gTc = RoundedDown(1, s.gTc);

    rilo2.A_K_KK(s.gInputProtect, s.gSeriesH, s.gSizeH, s.gRef, s.gVariantH, flag, s.gPs);
    if (flag == "Y") {
        ShowMessage(s, 21);
    } else if (flag == "RCharc" && screen) {
        screen->txtPs.foreColor = kColourRed;
        screen->txtTe.foreColor = kColourRed;
    }
    s.gTe = velmic.Ztemp(s.gRef, s.gPs + s.gDropSuction);
    if (flag == "Y" || flag == "S") s.gTe = RoundedDown(2, s.gTe);
}

void CheckOilTempRise(ScrewState& s, std::string& flag, double& rise, double& tc) {
    const double givenRise = rise;
    const double givenTc = tc;
    flag = "N";
    // A raised rise can itself break the 60 degC sum, so that is tested again inside this branch.
    // Rise 10 with tc 50 gives rise 15, then 65 > 60 and tc 45 with "Y2"; rise 20 with tc 45
    // leaves the rise alone and gives tc 40 with "Y3".
    if (rise < 15) {
        rise = 15;
        flag = "Y";
        if (15 + tc > 60) {
            tc = 60 - rise;
            flag = "Y2";
        }
    } else if (rise + tc > 60) {
        // The oil would leave the cooler above 60 degC.
        tc = 60 - rise;
        flag = "Y3";
    }
    // The correction is worked out first and then undone, so "RCharc" appears exactly when
    // protection would have changed something. Both values are restored because "Y2" changes both.
    if (s.gInputProtect == 0 && Corrected(flag)) {
        flag = "RCharc";
        rise = givenRise;
        tc = givenTc;
    }
}

void CheckRefrigerantForModel(std::string_view size, std::string& ref, std::int16_t& answer) {
    const std::string_view head = appdata::text::Left(size, 3);
    // The trailing blank is part of the match, so a size beginning "100" or "110" is not taken for
    // one of these.
    const bool smallFrame = head == "10 " || head == "11 ";
    if (!IsLargeCompoundModel(size) && !smallFrame) return;
    answer = 0;
    const bool allowed = ref == "AMMONIA" || ref == "R22" || ref == "R404A" || ref == "R507A" ||
                         (smallFrame && ref == "R134a");
    if (!allowed) {
        answer = -1;
        ref = DefaultRefrigerant();
    }
}

// The density test comes last so that "RI" overrides both "N" and "R".
std::string RefrigerantKind(ScrewState& s, std::string_view ref) {
    std::string kind = "R";
    for (std::int16_t i = 1; i <= kRefrigerantCount; ++i)
        if (RefrigerantItem(i) == ref) kind = "N";
    // A density of exactly 0 is the library's answer for a refrigerant without liquid data.
    if (VelmicCalls(s).Zdensity(ref, 0) == 0) kind = "RI";
    return kind;
}

void CheckStagePairing(ScrewState& s, std::string_view oldRotor, std::string_view keyH, std::string_view keyL,
                       double rpmH, double rpmL, std::string& flag) {
    flag = "N";
    std::string_view profile;
    if (oldRotor == "N") profile = "O";
    if (oldRotor == "Y") profile = "A";
    // An oldRotor other than "N" or "Y" ends here with the flag at "N", before the library is
    // called.
    if (profile.empty()) return;
    Rilo3Calls rilo3(s);
    const double displacementH = rilo3.RO(keyH, profile, rpmH);
    const double displacementL = rilo3.RO(keyL, profile, rpmL);
    // A low stage that displaces less than the high stage is not refused: whether such a
    // pair may run is still open, so the screen is never locked by this check.
    static_cast<void>(displacementL - displacementH);
}

}  // namespace verko::screw
