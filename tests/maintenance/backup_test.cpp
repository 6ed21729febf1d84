// Snapshots of the catalogue, the names of backups, the refusal of files that are not catalogues
// and the copy of cover folders.
#include <fcntl.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QtTest>

#include "common/app_error.h"
#include "common/find_file.h"
#include "data/backup.h"
#include "data/catalogue_transfer.h"
#include "data/jet.h"
#include "data/partial_copies.h"
#include "data/settings_store.h"
#include "tests/support/fixture.h"
#include "tests/support/test_files.h"

namespace {
// Checks, on real files in a scratch folder, that a live catalogue can be copied to a backup file
// and its covers to another folder, and that neither job leaves debris behind. The data goes from
// the catalogue through BackupCatalogue to a target file, which IntegrityOf and TitleCount then
// open on connections of their own, so the verdict comes from the finished file and not from the
// connection that wrote it. Unfinished copies carry ".parziale-" in their names, which is why
// several tests list the target folder, hidden entries included, after the call. Each test that
// touches files builds its own TestWorld and depends on no other test having run.
QString IntegrityOf(const QString& path) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* s = nullptr;
    // This text stays when registering the collation, preparing the check or stepping it fails, so
    // a comparison with "ok" fails in those cases too.
    QString verdict = u"no collation"_qs;
    // The indexes sorted by the catalogue's collation are checked with it.
    if (jet::Register(db) && sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &s, nullptr) == SQLITE_OK &&
        sqlite3_step(s) == SQLITE_ROW)
        verdict = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)));
    // The statement goes first: sqlite3_close refuses to close a connection that still has one
    // open. The verdict was copied into a QString before this, as finalizing frees the column's
    // text.
    sqlite3_finalize(s);
    sqlite3_close(db);
    return verdict;
}

// COUNT(*) gives a row even for an empty table, so an empty catalogue returns 0, and -1 can only
// mean that no row was read.
qint64 TitleCount(const QString& path) {
    auto db = Database::Open(path);
    Query q = db->Prepare(u"SELECT COUNT(*) FROM Materiali"_qs);
    return q.Next() ? q.IntAt(0) : -1;
}
}  // namespace

// QtTest runs the private slots in the order they are declared. A slot whose name ends in _data
// fills a table, and the slot with the same name less that ending runs once for each row, so the
// two must be renamed together.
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
    void permissions_data();
    void permissions();
    void folderInTheBackupsPlace();
    void abandonedPartialsRemoved();
    void coverCopyIntoNewAndExistingFolders();
    void coverFolders();
};

// Day, month and year are joined without leading zeros or separators: 5 March 2024 gives 5, 3 and
// 2024, hence 532024. The two kinds of backup differ only in their extension.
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

// The third column tells whether the expanded name can stand as a single file name. Blanks, quotes
// and accents are allowed; slashes and backslashes are not, even though the date pattern is still
// expanded in those rows.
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
    // The check is made on the expanded name with its extension, not on the text as typed.
    QCOMPARE(IsPlainFileName(name + u".mdbbak"_qs), plain);
}

