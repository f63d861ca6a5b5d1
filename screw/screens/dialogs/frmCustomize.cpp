/*
 * Shows the unit and frequency choices and five tick items, and saves them when OK is pressed. The
 * constructor loads the widgets from a CustomizeDialogModel; after that the widgets alone hold
 * what the user changes, until Ok copies them back in one pass and asks the model to store them.
 * The dialog closes as accepted if that succeeds and stays open otherwise, so a true answer from
 * ShowCustomizeDialog means the choices were stored.
 */
#include "screw/screens/dialogs/frmCustomize.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>

#include "platform/appdata/customize_file.h"
#include "platform/services/busy_pointer.h"
#include "platform/services/message_service.h"
#include "platform/services/twips.h"
#include "screw/calc/language_texts.h"
#include "screw/screens/form_layout.h"

namespace verko::screw {

namespace {

constexpr ControlSpec kCustomizeControls[] = {
    {"fraUnit", ControlKind::kFrame, 240, 240, 2100, 1260, 176},
    {"fraFrequency", ControlKind::kFrame, 2460, 240, 2100, 960, 8},
    {"chkItem(0)", ControlKind::kCheck, 240, 1620, 4320, 270, 116},
    {"chkItem(1)", ControlKind::kCheck, 240, 1920, 4320, 270, 117},
    {"chkItem(2)", ControlKind::kCheck, 240, 2220, 4320, 270, 0},
    {"chkItem(3)", ControlKind::kCheck, 240, 2520, 4320, 270, 0},
    {"chkItem(4)", ControlKind::kCheck, 240, 2820, 4320, 270, 0},
    {"cmdCustomize(0)", ControlKind::kButton, 3420, 3240, 1150, 330, 163},
    {"cmdCustomize(1)", ControlKind::kButton, 2100, 3240, 1150, 330, 97},
    {"cmdCustomize(2)", ControlKind::kButton, 240, 3240, 1150, 330, 98},
};

// The options are children of their frame, and Qt makes radio buttons with the same parent exclude
// each other, so unit and frequency are chosen independently. N ties the caption count to the
// array size: a mismatch does not compile.
template <std::size_t N>
void NewOptions(ScrewState& s, QWidget* frame, const char* name, const std::int16_t (&captions)[N],
                std::array<QRadioButton*, N>& options, FormControls& controls) {
    for (std::size_t i = 0; i < N; ++i) {
        auto* option = new QRadioButton(FromUtf8(CaptionText(s, captions[i])), frame);
        option->setObjectName(QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(i));
        // Tops count from the frame: the third unit option lies at 300 + 600 = 900 and ends at
        // 1155, inside the frame's 1260.
        option->setGeometry(services::TwipsToPixels(240),
                            services::TwipsToPixels(300 + 300.0 * static_cast<double>(i)),
                            services::TwipsToPixels(1700), services::TwipsToPixels(255));
        options[i] = option;
        controls.Add(option->objectName().toStdString(), option);
    }
}

}  // namespace

frmCustomize::frmCustomize(ScrewState& s, QWidget* parent, bool menuBShown, bool menuCShown)
    : ScrewDialog(s, parent, "frmCustomize", 51, 4890, 4140, kCustomizeControls, "cmdCustomize", 48,
                  !DisplayLanguageIsWusa(s)) {
    services::HourglassGuard hourglass;
    NewOptions(s, controls["fraUnit"], "optUnit", {151, 152, 153}, optUnit, controls);
    NewOptions(s, controls["fraFrequency"], "optFrequency", {161, 162}, optFrequency, controls);
    for (int i = 0; i < 5; ++i)
        chkItem[static_cast<std::size_t>(i)] = controls.Get<QCheckBox>("chkItem(" + std::to_string(i) + ")");
    // The oil-kind item's caption is text 0 of the captions.
    chkItem[2]->setText(FromUtf8(CaptionText(s, 0)));
    // Runs after NewOptions so that the options added there get the font too.
    ApplyFontToAllControls(s, *this);
    model_ = std::make_unique<CustomizeDialogModel>(s, menuBShown, menuCShown);
    for (std::size_t i = 0; i < 5; ++i) {
        chkItem[i]->setChecked(model_->ticked[i]);
        // A hidden item still carries the tick it got from the model, so Ok hands it back
        // unchanged.
        chkItem[i]->setVisible(model_->checks[i].visible);
    }
    // A negative option leaves the whole group unchecked.
    if (model_->unitOption >= 0) optUnit[static_cast<std::size_t>(model_->unitOption)]->setChecked(true);
    if (model_->frequencyOption >= 0)
        optFrequency[static_cast<std::size_t>(model_->frequencyOption)]->setChecked(true);
    connect(Button(0), &QPushButton::clicked, this, [this] { Ok(); });
}

void frmCustomize::Ok() {
    services::HourglassGuard busy;
    for (std::size_t i = 0; i < 5; ++i) model_->ticked[i] = chkItem[i]->isChecked();
    // With no button checked in a group the model keeps the option it had, such as a negative one
    // from loading.
    for (std::size_t i = 0; i < 3; ++i)
        if (optUnit[i]->isChecked()) model_->unitOption = static_cast<std::int16_t>(i);
    for (std::size_t i = 0; i < 2; ++i)
        if (optFrequency[i]->isChecked()) model_->frequencyOption = static_cast<std::int16_t>(i);
    rt::Reason why;
    if (!model_->Ok(why)) {
        // Nothing is lost: the dialog stays open with the choices, the copy unchanged.
        services::MessageBox(std::string(appdata::kCustomizeFileName) + "\n" + appdata::ReasonText(why),
                             services::MessageButtons::kOk, services::MessageIcon::kWarning);
        return;
    }
    accept();
}

bool ShowCustomizeDialog(ScrewState& s, QWidget* parent, bool menuBShown, bool menuCShown) {
    frmCustomize dialog(s, parent, menuBShown, menuCShown);
    return dialog.exec() == QDialog::Accepted;
}

}  // namespace verko::screw
