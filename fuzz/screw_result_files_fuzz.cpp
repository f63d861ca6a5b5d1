// The result file and the grid's print file of the screw program: any bytes are read into
// the print table, printed and (the result file) loaded into a detail window, or refused
// with a warning, never a crash, a hang or undefined behaviour. The first byte picks the
// file (bit 0), the calculation kind (bits 1-2) and the display language (bit 3); the rest
// is the file.

#include <QTableWidget>
#include <cstdlib>
#include <memory>
#include <vector>

#include "fuzz/fuzz_files.h"
#include "fuzz/fuzz_qt.h"
#include "fuzz/fuzz_screw.h"
#include "platform/appdata/settings.h"
#include "screw/calc/language_texts.h"
#include "screw/calc/qt/result_print.h"
#include "screw/calc/result_table.h"
#include "screw/screens/frmDResult.h"

namespace {

namespace screw = verko::screw;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    verko::fuzz::Application();
    verko::fuzz::UseScratchProgramFolder();
    verko::fuzz::Input in(data, size);
    const std::uint8_t pick = in.Byte();
    const bool gridFile = pick & 1;
    screw::ScrewState s;
    s.gCalcKind = static_cast<std::int16_t>((pick >> 1) & 3);
    s.gEnvLine = pick & 8 ? "Ejpn_Wusa_Pena_Uvrk_Lfac" : "Ejpn_Wjpn_Pjpn_Uvrk_Lfac";
    verko::fuzz::WriteBytes(
        verko::appdata::ProgramFile(gridFile ? screw::kGridPrintFileName : screw::kResultFileName),
        in.Rest());

    verko::fuzz::ScrewBoxes ui;
    const screw::ScopedTextServices texts({&ui, nullptr, nullptr});
    verko::fuzz::QuietServices quiet;
    const std::int16_t kind = gridFile ? screw::kPrintGridFile : screw::kPrintResultFile;
    screw::PrintFileContents contents;
    if (!screw::ReadPrintFile(s, kind, contents)) std::abort();
    if (contents.gPrintHeader.empty()) std::abort();
    for (const std::vector<std::string>& line : contents.gPrintTable)
        if (line.empty() || static_cast<int>(line.size()) > contents.fieldCount) std::abort();
    (void)screw::PrintResults(s, kind);

    if (!gridFile) {
        auto window = std::make_unique<screw::frmDResult>(s, "fuzz");
        verko::rt::Reason why;
        if (window->LoadDetailGrid(why) && window->Grid()->rowCount() == 0) std::abort();
    }
    return 0;
}
