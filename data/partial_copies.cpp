#include "data/partial_copies.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSet>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <system_error>

#include "common/app_error.h"
#include "common/app_folder.h"
#include "data/covers.h"
#include "data/database.h"
#include "data/file_errors.h"
#include "data/settings_store.h"

namespace fs = std::filesystem;

namespace {
// A copy is written as <target>.parziale-<8 hex digits> until complete, and locked meanwhile, so
// that one left by a killed program is told from one still being written.
const QString kPartialSuffix = QStringLiteral(".parziale-");

QString PartialName(const QString& target) {
    return target + kPartialSuffix +
           QStringLiteral("%1").arg(QRandomGenerator::global()->generate(), 8, 16, QChar(u'0'));
}

bool IsPartialName(const QString& name) {
    static const QRegularExpression pattern(QStringLiteral("^.+\\.parziale-[0-9a-f]{8}$"));
    return pattern.match(name).hasMatch();
}

// Only two kinds of partial copy are ever written, so a user's own file that merely carries such a
// name is told from them: a catalogue's copy (empty until its first page, then an SQLite file), or
// a cover folder holding plain files only.
bool IsOwnPartial(const QFileInfo& entry, int fd) {
    if (entry.isDir()) {
        const QString base = entry.fileName().section(kPartialSuffix, 0, 0);
        if (base != kCoverFolderName && base != kBackupCoverFolderName) return false;
        const QDir folder(entry.filePath());
        return folder.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)
                   .size() == folder.entryList(QDir::Files | QDir::Hidden | QDir::NoSymLinks).size();
    }
    char head[sizeof kSqliteHeader] = {};
    const ssize_t read = ::pread(fd, head, sizeof head, 0);
    return read == 0 || (read == sizeof head && std::memcmp(head, kSqliteHeader, sizeof head) == 0);
}

// Folders where a copy was begun, kept in the settings until a start finds them clean: a killed
// copy may lie in a folder no later job or start would look at (a move's new folder that the
// settings never came to name, a manual backup's folder).
std::mutex gBegunMutex;

void RememberFolderOfCopies(const QString& folder) {
    const std::lock_guard lock(gBegunMutex);
    SettingsStore settings;
    const QStringList names = settings.ValueNames(kCopiesBegunSetting);
    int free = 0;
    for (const QString& name : names) {
        if (settings.ReadText(kCopiesBegunSetting + u'/' + name) == folder) return;
        free = std::max(free, name.toInt() + 1);
    }
    settings.WriteText(kCopiesBegunSetting + u'/' + QString::number(free), folder);
    settings.Sync();
}

[[noreturn]] void CannotWriteIn(const QString& folder, int error) {
    throw AppError(QCoreApplication::translate("Backup", "Impossibile scrivere nella cartella \"%1\": %2")
                       .arg(folder, FileCauseText(error)),
                   error == EACCES || error == EPERM || error == EROFS ? AppError::Cause::ReadOnly
                                                                       : AppError::Cause::Other);
}

// The partial copies this program is writing. Where the file system only imitates the lock (a
// network folder), another descriptor of the same file in this program would not see it.
std::mutex gHeldMutex;
QSet<QString> gHeld;

bool Held(const QString& path) {
    const std::lock_guard lock(gHeldMutex);
    return gHeld.contains(QFileInfo(path).absoluteFilePath());
}
}  // namespace

int NewPartialBeside(const QString& target, bool folder, QString& name) {
    const QString where = QFileInfo(target).absolutePath();
    RememberFolderOfCopies(where);
    for (int attempt = 0; attempt < 100; ++attempt) {
        name = PartialName(target);
        const QByteArray path = QFile::encodeName(name);
        if (folder && ::mkdir(path.constData(), 0777) != 0) {
            if (errno == EEXIST) continue;
            CannotWriteIn(where, errno);
        }
        const int fd =
            folder ? ::open(path.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC)
                   : ::open(path.constData(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd < 0) {
            if (!folder && errno == EEXIST) continue;
            CannotWriteIn(where, errno);
        }
        {
            const std::lock_guard lock(gHeldMutex);
            gHeld.insert(QFileInfo(name).absoluteFilePath());
        }
        // Without a lock (a file system that has none) only this program knows the copy is live.
        ::flock(fd, LOCK_EX);
        return fd;
    }
    throw AppError(
        QCoreApplication::translate("Backup", "Impossibile scrivere nella cartella \"%1\"").arg(where));
}

void Unlock(int& fd, const QString& name) {
    if (fd < 0) return;
    ::close(fd);
    fd = -1;
    const std::lock_guard lock(gHeldMutex);
    gHeld.remove(QFileInfo(name).absoluteFilePath());
}

int RemovePartialCopies(const QString& folder) {
    int left = 0;
    const QFileInfoList entries = QDir(folder).entryInfoList(
        {u'*' + kPartialSuffix + u'*'}, QDir::Files | QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot);
    for (const QFileInfo& entry : entries) {
        if (!IsPartialName(entry.fileName()) || entry.isSymLink()) continue;
        if (Held(entry.filePath())) {
            ++left;
            continue;
        }
        const QByteArray path = QFile::encodeName(entry.filePath());
        const bool folderEntry = entry.isDir();
        const int fd = ::open(path.constData(), (folderEntry ? O_RDONLY | O_DIRECTORY : O_RDONLY) |
                                                    O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
        if (fd < 0) continue;
        // Still locked: another copy of the program is writing it.
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            ++left;
        } else if (IsOwnPartial(entry, fd)) {
            std::error_code error;
            if (folderEntry)
                fs::remove_all(PathOf(entry.filePath()), error);
            else
                fs::remove(PathOf(entry.filePath()), error);
            if (error) ++left;
        }
        ::close(fd);
    }
    return left;
}

void RemoveCopiesLeftBehind() {
    const std::lock_guard lock(gBegunMutex);
    SettingsStore settings;
    for (const QString& name : settings.ValueNames(kCopiesBegunSetting)) {
        const QString value = kCopiesBegunSetting + u'/' + name;
        const QString folder = settings.ReadText(value).value_or(QString());
        // Kept while a copy still runs there, or one could not be removed.
        if (folder.isEmpty() || RemovePartialCopies(folder) == 0) settings.DeleteSubkey(value);
    }
    settings.Sync();
}
