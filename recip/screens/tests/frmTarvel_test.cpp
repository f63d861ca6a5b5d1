// The start window and the program start-up, run in a temporary program folder.

#include "recip/screens/frmTarvel.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QAction>
#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QSet>
#include <QTest>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/appdata/customize_file.h"
#include "platform/appdata/settings.h"
#include "platform/appdata/units.h"
#include "platform/appdata/user_file.h"
#include "platform/appdata/words.h"
#include "platform/forms/form_services.h"
#include "platform/forms/service_set.h"
#include "platform/forms/settings_controls.h"
#include "platform/services/busy_pointer.h"
#include "platform/services/fonts.h"
#include "platform/services/message_service.h"
#include "platform/services/program_start.h"
#include "platform/testing/program_folder.h"
#include "platform/testing/qt_application.h"
#include "platform/testing/qt_dialog_language.h"
#include "platform/testing/shift_jis.h"
#include "recip/calc/points/program_state.h"
#include "recip/program_files.h"
#include "recip/screens/calculation_screen.h"
#include "recip/screens/screens.h"
#include "recip/screens/startup.h"
#include "recip/screens/tests/screen_test_support.h"
#include "recip/shared_layers.h"
#include "refrigerant/testing/test_velmic.h"

namespace verko::recip {
namespace {

namespace fs = std::filesystem;

void WriteText(const fs::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

// Sub words files with the start window's texts only, so that captions can be checked word
// for word whatever the shipped files hold.
constexpr const char* kSubWordsJ =
    "000: 往復動 Ver.\r\n001: ファイル\r\n002: スクリューへ\r\n003: 終了\r\n004: オプション\r\n"
    "005: 英語表示\r\n010: 単段\r\n011: 単機2段\r\n012: コンパウンド\r\n";
constexpr const char* kSubWordsE =
    "000: Recip Ver.\r\n001: File\r\n002: To screw\r\n003: Exit\r\n004: Option\r\n"
    "005: English\r\n010: Single\r\n011: Unit two-stage\r\n012: Compound\r\n";

class StartWindowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        verko::testing::TestApplication();
        services::ResetFontRefusalNotices();
        services::ShowDefaultPointer();
        SetProgramFolder(folder_.Path());
        ResetProgramState();
        WriteText(folder_.Path() / "SubWordJ.txt", kSubWordsJ);
        WriteText(folder_.Path() / "SubWordE.txt", kSubWordsE);
        folder_.AddFile("MaiWordJ.txt");
        folder_.AddFile("MaiWordE.txt");
        WriteFont("Noto Sans CJK JP", "10");
    }

    void TearDown() override {
        CloseWindows();
        SetProgramFolder({});
        ResetProgramState();
    }

    void WriteEnvironment(const std::string& editionCode) {
        WriteText(folder_.Path() / "dataenv.dat", editionCode + "\r\nVERKON 4.11\r\n");
    }
    void WriteFont(const std::string& name, const std::string& size) {
        WriteText(folder_.Path() / "datafont.dat",
                  name + "\r\n" + size + "\r\nFalse\r\nFalse\r\nFalse\r\nFalse\r\n-2147483640\r\n");
    }

    frmTarvel* Start(const std::string& editionCode) {
        WriteEnvironment(editionCode);
        window_ = StartTarvel();
        window_->show();
        return window_;
    }

