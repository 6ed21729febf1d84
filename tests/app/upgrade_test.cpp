// Catalogues of older versions brought up to date at start, and what happens when that fails.
#include <QApplication>
#include <QLabel>
#include <QtTest>

#include "app/main_window.h"
#include "data/schema_upgrade.h"
#include "data/search_index.h"
#include "data/title_search.h"
#include "data/titles.h"
#include "tests/support/fixture.h"
#include "tests/support/main_window_driver.h"

namespace {
// Shown before an upgrade begins, and kDone after it succeeds. A failed upgrade shows this one and
// then an error.
const QString kOld =
    u"Il database attualmente in uso appartiene ad una precedente versione di Discarium ( 0.9 o inferiore). "
    u"Il "
    "programma ora provvederà all'aggiornamento del database alla versione attuale. Nessun dato verrà "
    "eliminato. "
    "Premere OK per continuare."_qs;
const QString kDone = u"Il database è stato correttamente aggiornato!"_qs;

// The tables as an old catalogue had them. Against the current layout Materiali lacks six columns,
// Promemoria lacks Quantita, and Destinatari lacks Contatto and TipoContatto; Tipi needs no
// change.
const QString kTipi =
    u"CREATE TABLE Tipi (IDTipo INTEGER PRIMARY KEY AUTOINCREMENT, Descrizione TEXT, Ordine INTEGER, "
    "Eliminato TEXT DEFAULT 'N'); INSERT INTO Tipi (Descrizione, Ordine) VALUES ('CD', 1);"_qs;
const QString kOldMateriali =
    u"CREATE TABLE Materiali (IDMateriale INTEGER PRIMARY KEY AUTOINCREMENT, Titolo TEXT, Tipo INTEGER, "
    "DataInserimento DATETIME, Eliminato TEXT);"_qs;
const QString kOldPromemoria =
    u"CREATE TABLE Promemoria (IDPromemoria INTEGER PRIMARY KEY AUTOINCREMENT, Materiale INTEGER, "
    "Destinatario INTEGER, DataInserimento DATETIME, Eliminato TEXT);"_qs;
const QString kOldDestinatari =
    u"CREATE TABLE Destinatari (IDDestinatario INTEGER PRIMARY KEY AUTOINCREMENT, Nome TEXT, Email TEXT, "
    "Indirizzo TEXT, Telefono TEXT, Eliminato TEXT);"_qs;

// Replaces the world's catalogue by one made from the statements.
void MakeCatalogue(TestWorld& world, const QString& sql) {
    // Closed first, since an open connection would hold on to the file that is about to be
    // removed.
    world.CloseDb();
    QFile::remove(world.CatalogueFile());
    auto db = Database::Create(world.CatalogueFile());
    db->Exec(sql);
}

// Asks the file through the world's own connection, so it tells what the program stored and not
// what it holds in memory.
QStringList Columns(TestWorld& world, const QString& table) {
    return world.Db().ColumnNames(table);
}
}  // namespace

// The upgrade runs inside StartMain, so each test prepares a catalogue, starts the program and
// then reads the dialogs and the tables. Texts and column counts are compared exactly, so a change
// of layout has to be followed here.
class UpgradeTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void oldCatalogueGetsEveryColumn();
    void onlyRecipientColumnsMissing();
    void oneColumnTooMany();
    void failedStepEndsAndLeavesCatalogueOpenable();
    void missingIndexesBuiltAtStartWithProgress();
    void memoNotesBecomeTextKeepingEveryValue_data();
    void memoNotesBecomeTextKeepingEveryValue();
};

