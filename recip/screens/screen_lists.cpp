// The lists of the calculation screens (series, cylinders, load steps, refrigerant and the
// unit lists) and the option entries that only change settings.

#include <QAction>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QLineEdit>
#include <QSignalBlocker>
#include <algorithm>
#include <cmath>
#include <optional>

#include "platform/appdata/formatting.h"
#include "platform/appdata/units.h"
#include "platform/appdata/words.h"
#include "platform/runtime/checked_math.h"
#include "platform/runtime/number_semantics.h"
#include "platform/services/busy_pointer.h"
#include "platform/services/list_control_adapter.h"
#include "platform/services/message_service.h"
#include "recip/calc/catalogue/model_catalogue.h"
#include "recip/calc/curves/refrigerant_access.h"
#include "recip/calc/points/program_state.h"
#include "recip/calc/points/screen_state.h"
#include "recip/calc/qt/input_boxes.h"
#include "recip/calc/qt/model_lists.h"
#include "recip/screens/calculation_screen.h"
#include "recip/screens/screens.h"
#include "recip/shared_layers.h"

namespace verko::recip {

namespace {

// A list of numbers read as a 16-bit integer; a text that is no number reads 0.
std::int16_t ListNumber(const QComboBox& list) {
    // The value is rounded to the nearest whole number, halves away from zero, and then held to
    // the 16-bit range: "75" gives 75, "62.5" gives 63 and "40000" gives 32767.
    const double v = rt::Val(list.currentText().trimmed().toStdString());
    if (!std::isfinite(v)) return 0;
    return static_cast<std::int16_t>(std::clamp(std::lround(v), -32768L, 32767L));
}

// Runs its hook when the watched control loses the focus to another control.
class LeaveHook final : public QObject {
  public:
    // The hook object is a child of `parent` and is deleted along with it; OnLeaving passes the
    // watched control itself.
    LeaveHook(QObject* parent, std::function<void()> hook) : QObject(parent), hook_(std::move(hook)) {}

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // The list's own popup takes the focus without leaving the list.
        if (event->type() == QEvent::FocusOut &&
            static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason)
            hook_();
        // The base filter returns false, so the control still handles the event itself after the
        // hook has run.
        return QObject::eventFilter(watched, event);
    }

  private:
    std::function<void()> hook_;
};

}  // namespace

// ---- Connecting the lists ---------------------------------------------------------------------

void CalculationScreenForm::ConnectLists() {
    // Only a user's choice raises `activated`: refilling or setting a list from code never
    // runs these handlers again.
    connect(cboRef, &QComboBox::activated, this, [this] { cboRef_Click(); });
    // The handlers keep just the index and ask Machines() again at each choice, so they work with
    // the current pointers of their machine. The order of the machines must therefore stay the
    // same while the screen lives.
    const std::vector<MachineLists> machines = Machines();
    for (std::size_t i = 0; i < machines.size(); ++i) {
        const auto machine = [this, i] { return Machines().at(i); };
        connect(machines[i].series, &QComboBox::activated, this,
                [this, machine] { SeriesChosen(machine()); });
        connect(machines[i].cylinders, &QComboBox::activated, this,
                [this, machine] { CylindersChosen(machine()); });
        connect(machines[i].load, &QComboBox::activated, this, [this, machine] { LoadChosen(machine()); });
    }
    // Each unit list rewrites its box from the held value in the unit just chosen. The held value
    // is not converted, so switching units back and forth adds no rounding error.
    ConnectUnitList(cboTc, [this] { txtTc->setText(TempText(Held().Tc, cboTc)); });
    ConnectUnitList(cboPc, [this] { txtPc->setText(PressureText(Held().Pc, cboPc)); });
    ConnectUnitList(cboTe, [this] { txtTe->setText(TempText(Held().Te, cboTe)); });
    ConnectUnitList(cboPe, [this] { txtPe->setText(PressureText(Held().Pe, cboPe)); });
    ConnectUnitList(cboSh, [this] { txtSh->setText(DeltaTempText(Held().Sh, cboSh)); });
    ConnectUnitList(cboSc, [this] { txtSc->setText(DeltaTempText(Held().Sc, cboSc)); });
}

void CalculationScreenForm::ConnectUnitList(QComboBox* list, std::function<void()> reshow) {
    connect(list, &QComboBox::activated, this, [reshow = std::move(reshow)] { reshow(); });
}