    // Deletes every window still open, the start window included.
    static void CloseWindows() {
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (!widget->parentWidget() && !qobject_cast<QMenu*>(widget)) widget->deleteLater();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // The visible windows other than the start window.
    static QStringList OtherWindows() {
        QStringList names;
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (widget->isVisible() && widget->isWindow() && !qobject_cast<QMenu*>(widget) &&
                widget->objectName() != QLatin1String("frmTarvel"))
                names << widget->objectName();
        return names;
    }

    static QString Caption(const QLabel* label) { return label->text(); }

    testing::TempProgramFolder folder_;
    testsupport::RecordedServices recorded_;
    services::RecordingMessageService& recorder_ = recorded_.messages;
    services::RecordingProgramStartService& programStarts_ = recorded_.starts;
    QPointer<frmTarvel> window_;
};

TEST_F(StartWindowTest, ControlsCarryTheirNames) {
    frmTarvel* w = Start("Ejpn_Wjpn_Pjpn_Upcg_Lfac");
    for (const char* name : {"cmdRecip(0)", "cmdRecip(1)", "cmdRecip(2)", "lblRecip(0)", "lblRecip(1)",
                             "lblRecip(2)", "lblEdition", "mnuFile", "mnuOption"})
        EXPECT_NE(w->findChild<QWidget*>(QString::fromLatin1(name)), nullptr) << name;
    for (const char* name : {"mnuScrew", "mnuExit", "mnuUSindi"})
        EXPECT_NE(w->findChild<QAction*>(QString::fromLatin1(name)), nullptr) << name;
    EXPECT_EQ(w->objectName(), "frmTarvel");
    EXPECT_FALSE(w->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_EQ(w->minimumSize(), w->maximumSize());  // fixed single border
}

// Qt's own dialogs (print, the buttons of message boxes) speak the edition's language.
TEST_F(StartWindowTest, QtsOwnDialogsSpeakTheEditionsLanguage) {
    const QString english = QStringLiteral("Select Font");
    for (const bool japanese : {true, false}) {
        Start(japanese ? "Ejpn_Wjpn_Pjpn_Upcg_Lfac" : "Eusa_Wusa_Pusa_Upcg_Lfac");
        EXPECT_EQ(QCoreApplication::translate("QFontDialog", "Select Font") != english, japanese);
        CloseWindows();
    }
}

// ... and follow every switch of the English display, on the start window and on a
// calculation screen opened from it, in an English edition as in a Japanese one.
TEST_F(StartWindowTest, QtsOwnDialogsFollowTheEnglishDisplaySwitch) {
    folder_.AddFile("SubWordJ.txt");
    folder_.AddFile("SubWordE.txt");
    folder_.AddLibrary("OviVelmicus150.so");
    for (const bool english : {true, false}) {
        SCOPED_TRACE(english ? "English edition" : "Japanese edition");
        QPointer<frmTarvel> w = Start(english ? "Ejpn_Wusa_Pjpn_Upcg_Lfac" : "Ejpn_Wjpn_Pjpn_Upcg_Lfac");
        EXPECT_EQ(w->mnuUSindi->isChecked(), english);
        EXPECT_EQ(testing::QtDialogsSpeakJapanese(), !english);
        w->mnuUSindi->trigger();
        EXPECT_EQ(w->mnuUSindi->isChecked(), !english);
        EXPECT_EQ(testing::QtDialogsSpeakJapanese(), english);
        // The screen opens in the language switched to, and switches back.
        QTest::mouseClick(w->cmdRecip[0], Qt::LeftButton);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        auto* screen = qobject_cast<CalculationScreenForm*>(OpenCalculationScreen());
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(screen->mnuUSIndi->isChecked(), !english);
        EXPECT_EQ(testing::QtDialogsSpeakJapanese(), english);
        screen->mnuUSIndi->trigger();
        EXPECT_EQ(screen->mnuUSIndi->isChecked(), english);
        EXPECT_EQ(testing::QtDialogsSpeakJapanese(), !english);
        CloseWindows();
    }
}

// The version text and the window caption by the edition field.
TEST_F(StartWindowTest, VersionTextFollowsTheEditionField) {
    struct Case {
        const char* editionCode;
        const char* version;
        const char* caption;
    };
    const Case cases[] = {
        {"Ejpn_Wjpn_Pjpn_Upcg_Lfac", "4.1", "往復動 Ver.4.1"},
        {"Ejpn_Wjpn_Pjpn_Upcg_Leur", "4.1  XE", "往復動 Ver.4.1  XE"},
        {"Ejpn_Wjpn_Pjpn_Upcg_Lxxx", "", "往復動 Ver."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.editionCode);
        Program().gVersionText.clear();
        frmTarvel* w = Start(c.editionCode);
        EXPECT_EQ(Program().gVersionText, c.version);
        EXPECT_EQ(Program().gVersionDate, "2000-09-29");
        EXPECT_EQ(w->windowTitle(), QString::fromUtf8(c.caption));
        CloseWindows();
    }
    EXPECT_EQ(std::string("4.1  XE").size(), 7u);
    // Any other edition field keeps the version text in force.
    Program().gVersionText = "4.1";
    App().gEnvironmentText = "Ejpn_Wjpn_Pjpn_Upcg_Lxxx";
    SetVersionFromEdition();
    EXPECT_EQ(Program().gVersionText, "4.1");
}

// An environment file that holds no edition line (garbage, or not UTF-8 text) is told by the
// launcher's message of an edition that cannot be read, with the file and the reason, and the
// program starts as the Japanese edition, its version in the caption.
TEST_F(StartWindowTest, AnEnvironmentFileWithoutAnEditionLineIsToldByName) {
    struct Case {
        std::string content;
        rt::ReasonCode why;
    };
    for (const Case& c :
         {Case{"\x8f\x01garbage\xff\xfe of no edition\r\n\x02\x03\r\n", rt::ReasonCode::kNotUtf8},
          Case{"this is no edition line at all\r\nVERKON 4.11\r\n", rt::ReasonCode::kNoEditionLine},
          Case{"Ejpn_Wusa_Pjpn_Up\r\nVERKON 4.11\r\n", rt::ReasonCode::kNoEditionLine},
          Case{"Exxx_Wusa_Pxxx_Uxxx_Lxxx\r\nVERKON 4.11\r\n", rt::ReasonCode::kNoEditionLine},
          Case{verko::testing::ToShiftJis("Ejpn_Wjpn_Pjpn_Upcg_Lfac\r\n日本語版\r\n"),
               rt::ReasonCode::kNotUtf8}}) {
        SCOPED_TRACE(c.content);
        recorded_.problems.clear();
        WriteText(folder_.Path() / "dataenv.dat", c.content);
        window_ = StartTarvel();
        window_->show();
        EXPECT_EQ(window_->windowTitle(), QString::fromUtf8("往復動 Ver.4.1"));
        EXPECT_EQ(App().gEnvironmentText, "Ejpn_Wjpn_Plab_Upcg_Lfac");
        ASSERT_EQ(recorded_.problems.size(), 1u);
        EXPECT_EQ(recorded_.problems[0].path, folder_.Path() / "dataenv.dat");
        EXPECT_EQ(recorded_.problems[0].reason.code, c.why);
        const std::string& message = recorded_.problems[0].message;
        EXPECT_EQ(message,
                  EditionUnreadableMessage(folder_.Path() / "dataenv.dat", recorded_.problems[0].reason));
        EXPECT_NE(message.find("The Japanese edition is started."), std::string::npos) << message;
        EXPECT_NE(message.find("日本語版として起動します。"), std::string::npos) << message;
        CloseWindows();
    }
}

// A file the start-up cannot read is told in the program's box, which waits for the user under
// the normal pointer; the start-up ends with the normal pointer as well.
TEST_F(StartWindowTest, AStartUpFileBoxWaitsUnderTheNormalPointer) {
    forms::ServiceSet boxes;
    boxes.messages = &recorder_;
    boxes.fileProblems = forms::FileProblemsAsMessages();
    const forms::ScopedServices shown(std::move(boxes));
    fs::remove(folder_.Path() / "dataenv.dat");
    window_ = StartTarvel();
    ASSERT_EQ(recorder_.shown.size(), 1u);
    EXPECT_NE(recorder_.shown[0].text.find("dataenv.dat"), std::string::npos);
    EXPECT_EQ(recorder_.shown[0].icon, services::MessageIcon::kWarning);
    EXPECT_FALSE(recorder_.shown[0].hourglass);
    EXPECT_FALSE(services::IsHourglassShown());
}

TEST_F(StartWindowTest, StartUpReadsTheSettingsOfTheProgramFolder) {
    WriteText(folder_.Path() / "datascus.dat",
              "FI\r\n1450\r\nTrue\r\nFalse\r\nFalse\r\nFalse\r\nFalse\r\nFalse\r\nFalse\r\nFalse\r\nFalse\r\n"
              "False\r\n");
    frmTarvel* w = Start("Ejpn_Wjpn_Pusa_Upcg_Lfac");
    EXPECT_EQ(App().gUnitSystem, "FI");
    EXPECT_EQ(App().gCustomTexts[2], "1450");
    EXPECT_EQ(App().gCustomFlags[1], -1);
    EXPECT_EQ(App().gEnvironmentText, "Ejpn_Wjpn_Pusa_Upcg_Lfac");
    EXPECT_EQ(UserFile::OfProgramFolder(kUserFileName).Read(1).Int1,
              1);  // record 1 rewritten from the region
    EXPECT_EQ(Caption(w->lblRecip[0]), QString::fromUtf8("単段"));
    EXPECT_EQ(Caption(w->lblRecip[1]), QString::fromUtf8("単機2段"));
    EXPECT_EQ(Caption(w->lblRecip[2]), QString::fromUtf8("コンパウンド"));
    EXPECT_EQ(w->mnuFile->title(), QString::fromUtf8("ファイル"));
    EXPECT_EQ(w->mnuScrew->text(), QString::fromUtf8("スクリューへ"));
    EXPECT_EQ(w->mnuExit->text(), QString::fromUtf8("終了"));
    EXPECT_EQ(w->mnuOption->title(), QString::fromUtf8("オプション"));
    EXPECT_EQ(w->mnuUSindi->text(), QString::fromUtf8("英語表示"));
    EXPECT_FALSE(w->mnuUSindi->isChecked());
    EXPECT_FALSE(services::IsHourglassShown());
    EXPECT_TRUE(recorder_.shown.empty());

    // A customize file that cannot be read gives the defaults.
    CloseWindows();
    fs::remove(folder_.Path() / "datascus.dat");
    Start("Ejpn_Wjpn_Pusa_Upcg_Lfac");
    EXPECT_EQ(App().gUnitSystem, "SI");
}

// The catalogue-mode label: caption from the region the start-up settles on, shown only for
// in-house users.
TEST_F(StartWindowTest, EditionLabelShowsTheCatalogueModeToInHouseUsers) {
    struct Case {
        const char* editionCode;
        bool shown;
        const char* label;
    };
    const Case cases[] = {
        {"Ejpn_Wjpn_Pjpn_Uvrk_Lfac", true, "NP"},  // a Japanese environment starts on the formulas
        {"Eusa_Wusa_Pusa_Uvrk_Lfac", true, "UP"},
        {"Ejpn_Wjpn_Peur_Uvrk_Lfac", true, "EP"},
        {"Ejpn_Wjpn_Pusa_Upcg_Lfac", false, "UP"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.editionCode);
        frmTarvel* w = Start(c.editionCode);
        EXPECT_EQ(w->lblEdition->isVisible(), c.shown);
        EXPECT_EQ(Caption(w->lblEdition), QString::fromLatin1(c.label));
        CloseWindows();
    }
}

// A sub words file that gives the start window no texts is told by name at start-up, and no
// caption takes a line of it: an empty file, and one of a single line longer than any words
// file holds.
TEST_F(StartWindowTest, ASubWordsFileWithoutTextsIsToldByNameAtStartUp) {
    const fs::path subWords = folder_.Path() / "SubWordJ.txt";
    // The third: the file as a Windows editor saves it in Shift-JIS.
    for (const std::string& content :
         {std::string(), std::string(1'000'000, 'X') + "\r\n", verko::testing::ToShiftJis(kSubWordsJ)}) {
        SCOPED_TRACE(content.size());
        // Readable once, so that this damage is told afresh.
        WriteText(subWords, kSubWordsJ);
        ASSERT_EQ(LookupMessageText("SubWordJ.txt", 1), "ファイル");
        WriteText(subWords, content);
        recorded_.problems.clear();

        frmTarvel* w = Start("Ejpn_Wjpn_Pjpn_Upcg_Lfac");
        EXPECT_EQ(Caption(w->lblRecip[0]), "");
        EXPECT_EQ(w->mnuFile->title(), "");
        ASSERT_EQ(recorded_.problems.size(), 1u);
        EXPECT_EQ(recorded_.problems[0].path, subWords);
        EXPECT_NE(recorded_.problems[0].message.find("SubWordJ.txt"), std::string::npos);
        CloseWindows();
    }
}

// A notes file of more records than anyone keeps (a hole made by truncate, a file of a
// million notes) is told by name at start-up, and left as it is: its hole never becomes data.
TEST_F(StartWindowTest, AHugeNotesFileIsToldByNameAtStartUpAndLeftAsItIs) {
    const fs::path notes = folder_.Path() / std::string(kUserFileName);
    for (const std::uintmax_t size : {std::uintmax_t{2} << 30, std::uintmax_t{400'000'000}}) {
        SCOPED_TRACE(size);
        WriteText(notes, "");
        fs::resize_file(notes, size);
        struct stat before {};
        ASSERT_EQ(::stat(notes.c_str(), &before), 0);
        recorded_.problems.clear();
        Start("Ejpn_Wjpn_Pusa_Upcg_Lfac");
        ASSERT_EQ(recorded_.problems.size(), 1u);
        EXPECT_EQ(recorded_.problems[0].path, notes);
        EXPECT_NE(recorded_.problems[0].message.find("Tarvel.dat"), std::string::npos);
        // Why, with the bound, in the program's own words.
        EXPECT_EQ(recorded_.problems[0].reason,
                  rt::QuotingReason(rt::ReasonCode::kRecordFileTooLarge, "10000", 4'000'000));
        EXPECT_NE(recorded_.problems[0].message.find(ReasonText(recorded_.problems[0].reason)),
                  std::string::npos)
            << recorded_.problems[0].message;
        struct stat after {};
        ASSERT_EQ(::stat(notes.c_str(), &after), 0);
        EXPECT_EQ(static_cast<std::uintmax_t>(after.st_size), size);
        EXPECT_EQ(after.st_blocks, before.st_blocks);
        CloseWindows();
    }
}

TEST_F(StartWindowTest, LauncherLanguageChoosesTheWordsFiles) {
    frmTarvel* w = Start("Eusa_Wusa_Pusa_Upcg_Lfac");
    EXPECT_TRUE(w->mnuUSindi->isChecked());
    EXPECT_EQ(w->windowTitle(), "Recip Ver.4.1");
    EXPECT_EQ(Caption(w->lblRecip[1]), "Unit two-stage");
}

// The English-display switch changes the language in memory only, and twice returns
// everything to where it was.
TEST_F(StartWindowTest, EnglishDisplaySwitchTwiceReturnsToTheFirstState) {
    frmTarvel* w = Start("Ejpn_Wjpn_Pjpn_Upcg_Lfac");
    const std::string firstEnvironment = App().gEnvironmentText;
    const std::string firstSubFile = App().gSubWordsFile;

    w->mnuUSindi->trigger();
    EXPECT_EQ(App().gEnvironmentText, "Ejpn_Wusa_Plab_Upcg_Lfac");
    EXPECT_EQ(App().gSubWordsFile, "SubWordE.txt");
    EXPECT_TRUE(w->mnuUSindi->isChecked());
    EXPECT_EQ(w->windowTitle(), "Recip Ver.4.1");
    EXPECT_EQ(Caption(w->lblRecip[0]), "Single");
    EXPECT_EQ(w->mnuExit->text(), "Exit");
    EXPECT_FALSE(services::IsHourglassShown());

    w->mnuUSindi->trigger();
    EXPECT_EQ(App().gEnvironmentText, firstEnvironment);
    EXPECT_EQ(App().gSubWordsFile, firstSubFile);
    EXPECT_FALSE(w->mnuUSindi->isChecked());
    EXPECT_EQ(w->windowTitle(), QString::fromUtf8("往復動 Ver.4.1"));
    EXPECT_EQ(Caption(w->lblRecip[0]), QString::fromUtf8("単段"));

    // The environment file keeps the launcher's language for the next start.
    w->mnuUSindi->trigger();
    std::ifstream in(folder_.Path() / "dataenv.dat");
    std::string line;
    std::getline(in, line);
    EXPECT_EQ(line, "Ejpn_Wjpn_Pjpn_Upcg_Lfac\r");
}

TEST_F(StartWindowTest, FontSettingsGoOnTheLabels) {
    WriteFont("Noto Sans CJK JP", "12");
    frmTarvel* w = Start("Ejpn_Wjpn_Pjpn_Uvrk_Lfac");
    for (const QLabel* label : {w->lblRecip[0], w->lblRecip[1], w->lblRecip[2], w->lblEdition}) {
        EXPECT_EQ(label->font().family(), "Noto Sans CJK JP") << label->objectName().toStdString();
        EXPECT_DOUBLE_EQ(label->font().pointSizeF(), 12.0) << label->objectName().toStdString();
    }
    CloseWindows();

    // A font that is not installed: one message, the window opens in the standard font.
    WriteFont("No Such Font Family", "12");
    w = Start("Ejpn_Wjpn_Pjpn_Upcg_Lfac");
    ASSERT_EQ(recorder_.shown.size(), 1u);
    EXPECT_EQ(recorder_.shown[0].text.rfind(kFontRefusedMessage, 0), 0u);
    EXPECT_TRUE(w->isVisible());
    EXPECT_FALSE(services::IsHourglassShown());
}

// An empty or cut font file (the launcher's write cut short) is told by name once, as the
// screw program tells it; the window opens in the standard font. A missing file means a
// start without the launcher and stays silent.
TEST_F(StartWindowTest, AnEmptyOrCutFontFileIsToldByNameAndTheStandardFontIsUsed) {
    for (const char* content : {static_cast<const char*>(""), "Noto Sans CJK JP\r\n12\r\nFalse\r\n",
                                static_cast<const char*>(nullptr)}) {
        SCOPED_TRACE(content ? content : "missing");
        fs::remove(folder_.Path() / "datafont.dat");
        if (content) WriteText(folder_.Path() / "datafont.dat", content);
        recorded_.problems.clear();
        frmTarvel* w = Start("Ejpn_Wjpn_Pjpn_Upcg_Lfac");
        EXPECT_TRUE(w->isVisible());
        EXPECT_DOUBLE_EQ(w->lblRecip[0]->font().pointSizeF(), 9.0);
        if (content) {
            ASSERT_EQ(recorded_.problems.size(), 1u);
            EXPECT_NE(recorded_.problems[0].message.find("datafont.dat"), std::string::npos);
            EXPECT_NE(recorded_.problems[0].message.find("ファイルの行が 7 行に足りません"),
                      std::string::npos)
                << recorded_.problems[0].message;
        } else {
            EXPECT_TRUE(recorded_.problems.empty());
        }
        CloseWindows();
    }
}

// A font file whose font cannot be used (a family that is not installed, a size no window
// takes) or that is no UTF-8 text (saved as UTF-16) gives one warning at start-up, with the
// file's name and the reason, all in the display language; the window opens in the standard
// font. The box of a refused font begins with its own text: the fixed Japanese text in the
// Japanese display, its English counterpart in the English display.
TEST_F(StartWindowTest, AFontFileThatCannotBeUsedIsToldOnceByNameInTheDisplayLanguage) {
    struct Case {
        const char* what;
        std::string content;
        const char* japanese;  // the reason in each display language
        const char* english;
        bool refusedFont;  // the refused-font box; else the message of an unreadable file
    };
    const Case cases[] = {
        {"not installed", "NoSuchFamily\r\n9\r\nFalse\r\nFalse\r\nFalse\r\nFalse\r\n-2147483640\r\n",
         "フォント「NoSuchFamily」がインストールされていません", "the font \"NoSuchFamily\" is not installed",
         true},
        {"size 5000", "Noto Sans CJK JP\r\n5000\r\nFalse\r\nFalse\r\nFalse\r\nFalse\r\n-2147483640\r\n",
         "大きさ 5000 が 1～1638 ポイントの範囲外です", "the size 5000 is outside 1 to 1638 points", true},
        {"UTF-16",
         verko::testing::ToUtf16(
             "Noto Sans CJK JP\r\n9\r\nFalse\r\nFalse\r\nFalse\r\nFalse\r\n-2147483640\r\n"),
         "ファイルが UTF-8 の文字ではありません", "the file is not UTF-8 text", false},
    };
    for (const bool english : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (english ? " English" : " Japanese"));
            services::ResetFontRefusalNotices();
            recorder_.shown.clear();
            recorded_.problems.clear();
            WriteText(folder_.Path() / "datafont.dat", c.content);
            frmTarvel* w = Start(english ? "Ejpn_Wusa_Pjpn_Upcg_Lfac" : "Ejpn_Wjpn_Pjpn_Upcg_Lfac");
            EXPECT_TRUE(w->isVisible());
            EXPECT_EQ(w->lblRecip[0]->font().family(), "Noto Sans CJK JP");
            EXPECT_DOUBLE_EQ(w->lblRecip[0]->font().pointSizeF(), 9.0);
            ASSERT_EQ(recorder_.shown.size(), c.refusedFont ? 1u : 0u);
            ASSERT_EQ(recorded_.problems.size(), c.refusedFont ? 0u : 1u);
            const std::string text = c.refusedFont ? recorder_.shown[0].text : recorded_.problems[0].message;
            if (c.refusedFont) {
                EXPECT_EQ(text.rfind(english ? kFontRefusedMessageEnglish : kFontRefusedMessage, 0), 0u)
                    << text;
                EXPECT_EQ(recorder_.shown[0].icon, services::MessageIcon::kWarning);
            }
            EXPECT_NE(text.find(english ? c.english : c.japanese), std::string::npos) << text;
            EXPECT_EQ(text.find(english ? c.japanese : c.english), std::string::npos) << text;
            EXPECT_EQ(text.find(english ? "フォント名" : "font name"), std::string::npos) << text;
            const std::string named =
                english ? "font settings file \"datafont.dat\"" : "フォント設定ファイル「datafont.dat」";
            const std::string other = english ? "フォント設定ファイル" : "font settings file";
            EXPECT_NE(text.find(named), std::string::npos) << text;
            EXPECT_EQ(text.find(other), std::string::npos) << text;
            CloseWindows();
        }
    }
}

// Each picture button closes the start window and opens its screen; closing the screen
// does not bring the start window back.
TEST_F(StartWindowTest, PictureButtonsOpenTheirScreens) {
    folder_.AddFile("SubWordJ.txt");
    folder_.AddFile("SubWordE.txt");
    folder_.AddLibrary("OviVelmicus150.so");
    const char* screens[] = {"frmResin", "frmReCom", "frmReSepa"};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(screens[i]);
        QPointer<frmTarvel> w = Start("Ejpn_Wjpn_Pjpn_Upcg_Lfac");
        QTest::mouseClick(w->cmdRecip[i], Qt::LeftButton);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(w.isNull());
        EXPECT_EQ(OtherWindows(), QStringList{QString::fromLatin1(screens[i])});
        EXPECT_TRUE(recorder_.shown.empty());
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (widget->objectName() == QLatin1String(screens[i])) widget->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(OtherWindows().isEmpty());
        CloseWindows();
    }
    // Any other index only closes the start window.
    QPointer<frmTarvel> w = Start("Ejpn_Wjpn_Pjpn_Upcg_Lfac");
    w->cmdRecip_Click(3);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(w.isNull());
    EXPECT_TRUE(OtherWindows().isEmpty());
}

