#include <QMainWindow>

#include "common/application.h"

int main(int argc, char** argv) {
    DiscariumApplication app(argc, argv);
    QMainWindow window;
    window.show();
    return app.exec();
}
