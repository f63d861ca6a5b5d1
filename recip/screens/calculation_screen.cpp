/*
 * Drives the behaviour the three compressor calculation screens share: menus and controls wired by
 * name, input boxes committed, units and language switched, and results shown again. An edited box
 * is compared with the value held in the screen's state, checked and written back through the
 * references from Held(), and then passed to OnInputAccepted, which calculates when the every-time
 * setting is on. Held values stay in fixed base units (degrees Celsius, kgf/cm2, kcal/h, kW) and
 * are converted just for display, to the unit named by the list beside them. BuildScreen has to
 * run first, because the control and menu pointers are null until it binds them. Mode, language
 * and settings flags live in App(), where -1 stands for "on".
 */
#include "recip/screens/calculation_screen.h"

#include <QAction>
#include <QComboBox>
#include <QEventLoopLocker>
#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPalette>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTimer>
#include <optional>

#include "platform/appdata/customize_file.h"
#include "platform/appdata/formatting.h"
#include "platform/appdata/settings.h"
#include "platform/appdata/units.h"
#include "platform/appdata/words.h"
#include "platform/forms/form_services.h"
#include "platform/forms/settings_controls.h"
#include "platform/forms/words_controls.h"
#include "platform/runtime/checked_math.h"
#include "platform/services/busy_pointer.h"
#include "platform/services/message_service.h"
#include "platform/services/twips.h"
#include "recip/calc/curves/refrigerant_access.h"
#include "recip/calc/points/program_state.h"
#include "recip/calc/points/report_file.h"
#include "recip/calc/points/report_texts.h"
#include "recip/calc/points/screen_state.h"
#include "recip/calc/qt/input_boxes.h"
#include "recip/calc/qt/report_print.h"
#include "recip/program_files.h"
#include "recip/screens/dialog_handoffs.h"
#include "recip/screens/frmCustomize.h"
#include "recip/screens/frmIniFile.h"
#include "recip/screens/frmVersion.h"
#include "recip/screens/password_route.h"
#include "recip/screens/screens.h"
#include "recip/screens/startup.h"
#include "recip/shared_layers.h"

