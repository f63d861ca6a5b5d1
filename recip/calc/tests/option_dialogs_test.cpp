// The option dialogs of the calculation screens without their windows: the boxes they show,
// the messages they answer with, the values they hand back and the screen marks after them.

#include "recip/calc/dialogs/option_dialogs.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace verko::recip {
namespace {

// Compares one answer as a whole. No message at all (nullopt) is itself an expectation, so a
// dialog that accepts but still speaks fails; the name tells which table row it was.
void ExpectMessage(const DialogAnswer& answer, std::optional<DialogMessage> message, bool closes,
                   const std::string& name) {
    EXPECT_EQ(answer.message, message) << name;
    EXPECT_EQ(answer.closes, closes) << name;
}

// ---- Superheat split ----

TEST(SuperheatSplitDialog, Opening) {
    // The total and the evaporator part are given in degC and shown in the unit of the screen.
    // They are temperature differences, so 10 becomes 18.0 F with the factor 1.8 and no offset of
    // 32. The spelling of the parts tells their source: "0.00" and "10.0" are the given values,
    // while whole numbers were split from the bar. 2.34 of 10 is 23.4 %, the bar takes 23, and 2.3
    // and 7.7 appear as "2" and "8".
    const struct {
        const char* name;
        float total, evaporator;
        const char* unit;
        const char *ttl, *eva, *pip, *evaPct, *pipPct;
        int bar;
    } cases[] = {
        {"no split: bar stays at 0", 10, 0, "degC", "10.0", "0.00", "10.0", "0", "100", 0},
        {"share rounded for the bar, split from the bar", 10, 2.34f, "degC", "10.0", "2", "8", "23", "77",
         23},
        {"Fahrenheit", 10, 5, "F", "18.0", "9", "9", "50", "50", 50},
    };
    for (const auto& c : cases) {
        const SuperheatSplitDialog d(c.total, c.evaporator, c.unit);
        EXPECT_EQ(d.TxtTtlDeg, c.ttl) << c.name;
        EXPECT_EQ(d.TxtEvaDeg, c.eva) << c.name;
        EXPECT_EQ(d.TxtPipDeg, c.pip) << c.name;
        EXPECT_EQ(d.TxtEvaPct, c.evaPct) << c.name;
        EXPECT_EQ(d.TxtPipPct, c.pipPct) << c.name;
        EXPECT_EQ(d.Bar(), c.bar) << c.name;
    }
}

// The bar position is the evaporator's share in percent: 40 of a total of 15 gives 6, and the pipe
// gets the remaining 9.
TEST(SuperheatSplitDialog, BarSplitsTheTotal) {
    SuperheatSplitDialog d(15, 0, "degC");
    d.Scroll(40);
    EXPECT_EQ(d.TxtEvaPct, "40");
    EXPECT_EQ(d.TxtPipPct, "60");
    EXPECT_EQ(d.TxtEvaDeg, "6");
    EXPECT_EQ(d.TxtPipDeg, "9");
}

// Leaving one box with Enter brings the other boxes into line with it or refuses the entry.
// Nothing is handed over at that point, so the held 10 and 2 are the same after every row.
TEST(SuperheatSplitDialog, EnterRules) {
    // Names the box a row types into, and with it the Enter method that is called.
    enum Box { kTtl, kEva, kPip, kEvaPct, kPipPct };
    // A refused share sets the split to 0 and 100, while a refused total or part brings back the
    // held values. Boxes refilled from held values read "2.00", those left from the opening read
    // "2". A pipe share of 75 leaves 25 for the bar, and 2.5 and 7.5 both round up, so the parts
    // read "3" and "8" though the total is 10.
    const struct {
        const char* name;
        Box box;
        const char* typed;
        std::optional<DialogMessage> message;
        const char *ttl, *eva, *pip, *evaPct, *pipPct;
        int bar;
    } cases[] = {
        {"evaporator share", kEvaPct, "30", std::nullopt, "10.0", "3", "7", "30", "70", 30},
        {"evaporator share above 100", kEvaPct, "120", DialogMessage{254, 0}, "10.0", "0", "10", "0", "100",
         0},
        {"pipe share below 0", kPipPct, "-5", DialogMessage{254, 0}, "10.0", "0", "10", "0", "100", 0},
        {"pipe share", kPipPct, "75", std::nullopt, "10.0", "3", "8", "25", "75", 25},
        {"total keeps the shares", kTtl, "20", std::nullopt, "20", "4.00", "16.0", "20", "80", 20},
        {"negative total", kTtl, "-1", DialogMessage{251, 0}, "10.0", "2.00", "8.00", "20", "80", 20},
        {"evaporator part, split again by the bar", kEva, "4", std::nullopt, "10.0", "4", "6", "40", "60",
         40},
        {"evaporator part above the total", kEva, "11", DialogMessage{253, 250}, "10.0", "2.00", "8.00", "20",
         "80", 20},
        {"negative evaporator part", kEva, "-1", DialogMessage{253, 250}, "10.0", "2.00", "8.00", "20", "80",
         20},
        {"pipe part", kPip, "1", std::nullopt, "10.0", "9", "1", "90", "10", 90},
        {"pipe part above the total", kPip, "12", DialogMessage{253, 250}, "10.0", "2.00", "8.00", "20", "80",
         20},
        {"unreadable evaporator part: once, held value back", kEva, "abc", DialogMessage{252, 0}, "10.0",
         "2.00", "8", "20", "80", 20},
        {"unreadable total", kTtl, "1-", DialogMessage{252, 0}, "10.0", "2", "8", "20", "80", 20},
        {"unreadable share", kEvaPct, "x", DialogMessage{252, 0}, "10.0", "2", "8", "20", "80", 20},
    };
    for (const auto& c : cases) {
        // A new dialog for each row, opened at a share of 20 %, so no entry can influence the next
        // row.
        SuperheatSplitDialog d(10, 2, "degC");
        DialogAnswer answer;
        switch (c.box) {
            case kTtl:
                d.TxtTtlDeg = c.typed;
                answer = d.EnterTotal();
                break;
            case kEva:
                d.TxtEvaDeg = c.typed;
                answer = d.EnterEvaporatorDegrees();
                break;
            case kPip:
                d.TxtPipDeg = c.typed;
                answer = d.EnterPipeDegrees();
                break;
            case kEvaPct:
                d.TxtEvaPct = c.typed;
                answer = d.EnterEvaporatorPercent();
                break;
            case kPipPct:
                d.TxtPipPct = c.typed;
                answer = d.EnterPipePercent();
                break;
        }
        // Enter must not close the dialog, whether the entry was accepted or refused.
        ExpectMessage(answer, c.message, false, c.name);
        EXPECT_EQ(d.TxtTtlDeg, c.ttl) << c.name;
        EXPECT_EQ(d.TxtEvaDeg, c.eva) << c.name;
        EXPECT_EQ(d.TxtPipDeg, c.pip) << c.name;
        EXPECT_EQ(d.TxtEvaPct, c.evaPct) << c.name;
        EXPECT_EQ(d.TxtPipPct, c.pipPct) << c.name;
        EXPECT_EQ(d.Bar(), c.bar) << c.name;
        // The held values change through Set, not through Enter.
        EXPECT_FLOAT_EQ(d.Total(), 10) << c.name;
        EXPECT_FLOAT_EQ(d.EvaporatorPart(), 2) << c.name;
    }
}

// The share is part divided by total, which would be 0 / 0 here. The dialog must settle on 0 and
// 100 with the bar at 0, without a message.
TEST(SuperheatSplitDialog, ZeroTotalNeitherLoopsNorDivides) {
    SuperheatSplitDialog d(10, 2, "degC");
    d.TxtTtlDeg = "0";
    ExpectMessage(d.EnterTotal(), std::nullopt, false, "total 0");
    d.TxtEvaDeg = "0";
    ExpectMessage(d.EnterEvaporatorDegrees(), std::nullopt, false, "evaporator 0 of 0");
    EXPECT_EQ(d.TxtEvaPct, "0");
    EXPECT_EQ(d.TxtPipPct, "100");
    EXPECT_EQ(d.Bar(), 0);
}

// After a change of unit the degrees come from the held values, the shares from the bar. The bar
// was moved to 40 without Set, so the evaporator box shows the held 2 as 3.60 F, while the share
// stays at 40. The unit is passed with a trailing blank and must be kept without it.
TEST(SuperheatSplitDialog, UnitChangeShowsTheOpeningValuesAndKeepsShares) {
    SuperheatSplitDialog d(10, 2, "degC");
    d.Scroll(40);
    d.ChangeUnit("F ");
    EXPECT_EQ(d.Unit(), "F");
    EXPECT_EQ(d.TxtTtlDeg, "18.0");
    EXPECT_EQ(d.TxtEvaDeg, "3.60");
    EXPECT_EQ(d.TxtPipDeg, "14.4");
    EXPECT_EQ(d.TxtEvaPct, "40");
    EXPECT_EQ(d.Bar(), 40);
    d.ChangeUnit("degC");
    EXPECT_EQ(d.TxtTtlDeg, "10.0");
    // Left without Set: the values stay, the unit is handed back.
    EXPECT_FLOAT_EQ(d.Total(), 10);
    EXPECT_FLOAT_EQ(d.EvaporatorPart(), 2);
}

// Set reads the three degree boxes and applies the checks again, since a box can be changed
// without Enter. The total is checked before the parts: with -2 and parts of 0 the answer is 251,
// not the message for a part above the total. After a refusal the dialog stays open and still
// holds 10 and 2. An empty box counts as unreadable.
TEST(SuperheatSplitDialog, SetChecksLikeEnter) {
    const struct {
        const char* name;
        const char *ttl, *eva, *pip;
        std::optional<DialogMessage> message;
        bool closes;
        float total, evaporator;
    } cases[] = {
        {"accepted", "12", "3", "9", std::nullopt, true, 12, 3},
        {"negative total", "-2", "0", "0", DialogMessage{251, 0}, false, 10, 2},
        {"evaporator above total", "5", "6", "0", DialogMessage{253, 250}, false, 10, 2},
        {"pipe above total", "5", "1", "6", DialogMessage{253, 250}, false, 10, 2},
        {"unreadable", "5", "", "1", DialogMessage{252, 0}, false, 10, 2},
    };
    for (const auto& c : cases) {
        SuperheatSplitDialog d(10, 2, "degC");
        d.TxtTtlDeg = c.ttl;
        d.TxtEvaDeg = c.eva;
        d.TxtPipDeg = c.pip;
        ExpectMessage(d.Set(), c.message, c.closes, c.name);
        EXPECT_FLOAT_EQ(d.Total(), c.total) << c.name;
        EXPECT_FLOAT_EQ(d.EvaporatorPart(), c.evaporator) << c.name;
    }
    // Set converts back to degC by the factor 5 / 9, again without an offset: 9 F is a difference
    // of 5, 1.8 F one of 1.
    SuperheatSplitDialog f(10, 0, "F");
    f.TxtTtlDeg = "9";
    f.TxtEvaDeg = "1.8";
    f.TxtPipDeg = "7.2";
    ExpectMessage(f.Set(), std::nullopt, true, "Fahrenheit");
    EXPECT_FLOAT_EQ(f.Total(), 5);
    EXPECT_FLOAT_EQ(f.EvaporatorPart(), 1);
}

// ---- Pressure drops ----

TEST(PressureDropDialog, Set) {
    // These boxes are read leniently: the leading number counts and text without one is 0, so
    // "0.4abc" is 0.4 and "xyz" is accepted. Discharge is checked first, and just the box at fault
    // is set to "0"; with both negative the suction box keeps its "-2". A refusal takes over
    // neither value, so a good 0.4 stays in its box while the held drop remains 0.1.
    const struct {
        const char* name;
        const char *pd, *ps;
        std::optional<DialogMessage> message;
        bool closes;
        const char *pdAfter, *psAfter;
        float discharge, suction;
    } cases[] = {
        {"accepted", "0.3", "0.5", std::nullopt, true, "0.3", "0.5", 0.3f, 0.5f},
        {"empty suction is 0", "0.2", "", std::nullopt, true, "0.2", "0", 0.2f, 0},
        {"negative discharge first", "-1", "-2", DialogMessage{151, 150}, false, "0", "-2", 0.1f, 0.2f},
        {"negative suction", "0.4", "-2", DialogMessage{151, 150}, false, "0.4", "0", 0.1f, 0.2f},
        {"text after the number is ignored", "0.4abc", "xyz", std::nullopt, true, "0.4abc", "xyz", 0.4f, 0},
        {"too large is refused", "1e300", "0", DialogMessage{151, 150}, false, "0", "0", 0.1f, 0.2f},
    };
    for (const auto& c : cases) {
        PressureDropDialog d(0.1f, 0.2f, "kgf/cm2A", "kgf/cm2A");
        d.txtDrPd = c.pd;
        d.txtDrPs = c.ps;
        ExpectMessage(d.Set(), c.message, c.closes, c.name);
        EXPECT_EQ(d.txtDrPd, c.pdAfter) << c.name;
        EXPECT_EQ(d.txtDrPs, c.psAfter) << c.name;
        EXPECT_FLOAT_EQ(d.DischargeDrop(), c.discharge) << c.name;
        EXPECT_FLOAT_EQ(d.SuctionDrop(), c.suction) << c.name;
    }
}

TEST(PressureDropDialog, OpensInTheScreenUnitsAndConvertsOnAUnitChange) {
    PressureDropDialog d(0, 1.0f, "kgf/cm2A", "kgf/cm2A");
    EXPECT_EQ(d.txtDrPd, "0.00");
    EXPECT_EQ(d.txtDrPs, "1.00");
    d.ChangePsUnit("kPaA");
    EXPECT_EQ(d.PsUnit(), "kPaA");
    EXPECT_EQ(d.PdUnit(), "kgf/cm2A");
    EXPECT_EQ(d.txtDrPs, "98");
    // A value typed in the new unit is read in it.
    d.txtDrPs = "196.133";
    ExpectMessage(d.Set(), std::nullopt, true, "kPa");
    EXPECT_NEAR(d.SuctionDrop(), 2.0f, 1e-4);
}

// ---- Correction factors ----

TEST(CorrectionFactorDialog, OpeningAndSet) {
    // The factors are held as ratios and shown in percent, so 1.2 opens as "120" and "95" is taken
    // over as 0.95. Zero and values far above 100 are accepted. A refusal refills both boxes from
    // the held factors: with "-1" for the power, the good "95" beside it turns back into "120" as
    // well.
    const struct {
        const char* name;
        const char *ev, *bkw;
        std::optional<DialogMessage> message;
        bool closes;
        float volEff, power;
        const char *evAfter, *bkwAfter;
    } cases[] = {
        {"accepted", "95", "100", std::nullopt, true, 0.95f, 1, "95", "100"},
        {"zero accepted", "0", "100", std::nullopt, true, 0, 1, "0", "100"},
        {"no upper bound", "250", "300", std::nullopt, true, 2.5f, 3, "250", "300"},
        {"negative refused", "95", "-1", DialogMessage{706, 0}, false, 1.2f, 1, "120", "100"},
        {"out of range refused once", "1e300", "100", DialogMessage{721, 0}, false, 1.2f, 1, "120", "100"},
    };
    for (const auto& c : cases) {
        CorrectionFactorDialog d(1.2f, 1);
        EXPECT_EQ(d.txtEvF, "120") << c.name;
        EXPECT_EQ(d.txtBKWF, "100") << c.name;
        d.txtEvF = c.ev;
        d.txtBKWF = c.bkw;
        ExpectMessage(d.Set(), c.message, c.closes, c.name);
        EXPECT_FLOAT_EQ(d.VolEffFactor(), c.volEff) << c.name;
        EXPECT_FLOAT_EQ(d.PowerFactor(), c.power) << c.name;
        EXPECT_EQ(d.txtEvF, c.evAfter) << c.name;
        EXPECT_EQ(d.txtBKWF, c.bkwAfter) << c.name;
    }
}

// ---- Side load ----

TEST(SideLoadDialog, Set) {
    // Here the whole text must be a number: "12x" is refused, though the pressure drops would read
    // 12 from it. An empty box counts as 0 and is rewritten as "0". The box shows three
    // significant digits, so 3024 appears as "3020", and a refusal must keep the held 3024 and not
    // the rounded text.
    const struct {
        const char* name;
        const char* typed;
        std::optional<DialogMessage> message;
        bool closes;
        float sideLoad;
        const char* after;
    } cases[] = {
        {"accepted", "20000", std::nullopt, true, 20000, "20000"},
        {"empty is 0", "", std::nullopt, true, 0, "0"},
        {"negative", "-5", DialogMessage{452, 450}, false, 3024, "3020"},
        {"not a number", "12x", DialogMessage{451, 450}, false, 3024, "3020"},
    };
    for (const auto& c : cases) {
        SideLoadDialog d(3024, "kcal/h");
        EXPECT_EQ(d.txtSideLoad, "3020") << c.name;
        d.txtSideLoad = c.typed;
        ExpectMessage(d.Set(), c.message, c.closes, c.name);
        EXPECT_FLOAT_EQ(d.SideLoad(), c.sideLoad) << c.name;
        EXPECT_EQ(d.txtSideLoad, c.after) << c.name;
    }
}

// One TR is 3024 kcal/h, so the held load appears as "1.00" after the change.
TEST(SideLoadDialog, UnitChangeConvertsAndStays) {
    SideLoadDialog d(3024, "kcal/h");
    ExpectMessage(d.ChangeUnit("TR"), std::nullopt, false, "to TR");
    EXPECT_EQ(d.CapacityUnit(), "TR");
    EXPECT_EQ(d.txtSideLoad, "1.00");
    EXPECT_FLOAT_EQ(d.SideLoad(), 3024);  // only Set writes the load

    // A box that cannot be read brings a message but does not stop the change: the new unit
    // applies, and the box is filled again from the held load.
    d.txtSideLoad = "abc";
    ExpectMessage(d.ChangeUnit("kcal/h"), DialogMessage{451, 450}, false, "not a number");
    EXPECT_EQ(d.CapacityUnit(), "kcal/h");
    EXPECT_EQ(d.txtSideLoad, "3020");
}

// ---- Screen marks ----

TEST(OptionDialogMarks, MenuChecksAndColours) {
    // A menu entry is ticked as soon as one value differs from its neutral one, which is 0 for the
    // drops and the side load but 1 for the correction factors.
    EXPECT_TRUE(PressureDropChecked(0, 0.5f));
    EXPECT_FALSE(PressureDropChecked(0, 0));
    EXPECT_TRUE(CorrectionFactorChecked(1, 1.02f));
    EXPECT_FALSE(CorrectionFactorChecked(1, 1));
    EXPECT_TRUE(SideLoadChecked(1));
    EXPECT_FALSE(SideLoadChecked(0));

    // The marks have three states. A split total is ticked and blue; a total without a split is
    // unticked and carries no colour at all, which is not the same as green; a total of 0 leaves
    // nothing to split, so the option is disabled and green.
    const SuperheatMarks split = SuperheatSplitMarks(5, 2);
    EXPECT_TRUE(split.checked);
    EXPECT_EQ(split.colour, BoxColour::kBlue);
    const SuperheatMarks noSplit = SuperheatSplitMarks(5, 0);
    EXPECT_FALSE(noSplit.checked);
    EXPECT_FALSE(noSplit.disable);
    EXPECT_EQ(noSplit.colour, std::nullopt);
    const SuperheatMarks none = SuperheatSplitMarks(0, 0);
    EXPECT_TRUE(none.disable);
    EXPECT_EQ(none.colour, BoxColour::kGreen);
}

}  // namespace
}  // namespace verko::recip
