// The model outline, the loop-range dialog with the loop it arms, the all-models table and
// capacity search, the detail result window and the option entries of both screens, driven
// through their controls.

#include <sys/stat.h>

#include <QAction>
#include <QComboBox>
#include <QHeaderView>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <QWindow>
#include <chrono>
#include <functional>
#include <sstream>
#include <string_view>

#include "platform/services/clipboard.h"
#include "platform/services/input_service.h"
#include "platform/services/placement.h"
#include "platform/services/save_dialog.h"
#include "platform/testing/links.h"
#include "platform/testing/text_fits.h"
#include "screw/calc/formatting.h"
#include "screw/calc/model_codes.h"
#include "screw/calc/units.h"
#include "screw/screens/calc_screen.h"
#include "screw/screens/dialogs/frmOilCooler.h"
#include "screw/screens/dialogs/frmQKDini.h"
#include "screw/screens/frmAModels.h"
#include "screw/screens/frmCalc.h"
#include "screw/screens/frmDResult.h"
#include "screw/screens/frmStart.h"
#include "screw/screens/screen_rules.h"
#include "screw/screens/startup.h"
#include "screw/screens/tests/screw_screen_fixture.h"

namespace verko::screw::testing {
namespace {

std::vector<std::string> Split(const std::string& text, char by) {
    std::vector<std::string> parts;
    std::string::size_type start = 0;
    for (;;) {
        const auto at = text.find(by, start);
        parts.push_back(text.substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (at == std::string::npos) return parts;
        start = at + 1;
    }
}

// Sets an environment variable while it lives, then puts back what was there.
class ScopedVariable {
  public:
    ScopedVariable(const char* name, const std::string& value)
        : name_(name), was_(qEnvironmentVariableIsSet(name) ? std::optional(qgetenv(name)) : std::nullopt) {
        qputenv(name, QByteArray::fromStdString(value));
    }
    ~ScopedVariable() {
        if (was_)
            qputenv(name_, *was_);
        else
            qunsetenv(name_);
    }
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

  private:
    const char* name_;
    std::optional<QByteArray> was_;
};

class OutlineWindowsTest : public ScrewScreenTest {
  protected:
    void SetUp() override {
        ScrewScreenTest::SetUp();
        HeldLoopRanges() = LoopRanges{};
        InstallDetailResultWindow(State());
        previousClipboard_ = services::SetClipboardService(&clipboard);
        previousInput_ = services::SetInputService(&input);
    }
    void TearDown() override {
        SetLoopDialogDriver({});
        services::SetInputService(previousInput_);
        services::SetClipboardService(previousClipboard_);
        ScrewScreenTest::TearDown();
        SetResultWindowFactory({});
    }
    // The screen's default point calculated, and a detail window opened on it.
    frmDResult* DetailWindowOfDefaultPoint(CalcScreen* screen) {
        Enter(screen->Box("txtTc"));
        screen->controls.Get<QPushButton>("cmdDetail")->click();
        return DetailWindows().back();
    }
    // The first model row of the outline whose text is not the current one.
    static QTreeWidgetItem* OtherModelRow(QTreeWidget* tree, const QString& notThis) {
        for (int i = 0; i < tree->topLevelItemCount(); ++i)
            for (int j = 0; j < tree->topLevelItem(i)->childCount(); ++j)
                if (tree->topLevelItem(i)->child(j)->text(0) != notThis)
                    return tree->topLevelItem(i)->child(j);
        return nullptr;
    }
    static void Enter(QWidget* control) { QTest::keyClick(control, Qt::Key_Return); }
    // Warning n was shown about something whose text holds each of `about` (the file, why).
    bool ShownAbout(std::int16_t n, std::initializer_list<std::string_view> about) const {
        for (const std::string& box : ui.boxes) {
            bool all = box.ends_with(WarningText(n));
            for (const std::string_view part : about) all = all && box.find(part) != std::string::npos;
            if (all) return true;
        }
        return false;
    }
    static void Pick(QTreeWidget* tree, QTreeWidgetItem* item) {
        tree->setCurrentItem(item);
        QTest::keyClick(tree, Qt::Key_Return);
    }
    bool NoteShown(std::int16_t n) const {
        const std::string text = LookupText(State(), n, "Note");
        return std::find(ui.boxes.begin(), ui.boxes.end(), text) != ui.boxes.end();
    }
    std::vector<frmDResult*> DetailWindows() const {
        std::vector<frmDResult*> found;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* d = qobject_cast<frmDResult*>(w); d && d->isVisible()) found.push_back(d);
        return found;
    }
    services::RecordingClipboardService clipboard;
    services::RecordingInputService input;

  private:
    services::ClipboardService* previousClipboard_ = nullptr;
    services::InputService* previousInput_ = nullptr;
};

TEST_F(OutlineWindowsTest, AModelPickSetsTheStageAndCalculatesOnTheSingleStageScreen) {
    CalcScreen* screen = Open(3);
    ASSERT_NE(screen, nullptr);
    auto* tree = screen->Outline(0);
    ASSERT_NE(tree->currentItem(), nullptr);
    const std::string before = State().gSeriesH + State().gSizeH + State().gVariantH;
    QTreeWidgetItem* other = OtherModelRow(tree, tree->currentItem()->text(0));
    ASSERT_NE(other, nullptr);
    Pick(tree, other);
    EXPECT_NE(State().gSeriesH + State().gSizeH + State().gVariantH, before);
    EXPECT_GT(State().gCapacity, 0);
    EXPECT_NE(screen->Box("txtRt")->text(), QStringLiteral("-"));
    EXPECT_TRUE(Exists("datasres.tmp"));
    EXPECT_TRUE(screen->controls["cboRef"]->isEnabled());

    // A series row puts the screen in the model-choice state: results gone, inputs locked.
    Pick(tree, other->parent());
    EXPECT_EQ(screen->Box("txtRt")->text(), QStringLiteral("-"));
    for (const char* name : {"cboRef", "txtTc", "txtPd", "txtIndiLo", "cmdPrint", "cmdAModels"})
        EXPECT_FALSE(screen->controls[name]->isEnabled()) << name;
    EXPECT_TRUE(tree->isEnabled());
    // Enter on a series row toggles it.
    const bool open = other->parent()->isExpanded();
    QTest::keyClick(tree, Qt::Key_Return);
    EXPECT_EQ(other->parent()->isExpanded(), !open);
}

TEST_F(OutlineWindowsTest, InTheSeparateArrangementAPickWaitsForTheCalculateButton) {
    CalcScreen* screen = Open(2);
    ASSERT_NE(screen, nullptr);
    Enter(screen->Box("txtTc"));
    auto* high = screen->Outline(0);
    QTreeWidgetItem* other = OtherModelRow(high, high->currentItem()->text(0));
    ASSERT_NE(other, nullptr);
    Pick(high, other);
    EXPECT_EQ(screen->Box("txtRt")->text(), QStringLiteral("-")) << "no calculation yet";
    EXPECT_TRUE(screen->controls["cmdCalc"]->isEnabled());
    EXPECT_TRUE(screen->Outline(1)->isEnabled());
    screen->controls.Get<QPushButton>("cmdCalc")->click();
    EXPECT_GT(State().gCapacity, 0);
}

// Picks model rows of the compound outline until `wanted` holds for the decoded size.
QTreeWidgetItem* PickUntil(QTreeWidget* tree, const std::function<bool(const std::string&)>& wanted) {
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        for (int j = 0; j < tree->topLevelItem(i)->childCount(); ++j) {
            QTreeWidgetItem* row = tree->topLevelItem(i)->child(j);
            tree->setCurrentItem(row);
            QTest::keyClick(tree, Qt::Key_Return);
            if (wanted(State().gSizeH)) return row;
        }
    return nullptr;
}

TEST_F(OutlineWindowsTest, TheModelRulesOfTheCompoundMachine) {
    CalcScreen* screen = Open(1);
    ASSERT_NE(screen, nullptr);
    auto* tree = screen->Outline(0);
    // A size code beginning 1612 fixes the high-stage load at 100 %.
    QTreeWidgetItem* row1612 = PickUntil(tree, [](const std::string& d) { return d.rfind("1612", 0) == 0; });
    ASSERT_NE(row1612, nullptr);
    EXPECT_DOUBLE_EQ(State().gLoadH, 1);
    EXPECT_FALSE(screen->controls["txtIndiLoH"]->isEnabled());
    // A large model with R134a: warning 76, ammonia, both loads 1, the subcooler on and locked.
    State().gRef = "R134a";
    ui.boxes.clear();
    // The package dialog opens for the new model (with ammonia: type O, nothing to choose),
    // and its OK goes on to the oil-cooling method.
    ModalAnswerer answer;
    answer.On<frmQKDini>([](frmQKDini& d) {
        EXPECT_TRUE(d.optKeisiki[0]->isChecked());
        d.controls.Get<QPushButton>("cmdQKD(0)")->click();
    });
    answer.On<frmOilCooler>([](frmOilCooler& d) {
        EXPECT_EQ(State().gQKDPackage, -1);
        d.controls.Get<QPushButton>("cmdOilCooler(0)")->click();
    });
    QTreeWidgetItem* large = PickUntil(tree, [](const std::string& d) { return IsLargeCompoundModel(d); });
    ASSERT_NE(large, nullptr);
    EXPECT_EQ(answer.seen["verko::screw::frmQKDini"], 1);
    EXPECT_EQ(answer.seen["verko::screw::frmOilCooler"], 1);
    EXPECT_TRUE(Shown(76));
    EXPECT_EQ(State().gRef, "AMMONIA");
    EXPECT_EQ(screen->Combo("cboRef")->currentText(), QStringLiteral("AMMONIA"));
    EXPECT_DOUBLE_EQ(State().gLoadH, 1);
    EXPECT_DOUBLE_EQ(State().gLoadL, 1);
    EXPECT_FALSE(screen->controls["txtIndiLoL"]->isEnabled());
    EXPECT_TRUE(screen->Item("mnuLsc")->isChecked());
    EXPECT_EQ(State().gEconomizer, "Y");
    EXPECT_FALSE(screen->Item("mnuLsc")->isEnabled());
    EXPECT_EQ(State().gQKDMode, "O") << "package codes reset for a newly picked large model";
    EXPECT_EQ(State().gQKDMotor + State().gQKDJacket + State().gQKDFrequency, "OOO");
}

TEST_F(OutlineWindowsTest, ALoopOfThreeByFourByTwoRunsTcSlowestAndOpensOneWindow) {
    CalcScreen* screen = Open(3);
    ASSERT_NE(screen, nullptr);
    Enter(screen->Box("txtTc"));
    const std::int16_t windowsBefore = State().gResultWindowCount;
    DriveLoop({{"txtTcMax", "40"},
               {"txtTcMin", "30"},
               {"txtTcInt", "5"},
               {"txtTeMax", "-5"},
               {"txtTeMin", "-20"},
               {"txtTeInt", "5"},
               {"txtIndiMax", "100"},
               {"txtIndiMin", "75"},
               {"txtIndiInt", "25"}});
    screen->Item("mnuCalc")->trigger();
    EXPECT_EQ(State().gPointNo, 24);
    EXPECT_EQ(State().gLoopArmed, 0) << "the loop ran and cleared its arming";
    EXPECT_EQ(State().gResultWindowCount, windowsBefore + 1);
    const std::vector<frmDResult*> windows = DetailWindows();
    ASSERT_EQ(windows.size(), 1u);
    EXPECT_EQ(windows[0]->Grid()->columnCount(), 2 + 24);
    // Some row of the table holds Tc: 40 for the first eight points, 35 and 30 after.
    bool tcSlowest = false;
    for (int r = 0; r < windows[0]->Grid()->rowCount() && !tcSlowest; ++r) {
        std::vector<double> v;
        for (int c = 2; c < 26; ++c) {
            const std::optional<double> n = ReadNumber(windows[0]->Grid()->item(r, c)->text().toStdString());
            if (!n) break;
            v.push_back(*n);
        }
        if (v.size() != 24) continue;
        tcSlowest = true;
        for (int k = 0; k < 24; ++k)
            tcSlowest = tcSlowest && v[static_cast<std::size_t>(k)] == 40 - 5 * (k / 8);
    }
    EXPECT_TRUE(tcSlowest);
}

TEST_F(OutlineWindowsTest, TheLoopDialogArms121PointsAndRefuses132) {
    struct Case {
        const char* name;
        QString teMin;
        int points;
        bool armed;
    };
    for (const Case& c : {Case{"121", "-20", 121, true}, Case{"132", "-22", 132, false}}) {
        SCOPED_TRACE(c.name);
        CalcScreen* screen = Open(3);
        ASSERT_NE(screen, nullptr);
        ui.boxes.clear();
        HeldLoopRanges() = LoopRanges{};
        bool stayedOpen = false;
        int points = 0;
        // Tc 40..30 by 1 (11 points), Te 0..-20 or -22 by 2 (11 or 12 points).
        DriveLoop({{"txtTcMax", "40"},
                   {"txtTcMin", "30"},
                   {"txtTcInt", "1"},
                   {"txtTeMax", "0"},
                   {"txtTeMin", c.teMin},
                   {"txtTeInt", "2"}},
                  &stayedOpen, &points);
        const std::int16_t windowsBefore = State().gResultWindowCount;
        screen->Item("mnuCalc")->trigger();
        EXPECT_EQ(points, c.points);
        EXPECT_EQ(Shown(75), !c.armed);
        EXPECT_EQ(stayedOpen, !c.armed);
        EXPECT_EQ(State().gResultWindowCount, windowsBefore + (c.armed ? 1 : 0));
        screen->close();
        QApplication::processEvents();
    }
}

TEST_F(OutlineWindowsTest, TheLoopDialogKeepsOkOffUntilAnIntervalAndMarksLetters) {
    CalcScreen* screen = Open(3);
    ASSERT_NE(screen, nullptr);
    SetLoopDialogDriver([](frmCalc& dialog) {
        EXPECT_FALSE(dialog.Button(0)->isEnabled()) << "all four intervals 0";
        dialog.Box("txtTeInt")->setText(QStringLiteral("5"));
        EXPECT_TRUE(dialog.Button(0)->isEnabled());
        dialog.Box("txtTeMin")->setText(QStringLiteral("abc"));
        EXPECT_EQ(BackColour(*dialog.Box("txtTeMin")), kRed);
        EXPECT_FALSE(dialog.Button(0)->isEnabled());
        EXPECT_FALSE(dialog.Combo("cboTe")->isEnabled());
        dialog.Box("txtTeMin")->setText(QStringLiteral("-10"));
        EXPECT_EQ(BackColour(*dialog.Box("txtTeMin")), kWhite);
        EXPECT_TRUE(dialog.Button(0)->isEnabled());
        EXPECT_TRUE(dialog.Combo("cboTe")->isEnabled());
        // Another unit rewrites the boxes, the held values stay.
        dialog.Box("txtTcMax")->setText(QStringLiteral("40"));
        dialog.Combo("cboTc")->setCurrentText(QStringLiteral("F"));
        EXPECT_EQ(dialog.Box("txtTcMax")->text(), QStringLiteral("104"));
        EXPECT_DOUBLE_EQ(HeldLoopRanges().mTcMax, 40);
        dialog.Button(1)->click();
    });
    screen->Item("mnuCalc")->trigger();
    EXPECT_EQ(State().gLoopArmed, 0) << "Cancel arms nothing";
    EXPECT_DOUBLE_EQ(HeldLoopRanges().mTeInt, 5) << "held for the next opening";
}

// Counts the paints of a box, the values it showed (a paint with a text other than the
// last one painted) and keeps the text of the last paint. A box can be painted twice for
// one showing: a neighbour's paint also paints the boxes whose text has changed.
class PaintWatch final : public QObject {
  public:
    explicit PaintWatch(QLineEdit* box) : box_(box) { box->installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            ++paints;
            if (paints == 1 || box_->text() != lastPainted) ++valuesShown;
            lastPainted = box_->text();
        }
        return false;
    }
    int paints = 0;
    int valuesShown = 0;
    QString lastPainted;

