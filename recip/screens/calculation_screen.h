#pragma once
// What the three calculation screens frmResin, frmReCom and frmReSepa have in common: one
// design applied to three control sets. A screen is a form of the forms kit, built from
// its own table of controls and table of menu entries; the controls are members under
// their given names. The base handles the menu entries all three share, runs the shared
// steps of the load (catalogue mode, unit system, menu settings) and the File menu; each
// screen adds its own handlers, its captions that depend on its state and its result strip.

#include <QColor>
#include <QMainWindow>
#include <array>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/forms/form_window.h"
#include "recip/calc/points/apply_inputs.h"
#include "recip/calc/points/model_search.h"
#include "recip/screens/screens.h"
#include "recip/shared_layers.h"

class QAction;
class QComboBox;
class QFocusEvent;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;

namespace verko::recip {

struct RepeatRanges;
struct ReportOptions;

// Main texts of a machine choice the series refuses: the refrigerant or the cylinder count
// (one machine), the refrigerant of the high-stage or the low-stage machine (frmReSepa).
inline constexpr std::int16_t kMsgRefusedCombination = 254;
inline constexpr std::int16_t kMsgHighStageRefusesRefrigerant = 255;
inline constexpr std::int16_t kMsgLowStageRefusesRefrigerant = 256;

// The controls of the screens with one machine, frmResin and frmReCom: its lists and speed
// box in the compressor frame, its result labels, and the model search that takes the
// compressor frame's place.
struct SingleMachineControls {
    QComboBox* cboSeri = nullptr;
    QComboBox* cboCyl = nullptr;
    QLineEdit* txtRpm = nullptr;
    QComboBox* cboLoad = nullptr;
    QLabel* lblModelIndi = nullptr;
    QLabel* lblOcIndi = nullptr;
    QLabel* lblKwIndi = nullptr;
    QGroupBox* fraSelect = nullptr;
    QLabel* lblRquiredRT = nullptr;
    QLineEdit* txtRequiredRT = nullptr;
    QComboBox* cboRequiredRT = nullptr;
    QLabel* lblSelectModel = nullptr;
    QComboBox* cboSelectModel = nullptr;
    std::array<QPushButton*, 2> btnSelect{};
    QAction* mnuSelectModel = nullptr;
    // Entries in the found list; kept apart from the result store's point count.
    std::int16_t foundCount = 0;
};

class CalculationScreenForm : public forms::FormWindow {
    Q_OBJECT

  public:
    ~CalculationScreenForm() override;

    // Runs when the screen is shown: defaults, lists, captions, settings.
    virtual void Form_Load() = 0;
    // Captions of the form, its menus and controls in the display language in force.
    virtual void ApplyCaptions() = 0;
    // Blanks and disables the result strip, and enables it again.
    virtual void ClearResults() = 0;
    virtual void EnableResults() = 0;

    // ---- Controls of every screen ----
    QLabel* lblRef = nullptr;
    QComboBox* cboRef = nullptr;
    QLineEdit* txtTc = nullptr;
    QComboBox* cboTc = nullptr;
    QLineEdit* txtPc = nullptr;
    QComboBox* cboPc = nullptr;
    QLineEdit* txtTe = nullptr;
    QComboBox* cboTe = nullptr;
    QLineEdit* txtPe = nullptr;
    QComboBox* cboPe = nullptr;
    QLineEdit* txtSh = nullptr;
    QComboBox* cboSh = nullptr;
    QLineEdit* txtSc = nullptr;
    QComboBox* cboSc = nullptr;
    QGroupBox* fraComp = nullptr;
    QLabel* lblSeri = nullptr;
    QLabel* lblCyl = nullptr;
    QLabel* lblRpm = nullptr;
    QLabel* lblLoad = nullptr;
    QLabel* lblURpm = nullptr;
    QLabel* lblULoad = nullptr;
    QPushButton* cmdCalc = nullptr;
    QLabel* lblResult = nullptr;
    QLabel* lblModel = nullptr;
    QLabel* lblOc = nullptr;
    QLabel* lblRT = nullptr;
    QLabel* lblRTIndi = nullptr;
    QComboBox* cboRT = nullptr;
    QLabel* lblKW = nullptr;
    QComboBox* cboKW = nullptr;
    QPushButton* cmdPrint = nullptr;
    QPushButton* cmdIndi = nullptr;
    QLabel* lblEdition = nullptr;
    QLabel* lblSpecial = nullptr;
    QLabel* lblPrs = nullptr;
    QLabel* lblEnt = nullptr;
    LineControl* linP = nullptr;
    LineControl* linH = nullptr;

