// Printing of result tables: what goes on each page and where, the order of the pages, the
// failures, and a 121-point table printed into a PDF file.

#include "screw/calc/qt/result_print.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>

#include "platform/appdata/settings.h"
#include "platform/services/message_service.h"
#include "platform/services/print_surface.h"
#include "platform/testing/qt_application.h"
#include "screw/calc/tests/result_fixture.h"
#include "screw/calc/tests/text_test_support.h"

namespace verko::screw {
namespace {

namespace fs = std::filesystem;
using services::PrintOp;
using services::RecordedDocument;
using services::RecordingPrintService;

class ResultPrintTest : public testing::ResultTest {
  protected:
    void SetUp() override {
        ResultTest::SetUp();
        for (const char* name : {"swarnjp.dat", "swarnus.dat"})
            fs::copy_file(verko::testing::ShippedDataFolder() / name, PathOf(name));
        state->gEnvLine = "Ejpn_Wusa_Pjpn_Uvrk_Lfac";
        state->gEnvTitleLine = "VERKON 4.11p";
        state->gCalcKind = 3;
        state->gBeepOn = "N";
    }

    // A result file of `points` value columns and `rows` quantity rows after the four header
    // lines of the single-stage table, then `emptyLines` empty rows; cell (row r, column c)
    // reads rXcY.
    // `remarks` times a blank line and a remark line under the rows, then `emptyLines`.
    void WriteTable(int points, int rows, std::string_view title = {}, int emptyLines = 0, int remarks = 0) {
        std::string file(title);
        file +=
            "IS\r\nName\t4.11\tVERKON "
            "4.11p\r\nDate\t\t03-07-2026\r\nModel\t\tN160VL*-ME\r\nRefrigerant\t\tR22";
        for (int r = 1; r <= rows; ++r) {
            file += "\r\nrow" + std::to_string(r) + "\t[u]";
            for (int c = 1; c <= points; ++c) file += "\tr" + std::to_string(r) + "c" + std::to_string(c);
        }
        for (int r = 1; r <= remarks; ++r) file += "\r\n\r\nremark" + std::to_string(r);
        for (int e = 1; e <= emptyLines; ++e) file += "\r\n\t\t";
        file += "\r\n";
        WriteFile(title.empty() ? kResultFileName : kGridPrintFileName, file);
    }

    std::vector<const PrintOp*> Texts(const RecordedDocument& d, int page) const {
        std::vector<const PrintOp*> texts;
        for (const PrintOp& op : d.ops)
            if (op.kind == PrintOp::Kind::kText && op.page == page) texts.push_back(&op);
        return texts;
    }
    const PrintOp* TextOp(const RecordedDocument& d, int page, std::string_view text) const {
        for (const PrintOp* op : Texts(d, page))
            if (op->text == text) return op;
        return nullptr;
    }

    testing::RecordingTextUi ui;
    ScopedTextServices uiServices{TextServices{&ui, &singBox, &compBox}};
    RecordingPrintService printer;
    services::ScopedPrintService scopedPrinter{printer};
};

// The recording surface: text 240 twips a line at 10 points, 100 twips a character.
constexpr double kLine = 240;
constexpr double kMargin = 1134;

TEST_F(ResultPrintTest, OnePointOnOnePageWithHeaderHeadsBodyAndFooter) {
    WriteTable(1, 5);
    ASSERT_TRUE(PrintResults(*state, kPrintResultFile));
    ASSERT_EQ(printer.documents.size(), 1u);
    const RecordedDocument& d = *printer.documents[0];
    EXPECT_TRUE(d.ended);
    EXPECT_EQ(d.pages, 1);
    EXPECT_TRUE(ui.boxes.empty());

    const PrintOp* title = TextOp(d, 1, "Single-Stage Screw Compressor Performance");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->x, kMargin);
    EXPECT_EQ(title->y, kMargin);
    EXPECT_EQ(title->font.size, 10);
    // The date right-aligned in ten characters before the right margin less one column.
    const PrintOp* date = TextOp(d, 1, "03-07-2026");
    ASSERT_NE(date, nullptr);
    EXPECT_EQ(date->x, kMargin + 11000 - 2268 - 1500);
    EXPECT_EQ(date->y, kMargin);
    const PrintOp* model = TextOp(d, 1, "Model  N160VL*-ME");
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->y, kMargin + 4 * kLine);
    ASSERT_NE(TextOp(d, 1, "Refrigerant  R22"), nullptr);
    EXPECT_EQ(TextOp(d, 1, "Refrigerant  R22")->y, kMargin + 5 * kLine);

