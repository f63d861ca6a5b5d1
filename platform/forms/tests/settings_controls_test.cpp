/*
 * Checks the settings procedures on real Qt actions and labels, without showing a window. The
 * fixture supplies a program folder, five catalogue-mode items, three unit items and an edition
 * label. The table-driven tests run their cases in sequence on the same controls and strings, so a
 * case starts from what the one before it left. The last test follows a file problem from the
 * application layer through the installed service set to a recorded message box.
 */
#include "platform/forms/settings_controls.h"

#include <gtest/gtest.h>

#include <array>

#include "platform/appdata/settings.h"
#include "platform/appdata/tests/program_folder_fixture.h"
#include "platform/appdata/user_file.h"
#include "platform/forms/service_set.h"
#include "platform/services/message_service.h"
#include "platform/testing/qt_application.h"

namespace verko::forms {

using namespace verko::appdata;
namespace {

// The procedures take spans of pointers, so the actions are kept in arrays beside arrays of their
// addresses, which stay valid because the fixture's members do not move.
class SettingsControlsTest : public appdata::testing::ProgramFolderTest {
  protected:
    void SetUp() override {
        ProgramFolderTest::SetUp();
        // Makes the items checkable up front, so their check states can be set and read before a
        // procedure has touched them.
        for (auto& item : performance_) item.setCheckable(true);
        for (auto& item : unit_) item.setCheckable(true);
        for (std::size_t i = 0; i < performance_.size(); ++i) performanceItems_[i] = &performance_[i];
        for (std::size_t i = 0; i < unit_.size(); ++i) unitItems_[i] = &unit_[i];
    }

    // Gives the check marks in item order, so that one comparison shows both a missing mark and
    // one left over.
    std::vector<bool> Checked(std::span<QAction* const> items) const {
        std::vector<bool> checked;
        for (QAction* item : items) checked.push_back(item->isChecked());
        return checked;
    }

