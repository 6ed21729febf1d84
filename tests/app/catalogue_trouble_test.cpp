// Starting on a catalogue in trouble, and the main window's commands when the catalogue refuses.
#include <QtTest>

#include "app/main_window.h"
#include "data/backup.h"
#include "data/title_totals.h"
#include "maintenance/advanced_settings.h"
#include "tests/support/catalogue_faults.h"
#include "tests/support/fixture.h"
#include "tests/support/main_window_driver.h"

namespace {
// Starts the main window on catalogues that are damaged, locked, read-only or hold quantities too
// large to add up, then checks what the user is told and what happens to the files. Typically a
// test fills a TestWorld, spoils its catalogue, calls StartMain and reads the outcome from the
// scripted dialogs, the widgets and the bytes on disk. Order matters: backups are taken before the
// damage, answers are queued before the action that asks for them, and a damage notice may arrive
// after StartMain has returned, so the tests wait for it.
const QString kEnd = u" - Il programma verrà ora terminato."_qs;

// A file that cannot be opened reads as an empty array, the same as a file with nothing in it.
QByteArray Read(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// With no row of that title the result is a null string, which equals neither "N" nor "Y", so a
// title that has vanished fails the comparison as well.
QString FlagOf(TestWorld& world, const QString& titolo) {
    Query q = world.Db().Prepare(u"SELECT Eliminato FROM Materiali WHERE Titolo=?"_qs);
    q.Bind(1, titolo);
    return q.Next() ? q.TextAt(0) : QString();
}

// The backup put back through "Avanzate ..." → "Recupera backup ...", as the user would.
void RestoreThroughAdvanced(TestWorld& world, TfrmMain& main, const QString& backup) {
    // The damage notice from the start is still recorded here; without clearing it, the check
    // below for no errors would fail.
    world.Dialogs().shown.clear();
    TfrmAvanzate advanced(main, &main);
    // Answers are taken in the order queued: the backup's path first, then the yes to the
    // confirmation. Both must be waiting before the click, which runs the whole restore before it
    // returns.
    world.Dialogs().answers.enqueue(backup);
    world.Dialogs().answers.enqueue(true);
    advanced.Button3->click();
    QCOMPARE(world.Dialogs().Errors(), QStringList());
    // Holds because the callers take the backup while "Salvato" is the one title in the catalogue.
    // A failed check here leaves this helper, not the test that called it.
    QCOMPARE(ListColumn(main, u"Titolo cd/dvd"_qs), QStringList{u"Salvato"_qs});
}

// Row numbers of the list match positions in the column read from it. The check comes first
// because a missing title would give index -1; its failure message lists the titles that were
// shown.
void SelectTitle(TfrmMain& main, const QString& titolo) {
    const QStringList titles = ListColumn(main, u"Titolo cd/dvd"_qs);
    QVERIFY2(titles.contains(titolo), qPrintable(titles.join(u',')));
    SelectRow(main, static_cast<int>(titles.indexOf(titolo)));
}
}  // namespace

// Qt Test runs the private slots in the order declared. A slot ending in _data fills a table for
// the slot of the same name, which then runs once per row. Each test builds its own TestWorld, so
// none depends on what an earlier one left.
class CatalogueTroubleStartTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void damageReportedAndWritesRefused_data();
    void damageReportedAndWritesRefused();
    void damagedOlderCatalogueOpensForRestore_data();
    void damagedOlderCatalogueOpensForRestore();
    void damagedPageReadAtStart_data();
    void damagedPageReadAtStart();
    void unreadableLayoutRestoredFromTheNotice_data();
    void unreadableLayoutRestoredFromTheNotice();
    void quantitiesPastWholeNumbers_data();
    void quantitiesPastWholeNumbers();
    void partialCopiesRemovedAtStart();
    void lockedCatalogueAtStart_data();
    void lockedCatalogueAtStart();
    void deleteTellsWhyItFailed_data();
    void deleteTellsWhyItFailed();
};

// The value in a row is the name DamageCatalogue takes to choose the damage.
// damagedOlderCatalogueOpensForRestore runs over the same rows, so a fault added here is tried in
// both tests.
void CatalogueTroubleStartTest::damageReportedAndWritesRefused_data() {
    QTest::addColumn<QString>("fault");
    QTest::newRow("cut short") << u"cut short"_qs;
    QTest::newRow("page of garbage") << u"page of garbage"_qs;
    QTest::newRow("identity counter spent") << u"identity counter spent"_qs;
}

