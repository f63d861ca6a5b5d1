/*
 * Runs the start menu, from which the user starts a calculation program, opens the instructions or
 * the version window, changes the font or ends the launcher. The constructor creates the controls
 * without their texts; Form_Load has to follow and fills them in, applies the font and hides what
 * the edition does not offer. Clicks arrive with the index of the button in its array and are
 * sorted out in cmd3DAction_Click and cmdAction_Click. Each way of ending sets ending_ before it
 * calls EndLauncher, so that a close event arriving afterwards does not end the launcher a second
 * time.
 */
#include "launcher/frmStart.h"

#include <QCloseEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <optional>
#include <string>

#include "launcher/artwork.h"
#include "launcher/edition.h"
#include "launcher/frmVersion.h"
#include "launcher/launcher_texts.h"
#include "launcher/launcher_ui.h"
#include "launcher/startup.h"
#include "platform/appdata/settings.h"
#include "platform/forms/form_services.h"
#include "platform/services/busy_pointer.h"
#include "platform/services/placement.h"
#include "platform/services/program_start.h"
#include "platform/services/twips.h"

namespace verko::launcher {

namespace svc = verko::services;

namespace {

constexpr int kF1 = 112;  // key code of F1

QString Q(const std::string& text) {
    return QString::fromStdString(text);
}

// Builds names such as "cmdAction(2)", so the members of an array can be told apart by object
// name.
QString ArrayName(const char* name, int index) {
    return QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(index);
}

}  // namespace

// With CustomizeWindowHint the title bar gets only the parts listed. The maximise button is left
// out, in keeping with the fixed size.
frmStart::frmStart()
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                           Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("frmStart"));
    // The menu deletes itself when closed, so it must be created with new. The controls below are
    // its children and go with it.
    setAttribute(Qt::WA_DeleteOnClose);
    svc::ResizeTwips(*this, 7350, 3900);
    setFixedSize(size());

    constexpr double kPictureTops[3] = {420, 1200, 2040};
    constexpr double kTitleTops[3] = {480, 1260, 2100};
    const QPixmap pictures[3] = {ScrewPicture(52, 44), ReciproPicture(52, 44), BookPicture(52, 44)};
    for (int i = 0; i < 3; ++i) {
        auto* button = new QToolButton(this);
        button->setObjectName(ArrayName("cmd3DAction", i));
        // At 15 twips to the pixel the button is 56 by 48 pixels, which leaves 2 pixels on each
        // side of the 52 by 44 picture.
        svc::SetGeometryTwips(*button, 780, kPictureTops[i], 840, 720);
        button->setIcon(QIcon(pictures[i]));
        button->setIconSize(QSize(52, 44));
        // The index is captured by value because the loop variable is gone by the time of a click.
        connect(button, &QToolButton::clicked, this, [this, i] { cmd3DAction_Click(i); });
        cmd3DAction[static_cast<std::size_t>(i)] = button;

        auto* title = new QLabel(this);
        title->setObjectName(ArrayName("lblTitle", i));
        svc::SetGeometryTwips(*title, 1680, kTitleTops[i], 3780, 600);
        QFont bold = title->font();
        bold.setBold(true);
        title->setFont(bold);
        title->setWordWrap(true);
        title->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        lblTitle[static_cast<std::size_t>(i)] = title;
    }

    // 330 twips high: the font button ends above the short separator at 2760 and the end
    // button above the long one at 3240.
    constexpr double kActionTops[3] = {2880, 1980, 2400};
    // The index does not follow the order on screen: from top to bottom the buttons are 1
    // (version), 2 (font) and 0 (end).
    for (int i = 0; i < 3; ++i) {
        auto* button = new QPushButton(this);
        button->setObjectName(ArrayName("cmdAction", i));
        svc::SetGeometryTwips(*button, 5640, kActionTops[i], 1560, 330);
        // Lets eventFilter see the keys pressed while one of these buttons has the focus.
        button->installEventFilter(this);
        connect(button, &QPushButton::clicked, this, [this, i] { cmdAction_Click(i); });
        cmdAction[static_cast<std::size_t>(i)] = button;
    }

    constexpr double kFrames[2][4] = {{0, 3240, 7350, 30}, {5580, 2760, 1680, 30}};
    for (int i = 0; i < 2; ++i) {
        auto* frame = new QFrame(this);
        frame->setObjectName(ArrayName("fraOpen", i));
        frame->setFrameShape(QFrame::HLine);
        frame->setFrameShadow(QFrame::Sunken);
        svc::SetGeometryTwips(*frame, kFrames[i][0], kFrames[i][1], kFrames[i][2], kFrames[i][3]);
        fraOpen[static_cast<std::size_t>(i)] = frame;
    }

    lblMsg = new QLabel(this);
    lblMsg->setObjectName(QStringLiteral("lblMsg"));
    svc::SetGeometryTwips(*lblMsg, 180, 3330, 7020, 540);
    lblMsg->setWordWrap(true);
    lblMsg->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    lblSpecial = new QLabel(this);
    lblSpecial->setObjectName(QStringLiteral("lblSpecial"));
    svc::SetGeometryTwips(*lblSpecial, 120, 120, 3000, 285);
    QFont bold = lblSpecial->font();
    bold.setBold(true);
    lblSpecial->setFont(bold);
    QPalette red = lblSpecial->palette();
    red.setColor(QPalette::WindowText, Qt::red);
    lblSpecial->setPalette(red);
    lblSpecial->hide();
}

