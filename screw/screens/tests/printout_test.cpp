// Printouts of the calculation screens on a machine without a printer: the Print button
// writes a PDF file, which is read back with poppler's pdfinfo and pdftotext as whoever opens
// it would: how many pages, what each page holds, and the text a reader copies or searches.

#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTest>
#include <QXmlStreamReader>
#include <set>

#include "platform/services/print_surface.h"
#include "platform/testing/full_disk_prints.h"
#include "screw/calc/language_texts.h"
#include "screw/calc/qt/result_print.h"
#include "screw/screens/frmCalc.h"
#include "screw/screens/frmDResult.h"
#include "screw/screens/tests/screw_screen_fixture.h"

namespace verko::screw::testing {
namespace {

namespace fs = std::filesystem;

std::string Output(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(60000)) return {};
    return process.readAllStandardOutput().toStdString();
}

// Runs of blanks as one blank: the text tool spaces words by where they stand on the page.
std::string OneBlank(const std::string& text) {
    return QString::fromStdString(text)
        .replace(QRegularExpression(QStringLiteral("[ \\t]+")), QStringLiteral(" "))
        .toStdString();
}

// A word as pdftotext finds it on a page: its text and its box in points.
struct PdfWord {
    std::string text;
    double xMin = 0, yMin = 0, xMax = 0, yMax = 0;
};

// The words of each page of a PDF file, read with pdftotext -bbox-layout.
std::vector<std::vector<PdfWord>> PdfWords(const QString& path) {
    QXmlStreamReader xml(QByteArray::fromStdString(Output("pdftotext", {"-bbox-layout", path, "-"})));
    std::vector<std::vector<PdfWord>> pages;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement) continue;
        if (xml.name() == QStringLiteral("page")) pages.emplace_back();
        if (xml.name() != QStringLiteral("word") || pages.empty()) continue;
        const QXmlStreamAttributes a = xml.attributes();
        PdfWord word;
        word.xMin = a.value(QStringLiteral("xMin")).toDouble();
        word.yMin = a.value(QStringLiteral("yMin")).toDouble();
        word.xMax = a.value(QStringLiteral("xMax")).toDouble();
        word.yMax = a.value(QStringLiteral("yMax")).toDouble();
        word.text = xml.readElementText().toStdString();
        pages.back().push_back(std::move(word));
    }
    return pages;
}

// Two words stand on one line when their boxes share most of their height.
bool OnOneLine(const PdfWord& a, const PdfWord& b) {
    const double shared = std::min(a.yMax, b.yMax) - std::max(a.yMin, b.yMin);
    return shared > 0.5 * std::min(a.yMax - a.yMin, b.yMax - b.yMin);
}

class PrintoutTest : public ScrewScreenTest {
  protected:
    void SetUp() override {
        ScrewScreenTest::SetUp();
        HeldLoopRanges() = LoopRanges{};
        InstallDetailResultWindow(State());
        RemovePdfFiles();
    }
    void TearDown() override {
        SetLoopDialogDriver({});
        RemovePdfFiles();
        ScrewScreenTest::TearDown();
        SetResultWindowFactory({});
    }

    static bool ToolsMissing() {
        return QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty() ||
               QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty();
    }

    // The environment the launcher writes for an ordinary user of the display language.
    void Edition(const char* language) {
        WriteFile("dataenv.dat", std::string("Ejpn_") + language + "_Pjpn_Upcg_Lfac\r\nVERKON 4.11p\r\n");
    }

    // The single-stage screen's default point, calculated by Enter in a box.
    CalcScreen* DefaultPoint() {
        CalcScreen* screen = Open(3);
        if (screen) QTest::keyClick(screen->Box("txtTc"), Qt::Key_Return);
        return screen;
    }

