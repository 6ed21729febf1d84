/*
 * Draws the start-up picture in memory and shows it in a frameless window, with the version at the
 * top left and a progress line at the bottom. The constructor paints the picture once, takes the
 * window's size from it and lays the labels over it. After that, progress comes in through
 * SetText.
 */
#include "app/splash.h"

#include <QApplication>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>
#include <QScreen>

#include "common/version.h"

QPixmap SplashPicture() {
    QPixmap picture(300, 200);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, 200);
    sky.setColorAt(0, QColor(0x1d, 0x3b, 0x6e));
    sky.setColorAt(1, QColor(0xa9, 0xc6, 0xe8));
    p.fillRect(picture.rect(), sky);
    // Two discs, one overlapping the other, with their rainbow sheen and centre hole.
    for (const auto& [cx, cy, r] : {std::tuple{190, 95, 70}, std::tuple{120, 110, 55}}) {
        QRadialGradient sheen(cx - r / 3, cy - r / 3, r * 1.4);
        sheen.setColorAt(0, QColor(0xf4, 0xf4, 0xf8));
        sheen.setColorAt(0.45, QColor(0xc8, 0xd8, 0xf0));
        sheen.setColorAt(0.7, QColor(0xe8, 0xc8, 0xe0));
        sheen.setColorAt(1, QColor(0x90, 0xa0, 0xb8));
        p.setPen(QPen(QColor(0x50, 0x60, 0x78), 1.5));
        p.setBrush(sheen);
        p.drawEllipse(QPoint(cx, cy), r, r);
        p.setBrush(QColor(0xdd, 0xe4, 0xee));
        p.drawEllipse(QPoint(cx, cy), r / 4, r / 4);
        // The sky gradient lies in picture coordinates, so the hole takes the background's colours
        // at its own height and looks cut through.
        p.setBrush(sky);
        p.drawEllipse(QPoint(cx, cy), r / 10, r / 10);
    }
    QFont title = p.font();
    title.setPointSize(22);
    title.setBold(true);
    p.setFont(title);
    p.setPen(Qt::white);
    p.drawText(QRect(0, 6, 292, 34), Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("Discarium"));
    return picture;
}

// img is created first, so it lies beneath the two labels made after it.
TfrmSplash::TfrmSplash(QWidget* owner)
    : QWidget(owner, Qt::Window | Qt::FramelessWindowHint | Qt::SplashScreen),
      img(new QLabel(this)),
      Label1(new QLabel(ProgramVersion(), this)),
      lbl(new QLabel(QCoreApplication::translate("TfrmSplash", "Apertura programma..."), this)) {
    setObjectName(QStringLiteral("frmSplash"));
    img->setObjectName(QStringLiteral("img"));
    Label1->setObjectName(QStringLiteral("Label1"));
    lbl->setObjectName(QStringLiteral("lbl"));
    const QPixmap picture = SplashPicture();
    // The size must be set before the labels are placed: rect(), width() and height() read it,
    // which puts lbl at y 176 of 200.
    setFixedSize(picture.size());
    img->setPixmap(picture);
    img->setGeometry(rect());
    Label1->setStyleSheet(QStringLiteral("color: white;"));
    Label1->move(4, 4);
    lbl->setStyleSheet(QStringLiteral("color: black;"));
    lbl->setGeometry(8, height() - 24, width() - 16, 18);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

// repaint() draws without waiting for the event loop; processEvents() may run other pending
// handlers before this returns.
void TfrmSplash::SetText(const QString& text) {
    lbl->setText(text);
    repaint();
    QApplication::processEvents();
}
