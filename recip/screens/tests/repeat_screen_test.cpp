// The repeat calculation on the calculation screens: the dialog opened from the menu entry,
// its ranges accepted, the run stored and reported and the detail window opened on it; the
// dialog cancelled or refused; the right-click calculator beside its boxes.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/appdata/formatting.h"
#include "platform/appdata/units.h"
#include "platform/runtime/number_semantics.h"
#include "platform/services/busy_pointer.h"
#include "platform/services/message_service.h"
#include "platform/services/print_surface.h"
#include "platform/testing/program_folder.h"
#include "platform/testing/qt_application.h"
#include "platform/testing/real_message_boxes.h"
#include "recip/calc/points/program_state.h"
#include "recip/calc/points/repeat_calculation.h"
#include "recip/calc/points/result_store.h"
#include "recip/calc/qt/input_boxes.h"
#include "recip/calc/qt/report_print.h"
#include "recip/screens/frmDResult.h"
#include "recip/screens/frmReCom.h"
#include "recip/screens/frmReSepa.h"
#include "recip/screens/frmResin.h"
#include "recip/screens/option_dialog_forms.h"
#include "recip/screens/screens.h"
#include "recip/screens/tests/screen_test_support.h"
#include "recip/shared_layers.h"

namespace verko::recip {
namespace {

class RepeatScreenTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { verko::testing::TestApplication(); }

    void SetUp() override { testsupport::PrepareScreenTest(folder_.Path()); }

    void TearDown() override {
        CloseAll();
        SetProgramFolder({});
        ResetProgramState();
    }

    static void CloseAll() {
        for (QWidget* window : QApplication::topLevelWidgets()) window->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    template <typename Form>
    Form* Open(int which) {
        ShowCalculationScreen(which);
        return qobject_cast<Form*>(OpenCalculationScreen());
    }

    // Works the repeat dialog as soon as it is shown; any other modal window is closed, so
    // no test is left waiting.
    void WhenShown(std::function<void(frmRepeat&)> work) {
        QTimer::singleShot(0, [work] {
            QWidget* modal = QApplication::activeModalWidget();
            if (auto* dialog = qobject_cast<frmRepeat*>(modal)) {
                work(*dialog);
                return;
            }
            ADD_FAILURE() << "repeat dialog not shown";
            if (auto* other = qobject_cast<QDialog*>(modal)) other->reject();
        });
    }

    static std::vector<frmDResult*> DetailWindows() {
        std::vector<frmDResult*> windows;
        for (QWidget* window : QApplication::topLevelWidgets())
            if (auto* detail = qobject_cast<frmDResult*>(window); detail && detail->isVisible())
                windows.push_back(detail);
        return windows;
    }

    // Every value of every column of a run, column by column.
    using ResultColumns = std::vector<std::vector<float>>;
    static ResultColumns Columns(const ResultArray& a) {
        ResultColumns all(a.Columns());
        for (int c = 1; c <= a.Columns(); ++c)
            for (int row = 1; row <= a.Rows(); ++row) all[c - 1].push_back(a.At(row, c));
        return all;
    }

    static void Choose(QComboBox* list, const QString& text) {
        const int index = list->findText(text);
        ASSERT_GE(index, 0) << text.toStdString();
        list->setCurrentIndex(index);
        emit list->activated(index);
    }

    // Opens the screen, picks the entries of its lists (list name, entry) and runs the repeat
    // command over the ranges typed into the dialog.
    CalculationScreenForm* RunOn(int screen, const std::vector<std::pair<const char*, const char*>>& entries,
                                 std::function<void(frmRepeat&)> ranges) {
        auto* form = Open<CalculationScreenForm>(screen);
        if (!form) return nullptr;
        for (const auto& [list, entry] : entries)
            Choose(form->findChild<QComboBox*>(QString::fromLatin1(list)), QString::fromUtf8(entry));
        WhenShown([ranges](frmRepeat& d) {
            ranges(d);
            QTest::mouseClick(d.btnAct[0], Qt::LeftButton);
        });
        form->mnuCalc->trigger();
        return form;
    }

    // The report file as printing reads it.
    static std::optional<PrintReport> Report() {
        std::ifstream in(ProgramFolder() / "datarres.tmp", std::ios::binary);
        return ParsePrintReport(
            std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()));
    }

    testsupport::RecordedServices recorded_;
    services::RecordingMessageService& messages = recorded_.messages;

