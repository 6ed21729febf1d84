// Times the search window on a large catalogue: a title key matching about 1,000 titles, one
// matching about 100,000, one found nowhere, one too short for the search index and one matching
// every title, each with the longest time the window went without taking input while it filled
// and the peak memory, beside the bare queries (a scan, and the index's candidates).
// usage: search_bench <folder holding Discarium.mdb>
#include <sqlite3.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>

#include "app/main_window.h"
#include "bench/bench_support.h"
#include "data/jet.h"
#include "search/search_results.h"
#include "search/search_window.h"
#include "ui/application.h"
#include "ui/dialogs.h"

namespace {
// The box saying nothing was found would wait for a click that never comes.
class QuietDialogs : public QtDialogs {
  public:
    void ErrorBox(const QString&) override {}
};

// Process CPU so far (every thread), in ms.
double CpuMs() {
    return ProcessCpuSeconds() * 1e3;
}
double lastCpuMs = 0;  // CPU of the last timed search, bare or in the window

double BareMs(sqlite3* db, const char* sql, const QByteArray& key, const QByteArray& match = {}) {
    QElapsedTimer timer;
    timer.start();
    const double cpu = CpuMs();
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(db, sql, -1, &s, nullptr);
    sqlite3_bind_text(s, 1, key.constData(), -1, SQLITE_TRANSIENT);
    if (!match.isEmpty()) sqlite3_bind_text(s, 2, match.constData(), -1, SQLITE_TRANSIENT);
    while (sqlite3_step(s) == SQLITE_ROW)
        for (int c = 0; c < sqlite3_column_count(s); ++c) sqlite3_column_text(s, c);
    sqlite3_finalize(s);
    lastCpuMs = CpuMs() - cpu;
    return timer.nsecsElapsed() / 1e6;
}

// The whole table read with InStr, and (keys of three characters or more) the search index's
// candidates checked with InStr.
QString Bare(sqlite3* db, const QString& key) {
    const QByteArray utf8 = key.toUtf8();
    QString text =
        QStringLiteral("bare scan %1 ms")
            .arg(BareMs(db, "SELECT * FROM Materiali WHERE InStr(Titolo, ?) > 0 AND Eliminato = 'N'", utf8),
                 0, 'f', 1);
    if (key.size() >= 3) {
        const QByteArray match = "Titolo : \"" + utf8 + '"';
        text +=
            QStringLiteral("   bare index %1 ms")
                .arg(BareMs(db,
                            "SELECT m.* FROM MaterialiTesto f JOIN Materiali m ON m.IDMateriale = f.rowid "
                            "WHERE InStr(m.Titolo, ?) > 0 AND m.Eliminato = 'N' AND f.MaterialiTesto MATCH ?",
                            utf8, match),
                     0, 'f', 1);
    }
    return text;
}

// The bare index plan for a key, on a connection opened for it (its first query) and again.
struct Timed {
    double ms = 0, cpuMs = 0;
};

std::pair<Timed, Timed> BareIndexPlan(const QString& folder, const QString& key) {
    sqlite3* db = nullptr;
    sqlite3_open_v2((folder + QStringLiteral("/Discarium.mdb")).toUtf8().constData(), &db,
                    SQLITE_OPEN_READONLY, nullptr);
    if (!jet::Register(db)) return {};
    const QByteArray utf8 = key.toUtf8();
    const QByteArray match = "Titolo : \"" + utf8 + '"';
    const char* sql =
        "SELECT m.* FROM MaterialiTesto f JOIN Materiali m ON m.IDMateriale = f.rowid "
        "WHERE InStr(m.Titolo, ?) > 0 AND m.Eliminato = 'N' AND f.MaterialiTesto MATCH ?";
    const Timed first{BareMs(db, sql, utf8, match), lastCpuMs};
    const Timed again{BareMs(db, sql, utf8, match), lastCpuMs};
    sqlite3_close(db);
    return {first, again};
}

Timed Search(TfrmMain& main, sqlite3* bare, const QString& key) {
    QElapsedTimer opening;
    opening.start();
    TfrmSearch search(main, &main);
    search.show();
    const double openMs = opening.nsecsElapsed() / 1e6;
    // The window has painted by the time a key is typed and the button pressed.
    QCoreApplication::processEvents();
    search.txtSearch->setText(key);
    // A timer due every 10 ms shows how long the window went without handling events.
    QElapsedTimer sinceTick;
    qint64 longestGap = 0;
    QTimer ticker;
    ticker.setInterval(10);
    QObject::connect(&ticker, &QTimer::timeout,
                     [&] { longestGap = std::max(longestGap, sinceTick.restart()); });
    QElapsedTimer timer;
    timer.start();
    const double cpu = CpuMs();
    sinceTick.start();
    ticker.start();
    search.Button1Click();
    const double ms = timer.nsecsElapsed() / 1e6;
    const double cpuMs = CpuMs() - cpu;
    ticker.stop();
    longestGap = std::max(longestGap, sinceTick.elapsed());
    std::printf(
        "key %-8s %7d results   %9.1f ms (window opened in %.1f ms)   %s   longest without input %lld ms   "
        "peak memory %ld kB\n",
        qPrintable(u'"' + key + u'"'), search.FResults->rowCount(), ms, openMs, qPrintable(Bare(bare, key)),
        static_cast<long long>(longestGap), PeakKb());
    return {ms, cpuMs};
}
}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    ReadTimeZoneOnce();
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: search_bench <folder of Discarium.mdb>\n");
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    QTemporaryDir settings;
    UseCatalogueFolder(settings, folder);
    InstallDialogs(std::make_unique<QuietDialogs>());
    TfrmMain main;
    if (!main.Started()) return 1;
    sqlite3* bare = nullptr;
    sqlite3_open_v2((folder + QStringLiteral("/Discarium.mdb")).toUtf8().constData(), &bare,
                    SQLITE_OPEN_READONLY, nullptr);
    if (!jet::Register(bare)) return 1;
    {
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v2(bare, "SELECT COUNT(*) FROM Promemoria WHERE Eliminato = 'N'", -1, &s, nullptr);
        if (sqlite3_step(s) == SQLITE_ROW) std::printf("active loans: %d\n", sqlite3_column_int(s, 0));
        sqlite3_finalize(s);
    }
    // By the time a user opens the search the program has settled: the list has learnt where its
    // pages start while idle, the damage check has read the file. Their work is not the search's.
    QElapsedTimer settling;
    settling.start();
    while ((main.LearningPages() || main.CheckingHealth() || settling.elapsed() < 500) &&
           settling.elapsed() < 60000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    std::printf("settled in %lld ms\n", static_cast<long long>(settling.elapsed()));
    std::printf("peak memory before searching %ld kB\n", PeakKb());
    // The system's file cache is warmed first, so that neither side below pays for the disk; each
    // then starts from a connection that has read nothing of the index yet.
    const QString rare = QStringLiteral("rarità");
    BareIndexPlan(folder, rare);
    const Timed first = Search(main, bare, rare);  // the first search pays once for what it sets up
    const Timed again = Search(main, bare, rare);
    const auto [bareFirst, bareAgain] = BareIndexPlan(folder, rare);
    std::printf(
        "rare key: first search %.1f ms (CPU %.1f), bare index plan on a fresh connection %.1f ms (CPU "
        "%.1f): "
        "%.2fx by CPU (goal 2x)\n"
        "          repeated     %.1f ms (CPU %.1f), bare index plan repeated           %.1f ms (CPU %.1f): "
        "%.2fx by CPU (goal 2x)\n",
        first.ms, first.cpuMs, bareFirst.ms, bareFirst.cpuMs, first.cpuMs / bareFirst.cpuMs, again.ms,
        again.cpuMs, bareAgain.ms, bareAgain.cpuMs, again.cpuMs / bareAgain.cpuMs);
    if (qEnvironmentVariableIsSet("BENCH_RARE_ONLY")) {
        sqlite3_close(bare);
        return 0;
    }
    Search(main, bare, QStringLiteral("comune"));
    Search(main, bare, QStringLiteral("xyzzy"));  // found nowhere
    Search(main, bare, QStringLiteral("ra"));     // too short for the index
    Search(main, bare, QStringLiteral(" "));      // every title: the worst case
    sqlite3_close(bare);
    return 0;
}
