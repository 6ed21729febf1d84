/*
 * Carries a catalogue and its cover files together to a backup, to another folder or back from a
 * backup. In each case a CatalogueSnapshot is made first, the covers are copied next, and Commit()
 * comes last for the database, so a failure on the way leaves the target's catalogue file
 * unreplaced. A copy to another folder then saves the settings as its final step.
 */
#include "data/catalogue_transfer.h"

#include <QCoreApplication>
#include <QFileInfo>

#include "common/app_error.h"
#include "common/app_folder.h"
#include "data/covers.h"
#include "data/settings_store.h"

QString CatalogueCopyStep(const QString& newFile) {
    return QCoreApplication::translate("CatalogueTransfer", "copia del database in \"%1\"").arg(newFile);
}

CoverCopy BackupWithCovers(Database& db, const QString& catalogueFile, const QString& target,
                           const BackupProgress& progress) {
    // The catalogue's copy first: when it cannot be made, no covers are left beside it.
    CatalogueSnapshot snapshot(db, target, progress);
    const CoverCopy covers = CopyCoverFiles(CoverFolder(FolderOf(catalogueFile)), BackupCoverFolder(target));
    snapshot.Commit();
    return covers;
}

std::optional<CatalogueCopyFailure> CopyCatalogueToFolder(Database& db, const QString& catalogueFile,
                                                          const QString& folder, bool replacesCatalogue,
                                                          const BackupProgress& progress) {
    const QString oldCovers = CoverFolder(FolderOf(catalogueFile));
    const QString newFile = folder + kDatabaseFileName;
    // Set before each action, so that the handler at the end can name the one that threw.
    QString step;
    try {
        // The new place is complete, covers included, before the settings point at it.
        step = CatalogueCopyStep(newFile);
        CatalogueSnapshot snapshot(db, newFile, progress);
        step = QCoreApplication::translate("CatalogueTransfer", "copia delle copertine in \"%1\"")
                   .arg(CoverFolder(folder));
        const CoverCopy covers = CopyCoverFiles(oldCovers, CoverFolder(folder), CoverCopyMode::AllOrNothing);
        // CopyCoverFiles hands back the covers it could not copy as a list; throwing here sends
        // them through the same handler as the other failures.
        if (!covers.failed.isEmpty()) throw AppError(covers.failed.join(QStringLiteral("; ")));
        if (!CoverFilesMatch(oldCovers, CoverFolder(folder)))
            throw AppError(QCoreApplication::translate("CatalogueTransfer",
                                                       "le copie non corrispondono agli originali"));
        // Named again because the covers came in between: a failing Commit() concerns the database
        // file.
        step = CatalogueCopyStep(newFile);
        snapshot.Commit();
        step = QCoreApplication::translate("CatalogueTransfer", "scrittura delle impostazioni");
        if (!SaveDatabaseFolder(WithoutDelimiter(folder))) {
            // A copy nobody points at would be taken for another catalogue next time.
            if (!replacesCatalogue) RemoveCatalogueFile(newFile);
            throw AppError(
                QCoreApplication::translate("CatalogueTransfer", "Impossibile scrivere le impostazioni."));
        }
    } catch (const AppError& error) {
        return CatalogueCopyFailure{step, error.Message()};
    }
    return std::nullopt;
}

QStringList ClearOldCataloguePlace(const QString& oldFile, bool fileInUse) {
    QStringList leftBehind;
    // The file and the covers are handled in separate try blocks, so a file that cannot be removed
    // does not keep the covers from going to the trash.
    if (!fileInUse) {
        try {
            RemoveCatalogueFile(oldFile);
        } catch (const AppError& error) {
            leftBehind.append(error.Message());
        }
    }
    const QString oldCovers = CoverFolder(FolderOf(oldFile));
    if (EntryExists(oldCovers)) {
        try {
            MoveFolderToTrash(WithoutDelimiter(oldCovers));
        } catch (const AppError& error) {
            leftBehind.append(error.Message());
        }
    }
    return leftBehind;
}

// The members are initialised in the order the class declares them: FSnapshot must succeed before
// a single cover is copied, so a backup it rejects leaves the cover folder alone.
CatalogueRestore::CatalogueRestore(const QString& backup, const QString& catalogue,
                                   const BackupProgress& progress)
    : FSnapshot(backup, catalogue, progress),
      FCovers(CopyCoverFiles(BackupCoverFolder(backup), CoverFolder(FolderOf(catalogue)))) {}
