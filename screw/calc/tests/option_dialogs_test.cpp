/*
 * Runs the small option dialogs without windows: correction factors, pressure drops, added
 * superheat, side load, customizing, rotor choice and free Vi. A model is built from the shared
 * state S(), takes clicks and typed values into members of its own, and stores them in Ok, which
 * is also where values out of range are corrected and warned about. S() lives through a whole
 * test, so loops set the fields they depend on before building the next model. Cases that compare
 * Shown() call Forget first, because the list has to match exactly.
 */
#include "screw/calc/option_dialogs.h"

#include <gtest/gtest.h>

#include <cerrno>

#include "screw/calc/formatting.h"
#include "screw/calc/tests/checks_fixture.h"
#include "screw/calc/units.h"

namespace verko::screw::testing {
namespace {

using Factor = FactorDialogModel;
using Drop = DropDialogModel;

class OptionDialogsTest : public ChecksTest {};

struct FactorCase {
    const char* name;
    std::int16_t kind;
    double evH;  // percent typed in the high-stage box, others 0
    bool ticked;
    double expectEvH;
    std::int16_t expectIndicate;
    // The value returned by Ok, true when a factor differs from 1.
    bool expectMenuTick;
};

TEST_F(OptionDialogsTest, FactorOkStoresFactorsIndicationAndMenuTick) {
    // A percentage p is stored as 1 + p / 100, so 5 gives 1.05 and -3 gives 0.97. With factors of
    // 1 there is nothing to leave out of the printout, and the indication goes back to -1 even
    // though the box is not ticked.
    const FactorCase cases[] = {
        {"all zero: indication forced on", 1, 0, false, 1.0, -1, false},
        {"5 percent unticked", 1, 5, false, 1.05, 0, true},
        {"5 percent ticked", 3, 5, true, 1.05, -1, true},
        {"negative percent", 3, -3, true, 0.97, -1, true},
    };
    for (const FactorCase& c : cases) {
        S().gCalcKind = c.kind;
        S().gEvFactorH = S().gPowerFactorH = S().gEvFactorL = S().gPowerFactorL = 1;
        S().gIndicateFactors = -1;
        Factor m(S());
        // With factors of 1 the check box has no purpose and is disabled; the first percentage
        // other than zero enables it.
        EXPECT_FALSE(m.chkFactor.enabled) << c.name;
        EXPECT_EQ(m.boxes[Factor::kEvH].foreColor, kColourGreen) << c.name;
        m.Change(Factor::kEvH, c.evH);
        EXPECT_EQ(m.chkFactor.enabled, c.evH != 0) << c.name;
        m.ticked = c.ticked;
        EXPECT_EQ(m.Ok(), c.expectMenuTick) << c.name;
        EXPECT_NEAR(S().gEvFactorH, c.expectEvH, 1e-6) << c.name;
        EXPECT_EQ(S().gIndicateFactors, c.expectIndicate) << c.name;
    }
}

TEST_F(OptionDialogsTest, FactorSingleStageHidesAndKeepsTheLowStage) {
    S().gCalcKind = 3;
    // Calculation kind 3 has a single stage: the low-stage boxes are hidden and the frame needs no
    // caption to tell the stages apart.
    S().gEvFactorL = 1.1;
    Factor m(S());
    EXPECT_FALSE(m.lowStageVisible);
    EXPECT_EQ(m.frameCaption, 0);
    EXPECT_EQ(m.boxes[Factor::kEvL].foreColor, kColourBlack);
    // Zero percent would mean a factor of 1.0. The hidden low stage must not be stored, so 1.1 has
    // to survive Ok.
    m.Change(Factor::kEvL, 0.0);
    m.Ok();
    EXPECT_EQ(S().gEvFactorL, 1.1);
    S().gCalcKind = 1;
    EXPECT_EQ(Factor(S()).frameCaption, 43);
}

TEST_F(OptionDialogsTest, FactorTextThatIsNoNumberLocksOkAndKeepsTheFactor) {
    S().gPowerFactorH = 1.02;
    Factor m(S());
    m.Change(Factor::kPowerH, std::nullopt);
    EXPECT_FALSE(m.OkEnabled());
    EXPECT_TRUE(m.boxes[Factor::kPowerH].redBack);
    EXPECT_EQ(m.factors[Factor::kPowerH], 1.02);
    // The held factor is still 1.02 and thus not neutral, so the check box stays available despite
    // the bad text.
    EXPECT_TRUE(m.chkFactor.enabled);
    m.Change(Factor::kPowerH, 1.0);
    EXPECT_TRUE(m.OkEnabled());
}

TEST_F(OptionDialogsTest, DropsShowInTheScreensOwnUnitsAndGreenAtZero) {
    S().gDropSuction = 0;
    S().gDropDischarge = 0.5;
    // The first unit belongs to the suction box and the second to the discharge box; they may
    // differ, and each value is converted with its own.
    Drop m(S(), "PSIA", "MPaA");
    EXPECT_EQ(m.boxes[Drop::kSuction].foreColor, kColourGreen);
    EXPECT_EQ(m.boxes[Drop::kDischarge].foreColor, kColourBlack);
    EXPECT_EQ(m.boxes[Drop::kDischarge].text, FormatResultValue(PressureToDisplay("MPaA", 0.5), "MPaA"));
    m.Change(Drop::kSuction, 2.0);
    EXPECT_DOUBLE_EQ(m.mDropSuction, PressureFromInput("PSIA", 2.0));
    m.Change(Drop::kDischarge, std::nullopt);
    EXPECT_FALSE(m.OkEnabled());
    // The bad text does not touch the drop held before.
    EXPECT_EQ(m.mDropDischarge, 0.5);
}

struct DropCase {
    const char* name;
    double suction, discharge;
    std::vector<std::string> warnings;
};

TEST_F(OptionDialogsTest, DropOkTurnsNegativeDropsToZeroWithTheirWarnings) {
    // Suction is checked before discharge, which fixes the order of the warnings when both are
    // negative.
    const DropCase cases[] = {
        {"both negative", -0.1, -0.2, {"W041", "W042"}},
        {"suction negative", -0.1, 0.2, {"W041"}},
        {"discharge negative", 0.1, -0.2, {"W042"}},
        {"none negative", 0.1, 0.2, {}},
    };
    for (const DropCase& c : cases) {
        Forget();
        // In this unit the state holds the typed number itself, so the expected values need no
        // conversion beyond a small rounding allowance.
        Drop m(S(), "kgf/cm2A", "kgf/cm2A");
        m.Change(Drop::kSuction, c.suction);
        m.Change(Drop::kDischarge, c.discharge);
        m.Ok();
        EXPECT_EQ(Shown(), c.warnings) << c.name;
        EXPECT_NEAR(S().gDropSuction, std::max(c.suction, 0.0), 1e-6) << c.name;
        EXPECT_NEAR(S().gDropDischarge, std::max(c.discharge, 0.0), 1e-6) << c.name;
    }
}

}  // namespace
}  // namespace verko::screw::testing

