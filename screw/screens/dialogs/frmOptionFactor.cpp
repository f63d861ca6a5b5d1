/*
 * Implements two modal dialogs: one for up to four correction factors and a check box, one for two
 * pressure drops typed into a sketch of the refrigeration cycle. In both, a box's position in a
 * name array is also its index in the model, which ties widget, model entry and enum value
 * together. Typed text passes through ReadNumber to the model's Change, after which Render updates
 * the red marks and the OK button. The handlers stay idle until eventsOn is set at the end of each
 * constructor, and only the OK button calls the model's Ok.
 */
#include "screw/screens/dialogs/frmOptionFactor.h"

#include <QCheckBox>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "platform/forms/line_control.h"
#include "platform/services/busy_pointer.h"
#include "screw/calc/language_texts.h"
#include "screw/screens/form_layout.h"
#include "screw/screens/screen_rules.h"

namespace verko::screw {

namespace {

// Controls that name a frame are placed relative to its corner, so both frames use the same inner
// layout: txtEvFH stands at 240 + 300 = 540 from the top of the dialog, txtEvFL at 1740 + 300 =
// 2040.
constexpr ControlSpec kFactorControls[] = {
    {"fraFactor(0)", ControlKind::kFrame, 240, 240, 4095, 1395, 0},
    {"lblEvH", ControlKind::kLabel, 240, 360, 2000, 300, 46, FontGroup::kForm, "fraFactor(0)"},
    {"lblEvHU", ControlKind::kLabel, 2310, 360, 420, 300, 155, FontGroup::kForm, "fraFactor(0)"},
    {"txtEvFH", ControlKind::kTextBox, 2760, 300, 1035, 330, 0, FontGroup::kSansBold, "fraFactor(0)"},
    {"lblBKWH", ControlKind::kLabel, 240, 840, 2000, 300, 47, FontGroup::kForm, "fraFactor(0)"},
    {"lblBKWHU", ControlKind::kLabel, 2310, 840, 420, 300, 155, FontGroup::kForm, "fraFactor(0)"},
    {"txtBKWFH", ControlKind::kTextBox, 2760, 780, 1035, 330, 0, FontGroup::kSansBold, "fraFactor(0)"},
    {"fraFactor(1)", ControlKind::kFrame, 240, 1740, 4095, 1395, 42},
    {"lblEvL", ControlKind::kLabel, 240, 360, 2000, 300, 46, FontGroup::kForm, "fraFactor(1)"},
    {"lblEvLU", ControlKind::kLabel, 2310, 360, 420, 300, 155, FontGroup::kForm, "fraFactor(1)"},
    {"txtEvFL", ControlKind::kTextBox, 2760, 300, 1035, 330, 0, FontGroup::kSansBold, "fraFactor(1)"},
    {"lblBKWL", ControlKind::kLabel, 240, 840, 2000, 300, 47, FontGroup::kForm, "fraFactor(1)"},
    {"lblBKWLU", ControlKind::kLabel, 2310, 840, 420, 300, 155, FontGroup::kForm, "fraFactor(1)"},
    {"txtBKWFL", ControlKind::kTextBox, 2760, 780, 1035, 330, 0, FontGroup::kSansBold, "fraFactor(1)"},
    {"chkFactor", ControlKind::kCheck, 240, 3240, 4095, 270, 113},
    {"cmdFactor(0)", ControlKind::kButton, 3180, 3720, 1150, 330, 163},
    {"cmdFactor(1)", ControlKind::kButton, 1860, 3720, 1150, 330, 97},
    {"cmdFactor(2)", ControlKind::kButton, 240, 3720, 1150, 330, 98},
};
// The position is cast to FactorDialogModel::Box and indexes the model's boxes, so this order must
// follow the enum: txtEvFH is 0, txtBKWFL is 3.
constexpr const char* kFactorBoxes[] = {"txtEvFH", "txtBKWFH", "txtEvFL", "txtBKWFL"};

constexpr ControlSpec kDropControls[] = {
    {"txtDrPd", ControlKind::kTextBox, 4980, 840, 795, 330, 0, FontGroup::kSansBold},
    {"lblDrPdUnit", ControlKind::kLabel, 5925, 900, 1000, 255, 0},
    {"txtDrPs", ControlKind::kTextBox, 4140, 3000, 795, 330, 0, FontGroup::kSansBold},
    {"lblDrPsUnit", ControlKind::kLabel, 5085, 3060, 1000, 255, 0},
    {"lblPrs", ControlKind::kLabel, 600, 1680, 200, 255, 0},
    {"lblEnt", ControlKind::kLabel, 2640, 3540, 200, 255, 0},
    {"cmdAction(0)", ControlKind::kButton, 5580, 4080, 1150, 330, 163},
    {"cmdAction(1)", ControlKind::kButton, 4260, 4080, 1150, 330, 97},
    {"cmdAction(2)", ControlKind::kButton, 480, 4080, 1150, 330, 98},
};
// Suction comes first here although the control table starts with the discharge box. The order has
// to follow DropDialogModel::Box, not the table.
constexpr const char* kDropBoxes[] = {"txtDrPs", "txtDrPd"};

struct SketchLine {
    const char* name;
    double x1, y1, x2, y2;
    bool dashed;
};
// A pressure-enthalpy sketch in the same coordinates as the control table, with y growing
// downwards. Lines join only because their end points are equal: linDrPd starts where linCon ends
// (4080, 1140) and rises 300 to y 840, where linPrs ends; linDrPs drops 300 from linEva to y 3300,
// where linPrs starts. The linDim lines mark these two steps of 300, so moving one point means
// moving its neighbours as well.
constexpr SketchLine kSketch[] = {
    {"linP", 840, 360, 840, 3480, false},         {"linH", 840, 3480, 4860, 3480, false},
    {"linCon", 1800, 1140, 4080, 1140, false},    {"linEva", 1800, 3000, 3300, 3000, false},
    {"linExp", 1800, 1140, 1800, 3000, false},    {"linPrs", 3600, 3300, 4560, 840, false},
    {"linDrPd", 4080, 1140, 4560, 840, false},    {"linDrPs", 3300, 3000, 3600, 3300, false},
    {"linPd", 840, 1140, 1800, 1140, true},       {"linPs", 840, 3000, 1800, 3000, true},
    {"linPda", 4080, 1140, 4440, 1140, true},     {"linPsa", 3300, 3000, 3720, 3000, true},
    {"linDimPda", 4860, 840, 4860, 1140, false},  {"linDimPdb", 4680, 840, 4860, 840, false},
    {"linDimPdc", 4680, 1140, 4860, 1140, false}, {"linDimPsa", 4020, 3000, 4020, 3300, false},
    {"linDimPsb", 3840, 3000, 4020, 3000, false}, {"linDimPsc", 3840, 3300, 4020, 3300, false},
    {"linLa", 960, 3480, 1320, 2400, false},      {"linLb", 1320, 2400, 1620, 1680, false},
    {"linLc", 1620, 1680, 1980, 1080, false},     {"linLd", 1980, 1080, 2280, 660, false},
    {"linGa", 3660, 3480, 3780, 2580, false},     {"linGb", 3780, 2580, 3900, 1800, false},
    {"linGc", 3900, 1800, 4080, 660, false},
};

// Focus selects a box's whole text.
class FocusSelect final : public QObject {
  public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::FocusIn)
            if (auto* edit = qobject_cast<QLineEdit*>(watched)) OnGotFocus(edit);
        // False lets the event go on to the box, whose own focus handling is still needed. Watched
        // objects that are not line edits are passed over by the cast.
        return false;
    }
};

}  // namespace