  private:
    verko::testing::TempProgramFolder folder_;
};

TEST_F(RepeatScreenTest, AcceptedRangesAreCalculatedReportedAndShownInTheDetailWindow) {
    frmResin* resin = Open<frmResin>(kSingleStageScreen);
    ASSERT_NE(resin, nullptr);
    ASSERT_TRUE(resin->mnuCalc->isEnabled());
    // A model with three load steps.
    for (int i = 0; i < resin->cboCyl->count(); ++i)
        if (resin->cboCyl->itemText(i).trimmed() == "6") Choose(resin->cboCyl, resin->cboCyl->itemText(i));
    const float tc = resin->state.Tc;
    WhenShown([tc](frmRepeat& d) {
        // The start boxes show the screen's point; no stage frame on this screen.
        EXPECT_DOUBLE_EQ(rt::Val(d.txtTcS->text().toStdString()), tc);
        EXPECT_EQ(d.txtTcE->text(), "");
        EXPECT_TRUE(d.fraUnload->isHidden());
        d.txtTcS->setText("30");
        d.txtTcE->setText("40");
        d.txtTcD->setText("5");
        d.txtTeS->setText("-10");
        d.txtTeE->setText("-15");
        d.txtRpmS->setText("1200");
        d.chkUnload->setChecked(true);
        QTest::mouseClick(d.btnAct[0], Qt::LeftButton);
    });
    resin->mnuCalc->trigger();

    // 3 condensing x 2 evaporating temperatures x the 3 load steps of the 6-cylinder default.
    ASSERT_EQ(resin->state.Cyl, 6);
    EXPECT_EQ(Program().gRepeatAccepted, -1);
    EXPECT_EQ(resin->state.PointCount, 18);
    const ResultArray& a = resin->state.SingleStageResultArray;
    EXPECT_EQ(a.At(SingleStageRow::kTc, 1), 40.0f);
    EXPECT_EQ(a.At(SingleStageRow::kLoad, 3), 33.0f);
    EXPECT_EQ(a.At(SingleStageRow::kTe, 4), -15.0f);
    EXPECT_EQ(a.At(SingleStageRow::kTc, 18), 30.0f);
    // The boxes show the last point; the result strip stays disabled.
    EXPECT_DOUBLE_EQ(rt::Val(resin->txtTc->text().toStdString()), 30);
    EXPECT_DOUBLE_EQ(rt::Val(resin->txtTe->text().toStdString()), -15);
    EXPECT_EQ(resin->cboLoad->currentText().trimmed(), "33");
    EXPECT_FALSE(resin->cmdIndi->isEnabled());
    EXPECT_FALSE(resin->lblRTIndi->text().isEmpty());

    const std::vector<frmDResult*> windows = DetailWindows();
    ASSERT_EQ(windows.size(), 1u);
    // Label, unit and one column per point.
    EXPECT_EQ(windows[0]->grdDResult->columnCount(), 18 + 2);
}

// A single-stage run takes its booster valve once, from the last evaporating temperature
// of the range and the discharge pressure of the condensing temperature the screen holds:
// the same columns before any calculation, after one, after the condensing temperature was
// changed since, and on a screen opened from another screen's File menu. The first column
// of the default point is the point one Calculate gives (N2HA, no booster valve).
TEST_F(RepeatScreenTest, ASingleStageRunIsTheSameWhetherOrNotACalculationCameFirst) {
    // Te -15 -> -30 step 15: the suction pressure of -30 degC is low enough for the valve, the
    // discharge pressure of 35 degC is not, that of 10 degC is.
    const auto run = [&](frmResin& resin) {
        messages.shown.clear();
        WhenShown([](frmRepeat& d) {
            d.txtTeS->setText("-15"), d.txtTeE->setText("-30"), d.txtTeD->setText("15");
            QTest::mouseClick(d.btnAct[0], Qt::LeftButton);
        });
        resin.mnuCalc->trigger();
        EXPECT_TRUE(messages.shown.empty()) << "a run shows no warning";
        EXPECT_EQ(resin.state.PointCount, 2);
        return Columns(resin.state.SingleStageResultArray);
    };
    const auto typeTc = [](frmResin& resin, const char* tc) {
        resin.txtTc->setFocus();
        resin.txtTc->selectAll();
        QTest::keyClicks(resin.txtTc, tc);
        QTest::keyClick(resin.txtTc, Qt::Key_Return);
    };

    frmResin* resin = Open<frmResin>(kSingleStageScreen);
    ASSERT_NE(resin, nullptr);
    const ResultColumns fresh = run(*resin);
    CloseAll();

    resin = Open<frmResin>(kSingleStageScreen);
    QTest::mouseClick(resin->cmdCalc, Qt::LeftButton);
    const std::vector<float> calculated = Columns(resin->state.SingleStageResultArray).at(0);
    EXPECT_EQ(resin->lblModelIndi->text().trimmed(), "N2HA");
    EXPECT_EQ(run(*resin), fresh) << "after a Calculate";
    ASSERT_EQ(fresh.size(), 2u);
    EXPECT_EQ(fresh[0], calculated) << "the default point";

    // The condensing temperature changed since the last Calculate.
    QTest::mouseClick(resin->cmdCalc, Qt::LeftButton);
    typeTc(*resin, "10");
    const ResultColumns changed = run(*resin);
    CloseAll();
    resin = Open<frmResin>(kSingleStageScreen);
    typeTc(*resin, "10");
    EXPECT_EQ(run(*resin), changed) << "Tc changed since the last Calculate";
    CloseAll();

    // Opened from the File menu of the single-unit two-stage screen.
    auto* recom = Open<frmReCom>(kUnitTwoStageScreen);
    ASSERT_NE(recom, nullptr);
    recom->mnuResin->trigger();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    resin = qobject_cast<frmResin*>(OpenCalculationScreen());
    ASSERT_NE(resin, nullptr);
    EXPECT_EQ(run(*resin), fresh) << "opened from the File menu";
}

// The two-stage screens take their booster valve from the menu, and a point's iterations
// start from what the screen holds: a run gives the same columns before and after a
// Calculate, and its first column is the point one Calculate gives.
TEST_F(RepeatScreenTest, ATwoStageRunIsTheSameWhetherOrNotACalculationCameFirst) {
    const auto run = [&](CalculationScreenForm& form, const ResultArray& results) {
        WhenShown([](frmRepeat& d) {
            d.txtTeS->setText("-25"), d.txtTeE->setText("-40"), d.txtTeD->setText("15");
            QTest::mouseClick(d.btnAct[0], Qt::LeftButton);
        });
        form.mnuCalc->trigger();
        return Columns(results);
    };
    for (const int which : {kUnitTwoStageScreen, kCompoundScreen}) {
        auto* form = Open<CalculationScreenForm>(which);
        ASSERT_NE(form, nullptr);
        SCOPED_TRACE(form->objectName().toStdString());
        const auto& results = which == kCompoundScreen
                                  ? qobject_cast<frmReSepa*>(form)->state.CompoundResultArray
                                  : qobject_cast<frmReCom*>(form)->state.UnitTwoStageResultArray;
        const auto fresh = run(*form, results);
        CloseAll();
        form = Open<CalculationScreenForm>(which);
        const auto& again = which == kCompoundScreen
                                ? qobject_cast<frmReSepa*>(form)->state.CompoundResultArray
                                : qobject_cast<frmReCom*>(form)->state.UnitTwoStageResultArray;
        form->txtTe->setText("-25");
        QTest::keyClick(form->txtTe, Qt::Key_Return);
        QTest::mouseClick(form->cmdCalc, Qt::LeftButton);
        const auto calculated = Columns(again).at(0);
        ASSERT_EQ(fresh.size(), 2u);
        EXPECT_EQ(fresh[0], calculated);
        EXPECT_EQ(run(*form, again), fresh);
        CloseAll();
    }
}

TEST_F(RepeatScreenTest, CancelOrEscapeLeavesTheScreenAsItWas) {
    frmResin* resin = Open<frmResin>(kSingleStageScreen);
    ASSERT_NE(resin, nullptr);
    QTest::mouseClick(resin->cmdCalc, Qt::LeftButton);
    messages.shown.clear();
    const float tc = resin->state.Tc;
    for (const bool escape : {false, true}) {
        SCOPED_TRACE(escape ? "Escape" : "Cancel");
        // An acceptance of an earlier showing does not count for this one.
        Program().gRepeatAccepted = -1;
        WhenShown([escape](frmRepeat& d) {
            d.txtTcE->setText("0");
            d.txtTcD->setText("10");
            Choose(d.cboTc, "F");
            if (escape)
                QTest::keyClick(&d, Qt::Key_Escape);
            else
                QTest::mouseClick(d.btnAct[1], Qt::LeftButton);
        });
        resin->mnuCalc->trigger();
        EXPECT_EQ(resin->state.PointCount, 1);
        EXPECT_EQ(resin->state.Tc, tc);
        EXPECT_EQ(resin->cboTc->currentText().trimmed(), "degC");
        EXPECT_TRUE(DetailWindows().empty());
    }
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(RepeatScreenTest, RefusalsKeepTheDialogOpenOrComputeNothing) {
    frmResin* resin = Open<frmResin>(kSingleStageScreen);
    ASSERT_NE(resin, nullptr);
    QTest::mouseClick(resin->cmdCalc, Qt::LeftButton);
    messages.shown.clear();
    // A missing start: the message, the focus on the box, the dialog still open.
    WhenShown([this](frmRepeat& d) {
        d.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
        d.txtTeS->clear();
        QTest::mouseClick(d.btnAct[0], Qt::LeftButton);
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown[0].text, SubText(618));
        EXPECT_TRUE(d.isVisible());
        EXPECT_TRUE(d.txtTeS->hasFocus());
        // Help leaves the entries as they are.
        QTest::mouseClick(d.btnAct[2], Qt::LeftButton);
        EXPECT_EQ(d.txtTeS->text(), "");
        // Each box waits for the user under the normal pointer, and so does the dialog.
        ASSERT_EQ(messages.shown.size(), 2u);
        for (const services::RecordingMessageService::Shown& box : messages.shown)
            EXPECT_FALSE(box.hourglass) << box.text;
        EXPECT_FALSE(services::IsHourglassShown());
        QTest::mouseClick(d.btnAct[1], Qt::LeftButton);
    });
    resin->mnuCalc->trigger();
    EXPECT_EQ(resin->state.PointCount, 1);
    messages.shown.clear();

    // 41 x 41 x 9 speeds: more than a run may have, refused before anything is computed.
    WhenShown([](frmRepeat& d) {
        d.txtTcS->setText("40"), d.txtTcE->setText("20"), d.txtTcD->setText("0.5");
        d.txtTeS->setText("0"), d.txtTeE->setText("-20"), d.txtTeD->setText("0.5");
        d.txtRpmS->setText("1200"), d.txtRpmE->setText("800"), d.txtRpmD->setText("50");
        QTest::mouseClick(d.btnAct[0], Qt::LeftButton);
    });
    resin->mnuCalc->trigger();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, TooManyRepeatPointsText(41 * 41 * 9));
    EXPECT_EQ(resin->state.PointCount, 1);
    EXPECT_TRUE(DetailWindows().empty());
}

