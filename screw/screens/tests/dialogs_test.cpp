// The option dialogs opened from the screens' menus as a user opens them: values typed,
// OK stores them, Cancel leaves every held value as it was.

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <algorithm>
#include <array>
#include <functional>
#include <vector>

#include "platform/appdata/customize_file.h"
#include "platform/appdata/service_passwords.h"
#include "platform/testing/text_fits.h"
#include "screw/calc/calc_error.h"
#include "screw/calc/model_codes.h"
#include "screw/calc/units.h"
#include "screw/calc/velmic_calls.h"
#include "screw/screens/calc_screen.h"
#include "screw/screens/dialogs/frmAnyVi.h"
#include "screw/screens/dialogs/frmCustomize.h"
#include "screw/screens/dialogs/frmOil.h"
#include "screw/screens/dialogs/frmOilCooler.h"
#include "screw/screens/dialogs/frmOptionFactor.h"
#include "screw/screens/dialogs/frmPassword.h"
#include "screw/screens/dialogs/frmQKDini.h"
#include "screw/screens/dialogs/frmRotor.h"
#include "screw/screens/dialogs/frmSideLoad.h"
#include "screw/screens/dialogs/frmSuperHeat.h"
#include "screw/screens/dialogs/frmVersion.h"
#include "screw/screens/frmCalc.h"
#include "screw/screens/frmStart.h"
#include "screw/screens/screen_rules.h"
#include "screw/screens/startup.h"
#include "screw/screens/tests/screw_screen_fixture.h"

namespace verko::screw::testing {
namespace {

class DialogsTest : public ScrewScreenTest {
  protected:
    // Triggers a menu entry of the screen and runs `use` on the modal dialog it opens.
    template <typename Dialog>
    void FromMenu(CalcScreen* screen, const char* entry, const std::function<void(Dialog&)>& use) {
        bool seen = false;
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr) << entry;
            seen = true;
            use(*dialog);
            if (dialog->isVisible()) dialog->reject();
        });
        QAction* item = screen->findChild<QAction*>(QString::fromLatin1(entry));
        ASSERT_NE(item, nullptr) << entry;
        ASSERT_TRUE(item->isEnabled()) << entry;
        item->trigger();
        EXPECT_TRUE(seen) << entry;
    }
    static void Type(QLineEdit* box, const QString& text) {
        box->setFocus();
        box->selectAll();
        QTest::keyClicks(box, text);
    }
};

// Every frame of every dialog shows its caption in both languages, and every button, option
// and check box shown has a text: over each screen, as the calculation kind decides which
// frames are captioned.
TEST_F(DialogsTest, EveryDialogShowsTheCaptionsOfItsFrames) {
    struct FrameCaption {
        const char* name;
        std::int16_t byKind[3];  // caption number on the screen of kind 1, 2, 3; 0 none
    };
    constexpr FrameCaption kFrames[] = {
        {"fraTemp", {6, 6, 6}},        {"fraPress", {7, 7, 7}},        {"fraProp", {183, 183, 183}},
        {"fraFactor(0)", {43, 43, 0}}, {"fraFactor(1)", {42, 42, 42}}, {"fraUnit", {176, 176, 176}},
        {"fraFrequency", {8, 8, 8}},   {"fraRotor(0)", {0, 43, 0}},    {"fraRotor(1)", {42, 42, 42}},
        {"fraKeisiki", {3, 3, 3}},     {"fraMotor", {4, 4, 4}},        {"fraJacket", {5, 5, 5}},
        {"fraVer", {0, 0, 0}},
    };
    const auto check = [&](QDialog& d, std::int16_t kind) {
        SCOPED_TRACE(d.objectName().toStdString());
        for (QGroupBox* frame : d.findChildren<QGroupBox*>()) {
            if (!frame->isVisibleTo(&d)) continue;
            const auto known = std::find_if(
                std::begin(kFrames), std::end(kFrames),
                [&](const FrameCaption& f) { return frame->objectName() == QLatin1String(f.name); });
            ASSERT_NE(known, std::end(kFrames)) << frame->objectName().toStdString();
            const std::int16_t caption = known->byKind[kind - 1];
            const std::string text = caption ? CaptionText(State(), caption) : std::string();
            EXPECT_EQ(frame->title().toStdString(), text) << known->name;
            if (caption) {
                EXPECT_TRUE(!text.empty() && text != "?") << known->name;
            }
        }
        for (QAbstractButton* button : d.findChildren<QAbstractButton*>()) {
            if (button->isVisibleTo(&d)) {
                EXPECT_FALSE(button->text().isEmpty()) << button->objectName().toStdString();
            }
        }
    };
    for (const std::int16_t kind : {3, 1, 2}) {
        for (const char* language : {"Wjpn", "Wusa"}) {
            SCOPED_TRACE(std::string(language) + " kind " + std::to_string(kind));
            CalcScreen* screen = Open(kind);
            ASSERT_NE(screen, nullptr);
            ScrewState& s = State();
            s.gEnvLine.replace(5, 4, language);
            MenuEntryModel sideLoad;
            ServiceMenusModel menus;
            {  // the dialogs go before the screen that parents them
                frmOil oil(s, screen);
                frmOilCooler cooler(s, screen);
                frmOptionFactor factor(s, screen);
                frmDropPress drop(s, screen, "MPaA", "MPaA");
                frmSuperHeat superheat(s, screen, "K");
                frmSideLoad side(s, screen, sideLoad);
                frmCustomize customize(s, screen, true, true);
                frmAnyVi vi(s, screen, nullptr);
                frmRotor rotor(s, screen);
                frmPassword password(s, screen, s.gSeriesH, menus);
                frmOptionClear clear(s, screen, menus, nullptr);
                frmQKDini package(s, screen);
                frmVersion version(s, screen);
                frmCalc loop(s, screen);
                for (QDialog* d : std::initializer_list<QDialog*>{&oil, &cooler, &factor, &drop, &superheat,
                                                                  &side, &customize, &vi, &rotor, &password,
                                                                  &clear, &package, &version, &loop})
                    check(*d, kind);
            }
            screen->close();
            QApplication::processEvents();
        }
    }
}