    // Body from the fifth line: row names, units right-aligned at 2750, values at 3916.
    const PrintOp* row1 = TextOp(d, 1, "row1");
    ASSERT_NE(row1, nullptr);
    EXPECT_EQ(row1->y, kMargin + 9 * kLine);
    EXPECT_EQ(TextOp(d, 1, "[u]")->x, kMargin + 2750 + 1000 - 300);
    const PrintOp* cell = TextOp(d, 1, "r5c1");
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->x, kMargin + 3916 + 1000 - 400);
    EXPECT_EQ(cell->y, kMargin + 13 * kLine);
    EXPECT_EQ(TextOp(d, 1, "1")->y, kMargin + 7 * kLine);
    EXPECT_EQ(TextOp(d, 1, "Name"), nullptr);  // header lines are not body lines

    // Footer: page number at size 6, then the edition and release lines, notices at size 7.
    const PrintOp* number = TextOp(d, 1, "1/1");
    ASSERT_NE(number, nullptr);
    EXPECT_EQ(number->font.size, 6);
    EXPECT_EQ(number->y, kMargin + 16000 - 2268);
    const PrintOp* edition = TextOp(d, 1, "JP");
    ASSERT_NE(edition, nullptr);
    EXPECT_EQ(edition->x, kMargin);
    EXPECT_EQ(edition->y, number->y + 6 * 24);
    EXPECT_NE(TextOp(d, 1, "Halvik Screw Compressor Performance  4.11"), nullptr);
    EXPECT_NE(TextOp(d, 1, "VERKON 4.11p"), nullptr);
    EXPECT_EQ(TextOp(d, 1, "Calculated values are for reference and are not guaranteed.")->font.size, 7);
}

TEST_F(ResultPrintTest, PagesRunDownTheRowsThenAcrossTheColumns) {
    // 11000 twips wide: three value columns a page. 16000 high: the footer rule at 13632
    // below the top margin, so 47 lines of 240 twips fit below the body's first line at 2160,
    // on the first page down as on the others.
    struct Case {
        int rows, emptyLines, pagesDown;
    };
    for (const Case& c : {Case{96, 0, 3}, Case{94, 2, 2}}) {
        SCOPED_TRACE(c.rows);
        printer.documents.clear();
        WriteTable(10, c.rows, {}, c.emptyLines);  // four blocks across
        ASSERT_TRUE(PrintResults(*state, kPrintResultFile));
        const RecordedDocument& d = *printer.documents[0];
        const int pageCount = 4 * c.pagesDown;
        ASSERT_EQ(d.pages, pageCount);
        for (int page = 1; page <= pageCount; ++page) {
            SCOPED_TRACE(page);
            EXPECT_NE(TextOp(d, page, std::to_string(page) + "/" + std::to_string(pageCount)), nullptr);
            const int across = (page - 1) / c.pagesDown + 1;
            const int down = (page - 1) % c.pagesDown + 1;
            const int firstColumn = 3 * (across - 1) + 1;
            const int firstRow = 47 * (down - 1) + 1;
            const std::string firstCell = "r" + std::to_string(firstRow) + "c" + std::to_string(firstColumn);
            const PrintOp* cell = TextOp(d, page, firstCell);
            ASSERT_NE(cell, nullptr) << firstCell;
            EXPECT_EQ(cell->y, kMargin + 9 * kLine);
            EXPECT_EQ(TextOp(d, page, std::to_string(firstColumn))->x,
                      kMargin + 3916 + 1000 - 100 * (firstColumn > 9 ? 2 : 1));
            // The last block holds one column only.
            EXPECT_EQ(
                TextOp(d, page, "r" + std::to_string(firstRow) + "c" + std::to_string(firstColumn + 1)) !=
                    nullptr,
                across < 4);
            // A full page ends above the footer rule.
            if (down < c.pagesDown) {
                const PrintOp* last = TextOp(d, page, "row" + std::to_string(firstRow + 46));
                ASSERT_NE(last, nullptr);
                EXPECT_LE(last->y + kLine, kMargin + 16000 - 2368);
                EXPECT_EQ(TextOp(d, page, "row" + std::to_string(firstRow + 47)), nullptr);
            }
        }
    }
}