void CatalogueTroubleStartTest::damageReportedAndWritesRefused() {
    QFETCH(QString, fault);
    TestWorld world;
    // The damage must be in the file before StartMain, since the start is what is being tested.
    DamageCatalogue(world, fault);
    auto main = StartMain();
    const MainWindowDriver ui(*main);
    QVERIFY(main->Started());
    QCOMPARE(ui.lvItems->rowCount(), 3);  // the first page as ever
    // QTRY_COMPARE keeps events running until the count is right or its time is up, because the
    // notice need not be there when StartMain returns.
    QTRY_COMPARE(world.Dialogs().Errors().size(), 1);
    const QString notice = world.Dialogs().Errors().first();
    QVERIFY2(notice.startsWith(u"Il database \""_qs + world.CatalogueFile() + u"\" è danneggiato ("_qs),
             qPrintable(notice));
    QVERIFY(
        notice.endsWith(u"). Ripristina una copia di sicurezza da \"Avanzate ...\": fino ad allora non "
                        "sarà possibile aggiungere, modificare o eliminare titoli."_qs));
    SelectTitle(*main, u"Due"_qs);
    ui.Button1->click();
    // The refused deletion adds a second error to the notice from the start, and its wording
    // differs: it speaks of the attempt, not of the file's path.
    QCOMPARE(world.Dialogs().Errors().size(), 2);
    QVERIFY2(world.Dialogs().Errors().last().startsWith(
                 u"Il database è danneggiato: ripristina una copia di sicurezza da \"Avanzate ...\" ("_qs),
             qPrintable(world.Dialogs().Errors().last()));
    // The window goes before the flag is read, so the check sees what was left in the file and not
    // something the window still held. "N" means the deletion changed nothing.
    main.reset();
    QCOMPARE(FlagOf(world, u"Due"_qs), u"N"_qs);
}

void CatalogueTroubleStartTest::damagedOlderCatalogueOpensForRestore_data() {
    damageReportedAndWritesRefused_data();
}

// A catalogue of an older version gets indexes and column types at start: when it is damaged,
// those writes are refused, and the program still opens so that a copy can be restored.
void CatalogueTroubleStartTest::damagedOlderCatalogueOpensForRestore() {
    QFETCH(QString, fault);
    TestWorld world;
    // The backup is made while "Salvato" is alone and the file is whole. After that the index is
    // dropped, which gives the start something to write, and the damage comes last because the
    // earlier steps need a working catalogue.
    AddTitle(world.Db(), {.titolo = u"Salvato"_qs});
    const QString backup = world.Folder() + u"Discarium_112025.mdbbak"_qs;
    BackupCatalogue(world.Db(), backup);
    world.Db().Exec(u"DROP INDEX MaterialiVoto"_qs);
    DamageCatalogue(world, fault);
    auto main = StartMain();
    QVERIFY(main->Started());
    QCOMPARE(world.Dialogs().Messages(), QStringList());
    // One row more than in damageReportedAndWritesRefused: "Salvato" plus the three titles seen
    // there.
    QCOMPARE(main->lvItems->rowCount(), 4);
    QTRY_COMPARE(world.Dialogs().Errors().size(), 1);
    QVERIFY2(world.Dialogs().Errors().first().contains(u"è danneggiato"_qs),
             qPrintable(world.Dialogs().Errors().first()));

    // The automatic backup at close would replace a sound copy with the damaged catalogue.
    const QByteArray sound = Read(backup);
    // The settings are put straight into the window and the backup is run by hand, so the refusal
    // can be checked while the window is still open. The target is the same file that is restored
    // further down, so overwriting it would spoil that step too.
    main->FAutoBackup = true;
    main->FBackupFile = backup;
    main->RunAutomaticBackup();
    QCOMPARE(Read(backup), sound);
    QVERIFY2(world.Dialogs().Errors().last().startsWith(u"Backup automatico non eseguito: "_qs),
             qPrintable(world.Dialogs().Errors().last()));

    // Works with the main window still open on the damaged file, and clears the errors gathered so
    // far.
    RestoreThroughAdvanced(world, *main, backup);
    QCOMPARE(world.Dialogs().Messages(),
             QStringList{u"Backup recuperato con successo. Premere Ok per chiudere il programma."_qs});
    // The damaged catalogue is kept as the safety copy.
    QVERIFY(QFileInfo::exists(world.Folder() + u"data/"_qs + SafetyCopyName(QDate::currentDate())));
}

// These faults sit in pages that the start reads for itself, unlike those of
// damageReportedAndWritesRefused, so fewer things are promised about the list shown.
void CatalogueTroubleStartTest::damagedPageReadAtStart_data() {
    QTest::addColumn<QString>("fault");
    QTest::newRow("a leaf of the titles") << u"leaf of the titles"_qs;
    QTest::newRow("a leaf of the loans' index") << u"leaf of the loans' index"_qs;
}

