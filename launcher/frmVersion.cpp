/*
 * Shows the modal version window with the version, the release date and a longer text read from a
 * file. The constructor lays out the controls, and Form_Load must run before exec(), since it
 * positions the window and fills in the texts according to the edition in force. A click on the
 * banner has no signal of its own and reaches imgVer_Click through the event filter, while the
 * buttons go through cmdVer_Click.
 */
#include "launcher/frmVersion.h"

#include <QFrame>
#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <optional>
#include <string>

#include "launcher/artwork.h"
#include "launcher/edition.h"
#include "launcher/launcher_texts.h"
#include "launcher/launcher_ui.h"
#include "launcher/startup.h"
#include "platform/services/busy_pointer.h"
#include "platform/services/message_service.h"
#include "platform/services/placement.h"
#include "platform/services/twips.h"

namespace verko::launcher {

namespace svc = verko::services;

namespace {

QString Q(const std::string& text) {
    return QString::fromStdString(text);
}

QString ArrayName(const char* name, int index) {
    return QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(index);
}

QLabel* NewLabel(QWidget* parent, const QString& name, double left, double top, double width, double height) {
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    svc::SetGeometryTwips(*label, left, top, width, height);
    return label;
}

}  // namespace

// The start menu is the dialog's parent and also the reference for its position. Only a title is
// requested for the title bar, so there is no close button: the dialog is left by cmdVer(0) or by
// Esc, which QDialog treats as a rejection.
frmVersion::frmVersion(QWidget* startMenu)
    : QDialog(startMenu, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), startMenu_(startMenu) {
    setObjectName(QStringLiteral("frmVersion"));
    setModal(true);
    svc::ResizeTwips(*this, 5940, 3480);
    setFixedSize(size());

    imgVer[0] = NewLabel(this, ArrayName("imgVer", 0), 360, 300, 480, 480);
    imgVer[0]->setPixmap(LogoPicture(svc::TwipsToPixels(480), svc::TwipsToPixels(480)));
    imgVer[1] = NewLabel(this, ArrayName("imgVer", 1), 4260, 1080, 1515, 300);
    imgVer[1]->setPixmap(BannerPicture(svc::TwipsToPixels(1515), svc::TwipsToPixels(300)));
    // A QLabel has no clicked signal, so the banner's mouse events have to be caught by the
    // filter. The logo gets no filter and does not react.
    imgVer[1]->installEventFilter(this);

    lblVer[0] = NewLabel(this, ArrayName("lblVer", 0), 1080, 480, 3540, 285);
    QFont bold = lblVer[0]->font();
    bold.setBold(true);
    lblVer[0]->setFont(bold);
    // Created out of index order: label 2, the date, stands directly below label 0, the version,
    // and label 1 follows further down at the right.
    lblVer[2] = NewLabel(this, ArrayName("lblVer", 2), 1080, 780, 3000, 285);
    lblVer[1] = NewLabel(this, ArrayName("lblVer", 1), 1080, 1440, 4380, 255);
    lblVer[1]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblVer[3] = NewLabel(this, ArrayName("lblVer", 3), 180, 1860, 5580, 255);

    fraVersion = new QFrame(this);
    fraVersion->setObjectName(QStringLiteral("fraVersion"));
    fraVersion->setFrameShape(QFrame::HLine);
    fraVersion->setFrameShadow(QFrame::Sunken);
    svc::SetGeometryTwips(*fraVersion, 60, 1680, 5820, 30);

    txtVer = new QPlainTextEdit(this);
    txtVer->setObjectName(QStringLiteral("txtVer"));
    txtVer->setReadOnly(true);
    txtVer->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    svc::SetGeometryTwips(*txtVer, 120, 2100, 5775, 1275);

    cmdVer[0] = new QPushButton(this);
    cmdVer[0]->setObjectName(ArrayName("cmdVer", 0));
    svc::SetGeometryTwips(*cmdVer[0], 4740, 300, 1095, 375);
    // Enter presses this button as long as no other push button has the focus.
    cmdVer[0]->setDefault(true);
    cmdVer[1] = new QPushButton(this);
    cmdVer[1]->setObjectName(ArrayName("cmdVer", 1));
    svc::SetGeometryTwips(*cmdVer[1], 540, 1260, 1095, 375);
    cmdVer[1]->hide();  // the history is not offered from here
    for (int i = 0; i < 2; ++i)
        connect(cmdVer[static_cast<std::size_t>(i)], &QPushButton::clicked, this,
                [this, i] { cmdVer_Click(i); });
}

void frmVersion::Form_Load() {
    svc::ShowHourglass();
    // Beside the start menu: a tenth of its width and height from its corner.
    if (startMenu_) {
        // With the menu's left edge at 3000 twips and an outer width of 7400, this window's left
        // edge lands at 3000 + 740 = 3740. Without a start menu the step is skipped and the
        // position is left to the system.
        const svc::TwipsPoint corner = svc::PositionTwips(*startMenu_);
        const svc::TwipsSize menu = svc::OuterSizeTwips(*startMenu_);
        svc::MoveTwips(*this, {corner.left + menu.width / 10, corner.top + menu.height / 10});
    }
    setWindowTitle(Q(GetCaptionText(0)));
    cmdVer[0]->setText(Q(GetCaptionText(10)));
    lblVer[0]->setText(Q("VERKON " + BuildVersionText()));
    lblVer[1]->setText(Q(GetCaptionText(11)));
    lblVer[2]->setText(QString::fromLatin1(kReleaseDate.data(), static_cast<qsizetype>(kReleaseDate.size())));
    lblVer[3]->setText(Q(GetCaptionText(14)));

    std::string damage;
    if (std::optional<std::string> data = ReadWholeTextFile("Ver", &damage)) {
        // The two added line ends leave empty lines below the text when it is scrolled to its end.
        // They are added before the replacement, so that it converts them to LF as well.
        QString text = Q(*data + "\r\n\r\n");
        text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        txtVer->setPlainText(text);
    } else {
        // An unreadable text does not stop the window: after the message it opens with the box
        // empty.
        svc::ShowDefaultPointer();
        ShowFileMessage(kMsgTextUnreadable, damage);
    }

    ApplyFontToAllControls(*this);
    // The read-only box blends into the window.
    QPalette blend = txtVer->palette();
    // Base is the colour a text box fills its background with. It is taken from the window's own
    // palette, so the two match under any colour scheme.
    blend.setColor(QPalette::Base, palette().color(QPalette::Window));
    txtVer->setPalette(blend);
    txtVer->setFrameShape(QFrame::NoFrame);
    svc::ShowDefaultPointer();
}

void frmVersion::cmdVer_Click(int index) {
    if (index == 0) {
        // Ends the exec() that frmStart::cmdAction_Click is waiting in.
        accept();
        return;
    }
    svc::ShowDefaultPointer();
    OpenTextInViewer("His");
}

void frmVersion::imgVer_Click(int index) {
    // Only the banner in the "Eusa" environment answers; in other cases the click has no effect.
    if (index == 1 && gEditionCode.Env == "Eusa")
        svc::MessageBox("KONNICHIWA  !", "#", svc::MessageButtons::kOk, svc::MessageIcon::kNone);
}

bool frmVersion::eventFilter(QObject* watched, QEvent* event) {
    // The button is not checked, so releasing any mouse button counts as a click.
    if (event->type() == QEvent::MouseButtonRelease && watched == imgVer[1]) imgVer_Click(1);
    // The event is passed on and not swallowed, so the label still gets it.
    return QDialog::eventFilter(watched, event);
}

}  // namespace verko::launcher
