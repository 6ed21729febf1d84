// The main window's start: the settings, the catalogue opened, checked and prepared, the first
// page shown; or, when it cannot be, why.
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QScopeGuard>
#include <functional>

#include "app/main_window.h"
#include "app/splash.h"
#include "common/app_error.h"
#include "common/version.h"
#include "data/backup.h"
#include "data/catalogue_health.h"
#include "data/catalogue_preparation.h"
#include "data/loans.h"
#include "data/partial_copies.h"
#include "data/schema_upgrade.h"
#include "data/settings_store.h"
#include "loans/openers.h"
#include "ui/dialogs.h"
#include "ui/guarded.h"

void TfrmMain::SetSplashText(const QString& text) {
    if (FSplash) FSplash->SetText(text);
}

void TfrmMain::ReadSettings() {
    const StartupSettings settings = ReadStartupSettings();
    if (settings.fellBackToDefault)
        ErrorBox(tr("Impostazioni errate in Discarium. Verranno utilizzate quelle predefinite."));
    FDatabaseFile = settings.databaseFile;
    FShowLoansAtStart = settings.showLoansAtStart;
    FAutoBackup = settings.autoBackup;
    FBackupFile = settings.backupFile;
}

bool TfrmMain::CheckSchema() {
    const SchemaFields fields = ReadSchemaFields(*FConnection);
    if (IsCurrentLayout(fields)) return true;
    MessageBox(
        tr("Il database attualmente in uso appartiene ad una precedente versione di Discarium ( 0.9 o "
           "inferiore). Il programma ora provvederà all'aggiornamento del database alla versione attuale. "
           "Nessun dato verrà eliminato. Premere OK per continuare."));
    SetSplashText(tr("Aggiornamento database ..."));
    try {
        UpgradeSchema(*FConnection, fields);
    } catch (const AppError& error) {
        ErrorBox(tr("Si è verificato un errore nell'aggiornamento del database (%1) . Il programma verrà "
                    "terminato.")
                     .arg(error.Message()));
        return false;
    }
    MessageBox(tr("Il database è stato correttamente aggiornato!"));
    return true;
}

bool TfrmMain::CheckingHealth() const {
    return FHealth && !FHealth->Finished();
}

void TfrmMain::WatchHealth() {
    delete FHealth;
    auto* health = FHealth = new CatalogueHealth(FDatabaseFile, this);
    Connect(health, &CatalogueHealth::Damaged, this, [this](const QString& detail) {
        ErrorBox(tr("Il database \"%1\" è danneggiato (%2). Ripristina una copia di sicurezza da "
                    "\"Avanzate ...\": fino ad allora non sarà possibile aggiungere, modificare "
                    "o eliminare titoli.")
                     .arg(FDatabaseFile, detail));
    });
    FConnection->GuardWrites([health] { health->RequireSound(); });
    health->Start();
}

// A catalogue whose very layout cannot be read opens nowhere, "Avanzate ..." included: the notice
// itself offers to put a backup in its place.
bool TfrmMain::RestoreUnreadableCatalogue(const QString& damage) {
    const QString keptAs = CatalogueFolder() + SafetyCopyName(QDate::currentDate());
    if (!AskYesNo(QStringLiteral("Discarium"),
                  damage + tr(".\n\nVuoi recuperare ora un backup? Il database danneggiato sarà "
                              "conservato come \"%1\".")
                               .arg(keptAs)))
        return false;
    const QString chosen =
        CurrentDialogs().OpenFileName(QString(), QString(), tr("Backup database (*.mdbbak)"));
    if (chosen.isEmpty()) return false;
    try {
        const CoverCopy covers = RestoreOverUnreadable(chosen, FDatabaseFile, keptAs);
        if (!covers.failed.isEmpty())
            ErrorBox(tr("Copertine non recuperate: ") + covers.failed.join(QStringLiteral("; ")));
    } catch (const AppError& error) {
        ErrorBox(tr("Backup non recuperato: ") + error.Message());
        return false;
    }
    MessageBox(tr("Backup recuperato con successo."));
    return true;
}

