// The model outline of both calculation screens: series rows with their model rows, the
// pick of a model, the model-choice state after a series pick, and the model rules that the
// two-stage screen applies after every pick and before every calculation.

#include <QAction>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QTreeWidget>

#include "platform/services/busy_pointer.h"
#include "screw/calc/input_checks.h"
#include "screw/calc/language_texts.h"
#include "screw/calc/model_codes.h"
#include "screw/calc/package_dialog.h"
#include "screw/calc/program_state.h"
#include "screw/calc/screen_model.h"
#include "screw/calc/units.h"
#include "screw/screens/calc_screen.h"
#include "screw/screens/dialogs/frmPassword.h"
#include "screw/screens/dialogs/frmQKDini.h"
#include "screw/screens/form_layout.h"
#include "screw/screens/form_tables.h"
#include "screw/screens/screen_rules.h"
#include "screw/screens/screens.h"

namespace verko::screw {

namespace {

// Each tree item carries the number of its row in the OutlineModel under this role, which links
// the widget to the model.
constexpr int kRowRole = Qt::UserRole;

// The single-stage screen has one outline, so the index plays no part there. With two stages 0 is
// the high and 1 the low one.
std::string OutlineName(bool compound, int index) {
    if (!compound) return "outModel";
    return index == 0 ? "outModel(0)" : "outModel(1)";
}

// The series code of a series row: its text up to the first blank.
std::string SeriesCode(const QTreeWidgetItem* item) {
    // "PN/R 160" gives "PN/R". Without a blank find returns npos and the whole text is the code.
    const std::string text = item->text(0).toStdString();
    return text.substr(0, text.find(' '));
}

// The same test stands in frmComp::CheckLimits, so both have to change together.
bool IsSpeedFree(const std::string& size) {
    return size.size() >= 14 && size.substr(12, 2) == "*1";
}

}  // namespace

QTreeWidget* CalcScreen::Outline(int index) const {
    return controls.Get<QTreeWidget>(OutlineName(compound_, index));
}

// The clicks and expansions end in the methods below. On a screen without this outline nothing is
// connected.
void CalcScreen::WireOutline(int index) {
    QTreeWidget* tree = Outline(index);
    if (!tree) return;
    // OutlineToggle handles the double click. With the tree's own handling left on, the row would
    // open and close again at once.
    tree->setExpandsOnDoubleClick(false);
    tree->installEventFilter(this);
    // Keys arrive at the tree but mouse events at its viewport, so the filter is needed on both.
    tree->viewport()->installEventFilter(this);
    connect(tree, &QTreeWidget::itemClicked, this, [this, index] { OutlinePick(index); });
    connect(tree, &QTreeWidget::itemDoubleClicked, this, [this, index] { OutlineToggle(index); });
    connect(tree, &QTreeWidget::itemExpanded, this,
            [this, index](QTreeWidgetItem* item) { OutlineExpanded(index, item, true); });
    connect(tree, &QTreeWidget::itemCollapsed, this,
            [this, index](QTreeWidgetItem* item) { OutlineExpanded(index, item, false); });
}

// Copies the tree's current row into the model, from which SelectModelFromOutline decodes the
// pick. With no current item the row becomes -1.
void CalcScreen::SyncOutlineRow(int index) {
    if (!Outline(index)) return;
    OutlineModel& outline = outlines[static_cast<std::size_t>(index)];
    QTreeWidgetItem* item = Outline(index)->currentItem();
    outline.currentRow = item ? item->data(0, kRowRole).toInt() : -1;
}

// Returns true when the key is used up here and false when the tree may handle it.
bool CalcScreen::OutlineKey(int index, int key) {
    QTreeWidget* tree = Outline(index);
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        // Enter never reaches the outline: a series row toggles, a model row is picked.
        QTreeWidgetItem* item = tree->currentItem();
        if (!item) return true;
        if (item->parent())
            OutlinePick(index);
        else
            OutlineToggle(index);
        return true;
    }
    if (key == Qt::Key_F1) {
        std::int16_t topic = 50;
        // A compound machine has its own topic for each rotor choice; with any other rotor value
        // no help is shown.
        if (compound_ && s_.gCalcKind == 1) {
            if (s_.gOldRotorH == "N")
                topic = 30;
            else if (s_.gOldRotorH == "Y")
                topic = 33;
            else
                return true;
        }
        ShowHelp(s_, topic);
        return true;
    }
    if (key == Qt::Key_F5) {
        // F5 works on the first outline only, but the second one swallows it too.
        if (index == 0) ServiceRoute();
        return true;
    }
    return false;
}

