#include "data/backup.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QStandardPaths>
#include <cerrno>
#include <filesystem>
#include <system_error>

#include "common/app_error.h"
#include "common/find_file.h"
#include "data/covers.h"
#include "data/database.h"
#include "data/engine_errors.h"
#include "data/file_errors.h"
#include "data/jet.h"
#include "data/trash.h"

namespace fs = std::filesystem;

namespace {
// Pages per step: large enough for speed, small enough that the window answers between steps.
constexpr int kPagesPerStep = 2048;

fs::path PathOf(const QString& path) {
    return fs::path(QFile::encodeName(path).toStdString());
}

QString SystemMessage(const std::error_code& error) {
    return FileCauseText(error);
}

// A snapshot is written as <target>.parziale-<8 hex digits> until complete.
const QString kPartialSuffix = QStringLiteral(".parziale-");

// Makes a new, empty file of our own beside target; no other file or link can stand there.
QString NewTemporaryBeside(const QString& target) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QString name =
            target + kPartialSuffix +
            QStringLiteral("%1").arg(QRandomGenerator::global()->generate(), 8, 16, QChar(u'0'));
        QFile file(name);
        if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) return name;
        const int why = errno;
        if (EntryExists(name)) continue;
        throw AppError(QStringLiteral("Impossibile scrivere nella cartella \"%1\": %2")
                           .arg(QFileInfo(target).absolutePath(), FileCauseText(file, why)),
                       file.error() == QFileDevice::PermissionsError ? AppError::Cause::ReadOnly
                                                                     : AppError::Cause::Other);
    }
    throw AppError(
        QStringLiteral("Impossibile scrivere nella cartella \"%1\"").arg(QFileInfo(target).absolutePath()));
}

