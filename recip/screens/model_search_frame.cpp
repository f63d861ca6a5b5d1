// The model search frame of the screens with one machine (frmResin, frmReCom): it takes
// the compressor frame's place, reads the required capacity, lists what the screen's
// search found and hands a picked entry back to the compressor lists. The searches
// themselves run without a window (recip/calc/points/model_search).

#include <QAction>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTimer>
#include <cmath>

#include "platform/appdata/settings.h"
#include "platform/appdata/units.h"
#include "platform/appdata/words.h"
#include "platform/runtime/number_semantics.h"
#include "platform/services/message_service.h"
#include "recip/calc/qt/model_lists.h"
#include "recip/screens/calculation_screen.h"
#include "recip/shared_layers.h"

namespace verko::recip {

namespace {

// Shows the entry of `list` that reads `text` (blanks aside), without a choice event.
void ShowEntry(QComboBox* list, const std::string& text) {
    const QString wanted = QString::fromStdString(text).trimmed();
    const QSignalBlocker quiet(list);
    for (int i = 0; i < list->count(); ++i)
        if (list->itemText(i).trimmed() == wanted) {
            list->setCurrentIndex(i);
            return;
        }
}

// Selects the whole text of the box when it gets the focus, so the next digit replaces it.
class SelectOnFocus final : public QObject {
  public:
    using QObject::QObject;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::FocusIn) {
            auto* box = static_cast<QLineEdit*>(watched);
            box->selectAll();
            // A click places the cursor after this: select again once it is through.
            QTimer::singleShot(0, box, [box] {
                if (box->hasFocus()) box->selectAll();
            });
        }
        return QObject::eventFilter(watched, event);
    }
};

}  // namespace

void CalculationScreenForm::ConnectModelSearch(SingleMachineControls& c,
                                               std::function<void(std::int16_t)> btnSelect,
                                               std::function<void()> pick) {
    connect(c.btnSelect[0], &QPushButton::clicked, this, [btnSelect] { btnSelect(0); });
    connect(c.btnSelect[1], &QPushButton::clicked, this, [btnSelect] { btnSelect(1); });
    connect(c.cboSelectModel, &QComboBox::activated, this, [pick = std::move(pick)] { pick(); });
    // Every key in the required capacity empties the found list; Enter searches.
    connect(c.txtRequiredRT, &QLineEdit::textEdited, this, [this, &c] { ClearModelList(c); });
    connect(c.txtRequiredRT, &QLineEdit::returnPressed, this, [this, &c, btnSelect] {
        ClearModelList(c);
        btnSelect(0);
    });
    c.txtRequiredRT->installEventFilter(new SelectOnFocus(c.txtRequiredRT));
}

void CalculationScreenForm::RegisterModelSearchHeading(SingleMachineControls& c,
                                                       std::function<void()> search) {
    RegisterDoubleClick(c.lblRquiredRT, [this, &c, search = std::move(search)] {
        // The same corner as the speed box's: the search frame sits in the compressor
        // frame's place.
        EditSpeedWithCalculator(*c.txtRequiredRT, search);
    });
}

void CalculationScreenForm::ClearModelList(SingleMachineControls& c) {
    c.foundCount = 0;
    c.lblSelectModel->setEnabled(false);
    c.cboSelectModel->setEnabled(false);
    const QSignalBlocker quiet(c.cboSelectModel);
    c.cboSelectModel->clear();
    c.cboSelectModel->setPlaceholderText(QString());
}

void CalculationScreenForm::ToggleModelSearch(SingleMachineControls& c, std::string& seri, std::int16_t& cyl,
                                              float& rpm) {
    ClearFoundModelList();
    ClearResults();
    ResetInputColours();
    if (IsChecked(c.mnuSelectModel))
        CloseModelSearch(c, seri, cyl, rpm);
    else
        OpenModelSearch(c, seri, cyl);
}

void CalculationScreenForm::OpenModelSearch(SingleMachineControls& c, std::string& seri, std::int16_t& cyl) {
    App().gAutoCalcChecked = 0;
    mnuCbtn->setEnabled(false);
    mnuCalc->setEnabled(false);
    c.fraSelect->show();
    fraComp->hide();
    c.txtRequiredRT->setText(QStringLiteral("0"));
    ShowUnit(c.cboRequiredRT, UnitOf(cboRT));
    seri = "Select";
    cyl = 0;
    c.lblSelectModel->setEnabled(false);
    c.cboSelectModel->setEnabled(false);
    SetChecked(c.mnuSelectModel, true);
}

