// The option dialogs and the input calculator on the calculation screens: each dialog opened
// from its menu entry, a value entered and set, and the screen recalculated with it; the
// right-click calculator beside an input box; the calculator window itself.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <functional>
#include <string>
#include <vector>

#include "platform/appdata/units.h"
#include "platform/services/message_service.h"
#include "platform/testing/program_folder.h"
#include "platform/testing/qt_application.h"
#include "recip/calc/points/program_state.h"
#include "recip/calc/qt/input_boxes.h"
#include "recip/screens/dialog_handoffs.h"
#include "recip/screens/frmInpCalc.h"
#include "recip/screens/frmReCom.h"
#include "recip/screens/frmResin.h"
#include "recip/screens/option_dialog_forms.h"
#include "recip/screens/screens.h"
#include "recip/screens/tests/screen_test_support.h"
#include "recip/shared_layers.h"

namespace verko::recip {
namespace {

// Fixture for the dialogs. They are modal, so the call that opens one does not return until it is
// closed. A test therefore queues its work with `WhenShown` first, triggers the menu entry next,
// and checks the screen once the entry has returned.
class OptionDialogsTest : public ::testing::Test {
  protected:
    // Qt needs its application object before the first widget is created.
    static void SetUpTestSuite() { verko::testing::TestApplication(); }

    void SetUp() override { testsupport::PrepareScreenTest(folder_.Path()); }

    void TearDown() override {
        // The order matters: windows are closed first, their pending deletions run next, and only
        // then are the program folder and the global state reset, so that no form is destroyed
        // after the data it may use has gone.
        for (QWidget* window : QApplication::topLevelWidgets()) window->close();
        // Objects released with `deleteLater` wait for an event loop, and none runs at this point,
        // so the deletions are delivered by hand.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        SetProgramFolder({});
        ResetProgramState();
    }

    // Gives null when the open screen is not a `Form`, so tests assert on the result.
    template <typename Form>
    Form* Open(int which) {
        ShowCalculationScreen(which);
        return qobject_cast<Form*>(OpenCalculationScreen());
    }

    // Works the modal dialog `Dialog` as soon as it is shown; a dialog of another kind is
    // closed, so no test is left waiting.
    template <typename Dialog>
    void WhenShown(std::function<void(Dialog&)> work) {
        // The timer fires in the event loop of the dialog itself, which is why this must be called
        // before the dialog is opened. `work` is captured by copy because this function has long
        // returned by then.
        QTimer::singleShot(0, [work] {
            QWidget* modal = QApplication::activeModalWidget();
            if (auto* dialog = qobject_cast<Dialog*>(modal)) {
                work(*dialog);
                return;
            }
            ADD_FAILURE() << "dialog not shown";
            // Rejecting ends the dialog's loop; otherwise the test would wait for ever after
            // reporting the failure.
            if (auto* other = qobject_cast<QDialog*>(modal)) other->reject();
        });
    }

    // Sends real keys and commits with Return, for boxes whose handling depends on them. `Replace`
    // only sets the text and leaves the commit to the dialog's button.
    static void TypeAndEnter(QLineEdit* box, const QString& text) {
        box->setFocus();
        box->selectAll();
        QTest::keyClicks(box, text);
        QTest::keyClick(box, Qt::Key_Return);
    }
    static void Replace(QLineEdit* box, const QString& text) {
        box->selectAll();
        box->setText(text);
    }
    static void Choose(QComboBox* list, const QString& text) {
        const int index = list->findText(text);
        ASSERT_GE(index, 0) << text.toStdString();
        list->setCurrentIndex(index);
        emit list->activated(index);
    }
    static QColor TextColour(const QLineEdit* box) { return box->palette().color(QPalette::Text); }

    testsupport::RecordedServices recorded_;
    // Refers into `recorded_`, which therefore has to be declared before it.
    services::RecordingMessageService& messages = recorded_.messages;