    // A loop set in the loop-range dialog; the screen calculates it when the dialog closes.
    void Loop(CalcScreen* screen, const char* tcInterval, const char* teInterval, const char* teMax = "0",
              const char* teMin = "-20") {
        DriveLoop({{"txtTcMax", "40"},
                   {"txtTcMin", "30"},
                   {"txtTcInt", tcInterval},
                   {"txtTeMax", teMax},
                   {"txtTeMin", teMin},
                   {"txtTeInt", teInterval}});
        screen->Item("mnuCalc")->trigger();
    }

    // Presses Print; the PDF file it wrote, empty when there is none.
    fs::path PrintPdf(CalcScreen* screen) {
        services::QtPrintService pdf(true);
        services::ScopedPrintService installed(pdf);
        messages.shown.clear();
        screen->controls.Get<QPushButton>("cmdPrint")->click();
        fs::path file;
        for (const auto& entry : fs::directory_iterator(folder_))
            if (entry.path().extension() == ".pdf") file = entry.path();
        EXPECT_FALSE(file.empty()) << "no PDF file";
        EXPECT_EQ(messages.shown.size(), 1u) << "where the file went";
        return file;
    }

    // Presses Print; the text of each page of the PDF file it wrote, and the page count that
    // pdfinfo reads.
    std::vector<std::string> PrintedPages(CalcScreen* screen, int* pdfPages = nullptr) {
        const fs::path file = PrintPdf(screen);
        if (file.empty()) return {};
        const QString path = QString::fromStdString(file.string());
        if (pdfPages) {
            const QRegularExpressionMatch pages =
                QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)"))
                    .match(QString::fromStdString(Output("pdfinfo", {path})));
            *pdfPages = pages.hasMatch() ? pages.captured(1).toInt() : -1;
        }
        const std::string text = Output("pdftotext", {"-layout", path, "-"});
        std::vector<std::string> pages;
        for (std::size_t from = 0, feed; (feed = text.find('\f', from)) != std::string::npos; from = feed + 1)
            pages.push_back(OneBlank(text.substr(from, feed - from)));
        fs::remove(file);
        return pages;
    }

    // The lines of the result file after "IS", each split at its TABs.
    std::vector<std::vector<std::string>> TableLines() const {
        std::vector<std::vector<std::string>> lines;
        for (const QString& line :
             QString::fromStdString(ReadFile("datasres.tmp")).split(QStringLiteral("\r\n"))) {
            if (line == QStringLiteral("IS") || line.isEmpty()) continue;
            lines.emplace_back();
            for (const QString& field : line.split(QLatin1Char('\t')))
                lines.back().push_back(field.toStdString());
        }
        return lines;
    }

    void RemovePdfFiles() const {
        for (const auto& entry : fs::directory_iterator(folder_))
            if (entry.path().extension() == ".pdf") fs::remove(entry.path());
    }
};

// The rows of a point run down one page as far as they fit above the footer, the remark
// lines at the end of the table included: no page is left holding remark lines alone, and a
// loop prints one page for each block of columns.
TEST_F(PrintoutTest, EachBlockOfColumnsPrintsOnOnePageWithItsRemarkLines) {
    if (ToolsMissing()) GTEST_SKIP() << "poppler's pdfinfo and pdftotext are not installed";
    struct Case {
        const char* name;
        const char* language;
        const char* tcInterval;  // empty: the default point
        const char* teInterval;
        int points;
        int pages;  // three value columns a page across
    };
    // The Japanese table has a row more (capacity in JRt).
    for (const Case& c :
         {Case{"default point", "Wusa", "", "", 1, 1}, Case{"default point", "Wjpn", "", "", 1, 1},
          Case{"25-point loop", "Wusa", "2.5", "5", 25, 9}, Case{"121-point loop", "Wusa", "1", "2", 121, 41},
          Case{"121-point loop", "Wjpn", "1", "2", 121, 41}}) {
        SCOPED_TRACE(std::string(c.name) + " " + c.language);
        Edition(c.language);
        CalcScreen* screen = DefaultPoint();
        ASSERT_NE(screen, nullptr);
        if (*c.tcInterval) Loop(screen, c.tcInterval, c.teInterval);
        ASSERT_EQ(State().gPointNo, c.points);
        int pdfPages = 0;
        const std::vector<std::string> pages = PrintedPages(screen, &pdfPages);
        EXPECT_EQ(pdfPages, c.pages);
        EXPECT_EQ(static_cast<int>(pages.size()), c.pages);

        const std::string firstRow = OneBlank(ItemText(State(), 10));
        const std::string withoutSuperheat = OneBlank(ItemText(State(), 63));
        const std::string oilCooling = OneBlank(ItemText(State(), 93));
        for (std::size_t page = 0; page < pages.size(); ++page) {
            SCOPED_TRACE("page " + std::to_string(page + 1));
            const std::string& text = pages[page];
            EXPECT_NE(text.find(firstRow + " [kW]"), std::string::npos) << text;
            EXPECT_NE(text.find(withoutSuperheat), std::string::npos) << text;
            EXPECT_NE(text.find(oilCooling), std::string::npos) << text;
            EXPECT_NE(text.find(std::to_string(page + 1) + "/" + std::to_string(c.pages)), std::string::npos);
        }
        screen->close();
        QApplication::processEvents();
    }
}

