// The starting-torque command of the single-stage and single-unit two-stage screens and
// its window: refusals, the six torques of a fixed point in the three units, help and
// remark boxes, the report's torque block, print, and closing when the program moves on.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <functional>
#include <string>

#include "platform/appdata/formatting.h"
#include "platform/appdata/settings.h"
#include "platform/appdata/units.h"
#include "platform/services/print_surface.h"
#include "platform/testing/program_folder.h"
#include "platform/testing/qt_application.h"
#include "platform/testing/real_message_boxes.h"
#include "platform/testing/text_fits.h"
#include "recip/calc/curves/refrigerant_access.h"
#include "recip/calc/points/program_state.h"
#include "recip/calc/points/result_store.h"
#include "recip/calc/points/single_stage_point.h"
#include "recip/screens/frmReCom.h"
#include "recip/screens/frmResin.h"
#include "recip/screens/frmRstrq.h"
#include "recip/screens/screens.h"
#include "recip/screens/tests/screen_test_support.h"
#include "recip/shared_layers.h"
#include "refrigerant/testing/test_velmic.h"

namespace verko::recip {
namespace {

class TorqueWindowTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { verko::testing::TestApplication(); }
    void SetUp() override { testsupport::PrepareScreenTest(folder_.Path(), "GI"); }
    void TearDown() override {
        for (QWidget* window : QApplication::topLevelWidgets()) window->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        SetProgramFolder({});
        ResetProgramState();
    }

    template <typename Form>
    Form* Open(int which) {
        ShowCalculationScreen(which);
        return qobject_cast<Form*>(OpenCalculationScreen());
    }

    // The window after its command, with the remark box it shows once on opening.
    frmRstrq* Opened() {
        QCoreApplication::processEvents();
        frmRstrq* window = OpenTorqueWindow();
        if (!window) return nullptr;
        EXPECT_TRUE(QTest::qWaitForWindowActive(window, 2000));
        QCoreApplication::processEvents();
        EXPECT_EQ(messages.shown.size(), 1u) << "the remark box, once";
        if (!messages.shown.empty()) {
            EXPECT_EQ(messages.shown[0].title, "語 880");
            // Its legend names the six torques the table heads name, no others.
            QStringList legend, heads;
            for (const QString& line : QString::fromStdString(messages.shown[0].text).split("\r\n"))
                if (line.startsWith("    ")) legend << line.section('=', 0, 0).trimmed();
            for (std::size_t i = 7; i <= 12; ++i) heads << window->lblTrq[i]->text();
            legend.sort(), heads.sort();
            EXPECT_EQ(legend.join(' ').toStdString(), heads.join(' ').toStdString());
            EXPECT_NE(messages.shown[0].text.find("    ToL = 語 894\r\n    TbL = 語 895\r\n"),
                      std::string::npos);
        }
        messages.shown.clear();
        return window;
    }

    testsupport::RecordedServices recorded_;
    services::RecordingMessageService& messages = recorded_.messages;

