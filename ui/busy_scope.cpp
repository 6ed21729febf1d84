#include "ui/busy_scope.h"

#include <QApplication>
#include <QCloseEvent>

BusyScope::BusyScope(QWidget* window) : FWindow(window) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    if (FWindow) FWindow->installEventFilter(this);
}

BusyScope::BusyScope(QWidget* window, Database& db) : BusyScope(window) {
    FTicks.emplace(db, [] { QApplication::processEvents(QEventLoop::ExcludeUserInputEvents); });
}

BusyScope::~BusyScope() {
    if (FWindow) FWindow->removeEventFilter(this);
    QApplication::restoreOverrideCursor();
}

bool BusyScope::eventFilter(QObject* watched, QEvent* event) {
    // The statement is still running on the connection that closing would use.
    if (watched == FWindow && event->type() == QEvent::Close) {
        event->ignore();
        return true;
    }
    return QObject::eventFilter(watched, event);
}