// What a reader copies or searches in the PDF file is the text printed: the title, the model
// and refrigerant, every row name, unit and value, and the footer with the version, in both
// display languages.
TEST_F(PrintoutTest, ThePdfFilesTextIsTheTextPrintedInBothLanguages) {
    if (ToolsMissing()) GTEST_SKIP() << "poppler's pdfinfo and pdftotext are not installed";
    for (const char* language : {"Wusa", "Wjpn"}) {
        SCOPED_TRACE(language);
        Edition(language);
        CalcScreen* screen = DefaultPoint();
        ASSERT_NE(screen, nullptr);
        std::string text;
        for (const std::string& page : PrintedPages(screen)) text += page;
        ASSERT_FALSE(text.empty());

        const std::vector<std::vector<std::string>> lines = TableLines();
        ASSERT_GT(lines.size(), 5u);
        ASSERT_EQ(lines[2][2], "N160VL*-M");
        std::vector<std::string> printed{ScreenTitle(State()), lines[1][2], lines[2][0] + " " + lines[2][2],
                                         lines[3][0] + " " + lines[3][2]};
        for (std::size_t n = 4; n < lines.size(); ++n)
            for (const std::string& field : lines[n])
                if (!field.empty()) printed.push_back(field);
        const std::array<std::string, 7> footer = FooterTexts(State());
        for (const std::string& line :
             {footer[0], footer[1], footer[5] + " " + footer[6], footer[2], footer[3], footer[4]})
            printed.push_back(line);
        printed.push_back("VERKON 4.11p");
        for (const std::string& expected : printed)
            EXPECT_NE(text.find(OneBlank(expected)), std::string::npos) << expected << "\n" << text;
        // The load indicator reads in per cent, with the unit in brackets alone.
        EXPECT_NE(text.find(OneBlank(ItemText(State(), 18)) + " [%]"), std::string::npos) << text;
        screen->close();
        QApplication::processEvents();
    }
}

