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
#include "recip/calc/points/report_file.h"
#include "recip/calc/points/screen_state.h"
#include "recip/calc/qt/input_boxes.h"
#include "recip/screens/dialog_handoffs.h"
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

void CalculationScreenForm::BuildUnitEntries(QMenu* indi) {
    NewCheckItems(indi, "mnuUnit", mnuUnit, [this](std::int16_t i) { mnuUnit_Click(i); });
}

void CalculationScreenForm::BuildOilCoolerEntries(QMenu* set) {
    mnuOilCooler = NewSubmenu(set, "mnuOilCooler");
    NewCheckItems(mnuOilCooler, "mnuOilCoolerType", mnuOilCoolerType, [](std::int16_t) {
        // oil-cooler type: option-menus issue
    });
    SetChecked(mnuOilCoolerType[0], true);
}

void CalculationScreenForm::BuildPerformanceEntries(QMenu* performance) {
    NewCheckItems(performance, "mnuPerformance", mnuPerformance,
                  [this](std::int16_t i) { mnuPerformance_Click(i); });
}

void CalculationScreenForm::BuildOperateEntries(QMenu* optionB) {
    mnuOperate = NewSubmenu(optionB, "mnuOperate");
    mnuEdition = NewCheckItem(mnuOperate, "mnuEdition", [this] { mnuEdition_Click(); });
    mnuCbtn = NewCheckItem(mnuOperate, "mnuCbtn", [this] { mnuCbtn_Click(); });
}

void CalculationScreenForm::BuildSingleMachineFrame(SingleMachineControls& c) {
    fraComp = NewFrame("fraComp", 5970, 60, 2250, 2850);
    lblSeri = NewLabel("lblSeri", 60, 360, 840, 300, Qt::AlignLeft | Qt::AlignVCenter, fraComp);
    c.cboSeri = NewComboBox("cboSeri", 930, 330, 1260, 330, fraComp);
    lblCyl = NewLabel("lblCyl", 60, 780, 840, 300, Qt::AlignLeft | Qt::AlignVCenter, fraComp);
    c.cboCyl = NewComboBox("cboCyl", 930, 750, 900, 330, fraComp);
    lblRpm = NewLabel("lblRpm", 60, 1200, 840, 300, Qt::AlignLeft | Qt::AlignVCenter, fraComp);
    c.txtRpm = NewTextBox("txtRpm", 930, 1170, 750, 330, Qt::AlignLeft, fraComp);
    lblURpm = NewLabel("lblURpm", 1680, 1200, 510, 300, Qt::AlignLeft | Qt::AlignVCenter, fraComp);
    lblLoad = NewLabel("lblLoad", 60, 1620, 840, 300, Qt::AlignLeft | Qt::AlignVCenter, fraComp);
    c.cboLoad = NewComboBox("cboLoad", 930, 1590, 900, 330, fraComp);
    lblULoad = NewLabel("lblULoad", 1860, 1620, 330, 300, Qt::AlignLeft | Qt::AlignVCenter, fraComp);
    cmdCalc = NewButton("cmdCalc", 180, 2160, 1890, 480, fraComp);
    connect(cmdCalc, &QPushButton::clicked, this, [this] { cmdCalc_Click(); });
    // The unit labels are the form's own and stay in both languages.
    lblURpm->setText(QStringLiteral(" rpm"));
    lblULoad->setText(QStringLiteral(" %"));

    // The model search takes the compressor frame's place while it is open.
    c.fraSelect = NewFrame("fraSelect", 5970, 60, 2250, 2850);
    c.lblRquiredRT =
        NewLabel("lblRquiredRT", 60, 330, 2130, 300, Qt::AlignLeft | Qt::AlignVCenter, c.fraSelect);
    c.txtRequiredRT = NewTextBox("txtRequiredRT", 60, 660, 930, 330, Qt::AlignRight, c.fraSelect);
    c.cboRequiredRT = NewComboBox("cboRequiredRT", 1020, 660, 1170, 330, c.fraSelect);
    c.lblSelectModel =
        NewLabel("lblSelectModel", 60, 1080, 2130, 300, Qt::AlignLeft | Qt::AlignVCenter, c.fraSelect);
    c.cboSelectModel = NewComboBox("cboSelectModel", 60, 1410, 2130, 330, c.fraSelect);
    c.btnSelect[0] = NewButton("btnSelect(0)", 60, 2220, 1020, 450, c.fraSelect);
    c.btnSelect[1] = NewButton("btnSelect(1)", 1170, 2220, 1020, 450, c.fraSelect);
}

