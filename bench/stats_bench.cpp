// Times the statistics window on a large catalogue: from opening to its first chart, and each
// other page read again with its chart and table, each beside the same figures computed by one
// bare SQL statement, with the longest time the window went without handling events (a timer due
// every 10 ms measures it).
// usage: stats_bench <folder holding Discarium.mdb>
#include <sqlite3.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

#include "app/main_window.h"
#include "bench/bench_support.h"
#include "data/jet.h"
#include "stats/statistics_window.h"
#include "ui/application.h"

namespace {
using Page = TfrmStatistics::Page;

// Sorts its own copy of the values, which must not be empty. Five runs give the third smallest, so
// a single slow run does not move the result; an even count gives the upper of the two middle
// values.
double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// The median time of a few runs, and the longest stretch without events over all of them.
struct Timing {
    double ms = 0;
    double longestGapMs = 0;
};

// The ticker can fire only when the action lets events through, so the time between two ticks
// shows how long the window was held up. It is declared after timing and sinceTick, which its
// handler refers to, and is therefore destroyed before them.
Timing TimeMs(const std::function<void()>& action, int runs = 5) {
    Timing timing;
    QElapsedTimer sinceTick;
    QTimer ticker;
    ticker.setInterval(10);
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        timing.longestGapMs = std::max(timing.longestGapMs, sinceTick.nsecsElapsed() / 1e6);
        sinceTick.restart();
    });
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        // Ticker and clock start afresh for each run, so the time between runs never counts as a
        // gap.
        ticker.start();
        sinceTick.start();
        QElapsedTimer timer;
        timer.start();
        action();
        times.push_back(timer.nsecsElapsed() / 1e6);
        // Counts the stretch from the last tick to the end, which no tick would report. With ticks
        // at 10 and 130 ms and an end at 150 ms, the gaps are 10, 120 and 20, so 120 is kept; an
        // action that handles no events counts whole.
        timing.longestGapMs = std::max(timing.longestGapMs, sinceTick.nsecsElapsed() / 1e6);
        ticker.stop();
    }
    timing.ms = Median(times);
    return timing;
}

// Takes the median of five runs, as TimeMs does by default, so both sides of a ratio are measured
// alike. Preparing the statement is part of each run.
double BareMs(sqlite3* db, const QByteArray& sql) {
    std::vector<double> times;
    for (int i = 0; i < 5; ++i) {
        QElapsedTimer timer;
        timer.start();
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v2(db, sql.constData(), -1, &s, nullptr);
        // Every column is fetched as text so that SQLite has to produce each value, not merely
        // step over the rows.
        while (sqlite3_step(s) == SQLITE_ROW)
            for (int c = 0; c < sqlite3_column_count(s); ++c) sqlite3_column_text(s, c);
        sqlite3_finalize(s);
        times.push_back(timer.nsecsElapsed() / 1e6);
    }
    return Median(times);
}

// The goal is only printed beside the result, and missing it does not change the exit code. A
// ratio of 1.50 means 45 ms against 30 ms bare; a bare time of zero prints 0.00 instead of
// dividing.
void Report(const char* what, double goalMs, const Timing& timing, double bareMs) {
    std::printf("%-34s goal %5.0f ms  %9.2f ms  longest gap %7.2f ms  bare %8.2f ms  ratio %6.2f\n", what,
                goalMs, timing.ms, timing.longestGapMs, bareMs, bareMs > 0 ? timing.ms / bareMs : 0.0);
}