// A missing start, or an interval without an end, is refused with the row's message in the
// display language: the dialog's own Japanese words, or their English.
TEST_F(RepeatScreenTest, StartAndEndValueMessagesSpeakTheDisplayLanguage) {
    testsupport::UseProgramWords();
    frmResin* resin = Open<frmResin>(kSingleStageScreen);
    ASSERT_NE(resin, nullptr);
    const struct {
        QLineEdit* frmRepeat::*box;
        const char* text;  // typed into the box before Calculate
        const char* japanese;
        const char* english;
    } rows[] = {
        {&frmRepeat::txtTcD, "5", "凝縮温度の終了値を入力してください",
         "Please enter the end value of the condensing temperature."},
        {&frmRepeat::txtTeD, "5", "蒸発温度の終了値を入力してください",
         "Please enter the end value of the evaporating temperature."},
        {&frmRepeat::txtRpmD, "5", "回転数の終了値を入力してください",
         "Please enter the end value of the speed."},
        {&frmRepeat::txtTcS, "", "凝縮温度の初期値を入力してください",
         "Please enter the start value of the condensing temperature."},
        {&frmRepeat::txtTeS, "", "蒸発温度の初期値を入力してください",
         "Please enter the start value of the evaporating temperature."},
        {&frmRepeat::txtRpmS, "", "回転数の初期値を入力してください",
         "Please enter the start value of the speed."},
    };
    for (const bool english : {false, true}) {
        if (english) resin->mnuUSIndi->trigger();
        for (const auto& row : rows) {
            SCOPED_TRACE(row.english);
            messages.shown.clear();
            WhenShown([&row](frmRepeat& d) {
                (d.*row.box)->setText(row.text);
                QTest::mouseClick(d.btnAct[0], Qt::LeftButton);
                EXPECT_TRUE(d.isVisible());
                QTest::mouseClick(d.btnAct[1], Qt::LeftButton);
            });
            resin->mnuCalc->trigger();
            ASSERT_EQ(messages.shown.size(), 1u);
            EXPECT_EQ(messages.shown[0].text, english ? row.english : row.japanese);
        }
    }
}

