/*
 * Builds the advanced settings dialog and carries out its work: moving, copying or switching the
 * database, backing it up and restoring it, and saving the general options. A folder pick only
 * sets flags and text, and ApplyFolderChange acts on them when "Applica" is pressed, after the
 * other settings are written. Manual backup and restore run at once from their own buttons
 * instead. Long copies share one path: SetBusy locks the window, RunCopying runs the job and
 * drives the progress bar, and SetBusy unlocks it before any result is shown. FState holds the
 * values in use by the program, and FOutcome tells the caller whether the program has to end.
 */
#include "maintenance/advanced_settings.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include "common/app_error.h"
#include "common/app_folder.h"
#include "data/backup_rotation.h"
#include "data/catalogue_transfer.h"
#include "data/covers.h"
#include "data/music_lookup_settings.h"
#include "data/settings_store.h"
#include "data/work_aside.h"
#include "entry/openers.h"
#include "maintenance/cover_check.h"
#include "maintenance/import_window.h"
#include "ui/dialogs.h"
#include "ui/guarded.h"
#include "ui/number_box.h"
#include "ui/shared_state.h"
#include "ui/widgets.h"
#include "ui/window_job.h"

namespace {
// QT_TRANSLATE_NOOP only marks the text for the translation tools and leaves it in Italian here;
// the lookup happens where tr() is called on the constant. The context must stay "TfrmAvanzate",
// the one tr() uses inside that class, or the translation is not found.
const char* const kNoAutomaticBackupPlace =
    QT_TRANSLATE_NOOP("TfrmAvanzate", "Per il backup automatico scegli la cartella e il nome del file.");
const char* const kApplyToSave =
    QT_TRANSLATE_NOOP("TfrmAvanzate", "Clicca su \"Applica\" per salvare le impostazioni.");
const char* const kPressOkToClose = QT_TRANSLATE_NOOP("TfrmAvanzate", "Premi OK per chiudere il programma.");
// Shown when the copy of the current database fails before a restore, followed by the cause on a
// new line. At that point the restore itself has not begun.
const char* const kRestoreUnchanged = QT_TRANSLATE_NOOP(
    "TfrmAvanzate", "Errore nel recupero del backup selezionato. Nessuna modifica effettuata.");

// The label's text doubles as the field's accessible name, so a change of wording reaches screen
// readers too. The buddy link lets a mnemonic in the label move the focus to the field.
QLabel* BuddyLabel(const QString& text, QWidget* buddy, const char* name, QWidget* parent) {
    auto* label = Named(new QLabel(text, parent), name);
    label->setBuddy(buddy);
    buddy->setAccessibleName(text);
    return label;
}
}  // namespace

