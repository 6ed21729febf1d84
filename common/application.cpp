/*
 * Names the application and puts a catch around event delivery, so an exception thrown while an
 * event is handled ends as a message and a false result.
 */
#include "common/application.h"

#include "common/app_error.h"
#include "common/dialogs.h"

DiscariumApplication::DiscariumApplication(int& argc, char** argv) : QApplication(argc, argv) {
    setApplicationName(QStringLiteral("Discarium"));
    setApplicationDisplayName(QStringLiteral("Discarium"));
}

bool DiscariumApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const AppError& error) {
        ErrorBox(error.Message());
    } catch (const std::exception& error) {
        ErrorBox(QString::fromLocal8Bit(error.what()));
    }
    return false;
}

void ReadTimeZoneOnce() {
    // With TZ unset, glibc looks at /etc/localtime again at each conversion.
    if (!qEnvironmentVariableIsSet("TZ")) qputenv("TZ", ":/etc/localtime");
}
