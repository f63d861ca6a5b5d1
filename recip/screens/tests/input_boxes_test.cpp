// The input boxes of the three calculation screens, typed into as a user would: the key
// preview and its filter, commit on Enter and on leaving a box, the change test, the
// order refusals and limit pull-backs with their messages, the colours, the speed boxes
// and the calculator on the speed headings.

#include "recip/calc/qt/input_boxes.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "platform/appdata/customize_file.h"
#include "platform/appdata/settings.h"
#include "platform/appdata/units.h"
#include "platform/appdata/words.h"
#include "platform/forms/form_services.h"
#include "platform/services/message_service.h"
#include "platform/services/twips.h"
#include "platform/testing/program_folder.h"
#include "platform/testing/qt_application.h"
#include "platform/testing/words_files.h"
#include "recip/calc/curves/refrigerant_access.h"
#include "recip/calc/points/screen_state.h"
#include "recip/screens/frmReCom.h"
#include "recip/screens/frmReSepa.h"
#include "recip/screens/frmResin.h"
#include "recip/screens/screens.h"
#include "recip/screens/tests/screen_test_support.h"
#include "recip/shared_layers.h"
#include "refrigerant/testing/test_velmic.h"

namespace verko::recip {
namespace {

namespace fs = std::filesystem;

std::string Msg(int n) {
    return "語 " + std::to_string(n);
}

const QColor kBlack(0, 0, 0);
const QColor kRed(255, 0, 0);
const QColor kGreen(0, 255, 0);
const QColor kBlue(0, 0, 255);

// One screen as the tests use it: its boxes and lists by role and its held values.
struct Screen {
    CalculationScreenForm* form = nullptr;
    QLineEdit* txtTc = nullptr;
    QLineEdit* txtPc = nullptr;
    QLineEdit* txtTe = nullptr;
    QLineEdit* txtPe = nullptr;
    QLineEdit* txtSh = nullptr;
    QLineEdit* txtSc = nullptr;
    QLineEdit* txtShm = nullptr;  // two-stage screens
    QLineEdit* txtScm = nullptr;
    QLineEdit* speedCondensing = nullptr;  // txtRpm, or txtRpmH on frmReSepa
    QLineEdit* speedSuction = nullptr;     // txtRpm, or txtRpmL on frmReSepa
    QPushButton* cmdPrint = nullptr;
    QPushButton* cmdCalc = nullptr;
    QAction* mnuProtect = nullptr;
    QAction* mnuSh = nullptr;
    float* Tc = nullptr;
    float* Te = nullptr;
    float* Pc = nullptr;
    float* Pe = nullptr;
    float* Sc = nullptr;
    float* Sh = nullptr;
    float* ShEvap = nullptr;
    float* Shm = nullptr;
    float* Scm = nullptr;
    float* SuctionDrop = nullptr;
    float* DischargeDrop = nullptr;
    float* RpmCondensing = nullptr;
    float* RpmSuction = nullptr;
    std::string* SeriCondensing = nullptr;
    std::int16_t* CylCondensing = nullptr;
    std::string* SeriSuction = nullptr;
    std::int16_t* CylSuction = nullptr;
    const char* name = "";
    std::function<void()> resetColours;
    // The model the load chose (the condensing-side machine).
    std::string loadedSeries;
    std::int16_t loadedCylinders = 0;

    template <typename T>
    T* Find(const char* objectName) const {
        return form->findChild<T*>(QString::fromLatin1(objectName));
    }
    bool TwoStage() const { return txtShm != nullptr; }
    bool Compound() const { return speedCondensing != speedSuction; }
    // Puts both machines on the same model.
    void SetMachine(const std::string& series, std::int16_t cylinders) const {
        *SeriCondensing = *SeriSuction = series;
        *CylCondensing = *CylSuction = cylinders;
    }
};

template <typename State>
void BindCommon(Screen& s, State& state) {
    s.Tc = &state.Tc;
    s.Te = &state.Te;
    s.Pc = &state.Pc;
    s.Pe = &state.Pe;
    s.Sc = &state.Sc;
    s.Sh = &state.Sh;
    s.ShEvap = &state.ShEvap;
    s.SuctionDrop = &state.SuctionDrop;
    s.DischargeDrop = &state.DischargeDrop;
}

void BindControls(Screen& s) {
    s.txtTc = s.Find<QLineEdit>("txtTc");
    s.txtPc = s.Find<QLineEdit>("txtPc");
    s.txtTe = s.Find<QLineEdit>("txtTe");
    s.txtPe = s.Find<QLineEdit>("txtPe");
    s.txtSh = s.Find<QLineEdit>("txtSh");
    s.txtSc = s.Find<QLineEdit>("txtSc");
    s.cmdPrint = s.Find<QPushButton>("cmdPrint");
    s.cmdCalc = s.Find<QPushButton>("cmdCalc");
    s.mnuProtect = s.Find<QAction>("mnuProtect");
    s.mnuSh = s.Find<QAction>("mnuSh");
}

class InputBoxesTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { verko::testing::TestApplication(); }

    void SetUp() override {
        // Units of the gravitational system: degC and kgf/cm2A, the internal ones.
        testsupport::PrepareScreenTest(folder_.Path(), "GI");
    }

