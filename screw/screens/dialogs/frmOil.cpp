/*
 * Edits five numeric oil conditions, each with its own unit combo, plus one tick box. An
 * OilDialogModel holds the values and the rules: typing goes through BoxChanged and a unit choice
 * through ComboClicked, both of which update the model, rewrite the affected texts and end by
 * calling Render for colours and enabling. The flag eventsOn_ separates the user's changes from
 * the code's own writes to the widgets, which would otherwise come back as input. Ok passes the
 * tick to the model, calls its Ok and closes; Cancel closes without that call.
 */
#include "screw/screens/dialogs/frmOil.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <iterator>

#include "platform/services/busy_pointer.h"
#include "platform/services/twips.h"
#include "screw/calc/language_texts.h"
#include "screw/screens/dialogs/screw_dialog.h"
#include "screw/screens/form_layout.h"
#include "screw/screens/screen_rules.h"

namespace verko::screw {

namespace {

// Positions of a row that names a frame count from that frame: txtProp(1) at 960 in fraProp, whose
// top is 3000, stands 3960 below the top of the form.
constexpr ControlSpec kOilControls[] = {
    {"fraTemp", ControlKind::kFrame, 300, 300, 3915, 915, 6},
    {"lblToil", ControlKind::kLabel, 360, 360, 1100, 400, 34, FontGroup::kForm, "fraTemp"},
    {"cboToil", ControlKind::kListCombo, 1500, 360, 1215, 315, 0, FontGroup::kForm, "fraTemp"},
    {"txtToil", ControlKind::kTextBox, 2820, 360, 855, 330, 0, FontGroup::kSansBold, "fraTemp"},
    {"fraPress", ControlKind::kFrame, 300, 1320, 3915, 1575, 7},
    {"lblPoil", ControlKind::kLabel, 360, 420, 1100, 400, 21, FontGroup::kForm, "fraPress"},
    {"cboPoil", ControlKind::kListCombo, 1500, 420, 1215, 315, 0, FontGroup::kForm, "fraPress"},
    {"txtPoil", ControlKind::kTextBox, 2820, 420, 855, 330, 0, FontGroup::kSansBold, "fraPress"},
    {"lbldPoil", ControlKind::kLabel, 360, 960, 1100, 400, 12, FontGroup::kForm, "fraPress"},
    {"cbodPoil", ControlKind::kListCombo, 1500, 960, 1215, 315, 0, FontGroup::kForm, "fraPress"},
    {"txtdPoil", ControlKind::kTextBox, 2820, 960, 855, 330, 0, FontGroup::kSansBold, "fraPress"},
    {"fraProp", ControlKind::kFrame, 300, 3000, 3915, 1575, 183},
    {"lblProp(0)", ControlKind::kLabel, 360, 420, 1100, 400, 184, FontGroup::kForm, "fraProp"},
    {"cboProp(0)", ControlKind::kListCombo, 1500, 360, 1155, 315, 0, FontGroup::kForm, "fraProp"},
    {"txtProp(0)", ControlKind::kTextBox, 2820, 360, 855, 300, 0, FontGroup::kSansBold, "fraProp"},
    {"lblProp(1)", ControlKind::kLabel, 360, 1020, 1100, 400, 185, FontGroup::kForm, "fraProp"},
    {"cboProp(1)", ControlKind::kListCombo, 1500, 960, 1155, 315, 0, FontGroup::kForm, "fraProp"},
    {"txtProp(1)", ControlKind::kTextBox, 2820, 960, 855, 300, 0, FontGroup::kSansBold, "fraProp"},
    {"chkOil", ControlKind::kCheck, 300, 4680, 3915, 270, 0},
    {"cmdOil(0)", ControlKind::kButton, 3060, 5340, 1150, 330, 163},
    {"cmdOil(1)", ControlKind::kButton, 1740, 5340, 1150, 330, 97},
    {"cmdOil(2)", ControlKind::kButton, 300, 5340, 1150, 330, 98},
};

// These three arrays run in parallel and are indexed by OilDialogModel::Box, so their order must
// match that enum and the model's boxes and combos. A swapped entry would show or change another
// quantity's value.
constexpr const char* kBoxNames[] = {"txtToil", "txtPoil", "txtdPoil", "txtProp(0)", "txtProp(1)"};
constexpr const char* kComboNames[] = {"cboToil", "cboPoil", "cbodPoil", "cboProp(0)", "cboProp(1)"};
constexpr const char* kLabelNames[] = {"lblToil", "lblPoil", "lbldPoil", "lblProp(0)", "lblProp(1)"};

}  // namespace

frmOil::frmOil(ScrewState& s, QWidget* parent) : QDialog(parent), s_(s) {
    services::HourglassGuard hourglass;
    setObjectName(QStringLiteral("frmOil"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setModal(true);
    BuildControls(*this, kOilControls, controls);
    FitDialogSize(*this, 4530, 5910);
    setWindowTitle(FromUtf8(CaptionText(s_, 67)));
    SetTableCaptions(s_, kOilControls, controls);
    // The oil-kind box has no caption of its own in the form; its label is text 0.
    controls.Get<QCheckBox>("chkOil")->setText(FromUtf8(CaptionText(s_, 0)));
    ApplyFontToAllControls(s_, *this);
    // A label longer than its room wraps instead of running under its unit combo. Its text
    // stands in the middle of its height, so each label is centred on the row of its combo:
    // the design's tops suit text drawn from the top of a label.
    for (std::size_t i = 0; i < std::size(kLabelNames); ++i) {
        auto* label = controls.Get<QLabel>(kLabelNames[i]);
        label->setWordWrap(true);
        const QWidget* combo = controls[kComboNames[i]];
        // For lblProp(0), in table units, the top moves from 420 to 360 + (315 - 400) / 2, about
        // 318. Label and combo share a frame, so their positions compare directly.
        label->move(label->x(), combo->y() + (combo->height() - label->height()) / 2);
    }
    CenterForm(*this);

    model_ = std::make_unique<OilDialogModel>(s_);
    auto* ok = controls.Get<QPushButton>("cmdOil(0)");
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, [this] { Ok(); });
    connect(controls.Get<QPushButton>("cmdOil(1)"), &QPushButton::clicked, this, &QDialog::reject);
    connect(controls.Get<QPushButton>("cmdOil(2)"), &QPushButton::clicked, this,
            [this] { ShowHelp(s_, 44); });
    for (std::size_t i = 0; i < OilDialogModel::kBoxCount; ++i) {
        const auto box = static_cast<OilDialogModel::Box>(i);
        QComboBox* combo = controls.Get<QComboBox>(kComboNames[i]);
        // Filled before its signal is connected: the first item added to an empty combo moves the
        // index from -1 to 0, which is itself a change of index.
        for (const std::string& item : model_->combos[i].items) combo->addItem(FromUtf8(item));
        connect(controls.Get<QLineEdit>(kBoxNames[i]), &QLineEdit::textChanged, this,
                [this, box] { BoxChanged(box); });
        connect(combo, &QComboBox::currentIndexChanged, this, [this, box] { ComboClicked(box); });
    }
    for (const auto& [name, control] : controls.All()) control->installEventFilter(this);
    // eventsOn_ is still false here, so the texts are not read back as input and the model keeps
    // its own values rather than those the display text gives.
    for (std::size_t i = 0; i < OilDialogModel::kBoxCount; ++i)
        controls.Get<QLineEdit>(kBoxNames[i])->setText(FromUtf8(model_->boxes[i].text));
    Render();
    eventsOn_ = true;
}

frmOil::~frmOil() = default;

// Colours and enabling; the texts are written where they change, never under the typing.
void frmOil::Render() {
    // The earlier flag is put back at the end rather than true, because the constructor calls
    // Render while events are still off. Without the block, setCurrentIndex would run
    // ComboClicked.
    const bool was = eventsOn_;
    eventsOn_ = false;
    const OilDialogModel& m = *model_;
    for (std::size_t i = 0; i < OilDialogModel::kBoxCount; ++i) {
        auto* box = controls.Get<QLineEdit>(kBoxNames[i]);
        box->setEnabled(m.boxes[i].enabled);
        SetForeColour(*box, static_cast<std::uint32_t>(m.boxes[i].foreColor));
        SetBackColour(*box, m.boxes[i].redBack ? kRed : kWhite);
        auto* combo = controls.Get<QComboBox>(kComboNames[i]);
        combo->setCurrentIndex(m.combos[i].listIndex);
        combo->setEnabled(m.combos[i].enabled);
    }
    auto* chk = controls.Get<QCheckBox>("chkOil");
    chk->setEnabled(m.chkOil.enabled);
    chk->setChecked(m.oilTicked);
    controls["cmdOil(0)"]->setEnabled(m.OkEnabled());
    controls["cmdOil(2)"]->setVisible(m.helpVisible);
    eventsOn_ = was;
}

void frmOil::BoxChanged(OilDialogModel::Box box) {
    if (!eventsOn_) return;
    auto* edit = controls.Get<QLineEdit>(kBoxNames[box]);
    model_->Change(box, ReadNumber(edit->text().toStdString()));
    // The box being typed in keeps its own text; its partner shows the pair.
    eventsOn_ = false;
    // With events on, writing a partner's text would re-enter BoxChanged and recalculate the pair
    // from that displayed text, over what is being typed.
    for (std::size_t i = 0; i < OilDialogModel::kBoxCount; ++i) {
        if (i == box) continue;
        auto* other = controls.Get<QLineEdit>(kBoxNames[i]);
        const QString text = FromUtf8(model_->boxes[i].text);
        // Equal texts are left alone: setText would move the cursor and drop the undo history for
        // nothing.
        if (other->text() != text) other->setText(text);
    }
    eventsOn_ = true;
    Render();
}

void frmOil::ComboClicked(OilDialogModel::Box box) {
    if (!eventsOn_) return;
    model_->UnitChange(box,
                       static_cast<std::int16_t>(controls.Get<QComboBox>(kComboNames[box])->currentIndex()));
    eventsOn_ = false;
    // Events are off so that the text for the new unit is not taken as a typed value, which could
    // shift the held value by the rounding of the display.
    controls.Get<QLineEdit>(kBoxNames[box])->setText(FromUtf8(model_->boxes[box].text));
    eventsOn_ = true;
    Render();
    services::ShowDefaultPointer();
}

void frmOil::Ok() {
    services::HourglassGuard hourglass;
    model_->oilTicked = controls.Get<QCheckBox>("chkOil")->isChecked();
    model_->Ok();
    // The model's Ok comes before accept, so its work is done when exec returns to the caller.
    accept();
}

bool frmOil::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F1) {
        const std::int16_t topic = OilDialogHelpTopic(watched->objectName().toStdString());
        // Topic 0 means there is no help topic for this control; F1 then goes on to the normal
        // handling.
        if (topic != 0) {
            ShowHelp(s_, topic);
            return true;
        }
    }
    // The event is passed on after OnGotFocus, so the box still does its own focus handling.
    if (event->type() == QEvent::FocusIn)
        if (auto* edit = qobject_cast<QLineEdit*>(watched)) OnGotFocus(edit);
    return QDialog::eventFilter(watched, event);
}

bool ShowOilDialog(ScrewState& s, QWidget* parent) {
    frmOil dialog(s, parent);
    return dialog.exec() == QDialog::Accepted;
}

}  // namespace verko::screw