namespace verko::recip {

namespace {

QString FromUtf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// A held value shown in a unit: the conversion gives nothing for an unknown unit, which
// counts as 0; a value that cannot be formatted shows nothing.
QString FormatInUnit(double value, const std::string& unit) {
    try {
        return FromUtf8(FormatValueForUnit(value, "Off", unit));
    } catch (const rt::ArithmeticFault&) {
        return {};
    }
}

}  // namespace

CalculationScreenForm::CalculationScreenForm(const char* formName, double width, double height)
    : FormWindow(formName, width, height) {}

CalculationScreenForm::~CalculationScreenForm() = default;

// Order matters here: the handler table is completed first, BuildFromTables then creates the
// screen with it, and the members are bound after that. `handlers` is taken by value, so adding
// the shared entries leaves the caller's table as it was.
void CalculationScreenForm::BuildScreen(std::span<const ControlSpec> controls,
                                        std::span<const MenuSpec> menus, MenuHandlers handlers) {
    // An indexed menu entry is addressed by its name with the index in brackets, "mnuUnit(0)" to
    // "mnuUnit(2)" here. `i` is captured by value, so each entry keeps its own index after the
    // loop has moved on.
    for (std::int16_t i = 0; i < 3; ++i)
        handlers.emplace("mnuUnit(" + std::to_string(i) + ")", [this, i] { mnuUnit_Click(i); });
    for (std::int16_t i = 0; i < 5; ++i)
        handlers.emplace("mnuPerformance(" + std::to_string(i) + ")", [this, i] { mnuPerformance_Click(i); });
    handlers.emplace("mnuEdition", [this] { mnuEdition_Click(); });
    handlers.emplace("mnuCbtn", [this] { mnuCbtn_Click(); });
    handlers.emplace("mnuUSIndi", [this] { mnuUSIndi_Click(); });
    handlers.emplace("mnuScrew", [this] { mnuScrew_Click(); });
    handlers.emplace("mnuExit", [this] { mnuExit_Click(); });
    handlers.emplace("mnuSh", [this] { mnuSh_Click(); });
    handlers.emplace("mnuDropPress", [this] { mnuDropPress_Click(); });
    handlers.emplace("mnuCoeff", [this] { mnuCoeff_Click(); });
    handlers.emplace("mnuSideLoad", [this] { mnuSideLoad_Click(); });
    for (std::int16_t i = 0; i < 3; ++i) {
        handlers.emplace("mnuOilCoolerType(" + std::to_string(i) + ")",
                         [this, i] { mnuOilCoolerType_Click(i); });
        handlers.emplace("mnuValve(" + std::to_string(i) + ")", [this, i] { mnuValve_Click(i); });
    }
    handlers.emplace("mnuRef", [this] { mnuRef_Click(); });
    handlers.emplace("mnuProtect", [this] { mnuProtect_Click(); });
    handlers.emplace("mnuOldSeries", [this] { mnuOldSeries_Click(); });
    handlers.emplace("mnuEv", [this] { mnuEv_Click(); });
    handlers.emplace("mnuOutFormProtect", [this] { mnuOutFormProtect_Click(); });
    // The two cooler entries share one virtual hook and differ in the flag alone; a screen that
    // does not override CoolerEntryClicked ignores both.
    handlers.emplace("mnuGasCooler", [this] { CoolerEntryClicked(true); });
    handlers.emplace("mnuIntCooler", [this] { CoolerEntryClicked(false); });
    handlers.emplace("mnuCalc", [this] { mnuCalc_Click(); });
    handlers.emplace("mnuManu", [this] { mnuManu_Click(); });
    handlers.emplace("mnuInitFile", [this] { mnuInitFile_Click(); });
    // Both spellings of the entry name lead to the same handler, so a menu table may use either
    // one.
    handlers.emplace("mnucustmize", [this] { mnuCustomize_Click(); });
    handlers.emplace("mnucustomize", [this] { mnuCustomize_Click(); });
    handlers.emplace("mnuHelpVersionInfo", [] {
        const services::HourglassGuard busy;
        ShowVersionWindow();
    });
    BuildFromTables(controls, menus, handlers);

    // From here the members stop being null. The string must match the control's name in the
    // screen's table, since the name is the link between the two.
    Bind(lblRef, "lblRef");
    Bind(cboRef, "cboRef");
    Bind(txtTc, "txtTc");
    Bind(cboTc, "cboTc");
    Bind(txtPc, "txtPc");
    Bind(cboPc, "cboPc");
    Bind(txtTe, "txtTe");
    Bind(cboTe, "cboTe");
    Bind(txtPe, "txtPe");
    Bind(cboPe, "cboPe");
    Bind(txtSh, "txtSh");
    Bind(cboSh, "cboSh");
    Bind(txtSc, "txtSc");
    Bind(cboSc, "cboSc");
    Bind(fraComp, "fraComp");
    Bind(lblSeri, "lblSeri");
    Bind(lblCyl, "lblCyl");
    Bind(lblRpm, "lblRpm");
    Bind(lblLoad, "lblLoad");
    Bind(lblURpm, "lblURpm");
    Bind(lblULoad, "lblULoad");
    Bind(cmdCalc, "cmdCalc");
    Bind(lblResult, "lblResult");
    Bind(lblModel, "lblModel");
    Bind(lblOc, "lblOc");
    Bind(lblRT, "lblRT");
    Bind(lblRTIndi, "lblRTIndi");
    Bind(cboRT, "cboRT");
    Bind(lblKW, "lblKW");
    Bind(cboKW, "cboKW");
    Bind(cmdPrint, "cmdPrint");
    Bind(cmdIndi, "cmdIndi");
    Bind(lblEdition, "lblEdition");
    Bind(lblSpecial, "lblSpecial");
    Bind(lblPrs, "lblPrs");
    Bind(lblEnt, "lblEnt");
    Bind(linP, "linP");
    Bind(linH, "linH");
    Bind(mnuFile, "mnuFile");
    Bind(mnuScrew, "mnuScrew");
    Bind(mnuExit, "mnuExit");
    Bind(mnuIndi, "mnuIndi");
    Bind(mnuSet, "mnuSet");
    Bind(mnuOilCooler, "mnuOilCooler");
    Bind(mnuCalc, "mnuCalc");
    Bind(mnuOptionA, "mnuOptionA");
    Bind(mnuUSIndi, "mnuUSIndi");
    Bind(mnuSh, "mnuSh");
    Bind(mnuDropPress, "mnuDropPress");
    Bind(mnuRef, "mnuRef");
    Bind(mnuOptionB, "mnuOptionB");
    Bind(mnuProtect, "mnuProtect");
    Bind(mnuEv, "mnuEv");
    Bind(mnuCoeff, "mnuCoeff");
    Bind(mnuOldSeries, "mnuOldSeries");
    Bind(mnuOperate, "mnuOperate");
    Bind(mnuEdition, "mnuEdition");
    Bind(mnuCbtn, "mnuCbtn");
    Bind(mnuManu, "mnuManu");
    Bind(mnuVSetting, "mnuVSetting");
    Bind(mnuOptionC, "mnuOptionC");
    Bind(mnuOil, "mnuOil");
    Bind(mnuOutFormProtect, "mnuOutFormProtect");
    Bind(mnuInitFile, "mnuInitFile");
    Bind(mnuHelp, "mnuHelp");
    Bind(mnuHelpVersionInfo, "mnuHelpVersionInfo");
    // The array members gather the entries registered with an index, so mnuUnit[1] is the entry
    // "mnuUnit(1)". The valve entries have handlers above but no member in the base class, hence
    // no binding here.
    Bind(mnuUnit, "mnuUnit");
    Bind(mnuOilCoolerType, "mnuOilCoolerType");
    Bind(mnuPerformance, "mnuPerformance");
    // Connected after the binding, because a null button would give no connection. The lambda
    // calls the virtual cmdCalc_Click, so the calculation of the actual screen runs.
    connect(cmdCalc, &QPushButton::clicked, this, [this] { cmdCalc_Click(); });
    connect(cmdPrint, &QPushButton::clicked, this, [this] { cmdPrint_Click(); });
    connect(cmdIndi, &QPushButton::clicked, this, [this] { cmdIndi_Click(); });
}

void CalculationScreenForm::cmdPrint_Click() {
    services::ShowHourglass();
    PrintResultPages();
    services::ShowDefaultPointer();
}

void CalculationScreenForm::cmdIndi_Click() {
    ShowResultsWindow();
}

// Fills the caller's struct, so it has to run after BuildScreen has created the controls and
// before anything reads `c`.
void CalculationScreenForm::BindSingleMachine(SingleMachineControls& c) {
    Bind(c.cboSeri, "cboSeri");
    Bind(c.cboCyl, "cboCyl");
    Bind(c.txtRpm, "txtRpm");
    Bind(c.cboLoad, "cboLoad");
    Bind(c.lblModelIndi, "lblModelIndi");
    Bind(c.lblOcIndi, "lblOcIndi");
    Bind(c.lblKwIndi, "lblKwIndi");
    Bind(c.fraSelect, "fraSelect");
    Bind(c.lblRquiredRT, "lblRquiredRT");
    Bind(c.txtRequiredRT, "txtRequiredRT");
    Bind(c.cboRequiredRT, "cboRequiredRT");
    Bind(c.lblSelectModel, "lblSelectModel");
    Bind(c.cboSelectModel, "cboSelectModel");
    Bind(c.mnuSelectModel, "mnuSelectModel");
    Bind(c.btnSelect, "btnSelect");
}

// ---- Steps of the load -------------------------------------------------------------------

void CalculationScreenForm::SelectDisplayLanguage() {
    SelectLanguageFiles(mnuUSIndi);
}

void CalculationScreenForm::ApplyScreenCaptions() {
    ApplyTableCaptions(MainText);
    // The explanation notes are written in Japanese only.
    mnuManu->setEnabled(LanguageField(App().gEnvironmentText) == "Wjpn");
}

// The form's font is set before that of the single controls, so the controls of the user-font
// group end up with their own setting. The window size comes last because the font can change the
// height of the menu bar.
void CalculationScreenForm::ApplyUserFonts() {
    SetFormFontFromSettings(*this);
    for (QWidget* control : UserFontControls()) SetControlFontFromSettings(*control);
    // The menu bar follows the form's font.
    FixWindowSize();
}

// The unit system goes first because mnuPerformance_Click may end in a calculation, and by then
// the lists must already show the right units.
void CalculationScreenForm::LoadCatalogueModeAndUnits() {
    const StartModeAndUnits start =
        StartModeAndUnitSystem(RegionField(App().gEnvironmentText), App().gCustomTexts[1]);
    mnuUnit_Click(start.unitSystem);
    mnuPerformance_Click(start.catalogueMode);
}

// Two tests on one setting: any gShowEdition other than 0 shows the label, but only -1 also checks
// the menu mark. A value of 1 therefore shows the label with the entry unchecked.
void CalculationScreenForm::ApplyProgramSettings() {
    lblEdition->setVisible(App().gShowEdition != 0);
    SetChecked(mnuEdition, App().gShowEdition == -1);
    SetChecked(mnuCbtn, App().gAutoCalcChecked == -1);
    mnuOptionB->menuAction()->setVisible(App().gCustomFlags[1] == -1);
    mnuOptionC->menuAction()->setVisible(App().gCustomFlags[2] == -1);
}

// ---- Handlers ------------------------------------------------------------------------------

void CalculationScreenForm::mnuUnit_Click(std::int16_t index) {
    const services::HourglassGuard busy;
    // The steps build on each other. The text helpers convert to whatever unit a list shows at
    // that moment, so ShowUnitsInLists must precede ShowHeldValues; the other way round, numbers
    // in the old unit would stand beside the new unit's name. The report follows once the screen
    // is consistent.
    SelectUnitSystemMenu(mnuUnit, index, App().gUnitSystem);
    SetUnitGlobalsForSystem();
    ShowUnitsInLists();
    ShowHeldValues();
    ReportRefresh();
}

// The found models and the results belong to the former catalogue mode, so both go before the
// switch. New results appear at once only with calculate-every-time on; otherwise the strip stays
// blank until the user calculates.
void CalculationScreenForm::mnuPerformance_Click(std::int16_t index) {
    const services::HourglassGuard busy;
    ClearFoundModelList();
    ClearResults();
    SelectCatalogueMode(mnuPerformance, lblEdition, index, App().gEnvironmentText);
    if (App().gAutoCalcChecked == -1) cmdCalc_Click();
}

// Changes the mark and the label but not gShowEdition, so ApplyProgramSettings brings back the
// stored setting when it next runs.
void CalculationScreenForm::mnuEdition_Click() {
    const services::HourglassGuard busy;
    const bool show = !IsChecked(mnuEdition);
    SetChecked(mnuEdition, show);
    lblEdition->setVisible(show);
}

void CalculationScreenForm::mnuUSIndi_Click() {
    const services::HourglassGuard busy;
    // The toggle updates the environment text, the words files are then chosen for it, and the
    // captions are read from those files. ApplyCaptions any earlier would repeat the texts of the
    // former language.
    ToggleDisplayLanguage(mnuUSIndi, App().gEnvironmentText);
    SelectLanguageFiles(mnuUSIndi);
    ApplyCaptions();
    ReportRefresh();
}

void CalculationScreenForm::mnuScrew_Click() {
    RunScrewProgram();
}

void CalculationScreenForm::mnuExit_Click() {
    close();
    EndProgram();
}

// Switching the setting on does not calculate by itself; the next accepted input or change of
// catalogue mode does.
void CalculationScreenForm::mnuCbtn_Click() {
    const bool everyTime = !IsChecked(mnuCbtn);
    SetChecked(mnuCbtn, everyTime);
    App().gAutoCalcChecked = everyTime ? -1 : 0;
}

// Tells the screens apart by object name. Any name other than frmResin and frmReCom counts as 2,
// so a further screen would need its own case here.
int CalculationScreenForm::SettingsScreenDigit() const {
    if (objectName() == QLatin1String("frmResin")) return 3;
    return objectName() == QLatin1String("frmReCom") ? 1 : 2;
}

// The explanation view uses the codes 11, 12 and 13: ten plus the digit of the calling screen.
void CalculationScreenForm::mnuManu_Click() {
    ShowSettingsDialog(static_cast<std::int16_t>(10 + SettingsScreenDigit()));
}

void CalculationScreenForm::mnuInitFile_Click() {
    ClearFoundModelList();
    ClearResults();
    // The digit selects the dialog code below: frmReCom gives 30 + 1 = 31, frmReSepa 30 + 2 = 32,
    // and frmResin, with digit 3, the separate code 23.
    const int digit = SettingsScreenDigit();
    // The single-stage screen offers the operation settings only, the two-stage screens
    // also the catalogue mode and the notes.
    ShowSettingsDialog(static_cast<std::int16_t>(digit == 3 ? 23 : 30 + digit));
    // The settings come back through the user file and not from the dialog call, so this read has
    // to follow it. The value returned is the catalogue mode, applied below through the normal
    // menu handler, which also recalculates if the setting asks for it.
    const std::int16_t catalogue = ReadProgramState(kUserFileName);
    lblEdition->setVisible(App().gShowEdition != 0);
    // A damaged settings record falls back to the experimental formulas.
    mnuPerformance_Click(catalogue >= 0 && catalogue <= 4 ? catalogue : 0);
}

void CalculationScreenForm::mnuCustomize_Click() {
    // Passes on what is visible now rather than the stored gCustomFlags, so an option menu opened
    // with F5 during this session counts as well.
    ShowCustomizeDialog(mnuOptionB->menuAction()->isVisible(), mnuOptionC->menuAction()->isVisible());
    update();
}

// ---- Calculate command ------------------------------------------------------------------------

void CalculationScreenForm::OnInputAccepted() {
    if (App().gAutoCalcChecked == -1) cmdCalc_Click();
}

std::array<bool, 3> CalculationScreenForm::OilCoolerTypeChecks() const {
    return {IsChecked(mnuOilCoolerType[0]), IsChecked(mnuOilCoolerType[1]), IsChecked(mnuOilCoolerType[2])};
}

ReportOptions CalculationScreenForm::ScreenReportOptions() const {
    ReportOptions options;
    // The report option is the index of the checked entry: with mnuUnit[2] checked it becomes 2.
    // With none checked, the default of ReportOptions stays.
    for (std::size_t i = 0; i < mnuUnit.size(); ++i)
        if (IsChecked(mnuUnit[i])) options.mnuUnit = static_cast<std::int16_t>(i);
    options.mnuProtect = IsChecked(mnuProtect);
    options.mnuOutFormProtect = IsChecked(mnuOutFormProtect);
    options.mnuEv = IsChecked(mnuEv);
    options.environmentText = App().gEnvironmentText;
    options.torqueDetail = Program().gTorqueDetail;
    options.versionText = Program().gVersionText;
    options.versionDate = Program().gVersionDate;
    return options;
}

// A failure is announced here, with the reason on a second line, because the user asked for a
// calculation. SaturationPressure, which runs during mere redisplay, falls back silently instead.
// Callers still have to stop on nullptr.
refrigerant::_OVIVelmic* CalculationScreenForm::CalculationLibrary() {
    rt::Reason why;
    if (refrigerant::_OVIVelmic* velmic = ScreenRefrigerantLibrary(&why)) return velmic;
    services::MessageBox(
        InDisplayLanguage(
            "冷媒物性ライブラリを読み込めないため、計算できません。",
            "The refrigerant-property library cannot be loaded, so no point can be calculated.") +
        "\n" + ReasonText(why));
    return nullptr;
}

void CalculationScreenForm::ShowCalculationWarnings(const std::string& warningText) {
    if (!warningText.empty()) services::MessageBox(warningText);
}

void CalculationScreenForm::SwitchTo(int which) {
    // The program must not end in the moment between this screen and the next.
    const QEventLoopLocker keepRunning;
    // The lock above must exist before this call: Qt may quit once the last window is closed, and
    // the next screen is not open yet. It is released when this function returns.
    close();
    ShowCalculationScreen(which);
}

// ---- Shared helpers ------------------------------------------------------------------------

std::string CalculationScreenForm::UnitOf(const QComboBox* list) {
    return list->currentText().trimmed().toStdString();
}

void CalculationScreenForm::ShowUnit(QComboBox* list, const std::string& unit) {
    const QSignalBlocker quiet(list);
    // findText gives -1 for a unit the list does not contain; the list then keeps its present
    // choice.
    const int index = list->findText(FromUtf8(unit));
    if (index >= 0) list->setCurrentIndex(index);
}

QString CalculationScreenForm::TempText(float celsius, const QComboBox* list) {
    const std::string unit = UnitOf(list);
    return FormatInUnit(TempFromCelsius(unit, celsius).value_or(0), unit);
}

// Differences need their own conversion, since the offset between temperature scales must not be
// added: a difference of 5 K is 9 degrees Fahrenheit, while a temperature of 5 °C reads 41.
QString CalculationScreenForm::DeltaTempText(float kelvin, const QComboBox* list) {
    const std::string unit = UnitOf(list);
    return FormatInUnit(DeltaTempFromCelsius(unit, kelvin).value_or(0), unit);
}

QString CalculationScreenForm::PressureText(float kgfcm2, const QComboBox* list) {
    const std::string unit = UnitOf(list);
    return FormatInUnit(PressureFromKgfcm2(unit, kgfcm2).value_or(0), unit);
}

void CalculationScreenForm::ShowHeldValues() {
    ShowHeldInputs();
    ShowHeldResults();
}

// Columns count from 1, so 0 is free to mean "nothing to show". The range is tested before the
// column is read. For example, with pointCount 3 and a valid point outside its limits, the result
// is 0 while mnuProtect is unchecked and 3 when it is checked, which releases the protection.
int CalculationScreenForm::ShownColumn(const ResultArray& results, std::int16_t pointCount) const {
    if (pointCount < 1 || pointCount > results.Columns()) return 0;
    if (results.PointValid(pointCount) != -1) return 0;
    return results.WithinLimits(pointCount) == -1 || IsChecked(mnuProtect) ? pointCount : 0;
}

// Mind the order: this takes column then row, while At takes row then column. Column 0 is answered
// here and never reaches the array.
float CalculationScreenForm::ShownValue(const ResultArray& results, int column, int row) {
    return column == 0 ? 0.0f : results.At(row, column);
}

void CalculationScreenForm::ReexpressResult(QLabel& label, const QString& text, bool evenBlank) const {
    // A label that shows text is always rewritten. The rest of the condition concerns blank
    // labels: they are filled only when `evenBlank` is set and no model search is waiting for a
    // pick.
    if (label.text().isEmpty() && (!evenBlank || SearchWithoutPick())) return;
    label.setText(text);
}

void CalculationScreenForm::ReexpressOilCoolerType(QLabel& label, std::int16_t directExpansion,
                                                   std::int16_t waterCooled) const {
    ReexpressResult(label, QString::fromStdString(OilCoolerTypeText(directExpansion, waterCooled)), false);
}

void CalculationScreenForm::ShowMachineNames(SingleMachineControls& c, const std::string& model,
                                             std::int16_t directExpansion, std::int16_t waterCooled) {
    SetCaption(c.lblModelIndi, model);
    SetCaption(c.lblOcIndi, OilCoolerTypeText(directExpansion, waterCooled));
}

// The capacity goes to a label of the base class and the shaft power to one of the machine's own
// controls, because a compound screen has one capacity but more than one machine.
void CalculationScreenForm::ShowMachineResults(SingleMachineControls& c, const std::string& model,
                                               std::int16_t directExpansion, std::int16_t waterCooled,
                                               float capacity, float shaftPower) {
    ShowMachineNames(c, model, directExpansion, waterCooled);
    lblRTIndi->setText(CapacityText(capacity, cboRT));
    c.lblKwIndi->setText(PowerText(shaftPower, cboKW));
}

QString CalculationScreenForm::CapacityText(float kcalh, const QComboBox* list) {
    const std::string unit = UnitOf(list);
    // CapacityFromKcalh gives a plain number, not an optional one, so the fallback to 0 used by
    // the other conversions has no place here.
    return FormatInUnit(CapacityFromKcalh(unit, kcalh), unit);
}

QString CalculationScreenForm::PowerText(float kw, const QComboBox* list) {
    const std::string unit = UnitOf(list);
    return FormatInUnit(PowerFromKw(unit, kw).value_or(0), unit);
}

// Callers pass the pressure they already hold as `fallback`, so a missing library or an arithmetic
// fault leaves their state unchanged. Other exceptions pass through.
float CalculationScreenForm::SaturationPressure(const std::string& refrigerant, float t, float fallback) {
    refrigerant::_OVIVelmic* velmic = ScreenRefrigerantLibrary();
    if (!velmic) return fallback;
    try {
        return static_cast<float>(Props(*velmic).Zpres(refrigerant, t));
    } catch (const rt::ArithmeticFault&) {
        return fallback;
    }
}

// ---- Input boxes ------------------------------------------------------------------------------

bool CalculationScreenForm::eventFilter(QObject* watched, QEvent* event) {
    // The event type is tested first, which makes the cast to QKeyEvent valid. F5 in a series list
    // is used up here even when SeriesList_KeyDown decides to do nothing; other keys take the
    // normal route.
    if (event->type() == QEvent::KeyPress && (watched->objectName() == QLatin1String("cboSeri") ||
                                              watched->objectName() == QLatin1String("cboSeriH"))) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_F5) {
            SeriesList_KeyDown(key);
            return true;
        }
    }
    return FormWindow::eventFilter(watched, event);
}

