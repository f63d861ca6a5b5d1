/*
 * Lets the user configure a package through four groups of radio buttons and a check box. Each
 * choice calls one handler of the PackageDialogModel, and Render then redraws every group from the
 * model, because a choice in one group can change the others. OK hides the dialog, applies the
 * model to the state and, if the model asks for it, opens the oil-cooling dialog before this one
 * is accepted.
 */
#include "screw/screens/dialogs/frmQKDini.h"

#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>
#include <span>

#include "platform/forms/form_services.h"
#include "platform/services/busy_pointer.h"
#include "platform/services/twips.h"
#include "screw/calc/language_texts.h"
#include "screw/screens/dialogs/frmOilCooler.h"
#include "screw/screens/form_layout.h"

namespace verko::screw {

namespace {

// No design places are given: the four frames stand in two columns, the buttons below.
constexpr ControlSpec kPackageControls[] = {
    {"fraKeisiki", ControlKind::kFrame, 240, 120, 3840, 1320, 3},
    {"chkKeisiki", ControlKind::kCheck, 240, 960, 3480, 255, 182, FontGroup::kForm, "fraKeisiki"},
    {"fraMotor", ControlKind::kFrame, 240, 1560, 3840, 1320, 4},
    {"fraJacket", ControlKind::kFrame, 4320, 120, 3840, 1320, 5},
    {"fraFrequency", ControlKind::kFrame, 4320, 1560, 3840, 1320, 8},
    {"cmdQKD(0)", ControlKind::kButton, 7020, 3000, 1150, 330, 163},
    {"cmdQKD(1)", ControlKind::kButton, 5700, 3000, 1150, 330, 97},
    {"cmdQKD(2)", ControlKind::kButton, 240, 3000, 1150, 330, 98},
};

// Each caption array must be as long as the option array it is paired with below, since one index
// runs through both and is also the number passed to the model's handler.
constexpr std::int16_t kTypeCaptions[] = {90, 91};
constexpr std::int16_t kMotorCaptions[] = {158, 159, 160};
constexpr std::int16_t kJacketCaptions[] = {92, 93, 94};
constexpr std::int16_t kFrequencyCaptions[] = {161, 162};

// Shows an option as the model holds it; an exclusive option can only be cleared with its
// exclusivity off for the moment.
void ShowOption(QRadioButton& option, const PackageOption& m) {
    option.setVisible(m.visible);
    option.setEnabled(m.enabled);
    // With exclusivity off, checking an option does not clear its neighbours either, so a group is
    // right only once each of its options has been through here. A group with no option chosen can
    // be shown this way too.
    if (option.isChecked() != m.checked) {
        option.setAutoExclusive(false);
        option.setChecked(m.checked);
        option.setAutoExclusive(true);
    }
}

}  // namespace

// The base class needs caption, help topic and help visibility before the member model_ exists, so
// temporary models made from the same state supply them.
frmQKDini::frmQKDini(ScrewState& s, QWidget* parent)
    : ScrewDialog(s, parent, "frmQKDini", PackageDialogModel(s).caption, 8490, 3855, kPackageControls,
                  "cmdQKD", PackageDialogModel(s).HelpTopic(), PackageDialogModel(s).helpVisible) {
    services::HourglassGuard hourglass;
    // Builds one frame's options, each running its handler when the user chooses it.
    auto build = [&](const char* frame, const char* name, std::span<QRadioButton*> options,
                     std::span<const std::int16_t> captions, auto handler) {
        for (std::size_t i = 0; i < options.size(); ++i) {
            // The frame is the parent, so options exclude each other only within their own frame.
            auto* option = new QRadioButton(FromUtf8(CaptionText(s, captions[i])), controls[frame]);
            option->setObjectName(QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(i));
            // The tops are 360, 660 and 960. The type frame has only two options, which leaves 960
            // free for its check box.
            option->setGeometry(services::TwipsToPixels(240), services::TwipsToPixels(360 + 300.0 * i),
                                services::TwipsToPixels(3480), services::TwipsToPixels(255));
            ApplyFontToControl(s, *option);
            // Writes through the span into the dialog's member array, where Render looks for the
            // button.
            options[i] = option;
            controls.Add(option->objectName().toStdString(), option);
            // A click on the option already chosen runs no handler: it would undo what was
            // chosen under it (the type F box, a jacket).
            forms::OnOptionChosen(*option, *this, [this, i, handler] {
                (model_.get()->*handler)(static_cast<std::int16_t>(i));
                Render();
            });
        }
    };
    build("fraKeisiki", "optKeisiki", optKeisiki, kTypeCaptions, &PackageDialogModel::TypeClick);
    build("fraMotor", "optMotor", optMotor, kMotorCaptions, &PackageDialogModel::MotorClick);
    build("fraJacket", "optJacket", optJacket, kJacketCaptions, &PackageDialogModel::JacketClick);
    build("fraFrequency", "optFrequency", optFrequency, kFrequencyCaptions,
          &PackageDialogModel::FrequencyClick);
    // The option handlers read model_ only when they run, so it can be made after the buttons, but
    // it must exist before the Render below.
    model_ = std::make_unique<PackageDialogModel>(s);
    // `clicked` is emitted for user actions only, so the setChecked in Render does not come back
    // here.
    connect(controls.Get<QCheckBox>("chkKeisiki"), &QCheckBox::clicked, this, [this](bool ticked) {
        model_->TypeCheck(ticked);
        Render();
    });
    connect(Button(0), &QPushButton::clicked, this, [this] {
        services::HourglassGuard busy;
        hide();
        // The result says whether the oil-cooling dialog follows, not whether OK succeeded: the
        // accept below runs either way.
        if (model_->Ok(s_)) {
            // The oil-cooling dialog preselects its method from the jacket code while this is set.
            s_.gQKDPackage = -1;
            // Clears the flag when the block is left, even by an exception, and so before this
            // dialog is accepted.
            struct Reset {
                ScrewState& s;
                ~Reset() { s.gQKDPackage = 0; }
            } reset{s_};
            // The return value is not used: cancelling there still leaves this dialog accepted.
            ShowOilCoolerDialog(s_, parentWidget());
        }
        accept();
    });
    Render();
}

void frmQKDini::Render() {
    const PackageDialogModel& m = *model_;
    for (std::size_t i = 0; i < 2; ++i) ShowOption(*optKeisiki[i], m.optKeisiki[i]);
    for (std::size_t i = 0; i < 3; ++i) ShowOption(*optMotor[i], m.optMotor[i]);
    for (std::size_t i = 0; i < 3; ++i) ShowOption(*optJacket[i], m.optJacket[i]);
    for (std::size_t i = 0; i < 2; ++i) ShowOption(*optFrequency[i], m.optFrequency[i]);
    auto* check = controls.Get<QCheckBox>("chkKeisiki");
    check->setVisible(m.chkKeisiki.visible);
    check->setEnabled(m.chkKeisiki.enabled);
    check->setChecked(m.chkKeisiki.checked);
}

bool ShowPackageDialog(ScrewState& s, QWidget* parent) {
    frmQKDini dialog(s, parent);
    return dialog.exec() == QDialog::Accepted;
}

}  // namespace verko::screw