// No two words of a printed line overlap or touch, so each reads as the word printed: a row
// name ends before its unit, on each screen and arrangement, for a point and a loop, in both
// languages.
TEST_F(PrintoutTest, NoTwoWordsOfALineOverlap) {
    if (ToolsMissing()) GTEST_SKIP() << "poppler's pdfinfo and pdftotext are not installed";
    struct Case {
        std::int16_t kind;
        const char* language;
        bool loop;
    };
    for (const Case& c :
         {Case{3, "Wusa", false}, Case{3, "Wjpn", false}, Case{1, "Wusa", false}, Case{1, "Wjpn", false},
          Case{2, "Wusa", false}, Case{2, "Wjpn", false}, Case{1, "Wjpn", true}, Case{2, "Wusa", true}}) {
        SCOPED_TRACE("kind " + std::to_string(c.kind) + " " + c.language + (c.loop ? " loop" : ""));
        Edition(c.language);
        CalcScreen* screen = Open(c.kind);
        ASSERT_NE(screen, nullptr);
        QTest::keyClick(screen->Box("txtTc"), Qt::Key_Return);
        // The separate arrangement calculates on its button.
        if (c.kind == 2) screen->controls.Get<QPushButton>("cmdCalc")->click();
        // Evaporating temperatures about the screen's default.
        if (c.loop) Loop(screen, "5", "10", c.kind == 3 ? "0" : "-30", c.kind == 3 ? "-20" : "-50");
        ASSERT_EQ(State().gPointNo, c.loop ? 9 : 1);

        // Every text printed, word by word.
        std::set<std::string> printed;
        const auto add = [&printed](const std::string& text) {
            for (const QString& word : QString::fromStdString(text).split(
                     QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts))
                printed.insert(word.toStdString());
        };
        for (const std::vector<std::string>& line : TableLines())
            for (const std::string& field : line) add(field);
        add(ScreenTitle(State()));
        for (const std::string& text : FooterTexts(State())) add(text);
        add(State().gEnvTitleLine);
        for (int n = 1; n <= 9; ++n) add(std::to_string(n));
        const QRegularExpression pageNumber(QStringLiteral("^\\d+/\\d+$"));

        const fs::path file = PrintPdf(screen);
        ASSERT_FALSE(file.empty());
        const std::vector<std::vector<PdfWord>> pages = PdfWords(QString::fromStdString(file.string()));
        fs::remove(file);
        ASSERT_FALSE(pages.empty());
        for (std::size_t p = 0; p < pages.size(); ++p) {
            const std::vector<PdfWord>& words = pages[p];
            const std::string page = " on page " + std::to_string(p + 1);
            ASSERT_GT(words.size(), 20u);
            for (const PdfWord& w : words) {
                if (pageNumber.match(QString::fromStdString(w.text)).hasMatch()) continue;  // "1/3"
                EXPECT_TRUE(printed.contains(w.text)) << "\"" << w.text << "\" is no word printed" << page;
            }
            for (std::size_t i = 0; i < words.size(); ++i)
                for (std::size_t j = i + 1; j < words.size(); ++j) {
                    const PdfWord& a = words[i];
                    const PdfWord& b = words[j];
                    if (!OnOneLine(a, b)) continue;
                    const PdfWord& left = a.xMin <= b.xMin ? a : b;
                    const PdfWord& right = a.xMin <= b.xMin ? b : a;
                    EXPECT_LT(left.xMax, right.xMin)
                        << "\"" << left.text << "\" reaches \"" << right.text << "\"" << page;
                }
        }
        screen->close();
        QApplication::processEvents();
    }
}

// Whatever room the disk has, Print ends either with the whole PDF file, whose text holds the
// model and the version as printed, or with the print-failed message and the system's reason,
// and no file (nor its temporary) stays that the message would call saved: also where the
// printer's file fits and the text that follows it does not.
TEST_F(PrintoutTest, APrintOnAFullDiskSavesTheWholeFileOrFailsAndLeavesNoFile) {
    if (ToolsMissing()) GTEST_SKIP() << "poppler's pdfinfo and pdftotext are not installed";
    Edition("Wjpn");
    CalcScreen* screen = DefaultPoint();
    ASSERT_NE(screen, nullptr);
    const std::array<std::string, 7> footer = FooterTexts(State());
    services::QtPrintService pdf(true);
    services::ScopedPrintService installed(pdf);
    verko::testing::ExpectWholePdfOrFailureAtEveryRoom(
        folder_, messages, [&] { screen->controls.Get<QPushButton>("cmdPrint")->click(); },
        {"N160VL*-M", footer[5] + " " + footer[6], "VERKON 4.11p"});
}

}  // namespace
}  // namespace verko::screw::testing
