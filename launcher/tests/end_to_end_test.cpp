// From the launcher into both programs, with the installation's own files in a temporary
// program folder: the real verkon process prepares the settings files and shows its start
// menu; then, offscreen in this process, the start menu's buttons ask for tarvel and then
// halvik by their absolute paths, each program starts on the files the launcher wrote,
// calculates its default point and writes its result file; the results are pinned as the
// screen shows them.

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "launcher/font_settings.h"
#include "launcher/frmStart.h"
#include "launcher/launcher_ui.h"
#include "launcher/startup.h"
#include "platform/appdata/app_state.h"
#include "platform/appdata/settings.h"
#include "platform/automation/class_loader.h"
#include "platform/services/busy_pointer.h"
#include "platform/services/font_dialog.h"
#include "platform/services/message_service.h"
#include "platform/services/program_application.h"
#include "platform/services/program_start.h"
#include "platform/testing/file_modes.h"
#include "platform/testing/program_folder.h"
#include "platform/testing/qt_application.h"
#include "platform/testing/run_program.h"
#include "recip/screens/frmResin.h"
#include "recip/screens/frmTarvel.h"
#include "recip/screens/screens.h"
#include "recip/screens/startup.h"
#include "refrigerant/ovivelmic.h"
#include "screw/calc/engutil_objects.h"
#include "screw/calc/language_texts.h"
#include "screw/calc/program_state.h"
#include "screw/screens/calc_screen.h"
#include "screw/screens/frmStart.h"
#include "screw/screens/screens.h"
#include "screw/screens/startup.h"
#include "screw/screens/tests/screw_screen_fixture.h"