    void TearDown() override {
        for (QWidget* window : QApplication::topLevelWidgets()) window->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        SetProgramFolder({});
        EXPECT_EQ(Shown(), std::vector<std::string>{}) << "messages no test looked at";
    }

    // Opens a screen, active, on the model series HA with 4 cylinders set by hand, or on
    // the model its lists chose at the load (`modelByHand` false).
    Screen Open(int which, bool modelByHand = true) {
        ShowCalculationScreen(which);
        Screen s;
        s.form = qobject_cast<CalculationScreenForm*>(OpenCalculationScreen());
        if (!s.form) {
            ADD_FAILURE() << "no screen " << which;
            return s;
        }
        BindControls(s);
        if (auto* f = qobject_cast<frmResin*>(s.form)) {
            BindCommon(s, f->state);
            s.speedCondensing = s.speedSuction = f->txtRpm;
            s.RpmCondensing = s.RpmSuction = &f->state.Rpm;
            s.SeriCondensing = s.SeriSuction = &f->state.Seri;
            s.CylCondensing = s.CylSuction = &f->state.Cyl;
            s.name = "frmResin";
            s.resetColours = [f] { f->ResetSingleStageInputColours(); };
        } else if (auto* f = qobject_cast<frmReCom*>(s.form)) {
            BindCommon(s, f->state);
            s.speedCondensing = s.speedSuction = f->txtRpm;
            s.RpmCondensing = s.RpmSuction = &f->state.Rpm;
            s.SeriCondensing = s.SeriSuction = &f->state.Seri;
            s.CylCondensing = s.CylSuction = &f->state.Cyl;
            s.txtShm = f->txtShm;
            s.txtScm = f->txtScm;
            s.Shm = &f->state.Shm;
            s.Scm = &f->state.Scm;
            s.name = "frmReCom";
            s.resetColours = [f] { f->ResetUnitTwoStageInputColours(); };
        } else if (auto* f = qobject_cast<frmReSepa*>(s.form)) {
            BindCommon(s, f->state);
            s.speedCondensing = f->txtRpmH;
            s.speedSuction = f->txtRpmL;
            s.RpmCondensing = &f->state.RpmHigh;
            s.RpmSuction = &f->state.RpmLow;
            s.SeriCondensing = &f->state.SeriHigh;
            s.CylCondensing = &f->state.CylHigh;
            s.SeriSuction = &f->state.SeriLow;
            s.CylSuction = &f->state.CylLow;
            s.txtShm = f->txtShm;
            s.txtScm = f->txtScm;
            s.Shm = &f->state.Shm;
            s.Scm = &f->state.Scm;
            s.name = "frmReSepa";
            s.resetColours = [f] { f->ResetCompoundInputColours(); };
        }
        // The limits of one known machine, whatever the first entry of the lists is.
        s.loadedSeries = *s.SeriCondensing;
        s.loadedCylinders = *s.CylCondensing;
        if (modelByHand) s.SetMachine("HA", 4);
        s.form->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(s.form, 2000));
        return s;
    }

    // Focus into the box, its text selected, the keys (none: Backspace), then Enter.
    static void Type(QLineEdit* box, const QString& keys) {
        box->setFocus(Qt::TabFocusReason);
        box->selectAll();
        if (keys.isEmpty()) QTest::keyClick(box, Qt::Key_Backspace);
        QTest::keyClicks(box, keys);
        QTest::keyClick(box, Qt::Key_Return);
    }
    // The same, leaving the box by Tab instead of Enter.
    static void TypeAndTab(QLineEdit* box, const QString& keys) {
        box->setFocus(Qt::TabFocusReason);
        box->selectAll();
        QTest::keyClicks(box, keys);
        QTest::keyClick(box, Qt::Key_Tab);
    }

    // A choice in a list, as a click on its entry makes it.
    static void Choose(QComboBox* list, const QString& text) {
        const int index = list->findText(text);
        ASSERT_GE(index, 0) << text.toStdString();
        list->setCurrentIndex(index);
        emit list->activated(index);
    }
    // The machine whose limits the suction side checks, chosen in its lists: HA with 2
    // cylinders (code 42 on the single-unit two-stage screen, the low stage of the compound
    // screen).
    static void ChooseSuctionMachineHA(const Screen& s) {
        const bool compound = s.Compound();
        Choose(s.Find<QComboBox>(compound ? "cboSeriL" : "cboSeri"), "HA");
        Choose(s.Find<QComboBox>(compound ? "cboCylL" : "cboCyl"), s.TwoStage() && !compound ? "42" : "2");
    }

    // The message texts shown since the last call.
    std::vector<std::string> Shown() {
        std::vector<std::string> texts;
        for (const auto& m : messages.shown) texts.push_back(m.text);
        messages.shown.clear();
        return texts;
    }

    float Zpres(float t) const { return static_cast<float>(props_.Zpres("AMMONIA", t)); }
    float Ztemp(float p) const { return static_cast<float>(props_.Ztemp("AMMONIA", p)); }
    static QString T(float t) {
        return QString::fromStdString(HeldValueText(InputQuantity::kTemperature, t, "degC"));
    }
    static QString P(float p) {
        return QString::fromStdString(HeldValueText(InputQuantity::kPressure, p, "kgf/cm2A"));
    }
    static QString D(float k) {
        return QString::fromStdString(HeldValueText(InputQuantity::kTemperatureDifference, k, "degC"));
    }