  private:
    verko::testing::TempProgramFolder folder_;
};

TEST(TorqueRefusal, SeriesAndLanguage) {
    verko::testing::TempProgramFolder folder;
    testsupport::PrepareScreenTest(folder.Path());
    EXPECT_EQ(SingleStageTorqueRefusal("K", "Ejpn_Wusa_Pjpn_Upcg_Lfac"), "''K'' SERIES CAN'T BE CALCULATED ");
    EXPECT_EQ(SingleStageTorqueRefusal("K", "Ejpn_Wjpn_Pjpn_Upcg_Lfac"), "Ｋ型の計算は出来ません");
    EXPECT_EQ(SingleStageTorqueRefusal("HA", "Ejpn_Wusa_Pjpn_Upcg_Lfac"), "");
    for (const char* series : {"DV", "DVH", "DVX", "A", "B"})
        EXPECT_EQ(UnitTwoStageTorqueRefusal(series), "語 206") << series;
    for (const char* series : {"HA", "HB", "DVY"}) EXPECT_EQ(UnitTwoStageTorqueRefusal(series), "") << series;
    SetProgramFolder({});
    ResetProgramState();
}

TEST_F(TorqueWindowTest, FixedPointShowsItsTorquesInEachUnit) {
    auto* resin = Open<frmResin>(kSingleStageScreen);
    ASSERT_NE(resin, nullptr);
    // The torques of the screen's point, worked out apart from the window.
    SingleStageState expected = resin->state;
    PrepareSuctionAndDischarge(expected);
    SetSingleStageValveFlag({true, false, false}, expected);
    ASSERT_TRUE(CalcSingleStagePoint(Props(verko::testing::TestVelmic()), expected, 3, App().gEnvironmentText,
                                     expected.Sh, Program().gMinLoadPower));
    const ProgramState p = Program();
    Program().gTorqueTo = Program().gTorqueTb = Program().gTorqueToL = -1;

    resin->mnuRSTrq->trigger();
    frmRstrq* window = Opened();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->lblModelIndi->text().toStdString(), expected.ModelName);
    EXPECT_EQ(window->lblRefIndi->text().toStdString(), expected.Ref);
    EXPECT_EQ(window->lblTempUnit->text(), resin->cboTc->currentText().trimmed());
    EXPECT_EQ(window->lblTcIndi->text().toStdString(),
              FormatValueForUnit(*TempFromCelsius(window->lblTempUnit->text().toStdString(), expected.Tc),
                                 "Off", window->lblTempUnit->text().toStdString()));
    EXPECT_EQ(window->cboTrq->currentText(), "kgf.m") << "the GI unit system";
    EXPECT_FALSE(window->lblTrq[13]->isVisible());
    EXPECT_TRUE(resin->lblRTIndi->text().isEmpty()) << "the command clears the screen's results";

    const std::pair<QLabel*, float> torques[] = {
        {window->lblTo, p.gTorqueTo},   {window->lblTb, p.gTorqueTb}, {window->lblToL, p.gTorqueToL},
        {window->lblTbL, p.gTorqueTbL}, {window->lblTu, p.gTorqueTu}, {window->lblTf, p.gTorqueTf}};
    EXPECT_GT(p.gTorqueTo, 0.0f);
    for (const auto& [unit, factor] :
         {std::pair{"kgf.m", 1.0}, {"N.m", 9.80665}, {"lbf.ft", 7.232892184773199}}) {
        window->cboTrq->setCurrentText(unit);
        emit window->cboTrq->activated(window->cboTrq->currentIndex());
        for (const auto& [label, torque] : torques)
            EXPECT_EQ(label->text(), QString::number(RoundByMode(1, torque * factor, "Off"), 'g', 15))
                << unit << " " << label->objectName().toStdString();
    }
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(TorqueWindowTest, RefusedSeriesOpenNothing) {
    App().gEnvironmentText = "Ejpn_Wusa_Pjpn_Upcg_Lfac";
    auto* resin = Open<frmResin>(kSingleStageScreen);
    ASSERT_NE(resin, nullptr);
    resin->state.Seri = "K";
    resin->mnuRSTrq->trigger();
    QCoreApplication::processEvents();
    EXPECT_EQ(OpenTorqueWindow(), nullptr);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, "''K'' SERIES CAN'T BE CALCULATED ");
    messages.shown.clear();

    auto* recom = Open<frmReCom>(kUnitTwoStageScreen);
    ASSERT_NE(recom, nullptr);
    recom->state.Seri = "DV";
    recom->mnuRsTrq->trigger();
    QCoreApplication::processEvents();
    EXPECT_EQ(OpenTorqueWindow(), nullptr);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, "Text 206");
    messages.shown.clear();
}