// The signals are connected before the stored values are loaded at the end. This triggers no
// handler, because the check boxes are connected through clicked, which setChecked does not emit.
TfrmAvanzate::TfrmAvanzate(SharedState& state, QWidget* parent) : QDialog(parent), FState(state) {
    setObjectName(QStringLiteral("frmAvanzate"));
    setWindowTitle(tr("Avanzate ..."));
    auto* outer = new QVBoxLayout(this);

    GroupBox1 = Named(new QGroupBox(tr("Gestione database:"), this), "GroupBox1");
    auto* grid = new QGridLayout(GroupBox1);
    txtFold = Named(new QLineEdit(GroupBox1), "txtFold");
    // Read-only so that the path changes only through Button1Click, which sets the flags
    // ApplyFolderChange relies on. A typed path would leave those flags describing another folder.
    txtFold->setReadOnly(true);
    Label1 = BuddyLabel(tr("Specifica la cartella del database:"), txtFold, "Label1", GroupBox1);
    Button1 = Named(new QPushButton(tr("Sfoglia ..."), GroupBox1), "Button1");
    Button1->setAccessibleName(tr("Sfoglia cartella del database"));
    cbspost =
        Named(new QCheckBox(tr("[ Copia il database nella nuova cartella invece di spostarlo ]"), GroupBox1),
              "cbspost");
    Button2 = Named(new QPushButton(tr("Backup database ..."), GroupBox1), "Button2");
    Button3 = Named(new QPushButton(tr("Recupera backup ..."), GroupBox1), "Button3");
    cmdImport = Named(new QPushButton(tr("Importa titoli da file CSV ..."), GroupBox1), "cmdImport");
    cbAutobak =
        Named(new QCheckBox(tr("Backup automatico del database ad ogni chiusura del programma:"), GroupBox1),
              "cbAutobak");
    txtautob = Named(new QLineEdit(GroupBox1), "txtautob");
    txtautob->setReadOnly(true);
    Label2 = BuddyLabel(tr("Seleziona cartella:"), txtautob, "Label2", GroupBox1);
    Button4 = Named(new QPushButton(tr("Sfoglia ..."), GroupBox1), "Button4");
    Button4->setAccessibleName(tr("Sfoglia cartella del backup automatico"));
    // This proposed name stays in the field when no backup file has been stored yet; otherwise
    // FormShow replaces it.
    txtnomefile = Named(new QLineEdit(QStringLiteral("Discarium_autobackup"), GroupBox1), "txtnomefile");
    Label3 = BuddyLabel(tr("Formato del nome del file di backup:"), txtnomefile, "Label3", GroupBox1);
    lblbak = Named(new QLabel(QStringLiteral(".mdbbak"), GroupBox1), "lblbak");
    txtcopie = Named(new WholeNumberBox(GroupBox1), "txtcopie");
    // Zero has to stay within the range, since it stands for keeping all the copies.
    txtcopie->setRange(0, 9999);
    txtcopie->setValue(kDefaultBackupsKept);
    lblcopie = BuddyLabel(tr("Copie da tenere (0 = tutte):"), txtcopie, "lblcopie", GroupBox1);
    // Its own edit says the same to a screen reader.
    if (auto* edit = txtcopie->findChild<QLineEdit*>()) edit->setAccessibleName(txtcopie->accessibleName());
    // Wide enough for the proposed name whole, beside the long label that shares the column.
    const int nameWidth =
        txtnomefile->fontMetrics().horizontalAdvance(QStringLiteral("Discarium_autobackup_%data%"));
    txtnomefile->setMinimumWidth(nameWidth);
    txtautob->setMinimumWidth(nameWidth);

    grid->addWidget(Label1, 0, 0, 1, 3);
    grid->addWidget(txtFold, 1, 0, 1, 2);
    grid->addWidget(Button1, 1, 2);
    grid->addWidget(cbspost, 2, 0, 1, 3);
    auto* backups = new QHBoxLayout;
    backups->addWidget(Button2);
    backups->addWidget(Button3);
    backups->addWidget(cmdImport);
    backups->addStretch();
    grid->addLayout(backups, 3, 0, 1, 3);
    grid->addWidget(cbAutobak, 4, 0, 1, 3);
    grid->addWidget(Label2, 5, 0);
    grid->addWidget(txtautob, 5, 1);
    grid->addWidget(Button4, 5, 2);
    grid->addWidget(Label3, 6, 0);
    grid->addWidget(txtnomefile, 6, 1);
    grid->addWidget(lblbak, 6, 2);
    grid->addWidget(lblcopie, 7, 0);
    grid->addWidget(txtcopie, 7, 1, Qt::AlignLeft);
    // The middle column takes any extra width, so the paths and the file name grow while the
    // labels and buttons keep their size.
    grid->setColumnStretch(1, 1);
    outer->addWidget(GroupBox1);

    GroupBox2 = Named(new QGroupBox(tr("Opzioni generali"), this), "GroupBox2");
    auto* general = new QVBoxLayout(GroupBox2);
    cbprom = Named(new QCheckBox(tr("Visualizza promemoria titoli prestati all'avvio"), GroupBox2), "cbprom");
    cbLookup = Named(new QCheckBox(tr("Permetti di cercare in rete i dati dei CD (MusicBrainz)"), GroupBox2),
                     "cbLookup");
    cmdTypesManager = Named(new QPushButton(tr("Gestione tipi cd/dvd..."), GroupBox2), "cmdTypesManager");
    Button5 = Named(new QPushButton(tr("Controlla copertine errate ..."), GroupBox2), "Button5");
    general->addWidget(cbprom);
    general->addWidget(cbLookup);
    cboLingua = Named(new QComboBox(GroupBox2), "cboLingua");
    // Each language named in its own tongue.
    cboLingua->addItem(tr("Come il sistema"), static_cast<int>(LanguageChoice::System));
    cboLingua->addItem(QStringLiteral("Italiano"), static_cast<int>(LanguageChoice::Italian));
    cboLingua->addItem(QStringLiteral("English"), static_cast<int>(LanguageChoice::English));
    // The stored language is found by the item's data and not by its position, so the entries can
    // be reordered without changing what is saved.
    cboLingua->setCurrentIndex(cboLingua->findData(static_cast<int>(ReadLanguageChoice())));
    auto* language = new QHBoxLayout;
    language->addWidget(BuddyLabel(tr("&Lingua:"), cboLingua, "lblLingua", GroupBox2));
    language->addWidget(cboLingua);
    language->addStretch();
    general->addLayout(language);
    auto* tools = new QHBoxLayout;
    tools->addWidget(cmdTypesManager);
    tools->addWidget(Button5);
    tools->addStretch();
    general->addLayout(tools);
    outer->addWidget(GroupBox2);

    pbBackup = Named(new QProgressBar(this), "pbBackup");
    pbBackup->setAccessibleName(tr("Avanzamento"));
    // Hidden until SetBusy(true) shows it for the length of a copy.
    pbBackup->setVisible(false);

    // The progress takes the free room beside the buttons, so the window keeps its height.
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(pbBackup, 1);
    buttons->addStretch();
    BitBtn1 = Named(new QPushButton(tr("&Applica"), this), "BitBtn1");
    BitBtn1->setIcon(style()->standardIcon(QStyle::SP_DialogApplyButton));
    BitBtn1->setDefault(true);
    BitBtn2 = Named(new QPushButton(tr("Chiudi"), this), "BitBtn2");
    BitBtn2->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
    buttons->addWidget(BitBtn1);
    buttons->addWidget(BitBtn2);
    outer->addLayout(buttons);

    Connect(cbAutobak, &QCheckBox::clicked, this, [this] { cbAutobakClick(); });
    Connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    Connect(Button4, &QPushButton::clicked, this, [this] { Button4Click(); });
    Connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
    Connect(Button3, &QPushButton::clicked, this, [this] { Button3Click(); });
    Connect(cmdImport, &QPushButton::clicked, this, [this] { cmdImportClick(); });
    Connect(cmdTypesManager, &QPushButton::clicked, this, [this] { cmdTypesManagerClick(); });
    Connect(Button5, &QPushButton::clicked, this, [this] { Button5Click(); });
    Connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    // Closing this way drops the pending folder choice and unsaved options, but not what the other
    // buttons have already done, such as a manual backup.
    Connect(BitBtn2, &QPushButton::clicked, this, [this] { reject(); });

    // FormCreate.
    txtFold->setText(DatabaseFolder());
    cbprom->setChecked(FState.FShowLoansAtStart);
    cbLookup->setChecked(ReadMusicLookupSettings().enabled);
    FormShow();
}