void CalculationScreenForm::SeriesList_KeyDown(int keyCode) {
    if (UserClassField(App().gEnvironmentText) != "Uvrk") return;
    // The menu pointers are null until BuildScreen has bound them, and the next line dereferences
    // one.
    if (keyCode != Qt::Key_F5 || mnuOptionB == nullptr || mnuOptionC == nullptr) return;
    // Once option menu C is visible, no further password is asked for.
    if (mnuOptionC->menuAction()->isVisible()) return;
    UnlockOptionMenu(*mnuOptionB, *mnuOptionC, RunPasswordRoute);
}

void CalculationScreenForm::Form_KeyPress(std::int16_t& keyAscii) {
    // Has to stand before ClearResults: Enter on the detail button asks for the shown results, and
    // clearing would blank and disable the strip first. 13 is the Enter key, and setting it to 0
    // uses the key up.
    if (keyAscii == 13 && EnterOpensDetail() && focusWidget() == cmdIndi) {
        keyAscii = 0;
        cmdIndi_Click();
        return;
    }
    // The first keystroke of any edit makes the shown results stale, even one dropped next.
    ClearResults();
    FilterNumericKey(keyAscii);
}

void CalculationScreenForm::RegisterInputHandlers() {
    RegisterInputBox(txtTc, [this] { txtTc_LostFocus(); });
    RegisterInputBox(txtPc, [this] { txtPc_LostFocus(); });
    RegisterInputBox(txtTe, [this] { txtTe_LostFocus(); });
    RegisterInputBox(txtPe, [this] { txtPe_LostFocus(); });
    RegisterInputBox(txtSh, [this] { txtSh_LostFocus(); });
    RegisterInputBox(txtSc, [this] { txtSc_LostFocus(); });
}