void UpgradeTest::oldCatalogueGetsEveryColumn() {
    TestWorld world;
    // The numbers have gaps and one title is deleted, so an upgrade that counted from 1 or passed
    // over deleted titles would leave rows unfilled.
    MakeCatalogue(world,
                  kTipi + kOldMateriali + kOldPromemoria + kOldDestinatari +
                      u"INSERT INTO Materiali (IDMateriale, Titolo, Eliminato) VALUES (3, 'a', 'N'), "
                      "(17, 'b', 'N'), (40, 'c', 'Y');"
                      "INSERT INTO Promemoria (Materiale, Destinatario, Eliminato) VALUES (3, 1, 'N');"_qs);
    auto main = StartMain();
    QVERIFY(main->Started());
    QCOMPARE(world.Dialogs().Messages(), (QStringList{kOld, kDone}));
    // New columns come after the old ones, in the order in which the upgrade adds them.
    QCOMPARE(Columns(world, u"Materiali"_qs),
             (QStringList{u"IDMateriale"_qs, u"Titolo"_qs, u"Tipo"_qs, u"DataInserimento"_qs, u"Eliminato"_qs,
                          u"Marcatore"_qs, u"Copertina"_qs, u"Numerazione"_qs, u"Nota"_qs, u"Voto"_qs,
                          u"Quantita"_qs}));
    QCOMPARE(Columns(world, u"Promemoria"_qs).last(), u"Quantita"_qs);
    QCOMPARE(Columns(world, u"Destinatari"_qs).mid(6), (QStringList{u"Contatto"_qs, u"TipoContatto"_qs}));
    // Reads deleted titles too: all three must have received a quantity of 1.
    Query titles = world.Db().Prepare(u"SELECT Quantita FROM Materiali"_qs);
    int rows = 0;
    while (titles.Next()) {
        QCOMPARE(titles.IntAt(0), 1);
        ++rows;
    }
    QCOMPARE(rows, 3);
    Query loans = world.Db().Prepare(u"SELECT Quantita FROM Promemoria"_qs);
    QVERIFY(loans.Next());
    QCOMPARE(loans.IntAt(0), 1);
    // Title 40 is deleted, so two titles count, and at a quantity of 1 each the number of media is
    // 2 as well.
    QCOMPARE(main->lbltotaltitle->text(), u"2"_qs);
    QCOMPARE(main->lblTotalCount->text(), u"2"_qs);

    // The next start finds it current and says nothing.
    main.reset();
    // Dialogs pile up over both starts, so those of the first are dropped before the second is
    // judged.
    world.Dialogs().shown.clear();
    main = StartMain();
    QVERIFY(main->Started());
    QVERIFY(world.Dialogs().shown.isEmpty());
}

void UpgradeTest::onlyRecipientColumnsMissing() {
    TestWorld world;
    // Only this table goes back to its old form; the others stay as the current layout has them.
    world.Db().Exec(u"DROP TABLE Destinatari;"_qs + kOldDestinatari +
                    u"INSERT INTO Destinatari (Nome) VALUES ('Anna');"_qs);
    const QStringList items = Columns(world, u"Materiali"_qs);
    world.CloseDb();
    auto main = StartMain();
    QVERIFY(main->Started());
    QCOMPARE(world.Dialogs().Messages(), (QStringList{kOld, kDone}));
    // A table that is already current keeps its columns as they were, neither doubled nor
    // reordered.
    QCOMPARE(Columns(world, u"Materiali"_qs), items);
    QCOMPARE(Columns(world, u"Destinatari"_qs).size(), 8);
}

void UpgradeTest::oneColumnTooMany() {
    TestWorld world;
    world.Db().Exec(u"ALTER TABLE Materiali ADD Extra TEXT"_qs);
    world.CloseDb();
    // The surplus column is not removed: 11 columns and the extra one make 12 after each start.
    // The layout therefore differs again at the second start, and the same two messages return.
    for (int start = 0; start < 2; ++start) {
        world.Dialogs().shown.clear();
        auto main = StartMain();
        QVERIFY(main->Started());
        QCOMPARE(world.Dialogs().Messages(), (QStringList{kOld, kDone}));
        QCOMPARE(Columns(world, u"Materiali"_qs).size(), 12);
        world.CloseDb();
    }
}

void UpgradeTest::failedStepEndsAndLeavesCatalogueOpenable() {
    TestWorld world;
    // A view cannot be altered: the step for the loans fails after the titles were upgraded.
    MakeCatalogue(world,
                  kTipi + kOldMateriali + kOldDestinatari +
                      u"CREATE TABLE PromemoriaDati (IDPromemoria INTEGER PRIMARY KEY, Materiale INTEGER, "
                      "Destinatario INTEGER, DataInserimento DATETIME, Eliminato TEXT);"
                      "CREATE VIEW Promemoria AS SELECT * FROM PromemoriaDati;"_qs);
    auto main = StartMain();
    QVERIFY(!main->Started());
    // The announcement alone: the message of success must not follow a failed step.
    QCOMPARE(world.Dialogs().Messages(), QStringList{kOld});
    const QStringList errors = world.Dialogs().Errors();
    QCOMPARE(errors.size(), 1);
    QVERIFY(errors.first().startsWith(u"Si è verificato un errore nell'aggiornamento del database ("_qs));
    QVERIFY(errors.first().endsWith(u") . Il programma verrà terminato."_qs));
    main.reset();
    // What ran stays, and the catalogue still opens.
    QCOMPARE(Columns(world, u"Materiali"_qs).size(), 11);
    QCOMPARE(Columns(world, u"Destinatari"_qs).size(), 6);
}

