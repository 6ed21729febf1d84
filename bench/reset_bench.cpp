// Times "Resetta ..." (every title of one view removed) next to the bare DELETE on a copy of the
// same file, and checks the indexes, the search index and the kept totals afterwards.
// Usage: reset_bench <folder holding Discarium.mdb> [N|Y ...]
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>

#include "bench/bench_support.h"
#include "common/app_error.h"
#include "data/database.h"
#include "data/deleted_flag.h"
#include "data/title_totals.h"
#include "data/titles.h"
#include "data/work_aside.h"

namespace {
// Returns the path of the copy, so that a call can stand directly inside Database::Open.
QString Copy(const QString& file, const QTemporaryDir& dir, const QString& name) {
    const QString target = dir.filePath(name);
    CopyCatalogueFile(file, target);
    return target;
}

// Reads only the first row of the integrity check, which is "ok" for a sound file and otherwise
// the first problem found.
QString Checked(Database& db) {
    Query integrity = db.Prepare(QStringLiteral("PRAGMA integrity_check"));
    const QString pages = integrity.Next() ? integrity.TextAt(0) : QString();
    // This adds no row: it is a command to the full-text index to check itself. It returns nothing
    // and either succeeds or fails, so "search index ok" below is fixed text, reached when Exec
    // has not thrown.
    db.Exec(QStringLiteral("INSERT INTO MaterialiTesto(MaterialiTesto) VALUES('integrity-check')"));
    // Counts the titles themselves beside the sum of the kept totals; the two figures agree when
    // the totals followed the removal.
    Query counted = db.Prepare(
        QStringLiteral("SELECT (SELECT COUNT(*) FROM Materiali), (SELECT SUM(Titoli) FROM MaterialiTotali)"));
    counted.Next();
    return QStringLiteral("integrity %1, search index ok, %2 titles left, totals say %3")
        .arg(pages)
        .arg(counted.IntAt(0))
        .arg(counted.IntAt(1));
}
}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc < 2) return 2;
    const QString file = QString::fromLocal8Bit(argv[1]) + QStringLiteral("/Discarium.mdb");
    QStringList views;
    for (int i = 2; i < argc; ++i) views.append(QString::fromLocal8Bit(argv[i]));
    // With no view named, both are timed, Y first.
    if (views.isEmpty()) views = {QStringLiteral("Y"), QStringLiteral("N")};
    QTemporaryDir dir(QString::fromLocal8Bit(argv[1]) + QStringLiteral("/reset-XXXXXX"));
    try {
        for (const QString& view : views) {
            const DeletedFlag flag = FlagFromStored(view);
            QElapsedTimer timer;
            double bare = 0;
            {
                // The block closes this connection before the second copy is opened. The timer
                // starts after copying and opening, so only the DELETE, with its preparation and
                // commit, is measured.
                auto db = Database::Open(Copy(file, dir, QStringLiteral("bare.mdb")));
                timer.start();
                db->Prepare(QStringLiteral("DELETE FROM Materiali WHERE Eliminato=?")).Bind(1, flag).Run();
                bare = timer.nsecsElapsed() / 1e9;
            }
            auto db = Database::Open(Copy(file, dir, QStringLiteral("ours.mdb")));
            // Counting inside a lambda ends the query at once, so no read is left open on this
            // connection while another one writes to the file.
            const qint64 removed = [&] {
                Query counted =
                    db->Prepare(QStringLiteral("SELECT COUNT(*) FROM Materiali WHERE Eliminato=?"));
                counted.Bind(1, flag);
                return counted.Next() ? counted.IntAt(0) : -1;
            }();
            timer.restart();
            // As the main window removes: on a connection of its own while this loop runs.
            Stretches stretches;
            {
                // The inner block ends the watch before LongestMs is read for the report.
                const LoopWatch watch(stretches);
                // The work uses the connection it is handed, not db, and takes flag by value.
                // Mouse and keyboard events are held back while the loop runs.
                RunAside(*db, AsideAccess::Writes, QEventLoop::ExcludeUserInputEvents,
                         [flag](Database& own, const SendBack&) { DeleteTitlesWithFlag(own, flag); });
            }
            // Seconds, like the bare figure, so the two divide directly: 3.0 s against 2.5 s gives
            // a ratio of 1.20, and above 1 means slower than the bare DELETE.
            const double ours = timer.nsecsElapsed() / 1e9;
            std::printf(
                "view %s: %lld titles removed in %.2f s, bare DELETE %.2f s, ratio %.2f; longest "
                "stretch without the loop running %.0f ms (goal 50)\n",
                qPrintable(view), static_cast<long long>(removed), ours, bare, ours / bare,
                stretches.LongestMs());
            // Runs after the time is taken, on the connection opened before the removal, so it
            // reads what the other connection committed.
            std::printf("  %s\n", qPrintable(Checked(*db)));
        }
    } catch (const AppError& error) {
        std::fprintf(stderr, "%s\n", qPrintable(error.Message()));
        return 1;
    }
    return 0;
}
