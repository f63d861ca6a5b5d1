/*
 * Shows a borderless brand window for a set time and then hands over to the start menu. The
 * constructor builds the labels at fixed positions and prepares the timer; Form_Load must follow,
 * since it fills in the texts, shows the window and starts the timer. The timer's one tick calls
 * ShowStartMenu. The dark band and its shading are painted in paintEvent, beneath the labels, so
 * label positions and band heights depend on each other.
 */
#include "launcher/frmOpening_2.h"

#include <QLabel>
#include <QPainter>

#include "launcher/artwork.h"
#include "launcher/edition.h"
#include "launcher/launcher_texts.h"
#include "launcher/launcher_ui.h"
#include "launcher/startup.h"
#include "platform/forms/form_services.h"
#include "platform/services/busy_pointer.h"
#include "platform/services/placement.h"
#include "platform/services/twips.h"

namespace verko::launcher {

namespace svc = verko::services;

namespace {

// The strips follow directly below the band, so the painted area ends at 1080 + 5 * 60 = 1380
// twips.
constexpr double kBandHeight = 1080;  // twips, the dark band with its five shading strips
constexpr double kStripHeight = 60;

QLabel* NewLabel(QWidget* parent, const char* name, double left, double top, double width, double height) {
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    svc::SetGeometryTwips(*label, left, top, width, height);
    return label;
}

QFont BrandFont(double points) {
    QFont font(QStringLiteral("Times New Roman"));
    font.setStyleHint(QFont::Serif);
    font.setBold(true);
    font.setItalic(true);
    font.setPointSizeF(points);
    return font;
}

}  // namespace

frmOpening_2::frmOpening_2() : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("frmOpening_2"));
    // The window deletes itself when closed, so it has to be created with new, and pointers to it
    // are invalid after that.
    setAttribute(Qt::WA_DeleteOnClose);
    setAutoFillBackground(true);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    svc::ResizeTwips(*this, 6030, 4590);
    // Fixes the size that ResizeTwips has just set, so it must come after that call.
    setFixedSize(size());

    imgVERKO = NewLabel(this, "imgVERKO", 240, 180, 720, 720);
    imgVERKO->setPixmap(LogoPicture(svc::TwipsToPixels(720), svc::TwipsToPixels(720)));

    // Reaches from 180 to 960 twips and so lies wholly on the dark band of 1080, which is why its
    // text is white.
    lblVERKOwhite = NewLabel(this, "lblVERKOwhite", 1140, 180, 4500, 780);
    lblVERKOwhite->setText(QStringLiteral("VERKO"));
    lblVERKOwhite->setFont(BrandFont(27.75));
    QPalette onBand = lblVERKOwhite->palette();
    onBand.setColor(QPalette::WindowText, Qt::white);
    lblVERKOwhite->setPalette(onBand);

    lblVERKOblack = NewLabel(this, "lblVERKOblack", 240, 1200, 5550, 960);
    lblVERKOblack->setText(QStringLiteral("VERKO"));
    lblVERKOblack->setFont(BrandFont(36));
    lblVERKOblack->setAlignment(Qt::AlignCenter);

    imgScrew = NewLabel(this, "imgScrew", 360, 2220, 2400, 1320);
    imgScrew->setPixmap(ScrewPicture(svc::TwipsToPixels(2400), svc::TwipsToPixels(1320)));
    imgRecipro = NewLabel(this, "imgRecipro", 3240, 2160, 2400, 1440);
    imgRecipro->setPixmap(ReciproPicture(svc::TwipsToPixels(2400), svc::TwipsToPixels(1440)));

    lblTitle = NewLabel(this, "lblTitle", 240, 3660, 2880, 360);
    QFont bold = lblTitle->font();
    bold.setBold(true);
    lblTitle->setFont(bold);
    lblVer = NewLabel(this, "lblVer", 240, 4020, 5550, 360);
    lblDate = NewLabel(this, "lblDate", 3240, 3660, 2550, 360);
    lblDate->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    tmrOpen.setObjectName(QStringLiteral("tmrOpen"));
    // The interval is read here, so a later change of gSplashIntervalMs does not reach this
    // window.
    tmrOpen.setInterval(gSplashIntervalMs);
    connect(&tmrOpen, &QTimer::timeout, this, &frmOpening_2::tmrOpen_Timer);
}

void frmOpening_2::Form_Load() {
    svc::ShowHourglass();
    // Both labels stay hidden while the window appears, until their text and font are set.
    lblDate->hide();
    lblTitle->hide();
    forms::CenterFormOnScreen(*this);
    show();
    lblTitle->setText(QString::fromStdString("Ver. " + BuildVersionText()));
    // The length is passed along, so the date needs no terminating zero.
    lblDate->setText(QString::fromLatin1(kReleaseDate.data(), static_cast<qsizetype>(kReleaseDate.size())));
    lblVer->setText(QString::fromStdString(GetCaptionText(11)));
    SetControlFont(*lblTitle);
    SetControlFont(*lblDate);
    lblTitle->show();
    lblDate->show();
    tmrOpen.start();
}

void frmOpening_2::tmrOpen_Timer() {
    svc::ShowHourglass();
    // A QTimer repeats by default; without the stop, further ticks would call ShowStartMenu again.
    tmrOpen.stop();
    ShowStartMenu();
}

void frmOpening_2::paintEvent(QPaintEvent* event) {
    QWidget::paintEvent(event);
    QPainter p(this);
    const int width = this->width();
    const int band = svc::TwipsToPixels(kBandHeight);
    p.fillRect(0, 0, width, band, QColor(0, 0, 96));
    // Five strips from dark to light blue under the band.
    for (int i = 0; i < 5; ++i) {
        const int top = band + svc::TwipsToPixels(kStripHeight * i);
        // Runs from 64 to 208: the first strip is (32, 64, 160), the last (104, 208, 236).
        const int c = 64 + 36 * i;
        p.fillRect(0, top, width, svc::TwipsToPixels(kStripHeight), QColor(c / 2, c, 160 + 19 * i));
    }
    p.setPen(QColor(128, 128, 128));
    // A one-pixel outline is drawn one pixel beyond the rectangle's width and height, so without
    // the -1 the right and bottom edges would fall outside the window.
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}

}  // namespace verko::launcher