    // ---- Menu entries of every screen ----
    QMenu* mnuFile = nullptr;
    QAction* mnuScrew = nullptr;
    QAction* mnuExit = nullptr;
    QMenu* mnuIndi = nullptr;
    std::array<QAction*, 3> mnuUnit{};
    QMenu* mnuSet = nullptr;
    QMenu* mnuOilCooler = nullptr;
    std::array<QAction*, 3> mnuOilCoolerType{};
    QAction* mnuCalc = nullptr;
    QMenu* mnuOptionA = nullptr;
    QAction* mnuUSIndi = nullptr;
    QAction* mnuSh = nullptr;
    QAction* mnuDropPress = nullptr;
    QAction* mnuRef = nullptr;
    QMenu* mnuOptionB = nullptr;
    QAction* mnuProtect = nullptr;
    QAction* mnuEv = nullptr;
    QAction* mnuCoeff = nullptr;
    QAction* mnuOldSeries = nullptr;
    std::array<QAction*, 5> mnuPerformance{};
    QMenu* mnuOperate = nullptr;
    QAction* mnuEdition = nullptr;
    QAction* mnuCbtn = nullptr;
    QAction* mnuManu = nullptr;
    QMenu* mnuVSetting = nullptr;
    QMenu* mnuOptionC = nullptr;
    QAction* mnuOil = nullptr;
    QAction* mnuOutFormProtect = nullptr;
    QAction* mnuInitFile = nullptr;
    QMenu* mnuHelp = nullptr;
    QAction* mnuHelpVersionInfo = nullptr;

    // ---- Handlers shared by the three screens ----
    // Unit system 0 SI, 1 GI, 2 FI: every unit list and shown value in its units.
    void mnuUnit_Click(std::int16_t index);
    // Catalogue mode 0-4 (experimental formulas, North America, Europe, Australia, Japan).
    void mnuPerformance_Click(std::int16_t index);
    void mnuEdition_Click();
    // English display on and off: words files and captions anew.
    void mnuUSIndi_Click();
    void mnuScrew_Click();
    void mnuExit_Click();
    // Calculate every time: toggles its mark; `gAutoCalcChecked` follows it (-1 checked).
    void mnuCbtn_Click();
    // Oil-cooler type 0 standard, 1 direct expansion, 2 water-cooled: one check, the flags
    // of the next point and the sketch follow.
    void mnuOilCoolerType_Click(std::int16_t index);
    // Plate valve (three kinds on frmResin, two low-stage kinds on the two-stage screens).
    void mnuValve_Click(std::int16_t index);
    // The refrigerant list between the program's seven and the library's full list.
    void mnuRef_Click();
    // Input and output protection released or not; the held point checked again.
    void mnuProtect_Click();
    // The old series in the series lists or not; the lists filled again.
    void mnuOldSeries_Click();
    // Report options: they only change what the report file says.
    void mnuEv_Click();
    void mnuOutFormProtect_Click();

    // ---- Series, refrigerant, cylinder and load lists ----
    void cboRef_Click();

    // ---- Repeat calculation (repeat_commands.cpp) ----
    // The repeat dialog; when accepted, every point of its ranges calculated and stored, the
    // report written once and the detail window opened on it. The result strip stays blank
    // and disabled but for the last point's values while its report shows them; the boxes show
    // its conditions.
    virtual void mnuCalc_Click() = 0;

    // ---- Option dialogs (option_menus.cpp) ----
    // Superheat split, pressure drops and correction factors: blank, the dialog, the menu
    // mark and box colours from what it hands back, then recalculate.
    void mnuSh_Click();
    void mnuDropPress_Click();
    void mnuCoeff_Click();
    // The side load of the two-stage screens; the single-stage screen has none.
    virtual void mnuSideLoad_Click() {}
    // Right-click (button 2) beside an operating-point box: the input calculator on that
    // box, then its commit; every box is tested, in the order of CalculatorBoxes().
    void Form_MouseDown(std::int16_t button, std::int16_t shift, float x, float y) override;
    // Settings and notes dialog: the explanation view, and the settings (read back after).
    void mnuManu_Click();
    void mnuInitFile_Click();
    // Customize dialog; the new settings take effect when a screen is next loaded.
    void mnuCustomize_Click();