void CalculationScreenForm::CommitValueBox(QLineEdit& box, const QComboBox& unitList, InputQuantity quantity,
                                           float held,
                                           const std::function<void(const std::string& unit)>& apply) {
    const std::string unit = UnitOf(&unitList);
    // Leaving a box is not an edit. Without this test, tabbing through the screen would read the
    // displayed, possibly rounded text back as a new value, empty the found-model list and start a
    // calculation each time.
    if (BoxShowsHeldValue(box.text().toStdString(), quantity, held, unit)) return;
    {
        // Marks a commit as running for this block. A message shown by `apply` can move the focus,
        // and CommitSpeedBox returns at once while the mark stands. The block closes before
        // OnInputAccepted so that the calculation runs outside the commit.
        const CommitRunning running(*this);
        ClearFoundModelList();
        apply(unit);
    }
    // Accepted or refused alike: the point is calculated when the setting says so.
    OnInputAccepted();
}

namespace {

// The refrigerant library a commit needs; without it the box shows its held value again.
const Props* CommitProps(std::optional<Props>& holder) {
    // The pointer returned points into the caller's `holder` and is valid only as long as that
    // object lives, which is why each commit declares its holder right beside the use.
    if (refrigerant::_OVIVelmic* velmic = ScreenRefrigerantLibrary()) return &holder.emplace(*velmic);
    ShowInputMessage(kMsgEntryError);
    return nullptr;
}

}  // namespace

