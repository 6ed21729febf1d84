// Times the CSV import through the import window as a user runs it, beside the same load done bare,
// on copies of the empty supplied catalogue. The file is written as a spreadsheet would (semicolons,
// accents, quoted notes of two lines, six types one of them new, one row in 50 repeating an earlier
// title in other letter case); the window is given it, keeps the fields it guesses, skips the titles
// already present and runs. The bare load, in a process of its own so that its memory stands apart,
// drops the list's indexes and the search index's trigger, keeps the titles seen in a set, and builds
// them again at the end, all in one transaction. Both report process CPU (every thread), wall time,
// peak memory over that of the empty catalogue open, and the window its longest stretch without
// handling events (a timer due every 10 ms measures it).
// Usage: import_bench <supplied Discarium.mdb> <rows> [folder for the files]
#include <malloc.h>
#include <sqlite3.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QPushButton>
#include <QSet>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>

#include "app/main_window.h"
#include "bench/bench_support.h"
#include "common/app_error.h"
#include "data/jet.h"
#include "data/title_import.h"
#include "maintenance/import_window.h"
#include "ui/application.h"
#include "ui/dialogs.h"

namespace {
const QStringList kWords = {u"Amore"_qs,   u"Notte"_qs,   u"città"_qs, u"Mare"_qs,    u"Sole"_qs, u"Luna"_qs,
                            u"Viaggio"_qs, u"Canzoni"_qs, u"Live"_qs,  u"Època"_qs,   u"Blue"_qs, u"Öl"_qs,
                            u"strada"_qs,  u"Île"_qs,     u"Jazz"_qs,  u"\"Best\""_qs};
const QStringList kTypes = {u"CD Audio"_qs,  u"cd dati"_qs,  u"CD MP3"_qs,
                            u"DVD Video"_qs, u"DVD Dati"_qs, u"Vinile"_qs};

QString RowTitle(qint64 i) {
    return kWords[i % kWords.size()] + u' ' + kWords[(i / 7) % kWords.size()] +
           QStringLiteral(" n. %1").arg(i);
}

void WriteRows(const QString& path, qint64 rows) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) throw AppError(file.errorString());
    file.write("Titolo;Formato;Quantit\xC3\xA0;Scaffale;Numero;Voto;Note;Data\r\n");
    QByteArray chunk;
    for (qint64 i = 0; i < rows; ++i) {
        // One row in 50 is a title met earlier in the file, written in capitals.
        const QString title = i % 50 == 49 ? RowTitle(i - 25).toUpper() : RowTitle(i);
        QStringList fields = {
            title,
            kTypes[i % kTypes.size()],
            QString::number(1 + i % 3),
            QStringLiteral("Scaffale %1").arg(i % 40),
            QStringLiteral("N%1").arg(i % 1000),
            QString::number(i % 11),
            i % 5 == 0 ? QStringLiteral("Nota; prima riga\nseconda riga") : QString(),
            QStringLiteral("20%1-0%2-1%3 12:%4").arg(i % 10 + 10).arg(i % 9 + 1).arg(i % 9).arg(i % 50 + 10)};
        chunk += CsvLine(fields, u';').toUtf8() + "\r\n";
        if (chunk.size() > (1 << 20)) {
            file.write(chunk);
            chunk.clear();
        }
    }
    file.write(chunk);
}

// A fresh copy of the supplied catalogue in a folder of its own.
QString CopyCatalogue(const QString& supplied, const QString& folder) {
    QDir().mkpath(folder);
    const QString target = folder + QStringLiteral("/Discarium.mdb");
    CopyCatalogueFile(supplied, target);
    return target;
}

struct Figures {
    double cpu = 0, wall = 0;
    long peak = 0, before = 0;
    qint64 longestMs = -1;
    QString counts;
};

// ---- bare ----

void Check(sqlite3* db, int rc) {
    if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW)
        throw AppError(QString::fromUtf8(sqlite3_errmsg(db)));
}

void Run(sqlite3* db, const QByteArray& sql) {
    Check(db, sqlite3_exec(db, sql.constData(), nullptr, nullptr, nullptr));
}

QList<QByteArray> Texts(sqlite3* db, const char* sql) {
    QList<QByteArray> texts;
    sqlite3_stmt* s = nullptr;
    Check(db, sqlite3_prepare_v2(db, sql, -1, &s, nullptr));
    while (sqlite3_step(s) == SQLITE_ROW)
        texts.append(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)));
    sqlite3_finalize(s);
    return texts;
}