    // ---- Input boxes ----
    // Commit (LostFocus) of the boxes every screen has; they also run on Enter in the box.
    void txtTc_LostFocus();
    void txtPc_LostFocus();
    void txtTe_LostFocus();
    void txtPe_LostFocus();
    void txtSh_LostFocus();
    void txtSc_LostFocus();

  protected:
    // The calling-screen digit of the settings dialog's code: 1 frmReCom, 2 frmReSepa, 3 frmResin.
    int SettingsScreenDigit() const;
    // `width` and `height` are the outer size of the window in twips.
    CalculationScreenForm(const char* formName, double width, double height);

    // One machine's lists and speed box with the values they hold.
    struct MachineLists {
        QComboBox* series;
        QComboBox* cylinders;
        QComboBox* load;
        QLineEdit* speed;
        std::string* seri;
        std::int16_t* cyl;
        std::int16_t* loadStep;
        float* rpm;
        // frmReCom lists two-stage cylinder codes.
        bool twoStageCodes;
        // Which sides of the held point a new series of this machine is checked on.
        bool checksDischarge;
        bool checksSuction;
        // The message of a refrigerant this machine's series refuses.
        std::int16_t refusedRefrigerantText;
    };
    // The machines of the screen: the one, or the high stage then the low stage.
    virtual std::vector<MachineLists> Machines() = 0;
    virtual std::string& HeldRefrigerant() = 0;
    // The input boxes back to their ordinary colours.
    virtual void ResetInputColours() = 0;
    // True while the model search waits for a choice (frmResin, frmReCom).
    virtual bool ModelSearchWaiting() const { return false; }
    // The found-model list and the result strip emptied.
    void Blank();
    // The oil-cooler flags of the next point from the type entries, and the sketch drawn for
    // them; a two-stage screen also shows its intermediate boxes again.
    virtual void ApplyOilCoolerType() = 0;
    // Connects the choice of every series, cylinder, load, refrigerant and unit list of
    // the screen; each screen calls it once its members are bound.
    void ConnectLists();
    // A choice in a unit list shows its held value again in the new unit.
    void ConnectUnitList(QComboBox* list, std::function<void()> reshow);
    // The capacity result list and the required capacity's unit list follow each other:
    // a choice in either re-expresses the required capacity from the unit both showed in
    // the new one, and `reshow` shows the capacity result in it.
    void ConnectCapacityList(QLineEdit* requiredCapacity, QComboBox* requiredUnit,
                             std::function<void()> reshow);
    void SeriesChosen(const MachineLists& m);
    void CylindersChosen(const MachineLists& m);
    void LoadChosen(const MachineLists& m);
    // The held point checked on the discharge side against the machine on the condensing
    // side, on the suction side against the one on the suction side, then the speeds.
    void RecheckPressures();
    void RecheckSpeeds();
    void CheckDischargeSide(const std::string& series, std::int16_t cylinders);
    void CheckSuctionSide(const std::string& series, std::int16_t cylinders);
    void CheckSpeed(const MachineLists& m);
    // The compressor lists filled again for the old-series entry.
    virtual void RefillCompressorLists() = 0;
    // The gas-cooler (true) or intercooler entry of a two-stage screen clicked.
    virtual void CoolerEntryClicked(bool gasCooler) { (void)gasCooler; }
    // True once a calculation of this screen has written the report file: a refresh
    // rewrites that report and never writes one for a point not calculated yet.
    bool reportedPoint_ = false;
    // Runs `hook` whenever `control` loses the focus to another control.
    void OnLeaving(QWidget* control, std::function<void()> hook);

    // Builds the screen from its tables (one of controls, one of menu entries): the entries
    // every screen handles alike (unit system, catalogue mode, operate settings, English
    // display, screw program, exit) together with the screen's own `handlers`, then binds
    // the members every screen has and the calculate button.
    void BuildScreen(std::span<const ControlSpec> controls, std::span<const MenuSpec> menus,
                     MenuHandlers handlers);
    // Binds the compressor frame, the model search and the result strip of one machine
    // (frmResin, frmReCom).
    void BindSingleMachine(SingleMachineControls& c);