    testsupport::RecordedServices recorded_;
    services::RecordingMessageService& messages = recorded_.messages;

  private:
    verko::testing::TempProgramFolder folder_;
    Props props_{verko::testing::TestVelmic()};
};

constexpr int kScreens[] = {kSingleStageScreen, kUnitTwoStageScreen, kCompoundScreen};

QColor Colour(const QWidget* w) {
    return BoxTextColour(*w);
}

// ---- An operating point typed in ------------------------------------------------------------

TEST_F(InputBoxesTest, AnOperatingPointTypedIntoEveryScreenIsHeldAndShownInItsUnits) {
    for (int which : kScreens) {
        Screen s = Open(which);
        SCOPED_TRACE(s.name);
        Type(s.txtTc, "40");
        EXPECT_FLOAT_EQ(*s.Tc, 40);
        EXPECT_EQ(s.txtTc->text(), "40.0");
        EXPECT_FLOAT_EQ(*s.Pc, Zpres(40));
        EXPECT_EQ(s.txtPc->text(), P(Zpres(40)));

        TypeAndTab(s.txtTe, "-20");
        EXPECT_FLOAT_EQ(*s.Te, -20);
        EXPECT_EQ(s.txtTe->text(), "-20.0");
        EXPECT_FLOAT_EQ(*s.Pe, Zpres(-20));

        Type(s.txtPc, "14");
        EXPECT_FLOAT_EQ(*s.Pc, 14);
        EXPECT_EQ(s.txtPc->text(), "14.0");
        EXPECT_FLOAT_EQ(*s.Tc, Ztemp(14));
        EXPECT_EQ(s.txtTc->text(), T(Ztemp(14)));

        Type(s.txtPe, "2.5");
        EXPECT_FLOAT_EQ(*s.Pe, 2.5f);
        EXPECT_FLOAT_EQ(*s.Te, Ztemp(2.5f));

        Type(s.txtSc, "6");
        EXPECT_FLOAT_EQ(*s.Sc, 6);
        EXPECT_EQ(s.txtSc->text(), "6.00");
        Type(s.txtSh, "3");
        EXPECT_FLOAT_EQ(*s.Sh, 3);
        EXPECT_TRUE(s.mnuSh->isEnabled());
        if (s.TwoStage()) {
            Type(s.txtShm, "2");
            EXPECT_FLOAT_EQ(*s.Shm, 2);
            Type(s.txtScm, "4");
            EXPECT_FLOAT_EQ(*s.Scm, 4);
        }
        Type(s.speedCondensing, "1200");
        EXPECT_FLOAT_EQ(*s.RpmCondensing, 1200);
        Type(s.speedSuction, "1100");
        EXPECT_FLOAT_EQ(*s.RpmSuction, 1100);
        if (s.Compound()) {
            EXPECT_FLOAT_EQ(*s.RpmCondensing, 1200);
        }
        // The focus stayed in the box Enter committed.
        EXPECT_TRUE(s.speedSuction->hasFocus());
        EXPECT_EQ(Shown(), std::vector<std::string>{});
        s.form->close();
    }
}

// The boxes read and show the units of their lists.
TEST_F(InputBoxesTest, TheBoxesReadTheUnitsOfTheirLists) {
    Screen s = Open(kSingleStageScreen);
    s.form->mnuUnit_Click(2);  // FI: F, PSIA
    ASSERT_EQ(s.Find<QComboBox>("cboTc")->currentText(), "F");
    Type(s.txtTc, "95");
    EXPECT_FLOAT_EQ(*s.Tc, 35);
    EXPECT_EQ(s.txtTc->text(), "95.0");
    EXPECT_EQ(s.txtPc->text(),
              QString::fromStdString(HeldValueText(InputQuantity::kPressure, Zpres(35), "PSIA")));
    Type(s.txtSc, "18");
    EXPECT_FLOAT_EQ(*s.Sc, 10);
    Type(s.txtPe, "30");
    EXPECT_FLOAT_EQ(*s.Pe, static_cast<float>(*PressureToKgfcm2("PSIA", 30)));
    EXPECT_EQ(s.txtPe->text(), "30.0");
    s.form->mnuUnit_Click(0);  // SI: MPaA
    Type(s.txtPc, "1.6");
    EXPECT_FLOAT_EQ(*s.Pc, static_cast<float>(*PressureToKgfcm2("MPaA", 1.6f)));
    EXPECT_EQ(s.txtPc->text(), "1.60");
}

// ---- The change test -------------------------------------------------------------------------

