/*
 * Asks for a service password and reports the outcome through `gPasswordMode`, which carries the
 * request in and the answer out. RunPasswordRoute stores the request, runs the dialog, reads the
 * answer and resets the variable. The dialog's own result code is not used: OK closes with
 * accept() even when the word was refused.
 */
#include "recip/screens/frmPWord.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "platform/appdata/service_passwords.h"
#include "platform/appdata/words.h"
#include "platform/forms/form_services.h"
#include "platform/services/message_service.h"
#include "recip/calc/points/program_state.h"
#include "recip/screens/password_route.h"
#include "recip/shared_layers.h"

namespace verko::recip {

using appdata::CheckServicePassword;
using appdata::kPasswordAccepted;
using appdata::kPasswordOptionMenuB;
using appdata::kPasswordOptionMenuC;
using appdata::kPasswordRefused;
using appdata::kPasswordStartSettings;

using appdata::SubText;

frmPWord::frmPWord(QWidget* parent) : QDialog(parent) {
    setObjectName("frmPWord");
    // The title bar has no close button. Escape still ends the dialog through reject(), which
    // leaves the request in place just as Cancel does.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setModal(true);
    Label1 = new QLabel(QStringLiteral("ﾊﾟｽﾜｰﾄﾞ："), this);
    Label1->setObjectName("Label1");
    txtPassWord = new QLineEdit(this);
    txtPassWord->setObjectName("txtPassWord");
    txtPassWord->setEchoMode(QLineEdit::Password);
    // Keep the typed word out of the clipboard and of any input-method history.
    txtPassWord->setContextMenuPolicy(Qt::NoContextMenu);
    txtPassWord->setAttribute(Qt::WA_InputMethodEnabled, false);
    auto* buttons = new QHBoxLayout;
    for (int i = 0; i < 3; ++i) {
        btnAct[i] = new QPushButton(this);
        btnAct[i]->setObjectName(QStringLiteral("btnAct_%1").arg(i));
        btnAct[i]->setAutoDefault(false);
        buttons->addWidget(btnAct[i]);
        connect(btnAct[i], &QPushButton::clicked, this, [this, i] { btnAct_Click(i); });
    }
    btnAct[0]->setDefault(true);
    auto* grid = new QGridLayout(this);
    grid->addWidget(Label1, 0, 0);
    grid->addWidget(txtPassWord, 0, 1);
    grid->addLayout(buttons, 1, 0, 1, 2);
    // Comes last because it sets fonts and texts on the controls made above.
    Form_Load();
}

// Fonts and texts are set before the size is fixed, since sizeHint() depends on both; centring
// then uses the final size.
void frmPWord::Form_Load() {
    forms::SetFormFontFromSettings(*this);
    forms::SetControlFontFromSettings(*Label1);
    for (QPushButton* button : btnAct) forms::SetControlFontFromSettings(*button);
    setWindowTitle(QString::fromStdString(SubText(750)));
    Label1->setText(QString::fromStdString(SubText(751)));
    btnAct[0]->setText(QString::fromStdString(SubText(752)));
    btnAct[1]->setText(QString::fromStdString(SubText(753)));
    btnAct[2]->setText(QString::fromStdString(SubText(754)));
    adjustSize();
    setFixedSize(sizeHint());
    forms::CenterFormOnScreen(*this);
}

// Index 0 checks the word, 1 cancels and 2 shows a hint while the dialog stays open. `mode` is a
// reference, so assigning to it changes the program-wide variable at once.
void frmPWord::btnAct_Click(int index) {
    std::int16_t& mode = Program().gPasswordMode;
    if (index == 0) {
        if (mode == kPasswordOptionMenuB || mode == kPasswordOptionMenuC || mode == kPasswordStartSettings) {
            // The byte array has to be a named variable: the string_view passed to the check
            // points into it and does not own the bytes.
            const QByteArray typed = txtPassWord->text().toUtf8();
            mode = CheckServicePassword(mode, std::string_view(typed.constData(), typed.size()))
                       ? kPasswordAccepted
                       : kPasswordRefused;
        }
        txtPassWord->clear();
        accept();
    } else if (index == 1) {
        txtPassWord->clear();
        reject();
    } else if (index == 2) {
        std::string text;
        // The hint depends on the request still held in `mode`; for a value other than the three
        // requests no message appears.
        if (mode == kPasswordOptionMenuB)
            text = SubText(762) + SubText(763) + "\r\n" + SubText(761);
        else if (mode == kPasswordOptionMenuC)
            text = SubText(762) + " C " + SubText(763) + "\r\n" + SubText(761);
        else if (mode == kPasswordStartSettings)
            text = SubText(764) + "\r\n" + SubText(761);
        else
            return;
        services::MessageBox(text, SubText(760), services::MessageButtons::kOk);
    }
}

// Returns true only if the variable holds the accepted value once the dialog has closed. After
// Cancel it still holds the request, which counts as not accepted.
bool RunPasswordRoute(std::int16_t request) {
    Program().gPasswordMode = request;
    {
        frmPWord dialog;
        dialog.exec();
    }
    const bool accepted = Program().gPasswordMode == kPasswordAccepted;
    // Resets after the answer has been read, so an acceptance serves this one call and does not
    // linger for a later reader.
    Program().gPasswordMode = kPasswordRefused;
    return accepted;
}

}  // namespace verko::recip