void BackupTest::snapshotWhileAdding() {
    TestWorld world;
    Database& db = world.Db();
    {
        // Enough pages for the snapshot to take several steps.
        Transaction t(db);
        // About 2000 characters a title make some 6 MB of notes. One transaction holds all the
        // inserts, and it is committed before the snapshot starts.
        for (int i = 0; i < 3000; ++i)
            AddTitle(db, {.titolo = u"Titolo %1"_qs.arg(i), .nota = QString(2000, QChar(u'a' + i % 26))});
        t.Commit();
    }
    const QString target = world.Folder() + u"copie/Discarium_112025.mdbbak"_qs;
    QDir().mkpath(world.Folder() + u"copie"_qs);
    // An older file of the same name must not pass for the new backup.
    Write(target, "vecchio");
    // Counts the calls of the progress function, so that the title is added on the first one only.
    // Adding at each call would make the final count depend on how many steps the copy takes.
    int steps = 0;
    BackupCatalogue(db, target, [&](qint64 done, qint64 total) {
        QVERIFY(done <= total);
        // Titles added through the same connection while the snapshot is being taken.
        if (steps++ == 0) AddTitle(db, {.titolo = u"Aggiunto durante il backup"_qs});
    });
    // With a single step there would have been no "during" to test.
    QVERIFY(steps > 1);
    QCOMPARE(IntegrityOf(target), u"ok"_qs);
    // The 3000 titles from the loop plus the one added in the first progress call: a write through
    // the connection being copied must reach the snapshot too.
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
    // 200 notes of 3000 characters make the file span many pages, so that the shortened copies
    // below still hold a good part of a real catalogue.
    for (int i = 0; i < 200; ++i) AddTitle(db, {.titolo = u"T%1"_qs.arg(i), .nota = QString(3000, u'x')});
    const QString good = world.Folder() + u"buono.mdbbak"_qs;
    BackupCatalogue(db, good);
    const QString path = world.Folder() + u"scelto.mdbbak"_qs;
    const QByteArray bytes = Read(good);
    if (kind == u"garbage") Write(path, QByteArray(5000, 'z'));
    if (kind == u"empty") Write(path, QByteArray());
    // The integer divisions round half the size down to a multiple of 4096: 700000 bytes give
    // 350000, then 85 blocks, then 348160 bytes. The file therefore starts as a real catalogue and
    // ends on a block boundary.
    if (kind == u"truncated") Write(path, bytes.left(bytes.size() / 2 / 4096 * 4096));
    // Dropping 100 bytes leaves nearly everything readable but ends the file inside its last page.
    if (kind == u"cut") Write(path, bytes.left(bytes.size() - 100));
    // A sound database with the wrong tables: being valid SQLite is not enough to be accepted.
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
    // Refusing a file must not alter it, since it may be something else that the user picked by
    // mistake.
    QCOMPARE(Read(path), before);
    // The uncut backup must pass without an exception; otherwise a check that refused everything
    // would satisfy the rows above.
    CheckCatalogueFile(good);
}