TEST_F(InputBoxesTest, OnlyAChangedTextIsCommitted) {
    for (int which : kScreens) {
        Screen s = Open(which);
        SCOPED_TRACE(s.name);
        // 35.04 shows as 35.0: typing 35.0 again is no change, so the held value stays.
        *s.Tc = 35.04f;
        s.txtTc->setText("35.0");
        s.txtPc->setText("Pc untouched");
        Type(s.txtTc, "35.0");
        EXPECT_FLOAT_EQ(*s.Tc, 35.04f);
        EXPECT_EQ(s.txtPc->text(), "Pc untouched");
        // Leaving an untouched box does nothing either.
        s.txtTc->setFocus();
        s.cmdCalc->setFocus(Qt::TabFocusReason);
        EXPECT_EQ(s.txtPc->text(), "Pc untouched");
        // 35 where 35.0 is shown is a change: 35 is stored and 35.0 shown.
        Type(s.txtTc, "35");
        EXPECT_FLOAT_EQ(*s.Tc, 35);
        EXPECT_EQ(s.txtTc->text(), "35.0");
        EXPECT_EQ(s.txtPc->text(), P(Zpres(35)));
        // Speed: the number is compared, so " 1000" and "1000.0" are the held 1000.
        *s.RpmSuction = 1000;
        s.speedSuction->setText(" 1000");
        s.cmdPrint->setEnabled(true);
        Type(s.speedSuction, "1000.0");
        EXPECT_TRUE(s.cmdPrint->isEnabled() == false) << "the keys blank the strip";
        s.cmdPrint->setEnabled(true);
        s.speedSuction->setText("1000.0");
        s.cmdCalc->setFocus(Qt::TabFocusReason);
        EXPECT_TRUE(s.cmdPrint->isEnabled()) << "an unchanged speed does not blank the strip again";
        EXPECT_EQ(Shown(), std::vector<std::string>{});
        s.form->close();
    }
}

// Enter commits, and leaving the box afterwards finds nothing changed: one message only.
TEST_F(InputBoxesTest, EnterThenLeavingCommitsOnce) {
    Screen s = Open(kSingleStageScreen);
    const float te = *s.Te;
    Type(s.txtTe, "35");  // at the held Tc
    EXPECT_EQ(Shown(), std::vector<std::string>{Msg(249)});
    EXPECT_EQ(s.txtTe->text(), T(te));
    s.cmdCalc->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(Shown(), std::vector<std::string>{});
    EXPECT_FLOAT_EQ(*s.Te, te);
}

// ---- Order refusals ---------------------------------------------------------------------------

TEST_F(InputBoxesTest, EntriesThatBreakTheOrderOfTheCycleAreRefused) {
    for (int which : kScreens) {
        Screen s = Open(which);
        SCOPED_TRACE(s.name);
        struct Row {
            QLineEdit* box;
            float* held;
            const char* typed;
            int message;
        };
        // Held before each row: Tc 35, Te -15, Pc 13.5, Pe 2.5 - values their boxes show exactly.
        const Row rows[] = {
            {s.txtTc, s.Tc, "-15", 247},                                    // Tc equal to Te
            {s.txtTc, s.Tc, "-20", 247},  {s.txtPc, s.Pc, "2.5", 248},      // Pc equal to Pe
            {s.txtPc, s.Pc, "1", 248},    {s.txtTe, s.Te, "35", 249},       // Te equal to Tc
            {s.txtTe, s.Te, "50", 249},   {s.txtPe, s.Pe, "13.5", 250},     // Pe equal to Pc
            {s.txtPe, s.Pe, "20", 250},   {s.txtTc, s.Tc, "1-2", 253},      // no number
            {s.txtTe, s.Te, "-300", 253}, {s.txtTc, s.Tc, "-273.15", 253},  // at or below absolute zero
            {s.txtTe, s.Te, ".", 253},    {s.txtPe, s.Pe, "", 253},
        };
        for (const Row& r : rows) {
            SCOPED_TRACE(std::string(r.box->objectName().toStdString()) + " " + r.typed);
            *s.Tc = 35, *s.Te = -15, *s.Pc = 13.5f, *s.Pe = 2.5f;
            s.txtTc->setText("35.0");
            s.txtTe->setText("-15.0");
            s.txtPc->setText("13.5");
            s.txtPe->setText("2.50");
            const float before = *r.held;
            const QString text = r.box->text();
            Type(r.box, r.typed);
            EXPECT_EQ(Shown(), std::vector<std::string>{Msg(r.message)});
            EXPECT_EQ(r.box->text(), text);
            EXPECT_FLOAT_EQ(*r.held, before);
        }
        // A refused entry leaves its partner as it was too.
        EXPECT_FLOAT_EQ(*s.Pe, 2.5f);
        EXPECT_FLOAT_EQ(*s.Te, -15);
        s.form->close();
    }
}

// Temperatures whose saturation pressure means nothing - just above absolute zero, or far
// below the refrigerant's range - on every screen, for every refrigerant of its list and the
// model chosen in the lists: refused with message 253 alone, as at absolute zero, the box
// shows the held value again and neither held value moves (before, the suction check pulled
// Te to the far end of its range).
TEST_F(InputBoxesTest, ATemperatureTheRefrigerantCannotWorkWithIsRefusedOnEveryScreen) {
    const auto& temperatures = testsupport::kUnworkableTemperatures;
    for (int which : kScreens) {
        Screen s = Open(which, false);
        SCOPED_TRACE(s.name);
        ChooseSuctionMachineHA(s);
        auto* cboRef = s.Find<QComboBox>("cboRef");
        auto* cboTe = s.Find<QComboBox>("cboTe");
        for (int r = 0; r < cboRef->count(); ++r) {
            const QString refrigerant = cboRef->itemText(r);
            SCOPED_TRACE(refrigerant.toStdString());
            Choose(cboRef, refrigerant);
            Shown();  // a series that does not run the refrigerant says so
            for (const auto& t : temperatures) {
                SCOPED_TRACE(std::string(t.typed) + " " + t.unit);
                Choose(cboTe, QString::fromLatin1(t.unit));
                const float te = *s.Te, pe = *s.Pe;
                const QString teText = s.txtTe->text(), peText = s.txtPe->text();
                Type(s.txtTe, QString::fromLatin1(t.typed));
                EXPECT_EQ(Shown(), std::vector<std::string>{Msg(253)});
                EXPECT_FLOAT_EQ(*s.Te, te);
                EXPECT_FLOAT_EQ(*s.Pe, pe);
                EXPECT_EQ(s.txtTe->text(), teText);
                EXPECT_EQ(s.txtPe->text(), peText);
                EXPECT_NE(Colour(s.txtTe), kRed);
            }
            Choose(cboTe, QStringLiteral("degC"));
        }
        s.form->close();
    }
}