void CalcScreen::OutlineRightButton(int index) {
    (void)index;
    // The right button acts like F1 and opens the help.
    OutlineKey(index, Qt::Key_F1);
}

void CalcScreen::ServiceRoute() {
    // Only the service user class of the edition code has the route.
    const std::string userClass = s_.gEnvLine.size() >= 19 ? s_.gEnvLine.substr(15, 4) : std::string();
    if (userClass != "Uvrk") return;
    ServiceMenusModel service = ReadServiceMenus();
    // With both optional menus already shown there is nothing left to unlock.
    if (service.optiBVisible && service.optiCVisible) return;
    // On the two-stage screen the any-Vi entry stays disabled whatever the word.
    const std::string series = compound_ ? std::string("xxx") : s_.gSeriesH;
    // The menus are written back only when the dialog returns true. Values and results are
    // refreshed in either case.
    if (ShowPasswordDialog(s_, this, series, service)) WriteServiceMenus(service);
    ShowValues();
    Calculate();
}

void CalcScreen::OutlineToggle(int index) {
    QTreeWidgetItem* item = Outline(index)->currentItem();
    if (!item || item->parent()) return;
    // This raises the expanded or collapsed signal, so OutlineExpanded does the rest, including
    // the closing of the inputs.
    item->setExpanded(!item->isExpanded());
}

void CalcScreen::OutlineExpanded(int index, QTreeWidgetItem* item, bool expanded) {
    if (item->parent()) return;
    OutlineModel& outline = outlines[static_cast<std::size_t>(index)];
    const int row = item->data(0, kRowRole).toInt();
    // The row number is checked against the model before its state and folder picture follow the
    // tree.
    if (row >= 0 && row < static_cast<int>(outline.rows.size())) {
        outline.rows[static_cast<std::size_t>(row)].expanded = expanded;
        outline.rows[static_cast<std::size_t>(row)].picture =
            expanded ? OutlinePicture::kOpenFolder : OutlinePicture::kClosedFolder;
    }
    // From here on only a closing by the user counts; opening a row or a change during loading
    // leaves the results alone.
    if (expanded || mLoading == -1) return;
    if (!compound_) {
        if (s_.gModelSweep == -1) return;
        // Closing the series in use hides the chosen model, so the results are dropped. With "TDZ"
        // in use, closing "PN/R" changes nothing.
        if (SeriesCode(item) == s_.gSeriesH) InvalidateAfterModelGroup(index);
        return;
    }
    const std::string& series = index == 0 ? s_.gSeriesH : s_.gSeriesL;
    if (SeriesCode(item) == series) InvalidateAfterModelGroup(index);
}

// Takes the screen back to the state in which a model has to be chosen: results are cleared and
// inputs and printing closed. Picking a model row in OutlinePick opens them again.
void CalcScreen::InvalidateAfterModelGroup(int index) {
    if (compound_) SetEnabled("chkOilSeparator", false);
    EnableOptionMenus(false);
    EnablePrint(false);
    ClearResultArea();
    EnableLoadSpeed(false);
    if (!compound_) {
        SetEnabled("chkPomarin", false);
        SetEnabled("cmdAModels", false);
    }
    EnableUnitCombos(false);
    EnableTemperatureBoxes(false);
    EnablePressureBoxes(false);
    if (compound_ && s_.gCalcKind == 2) {
        // With two machines the other outline is locked, so this stage has to be picked first:
        // index 0 locks 1 and index 1 locks 0.
        SetEnabled(OutlineName(true, 1 - index), false);
        SetEnabled("cmdCalc", false);
    }
}

