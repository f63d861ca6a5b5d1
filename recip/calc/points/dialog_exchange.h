#pragma once
// The values the option dialogs of the reciprocating program exchange with the calling
// screen. A hand-off copies the screen's values here (internal units), shows its dialog
// modally and copies them back; a dialog writes them only on its Set button.

#include <cstdint>
#include <string>

namespace verko::recip {

// Repeat calculation (frmRepeat). Starts in rpm, degC; steps in rpm, K (signed); counts of
// points per quantity.
extern std::int16_t gRepeatAccepted;  // -1 when the dialog was left with its calculate button
extern float gRepeatRpmStart;
extern float gRepeatRpmStep;
extern std::int16_t gRepeatRpmCount;
extern float gRepeatTcStart;
extern float gRepeatTcStep;
extern std::int16_t gRepeatTcCount;
extern float gRepeatTeStart;
extern float gRepeatTeStep;
extern std::int16_t gRepeatTeCount;
extern std::int16_t gRepeatUnload;  // -1: every capacity-control step at each point
extern std::int16_t gRepeatStage;   // compound screen: 1 high-stage machine, -1 low-stage; else 0
extern std::string gTcUnit;
extern std::string gTeUnit;

// Pressure drops (frmDropPress), kgf/cm2, and the units of the Pe and Pc boxes.
extern float gSuctionDrop;
extern float gDischargeDrop;
extern std::string gPsUnit;
extern std::string gPdUnit;

// Superheat split (frmShSetting), K, and the superheat box's unit.
extern float gTotalSuperheat;
extern float gEvaporatorSuperheat;
extern std::string gSuperheatUnit;

// Correction factors (frmOptionFactor): fractions, 1 = no correction.
extern float gVolEffFactor;
extern float gPowerFactor;

// Side load (frmSideLoad), kcal/h.
extern float gSideLoad;

// Password (frmPWord): the request (10 unlock special B, 11 special C), -1 when the
// password was accepted, 0 outside the hand-off.
extern std::int16_t gPasswordMode;

}  // namespace verko::recip