TEST_F(StartWindowTest, ScrewProgramStartsFromTheProgramFolder) {
    // No screw program in the folder: a message, the window stays.
    QPointer<frmTarvel> w = Start("Ejpn_Wjpn_Pjpn_Upcg_Lfac");
    w->mnuScrew->trigger();
    EXPECT_FALSE(w.isNull());
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(recorder_.shown.size(), 1u);
    EXPECT_TRUE(programStarts_.started.empty());
    EXPECT_FALSE(services::IsHourglassShown());

    // The start itself fails: a message, the window stays.
    const fs::path halvik = folder_.Path() / "halvik";
    WriteText(halvik, "#!/bin/sh\n");
    ASSERT_EQ(::chmod(halvik.c_str(), 0755), 0);
    programStarts_.succeed = false;
    w->mnuScrew->trigger();
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(recorder_.shown.size(), 2u);
    ASSERT_EQ(programStarts_.started.size(), 1u);
    EXPECT_EQ(programStarts_.started[0].executable, halvik);

    // Started: this program ends with its only window.
    programStarts_.succeed = true;
    w->mnuScrew->trigger();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(w.isNull());
    EXPECT_EQ(recorder_.shown.size(), 2u);
    ASSERT_EQ(programStarts_.started.size(), 2u);
    EXPECT_TRUE(programStarts_.started[1].executable.is_absolute());
    EXPECT_FALSE(services::IsHourglassShown());
}