namespace verko::screw::testing {
namespace {

struct SuperheatCase {
    const char* name;
    const char* on;
    double added;
    std::int16_t click;
    // Empty means nothing is typed, which differs from typing text that is no number.
    std::optional<double> typed;
    double expectAdded;
    const char* expectOn;
    std::vector<std::string> warnings;
};

TEST_F(OptionDialogsTest, SuperheatOkStoresClampsOrKeeps) {
    // The suction superheat of 5 is the upper limit. Both 7 and -1 end at 5, so a negative entry
    // goes to the limit and not to zero. Switching the option off stores N but keeps the value 2
    // for the next time.
    const SuperheatCase cases[] = {
        {"beyond the suction superheat", "N", 0, 1, 7.0, 5, "Y", {"W040"}},
        {"negative", "N", 0, 1, -1.0, 5, "Y", {"W040"}},
        {"within", "N", 0, 1, 3.0, 3, "Y", {}},
        {"off keeps the stored value", "Y", 2, 0, std::nullopt, 2, "N", {}},
    };
    for (const SuperheatCase& c : cases) {
        Forget();
        S().gSh = 5;
        S().gShAddedOn = c.on;
        S().gShAdded = c.added;
        SuperheatDialogModel m(S(), "K");
        EXPECT_EQ(m.selected, std::string(c.on) == "Y" ? 1 : 0) << c.name;
        m.OptionClick(c.click);
        // The entry row follows the option at once, before Ok.
        EXPECT_EQ(m.rowEnabled, c.click == 1) << c.name;
        if (c.typed) m.Change(c.typed);
        m.Ok();
        EXPECT_NEAR(S().gShAdded, c.expectAdded, 1e-6) << c.name;
        EXPECT_EQ(S().gShAddedOn, c.expectOn) << c.name;
        EXPECT_EQ(Shown(), c.warnings) << c.name;
    }
}

TEST_F(OptionDialogsTest, SuperheatBoxColoursCommentAndBadText) {
    S().gSh = 5;
    S().gShAdded = 0;
    SuperheatDialogModel zero(S(), "K");
    EXPECT_EQ(zero.txtSh.foreColor, kColourGreen);
    EXPECT_FALSE(zero.rowEnabled);
    // The comment names the present suction superheat in the unit of the box, set between the
    // captions 54 and 55.
    EXPECT_EQ(zero.comment, CaptionText(S(), 54) + FormatResultValue(5, "K") + " K" + CaptionText(S(), 55));
    S().gShAdded = 2;
    S().gShAddedOn = "Y";
    SuperheatDialogModel m(S(), "K");
    EXPECT_EQ(m.txtSh.foreColor, kColourBlack);
    m.Change(std::nullopt);
    EXPECT_TRUE(m.txtSh.redBack);
    EXPECT_FALSE(m.okEnabled);
    // The last good value stays held while OK is locked, and typing 4 opens OK again.
    EXPECT_EQ(m.held, 2);
    m.Change(4.0);
    EXPECT_FALSE(m.txtSh.redBack);
    EXPECT_TRUE(m.okEnabled);
}

}  // namespace
}  // namespace verko::screw::testing

