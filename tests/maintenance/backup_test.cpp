// Snapshots of the catalogue, the names of backups, the refusal of files that are not catalogues
// and the copy of cover folders.
#include <sqlite3.h>

#include <QDir>
#include <QFile>
#include <QtTest>

#include "common/app_error.h"
#include "common/find_file.h"
#include "data/backup.h"
#include "data/jet.h"
#include "tests/support/fixture.h"

namespace {
void Write(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

QByteArray Read(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QString IntegrityOf(const QString& path) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* s = nullptr;
    QString verdict = u"no collation"_qs;
    // The indexes sorted by the catalogue's collation are checked with it.
    if (jet::Register(db) && sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &s, nullptr) == SQLITE_OK &&
        sqlite3_step(s) == SQLITE_ROW)
        verdict = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)));
    sqlite3_finalize(s);
    sqlite3_close(db);
    return verdict;
}

qint64 TitleCount(const QString& path) {
    auto db = Database::Open(path);
    Query q = db->Prepare(u"SELECT COUNT(*) FROM Materiali"_qs);
    return q.Next() ? q.IntAt(0) : -1;
}
}  // namespace

class BackupTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void names_data();
    void names();
    void typedNames_data();
    void typedNames();
    void snapshotWhileAdding();
    void refusedFiles_data();
    void refusedFiles();
    void readOnlyFolder();
    void abandonedPartialsRemoved();
    void coverFolders();
};

void BackupTest::names_data() {
    QTest::addColumn<QDate>("day");
    QTest::addColumn<QString>("manual");
    QTest::addColumn<QString>("safety");
    QTest::newRow("1 January 2025") << QDate(2025, 1, 1) << u"Discarium_112025.mdbbak"_qs
                                    << u"Discarium_112025.bak"_qs;
    QTest::newRow("14 December 2024")
        << QDate(2024, 12, 14) << u"Discarium_14122024.mdbbak"_qs << u"Discarium_14122024.bak"_qs;
    QTest::newRow("5 March 2024") << QDate(2024, 3, 5) << u"Discarium_532024.mdbbak"_qs
                                  << u"Discarium_532024.bak"_qs;
}

void BackupTest::names() {
    QFETCH(QDate, day);
    QFETCH(QString, manual);
    QFETCH(QString, safety);
    QCOMPARE(ManualBackupName(day), manual);
    QCOMPARE(SafetyCopyName(day), safety);
}

void BackupTest::typedNames_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("plain");
    QTest::newRow("pattern in capitals") << u"Backup_%DATA%"_qs << u"Backup_112025"_qs << true;
    QTest::newRow("twice, mixed case") << u"%Data%-%data%"_qs << u"112025-112025"_qs << true;
    QTest::newRow("blanks, accents, quotes")
        << u"copia dell'\"è\" %data%"_qs << u"copia dell'\"è\" 112025"_qs << true;
    QTest::newRow("slashes around") << u"/%data%/"_qs << u"/112025/"_qs << false;
    QTest::newRow("up a folder") << u"../%data%"_qs << u"../112025"_qs << false;
    QTest::newRow("backslash") << u"a\\%data%"_qs << u"a\\112025"_qs << false;
}

void BackupTest::typedNames() {
    QFETCH(QString, typed);
    QFETCH(QString, name);
    QFETCH(bool, plain);
    QCOMPARE(ExpandDatePattern(typed, QDate(2025, 1, 1)), name);
    QCOMPARE(IsPlainFileName(name + u".mdbbak"_qs), plain);
}

void BackupTest::snapshotWhileAdding() {
    TestWorld world;
    Database& db = world.Db();
    {
        // Enough pages for the snapshot to take several steps.
        Transaction t(db);
        for (int i = 0; i < 3000; ++i)
            AddTitle(db, {.titolo = u"Titolo %1"_qs.arg(i), .nota = QString(2000, QChar(u'a' + i % 26))});
        t.Commit();
    }
    const QString target = world.Folder() + u"copie/Discarium_112025.mdbbak"_qs;
    QDir().mkpath(world.Folder() + u"copie"_qs);
    // An older file of the same name must not pass for the new backup.
    Write(target, "vecchio");
    int steps = 0;
    BackupCatalogue(db, target, [&](qint64 done, qint64 total) {
        QVERIFY(done <= total);
        // Titles added through the same connection while the snapshot is being taken.
        if (steps++ == 0) AddTitle(db, {.titolo = u"Aggiunto durante il backup"_qs});
    });
    QVERIFY(steps > 1);
    QCOMPARE(IntegrityOf(target), u"ok"_qs);
    QCOMPARE(TitleCount(target), 3001);
    // Nothing is left beside it but the backup itself.
    QCOMPARE(QDir(world.Folder() + u"copie"_qs).entryList(QDir::Files | QDir::Hidden),
             QStringList{QFileInfo(target).fileName()});
}

void BackupTest::refusedFiles_data() {
    QTest::addColumn<QString>("kind");
    QTest::newRow("garbage") << u"garbage"_qs;
    QTest::newRow("empty") << u"empty"_qs;
    QTest::newRow("truncated") << u"truncated"_qs;
    QTest::newRow("cut in a page") << u"cut"_qs;
    QTest::newRow("other SQLite file") << u"other"_qs;
}