    // ---- Model search frame of frmResin and frmReCom (model_search_frame.cpp) ----
    // Connects the frame's buttons, the found list (`pick`), the required-capacity box
    // (every edit empties the found list, Enter searches) and its unit list.
    void ConnectModelSearch(SingleMachineControls& c, std::function<void(std::int16_t)> btnSelect,
                            std::function<void()> pick);
    // The double click on the required capacity's heading opens the calculator and then
    // searches; each screen registers it with its other headings.
    void RegisterModelSearchHeading(SingleMachineControls& c, std::function<void()> search);
    // The found list disabled and emptied; the found count 0.
    void ClearModelList(SingleMachineControls& c);
    // The click of mnuSelectModel: the found list, the results and the input colours cleared,
    // then the frame opened (while unchecked) or closed as by btnSelect(1).
    void ToggleModelSearch(SingleMachineControls& c, std::string& seri, std::int16_t& cyl, float& rpm);
    // Opening: the frame in place of the compressor frame, calculate-every-time suspended,
    // the required capacity "0" in the result's unit, the machine the "Select" placeholder.
    void OpenModelSearch(SingleMachineControls& c, std::string& seri, std::int16_t& cyl);
    // btnSelect(1): the compressor frame back and the machine, speed and setting from it.
    void CloseModelSearch(SingleMachineControls& c, std::string& seri, std::int16_t& cyl, float& rpm);
    // The required capacity in kcal/h; one not above 0 (an empty or unknown unit too) is
    // refused with message 258 and the box reset to "0".
    std::optional<float> RequiredCapacity(SingleMachineControls& c);
    // The load list shows 100 %, as every candidate of a search is calculated.
    void ShowFullLoadStep(SingleMachineControls& c);
    // Fills the found list; its text is the count (with a leading blank where
    // `countLeadingBlank`) and text 92, or text 91 with the focus to the required capacity.
    void ListFoundModels(SingleMachineControls& c, const ModelSearchResult& found, bool countLeadingBlank);
    // The entry the user picked, or nothing while no model is listed or the entry names none.
    std::optional<ParsedModelEntry> PickedModel(const SingleMachineControls& c) const;
    // The compressor lists show the pick, so that closing the frame keeps this model.
    void ShowPickedModel(SingleMachineControls& c, const ParsedModelEntry& picked, bool twoStageCodes);
    // The report refresh of a screen with one machine: `write` replaces the report file. With
    // the frame closed it writes at once. With it open, only a picked entry of the found
    // list names a machine (the count or no-model text shown without one names none): the
    // report is written for it, and the machine is the search's placeholder again, the
    // speed the picked one; without a pick nothing is written.
    void RefreshSingleMachineReport(SingleMachineControls& c, std::string& seri, std::int16_t& cyl,
                                    float& rpm, const std::function<void()>& write);

    // ---- Steps of the load ----
    // The words files of the display language, with the English-display mark in step.
    void SelectDisplayLanguage();
    // Captions of the screen's tables (main words file), and the explanation entry enabled
    // only in Japanese display.
    void ApplyScreenCaptions();
    // The user's font on the form, then on the controls of its user-font group.
    void ApplyUserFonts();
    // The catalogue mode and unit system from the environment text and the customize
    // settings; runs the unit-system switch and then the catalogue-mode entry.
    void LoadCatalogueModeAndUnits();
    // The edition label, the every-time calculation mark and the hidden option menus
    // from the program-wide settings.
    void ApplyProgramSettings();

    // ---- Parts of the unit-system switch each screen fills in ----
    // Puts the display units into the unit lists, without a choice event.
    virtual void ShowUnitsInLists() = 0;
    // Shows every held value in the units of its list: the input boxes, then the result
    // labels.
    void ShowHeldValues();
    // The input boxes and the required capacity; Pc and Pe become the saturation pressures
    // at Tc and Te.
    virtual void ShowHeldInputs() = 0;
    // The result labels with the values of the shown point (ShownColumn), 0 without one as
    // before any calculation, whether the strip is enabled or not; Pm becomes the saturation
    // pressure at the Tm shown. While the model search waits for a pick they hold no
    // model's values: a blank label stays blank.
    virtual void ShowHeldResults() = 0;
    // Rewrites the report file from the stored result array after a unit or language
    // switch; by default the file keeps the last calculation as it was written.
    virtual void ReportRefresh() {}
    // Empties the found-model list of a screen with a model search; a screen without one
    // has nothing to empty.
    virtual void ClearFoundModelList() {}