TEST_F(DialogsTest, OilDialogOkStoresTypedValuesCancelNone) {
    for (const bool ok : {true, false}) {
        CalcScreen* screen = Open(3);
        ASSERT_NE(screen, nullptr);
        ScrewState& s = State();
        const double toil = s.gToil, dpoil = s.gDPoil, heat = s.gOilSpecHeat;
        double typedDPoil = 0;
        FromMenu<frmOil>(screen, "mnuOil", [&](frmOil& d) {
            EXPECT_EQ(d.windowTitle().toStdString(), CaptionText(s, 67));
            Type(d.controls.Get<QLineEdit>("txtdPoil"), QStringLiteral("0.2"));
            Type(d.controls.Get<QLineEdit>("txtProp(0)"), QStringLiteral("abc"));
            EXPECT_FALSE(d.controls["cmdOil(0)"]->isEnabled()) << "a red box locks OK";
            Type(d.controls.Get<QLineEdit>("txtProp(0)"), QStringLiteral("0.5"));
            EXPECT_TRUE(d.controls["cmdOil(0)"]->isEnabled());
            EXPECT_DOUBLE_EQ(d.Model().mDPoil, PressureFromInput(PressureUnitOfSystem(s), 0.2));
            QTest::mouseClick(d.controls.Get<QPushButton>(ok ? "cmdOil(0)" : "cmdOil(1)"), Qt::LeftButton);
            if (ok) typedDPoil = s.gDPoil;
        });
        const std::string unit = PressureUnitOfSystem(s);
        if (ok) {
            EXPECT_DOUBLE_EQ(typedDPoil, PressureFromInput(unit, 0.2));
            EXPECT_DOUBLE_EQ(s.gOilSpecHeat, SpecHeatFromInput(SpecHeatUnitOfSystem(s), 0.5));
            EXPECT_DOUBLE_EQ(s.gPoil, s.gDPoil + s.gPd);
        } else {
            EXPECT_EQ(s.gDPoil, dpoil);
            EXPECT_EQ(s.gOilSpecHeat, heat);
        }
        EXPECT_EQ(s.gToil, toil) << "ok " << ok;
        screen->close();
        QApplication::processEvents();
    }
}

// Each row of the oil dialog reads as one line: its caption stands level with the unit list
// and the box beside it (their middles within a pixel), in both languages.
TEST_F(DialogsTest, OilDialogRowCaptionsStandLevelWithTheirBoxes) {
    const std::vector<std::array<const char*, 3>> rows = {{"lblToil", "cboToil", "txtToil"},
                                                          {"lblPoil", "cboPoil", "txtPoil"},
                                                          {"lbldPoil", "cbodPoil", "txtdPoil"},
                                                          {"lblProp(0)", "cboProp(0)", "txtProp(0)"},
                                                          {"lblProp(1)", "cboProp(1)", "txtProp(1)"}};
    for (const char* language : {"Wjpn", "Wusa"}) {
        CalcScreen* screen = Open(3);
        ASSERT_NE(screen, nullptr);
        State().gEnvLine.replace(5, 4, language);
        {
            frmOil d(State(), screen);
            d.show();
            QApplication::processEvents();
            verko::testing::ExpectTextsFit(d, language);
            for (const auto& [label, combo, box] : rows) {
                const int caption =
                    verko::testing::CaptionTextRect(*d.controls.Get<QLabel>(label)).center().y();
                for (const char* beside : {combo, box})
                    EXPECT_NEAR(caption, d.controls[beside]->geometry().center().y(), 1)
                        << language << " " << label << " beside " << beside;
            }
        }
        screen->close();
        QApplication::processEvents();
    }
}

TEST_F(DialogsTest, FactorDialogTicksItsMenuEntryOnOkOnly) {
    for (const bool ok : {true, false}) {
        CalcScreen* screen = Open(1);
        ASSERT_NE(screen, nullptr);
        ScrewState& s = State();
        FromMenu<frmOptionFactor>(screen, "mnuKeisuu", [&](frmOptionFactor& d) {
            EXPECT_TRUE(d.controls["fraFactor(1)"]->isVisibleTo(&d));
            EXPECT_FALSE(d.controls["chkFactor"]->isEnabled());
            Type(d.controls.Get<QLineEdit>("txtBKWFL"), QStringLiteral("5"));
            EXPECT_TRUE(d.controls["chkFactor"]->isEnabled());
            QTest::mouseClick(d.controls.Get<QPushButton>(ok ? "cmdFactor(0)" : "cmdFactor(1)"),
                              Qt::LeftButton);
        });
        EXPECT_NEAR(s.gPowerFactorL, ok ? 1.05 : 1.0, 1e-6);
        EXPECT_EQ(screen->findChild<QAction*>(QStringLiteral("mnuKeisuu"))->isChecked(), ok);
        screen->close();
        QApplication::processEvents();
    }
}

TEST_F(DialogsTest, DropDialogShowsTheScreensUnitsAndStoresOnOk) {
    for (const bool ok : {true, false}) {
        CalcScreen* screen = Open(3);
        ASSERT_NE(screen, nullptr);
        ScrewState& s = State();
        const std::string unit =
            screen->findChild<QComboBox*>(QStringLiteral("cboPs"))->currentText().toStdString();
        FromMenu<frmDropPress>(screen, "mnuDropPress", [&](frmDropPress& d) {
            EXPECT_EQ(d.controls["lblDrPsUnit"]->property("text").toString().toStdString(), unit);
            Type(d.controls.Get<QLineEdit>("txtDrPs"), QStringLiteral("0.01"));
            QTest::mouseClick(d.controls.Get<QPushButton>(ok ? "cmdAction(0)" : "cmdAction(1)"),
                              Qt::LeftButton);
        });
        EXPECT_DOUBLE_EQ(s.gDropSuction, ok ? PressureFromInput(unit, 0.01) : 0.0);
        EXPECT_EQ(s.gDropDischarge, 0.0);
        screen->close();
        QApplication::processEvents();
    }
}

TEST_F(DialogsTest, OilCoolerDialogSwitchesTheMethodOnOkOnly) {
    for (const bool ok : {true, false}) {
        CalcScreen* screen = Open(3);
        ASSERT_NE(screen, nullptr);
        ScrewState& s = State();
        FromMenu<frmOilCooler>(screen, "mnuOilCooler", [&](frmOilCooler& d) {
            EXPECT_TRUE(d.optOilCooler[0]->isChecked());
            EXPECT_TRUE(d.optOilCooler[3]->isVisibleTo(&d));
            d.optOilCooler[1]->click();
            EXPECT_FALSE(d.controls["txtShh"]->isEnabled());
            QTest::mouseClick(d.controls.Get<QPushButton>(ok ? "cmdOilCooler(0)" : "cmdOilCooler(1)"),
                              Qt::LeftButton);
        });
        EXPECT_EQ(s.gOilCoolW, ok ? "N" : "Y");
        EXPECT_EQ(s.gOilCoolT, ok ? "Y" : "N");
        screen->close();
        QApplication::processEvents();
    }
}

