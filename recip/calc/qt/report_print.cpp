/*
 * Turns the text of a report into a PrintReport and draws it page by page on a print surface.
 * PrintResultPages reads and parses the report, opens the print document and hands both to a
 * ReportPrinter. That class measures the texts, decides once on which page and line each row goes,
 * and repeats this placing for every block of point columns. Text widths and heights depend on the
 * surface's current font, so the font has to be set before anything is measured or drawn.
 */
#include "recip/calc/qt/report_print.h"

#include <algorithm>
#include <cmath>

#include "platform/appdata/settings.h"
#include "platform/appdata/words.h"
#include "platform/services/message_service.h"
#include "platform/services/print_surface.h"
#include "recip/calc/points/report_file.h"
#include "recip/shared_layers.h"

namespace verko::recip {

namespace {

namespace svc = verko::services;

constexpr std::string_view kPaperTooNarrow = "用紙幅が不足しています。";
constexpr std::string_view kReportUnreadable = "詳細出力エラー";
// Large enough for any report a screen writes (a repeat calculation of 121 points).
constexpr std::uintmax_t kMaxReportBytes = 8u << 20;

// When the line holds a TAB: the field is the text before it and the line the text after.
void TakeTabToken(std::string& line, std::string& field) {
    const std::size_t tab = line.find('\t');
    if (tab == std::string::npos) return;
    field = line.substr(0, tab);
    line.erase(0, tab + 1);
}

// Gives one field more than there are TABs, empty ones included: "a<TAB><TAB>b" is three fields
// and an empty line is one.
std::vector<std::string> Fields(std::string_view line) {
    std::vector<std::string> fields;
    std::size_t start = 0;
    for (;;) {
        const std::size_t tab = line.find('\t', start);
        fields.emplace_back(
            line.substr(start, tab == std::string_view::npos ? std::string_view::npos : tab - start));
        if (tab == std::string_view::npos) return fields;
        start = tab + 1;
    }
}

// Cuts or pads the line to `columns` cells: missing cells stay empty and further fields are
// dropped. With two columns, "Speed<TAB>rpm<TAB>1450" gives the cells "1450" and "".
PrintReport::Row DataRow(std::string line, int columns) {
    PrintReport::Row row;
    line += '\t';
    // Only the added TAB is there, so the line was empty. A blank row keeps no cells at all, and
    // code that indexes cells must test `blank` first.
    if (line == "\t") {
        row.blank = true;
        return row;
    }
    TakeTabToken(line, row.label);
    TakeTabToken(line, row.unit);
    line += '\t';
    row.cells.resize(static_cast<std::size_t>(columns));
    for (std::string& cell : row.cells) TakeTabToken(line, cell);
    return row;
}

// Differs from DataRow in that an empty line is not marked blank: it becomes a row with an empty
// label and empty cells, which IsEmptyLine recognises when rows are placed.
PrintReport::Row RemarkRow(std::string line, int columns) {
    PrintReport::Row row;
    line += '\t';
    TakeTabToken(line, row.label);
    row.cells.resize(static_cast<std::size_t>(columns));
    if (line.empty()) return row;
    TakeTabToken(line, row.unit);
    line += '\t';
    for (std::string& cell : row.cells) TakeTabToken(line, cell);
    return row;
}

// Sets the body text style that measuring and row drawing rely on. Fields of the font not set
// here, keep the surface's values.
void ResetPrinterStyle(svc::PrintSurface& surface) {
    surface.SetPenWidth(3);
    svc::PrintFont font = surface.Font();
    font.size = 10.5;
    font.bold = font.italic = font.strikeout = font.underline = false;
    surface.SetFont(font);
}

void SetFontSize(svc::PrintSurface& surface, double size) {
    svc::PrintFont font = surface.Font();
    font.size = size;
    font.bold = false;
    surface.SetFont(font);
}

// `right` is where the text ends; its start follows from the width in the font set at that moment.
void DrawRight(svc::PrintSurface& surface, double right, double y, std::string_view text) {
    surface.DrawText(right - surface.TextWidth(text), y, text);
}

// A page that a block of points runs on to shows the points' numbers on this line, below
// its caption, and its rows from the next.
constexpr int kContinuedNumbersLine = 2;

// The page (0 for a block's first) and the line of a printed row; an empty line that would
// open a page is left out.
constexpr int kLeftOut = -1;
struct Place {
    int page = 0;
    int line = 0;
};

// Borrows the surface, the report and the title text, so all three must outlive it. Measure and
// the start of Print fill `layout_`, and the drawing methods only read it.
class ReportPrinter {
  public:
    ReportPrinter(svc::PrintSurface& surface, const PrintReport& report, std::string_view environmentTitle)
        : s_(surface), r_(report), environmentTitle_(environmentTitle) {}

