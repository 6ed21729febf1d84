// Fills a copy of the supplied catalogue with N varied titles, some deleted, some lent. One title
// in 1,000 holds the word "Rarità" and one in 10 the word "Comune", for the search benchmark;
// one title in 100 is out on loan, and one in 300 was lent and returned.
// usage: generate_catalogue <supplied Discarium.mdb> <target Discarium.mdb> <titles>
#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QStringList>
#include <cstdio>
#include <random>

#include "common/app_error.h"
#include "data/catalogue_preparation.h"
#include "data/database.h"
#include "data/search_index.h"
#include "data/title_totals.h"

namespace {
// Copies the supplied catalogue over the target, strips its indexes, search index and title
// totals, fills it inside one transaction, then has PrepareCatalogue and ANALYZE finish it. Every
// varying value comes from one seeded generator, so the order of the draws is part of the result.
// An AppError ends the run with code 1 and can leave a partly filled target, which the next run
// replaces.
const QStringList kWords = {
    u"Amore"_qs,    u"Notte"_qs,  u"città"_qs,    u"Mare"_qs, u"Sole"_qs,   u"Luna"_qs,    u"Viaggio"_qs,
    u"Canzoni"_qs,  u"Live"_qs,   u"Greatest"_qs, u"Hits"_qs, u"Època"_qs,  u"Blue"_qs,    u"Dark"_qs,
    u"Side"_qs,     u"Öl"_qs,     u"strada"_qs,   u"Zero"_qs, u"Winter"_qs, u"Ritorno"_qs, u"Quartetto"_qs,
    u"Sinfonia"_qs, u"n. 5"_qs,   u"\"Best\""_qs, u"50%"_qs,  u"Ärzte"_qs,  u"Xenon"_qs,   u"Jazz"_qs,
    u"Kind"_qs,     u"Yellow"_qs, u"ünd"_qs,      u"Île"_qs};
}

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc != 4) {
        std::fprintf(stderr, "usage: generate_catalogue supplied.mdb target.mdb titles\n");
        return 2;
    }
    const QString target = QString::fromLocal8Bit(argv[2]);
    // Text that is not a number gives 0, and the loop then adds no titles.
    const qint64 count = QByteArray(argv[3]).toLongLong();
    // QFile::copy refuses to overwrite, so an earlier target has to go first.
    QFile::remove(target);
    if (!QFile::copy(QString::fromLocal8Bit(argv[1]), target)) return 1;
    // The copy takes over the source's permissions; a read-only original would otherwise give a
    // target that cannot be filled.
    QFile(target).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    try {
        auto db = Database::Open(target);
        db->Exec(u"PRAGMA journal_mode=OFF; PRAGMA synchronous=OFF;"_qs);
        // Indexes are built once at the end: faster than keeping them up to date row by row.
        QStringList indexes;
        {
            // Indexes without SQL text are SQLite's own, behind UNIQUE or PRIMARY KEY, and cannot
            // be dropped. The names are collected first so that no query is still reading when the
            // drops run.
            Query q =
                db->Prepare(u"SELECT name FROM sqlite_master WHERE type='index' AND sql IS NOT NULL"_qs);
            while (q.Next()) indexes.append(q.TextAt(0));
        }
        for (const QString& index : indexes) db->Exec(u"DROP INDEX \""_qs + index + u'"');
        DropSearchIndex(*db);
        DropTitleTotals(*db);
        db->ClearStatementCache();
        db->Exec(u"INSERT INTO Tipi (Descrizione, Ordine, Eliminato) VALUES ('Vinile', 6, 'Y')"_qs);
        std::mt19937_64 random(20261215);
        // Gives 0 to n - 1; n must be above zero.
        auto pick = [&](qint64 n) { return static_cast<qint64>(random() % static_cast<quint64>(n)); };
        Transaction transaction(*db);
        // The loans below draw recipients from 1 to 200, so this count and that range must change
        // together.
        for (int r = 0; r < 200; ++r)
            db->Append(u"Destinatari"_qs, {{u"Nome"_qs, u"Amico %1"_qs.arg(r)}, {u"Eliminato"_qs, u"N"_qs}});
        Query insert = db->Prepare(
            u"INSERT INTO Materiali (Titolo, Tipo, Quantita, Marcatore, Numerazione, DataInserimento, Voto, "
            u"Nota, "
            "Copertina, Eliminato) VALUES (?,?,?,?,?,?,?,?,?,?)"_qs);
        Query loan = db->Prepare(
            u"INSERT INTO Promemoria (Materiale, Destinatario, Quantita, DataInserimento, Eliminato) "
            "VALUES (?,?,?,?,?)"_qs);
        const QDateTime start(QDate(2003, 1, 1), QTime(0, 0));
        for (qint64 i = 0; i < count; ++i) {
            QString title = kWords[pick(kWords.size())];
            // Runs one to four times: a draw of 2 adds three words, making four in all.
            for (qint64 w = pick(4); w >= 0; --w) title += u' ' + kWords[pick(kWords.size())];
            // Remainders 7 and 3 keep the two search words on separate titles: 1007 gets the
            // first, 1013 the second.
            if (i % 1000 == 7) title += u" Rarità"_qs;
            if (i % 10 == 3) title += u" Comune"_qs;
            title += u' ' + QString::number(i);
            const qint64 quantity = 1 + pick(3);
            // Each title has its own ten-minute slot, so dates rise with i: title 144 falls on the
            // second day.
            insert.BindAll(
                {title, 1 + pick(6), quantity, u"Scaffale %1"_qs.arg(QChar(char16_t(u'A' + pick(26)))),
                 u"%1-%2"_qs.arg(pick(100)).arg(i), start.addSecs(i * 600 + pick(600)),
                 pick(5) == 0 ? QVariant(-0.01) : QVariant(pick(11)), pick(10) == 0 ? u"nota"_qs : QString(),
                 pick(20) == 0 ? u".jpg"_qs : QString(), pick(20) == 0 ? u"Y"_qs : u"N"_qs});
            insert.Run();
            const qint64 id = db->LastInsertId();
            // The id was read before this insert, which would change the last one. The two draws
            // are independent, so a title can get both loans.
            if (pick(100) == 0) loan.BindAll({id, 1 + pick(200), 1, start.addSecs(i * 600), u"N"_qs}).Run();
            if (pick(300) == 0) loan.BindAll({id, 1 + pick(200), 1, start.addSecs(i * 600), u"Y"_qs}).Run();
        }
        transaction.Commit();
        PrepareCatalogue(*db);
        // Runs last because ANALYZE gathers its statistics from the indexes and rows present.
        db->Exec(u"ANALYZE"_qs);
    } catch (const AppError& error) {
        std::fprintf(stderr, "generate_catalogue: %s\n", qPrintable(error.Message()));
        return 1;
    }
    return 0;
}