// ---- Correction factors ----------------------------------------------------------------

frmOptionFactor::frmOptionFactor(ScrewState& s, QWidget* parent)
    : ScrewDialog(s, parent, "frmOptionFactor", 70, 4575, 4290, kFactorControls, "cmdFactor", 45,
                  !DisplayLanguageIsWusa(s)) {
    services::HourglassGuard hourglass;
    model_ = std::make_unique<FactorDialogModel>(s);
    // A caption number of 0 means an untitled frame.
    controls.Get<QGroupBox>("fraFactor(0)")
        ->setTitle(model_->frameCaption ? FromUtf8(CaptionText(s, model_->frameCaption)) : QString());
    // Hiding the frame hides the boxes inside it. They still exist, so the loop below fills and
    // connects all four in either case.
    controls["fraFactor(1)"]->setVisible(model_->lowStageVisible);
    auto* filter = new FocusSelect(this);
    for (std::size_t i = 0; i < FactorDialogModel::kBoxCount; ++i) {
        QLineEdit* box = Edit(kFactorBoxes[i]);
        box->setText(FromUtf8(model_->boxes[i].text));
        SetForeColour(*box, static_cast<std::uint32_t>(model_->boxes[i].foreColor));
        box->installEventFilter(filter);
        const auto which = static_cast<FactorDialogModel::Box>(i);
        // `which` and `box` are captured by value because the loop's variables are gone by the
        // time the user types.
        connect(box, &QLineEdit::textChanged, this, [this, which, box] {
            if (!eventsOn) return;
            model_->Change(which, ReadNumber(box->text().toStdString()));
            Render();
        });
    }
    controls.Get<QCheckBox>("chkFactor")->setChecked(model_->ticked);
    connect(Button(0), &QPushButton::clicked, this, [this] {
        services::HourglassGuard busy;
        // The check box has no handler of its own, so its state must reach the model here, before
        // Ok is called. Ok's result is kept for the caller as the state of the menu entry.
        model_->ticked = controls.Get<QCheckBox>("chkFactor")->isChecked();
        menuTicked = model_->Ok();
        accept();
    });
    Render();
    eventsOn = true;
}