void CalculationScreenForm::txtTc_LostFocus() {
    // Held() gives references into the screen's state, so the check can change Tc and the matching
    // Pc directly. Both boxes are passed because the temperature and its saturation pressure are
    // shown together.
    const HeldInputs h = Held();
    CommitValueBox(*txtTc, *cboTc, InputQuantity::kTemperature, h.Tc, [&](const std::string& unit) {
        std::optional<Props> holder;
        if (const Props* props = CommitProps(holder))
            ApplyCondensingTemp(*props, *txtPc, *txtTc, mnuProtect, UnitOf(cboPc), unit, h.Pc, h.Te, h.Tc,
                                h.DischargeDrop, h.Ref, h.condensingSeries, h.condensingCylinders,
                                ScreenDigit(Program().gScreenCode));
        else
            txtTc->setText(TempText(h.Tc, cboTc));
    });
}

void CalculationScreenForm::txtPc_LostFocus() {
    const HeldInputs h = Held();
    // The unit arguments are always pressure first, then temperature. Here the box's own unit
    // leads; in txtTc_LostFocus it comes second. Swapping them would still compile, as both are
    // strings.
    CommitValueBox(*txtPc, *cboPc, InputQuantity::kPressure, h.Pc, [&](const std::string& unit) {
        std::optional<Props> holder;
        if (const Props* props = CommitProps(holder))
            ApplyCondensingPressure(*props, *txtPc, *txtTc, mnuProtect, unit, UnitOf(cboTc), h.Pc, h.Pe, h.Tc,
                                    h.DischargeDrop, h.Ref, h.condensingSeries, h.condensingCylinders,
                                    ScreenDigit(Program().gScreenCode));
        else
            txtPc->setText(PressureText(h.Pc, cboPc));
    });
}

