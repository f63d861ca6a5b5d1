// The lists of the calculation screens as a user picks their entries (series, cylinders,
// load steps, refrigerant, units) and the option entries that only change settings: what
// is picked is what gets calculated, a unit only changes how a value is shown, and every
// list and entry does what it is there for.

#include <QRegularExpression>
#include <QTest>
#include <functional>
#include <sstream>

#include "platform/testing/text_fits.h"
#include "recip/calc/catalogue/model_catalogue.h"
#include "recip/calc/points/cycle_diagram.h"
#include "recip/screens/tests/calculation_screens_support.h"

namespace verko::recip {
namespace {

using namespace screentest;

// Picks the entry reading `text` with the arrow keys, as a user moves through a closed
// list; an entry already shown is picked again (the list's choice event with it).
void Choose(QComboBox* list, const QString& text) {
    const int target = list->findText(text);
    ASSERT_GE(target, 0) << text.toStdString() << " not in " << list->objectName().toStdString();
    list->setFocus();
    if (target == list->currentIndex()) {
        emit list->activated(target);
        return;
    }
    for (int guard = 0; guard < 100 && list->currentIndex() != target; ++guard)
        QTest::keyClick(list, target > list->currentIndex() ? Qt::Key_Down : Qt::Key_Up);
    ASSERT_EQ(list->currentIndex(), target) << list->objectName().toStdString();
}

std::string Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

fs::path ReportPath() {
    return ProgramFolder() / "datarres.tmp";
}

// The lines of two snapshots that differ, for a failure message.
std::string Differences(const std::string& a, const std::string& b) {
    std::istringstream x(a), y(b);
    std::string l, m, out;
    while (std::getline(x, l) && std::getline(y, m))
        if (l != m) out += l + " | " + m + "\n";
    return out;
}

class ScreenListsTest : public CalculationScreensTest {
  protected:
    std::vector<std::string> TakeMessages() {
        std::vector<std::string> texts;
        for (const auto& m : messages.shown) texts.push_back(m.text);
        messages.shown.clear();
        return texts;
    }
};

// Everything a user can see of a screen: texts, colours, states of controls and entries,
// and the report file.
std::string Snapshot(const QWidget& form) {
    std::ostringstream out;
    for (const QWidget* w : form.findChildren<QWidget*>()) {
        out << w->objectName().toStdString() << (w->isHidden() ? " h" : " v") << (w->isEnabled() ? "e" : "d");
        if (const auto* box = qobject_cast<const QLineEdit*>(w))
            out << box->text().toStdString() << box->palette().color(QPalette::Text).name().toStdString();
        if (const auto* label = qobject_cast<const QLabel*>(w))
            out << label->text().toStdString()
                << label->palette().color(QPalette::WindowText).name().toStdString();
        if (const auto* list = qobject_cast<const QComboBox*>(w))
            out << list->currentText().toStdString() << list->count();
        out << '\n';
    }
    for (const QAction* a : form.findChildren<QAction*>())
        out << a->objectName().toStdString() << a->isChecked() << a->isVisible() << a->isEnabled() << '\n';
    out << Read(ReportPath());
    return out.str();
}

TEST_F(ScreenListsTest, TheChosenSeriesAndRefrigerantAreWhatGetsCalculated) {
    auto* resin = Open<frmResin>(kSingleStageScreen);
    ASSERT_NE(resin, nullptr);
    Choose(resin->cboSeri, "HB");
    Choose(resin->cboRef, "R22");
    EXPECT_EQ(TakeMessages(), std::vector<std::string>{});
    EXPECT_EQ(resin->state.Seri, "HB");
    EXPECT_EQ(resin->state.Ref, "R22");
    EXPECT_EQ(resin->state.Cyl, 4);
    EXPECT_EQ(resin->cboLoad->currentText().trimmed(), "100");
    // The pressures are the new refrigerant's at the same temperatures.
    EXPECT_EQ(resin->state.Tc, 35.0f);
    EXPECT_NEAR(resin->state.Pc, Props(verko::testing::TestVelmic()).Zpres("R22", 35.0), 1e-3);

    QTest::mouseClick(resin->cmdCalc, Qt::LeftButton);
    EXPECT_EQ(TakeMessages(), std::vector<std::string>{});
    EXPECT_TRUE(resin->lblModelIndi->text().contains("HB")) << resin->lblModelIndi->text().toStdString();
    const std::string report = Read(ReportPath());
    EXPECT_NE(report.find("R22"), std::string::npos);
    EXPECT_NE(report.find(resin->state.ModelName), std::string::npos);
    EXPECT_EQ(report.find("AMMONIA"), std::string::npos);

    // A cylinder count and a load step of the new series are taken too.
    Choose(resin->cboCyl, "8");
    EXPECT_EQ(resin->state.Cyl, 8);
    EXPECT_TRUE(resin->lblModelIndi->text().isEmpty());
    if (resin->cboLoad->count() > 1) {
        Choose(resin->cboLoad, resin->cboLoad->itemText(1));
        EXPECT_EQ(resin->state.Load, resin->cboLoad->itemText(1).trimmed().toInt());
    }
}

TEST_F(ScreenListsTest, PickingTheHeldEntryDoesNothingAndARefusedCylinderCountIsNotHeld) {
    auto* resin = Open<frmResin>(kSingleStageScreen);
    ASSERT_NE(resin, nullptr);
    QTest::mouseClick(resin->cmdCalc, Qt::LeftButton);
    const QString model = resin->lblModelIndi->text();
    ASSERT_FALSE(model.isEmpty());
    for (QComboBox* list : {resin->cboSeri, resin->cboCyl, resin->cboLoad, resin->cboRef}) {
        Choose(list, list->currentText());
        EXPECT_EQ(resin->lblModelIndi->text(), model) << list->objectName().toStdString();
    }
    EXPECT_EQ(TakeMessages(), std::vector<std::string>{});

    // Series K runs ammonia on fewer than 12 cylinders only.
    Choose(resin->cboSeri, "K");
    // The arrow keys pass the counts before 12, which are taken.
    const int twelve = resin->cboCyl->findText("12");
    ASSERT_GT(twelve, 0);
    const std::int16_t held =
        static_cast<std::int16_t>(resin->cboCyl->itemText(twelve - 1).trimmed().toInt());
    Choose(resin->cboCyl, "12");
    ASSERT_FALSE(messages.shown.empty());
    EXPECT_EQ(TakeMessages().back(), Japanese(254));
    EXPECT_EQ(resin->cboCyl->currentText().trimmed(), "12");
    EXPECT_EQ(resin->state.Cyl, held);
    // Released protection takes the same choice.
    resin->mnuProtect->trigger();
    TakeMessages();
    Choose(resin->cboCyl, "12");
    EXPECT_EQ(TakeMessages(), std::vector<std::string>{});
    EXPECT_EQ(resin->state.Cyl, 12);
}

TEST_F(ScreenListsTest, ARefrigerantOneStageRefusesNamesThatStage) {
    auto* sepa = Open<frmReSepa>(kCompoundScreen);
    ASSERT_NE(sepa, nullptr);
    for (int i = 0; i < sepa->cboRef->count(); ++i) {
        const std::string r = sepa->cboRef->itemText(i).toStdString();
        const bool high = IsRefrigerantAllowed(r, sepa->state.SeriHigh, sepa->state.CylHigh) == 0;
        const bool low = IsRefrigerantAllowed(r, sepa->state.SeriLow, sepa->state.CylLow) == 0;
        Choose(sepa->cboRef, QString::fromStdString(r));
        std::vector<std::string> expected;
        if (high || low)
            expected.push_back(high && low ? Japanese(255) + "\r\n" + Japanese(256)
                                           : Japanese(high ? 255 : 256));
        const std::vector<std::string> shown = TakeMessages();
        // An accepted refrigerant may still meet a limit: only the refusal texts matter here.
        if (expected.empty()) {
            for (const std::string& text : shown) EXPECT_EQ(text.find(Japanese(25)), std::string::npos) << r;
        } else {
            EXPECT_EQ(shown, expected) << r;
        }
        EXPECT_EQ(sepa->state.Ref, r);
    }
}

// Every unit list of each screen: each unit shows the held value converted, the way back
// shows the first text again, and a Tab out of the box commits nothing.
template <typename Form>
void ExpectUnitListsKeepTheHeldValues(Form& form, const std::vector<std::pair<QComboBox*, QWidget*>>& lists) {
    const std::string before = Snapshot(form);
    for (auto [list, shown] : lists) {
        SCOPED_TRACE(list->objectName().toStdString());
        const QString first = list->currentText();
        const auto text = [shown = shown] {
            if (auto* box = qobject_cast<QLineEdit*>(shown)) return box->text();
            return qobject_cast<QLabel*>(shown)->text();
        };
        const QString firstText = text();
        for (int i = 0; i < list->count(); ++i) {
            Choose(list, list->itemText(i));
            if (auto* box = qobject_cast<QLineEdit*>(shown)) {
                box->setFocus();
                QTest::keyClick(box, Qt::Key_Tab);
            }
            if (list->itemText(i) != first && firstText.toDouble() != 0) {
                EXPECT_NE(text(), firstText) << list->itemText(i).toStdString();
            }
        }
        Choose(list, first);
        EXPECT_EQ(text(), firstText);
    }
    EXPECT_EQ(Differences(Snapshot(form), before), "");
}

TEST_F(ScreenListsTest, AUnitChoiceReshowsItsValueAndNeverChangesIt) {
    auto* resin = Open<frmResin>(kSingleStageScreen);
    ASSERT_NE(resin, nullptr);
    QTest::mouseClick(resin->cmdCalc, Qt::LeftButton);
    // Fahrenheit, then Tab: Tc stays 35 degC.
    Choose(resin->cboTc, "F");
    EXPECT_EQ(resin->txtTc->text(), "95.0");
    resin->txtTc->setFocus();
    QTest::keyClick(resin->txtTc, Qt::Key_Tab);
    EXPECT_EQ(resin->state.Tc, 35.0f);
    Choose(resin->cboTc, "degC");
    ExpectUnitListsKeepTheHeldValues(*resin, {{resin->cboTc, resin->txtTc},
                                              {resin->cboPc, resin->txtPc},
                                              {resin->cboTe, resin->txtTe},
                                              {resin->cboPe, resin->txtPe},
                                              {resin->cboSh, resin->txtSh},
                                              {resin->cboSc, resin->txtSc},
                                              {resin->cboKW, resin->lblKwIndi}});
    EXPECT_EQ(TakeMessages(), std::vector<std::string>{});

    // The capacity result and the required capacity stand in one unit.
    Choose(resin->cboRT, "kW");
    EXPECT_EQ(resin->cboRequiredRT->currentText(), "kW");
    EXPECT_EQ(resin->lblRTIndi->text().toStdString(),
              FormatValueForUnit(CapacityFromKcalh("kW", resin->state.Capacity), "Off", "kW"));
    CloseAll();

    auto* sepa = Open<frmReSepa>(kCompoundScreen);
    ASSERT_NE(sepa, nullptr);
    QTest::mouseClick(sepa->cmdCalc, Qt::LeftButton);
    TakeMessages();
    ExpectUnitListsKeepTheHeldValues(*sepa, {{sepa->cboTc, sepa->txtTc},
                                             {sepa->cboPe, sepa->txtPe},
                                             {sepa->cboShm, sepa->txtShm},
                                             {sepa->cboTm, sepa->lblTmIndi},
                                             {sepa->cboPm, sepa->lblPmIndi},
                                             {sepa->cboRT, sepa->lblRTIndi},
                                             {sepa->cboKW, sepa->lblKwIndiH}});
    // Both stage powers follow the power unit.
    Choose(sepa->cboKW, "HP");
    EXPECT_EQ(sepa->lblKwIndiL->text().toStdString(),
              FormatValueForUnit(*PowerFromKw("HP", sepa->state.ShaftPowerLow), "Off", "HP"));
    TakeMessages();
}

TEST_F(ScreenListsTest, UnitSystemThereAndBackShowsTheSameTexts) {
    for (int which : {kSingleStageScreen, kUnitTwoStageScreen, kCompoundScreen}) {
        auto* form = Open<CalculationScreenForm>(which);
        ASSERT_NE(form, nullptr);
        SCOPED_TRACE(form->objectName().toStdString());
        QTest::mouseClick(form->cmdCalc, Qt::LeftButton);
        // The first switch fills the required capacity from the calculated one.
        form->mnuUnit[0]->trigger();
        TakeMessages();
        const std::string si = Snapshot(*form);
        form->mnuUnit[2]->trigger();
        EXPECT_NE(Snapshot(*form), si);
        form->mnuUnit[0]->trigger();
        EXPECT_EQ(Differences(Snapshot(*form), si), "");
        EXPECT_EQ(TakeMessages(), std::vector<std::string>{});
        CloseAll();
    }
}

TEST_F(ScreenListsTest, TheArrowKeysMoveThroughAListAndLeavingItSaysNothing) {
    auto* recom = Open<frmReCom>(kUnitTwoStageScreen);
    ASSERT_NE(recom, nullptr);
    recom->cboSeri->setFocus();
    const int first = recom->cboSeri->currentIndex();
    QTest::keyClick(recom->cboSeri, Qt::Key_Down);
    EXPECT_EQ(recom->cboSeri->currentIndex(), first + 1);
    QTest::keyClick(recom->cboSeri, Qt::Key_Up);
    QTest::keyClick(recom->cboSeri, Qt::Key_Tab);
    std::vector<std::string> shown = TakeMessages();
    // The series choices may meet a limit; the keys themselves are never refused.
    for (const std::string& text : shown) EXPECT_NE(text, Japanese(246));
    // A typed character is refused.
    QTest::keyClick(recom->cboLoad, Qt::Key_5);
    EXPECT_EQ(TakeMessages(), std::vector<std::string>{Japanese(246)});
}

// ---- Option entries ---------------------------------------------------------------------------

struct EntryCase {
    int screen;
    const char* entry;
    // The entries whose checks the click sets (true) or clears (false).
    std::vector<std::pair<const char*, bool>> checks;
    std::function<void(CalculationScreenForm&)> effect;
};

template <typename Form>
Form& As(CalculationScreenForm& form) {
    return *qobject_cast<Form*>(&form);
}

// Every switched line of the sketch and the intermediate boxes as the plan for the
// entries' checks and a water-cooled oil cooler draws them.
void ExpectSketchOfTheEntries(CalculationScreenForm& f) {
    auto& form = *qobject_cast<TwoStageScreenForm*>(&f);
    const TwoStageSketch plan = PlanTwoStageSketch(form.mnuGasCooler->isChecked(),
                                                   form.mnuIntCooler->isChecked(), OilCoolerKind::kWater);
    for (std::size_t i = 0; i < kCycleLineCount; ++i) {
        const QString name = QString::fromLatin1(kTwoStageLineNames[i].data(), kTwoStageLineNames[i].size());
        EXPECT_EQ(!form.findChild<QWidget*>(name)->isHidden(), plan.lineVisible[i]) << name.toStdString();
    }
    EXPECT_EQ(!form.txtShm->isHidden(), plan.superheatBoxes);
    EXPECT_EQ(!form.txtScm->isHidden(), plan.subcoolingBoxes);
}

const std::vector<EntryCase>& EntryCases() {
    static const std::vector<EntryCase> cases = {
        {kSingleStageScreen,
         "mnuOilCoolerType(1)",
         {{"mnuOilCoolerType(1)", true}, {"mnuOilCoolerType(0)", false}},
         [](CalculationScreenForm& f) {
             EXPECT_FALSE(As<frmResin>(f).Linint->isHidden());
             EXPECT_EQ(As<frmResin>(f).state.OilCoolerDX, -1);
         }},
        {kSingleStageScreen,
         "mnuOilCoolerType(2)",
         {{"mnuOilCoolerType(2)", true}, {"mnuOilCoolerType(0)", false}},
         [](CalculationScreenForm& f) {
             EXPECT_TRUE(As<frmResin>(f).Linint->isHidden());
             EXPECT_EQ(As<frmResin>(f).state.OilCoolerWater, -1);
         }},
        {kSingleStageScreen,
         "mnuValve(2)",
         {{"mnuValve(2)", true}, {"mnuValve(0)", false}},
         [](CalculationScreenForm& f) {
             QTest::mouseClick(f.cmdCalc, Qt::LeftButton);
             EXPECT_EQ(As<frmResin>(f).state.BoosterFlag, -1);
         }},
        {kSingleStageScreen,
         "mnuValve(1)",
         {{"mnuValve(1)", true}, {"mnuValve(0)", false}},
         [](CalculationScreenForm& f) {
             QTest::mouseClick(f.cmdCalc, Qt::LeftButton);
             EXPECT_EQ(As<frmResin>(f).state.BoosterFlag, 0);
         }},
        {kUnitTwoStageScreen,
         "mnuValve(1)",
         {{"mnuValve(1)", true}, {"mnuValve(0)", false}},
         [](CalculationScreenForm& f) {
             QTest::mouseClick(f.cmdCalc, Qt::LeftButton);
             EXPECT_EQ(As<frmReCom>(f).state.BoosterFlag, 0);
         }},
        {kCompoundScreen,
         "mnuValve(1)",
         {{"mnuValve(1)", true}, {"mnuValve(0)", false}},
         [](CalculationScreenForm& f) {
             QTest::mouseClick(f.cmdCalc, Qt::LeftButton);
             EXPECT_EQ(As<frmReSepa>(f).state.BoosterFlag, 0);
         }},
        {kUnitTwoStageScreen,
         "mnuOilCoolerType(1)",
         {{"mnuOilCoolerType(1)", true}, {"mnuOilCoolerType(0)", false}},
         [](CalculationScreenForm& f) { EXPECT_EQ(As<frmReCom>(f).state.OilCoolerDX, -1); }},
        {kCompoundScreen,
         "mnuOilCoolerType(2)",
         {{"mnuOilCoolerType(2)", true}, {"mnuOilCoolerType(0)", false}},
         [](CalculationScreenForm& f) { EXPECT_EQ(As<frmReSepa>(f).state.OilCoolerWaterHigh, -1); }},
        {kUnitTwoStageScreen, "mnuGasCooler", {{"mnuGasCooler", false}}, ExpectSketchOfTheEntries},
        {kCompoundScreen, "mnuGasCooler", {{"mnuGasCooler", false}}, ExpectSketchOfTheEntries},
        {kUnitTwoStageScreen, "mnuIntCooler", {{"mnuIntCooler", false}}, ExpectSketchOfTheEntries},
        {kCompoundScreen, "mnuIntCooler", {{"mnuIntCooler", false}}, ExpectSketchOfTheEntries},
    };
    return cases;
}

TEST_F(ScreenListsTest, EachSettingsEntryMovesItsCheckAndChangesWhatItIsFor) {
    App().gCustomFlags[1] = -1;
    App().gCustomFlags[2] = -1;
    for (const EntryCase& c : EntryCases()) {
        auto* form = Open<CalculationScreenForm>(c.screen);
        ASSERT_NE(form, nullptr);
        SCOPED_TRACE(form->objectName().toStdString() + " " + c.entry);
        QTest::mouseClick(form->cmdCalc, Qt::LeftButton);
        TakeMessages();
        auto* entry = form->findChild<QAction*>(c.entry);
        ASSERT_NE(entry, nullptr);
        entry->trigger();
        for (const auto& [name, checked] : c.checks)
            EXPECT_EQ(form->findChild<QAction*>(name)->isChecked(), checked) << name;
        // A setting of the next point makes the shown one stale.
        EXPECT_FALSE(form->cmdPrint->isEnabled());
        c.effect(*form);
        TakeMessages();
        CloseAll();
    }
}

TEST_F(ScreenListsTest, ReportAndListEntriesOfEachScreen) {
    App().gCustomFlags[1] = -1;
    App().gCustomFlags[2] = -1;
    for (int which : {kSingleStageScreen, kUnitTwoStageScreen, kCompoundScreen}) {
        auto* form = Open<CalculationScreenForm>(which);
        ASSERT_NE(form, nullptr);
        SCOPED_TRACE(form->objectName().toStdString());
        QTest::mouseClick(form->cmdCalc, Qt::LeftButton);
        TakeMessages();
        const QString model =
            form->findChild<QLabel*>(which == kCompoundScreen ? "lblModelIndiH" : "lblModelIndi")->text();

        // The report options rewrite the report and leave the strip alone.
        const std::string report = Read(ReportPath());
        form->mnuEv->trigger();
        EXPECT_TRUE(form->mnuEv->isChecked());
        EXPECT_NE(Read(ReportPath()), report);
        form->mnuEv->trigger();
        EXPECT_EQ(Read(ReportPath()), report);
        fs::remove(ReportPath());
        form->mnuOutFormProtect->trigger();
        EXPECT_TRUE(form->mnuOutFormProtect->isChecked());
        EXPECT_TRUE(fs::exists(ReportPath()));
        EXPECT_TRUE(form->cmdPrint->isEnabled());

        // The display language rewrites the report in the other words.
        const std::string japanese = Read(ReportPath());
        form->mnuUSIndi->trigger();
        EXPECT_NE(Read(ReportPath()), japanese);
        form->mnuUSIndi->trigger();

        // The library's full refrigerant list and back to the program's seven.
        const int seven = form->cboRef->count();
        form->mnuRef->trigger();
        EXPECT_TRUE(form->mnuRef->isChecked());
        EXPECT_GT(form->cboRef->count(), seven);
        form->mnuRef->trigger();
        EXPECT_FALSE(form->mnuRef->isChecked());
        EXPECT_EQ(form->cboRef->count(), seven);
        EXPECT_EQ(form->cboRef->currentText(), "AMMONIA");

        // The old series join the series lists.
        auto* series = form->findChild<QComboBox*>(which == kCompoundScreen ? "cboSeriH" : "cboSeri");
        const int current = series->count();
        form->mnuOldSeries->trigger();
        EXPECT_TRUE(form->mnuOldSeries->isChecked());
        EXPECT_GT(series->count(), current);

        // Protection released: a point beyond the discharge limit stays, red, without a word.
        form->mnuProtect->trigger();
        EXPECT_TRUE(form->mnuProtect->isChecked());
        TakeMessages();
        form->txtTc->setFocus();
        form->txtTc->selectAll();
        QTest::keyClicks(form->txtTc, "75");
        QTest::keyClick(form->txtTc, Qt::Key_Return);
        EXPECT_EQ(TakeMessages(), std::vector<std::string>{});
        EXPECT_EQ(form->txtTc->text(), "75.0");
        // Protection back: the held point is pulled to the limit with message 240.
        form->mnuProtect->trigger();
        EXPECT_EQ(TakeMessages(), std::vector<std::string>{Japanese(240)});
        EXPECT_NE(form->txtTc->text(), "75.0");
        (void)model;
        CloseAll();
    }
}

// ---- Every list and entry does something ---------------------------------------------------------

// Entries that leave the screen (their effect is tested with the screen switches), and the
// explanation entry, whose notes window is not built yet (the README lists it) although
// the Japanese display enables the entry.
// Entries that open a window of their own: each is opened from its entry, answered and its
// effect checked by the tests of that window.
bool OpensAWindow(const QString& name) {
    return name == "mnuSh" || name == "mnuDropPress" || name == "mnuCoeff" || name == "mnuSideLoad" ||
           name == "mnuRSTrq" || name == "mnuRsTrq" || name == "mnuInitFile" || name == "mnucustomize" ||
           name == "mnucustmize" || name == "mnuHelpVersionInfo" || name == "mnuCalc";
}

bool LeavesTheScreenOrIsNotBuilt(const QString& name) {
    return name == "mnuExit" || name == "mnuScrew" || name == "mnuResin" || name == "mnuReCom" ||
           name == "mnuReSepa" || name == "mnuManu" || OpensAWindow(name);
}

TEST_F(ScreenListsTest, EveryListAndEveryBuiltEntryHasAnEffect) {
    App().gCustomFlags[1] = -1;
    App().gCustomFlags[2] = -1;
    for (int which : {kSingleStageScreen, kUnitTwoStageScreen, kCompoundScreen}) {
        auto* form = Open<CalculationScreenForm>(which);
        ASSERT_NE(form, nullptr);
        const auto calculated = [&] {
            QTest::mouseClick(form->cmdCalc, Qt::LeftButton);
            TakeMessages();
            return Snapshot(*form);
        };
        for (QComboBox* list : form->findChildren<QComboBox*>()) {
            const std::string name =
                form->objectName().toStdString() + " " + list->objectName().toStdString();
            // The model search is not shown (its lists are walked below); a list with one
            // entry offers no other.
            if (list->isHidden() || !list->parentWidget()->isVisible() || list->count() < 2) continue;
            const std::string before = calculated();
            ASSERT_TRUE(list->isEnabled()) << name;
            Choose(list, list->itemText(list->currentIndex() == 0 ? 1 : 0));
            TakeMessages();
            EXPECT_NE(Snapshot(*form), before) << name << " has no effect";
        }
        for (QAction* entry : form->findChildren<QAction*>()) {
            const QString n = entry->objectName();
            const std::string name = form->objectName().toStdString() + " " + n.toStdString();
            if (n.isEmpty() || entry->isSeparator() || entry->menu() || LeavesTheScreenOrIsNotBuilt(n))
                continue;
            // A chosen one of several is chosen already.
            if (n.contains('(') && entry->isChecked()) continue;
            // Not built yet: shown disabled (the README lists them), or the hidden oil entry.
            if (!entry->isEnabled() || !entry->isVisible()) continue;
            const std::string before = calculated();
            entry->trigger();
            TakeMessages();
            EXPECT_NE(Snapshot(*form), before) << name << " has no effect";
        }
        CloseAll();
        // The lists of the model search, with its frame open and a search listed: 90 % of
        // the default model's capacity in the result's unit, which the frame takes over.
        form = Open<CalculationScreenForm>(which);
        auto* search = dynamic_cast<SingleMachineControls*>(form);
        if (!search) continue;
        QTest::mouseClick(form->cmdCalc, Qt::LeftButton);
        TakeMessages();
        const double required = 0.9 * form->lblRTIndi->text().toDouble();
        search->mnuSelectModel->trigger();
        search->txtRequiredRT->setText(QString::number(required));
        QTest::mouseClick(search->btnSelect[0], Qt::LeftButton);
        TakeMessages();
        ASSERT_GT(search->foundCount, 1) << form->objectName().toStdString() << " " << required;
        for (QComboBox* list : {search->cboRequiredRT, search->cboSelectModel}) {
            const std::string name =
                form->objectName().toStdString() + " " + list->objectName().toStdString();
            const std::string before = Snapshot(*form);
            Choose(list, list->itemText(list->currentIndex() == 0 ? 1 : 0));
            TakeMessages();
            EXPECT_NE(Snapshot(*form), before) << name << " has no effect";
        }
        CloseAll();
    }
}

// ---- Layout ------------------------------------------------------------------------------------

TEST_F(ScreenListsTest, TheWindowHoldsItsMenuBarAndWholeClientArea) {
    for (int which : {kSingleStageScreen, kUnitTwoStageScreen, kCompoundScreen}) {
        auto* form = Open<CalculationScreenForm>(which);
        ASSERT_NE(form, nullptr);
        SCOPED_TRACE(form->objectName().toStdString());
        EXPECT_EQ(form->minimumSize(), form->maximumSize());
        EXPECT_EQ(form->minimumSize(), form->minimumSizeHint());
        EXPECT_EQ(form->height(), form->menuBar()->height() + form->ClientArea()->height());
        CloseAll();
    }
}

// Every caption, result text and list entry fits its control at the default font, in the
// program's own words in both languages, after a calculation with each choice of oil cooler
// (the result strip names its type beside the caption "oil cooler", without repeating that
// caption); the refrigerant list also with the library's full list of names.
TEST_F(ScreenListsTest, EveryTextFitsItsControlInBothLanguages) {
    testsupport::UseProgramWords();
    for (int which : {kSingleStageScreen, kUnitTwoStageScreen, kCompoundScreen}) {
        for (bool english : {false, true}) {
            auto* form = Open<CalculationScreenForm>(which);
            ASSERT_NE(form, nullptr);
            // The display language holds for the run: switch only to the other one.
            if (form->mnuUSIndi->isChecked() != english) form->mnuUSIndi->trigger();
            const std::string where = form->objectName().toStdString() + (english ? " en" : " ja");
            for (std::size_t type = 0; type < form->mnuOilCoolerType.size(); ++type) {
                form->mnuOilCoolerType[type]->trigger();
                QTest::mouseClick(form->cmdCalc, Qt::LeftButton);
                TakeMessages();
                verko::testing::ExpectTextsFit(*form->ClientArea(),
                                               where + " oil cooler " + std::to_string(type));
                for (const QLabel* shown :
                     form->findChildren<QLabel*>(QRegularExpression("^lblOcIndi[HL]?$"))) {
                    EXPECT_FALSE(shown->text().isEmpty()) << where << " " << type;
                    EXPECT_FALSE(shown->text().contains(form->lblOc->text(), Qt::CaseInsensitive))
                        << where << " " << type << ": " << shown->text().toStdString();
                }
            }
            form->mnuRef->trigger();
            TakeMessages();
            ASSERT_GT(form->cboRef->count(), 7) << "the library's names";
            verko::testing::ExpectTextFits(*form->cboRef, where + " full refrigerant list");
            CloseAll();
        }
    }
}

}  // namespace
}  // namespace verko::recip
