#pragma once

#include <QApplication>

// The application object: a failure that no handler caught is shown in the error box here,
// so an exception never crosses the event loop.
class DiscariumApplication : public QApplication {
  public:
    DiscariumApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};