namespace verko::screw::testing {
namespace {

struct SideLoadCase {
    const char* name;
    double typed;  // kcal/h
    bool entryBefore;
    const char* economizer;
    double expectLoad;
    // State of the menu entry after Ok: ticked exactly when the stored load is positive.
    bool expectEntry;
    double expectShm;
    std::vector<std::string> warnings;
};

TEST_F(OptionDialogsTest, SideLoadOkStoresTicksAndClearsThePortSuperheat) {
    // The port superheat of 3 is cleared in one case only: the load is positive, the economizer is
    // off and the entry was not ticked before. A load that was already active keeps it, and so
    // does a running economizer. A negative load is stored as 0 with a warning, and a plain 0 is
    // accepted silently.
    const SideLoadCase cases[] = {
        {"negative", -100, true, "N", 0, false, 3, {"W030"}},
        {"zero", 0, true, "N", 0, false, 3, {}},
        {"positive, economizer off, unticked", 1000, false, "N", 1000, true, 0, {}},
        {"positive, already ticked", 1000, true, "N", 1000, true, 3, {}},
        {"positive, economizer on", 1000, false, "Y", 1000, true, 3, {}},
    };
    for (const SideLoadCase& c : cases) {
        Forget();
        S().gUnitSystem = "GI";
        S().gShm = 3;
        S().gEconomizer = c.economizer;
        SideLoadDialogModel m(S());
        // The GI system opens on Mcal/h. After the change to kcal/h a typed 1000 is expected in
        // the state as 1000.
        m.UnitChange(1);  // kcal/h
        // Guards the index above: with another unit order the numbers below would be wrong for a
        // reason hard to see.
        ASSERT_EQ(m.cboSL.items.at(1), "kcal/h");
        m.Change(c.typed);
        // Ok receives the entry by reference and sets its tick, so the case prepares the state
        // before it.
        MenuEntryModel entry{c.entryBefore, true};
        m.Ok(entry);
        EXPECT_NEAR(S().gPortLoad, c.expectLoad, 1e-6) << c.name;
        EXPECT_EQ(entry.checked, c.expectEntry) << c.name;
        EXPECT_EQ(S().gShm, c.expectShm) << c.name;
        EXPECT_EQ(Shown(), c.warnings) << c.name;
    }
}

TEST_F(OptionDialogsTest, SideLoadOpensOnTheUnitOfTheSystemAndUnitChangesKeepTheLoad) {
    const std::pair<const char*, const char*> systems[] = {{"GI", "Mcal/h"}, {"SI", "kW"}, {"FI", "kBTU/H"}};
    for (const auto& [system, unit] : systems) {
        S().gUnitSystem = system;
        S().gPortLoad = 12345;
        SideLoadDialogModel m(S());
        EXPECT_EQ(m.cboSL.items.at(static_cast<std::size_t>(m.cboSL.listIndex)), unit) << system;
        // Goes through six units in turn. The held load must come out exactly equal, so a unit
        // change may not convert it.
        for (std::int16_t i = 0; i < 6; ++i) m.UnitChange(i);
        EXPECT_EQ(m.held, 12345) << system;
        m.Change(std::nullopt);
        EXPECT_FALSE(m.okEnabled);
        EXPECT_FALSE(m.cboSL.enabled);
        EXPECT_EQ(m.held, 12345);
    }
}

}  // namespace
}  // namespace verko::screw::testing