    // The application must exist before the first widget member is made.
    QApplication& app_ = verko::testing::TestApplication();
    std::array<QAction, 5> performance_;
    std::array<QAction*, 5> performanceItems_{};
    std::array<QAction, 3> unit_;
    std::array<QAction*, 3> unitItems_{};
    QWidget screen_;  // never shown: the label only carries its own visibility
    // Declared after its parent on purpose: members are destroyed in reverse order, so the label
    // leaves screen_ first. The other way round, screen_ would try to delete a child that is not
    // on the heap.
    QLabel edition_{"--", &screen_};
};

TEST_F(SettingsControlsTest, SelectCatalogueModeChecksOneItemAndWritesTheRegionWord) {
    const struct {
        std::int16_t index;
        const char* label;
        const char* environment;
        std::vector<bool> checked;
    } cases[] = {
        {4, "JP", "Ejpn_Wjpn_Pjpn_Upcg_Lfac", {false, false, false, false, true}},
        {1, "UP", "Ejpn_Wjpn_Pusa_Upcg_Lfac", {false, true, false, false, false}},
        {0, "NP", "Ejpn_Wjpn_Plab_Upcg_Lfac", {true, false, false, false, false}},
        {2, "EP", "Ejpn_Wjpn_Peur_Upcg_Lfac", {false, false, true, false, false}},
        {3, "AP", "Ejpn_Wjpn_Paus_Upcg_Lfac", {false, false, false, true, false}},
        // Outside 0..4: all items unchecked, label and text as they were.
        {5, "AP", "Ejpn_Wjpn_Paus_Upcg_Lfac", {false, false, false, false, false}},
        {-1, "AP", "Ejpn_Wjpn_Paus_Upcg_Lfac", {false, false, false, false, false}},
    };
    std::string environment = "Ejpn_Wjpn_Plab_Upcg_Lfac";
    // Item 0 starts checked, so the first case, index 4, also proves that an old mark is cleared.
    performance_[0].setChecked(true);
    // The order matters: index 3 leaves "AP" and "Paus", and these are what the indices 5 and -1
    // must then leave untouched. From index 4 to index 1 the region word goes from "Pjpn" to
    // "Pusa" while the other four fields stay.
    for (const auto& c : cases) {
        SelectCatalogueMode(performanceItems_, &edition_, c.index, environment);
        EXPECT_EQ(edition_.text(), c.label) << c.index;
        EXPECT_EQ(environment, c.environment) << c.index;
        EXPECT_EQ(Checked(performanceItems_), c.checked) << c.index;
    }
}

TEST_F(SettingsControlsTest, ShowCatalogueModeLabelReadsTheRegionWord) {
    ShowCatalogueModeLabel(&edition_, "Eusa_Wusa_Pusa_Upcg_Lfac");
    EXPECT_EQ(edition_.text(), "UP");
    ShowCatalogueModeLabel(&edition_, "Ejpn_Wjpn_Pjpn_Upcg_Lfac");
    EXPECT_EQ(edition_.text(), "JP");
    ShowCatalogueModeLabel(&edition_, "Ejpn_Wjpn_Pena_Upcg_Lfac");  // any other word: unchanged
    EXPECT_EQ(edition_.text(), "JP");
}

TEST_F(SettingsControlsTest, ToggleDisplayLanguageTwiceGivesTheTextBack) {
    QAction english;
    english.setCheckable(true);
    std::string environment = "Ejpn_Wjpn_Pjpn_Upcg_Lfac";
    // The item starts unchecked, so the first call must write "Wusa" and check it; the second
    // reads that mark and goes back to "Wjpn". The "Ejpn" field keeps its value both times.
    ToggleDisplayLanguage(&english, environment);
    EXPECT_EQ(environment, "Ejpn_Wusa_Pjpn_Upcg_Lfac");
    EXPECT_TRUE(english.isChecked());
    ToggleDisplayLanguage(&english, environment);
    EXPECT_EQ(environment, "Ejpn_Wjpn_Pjpn_Upcg_Lfac");
    EXPECT_FALSE(english.isChecked());
}

TEST_F(SettingsControlsTest, SelectUnitSystemMenuChecksTheItemOfTheCode) {
    std::string unitSystem = "SI";
    const struct {
        std::int16_t index;
        const char* code;
        std::vector<bool> checked;
    } cases[] = {
        {1, "GI", {false, true, false}},
        {2, "FI", {false, false, true}},
        {0, "SI", {true, false, false}},
        {3, "SI", {false, false, false}},  // no item checked, the text unchanged
    };
    // Index 1 comes first because the text already holds "SI"; starting with 0 would not show a
    // change. Index 3 then has to keep the "SI" that index 0 wrote.
    for (const auto& c : cases) {
        SelectUnitSystemMenu(unitItems_, c.index, unitSystem);
        EXPECT_EQ(unitSystem, c.code) << c.index;
        EXPECT_EQ(Checked(unitItems_), c.checked) << c.index;
    }
}

TEST_F(SettingsControlsTest, ReadProgramStateShowsTheLabelForFlagMinusOneOnly) {
    UserFile users(PathOf(kUserFileName));
    const struct {
        std::int16_t flag;
        bool visible;
    } cases[] = {{-1, true}, {0, false}, {1, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE("flag " + std::to_string(c.flag));
        UserFileRecord record;
        record.Int1 = 2;
        record.Int2 = c.flag;
        record.Int3 = -1;
        // Written as record 1, the one ReadProgramState reads.
        ASSERT_TRUE(users.Write(1, record));
        // Sets the label to the opposite of the expected state, so the case passes only if the
        // call changes it.
        edition_.setVisible(!c.visible);
        // A value the record does not hold: the 2 expected below can only come from Int1.
        std::int16_t index = -9;
        ReadProgramState(kUserFileName, &edition_, index);
        EXPECT_EQ(index, 2);
        // The parent is never shown, so isVisible() would be false even for flag -1; isHidden()
        // reflects the label's own setting.
        EXPECT_EQ(!edition_.isHidden(), c.visible) << c.flag;
        // The same call also loads the record's third number into the application state.
        EXPECT_EQ(App().gAutoCalcChecked, -1);
    }
}

TEST_F(SettingsControlsTest, FileProblemsBecomeOneMessageBoxEach) {
    services::RecordingMessageService messages;
    ServiceSet set;
    set.messages = &messages;
    set.fileProblems = FileProblemsAsMessages();
    // Declared after the recorder, so it is destroyed first and the former set is back before
    // `messages` goes away.
    const ScopedServices scoped(std::move(set));
    // The missing file is reported to the installed handler, which opens a message box; the
    // recorder keeps it instead of blocking the test.
    LoadEnvironmentSettings(kUserFileName);  // no environment file in the folder
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_NE(messages.shown[0].text.find("dataenv.dat"), std::string::npos);
    EXPECT_EQ(messages.shown[0].icon, services::MessageIcon::kWarning);
}

}  // namespace
}  // namespace verko::forms