QString TfrmAvanzate::DatabaseFolder() const {
    return FState.CatalogueFolder();
}

// Loads the automatic backup fields from FState, and the number of copies from the stored
// settings.
void TfrmAvanzate::FormShow() {
    cbAutobak->setChecked(FState.FAutoBackup);
    // setChecked does not emit clicked, so the dependent fields are enabled or disabled by calling
    // the handler directly.
    cbAutobakClick();
    if (FState.FBackupFile.isEmpty()) {
        txtautob->clear();
    } else {
        const QFileInfo file(FState.FBackupFile);
        txtautob->setText(FolderOf(FState.FBackupFile));
        // Takes the part before the first dot, because BitBtn1Click adds the ending again:
        // "Discarium_autobackup.mdbbak" is shown as "Discarium_autobackup".
        txtnomefile->setText(file.fileName().section(u'.', 0, 0));
    }
    txtcopie->setValue(ReadBackupsKept());
}

// Only the enabled state changes. The fields keep their contents, so unticking and ticking again
// loses nothing.
void TfrmAvanzate::cbAutobakClick() {
    for (QWidget* w : std::initializer_list<QWidget*>{Label2, txtautob, Button4, Label3, txtnomefile, lblbak,
                                                      lblcopie, txtcopie})
        w->setEnabled(cbAutobak->isChecked());
}