QString Folded(const QByteArray& utf8) {
    return QString::fromUtf8(utf8).toCaseFolded();
}

// One record of RFC 4180 fields split by ';', read from a buffered file.
bool NextRecord(std::FILE* in, std::vector<QByteArray>& fields) {
    fields.assign(1, QByteArray());
    int c = getc_unlocked(in);
    if (c == EOF) return false;
    bool quoted = false, start = true;
    for (; c != EOF; c = getc_unlocked(in)) {
        if (quoted) {
            if (c == '"') {
                const int next = getc_unlocked(in);
                if (next == '"') {
                    fields.back() += '"';
                    continue;
                }
                quoted = false;
                ungetc(next, in);
                continue;
            }
            fields.back() += static_cast<char>(c);
        } else if (c == ';') {
            fields.emplace_back();
            start = true;
        } else if (c == '\r' || c == '\n') {
            if (c == '\r' && (c = getc_unlocked(in)) != '\n') ungetc(c, in);
            return true;
        } else if (c == '"' && start) {
            quoted = true;
            start = false;
        } else {
            fields.back() += static_cast<char>(c);
            start = false;
        }
    }
    return true;
}

Figures Bare(const QString& supplied, const QString& csv, const QString& folder) {
    // Freeing each statement's journal would hand the top of this small heap back to the system
    // row after row, which costs some machines more than the row: the load's own work is measured.
    mallopt(M_TRIM_THRESHOLD, 256 << 20);
    const QByteArray path = CopyCatalogue(supplied, folder).toUtf8();
    sqlite3* db = nullptr;
    Check(db, sqlite3_open(path.constData(), &db));
    if (!jet::Register(db)) throw AppError(u"jet"_qs);
    Figures f;
    f.before = PeakKb();
    const double cpu = ProcessCpuSeconds();
    QElapsedTimer timer;
    timer.start();

    Run(db, "BEGIN");
    const QList<QByteArray> indexes = Texts(
        db, "SELECT sql FROM sqlite_master WHERE type='index' AND tbl_name='Materiali' AND sql IS NOT NULL");
    const QList<QByteArray> trigger =
        Texts(db, "SELECT sql FROM sqlite_master WHERE name='MaterialiTestoAggiunto'");
    for (const QByteArray& name : Texts(db,
                                        "SELECT name FROM sqlite_master WHERE type='index' AND "
                                        "tbl_name='Materiali' AND sql IS NOT NULL"))
        Run(db, "DROP INDEX " + name);
    Run(db, "DROP TRIGGER MaterialiTestoAggiunto");
    const QByteArray lastBefore = Texts(db, "SELECT COALESCE(MAX(IDMateriale), 0) FROM Materiali").value(0);

    QSet<QString> seen;
    for (const QByteArray& t : Texts(db, "SELECT Titolo FROM Materiali")) seen.insert(Folded(t));
    QHash<QString, qint64> types;
    sqlite3_stmt* s = nullptr;
    Check(db, sqlite3_prepare_v2(db, "SELECT IDTipo, Descrizione FROM Tipi", -1, &s, nullptr));
    while (sqlite3_step(s) == SQLITE_ROW)
        types.insert(Folded(reinterpret_cast<const char*>(sqlite3_column_text(s, 1))),
                     sqlite3_column_int64(s, 0));
    sqlite3_finalize(s);
    sqlite3_stmt* addType = nullptr;
    Check(db, sqlite3_prepare_v2(db,
                                 "INSERT INTO Tipi (Descrizione, Ordine, Eliminato) VALUES "
                                 "(?, (SELECT COALESCE(MAX(Ordine), 0) + 1 FROM Tipi), 'N')",
                                 -1, &addType, nullptr));
    sqlite3_stmt* insert = nullptr;
    Check(db, sqlite3_prepare_v2(db,
                                 "INSERT INTO Materiali (Titolo, Tipo, Quantita, Marcatore, Numerazione, "
                                 "DataInserimento, Voto, Nota, Copertina, Eliminato) "
                                 "VALUES (?, ?, ?, ?, ?, ?, ?, ?, '', 'N')",
                                 -1, &insert, nullptr));
    std::FILE* in = std::fopen(csv.toLocal8Bit().constData(), "rb");
    if (!in) throw AppError(u"cannot read the file"_qs);
    std::vector<QByteArray> r;
    NextRecord(in, r);  // the headings
    qint64 imported = 0, duplicates = 0;
    while (NextRecord(in, r)) {
        r.resize(8);
        if (seen.contains(Folded(r[0]))) {
            ++duplicates;
            continue;
        }
        seen.insert(Folded(r[0]));
        const QString typeKey = Folded(r[1]);
        auto type = types.find(typeKey);
        if (type == types.end()) {
            sqlite3_bind_text(addType, 1, r[1].constData(), static_cast<int>(r[1].size()), SQLITE_STATIC);
            Check(db, sqlite3_step(addType));
            sqlite3_reset(addType);
            type = types.insert(typeKey, sqlite3_last_insert_rowid(db));
        }
        const QByteArray entered = r[7] + ":00";
        const QByteArray note = QByteArray(r[6]).replace("\n", "\r\n");
        const auto text = [&](int column, const QByteArray& value) {
            sqlite3_bind_text(insert, column, value.constData(), static_cast<int>(value.size()),
                              SQLITE_STATIC);
        };
        text(1, r[0]);
        sqlite3_bind_int64(insert, 2, *type);
        sqlite3_bind_int64(insert, 3, r[2].toLongLong());
        text(4, r[3]);
        text(5, r[4]);
        text(6, entered);
        sqlite3_bind_int64(insert, 7, r[5].toLongLong());
        text(8, note);
        Check(db, sqlite3_step(insert));
        sqlite3_reset(insert);
        ++imported;
    }
    std::fclose(in);
    sqlite3_finalize(insert);
    sqlite3_finalize(addType);
    for (const QByteArray& sql : indexes) Run(db, sql);
    Run(db,
        "INSERT INTO MaterialiTesto (rowid, Titolo, Marcatore, Numerazione, Nota) SELECT IDMateriale, "
        "Titolo, "
        "Marcatore, Numerazione, Nota FROM Materiali WHERE IDMateriale > " +
            lastBefore);
    Run(db, trigger.value(0));
    Run(db, "COMMIT");
    f.wall = timer.nsecsElapsed() / 1e9;
    f.cpu = ProcessCpuSeconds() - cpu;
    f.peak = PeakKb();
    f.counts = QStringLiteral("%1 imported, %2 duplicates").arg(imported).arg(duplicates);
    sqlite3_close(db);
    QFile::remove(QString::fromUtf8(path));
    return f;
}