TEST_F(DialogsTest, SuperheatDialogStoresOnOkAndTicksItsEntry) {
    for (const bool ok : {true, false}) {
        CalcScreen* screen = Open(3);
        ASSERT_NE(screen, nullptr);
        ScrewState& s = State();
        const std::string unit =
            screen->findChild<QComboBox*>(QStringLiteral("cboSh"))->currentText().toStdString();
        // A suction superheat as after its commit: the entry is offered.
        s.gSh = 5;
        screen->findChild<QAction*>(QStringLiteral("mnuSh"))->setEnabled(true);
        FromMenu<frmSuperHeat>(screen, "mnuSh", [&](frmSuperHeat& d) {
            EXPECT_FALSE(d.controls["txtSh"]->isEnabled());
            d.optSh[1]->click();
            EXPECT_TRUE(d.controls["txtSh"]->isEnabled());
            Type(d.controls.Get<QLineEdit>("txtSh"), QStringLiteral("1"));
            QTest::mouseClick(d.controls.Get<QPushButton>(ok ? "cmdSh(0)" : "cmdSh(1)"), Qt::LeftButton);
        });
        EXPECT_EQ(s.gShAddedOn, ok ? "Y" : "N");
        EXPECT_DOUBLE_EQ(s.gShAdded, ok ? TempDiffFromInput(unit, 1) : 0.0);
        EXPECT_EQ(screen->findChild<QAction*>(QStringLiteral("mnuSh"))->isChecked(), ok);
        screen->close();
        QApplication::processEvents();
    }
}

TEST_F(DialogsTest, SideLoadDialogStoresAndTicksOnOkOnly) {
    for (const bool ok : {true, false}) {
        CalcScreen* screen = Open(3);
        ASSERT_NE(screen, nullptr);
        ScrewState& s = State();
        std::string unit;
        FromMenu<frmSideLoad>(screen, "mnuSL", [&](frmSideLoad& d) {
            unit = d.controls.Get<QComboBox>("cboSL")->currentText().toStdString();
            Type(d.controls.Get<QLineEdit>("txtSL"), QStringLiteral("10"));
            QTest::mouseClick(d.controls.Get<QPushButton>(ok ? "cmdSL(0)" : "cmdSL(1)"), Qt::LeftButton);
        });
        EXPECT_DOUBLE_EQ(s.gPortLoad, ok ? CapacityFromInput(unit, 10) : 0.0);
        EXPECT_EQ(screen->findChild<QAction*>(QStringLiteral("mnuSL"))->isChecked(), ok);
        screen->close();
        QApplication::processEvents();
    }
}

// OK rewrites datascus.dat with the new unit system and speed and every other line as it
// was (the reciprocating program's lines and the screw program's numbers); Cancel leaves
// the file's bytes alone.
TEST_F(DialogsTest, CustomizeWritesTheWholeFileOnOkOnly) {
    appdata::CustomizeSettings before = appdata::DefaultCustomizeSettings(appdata::CustomizeReader::kScrew);
    before.flags[2] = -1;
    before.flags[7] = -1;
    before.values[1] = 15;
    before.values[4] = 2.5;
    const std::string original = appdata::FormatCustomizeFile(before);
    for (const bool ok : {true, false}) {
        WriteFile("datascus.dat", original);
        CalcScreen* screen = Open(3);
        ASSERT_NE(screen, nullptr);
        const std::string unitSystem = State().gUnitSystem;
        FromMenu<frmCustomize>(screen, "mnuCustomize", [&](frmCustomize& d) {
            EXPECT_TRUE(d.optUnit[0]->isChecked());
            EXPECT_TRUE(d.optFrequency[0]->isChecked());
            EXPECT_TRUE(d.chkItem[1]->isChecked());
            EXPECT_FALSE(d.chkItem[3]->isVisibleTo(&d));
            d.optUnit[1]->click();
            d.optFrequency[1]->click();
            d.chkItem[2]->click();
            QTest::mouseClick(d.controls.Get<QPushButton>(ok ? "cmdCustomize(0)" : "cmdCustomize(1)"),
                              Qt::LeftButton);
        });
        appdata::CustomizeSettings after = before;
        after.texts[1] = "GI";
        after.texts[2] = "3550";
        after.flags[3] = -1;
        EXPECT_EQ(ReadFile("datascus.dat"), ok ? appdata::FormatCustomizeFile(after) : original);
        EXPECT_EQ(State().gUnitSystem, unitSystem) << "the open screen keeps its units";
        screen->close();
        QApplication::processEvents();
    }
}

// The reciprocating program's change made while this program runs (the FI units and option
// menu B at start) stays when OK is pressed here: the file is read again and only what
// this dialog changed (60 Hz) is changed in it.
TEST_F(DialogsTest, CustomizeOkKeepsWhatTheOtherProgramChangedSinceTheStart) {
    appdata::CustomizeSettings start = appdata::DefaultCustomizeSettings(appdata::CustomizeReader::kScrew);
    start.values[4] = 2.5;
    WriteFile("datascus.dat", appdata::FormatCustomizeFile(start));
    ReadUnitSpeedFile(State());  // this program's start copy
    CalcScreen* screen = Open(3);
    ASSERT_NE(screen, nullptr);
    appdata::CustomizeSettings theirs = start;
    theirs.texts[1] = "FI";
    theirs.flags[1] = -1;
    WriteFile("datascus.dat", appdata::FormatCustomizeFile(theirs));

    FromMenu<frmCustomize>(screen, "mnuCustomize", [&](frmCustomize& d) {
        d.optFrequency[1]->click();
        QTest::mouseClick(d.controls.Get<QPushButton>("cmdCustomize(0)"), Qt::LeftButton);
    });
    appdata::CustomizeSettings expected = theirs;
    expected.texts[2] = "3550";
    EXPECT_EQ(ReadFile("datascus.dat"), appdata::FormatCustomizeFile(expected));
    EXPECT_EQ(State().gCustomTexts[2], "3550");
    EXPECT_TRUE(messages.shown.empty());
}

// Picks model rows of an outline until `wanted` holds for the decoded stage.
bool PickUntil(QTreeWidget* tree, const std::function<bool(const ScrewState&)>& wanted) {
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        for (int j = 0; j < tree->topLevelItem(i)->childCount(); ++j) {
            tree->setCurrentItem(tree->topLevelItem(i)->child(j));
            QTest::keyClick(tree, Qt::Key_Return);
            if (wanted(State())) return true;
        }
    return false;
}

// Points with a side port, reached as a user reaches them on the single-stage screen: the
// model picked in the outline, the refrigerant picked (its oil temperature follows), the port
// options set in their dialogs, the point typed. Each ends in the calculation of its last step.
class SidePortPointsTest : public DialogsTest {
  protected:
    struct Point {
        const char* series;
        const char* ref;
        double tc, te;
        const char* load = nullptr;      // typed load in %, nullptr: 100 %
        double sideLoad = 0;             // kcal/h
        const char* evFactor = nullptr;  // typed efficiency correction in %
        const char* row = nullptr;       // the outline row picked, nullptr: the series' 160L-M
    };