// R22 on HA with 2 cylinders, Te pulled back to its limit: a refused entry there gives its
// one message, the held value again, and nothing turns red.
TEST_F(InputBoxesTest, ARefusalAtAHeldLimitGivesOneMessage) {
    for (int which : kScreens) {
        Screen s = Open(which, false);
        SCOPED_TRACE(s.name);
        ChooseSuctionMachineHA(s);
        Choose(s.Find<QComboBox>("cboRef"), QStringLiteral("R22"));
        Shown();
        Type(s.txtTe, "20");
        ASSERT_EQ(Shown(), std::vector<std::string>{Msg(241)});
        ASSERT_EQ(s.txtTe->text(), "10.4");
        const float te = *s.Te, pe = *s.Pe;
        const QString peText = s.txtPe->text();
        const struct {
            const char* typed;
            int message;
        } entries[] = {{"-273", 253}, {"40", 249}};
        for (const auto& e : entries) {
            SCOPED_TRACE(e.typed);
            Type(s.txtTe, QString::fromLatin1(e.typed));
            EXPECT_EQ(Shown(), std::vector<std::string>{Msg(e.message)});
            EXPECT_EQ(s.txtTe->text(), "10.4");
            EXPECT_EQ(s.txtPe->text(), peText);
            EXPECT_FLOAT_EQ(*s.Te, te);
            EXPECT_FLOAT_EQ(*s.Pe, pe);
            EXPECT_EQ(Colour(s.txtTe), kBlack);
            EXPECT_EQ(Colour(s.txtPe), kBlack);
        }
        s.form->close();
    }
}

// ---- Limits ----------------------------------------------------------------------------------

TEST_F(InputBoxesTest, APressureBeyondItsLimitIsPulledBackUnlessTheProtectionIsReleased) {
    for (int which : kScreens) {
        Screen s = Open(which);
        SCOPED_TRACE(s.name);
        Type(s.txtPc, "25");
        EXPECT_EQ(Shown(), std::vector<std::string>{Msg(240)});
        EXPECT_FLOAT_EQ(*s.Pc, 21.0332f);
        EXPECT_FLOAT_EQ(*s.Tc, Ztemp(21.0332f));
        EXPECT_EQ(s.txtPc->text(), P(21.0332f));
        EXPECT_EQ(s.txtTc->text(), T(Ztemp(21.0332f)));
        EXPECT_EQ(Colour(s.txtPc), kBlack);
        EXPECT_EQ(Colour(s.txtTc), kBlack);

        // With a discharge drop the limit holds for Pc + drop, on a temperature entry too.
        *s.DischargeDrop = 1;
        Type(s.txtTc, "50");
        EXPECT_EQ(Shown(), std::vector<std::string>{Msg(240)});
        EXPECT_FLOAT_EQ(*s.Pc, 20.0332f);
        EXPECT_EQ(Colour(s.txtPc), kBlue) << "the drop is set";
        Type(s.txtPc, "20.5");
        EXPECT_EQ(Shown(), std::vector<std::string>{Msg(240)});
        EXPECT_FLOAT_EQ(*s.Pc, 20.0332f);
        EXPECT_FLOAT_EQ(*s.Tc, Ztemp(20.0332f));
        *s.DischargeDrop = 0;

        Type(s.txtTe, "-60");
        EXPECT_EQ(Shown(), std::vector<std::string>{Msg(241)});
        EXPECT_FLOAT_EQ(*s.Pe, 0.28548947f);
        EXPECT_FLOAT_EQ(*s.Te, Ztemp(0.28548947f));

        // Released: the values stay as typed, red, without a message.
        s.mnuProtect->setChecked(true);
        Type(s.txtPc, "25");
        EXPECT_EQ(Shown(), std::vector<std::string>{});
        EXPECT_FLOAT_EQ(*s.Pc, 25);
        EXPECT_EQ(Colour(s.txtPc), kRed);
        EXPECT_EQ(Colour(s.txtTc), kRed);
        Type(s.txtPe, "0.2");
        EXPECT_FLOAT_EQ(*s.Pe, 0.2f);
        EXPECT_EQ(Colour(s.txtPe), kRed);
        EXPECT_EQ(Colour(s.txtTe), kRed);
        // Red stays until the box or its partner is committed again in range.
        s.mnuProtect->setChecked(false);
        Type(s.txtTc, "35");
        EXPECT_EQ(Colour(s.txtPc), kBlack);
        EXPECT_EQ(Colour(s.txtTc), kBlack);
        EXPECT_EQ(Colour(s.txtPe), kRed);
        EXPECT_EQ(Shown(), std::vector<std::string>{});
        s.form->close();
    }
}

