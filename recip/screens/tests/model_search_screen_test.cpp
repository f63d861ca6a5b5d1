// The model search on the single-stage screen as a user runs it: the frame takes the
// compressor frame's place, a search lists models, a pick calculates one, and closing the
// frame brings the picked machine back as the screen's own.

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include "platform/appdata/formatting.h"
#include "platform/appdata/settings.h"
#include "platform/appdata/units.h"
#include "platform/appdata/words.h"
#include "recip/calc/points/model_search.h"
#include "recip/screens/frmReCom.h"
#include "recip/screens/frmResin.h"
#include "recip/screens/tests/calculation_screens_support.h"

namespace verko::recip {
namespace {

using namespace screentest;

// Fixture for the search tests. Each test drives the screen through its own controls and then
// reads both the widgets and the form's `state`, because the two differ on purpose while the
// search frame is open. `messages` records what the screen would have shown, so a test must clear
// it before it counts again.
class ModelSearchScreenTest : public CalculationScreensTest {
  protected:
    // Returns null if the screen did not open as a `frmResin`, so callers assert before they use
    // it. The menu entry toggles: triggering it again on the returned form closes the frame.
    frmResin* OpenSearch() {
        auto* form = Open<frmResin>(kSingleStageScreen);
        if (!form) return nullptr;
        form->mnuSelectModel->trigger();
        return form;
    }
    // The text is set in one step, without key events, and the click on button 0 starts the
    // search. Button 1 of the same array closes the frame.
    void Search(frmResin& form, const QString& required) {
        form.txtRequiredRT->setText(required);
        QTest::mouseClick(form.btnSelect[0], Qt::LeftButton);
    }
};

TEST_F(ModelSearchScreenTest, OpeningSwapsTheFramesAndSuspendsEveryTimeCalculation) {
    // -1 is the setting switched on and 0 is off. It is set before the screen opens, so that the 0
    // seen while searching and the -1 seen after closing can both be told from a value that never
    // changed.
    App().gAutoCalcChecked = -1;
    auto* form = Open<frmResin>(kSingleStageScreen);
    ASSERT_NE(form, nullptr);
    form->mnuCbtn->setChecked(true);
    form->mnuSelectModel->trigger();
    EXPECT_TRUE(form->mnuSelectModel->isChecked());
    EXPECT_FALSE(form->fraSelect->isHidden());
    EXPECT_TRUE(form->fraComp->isHidden());
    // While the frame is open the state carries "Select" and 0 cylinders instead of a real
    // machine. The compressor lists keep the real one, which is why closing can be checked against
    // them further down.
    EXPECT_EQ(form->state.Seri, "Select");
    EXPECT_EQ(form->state.Cyl, 0);
    EXPECT_EQ(App().gAutoCalcChecked, 0);
    EXPECT_FALSE(form->mnuCbtn->isEnabled());
    EXPECT_FALSE(form->mnuCalc->isEnabled());
    // The box starts at a value the search itself refuses, so a requirement has to be entered
    // before anything can be found.
    EXPECT_EQ(form->txtRequiredRT->text(), "0");
    EXPECT_EQ(form->cboRequiredRT->currentText(), form->cboRT->currentText());
    EXPECT_FALSE(form->cboSelectModel->isEnabled());

    // The menu entry closes it again and restores the machine and the setting.
    form->mnuSelectModel->trigger();
    EXPECT_FALSE(form->mnuSelectModel->isChecked());
    EXPECT_TRUE(form->fraSelect->isHidden());
    EXPECT_EQ(form->state.Seri, form->cboSeri->currentText().trimmed().toStdString());
    EXPECT_EQ(form->state.Cyl, form->cboCyl->currentText().toInt());
    EXPECT_EQ(App().gAutoCalcChecked, -1);
    EXPECT_TRUE(form->mnuCbtn->isEnabled());
}

TEST_F(ModelSearchScreenTest, ANonPositiveRequirementIsRefusedAndTheBoxReset) {
    auto* form = OpenSearch();
    ASSERT_NE(form, nullptr);
    // Zero, a negative number and text that is no number must all end in the same refusal.
    for (const char* typed : {"0", "-5", "abc"}) {
        Search(*form, QString::fromLatin1(typed));
        ASSERT_EQ(messages.shown.size(), 1u) << typed;
        EXPECT_EQ(messages.shown.front().text, MainText(258));
        // Emptied on each pass; otherwise the size check would count the previous pass's message
        // as well and fail on the second value.
        messages.shown.clear();
        EXPECT_EQ(form->txtRequiredRT->text(), "0");
        EXPECT_EQ(form->foundCount, 0);
    }
}

TEST_F(ModelSearchScreenTest, ASearchListsModelsAndAPickCalculatesOne) {
    auto* form = OpenSearch();
    ASSERT_NE(form, nullptr);
    // 100,000 kcal/h in the unit the list shows.
    form->txtRequiredRT->setText(QStringLiteral("100000"));
    // `findText` gives -1 for a missing text, and index -1 would deselect the unit without an
    // error, so the entry is checked first.
    ASSERT_TRUE(form->cboRequiredRT->findText(QStringLiteral("kcal/h")) >= 0);
    form->cboRequiredRT->setCurrentIndex(form->cboRequiredRT->findText(QStringLiteral("kcal/h")));
    QTest::mouseClick(form->btnSelect[0], Qt::LeftButton);
    EXPECT_TRUE(messages.shown.empty());
    ASSERT_GT(form->foundCount, 0);
    EXPECT_EQ(form->cboSelectModel->count(), form->foundCount);
    EXPECT_TRUE(form->cboSelectModel->isEnabled());
    // With no entry selected the combo box shows its placeholder text, which is how the user reads
    // the number of models found.
    EXPECT_EQ(form->cboSelectModel->placeholderText().toStdString(),
              std::to_string(form->foundCount) + " " + MainText(92));
    // The found count is not the result store's point count.
    EXPECT_NE(form->state.PointCount, form->foundCount);

    const QString entry = form->cboSelectModel->itemText(0);
    // The entry text is split into series, cylinders and speed now, because the list is emptied
    // before these values are needed at the end of the test.
    const ParsedModelEntry picked = ParseModelEntry(entry.toStdString());
    form->cboSelectModel->setCurrentIndex(0);
    // `setCurrentIndex` does not emit `activated`, the signal Qt sends for a user's choice, so a
    // pick has to emit it as well.
    emit form->cboSelectModel->activated(0);
    messages.shown.clear();
    EXPECT_FALSE(form->lblModelIndi->text().isEmpty()) << entry.toStdString();
    // The slack of 0.1 % lets 99,900 kcal/h pass for a requirement of 100,000, since the speed
    // written in the entry can be slightly lower than the one the search found.
    EXPECT_GE(form->state.Capacity, 100000.0f * 0.999f) << entry.toStdString();
    // The pick has been calculated, yet the state still names the placeholder: only closing the
    // frame makes the picked machine the screen's own.
    EXPECT_EQ(form->state.Seri, "Select");
    EXPECT_FALSE(form->fraSelect->isHidden());

    // Typing in the required capacity empties the list at once.
    QTest::keyClick(form->txtRequiredRT, Qt::Key_1);
    // A key event in the box is enough to drop the list; no Enter or click is needed. The models
    // listed belonged to the old requirement.
    EXPECT_EQ(form->cboSelectModel->count(), 0);
    EXPECT_EQ(form->foundCount, 0);
    EXPECT_FALSE(form->cboSelectModel->isEnabled());

    // Closing keeps the picked machine.
    QTest::mouseClick(form->btnSelect[1], Qt::LeftButton);
    // The found list is already empty here, so the machine must come from the earlier pick and not
    // from the list's current entry.
    EXPECT_EQ(form->state.Seri, picked.series);
    EXPECT_EQ(form->state.Cyl, picked.cylinders);
    EXPECT_EQ(form->state.Rpm, picked.speed);
}

TEST_F(ModelSearchScreenTest, ARequirementNoModelMeetsSaysSo) {
    auto* form = OpenSearch();
    ASSERT_NE(form, nullptr);
    form->cboRequiredRT->setCurrentIndex(form->cboRequiredRT->findText(QStringLiteral("kcal/h")));
    Search(*form, QStringLiteral("1e12"));
    // Should a model be found after all, the failure output names the first one.
    EXPECT_EQ(form->foundCount, 0) << form->cboSelectModel->itemText(0).toStdString();
    EXPECT_EQ(form->cboSelectModel->placeholderText().toStdString(), MainText(91));
    // A search that finds nothing leaves the list enabled, unlike a refused requirement or an
    // edited one, which leave it disabled. The user can therefore still click it, and the handler
    // must cope with index 0 of an empty list.
    EXPECT_TRUE(form->cboSelectModel->isEnabled());
    // A click on the empty list does nothing.
    emit form->cboSelectModel->activated(0);
    EXPECT_TRUE(messages.shown.empty());
}

// ---- The two-stage screen, and what both screens share -----------------------------------------

// The search controls of a screen with one machine, with its state's machine.
struct SearchScreen {
    // Null when the screen did not open. The other pointers are null as well then, so a test needs
    // to check only this one.
    CalculationScreenForm* form;
    // The same object as `form`, seen through the type that holds the search controls.
    SingleMachineControls* c;
    // This and the next three point into the form's own state, so each read gives the current
    // value. They must not be used once the form is gone, which is why the tests that visit both
    // screens call `OpenScreen` anew on each pass.
    std::string* seri;
    std::int16_t* cyl;
    float* rpm;
    float* capacity;
};

// Runs the same checks on both screens. The two forms have different state types, so `OpenScreen`
// hands out pointers to the four values the tests need, and the rest goes through the shared
// control types.
class SearchScreensTest : public ModelSearchScreenTest {
  protected:
    SearchScreen OpenScreen(int which) {
        // The concrete form type must match the screen asked for. Any value other than the
        // two-stage one is opened as a `frmResin`.
        if (which == kUnitTwoStageScreen) {
            auto* f = Open<frmReCom>(which);
            if (!f) return {};
            return {f, f, &f->state.Seri, &f->state.Cyl, &f->state.Rpm, &f->state.Capacity};
        }
        auto* f = Open<frmResin>(which);
        if (!f) return {};
        return {f, f, &f->state.Seri, &f->state.Cyl, &f->state.Rpm, &f->state.Capacity};
    }
    // The screen's default model calculated, the frame opened and a search for 90 % of
    // that model's capacity at its default speed, in kcal/h.
    float SearchBelowTheDefaultModel(SearchScreen& s) {
        // The calculation must come before the frame is opened, because opening replaces the
        // machine in the state with the placeholder. It also fills `*s.capacity`, from which the
        // requirement is taken.
        QTest::mouseClick(s.form->cmdCalc, Qt::LeftButton);
        messages.shown.clear();
        // A capacity of 123,456 kcal/h, for example, gives 111,110.4 and a requirement of 111,110.
        // The default model lies above that, so the search has at least one model to find.
        const float required = std::round(0.9f * *s.capacity);
        s.c->mnuSelectModel->trigger();
        // The unit is chosen before the number is written. Choosing a unit converts whatever
        // stands in the box, so a number written first would be changed.
        Choose(s.c->cboRequiredRT, "kcal/h");
        // `QString::number` writes six significant digits: 1,234,567 becomes 1.23457e+06. That
        // difference is far smaller than the 0.1 % the capacity checks allow.
        s.c->txtRequiredRT->setText(QString::number(static_cast<double>(required)));
        QTest::mouseClick(s.c->btnSelect[0], Qt::LeftButton);
        return required;
    }
    // Does what a user's choice does: it changes the index and then emits `activated`, which
    // `setCurrentIndex` alone does not send. A failed ASSERT leaves only this helper, and the
    // calling test runs on.
    static void Choose(QComboBox* list, const char* text) {
        const int i = list->findText(QString::fromLatin1(text));
        ASSERT_GE(i, 0) << text;
        list->setCurrentIndex(i);
        emit list->activated(i);
    }
    // Hands over the texts recorded since the last call and empties the record. A call whose
    // result is ignored therefore discards messages the test does not care about.
    std::vector<std::string> Shown() {
        std::vector<std::string> texts;
        for (const auto& m : messages.shown) texts.push_back(m.text);
        messages.shown.clear();
        return texts;
    }
};

TEST_F(SearchScreensTest, TheTwoStageScreenOpensAndClosesTheFrameFromItsEntry) {
    App().gAutoCalcChecked = -1;
    SearchScreen s = OpenScreen(kUnitTwoStageScreen);
    ASSERT_NE(s.form, nullptr);
    ASSERT_TRUE(s.c->mnuSelectModel->isEnabled());
    // Calculated first so that the result strip has something in it; the later check for an empty
    // capacity label then shows that opening the frame cleared it.
    QTest::mouseClick(s.form->cmdCalc, Qt::LeftButton);
    messages.shown.clear();
    s.c->mnuSelectModel->trigger();
    EXPECT_TRUE(s.c->mnuSelectModel->isChecked());
    EXPECT_FALSE(s.c->fraSelect->isHidden());
    EXPECT_TRUE(s.form->fraComp->isHidden());
    EXPECT_EQ(*s.seri, "Select");
    EXPECT_EQ(*s.cyl, 0);
    EXPECT_EQ(App().gAutoCalcChecked, 0);
    EXPECT_FALSE(s.form->mnuCbtn->isEnabled());
    EXPECT_FALSE(s.form->mnuCalc->isEnabled());
    EXPECT_TRUE(s.form->lblRTIndi->text().isEmpty());
    EXPECT_EQ(s.c->txtRequiredRT->text(), "0");
    EXPECT_EQ(s.c->cboRequiredRT->currentText(), s.form->cboRT->currentText());
    EXPECT_FALSE(s.c->cboSelectModel->isEnabled());
    EXPECT_FALSE(s.c->lblSelectModel->isEnabled());

    // The close button restores the machine from the compressor lists and the setting.
    QTest::mouseClick(s.c->btnSelect[1], Qt::LeftButton);
    EXPECT_FALSE(s.c->mnuSelectModel->isChecked());
    EXPECT_TRUE(s.c->fraSelect->isHidden());
    EXPECT_FALSE(s.form->fraComp->isHidden());
    // All three values are compared with the compressor frame's controls, which kept the machine
    // while the state carried "Select" and 0.
    EXPECT_EQ(*s.seri, s.c->cboSeri->currentText().trimmed().toStdString());
    EXPECT_EQ(*s.cyl, s.c->cboCyl->currentText().trimmed().toInt());
    EXPECT_EQ(*s.rpm, s.c->txtRpm->text().toFloat());
    EXPECT_EQ(App().gAutoCalcChecked, -1);
    EXPECT_TRUE(s.form->mnuCbtn->isEnabled());
    EXPECT_TRUE(s.form->mnuCalc->isEnabled());
}

TEST_F(SearchScreensTest, ATwoStageSearchAtTheDefaultsListsModelsAboveTheRequirementAndAPickCalculatesOne) {
    SearchScreen s = OpenScreen(kUnitTwoStageScreen);
    ASSERT_NE(s.form, nullptr);
    // Built the way a list entry begins, cylinders, a blank and the series. It is read before the
    // search because every pick moves these two lists to another model.
    const std::string defaultModel = s.c->cboCyl->currentText().trimmed().toStdString() + " " +
                                     s.c->cboSeri->currentText().trimmed().toStdString();
    // At 90 % of its own capacity the default model meets the requirement, which justifies both
    // expecting a result and looking for this model in the list.
    const float required = SearchBelowTheDefaultModel(s);
    EXPECT_EQ(Shown(), std::vector<std::string>{});
    const int found = s.c->foundCount;
    ASSERT_GT(found, 0);
    EXPECT_EQ(s.c->cboSelectModel->count(), found);
    EXPECT_TRUE(s.c->cboSelectModel->isEnabled());
    EXPECT_TRUE(s.c->lblSelectModel->isEnabled());
    // The two-stage count is written with a leading blank.
    EXPECT_EQ(s.c->cboSelectModel->placeholderText().toStdString(),
              " " + std::to_string(found) + " " + MainText(92));
    EXPECT_EQ(*s.seri, "Select");
    EXPECT_EQ(s.c->cboLoad->currentText().trimmed(), "100");
    // The cast is valid because `OpenScreen` created a `frmReCom` for this screen number.
    auto* recom = static_cast<frmReCom*>(s.form);
    EXPECT_NE(recom->state.PointCount, found);
    bool defaultListed = false;
    // The comparison includes the " x " that follows the series, so a longer series name with the
    // same beginning does not count as the default model.
    for (int i = 0; i < found; ++i)
        defaultListed |=
            s.c->cboSelectModel->itemText(i).startsWith(QString::fromStdString(defaultModel + " x "));
    EXPECT_TRUE(defaultListed) << defaultModel;

    // Every entry delivers the requirement at its listed speed.
    for (int i = 0; i < found; ++i) {
        const QString entry = s.c->cboSelectModel->itemText(i);
        SCOPED_TRACE(entry.toStdString());
        const ParsedModelEntry picked = ParseModelEntry(entry.toStdString());
        s.c->cboSelectModel->setCurrentIndex(i);
        emit s.c->cboSelectModel->activated(i);
        // Picking a model may raise messages of its own; they are dropped so that they cannot mix
        // with the next entry's.
        Shown();
        // The listed speed may lie up to 1 rpm below the one found.
        EXPECT_GE(*s.capacity, 0.999f * required);
        EXPECT_FALSE(s.c->lblModelIndi->text().isEmpty());
        // A pick moves the compressor lists to the model although the state keeps the placeholder.
        // Both must hold at once, since closing the frame relies on the first and the search on
        // the second.
        EXPECT_EQ(s.c->cboCyl->currentText().trimmed().toInt(), picked.cylinders);
        EXPECT_EQ(s.c->cboSeri->currentText().trimmed().toStdString(), picked.series);
        EXPECT_EQ(*s.seri, "Select");
        EXPECT_FALSE(s.c->fraSelect->isHidden());
    }
    // Closing keeps the last pick, its cylinder code included.
    const ParsedModelEntry last = ParseModelEntry(s.c->cboSelectModel->itemText(found - 1).toStdString());
    // The loop ended on the last entry, so that is the machine which has to remain. Its speed is
    // kept too, not just series and cylinders.
    QTest::mouseClick(s.c->btnSelect[1], Qt::LeftButton);
    EXPECT_EQ(*s.seri, last.series);
    EXPECT_EQ(*s.cyl, last.cylinders);
    EXPECT_EQ(*s.rpm, last.speed);
}

TEST_F(SearchScreensTest, TheTwoStageSearchRefusesANonPositiveRequirementAndSaysWhenNothingMeetsIt) {
    SearchScreen s = OpenScreen(kUnitTwoStageScreen);
    ASSERT_NE(s.form, nullptr);
    s.c->mnuSelectModel->trigger();
    for (const char* typed : {"0", "-5"}) {
        s.c->txtRequiredRT->setText(QString::fromLatin1(typed));
        QTest::mouseClick(s.c->btnSelect[0], Qt::LeftButton);
        // Comparing the whole list also proves that exactly one message appeared, and it empties
        // the record for the next value.
        EXPECT_EQ(Shown(), std::vector<std::string>{MainText(258)}) << typed;
        EXPECT_EQ(s.c->txtRequiredRT->text(), "0");
        EXPECT_FALSE(s.c->cboSelectModel->isEnabled());
    }
    Choose(s.c->cboRequiredRT, "kcal/h");
    s.c->txtRequiredRT->setText(QStringLiteral("1e12"));
    // Enter in the box starts the search just as the button does.
    QTest::keyClick(s.c->txtRequiredRT, Qt::Key_Return);
    EXPECT_EQ(s.c->foundCount, 0);
    EXPECT_EQ(s.c->cboSelectModel->placeholderText().toStdString(), MainText(91));
    EXPECT_TRUE(s.c->cboSelectModel->isEnabled());
    EXPECT_TRUE(s.c->lblSelectModel->isEnabled());
}

TEST_F(SearchScreensTest, TheTwoStageOptionsAndIntermediateBoxesEmptyTheFoundList) {
    SearchScreen s = OpenScreen(kUnitTwoStageScreen);
    ASSERT_NE(s.form, nullptr);
    auto* recom = static_cast<frmReCom*>(s.form);
    SearchBelowTheDefaultModel(s);
    // Each change, and what returns the screen to the conditions the search succeeds at.
    const struct {
        const char* name;
        // `change` and `undo` capture by reference and are called inside this test, while the form
        // and `s` still exist.
        std::function<void()> change;
        std::function<void()> undo;
    } changes[] = {
        {"gas cooler", [&] { recom->mnuGasCooler->trigger(); }, [&] { recom->mnuGasCooler->trigger(); }},
        {"intercooler", [&] { recom->mnuIntCooler->trigger(); }, [&] { recom->mnuIntCooler->trigger(); }},
        {"intermediate subcooling",
         [&] {
             // The value is entered the way the box expects it: focus, text, then Return to commit
             // it.
             recom->txtScm->setFocus();
             recom->txtScm->setText(QStringLiteral("7"));
             QTest::keyClick(recom->txtScm, Qt::Key_Return);
         },
         [] {}},
        {"refrigerant", [&] { Choose(recom->cboRef, "R22"); }, [] {}},
    };
    for (const auto& c : changes) {
        SCOPED_TRACE(c.name);
        // Each pass searches again, because the change made in the previous pass emptied the list.
        // Only a count above zero beforehand makes the zero afterwards meaningful.
        QTest::mouseClick(s.c->btnSelect[0], Qt::LeftButton);
        Shown();
        ASSERT_GT(s.c->foundCount, 0);
        c.change();
        Shown();
        EXPECT_EQ(s.c->foundCount, 0);
        EXPECT_EQ(s.c->cboSelectModel->count(), 0);
        EXPECT_FALSE(s.c->cboSelectModel->isEnabled());
        // The frame stays open and the machine the placeholder.
        EXPECT_EQ(*s.seri, "Select");
        // The two coolers are switched back by a second trigger. The last two changes have nothing
        // to undo, so the refrigerant pass searches with the intermediate subcooling still at 7.
        c.undo();
    }
}

// A second search, typed as a new requirement and left without a pick: the unit switch after
// it writes no model's values into the strip - none of the candidates the search tried, and
// not the earlier pick's either.
TEST_F(SearchScreensTest, AfterASearchWithoutAPickAUnitSwitchShowsNoModelsValues) {
    for (int which : {kSingleStageScreen, kUnitTwoStageScreen}) {
        SearchScreen s = OpenScreen(which);
        ASSERT_NE(s.form, nullptr);
        SCOPED_TRACE(s.form->objectName().toStdString());
        s.form->activateWindow();
        // Keyboard focus takes effect only in an active window, so the keys typed below would be
        // lost without this wait.
        ASSERT_TRUE(QTest::qWaitForWindowActive(s.form));
        SearchBelowTheDefaultModel(s);
        ASSERT_GT(s.c->foundCount, 0);
        s.c->cboSelectModel->setCurrentIndex(0);
        emit s.c->cboSelectModel->activated(0);
        Shown();
        ASSERT_FALSE(s.c->lblKwIndi->text().isEmpty());
        // Imperial units: the pick's values follow.
        s.form->mnuUnit[2]->trigger();
        EXPECT_FALSE(s.c->lblKwIndi->text().isEmpty());
        // A new requirement, 200 kBTU/H, typed and searched; nothing picked.
        s.c->txtRequiredRT->setFocus();
        // The old requirement is selected so that the first digit typed replaces it instead of
        // being added to it.
        s.c->txtRequiredRT->selectAll();
        // Real key events, as opposed to `setText`, so that the edit handling runs. 200 kBTU/H is
        // roughly 50,400 kcal/h.
        QTest::keyClicks(s.c->txtRequiredRT, QStringLiteral("200"));
        QTest::keyClick(s.c->txtRequiredRT, Qt::Key_Return);
        Shown();
        ASSERT_EQ(s.c->cboRequiredRT->currentText().trimmed(), "kBTU/H");
        // The case under test depends on this: the search has run, but no entry is current.
        ASSERT_EQ(s.c->cboSelectModel->currentIndex(), -1);
        // The unit switch redraws the strip and would bring back old values if any were still held
        // for it.
        s.form->mnuUnit[0]->trigger();
        std::vector<QLabel*> labels = {s.c->lblModelIndi, s.c->lblOcIndi, s.form->lblRTIndi, s.c->lblKwIndi};
        // The cast gives null on the single-stage form, so the two intermediate labels are checked
        // on the two-stage screen only.
        if (auto* recom = qobject_cast<frmReCom*>(s.form)) {
            labels.push_back(recom->lblTmIndi);
            labels.push_back(recom->lblPmIndi);
        }
        for (QLabel* label : labels) EXPECT_EQ(label->text(), "") << label->objectName().toStdString();
        EXPECT_EQ(Shown(), std::vector<std::string>{});
        // The form must be closed before the next pass opens the other screen; the pointers in `s`
        // are not used after this.
        CloseAll();
    }
}

TEST_F(SearchScreensTest, TheRequiredCapacityUnitConvertsFromThePreviousUnitAndTheResultFollows) {
    for (int which : {kSingleStageScreen, kUnitTwoStageScreen}) {
        SearchScreen s = OpenScreen(which);
        ASSERT_NE(s.form, nullptr);
        SCOPED_TRACE(s.form->objectName().toStdString());
        // Just opened: the strip is blank and stays blank.
        s.c->mnuSelectModel->trigger();
        Choose(s.c->cboRequiredRT, "kcal/h");
        EXPECT_EQ(s.form->cboRT->currentText().trimmed(), "kcal/h");
        EXPECT_TRUE(s.form->lblRTIndi->text().isEmpty());
        // Closes the frame again. The helper below triggers the same toggle and needs it to open
        // the frame, not close it.
        s.c->mnuSelectModel->trigger();

        SearchBelowTheDefaultModel(s);
        ASSERT_GT(s.c->foundCount, 0);
        s.c->cboSelectModel->setCurrentIndex(0);
        emit s.c->cboSelectModel->activated(0);
        Shown();
        // Copied, because the search that follows works through other models and the state may no
        // longer hold this capacity. The value is in kcal/h, whatever unit is displayed.
        const float picked = *s.capacity;
        // A later search leaves the strip with the pick: the result shown is the pick's.
        QTest::mouseClick(s.c->btnSelect[0], Qt::LeftButton);
        ASSERT_FALSE(s.form->lblRTIndi->text().isEmpty());
        s.c->txtRequiredRT->setText(QStringLiteral("100000"));
        // 100,000 kcal/h is 116.3 kW. The choice must convert the box, move the result's unit list
        // along and rewrite the result, as the next checks expect.
        Choose(s.c->cboRequiredRT, "kW");
        EXPECT_EQ(s.c->txtRequiredRT->text().toStdString(),
                  FormatValueForUnit(CapacityFromKcalh("kW", 100000.0f), "Off", "kW"));
        EXPECT_EQ(s.form->cboRT->currentText().trimmed(), "kW");
        EXPECT_EQ(s.form->lblRTIndi->text().toStdString(),
                  FormatValueForUnit(CapacityFromKcalh("kW", picked), "Off", "kW"));
        // And back through the result's own list.
        Choose(s.form->cboRT, "kcal/h");
        EXPECT_EQ(s.c->cboRequiredRT->currentText().trimmed(), "kcal/h");
        // The box held a rounded kW text, so the way back need not give 100,000 exactly. A
        // difference of 0.1 kW, about 86 kcal/h, still passes.
        EXPECT_NEAR(s.c->txtRequiredRT->text().toDouble(), 100000.0, 100.0);
        EXPECT_EQ(Shown(), std::vector<std::string>{});
        CloseAll();
    }
}

TEST_F(SearchScreensTest, EveryReportRefreshRewritesThePickedModelsReportAndNothingWithoutAPick) {
    const fs::path report = ProgramFolder() / "datarres.tmp";
    // Opened in binary so that "\r\n" stays as written. A missing file reads as an empty string,
    // so the searches in the text fail if nothing was written.
    const auto read = [&report] {
        std::ifstream in(report, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    for (int which : {kSingleStageScreen, kUnitTwoStageScreen}) {
        SearchScreen s = OpenScreen(which);
        ASSERT_NE(s.form, nullptr);
        SCOPED_TRACE(s.form->objectName().toStdString());
        const bool single = which == kSingleStageScreen;
        SearchBelowTheDefaultModel(s);
        ASSERT_GT(s.c->foundCount, 1);
        // The last of at least two entries is picked, so a refresh that fell back to the first
        // model would not go unnoticed.
        const int last = s.c->foundCount - 1;
        const ParsedModelEntry picked = ParseModelEntry(s.c->cboSelectModel->itemText(last).toStdString());
        s.c->cboSelectModel->setCurrentIndex(last);
        emit s.c->cboSelectModel->activated(last);
        Shown();
        ASSERT_TRUE(fs::exists(report));

        // Each entry that only changes how the results read rewrites the picked model's
        // report, and the machine is the search's placeholder again afterwards.
        const struct {
            const char* name;
            QAction* entry;
            // A piece of the report that depends on the entry just triggered, so finding it proves
            // that the new setting was used.
            std::string shows;
        } refreshes[] = {
            {"unit system FI", s.form->mnuUnit[2], "\t[kBTU/H]\t"},
            {"English display", s.form->mnuUSIndi, "\r\n" + English(single ? 100 : 101) + "\r\n"},
            {"efficiency rows", s.form->mnuEv, "\r\n" + English(single ? 150 : 151) + "\t[%]\t"},
            {"output marks left out", s.form->mnuOutFormProtect, "\r\n" + English(194) + "\r\n"},
        };
        for (const auto& r : refreshes) {
            SCOPED_TRACE(r.name);
            // Deleted before each refresh, so whatever is read afterwards was written by this one
            // entry.
            fs::remove(report);
            r.entry->trigger();
            const std::string text = read();
            EXPECT_NE(text.find(r.shows), std::string::npos) << text;
            EXPECT_NE(text.find(picked.series), std::string::npos) << text;
            EXPECT_EQ(*s.seri, "Select");
            EXPECT_EQ(*s.cyl, 0);
            // Unlike series and cylinders, the speed is not reset to a placeholder and keeps the
            // picked model's value.
            EXPECT_EQ(*s.rpm, picked.speed);
        }
        EXPECT_EQ(Shown(), std::vector<std::string>{});

        // A new search lists models but none is picked: the list shows its count, which
        // names no model, and a refresh writes nothing.
        QTest::mouseClick(s.c->btnSelect[0], Qt::LeftButton);
        ASSERT_GT(s.c->foundCount, 0);
        // Deleted once more; here the file must stay absent after both refreshes.
        fs::remove(report);
        s.form->mnuUnit[0]->trigger();
        s.form->mnuUSIndi->trigger();  // back to Japanese, which the next screen keeps
        EXPECT_FALSE(fs::exists(report));
        EXPECT_EQ(*s.seri, "Select");
        EXPECT_EQ(Shown(), std::vector<std::string>{});
        CloseAll();
    }
}

TEST_F(SearchScreensTest, TheSearchListsRefuseTypedCharactersOnly) {
    for (int which : {kSingleStageScreen, kUnitTwoStageScreen}) {
        SearchScreen s = OpenScreen(which);
        ASSERT_NE(s.form, nullptr);
        SCOPED_TRACE(s.form->objectName().toStdString());
        SearchBelowTheDefaultModel(s);
        ASSERT_GT(s.c->foundCount, 1);
        Shown();
        for (QComboBox* list : {s.c->cboRequiredRT, s.c->cboSelectModel}) {
            SCOPED_TRACE(list->objectName().toStdString());
            const QString text = list->currentText();
            list->setFocus(Qt::TabFocusReason);
            QTest::keyClick(list, Qt::Key_5);
            // A character key brings the refusal message, while Backspace and Return below pass
            // without one. The list's text must be the same after all three.
            EXPECT_EQ(Shown(), std::vector<std::string>{MainText(246)});
            QTest::keyClick(list, Qt::Key_Backspace);
            QTest::keyClick(list, Qt::Key_Return);
            EXPECT_EQ(Shown(), std::vector<std::string>{});
            EXPECT_EQ(list->currentText(), text);
        }
        // Enter in the open found list takes the marked entry: the model is calculated.
        s.c->cboSelectModel->showPopup();
        // The open list is a widget of its own inside the combo box, and the keys have to be sent
        // to it.
        QWidget* popup = s.c->cboSelectModel->view();
        ASSERT_TRUE(popup->isVisible());
        // No entry is current yet, so Down marks the first one and Return takes it, which gives
        // index 0 below.
        QTest::keyClick(popup, Qt::Key_Down);
        QTest::keyClick(popup, Qt::Key_Return);
        EXPECT_EQ(Shown(), std::vector<std::string>{});
        EXPECT_EQ(s.c->cboSelectModel->currentIndex(), 0);
        // The Enter the list acted on does not blank the strip on its way to the list's parents.
        EXPECT_FALSE(s.c->lblModelIndi->text().isEmpty());
        CloseAll();
    }
}

TEST_F(SearchScreensTest, ADoubleClickOnTheRequiredCapacityOpensTheCalculatorAndSearches) {
    for (int which : {kSingleStageScreen, kUnitTwoStageScreen}) {
        SearchScreen s = OpenScreen(which);
        ASSERT_NE(s.form, nullptr);
        SCOPED_TRACE(s.form->objectName().toStdString());
        s.c->mnuSelectModel->trigger();
        Choose(s.c->cboRequiredRT, "kcal/h");
        std::string seen;
        float left = -1, top = -1;
        // Runs in place of the calculator window. It notes the text and position the screen handed
        // over and leaves 60000 as the result. It refers to variables of this pass, so it must not
        // outlive them; the second hook below replaces it in time.
        recorded_.calculator = [&] {
            seen = App().gCalculatorText;
            left = App().gCalculatorLeft;
            top = App().gCalculatorTop;
            App().gCalculatorText = "60000";
        };
        QTest::mouseDClick(s.c->lblRquiredRT, Qt::LeftButton);
        EXPECT_EQ(seen, "0");
        const QLineEdit* box = s.c->txtRequiredRT;
        // The window is placed at the box's right edge. With the form at 100, the frame at 10, the
        // box at 20 and 80 wide, that is 210, times 15, so 3150. The compressor frame's position
        // is used even though the search frame is the one showing.
        EXPECT_FLOAT_EQ(left, 15.0f * (s.form->x() + s.form->fraComp->x() + box->x() + box->width()));
        EXPECT_FLOAT_EQ(top, 15.0f * (s.form->y() + s.form->fraComp->y() + box->y()));
        EXPECT_EQ(s.c->txtRequiredRT->text(), "60000");
        EXPECT_TRUE(s.c->cboSelectModel->isEnabled()) << "the search ran";
        // Cancelled with the box at 0: the search refuses it.
        recorded_.calculator = [] { App().gCalculatorText = "0"; };
        QTest::mouseDClick(s.c->lblRquiredRT, Qt::LeftButton);
        // Nothing emptied the record after the first search, so this also proves that the search
        // for 60000 showed no message.
        EXPECT_EQ(Shown(), std::vector<std::string>{MainText(258)});
        CloseAll();
    }
}

}  // namespace
}  // namespace verko::recip
