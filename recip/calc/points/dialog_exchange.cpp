/*
 * Holds the single definition of each dialog hand-off variable, zero or empty at program start; a
 * value stays until something overwrites it.
 */
#include "recip/calc/points/dialog_exchange.h"

namespace verko::recip {

std::int16_t gRepeatAccepted = 0;
float gRepeatRpmStart = 0;
float gRepeatRpmStep = 0;
std::int16_t gRepeatRpmCount = 0;
float gRepeatTcStart = 0;
float gRepeatTcStep = 0;
std::int16_t gRepeatTcCount = 0;
float gRepeatTeStart = 0;
float gRepeatTeStep = 0;
std::int16_t gRepeatTeCount = 0;
std::int16_t gRepeatUnload = 0;
std::int16_t gRepeatStage = 0;
std::string gTcUnit;
std::string gTeUnit;

float gSuctionDrop = 0;
float gDischargeDrop = 0;
std::string gPsUnit;
std::string gPdUnit;

float gTotalSuperheat = 0;
float gEvaporatorSuperheat = 0;
std::string gSuperheatUnit;

float gVolEffFactor = 0;
float gPowerFactor = 0;

float gSideLoad = 0;

// Request and answer share this variable: acceptance overwrites the 10 or 11 with -1, so the
// request code is then gone.
std::int16_t gPasswordMode = 0;

}  // namespace verko::recip