TEST_F(InputBoxesTest, WithoutAChosenModelNoLimitIsChecked) {
    for (int which : kScreens) {
        Screen s = Open(which);
        SCOPED_TRACE(s.name);
        *s.SeriCondensing = "Select";
        *s.CylSuction = 0;
        Type(s.txtPc, "25");
        Type(s.txtTe, "-60");
        Type(s.speedSuction, "3000");
        EXPECT_EQ(Shown(), std::vector<std::string>{});
        EXPECT_FLOAT_EQ(*s.Pc, 25);
        EXPECT_FLOAT_EQ(*s.Te, -60);
        EXPECT_FLOAT_EQ(*s.RpmSuction, 3000);
        s.form->close();
    }
}

// The compound screen checks the condensing side against the high stage and the suction
// side against the low stage.
TEST_F(InputBoxesTest, TheCompoundScreenChecksEachSideWithItsOwnMachine) {
    Screen s = Open(kCompoundScreen);
    *s.SeriCondensing = "K";  // "Pd" 24.0332 with ammonia, speed up to 1800
    Type(s.txtPc, "23");
    EXPECT_EQ(Shown(), std::vector<std::string>{});
    EXPECT_FLOAT_EQ(*s.Pc, 23);
    Type(s.speedCondensing, "1700");
    Type(s.speedSuction, "1700");
    EXPECT_EQ(Shown(), std::vector<std::string>{Msg(242)});
    EXPECT_FLOAT_EQ(*s.RpmCondensing, 1700);
    EXPECT_FLOAT_EQ(*s.RpmSuction, 1450);
    EXPECT_EQ(s.speedSuction->text(), " 1450");
    Type(s.txtPe, "7.5");  // HA low stage: "Ps" at most 7.0332
    EXPECT_EQ(Shown(), std::vector<std::string>{Msg(241)});
    EXPECT_FLOAT_EQ(*s.Pe, 7.0332f);
}

// ---- Speed boxes ------------------------------------------------------------------------------

TEST_F(InputBoxesTest, SpeedLimitsAndTheirRelease) {
    for (int which : kScreens) {
        Screen s = Open(which);
        SCOPED_TRACE(s.name);
        s.form->EnableResults();
        Type(s.speedSuction, "2000");
        EXPECT_EQ(Shown(), std::vector<std::string>{Msg(242)});
        EXPECT_FLOAT_EQ(*s.RpmSuction, 1450);
        EXPECT_EQ(s.speedSuction->text(), " 1450");
        EXPECT_EQ(Colour(s.speedSuction), kBlack);
        EXPECT_FALSE(s.cmdPrint->isEnabled());

        s.mnuProtect->setChecked(true);
        Type(s.speedSuction, "2000");
        EXPECT_EQ(Shown(), std::vector<std::string>{});
        EXPECT_FLOAT_EQ(*s.RpmSuction, 2000);
        EXPECT_EQ(s.speedSuction->text(), "2000");
        EXPECT_EQ(Colour(s.speedSuction), kRed);
        // The input colour reset of the screen takes the red away.
        s.resetColours();
        EXPECT_EQ(Colour(s.speedSuction), kBlack);
        s.form->close();
    }
}

TEST_F(InputBoxesTest, ASpeedThatIsNoNumberIsRefusedOnTheOneMachineScreens) {
    for (int which : {kSingleStageScreen, kUnitTwoStageScreen}) {
        Screen s = Open(which);
        SCOPED_TRACE(s.name);
        ASSERT_FLOAT_EQ(*s.RpmSuction, 1000);
        Type(s.speedSuction, "1-2");
        EXPECT_EQ(Shown(), std::vector<std::string>{Msg(253)});
        EXPECT_EQ(s.speedSuction->text(), " 1000");
        EXPECT_FLOAT_EQ(*s.RpmSuction, 1000);
        // Leaving the box now finds the held speed: nothing more.
        s.cmdCalc->setFocus(Qt::TabFocusReason);
        EXPECT_EQ(Shown(), std::vector<std::string>{});
        s.form->close();
    }
}

TEST_F(InputBoxesTest, TheCompoundScreenReadsTheLeadingNumberOfASpeed) {
    Screen s = Open(kCompoundScreen);
    Type(s.speedSuction, "1-2");  // reads 1: below the minimum of HA
    EXPECT_EQ(Shown(), std::vector<std::string>{Msg(242)});
    EXPECT_FLOAT_EQ(*s.RpmSuction, 650);
    EXPECT_EQ(s.speedSuction->text(), " 650");
    EXPECT_FLOAT_EQ(*s.RpmCondensing, 1000);

    // A failure inside the low-stage commit restores the low-stage box only.
    s.speedCondensing->setText(" 1200");
    *s.RpmCondensing = 1200;
    s.speedSuction->setFocus(Qt::TabFocusReason);
    s.speedSuction->setText("9e99");  // as the calculator could write it
    QTest::keyClick(s.speedSuction, Qt::Key_Return);
    EXPECT_EQ(Shown(), std::vector<std::string>{Msg(253)});
    EXPECT_EQ(s.speedSuction->text(), " 650");
    EXPECT_FLOAT_EQ(*s.RpmSuction, 650);
    EXPECT_EQ(s.speedCondensing->text(), " 1200");
    EXPECT_FLOAT_EQ(*s.RpmCondensing, 1200);
}

