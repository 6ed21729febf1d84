// Starting on a catalogue in trouble, and the main window's commands when the catalogue refuses.
#include <QtTest>

#include "app/main_window.h"
#include "tests/support/catalogue_faults.h"
#include "tests/support/fixture.h"
#include "tests/support/main_window_driver.h"

namespace {
const QString kEnd = u" - Il programma verrà ora terminato."_qs;

QString FlagOf(TestWorld& world, const QString& titolo) {
    Query q = world.Db().Prepare(u"SELECT Eliminato FROM Materiali WHERE Titolo=?"_qs);
    q.Bind(1, titolo);
    return q.Next() ? q.TextAt(0) : QString();
}

void SelectTitle(TfrmMain& main, const QString& titolo) {
    const QStringList titles = ListColumn(main, u"Titolo cd/dvd"_qs);
    QVERIFY2(titles.contains(titolo), qPrintable(titles.join(u',')));
    SelectRow(main, static_cast<int>(titles.indexOf(titolo)));
}
}  // namespace

class CatalogueTroubleStartTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void damageReportedAndWritesRefused_data();
    void damageReportedAndWritesRefused();
    void lockedCatalogueAtStart_data();
    void lockedCatalogueAtStart();
    void deleteTellsWhyItFailed_data();
    void deleteTellsWhyItFailed();
};

void CatalogueTroubleStartTest::damageReportedAndWritesRefused_data() {
    QTest::addColumn<QString>("fault");
    QTest::newRow("cut short") << u"cut short"_qs;
    QTest::newRow("page of garbage") << u"page of garbage"_qs;
    QTest::newRow("identity counter spent") << u"identity counter spent"_qs;
}

void CatalogueTroubleStartTest::damageReportedAndWritesRefused() {
    QFETCH(QString, fault);
    TestWorld world;
    DamageCatalogue(world, fault);
    auto main = StartMain();
    QVERIFY(main->Started());
    QCOMPARE(main->lvItems->rowCount(), 3);  // the first page as ever
    QTRY_COMPARE(world.Dialogs().Errors().size(), 1);
    const QString notice = world.Dialogs().Errors().first();
    QVERIFY2(notice.startsWith(u"Il database \""_qs + world.CatalogueFile() + u"\" è danneggiato ("_qs),
             qPrintable(notice));
    QVERIFY(
        notice.endsWith(u"). Ripristina una copia di sicurezza da \"Avanzate ...\": fino ad allora non "
                        "sarà possibile aggiungere, modificare o eliminare titoli."_qs));
    SelectTitle(*main, u"Due"_qs);
    main->Button1Click();
    QCOMPARE(world.Dialogs().Errors().size(), 2);
    QVERIFY2(world.Dialogs().Errors().last().startsWith(
                 u"Il database è danneggiato: ripristina una copia di sicurezza da \"Avanzate ...\" ("_qs),
             qPrintable(world.Dialogs().Errors().last()));
    main.reset();
    QCOMPARE(FlagOf(world, u"Due"_qs), u"N"_qs);
}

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
    const auto other = HoldLock(world.CatalogueFile(), how);
    auto main = StartMain();
    QCOMPARE(main->Started(), started);
    const QStringList expected{
        u"Il database \""_qs + world.CatalogueFile() +
        u"\" è in uso da un altro programma: chiudi l'altro programma e avvia di nuovo "
        "Discarium (database is locked)"_qs +
        kEnd};
    QCOMPARE(world.Dialogs().Messages(), started ? QStringList() : expected);
}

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
    QVERIFY(main->Started());
    // The damage check ends before the other program takes its lock.
    main->cntData().Exec(u"DELETE FROM Tipi WHERE 0"_qs);
    std::unique_ptr<Database> other;
    if (fault == u"in use"_qs)
        other = HoldLock(world.CatalogueFile(), u"writing"_qs);
    else
        main->cntData().Exec(u"PRAGMA query_only = 1"_qs);
    SelectTitle(*main, u"Uno"_qs);
    main->Button1Click();
    QCOMPARE(world.Dialogs().Errors(), QStringList{error});
    QCOMPARE(ListColumn(*main, u"Titolo cd/dvd"_qs), QStringList{u"Uno"_qs});
}

QTEST_MAIN(CatalogueTroubleStartTest)
#include "catalogue_trouble_test.moc"