TEST_F(TorqueWindowTest, MenusHelpPrintAndClosing) {
    auto* recom = Open<frmReCom>(kUnitTwoStageScreen);
    ASSERT_NE(recom, nullptr);
    recom->mnuRsTrq->trigger();
    frmRstrq* window = Opened();
    ASSERT_NE(window, nullptr);

    // The report's torque block: on with an information box, off silently.
    EXPECT_FALSE(window->mnuDetail->isChecked()) << "the screen load leaves it off";
    window->mnuDetail->trigger();
    EXPECT_EQ(Program().gTorqueDetail, "on");
    EXPECT_TRUE(window->mnuDetail->isChecked());
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, "語 856");
    EXPECT_EQ(messages.shown[0].title, "語 855");
    window->mnuDetail->trigger();
    EXPECT_EQ(Program().gTorqueDetail, "off");
    EXPECT_FALSE(window->mnuDetail->isChecked());
    EXPECT_EQ(messages.shown.size(), 1u);
    messages.shown.clear();

    // Help on the torque labels of the sketch and of the table.
    for (const auto& [index, text] :
         {std::pair{1, "語 890"}, {8, "語 891"}, {11, "語 892"}, {5, "語 893"}, {2, ""}}) {
        QTest::mouseClick(window->lblTrq[static_cast<std::size_t>(index)], Qt::LeftButton);
        if (*text == '\0') {
            EXPECT_TRUE(messages.shown.empty()) << index;
        } else {
            ASSERT_EQ(messages.shown.size(), 1u) << index;
            EXPECT_EQ(messages.shown[0].text, text) << index;
            EXPECT_EQ(messages.shown[0].title, "語 880") << index;
        }
        messages.shown.clear();
    }

    // Print: one page with the window drawn; the window as it was afterwards.
    window->cboTrq->setCurrentText("lbf.ft");
    window->mnuPrint->trigger();
    ASSERT_EQ(recorded_.printing.documents.size(), 1u);
    const auto& ops = recorded_.printing.documents[0]->ops;
    EXPECT_TRUE(std::any_of(ops.begin(), ops.end(), [](const services::PrintOp& op) {
        return op.kind == services::PrintOp::Kind::kWidget;
    }));
    EXPECT_EQ(window->lblTrq[13]->text(), "lbf.ft");
    EXPECT_TRUE(window->cboTrq->isVisible());
    EXPECT_FALSE(window->lblTrq[13]->isVisible());

    // A dialog of the program leaves it open; the calculation screen taking over closes it.
    QDialog dialog;
    dialog.show();
    dialog.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&dialog, 2000));
    QCoreApplication::processEvents();
    EXPECT_NE(OpenTorqueWindow(), nullptr);
    dialog.close();
    window->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(window, 2000));
    recom->activateWindow();
    (void)QTest::qWaitForWindowActive(recom, 2000);
    QCoreApplication::processEvents();
    EXPECT_EQ(OpenTorqueWindow(), nullptr);
    EXPECT_TRUE(messages.shown.empty()) << "no second remark box";
}

// The paper shows what the window holds, not where the focus is: the comment box with the
// focus and a text prints as it does without the focus, and has the focus back afterwards.
TEST_F(TorqueWindowTest, PrintShowsNoFocusFrameOrTextCursor) {
    auto* resin = Open<frmResin>(kSingleStageScreen);
    ASSERT_NE(resin, nullptr);
    resin->mnuRSTrq->trigger();
    frmRstrq* window = Opened();
    ASSERT_NE(window, nullptr);
    window->txtComment->setFocus();
    QTest::keyClicks(window->txtComment, "Plant 7");
    ASSERT_TRUE(window->txtComment->hasFocus());
    window->mnuPrint->trigger();
    EXPECT_TRUE(window->txtComment->hasFocus());
    window->txtComment->clearFocus();
    window->mnuPrint->trigger();

    const auto& documents = recorded_.printing.documents;
    ASSERT_EQ(documents.size(), 2u);
    const auto picture = [&](std::size_t i) {
        for (const services::PrintOp& op : documents[i]->ops)
            if (op.kind == services::PrintOp::Kind::kWidget) return op.image.argb;
        ADD_FAILURE() << "no picture printed";
        return std::vector<std::uint32_t>{};
    };
    EXPECT_FALSE(picture(0).empty());
    EXPECT_TRUE(picture(0) == picture(1)) << "the focus shows on paper";
}