// The start itself reads the damaged page: the program still opens, so that a copy can be
// restored, and the damaged file is kept.
void CatalogueTroubleStartTest::damagedPageReadAtStart() {
    QFETCH(QString, fault);
    TestWorld world;
    AddTitle(world.Db(), {.titolo = u"Salvato"_qs});
    const QString backup = world.Folder() + u"Discarium_112025.mdbbak"_qs;
    BackupCatalogue(world.Db(), backup);
    DamageCatalogue(world, fault);
    // Taken after the damage and before the start, as the reference for the safety copy compared
    // at the end.
    const QByteArray damaged = Read(world.CatalogueFile());
    auto main = StartMain();
    QVERIFY(main->Started());
    // A message ending in kEnd would mean that the program gave up. Other messages are allowed
    // here, which is why the list is searched and not compared with an empty one.
    for (const QString& message : world.Dialogs().Messages())
        QVERIFY2(!message.endsWith(kEnd), qPrintable(message));
    QTRY_VERIFY(!world.Dialogs().Errors().isEmpty());
    QVERIFY2(world.Dialogs().Errors().first().contains(u"è danneggiato"_qs),
             qPrintable(world.Dialogs().Errors().first()));

    RestoreThroughAdvanced(world, *main, backup);
    // Page for page, damaged ones included; only the file's own header counts afresh.
    const QByteArray kept = Read(world.Folder() + u"data/"_qs + SafetyCopyName(QDate::currentDate()));
    // An SQLite file begins with a header of 100 bytes, which includes a change counter. Skipping
    // it leaves the first page's content and the pages after it to match exactly; the size is
    // compared first so that a shorter copy is reported as such.
    QCOMPARE(kept.size(), damaged.size());
    QVERIFY(kept.mid(100) == damaged.mid(100));
}

// Both answers to the notice are tried: yes goes on to restore the backup, no ends the program
// with the file untouched.
void CatalogueTroubleStartTest::unreadableLayoutRestoredFromTheNotice_data() {
    QTest::addColumn<bool>("restore");
    QTest::newRow("restored") << true;
    QTest::newRow("declined") << false;
}

// The list of tables itself is damaged: nothing opens, so the notice offers the backup.
void CatalogueTroubleStartTest::unreadableLayoutRestoredFromTheNotice() {
    QFETCH(bool, restore);
    TestWorld world;
    // "Salvato" is in the backup and "Dopo" is added after it, so a list showing "Salvato" alone
    // proves that the backup was opened and not the old catalogue. The connection is closed before
    // the file is overwritten underneath it.
    AddTitle(world.Db(), {.titolo = u"Salvato"_qs});
    const QString backup = world.Folder() + u"Discarium_112025.mdbbak"_qs;
    BackupCatalogue(world.Db(), backup);
    AddTitle(world.Db(), {.titolo = u"Dopo"_qs});
    world.CloseDb();
    {
        // The block ends the life of this QFile, which flushes and closes it before the bytes are
        // read back. Writing starts at 100, just past SQLite's header: the file still looks like a
        // database, but the list of tables on its first page is gone.
        QFile file(world.CatalogueFile());
        QVERIFY(file.open(QIODevice::ReadWrite) && file.seek(100));
        QByteArray garbage(3000, '\0');
        // A fixed formula gives the same garbage on every run: 13 for i = 0, 151 for i = 1 (7932 %
        // 251), 38 for i = 2, and never more than 250.
        for (int i = 0; i < garbage.size(); ++i) garbage[i] = char((i * 7919 + 13) % 251);
        file.write(garbage);
    }
    const QByteArray damaged = Read(world.CatalogueFile());
    world.Dialogs().answers.enqueue(restore);
    // The file is asked for just after a yes; after a no, a second answer would stay in the queue.
    if (restore) world.Dialogs().answers.enqueue(backup);
    auto main = StartMain();
    const QString kept = world.Folder() + u"data/"_qs + SafetyCopyName(QDate::currentDate());
    // The question comes during StartMain, so it is looked for at the head of what was recorded,
    // ahead of any later message.
    const QList<ScriptedDialogs::Shown> shown = world.Dialogs().shown;
    QVERIFY(!shown.isEmpty());
    QCOMPARE(shown.first().kind, ScriptedDialogs::Kind::YesNo);
    QVERIFY2(
        shown.first().text.startsWith(u"Il database \""_qs + world.CatalogueFile() + u"\" è danneggiato"_qs),
        qPrintable(shown.first().text));
    QVERIFY(shown.first().text.endsWith(u"Il database danneggiato sarà conservato come \""_qs + kept +
                                        u"\"."_qs));
    // Declining leaves a window object that has not started, so nothing of its list may be checked
    // on that path.
    QCOMPARE(main->Started(), restore);
    if (!restore) {
        QVERIFY(world.Dialogs().Messages().last().endsWith(kEnd));
        QCOMPARE(Read(world.CatalogueFile()), damaged);
        return;
    }
    // Unlike the restore from "Avanzate ...", this one does not ask for the program to be closed:
    // the start goes on with the restored catalogue.
    QCOMPARE(world.Dialogs().Messages(), QStringList{u"Backup recuperato con successo."_qs});
    QCOMPARE(ListColumn(*main, u"Titolo cd/dvd"_qs), QStringList{u"Salvato"_qs});
    // Here the copy equals the damaged file from the first byte, header included.
    QCOMPARE(Read(kept), damaged);
}

