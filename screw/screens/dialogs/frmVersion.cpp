/*
 * Shows a modal version window with five text lines, two drawn icons and a banner that answers a
 * mouse press with a message. The texts come from a VersionDialogModel made before the constructor
 * body runs; the pictures are painted in code at the size their labels got from the control table.
 * The class derives straight from QDialog, so the constructor does its own building, sizing,
 * captions, fonts and centring, in that order.
 */
#include "screw/screens/dialogs/frmVersion.h"

#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>

#include "platform/services/busy_pointer.h"
#include "platform/services/message_service.h"
#include "platform/services/twips.h"
#include "screw/calc/language_texts.h"
#include "screw/screens/form_layout.h"

namespace verko::screw {

namespace {

// Places in twips of the window's client area.
constexpr ControlSpec kVersionControls[] = {
    {"fraVer", ControlKind::kFrame, 120, 60, 4560, 3000, 0},
    {"imgIcon(0)", ControlKind::kIcon, 2040, 240, 480, 480, 0, FontGroup::kForm, "fraVer"},
    {"lblVer(0)", ControlKind::kLabel, 120, 840, 4320, 300, 0, FontGroup::kSansBold, "fraVer"},
    {"lblVer(1)", ControlKind::kLabel, 120, 1200, 4320, 300, 0, FontGroup::kSansBold, "fraVer"},
    {"lblVer(3)", ControlKind::kLabel, 120, 1560, 4320, 300, 0, FontGroup::kForm, "fraVer"},
    {"lblVer(2)", ControlKind::kLabel, 120, 1920, 4320, 300, 0, FontGroup::kForm, "fraVer"},
    {"imgIcon(1)", ControlKind::kIcon, 780, 2340, 3000, 480, 0, FontGroup::kForm, "fraVer"},
    {"lblVer(4)", ControlKind::kLabel, 120, 3180, 4560, 300, 0, FontGroup::kSansBold},
    {"imgIcon(2)", ControlKind::kIcon, 4200, 3540, 480, 480, 0},
    {"cmdVer(0)", ControlKind::kButton, 1800, 3600, 1150, 330, 163},
};

// Draws a disc with two ring outlines on a clear ground, scaled to the given size.
QPixmap Icon(QSize size) {
    QPixmap p(size);
    // A new pixmap has undefined content, so without this fill the corners outside the disc could
    // show stray pixels.
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setBrush(QColor(40, 90, 160));
    g.setPen(Qt::NoPen);
    // The inset of 2 pixels keeps the smoothed edge inside the pixmap: at 32 by 32 the disc runs
    // from 2 to 30.
    g.drawEllipse(QRectF(2, 2, size.width() - 4, size.height() - 4));
    g.setPen(QPen(Qt::white, 2));
    // Two meshing rotor lobes.
    g.drawArc(QRectF(size.width() * 0.2, size.height() * 0.3, size.width() * 0.35, size.height() * 0.4), 0,
              5760);
    // Qt counts arc angles in sixteenths of a degree, so 5760 = 360 * 16 is a full turn. At a
    // width of 32 the rings span 6.4 to 17.6 and 14.4 to 25.6, overlapping by 3.2 pixels.
    g.drawArc(QRectF(size.width() * 0.45, size.height() * 0.3, size.width() * 0.35, size.height() * 0.4), 0,
              5760);
    return p;
}

QPixmap Banner(QSize size) {
    QPixmap p(size);
    QPainter g(&p);
    // Both ends have y = 0, so the colour changes from left to right only.
    QLinearGradient gradient(0, 0, size.width(), 0);
    gradient.setColorAt(0, QColor(40, 90, 160));
    gradient.setColorAt(1, QColor(150, 190, 230));
    g.fillRect(p.rect(), gradient);
    g.setPen(Qt::white);
    QFont f = g.font();
    f.setBold(true);
    f.setPointSizeF(11);
    g.setFont(f);
    g.drawText(p.rect(), Qt::AlignCenter, QStringLiteral("HALVIK"));
    return p;
}

}  // namespace

frmVersion::frmVersion(ScrewState& s, QWidget* parent) : QDialog(parent), model_(s) {
    services::HourglassGuard hourglass;
    setObjectName(QStringLiteral("frmVersion"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setModal(true);
    BuildControls(*this, kVersionControls, controls);
    // The table is laid out for the client area, so no frame is taken off here. The button ends at
    // 3600 + 330 = 3930 twips, which leaves 150 below it.
    setFixedSize(services::TwipsToPixels(4800), services::TwipsToPixels(4080));
    setWindowTitle(FromUtf8(CaptionText(s, 69)));
    controls.Get<QPushButton>("cmdVer(0)")->setText(FromUtf8(CaptionText(s, 163)));
    // Labels are found by name, so text 2 lands below text 3, as the table places them.
    for (int i = 0; i < 5; ++i) {
        auto* label = controls.Get<QLabel>("lblVer(" + std::to_string(i) + ")");
        label->setText(FromUtf8(model_.labels[static_cast<std::size_t>(i)]));
        label->setAlignment(i == 4 ? Qt::AlignRight | Qt::AlignVCenter : Qt::AlignCenter);
    }
    for (const char* name : {"imgIcon(0)", "imgIcon(2)"}) {
        auto* icon = controls.Get<QLabel>(name);
        icon->setPixmap(Icon(icon->size()));
    }
    auto* banner = controls.Get<QLabel>("imgIcon(1)");
    banner->setPixmap(Banner(banner->size()));
    // A QLabel has no clicked signal; the filter catches the mouse press instead.
    banner->installEventFilter(this);
    ApplyFontToAllControls(s, *this);
    CenterForm(*this);
    auto* ok = controls.Get<QPushButton>("cmdVer(0)");
    // BuildControls() makes buttons without autoDefault, so Enter needs a default button named
    // here.
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
}

void frmVersion::BannerClick() {
    // Without a message in the model a press on the banner has no effect.
    if (model_.bannerMessage.empty()) return;
    services::MessageBox(model_.bannerMessage, "#", services::MessageButtons::kOk);
}

bool frmVersion::eventFilter(QObject* watched, QEvent* event) {
    if (watched == controls["imgIcon(1)"] && event->type() == QEvent::MouseButtonPress) BannerClick();
    return QDialog::eventFilter(watched, event);
}

void ShowVersionDialog(ScrewState& s, QWidget* parent) {
    frmVersion dialog(s, parent);
    dialog.exec();
}

}  // namespace verko::screw
