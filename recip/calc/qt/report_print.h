#pragma once
// Printing the report file datarres.tmp: a title block with the report caption and date,
// the title lines, the refrigerant, one row per quantity with one column per calculated
// point, the remarks, and a footer with page numbers and the fixed texts. Points that do
// not fit across the page go to further blocks of columns, each starting a new page; rows
// that do not fit down the page continue on a new page, under the caption and the numbers
// of the block's points, and a heading goes there with its first row. The print buttons of
// the calculation screens and the print menu of the detail window print through here.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace verko::services {
class PrintSurface;
}

namespace verko::recip {

// The lines of a report: a line ends at CR LF, at a CR alone or at a LF; a terminator at
// the very end starts no further line.
std::vector<std::string> ReportLines(std::string_view content);

// The report file as printing reads it.
struct PrintReport {
    struct Row {
        bool blank = false;  // an empty line of the report
        std::string label;
        std::string unit;
        std::vector<std::string> cells;  // one per point, empty where the line has none
    };
    std::string marker;   // line 1, the title marker
    std::string caption;  // line 2
    std::string version;  // second field of line 3
    std::string date;     // line 3 after its second TAB
    std::vector<std::string> titleLines;
    std::string dateLabel, dateText;
    std::string refrigerantLabel, refrigerant;
    int columns = 0;  // points: fields of the model row less 2
    std::vector<Row> dataRows;
    std::vector<Row> remarkRows;
};

// Nothing when the text lacks a line "<Data>" followed by the date, refrigerant and model
// rows and a line "<Remarks>", or when the model row names no point.
std::optional<PrintReport> ParsePrintReport(std::string_view content);

// The footer's catalogue code from the title marker: flag 1 (character 2), the prefix of the
// catalogue letter (character 8) and flag 2 (character 9), blanks trimmed: "NP", "*EP*".
std::string CatalogueCode(std::string_view marker);

// How a report was laid out on the paper.
struct PrintLayout {
    double lineHeight = 0;
    double labelWidth = 0;
    int columnsPerPage = 0;  // 0: the paper is too narrow for one point
    double columnWidth = 0;
    int linesPerPage = 0;
    int columnPages = 0;
    int totalPages = 0;  // the pages the rows take, times the column blocks
};

// Draws the report on the surface and ends the document. Shows the paper-width message and
// abandons the document (nothing is printed) when not even one point fits across the page;
// `environmentTitle` is the title line of the environment file for the footer.
PrintLayout PrintReportOn(services::PrintSurface& surface, const PrintReport& report,
                          std::string_view environmentTitle);

// Prints the report file of the program folder on the print service in force. A missing or
// unreadable report gives a message and prints nothing. False when nothing was printed.
bool PrintResultPages();

}  // namespace verko::recip
