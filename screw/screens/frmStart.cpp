/*
 * Sets up the start menu and leads from it to a calculation screen. The constructor builds the
 * controls from one table of design units, looks them up again by name, draws the button pictures
 * and connects the clicks. Form_Load comes after it and fills in the caption texts before the font
 * is applied, moving the progress bar between the steps. A click on a picture button first creates
 * the library objects and hands over to the screen of the mapped kind only when no fault comes
 * back.
 */
#include "screw/screens/frmStart.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>

#include "platform/services/busy_pointer.h"
#include "platform/services/placement.h"
#include "platform/services/twips.h"
#include "screw/calc/language_texts.h"
#include "screw/calc/program_state.h"
#include "screw/screens/dialogs/frmVersion.h"
#include "screw/screens/form_layout.h"
#include "screw/screens/screens.h"
#include "screw/screens/startup.h"

namespace verko::screw {

namespace {

// Sizes and positions are in twips, 1440 to the inch. The window takes 8040 - 45 = 7995 by 4335 -
// 60 = 4275 of them, which at 96 dots per inch is 533 by 285 pixels.
constexpr double kFormWidth = 8040;
constexpr double kFormHeight = 4335;
// The design size is the client area with its thin border.
constexpr double kFrameWidth = 45;
constexpr double kCaptionHeight = 60;

// clang-format off
constexpr ControlSpec kStartControls[] = {
    {"cmd3DAction(0)", ControlKind::kPictureButton, 720, 360, 800, 650, 0},
    {"cmd3DAction(1)", ControlKind::kPictureButton, 720, 1140, 795, 645, 0},
    {"cmd3DAction(2)", ControlKind::kPictureButton, 720, 1920, 795, 645, 0},
    {"lblTitle(0)", ControlKind::kLabel, 1860, 480, 4800, 420, 87, FontGroup::kSystemBold},
    {"lblTitle(1)", ControlKind::kLabel, 1860, 1260, 4800, 420, 88, FontGroup::kSystemBold},
    {"lblTitle(2)", ControlKind::kLabel, 1860, 2040, 4800, 420, 89, FontGroup::kSystemBold},
    {"cmdAction(1)", ControlKind::kButton, 6300, 2580, 1620, 330, 147},
    {"cmdAction(0)", ControlKind::kButton, 6300, 3060, 1620, 330, 99},
    {"fraOpen(1)", ControlKind::kRule, 6240, 2940, 1695, 75, 0},
    {"fraOpen(0)", ControlKind::kRule, 60, 3420, 7935, 75, 0},
    {"lblMsg", ControlKind::kLabel, 180, 3660, 7695, 615, 0},
    {"lblSpecial", ControlKind::kLabel, 120, 120, 900, 255, 50, FontGroup::kArialBold},
};
// clang-format on

// The kind each picture button opens.
constexpr std::array<std::int16_t, 3> kKindOfButton = {3, 1, 2};

// The coordinates in KindPicture are laid out on this grid, so a new shape has to stay within 60
// by 44 or it can be cut off at the picture's edge.
constexpr QSizeF kPictureGrid(60, 44);

// The sizes follow from the box height, which must be above 6 to leave a radius. A height of 24
// gives r = 9, circles of 5.4 and 4.5, and centres 9.9 apart. As 0.55 + 0.55 equals 0.6 + 0.5, the
// two circles just touch at every size.
void DrawRotorPair(QPainter& p, QRectF box) {
    p.drawRoundedRect(box, 4, 4);
    const double r = box.height() / 2 - 3;
    const QPointF male(box.center().x() - r * 0.55, box.center().y());
    const QPointF female(box.center().x() + r * 0.55, box.center().y());
    p.drawEllipse(male, r * 0.6, r * 0.6);
    p.drawEllipse(female, r * 0.5, r * 0.5);
}

}  // namespace

// The pixmap holds size times the ratio in device pixels, while the painting below counts in
// logical pixels once the ratio is set. This keeps the lines sharp on scaled displays.
QPixmap KindPicture(int kind, QSize size, qreal devicePixelRatio) {
    QPixmap picture(size * devicePixelRatio);
    picture.setDevicePixelRatio(devicePixelRatio);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    // The smaller factor keeps the proportions. A size of 120 by 66 gives min(2, 1.5) = 1.5, so
    // the drawing is 90 wide and moves right by (120 - 90) / 2 = 15. The shift is set before the
    // scale and so counts in unscaled pixels.
    const double scale = std::min(size.width() / kPictureGrid.width(), size.height() / kPictureGrid.height());
    p.translate((size.width() - kPictureGrid.width() * scale) / 2,
                (size.height() - kPictureGrid.height() * scale) / 2);
    p.scale(scale, scale);
    p.setPen(QPen(QColor(0x20, 0x30, 0x60), 1.6));
    switch (kind) {
        case 3:
            DrawRotorPair(p, QRectF(14, 10, 32, 24));
            break;
        case 1:
            // One machine with both stages in one casing.
            p.drawRoundedRect(QRectF(4, 6, 52, 32), 5, 5);
            DrawRotorPair(p, QRectF(8, 12, 22, 20));
            DrawRotorPair(p, QRectF(32, 14, 20, 16));
            break;
        case 2:
            DrawRotorPair(p, QRectF(2, 14, 24, 20));
            DrawRotorPair(p, QRectF(34, 16, 22, 16));
            p.drawLine(QPointF(26, 24), QPointF(34, 24));
            break;
        // Any other kind gives a fully transparent picture.
        default:
            break;
    }
    return picture;
}

frmStart::frmStart(ScrewState& s) : QWidget(nullptr), s_(s) {
    setObjectName(QStringLiteral("frmStart"));
    // Fixed single border, no maximise button.
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(services::TwipsToPixels(kFormWidth - kFrameWidth),
                 services::TwipsToPixels(kFormHeight - kCaptionHeight));
    // The lookups below go by the names in kStartControls, so the controls must exist first and a
    // renamed row needs the same change here.
    BuildControls(*this, kStartControls, controls);
    for (int i = 0; i < 3; ++i) {
        const std::string index = "(" + std::to_string(i) + ")";
        cmd3DAction[i] = controls.Get<QPushButton>("cmd3DAction" + index);
        lblTitle[i] = controls.Get<QLabel>("lblTitle" + index);
        lblTitle[i]->setWordWrap(true);
        // The picture is 8 pixels smaller than the button each way, which leaves 4 on each side
        // for the button's frame.
        const QSize pictureSize = cmd3DAction[i]->size() - QSize(8, 8);
        cmd3DAction[i]->setIcon(QIcon(KindPicture(kKindOfButton[i], pictureSize, devicePixelRatioF())));
        cmd3DAction[i]->setIconSize(pictureSize);
        // The index is captured by value, because the loop variable is gone when the click comes.
        connect(cmd3DAction[i], &QPushButton::clicked, this, [this, i] { cmd3DAction_Click(i); });
    }
    for (int i = 0; i < 2; ++i) {
        cmdAction[i] = controls.Get<QPushButton>("cmdAction(" + std::to_string(i) + ")");
        connect(cmdAction[i], &QPushButton::clicked, this, [this, i] { cmdAction_Click(i); });
    }
    lblMsg = controls.Get<QLabel>("lblMsg");
    lblMsg->setWordWrap(true);
    lblMsg->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblSpecial = controls.Get<QLabel>("lblSpecial");
    SetForeColour(*lblSpecial, 0xFF);
    lblSpecial->hide();
}

// Captions are set before the font is applied to the controls, and the normal pointer comes back
// as the last step.
void frmStart::Form_Load() {
    AdvanceProgressBar(s_, 0);
    CenterStartForm(-1);
    AdvanceProgressBar(s_, 1);
    setWindowTitle(FromUtf8(CaptionText(s_, 175)));
    SetStartMenuButtonCaptions();
    SetStartLabelCaptions();
    AdvanceProgressBar(s_, 1);
    ApplyFontToAllControls(s_, *this);
    AdvanceProgressBar(s_, 1);
    AdvanceProgressBar(s_, 2);
    services::ShowDefaultPointer();
}

// Only -1 centres the window; any other flag leaves it where it is.
void frmStart::CenterStartForm(std::int16_t flag) {
    if (flag != -1) return;
    CenterForm(*this);
}

void frmStart::SetStartMenuButtonCaptions() {
    cmdAction[0]->setText(FromUtf8(CaptionText(s_, 99)));
    cmdAction[1]->setText(FromUtf8(CaptionText(s_, 147)));
}

void frmStart::SetStartLabelCaptions() {
    lblTitle[0]->setText(FromUtf8(CaptionText(s_, 87)));
    lblTitle[1]->setText(FromUtf8(CaptionText(s_, 88)));
    lblTitle[2]->setText(FromUtf8(CaptionText(s_, 89)));
    // The stored text may have CR LF line ends. They become plain line feeds for the label, and
    // blanks or empty lines at both ends are dropped.
    lblMsg->setText(FromUtf8(StartText(s_)).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).trimmed());
    lblSpecial->setText(FromUtf8(CaptionText(s_, 50)));
}

// The range check guards the array access below. Button 0 opens kind 3, button 1 kind 1 and button
// 2 kind 2, so an index must not be used as a kind.
void frmStart::cmd3DAction_Click(int index) {
    if (index < 0 || index > 2) return;
    services::ShowHourglass();
    // Every value a screen shows and every action on it calls the libraries: without one
    // the screen does not open, the user is told which and why, and the menu stays.
    if (const std::vector<LibraryFault> faults = CreateLibraryObjects(s_); !faults.empty()) {
        ShowLibraryFaults(faults, WithoutLibrary::kNoScreen);
        return;
    }
    HandOverToScreen(*this, s_, kKindOfButton[static_cast<std::size_t>(index)]);
}

void frmStart::cmdAction_Click(int index) {
    if (index == 0) {
        EndProgram();
        return;
    }
    ShowVersionDialog(s_, this);
}

void frmStart::keyPressEvent(QKeyEvent* event) {
    // Esc presses the cancel button, the version button.
    if (event->key() == Qt::Key_Escape) {
        if (cmdAction[1]->isEnabled()) cmdAction[1]->click();
        // Escape ends here even with the button disabled and does not reach the base class.
        return;
    }
    QWidget::keyPressEvent(event);
}

}  // namespace verko::screw
