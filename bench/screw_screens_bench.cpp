// The single-stage screen of halvik on Qt's offscreen platform: the all-models table (17
// models computed and shown in their window) and a 121-point loop end to end (every point
// calculated, shown and stored, the result file written once) without the detail window.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QPushButton>
#include <filesystem>
#include <fstream>

#include "platform/appdata/settings.h"
#include "platform/services/message_service.h"
#include "platform/testing/program_folder.h"
#include "screw/calc/engutil_objects.h"
#include "screw/calc/language_texts.h"
#include "screw/calc/program_state.h"
#include "screw/screens/calc_screen.h"
#include "screw/screens/frmCalc.h"
#include "screw/screens/frmStart.h"
#include "screw/screens/screens.h"
#include "screw/screens/startup.h"

namespace {

using namespace verko::screw;

// Boxes answered at once.
class QuietUi final : public TextUserInterface {
  public:
    void Beep() override {}
    void ShowBox(std::string_view, std::string_view, TextBoxStyle) override {}
    std::int16_t MousePointer() override { return pointer; }
    void SetMousePointer(std::int16_t p) override { pointer = p; }
    bool OpenTextViewer(const std::filesystem::path&) override { return true; }
    std::int16_t pointer = 0;
};

struct Program {
    Program() {
        if (!QCoreApplication::instance()) {
            // Offscreen whatever the environment says, as the start-up benchmarks run.
            qputenv("QT_QPA_PLATFORM", "offscreen");
            static int argc = 1;
            static char name[] = "screw_screens_bench";
            static char* argv[] = {name, nullptr};
            new QApplication(argc, argv);
        }
        folder.AddLibrary("OviVelmicus150.so");
        folder.AddLibrary("Ovirilous160.so");
        folder.AddLibrary("EngUtil.so");
        folder.RemoveWhenTheProgramEnds();  // the program is kept to the end, so is its folder
        for (const std::string& file : verko::testing::ShippedDataFiles()) folder.AddFile(file);
        verko::appdata::SetProgramFolder(folder.Path());
        State().UseClassLoader(&folder.Classes());
        UseEngUtilLoader(&folder.Classes());
        std::ofstream(folder.Path() / "dataenv.dat") << "Ejpn_Wjpn_Pjpn_Uvrk_Lfac\r\nVERKO Halvik bench\r\n";
        std::ofstream(folder.Path() / "datafont.dat")
            << "Noto Sans CJK JP\r\n9\r\nFalse\r\nFalse\r\nFalse\r\nFalse\r\n0\r\n";
        CurrentTextServices().ui = &ui;
        verko::services::SetMessageService(&messages);
        ReadUnitSpeedFile(State());
        frmStart* start = Main(State(), lock);
        start->cmd3DAction[0]->click();
        QApplication::processEvents();
        screen = OpenCalculationScreen();
        screen->Calculate();
    }
    QuietUi ui;
    verko::services::RecordingMessageService messages;
    verko::testing::TempProgramFolder folder;
    InstanceLock lock;
    CalcScreen* screen = nullptr;
};

Program& TheProgram() {
    static Program* program = new Program;
    return *program;
}

void BM_AllModelsTable(benchmark::State& state) {
    Program& p = TheProgram();
    auto* sing = static_cast<frmSing*>(p.screen);
    for (auto _ : state) {
        sing->cmdAModels_Click();
        state.PauseTiming();
        if (QWidget* w = sing->LastAllModelsWindow()) w->close();
        QApplication::processEvents();
        state.ResumeTiming();
    }
}

// The 17 model calculations with the screen hidden and the table window closed at once.
void BM_AllModelsTableHidden(benchmark::State& state) {
    Program& p = TheProgram();
    p.screen->hide();
    BM_AllModelsTable(state);
    p.screen->show();
}

void BM_Loop121Points(benchmark::State& state) {
    Program& p = TheProgram();
    ScrewState& s = State();
    LoopRanges ranges;
    ranges.mTcMax = 40;
    ranges.mTcMin = 30;
    ranges.mTcInt = 1;
    ranges.mTeMax = 0;
    ranges.mTeMin = -20;
    ranges.mTeInt = 2;
    ranges.mIndiMax = ranges.mIndiMin = 1;
    ranges.mIndiMaxH = ranges.mIndiMinH = 1;
    for (auto _ : state) {
        ComputeLoopSteps(s, ranges);
        s.gLoopArmed = -1;
        p.screen->Calculate();
    }
    state.counters["points"] = s.gPointNo;
}

// The same loop with the screen hidden: what the per-point repaints cost.
void BM_Loop121PointsHidden(benchmark::State& state) {
    Program& p = TheProgram();
    p.screen->hide();
    BM_Loop121Points(state);
    p.screen->show();
}

// The shown screen first: the hidden runs leave it shown again but no longer exposed.
BENCHMARK(BM_AllModelsTable)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Loop121Points)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AllModelsTableHidden)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Loop121PointsHidden)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