bool TfrmMain::FormCreate() {
    FSplash = new TfrmSplash(this);
    FSplash->show();
    FSplash->SetText(FSplash->lbl->text());
    auto dropSplash = [this] {
        delete FSplash;
        FSplash = nullptr;
    };

    // An installed program's user gets the catalogue and the style sheet at the first start.
    PrepareUserDataFolder();
    ReadSettings();
    if (!QFileInfo(FDatabaseFile).isFile()) {
        MessageBox(tr("Database non trovato."));
        dropSplash();
        return false;
    }
    // What a copy killed while it backed up, restored or moved the catalogue left behind.
    RemovePartialCopies(QFileInfo(FDatabaseFile).absolutePath());
    if (FAutoBackup && !FBackupFile.isEmpty()) RemovePartialCopies(QFileInfo(FBackupFile).absolutePath());
    RemoveCopiesLeftBehind();
    try {
        try {
            FConnection = Database::Open(FDatabaseFile);
        } catch (const AppError& error) {
            if (error.Why() != AppError::Cause::Damaged || !RestoreUnreadableCatalogue(error.Message()))
                throw;
            FConnection = Database::Open(FDatabaseFile);
        }
        WatchHealth();
        if (!CheckSchema()) {
            dropSplash();
            FConnection.reset();
            return false;
        }
        {
            // A catalogue from an older version gets what it lacks here, taking seconds on a large
            // one: the splash keeps repainting and shows the step.
            try {
                int shown = -1;
                PrepareCatalogueAside(*FConnection, [&](PreparationStep step, int done, int total) {
                    switch (step) {
                        case PreparationStep::Indexes:
                            SetSplashText(tr("Creazione indici (%1 di %2) ...").arg(done + 1).arg(total));
                            break;
                        case PreparationStep::SearchIndex:
                            if (done == shown) return;
                            shown = done;
                            SetSplashText(tr("Creazione indice di ricerca (%1%) ...").arg(done));
                            break;
                        case PreparationStep::Totals:
                            SetSplashText(tr("Conteggio titoli ..."));
                            break;
                    }
                });
            } catch (const AppError& error) {
                // A damaged catalogue opens for reading without what these steps add, so that
                // "Avanzate ..." can restore a copy; its notice says why nothing can change.
                if (error.Why() != AppError::Cause::Damaged) throw;
            }
        }
        FTitles = std::make_unique<TitleQueries>(*FConnection);
        // A damaged page met by a step below leaves that step undone, never the program: the
        // window opens so that "Avanzate ..." can restore a copy, and the check started above
        // tells the user what is damaged.
        const auto unlessDamaged = [](const std::function<void()>& step) {
            try {
                step();
            } catch (const AppError& error) {
                if (error.Why() != AppError::Cause::Damaged) throw;
            }
        };

        SetSplashText(tr("Verifica promemoria..."));
        unlessDamaged([this] { FLoansDueAtStart = FShowLoansAtStart && HasOutstandingLoans(*FConnection); });
        if (FLoansDueAtStart)
            OpenLoansRegister(*this, this, tr("Discarium v. %1 - Promemoria prestiti").arg(ProgramVersion()));

        SetSplashText(tr("Aggiornamento liste ..."));
        cbKi->setCurrentIndex(0);
        unlessDamaged([this] { LoadColumnLayout(); });
        unlessDamaged([this] { FillTypeFilter(); });
        FColumnCaptions.clear();
        FColumnWidths.clear();

        SetSplashText(tr("Raccolta dati nel database..."));
        unlessDamaged([this] {
            FillItemList(DeletedFlag::No, -1, QString(), false, cboIniziale->currentText(), PerPage(),
                         cbPagina->currentText().toInt());
        });
        dropSplash();
        return true;
    } catch (const AppError& error) {
        MessageBox(error.Message() + tr(" - Il programma verrà ora terminato."));
    } catch (const std::exception& error) {
        MessageBox(QString::fromLocal8Bit(error.what()) + tr(" - Il programma verrà ora terminato."));
    }
    dropSplash();
    FTitles.reset();
    FConnection.reset();
    return false;
}