    PrintLayout Print() {
        // Must come before Measure, as the widths have to be those of the font the rows are
        // printed in.
        ResetPrinterStyle(s_);
        Measure();
        // Returns before the divisions by columnsPerPage below, and without ending the document.
        if (layout_.columnsPerPage < 1) {
            svc::MessageBox(kPaperTooNarrow);
            return layout_;
        }
        const double h = layout_.lineHeight;
        const int titleCount = static_cast<int>(r_.titleLines.size());
        // Rounds up: 25 points at 10 to a page give (25 + 9) / 10 = 3 blocks.
        layout_.columnPages = (r_.columns + layout_.columnsPerPage - 1) / layout_.columnsPerPage;
        layout_.linesPerPage = static_cast<int>(std::floor((s_.PageHeight() - 1000) / h)) - 8;
        const std::vector<Place> places = PlaceRows(titleCount + 5);
        // The list is never empty, since the empty line before the remarks has an entry too. A
        // left-out line carries the page before it, so it adds no page here.
        const int rowPages = places.back().page + 1;
        layout_.totalPages = rowPages * layout_.columnPages;

        int page = 0;
        int last = 0;
        for (int block = 1; block <= layout_.columnPages; ++block) {
            ++page;
            if (block > 1) s_.NewPage();
            const int first = last + 1;
            // With 25 points at 10 to a page the blocks are 1 to 10, 11 to 20 and 21 to 25.
            last = std::min(first - 1 + layout_.columnsPerPage, r_.columns);
            TitleBlock();
            for (int j = 1; j <= titleCount; ++j)
                s_.DrawText(1500, 800 + (j + 1) * h, r_.titleLines[static_cast<std::size_t>(j - 1)]);
            const double refrigerantY = 800 + (titleCount + 3) * h;
            s_.DrawText(1500, refrigerantY, r_.refrigerantLabel);
            DrawRight(s_, layout_.labelWidth, refrigerantY, r_.refrigerant);
            PointNumbers(first, last, titleCount + 4);
            int rowPage = 0;
            for (std::size_t i = 0; i < places.size(); ++i) {
                // PlaceRows raises the page by at most one per row, so a single step is enough.
                // The footer is drawn before NewPage because it belongs to the page being left; it
                // also restores the body font for the next one.
                if (places[i].page > rowPage) {
                    // A page the block runs on to: its caption and its points' numbers again.
                    Footer(page);
                    ++page;
                    ++rowPage;
                    s_.NewPage();
                    TitleBlock();
                    PointNumbers(first, last, kContinuedNumbersLine);
                }
                const PrintReport::Row* row = RowAt(i);
                if (row && places[i].line != kLeftOut) PrintRow(*row, first, last, places[i].line);
            }
            Footer(page);
        }
        s_.EndDocument();
        return layout_;
    }