  private:
    QLineEdit* box_;
};

TEST_F(OutlineWindowsTest, ALoopOnTheShownScreenPaintsItsProgressAtMostEvery50MsAndItsLastPoint) {
    // 121 points (Tc 40..30 by 1, Te 0..-20 by 2). The clock moves on by a fixed time each
    // time the loop looks at it: at most one progress paint per 50 ms of that time, and one
    // at the end with the last point's values.
    struct Case {
        const char* name;
        int msPerLook;
        int minShown, maxShown;
    };
    for (const Case& c :
         {Case{"done within 50 ms", 0, 1, 1}, Case{"1.2 s of points", 10, 3, 121 * 10 / 50 + 1}}) {
        SCOPED_TRACE(c.name);
        CalcScreen* screen = Open(3);
        ASSERT_NE(screen, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(screen));
        std::chrono::steady_clock::time_point now{};
        screen->SetProgressClock([&now, &c] { return now += std::chrono::milliseconds(c.msPerLook); });
        DriveLoop({{"txtTcMax", "40"},
                   {"txtTcMin", "30"},
                   {"txtTcInt", "1"},
                   {"txtTeMax", "0"},
                   {"txtTeMin", "-20"},
                   {"txtTeInt", "2"}});
        {
            frmCalc dialog(State(), screen);
            RunLoopDialog(dialog);
        }
        ASSERT_EQ(State().gLoopArmed, -1);
        ASSERT_EQ(State().gPointNo, 121);
        // Only what the loop itself paints: afterwards the event loop paints whatever is left.
        PaintWatch tc(screen->Box("txtTc"));
        PaintWatch rt(screen->Box("txtRt"));
        screen->Calculate();
        ASSERT_FALSE(screen->LastCalculationFailed());
        EXPECT_GE(rt.valuesShown, c.minShown);
        EXPECT_LE(rt.valuesShown, c.maxShown);
        EXPECT_LE(rt.paints, 2 * c.maxShown);
        const std::string unit = screen->Combo("cboRT")->currentText().toStdString();
        EXPECT_EQ(rt.lastPainted.toStdString(),
                  FormatResultValue(CapacityToDisplay(unit, State().gCapacity), unit));
        EXPECT_EQ(ReadNumber(tc.lastPainted.toStdString()), 30) << "the last condensing temperature";
        screen->close();
        QApplication::processEvents();
    }
}

TEST_F(OutlineWindowsTest, TheAllModelsTableCopiesTwentyFourLinesOfFourTabLedCells) {
    CalcScreen* screen = Open(3);
    ASSERT_NE(screen, nullptr);
    Enter(screen->Box("txtTc"));
    const std::string model = State().gSeriesH + State().gSizeH + State().gVariantH;
    const QString capacity = screen->Box("txtRt")->text();
    screen->controls.Get<QPushButton>("cmdAModels")->click();
    auto* sing = static_cast<frmSing*>(screen);
    auto* window = qobject_cast<frmAModels*>(sing->LastAllModelsWindow());
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->windowTitle().toStdString(), CaptionText(State(), 96) + "   # 1");
    EXPECT_EQ(window->Grid()->item(0, 1)->text(), QStringLiteral("Capacity"));
    for (const SweepModel& m : kSweepModels)
        EXPECT_FALSE(window->Grid()->item(m.gridRow, 1)->text().isEmpty()) << m.d << m.l;
    window->findChild<QPushButton*>(QStringLiteral("cmdCopy"))->click();
    ASSERT_EQ(clipboard.texts.size(), 1u);
    const std::vector<std::string> lines = Split(clipboard.texts[0], '\n');
    ASSERT_EQ(lines.size(), 25u) << "24 lines, each ended by CR LF";
    EXPECT_TRUE(lines[24].empty());
    for (int i = 0; i < 24; ++i) {
        const std::string& line = lines[static_cast<std::size_t>(i)];
        ASSERT_FALSE(line.empty());
        EXPECT_EQ(line.back(), '\r');
        EXPECT_EQ(line.front(), '\t');
        EXPECT_EQ(std::count(line.begin(), line.end(), '\t'), 4) << i;
    }
    EXPECT_EQ(State().gSeriesH + State().gSizeH + State().gVariantH, model) << "the screen's model is back";
    EXPECT_EQ(screen->Box("txtRt")->text(), capacity);
    screen->controls.Get<QPushButton>("cmdAModels")->click();
    EXPECT_EQ(sing->LastAllModelsWindow()->windowTitle().toStdString(), CaptionText(State(), 96) + "   # 2");
}