void CalculationScreenForm::CloseModelSearch(SingleMachineControls& c, std::string& seri, std::int16_t& cyl,
                                             float& rpm) {
    c.fraSelect->hide();
    fraComp->show();
    seri = c.cboSeri->currentText().trimmed().toStdString();
    const double cylinders = rt::Val(c.cboCyl->currentText().toStdString());
    cyl = std::isfinite(cylinders) && std::fabs(cylinders) < 32767 ? static_cast<std::int16_t>(cylinders) : 0;
    const double speed = rt::Val(c.txtRpm->text().toStdString());
    rpm = std::isfinite(speed) ? static_cast<float>(speed) : 0.0f;
    App().gAutoCalcChecked = IsChecked(mnuCbtn) ? -1 : 0;
    mnuCbtn->setEnabled(true);
    mnuCalc->setEnabled(true);
    SetChecked(c.mnuSelectModel, false);
}

std::optional<float> CalculationScreenForm::RequiredCapacity(SingleMachineControls& c) {
    const double typed = rt::Val(c.txtRequiredRT->text().toStdString());
    const float required = static_cast<float>(
        CapacityToKcalh(UnitOf(c.cboRequiredRT), std::isfinite(typed) ? static_cast<float>(typed) : 0.0f));
    if (required > 0 && std::isfinite(required)) return required;
    services::MessageBox(MainText(258));
    c.txtRequiredRT->setFocus();
    c.txtRequiredRT->setText(QStringLiteral("0"));
    return std::nullopt;
}

void CalculationScreenForm::ListFoundModels(SingleMachineControls& c, const ModelSearchResult& found,
                                            bool countLeadingBlank) {
    ClearModelList(c);
    {
        const QSignalBlocker quiet(c.cboSelectModel);
        for (const FoundModel& model : found.models)
            c.cboSelectModel->addItem(QString::fromStdString(model.text));
        c.cboSelectModel->setCurrentIndex(-1);
    }
    c.foundCount = found.foundCount;
    c.lblSelectModel->setEnabled(true);
    // The text is the list's placeholder: it shows while no entry is current.
    if (c.foundCount > 0) {
        const QString count = QString::number(c.foundCount);
        c.cboSelectModel->setPlaceholderText((countLeadingBlank ? QLatin1Char(' ') + count : count) +
                                             QLatin1Char(' ') + QString::fromStdString(MainText(92)));
    } else {
        c.cboSelectModel->setPlaceholderText(QString::fromStdString(MainText(91)));
        c.txtRequiredRT->setFocus();
    }
    c.cboSelectModel->setEnabled(true);
}

void CalculationScreenForm::ShowFullLoadStep(SingleMachineControls& c) {
    ShowEntry(c.cboLoad, "100");
}

std::optional<ParsedModelEntry> CalculationScreenForm::PickedModel(const SingleMachineControls& c) const {
    if (c.foundCount == 0) return std::nullopt;
    ParsedModelEntry picked = ParseModelEntry(c.cboSelectModel->currentText().toStdString());
    if (picked.series == "Select" || picked.cylinders == 0) return std::nullopt;
    return picked;
}

void CalculationScreenForm::ShowPickedModel(SingleMachineControls& c, const ParsedModelEntry& picked,
                                            bool twoStageCodes) {
    // The first entries the fill routines hand back are not wanted here: the list shows
    // the picked count or code.
    ShowEntry(c.cboSeri, picked.series);
    std::int16_t first = 0;
    if (twoStageCodes)
        FillTwoStageCylinderList(*c.cboCyl, picked.series, first);
    else
        FillCylinderList(*c.cboCyl, picked.series, first);
    ShowEntry(c.cboCyl, std::to_string(picked.cylinders));
    FillLoadStepList(*c.cboLoad, picked.series, picked.cylinders);
    ShowEntry(c.cboLoad, "100");
    c.txtRpm->setText(QString::number(static_cast<double>(picked.speed)));
}

void CalculationScreenForm::RefreshSingleMachineReport(SingleMachineControls& c, std::string& seri,
                                                       std::int16_t& cyl, float& rpm,
                                                       const std::function<void()>& write) {
    if (!IsChecked(c.mnuSelectModel)) {
        write();
        return;
    }
    const std::optional<ParsedModelEntry> picked = PickedModel(c);
    if (!picked) return;
    seri = picked->series;
    cyl = picked->cylinders;
    rpm = picked->speed;
    write();
    seri = "Select";
    cyl = 0;
}

}  // namespace verko::recip
