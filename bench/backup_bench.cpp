// Times the snapshot of a catalogue next to the sqlite3 shell's ".backup" of the same file, and
// the cover check's analysis with every cover missing, and its list filled with them.
// Usage: backup_bench <folder holding Discarium.mdb>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTableView>
#include <QTemporaryDir>
#include <cstdio>

#include "bench/bench_support.h"
#include "common/app_error.h"
#include "data/backup.h"
#include "data/cover_check.h"
#include "data/database.h"
#include "data/work_aside.h"
#include "maintenance/missing_covers_model.h"
#include "ui/widgets.h"

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc < 2) return 2;
    const QString folder = QString::fromLocal8Bit(argv[1]) + u'/';
    const QString file = folder + QStringLiteral("Discarium.mdb");
    QTemporaryDir out(folder + QStringLiteral("backup-XXXXXX"));
    try {
        auto db = Database::Open(file);

        QElapsedTimer timer;
        timer.start();
        qint64 steps = 0;
        // As the settings window copies: on a connection of its own while this loop runs and
        // draws each progress report.
        Stretches backupStretches;
        {
            const LoopWatch watch(backupStretches);
            RunAside(*db, AsideAccess::Reads, QEventLoop::ExcludeUserInputEvents,
                     [&](Database& own, const SendBack& sendBack) {
                         BackupCatalogue(own, out.filePath(QStringLiteral("ours.mdbbak")),
                                         [&](qint64, qint64) { sendBack([&steps] { ++steps; }); });
                     });
        }
        const double ours = timer.nsecsElapsed() / 1e9;
        const double backupLongest = backupStretches.LongestMs();

        timer.restart();
        const int rc = QProcess::execute(
            QStringLiteral("sqlite3"),
            {file, QStringLiteral(".backup '%1'").arg(out.filePath(QStringLiteral("shell.mdbbak")))});
        const double shell = timer.nsecsElapsed() / 1e9;

        // Every title with a cover, in the copy only.
        auto copy = Database::Open(out.filePath(QStringLiteral("ours.mdbbak")));
        copy->Exec(QStringLiteral("UPDATE Materiali SET Copertina='.jpg'"));
        timer.restart();
        // As the cover check's window runs it.
        Stretches checkStretches;
        std::vector<MissingCover> missing;
        {
            const LoopWatch watch(checkStretches);
            RunAside(*copy, AsideAccess::Reads, QEventLoop::ExcludeUserInputEvents,
                     [&](Database& own, const SendBack&) {
                         missing = MissingCovers(own, out.path() + u'/');
                         OrphanCovers(own, out.path() + u'/');
                     });
        }
        const double check = timer.nsecsElapsed() / 1e9;
        const double checkLongest = checkStretches.LongestMs();
        // Then the window's list takes them all at once, laid out and drawn: filled item by item,
        // hundreds of thousands of rows would hold the window for seconds.
        QTableView list;
        MissingCoversModel model(&list);
        list.setModel(&model);
        SetReportView(&list);
        list.resize(440, 300);
        list.show();
        QCoreApplication::processEvents();
        timer.restart();
        const size_t found = missing.size();
        model.Reset(std::move(missing));
        QCoreApplication::processEvents();
        list.repaint();
        const double fill = timer.nsecsElapsed() / 1e6;

        std::printf(
            "size %.0f MB: snapshot %.2f s in %lld steps, sqlite3 .backup %.2f s (rc %d), ratio %.2f; "
            "longest "
            "stretch without the loop running %.0f ms (goal 50)\n",
            QFile(file).size() / 1e6, ours, static_cast<long long>(steps), shell, rc, ours / shell,
            backupLongest);
        std::printf(
            "cover check: %zu missing covers found in %.2f s; longest stretch without the loop running "
            "%.0f ms (goal 50); the list filled and drawn in %.1f ms\n",
            found, check, checkLongest, fill);
    } catch (const AppError& error) {
        std::fprintf(stderr, "%s\n", qPrintable(error.Message()));
        return 1;
    }
    return 0;
}