// The totals are either already stored when the program starts or have to be counted then; both
// ways must survive the overflow and say the same.
void CatalogueTroubleStartTest::quantitiesPastWholeNumbers_data() {
    QTest::addColumn<bool>("keptTotals");
    QTest::newRow("totals kept") << true;
    QTest::newRow("totals counted at start") << false;
}

// Another program may store quantities whose sum no whole number holds.
void CatalogueTroubleStartTest::quantitiesPastWholeNumbers() {
    QFETCH(bool, keptTotals);
    TestWorld world;
    // 9223372036854775807 is the largest signed 64-bit integer, so adding these 2 discs already
    // passes the limit.
    AddTitle(world.Db(), {.titolo = u"Piccolo"_qs, .quantita = 2});
    world.Db().Exec(
        u"INSERT INTO Materiali (Titolo, Tipo, Quantita, Eliminato) VALUES ('Enorme', 1, 9223372036854775807, 'N')"_qs);
    // Text where a number belongs counts as no discs, and is never the one blamed.
    world.Db().Exec(
        u"INSERT INTO Materiali (Titolo, Tipo, Quantita, Eliminato) VALUES ('Parole', 1, 'dieci', 'N')"_qs);
    if (!keptTotals) DropTitleTotals(world.Db());
    world.CloseDb();
    auto main = StartMain();
    const MainWindowDriver ui(*main);
    QVERIFY(main->Started());
    QCOMPARE(ui.lvItems->rowCount(), 3);
    // The number of titles is still known, so it is shown; the total of discs and the average that
    // depends on it become a dash.
    QCOMPARE(ui.lbltotaltitle->text(), u"3"_qs);
    QCOMPARE(ui.lblTotalCount->text(), u"—"_qs);
    QCOMPARE(ui.lblmedia->text(), u"—"_qs);
    const QString said =
        u"Il numero totale di cd/dvd è troppo grande per essere mostrato: il titolo \"Enorme\" ha "
        "quantità 9223372036854775807. Correggila con \"Modifica ...\"."_qs;
    QCOMPARE(world.Dialogs().Errors(), QStringList{said});
    QCOMPARE(ui.lblTotalCount->toolTip(), said);
    // Said once, not at every page.
    ui.SpeedButton2->click();
    QCOMPARE(world.Dialogs().Errors().size(), 1);
    // Mended, the totals are right at once, and kept as whole numbers again from the next start.
    main->cntData().Exec(u"UPDATE Materiali SET Quantita = 1 WHERE Titolo = 'Enorme'"_qs);
    // Now 2 + 1 + 0 = 3, the last being the title whose quantity is text.
    ui.SpeedButton2->click();
    QCOMPARE(ui.lblTotalCount->text(), u"3"_qs);
    // The first window is destroyed before the second starts. Assigning directly would build the
    // new one while the old still had the catalogue open.
    main.reset();
    main = StartMain();
    QCOMPARE(MainWindowDriver(*main).lblTotalCount->text(), u"3"_qs);
    // One distinct type over the whole table, and that one integer, shows that no row was left
    // holding a total of another kind.
    Query kinds = world.Db().Prepare(u"SELECT DISTINCT typeof(Supporti) FROM MaterialiTotali"_qs);
    QVERIFY(kinds.Next());
    QCOMPARE(kinds.TextAt(0), u"integer"_qs);
    QVERIFY(!kinds.Next());
}

