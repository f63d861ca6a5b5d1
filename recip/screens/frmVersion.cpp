/*
 * Builds the version dialog completely in its constructor: design positions in twips become fixed
 * pixel geometry, then the captions, the texts of the program state and the user's fonts go in.
 * The pictures are plain labels, so the dialog filters their events and turns a mouse release into
 * imgIcon_Click. ShowVersionWindow runs the dialog modally until cmdVer_Click or Escape ends it.
 */
#include "recip/screens/frmVersion.h"

#include <QApplication>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QStyle>

#include "platform/appdata/app_state.h"
#include "platform/appdata/settings.h"
#include "platform/appdata/words.h"
#include "platform/forms/form_services.h"
#include "platform/services/busy_pointer.h"
#include "platform/services/message_service.h"
#include "platform/services/twips.h"
#include "recip/calc/points/program_state.h"
#include "recip/screens/frmTarvel.h"
#include "recip/shared_layers.h"

namespace verko::recip {

namespace {

using appdata::App;
using appdata::SubText;
using services::TwipsToPixels;

constexpr const char* kGreeting = "Thank you for choosing VERKO compressors.";

// A twip is 1/1440 inch, so at 96 dpi 15 twips make a pixel: a width of 480 becomes 32 pixels.
QRect TwipsRect(int left, int top, int width, int height) {
    return {TwipsToPixels(left), TwipsToPixels(top), TwipsToPixels(width), TwipsToPixels(height)};
}

// The wide emblem: the name of the range on a band.
QPixmap Emblem(QSize size) {
    QPixmap pixmap(size);
    pixmap.fill(QColor(0, 51, 153));
    QPainter painter(&pixmap);
    painter.setPen(Qt::white);
    QFont font = painter.font();
    font.setBold(true);
    // The text is 6 pixels lower than the band, so a 20 pixel band gets 14 pixel letters. The
    // floor of 8 keeps the size positive on a very low band, as Qt requires.
    font.setPixelSize(std::max(8, size.height() - 6));
    painter.setFont(font);
    painter.drawText(pixmap.rect(), Qt::AlignCenter, QStringLiteral("VERKO"));
    return pixmap;
}

}  // namespace

frmVersion::frmVersion(QWidget* parent) : QDialog(parent) {
    setObjectName("frmVersion");
    // CustomizeWindowHint drops the default title bar buttons, so the window has a title but no
    // close box.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setModal(true);
    services::ShowHourglass();
    setFixedSize(TwipsToPixels(6375), TwipsToPixels(3960));
    fraVer = new QGroupBox(this);
    fraVer->setGeometry(TwipsRect(120, 60, 6135, 2715));
    // The first two places are measured from the frame's corner, the third from the window's,
    // which is why the loop below picks the parent by index.
    const QRect iconPlaces[] = {TwipsRect(2700, 120, 480, 480), TwipsRect(2160, 2220, 1515, 300),
                                TwipsRect(5700, 2880, 480, 480)};
    for (int i = 0; i < 3; ++i) {
        imgIcon[i] = new QLabel(i == 2 ? static_cast<QWidget*>(this) : fraVer);
        imgIcon[i]->setObjectName(QStringLiteral("imgIcon_%1").arg(i));
        imgIcon[i]->setGeometry(iconPlaces[i]);
        // A QLabel has no clicked signal; the filter is what makes the pictures react.
        imgIcon[i]->installEventFilter(this);
    }
    // Needs the geometry set in the loop above, because the picture is drawn to the label's size.
    const QPixmap icon = ArrangementPicture(0, imgIcon[0]->size(), devicePixelRatioF());
    imgIcon[0]->setPixmap(icon);
    imgIcon[2]->setPixmap(icon);
    imgIcon[1]->setPixmap(Emblem(imgIcon[1]->size()));
    // Label places inside the frame, centred on the frame's middle.
    const int tops[] = {660, 1200, 1920, 1620, 2880};
    // Index order is not reading order: label 3 (top 1620) stands above label 2 (top 1920). Label
    // 4 belongs to the window and lies below the frame, which ends at 60 + 2715 = 2775.
    for (int i = 0; i < 5; ++i) {
        lblVer[i] = new QLabel(i == 4 ? static_cast<QWidget*>(this) : fraVer);
        lblVer[i]->setObjectName(QStringLiteral("lblVer_%1").arg(i));
        lblVer[i]->setAlignment(Qt::AlignCenter);
        if (i == 4)
            lblVer[i]->setGeometry(TwipsRect(120, tops[i], 5460, 300));
        else
            lblVer[i]->setGeometry(TwipsRect(480, tops[i], 5160, i == 0 ? 480 : 300));
    }
    lblVer[0]->setWordWrap(true);
    lblVer[4]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    cmdVer[0] = new QPushButton(this);
    cmdVer[0]->setObjectName("cmdVer_0");
    cmdVer[0]->setGeometry(TwipsRect(2700, 3480, 975, 330));
    cmdVer[0]->setDefault(true);
    connect(cmdVer[0], &QPushButton::clicked, this, [this] { cmdVer_Click(0); });
    forms::CenterFormOnScreen(*this);

    setWindowTitle(QString::fromStdString(SubText(900)));
    cmdVer[0]->setText(QString::fromStdString(SubText(901)));
    lblVer[0]->setText(QString::fromStdString(SubText(903)));
    lblVer[1]->setText(QString::fromStdString(Program().gVersionText));
    lblVer[3]->setText(QString::fromStdString(Program().gVersionDate));
    lblVer[2]->setText(QString::fromStdString(SubText(904)));
    lblVer[4]->setText(QString::fromStdString(App().gTitleText));

    forms::SetFormFontFromSettings(*this);
    for (QLabel* label : lblVer) forms::SetControlFontFromSettings(*label);
    forms::SetControlFontFromSettings(*cmdVer[0]);
    // The design makes the title, the version and the environment title bold.
    for (int i : {0, 1, 4}) {
        // Bold goes onto a copy of the font just taken from the settings, so family and size stay.
        // Set earlier, it could be lost when the settings font is applied.
        QFont font = lblVer[i]->font();
        font.setBold(true);
        lblVer[i]->setFont(font);
    }
    // Ends the hourglass shown near the start of the constructor; a return added in between would
    // have to do the same.
    services::ShowDefaultPointer();
}

void frmVersion::cmdVer_Click(int index) {
    if (index == 0) accept();
}

void frmVersion::imgIcon_Click(int index) {
    // Only the wide emblem answers, and only when the language field of the environment text is
    // exactly "Wusa".
    if (index == 1 && appdata::LanguageField(App().gEnvironmentText) == "Wusa")
        services::MessageBox(kGreeting, "#", services::MessageButtons::kOk);
}

bool frmVersion::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonRelease) {
        for (int i = 0; i < 3; ++i)
            if (watched == imgIcon[i]) imgIcon_Click(i);
    }
    // The release is not consumed: the label still receives it after the click has been handled.
    return QDialog::eventFilter(watched, event);
}

void ShowVersionWindow() {
    // The window lives on the stack, so it is destroyed as soon as exec returns.
    frmVersion window;
    window.exec();
}

}  // namespace verko::recip