void CalculationScreenForm::BuildSingleMachineResultStrip(SingleMachineControls& c) {
    lblResult = NewLabel("lblResult", 60, 3030, 960, 300);
    lblModel = NewLabel("lblModel", 1020, 3030, 750, 300, Qt::AlignRight | Qt::AlignVCenter);
    c.lblModelIndi = NewValueLabel("lblModelIndi", 1800, 3015, 2250, 330);
    lblOc = NewLabel("lblOc", 3930, 3030, 1080, 300, Qt::AlignRight | Qt::AlignVCenter);
    c.lblOcIndi = NewValueLabel("lblOcIndi", 5040, 3015, 1950, 330);
    lblRT = NewLabel("lblRT", 300, 3435, 1470, 300, Qt::AlignRight | Qt::AlignVCenter);
    lblRTIndi = NewValueLabel("lblRTIndi", 1800, 3420, 990, 330);
    cboRT = NewComboBox("cboRT", 2820, 3420, 1080, 330);
    lblKW = NewLabel("lblKW", 3930, 3435, 1080, 300, Qt::AlignRight | Qt::AlignVCenter);
    c.lblKwIndi = NewValueLabel("lblKwIndi", 5040, 3420, 900, 330);
    cboKW = NewComboBox("cboKW", 5970, 3420, 1020, 330);
    cmdPrint = NewButton("cmdPrint", 7140, 3015, 1080, 360);
    cmdIndi = NewButton("cmdIndi", 7140, 3420, 1080, 360);
}

void CalculationScreenForm::ApplySingleMachineCaptions(SingleMachineControls& c) {
    SetCaption(c.mnuSelectModel, MainText(51));
    SetCaption(c.fraSelect, MainText(86));
    SetCaption(c.lblRquiredRT, MainText(87));
    SetCaption(c.btnSelect[0], MainText(88));
    SetCaption(c.btnSelect[1], MainText(89));
    SetCaption(c.lblSelectModel, MainText(90));
}

void CalculationScreenForm::BuildAxes(double originX, double originY, double topY, double rightX) {
    linP = NewLine("linP", originX, originY, originX, topY);
    linH = NewLine("linH", originX, originY, rightX, originY);
    // The axis letters are the form's own and stay in both languages.
    lblPrs = NewLabel("lblPrs", originX + 45, topY - 60, 180, 255);
    lblPrs->setText(QStringLiteral("p"));
    lblEnt = NewLabel("lblEnt", rightX + 30, originY - 150, 180, 255);
    lblEnt->setText(QStringLiteral("h"));
}

// ---- Steps of the load -------------------------------------------------------------------

void CalculationScreenForm::SelectDisplayLanguage() {
    SelectLanguageFiles(mnuUSIndi);
}

