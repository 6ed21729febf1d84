#pragma once

#include <functional>

#include <QDialog>
#include <QString>

#include "data/backup.h"
#include "maintenance/openers.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QSpinBox;
class SharedState;

// Advanced settings: where the catalogue lives, backups and their restore, the automatic backup
// at close, the loans register at start, and the doors to the CSV import, the types manager and
// the cover check.
class TfrmAvanzate : public QDialog {
    Q_OBJECT
  public:
    TfrmAvanzate(SharedState& state, QWidget* parent);

    QGroupBox* GroupBox1;
    QLabel* Label1;
    QLineEdit* txtFold;
    QPushButton* Button1;
    QCheckBox* cbspost;
    QPushButton* Button2;
    QPushButton* Button3;
    QPushButton* cmdImport;
    QCheckBox* cbAutobak;
    QLabel* Label2;
    QLineEdit* txtautob;
    QPushButton* Button4;
    QLabel* Label3;
    QLineEdit* txtnomefile;
    QLabel* lblbak;
    QLabel* lblcopie;
    QSpinBox* txtcopie;  // automatic copies kept, 0 for all
    QGroupBox* GroupBox2;
    QCheckBox* cbprom;
    QCheckBox* cbLookup;
    QComboBox* cboLingua;  // the system's language, Italian or English, from the next start
    QPushButton* cmdTypesManager;
    QPushButton* Button5;
    QProgressBar* pbBackup;
    QPushButton* BitBtn1;
    QPushButton* BitBtn2;

    // The pending change of database folder, carried out by "Applica".
    bool FDatabaseInFolder = true;
    bool FOverwriteDatabase = false;
    bool FSameFolder = false;
    bool FFolderChanged = false;
    AdvancedOutcome FOutcome = AdvancedOutcome::GoOn;

    void FormShow();
    void cbAutobakClick();
    void Button1Click();
    void Button4Click();
    void BitBtn1Click();
    void Button2Click();
    void Button3Click();
    void cmdImportClick();
    void cmdTypesManagerClick();
    void Button5Click();

  private:
    QString DatabaseFolder() const;
    // Carries out the pending change of folder; false (after telling why) when nothing changed.
    bool ApplyFolderChange();
    // Runs a copy of the catalogue as a job (ui/window_job.h) while the window draws its progress:
    // syncing a large copy takes longer than the window may stay undrawn.
    void RunCopying(const std::function<void(Database& own, const BackupProgress& progress)>& job);
    void SetBusy(bool busy);

    SharedState& FState;
    QString FChooserTitle;
};
