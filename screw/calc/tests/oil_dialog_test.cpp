/*
 * Exercises OilDialogModel, which shows the oil values of a ScrewState in boxes with unit combos,
 * both indexed by Box. Change takes a number in the unit shown and updates the value the model
 * holds, UnitChange alters the display, and Ok writes the held values to the state. The tests
 * follow that path and compare three places: the box, the held member and the state. They also
 * cover the limit colours, the locking of boxes and the help topics.
 */
#include "screw/calc/oil_dialog.h"

#include <gtest/gtest.h>

#include "screw/calc/model_codes.h"
#include "screw/calc/rilo_calls.h"
#include "screw/calc/tests/core_fixture.h"
#include "screw/calc/units.h"

namespace verko::screw {
namespace {

using testing::CoreTest;
using Box = OilDialogModel::Box;

class OilDialogTest : public CoreTest {
  protected:
    ScrewState& Single() {
        ScrewState& s = Defaults(3);
        DerivePressures(s);
        return s;
    }
    // A combo without a selection has index -1, which turns into a huge size_t; at() then throws
    // and the test fails instead of reading past the list.
    static std::string Unit(const OilDialogModel& m, Box box) {
        return m.combos[box].items.at(static_cast<std::size_t>(m.combos[box].listIndex));
    }
};

TEST_F(OilDialogTest, LoadShowsDefaultsGreenInTheSystemUnits) {
    ScrewState& s = Single();
    OilDialogModel m(s);
    // The fixture holds untouched defaults, so the loop can demand green, a chosen unit and a text
    // of each box alike.
    for (std::size_t i = 0; i < OilDialogModel::kBoxCount; ++i) {
        EXPECT_EQ(m.boxes[i].foreColor, kColourGreen) << "box " << i;
        EXPECT_GE(m.combos[i].listIndex, 0) << "box " << i;
        EXPECT_FALSE(m.boxes[i].text.empty()) << "box " << i;
    }
    EXPECT_EQ(Unit(m, OilDialogModel::kToil), TempUnitOfSystem(s));
    EXPECT_EQ(Unit(m, OilDialogModel::kPoil), PressureUnitOfSystem(s));
    EXPECT_EQ(m.mToil, s.gToil);
    EXPECT_EQ(m.mDPoil, s.gDPoil);
    EXPECT_TRUE(m.OkEnabled());
}

// The limit checks colour the boxes but never pull the held values back: a Cancel after
// opening the dialog leaves them as they were.
TEST_F(OilDialogTest, LoadKeepsHeldValuesBeyondTheirLimits) {
    for (const std::int16_t protect : {std::int16_t{-1}, std::int16_t{0}}) {
        ScrewState& s = Single();
        s.gInputProtect = protect;
        s.gToil = 150;
        s.gDPoil = 40;
        // Keeps the pair consistent: gPoil - gPd must equal gDPoil.
        s.gPoil = s.gPd + 40;
        if (protect == -1) {
            // The fixture is beyond the limit: the check itself would pull it back.
            std::string flag;
            // The check works on its argument, so a local copy takes the correction and s.gToil
            // stays at 150 for the model.
            double toil = 150;
            Rilo2Calls(s).O_KY_KK(protect, s.gSizeH, flag, toil);
            ASSERT_LT(toil, 150);
        }
        OilDialogModel m(s);
        EXPECT_EQ(s.gToil, 150) << "protect " << protect;
        EXPECT_EQ(s.gDPoil, 40) << "protect " << protect;
        EXPECT_EQ(m.mToil, 150) << "protect " << protect;
        EXPECT_EQ(m.mDPoil, 40) << "protect " << protect;
        // A value beyond its limit is red while protection is released and black while it is on.
        // Green is left to defaults in both modes.
        const std::int32_t expected = protect == 0 ? kColourRed : kColourBlack;
        EXPECT_EQ(m.boxes[OilDialogModel::kToil].foreColor, expected) << "protect " << protect;
        EXPECT_EQ(m.boxes[OilDialogModel::kDPoil].foreColor, expected) << "protect " << protect;
        EXPECT_EQ(m.boxes[OilDialogModel::kPoil].foreColor, expected) << "protect " << protect;
    }
}

TEST_F(OilDialogTest, PressurePairFollowsEitherBoxAndOkStoresIt) {
    ScrewState& s = Single();
    OilDialogModel m(s);
    const std::string unit = Unit(m, OilDialogModel::kPoil);
    m.Change(OilDialogModel::kPoil, 20.0);
    // The two boxes describe one quantity, tied by Poil = Pd + dPoil. Typing the pressure
    // recalculates the differential here, and typing the differential recalculates the pressure
    // further down.
    EXPECT_DOUBLE_EQ(m.mPoil, PressureFromInput(unit, 20.0));
    EXPECT_DOUBLE_EQ(m.mDPoil, m.mPoil - s.gPd);
    m.Change(OilDialogModel::kDPoil, 3.0);
    // The differential is converted with the unit read from the pressure box, since the two go
    // together.
    EXPECT_DOUBLE_EQ(m.mDPoil, PressureFromInput(unit, 3.0));
    EXPECT_DOUBLE_EQ(m.mPoil, m.mDPoil + s.gPd);
    const double pd = s.gPd;
    m.Ok();
    // The rule has to hold in the state as well, measured against the Pd from before Ok.
    EXPECT_DOUBLE_EQ(s.gPoil - s.gDPoil, pd);
}

TEST_F(OilDialogTest, TextThatIsNoNumberTurnsRedAndLocksOkAndItsUnit) {
    ScrewState& s = Single();
    OilDialogModel m(s);
    const double before = m.mSpecHeat;
    m.Change(OilDialogModel::kSpecHeat, std::nullopt);
    EXPECT_TRUE(m.boxes[OilDialogModel::kSpecHeat].redBack);
    EXPECT_FALSE(m.combos[OilDialogModel::kSpecHeat].enabled);
    EXPECT_FALSE(m.OkEnabled());
    // The held value survives the bad text, so there is still a valid number to go back to. The
    // unit combo is locked meanwhile because the box has nothing to convert.
    EXPECT_EQ(m.mSpecHeat, before);
    m.Change(OilDialogModel::kSpecHeat, 0.5);
    EXPECT_FALSE(m.boxes[OilDialogModel::kSpecHeat].redBack);
    EXPECT_TRUE(m.combos[OilDialogModel::kSpecHeat].enabled);
    EXPECT_TRUE(m.OkEnabled());
}

TEST_F(OilDialogTest, UnitChangesBackAndForthDoNotDrift) {
    ScrewState& s = Single();
    OilDialogModel m(s);
    // The text and the unit shown at load are the reference after five rounds through the whole
    // unit list.
    const std::string first = m.boxes[OilDialogModel::kPoil].text;
    const std::int16_t home = m.combos[OilDialogModel::kPoil].listIndex;
    for (int round = 0; round < 5; ++round)
        for (std::int16_t i = 0; i < static_cast<std::int16_t>(m.combos[OilDialogModel::kPoil].items.size());
             ++i)
            m.UnitChange(OilDialogModel::kPoil, i);
    m.UnitChange(OilDialogModel::kPoil, home);
    EXPECT_EQ(m.boxes[OilDialogModel::kPoil].text, first);
    // Compared exactly: a unit change must show the held pressure anew and never read the rounded
    // text back, or small errors would pile up over the rounds.
    EXPECT_EQ(m.mPoil, s.gPoil);
}

struct OkCase {
    const char* name;
    const char* ref;
    const char* oilCoolA;
    bool ticked;
    const char* expectKind;
    // Tells whether the 55 typed in the box ends up in s.gToil.
    bool toilStored;
};

TEST_F(OilDialogTest, OkStoresOilKindAndTemperatureByRefrigerantAndMethod) {
    // The tick counts for R134a alone, where it selects MO and its absence EO. "XX" is a marker
    // that no rule produces, so finding it after Ok proves that the kind was left alone.
    const OkCase cases[] = {
        {"R134a ticked", "R134a", "N", true, "MO", true},
        {"R134a unticked", "R134a", "N", false, "EO", true},
        {"other refrigerant keeps the kind", "R717", "N", true, "XX", true},
        {"method a keeps the temperature", "R717", "Y", false, "XX", false},
    };
    for (const OkCase& c : cases) {
        ScrewState& s = Single();
        s.gRef = c.ref;
        s.gOilKind = "XX";
        s.gOilCoolA = c.oilCoolA;
        const double toil = s.gToil;
        OilDialogModel m(s);
        EXPECT_EQ(m.chkOil.enabled, std::string(c.ref) == "R134a") << c.name;
        EXPECT_EQ(m.boxes[OilDialogModel::kToil].enabled, std::string(c.oilCoolA) == "N") << c.name;
        m.oilTicked = c.ticked;
        // Sent also where the box is disabled, to show that under method a the entry does not get
        // into the state.
        m.Change(OilDialogModel::kToil, 55.0);
        m.Ok();
        EXPECT_EQ(s.gOilKind, c.expectKind) << c.name;
        // Both sides are truth values: the temperature is unchanged exactly in the rows that do
        // not store it.
        EXPECT_EQ(s.gToil == toil, !c.toilStored) << c.name;
    }
}

TEST_F(OilDialogTest, NegativeDifferentialIsGreenOnlyAtItsOwnDefault) {
    // -0.5 is the negative default and shows green; -0.4 is just as valid a number but gets
    // another colour.
    for (const double dpoil : {-0.5, -0.4}) {
        ScrewState& s = Single();
        s.gDPoil = dpoil;
        s.gPoil = s.gPd + dpoil;
        OilDialogModel m(s);
        EXPECT_EQ(m.boxes[OilDialogModel::kDPoil].foreColor == kColourGreen, dpoil == -0.5) << dpoil;
    }
}

TEST_F(OilDialogTest, LargeCompoundPressuresLockedWhileProtected) {
    for (const std::int16_t protect : {std::int16_t{-1}, std::int16_t{0}}) {
        ScrewState& s = Defaults(1);
        DerivePressures(s);
        s.gInputProtect = protect;
        OilDialogModel m(s);
        // The pressure box is locked only when both conditions meet, a large compound model and
        // protection on. Releasing protection opens it for any model.
        EXPECT_EQ(m.boxes[OilDialogModel::kPoil].enabled, !IsLargeCompoundModel(s.gSizeH) || protect == 0);
    }
}

TEST_F(OilDialogTest, HelpTopicsOfTheControls) {
    EXPECT_EQ(OilDialogHelpTopic("txtToil"), 20);
    EXPECT_EQ(OilDialogHelpTopic("txtPoil"), 39);
    EXPECT_EQ(OilDialogHelpTopic("txtdPoil"), 36);
    // A box and its unit combo have topics of their own even with the same index, so the lookup
    // depends on the whole control name.
    EXPECT_EQ(OilDialogHelpTopic("txtProp(1)"), 51);
    EXPECT_EQ(OilDialogHelpTopic("cboProp(1)"), 6);
    EXPECT_EQ(OilDialogHelpTopic("cbodPoil"), 5);
    EXPECT_EQ(OilDialogHelpTopic("chkOil"), 4);
}

}  // namespace
}  // namespace verko::screw