// The boxes of the repeat dialog (its help, a refused entry) are real boxes standing over the
// dialog, painted while the dialog waits under them.
TEST_F(RepeatScreenTest, ItsBoxesStandOverTheDialogAndArePainted) {
    frmResin* resin = Open<frmResin>(kSingleStageScreen);
    ASSERT_NE(resin, nullptr);
    QTest::mouseClick(resin->cmdCalc, Qt::LeftButton);
    WhenShown([](frmRepeat& d) {
        d.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
        verko::testing::RealMessageBoxes boxes;
        QTest::mouseClick(d.btnAct[2], Qt::LeftButton);  // help
        d.txtTeS->clear();
        QTest::mouseClick(d.btnAct[0], Qt::LeftButton);  // a start missing
        ASSERT_EQ(boxes.seen.size(), 2u);
        for (const verko::testing::RealMessageBoxes::Seen& seen : boxes.seen) {
            EXPECT_EQ(seen.over, &d) << seen.text.toStdString();
            EXPECT_TRUE(seen.exposed) << seen.text.toStdString();
            EXPECT_GT(seen.colours, 2) << seen.text.toStdString() << ": a box of one colour";
        }
        QTest::mouseClick(d.btnAct[1], Qt::LeftButton);
    });
    resin->mnuCalc->trigger();
}

TEST_F(RepeatScreenTest, AUnitChosenInTheDialogComesBackToTheScreen) {
    frmResin* resin = Open<frmResin>(kSingleStageScreen);
    ASSERT_NE(resin, nullptr);
    WhenShown([](frmRepeat& d) {
        d.txtTcE->setText("30");
        d.txtTcD->setText("5");
        Choose(d.cboTc, "F");
        EXPECT_DOUBLE_EQ(rt::Val(d.txtTcD->text().toStdString()), 9);
        QTest::mouseClick(d.btnAct[0], Qt::LeftButton);
    });
    resin->mnuCalc->trigger();
    EXPECT_EQ(resin->cboTc->currentText().trimmed(), "F");
    EXPECT_EQ(resin->cboTe->currentText().trimmed(), "degC");
    EXPECT_EQ(resin->state.Tc, 30.0f);
    EXPECT_DOUBLE_EQ(rt::Val(resin->txtTc->text().toStdString()), 86);
}

// A unit chosen in the dialog is the screen's once the dialog is accepted; a run that is
// then refused must not leave the held temperatures in their old numbers under the new unit,
// where the next commit of the box would read them as that unit.
TEST_F(RepeatScreenTest, ARefusedRunShowsTheHeldTemperaturesInTheUnitsChosen) {
    frmResin* resin = Open<frmResin>(kSingleStageScreen);
    ASSERT_NE(resin, nullptr);
    const float tc = resin->state.Tc, te = resin->state.Te;
    WhenShown([](frmRepeat& d) {
        Choose(d.cboTc, "F");
        Choose(d.cboTe, "F");
        d.txtTcE->setText("0"), d.txtTcD->setText("0.1");
        d.txtTeE->setText("-100"), d.txtTeD->setText("1");
        QTest::mouseClick(d.btnAct[0], Qt::LeftButton);
    });
    resin->mnuCalc->trigger();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(resin->cboTc->currentText().trimmed(), "F");
    EXPECT_EQ(resin->cboTe->currentText().trimmed(), "F");
    EXPECT_EQ(resin->state.Tc, tc);
    EXPECT_EQ(resin->state.Te, te);
    EXPECT_NEAR(rt::Val(resin->txtTc->text().toStdString()), tc * 1.8 + 32, 1e-3);
    EXPECT_NEAR(rt::Val(resin->txtTe->text().toStdString()), te * 1.8 + 32, 1e-3);
}

// The dialog refuses a temperature the screen's refrigerant cannot work with, as one at or
// below absolute zero: main text 253, the box as it opened, the dialog still open - from
// every screen and for every refrigerant of its list.
TEST_F(RepeatScreenTest, ATemperatureTheRefrigerantCannotWorkWithIsRefusedByTheDialog) {
    const auto& temperatures = testsupport::kUnworkableTemperatures;
    for (int which : {kSingleStageScreen, kUnitTwoStageScreen, kCompoundScreen}) {
        auto* form = Open<CalculationScreenForm>(which);
        ASSERT_NE(form, nullptr);
        SCOPED_TRACE(form->objectName().toStdString());
        for (int r = 0; r < form->cboRef->count(); ++r) {
            const QString refrigerant = form->cboRef->itemText(r);
            SCOPED_TRACE(refrigerant.toStdString());
            Choose(form->cboRef, refrigerant);
            messages.shown.clear();
            for (const auto& t : temperatures) {
                SCOPED_TRACE(std::string(t.typed) + " " + t.unit);
                // The start of the row, and its end below a start the refrigerant works with.
                for (const bool end : {false, true}) {
                    WhenShown([this, t, end](frmRepeat& d) {
                        Choose(d.cboTe, QString::fromLatin1(t.unit));
                        const QString opened = d.txtTeS->text();
                        QLineEdit* box = end ? d.txtTeE : d.txtTeS;
                        if (end)
                            d.txtTeS->setText(QString::fromLatin1(std::string(t.unit) == "F" ? "14" : "-10"));
                        box->setText(QString::fromLatin1(t.typed));
                        QTest::mouseClick(d.btnAct[0], Qt::LeftButton);
                        std::vector<std::string> shown;
                        for (const auto& m : messages.shown) shown.push_back(m.text);
                        messages.shown.clear();
                        EXPECT_EQ(shown, std::vector<std::string>{"語 253"});
                        EXPECT_TRUE(d.isVisible());
                        if (end)
                            EXPECT_EQ(d.txtTeE->text(), "");
                        else
                            EXPECT_EQ(d.txtTeS->text(), opened);
                        QTest::mouseClick(d.btnAct[1], Qt::LeftButton);
                    });
                    form->mnuCalc->trigger();
                    EXPECT_EQ(Program().gRepeatAccepted, 0);
                }
            }
        }
        CloseAll();
    }
}