  private:
    verko::testing::TempProgramFolder folder_;
};

// A point on the single-stage screen, calculated once by the button with every-time
// calculation off, then every-time calculation on.
frmResin* CalculatedResin(frmResin* resin) {
    // The click calculates once. The setting is switched on only afterwards, so that a later
    // change made by a dialog recalculates without another click.
    QTest::mouseClick(resin->cmdCalc, Qt::LeftButton);
    App().gAutoCalcChecked = -1;
    return resin;
}

TEST_F(OptionDialogsTest, CorrectionFactorsScaleTheRecalculatedShaftPower) {
    EXPECT_EQ(Program().gVolEffFactor, 1.0f);
    EXPECT_EQ(Program().gPowerFactor, 1.0f);
    frmResin* resin = Open<frmResin>(kSingleStageScreen);
    ASSERT_NE(resin, nullptr);
    CalculatedResin(resin);
    ASSERT_EQ(resin->state.PointCount, 1);
    const float power = resin->state.ShaftPower;
    ASSERT_GT(power, 0.0f);

    WhenShown<frmOptionFactor>([](frmOptionFactor& d) {
        // The dialog shows percentages and the state holds factors: 100 stands for 1.0, and the
        // 110 entered next becomes 1.1.
        EXPECT_EQ(d.txtEvF->text(), "100");
        Replace(d.txtBKWF, "110");
        QTest::mouseClick(d.cmdFactor[0], Qt::LeftButton);
    });
    resin->mnuCoeff->trigger();
    EXPECT_FLOAT_EQ(resin->state.PowerFactor, 1.1f);
    EXPECT_FLOAT_EQ(resin->state.VolEffFactor, 1.0f);
    EXPECT_TRUE(resin->mnuCoeff->isChecked());
    EXPECT_EQ(resin->state.PointCount, 1);
    // The shaft power must scale with the factor alone. The tolerance is 0.01 % of the first
    // result.
    EXPECT_NEAR(resin->state.ShaftPower, power * 1.1f, power * 1e-4f);
    EXPECT_TRUE(messages.shown.empty()) << messages.shown.front().text;
}

TEST_F(OptionDialogsTest, SuperheatSplitTurnsTheBoxBlueAndRecalculates) {
    frmResin* resin = Open<frmResin>(kSingleStageScreen);
    ASSERT_NE(resin, nullptr);
    // The total superheat has to be entered first, since the dialog only divides an existing total
    // into two parts.
    TypeAndEnter(resin->txtSh, "10");
    ASSERT_TRUE(resin->mnuSh->isEnabled());
    CalculatedResin(resin);
    // The earlier results are wiped, so the count of 1 and the filled label further down can only
    // come from a recalculation started by the dialog.
    resin->ClearResults();
    resin->state.PointCount = 0;

    WhenShown<frmShSetting>([](frmShSetting& d) {
        EXPECT_EQ(d.TxtTtlDeg->text().toStdString(), "10.0");
        // 4 of 10 degrees is 40 % for the evaporator, which leaves 60 % for the pipe.
        TypeAndEnter(d.TxtEvaDeg, "4");
        EXPECT_EQ(d.SclShPct->value(), 40);
        EXPECT_EQ(d.TxtPipPct->text(), "60");
        QTest::mouseClick(d.BtnOK, Qt::LeftButton);
    });
    resin->mnuSh->trigger();
    EXPECT_FLOAT_EQ(resin->state.Sh, 10.0f);
    EXPECT_FLOAT_EQ(resin->state.ShEvap, 4.0f);
    EXPECT_TRUE(resin->mnuSh->isChecked());
    EXPECT_EQ(TextColour(resin->txtSh), QColor(0, 0, 255));
    EXPECT_EQ(resin->state.PointCount, 1);
    EXPECT_FALSE(resin->lblRTIndi->text().isEmpty());
    EXPECT_TRUE(messages.shown.empty()) << messages.shown.front().text;
}

TEST_F(OptionDialogsTest, SuperheatSetRefusesAPartAboveTheTotalAndStaysOpen) {
    frmResin* resin = Open<frmResin>(kSingleStageScreen);
    ASSERT_NE(resin, nullptr);
    TypeAndEnter(resin->txtSh, "10");
    WhenShown<frmShSetting>([this](frmShSetting& d) {
        // 12 is more than the total of 10, so the dialog must refuse it and not close.
        Replace(d.TxtEvaDeg, "12");
        QTest::mouseClick(d.BtnOK, Qt::LeftButton);
        EXPECT_TRUE(d.isVisible());
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown[0].text, SubText(253));
        EXPECT_EQ(messages.shown[0].title, SubText(250));
        messages.shown.clear();
        // The dialog is still open after the refusal and has to be cancelled, or the trigger below
        // would not return.
        QTest::mouseClick(d.BtnCncl, Qt::LeftButton);
    });
    resin->mnuSh->trigger();
    // The refused part must not have reached the state, which is why the split is still 0.
    EXPECT_FLOAT_EQ(resin->state.ShEvap, 0.0f);
    EXPECT_FALSE(resin->mnuSh->isChecked());
}

// The unit list of the superheat dialog takes its unit from the list only.
TEST_F(OptionDialogsTest, SuperheatUnitListRefusesTypedKeys) {
    frmResin* resin = Open<frmResin>(kSingleStageScreen);
    ASSERT_NE(resin, nullptr);
    TypeAndEnter(resin->txtSh, "10");
    WhenShown<frmShSetting>([this](frmShSetting& d) {
        const QString unit = d.cboSh->currentText();
        // A letter is refused with a message and leaves the chosen unit as it was.
        QTest::keyClick(d.cboSh, Qt::Key_X);
        EXPECT_EQ(d.cboSh->currentText(), unit);
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown[0].text, LookupMessageText(App().gMainWordsFile, 246));
        messages.shown.clear();
        QTest::mouseClick(d.BtnCncl, Qt::LeftButton);
    });
    resin->mnuSh->trigger();
}

