#pragma once
// The state object of the reciprocating program: the program-wide variables of the
// application layer every program holds (platform/appdata/app_state.h) and the ones of
// this program, under their given names. There is one object for the whole run; one
// reset puts all of it back to the start of a run.

#include <cstdint>
#include <string>

#include "platform/appdata/app_state.h"

namespace verko::recip {

struct ProgramState final : appdata::ApplicationState {
    void Reset() override { *this = ProgramState(); }

    // ---- Values the option dialogs exchange with the calling screen ----
    // A hand-off copies the screen's values here (internal units), shows its dialog
    // modally and copies them back; a dialog writes them only on its Set button.

    // Repeat calculation (frmRepeat). Starts in rpm, degC; steps in rpm, K (signed); counts
    // of points per quantity.
    std::int16_t gRepeatAccepted = 0;  // -1 when the dialog was left with its calculate button
    float gRepeatRpmStart = 0;
    float gRepeatRpmStep = 0;
    std::int16_t gRepeatRpmCount = 0;
    float gRepeatTcStart = 0;
    float gRepeatTcStep = 0;
    std::int16_t gRepeatTcCount = 0;
    float gRepeatTeStart = 0;
    float gRepeatTeStep = 0;
    std::int16_t gRepeatTeCount = 0;
    std::int16_t gRepeatUnload = 0;  // -1: every capacity-control step at each point
    std::int16_t gRepeatStage = 0;   // compound screen: 1 high-stage machine, -1 low-stage; else 0
    std::string gTcUnit;
    std::string gTeUnit;

    // Pressure drops (frmDropPress), kgf/cm2, and the units of the Pe and Pc boxes.
    float gSuctionDrop = 0;
    float gDischargeDrop = 0;
    std::string gPsUnit;
    std::string gPdUnit;

    // Superheat split (frmShSetting), K, and the superheat box's unit.
    float gTotalSuperheat = 0;
    float gEvaporatorSuperheat = 0;
    std::string gSuperheatUnit;

    // Correction factors (frmOptionFactor): fractions, 1 = no correction.
    float gVolEffFactor = 1;
    float gPowerFactor = 1;

    // Side load (frmSideLoad), kcal/h.
    float gSideLoad = 0;

    // Password (frmPWord): the request (10 unlock special B, 11 special C), -1 when the
    // password was accepted, 0 outside the hand-off.
    std::int16_t gPasswordMode = 0;

    // ---- Screens (screen_state.h) ----
    // Two decimal digits: the ones digit names the screen in charge (1 frmReCom, 2 frmReSepa,
    // 3 frmResin, 0 the start window), the tens digit the mode of the settings and notes dialog.
    std::int16_t gScreenCode = 0;
    // "off" unless the starting-torque window asked for the detail; set by the single-stage
    // and the single-unit two-stage screen when they load.
    std::string gTorqueDetail = "off";
    // The six shaft torques (kgf.m) of the last point of the single-stage or the single-unit
    // two-stage screen: starting torques To, Tb, ToL, TbL, torque Tu and running torque Tf.
    // The result store, the report and the starting-torque window read them.
    float gTorqueTo = 0;
    float gTorqueTb = 0;
    float gTorqueToL = 0;
    float gTorqueTbL = 0;
    float gTorqueTu = 0;
    float gTorqueTf = 0;
    // Shaft power (kW) of the last series-C point of the single-unit two-stage screen with
    // two low-stage cylinders working (two_stage_point.h).
    float gMinLoadPower = 0;

    // ---- Version (startup.h), read by the report writers and the version window ----
    std::string gVersionText;
    std::string gVersionDate;
};

// The program's state object; the application layer's App() is the same object.
ProgramState& Program();

// Every program-wide variable back to the start of a run, the application layer's included.
void ResetProgramState();

}  // namespace verko::recip
