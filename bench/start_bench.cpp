// Times the first start on a catalogue that lacks the list's indexes, the search index and the kept
// totals (as an older version left it): the main window from creation to its first page, with the
// longest time the splash went without handling events, beside the same work run bare on a copy
// (PrepareCatalogue on a connection of its own, nothing else).
// usage: start_bench <folder holding Discarium.mdb>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cstdio>

#include "app/main_window.h"
#include "bench/bench_support.h"
#include "common/app_error.h"
#include "data/bulk_work.h"
#include "data/catalogue_preparation.h"
#include "data/database.h"
#include "data/jet.h"

#include "data/search_index.h"
#include "data/title_totals.h"
#include "ui/application.h"

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    ReadTimeZoneOnce();
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: start_bench <folder of Discarium.mdb>\n");
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    QTemporaryDir work(folder + QStringLiteral("/start-XXXXXX"));
    const QString stripped = work.filePath(QStringLiteral("stripped.mdb"));
    try {
        CopyCatalogueFile(folder + QStringLiteral("/Discarium.mdb"), stripped);
        {
            auto db = Database::Open(stripped);
            Transaction transaction(*db);
            DropTitleIndexes(*db, false);
            DropSearchIndex(*db);
            DropTitleTotals(*db);
            transaction.Commit();
        }

        const QString bareFile = work.filePath(QStringLiteral("bare.mdb"));
        CopyCatalogueFile(stripped, bareFile);
        double bareCpu = ProcessCpuSeconds();
        QElapsedTimer timer;
        timer.start();
        {
            auto db = Database::Open(bareFile);
            PrepareCatalogue(*db);
        }
        const double bareWall = timer.nsecsElapsed() / 1e9;
        bareCpu = ProcessCpuSeconds() - bareCpu;
        QFile::remove(bareFile);

        const QString programFolder = work.filePath(QStringLiteral("program"));
        QDir().mkpath(programFolder);
        CopyCatalogueFile(stripped, programFolder + QStringLiteral("/Discarium.mdb"));
        QTemporaryDir settings;
        UseCatalogueFolder(settings, programFolder);
        // A timer due every 10 ms: the longest stretch between two of its calls is the longest the
        // splash went without repainting.
        QElapsedTimer sinceTick;
        double longest = 0;
        QTimer tick;
        tick.setInterval(10);
        QObject::connect(&tick, &QTimer::timeout, [&] {
            longest = std::max(longest, sinceTick.nsecsElapsed() / 1e6);
            sinceTick.restart();
        });
        double cpu = ProcessCpuSeconds();
        timer.restart();
        sinceTick.start();
        tick.start();
        auto main = std::make_unique<TfrmMain>();
        tick.stop();
        const double wall = timer.nsecsElapsed() / 1e9;
        cpu = ProcessCpuSeconds() - cpu;
        if (!main->Started()) return 1;
        longest = std::max(longest, sinceTick.nsecsElapsed() / 1e6);
        std::printf("titles: %s\n", qPrintable(main->lbltotaltitle->text()));
        std::printf(
            "first start  wall %7.2f s  cpu %7.2f s   bare wall %7.2f s  cpu %7.2f s   ratio %.2f (goal "
            "1.10)\n",
            wall, cpu, bareWall, bareCpu, wall / bareWall);
        std::printf("longest stretch without events %.0f ms (goal 100 ms)\n", longest);
    } catch (const AppError& error) {
        std::fprintf(stderr, "%s\n", qPrintable(error.Message()));
        return 1;
    }
    return 0;
}