// The unit list and the menus open popups, which are windows of their own: the torque
// window stays while they are open, and their entries do their work through them.
TEST_F(TorqueWindowTest, PopupsOfTheWindowLeaveItOpen) {
    // The program's own words, for the menus' access keys.
    testsupport::UseProgramWords();
    auto* resin = Open<frmResin>(kSingleStageScreen);
    ASSERT_NE(resin, nullptr);
    resin->mnuRSTrq->trigger();
    QCoreApplication::processEvents();
    QPointer<frmRstrq> window = OpenTorqueWindow();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowActive(window, 2000));
    QCoreApplication::processEvents();
    EXPECT_EQ(messages.shown.size(), 1u) << "the remark box";
    messages.shown.clear();
    // The popup is up and the window still stands.
    const auto stillOpenWith = [&](QWidget* popup) {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (!window || OpenTorqueWindow() != window) return false;
        EXPECT_TRUE(QTest::qWaitForWindowExposed(popup, 2000));
        return window && popup->isVisible();
    };

    // The unit list: open it and take "lbf.ft" with the keys, as a user does.
    EXPECT_EQ(window->cboTrq->currentText(), "kgf.m");
    const QString kgfTo = window->lblTo->text();
    window->cboTrq->showPopup();
    QWidget* list = window->cboTrq->view();
    ASSERT_TRUE(stillOpenWith(list->window())) << "the open unit list closed the window";
    QTest::keyClick(list, Qt::Key_Down);
    QTest::keyClick(list, Qt::Key_Down);
    QTest::keyClick(list, Qt::Key_Return);
    QCoreApplication::processEvents();
    ASSERT_EQ(OpenTorqueWindow(), window);
    EXPECT_EQ(window->cboTrq->currentText(), "lbf.ft");
    EXPECT_EQ(window->lblTo->text(),
              QString::number(RoundByMode(1, Program().gTorqueTo * 7.232892184773199, "Off"), 'g', 15));
    EXPECT_NE(window->lblTo->text(), kgfTo);

    // File by Alt+F, closed again with Escape.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window, 2000));
    QTest::keyClick(window, Qt::Key_F, Qt::AltModifier);
    ASSERT_TRUE(stillOpenWith(window->mnuFile)) << "the open File menu closed the window";
    QTest::keyClick(window->mnuFile, Qt::Key_Escape);
    QTest::keyClick(window->menuBar(), Qt::Key_Escape);
    QCoreApplication::processEvents();

    // The report's torque block through the Display menu: its first entry, with its
    // information box.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window, 2000));
    window->mnuDisplay->popup(window->mapToGlobal(QPoint(0, 0)));
    ASSERT_TRUE(stillOpenWith(window->mnuDisplay)) << "the open Display menu closed the window";
    QTest::keyClick(window->mnuDisplay, Qt::Key_Down);
    EXPECT_EQ(window->mnuDisplay->activeAction(), window->mnuDetail);
    QTest::keyClick(window->mnuDisplay, Qt::Key_Return);
    QCoreApplication::processEvents();
    ASSERT_EQ(OpenTorqueWindow(), window);
    EXPECT_EQ(Program().gTorqueDetail, "on");
    EXPECT_TRUE(window->mnuDetail->isChecked());
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, SubText(856));
    messages.shown.clear();

    // The calculation screen taking over still closes it.
    resin->activateWindow();
    (void)QTest::qWaitForWindowActive(resin, 2000);
    QCoreApplication::processEvents();
    EXPECT_EQ(OpenTorqueWindow(), nullptr);
}

// The window's own message boxes, shown for real, and printing to a PDF with its notice:
// the window stands through each of them.
TEST_F(TorqueWindowTest, ItsOwnMessageBoxesAndPrintingLeaveItOpen) {
    auto* resin = Open<frmResin>(kSingleStageScreen);
    ASSERT_NE(resin, nullptr);
    resin->mnuRSTrq->trigger();
    QPointer<frmRstrq> window = Opened();
    ASSERT_NE(window, nullptr);
    verko::testing::RealMessageBoxes boxes;
    services::QtPrintService pdf(true);
    services::ScopedPrintService printer(pdf);

    struct Case {
        const char* what;
        std::function<void()> open;
    } const cases[] = {
        {"help on To", [&] { QTest::mouseClick(window->lblTrq[1], Qt::LeftButton); }},
        {"torque block", [&] { window->mnuDetail->trigger(); }},
        {"remark", [&] { window->mnuRemark->trigger(); }},
        {"print", [&] { window->mnuPrint->trigger(); }},
    };
    bool openWhileShown = false;
    boxes.whileShown = [&](QMessageBox& box) {
        (void)QTest::qWaitForWindowActive(&box, 2000);
        QCoreApplication::processEvents();
        openWhileShown = window && OpenTorqueWindow() == window;
    };
    for (const Case& c : cases) {
        openWhileShown = false;
        boxes.seen.clear();
        c.open();
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // The box stands over the window it came from and is painted there.
        ASSERT_EQ(boxes.seen.size(), 1u) << c.what;
        EXPECT_EQ(boxes.seen[0].over, window.data()) << c.what;
        EXPECT_TRUE(boxes.seen[0].exposed) << c.what;
        EXPECT_GT(boxes.seen[0].colours, 2) << c.what << ": a box of one colour";
        EXPECT_TRUE(openWhileShown) << c.what;
        ASSERT_TRUE(window && OpenTorqueWindow() == window) << c.what;
    }
    EXPECT_EQ(Program().gTorqueDetail, "on");
    EXPECT_TRUE(messages.shown.empty()) << "every box went to the screen";
}

