/*
 * A fixture readies a temporary program folder before each test and afterwards closes the windows,
 * resets the shared program state and fails the test if a recorded message is still listed. Tests
 * open a screen by its code and get it back as its own form type. Its texts are then checked
 * against tables that pair a control name with a text number. That number goes through a function
 * passed in by the caller, so one table serves both languages. Since windows and program state
 * outlive a single test object, each test depends on the clean-up of the one before.
 */
#pragma once
// What the calculation-screen tests share: the fixture with its recording services, the
// captions each screen shows in both languages and the screens to walk through.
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

namespace verko::recip::screentest {

namespace fs = std::filesystem;

// Builds the text expected for number n, so 10 gives "語 10". Captions are compared as UTF-8, which
// is what toStdString returns, so this literal has to be UTF-8 as well.
inline std::string Japanese(int n) {
    return "語 " + std::to_string(n);
}
inline std::string English(int n) {
    return "Text " + std::to_string(n);
}

class CalculationScreensTest : public ::testing::Test {
  protected:
    // Runs once, ahead of the first SetUp, because Qt needs its application object before any
    // widget is created.
    static void SetUpTestSuite() { verko::testing::TestApplication(); }

    void SetUp() override {
        testsupport::PrepareScreenTest(folder_.Path());
        Program().gTorqueDetail = "on";
    }

    // The order matters: windows close while the program folder and state are still in place, and
    // only then are both reset. A test that provokes a message must take it off the list before it
    // ends. front() is safe on an empty list here because the streamed part is evaluated only when
    // the expectation fails.
    void TearDown() override {
        CloseAll();
        SetProgramFolder({});
        ResetProgramState();
        EXPECT_TRUE(messages.shown.empty()) << messages.shown.front().text;
    }

    // deleteLater only posts an event, and no event loop is running between test steps to handle
    // it. Asking for this event type by name delivers it at once; the null receiver means the
    // events of all objects.
    static void DeleteClosed() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    static void CloseAll() {
        // The list is a snapshot, so closing windows does not disturb the loop. Qt defers the
        // deletion of a delete-on-close window, which keeps its pointer usable until DeleteClosed
        // runs afterwards.
        for (QWidget* window : QApplication::topLevelWidgets()) window->close();
        DeleteClosed();
    }

    // The cast yields null when no screen is open or when it is of another class. EXPECT_NE
    // records that but does not stop the test, so the caller can still receive null.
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
        // Hidden windows stay in Qt's list until they are deleted, hence the visibility test; the
        // cast drops menus, message boxes and other windows. Qt promises no order for the list, so
        // do not rely on the order of several names.
        for (QWidget* window : QApplication::topLevelWidgets())
            if (window->isVisible() && qobject_cast<CalculationScreenForm*>(window))
                names.push_back(window->objectName());
        return names;
    }

    testsupport::RecordedServices recorded_;
    // Both references bind to members of recorded_, which therefore has to stay declared above
    // them.
    services::RecordingMessageService& messages = recorded_.messages;
    int& endRequests = recorded_.endRequests;

  private:
    verko::testing::TempProgramFolder folder_;
};

// ---- Controls and captions ------------------------------------------------------------------

// The caption of a named control or menu entry of a form.
inline QString Caption(const QWidget& form, const char* name) {
    // Searches children at any depth, one widget type after another, so the first matching type
    // wins if two share a name. A missing control records a failure and returns an empty text, and
    // the caller carries on.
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
    // The full object name, matched with case; an index such as "(0)" is part of it.
    const char* control;
    int number;
};

// The screen-captions table, one list per screen.
inline const std::vector<CaptionRow> kResinCaptions = {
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

// Not interchangeable with the list above: cmdCalc is 67 here but 81 there, mnuValve(0) is 50
// instead of 42, and some names differ only in spelling, as mnuRsTrq and mnuRSTrq do. Each list
// leaves out the menu entry for its own screen.
inline const std::vector<CaptionRow> kReComCaptions = {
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

// There are no model selection controls here, while numbers 62 and 63 each serve three labels.
inline const std::vector<CaptionRow> kReSepaCaptions = {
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
    // Points to the table instead of copying it, so the rows can be changed in one place.
    const std::vector<CaptionRow>* captions;
    std::int16_t screenCode;
    float te;
    int clientWidth;   // pixels: (outer width - 90 twips) / 15
    int clientHeight;  // pixels: (outer height - 660 twips) / 15
    int cascadeSteps;
};
// Screen codes run 13, 11, 12 and do not follow the row order, so keep them apart from the first
// column. As a size example, 551 pixels corresponds to 551 * 15 + 90 = 8355 twips of outer width.
inline const ScreenCase kScreens[] = {
    {kSingleStageScreen, "frmResin", 1, &kResinCaptions, 13, -15, 551, 257, 0},
    {kUnitTwoStageScreen, "frmReCom", 2, &kReComCaptions, 11, -25, 552, 255, 1},
    {kCompoundScreen, "frmReSepa", 3, &kReSepaCaptions, 12, -25, 633, 273, 2},
};

// Pass Japanese or English as text: cmdCalc on frmResin has number 81, so English expects "Text
// 81". Mismatches do not end the loop, so one run reports every wrong caption, each with its form
// and control name.
inline void ExpectCaptions(const CalculationScreenForm& form, const ScreenCase& screen,
                           std::string (*text)(int)) {
    EXPECT_EQ(form.windowTitle().toStdString(), text(screen.formCaption));
    for (const CaptionRow& row : *screen.captions)
        EXPECT_EQ(Caption(form, row.control).toStdString(), text(row.number))
            << screen.form << " " << row.control;
}

// Captions no language switch replaces.
inline void ExpectFixedCaptions(const CalculationScreenForm& form) {
    // Two of the captions are worded differently on frmResin; the other two screens share one
    // wording.
    const bool single = form.objectName() == "frmResin";
    EXPECT_EQ(Caption(form, "mnuOptionC"), QString("特別C"));
    EXPECT_EQ(Caption(form, "mnuOutFormProtect"),
              single ? QString("出力保護形式解除") : QString("出力保護解除"));
    // The comparison is exact, so the half-width kana here and the leading spaces in the unit
    // labels below must be kept.
    EXPECT_EQ(Caption(form, "mnuInitFile"), single ? QString("初期ﾌｧｲﾙ設定...") : QString("初期設定ﾌｧｲﾙ..."));
    EXPECT_EQ(Caption(form, "lblURpm"), QString(" rpm"));
    EXPECT_EQ(Caption(form, "lblULoad"), QString(" %"));
    EXPECT_EQ(Caption(form, "lblPrs"), QString("p"));
    EXPECT_EQ(Caption(form, "lblEnt"), QString("h"));
}

}  // namespace verko::recip::screentest