// ---- through the window ----

// The file chooser answers with the bench's file; messages are noted instead of waiting for a click.
class BenchDialogs : public QtDialogs {
  public:
    explicit BenchDialogs(QString file) : FFile(std::move(file)) {}
    void ErrorBox(const QString& text) override { std::fprintf(stderr, "error: %s\n", qPrintable(text)); }
    void MessageBox(const QString& text) override { std::fprintf(stderr, "%s\n", qPrintable(text)); }
    QString OpenFileName(const QString&, const QString&, const QString&) override { return FFile; }

  private:
    QString FFile;
};

Figures ThroughWindow(const QString& supplied, const QString& csv, const QString& folder) {
    CopyCatalogue(supplied, folder);
    QTemporaryDir settings;
    UseCatalogueFolder(settings, folder);
    InstallDialogs(std::make_unique<BenchDialogs>(csv));
    TfrmMain main;
    if (!main.Started()) throw AppError(u"the program did not start"_qs);
    // The main window stays hidden: shown, it would open the about box and wait for a click.
    auto* window = new TfrmImporta(main, &main);
    window->show();
    QCoreApplication::processEvents();
    Figures f;
    f.before = PeakKb();
    QElapsedTimer sinceTick;
    qint64 longest = 0;
    QTimer ticker;
    ticker.setInterval(10);
    const bool showGaps = qEnvironmentVariableIsSet("BENCH_GAPS");
    QElapsedTimer sinceStart;
    sinceStart.start();
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        const qint64 gap = sinceTick.restart();
        if (showGaps && gap > 40)
            std::fprintf(stderr, "gap %lld ms ending at %lld ms\n", gap, sinceStart.elapsed());
        longest = std::max(longest, gap);
    });
    const double cpu = ProcessCpuSeconds();
    QElapsedTimer timer;
    timer.start();
    sinceTick.start();
    ticker.start();
    window->Button1->click();  // the file chosen
    window->BitBtn1->click();  // "Importa", with the fields guessed and the titles present skipped
    f.wall = timer.nsecsElapsed() / 1e9;
    f.cpu = ProcessCpuSeconds() - cpu;
    ticker.stop();
    f.longestMs = std::max(longest, sinceTick.elapsed());
    f.peak = PeakKb();
    f.counts = QStringLiteral("%1 imported, %2 duplicates, %3 refused")
                   .arg(window->FOutcome.imported)
                   .arg(window->FOutcome.duplicates)
                   .arg(window->FOutcome.refusedCount);
    delete window;
    return f;
}

