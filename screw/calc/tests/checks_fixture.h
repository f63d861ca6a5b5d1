#pragma once
// Tests of the input and result checks: a temporary program folder with the property, screw
// and engineering-utility libraries, small warning and note files whose texts name their
// numbers ("W032", "N011"), the result-check warnings marked for the warning box as the
// shipped files mark them, and a user interface that records every box.

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/appdata/settings.h"
#include "platform/testing/program_folder.h"
#include "screw/calc/engutil_objects.h"
#include "screw/calc/language_texts.h"
#include "screw/calc/program_state.h"
#include "screw/calc/screen_model.h"
#include "screw/calc/velmic_calls.h"

namespace verko::screw::testing {

class ChecksTest : public ::testing::Test {
  protected:
    void SetUp() override {
        folder_.AddLibrary("OviVelmicus150.so");
        folder_.AddLibrary("Ovirilous160.so");
        folder_.AddLibrary("EngUtil.so");
        appdata::SetProgramFolder(folder_.Path());
        UseEngUtilLoader(&folder_.Classes());
        state_ = std::make_unique<ScrewState>();
        state_->UseClassLoader(&folder_.Classes());
        S().gEnvLine = "Ejpn_Wjpn_Pjpn_Uvrk_Lfac";
        S().gCalcKind = 3;
        S().gBeepOn = "N";
        WriteTextFiles();
    }
    // The objects go before the folder and the loader that made them.
    void TearDown() override {
        state_.reset();
        UseEngUtilLoader(nullptr);
        appdata::SetProgramFolder({});
    }

    ScrewState& S() { return *state_; }

    // Every warning and note shown since the last Forget, in order: "W032" for warning 32
    // (message box or warning box alike), "N011" for note 11.
    std::vector<std::string> Shown() {
        SyncBoxLines();
        return events_;
    }
    void Forget() {
        screen.txtWarning.clear();
        events_.clear();
        seenBoxLines_ = 0;
    }

    double Zpres(std::string_view ref, double t) { return VelmicCalls(S()).Zpres(ref, t); }
    double Ztemp(std::string_view ref, double p) { return VelmicCalls(S()).Ztemp(ref, p); }
    static double RoundDown(std::int16_t digits, double value) {
        return RoundDecimals(digits, value, "Down");
    }

    CalcScreenModel screen;

  private:
    // Boxes become events at once; lines of the warning box when the next box comes or
    // when the test looks, so the order stays as shown.
    class EventUi final : public TextUserInterface {
      public:
        explicit EventUi(ChecksTest& t) : t_(t) {}
        void Beep() override {}
        void ShowBox(std::string_view text, std::string_view, TextBoxStyle) override {
            t_.SyncBoxLines();
            t_.events_.emplace_back(text);
        }
        std::int16_t MousePointer() override { return kDefaultPointer; }
        void SetMousePointer(std::int16_t) override {}
        bool OpenTextViewer(const std::filesystem::path&) override { return false; }

      private:
        ChecksTest& t_;
    };

    void SyncBoxLines() {
        std::istringstream box(screen.txtWarning);
        std::size_t index = 0;
        for (std::string line; std::getline(box, line); ++index) {
            if (!line.empty() && line.back() == '\r') line.pop_back();
            if (index >= seenBoxLines_) events_.push_back(line);
        }
        seenBoxLines_ = index;
    }

    void WriteTextFiles() const {
        const std::set<int> box = {0,  1,  2,  3,  32, 35, 48, 49, 50, 51, 53, 54, 55,
                                   56, 57, 58, 65, 66, 67, 81, 82, 83, 86, 87, 88};
        std::ofstream warn(folder_.Path() / "swarnjp.dat", std::ios::binary);
        std::ofstream note(folder_.Path() / "snotejp.dat", std::ios::binary);
        warn << "TIT: test\r\n";
        note << "TIT: test\r\n";
        for (int n = 0; n <= 99; ++n) {
            char key[8];
            std::snprintf(key, sizeof key, "%03d", n);
            warn << key << ": " << (box.contains(n) ? "#T# " : "") << "W" << key << "\r\n";
            note << key << ": N" << key << "\r\n";
        }
    }

    verko::testing::TempProgramFolder folder_;
    std::unique_ptr<ScrewState> state_;
    std::vector<std::string> events_;
    std::size_t seenBoxLines_ = 0;
    EventUi eventUi_{*this};
    ScopedTextServices services_{TextServices{&eventUi_, &screen.txtWarning, &screen.txtWarning}};
};

}  // namespace verko::screw::testing