// After a pick of a frame with old-rotor data only, the other models of the table are still
// worked out on their own rotor, and the screen keeps its pick's rotor.
TEST_F(OutlineWindowsTest, TheAllModelsTableTakesEachModelsOwnRotor) {
    CalcScreen* screen = Open(3);
    ASSERT_NE(screen, nullptr);
    Enter(screen->Box("txtTc"));
    auto* sing = static_cast<frmSing*>(screen);
    const auto table = [&] {
        screen->controls.Get<QPushButton>("cmdAModels")->click();
        std::vector<std::string> cells;
        for (const SweepModel& m : kSweepModels)
            for (int c = 0; c < 4; ++c)
                cells.push_back(static_cast<frmAModels*>(sing->LastAllModelsWindow())
                                    ->Grid()
                                    ->item(m.gridRow, c)
                                    ->text()
                                    .toStdString());
        return cells;
    };
    const std::vector<std::string> own = table();
    State().gSeriesH = "PN/R";
    State().gSizeH = "100";
    State().gVariantH = "L     ";
    State().gOldRotorH = "Y";  // as a pick of that frame sets it
    EXPECT_EQ(table(), own);
    EXPECT_EQ(State().gOldRotorH, "Y");
    EXPECT_EQ(State().gSizeH, "100");
    // An old rotor chosen on PN/R 125 stays for its other length; the TDZ models that follow
    // have no rotor choice, so every later PN/R model is back on the standard rotor.
    State().gSizeH = "125";
    State().gVariantH = "S     ";
    const std::vector<std::string> fromOld = table();
    const auto row = [](const std::vector<std::string>& cells, std::size_t model) {
        const auto first = cells.begin() + static_cast<std::ptrdiff_t>(4 * model);
        return std::vector(first, first + 4);
    };
    for (std::size_t model = 0; model < kSweepModels.size(); ++model) {
        if (kSweepModels[model].d == std::string("125"))
            EXPECT_NE(row(fromOld, model), row(own, model)) << "PN/R 125 is worked out on the old rotor";
        else
            EXPECT_EQ(row(fromOld, model), row(own, model)) << "grid row " << kSweepModels[model].gridRow;
    }
    EXPECT_EQ(State().gOldRotorH, "Y");
    EXPECT_EQ(State().gSizeH, "125");
}

