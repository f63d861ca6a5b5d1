// The three calculation screens: opened from the start window, loaded with their
// defaults, their controls and menu trees under their names, switching by the File menu,
// captions in both display languages, and the cycle sketch.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "platform/appdata/customize_file.h"
#include "platform/appdata/formatting.h"
#include "platform/appdata/settings.h"
#include "platform/appdata/units.h"
#include "platform/appdata/words.h"
#include "platform/services/message_service.h"
#include "platform/services/placement.h"
#include "platform/services/program_start.h"
#include "platform/testing/program_folder.h"
#include "platform/testing/qt_application.h"
#include "platform/testing/words_files.h"
#include "recip/calc/curves/refrigerant_access.h"
#include "recip/calc/points/program_state.h"
#include "recip/calc/points/screen_state.h"
#include "recip/screens/frmReCom.h"
#include "recip/screens/frmReSepa.h"
#include "recip/screens/frmResin.h"
#include "recip/screens/frmTarvel.h"
#include "recip/screens/screens.h"
#include "recip/screens/tests/screen_test_support.h"
#include "recip/shared_layers.h"
#include "refrigerant/testing/test_velmic.h"

namespace verko::recip {
namespace {

namespace fs = std::filesystem;

std::string Japanese(int n) {
    return "語 " + std::to_string(n);
}
std::string English(int n) {
    return "Text " + std::to_string(n);
}

class CalculationScreensTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { verko::testing::TestApplication(); }

    void SetUp() override {
        testsupport::PrepareScreenTest(folder_.Path());
        Program().gTorqueDetail = "on";
    }

    void TearDown() override {
        CloseAll();
        SetProgramFolder({});
        ResetProgramState();
        EXPECT_TRUE(messages.shown.empty()) << messages.shown.front().text;
    }

    static void DeleteClosed() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    static void CloseAll() {
        for (QWidget* window : QApplication::topLevelWidgets()) window->close();
        DeleteClosed();
    }

    template <typename Form>
    Form* Open(int which) {
        ShowCalculationScreen(which);
        auto* form = qobject_cast<Form*>(OpenCalculationScreen());
        EXPECT_NE(form, nullptr);
        return form;
    }

    // The calculation screens shown now.
    static std::vector<QString> ShownScreens() {
        std::vector<QString> names;
        for (QWidget* window : QApplication::topLevelWidgets())
            if (window->isVisible() && qobject_cast<CalculationScreenForm*>(window))
                names.push_back(window->objectName());
        return names;
    }

    testsupport::RecordedServices recorded_;
    services::RecordingMessageService& messages = recorded_.messages;
    int& endRequests = recorded_.endRequests;

