/*
 * Gives the one shared ScrewState its start values, loads the edition and customize settings into
 * it, and resets parts of it when a menu option is switched off. InitCalcDefaults is the main
 * path: it rereads the environment file, sets the operating point, derives the pressures from it,
 * then fills in results, model choice and options. It does not read the customize file, so
 * ReadUnitSpeedFile has to run earlier for the user's speed, unit system and oil kind to be picked
 * up. The reset procedures change the state and, where a screen or dialog model is passed, its
 * controls as well, so that both agree.
 */
#include "screw/calc/program_state.h"

#include <optional>

#include "platform/appdata/customize_file.h"
#include "platform/appdata/settings.h"
#include "platform/runtime/number_semantics.h"
#include "screw/calc/engutil_objects.h"
#include "screw/calc/model_codes.h"
#include "screw/calc/velmic_calls.h"

namespace verko::screw {

namespace {

// Edition code used until a readable environment file says otherwise: the Japanese
// edition for an ordinary user.
constexpr std::string_view kFallbackEditionCode = "Ejpn_Wjpn_Pjpn_Upcg_Lfac";

// Writes `text` over the field at 1-based column `column`; a line too short for the field
// is first filled up with blanks, so a short edition code never cuts the write.
void PutField(std::string& line, std::size_t column, std::string_view text) {
    // Four characters at column 11 need a line of 14, so a line of 7 grows by 7 blanks. Without
    // this, replace would throw std::out_of_range for a start position beyond the end of the line.
    if (line.size() < column - 1 + text.size()) line.resize(column - 1 + text.size(), ' ');
    line.replace(column - 1, text.size(), text);
}

// Returns a view into `line`, not a copy, so it is valid only while that string stays unchanged.
// In "Ejpn_Wjpn_Pjpn_Upcg_Lfac" column 6 with length 4 gives "Wjpn" and column 11 gives "Pjpn". A
// column past the end gives an empty view, and a field cut off by the end comes back shorter.
std::string_view Field(std::string_view line, std::size_t column, std::size_t length) {
    if (column > line.size()) return {};
    return line.substr(column - 1, length);
}

void ApplyCustomizeSettings(ScrewState& s, const appdata::CustomizeSettings& c) {
    s.gCustomTexts = c.texts;
    s.gCustomFlags = c.flags;
    s.gCustomValues = c.values;
}

}  // namespace

ScrewState::ScrewState()
    : gVelmic("OVIVelmic", kPropertyLibrary, refrigerant::kCLSID_OVIVelmic, refrigerant::kIID__OVIVelmic),
      gRilo1("Rilo1", kScrewLibrary, screwcalc::kCLSID_Rilo1, screwcalc::kIID__Rilo1),
      gRilo2("Rilo2", kScrewLibrary, screwcalc::kCLSID_Rilo2, screwcalc::kIID__Rilo2),
      gRilo3("Rilo3", kScrewLibrary, screwcalc::kCLSID_Rilo3, screwcalc::kIID__Rilo3) {
    // The customize values a missing settings file gives, until the file has been read.
    ApplyCustomizeSettings(*this, appdata::DefaultCustomizeSettings(appdata::CustomizeReader::kScrew));
}

void ScrewState::UseClassLoader(automation::ClassLoader* loader) {
    gVelmic.UseLoader(loader);
    gRilo1.UseLoader(loader);
    gRilo2.UseLoader(loader);
    gRilo3.UseLoader(loader);
}

std::vector<LibraryFault> CreateLibraryObjects(ScrewState& s) {
    std::vector<LibraryFault> faults;
    // Generic because the wrappers have different types. Catching the fault here lets the
    // remaining objects still be tried after one has failed; an exception of another type leaves
    // the function.
    const auto create = [&faults](auto& object) {
        try {
            object.Get();
        } catch (const LibraryFault& fault) {
            // Rilo1, Rilo2 and Rilo3 come from the same library, so if that library is missing
            // their three failures are reported as one entry, the first one caught.
            for (const LibraryFault& known : faults)
                if (known.Library() == fault.Library()) return;
            faults.push_back(fault);
        }
    };
    create(gNumRound);
    create(gUnitConv);
    create(gCompWork);
    create(s.gVelmic);
    create(s.gRilo1);
    create(s.gRilo2);
    create(s.gRilo3);
    return faults;
}

ScrewState& State() {
    // Built on the first call, so the state does not depend on the initialization order of globals
    // in other source files.
    static ScrewState state;
    return state;
}

void FollowDisplayLanguage(const ScrewState& s) {
    appdata::SetDisplayLanguage(appdata::LanguageOfWord(Field(s.gEnvLine, 6, 4)));
}

bool ReadEnvironmentFile(ScrewState& s, rt::Reason* why) {
    appdata::ChangeToProgramFolder();
    // A first line that is no edition line is a damaged file, and so is one that is not UTF-8
    // text: the reader takes neither.
    const std::optional<appdata::EnvironmentFile> file =
        appdata::ReadEnvironmentFile(appdata::ProgramFile(appdata::kEnvironmentFileName), why);
    if (!file) {
        // The fallback goes in only when nothing is held yet. A failed reread therefore keeps the
        // edition line already in use, including a display language changed from the menu.
        if (s.gEnvLine.empty()) s.gEnvLine = kFallbackEditionCode;
        FollowDisplayLanguage(s);
        return false;
    }
    s.gEnvLine = file->editionCode;
    s.gEnvTitleLine = file->title;
    // Anything but "Pjpn" in columns 11 to 14 is overwritten, a missing field included, so after a
    // successful read the region is one of exactly two words.
    if (Field(s.gEnvLine, 11, 4) != "Pjpn") PutField(s.gEnvLine, 11, "Pena");
    FollowDisplayLanguage(s);
    return true;
}

std::optional<appdata::FileProblem> ReadUnitSpeedFile(ScrewState& s) {
    appdata::ChangeToProgramFolder();
    std::optional<appdata::FileProblem> refused;
    ApplyCustomizeSettings(s, appdata::ReadCustomizeFile(appdata::ProgramFile(appdata::kCustomizeFileName),
                                                         appdata::CustomizeReader::kScrew, &refused));
    return refused;
}

void ClearWarningFlags(ScrewState& s) {
    // The flags are listed by hand. A new warning-once flag has to be added here too, or its
    // warning stays silent in later calculations once it has been shown.
    for (std::int16_t* flag :
         {&s.gShownTdSingle,      &s.gShownTdHigh,      &s.gShownTdLow,      &s.gShownInjRatioA,
          &s.gShownPmCheck,       &s.gShownEffSingle,   &s.gShownEffHigh,    &s.gShownEffLow,
          &s.gShownTdLimitSingle, &s.gShownTdLimitHigh, &s.gShownTdLimitLow, &s.gShownMotorSingle,
          &s.gShownMotorHigh,     &s.gShownMotorLow,    &s.gShownPortRatio,  &s.gShownLoadLimit,
          &s.gShownLowStageFlag,  &s.gShownSize320LL,   &s.gShownMarked,     &s.gShownR134aNote,
          &s.gShownRefNote,       &s.gShownOilTempNote, &s.gWarnMark})
        *flag = 0;
}

void DerivePointPressures(ScrewState& s) {
    VelmicCalls velmic(s);
    s.gPsatTc = velmic.Zpres(s.gRef, s.gTc);
    s.gPd = s.gPsatTc + s.gDropDischarge;
    s.gPsatTe = velmic.Zpres(s.gRef, s.gTe);
    s.gPs = s.gPsatTe - s.gDropSuction;
    s.gPoil = s.gPd + s.gDPoil;
}

// gCalcKind must be set before the call, because start temperature, series, size and economizer
// depend on it. The order of the steps matters where a later one reads what an earlier one stored.
void InitCalcDefaults(ScrewState& s) {
    // 1. Menu changes of language and region last only until a screen opens again.
    ReadEnvironmentFile(s);

    // 2.-5. Operating point.
    s.gRef = DefaultRefrigerant();
    s.gLoadL = 1;
    s.gLoadH = 1;
    s.gLoopStartLoadL = s.gLoopStepLoadL = 0;
    s.gLoopStartLoadH = s.gLoopStepLoadH = 0;
    s.gSh = 0;
    s.gShAdded = 0;
    s.gSc = 5;
    s.gOilTempRise = 15;
    s.gShm = 0;
    s.gScm = 5;
    s.gPortLoad = 0;
    s.gToil = 40;
    s.gTc = 35;
    s.gTe = (s.gCalcKind == 1 || s.gCalcKind == 2) ? -40 : -15;
    s.gTd = 80;
    s.gTdL = s.gTdH = 0;
    s.gSuctionTemp = 0;
    s.gTm = 0;
    s.gSuctionTempL = s.gSuctionTempH = 0;
    s.gLoopStartTc = s.gLoopStepTc = 0;
    s.gLoopStartTe = s.gLoopStepTe = 0;
    // These three values go into the pressures derived next, so they must come first. With both
    // drops at 0, gPd equals gPsatTc, gPs equals gPsatTe, and gPoil lies 2 above gPd.
    s.gDPoil = 2;
    s.gDropSuction = 0;
    s.gDropDischarge = 0;

    // 6. Pressures from the saturation pressures.
    DerivePointPressures(s);
    s.gPm = 0;

    // 7.-8. Speeds and built-in volume ratios.
    s.gRpmH = s.gRpmL = rt::Val(s.gCustomTexts[2]);
    s.gViH = s.gViL = 3.65;

    // 9. Results.
    s.gEv = s.gEvH = s.gEvL = 0;
    s.gEvFullLoad = s.gEvFullLoadL = 1;
    s.gVth = s.gVthH = s.gVthL = 1;
    s.gCapacity = 0;
    s.gPower = s.gPowerH = s.gPowerL = 0;
    s.gPowerSaved = s.gCapacitySaved = 0;
    s.gSuctionFlow = 0;
    s.gSuctionMassFlow = s.gDischargeMassFlow = s.gDischargeFlow = 0;
    s.gPortMassFlow = s.gEcoMassFlow = s.gOilCoolDMassFlow = s.gSideLoadMassFlow = s.gJacketMassFlow = 0;
    s.gPortFlow = s.gEcoFlow = s.gOilCoolDFlow = s.gSideLoadFlow = s.gJacketFlow = 0;
    s.gEcoHeat = s.gJacketHeat = 0;
    s.gOilHeat = s.gOilHeatH = s.gOilHeatL = 0;
    s.gOilInjH = s.gOilJorH = s.gOilFsiH = s.gOilTotalH = 0;
    s.gOilInjL = s.gOilJorL = s.gOilFsiL = s.gOilTotalL = 0;
    s.gInjectionMassFlow = s.gOilCoolAFlow = 0;
    DefaultOilProperties(s.gOilSpecHeat, s.gOilDensity);

    // 10. Correction factors and efficiencies.
    s.gEvFactorH = s.gEvFactorL = 1;
    s.gPowerFactorH = s.gPowerFactorL = 1;
    s.gStageMultH = s.gStageMultL = 1;
    s.gEffAdiabatic = s.gEffIsothermal = 0;
    s.gEffAdiabaticH = s.gEffIsothermalH = s.gEffAdiabaticL = s.gEffIsothermalL = 0;

    // 11. Model choice; the low stage starts on a booster port.
    s.gSeriesH = s.gCalcKind == 3 ? DefaultSingleSeries() : DefaultCompoundSeries(s);
    s.gSeriesL = DefaultLowStageSeries();
    // A compound machine (kind 1) starts from a complete compound model; the other kinds look the
    // size up from gSeriesH, which must therefore be chosen before this line.
    s.gSizeH = s.gCalcKind == 1 ? DefaultCompoundModel() : DefaultSizeForSeries(s.gSeriesH, "N");
    s.gSizeL = DefaultSizeForSeries(s.gSeriesL, "N");
    s.gVariantH = DefaultVariantForSeries(s.gSeriesH);
    s.gVariantL = DefaultVariantForSeries(s.gSeriesL);
    // The port lookup receives the whole state, so the low-stage flag is set to match each stage
    // around the two calls: 0 for the high stage, -1 for the low stage. Step 13 puts it back to 0.
    s.gLowStageBuild = 0;
    s.gPortH = DefaultPortForSeries(s, s.gSeriesH);
    s.gLowStageBuild = -1;
    s.gPortL = DefaultPortForSeries(s, s.gSeriesL);

    // 12.
    s.gModelLabelH.clear();
    s.gModelLabelL.clear();
    s.gShortLabelH.clear();
    s.gShortLabelL.clear();
    s.gOldRotorH = s.gOldRotorL = "N";

    // 13. Run state and protections.
    s.gLoopArmed = 0;
    s.gLowStageBuild = 0;
    s.gInputProtect = -1;
    s.gOutputProtect = -1;
    s.gStopInjH = s.gStopInjL = 0;
    s.gRefExtended = 0;
    s.gOilSeparator = 0;
    s.gQKDPackage = 0;
    s.gIndicateFactors = -1;
    ClearWarningFlags(s);

    // 14. Options.
    s.gBeepOn = "Y";
    s.gAnyVi = "N";
    s.gShowEv = s.gShowEad = s.gShowEis = "N";
    s.gOilKind = s.gCustomFlags[3] != 0 ? "MO" : "EO";
    s.gOilCoolW = "Y";
    s.gOilCoolT = "N";
    s.gShAddedOn = "N";
    s.gOilCoolA = "N";
    s.gOilCoolD = "N";
    s.gEconomizer = (s.gCalcKind == 1 || s.gCalcKind == 2) ? "Y" : "N";
    s.gQKDMode = "N";
    s.gQKDMotor = s.gQKDJacket = s.gQKDFrequency = "O";
    s.gCapControl = "N";

    // 15.
    s.gResultWindowCount = 0;
    s.gLoopCountTc = s.gLoopCountTe = s.gLoopCountLoadL = s.gLoopCountLoadH = 0;
    s.gPointNo = 1;
    s.gUnitSystem = s.gCustomTexts[1];
}

void ClearOilCoolerFlagA(ScrewState& s) {
    s.gOilCoolW = "N";
}

void ClearOilCoolerFlagB(ScrewState& s) {
    s.gOilCoolT = "N";
}

void ClearOilCoolerInputs(ScrewState& s) {
    s.gOilCoolD = "N";
    s.gTm = 0;
    s.gPm = 0;
    s.gPortMassFlow = s.gEcoMassFlow = s.gOilCoolDMassFlow = s.gSideLoadMassFlow = 0;
}

void ClearOilCoolerOption(ScrewState& s, OilCoolerDialogModel* dialog) {
    s.gOilCoolA = "N";
    // Without an open dialog only the control updates are skipped; the state below is reset either
    // way.
    if (dialog) {
        dialog->lblShh.enabled = false;
        dialog->cboShh.enabled = false;
        dialog->txtShh.visible = false;
    }
    s.gInjectionMassFlow = 0;
    // The oil temperature returns to the default for the current high-stage series and size, not
    // to the fixed 40 of the start values.
    s.gToil = DefaultOilTemperature(s, s.gSeriesH, s.gSizeH);
}

void ClearSideLoad(ScrewState& s, MenuEntryModel& sideLoadEntry, CalcScreenModel& screen) {
    sideLoadEntry.checked = false;
    s.gPortLoad = 0;
    // Both operands are std::function members of the same type, so this binds to the chosen one
    // without copying it. It may be empty, and calling an empty one would throw, hence the test
    // before the call.
    const std::function<void()>& redraw =
        (s.gCalcKind == 1 || s.gCalcKind == 2) ? screen.showCompoundDiagram : screen.showSingleDiagram;
    if (redraw) redraw();
}

// Keeps the added superheat within 0 to gSh. With gSh 10, a gShAdded of 12 or -1 becomes 10 and 4
// stays 4. At gSh 0 the option itself is switched off; a negative gSh changes nothing.
void CheckSuperheatOption(ScrewState& s, const MenuEntryModel& superheatEntry) {
    if (s.gShAddedOn != "Y" || !superheatEntry.enabled) return;
    if (s.gSh > 0) {
        if (s.gShAdded > s.gSh || s.gShAdded < 0) s.gShAdded = s.gSh;
    } else if (s.gSh == 0) {
        s.gShAddedOn = "N";
        s.gShAdded = s.gSh;
    }
}

void ClearAnyViOption(ScrewState& s, CalcScreenModel* screen) {
    s.gAnyVi = "N";
    if (screen) {
        screen->mnuVi.checked = false;
        screen->cboPort.enabled = true;
    }
}

void ResetRefrigerantList(ScrewState& s, MenuEntryModel& refrigerantEntry, ComboModel& refrigerantCombo) {
    if (s.gRefExtended == -1) s.gRefExtended = 0;
    refrigerantEntry.checked = false;
    s.gRef = "AMMONIA";
    refrigerantCombo.Clear();
    // Item 0 holds the number of refrigerants as text; the names follow from item 1. The combo was
    // emptied above, since push_back would otherwise add a second set.
    const std::int16_t count = static_cast<std::int16_t>(rt::Val(RefrigerantItem(0)));
    for (std::int16_t i = 1; i <= count; ++i) refrigerantCombo.items.push_back(RefrigerantItem(i));
    refrigerantCombo.listIndex = RefrigerantListIndex("AMMONIA");
}

void SetJapaneseText(ScrewState& s, MenuEntryModel& englishEntry) {
    englishEntry.checked = false;
    // Only columns 6 to 9 change, so "Ejpn_Wusa_Pena" becomes "Ejpn_Wjpn_Pena" and the region for
    // printing stays as it was.
    PutField(s.gEnvLine, 6, "Wjpn");
    FollowDisplayLanguage(s);
}

// Takes only the region from the file. With "Wusa" and "Pjpn" held and "Wjpn" and "Pena" in the
// file, the result is "Wusa" with "Pena".
void ReloadPrintLanguage(ScrewState& s, CalcScreenModel* screen) {
    const std::string kept = s.gEnvLine;
    const std::string keptTitle = s.gEnvTitleLine;
    ReadEnvironmentFile(s);
    // Must be a std::string: Field returns a view into gEnvLine, which the next line overwrites.
    const std::string region(Field(s.gEnvLine, 11, 4));
    s.gEnvLine = kept;
    s.gEnvTitleLine = keptTitle;
    // ReadEnvironmentFile has already switched the display language to the file's, so it is set
    // back from the restored line.
    FollowDisplayLanguage(s);
    if (!region.empty()) PutField(s.gEnvLine, 11, region);
    if (screen) {
        // Both entries are cleared first, so at most one of them is checked afterwards, and
        // neither if the region is some other word.
        screen->mnuENA[0].checked = false;
        screen->mnuENA[1].checked = false;
        if (region == "Pjpn")
            screen->mnuENA[0].checked = true;
        else if (region == "Pena")
            screen->mnuENA[1].checked = true;
        if (screen->showEditionLabel) screen->showEditionLabel();
    }
}

}  // namespace verko::screw
