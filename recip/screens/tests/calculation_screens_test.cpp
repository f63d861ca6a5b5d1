// The three calculation screens: opening, their load, the result strip and the captions
// in both display languages.

#include <gtest/gtest.h>

#include <QRegularExpression>

#include "recip/screens/tests/calculation_screens_support.h"

namespace verko::recip {
namespace {

using namespace screentest;

// Drives the single-stage, two-stage and compound screens through button clicks and menu triggers,
// then compares their widgets, calculation state and program-wide settings with expected values.
// Several tests walk kScreens, whose rows give the form name, screen number, screen code and
// default evaporating temperature to expect. Screens are looked up through OpenCalculationScreen,
// so a pass closes its windows with CloseAll before the next one opens. The display language lives
// in App().gEnvironmentText, not in a screen, and therefore outlasts the window that switched it.
// Result labels are filled by clicking cmdCalc first, since they stay blank without a result.
TEST_F(CalculationScreensTest, TheStartWindowOpensEachScreen) {
    for (const ScreenCase& screen : kScreens) {
        SCOPED_TRACE(screen.form);
        // QPointer turns null by itself when the window is destroyed. The check after the click
        // can therefore accept a window that was deleted as well as one merely hidden; a plain
        // pointer could dangle there.
        QPointer<frmTarvel> start = new frmTarvel;
        start->show();
        // The screen number doubles as the index into cmdRecip, so the order of the start buttons
        // must match the numbering in kScreens.
        QTest::mouseClick(start->cmdRecip[static_cast<std::size_t>(screen.which)], Qt::LeftButton);
        DeleteClosed();
        ASSERT_NE(OpenCalculationScreen(), nullptr);
        EXPECT_EQ(OpenCalculationScreen()->objectName(), screen.form);
        EXPECT_TRUE(OpenCalculationScreen()->isVisible());
        EXPECT_TRUE(start.isNull() || !start->isVisible()) << "the start window stays open";
        // Comparing the whole list also catches a second screen opened by the same click, which
        // the lookup of one open screen would not reveal.
        EXPECT_EQ(ShownScreens(), std::vector<QString>{screen.form});
        CloseAll();
    }
}

TEST_F(CalculationScreensTest, LoadShowsTheDefaultPointInItsUnits) {
    const Props props(verko::testing::TestVelmic());
    for (const ScreenCase& screen : kScreens) {
        SCOPED_TRACE(screen.form);
        // Set again in each pass: an "off" left by the previous screen would otherwise satisfy the
        // check without the load doing anything, and would fail the compound screen, which must
        // still show "on".
        Program().gTorqueDetail = "on";
        ShowCalculationScreen(screen.which);
        auto* form = qobject_cast<CalculationScreenForm*>(OpenCalculationScreen());
        ASSERT_NE(form, nullptr);
        EXPECT_EQ(Program().gScreenCode, screen.screenCode);
        // The compound screen has no starting-torque window and leaves the setting alone.
        EXPECT_EQ(Program().gTorqueDetail, screen.which == kCompoundScreen ? "on" : "off");

        EXPECT_EQ(form->cboRef->currentText(), "AMMONIA");
        EXPECT_EQ(form->txtTc->text(), "35.0");
        EXPECT_EQ(form->txtTe->text(), screen.te == -15 ? "-15.0" : "-25.0");
        EXPECT_EQ(form->txtSc->text(), QString::fromStdString(FormatValueForUnit(5, "Off", "degC")));
        EXPECT_EQ(form->txtSh->text(), QString::fromStdString(FormatValueForUnit(0, "Off", "degC")));
        // The expected pressures come straight from the property library, in kgf/cm2. They are
        // narrowed to float because the state fields are compared with them exactly further down,
        // and the same rounded value goes into the MPaA text. State and text thus hold one
        // pressure in two units.
        const auto pc = static_cast<float>(props.Zpres("AMMONIA", 35));
        const auto pe = static_cast<float>(props.Zpres("AMMONIA", screen.te));
        EXPECT_EQ(form->txtPc->text().toStdString(),
                  FormatValueForUnit(*PressureFromKgfcm2("MPaA", pc), "Off", "MPaA"));
        EXPECT_EQ(form->txtPe->text().toStdString(),
                  FormatValueForUnit(*PressureFromKgfcm2("MPaA", pe), "Off", "MPaA"));
        for (QComboBox* list : {form->cboTc, form->cboTe, form->cboSh, form->cboSc})
            EXPECT_EQ(list->currentText(), "degC");
        EXPECT_EQ(form->cboPc->currentText(), "MPaA");
        EXPECT_EQ(form->cboRT->currentText().toStdString(), App().gCapacityUnit);
        EXPECT_EQ(form->cboKW->currentText(), "kW");
        // Superheat and subcooling at their defaults are green, the rest black.
        EXPECT_EQ(form->txtSc->palette().color(QPalette::Text), QColor(0, 255, 0));
        EXPECT_EQ(form->txtSh->palette().color(QPalette::Text), QColor(0, 255, 0));
        EXPECT_EQ(form->txtTc->palette().color(QPalette::Text), QColor(0, 0, 0));

        // The cast gives null for a form of another class, so these blocks check the state members
        // that belong to the particular screen, after the checks common to all three.
        if (auto* resin = qobject_cast<frmResin*>(form)) {
            const SingleStageState& s = resin->state;
            EXPECT_EQ(s.Ref, "AMMONIA");
            EXPECT_EQ(s.Tc, 35.0f);
            EXPECT_EQ(s.Te, -15.0f);
            EXPECT_EQ(s.Pc, pc);
            EXPECT_EQ(s.Pe, pe);
            EXPECT_EQ(s.Rpm, 1000.0f);
            EXPECT_EQ(s.Load, 100);
            // The list entry may carry padding blanks while the state holds the bare series name,
            // hence the trimming before the comparison.
            EXPECT_EQ(s.Seri, resin->cboSeri->currentText().trimmed().toStdString());
            EXPECT_GT(s.Cyl, 0);
            EXPECT_EQ(resin->txtRpm->text().trimmed(), "1000");
            // isHidden tells whether the widget itself was hidden. A negated isVisible would also
            // hold when just a parent is not shown, and so would prove less.
            EXPECT_TRUE(resin->fraSelect->isHidden());
            EXPECT_TRUE(resin->Linint->isHidden());
        }
        if (auto* recom = qobject_cast<frmReCom*>(form)) {
            EXPECT_EQ(recom->state.Te, -25.0f);
            EXPECT_EQ(recom->state.Scm, 5.0f);
            EXPECT_EQ(recom->state.Pc, pc);
            EXPECT_EQ(recom->txtScm->text(), QString::fromStdString(FormatValueForUnit(5, "Off", "degC")));
            EXPECT_TRUE(recom->fraSelect->isHidden());
            EXPECT_TRUE(recom->lblTm->isHidden());
            EXPECT_TRUE(recom->lblPm->isHidden());
        }
        if (auto* sepa = qobject_cast<frmReSepa*>(form)) {
            EXPECT_EQ(sepa->state.RpmHigh, 1000.0f);
            EXPECT_EQ(sepa->state.RpmLow, 1000.0f);
            EXPECT_EQ(sepa->state.LoadHigh, 100);
            EXPECT_EQ(sepa->state.SeriHigh, sepa->cboSeriH->currentText().trimmed().toStdString());
            EXPECT_EQ(sepa->state.SeriLow, sepa->cboSeriL->currentText().trimmed().toStdString());
            EXPECT_TRUE(sepa->lblTm->isHidden());
            EXPECT_TRUE(sepa->lblPm->isHidden());
        }
        CloseAll();
    }
}

TEST_F(CalculationScreensTest, ResultStripIsBlankAndDisabledUntilEnabled) {
    auto* resin = Open<frmResin>(kSingleStageScreen);
    ASSERT_NE(resin, nullptr);
    // The same list is checked disabled after the load and enabled after EnableSingleStageResults,
    // so a control added to the strip needs one entry here.
    const std::vector<QWidget*> switched = {resin->lblModel, resin->lblOc, resin->lblKW,    resin->cboKW,
                                            resin->lblRT,    resin->cboRT, resin->cmdPrint, resin->cmdIndi};
    for (QLabel* value : {resin->lblModelIndi, resin->lblOcIndi, resin->lblKwIndi, resin->lblRTIndi})
        EXPECT_TRUE(value->text().isEmpty()) << value->objectName().toStdString();
    for (QWidget* control : switched)
        EXPECT_FALSE(control->isEnabled()) << control->objectName().toStdString();
    // A text is planted by hand to tell the two calls apart: enabling must leave "4HA" in place,
    // while clearing must both blank it and disable the controls.
    resin->lblModelIndi->setText("4HA");
    resin->EnableSingleStageResults();
    for (QWidget* control : switched)
        EXPECT_TRUE(control->isEnabled()) << control->objectName().toStdString();
    EXPECT_EQ(resin->lblModelIndi->text(), "4HA") << "enabling leaves the captions";
    resin->ClearSingleStageResults();
    EXPECT_TRUE(resin->lblModelIndi->text().isEmpty());
    EXPECT_FALSE(resin->cmdPrint->isEnabled());
    CloseAll();

    auto* sepa = Open<frmReSepa>(kCompoundScreen);
    ASSERT_NE(sepa, nullptr);
    // Enabling first makes the later checks meaningful: after a plain load the controls could
    // already be disabled, and ClearCompoundResults would pass without doing anything.
    sepa->EnableCompoundResults();
    sepa->lblPmIndi->setText("0.5");
    // Red stands in for a highlighted pressure. Clearing must reset the colour along with the
    // text, or the next result would inherit it.
    QPalette red = sepa->lblPmIndi->palette();
    red.setColor(QPalette::WindowText, Qt::red);
    sepa->lblPmIndi->setPalette(red);
    sepa->ClearCompoundResults();
    // The element type is spelled out because the list mixes labels, combo boxes and a button,
    // from which no common pointer type can be deduced.
    for (QWidget* control : std::initializer_list<QWidget*>{
             sepa->lblIndiH[0], sepa->lblIndiH[1], sepa->lblIndiL[0], sepa->lblIndiL[1], sepa->lblTm,
             sepa->cboTm, sepa->lblPm, sepa->cboPm, sepa->cboKW, sepa->cmdIndi})
        EXPECT_FALSE(control->isEnabled()) << control->objectName().toStdString();
    for (QLabel* value :
         {sepa->lblModelIndiH, sepa->lblModelIndiL, sepa->lblOcIndiH, sepa->lblOcIndiL, sepa->lblKwIndiH,
          sepa->lblKwIndiL, sepa->lblRTIndi, sepa->lblTmIndi, sepa->lblPmIndi})
        EXPECT_TRUE(value->text().isEmpty()) << value->objectName().toStdString();
    EXPECT_EQ(sepa->lblPmIndi->palette().color(QPalette::WindowText), QColor(0, 0, 0));
}

// ---- Captions in both languages -----------------------------------------------------------

TEST_F(CalculationScreensTest, CaptionsFollowTheDisplayLanguage) {
    for (const ScreenCase& screen : kScreens) {
        SCOPED_TRACE(screen.form);
        // The W field carries the display language. It is set and the language files are chosen
        // before the screen opens, so the load already works in Japanese whatever an earlier pass
        // left behind.
        App().gEnvironmentText = "Ejpn_Wjpn_Pjpn_Upcg_Lfac";
        SelectLanguageFiles();
        ShowCalculationScreen(screen.which);
        auto* form = qobject_cast<CalculationScreenForm*>(OpenCalculationScreen());
        ASSERT_NE(form, nullptr);
        ExpectCaptions(*form, screen, Japanese);
        // This check takes no language: the same captions must hold before and after the switch.
        ExpectFixedCaptions(*form);
        EXPECT_TRUE(form->mnuManu->isEnabled());

        // The menu item is a toggle: the first trigger turns Wjpn into Wusa and checks the item,
        // the second turns it back and unchecks it.
        form->mnuUSIndi->trigger();
        EXPECT_EQ(LanguageField(App().gEnvironmentText), "Wusa");
        EXPECT_TRUE(form->mnuUSIndi->isChecked());
        ExpectCaptions(*form, screen, English);
        ExpectFixedCaptions(*form);
        EXPECT_FALSE(form->mnuManu->isEnabled()) << "the explanation notes are Japanese only";

        form->mnuUSIndi->trigger();
        EXPECT_EQ(LanguageField(App().gEnvironmentText), "Wjpn");
        EXPECT_FALSE(form->mnuUSIndi->isChecked());
        // Checked again after the way back, which catches a caption that changes to English but
        // never returns.
        ExpectCaptions(*form, screen, Japanese);
        EXPECT_TRUE(form->mnuManu->isEnabled());
        CloseAll();
    }
}

// The oil-cooler type is one of the result labels: a display-language switch shows it in the
// new language while a result is shown, and leaves it blank, like the others, while none is.
TEST_F(CalculationScreensTest, OilCoolerTypeFollowsTheLanguageOnlyWhileAResultIsShown) {
    for (const ScreenCase& screen : kScreens) {
        SCOPED_TRACE(screen.form);
        auto* form = Open<CalculationScreenForm>(screen.which);
        ASSERT_NE(form, nullptr);
        // The anchored pattern takes lblOcIndi, lblOcIndiH and lblOcIndiL but not the heading
        // lblOc. The compound screen has one label per machine, the others a single one.
        const QList<QLabel*> types = form->findChildren<QLabel*>(QRegularExpression("^lblOcIndi[HL]?$"));
        ASSERT_EQ(types.size(), screen.which == kCompoundScreen ? 2 : 1);
        // Reads the labels afresh at each call, in the fixed order of the list, so results taken
        // before and after a switch can be compared entry by entry.
        const auto texts = [&] {
            std::vector<std::string> shown;
            for (const QLabel* type : types) shown.push_back(type->text().toStdString());
            return shown;
        };
        const std::vector<std::string> blank(types.size());
        form->mnuUSIndi->trigger();
        EXPECT_EQ(texts(), blank) << "English display, no result";
        form->mnuUSIndi->trigger();
        EXPECT_EQ(texts(), blank) << "Japanese display, no result";

        // Two triggers have brought the display back to Japanese, so the calculation fills the
        // labels with Japanese texts, from which the English ones are derived below.
        QTest::mouseClick(form->cmdCalc, Qt::LeftButton);
        messages.shown.clear();
        std::vector<std::string> english = texts();
        for (std::string& text : english) {
            // Guards the next line: on a blank label substr would start past the end and throw.
            // With the test words a label reads, for example, "語 84"; dropping the prefix leaves
            // 84, and English(84) is the text expected after the switch.
            ASSERT_TRUE(text.starts_with("語 8")) << text;
            text = English(std::stoi(text.substr(std::string("語 ").size())));
        }
        form->mnuUSIndi->trigger();
        EXPECT_EQ(texts(), english) << "English display, a result shown";
        form->mnuUSIndi->trigger();  // the next screen opens in Japanese
        CloseAll();
    }
}

TEST_F(CalculationScreensTest, AScreenLoadedInEnglishDisplayStartsInEnglish) {
    auto* resin = Open<frmResin>(kSingleStageScreen);
    ASSERT_NE(resin, nullptr);
    resin->mnuUSIndi->trigger();
    // Opens the second screen from the first one's menu while English is on. The new form was
    // never switched itself, so its title and checked item must come from the shared setting.
    resin->mnuReCom->trigger();
    DeleteClosed();
    auto* recom = qobject_cast<frmReCom*>(OpenCalculationScreen());
    ASSERT_NE(recom, nullptr);
    EXPECT_EQ(recom->windowTitle().toStdString(), English(2));
    EXPECT_TRUE(recom->mnuUSIndi->isChecked());
    // One click goes back to Japanese.
    recom->mnuUSIndi->trigger();
    EXPECT_EQ(recom->windowTitle().toStdString(), Japanese(2));
}

TEST_F(CalculationScreensTest, OilCoolerTypeLabelsFromTheFlags) {
    auto* sepa = Open<frmReSepa>(kCompoundScreen);
    ASSERT_NE(sepa, nullptr);
    // The labels show the type of a result shown.
    QTest::mouseClick(sepa->cmdCalc, Qt::LeftButton);
    messages.shown.clear();
    // The flags are written straight into the state and the captions reapplied, without
    // recalculating. A flag is -1 when set and 0 when clear. DX alone gives text 83 and neither
    // gives 85, each machine being judged by its own pair.
    sepa->state.OilCoolerDXHigh = -1;
    sepa->state.OilCoolerWaterHigh = 0;
    sepa->state.OilCoolerDXLow = 0;
    sepa->state.OilCoolerWaterLow = 0;
    sepa->ApplyCompoundCaptions();
    EXPECT_EQ(sepa->lblOcIndiH->text().toStdString(), Japanese(83));
    EXPECT_EQ(sepa->lblOcIndiL->text().toStdString(), Japanese(85));
    // Both flags set at once match no type, so the label goes blank even though a result is shown.
    sepa->state.OilCoolerDXLow = -1;
    sepa->state.OilCoolerWaterLow = -1;
    sepa->ApplyCompoundCaptions();
    EXPECT_TRUE(sepa->lblOcIndiL->text().isEmpty());
    CloseAll();

    auto* resin = Open<frmResin>(kSingleStageScreen);
    ASSERT_NE(resin, nullptr);
    QTest::mouseClick(resin->cmdCalc, Qt::LeftButton);
    messages.shown.clear();
    // The remaining combination, water alone, gives text 84; it is tried on the single-stage
    // screen, which has one pair of flags.
    resin->state.OilCoolerDX = 0;
    resin->state.OilCoolerWater = -1;
    resin->ApplySingleStageCaptions();
    EXPECT_EQ(resin->lblOcIndi->text().toStdString(), Japanese(84));
}

}  // namespace
}  // namespace verko::recip