void CalculationScreenForm::txtTe_LostFocus() {
    const HeldInputs h = Held();
    // Same course as the condensing side, but with the suction pressure drop and the machine on
    // the suction side, which on the compound screen is not the machine that checks Tc.
    CommitValueBox(*txtTe, *cboTe, InputQuantity::kTemperature, h.Te, [&](const std::string& unit) {
        std::optional<Props> holder;
        if (const Props* props = CommitProps(holder))
            ApplyEvaporatingTemp(*props, *txtPe, *txtTe, mnuProtect, UnitOf(cboPe), unit, h.Pe, h.Tc, h.Te,
                                 h.SuctionDrop, h.Ref, h.suctionSeries, h.suctionCylinders,
                                 ScreenDigit(Program().gScreenCode));
        else
            txtTe->setText(TempText(h.Te, cboTe));
    });
}

void CalculationScreenForm::txtPe_LostFocus() {
    const HeldInputs h = Held();
    CommitValueBox(*txtPe, *cboPe, InputQuantity::kPressure, h.Pe, [&](const std::string& unit) {
        std::optional<Props> holder;
        if (const Props* props = CommitProps(holder))
            ApplyEvaporatingPressure(*props, *txtPe, *txtTe, mnuProtect, unit, UnitOf(cboTe), h.Pe, h.Pc,
                                     h.Te, h.SuctionDrop, h.Ref, h.suctionSeries, h.suctionCylinders,
                                     ScreenDigit(Program().gScreenCode));
        else
            txtPe->setText(PressureText(h.Pe, cboPe));
    });
}

