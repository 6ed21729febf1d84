/*
 * Keeps a window drawing but deaf to input while RunAside works. For the length of Run the job is
 * an event filter on the whole application: it swallows input, except what goes to an enabled
 * cancel button, and refuses to let its window close.
 */
#include "ui/window_job.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QScopeGuard>
#include <QWidget>

namespace {
bool IsInput(QEvent::Type type) {
    switch (type) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::Shortcut:
        case QEvent::ContextMenu:
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
        case QEvent::TabletPress:
        case QEvent::TabletRelease:
        case QEvent::DragEnter:
        case QEvent::Drop:
            return true;
        default:
            return false;
    }
}
}  // namespace

WindowJob::WindowJob(QWidget* window, QAbstractButton* cancel) : FWindow(window), FCancel(cancel) {}

WindowJob::~WindowJob() = default;

void WindowJob::Run(Database& db, AsideAccess access, const AsideWork& work) {
    qApp->installEventFilter(this);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Runs on an exception too, so a failed job leaves neither the filter nor the wait cursor
    // behind.
    const auto done = qScopeGuard([this] {
        QApplication::restoreOverrideCursor();
        qApp->removeEventFilter(this);
    });
    // AllEvents lets input arrive while the filter can drop it; excluded input would stay queued
    // and be delivered after the job.
    RunAside(db, access, QEventLoop::AllEvents, work);
}

bool WindowJob::eventFilter(QObject* watched, QEvent* event) {
    // The work still holds the catalogue that closing would let go.
    if (event->type() == QEvent::Close && watched == FWindow) {
        event->ignore();
        return true;
    }
    if (!IsInput(event->type())) return false;
    // Input reaches a window as a whole first, then the control under it: the control decides.
    auto* widget = qobject_cast<QWidget*>(watched);
    // Input to a receiver that is no widget passes, as the filter sees it again at the widget; a
    // shortcut sent to such an object has no second step and is dropped here.
    if (!widget) return event->type() == QEvent::Shortcut;
    const bool toCancel =
        FCancel && FCancel->isEnabled() && (widget == FCancel || FCancel->isAncestorOf(widget));
    return !toCancel;
}

void RunWindowJob(QWidget* window, Database& db, AsideAccess access, const AsideWork& work,
                  QAbstractButton* cancel) {
    WindowJob job(window, cancel);
    job.Run(db, access, work);
}