  private:
    // Finds the widest label, unit and cell of the data rows. Remark rows are not measured, so a
    // long remark does not narrow the columns.
    void Measure() {
        double label = 0, unit = 0, cell = 0;
        for (const PrintReport::Row& row : r_.dataRows) {
            if (row.blank) continue;
            label = std::max(label, s_.TextWidth(row.label));
            unit = std::max(unit, s_.TextWidth(row.unit));
            for (const std::string& text : row.cells) cell = std::max(cell, s_.TextWidth(text));
        }
        layout_.lineHeight = s_.TextHeight(r_.caption);
        // Labels start at 1500 and units end at this width, which leaves about 800 between the
        // longest label and the longest unit.
        layout_.labelWidth = std::round(label + unit + 2300);
        const double usable = s_.PageWidth() - layout_.labelWidth - 1000;
        // Each column needs its widest cell plus 500. With 9000 usable and a cell of 700 this is
        // 9000 / 1200 = 7.5, so 7 columns fit. The test for a negative width keeps the result at 0
        // instead of a negative count.
        const int fit = usable < 0 ? 0 : static_cast<int>(std::floor(usable / (cell + 500)));
        // With fewer points than fit, the columns widen, but to no more than the cell plus 1000: 4
        // points in 9000 would get 2250 each and are held to 1700.
        layout_.columnsPerPage = std::min(fit, r_.columns);
        if (layout_.columnsPerPage >= 1)
            layout_.columnWidth = std::min(std::round(usable / layout_.columnsPerPage), cell + 1000);
    }

    // `m` is the position on the page counted from 1, not the point number: point 11 in a block
    // that starts at 11 has m = 1.
    double ColumnRight(int m) const { return layout_.labelWidth + m * layout_.columnWidth; }

    // Where each row goes: the data rows, the empty line before the remarks, the remark rows,
    // counted on from `firstLine` of the first page. A row that would reach the line limit
    // opens the next page, below its caption and the point numbers; an empty line there is
    // left out, as it separates nothing and would make a page of nothing at the end. A
    // heading (a line of text alone, such as the intercooler's) whose first row would open the
    // next page goes there with it, so no heading ends a page.
    std::vector<Place> PlaceRows(int firstLine) const {
        // The 1 is the empty line before the remarks, which RowAt reports as null.
        const std::size_t count = r_.dataRows.size() + 1 + r_.remarkRows.size();
        const int pageTop = kContinuedNumbersLine + 1;
        const int limit = layout_.linesPerPage;
        std::vector<Place> places(count);
        int page = 0;
        int line = firstLine;
        for (std::size_t i = 0; i < count; ++i) {
            const PrintReport::Row* row = RowAt(i);
            if (line >= limit) {
                if (!row || IsEmptyLine(*row)) {
                    // Keeps the current page and does not advance the line, so the next row with
                    // text still opens the new page.
                    places[i] = {page, kLeftOut};
                    continue;
                }
                ++page;
                line = pageTop;
            } else if (row && line + 1 >= limit && line > pageTop && IsHeading(*row) && i + 1 < count &&
                       RowAt(i + 1) && HasValues(*RowAt(i + 1))) {
                ++page;
                line = pageTop;
            }
            places[i] = {page, line++};
        }
        return places;
    }

    // Row i of the order in which rows are printed; nothing for the empty line before the
    // remarks.
    const PrintReport::Row* RowAt(std::size_t i) const {
        // With 10 data rows and 3 remarks, 0 to 9 are data, 10 is the empty line and 11 to 13 are
        // remarks.
        if (i < r_.dataRows.size()) return &r_.dataRows[i];
        if (i == r_.dataRows.size()) return nullptr;
        return &r_.remarkRows[i - r_.dataRows.size() - 1];
    }

    // A line of text alone: no unit, no cell.
    static bool IsTextAlone(const PrintReport::Row& row) {
        return !row.blank && row.unit.empty() &&
               std::all_of(row.cells.begin(), row.cells.end(),
                           [](const std::string& c) { return c.empty(); });
    }
    // Covers both a blank data row and a row whose fields are all empty, such as an empty remark
    // line.
    static bool IsEmptyLine(const PrintReport::Row& row) {
        return row.blank || (IsTextAlone(row) && row.label.empty());
    }
    static bool IsHeading(const PrintReport::Row& row) { return IsTextAlone(row) && !row.label.empty(); }
    // The unit alone decides; a row with cells but no unit does not hold a heading to itself.
    static bool HasValues(const PrintReport::Row& row) { return !row.blank && !row.unit.empty(); }