QString Line(const char* what, const Figures& f) {
    return QStringLiteral(
               "%1 CPU %2 s   wall %3 s   peak memory %4x the empty catalogue's (%5 of %6 kB)%7   [%8]")
        .arg(QLatin1StringView(what))
        .arg(f.cpu, 6, 'f', 2)
        .arg(f.wall, 6, 'f', 2)
        .arg(double(f.peak) / f.before, 0, 'f', 2)
        .arg(f.peak)
        .arg(f.before)
        .arg(f.longestMs >= 0 ? QStringLiteral("   longest without events %1 ms").arg(f.longestMs)
                              : QString())
        .arg(f.counts);
}
}  // namespace

int main(int argc, char** argv) {
    const bool bare = argc > 1 && QByteArray(argv[1]) == "--bare";
    const int first = bare ? 2 : 1;
    if (argc < first + 2) {
        std::fprintf(stderr, "usage: import_bench supplied.mdb rows [folder]\n");
        return 2;
    }
    if (!bare) qputenv("QT_QPA_PLATFORM", "offscreen");
    std::unique_ptr<QCoreApplication> app;
    if (bare) {
        app = std::make_unique<QCoreApplication>(argc, argv);
    } else {
        ReadTimeZoneOnce();
        app = std::make_unique<QApplication>(argc, argv);
    }
    const QString supplied = QString::fromLocal8Bit(argv[first]);
    const qint64 rows = QByteArray(argv[first + 1]).toLongLong();
    QTemporaryDir temporary;
    const QString folder = argc > first + 2 ? QString::fromLocal8Bit(argv[first + 2]) : temporary.path();
    try {
        const QString csv = folder + QStringLiteral("/import-window-%1.csv").arg(rows);
        if (bare) {
            const Figures f = Bare(supplied, csv, folder + QStringLiteral("/bare-%1").arg(rows));
            std::printf("%.3f %.3f %ld %ld %s\n", f.cpu, f.wall, f.peak, f.before, qPrintable(f.counts));
            return 0;
        }
        if (!QFile::exists(csv)) WriteRows(csv, rows);
        // The bare load first, in its own process: its memory is not the window's.
        QProcess child;
        child.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--bare"), supplied, QString::number(rows), folder});
        if (!child.waitForFinished(-1) || child.exitCode() != 0)
            throw AppError(u"the bare load failed: "_qs +
                           QString::fromLocal8Bit(child.readAllStandardError()));
        const QStringList out = QString::fromLocal8Bit(child.readAllStandardOutput()).trimmed().split(u' ');
        Figures b{.cpu = out.value(0).toDouble(),
                  .wall = out.value(1).toDouble(),
                  .peak = out.value(2).toLong(),
                  .before = out.value(3).toLong(),
                  .counts = out.mid(4).join(u' ')};
        const Figures w = ThroughWindow(supplied, csv, folder + QStringLiteral("/window-%1").arg(rows));
        std::printf("%lld rows (%.0f MB), duplicates skipped:\n  %s\n  %s\n", static_cast<long long>(rows),
                    QFile(csv).size() / 1e6, qPrintable(Line("window", w)), qPrintable(Line("bare  ", b)));
        std::printf(
            "  window/bare CPU %.2fx (goal 1.2x%s), peak memory goal 1.5x, longest without events goal 50 "
            "ms\n",
            w.cpu / b.cpu, rows <= 100000 ? " and 3 s" : "");
    } catch (const AppError& error) {
        std::fprintf(stderr, "%s\n", qPrintable(error.Message()));
        return 1;
    }
    return 0;
}
