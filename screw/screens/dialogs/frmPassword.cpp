/*
 * Implements two small dialogs that change which service options the menus offer. The first checks
 * a typed word against a password file in the program folder and applies the result to the menus;
 * the second resets the options. Both write straight to the caller's ServiceMenusModel, which must
 * therefore outlive the dialog, and the return value of each Show function tells whether the
 * dialog was accepted.
 */
#include "screw/screens/dialogs/frmPassword.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <utility>

#include "platform/appdata/service_passwords.h"
#include "platform/appdata/settings.h"
#include "platform/services/busy_pointer.h"
#include "screw/calc/language_texts.h"
#include "screw/calc/option_dialogs.h"
#include "screw/screens/form_layout.h"

namespace verko::screw {

namespace {

constexpr ControlSpec kPasswordControls[] = {
    {"lblOpIn", ControlKind::kLabel, 240, 240, 4335, 600, 37},
    {"lblOpPath", ControlKind::kLabel, 240, 960, 1335, 300, 38},
    {"txtOpPath", ControlKind::kTextBox, 1680, 930, 2895, 315, 0},
    {"cmdOp(0)", ControlKind::kButton, 3420, 1560, 1150, 330, 163},
    {"cmdOp(1)", ControlKind::kButton, 2100, 1560, 1150, 330, 97},
    {"cmdOp(2)", ControlKind::kButton, 240, 1560, 1150, 330, 98},
};

constexpr ControlSpec kOptionClearControls[] = {
    {"lblOp", ControlKind::kLabel, 240, 240, 4335, 900, 35},
    {"cmdOpEnd(0)", ControlKind::kButton, 3420, 1320, 1150, 330, 163},
    {"cmdOpEnd(1)", ControlKind::kButton, 2100, 1320, 1150, 330, 97},
};

}  // namespace

frmPassword::frmPassword(ScrewState& s, QWidget* parent, std::string series, ServiceMenusModel& menus)
    : ScrewDialog(s, parent, "frmPassword", 57, 4905, 2460, kPasswordControls, "cmdOp", 34,
                  !DisplayLanguageIsWusa(s)),
      series_(std::move(series)),
      menus_(menus) {
    services::HourglassGuard hourglass;
    controls.Get<QLabel>("lblOpIn")->setWordWrap(true);
    QLineEdit* box = Edit("txtOpPath");
    box->setEchoMode(QLineEdit::Password);
    // Counts characters, not bytes: ten letters such as ä become twenty bytes in UTF-8, which is
    // why the check below is given the byte length of the converted text.
    box->setMaxLength(10);
    box->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    box->clear();
    connect(Button(0), &QPushButton::clicked, this, [this, box] {
        services::HourglassGuard busy;
        // The typed text goes straight to the check and is cleared from the box at once.
        const QByteArray typed = box->text().toUtf8();
        box->clear();
        // The view points into `typed`, which holds its own copy of the bytes and lives until the
        // handler ends, so clearing the box does not affect it.
        const ServicePasswordResult result = CheckScrewServicePassword(
            appdata::ProgramFolder() / appdata::kServicePasswordFileName,
            std::string_view(typed.constData(), static_cast<std::size_t>(typed.size())));
        // Runs for a refused word too, and shows the notes while the dialog is still open.
        for (const std::int16_t note : ApplyServicePassword(result, series_, menus_)) ShowNote(s_, note);
        // Every result other than kRefused counts as accepted. Both branches close the dialog, so
        // another try means opening it again.
        if (result == ServicePasswordResult::kRefused)
            reject();
        else
            accept();
    });
}

frmOptionClear::frmOptionClear(ScrewState& s, QWidget* parent, ServiceMenusModel& menus,
                               CalcScreenModel* screen)
    : ScrewDialog(s, parent, "frmOptionClear", 58, 4905, 2220, kOptionClearControls, "cmdOpEnd", 0, false) {
    services::HourglassGuard hourglass;
    controls.Get<QLabel>("lblOp")->setWordWrap(true);
    connect(Button(0), &QPushButton::clicked, this, [this, &menus, screen] {
        services::HourglassGuard busy;
        // The second argument is true for every calculation kind but 3. The menus and the screen
        // are the caller's own objects, used here only after OK.
        ClearServiceOptions(s_, s_.gCalcKind != 3, menus, screen);
        accept();
    });
}

bool ShowPasswordDialog(ScrewState& s, QWidget* parent, const std::string& series, ServiceMenusModel& menus) {
    frmPassword dialog(s, parent, series, menus);
    return dialog.exec() == QDialog::Accepted;
}

bool ShowOptionClearDialog(ScrewState& s, QWidget* parent, ServiceMenusModel& menus,
                           CalcScreenModel* screen) {
    frmOptionClear dialog(s, parent, menus, screen);
    return dialog.exec() == QDialog::Accepted;
}

}  // namespace verko::screw