    // Numbers are right-aligned on the same edges as the cells below them and run on through the
    // blocks.
    void PointNumbers(int first, int last, int line) {
        for (int point = first; point <= last; ++point)
            DrawRight(s_, ColumnRight(point - first + 1), 800 + line * layout_.lineHeight,
                      std::to_string(point));
    }

    void PrintRow(const PrintReport::Row& row, int first, int last, int line) {
        // Has to precede the loop, because a blank row has no cells to index.
        if (row.blank) return;
        const double y = 800 + line * layout_.lineHeight;
        s_.DrawText(1500, y, row.label);
        DrawRight(s_, layout_.labelWidth, y, row.unit);
        for (int point = first; point <= last; ++point)
            DrawRight(s_, ColumnRight(point - first + 1), y, row.cells[static_cast<std::size_t>(point - 1)]);
    }

    void TitleBlock() {
        const double right = s_.PageWidth() - 1000;
        s_.DrawText(1500, 800, r_.caption);
        DrawRight(s_, right, 800, r_.dateText);
        const double y1 = std::round(800 + 1.5 * layout_.lineHeight - 20);
        s_.DrawLine(1500, y1, right, y1);
        s_.DrawLine(1500, y1 + 40, right, y1 + 40);
    }

    void Footer(int page) {
        // The line height of the body font positions the footer, although its texts are set
        // smaller.
        const double h = layout_.lineHeight;
        const double right = s_.PageWidth() - 1000;
        const double bottom = s_.PageHeight() - 200;
        const double y2 = std::round(bottom - 4.5 * h - 20);
        s_.DrawLine(1500, y2, right, y2);
        s_.DrawLine(1500, y2 + 40, right, y2 + 40);

        // Set before the page number and the right-hand texts are measured, so that centring and
        // alignment use size 7.
        SetFontSize(s_, 7);
        const std::string pages =
            " " + std::to_string(page) + " / " + " " + std::to_string(layout_.totalPages);
        s_.DrawText(1500 + (right - 1500 - s_.TextWidth(pages)) / 2, std::round(bottom - 4 * h), pages);

        // Fetched anew for every footer.
        const std::string code = CatalogueCode(r_.marker);
        const std::string text508 = SubText(508), text509 = SubText(509), text510 = SubText(510);
        const std::string programLine = SubText(511) + " " + SubText(512) + " " + r_.version;

        const double top = std::round(bottom - 3 * h);
        const double x = right - std::max(s_.TextWidth(text509), s_.TextWidth(text510));
        // Taken while size 7 is still in force; the left-hand lines below advance by their own
        // height at size 6.
        const double step7 = s_.TextHeight(text509);
        s_.DrawText(x, top, text509);
        s_.DrawText(x, top + step7, text510);

        SetFontSize(s_, 6);
        double y = top;
        // The views point into the strings above, which live until the function ends.
        for (const std::string_view text :
             {std::string_view(code), std::string_view(r_.date), std::string_view(programLine),
              std::string_view(text508), environmentTitle_}) {
            s_.DrawText(1500, y, text);
            y += s_.TextHeight(text);
        }
        // Rows of the next page are drawn without setting a font, so the body style has to be back
        // by now.
        ResetPrinterStyle(s_);
    }

    svc::PrintSurface& s_;
    const PrintReport& r_;
    std::string_view environmentTitle_;
    PrintLayout layout_;
};

}  // namespace

// "a<CR><LF><LF>b" gives "a", "" and "b": CR LF counts as one end, and each further terminator
// makes an empty line. Empty content gives no lines.
std::vector<std::string> ReportLines(std::string_view content) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < content.size()) {
        const std::size_t end = content.find_first_of("\r\n", start);
        if (end == std::string_view::npos) {
            lines.emplace_back(content.substr(start));
            break;
        }
        lines.emplace_back(content.substr(start, end - start));
        start =
            end + ((content[end] == '\r' && end + 1 < content.size() && content[end + 1] == '\n') ? 2 : 1);
    }
    return lines;
}

