// Starting the program: the catalogue found, checked and listed, or a clear message and an end.
#include <QtTest>

#include "app/main_window.h"
#include "tests/support/fixture.h"
#include "tests/support/main_window_driver.h"

namespace {
// Follows the reason in the messages that end the program, except for a missing catalogue, whose
// message stands without it.
const QString kEnd = u" - Il programma verrà ora terminato."_qs;

// A file that cannot be opened gives empty bytes, so a catalogue that vanished would compare
// unequal to its former contents.
QByteArray FileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
}  // namespace

// StartMain gives back a window even when the start fails. Started() tells the two cases apart,
// and the dialogs recorded by the TestWorld tell what the user was told.
class StartupTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void emptyCatalogueShowsEmptyFirstPage();
    void noCatalogueEnds();
    void notACatalogueEndsAndStaysUntouched();
    void missingTableEnds();
    void loansRegisterAtStart_data();
    void loansRegisterAtStart();
    void nullsEverywhereStillStart();
    void currentCatalogueIsNotRewritten();
};

void StartupTest::emptyCatalogueShowsEmptyFirstPage() {
    TestWorld world;
    auto main = StartMain();
    QVERIFY(main->Started());
    QCOMPARE(main->windowTitle(), u"Discarium v. 1.0"_qs);
    QVERIFY(main->minimumWidth() >= 750 && main->minimumHeight() >= 515);  // grown with the font
    QVERIFY(world.Dialogs().shown.isEmpty());
    QCOMPARE(main->lvItems->rowCount(), 0);
    // No titles still make one page, so the page box is not left empty.
    QCOMPARE(ComboEntries(main->cbPagina), QStringList{u"1"_qs});
    QCOMPARE(ComboEntries(main->cboIniziale), QStringList{u"---"_qs});
    QCOMPARE(ComboEntries(main->cboFilter).first(), u"------"_qs);
    QCOMPARE(main->cbKi->currentText(), u"Titolo"_qs);
    QCOMPARE(main->txtnum->text(), u"50"_qs);
    for (QLabel* label : {main->lblTotalCount, main->lbltotaltitle, main->lbltitel})
        QCOMPARE(label->text(), u"0"_qs);
    QCOMPARE(main->lblmedia->text(), u"0.0000"_qs);
    // Looked up by name among the main window's children: the splash must be gone once the start
    // is over.
    QVERIFY(main->findChildren<QWidget*>(u"frmSplash"_qs).isEmpty());
    QVERIFY(main->Button7->isEnabled());
    // With nothing listed these buttons have no title to work on, while Button7 stays usable.
    QVERIFY(!main->Button1->isEnabled() && !main->Button2->isEnabled() && !main->BitBtn1->isEnabled());
}

void StartupTest::noCatalogueEnds() {
    TestWorld world;
    // Removed before the start, which must report the missing file and not create a new one in
    // silence.
    QVERIFY(QFile::remove(world.CatalogueFile()));
    auto main = StartMain();
    QVERIFY(!main->Started());
    QCOMPARE(world.Dialogs().Messages(), QStringList{u"Database non trovato."_qs});
    QVERIFY(world.Dialogs().Errors().isEmpty());
}

void StartupTest::notACatalogueEndsAndStaysUntouched() {
    TestWorld world;
    // The length is given because the text has zero bytes inside, where a plain conversion would
    // stop. It is 15 characters, 3 zeros, 17 characters and the closing zero: 36.
    const QByteArray garbage("Standard Jet DB\0\0\0 this is not ours", 36);
    {
        // The inner block closes the file, and so writes it out, before the program reads it.
        QFile file(world.CatalogueFile());
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(garbage);
    }
    auto main = StartMain();
    QVERIFY(!main->Started());
    const QStringList messages = world.Dialogs().Messages();
    QCOMPARE(messages.size(), 1);
    QVERIFY(messages.first().endsWith(kEnd));
    QVERIFY(messages.first().contains(u"non è un database di Discarium"_qs));
    QCOMPARE(FileBytes(world.CatalogueFile()), garbage);
    // Nothing may be left beside the file either, such as a journal or a copy.
    QCOMPARE(QDir(world.Folder() + u"data"_qs).entryList(QDir::Files), QStringList{u"Discarium.mdb"_qs});
}

