/*
 * Builds the main window, whose constructor runs the start-up, and returns 1 without an event loop
 * if that fails.
 */
#include "app/main_window.h"
#include "ui/application.h"

int main(int argc, char** argv) {
    ReadTimeZoneOnce();
    DiscariumApplication app(argc, argv);
    TfrmMain frmMain;
    if (!frmMain.Started()) return 1;
    frmMain.show();
    return app.exec();
}
