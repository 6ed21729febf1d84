// Opening catalogues: what is not ours is refused and left byte for byte as it was. Work on a
// connection of its own in another thread while this one keeps answering.
#include <QtTest>
#include <atomic>
#include <chrono>
#include <thread>

#include "common/app_error.h"
#include "data/titles.h"
#include "data/work_aside.h"
#include "tests/support/fixture.h"

// Checks the database layer against real files: what opening refuses, how statements and
// transactions behave, what the supplied tables look like, and how work runs on a second
// connection. Apart from the refusal test, which writes raw bytes into a folder of its own, each
// test builds a fresh TestWorld and works on its connection, so no rows pass from one test to the
// next. The tests of RunAside share TitlesIn, which counts titles through the calling thread's
// connection and so shows what the work left behind.
class DatabaseTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void refusesWhatIsNotACatalogue_data();
    void refusesWhatIsNotACatalogue();
    void statementsAreReusedAndNestable();
    void transactionIsAllOrNothing();
    void suppliedCatalogueLayout();
    void cachedTotalsSeeOtherConnections();
    void workAsideLetsThisThreadAnswer();
    void workAsideGuardedFailingOrInPlace();
};

void DatabaseTest::refusesWhatIsNotACatalogue_data() {
    QTest::addColumn<QByteArray>("content");
    QByteArray random(4096, '\0');
    // Deterministic filler, the same on every run: the bytes start 13, 151, 38 and repeat after
    // 251.
    for (int i = 0; i < random.size(); ++i) random[i] = char((i * 7919 + 13) % 251);
    QByteArray access(4096, '\0');
    access.replace(4, 15, "Standard Jet DB");
    // The explicit length of 16 keeps the closing zero byte, which a plain C string would drop.
    // The signature is therefore right and only what follows it is bad.
    QByteArray damaged("SQLite format 3\0", 16);
    damaged.append(QByteArray(200, '\xff'));
    QTest::newRow("random bytes") << random;
    QTest::newRow("access file") << access;
    // SQLite itself takes a zero-length file for a new, empty database, so this refusal has to
    // come from a check beyond SQLite's own.
    QTest::newRow("empty file") << QByteArray();
    QTest::newRow("damaged header") << damaged;
}

void DatabaseTest::refusesWhatIsNotACatalogue() {
    QFETCH(QByteArray, content);
    QTemporaryDir dir;
    const QString path = dir.filePath(u"Discarium.mdb"_qs);
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
    file.close();
    // Stays empty if Open does not throw, and the check on the wording then fails.
    QString message;
    try {
        Database::Open(path);
    } catch (const AppError& error) {
        message = error.Message();
    }
    QVERIFY2(message.contains(u"non è un database di Discarium"_qs), qPrintable(message));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), content);
    // No journal or other side file may be left next to the refused one.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{u"Discarium.mdb"_qs});
}

void DatabaseTest::statementsAreReusedAndNestable() {
    TestWorld world;
    AddTitle(world.Db(), {.titolo = u"a"_qs});
    AddTitle(world.Db(), {.titolo = u"b"_qs});
    const QString sql = u"SELECT Titolo FROM Materiali ORDER BY Titolo COLLATE JET"_qs;
    QStringList pairs;
    Query outer = world.Db().Prepare(sql);
    while (outer.Next()) {
        // The inner walk must not restart or move the outer one. With titles a and b the outer row
        // stays on a while the inner yields a and b, then moves to b, giving aa, ab, ba, bb.
        Query inner = world.Db().Prepare(sql);  // same text while the first is being walked
        while (inner.Next()) pairs.append(outer.TextAt(0) + inner.TextAt(0));
    }
    QCOMPARE(pairs, (QStringList{u"aa"_qs, u"ab"_qs, u"ba"_qs, u"bb"_qs}));
}

