/*
 * Takes, checks and puts back copies of an SQLite catalogue and of the picture files kept beside
 * it. CatalogueSnapshot fills and syncs a locked temporary file in Write, and Commit renames it
 * over the target, so a caller can do other work between the two, as RestoreOverUnreadable does.
 * CopyCoverFiles follows the same plan with a staging folder. Failures that stop a catalogue copy
 * are thrown, while those of single covers are gathered in the CoverCopy result.
 */
#include "data/backup.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QStandardPaths>
#include <cerrno>
#include <filesystem>
#include <optional>
#include <system_error>

#include "common/app_error.h"
#include "common/app_folder.h"
#include "common/copy_file.h"
#include "common/find_file.h"
#include "data/covers.h"
#include "data/database.h"
#include "data/engine_errors.h"
#include "data/file_errors.h"
#include "data/jet.h"
#include "data/partial_copies.h"
#include "data/raw_handle.h"
#include "data/trash.h"

namespace fs = std::filesystem;

namespace {
// Pages per step: large enough for speed, small enough that the window answers between steps.
constexpr int kPagesPerStep = 2048;

// The plain file a copy replaces; a link is replaced itself, not what it points to.
std::optional<struct stat> Replaced(const QString& target) {
    struct stat st {};
    if (::lstat(QFile::encodeName(target).constData(), &st) == 0 && S_ISREG(st.st_mode)) return st;
    return std::nullopt;
}

// The permissions a catalogue's copy ends with: those of the file it replaces, else those of the
// file it copies as far as the creation mask lets a new file have them, as a plain copy makes them.
mode_t KeptMode(const std::optional<struct stat>& replaced, const char* sourceFile) {
    // Only the nine permission bits are kept. With no file to replace, a source of 0664 under a
    // creation mode of 0644 gives 0644.
    if (replaced) return replaced->st_mode & 0777;
    const mode_t created = NewFileMode();
    struct stat st {};
    // SQLite names an in-memory or temporary database with an empty string, which leaves the
    // creation mode alone to decide.
    if (sourceFile && *sourceFile && ::stat(sourceFile, &st) == 0 && S_ISREG(st.st_mode))
        return st.st_mode & created;
    return created;
}

// Best effort: a path that cannot be opened is skipped and nothing is reported. The flags let the
// same code sync a file or a folder.
void SyncPath(const QString& path, int flags) {
    const int fd = ::open(QFile::encodeName(path).constData(), flags);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// The entry itself is examined, so a link to a folder is accepted here and later replaced by the
// rename.
void RefuseFolderTarget(const QString& target) {
    std::error_code error;
    if (fs::symlink_status(PathOf(target), error).type() == fs::file_type::directory)
        throw AppError(
            QCoreApplication::translate("Backup", "Impossibile scrivere \"%1\": è una cartella").arg(target));
}

// Copies every page of source's main database into the empty file at temporary.
void CopyPages(sqlite3* source, const QString& temporary, const BackupProgress& progress) {
    const RawHandle opened = OpenRawHandle(temporary, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX);
    sqlite3* target = opened.get();
    // The file is ours alone until it is complete and synced below: no journal is needed.
    sqlite3_exec(target, "PRAGMA journal_mode=OFF; PRAGMA synchronous=OFF", nullptr, nullptr, nullptr);
    sqlite3_backup* backup = sqlite3_backup_init(target, "main", source, "main");
    if (!backup) throw EngineError(target);
    int rc = SQLITE_OK;
    int waits = 0;
    // Each pass copies up to 2048 pages. A busy or locked source is tried again after 25 ms, and
    // the waits are counted over the whole copy, not per step: after 200 of them, about 5 seconds,
    // the next refusal ends the loop.
    do {
        rc = sqlite3_backup_step(backup, kPagesPerStep);
        if (rc == SQLITE_BUSY || rc == SQLITE_LOCKED) {
            if (++waits > 200) break;
            sqlite3_sleep(25);
            continue;
        }
        if (progress) {
            // Both counts are those of the latest step: with 5000 pages in all and 2952 remaining,
            // the caller is told 2048 of 5000.
            const qint64 total = sqlite3_backup_pagecount(backup);
            progress(total - sqlite3_backup_remaining(backup), total);
        }
    } while (rc == SQLITE_OK || rc == SQLITE_BUSY || rc == SQLITE_LOCKED);
    // Called before any error is thrown below, because it releases the backup object on success
    // and failure alike.
    const int finished = sqlite3_backup_finish(backup);
    if (rc != SQLITE_DONE) {
        // The step's own failure says more than finish's.
        if ((rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED)
            throw EngineError(rc, QString::fromUtf8(sqlite3_errstr(rc)));
        // Finishing the backup has left the step's error on the target connection.
        throw EngineError(target);
    }
    if (finished != SQLITE_OK) throw EngineError(target);
}

// Errors are ignored, and an entry that does not exist is not one. A link is removed, not the file
// it points to.
void RemoveEntry(const QString& path) {
    std::error_code error;
    fs::remove(PathOf(path), error);
}

void FileExistsOrThrow(const QString& path) {
    if (!IsPlainFile(path))
        throw AppError(QCoreApplication::translate("Backup", "Il file \"%1\" non è stato scritto").arg(path));
}
}  // namespace

QString BackupDay(const QDate& day) {
    // Only the year is padded, to four digits: 12 March 2025 gives "1232025".
    return QStringLiteral("%1%2%3").arg(day.day()).arg(day.month()).arg(day.year(), 4, 10, QChar(u'0'));
}

QString ManualBackupName(const QDate& day) {
    return QStringLiteral("Discarium_") + BackupDay(day) + QStringLiteral(".mdbbak");
}

QString SafetyCopyName(const QDate& day) {
    return QStringLiteral("Discarium_") + BackupDay(day) + QStringLiteral(".bak");
}

QString ExpandDatePattern(const QString& pattern, const QDate& day) {
    // QString::replace works in place, so the pattern is copied first; without a placeholder it
    // comes back unchanged.
    QString name = pattern;
    return name.replace(QStringLiteral("%data%"), BackupDay(day), Qt::CaseInsensitive);
}

bool IsPlainFileName(const QString& name) {
    // A backslash is refused too, though Linux allows it in names, and a null character because
    // system calls would end the path there.
    if (name.isEmpty() || name == u"." || name == u"..") return false;
    return !name.contains(u'/') && !name.contains(u'\\') && !name.contains(QChar(0));
}

CatalogueSnapshot::CatalogueSnapshot(Database& source, const QString& target, const BackupProgress& progress)
    : FTarget(target) {
    Write(source.Handle(), progress);
}

// Shared by both constructors. When it throws, the object was never completed and its destructor
// does not run, so the temporary file and its lock must be released here.
void CatalogueSnapshot::Write(sqlite3* source, const BackupProgress& progress) {
    // Refused before the copy, not after it: nothing is written for a target that cannot be.
    RefuseFolderTarget(FTarget);
    RemovePartialCopies(QFileInfo(FTarget).absolutePath());
    // Stands outside the try block: until it returns there is no temporary file of this object to
    // clean up.
    FLock = NewPartialBeside(FTarget, false, FTemporary);
    try {
        // A private catalogue's copy is private from its first byte; its owner writes it even when
        // it is to end read-only. A file system without modes refuses the change: the copy keeps
        // what it gives.
        const std::optional<struct stat> replaced = Replaced(FTarget);
        // A replaced file of mode 0440 makes the copy 0640 while it is written; the last step of
        // the try block takes it back to 0440.
        const mode_t kept = KeptMode(replaced, sqlite3_db_filename(source, "main"));
        ::fchmod(FLock, kept | S_IRUSR | S_IWUSR);
        // The replaced file's group too, so that those who shared it still can; a group the user
        // is not in is refused, and the copy keeps the user's own.
        if (replaced && ::fchown(FLock, static_cast<uid_t>(-1), replaced->st_gid) != 0) {
        }
        CopyPages(source, FTemporary, progress);
        // CopyPages turned SQLite's own syncing off, so this is what brings the pages to disk
        // before Commit can rename the file.
        SyncPath(FTemporary, O_RDWR);
        FileExistsOrThrow(FTemporary);
        // True only when the final mode lacks the owner's read or write bit; otherwise the mode
        // set at the start is already the final one.
        if (kept != (kept | S_IRUSR | S_IWUSR)) {
            ::fchmod(FLock, kept);
            ::fsync(FLock);
        }
    } catch (...) {
        // The file goes while its lock is still held, the same order as in the destructor.
        RemoveEntry(FTemporary);
        Unlock(FLock, FTemporary);
        throw;
    }
}

CatalogueSnapshot::CatalogueSnapshot(const QString& sourceFile, const QString& target,
                                     const BackupProgress& progress)
    : FTarget(target) {
    // Checked before Write, so an unsound source leaves the target's folder untouched. The check
    // uses a connection of its own, closed before the one below is opened.
    CheckCatalogueFile(sourceFile);
    const RawHandle source = OpenRawHandle(sourceFile, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX);
    Write(source.get(), progress);
}

CatalogueSnapshot::~CatalogueSnapshot() {
    // Commit clears the name once the file is in place, so only a copy that was never committed is
    // deleted.
    if (!FTemporary.isEmpty()) RemoveEntry(FTemporary);
    Unlock(FLock, FTemporary);
}

void CatalogueSnapshot::Commit() {
    // Write made the same test, but a folder may have appeared at the target since then.
    RefuseFolderTarget(FTarget);
    std::error_code error;
    // A journal left by the file being replaced would be played back into the new one.
    for (const char* suffix : {"-journal", "-wal", "-shm"}) RemoveEntry(FTarget + QLatin1StringView(suffix));
    // Both names lie in the same folder, hence the same file system, where a rename replaces the
    // target in one step. If it fails, FTemporary keeps its name and the destructor drops the
    // copy.
    fs::rename(PathOf(FTemporary), PathOf(FTarget), error);
    if (error)
        throw AppError(QCoreApplication::translate("Backup", "Impossibile rinominare \"%1\" in \"%2\": %3")
                           .arg(FTemporary, FTarget, FileCauseText(error)));
    // Unlock needs the temporary name, so it comes before the name is cleared.
    Unlock(FLock, FTemporary);
    FTemporary.clear();
    // Syncing the folder makes the rename itself last through a power failure; the file's contents
    // were synced in Write.
    SyncPath(QFileInfo(FTarget).absolutePath(), O_RDONLY | O_DIRECTORY);
}

void BackupCatalogue(Database& source, const QString& target, const BackupProgress& progress) {
    // If Commit throws, leaving this scope removes the temporary file.
    CatalogueSnapshot snapshot(source, target, progress);
    snapshot.Commit();
}

QString BackupCoverFolder(const QString& backupFile) {
    // The name depends on the folder alone, so all backups in one folder share the same cover
    // folder.
    return FolderOf(backupFile) + kBackupCoverFolderName;
}

// The tests run from cheap to costly: file type, header, opening, expected tables, page structure,
// length. The first that fails throws, so each may rely on those before it.
void CheckCatalogueFile(const QString& path) {
    // The second test follows links, so a link to a regular file is accepted.
    if (!IsPlainFile(path) && !QFileInfo(path).isFile()) throw AppError(NotCatalogueText(path));
    RequireCatalogueHeader(path);
    sqlite3* db = nullptr;
    const QByteArray name = path.toUtf8();
    const int opened =
        sqlite3_open_v2(name.constData(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr);
    // SQLite usually hands back a connection even when opening fails, and that one must be closed
    // too. The guard also covers every throw below.
    const std::unique_ptr<sqlite3, int (*)(sqlite3*)> closer(db, sqlite3_close);
    const auto refuse = [&path](const QString& detail) {
        throw AppError(NotCatalogueText(path) + QStringLiteral(" (") + detail + u')');
    };
    if (opened != SQLITE_OK || !jet::Register(db))
        refuse(db ? QString::fromUtf8(sqlite3_errmsg(db)) : QString());
    sqlite3_extended_result_codes(db, 1);
    // Runs a statement and returns the first column of its first row, or an empty string when
    // there is no row.
    const auto single = [&](const char* sql) {
        sqlite3_stmt* statement = nullptr;
        QString text;
        if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) != SQLITE_OK) {
            sqlite3_finalize(statement);
            refuse(QString::fromUtf8(sqlite3_errmsg(db)));
        }
        const int rc = sqlite3_step(statement);
        if (rc == SQLITE_ROW)
            text = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)));
        // The text is already copied, since SQLite's pointer dies with the statement, and refuse
        // throws, so the statement must be released before it.
        sqlite3_finalize(statement);
        if (rc != SQLITE_ROW && rc != SQLITE_DONE) refuse(QString::fromUtf8(sqlite3_errstr(rc)));
        return text;
    };
    const QString tables = single(
        "SELECT COUNT(*) FROM sqlite_master WHERE type='table' AND name IN "
        "('Materiali','Tipi','Promemoria','Destinatari')");
    if (tables != u"4") refuse(QCoreApplication::translate("Backup", "tabelle mancanti"));
    // The check stops at the first problem found and answers "ok" when there is none.
    const QString verdict = single("PRAGMA quick_check(1)");
    if (verdict != u"ok") refuse(verdict.section(u'\n', 0, 0));
    // A whole database file is an exact number of pages: with pages of 4096 bytes, 40960 bytes
    // pass as ten pages and 41000 are refused.
    const qint64 pageSize = single("PRAGMA page_size").toLongLong();
    if (pageSize <= 0 || QFileInfo(path).size() % pageSize != 0)
        refuse(QCoreApplication::translate("Backup", "file troncato"));
}