void StartupTest::missingTableEnds() {
    TestWorld world;
    world.Db().Exec(u"DROP TABLE Promemoria"_qs);
    world.CloseDb();
    auto main = StartMain();
    QVERIFY(!main->Started());
    // The database's own error text is passed on as the reason, with the usual ending after it.
    QCOMPARE(world.Dialogs().Messages(), QStringList{u"no such table: Promemoria"_qs + kEnd});
}

void StartupTest::loansRegisterAtStart_data() {
    QTest::addColumn<bool>("outstanding");
    QTest::addColumn<QByteArray>("ini");
    QTest::addColumn<bool>("shown");
    // An absent setting acts as a true one, so the register opens by default; the last row shows
    // that it takes a loan still out as well.
    QTest::newRow("loans, setting absent") << true << QByteArray() << true;
    QTest::newRow("loans, setting true") << true << QByteArray("[General]\nAperturaPromemoria=1\n") << true;
    QTest::newRow("loans, setting false") << true << QByteArray("[General]\nAperturaPromemoria=0\n") << false;
    QTest::newRow("only returned loans") << false << QByteArray() << false;
}

void StartupTest::loansRegisterAtStart() {
    QFETCH(bool, outstanding);
    QFETCH(QByteArray, ini);
    QFETCH(bool, shown);
    TestWorld world;
    // Without a text no file is written, which is how the row for the absent setting differs from
    // the others.
    if (!ini.isEmpty()) {
        QDir().mkpath(QFileInfo(world.SettingsFile()).absolutePath());
        QFile file(world.SettingsFile());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(ini);
    }
    const qint64 title = AddTitle(world.Db(), {});
    // The last argument is the loan's deleted flag: 'N' is still out, 'Y' is returned.
    AddLoan(world.Db(), title, AddRecipient(world.Db(), u"Anna"_qs), 1, outstanding ? u"N"_qs : u"Y"_qs);
    world.CloseDb();
    QString opened;
    // Set up before StartMain, because the register is modal and holds the start until it is
    // closed. The title is kept for the comparison after the start.
    if (shown)
        WhenModal([&](QWidget* window) {
            opened = window->windowTitle();
            window->close();
        });
    auto main = StartMain();
    QVERIFY(main->Started());
    QCOMPARE(main->FLoansDueAtStart, shown);
    QCOMPARE(opened, shown ? u"Discarium v. 1.0 - Promemoria prestiti"_qs : QString());
}

void StartupTest::nullsEverywhereStillStart() {
    TestWorld world;
    // Every column left out is null or its default, so the start has to read rows with hardly
    // anything in them.
    world.Db().Exec(
        u"INSERT INTO Materiali (Quantita) VALUES (0); INSERT INTO Tipi (Ordine) VALUES (NULL);"_qs);
    world.CloseDb();
    auto main = StartMain();
    QVERIFY(main->Started());
    const QList<QStringList> rows = ListRows(*main);
    QCOMPARE(rows.size(), 0);  // a null flag is neither present nor deleted
    // The type without a description appears in the filter as an empty entry instead of stopping
    // the start.
    QVERIFY(ComboEntries(main->cboFilter).contains(QString()));
}

void StartupTest::currentCatalogueIsNotRewritten() {
    TestWorld world;
    const QByteArray before = FileBytes(world.CatalogueFile());
    {
        // The window is gone at the end of the block, so anything written on closing would show in
        // the comparison too.
        auto main = StartMain();
        QVERIFY(main->Started());
    }
    QCOMPARE(FileBytes(world.CatalogueFile()), before);
}

QTEST_MAIN(StartupTest)
#include "startup_test.moc"