void CatalogueTroubleStartTest::partialCopiesRemovedAtStart() {
    TestWorld world;
    const QString data = world.Folder() + u"data/"_qs;
    const QStringList left = {data + u"Discarium.mdb.parziale-0badc0de"_qs,
                              data + u"cover.parziale-00c0ffee"_qs};
    // The temporary QFile creates an empty file and closes it at the end of the statement.
    QFile(left[0]).open(QIODevice::WriteOnly);
    // The cover copy is a folder with a picture in it, so removing it has to take the contents
    // along.
    QDir().mkpath(left[1]);
    QFile(left[1] + u"/1.jpg"_qs).open(QIODevice::WriteOnly);
    // Names alike, contents a user's own.
    const QStringList kept = {data + u"mio_file.txt.parziale-00000000"_qs,
                              data + u"foto.parziale-0badc0de"_qs,
                              data + u"Vecchio.mdb.parziale-00000001"_qs};
    {
        QFile mine(kept[0]);
        // The counts 9 and 15 are the lengths of the texts written here and below; a short write
        // would leave a different file from the one meant.
        QVERIFY(mine.open(QIODevice::WriteOnly) && mine.write("testo mio") == 9);
    }
    QDir().mkpath(kept[1]);
    QFile(kept[1] + u"/1.jpg"_qs).open(QIODevice::WriteOnly);
    {
        QFile mine(kept[2]);
        QVERIFY(mine.open(QIODevice::WriteOnly) && mine.write("Standard Jet DB") == 15);
    }
    auto main = StartMain();
    QVERIFY(main->Started());
    for (const QString& path : left) QVERIFY2(!QFileInfo::exists(path), qPrintable(path));
    for (const QString& path : kept) QVERIFY2(QFileInfo::exists(path), qPrintable(path));
}

// An exclusive lock keeps readers out, so the start fails; a write in progress still lets others
// read, so the program opens.
void CatalogueTroubleStartTest::lockedCatalogueAtStart_data() {
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("started");
    QTest::newRow("exclusive lock") << u"exclusive"_qs << false;
    QTest::newRow("write in progress") << u"writing"_qs << true;
}

void CatalogueTroubleStartTest::lockedCatalogueAtStart() {
    QFETCH(QString, how);
    QFETCH(bool, started);
    TestWorld world;
    // The result must stay in a variable: the lock has to last through the start.
    const auto other = HoldLock(world.CatalogueFile(), how);
    auto main = StartMain();
    QCOMPARE(main->Started(), started);
    // The part in brackets is SQLite's own error text, and kEnd marks that the program closes.
    const QStringList expected{
        u"Il database \""_qs + world.CatalogueFile() +
        u"\" è in uso da un altro programma: chiudi l'altro programma e avvia di nuovo "
        "Discarium (database is locked)"_qs +
        kEnd};
    QCOMPARE(world.Dialogs().Messages(), started ? QStringList() : expected);
}

// Each row pairs a fault with the full message expected, advice first and SQLite's own words in
// brackets.
void CatalogueTroubleStartTest::deleteTellsWhyItFailed_data() {
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QString>("error");
    QTest::newRow("in use by another program")
        << u"in use"_qs
        << u"Il database è in uso da un altro programma: chiudi l'altro programma e riprova (database is "
           "locked)"_qs;
    QTest::newRow("read-only")
        << u"read-only"_qs
        << u"Il database è di sola lettura: controlla i permessi del file e della sua cartella (attempt to "
           "write a readonly database)"_qs;
}

void CatalogueTroubleStartTest::deleteTellsWhyItFailed() {
    QFETCH(QString, fault);
    QFETCH(QString, error);
    TestWorld world;
    AddTitle(world.Db(), {.titolo = u"Uno"_qs});
    world.CloseDb();
    auto main = StartMain();
    const MainWindowDriver ui(*main);
    QVERIFY(main->Started());
    // The damage check ends before the other program takes its lock.
    main->cntData().Exec(u"DELETE FROM Tipi WHERE 0"_qs);
    // Declared outside the branch so that the lock lasts until after the click; it stays empty in
    // the read-only case.
    std::unique_ptr<Database> other;
    // The read-only case needs no change of file permissions: with query_only set, SQLite refuses
    // writes on the window's own connection with the error it gives for a read-only file.
    if (fault == u"in use"_qs)
        other = HoldLock(world.CatalogueFile(), u"writing"_qs);
    else
        main->cntData().Exec(u"PRAGMA query_only = 1"_qs);
    SelectTitle(*main, u"Uno"_qs);
    ui.Button1->click();
    // Comparing the whole list also shows that the failure is reported once.
    QCOMPARE(world.Dialogs().Errors(), QStringList{error});
    QCOMPARE(ListColumn(*main, u"Titolo cd/dvd"_qs), QStringList{u"Uno"_qs});
}

QTEST_MAIN(CatalogueTroubleStartTest)
#include "catalogue_trouble_test.moc"
