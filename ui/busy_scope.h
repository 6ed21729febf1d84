#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>

#include "data/database.h"

// While alive, a long statement on db keeps the window painted without taking input: the wait
// cursor shows, clicks and keys wait, and closing the window is refused until the work is done.
class BusyScope : public QObject {
  public:
    BusyScope(QWidget* window, Database& db);
    ~BusyScope() override;
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QPointer<QWidget> FWindow;
    EngineTicks FTicks;
};