// Records what "Applica" will have to do with the chosen folder; nothing is copied or saved here.
// Cancelling the chooser, or refusing to bring the database to a folder without one, returns
// before any flag changes, so an earlier choice stands.
void TfrmAvanzate::Button1Click() {
    FChooserTitle = tr("Cartella del database:");
    const QString chosen = WithoutDelimiter(CurrentDialogs().FolderName(FChooserTitle, txtFold->text()));
    if (chosen.isEmpty()) return;
    if (!EntryExists(WithDelimiter(chosen) + kDatabaseFileName)) {
        if (!AskYesNo(QStringLiteral("Discarium"),
                      tr("La cartella non contiene un database di Discarium. Spostare/copiare "
                         "quello attuale?")))
            return;
        // FSameFolder and FOverwriteDatabase may keep values from an earlier pick. That does no
        // harm, since ApplyFolderChange reads them only when FDatabaseInFolder is true.
        FDatabaseInFolder = false;
        MessageBox(tr(kApplyToSave));
        txtFold->setText(chosen);
        FFolderChanged = true;
        return;
    }
    FDatabaseInFolder = true;
    if (SameFolder(chosen, DatabaseFolder())) {
        FSameFolder = true;
        // Going back to the folder in use cancels a change picked earlier in the same window, so
        // "Applica" leaves the database where it is.
        FFolderChanged = false;
        txtFold->setText(DatabaseFolder());
        MessageBox(tr("Questa cartella contiene il database attualmente in uso."));
        return;
    }
    FSameFolder = false;
    // "No" does not cancel the choice: the folder is still taken, and ApplyFolderChange then
    // switches to the database already there instead of copying over it.
    FOverwriteDatabase =
        AskYesNo(QStringLiteral("Discarium"),
                 tr("La cartella contiene un altro database di Discarium. Sovrascriverlo con quello "
                    "attuale?"));
    txtFold->setText(chosen);
    FFolderChanged = true;
    MessageBox(tr(kApplyToSave));
}

void TfrmAvanzate::Button4Click() {
    const QString chosen = WithoutDelimiter(CurrentDialogs().FolderName(FChooserTitle, txtautob->text()));
    // Cancelling gives an empty name and leaves the previous folder in place.
    if (!chosen.isEmpty()) txtautob->setText(WithDelimiter(chosen));
}

