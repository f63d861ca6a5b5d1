// The limit checks that run before each calculation on the two screens.

#include <QAction>
#include <QComboBox>
#include <QLineEdit>

#include "screw/calc/engutil_objects.h"
#include "screw/calc/input_checks.h"
#include "screw/calc/language_texts.h"
#include "screw/calc/model_codes.h"
#include "screw/calc/package_dialog.h"
#include "screw/calc/program_state.h"
#include "screw/calc/rilo_calls.h"
#include "screw/calc/units.h"
#include "screw/calc/velmic_calls.h"
#include "screw/screens/calc_screen.h"
#include "screw/screens/dialogs/frmQKDini.h"
#include "screw/screens/form_tables.h"
#include "screw/screens/screen_rules.h"
#include "screw/screens/screens.h"

namespace verko::screw {

namespace {

// Answers such as "Y", "Y2" or "Y5" count as corrected. An empty answer and the "RCharc" ones do
// not.
bool Corrected(const std::string& flag) {
    return !flag.empty() && flag.front() == 'Y';
}

// The length is tested first because size() - 6 would wrap round for a shorter text. "RCharc"
// matches, with or without something before it, but "RCharc134" does not, as it ends in other
// characters.
bool EndsWithRCharc(const std::string& flag) {
    return flag.size() >= 6 && flag.compare(flag.size() - 6, 6, "RCharc") == 0;
}

}  // namespace

// Turns the answer of a speed check into a colour or messages. The same code can mean different
// texts: "Y5" shows 52 for a compound machine and 38 otherwise, and "Y6" shows one message there
// but two here. "Y7" and "Y8" show nothing for a compound machine.
void CalcScreen::HandleSpeedAnswer(const std::string& answer, const std::string& combo, bool compoundMachine,
                                   double speed) {
    QComboBox* box = Combo(combo);
    if (EndsWithRCharc(answer)) {
        SetForeColour(*box, kRed);
    } else if (answer == "Y1") {
        ShowMessage(s_, 6);
    } else if (answer == "Y2") {
        ShowMessage(s_, 7);
    } else if (answer == "Y3") {
        ShowMessage(s_, 8);
    } else if (answer == "Y4") {
        ShowMessage(s_, 9);
    } else if (answer == "Y5") {
        ShowMessage(s_, compoundMachine ? 52 : 38);
    } else if (answer == "Y6") {
        if (compoundMachine) {
            ShowMessage(s_, 68);
        } else {
            ShowMessage(s_, 6);
            ShowMessage(s_, 38);
        }
    } else if (answer == "Y7" && !compoundMachine) {
        ShowMessage(s_, 8);
        ShowMessage(s_, 38);
    } else if (answer == "Y8" && !compoundMachine) {
        ShowMessage(s_, 52);
    }
    // This comes last, so green replaces a red set above when the speed is exactly 2950 or 3550.
    if (speed == 2950 || speed == 3550) SetForeColour(*box, kGreen);
}

// Checks one stage's speed. The speed goes by reference, so the value left after the library call
// is the one tested for green.
void CalcScreen::CheckSpeed(std::string_view size, std::string_view variant, const std::string& combo,
                            double& speed) {
    QComboBox* box = Combo(combo);
    const std::uint32_t colour = ForeColour(*box);
    // Only the two colours that a check sets are taken back; any other colour stays.
    if (colour == kRed || colour == kGreen) SetForeColour(*box, kBlack);
    std::string answer;
    Rilo2Calls(s_).K_T_KK(s_.gInputProtect, size, variant, answer, speed);
    HandleSpeedAnswer(answer, combo, false, speed);
}

// Locks the speed combo for a "10T/11T" machine in mode "H" or "F" and frees it for another series
// or mode "O". With "10T/11T" and any other mode the combo stays as it was.
void CalcScreen::FixSpeedForSeries(const std::string& combo) {
    QComboBox* box = Combo(combo);
    if (s_.gSeriesH == "10T/11T" && (s_.gQKDMode == "H" || s_.gQKDMode == "F")) {
        // Frequency "5" gives 2950 and "6" gives 3550. Any other value keeps the present speed,
        // yet the combo is locked all the same.
        if (s_.gQKDFrequency == "5")
            s_.gRpmH = 2950;
        else if (s_.gQKDFrequency == "6")
            s_.gRpmH = 3550;
        // The old value is put back rather than -1, because a caller such as OutlinePick may
        // already have set mEditWatch to 0 for its whole run.
        const std::int16_t watch = mEditWatch;
        mEditWatch = 0;
        // The cast to a whole number makes the text "2950"; without it std::to_string would write
        // "2950.000000".
        box->setEditText(FromUtf8(std::to_string(static_cast<long>(s_.gRpmH))));
        mEditWatch = watch;
        box->setEnabled(false);
    } else if (s_.gSeriesH != "10T/11T" || s_.gQKDMode == "O") {
        if (!box->isEnabled()) box->setEnabled(true);
    }
}

// Checks the working point shared by both screens and may change the module-level values. With
// mPressureInput at -1 the pressures lead; otherwise the temperatures are checked first and the
// pressures are worked out from them. The discharge side, superheat, subcooling and oil checks
// follow and use the values as corrected so far.
void CalcScreen::CheckOperatingLimits(bool oilTempCheck) {
    VelmicCalls v(s_);
    Rilo2Calls rilo2(s_);
    // A red left by the last check goes back to black: this run decides again.
    for (const char* name : {"txtTc", "txtPd", "txtTe", "txtPs"})
        if (ForeColour(*Box(name)) == kRed) SetForeColour(*Box(name), kBlack);

    std::string flag;
    if (mPressureInput == -1) {
        // The typed pressures stand; the temperatures follow from them.
        CalcScreenModel model;
        // The check works on a plain model, not on the widgets. The colours are copied in first
        // because all four are written back afterwards, and a box the check leaves alone must keep
        // its colour.
        model.txtTc.foreColor = static_cast<std::int32_t>(ForeColour(*Box("txtTc")));
        model.txtPd.foreColor = static_cast<std::int32_t>(ForeColour(*Box("txtPd")));
        model.txtTe.foreColor = static_cast<std::int32_t>(ForeColour(*Box("txtTe")));
        model.txtPs.foreColor = static_cast<std::int32_t>(ForeColour(*Box("txtPs")));
        CheckPressureModeLimits(s_, &model);
        SetForeColour(*Box("txtTc"), static_cast<std::uint32_t>(model.txtTc.foreColor));
        SetForeColour(*Box("txtPd"), static_cast<std::uint32_t>(model.txtPd.foreColor));
        SetForeColour(*Box("txtTe"), static_cast<std::uint32_t>(model.txtTe.foreColor));
        SetForeColour(*Box("txtPs"), static_cast<std::uint32_t>(model.txtPs.foreColor));
    }
    // The oil temperature rise is checked only on the single-stage screen with gOilCoolA at "Y".
    if (!compound_ && s_.gOilCoolA == "Y") {
        CheckOilTempRise(s_, flag, s_.gOilTempRise, s_.gTc);
        if (flag == "Y")
            ShowMessage(s_, 10);
        else if (flag == "Y2")
            ShowMessage(s_, 11);
        else if (flag == "Y3")
            ShowMessage(s_, 12);
    }

    // In pressure mode the value of gPs stands; in temperature mode p is worked out again from gTe
    // below.
    double p = s_.gPs;
    if (mPressureInput != -1) {
        // The flag is shared by the checks. Clearing it keeps the answer of the oil check from
        // being read as this one's.
        flag.clear();
        CheckCondensingRange(s_, s_.gSeriesH, s_.gSizeH, s_.gRef, flag, s_.gTc);
        if (flag == "Y") {
            ShowMessage(s_, 13);
            s_.gTc = RoundDecimals(1, s_.gTc, "Down");
        } else if (flag == "RCharc") {
            SetForeColour(*Box("txtTc"), kRed);
        } else if (flag == "RCharc134") {
            // This answer does both: it marks the box red like "RCharc" and also reports and
            // rounds like "Y".
            SetForeColour(*Box("txtTc"), kRed);
            ShowMessage(s_, 37);
            s_.gTc = RoundDecimals(1, s_.gTc, "Down");
        }
        flag.clear();
        CheckEvaporatingRange(s_, s_.gSeriesH, s_.gSizeH, s_.gRef, flag, s_.gTe);
        if (flag == "Y") {
            ShowMessage(s_, 14);
            s_.gTe = RoundDecimals(2, s_.gTe, "Down");
        } else if (flag == "RCharc") {
            SetForeColour(*Box("txtTe"), kRed);
        }
        // Must follow the two range checks, since they may have changed gTc and gTe. The discharge
        // loss is added and the suction loss taken off: Zpres values of 12 and 3 with losses of
        // 0.2 and 0.1 give gPd = 12.2 and p = 2.9.
        s_.gPd = v.Zpres(s_.gRef, s_.gTc) + s_.gDropDischarge;
        p = v.Zpres(s_.gRef, s_.gTe) - s_.gDropSuction;
    }

    flag.clear();
    rilo2.S_S_KK(s_.gInputProtect, v.Akappa(s_.gRef), s_.gSeriesH, s_.gSizeH, p, s_.gDPoil, s_.gPortH, flag,
                 s_.gPd);
    if (Corrected(flag)) {
        ShowMessage(s_, 15);
        // The corrected gPd now leads, so this reverses the sum above: 12.2 less a loss of 0.2
        // gives gTc at 12. Without it temperature and pressure would no longer belong together.
        // The oil pressure is moved along with gPd.
        s_.gTc = v.Ztemp(s_.gRef, s_.gPd - s_.gDropDischarge);
        s_.gPoil = s_.gPd + s_.gDPoil;
        // Keeps gTc plus the rise at 60: with gTc at 35 the rise becomes 25.
        if (!compound_ && s_.gOilCoolA == "Y") s_.gOilTempRise = 60 - s_.gTc;
    } else if (flag == "RCharc") {
        // Both boxes describe the discharge side, so both turn red.
        SetForeColour(*Box("txtTc"), kRed);
        SetForeColour(*Box("txtPd"), kRed);
    }

    ClampNegativeToZero(flag, s_.gSh);
    if (flag == "Y") ShowMessage(s_, 28);
    MenuEntryModel superheat{Item("mnuSh")->isChecked(), Item("mnuSh")->isEnabled()};
    CheckSuperheatOption(s_, superheat);
    // The superheat entry can be used only while there is a superheat above 0.
    SetItemEnabled("mnuSh", s_.gSh > 0);
    // The range depends on gTc and gTe, so this has to stay behind the corrections of both.
    CheckSubcoolRange(s_.gTc, s_.gTe, flag, s_.gSc);
    if (flag == "Y") ShowMessage(s_, 16);
    ClampNegativeToZero(flag, s_.gShm);
    if (flag == "Y") ShowMessage(s_, 29);
    ClampNegativeToZero(flag, s_.gScm);
    if (flag == "Y") ShowMessage(s_, 27);
    // The single-stage screen asks for this check only when gOilCoolA is "N", the two-stage screen
    // every time.
    if (oilTempCheck) {
        flag.clear();
        rilo2.O_KY_KK(s_.gInputProtect, s_.gSizeH, flag, s_.gToil);
        if (Corrected(flag)) ShowMessage(s_, 17);
    }
}

// Settles the refrigerant and package options first, then the entries and defaults that hang on
// the series, and only then checks load, speed and working point. The later checks read what the
// earlier steps have set.
void frmSing::CheckLimits() {
    Rilo2Calls rilo2(s_);
    Rilo3Calls rilo3(s_);
    VelmicCalls v(s_);
    s_.gLowStageBuild = 0;
    if (s_.gSeriesH == "10T/11T") {
        // Kept because the check below may replace gRef.
        const std::string asked = s_.gRef;
        std::int16_t answer = 0;
        CheckRefrigerantForModel(s_.gSizeH, s_.gRef, answer);
        if (answer == -1) {
            ShowMessage(s_, 60);
            repaint();
            // With the refused refrigerant stored as the last one, the reset check below sees a
            // change from it to the new one.
            mLastRef = asked;
            // mLoading at -1 marks the new index as set by the program, not chosen by the user.
            mLoading = -1;
            Combo("cboRef")->setCurrentIndex(OptionListIndex("AMMONIA", kRefrigerantList));
            mLoading = 0;
        }
        if (ResetOptionsOnRefrigerantChange(s_, mLastSize, mLastRef)) ShowPackageDialog(s_, this);
        repaint();
    }
    SetItemEnabled("mnu10T11T", s_.gSeriesH == "10T/11T");
    // Stands behind the package dialog because gQKDMode and gQKDFrequency decide whether the speed
    // is locked.
    FixSpeedForSeries("cboRpm");
    if (s_.gSeriesH != "10T/11T") {
        SetEnabled("txtIndiLo", true);
        SetItemEnabled("mnuInjStop", true);
    } else {
        // A "10T/11T" machine runs at full load here, so the value is set and its box closed.
        s_.gLoadL = 1;
        SetEnabled("txtIndiLo", false);
        // The toggle runs only on a ticked entry; on one without a tick it would switch the stop
        // on.
        if (Item("mnuInjStop")->isChecked()) s_.gStopInjH = ToggleMenuCheck(*Item("mnuInjStop"));
        SetItemEnabled("mnuInjStop", false);
    }
    // Only a new series brings the oil defaults back. On other runs the present oil values stay.
    if (s_.gSeriesH != mLastSeries) {
        s_.gDPoil = DefaultOilPressureDiff(s_.gSeriesH, s_.gSizeH);
        s_.gToil = DefaultOilTemperature(s_, s_.gSeriesH, s_.gSizeH);
    }
    // The three last values are stored only after the comparisons above have used them. Moved up,
    // no change would ever be noticed.
    mLastRef = s_.gRef;
    mLastSize = s_.gSizeH;
    mLastSeries = s_.gSeriesH;
    if (s_.gSeriesH != "TDZ") {
        if (s_.gAnyVi == "Y") {
            s_.gAnyVi = "N";
            Item("mnuVi")->setChecked(false);
        }
        SetItemEnabled("mnuVi", false);
    } else {
        SetItemEnabled("mnuVi", true);
    }
    if (s_.gSeriesH != "PN/R") {
        if (s_.gOldRotorH == "Y") s_.gOldRotorH = "N";
        SetItemEnabled("mnuRotor", false);
    } else {
        SetItemEnabled("mnuRotor", true);
    }
    ShowRotorChoice();
    CheckLoadIndicator(s_, s_.gSeriesH, s_.gSizeH, 0, s_.gLoadL);
    // With gAnyVi at "Y" the present value stands; otherwise it follows from the port. The series
    // rule above must already have reset gAnyVi, or a value from a "TDZ" machine would stay in
    // use.
    if (s_.gAnyVi != "Y") s_.gViH = rilo3.Vi(s_.gPortH);
    CheckSpeed(s_.gSizeH, s_.gVariantH, "cboRpm", s_.gRpmH);
    CheckOperatingLimits(s_.gOilCoolA == "N");
    // Skipped while the loop is armed.
    if (s_.gSeriesH == "RW" && s_.gLoopArmed == 0) {
        std::int16_t pump = 0;
        rilo2.P_RW(s_.gRef, v.Akappa(s_.gRef), s_.gSizeH, s_.gPd, s_.gPs, pump, s_.gDPoil);
        if (pump == -1) ShowMessage(s_, 18);
    }
    std::string flag;
    rilo2.S_KY_KK(s_.gInputProtect, v.Akappa(s_.gRef), s_.gSeriesH, s_.gSizeH, s_.gVariantH, s_.gPortH,
                  s_.gPd, s_.gPs, flag, s_.gDPoil);
    if (Corrected(flag)) ShowMessage(s_, 18);
}

// Kind 1 is one compound machine and kind 2 two separate machines. The model rules run first,
// since they decode the picked row and set the loads and speeds checked here. For kind 2 the
// method ends by opening or locking the screen according to whether the two machines pair.
void frmComp::CheckLimits() {
    Rilo2Calls rilo2(s_);
    Rilo3Calls rilo3(s_);
    VelmicCalls v(s_);
    ApplyModelRulesCompound();
    // Set after the rules, which still need the old refrigerant to see a change.
    mLastRef = s_.gRef;
    CheckLoadIndicator(s_, s_.gSeriesH, s_.gSizeH, -1, s_.gLoadH);
    CheckLoadIndicator(s_, s_.gSeriesL, s_.gSizeL, 0, s_.gLoadL);
    if (s_.gCalcKind == 1) {
        // Characters 13 and 14 of the size are "*1" when the speed is free. The length test comes
        // first because substr throws when its start lies beyond the end.
        const bool free = s_.gSizeH.size() >= 14 && s_.gSizeH.substr(12, 2) == "*1";
        if (free || (s_.gQKDFrequency == "O" && IsLargeCompoundModel(s_.gSizeH))) {
            QComboBox* box = Combo("cboRpmH");
            const std::uint32_t colour = ForeColour(*box);
            if (colour == kRed || colour == kGreen) SetForeColour(*box, kBlack);
            std::string answer;
            rilo2.K_N_KK(s_.gInputProtect, s_.gSizeH, answer, s_.gRpmH);
            // Passing true picks the compound machine's messages.
            HandleSpeedAnswer(answer, "cboRpmH", true, s_.gRpmH);
        }
    } else {
        // A ticked entry keeps both Vi values; otherwise each stage takes the value of its own
        // port.
        if (!Item("mnuVi")->isChecked()) {
            s_.gViH = rilo3.Vi(s_.gPortH);
            s_.gViL = rilo3.Vi(s_.gPortL);
        }
        CheckSpeed(s_.gSizeH, s_.gVariantH, "cboRpmH", s_.gRpmH);
        CheckSpeed(s_.gSizeL, s_.gVariantL, "cboRpmL", s_.gRpmL);
    }
    CheckOperatingLimits(true);
    if (s_.gCalcKind == 2 && s_.gSeriesH == "RW" && s_.gLoopArmed == 0) {
        std::int16_t pump = 0;
        // The single-stage screen passes gPs in this place. Here the high stage draws from the
        // pressure between the stages, so gPm goes in.
        rilo2.P_RW(s_.gRef, v.Akappa(s_.gRef), s_.gSizeH, s_.gPd, s_.gPm, pump, s_.gDPoil);
        if (pump == -1) ShowMessage(s_, 18);
    }
    std::string flag;
    rilo2.S_KY_KK(s_.gInputProtect, v.Akappa(s_.gRef), s_.gSeriesH, s_.gSizeH, s_.gVariantH, s_.gPortH,
                  s_.gPd, s_.gPs, flag, s_.gDPoil);
    if (Corrected(flag)) ShowMessage(s_, 18);
    // The rest concerns two separate machines only; a compound machine has no partner to match.
    if (s_.gCalcKind != 2) return;

    // Do the two machines pair?
    s_.gModelKeyH = rilo3.K_G(s_.gSizeH, s_.gVariantH, s_.gPortH);
    // The keys are built from size, variant and port on each run, so they match the stages as they
    // are now.
    s_.gModelKeyL = rilo3.K_G(s_.gSizeL, s_.gVariantL, s_.gPortL);
    flag.clear();
    CheckStagePairing(s_, s_.gOldRotorH, s_.gModelKeyH, s_.gModelKeyL, s_.gRpmH, s_.gRpmL, flag);
    // Here "Y" means that the machines do not pair. Any other answer opens the menus, printing and
    // results again, which also lifts a block left by an earlier run.
    if (flag != "Y") {
        mPairingBlocked = 0;
        EnableOptionMenus(true);
        EnablePrint(true);
        EnableResultArea();
        return;
    }
    mPairingBlocked = -1;
    // Results, printing and inputs are closed because no figures may stand for a pair that does
    // not fit.
    SetEnabled("chkOilSeparator", false);
    EnableOptionMenus(false);
    EnablePrint(false);
    ClearResultArea();
    EnableUnitCombos(false);
    EnableTemperatureBoxes(false);
    EnablePressureBoxes(false);
    // The focus goes to the first outline, where another model can be picked.
    controls["outModel(0)"]->setFocus();
}

}  // namespace verko::screw