// A series row only closes the inputs. A model row leads to a calculation at once on the
// single-stage screen and for a compound machine, while with two machines the results wait for
// cmdCalc.
void CalcScreen::OutlinePick(int index) {
    QTreeWidgetItem* item = Outline(index)->currentItem();
    if (!item) return;
    SyncOutlineRow(index);
    if (!item->parent()) {
        InvalidateAfterModelGroup(index);
        return;
    }
    services::ShowHourglass();
    mEditWatch = 0;
    if (!compound_) {
        // Stored before PickStage overwrites both, because the limit checks compare them with the
        // new pick.
        mLastSize = s_.gSizeH;
        mLastSeries = s_.gSeriesH;
        PickStage(0);
        EnableLoadSpeed(true);
        SetEnabled("chkPomarin", true);
        SetEnabled("cmdAModels", true);
        EnableUnitCombos(true);
        EnableTemperatureBoxes(true);
        EnablePressureBoxes(true);
        Calculate();
    } else if (s_.gCalcKind == 1) {
        // The model rules at the start of the limit checks decode the pick.
        EnableUnitCombos(true);
        EnableTemperatureBoxes(true);
        EnablePressureBoxes(true);
        Calculate();
    } else {
        mLastSize = s_.gSizeH;
        mLastSeries = s_.gSeriesH;
        PickStage(index);
        // Undoes the lock set by InvalidateAfterModelGroup.
        SetEnabled(OutlineName(true, 1 - index), true);
        SetEnabled("cmdCalc", true);
        // Speeds and loads stay open for the next cmdCalc; results wait for it.
        EnableLoadSpeed(true);
        SetEnabled("cmdCalc", true);
        ClearResultArea();
        EnablePrint(false);
        EnableUnitCombos(false);
        EnableTemperatureBoxes(false);
        EnablePressureBoxes(false);
        // No calculation runs in this branch, so the rules that normally come with the limit
        // checks are called directly.
        ApplyModelRulesCompound();
        ShowModelLabel();
    }
    // Switched on again only now, after the values written by the program.
    mEditWatch = -1;
    services::ShowDefaultPointer();
}

// Decodes the current row of one outline straight into that stage's values, chosen by the
// references.
void CalcScreen::PickStage(int index) {
    const bool low = index == 1;
    std::string& series = low ? s_.gSeriesL : s_.gSeriesH;
    std::string& size = low ? s_.gSizeL : s_.gSizeH;
    std::string& oldRotor = low ? s_.gOldRotorL : s_.gOldRotorH;
    // These must be copies: series and size are references and hold the new pick after the call
    // below.
    const std::string lastSeries = series, lastSize = size;
    const bool smallFrame =
        SelectModelFromOutline(s_, outlines[static_cast<std::size_t>(index)], series, size,
                               low ? s_.gVariantL : s_.gVariantH, low ? s_.gPortL : s_.gPortH);
    if (smallFrame) ShowNote(s_, 22);
    // The rotor choice depends on both the old and the new model.
    oldRotor = RotorAfterPick(lastSeries, lastSize, series, size, oldRotor);
}

void CalcScreen::ShowRpmH() {
    // Blocks the combo's signals so that writing the speed does not count as an entry by the user.
    const QSignalBlocker quiet(Combo("cboRpmH"));
    Combo("cboRpmH")->setEditText(QString::number(s_.gRpmH, 'g', 6));
}

