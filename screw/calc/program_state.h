#pragma once
// The screw program's state: everything a calculation needs or produces, in internal
// units (degC, K, kgf/cm2 abs, kcal/h, kW, m3/h, kgf/h, L/min, rpm), held in one object
// that every calculation procedure reads and writes directly. Forms keep no calculation
// values of their own. Flags held in an int16 are -1 for true and 0 for false; text
// flags hold "Y"/"N" ("YY" on the two-stage screen). Suffix H: the single or high
// stage; suffix L: the low stage.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/appdata/settings.h"
#include "refrigerant/ovivelmic.h"
#include "screw/calc/automation_objects.h"
#include "screw/calc/result_array.h"
#include "screw/calc/screen_model.h"
#include "screwcalc/rilo.h"

namespace verko::screw {

// The screw program's font as read from datafont.dat.
struct FontSettings {
    std::string name;
    float size = 9;
    std::int16_t bold = 0;
    std::int16_t italic = 0;
    std::int16_t strikethrough = 0;
    std::int16_t underline = 0;
    std::int32_t foreColor = 0;
};

struct ScrewState {
    ScrewState();

    // ---- Start-up settings and environment ----
    std::int16_t gCalcKind = 3;  // 1 compound machine, 2 separate stages, 3 single stage
    std::string gEnvLine;        // edition code; region held as "Pjpn" or "Pena"
    std::string gEnvTitleLine;
    std::array<std::string, 3> gCustomTexts{};    // elements 1..2: unit system, speed text
    std::array<std::int16_t, 11> gCustomFlags{};  // elements 1..10
    std::array<double, 11> gCustomValues{};       // elements 1..10
    std::string gUnitSystem;
    FontSettings gFont;
    std::string gBeepOn = "Y";

    // ---- Operating point ----
    std::string gRef;
    std::int16_t gRefExtended = 0;
    double gTc = 0;
    double gTe = 0;
    double gSh = 0;
    std::string gShAddedOn = "N";
    double gShAdded = 0;
    double gSc = 0;
    double gShm = 0;
    double gScm = 0;
    double gDropSuction = 0;
    double gDropDischarge = 0;
    double gPsatTc = 0;
    double gPsatTe = 0;
    double gPd = 0;
    double gPs = 0;
    double gPm = 0;
    double gTm = 0;
    double gDPoil = 0;
    double gPoil = 0;
    double gToil = 0;
    double gOilTempRise = 0;
    std::string gOilKind;
    double gOilSpecHeat = 0;
    double gOilDensity = 0;
    double gLoadL = 0;
    double gLoadH = 0;
    double gRpmH = 0;
    double gRpmL = 0;
    double gPortLoad = 0;

    // ---- Model choice ----
    std::string gSeriesH, gSeriesL;
    std::string gSizeH, gSizeL;
    std::string gVariantH, gVariantL;
    std::string gPortH, gPortL;
    std::int16_t gLowStageBuild = 0;
    double gViH = 0, gViL = 0;
    std::string gAnyVi = "N";
    std::string gOldRotorH = "N", gOldRotorL = "N";
    std::string gModelKey;
    std::string gModelKeyH, gModelKeyL;
    std::string gModelLabelH, gModelLabelL;
    std::string gShortLabelH, gShortLabelL;

    // ---- Options of the menus and dialogs ----
    std::string gEconomizer = "N";
    std::string gOilCoolW = "Y";
    std::string gOilCoolT = "N";
    std::string gOilCoolD = "N";
    std::string gOilCoolA = "N";
    std::int16_t gStopInjH = 0, gStopInjL = 0;
    std::int16_t gOilSeparator = 0;
    std::string gQKDMode = "N", gQKDMotor = "O", gQKDJacket = "O", gQKDFrequency = "O";
    std::int16_t gQKDPackage = 0;
    std::string gCapControl = "N";
    std::string gShowEv = "N", gShowEad = "N", gShowEis = "N";
    double gEvFactorH = 1, gEvFactorL = 1;
    double gPowerFactorH = 1, gPowerFactorL = 1;
    std::int16_t gIndicateFactors = -1;
    std::int16_t gStageMultH = 1, gStageMultL = 1;

