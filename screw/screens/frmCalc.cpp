/*
 * Lets the user enter maximum, minimum and interval for the temperatures and load indicators of a
 * loop calculation, and turns them into point counts, steps and start values in ScrewState. Each
 * edit is converted at once from the display unit into the held ranges, and the boxes are redrawn
 * from those. OK checks the held ranges against the limits of the model: a corrected value is
 * shown again for another OK, otherwise the steps are computed and the loop is armed. mBoxesReady
 * separates the user's edits from text set by the code.
 */
#include "screw/screens/frmCalc.h"

#include <QComboBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>

#include "engutil/engutil.h"
#include "platform/appdata/units.h"
#include "platform/services/busy_pointer.h"
#include "screw/calc/engutil_objects.h"
#include "screw/calc/formatting.h"
#include "screw/calc/input_checks.h"
#include "screw/calc/language_texts.h"
#include "screw/calc/model_codes.h"
#include "screw/calc/program_state.h"
#include "screw/calc/rilo_calls.h"
#include "screw/calc/units.h"
#include "screw/calc/velmic_calls.h"
#include "screw/screens/form_layout.h"
#include "screw/screens/form_tables.h"
#include "screw/screens/screen_rules.h"

namespace verko::screw {

namespace {

const char* const kPercent = "(%)";

bool IsTemperatureRow(const std::string& name) {
    return name.starts_with("txtTc") || name.starts_with("txtTe");
}
// An interval is a difference, so for temperatures it needs a conversion without the zero offset
// that a limit needs.
bool IsInterval(const std::string& name) {
    return name.ends_with("Int") || name.ends_with("IntH");
}

}  // namespace

namespace {
// While this is empty, the dialog runs modally in the normal way.
LoopDialogDriver gDriver;
}  // namespace

// After the swap the parameter holds the former driver, so a caller can keep the result and put it
// back later.
LoopDialogDriver SetLoopDialogDriver(LoopDialogDriver driver) {
    std::swap(gDriver, driver);
    return driver;
}

// With a driver set, the dialog is only shown and the driver operates it. No modal event loop is
// started here, so the call ends when the driver returns.
void RunLoopDialog(frmCalc& dialog) {
    if (gDriver) {
        dialog.show();
        gDriver(dialog);
        return;
    }
    dialog.exec();
}

// The set is created on the first call and lives until the program ends, so references to it stay
// valid.
LoopRanges& HeldLoopRanges() {
    static LoopRanges ranges;
    return ranges;
}

// Turns each range into a count and a step and multiplies the counts into the number of points.
// With counts of 10, 10 and 5 that is 500 points; a high-stage count of 4 makes it 2000. Kind 3
// leaves the high-stage count out of the product.
void ComputeLoopSteps(ScrewState& s, const LoopRanges& r) {
    s.gLoopCountTc = CountRangePoints(r.mTcMax, r.mTcMin, r.mTcInt);
    s.gLoopStepTc = RangeStep(r.mTcMax, r.mTcMin, r.mTcInt);
    s.gLoopCountTe = CountRangePoints(r.mTeMax, r.mTeMin, r.mTeInt);
    s.gLoopStepTe = RangeStep(r.mTeMax, r.mTeMin, r.mTeInt);
    s.gLoopCountLoadL = CountRangePoints(r.mIndiMax, r.mIndiMin, r.mIndiInt);
    s.gLoopStepLoadL = RangeStep(r.mIndiMax, r.mIndiMin, r.mIndiInt);
    s.gLoopCountLoadH = CountRangePoints(r.mIndiMaxH, r.mIndiMinH, r.mIndiIntH);
    s.gLoopStepLoadH = RangeStep(r.mIndiMaxH, r.mIndiMinH, r.mIndiIntH);
    // Counted in a wide type: four ranges of many points must not wrap before the limit test.
    long points = static_cast<long>(s.gLoopCountTc) * s.gLoopCountTe * s.gLoopCountLoadL;
    if (s.gCalcKind != 3) points *= s.gLoopCountLoadH;
    // The field has 16 bits, so the total is capped before it is narrowed. Without the cap, 40000
    // points would wrap to -25536 and pass the upper limit test in cmdOk_Click.
    s.gPointNo = static_cast<std::int16_t>(std::min<long>(points, 32767));
    // Each range starts from its maximum, whichever interval was given.
    s.gLoopStartTc = r.mTcMax;
    s.gLoopStartTe = r.mTeMax;
    s.gLoopStartLoadL = r.mIndiMax;
    s.gLoopStartLoadH = r.mIndiMaxH;
}

// mBoxesReady stays 0 until the end, so text set during construction is not taken for input and
// written back into the ranges.
frmCalc::frmCalc(ScrewState& s, QWidget* parent) : QDialog(parent), s_(s), r_(HeldLoopRanges()) {
    setObjectName(QStringLiteral("frmCalc"));
    setModal(true);
    services::ShowHourglass();
    mBoxesReady = 0;
    setWindowTitle(FromUtf8(CaptionText(s_, 66)));
    auto* grid = new QGridLayout(this);
    auto label = [this](const char* name, std::int16_t text) {
        auto* l = new QLabel(FromUtf8(CaptionText(s_, text)), this);
        l->setObjectName(QString::fromLatin1(name));
        labels_[name] = l;
        return l;
    };
    grid->addWidget(label("lblMax", 19), 0, 1, Qt::AlignHCenter);
    grid->addWidget(label("lblMin", 20), 0, 2, Qt::AlignHCenter);
    grid->addWidget(label("lblInt", 17), 0, 3, Qt::AlignHCenter);
    // Kind 3 has a single load row, which gets caption 14 in place of 16; its high-stage row is
    // hidden further down.
    const bool twoStage = s_.gCalcKind != 3;
    grid->addWidget(label("lblIndiLoH", 15), 1, 0);
    grid->addWidget(label("lblIndiLo", twoStage ? 16 : 14), 2, 0);
    grid->addWidget(label("lblTc", 32), 3, 0);
    grid->addWidget(label("lblTe", 33), 4, 0);
    grid->addWidget(label("lblUIndiLoH", 156), 1, 4);
    grid->addWidget(label("lblUIndiLo", 156), 2, 4);
    // The rows follow the order of the labels in the grid. The names also serve as keys in boxes_
    // and in BoxChanged, and their endings decide how a value is converted and which help topic
    // opens, so a renamed box must be changed in all those places.
    const char* rows[4][3] = {{"txtIndiMaxH", "txtIndiMinH", "txtIndiIntH"},
                              {"txtIndiMax", "txtIndiMin", "txtIndiInt"},
                              {"txtTcMax", "txtTcMin", "txtTcInt"},
                              {"txtTeMax", "txtTeMin", "txtTeInt"}};
    for (int row = 0; row < 4; ++row) {
        for (int col = 0; col < 3; ++col) {
            const std::string name = rows[row][col];
            auto* box = new QLineEdit(this);
            box->setObjectName(QString::fromStdString(name));
            box->setAlignment(Qt::AlignRight);
            boxes_[name] = box;
            grid->addWidget(box, row + 1, col + 1);
            // The name is captured by value because the loop variable is gone by the time the
            // signal fires.
            connect(box, &QLineEdit::textChanged, this, [this, name] { BoxChanged(name); });
            box->installEventFilter(this);
        }
    }
    cboTc_ = new QComboBox(this);
    cboTc_->setObjectName(QStringLiteral("cboTc"));
    cboTe_ = new QComboBox(this);
    cboTe_->setObjectName(QStringLiteral("cboTe"));
    grid->addWidget(cboTc_, 3, 4);
    grid->addWidget(cboTe_, 4, 4);
    // Item 0 of the unit list holds the number of items as text, and the units follow from item 1.
    // A "3" there makes the loop add items 1 to 3.
    const std::int16_t count = static_cast<std::int16_t>(std::stoi(appdata::TempUnitItem(0)));
    for (QComboBox* combo : {cboTc_, cboTe_}) {
        for (std::int16_t i = 1; i <= count; ++i) combo->addItem(FromUtf8(appdata::TempUnitItem(i)));
        combo->setCurrentIndex(OptionListIndex(TempUnitOfSystem(s_), kTempList));
        combo->installEventFilter(this);
    }
    // Connected only after the combos are filled and set, so choosing the initial unit does not
    // call UnitChanged.
    connect(cboTc_, &QComboBox::currentIndexChanged, this, [this] { UnitChanged("Tc"); });
    connect(cboTe_, &QComboBox::currentIndexChanged, this, [this] { UnitChanged("Te"); });
    const std::int16_t captions[3] = {163, 97, 98};
    auto* buttonRow = new QHBoxLayout;
    for (int i = 0; i < 3; ++i) {
        buttons_[static_cast<std::size_t>(i)] = new QPushButton(FromUtf8(CaptionText(s_, captions[i])), this);
        buttons_[static_cast<std::size_t>(i)]->setObjectName(QStringLiteral("cmdCalc(%1)").arg(i));
        buttonRow->addWidget(buttons_[static_cast<std::size_t>(i)]);
    }
    grid->addLayout(buttonRow, 5, 0, 1, 5);
    buttons_[0]->setDefault(true);
    connect(buttons_[0], &QPushButton::clicked, this, [this] { cmdOk_Click(); });
    connect(buttons_[1], &QPushButton::clicked, this, [this] { reject(); });
    connect(buttons_[2], &QPushButton::clicked, this, [this] { ShowHelp(s_, 0); });
    ApplyFontToForm(s_, *this);

    // Shows the marks left by the last validation, where -1 means the limit was flagged.
    SetRedText("txtTcMax", r_.mTcMaxMarked == -1);
    SetRedText("txtTcMin", r_.mTcMinMarked == -1);
    SetRedText("txtTeMax", r_.mTeMaxMarked == -1);
    SetRedText("txtTeMin", r_.mTeMinMarked == -1);
    // In kind 1 a large compound model loses both load rows, while sizes beginning with 1610 or
    // 1612 lose only the high-stage row.
    const std::string prefix = s_.gSizeH.substr(0, 4);
    if (s_.gCalcKind == 1 && IsLargeCompoundModel(s_.gSizeH)) {
        DisableIndicatorRow(true);
        DisableIndicatorRow(false);
    } else if (s_.gCalcKind == 1 && (prefix == "1610" || prefix == "1612")) {
        DisableIndicatorRow(true);
    } else if (s_.gCalcKind == 3) {
        for (const char* name : {"lblIndiLoH", "lblUIndiLoH"}) labels_[name]->hide();
        for (const char* name : {"txtIndiMaxH", "txtIndiMinH", "txtIndiIntH"}) boxes_[name]->hide();
    }
    UpdateOkEnabled();
    ShowLoopRanges();
    // The length test comes first because substr throws when it starts past the end. The text
    // "Wusa" must fill positions 5 to 8, so at least nine characters are needed.
    if (s_.gEnvLine.size() >= 9 && s_.gEnvLine.substr(5, 4) == "Wusa") buttons_[2]->hide();
    mBoxesReady = -1;
    services::ShowDefaultPointer();
}

// Pins the row to a single point at ratio 1, shown as 100 %, and greys it out. With the interval
// at 0, ValidateLoopRanges later replaces both limits with the load of the current calculation.
void frmCalc::DisableIndicatorRow(bool high) {
    if (high) {
        r_.mIndiMaxH = r_.mIndiMinH = 1;
        r_.mIndiIntH = 0;
    } else {
        r_.mIndiMax = r_.mIndiMin = 1;
        r_.mIndiInt = 0;
    }
    const std::string h = high ? "H" : "";
    labels_["lblIndiLo" + h]->setEnabled(false);
    labels_["lblUIndiLo" + h]->setEnabled(false);
    for (const char* part : {"Max", "Min", "Int"})
        boxes_["txtIndi" + std::string(part) + h]->setEnabled(false);
}

// A red background means the text cannot be read as a number. It is separate from the red text set
// by SetRedText, which marks a limit flagged in validation and does not block OK.
bool frmCalc::IsRed(const std::string& name) const {
    return BackColour(*boxes_.at(name)) == kRed;
}

void frmCalc::SetRedText(const std::string& name, bool red) {
    SetForeColour(*boxes_.at(name), red ? kRed : kBlack);
}

// A new unit redraws its row from the held values, which would replace text that is still
// unreadable. The combo is therefore locked until all three boxes of the row can be read.
void frmCalc::UpdateUnitEnabled() {
    cboTc_->setEnabled(!IsRed("txtTcMax") && !IsRed("txtTcMin") && !IsRed("txtTcInt"));
    cboTe_->setEnabled(!IsRed("txtTeMax") && !IsRed("txtTeMin") && !IsRed("txtTeInt"));
}

// At least one interval must differ from 0, since with none the loop would be just a single point.
void frmCalc::UpdateOkEnabled() {
    bool anyRed = false;
    for (const auto& [name, box] : boxes_) anyRed = anyRed || IsRed(name);
    const bool anyInterval = r_.mIndiIntH != 0 || r_.mIndiInt != 0 || r_.mTcInt != 0 || r_.mTeInt != 0;
    buttons_[0]->setEnabled(!anyRed && anyInterval);
}

// Setting the text fires BoxChanged. With mBoxesReady at 0 that call returns at once, so the
// rounded display text is not read back over the more exact held value. The former value is
// restored at the end because the constructor calls this before the boxes are ready.
void frmCalc::ShowLoopRanges() {
    const std::int16_t ready = mBoxesReady;
    mBoxesReady = 0;
    const std::string tcUnit = cboTc_->currentText().toStdString();
    const std::string teUnit = cboTe_->currentText().toStdString();
    auto temp = [this](const char* name, const std::string& unit, double value, bool diff) {
        // The two conversions differ by the zero offset: 10 °C reads 50 in Fahrenheit as a
        // temperature, but 18 as a difference.
        const double shown = diff ? TempDiffToDisplay(unit, value) : TempToDisplay(unit, value);
        boxes_[name]->setText(FromUtf8(FormatResultValue(shown, unit)));
    };
    auto load = [this](const char* name, double value) {
        const double percent = Convert(&engutil::_UnitConv::RatioToPercent, value);
        boxes_[name]->setText(FromUtf8(FormatResultValue(percent, kPercent)));
    };
    temp("txtTcMax", tcUnit, r_.mTcMax, false);
    temp("txtTcMin", tcUnit, r_.mTcMin, false);
    temp("txtTcInt", tcUnit, r_.mTcInt, true);
    temp("txtTeMax", teUnit, r_.mTeMax, false);
    temp("txtTeMin", teUnit, r_.mTeMin, false);
    temp("txtTeInt", teUnit, r_.mTeInt, true);
    load("txtIndiMax", r_.mIndiMax);
    load("txtIndiMin", r_.mIndiMin);
    load("txtIndiInt", r_.mIndiInt);
    // The high-stage boxes are hidden in kind 3, so they are not filled.
    if (s_.gCalcKind != 3) {
        load("txtIndiMaxH", r_.mIndiMaxH);
        load("txtIndiMinH", r_.mIndiMinH);
        load("txtIndiIntH", r_.mIndiIntH);
    }
    mBoxesReady = ready;
}

// Takes an edit into the held ranges. Text that is not a number turns the box red and blocks OK,
// while the held value keeps the last number that could be read.
void frmCalc::BoxChanged(const std::string& name) {
    if (mBoxesReady == 0) return;
    QLineEdit* box = boxes_[name];
    SetBackColour(*box, kWhite);
    // For a limit, OK depends only on the red state, which is settled once the background is
    // white. For an interval it also depends on the held value, so that update waits until the end
    // of the method.
    if (!IsInterval(name)) {
        UpdateOkEnabled();
        UpdateUnitEnabled();
    } else {
        UpdateUnitEnabled();
    }
    const std::optional<double> number = ReadNumber(box->text().toStdString());
    if (!number) {
        SetBackColour(*box, kRed);
        buttons_[0]->setEnabled(false);
        UpdateUnitEnabled();
        return;
    }
    static const std::map<std::string, double LoopRanges::*> kHeld = {
        {"txtTcMax", &LoopRanges::mTcMax},       {"txtTcMin", &LoopRanges::mTcMin},
        {"txtTcInt", &LoopRanges::mTcInt},       {"txtTeMax", &LoopRanges::mTeMax},
        {"txtTeMin", &LoopRanges::mTeMin},       {"txtTeInt", &LoopRanges::mTeInt},
        {"txtIndiMax", &LoopRanges::mIndiMax},   {"txtIndiMin", &LoopRanges::mIndiMin},
        {"txtIndiInt", &LoopRanges::mIndiInt},   {"txtIndiMaxH", &LoopRanges::mIndiMaxH},
        {"txtIndiMinH", &LoopRanges::mIndiMinH}, {"txtIndiIntH", &LoopRanges::mIndiIntH}};
    // Every box connected to this method needs an entry in the table above, as at() throws for an
    // unknown name.
    double& held = r_.*kHeld.at(name);
    if (IsTemperatureRow(name)) {
        const std::string unit = (name.starts_with("txtTc") ? cboTc_ : cboTe_)->currentText().toStdString();
        held = IsInterval(name) ? TempDiffFromInput(unit, *number) : TempFromInput(unit, *number);
    } else {
        // The percentage is first rounded the way it is displayed, so that the held ratio agrees
        // with what the box would show. An entry of 75 is held as 0.75.
        const double rounded = ReadNumber(FormatResultValue(*number, kPercent)).value_or(*number);
        held = Convert(&engutil::_UnitConv::PercentToRatio, rounded);
    }
    if (IsInterval(name)) UpdateOkEnabled();
}

// Redraws one temperature row in its new unit. The numbers come from the held values and not from
// the old text, so switching back and forth adds no rounding error.
void frmCalc::UnitChanged(const std::string& row) {
    if (mBoxesReady == 0) {
        ShowLoopRanges();
    } else {
        // Only the row's boxes are rewritten in the new unit; the held values stay.
        const std::int16_t ready = mBoxesReady;
        mBoxesReady = 0;
        QComboBox* combo = row == "Tc" ? cboTc_ : cboTe_;
        const std::string unit = combo->currentText().toStdString();
        const LoopRanges& r = r_;
        const double max = row == "Tc" ? r.mTcMax : r.mTeMax;
        const double min = row == "Tc" ? r.mTcMin : r.mTeMin;
        const double step = row == "Tc" ? r.mTcInt : r.mTeInt;
        boxes_["txt" + row + "Max"]->setText(FromUtf8(FormatResultValue(TempToDisplay(unit, max), unit)));
        boxes_["txt" + row + "Min"]->setText(FromUtf8(FormatResultValue(TempToDisplay(unit, min), unit)));
        boxes_["txt" + row + "Int"]->setText(
            FromUtf8(FormatResultValue(TempDiffToDisplay(unit, step), unit)));
        mBoxesReady = ready;
    }
    mBoxesReady = -1;
    services::ShowDefaultPointer();
}

// Tests the ranges in a fixed order: loads, oil temperature rise, condensing and evaporating
// limits, then the pressures that follow from both temperatures. The checks report through a text
// flag, which decides whether a message is shown, the value replaced, the box marked red, or
// several of these. mCorrected becomes -1 when a temperature was replaced, which keeps the dialog
// open.
void frmCalc::ValidateLoopRanges() {
    mCorrected = 0;
    r_.mTcMaxMarked = r_.mTcMinMarked = r_.mTeMaxMarked = r_.mTeMinMarked = 0;
    for (const char* name : {"txtTcMax", "txtTcMin", "txtTeMax", "txtTeMin"}) SetRedText(name, false);
    Rilo2Calls rilo2(s_);
    VelmicCalls v(s_);
    if (s_.gCalcKind != 3) {
        if (r_.mIndiIntH != 0 && s_.gSeriesH == "RW" && s_.gSizeH.substr(0, 3) == "125")
            r_.mIndiIntH = rilo2.SK_RW(r_.mIndiIntH);
        // Interval 0 means the quantity is not varied, so both limits fall back to the load of the
        // current calculation.
        if (r_.mIndiIntH == 0) r_.mIndiMaxH = r_.mIndiMinH = s_.gLoadH;
        CheckLoadIndicator(s_, s_.gSeriesH, s_.gSizeH, -1, r_.mIndiMaxH);
        CheckLoadIndicator(s_, s_.gSeriesH, s_.gSizeH, -1, r_.mIndiMinH);
    }
    {
        // Kind 3 has only one model, kept in the H fields, so its load is checked against those;
        // the other kinds use the L fields here.
        const bool single = s_.gCalcKind == 3;
        const std::string& series = single ? s_.gSeriesH : s_.gSeriesL;
        const std::string& size = single ? s_.gSizeH : s_.gSizeL;
        if (r_.mIndiInt != 0 && series == "RW" && size.substr(0, 3) == "125")
            r_.mIndiInt = rilo2.SK_RW(r_.mIndiInt);
        if (r_.mIndiInt == 0) r_.mIndiMax = r_.mIndiMin = s_.gLoadL;
        CheckLoadIndicator(s_, series, size, 0, r_.mIndiMax);
        CheckLoadIndicator(s_, series, size, 0, r_.mIndiMin);
    }
    if (s_.gCalcKind == 3 && s_.gOilCoolA == "Y") {
        if (r_.mTcInt == 0) r_.mTcMax = r_.mTcMin = s_.gTc;
        for (auto [corner, name] :
             {std::pair{&LoopRanges::mTcMax, "txtTcMax"}, {&LoopRanges::mTcMin, "txtTcMin"}}) {
            std::string flag;
            // The check works on a copy, and the held limit changes only under the flags that call
            // for a correction.
            double tc = r_.*corner;
            CheckOilTempRise(s_, flag, s_.gOilTempRise, tc);
            if (flag == "Y") {
                // Flag "Y" only informs here, whereas in the checks below it also replaces the
                // value.
                ShowMessage(s_, 10);
            } else if (flag == "Y2" || flag == "Y3") {
                ShowMessage(s_, flag == "Y2" ? 11 : 12);
                r_.*corner = tc;
                mCorrected = -1;
            } else if (flag == "RCharc") {
                SetRedText(name, true);
            }
        }
    }
    if (r_.mTcInt == 0) r_.mTcMax = r_.mTcMin = s_.gTc;
    for (auto [corner, name] :
         {std::pair{&LoopRanges::mTcMax, "txtTcMax"}, {&LoopRanges::mTcMin, "txtTcMin"}}) {
        std::string flag;
        double tc = r_.*corner;
        CheckCondensingRange(s_, s_.gSeriesH, s_.gSizeH, s_.gRef, flag, tc);
        if (flag == "Y") {
            ShowMessage(s_, 13);
            r_.*corner = tc;
            mCorrected = -1;
        } else if (flag == "RCharc") {
            SetRedText(name, true);
        } else if (flag == "RCharc134") {
            ShowMessage(s_, 37);
            SetRedText(name, true);
            r_.*corner = tc;
            mCorrected = -1;
        }
    }
    if (r_.mTeInt == 0) r_.mTeMax = r_.mTeMin = s_.gTe;
    for (auto [corner, name] :
         {std::pair{&LoopRanges::mTeMax, "txtTeMax"}, {&LoopRanges::mTeMin, "txtTeMin"}}) {
        std::string flag;
        double te = r_.*corner;
        CheckEvaporatingRange(s_, s_.gSeriesH, s_.gSizeH, s_.gRef, flag, te);
        if (flag == "Y") {
            ShowMessage(s_, 14);
            r_.*corner = te;
            mCorrected = -1;
        } else if (flag == "RCharc") {
            SetRedText(name, true);
        }
    }
    // Tries all four combinations of condensing and evaporating limits. Line losses widen the
    // pressure difference: discharge is the saturation pressure plus its drop, suction the
    // saturation pressure minus its drop.
    for (auto [tcCorner, tcName] :
         {std::pair{&LoopRanges::mTcMax, "txtTcMax"}, {&LoopRanges::mTcMin, "txtTcMin"}}) {
        double pd = v.Zpres(s_.gRef, r_.*tcCorner) + s_.gDropDischarge;
        for (double LoopRanges::*teCorner : {&LoopRanges::mTeMax, &LoopRanges::mTeMin}) {
            const double ps = v.Zpres(s_.gRef, r_.*teCorner) - s_.gDropSuction;
            std::string flag;
            rilo2.S_S_KK(s_.gInputProtect, v.Akappa(s_.gRef), s_.gSeriesH, s_.gSizeH, ps, s_.gDPoil,
                         s_.gPortH, flag, pd);
            if (flag == "Y") {
                ShowMessage(s_, 15);
                // The corrected discharge pressure is turned back into a temperature, with the
                // drop taken off first. With a drop of 0.3, a pressure corrected to 11.3 gives the
                // saturation temperature at 11.0. pd keeps the corrected value for the second
                // evaporating limit.
                r_.*tcCorner = v.Ztemp(s_.gRef, pd - s_.gDropDischarge);
                mCorrected = -1;
            } else if (flag == "RCharc") {
                SetRedText(tcName, true);
            }
        }
    }
    // The marks are read from the text colours because several checks may have set them. Stored
    // with the ranges, they can be shown again when a dialog is built.
    r_.mTcMaxMarked = ForeColour(*boxes_["txtTcMax"]) == kRed ? -1 : 0;
    r_.mTcMinMarked = ForeColour(*boxes_["txtTcMin"]) == kRed ? -1 : 0;
    r_.mTeMaxMarked = ForeColour(*boxes_["txtTeMax"]) == kRed ? -1 : 0;
    r_.mTeMinMarked = ForeColour(*boxes_["txtTeMin"]) == kRed ? -1 : 0;
}

// After a correction the new values are shown and the dialog stays open, so the user sees them and
// has to confirm again; that second OK runs the whole validation once more.
void frmCalc::cmdOk_Click() {
    services::ShowHourglass();
    ValidateLoopRanges();
    if (mCorrected == -1) {
        mBoxesReady = 0;
        ShowLoopRanges();
        mBoxesReady = -1;
        services::ShowDefaultPointer();
        return;
    }
    ComputeLoopSteps(s_, r_);
    // The ranges are accepted only within the point limit. Otherwise a message appears and the
    // dialog stays open for a wider interval or a narrower range, with gLoopArmed left as it was.
    if (s_.gPointNo <= kMaxLoopPoints) {
        hide();
        if (parentWidget()) parentWidget()->repaint();
        // Set before accept(), so the loop is already armed when the dialog reports its result.
        s_.gLoopArmed = -1;
        accept();
    } else {
        ShowMessage(s_, 75);
    }
    services::ShowDefaultPointer();
}

// Serves the boxes and the two unit combos, on which the constructor installs it.
bool frmCalc::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const std::string name = watched->objectName().toStdString();
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            // Swallowed in the boxes, because Enter would otherwise press the default OK button in
            // the middle of an entry.
            if (boxes_.contains(name)) return true;
        }
        if (key->key() == Qt::Key_F1) {
            // Topic 6 remains for the unit combos, whose names match none of the endings below.
            std::int16_t topic = 6;
            if (name.ends_with("Max") || name.ends_with("MaxH"))
                topic = 47;
            else if (name.ends_with("Min") || name.ends_with("MinH"))
                topic = 43;
            else if (IsInterval(name))
                topic = 13;
            ShowHelp(s_, topic);
            return true;
        }
    }
    if (event->type() == QEvent::FocusIn && boxes_.contains(watched->objectName().toStdString()))
        OnGotFocus(static_cast<QWidget*>(watched));
    return QDialog::eventFilter(watched, event);
}

}  // namespace verko::screw
