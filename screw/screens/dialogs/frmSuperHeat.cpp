/*
 * Lets the user choose between two superheat options and, where the chosen one allows it, type a
 * value in a given unit. A SuperheatDialogModel decides the text, the colours and what is enabled;
 * the handlers pass it the click or the number and then call Render() to show the outcome. The two
 * option buttons are not in the control table, so the constructor makes them itself after the base
 * class has built, sized and captioned the rest.
 */
#include "screw/screens/dialogs/frmSuperHeat.h"

#include <QEvent>
#include <QLabel>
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

constexpr ControlSpec kSuperheatControls[] = {
    {"lblSh(0)", ControlKind::kLabel, 480, 840, 4080, 960, 53},
    {"lblSh(1)", ControlKind::kLabel, 480, 1860, 4080, 300, 0},
    {"txtSh", ControlKind::kTextBox, 2160, 2280, 915, 330, 0, FontGroup::kSansBold},
    {"lblSh(2)", ControlKind::kLabel, 3180, 2310, 1000, 300, 0},
    {"cmdSh(0)", ControlKind::kButton, 3420, 2880, 1150, 330, 163},
    {"cmdSh(1)", ControlKind::kButton, 2100, 2880, 1150, 330, 97},
    {"cmdSh(2)", ControlKind::kButton, 240, 2880, 1150, 330, 98},
};

}  // namespace

frmSuperHeat::frmSuperHeat(ScrewState& s, QWidget* parent, const std::string& unit)
    : ScrewDialog(s, parent, "frmSuperHeat", 61, 4890, 3675, kSuperheatControls, "cmdSh", 12,
                  !DisplayLanguageIsWusa(s)) {
    services::HourglassGuard hourglass;
    const std::int16_t captions[] = {83, 84};
    // The options stand at 240 and 240 + 300 = 540 twips from the top. The second ends at 540 +
    // 255 = 795, just above lblSh(0) at 840, so they fit although the dialog size was fixed before
    // they existed.
    for (int i = 0; i < 2; ++i) {
        auto* option = new QRadioButton(FromUtf8(CaptionText(s, captions[i])), this);
        option->setObjectName(QStringLiteral("optSh(%1)").arg(i));
        option->setGeometry(services::TwipsToPixels(240), services::TwipsToPixels(240 + 300 * i),
                            services::TwipsToPixels(4320), services::TwipsToPixels(255));
        optSh[static_cast<std::size_t>(i)] = option;
        controls.Add(option->objectName().toStdString(), option);
        // The base constructor gave the program font to the controls that existed then; these two
        // are newer and need it separately.
        ApplyFontToControl(s, *option);
    }
    controls.Get<QLabel>("lblSh(0)")->setWordWrap(true);
    model_ = std::make_unique<SuperheatDialogModel>(s, unit);
    controls.Get<QLabel>("lblSh(1)")->setText(FromUtf8(model_->comment));
    controls.Get<QLabel>("lblSh(2)")->setText(FromUtf8(model_->unit));
    QLineEdit* box = Edit("txtSh");
    box->setText(FromUtf8(model_->txtSh.text));
    SetForeColour(*box, static_cast<std::uint32_t>(model_->txtSh.foreColor));
    for (int i = 0; i < 2; ++i)
        forms::OnOptionChosen(*optSh[static_cast<std::size_t>(i)], *this, [this, i] {
            model_->OptionClick(static_cast<std::int16_t>(i));
            SetText("txtSh", model_->txtSh.text);
            Render();
            // The focus comes after Render(), because a disabled box cannot take it and Render()
            // is what enables the row.
            if (i == 1) Edit("txtSh")->setFocus();
        });
    connect(box, &QLineEdit::textChanged, this, [this, box] {
        // Text written by SetText() is already the model's own, so only typing goes on to
        // Change().
        if (!eventsOn) return;
        model_->Change(ReadNumber(box->text().toStdString()));
        Render();
    });
    connect(Button(0), &QPushButton::clicked, this, [this] {
        services::HourglassGuard busy;
        hide();
        model_->Ok();
        accept();
    });
    Render();
    eventsOn = true;
}

void frmSuperHeat::Render() {
    const SuperheatDialogModel& m = *model_;
    // m.selected is used as an index into the two options, so the model must keep it at 0 or 1.
    optSh[static_cast<std::size_t>(m.selected)]->setChecked(true);
    for (const char* name : {"lblSh(0)", "lblSh(1)", "lblSh(2)", "txtSh"})
        controls[name]->setEnabled(m.rowEnabled);
    SetBackColour(*Edit("txtSh"), m.txtSh.redBack ? kRed : kWhite);
    Button(0)->setEnabled(m.okEnabled);
}

bool ShowSuperheatDialog(ScrewState& s, QWidget* parent, const std::string& unit) {
    frmSuperHeat dialog(s, parent, unit);
    return dialog.exec() == QDialog::Accepted;
}

}  // namespace verko::screw
