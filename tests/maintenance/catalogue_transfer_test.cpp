// Carrying the catalogue to another folder and putting a backup in its place, without the window:
// whichever step fails, the catalogue in use, its covers and the settings stay as they were.
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QtTest>

#include "common/app_error.h"
#include "common/find_file.h"
#include "data/catalogue_transfer.h"
#include "tests/support/fixture.h"
#include "tests/support/test_files.h"

namespace {
QStringList Entries(const QString& folder) {
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

// Two titles and a cover in the world's catalogue.
void Fill(TestWorld& world) {
    AddTitle(world.Db(), {.titolo = u"Uno"_qs, .copertina = u".jpg"_qs});
    AddTitle(world.Db(), {.titolo = u"Due"_qs});
    Write(world.Folder() + u"data/cover/1.jpg"_qs, "copertina uno");
}

// The catalogue in use reads as filled and still takes writes; its cover is untouched.
void CatalogueInPlace(TestWorld& world) {
    AddTitle(world.Db(), {.titolo = u"Tre"_qs});
    QCOMPARE(Titles(world.Db()), (QStringList{u"Uno"_qs, u"Due"_qs, u"Tre"_qs}));
    QCOMPARE(Read(world.Folder() + u"data/cover/1.jpg"_qs), QByteArray("copertina uno"));
}
}  // namespace

class CatalogueTransferTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void copyToFolder_data();
    void copyToFolder();
    void restore_data();
    void restore();
};

void CatalogueTransferTest::copyToFolder_data() {
    QTest::addColumn<QString>("fault");        // what stands in the way
    QTest::addColumn<bool>("otherCatalogue");  // the folder held a catalogue, which the copy replaces
    QTest::addColumn<QString>("step");         // the failed step's start; empty for success
    QTest::addColumn<QStringList>("left");     // what the new folder holds afterwards
    const QStringList whole = {u"Discarium.mdb"_qs, u"cover"_qs};
    QTest::newRow("copied") << QString() << false << QString() << whole;
    QTest::newRow("replacing another") << QString() << true << QString() << whole;
    QTest::newRow("folder missing") << u"folder"_qs << false << u"copia del database in"_qs << QStringList();
    QTest::newRow("cover folder blocked")
        << u"cover"_qs << false << u"copia delle copertine in"_qs << QStringList{u"cover"_qs};
    QTest::newRow("settings unwritable")
        << u"settings"_qs << false << u"scrittura delle impostazioni"_qs << QStringList{u"cover"_qs};
    // The catalogue it replaced is gone already: the copy stays rather than leave nothing there.
    QTest::newRow("settings unwritable, replacing another")
        << u"settings"_qs << true << u"scrittura delle impostazioni"_qs << whole;
}

void CatalogueTransferTest::copyToFolder() {
    QFETCH(QString, fault);
    QFETCH(bool, otherCatalogue);
    QFETCH(QString, step);
    QFETCH(QStringList, left);
    TestWorld world;
    Fill(world);
    const QString folder = world.Folder() + u"nuova è 'x'/"_qs;
    if (fault != u"folder") QDir().mkpath(folder);
    if (otherCatalogue) QFile::copy(world.CatalogueFile(), folder + u"Discarium.mdb"_qs);
    if (fault == u"cover") Write(folder + u"cover"_qs, "un file");
    if (fault == u"settings") QDir().mkpath(world.SettingsFile());
    const auto failure = CopyCatalogueToFolder(world.Db(), world.CatalogueFile(), folder, otherCatalogue);
    QCOMPARE(Entries(folder), left);
    if (step.isEmpty()) {
        QVERIFY2(!failure, failure ? qPrintable(failure->step + u' ' + failure->cause) : "");
        QCOMPARE(QSettings(world.SettingsFile(), QSettings::IniFormat).value(u"DatabaseFolder"_qs).toString(),
                 folder.chopped(1));
        QCOMPARE(FileTitles(folder + u"Discarium.mdb"_qs), (QStringList{u"Uno"_qs, u"Due"_qs}));
        QCOMPARE(Read(folder + u"cover/1.jpg"_qs), QByteArray("copertina uno"));
    } else {
        QVERIFY(failure);
        QVERIFY2(failure->step.startsWith(step), qPrintable(failure->step));
        QVERIFY(!failure->cause.isEmpty());
        if (fault != u"settings")
            QVERIFY(!QSettings(world.SettingsFile(), QSettings::IniFormat).contains(u"DatabaseFolder"_qs));
    }
    // Nothing of the old place is touched either way.
    CatalogueInPlace(world);
}

void CatalogueTransferTest::restore_data() {
    QTest::addColumn<QString>("backup");  // what the chosen file is
    QTest::newRow("sound") << u"sound"_qs;
    QTest::newRow("not a catalogue") << u"garbage"_qs;
    QTest::newRow("missing") << u"missing"_qs;
    QTest::newRow("a folder") << u"folder"_qs;
}

void CatalogueTransferTest::restore() {
    QFETCH(QString, backup);
    TestWorld world;
    const QString chosen = world.Folder() + u"copie/Discarium_112025.mdbbak"_qs;
    QDir().mkpath(QFileInfo(chosen).absolutePath());
    // A private catalogue: its backup is private too, and a restore keeps it so whatever the backup is.
    QCOMPARE(::chmod(QFile::encodeName(world.CatalogueFile()).constData(), 0600), 0);
    if (backup == u"sound") {
        AddTitle(world.Db(), {.titolo = u"Salvato"_qs});
        BackupCatalogue(world.Db(), chosen);
        QCOMPARE(Mode(chosen), 0600u);
        QCOMPARE(::chmod(QFile::encodeName(chosen).constData(), 0644), 0);
        world.CloseDb();
        world.Db().Exec(u"DELETE FROM Materiali"_qs);
    }
    if (backup == u"garbage") Write(chosen, QByteArray(8192, 'x'));
    if (backup == u"folder") QDir().mkpath(chosen);
    Fill(world);
    // The covers saved with the backup would replace the one in use.
    Write(world.Folder() + u"copie/cover_bak/1.jpg"_qs, "copertina del backup");
    if (backup != u"sound") {
        const QByteArray before = Read(world.CatalogueFile());
        QVERIFY_THROWS_EXCEPTION(AppError, CatalogueRestore(chosen, world.CatalogueFile()));
        QCOMPARE(Read(world.CatalogueFile()), before);
        QCOMPARE(Entries(world.Folder() + u"data"_qs), (QStringList{u"Discarium.mdb"_qs, u"cover"_qs}));
        CatalogueInPlace(world);
        return;
    }
    CatalogueRestore restore(chosen, world.CatalogueFile());
    QCOMPARE(restore.Covers().copied, 1);
    // Until committed, the catalogue in use is the one in place.
    QCOMPARE(Titles(world.Db()), (QStringList{u"Uno"_qs, u"Due"_qs}));
    world.CloseDb();
    restore.Commit();
    QCOMPARE(FileTitles(world.CatalogueFile()), QStringList{u"Salvato"_qs});
    QCOMPARE(Mode(world.CatalogueFile()), 0600u);
    QCOMPARE(Read(world.Folder() + u"data/cover/1.jpg"_qs), QByteArray("copertina del backup"));
}

QTEST_MAIN(CatalogueTransferTest)
#include "catalogue_transfer_test.moc"