// Keeps cboRT and the unit list of the required capacity on one unit. The number is taken from the
// box text and converted through kcal/h, so each handler must read the old unit from the list the
// user did not touch before ShowUnit overwrites it.
void CalculationScreenForm::ConnectCapacityList(QLineEdit* requiredCapacity, QComboBox* requiredUnit,
                                                std::function<void()> reshow) {
    // The number in the box, read in `from`, written in `to`.
    const auto reexpress = [requiredCapacity](const std::string& from, const std::string& to) {
        if (requiredCapacity->text().isEmpty()) requiredCapacity->setText(QStringLiteral("0"));
        // A text that is no number counts as its leading number, 0 without one.
        const double typed = rt::Val(requiredCapacity->text().toStdString());
        const float kcalh = static_cast<float>(
            CapacityToKcalh(from, std::isfinite(typed) ? static_cast<float>(typed) : 0.0f));
        try {
            // A value that cannot be expressed in `to` becomes 0 instead of leaving the handler by
            // an exception, so the two lists are still brought to the same unit.
            requiredCapacity->setText(
                QString::fromStdString(FormatValueForUnit(CapacityFromKcalh(to, kcalh), "Off", to)));
        } catch (const rt::ArithmeticFault&) {
            requiredCapacity->setText(QStringLiteral("0"));
        }
    };
    // The activated list already shows the new unit, so the results can be shown again at once. On
    // a change from A to B, reexpress reads the box in A, which `requiredUnit` still shows, and
    // writes it in B.
    connect(cboRT, &QComboBox::activated, this, [this, requiredUnit, reshow, reexpress] {
        reshow();
        const std::string unit = UnitOf(cboRT);
        reexpress(UnitOf(requiredUnit), unit);
        ShowUnit(requiredUnit, unit);
    });
    // The result list still shows the unit both lists showed before this choice.
    connect(requiredUnit, &QComboBox::activated, this, [this, requiredUnit, reshow, reexpress] {
        const std::string unit = UnitOf(requiredUnit);
        reexpress(UnitOf(cboRT), unit);
        ShowUnit(cboRT, unit);
        // This runs last here, because cboRT takes the new unit only in the line before.
        reshow();
    });
}

void CalculationScreenForm::OnLeaving(QWidget* control, std::function<void()> hook) {
    // The control owns the hook. Each call installs a further filter, so two calls for one control
    // run both hooks.
    control->installEventFilter(new LeaveHook(control, std::move(hook)));
}

// ---- Choices --------------------------------------------------------------------------------

void CalculationScreenForm::Blank() {
    // A new series, cylinder count or load step clears the results alone; a new refrigerant and
    // the options that call Blank() drop the found models as well.
    ClearFoundModelList();
    ClearResults();
}

void CalculationScreenForm::SeriesChosen(const MachineLists& m) {
    const std::string s = m.series->currentText().trimmed().toStdString();
    if (s == *m.seri) return;
    ClearResults();
    ResetInputColours();
    *m.seri = s;
    if (m.twoStageCodes)
        FillTwoStageCylinderList(*m.cylinders, s, *m.cyl);
    else
        FillCylinderList(*m.cylinders, s, *m.cyl);
    // The load steps are looked up by series and cylinder count, so they are filled after the
    // cylinder list. The held load step then restarts at 100, whatever was held before.
    FillLoadStepList(*m.load, s, *m.cyl);
    *m.loadStep = 100;
    // A checked mnuProtect means that the protection is released, so the refusal is skipped. A
    // refused series ends here: no limit is re-checked and OnInputAccepted, which starts the
    // every-time calculation, is not called.
    if (!IsChecked(mnuProtect)) {
        const std::int16_t n = static_cast<std::int16_t>(rt::Val(CylinderCountOption(s, 1).value_or("0")));
        if (IsRefrigerantAllowed(HeldRefrigerant(), s, n) == 0) {
            services::MessageBox(MainText(kMsgRefusedCombination));
            return;
        }
    }
    if (m.checksDischarge) CheckDischargeSide(*m.seri, *m.cyl);
    if (m.checksSuction) CheckSuctionSide(*m.seri, *m.cyl);
    CheckSpeed(m);
    OnInputAccepted();
}