// Brings the values, entries and boxes of the two-stage screen in line with the picked models.
// Kind 1 decodes the pick here, kind 2 relies on PickStage. Changes are found by comparing with
// the last size, series and refrigerant, which is why these are stored only at the end or by the
// caller.
void CalcScreen::ApplyModelRulesCompound() {
    ScrewState& s = s_;
    s.gLowStageBuild = 0;
    // The size before decoding, needed below to see whether the model has changed and whether the
    // old one was large.
    std::string keptSize = s.gSizeH;
    if (s.gCalcKind == 1) {
        SyncOutlineRow(0);
        std::string l, p;
        // Only series and size are used for a compound machine; variant and port go into two local
        // texts and are dropped.
        SelectModelFromOutline(s, outlines[0], s.gSeriesH, s.gSizeH, l, p);
        const bool large = IsLargeCompoundModel(s.gSizeH);
        bool packageReset = false, packageOpen = false;
        if (large) {
            const std::string oldRef = s.gRef;
            std::int16_t reported = 0;
            CheckRefrigerantForModel(s.gSizeH, s.gRef, reported);
            if (reported != 0) {
                ShowMessage(s, 76);
                // The refused refrigerant counts as the last one, so the comparisons below notice
                // the change.
                mLastRef = oldRef;
                if (mLoading == -1) mLoading = 0;
                {
                    // The combo shows the refrigerant without running its own handling.
                    const QSignalBlocker quiet(Combo("cboRef"));
                    Combo("cboRef")->setCurrentIndex(OptionListIndex(DefaultRefrigerant(), kRefrigerantList));
                }
                // From here the new size also counts as the old one, so the size comparison below
                // does not ask for a second reason to reset.
                keptSize = s.gSizeH;
                repaint();
            }
            // Leaving ammonia opens the dialog with the present options, while a change to ammonia
            // also resets them. An empty last refrigerant means there is nothing to compare yet
            // and causes no reset.
            if (s.gRef != "AMMONIA" && mLastRef == "AMMONIA") packageOpen = true;
            if (s.gRef == "AMMONIA" && mLastRef != "AMMONIA" && !mLastRef.empty()) packageReset = true;
        }
        if (keptSize != s.gSizeH && large) packageReset = true;
        // The options go to "O" before the dialog opens, so it starts from the reset state.
        if (packageReset) s.gQKDMode = s.gQKDMotor = s.gQKDJacket = s.gQKDFrequency = "O";
        // A refrigerant change and a new pick at once open the dialog once.
        if (packageReset || packageOpen) {
            ShowPackageDialog(s, this);
            ShowDiagram();
            repaint();
        }
        QComboBox* rpm = Combo("cboRpmH");
        auto freeSpeed = [&] {
            // An enabled combo already holds a free speed, which must survive a recalculation.
            // Only a locked one gets a start value: the stored text, or 2950 when that is empty.
            if (rpm->isEnabled()) {
                SetForeColour(*rpm, kBlack);
            } else {
                s.gRpmH = std::stod(s.gCustomTexts[2].empty() ? std::string("2950") : s.gCustomTexts[2]);
                ShowRpmH();
                SetEnabled("cboRpmH", true);
            }
        };
        // The order matters: a size with "*1" has a free speed whatever its frame. Other small
        // models are locked, and for large ones the mode decides; modes other than "O" and "H"
        // leave the combo alone.
        if (IsSpeedFree(s.gSizeH)) {
            freeSpeed();
        } else if (!large) {
            SetEnabled("cboRpmH", false);
        } else if (s.gQKDMode == "O") {
            freeSpeed();
        } else if (s.gQKDMode == "H") {
            if (s.gQKDFrequency == "5") s.gRpmH = 2950;
            if (s.gQKDFrequency == "6") s.gRpmH = 3550;
            ShowRpmH();
            SetEnabled("cboRpmH", false);
        }
        // Compares the old model's frame with the new one, so the low-stage defaults are set only
        // on the way from a large to a small model.
        const bool oldLarge = IsLargeCompoundModel(keptSize);
        if (!large) {
            SetItemEnabled("mnuQKD", false);
            SetEnabled("txtIndiLoH", true);
            SetEnabled("txtIndiLoL", true);
            SetForeColour(*Box("txtIndiLoH"), kBlack);
            SetForeColour(*Box("txtIndiLoL"), kBlack);
            SetItemEnabled("mnuLsc", true);
            SetItemEnabled("mnuSL", true);
            if (oldLarge) {
                SetItemEnabled("mnuInjStopL", true);
                // Ammonia starts with the low-stage injection running, other refrigerants with it
                // stopped. Later runs find a small old model and keep the user's choice.
                s.gStopInjL = s.gRef == "AMMONIA" ? 0 : -1;
                Item("mnuInjStopL")->setChecked(s.gStopInjL == -1);
                s.gQKDMode = "N";
            }
            SetItemEnabled("mnuRotor", true);
            const std::string prefix = s.gSizeH.substr(0, 4);
            // These two frames run at full load, so the high-stage box opened above is closed
            // again.
            if (prefix == "1610" || prefix == "1612") {
                s.gLoadH = 1;
                SetEnabled("txtIndiLoH", false);
            }
        } else {
            SetItemEnabled("mnuQKD", true);
            // A large model runs both stages at full load.
            s.gLoadH = 1;
            s.gLoadL = 1;
            SetEnabled("txtIndiLoH", false);
            SetEnabled("txtIndiLoL", false);
            // Setting the mark from code does not call mnuLsc_Click, so its steps are repeated
            // here: the flag, the four boxes and the diagram.
            if (!Item("mnuLsc")->isChecked()) {
                Item("mnuLsc")->setChecked(true);
                s.gEconomizer = "Y";
                for (const char* name : {"cboShm", "cboScm", "txtShm", "txtScm"})
                    controls[name]->setVisible(true);
                ShowDiagram();
                repaint();
            }
            SetItemEnabled("mnuLsc", false);
            if (Item("mnuSL")->isChecked()) {
                MenuEntryModel entry{true, true};
                CalcScreenModel screen;
                // The call works on models; only the mark is copied back to the menu.
                ClearSideLoad(s, entry, screen);
                Item("mnuSL")->setChecked(entry.checked);
            }
            SetItemEnabled("mnuSL", false);
            if (Item("mnuInjStopL")->isChecked()) s.gStopInjL = ToggleMenuCheck(*Item("mnuInjStopL"));
            SetItemEnabled("mnuInjStopL", false);
            // The entry is locked next, so a rotor choice left at "Y" could not be undone by the
            // user.
            if (s.gOldRotorH == "Y") s.gOldRotorH = s.gOldRotorL = "N";
            SetItemEnabled("mnuRotor", false);
        }
    } else {
        if (s.gSeriesH == "10T/11T") {
            if (ResetOptionsOnRefrigerantChange(s, mLastSize, mLastRef)) ShowPackageDialog(s, this);
            repaint();
        }
        SetItemEnabled("mnuQKD", s.gSeriesH == "10T/11T");
        // Follows the dialog, as mode and frequency decide the fixed speed. It governs the high
        // stage only.
        FixSpeedForSeries("cboRpmH");
        if (s.gSeriesH != "10T/11T") {
            SetEnabled("txtIndiLoH", true);
            SetItemEnabled("mnuInjStop", true);
        } else {
            // A "10T/11T" high stage has full load and no injection stop, as on the single-stage
            // screen.
            s.gLoadH = 1;
            SetEnabled("txtIndiLoH", false);
            if (Item("mnuInjStop")->isChecked()) s.gStopInjH = ToggleMenuCheck(*Item("mnuInjStop"));
            SetItemEnabled("mnuInjStop", false);
        }
        if (s.gSeriesH != "TDZ") {
            if (Item("mnuVi")->isChecked()) {
                Item("mnuVi")->setChecked(false);
                s.gAnyVi = "N";
            }
            SetItemEnabled("mnuVi", false);
        } else {
            SetItemEnabled("mnuVi", true);
        }
        // Each stage is tested by its own series, so one can keep its rotor while the other loses
        // it.
        if (s.gSeriesH != "PN/R" && s.gOldRotorH == "Y") s.gOldRotorH = "N";
        if (s.gSeriesL != "PN/R" && s.gOldRotorL == "Y") s.gOldRotorL = "N";
        // Only PN/R stages have a rotor to choose.
        SetItemEnabled("mnuRotor", s.gSeriesH == "PN/R" || s.gSeriesL == "PN/R");
    }
    ShowRotorChoice();
    // A compound machine gets the oil defaults again on a new size or refrigerant, two machines
    // only on a new series of the high stage. Otherwise the present oil values stay.
    const bool oilReset =
        s.gCalcKind == 1 ? (keptSize != s.gSizeH || mLastRef != s.gRef) : mLastSeries != s.gSeriesH;
    if (oilReset) {
        s.gDPoil = DefaultOilPressureDiff(s.gSeriesH, s.gSizeH);
        s.gToil = DefaultOilTemperature(s, s.gSeriesH, s.gSizeH);
    }
    // Stored last, after the comparisons. The last refrigerant is left to frmComp::CheckLimits,
    // which sets it after this call.
    mLastSeries = s.gSeriesH;
    mLastSize = s.gSizeH;
}

}  // namespace verko::screw
