/*
 * Turns pointer, focus and key events on a label into the signals Hovered and Clicked, and builds
 * on them a link that opens an address. An event enters HotLink::event, which updates the look,
 * then HotLabel::event, which may emit Hovered, then QLabel's dispatch to the mouse, key and focus
 * handlers. Clicked reaches OpenDocument through Connect, so an AppError ends in the error box.
 */
#include "ui/hot_link.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QTextDocument>
#include <QUrl>

#include "ui/dialogs.h"
#include "ui/guarded.h"

HotLabel::HotLabel(const QString& text, QWidget* parent) : QLabel(text, parent) {
    // Its texts come from settings: markup in them is shown as written.
    setTextFormat(Qt::PlainText);
    setCursor(Qt::PointingHandCursor);
    // Without tracking, moves arrive only while a button is held down.
    setMouseTracking(true);
}

bool HotLabel::event(QEvent* event) {
    if (event->type() == QEvent::Enter || event->type() == QEvent::MouseMove) Q_EMIT Hovered();
    return QLabel::event(event);
}

void HotLabel::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        Q_EMIT Clicked();
        return;
    }
    QLabel::mouseReleaseEvent(event);
}

void HotLabel::keyPressEvent(QKeyEvent* event) {
    if (hasFocus() &&
        (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Space)) {
        Q_EMIT Clicked();
        return;
    }
    QLabel::keyPressEvent(event);
}

void HotLabel::focusInEvent(QFocusEvent* event) {
    QLabel::focusInEvent(event);
    Q_EMIT Hovered();
}

HotLink::HotLink(const QString& text, const QString& address, QWidget* parent)
    : HotLabel(text, parent), FAddress(address) {
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleName(text);
    setAccessibleDescription(address);
    // A tip shows markup as markup; the address is shown as written.
    setToolTip(Qt::convertFromPlainText(address));
    SetHot(false);
    Connect(this, &HotLabel::Clicked, this, [this] { OpenDocument(FAddress); });
}

// Pointer and focus each keep the link hot, so losing one asks for the other: a focused link stays
// hot when the pointer leaves, and turns cold at FocusOut unless the pointer is on it.
bool HotLink::event(QEvent* event) {
    switch (event->type()) {
        case QEvent::Enter:
            SetHot(true);
            break;
        case QEvent::Leave:
            SetHot(hasFocus());
            break;
        case QEvent::FocusIn:
            SetHot(true);
            break;
        case QEvent::FocusOut:
            SetHot(underMouse());
            break;
        default:
            break;
    }
    return HotLabel::event(event);
}

void HotLink::SetHot(bool hot) {
    FHot = hot;
    QFont look = font();
    look.setUnderline(hot);
    setFont(look);
    QPalette colours = palette();
    // The Link role is read but never written here, so a cold link gets its colour back.
    colours.setColor(QPalette::WindowText, hot ? QColor(0xc0, 0x30, 0x10) : colours.color(QPalette::Link));
    setPalette(colours);
}

// Text without a host, such as a plain file path, comes back unchanged; host "h" with path "/a//"
// gives "h/a".
QString LinkText(const QString& address) {
    const QUrl url(address);
    if (url.host().isEmpty()) return address;
    QString path = url.path();
    while (path.endsWith(u'/')) path.chop(1);
    return url.host() + path;
}