std::optional<PrintReport> ParsePrintReport(std::string_view content) {
    const std::vector<std::string> lines = ReportLines(content);
    // The search starts after the three heading lines, so one of them reading "<Data>" is not
    // taken for the mark. The min keeps the start inside a shorter text.
    const auto data =
        std::find(lines.begin() + std::min<std::ptrdiff_t>(3, std::ssize(lines)), lines.end(), "<Data>");
    // The mark itself and the three rows after it must exist; this also makes the fixed indexes
    // and offsets below valid.
    if (data == lines.end() || lines.end() - data < 4) return std::nullopt;
    const auto remarks = std::find(data + 3, lines.end(), "<Remarks>");
    if (remarks == lines.end()) return std::nullopt;

    PrintReport r;
    r.marker = lines[0];
    r.caption = lines[1];
    // The first field of the third line is taken off and dropped, the second is the version, and
    // the rest is the date.
    std::string line3 = lines[2], field;
    TakeTabToken(line3, field);
    TakeTabToken(line3, r.version);
    r.date = line3;
    r.titleLines.assign(lines.begin() + 3, data);
    std::string dateRow = *(data + 1), refrigerantRow = *(data + 2);
    TakeTabToken(dateRow, r.dateLabel);
    r.dateText = dateRow;
    TakeTabToken(refrigerantRow, r.refrigerantLabel);
    r.refrigerant = refrigerantRow;
    // The model row has a label, a unit and one field per point, so four fields mean two points.
    // This count fixes the number of cells in every other row, and the model row itself is also
    // printed as the first data row.
    r.columns = static_cast<int>(Fields(*(data + 3)).size()) - 2;
    if (r.columns < 1) return std::nullopt;
    for (auto it = data + 3; it != remarks; ++it) r.dataRows.push_back(DataRow(*it, r.columns));
    for (auto it = remarks + 1; it != lines.end(); ++it) r.remarkRows.push_back(RemarkRow(*it, r.columns));
    return r;
}

std::string CatalogueCode(std::string_view marker) {
    // A marker too short for a position reads as blank there, so any length is accepted.
    const auto at = [&](std::size_t i) { return i < marker.size() ? marker[i] : ' '; };
    std::string prefix;
    switch (at(7)) {
        case 'N':
            prefix = "NP";
            break;
        case 'J':
            prefix = "JP";
            break;
        case 'U':
            prefix = "UP";
            break;
        case 'E':
            prefix = "EP";
            break;
        case 'A':
            prefix = "AP";
            break;
        default:
            break;
    }
    // An unknown letter adds no prefix, leaving just the two flags. Only outer blanks are trimmed,
    // and a code of blanks alone becomes empty.
    std::string code = std::string(1, at(1)) + prefix + std::string(1, at(8));
    const std::size_t begin = code.find_first_not_of(' ');
    if (begin == std::string::npos) return {};
    return code.substr(begin, code.find_last_not_of(' ') - begin + 1);
}

PrintLayout PrintReportOn(services::PrintSurface& surface, const PrintReport& report,
                          std::string_view environmentTitle) {
    return ReportPrinter(surface, report, environmentTitle).Print();
}

// The report is read and parsed before the print document begins, so an unreadable one never opens
// a document. No surface means false without a message from here, while a missing environment file
// only leaves the footer title empty.
bool PrintResultPages() {
    const std::optional<std::string> content =
        ReadFileBytes(ProgramFolder() / kReportFileName, kMaxReportBytes);
    const std::optional<PrintReport> report = content ? ParsePrintReport(*content) : std::nullopt;
    if (!report) {
        services::MessageBox(kReportUnreadable, services::MessageButtons::kOk,
                             services::MessageIcon::kWarning);
        return false;
    }
    std::unique_ptr<services::PrintSurface> surface =
        services::BeginPrintDocument(report->caption, ProgramFolder());
    if (!surface) return false;
    const std::optional<EnvironmentFile> environment =
        ReadEnvironmentFile(ProgramFolder() / kEnvironmentFileName);
    // The temporary title string lives until this statement ends, which covers the whole call that
    // views it.
    const PrintLayout layout =
        PrintReportOn(*surface, *report, environment ? environment->title : std::string());
    return layout.columnsPerPage >= 1;
}

}  // namespace verko::recip
