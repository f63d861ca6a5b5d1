/*
 * Feeds an OilCoolerMethodModel with a prepared ScrewState, imitates clicks and typing, and
 * compares the model and the state afterwards. The model works on the state by reference, so a
 * step such as choosing method a can change gTc before Ok, while the newly chosen method flag
 * reaches the state through Ok. Unload stands for closing the dialog: called without Ok it is a
 * Cancel, and it still settles a forced opening. Each test therefore builds its state first, then
 * the model, then clicks, and reads the results last.
 */
#include "screw/calc/oil_cooler_dialog.h"

#include <gtest/gtest.h>

#include "screw/calc/tests/core_fixture.h"

namespace verko::screw {
namespace {

using testing::CoreTest;

class OilCoolerDialogTest : public CoreTest {};

// The order is w, t, d, a, so "N/Y/N/N" means method t alone, and one comparison also proves that
// the other three flags are cleared.
std::string Flags(const ScrewState& s) {
    return s.gOilCoolW + "/" + s.gOilCoolT + "/" + s.gOilCoolD + "/" + s.gOilCoolA;
}

TEST_F(OilCoolerDialogTest, PreselectionFollowsTheFlagsOrTheJacketCode) {
    struct Case {
        const char* name;
        std::int16_t package;
        const char* jacket;
        const char *w, *t, *d, *a;
        std::int16_t expect;
    };
    // With package 0 the flags decide. With package -1 the jacket code decides, and the flags in
    // those rows name a different method, so a model that still read the flags would give the
    // wrong index. An unknown jacket X selects nothing, which is -1.
    const Case cases[] = {
        {"w", 0, "O", "Y", "N", "N", "N", 0},
        {"forced opening counts as w", 0, "O", "YR", "N", "N", "N", 0},
        {"t", 0, "O", "N", "Y", "N", "N", 1},
        {"d", 0, "O", "N", "N", "Y", "N", 2},
        {"a", 0, "O", "N", "N", "N", "Y", 3},
        {"package W", -1, "W", "N", "Y", "N", "N", 0},
        {"package H", -1, "H", "Y", "N", "N", "N", 1},
        {"package D", -1, "D", "Y", "N", "N", "N", 2},
        {"package other", -1, "X", "N", "Y", "N", "N", -1},
    };
    for (const Case& c : cases) {
        ScrewState& s = Defaults(3);
        s.gQKDPackage = c.package;
        s.gQKDJacket = c.jacket;
        s.gOilCoolW = c.w, s.gOilCoolT = c.t, s.gOilCoolD = c.d, s.gOilCoolA = c.a;
        OilCoolerMethodModel m(s);
        EXPECT_EQ(m.selected, c.expect) << c.name;
        // Without a selection there is no method to judge the superheat box by, so the row
        // "package other" skips this check.
        if (c.expect >= 0) {
            EXPECT_EQ(m.row.txtShh.enabled, c.expect == 3) << c.name;
        }
    }
}

// Method a checks the superheat on the held condensing temperature at once: the lowered Tc
// stays even after a Cancel; with protection released the values stay and the text is red.
TEST_F(OilCoolerDialogTest, MethodALowersTcAtOnceUnlessProtectionIsReleased) {
    // -1 means input protection is on, 0 means it is released.
    for (const std::int16_t protect : {std::int16_t{-1}, std::int16_t{0}}) {
        ScrewState& s = Defaults(3);
        s.gInputProtect = protect;
        s.gTc = 50;
        s.gOilTempRise = 10;
        OilCoolerMethodModel m(s);
        m.OptionClick(3);
        // The rise grows from 10 to 15 while Tc falls from 50 to 45, so their sum, the temperature
        // aimed at, stays 60.
        if (protect == -1) {
            EXPECT_EQ(m.mRise, 15);
            EXPECT_EQ(s.gTc, 45);
            EXPECT_EQ(m.txtShh.foreColor, kColourBlack);
        } else {
            EXPECT_EQ(m.mRise, 10);
            EXPECT_EQ(s.gTc, 50);
            EXPECT_EQ(m.txtShh.foreColor, kColourRed);
        }
        m.Unload();  // Cancel
        // The click on method a is not stored without Ok, and neither is the model's rise of 15.
        EXPECT_EQ(Flags(s), "Y/N/N/N") << protect;
        EXPECT_EQ(s.gOilTempRise, 10) << protect;
    }
}

TEST_F(OilCoolerDialogTest, OkSwitchesTheMethodAndClearsTheOthers) {
    struct Case {
        const char* name;
        const char* start;   // flags w, t, d, a
        std::int16_t click;  // -1: OK without a click
        const char* expect;
    };
    const Case cases[] = {
        {"w to t", "YNNN", 1, "N/Y/N/N"},
        {"t to d", "NYNN", 2, "N/N/Y/N"},
        {"d to a", "NNYN", 3, "N/N/N/Y"},
        {"a to w", "NNNY", 0, "Y/N/N/N"},
        {"forced opening, t chosen", "RNNY", 1, "N/Y/N/N"},
        {"forced opening, cancelled", "RNNY", -2, "Y/N/N/N"},
    };
    for (const Case& c : cases) {
        ScrewState& s = Defaults(3);
        s.gRef = "R717";
        // R in the table is short for "YR", the flag of a forced opening; another letter stands
        // for itself. "RNNY" thus becomes YR, N, N, Y.
        auto flag = [](char f) { return f == 'R' ? std::string("YR") : std::string(1, f); };
        s.gOilCoolW = flag(c.start[0]), s.gOilCoolT = flag(c.start[1]);
        s.gOilCoolD = flag(c.start[2]), s.gOilCoolA = flag(c.start[3]);
        // Both flows start away from zero so that their clearing can be seen.
        s.gPortMassFlow = 5;
        s.gInjectionMassFlow = 7;
        OilCoolerMethodModel m(s);
        if (c.click >= 0) m.OptionClick(c.click);
        // -2 means neither a click nor Ok, so Unload alone has to bring YR back to a plain Y.
        if (c.click != -2) m.Ok();
        m.Unload();
        EXPECT_EQ(Flags(s), c.expect) << c.name;
        if (c.start[2] == 'Y' && c.click != 2) {
            EXPECT_EQ(s.gPortMassFlow, 0) << c.name;
        }
        // This covers the cancelled forced opening too: method a is dropped there without Ok, and
        // its flow of 7 must go with it.
        if (c.start[3] == 'Y' && c.click != 3) {
            EXPECT_EQ(s.gInjectionMassFlow, 0) << c.name;
        }
    }
}

TEST_F(OilCoolerDialogTest, MethodDWithoutEconomizerClearsItsSuperheat) {
    ScrewState& s = Defaults(3);
    s.gEconomizer = "N";
    s.gShm = 5;
    OilCoolerMethodModel m(s);
    m.OptionClick(2);
    m.Ok();
    EXPECT_EQ(s.gShm, 0);
}

TEST_F(OilCoolerDialogTest, TwoStageScreenHasNoMethodAAndItsOwnHelp) {
    ScrewState& s = Defaults(1);
    OilCoolerMethodModel m(s);
    EXPECT_FALSE(m.options[3].visible);
    EXPECT_FALSE(m.row.txtShh.visible);
    EXPECT_EQ(m.HelpTopic(), 31);
    ScrewState& single = Defaults(3);
    EXPECT_EQ(OilCoolerMethodModel(single).HelpTopic(), 26);
}

TEST_F(OilCoolerDialogTest, SuperheatThatIsNoNumberLocksOkUntilAnotherMethod) {
    ScrewState& s = Defaults(3);
    s.gOilCoolA = "Y";
    s.gRef = "R717";
    OilCoolerMethodModel m(s);
    // The text that is no number must leave the last good rise in place.
    const double rise = m.mRise;
    m.SuperheatChange(std::nullopt);
    EXPECT_FALSE(m.OkEnabled());
    EXPECT_FALSE(m.row.cboShh.enabled);
    EXPECT_EQ(m.mRise, rise);
    // Leaving method a makes its superheat irrelevant, so the bad text no longer blocks OK and the
    // red background goes.
    m.OptionClick(0);
    EXPECT_TRUE(m.OkEnabled());
    EXPECT_FALSE(m.txtShh.redBack);
}

}  // namespace
}  // namespace verko::screw