// Delivers the events already posted, then handles whatever else is pending, so drawing falls
// inside the timing of an action that ends with this call.
void Settle() {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}
}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    ReadTimeZoneOnce();
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: stats_bench <folder of Discarium.mdb>\n");
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    QTemporaryDir settings;
    UseCatalogueFolder(settings, folder);
    auto main = std::make_unique<TfrmMain>();
    if (!main->Started()) return 1;
    // Lets events left over from start-up run now, so they do not land in the first timing.
    Settle();

    sqlite3* bare = nullptr;
    sqlite3_open_v2((folder + QStringLiteral("/Discarium.mdb")).toUtf8().constData(), &bare,
                    SQLITE_OPEN_READONLY, nullptr);
    if (!jet::Register(bare)) return 1;

    // Opening: the window made and shown with its first page read and drawn.
    std::unique_ptr<TfrmStatistics> window;
    // Each of the five runs builds a new window and destroys it again, so the figure includes
    // hiding and teardown as well as opening.
    const Timing open = TimeMs([&] {
        window = std::make_unique<TfrmStatistics>(*main, main.get());
        window->show();
        Settle();
        window->hide();
        window.reset();
    });
    Report("open with first chart (types)", 500, open,
           BareMs(bare,
                  "SELECT Eliminato, Tipo, COUNT(*), SUM(Quantita) FROM Materiali GROUP BY Eliminato, Tipo"));

    // One window serves all the timings below, so they measure reading a page again, not opening
    // the window.
    TfrmStatistics w(*main, main.get());
    w.show();
    Settle();
    // Makes the action for one page. The page number is captured by value because the parameter is
    // gone by the time TimeMs calls the result; w outlives every call.
    const auto page = [&](Page shown) {
        return [&w, shown] {
            w.pcStats->setCurrentIndex(shown);
            // Needed besides setCurrentIndex, which signals nothing when the page is already
            // current: without it, the runs after the first would have nothing to read.
            w.Reload(shown);
            Settle();
        };
    };
    w.cbEliminati->setChecked(true);
    Report("types with deleted", 300, TimeMs(page(Page::TypesPage)),
           BareMs(bare,
                  "SELECT Eliminato, Tipo, COUNT(*), SUM(Quantita) FROM Materiali GROUP BY Eliminato, Tipo"));
    Report("titles per year", 300, TimeMs(page(Page::EntriesPage)),
           BareMs(bare,
                  "SELECT substr(DataInserimento, 1, 4), COUNT(*) FROM Materiali WHERE Eliminato='N' "
                  "GROUP BY 1"));
    // From here the entries page shows the months of one year instead of the years, and the next
    // report depends on it.
    w.cboPeriodo->setCurrentIndex(1);
    // The year is taken from the window, so the bare statement counts the same one. For a date
    // such as 2020-05-01, the first four characters select the year and characters 6 and 7 give
    // the month, 05.
    const QByteArray year = w.cboAnno->currentText().toUtf8();
    Report(qPrintable(QStringLiteral("titles per month of ") + w.cboAnno->currentText()), 300,
           TimeMs(page(Page::EntriesPage)),
           BareMs(bare,
                  "SELECT substr(DataInserimento, 6, 2), COUNT(*) FROM Materiali WHERE Eliminato='N' AND "
                  "substr(DataInserimento, 1, 4) = '" +
                      year + "' GROUP BY 1"));
    Report("ratings", 300, TimeMs(page(Page::RatingsPage)),
           BareMs(bare, "SELECT Voto, COUNT(*) FROM Materiali WHERE Eliminato='N' GROUP BY Voto"));
    // TOTAL gives 0 when nothing is lent, where SUM would give NULL. Loans of deleted titles are
    // left out by the join.
    Report("discs at home and lent", 300, TimeMs(page(Page::LoansPage)),
           BareMs(bare,
                  "SELECT (SELECT SUM(Quantita) FROM Materiali WHERE Eliminato='N'), "
                  "(SELECT TOTAL(p.Quantita) FROM Promemoria p JOIN Materiali m ON m.IDMateriale = "
                  "p.Materiale WHERE p.Eliminato='N' AND m.Eliminato='N')"));
    // The loans page has several charts; this box picks which one the next timing reads, so it
    // must be set before that report.
    w.cboPrestiti->setCurrentIndex(1);
    Report("ten recipients with most discs", 300, TimeMs(page(Page::LoansPage)),
           BareMs(bare,
                  "SELECT d.Nome, SUM(p.Quantita) AS n FROM Promemoria p LEFT JOIN Destinatari d ON "
                  "d.IDDestinatario = p.Destinatario WHERE p.Eliminato='N' GROUP BY p.Destinatario "
                  "ORDER BY n DESC LIMIT 10"));
    w.cboPrestiti->setCurrentIndex(2);
    // Counts loan rows, not discs, and returned loans as well, since the statement does not filter
    // on Eliminato; the recipients above are ranked by discs still out.
    Report("ten titles lent most often", 300, TimeMs(page(Page::LoansPage)),
           BareMs(bare,
                  "SELECT m.Titolo, COUNT(*) AS n FROM Promemoria p LEFT JOIN Materiali m ON "
                  "m.IDMateriale = p.Materiale GROUP BY p.Materiale ORDER BY n DESC LIMIT 10"));
    Report("totals and averages per type", 300, TimeMs(page(Page::TotalsPage)),
           BareMs(bare,
                  "SELECT Tipo, COUNT(*), SUM(Quantita), AVG(Quantita) FROM Materiali WHERE "
                  "Eliminato='N' GROUP BY Tipo"));
    std::printf("peak memory %ld kB\n", PeakKb());
    sqlite3_close(bare);
    return 0;
}