    // ---- Calculate command ----
    // The click of cmdCalc: one point from the inputs on the screen, stored as column 1 of
    // the result array; the report file rewritten from it; the collected warnings in one
    // message box; the result strip filled only when every value is within its limits or
    // the protection is released.
    virtual void cmdCalc_Click() = 0;
    // Print the report file; open one more detail window on it.
    void cmdPrint_Click();
    void cmdIndi_Click();
    // Whether Enter on the detail button opens the detail window (the single-stage screen).
    virtual bool EnterOpensDetail() const { return false; }
    // Runs at the end of every commit of an input box that got past the change test
    // (accepted, refused or pulled to a limit alike), and after a speed commit: the
    // calculate command runs while the calculate-every-time setting is on.
    virtual void OnInputAccepted();
    // Check states of the oil-cooler type entries 0 (standard), 1 (direct expansion),
    // 2 (water-cooled).
    std::array<bool, 3> OilCoolerTypeChecks() const;
    // What the report writers read from this screen's menus and the program settings.
    ReportOptions ScreenReportOptions() const;
    // The refrigerant library the calculation asks, or nullptr after telling the user that
    // it cannot be loaded.
    static refrigerant::_OVIVelmic* CalculationLibrary();
    // The warnings of the report writer's limit checks in one plain message box; an empty
    // text shows none.
    static void ShowCalculationWarnings(const std::string& warningText);

    // ---- Key preview ----
    // Every key the screen receives, before its control: blanks the result strip and drops
    // every character but digits, ",", "-", ".", Backspace and Enter.
    void Form_KeyPress(std::int16_t& keyAscii) override;
    // F5 in the series list (cboSeri, or cboSeriH of the compound screen): an in-house user
    // opens the hidden option menus, one per accepted password.
    bool eventFilter(QObject* watched, QEvent* event) override;
    void SeriesList_KeyDown(int keyCode);

    // The end of a repeat run: the boxes, speed boxes and load lists on the last point's
    // conditions, and, when the report file holds the run, the detail window on it. The
    // result labels are each screen's own: the last point's values, or blank when its
    // column shows its mask (ShownColumn).
    void FinishRepeatRun(bool reportWritten);
    // The start of a repeat run: the results cleared, the repeat dialog on the held Tc, Te
    // and `speed` (`stage` as the dialog takes it), the hourglass again for the run. The
    // library to run with; null when the dialog was cancelled or there is no library (then
    // the temperature boxes show the held values in the units chosen).
    refrigerant::_OVIVelmic* BeginRepeatRun(float tc, float te, float speed, std::int16_t stage,
                                            RepeatRanges& ranges);
    // The model and oil-cooler labels of one machine.
    void ShowMachineNames(SingleMachineControls& c, const std::string& model, std::int16_t directExpansion,
                          std::int16_t waterCooled);
    // The result strip of one machine: model, oil cooler, capacity and shaft power.
    void ShowMachineResults(SingleMachineControls& c, const std::string& model, std::int16_t directExpansion,
                            std::int16_t waterCooled, float capacity, float shaftPower);
    // A repeat run that computed nothing after its dialog was accepted: a unit chosen in the
    // dialog is the screen's already, so the temperature boxes show the held Tc and Te in it.
    void ShowRepeatTemperatures(float tc, float te);

    // ---- Shared helpers ----
    // Unloads this screen and shows the sibling (0 single stage, 1 single-unit two-stage,
    // 2 compound).
    void SwitchTo(int which);
    // Text of a unit list, blanks removed: the unit it shows.
    static std::string UnitOf(const QComboBox* list);
    // Shows `unit` as the list's text without raising its choice event.
    static void ShowUnit(QComboBox* list, const std::string& unit);
    // The held value in the unit of `list`, formatted with rounding "Off".
    static QString TempText(float celsius, const QComboBox* list);
    static QString DeltaTempText(float kelvin, const QComboBox* list);
    static QString PressureText(float kgfcm2, const QComboBox* list);
    static QString CapacityText(float kcalh, const QComboBox* list);
    static QString PowerText(float kw, const QComboBox* list);
    // The saturation pressure at t (degC), or `fallback` when the refrigerant library
    // cannot answer.
    static float SaturationPressure(const std::string& refrigerant, float t, float fallback);
    // The condensing and evaporating boxes (pressures re-derived from the temperatures),
    // superheat and subcooling, as every screen's state holds them.
    // (Defined for SingleStageState and TwoStageStateBase.)
    template <typename State>
    void ShowHeldOperatingPoint(State& s);

