// The report file of the reciprocating program: any bytes are printed and loaded into a
// detail window, or refused with a message, never a crash, a hang or undefined behaviour;
// a title written into the report leaves its data and remarks as they were.

#include <cstdlib>
#include <memory>

#include "fuzz/fuzz_files.h"
#include "fuzz/fuzz_qt.h"
#include "platform/appdata/settings.h"
#include "recip/calc/points/report_file.h"
#include "recip/calc/qt/report_print.h"
#include "recip/screens/frmDResult.h"

namespace {

namespace recip = verko::recip;

bool SameBody(const recip::PrintReport& a, const recip::PrintReport& b) {
    const auto same = [](const std::vector<recip::PrintReport::Row>& x,
                         const std::vector<recip::PrintReport::Row>& y) {
        if (x.size() != y.size()) return false;
        for (std::size_t i = 0; i < x.size(); ++i)
            if (x[i].blank != y[i].blank || x[i].label != y[i].label || x[i].unit != y[i].unit ||
                x[i].cells != y[i].cells)
                return false;
        return true;
    };
    return a.marker == b.marker && a.caption == b.caption && a.columns == b.columns &&
           a.refrigerant == b.refrigerant && same(a.dataRows, b.dataRows) && same(a.remarkRows, b.remarkRows);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    verko::fuzz::Application();
    verko::fuzz::UseScratchProgramFolder();
    const std::string_view content(reinterpret_cast<const char*>(data), size);
    const auto file = verko::appdata::ProgramFile(recip::kReportFileName);
    verko::fuzz::WriteBytes(file, content);

    verko::fuzz::QuietServices quiet;
    const std::optional<recip::PrintReport> report = recip::ParsePrintReport(content);
    if (recip::PrintResultPages() && !report) std::abort();
    {
        auto window = std::make_unique<recip::frmDResult>();
        (void)window->LoadDetailReportIntoGrid();
    }
    const bool titled = recip::WriteReportTitle("Fuzz title\nsecond line");
    if (report) {
        const auto written = verko::appdata::ReadFileBytes(file, 1u << 24);
        const auto again = written ? recip::ParsePrintReport(*written) : std::nullopt;
        if (!titled || !again || !SameBody(*report, *again)) std::abort();
    }
    return 0;
}
