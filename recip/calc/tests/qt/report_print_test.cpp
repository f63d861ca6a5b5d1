#include "recip/calc/qt/report_print.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <tuple>
#include <vector>

#include "platform/appdata/settings.h"
#include "platform/services/message_service.h"
#include "platform/services/print_surface.h"
#include "platform/testing/program_folder.h"
#include "recip/shared_layers.h"

namespace verko::recip {
namespace {

namespace svc = verko::services;

// A report as the writers leave it, with `points` points of "1.0" cells (the recording
// surface measures 3 characters at 10.5 pt as 315 twips), `dataRows` rows in all (the model
// row first) and `remarks` remark lines.
std::string Report(int points, int dataRows, int remarks, const std::string& title = "") {
    std::string model = "Model\t";
    std::string values = "Capacity\tkW";
    for (int p = 1; p <= points; ++p) {
        model += "\tM" + std::to_string(p);
        values += "\t1.0";
    }
    std::string text = "< TitleN >\r\nCaption\r\nVersion\t1.50\t2026/01/01\r\n" + title + "\r\n<Data>\r\n";
    text += "Date\t2026/12/17\r\nRefrigerant\tAMMONIA\r\n" + model + "\r\n";
    for (int r = 1; r < dataRows; ++r) text += values + "\r\n";
    text += "<Remarks>\r\n";
    for (int r = 1; r <= remarks; ++r) text += "Remark " + std::to_string(r) + "\r\n";
    return text;
}

struct Drawn {
    std::vector<svc::PrintOp> texts;
    bool Has(int page, const std::string& text) const {
        return std::any_of(texts.begin(), texts.end(),
                           [&](const svc::PrintOp& op) { return op.page == page && op.text == text; });
    }
    const svc::PrintOp* Find(const std::string& text) const {
        for (const svc::PrintOp& op : texts)
            if (op.text == text) return &op;
        return nullptr;
    }
};

Drawn TextsOf(const svc::RecordedDocument& document) {
    Drawn drawn;
    for (const svc::PrintOp& op : document.ops)
        if (op.kind == svc::PrintOp::Kind::kText) drawn.texts.push_back(op);
    return drawn;
}

TEST(ReportLines, EndAtCrLfCrOrLf) {
    EXPECT_EQ(ReportLines("a\r\nb\rc\nd"), (std::vector<std::string>{"a", "b", "c", "d"}));
    EXPECT_EQ(ReportLines("a\r\n\r\n"), (std::vector<std::string>{"a", ""}));
}

TEST(ParsePrintReport, ReadsHeaderRowsAndShortRows) {
    const auto report = ParsePrintReport(Report(3, 2, 0, "My title") + "Note only\r\nLabel\tU\tx\r\n");
    ASSERT_TRUE(report);
    EXPECT_EQ(report->caption, "Caption");
    EXPECT_EQ(report->version, "1.50");
    EXPECT_EQ(report->date, "2026/01/01");
    EXPECT_EQ(report->titleLines, std::vector<std::string>{"My title"});
    EXPECT_EQ(report->dateText, "2026/12/17");
    EXPECT_EQ(report->refrigerant, "AMMONIA");
    EXPECT_EQ(report->columns, 3);
    ASSERT_EQ(report->dataRows.size(), 2u);
    EXPECT_EQ(report->dataRows[0].cells, (std::vector<std::string>{"M1", "M2", "M3"}));
    ASSERT_EQ(report->remarkRows.size(), 2u);
    EXPECT_EQ(report->remarkRows[0].label, "Note only");
    EXPECT_EQ(report->remarkRows[1].cells, (std::vector<std::string>{"x", "", ""}))
        << "missing cells print empty";

    for (const std::string& bad :
         {std::string("a\r\nb\r\nc\r\n"), Report(3, 2, 0).substr(0, 60),
          std::string("m\r\nc\r\nv\r\n<Data>\r\nd\r\nr\r\nModel\t\r\n<Remarks>\r\n")})
        EXPECT_FALSE(ParsePrintReport(bad)) << bad;
}

TEST(CatalogueCode, PrefixAndFlags) {
    const std::pair<const char*, const char*> cases[] = {{"< TitleE >", "EP"},
                                                         {"<*TitleJ >", "*JP"},
                                                         {"< TitleU*>", "UP*"},
                                                         {"<*TitleA*>", "*AP*"},
                                                         {"< TitleN >", "NP"}};
    for (const auto& [marker, code] : cases)
        EXPECT_EQ(CatalogueCode(marker), code) << "marker '" << marker << "'";
}

class ReportPrintTest : public ::testing::Test {
  protected:
    PrintLayout Print(const std::string& text) {
        const auto report = ParsePrintReport(text);
        EXPECT_TRUE(report);
        auto surface = printing.BeginDocument("report", {});
        return PrintReportOn(*surface, *report, "Environment title");
    }
    const svc::RecordedDocument& Document() { return *printing.documents.back(); }