    // ---- Protections and run state ----
    std::int16_t gInputProtect = -1;
    std::int16_t gOutputProtect = -1;
    std::int16_t gLoopArmed = 0;
    std::int16_t gModelSweep = 0;
    std::int16_t gErrorCode = 0;
    std::int16_t gWarnMark = 0;
    std::int16_t gPointNo = 1;
    std::int16_t gResultWindowCount = 0;

    // ---- Loop ranges (point k = start + (k - 1) x step) ----
    double gLoopStartTc = 0, gLoopStepTc = 0;
    std::int16_t gLoopCountTc = 0;
    double gLoopStartTe = 0, gLoopStepTe = 0;
    std::int16_t gLoopCountTe = 0;
    double gLoopStartLoadL = 0, gLoopStepLoadL = 0;
    std::int16_t gLoopCountLoadL = 0;
    double gLoopStartLoadH = 0, gLoopStepLoadH = 0;
    std::int16_t gLoopCountLoadH = 0;

    // ---- Results of the last point ----
    double gCapacity = 0;
    double gPower = 0, gPowerH = 0, gPowerL = 0;
    double gEv = 0, gEvH = 0, gEvL = 0;
    double gEvFullLoad = 1, gEvFullLoadL = 1;
    double gVth = 1, gVthH = 1, gVthL = 1;
    double gSuctionFlow = 0;
    double gSuctionTemp = 0, gSuctionTempH = 0, gSuctionTempL = 0;
    double gTd = 80, gTdH = 0, gTdL = 0;
    double gSuctionMassFlow = 0;
    double gDischargeMassFlow = 0;
    double gDischargeFlow = 0;
    double gPortMassFlow = 0;
    double gEcoMassFlow = 0, gOilCoolDMassFlow = 0, gSideLoadMassFlow = 0, gJacketMassFlow = 0;
    double gPortFlow = 0;
    double gEcoFlow = 0, gOilCoolDFlow = 0, gSideLoadFlow = 0, gJacketFlow = 0;
    double gEcoHeat = 0;
    double gJacketHeat = 0;
    double gOilHeat = 0, gOilHeatH = 0, gOilHeatL = 0;
    double gInjectionMassFlow = 0, gOilCoolAFlow = 0;
    double gOilInjH = 0, gOilJorH = 0, gOilFsiH = 0, gOilTotalH = 0;
    double gOilTptbH = 0, gOilMainH = 0, gOilSideH = 0;  // not reset by the defaults
    double gOilInjL = 0, gOilJorL = 0, gOilFsiL = 0, gOilTotalL = 0;
    double gOilTptbL = 0, gOilMainL = 0, gOilSideL = 0;  // not reset by the defaults
    double gEffAdiabatic = 0, gEffIsothermal = 0;
    double gEffAdiabaticH = 0, gEffIsothermalH = 0, gEffAdiabaticL = 0, gEffIsothermalL = 0;
    double gPowerSaved = 0, gCapacitySaved = 0;

    // ---- Every point of the current calculation, for the result table ----
    ResultArray gResultArray;

    // ---- Warning-once flags: a warning shows while its flag is 0, then sets it to -1 ----
    std::int16_t gShownTdSingle = 0;
    std::int16_t gShownTdHigh = 0, gShownTdLow = 0;
    std::int16_t gShownInjRatioA = 0;
    std::int16_t gShownPmCheck = 0;
    std::int16_t gShownEffSingle = 0;
    std::int16_t gShownEffHigh = 0, gShownEffLow = 0;
    std::int16_t gShownTdLimitSingle = 0;
    std::int16_t gShownTdLimitHigh = 0, gShownTdLimitLow = 0;
    std::int16_t gShownMotorSingle = 0;
    std::int16_t gShownMotorHigh = 0, gShownMotorLow = 0;
    std::int16_t gShownPortRatio = 0;
    std::int16_t gShownLoadLimit = 0;
    std::int16_t gShownLowStageFlag = 0;
    std::int16_t gShownSize320LL = 0;
    std::int16_t gShownMarked = 0;
    std::int16_t gShownR134aNote = 0;
    std::int16_t gShownRefNote = 0;
    // The oil-temperature note of liquid injection: a modal note at every point of a loop
    // would stop the user 121 times, so it shows once per calculation like the warnings.
    std::int16_t gShownOilTempNote = 0;