// Checks everything first, then writes the settings, then updates FState, and changes the database
// folder last. If that last step fails the window stays open with the other settings already
// saved, and FFolderChanged is still set, so pressing "Applica" again retries the change.
void TfrmAvanzate::BitBtn1Click() {
    // The folder may have been removed or disconnected since it was chosen or loaded.
    if (!QFileInfo(txtFold->text()).isDir()) {
        ErrorBox(tr("Specifica una cartella corretta per il database."));
        return;
    }
    // Ticked without a place to write it, the backup would be switched off without a word while
    // the user believes it on.
    if (cbAutobak->isChecked() && (txtautob->text().isEmpty() || txtnomefile->text().isEmpty())) {
        ErrorBox(tr(kNoAutomaticBackupPlace));
        return;
    }
    const bool autoBackup = cbAutobak->isChecked();
    // The date of this "Applica", in the form of the manual backup's name.
    const QString name = ExpandDatePattern(txtnomefile->text(), QDate::currentDate());
    // The check comes after the date is expanded, because the expanded name is what gets joined to
    // the folder. With the automatic backup off the name is not used, so it is not checked.
    if (autoBackup && !IsPlainFileName(name + QStringLiteral(".mdbbak"))) {
        ErrorBox(tr("Il nome del file di backup non può contenere \"/\" o \"\\\"."));
        return;
    }
    // With the automatic backup off the previous path is kept, so the folder and name are offered
    // again when the window is next opened. With it on, the name "dischi" becomes "dischi.mdbbak"
    // in the chosen folder.
    QString backupFile = FState.FBackupFile;
    if (autoBackup) backupFile = WithDelimiter(txtautob->text()) + name + QStringLiteral(".mdbbak");
    // FState is updated only after these writes and the language write have succeeded, so a
    // failure leaves the running program on its old values.
    if (!SaveStartupChoices({cbprom->isChecked(), autoBackup, backupFile, txtcopie->value()}) ||
        !SaveMusicLookupEnabled(cbLookup->isChecked())) {
        ErrorBox(tr("Impossibile scrivere le impostazioni."));
        return;
    }
    const auto language = static_cast<LanguageChoice>(cboLingua->currentData().toInt());
    // Writing and announcing only a real change keeps the message about the next start from
    // appearing at each "Applica".
    if (language != ReadLanguageChoice()) {
        if (!SaveLanguageChoice(language)) {
            ErrorBox(tr("Impossibile scrivere le impostazioni."));
            return;
        }
        MessageBox(tr("La lingua cambierà alla prossima apertura del programma."));
    }
    FState.FShowLoansAtStart = cbprom->isChecked();
    FState.FAutoBackup = autoBackup;
    FState.FBackupFile = backupFile;
    // On failure ApplyFolderChange has already told the user why, so the window just stays open.
    if (FFolderChanged && !ApplyFolderChange()) return;
    accept();
}

// Runs a copying job on its own Database and shows its progress in the bar. Callers pass lambdas
// that fill their local variables by reference and read them right after this returns, so it must
// not return before the job has ended. They also expect an AppError to come out of it.
void TfrmAvanzate::RunCopying(const std::function<void(Database& own, const BackupProgress& progress)>& job) {
    // An empty range makes the bar show activity without a percentage until the first progress
    // report arrives.
    pbBackup->setRange(0, 0);
    pbBackup->setValue(0);
    RunWindowJob(this, FState.cntData(), AsideAccess::Reads, [&](Database& own, const SendBack& sendBack) {
        job(own, [&](qint64 done, qint64 total) {
            sendBack([this, done, total] {
                // Permille: page counts pass the range of a progress bar in very large catalogues.
                pbBackup->setRange(0, 1000);
                // The product is worked out in 64 bits and only the result, at most 1000 when done
                // does not exceed total, is narrowed to int: 300 pages of 1200 give 250. A total
                // of zero shows an empty bar instead of dividing by zero.
                pbBackup->setValue(total > 0 ? static_cast<int>(done * 1000 / total) : 0);
            });
        });
    });
}

// Locks both groups and the two buttons during a copy, so no second job or "Applica" can be
// started from them. Unlocking a group does not enable the fields cbAutobakClick disabled, since
// Qt keeps a child's own disabled state.
void TfrmAvanzate::SetBusy(bool busy) {
    pbBackup->setVisible(busy);
    for (QWidget* w : std::initializer_list<QWidget*>{GroupBox1, GroupBox2, BitBtn1, BitBtn2})
        w->setEnabled(!busy);
}