// Superheat and subcooling are temperature differences and need no refrigerant properties, so
// these two commits skip the library and work without it.
void CalculationScreenForm::txtSh_LostFocus() {
    const HeldInputs h = Held();
    CommitValueBox(*txtSh, *cboSh, InputQuantity::kTemperatureDifference, h.Sh, [&](const std::string& unit) {
        CheckSuperheatInput(*txtSh, *mnuSh, unit, h.Sh, h.ShEvap);
    });
}

void CalculationScreenForm::txtSc_LostFocus() {
    const HeldInputs h = Held();
    CommitValueBox(*txtSc, *cboSc, InputQuantity::kTemperatureDifference, h.Sc, [&](const std::string& unit) {
        CheckSubcoolingInput(*txtSc, unit, h.Sc, kDefaultSubcooling);
    });
}

void CalculationScreenForm::CommitSpeedBox(QLineEdit& box, float& speed, const std::string& series,
                                           std::int16_t cylinders, SpeedReading reading) {
    // A focus change caused by a commit that is still running, for example by its message box,
    // must not start a second one inside it.
    if (InCommit()) return;
    // Kept in an optional so that it can be ended before the calculation below; on an early return
    // its destructor ends it.
    std::optional<CommitRunning> running(std::in_place, *this);
    // A failed step shows message 253, writes the held speed back and is repeated once.
    const auto restore = [&] {
        ShowInputMessage(kMsgEntryError);
        box.setText(QString::fromStdString(SpeedText(speed)));
    };
    // Returns true as soon as the step succeeds. A second attempt works on the held speed that
    // `restore` has put in the box; if that fails too, the message has appeared twice and the
    // result is false.
    const auto runStep = [&](const std::function<void()>& step) {
        for (int attempt = 0; attempt < 2; ++attempt) {
            try {
                step();
                return true;
            } catch (const std::exception&) {
                restore();
            }
        }
        return false;
    };

    // Starts as true so that a text that fails both readings ends the commit with the held speed.
    // Example: with 1450 held and an unreadable entry, the first reading gives nothing, `restore`
    // writes 1450 back, the second reading finds it unchanged, and nothing is recalculated.
    bool unchanged = true;
    for (int attempt = 0; attempt < 2; ++attempt) {
        const std::optional<bool> same = SpeedBoxUnchanged(box.text().toStdString(), speed, reading);
        if (same) {
            unchanged = *same;
            break;
        }
        restore();
    }
    if (unchanged) return;
    ClearResults();
    // Reset before the check, so that a colour left by an earlier check does not outlive it.
    SetBoxTextColour(box, BoxColour::kBlack);
    const bool checked = runStep([&] {
        CheckRpmInput(box, mnuProtect, Held().Ref, series, cylinders, speed,
                      ScreenDigit(Program().gScreenCode));
    });
    // The commit must be over before the calculation starts, as in CommitValueBox. After two
    // failed checks there is no calculation; one that throws gets the same message and single
    // repeat.
    running.reset();
    if (checked) runStep([this] { OnInputAccepted(); });
}