void SyncPath(const QString& path, int flags) {
    const int fd = ::open(QFile::encodeName(path).constData(), flags);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// Copies every page of source's main database into the empty file at temporary.
void CopyPages(sqlite3* source, const QString& temporary, const BackupProgress& progress) {
    sqlite3* target = nullptr;
    const QByteArray name = temporary.toUtf8();
    if (sqlite3_open_v2(name.constData(), &target, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) !=
        SQLITE_OK) {
        const AppError error = target ? EngineError(target) : AppError(QStringLiteral("out of memory"));
        sqlite3_close(target);
        throw error;
    }
    const std::unique_ptr<sqlite3, int (*)(sqlite3*)> closer(target, sqlite3_close);
    // The file is ours alone until it is complete and synced below: no journal is needed.
    sqlite3_exec(target, "PRAGMA journal_mode=OFF; PRAGMA synchronous=OFF", nullptr, nullptr, nullptr);
    sqlite3_backup* backup = sqlite3_backup_init(target, "main", source, "main");
    if (!backup) throw EngineError(target);
    int rc = SQLITE_OK;
    int waits = 0;
    do {
        rc = sqlite3_backup_step(backup, kPagesPerStep);
        if (rc == SQLITE_BUSY || rc == SQLITE_LOCKED) {
            if (++waits > 200) break;
            sqlite3_sleep(25);
            continue;
        }
        if (progress) {
            const qint64 total = sqlite3_backup_pagecount(backup);
            progress(total - sqlite3_backup_remaining(backup), total);
        }
    } while (rc == SQLITE_OK || rc == SQLITE_BUSY || rc == SQLITE_LOCKED);
    const int finished = sqlite3_backup_finish(backup);
    if (rc != SQLITE_DONE) {
        // The step's own failure says more than finish's.
        if ((rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED)
            throw EngineError(rc, QString::fromUtf8(sqlite3_errstr(rc)));
        throw EngineError(target);
    }
    if (finished != SQLITE_OK) throw EngineError(target);
}

void RemoveEntry(const QString& path) {
    std::error_code error;
    fs::remove(PathOf(path), error);
}

// Partial files of the same target that a killed program left behind. One still being written by
// another copy of the program changes every moment, so only files left alone for an hour go.
void RemoveAbandonedPartials(const QString& target) {
    const QFileInfo info(target);
    static const QRegularExpression pattern(QStringLiteral("^[0-9a-f]{8}$"));
    const QDateTime before = QDateTime::currentDateTimeUtc().addSecs(-3600);
    const QFileInfoList partials =
        QDir(info.absolutePath())
            .entryInfoList({info.fileName() + kPartialSuffix + u'*'}, QDir::Files | QDir::Hidden);
    for (const QFileInfo& partial : partials) {
        if (!pattern.match(partial.fileName().mid(info.fileName().size() + kPartialSuffix.size())).hasMatch())
            continue;
        if (!IsPlainFile(partial.filePath()) || partial.lastModified().toUTC() > before) continue;
        RemoveEntry(partial.filePath());
    }
}

void FileExistsOrThrow(const QString& path) {
    if (!IsPlainFile(path)) throw AppError(QStringLiteral("Il file \"%1\" non è stato scritto").arg(path));
}
}  // namespace

QString BackupDay(const QDate& day) {
    return QStringLiteral("%1%2%3").arg(day.day()).arg(day.month()).arg(day.year(), 4, 10, QChar(u'0'));
}

QString ManualBackupName(const QDate& day) {
    return QStringLiteral("Discarium_") + BackupDay(day) + QStringLiteral(".mdbbak");
}

QString SafetyCopyName(const QDate& day) {
    return QStringLiteral("Discarium_") + BackupDay(day) + QStringLiteral(".bak");
}

QString ExpandDatePattern(const QString& pattern, const QDate& day) {
    QString name = pattern;
    return name.replace(QStringLiteral("%data%"), BackupDay(day), Qt::CaseInsensitive);
}

bool IsPlainFileName(const QString& name) {
    if (name.isEmpty() || name == u"." || name == u"..") return false;
    return !name.contains(u'/') && !name.contains(u'\\') && !name.contains(QChar(0));
}

CatalogueSnapshot::CatalogueSnapshot(Database& source, const QString& target, const BackupProgress& progress)
    : FTarget(target) {
    FTemporary = NewTemporaryBeside(target);
    try {
        CopyPages(source.Handle(), FTemporary, progress);
        SyncPath(FTemporary, O_RDWR);
        FileExistsOrThrow(FTemporary);
    } catch (...) {
        RemoveEntry(FTemporary);
        throw;
    }
}

CatalogueSnapshot::CatalogueSnapshot(const QString& sourceFile, const QString& target,
                                     const BackupProgress& progress)
    : FTarget(target) {
    CheckCatalogueFile(sourceFile);
    sqlite3* source = nullptr;
    const QByteArray name = sourceFile.toUtf8();
    if (sqlite3_open_v2(name.constData(), &source, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr) !=
        SQLITE_OK) {
        const AppError error = source ? EngineError(source) : AppError(QStringLiteral("out of memory"));
        sqlite3_close(source);
        throw error;
    }
    const std::unique_ptr<sqlite3, int (*)(sqlite3*)> closer(source, sqlite3_close);
    FTemporary = NewTemporaryBeside(target);
    try {
        CopyPages(source, FTemporary, progress);
        SyncPath(FTemporary, O_RDWR);
        FileExistsOrThrow(FTemporary);
    } catch (...) {
        RemoveEntry(FTemporary);
        throw;
    }
}

CatalogueSnapshot::~CatalogueSnapshot() {
    if (!FTemporary.isEmpty()) RemoveEntry(FTemporary);
}

void CatalogueSnapshot::Commit() {
    std::error_code error;
    if (fs::symlink_status(PathOf(FTarget), error).type() == fs::file_type::directory)
        throw AppError(QStringLiteral("Impossibile scrivere \"%1\": è una cartella").arg(FTarget));
    // A journal left by the file being replaced would be played back into the new one.
    for (const char* suffix : {"-journal", "-wal", "-shm"}) RemoveEntry(FTarget + QLatin1StringView(suffix));
    fs::rename(PathOf(FTemporary), PathOf(FTarget), error);
    if (error)
        throw AppError(QStringLiteral("Impossibile rinominare \"%1\" in \"%2\": %3")
                           .arg(FTemporary, FTarget, SystemMessage(error)));
    FTemporary.clear();
    SyncPath(QFileInfo(FTarget).absolutePath(), O_RDONLY | O_DIRECTORY);
    RemoveAbandonedPartials(FTarget);
}

void BackupCatalogue(Database& source, const QString& target, const BackupProgress& progress) {
    CatalogueSnapshot snapshot(source, target, progress);
    snapshot.Commit();
}

void CheckCatalogueFile(const QString& path) {
    if (!IsPlainFile(path) && !QFileInfo(path).isFile()) throw AppError(NotCatalogueText(path));
    RequireCatalogueHeader(path);
    sqlite3* db = nullptr;
    const QByteArray name = path.toUtf8();
    const int opened =
        sqlite3_open_v2(name.constData(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr);
    const std::unique_ptr<sqlite3, int (*)(sqlite3*)> closer(db, sqlite3_close);
    const auto refuse = [&path](const QString& detail) {
        throw AppError(NotCatalogueText(path) + QStringLiteral(" (") + detail + u')');
    };
    if (opened != SQLITE_OK || !jet::Register(db))
        refuse(db ? QString::fromUtf8(sqlite3_errmsg(db)) : QString());
    sqlite3_extended_result_codes(db, 1);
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
        sqlite3_finalize(statement);
        if (rc != SQLITE_ROW && rc != SQLITE_DONE) refuse(QString::fromUtf8(sqlite3_errstr(rc)));
        return text;
    };
    const QString tables = single(
        "SELECT COUNT(*) FROM sqlite_master WHERE type='table' AND name IN "
        "('Materiali','Tipi','Promemoria','Destinatari')");
    if (tables != u"4") refuse(QStringLiteral("tabelle mancanti"));
    const QString verdict = single("PRAGMA quick_check(1)");
    if (verdict != u"ok") refuse(verdict.section(u'\n', 0, 0));
    const qint64 pageSize = single("PRAGMA page_size").toLongLong();
    if (pageSize <= 0 || QFileInfo(path).size() % pageSize != 0) refuse(QStringLiteral("file troncato"));
}

namespace {
QStringList PlainFilesIn(TFindFile& finder, const QString& folder) {
    finder.Recurse = false;
    finder.Filter = QStringLiteral("*.*");
    finder.Directory = folder;
    finder.Execute();
    QStringList files;
    for (const QString& path : finder.Files())
        if (IsPlainFile(path)) files.append(path);
    return files;
}

bool IsFolder(const QString& path) {
    std::error_code error;
    return fs::symlink_status(PathOf(path), error).type() == fs::file_type::directory;
}
}  // namespace

CoverCopy CopyCoverFiles(TFindFile& finder, const QString& sourceFolder, const QString& targetFolder) {
    CoverCopy result;
    if (!IsFolder(sourceFolder)) return result;
    const QString target = targetFolder.endsWith(u'/') ? targetFolder : targetFolder + u'/';
    for (const QString& file : PlainFilesIn(finder, sourceFolder)) {
        const QString name = QFileInfo(file).fileName();
        try {
            CoverReplacement copy(target + name, ReadPictureFile(file, false));
            copy.Commit();
            copy.Finish();
            ++result.copied;
        } catch (const AppError& error) {
            result.failed.append(name + QStringLiteral(": ") + error.Message());
        }
    }
    return result;
}

bool CoverFilesMatch(TFindFile& finder, const QString& sourceFolder, const QString& targetFolder) {
    if (!IsFolder(sourceFolder)) return true;
    const QString target = targetFolder.endsWith(u'/') ? targetFolder : targetFolder + u'/';
    for (const QString& file : PlainFilesIn(finder, sourceFolder)) {
        const QString copy = target + QFileInfo(file).fileName();
        if (!IsPlainFile(copy) || QFileInfo(copy).size() != QFileInfo(file).size()) return false;
    }
    return true;
}

bool SameFolder(const QString& a, const QString& b) {
    std::error_code error;
    return fs::equivalent(PathOf(a), PathOf(b), error) && !error;
}

void MoveFolderToTrash(const QString& folder) {
    if (!MovedToTrash(folder))
        throw AppError(QStringLiteral("Impossibile spostare la cartella \"%1\" nel cestino").arg(folder));
}

void RemoveCatalogueFile(const QString& path) {
    std::error_code error;
    if (!fs::remove(PathOf(path), error) || error)
        throw AppError(QStringLiteral("Impossibile eliminare il file \"%1\": %2")
                           .arg(path, error ? SystemMessage(error) : QStringLiteral("non trovato")));
    for (const char* suffix : {"-journal", "-wal", "-shm"}) RemoveEntry(path + QLatin1StringView(suffix));
}
