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

// The window's frame: a fixed single border of 3 pixels around, a caption bar and a menu
// bar above the client area; together the 660 twips of height and 90 of width that
// the outer size holds beyond the client area.
constexpr double kBorderWidthTwips = 90;
constexpr double kCaptionAndMenuTwips = 660;

// The design font of the screens: Japanese text needs a CJK face.
constexpr const char* kDesignFontFamily = "Noto Sans CJK JP";
constexpr int kDesignFontPoints = 9;

QString FromUtf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

void Place(QWidget* widget, double left, double top, double width, double height) {
    widget->setGeometry(services::TwipsToPixels(left), services::TwipsToPixels(top),
                        services::TwipsToPixels(width), services::TwipsToPixels(height));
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

CalculationScreenForm::CalculationScreenForm(const char* formName, double width, double height) {
    setObjectName(QString::fromLatin1(formName));
    // Fixed single border: no maximise button, no resizing.
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    QFont font(QString::fromLatin1(kDesignFontFamily));
    font.setPointSize(kDesignFontPoints);
    setFont(font);

    client_ = new QWidget(this);
    client_->setObjectName(QStringLiteral("ClientArea"));
    client_->setFixedSize(services::TwipsToPixels(width - kBorderWidthTwips),
                          services::TwipsToPixels(height - kCaptionAndMenuTwips));
    setCentralWidget(client_);
    menuBar()->setNativeMenuBar(false);
}

CalculationScreenForm::~CalculationScreenForm() = default;

// ---- Building controls ------------------------------------------------------------------

QLabel* CalculationScreenForm::NewLabel(const char* name, double left, double top, double width,
                                        double height, Qt::Alignment alignment, QWidget* parent) {
    auto* label = new QLabel(parent ? parent : client_);
    label->setObjectName(QString::fromLatin1(name));
    label->setAlignment(alignment);
    Place(label, left, top, width, height);
    return label;
}

QLabel* CalculationScreenForm::NewValueLabel(const char* name, double left, double top, double width,
                                             double height, QWidget* parent) {
    QLabel* label = NewLabel(name, left, top, width, height, Qt::AlignRight | Qt::AlignVCenter, parent);
    label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    label->setAutoFillBackground(true);
    label->setMargin(1);
    return label;
}

QLineEdit* CalculationScreenForm::NewTextBox(const char* name, double left, double top, double width,
                                             double height, Qt::Alignment alignment, QWidget* parent) {
    auto* box = new QLineEdit(parent ? parent : client_);
    box->setObjectName(QString::fromLatin1(name));
    box->setAlignment(alignment | Qt::AlignVCenter);
    box->setTextMargins(0, 0, 0, 0);
    Place(box, left, top, width, height);
    SetTextColour(box, kOrdinaryValueColour);
    return box;
}

QComboBox* CalculationScreenForm::NewComboBox(const char* name, double left, double top, double width,
                                              double height, QWidget* parent) {
    auto* box = new QComboBox(parent ? parent : client_);
    box->setObjectName(QString::fromLatin1(name));
    Place(box, left, top, width, height);
    return box;
}

QPushButton* CalculationScreenForm::NewButton(const char* name, double left, double top, double width,
                                              double height, QWidget* parent) {
    auto* button = new QPushButton(parent ? parent : client_);
    button->setObjectName(QString::fromLatin1(name));
    button->setAutoDefault(false);
    Place(button, left, top, width, height);
    return button;
}

QGroupBox* CalculationScreenForm::NewFrame(const char* name, double left, double top, double width,
                                           double height) {
    auto* frame = new QGroupBox(client_);
    frame->setObjectName(QString::fromLatin1(name));
    Place(frame, left, top, width, height);
    return frame;
}

QFrame* CalculationScreenForm::NewSeparator(const char* name, double left, double top, double width,
                                            double height) {
    auto* line = new QFrame(client_);
    line->setObjectName(QString::fromLatin1(name));
    line->setFrameShape(width >= height ? QFrame::HLine : QFrame::VLine);
    line->setFrameShadow(QFrame::Sunken);
    Place(line, left, top, width, height);
    return line;
}

LineControl* CalculationScreenForm::NewLine(const char* name, double x1, double y1, double x2, double y2,
                                            LineControl::Pattern pattern) {
    auto* line = new LineControl(*client_, name, x1, y1, x2, y2, pattern);
    // Lines lie under the boxes placed on the sketch.
    line->lower();
    return line;
}

// ---- Building the menu tree ---------------------------------------------------------------

QMenu* CalculationScreenForm::NewMenu(const char* name) {
    QMenu* menu = menuBar()->addMenu(QString());
    menu->setObjectName(QString::fromLatin1(name));
    menu->menuAction()->setObjectName(QString::fromLatin1(name));
    return menu;
}

QMenu* CalculationScreenForm::NewSubmenu(QMenu* parent, const char* name) {
    QMenu* menu = parent->addMenu(QString());
    menu->setObjectName(QString::fromLatin1(name));
    menu->menuAction()->setObjectName(QString::fromLatin1(name));
    return menu;
}

QAction* CalculationScreenForm::NewItem(QMenu* parent, const char* name, std::function<void()> handler) {
    QAction* item = parent->addAction(QString());
    item->setObjectName(QString::fromLatin1(name));
    connect(item, &QAction::triggered, this, [handler] { handler(); });
    return item;
}

QAction* CalculationScreenForm::NewCheckItem(QMenu* parent, const char* name, std::function<void()> handler) {
    QAction* item = parent->addAction(QString());
    item->setObjectName(QString::fromLatin1(name));
    item->setCheckable(true);
    connect(item, &QAction::triggered, this, [item, handler] {
        // The toolkit has toggled the mark already; the handler decides it from the old state.
        {
            const QSignalBlocker quiet(item);
            item->setChecked(!item->isChecked());
        }
        handler();
    });
    return item;
}

QAction* CalculationScreenForm::NewMenuSeparator(QMenu* parent, const char* name) {
    QAction* separator = parent->addSeparator();
    separator->setObjectName(QString::fromLatin1(name));
    return separator;
}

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

void CalculationScreenForm::FixWindowSize() {
    if (QLayout* frame = layout()) frame->activate();
    setFixedSize(sizeHint());
}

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

bool CalculationScreenForm::IsChecked(const QAction* item) {
    return item && item->isChecked();
}

void CalculationScreenForm::SetChecked(QAction* item, bool checked) {
    if (!item) return;
    const QSignalBlocker quiet(item);
    item->setCheckable(true);
    item->setChecked(checked);
}

void CalculationScreenForm::SetCaption(QWidget* control, const std::string& text) {
    const QString caption = FromUtf8(text);
    if (auto* label = qobject_cast<QLabel*>(control)) {
        label->setText(caption);
    } else if (auto* button = qobject_cast<QPushButton*>(control)) {
        button->setText(caption);
    } else if (auto* frame = qobject_cast<QGroupBox*>(control)) {
        frame->setTitle(caption);
    } else if (control) {
        control->setWindowTitle(caption);
    }
}

void CalculationScreenForm::SetCaption(QAction* item, const std::string& text) {
    if (item) item->setText(FromUtf8(text));
}

void CalculationScreenForm::SetCaption(QMenu* menu, const std::string& text) {
    if (menu) menu->setTitle(FromUtf8(text));
}

void CalculationScreenForm::SetTextColour(QWidget* control, const QColor& colour) {
    QPalette palette = control->palette();
    palette.setColor(QPalette::Text, colour);
    palette.setColor(QPalette::WindowText, colour);
    palette.setColor(QPalette::ButtonText, colour);
    control->setPalette(palette);
}

// ---- Key preview and mouse presses --------------------------------------------------------

void CalculationScreenForm::showEvent(QShowEvent* event) {
    InstallKeyPreview();
    QMainWindow::showEvent(event);
}

void CalculationScreenForm::InstallKeyPreview() {
    if (keyPreviewInstalled_) return;
    keyPreviewInstalled_ = true;
    RegisterInputHandlers();
    client_->installEventFilter(this);
    for (QWidget* control : client_->findChildren<QWidget*>()) control->installEventFilter(this);
}

bool CalculationScreenForm::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const QString text = key->text();
        // Only keys that raise a character go through the preview; arrows, Tab, Delete and
        // the function keys reach their control untouched.
        const bool movesOrDeletes =
            key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab || key->key() == Qt::Key_Delete;
        if (text.size() == 1 && text.at(0).unicode() < 0x8000 && !movesOrDeletes) {
            auto keyAscii = static_cast<std::int16_t>(text.at(0).unicode());
            Form_KeyPress(keyAscii);
            if (keyAscii == 0) return true;
            if (InputControlKeyPress(watched, keyAscii)) return true;
        }
    } else if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) {
        InputBoxFocus(watched, *static_cast<QFocusEvent*>(event));
    } else if (event->type() == QEvent::MouseButtonDblClick) {
        for (const auto& [heading, handler] : doubleClicks_) {
            if (heading != watched) continue;
            handler();
            return true;
        }
    } else if (event->type() == QEvent::MouseButtonPress && watched == client_) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        const std::int16_t button = mouse->button() == Qt::LeftButton     ? 1
                                    : mouse->button() == Qt::RightButton  ? 2
                                    : mouse->button() == Qt::MiddleButton ? 4
                                                                          : 0;
        std::int16_t shift = 0;
        if (mouse->modifiers() & Qt::ShiftModifier) shift |= 1;
        if (mouse->modifiers() & Qt::ControlModifier) shift |= 2;
        if (mouse->modifiers() & Qt::AltModifier) shift |= 4;
        const QPointF at = mouse->position();
        Form_MouseDown(button, shift, static_cast<float>(services::PixelsToTwips(1) * at.x()),
                       static_cast<float>(services::PixelsToTwips(1) * at.y()));
    }
    return QMainWindow::eventFilter(watched, event);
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