namespace verko::screw::testing {
namespace {

TEST_F(OptionDialogsTest, CustomizeWithoutServiceMenusKeepsTheirFlagsAndAFailedWriteKeepsTheCopy) {
    S().gCustomTexts = {"", "FI", "2950"};
    // Check i belongs to flag i + 1: the hidden checks 0 and 1 stand for the flags 1 and 2, both
    // set here, and the visible check 2 for flag 3, which starts at 0.
    S().gCustomFlags = {0, -1, -1, 0, 0, 0, 0, 0, 0, 0, 0};
    CustomizeDialogModel m(S(), false, false);
    EXPECT_FALSE(m.checks[0].visible);
    EXPECT_FALSE(m.checks[1].visible);
    EXPECT_TRUE(m.checks[2].visible);
    EXPECT_EQ(m.unitOption, 2);
    m.ticked[2] = true;
    rt::Reason why;
    ASSERT_TRUE(m.Ok(why)) << appdata::ReasonText(why);
    // Flags whose checks are hidden must pass through Ok unchanged; storing them as unticked would
    // switch them off unnoticed.
    EXPECT_EQ(S().gCustomFlags[1], -1);
    EXPECT_EQ(S().gCustomFlags[2], -1);
    EXPECT_EQ(S().gCustomFlags[3], -1);

    // A folder that cannot take the file: the fault is named and the copy stays.
    appdata::SetProgramFolder("/nonexistent/verko-folder");
    CustomizeDialogModel failing(S(), true, true);
    // A choice other than FI, so that a copy changed too early would show up below.
    failing.unitOption = 0;
    EXPECT_FALSE(failing.Ok(why));
    // The system's own error for a missing folder has to come through, not just a general failure.
    EXPECT_EQ(why, rt::SystemReason(rt::ReasonCode::kCannotCreateTemporary, ENOENT));
    EXPECT_EQ(S().gCustomTexts[1], "FI");
}

}  // namespace
}  // namespace verko::screw::testing

namespace verko::screw::testing {
namespace {

TEST_F(OptionDialogsTest, RotorChoicesByArrangementAndSeries) {
    // The last choices outlive the dialogs, so they are cleared here to make the test independent
    // of earlier ones, and again at the end for those that follow.
    LastRotorChoices() = {};
    S().gCalcKind = 1;
    S().gOldRotorH = "N";
    S().gOldRotorL = "N";
    RotorDialogModel compound(S());
    EXPECT_FALSE(compound.lowStageVisible);
    EXPECT_EQ(compound.highCaption, 0);
    // The first argument picks the stage, false being the high one, and the second the index,
    // where 1 means the old rotor and is stored as Y.
    compound.Choose(false, 1);
    compound.Ok();
    EXPECT_EQ(S().gOldRotorH, "Y");
    EXPECT_EQ(S().gOldRotorL, "Y") << "one compound machine: both stages";

    // Separate machines, TDZ high stage, PN/R low stage: the high stage stores the index
    // last chosen in the dialog (1 from above), the low stage follows its flag.
    S().gCalcKind = 2;
    S().gSeriesH = "TDZ";
    S().gSeriesL = "PN/R";
    S().gOldRotorH = "N";
    S().gOldRotorL = "N";
    RotorDialogModel separate(S());
    EXPECT_TRUE(separate.lowStageVisible);
    EXPECT_EQ(separate.highCaption, 43);
    // TDZ does not offer the first rotor, so that option is disabled and nothing is shown as
    // chosen. Ok still stores a flag, taken from the last choice and not from the N in the state.
    EXPECT_FALSE(separate.high[0].enabled);
    EXPECT_EQ(separate.highShown, -1);
    EXPECT_EQ(separate.lowShown, 0);
    separate.Ok();
    EXPECT_EQ(S().gOldRotorH, "Y");
    EXPECT_EQ(S().gOldRotorL, "N");

    // Single stage: one frame without a caption; Cancel (no Ok) stores nothing.
    S().gCalcKind = 3;
    S().gOldRotorH = "N";
    RotorDialogModel single(S());
    EXPECT_EQ(single.highShown, 0);
    single.Choose(false, 1);
    EXPECT_EQ(S().gOldRotorH, "N");
    LastRotorChoices() = {};
}

}  // namespace
}  // namespace verko::screw::testing

