// The detail window and the print command of the three calculation screens, on a point
// each screen calculates: the grid as the report file has it, copy, the title written into
// the report before printing, and the printed report as a PDF file.
#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QStyle>
#include <QTableWidget>
#include <QTest>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "platform/appdata/settings.h"
#include "platform/appdata/words.h"
#include "platform/services/clipboard.h"
#include "platform/services/message_service.h"
#include "platform/services/print_surface.h"
#include "platform/testing/full_disk_prints.h"
#include "platform/testing/links.h"
#include "platform/testing/program_folder.h"
#include "platform/testing/qt_application.h"
#include "platform/testing/real_message_boxes.h"
#include "platform/testing/text_fits.h"
#include "recip/calc/points/program_state.h"
#include "recip/calc/qt/report_print.h"
#include "recip/screens/calculation_screen.h"
#include "recip/screens/dialog_handoffs.h"
#include "recip/screens/frmDResult.h"
#include "recip/screens/screens.h"
#include "recip/screens/tests/screen_test_support.h"
#include "recip/screens/two_stage_screen.h"
#include "recip/shared_layers.h"
#include "refrigerant/testing/test_velmic.h"

namespace verko::recip {
namespace {

namespace fs = std::filesystem;

constexpr const char* kScreenNames[] = {"frmResin", "frmReCom", "frmReSepa"};

class DetailWindowTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { verko::testing::TestApplication(); }

    void SetUp() override {
        testsupport::PrepareScreenTest(folder_.Path());
        Program().gVersionText = "4.1";
        Program().gVersionDate = "2026/01/01";
    }

    void TearDown() override {
        for (QWidget* window : QApplication::topLevelWidgets()) window->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        SetProgramFolder({});
        ResetProgramState();
    }

    // Opens the screen and calculates its default point.
    CalculationScreenForm* Calculated(int which) {
        ShowCalculationScreen(which);
        auto* screen = qobject_cast<CalculationScreenForm*>(OpenCalculationScreen());
        EXPECT_NE(screen, nullptr);
        if (!screen) return nullptr;
        QTest::mouseClick(screen->cmdCalc, Qt::LeftButton);
        messages.shown.clear();  // limit warnings of the default point are not the matter here
        EXPECT_TRUE(screen->cmdIndi->isEnabled()) << kScreenNames[which];
        return screen;
    }

    static std::vector<frmDResult*> DetailWindows() {
        std::vector<frmDResult*> windows;
        for (QWidget* window : QApplication::topLevelWidgets())
            if (auto* detail = qobject_cast<frmDResult*>(window); detail && detail->isVisible())
                windows.push_back(detail);
        return windows;
    }