void CalculationScreenForm::RegisterInputBox(QLineEdit* box, std::function<void()> commit) {
    if (box) inputBoxCommits_.emplace_back(box, std::move(commit));
}

void CalculationScreenForm::RegisterDoubleClick(QWidget* heading, std::function<void()> handler) {
    if (heading) doubleClicks_.emplace_back(heading, std::move(handler));
}

const std::function<void()>* CalculationScreenForm::InputBoxCommit(const QObject* control) const {
    for (const auto& [box, commit] : inputBoxCommits_)
        if (box == control) return &commit;
    return nullptr;
}

bool CalculationScreenForm::InputControlKeyPress(QObject* control, std::int16_t& keyAscii) {
    if (const std::function<void()>* commit = InputBoxCommit(control)) {
        if (keyAscii != 13) return false;
        // Enter never reaches the box: it commits, and the focus stays.
        keyAscii = 0;
        if (!inCommit_) (*commit)();
        return true;
    }
    // A list, its edit field or its open popup: lists are chosen, never typed into.
    for (QObject* o = control; o && o != client_; o = o->parent()) {
        if (qobject_cast<QComboBox*>(o)) {
            RejectKeyWithMessage(keyAscii);
            return true;
        }
    }
    return false;
}

void CalculationScreenForm::InputBoxFocus(QObject* control, const QFocusEvent& event) {
    const std::function<void()>* commit = InputBoxCommit(control);
    if (!commit) return;
    auto* box = static_cast<QLineEdit*>(control);
    if (event.gotFocus()) {
        // The next digit typed replaces the value; a click would place the cursor after
        // this, so the selection is made again once the click is through.
        box->selectAll();
        if (event.reason() == Qt::MouseFocusReason)
            QTimer::singleShot(0, box, [box] {
                if (box->hasFocus()) box->selectAll();
            });
        return;
    }
    // Another window taking the focus (a message box, a menu) is no leaving of the box, and
    // neither is the screen closing.
    if (event.reason() == Qt::ActiveWindowFocusReason || event.reason() == Qt::PopupFocusReason) return;
    if (!isVisible()) return;
    if (!inCommit_) (*commit)();
}

namespace {

// Marks a commit as running for its lifetime.
class CommitGuard {
  public:
    explicit CommitGuard(bool& running) : running_(running) { running_ = true; }
    ~CommitGuard() { running_ = false; }
    CommitGuard(const CommitGuard&) = delete;
    CommitGuard& operator=(const CommitGuard&) = delete;

  private:
    bool& running_;
};

}  // namespace

void CalculationScreenForm::CommitValueBox(QLineEdit& box, const QComboBox& unitList, InputQuantity quantity,
                                           float held,
                                           const std::function<void(const std::string& unit)>& apply) {
    const std::string unit = UnitOf(&unitList);
    if (BoxShowsHeldValue(box.text().toStdString(), quantity, held, unit)) return;
    {
        const CommitGuard running(inCommit_);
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
    if (inCommit_) return;
    std::optional<CommitGuard> running(std::in_place, inCommit_);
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