namespace {
QStringList PlainFilesIn(const QString& folder) {
    TFindFile finder;
    finder.Recurse = false;
    finder.Filter = QStringLiteral("*.*");
    finder.Directory = folder;
    finder.Execute();
    QStringList files;
    for (const QString& path : finder.Files())
        if (IsPlainFile(path)) files.append(path);
    return files;
}

// A link to a folder gives false, so CopyCoverFiles and CoverFilesMatch treat such a source as
// missing.
bool IsFolder(const QString& path) {
    std::error_code error;
    return fs::symlink_status(PathOf(path), error).type() == fs::file_type::directory;
}
}  // namespace

CoverCopy CopyCoverFiles(const QString& sourceFolder, const QString& targetFolder, CoverCopyMode mode) {
    CoverCopy result;
    if (!IsFolder(sourceFolder)) return result;
    // With a closing slash, absolutePath would return the folder itself: "/a/cover/" must become
    // "/a/cover" for the parent to be "/a".
    QString target = targetFolder;
    while (target.size() > 1 && target.endsWith(u'/')) target.chop(1);
    const QString parent = QFileInfo(target).absolutePath();
    if (!QDir().mkpath(parent)) {
        result.failed.append(
            QCoreApplication::translate("Backup", "Impossibile creare la cartella \"%1\"").arg(parent));
        return result;
    }
    RemovePartialCopies(parent);
    // Copied into a folder of its own first: a copy cut short never stands where the user would
    // take it for a whole one.
    QString staging;
    int lock = -1;
    try {
        lock = NewPartialBeside(target, true, staging);
    } catch (const AppError& error) {
        result.failed.append(error.Message());
        return result;
    }
    // Runs on every return from here on. After the whole folder has been renamed there is nothing
    // left under the staging name; otherwise it removes the files that were not moved.
    const auto dropStaging = qScopeGuard([&] {
        std::error_code error;
        fs::remove_all(PathOf(staging), error);
        Unlock(lock, staging);
    });
    QStringList staged;
    for (const QString& file : PlainFilesIn(sourceFolder)) {
        const QString name = QFileInfo(file).fileName();
        try {
            const QByteArray bytes = ReadPictureFile(file, false);
            QFile copy(staging + u'/' + name);
            // The flush brings out write errors, such as a full disk, before the file counts as
            // staged.
            if (!copy.open(QIODevice::WriteOnly | QIODevice::NewOnly) || copy.write(bytes) != bytes.size() ||
                !copy.flush())
                throw AppError(copy.errorString());
            copy.close();
            SyncPath(copy.fileName(), O_RDONLY);
            staged.append(name);
        } catch (const AppError& error) {
            result.failed.append(name + QStringLiteral(": ") + error.Message());
        }
    }
    // The guard drops the staging folder; the target is untouched and copied stays 0.
    if (mode == CoverCopyMode::AllOrNothing && !result.failed.isEmpty()) return result;
    SyncPath(staging, O_RDONLY | O_DIRECTORY);
    std::error_code error;
    // With nothing at the target, one rename puts all the staged files in place, and they are
    // counted together.
    if (!EntryExists(target)) {
        fs::rename(PathOf(staging), PathOf(target), error);
        if (error) {
            result.failed.append(
                QCoreApplication::translate("Backup", "Impossibile creare la cartella \"%1\": %2")
                    .arg(target, FileCauseText(error)));
            return result;
        }
        result.copied = static_cast<int>(staged.size());
    } else {
        // Each file replaces the directory entry of its name: a link standing there is never written through.
        for (const QString& name : staged) {
            // A failed move does not stop the others. AllOrNothing governs the staging only, so
            // files moved before a failure here stay in place.
            fs::rename(PathOf(staging + u'/' + name), PathOf(target + u'/' + name), error);
            if (error)
                result.failed.append(name + QStringLiteral(": ") + FileCauseText(error));
            else
                ++result.copied;
        }
    }
    SyncPath(target, O_RDONLY | O_DIRECTORY);
    return result;
}

