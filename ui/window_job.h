#pragma once

#include <QObject>
#include <QPointer>

#include "data/work_aside.h"

class QAbstractButton;
class QWidget;
class Database;

// The one way a window runs work that can take seconds: on a connection of its own in a worker
// thread (RunAside) while the window keeps drawing and shows what the work sends back. Meanwhile
// the program takes no input but a press of the window's cancel button (when it has one), the
// window cannot be closed, and the wait cursor shows; input given meanwhile is dropped, never
// replayed afterwards. So nothing else reads half a state or writes to the catalogue meanwhile.
class WindowJob : public QObject {
  public:
    explicit WindowJob(QWidget* window, QAbstractButton* cancel = nullptr);
    ~WindowJob() override;
    WindowJob(const WindowJob&) = delete;
    WindowJob& operator=(const WindowJob&) = delete;

    // Throws what the work threw.
    void Run(Database& db, AsideAccess access, const AsideWork& work);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QPointer<QWidget> FWindow;
    QPointer<QAbstractButton> FCancel;
};

// A job run at once for window.
void RunWindowJob(QWidget* window, Database& db, AsideAccess access, const AsideWork& work,
                  QAbstractButton* cancel = nullptr);