// Remark lines under the table never stand on a page of their own: when the rows with values
// fill a page exactly, the last of them goes over with the remarks.
TEST_F(ResultPrintTest, RemarkLinesNeverStandOnAPageOfTheirOwn) {
    struct Case {
        int rows;     // rows with values; 47 lines fit a page (as above)
        int remarks;  // a blank line and a remark, this many times
        int pagesDown;
        int firstOfLast;  // the row that opens the last page
    };
    for (const Case& c : {Case{45, 1, 1, 1}, Case{46, 1, 2, 46}, Case{47, 1, 2, 47}}) {
        SCOPED_TRACE(std::to_string(c.rows) + " rows");
        printer.documents.clear();
        WriteTable(1, c.rows, {}, 0, c.remarks);
        ASSERT_TRUE(PrintResults(*state, kPrintResultFile));
        const RecordedDocument& d = *printer.documents[0];
        ASSERT_EQ(d.pages, c.pagesDown);
        const PrintOp* opener = TextOp(d, c.pagesDown, "row" + std::to_string(c.firstOfLast));
        ASSERT_NE(opener, nullptr);
        EXPECT_EQ(opener->y, kMargin + 9 * kLine);
        EXPECT_NE(TextOp(d, c.pagesDown, "remark" + std::to_string(c.remarks)), nullptr);
    }
}

TEST_F(ResultPrintTest, HeaderLinesAndFirstBodyLineFollowTheCalculationKind) {
    struct Placed {
        const char* text;
        double x, y;  // from the margins, in lines for y
    };
    struct Case {
        std::int16_t kind;
        std::vector<Placed> placed;
        const char* firstBody;
    };
    const Case cases[] = {
        {1, {{"L3  v3", 0, 4}, {"L6  v6", 0, 5}, {"L4  v4", 3402, 4}, {"L5  v5", 3402, 5}}, "L7"},
        {2, {{"L5  v5", 0, 5}, {"L3  v3", 3402, 4}, {"L4  v4", 3402, 5}}, "L6"},
        {3, {{"L3  v3", 0, 4}, {"L4  v4", 0, 5}}, "L5"},
    };
    std::string file = "IS";
    for (int n = 1; n <= 9; ++n) file += "\r\nL" + std::to_string(n) + "\t[u]\tv" + std::to_string(n);
    WriteFile(kResultFileName, file + "\r\n");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        printer.documents.clear();
        state->gCalcKind = c.kind;
        ASSERT_TRUE(PrintResults(*state, kPrintResultFile));
        const RecordedDocument& d = *printer.documents[0];
        for (const Placed& p : c.placed) {
            const PrintOp* op = TextOp(d, 1, p.text);
            ASSERT_NE(op, nullptr) << p.text;
            EXPECT_EQ(op->x, kMargin + p.x) << p.text;
            EXPECT_EQ(op->y, kMargin + p.y * kLine) << p.text;
        }
        const PrintOp* body = TextOp(d, 1, c.firstBody);
        ASSERT_NE(body, nullptr);
        EXPECT_EQ(body->y, kMargin + 9 * kLine);
        EXPECT_EQ(TextOp(d, 1, "v2")->x, kMargin + 11000 - 2268 - 1500 + 800);  // the date field
    }
}

// A row name that would reach its unit moves the unit and value columns right, on every page,
// by what the widest name lacks for a blank before its unit; a page then holds the value
// columns that still fit. Remarks without a unit run on and move nothing.
TEST_F(ResultPrintTest, ARowNameTooWideForItsPlaceMovesTheUnitAndValueColumnsRight) {
    struct Case {
        int nameLength;  // 100 twips a character, a blank 100: the unit "[u]" starts at 3450
        double shift;
        int pagesAcross;  // three points; 11000 twips wide holds three columns unmoved
    };
    for (const Case& c : {Case{33, 0, 1}, Case{36, 250, 1}, Case{49, 1550, 2}}) {
        SCOPED_TRACE(c.nameLength);
        printer.documents.clear();
        WriteFile(kResultFileName,
                  "IS\r\nName\t4.11\tVERKON 4.11p\r\nDate\t\t03-07-2026\r\nModel\t\tN160VL*-ME\r\n"
                  "Refrigerant\t\tR22\r\nrow1\t[u]\t1.1\t1.2\t1.3\r\n" +
                      std::string(static_cast<std::size_t>(c.nameLength), 'n') +
                      "\t[u]\t2.1\t2.2\t2.3\r\n\t\t\r\n" + std::string(80, 'r') + "\r\n");
        ASSERT_TRUE(PrintResults(*state, kPrintResultFile));
        const RecordedDocument& d = *printer.documents[0];
        ASSERT_EQ(d.pages, c.pagesAcross);
        // The units of each page, and where the first and third points stand.
        for (int page = 1; page <= d.pages; ++page) {
            for (const PrintOp* op : Texts(d, page)) {
                if (op->text == "[u]") {
                    EXPECT_EQ(op->x, kMargin + 2750 + c.shift + 1000 - 300) << page;
                }
            }
        }
        const double firstColumn = kMargin + 3916 + c.shift + 1000;
        EXPECT_EQ(TextOp(d, 1, "1.1")->x, firstColumn - 300);
        EXPECT_EQ(TextOp(d, 1, "1")->x, firstColumn - 100);
        EXPECT_EQ(TextOp(d, c.pagesAcross, "1.3")->x, firstColumn - 300 + (c.pagesAcross == 1 ? 3000 : 0));
        // The remark stands where it always does.
        EXPECT_EQ(TextOp(d, 1, std::string(80, 'r'))->x, kMargin);
    }
}