void DatabaseTest::transactionIsAllOrNothing() {
    TestWorld world;
    try {
        // Leaving the block by the exception skips Commit, so the destructor has to undo the
        // first, valid insert. Were the second insert accepted, Commit would run and the final
        // count of 0 would fail.
        Transaction transaction(world.Db());
        AddTitle(world.Db(), {.titolo = u"uno"_qs});
        world.Db().Exec(u"INSERT INTO Materiali (Titolo) VALUES ('senza quantità')"_qs);  // NOT NULL fails
        transaction.Commit();
    } catch (const AppError& error) {
        QVERIFY(error.Message().contains(u"NOT NULL"_qs));
    }
    QCOMPARE(world.Db().Prepare(u"SELECT * FROM Materiali"_qs).RowCount(), 0);
}

void DatabaseTest::suppliedCatalogueLayout() {
    TestWorld world;
    QCOMPARE(world.Db().ColumnNames(u"Materiali"_qs).size(), 11);
    QCOMPARE(world.Db().ColumnNames(u"Tipi"_qs).size(), 4);
    QCOMPARE(world.Db().ColumnNames(u"Promemoria"_qs).size(), 6);
    QCOMPARE(world.Db().ColumnNames(u"Destinatari"_qs).size(), 8);
    QCOMPARE(world.Db().Prepare(u"SELECT * FROM Materiali"_qs).RowCount(), 0);
    QVERIFY(world.Db().Prepare(u"SELECT * FROM Tipi WHERE Eliminato='N'"_qs).RowCount() >= 4);
    world.Db().Exec(u"INSERT INTO Tipi (Descrizione, Ordine) VALUES ('Blu-ray', 9)"_qs);
    // The query names no collation, so finding "Blu-ray" by "BLU-RAY" shows that the column itself
    // compares without regard to case. Eliminato was left out of the insert and must come from its
    // default.
    Query q = world.Db().Prepare(u"SELECT Eliminato FROM Tipi WHERE Descrizione=?"_qs);
    q.Bind(1, u"BLU-RAY"_qs);
    QVERIFY(q.Next());
    QCOMPARE(q.TextAt(0), u"N"_qs);
    // An unknown table has to throw; an empty list of columns would not do.
    bool failed = false;
    try {
        world.Db().ColumnNames(u"Mancante"_qs);
    } catch (const AppError&) {
        failed = true;
    }
    QVERIFY(failed);
}

void DatabaseTest::cachedTotalsSeeOtherConnections() {
    TestWorld world;
    AddTitle(world.Db(), {.titolo = u"a"_qs, .quantita = 2});
    auto mine = Database::Open(world.CatalogueFile());
    TitleQueries titles(*mine);
    // These first reads give the totals a chance to be cached before the other connection writes.
    // Afterwards the media must go from 2 to 2 + 3 = 5 and the count from 1 to 2.
    QCOMPARE(titles.ViewTotals(DeletedFlag::No).media, qint64(2));
    QCOMPARE(titles.Count({}), qint64(1));
    AddTitle(world.Db(), {.titolo = u"b"_qs, .quantita = 3});  // another program adds a title
    QCOMPARE(titles.ViewTotals(DeletedFlag::No).media, qint64(5));
    QCOMPARE(titles.Count({}), qint64(2));
}

qint64 TitlesIn(Database& db) {
    Query q = db.Prepare(u"SELECT COUNT(*) FROM Materiali"_qs);
    // COUNT(*) gives a row even for an empty table, so -1 cannot be mistaken for "no titles".
    return q.Next() ? q.IntAt(0) : -1;
}