namespace verko::screw::testing {
namespace {

TEST_F(OptionDialogsTest, AnyViClampsWithWarningAndSwitchesTheScreenOnlyOnAChange) {
    struct Case {
        const char* name;
        double typed;
        double expect;
        std::vector<std::string> warnings;
    };
    // The ratio is held between 2.63 and 5.8: 7 is stored as 5.8 and 2 as 2.63, both with W005,
    // while 4 passes unchanged.
    const Case cases[] = {{"above", 7, 5.8, {"W005"}}, {"below", 2, 2.63, {"W005"}}, {"within", 4, 4, {}}};
    for (const Case& c : cases) {
        Forget();
        // 3.65 counts as the default and is shown in green; the 3.7 used further down is not and
        // appears in black.
        S().gViH = 3.65;
        S().gAnyVi = "N";
        CalcScreenModel screen;
        screen.cboPort.items = {"L  ", "M  ", "H  ", "V  "};
        // Starts on M so that the move to the entry V at index 3 is visible.
        screen.cboPort.listIndex = 1;
        AnyViDialogModel m(S(), true);
        EXPECT_EQ(m.txtVi.foreColor, kColourGreen) << c.name;
        EXPECT_FALSE(m.rowEnabled) << c.name;
        m.OptionClick(1);
        m.Change(c.typed);
        m.Ok(&screen);
        EXPECT_NEAR(S().gViH, c.expect, 1e-6) << c.name;
        EXPECT_EQ(S().gAnyVi, "Y") << c.name;
        EXPECT_EQ(Shown(), c.warnings) << c.name;
        EXPECT_TRUE(screen.mnuVi.checked) << c.name;
        // With a free ratio the port is no longer picked by its letter, so the combo is locked on
        // V until the standard port returns.
        EXPECT_FALSE(screen.cboPort.enabled) << c.name;
        EXPECT_EQ(screen.cboPort.listIndex, 3) << c.name;
    }
    // Back to the standard port: the combo returns, the ratio stays; without a screen
    // combo the choice is stored and nothing else is looked up.
    CalcScreenModel screen;
    screen.mnuVi.checked = true;
    screen.cboPort.enabled = false;
    S().gViH = 3.7;
    // gAnyVi is still Y from the loop above, which is why this dialog opens on option 1.
    AnyViDialogModel back(S(), false);
    EXPECT_EQ(back.txtVi.foreColor, kColourBlack);
    EXPECT_EQ(back.selected, 1);
    back.OptionClick(0);
    back.Ok(&screen);
    EXPECT_EQ(S().gAnyVi, "N");
    // The return to the standard port leaves the ratio alone, so 3.7 is still there.
    EXPECT_EQ(S().gViH, 3.7);
    EXPECT_FALSE(screen.mnuVi.checked);
    EXPECT_TRUE(screen.cboPort.enabled);
    AnyViDialogModel none(S(), true);
    none.OptionClick(1);
    none.Change(std::nullopt);
    EXPECT_FALSE(none.okEnabled);
    none.Change(3.0);
    // A null screen is allowed: the choice goes to the state and there is no menu or combo to
    // update.
    none.Ok(nullptr);
    EXPECT_EQ(S().gAnyVi, "Y");
}

}  // namespace
}  // namespace verko::screw::testing