    // ---- Library objects, created on first use and kept ----
    AutomationObject<refrigerant::_OVIVelmic> gVelmic;
    AutomationObject<screwcalc::_Rilo1> gRilo1;
    AutomationObject<screwcalc::_Rilo2> gRilo2;
    AutomationObject<screwcalc::_Rilo3> gRilo3;

    // Creates the library objects through `loader` from now on (tests: a temporary
    // program folder, and nullptr again before that folder goes); nullptr goes back to the
    // program's own loader. Objects made through another loader are dropped.
    void UseClassLoader(automation::ClassLoader* loader);
};

// The one state of the running program.
ScrewState& State();

// Sets every start value for the current gCalcKind. A failed library call reaches the
// caller as AutomationFault.
void InitCalcDefaults(ScrewState& s);
// Creates every library object the calculation screens call (the state's and the
// engineering utility's), so that none is missing once a screen is open: every action of a
// screen, every displayed value, needs them. One fault for each library that cannot serve
// its objects; none when all are there.
std::vector<LibraryFault> CreateLibraryObjects(ScrewState& s);

// The pressures of the operating point from its temperatures and the line pressure drops:
// saturation pressures, suction and discharge pressure, oil pressure.
void DerivePointPressures(ScrewState& s);
// Clears every warning-once flag and the mark flag.
void ClearWarningFlags(ScrewState& s);

// True for the program's two display-language words, "Wjpn" and "Wusa".
inline bool KnownDisplayLanguage(std::string_view language) {
    return language == "Wjpn" || language == "Wusa";
}

// Reads dataenv.dat into gEnvLine and gEnvTitleLine; a region other than "Pjpn" is held
// as "Pena". False (and the held lines kept, the Japanese edition of an ordinary user when
// none is held) when the file cannot be read or its first line is no edition line; `why`
// says which.
bool ReadEnvironmentFile(ScrewState& s, rt::Reason* why = nullptr);
// The program's own words (reasons, the boxes of the platform services) take the display
// language of gEnvLine; run after every change of it.
void FollowDisplayLanguage(const ScrewState& s);
// Reads datascus.dat into the customize arrays; on any fault every element takes its
// default ("SI", "2950", flags off, numbers 15, 0, ... 0), without a message. A file refused
// as no regular file or too large for a settings file is returned with the reason, for
// start-up to tell.
std::optional<appdata::FileProblem> ReadUnitSpeedFile(ScrewState& s);

// ---- Reset procedures ----
void ClearOilCoolerFlagA(ScrewState& s);
void ClearOilCoolerFlagB(ScrewState& s);
void ClearOilCoolerInputs(ScrewState& s);
// `dialog` is the open oil-cooling dialog, or nullptr.
void ClearOilCoolerOption(ScrewState& s, OilCoolerDialogModel* dialog);
void ClearSideLoad(ScrewState& s, MenuEntryModel& sideLoadEntry, CalcScreenModel& screen);
void CheckSuperheatOption(ScrewState& s, const MenuEntryModel& superheatEntry);
// `screen` is the open frmSing, or nullptr.
void ClearAnyViOption(ScrewState& s, CalcScreenModel* screen);
void ResetRefrigerantList(ScrewState& s, MenuEntryModel& refrigerantEntry, ComboModel& refrigerantCombo);
void SetJapaneseText(ScrewState& s, MenuEntryModel& englishEntry);
// `screen` is the open calculation screen, or nullptr.
void ReloadPrintLanguage(ScrewState& s, CalcScreenModel* screen);

}  // namespace verko::screw
