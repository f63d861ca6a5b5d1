#pragma once
// The two calculation screens of the screw program: frmSing for a single-stage machine
// (kind 3) and frmComp for the two-stage arrangements (kind 1 one compound machine, kind 2
// separate high- and low-stage machines). They are twins: one base holds what they share
// (load sequence, captions, the input protocol of edit watch, group locks and commit on
// Enter, unit combos, result display, the calculate road) and each screen names its own
// controls and differences.

#include <QPointer>
#include <QString>
#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <utility>

#include "platform/forms/form_window.h"
#include "screw/calc/model_lists.h"
#include "screw/screens/form_tables.h"

class QComboBox;
class QLineEdit;
class QLabel;
class QTreeWidget;
class QTreeWidgetItem;

namespace verko::screw {

struct ScrewState;
struct ScreenUnitBoxes;
struct ServiceMenusModel;

class CalcScreen : public forms::FormWindow {
    Q_OBJECT

  public:
    ~CalcScreen() override;

    // The load sequence: defaults, lists, layout of the arrangement, captions, fonts,
    // cleared results, default model; no calculation.
    void Form_Load();
    // Every caption from the texts of the current display language.
    void ApplyLanguage();

    // ---- Input protocol ----
    // The change of a box or speed combo (the edit watch).
    void BoxChanged(const std::string& name);
    // Enter in a box or speed combo: the commit of its group.
    void EnterPressed(const std::string& name);
    void CommitTemperatures();
    void CommitPressures();
    void CommitLoadSpeed();
    // A unit combo chose another unit: its box re-expresses the held value.
    void UnitComboClick(const std::string& name);
    void RefComboClick();
    void SpeedComboPick(const std::string& name);
    // F1 on a control: its help topic.
    void ShowControlHelp(const std::string& name);

    // ---- Calculation ----
    void Calculate();
    // The clock that paces the loop's progress paints; tests give one of their own.
    using ProgressClock = std::function<std::chrono::steady_clock::time_point()>;
    void SetProgressClock(ProgressClock clock) { progressClock_ = std::move(clock); }
    void ShowValues();
    // After an option dialog closed (OK or Cancel): the values shown again and recalculated.
    void AfterOptionDialog(bool ok);
    // The package dialog from the Setup menu, then the screen recalculates.
    void PackageDialog();
    void EnableResultArea();
    void ClearResultArea();
    void EnableOptionMenus(bool on);
    void EnablePrint(bool on);

    // Menu entries of this issue.
    void mnuUnit_Click(std::int16_t index);
    void mnuBeep_Click();
    void mnuUSIndi_Click();
    void mnuRecip_Click();
    // Unloads this screen and shows the screen of `kind` from its defaults.
    void SwitchScreen(std::int16_t kind);
    void mnuExit_Click();

    // ---- Model outline ----
    QTreeWidget* Outline(int index) const;
    // A row picked (click or Enter on a model row): a series row enters the model-choice
    // state, a model row selects the model.
    void OutlinePick(int index);
    // Double click or Enter on a series row: expanded state inverted.
    void OutlineToggle(int index);
    void OutlineExpanded(int index, QTreeWidgetItem* item, bool expanded);
    // Enter, F1 and F5 on an outline; true when the key was taken.
    bool OutlineKey(int index, int key);
    void OutlineRightButton(int index);
    void InvalidateAfterModelGroup(int index);
    // Model-dependent rules of the two-stage screen after a pick and before every calculation.
    void ApplyModelRulesCompound();

    // ---- Print trigger and option entries ----
    void cmdPrint_Click();
    void mnuCalc_Click();
    void mnuPro_Click();
    void mnuProO_Click();
    void mnuShow_Click(const std::string& entry);
    void mnuENA_Click(std::int16_t index);
    void mnuInjStop_Click(bool lowStage);
    void mnuLsc_Click();
    void mnuRef_Click();

    bool IsCompound() const { return compound_; }
    // The last calculation ended in its failure path.
    bool LastCalculationFailed() const { return lastCalculationFailed_; }
    ScrewState& S() { return s_; }

    FormControls controls;
    FormMenus menus;
    std::array<OutlineModel, 2> outlines;

    std::int16_t mLoading = 0;
    std::int16_t mEditWatch = 0;
    std::int16_t mPressureInput = 0;
    std::int16_t mPairingBlocked = 0;
    std::string mLastRef, mLastSize, mLastSeries;

    QLineEdit* Box(const std::string& name) const;
    QComboBox* Combo(const std::string& name) const;
    QLabel* Label(const std::string& name) const;
    QAction* Item(const std::string& name) const { return menus.Item(name); }

    // Entries and buttons that open windows this program does not offer yet: they stay
    // disabled whatever the enabling procedures say.
    static bool Offered(const std::string& name);