    static fs::path ReportPath() { return ProgramFolder() / "datarres.tmp"; }
    static std::string ReadWhole(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    static std::vector<std::string> ReportFileLines() { return ReportLines(ReadWhole(ReportPath())); }

    testsupport::RecordedServices recorded_;
    services::RecordingMessageService& messages = recorded_.messages;

  private:
    verko::testing::TempProgramFolder folder_;
};

std::vector<std::string> Fields(const std::string& line) {
    std::vector<std::string> fields;
    std::size_t start = 0;
    for (;;) {
        const std::size_t tab = line.find('\t', start);
        fields.push_back(line.substr(start, tab == std::string::npos ? std::string::npos : tab - start));
        if (tab == std::string::npos) return fields;
        start = tab + 1;
    }
}

TEST_F(DetailWindowTest, EachScreensDetailWindowShowsItsReport) {
    for (int which : {0, 1, 2}) {
        SCOPED_TRACE(kScreenNames[which]);
        CalculationScreenForm* screen = Calculated(which);
        ASSERT_NE(screen, nullptr);
        const std::vector<std::string> lines = ReportFileLines();
        const auto data = std::find(lines.begin(), lines.end(), "<Data>");
        ASSERT_NE(data, lines.end());

        QTest::mouseClick(screen->cmdIndi, Qt::LeftButton);
        std::vector<frmDResult*> windows = DetailWindows();
        ASSERT_EQ(windows.size(), 1u);
        frmDResult& detail = *windows[0];
        const QTableWidget& grid = *detail.grdDResult;
        EXPECT_EQ(detail.windowTitle().toStdString(), lines[1]);
        EXPECT_TRUE(detail.txtTitle->toPlainText().isEmpty()) << "the writers leave an empty title";

        std::size_t widest = 0;
        for (auto it = data + 1; it != lines.end(); ++it) widest = std::max(widest, Fields(*it).size());
        ASSERT_EQ(grid.columnCount(), static_cast<int>(widest));
        ASSERT_EQ(grid.rowCount(), static_cast<int>(lines.end() - data - 1));
        EXPECT_EQ(grid.horizontalHeaderItem(0)->text(), "A");
        EXPECT_EQ(grid.horizontalHeaderItem(2)->text(), "C");
        EXPECT_EQ(grid.verticalHeaderItem(2)->text(), " 3");
        // Model row and its point cell; the remarks marker row stays empty.
        const std::vector<std::string> model = Fields(*(data + 3));
        for (std::size_t c = 0; c < model.size(); ++c)
            EXPECT_EQ(grid.item(2, static_cast<int>(c))->text().toStdString(), model[c]) << "column " << c;
        const int remarksRow = static_cast<int>(std::find(data, lines.end(), "<Remarks>") - data - 1);
        EXPECT_EQ(grid.item(remarksRow, 0), nullptr);
        EXPECT_EQ(grid.item(0, 0)->textAlignment() & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
        EXPECT_EQ(grid.item(2, 2)->textAlignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
        EXPECT_EQ(grid.horizontalScrollBarPolicy(),
                  widest + 1 > 4 ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);

        // Copy of two rows of three cells (the third and fourth rows of the data).
        detail.grdDResult->clearSelection();
        detail.grdDResult->setRangeSelected(QTableWidgetSelectionRange(2, 0, 3, 2), true);
        detail.mnuCopyItem->trigger();
        ASSERT_FALSE(recorded_.clipboard.texts.empty());
        const std::vector<std::string> row3 = Fields(*(data + 3)), row4 = Fields(*(data + 4));
        const auto cell = [](const std::vector<std::string>& row, std::size_t c) {
            return c < row.size() ? row[c] : std::string();
        };
        EXPECT_EQ(recorded_.clipboard.texts.back(), cell(row3, 0) + "\t" + cell(row3, 1) + "\t" +
                                                        cell(row3, 2) + "\r\n" + cell(row4, 0) + "\t" +
                                                        cell(row4, 1) + "\t" + cell(row4, 2));
        detail.close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(messages.shown.empty()) << messages.shown.front().text;
    }
}

// One label serves the refrigerant flow of every block of the two-stage reports (intercooler,
// gas cooler, oil coolers, side load): it names none of them, in either language, as each
// block has its heading above it.
TEST_F(DetailWindowTest, TheRefrigerantFlowLabelNamesNoBlock) {
    testsupport::UseProgramWords();
    const char* blockNames[] = {"Intercooler", "intercooler", "Oil cooler",  "oil cooler",
                                "gas cool",    "Side load",   "side load",   "中間冷却",
                                "油冷却",      "ガス冷却",    "サイドロード"};
    for (bool english : {false, true}) {
        ShowCalculationScreen(2);
        auto* screen = qobject_cast<TwoStageScreenForm*>(OpenCalculationScreen());
        ASSERT_NE(screen, nullptr);
        if (screen->mnuUSIndi->isChecked() != english) screen->mnuUSIndi->trigger();
        screen->mnuOilCoolerType[1]->trigger();  // direct expansion on both machines
        QTest::mouseClick(screen->cmdCalc, Qt::LeftButton);
        messages.shown.clear();
        const std::string flow = MainText(163);
        int rows = 0;
        for (const std::string& line : ReportFileLines())
            if (Fields(line)[0] == flow) ++rows;
        EXPECT_GE(rows, 4) << "two rows for each oil cooler at least";
        for (const char* block : blockNames) EXPECT_EQ(flow.find(block), std::string::npos) << flow;
        screen->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// The notice of a print (no printer: where the PDF file went) is a real box standing over the
// detail window that printed, and painted there.
TEST_F(DetailWindowTest, ThePrintNoticeStandsOverTheWindowAndIsPainted) {
    CalculationScreenForm* screen = Calculated(0);
    ASSERT_NE(screen, nullptr);
    QTest::mouseClick(screen->cmdIndi, Qt::LeftButton);
    ASSERT_EQ(DetailWindows().size(), 1u);
    frmDResult* detail = DetailWindows()[0];
    ASSERT_TRUE(QTest::qWaitForWindowActive(detail, 2000));
    services::QtPrintService pdf(true);
    services::ScopedPrintService printer(pdf);
    verko::testing::RealMessageBoxes boxes;
    detail->mnuPrint->trigger();
    ASSERT_EQ(boxes.seen.size(), 1u);
    EXPECT_EQ(boxes.seen[0].over, detail);
    EXPECT_TRUE(boxes.seen[0].exposed);
    EXPECT_GT(boxes.seen[0].colours, 2) << "a box of one colour";
}

TEST_F(DetailWindowTest, PrintWritesTheTitleOnceEveryTime) {
    CalculationScreenForm* screen = Calculated(0);
    ASSERT_NE(screen, nullptr);
    QTest::mouseClick(screen->cmdIndi, Qt::LeftButton);
    ASSERT_EQ(DetailWindows().size(), 1u);
    frmDResult& detail = *DetailWindows()[0];
    struct Case {
        const char* typed;
        std::vector<std::string> titleLines;
    };
    const Case cases[] = {{"Plant 7", {"Plant 7"}},
                          {"Other title", {"Other title"}},
                          {"First\nSecond", {"First", "Second"}},
                          {"First\nSecond", {"First", "Second"}}};
    std::size_t printed = 0;
    for (const Case& c : cases) {
        detail.txtTitle->setPlainText(QString::fromUtf8(c.typed));
        detail.mnuPrint->trigger();
        const std::vector<std::string> lines = ReportFileLines();
        const auto data = std::find(lines.begin(), lines.end(), "<Data>");
        EXPECT_EQ(std::vector<std::string>(lines.begin() + 3, data), c.titleLines) << c.typed;
        ASSERT_EQ(recorded_.printing.documents.size(), ++printed) << c.typed;
        EXPECT_TRUE(recorded_.printing.documents.back()->ended);
    }
    EXPECT_FALSE(fs::exists(ProgramFolder() / "ResuOld.dat"));
    // A window opened now reads the title back.
    QTest::mouseClick(screen->cmdIndi, Qt::LeftButton);
    bool found = false;
    for (frmDResult* window : DetailWindows())
        found = found || window->txtTitle->toPlainText() == "\nFirst\nSecond";
    EXPECT_TRUE(found);
    EXPECT_TRUE(messages.shown.empty()) << messages.shown.front().text;
}

TEST_F(DetailWindowTest, UnreadableReportsAndARefusedCopyLeaveTheProgramRunning) {
    CalculationScreenForm* screen = Calculated(0);
    ASSERT_NE(screen, nullptr);
    const std::string good = ReadWhole(ReportPath());
    for (const char* content : {"", "m\r\nc\r\nv\r\n\r\nno data\r\n"}) {
        if (*content)
            std::ofstream(ReportPath(), std::ios::binary) << content;
        else
            fs::remove(ReportPath());
        QTest::mouseClick(screen->cmdIndi, Qt::LeftButton);
        EXPECT_TRUE(DetailWindows().empty()) << content;
        ASSERT_EQ(messages.shown.size(), 1u) << content;
        EXPECT_EQ(messages.shown[0].text, "詳細出力エラー");
        messages.shown.clear();
    }
    EXPECT_EQ(recorded_.endRequests, 0);

    std::ofstream(ReportPath(), std::ios::binary) << good;
    QTest::mouseClick(screen->cmdIndi, Qt::LeftButton);
    ASSERT_EQ(DetailWindows().size(), 1u);
    recorded_.clipboard.refuse = true;
    DetailWindows()[0]->mnuCopyItem->trigger();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, "語 351");
    EXPECT_EQ(messages.shown[0].title, "語 350");
    EXPECT_EQ(DetailWindows().size(), 1u);
    EXPECT_EQ(recorded_.endRequests, 0);
    messages.shown.clear();

    DetailWindows()[0]->mnuExitItem->trigger();
    EXPECT_EQ(recorded_.endRequests, 1) << "Exit of a detail window ends the program";
}

// The report file behind a link of another user is never written through: a calculation,
// and Print with a title, leave the file it leads to as it was and say which file and why.
TEST_F(DetailWindowTest, AReportFileBehindALinkOfAnotherUserIsNotWrittenThrough) {
    CalculationScreenForm* screen = Calculated(0);
    ASSERT_NE(screen, nullptr);
    QTest::mouseClick(screen->cmdIndi, Qt::LeftButton);
    ASSERT_EQ(DetailWindows().size(), 1u);
    frmDResult& detail = *DetailWindows()[0];
    const fs::path elsewhere = ProgramFolder() / "elsewhere";
    fs::create_directory(elsewhere);
    const std::optional<fs::path> theirs = verko::testing::LinkOfAnotherUser(elsewhere);
    if (!theirs) GTEST_SKIP() << "no link of another user on this system";
    // Where the test can fill the linked file, it holds a report the detail window can title.
    const bool ownTarget = ::geteuid() == 0;
    if (ownTarget) fs::copy_file(ReportPath(), fs::canonical(*theirs), fs::copy_options::overwrite_existing);
    const std::string kept = ReadWhole(*theirs);
    fs::remove(ReportPath());
    fs::create_symlink(*theirs, ReportPath());
    const auto refused = [&](const char* what) {
        SCOPED_TRACE(what);
        ASSERT_EQ(recorded_.problems.size(), 1u);
        const std::string& message = recorded_.problems[0].message;
        EXPECT_NE(message.find("datarres.tmp"), std::string::npos) << message;
        EXPECT_NE(message.find("ほかのユーザーのリンク"), std::string::npos)
            << message;  // the display language
        EXPECT_TRUE(fs::is_symlink(ReportPath()));
        EXPECT_EQ(ReadWhole(*theirs), kept);
        recorded_.problems.clear();
    };

    QTest::mouseClick(screen->cmdCalc, Qt::LeftButton);
    refused("calculation");
    if (!ownTarget) return;
    messages.shown.clear();
    detail.txtTitle->setPlainText("Plant 7");
    detail.mnuPrint->trigger();
    refused("print with a title");
    EXPECT_TRUE(messages.shown.empty()) << messages.shown.front().text;
    EXPECT_TRUE(recorded_.printing.documents.empty()) << "nothing is printed without its title";
}

TEST_F(DetailWindowTest, EnterOnTheSingleStageDetailButtonOpensAWindow) {
    CalculationScreenForm* screen = Calculated(0);
    ASSERT_NE(screen, nullptr);
    screen->activateWindow();
    screen->cmdIndi->setFocus();
    QTest::keyClick(screen->cmdIndi, Qt::Key_Return);
    EXPECT_EQ(DetailWindows().size(), 1u);
    EXPECT_TRUE(screen->cmdIndi->isEnabled()) << "the key does not make the results stale";
}

// The report of each screen printed into a PDF file as on a machine without a printer.
TEST_F(DetailWindowTest, EachScreensPrintGoesToAPdfFile) {
    if (QProcess::execute("pdftotext", {"-v"}) < 0) GTEST_SKIP() << "pdftotext is not installed";
    services::QtPrintService pdf(true);
    for (int which : {0, 1, 2}) {
        SCOPED_TRACE(kScreenNames[which]);
        CalculationScreenForm* screen = Calculated(which);
        ASSERT_NE(screen, nullptr);
        const std::vector<std::string> lines = ReportFileLines();
        const auto data = std::find(lines.begin(), lines.end(), "<Data>");
        ASSERT_NE(data, lines.end());
        for (const auto& entry : fs::directory_iterator(ProgramFolder()))
            if (entry.path().extension() == ".pdf") fs::remove(entry.path());

        services::ScopedPrintService installed(pdf);
        QTest::mouseClick(screen->cmdPrint, Qt::LeftButton);
        fs::path file;
        for (const auto& entry : fs::directory_iterator(ProgramFolder()))
            if (entry.path().extension() == ".pdf") file = entry.path();
        ASSERT_FALSE(file.empty());
        ASSERT_EQ(messages.shown.size(), 1u) << "where the file went";
        messages.shown.clear();

        QProcess info;
        info.start("pdfinfo", {QString::fromStdString(file.string())});
        ASSERT_TRUE(info.waitForFinished(30000));
        const QString infoText = QString::fromUtf8(info.readAllStandardOutput());
        const QRegularExpressionMatch pagesLine = QRegularExpression("Pages:\\s+(\\d+)\\n").match(infoText);
        ASSERT_TRUE(pagesLine.hasMatch()) << infoText.toStdString();
        const int pages = pagesLine.captured(1).toInt();
        // The reports of one point fit across; the two-stage ones run down a second page.
        EXPECT_EQ(pages, which == 0 ? 1 : 2);

        QProcess text;
        text.start("pdftotext", {"-layout", QString::fromStdString(file.string()), "-"});
        ASSERT_TRUE(text.waitForFinished(30000));
        const std::string printedText = QString::fromUtf8(text.readAllStandardOutput()).toStdString();
        for (const std::string& expected :
             {lines[1], std::string("語 509"), std::string("語 510"), std::string("語 508"),
              std::string("語 511 語 512 4.1"), Fields(*(data + 3))[2], Fields(*(data + 4))[2]})
            EXPECT_NE(printedText.find(expected), std::string::npos) << expected << "\n" << printedText;
        // Every footer's page text (the text tool drops the blank before a number).
        const QString all = QString::fromStdString(printedText);
        for (int page = 1; page <= pages; ++page)
            EXPECT_TRUE(all.contains(QRegularExpression(QString("\\b%1\\s*/\\s*%2\\b").arg(page).arg(pages))))
                << "page " << page;
    }
}

// Whatever room the disk has, the Print button ends either with the whole PDF file, whose
// text holds the model and the version as printed, or with the print-failed message and the
// system's reason, and no file (nor its temporary) stays that the message would call saved:
// also where the printer's file fits and the text that follows it does not.
TEST_F(DetailWindowTest, APrintOnAFullDiskSavesTheWholeFileOrFailsAndLeavesNoFile) {
    if (QProcess::execute("pdftotext", {"-v"}) < 0) GTEST_SKIP() << "pdftotext is not installed";
    CalculationScreenForm* screen = Calculated(0);
    ASSERT_NE(screen, nullptr);
    const std::vector<std::string> lines = ReportFileLines();
    const auto data = std::find(lines.begin(), lines.end(), "<Data>");
    ASSERT_GT(lines.end() - data, 3);
    const std::string model = Fields(*(data + 3))[1];  // the model row: label, model, no unit
    ASSERT_FALSE(model.empty());
    services::QtPrintService pdf(true);
    services::ScopedPrintService installed(pdf);
    verko::testing::ExpectWholePdfOrFailureAtEveryRoom(
        ProgramFolder(), messages, [&] { QTest::mouseClick(screen->cmdPrint, Qt::LeftButton); },
        {model, "語 511 語 512 4.1"});
}

// Every text of the grid shown whole (labels, remark lines and the rows of the remarks that
// carry a value), in the program's words of both languages: on the report of each screen with
// every optional block, and on a report holding every label and remark line the writers use.
TEST_F(DetailWindowTest, EveryTextOfTheGridIsWholeInBothLanguages) {
    testsupport::UseProgramWords();
    const auto expectWhole = [&](const std::string& where) {
        const std::vector<frmDResult*> windows = DetailWindows();
        ASSERT_EQ(windows.size(), 1u) << where;
        verko::testing::ExpectGridTextsFit(*windows[0]->grdDResult, where);
        windows[0]->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    };
    for (bool english : {false, true}) {
        const std::string language = english ? " en" : " ja";
        for (int which : {0, 1, 2}) {
            ShowCalculationScreen(which);
            auto* screen = qobject_cast<CalculationScreenForm*>(OpenCalculationScreen());
            ASSERT_NE(screen, nullptr);
            if (screen->mnuUSIndi->isChecked() != english) screen->mnuUSIndi->trigger();
            screen->mnuEv->trigger();
            Program().gTorqueDetail = "on";
            QTest::mouseClick(screen->cmdCalc, Qt::LeftButton);
            messages.shown.clear();
            QTest::mouseClick(screen->cmdIndi, Qt::LeftButton);
            expectWhole(kScreenNames[which] + language);
        }

        // One point with every label (a value beside it) and every remark line.
        std::string report = "m\r\nc\r\nv\r\n\r\n<Data>\r\n";
        const auto text = [](int n) {
            return appdata::FindMessageEntry(App().gMainWordsFile, static_cast<std::int16_t>(n));
        };
        for (int n = 103; n <= 165; ++n)
            if (text(n)) report += *text(n) + "\t[kW]\t1.00\r\n";
        report += "<Remarks>\r\n" + SubText(850) + "\r\n";
        for (int n = 170; n <= 206; ++n)
            if (text(n)) report += *text(n) + "\r\n";
        std::ofstream(ReportPath(), std::ios::binary) << report;
        ShowResultsWindow();
        expectWhole("every label" + language);
    }
    EXPECT_TRUE(messages.shown.empty()) << messages.shown.front().text;
}

}  // namespace
}  // namespace verko::recip