TEST_F(OutlineWindowsTest, TheCapacitySearchTakesTheFirstStrictlyGreaterModel) {
    CalcScreen* screen = Open(3);
    ASSERT_NE(screen, nullptr);
    Enter(screen->Box("txtTc"));
    const std::string model = State().gSeriesH + State().gSizeH + State().gVariantH;
    // Above every model: note 1 and the model stays.
    input.Answer(std::string("1e12"));
    screen->Item("mnuSearch")->trigger();
    EXPECT_TRUE(NoteShown(1));
    EXPECT_EQ(State().gSeriesH + State().gSizeH + State().gVariantH, model);
    // Letters change nothing.
    input.Answer(std::string("abc"));
    screen->Item("mnuSearch")->trigger();
    EXPECT_EQ(State().gSeriesH + State().gSizeH + State().gVariantH, model);
    // Just above the smallest model: the second of the list.
    const std::string rt = screen->Combo("cboRT")->currentText().toStdString();
    State().gModelSweep = -1;
    State().gSeriesH = "PN/R";
    State().gSizeH = "125";
    State().gVariantH = "S     ";
    screen->Calculate();
    State().gModelSweep = 0;
    const double smallest = CapacityToDisplay(rt, State().gCapacity);
    input.Answer(std::to_string(smallest));
    screen->Item("mnuSearch")->trigger();
    EXPECT_EQ(State().gSizeH, "125");
    EXPECT_EQ(State().gVariantH, "L     ") << "a capacity equal to the required one does not suffice";
}