// In the program's font every row name of every table, with the options that add rows, ends
// before its unit at each unit system and in both languages: the columns stand in their places.
TEST_F(ResultPrintTest, TheProgramsRowNamesLeaveTheColumnsInTheirPlaces) {
    verko::testing::TestApplication();
    services::QtPrintService pdf(true);
    const std::unique_ptr<services::PrintSurface> surface = pdf.BeginDocument("names", PathOf(""));
    ASSERT_TRUE(surface);
    surface->SetFont({std::string(appdata::kDefaultFontLines[0]), 10});
    for (const testing::TableCase& c : testing::TableCases()) {
        ScrewState& s = ComputedPoint(c.kind, c.adjust);
        for (const char* language : {"Wusa", "Wjpn"}) {
            for (const char* system : {"SI", "GI", "FI"}) {
                s.gEnvLine = std::string("Ejpn_") + language + "_Pjpn_Uvrk_Lfac";
                s.gUnitSystem = system;
                WriteResultFile(s, context);
                PrintFileContents table;
                ASSERT_TRUE(ReadPrintFile(s, kPrintResultFile, table));
                EXPECT_EQ(UnitColumnShift(s, table, *surface), 0)
                    << c.file << " " << language << " " << system;
            }
        }
    }
}

TEST_F(ResultPrintTest, TheDetailWindowsFilePrintsItsFirstTitleLine) {
    WriteTable(2, 3, "Title one\r\nTitle two\r\n");
    ASSERT_TRUE(PrintResults(*state, kPrintGridFile));
    const RecordedDocument& d = *printer.documents[0];
    const PrintOp* title = TextOp(d, 1, "Title one");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->y, kMargin + 3 * kLine);
    EXPECT_EQ(TextOp(d, 1, "Title two"), nullptr);
    EXPECT_NE(TextOp(d, 1, "r3c2"), nullptr);
}

TEST_F(ResultPrintTest, FailuresWarnOnceAndPrintNothing) {
    // No file: it cannot be read (71), so nothing prints (70).
    EXPECT_FALSE(PrintResults(*state, kPrintResultFile));
    EXPECT_TRUE(printer.documents.empty());
    ASSERT_EQ(ui.boxes.size(), 2u);
    EXPECT_TRUE(ui.boxes[0].text.starts_with("datasres.tmp (")) << ui.boxes[0].text;
    EXPECT_TRUE(ui.boxes[0].text.ends_with("): The file to print cannot be read.")) << ui.boxes[0].text;
    EXPECT_EQ(ui.boxes[1].text, "Printing failed. Please check the printer.");

    // A file with no table line.
    ui.boxes.clear();
    WriteFile(kResultFileName, "IS\r\n");
    EXPECT_FALSE(PrintResults(*state, kPrintResultFile));
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text, "Printing failed. Please check the printer.");
    EXPECT_TRUE(printer.documents.empty());
}

TEST_F(ResultPrintTest, AFaultWhilePrintingDropsTheJobWithWarning70) {
    WriteTable(2, 3);
    verko::testing::TempProgramFolder withoutUtilities;  // the rounding component cannot be made
    UseEngUtilLoader(&withoutUtilities.Classes());
    EXPECT_FALSE(PrintResults(*state, kPrintResultFile));
    UseEngUtilLoader(nullptr);
    ASSERT_EQ(printer.documents.size(), 1u);
    EXPECT_FALSE(printer.documents[0]->ended);
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text, "Printing failed. Please check the printer.");
}

TEST_F(ResultPrintTest, APaperTooSmallCancelsTheJob) {
    struct Case {
        const char* name;
        double width, height;
    };
    for (const Case& c :
         {Case{"no room for a value column", 5000, 16000}, Case{"narrower than the margins", 2000, 16000},
          Case{"too short for a line block", 11000, 4000}}) {
        SCOPED_TRACE(c.name);
        ui.boxes.clear();
        printer.documents.clear();
        printer.pageWidth = c.width;
        printer.pageHeight = c.height;
        WriteTable(2, 3);
        EXPECT_FALSE(PrintResults(*state, kPrintResultFile));
        ASSERT_EQ(printer.documents.size(), 1u);
        EXPECT_FALSE(printer.documents[0]->ended);
        EXPECT_TRUE(printer.documents[0]->ops.empty());
        ASSERT_EQ(ui.boxes.size(), 1u);
        EXPECT_TRUE(ui.boxes[0].text.starts_with("The paper is too small")) << ui.boxes[0].text;
    }
}