void CalculationScreenForm::ApplyCommonCaptions() {
    SetCaption(mnuFile, MainText(10));
    SetCaption(mnuScrew, MainText(14));
    SetCaption(mnuExit, MainText(15));
    SetCaption(mnuIndi, MainText(21));
    SetCaption(mnuUnit[0], MainText(22));
    SetCaption(mnuUnit[1], MainText(23));
    SetCaption(mnuUnit[2], MainText(24));
    SetCaption(mnuSet, MainText(30));
    SetCaption(mnuOilCooler, MainText(31));
    SetCaption(mnuOilCoolerType[0], MainText(32));
    SetCaption(mnuOilCoolerType[1], MainText(33));
    SetCaption(mnuOilCoolerType[2], MainText(34));
    SetCaption(mnuCalc, MainText(39));
    SetCaption(mnuOptionA, MainText(45));
    SetCaption(mnuUSIndi, MainText(309));
    SetCaption(mnuSh, MainText(46));
    SetCaption(mnuDropPress, MainText(47));
    SetCaption(mnuRef, MainText(311));
    SetCaption(mnuOptionB, MainText(300));
    SetCaption(mnuProtect, MainText(307));
    SetCaption(mnuEv, MainText(308));
    SetCaption(mnuCoeff, MainText(310));
    SetCaption(mnuOldSeries, MainText(312));
    SetCaption(mnuPerformance[0], MainText(302));
    SetCaption(mnuPerformance[1], MainText(303));
    SetCaption(mnuPerformance[2], MainText(304));
    SetCaption(mnuPerformance[3], MainText(305));
    SetCaption(mnuPerformance[4], MainText(306));
    SetCaption(mnuOperate, MainText(313));
    SetCaption(mnuEdition, MainText(315));
    SetCaption(mnuCbtn, MainText(316));
    SetCaption(mnuManu, MainText(314));
    SetCaption(mnuOil, MainText(35));
    SetCaption(mnuHelp, MainText(48));
    SetCaption(mnuHelpVersionInfo, MainText(52));
    SetCaption(lblRef, MainText(60));
    SetCaption(fraComp, MainText(61));
    SetCaption(lblSeri, MainText(80));
    SetCaption(lblCyl, MainText(64));
    SetCaption(lblRpm, MainText(65));
    SetCaption(lblLoad, MainText(66));
    SetCaption(lblSpecial, MainText(93));
    SetCaption(lblResult, MainText(68));
    SetCaption(lblModel, MainText(69));
    SetCaption(lblOc, MainText(82));
    SetCaption(lblRT, MainText(70));
    SetCaption(lblKW, MainText(71));
    SetCaption(cmdPrint, MainText(74));
    SetCaption(cmdIndi, MainText(75));
    // The explanation notes are written in Japanese only.
    mnuManu->setEnabled(LanguageField(gEnvironmentText) == "Wjpn");
}

void CalculationScreenForm::ApplyFonts(std::initializer_list<QWidget*> controls) {
    SetFormFontFromSettings(*this);
    for (QWidget* control : controls) SetControlFontFromSettings(*control);
    // The menu bar follows the form's font.
    FixWindowSize();
}

void CalculationScreenForm::LoadCatalogueModeAndUnits() {
    const StartModeAndUnits start = StartModeAndUnitSystem(RegionField(gEnvironmentText), gCustomTexts[1]);
    mnuUnit_Click(start.unitSystem);
    mnuPerformance_Click(start.catalogueMode);
}

void CalculationScreenForm::ApplyProgramSettings() {
    lblEdition->setVisible(gShowEdition != 0);
    SetChecked(mnuEdition, gShowEdition == -1);
    SetChecked(mnuCbtn, gAutoCalcChecked == -1);
    mnuOptionB->menuAction()->setVisible(gCustomFlags[1] == -1);
    mnuOptionC->menuAction()->setVisible(gCustomFlags[2] == -1);
}

// ---- Handlers ------------------------------------------------------------------------------

void CalculationScreenForm::mnuUnit_Click(std::int16_t index) {
    const services::HourglassGuard busy;
    SelectUnitSystemMenu(mnuUnit, index, gUnitSystem);
    SetUnitGlobalsForSystem();
    ShowUnitsInLists();
    ShowHeldValues();
    ReportRefresh();
}

void CalculationScreenForm::mnuPerformance_Click(std::int16_t index) {
    const services::HourglassGuard busy;
    ClearFoundModelList();
    ClearResults();
    SelectCatalogueMode(mnuPerformance, lblEdition, index, gEnvironmentText);
    if (gAutoCalcChecked == -1) cmdCalc_Click();
}

void CalculationScreenForm::mnuEdition_Click() {
    const services::HourglassGuard busy;
    const bool show = !IsChecked(mnuEdition);
    SetChecked(mnuEdition, show);
    lblEdition->setVisible(show);
}

