// The repeat-calculation dialog without its window: the checks of Calculate in their order,
// the ranges it hands back and the unit change of a temperature row.
#include "recip/calc/dialogs/repeat_dialog.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/appdata/settings.h"
#include "platform/appdata/tests/program_folder_fixture.h"
#include "platform/appdata/words.h"
#include "platform/runtime/number_semantics.h"
#include "platform/testing/words_files.h"
#include "recip/shared_layers.h"

namespace verko::recip {
namespace {

// Fills the text members of a repeat-calculation dialog as a user would type them, calls Calculate
// and reads back the answer, the boxes and the ranges. An accepted call closes and leaves a start,
// a step and a count for each row in Ranges(), while a refused one names a message and the box
// that takes the focus. SetUp writes the two words files first, because the refusals are compared
// with numbered texts such as S617 or T253. Empty() gives a dialog with blank start boxes, and the
// tests of opening values, absolute zero and unit changes construct theirs with values in place.
class RepeatDialogTest : public appdata::testing::ProgramFolderTest {
  protected:
    void SetUp() override {
        ProgramFolderTest::SetUp();
        verko::testing::WriteNumberedWordsFile(PathOf("MaiWordJ.txt"), "T");
        verko::testing::WriteNumberedWordsFile(PathOf("SubWordJ.txt"), "S");
        // Both words files exist before the language files are selected. Their prefixes tell the
        // expected messages apart: T marks a main text and S a sub text.
        Program().gEnvironmentText = kDefaultEditionCode;
        SelectLanguageFiles();
    }
    // The dialog as the single-stage screen opens it, with the start boxes emptied.
    static RepeatDialog Empty(const char* tcUnit = "degC") {
        // Only the condensing row takes the requested unit, the evaporating row stays in degC. The
        // last argument 0 keeps the stage frame hidden, where -1 would show it.
        RepeatDialog d(40, -10, 1200, tcUnit, "degC", 0);
        d.txtTcS = d.txtTeS = d.txtRpmS = "";
        return d;
    }
};

// The dialog takes its temperatures in degC and shows each row in its own unit: 40 becomes 40 * 9
// / 5 + 32 = 104 in the F row, while -10 stays as it is in the degC row.
TEST_F(RepeatDialogTest, OpensOnTheScreensValuesInTheRowUnits) {
    const RepeatDialog d(40, -10, 1200, "F", "degC", 0);
    EXPECT_DOUBLE_EQ(rt::Val(d.txtTcS), 104);
    EXPECT_DOUBLE_EQ(rt::Val(d.txtTeS), -10);
    EXPECT_EQ(d.txtRpmS, " 1200");
    for (const std::string* box : {&d.txtTcE, &d.txtTcD, &d.txtTeE, &d.txtTeD, &d.txtRpmE, &d.txtRpmD})
        EXPECT_EQ(*box, "");
    EXPECT_FALSE(d.StageFrameShown());
    EXPECT_TRUE(RepeatDialog(40, -10, 1200, "degC", "degC", -1).StageFrameShown());
}

// One row entered (the condensing temperature), the other two with a start only.
TEST_F(RepeatDialogTest, CondensingRowRanges) {
    // The row runs downwards from the higher value, so a positive interval gives a negative step.
    // The count is the span divided by the interval, rounded up, plus one: 40 to 30 by 3 is 3.33
    // intervals and gives 40, 37, 34, 31, 28. A negative interval keeps the count of 3 but rises:
    // 40, 45, 50.
    const struct {
        const char* name;
        const char *s, *e, *d, *unit;
        float start, step;
        int count;
        const char *shownS, *shownE;
    } cases[] = {
        {"40 to 30 by 5", "40", "30", "5", "degC", 40, -5, 3, "40", "30"},
        {"by 3: one point beyond the end", "40", "30", "3", "degC", 40, -3, 5, "40", "30"},
        {"end above start: swapped", "30", "40", "5", "degC", 40, -5, 3, "40", "30"},
        {"end without interval: two points", "30", "40", "", "degC", 40, -10, 2, "40", "30"},
        {"end, interval 0", "40", "30", "0", "degC", 40, -10, 2, "40", "30"},
        {"start equal to end, no interval", "35", "35", "", "degC", 35, 0, 2, "35", "35"},
        {"start equal to end with an interval", "35", "35", "5", "degC", 35, -5, 1, "35", "35"},
        {"start alone", "35", "", "", "degC", 35, 0, 1, "35", ""},
        {"start alone, interval 0", "35", "", "0", "degC", 35, 0, 1, "35", ""},
        {"negative interval: rising", "40", "30", "-5", "degC", 40, 5, 3, "40", "30"},
        {"Fahrenheit", "104", "86", "9", "F", 40, -5, 3, "104", "86"},
        {"an interval single precision cannot hold", "40", "30", "0.1", "degC", 40, -0.1f, 101, "40", "30"},
        {"0.7 meets the end exactly: no point beyond it", "40", "33", "0.7", "degC", 40, -0.7f, 11, "40",
         "33"},
        {"Fahrenheit, not a whole number of intervals", "104", "86", "7", "F", 40, -3.888889f, 4, "104",
         "86"},
        {"leading number of a text", "40abc", "30", "5x", "degC", 40, -5, 3, "40abc", "30"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RepeatDialog d = Empty(c.unit);
        d.txtTcS = c.s, d.txtTcE = c.e, d.txtTcD = c.d;
        // The other two rows get a start alone, which must come out as a count of 1.
        d.txtTeS = "-10", d.txtRpmS = "1200";
        const RepeatAnswer answer = d.Calculate();
        // A refusal ends the test here, because the range checks below apply to an accepted input.
        ASSERT_TRUE(answer.closes) << answer.message;
        EXPECT_EQ(answer.message, "");
        EXPECT_FLOAT_EQ(d.Ranges().tcStart, c.start);
        EXPECT_FLOAT_EQ(d.Ranges().tcStep, c.step);
        EXPECT_EQ(d.Ranges().tcCount, c.count);
        // The boxes are checked as well as the ranges: typed 30 and 40 must read 40 and 30
        // afterwards, and a text such as 40abc must stay as typed.
        EXPECT_EQ(d.txtTcS, c.shownS);
        EXPECT_EQ(d.txtTcE, c.shownE);
        EXPECT_EQ(d.Ranges().teCount, 1);
        EXPECT_EQ(d.Ranges().rpmStart, 1200.0f);
        EXPECT_EQ(d.Ranges().rpmCount, 1);
    }
}

TEST_F(RepeatDialogTest, SpeedAndEvaporatingRowsAndTheOptions) {
    RepeatDialog d = Empty();
    d.txtTcS = "40";
    // Entered from low to high, so the row is swapped and runs -10, -15, -20.
    d.txtTeS = "-20", d.txtTeE = "-10", d.txtTeD = "5";
    d.txtRpmS = "1500", d.txtRpmE = "1000", d.txtRpmD = "250";
    d.chkUnload = true;
    d.optHorL = 1;
    ASSERT_TRUE(d.Calculate().closes);
    const RepeatRanges& r = d.Ranges();
    EXPECT_EQ(r.teStart, -10.0f);
    EXPECT_EQ(r.teStep, -5.0f);
    EXPECT_EQ(r.teCount, 3);
    EXPECT_EQ(r.rpmStart, 1500.0f);
    EXPECT_EQ(r.rpmStep, -250.0f);
    EXPECT_EQ(r.rpmCount, 3);
    // The flags come back as numbers: a ticked unload box is -1 and a clear one 0, while optHorL 1
    // gives stage -1 and 0 gives stage 1.
    EXPECT_EQ(r.unload, -1);
    EXPECT_EQ(r.stage, -1);
    // The same dialog is calculated again, so the second answer must replace both option values of
    // the first.
    d.chkUnload = false;
    d.optHorL = 0;
    ASSERT_TRUE(d.Calculate().closes);
    EXPECT_EQ(d.Ranges().unload, 0);
    EXPECT_EQ(d.Ranges().stage, 1);
}

// Each row is checked completely before the next one. The first two cases leave the evaporating
// and speed starts empty too and still report the condensing row. In the last case 10 degrees by
// 0.0001 would be about 100000 values, and the focus goes to the interval box.
TEST_F(RepeatDialogTest, RefusalsInTheOrderOfTheRows) {
    const struct {
        const char* name;
        const char *tcS, *tcE, *tcD, *teS, *teE, *teD, *rpmS, *rpmE, *rpmD;
        std::string message;
        RepeatBox focus;
    } cases[] = {
        {"no Tc start (Te missing too)", "", "", "", "", "", "", "", "", "", "S617", RepeatBox::txtTcS},
        {"Tc interval without an end", "40", "", "5", "", "", "", "", "", "", "S614", RepeatBox::txtTcE},
        {"no Te start", "40", "", "", "", "", "", "1200", "", "", "S618", RepeatBox::txtTeS},
        {"Te interval without an end", "40", "", "", "-10", "", "5", "1200", "", "", "S615",
         RepeatBox::txtTeE},
        {"no speed start", "40", "", "", "-10", "", "", "", "", "", "S619", RepeatBox::txtRpmS},
        {"speed interval without an end", "40", "", "", "-10", "", "", "1200", "", "100", "S616",
         RepeatBox::txtRpmE},
        {"an interval so small the row has more values than a run may", "40", "", "", "-10", "-20", "0.0001",
         "1200", "", "", "T330\nT332", RepeatBox::txtTeD},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RepeatDialog d = Empty();
        d.txtTcS = c.tcS, d.txtTcE = c.tcE, d.txtTcD = c.tcD;
        d.txtTeS = c.teS, d.txtTeE = c.teE, d.txtTeD = c.teD;
        d.txtRpmS = c.rpmS, d.txtRpmE = c.rpmE, d.txtRpmD = c.rpmD;
        const RepeatAnswer answer = d.Calculate();
        EXPECT_FALSE(answer.closes);
        EXPECT_EQ(answer.message, c.message);
        EXPECT_EQ(answer.focus, c.focus);
    }
}

// A start or end at or below absolute zero is no temperature: main text 253, the focus on
// its box, which shows again what it showed when the dialog opened.
TEST_F(RepeatDialogTest, ATemperatureAtOrBelowAbsoluteZeroIsRefused) {
    // The limit itself is refused: -273.15 in degC and -459.67 in F are both absolute zero.
    const struct {
        const char* name;
        const char* unit;  // of both temperature rows
        const char *tcS, *tcE, *teS, *teE;
        RepeatBox refused;
    } cases[] = {
        {"Tc start", "degC", "-300", "", "-10", "", RepeatBox::txtTcS},
        {"Tc end, an end below the start", "degC", "40", "-273.15", "-10", "", RepeatBox::txtTcE},
        {"Te start in F", "F", "104", "", "-459.67", "", RepeatBox::txtTeS},
        {"Te end in F", "F", "104", "", "14", "-500", RepeatBox::txtTeE},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RepeatDialog d(40, -10, 1200, c.unit, c.unit, 0);
        // This copy has to be taken before the boxes are overwritten, since it holds the texts a
        // refused box must return to.
        const RepeatDialog opened = d;
        d.txtTcS = c.tcS, d.txtTcE = c.tcE, d.txtTeS = c.teS, d.txtTeE = c.teE;
        const RepeatAnswer answer = d.Calculate();
        EXPECT_FALSE(answer.closes);
        EXPECT_EQ(answer.message, "T253");
        EXPECT_EQ(answer.focus, c.refused);
        // The shown members are references into the dialog, so they read the texts left by
        // Calculate. Only the refused box goes back to its opening text, the other three keep what
        // was typed.
        const struct {
            RepeatBox box;
            const std::string& shown;
            const std::string& atOpening;
            const char* typed;
        } boxes[] = {{RepeatBox::txtTcS, d.txtTcS, opened.txtTcS, c.tcS},
                     {RepeatBox::txtTcE, d.txtTcE, opened.txtTcE, c.tcE},
                     {RepeatBox::txtTeS, d.txtTeS, opened.txtTeS, c.teS},
                     {RepeatBox::txtTeE, d.txtTeE, opened.txtTeE, c.teE}};
        for (const auto& b : boxes) EXPECT_EQ(b.shown, b.box == c.refused ? b.atOpening : b.typed);
    }
    // Just above absolute zero is a temperature.
    RepeatDialog d = Empty();
    d.txtTcS = "40", d.txtTeS = "-273.14", d.txtRpmS = "1200";
    ASSERT_TRUE(d.Calculate().closes);
    EXPECT_FLOAT_EQ(d.Ranges().teStart, -273.14f);
}

// Start and end convert with the offset of 32, the interval without it: 30 becomes 86, but 5
// becomes 9.
TEST_F(RepeatDialogTest, AUnitChangeConvertsTheRowTheIntervalAsADifference) {
    RepeatDialog d(40, -10, 1200, "degC", "degC", 0);
    d.txtTcE = "30";
    d.txtTcD = "5";
    d.ChangeTcUnit("F");
    EXPECT_EQ(d.TcUnit(), "F");
    EXPECT_DOUBLE_EQ(rt::Val(d.txtTcS), 104);
    EXPECT_DOUBLE_EQ(rt::Val(d.txtTcE), 86);
    EXPECT_DOUBLE_EQ(rt::Val(d.txtTcD), 9);  // a 5 K span is a 9 F span
    // The evaporating row is its own; an empty start counts as 0 degC, empty boxes stay empty.
    d.txtTeS = "";
    d.ChangeTeUnit("F");
    EXPECT_DOUBLE_EQ(rt::Val(d.txtTeS), 32);
    EXPECT_EQ(d.txtTeE, "");
    EXPECT_EQ(d.txtTeD, "");
    // The same unit again changes nothing; back to degC restores the values.
    d.txtTcD = "9.0";
    d.ChangeTcUnit("F");
    EXPECT_EQ(d.txtTcD, "9.0");
    d.ChangeTcUnit("degC");
    EXPECT_DOUBLE_EQ(rt::Val(d.txtTcS), 40);
    EXPECT_DOUBLE_EQ(rt::Val(d.txtTcD), 5);
    // Accepted in F: the ranges are in degC and K.
    d.ChangeTcUnit("F");
    // The boxes now hold 104, 86 and 9 in F, which must give the same ranges as 40, 30 and 5 in
    // degC.
    ASSERT_TRUE(d.Calculate().closes);
    EXPECT_FLOAT_EQ(d.Ranges().tcStart, 40);
    EXPECT_FLOAT_EQ(d.Ranges().tcStep, -5);
    EXPECT_EQ(d.Ranges().tcCount, 3);
}

}  // namespace
}  // namespace verko::recip