void frmStart::Form_Load() {
    forms::CenterFormOnScreen(*this);
    setWindowTitle(QStringLiteral("VERKON"));
    for (int i = 0; i < 3; ++i)
        cmdAction[static_cast<std::size_t>(i)]->setText(Q(GetCaptionText(static_cast<std::int16_t>(2 + i))));
    // The captions are not consecutive: the third title, for the instructions, uses number 12,
    // because 7 belongs to lblSpecial.
    constexpr std::int16_t kTitleCaptions[3] = {5, 6, 12};
    for (int i = 0; i < 3; ++i)
        lblTitle[static_cast<std::size_t>(i)]->setText(Q(GetCaptionText(kTitleCaptions[i])));
    lblSpecial->setText(Q(GetCaptionText(7)));

    // The start-menu message joins its lines with CR LF; a label breaks at LF.
    std::string damage;
    if (std::optional<std::string> message = ReadWholeTextFile("Sta", &damage)) {
        QString text = Q(*message);
        text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        lblMsg->setText(text.trimmed());
    } else {
        // The normal pointer comes back before the message, so the user does not read it under an
        // hourglass. The menu then still opens, with lblMsg empty.
        svc::ShowDefaultPointer();
        ShowFileMessage(kMsgTextUnreadable, damage);
    }

    ApplyFontToAllControls(*this);

    if (gEditionCode.Lang == "Wusa") {  // the English display offers no instructions
        cmd3DAction[2]->hide();
        lblTitle[2]->hide();
    }
    svc::ShowDefaultPointer();
}

void frmStart::cmd3DAction_Click(int index) {
    svc::ShowHourglass();
    // The instructions are handled first and leave the menu running; only the two program buttons
    // go on to close the viewer and end the launcher.
    if (index == 2) {
        svc::ShowDefaultPointer();
        OpenTextInViewer("Ins");
        return;
    }
    CloseTextViewer();
    // Index 2 has returned above, so anything but 0 here is button 1, the reciprocating program.
    const std::string_view program = index == 0 ? kScrewProgram : kReciprocatingProgram;
    const std::filesystem::path folder = appdata::ProgramFolder();
    const std::filesystem::path executable = svc::ProgramInFolder(folder, program);
    // An empty path and a failed start both end at the message below. The launcher ends only once
    // StartDetached has reported success, so after a failure the menu stays usable, though the
    // text viewer is already closed.
    if (!executable.empty() && svc::CurrentProgramStartService().StartDetached(executable, folder)) {
        // Must be set before EndLauncher: closeEvent tests it and would otherwise call EndLauncher
        // again if ending closes this window.
        ending_ = true;
        EndLauncher();
        return;
    }
    svc::ShowDefaultPointer();
    ShowFileMessage(kMsgProgramNotStarted);
}

void frmStart::cmdAction_Click(int index) {
    switch (index) {
        case 0:
            CloseTextViewer();
            ending_ = true;
            EndLauncher();
            break;
        case 1: {
            svc::ShowHourglass();
            // Lives on the stack, and exec() returns only when the dialog is finished. The dialog
            // must therefore not be given the delete-on-close attribute that this menu has.
            frmVersion version(this);
            version.Form_Load();
            version.exec();
            update();
            break;
        }
        case 2:
            ChooseFontDialog(this);
            // Runs whatever the outcome of the dialog, since its result is not looked at here.
            ApplyFontToAllControls(*this);
            break;
        default:
            break;
    }
}

void frmStart::cmdAction_KeyDown(int index, int keyCode) {
    if (index == 2 && keyCode == kF1) ShowFileMessage(kMsgFontFileUnreadable);
}

// Reached only by keys that the focused control has not used itself, because Qt passes those on to
// the parent.
void frmStart::keyPressEvent(QKeyEvent* event) {
    // The end button is the cancel button: Esc anywhere on the menu presses it.
    if (event->key() == Qt::Key_Escape) {
        cmdAction_Click(0);
        return;
    }
    QWidget::keyPressEvent(event);
}

void frmStart::closeEvent(QCloseEvent* event) {
    // False only when the window is closed directly, for example by its frame. After the end
    // button or a program start the launcher is already ending, and the event just has to be
    // accepted.
    if (!ending_) {
        ending_ = true;
        CloseTextViewer();
        EndLauncher();
    }
    event->accept();
}

bool frmStart::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        for (int i = 0; i < 3; ++i)
            if (watched == cmdAction[static_cast<std::size_t>(i)] && key->key() == Qt::Key_F1)
                cmdAction_KeyDown(i, kF1);
    }
    // The base class returns false, so the key goes on to the button after it has been looked at
    // here.
    return QWidget::eventFilter(watched, event);
}

}  // namespace verko::launcher
