#pragma once
// Screen tests run the program's own forms in one temporary program folder for the whole
// test program (the library objects of the program state are made there once and kept):
// the libraries, the language and model-list files of the build, and the settings files
// each test writes. Boxes are answered at once and recorded.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/appdata/settings.h"
#include "platform/services/message_service.h"
#include "platform/services/program_start.h"
#include "platform/testing/program_folder.h"
#include "platform/testing/qt_application.h"
#include "screw/calc/engutil_objects.h"
#include "screw/calc/language_texts.h"
#include "screw/calc/program_state.h"
#include "screw/screens/calc_screen.h"
#include "screw/screens/frmCalc.h"
#include "screw/screens/frmStart.h"
#include "screw/screens/screens.h"
#include "screw/screens/startup.h"

namespace verko::screw::testing {

// Records every box the texts show, answers at once.
class RecordingTextUi final : public TextUserInterface {
  public:
    void Beep() override { ++beeps; }
    void ShowBox(std::string_view text, std::string_view, TextBoxStyle style) override {
        boxes.emplace_back(text);
        styles.push_back(style);
        if (whileShown) whileShown(text);
    }
    std::int16_t MousePointer() override { return pointer; }
    void SetMousePointer(std::int16_t p) override { pointer = p; }
    bool OpenTextViewer(const std::filesystem::path&) override { return true; }

    // Looks at the program while the box is up, before it is answered.
    std::function<void(std::string_view text)> whileShown;
    std::vector<std::string> boxes;
    std::vector<TextBoxStyle> styles;
    int beeps = 0;
    std::int16_t pointer = 0;
};

// Answers the modal dialogs that a rule of the screens opens on its own: while it lives,
// each modal dialog of type D that comes up is handed to its handler, which must close it.
// `seen` counts them by type.
class ModalAnswerer {
  public:
    ModalAnswerer() {
        timer_.setInterval(5);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            QWidget* modal = QApplication::activeModalWidget();
            // A dialog is answered once; the next one is a new object without the mark.
            if (!modal || modal->property("answered").toBool()) return;
            for (auto& [name, handler] : handlers_)
                if (modal->inherits(name.c_str())) {
                    modal->setProperty("answered", true);
                    ++seen[name];
                    // Answered from a timer of its own: a dialog that the answer opens in turn
                    // is met by this timer again, which does not fire inside its own handler.
                    auto* dialog = static_cast<QDialog*>(modal);
                    QTimer::singleShot(0, dialog, [dialog, handler = handler] { handler(*dialog); });
                    return;
                }
        });
        timer_.start();
    }
    template <typename D>
    void On(std::function<void(D&)> handler) {
        handlers_.emplace_back(D::staticMetaObject.className(),
                               [handler](QDialog& d) { handler(static_cast<D&>(d)); });
    }
    std::map<std::string, int> seen;

  private:
    QTimer timer_;
    std::vector<std::pair<std::string, std::function<void(QDialog&)>>> handlers_;
};

inline verko::testing::TempProgramFolder& SuiteFolder() {
    static verko::testing::TempProgramFolder* folder = [] {
        auto* f = new verko::testing::TempProgramFolder();
        f->AddLibrary("OviVelmicus150.so");
        f->AddLibrary("Ovirilous160.so");
        f->AddLibrary("EngUtil.so");
        f->RemoveWhenTheProgramEnds();
        // Settings are the test's own.
        for (const std::string& name : verko::testing::ShippedDataFiles()) f->AddFile(name);
        return f;
    }();
    return *folder;
}

class ScrewScreenTest : public ::testing::Test {
  protected:
    void SetUp() override {
        verko::testing::TestApplication();
        folder_ = SuiteFolder().Path();
        appdata::SetProgramFolder(folder_);
        State().UseClassLoader(&SuiteFolder().Classes());
        UseEngUtilLoader(&SuiteFolder().Classes());
        for (const char* name :
             {"dataenv.dat", "datafont.dat", "datascus.dat", "datasres.tmp", "halvik.lock"})
            std::filesystem::remove(folder_ / name);
        WriteFile("dataenv.dat", "Ejpn_Wjpn_Pjpn_Uvrk_Lfac\r\nVERKO Halvik test\r\n");
        WriteFile("datafont.dat", "Noto Sans CJK JP\r\n9\r\nFalse\r\nFalse\r\nFalse\r\nFalse\r\n0\r\n");
        previousUi_ = CurrentTextServices().ui;
        CurrentTextServices().ui = &ui;
        previousMessages_ = services::SetMessageService(&messages);
        previousStarts_ = services::SetProgramStartService(&starts);
        previousEnd_ = SetProgramEndHandler([this] { ++programEnds; });
        ReadUnitSpeedFile(State());
    }

    void TearDown() override {
        for (QWidget* w : QApplication::topLevelWidgets()) w->close();
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        SetProgramEndHandler(previousEnd_);
        services::SetProgramStartService(previousStarts_);
        services::SetMessageService(previousMessages_);
        CurrentTextServices().ui = previousUi_;
        appdata::SetProgramFolder({});
    }

    // Opens the calculation screen of a kind from the start menu, as a user does.
    CalcScreen* Open(std::int16_t kind) {
        frmStart* start = Main(State(), lock_);
        EXPECT_NE(start, nullptr);
        if (!start) return nullptr;
        start->cmd3DAction[static_cast<std::size_t>(kind == 3 ? 0 : kind == 1 ? 1 : 2)]->click();
        QApplication::processEvents();
        CalcScreen* screen = OpenCalculationScreen();
        EXPECT_NE(screen, nullptr);
        EXPECT_EQ(State().gCalcKind, kind);
        return screen;
    }

    // Sets the loop ranges through the loop-range dialog's boxes and presses OK when the
    // dialog next opens.
    static void DriveLoop(std::map<std::string, QString> boxes, bool* stayedOpen = nullptr,
                          int* points = nullptr) {
        SetLoopDialogDriver([boxes, stayedOpen, points](frmCalc& dialog) {
            for (const auto& [name, text] : boxes) dialog.Box(name)->setText(text);
            dialog.Button(0)->click();
            if (points) *points = State().gPointNo;
            if (stayedOpen) *stayedOpen = dialog.isVisible() && dialog.result() != QDialog::Accepted;
        });
    }

    void WriteFile(const std::string& name, const std::string& bytes) const {
        std::ofstream out(folder_ / name, std::ios::binary | std::ios::trunc);
        out << bytes;
    }
    std::string ReadFile(const std::string& name) const {
        std::ifstream in(folder_ / name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    bool Exists(const std::string& name) const { return std::filesystem::exists(folder_ / name); }

    // The text a warning shows in its box (without the beep and title).
    std::string WarningText(std::int16_t n) const { return LookupText(State(), n, "Warn"); }
    bool Shown(std::int16_t warning) const { return ShownAbout(warning, {}); }
    // Shown with its subject (a file name) before the text.
    bool ShownAbout(std::int16_t warning, std::string_view subject) const {
        const std::string text =
            subject.empty() ? WarningText(warning) : std::string(subject) + ": " + WarningText(warning);
        for (const std::string& box : ui.boxes)
            if (box == text) return true;
        return false;
    }

    std::filesystem::path folder_;
    RecordingTextUi ui;
    services::RecordingMessageService messages;
    services::RecordingProgramStartService starts;
    int programEnds = 0;
    InstanceLock lock_;

  private:
    TextUserInterface* previousUi_ = nullptr;
    services::MessageService* previousMessages_ = nullptr;
    services::ProgramStartService* previousStarts_ = nullptr;
    std::function<void()> previousEnd_;
};

}  // namespace verko::screw::testing
