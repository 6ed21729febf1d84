#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

// The automatic backup keeps its last copies beside the file the settings name, each under that
// file's name followed by the moment it was made, so that the names sort by date and time:
// "Discarium_autobackup.mdbbak" gives "Discarium_autobackup_2025-01-31_18-05-09.mdbbak".

// How many copies are kept when the setting was never written; 0 keeps every copy.
inline constexpr int kDefaultBackupsKept = 5;
// The number of copies kept, as the settings hold it (kBackupsKeptSetting), within 0 to 9999.
int ReadBackupsKept();

QString RotatedBackupPath(const QString& backupFile, const QDateTime& at);
// The copies made so for backupFile, oldest first. A manual backup, or any file whose name does
// not end in a moment of that form, is never one of them.
QStringList RotatedBackups(const QString& backupFile);
// Removes the oldest copies beyond the newest `keep` (0 keeps all); returns "name: reason" for
// each one that could not be removed.
QStringList RemoveOldRotatedBackups(const QString& backupFile, int keep);
