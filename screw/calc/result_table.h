#pragma once
// The result table of the last calculation and the result file datasres.tmp. The table is
// text: one line a quantity, name TAB unit TAB one cell per point, lines separated by CR LF
// (none after the last). Values come from the result array, converted to the units of the
// unit system gUnitSystem and formatted for display; a value outside the machine's envelope
// is followed by "*" while output protection is on, and a quantity that does not apply to a
// point reads "-". The detail window, the printout, the saved table and the clipboard all
// start from this text.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/runtime/reason.h"
#include "screw/calc/program_state.h"
#include "screw/calc/result_row_checks.h"

namespace verko::screw {

inline constexpr std::string_view kResultFileName = "datasres.tmp";
// The result files are read whole; 121 points of every row stay far below this. A file
// larger than it, or no regular file, is not read.
inline constexpr std::uintmax_t kMaxResultFileBytes = 8u << 20;
// The version shown in the table's first row and in the printout's footer.
inline constexpr std::string_view kProgramVersion = "4.11";

struct ResultDate {
    int year = 0;
    int month = 0;
    int day = 0;
};
using ResultClock = std::function<ResultDate()>;

// What a table is built with besides the state: the checks that mark cells (the program's
// own when null) and the date of the date row (today in local time when empty).
struct ResultTableContext {
    ResultRowChecks* checks = nullptr;
    ResultClock today;
};

// The result file could not be written; the old file stays as it was. Its text, for logs,
// is English; the user is told the file and why in the display language.
class ResultFileFault : public std::runtime_error {
  public:
    ResultFileFault(std::filesystem::path path, rt::Reason why);

    const std::filesystem::path& Path() const { return path_; }
    const rt::Reason& Why() const { return why_; }

  private:
    std::filesystem::path path_;
    rt::Reason why_;
};

// Builds the table of the current calculation kind (1, 2 or 3; any other kind gives an
// empty table) and replaces datasres.tmp in the program folder by "IS", the table and a
// closing CR LF. The file is written whole under a temporary name and renamed, so a failure
// leaves the former file; it throws ResultFileFault. A failed library call of a check or a
// conversion reaches the caller as an AutomationFault before anything is written.
void WriteResultFile(ScrewState& s, const ResultTableContext& context = {});

// The table text alone, as WriteResultFile writes it.
std::string ResultTableText(ScrewState& s, const ResultTableContext& context = {});

// The rows of calculation kind 3, 1 and 2, appended to `table`, each ending with the
// optional rows.
void BuildSingleResultTable(ScrewState& s, std::string& table, const ResultTableContext& context = {});
void BuildCompoundResultTable1(ScrewState& s, std::string& table, const ResultTableContext& context = {});
void BuildCompoundResultTable2(ScrewState& s, std::string& table, const ResultTableContext& context = {});

// ---- Pieces of a line ----

// The old text, CR LF when it is not empty, then name TAB unit TAB cells.
std::string AppendTableRow(std::string_view table, std::string_view name, std::string_view unit,
                           std::string_view cells);
std::string DashCell();
// The value's plain text followed by "*".
std::string StarCell(double value);
std::string StarCell(std::string_view text);
std::string DropFirstChar(std::string_view text);
// TAB and the cell for display: "-" stays; otherwise the number up to the first "*",
// formatted for `unit`, with one "*" when the cell ended with one.
std::string FormatResultCell(std::string_view cell, std::string_view unit);

// The unit text of a quantity kind ("Heat", "Power", "Speed", "Indi", "Temp", "Pres",
// "Volu", "Percent", "Weight", "OilMass", "DimLess", "JRt", "TR", "SpecHT", "Density") by the
// unit system, and its label in square brackets ("[%]" for the load indicator's "(%)"). An
// unknown kind gives empty texts.
void QuantityUnit(const ScrewState& s, std::string_view kind, std::string& unitText, std::string& unitLabel);

}  // namespace verko::screw
