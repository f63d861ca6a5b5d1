/*
 * Paints the launcher's pictures in code, each function returning a new pixmap of the size asked
 * for. The logo, the two machines and the book start from a transparent pixmap, so the window
 * shows around their shapes, while the banner covers its whole area. Shapes are mostly placed by
 * fractions of width and height and so scale with the picture, but pen widths and a few margins
 * are fixed in pixels. As pixmaps and fonts are used, the Qt application object must exist before
 * a call.
 */
#include "launcher/artwork.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace verko::launcher {

namespace {

const QColor kDarkBlue(0, 32, 96);
const QColor kSteel(150, 160, 172);
const QColor kSteelDark(84, 92, 104);

// A new QPixmap has undefined pixels, so the fill is needed before anything is painted on it.
QPixmap Blank(int width, int height) {
    QPixmap picture(width, height);
    picture.fill(Qt::transparent);
    return picture;
}

// The gradient runs in the painter's coordinates from the top to the bottom of r, so pass the same
// rectangle that is then drawn; on a turned painter the shading turns with the shape.
QLinearGradient Metal(const QRectF& r) {
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, QColor(220, 226, 232));
    g.setColorAt(0.5, kSteel);
    g.setColorAt(1, kSteelDark);
    return g;
}

}  // namespace

QPixmap LogoPicture(int width, int height) {
    QPixmap picture = Blank(width, height);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    // The 2-pixel pen is centred on the outline, so an inset of 1 keeps the whole ring inside the
    // pixmap.
    const QRectF r(1, 1, width - 2, height - 2);
    p.setPen(QPen(Qt::white, 2));
    p.setBrush(QColor(200, 24, 32));
    p.drawEllipse(r);
    QFont font(QStringLiteral("serif"));
    font.setBold(true);
    font.setItalic(true);
    // Multiplying first matters in whole numbers: a height of 48 gives 288 / 10 = 28, whereas 6 /
    // 10 alone would be 0.
    font.setPixelSize(height * 6 / 10);
    p.setFont(font);
    p.setPen(Qt::white);
    p.drawText(r, Qt::AlignCenter, QStringLiteral("V"));
    return picture;
}

QPixmap ScrewPicture(int width, int height) {
    QPixmap picture = Blank(width, height);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    // Casing with the two rotors seen from the side, the motor shaft at the left.
    const QRectF casing(width * 0.18, height * 0.22, width * 0.74, height * 0.56);
    p.setPen(QPen(kSteelDark, 1.5));
    p.setBrush(Metal(casing));
    p.drawRoundedRect(casing, height * 0.08, height * 0.08);
    p.setBrush(kSteelDark);
    // Runs from 0.04 to 0.20 of the width and the casing starts at 0.18, so the shaft, drawn
    // later, laps over its edge.
    p.drawRect(QRectF(width * 0.04, height * 0.44, width * 0.16, height * 0.12));
    p.setPen(QPen(QColor(40, 48, 60), 1.2));
    const int lobes = 7;
    for (int row = 0; row < 2; ++row) {
        // The rows cover 0.12 to 0.45 and 0.55 to 0.88 of the casing's height, which leaves a gap
        // between the rotors.
        const double top = casing.top() + casing.height() * (row == 0 ? 0.12 : 0.55);
        const double bottom = top + casing.height() * 0.33;
        for (int i = 0; i < lobes; ++i) {
            // The last lobe, i = 6, starts at 0.80 and its slanted line ends at 0.88 of the
            // casing's width, still inside; more lobes need a smaller step.
            const double x = casing.left() + casing.width() * (0.08 + 0.12 * i);
            p.drawLine(QPointF(x, bottom), QPointF(x + casing.width() * 0.08, top));
        }
    }
    p.setPen(QPen(kDarkBlue, 2));
    p.drawLine(QPointF(casing.right() - width * 0.1, casing.top()),
               QPointF(casing.right() - width * 0.1, height * 0.08));
    return picture;
}

QPixmap ReciproPicture(int width, int height) {
    QPixmap picture = Blank(width, height);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    // Crankcase with two cylinders in a V and their heads.
    const QRectF crankcase(width * 0.2, height * 0.55, width * 0.6, height * 0.35);
    p.setPen(QPen(kSteelDark, 1.5));
    p.setBrush(Metal(crankcase));
    p.drawRoundedRect(crankcase, 4, 4);
    for (int side : {-1, 1}) {
        // Without this save and the restore below, the second cylinder would add its shift and
        // turn to those of the first.
        p.save();
        p.translate(width * 0.5, height * 0.62);
        // Qt turns clockwise for positive angles, so -30 leans the cylinder left and 30 right,
        // about the origin just set inside the crankcase.
        p.rotate(side * 30);
        const QRectF cylinder(-width * 0.11, -height * 0.55, width * 0.22, height * 0.45);
        p.setBrush(Metal(cylinder));
        p.drawRect(cylinder);
        p.setPen(QPen(kSteelDark, 1));
        // Fins 1 to 4 split the cylinder into five equal parts; 0 and 5 would fall on its ends.
        for (int fin = 1; fin < 5; ++fin) {
            const double y = cylinder.top() + cylinder.height() * fin / 5.0;
            p.drawLine(QPointF(cylinder.left() - 3, y), QPointF(cylinder.right() + 3, y));
        }
        p.setBrush(kDarkBlue);
        p.drawRect(
            QRectF(cylinder.left() - 2, cylinder.top() - height * 0.08, cylinder.width() + 4, height * 0.08));
        p.restore();
    }
    return picture;
}

QPixmap BookPicture(int width, int height) {
    QPixmap picture = Blank(width, height);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF cover(width * 0.2, height * 0.12, width * 0.6, height * 0.76);
    p.setPen(QPen(kDarkBlue, 1.5));
    p.setBrush(QColor(40, 80, 160));
    p.drawRoundedRect(cover, 3, 3);
    p.setBrush(Qt::white);
    p.drawRect(QRectF(cover.left() + cover.width() * 0.15, cover.top() + cover.height() * 0.1,
                      cover.width() * 0.7, cover.height() * 0.25));
    p.setPen(QPen(kDarkBlue, 1));
    for (int line = 0; line < 3; ++line) {
        // The lines lie at 0.16, 0.22 and 0.28 of the cover's height, within the white label's
        // 0.10 to 0.35.
        const double y = cover.top() + cover.height() * (0.16 + 0.06 * line);
        p.drawLine(QPointF(cover.left() + cover.width() * 0.22, y),
                   QPointF(cover.right() - cover.width() * 0.22, y));
    }
    return picture;
}

QPixmap BannerPicture(int width, int height) {
    // Needs no clearing, as the gradient fill below paints every pixel.
    QPixmap picture(width, height);
    QPainter p(&picture);
    QLinearGradient g(0, 0, width, 0);
    g.setColorAt(0, kDarkBlue);
    g.setColorAt(1, QColor(120, 160, 220));
    p.fillRect(picture.rect(), g);
    QFont font(QStringLiteral("serif"));
    font.setBold(true);
    font.setItalic(true);
    font.setPixelSize(height * 7 / 10);
    p.setFont(font);
    p.setPen(Qt::white);
    p.drawText(picture.rect(), Qt::AlignCenter, QStringLiteral("VERKO"));
    return picture;
}

}  // namespace verko::launcher
