/*
 * Checks how the shared calculation state is filled with its starting values and how the reset
 * procedures bring parts of it back. The fixture tests act on one ScrewState reached through S()
 * and on small data files written into the test's folder, then compare the fields afterwards.
 * InitCalcDefaults is the centre: the calculation kind must be set before it runs, it takes up the
 * environment file again, and it creates the first library object. Screens and dialogs are stood
 * in for by plain models whose ticks, enabled flags and callbacks can be inspected.
 */
#include "screw/calc/program_state.h"

#include <gtest/gtest.h>

#include "screw/calc/model_codes.h"
#include "screw/calc/tests/screw_folder_fixture.h"

namespace verko::screw {
namespace {

using testing::ScrewFolderTest;

// S(), WriteFile and PathOf are inherited from ScrewFolderTest. Disturb() belongs to this class
// because it must be kept in step with the long list of checks in the defaults test: a field that
// gains a default needs a value here that differs from it, or its check could pass without the
// field being set.
class ProgramStateTest : public ScrewFolderTest {
  protected:
    // Every value a screen may have changed, set away from its default.
    void Disturb() {
        ScrewState& s = S();
        s.gRef = "R22";
        s.gRefExtended = -1;
        s.gTc = 50;
        s.gTe = 5;
        s.gSh = 7;
        s.gShAdded = 3;
        s.gShAddedOn = "Y";
        s.gSc = 1;
        s.gShm = 2;
        s.gScm = 1;
        s.gDropSuction = 0.3;
        s.gDropDischarge = 0.4;
        s.gPm = 4;
        s.gTm = 9;
        s.gDPoil = 3;
        s.gToil = 55;
        s.gOilTempRise = 20;
        s.gOilKind = "MO";
        s.gOilSpecHeat = 0.5;
        s.gOilDensity = 0.9;
        s.gLoadL = s.gLoadH = 0.5;
        s.gRpmH = s.gRpmL = 1450;
        s.gPortLoad = 1000;
        s.gSeriesH = s.gSeriesL = "RW";
        s.gSizeH = s.gSizeL = "125";
        s.gVariantH = s.gVariantL = "S     ";
        s.gPortH = s.gPortL = "H  ";
        s.gLowStageBuild = -1;
        s.gViH = s.gViL = 5.8;
        s.gAnyVi = "Y";
        s.gOldRotorH = s.gOldRotorL = "Y";
        s.gModelLabelH = s.gModelLabelL = s.gShortLabelH = s.gShortLabelL = "x";
        // "YY" is neither "Y" nor "N". The economizer default is "Y" for kinds 1 and 2 and "N" for
        // kind 3, so a plain letter here would match one of them even if the field were left
        // untouched.
        s.gEconomizer = "YY";
        s.gOilCoolW = "N";
        s.gOilCoolT = s.gOilCoolD = s.gOilCoolA = "Y";
        s.gStopInjH = s.gStopInjL = s.gOilSeparator = s.gQKDPackage = -1;
        s.gQKDMode = "H";
        s.gQKDMotor = "22H";
        s.gQKDJacket = "W";
        s.gQKDFrequency = "5";
        s.gShowEv = s.gShowEad = s.gShowEis = "YY";
        s.gEvFactorH = s.gEvFactorL = s.gPowerFactorH = s.gPowerFactorL = 1.1;
        s.gIndicateFactors = 0;
        s.gInputProtect = s.gOutputProtect = 0;
        s.gLoopArmed = -1;
        s.gWarnMark = -1;
        s.gPointNo = 121;
        s.gResultWindowCount = 4;
        s.gLoopStartTc = s.gLoopStepTc = s.gLoopStartTe = s.gLoopStepTe = 1;
        s.gLoopStartLoadL = s.gLoopStepLoadL = s.gLoopStartLoadH = s.gLoopStepLoadH = 1;
        s.gLoopCountTc = s.gLoopCountTe = s.gLoopCountLoadL = s.gLoopCountLoadH = 3;
        s.gCapacity = s.gPower = s.gEv = s.gEvH = s.gEvL = s.gTdH = s.gOilHeat = s.gJacketHeat = 7;
        s.gEvFullLoad = s.gEvFullLoadL = s.gVth = s.gVthH = s.gVthL = 7;
        s.gOilInjH = s.gOilTotalL = s.gInjectionMassFlow = s.gEffIsothermalL = s.gPowerSaved = 7;
        s.gShownTdSingle = s.gShownRefNote = s.gShownSize320LL = -1;
        s.gBeepOn = "N";
        s.gUnitSystem = "FI";
        // Values the defaults leave alone.
        s.gModelSweep = -1;
        // These values must survive the call: the end of the defaults test looks for the same -1,
        // 12, "kept" and 9, so a change here has to be made there as well.
        s.gErrorCode = 12;
        s.gModelKey = s.gModelKeyH = s.gModelKeyL = "kept";
        s.gOilTptbH = s.gOilMainL = s.gOilSideH = 9;
    }
};

// Holds only what differs from kind to kind, that is the evaporating temperature, the economizer
// and the high stage model. The defaults common to the three kinds are written out as literals in
// the loop that uses this table.
struct KindDefaults {
    std::int16_t kind;
    double te;
    const char* economizer;
    const char *seriesH, *sizeH, *variantH, *portH;
};

TEST_F(ProgramStateTest, InitCalcDefaultsForKinds1To3YieldsTheTabledDefaults) {
    const KindDefaults cases[] = {
        {1, -40, "Y", "C", "2016LLC-MBM-51", "", ""},
        {2, -40, "Y", "PN/R", "125", "L     ", "M  "},
        {3, -15, "N", "TDZ", "160", "L     ", "M  "},
    };
    for (const KindDefaults& c : cases) {
        SCOPED_TRACE(::testing::Message() << "kind " << c.kind);
        // Disturbing again on each pass keeps the kinds independent: without it, kind 2 would
        // start from the defaults just set for kind 1, and a field that was not reset would go
        // unnoticed.
        Disturb();
        ScrewState& s = S();
        // The kind has to be in place before the call, since it selects the row of defaults. With
        // kind 3 the evaporating temperature becomes -15, with 1 or 2 it becomes -40.
        s.gCalcKind = c.kind;
        InitCalcDefaults(s);

        EXPECT_EQ(s.gCalcKind, c.kind);
        EXPECT_EQ(s.gTe, c.te);
        EXPECT_EQ(s.gEconomizer, c.economizer);
        EXPECT_EQ(s.gSeriesH, c.seriesH);
        EXPECT_EQ(s.gSizeH, c.sizeH);
        // The comparison counts trailing blanks. Variants are padded to six characters and ports
        // to three, as in "L     " and "MB ", while kind 1 leaves both of its high stage texts
        // empty.
        EXPECT_EQ(s.gVariantH, c.variantH);
        EXPECT_EQ(s.gPortH, c.portH);
        // The low stage starts on TDZ 160 L with a booster port in every kind.
        EXPECT_EQ(s.gSeriesL, "TDZ");
        EXPECT_EQ(s.gSizeL, "160");
        EXPECT_EQ(s.gVariantL, "L     ");
        EXPECT_EQ(s.gPortL, "MB ");
        EXPECT_EQ(s.gLowStageBuild, 0);

        // Operating point.
        EXPECT_EQ(s.gRef, "AMMONIA");
        EXPECT_EQ(s.gRefExtended, 0);
        EXPECT_EQ(s.gTc, 35);
        EXPECT_EQ(s.gSh, 0);
        EXPECT_EQ(s.gShAdded, 0);
        EXPECT_EQ(s.gShAddedOn, "N");
        EXPECT_EQ(s.gSc, 5);
        EXPECT_EQ(s.gShm, 0);
        EXPECT_EQ(s.gScm, 5);
        EXPECT_EQ(s.gDropSuction, 0);
        EXPECT_EQ(s.gDropDischarge, 0);
        EXPECT_EQ(s.gPm, 0);
        EXPECT_EQ(s.gTm, 0);
        EXPECT_EQ(s.gDPoil, 2);
        EXPECT_EQ(s.gToil, 40);
        EXPECT_EQ(s.gOilTempRise, 15);
        EXPECT_EQ(s.gOilKind, "EO");
        EXPECT_EQ(s.gOilSpecHeat, 0.46);
        EXPECT_EQ(s.gOilDensity, 0.88);
        EXPECT_EQ(s.gLoadL, 1);
        EXPECT_EQ(s.gLoadH, 1);
        EXPECT_EQ(s.gRpmH, 2950);
        EXPECT_EQ(s.gRpmL, 2950);
        EXPECT_EQ(s.gPortLoad, 0);
        EXPECT_EQ(s.gViH, 3.65);
        EXPECT_EQ(s.gViL, 3.65);

        // Pressures from ammonia's saturation pressures (kgf/cm2 abs), no drops.
        EXPECT_NEAR(s.gPsatTc, 13.8, 0.3);
        // The expected value follows the evaporating temperature: about 2.41 at -15 for kind 3,
        // about 0.73 at -40 for the other two.
        EXPECT_NEAR(s.gPsatTe, c.kind == 3 ? 2.41 : 0.73, 0.05);
        // Exact equality works only because both pressure drops are back at 0. Disturb() had set
        // 0.3 and 0.4, so a drop left standing or applied too early would part these pairs. The
        // oil pressure lies above the discharge pressure by the default difference of 2, not by
        // the disturbed 3.
        EXPECT_EQ(s.gPd, s.gPsatTc);
        EXPECT_EQ(s.gPs, s.gPsatTe);
        EXPECT_EQ(s.gPoil, s.gPd + 2);

        // Model choice and options.
        EXPECT_EQ(s.gAnyVi, "N");
        EXPECT_EQ(s.gOldRotorH, "N");
        EXPECT_EQ(s.gOldRotorL, "N");
        EXPECT_EQ(s.gModelLabelH, "");
        EXPECT_EQ(s.gModelLabelL, "");
        EXPECT_EQ(s.gShortLabelH, "");
        EXPECT_EQ(s.gShortLabelL, "");
        EXPECT_EQ(s.gOilCoolW, "Y");
        EXPECT_EQ(s.gOilCoolT, "N");
        EXPECT_EQ(s.gOilCoolD, "N");
        EXPECT_EQ(s.gOilCoolA, "N");
        EXPECT_EQ(s.gStopInjH, 0);
        EXPECT_EQ(s.gStopInjL, 0);
        EXPECT_EQ(s.gOilSeparator, 0);
        EXPECT_EQ(s.gQKDMode, "N");
        EXPECT_EQ(s.gQKDMotor, "O");
        EXPECT_EQ(s.gQKDJacket, "O");
        EXPECT_EQ(s.gQKDFrequency, "O");
        EXPECT_EQ(s.gQKDPackage, 0);
        EXPECT_EQ(s.gCapControl, "N");
        EXPECT_EQ(s.gShowEv, "N");
        EXPECT_EQ(s.gShowEad, "N");
        EXPECT_EQ(s.gShowEis, "N");
        EXPECT_EQ(s.gEvFactorH, 1);
        EXPECT_EQ(s.gEvFactorL, 1);
        EXPECT_EQ(s.gPowerFactorH, 1);
        EXPECT_EQ(s.gPowerFactorL, 1);
        EXPECT_EQ(s.gIndicateFactors, -1);
        EXPECT_EQ(s.gStageMultH, 1);
        EXPECT_EQ(s.gStageMultL, 1);
        EXPECT_EQ(s.gBeepOn, "Y");

        // Protections, run state, loops.
        EXPECT_EQ(s.gInputProtect, -1);
        EXPECT_EQ(s.gOutputProtect, -1);
        EXPECT_EQ(s.gLoopArmed, 0);
        EXPECT_EQ(s.gWarnMark, 0);
        EXPECT_EQ(s.gPointNo, 1);
        EXPECT_EQ(s.gResultWindowCount, 0);
        EXPECT_EQ(s.gUnitSystem, "SI");
        // A braced list in a range-for must have a single element type, so fields of different
        // types cannot share a loop. That is why the counts and flags below have loops of their
        // own.
        for (double v : {s.gLoopStartTc, s.gLoopStepTc, s.gLoopStartTe, s.gLoopStepTe, s.gLoopStartLoadL,
                         s.gLoopStepLoadL, s.gLoopStartLoadH, s.gLoopStepLoadH})
            EXPECT_EQ(v, 0);
        for (std::int16_t n : {s.gLoopCountTc, s.gLoopCountTe, s.gLoopCountLoadL, s.gLoopCountLoadH})
            EXPECT_EQ(n, 0);
        for (std::int16_t f : {s.gShownTdSingle, s.gShownRefNote, s.gShownSize320LL}) EXPECT_EQ(f, 0);

        // Results.
        EXPECT_EQ(s.gTd, 80);
        EXPECT_EQ(s.gEvFullLoad, 1);
        EXPECT_EQ(s.gEvFullLoadL, 1);
        EXPECT_EQ(s.gVth, 1);
        EXPECT_EQ(s.gVthH, 1);
        EXPECT_EQ(s.gVthL, 1);
        for (double v : {s.gCapacity, s.gPower, s.gEv, s.gEvH, s.gEvL, s.gTdH, s.gOilHeat, s.gJacketHeat,
                         s.gOilInjH, s.gOilTotalL, s.gInjectionMassFlow, s.gEffIsothermalL, s.gPowerSaved})
            EXPECT_EQ(v, 0);

        // What the defaults do not touch.
        EXPECT_EQ(s.gModelSweep, -1);
        EXPECT_EQ(s.gErrorCode, 12);
        EXPECT_EQ(s.gModelKey, "kept");
        EXPECT_EQ(s.gModelKeyH, "kept");
        EXPECT_EQ(s.gModelKeyL, "kept");
        EXPECT_EQ(s.gOilTptbH, 9);
        EXPECT_EQ(s.gOilMainL, 9);
        EXPECT_EQ(s.gOilSideH, 9);
    }
}

TEST_F(ProgramStateTest, CustomizeFileGivesUnitSystemSpeedsAndOilKind) {
    // No file: the defaults.
    ReadUnitSpeedFile(S());
    InitCalcDefaults(S());
    EXPECT_EQ(S().gUnitSystem, "SI");
    EXPECT_EQ(S().gRpmH, 2950);
    EXPECT_EQ(S().gRpmL, 2950);
    EXPECT_EQ(S().gCustomValues[1], 15);

    // The complete file has 22 lines: the unit system, the speed, ten True/False lines and ten
    // numbers. The only True is the fifth line, and the oil kind comes out as "MO" instead of
    // "EO".
    std::string lines = "FI\r\n3550\r\nFalse\r\nFalse\r\nTrue\r\n";
    for (int i = 0; i < 7; ++i) lines += "False\r\n";
    for (int i = 0; i < 10; ++i) lines += "4\r\n";
    WriteFile("datascus.dat", lines);
    ReadUnitSpeedFile(S());
    InitCalcDefaults(S());
    EXPECT_EQ(S().gUnitSystem, "FI");
    EXPECT_EQ(S().gRpmH, 3550);
    EXPECT_EQ(S().gRpmL, 3550);
    EXPECT_EQ(S().gOilKind, "MO");

    // A file one line short counts as unreadable: every value back to its default.
    WriteFile("datascus.dat", lines.substr(0, lines.rfind("4\r\n")));
    ReadUnitSpeedFile(S());
    InitCalcDefaults(S());
    EXPECT_EQ(S().gUnitSystem, "SI");
    EXPECT_EQ(S().gRpmH, 2950);
    EXPECT_EQ(S().gOilKind, "EO");
    EXPECT_EQ(S().gCustomValues[1], 15);
    EXPECT_EQ(S().gCustomValues[2], 0);
}

TEST_F(ProgramStateTest, EnvironmentIsReadAgainAtEveryOpening) {
    WriteFile("dataenv.dat", "Ejpn_Wusa_Pusa_Uvrk_Lfac\r\nVERKO 2.0\r\n");
    InitCalcDefaults(S());
    // Every region but "Pjpn" is held as "Pena".
    EXPECT_EQ(S().gEnvLine, "Ejpn_Wusa_Pena_Uvrk_Lfac");
    EXPECT_EQ(S().gEnvTitleLine, "VERKO 2.0");

    // The entry starts ticked and enabled, so the untick checked below must come from
    // SetJapaneseText. In the held line only the W part changes, from "Wusa" to "Wjpn"; the file
    // on disk still says "Wusa".
    MenuEntryModel english{true, true};
    SetJapaneseText(S(), english);
    EXPECT_FALSE(english.checked);
    EXPECT_EQ(S().gEnvLine, "Ejpn_Wjpn_Pena_Uvrk_Lfac");
    // The menu change ends with the next opening of a screen.
    InitCalcDefaults(S());
    EXPECT_EQ(S().gEnvLine, "Ejpn_Wusa_Pena_Uvrk_Lfac");

    // A file that cannot be read keeps what is held.
    std::filesystem::remove(PathOf("dataenv.dat"));
    EXPECT_FALSE(ReadEnvironmentFile(S()));
    EXPECT_EQ(S().gEnvLine, "Ejpn_Wusa_Pena_Uvrk_Lfac");
}

TEST_F(ProgramStateTest, ReloadPrintLanguageTakesOnlyTheRegionFromTheFile) {
    WriteFile("dataenv.dat", "Ejpn_Wjpn_Pjpn_Uvrk_Lfac\r\nTitle\r\n");
    // The held line differs from the file in both the W and the P part. After the reload "Wusa" is
    // still held and only "Pena" has become "Pjpn", which shows that the rest of the file's line
    // is ignored.
    S().gEnvLine = "Ejpn_Wusa_Pena_Uvrk_Lfac";
    CalcScreenModel screen;
    // Starting with the second entry ticked means that both entries have to change for "Pjpn". The
    // second reload, with "Peur" held as "Pena", moves the tick back again.
    screen.mnuENA[1].checked = true;
    int labelShown = 0;
    screen.showEditionLabel = [&] { ++labelShown; };
    ReloadPrintLanguage(S(), &screen);
    EXPECT_EQ(S().gEnvLine, "Ejpn_Wusa_Pjpn_Uvrk_Lfac");
    EXPECT_TRUE(screen.mnuENA[0].checked);
    EXPECT_FALSE(screen.mnuENA[1].checked);
    EXPECT_EQ(labelShown, 1);

    WriteFile("dataenv.dat", "Ejpn_Wjpn_Peur_Uvrk_Lfac\r\nTitle\r\n");
    ReloadPrintLanguage(S(), &screen);
    EXPECT_EQ(S().gEnvLine, "Ejpn_Wusa_Pena_Uvrk_Lfac");
    EXPECT_FALSE(screen.mnuENA[0].checked);
    EXPECT_TRUE(screen.mnuENA[1].checked);
}

// The steps run one after another on the same state, so their order matters: the oil temperature
// expected at the end relies on the TDZ model that InitCalcDefaults sets here for kind 3.
TEST_F(ProgramStateTest, ResetProcedures) {
    ScrewState& s = S();
    s.gCalcKind = 3;
    InitCalcDefaults(s);

    // Refrigerant list back to the program's seven with ammonia chosen.
    s.gRefExtended = -1;
    s.gRef = "R11";
    MenuEntryModel mnuRef{true, true};
    ComboModel cboRef{{"R11", "R12"}, 1, true};
    ResetRefrigerantList(s, mnuRef, cboRef);
    EXPECT_EQ(s.gRefExtended, 0);
    EXPECT_EQ(s.gRef, "AMMONIA");
    EXPECT_FALSE(mnuRef.checked);
    // The order of the names is part of the check, because list index 0 has to mean ammonia. The
    // extra parentheses are needed since the preprocessor would otherwise split the macro's
    // arguments at the commas inside the braces.
    EXPECT_EQ(cboRef.items, (std::vector<std::string>{"AMMONIA", "R22", "R134a", "R404A", "R507A", "PROPANE",
                                                      "PROPYLENE"}));
    EXPECT_EQ(cboRef.listIndex, 0);

    // Side load: the diagram of the screen's kind is drawn again.
    int compound = 0, single = 0;
    CalcScreenModel screen;
    screen.showCompoundDiagram = [&] { ++compound; };
    screen.showSingleDiagram = [&] { ++single; };
    MenuEntryModel sideLoad{true, true};
    s.gPortLoad = 5000;
    ClearSideLoad(s, sideLoad, screen);
    EXPECT_EQ(s.gPortLoad, 0);
    EXPECT_FALSE(sideLoad.checked);
    EXPECT_EQ(single, 1);
    s.gCalcKind = 2;
    // The port load is already 0 by now, yet the diagram is still drawn: the compound count goes
    // to 1 while the single count stays at 1.
    ClearSideLoad(s, sideLoad, screen);
    EXPECT_EQ(compound, 1);
    EXPECT_EQ(single, 1);
    s.gCalcKind = 3;

    // Any-Vi off: entry unticked, port combo usable again.
    s.gAnyVi = "Y";
    screen.mnuVi.checked = true;
    screen.cboPort.enabled = false;
    ClearAnyViOption(s, &screen);
    EXPECT_EQ(s.gAnyVi, "N");
    EXPECT_FALSE(screen.mnuVi.checked);
    EXPECT_TRUE(screen.cboPort.enabled);
    ClearAnyViOption(s, nullptr);  // no screen open

    // Oil cooling.
    s.gOilCoolW = s.gOilCoolT = s.gOilCoolD = "Y";
    s.gTm = s.gPm = s.gPortMassFlow = s.gEcoMassFlow = s.gOilCoolDMassFlow = s.gSideLoadMassFlow = 3;
    // The fields are checked only after the three calls, so the test fixes their joint result and
    // not which call clears which field.
    ClearOilCoolerFlagA(s);
    ClearOilCoolerFlagB(s);
    ClearOilCoolerInputs(s);
    EXPECT_EQ(s.gOilCoolW, "N");
    EXPECT_EQ(s.gOilCoolT, "N");
    EXPECT_EQ(s.gOilCoolD, "N");
    for (double v : {s.gTm, s.gPm, s.gPortMassFlow, s.gEcoMassFlow, s.gOilCoolDMassFlow, s.gSideLoadMassFlow})
        EXPECT_EQ(v, 0);

    OilCoolerDialogModel dialog;
    s.gOilCoolA = "Y";
    s.gInjectionMassFlow = 8;
    s.gRef = "R404A";
    // 65 is neither the 50 expected for R404A nor the 40 that the defaults give with ammonia, so
    // the result shows that the temperature was set anew for the refrigerant chosen just before.
    s.gToil = 65;
    ClearOilCoolerOption(s, &dialog);
    EXPECT_EQ(s.gOilCoolA, "N");
    EXPECT_EQ(s.gInjectionMassFlow, 0);
    EXPECT_EQ(s.gToil, 50);  // default oil temperature of TDZ with R404A
    EXPECT_FALSE(dialog.lblShh.enabled);
    EXPECT_FALSE(dialog.cboShh.enabled);
    EXPECT_FALSE(dialog.txtShh.visible);
}

TEST_F(ProgramStateTest, AddedSuperheatStaysWithinTheSuperheat) {
    // Each row gives the state before and after. With a superheat of 5, an added 8 is cut to 5,
    // and -1 also becomes 5 rather than 0. With a superheat of 0 the option itself goes to "N". An
    // option that is off or a disabled entry leaves the values alone, even 8 over 5.
    struct Case {
        const char* name;
        const char* on;
        bool enabled;
        double sh, added;
        const char* onAfter;
        double addedAfter;
    } cases[] = {
        {"above the superheat", "Y", true, 5, 8, "Y", 5},
        {"negative", "Y", true, 5, -1, "Y", 5},
        {"within", "Y", true, 5, 2, "Y", 2},
        {"no superheat left", "Y", true, 0, 2, "N", 0},
        {"option off", "N", true, 5, 8, "N", 8},
        {"entry disabled", "Y", false, 0, 2, "Y", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        S().gShAddedOn = c.on;
        S().gSh = c.sh;
        S().gShAdded = c.added;
        // The entry is passed unticked in every case, though the option is "Y" in five of the six.
        // The outcome therefore depends on gShAddedOn and on whether the entry is enabled, not on
        // the tick.
        CheckSuperheatOption(S(), MenuEntryModel{false, c.enabled});
        EXPECT_EQ(S().gShAddedOn, c.onAfter);
        EXPECT_EQ(S().gShAdded, c.addedAfter);
    }
}

TEST(ProgramStateObjects, ALibraryThatCannotBeHadIsATypedFaultAndNothingIsKept) {
    // Declared before the state so that it is destroyed after it: the state holds a pointer to
    // this folder's class loader.
    verko::testing::TempProgramFolder empty;  // no libraries registered
    recip::SetProgramFolder(empty.Path());
    ScrewState s;
    s.UseClassLoader(&empty.Classes());
    try {
        InitCalcDefaults(s);
        // Reached only when nothing was thrown. Without it the test would pass silently if the
        // missing library went unreported.
        ADD_FAILURE() << "no fault";
    } catch (const AutomationFault& fault) {
        EXPECT_EQ(fault.Member(), "OVIVelmic");
        EXPECT_TRUE(automation::Failed(fault.Status()));
    }
    EXPECT_FALSE(s.gVelmic.Created());
    // The program folder was set through a free function and would outlast this test, so it is put
    // back by hand. The checks above are EXPECTs, which carry on after a failure and so do not
    // skip this line.
    recip::SetProgramFolder({});
}

TEST_F(ProgramStateTest, ObjectsAreCreatedOnFirstUseAndKept) {
    EXPECT_FALSE(S().gVelmic.Created());
    EXPECT_FALSE(S().gRilo3.Created());
    InitCalcDefaults(S());
    // Asked before Get() is called, so it is InitCalcDefaults that must have created the object.
    // Comparing addresses afterwards shows that a second run keeps the same object instead of
    // making a new one.
    EXPECT_TRUE(S().gVelmic.Created());
    refrigerant::_OVIVelmic* first = &S().gVelmic.Get();
    InitCalcDefaults(S());
    EXPECT_EQ(&S().gVelmic.Get(), first);
    EXPECT_FALSE(S().gRilo3.Created());  // nothing asked for it yet
}

}  // namespace
}  // namespace verko::screw
