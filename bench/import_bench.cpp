// Times the CSV import of N generated rows into a copy of the empty supplied catalogue: a
// spreadsheet-like file (semicolons, accents, quoted notes of two lines, six types one of them
// new) with duplicates skipped. Reports the time, the longest stretch between two progress calls
// (where the window takes input) and the peak memory.
// Usage: import_bench <supplied Discarium.mdb> <rows> [folder for the files]
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>

#include "bench/bench_support.h"
#include "common/app_error.h"
#include "data/database.h"
#include "data/title_import.h"

namespace {
const QStringList kWords = {u"Amore"_qs,   u"Notte"_qs,   u"città"_qs, u"Mare"_qs,    u"Sole"_qs, u"Luna"_qs,
                            u"Viaggio"_qs, u"Canzoni"_qs, u"Live"_qs,  u"Època"_qs,   u"Blue"_qs, u"Öl"_qs,
                            u"strada"_qs,  u"Île"_qs,     u"Jazz"_qs,  u"\"Best\""_qs};
const QStringList kTypes = {u"CD Audio"_qs,  u"cd dati"_qs,  u"CD MP3"_qs,
                            u"DVD Video"_qs, u"DVD Dati"_qs, u"Vinile"_qs};

void WriteRows(const QString& path, qint64 rows) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) throw AppError(file.errorString());
    file.write("Titolo;Formato;Quantit\xC3\xA0;Scaffale;Numero;Voto;Note;Data\r\n");
    QByteArray chunk;
    for (qint64 i = 0; i < rows; ++i) {
        const QString title = kWords[i % kWords.size()] + u' ' + kWords[(i / 7) % kWords.size()] +
                              QStringLiteral(" n. %1").arg(i);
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
}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "usage: import_bench supplied.mdb rows [folder]\n");
        return 2;
    }
    const qint64 rows = QByteArray(argv[2]).toLongLong();
    QTemporaryDir temporary;
    const QString folder = argc > 3 ? QString::fromLocal8Bit(argv[3]) : temporary.path();
    QTemporaryDir settings;
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settings.path());
    try {
        const QString csv = folder + QStringLiteral("/import-%1.csv").arg(rows);
        if (!QFile::exists(csv)) WriteRows(csv, rows);
        const QString target = folder + QStringLiteral("/import-%1.mdb").arg(rows);
        QFile::remove(target);
        if (!QFile::copy(QString::fromLocal8Bit(argv[1]), target)) throw AppError(u"copy failed"_qs);
        QFile(target).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        auto db = Database::Open(target);
        const long before = PeakKb();

        QElapsedTimer timer, sinceStep;
        timer.start();
        const CsvSource source = ExamineCsv(csv);
        ImportOptions options;
        options.file = csv;
        options.mapping = source.mapping;
        options.headerRow = source.headerRow;
        qint64 longest = 0, steps = 0;
        sinceStep.start();
        const ImportOutcome outcome = ImportTitles(*db, options, [&](qint64, qint64, const ImportOutcome&) {
            longest = std::max(longest, sinceStep.nsecsElapsed());
            ++steps;
            sinceStep.restart();
            return true;
        });
        const double seconds = timer.nsecsElapsed() / 1e9;
        std::printf(
            "%lld rows (%.0f MB): %lld imported, %lld refused, %lld types added in %.2f s; "
            "longest stretch between progress calls %.2f ms; peak memory %ld kB (%ld kB before)\n",
            static_cast<long long>(rows), QFile(csv).size() / 1e6, static_cast<long long>(outcome.imported),
            static_cast<long long>(outcome.refusedCount), static_cast<long long>(outcome.typesAdded), seconds,
            longest / 1e6, PeakKb(), before);
        db.reset();
        QFile::remove(target);
    } catch (const AppError& error) {
        std::fprintf(stderr, "%s\n", qPrintable(error.Message()));
        return 1;
    }
    return 0;
}