// A sweep over the model list is one command: a note that every model of it calls for (the
// reference-values note of R404A and R507A) shows once for the whole sweep, and once more
// for the screen's own model calculated after it.
TEST_F(OutlineWindowsTest, TheAllModelsTableAndTheSearchShowTheRefrigerantNoteOncePerSweep) {
    struct Case {
        const char* ref;
        const char* command;
        bool searchAboveTheScreensModel = false;  // else no model of the list suffices
    };
    for (const Case c : {Case{"R404A", "cmdAModels"}, Case{"R507A", "cmdAModels"}, Case{"R404A", "mnuSearch"},
                         Case{"R507A", "mnuSearch", true}}) {
        SCOPED_TRACE(std::string(c.ref) + " " + c.command);
        CalcScreen* screen = Open(3);
        ASSERT_NE(screen, nullptr);
        ui.boxes.clear();
        QComboBox* ref = screen->Combo("cboRef");
        ref->setCurrentIndex(ref->findText(QString::fromLatin1(c.ref)));
        ASSERT_FALSE(screen->LastCalculationFailed());
        const std::string note = LookupText(State(), 0, "Note");
        ASSERT_EQ(std::count(ui.boxes.begin(), ui.boxes.end(), note), 1);
        const std::string model = State().gSeriesH + State().gSizeH + State().gVariantH;
        ui.boxes.clear();
        int duringSweep = 0;
        ui.whileShown = [&](std::string_view text) {
            if (text == note && State().gModelSweep == -1) ++duringSweep;
        };
        if (std::string_view(c.command) == "cmdAModels") {
            screen->controls.Get<QPushButton>("cmdAModels")->click();
        } else {
            // Half as much again as the screen's own model gives, or more than any model.
            const double shown = ReadNumber(screen->Box("txtRt")->text().toStdString()).value_or(0);
            input.Answer(std::to_string(c.searchAboveTheScreensModel ? 1.5 * shown : 1e12));
            screen->Item("mnuSearch")->trigger();
        }
        ui.whileShown = nullptr;
        EXPECT_EQ(duringSweep, 1);
        EXPECT_EQ(std::count(ui.boxes.begin(), ui.boxes.end(), note), 2)
            << "the sweep's and the closing point's";
        EXPECT_FALSE(screen->LastCalculationFailed());
        EXPECT_EQ(State().gSeriesH + State().gSizeH + State().gVariantH != model,
                  c.searchAboveTheScreensModel)
            << "only a search that finds a model changes it";
        screen->close();
        QApplication::processEvents();
    }
}

TEST_F(OutlineWindowsTest, TheDetailWindowShowsSavesAndCopiesTheResultFile) {
    CalcScreen* screen = Open(3);
    ASSERT_NE(screen, nullptr);
    Enter(screen->Box("txtTc"));
    WriteFile("datasres.tmp", "IS\r\na\tb\tc\r\n1\t2\t3\t4\t5\t6\r\nx\t\t\t\t\ty\r\n");
    screen->controls.Get<QPushButton>("cmdDetail")->click();
    const std::vector<frmDResult*> windows = DetailWindows();
    ASSERT_EQ(windows.size(), 1u);
    frmDResult* window = windows[0];
    QTableWidget* grid = window->Grid();
    EXPECT_EQ(grid->columnCount(), 6);
    EXPECT_EQ(grid->rowCount(), 3);
    EXPECT_EQ(grid->horizontalHeaderItem(0)->text(), QStringLiteral("A"));
    EXPECT_EQ(grid->horizontalHeaderItem(5)->text(), QStringLiteral("F"));

    services::RecordingSaveDialogService save;
    services::ScopedSaveDialogService scoped(save);
    save.Answer((folder_ / "table.txt").string());
    window->Title()->setText(QStringLiteral("Plant 7"));
    window->mnuNewSave_Click();
    EXPECT_EQ(ReadFile("table.txt"),
              "Plant 7\r\nIS\r\na\tb\tc\t\t\t\r\n1\t2\t3\t4\t5\t6\r\nx\t\t\t\t\ty\r\n");
    ASSERT_EQ(save.asked.size(), 1u);
    EXPECT_EQ(save.asked[0].defaultExtension, "txt");
    // Cancel writes nothing.
    std::filesystem::remove(folder_ / "table.txt");
    window->mnuNewSave_Click();
    EXPECT_FALSE(Exists("table.txt"));

    grid->clearSelection();
    grid->setCurrentCell(1, 3);
    grid->setRangeSelected(QTableWidgetSelectionRange(1, 3, 1, 3), true);
    window->mnuCopyItem_Click();
    ASSERT_FALSE(clipboard.texts.empty());
    EXPECT_EQ(clipboard.texts.back(), "4");

    // The label names the newest window; closing it disables the label.
    EXPECT_TRUE(screen->controls["lblResult(1)"]->isEnabled());
    window->close();
    EXPECT_FALSE(screen->controls["lblResult(1)"]->isEnabled());
}

