#include "ui/busy_scope.h"

#include <QApplication>
#include <QCloseEvent>

BusyScope::BusyScope(QWidget* window) : FWindow(window) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    if (FWindow) FWindow->installEventFilter(this);
}

BusyScope::~BusyScope() {
    if (FWindow) FWindow->removeEventFilter(this);
    QApplication::restoreOverrideCursor();
}

bool BusyScope::eventFilter(QObject* watched, QEvent* event) {
    // The work is still running on the catalogue that closing would let go.
    if (watched == FWindow && event->type() == QEvent::Close) {
        event->ignore();
        return true;
    }
    return QObject::eventFilter(watched, event);
}
