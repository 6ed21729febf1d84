/*
 * Names, lists and thins out the timestamped copies of one backup file. RotatedBackupPath builds a
 * name that RotatedBackups recognises by a matching pattern, so the two must change together.
 * RemoveOldRotatedBackups deletes from the front of that sorted list, where the oldest copies
 * stand.
 */
#include "data/backup_rotation.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>
#include <filesystem>
#include <system_error>

#include "common/app_folder.h"
#include "data/covers.h"
#include "data/file_errors.h"
#include "data/settings_store.h"

namespace {
const QString kExtension = QStringLiteral(".mdbbak");

// The name the copies start with: the file's name without its extension.
QString StemOf(const QString& backupFile) {
    const QString name = QFileInfo(backupFile).fileName();
    return name.endsWith(kExtension, Qt::CaseInsensitive) ? name.chopped(kExtension.size()) : name;
}
}  // namespace

QString RotatedBackupPath(const QString& backupFile, const QDateTime& at) {
    return FolderOf(backupFile) + StemOf(backupFile) + u'_' +
           at.toString(QStringLiteral("yyyy-MM-dd_HH-mm-ss")) + kExtension;
}

QStringList RotatedBackups(const QString& backupFile) {
    // The stem is escaped, so a dot or bracket in it matches only itself, and the anchors leave
    // out names with anything before or after.
    const QRegularExpression copy(u'^' + QRegularExpression::escape(StemOf(backupFile)) +
                                  QStringLiteral("_\\d{4}-\\d{2}-\\d{2}_\\d{2}-\\d{2}-\\d{2}") +
                                  QRegularExpression::escape(kExtension) + u'$');
    const QDir folder = QFileInfo(backupFile).absoluteDir();
    QStringList copies;
    for (const QString& name : folder.entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::NoSort))
        if (copy.match(name).hasMatch() && IsPlainFile(folder.filePath(name)))
            copies.append(folder.filePath(name));
    // Names of this form sort as their moments do.
    copies.sort();
    return copies;
}

QStringList RemoveOldRotatedBackups(const QString& backupFile, int keep) {
    QStringList failed;
    // Zero or less means no limit: nothing is deleted.
    if (keep <= 0) return failed;
    const QStringList copies = RotatedBackups(backupFile);
    // With 5 copies and 3 to keep, indexes 0 and 1 are removed. A failure is noted and the loop
    // goes on.
    for (qsizetype i = 0; i + keep < copies.size(); ++i) {
        std::error_code error;
        std::filesystem::remove(PathOf(copies[i]), error);
        if (error)
            failed.append(QFileInfo(copies[i]).fileName() + QStringLiteral(": ") + FileCauseText(error));
    }
    return failed;
}

int ReadBackupsKept() {
    // Clamped while still 64 bits wide, so the narrowing to int cannot overflow; a negative
    // setting becomes 0.
    const qint64 kept = SettingsStore().ReadInt(kBackupsKeptSetting).value_or(kDefaultBackupsKept);
    return static_cast<int>(std::clamp<qint64>(kept, 0, 9999));
}