void CalculationScreenForm::CylindersChosen(const MachineLists& m) {
    const std::int16_t n = ListNumber(*m.cylinders);
    if (n == *m.cyl) return;
    ClearResults();
    SetBoxTextColour(*m.speed, BoxColour::kBlack);
    // The new count is tested before it is stored, so a refused one leaves the held count and load
    // step as they were.
    if (!IsChecked(mnuProtect) && IsRefrigerantAllowed(HeldRefrigerant(), *m.seri, n) == 0) {
        services::MessageBox(MainText(kMsgRefusedCombination));
        return;
    }
    *m.cyl = n;
    // The held load step is read back from the refilled list, so it follows the entry the list now
    // shows.
    FillLoadStepList(*m.load, *m.seri, n);
    *m.loadStep = ListNumber(*m.load);
    CheckSpeed(m);
    OnInputAccepted();
}

void CalculationScreenForm::LoadChosen(const MachineLists& m) {
    const std::int16_t step = ListNumber(*m.load);
    if (step == *m.loadStep) return;
    // No limit check follows, because none of the checks takes the load step.
    ClearResults();
    *m.loadStep = step;
    OnInputAccepted();
}

void CalculationScreenForm::cboRef_Click() {
    const std::string r = cboRef->currentText().trimmed().toStdString();
    if (r == HeldRefrigerant()) return;
    ClearFoundModelList();
    ClearResults();
    ResetInputColours();
    // HeldRefrigerant() returns a reference, so this stores the choice. It must come before the
    // limit checks, which read the refrigerant from the held inputs.
    HeldRefrigerant() = r;
    // The temperatures stay; the pressures are the new refrigerant's at them.
    const HeldInputs h = Held();
    // `h` is const, yet its members refer to the held state: these assignments change the screen's
    // own pressures, and the boxes are then written from them.
    h.Pc = SaturationPressure(r, h.Tc, h.Pc);
    h.Pe = SaturationPressure(r, h.Te, h.Pe);
    txtPc->setText(PressureText(h.Pc, cboPc));
    txtPe->setText(PressureText(h.Pe, cboPe));
    if (ModelSearchWaiting()) return;
    if (!IsChecked(mnuProtect)) {
        // The refusals of all machines are gathered into one box; two refused machines give two
        // texts joined by one line break.
        std::string refused;
        for (const MachineLists& m : Machines()) {
            if (IsRefrigerantAllowed(r, *m.seri, *m.cyl) != 0) continue;
            if (!refused.empty()) refused += "\r\n";
            refused += MainText(m.refusedRefrigerantText);
        }
        if (!refused.empty()) {
            services::MessageBox(refused);
            return;
        }
    }
    CheckDischargeSide(h.condensingSeries, h.condensingCylinders);
    CheckSuctionSide(h.suctionSeries, h.suctionCylinders);
    OnInputAccepted();
}

// ---- Limit re-checks ----------------------------------------------------------------------------

void CalculationScreenForm::CheckDischargeSide(const std::string& series, std::int16_t cylinders) {
    refrigerant::_OVIVelmic* velmic = ScreenRefrigerantLibrary();
    // Without the library the limits cannot be judged, so the boxes stay as they are.
    // CheckSuctionSide does the same.
    if (!velmic) return;
    const HeldInputs h = Held();
    CheckDischargePressureLimit(Props(*velmic), *txtPc, *txtTc, mnuProtect, UnitOf(cboPc), UnitOf(cboTc),
                                h.Pc, h.Tc, h.DischargeDrop, h.Ref, series, cylinders,
                                ScreenDigit(Program().gScreenCode));
}

void CalculationScreenForm::CheckSuctionSide(const std::string& series, std::int16_t cylinders) {
    refrigerant::_OVIVelmic* velmic = ScreenRefrigerantLibrary();
    if (!velmic) return;
    const HeldInputs h = Held();
    CheckSuctionPressureLimit(Props(*velmic), *txtPe, *txtTe, mnuProtect, UnitOf(cboPe), UnitOf(cboTe), h.Pe,
                              h.Te, h.SuctionDrop, h.Ref, series, cylinders,
                              ScreenDigit(Program().gScreenCode));
}

void CalculationScreenForm::CheckSpeed(const MachineLists& m) {
    try {
        CheckRpmInput(*m.speed, mnuProtect, HeldRefrigerant(), *m.seri, *m.cyl, *m.rpm,
                      ScreenDigit(Program().gScreenCode));
    } catch (const std::exception&) {
        // A speed box that reads as no number keeps the held speed.
        m.speed->setText(QString::fromStdString(SpeedText(*m.rpm)));
    }
}