  protected:
    CalcScreen(ScrewState& s, bool compound, const char* name, double width, double height);
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

    virtual void InitScreen() = 0;
    virtual void SetFormCaption() = 0;
    virtual void ApplyFonts() = 0;
    virtual void ShowModelLabel() = 0;
    virtual void ShowDiagram() = 0;
    // The limit checks before a calculation.
    virtual void CheckLimits() = 0;
    // The steps both screens share: the speed answer on a combo, the colours reset, the
    // condensing and evaporating ranges, the pressure difference, superheats and
    // subcoolings, oil temperature and oil pressure difference.
    void HandleSpeedAnswer(const std::string& answer, const std::string& combo, bool compoundMachine,
                           double speed);
    void CheckSpeed(std::string_view size, std::string_view variant, const std::string& combo, double& speed);
    void CheckOperatingLimits(bool oilTempCheck);
    void FixSpeedForSeries(const std::string& combo);

    // Enabling of one control or entry, held off while it is not offered.
    void SetEnabled(const std::string& name, bool on);
    void SetItemEnabled(const std::string& name, bool on);
    // The rotor entry's tick: an old rotor in force on a stage.
    void ShowRotorChoice();
    void FillCommonLists();
    // Fills outline `index` and its tree; lists that cannot be read are kept to be told
    // once the screen has loaded.
    void FillOutline(int index, QTreeWidget* tree);
    // The series rows of the outlines in the display language now in use.
    void CaptionOutlines();
    void TickUnitAndRegion();
    void DerivePressures();
    void WriteBox(const std::string& box, const std::string& combo, double internal);
    // The operating point's boxes (speed, load, temperatures, pressures, superheats and
    // subcoolings) from the state, and their colours; the results are left alone.
    void ShowInputValues();
    void ColourInputValues();
    // The failure path's showing of the point that failed.
    void ShowFailedPoint();
    std::string UnitOf(const std::string& combo) const;
    void ReadUnitModel(ScreenUnitBoxes& model) const;
    void RenderUnitModel(const ScreenUnitBoxes& model);
    void ShowWarningIcons();
    // Fits the captions whose text is longer in one language than their design room.
    void FitCaptions();
    void WireControls();
    void WireOutline(int index);
    void WireMenus();
    void SyncOutlineRow(int index);
    // Decodes the current row of outline `index` into its stage (0 single or high, 1 low): note 22
    // for the small frames, and the rotor that the picked frame calls for.
    void PickStage(int index);
    void ServiceRoute();
    // The service menus and their ticked entries, read from and written to the menu bar.
    ServiceMenusModel ReadServiceMenus() const;
    void WriteServiceMenus(const ServiceMenusModel& menus);
    void OptionReset();
    void ShowRpmH();

    // Group procedures.
    void EnableTemperatureBoxes(bool on);
    void EnablePressureBoxes(bool on);
    void EnableLoadSpeed(bool on);
    void EnableUnitCombos(bool on);
    void EnableModelChoice(bool on);
    void SetPressureTabOrder(bool on);

    void InvalidateAfterTempEdit();
    void InvalidateAfterPressureEdit();
    void InvalidateAfterLoadEdit();

    ScrewState& s_;
    bool compound_;
    std::string warningText_;
    bool lastCalculationFailed_ = false;
    // Series and model lists the outlines of this load could not read.
    std::vector<appdata::FileProblem> unreadableLists_;
    ProgressClock progressClock_ = std::chrono::steady_clock::now;
};

class frmSing final : public CalcScreen {
    Q_OBJECT

  public:
    explicit frmSing(ScrewState& s);
    void chkPomarin_Click();
    // The all-models table and the capacity search over the fixed model list.
    void cmdAModels_Click();
    void mnuSearch_Click();
    QWidget* LastAllModelsWindow() const { return lastAModels_; }

    std::int16_t mAModelsCount = 0;

  protected:
    void InitScreen() override;
    void SetFormCaption() override;
    void ApplyFonts() override;
    void ShowModelLabel() override;
    void ShowDiagram() override;
    void CheckLimits() override;

  private:
    void CalculateModel(const std::string& series, const std::string& d, const std::string& l);
    void SelectSearchRow();
    QPointer<QWidget> lastAModels_;
};

class frmComp final : public CalcScreen {
    Q_OBJECT

  public:
    explicit frmComp(ScrewState& s);
    void chkOilSeparator_Click();
    void cmdCalc_Click();

  protected:
    void InitScreen() override;
    void SetFormCaption() override;
    void ApplyFonts() override;
    void ShowModelLabel() override;
    void ShowDiagram() override;
    void CheckLimits() override;
};

}  // namespace verko::screw