void CalculationScreenForm::mnuUSIndi_Click() {
    const services::HourglassGuard busy;
    ToggleDisplayLanguage(mnuUSIndi, gEnvironmentText);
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

void CalculationScreenForm::mnuCbtn_Click() {
    const bool everyTime = !IsChecked(mnuCbtn);
    SetChecked(mnuCbtn, everyTime);
    gAutoCalcChecked = everyTime ? -1 : 0;
}

// ---- Calculate command ------------------------------------------------------------------------

void CalculationScreenForm::OnInputAccepted() {
    if (gAutoCalcChecked == -1) cmdCalc_Click();
}

std::array<bool, 3> CalculationScreenForm::OilCoolerTypeChecks() const {
    return {IsChecked(mnuOilCoolerType[0]), IsChecked(mnuOilCoolerType[1]), IsChecked(mnuOilCoolerType[2])};
}

ReportOptions CalculationScreenForm::ScreenReportOptions() const {
    ReportOptions options;
    for (std::size_t i = 0; i < mnuUnit.size(); ++i)
        if (IsChecked(mnuUnit[i])) options.mnuUnit = static_cast<std::int16_t>(i);
    options.mnuProtect = IsChecked(mnuProtect);
    options.mnuOutFormProtect = IsChecked(mnuOutFormProtect);
    options.mnuEv = IsChecked(mnuEv);
    options.environmentText = gEnvironmentText;
    options.torqueDetail = gTorqueDetail;
    options.versionText = gVersionText;
    options.versionDate = gVersionDate;
    return options;
}

refrigerant::_OVIVelmic* CalculationScreenForm::CalculationLibrary() {
    if (refrigerant::_OVIVelmic* velmic = ScreenRefrigerantLibrary()) return velmic;
    services::MessageBox(
        "冷媒物性ライブラリを読み込めないため、計算できません。\n"
        "The refrigerant-property library cannot be loaded, so no point can be calculated.");
    return nullptr;
}

void CalculationScreenForm::ShowCalculationWarnings(const std::string& warningText) {
    if (!warningText.empty()) services::MessageBox(warningText);
}

void CalculationScreenForm::SwitchTo(int which) {
    // The program must not end in the moment between this screen and the next.
    const QEventLoopLocker keepRunning;
    close();
    ShowCalculationScreen(which);
}

// ---- Shared helpers ------------------------------------------------------------------------

std::string CalculationScreenForm::UnitOf(const QComboBox* list) {
    return list->currentText().trimmed().toStdString();
}

void CalculationScreenForm::ShowUnit(QComboBox* list, const std::string& unit) {
    const QSignalBlocker quiet(list);
    const int index = list->findText(FromUtf8(unit));
    if (index >= 0) list->setCurrentIndex(index);
}

QString CalculationScreenForm::TempText(float celsius, const QComboBox* list) {
    const std::string unit = UnitOf(list);
    return FormatInUnit(TempFromCelsius(unit, celsius).value_or(0), unit);
}

QString CalculationScreenForm::DeltaTempText(float kelvin, const QComboBox* list) {
    const std::string unit = UnitOf(list);
    return FormatInUnit(DeltaTempFromCelsius(unit, kelvin).value_or(0), unit);
}

QString CalculationScreenForm::PressureText(float kgfcm2, const QComboBox* list) {
    const std::string unit = UnitOf(list);
    return FormatInUnit(PressureFromKgfcm2(unit, kgfcm2).value_or(0), unit);
}

QString CalculationScreenForm::CapacityText(float kcalh, const QComboBox* list) {
    const std::string unit = UnitOf(list);
    return FormatInUnit(CapacityFromKcalh(unit, kcalh), unit);
}

QString CalculationScreenForm::PowerText(float kw, const QComboBox* list) {
    const std::string unit = UnitOf(list);
    return FormatInUnit(PowerFromKw(unit, kw).value_or(0), unit);
}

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

void CalculationScreenForm::Form_KeyPress(std::int16_t& keyAscii) {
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
    if (BoxShowsHeldValue(box.text().toStdString(), quantity, held, unit)) return;
    {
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
    if (refrigerant::_OVIVelmic* velmic = ScreenRefrigerantLibrary()) return &holder.emplace(*velmic);
    ShowInputMessage(kMsgEntryError);
    return nullptr;
}

}  // namespace

void CalculationScreenForm::txtTc_LostFocus() {
    const HeldInputs h = Held();
    CommitValueBox(*txtTc, *cboTc, InputQuantity::kTemperature, h.Tc, [&](const std::string& unit) {
        std::optional<Props> holder;
        if (const Props* props = CommitProps(holder))
            ApplyCondensingTemp(*props, *txtPc, *txtTc, mnuProtect, UnitOf(cboPc), unit, h.Pc, h.Te, h.Tc,
                                h.DischargeDrop, h.Ref, h.condensingSeries, h.condensingCylinders,
                                ScreenDigit(gScreenCode));
        else
            txtTc->setText(TempText(h.Tc, cboTc));
    });
}

void CalculationScreenForm::txtPc_LostFocus() {
    const HeldInputs h = Held();
    CommitValueBox(*txtPc, *cboPc, InputQuantity::kPressure, h.Pc, [&](const std::string& unit) {
        std::optional<Props> holder;
        if (const Props* props = CommitProps(holder))
            ApplyCondensingPressure(*props, *txtPc, *txtTc, mnuProtect, unit, UnitOf(cboTc), h.Pc, h.Pe, h.Tc,
                                    h.DischargeDrop, h.Ref, h.condensingSeries, h.condensingCylinders,
                                    ScreenDigit(gScreenCode));
        else
            txtPc->setText(PressureText(h.Pc, cboPc));
    });
}

void CalculationScreenForm::txtTe_LostFocus() {
    const HeldInputs h = Held();
    CommitValueBox(*txtTe, *cboTe, InputQuantity::kTemperature, h.Te, [&](const std::string& unit) {
        std::optional<Props> holder;
        if (const Props* props = CommitProps(holder))
            ApplyEvaporatingTemp(*props, *txtPe, *txtTe, mnuProtect, UnitOf(cboPe), unit, h.Pe, h.Tc, h.Te,
                                 h.SuctionDrop, h.Ref, h.suctionSeries, h.suctionCylinders,
                                 ScreenDigit(gScreenCode));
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
                                     ScreenDigit(gScreenCode));
        else
            txtPe->setText(PressureText(h.Pe, cboPe));
    });
}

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
    if (InCommit()) return;
    std::optional<CommitRunning> running(std::in_place, *this);
    // A failed step shows message 253, writes the held speed back and is repeated once.
    const auto restore = [&] {
        ShowInputMessage(kMsgEntryError);
        box.setText(QString::fromStdString(SpeedText(speed)));
    };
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
    SetBoxTextColour(box, BoxColour::kBlack);
    const bool checked = runStep([&] {
        CheckRpmInput(box, mnuProtect, Held().Ref, series, cylinders, speed, ScreenDigit(gScreenCode));
    });
    running.reset();
    if (checked) runStep([this] { OnInputAccepted(); });
}

void CalculationScreenForm::EditSpeedWithCalculator(QLineEdit& box, const std::function<void()>& commit) {
    // The top right corner of the box, in twips of the screen.
    gCalculatorLeft = static_cast<float>(services::PixelsToTwips(x() + fraComp->x() + box.x() + box.width()));
    gCalculatorTop = static_cast<float>(services::PixelsToTwips(y() + fraComp->y() + box.y()));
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
    s.Pc = SaturationPressure(s.Ref, s.Tc, s.Pc);
    txtPc->setText(PressureText(s.Pc, cboPc));
    txtTe->setText(TempText(s.Te, cboTe));
    s.Pe = SaturationPressure(s.Ref, s.Te, s.Pe);
    txtPe->setText(PressureText(s.Pe, cboPe));
    txtSh->setText(DeltaTempText(s.Sh, cboSh));
    txtSc->setText(DeltaTempText(s.Sc, cboSc));
    lblRTIndi->setText(CapacityText(s.Capacity, cboRT));
}

template void CalculationScreenForm::ShowHeldOperatingPoint(SingleStageState& s);
template void CalculationScreenForm::ShowHeldOperatingPoint(TwoStageStateBase& s);

}  // namespace verko::recip