// ---- Calculate every time -------------------------------------------------------------------

// While every-time calculation is on, a commit that got past its change test calculates -
// also when it refused the entry; an untouched box and a refused speed text do not.
TEST_F(InputBoxesTest, EveryTimeCalculationFollowsEachCommitThatGotPastTheChangeTest) {
    for (int which : kScreens) {
        Screen s = Open(which);
        SCOPED_TRACE(s.name);
        // A machine the screen can calculate: the two-stage screen's own series.
        if (s.TwoStage() && !s.Compound()) s.SetMachine(s.loadedSeries, s.loadedCylinders);
        App().gAutoCalcChecked = -1;
        s.form->ClearResults();
        s.txtTe->setFocus(Qt::TabFocusReason);
        s.cmdCalc->setFocus(Qt::TabFocusReason);
        EXPECT_TRUE(s.form->lblRTIndi->text().isEmpty()) << "an untouched box calculates nothing";

        Type(s.txtTe, "35");  // at Tc: refused, yet the unchanged point is calculated
        EXPECT_EQ(Shown(), std::vector<std::string>{Msg(249)});
        EXPECT_FALSE(s.form->lblRTIndi->text().isEmpty());
        EXPECT_TRUE(s.cmdPrint->isEnabled());

        Type(s.speedSuction, "1100-2");
        if (s.Compound()) {
            // Read as 1100: a new speed, calculated.
            EXPECT_EQ(Shown(), std::vector<std::string>{});
            EXPECT_FLOAT_EQ(*s.RpmSuction, 1100);
            EXPECT_FALSE(s.form->lblRTIndi->text().isEmpty());
        } else {
            EXPECT_EQ(Shown(), std::vector<std::string>{Msg(253)});
            EXPECT_TRUE(s.form->lblRTIndi->text().isEmpty()) << "a refused speed text calculates nothing";
        }
        App().gAutoCalcChecked = 0;
        s.form->close();
    }
}

// ---- Keys ------------------------------------------------------------------------------------

TEST_F(InputBoxesTest, TheKeyPreviewDropsEveryCharacterButNumberKeysAndBlanksTheResults) {
    for (int which : kScreens) {
        Screen s = Open(which);
        SCOPED_TRACE(s.name);
        s.txtTc->setFocus(Qt::TabFocusReason);
        s.txtTc->setText("");
        s.form->EnableResults();
        QTest::keyClicks(s.txtTc, "a+ E");
        EXPECT_EQ(s.txtTc->text(), "");
        EXPECT_FALSE(s.cmdPrint->isEnabled()) << "a dropped key still blanks the strip";
        QTest::keyClicks(s.txtTc, "1,5");
        EXPECT_EQ(s.txtTc->text(), "1,5");
        QTest::keyClick(s.txtTc, Qt::Key_Backspace);
        QTest::keyClicks(s.txtTc, "2");
        QTest::keyClick(s.txtTc, Qt::Key_Return);
        EXPECT_FLOAT_EQ(*s.Tc, 12) << "a comma separates digit groups";
        EXPECT_EQ(s.txtTc->text(), "12.0");

        // A list takes no typed character: 246, and the list keeps its text. Enter and
        // Backspace type nothing (Enter takes the marked entry of an open list).
        for (QComboBox* list : {s.Find<QComboBox>("cboTc"), s.Find<QComboBox>("cboRef"),
                                s.Find<QComboBox>(s.Compound() ? "cboSeriL" : "cboSeri")}) {
            SCOPED_TRACE(list->objectName().toStdString());
            const QString text = list->currentText();
            list->setFocus(Qt::TabFocusReason);
            QTest::keyClick(list, Qt::Key_5);
            QTest::keyClick(list, Qt::Key_Return);
            QTest::keyClick(list, Qt::Key_Backspace);
            EXPECT_EQ(Shown(), (std::vector<std::string>{Msg(246)}));
            QTest::keyClick(list, Qt::Key_A);  // dropped before the list sees it
            QTest::keyClick(list, Qt::Key_Escape);
            EXPECT_EQ(Shown(), std::vector<std::string>{});
            EXPECT_EQ(list->currentText(), text);
        }
        s.form->close();
    }
}

TEST_F(InputBoxesTest, TabLeavesTheBoxAndCommitsIt) {
    Screen s = Open(kSingleStageScreen);
    TypeAndTab(s.txtTc, "38");
    EXPECT_FLOAT_EQ(*s.Tc, 38);
    EXPECT_FALSE(s.txtTc->hasFocus());
}

// Closing the screen is no commit of the box being edited.
TEST_F(InputBoxesTest, ClosingTheScreenCommitsNothing) {
    Screen s = Open(kSingleStageScreen);
    s.txtTe->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(s.txtTe, "40");
    s.form->close();
    EXPECT_FLOAT_EQ(*s.Te, -15);
}

TEST_F(InputBoxesTest, ABoxSelectsItsWholeTextWhenItGetsTheFocus) {
    Screen s = Open(kCompoundScreen);
    for (QLineEdit* box : {s.txtTc, s.txtPe, s.txtScm, s.speedSuction}) {
        box->setFocus(Qt::TabFocusReason);
        EXPECT_EQ(box->selectedText(), box->text()) << box->objectName().toStdString();
        EXPECT_FALSE(box->text().isEmpty());
    }
}