namespace verko::launcher {
namespace {

namespace fs = std::filesystem;
namespace svc = verko::services;
using testing::RunProgram;

void WriteText(const fs::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Starts the reciprocating program inside this process, as its own main would: only the
// program of the folder, by its absolute path.
class InProcessTarvel final : public svc::ProgramStartService {
  public:
    explicit InProcessTarvel(fs::path expected) : expected_(std::move(expected)) {}
    bool StartDetached(const fs::path& executable, const fs::path& workingFolder) override {
        asked.push_back(executable);
        if (executable != expected_ || workingFolder != expected_.parent_path()) return false;
        started = recip::StartTarvel();
        started->show();
        return true;
    }
    std::vector<fs::path> asked;
    QPointer<recip::frmTarvel> started;

  private:
    fs::path expected_;
};

// Starts the screw program inside this process as its own main would, on the settings files
// of the folder: only the program of the folder, by its absolute path.
class InProcessHalvik final : public svc::ProgramStartService {
  public:
    explicit InProcessHalvik(fs::path expected) : expected_(std::move(expected)) {}
    bool StartDetached(const fs::path& executable, const fs::path& workingFolder) override {
        asked.push_back(executable);
        if (executable != expected_ || workingFolder != expected_.parent_path()) return false;
        started = screw::Main(screw::State(), lock_);
        return started != nullptr;
    }
    std::vector<fs::path> asked;
    QPointer<screw::frmStart> started;

  private:
    fs::path expected_;
    screw::InstanceLock lock_;
};

// The value cell of a labelled row of a result file (label TAB ... TAB value, CR LF lines).
std::string LastCell(const std::string& file, const std::string& label) {
    const std::size_t at = file.find("\n" + label + "\t");
    if (at == std::string::npos) return {};
    const std::size_t end = file.find("\r\n", at + 1);
    const std::string line = file.substr(at + 1, end - at - 1);
    return line.substr(line.rfind('\t') + 1);
}

class EndToEndTest : public ::testing::Test {
  protected:
    void SetUp() override {
        verko::testing::TestApplication();
        const fs::path build = testing::BuildProgramFolder();
        for (const char* library : {"OviVelmicus150.so", "Ovirilous160.so", "EngUtil.so"})
            folder_.AddLibrary(library);
        // The data as shipped: not the settings and results a run of the build may have left,
        // nor the edition its user may have set there.
        for (const std::string& name : testing::ShippedDataFiles()) folder_.AddFile(name);
        for (const char* program : {"verkon", "tarvel", "halvik"}) {
            fs::copy_file(build / program, folder_.Path() / program, fs::copy_options::overwrite_existing);
            fs::permissions(folder_.Path() / program, fs::perms::owner_all);
        }
        automation::ComPtr<refrigerant::_OVIVelmic> velmic;
        ASSERT_FALSE(automation::Failed(
            folder_.Classes().Object(refrigerant::kCLSID_OVIVelmic, refrigerant::kIID__OVIVelmic, velmic)))
            << folder_.Classes().LastError();
        velmic_ = velmic;
        recip::ProgramServices services;
        services.shared.messages = &recorder;
        services.shared.programEnd = [] {};
        services.refrigerantLibrary = velmic_.Get();
        services_ = std::make_unique<recip::ScopedProgramServices>(std::move(services));
        messages_ = std::make_unique<svc::ScopedMessageService>(recorder);
        previousEnd_ = SetLauncherEndHandler([this] { ++launcherEnds; });
        screw::State().UseClassLoader(&folder_.Classes());
        screw::UseEngUtilLoader(&folder_.Classes());
        previousScrewUi_ = screw::CurrentTextServices().ui;
        screw::CurrentTextServices().ui = &screwBoxes;
        previousScrewEnd_ = screw::SetProgramEndHandler([] {});
        svc::ShowDefaultPointer();
    }

    void TearDown() override {
        for (QWidget* widget : QApplication::topLevelWidgets()) widget->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        screw::SetProgramEndHandler(previousScrewEnd_);
        screw::CurrentTextServices().ui = previousScrewUi_;
        screw::UseEngUtilLoader(nullptr);
        screw::State().UseClassLoader(nullptr);
        messages_.reset();
        services_.reset();
        SetLauncherEndHandler(previousEnd_);
        appdata::SetProgramFolder({});
        gSplashIntervalMs = kSplashIntervalMs;
    }

    fs::path File(const char* name) const { return folder_.Path() / name; }

    testing::TempProgramFolder folder_;
    automation::ComPtr<refrigerant::_OVIVelmic> velmic_;
    svc::RecordingMessageService recorder;
    std::unique_ptr<svc::ScopedMessageService> messages_;
    std::function<void()> previousEnd_;
    std::unique_ptr<recip::ScopedProgramServices> services_;
    screw::testing::RecordingTextUi screwBoxes;
    screw::TextUserInterface* previousScrewUi_ = nullptr;
    std::function<void()> previousScrewEnd_;
    int launcherEnds = 0;
};

TEST_F(EndToEndTest, LauncherOpensBothProgramsAndEachCalculatesItsDefaultPoint) {
    // Run by a user whose umask keeps everything private, in a folder others may read.
    const testing::ScopedUmask privateUmask(077);
    ASSERT_EQ(::chmod(folder_.Path().c_str(), 0755), 0);

    // 1. The real launcher process: the first start asks for a font, so the font file is
    //    given; it writes the environment file, shows its splash and then its start menu.
    WriteText(File("datafont.dat"), FontFileBytes(kFallbackFont));
    ASSERT_EQ(RunProgram(File("verkon"),
                         {"QT_QPA_PLATFORM=offscreen", "VERKO_SPLASH_MS=0", "VERKO_EXIT_WHEN_SHOWN=1"}),
              0);
    EXPECT_EQ(ReadAll(File("dataenv.dat")), "Ejpn_Wjpn_Pjpn_Upcg_Lfac\r\nVERKON 4.11p\r\n");

    // 2. The same start in this process, up to the start menu.
    appdata::SetProgramFolder(folder_.Path());
    gSplashIntervalMs = 0;
    ASSERT_TRUE(Main());
    ASSERT_TRUE(QTest::qWaitFor([] { return StartMenu() && StartMenu()->isVisible(); }, 5000));

    // 3. The reciprocating program's button: tarvel by its absolute path, the launcher ends.
    InProcessTarvel tarvel(fs::canonical(folder_.Path()) / "tarvel");
    svc::ScopedProgramStartService starts(tarvel);
    appdata::SetProgramFolder(fs::canonical(folder_.Path()));
    QTest::mouseClick(StartMenu()->cmd3DAction[1], Qt::LeftButton);
    ASSERT_EQ(tarvel.asked.size(), 1u);
    EXPECT_EQ(tarvel.asked[0], fs::canonical(folder_.Path()) / "tarvel");
    EXPECT_EQ(launcherEnds, 1);
    ASSERT_TRUE(tarvel.started);

    // 4. The reciprocating program read the launcher's environment file: the title line is its.
    EXPECT_EQ(appdata::LanguageField(appdata::App().gEnvironmentText), "Wjpn");
    EXPECT_EQ(appdata::UserClassField(appdata::App().gEnvironmentText), "Upcg");
    EXPECT_EQ(appdata::App().gTitleText, "VERKON 4.11p");
    EXPECT_EQ(appdata::App().gFontName, "Noto Sans CJK JP");

    // 5. The single-stage screen with its defaults, one calculation, the report file.
    QTest::mouseClick(tarvel.started->cmdRecip[0], Qt::LeftButton);
    auto* resin = qobject_cast<recip::frmResin*>(recip::OpenCalculationScreen());
    ASSERT_NE(resin, nullptr);
    EXPECT_FALSE(fs::exists(File("datarres.tmp")));
    QTest::mouseClick(resin->cmdCalc, Qt::LeftButton);
    const std::string report = ReadAll(File("datarres.tmp"));
    ASSERT_FALSE(report.empty());
    EXPECT_EQ(resin->state.PointCount, 1);
    for (const auto& shown : recorder.shown) ADD_FAILURE() << "message: " << shown.text;
    // The default point as the screen shows it: ammonia, series HA with two cylinders at
    // 1000 rpm, condensing 35 degC, evaporating -15 degC; the report file holds the same.
    EXPECT_EQ(resin->lblModelIndi->text().toStdString(), "N2HA");
    EXPECT_EQ(resin->lblOcIndi->text().toStdString(), "水冷式");
    EXPECT_EQ(resin->lblRTIndi->text().toStdString(), "27.9");
    EXPECT_EQ(resin->cboRT->currentText().toStdString(), "kW");
    EXPECT_EQ(resin->lblKwIndi->text().toStdString(), "9.06");
    EXPECT_EQ(resin->cboKW->currentText().toStdString(), "kW");
    const auto cell = [&](const std::string& label) { return LastCell(report, label); };
    EXPECT_EQ(cell("冷媒"), "AMMONIA") << report;
    EXPECT_EQ(cell("凝縮温度"), "35.0") << report;
    EXPECT_EQ(cell("蒸発温度"), "-15.0") << report;
    EXPECT_NE(report.find("\n機種\tN2HA\t"), std::string::npos) << report;
    EXPECT_EQ(cell("冷凍能力"), "27.9") << report;
    EXPECT_EQ(cell("軸動力"), "9.06") << report;
    EXPECT_EQ(cell("成績係数(COP)"), "3.08") << report;
    EXPECT_NE(report.find("\r\n"), std::string::npos);

    // 6. The launcher once more, and its screw program's button: halvik by its absolute path.
    for (QWidget* widget : QApplication::topLevelWidgets()) widget->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(Main());
    ASSERT_TRUE(QTest::qWaitFor([] { return StartMenu() && StartMenu()->isVisible(); }, 5000));
    InProcessHalvik halvik(fs::canonical(folder_.Path()) / "halvik");
    svc::ScopedProgramStartService screwStarts(halvik);
    QTest::mouseClick(StartMenu()->cmd3DAction[0], Qt::LeftButton);
    ASSERT_EQ(halvik.asked.size(), 1u);
    EXPECT_EQ(halvik.asked[0], fs::canonical(folder_.Path()) / "halvik");
    EXPECT_EQ(launcherEnds, 2);
    ASSERT_TRUE(halvik.started);

    // 7. The screw program took the launcher's environment and font files: no box says one is
    //    missing, and the edition is the launcher's.
    screw::ScrewState& screwState = screw::State();
    EXPECT_EQ(screwState.gEnvLine, "Ejpn_Wjpn_Pjpn_Upcg_Lfac");
    for (const std::string& box : screwBoxes.boxes) ADD_FAILURE() << "box: " << box;

    // 8. Its single-stage screen with its defaults, Enter in the condensing box, the result file.
    halvik.started->cmd3DAction[0]->click();
    QApplication::processEvents();
    screw::CalcScreen* single = screw::OpenCalculationScreen();
    ASSERT_NE(single, nullptr);
    EXPECT_EQ(screwState.gCalcKind, 3);
    EXPECT_FALSE(fs::exists(File("datasres.tmp")));
    QTest::keyClick(single->Box("txtTc"), Qt::Key_Return);
    const std::string results = ReadAll(File("datasres.tmp"));
    ASSERT_TRUE(results.starts_with("IS\r\n")) << results;
    // The first row carries the launcher's title line. The default point as the screen shows
    // it: ammonia on the N160VL*-M at 2950 rpm, condensing 35 degC, evaporating -15 degC;
    // the result file holds the same.
    const std::string firstRow = results.substr(4, results.find("\r\n", 4) - 4);
    EXPECT_TRUE(firstRow.ends_with("\tVERKON 4.11p")) << results;
    EXPECT_EQ(single->Label("lblModelIndi")->text().toStdString(), "N160VL*-M");
    EXPECT_EQ(single->Box("txtRt")->text().toStdString(), "309.6");
    EXPECT_EQ(single->Combo("cboRT")->currentText().toStdString(), "kW");
    EXPECT_EQ(single->Box("txtBkw")->text().toStdString(), "98.9");
    EXPECT_EQ(single->Combo("cboKW")->currentText().toStdString(), "kW");
    const auto screwCell = [&](std::int16_t item) {
        return LastCell(results, screw::ItemText(screwState, item));
    };
    EXPECT_EQ(screwCell(4), "N160VL*-M") << results;
    EXPECT_EQ(screwCell(9), "AMMONIA") << results;
    EXPECT_EQ(screwCell(10), "309.6") << results;
    EXPECT_EQ(screwCell(12), "98.9") << results;
    EXPECT_EQ(screwCell(60), "3.13") << results;
    for (const std::string& box : screwBoxes.boxes) ADD_FAILURE() << "box: " << box;

    // Both result files stand side by side: the screw program's left the other one as it was.
    EXPECT_EQ(ReadAll(File("datarres.tmp")), report);
    for (const auto& shown : recorder.shown) ADD_FAILURE() << "message: " << shown.text;

    // Every file the programs keep in the folder can be read by the folder's other users.
    for (const char* kept : {"dataenv.dat", "Tarvel.dat", "datarres.tmp", "datasres.tmp"})
        EXPECT_EQ(testing::ModeOf(File(kept)), 0644u) << kept;
}

// A run of the launcher up to its start menu (the start-up benchmark, the tests that start it)
// that meets a message box on the way ends at once, with the box on its error output, instead
// of waiting for an answer nobody gives until it is killed.
TEST(RunToTheStartMenu, ABoxOnTheWayEndsTheRunAtOnceAndSaysWhy) {
    const std::string font = FontFileBytes(kFallbackFont);
    struct Case {
        const char* what;
        std::string edition;
        std::string fontFile;
        const char* said;
    };
    const Case cases[] = {
        // The English edition in a folder with the launcher's Japanese texts only.
        {"English edition, Japanese texts", "Ejpn_Wusa_Pjpn_Upcg_Lfac\r\n", font, "a box waits"},
        // A first start: the box that says what the font file is for.
        {"no font file", "Ejpn_Wjpn_Pjpn_Upcg_Lfac\r\n", "", "datafont.dat"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testing::TempProgramFolder folder;
        folder.AddFile("verkon");
        for (const char* texts : {"mcapjp.dat", "mmsgjp.dat", "mstarjp.dat"}) folder.AddFile(texts);
        WriteText(folder.Path() / "edition.dat", c.edition);
        if (!c.fontFile.empty()) WriteText(folder.Path() / "datafont.dat", c.fontFile);
        const fs::path errors = folder.Path() / "errors.txt";
        const auto started = std::chrono::steady_clock::now();
        const int status =
            RunProgram(folder.Path() / "verkon",
                       {"QT_QPA_PLATFORM=offscreen", "VERKO_SPLASH_MS=0", "VERKO_EXIT_WHEN_SHOWN=1"}, errors);
        EXPECT_EQ(status, svc::kUnansweredBoxStatus);
        EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(15));
        EXPECT_NE(ReadAll(errors).find(c.said), std::string::npos) << ReadAll(errors);
    }
}

}  // namespace
}  // namespace verko::launcher