TEST_F(OptionDialogsTest, PressureDropInAnotherUnitIsReadInItAndTheScreenFollows) {
    frmResin* resin = Open<frmResin>(kSingleStageScreen);
    ASSERT_NE(resin, nullptr);
    CalculatedResin(resin);
    const float pe = resin->state.Pe;

    WhenShown<frmDropPress>([](frmDropPress& d) {
        // Unit before number: 19.6133 kPa divided by 98.0665 is 0.2 kgf/cm², the value expected in
        // the state below.
        Choose(d.cboPs, "kPaA");
        Replace(d.txtDrPs, "19.6133");
        QTest::mouseClick(d.cmdAction[0], Qt::LeftButton);
    });
    resin->mnuDropPress->trigger();
    EXPECT_NEAR(resin->state.SuctionDrop, 0.2f, 1e-5f);
    EXPECT_EQ(resin->state.DischargeDrop, 0.0f);
    EXPECT_TRUE(resin->mnuDropPress->isChecked());
    EXPECT_EQ(resin->cboPe->currentText().trimmed(), "kPaA");
    // Blue marks the pressure box that has a drop behind it. The discharge drop is 0, so the other
    // box stays black.
    EXPECT_EQ(TextColour(resin->txtPe), QColor(0, 0, 255));
    EXPECT_EQ(TextColour(resin->txtPc), QColor(0, 0, 0));
    // Recalculated with the suction pressure at the compressor.
    EXPECT_EQ(resin->state.PointCount, 1);
    EXPECT_NEAR(resin->state.Ps, pe - 0.2f, 1e-5f);
    EXPECT_TRUE(messages.shown.empty()) << messages.shown.front().text;
}

TEST_F(OptionDialogsTest, SideLoadChecksTheEntryAndRecalculatesTheTwoStageScreen) {
    frmReCom* recom = Open<frmReCom>(kUnitTwoStageScreen);
    ASSERT_NE(recom, nullptr);
    // Switched on without calculating first, so the single point checked at the end comes from
    // setting the dialog.
    App().gAutoCalcChecked = -1;
    const std::string unit = App().gCapacityUnit;

    WhenShown<frmSideLoad>([](frmSideLoad& d) {
        Replace(d.txtSideLoad, "5");
        QTest::mouseClick(d.btnAct[0], Qt::LeftButton);
    });
    recom->mnuSideLoad->trigger();
    // The entry is read in the unit in force, and the state holds kcal/h. If that unit were kW, 5
    // would be stored as about 4,299.
    EXPECT_FLOAT_EQ(recom->state.SideLoad, static_cast<float>(CapacityToKcalh(unit, 5.0f)));
    EXPECT_TRUE(recom->mnuSideLoad->isChecked());
    EXPECT_EQ(recom->state.PointCount, 1);
}

TEST_F(OptionDialogsTest, DialogLabelDoubleClickEditsTheBoxWithTheCalculator) {
    recorded_.calculator = [] { App().gCalculatorText = "12.5"; };
    // The dialog is created directly and not from a menu entry, so the globals it works with are
    // set before it is constructed.
    Program().gSideLoad = 0;
    App().gCapacityUnit = "kW";
    frmSideLoad dialog;
    QTest::mouseDClick(dialog.lblSideLoad, Qt::LeftButton);
    EXPECT_EQ(dialog.txtSideLoad->text(), "12.5");
}