// Leaves the text of the boxes alone, so it can run on every keystroke without moving the cursor
// or setting off textChanged again.
void frmOptionFactor::Render() {
    for (std::size_t i = 0; i < FactorDialogModel::kBoxCount; ++i)
        SetBackColour(*Edit(kFactorBoxes[i]), model_->boxes[i].redBack ? kRed : kWhite);
    controls["chkFactor"]->setEnabled(model_->chkFactor.enabled);
    Button(0)->setEnabled(model_->OkEnabled());
}

bool ShowFactorDialog(ScrewState& s, QWidget* parent, bool& menuTicked) {
    frmOptionFactor dialog(s, parent);
    const bool ok = dialog.exec() == QDialog::Accepted;
    // After a cancel this copies the member's initial false, so the caller should use the value
    // only when the function returns true.
    menuTicked = dialog.menuTicked;
    return ok;
}

// ---- Pressure drops ----------------------------------------------------------------------

frmDropPress::frmDropPress(ScrewState& s, QWidget* parent, const std::string& suctionUnit,
                           const std::string& dischargeUnit)
    : ScrewDialog(s, parent, "frmDropPress", 60, 7125, 4590, kDropControls, "cmdAction", 28,
                  !DisplayLanguageIsWusa(s)) {
    services::HourglassGuard hourglass;
    for (const SketchLine& l : kSketch)
        new forms::LineControl(
            *this, l.name, l.x1, l.y1, l.x2, l.y2,
            l.dashed ? forms::LineControl::Pattern::kDotted : forms::LineControl::Pattern::kSolid);
    controls.Get<QLabel>("lblPrs")->setText(QStringLiteral("p"));
    controls.Get<QLabel>("lblEnt")->setText(QStringLiteral("h"));
    controls.Get<QLabel>("lblDrPsUnit")->setText(FromUtf8(suctionUnit));
    controls.Get<QLabel>("lblDrPdUnit")->setText(FromUtf8(dischargeUnit));
    // The table's controls were made by the base class before the sketch lines. Raising them, and
    // the buttons below, keeps the lines from covering them.
    for (const char* name : {"txtDrPs", "txtDrPd", "lblDrPsUnit", "lblDrPdUnit", "lblPrs", "lblEnt"})
        controls[name]->raise();
    for (int i = 0; i < 3; ++i) Button(i)->raise();
    // The model gets the same unit texts as the labels above, so that its numbers and the units
    // shown beside them belong together.
    model_ = std::make_unique<DropDialogModel>(s, suctionUnit, dischargeUnit);
    auto* filter = new FocusSelect(this);
    for (std::size_t i = 0; i < DropDialogModel::kBoxCount; ++i) {
        QLineEdit* box = Edit(kDropBoxes[i]);
        box->setText(FromUtf8(model_->boxes[i].text));
        SetForeColour(*box, static_cast<std::uint32_t>(model_->boxes[i].foreColor));
        box->installEventFilter(filter);
        const auto which = static_cast<DropDialogModel::Box>(i);
        connect(box, &QLineEdit::textChanged, this, [this, which, box] {
            if (!eventsOn) return;
            model_->Change(which, ReadNumber(box->text().toStdString()));
            Render();
        });
    }
    connect(Button(0), &QPushButton::clicked, this, [this] {
        services::HourglassGuard busy;
        // Takes the dialog off the screen before the model does its work. Hiding also tells exec
        // to end, but exec returns only after this handler, so the accept below still sets the
        // result it reports.
        hide();
        model_->Ok();
        accept();
    });
    Render();
    eventsOn = true;
}

// As in the factor dialog, only colours and the OK button are set, never the text being typed.
void frmDropPress::Render() {
    for (std::size_t i = 0; i < DropDialogModel::kBoxCount; ++i)
        SetBackColour(*Edit(kDropBoxes[i]), model_->boxes[i].redBack ? kRed : kWhite);
    Button(0)->setEnabled(model_->OkEnabled());
}

bool ShowDropDialog(ScrewState& s, QWidget* parent, const std::string& suctionUnit,
                    const std::string& dischargeUnit) {
    frmDropPress dialog(s, parent, suctionUnit, dischargeUnit);
    return dialog.exec() == QDialog::Accepted;
}

}  // namespace verko::screw
