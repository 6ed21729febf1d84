/*
 * Paints the icon in code, one pixmap for each size, and gathers them in a QIcon. QPixmap needs
 * the application object, so AppIcon must be called after that exists.
 */
#include "ui/app_icon.h"

#include <QPainter>
#include <QPixmap>
#include <QRadialGradient>

namespace {
// On a 64 by 64 grid, as in the SVG: a rounded dark-blue tile and a disc with its sheen.
QPixmap IconPicture(int size) {
    QPixmap picture(size, size);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    // Everything below is in grid units: at size 16 the factor is 0.25, so the 56-unit tile covers
    // 14 pixels.
    p.scale(size / 64.0, size / 64.0);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x1d, 0x3b, 0x6e));
    p.drawRoundedRect(QRectF(4, 4, 56, 56), 10, 10);
    // Centred up and left of the disc's middle at (32, 32), so the light seems to fall from that
    // corner.
    QRadialGradient sheen(QPointF(26, 26), 30);
    sheen.setColorAt(0, QColor(0xf4, 0xf4, 0xf8));
    sheen.setColorAt(0.5, QColor(0xc8, 0xd8, 0xf0));
    sheen.setColorAt(0.75, QColor(0xe8, 0xc8, 0xe0));
    sheen.setColorAt(1, QColor(0x90, 0xa0, 0xb8));
    p.setPen(QPen(QColor(0x30, 0x40, 0x58), 1.5));
    p.setBrush(sheen);
    p.drawEllipse(QPointF(32, 32), 22, 22);
    p.setBrush(QColor(0xdd, 0xe4, 0xee));
    p.drawEllipse(QPointF(32, 32), 7, 7);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x1d, 0x3b, 0x6e));
    p.drawEllipse(QPointF(32, 32), 3, 3);
    return picture;
}
}  // namespace

QIcon AppIcon() {
    QIcon icon;
    for (int size : {16, 24, 32, 48, 64, 128, 256}) icon.addPixmap(IconPicture(size));
    return icon;
}