// ---- Colours ---------------------------------------------------------------------------------

TEST_F(InputBoxesTest, DefaultsShowGreen) {
    for (int which : kScreens) {
        Screen s = Open(which);
        SCOPED_TRACE(s.name);
        EXPECT_EQ(Colour(s.txtSc), kGreen);
        Type(s.txtSc, "5.1");
        EXPECT_EQ(Colour(s.txtSc), kBlack);
        Type(s.txtSc, "5");
        EXPECT_EQ(Colour(s.txtSc), kGreen);
        Type(s.txtSc, "-1");
        EXPECT_EQ(Shown(), std::vector<std::string>{Msg(245)});
        EXPECT_FLOAT_EQ(*s.Sc, 5);
        EXPECT_EQ(s.txtSc->text(), "5.00");

        Type(s.txtSh, "2");
        EXPECT_EQ(Colour(s.txtSh), kBlack);
        EXPECT_TRUE(s.mnuSh->isEnabled());
        Type(s.txtSh, "0");
        EXPECT_EQ(Colour(s.txtSh), kGreen);
        EXPECT_FALSE(s.mnuSh->isEnabled());
        Type(s.txtSh, "-2");
        EXPECT_EQ(Shown(), std::vector<std::string>{Msg(244)});
        if (s.TwoStage()) {
            Type(s.txtShm, "1");
            EXPECT_EQ(Colour(s.txtShm), kBlack);
            Type(s.txtShm, "0");
            EXPECT_EQ(Colour(s.txtShm), kGreen);
            Type(s.txtScm, "4");
            EXPECT_EQ(Colour(s.txtScm), kBlack);
            Type(s.txtScm, "5");
            EXPECT_EQ(Colour(s.txtScm), kGreen);
            Type(s.txtScm, "-3");
            EXPECT_EQ(Shown(), std::vector<std::string>{Msg(245)});
        }
        s.form->close();
    }
}

TEST_F(InputBoxesTest, BlueMarksAnEvaporatorSplitAndAPressureDrop) {
    for (int which : kScreens) {
        Screen s = Open(which);
        SCOPED_TRACE(s.name);
        // 2 K of a 5 K superheat gained in the evaporator, as the split dialog leaves it.
        *s.Sh = 5;
        *s.ShEvap = 2;
        Type(s.txtSh, "4");
        EXPECT_EQ(Colour(s.txtSh), kBlue);
        EXPECT_TRUE(s.mnuSh->isChecked());
        Type(s.txtSh, "1");  // below the evaporator part: the split ends
        EXPECT_FLOAT_EQ(*s.ShEvap, 0);
        EXPECT_EQ(Colour(s.txtSh), kBlack);
        EXPECT_FALSE(s.mnuSh->isChecked());

        *s.SuctionDrop = 0.1f;
        Type(s.txtTe, "-20");
        EXPECT_EQ(Colour(s.txtPe), kBlue);
        EXPECT_EQ(Colour(s.txtTe), kBlack);
        EXPECT_EQ(Colour(s.txtPc), kBlack);
        s.mnuProtect->setChecked(true);
        Type(s.txtTc, "60");
        EXPECT_EQ(Colour(s.txtPc), kRed);
        s.resetColours();
        EXPECT_EQ(Colour(s.txtPc), kBlack);
        EXPECT_EQ(Colour(s.txtTc), kBlack);
        EXPECT_EQ(Colour(s.txtPe), kBlue) << "the reset keeps the mark of the suction drop";
        EXPECT_EQ(Colour(s.txtSc), kGreen) << "the reset leaves the default colours";
        s.form->close();
    }
}

// ---- Calculator on the speed heading ---------------------------------------------------------

TEST_F(InputBoxesTest, TheSpeedHeadingOpensTheCalculatorAtTheBoxAndCommits) {
    for (int which : kScreens) {
        Screen s = Open(which);
        SCOPED_TRACE(s.name);
        QWidget* heading = s.Find<QLabel>(s.Compound() ? "lblModelL" : "lblRpm");
        QWidget* frame = s.Find<QWidget>("fraComp");
        float left = -1, top = -1;
        std::string seen;
        recorded_.calculator = [&] {
            left = App().gCalculatorLeft;
            top = App().gCalculatorTop;
            seen = App().gCalculatorText;
            App().gCalculatorText = "1300";
        };
        QTest::mouseDClick(heading, Qt::LeftButton);
        EXPECT_EQ(seen, " 1000");
        const QLineEdit* box = s.speedSuction;
        EXPECT_FLOAT_EQ(left, 15.0f * (s.form->x() + frame->x() + box->x() + box->width()));
        EXPECT_FLOAT_EQ(top, 15.0f * (s.form->y() + frame->y() + box->y()));
        EXPECT_FLOAT_EQ(*s.RpmSuction, 1300);
        EXPECT_EQ(s.speedSuction->text(), "1300");
        // The calculator answering with the held speed: the commit ends at its change test.
        s.form->EnableResults();
        recorded_.calculator = [] { App().gCalculatorText = "1300.0"; };
        QTest::mouseDClick(heading, Qt::LeftButton);
        EXPECT_TRUE(s.cmdPrint->isEnabled());
        EXPECT_EQ(Shown(), std::vector<std::string>{});
        s.form->close();
    }
}

}  // namespace
}  // namespace verko::recip