    // Calculates the point; the results box, or "" when the calculation was refused.
    std::string Calculate(const Point& p) {
        screen_ = Open(3);
        if (!screen_) return "";
        ScrewState& s = State();
        if (p.row) {
            QTreeWidget* tree = screen_->Outline(0);
            const QList<QTreeWidgetItem*> rows =
                tree->findItems(QString::fromLatin1(p.row), Qt::MatchExactly | Qt::MatchRecursive);
            EXPECT_EQ(rows.size(), 1) << p.row;
            if (rows.empty()) return "";
            tree->setCurrentItem(rows[0]);
            QTest::keyClick(tree, Qt::Key_Return);
            EXPECT_EQ(s.gSeriesH, p.series);
        } else if (s.gSeriesH != p.series) {
            EXPECT_TRUE(PickUntil(screen_->Outline(0), [&](const ScrewState& st) {
                return st.gSeriesH == p.series && st.gSizeH == "160" && st.gVariantH == "L     " &&
                       st.gPortH == "M  ";
            }));
        }
        QComboBox* ref = screen_->Combo("cboRef");
        if (s.gRef != p.ref) ref->setCurrentIndex(ref->findText(QString::fromLatin1(p.ref)));
        FromMenu<frmOilCooler>(screen_, "mnuOilCooler", [](frmOilCooler& d) {
            d.optOilCooler[2]->click();
            QTest::mouseClick(d.controls.Get<QPushButton>("cmdOilCooler(0)"), Qt::LeftButton);
        });
        if (p.evFactor)
            FromMenu<frmOptionFactor>(screen_, "mnuKeisuu", [&](frmOptionFactor& d) {
                Type(d.controls.Get<QLineEdit>("txtEvFH"), QString::fromLatin1(p.evFactor));
                QTest::mouseClick(d.controls.Get<QPushButton>("cmdFactor(0)"), Qt::LeftButton);
            });
        if (p.load) {
            Type(screen_->Box("txtIndiLo"), QString::fromLatin1(p.load));
            QTest::keyClick(screen_->Box("txtIndiLo"), Qt::Key_Return);
        }
        if (p.sideLoad > 0)
            FromMenu<frmSideLoad>(screen_, "mnuSL", [&](frmSideLoad& d) {
                auto* unit = d.controls.Get<QComboBox>("cboSL");
                unit->setCurrentIndex(unit->findText(QStringLiteral("kcal/h")));
                Type(d.controls.Get<QLineEdit>("txtSL"), QString::number(p.sideLoad));
                QTest::mouseClick(d.controls.Get<QPushButton>("cmdSL(0)"), Qt::LeftButton);
            });
        EXPECT_EQ(s.gOilCoolD, "Y");
        ui.boxes.clear();
        Type(screen_->Box("txtTc"), QString::number(p.tc));
        Type(screen_->Box("txtTe"), QString::number(p.te));
        QTest::keyClick(screen_->Box("txtTe"), Qt::Key_Return);
        EXPECT_DOUBLE_EQ(s.gTe, p.te);
        EXPECT_DOUBLE_EQ(s.gTc, p.tc);
        const std::string shown = screen_->Box("txtRt")->text().toStdString();
        return shown == "-" ? "" : shown;
    }

    void TearDown() override {
        if (screen_) screen_->close();
        QApplication::processEvents();
        LastRotorChoices() = {};
        DialogsTest::TearDown();
    }

    CalcScreen* screen_ = nullptr;
};

// The secant of the port pressure is flat where no port gas flows at either trial; the
// bracketing stages then find the balance, which closes: the port gas carries the oil heat.
TEST_F(SidePortPointsTest, OilCoolingThroughThePortCalculatesWhereTheSecantIsFlat) {
    const Point points[] = {
        {"TDZ", "R404A", 35, -10},
        {"TDZ", "R134a", 35, 0},
        {"TDZ", "R404A", 35, -15, nullptr, 0, "5"},
    };
    for (const Point& p : points) {
        SCOPED_TRACE(std::string(p.ref) + " " + std::to_string(p.te) + (p.evFactor ? " factor +5 %" : ""));
        ScrewState& s = State();
        EXPECT_NE(Calculate(p), "");
        EXPECT_FALSE(Shown(WarningForErrorCode(false, kErrFlatPortSecant)));
        EXPECT_DOUBLE_EQ(s.gToil, 50) << "the refrigerant's oil temperature";
        EXPECT_GT(s.gPm, s.gPs);
        EXPECT_LT(s.gPm, s.gPd);
        EXPECT_GT(s.gOilCoolDMassFlow, 0);
        const double carried = s.gPortMassFlow * (VelmicCalls(s).Zgent(s.gRef, s.gTm + s.gShm, s.gPm) -
                                                  VelmicCalls(s).Zlent(s.gRef, s.gTc - s.gSc));
        EXPECT_NEAR(carried, s.gOilHeat, 1e-3 * s.gOilHeat);
        screen_->close();
        QApplication::processEvents();
        screen_ = nullptr;
    }
}

// A balance on which the port's own added power feeds the oil heat it must carry is refused
// with warning 89 and no results; the same machine without the side load calculates.
TEST_F(SidePortPointsTest, ABalanceRunningOnThePortsOwnPowerIsRefused) {
    ScrewState& s = State();
    EXPECT_EQ(Calculate({"RW", "AMMONIA", 45, -15, "65", 30000}), "");
    EXPECT_TRUE(Shown(WarningForErrorCode(false, kErrImplausiblePortBalance)));
    EXPECT_EQ(WarningForErrorCode(false, kErrImplausiblePortBalance), 89);
    EXPECT_DOUBLE_EQ(s.gToil, 50);
    screen_->close();
    QApplication::processEvents();

    EXPECT_NE(Calculate({"RW", "AMMONIA", 45, -15, "65"}), "");
    EXPECT_FALSE(Shown(89));
    EXPECT_LT(s.gPower, 200);
}

// A balance that repels: a slightly higher port pressure draws more port gas, whose added
// power heats the oil by more than that gas carries away, so the pressure would run off. On
// the 80 frame (old rotor, its only data) at load 70 % it is refused with warning 89 instead
// of showing 38.5 kW; at load 80 % the same machine holds its balance at 12.5 kW.
TEST_F(SidePortPointsTest, ABalanceThePortCannotHoldAgainstADisturbanceIsRefused) {
    ScrewState& s = State();
    EXPECT_EQ(Calculate({"PN/R", "R22", 35, -30, "70", 0, nullptr, " 80L**-M"}), "");
    EXPECT_EQ(s.gOldRotorH, "Y");
    EXPECT_DOUBLE_EQ(s.gToil, 40) << "the refrigerant's oil temperature";
    EXPECT_DOUBLE_EQ(s.gLoadL, 0.7);
    EXPECT_TRUE(Shown(WarningForErrorCode(false, kErrImplausiblePortBalance)));
    screen_->close();
    QApplication::processEvents();

    EXPECT_NE(Calculate({"PN/R", "R22", 35, -30, "80", 0, nullptr, " 80L**-M"}), "");
    EXPECT_FALSE(Shown(WarningForErrorCode(false, kErrImplausiblePortBalance)));
    EXPECT_EQ(s.gOldRotorH, "Y");
    EXPECT_LT(s.gPower, 20);
    EXPECT_GT(s.gOilCoolDMassFlow, 0);
}