    svc::RecordingPrintService printing;
    svc::RecordingMessageService messages;
    svc::ScopedMessageService installed{messages};
};

TEST_F(ReportPrintTest, ElevenPointsFourAcrossMakeThreeColumnBlocks) {
    // Label width 8 + 2 characters + 2300 = 3350; each point needs 315 + 500; 3400 of usable
    // width holds 4.
    printing.pageWidth = 3350 + 1000 + 3400;
    const auto layout = Print(Report(11, 3, 1));
    EXPECT_EQ(layout.columnsPerPage, 4);
    EXPECT_EQ(layout.columnPages, 3);
    EXPECT_EQ(layout.totalPages, 3);
    EXPECT_DOUBLE_EQ(layout.columnWidth, 850) << "the usable width shared by the block's points";
    EXPECT_TRUE(Document().ended);
    EXPECT_EQ(Document().pages, 3);
    const Drawn drawn = TextsOf(Document());
    for (const auto& [page, first, last] : {std::tuple{1, 1, 4}, {2, 5, 8}, {3, 9, 11}}) {
        EXPECT_TRUE(drawn.Has(page, "M" + std::to_string(first))) << "page " << page;
        EXPECT_TRUE(drawn.Has(page, "M" + std::to_string(last))) << "page " << page;
        EXPECT_FALSE(drawn.Has(page, "M" + std::to_string(last + 1))) << "page " << page;
        EXPECT_TRUE(drawn.Has(page, " " + std::to_string(page) + " /  3")) << "page " << page;
        EXPECT_TRUE(drawn.Has(page, "Caption")) << "page " << page;
        EXPECT_TRUE(drawn.Has(page, "Environment title")) << "page " << page;
        EXPECT_TRUE(drawn.Has(page, "NP")) << "page " << page;
    }
    // Point 1's model cell right-aligned to the label width + one column width, on the
    // first data line (the writers' one empty title line: line 1 + 5, h = 252).
    const svc::PrintOp* cell = drawn.Find("M1");
    ASSERT_NE(cell, nullptr);
    EXPECT_DOUBLE_EQ(cell->x + 2 * 10.5 * 10, 3350 + 850);
    EXPECT_DOUBLE_EQ(cell->y, 800 + 6 * 252);
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(ReportPrintTest, LastPointThatDoesNotFitGoesToASecondBlock) {
    printing.pageWidth = 3350 + 1000 + 4 * 815 + 814;  // 4 fit, 5 do not
    const auto layout = Print(Report(5, 2, 0));
    EXPECT_EQ(layout.columnsPerPage, 4);
    EXPECT_EQ(Document().pages, 2);
    EXPECT_TRUE(TextsOf(Document()).Has(2, "M5"));
}

TEST_F(ReportPrintTest, RowsBeyondThePageContinueBelowThePointNumbers) {
    printing.pageHeight = 1000 + 252 * 18;  // 18 lines less 8: 10 lines a page
    const auto layout = Print(Report(1, 6, 1));
    EXPECT_EQ(layout.linesPerPage, 10);
    EXPECT_EQ(Document().pages, 2);
    EXPECT_EQ(layout.totalPages, 2);
    const Drawn drawn = TextsOf(Document());
    // One (empty) title line: rows on lines 6 to 9; the fifth row opens page 2 at line 3,
    // after the caption and under the point's number on line 2.
    std::vector<const svc::PrintOp*> capacities, numbers;
    for (const svc::PrintOp& op : drawn.texts) {
        if (op.text == "Capacity") capacities.push_back(&op);
        if (op.text == "1") numbers.push_back(&op);
    }
    ASSERT_EQ(capacities.size(), 5u);
    EXPECT_EQ(capacities[2]->page, 1);
    EXPECT_DOUBLE_EQ(capacities[2]->y, 800 + 9 * 252);
    EXPECT_EQ(capacities[3]->page, 2);
    EXPECT_DOUBLE_EQ(capacities[3]->y, 800 + 3 * 252);
    ASSERT_EQ(numbers.size(), 2u);
    EXPECT_DOUBLE_EQ(numbers[0]->y, 800 + 5 * 252);
    EXPECT_EQ(numbers[1]->page, 2);
    EXPECT_DOUBLE_EQ(numbers[1]->y, 800 + 2 * 252);
    EXPECT_DOUBLE_EQ(numbers[1]->x, numbers[0]->x);
    EXPECT_TRUE(drawn.Has(2, "Caption"));
    EXPECT_FALSE(drawn.Has(2, "AMMONIA")) << "continuation pages carry no refrigerant line";
    const svc::PrintOp* remark = drawn.Find("Remark 1");
    ASSERT_NE(remark, nullptr);
    EXPECT_DOUBLE_EQ(remark->y, 800 + 6 * 252) << "one empty line before the remarks";
    EXPECT_TRUE(drawn.Has(1, " 1 /  2"));
    EXPECT_TRUE(drawn.Has(2, " 2 /  2"));
}

// Ten lines a page, one empty title line: the first page holds lines 6 to 9, a page after it
// lines 3 to 9. A heading on line 9 goes over with its row; an empty line that would open a
// page is left out, so the rows that fit count the pages.
TEST_F(ReportPrintTest, AHeadingGoesOverWithItsRowAndNoPageHoldsOnlyEmptyLines) {
    printing.pageHeight = 1000 + 252 * 18;
    const std::string heading = "Intercooler: liquid subcooled";
    // Model and capacity on lines 6 and 7, the empty line before the remarks on 8, the
    // heading due on 9.
    const auto headed = Print(Report(1, 2, 0) + heading + "\r\nRefrigerant flow\tm3/h\t6.26\r\n");
    EXPECT_EQ(headed.totalPages, 2);
    Drawn drawn = TextsOf(Document());
    const svc::PrintOp* moved = drawn.Find(heading);
    ASSERT_NE(moved, nullptr);
    EXPECT_EQ(moved->page, 2);
    EXPECT_DOUBLE_EQ(moved->y, 800 + 3 * 252);
    const svc::PrintOp* flow = drawn.Find("6.26");
    ASSERT_NE(flow, nullptr);
    EXPECT_EQ(flow->page, 2);
    EXPECT_DOUBLE_EQ(flow->y, 800 + 4 * 252);

    // A heading of no row, and a heading already at the top of a page, stay where they fall.
    Print(Report(1, 2, 0) + heading + "\r\nNo side load\r\n");
    EXPECT_EQ(TextsOf(Document()).Find(heading)->page, 1);

    // Lines 6 to 9 full, then the empty line that ends the remarks: one page, and its footer
    // says so.
    const auto full = Print(Report(1, 2, 0) + "No side load\r\n\r\n");
    EXPECT_EQ(full.totalPages, 1);
    EXPECT_EQ(Document().pages, 1);
    EXPECT_TRUE(TextsOf(Document()).Has(1, " 1 /  1"));
}

TEST_F(ReportPrintTest, PaperTooNarrowCancelsTheJobWithAMessage) {
    printing.pageWidth = 3350 + 1000 + 814;
    const auto layout = Print(Report(2, 2, 0));
    EXPECT_EQ(layout.columnsPerPage, 0);
    EXPECT_FALSE(Document().ended) << "nothing goes to the printer";
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, "用紙幅が不足しています。");
}

TEST(PrintResultPages, MissingOrBrokenReportGivesAMessageAndPrintsNothing) {
    verko::testing::TempProgramFolder folder;
    SetProgramFolder(folder.Path());
    svc::RecordingPrintService printing;
    svc::ScopedPrintService installedPrinting(printing);
    svc::RecordingMessageService messages;
    svc::ScopedMessageService installedMessages(messages);
    EXPECT_FALSE(PrintResultPages());
    std::ofstream(folder.Path() / "datarres.tmp", std::ios::binary) << "m\r\nc\r\nv\r\n\r\nno data line\r\n";
    EXPECT_FALSE(PrintResultPages());
    EXPECT_TRUE(printing.documents.empty());
    ASSERT_EQ(messages.shown.size(), 2u);
    EXPECT_EQ(messages.shown[1].text, "詳細出力エラー");
    SetProgramFolder({});
}

}  // namespace
}  // namespace verko::recip