void DatabaseTest::workAsideLetsThisThreadAnswer() {
    TestWorld world;
    Database& db = world.Db();
    QCOMPARE(TitlesIn(db), qint64(0));  // a statement cached here, run before the work
    std::atomic<bool> answered = false;
    // Fires only once this thread's event loop runs, which here can happen only inside RunAside.
    QTimer::singleShot(0, [&] { answered = true; });
    const std::thread::id here = std::this_thread::get_id();
    bool aside = false;
    QStringList reports;
    RunAside(db, AsideAccess::Writes, QEventLoop::AllEvents, [&](Database& own, const SendBack& sendBack) {
        // A plain bool is enough because it is read only after RunAside has returned. The wait
        // below gives up after 5000 sleeps, so a loop that never runs fails the test instead of
        // hanging it.
        aside = &own != &db && std::this_thread::get_id() != here;
        // Held until this thread's loop has run its timer: it answers while the work goes on.
        for (int waited = 0; !answered && waited < 5000; ++waited)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        AddTitle(own, {.titolo = u"aside"_qs});
        // The number is captured by value because a closure may run after the loop has moved on.
        // All three must have run, in order, by the time RunAside returns.
        for (int i = 0; i < 3; ++i) sendBack([&reports, i] { reports.append(QString::number(i)); });
    });
    QVERIFY(aside);
    QVERIFY(answered);
    QCOMPARE(reports, (QStringList{u"0"_qs, u"1"_qs, u"2"_qs}));
    QCOMPARE(TitlesIn(db), qint64(1));

    // A layout changed aside is what this connection writes by afterwards: a whole-number column
    // added there rounds what is written here.
    AddType(db, u"Vinile"_qs, 5);
    // The type added just above makes this connection write to Tipi under the old layout, so any
    // column list it kept from then is out of date after this change.
    RunAside(db, AsideAccess::Writes, QEventLoop::AllEvents, [](Database& own, const SendBack&) {
        own.Exec(u"ALTER TABLE Tipi ADD COLUMN Scaffali INTEGER"_qs);
    });
    // SQLite would keep 2.5 as a real even in an INTEGER column, so reading 2 shows that Append
    // knew the new column and rounded the half to the even number.
    const qint64 id = db.Append(
        u"Tipi"_qs, {{u"Descrizione"_qs, u"Cassetta"_qs}, {u"Ordine"_qs, 6}, {u"Scaffali"_qs, 2.5}});
    Query shelves = db.Prepare(u"SELECT Scaffali FROM Tipi WHERE IDTipo=?"_qs);
    shelves.Bind(1, id);
    QVERIFY(shelves.Next());
    QCOMPARE(shelves.ValueAt(0), QVariant(qint64(2)));
}

void DatabaseTest::workAsideGuardedFailingOrInPlace() {
    TestWorld world;
    Database& db = world.Db();
    // The other connection's writes are refused as this one's are.
    db.GuardWrites([] { throw AppError(u"danneggiato"_qs); });
    QString failure;
    try {
        // The guard's error must come out of RunAside in the calling thread with its message
        // intact.
        RunAside(db, AsideAccess::Writes, QEventLoop::AllEvents,
                 [](Database& own, const SendBack&) { AddTitle(own, {}); });
    } catch (const AppError& error) {
        failure = error.Message();
    }
    QCOMPARE(failure, u"danneggiato"_qs);
    // An empty guard lifts the refusal; the write further down depends on it.
    db.GuardWrites({});
    QCOMPARE(TitlesIn(db), qint64(0));
    // Inside a transaction here the other connection could not write: the work runs on this one.
    Transaction transaction(db);
    Database* used = nullptr;
    int reported = 0;
    // The address tells which connection was handed over. Reports sent back must arrive in this
    // mode too.
    RunAside(db, AsideAccess::Writes, QEventLoop::AllEvents, [&](Database& own, const SendBack& sendBack) {
        used = &own;
        AddTitle(own, {});
        sendBack([&reported] { ++reported; });
    });
    transaction.Commit();
    QCOMPARE(used, &db);
    QCOMPARE(reported, 1);
    QCOMPARE(TitlesIn(db), qint64(1));
}

QTEST_MAIN(DatabaseTest)
#include "database_test.moc"