// Sizes are compared, not contents, and extra files in the target do not matter. A missing source
// counts as a match.
bool CoverFilesMatch(const QString& sourceFolder, const QString& targetFolder) {
    if (!IsFolder(sourceFolder)) return true;
    const QString target = targetFolder.endsWith(u'/') ? targetFolder : targetFolder + u'/';
    for (const QString& file : PlainFilesIn(sourceFolder)) {
        const QString copy = target + QFileInfo(file).fileName();
        if (!IsPlainFile(copy) || QFileInfo(copy).size() != QFileInfo(file).size()) return false;
    }
    return true;
}

bool SameFolder(const QString& a, const QString& b) {
    std::error_code error;
    // Compares the file system's identity of the two, following links; a path that does not exist
    // gives false.
    return fs::equivalent(PathOf(a), PathOf(b), error) && !error;
}

void MoveFolderToTrash(const QString& folder) {
    if (!MovedToTrash(folder))
        throw AppError(
            QCoreApplication::translate("Backup", "Impossibile spostare la cartella \"%1\" nel cestino")
                .arg(folder));
}

// The order protects the old catalogue: the backup is checked and fully written beside it, then
// the old file is kept, and only then does Commit replace it. Covers come last, and their failures
// are returned, not thrown.
CoverCopy RestoreOverUnreadable(const QString& backup, const QString& catalogue, const QString& keptAs) {
    CatalogueSnapshot restored(backup, catalogue);
    if (!CopyFileShell(catalogue, keptAs))
        throw AppError(
            QCoreApplication::translate("Backup", "Impossibile conservare una copia di \"%1\" in \"%2\"")
                .arg(catalogue, keptAs));
    restored.Commit();
    return CopyCoverFiles(BackupCoverFolder(backup), CoverFolder(FolderOf(catalogue)));
}

void RemoveCatalogueFile(const QString& path) {
    std::error_code error;
    // remove returns false without an error when nothing was there, which gets its own wording
    // below.
    if (!fs::remove(PathOf(path), error) || error)
        throw AppError(QCoreApplication::translate("Backup", "Impossibile eliminare il file \"%1\": %2")
                           .arg(path, error ? FileCauseText(error)
                                            : QCoreApplication::translate("Backup", "non trovato")));
    // The side files go only after the catalogue itself, so a failed removal leaves it together
    // with its journal.
    for (const char* suffix : {"-journal", "-wal", "-shm"}) RemoveEntry(path + QLatin1StringView(suffix));
}