// Returns true when the window may close and false when the change failed and the error has been
// shown. A folder with its own database that must not be overwritten only has its path saved; in
// the other cases the current catalogue is copied there.
bool TfrmAvanzate::ApplyFolderChange() {
    if (FDatabaseInFolder && FSameFolder) return true;
    if (FDatabaseInFolder && !FOverwriteDatabase) {
        // Only the setting changes here: the program goes on with the current catalogue until it
        // is next opened.
        if (!SaveDatabaseFolder(WithoutDelimiter(txtFold->text()))) {
            ErrorBox(tr("Impossibile scrivere le impostazioni."));
            return false;
        }
        MessageBox(tr("Le modifiche avranno effetto alla prossima apertura del programma."));
        return true;
    }
    // Taken before the catalogue is reopened, because the clean-up and the messages still need the
    // old path.
    const QString oldFile = FState.FDatabaseFile;
    const QString newFile = WithDelimiter(txtFold->text()) + kDatabaseFileName;
    // The old database is removed only when the new folder had none and the copy box is unticked.
    // Overwriting another database leaves the old one in place whatever the box says.
    const bool moving = !FDatabaseInFolder && !cbspost->isChecked();
    SetBusy(true);
    const QString folder = WithDelimiter(txtFold->text());
    std::optional<CatalogueCopyFailure> failure;
    try {
        RunCopying([&](Database& own, const BackupProgress& progress) {
            failure = CopyCatalogueToFolder(own, oldFile, folder, FDatabaseInFolder, progress);
        });
    } catch (const AppError& error) {
        // The catalogue could not be opened once more for the copy.
        failure = CatalogueCopyFailure{CatalogueCopyStep(newFile), error.Message()};
    }
    SetBusy(false);
    // Nothing has been removed from the old place yet, so the program can go on with the old file.
    if (failure) {
        ErrorBox(tr("Cartella del database non cambiata: errore nella %1 (%2). Il database in uso "
                    "resta \"%3\".")
                     .arg(failure->step, failure->cause, oldFile));
        return false;
    }
    if (moving) {
        QStringList leftBehind;
        bool reopened = true;
        try {
            // The program has to leave the old file before its place is cleared. If the new file
            // cannot be opened, the error joins the list of what went wrong and
            // ClearOldCataloguePlace is told through its second argument.
            FState.ReopenCatalogue(newFile, {});
        } catch (const AppError& error) {
            reopened = false;
            leftBehind.append(error.Message());
        }
        leftBehind += ClearOldCataloguePlace(oldFile, !reopened);
        if (!leftBehind.isEmpty())
            ErrorBox(tr("Il database è stato copiato in \"%1\", ma il vecchio non è stato rimosso del "
                        "tutto: %2")
                         .arg(newFile, leftBehind.join(QStringLiteral("; "))));
    }
    MessageBox(tr(kPressOkToClose));
    // Set after a plain copy as well as after a move, even if something of the old place was left
    // behind. The caller acts on it once the window has closed.
    FOutcome = AdvancedOutcome::EndAtOnce;
    return true;
}

// Backs up the catalogue and its covers to a chosen folder under a name made from today's date. It
// works on the database in use and takes no account of a folder change not yet applied.
void TfrmAvanzate::Button2Click() {
    FChooserTitle = tr("Cartella per il backup:");
    const QString name = ManualBackupName(QDate::currentDate());
    const QString chosen = WithoutDelimiter(CurrentDialogs().FolderName(FChooserTitle, QString()));
    if (chosen.isEmpty()) return;
    const QString target = WithDelimiter(chosen) + name;
    SetBusy(true);
    CoverCopy covers;
    QString failure;
    try {
        RunCopying([&](Database& own, const BackupProgress& progress) {
            covers = BackupWithCovers(own, FState.FDatabaseFile, target, progress);
        });
    } catch (const AppError& error) {
        failure = error.Message();
    }
    SetBusy(false);
    // An AppError means there is no backup, so the covers are not mentioned. Covers that could not
    // be copied do not undo the backup and are listed after the success message.
    if (!failure.isEmpty()) {
        ErrorBox(tr("Errore nel backup del database. Backup non effettuato. Impossibile copiare il "
                    "file.\n") +
                 failure);
        return;
    }
    MessageBox(tr("Backup salvato nella cartella %1").arg(chosen));
    if (!covers.failed.isEmpty())
        ErrorBox(tr("Copertine non copiate in \"%1\": %2")
                     .arg(BackupCoverFolder(target), covers.failed.join(QStringLiteral("; "))));
}

