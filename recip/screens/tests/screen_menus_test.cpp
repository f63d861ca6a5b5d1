// The menus of the calculation screens: their trees and design states, the program
// settings they show, the unit system and catalogue mode, switching screens and ending.

#include <gtest/gtest.h>

#include "recip/screens/tests/calculation_screens_support.h"

namespace verko::recip {
namespace {

using namespace screentest;

// ---- Menu trees ---------------------------------------------------------------------------

struct MenuTree {
    // The objectName handed to findChild, which searches the form recursively, so a submenu can be
    // listed as a tree of its own beside the menus of the bar.
    const char* menu;
    std::vector<const char*> entries;  // objectNames in order; separators included
};

// A submenu shows up here through its menuAction, so that action has to carry the same objectName
// as the menu. An action without a name still takes its place in the result, as an empty string.
std::vector<QString> EntryNames(const QMenu& menu) {
    std::vector<QString> names;
    for (const QAction* action : menu.actions()) names.push_back(action->objectName());
    return names;
}

// Compares whole ordered lists, so a missing, added or moved entry fails as well as a renamed one.
// A menu that isn't found ends this helper at the ASSERT and skips the remaining trees, but the
// calling test carries on.
void ExpectTree(const QMainWindow& form, const std::vector<const char*>& bar,
                const std::vector<MenuTree>& trees) {
    std::vector<QString> barNames;
    for (const QAction* action : form.menuBar()->actions()) barNames.push_back(action->objectName());
    // Building QStrings from the C strings makes the comparison one of text; comparing the const
    // char pointers would compare addresses.
    EXPECT_EQ(barNames, std::vector<QString>(bar.begin(), bar.end()));
    for (const MenuTree& tree : trees) {
        const auto* menu = form.findChild<QMenu*>(tree.menu);
        ASSERT_NE(menu, nullptr) << tree.menu;
        EXPECT_EQ(EntryNames(*menu), std::vector<QString>(tree.entries.begin(), tree.entries.end()))
            << tree.menu;
    }
}

// Menus are looked up first because their visibility and enabled state in the bar or parent menu
// belong to the menuAction. Other names fall through to a plain action, and a name that fits
// neither gives nullptr, which ExpectStates reports.
const QAction* Entry(const QWidget& form, const char* name) {
    if (const auto* menu = form.findChild<QMenu*>(name)) return menu->menuAction();
    return form.findChild<QAction*>(name);
}

// Design state: (name, visible, enabled, checked). An entry whose window or option is not
// built yet is disabled.
struct EntryState {
    const char* name;
    bool visible;
    bool enabled;
    bool checked;
};

// Checks only the entries listed, so an entry left out of the table is not covered. An unknown
// name stops the helper and leaves the later rows unchecked.
void ExpectStates(const QWidget& form, const std::vector<EntryState>& states) {
    for (const EntryState& s : states) {
        const QAction* entry = Entry(form, s.name);
        ASSERT_NE(entry, nullptr) << s.name;
        EXPECT_EQ(entry->isVisible(), s.visible) << s.name;
        // A hidden entry reports itself disabled; its own state shows once it is shown.
        if (!s.visible) {
            // Entry returns a const pointer, but the own enabled state of a hidden entry can only
            // be read by showing it for a moment. It is hidden again below so that the remaining
            // checks and later rows see the design state.
            auto* shown = const_cast<QAction*>(entry);
            shown->setVisible(true);
            EXPECT_EQ(entry->isEnabled(), s.enabled) << s.name;
            shown->setVisible(false);
        }
        // For mnuOptionB (false, true, false) the entry is enabled while briefly shown, and reads
        // disabled here because false && true is false. For mnuOil (false, false, false) it is
        // disabled both times.
        EXPECT_EQ(entry->isEnabled(), s.visible && s.enabled) << s.name;
        EXPECT_EQ(entry->isChecked(), s.checked) << s.name;
    }
}

TEST_F(CalculationScreensTest, MenuTreesInTheirDesignState) {
    auto* resin = Open<frmResin>(kSingleStageScreen);
    ASSERT_NE(resin, nullptr);
    // Names are matched with their case and exact spelling, which differ between the screens:
    // mnuf1, mnucustmize and mnuRSTrq here are mnuF1, mnucustomize and mnuRsTrq on frmReCom.
    // Correcting one in a form breaks its lookup.
    ExpectTree(
        *resin, {"mnuFile", "mnuIndi", "mnuSet", "mnuOptionA", "mnuOptionB", "mnuOptionC", "mnuHelp"},
        {{"mnuFile", {"mnuReCom", "mnuReSepa", "mnuScrew", "mnuf1", "mnuExit"}},
         {"mnuIndi", {"mnuUnit(0)", "mnuUnit(1)", "mnuUnit(2)", "mnuR1", "mnucustmize"}},
         {"mnuSet", {"mnuOilCooler", "mnuf2", "mnuCalc"}},
         {"mnuOilCooler", {"mnuOilCoolerType(0)", "mnuOilCoolerType(1)", "mnuOilCoolerType(2)"}},
         {"mnuOptionA",
          {"mnuUSIndi", "mnuSh", "mnuDropPress", "mnuRef", "mnuRSTrq", "mnuOptionA1", "mnuSelectModel"}},
         {"mnuOptionB",
          {"mnuVSetting", "mnuProtect", "mnuEv", "mnuCoeff", "mnuOldSeries", "mnuPsetting", "mnuOperate",
           "mnuManu"}},
         {"mnuVSetting", {"mnuValve(0)", "mnuValve(1)", "mnuValve(2)"}},
         {"mnuPsetting",
          {"mnuPerformance(0)", "mnuPerformance(1)", "mnuPerformance(2)", "mnuPerformance(3)",
           "mnuPerformance(4)"}},
         {"mnuOperate", {"mnuEdition", "mnuCbtn"}},
         {"mnuOptionC", {"mnuOil", "mnuOutFormProtect", "mnuF3", "mnuInitFile"}},
         {"mnuHelp", {"mnuHelpVersionInfo"}}});
    // Visibility is the action's own flag and does not follow the parent menu: mnuProtect counts
    // as visible although mnuOptionB, which holds it, is hidden.
    ExpectStates(*resin, {{"mnuOptionB", false, true, false},
                          {"mnuOptionC", false, true, false},
                          {"mnuOil", false, false, false},
                          {"mnuSh", true, false, false},
                          {"mnuOilCoolerType(0)", true, true, true},
                          {"mnuOilCoolerType(1)", true, true, false},
                          {"mnuValve(0)", true, true, true},
                          {"mnuValve(2)", true, true, false},
                          {"mnuSelectModel", true, true, false},
                          {"mnuProtect", true, true, false},
                          {"mnuUSIndi", true, true, false},
                          {"mnuUnit(0)", true, true, true},
                          {"mnuEdition", true, true, false},
                          {"mnuCbtn", true, true, false},
                          {"mnuManu", true, true, false}});
    CloseAll();

    auto* recom = Open<frmReCom>(kUnitTwoStageScreen);
    ASSERT_NE(recom, nullptr);
    // mnuVSetting hangs under mnuOptionC here and has two valve entries; on frmResin it sits under
    // mnuOptionB and has three.
    ExpectTree(*recom, {"mnuFile", "mnuIndi", "mnuSet", "mnuOptionA", "mnuOptionB", "mnuOptionC", "mnuHelp"},
               {{"mnuFile", {"mnuResin", "mnuReSepa", "mnuScrew", "mnuF1", "mnuExit"}},
                {"mnuIndi", {"mnuUnit(0)", "mnuUnit(1)", "mnuUnit(2)", "es", "mnucustomize"}},
                {"mnuSet", {"mnuOilCooler", "mnuF2", "mnuCalc"}},
                {"mnuOptionA",
                 {"mnuUSIndi", "mnuOptionA2", "mnuSh", "mnuSideLoad", "mnuDropPress", "mnuGasCooler",
                  "mnuIntCooler", "mnuRef", "mnuRsTrq", "mnuOptionA1", "mnuSelectModel"}},
                {"mnuOptionB",
                 {"mnuProtect", "mnuEv", "mnuOldSeries", "mnuCoeff", "mnuPSetting", "mnuOperate", "mnuManu"}},
                {"mnuOptionC", {"mnuOil", "mnuOutFormProtect", "mnuVSetting", "mnuF3", "mnuInitFile"}},
                {"mnuVSetting", {"mnuValve(0)", "mnuValve(1)"}},
                {"mnuHelp", {"mnuHelpVersionInfo"}}});
    // mnuOilCoolerType(0) is found although its submenu has no tree in the list above, since the
    // lookup covers the whole form. Both cooler entries start checked, which the switching test
    // relies on.
    ExpectStates(*recom, {{"mnuOptionB", false, true, false},
                          {"mnuOptionC", false, true, false},
                          {"mnuOil", false, false, false},
                          {"mnuSh", true, false, false},
                          {"mnuGasCooler", true, true, true},
                          {"mnuIntCooler", true, true, true},
                          {"mnuSideLoad", true, true, false},
                          {"mnuValve(0)", true, true, true},
                          {"mnuValve(1)", true, true, false},
                          {"mnuOilCoolerType(0)", true, true, true}});
    CloseAll();

    auto* sepa = Open<frmReSepa>(kCompoundScreen);
    ASSERT_NE(sepa, nullptr);
    // mnuOptionA has eight entries here against eleven on frmReCom: mnuOptionA2, mnuRsTrq and
    // mnuSelectModel are absent.
    ExpectTree(*sepa, {"mnuFile", "mnuIndi", "mnuSet", "mnuOptionA", "mnuOptionB", "mnuOptionC", "mnuHelp"},
               {{"mnuFile", {"mnuResin", "mnuReCom", "mnuScrew", "mnuF1", "mnuExit"}},
                {"mnuIndi", {"mnuUnit(0)", "mnuUnit(1)", "mnuUnit(2)", "sa", "mnucustomize"}},
                {"mnuSet", {"mnuOilCooler", "mnuF2", "mnuCalc"}},
                {"mnuOptionA",
                 {"mnuUSIndi", "mnuOptionA1", "mnuSh", "mnuSideLoad", "mnuGasCooler", "mnuIntCooler",
                  "mnuDropPress", "mnuRef"}},
                {"mnuOptionB",
                 {"mnuProtect", "mnuOldSeries", "mnuCoeff", "mnuEv", "mnuPSetting", "mnuOperate", "mnuManu"}},
                {"mnuOptionC", {"mnuOil", "mnuOutFormProtect", "mnuVSetting", "mnuF3", "mnuInitFile"}},
                {"mnuVSetting", {"mnuValve(0)", "mnuValve(1)"}},
                {"mnuHelp", {"mnuHelpVersionInfo"}}});
    ExpectStates(*sepa, {{"mnuGasCooler", true, true, true},
                         {"mnuIntCooler", true, true, true},
                         {"mnuValve(0)", true, true, true},
                         {"mnuOptionB", false, true, false}});
    // The trees above cover only the menus they list. These lookups search the whole form, so they
    // also rule out the two entries in a menu that has no tree there.
    EXPECT_EQ(sepa->findChild<QAction*>("mnuSelectModel"), nullptr);
    EXPECT_EQ(sepa->findChild<QAction*>("mnuRsTrq"), nullptr);
}

TEST_F(CalculationScreensTest, ProgramSettingsShowTheLabelTheMarkAndTheHiddenMenus) {
    // The settings are assigned before Open because the screen takes them over while loading. In
    // gCustomFlags, index 1 governs mnuOptionB and index 2 governs mnuOptionC.
    App().gShowEdition = -1;
    App().gAutoCalcChecked = -1;
    App().gCustomFlags[1] = -1;
    auto* recom = Open<frmReCom>(kUnitTwoStageScreen);
    ASSERT_NE(recom, nullptr);
    EXPECT_FALSE(recom->lblEdition->isHidden());
    EXPECT_EQ(recom->lblEdition->text(), "JP");
    EXPECT_TRUE(recom->mnuEdition->isChecked());
    EXPECT_TRUE(recom->mnuCbtn->isChecked());
    EXPECT_TRUE(recom->mnuOptionB->menuAction()->isVisible());
    EXPECT_FALSE(recom->mnuOptionC->menuAction()->isVisible());
    CloseAll();

    App().gShowEdition = 1;  // shown, but not as the edition entry's check
    App().gAutoCalcChecked = 0;
    App().gCustomFlags[1] = 0;
    App().gCustomFlags[2] = -1;
    auto* resin = Open<frmResin>(kSingleStageScreen);
    ASSERT_NE(resin, nullptr);
    EXPECT_FALSE(resin->lblEdition->isHidden());
    // The label and the check read the same setting differently: -1 shows the label and checks the
    // entry, while 1 shows the label and leaves the entry unchecked. Treating the setting as a
    // plain boolean would break this case.
    EXPECT_FALSE(resin->mnuEdition->isChecked());
    EXPECT_FALSE(resin->mnuCbtn->isChecked());
    EXPECT_FALSE(resin->mnuOptionB->menuAction()->isVisible());
    EXPECT_TRUE(resin->mnuOptionC->menuAction()->isVisible());
    // The edition entry toggles the label of this screen only.
    resin->mnuEdition->trigger();
    // The label was already visible through the setting, so the first trigger only brings the
    // check into line with it; the second clears the check and hides the label.
    EXPECT_TRUE(resin->mnuEdition->isChecked());
    resin->mnuEdition->trigger();
    EXPECT_FALSE(resin->mnuEdition->isChecked());
    EXPECT_TRUE(resin->lblEdition->isHidden());
    EXPECT_EQ(App().gShowEdition, 1);
    CloseAll();

    App().gShowEdition = 0;
    auto* sepa = Open<frmReSepa>(kCompoundScreen);
    ASSERT_NE(sepa, nullptr);
    EXPECT_TRUE(sepa->lblEdition->isHidden());
}

TEST_F(CalculationScreensTest, CatalogueWordAndCustomizeUnitSystemAtLoad) {
    struct Case {
        const char* environment;
        const char* customUnits;
        // Index into both kCatalogueModes and mnuPerformance, so the two must keep the same order.
        int mode;
        const char* label;
        // Index of the checked mnuUnit entry; in these cases 0 and 1 show degC and 2 shows F.
        int units;
        const char* tempUnit;
    };
    // Only the third part of the environment text varies. With Pusa, "SI" gives unit system 0, but
    // the unknown word "XX" gives 2, so an unknown word falls back to the system of the catalogue
    // mode. Pxyz matches no known region and ends in mode 0, where "XX" gives unit system 0.
    const Case cases[] = {
        {"Ejpn_Wjpn_Pusa_Upcg_Lfac", "SI", 1, "UP", 0, "degC"},
        {"Ejpn_Wjpn_Pusa_Upcg_Lfac", "XX", 1, "UP", 2, "F"},
        {"Ejpn_Wjpn_Pxyz_Upcg_Lfac", "XX", 0, "NP", 0, "degC"},
        {"Ejpn_Wjpn_Paus_Upcg_Lfac", "GI", 3, "AP", 1, "degC"},
        {"Ejpn_Wjpn_Peur_Upcg_Lfac", "FI", 2, "EP", 2, "F"},
    };
    for (const Case& c : cases) {
        // The unit word belongs in the trace because the first two cases share one environment
        // text.
        SCOPED_TRACE(c.environment + std::string(" ") + c.customUnits);
        App().gEnvironmentText = c.environment;
        App().gCustomTexts[1] = c.customUnits;
        auto* resin = Open<frmResin>(kSingleStageScreen);
        ASSERT_NE(resin, nullptr);
        // Going through all five entries also proves that no second one is checked, which a look
        // at the expected entry alone would miss.
        for (int i = 0; i < 5; ++i) EXPECT_EQ(resin->mnuPerformance[i]->isChecked(), i == c.mode) << i;
        for (int i = 0; i < 3; ++i) EXPECT_EQ(resin->mnuUnit[i]->isChecked(), i == c.units) << i;
        EXPECT_EQ(resin->lblEdition->text(), c.label);
        EXPECT_EQ(resin->cboTc->currentText(), c.tempUnit);
        // Read from the global after the load, not from the case, so this checks the text the
        // screen leaves behind.
        EXPECT_EQ(std::string(RegionField(App().gEnvironmentText)), kCatalogueModes[c.mode].regionWord);
        EXPECT_EQ(App().gCustomTexts[1], c.customUnits) << "the load does not write the customize settings";
        CloseAll();
    }
}

TEST_F(CalculationScreensTest, UnitSystemSwitchShowsTheHeldValuesAgain) {
    auto* recom = Open<frmReCom>(kUnitTwoStageScreen);
    ASSERT_NE(recom, nullptr);
    // The texts are kept as first shown, so that the way back is compared with exactly what the
    // user saw, rounding included.
    const QString tc = recom->txtTc->text();
    const QString pe = recom->txtPe->text();
    const QString scm = recom->txtScm->text();
    recom->mnuUnit[2]->trigger();
    EXPECT_TRUE(recom->mnuUnit[2]->isChecked());
    EXPECT_FALSE(recom->mnuUnit[0]->isChecked());
    EXPECT_EQ(recom->cboTc->currentText(), "F");
    EXPECT_EQ(recom->cboShm->currentText(), "F");
    EXPECT_EQ(recom->cboPm->currentText(), "PSIA");
    // The held 35 degC becomes 35 * 1.8 + 32 = 95 F. The 9 in the next check fits a temperature
    // difference of 5 degrees, 5 * 1.8 with no 32 added, so the two boxes need different
    // conversions.
    EXPECT_EQ(recom->txtTc->text().toStdString(), FormatValueForUnit(95, "Off", "F"));
    EXPECT_EQ(recom->txtScm->text().toStdString(), FormatValueForUnit(9, "Off", "F"));
    // Exact equality is meant: reading the value back from the displayed text could bring in a
    // rounding error, and repeated switches would then drift.
    EXPECT_EQ(recom->state.Tc, 35.0f) << "a switch converts for display only";
    recom->mnuUnit[0]->trigger();
    EXPECT_EQ(recom->txtTc->text(), tc);
    EXPECT_EQ(recom->txtPe->text(), pe);
    EXPECT_EQ(recom->txtScm->text(), scm);
    // "SI" is the word that selects unit system 0 at load, so the setting agrees with the entry
    // just chosen.
    EXPECT_EQ(App().gCustomTexts[1], "SI");
}

// ---- Switching and ending ------------------------------------------------------------------

TEST_F(CalculationScreensTest, FileMenuSwitchesBetweenTheScreens) {
    // A QPointer becomes null when its object is destroyed, so isNull can prove the unload; a raw
    // pointer would be left dangling.
    QPointer<frmResin> resin = Open<frmResin>(kSingleStageScreen);
    ASSERT_FALSE(resin.isNull());
    resin->mnuReCom->trigger();
    DeleteClosed();
    EXPECT_TRUE(resin.isNull()) << "the screen unloads when it hands over";
    // The new screen is created by the menu action, so it is fetched afterwards. The qobject_cast
    // gives null for a screen of another class, which makes the check below cover the type too.
    QPointer<frmReCom> recom = qobject_cast<frmReCom*>(OpenCalculationScreen());
    ASSERT_FALSE(recom.isNull());
    EXPECT_EQ(ShownScreens(), std::vector<QString>{"frmReCom"});
    // The last digit of the code tells the screens apart: 11 is frmReCom, 12 frmReSepa and 13
    // frmResin.
    EXPECT_EQ(Program().gScreenCode, 11);

    // An option choice does not follow the user to a sibling and back.
    recom->mnuGasCooler->setChecked(false);
    recom->mnuReSepa->trigger();
    DeleteClosed();
    EXPECT_TRUE(recom.isNull());
    QPointer<frmReSepa> sepa = qobject_cast<frmReSepa*>(OpenCalculationScreen());
    ASSERT_FALSE(sepa.isNull());
    EXPECT_EQ(ShownScreens(), std::vector<QString>{"frmReSepa"});
    EXPECT_EQ(Program().gScreenCode, 12);

    sepa->mnuReCom->trigger();
    DeleteClosed();
    recom = qobject_cast<frmReCom*>(OpenCalculationScreen());
    ASSERT_FALSE(recom.isNull());
    // Unchecked before leaving, the entry is checked again because the way back builds a new
    // frmReCom in its design state.
    EXPECT_TRUE(recom->mnuGasCooler->isChecked());

    recom->mnuResin->trigger();
    DeleteClosed();
    resin = qobject_cast<frmResin*>(OpenCalculationScreen());
    ASSERT_FALSE(resin.isNull());
    EXPECT_EQ(Program().gScreenCode, 13);
    resin->mnuReSepa->trigger();
    DeleteClosed();
    sepa = qobject_cast<frmReSepa*>(OpenCalculationScreen());
    ASSERT_FALSE(sepa.isNull());
    sepa->mnuResin->trigger();
    DeleteClosed();
    EXPECT_EQ(ShownScreens(), std::vector<QString>{"frmResin"});
    // The route has covered all six directions between the three screens, and none of the unloads
    // on the way may count as ending the program.
    EXPECT_EQ(endRequests, 0);
}

TEST_F(CalculationScreensTest, ExitUnloadsTheScreenAndEndsTheProgram) {
    QPointer<frmReSepa> sepa = Open<frmReSepa>(kCompoundScreen);
    ASSERT_FALSE(sepa.isNull());
    sepa->mnuExit->trigger();
    DeleteClosed();
    EXPECT_TRUE(sepa.isNull());
    // Exactly one request: the unload and the exit entry must not each ask for the end.
    EXPECT_EQ(endRequests, 1);
}

TEST_F(CalculationScreensTest, ScrewProgramStartEndsThisProgramOnlyWhenItStarted) {
    services::RecordingProgramStartService& starts = recorded_.starts;
    QPointer<frmResin> resin = Open<frmResin>(kSingleStageScreen);
    ASSERT_FALSE(resin.isNull());

    // No screw program in the folder: the screen stays and says why.
    resin->mnuScrew->trigger();
    // With the file missing, the start service isn't even asked; the failure is found beforehand
    // and reported in one message.
    EXPECT_TRUE(starts.started.empty());
    EXPECT_EQ(endRequests, 0);
    EXPECT_TRUE(resin->isVisible());
    ASSERT_EQ(messages.shown.size(), 1u);
    messages.shown.clear();

    const fs::path screw = ProgramFolder() / "halvik";
    { std::ofstream(screw) << "#!/bin/sh\n"; }
    // The stream above is closed by its own block before this point, so the file is complete when
    // it gets its execute permission.
    fs::permissions(screw, fs::perms::owner_all);
    starts.succeed = false;
    resin->mnuScrew->trigger();
    // The service records attempts, including failed ones, so the count rises to one here and to
    // two after the successful start. Only the latter may lead to an end request.
    ASSERT_EQ(starts.started.size(), 1u);
    EXPECT_EQ(endRequests, 0);
    EXPECT_EQ(messages.shown.size(), 1u);
    messages.shown.clear();

    starts.succeed = true;
    resin->mnuScrew->trigger();
    ASSERT_EQ(starts.started.size(), 2u);
    EXPECT_EQ(starts.started.back().executable.filename(), "halvik");
    EXPECT_EQ(endRequests, 1);
}

}  // namespace
}  // namespace verko::recip