    // ---- The point the result labels show ----
    // The column of `results` whose values the result labels show: the last point of the
    // last run (`pointCount`), as long as its report shows its values - it could be
    // computed, and it lies within its limits or the protection is released; 0 when there
    // is none: no point calculated, or the last one shows its mask. The state's own results
    // are never shown: after a model search they are the last candidate's, after a failed
    // two-stage point half-finished.
    int ShownColumn(const ResultArray& results, std::int16_t pointCount) const;
    // The value of `row` in the shown column; 0 for column 0.
    static float ShownValue(const ResultArray& results, int column, int row);
    // True while the model search frame is open and no model of its list is picked.
    virtual bool SearchWithoutPick() const { return false; }
    // A result label takes `text`, its value in a new unit: on a unit-system switch also
    // when it is blank (`evenBlank`), from a unit list only when it shows a result; while
    // the model search waits for a pick a blank label stays blank.
    void ReexpressResult(QLabel& label, const QString& text, bool evenBlank) const;
    // The caption pass of a display-language switch: an oil-cooler type label shows the type
    // of the result shown in the new language, and stays blank, like the other result labels,
    // while no result is shown.
    void ReexpressOilCoolerType(QLabel& label, std::int16_t directExpansion, std::int16_t waterCooled) const;
    // ---- Input boxes ----
    // The held values the input boxes show, in the screen's state: the machine on the
    // condensing side checks Tc, Pc (and the high-stage speed), the one on the suction side
    // Te, Pe (and the low-stage speed); the intermediate values only on the two-stage screens.
    struct HeldInputs {
        const std::string& Ref;
        float& Tc;
        float& Te;
        float& Pc;
        float& Pe;
        float& Sc;
        float& Sh;
        float& ShEvap;
        float* Shm;
        float* Scm;
        float SuctionDrop;
        float DischargeDrop;
        const std::string& condensingSeries;
        std::int16_t condensingCylinders;
        const std::string& suctionSeries;
        std::int16_t suctionCylinders;
    };
    virtual HeldInputs Held() = 0;
    // The option values of the screen's state the option dialogs change.
    struct HeldOptions {
        float& SuctionDrop;
        float& DischargeDrop;
        float& VolEffFactor;
        float& PowerFactor;
    };
    virtual HeldOptions Options() = 0;
    // The operating-point boxes the right-click calculator offers, in the order they are
    // tested, each with its commit.
    virtual std::vector<std::pair<QLineEdit*, std::function<void()>>> CalculatorBoxes();
    // Blanks the results before an option dialog: the found-model list (where there is one)
    // and the result strip.
    void BlankForOption();
    // Names the input boxes (Enter and focus commit them, focus selects their text) and the
    // speed headings (a double click opens the calculator) of the screen; runs once, when
    // the screen is first shown. Overrides add theirs to the base's.
    void RegisterInputHandlers() override;
    // The commit of a temperature, pressure, superheat or subcooling box: the change test
    // against the held value in the unit of `unitList`, the found-model list cleared, then
    // `apply` with that unit and the hook of the calculate-every-time setting.
    void CommitValueBox(QLineEdit& box, const QComboBox& unitList, InputQuantity quantity, float held,
                        const std::function<void(const std::string& unit)>& apply);
    // The commit of a speed box, checked against the machine given.
    void CommitSpeedBox(QLineEdit& box, float& speed, const std::string& series, std::int16_t cylinders,
                        SpeedReading reading);
    // The double click on a speed heading: the calculator at the top right corner of the
    // speed box, then the box's commit.
    void EditSpeedWithCalculator(QLineEdit& box, const std::function<void()>& commit);
    // The condensing and evaporating boxes back to their ordinary colour: black, a pressure
    // box blue while its pressure drop is set. Part of each screen's input colour reset.
    void ResetPressureAndTemperatureColours();
};

}  // namespace verko::recip