TEST_F(ResultPrintTest, FooterTextsAndTitlesFollowTheEdition) {
    EXPECT_EQ(FooterTexts(*state)[0], "JP");
    state->gEnvLine = "Ejpn_Wusa_Pena_Uvrk_Lfac";
    state->gIndicateFactors = 0;
    EXPECT_EQ(FooterTexts(*state)[0], "EP*");
    EXPECT_EQ(FooterTexts(*state)[1], "2000-10-31");
    EXPECT_EQ(FooterTexts(*state)[6], "4.11");
    state->gCalcKind = 1;
    EXPECT_EQ(ScreenTitle(*state), "Compound Screw Compressor Performance");
    state->gCalcKind = 0;
    EXPECT_EQ(ScreenTitle(*state), "");
}

// ---- A 121-point table into a PDF file -------------------------------------------------------

std::string RunCommand(const std::string& command) {
    std::string out;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[4096];
        for (std::size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
        pclose(pipe);
    }
    return out;
}

TEST_F(ResultPrintTest, A121PointLoopPrintsIntoAPdfWithNumberedPages) {
    verko::testing::TestApplication();
    ScrewState& s = Defaults(3);
    s.gEnvLine = "Ejpn_Wusa_Pjpn_Uvrk_Lfac";
    s.gEnvTitleLine = "VERKON 4.11p";
    s.gBeepOn = "N";
    // Condensing temperature outermost, then evaporating temperature.
    int k = 0;
    for (int i = 0; i < 11; ++i) {
        for (int j = 0; j < 11; ++j) {
            s.gTc = 25 + 2 * i;
            s.gTe = -25 + j;
            Compute(s);
            StoreResultColumn(s, static_cast<std::int16_t>(++k));
        }
    }
    s.gPointNo = 121;
    WriteResultFile(s, context);

    services::QtPrintService pdf(true);
    services::ScopedPrintService scopedPdf(pdf);
    services::RecordingMessageService messages;
    services::ScopedMessageService scopedMessages(messages);
    ASSERT_TRUE(PrintResults(s, kPrintResultFile));
    ASSERT_EQ(messages.shown.size(), 1u);  // where the PDF file is
    fs::path file;
    for (const auto& entry : fs::directory_iterator(PathOf("")))
        if (entry.path().extension() == ".pdf") file = entry.path();
    ASSERT_FALSE(file.empty());
    EXPECT_NE(messages.shown[0].text.find(file.string()), std::string::npos) << messages.shown[0].text;

    const std::string text = RunCommand("pdftotext -layout '" + file.string() + "' -");
    ASSERT_FALSE(text.empty()) << "pdftotext gave nothing";
    std::vector<std::string> pages;
    for (std::size_t from = 0, feed; (feed = text.find('\f', from)) != std::string::npos; from = feed + 1)
        pages.push_back(text.substr(from, feed - from));
    const int count = static_cast<int>(pages.size());
    // Three value columns a page across an A4 sheet: 41 blocks, each as many pages down.
    ASSERT_GT(count, 0);
    EXPECT_EQ(count % 41, 0) << count;
    for (int page = 1; page <= count; ++page) {
        const std::regex footer("(^|\\s)" + std::to_string(page) + "/" + std::to_string(count) + "(\\s|$)");
        EXPECT_TRUE(std::regex_search(pages[static_cast<std::size_t>(page - 1)], footer)) << "page " << page;
    }
    EXPECT_NE(pages[0].find("Single-Stage Screw Compressor Performance"), std::string::npos);
    EXPECT_NE(pages.back().find("121"), std::string::npos);

    // VERKO_UPDATE_SCREENS=1 keeps the first page as the picture of the printout.
    const char* update = std::getenv("VERKO_UPDATE_SCREENS");
    if (update != nullptr && std::string_view(update) == "1") {
        const fs::path png = fs::path(VERKO_SOURCE_DIR) / "docs" / "screens" / "screw_result_print";
        RunCommand("pdftoppm -png -r 72 -f 1 -l 1 -singlefile '" + file.string() + "' '" + png.string() +
                   "'");
        EXPECT_TRUE(fs::exists(png.string() + ".png"));
    }
}

}  // namespace
}  // namespace verko::screw