// Every text of the detail window's table is whole (the rows of values and the remarks that
// carry one), on each screen and arrangement, in both languages.
TEST_F(OutlineWindowsTest, EveryTextOfTheDetailWindowIsWholeInBothLanguages) {
    for (const char* language : {"Wjpn", "Wusa"}) {
        WriteFile("dataenv.dat",
                  std::string("Ejpn_") + language + "_Pjpn_Uvrk_Lfac\r\nVERKO Halvik test\r\n");
        for (const std::int16_t kind : {3, 1, 2}) {
            CalcScreen* screen = Open(kind);
            ASSERT_NE(screen, nullptr);
            if (kind == 2) {
                // The separate arrangement calculates on its button.
                Enter(screen->Box("txtTc"));
                screen->controls.Get<QPushButton>("cmdCalc")->click();
                screen->controls.Get<QPushButton>("cmdDetail")->click();
            } else {
                DetailWindowOfDefaultPoint(screen);
            }
            ASSERT_FALSE(DetailWindows().empty());
            const QTableWidget& grid = *DetailWindows().back()->Grid();
            verko::testing::ExpectGridTextsFit(grid, std::string(language) + " kind " + std::to_string(kind));
            // The load indicators read in per cent, with the unit in brackets alone.
            int indicators = 0;
            for (int r = 0; r < grid.rowCount(); ++r) {
                const QTableWidgetItem* name = grid.item(r, 0);
                if (!name) continue;
                for (const std::int16_t item : {18, 19, 20})
                    if (name->text() == QString::fromStdString(ItemText(State(), item))) {
                        ++indicators;
                        ASSERT_NE(grid.item(r, 1), nullptr);
                        EXPECT_EQ(grid.item(r, 1)->text().toStdString(), "[%]")
                            << language << " kind " << kind;
                    }
            }
            EXPECT_EQ(indicators, kind == 3 ? 1 : 2) << language << " kind " << kind;
            screen->close();
            QApplication::processEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }
}

// A detail window opens large enough for its whole table with no cell cut, and never larger
// than the free area of the screen, inside which it stays.
TEST_F(OutlineWindowsTest, TheDetailWindowOpensLargeEnoughForItsTableUpToTheScreen) {
    CalcScreen* screen = Open(3);
    ASSERT_NE(screen, nullptr);
    Enter(screen->Box("txtTc"));
    const std::string title = "Halvik single-stage screw compressor performance, VERKO";
    const struct {
        const char* name;
        int rows, values;
    } cases[] = {{"a point", 20, 1}, {"a loop of many points", 20, 40}, {"a long loop", 80, 40}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string table = "IS\r\n" + title + "\t4.11\r\n";
        for (int r = 1; r < c.rows; ++r) {
            table += "Quantity " + std::to_string(r) + "\t[kW]";
            for (int v = 0; v < c.values; ++v) table += "\t" + std::to_string(100 + r + v) + ".5";
            table += "\r\n";
        }
        WriteFile("datasres.tmp", table);
        screen->controls.Get<QPushButton>("cmdDetail")->click();
        QApplication::processEvents();
        frmDResult* window = DetailWindows().back();
        QTableWidget* grid = window->Grid();
        ASSERT_EQ(grid->rowCount(), c.rows);
        EXPECT_GE(grid->columnWidth(0), QFontMetrics(grid->font()).horizontalAdvance(FromUtf8(title)))
            << "the title cell is whole";
        const QRect free = window->screen()->availableGeometry();
        EXPECT_TRUE(free.contains(window->frameGeometry())) << "inside the free area";
        // Each way the window shows the whole table where the screen has room for it, and
        // otherwise takes (nearly) all the room there is.
        const QHeaderView* top = grid->horizontalHeader();
        const QHeaderView* side = grid->verticalHeader();
        if (top->length() + side->width() + 50 < free.width())
            EXPECT_GE(grid->viewport()->width(), top->length()) << "every column";
        else
            EXPECT_GE(window->frameGeometry().width(), free.width() * 9 / 10);
        if (side->length() + top->height() + 200 < free.height())
            EXPECT_GE(grid->viewport()->height(), side->length()) << "every row";
        else
            EXPECT_GE(window->frameGeometry().height(), free.height() * 9 / 10);
        window->close();
    }
}

// The save dialog starts in the user's documents folder, or at home without one; a file of
// the program folder is never written over, and the user is told why.
TEST_F(OutlineWindowsTest, TheDetailWindowSavesOutsideTheProgramFolder) {
    CalcScreen* screen = Open(3);
    ASSERT_NE(screen, nullptr);
    frmDResult* window = DetailWindowOfDefaultPoint(screen);
    services::RecordingSaveDialogService save;
    services::ScopedSaveDialogService scoped(save);

    const QTemporaryDir temp;
    const std::filesystem::path home = temp.path().toStdString();
    {
        // The user's folders as a home of the test's own describes them.
        const ScopedVariable homeVariable("HOME", home.string());
        const ScopedVariable configVariable("XDG_CONFIG_HOME", (home / ".config").string());
        window->mnuNewSave_Click();
        std::filesystem::create_directory(home / "Documents");
        window->mnuNewSave_Click();
    }
    ASSERT_EQ(save.asked.size(), 2u);
    EXPECT_TRUE(std::filesystem::equivalent(save.asked[0].initialFolder, home)) << "no documents folder";
    EXPECT_TRUE(std::filesystem::equivalent(save.asked[1].initialFolder, home / "Documents"));

    const std::string manual = ReadFile("halvikus.txt");
    save.Answer((folder_ / "halvikus.txt").string());
    ui.boxes.clear();
    window->mnuNewSave_Click();
    EXPECT_EQ(ReadFile("halvikus.txt"), manual) << "the program's own file stays";
    EXPECT_TRUE(Shown(96));
    save.Answer((home / "table.txt").string());
    ui.boxes.clear();
    window->mnuNewSave_Click();
    EXPECT_TRUE(std::filesystem::exists(home / "table.txt")) << "a file elsewhere is written";
    EXPECT_TRUE(ui.boxes.empty());
}

// Save and Print replace regular files only: a FIFO or a link to a device under the chosen
// name is neither waited on nor written through; Save says the table was not saved, Print
// that it failed.
TEST_F(OutlineWindowsTest, TheDetailWindowNeitherWritesNorReadsThroughAFifoOrADevice) {
    CalcScreen* screen = Open(3);
    ASSERT_NE(screen, nullptr);
    frmDResult* window = DetailWindowOfDefaultPoint(screen);
    services::RecordingSaveDialogService save;
    services::ScopedSaveDialogService scoped(save);
    const QTemporaryDir temp;
    const std::filesystem::path elsewhere = temp.path().toStdString();

    const std::filesystem::path toDevice = elsewhere / "full.txt", fifo = elsewhere / "fifo.txt";
    std::filesystem::create_symlink("/dev/full", toDevice);
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    for (const std::filesystem::path& path : {toDevice, fifo}) {
        SCOPED_TRACE(path.filename().string());
        save.Answer(path.string());
        ui.boxes.clear();
        window->mnuNewSave_Click();
        EXPECT_TRUE(ShownAbout(99, {path.filename().string()})) << "the user is told the table was not saved";
    }
    EXPECT_TRUE(std::filesystem::is_symlink(toDevice));
    EXPECT_TRUE(std::filesystem::is_character_file("/dev/full"));
    EXPECT_TRUE(std::filesystem::is_fifo(fifo));

    ASSERT_EQ(::mkfifo((folder_ / "dataspri.tmp").c_str(), 0600), 0);
    ui.boxes.clear();
    window->mnuPrint_Click();
    EXPECT_TRUE(ShownAbout(70, {"dataspri.tmp"}));
    EXPECT_TRUE(std::filesystem::is_fifo(folder_ / "dataspri.tmp"));
    std::filesystem::remove(folder_ / "dataspri.tmp");

    // The result file a FIFO: a new detail window and the screen's Print read nothing from it
    // and say so.
    std::filesystem::remove(folder_ / "datasres.tmp");
    ASSERT_EQ(::mkfifo((folder_ / "datasres.tmp").c_str(), 0600), 0);
    ui.boxes.clear();
    screen->controls.Get<QPushButton>("cmdDetail")->click();
    EXPECT_TRUE(ShownAbout(73, {"datasres.tmp"}));
    EXPECT_EQ(ui.boxes.size(), 1u) << "one box for one fault";
    ui.boxes.clear();
    screen->controls.Get<QPushButton>("cmdPrint")->click();
    EXPECT_TRUE(ShownAbout(71, {"datasres.tmp"}));
    EXPECT_EQ(ui.boxes.size(), 2u) << "the file's box and the failed print's, no more";
    std::filesystem::remove(folder_ / "datasres.tmp");
}

// The result, print and table files behind a link of another user are never written
// through: the file the link leads to stays as it was, and each warning names the file and
// says why, in the display language (Japanese here).
TEST_F(OutlineWindowsTest, FilesBehindALinkOfAnotherUserAreNotWrittenThrough) {
    const QTemporaryDir temp;
    const std::filesystem::path elsewhere = temp.path().toStdString();
    const std::optional<std::filesystem::path> theirs = ::verko::testing::LinkOfAnotherUser(elsewhere);
    if (!theirs) GTEST_SKIP() << "no link of another user on this system";
    const std::string kept = [&] {
        std::ifstream in(*theirs, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }();
    const auto unchanged = [&](const std::filesystem::path& link) {
        std::ifstream in(*theirs, std::ios::binary);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), kept);
        EXPECT_TRUE(std::filesystem::is_symlink(link));
    };
    CalcScreen* screen = Open(3);
    ASSERT_NE(screen, nullptr);
    frmDResult* window = DetailWindowOfDefaultPoint(screen);

    std::filesystem::remove(folder_ / "datasres.tmp");
    std::filesystem::create_symlink(*theirs, folder_ / "datasres.tmp");
    ui.boxes.clear();
    Enter(screen->Box("txtTc"));
    EXPECT_TRUE(ShownAbout(62, {"datasres.tmp", "ほかのユーザーのリンク"}));
    unchanged(folder_ / "datasres.tmp");

    services::RecordingSaveDialogService save;
    services::ScopedSaveDialogService scoped(save);
    const std::filesystem::path table = elsewhere / "table.txt";
    std::filesystem::create_symlink(*theirs, table);
    save.Answer(table.string());
    ui.boxes.clear();
    window->mnuNewSave_Click();
    EXPECT_TRUE(ShownAbout(99, {"table.txt", "ほかのユーザーのリンク"}));
    unchanged(table);

    std::filesystem::create_symlink(*theirs, folder_ / "dataspri.tmp");
    ui.boxes.clear();
    window->mnuPrint_Click();
    EXPECT_TRUE(ShownAbout(70, {"dataspri.tmp", "ほかのユーザーのリンク"}));
    unchanged(folder_ / "dataspri.tmp");
}