void CalculationScreenForm::RecheckPressures() {
    const HeldInputs h = Held();
    // The discharge side is judged with the condensing series and cylinders, the suction side with
    // the suction ones; these may belong to two different machines.
    CheckDischargeSide(h.condensingSeries, h.condensingCylinders);
    CheckSuctionSide(h.suctionSeries, h.suctionCylinders);
}

void CalculationScreenForm::RecheckSpeeds() {
    for (const MachineLists& m : Machines()) CheckSpeed(m);
}

// ---- Option entries -----------------------------------------------------------------------------

void CalculationScreenForm::mnuOilCoolerType_Click(std::int16_t index) {
    const services::HourglassGuard busy;
    Blank();
    // The entries behave as a radio group: index 1 leaves entry 1 checked and the others clear.
    // The marks are set before ApplyOilCoolerType and OnInputAccepted, so both meet the new
    // choice.
    for (std::size_t i = 0; i < mnuOilCoolerType.size(); ++i)
        SetChecked(mnuOilCoolerType[i], static_cast<std::int16_t>(i) == index);
    ApplyOilCoolerType();
    update();
    OnInputAccepted();
}

void CalculationScreenForm::mnuValve_Click(std::int16_t index) {
    const services::HourglassGuard busy;
    Blank();
    // The valve entries are found by object name among all child actions, so renaming one takes it
    // out of the group. Index 1 checks mnuValve(1) and clears the others.
    for (QAction* entry : findChildren<QAction*>()) {
        const QString name = entry->objectName();
        if (name.startsWith(QStringLiteral("mnuValve(")))
            SetChecked(entry, name == QStringLiteral("mnuValve(%1)").arg(index));
    }
    OnInputAccepted();
}

void CalculationScreenForm::mnuRef_Click() {
    const services::HourglassGuard busy;
    if (IsChecked(mnuRef)) {
        SetChecked(mnuRef, false);
        FillRefrigerantList(*cboRef);
    } else {
        SetChecked(mnuRef, true);
        // Clearing and refilling would raise signals of cboRef for a half-built list; the blocker
        // holds them back until the end of this branch.
        const QSignalBlocker quiet(cboRef);
        cboRef->clear();
        if (refrigerant::_OVIVelmic* velmic = ScreenRefrigerantLibrary()) {
            // The library fills the list through the adapter's automation interface, so the
            // adapter must live until the call returns.
            services::ComboBoxListControl list(cboRef);
            automation::IUnknown* unknown = list.AsUnknown();
            velmic->EntryComboBox_AddItem(&unknown);
        }
        // Without the library's names the list keeps the program's own.
        if (cboRef->count() == 0) FillRefrigerantList(*cboRef);
        cboRef->setCurrentIndex(0);
    }
    // The shown refrigerant is taken as if the user had chosen it.
    Blank();
    // This returns at once when the shown name equals the held refrigerant, which is why Blank()
    // has to run before it.
    cboRef_Click();
}

void CalculationScreenForm::mnuProtect_Click() {
    const services::HourglassGuard busy;
    // The mark is toggled first, because the re-checks are given mnuProtect and must see its new
    // state. The colours are reset before them, so a colour they set is not wiped.
    SetChecked(mnuProtect, !IsChecked(mnuProtect));
    Blank();
    ResetInputColours();
    if (ModelSearchWaiting()) return;
    RecheckPressures();
    RecheckSpeeds();
    OnInputAccepted();
}

void CalculationScreenForm::mnuOldSeries_Click() {
    const services::HourglassGuard busy;
    SetChecked(mnuOldSeries, !IsChecked(mnuOldSeries));
    Blank();
    ResetInputColours();
    // The lists are refilled after the mark has changed and before the re-checks, which work with
    // the series and cylinder counts held by then.
    RefillCompressorLists();
    if (ModelSearchWaiting()) return;
    RecheckPressures();
    RecheckSpeeds();
    OnInputAccepted();
}

void CalculationScreenForm::mnuEv_Click() {
    const services::HourglassGuard busy;
    SetChecked(mnuEv, !IsChecked(mnuEv));
    ReportRefresh();
}

void CalculationScreenForm::mnuOutFormProtect_Click() {
    const services::HourglassGuard busy;
    SetChecked(mnuOutFormProtect, !IsChecked(mnuOutFormProtect));
    ReportRefresh();
}

}  // namespace verko::recip
