// The totals the catalogue keeps stay equal to a count of the titles through every kind of change,
// by this program or another one, and the list sees another program's changes.
#include <QtTest>

#include "data/title_totals.h"
#include "data/titles.h"
#include "tests/support/fixture.h"

namespace {
TitleTotals Counted(Database& db, DeletedFlag flag, std::optional<qint64> type) {
    Query q = db.Prepare(
        type ? u"SELECT COUNT(*), COALESCE(SUM(Quantita), 0) FROM Materiali WHERE Eliminato = ? "
               "AND Tipo = ?"_qs
             : u"SELECT COUNT(*), COALESCE(SUM(Quantita), 0) FROM Materiali WHERE Eliminato = ?"_qs);
    q.Bind(1, flag);
    if (type) q.Bind(2, *type);
    TitleTotals totals;
    if (q.Next()) {
        totals.titles = q.IntAt(0);
        totals.media = q.IntAt(1);
    }
    return totals;
}

void VerifyKeptEqualsCounted(Database& db, const char* step) {
    for (const DeletedFlag flag : {DeletedFlag::No, DeletedFlag::Yes}) {
        for (const std::optional<qint64> type : {std::optional<qint64>(), std::optional<qint64>(1),
                                                 std::optional<qint64>(2), std::optional<qint64>(4)}) {
            const auto kept = KeptTitleTotals(db, flag, type);
            QVERIFY2(kept, step);
            const TitleTotals counted = Counted(db, flag, type);
            const QString where =
                QStringLiteral("%1: flag %2, type %3")
                    .arg(QLatin1StringView(step), StoredFlag(flag), type ? QString::number(*type) : u"-"_qs);
            QVERIFY2(kept->titles == counted.titles, qPrintable(where));
            QVERIFY2(kept->media == counted.media, qPrintable(where));
        }
    }
}
}  // namespace

class TitleTotalsTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void keptThroughEveryChange();
    void listSeesAnotherProgramsChange();
};

void TitleTotalsTest::keptThroughEveryChange() {
    TestWorld world;
    Database& db = world.Db();
    QVERIFY(HasTitleTotals(db));
    VerifyKeptEqualsCounted(db, "empty");
    const qint64 a = AddTitle(db, {.titolo = u"A"_qs, .tipo = 1, .quantita = 3});
    AddTitle(db, {.titolo = u"B"_qs, .tipo = 2, .quantita = 2});
    AddTitle(db, {.titolo = u"C"_qs, .tipo = 4, .quantita = 1, .eliminato = u"Y"_qs});
    db.Exec(
        u"INSERT INTO Materiali (Titolo, Tipo, Quantita, Eliminato) VALUES ('senza tipo', NULL, 5, 'N'), "
        "('senza flag', 1, 7, NULL)"_qs);
    VerifyKeptEqualsCounted(db, "added");
    TitleRecord record = *LoadTitleById(db, a);
    record.tipo = 2;
    record.quantita = 6;
    SaveTitleRecord(db, record);
    VerifyKeptEqualsCounted(db, "type and quantity edited");
    SetTitleFlag(db, a, DeletedFlag::Yes);
    VerifyKeptEqualsCounted(db, "deleted");
    SetTitleFlag(db, a, DeletedFlag::No);
    VerifyKeptEqualsCounted(db, "restored");
    db.Exec(
        u"UPDATE Materiali SET Tipo = 4 WHERE Tipo = 2; UPDATE Materiali SET Eliminato = 'N' WHERE Eliminato "
        "IS NULL"_qs);
    VerifyKeptEqualsCounted(db, "many at once");
    {
        Transaction undone(db);
        AddTitle(db, {.titolo = u"annullato"_qs, .quantita = 9});
    }
    VerifyKeptEqualsCounted(db, "rolled back");
    {
        auto other = Database::Open(world.CatalogueFile());
        other->Exec(
            u"INSERT INTO Materiali (Titolo, Tipo, Quantita, Eliminato) VALUES ('altrui', 1, 2, 'N')"_qs);
    }
    VerifyKeptEqualsCounted(db, "another program");
    SetTitleFlag(db, a, DeletedFlag::Yes);
    DeleteTitlesWithFlag(db, DeletedFlag::Yes);
    VerifyKeptEqualsCounted(db, "removed for good");
}

void TitleTotalsTest::listSeesAnotherProgramsChange() {
    TestWorld world;
    Database& db = world.Db();
    AddTitle(db, {.titolo = u"A"_qs, .tipo = 1, .quantita = 3});
    TitleQueries titles(db);
    QCOMPARE(titles.ViewTotals(DeletedFlag::No).titles, 1);
    QCOMPARE(titles.Count({.typeId = 1}), 1);
    {
        auto other = Database::Open(world.CatalogueFile());
        other->Exec(
            u"INSERT INTO Materiali (Titolo, Tipo, Quantita, Eliminato) VALUES ('altrui', 1, 2, 'N')"_qs);
    }
    QCOMPARE(titles.ViewTotals(DeletedFlag::No).titles, 2);
    QCOMPARE(titles.ViewTotals(DeletedFlag::No).media, 5);
    QCOMPARE(titles.Count({.typeId = 1}), 2);
    QCOMPARE(titles.Count({.typeId = 2}), 0);
}

QTEST_GUILESS_MAIN(TitleTotalsTest)
#include "title_totals_test.moc"
