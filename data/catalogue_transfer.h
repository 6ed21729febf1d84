#pragma once

#include <QString>
#include <QStringList>
#include <optional>

#include "data/backup.h"

class Database;

// The catalogue carried to another folder, backed up with its covers, and a backup put back in
// its place. Each step that could fail leaves the catalogue in use where it was.

// A backup of the open catalogue at target, with the covers copied into cover_bak beside it
// before the copy of the catalogue is put in place.
// Throws AppError; covers that could not be copied are listed in the result.
CoverCopy BackupWithCovers(Database& db, const QString& catalogueFile, const QString& target,
                           const BackupProgress& progress = {});

// Why a copy to another folder failed: the step, as "copia delle copertine in ...", and the cause.
struct CatalogueCopyFailure {
    QString step;
    QString cause;
};
// The step of copying the catalogue's file to newFile, as a failure names it.
QString CatalogueCopyStep(const QString& newFile);
// The open catalogue copied whole into folder (with its trailing delimiter), covers included and
// checked, and the settings then pointed at it. Nothing of the old folder is touched. On failure
// the settings still name the old folder, and a copy that replaced no catalogue is removed
// (replacesCatalogue: folder held one before).
std::optional<CatalogueCopyFailure> CopyCatalogueToFolder(Database& db, const QString& catalogueFile,
                                                          const QString& folder, bool replacesCatalogue,
                                                          const BackupProgress& progress = {});
// What a move leaves at the old place once the catalogue is open at the new one: the file removed
// (unless it could not be left, fileInUse) and the cover folder sent to the trash. Returns why
// anything stayed.
QStringList ClearOldCataloguePlace(const QString& oldFile, bool fileInUse);

// A backup made ready to replace a catalogue: checked and copied beside it, and the covers saved
// with it (cover_bak) copied into the catalogue's cover folder. Commit() puts the copy in place;
// run it while the catalogue is closed. Throws AppError, and then the catalogue is untouched.
class CatalogueRestore {
  public:
    CatalogueRestore(const QString& backup, const QString& catalogue, const BackupProgress& progress = {});
    void Commit() { FSnapshot.Commit(); }
    const CoverCopy& Covers() const { return FCovers; }

  private:
    CatalogueSnapshot FSnapshot;
    CoverCopy FCovers;
};