void BackupTest::readOnlyFolder() {
    TestWorld world;
    const QString folder = world.Folder() + u"sola lettura"_qs;
    QDir().mkpath(folder);
    // Read and execute let the folder be listed and entered, but no file can be created in it.
    QFile(folder).setPermissions(QFile::ReadOwner | QFile::ExeOwner);
    // Root is not bound by the permission bits, so a trial file shows whether the folder really
    // refuses writes. If it does not, the test is skipped, as the failure it waits for could not
    // occur.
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

// A backup has the permissions of the file it replaces, else the catalogue's as far as the
// creation mask allows; a read-only one is written whole all the same.
void BackupTest::permissions_data() {
    QTest::addColumn<int>("catalogue");
    QTest::addColumn<int>("replaced");  // 0: no file at the backup's name
    QTest::addColumn<int>("expected");
    // The modes are octal and the test runs under a mask of 022. With no file to replace, the
    // catalogue's mode loses the masked bits: 0666 becomes 0644, while 0600 and 0444 have none to
    // lose. A replaced file's mode is taken as it is.
    QTest::newRow("private") << 0600 << 0 << 0600;
    QTest::newRow("masked") << 0666 << 0 << 0644;
    QTest::newRow("read-only catalogue") << 0444 << 0 << 0444;
    QTest::newRow("replaces") << 0644 << 0640 << 0640;
    QTest::newRow("replaces a read-only file") << 0600 << 0444 << 0444;
}

void BackupTest::permissions() {
    QFETCH(int, catalogue);
    QFETCH(int, replaced);
    QFETCH(int, expected);
    TestWorld world;
    // Written before the chmod below, which in one row makes the catalogue read-only.
    AddTitle(world.Db(), {.titolo = u"Uno"_qs});
    const QString target = world.Folder() + u"Discarium_112025.mdbbak"_qs;
    if (replaced != 0) {
        Write(target, "vecchio");
        QCOMPARE(::chmod(QFile::encodeName(target).constData(), static_cast<mode_t>(replaced)), 0);
    }
    QCOMPARE(::chmod(QFile::encodeName(world.CatalogueFile()).constData(), static_cast<mode_t>(catalogue)),
             0);
    // The mask belongs to the whole process. A failed QCOMPARE returns early, so the guard, not a
    // last line, puts the old one back.
    const mode_t mask = ::umask(022);
    const auto restoreMask = qScopeGuard([mask] { ::umask(mask); });
    BackupCatalogue(world.Db(), target);
    QCOMPARE(Mode(target), static_cast<unsigned>(expected));
    QCOMPARE(IntegrityOf(target), u"ok"_qs);
}

// A copy killed half-way leaves its partial file or folder; the next job in that folder removes
// them, but never one that another copy of the program is still writing.
void BackupTest::folderInTheBackupsPlace() {
    TestWorld world;
    Write(world.Folder() + u"data/cover/1.jpg"_qs, "copertina");
    const QString target = world.Folder() + u"copie/Discarium_112025.mdbbak"_qs;
    // Creates a folder under the very name that the backup should take.
    QDir().mkpath(target);
    try {
        BackupWithCovers(world.Db(), world.CatalogueFile(), target);
        QFAIL("written");
    } catch (const AppError& error) {
        QCOMPARE(error.Message(), u"Impossibile scrivere \"%1\": è una cartella"_qs.arg(target));
    }
    // Nothing beside it: no covers for a backup that was not made, no partial copy.
    QCOMPARE(
        QDir(world.Folder() + u"copie"_qs).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
        QStringList{u"Discarium_112025.mdbbak"_qs});
}

void BackupTest::abandonedPartialsRemoved() {
    TestWorld world;
    for (int i = 0; i < 50; ++i)
        Write(world.Folder() + u"data/cover/%1.jpg"_qs.arg(i), QByteArray(200000, 'c'));
    // Enough rows for the copy to report progress before it is complete. They are recipients, not
    // titles, so the title count at the end of the test is 0.
    for (int i = 0; i < 2000; ++i) AddRecipient(world.Db(), u"Destinatario %1 "_qs.arg(i).repeated(5));
    const QString folder = world.Folder() + u"copie/"_qs;
    QDir().mkpath(folder);
    // Runs the job in a forked child and returns true only if a signal ended it; a job that
    // finishes first exits with 0 and gives false. With a "started" function the parent polls it
    // and then kills the child, after 20 seconds at the latest. With an empty one the job has to
    // kill itself.
    const auto killedWhile = [](const std::function<void()>& job, const std::function<bool()>& started) {
        const pid_t child = fork();
        if (child == 0) {
            try {
                job();
            } catch (...) {
            }
            // Leaves without running the exit handlers and static destructors that the child
            // inherited from the test process.
            _exit(0);
        }
        QDeadlineTimer deadline(20000);
        while (started && !started() && !deadline.hasExpired()) QThread::msleep(1);
        if (started) ::kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        return WIFSIGNALED(status);
    };
    // Killed from inside the copy itself, after its first pages.
    QVERIFY(killedWhile(
        [&] {
            // The child opens its own connection, because an SQLite connection must not be used
            // across a fork.
            auto db = Database::Open(world.CatalogueFile());
            BackupCatalogue(*db, folder + u"Discarium_1012025.mdbbak"_qs,
                            [](qint64, qint64) { raise(SIGKILL); });
        },
        {}));
    const auto entries = [&](const QString& pattern) {
        return QDir(folder).entryList({pattern}, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    };
    QCOMPARE(entries(u"Discarium_1012025.mdbbak.parziale-*"_qs).size(), 1);
    // Killed once some covers were copied: no cover folder stands half-filled.
    QVERIFY(killedWhile([&] { CopyCoverFiles(world.Folder() + u"data/cover"_qs, folder + u"cover_bak"_qs); },
                        [&] {
                            const QStringList staging = entries(u"cover_bak.parziale-*"_qs);
                            // Two files in the staging folder show that the copy is under way;
                            // with 50 covers of 200000 bytes there is still plenty left to do when
                            // the kill comes.
                            return !staging.isEmpty() &&
                                   QDir(folder + staging.first()).entryList(QDir::Files).size() >= 2;
                        }));
    QVERIFY(!QFileInfo::exists(folder + u"cover_bak"_qs));
    QCOMPARE(entries(u"cover_bak.parziale-*"_qs).size(), 1);

    // No later start opens a catalogue in this folder, yet the next one clears it; a user's own
    // file that only bears such a name stays.
    Write(folder + u"mio_file.txt.parziale-00000000"_qs, "testo mio");
    // The killed copies left their record in the settings. RemoveCopiesLeftBehind is given no
    // folder, and once it has cleaned up the record must be gone as well.
    QVERIFY(SettingsStore().SubkeyExists(kCopiesBegunSetting));
    RemoveCopiesLeftBehind();
    QCOMPARE(entries(u"*.parziale-*"_qs), QStringList{u"mio_file.txt.parziale-00000000"_qs});
    QVERIFY(!SettingsStore().SubkeyExists(kCopiesBegunSetting));
    // Removed so that it does not turn up in the listing at the end; the check also proves that it
    // was still there.
    QVERIFY(QFile::remove(folder + u"mio_file.txt.parziale-00000000"_qs));

    // One being written now by another copy, and names that only look alike.
    const QString target = folder + u"Discarium_112025.mdbbak"_qs;
    // The first name has the form of a real partial copy and is spared only because of the lock
    // taken below. The second has letters that are not hexadecimal, and the third has an extension
    // after the digits.
    const QStringList kept = {target + u".parziale-12345678"_qs, target + u".parziale-nothex00"_qs,
                              target + u".parziale-0badc0de.jpg"_qs};
    for (const QString& path : kept) Write(path, "partial");
    // A flock lock belongs to this one opening of the file, so it also conflicts with another
    // opening in the same process. That lets the test play the other program, and the descriptor
    // must stay open until the backup is done.
    const int writing = ::open(QFile::encodeName(kept[0]).constData(), O_RDONLY);
    QVERIFY(writing >= 0 && ::flock(writing, LOCK_EX) == 0);
    BackupCatalogue(world.Db(), target);
    ::close(writing);
    QCOMPARE(TitleCount(target), 0);
    // The listing is sorted by name, hence an order different from that of "kept".
    QCOMPARE(entries(u"*.parziale-*"_qs), (QStringList{u"Discarium_112025.mdbbak.parziale-0badc0de.jpg"_qs,
                                                       u"Discarium_112025.mdbbak.parziale-12345678"_qs,
                                                       u"Discarium_112025.mdbbak.parziale-nothex00"_qs}));
}

// Into a folder that exists, file by file; into a new one, the whole folder at once.
void BackupTest::coverCopyIntoNewAndExistingFolders() {
    TestWorld world;
    const QString source = world.Folder() + u"data/cover/"_qs;
    Write(source + u"1.jpg"_qs, "uno");
    Write(source + u"2.jpg"_qs, "due");
    const QString target = world.Folder() + u"nuova/cover"_qs;
    // A folder where the copy of a file must go makes that file fail.
    QDir().mkpath(target + u"/2.jpg"_qs);
    // The target exists, so the files are copied one by one: 2.jpg fails against the folder in its
    // place, and 1.jpg is copied all the same.
    const CoverCopy some = CopyCoverFiles(source, target);
    QCOMPARE(some.copied, 1);
    QCOMPARE(some.failed.size(), 1);
    QCOMPARE(Read(target + u"/1.jpg"_qs), QByteArray("uno"));
    QVERIFY(QDir(target).removeRecursively());
    // Only the parent is made. The cover folder itself must not exist, or the copy would go file
    // by file again.
    QVERIFY(QDir().mkpath(world.Folder() + u"altra"_qs));
    Write(source + u"3.jpg"_qs, "tre");
    QFile::link(source + u"1.jpg"_qs, source + u"collegamento.jpg"_qs);  // left out, never a failure
    const QString whole = world.Folder() + u"altra/cover/"_qs;
    const CoverCopy all = CopyCoverFiles(source, whole, CoverCopyMode::AllOrNothing);
    QCOMPARE(all.copied, 3);
    QCOMPARE(QDir(whole).entryList(QDir::Files, QDir::Name),
             (QStringList{u"1.jpg"_qs, u"2.jpg"_qs, u"3.jpg"_qs}));
    // Lists the parent, where a staging folder left over from the copy would show.
    QCOMPARE(
        QDir(world.Folder() + u"altra"_qs).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
        QStringList{u"cover"_qs});
}

void BackupTest::coverFolders() {
    TestWorld world;
    const QString source = world.Folder() + u"data/cover/"_qs;
    const QString target = world.Folder() + u"copia con spazi/cover_bak/"_qs;
    Write(source + u"1.jpg"_qs, "uno");
    Write(source + u".nascosto"_qs, "nascosto");
    Write(source + u"dell'è \"2\".jpg"_qs, "due");
    // Neither this file in a subfolder nor the link 4.jpg made below is copied or reported as
    // failed, so the count is 3: 1.jpg, the hidden file and the one with quotes.
    Write(source + u"sotto/3.jpg"_qs, "tre");
    Write(world.Folder() + u"fuori.txt"_qs, "fuori");
    QFile::link(world.Folder() + u"fuori.txt"_qs, source + u"4.jpg"_qs);
    // A link already standing in the target is replaced, never written through.
    Write(world.Folder() + u"bersaglio.txt"_qs, "bersaglio");
    QDir().mkpath(target);
    // Were the copy written through this link, it would overwrite bersaglio.txt, whose content is
    // compared at the end.
    QFile::link(world.Folder() + u"bersaglio.txt"_qs, target + u"1.jpg"_qs);
    const CoverCopy copied = CopyCoverFiles(source, target);
    QVERIFY2(copied.failed.isEmpty(), qPrintable(copied.failed.join(u"; "_qs)));
    QCOMPARE(copied.copied, 3);
    QDir out(target);
    // QDir::System makes the listing show broken links as well, which would otherwise go
    // unnoticed.
    QCOMPARE(out.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name),
             (QStringList{u".nascosto"_qs, u"1.jpg"_qs, u"dell'è \"2\".jpg"_qs}));
    QVERIFY(!QFileInfo(target + u"1.jpg"_qs).isSymLink());
    QCOMPARE(Read(target + u"1.jpg"_qs), QByteArray("uno"));
    QCOMPARE(Read(world.Folder() + u"bersaglio.txt"_qs), QByteArray("bersaglio"));
    // The folders count as matching although the source also has a subfolder and a link that the
    // copy leaves out.
    QVERIFY(CoverFilesMatch(source, target));
    // A missing source copies nothing and makes nothing.
    const CoverCopy none = CopyCoverFiles(world.Folder() + u"nessuna/"_qs, world.Folder() + u"vuota/"_qs);
    QCOMPARE(none.copied, 0);
    QVERIFY(!QFileInfo::exists(world.Folder() + u"vuota"_qs));
}

// Supplies the main function that runs the slots. The .moc include after it is needed because the
// Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(BackupTest)
#include "backup_test.moc"
