// The series and model lists of the screw program: any bytes in place of one shipped list
// fill the model outline and decode through the screw library into a model choice, or
// fail with the library's fault, never a crash, a hang or undefined behaviour. The first
// byte picks the screen and stage (bits 0-1) and the list replaced (bits 2-5); the rest is
// the list.

#include <array>
#include <cstdlib>
#include <string>

#include "fuzz/fuzz_input.h"
#include "fuzz/fuzz_libraries.h"
#include "platform/appdata/settings.h"
#include "platform/testing/program_folder.h"
#include "screw/calc/automation_objects.h"
#include "screw/calc/model_lists.h"
#include "screw/calc/program_state.h"

namespace {

namespace screw = verko::screw;

constexpr std::array<const char*, 12> kShippedLists = {
    "sseriess.dat", "sseriesb.dat", "sseriesc.dat", "stdzs.dat", "stdzch.dat",  "stdzcl.dat",
    "spns.dat",     "spnch.dat",    "spncl.dat",    "srw.dat",   "s10t11t.dat", "sc.dat"};
constexpr std::array<const char*, 9> kModelLists = {"stdzs.dat", "stdzch.dat",  "stdzcl.dat",
                                                    "spns.dat",  "spnch.dat",   "spncl.dat",
                                                    "srw.dat",   "s10t11t.dat", "sc.dat"};
// Rows decoded for one input; a pick costs a library call.
constexpr int kMaxPicks = 200;

struct Folder {
    Folder() {
        verko::fuzz::AddLibraryKeptLoaded(folder, "OviVelmicus150.so");
        verko::fuzz::AddLibraryKeptLoaded(folder, "Ovirilous160.so");
        for (const char* list : kShippedLists) folder.AddFile(list);
        verko::appdata::SetProgramFolder(folder.Path());
    }
    verko::testing::TempProgramFolder folder;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Folder folder;
    verko::fuzz::Input in(data, size);
    const std::uint8_t pick = in.Byte();

    screw::ScrewState s;
    s.UseClassLoader(&folder.folder.Classes());
    s.gEnvLine = "Ejpn_Wjpn_Pjpn_Upcg_Lfac";
    const int arrangement = pick & 3;  // kind 1; kind 2 high and low stage; kind 3
    s.gCalcKind = static_cast<std::int16_t>(arrangement == 0 ? 1 : arrangement == 3 ? 3 : 2);
    // The start model of the screen, whose row a screen makes current when it opens.
    screw::InitCalcDefaults(s);
    s.gLowStageBuild = static_cast<std::int16_t>(arrangement == 2 ? -1 : 0);
    const std::size_t list = (pick >> 2) % (kModelLists.size() + 1);
    const std::string file = list == 0 ? screw::SeriesListFileName(s) : kModelLists[list - 1];
    verko::fuzz::WriteBytes(folder.folder.Path() / file, in.Rest());

    screw::OutlineModel outline;
    screw::LoadSeriesOutline(s, outline, "Series");
    (void)screw::SelectDefaultModelRow(s, outline);
    int picks = 0;
    for (int row = 0; row < static_cast<int>(outline.rows.size()) && picks < kMaxPicks; ++row) {
        const screw::OutlineRow& r = outline.rows[row];
        // Series rows read their code, a blank and the caption.
        if (r.level == 1 && !r.text.ends_with(" Series")) std::abort();
        if (r.level != 2) continue;
        ++picks;
        outline.currentRow = row;
        std::string series, d, l, p;
        try {
            (void)screw::SelectModelFromOutline(s, outline, series, d, l, p);
        } catch (const screw::AutomationFault&) {
            // A line the library cannot take fails the pick; the choice stays.
        }
    }
    folder.folder.AddFile(file);
    return 0;
}