void BackupTest::refusedFiles() {
    QFETCH(QString, kind);
    TestWorld world;
    Database& db = world.Db();
    for (int i = 0; i < 200; ++i) AddTitle(db, {.titolo = u"T%1"_qs.arg(i), .nota = QString(3000, u'x')});
    const QString good = world.Folder() + u"buono.mdbbak"_qs;
    BackupCatalogue(db, good);
    const QString path = world.Folder() + u"scelto.mdbbak"_qs;
    const QByteArray bytes = Read(good);
    if (kind == u"garbage") Write(path, QByteArray(5000, 'z'));
    if (kind == u"empty") Write(path, QByteArray());
    if (kind == u"truncated") Write(path, bytes.left(bytes.size() / 2 / 4096 * 4096));
    if (kind == u"cut") Write(path, bytes.left(bytes.size() - 100));
    if (kind == u"other") Database::Create(path)->Exec(u"CREATE TABLE x(a)"_qs);
    const QByteArray before = Read(path);
    try {
        CheckCatalogueFile(path);
        QFAIL("accepted");
    } catch (const AppError& error) {
        QVERIFY2(
            error.Message().startsWith(u"Il file \""_qs + path + u"\" non è un database di Discarium"_qs),
            qPrintable(error.Message()));
    }
    QCOMPARE(Read(path), before);
    CheckCatalogueFile(good);
}

void BackupTest::readOnlyFolder() {
    TestWorld world;
    const QString folder = world.Folder() + u"sola lettura"_qs;
    QDir().mkpath(folder);
    QFile(folder).setPermissions(QFile::ReadOwner | QFile::ExeOwner);
    if (QFile file(folder + u"/prova"_qs); file.open(QIODevice::WriteOnly)) {
        file.remove();
        QSKIP("this user writes in read-only folders");
    }
    try {
        BackupCatalogue(world.Db(), folder + u"/Discarium_112025.mdbbak"_qs);
        QFAIL("written");
    } catch (const AppError& error) {
        QVERIFY2(error.Message().startsWith(u"Impossibile scrivere nella cartella"_qs),
                 qPrintable(error.Message()));
    }
    QVERIFY(QDir(folder).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
}

void BackupTest::abandonedPartialsRemoved() {
    TestWorld world;
    const QString target = world.Folder() + u"Discarium_112025.mdbbak"_qs;
    // Left by a killed backup long ago, one being written now, and files that only look alike.
    const QStringList old = {u".parziale-0badc0de"_qs};
    const QStringList kept = {u".parziale-12345678"_qs, u".parziale-nothex00"_qs,
                              u".parziale-0badc0de.jpg"_qs};
    for (const QString& suffix : old + kept) Write(target + suffix, "partial");
    for (const QString& suffix : old + QStringList{kept[1], kept[2]}) {
        QFile file(target + suffix);
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(
            file.setFileTime(QDateTime::currentDateTime().addDays(-2), QFileDevice::FileModificationTime));
    }
    BackupCatalogue(world.Db(), target);
    QCOMPARE(TitleCount(target), 0);
    for (const QString& suffix : old) QVERIFY2(!QFile::exists(target + suffix), qPrintable(suffix));
    for (const QString& suffix : kept) QVERIFY2(QFile::exists(target + suffix), qPrintable(suffix));
}

void BackupTest::coverFolders() {
    TestWorld world;
    const QString source = world.Folder() + u"data/cover/"_qs;
    const QString target = world.Folder() + u"copia con spazi/cover_bak/"_qs;
    Write(source + u"1.jpg"_qs, "uno");
    Write(source + u".nascosto"_qs, "nascosto");
    Write(source + u"dell'è \"2\".jpg"_qs, "due");
    Write(source + u"sotto/3.jpg"_qs, "tre");
    Write(world.Folder() + u"fuori.txt"_qs, "fuori");
    QFile::link(world.Folder() + u"fuori.txt"_qs, source + u"4.jpg"_qs);
    // A link already standing in the target is replaced, never written through.
    Write(world.Folder() + u"bersaglio.txt"_qs, "bersaglio");
    QDir().mkpath(target);
    QFile::link(world.Folder() + u"bersaglio.txt"_qs, target + u"1.jpg"_qs);
    TFindFile finder;
    const CoverCopy copied = CopyCoverFiles(finder, source, target);
    QVERIFY2(copied.failed.isEmpty(), qPrintable(copied.failed.join(u"; "_qs)));
    QCOMPARE(copied.copied, 3);
    QDir out(target);
    QCOMPARE(out.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name),
             (QStringList{u".nascosto"_qs, u"1.jpg"_qs, u"dell'è \"2\".jpg"_qs}));
    QVERIFY(!QFileInfo(target + u"1.jpg"_qs).isSymLink());
    QCOMPARE(Read(target + u"1.jpg"_qs), QByteArray("uno"));
    QCOMPARE(Read(world.Folder() + u"bersaglio.txt"_qs), QByteArray("bersaglio"));
    QVERIFY(CoverFilesMatch(finder, source, target));
    // A missing source copies nothing and makes nothing.
    const CoverCopy none =
        CopyCoverFiles(finder, world.Folder() + u"nessuna/"_qs, world.Folder() + u"vuota/"_qs);
    QCOMPARE(none.copied, 0);
    QVERIFY(!QFileInfo::exists(world.Folder() + u"vuota"_qs));
}

QTEST_MAIN(BackupTest)
#include "backup_test.moc"