// A point refused after one that calculated: by the time the refusal's warning is up, the
// capacity and shaft power of the point before are gone, so no result stands beside it under
// the new refrigerant or side load.
TEST_F(SidePortPointsTest, ARefusalsWarningStandsBesideClearedResults) {
    struct Case {
        Point calculates;
        std::function<void()> refused;
        std::int16_t warning;
    };
    const Case cases[] = {
        {{"PN/R", "R22", 35, -30, "80", 0, nullptr, " 80L**-M"},
         [this] {
             QComboBox* ref = screen_->Combo("cboRef");
             ref->setCurrentIndex(ref->findText(QStringLiteral("R134a")));
         },
         kWarnNoR134aOnOldRotor},
        {{"RW", "AMMONIA", 45, -15, "65"},
         [this] {
             FromMenu<frmSideLoad>(screen_, "mnuSL", [](frmSideLoad& d) {
                 auto* unit = d.controls.Get<QComboBox>("cboSL");
                 unit->setCurrentIndex(unit->findText(QStringLiteral("kcal/h")));
                 Type(d.controls.Get<QLineEdit>("txtSL"), QStringLiteral("30000"));
                 QTest::mouseClick(d.controls.Get<QPushButton>("cmdSL(0)"), Qt::LeftButton);
             });
         },
         WarningForErrorCode(false, kErrImplausiblePortBalance)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("warning " + std::to_string(c.warning));
        ASSERT_NE(Calculate(c.calculates), "");
        std::vector<std::string> beside;
        ui.whileShown = [&](std::string_view text) {
            if (text.ends_with(WarningText(c.warning)))
                for (const char* result : {"txtRt", "txtBkw"})
                    beside.push_back(screen_->Box(result)->text().toStdString());
        };
        c.refused();
        ui.whileShown = nullptr;
        EXPECT_TRUE(screen_->LastCalculationFailed());
        EXPECT_EQ(beside, (std::vector<std::string>{"-", "-"}));
        screen_->close();
        QApplication::processEvents();
        screen_ = nullptr;
    }
}

// The rotor and the Vi entries stand in the Setup menu of both screens, in both languages,
// enabled where their dialogs apply: the any-Vi choice for a TDZ single or high stage (the
// compound machine has no entry), the rotor choice for PN/R stages and the compound machines
// but the two large ones.
TEST_F(DialogsTest, RotorAndViEntriesOfTheSetupMenuWhereTheyApply) {
    struct Case {
        std::int16_t kind;
        const char* high;  // series of the single or high stage picked, nullptr: the default model
        const char* low;   // series of the low stage picked (kind 2)
        bool large;        // kind 1: a large compound model picked
        bool viShown, viOn, rotorOn;
    };
    const Case cases[] = {
        {3, nullptr, nullptr, false, true, true, false},  {3, "PN/R", nullptr, false, true, false, true},
        {3, "RW", nullptr, false, true, false, false},    {1, nullptr, nullptr, false, false, false, true},
        {1, nullptr, nullptr, true, false, false, false}, {2, nullptr, nullptr, false, true, false, true},
        {2, "TDZ", nullptr, false, true, true, false},    {2, "TDZ", "PN/R", false, true, true, true},
    };
    ModalAnswerer answer;  // a large model opens the package and oil-cooling dialogs
    answer.On<frmQKDini>([](frmQKDini& d) { d.controls.Get<QPushButton>("cmdQKD(0)")->click(); });
    answer.On<frmOilCooler>([](frmOilCooler& d) { d.controls.Get<QPushButton>("cmdOilCooler(0)")->click(); });
    for (const Case& c : cases) {
        SCOPED_TRACE("kind " + std::to_string(c.kind) + " " + (c.high ? c.high : "-") + "/" +
                     (c.low ? c.low : "-") + (c.large ? " large" : ""));
        CalcScreen* screen = Open(c.kind);
        ASSERT_NE(screen, nullptr);
        if (c.high) {
            ASSERT_TRUE(
                PickUntil(screen->Outline(0), [&](const ScrewState& st) { return st.gSeriesH == c.high; }));
        }
        if (c.low) {
            ASSERT_TRUE(
                PickUntil(screen->Outline(1), [&](const ScrewState& st) { return st.gSeriesL == c.low; }));
        }
        if (c.large) {
            ASSERT_TRUE(PickUntil(screen->Outline(0),
                                  [](const ScrewState& st) { return IsLargeCompoundModel(st.gSizeH); }));
        }
        // A pick on the separate arrangement waits for the calculate button.
        if (c.kind == 2 && (c.high || c.low))
            screen->controls.Get<QPushButton>("cmdCalc")->click();
        else
            QTest::keyClick(screen->Box("txtTc"), Qt::Key_Return);
        QMenu* setup = screen->menus.Menu("mnuSet");
        QAction* vi = screen->Item("mnuVi");
        QAction* rotor = screen->Item("mnuRotor");
        EXPECT_TRUE(setup->actions().contains(vi));
        EXPECT_TRUE(setup->actions().contains(rotor));
        ASSERT_TRUE(setup->menuAction()->isEnabled()) << "the screen has calculated";
        EXPECT_EQ(vi->isVisible(), c.viShown);
        EXPECT_TRUE(rotor->isVisible());
        if (c.viShown) {
            EXPECT_EQ(vi->isEnabled(), c.viOn);
        }
        EXPECT_EQ(rotor->isEnabled(), c.rotorOn);
        EXPECT_EQ(rotor->text(), QStringLiteral("ロータ(&R)..."));
        EXPECT_EQ(vi->text(), QStringLiteral("任意の Vi(&V)..."));
        screen->Item("mnuUSIndi")->trigger();
        EXPECT_EQ(rotor->text(), QStringLiteral("&Rotor..."));
        EXPECT_EQ(vi->text(), QStringLiteral("Any &Vi..."));
        screen->close();
        QApplication::processEvents();
    }
}

// The rotor entry opens the rotor dialog; OK stores the choice and the entry's tick shows an
// old rotor in force, Cancel stores nothing.
TEST_F(DialogsTest, RotorDialogFromTheSetupMenuStoresOnOkOnly) {
    for (const bool ok : {true, false}) {
        LastRotorChoices() = {};
        CalcScreen* screen = Open(1);
        ASSERT_NE(screen, nullptr);
        QTest::keyClick(screen->Box("txtTc"), Qt::Key_Return);
        ScrewState& s = State();
        FromMenu<frmRotor>(screen, "mnuRotor", [&](frmRotor& d) {
            EXPECT_FALSE(d.controls["fraRotor(1)"]->isVisibleTo(&d));
            EXPECT_TRUE(d.optRotor[0]->isChecked());
            d.optRotor[1]->click();
            QTest::mouseClick(d.controls.Get<QPushButton>(ok ? "cmdRotor(0)" : "cmdRotor(1)"),
                              Qt::LeftButton);
        });
        EXPECT_EQ(s.gOldRotorH, ok ? "Y" : "N");
        EXPECT_EQ(s.gOldRotorL, ok ? "Y" : "N");
        EXPECT_EQ(screen->Item("mnuRotor")->isChecked(), ok);
        EXPECT_FALSE(screen->LastCalculationFailed()) << "the screen calculates after the dialog";
        screen->close();
        QApplication::processEvents();
    }
    LastRotorChoices() = {};
}

// The Vi entry opens the port and Vi dialog on the single-stage screen and for a TDZ high
// stage of separate machines; OK stores the choice and the entry's tick shows any Vi in
// force; the dialog opens again on the choice in force.
TEST_F(DialogsTest, AnyViDialogFromTheSetupMenuStoresOnOkOnly) {
    for (const std::int16_t kind : {3, 2})
        for (const bool ok : {true, false}) {
            SCOPED_TRACE("kind " + std::to_string(kind) + (ok ? " OK" : " Cancel"));
            CalcScreen* screen = Open(kind);
            ASSERT_NE(screen, nullptr);
            ScrewState& s = State();
            if (kind == 2) {
                ASSERT_TRUE(
                    PickUntil(screen->Outline(0), [](const ScrewState& st) { return st.gSeriesH == "TDZ"; }));
                screen->controls.Get<QPushButton>("cmdCalc")->click();
            } else {
                QTest::keyClick(screen->Box("txtTc"), Qt::Key_Return);
            }
            const double vi = s.gViH;
            FromMenu<frmAnyVi>(screen, "mnuVi", [&](frmAnyVi& d) {
                EXPECT_TRUE(d.optVi[0]->isChecked());
                EXPECT_FALSE(d.controls["txtVi"]->isEnabled());
                d.optVi[1]->click();
                Type(d.controls.Get<QLineEdit>("txtVi"), QStringLiteral("4.2"));
                QTest::mouseClick(d.controls.Get<QPushButton>(ok ? "cmdVi(0)" : "cmdVi(1)"), Qt::LeftButton);
            });
            EXPECT_EQ(s.gAnyVi, ok ? "Y" : "N");
            EXPECT_DOUBLE_EQ(s.gViH, ok ? 4.2 : vi) << "kept through the calculation";
            EXPECT_EQ(screen->Item("mnuVi")->isChecked(), ok);
            if (ok)
                FromMenu<frmAnyVi>(screen, "mnuVi", [&](frmAnyVi& d) {
                    EXPECT_TRUE(d.optVi[1]->isChecked());
                    d.optVi[0]->click();
                    QTest::mouseClick(d.controls.Get<QPushButton>("cmdVi(0)"), Qt::LeftButton);
                });
            EXPECT_EQ(s.gAnyVi, "N");
            EXPECT_FALSE(screen->Item("mnuVi")->isChecked());
            screen->close();
            QApplication::processEvents();
        }
}

// A PN/R frame that has data on the old rotor only (80 and 100) takes the old rotor when it
// is picked, with note 22, and calculates; the rotor dialog shows the choice. Leaving it for a
// frame with standard data returns to the standard rotor. With the standard rotor chosen the
// model cannot be calculated at all, and the one warning says so and names it.
TEST_F(DialogsTest, AFrameWithOldRotorDataOnlyIsPickedWithTheOldRotor) {
    LastRotorChoices() = {};
    CalcScreen* screen = Open(3);
    ASSERT_NE(screen, nullptr);
    ScrewState& s = State();
    QTreeWidget* tree = screen->Outline(0);
    auto pick = [&](const char* line) {
        const QList<QTreeWidgetItem*> rows =
            tree->findItems(QString::fromLatin1(line), Qt::MatchExactly | Qt::MatchRecursive);
        ASSERT_EQ(rows.size(), 1) << line;
        ui.boxes.clear();
        tree->setCurrentItem(rows[0]);
        QTest::keyClick(tree, Qt::Key_Return);
    };
    pick("100L**-M");
    EXPECT_EQ(s.gOldRotorH, "Y");
    EXPECT_EQ(ui.boxes, std::vector<std::string>{LookupText(s, 22, "Note")});
    EXPECT_FALSE(screen->LastCalculationFailed());
    EXPECT_GT(s.gCapacity, 0);
    EXPECT_TRUE(screen->Item("mnuRotor")->isChecked());
    pick("125L**-M");
    EXPECT_EQ(s.gOldRotorH, "N");
    EXPECT_TRUE(ui.boxes.empty());
    EXPECT_FALSE(screen->Item("mnuRotor")->isChecked());
    pick(" 80L**-L");
    EXPECT_EQ(s.gOldRotorH, "Y");
    EXPECT_GT(s.gCapacity, 0);

    // The standard rotor chosen for it: the one warning names the model.
    ui.boxes.clear();
    FromMenu<frmRotor>(screen, "mnuRotor", [&](frmRotor& d) {
        EXPECT_TRUE(d.optRotor[1]->isChecked());
        d.optRotor[0]->click();
        QTest::mouseClick(d.controls.Get<QPushButton>("cmdRotor(0)"), Qt::LeftButton);
    });
    EXPECT_EQ(s.gOldRotorH, "N");
    EXPECT_TRUE(screen->LastCalculationFailed());
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0], "N 80L**-L: " + LookupText(s, kWarnOldRotorDataOnly, "Warn"));
    // The option menus stay usable, so the old rotor can be chosen again.
    FromMenu<frmRotor>(screen, "mnuRotor", [&](frmRotor& d) {
        d.optRotor[1]->click();
        QTest::mouseClick(d.controls.Get<QPushButton>("cmdRotor(0)"), Qt::LeftButton);
    });
    EXPECT_FALSE(screen->LastCalculationFailed());
    EXPECT_GT(s.gCapacity, 0);
    LastRotorChoices() = {};
}

