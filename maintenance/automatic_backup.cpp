/*
 * Copies the catalogue and its covers to a file whose name is derived from the configured one and
 * the moment given, then removes surplus older copies. The copy runs as a window job on its own
 * connection, under a wait cursor. An application error from any step skips the steps after it and
 * ends up as one message, shown once the cursor is back. Old copies that could not be removed get
 * a message of their own.
 */
#include "maintenance/automatic_backup.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>

#include "common/app_error.h"
#include "common/app_folder.h"
#include "data/backup_rotation.h"
#include "data/catalogue_transfer.h"
#include "data/work_aside.h"
#include "ui/dialogs.h"
#include "ui/shared_state.h"
#include "ui/window_job.h"

void RunAutomaticBackup(SharedState& state, const QDateTime& at) {
    if (state.FBackupFile.isEmpty()) return;
    const QString folder = FolderOf(state.FBackupFile);
    // Worked out once, so the copy and the error message name the same file.
    const QString copy = RotatedBackupPath(state.FBackupFile, at);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QString failure;
    QStringList notRemoved;
    try {
        if (!QDir().mkpath(folder))
            throw AppError(
                QCoreApplication::translate("AutomaticBackup", "Impossibile creare la cartella \"%1\"")
                    .arg(folder));
        // Syncing the copy of a large catalogue takes seconds: the window keeps drawing meanwhile.
        CoverCopy covers;
        RunWindowJob(nullptr, state.cntData(), AsideAccess::Reads, [&](Database& own, const SendBack&) {
            covers = BackupWithCovers(own, state.FDatabaseFile, copy);
        });
        if (!covers.failed.isEmpty())
            failure = QCoreApplication::translate("AutomaticBackup", "copertine non copiate: ") +
                      covers.failed.join(QStringLiteral("; "));
        // Only now that the new copy is whole may the oldest go.
        notRemoved = RemoveOldRotatedBackups(state.FBackupFile, ReadBackupsKept());
    } catch (const AppError& error) {
        failure = error.Message();
    }
    // Placed after the catch so that success and failure both restore the cursor before a box
    // opens.
    QApplication::restoreOverrideCursor();
    if (!failure.isEmpty())
        ErrorBox(QCoreApplication::translate("AutomaticBackup",
                                             "Errore nel backup automatico del database in \"%1\": %2")
                     .arg(copy, failure));
    if (!notRemoved.isEmpty())
        ErrorBox(QCoreApplication::translate("AutomaticBackup",
                                             "Copie vecchie del backup automatico non rimosse: ") +
                 notRemoved.join(QStringLiteral("; ")));
}
