// The program's start and its screens, driven as a user would: the start menu, each kind
// of calculation screen at load, typing an operating point, Enter, the results with their
// colours, the warning box and the result file.

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include "platform/testing/qt_dialog_language.h"
#include "platform/testing/shift_jis.h"
#include "platform/testing/text_fits.h"
#include "screw/calc/calc_error.h"
#include "screw/calc/formatting.h"
#include "screw/calc/language_texts.h"
#include "screw/calc/model_codes.h"
#include "screw/calc/units.h"
#include "screw/calc/velmic_calls.h"
#include "screw/screens/calc_screen.h"
#include "screw/screens/form_tables.h"
#include "screw/screens/frmStart.h"
#include "screw/screens/point_road.h"
#include "screw/screens/screen_rules.h"
#include "screw/screens/startup.h"
#include "screw/screens/tests/screw_screen_fixture.h"

namespace verko::screw::testing {
namespace {

// Adds the start of the program and a user's keystrokes to the fixture. Type edits a box and Enter
// commits it, kept apart so that a test can look at the locked groups between the first key and
// the commit.
class ScreensTest : public ScrewScreenTest {
  protected:
    // A fatal assertion cannot be used in a function that returns a value, so a null menu is
    // recorded as a failure and still returned. The callers therefore assert on the pointer again
    // before they use it.
    frmStart* Start() {
        frmStart* start = Main(State(), lock_);
        EXPECT_NE(start, nullptr);
        return start;
    }
    // Selecting everything first makes the first key replace the text shown instead of adding to
    // it. An empty text sends no keys at all, so the Backspace is what clears the selected
    // content.
    static void Type(QLineEdit* box, const QString& text) {
        box->setFocus();
        box->selectAll();
        if (text.isEmpty()) QTest::keyClick(box, Qt::Key_Backspace);
        QTest::keyClicks(box, text);
    }
    static void Enter(QWidget* control) { QTest::keyClick(control, Qt::Key_Return); }
};

// Reads line edits and labels. Another kind of widget, or a null pointer, gives an empty string,
// which would satisfy a check for "not a dash", so ask it for controls of these two kinds.
std::string TextOf(QWidget* w) {
    if (auto* box = qobject_cast<QLineEdit*>(w)) return box->text().toStdString();
    if (auto* label = qobject_cast<QLabel*>(w)) return label->text().toStdString();
    return {};
}

TEST_F(ScreensTest, StartMenuShowsItsCaptionsAndASecondStartIsRefused) {
    frmStart* start = Start();
    ASSERT_NE(start, nullptr);
    EXPECT_TRUE(start->isVisible());
    // The expected texts are looked up by caption number in the current state, so the test follows
    // the language files and does not fix their wording.
    EXPECT_EQ(start->windowTitle().toStdString(), CaptionText(State(), 175));
    EXPECT_EQ(start->lblTitle[0]->text().toStdString(), CaptionText(State(), 87));
    EXPECT_EQ(start->lblTitle[1]->text().toStdString(), CaptionText(State(), 88));
    EXPECT_EQ(start->lblTitle[2]->text().toStdString(), CaptionText(State(), 89));
    EXPECT_EQ(start->cmdAction[0]->text().toStdString(), CaptionText(State(), 99));
    EXPECT_FALSE(start->lblSpecial->isVisible());
    EXPECT_FALSE(start->lblMsg->text().isEmpty());
    EXPECT_EQ(gIndicatorForm, nullptr) << "the progress window closes with the load";
    EXPECT_TRUE(ui.boxes.empty());

    // The same program folder, a second start: warning 69 and no start menu.
    InstanceLock second;
    // The second start brings its own lock object while the first menu is still open under the
    // fixture's lock, as a second process would.
    EXPECT_EQ(Main(State(), second), nullptr);
    EXPECT_TRUE(Shown(69));

    // The refused start must leave the first menu working: its button still ends the program, and
    // exactly once.
    start->cmdAction[0]->click();
    EXPECT_EQ(programEnds, 1);
}

// Qt's own dialogs (save-as, the buttons of message boxes) speak the edition's language.
TEST_F(ScreensTest, QtsOwnDialogsSpeakTheEditionsLanguage) {
    // The source text of Qt's dialogs is English, and translate returns it unchanged when no
    // translator covers it. A result that differs therefore means the Japanese translation is in
    // place.
    const QString english = QStringLiteral("Select Font");
    // Japanese comes first so that the second round also shows the translation being taken away
    // again, not just missing from the beginning.
    for (const bool japanese : {true, false}) {
        WriteFile("dataenv.dat",
                  japanese ? "Ejpn_Wjpn_Pjpn_Upcg_Lfac\r\nT\r\n" : "Eusa_Wusa_Pusa_Upcg_Lfac\r\nT\r\n");
        frmStart* start = Start();
        ASSERT_NE(start, nullptr);
        EXPECT_EQ(QCoreApplication::translate("QFontDialog", "Select Font") != english, japanese);
        start->close();
        QApplication::processEvents();
    }
}

// Without the environment file the program starts as the Japanese edition with the launcher's
// message of an edition that cannot be read; the font file is then told in Japanese.
TEST_F(ScreensTest, MissingSettingsFilesGiveOneMessageEachAndTheProgramGoesOn) {
    std::filesystem::remove(folder_ / "dataenv.dat");
    std::filesystem::remove(folder_ / "datafont.dat");
    // An edition line left in the state could hide the missing file, so the line is emptied and
    // the result must come from this start.
    State().gEnvLine.clear();
    messages.shown.clear();
    frmStart* start = Start();
    ASSERT_NE(start, nullptr);
    // Two recorders are in play: messages.shown takes the launcher's message about the edition,
    // and ui.boxes takes the numbered warnings, here number 63 for the font file. Each must hold
    // one entry.
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, appdata::EditionUnreadableMessage(
                                          folder_ / "dataenv.dat", rt::MakeReason(rt::ReasonCode::kMissing)));
    EXPECT_NE(messages.shown[0].text.find("the file does not exist"), std::string::npos);
    EXPECT_TRUE(ShownAbout(63, "datafont.dat（ファイルがありません）"));
    EXPECT_EQ(ui.boxes.size(), 1u);
    // The edition line has fields of four characters joined by underscores, so a field begins
    // every five positions. In "Ejpn_Wjpn_Pjpn_Upcg_Lfac" position 5 gives "Wjpn", 10 gives "Pjpn"
    // and 15 gives "Upcg".
    EXPECT_EQ(State().gEnvLine.substr(5, 4), "Wjpn");
    EXPECT_EQ(State().gEnvLine.substr(15, 4), "Upcg") << "an ordinary user";
    // The state must still name a font when the font file is gone.
    EXPECT_FALSE(State().gFont.name.empty());
}

// An environment file whose first line is no edition line (garbage, a line cut short, fields
// the launcher never writes) is told like a missing one, by the launcher's warning of an
// edition that cannot be read: the file, the reason in both languages, the Japanese edition
// started. The program goes on as the Japanese edition of an ordinary user, with its texts.
TEST_F(ScreensTest, GarbageInTheEnvironmentFileIsToldByNameAndTheProgramGoesOn) {
    struct Case {
        const char* content;
        const char* japanese;
        const char* english;
    };
    // The first content fails as text, the other two as an edition line: one breaks off inside its
    // fourth field, the other has the full length but field values that are not accepted. The
    // expected reason differs accordingly.
    for (const Case& c :
         {Case{"\x8f\x01garbage\xff\xfe of no edition\r\n\x02\x03\r\n",
               "ファイルが UTF-8 の文字ではありません",
               "the file is not UTF-8 text; it may have been saved in another encoding, such as Shift-JIS"},
          Case{"Ejpn_Wusa_Pjpn_Up\r\nVERKON 4.11p_j\r\n", "1 行目がエディションの行ではありません",
               "its first line is no edition line"},
          Case{"Exxx_Wusa_Pxxx_Uxxx_Lxxx\r\nVERKON 4.11p_j\r\n", "1 行目がエディションの行ではありません",
               "its first line is no edition line"}}) {
        SCOPED_TRACE(c.content);
        WriteFile("dataenv.dat", c.content);
        // The state and both recorders outlive a round of the loop. Without clearing them the
        // second round would count the message of the first and could read its edition line.
        State().gEnvLine.clear();
        ui.boxes.clear();
        messages.shown.clear();
        frmStart* start = Start();
        ASSERT_NE(start, nullptr);
        EXPECT_TRUE(ui.boxes.empty());
        ASSERT_EQ(messages.shown.size(), 1u);
        const services::RecordingMessageService::Shown& box = messages.shown[0];
        EXPECT_EQ(box.icon, services::MessageIcon::kWarning);
        // Each part is searched for separately, so the test fixes what the message must contain
        // but not the order or the layout of the parts.
        for (const std::string& part : std::vector<std::string>{
                 "ファイル「dataenv.dat」からエディションを読み込めません。日本語版として起動します。",
                 "The edition cannot be read from the file \"dataenv.dat\". The Japanese edition is started.",
                 std::string(c.japanese), std::string(c.english), (folder_ / "dataenv.dat").string()})
            EXPECT_NE(box.text.find(part), std::string::npos) << part << "\n" << box.text;
        // The whole line is replaced, not repaired field by field: the second content does hold a
        // readable "Wusa", yet the result has "Wjpn".
        EXPECT_EQ(State().gEnvLine, "Ejpn_Wjpn_Pjpn_Upcg_Lfac");
        EXPECT_EQ(start->lblTitle[0]->text().toStdString(), CaptionText(State(), 87));
        // The comparison above would also hold if both sides were the "?" of a text that cannot be
        // read, so that case is excluded here.
        EXPECT_NE(CaptionText(State(), 87), "?");
        start->close();
        QApplication::processEvents();
    }
}

// A language file saved in another encoding (Shift-JIS, as a Windows editor keeps it) is
// unreadable: its captions read "?", its warnings the "Error" box, and warning 61 names the
// file once, whatever the number of texts asked for.
TEST_F(ScreensTest, ALanguageFileInShiftJisIsUnreadableAndNamedOnce) {
    {
        // The re-encoded copy lasts as long as this object. The block ends its life before the
        // warnings file takes its turn, and the checks at the end need both files readable again.
        const verko::testing::ShiftJisCopy captions(folder_ / "scaptjp.dat");
        frmStart* start = Start();
        ASSERT_NE(start, nullptr);
        EXPECT_EQ(start->lblTitle[0]->text().toStdString(), "?");
        EXPECT_EQ(start->windowTitle().toStdString(), "?");
        start->cmd3DAction[0]->click();
        QApplication::processEvents();
        CalcScreen* screen = OpenCalculationScreen();
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(screen->windowTitle().toStdString(), "?");
        // The start menu and the calculation screen have both asked for many captions by now, and
        // still a single box has appeared.
        ASSERT_EQ(ui.boxes.size(), 1u) << ui.boxes.back();
        // A search with rfind from position 0 that returns 0 means "begins with". The box opens
        // with the file name and the reason, and the text of warning 61 is found elsewhere in it.
        EXPECT_EQ(ui.boxes[0].rfind("scaptjp.dat（ファイルが UTF-8 の文字ではありません", 0), 0u)
            << ui.boxes[0];
        EXPECT_NE(ui.boxes[0].find(WarningText(61)), std::string::npos) << ui.boxes[0];
        screen->close();
        QApplication::processEvents();
    }
    ui.boxes.clear();
    {
        const verko::testing::ShiftJisCopy warnings(folder_ / "swarnjp.dat");
        ShowMessage(State(), 69);
        ShowMessage(State(), 69);
        // Two calls give three boxes: the first call names the damaged file and then shows
        // "Error", the second shows "Error" alone because the file has already been named.
        ASSERT_EQ(ui.boxes.size(), 3u);
        EXPECT_EQ(ui.boxes[0].rfind("swarnjp.dat（ファイルが UTF-8 の文字ではありません", 0), 0u)
            << ui.boxes[0];
        EXPECT_EQ(ui.boxes[1], "Error");
        EXPECT_EQ(ui.boxes[2], "Error");
    }
    // Readable again: its texts come back, and a later damage is told afresh.
    EXPECT_EQ(CaptionText(State(), 87), LookupText(State(), 87, "Capt"));
    EXPECT_NE(CaptionText(State(), 87), "?");
}

// The kind is the value of gCalcKind: 3 is the single-stage screen, 1 and 2 are the two-stage
// ones. The title is a caption number, and the two lists hold control names that must be visible
// or hidden directly after loading.
struct LoadCase {
    std::int16_t kind;
    std::int16_t title;
    std::vector<const char*> shown;
    std::vector<const char*> hidden;
};

// Opens each kind in turn and checks the state before the first calculation: default inputs are
// shown, results are dashes and disabled, and the menus and buttons that depend on results are
// closed.
TEST_F(ScreensTest, EachKindOpensWithoutResultsAndWithItsArrangement) {
    const LoadCase cases[] = {
        {3,
         87,
         {"chkPomarin", "cmdAModels", "cboRpm"},
         {"txtScm", "txtShm", "cboScm", "cboShm", "imgWarning"}},
        {1,
         88,
         {"lblIndiLoH", "lblIndiLoL", "lblRpm", "txtShm", "imgWarningF"},
         {"chkOilSeparator", "cmdCalc", "outModel(1)", "cboRpmL", "lblModelIndiL", "imgWarning"}},
        {2,
         89,
         {"chkOilSeparator", "cmdCalc", "outModel(1)", "cboRpmL", "lblModelIndiL"},
         {"lblIndiLoH", "lblIndiLoL", "lblRpm", "imgWarning"}},
    };
    for (const LoadCase& c : cases) {
        SCOPED_TRACE("kind " + std::to_string(c.kind));
        CalcScreen* screen = Open(c.kind);
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(screen->windowTitle().toStdString(), CaptionText(State(), c.title));
        EXPECT_EQ(TextOf(screen->controls["txtRt"]), "-");
        EXPECT_EQ(TextOf(screen->controls["txtBkw"]), "-");
        EXPECT_FALSE(screen->controls["txtRt"]->isEnabled());
        // These menus open with the first successful calculation. The File menu is checked
        // separately because it has to work from the start.
        for (const char* menu : {"mnuIndi", "mnuSet", "mnuOptiA", "mnuOptiB", "mnuOptiC"})
            EXPECT_FALSE(screen->menus.Menu(menu)->menuAction()->isEnabled()) << menu;
        EXPECT_TRUE(screen->menus.Menu("mnuFile")->menuAction()->isEnabled());
        EXPECT_FALSE(screen->controls["cmdPrint"]->isEnabled());
        EXPECT_FALSE(screen->Item("mnuPrint")->isEnabled());
        EXPECT_FALSE(screen->controls["cmdDetail"]->isEnabled());
        // The two warning images are a pair: imgWarningF stands for "no warnings", and imgWarning,
        // listed as hidden in every row above, takes its place when the warning box has text.
        EXPECT_TRUE(screen->controls["imgWarningF"]->isVisible());
        for (const char* name : c.shown) EXPECT_TRUE(screen->controls[name]->isVisible()) << name << " shown";
        for (const char* name : c.hidden)
            EXPECT_FALSE(screen->controls[name]->isVisible()) << name << " hidden";
        // Defaults in the boxes: Tc 35, Te -15 (single) or -40, subcooling 5 green.
        EXPECT_EQ(TextOf(screen->controls["txtTc"]), FormatResultValue(35, "degC"));
        EXPECT_EQ(TextOf(screen->controls["txtTe"]), FormatResultValue(c.kind == 3 ? -15 : -40, "degC"));
        EXPECT_EQ(ForeColour(*screen->controls["txtSc"]), kGreen);
        // -1 is the resting value of the edit watch. The first key typed into an input box moves
        // it to 0, and a commit brings it back to -1.
        EXPECT_EQ(screen->mEditWatch, -1);
        // The loading mark has to be back at 0 once the screen is open.
        EXPECT_EQ(screen->mLoading, 0);
        EXPECT_TRUE(screen->Item("mnuBeep")->isChecked());
        EXPECT_FALSE(screen->menus.Menu("mnuOptiB")->menuAction()->isVisible()) << "customize flag 1 off";
        // The model label is filled from the default model during loading, although no result
        // exists yet.
        EXPECT_NE(TextOf(screen->controls[c.kind == 3 ? "lblModelIndi" : "lblModelIndiH"]), "-");
        EXPECT_TRUE(ui.boxes.empty()) << (ui.boxes.empty() ? "" : ui.boxes.front());
        screen->close();
        QApplication::processEvents();
        // A plain processEvents does not reliably carry out deletions requested with deleteLater,
        // so they are delivered explicitly. This way the closed screen is gone before the next one
        // opens and cannot be found in its place.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// Follows one point through the whole path: typing marks the paired value as open, Enter moves the
// boxes into the state and calculates, and the results come back as texts, colours, opened menus
// and the result file.
TEST_F(ScreensTest, TypedOperatingPointCalculatesOnEnterAndWritesTheResultFile) {
    CalcScreen* screen = Open(3);
    ASSERT_NE(screen, nullptr);
    QLineEdit* te = screen->Box("txtTe");
    Type(te, "-10");
    EXPECT_EQ(TextOf(screen->controls["txtPs"]), "-") << "the paired pressure will be derived";
    // Subcooling belongs to the same group as the evaporating temperature, so it is still open
    // after the first edit. One Enter then commits both boxes.
    QLineEdit* sc = screen->Box("txtSc");
    Type(sc, "6");
    Enter(sc);

    ScrewState& s = State();
    // The state holds the typed numbers only after the commit. Both are checked because Enter was
    // pressed in the second box, not in this one.
    EXPECT_DOUBLE_EQ(s.gTe, -10);
    EXPECT_DOUBLE_EQ(s.gSc, 6);
    EXPECT_GT(s.gCapacity, 0);
    EXPECT_GT(s.gPower, 0);
    const std::string rt = screen->Combo("cboRT")->currentText().toStdString();
    // The expected text is built from the state with the same conversion and formatting helpers.
    // It therefore proves that the screen shows the calculated state in the chosen unit, not that
    // the figure itself is right.
    EXPECT_EQ(TextOf(screen->controls["txtRt"]), FormatResultValue(CapacityToDisplay(rt, s.gCapacity), rt));
    const std::string kw = screen->Combo("cboKW")->currentText().toStdString();
    EXPECT_EQ(TextOf(screen->controls["txtBkw"]), FormatResultValue(PowerToDisplay(s, kw, s.gPower), kw));
    EXPECT_NE(TextOf(screen->controls["txtPs"]), "-");
    // Colours: a changed subcooling black, superheat at its default green, load 100 % green.
    EXPECT_EQ(ForeColour(*screen->controls["txtSc"]), kBlack);
    EXPECT_EQ(ForeColour(*screen->controls["txtSh"]), kGreen);
    EXPECT_EQ(ForeColour(*screen->controls["txtIndiLo"]), kGreen);
    EXPECT_EQ(BackColour(*te), kWhite);
    for (const char* menu : {"mnuIndi", "mnuSet", "mnuOptiA"})
        EXPECT_TRUE(screen->menus.Menu(menu)->menuAction()->isEnabled()) << menu;
    EXPECT_TRUE(screen->controls["txtRt"]->isEnabled());
    EXPECT_TRUE(screen->controls["cboRpm"]->isEnabled());
    EXPECT_TRUE(screen->controls["cboRef"]->isEnabled());
    // The warning box and its icon agree.
    const bool warnings = !screen->controls.Get<QPlainTextEdit>("txtWarning")->toPlainText().isEmpty();
    EXPECT_EQ(screen->controls["imgWarning"]->isVisible(), warnings);
    EXPECT_EQ(screen->controls["imgWarningF"]->isVisible(), !warnings);
    EXPECT_EQ(screen->mEditWatch, -1);
    // The result file of this point.
    const std::string file = ReadFile("datasres.tmp");
    // An empty text stands for a file that was not written, so the test stops here before it looks
    // at the content.
    ASSERT_FALSE(file.empty());
    EXPECT_EQ(file.substr(0, 2), "IS");
    EXPECT_EQ(s.gResultArray.Text(1, 1), "") << "the array is emptied once the file is written";
}

// Reading works box by box, but calculating is all or nothing: a good box reaches the state, a bad
// one turns red and leaves its old value, and one bad box is enough to hold the calculation back.
TEST_F(ScreensTest, ATextThatIsNotANumberTurnsItsBoxRedAndCalculatesNothing) {
    CalcScreen* screen = Open(3);
    ASSERT_NE(screen, nullptr);
    // A valid change beside the two bad ones shows that the good value is still taken over.
    Type(screen->Box("txtTc"), "30");
    Type(screen->Box("txtTe"), "1a");
    // An empty box counts as not a number, just like "1a".
    Type(screen->Box("txtSh"), "");
    Enter(screen->Box("txtTe"));
    ScrewState& s = State();
    EXPECT_EQ(BackColour(*screen->Box("txtTe")), kRed);
    EXPECT_EQ(BackColour(*screen->Box("txtSh")), kRed);
    EXPECT_EQ(BackColour(*screen->Box("txtTc")), kWhite);
    // -15 is the default the screen opened with, and the unreadable "1a" must not replace it.
    EXPECT_DOUBLE_EQ(s.gTe, -15) << "kept";
    EXPECT_DOUBLE_EQ(s.gTc, 30) << "the good boxes are still read";
    EXPECT_EQ(TextOf(screen->controls["txtRt"]), "-");
    EXPECT_FALSE(screen->controls["cboRef"]->isEnabled()) << "the other groups stay locked";
    EXPECT_TRUE(ui.boxes.empty());
    // Corrected and Enter again: white and calculated.
    Type(screen->Box("txtTe"), "-20");
    Type(screen->Box("txtSh"), "0");
    Enter(screen->Box("txtTe"));
    EXPECT_EQ(BackColour(*screen->Box("txtTe")), kWhite);
    EXPECT_DOUBLE_EQ(s.gTe, -20);
    EXPECT_NE(TextOf(screen->controls["txtRt"]), "-");
    EXPECT_TRUE(screen->controls["cboRef"]->isEnabled());
}

// Which groups stay open after the first key in a box.
struct WatchCase {
    std::int16_t kind;
    const char* box;
    bool temperatures, pressures, loadSpeed, unitCombos;
    const char* dashed;  // the paired box that shows "-", or nullptr
    bool calcButton;
};

// One key is enough to make the results outdated, so the screen clears them and closes everything
// but the group being edited. Temperatures, pressures and load with speed are the three groups,
// and a mix of them can therefore not be typed in one go.
TEST_F(ScreensTest, TheFirstKeyInABoxLocksEveryOtherGroup) {
    const WatchCase cases[] = {
        {3, "txtTc", true, false, false, false, "txtPd", false},
        {3, "txtTe", true, false, false, false, "txtPs", false},
        {3, "txtSh", true, false, false, false, nullptr, false},
        {3, "txtPd", false, true, false, false, "txtTc", false},
        {3, "txtPs", false, true, false, false, "txtTe", false},
        {3, "txtIndiLo", false, false, true, false, nullptr, false},
        {1, "txtTc", true, false, false, false, "txtPd", false},
        {1, "txtPs", false, true, false, false, "txtTe", false},
        {1, "txtIndiLoL", false, false, true, false, nullptr, true},
        {2, "txtSc", true, false, false, false, nullptr, false},
        {2, "txtPd", false, true, false, false, "txtTc", false},
        {2, "txtIndiLoH", false, false, true, false, nullptr, true},
    };
    for (const WatchCase& c : cases) {
        const std::string where = std::string(c.box) + " in kind " + std::to_string(c.kind);
        CalcScreen* screen = Open(c.kind);
        ASSERT_NE(screen, nullptr) << where;
        // A calculation first, so that there are results to clear.
        Enter(screen->Box("txtTc"));
        ASSERT_NE(TextOf(screen->controls["txtRt"]), "-") << where;
        // The key goes in without selecting the old text. The resulting number does not matter
        // here, because nothing is committed afterwards.
        QTest::keyClicks(screen->Box(c.box), "1");
        EXPECT_EQ(TextOf(screen->controls["txtRt"]), "-") << where;
        EXPECT_EQ(screen->Box("txtTe")->isEnabled(), c.temperatures) << where;
        EXPECT_EQ(screen->Box("txtTc")->isEnabled(), c.temperatures) << where;
        EXPECT_EQ(screen->Box("txtPd")->isEnabled(), c.pressures) << where;
        // The single-stage screen has one load box, the two-stage screens have one for each stage,
        // and the low stage stands for both here.
        const char* load = c.kind == 3 ? "txtIndiLo" : "txtIndiLoL";
        EXPECT_EQ(screen->Box(load)->isEnabled(), c.loadSpeed) << where;
        EXPECT_EQ(screen->controls["cboRef"]->isEnabled(), c.unitCombos) << where;
        EXPECT_EQ(screen->controls["cboTc"]->isEnabled(), c.unitCombos) << where;
        EXPECT_FALSE(screen->menus.Menu("mnuIndi")->menuAction()->isEnabled()) << where;
        EXPECT_FALSE(screen->Item("mnuPrint")->isEnabled()) << where;
        // Temperature and pressure are paired: an edited Tc dashes Pd, an edited Ps dashes Te, and
        // the reverse. Superheat, subcooling and load have no partner, so their rows hold a null
        // pointer.
        if (c.dashed) {
            EXPECT_EQ(TextOf(screen->controls[c.dashed]), "-") << where;
        }
        // The button is visible on kind 2 alone, so the calcButton value of the other rows is not
        // compared.
        if (c.kind == 2) {
            EXPECT_EQ(screen->controls["cmdCalc"]->isEnabled(), c.calcButton) << where;
        }
        EXPECT_EQ(screen->mEditWatch, 0) << where;
        // Pressure edits put both pressure boxes into the tab order.
        EXPECT_EQ(screen->Box("txtPs")->focusPolicy() == Qt::StrongFocus,
                  std::string(c.box).starts_with("txtP"))
            << where;
        screen->close();
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    EXPECT_TRUE(ui.boxes.empty());
}

// A pressure commit makes the typed pressure the input, so the state must hold exactly the
// converted value and not one worked back from a temperature.
TEST_F(ScreensTest, PressureCommitTakesThePressuresAsTypedAndLeavesTheTabOrderAgain) {
    CalcScreen* screen = Open(3);
    ASSERT_NE(screen, nullptr);
    // The unit is read from the combo rather than assumed, because the same 1.2 means a different
    // pressure in each unit.
    const std::string unit = screen->Combo("cboPd")->currentText().toStdString();
    Type(screen->Box("txtPd"), "1.2");
    Enter(screen->Box("txtPd"));
    EXPECT_DOUBLE_EQ(State().gPd, PressureFromInput(unit, 1.2));
    EXPECT_NE(TextOf(screen->controls["txtRt"]), "-");
    // The pressure mode ends with the commit, and with it the places of the two boxes in the tab
    // order.
    EXPECT_EQ(screen->mPressureInput, 0);
    EXPECT_NE(screen->Box("txtPs")->focusPolicy(), Qt::StrongFocus);
}

// Changing a unit rewrites the number shown but leaves the state alone: 35 degC becomes 95 F, and
// the results stay dashes because no point has been calculated.
TEST_F(ScreensTest, AUnitComboReExpressesWithoutCalculating) {
    CalcScreen* screen = Open(3);
    ASSERT_NE(screen, nullptr);
    QComboBox* combo = screen->Combo("cboTc");
    combo->setCurrentIndex(combo->findText(QStringLiteral("F")));
    EXPECT_EQ(TextOf(screen->controls["txtTc"]), FormatResultValue(TempToDisplay("F", 35), "F"));
    EXPECT_EQ(TextOf(screen->controls["txtRt"]), "-") << "no calculation";
    // The next commit reads the box in the new unit.
    Type(screen->Box("txtTc"), "95");
    Enter(screen->Box("txtTc"));
    // 95 F is (95 - 32) / 1.8 = 35 degC, so typing it must bring back the old state. A small
    // tolerance allows for rounding in the conversion.
    EXPECT_NEAR(State().gTc, 35, 1e-4);
}

// On kind 2 a load edit is committed by the button, which opens with the first key and closes
// again once the calculation has run.
TEST_F(ScreensTest, SpeedAndLoadCommitOnTheCompoundScreenRunsFromTheCalculateButton) {
    CalcScreen* screen = Open(2);
    ASSERT_NE(screen, nullptr);
    Type(screen->Box("txtIndiLoL"), "80");
    EXPECT_TRUE(screen->controls["cmdCalc"]->isEnabled());
    screen->controls.Get<QPushButton>("cmdCalc")->click();
    // The box takes percent and the state holds a fraction, so 80 becomes 0.8.
    EXPECT_DOUBLE_EQ(State().gLoadL, 0.8);
    EXPECT_FALSE(screen->controls["cmdCalc"]->isEnabled());
    EXPECT_NE(TextOf(screen->controls["txtRt"]), "-");
    // Black marks a value that differs from its default, which for the load is 100 %.
    EXPECT_EQ(ForeColour(*screen->controls["txtIndiLoL"]), kBlack);
    EXPECT_TRUE(Exists("datasres.tmp"));
}

TEST_F(ScreensTest, ATypedSpeedOfAnOrdinaryCompoundMachineLocksNothingAndEnterCommitsIt) {
    CalcScreen* screen = Open(1);
    ASSERT_NE(screen, nullptr);
    Enter(screen->Box("txtTc"));
    ASSERT_NE(TextOf(screen->controls["txtRt"]), "-");
    // The test needs a machine whose size code has no "**" at positions 6 and 7. With another
    // default model the expectations below would not apply, so it stops here.
    ASSERT_NE(State().gSizeH.substr(6, 2), "**");
    // An editable combo receives its typing through the line edit inside it, so both the keys and
    // the Enter go there.
    QLineEdit* speed = screen->Combo("cboRpmH")->lineEdit();
    speed->setFocus();
    speed->selectAll();
    QTest::keyClicks(speed, "3000");
    // In contrast to the other input boxes, the results stay on the screen and the temperatures
    // stay open while this speed is typed.
    EXPECT_NE(TextOf(screen->controls["txtRt"]), "-") << "the speed of this model is fixed by its code";
    EXPECT_TRUE(screen->Box("txtTc")->isEnabled());
    Enter(speed);
    // The compound core runs at the speed of the model's code, and the combo shows it.
    EXPECT_EQ(screen->Combo("cboRpmH")->currentText().toStdString(), FormatResultValue(State().gRpmH, "rpm"));
    EXPECT_NE(TextOf(screen->controls["txtRt"]), "-");
}

// On kind 1 Enter in a temperature box is enough for both stages; no button is needed, unlike the
// load edit on kind 2.
TEST_F(ScreensTest, TheCompoundMachineCalculatesFromATemperatureCommit) {
    CalcScreen* screen = Open(1);
    ASSERT_NE(screen, nullptr);
    Type(screen->Box("txtTe"), "-35");
    Enter(screen->Box("txtTe"));
    EXPECT_DOUBLE_EQ(State().gTe, -35);
    EXPECT_GT(State().gCapacity, 0);
    EXPECT_NE(TextOf(screen->controls["txtBkw"]), "-");
    // The key of the high-stage model must have been filled along the way.
    EXPECT_FALSE(State().gModelKeyH.empty());
    EXPECT_TRUE(Exists("datasres.tmp"));
}

// Picking a refrigerant calculates at once, without Enter. For R134a the note comes first, and
// further runs for comparison change shared state, so the test checks that the user's own values
// are in place afterwards.
TEST_F(ScreensTest, AnR134aPointRunsItsComparisonRunsAndShowsTheNote) {
    CalcScreen* screen = Open(3);
    ASSERT_NE(screen, nullptr);
    QComboBox* ref = screen->Combo("cboRef");
    ref->setCurrentIndex(ref->findText(QStringLiteral("R134a")));
    EXPECT_EQ(State().gRef, "R134a");
    ASSERT_FALSE(ui.boxes.empty());
    EXPECT_EQ(ui.boxes[0], LookupText(State(), 18, "Note"));
    EXPECT_GT(State().gPowerSaved, 0) << "the kept pair of the R22 comparison";
    // A factor other than 1 left behind would change the power of every later calculation on this
    // screen.
    EXPECT_DOUBLE_EQ(State().gPowerFactorH, 1) << "the user's factor is back";
    EXPECT_NE(TextOf(screen->controls["txtRt"]), "-");
}

// Brings a screen with good results into a failing point and checks that nothing of the old point
// remains: no figures, no print entry and no result file, while the inputs stay as the user left
// them.
TEST_F(ScreensTest, AFailedCalculationShowsOneWarningAndClearsTheResults) {
    CalcScreen* screen = Open(3);
    ASSERT_NE(screen, nullptr);
    Enter(screen->Box("txtTc"));
    ASSERT_NE(TextOf(screen->controls["txtRt"]), "-");
    // The successful run above has written this file. It is removed so that its absence at the end
    // proves the failed run wrote none.
    std::filesystem::remove(folder_ / "datasres.tmp");
    ui.boxes.clear();
    // A PN/R machine with the old rotor computes from coefficient records, which hold no
    // R134a: the core refuses the point, and the warning names the model.
    ScrewState& s = State();
    // The model is set directly in the state instead of through the outline. Size, variant and
    // port are derived from the same series, because together they must name one machine.
    s.gSeriesH = "PN/R";
    s.gSizeH = DefaultSizeForSeries("PN/R", "Y");
    s.gVariantH = DefaultVariantForSeries("PN/R");
    s.gPortH = DefaultPortForSeries(s, "PN/R");
    s.gOldRotorH = "Y";
    QComboBox* ref = screen->Combo("cboRef");
    // The index change starts the calculation that fails.
    ref->setCurrentIndex(ref->findText(QStringLiteral("R134a")));
    // The order is fixed: the refrigerant's note comes before the calculation, the failure's
    // warning after it.
    ASSERT_EQ(ui.boxes.size(), 2u);
    EXPECT_EQ(ui.boxes[0], LookupText(s, 18, "Note"));
    EXPECT_EQ(ui.boxes[1], s.gModelLabelH + ": " + LookupText(s, kWarnNoR134aOnOldRotor, "Warn"));
    // The error code is reset once it has been told, so it cannot be taken for an error of the
    // next calculation.
    EXPECT_EQ(s.gErrorCode, 0);
    EXPECT_EQ(s.gRef, "R134a") << "the inputs keep their values";
    EXPECT_EQ(TextOf(screen->controls["txtRt"]), "-");
    EXPECT_FALSE(screen->controls["txtRt"]->isEnabled());
    EXPECT_FALSE(screen->Item("mnuPrint")->isEnabled());
    EXPECT_TRUE(screen->controls["imgWarningF"]->isVisible());
    EXPECT_FALSE(Exists("datasres.tmp"));
    // Back to ammonia: the screen calculates again.
    ref->setCurrentIndex(ref->findText(QStringLiteral("AMMONIA")));
    // The model is still the same old-rotor machine. Changing the refrigerant back is enough, so
    // the failure must not leave the screen locked.
    EXPECT_NE(TextOf(screen->controls["txtRt"]), "-");
}

// A refrigerant picked for a point that then fails: the pressure boxes show the new
// refrigerant's saturation pressures at the temperatures shown, not those of the last point
// that calculated.
TEST_F(ScreensTest, AFailedPointShowsThePressuresOfTheRefrigerantPicked) {
    struct Case {
        const char* model;  // outline row picked first; none keeps the default model
        const char* first;
        const char* tc;
        const char* te;
        const char* then;
    };
    for (const Case c : {Case{" 80L**-L", "AMMONIA", "25", "-20", "R134a"},
                         Case{" 80L**-M", "R404A", "50", "-50", "AMMONIA"}}) {
        SCOPED_TRACE(std::string(c.first) + " then " + c.then);
        CalcScreen* screen = Open(3);
        ASSERT_NE(screen, nullptr);
        ScrewState& s = State();
        if (c.model) {
            QTreeWidget* tree = screen->Outline(0);
            const QList<QTreeWidgetItem*> rows =
                tree->findItems(QString::fromLatin1(c.model), Qt::MatchExactly | Qt::MatchRecursive);
            // The row text must be unique in the outline, otherwise the index below could pick a
            // different machine.
            ASSERT_EQ(rows.size(), 1);
            tree->setCurrentItem(rows[0]);
            // Making a row current does not choose the model yet; the Return key does.
            QTest::keyClick(tree, Qt::Key_Return);
        }
        QComboBox* ref = screen->Combo("cboRef");
        ref->setCurrentIndex(ref->findText(QString::fromLatin1(c.first)));
        Type(screen->Box("txtTc"), QString::fromLatin1(c.tc));
        Type(screen->Box("txtTe"), QString::fromLatin1(c.te));
        Enter(screen->Box("txtTe"));
        // Without a successful first point there would be no older pressures on the screen, and
        // the check at the end would prove nothing.
        ASSERT_FALSE(screen->LastCalculationFailed());
        ASSERT_EQ(s.gRef, c.first);
        ui.boxes.clear();
        ref->setCurrentIndex(ref->findText(QString::fromLatin1(c.then)));
        ASSERT_TRUE(screen->LastCalculationFailed());
        EXPECT_EQ(s.gRef, c.then);
        EXPECT_FALSE(ui.boxes.empty()) << "the failure's warning";
        EXPECT_EQ(TextOf(screen->controls["txtRt"]), "-");

        // The expected saturation pressures are worked out afresh from the state, independently of
        // what the failed run left behind.
        VelmicCalls v(s);
        const std::string t = screen->Combo("cboTc")->currentText().toStdString();
        const std::string p = screen->Combo("cboPd")->currentText().toStdString();
        EXPECT_EQ(TextOf(screen->controls["txtTc"]), FormatResultValue(TempToDisplay(t, s.gTc), t));
        EXPECT_EQ(TextOf(screen->controls["txtTe"]), FormatResultValue(TempToDisplay(t, s.gTe), t));
        // The pressure drops enter with opposite signs: the discharge pressure lies above the
        // saturation pressure at Tc, the suction pressure below the one at Te.
        EXPECT_EQ(TextOf(screen->controls["txtPd"]),
                  FormatResultValue(PressureToDisplay(p, v.Zpres(c.then, s.gTc) + s.gDropDischarge), p));
        EXPECT_EQ(TextOf(screen->controls["txtPs"]),
                  FormatResultValue(PressureToDisplay(p, v.Zpres(c.then, s.gTe) - s.gDropSuction), p));
        screen->close();
        QApplication::processEvents();
    }
}

// Without the engineering-utility component nothing converts or rounds: the calculation ends
// in its failure path with one message, which names what is missing - here the registry of a
// folder without one - and why, and the screen goes on.
TEST_F(ScreensTest, APointThatCannotConvertItsUnitsFailsWithOneWarning) {
    CalcScreen* screen = Open(3);
    ASSERT_NE(screen, nullptr);
    // A second program folder without a class registry stands in for an installation that lacks
    // the component.
    verko::testing::TempProgramFolder empty;
    UseEngUtilLoader(&empty.Classes());
    ui.boxes.clear();
    messages.shown.clear();
    Enter(screen->Box("txtTc"));
    // The normal loader is put back before the first check. An assertion that fails returns from
    // the test and destroys the empty folder, and the loader set above would then point to an
    // object that no longer exists.
    UseEngUtilLoader(&SuiteFolder().Classes());
    EXPECT_TRUE(screen->LastCalculationFailed());
    EXPECT_TRUE(ui.boxes.empty());
    ASSERT_EQ(messages.shown.size(), 1u);
    // In the Japanese display.
    EXPECT_NE(messages.shown[0].text.find("ライブラリを読み込めないため、計算できません。"),
              std::string::npos);
    EXPECT_NE(messages.shown[0].text.find("\nclasses.reg: クラス登録ファイル " +
                                          (empty.Path() / "classes.reg").string() + " がありません"),
              std::string::npos)
        << messages.shown[0].text;
    EXPECT_EQ(TextOf(screen->controls["txtRt"]), "-");
    // With the component back the same point calculates.
    Enter(screen->Box("txtTc"));
    EXPECT_FALSE(screen->LastCalculationFailed());
}

// Runs the calculation core directly, without a screen. The full-load value is kept in shared
// state, so in a loop over several points it could still belong to the previous point; a part-load
// run has to renew it for its own.
TEST_F(ScreensTest, APartLoadPointOfALoopTakesItsOwnFullLoadReference) {
    ScrewState& s = State();
    s.gCalcKind = 3;
    InitCalcDefaults(s);
    VelmicCalls v(s);
    // No commit handler runs here, so the pressures have to follow the temperatures by hand, here
    // and after each change of Te below.
    s.gPd = v.Zpres(s.gRef, s.gTc);
    s.gPs = v.Zpres(s.gRef, s.gTe);
    s.gPoil = s.gPd + s.gDPoil;
    // The full-load reference of this point, run alone.
    RunCoreAtLoadSingle(s);
    const double reference = s.gEvFullLoad;
    // Another point at full load, then this point at part load inside a loop.
    s.gTe = -30;
    s.gPs = v.Zpres(s.gRef, s.gTe);
    RunCoreAtLoadSingle(s);
    // If both points had the same reference, the last comparison would hold even with a stale
    // value.
    ASSERT_NE(s.gEvFullLoad, reference);
    s.gTe = -15;
    s.gPs = v.Zpres(s.gRef, s.gTe);
    // -1 marks a running loop and 0 ends it. The mark is taken back directly after the run, before
    // the checks.
    s.gLoopArmed = -1;
    s.gLoadL = 0.5;
    RunCoreAtLoadSingle(s);
    s.gLoopArmed = 0;
    EXPECT_DOUBLE_EQ(s.gEvFullLoad, reference);
    // Working out the reference needs the load at 100 %, so the user's 50 % must be back
    // afterwards.
    EXPECT_DOUBLE_EQ(s.gLoadL, 0.5);
}

// Below full load the RW 160 corrects the cubic of the shorter rotor by two fits in the
// suction pressure alone. At a low suction pressure (ammonia, -15/45 degC, Ps 2.41) they
// lift the capacity ratio to its cap of 1 at 90 % and 80 % while the power ratio stays
// below 1, and at 65 % the capacity ratio is above the power ratio. The TDZ of the same
// size, on the same full-load data, falls with its cubic alone. The ratios are to the
// full-load point of the same model.
TEST_F(ScreensTest, PartLoadOfTheRw160FollowsItsOwnSlideValveFits) {
    struct Load {
        const char* typed;
        double capacity, power;  // ratios to full load
        const char *rt, *bkw;    // as shown in kW
    };
    struct Model {
        const char* row;
        std::vector<Load> loads;
    };
    const Model models[] = {
        {"RW160L-M",
         {{"100", 1, 1, "283.3", "119.3"},
          {"90", 1, 0.98375, "283.3", "117.3"},
          {"80", 1, 0.98564, "283.3", "117.5"},
          {"65", 0.98082, 0.94609, "277.9", "112.8"}}},
        {"160VL*-M",
         {{"100", 1, 1, "283.3", "119.3"},
          {"90", 0.88022, 0.92181, "249.4", "109.9"},
          {"65", 0.65581, 0.77531, "185.8", "92.5"}}},
    };
    for (const Model& m : models) {
        SCOPED_TRACE(m.row);
        CalcScreen* screen = Open(3);
        ASSERT_NE(screen, nullptr);
        ScrewState& s = State();
        QTreeWidget* tree = screen->Outline(0);
        const QList<QTreeWidgetItem*> rows =
            tree->findItems(QString::fromLatin1(m.row), Qt::MatchExactly | Qt::MatchRecursive);
        ASSERT_EQ(rows.size(), 1);
        tree->setCurrentItem(rows[0]);
        Enter(tree);
        ASSERT_EQ(s.gRef, "AMMONIA");
        Type(screen->Box("txtTc"), "45");
        Enter(screen->Box("txtTc"));
        // The tabled figures hold for this one point and for results in kW, so refrigerant,
        // temperature and both units are checked before any load is typed.
        ASSERT_DOUBLE_EQ(s.gTe, -15);
        ASSERT_EQ(screen->Combo("cboRT")->currentText(), QStringLiteral("kW"));
        ASSERT_EQ(screen->Combo("cboKW")->currentText(), QStringLiteral("kW"));
        // Zero means that no full-load point has been stored yet; the first round of the loop
        // fills both values.
        double fullCapacity = 0, fullPower = 0;
        for (const Load& l : m.loads) {
            SCOPED_TRACE(std::string(l.typed) + " %");
            Type(screen->Box("txtIndiLo"), QString::fromLatin1(l.typed));
            Enter(screen->Box("txtIndiLo"));
            ASSERT_FALSE(screen->LastCalculationFailed());
            if (fullCapacity == 0) {
                fullCapacity = s.gCapacity;
                fullPower = s.gPower;
            }
            // The ratios are tabled to five decimals, and the tolerance is half a unit of the last
            // one. For the second model at 90 %, 0.88022 times 283.3 gives the 249.4 shown.
            EXPECT_NEAR(s.gCapacity / fullCapacity, l.capacity, 5e-6);
            EXPECT_NEAR(s.gPower / fullPower, l.power, 5e-6);
            EXPECT_EQ(TextOf(screen->controls["txtRt"]), l.rt);
            EXPECT_EQ(TextOf(screen->controls["txtBkw"]), l.bkw);
        }
        screen->close();
        QApplication::processEvents();
    }
}

// The same menu entry is used twice, first without and then with the other program in the folder.
// The program may end only after the start has succeeded, or the user would be left with neither.
TEST_F(ScreensTest, TheProgramSwitchStartsTarvelByItsPathOrSaysWhyNot) {
    CalcScreen* screen = Open(3);
    ASSERT_NE(screen, nullptr);
    screen->Item("mnuRecip")->trigger();
    EXPECT_TRUE(Shown(62)) << "no tarvel in the program folder";
    EXPECT_TRUE(starts.started.empty());
    EXPECT_EQ(programEnds, 0);

    WriteFile("tarvel", "#!/bin/true\n");
    // The file must carry the right to be executed, so the permission is set explicitly after
    // writing it.
    std::filesystem::permissions(folder_ / "tarvel", std::filesystem::perms::owner_all);
    screen->Item("mnuRecip")->trigger();
    ASSERT_EQ(starts.started.size(), 1u);
    // The canonical path resolves links and relative parts, so the comparison asks for the one
    // absolute path of the file in the program folder.
    EXPECT_EQ(starts.started[0].executable, std::filesystem::canonical(folder_ / "tarvel"));
    EXPECT_EQ(programEnds, 1);
    std::filesystem::remove(folder_ / "tarvel");
}

// The English entry is ticked exactly while the display is English, whichever edition the
// screen starts in, so one click always switches; Qt's own dialogs follow every switch, and a
// screen opened afresh is back in the edition's language.
TEST_F(ScreensTest, TheEnglishEntryTickAndQtsDialogsFollowTheDisplayLanguage) {
    for (const char* edition : {"Ejpn_Wusa_Pjpn_Upcg_Lfac", "Ejpn_Wjpn_Pjpn_Upcg_Lfac"}) {
        const bool english = std::string_view(edition).substr(5, 4) == "Wusa";
        for (const std::int16_t kind : {3, 1, 2}) {
            SCOPED_TRACE(std::string(edition) + " kind " + std::to_string(kind));
            WriteFile("dataenv.dat", std::string(edition) + "\r\nVERKO Halvik test\r\n");
            CalcScreen* screen = Open(kind);
            ASSERT_NE(screen, nullptr);
            QAction* entry = screen->Item("mnuUSIndi");
            EXPECT_TRUE(entry->isVisible());
            EXPECT_EQ(entry->isChecked(), english);
            EXPECT_EQ(verko::testing::QtDialogsSpeakJapanese(), !english);
            const QString title = screen->windowTitle();
            // The first switch leaves the edition's language and the second returns to it,
            // whichever language that is.
            for (const bool nowEnglish : {!english, english}) {
                entry->trigger();
                EXPECT_EQ(State().gEnvLine.substr(5, 4), nowEnglish ? "Wusa" : "Wjpn");
                EXPECT_EQ(entry->isChecked(), nowEnglish);
                EXPECT_EQ(verko::testing::QtDialogsSpeakJapanese(), !nowEnglish);
                // Both sides are truth values: the title must differ from the first one in the
                // other language and be the same again after the return.
                EXPECT_EQ(screen->windowTitle() == title, nowEnglish == english);
            }
            // Switched once more, then a screen opened afresh from the File menu.
            entry->trigger();
            // The entry is chosen so that it opens a different kind from the current one.
            screen->Item(kind == 3 ? "mnuSComp" : "mnuSSing")->trigger();
            QApplication::processEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            CalcScreen* next = OpenCalculationScreen();
            ASSERT_NE(next, nullptr);
            // The display was left in the other language, so a match here shows that the new
            // screen has read the edition again.
            EXPECT_EQ(State().gEnvLine.substr(5, 4), english ? "Wusa" : "Wjpn");
            EXPECT_EQ(next->Item("mnuUSIndi")->isChecked(), english);
            EXPECT_EQ(verko::testing::QtDialogsSpeakJapanese(), !english);
            next->close();
            QApplication::processEvents();
        }
    }
}

// Switching the language renews captions alone. The result is compared as the text on the screen,
// since a recalculation or a cleared box would show there.
TEST_F(ScreensTest, TheEnglishEntryReCaptionsWithoutTouchingValues) {
    CalcScreen* screen = Open(1);
    ASSERT_NE(screen, nullptr);
    Enter(screen->Box("txtTc"));
    const std::string result = TextOf(screen->controls["txtRt"]);
    screen->Item("mnuUSIndi")->trigger();
    EXPECT_EQ(State().gEnvLine.substr(5, 4), "Wusa");
    EXPECT_EQ(screen->windowTitle().toStdString(), CaptionText(State(), 88));
    EXPECT_EQ(screen->menus.Menu("mnuFile")->title().toStdString(), CaptionText(State(), 105));
    EXPECT_EQ(TextOf(screen->controls["txtRt"]), result);
    screen->Item("mnuUSIndi")->trigger();
    EXPECT_EQ(State().gEnvLine.substr(5, 4), "Wjpn");
}

// The series rows of the model outlines carry a caption as well: they follow every switch of
// the display language, and the model picked stays the current row and still decodes.
TEST_F(ScreensTest, TheEnglishEntryReCaptionsTheModelOutlinesAndKeepsTheModel) {
    for (const std::int16_t kind : {3, 1, 2}) {
        SCOPED_TRACE("kind " + std::to_string(kind));
        CalcScreen* screen = Open(kind);
        ASSERT_NE(screen, nullptr);
        // Kind 2 has an outline for each of its two machines, the other kinds have one.
        const std::vector<int> outlines = kind == 2 ? std::vector{0, 1} : std::vector{0};
        // A model other than the one the screen opens with, from the middle of the first series.
        QTreeWidget* first = screen->Outline(0);
        QTreeWidgetItem* series = first->topLevelItem(0);
        // With at least three rows the middle one has a row after it, so the step forward below
        // stays in range: of three rows the middle is 1, and the next is 2.
        ASSERT_GT(series->childCount(), 2);
        int pick = series->childCount() / 2;
        // If the middle row is already the current one, choosing it would change nothing, so its
        // neighbour is taken.
        if (series->child(pick) == first->currentItem()) ++pick;
        first->setCurrentItem(series->child(pick));
        Enter(first);
        // On kind 2 a chosen model is committed by the button, before the temperature box can be
        // used to calculate.
        if (kind == 2) screen->controls.Get<QPushButton>("cmdCalc")->click();
        Enter(screen->Box("txtTc"));
        ASSERT_FALSE(screen->LastCalculationFailed());
        // Joins the model parts of both stages from the state into one text, so a change in either
        // stage shows up in a single comparison.
        const auto chosen = [] {
            const ScrewState& s = State();
            return s.gSeriesH + s.gSizeH + s.gVariantH + s.gPortH + "/" + s.gSeriesL + s.gSizeL +
                   s.gVariantL + s.gPortL;
        };
        const std::string model = chosen();
        // The current row: its text under the code of its series.
        const auto currentRow = [&](int i) {
            const QTreeWidgetItem* row = screen->Outline(i)->currentItem();
            if (!row || !row->parent()) return std::string("no model row");
            const std::string series = row->parent()->text(0).toStdString();
            return series.substr(0, series.find(' ')) + "\\" + row->text(0).toStdString();
        };
        std::vector<std::string> current;
        for (const int i : outlines) current.push_back(currentRow(i));
        // The screen starts in Japanese, so the first switch leads to English and the second back.
        for (const char* language : {"Wusa", "Wjpn"}) {
            screen->Item("mnuUSIndi")->trigger();
            ASSERT_EQ(State().gEnvLine.substr(5, 4), language);
            // Looked up after the switch, so it is the caption in the language now shown.
            const std::string caption = CaptionText(State(), 26);
            for (std::size_t n = 0; n < outlines.size(); ++n) {
                QTreeWidget* tree = screen->Outline(outlines[n]);
                for (int row = 0; row < tree->topLevelItemCount(); ++row) {
                    const std::string text = tree->topLevelItem(row)->text(0).toStdString();
                    // A series row reads as its code, one blank and the caption. The code is taken
                    // from the row itself and the rest has to match exactly, so a caption added
                    // twice would be noticed.
                    EXPECT_EQ(text, text.substr(0, text.find(' ')) + " " + caption) << language;
                }
                EXPECT_EQ(currentRow(outlines[n]), current[n]) << language;
                // The current row decodes into the same model as before the switch.
                Enter(tree);
            }
            if (kind == 2) screen->controls.Get<QPushButton>("cmdCalc")->click();
            EXPECT_FALSE(screen->LastCalculationFailed());
            EXPECT_EQ(chosen(), model) << language;
        }
        screen->close();
        QApplication::processEvents();
    }
}

TEST_F(ScreensTest, TheFileMenuSwitchesScreensAndEachStartsFromItsDefaults) {
    struct Case {
        std::int16_t from;
        const char* entry;
        std::int16_t to;
    };
    // The entry mnuSSepa appears in both directions: from kind 1 it leads to 2, and from 2 back to
    // 1.
    for (const Case c : {Case{3, "mnuSComp", 1}, Case{3, "mnuSSepa", 2}, Case{1, "mnuSSepa", 2},
                         Case{2, "mnuSSepa", 1}, Case{2, "mnuSSing", 3}}) {
        const std::string where = std::string(c.entry) + " from kind " + std::to_string(c.from);
        CalcScreen* screen = Open(c.from);
        ASSERT_NE(screen, nullptr) << where;
        // A value other than the default is committed first. Otherwise the 35 expected on the new
        // screen could have been carried over from the old one.
        Type(screen->Box("txtTc"), "30");
        Enter(screen->Box("txtTc"));
        screen->Item(c.entry)->trigger();
        QApplication::processEvents();
        // The old screen must be destroyed before the search for the open one, which could
        // otherwise find the wrong screen.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        CalcScreen* next = OpenCalculationScreen();
        ASSERT_NE(next, nullptr) << where;
        EXPECT_EQ(State().gCalcKind, c.to) << where;
        EXPECT_EQ(next->IsCompound(), c.to != 3) << where;
        EXPECT_DOUBLE_EQ(State().gTc, 35) << where << ": the new screen starts from the defaults";
        EXPECT_EQ(TextOf(next->controls["txtRt"]), "-") << where;
        if (c.to != 3) {
            // The entry names the screen it leads to, so its caption changes with the kind: number
            // 109 on kind 1 and 108 on kind 2.
            EXPECT_EQ(next->Item("mnuSSepa")->text().toStdString(),
                      CaptionText(State(), c.to == 1 ? 109 : 108))
                << where;
        }
        next->close();
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(ScreensTest, F1OnAControlShowsItsHelpTopic) {
    CalcScreen* screen = Open(3);
    ASSERT_NE(screen, nullptr);
    struct Case {
        const char* control;
        std::int16_t topic;
    };
    for (const Case c : {Case{"txtTc", 21}, Case{"cboPd", 5}, Case{"cboRpm", 14}, Case{"chkPomarin", 27}}) {
        ui.boxes.clear();
        QWidget* control = screen->controls[c.control];
        // In an editable combo the line edit inside has the focus, so a user's F1 arrives there
        // and must still find the topic of the combo.
        if (auto* combo = qobject_cast<QComboBox*>(control); combo && combo->isEditable())
            control = combo->lineEdit();
        QTest::keyClick(control, Qt::Key_F1);
        ASSERT_EQ(ui.boxes.size(), 1u) << c.control;
        EXPECT_EQ(ui.styles.back(), TextBoxStyle::kPlain) << c.control;
        // The topic's text is the lines after its key.
        const std::string help = ReadFile("shelpjp.dat");
        const std::size_t key = help.find(FormatTextKey(c.topic));
        ASSERT_NE(key, std::string::npos);
        // The topic's text begins on the line after its key. The first line ends at the carriage
        // return or the line feed, whichever comes first, so neither gets into the comparison.
        const std::size_t from = help.find('\n', key) + 1;
        const std::string first = help.substr(from, help.find_first_of("\r\n", from) - from);
        EXPECT_NE(ui.boxes.back().find(first), std::string::npos)
            << c.control << " shows topic " << c.topic << ": " << ui.boxes.back() << " / " << first;
    }
}

// Ties the check box to everything it controls: the flag in the state, the boxes for the
// intermediate stage, the diagram lines and a new calculation. The second click must undo all of
// it.
TEST_F(ScreensTest, TheEconomizerBoxShowsTheIntermediateBoxesAndRedrawsTheDiagram) {
    CalcScreen* screen = Open(3);
    ASSERT_NE(screen, nullptr);
    auto* pomarin = screen->controls.Get<QCheckBox>("chkPomarin");
    // Without the economizer the diagram has the line ExpD but not ConB; with it the two change
    // places.
    EXPECT_FALSE(screen->controls["linConB"]->isVisible());
    EXPECT_TRUE(screen->controls["linExpD"]->isVisible());
    pomarin->click();
    EXPECT_EQ(State().gEconomizer, "Y");
    for (const char* name :
         {"txtShm", "txtScm", "cboShm", "cboScm", "linConB", "linExpB", "linEvaB", "linInt"})
        EXPECT_TRUE(screen->controls[name]->isVisible()) << name;
    EXPECT_FALSE(screen->controls["linExpD"]->isVisible());
    EXPECT_NE(TextOf(screen->controls["txtRt"]), "-") << "recalculated";
    EXPECT_GT(State().gPm, 0);
    pomarin->click();
    EXPECT_EQ(State().gEconomizer, "N");
    // The intermediate pressure and the mass flow belong to the economizer, so they must go back
    // to zero rather than keep the values of the last point.
    EXPECT_EQ(State().gPm, 0);
    EXPECT_EQ(State().gEcoMassFlow, 0);
    EXPECT_FALSE(screen->controls["txtShm"]->isVisible());
    EXPECT_FALSE(screen->controls["linConB"]->isVisible());
}

TEST_F(ScreensTest, ResultWindowsAreNumberedAndCascadedBesideTheScreen) {
    std::vector<QWidget*> made;
    // Replaces the maker of result windows by one that records plain windows. The lambda refers to
    // the local vector, so the former factory has to be put back before the test ends.
    const ResultWindowFactory previous = SetResultWindowFactory([&made](const std::string& caption) {
        auto* window = new QWidget;
        // The windows delete themselves when they are closed. After the screen has closed, the
        // pointers in the vector must not be used, which is why the last check walks through Qt's
        // own list of windows.
        window->setAttribute(Qt::WA_DeleteOnClose);
        window->setWindowTitle(QString::fromStdString(caption));
        made.push_back(window);
        return window;
    });
    CalcScreen* screen = Open(3);
    ASSERT_NE(screen, nullptr);
    Enter(screen->Box("txtTc"));
    EXPECT_TRUE(screen->controls["cmdDetail"]->isEnabled()) << "offered once a detail window exists";
    // Three clicks on the same result give three separate windows, and the number counts up with
    // each.
    for (int i = 0; i < 3; ++i) screen->controls.Get<QPushButton>("cmdDetail")->click();
    ASSERT_EQ(made.size(), 3u);
    EXPECT_EQ(made[2]->windowTitle().toStdString(), CaptionText(State(), 87) + "   # 3");
    EXPECT_EQ(TextOf(screen->controls["lblResult(1)"]), "   # 3");
    EXPECT_TRUE(screen->controls["lblResult(1)"]->isEnabled());
    // Each window lies further right and further down than the one before, so the earlier ones
    // stay within reach.
    EXPECT_GT(made[2]->x(), made[1]->x());
    EXPECT_GT(made[2]->y(), made[1]->y());
    // Closing the screen closes its result windows.
    screen->close();
    QApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    for (QWidget* w : QApplication::topLevelWidgets())
        EXPECT_FALSE(w->isVisible()) << w->windowTitle().toStdString();
    SetResultWindowFactory(previous);
}

// A unit system changes every combo in one step and calculates again, in contrast to a single unit
// combo, which just rewrites its value.
TEST_F(ScreensTest, TheUnitMenuSwitchesEveryComboAndRecalculates) {
    CalcScreen* screen = Open(3);
    ASSERT_NE(screen, nullptr);
    screen->Item("mnuUnit(2)")->trigger();
    EXPECT_EQ(State().gUnitSystem, "FI");
    EXPECT_TRUE(screen->Item("mnuUnit(2)")->isChecked());
    // The unit entries exclude each other, so the tick of the first must have gone.
    EXPECT_FALSE(screen->Item("mnuUnit(0)")->isChecked());
    EXPECT_EQ(screen->Combo("cboTc")->currentText().toStdString(), TempUnitOfSystem(State()));
    EXPECT_EQ(TextOf(screen->controls["txtTc"]),
              FormatResultValue(TempToDisplay(TempUnitOfSystem(State()), 35), TempUnitOfSystem(State())));
    EXPECT_NE(TextOf(screen->controls["txtRt"]), "-");
    const std::string rt = screen->Combo("cboRT")->currentText().toStdString();
    EXPECT_EQ(rt, HeatUnitOfSystem(State()));
    EXPECT_EQ(TextOf(screen->controls["txtRt"]),
              FormatResultValue(CapacityToDisplay(rt, State().gCapacity), rt));
}

// The two files differ in their fourth field alone, "Upcg" against "Uvrk", and that field decides
// whether the label is shown.
TEST_F(ScreensTest, TheEditionLabelShowsForTheMakersOwnUsersOnly) {
    WriteFile("dataenv.dat", "Ejpn_Wjpn_Pusa_Upcg_Lfac\r\nTitle\r\n");
    CalcScreen* screen = Open(3);
    ASSERT_NE(screen, nullptr);
    EXPECT_FALSE(screen->controls["lblEdition"]->isVisible());
    // The line in the state need not equal the line in the file: for this user "Pusa" has become
    // "Pena".
    EXPECT_EQ(State().gEnvLine.substr(10, 4), "Pena");
    screen->close();
    QApplication::processEvents();
    // The edition is read when a screen opens, so the first screen is closed and the file
    // rewritten before the second one.
    WriteFile("dataenv.dat", "Ejpn_Wjpn_Pusa_Uvrk_Lfac\r\nTitle\r\n");
    screen = Open(3);
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(screen->controls["lblEdition"]->isVisible());
    EXPECT_EQ(TextOf(screen->controls["lblEdition"]), CaptionText(State(), 49));
}

// The tick and the flag in the state must change together; the sound itself is not checked.
TEST_F(ScreensTest, TheBeepEntryFollowsItsTick) {
    CalcScreen* screen = Open(3);
    ASSERT_NE(screen, nullptr);
    Enter(screen->Box("txtTc"));
    screen->Item("mnuBeep")->trigger();
    EXPECT_FALSE(screen->Item("mnuBeep")->isChecked());
    EXPECT_EQ(State().gBeepOn, "N");
    screen->Item("mnuBeep")->trigger();
    EXPECT_EQ(State().gBeepOn, "Y");
}

// Every caption, result text and list entry fits its control, and no caption runs against the
// control beside it, on every screen and arrangement in both languages, after a calculation. A
// check box caption that takes two lines breaks only at a blank, never inside a word.
TEST_F(ScreensTest, EveryTextFitsItsControlInBothLanguages) {
    for (const char* language : {"Wjpn", "Wusa"}) {
        WriteFile("dataenv.dat",
                  std::string("Ejpn_") + language + "_Pjpn_Uvrk_Lfac\r\nVERKO Halvik test\r\n");
        for (const std::int16_t kind : {3, 1, 2}) {
            CalcScreen* screen = Open(kind);
            ASSERT_NE(screen, nullptr);
            Enter(screen->Box("txtTc"));
            const std::string where = std::string(language) + " kind " + std::to_string(kind);
            // The results must be filled in, because dashes would fit their boxes at any width.
            ASSERT_NE(TextOf(screen->controls["txtRt"]), "-") << where;
            verko::testing::ExpectTextsFit(*screen, where);
            verko::testing::ExpectCaptionsClear(*screen, where, 4);
            for (const auto& [name, caption] :
                 {std::pair{"chkPomarin", 80}, std::pair{"chkOilSeparator", 65}}) {
                const auto* check = qobject_cast<QCheckBox*>(screen->controls[name]);
                // A check box that this kind does not have, or that its arrangement hides, is
                // skipped. isVisibleTo asks about the control's own state, independently of
                // whether the screen is being shown.
                if (!check || !check->isVisibleTo(screen)) continue;
                // With each line break turned back into a blank the caption must equal the
                // original. A break inside a word would leave an extra blank and be found here.
                EXPECT_EQ(QString(check->text()).replace(QLatin1Char('\n'), QLatin1Char(' ')).toStdString(),
                          CaptionText(State(), static_cast<std::int16_t>(caption)))
                    << where << " " << name;
            }
            screen->close();
            QApplication::processEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }
}

// At a larger font of the font settings the Japanese oil-separator caption still keeps its one
// word whole, in a smaller size of that font; the English caption, which wraps at its blanks,
// takes the full size back after a switch of the display language.
TEST_F(ScreensTest, TheOilSeparatorCaptionKeepsItsWordsWholeAtALargerFont) {
    // The size in the font file is 11 points, and the checks below compare against that number.
    WriteFile("datafont.dat", "Noto Sans CJK JP\r\n11\r\nFalse\r\nFalse\r\nFalse\r\nFalse\r\n0\r\n");
    CalcScreen* screen = Open(2);
    ASSERT_NE(screen, nullptr);
    const auto* check = qobject_cast<QCheckBox*>(screen->controls["chkOilSeparator"]);
    ASSERT_NE(check, nullptr);
    // The switch at the end of each round prepares the next: Japanese, English, then Japanese
    // again. The third round shows that the smaller size is chosen anew after the full size has
    // been in use.
    for (const char* language : {"ja", "en", "ja again"}) {
        const bool english = std::string_view(language) == "en";
        EXPECT_EQ(QString(check->text()).replace(QLatin1Char('\n'), QLatin1Char(' ')).toStdString(),
                  CaptionText(State(), 65))
            << language;
        // The reduced size alone is not enough, the caption must also fit its control in every
        // round.
        verko::testing::ExpectTextFits(*check, language);
        if (english)
            EXPECT_EQ(check->font().pointSizeF(), 11);
        else
            EXPECT_LT(check->font().pointSizeF(), 11) << "one line at a smaller size";
        screen->Item("mnuUSIndi")->trigger();
    }
}

}  // namespace
}  // namespace verko::screw::testing