std::string PackageCodes(const ScrewState& s) {
    return s.gQKDMode + "/" + s.gQKDMotor + "/" + s.gQKDJacket + "/" + s.gQKDFrequency;
}

// A newly picked 10T/11T machine opens the package dialog at its calculation (ammonia: type O
// only); its menu entry opens it again; a change away from ammonia opens it with the codes
// kept.
TEST_F(DialogsTest, PackageDialogOfThe10T11TMachinesFromTheRuleAndTheMenu) {
    CalcScreen* screen = Open(3);
    ASSERT_NE(screen, nullptr);
    ScrewState& s = State();
    ASSERT_EQ(s.gRef, "AMMONIA");
    QAction* entry = screen->findChild<QAction*>(QStringLiteral("mnu10T11T"));
    EXPECT_FALSE(entry->isEnabled());
    {
        ModalAnswerer answer;
        answer.On<frmQKDini>([](frmQKDini& d) {
            EXPECT_EQ(d.windowTitle().toStdString(), CaptionText(State(), 180));
            EXPECT_EQ(d.controls.Get<QGroupBox>("fraMotor")->title().toStdString(), CaptionText(State(), 4));
            EXPECT_TRUE(d.optKeisiki[0]->isChecked());
            EXPECT_FALSE(d.optKeisiki[1]->isEnabled()) << "type H needs another refrigerant";
            EXPECT_FALSE(d.optMotor[1]->isEnabled());
            EXPECT_FALSE(d.optJacket[2]->isVisibleTo(&d));
            QTest::mouseClick(d.controls.Get<QPushButton>("cmdQKD(0)"), Qt::LeftButton);
        });
        ASSERT_TRUE(PickUntil(screen->Outline(0), [](const ScrewState& st) { return st.gSizeH == "10 "; }));
        EXPECT_EQ(answer.seen["verko::screw::frmQKDini"], 1);
    }
    EXPECT_EQ(PackageCodes(s), "O/O/O/O");
    EXPECT_TRUE(entry->isEnabled());
    EXPECT_GT(s.gCapacity, 0);

    for (const bool ok : {false, true}) {
        FromMenu<frmQKDini>(screen, "mnu10T11T", [&](frmQKDini& d) {
            auto* box = d.controls.Get<QCheckBox>("chkKeisiki");
            EXPECT_TRUE(box->isVisibleTo(&d));
            EXPECT_FALSE(d.optFrequency[1]->isEnabled());
            box->click();
            EXPECT_TRUE(d.optFrequency[1]->isEnabled());
            d.optFrequency[1]->click();
            QTest::mouseClick(d.controls.Get<QPushButton>(ok ? "cmdQKD(0)" : "cmdQKD(1)"), Qt::LeftButton);
        });
        EXPECT_EQ(PackageCodes(s), ok ? "F/O/O/6" : "O/O/O/O");
    }
    // The speed follows the package's frequency and is locked.
    EXPECT_DOUBLE_EQ(s.gRpmH, 3550);
    EXPECT_FALSE(screen->Combo("cboRpm")->isEnabled());

    ModalAnswerer answer;
    answer.On<frmQKDini>([](frmQKDini& d) {
        EXPECT_TRUE(d.optKeisiki[1]->isChecked()) << "another refrigerant opens in type H";
        EXPECT_TRUE(d.optMotor[1]->isChecked());
        QTest::mouseClick(d.controls.Get<QPushButton>("cmdQKD(1)"), Qt::LeftButton);
    });
    screen->Combo("cboRef")->setCurrentIndex(screen->Combo("cboRef")->findText(QStringLiteral("R22")));
    EXPECT_EQ(answer.seen["verko::screw::frmQKDini"], 1);
    EXPECT_EQ(PackageCodes(s), "F/O/O/6") << "Cancel keeps the codes";
}

