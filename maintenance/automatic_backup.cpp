#include "maintenance/automatic_backup.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>

#include "common/app_error.h"
#include "common/dialogs.h"
#include "common/shared_state.h"
#include "data/backup.h"
#include "data/covers.h"

void RunAutomaticBackup(SharedState& state) {
    if (state.FBackupFile.isEmpty()) return;
    const QFileInfo target(state.FBackupFile);
    const QString folder = target.absolutePath() + u'/';
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QString failure;
    try {
        if (!QDir().mkpath(folder))
            throw AppError(QStringLiteral("Impossibile creare la cartella \"%1\"").arg(folder));
        const CoverCopy covers =
            CopyCoverFiles(*state.ffile, CoverFolder(QFileInfo(state.FDatabaseFile).absolutePath() + u'/'),
                           folder + QStringLiteral("cover_bak"));
        BackupCatalogue(state.cntData(), state.FBackupFile);
        if (!covers.failed.isEmpty())
            failure = QStringLiteral("copertine non copiate: ") + covers.failed.join(QStringLiteral("; "));
    } catch (const AppError& error) {
        failure = error.Message();
    }
    QApplication::restoreOverrideCursor();
    if (!failure.isEmpty())
        ErrorBox(QStringLiteral("Errore nel backup automatico del database in \"%1\": %2")
                     .arg(state.FBackupFile, failure));
}
