#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>

class Database;
struct sqlite3;

// Copies of the catalogue are consistent snapshots taken through SQLite's online backup, never a
// byte copy of a file that may be in the middle of a write.

// Pages copied so far and the pages of the whole catalogue; called between steps, so that a
// window can show it and stay responsive.
using BackupProgress = std::function<void(qint64 done, qint64 total)>;

// Day, month and year run together, without leading zeros: 1 January 2025 gives "112025".
QString BackupDay(const QDate& day);
// "Discarium_" + day + ".mdbbak" and the restore's safety copy, "Discarium_" + day + ".bak".
QString ManualBackupName(const QDate& day);
QString SafetyCopyName(const QDate& day);
// Every "%data%", in any letter case, replaced by the day.
QString ExpandDatePattern(const QString& pattern, const QDate& day);
// Whether a typed name names one file in a folder: no path delimiters, not "." or "..".
bool IsPlainFileName(const QString& name);

// A complete copy of a catalogue, written and synced under a temporary name beside its target
// and put in place in one step by Commit(). Dropped unless committed.
class CatalogueSnapshot {
  public:
    // From the open catalogue; the connection stays usable meanwhile. Throws AppError.
    CatalogueSnapshot(Database& source, const QString& target, const BackupProgress& progress = {});
    // From a catalogue file, first checked as the start-up checks it. Throws AppError.
    CatalogueSnapshot(const QString& sourceFile, const QString& target, const BackupProgress& progress = {});
    ~CatalogueSnapshot();
    CatalogueSnapshot(const CatalogueSnapshot&) = delete;
    CatalogueSnapshot& operator=(const CatalogueSnapshot&) = delete;

    // Replaces whatever stands at the target (a stale journal of it included). Throws AppError.
    void Commit();
    const QString& Target() const { return FTarget; }

  private:
    void Write(sqlite3* source, const BackupProgress& progress);

    QString FTarget;
    QString FTemporary;
    int FLock = -1;  // held on the temporary file while it is not complete
};

// A snapshot committed at once.
void BackupCatalogue(Database& source, const QString& target, const BackupProgress& progress = {});

// The folder beside a backup that holds the covers saved with it: <backup's folder>/cover_bak.
QString BackupCoverFolder(const QString& backupFile);

// Refuses, with the start-up's text, a file that is not a sound catalogue. Writes nothing.
void CheckCatalogueFile(const QString& path);

// The files lying directly in a cover folder copied into another, by name, replacing files of the
// same names. Links and anything but plain files are left out, and nothing is written through a
// link. A missing source folder copies nothing and creates nothing.
struct CoverCopy {
    int copied = 0;
    QStringList failed;  // "name: reason"
};
// The files are copied into a folder of their own beside the target first, then put in place: a
// target folder that did not exist appears whole in one step; into one that exists they are moved
// one by one. AllOrNothing puts nothing in place when any file could not be read or copied. A
// folder that cannot be made is one more failure in the list, never an exception.
enum class CoverCopyMode { AsManyAsPossible, AllOrNothing };
CoverCopy CopyCoverFiles(const QString& sourceFolder, const QString& targetFolder,
                         CoverCopyMode mode = CoverCopyMode::AsManyAsPossible);
// Whether every plain file of the source stands in the target with the same size.
bool CoverFilesMatch(const QString& sourceFolder, const QString& targetFolder);

// Whether two paths name the same folder of the file system, whatever their form.
bool SameFolder(const QString& a, const QString& b);
// Sends a folder to the desktop's trash; throws AppError when it is not there afterwards.
void MoveFolderToTrash(const QString& folder);
// Puts a backup in place of a catalogue the engine cannot open: the catalogue's file is first kept
// byte for byte as keptAs, then the backup (checked as the start-up checks a catalogue) replaces it
// in one step, and the covers saved beside the backup (cover_bak) go to the catalogue's cover
// folder. Throws AppError, and then nothing was replaced.
CoverCopy RestoreOverUnreadable(const QString& backup, const QString& catalogue, const QString& keptAs);
// Removes a catalogue file that is no longer in use. Throws AppError.
void RemoveCatalogueFile(const QString& path);