// The print of the window into a PDF file, as on a machine without a printer, in the program's
// words of both languages: the window drawn at the printer's resolution, so its lines stay
// sharp (no picture of the window on the page) and every text it shows is text a reader finds
// and copies, the unit chosen for the paper among them.
TEST_F(TorqueWindowTest, ThePrintDrawsTheWindowAtThePrintersResolutionWithItsTexts) {
    if (QStandardPaths::findExecutable("pdftotext").isEmpty() ||
        QStandardPaths::findExecutable("pdfimages").isEmpty())
        GTEST_SKIP() << "poppler's pdftotext and pdfimages are not installed";
    testsupport::UseProgramWords();
    const auto run = [](const QString& program, const QStringList& arguments) {
        QProcess process;
        process.start(program, arguments);
        process.waitForFinished(30000);
        return QString::fromUtf8(process.readAllStandardOutput());
    };
    // Blanks and line ends as one blank: the reader spaces words by where they stand.
    const auto oneBlank = [](QString text) {
        return text.replace(QRegularExpression(QStringLiteral("\\s+")), QStringLiteral(" ")).trimmed();
    };
    for (bool english : {false, true}) {
        const std::string where = english ? "en" : "ja";
        auto* resin = Open<frmResin>(kSingleStageScreen);
        ASSERT_NE(resin, nullptr);
        if (resin->mnuUSIndi->isChecked() != english) resin->mnuUSIndi->trigger();
        resin->mnuRSTrq->trigger();
        QCoreApplication::processEvents();
        frmRstrq* window = OpenTorqueWindow();
        ASSERT_NE(window, nullptr) << where;
        ASSERT_TRUE(QTest::qWaitForWindowActive(window, 2000));
        QCoreApplication::processEvents();
        window->cboTrq->setCurrentText("lbf.ft");
        emit window->cboTrq->activated(window->cboTrq->currentIndex());
        for (const auto& entry : std::filesystem::directory_iterator(ProgramFolder()))
            if (entry.path().extension() == ".pdf") std::filesystem::remove(entry.path());

        QStringList shown;  // the texts of the window on paper: the unit label in the list's place
        window->lblTrq[13]->setText(window->cboTrq->currentText());
        for (QLabel* label : window->centralWidget()->findChildren<QLabel*>())
            if ((label->isVisibleTo(window) || label == window->lblTrq[13]) && label != window->lblEdition &&
                !label->text().trimmed().isEmpty())
                shown << oneBlank(label->text());
        ASSERT_TRUE(shown.contains(window->lblModelIndi->text())) << where;
        ASSERT_TRUE(shown.contains(QStringLiteral("lbf.ft"))) << where;

        {
            services::QtPrintService pdf(true);
            services::ScopedPrintService printer(pdf);
            window->mnuPrint->trigger();
        }
        std::filesystem::path file;
        for (const auto& entry : std::filesystem::directory_iterator(ProgramFolder()))
            if (entry.path().extension() == ".pdf") file = entry.path();
        ASSERT_FALSE(file.empty()) << where;
        const QString path = QString::fromStdString(file.string());

        const QString text = oneBlank(run("pdftotext", {"-raw", path, "-"}));
        for (const QString& expected : shown)
            EXPECT_TRUE(text.contains(expected)) << where << " " << expected.toStdString() << "\n"
                                                 << text.toStdString();
        // pdfimages lists each picture of the page, its size in pixels from the third line.
        const QStringList images = run("pdfimages", {"-list", path}).split('\n').mid(2);
        for (const QString& line : images) {
            const QStringList fields = line.simplified().split(' ');
            if (fields.size() < 5) continue;
            EXPECT_FALSE(fields[3].toInt() >= window->centralWidget()->width() / 2 &&
                         fields[4].toInt() >= window->centralWidget()->height() / 2)
                << where << " a picture of the window: " << line.toStdString();
        }
        messages.shown.clear();
        for (QWidget* open : QApplication::topLevelWidgets()) open->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// Every pixel a label paints (its text), in the coordinates of `area`.
std::vector<QPoint> InkOf(QLabel& label, const QWidget& area) {
    const QImage picture = label.grab().toImage();
    const QRgb background = label.palette().color(QPalette::Window).rgb();
    const QPoint at = label.mapTo(&area, QPoint(0, 0));
    std::vector<QPoint> ink;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if (picture.pixel(x, y) != background) ink.push_back(at + QPoint(x, y));
    return ink;
}

// Every text of the window whole and clear of the others and of the sketch's lines, and
// each temperature's unit on the row of its value, in the program's words of both
// languages.
TEST_F(TorqueWindowTest, EveryTextIsWholeAndApartInBothLanguages) {
    testsupport::UseProgramWords();
    for (bool english : {false, true}) {
        auto* resin = Open<frmResin>(kSingleStageScreen);
        ASSERT_NE(resin, nullptr);
        if (resin->mnuUSIndi->isChecked() != english) resin->mnuUSIndi->trigger();
        messages.shown.clear();
        resin->mnuRSTrq->trigger();
        QCoreApplication::processEvents();
        frmRstrq* window = OpenTorqueWindow();
        ASSERT_NE(window, nullptr);
        const std::string where = english ? "frmRstrq en" : "frmRstrq ja";
        QWidget& client = *window->centralWidget();
        verko::testing::ExpectTextsFit(client, where);

        // Texts against each other and against the lists and boxes.
        std::vector<std::pair<QWidget*, QRect>> drawn;
        for (QWidget* w : client.findChildren<QWidget*>()) {
            if (!w->isVisibleTo(window)) continue;
            if (auto* label = qobject_cast<QLabel*>(w)) {
                QRect ink;
                for (const QPoint& p : InkOf(*label, client)) ink |= QRect(p, QSize(1, 1));
                if (!ink.isNull()) drawn.emplace_back(w, ink);
            } else if (qobject_cast<QComboBox*>(w) || qobject_cast<QLineEdit*>(w)) {
                drawn.emplace_back(w, QRect(w->mapTo(&client, QPoint(0, 0)), w->size()));
            }
        }
        for (std::size_t i = 0; i < drawn.size(); ++i)
            for (std::size_t j = i + 1; j < drawn.size(); ++j)
                EXPECT_FALSE(drawn[i].second.intersects(drawn[j].second))
                    << where << " " << drawn[i].first->objectName().toStdString() << " runs into "
                    << drawn[j].first->objectName().toStdString();

        // The sketch's lines alone, against every text that lies over them.
        auto* sketch = client.findChild<QWidget*>("picTorque");
        ASSERT_NE(sketch, nullptr);
        const QImage lines = sketch->grab().toImage();
        const QRgb paper = lines.pixel(lines.width() - 1, 0);
        const QPoint sketchAt = sketch->mapTo(&client, QPoint(0, 0));
        for (QLabel* label : client.findChildren<QLabel*>()) {
            if (!label->isVisibleTo(window)) continue;
            int crossings = 0;
            for (const QPoint& p : InkOf(*label, client))
                crossings += lines.rect().contains(p - sketchAt) && lines.pixel(p - sketchAt) != paper;
            EXPECT_EQ(crossings, 0) << where << " " << label->objectName().toStdString() << " "
                                    << label->text().toStdString() << " lies on the sketch's lines";
        }

        // One temperature unit, shown on the row of each temperature.
        const QString unit = resin->cboTc->currentText().trimmed();
        for (QLabel* value : {window->lblTcIndi, window->lblTeIndi}) {
            bool beside = false;
            for (QLabel* label : client.findChildren<QLabel*>())
                beside = beside ||
                         (label->isVisibleTo(window) && label->text() == unit && label->x() > value->x() &&
                          label->geometry().center().y() == value->geometry().center().y());
            EXPECT_TRUE(beside) << where << " no " << unit.toStdString() << " beside "
                                << value->objectName().toStdString();
        }
        messages.shown.clear();
        for (QWidget* open : QApplication::topLevelWidgets()) open->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

}  // namespace
}  // namespace verko::recip
