/*
 * Lets the user choose one of two rotor options for the high stage and, where shown, for the low
 * stage. The constructor builds both pairs from the RotorDialogModel; later choices are stored in
 * the model through Choose, and only the OK button calls its Ok. There is no redraw step, as the
 * radio buttons show the choice themselves.
 */
#include "screw/screens/dialogs/frmRotor.h"

#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>

#include "platform/forms/form_services.h"
#include "platform/services/busy_pointer.h"
#include "platform/services/twips.h"
#include "screw/calc/language_texts.h"
#include "screw/screens/form_layout.h"

namespace verko::screw {

namespace {

constexpr ControlSpec kRotorControls[] = {
    {"fraRotor(0)", ControlKind::kFrame, 240, 240, 4095, 900, 0},
    {"fraRotor(1)", ControlKind::kFrame, 240, 1260, 4095, 900, 42},
    {"cmdRotor(0)", ControlKind::kButton, 3180, 2340, 1150, 330, 163},
    {"cmdRotor(1)", ControlKind::kButton, 1860, 2340, 1150, 330, 97},
    {"cmdRotor(2)", ControlKind::kButton, 240, 2340, 1150, 330, 98},
};

}  // namespace

frmRotor::frmRotor(ScrewState& s, QWidget* parent)
    : ScrewDialog(s, parent, "frmRotor", 63, 4665, 3135, kRotorControls, "cmdRotor", 1,
                  !DisplayLanguageIsWusa(s)) {
    services::HourglassGuard hourglass;
    model_ = std::make_unique<RotorDialogModel>(s);
    const std::int16_t captions[] = {73, 74};
    // Stage 0 is the high stage, 1 the low one. Each pair has its own frame as parent, so choosing
    // in one does not clear the other.
    for (int stage = 0; stage < 2; ++stage) {
        QWidget* frame = controls[stage == 0 ? "fraRotor(0)" : "fraRotor(1)"];
        auto& options = stage == 0 ? optRotor : optRotorL;
        const auto& models = stage == 0 ? model_->high : model_->low;
        const std::int16_t shown = stage == 0 ? model_->highShown : model_->lowShown;
        for (int i = 0; i < 2; ++i) {
            auto* option = new QRadioButton(FromUtf8(CaptionText(s, captions[i])), frame);
            option->setObjectName(QStringLiteral("%1(%2)").arg(stage == 0 ? "optRotor" : "optRotorL").arg(i));
            option->setGeometry(services::TwipsToPixels(240), services::TwipsToPixels(300 + 300.0 * i),
                                services::TwipsToPixels(3600), services::TwipsToPixels(255));
            option->setEnabled(models[static_cast<std::size_t>(i)].enabled);
            // Set before the handler is attached, so the preset is not reported as a choice. A
            // `shown` value other than 0 or 1 leaves the pair unchecked.
            option->setChecked(shown == i);
            ApplyFontToControl(s, *option);
            options[static_cast<std::size_t>(i)] = option;
            controls.Add(option->objectName().toStdString(), option);
            forms::OnOptionChosen(*option, *this, [this, stage, i] {
                model_->Choose(stage == 1, static_cast<std::int16_t>(i));
            });
        }
    }
    controls.Get<QGroupBox>("fraRotor(0)")
        ->setTitle(model_->highCaption ? FromUtf8(CaptionText(s, model_->highCaption)) : QString());
    // The low-stage options are built in any case; hiding their frame hides them with it.
    controls["fraRotor(1)"]->setVisible(model_->lowStageVisible);
    connect(Button(0), &QPushButton::clicked, this, [this] {
        services::HourglassGuard busy;
        model_->Ok();
        accept();
    });
}

bool ShowRotorDialog(ScrewState& s, QWidget* parent) {
    frmRotor dialog(s, parent);
    return dialog.exec() == QDialog::Accepted;
}

}  // namespace verko::screw
