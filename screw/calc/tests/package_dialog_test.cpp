/*
 * Checks how PackageDialogModel turns series, size, refrigerant and stored codes into options that
 * are checked, enabled or visible, and what Ok writes back. Package builds a fresh ScrewState, the
 * model reads it at construction and then keeps its own indices, so the state changes only when Ok
 * receives it. Clicks on type and motor cascade to the options that depend on them, and a later
 * step can therefore undo an earlier one. The last test covers the rule that resets the codes and
 * opens the dialog when the size or refrigerant changes.
 */
#include "screw/calc/package_dialog.h"

#include <gtest/gtest.h>

namespace verko::screw {
namespace {

// "1" for each option of a group with the field set, "0" otherwise.
template <std::size_t N>
std::string Pattern(const std::array<PackageOption, N>& group, bool PackageOption::*field) {
    // The member pointer lets one function read checked, enabled or visible; the position in the
    // result is the option index, so "010" means option 1.
    std::string out;
    for (const PackageOption& o : group) out += o.*field ? '1' : '0';
    return out;
}

// The order is mode, motor, jacket, frequency. O in a place means that the package has no such
// choice.
std::string Codes(const ScrewState& s) {
    return s.gQKDMode + "/" + s.gQKDMotor + "/" + s.gQKDJacket + "/" + s.gQKDFrequency;
}

ScrewState Package(const char* series, const char* size, const char* ref, const char* mode, const char* motor,
                   const char* jacket, const char* frequency, const char* speed = "2950") {
    ScrewState s;
    s.gEnvLine = "Ejpn_Wjpn_Pjpn_Uvrk_Lfac";
    s.gSeriesH = series;
    s.gSizeH = size;
    s.gRef = ref;
    s.gQKDMode = mode;
    s.gQKDMotor = motor;
    s.gQKDJacket = jacket;
    s.gQKDFrequency = frequency;
    // The speed text preselects the frequency when none is stored: 2950 leads to 5 and 3550 to 6.
    s.gCustomTexts[2] = speed;
    return s;
}

// What the dialog shows after its load, and what OK stores without a further click.
TEST(PackageDialogModelTest, LoadShowsThePresentCodesAndOkStoresTheChoices) {
    struct Case {
        const char* name;
        ScrewState s;
        // type options checked / enabled; the check box checked, enabled, visible
        const char *type, *typeOn, *check;
        // A pair for each group, checked first and enabled second. Motor and jacket have three
        // places, frequency has two.
        const char *motor, *motorOn, *jacket, *jacketOn, *frequency, *frequencyOn;
        std::int16_t caption, help;
        // The codes after Ok, in the order used by Codes.
        const char* stored;
        bool oilCoolerFollows;
    };
    // Ammonia leads to type O or F with no motor or jacket, other refrigerants to type H. In the
    // first row size 10 brings motor 27, jacket W and, from the speed 2950, frequency 5, hence
    // "H/27H/W/5". Size 11 brings motor 37 instead. A large model also restricts the jackets by
    // the motor: 27 permits D alone, 22 and 37 do not.
    const Case cases[] = {
        {"10T size 10 with R22 opens in type H with motor 27",
         Package("10T/11T", "10 ", "R22", "O", "O", "O", "O"), "01", "11", "001", "010", "010", "100", "111",
         "10", "11", 180, 11, "H/27H/W/5", false},
        {"10T size 11 at 3550 rpm: motor 37, 60 Hz",
         Package("10T/11T", "11 ", "R404A", "O", "O", "O", "O", "3550"), "01", "11", "001", "001", "001",
         "100", "111", "01", "11", 180, 11, "H/37H/W/6", false},
        {"first large model with ammonia: type O only, everything else locked",
         Package("C", "5040LLC", "AMMONIA", "O", "O", "O", "O"), "10", "10", "010", "000", "000", "000",
         "000", "00", "00", 64, 35, "O/O/O/O", true},
        {"first large model with R22: motors 22 and 27, jacket W only",
         Package("C", "5040LLC", "R22", "O", "O", "O", "O"), "01", "11", "010", "100", "110", "100", "100",
         "10", "11", 64, 35, "H/22H/W/5", true},
        {"second large model with R22: motor 37, jackets W and D",
         Package("C", "6350LLC", "R22", "O", "O", "O", "O", "3550"), "01", "11", "010", "001", "001", "100",
         "101", "01", "11", 64, 35, "H/37H/W/6", true},
        {"stored type H codes are shown again", Package("10T/11T", "11 ", "R22", "H", "37H", "H", "6"), "01",
         "11", "001", "001", "001", "010", "111", "01", "11", 180, 11, "H/37H/H/6", false},
        {"stored type H on a large model: motor 27 brings jacket D",
         Package("C", "5040LLC", "R22", "H", "27H", "D", "5"), "01", "11", "010", "010", "110", "001", "001",
         "10", "11", 64, 35, "H/27H/D/5", true},
        {"type F with ammonia: the box ticked, the stored frequency over the default",
         Package("10T/11T", "10 ", "AMMONIA", "F", "O", "O", "6"), "10", "10", "111", "000", "000", "000",
         "000", "01", "11", 180, 11, "F/O/O/6", false},
        {"type F with R22 reopens as type H", Package("10T/11T", "10 ", "R22", "F", "O", "O", "6"), "01",
         "11", "001", "010", "010", "100", "111", "10", "11", 180, 11, "H/27H/W/5", false},
        // An index no handler set stores its first entry's code.
        {"no mode yet: nothing chosen, OK stores the first entries",
         Package("10T/11T", "10 ", "R22", "N", "O", "O", "O"), "00", "11", "011", "000", "111", "000", "111",
         "00", "11", 180, 11, "O/22H/W/5", false},
        {"a speed that is neither 2950 nor 3550 chooses no frequency",
         Package("10T/11T", "10 ", "R22", "O", "O", "O", "O", "3000"), "01", "11", "001", "010", "010", "100",
         "111", "00", "11", 180, 11, "H/27H/W/5", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Ok writes into this copy, so c.s keeps the codes from before for the comparison after
        // the load.
        ScrewState s = c.s;
        const PackageDialogModel m(s);
        EXPECT_EQ(Pattern(m.optKeisiki, &PackageOption::checked), c.type);
        EXPECT_EQ(Pattern(m.optKeisiki, &PackageOption::enabled), c.typeOn);
        const std::string check = std::string(m.chkKeisiki.checked ? "1" : "0") +
                                  (m.chkKeisiki.enabled ? "1" : "0") + (m.chkKeisiki.visible ? "1" : "0");
        EXPECT_EQ(check, c.check);
        EXPECT_EQ(Pattern(m.optMotor, &PackageOption::checked), c.motor);
        EXPECT_EQ(Pattern(m.optMotor, &PackageOption::enabled), c.motorOn);
        EXPECT_EQ(Pattern(m.optJacket, &PackageOption::checked), c.jacket);
        EXPECT_EQ(Pattern(m.optJacket, &PackageOption::enabled), c.jacketOn);
        // The third jacket exists for the series C alone; elsewhere it is hidden, though it stays
        // in the array.
        EXPECT_EQ(Pattern(m.optJacket, &PackageOption::visible), c.s.gSeriesH == "C" ? "111" : "110");
        EXPECT_EQ(Pattern(m.optFrequency, &PackageOption::checked), c.frequency);
        EXPECT_EQ(Pattern(m.optFrequency, &PackageOption::enabled), c.frequencyOn);
        EXPECT_EQ(m.caption, c.caption);
        EXPECT_EQ(m.HelpTopic(), c.help);
        EXPECT_TRUE(m.helpVisible);
        EXPECT_EQ(Codes(s), Codes(c.s)) << "the load stores nothing";
        // Ok returns whether the oil cooler dialog is to follow, which is true for the C rows and
        // false for the 10T/11T rows.
        EXPECT_EQ(m.Ok(s), c.oilCoolerFollows);
        EXPECT_EQ(Codes(s), c.stored);
    }
}

TEST(PackageDialogModelTest, UserChoicesCascadeAsTheHandlersSay) {
    {
        SCOPED_TRACE("large model, motor 27: only jacket D, and it is chosen");
        ScrewState s = Package("C", "5040LLC", "R22", "O", "O", "O", "O");
        PackageDialogModel m(s);
        // Index 1 is motor 27. The jacket W chosen at load is no longer permitted, so the
        // selection has to move to D with it.
        m.MotorClick(1);
        EXPECT_EQ(Pattern(m.optJacket, &PackageOption::enabled), "001");
        EXPECT_EQ(Pattern(m.optJacket, &PackageOption::checked), "001");
        // Back to motor 22, which closes D again and returns to W, as the stored codes show.
        m.MotorClick(0);
        EXPECT_EQ(Pattern(m.optJacket, &PackageOption::enabled), "100");
        m.FrequencyClick(1);
        m.Ok(s);
        EXPECT_EQ(Codes(s), "H/22H/W/6");
    }
    {
        SCOPED_TRACE("10T type O: the box opens the frequencies and clearing it closes them");
        ScrewState s = Package("10T/11T", "10 ", "AMMONIA", "O", "O", "O", "O", "3550");
        PackageDialogModel m(s);
        m.TypeCheck(true);
        // Index 2 is type F. It has no option button and is reached through the check box on top
        // of type O.
        EXPECT_EQ(m.typeIndex, 2);
        EXPECT_EQ(Pattern(m.optFrequency, &PackageOption::enabled), "11");
        // Opening the frequencies applies the default of the speed 3550, which is the second
        // entry.
        EXPECT_EQ(Pattern(m.optFrequency, &PackageOption::checked), "01");
        m.FrequencyClick(0);
        m.Ok(s);
        EXPECT_EQ(Codes(s), "F/O/O/5");
        m.TypeCheck(false);
        EXPECT_EQ(m.typeIndex, 0);
        EXPECT_EQ(Pattern(m.optFrequency, &PackageOption::enabled), "00");
        EXPECT_EQ(Pattern(m.optFrequency, &PackageOption::checked), "00");
        // The frequency index is not reset by the box, so it is stored with type O.
        m.Ok(s);
        EXPECT_EQ(Codes(s), "O/O/O/5");
    }
    {
        SCOPED_TRACE("10T: type H clears and locks the box, its type F is gone");
        // Mode N opens the dialog without a type, so the choices below come from the clicks.
        ScrewState s = Package("10T/11T", "11 ", "R22", "N", "O", "O", "O");
        PackageDialogModel m(s);
        m.TypeCheck(true);
        m.TypeClick(1);
        EXPECT_FALSE(m.chkKeisiki.checked);
        EXPECT_FALSE(m.chkKeisiki.enabled);
        // Type H replaces type F at once, so ticking the box beforehand leaves no trace.
        EXPECT_EQ(m.typeIndex, 1);
        EXPECT_EQ(Pattern(m.optFrequency, &PackageOption::enabled), "11");
        EXPECT_EQ(Pattern(m.optMotor, &PackageOption::checked), "001");
        m.JacketClick(1);
        m.Ok(s);
        // Motor 37 comes from size 11 and frequency 5 from the speed 2950; the jacket alone was
        // clicked.
        EXPECT_EQ(Codes(s), "H/37H/H/5");
        SCOPED_TRACE("and type O clears and locks every motor, jacket and frequency again");
        m.TypeClick(0);
        EXPECT_TRUE(m.chkKeisiki.enabled);
        for (const std::string& group :
             {Pattern(m.optMotor, &PackageOption::checked), Pattern(m.optMotor, &PackageOption::enabled),
              Pattern(m.optJacket, &PackageOption::checked), Pattern(m.optJacket, &PackageOption::enabled)})
            EXPECT_EQ(group, "000");
        EXPECT_EQ(Pattern(m.optFrequency, &PackageOption::enabled), "00");
        // Choosing type O by its button also drops the frequency, so the last code is O. Clearing
        // the check box, as in the block before, leaves the 5 in place.
        m.Ok(s);
        EXPECT_EQ(Codes(s), "O/O/O/O");
    }
}

TEST(PackageDialogModelTest, HelpIsHiddenInTheEnglishDisplay) {
    ScrewState s = Package("C", "6350LLC", "AMMONIA", "O", "O", "O", "O");
    // Differs from the line in Package by Wusa in place of Wjpn, and that part decides whether the
    // help is shown.
    s.gEnvLine = "Ejpn_Wusa_Pjpn_Uvrk_Lfac";
    EXPECT_FALSE(PackageDialogModel(s).helpVisible);
}

TEST(PackageRuleTest, OpensTheDialogOnARefrigerantOrSizeChange) {
    struct Case {
        const char* name;
        const char *previousSize, *previousRef, *size, *ref;
        bool opens;
        const char* codes;
    };
    // A new size resets the codes and opens the dialog. On the same size only a change to or from
    // ammonia counts: towards ammonia the codes are reset, since type H no longer fits, and away
    // from it they are kept. R22 and R404A are treated alike, so a change between them does
    // nothing.
    const Case cases[] = {
        {"R22 to ammonia on the same size resets and opens", "10 ", "R22", "10 ", "AMMONIA", true, "O/O/O/O"},
        {"ammonia to R22 opens with the codes kept", "10 ", "AMMONIA", "10 ", "R22", true, "H/27H/H/6"},
        {"a new size resets and opens", "10 ", "R22", "11 ", "R22", true, "O/O/O/O"},
        {"a new size with ammonia kept resets and opens", "11 ", "AMMONIA", "10 ", "AMMONIA", true,
         "O/O/O/O"},
        {"R22 to R404A on the same size does nothing", "10 ", "R22", "10 ", "R404A", false, "H/27H/H/6"},
        {"nothing changed does nothing", "11 ", "AMMONIA", "11 ", "AMMONIA", false, "H/27H/H/6"},
    };
    for (const Case& c : cases) {
        ScrewState s = Package("10T/11T", c.size, c.ref, "H", "27H", "H", "6");
        // The state already holds the new size and refrigerant, and the previous ones come as
        // arguments; the rule has to be called after the change with the old values saved.
        EXPECT_EQ(ResetOptionsOnRefrigerantChange(s, c.previousSize, c.previousRef), c.opens) << c.name;
        EXPECT_EQ(Codes(s), c.codes) << c.name;
    }
}

}  // namespace
}  // namespace verko::screw