// A two-stage run whose last point fails (speeds down to 0 rpm) leaves none of that point's
// half-finished values in the result labels: blank after the run, and a unit switch shows
// what it shows before any calculation. The earlier points are in the array all the same.
TEST_F(RepeatScreenTest, ARunWhoseLastPointFailsShowsNoValuesOfIt) {
    // The model chosen in its lists, then the run: Te -30 degC, speeds 1000, 500 and 0 rpm.
    const auto run = [this](CalculationScreenForm& form,
                            std::initializer_list<std::pair<QComboBox*, const char*>> model, bool lowStage,
                            const ResultArray& results) {
        for (const auto& [list, entry] : model) Choose(list, QString::fromLatin1(entry));
        messages.shown.clear();
        WhenShown([lowStage](frmRepeat& d) {
            d.txtTeS->setText("-30");
            d.txtRpmS->setText("1000"), d.txtRpmE->setText("0"), d.txtRpmD->setText("500");
            if (lowStage) d.optHorL[1]->setChecked(true);
            QTest::mouseClick(d.btnAct[0], Qt::LeftButton);
        });
        form.mnuCalc->trigger();
        ASSERT_EQ(results.Columns(), 3);
        EXPECT_EQ(results.PointValid(1), -1);
        EXPECT_GT(results.At(CompoundRow::kCapacity, 1), 0.0f);
        EXPECT_EQ(results.PointValid(3), 0);
    };
    const auto blank = [](std::initializer_list<QLabel*> labels) {
        for (QLabel* label : labels) EXPECT_EQ(label->text(), "") << label->objectName().toStdString();
    };
    const auto inUnit = [](double value, const QComboBox* list) {
        const std::string unit = list->currentText().trimmed().toStdString();
        return QString::fromStdString(FormatValueForUnit(value, "Off", unit));
    };
    {
        SCOPED_TRACE("frmReCom: HB 62, R22");
        auto* recom = Open<frmReCom>(kUnitTwoStageScreen);
        ASSERT_NE(recom, nullptr);
        run(*recom, {{recom->cboRef, "R22"}, {recom->cboSeri, "HB"}, {recom->cboCyl, "62"}}, false,
            recom->state.UnitTwoStageResultArray);
        blank({recom->lblModelIndi, recom->lblOcIndi, recom->lblRTIndi, recom->lblKwIndi, recom->lblTmIndi,
               recom->lblPmIndi});
        recom->mnuUnit[2]->trigger();
        EXPECT_EQ(recom->lblKwIndi->text(), inUnit(0, recom->cboKW));
        EXPECT_EQ(recom->lblRTIndi->text(), inUnit(0, recom->cboRT));
        EXPECT_EQ(recom->lblTmIndi->text(), inUnit(*TempFromCelsius("F", 0), recom->cboTm));
        blank({recom->lblModelIndi, recom->lblOcIndi});
        CloseAll();
    }
    {
        SCOPED_TRACE("frmReSepa: HA 4 over HA 8, the low stage varied");
        auto* sepa = Open<frmReSepa>(kCompoundScreen);
        ASSERT_NE(sepa, nullptr);
        run(*sepa,
            {{sepa->cboSeriH, "HA"}, {sepa->cboCylH, "4"}, {sepa->cboSeriL, "HA"}, {sepa->cboCylL, "8"}},
            true, sepa->state.CompoundResultArray);
        blank({sepa->lblModelIndiH, sepa->lblModelIndiL, sepa->lblRTIndi, sepa->lblKwIndiH, sepa->lblKwIndiL,
               sepa->lblTmIndi, sepa->lblPmIndi});
        sepa->mnuUnit[2]->trigger();
        EXPECT_EQ(sepa->lblKwIndiH->text(), inUnit(0, sepa->cboKW));
        EXPECT_EQ(sepa->lblKwIndiL->text(), inUnit(0, sepa->cboKW));
        EXPECT_EQ(sepa->lblTmIndi->text(), inUnit(*TempFromCelsius("F", 0), sepa->cboTm));
    }
    EXPECT_TRUE(messages.shown.empty());
}

