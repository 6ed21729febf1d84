#include "ui/application.h"

#include <QLibraryInfo>
#include <QTranslator>

#include "common/app_error.h"
#include "ui/app_icon.h"
#include "ui/dialogs.h"

DiscariumApplication::DiscariumApplication(int& argc, char** argv) : QApplication(argc, argv) {
    setApplicationName(QStringLiteral("Discarium"));
    setApplicationDisplayName(QStringLiteral("Discarium"));
    // Qt's own dialogs (files, colours) in the program's language; without the file they stay in
    // English, and the program's own buttons are Italian regardless.
    auto* translator = new QTranslator(this);
    if (translator->load(QStringLiteral("qtbase_it"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        installTranslator(translator);
    // Every window without an icon of its own shows this one.
    setWindowIcon(AppIcon());
    // Lets the desktop match the windows to discarium.desktop.
    setDesktopFileName(QStringLiteral("discarium"));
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
    if (!qEnvironmentVariableIsSet("TZ")) qputenv("TZ", ":/etc/localtime");
}
