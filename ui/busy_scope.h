#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>
#include <optional>

#include "data/database.h"

// While alive, the window takes no input: the wait cursor shows and closing the window is refused
// until the work is done. Given db, a long statement on it keeps the window painted, clicks and
// keys waiting; without, the work is to keep the event loop running itself, user input excluded
// (RunAside).
class BusyScope : public QObject {
  public:
    explicit BusyScope(QWidget* window);
    BusyScope(QWidget* window, Database& db);
    ~BusyScope() override;
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QPointer<QWidget> FWindow;
    std::optional<EngineTicks> FTicks;
};
