// The totals the catalogue keeps stay equal to a count of the titles through every kind of change,
// by this program or another one, and the list sees another program's changes.
#include <QtTest>

#include "data/title_totals.h"
#include "data/titles.h"
#include "tests/support/fixture.h"

namespace {
// The reference value, counted afresh from the table. Without a type it takes in titles whose Tipo
// is NULL; a title whose Eliminato is NULL equals neither flag and is counted under neither. SUM
// over no rows gives NULL, which COALESCE turns into 0.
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

// Compares the kept totals with a fresh count for both flags, each with no type and with types 1,
// 2 and 4: eight pairs. Totals that are absent fail the check before they are dereferenced. A
// failure returns from this helper, not from the test that called it.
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
    void massRemovalKeepsEverythingRight_data();
    void massRemovalKeepsEverythingRight();
};

// Every step changes the titles in a different way and then compares all the totals again. The
// steps build on one another, so their order matters.
void TitleTotalsTest::keptThroughEveryChange() {
    TestWorld world;
    Database& db = world.Db();
    QVERIFY(HasTitleTotals(db));
    VerifyKeptEqualsCounted(db, "empty");
    const qint64 a = AddTitle(db, {.titolo = u"A"_qs, .tipo = 1, .quantita = 3});
    AddTitle(db, {.titolo = u"B"_qs, .tipo = 2, .quantita = 2});
    AddTitle(db, {.titolo = u"C"_qs, .tipo = 4, .quantita = 1, .eliminato = u"Y"_qs});
    // Written in plain SQL to get NULLs in. 'senza tipo' counts in the total of all types but in
    // no single type, and 'senza flag' counts nowhere. Titles not deleted are now A, B and 'senza
    // tipo': 3 titles and 3 + 2 + 5 = 10 media.
    db.Exec(
        u"INSERT INTO Materiali (Titolo, Tipo, Quantita, Eliminato) VALUES ('senza tipo', NULL, 5, 'N'), "
        "('senza flag', 1, 7, NULL)"_qs);
    VerifyKeptEqualsCounted(db, "added");
    TitleRecord record = *LoadTitleById(db, a);
    // Type and quantity change in one save, so the old values must leave type 1 and the new ones
    // enter type 2: A's 6 and B's 2 make 8 media there.
    record.tipo = 2;
    record.quantita = 6;
    SaveTitleRecord(db, record);
    VerifyKeptEqualsCounted(db, "type and quantity edited");
    SetTitleFlag(db, a, DeletedFlag::Yes);
    VerifyKeptEqualsCounted(db, "deleted");
    SetTitleFlag(db, a, DeletedFlag::No);
    VerifyKeptEqualsCounted(db, "restored");
    // One statement moves several titles to type 4. The other brings 'senza flag', so far in no
    // total, into the titles not deleted with its 7 media.
    db.Exec(
        u"UPDATE Materiali SET Tipo = 4 WHERE Tipo = 2; UPDATE Materiali SET Eliminato = 'N' WHERE Eliminato "
        "IS NULL"_qs);
    VerifyKeptEqualsCounted(db, "many at once");
    {
        // Left uncommitted, so the closing brace rolls the title back, and the totals must go back
        // with it.
        Transaction undone(db);
        AddTitle(db, {.titolo = u"annullato"_qs, .quantita = 9});
    }
    VerifyKeptEqualsCounted(db, "rolled back");
    {
        // A second connection to the same file stands for the other program. It is closed at the
        // end of the block, before the totals are read again through the first one.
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
    // The same object is asked before and after the foreign insert, so a figure it kept from its
    // first answers would show up as stale.
    TitleQueries titles(db);
    QCOMPARE(titles.ViewTotals(DeletedFlag::No).titles, 1);
    QCOMPARE(titles.Count({.typeId = 1}), 1);
    {
        auto other = Database::Open(world.CatalogueFile());
        other->Exec(
            u"INSERT INTO Materiali (Titolo, Tipo, Quantita, Eliminato) VALUES ('altrui', 1, 2, 'N')"_qs);
    }
    QCOMPARE(titles.ViewTotals(DeletedFlag::No).titles, 2);
    // The 3 media of "A" plus the 2 of 'altrui'.
    QCOMPARE(titles.ViewTotals(DeletedFlag::No).media, 5);
    QCOMPARE(titles.Count({.typeId = 1}), 2);
    QCOMPARE(titles.Count({.typeId = 2}), 0);
}

// Of the four titles one is deleted, so the first case removes one row and the second removes
// three.
void TitleTotalsTest::massRemovalKeepsEverythingRight_data() {
    QTest::addColumn<bool>("removePresent");
    QTest::newRow("few, title by title") << false;
    QTest::newRow("most, indexes built again") << true;
}

// Removing a whole view leaves the same indexes and triggers, a sound file, a search index that
// finds what stays and not what went, and kept totals equal to a count.
void TitleTotalsTest::massRemovalKeepsEverythingRight() {
    QFETCH(bool, removePresent);
    TestWorld world;
    Database& db = world.Db();
    // Lists type and name of every object in the schema, sorted, so that an index, table or
    // trigger lost or left over shows as a difference between two calls.
    const auto names = [&] {
        QStringList found;
        Query q = db.Prepare(u"SELECT type || ' ' || name FROM sqlite_master ORDER BY 1"_qs);
        while (q.Next()) found.append(q.TextAt(0));
        return found;
    };
    // Asks the full-text table directly, past the program's own search, so leftovers in the index
    // cannot be hidden by a later check against the titles. The quotes make the key a phrase; it
    // must contain no quote itself.
    const auto searched = [&](const QString& key) {
        QList<qint64> ids;
        Query q =
            db.Prepare(u"SELECT rowid FROM MaterialiTesto WHERE MaterialiTesto MATCH ? ORDER BY rowid"_qs);
        q.Bind(1, u'"' + key + u'"');
        while (q.Next()) ids.append(q.IntAt(0));
        return ids;
    };
    const qint64 uno = AddTitle(db, {.titolo = u"Alfa Uno"_qs, .tipo = 1, .quantita = 2});
    AddTitle(db, {.titolo = u"Beta Due"_qs, .tipo = 2, .marcatore = u"Scaffale"_qs});
    AddTitle(db, {.titolo = u"Gamma Tre"_qs, .tipo = 4, .nota = u"Nota lunga"_qs});
    const qint64 delta =
        AddTitle(db, {.titolo = u"Delta"_qs, .tipo = 1, .quantita = 3, .eliminato = u"Y"_qs});
    // Taken before the removal, as the reference for the schema afterwards.
    const QStringList before = names();
    DeleteTitlesWithFlag(db, removePresent ? DeletedFlag::No : DeletedFlag::Yes);
    QCOMPARE(names(), before);
    {
        Query integrity = db.Prepare(u"PRAGMA integrity_check"_qs);
        QVERIFY(integrity.Next());
        QCOMPARE(integrity.TextAt(0), u"ok"_qs);
    }
    db.Exec(u"INSERT INTO MaterialiTesto(MaterialiTesto) VALUES('integrity-check')"_qs);
    VerifyKeptEqualsCounted(db, "removed");
    QCOMPARE(searched(u"lfa"_qs), removePresent ? QList<qint64>{} : QList<qint64>{uno});
    QCOMPARE(searched(u"elt"_qs), removePresent ? QList<qint64>{delta} : QList<qint64>{});
    // "Scaffale" is the marker of "Beta Due", so this shows that the other indexed columns are
    // cleared along with the title.
    QCOMPARE(searched(u"scaffale"_qs).size(), removePresent ? 0 : 1);
    // The triggers made again keep up with what comes next.
    const qint64 later = AddTitle(db, {.titolo = u"Epsilon"_qs, .tipo = 2});
    QCOMPARE(searched(u"psi"_qs), QList<qint64>{later});
    VerifyKeptEqualsCounted(db, "added after");
}

QTEST_GUILESS_MAIN(TitleTotalsTest)
#include "title_totals_test.moc"
