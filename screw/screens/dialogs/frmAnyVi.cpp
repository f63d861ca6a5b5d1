/*
 * Lets the user choose one of two options for Vi and, where the model allows it, type a number.
 * The widgets hold no rules: an option click or an edit goes to the AnyViDialogModel, and Render
 * then shows the selected option, the enabling and the back colour from it. Text is written to the
 * box outside Render, so typing is not overwritten. OK hands the calling screen's model to the
 * dialog model before the dialog closes.
 */
#include "screw/screens/dialogs/frmAnyVi.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "platform/forms/form_services.h"
#include "platform/services/busy_pointer.h"
#include "platform/services/twips.h"
#include "screw/calc/language_texts.h"
#include "screw/screens/form_layout.h"
#include "screw/screens/screen_rules.h"

namespace verko::screw {

namespace {

constexpr ControlSpec kAnyViControls[] = {
    {"lblVi(0)", ControlKind::kLabel, 480, 900, 1500, 300, 36},
    {"txtVi", ControlKind::kTextBox, 2100, 870, 915, 330, 0, FontGroup::kSansBold},
    {"lblVi(1)", ControlKind::kLabel, 3120, 900, 600, 300, 168},
    {"cmdVi(0)", ControlKind::kButton, 3180, 1500, 1150, 330, 163},
    {"cmdVi(1)", ControlKind::kButton, 1860, 1500, 1150, 330, 97},
    {"cmdVi(2)", ControlKind::kButton, 240, 1500, 1150, 330, 98},
};

}  // namespace

frmAnyVi::frmAnyVi(ScrewState& s, QWidget* parent, CalcScreenModel* screen)
    : ScrewDialog(s, parent, "frmAnyVi", 62, 4665, 2295, kAnyViControls, "cmdVi", 18,
                  !DisplayLanguageIsWusa(s)),
      screen_(screen) {
    services::HourglassGuard hourglass;
    const std::int16_t captions[] = {81, 82};
    for (int i = 0; i < 2; ++i) {
        auto* option = new QRadioButton(FromUtf8(CaptionText(s, captions[i])), this);
        option->setObjectName(QStringLiteral("optVi(%1)").arg(i));
        option->setGeometry(services::TwipsToPixels(240), services::TwipsToPixels(180 + 300.0 * i),
                            services::TwipsToPixels(4100), services::TwipsToPixels(255));
        ApplyFontToControl(s, *option);
        optVi[static_cast<std::size_t>(i)] = option;
        controls.Add(option->objectName().toStdString(), option);
        // The handler uses model_, which is created after this loop; that works because no option
        // is checked until Render at the end of the constructor.
        forms::OnOptionChosen(*option, *this, [this, i] {
            model_->OptionClick(static_cast<std::int16_t>(i));
            SetText("txtVi", model_->txtVi.text);
            Render();
        });
    }
    // With no calling screen the port counts as enabled; otherwise the state of its combo decides.
    model_ = std::make_unique<AnyViDialogModel>(s, !screen || screen->cboPort.enabled);
    SetText("txtVi", model_->txtVi.text);
    SetForeColour(*Edit("txtVi"), static_cast<std::uint32_t>(model_->txtVi.foreColor));
    // Connected after the first text is in, so filling the box is not taken as the user's edit.
    connect(Edit("txtVi"), &QLineEdit::textChanged, this, [this] {
        if (!eventsOn) return;
        model_->Change(ReadNumber(Edit("txtVi")->text().toStdString()));
        Render();
    });
    connect(Button(0), &QPushButton::clicked, this, [this] {
        services::HourglassGuard busy;
        model_->Ok(screen_);
        accept();
    });
    Render();
    eventsOn = true;
}

// The model's selected value is used as an index without a check, so it must stay 0 or 1.
void frmAnyVi::Render() {
    optVi[static_cast<std::size_t>(model_->selected)]->setChecked(true);
    for (const char* name : {"lblVi(0)", "lblVi(1)", "txtVi"}) controls[name]->setEnabled(model_->rowEnabled);
    SetBackColour(*Edit("txtVi"), model_->txtVi.redBack ? kRed : kWhite);
    Button(0)->setEnabled(model_->okEnabled);
}

bool ShowAnyViDialog(ScrewState& s, QWidget* parent, CalcScreenModel* screen) {
    frmAnyVi dialog(s, parent, screen);
    return dialog.exec() == QDialog::Accepted;
}

}  // namespace verko::screw
