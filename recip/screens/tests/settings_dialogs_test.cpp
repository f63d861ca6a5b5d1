// The settings and notes dialog over Tarvel.dat, the password dialog with its routes, the
// customize dialog and the version window, in a temporary program folder.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/appdata/customize_file.h"
#include "platform/appdata/service_passwords.h"
#include "platform/appdata/user_file.h"
#include "platform/testing/file_modes.h"
#include "platform/testing/links.h"
#include "platform/testing/program_folder.h"
#include "platform/testing/qt_application.h"
#include "recip/program_files.h"
#include "recip/screens/calculation_screen.h"
#include "recip/screens/frmCustomize.h"
#include "recip/screens/frmIniFile.h"
#include "recip/screens/frmPWord.h"
#include "recip/screens/frmReCom.h"
#include "recip/screens/frmResin.h"
#include "recip/screens/frmTarvel.h"
#include "recip/screens/frmVersion.h"
#include "recip/screens/password_route.h"
#include "recip/screens/startup.h"
#include "recip/screens/tests/screen_test_support.h"

namespace verko::recip {

using appdata::CheckServicePassword;
using appdata::HashServicePassword;
using appdata::kPasswordOptionMenuC;
using appdata::kServicePasswordFileName;
namespace {

namespace fs = std::filesystem;
using appdata::UserFile;
using appdata::UserFileRecord;

// Words of this test only; the installation's words are nowhere in the project.
constexpr const char* kFirstWord = "orchid";
// The two words must differ: the first answers requests 12 and 10, the second request 11, and the
// tests also expect the first to be refused for 11.
constexpr const char* kSecondWord = "meadowly";

// Binary mode keeps CR LF and NUL bytes, so tests can compare files byte for byte. A file that
// cannot be opened gives an empty string, not a failure.
std::string ReadWhole(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Replaces the whole file and writes line ends as given, so callers spell out "\r\n" themselves.
// The stream closes on return, so the text is in the file before the next step reads it.
void WriteText(const fs::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

// Builds one note record. The three numbers mark where the note belongs: Note("Beta two", 0, 1, 0)
// later checks chkRecom alone. Title and text are fitted to their fixed field widths, which is why
// the tests trim them after reading. A record takes 400 bytes, with the title at byte 8, after the
// four numbers.
UserFileRecord Note(const std::string& title, std::int16_t resin, std::int16_t recom, std::int16_t resep) {
    UserFileRecord r;
    r.Int1 = resin;
    r.Int2 = recom;
    r.Int3 = resep;
    r.Int4 = -1;
    r.Title = appdata::FitTextField(title, UserFileRecord::kTitleWidth);
    r.Text = appdata::FitTextField("text of " + title, UserFileRecord::kTextWidth);
    return r;
}

// Runs `answer` on the modal window of type T once it is shown (looking again every few
// milliseconds for up to two seconds). The answer must close it.
template <typename T>
void WhenShown(std::function<void(T&)> answer, bool* ran, int triesLeft = 200) {
    // A timer fires only while an event loop runs, so a test calls this before the action that
    // opens the window, and the window's own modal loop then delivers the shot. The first look
    // comes after 0 ms and each of the 200 later ones after 10 ms, about two seconds in all.
    // `answer` is copied from shot to shot, but `ran` is a bare pointer and must outlive the last
    // one.
    QTimer::singleShot(triesLeft == 200 ? 0 : 10, [answer, ran, triesLeft] {
        // The cast gives null when no modal window is open and also when the active one is of
        // another type. A dialog that is still closing is therefore passed over until the expected
        // one takes its place.
        auto* window = qobject_cast<T*>(QApplication::activeModalWidget());
        if (window == nullptr || !window->isVisible()) {
            if (triesLeft > 0)
                WhenShown<T>(answer, ran, triesLeft - 1);
            else
                ADD_FAILURE() << "the expected modal window is not shown";
            return;
        }
        *ran = true;
        // This runs inside the modal loop of the window. If the answer leaves the window open, the
        // call that opened it does not return and the test hangs.
        answer(*window);
    });
}

// gtest builds a new fixture object for each test, so the folder, the program state and the
// recorded messages start afresh each time. Within one test they carry over, which is why the
// tests that loop over cases clear messages and files themselves.
class SettingsDialogsTest : public ::testing::Test {
  protected:
    // Qt allows no widget before the application object exists, so it is asked for once, ahead of
    // the first test of the suite.
    static void SetUpTestSuite() { verko::testing::TestApplication(); }

    // The prepared words are numbered, so an expected text such as "語 800" tells which word number
    // a window took.
    void SetUp() override { testsupport::PrepareScreenTest(folder_.Path()); }
    void TearDown() override {
        // The windows go first, while the program folder and state they were opened with still
        // stand; those two are reset last.
        for (QWidget* window : QApplication::topLevelWidgets()) window->close();
        // Outside an event loop, objects given to deleteLater() stay alive until their
        // DeferredDelete events are sent explicitly, as here.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        SetProgramFolder({});
        ResetProgramState();
    }

    fs::path PathOf(const std::string& name) const { return folder_.Path() / name; }
    // Makes a new object on each call, so a check carries nothing over from an earlier read or
    // write through another one.
    UserFile File() const { return UserFile(PathOf(std::string(kUserFileName))); }

    // Record 1 (catalogue 2, edition shown, every-time calculation) and four notes.
    void WriteNotesFile() {
        // The three numbers reappear as the checked buttons of the dialog: Int1 is the index in
        // optPerf, Int2 = -1 checks optIndi[0] and Int3 = 0 checks optCalc[1]. The opposite
        // choices are stored as 0 for optIndi[1] and -1 for optCalc[0].
        UserFileRecord settings;
        settings.Int1 = 2;
        settings.Int2 = -1;
        settings.Int3 = 0;
        // A failed ASSERT ends just this helper; the calling test goes on with the records written
        // so far.
        ASSERT_TRUE(File().Write(1, settings));
        // The marks of the four notes are chosen so that each filter gives a different list: Int1
        // picks Alpha and Gamma, Int2 Beta and Gamma, Int3 Gamma and Delta. The titles also differ
        // in their first word, by which the display command searches.
        ASSERT_TRUE(File().Write(2, Note("Alpha one", 1, 0, 0)));
        ASSERT_TRUE(File().Write(3, Note("Beta two", 0, 1, 0)));
        ASSERT_TRUE(File().Write(4, Note("Gamma three", 1, 1, 1)));
        ASSERT_TRUE(File().Write(5, Note("Delta", 0, 0, 1)));
    }

    void WritePasswords() {
        // The file holds hashes, one entry to a line with CR LF ends. A test that needs an
        // accepted word must call this first, since without the file the words are refused.
        WriteText(PathOf(std::string(kServicePasswordFileName)),
                  "first=" + HashServicePassword(kFirstWord, true) +
                      "\r\nsecond=" + HashServicePassword(kSecondWord, true) + "\r\n");
    }

    std::vector<std::string> FileTitles() const {
        std::vector<std::string> titles;
        // Record 1 holds the settings, so the notes start at 2. With one record or none the loop
        // does not run and the list is empty.
        for (std::int32_t n = 2; n <= File().RecordCount(); ++n)
            titles.push_back(QString::fromStdString(File().Read(n).Title).trimmed().toStdString());
        return titles;
    }

    // Reads the titles in list order, trimmed like those of FileTitles(), so the two results can
    // be compared directly. In a mode that lists every note, entry 0 stands for record 2.
    static std::vector<std::string> ListTitles(const frmIniFile& d) {
        std::vector<std::string> titles;
        for (int i = 0; i < d.cboTitl->count(); ++i)
            titles.push_back(d.cboTitl->itemText(i).trimmed().toStdString());
        return titles;
    }

    // Holds the services installed from before SetUp() until after TearDown(), so messages from
    // closing windows are recorded too. It must stay declared ahead of `messages`, which refers
    // into it.
    testsupport::RecordedServices recorded_;
    services::RecordingMessageService& messages = recorded_.messages;

  private:
    verko::testing::TempProgramFolder folder_;
};

// ---- Notes store -------------------------------------------------------------------------

struct NotesCase {
    const char* name;
    // Runs on a dialog newly opened over the file of WriteNotesFile(), with record 1 current and
    // no note shown.
    std::function<void(frmIniFile&)> act;
    // Expected both in the file and in the list of the dialog.
    std::vector<std::string> fileTitles;
    // The current record number; 1 means that no note is shown.
    int now;
    // Counts the settings record as well, so four notes give 5.
    int total;
    int messages;  // "ありません" boxes
};

// Each case drives the click handlers directly and then compares file, list, counters and
// messages. In btnManu_Click 0 adds, 1 modifies and 2 deletes; in cndPosi_Click 0 goes back and 1
// forward.
TEST_F(SettingsDialogsTest, NoteCommandsKeepFileListAndSettingsInStep) {
    // A new dialog stands on record 1, so two steps lead to record 3, "Beta two".
    const auto forward = [](frmIniFile& d, int steps) {
        for (int i = 0; i < steps; ++i) d.cndPosi_Click(1);
    };
    const std::vector<NotesCase> cases = {
        {"add appends a note and its title",
         [](frmIniFile& d) {
             d.cboTitl->setEditText("Epsilon new");
             d.chkResin->setChecked(true);
             d.btnManu_Click(0);
         },
         {"Alpha one", "Beta two", "Gamma three", "Delta", "Epsilon new"},
         6,
         6,
         0},
        {"modify rewrites record 3 in place",
         [&](frmIniFile& d) {
             forward(d, 2);
             d.cboTitl->setEditText("Beta changed");
             d.btnManu_Click(1);
         },
         {"Alpha one", "Beta changed", "Gamma three", "Delta"},
         3,
         5,
         0},
        {"delete of record 3 moves the later notes down",
         [&](frmIniFile& d) {
             // Of five records four remain. The dialog is then expected on record 4, "Delta", not
             // on "Gamma three", which moved into place 3.
             forward(d, 2);
             d.btnManu_Click(2);
         },
         {"Alpha one", "Gamma three", "Delta"},
         4,
         4,
         0},
        {"display finds by the first word",
         [](frmIniFile& d) {
             // The blanks around the word do not count: "Gamma" finds "Gamma three", which is
             // record 4.
             d.cboTitl->setEditText("  Gamma ");
             d.btnDisp_Click();
         },
         {"Alpha one", "Beta two", "Gamma three", "Delta"},
         4,
         5,
         0},
        {"display without a match changes nothing",
         [](frmIniFile& d) {
             d.cboTitl->setEditText("Zeta");
             d.btnDisp_Click();
         },
         {"Alpha one", "Beta two", "Gamma three", "Delta"},
         1,
         5,
         1},
        {"modify with no note shown keeps record 1",
         [](frmIniFile& d) {
             // No step was taken, so the current record is 1. Writing there would put a note over
             // the settings, hence the refusal with one message.
             d.cboTitl->setEditText("Overwrite");
             d.btnManu_Click(1);
         },
         {"Alpha one", "Beta two", "Gamma three", "Delta"},
         1,
         5,
         1},
        {"delete with no note shown keeps every record",
         [](frmIniFile& d) { d.btnManu_Click(2); },
         {"Alpha one", "Beta two", "Gamma three", "Delta"},
         1,
         5,
         1},
        {"back before the first note and forward past the last",
         [&](frmIniFile& d) {
             // The step back from record 1 gives the first message. Of the five steps forward,
             // four reach records 2 to 5 and the fifth gives the second message.
             d.cndPosi_Click(0);
             forward(d, 5);
         },
         {"Alpha one", "Beta two", "Gamma three", "Delta"},
         5,
         5,
         2},
        {"deleting every note leaves no note shown",
         [](frmIniFile& d) {
             // One step shows record 2, so the first delete has a note to work on. Each delete
             // leaves another note shown while there is one, so four clicks empty the file without
             // a message.
             d.cndPosi_Click(1);
             for (int i = 0; i < 4; ++i) d.btnManu_Click(2);
         },
         {},
         1,
         1,
         0},
    };
    for (const NotesCase& c : cases) {
        SCOPED_TRACE(c.name);
        // WriteNotesFile() writes records 1 to 5 and leaves later ones alone. Without the removal,
        // the sixth record of the "add" case would still be there in the next one.
        fs::remove(PathOf(std::string(kUserFileName)));
        WriteNotesFile();
        // The first 400 bytes are the settings record, which no note command may change.
        const std::string recordOne = ReadWhole(PathOf(std::string(kUserFileName))).substr(0, 400);
        messages.shown.clear();
        // The code must be set before the dialog is built, which takes its mode from it. 31 lists
        // every note, so the list can be compared with the whole file.
        Program().gScreenCode = 31;
        frmIniFile dialog;
        c.act(dialog);
        EXPECT_EQ(FileTitles(), c.fileTitles);
        EXPECT_EQ(ListTitles(dialog), c.fileTitles) << "list entry k is record k + 2";
        EXPECT_EQ(dialog.Now(), c.now);
        EXPECT_EQ(dialog.Total(), c.total);
        EXPECT_EQ(dialog.lblTotalRec->text().toInt(), c.total);
        EXPECT_EQ(File().RecordCount(), c.total);
        ASSERT_EQ(static_cast<int>(messages.shown.size()), c.messages);
        for (const auto& shown : messages.shown) EXPECT_EQ(shown.text, "ありません");
        EXPECT_EQ(ReadWhole(PathOf(std::string(kUserFileName))).substr(0, 400), recordOne);
        EXPECT_FALSE(fs::exists(PathOf("OldData.dat")));
    }
}

// Two programs with the note editor open on the same file: a note added in one stays when
// the other adds one, and a note the other changed or deleted is not written over.
TEST_F(SettingsDialogsTest, TwoOpenEditorsLoseNoNote) {
    WriteNotesFile();
    Program().gScreenCode = 31;
    // Both dialogs open before either writes, so each starts with a count of five records.
    frmIniFile first;
    frmIniFile second;
    const auto add = [](frmIniFile& d, const char* title) {
        d.cboTitl->setEditText(title);
        d.btnManu_Click(0);
    };
    add(first, "Epsilon");
    // The second editor still counts five records, but the file has six by now. Its note must
    // become record 7; placed by its own count it would land on record 6, over "Epsilon".
    add(second, "Zeta");
    EXPECT_EQ(FileTitles(),
              (std::vector<std::string>{"Alpha one", "Beta two", "Gamma three", "Delta", "Epsilon", "Zeta"}));
    EXPECT_EQ(second.Now(), 7);
    EXPECT_EQ(second.Total(), 7);
    EXPECT_EQ(ListTitles(second), FileTitles()) << "list entry k is record k + 2";
    EXPECT_TRUE(messages.shown.empty());

    // Both show record 3; the first deletes it, then the second's modify and delete of what
    // it still shows write nothing and say why.
    for (frmIniFile* d : {&first, &second}) {
        d->cboTitl->setEditText("Beta");
        d->btnDisp_Click();
        ASSERT_EQ(d->Now(), 3);
    }
    // "Gamma three" moves into place 3, while the second editor still shows "Beta two" as record
    // 3. A modify or delete by number alone would now hit the wrong note.
    first.btnManu_Click(2);
    const std::string afterDelete = ReadWhole(PathOf(std::string(kUserFileName)));
    second.cboTitl->setEditText("Beta rewritten");
    second.btnManu_Click(1);
    second.btnManu_Click(2);
    EXPECT_EQ(ReadWhole(PathOf(std::string(kUserFileName))), afterDelete);
    // One message for the refused modify and one for the refused delete.
    ASSERT_EQ(messages.shown.size(), 2u);
    // Why, in the display language.
    for (const auto& shown : messages.shown)
        EXPECT_NE(shown.text.find("ほかのプログラムがメモを変更した"), std::string::npos) << shown.text;
    EXPECT_EQ(FileTitles(),
              (std::vector<std::string>{"Alpha one", "Gamma three", "Delta", "Epsilon", "Zeta"}));
}

// A shown note fills the boxes; the note shown after the last delete is blank.
TEST_F(SettingsDialogsTest, ShownNoteFillsItsBoxes) {
    WriteNotesFile();
    Program().gScreenCode = 32;
    frmIniFile dialog;
    // The first step shows "Alpha one", which checks chkResin. The second, to "Beta two", has to
    // clear that box again, so the checks below also prove that nothing is left from the note
    // before.
    dialog.cndPosi_Click(1);
    dialog.cndPosi_Click(1);
    EXPECT_EQ(dialog.cboTitl->currentText().trimmed(), "Beta two");
    EXPECT_EQ(dialog.txtManu->toPlainText().trimmed(), "text of Beta two");
    EXPECT_FALSE(dialog.chkResin->isChecked());
    EXPECT_TRUE(dialog.chkRecom->isChecked());
    EXPECT_FALSE(dialog.chkReSep->isChecked());
}

// A file whose length is no whole number of records, with a broken title and a catalogue
// index out of range, opens without harm and takes a new note after its last record.
TEST_F(SettingsDialogsTest, DamagedFileOpensAndTakesANewNote) {
    // 1000 bytes are two whole records of 400 and half of a third.
    std::string bytes(1000, '\0');
    bytes[0] = 9;  // catalogue index 9
    // Byte 8 of record 2 is where its title starts; the four bytes put there are not valid UTF-8.
    bytes.replace(400 + 8, 4, "\xff\xfe\xc3(");
    WriteText(PathOf(std::string(kUserFileName)), bytes);
    Program().gScreenCode = 31;
    frmIniFile dialog;
    // There is no button for index 9, so the dialog falls back to the first one.
    EXPECT_TRUE(dialog.optPerf[0]->isChecked());
    EXPECT_EQ(dialog.Total(), 2);  // 2.5 records round to the even 2
    EXPECT_EQ(dialog.cboTitl->count(), 1);
    dialog.cboTitl->setEditText("Fresh");
    dialog.btnManu_Click(0);
    // The new note becomes record 3 and takes bytes 800 to 1199, over the half record. The file
    // therefore ends at 1200 bytes, a whole number of records again.
    EXPECT_EQ(File().RecordCount(), 3);
    EXPECT_EQ(ReadWhole(PathOf(std::string(kUserFileName))).size(), 1200u);
    EXPECT_EQ(QString::fromStdString(File().Read(3).Title).trimmed(), "Fresh");
    EXPECT_TRUE(messages.shown.empty());
}

// A note added to a file that does not exist yet lands after a blank settings record.
TEST_F(SettingsDialogsTest, FirstNoteOfAMissingFileIsRecordTwo) {
    Program().gScreenCode = 31;
    frmIniFile dialog;
    // The missing file counts as 0 records, not 1: the settings record comes into being with the
    // first write.
    EXPECT_EQ(dialog.lblTotalRec->text(), "0");
    dialog.cboTitl->setEditText("First");
    dialog.btnManu_Click(0);
    EXPECT_EQ(File().RecordCount(), 2);
    EXPECT_EQ(File().Read(1).Int4, 0);
    EXPECT_EQ(QString::fromStdString(File().Read(2).Title).trimmed(), "First");
    EXPECT_EQ(dialog.Now(), 2);
}

// ---- Modes ---------------------------------------------------------------------------------

TEST_F(SettingsDialogsTest, EachCodeShowsItsModeAndItsNotes) {
    // Opens the dialog once for each code over the same file. Codes 13, 11 and 12 list the notes
    // marked in Int1, Int2 and Int3, so "Gamma three", which has all three marks, appears in each
    // of these lists.
    WriteNotesFile();
    struct ModeCase {
        std::int16_t code;
        QString caption;
        std::vector<std::string> listed;
        // Which parts of the window must be visible: the row with the note titles, frmUser,
        // frmManu, and the file buttons together with frmEdit.
        bool notesRow, performance, manual, buttons;
    };
    const std::vector<ModeCase> cases = {
        {13, "操作説明", {"Alpha one", "Gamma three"}, true, false, false, false},
        {11, "操作説明", {"Beta two", "Gamma three"}, true, false, false, false},
        {12, "操作説明", {"Gamma three", "Delta"}, true, false, false, false},
        {23, "操作設定", {}, false, false, false, true},
        {31,
         "操作、マニュアル設定",
         {"Alpha one", "Beta two", "Gamma three", "Delta"},
         true,
         true,
         true,
         true},
        {10, "語 800", {}, false, true, false, true},
    };
    for (const ModeCase& c : cases) {
        SCOPED_TRACE(c.code);
        Program().gScreenCode = c.code;
        frmIniFile dialog;
        // A child widget reports isVisible() as false until its window is shown, whatever its own
        // setting, so the checks below need this.
        dialog.show();
        EXPECT_EQ(dialog.windowTitle(), c.caption);
        EXPECT_EQ(ListTitles(dialog), c.listed);
        EXPECT_EQ(dialog.cboTitl->isVisible(), c.notesRow);
        EXPECT_EQ(dialog.frmUser->isVisible(), c.performance);
        EXPECT_EQ(dialog.frmManu->isVisible(), c.manual);
        EXPECT_EQ(dialog.btnFile[0]->isVisible(), c.buttons);
        EXPECT_EQ(dialog.frmEdit->isVisible(), c.buttons);
        // Record 1 holds 2, -1 and 0, and these buttons follow it in every mode, even where their
        // group is hidden.
        EXPECT_TRUE(dialog.optPerf[2]->isChecked());
        EXPECT_TRUE(dialog.optIndi[0]->isChecked());
        EXPECT_TRUE(dialog.optCalc[1]->isChecked());
        if (c.code != 23) {
            // The label counts all records of the file, not the listed notes: it shows 5 for code
            // 10 too, where the list is empty.
            EXPECT_EQ(dialog.lblTotalRec->text(), "5");
        }
    }
}

// Set writes record 1 only; the notes stay byte for byte. Cancel writes nothing.
TEST_F(SettingsDialogsTest, SetWritesTheSettingsRecordOnlyAndCancelNothing) {
    WriteNotesFile();
    const std::string before = ReadWhole(PathOf(std::string(kUserFileName)));
    Program().gScreenCode = 10;
    {
        // The block destroys the dialog before the file is compared, so a write made on closing
        // would show up as well.
        frmIniFile dialog;
        QTest::mouseClick(dialog.optPerf[4], Qt::LeftButton);
        dialog.optCalc[0]->click();
        // Button 1 is Cancel and button 0 is Set.
        dialog.btnFile_Click(1);
    }
    EXPECT_EQ(ReadWhole(PathOf(std::string(kUserFileName))), before);
    {
        frmIniFile dialog;
        dialog.optPerf[4]->click();
        dialog.optIndi[1]->click();
        dialog.optCalc[0]->click();
        dialog.btnFile_Click(0);
    }
    const std::string after = ReadWhole(PathOf(std::string(kUserFileName)));
    // The notes begin at byte 400, behind the settings record.
    EXPECT_EQ(after.substr(400), before.substr(400));
    const UserFileRecord one = File().Read(1);
    // optPerf[4] is stored as its index 4, optIndi[1] as 0 and optCalc[0] as -1, where -1 stands
    // for a choice that is switched on.
    EXPECT_EQ(one.Int1, 4);
    EXPECT_EQ(one.Int2, 0);
    EXPECT_EQ(one.Int3, -1);
}

// ---- Password ------------------------------------------------------------------------------

TEST_F(SettingsDialogsTest, PasswordAnswersByRequestAndWord) {
    WritePasswords();
    struct PasswordCase {
        const char* name;
        std::int16_t request;
        const char* typed;
        // The expected gPasswordMode afterwards: -1 for an accepted word, 0 for a refused one, and
        // the request itself where the dialog does not know it.
        std::int16_t answer;
    };
    const PasswordCase cases[] = {
        {"first word for the settings", 12, kFirstWord, -1},
        {"first word for menu B", 10, kFirstWord, -1},
        {"case and blanks ignored", 12, "  OrCHID ", -1},
        {"second word for menu C", 11, kSecondWord, -1},
        {"first word refused for menu C", 11, kFirstWord, 0},
        {"wrong word", 10, "orchids", 0},
        {"empty word", 12, "", 0},
        {"blanks only", 10, "   ", 0},
        {"another request keeps its number", 7, kFirstWord, 7},
    };
    for (const PasswordCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The same variable carries the request into the dialog and the answer out of it, so it
        // has to be set anew for each case.
        Program().gPasswordMode = c.request;
        frmPWord dialog;
        dialog.txtPassWord->setText(c.typed);
        dialog.btnAct_Click(0);
        EXPECT_EQ(Program().gPasswordMode, c.answer);
        // The dialog is accepted even when the word is wrong. A caller has to look at
        // gPasswordMode to learn whether the word was right.
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        EXPECT_TRUE(dialog.txtPassWord->text().isEmpty()) << "the typed word is not kept";
    }
    EXPECT_TRUE(messages.shown.empty()) << "a wrong password gives no message";
}

TEST_F(SettingsDialogsTest, PasswordWithoutSettingsFileRefusesEveryWord) {
    // There is no password file in the folder yet, so even a word that is right elsewhere is
    // refused.
    EXPECT_FALSE(CheckServicePassword(12, kFirstWord));
    WriteText(PathOf(std::string(kServicePasswordFileName)), "first=\r\nsecond=\r\n");
    // An entry with nothing after "=" is not matched by an empty word either.
    EXPECT_FALSE(CheckServicePassword(12, ""));
    EXPECT_FALSE(CheckServicePassword(11, kSecondWord));
}

TEST_F(SettingsDialogsTest, PasswordCancelKeepsTheRequestAndHelpNamesTheMenu) {
    Program().gPasswordMode = 11;
    frmPWord dialog;
    // Button 2 is help. Request 11 is for menu C, so the text puts that letter between words 762
    // and 763.
    dialog.btnAct_Click(2);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, "語 762 C 語 763\r\n語 761");
    EXPECT_EQ(messages.shown[0].title, "語 760");
    dialog.txtPassWord->setText(kSecondWord);
    // The right word stands in the box, yet Escape leaves the request at 11. A caller can thus
    // tell a cancelled dialog (still 11) from a refused word (0).
    QTest::keyClick(dialog.txtPassWord, Qt::Key_Escape);
    EXPECT_EQ(Program().gPasswordMode, 11);
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
}

// Enter in the box is Set; the route leaves the mode idle whatever the answer.
TEST_F(SettingsDialogsTest, PasswordRouteAnswersAndGoesIdle) {
    WritePasswords();
    for (const auto& [typed, accepted] : {std::pair{kSecondWord, true}, std::pair{"nope", false}}) {
        bool shown = false;
        WhenShown<frmPWord>(
            [typed = typed](frmPWord& d) {
                QTest::keyClicks(d.txtPassWord, typed);
                QTest::keyClick(d.txtPassWord, Qt::Key_Return);
            },
            &shown);
        // The call returns once the dialog has closed, so its answer has to be armed beforehand.
        EXPECT_EQ(RunPasswordRoute(kPasswordOptionMenuC), accepted) << typed;
        EXPECT_TRUE(shown);
        EXPECT_EQ(Program().gPasswordMode, 0);
    }
}

// F5 on the start window of an in-house user: the password, then the settings dialog;
// afterwards the environment decides record 1 again. A cancelled password opens nothing.
TEST_F(SettingsDialogsTest, StartWindowF5OpensTheSettingsBehindThePassword) {
    WritePasswords();
    // Uvrk marks the in-house user, and Pusa the edition whose catalogue mode is 1. Both files
    // must be in place before StartTarvel() runs.
    WriteText(PathOf("dataenv.dat"), "Ejpn_Wjpn_Pusa_Uvrk_Lfac\r\nVERKON\r\n");
    WriteText(PathOf("datafont.dat"), "Noto Sans CJK JP\r\n9\r\nFalse\r\nFalse\r\nFalse\r\nFalse\r\n0\r\n");
    frmTarvel* start = StartTarvel();
    start->show();

    bool passwordShown = false;
    bool settingsShown = false;
    WhenShown<frmPWord>(
        [&settingsShown](frmPWord& d) {
            // The settings dialog opens within the same key press, after the password dialog
            // closes. Line by line code after the key press would come too late, so its answer is
            // armed here, before the word is sent.
            WhenShown<frmIniFile>(
                [](frmIniFile& s) {
                    EXPECT_EQ(s.DialogMode(), frmIniFile::Mode::kStartSettings);
                    // Mode 4 is chosen because it differs from the 1 expected at the end; the
                    // check of record 1 then shows that the edition's mode was put back over a
                    // real change.
                    s.optPerf[4]->click();
                    s.btnFile_Click(0);
                },
                &settingsShown);
            // Typed in capitals: the comparison ignores case.
            d.txtPassWord->setText(QString::fromLatin1(kFirstWord).toUpper());
            d.btnAct_Click(0);
        },
        &passwordShown);
    // Returns only after both modal dialogs have closed, so the flags can be checked at once.
    QTest::keyClick(start, Qt::Key_F5);
    EXPECT_TRUE(passwordShown);
    EXPECT_TRUE(settingsShown);
    // The North American edition puts its own catalogue mode back into record 1.
    EXPECT_EQ(File().Read(1).Int1, 1);
    EXPECT_EQ(Program().gPasswordMode, 0);

    passwordShown = settingsShown = false;
    // Button 1 is Cancel.
    WhenShown<frmPWord>([](frmPWord& d) { d.btnAct_Click(1); }, &passwordShown);
    QTest::keyClick(start, Qt::Key_F5);
    EXPECT_TRUE(passwordShown);
    EXPECT_EQ(Program().gPasswordMode, 0);
    QCoreApplication::processEvents();
    // This only queues the deletion; TearDown() carries it out.
    start->deleteLater();
}

// The boxes of the start window's settings route speak the display language alone: a damaged
// password entry, told when a word is typed, and a settings file that cannot take record 1
// again after the route.
TEST_F(SettingsDialogsTest, TheSettingsRoutesBoxesFollowTheDisplayLanguage) {
    struct Language {
        const char* edition;
        std::vector<std::string> shown;  // in the damaged entry's box, then the settings file's
        std::string otherLanguage;       // a mark of the other language, which must not show
    };
    // The two editions differ in the W part alone, which selects the display language; the user
    // and the catalogue stay the same.
    const Language languages[] = {
        {"Ejpn_Wjpn_Pusa_Uvrk_Lfac",
         {"「first」の項目は壊れているため", "設定ファイル Tarvel.dat に書き込めません。"},
         "cannot"},
        {"Ejpn_Wusa_Pusa_Uvrk_Lfac",
         {"The entry \"first\" of \"tarvelpw.dat\" is damaged",
          "The settings file Tarvel.dat cannot be written.\n"},
         "\xE3"},  // kana
    };
    for (const Language& language : languages) {
        SCOPED_TRACE(language.edition);
        // A hash longer than any the tool writes: the entry is damaged.
        WriteText(PathOf(std::string(kServicePasswordFileName)), "first=" + std::string(200, 'x') + "\r\n");
        WriteText(PathOf("dataenv.dat"), std::string(language.edition) + "\r\nVERKON\r\n");
        WriteText(PathOf("datafont.dat"),
                  "Noto Sans CJK JP\r\n9\r\nFalse\r\nFalse\r\nFalse\r\nFalse\r\n0\r\n");
        fs::remove_all(PathOf(std::string(kUserFileName)));
        frmTarvel* start = StartTarvel();
        start->show();
        // Problems reported during the start are dropped, so the count below covers the route
        // alone.
        recorded_.problems.clear();
        // A folder in the place of the file the start wrote: record 1 cannot be written again.
        fs::remove(PathOf(std::string(kUserFileName)));
        // A folder under that name stops the write whatever the user's rights, so the test also
        // works for a superuser.
        fs::create_directory(PathOf(std::string(kUserFileName)));

        bool passwordShown = false;
        WhenShown<frmPWord>(
            [](frmPWord& d) {
                d.txtPassWord->setText(QString::fromLatin1(kFirstWord));
                d.btnAct_Click(0);
            },
            &passwordShown);
        QTest::keyClick(start, Qt::Key_F5);
        EXPECT_TRUE(passwordShown);
        EXPECT_EQ(Program().gPasswordMode, 0);
        // The order is fixed: first the damaged entry, found when the word is checked, then the
        // settings file, written at the end of the route even though the word was refused.
        ASSERT_EQ(recorded_.problems.size(), 2u);
        for (std::size_t i = 0; i < 2; ++i) {
            const std::string& text = recorded_.problems[i].message;
            EXPECT_NE(text.find(language.shown[i]), std::string::npos) << text;
            EXPECT_EQ(text.find(language.otherLanguage), std::string::npos) << text;
        }
        // The message must also give the reason, in the display language: what stands at the path
        // is not a regular file.
        EXPECT_NE(recorded_.problems[1].message.find(ReasonText(rt::MakeReason(rt::ReasonCode::kNotRegular))),
                  std::string::npos)
            << recorded_.problems[1].message;
        // The window of this pass has to be gone and the folder removed before the next pass
        // starts the program in the other language.
        start->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        fs::remove_all(PathOf(std::string(kUserFileName)));
    }
}

// ---- Menus of the screens -------------------------------------------------------------------

TEST_F(SettingsDialogsTest, ScreenMenusOpenTheirWindows) {
    WriteNotesFile();
    ShowCalculationScreen(kSingleStageScreen);
    // OpenCalculationScreen() gives the screen just shown; the cast yields null if it is not of
    // the single-stage type.
    auto* screen = qobject_cast<frmResin*>(OpenCalculationScreen());
    ASSERT_NE(screen, nullptr);

    bool shown = false;
    WhenShown<frmIniFile>(
        [](frmIniFile& d) {
            EXPECT_EQ(d.DialogMode(), frmIniFile::Mode::kExplanation);
            EXPECT_EQ(Program().gScreenCode, 13);
            d.mnuExit->trigger();
        },
        &shown);
    screen->mnuManu->trigger();
    EXPECT_TRUE(shown);

    // The operation settings switch on every-time calculation; the screen reads it back.
    shown = false;
    WhenShown<frmIniFile>(
        [](frmIniFile& d) {
            EXPECT_EQ(d.DialogMode(), frmIniFile::Mode::kOperationSettings);
            // optCalc[0] is stored as -1 and optIndi[1] as 0. After the dialog closes, the screen
            // must show both: gAutoCalcChecked becomes -1 and lblEdition is hidden.
            d.optCalc[0]->click();
            d.optIndi[1]->click();
            d.btnFile_Click(0);
        },
        &shown);
    screen->mnuInitFile->trigger();
    EXPECT_TRUE(shown);
    EXPECT_EQ(Program().gScreenCode, 23);
    EXPECT_EQ(Program().gAutoCalcChecked, -1);
    EXPECT_FALSE(screen->lblEdition->isVisible());

    shown = false;
    WhenShown<frmCustomize>([](frmCustomize& d) { d.cmdCustomize_Click(1); }, &shown);
    // The action is found by its object name, spelt exactly like this. With another spelling
    // findChild() returns null and trigger() would be called on it.
    screen->findChild<QAction*>("mnucustmize")->trigger();
    EXPECT_TRUE(shown);

    shown = false;
    WhenShown<frmVersion>([](frmVersion& d) { QTest::keyClick(&d, Qt::Key_Return); }, &shown);
    screen->mnuHelpVersionInfo->trigger();
    EXPECT_TRUE(shown);
    EXPECT_TRUE(messages.shown.empty());
}

// The same menu item opens mode 23 from the single-stage screen and mode 31, with the notes, from
// this one.
TEST_F(SettingsDialogsTest, TwoStageSettingsMenuOpensNoteEditingAndAppliesTheCatalogueMode) {
    WriteNotesFile();
    ShowCalculationScreen(kUnitTwoStageScreen);
    auto* screen = qobject_cast<frmReCom*>(OpenCalculationScreen());
    ASSERT_NE(screen, nullptr);
    bool shown = false;
    WhenShown<frmIniFile>(
        [](frmIniFile& d) {
            EXPECT_EQ(d.DialogMode(), frmIniFile::Mode::kOperationAndNotes);
            d.optPerf[3]->click();
            d.btnFile_Click(0);
        },
        &shown);
    screen->mnuInitFile->trigger();
    EXPECT_TRUE(shown);
    EXPECT_EQ(Program().gScreenCode, 31);
    // The index of the chosen button is also that of the screen's menu item, so the screen has
    // taken over mode 3 without being reopened.
    EXPECT_TRUE(screen->mnuPerformance[3]->isChecked());
}

// A note the superuser adds to a notes file another user left with a set-user-ID bit gives
// a plain file of the one who wrote it, which every user of the folder reads.
TEST_F(SettingsDialogsTest, ANoteAddedToAnotherUsersSetIdFileLeavesAPlainFile) {
    WriteNotesFile();
    const fs::path file = PathOf(std::string(kUserFileName));
    // Handing a file to another user needs superuser rights, so the test is skipped for anyone
    // else.
    if (!verko::testing::GiveToAnotherUser(file, 04755)) GTEST_SKIP() << "needs a file of another user";
    ASSERT_EQ(::chmod(file.parent_path().c_str(), 0755), 0);
    ShowCalculationScreen(kUnitTwoStageScreen);
    auto* screen = qobject_cast<frmReCom*>(OpenCalculationScreen());
    ASSERT_NE(screen, nullptr);
    bool shown = false;
    WhenShown<frmIniFile>(
        [](frmIniFile& d) {
            d.cboTitl->setEditText("Epsilon");
            d.btnManu[0]->click();
            // The note is already in the file once the add button is clicked; closing with Cancel
            // does not take it back.
            d.btnFile[1]->click();
        },
        &shown);
    screen->mnuInitFile->trigger();
    EXPECT_TRUE(shown);
    EXPECT_EQ(FileTitles().back(), "Epsilon");
    // Mode 04755 has become 0644: the set-user-ID bit and the execute bits are gone, and the owner
    // is the user who wrote the note.
    EXPECT_EQ(verko::testing::ModeOf(file), 0644u);
    EXPECT_EQ(verko::testing::OwnerOf(file), ::geteuid());
}

// A notes file of more records than anyone keeps (here a hole of 2 GB) is refused: the
// dialog opens at once with no notes, a note to add is refused with the file's name and
// why, and the file stays as it was, its hole not made data.
TEST_F(SettingsDialogsTest, AHugeNotesFileIsRefusedByNameAndLeftAsItIs) {
    WriteNotesFile();
    const fs::path file = PathOf(std::string(kUserFileName));
    // 2,147,483,648 bytes would be more than five million records of 400 bytes, far above the
    // 10000 that the message names as the limit.
    constexpr std::uintmax_t kHuge = std::uintmax_t{2} << 30;
    fs::resize_file(file, kHuge);
    struct stat before {};
    ASSERT_EQ(::stat(file.c_str(), &before), 0);
    ShowCalculationScreen(kUnitTwoStageScreen);
    auto* screen = qobject_cast<frmReCom*>(OpenCalculationScreen());
    ASSERT_NE(screen, nullptr);
    // The count further down covers the opening of the dialog and the refused note together.
    messages.shown.clear();
    bool shown = false;
    WhenShown<frmIniFile>(
        [](frmIniFile& d) {
            EXPECT_EQ(d.lblTotalRec->text(), "0");
            EXPECT_EQ(d.cboTitl->count(), 0);
            d.cboTitl->setEditText("Epsilon");
            d.btnManu[0]->click();
            d.btnFile[1]->click();
        },
        &shown);
    screen->mnuInitFile->trigger();
    EXPECT_TRUE(shown);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_NE(messages.shown[0].text.find(std::string(kUserFileName)), std::string::npos);
    EXPECT_NE(messages.shown[0].text.find("10000 レコード"), std::string::npos) << messages.shown[0].text;
    struct stat after {};
    ASSERT_EQ(::stat(file.c_str(), &after), 0);
    EXPECT_EQ(static_cast<std::uintmax_t>(after.st_size), kHuge);
    // The same number of blocks shows that the hole was not filled, and the same inode that the
    // file was not replaced by a new copy.
    EXPECT_EQ(after.st_blocks, before.st_blocks);
    EXPECT_EQ(after.st_ino, before.st_ino);
}

// ---- Customize -----------------------------------------------------------------------------

TEST_F(SettingsDialogsTest, CustomizeOkWritesTheLinesAndKeepsTheScrewProgramsOnes) {
    std::string screwFile = "GI\r\n3550\r\nFalse\r\nFalse\r\nTrue\r\n";
    for (int i = 6; i <= 12; ++i) screwFile += "False\r\n";
    screwFile += "15\r\n";
    for (int i = 14; i <= 22; ++i) screwFile += "2.5\r\n";
    WriteText(PathOf("datascus.dat"), screwFile);
    appdata::ReadCustomSettings();

    frmCustomize dialog(true, false);
    EXPECT_TRUE(dialog.optUnit[1]->isChecked());
    // The second constructor argument is false, which hides this box. isVisibleTo() answers for a
    // dialog that has not been shown, where isVisible() would be false anyway.
    EXPECT_FALSE(dialog.chkItem[1]->isVisibleTo(&dialog));
    dialog.chkItem[0]->setChecked(true);
    dialog.optUnit[2]->click();
    dialog.cmdCustomize_Click(0);

    std::string expected = "FI\r\n3550\r\nTrue\r\nFalse\r\nTrue\r\n";
    for (int i = 6; i <= 12; ++i) expected += "False\r\n";
    expected += "15\r\n";
    for (int i = 14; i <= 22; ++i) expected += "2.5\r\n";
    EXPECT_EQ(ReadWhole(PathOf("datascus.dat")), expected);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

// Both programs keep a copy of the customize file from their start. The screw program's
// change made while this program runs (60 Hz and the MO oil) is not undone by OK here: the
// file is read again and only what this dialog changed is changed in it.
TEST_F(SettingsDialogsTest, CustomizeOkKeepsWhatTheOtherProgramChangedSinceTheStart) {
    const auto file = [](const char* unit, const char* speed, bool mo) {
        std::string f =
            std::string(unit) + "\r\n" + speed + "\r\nFalse\r\nFalse\r\n" + (mo ? "True" : "False") + "\r\n";
        for (int i = 6; i <= 12; ++i) f += "False\r\n";
        f += "15\r\n";
        for (int i = 14; i <= 22; ++i) f += "0\r\n";
        return f;
    };
    WriteText(PathOf("datascus.dat"), file("SI", "2950", false));
    // The copy in memory now holds 2950 and False. Writing it back whole would undo the change
    // made to the file next.
    appdata::ReadCustomSettings();  // this program's start copy
    // Meanwhile the screw program: 60 Hz and the MO check, OK.
    WriteText(PathOf("datascus.dat"), file("SI", "3550", true));

    ShowCalculationScreen(kSingleStageScreen);
    auto* screen = qobject_cast<frmResin*>(OpenCalculationScreen());
    ASSERT_NE(screen, nullptr);
    // The order of the passes matters, since both work on one file: OK without a change must leave
    // it as it is, then the second pass turns SI into FI and still keeps 3550 and True.
    for (const bool change : {false, true}) {
        SCOPED_TRACE(change ? "unit system changed" : "nothing changed");
        bool shown = false;
        WhenShown<frmCustomize>(
            [change](frmCustomize& d) {
                if (change) d.optUnit[2]->click();
                d.cmdCustomize_Click(0);
            },
            &shown);
        screen->findChild<QAction*>("mnucustmize")->trigger();
        EXPECT_TRUE(shown);
        EXPECT_EQ(ReadWhole(PathOf("datascus.dat")), file(change ? "FI" : "SI", "3550", true));
    }
    EXPECT_EQ(Program().gCustomTexts[1], "FI");
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(SettingsDialogsTest, CustomizeCancelWritesNothingAndEnglishHidesHelp) {
    Program().gEnvironmentText = "Ejpn_Wusa_Pjpn_Upcg_Lfac";
    frmCustomize dialog(true, true);
    // Wusa in the edition code makes the display English, and button 2 is help.
    EXPECT_FALSE(dialog.cmdCustomize[2]->isVisibleTo(&dialog));
    dialog.chkItem[1]->setChecked(true);
    dialog.cmdCustomize_Click(1);
    EXPECT_FALSE(fs::exists(PathOf("datascus.dat")));
    // The flags are numbered one above the boxes: chkItem[1] belongs to gCustomFlags[2], and
    // chkItem[0] to gCustomFlags[1].
    EXPECT_EQ(Program().gCustomFlags[2], 0);
}

// A file that cannot be written changes nothing in memory and says why.
TEST_F(SettingsDialogsTest, CustomizeOkThatCannotWriteKeepsTheSettings) {
    // A folder in place of the file makes the write fail for a superuser too.
    fs::create_directory(PathOf("datascus.dat"));
    frmCustomize dialog(true, true);
    dialog.chkItem[0]->setChecked(true);
    dialog.cmdCustomize_Click(0);
    EXPECT_EQ(Program().gCustomFlags[1], 0);
    ASSERT_EQ(messages.shown.size(), 1u);
    // The dialog does not report success, so a caller cannot take the settings as saved.
    EXPECT_NE(dialog.result(), QDialog::Accepted);
}

// The customize file and the settings and notes file behind a link of another user are not
// written through: each refusal names the file and says why, and the file the link leads to
// stays as it was.
TEST_F(SettingsDialogsTest, FilesBehindALinkOfAnotherUserAreNotWrittenThrough) {
    fs::create_directory(PathOf("elsewhere"));
    const std::optional<fs::path> theirs = verko::testing::LinkOfAnotherUser(PathOf("elsewhere"));
    if (!theirs) GTEST_SKIP() << "no link of another user on this system";
    const std::string kept = ReadWhole(*theirs);
    // Checks one refusal and then clears the messages, so the next one can again expect exactly
    // one. It must be called after the dialog is gone and with nothing else recorded.
    const auto refused = [&](const std::string& name) {
        SCOPED_TRACE(name);
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_NE(messages.shown[0].text.find(name), std::string::npos) << messages.shown[0].text;
        EXPECT_NE(messages.shown[0].text.find("ほかのユーザーのリンク"), std::string::npos)
            << messages.shown[0].text;
        EXPECT_EQ(ReadWhole(*theirs), kept);
        // The link itself must survive as well: it may not be replaced by a plain file.
        EXPECT_TRUE(fs::is_symlink(PathOf(name)));
        messages.shown.clear();
    };

    fs::create_symlink(*theirs, PathOf("datascus.dat"));
    {
        frmCustomize dialog(true, true);
        dialog.chkItem[0]->setChecked(true);
        dialog.cmdCustomize_Click(0);
    }
    refused("datascus.dat");

    // create_symlink() fails on an existing name, so a file there has to go first; removing one
    // that is missing does no harm.
    fs::remove(PathOf(std::string(kUserFileName)));
    fs::create_symlink(*theirs, PathOf(std::string(kUserFileName)));
    Program().gScreenCode = 10;
    {
        frmIniFile dialog;
        dialog.optPerf[4]->click();
        dialog.optCalc[0]->click();
        messages.shown.clear();  // what the dialog said of a file that is no notes file
        dialog.btnFile_Click(0);
    }
    refused(std::string(kUserFileName));
}

// ---- Version -------------------------------------------------------------------------------

TEST_F(SettingsDialogsTest, VersionWindowShowsTheEditionsVersionText) {
    struct EditionCase {
        const char* edition;
        QString version;
    };
    const EditionCase cases[] = {{"Lfac", "4.1"}, {"Leur", "4.1  XE"}};
    for (const EditionCase& c : cases) {
        SCOPED_TRACE(c.edition);
        Program().gEnvironmentText = std::string("Ejpn_Wjpn_Pjpn_Upcg_") + c.edition;
        Program().gTitleText = "VERKON 4.11";
        // Must run after the edition code is set and before the window is built, since the window
        // shows the version text derived here.
        SetVersionFromEdition();
        frmVersion window;
        EXPECT_EQ(window.lblVer[1]->text(), c.version);
        EXPECT_EQ(window.lblVer[3]->text(), "2000-09-29");
        EXPECT_EQ(window.lblVer[4]->text(), "VERKON 4.11");
        EXPECT_EQ(window.lblVer[0]->text(), "語 903");
        EXPECT_EQ(window.windowTitle(), "語 900");
    }
}

// F5 in the series list: nothing for an ordinary user; for an in-house user one option menu
// per accepted password, B before C, and nothing once both are shown.
TEST_F(SettingsDialogsTest, SeriesListF5OpensTheOptionMenusOneByOne) {
    WritePasswords();
    ShowCalculationScreen(kSingleStageScreen);
    auto* screen = qobject_cast<frmResin*>(OpenCalculationScreen());
    ASSERT_NE(screen, nullptr);
    QWidget* series = screen->findChild<QWidget*>("cboSeri");
    ASSERT_NE(series, nullptr);
    // The visibility of the menu's action tells whether the menu is in the menu bar. The QMenu
    // widget itself is visible only while it is open.
    const auto shownB = [&] { return screen->mnuOptionB->menuAction()->isVisible(); };
    const auto shownC = [&] { return screen->mnuOptionC->menuAction()->isVisible(); };
    ASSERT_FALSE(shownB());
    ASSERT_FALSE(shownC());

    // Upcg marks the ordinary user. No answer is armed for this key press, so a dialog opening
    // here would block the test.
    Program().gEnvironmentText = "Ejpn_Wjpn_Pjpn_Upcg_Lfac";
    QTest::keyClick(series, Qt::Key_F5);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_FALSE(shownB());

    Program().gEnvironmentText = "Ejpn_Wjpn_Pjpn_Uvrk_Lfac";
    // The menus opened in one pass stay for the next. "nope" is refused and opens nothing, the
    // first word then opens B, and with B shown the next F5 asks for C, which takes the second
    // word.
    for (const auto& [word, b, c] : {std::tuple{"nope", false, false}, std::tuple{kFirstWord, true, false},
                                     std::tuple{kSecondWord, true, true}}) {
        bool shown = false;
        WhenShown<frmPWord>(
            [word = word](frmPWord& d) {
                QTest::keyClicks(d.txtPassWord, word);
                QTest::keyClick(d.txtPassWord, Qt::Key_Return);
            },
            &shown);
        QTest::keyClick(series, Qt::Key_F5);
        EXPECT_TRUE(shown) << word;
        EXPECT_EQ(shownB(), b) << word;
        EXPECT_EQ(shownC(), c) << word;
        EXPECT_EQ(Program().gPasswordMode, 0);
    }
    QTest::keyClick(series, Qt::Key_F5);  // both shown: no dialog
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

}  // namespace
}  // namespace verko::recip
