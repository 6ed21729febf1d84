// The start-up settings, including files that hold garbage.
#include <QtTest>

#include "data/settings_store.h"
#include "tests/support/fixture.h"

namespace {
// Creates the folder first, because QFile::open makes the file but not a missing parent directory.
// The bytes go out unchanged, so a test can store content that is not valid INI at all.
void WriteIni(const TestWorld& world, const QByteArray& content) {
    QDir().mkpath(QFileInfo(world.SettingsFile()).absolutePath());
    QFile file(world.SettingsFile());
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
}
}  // namespace

// Both tests are data-driven and build a new TestWorld for each row, so a settings file written
// for one row is not there for the next.
class SettingsTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void readSettings_data();
    void readSettings();
    void garbageNeverCrashes_data();
    void garbageNeverCrashes();
};

void SettingsTest::readSettings_data() {
    QTest::addColumn<QByteArray>("ini");  // "" for no settings file at all
    QTest::addColumn<bool>("removeCatalogue");
    QTest::addColumn<QString>("databaseFile");  // relative to the program folder, or absolute
    QTest::addColumn<bool>("showLoans");
    QTest::addColumn<bool>("autoBackup");
    QTest::addColumn<QString>("backupFile");
    QTest::addColumn<bool>("complains");

    // An empty ini means that WriteIni is not called. The catalogue is missing here too, yet
    // fellBackToDefault must stay false.
    QTest::newRow("no key, no catalogue: silent")
        << QByteArray() << true << u"data/Discarium.mdb"_qs << true << false << QString() << false;
    // Here the settings file exists but names no folder. With the default catalogue gone, the same
    // path must come back with fellBackToDefault set.
    QTest::newRow("key without folder, default catalogue missing")
        << QByteArray("[General]\nAperturaPromemoria=0\n") << true << u"data/Discarium.mdb"_qs << false
        << false << QString() << true;
    QTest::newRow("folder with trailing delimiter")
        << QByteArray("[General]\nDatabaseFolder=@DATA@/\n") << false << u"data/Discarium.mdb"_qs << true
        << false << QString() << false;
    QTest::newRow("folder without trailing delimiter")
        << QByteArray("[General]\nDatabaseFolder=@DATA@\n") << false << u"data/Discarium.mdb"_qs << true
        << false << QString() << false;
    QTest::newRow("AutoBak without BakFile")
        << QByteArray("[General]\nAutoBak=1\n") << false << u"data/Discarium.mdb"_qs << true << true
        << QString() << false;
    // BakFile is given, but backupFile must come back empty because AutoBak is 0. The next row
    // differs only in AutoBak=1 and gets the path.
    QTest::newRow("AutoBak off ignores BakFile")
        << QByteArray("[General]\nAutoBak=0\nBakFile=/tmp/x.mdbbak\n") << false << u"data/Discarium.mdb"_qs
        << true << false << QString() << false;
    QTest::newRow("AutoBak with BakFile")
        << QByteArray("[General]\nAutoBak=1\nBakFile=/tmp/x.mdbbak\n") << false << u"data/Discarium.mdb"_qs
        << true << true << u"/tmp/x.mdbbak"_qs << false;
    // The result keeps the configured path even though nothing is there. Only the settings file is
    // rewritten, to the world's own data folder, which readSettings checks when complains is true.
    QTest::newRow("folder elsewhere without catalogue")
        << QByteArray("[General]\nDatabaseFolder=/nonexistent/place\n") << false
        << u"/nonexistent/place/Discarium.mdb"_qs << true << false << QString() << true;
}

void SettingsTest::readSettings() {
    QFETCH(QByteArray, ini);
    QFETCH(bool, removeCatalogue);
    QFETCH(QString, databaseFile);
    QFETCH(bool, showLoans);
    QFETCH(bool, autoBackup);
    QFETCH(QString, backupFile);
    QFETCH(bool, complains);
    TestWorld world;
    if (removeCatalogue) QVERIFY(QFile::remove(world.CatalogueFile()));
    // The world's folder is known only at run time, so the rows carry @DATA@ and it is filled in
    // here, before the file is written.
    if (!ini.isEmpty()) WriteIni(world, ini.replace("@DATA@", (world.Folder() + u"data"_qs).toUtf8()));

    const StartupSettings settings = ReadStartupSettings();
    // Expected paths starting with a slash are compared as they are; the others are relative to
    // the world's folder.
    QCOMPARE(settings.databaseFile,
             databaseFile.startsWith(u'/') ? databaseFile : world.Folder() + databaseFile);
    QCOMPARE(settings.showLoansAtStart, showLoans);
    QCOMPARE(settings.autoBackup, autoBackup);
    QCOMPARE(settings.backupFile, backupFile);
    QCOMPARE(settings.fellBackToDefault, complains);
    if (complains) {
        QSettings written(world.SettingsFile(), QSettings::IniFormat);
        QCOMPARE(written.value(u"DatabaseFolder"_qs).toString(), world.Folder() + u"data"_qs);
    }
}

void SettingsTest::garbageNeverCrashes_data() {
    QTest::addColumn<QByteArray>("ini");
    // The length is explicit because the first byte is zero and would otherwise end the array at
    // once. The ten bytes written out plus the literal's closing zero make 11.
    QTest::newRow("binary") << QByteArray("\x00\xff\xfe[[[=\n\x01\x02", 11);
    // QSettings reads an unquoted comma as a list separator, so BakFile and DatabaseFolder arrive
    // as string lists rather than strings.
    QTest::newRow("wrong kinds") << QByteArray(
        "[General]\nAperturaPromemoria=forse\nAutoBak=true\nBakFile=a, b\nDatabaseFolder=x, y\n");
    QTest::newRow("variant blobs") << QByteArray(
        "[General]\nAperturaPromemoria=@ByteArray(\\x1)\nAutoBak=@Variant(\\0\\0\\0\\x7f\\0\\0\\0)\n");
    QTest::newRow("huge numbers") << QByteArray(
        "[General]\nAperturaPromemoria=99999999999999999999999\nAutoBak=-1\n");
    QTest::newRow("empty values") << QByteArray("[General]\nDatabaseFolder=\nAutoBak=\n");
}

void SettingsTest::garbageNeverCrashes() {
    QFETCH(QByteArray, ini);
    TestWorld world;
    WriteIni(world, ini);
    const StartupSettings settings = ReadStartupSettings();
    // How each bad value is read is left open. Only two rules must hold: the path still ends in
    // the catalogue's file name, and a backup file is never set while autoBackup is off.
    QVERIFY(settings.databaseFile.endsWith(u"Discarium.mdb"_qs));
    QVERIFY(settings.autoBackup || settings.backupFile.isEmpty());
}

QTEST_MAIN(SettingsTest)
#include "settings_test.moc"