  private:
    verko::testing::TempProgramFolder folder_;
};

// ---- Controls and captions ------------------------------------------------------------------

// The caption of a named control or menu entry of a form.
QString Caption(const QWidget& form, const char* name) {
    const QString n = QString::fromLatin1(name);
    if (const auto* menu = form.findChild<QMenu*>(n)) return menu->title();
    if (const auto* action = form.findChild<QAction*>(n)) return action->text();
    if (const auto* label = form.findChild<QLabel*>(n)) return label->text();
    if (const auto* button = form.findChild<QAbstractButton*>(n)) return button->text();
    if (const auto* frame = form.findChild<QGroupBox*>(n)) return frame->title();
    ADD_FAILURE() << "no control " << name << " on " << form.objectName().toStdString();
    return {};
}

struct CaptionRow {
    const char* control;
    int number;
};

// The screen-captions table, one list per screen.
const std::vector<CaptionRow> kResinCaptions = {
    {"mnuFile", 10},
    {"mnuReCom", 12},
    {"mnuReSepa", 13},
    {"mnuScrew", 14},
    {"mnuExit", 15},
    {"mnuIndi", 21},
    {"mnuUnit(0)", 22},
    {"mnuUnit(1)", 23},
    {"mnuUnit(2)", 24},
    {"mnucustmize", 25},
    {"mnuSet", 30},
    {"mnuOilCooler", 31},
    {"mnuOilCoolerType(0)", 32},
    {"mnuOilCoolerType(1)", 33},
    {"mnuOilCoolerType(2)", 34},
    {"mnuCalc", 39},
    {"mnuOptionA", 45},
    {"mnuUSIndi", 309},
    {"mnuSh", 46},
    {"mnuDropPress", 47},
    {"mnuRef", 311},
    {"mnuRSTrq", 53},
    {"mnuSelectModel", 51},
    {"mnuOptionB", 300},
    {"mnuVSetting", 40},
    {"mnuValve(0)", 42},
    {"mnuValve(1)", 43},
    {"mnuValve(2)", 44},
    {"mnuProtect", 307},
    {"mnuEv", 308},
    {"mnuCoeff", 310},
    {"mnuOldSeries", 312},
    {"mnuPsetting", 301},
    {"mnuPerformance(0)", 302},
    {"mnuPerformance(1)", 303},
    {"mnuPerformance(2)", 304},
    {"mnuPerformance(3)", 305},
    {"mnuPerformance(4)", 306},
    {"mnuOperate", 313},
    {"mnuEdition", 315},
    {"mnuCbtn", 316},
    {"mnuManu", 314},
    {"mnuOil", 35},
    {"mnuHelp", 48},
    {"mnuHelpVersionInfo", 52},
    {"lblRef", 60},
    {"fraComp", 61},
    {"lblSeri", 80},
    {"lblCyl", 64},
    {"lblRpm", 65},
    {"lblLoad", 66},
    {"lblSpecial", 93},
    {"cmdCalc", 81},
    {"fraSelect", 86},
    {"lblRquiredRT", 87},
    {"btnSelect(0)", 88},
    {"btnSelect(1)", 89},
    {"lblSelectModel", 90},
    {"lblResult", 68},
    {"lblModel", 69},
    {"lblOc", 82},
    {"lblRT", 70},
    {"lblKW", 71},
    {"cmdPrint", 74},
    {"cmdIndi", 75},
};

const std::vector<CaptionRow> kReComCaptions = {
    {"mnuFile", 10},
    {"mnuResin", 11},
    {"mnuReSepa", 13},
    {"mnuScrew", 14},
    {"mnuExit", 15},
    {"mnuIndi", 21},
    {"mnuUnit(0)", 22},
    {"mnuUnit(1)", 23},
    {"mnuUnit(2)", 24},
    {"mnucustomize", 25},
    {"mnuSet", 30},
    {"mnuOilCooler", 31},
    {"mnuOilCoolerType(0)", 32},
    {"mnuOilCoolerType(1)", 33},
    {"mnuOilCoolerType(2)", 34},
    {"mnuCalc", 39},
    {"mnuOptionA", 45},
    {"mnuUSIndi", 309},
    {"mnuSh", 46},
    {"mnuSideLoad", 38},
    {"mnuGasCooler", 36},
    {"mnuIntCooler", 37},
    {"mnuDropPress", 47},
    {"mnuRef", 311},
    {"mnuRsTrq", 53},
    {"mnuSelectModel", 51},
    {"mnuOptionB", 300},
    {"mnuVSetting", 41},
    {"mnuValve(0)", 50},
    {"mnuValve(1)", 43},
    {"mnuProtect", 307},
    {"mnuEv", 308},
    {"mnuCoeff", 310},
    {"mnuOldSeries", 312},
    {"mnuPSetting", 301},
    {"mnuPerformance(0)", 302},
    {"mnuPerformance(1)", 303},
    {"mnuPerformance(2)", 304},
    {"mnuPerformance(3)", 305},
    {"mnuPerformance(4)", 306},
    {"mnuOperate", 313},
    {"mnuEdition", 315},
    {"mnuCbtn", 316},
    {"mnuManu", 314},
    {"mnuOil", 35},
    {"mnuHelp", 48},
    {"mnuHelpVersionInfo", 52},
    {"lblRef", 60},
    {"fraComp", 61},
    {"lblSeri", 80},
    {"lblCyl", 64},
    {"lblRpm", 65},
    {"lblLoad", 66},
    {"lblSpecial", 93},
    {"cmdCalc", 67},
    {"fraSelect", 86},
    {"lblRquiredRT", 87},
    {"btnSelect(0)", 88},
    {"btnSelect(1)", 89},
    {"lblSelectModel", 90},
    {"lblResult", 68},
    {"lblModel", 69},
    {"lblOc", 82},
    {"lblRT", 70},
    {"lblKW", 71},
    {"lblTm", 72},
    {"lblPm", 73},
    {"cmdPrint", 74},
    {"cmdIndi", 75},
};

const std::vector<CaptionRow> kReSepaCaptions = {
    {"mnuFile", 10},
    {"mnuResin", 11},
    {"mnuReCom", 12},
    {"mnuScrew", 14},
    {"mnuExit", 15},
    {"mnuIndi", 21},
    {"mnuUnit(0)", 22},
    {"mnuUnit(1)", 23},
    {"mnuUnit(2)", 24},
    {"mnucustomize", 25},
    {"mnuSet", 30},
    {"mnuOilCooler", 31},
    {"mnuOilCoolerType(0)", 32},
    {"mnuOilCoolerType(1)", 33},
    {"mnuOilCoolerType(2)", 34},
    {"mnuCalc", 39},
    {"mnuOptionA", 45},
    {"mnuUSIndi", 309},
    {"mnuSh", 46},
    {"mnuSideLoad", 38},
    {"mnuGasCooler", 36},
    {"mnuIntCooler", 37},
    {"mnuDropPress", 47},
    {"mnuRef", 311},
    {"mnuOptionB", 300},
    {"mnuVSetting", 41},
    {"mnuValve(0)", 50},
    {"mnuValve(1)", 43},
    {"mnuProtect", 307},
    {"mnuEv", 308},
    {"mnuCoeff", 310},
    {"mnuOldSeries", 312},
    {"mnuPSetting", 301},
    {"mnuPerformance(0)", 302},
    {"mnuPerformance(1)", 303},
    {"mnuPerformance(2)", 304},
    {"mnuPerformance(3)", 305},
    {"mnuPerformance(4)", 306},
    {"mnuOperate", 313},
    {"mnuEdition", 315},
    {"mnuCbtn", 316},
    {"mnuManu", 314},
    {"mnuOil", 35},
    {"mnuHelp", 48},
    {"mnuHelpVersionInfo", 52},
    {"lblRef", 60},
    {"fraComp", 61},
    {"lblModelH", 62},
    {"lblModelL", 63},
    {"lblSeri", 80},
    {"lblCyl", 64},
    {"lblRpm", 65},
    {"lblLoad", 66},
    {"lblSpecial", 93},
    {"cmdCalc", 67},
    {"lblResult", 68},
    {"lblIndiH(0)", 62},
    {"lblIndiH(1)", 62},
    {"lblIndiL(0)", 63},
    {"lblIndiL(1)", 63},
    {"lblModel", 69},
    {"lblOc", 82},
    {"lblRT", 70},
    {"lblKW", 71},
    {"lblTm", 72},
    {"lblPm", 73},
    {"cmdPrint", 74},
    {"cmdIndi", 75},
};

struct ScreenCase {
    int which;
    const char* form;
    int formCaption;
    const std::vector<CaptionRow>* captions;
    std::int16_t screenCode;
    float te;
    int clientWidth;   // pixels: (outer width - 90 twips) / 15
    int clientHeight;  // pixels: (outer height - 660 twips) / 15
    int cascadeSteps;
};
const ScreenCase kScreens[] = {
    {kSingleStageScreen, "frmResin", 1, &kResinCaptions, 13, -15, 551, 257, 0},
    {kUnitTwoStageScreen, "frmReCom", 2, &kReComCaptions, 11, -25, 552, 255, 1},
    {kCompoundScreen, "frmReSepa", 3, &kReSepaCaptions, 12, -25, 633, 273, 2},
};

void ExpectCaptions(const CalculationScreenForm& form, const ScreenCase& screen, std::string (*text)(int)) {
    EXPECT_EQ(form.windowTitle().toStdString(), text(screen.formCaption));
    for (const CaptionRow& row : *screen.captions)
        EXPECT_EQ(Caption(form, row.control).toStdString(), text(row.number))
            << screen.form << " " << row.control;
}

// Captions no language switch replaces.
void ExpectFixedCaptions(const CalculationScreenForm& form) {
    const bool single = form.objectName() == "frmResin";
    EXPECT_EQ(Caption(form, "mnuOptionC"), QString("特別C"));
    EXPECT_EQ(Caption(form, "mnuOutFormProtect"),
              single ? QString("出力保護形式解除") : QString("出力保護解除"));
    EXPECT_EQ(Caption(form, "mnuInitFile"), single ? QString("初期ﾌｧｲﾙ設定...") : QString("初期設定ﾌｧｲﾙ..."));
    EXPECT_EQ(Caption(form, "lblURpm"), QString(" rpm"));
    EXPECT_EQ(Caption(form, "lblULoad"), QString(" %"));
    EXPECT_EQ(Caption(form, "lblPrs"), QString("p"));
    EXPECT_EQ(Caption(form, "lblEnt"), QString("h"));
}

TEST_F(CalculationScreensTest, TheStartWindowOpensEachScreen) {
    for (const ScreenCase& screen : kScreens) {
        QPointer<frmTarvel> start = new frmTarvel;
        start->show();
        QTest::mouseClick(start->cmdRecip[static_cast<std::size_t>(screen.which)], Qt::LeftButton);
        DeleteClosed();
        ASSERT_NE(OpenCalculationScreen(), nullptr);
        EXPECT_EQ(OpenCalculationScreen()->objectName(), screen.form);
        EXPECT_TRUE(OpenCalculationScreen()->isVisible());
        EXPECT_TRUE(start.isNull() || !start->isVisible()) << "the start window stays open";
        EXPECT_EQ(ShownScreens(), std::vector<QString>{screen.form});
        CloseAll();
    }
}

TEST_F(CalculationScreensTest, LoadShowsTheDefaultPointInItsUnits) {
    const Props props(verko::testing::TestVelmic());
    for (const ScreenCase& screen : kScreens) {
        SCOPED_TRACE(screen.form);
        Program().gTorqueDetail = "on";
        ShowCalculationScreen(screen.which);
        auto* form = qobject_cast<CalculationScreenForm*>(OpenCalculationScreen());
        ASSERT_NE(form, nullptr);
        EXPECT_EQ(Program().gScreenCode, screen.screenCode);
        // The compound screen has no starting-torque window and leaves the setting alone.
        EXPECT_EQ(Program().gTorqueDetail, screen.which == kCompoundScreen ? "on" : "off");

        EXPECT_EQ(form->cboRef->currentText(), "AMMONIA");
        EXPECT_EQ(form->txtTc->text(), "35.0");
        EXPECT_EQ(form->txtTe->text(), screen.te == -15 ? "-15.0" : "-25.0");
        EXPECT_EQ(form->txtSc->text(), QString::fromStdString(FormatValueForUnit(5, "Off", "degC")));
        EXPECT_EQ(form->txtSh->text(), QString::fromStdString(FormatValueForUnit(0, "Off", "degC")));
        const auto pc = static_cast<float>(props.Zpres("AMMONIA", 35));
        const auto pe = static_cast<float>(props.Zpres("AMMONIA", screen.te));
        EXPECT_EQ(form->txtPc->text().toStdString(),
                  FormatValueForUnit(*PressureFromKgfcm2("MPaA", pc), "Off", "MPaA"));
        EXPECT_EQ(form->txtPe->text().toStdString(),
                  FormatValueForUnit(*PressureFromKgfcm2("MPaA", pe), "Off", "MPaA"));
        for (QComboBox* list : {form->cboTc, form->cboTe, form->cboSh, form->cboSc})
            EXPECT_EQ(list->currentText(), "degC");
        EXPECT_EQ(form->cboPc->currentText(), "MPaA");
        EXPECT_EQ(form->cboRT->currentText().toStdString(), App().gCapacityUnit);
        EXPECT_EQ(form->cboKW->currentText(), "kW");
        // Superheat and subcooling at their defaults are green, the rest black.
        EXPECT_EQ(form->txtSc->palette().color(QPalette::Text), QColor(0, 255, 0));
        EXPECT_EQ(form->txtSh->palette().color(QPalette::Text), QColor(0, 255, 0));
        EXPECT_EQ(form->txtTc->palette().color(QPalette::Text), QColor(0, 0, 0));

        if (auto* resin = qobject_cast<frmResin*>(form)) {
            const SingleStageState& s = resin->state;
            EXPECT_EQ(s.Ref, "AMMONIA");
            EXPECT_EQ(s.Tc, 35.0f);
            EXPECT_EQ(s.Te, -15.0f);
            EXPECT_EQ(s.Pc, pc);
            EXPECT_EQ(s.Pe, pe);
            EXPECT_EQ(s.Rpm, 1000.0f);
            EXPECT_EQ(s.Load, 100);
            EXPECT_EQ(s.Seri, resin->cboSeri->currentText().trimmed().toStdString());
            EXPECT_GT(s.Cyl, 0);
            EXPECT_EQ(resin->txtRpm->text().trimmed(), "1000");
            EXPECT_TRUE(resin->fraSelect->isHidden());
            EXPECT_TRUE(resin->Linint->isHidden());
        }
        if (auto* recom = qobject_cast<frmReCom*>(form)) {
            EXPECT_EQ(recom->state.Te, -25.0f);
            EXPECT_EQ(recom->state.Scm, 5.0f);
            EXPECT_EQ(recom->state.Pc, pc);
            EXPECT_EQ(recom->txtScm->text(), QString::fromStdString(FormatValueForUnit(5, "Off", "degC")));
            EXPECT_TRUE(recom->fraSelect->isHidden());
            EXPECT_TRUE(recom->lblTm->isHidden());
            EXPECT_TRUE(recom->lblPm->isHidden());
        }
        if (auto* sepa = qobject_cast<frmReSepa*>(form)) {
            EXPECT_EQ(sepa->state.RpmHigh, 1000.0f);
            EXPECT_EQ(sepa->state.RpmLow, 1000.0f);
            EXPECT_EQ(sepa->state.LoadHigh, 100);
            EXPECT_EQ(sepa->state.SeriHigh, sepa->cboSeriH->currentText().trimmed().toStdString());
            EXPECT_EQ(sepa->state.SeriLow, sepa->cboSeriL->currentText().trimmed().toStdString());
            EXPECT_TRUE(sepa->lblTm->isHidden());
            EXPECT_TRUE(sepa->lblPm->isHidden());
        }
        CloseAll();
    }
}

TEST_F(CalculationScreensTest, ResultStripIsBlankAndDisabledUntilEnabled) {
    auto* resin = Open<frmResin>(kSingleStageScreen);
    ASSERT_NE(resin, nullptr);
    const std::vector<QWidget*> switched = {resin->lblModel, resin->lblOc, resin->lblKW,    resin->cboKW,
                                            resin->lblRT,    resin->cboRT, resin->cmdPrint, resin->cmdIndi};
    for (QLabel* value : {resin->lblModelIndi, resin->lblOcIndi, resin->lblKwIndi, resin->lblRTIndi})
        EXPECT_TRUE(value->text().isEmpty()) << value->objectName().toStdString();
    for (QWidget* control : switched)
        EXPECT_FALSE(control->isEnabled()) << control->objectName().toStdString();
    resin->lblModelIndi->setText("4HA");
    resin->EnableSingleStageResults();
    for (QWidget* control : switched)
        EXPECT_TRUE(control->isEnabled()) << control->objectName().toStdString();
    EXPECT_EQ(resin->lblModelIndi->text(), "4HA") << "enabling leaves the captions";
    resin->ClearSingleStageResults();
    EXPECT_TRUE(resin->lblModelIndi->text().isEmpty());
    EXPECT_FALSE(resin->cmdPrint->isEnabled());
    CloseAll();

    auto* sepa = Open<frmReSepa>(kCompoundScreen);
    ASSERT_NE(sepa, nullptr);
    sepa->EnableCompoundResults();
    sepa->lblPmIndi->setText("0.5");
    QPalette red = sepa->lblPmIndi->palette();
    red.setColor(QPalette::WindowText, Qt::red);
    sepa->lblPmIndi->setPalette(red);
    sepa->ClearCompoundResults();
    for (QWidget* control : std::initializer_list<QWidget*>{
             sepa->lblIndiH[0], sepa->lblIndiH[1], sepa->lblIndiL[0], sepa->lblIndiL[1], sepa->lblTm,
             sepa->cboTm, sepa->lblPm, sepa->cboPm, sepa->cboKW, sepa->cmdIndi})
        EXPECT_FALSE(control->isEnabled()) << control->objectName().toStdString();
    for (QLabel* value :
         {sepa->lblModelIndiH, sepa->lblModelIndiL, sepa->lblOcIndiH, sepa->lblOcIndiL, sepa->lblKwIndiH,
          sepa->lblKwIndiL, sepa->lblRTIndi, sepa->lblTmIndi, sepa->lblPmIndi})
        EXPECT_TRUE(value->text().isEmpty()) << value->objectName().toStdString();
    EXPECT_EQ(sepa->lblPmIndi->palette().color(QPalette::WindowText), QColor(0, 0, 0));
}

// ---- Menu trees ---------------------------------------------------------------------------

struct MenuTree {
    const char* menu;
    std::vector<const char*> entries;  // objectNames in order; separators included
};

std::vector<QString> EntryNames(const QMenu& menu) {
    std::vector<QString> names;
    for (const QAction* action : menu.actions()) names.push_back(action->objectName());
    return names;
}

void ExpectTree(const QMainWindow& form, const std::vector<const char*>& bar,
                const std::vector<MenuTree>& trees) {
    std::vector<QString> barNames;
    for (const QAction* action : form.menuBar()->actions()) barNames.push_back(action->objectName());
    EXPECT_EQ(barNames, std::vector<QString>(bar.begin(), bar.end()));
    for (const MenuTree& tree : trees) {
        const auto* menu = form.findChild<QMenu*>(tree.menu);
        ASSERT_NE(menu, nullptr) << tree.menu;
        EXPECT_EQ(EntryNames(*menu), std::vector<QString>(tree.entries.begin(), tree.entries.end()))
            << tree.menu;
    }
}

const QAction* Entry(const QWidget& form, const char* name) {
    if (const auto* menu = form.findChild<QMenu*>(name)) return menu->menuAction();
    return form.findChild<QAction*>(name);
}

// Design state: (name, visible, enabled, checked). An entry whose window or option is not
// built yet is disabled.
struct EntryState {
    const char* name;
    bool visible;
    bool enabled;
    bool checked;
};

void ExpectStates(const QWidget& form, const std::vector<EntryState>& states) {
    for (const EntryState& s : states) {
        const QAction* entry = Entry(form, s.name);
        ASSERT_NE(entry, nullptr) << s.name;
        EXPECT_EQ(entry->isVisible(), s.visible) << s.name;
        // A hidden entry reports itself disabled; its own state shows once it is shown.
        if (!s.visible) {
            auto* shown = const_cast<QAction*>(entry);
            shown->setVisible(true);
            EXPECT_EQ(entry->isEnabled(), s.enabled) << s.name;
            shown->setVisible(false);
        }
        EXPECT_EQ(entry->isEnabled(), s.visible && s.enabled) << s.name;
        EXPECT_EQ(entry->isChecked(), s.checked) << s.name;
    }
}

TEST_F(CalculationScreensTest, MenuTreesInTheirDesignState) {
    auto* resin = Open<frmResin>(kSingleStageScreen);
    ASSERT_NE(resin, nullptr);
    ExpectTree(
        *resin, {"mnuFile", "mnuIndi", "mnuSet", "mnuOptionA", "mnuOptionB", "mnuOptionC", "mnuHelp"},
        {{"mnuFile", {"mnuReCom", "mnuReSepa", "mnuScrew", "mnuf1", "mnuExit"}},
         {"mnuIndi", {"mnuUnit(0)", "mnuUnit(1)", "mnuUnit(2)", "mnuR1", "mnucustmize"}},
         {"mnuSet", {"mnuOilCooler", "mnuf2", "mnuCalc"}},
         {"mnuOilCooler", {"mnuOilCoolerType(0)", "mnuOilCoolerType(1)", "mnuOilCoolerType(2)"}},
         {"mnuOptionA",
          {"mnuUSIndi", "mnuSh", "mnuDropPress", "mnuRef", "mnuRSTrq", "mnuOptionA1", "mnuSelectModel"}},
         {"mnuOptionB",
          {"mnuVSetting", "mnuProtect", "mnuEv", "mnuCoeff", "mnuOldSeries", "mnuPsetting", "mnuOperate",
           "mnuManu"}},
         {"mnuVSetting", {"mnuValve(0)", "mnuValve(1)", "mnuValve(2)"}},
         {"mnuPsetting",
          {"mnuPerformance(0)", "mnuPerformance(1)", "mnuPerformance(2)", "mnuPerformance(3)",
           "mnuPerformance(4)"}},
         {"mnuOperate", {"mnuEdition", "mnuCbtn"}},
         {"mnuOptionC", {"mnuOil", "mnuOutFormProtect", "mnuF3", "mnuInitFile"}},
         {"mnuHelp", {"mnuHelpVersionInfo"}}});
    ExpectStates(*resin, {{"mnuOptionB", false, true, false},
                          {"mnuOptionC", false, true, false},
                          {"mnuOil", false, false, false},
                          {"mnuSh", true, false, false},
                          {"mnuOilCoolerType(0)", true, false, true},
                          {"mnuOilCoolerType(1)", true, false, false},
                          {"mnuValve(0)", true, false, true},
                          {"mnuValve(2)", true, false, false},
                          {"mnuSelectModel", true, false, false},
                          {"mnuProtect", true, false, false},
                          {"mnuUSIndi", true, true, false},
                          {"mnuUnit(0)", true, true, true},
                          {"mnuEdition", true, true, false},
                          {"mnuCbtn", true, true, false},
                          {"mnuManu", true, true, false}});
    CloseAll();

    auto* recom = Open<frmReCom>(kUnitTwoStageScreen);
    ASSERT_NE(recom, nullptr);
    ExpectTree(*recom, {"mnuFile", "mnuIndi", "mnuSet", "mnuOptionA", "mnuOptionB", "mnuOptionC", "mnuHelp"},
               {{"mnuFile", {"mnuResin", "mnuReSepa", "mnuScrew", "mnuF1", "mnuExit"}},
                {"mnuIndi", {"mnuUnit(0)", "mnuUnit(1)", "mnuUnit(2)", "es", "mnucustomize"}},
                {"mnuSet", {"mnuOilCooler", "mnuF2", "mnuCalc"}},
                {"mnuOptionA",
                 {"mnuUSIndi", "mnuOptionA2", "mnuSh", "mnuSideLoad", "mnuDropPress", "mnuGasCooler",
                  "mnuIntCooler", "mnuRef", "mnuRsTrq", "mnuOptionA1", "mnuSelectModel"}},
                {"mnuOptionB",
                 {"mnuProtect", "mnuEv", "mnuOldSeries", "mnuCoeff", "mnuPSetting", "mnuOperate", "mnuManu"}},
                {"mnuOptionC", {"mnuOil", "mnuOutFormProtect", "mnuVSetting", "mnuF3", "mnuInitFile"}},
                {"mnuVSetting", {"mnuValve(0)", "mnuValve(1)"}},
                {"mnuHelp", {"mnuHelpVersionInfo"}}});
    ExpectStates(*recom, {{"mnuOptionB", false, true, false},
                          {"mnuOptionC", false, true, false},
                          {"mnuOil", false, false, false},
                          {"mnuSh", true, false, false},
                          {"mnuGasCooler", true, false, true},
                          {"mnuIntCooler", true, false, true},
                          {"mnuSideLoad", true, false, false},
                          {"mnuValve(0)", true, false, true},
                          {"mnuValve(1)", true, false, false},
                          {"mnuOilCoolerType(0)", true, false, true}});
    CloseAll();

    auto* sepa = Open<frmReSepa>(kCompoundScreen);
    ASSERT_NE(sepa, nullptr);
    ExpectTree(*sepa, {"mnuFile", "mnuIndi", "mnuSet", "mnuOptionA", "mnuOptionB", "mnuOptionC", "mnuHelp"},
               {{"mnuFile", {"mnuResin", "mnuReCom", "mnuScrew", "mnuF1", "mnuExit"}},
                {"mnuIndi", {"mnuUnit(0)", "mnuUnit(1)", "mnuUnit(2)", "sa", "mnucustomize"}},
                {"mnuSet", {"mnuOilCooler", "mnuF2", "mnuCalc"}},
                {"mnuOptionA",
                 {"mnuUSIndi", "mnuOptionA1", "mnuSh", "mnuSideLoad", "mnuGasCooler", "mnuIntCooler",
                  "mnuDropPress", "mnuRef"}},
                {"mnuOptionB",
                 {"mnuProtect", "mnuOldSeries", "mnuCoeff", "mnuEv", "mnuPSetting", "mnuOperate", "mnuManu"}},
                {"mnuOptionC", {"mnuOil", "mnuOutFormProtect", "mnuVSetting", "mnuF3", "mnuInitFile"}},
                {"mnuVSetting", {"mnuValve(0)", "mnuValve(1)"}},
                {"mnuHelp", {"mnuHelpVersionInfo"}}});
    ExpectStates(*sepa, {{"mnuGasCooler", true, false, true},
                         {"mnuIntCooler", true, false, true},
                         {"mnuValve(0)", true, false, true},
                         {"mnuOptionB", false, true, false}});
    EXPECT_EQ(sepa->findChild<QAction*>("mnuSelectModel"), nullptr);
    EXPECT_EQ(sepa->findChild<QAction*>("mnuRsTrq"), nullptr);
}

TEST_F(CalculationScreensTest, ProgramSettingsShowTheLabelTheMarkAndTheHiddenMenus) {
    App().gShowEdition = -1;
    App().gAutoCalcChecked = -1;
    App().gCustomFlags[1] = -1;
    auto* recom = Open<frmReCom>(kUnitTwoStageScreen);
    ASSERT_NE(recom, nullptr);
    EXPECT_FALSE(recom->lblEdition->isHidden());
    EXPECT_EQ(recom->lblEdition->text(), "JP");
    EXPECT_TRUE(recom->mnuEdition->isChecked());
    EXPECT_TRUE(recom->mnuCbtn->isChecked());
    EXPECT_TRUE(recom->mnuOptionB->menuAction()->isVisible());
    EXPECT_FALSE(recom->mnuOptionC->menuAction()->isVisible());
    CloseAll();

    App().gShowEdition = 1;  // shown, but not as the edition entry's check
    App().gAutoCalcChecked = 0;
    App().gCustomFlags[1] = 0;
    App().gCustomFlags[2] = -1;
    auto* resin = Open<frmResin>(kSingleStageScreen);
    ASSERT_NE(resin, nullptr);
    EXPECT_FALSE(resin->lblEdition->isHidden());
    EXPECT_FALSE(resin->mnuEdition->isChecked());
    EXPECT_FALSE(resin->mnuCbtn->isChecked());
    EXPECT_FALSE(resin->mnuOptionB->menuAction()->isVisible());
    EXPECT_TRUE(resin->mnuOptionC->menuAction()->isVisible());
    // The edition entry toggles the label of this screen only.
    resin->mnuEdition->trigger();
    EXPECT_TRUE(resin->mnuEdition->isChecked());
    resin->mnuEdition->trigger();
    EXPECT_FALSE(resin->mnuEdition->isChecked());
    EXPECT_TRUE(resin->lblEdition->isHidden());
    EXPECT_EQ(App().gShowEdition, 1);
    CloseAll();

    App().gShowEdition = 0;
    auto* sepa = Open<frmReSepa>(kCompoundScreen);
    ASSERT_NE(sepa, nullptr);
    EXPECT_TRUE(sepa->lblEdition->isHidden());
}

TEST_F(CalculationScreensTest, CatalogueWordAndCustomizeUnitSystemAtLoad) {
    struct Case {
        const char* environment;
        const char* customUnits;
        int mode;
        const char* label;
        int units;
        const char* tempUnit;
    };
    const Case cases[] = {
        {"Ejpn_Wjpn_Pusa_Upcg_Lfac", "SI", 1, "UP", 0, "degC"},
        {"Ejpn_Wjpn_Pusa_Upcg_Lfac", "XX", 1, "UP", 2, "F"},
        {"Ejpn_Wjpn_Pxyz_Upcg_Lfac", "XX", 0, "NP", 0, "degC"},
        {"Ejpn_Wjpn_Paus_Upcg_Lfac", "GI", 3, "AP", 1, "degC"},
        {"Ejpn_Wjpn_Peur_Upcg_Lfac", "FI", 2, "EP", 2, "F"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.environment + std::string(" ") + c.customUnits);
        App().gEnvironmentText = c.environment;
        App().gCustomTexts[1] = c.customUnits;
        auto* resin = Open<frmResin>(kSingleStageScreen);
        ASSERT_NE(resin, nullptr);
        for (int i = 0; i < 5; ++i) EXPECT_EQ(resin->mnuPerformance[i]->isChecked(), i == c.mode) << i;
        for (int i = 0; i < 3; ++i) EXPECT_EQ(resin->mnuUnit[i]->isChecked(), i == c.units) << i;
        EXPECT_EQ(resin->lblEdition->text(), c.label);
        EXPECT_EQ(resin->cboTc->currentText(), c.tempUnit);
        EXPECT_EQ(std::string(RegionField(App().gEnvironmentText)), kCatalogueModes[c.mode].regionWord);
        EXPECT_EQ(App().gCustomTexts[1], c.customUnits) << "the load does not write the customize settings";
        CloseAll();
    }
}

TEST_F(CalculationScreensTest, UnitSystemSwitchShowsTheHeldValuesAgain) {
    auto* recom = Open<frmReCom>(kUnitTwoStageScreen);
    ASSERT_NE(recom, nullptr);
    const QString tc = recom->txtTc->text();
    const QString pe = recom->txtPe->text();
    const QString scm = recom->txtScm->text();
    recom->mnuUnit[2]->trigger();
    EXPECT_TRUE(recom->mnuUnit[2]->isChecked());
    EXPECT_FALSE(recom->mnuUnit[0]->isChecked());
    EXPECT_EQ(recom->cboTc->currentText(), "F");
    EXPECT_EQ(recom->cboShm->currentText(), "F");
    EXPECT_EQ(recom->cboPm->currentText(), "PSIA");
    EXPECT_EQ(recom->txtTc->text().toStdString(), FormatValueForUnit(95, "Off", "F"));
    EXPECT_EQ(recom->txtScm->text().toStdString(), FormatValueForUnit(9, "Off", "F"));
    EXPECT_EQ(recom->state.Tc, 35.0f) << "a switch converts for display only";
    recom->mnuUnit[0]->trigger();
    EXPECT_EQ(recom->txtTc->text(), tc);
    EXPECT_EQ(recom->txtPe->text(), pe);
    EXPECT_EQ(recom->txtScm->text(), scm);
    EXPECT_EQ(App().gCustomTexts[1], "SI");
}

// ---- Switching and ending ------------------------------------------------------------------

TEST_F(CalculationScreensTest, FileMenuSwitchesBetweenTheScreens) {
    QPointer<frmResin> resin = Open<frmResin>(kSingleStageScreen);
    ASSERT_FALSE(resin.isNull());
    resin->mnuReCom->trigger();
    DeleteClosed();
    EXPECT_TRUE(resin.isNull()) << "the screen unloads when it hands over";
    QPointer<frmReCom> recom = qobject_cast<frmReCom*>(OpenCalculationScreen());
    ASSERT_FALSE(recom.isNull());
    EXPECT_EQ(ShownScreens(), std::vector<QString>{"frmReCom"});
    EXPECT_EQ(Program().gScreenCode, 11);

    // An option choice does not follow the user to a sibling and back.
    recom->mnuGasCooler->setChecked(false);
    recom->mnuReSepa->trigger();
    DeleteClosed();
    EXPECT_TRUE(recom.isNull());
    QPointer<frmReSepa> sepa = qobject_cast<frmReSepa*>(OpenCalculationScreen());
    ASSERT_FALSE(sepa.isNull());
    EXPECT_EQ(ShownScreens(), std::vector<QString>{"frmReSepa"});
    EXPECT_EQ(Program().gScreenCode, 12);

    sepa->mnuReCom->trigger();
    DeleteClosed();
    recom = qobject_cast<frmReCom*>(OpenCalculationScreen());
    ASSERT_FALSE(recom.isNull());
    EXPECT_TRUE(recom->mnuGasCooler->isChecked());

    recom->mnuResin->trigger();
    DeleteClosed();
    resin = qobject_cast<frmResin*>(OpenCalculationScreen());
    ASSERT_FALSE(resin.isNull());
    EXPECT_EQ(Program().gScreenCode, 13);
    resin->mnuReSepa->trigger();
    DeleteClosed();
    sepa = qobject_cast<frmReSepa*>(OpenCalculationScreen());
    ASSERT_FALSE(sepa.isNull());
    sepa->mnuResin->trigger();
    DeleteClosed();
    EXPECT_EQ(ShownScreens(), std::vector<QString>{"frmResin"});
    EXPECT_EQ(endRequests, 0);
}

TEST_F(CalculationScreensTest, ExitUnloadsTheScreenAndEndsTheProgram) {
    QPointer<frmReSepa> sepa = Open<frmReSepa>(kCompoundScreen);
    ASSERT_FALSE(sepa.isNull());
    sepa->mnuExit->trigger();
    DeleteClosed();
    EXPECT_TRUE(sepa.isNull());
    EXPECT_EQ(endRequests, 1);
}

TEST_F(CalculationScreensTest, ScrewProgramStartEndsThisProgramOnlyWhenItStarted) {
    services::RecordingProgramStartService& starts = recorded_.starts;
    QPointer<frmResin> resin = Open<frmResin>(kSingleStageScreen);
    ASSERT_FALSE(resin.isNull());

    // No screw program in the folder: the screen stays and says why.
    resin->mnuScrew->trigger();
    EXPECT_TRUE(starts.started.empty());
    EXPECT_EQ(endRequests, 0);
    EXPECT_TRUE(resin->isVisible());
    ASSERT_EQ(messages.shown.size(), 1u);
    messages.shown.clear();

    const fs::path screw = ProgramFolder() / "halvik";
    { std::ofstream(screw) << "#!/bin/sh\n"; }
    fs::permissions(screw, fs::perms::owner_all);
    starts.succeed = false;
    resin->mnuScrew->trigger();
    ASSERT_EQ(starts.started.size(), 1u);
    EXPECT_EQ(endRequests, 0);
    EXPECT_EQ(messages.shown.size(), 1u);
    messages.shown.clear();

    starts.succeed = true;
    resin->mnuScrew->trigger();
    ASSERT_EQ(starts.started.size(), 2u);
    EXPECT_EQ(starts.started.back().executable.filename(), "halvik");
    EXPECT_EQ(endRequests, 1);
}

// ---- Captions in both languages -----------------------------------------------------------

TEST_F(CalculationScreensTest, CaptionsFollowTheDisplayLanguage) {
    for (const ScreenCase& screen : kScreens) {
        SCOPED_TRACE(screen.form);
        App().gEnvironmentText = "Ejpn_Wjpn_Pjpn_Upcg_Lfac";
        SelectLanguageFiles();
        ShowCalculationScreen(screen.which);
        auto* form = qobject_cast<CalculationScreenForm*>(OpenCalculationScreen());
        ASSERT_NE(form, nullptr);
        ExpectCaptions(*form, screen, Japanese);
        ExpectFixedCaptions(*form);
        EXPECT_TRUE(form->mnuManu->isEnabled());

        form->mnuUSIndi->trigger();
        EXPECT_EQ(LanguageField(App().gEnvironmentText), "Wusa");
        EXPECT_TRUE(form->mnuUSIndi->isChecked());
        ExpectCaptions(*form, screen, English);
        ExpectFixedCaptions(*form);
        EXPECT_FALSE(form->mnuManu->isEnabled()) << "the explanation notes are Japanese only";

        form->mnuUSIndi->trigger();
        EXPECT_EQ(LanguageField(App().gEnvironmentText), "Wjpn");
        EXPECT_FALSE(form->mnuUSIndi->isChecked());
        ExpectCaptions(*form, screen, Japanese);
        EXPECT_TRUE(form->mnuManu->isEnabled());
        CloseAll();
    }
}

TEST_F(CalculationScreensTest, AScreenLoadedInEnglishDisplayStartsInEnglish) {
    auto* resin = Open<frmResin>(kSingleStageScreen);
    ASSERT_NE(resin, nullptr);
    resin->mnuUSIndi->trigger();
    resin->mnuReCom->trigger();
    DeleteClosed();
    auto* recom = qobject_cast<frmReCom*>(OpenCalculationScreen());
    ASSERT_NE(recom, nullptr);
    EXPECT_EQ(recom->windowTitle().toStdString(), English(2));
    EXPECT_TRUE(recom->mnuUSIndi->isChecked());
    // One click goes back to Japanese.
    recom->mnuUSIndi->trigger();
    EXPECT_EQ(recom->windowTitle().toStdString(), Japanese(2));
}

TEST_F(CalculationScreensTest, OilCoolerTypeLabelsFromTheFlags) {
    auto* sepa = Open<frmReSepa>(kCompoundScreen);
    ASSERT_NE(sepa, nullptr);
    sepa->state.OilCoolerDXHigh = -1;
    sepa->state.OilCoolerWaterHigh = 0;
    sepa->state.OilCoolerDXLow = 0;
    sepa->state.OilCoolerWaterLow = 0;
    sepa->ApplyCompoundCaptions();
    EXPECT_EQ(sepa->lblOcIndiH->text().toStdString(), Japanese(83));
    EXPECT_EQ(sepa->lblOcIndiL->text().toStdString(), Japanese(85));
    sepa->state.OilCoolerDXLow = -1;
    sepa->state.OilCoolerWaterLow = -1;
    sepa->ApplyCompoundCaptions();
    EXPECT_TRUE(sepa->lblOcIndiL->text().isEmpty());
    CloseAll();

    auto* resin = Open<frmResin>(kSingleStageScreen);
    ASSERT_NE(resin, nullptr);
    resin->state.OilCoolerDX = 0;
    resin->state.OilCoolerWater = -1;
    resin->ApplySingleStageCaptions();
    EXPECT_EQ(resin->lblOcIndi->text().toStdString(), Japanese(84));
}

// ---- Cycle sketch ---------------------------------------------------------------------------

// The switched lines of the two-stage sketch, and the table of when they show.
const char* const kSwitchedLines[] = {"linPrs",  "linPrsHgas", "linPrsHint", "linPrsL",
                                      "linConB", "linCongas",  "linExpB",    "linExpC",
                                      "linEvaB", "linInt",     "linPm"};
struct SketchCase {
    const char* what;
    bool gasCooler;
    bool intercooler;
    std::int16_t dx;
    float sideLoad;
    bool lines[11];  // in the order of kSwitchedLines
    bool shmBoxes;
    bool scmBoxes;
    bool results;
};
constexpr bool S = true;
constexpr bool H = false;
const SketchCase kSketchCases[] = {
    // Prs Hgas Hint PrsL ConB Congas ExpB ExpC EvaB Int Pm
    {"neither, water", false, false, 0, 0, {S, H, H, H, H, S, H, S, H, H, H}, false, false, false},
    {"neither, direct expansion",
     false,
     false,
     -1,
     0,
     {H, H, S, S, H, S, H, S, H, S, S},
     false,
     false,
     false},
    {"neither, water with side load",
     false,
     false,
     0,
     1000,
     {H, H, S, S, H, S, H, S, H, S, S},
     false,
     false,
     false},
    {"neither, dx with side load",
     false,
     false,
     -1,
     1000,
     {H, H, S, S, H, S, H, S, H, S, S},
     false,
     false,
     false},
    {"intercooler only", false, true, 0, 0, {H, H, S, S, S, S, S, H, S, S, S}, true, true, true},
    {"gas cooler only", true, false, 0, 0, {H, S, H, S, H, H, H, S, H, S, S}, true, false, true},
    {"gas cooler only, side load",
     true,
     false,
     0,
     1000,
     {H, S, H, S, H, H, H, S, H, S, S},
     true,
     false,
     true},
    {"both", true, true, 0, 0, {H, S, H, S, S, H, S, H, S, S, S}, true, true, true},
    {"both, dx and side load", true, true, -1, 1000, {H, S, H, S, S, H, S, H, S, S, S}, true, true, true},
};

template <typename Form>
void ExpectSketchTable(Form& form) {
    // The design draws both coolers.
    for (std::size_t i = 0; i < std::size(kSwitchedLines); ++i)
        EXPECT_EQ(!form.template findChild<QWidget*>(kSwitchedLines[i])->isHidden(), kSketchCases[7].lines[i])
            << "design " << kSwitchedLines[i];
    for (const SketchCase& c : kSketchCases) {
        SCOPED_TRACE(c.what);
        form.mnuGasCooler->setChecked(c.gasCooler);
        form.mnuIntCooler->setChecked(c.intercooler);
        form.state.SideLoad = c.sideLoad;
        form.txtShm->setText("x");
        form.txtScm->setText("x");
        // Through the screen digit of the screen code, as the option menus call it.
        UpdateCycleDiagram(2.5f, 4.0f, c.dx);
        for (std::size_t i = 0; i < std::size(kSwitchedLines); ++i) {
            const auto* line = form.template findChild<QWidget*>(kSwitchedLines[i]);
            ASSERT_NE(line, nullptr) << kSwitchedLines[i];
            EXPECT_EQ(!line->isHidden(), c.lines[i]) << kSwitchedLines[i];
        }
        EXPECT_EQ(!form.txtShm->isHidden(), c.shmBoxes);
        EXPECT_EQ(!form.cboShm->isHidden(), c.shmBoxes);
        EXPECT_EQ(!form.txtScm->isHidden(), c.scmBoxes);
        EXPECT_EQ(!form.cboScm->isHidden(), c.scmBoxes);
        for (QWidget* result :
             std::initializer_list<QWidget*>{form.lblPmIndi, form.cboPm, form.lblTmIndi, form.cboTm})
            EXPECT_EQ(!result->isHidden(), c.results) << result->objectName().toStdString();
        // A shown box takes the held value; a hidden one keeps its text.
        EXPECT_EQ(form.txtShm->text(), c.shmBoxes ? "2.5" : "x");
        EXPECT_EQ(form.txtScm->text(), c.scmBoxes ? "4" : "x");
    }
}

TEST_F(CalculationScreensTest, TwoStageSketchFollowsTheCoolersOilCoolerAndSideLoad) {
    auto* recom = Open<frmReCom>(kUnitTwoStageScreen);
    ASSERT_NE(recom, nullptr);
    ExpectSketchTable(*recom);
    CloseAll();
    auto* sepa = Open<frmReSepa>(kCompoundScreen);
    ASSERT_NE(sepa, nullptr);
    ExpectSketchTable(*sepa);
}

TEST_F(CalculationScreensTest, SingleStageSketchShowsItsIntermediateLineForDirectExpansionOnly) {
    auto* resin = Open<frmResin>(kSingleStageScreen);
    ASSERT_NE(resin, nullptr);
    EXPECT_EQ(resin->findChild<QWidget*>("Linint"), resin->Linint);
    UpdateCycleDiagram(0, 5, -1);
    EXPECT_FALSE(resin->Linint->isHidden());
    UpdateCycleDiagram(0, 5, 0);
    EXPECT_TRUE(resin->Linint->isHidden());
    // The screen code names the screen: another digit reaches no sketch here.
    Program().gScreenCode = 11;
    UpdateCycleDiagram(0, 5, -1);
    EXPECT_TRUE(resin->Linint->isHidden());
}

// ---- Layout ---------------------------------------------------------------------------------

TEST_F(CalculationScreensTest, SizePlacementAndEveryControlInsideItsParent) {
    for (const ScreenCase& screen : kScreens) {
        SCOPED_TRACE(screen.form);
        ShowCalculationScreen(screen.which);
        auto* form = qobject_cast<CalculationScreenForm*>(OpenCalculationScreen());
        ASSERT_NE(form, nullptr);
        EXPECT_EQ(form->ClientArea()->size(), QSize(screen.clientWidth, screen.clientHeight));
        const services::TwipsPoint expected = services::CascadedPosition(
            services::ScreenSizeTwips(*form), services::OuterSizeTwips(*form), screen.cascadeSteps);
        const services::TwipsPoint at = services::PositionTwips(*form);
        // The window is placed before it is shown, when the window system's frame is not
        // known yet: a few pixels, far below one cascade step (some 200 twips).
        EXPECT_NEAR(at.left, expected.left, 60);
        EXPECT_NEAR(at.top, expected.top, 60);
        for (QWidget* control : form->ClientArea()->findChildren<QWidget*>()) {
            const QWidget* parent = control->parentWidget();
            if (parent != form->ClientArea() && !qobject_cast<const QGroupBox*>(parent)) continue;
            EXPECT_TRUE(parent->rect().contains(control->geometry()))
                << control->objectName().toStdString() << " lies outside "
                << parent->objectName().toStdString();
        }
        CloseAll();
    }
}

}  // namespace
}  // namespace verko::recip