// The capacity search box is wide enough to show its title whole, in both languages.
TEST_F(OutlineWindowsTest, TheCapacitySearchBoxShowsItsWholeTitle) {
    CalcScreen* screen = Open(3);
    ASSERT_NE(screen, nullptr);
    Enter(screen->Box("txtTc"));
    services::QtInputService qt;
    services::ScopedInputService scoped(qt);
    for (const char* language : {"Wjpn", "Wusa"}) {
        State().gEnvLine.replace(5, 4, language);
        int width = 0, needed = 0;
        QString title;
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            title = box->windowTitle();
            width = box->width();
            needed = services::WidthForTitle(*box, title.toStdString());
            box->reject();
        });
        screen->Item("mnuSearch")->trigger();
        EXPECT_EQ(title.toStdString(), CaptionText(State(), 178)) << language;
        EXPECT_GT(needed, QFontMetrics(screen->font()).horizontalAdvance(title)) << language;
        EXPECT_GE(width, needed) << language;
    }
}

TEST_F(OutlineWindowsTest, EnterOnTheDetailButtonOpensOneWindowAndF1OpensNone) {
    CalcScreen* screen = Open(3);
    ASSERT_NE(screen, nullptr);
    Enter(screen->Box("txtTc"));
    QWidget* detail = screen->controls["cmdDetail"];
    QTest::keyClick(detail, Qt::Key_F1);
    EXPECT_TRUE(DetailWindows().empty());
    EXPECT_FALSE(ui.boxes.empty()) << "help topic 15";
    QTest::keyClick(detail, Qt::Key_Return);
    EXPECT_EQ(DetailWindows().size(), 1u);
}