// A point of a run that lies outside its limits (the protection in force) or could not be
// computed shows only its mask: the report, the detail grid and the print mask the
// intermediate pressure of such a column as well, and a failed column holds no conditions
// to show; the result labels stay blank after the run, as after one such calculation, and
// a unit switch shows no value of it.
TEST_F(RepeatScreenTest, AMaskedOrFailedPointShowsOnlyItsMask) {
    struct Case {
        const char* name;
        int screen;
        std::vector<std::pair<const char*, const char*>> model;  // list name, entry
        std::function<void(frmRepeat&)> ranges;
        std::string mask;
        // Report cells that show the mask: the row's label and the point.
        std::vector<std::pair<std::string, int>> masked;
    };
    const auto speeds = [](const char* te) {
        return [te](frmRepeat& d) {
            d.txtTcS->setText("35"), d.txtTeS->setText(te);
            d.txtRpmS->setText("1000"), d.txtRpmE->setText("0"), d.txtRpmD->setText("500");
        };
    };
    const Case cases[] = {
        {"frmReSepa: AMMONIA, HA 2 over HA 2, the high stage down to 0 rpm: Pm above Pd",
         kCompoundScreen,
         {{"cboRef", "AMMONIA"}, {"cboSeriH", "HA"}, {"cboCylH", "2"}, {"cboSeriL", "HA"}, {"cboCylL", "2"}},
         speeds("-25"),
         "XXXXXXX",
         {{"語 141", 2}, {"語 141", 3}, {"語 108", 3}}},
        {"frmReCom: R22, HB 62, 1000, 500 and 0 rpm: the last point fails",
         kUnitTwoStageScreen,
         {{"cboRef", "R22"}, {"cboSeri", "HB"}, {"cboCyl", "62"}},
         speeds("-30"),
         "XXXXX",
         {{"語 141", 2},
          {"語 113", 3},
          {"語 116", 3},
          {"語 119", 3},
          {"語 120", 3},
          {"語 128", 3},
          {"語 129", 3},
          {"語 130", 3},
          {"語 134", 3},
          {"語 141", 3},
          {"語 108", 3}}},
        {"frmResin: AMMONIA, HA 2, Te -15 and -60 degC",
         kSingleStageScreen,
         {{"cboRef", "AMMONIA"}, {"cboSeri", "HA"}, {"cboCyl", "2"}},
         [](frmRepeat& d) {
             d.txtTcS->setText("35"), d.txtRpmS->setText("1000");
             d.txtTeS->setText("-15"), d.txtTeE->setText("-60"), d.txtTeD->setText("45");
         },
         "XXXXXXX",
         {{"語 108", 2}, {"語 110", 2}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* form = RunOn(c.screen, c.model, c.ranges);
        ASSERT_NE(form, nullptr);

        // The result labels: blank, as after one calculation of such a point.
        const QList<QLabel*> labels = form->findChildren<QLabel*>(QRegularExpression("^lbl.*Indi[HL]?$"));
        ASSERT_GE(labels.size(), 4);
        for (const QLabel* label : labels)
            EXPECT_EQ(label->text().toStdString(), "") << label->objectName().toStdString();

        // The report, the detail grid on it and its print.
        std::ifstream in(ProgramFolder() / "datarres.tmp", std::ios::binary);
        const std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::map<std::string, std::vector<std::string>> report;
        for (const std::string& line : ReportLines(content)) {
            std::vector<std::string> fields;
            for (std::size_t start = 0;;) {
                const std::size_t tab = line.find('\t', start);
                fields.push_back(line.substr(start, tab - start));
                if (tab == std::string::npos) break;
                start = tab + 1;
            }
            report.emplace(fields[0], fields);  // the first row of a label
        }
        const std::vector<frmDResult*> windows = DetailWindows();
        ASSERT_EQ(windows.size(), 1u);
        const QTableWidget& grid = *windows[0]->grdDResult;
        const auto gridCell = [&grid](const std::string& label, int point) {
            for (int r = 0; r < grid.rowCount(); ++r)
                if (grid.item(r, 0) && grid.item(r, 0)->text().toStdString() == label)
                    return grid.item(r, point + 1) ? grid.item(r, point + 1)->text().toStdString() : "";
            return std::string("no row");
        };
        windows[0]->mnuPrint->trigger();
        ASSERT_FALSE(recorded_.printing.documents.empty());
        const std::vector<services::PrintOp>& ops = recorded_.printing.documents.back()->ops;
        const auto printedCell = [&ops](const std::string& label, int point) {
            const auto at = std::find_if(ops.begin(), ops.end(), [&](const services::PrintOp& op) {
                return op.kind == services::PrintOp::Kind::kText && op.text == label;
            });
            if (at == ops.end()) return std::string("no row");
            std::vector<const services::PrintOp*> line;
            for (const services::PrintOp& op : ops)
                if (op.kind == services::PrintOp::Kind::kText && op.page == at->page && op.y == at->y)
                    line.push_back(&op);
            std::sort(line.begin(), line.end(), [](auto* a, auto* b) { return a->x < b->x; });
            // Label, unit, then the points.
            return point + 1 < static_cast<int>(line.size()) ? line[point + 1]->text : std::string("no cell");
        };
        for (const auto& [label, point] : c.masked) {
            SCOPED_TRACE(label + ", point " + std::to_string(point));
            ASSERT_TRUE(report.count(label));
            EXPECT_EQ(report[label].at(point + 1), c.mask);
            EXPECT_EQ(gridCell(label, point), c.mask);
            EXPECT_EQ(printedCell(label, point), c.mask);
        }

        // A unit switch shows what it shows without a point.
        form->mnuUnit[1]->trigger();
        EXPECT_EQ(form->lblRTIndi->text().toStdString(), FormatValueForUnit(0, "Off", "Mcal/h"));
        EXPECT_TRUE(messages.shown.empty());
        CloseAll();
        recorded_.printing.documents.clear();
    }
}

// A run printed from its detail window, on pages of every height from 20 to 70 lines: a
// heading such as "Intercooler: liquid subcooled" stands on the page of its first row, and
// every page, the pages a block of points runs on to among them, numbers its points above
// the rows, each number at the right edge of its point's cells.
TEST_F(RepeatScreenTest, APrintedRunKeepsHeadingsWithTheirRowsAndNumbersThePointsOnEveryPage) {
    struct Case {
        const char* name;
        int screen;
        std::vector<std::pair<const char*, const char*>> model;  // list name, entry
        const char* te;
    };
    const Case cases[] = {
        {"frmReSepa: HA 2 over HA 2, the high stage 1000 to 0 rpm",
         kCompoundScreen,
         {{"cboSeriH", "HA"}, {"cboCylH", "2"}, {"cboSeriL", "HA"}, {"cboCylL", "2"}},
         "-25"},
        {"frmReCom: R22, HB 62, 1000 to 0 rpm",
         kUnitTwoStageScreen,
         {{"cboRef", "R22"}, {"cboSeri", "HB"}, {"cboCyl", "62"}},
         "-30"},
    };
    constexpr double h = 10.5 * 24;  // the recording surface's line at 10.5 pt
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(RunOn(c.screen, c.model,
                        [&c](frmRepeat& d) {
                            d.txtTeS->setText(c.te);
                            d.txtRpmS->setText("1000"), d.txtRpmE->setText("0"), d.txtRpmD->setText("500");
                        }),
                  nullptr);
        const std::vector<frmDResult*> windows = DetailWindows();
        ASSERT_EQ(windows.size(), 1u);
        const std::optional<PrintReport> report = Report();
        ASSERT_TRUE(report);
        // The rows as printed, and which of them head the row after them.
        std::vector<const PrintReport::Row*> rows;
        for (const auto* part : {&report->dataRows, &report->remarkRows})
            for (const PrintReport::Row& row : *part) rows.push_back(&row);
        const auto empty = [](const PrintReport::Row& row) { return row.blank || row.label.empty(); };
        const auto heading = [&](std::size_t i) {
            const PrintReport::Row& row = *rows[i];
            return !empty(row) && row.unit.empty() &&
                   std::all_of(row.cells.begin(), row.cells.end(), [](auto& cell) { return cell.empty(); }) &&
                   i + 1 < rows.size() && !empty(*rows[i + 1]) && !rows[i + 1]->unit.empty();
        };
        std::vector<std::string> labels;
        std::vector<bool> headings;
        for (std::size_t i = 0; i < rows.size(); ++i) {
            if (empty(*rows[i])) continue;
            labels.push_back(rows[i]->label);
            headings.push_back(heading(i));
        }
        ASSERT_GE(std::count(headings.begin(), headings.end(), true), 2);

        int headingsOpeningAPage = 0;
        for (int lines = 20; lines <= 70; ++lines) {
            SCOPED_TRACE(std::to_string(lines) + " lines a page");
            recorded_.printing.documents.clear();
            recorded_.printing.pageHeight = 1000 + h * (lines + 8);
            windows[0]->mnuPrint->trigger();
            ASSERT_EQ(recorded_.printing.documents.size(), 1u);
            std::vector<const services::PrintOp*> texts;
            for (const services::PrintOp& op : recorded_.printing.documents.back()->ops)
                if (op.kind == services::PrintOp::Kind::kText && op.font.size == 10.5 && !op.text.empty())
                    texts.push_back(&op);
            const auto rightEdge = [](const services::PrintOp& op) {
                return op.x + 105.0 * QString::fromStdString(op.text).toUcs4().size();
            };
            // The row labels, block after block, and the refrigerant line that opens a block.
            std::vector<const services::PrintOp*> printedLabels, refrigerants;
            for (const services::PrintOp* op : texts) {
                if (op->x != 1500 || op->y == 800) continue;
                (op->text == report->refrigerantLabel ? refrigerants : printedLabels).push_back(op);
            }
            ASSERT_FALSE(refrigerants.empty());
            ASSERT_EQ(printedLabels.size(), labels.size() * refrigerants.size());
            for (std::size_t i = 0; i < printedLabels.size(); ++i) {
                const std::size_t row = i % labels.size();
                ASSERT_EQ(printedLabels[i]->text, labels[row]);
                if (!headings[row]) continue;
                EXPECT_EQ(printedLabels[i]->page, printedLabels[i + 1]->page)
                    << labels[row] << " ends page " << printedLabels[i]->page;
                if (i > 0 && printedLabels[i - 1]->page != printedLabels[i]->page) ++headingsOpeningAPage;
            }
            // Each page: the numbers of its block's points on the line above its first row, and
            // every cell of its rows ending where its point's number ends.
            const int pages = recorded_.printing.documents.back()->pages;
            for (int page = 1; page <= pages; ++page) {
                SCOPED_TRACE("page " + std::to_string(page));
                const auto first = std::find_if(printedLabels.begin(), printedLabels.end(),
                                                [page](auto* op) { return op->page == page; });
                ASSERT_NE(first, printedLabels.end());
                // The refrigerant's name ends at the unit column's right edge on the block's first page.
                const auto block = std::upper_bound(refrigerants.begin(), refrigerants.end(), page,
                                                    [](int p, auto* op) { return p < op->page; });
                ASSERT_NE(block, refrigerants.begin());
                const auto name = std::find_if(texts.begin(), texts.end(), [&](auto* op) {
                    return op->page == (*std::prev(block))->page && op->y == (*std::prev(block))->y &&
                           op->text == report->refrigerant;
                });
                ASSERT_NE(name, texts.end());
                const double labelWidth = rightEdge(**name);
                std::vector<int> numbers;
                std::vector<double> edges{labelWidth};
                for (const services::PrintOp* op : texts)
                    if (op->page == page && op->y == (*first)->y - h && op->x > 1500) {
                        numbers.push_back(std::stoi(op->text));
                        edges.push_back(rightEdge(*op));
                    }
                ASSERT_FALSE(numbers.empty()) << "no point numbers above " << (*first)->text;
                for (std::size_t m = 1; m < numbers.size(); ++m) EXPECT_EQ(numbers[m], numbers[0] + int(m));
                for (const services::PrintOp* label : printedLabels) {
                    if (label->page != page) continue;
                    for (const services::PrintOp* op : texts) {
                        if (op->page != page || op->y != label->y || op == label) continue;
                        EXPECT_NE(std::find(edges.begin(), edges.end(), rightEdge(*op)), edges.end())
                            << label->text << ": " << op->text << " stands under no point";
                    }
                }
            }
        }
        EXPECT_GT(headingsOpeningAPage, 0) << "no page height broke the rows at a heading";
        CloseAll();
    }
}

// The remark on "o" or "O" in a model row stands in a run's report only when a column shows
// that mark: not when the column that had it is masked, nor when a point that could not be
// computed trips the oil-pump check with its zero speed.
TEST_F(RepeatScreenTest, ThePumpRemarkStandsOnlyWhenAColumnShowsItsMark) {
    struct Case {
        const char* name;
        int screen;
        std::vector<std::pair<const char*, const char*>> model;  // list name, entry
        std::function<void(frmRepeat&)> ranges;
        std::vector<std::string> modelCells;  // the cells of the model rows, point after point
        bool remark;
    };
    const Case cases[] = {
        {"frmReSepa: HA 2 over HA 2, the high stage 1000 to 0 rpm: 500 rpm masked",
         kCompoundScreen,
         {{"cboSeriH", "HA"}, {"cboCylH", "2"}, {"cboSeriL", "HA"}, {"cboCylL", "2"}},
         [](frmRepeat& d) {
             d.txtTeS->setText("-25");
             d.txtRpmS->setText("1000"), d.txtRpmE->setText("0"), d.txtRpmD->setText("500");
         },
         {"", "", "", "", "", ""},
         false},
        {"frmResin: Te -15 and -70 degC, the second point not computed",
         kSingleStageScreen,
         {},
         [](frmRepeat& d) { d.txtTeS->setText("-15"), d.txtTeE->setText("-70"), d.txtTeD->setText("65"); },
         {"", ""},
         false},
        {"frmResin: 1000 and 700 rpm, below the oil pump's speed and shown",
         kSingleStageScreen,
         {},
         [](frmRepeat& d) {
             d.txtRpmS->setText("1000"), d.txtRpmE->setText("700"), d.txtRpmD->setText("300");
         },
         {"", "o"},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(RunOn(c.screen, c.model, c.ranges), nullptr);
        ASSERT_EQ(DetailWindows().size(), 1u);
        const std::optional<PrintReport> report = Report();
        ASSERT_TRUE(report);
        std::vector<std::string> modelCells;
        for (const PrintReport::Row& row : report->dataRows)
            if (row.label == "語 104" || row.label == "語 105" || row.label == "語 106")
                modelCells.insert(modelCells.end(), row.cells.begin(), row.cells.end());
        EXPECT_EQ(modelCells, c.modelCells);
        const auto remarks = std::count_if(report->remarkRows.begin(), report->remarkRows.end(),
                                           [](const PrintReport::Row& row) { return row.label == "語 189"; });
        EXPECT_EQ(remarks, c.remark ? 1 : 0);
        CloseAll();
    }
}

// A run leaves the screen on its last point, here Te -60 degC, below the suction limit of
// the model. An entry refused there gives its own message only and shows the held point
// again: the limit check does not pull the held value with a second message.
TEST_F(RepeatScreenTest, ARefusalAfterARunGivesOneMessage) {
    frmResin* resin = Open<frmResin>(kSingleStageScreen);
    ASSERT_NE(resin, nullptr);
    for (const auto& [list, entry] :
         {std::pair{resin->cboRef, "AMMONIA"}, {resin->cboSeri, "HA"}, {resin->cboCyl, "2"}})
        Choose(list, QString::fromLatin1(entry));
    WhenShown([](frmRepeat& d) {
        d.txtTcS->setText("35"), d.txtRpmS->setText("1000");
        d.txtTeS->setText("-15"), d.txtTeE->setText("-60"), d.txtTeD->setText("45");
        QTest::mouseClick(d.btnAct[0], Qt::LeftButton);
    });
    resin->mnuCalc->trigger();
    for (frmDResult* detail : DetailWindows()) detail->close();
    ASSERT_EQ(resin->state.Te, -60.0f);
    ASSERT_EQ(resin->txtTe->text(), "-60.0");
    const float pe = resin->state.Pe;
    const QString peText = resin->txtPe->text();
    resin->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(resin, 2000));
    const struct {
        const char* typed;
        const char* message;
    } entries[] = {{"-273.1", "語 253"}, {"40", "語 249"}};
    for (const auto& e : entries) {
        SCOPED_TRACE(e.typed);
        messages.shown.clear();
        resin->txtTe->setFocus(Qt::TabFocusReason);
        resin->txtTe->selectAll();
        QTest::keyClicks(resin->txtTe, QString::fromLatin1(e.typed));
        QTest::keyClick(resin->txtTe, Qt::Key_Return);
        std::vector<std::string> shown;
        for (const auto& m : messages.shown) shown.push_back(m.text);
        EXPECT_EQ(shown, std::vector<std::string>{e.message});
        EXPECT_EQ(resin->state.Te, -60.0f);
        EXPECT_EQ(resin->state.Pe, pe);
        EXPECT_EQ(resin->txtTe->text().toStdString(), "-60.0");
        EXPECT_EQ(resin->txtPe->text().toStdString(), peText.toStdString());
        for (const QLineEdit* box : {resin->txtTe, resin->txtPe})
            EXPECT_EQ(BoxTextColour(*box), QColor(0, 0, 0)) << box->objectName().toStdString();
    }
}

TEST_F(RepeatScreenTest, TheCompoundScreenVariesTheChosenMachine) {
    frmReSepa* sepa = Open<frmReSepa>(kCompoundScreen);
    ASSERT_NE(sepa, nullptr);
    const float high = sepa->state.RpmHigh;
    WhenShown([](frmRepeat& d) {
        EXPECT_FALSE(d.fraUnload->isHidden());
        EXPECT_TRUE(d.optHorL[0]->isChecked());
        d.txtRpmS->setText("1000");
        d.txtRpmE->setText("1200");
        d.optHorL[1]->setChecked(true);
        QTest::mouseClick(d.btnAct[0], Qt::LeftButton);
    });
    sepa->mnuCalc->trigger();
    EXPECT_EQ(sepa->state.PointCount, 2);
    const ResultArray& a = sepa->state.CompoundResultArray;
    EXPECT_EQ(a.At(CompoundRow::kSpeedLow, 1), 1200.0f);
    EXPECT_EQ(a.At(CompoundRow::kSpeedLow, 2), 1000.0f);
    EXPECT_EQ(a.At(CompoundRow::kSpeedHigh, 2), high);
    EXPECT_DOUBLE_EQ(rt::Val(sepa->txtRpmL->text().toStdString()), 1000);
    EXPECT_EQ(DetailWindows().size(), 1u);
}

TEST_F(RepeatScreenTest, ARightClickJustRightOfABoxOpensTheCalculatorOnIt) {
    frmResin* resin = Open<frmResin>(kSingleStageScreen);
    ASSERT_NE(resin, nullptr);
    recorded_.calculator = [] { App().gCalculatorText = "-30"; };
    WhenShown([](frmRepeat& d) {
        const QPoint corner = d.txtTeE->mapTo(&d, QPoint(d.txtTeE->width(), d.txtTeE->height() / 2));
        d.Form_MouseDown(Qt::RightButton, corner + QPoint(-5, 0));  // on the box itself
        EXPECT_EQ(d.txtTeE->text(), "");
        d.Form_MouseDown(Qt::LeftButton, corner + QPoint(5, 0));
        EXPECT_EQ(d.txtTeE->text(), "");
        d.Form_MouseDown(Qt::RightButton, corner + QPoint(5, 0));
        EXPECT_EQ(d.txtTeE->text(), "-30");
        EXPECT_EQ(d.txtTeD->text(), "");
        EXPECT_EQ(d.txtTeS->text().isEmpty(), false);
        QTest::mouseClick(d.btnAct[1], Qt::LeftButton);
    });
    resin->mnuCalc->trigger();
}

}  // namespace
}  // namespace verko::recip
