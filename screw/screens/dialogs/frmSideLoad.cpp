/*
 * Lets the user enter a side load as a unit choice and a number, with the values and their checks
 * held in a SideLoadDialogModel. Each edit goes to the model first; the widgets are then brought
 * back in line from it, by SetText() for the box text and Render() for colours and enabled states.
 * The edit handlers do nothing until the constructor sets eventsOn as its last step, so filling
 * the widgets is not taken for input.
 */
#include "screw/screens/dialogs/frmSideLoad.h"

#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

#include "platform/services/busy_pointer.h"
#include "screw/calc/language_texts.h"
#include "screw/screens/form_layout.h"
#include "screw/screens/screen_rules.h"

namespace verko::screw {

namespace {

constexpr ControlSpec kSideLoadControls[] = {
    {"lblSL", ControlKind::kLabel, 240, 300, 1500, 300, 41},
    {"cboSL", ControlKind::kListCombo, 1800, 270, 1215, 315, 0},
    {"txtSL", ControlKind::kTextBox, 3120, 270, 1035, 330, 0, FontGroup::kSansBold},
    {"cmdSL(0)", ControlKind::kButton, 3000, 900, 1150, 330, 163},
    {"cmdSL(1)", ControlKind::kButton, 1740, 900, 1150, 330, 97},
    {"cmdSL(2)", ControlKind::kButton, 240, 900, 1150, 330, 98},
};

}  // namespace

frmSideLoad::frmSideLoad(ScrewState& s, QWidget* parent, MenuEntryModel& sideLoadEntry)
    : ScrewDialog(s, parent, "frmSideLoad", 59, 4530, 1875, kSideLoadControls, "cmdSL", 29,
                  !DisplayLanguageIsWusa(s)),
      entry_(sideLoadEntry) {
    services::HourglassGuard hourglass;
    model_ = std::make_unique<SideLoadDialogModel>(s);
    auto* combo = controls.Get<QComboBox>("cboSL");
    for (const std::string& item : model_->cboSL.items) combo->addItem(FromUtf8(item));
    combo->setCurrentIndex(model_->cboSL.listIndex);
    SetText("txtSL", model_->txtSL.text);
    combo->installEventFilter(this);
    Edit("txtSL")->installEventFilter(this);
    // The model rewrites the box text for the chosen unit. SetText() holds eventsOn down
    // meanwhile, so the rewritten number does not come back through the textChanged handler as if
    // it had been typed.
    connect(combo, &QComboBox::currentIndexChanged, this, [this, combo] {
        if (!eventsOn) return;
        model_->UnitChange(static_cast<std::int16_t>(combo->currentIndex()));
        SetText("txtSL", model_->txtSL.text);
        services::ShowDefaultPointer();
    });
    connect(Edit("txtSL"), &QLineEdit::textChanged, this, [this] {
        if (!eventsOn) return;
        model_->Change(ReadNumber(Edit("txtSL")->text().toStdString()));
        Render();
    });
    // hide() already ends the loop of exec(), but with the result still at Rejected. accept() must
    // therefore follow in the same handler, so that ShowSideLoadDialog() returns true.
    connect(Button(0), &QPushButton::clicked, this, [this] {
        services::HourglassGuard busy;
        hide();
        model_->Ok(entry_);
        accept();
    });
    Render();
    eventsOn = true;
}

void frmSideLoad::Render() {
    SetBackColour(*Edit("txtSL"), model_->txtSL.redBack ? kRed : kWhite);
    Button(0)->setEnabled(model_->okEnabled);
    controls["cboSL"]->setEnabled(model_->cboSL.enabled);
}

bool frmSideLoad::eventFilter(QObject* watched, QEvent* event) {
    // Returning true swallows F1 here, so the combo box never sees the key.
    if (watched == controls["cboSL"] && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_F1) {
        ShowHelp(s_, 6);
        return true;
    }
    // In an empty box OnGotFocus() puts a blank, which runs the textChanged handler and so reaches
    // the model through ReadNumber().
    if (watched == controls["txtSL"] && event->type() == QEvent::FocusIn) OnGotFocus(controls["txtSL"]);
    return ScrewDialog::eventFilter(watched, event);
}

bool ShowSideLoadDialog(ScrewState& s, QWidget* parent, MenuEntryModel& sideLoadEntry) {
    frmSideLoad dialog(s, parent, sideLoadEntry);
    return dialog.exec() == QDialog::Accepted;
}

}  // namespace verko::screw
