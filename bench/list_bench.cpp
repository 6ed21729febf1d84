// Times the main window on a large catalogue: start-up to the first page, page changes (after the
// list has learnt its pages while idle, with the time that took and its longest slice), sort, type
// filter and initial filter, each beside the same queries run bare on SQLite.
// usage: list_bench <folder holding Discarium.mdb> [--memory]
#include <sqlite3.h>

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QSettings>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <utility>
#include <vector>

#include "app/main_window.h"
#include "bench/bench_support.h"
#include "data/jet.h"
#include "ui/application.h"

namespace {
double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

double TimeMs(const std::function<void()>& action, int runs = 5) {
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer timer;
        timer.start();
        action();
        times.push_back(timer.nsecsElapsed() / 1e6);
    }
    return Median(times);
}

// Runs statements straight on SQLite and walks every row.
double BareMs(sqlite3* db, const std::vector<QByteArray>& statements) {
    return TimeMs([&] {
        for (const QByteArray& sql : statements) {
            sqlite3_stmt* s = nullptr;
            sqlite3_prepare_v2(db, sql.constData(), -1, &s, nullptr);
            while (sqlite3_step(s) == SQLITE_ROW)
                for (int c = 0; c < sqlite3_column_count(s); ++c) sqlite3_column_text(s, c);
            sqlite3_finalize(s);
        }
    });
}

void Choose(QComboBox* combo, int index) {
    combo->setCurrentIndex(index);
    Q_EMIT combo->activated(index);
}

void Report(const char* what, double ms, double bareMs) {
    std::printf("%-32s %9.2f ms   bare %8.2f ms   ratio %6.2f\n", what, ms, bareMs,
                bareMs > 0 ? ms / bareMs : 0.0);
}

// Lets the window idle, as a user looking at the page would, until the list has learnt where its
// pages start; reports the whole time and the longest stretch the window went without events.
void LearnWhileIdle(TfrmMain& main, const char* what) {
    // The page is drawn first: what is left is the learning.
    QCoreApplication::sendPostedEvents();
    QElapsedTimer whole;
    whole.start();
    double longest = 0;
    while (main.LearningPages() && whole.elapsed() < 30000) {
        QElapsedTimer slice;
        slice.start();
        QCoreApplication::processEvents();
        longest = std::max(longest, slice.nsecsElapsed() / 1e6);
    }
    std::printf("%-32s %9.2f ms   longest slice %6.2f ms%s\n", what, whole.nsecsElapsed() / 1e6, longest,
                main.LearningPages() ? "   (not finished)" : "");
}

QByteArray Newest(const QByteArray& where, qint64 offset) {
    return "SELECT * FROM Materiali WHERE Eliminato='N'" + where +
           " ORDER BY DataInserimento DESC, IDMateriale DESC LIMIT 50 OFFSET " + QByteArray::number(offset);
}
}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    ReadTimeZoneOnce();
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: list_bench <folder of Discarium.mdb> [--memory]\n");
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    const bool memoryOnly = argc > 2 && QByteArray(argv[2]) == "--memory";
    QTemporaryDir settings;
    UseCatalogueFolder(settings, folder);

    QElapsedTimer startup;
    startup.start();
    auto main = std::make_unique<TfrmMain>();
    const double startupMs = startup.nsecsElapsed() / 1e6;
    if (!main->Started()) return 1;
    if (memoryOnly) {
        std::printf("peak memory %ld kB\n", PeakKb());
        return 0;
    }

    sqlite3* bare = nullptr;
    sqlite3_open_v2((folder + QStringLiteral("/Discarium.mdb")).toUtf8().constData(), &bare,
                    SQLITE_OPEN_READONLY, nullptr);
    if (!jet::Register(bare)) return 1;
    const QByteArray total = "SELECT COUNT(*), SUM(Quantita) FROM Materiali WHERE Eliminato='N'";

    std::printf("titles: %s\n", qPrintable(main->lbltotaltitle->text()));
    Report("start-up to first page", startupMs,
           BareMs(bare, {total,
                         "SELECT * FROM Materiali WHERE Eliminato='N' ORDER BY DataInserimento DESC, "
                         "IDMateriale DESC LIMIT 50"}));

    // Page changes in the list as it stands, once it has learnt its pages, beside the same page
    // read bare with LIMIT and OFFSET.
    const auto pageChanges = [&](const QString& view, const QByteArray& where) {
        LearnWhileIdle(*main, qPrintable(QStringLiteral("pages learnt (%1)").arg(view)));
        const int pages = main->cbPagina->count();
        const std::vector<std::pair<const char*, int>> chosen = {
            {"page 1", 0}, {"page 2", 1}, {"middle page", pages / 2}, {"last page", pages - 1}};
        for (const auto& [name, index] : chosen)
            Report(qPrintable(QStringLiteral("%1 (%2)").arg(view, QLatin1StringView(name))),
                   TimeMs([&] { Choose(main->cbPagina, index); }),
                   BareMs(bare, {total, Newest(where, qint64(index) * 50)}));
    };
    pageChanges(QStringLiteral("newest first"), QByteArray());

    const int title = static_cast<int>(main->ColumnCaptions().indexOf(QStringLiteral("Titolo cd/dvd")));
    Report("sort by title", TimeMs([&] { main->lvItemsColumnClick(title); }),
           BareMs(bare, {total,
                         "SELECT * FROM Materiali WHERE Eliminato='N' ORDER BY Titolo COLLATE JET DESC, "
                         "IDMateriale DESC LIMIT 50"}));
    const int voto = static_cast<int>(main->ColumnCaptions().indexOf(QStringLiteral("Voto")));
    Report("sort by rating", TimeMs([&] { main->lvItemsColumnClick(voto); }),
           BareMs(bare, {total,
                         "SELECT * FROM Materiali WHERE Eliminato='N' ORDER BY Voto DESC, "
                         "IDMateriale DESC LIMIT 50"}));

    Report(
        "type filter", TimeMs([&] { Choose(main->cboFilter, 2); }),
        BareMs(bare, {total, "SELECT COUNT(*) FROM Materiali WHERE Eliminato='N' AND Tipo=2",
                      "SELECT * FROM Materiali WHERE Eliminato='N' AND Tipo=2 ORDER BY DataInserimento DESC, "
                      "IDMateriale DESC LIMIT 50"}));
    pageChanges(QStringLiteral("type"), " AND Tipo=2");
    Choose(main->cboFilter, 0);
    const int initial = main->cboIniziale->findText(QStringLiteral("S"));
    Report("initial filter (S)", TimeMs([&] { Choose(main->cboIniziale, initial); }),
           BareMs(bare, {total, "SELECT COUNT(*) FROM Materiali WHERE Eliminato='N' AND JetFirst(Titolo)='s'",
                         "SELECT * FROM Materiali WHERE Eliminato='N' AND JetFirst(Titolo)='s' ORDER BY "
                         "DataInserimento DESC, IDMateriale DESC LIMIT 50"}));
    pageChanges(QStringLiteral("initial S"), " AND JetFirst(Titolo)='s'");
    Report("initials rebuilt", TimeMs([&] { main->FillInitials(DeletedFlag::No, QStringLiteral("Titolo")); }),
           BareMs(bare, {"SELECT DISTINCT JetFirst(Titolo) FROM Materiali WHERE Eliminato='N'"}));
    sqlite3_close(bare);
    return 0;
}
