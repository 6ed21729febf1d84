#pragma once

#include <QApplication>

// The application object: a failure that no handler caught is shown in the error box here,
// so an exception never crosses the event loop.
class DiscariumApplication : public QApplication {
  public:
    DiscariumApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};

// The C library looks at the system's time zone file again at every local time conversion
// unless TZ names it; naming it once makes reading a list of dates many times faster. Call
// before the application object exists.
void ReadTimeZoneOnce();
