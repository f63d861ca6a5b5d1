#pragma once
// Printing of result tables: the result file of the last calculation, or the print file the
// detail window writes from its grid, on the platform's print service (the default printer,
// or a PDF file in the program folder when no printer is installed). The value columns are
// cut into blocks that fit the page width and the rows into blocks that fit its height;
// pages run down the rows of the first block of columns, then down those of the next. Every
// page repeats the header (screen title, date, model and refrigerant, the first title line)
// with the row names and units, and ends with a footer (page n/N, edition, release texts and
// the title line of the environment file).

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "screw/calc/program_state.h"

namespace verko::services {
class PrintSurface;
}

namespace verko::screw {

// Which file PrintResults prints.
inline constexpr std::int16_t kPrintResultFile = 0;  // datasres.tmp
inline constexpr std::int16_t kPrintGridFile = 1;    // dataspri.tmp
inline constexpr std::string_view kGridPrintFileName = "dataspri.tmp";

// Warnings of the printout.
inline constexpr std::int16_t kPrintFailedWarning = 70;
inline constexpr std::int16_t kPrintFileUnreadableWarning = 71;
inline constexpr std::int16_t kPaperTooSmallWarning = 95;

// A print file taken apart: the lines in front of "IS" (one empty line when there are
// none) and the table lines after it, each split at its TABs.
struct PrintFileContents {
    std::vector<std::string> gPrintHeader;
    std::vector<std::vector<std::string>> gPrintTable;  // lines 1..L, fields 1..F from index 0
    int fieldCount = 0;                                 // F: the most fields of a table line

    int LineCount() const { return static_cast<int>(gPrintTable.size()); }
    // Field f of table line n (both from 1); empty where the line has no such field.
    const std::string& Field(int f, int n) const;
};

// Reads the file of `kind` from the program folder. A file that cannot be opened or read
// shows warning 71 and gives false.
bool ReadPrintFile(const ScrewState& s, std::int16_t kind, PrintFileContents& contents);

// Caption 88, 89 or 87 for calculation kinds 1, 2 and 3; empty for any other kind.
std::string ScreenTitle(const ScrewState& s);
// Edition ("*" behind it while the correction factors are not indicated), release date,
// captions 172 to 175 and the version.
std::array<std::string, 7> FooterTexts(const ScrewState& s);

// How far right of their places the unit and value columns of a printout stand, in twips, so
// that each row name ends a blank before its unit in the surface's current font: 0 when
// every name has room.
double UnitColumnShift(const ScrewState& s, const PrintFileContents& table, services::PrintSurface& surface);

// Prints the file of `kind`. True when the document was sent (or its PDF written). A file
// that cannot be read, an empty table or a printer fault shows warning 70 once and prints
// nothing more; a paper too small for one line block or one value column cancels the job
// with warning 95. The hourglass is the caller's.
bool PrintResults(ScrewState& s, std::int16_t kind);

}  // namespace verko::screw
