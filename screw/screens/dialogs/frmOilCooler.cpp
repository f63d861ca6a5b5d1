/*
 * Lets the user pick one of four oil-cooling methods and type a superheat with its unit. Each edit
 * goes first to an OilCoolerMethodModel; where the model may have changed the number, its text is
 * copied back into the box, and Render then shows the model's state on the widgets. The flag
 * eventsOn_ separates user input from text written by the code: it is false during setup and
 * during each copy back. ShowOilCoolerDialog runs the dialog and calls the model's Unload once it
 * has closed, after OK and cancel alike.
 */
#include "screw/screens/dialogs/frmOilCooler.h"

#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "platform/forms/form_services.h"
#include "platform/services/busy_pointer.h"
#include "platform/services/twips.h"
#include "screw/calc/language_texts.h"
#include "screw/screens/dialogs/screw_dialog.h"
#include "screw/screens/form_layout.h"
#include "screw/screens/screen_rules.h"

namespace verko::screw {

namespace {

constexpr ControlSpec kCoolerControls[] = {
    {"lblShh", ControlKind::kLabel, 780, 1500, 1155, 270, 28},
    {"cboShh", ControlKind::kListCombo, 2040, 1500, 1215, 315, 0},
    {"txtShh", ControlKind::kTextBox, 3420, 1500, 915, 330, 0, FontGroup::kSansBold},
    {"cmdOilCooler(0)", ControlKind::kButton, 3300, 2100, 1150, 330, 163},
    {"cmdOilCooler(1)", ControlKind::kButton, 1980, 2100, 1150, 330, 97},
    {"cmdOilCooler(2)", ControlKind::kButton, 420, 2100, 1150, 330, 98},
};
// Entry i of both arrays belongs to option i, and the same i goes to OptionClick and indexes the
// model's options, so the order may not change. The last option ends at 1140 + 255 = 1395, just
// above the row at 1500.
constexpr std::int16_t kOptionCaptions[] = {75, 76, 77, 78};
constexpr double kOptionTops[] = {240, 540, 840, 1140};

}  // namespace

frmOilCooler::frmOilCooler(ScrewState& s, QWidget* parent) : QDialog(parent), s_(s) {
    services::HourglassGuard hourglass;
    setObjectName(QStringLiteral("frmOilCooler"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setModal(true);
    BuildControls(*this, kCoolerControls, controls);
    for (int i = 0; i < 4; ++i) {
        auto* option = new QRadioButton(FromUtf8(CaptionText(s, kOptionCaptions[i])), this);
        option->setObjectName(QStringLiteral("optOilCooler(%1)").arg(i));
        option->setGeometry(services::TwipsToPixels(420), services::TwipsToPixels(kOptionTops[i]),
                            services::TwipsToPixels(4000), services::TwipsToPixels(255));
        optOilCooler[static_cast<std::size_t>(i)] = option;
        controls.Add(option->objectName().toStdString(), option);
    }
    FitDialogSize(*this, 4755, 2610);
    setWindowTitle(FromUtf8(CaptionText(s, 68)));
    SetTableCaptions(s, kCoolerControls, controls);
    // Comes after the loop above so that the hand-made radio buttons get the font too.
    ApplyFontToAllControls(s, *this);
    CenterForm(*this);

    model_ = std::make_unique<OilCoolerMethodModel>(s);
    auto* combo = controls.Get<QComboBox>("cboShh");
    for (const std::string& item : model_->cboShh.items) combo->addItem(FromUtf8(item));
    // No handler is connected yet, so filling the combo and the box reports nothing to the model.
    combo->setCurrentIndex(model_->cboShh.listIndex);
    controls.Get<QLineEdit>("txtShh")->setText(FromUtf8(model_->txtShh.text));

    for (int i = 0; i < 4; ++i)
        forms::OnOptionChosen(*optOilCooler[static_cast<std::size_t>(i)], *this, [this, i] {
            if (!eventsOn_) return;
            model_->OptionClick(static_cast<std::int16_t>(i));
            // setText emits textChanged at once. With the flag left on, the box's handler would
            // feed the model's own text back through SuperheatChange.
            eventsOn_ = false;
            controls.Get<QLineEdit>("txtShh")->setText(FromUtf8(model_->txtShh.text));
            eventsOn_ = true;
            Render();
        });
    // The text is not written back here, so the cursor stays where the user is typing; only the
    // state shown by Render follows the keystroke.
    connect(controls.Get<QLineEdit>("txtShh"), &QLineEdit::textChanged, this, [this] {
        if (!eventsOn_) return;
        model_->SuperheatChange(ReadNumber(controls.Get<QLineEdit>("txtShh")->text().toStdString()));
        Render();
    });
    connect(combo, &QComboBox::currentIndexChanged, this, [this, combo] {
        if (!eventsOn_) return;
        model_->UnitChange(static_cast<std::int16_t>(combo->currentIndex()));
        eventsOn_ = false;
        controls.Get<QLineEdit>("txtShh")->setText(FromUtf8(model_->txtShh.text));
        eventsOn_ = true;
        Render();
    });
    auto* ok = controls.Get<QPushButton>("cmdOilCooler(0)");
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, [this] {
        services::HourglassGuard busy;
        model_->Ok();
        accept();
    });
    // Leaves without calling the model's Ok.
    connect(controls.Get<QPushButton>("cmdOilCooler(1)"), &QPushButton::clicked, this, &QDialog::reject);
    connect(controls.Get<QPushButton>("cmdOilCooler(2)"), &QPushButton::clicked, this,
            [this] { ShowHelp(s_, model_->HelpTopic()); });
    controls["txtShh"]->installEventFilter(this);
    controls["cboShh"]->installEventFilter(this);
    Render();
    // Raised last, so nothing that setup or the first Render writes can reach the model.
    eventsOn_ = true;
}

void frmOilCooler::Render() {
    const OilCoolerMethodModel& m = *model_;
    for (std::size_t i = 0; i < 4; ++i) {
        optOilCooler[i]->setVisible(m.options[i].visible);
        optOilCooler[i]->setEnabled(m.options[i].enabled);
    }
    // A negative selection means no method is chosen and leaves the buttons as they are. Checking
    // one clears the others, since they share a parent.
    if (m.selected >= 0) optOilCooler[static_cast<std::size_t>(m.selected)]->setChecked(true);
    const std::pair<const char*, const ControlModel*> row[] = {
        {"lblShh", &m.row.lblShh}, {"cboShh", &m.row.cboShh}, {"txtShh", &m.row.txtShh}};
    for (const auto& [name, model] : row) {
        controls[name]->setVisible(model->visible);
        controls[name]->setEnabled(model->enabled);
    }
    auto* box = controls["txtShh"];
    SetForeColour(*box, static_cast<std::uint32_t>(m.txtShh.foreColor));
    SetBackColour(*box, m.txtShh.redBack ? kRed : kWhite);
    controls["cmdOilCooler(0)"]->setEnabled(m.OkEnabled());
    controls["cmdOilCooler(2)"]->setVisible(m.helpVisible);
}

// Watches only the superheat box and its unit combo. F1 opens topic 19 from the box and 6 from the
// combo, and returning true stops the key there; other events continue to the base class.
bool frmOilCooler::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F1) {
        ShowHelp(s_, watched == controls["txtShh"] ? 19 : 6);
        return true;
    }
    if (event->type() == QEvent::FocusIn && watched == controls["txtShh"]) OnGotFocus(controls["txtShh"]);
    return QDialog::eventFilter(watched, event);
}

bool ShowOilCoolerDialog(ScrewState& s, QWidget* parent) {
    frmOilCooler dialog(s, parent);
    const bool ok = dialog.exec() == QDialog::Accepted;
    // The dialog object outlives exec, so its model is still there to be unloaded. This must run
    // before the return on both outcomes.
    dialog.Model().Unload();
    return ok;
}

}  // namespace verko::screw