void UpgradeTest::missingIndexesBuiltAtStartWithProgress() {
    TestWorld world;
    // One ordinary index is dropped besides the search index, which is why the splash counts "1 di
    // 1" for the first kind and shows percentages for the second.
    DropSearchIndex(world.Db());
    world.Db().Exec(u"DROP INDEX MaterialiTitolo"_qs);
    {
        // One transaction for all rows, as a commit for each of the 2500 would be far slower.
        Transaction adding(world.Db());
        // Every 500th title is a rare one: 0, 500, 1000, 1500 and 2000, the five that the search
        // must find.
        for (int i = 0; i < 2500; ++i)
            AddTitle(world.Db(), {.titolo = i % 500 == 0 ? u"Rarità %1"_qs.arg(i) : u"Titolo %1"_qs.arg(i)});
        adding.Commit();
    }
    world.CloseDb();
    // The splash's texts, read whenever the start lets events through.
    QStringList splashTexts;
    QTimer watch;
    // A timer of zero fires on each pass of the event loop, so it sees the splash whenever the
    // start processes events and takes no time otherwise.
    watch.setInterval(0);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        for (QWidget* top : QApplication::topLevelWidgets()) {
            const auto* text =
                top->objectName() == u"frmSplash"_qs ? top->findChild<QLabel*>(u"lbl"_qs) : nullptr;
            // Recorded on change only, so the list holds the sequence of texts and not one entry
            // for each tick.
            if (text && (splashTexts.isEmpty() || splashTexts.last() != text->text()))
                splashTexts.append(text->text());
        }
    });
    watch.start();
    auto main = StartMain();
    watch.stop();
    QVERIFY(main->Started());
    QVERIFY(world.Dialogs().shown.isEmpty());
    QVERIFY2(splashTexts.contains(u"Creazione indici (1 di 1) ..."_qs), qPrintable(splashTexts.join(u'|')));
    QVERIFY2(splashTexts.contains(u"Creazione indice di ricerca (100%) ..."_qs),
             qPrintable(splashTexts.join(u'|')));
    // SQLite's full-text search takes this insert as a command and stores nothing: it compares the
    // index with its contents and fails when they disagree.
    world.Db().Exec(u"INSERT INTO MaterialiTesto (MaterialiTesto) VALUES ('integrity-check')"_qs);
    SearchCriteria rare;
    // Capitals, the accented letter included, must find "Rarità" in its mixed case.
    rare.title = u"RARITÀ"_qs;
    // Asked first, because a plain scan of the table could also find the five and would prove
    // nothing about the index.
    QVERIFY(SearchUsesIndex(world.Db(), rare));
    Query found = SearchTitles(world.Db(), rare);
    int rows = 0;
    while (found.Next()) ++rows;
    QCOMPARE(rows, 5);

    // The splash may skip reports that come faster than it draws; the build reports between
    // batches all the same.
    DropSearchIndex(world.Db());
    QList<int> percents;
    // Called directly, without splash or event loop, so every report is received: more than one,
    // with 100 as the last.
    EnsureSearchIndex(world.Db(), [&](int percent) { percents.append(percent); });
    QVERIFY2(percents.size() > 1 && percents.last() == 100, qPrintable(QString::number(percents.size())));
}

// The same declaration in three spellings that SQLite accepts; the upgrade must recognise the
// column by each of them.
void UpgradeTest::memoNotesBecomeTextKeepingEveryValue_data() {
    QTest::addColumn<QString>("declared");
    QTest::newRow("plain") << u"Nota MEMO"_qs;
    QTest::newRow("bracketed") << u"[Nota] MEMO"_qs;
    QTest::newRow("quoted, small letters") << u"\"Nota\" memo"_qs;
}