TEST_F(StartWindowTest, ExitClosesTheWindow) {
    QPointer<frmTarvel> w = Start("Ejpn_Wjpn_Pjpn_Upcg_Lfac");
    w->mnuExit->trigger();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(w.isNull());
    EXPECT_TRUE(OtherWindows().isEmpty());
}

// F5 opens nothing for an ordinary user, whether the window or a button has the focus.
TEST_F(StartWindowTest, F5OfAnOrdinaryUserOpensNothing) {
    frmTarvel* w = Start("Ejpn_Wjpn_Pjpn_Upcg_Lfac");
    QTest::keyClick(w, Qt::Key_F5);
    QTest::keyClick(w->cmdRecip[1], Qt::Key_F5);
    EXPECT_TRUE(OtherWindows().isEmpty());
    EXPECT_TRUE(recorder_.shown.empty());
    EXPECT_TRUE(w->isVisible());
}

// The three pictures are drawn, and each is its own.
TEST(ArrangementPictureTest, ThreeDistinctDrawings) {
    verko::testing::TestApplication();
    QImage pictures[3];
    for (int i = 0; i < 3; ++i) {
        pictures[i] = ArrangementPicture(i, QSize(164, 104)).toImage();
        int inked = 0;
        for (int y = 0; y < pictures[i].height(); ++y)
            for (int x = 0; x < pictures[i].width(); ++x) inked += qAlpha(pictures[i].pixel(x, y)) > 128;
        EXPECT_GT(inked, 500) << i;
    }
    EXPECT_NE(pictures[0], pictures[1]);
    EXPECT_NE(pictures[1], pictures[2]);
    EXPECT_NE(pictures[0], pictures[2]);
}

}  // namespace
}  // namespace verko::recip