// Adds up the offsets of window, frame and box, which assumes the box lies directly in fraComp.
// With the window at 100, the frame at 20, the box at 30 and a width of 50, the left edge is 200
// pixels, or 3000 twips at 96 dpi. The position must be set before the calculator opens, and the
// commit is called explicitly afterwards.
void CalculationScreenForm::EditSpeedWithCalculator(QLineEdit& box, const std::function<void()>& commit) {
    // The top right corner of the box, in twips of the screen.
    App().gCalculatorLeft =
        static_cast<float>(services::PixelsToTwips(x() + fraComp->x() + box.x() + box.width()));
    App().gCalculatorTop = static_cast<float>(services::PixelsToTwips(y() + fraComp->y() + box.y()));
    EditWithCalculator(box);
    commit();
}

void CalculationScreenForm::ResetPressureAndTemperatureColours() {
    const HeldInputs h = Held();
    SetBoxTextColour(*txtTc, BoxColour::kBlack);
    SetBoxTextColour(*txtPc, PressureBoxColour(h.DischargeDrop));
    SetBoxTextColour(*txtTe, BoxColour::kBlack);
    SetBoxTextColour(*txtPe, PressureBoxColour(h.SuctionDrop));
}

template <typename State>
void CalculationScreenForm::ShowHeldOperatingPoint(State& s) {
    txtTc->setText(TempText(s.Tc, cboTc));
    // The temperature leads: the held pressure is overwritten with the saturation pressure at Tc
    // before it is shown, so the two boxes agree. This changes the state and not just the display,
    // hence the non-const parameter. Pe follows Te in the same way.
    s.Pc = SaturationPressure(s.Ref, s.Tc, s.Pc);
    txtPc->setText(PressureText(s.Pc, cboPc));
    txtTe->setText(TempText(s.Te, cboTe));
    s.Pe = SaturationPressure(s.Ref, s.Te, s.Pe);
    txtPe->setText(PressureText(s.Pe, cboPe));
    txtSh->setText(DeltaTempText(s.Sh, cboSh));
    txtSc->setText(DeltaTempText(s.Sc, cboSc));
}

// The template body is in this source file, so the screens can link only against the
// instantiations listed here. A new state type needs its own line.
template void CalculationScreenForm::ShowHeldOperatingPoint(SingleStageState& s);
template void CalculationScreenForm::ShowHeldOperatingPoint(TwoStageStateBase& s);

}  // namespace verko::recip
