#include "platform/forms/words_controls.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>

#include "platform/appdata/settings.h"
#include "platform/appdata/tests/program_folder_fixture.h"
#include "platform/appdata/words.h"
#include "platform/services/message_service.h"
#include "platform/testing/qt_application.h"

namespace verko::forms {

using namespace verko::appdata;
namespace {

class WordsControlsTest : public appdata::testing::ProgramFolderTest {
  protected:
    void SetUp() override {
        verko::testing::TestApplication();
        ProgramFolderTest::SetUp();
        services::SetProgramTitle("tarvel");
        WriteFile("MaiWordJ.txt", "246: 直接入力はできません。\r\n");
        WriteFile("MaiWordE.txt", "246: Typing is not accepted.\r\n");
    }

    services::RecordingMessageService messages_;
    services::ScopedMessageService scoped_{messages_};
};

TEST_F(WordsControlsTest, TheEnglishItemFollowsTheLanguageField) {
    QAction english("English");
    english.setCheckable(true);

    App().gEnvironmentText = "Ejpn_Wusa_Pjpn_Upcg_Lfac";
    SelectLanguageFiles(&english);
    EXPECT_TRUE(english.isChecked());
    EXPECT_EQ(App().gMainWordsFile, "MaiWordE.txt");

    App().gEnvironmentText = "Ejpn_Wxyz_Pjpn_Upcg_Lfac";  // neither: mark and names stay
    SelectLanguageFiles(&english);
    EXPECT_TRUE(english.isChecked());
    EXPECT_EQ(App().gSubWordsFile, "SubWordE.txt");

    App().gEnvironmentText = "Ejpn_Wjpn_Pjpn_Upcg_Lfac";
    SelectLanguageFiles(&english);
    EXPECT_FALSE(english.isChecked());
    EXPECT_EQ(App().gMainWordsFile, "MaiWordJ.txt");
}

TEST_F(WordsControlsTest, ARefusedKeyShowsText246AndBecomesZero) {
    App().gEnvironmentText = "Ejpn_Wusa_Pjpn_Upcg_Lfac";
    appdata::SelectLanguageFiles();
    std::int16_t key = 'a';
    RejectKeyWithMessage(key);
    EXPECT_EQ(key, 0);
    ASSERT_EQ(messages_.shown.size(), 1u);
    EXPECT_EQ(messages_.shown[0].text, "Typing is not accepted.");
    EXPECT_EQ(messages_.shown[0].title, "tarvel");
    EXPECT_EQ(messages_.shown[0].buttons, services::MessageButtons::kOk);
    EXPECT_EQ(messages_.shown[0].icon, services::MessageIcon::kNone);
}

TEST_F(WordsControlsTest, AKeyTypedIntoAComboBoxLeavesItUnchanged) {
    App().gEnvironmentText = "Ejpn_Wjpn_Pjpn_Upcg_Lfac";
    appdata::SelectLanguageFiles();

    // Without the refusal a typed letter picks the matching entry.
    QComboBox plain;
    plain.addItems({"AMMONIA", "R22", "R134a"});
    QTest::keyClick(&plain, Qt::Key_R, Qt::NoModifier);
    ASSERT_EQ(plain.currentIndex(), 1);

    QComboBox box;
    box.addItems({"AMMONIA", "R22", "R134a"});
    RefuseTypedKeys(&box);
    QTest::keyClick(&box, Qt::Key_R, Qt::NoModifier);
    EXPECT_EQ(box.currentIndex(), 0);
    ASSERT_EQ(messages_.shown.size(), 1u);
    EXPECT_EQ(messages_.shown[0].text, "直接入力はできません。");

    QTest::keyClick(&box, Qt::Key_Down, Qt::NoModifier);  // moving through the list still works
    EXPECT_EQ(box.currentIndex(), 1);
    EXPECT_EQ(messages_.shown.size(), 1u);

    QComboBox editable;
    editable.setEditable(true);
    editable.addItems({"2950", "3550"});
    RefuseTypedKeys(&editable);
    QTest::keyClicks(editable.lineEdit(), "12");
    EXPECT_EQ(editable.currentText(), "2950");
    EXPECT_EQ(messages_.shown.size(), 3u);
}

}  // namespace
}  // namespace verko::forms