TEST_F(OptionDialogsTest, RightClickBesideABoxCalculatesIntoItAndCommits) {
    frmResin* resin = Open<frmResin>(kSingleStageScreen);
    ASSERT_NE(resin, nullptr);
    const QString teText = resin->txtTe->text();
    int opened = 0;
    recorded_.calculator = [&] {
        ++opened;
        // Answers only when the text handed over is that of `txtTe`. The hook may be called for
        // another box too, whose text is then left as it was; hence the check for at least one
        // call below.
        if (App().gCalculatorText == teText.toStdString()) App().gCalculatorText = "-12";
    };
    QWidget* client = resin->txtTe->parentWidget();
    // Just below the box's lower half: the band under the box.
    const QPoint below(resin->txtTe->x() + resin->txtTe->width() / 2,
                       resin->txtTe->y() + resin->txtTe->height() * 6 / 5);
    // The same point with the left button must do nothing, so the position alone does not open the
    // calculator.
    QTest::mouseClick(client, Qt::LeftButton, {}, below);
    EXPECT_EQ(opened, 0);
    // For a box 20 high the point lies 24 below its top, that is 4 below its lower edge. The click
    // therefore reaches the parent widget and not the box.
    QTest::mouseClick(client, Qt::RightButton, {}, below);
    EXPECT_GE(opened, 1);
    EXPECT_FLOAT_EQ(resin->state.Te, -12.0f);

    // Away from every box nothing opens.
    opened = 0;
    QTest::mouseClick(client, Qt::RightButton, {}, QPoint(2, client->height() - 2));
    EXPECT_EQ(opened, 0);
}

TEST_F(OptionDialogsTest, CalculatorWindowHandsTheResultBack) {
    App().gCalculatorText = "7";
    QTimer::singleShot(0, [] {
        auto* calc = qobject_cast<frmInpCalc*>(QApplication::activeModalWidget());
        ASSERT_NE(calc, nullptr);
        // The keys 1, plus, 2 and Enter. The 7 handed in takes no part, as the first digit starts
        // a new number, and the result is shown with a leading blank.
        for (QPushButton* b : {calc->btnNum[1], calc->btnFunc[1], calc->btnNum[2], calc->btnEnter})
            QTest::mouseClick(b, Qt::LeftButton);
        EXPECT_EQ(calc->lblIndi->text(), " 3");
        // The first Enter worked out the sum; this second one closes the window and hands the
        // result back.
        QTest::mouseClick(calc->btnEnter, Qt::LeftButton);
    });
    ShowInputCalculator();
    EXPECT_EQ(App().gCalculatorText, " 3");

    QTimer::singleShot(0, [] {
        auto* calc = qobject_cast<frmInpCalc*>(QApplication::activeModalWidget());
        ASSERT_NE(calc, nullptr);
        // A 9 is entered before cancelling, so that a result taken over by mistake would be seen.
        QTest::mouseClick(calc->btnNum[9], Qt::LeftButton);
        calc->mnuCancel->trigger();
    });
    ShowInputCalculator();
    EXPECT_EQ(App().gCalculatorText, " 3");  // cancelled: the text handed in
}

TEST_F(OptionDialogsTest, PasswordUnlocksTheOptionMenusInTurn) {
    frmResin* resin = Open<frmResin>(kSingleStageScreen);
    ASSERT_NE(resin, nullptr);
    std::vector<std::int16_t> requests;
    bool accept = false;
    // Replaces the password prompt with a fixed answer. The request number must already be in the
    // program state while the prompt runs, and back at 0 when the unlocking is over.
    const PasswordRoute route = [&](std::int16_t request) {
        requests.push_back(request);
        EXPECT_EQ(Program().gPasswordMode, request);
        return accept;
    };
    UnlockOptionMenu(*resin->mnuOptionB, *resin->mnuOptionC, route);  // refused
    EXPECT_FALSE(resin->mnuOptionB->menuAction()->isVisible());
    accept = true;
    UnlockOptionMenu(*resin->mnuOptionB, *resin->mnuOptionC, route);
    EXPECT_TRUE(resin->mnuOptionB->menuAction()->isVisible());
    EXPECT_FALSE(resin->mnuOptionC->menuAction()->isVisible());
    // The same call is made three times. Which menu it asks for depends on what is already
    // visible: the second option menu is requested only after the first has been unlocked.
    UnlockOptionMenu(*resin->mnuOptionB, *resin->mnuOptionC, route);
    EXPECT_TRUE(resin->mnuOptionC->menuAction()->isVisible());
    // Request 10 appears twice because the first attempt was refused and had to be repeated; 11
    // belongs to the second menu.
    EXPECT_EQ(requests, (std::vector<std::int16_t>{10, 10, 11}));
    EXPECT_EQ(Program().gPasswordMode, 0);
}

}  // namespace
}  // namespace verko::recip
