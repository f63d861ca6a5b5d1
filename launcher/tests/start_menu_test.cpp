// The launcher's windows, offscreen, in a temporary program folder with the shipped texts:
// start-up with the splash window, the start menu and its buttons, the font dialog, the
// version window and the text viewer.

#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "launcher/edition.h"
#include "launcher/font_settings.h"
#include "launcher/frmOpening_2.h"
#include "launcher/frmStart.h"
#include "launcher/frmVersion.h"
#include "launcher/launcher_ui.h"
#include "launcher/startup.h"
#include "platform/appdata/settings.h"
#include "platform/services/busy_pointer.h"
#include "platform/services/font_dialog.h"
#include "platform/services/fonts.h"
#include "platform/services/message_service.h"
#include "platform/services/program_start.h"
#include "platform/testing/file_kinds.h"
#include "platform/testing/links.h"
#include "platform/testing/program_folder.h"
#include "platform/testing/qt_application.h"
#include "platform/testing/shift_jis.h"
#include "platform/testing/text_fits.h"

namespace verko::launcher {
namespace {

namespace fs = std::filesystem;
namespace svc = verko::services;

// SetUp copies these into a new temporary folder for each test, so a test may damage or remove its
// copy freely. No program is among them: tests that start one write a stub first, and
// MissingProgramGivesMessage0AndTheMenuStays relies on halvik being absent. datafont.dat is not
// listed either, because SetUp writes it from kDefaultFontFile.
constexpr const char* kShippedFiles[] = {
    "mcapjp.dat",     "mcapus.dat",    "mmsgjp.dat",   "mmsgus.dat",    "mstarjp.dat", "mstarus.dat",
    "mverjp.dat",     "mverjp_xe.dat", "mverus.dat",   "mverus_xe.dat", "mverusp.dat", "mverusp_j.dat",
    "mverusp_xe.dat", "verkonjp.txt",  "verkonus.txt", "mhistjp.txt",   "mhistus.txt", "edition.dat"};

// Seven CRLF lines: family, size, four truth values and a number. It serves both as the valid file
// each test starts with and as the exact bytes the launcher must write after a cancelled dialog or
// a font it cannot apply, so changing it changes those expectations too.
constexpr const char* kDefaultFontFile =
    "Noto Sans CJK JP\r\n9\r\nFalse\r\nFalse\r\nFalse\r\nFalse\r\n-2147483640\r\n";

// Binary mode keeps the CRLF line ends exactly as given, and the stream closes on return, so the
// code under test finds the whole text on disk. An existing file is replaced, not appended to.
void WriteText(const fs::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

// A file that does not exist reads as an empty string, which lets callers poll for a file that
// another process has yet to write.
std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Line n of a shipped caption file, from column 6.
std::string ShippedCaption(const fs::path& folder, const char* file, int n) {
    // Works on raw bytes and takes the first place where the key occurs.
    const std::string bytes = ReadAll(folder / file);
    // Room for a key such as "012:" and its terminating zero; the tests ask for numbers from 0 to
    // 14.
    char key[8];
    std::snprintf(key, sizeof key, "%03d:", n);
    const std::size_t at = bytes.find(key);
    // A marker no caption is expected to equal, so a wrong line number fails the comparison
    // instead of passing as an empty caption.
    if (at == std::string::npos) return "<none>";
    // Skips the four characters of the key and the one after it, then stops before the line end.
    // With the key at byte 20 and the next CRLF at byte 33, the caption is the 8 bytes from 25 to
    // 32.
    return bytes.substr(at + 5, bytes.find("\r\n", at) - at - 5);
}

// Runs the launcher inside the test process. Message boxes, program starts and the font dialog go
// to recorders, so nothing waits for a person, and the end of the launcher is only counted. The
// launcher keeps its state in globals, so SetUp and TearDown both put them back.
class LauncherTest : public ::testing::Test {
  protected:
    // The application object comes first because widgets cannot exist without one. The services,
    // the end handler and the folder must all be in place before a test calls Main.
    void SetUp() override {
        verko::testing::TestApplication();
        messages_ = std::make_unique<svc::ScopedMessageService>(recorder);
        starts_ = std::make_unique<svc::ScopedProgramStartService>(programStarts);
        fonts_ = std::make_unique<svc::ScopedFontDialogService>(fontDialog);
        // The launcher's end becomes a count, so the test process lives on and windows stay open
        // after it. The handler that was set before is kept for TearDown.
        previousEnd_ = SetLauncherEndHandler([this] { ++ends; });
        // This notice state and the pointer below live outside the fixture; without the reset, an
        // earlier test could change which messages appear or what IsHourglassShown reports.
        svc::ResetFontRefusalNotices();
        svc::ShowDefaultPointer();
        appdata::SetProgramFolder(folder_.Path());
        for (const char* file : kShippedFiles) folder_.AddFile(file);
        WriteText(File("datafont.dat"), kDefaultFontFile);
        // Short enough to keep the tests quick. The timer still needs a running event loop, so a
        // test can look at the splash window right after Main without the start menu appearing in
        // between.
        gSplashIntervalMs = 20;
        gLauncherFont = kFallbackFont;
    }

    // Windows go first, while the counting handler, the services and the folder they may use are
    // still there; the globals are put back afterwards.
    void TearDown() override {
        CloseTextViewer();
        for (QWidget* widget : QApplication::topLevelWidgets()) widget->deleteLater();
        // deleteLater only queues the deletion, and no event loop runs here to carry it out.
        // Sending the deferred deletes by hand makes sure no window lives on into the next test.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // The counting handler captures this fixture, so it has to be replaced before the fixture
        // is destroyed.
        SetLauncherEndHandler(previousEnd_);
        appdata::SetProgramFolder({});
        gSplashIntervalMs = kSplashIntervalMs;
        // Tests with another edition leave their code in this global; the dereference needs
        // kDefaultEdition to be a line that parses.
        gEditionCode = *ParseEditionCode(kDefaultEdition);
        gLauncherFont = kFallbackFont;
    }

    fs::path File(const char* name) const { return folder_.Path() / name; }
    // Takes effect at the next start, so call it before Main or StartToMenu. It replaces the whole
    // file with this one line.
    void SetEdition(const std::string& line) { WriteText(File("edition.dat"), line + "\r\n"); }

    // The launcher's start up to the start menu shown.
    frmStart* StartToMenu() {
        // A refused start gives null at once, without waiting for a menu that will not come;
        // callers check the result with ASSERT_TRUE before using it.
        if (!Main()) return nullptr;
        // qWaitFor runs the event loop, which lets the splash timer fire. The 5000 ms are an upper
        // limit: the wait ends as soon as the menu is visible. A menu left over from an earlier
        // start would satisfy it too, so tests that start more than once remove the old one first.
        if (!QTest::qWaitFor([] { return StartMenu() && StartMenu()->isVisible(); }, 5000)) return nullptr;
        return StartMenu();
    }

    // The click is delivered synchronously: the button's handler has finished when this returns,
    // so results can be checked on the next line. If the handler opens a modal window, this
    // returns only after that window has closed.
    static void Click(QAbstractButton* button) { QTest::mouseClick(button, Qt::LeftButton); }

    // Reads the Japanese caption file whatever the edition; tests of an English display call
    // ShippedCaption with mcapus.dat instead.
    std::string Caption(int n) const { return ShippedCaption(folder_.Path(), "mcapjp.dat", n); }

    // Members are destroyed in reverse order, so the folder and the recorders, declared first,
    // outlive the scoped services built on them. Keep the recorders above the unique_ptr members.
    testing::TempProgramFolder folder_;
    svc::RecordingMessageService recorder;
    svc::RecordingProgramStartService programStarts;
    svc::RecordingFontDialogService fontDialog;
    std::unique_ptr<svc::ScopedMessageService> messages_;
    std::unique_ptr<svc::ScopedProgramStartService> starts_;
    std::unique_ptr<svc::ScopedFontDialogService> fonts_;
    std::function<void()> previousEnd_;
    // How often the launcher asked to end since the fixture was made; tests that loop over several
    // starts set it back to 0 themselves.
    int ends = 0;
};

// ---- Start-up --------------------------------------------------------------------------

TEST_F(LauncherTest, SplashThenStartMenuAfterTheTimer) {
    ASSERT_TRUE(Main());
    // A QPointer turns null when its window is deleted, so the test can still ask about the splash
    // window after the menu has replaced it.
    QPointer<frmOpening_2> splash = SplashWindow();
    ASSERT_TRUE(splash);
    EXPECT_TRUE(splash->isVisible());
    EXPECT_EQ(splash->lblTitle->text(), "Ver. 4.11p");
    EXPECT_EQ(splash->lblDate->text(), "2000-12-28");
    EXPECT_EQ(splash->lblVer->text().toStdString(), Caption(11));
    EXPECT_TRUE(splash->lblTitle->isVisibleTo(splash) && splash->lblDate->isVisibleTo(splash));
    EXPECT_EQ(splash->lblTitle->font().family(), "Noto Sans CJK JP");
    EXPECT_TRUE(splash->lblTitle->font().bold());
    EXPECT_EQ(splash->tmrOpen.interval(), 20);
    EXPECT_EQ(StartMenu(), nullptr);  // not before the timer
    // The environment file is written before the splash window shows.
    EXPECT_EQ(ReadAll(File("dataenv.dat")), "Ejpn_Wjpn_Pjpn_Upcg_Lfac\r\nVERKON 4.11p\r\n");

    ASSERT_TRUE(QTest::qWaitFor([] { return StartMenu() && StartMenu()->isVisible(); }, 5000));
    // One more turn of the event loop for what was still queued when the menu appeared. The splash
    // window may then be hidden or already deleted, and the next check accepts both.
    QTest::qWait(1);
    EXPECT_TRUE(!splash || !splash->isVisible());
    frmStart* menu = StartMenu();
    EXPECT_EQ(menu->windowTitle(), "VERKON");
    for (int i = 0; i < 3; ++i) EXPECT_EQ(menu->cmdAction[i]->text().toStdString(), Caption(2 + i)) << i;
    const int titles[3] = {5, 6, 12};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(menu->lblTitle[i]->text().toStdString(), Caption(titles[i])) << i;
        EXPECT_TRUE(menu->cmd3DAction[i]->isVisible()) << i;
    }
    EXPECT_EQ(menu->lblSpecial->text().toStdString(), Caption(7));
    EXPECT_FALSE(menu->lblSpecial->isVisible());
    std::string start = ReadAll(File("mstarjp.dat"));
    // The label holds the text without the file's final line end. Adding the CRLF back must give
    // the file byte for byte, so line ends inside the text have to survive unchanged.
    EXPECT_EQ(menu->lblMsg->text().toStdString() + "\r\n", start);
    EXPECT_EQ(menu->objectName(), "frmStart");
    // Controls of an array carry their index in the object name, in parentheses, and can be found
    // by it.
    EXPECT_EQ(menu->findChild<QWidget*>("cmd3DAction(1)"), menu->cmd3DAction[1]);
    EXPECT_FALSE(svc::IsHourglassShown());
    EXPECT_TRUE(recorder.shown.empty());
    EXPECT_EQ(ends, 0);
}

TEST_F(LauncherTest, EnglishDisplayOffersNoInstructions) {
    SetEdition("Eusa_Wusa_Pusa_Upcg_Lfac");
    frmStart* menu = StartToMenu();
    ASSERT_TRUE(menu);
    EXPECT_EQ(menu->cmdAction[0]->text().toStdString(), ShippedCaption(folder_.Path(), "mcapus.dat", 2));
    // The third picture button opens the instructions; it is hidden together with its title, while
    // the other two pairs and the three lower buttons stay.
    EXPECT_FALSE(menu->cmd3DAction[2]->isVisible());
    EXPECT_FALSE(menu->lblTitle[2]->isVisible());
    for (int i = 0; i < 2; ++i)
        EXPECT_TRUE(menu->cmd3DAction[i]->isVisible() && menu->lblTitle[i]->isVisible());
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(menu->cmdAction[i]->isVisible());
    // The edition also changes the version line: 4.11ep here against 4.11p for the Japanese
    // edition.
    EXPECT_EQ(ReadAll(File("dataenv.dat")), "Eusa_Wusa_Pusa_Upcg_Lfac\r\nVERKON 4.11ep\r\n");
}

// The buttons stand clear of the separator lines (the end button under the long one, the font
// button over the short one) and show their captions whole, in both languages.
TEST_F(LauncherTest, ButtonsStayClearOfTheSeparatorLines) {
    for (const char* edition : {"Ejpn_Wjpn_Pjpn_Upcg_Lfac", "Eusa_Wusa_Pusa_Upcg_Lfac"}) {
        SetEdition(edition);
        frmStart* menu = StartToMenu();
        ASSERT_TRUE(menu);
        std::vector<QAbstractButton*> buttons(menu->cmd3DAction.begin(), menu->cmd3DAction.end());
        buttons.insert(buttons.end(), menu->cmdAction.begin(), menu->cmdAction.end());
        // Checks each line against all six buttons. geometry() is relative to the parent widget,
        // so the comparison has a meaning only while lines and buttons share one parent.
        for (const QFrame* line : menu->fraOpen)
            for (const QAbstractButton* button : buttons)
                EXPECT_FALSE(button->geometry().intersects(line->geometry()))
                    << edition << " " << button->objectName().toStdString() << " under "
                    << line->objectName().toStdString();
        for (const QPushButton* button : menu->cmdAction) verko::testing::ExpectTextFits(*button, edition);
        // Closes and really deletes this menu before the next edition starts; otherwise
        // StartToMenu could return at once with the old window and its old captions.
        menu->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// Qt's own dialogs (the font dialog above all) speak the edition's language.
TEST_F(LauncherTest, TheFontDialogSpeaksTheEditionsLanguage) {
    // translate gives back the source text when no translator knows it, so a result that differs
    // from this proves a translation is loaded. Japanese comes first, so the English round also
    // shows that the earlier translation was taken away again.
    const QString english = QStringLiteral("Select Font");
    for (const bool japanese : {true, false}) {
        SetEdition(japanese ? "Ejpn_Wjpn_Pjpn_Upcg_Lfac" : "Eusa_Wusa_Pusa_Upcg_Lfac");
        ASSERT_TRUE(Main());
        EXPECT_EQ(QCoreApplication::translate("QFontDialog", "Select Font") != english, japanese);
    }
}

// Edition settings that cannot be read start the Japanese edition after one warning in both
// languages that says so, names the file and gives the reason: a FIFO or a link to a device in
// its place (never opened), a missing file, a wrong value.
TEST_F(LauncherTest, EditionSettingsThatCannotBeReadStartTheJapaneseEditionWithTheReason) {
    struct Case {
        verko::testing::FileKind kind;
        const char* japanese;
        const char* english;
    };
    // The cases below pick kinds by position: index 0 has to be the file that does not exist, and
    // 1 and 2 the ones that are no regular file. A change of that order would pair them with the
    // wrong reasons.
    const std::vector<verko::testing::FileKind> kinds = verko::testing::UnusableFileKinds();
    const Case cases[] = {
        {kinds[0], "ファイルがありません", "the file does not exist"},
        {kinds[1], "通常のファイルではありません", "not a regular file"},
        {kinds[2], "通常のファイルではありません", "not a regular file"},
        {{"a wrong value", [](const fs::path& p) { WriteText(p, "Ejpn_Wxxx_Pjpn_Upcg_Lfac\r\n"); }},
         "1 行目がエディションの行ではありません",
         "its first line is no edition line"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind.what);
        // Clears the shipped file or what the previous case left, so that put finds the name free.
        fs::remove(File("edition.dat"));
        c.kind.put(File("edition.dat"));
        // Only the FIFO case has a watch. It is set up after the FIFO exists and before the
        // launcher starts, so an attempt to open it during the start is noticed.
        std::optional<verko::testing::FifoWatch> watch;
        if (c.kind.fifo) watch.emplace(File("edition.dat"));
        recorder.shown.clear();
        ASSERT_TRUE(StartToMenu());
        ASSERT_EQ(recorder.shown.size(), 1u);
        const std::string& text = recorder.shown[0].text;
        EXPECT_EQ(recorder.shown[0].icon, svc::MessageIcon::kWarning);
        for (const std::string& part : std::vector<std::string>{
                 "ファイル「edition.dat」からエディションを読み込めません。日本語版として起動します。",
                 "The edition cannot be read from the file \"edition.dat\". The Japanese edition is started.",
                 c.japanese, c.english, File("edition.dat").string()})
            EXPECT_NE(text.find(part), std::string::npos) << part << "\n" << text;
        // The environment file gets the default edition and not the rejected line, so the programs
        // started next agree with the launcher.
        EXPECT_EQ(ReadAll(File("dataenv.dat")), "Ejpn_Wjpn_Pjpn_Upcg_Lfac\r\nVERKON 4.11p\r\n");
        EXPECT_FALSE(watch && watch->Opened());
        if (StartMenu()) StartMenu()->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    fs::remove(File("edition.dat"));
}

TEST_F(LauncherTest, EnvironmentFileThatCannotBeWrittenEndsBeforeTheSplash) {
    fs::create_directory(File("dataenv.dat"));
    // A file inside the folder keeps it from being removed as an empty one, so the name cannot be
    // freed for the environment file.
    WriteText(File("dataenv.dat") / "keep", "x");
    EXPECT_FALSE(Main());
    EXPECT_EQ(SplashWindow(), nullptr);
    ASSERT_EQ(recorder.shown.size(), 1u);
    EXPECT_NE(recorder.shown[0].text.find("dataenv.dat"), std::string::npos);
    EXPECT_EQ(recorder.shown[0].icon, svc::MessageIcon::kCritical);
    EXPECT_EQ(recorder.beeps, 1);
}

// A settings file that is a link of another user (or leads through one) is not written
// through: the environment file ends the start, a font choice stays unsaved, and each
// message names the file and says why; the file the link leads to stays as it was.
TEST_F(LauncherTest, SettingsFilesBehindALinkOfAnotherUserAreNotWrittenAndTheMessageSaysWhy) {
    fs::create_directory(File("elsewhere"));
    const std::optional<fs::path> theirs = verko::testing::LinkOfAnotherUser(File("elsewhere"));
    if (!theirs) GTEST_SKIP() << "no link of another user on this system";
    const std::string kept = ReadAll(*theirs);
    // Runs after each refused write and empties the recorder at the end, so the next call again
    // expects exactly one message. An ASSERT that fails in here leaves only the lambda; the test
    // itself goes on.
    const auto refused = [&](const char* name) {
        ASSERT_EQ(recorder.shown.size(), 1u);
        EXPECT_NE(recorder.shown[0].text.find(name), std::string::npos) << recorder.shown[0].text;
        // Why, in the edition's display language.
        EXPECT_NE(recorder.shown[0].text.find("ほかのユーザーのリンク"), std::string::npos)
            << recorder.shown[0].text;
        // The link must still be a link: replacing it with a regular file would leave the target
        // untouched as well, but is not what is expected.
        EXPECT_TRUE(fs::is_symlink(File(name)));
        EXPECT_EQ(ReadAll(*theirs), kept);
        recorder.shown.clear();
    };

    SetEdition("Ejpn_Wjpn_Pjpn_Upcg_Lfac");
    fs::create_symlink(*theirs, File("dataenv.dat"));
    EXPECT_FALSE(Main());
    refused("dataenv.dat");

    // With the first link gone the environment file can be written again, so this start gets past
    // it and reaches the font file.
    fs::remove(File("dataenv.dat"));
    fs::remove(File("datafont.dat"));
    fs::create_symlink(*theirs, File("datafont.dat"));
    frmStart* menu = StartToMenu();
    ASSERT_TRUE(menu);
    recorder.shown.clear();  // the font file did not read as one
    // The answer has to be set before the click, because the dialog is asked and the file written
    // while the click is being handled.
    fontDialog.Answer(svc::FontChoice{"DejaVu Sans", 12, false, false, false, false});
    Click(menu->cmdAction[2]);
    refused("datafont.dat");
}

// The launcher treats this text as optional: the user gets one message and a usable menu with an
// empty label, unlike a failed environment file, which stops the start.
TEST_F(LauncherTest, UnreadableStartMenuMessageGivesMessage1AndTheMenuOpens) {
    fs::remove(File("mstarjp.dat"));
    frmStart* menu = StartToMenu();
    ASSERT_TRUE(menu);
    ASSERT_EQ(recorder.shown.size(), 1u);
    EXPECT_EQ(recorder.shown[0].title, "VERKON - ファイルエラー");
    EXPECT_TRUE(menu->lblMsg->text().isEmpty());
}

// A start-menu message that is missing, or is a FIFO or a device in place of the file, gives
// one message 1 in the display language that names the file and says why; the menu opens.
TEST_F(LauncherTest, AStartMessageThatCannotBeTakenIsNamedWithTheReason) {
    struct Edition {
        const char* line;
        const char* file;
        const char* title;
    };
    // The second line mixes a Japanese first field with Wusa, which shows that the second field
    // alone picks the message file and the language of the reason.
    for (const Edition edition :
         {Edition{"Ejpn_Wjpn_Pjpn_Upcg_Lfac", "mstarjp.dat", "VERKON - ファイルエラー"},
          Edition{"Ejpn_Wusa_Pjpn_Upcg_Lfac", "mstarus.dat", "VERKON - File error"}}) {
        for (const verko::testing::FileKind& kind : verko::testing::UnusableFileKinds()) {
            SCOPED_TRACE(std::string(edition.file) + " " + kind.what);
            SetEdition(edition.line);
            fs::remove(File(edition.file));
            kind.put(File(edition.file));
            std::optional<verko::testing::FifoWatch> watch;
            if (kind.fifo) watch.emplace(File(edition.file));
            recorder.shown.clear();
            frmStart* menu = StartToMenu();
            ASSERT_TRUE(menu);
            ASSERT_EQ(recorder.shown.size(), 1u);
            EXPECT_EQ(recorder.shown[0].title, edition.title);
            // The reason in the display language.
            const bool english = std::string_view(edition.line).substr(5, 4) == "Wusa";
            // The kinds are told apart by their name here: "missing" has its own reason, and the
            // others share "not a regular file".
            const bool missing = std::string(kind.what) == "missing";
            const std::string why = english
                                        ? (missing ? "the file does not exist" : "not a regular file")
                                        : (missing ? "ファイルがありません" : "通常のファイルではありません");
            // File name and reason must stand together as one piece, such as "mstarus.dat: the
            // file does not exist".
            EXPECT_NE(recorder.shown[0].text.find(std::string(edition.file) + ": " + why), std::string::npos)
                << recorder.shown[0].text;
            EXPECT_TRUE(menu->lblMsg->text().isEmpty());
            EXPECT_FALSE(watch && watch->Opened());
            menu->close();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            // Puts the shipped file back for the next round; whatever stands in its place is
            // removed first.
            fs::remove(File(edition.file));
            folder_.AddFile(edition.file);
        }
    }
}

// The instructions file missing, a FIFO or a link to a device: message 6 names it and says
// why, the viewer does not open and the file is never opened.
TEST_F(LauncherTest, InstructionsThatCannotBeOpenedAreNamedWithTheReason) {
    // One menu serves all the kinds: the instructions are looked at on each click and not at
    // start-up, so swapping the file while the menu is open is enough.
    frmStart* menu = StartToMenu();
    ASSERT_TRUE(menu);
    for (const verko::testing::FileKind& kind : verko::testing::UnusableFileKinds()) {
        SCOPED_TRACE(kind.what);
        fs::remove(File("verkonjp.txt"));
        kind.put(File("verkonjp.txt"));
        std::optional<verko::testing::FifoWatch> watch;
        if (kind.fifo) watch.emplace(File("verkonjp.txt"));
        recorder.shown.clear();
        Click(menu->cmd3DAction[2]);
        EXPECT_EQ(OpenViewer(), nullptr);
        ASSERT_EQ(recorder.shown.size(), 1u);
        EXPECT_EQ(recorder.shown[0].title, "VERKON - 説明書");
        const std::string why =
            std::string(kind.what) == "missing" ? "ファイルがありません" : "通常のファイルではありません";
        EXPECT_NE(recorder.shown[0].text.find("verkonjp.txt: " + why), std::string::npos)
            << recorder.shown[0].text;
        EXPECT_FALSE(watch && watch->Opened());
    }
    EXPECT_TRUE(menu->isVisible());
    EXPECT_EQ(ends, 0);
}

// Text files saved in Shift-JIS (as a Windows editor keeps them) are unreadable: the captions
// read "...", the start-menu message stays empty, and message 1 names each file, the caption
// file once however many captions are asked for.
TEST_F(LauncherTest, TextFilesInShiftJisAreUnreadableAndNamedOnce) {
    // Counts only boxes that have the title of message 1 and also name the file, so another
    // message that mentions the file does not add to it.
    const auto named = [&](const char* file) {
        int count = 0;
        for (const svc::RecordingMessageService::Shown& shown : recorder.shown)
            if (shown.title == "VERKON - ファイルエラー" && shown.text.find(file) != std::string::npos)
                ++count;
        return count;
    };
    {
        // The copies last to the end of this block; the second half of the test again expects real
        // captions from the same caption file.
        const verko::testing::ShiftJisCopy captions(File("mcapjp.dat"));
        const verko::testing::ShiftJisCopy start(File("mstarjp.dat"));
        frmStart* menu = StartToMenu();
        ASSERT_TRUE(menu);
        EXPECT_EQ(menu->cmdAction[0]->text(), "...");
        EXPECT_EQ(menu->lblTitle[0]->text(), "...");
        EXPECT_TRUE(menu->lblMsg->text().isEmpty());
        EXPECT_EQ(named("mcapjp.dat"), 1);
        EXPECT_EQ(named("mstarjp.dat"), 1);
        // Two boxes in all, one for each damaged file, although the menu asks for many captions.
        EXPECT_EQ(recorder.shown.size(), 2u);
        menu->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // With the message file itself damaged its fallback box still names it.
    recorder.shown.clear();
    {
        const verko::testing::ShiftJisCopy messages(File("mmsgjp.dat"));
        // Something has to go wrong for a message to be looked up at all: the absent start text
        // calls for message 1, whose own text is then unreadable.
        fs::remove(File("mstarjp.dat"));
        frmStart* menu = StartToMenu();
        ASSERT_TRUE(menu);
        EXPECT_EQ(menu->cmdAction[0]->text().toStdString(), Caption(2));
        // The damaged message file is reported first, in a box whose title could only be "...";
        // the second box belongs to the start text.
        ASSERT_EQ(recorder.shown.size(), 2u);
        EXPECT_NE(recorder.shown[0].text.find("mmsgjp.dat"), std::string::npos) << recorder.shown[0].text;
        EXPECT_EQ(recorder.shown[0].title, "...");
    }
}

// ---- Font settings at start-up ------------------------------------------------------------

TEST_F(LauncherTest, FontFileMissingOrDamagedAsksForAFont) {
    // An empty answer stands for Cancel. `written` is the whole file expected afterwards, which
    // for Cancel is the default font and never the damaged content.
    struct Case {
        const char* name;
        const char* content;  // nullptr: no file
        std::optional<svc::FontChoice> answer;
        const char* written;
    };
    // The half point checks that the size is neither rounded nor cut: it has to appear as 10.5 in
    // the file.
    const svc::FontChoice serif{"DejaVu Serif", 10.5, true, false, false, false};
    const Case cases[] = {
        {"missing, OK", nullptr, serif,
         "DejaVu Serif\r\n10.5\r\nTrue\r\nFalse\r\nFalse\r\nFalse\r\n-2147483640\r\n"},
        {"missing, Cancel", nullptr, std::nullopt, kDefaultFontFile},
        {"line 3 not a truth value, OK", "DejaVu Sans\r\n9\r\nMaybe\r\nFalse\r\nFalse\r\nFalse\r\n0\r\n",
         serif, "DejaVu Serif\r\n10.5\r\nTrue\r\nFalse\r\nFalse\r\nFalse\r\n-2147483640\r\n"},
        {"six lines, Cancel", "DejaVu Sans\r\n9\r\nFalse\r\nFalse\r\nFalse\r\nFalse\r\n", std::nullopt,
         kDefaultFontFile},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        recorder.shown.clear();
        // Seeds add up from call to call; clearing them lets the check below demand exactly one
        // dialog per case.
        fontDialog.seeds.clear();
        fs::remove(File("datafont.dat"));
        if (c.content) WriteText(File("datafont.dat"), c.content);
        fontDialog.Answer(c.answer);
        // Called directly, since no window is needed to load the font.
        LoadFontSettings();
        ASSERT_EQ(recorder.shown.size(), 1u);
        EXPECT_EQ(recorder.shown[0].title, "VERKON - フォント設定");
        ASSERT_EQ(fontDialog.seeds.size(), 1u);
        // The dialog starts from the default font even when the damaged file named a readable
        // family: DejaVu Sans from the last two cases does not show up here.
        EXPECT_EQ(fontDialog.seeds[0], (svc::FontChoice{"Noto Sans CJK JP", 9, false, false, false, false}));
        EXPECT_EQ(ReadAll(File("datafont.dat")), c.written);
        // What the programs started next read.
        const std::optional<FontSettings> read = ParseFontFile(ReadAll(File("datafont.dat")));
        ASSERT_TRUE(read);
        // The file written must read back as the font in use, so the launcher and a program
        // reading the file later have the same one.
        EXPECT_EQ(*read, gLauncherFont);
    }
}

// No answer is set, so the font dialog counts as cancelled; the start goes on with the default
// font, and closing the menu then ends the launcher exactly once.
TEST_F(LauncherTest, FirstStartThenTheCloseBoxEndsTheLauncher) {
    fs::remove(File("datafont.dat"));
    frmStart* menu = StartToMenu();  // the font dialog is cancelled
    ASSERT_TRUE(menu);
    EXPECT_EQ(ReadAll(File("datafont.dat")), kDefaultFontFile);
    menu->close();
    EXPECT_EQ(ends, 1);
}

// The file is well formed, but its family is not installed, so it passes the parser and fails only
// when the font is applied.
TEST_F(LauncherTest, FontThatCannotBeAppliedFallsBackOnce) {
    WriteText(File("datafont.dat"),
              "No Such Font Family\r\n12\r\nFalse\r\nFalse\r\nFalse\r\nFalse\r\n255\r\n");
    frmStart* menu = StartToMenu();
    ASSERT_TRUE(menu);
    // Many controls take the font, yet the refusal is reported once.
    ASSERT_EQ(recorder.shown.size(), 1u);
    EXPECT_NE(recorder.shown[0].text.find("フォント"), std::string::npos);
    EXPECT_EQ(gLauncherFont, kFallbackFont);
    // The fallback is also written to the file, so the next reader does not meet the same unusable
    // family again.
    EXPECT_EQ(ReadAll(File("datafont.dat")), kDefaultFontFile);
    EXPECT_EQ(menu->cmdAction[0]->font().family(), "Noto Sans CJK JP");
}

// ---- Start menu -------------------------------------------------------------------------------

TEST_F(LauncherTest, PictureButtonsStartTheProgramByItsAbsolutePathAndTheLauncherEnds) {
    // In the order of the picture buttons: index 0 starts halvik and index 1 tarvel.
    const char* programs[2] = {"halvik", "tarvel"};
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(programs[i]);
        WriteText(File(programs[i]), "#!/bin/sh\n");
        // The stub exists and is executable so that the launcher accepts it; the recording service
        // notes the request and runs nothing.
        fs::permissions(File(programs[i]), fs::perms::owner_all);
        programStarts.started.clear();
        ends = 0;
        frmStart* menu = StartToMenu();
        ASSERT_TRUE(menu);
        Click(menu->cmd3DAction[i]);
        ASSERT_EQ(programStarts.started.size(), 1u);
        EXPECT_EQ(programStarts.started[0].executable, File(programs[i]));
        EXPECT_TRUE(programStarts.started[0].executable.is_absolute());
        EXPECT_EQ(programStarts.started[0].workingFolder, folder_.Path());
        EXPECT_EQ(ends, 1);
        EXPECT_TRUE(recorder.shown.empty());
        // The end was only counted, so the menu is still there and has to go before the next round
        // starts a new one.
        menu->deleteLater();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// The real start, without a shell: a stub program notes where it was started from.
TEST_F(LauncherTest, StubProgramIsReallyStartedInTheProgramFolder) {
    svc::SetProgramStartService(nullptr);  // the Qt service
    // The stub writes three lines: the path it was called by, its working folder and the number of
    // its arguments. They go to a file named after the stub itself, here tarvel.started.
    WriteText(File("tarvel"), "#!/bin/sh\n{ echo \"$0\"; pwd; echo \"$#\"; } > \"$0.started\"\n");
    fs::permissions(File("tarvel"), fs::perms::owner_all);
    frmStart* menu = StartToMenu();
    ASSERT_TRUE(menu);
    Click(menu->cmd3DAction[1]);
    EXPECT_EQ(ends, 1);
    const fs::path marker = File("tarvel.started");
    // The marker may exist before all of it is written. The argument count comes last, so a text
    // ending in a line "0" is complete; the size check keeps very short content from passing.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return ReadAll(marker).size() > 3 && ReadAll(marker).ends_with("\n0\n"); }, 10000));
    // The temporary folder may be reached through a link. The working folder is expected with
    // links resolved, while the first line stays the path as it was passed.
    const std::string folder = fs::canonical(folder_.Path()).string();
    EXPECT_EQ(ReadAll(marker), File("tarvel").string() + "\n" + folder + "\n0\n");
    EXPECT_TRUE(recorder.shown.empty());
}

TEST_F(LauncherTest, MissingProgramGivesMessage0AndTheMenuStays) {
    frmStart* menu = StartToMenu();
    ASSERT_TRUE(menu);
    Click(menu->cmd3DAction[2]);  // the instructions are open
    ASSERT_NE(OpenViewer(), nullptr);
    QPointer<QWidget> viewer = OpenViewer();
    // Nothing reaches the start service here: the launcher sees that the file is absent and
    // reports it, and the menu stays for another try.
    Click(menu->cmd3DAction[0]);  // halvik is not in the folder
    EXPECT_TRUE(programStarts.started.empty());
    ASSERT_EQ(recorder.shown.size(), 1u);
    EXPECT_EQ(recorder.shown[0].title, "VERKON - 起動エラー");
    EXPECT_EQ(recorder.shown[0].icon, svc::MessageIcon::kCritical);
    EXPECT_EQ(recorder.beeps, 1);
    EXPECT_EQ(ends, 0);
    EXPECT_TRUE(menu->isVisible());
    EXPECT_TRUE(!viewer || !viewer->isVisible());  // closed before the attempt
    EXPECT_FALSE(svc::IsHourglassShown());
    // A start that fails once the file is found: the same message.
    WriteText(File("tarvel"), "#!/bin/sh\n");
    fs::permissions(File("tarvel"), fs::perms::owner_all);
    // Now the file is there and executable, so the failure comes from the service itself. The
    // recorder is not cleared in between, so the second message brings the count to 2.
    programStarts.succeed = false;
    Click(menu->cmd3DAction[1]);
    EXPECT_EQ(recorder.shown.size(), 2u);
    EXPECT_EQ(ends, 0);
}

TEST_F(LauncherTest, EscapeActsAsTheEndButton) {
    frmStart* menu = StartToMenu();
    ASSERT_TRUE(menu);
    Click(menu->cmd3DAction[2]);
    QPointer<QWidget> viewer = OpenViewer();
    ASSERT_TRUE(viewer);
    // Opening the viewer may have made it the active window; the key is meant for the menu.
    menu->activateWindow();
    QTest::keyClick(menu, Qt::Key_Escape);
    EXPECT_EQ(ends, 1);
    EXPECT_TRUE(!viewer || !viewer->isVisible());
    // The counting handler left the menu open, so the end button can be tried in the same run and
    // raises the count from 1 to 2.
    Click(menu->cmdAction[0]);
    EXPECT_EQ(ends, 2);
}

// Each click opens a further viewer and OpenViewer names the latest. CloseTextViewer closes that
// one alone; earlier windows stay until the user closes them.
TEST_F(LauncherTest, InstructionsOpenInOurOwnViewerAndOnlyTheLastOneIsClosed) {
    frmStart* menu = StartToMenu();
    ASSERT_TRUE(menu);
    Click(menu->cmd3DAction[2]);
    QPointer<QWidget> first = OpenViewer();
    Click(menu->cmd3DAction[2]);
    QPointer<QWidget> second = OpenViewer();
    ASSERT_TRUE(first && second);
    EXPECT_NE(first, second);
    auto* text = second->findChild<QPlainTextEdit*>();
    ASSERT_TRUE(text);
    EXPECT_TRUE(text->isReadOnly());
    EXPECT_EQ(text->lineWrapMode(), QPlainTextEdit::WidgetWidth);
    QString shipped = QString::fromStdString(ReadAll(File("verkonjp.txt")));
    // The text widget returns plain text with single newlines, so the file's CRLF pairs are
    // converted before comparing.
    shipped.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    EXPECT_EQ(text->toPlainText().toStdString(), shipped.toStdString());
    EXPECT_EQ(ends, 0);
    CloseTextViewer();
    EXPECT_TRUE(first->isVisible());
    EXPECT_TRUE(!second || !second->isVisible());
    // Closing when nothing is open does nothing.
    CloseTextViewer();
    EXPECT_TRUE(recorder.shown.empty());
    // A missing instructions file: message 6, nothing opens.
    fs::remove(File("verkonjp.txt"));
    Click(menu->cmd3DAction[2]);
    EXPECT_EQ(OpenViewer(), nullptr);
    ASSERT_EQ(recorder.shown.size(), 1u);
    EXPECT_EQ(recorder.shown[0].title, "VERKON - 説明書");
    // The first viewer is no longer the one CloseTextViewer knows, so the test closes it itself.
    first->close();
}

// A line of a megabyte appended to the instructions froze the launcher for over a minute
// while the viewer laid it out. The file is refused with the viewer's message, naming it
// and the reason, at once; the menu goes on.
TEST_F(LauncherTest, InstructionsWithAnOverlongLineAreRefusedAtOnceByName) {
    frmStart* menu = StartToMenu();
    ASSERT_TRUE(menu);
    {
        std::ofstream out(File("verkonjp.txt"), std::ios::binary | std::ios::app);
        // 1 << 20 is 1,048,576 characters on a single line, far beyond the 16384 bytes the refusal
        // names.
        out << std::string(1 << 20, 'x') << "\r\n";
    }
    QElapsedTimer clock;
    clock.start();
    Click(menu->cmd3DAction[2]);
    // Layout and painting may be left to the event loop; running it inside the timed stretch makes
    // a delay there count as well.
    QApplication::processEvents();
    EXPECT_LT(clock.elapsed(), 5000);
    EXPECT_EQ(OpenViewer(), nullptr);
    ASSERT_EQ(recorder.shown.size(), 1u);
    EXPECT_NE(recorder.shown[0].text.find(File("verkonjp.txt").string()), std::string::npos);
    // The viewer's box and its reason in the display language alone.
    EXPECT_EQ(recorder.shown[0].text.rfind("ファイルを開けませんでした。\n\n", 0), 0u)
        << recorder.shown[0].text;
    EXPECT_NE(recorder.shown[0].text.find("16384 バイトを超える行があります"), std::string::npos)
        << recorder.shown[0].text;
    EXPECT_TRUE(menu->isVisible());
    EXPECT_EQ(ends, 0);
}

TEST_F(LauncherTest, FontButtonWritesTheChosenFontOrNothingOnCancel) {
    frmStart* menu = StartToMenu();
    ASSERT_TRUE(menu);
    // Cancel: the file and the menu's font stay.
    Click(menu->cmdAction[2]);
    // Without a prepared answer the dialog is cancelled, but it still records the font it was
    // opened with, here the current one from the file.
    ASSERT_EQ(fontDialog.seeds.size(), 1u);
    EXPECT_EQ(fontDialog.seeds[0].name, "Noto Sans CJK JP");
    EXPECT_EQ(fontDialog.seeds[0].size, 9);
    EXPECT_EQ(ReadAll(File("datafont.dat")), kDefaultFontFile);
    EXPECT_EQ(menu->cmdAction[0]->font().family(), "Noto Sans CJK JP");
    // OK: written, and the name and size are on every control; the labels stay bold.
    fontDialog.Answer(svc::FontChoice{"DejaVu Sans", 12, false, true, false, true});
    Click(menu->cmdAction[2]);
    EXPECT_EQ(ReadAll(File("datafont.dat")),
              "DejaVu Sans\r\n12\r\nFalse\r\nTrue\r\nFalse\r\nTrue\r\n-2147483640\r\n");
    // A sample of each sort: the window itself, a button, the message text and a title label.
    for (QWidget* control : {static_cast<QWidget*>(menu), static_cast<QWidget*>(menu->cmdAction[1]),
                             static_cast<QWidget*>(menu->lblMsg), static_cast<QWidget*>(menu->lblTitle[0])}) {
        EXPECT_EQ(control->font().family(), "DejaVu Sans") << control->objectName().toStdString();
        EXPECT_EQ(control->font().pointSizeF(), 12) << control->objectName().toStdString();
    }
    // The chosen font is not bold, so the weight of the title labels comes from the menu and must
    // survive the change of name and size.
    EXPECT_TRUE(menu->lblTitle[0]->font().bold());
    EXPECT_TRUE(recorder.shown.empty());
    EXPECT_EQ(ends, 0);
}

TEST_F(LauncherTest, F1OnTheFontButtonShowsMessage2) {
    frmStart* menu = StartToMenu();
    ASSERT_TRUE(menu);
    // The version button comes first to show that F1 belongs to the font button alone and is not a
    // key of the whole menu.
    QTest::keyClick(menu->cmdAction[1], Qt::Key_F1);
    EXPECT_TRUE(recorder.shown.empty());
    QTest::keyClick(menu->cmdAction[2], Qt::Key_F1);
    ASSERT_EQ(recorder.shown.size(), 1u);
    EXPECT_EQ(recorder.shown[0].title, "VERKON - フォント設定");
    EXPECT_EQ(recorder.shown[0].icon, svc::MessageIcon::kInformation);
}

// ---- Version window -----------------------------------------------------------------------------

class VersionWindowTest : public LauncherTest {
  protected:
    // Presses the version button; `inspect` runs while the modal window is open, then OK.
    void WithVersionWindow(frmStart* menu, const std::function<void(frmVersion&)>& inspect) {
        // Set from inside the timer; without it a version window that never opened would pass
        // unnoticed, since `inspect` and its checks would simply not run.
        bool seen = false;
        // Has to be queued before the click: the click does not return while the modal window is
        // open, and the timer fires in that window's own event loop. The captured locals are still
        // alive then, because this function is waiting in the click.
        QTimer::singleShot(0, [&] {
            for (QWidget* widget : QApplication::topLevelWidgets())
                if (auto* version = qobject_cast<frmVersion*>(widget); version && version->isVisible()) {
                    seen = true;
                    inspect(*version);
                    // Pressing OK ends the modal loop; without it the click below would never
                    // return.
                    Click(version->cmdVer[0]);
                }
        });
        Click(menu->cmdAction[1]);
        EXPECT_TRUE(seen);
    }
};

TEST_F(VersionWindowTest, ShowsTheVersionDataOfTheEdition) {
    struct Case {
        const char* edition;
        const char* file;
        const char* version;
    };
    // Leur in the last field leads to the _xe data and version. An American first field with Pjpn
    // leads to mverusp_j.dat and the ending ep_j.
    const Case cases[] = {
        {"Ejpn_Wjpn_Pjpn_Upcg_Leur", "mverjp_xe.dat", "VERKON 4.11XEp"},
        {"Eusa_Wusa_Pjpn_Upcg_Lfac", "mverusp_j.dat", "VERKON 4.11ep_j"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.edition);
        SetEdition(c.edition);
        frmStart* menu = StartToMenu();
        ASSERT_TRUE(menu);
        // Captions follow the display language held in Lang, independently of the version data
        // file.
        const char* captions = gEditionCode.Lang == "Wjpn" ? "mcapjp.dat" : "mcapus.dat";
        WithVersionWindow(menu, [&](frmVersion& v) {
            EXPECT_EQ(v.windowTitle().toStdString(), ShippedCaption(folder_.Path(), captions, 0));
            EXPECT_EQ(v.cmdVer[0]->text().toStdString(), ShippedCaption(folder_.Path(), captions, 10));
            EXPECT_EQ(v.lblVer[0]->text().toStdString(), c.version);
            EXPECT_EQ(v.lblVer[1]->text().toStdString(), ShippedCaption(folder_.Path(), captions, 11));
            EXPECT_EQ(v.lblVer[2]->text(), "2000-12-28");
            EXPECT_EQ(v.lblVer[3]->text().toStdString(), ShippedCaption(folder_.Path(), captions, 14));
            // The box shows the file as it is, apart from line ends: a file "a\r\nb" has to appear
            // as "a\nb\n\n\n" or the like, with exactly two newlines added to its own text.
            QString data = QString::fromStdString(ReadAll(File(c.file)));
            data.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
            EXPECT_EQ(v.txtVer->toPlainText().toStdString(),
                      (data + "\n\n").toStdString());  // and two empty lines after
            EXPECT_TRUE(v.txtVer->isReadOnly());
            EXPECT_FALSE(v.cmdVer[1]->isVisible());
            EXPECT_TRUE(v.isModal());
            EXPECT_EQ(v.font().family(), "Noto Sans CJK JP");
        });
        EXPECT_EQ(ends, 0);
        EXPECT_TRUE(recorder.shown.empty());
        menu->deleteLater();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(VersionWindowTest, GreetingOnlyInTheAmericanEnvironment) {
    // The two lines differ only in the first field, so nothing but the environment can make the
    // difference; an English display alone is not enough.
    for (const char* edition : {"Ejpn_Wusa_Pusa_Upcg_Lfac", "Eusa_Wusa_Pusa_Upcg_Lfac"}) {
        SCOPED_TRACE(edition);
        recorder.shown.clear();
        SetEdition(edition);
        frmStart* menu = StartToMenu();
        ASSERT_TRUE(menu);
        WithVersionWindow(menu, [&](frmVersion& v) {
            // One click on the first picture and two on the second: two greetings in all mean that
            // the first picture gives none.
            QTest::mouseClick(v.imgVer[0], Qt::LeftButton);
            QTest::mouseClick(v.imgVer[1], Qt::LeftButton);
            QTest::mouseClick(v.imgVer[1], Qt::LeftButton);
        });
        if (gEditionCode.Env == "Eusa") {
            ASSERT_EQ(recorder.shown.size(), 2u);  // once per click on the picture
            EXPECT_EQ(recorder.shown[0].text, "KONNICHIWA  !");
            EXPECT_EQ(recorder.shown[0].title, "#");
            EXPECT_EQ(recorder.shown[0].icon, svc::MessageIcon::kNone);
        } else {
            EXPECT_TRUE(recorder.shown.empty());
        }
        menu->deleteLater();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// Only the text box depends on this file. The version label is still filled, so its value comes
// from somewhere else, and the window opens and closes as usual.
TEST_F(VersionWindowTest, UnreadableVersionDataGivesMessage1AndAnEmptyBox) {
    fs::remove(File("mverjp.dat"));
    frmStart* menu = StartToMenu();
    ASSERT_TRUE(menu);
    WithVersionWindow(menu, [&](frmVersion& v) {
        EXPECT_TRUE(v.txtVer->toPlainText().isEmpty());
        EXPECT_EQ(v.lblVer[0]->text(), "VERKON 4.11p");
    });
    ASSERT_EQ(recorder.shown.size(), 1u);
    EXPECT_EQ(recorder.shown[0].title, "VERKON - ファイルエラー");
}

}  // namespace
}  // namespace verko::launcher