// Restores in two stages: first a copy of the current database, then the replacement by the
// backup. If the first stage fails the second is skipped, so the database is not replaced without
// that copy.
void TfrmAvanzate::Button3Click() {
    const QString chosen =
        CurrentDialogs().OpenFileName(QString(), QString(), tr("Backup database (*.mdbbak)"));
    if (chosen.isEmpty()) return;
    try {
        // The chosen file is checked before the question is asked, so an unusable backup is
        // refused before the user agrees to anything or a copy is made.
        CheckCatalogueFile(chosen);
    } catch (const AppError& error) {
        ErrorBox(error.Message());
        return;
    }
    // The name is joined directly, so DatabaseFolder must return a path that ends with its
    // separator.
    const QString safetyCopy = DatabaseFolder() + SafetyCopyName(QDate::currentDate());
    if (!AskYesNo(tr("Recupera backup"),
                  tr("Il database in uso sarà sostituito dal backup \"%1\"; una copia di quello "
                     "attuale resterà in \"%2\". Continuare?")
                      .arg(chosen, safetyCopy)))
        return;
    SetBusy(true);
    QString failure;
    CoverCopy covers;
    try {
        RunCopying([&](Database& own, const BackupProgress& progress) {
            BackupCatalogue(own, safetyCopy, progress);
        });
    } catch (const AppError& error) {
        failure = tr(kRestoreUnchanged) + u'\n' + error.Message();
    }
    if (failure.isEmpty()) {
        try {
            // Declared outside the job because the restore is prepared there but committed later,
            // during the reopening. Its list of covers is copied out since the object ends with
            // this block.
            std::optional<CatalogueRestore> restore;
            RunCopying([&](Database&, const BackupProgress& progress) {
                restore.emplace(chosen, FState.FDatabaseFile, progress);
            });
            covers = restore->Covers();
            // The commit is handed to ReopenCatalogue instead of being called here, so that the
            // replacement takes place as part of the reopening. An AppError from either ends in
            // the same message.
            FState.ReopenCatalogue(FState.FDatabaseFile, [&restore] { restore->Commit(); });
        } catch (const AppError& error) {
            failure =
                tr("Backup non recuperato: il database in uso non è stato modificato.\n") + error.Message();
        }
    }
    SetBusy(false);
    if (!failure.isEmpty()) {
        ErrorBox(failure);
        return;
    }
    // Missing covers do not undo the restore: they are reported, and the program still goes on to
    // close.
    if (!covers.failed.isEmpty())
        ErrorBox(tr("Copertine non recuperate: ") + covers.failed.join(QStringLiteral("; ")));
    MessageBox(tr("Backup recuperato con successo. Premere Ok per chiudere il programma."));
    FOutcome = AdvancedOutcome::CloseProgram;
    accept();
}

void TfrmAvanzate::cmdImportClick() {
    OpenImportWindow(FState, this);
}

void TfrmAvanzate::cmdTypesManagerClick() {
    OpenTypeManager(FState, this);
    // The types may have been changed in the manager, so the filter that lists them is filled
    // again however that window was closed.
    FState.RefillTypeFilter();
}

void TfrmAvanzate::Button5Click() {
    OpenCoverCheck(FState, this);
}

// The result of exec is ignored because FOutcome alone says what the caller must do. It is read
// while the window still exists, and the window is destroyed on return.
AdvancedOutcome OpenAdvancedSettings(SharedState& state, QWidget* parent) {
    TfrmAvanzate window(state, parent);
    window.exec();
    return window.FOutcome;
}
