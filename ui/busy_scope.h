#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>

// While alive, the window takes no input: the wait cursor shows and closing the window is refused
// until the work is done. The work keeps the event loop running meanwhile, user input excluded
// (RunAside), so that the window stays drawn.
class BusyScope : public QObject {
  public:
    explicit BusyScope(QWidget* window);
    ~BusyScope() override;
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QPointer<QWidget> FWindow;
};