// Notes declared MEMO stored text that looked like a number as that number.
void UpgradeTest::memoNotesBecomeTextKeepingEveryValue() {
    QFETCH(QString, declared);
    TestWorld world;
    Database& db = world.Db();
    QString layout;
    {
        Query q = db.Prepare(u"SELECT sql FROM sqlite_master WHERE name='Materiali'"_qs);
        QVERIFY(q.Next());
        layout = q.TextAt(0);
    }
    // Guards the replacement below, which would change nothing, without an error, if the layout
    // were worded differently.
    QVERIFY(layout.contains(u"Nota LONGTEXT"_qs));
    // As an earlier version made it, search index and totals included.
    db.Exec(u"PRAGMA writable_schema=ON"_qs);
    db.Prepare(u"UPDATE sqlite_master SET sql=? WHERE name='Materiali'"_qs)
        .Bind(1, QString(layout).replace(u"Nota LONGTEXT"_qs, declared))
        .Run();
    db.Exec(u"PRAGMA writable_schema=OFF"_qs);
    // An open connection keeps the declarations it has read, so the changed one takes effect with
    // the next. The reference db belongs to the closed connection and is not used from here on.
    world.CloseDb();
    // MEMO has none of the words by which SQLite knows a text column, so it is treated as numeric:
    // "007" is stored as 7, "1.50" as 1.5, and the twenty digits, too many for a 64-bit integer,
    // as a floating-point number. Plain words stay text.
    const QStringList notes = {u"007"_qs, u"1.50"_qs, u"testo"_qs, QString(), u"12345678901234567890"_qs};
    for (const QString& nota : notes)
        AddTitle(world.Db(), {.titolo = u"T "_qs + nota, .quantita = 3, .marcatore = u"M"_qs, .nota = nota});
    QStringList before;
    {
        Query q =
            world.Db().Prepare(u"SELECT typeof(Nota) || ':' || Nota FROM Materiali ORDER BY IDMateriale"_qs);
        while (q.Next()) before.append(q.TextAt(0));
    }
    QCOMPARE(before.first(), u"integer:7"_qs);  // the fault itself
    // The other columns of all rows in one text, taken before and after, so that a value lost or
    // moved to another row while the notes are converted would show.
    const QByteArray everythingElse =
        "SELECT group_concat(IDMateriale || Titolo || Tipo || Quantita || Marcatore || "
        "DataInserimento || Voto || Eliminato, '|') FROM Materiali";
    QString othersBefore;
    {
        Query q = world.Db().Prepare(QString::fromLatin1(everythingElse));
        QVERIFY(q.Next());
        othersBefore = q.TextAt(0);
    }
    world.CloseDb();

    auto main = StartMain();
    QVERIFY(main->Started());
    // Unlike missing columns, this conversion is made without asking or telling the user.
    QVERIFY(world.Dialogs().shown.isEmpty());
    {
        // The type is asked from the table itself, since converting the values without the
        // declaration would let the next number-like note be changed again.
        Query type =
            world.Db().Prepare(u"SELECT type FROM pragma_table_info('Materiali') WHERE name='Nota'"_qs);
        QVERIFY(type.Next());
        QCOMPARE(type.TextAt(0), u"LONGTEXT"_qs);
    }
    QStringList after;
    {
        Query q =
            world.Db().Prepare(u"SELECT typeof(Nota) || ':' || Nota FROM Materiali ORDER BY IDMateriale"_qs);
        while (q.Next()) after.append(q.TextAt(0));
    }
    // What was stored as a number reads as it did, now as text; the rest as before.
    QCOMPARE(after, (QStringList{u"text:7"_qs, u"text:1.5"_qs, before[2], before[3],
                                 u"text:1.23456789012346e+19"_qs}));
    {
        Query q = world.Db().Prepare(QString::fromLatin1(everythingElse));
        QVERIFY(q.Next());
        QCOMPARE(q.TextAt(0), othersBefore);
    }
    {
        // SQLite answers with a single row "ok" when the file's structure and its indexes agree.
        Query check = world.Db().Prepare(u"PRAGMA integrity_check"_qs);
        QVERIFY(check.Next());
        QCOMPARE(check.TextAt(0), u"ok"_qs);
    }
    // From now on a note is kept as typed, by the program and through any connection.
    AddTitle(main->cntData(), {.titolo = u"Nuovo"_qs, .nota = u"00042"_qs});
    QCOMPARE(LoadTitleRecord(world.Db(), u"Nuovo"_qs)->nota, u"00042"_qs);
}

QTEST_MAIN(UpgradeTest)
#include "upgrade_test.moc"