// Clicking the option that is already chosen is no new choice: what was chosen under it
// (the type F box, a jacket) stays, and OK stores what the dialog shows.
TEST_F(DialogsTest, PackageDialogKeepsTheChoicesUnderAnOptionClickedAgain) {
    ASSERT_NE(Open(3), nullptr);
    const struct {
        const char *name, *size, *ref, *stored;
    } cases[] = {
        {"type O with the type F box ticked", "10 ", "AMMONIA", "F/O/O/5"},
        {"type H with jacket H chosen", "11 ", "R22", "H/37H/H/5"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScrewState s = State();
        s.gSeriesH = "10T/11T";
        s.gSizeH = c.size;
        s.gRef = c.ref;
        s.gQKDMode = s.gQKDMotor = s.gQKDJacket = s.gQKDFrequency = "O";
        s.gCustomTexts[2] = "2950";
        frmQKDini d(s, nullptr);
        QRadioButton* type = d.optKeisiki[s.gRef == "AMMONIA" ? 0 : 1];
        ASSERT_TRUE(type->isChecked());
        if (s.gRef == "AMMONIA")
            d.controls.Get<QCheckBox>("chkKeisiki")->click();
        else
            d.optJacket[1]->click();
        type->click();
        EXPECT_TRUE(type->isChecked());
        QTest::mouseClick(d.controls.Get<QPushButton>("cmdQKD(0)"), Qt::LeftButton);
        EXPECT_EQ(PackageCodes(s), c.stored);
        if (s.gRef == "AMMONIA") {
            EXPECT_TRUE(d.controls.Get<QCheckBox>("chkKeisiki")->isChecked());
        }
    }
}

// The large compound models: the package dialog from the setup menu, OK going on to the
// oil-cooling method preselected from the jacket, Cancel storing nothing.
TEST_F(DialogsTest, PackageDialogOfTheLargeCompoundModelsFromTheMenu) {
    CalcScreen* screen = Open(1);
    ASSERT_NE(screen, nullptr);
    ScrewState& s = State();
    screen->Combo("cboRef")->setCurrentIndex(screen->Combo("cboRef")->findText(QStringLiteral("R22")));
    ASSERT_EQ(s.gRef, "R22");
    {
        ModalAnswerer answer;
        answer.On<frmQKDini>([](frmQKDini& d) {
            EXPECT_EQ(d.windowTitle().toStdString(), CaptionText(State(), 64));
            EXPECT_FALSE(d.controls["chkKeisiki"]->isVisibleTo(&d));
            QTest::mouseClick(d.controls.Get<QPushButton>("cmdQKD(0)"), Qt::LeftButton);
        });
        answer.On<frmOilCooler>([](frmOilCooler& d) {
            QTest::mouseClick(d.controls.Get<QPushButton>("cmdOilCooler(0)"), Qt::LeftButton);
        });
        ASSERT_TRUE(PickUntil(screen->Outline(0),
                              [](const ScrewState& st) { return st.gSizeH == kLargeCompoundModels[0]; }));
        EXPECT_EQ(answer.seen["verko::screw::frmQKDini"], 1);
        EXPECT_EQ(answer.seen["verko::screw::frmOilCooler"], 1);
    }
    const std::string frequency = s.gQKDFrequency;
    EXPECT_EQ(PackageCodes(s), "H/22H/W/" + frequency);
    for (const bool ok : {false, true}) {
        bool coolerSeen = false;
        std::int16_t packageFlag = 0;
        ModalAnswerer cooler;
        cooler.On<frmOilCooler>([&](frmOilCooler& d) {
            coolerSeen = true;
            packageFlag = State().gQKDPackage;
            EXPECT_TRUE(d.optOilCooler[2]->isChecked()) << "jacket D preselects method d";
            QTest::mouseClick(d.controls.Get<QPushButton>("cmdOilCooler(0)"), Qt::LeftButton);
        });
        FromMenu<frmQKDini>(screen, "mnuQKD", [&](frmQKDini& d) {
            EXPECT_TRUE(d.optMotor[0]->isChecked());
            EXPECT_FALSE(d.optMotor[2]->isEnabled());
            d.optMotor[1]->click();
            EXPECT_FALSE(d.optJacket[0]->isEnabled());
            EXPECT_TRUE(d.optJacket[2]->isChecked());
            QTest::mouseClick(d.controls.Get<QPushButton>(ok ? "cmdQKD(0)" : "cmdQKD(1)"), Qt::LeftButton);
        });
        EXPECT_EQ(coolerSeen, ok);
        EXPECT_EQ(packageFlag, ok ? -1 : 0);
        EXPECT_EQ(s.gQKDPackage, 0);
        EXPECT_EQ(PackageCodes(s), (ok ? "H/27H/D/" : "H/22H/W/") + frequency);
        EXPECT_EQ(s.gOilCoolD, ok ? "Y" : "N");
    }
}

// The banner greets in English only; the bottom line is the settings file's title line.
TEST_F(DialogsTest, VersionWindowFromTheHelpMenuAndItsBanner) {
    for (const char* language : {"Wjpn", "Wusa"}) {
        CalcScreen* screen = Open(3);
        ASSERT_NE(screen, nullptr);
        ScrewState& s = State();
        s.gEnvLine.replace(5, 4, language);
        s.gEnvTitleLine = "Title line of the settings";
        messages.shown.clear();
        FromMenu<frmVersion>(screen, "mnuVersion", [&](frmVersion& d) {
            EXPECT_EQ(d.controls["lblVer(1)"]->property("text").toString(), QStringLiteral("4.11"));
            EXPECT_EQ(d.controls["lblVer(4)"]->property("text").toString(),
                      QStringLiteral("Title line of the settings"));
            QTest::mouseClick(d.controls["imgIcon(1)"], Qt::LeftButton);
            QTest::mouseClick(d.controls.Get<QPushButton>("cmdVer(0)"), Qt::LeftButton);
        });
        const bool english = std::string(language) == "Wusa";
        ASSERT_EQ(messages.shown.size(), english ? 1u : 0u) << language;
        if (english) {
            EXPECT_EQ(messages.shown[0].title, "#");
        }
        screen->close();
        QApplication::processEvents();
    }
}

// F5 on the model outline asks for the service password once per opening; the closing entry
// of menu B resets the service settings on OK only. The words are the test's own.
TEST_F(DialogsTest, ServicePasswordFromF5AndOptionResetFromTheClosingEntry) {
    WriteFile(std::string(appdata::kServicePasswordFileName),
              "first=" + appdata::HashServicePassword("quartz", true) +
                  "\r\nsecond=" + appdata::HashServicePassword("lanterns", true) + "\r\n");
    CalcScreen* screen = Open(3);
    ASSERT_NE(screen, nullptr);
    ScrewState& s = State();
    QAction* menuB = screen->findChild<QMenu*>(QStringLiteral("mnuOptiB"))->menuAction();
    QAction* menuC = screen->findChild<QMenu*>(QStringLiteral("mnuOptiC"))->menuAction();
    ASSERT_FALSE(menuB->isVisible());
    const auto pressF5 = [&](const QString& typed, bool ok) {
        bool seen = false;
        QTimer::singleShot(0, [&] {
            auto* d = qobject_cast<frmPassword*>(QApplication::activeModalWidget());
            ASSERT_NE(d, nullptr);
            seen = true;
            auto* box = d->controls.Get<QLineEdit>("txtOpPath");
            EXPECT_TRUE(box->text().isEmpty());
            EXPECT_EQ(box->echoMode(), QLineEdit::Password);
            Type(box, typed);
            QTest::mouseClick(d->controls.Get<QPushButton>(ok ? "cmdOp(0)" : "cmdOp(1)"), Qt::LeftButton);
        });
        screen->Outline(0)->setFocus();
        QTest::keyClick(screen->Outline(0), Qt::Key_F5);
        return seen;
    };
    const std::string note4 = LookupText(s, 4, "Note"), note25 = LookupText(s, 25, "Note");
    // Cancel, then a mixed-case word: nothing shown but the refusal.
    ui.boxes.clear();
    EXPECT_TRUE(pressF5(QStringLiteral("quartz"), false));
    EXPECT_TRUE(ui.boxes.empty());
    EXPECT_TRUE(pressF5(QStringLiteral("Quartz"), true));
    EXPECT_EQ(ui.boxes, std::vector<std::string>{note4});
    EXPECT_FALSE(menuB->isVisible());
    // The word of menu B in capitals opens it.
    ui.boxes.clear();
    EXPECT_TRUE(pressF5(QStringLiteral("QUARTZ"), true));
    EXPECT_EQ(ui.boxes, std::vector<std::string>{note25});
    EXPECT_TRUE(menuB->isVisible());
    EXPECT_FALSE(menuC->isVisible());

    QAction* protect = screen->findChild<QAction*>(QStringLiteral("mnuPro"));
    forms::FormWindow::SetChecked(protect, true);
    s.gInputProtect = 0;
    s.gOldRotorH = "Y";
    for (const bool ok : {false, true}) {
        FromMenu<frmOptionClear>(screen, "mnuCloseB", [&](frmOptionClear& d) {
            EXPECT_EQ(d.windowTitle().toStdString(), CaptionText(s, 58));
            QTest::mouseClick(d.controls.Get<QPushButton>(ok ? "cmdOpEnd(0)" : "cmdOpEnd(1)"),
                              Qt::LeftButton);
        });
        EXPECT_EQ(menuB->isVisible(), !ok);
        EXPECT_EQ(protect->isChecked(), !ok);
        EXPECT_EQ(s.gInputProtect, ok ? -1 : 0);
        EXPECT_EQ(s.gOldRotorH, ok ? "N" : "Y");
    }
}

}  // namespace
}  // namespace verko::screw::testing