TEST_F(OutlineWindowsTest, AMissingResultFileClosesOnlyThatWindow) {
    CalcScreen* screen = Open(3);
    ASSERT_NE(screen, nullptr);
    Enter(screen->Box("txtTc"));
    std::filesystem::remove(folder_ / "datasres.tmp");
    screen->controls.Get<QPushButton>("cmdDetail")->click();
    QApplication::processEvents();
    EXPECT_TRUE(ShownAbout(73, {"datasres.tmp"}));
    EXPECT_TRUE(DetailWindows().empty());
    EXPECT_EQ(programEnds, 0);
    EXPECT_TRUE(screen->isVisible());
}

// Every entry of both screens and what it changes.
TEST_F(OutlineWindowsTest, EveryMenuEntryChangesItsState) {
    struct Entry {
        const char* name;
        std::int16_t kind;                              // screen kind it runs on
        std::function<std::string(ScrewState&)> value;  // the state it changes
        std::string before, after;
        std::int16_t note;  // note shown on the way, 0 none
    };
    auto envRegion = [](ScrewState& s) { return s.gEnvLine.substr(10, 4); };
    auto envLanguage = [](ScrewState& s) { return s.gEnvLine.substr(5, 4); };
    const std::vector<Entry> entries = {
        {"mnuUnit(1)", 3, [](ScrewState& s) { return s.gUnitSystem; }, "SI", "GI", 0},
        {"mnuUnit(2)", 1, [](ScrewState& s) { return s.gUnitSystem; }, "SI", "FI", 0},
        {"mnuBeep", 3, [](ScrewState& s) { return s.gBeepOn; }, "Y", "N", 0},
        {"mnuBeep", 2, [](ScrewState& s) { return s.gBeepOn; }, "Y", "N", 0},
        {"mnuPro", 3, [](ScrewState& s) { return std::to_string(s.gInputProtect); }, "-1", "0", 6},
        {"mnuPro", 1, [](ScrewState& s) { return std::to_string(s.gInputProtect); }, "-1", "0", 6},
        {"mnuProO", 3, [](ScrewState& s) { return std::to_string(s.gOutputProtect); }, "-1", "0", 10},
        {"mnuProO", 2, [](ScrewState& s) { return std::to_string(s.gOutputProtect); }, "-1", "0", 10},
        {"mnuEv", 3, [](ScrewState& s) { return s.gShowEv; }, "N", "Y", 0},
        {"mnuEv", 1, [](ScrewState& s) { return s.gShowEv; }, "N", "YY", 0},
        {"mnuSEad", 3, [](ScrewState& s) { return s.gShowEad; }, "N", "Y", 0},
        {"mnuSEis", 1, [](ScrewState& s) { return s.gShowEis; }, "N", "YY", 0},
        {"mnuENA(1)", 3, envRegion, "Pjpn", "Pena", 0},
        {"mnuENA(1)", 1, envRegion, "Pjpn", "Pena", 0},
        {"mnuUSIndi", 3, envLanguage, "Wjpn", "Wusa", 0},
        {"mnuUSIndi", 2, envLanguage, "Wjpn", "Wusa", 0},
        {"mnuInjStop", 3, [](ScrewState& s) { return std::to_string(s.gStopInjH); }, "0", "-1", 8},
        {"mnuInjStop", 2, [](ScrewState& s) { return std::to_string(s.gStopInjH); }, "0", "-1", 28},
        {"mnuLsc", 1, [](ScrewState& s) { return s.gEconomizer; }, "Y", "N", 0},
        {"mnuRef", 3, [](ScrewState& s) { return std::to_string(s.gRefExtended) + s.gRef; }, "0AMMONIA",
         "0AMMONIA", 26},
    };
    for (const Entry& e : entries) {
        SCOPED_TRACE(std::string(e.name) + " kind " + std::to_string(e.kind));
        CalcScreen* screen = Open(e.kind);
        ASSERT_NE(screen, nullptr);
        Enter(screen->Box("txtTc"));
        ui.boxes.clear();
        QAction* entry = screen->Item(e.name);
        ASSERT_NE(entry, nullptr);
        // Option menus B and C are hidden unless the service route shows them; their
        // entries still work when triggered.
        EXPECT_EQ(e.value(State()), e.before);
        entry->trigger();
        EXPECT_EQ(e.value(State()), e.after);
        const bool tickedAfter = std::string(e.name) != "mnuBeep" && std::string(e.name) != "mnuLsc";
        EXPECT_EQ(entry->isChecked(), tickedAfter) << "the tick follows the value";
        if (e.note != 0) {
            EXPECT_TRUE(NoteShown(e.note)) << "note " << e.note;
        }
        screen->close();
        QApplication::processEvents();
    }
}

TEST_F(OutlineWindowsTest, TheLiquidSubcoolerOffClearsTheIntermediateSuperheat) {
    CalcScreen* screen = Open(1);
    ASSERT_NE(screen, nullptr);
    Enter(screen->Box("txtTc"));
    // The compound machine starts with the subcooler on.
    EXPECT_EQ(State().gEconomizer, "Y");
    State().gShm = 5;
    screen->Item("mnuLsc")->trigger();  // off
    EXPECT_EQ(State().gEconomizer, "N");
    EXPECT_DOUBLE_EQ(State().gShm, 0);
    EXPECT_TRUE(screen->controls["txtShm"]->isHidden());
    screen->Item("mnuLsc")->trigger();  // on again, the superheat still 0
    EXPECT_EQ(State().gEconomizer, "Y");
    EXPECT_DOUBLE_EQ(State().gShm, 0);
    EXPECT_FALSE(screen->controls["txtShm"]->isHidden());
    // Unticking the extended list always returns to ammonia.
    screen->Item("mnuRef")->trigger();
    State().gRef = "R22";
    screen->Item("mnuRef")->trigger();
    EXPECT_EQ(State().gRef, "AMMONIA");
    EXPECT_FALSE(screen->Item("mnuRef")->isChecked());
}

}  // namespace
}  // namespace verko::screw::testing
