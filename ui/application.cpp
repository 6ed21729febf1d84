/*
 * Sets up the application's name, language and icon, and catches what event handlers throw.
 */
#include "ui/application.h"

#include "common/app_error.h"
#include "data/settings_store.h"
#include "ui/app_icon.h"
#include "ui/dialogs.h"
#include "ui/language.h"

DiscariumApplication::DiscariumApplication(int& argc, char** argv) : QApplication(argc, argv) {
    setApplicationName(QStringLiteral("Discarium"));
    setApplicationDisplayName(QStringLiteral("Discarium"));
    UseLanguage(ResolveLanguage(ReadLanguageChoice()));
    // Every window without an icon of its own shows this one.
    setWindowIcon(AppIcon());
    // Lets the desktop match the windows to discarium.desktop.
    setDesktopFileName(QStringLiteral("discarium"));
}

// An exception ends the handler that threw it, but the event loop goes on. Returning false reports
// the event as not handled.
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
    // A TZ already set by the user is kept. The leading colon makes the C library take the rest as
    // a file.
    if (!qEnvironmentVariableIsSet("TZ")) qputenv("TZ", ":/etc/localtime");
}
