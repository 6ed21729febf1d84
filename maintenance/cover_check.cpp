/*
 * Compares the cover files with the titles of the catalogue and lets the user mend what does not
 * match. The analysis fills two independent lists: titles whose file is missing and files without
 * a title. Selecting a row of the first keeps its id, on which the two menu commands work; the
 * selected files of the second go to the trash. Each of these commands ends by running the
 * analysis again, so what is shown comes from the catalogue and the folder rather than from edits
 * to the lists.
 */
#include "maintenance/cover_check.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QVBoxLayout>

#include "common/app_error.h"
#include "data/cover_check.h"
#include "data/covers.h"
#include "data/trash.h"
#include "data/work_aside.h"
#include "maintenance/missing_covers_model.h"
#include "ui/dialogs.h"
#include "ui/guarded.h"
#include "ui/modal_result.h"
#include "ui/shared_state.h"
#include "ui/widgets.h"
#include "ui/window_job.h"

namespace {
// Only marked for translation here: tr() looks them up when they are shown, so the context given
// must stay the class name.
const char* const kAllPresent =
    QT_TRANSLATE_NOOP("TfrmCopertineCheck", "Tutti i titoli con copertina hanno il file corrispondente.");
const char* const kNoOrphansYet = QT_TRANSLATE_NOOP("TfrmCopertineCheck", "File di copertina senza titolo:");
}  // namespace

TfrmCopertineCheck::TfrmCopertineCheck(SharedState& state, QWidget* parent) : QDialog(parent), FState(state) {
    setObjectName(QStringLiteral("frmCopertineCheck"));
    setWindowTitle(tr("Controllo copertine"));
    setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setSizeGripEnabled(true);
    auto* outer = new QVBoxLayout(this);
    lblstat = Named(new QLabel(tr("Clicca su Analizza per controllare i file mancanti:"), this), "lblstat");
    outer->addWidget(lblstat);
    lista = Named(new QTableView(this), "lista");
    FMissing = new MissingCoversModel(this);
    lista->setModel(FMissing);
    SetReportView(lista);
    lista->setColumnWidth(0, ColumnWidth(lista, FMissing->headerData(0, Qt::Horizontal).toString(), 70));
    lista->setAccessibleName(tr("Titoli con file di copertina mancante"));
    lista->setContextMenuPolicy(Qt::CustomContextMenu);
    outer->addWidget(lista, 2);
    auto* count = new QHBoxLayout;
    count->addWidget(new QLabel(tr("N. :"), this));
    lblcop = Named(new QLabel(QStringLiteral("0"), this), "lblcop");
    count->addWidget(lblcop);
    count->addStretch();
    outer->addLayout(count);
    // The files no title names, apart from the titles without their file.
    lstOrfane = Named(new QListWidget(this), "lstOrfane");
    lstOrfane->setSelectionMode(QAbstractItemView::ExtendedSelection);
    lstOrfane->setAccessibleName(tr("File di copertina che nessun titolo usa"));
    lblorfane = Named(new QLabel(tr(kNoOrphansYet), this), "lblorfane");
    lblorfane->setBuddy(lstOrfane);
    cmdCestino = Named(new QPushButton(tr("Sposta nel cestino ..."), this), "cmdCestino");
    // Follows the selection of lstOrfane through the connection below: with no file chosen there
    // is nothing to move.
    cmdCestino->setEnabled(false);
    outer->addWidget(lblorfane);
    outer->addWidget(lstOrfane, 1);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(cmdCestino);
    bottom->addStretch();
    anali = Named(new QPushButton(tr("&Analizza"), this), "anali");
    Bold(anali);
    BitBtn2 = Named(new QPushButton(tr("Chiudi"), this), "BitBtn2");
    bottom->addWidget(anali);
    bottom->addWidget(BitBtn2);
    outer->addLayout(bottom);
    pop = Named(new QMenu(this), "pop");
    Assegnanuovacopertina1 = pop->addAction(tr("Assegna nuova copertina ..."));
    Assegnanuovacopertina1->setObjectName(QStringLiteral("Assegnanuovacopertina1"));
    Eliminacopertina1 = pop->addAction(tr("Elimina copertina ..."));
    Eliminacopertina1->setObjectName(QStringLiteral("Eliminacopertina1"));
    resize(440, 440);

    Connect(anali, &QPushButton::clicked, this, [this] { analiClick(); });
    Connect(BitBtn2, &QPushButton::clicked, this, [this] { done(mrCancel); });
    // Only the first selected row counts, and -1 stands for an empty selection.
    Connect(lista->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        const QModelIndexList rows = lista->selectionModel()->selectedRows();
        listaSelectItem(rows.isEmpty() ? -1 : rows.first().row());
    });
    // Its commands act on the row under the pointer, which the press has selected: none, no menu.
    Connect(lista, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        if (lista->indexAt(at).isValid()) pop->popup(lista->viewport()->mapToGlobal(at));
    });
    Connect(Assegnanuovacopertina1, &QAction::triggered, this, [this] { Assegnanuovacopertina1Click(); });
    Connect(Eliminacopertina1, &QAction::triggered, this, [this] { Eliminacopertina1Click(); });
    Connect(lstOrfane, &QListWidget::itemSelectionChanged, this,
            [this] { cmdCestino->setEnabled(!lstOrfane->selectedItems().isEmpty()); });
    Connect(cmdCestino, &QPushButton::clicked, this, [this] { cmdCestinoClick(); });

    // FormCreate.
    FDatabaseFolder = FState.CatalogueFolder();
}

// Empties the table and the kept id before the job starts, so no menu command can act on a title
// of the previous analysis. Both searches run in the same job and fill local variables; the
// widgets are touched only after it has ended.
void TfrmCopertineCheck::analiClick() {
    FMissing->Reset({});
    FSelectedId.clear();
    lblcop->setText(QStringLiteral("0"));
    std::vector<MissingCover> missing;
    QStringList orphans;
    {
        // Every title is read and every cover looked for: seconds on a large catalogue, aside.
        RunWindowJob(this, FState.cntData(), AsideAccess::Reads, [&](Database& own, const SendBack&) {
            missing = MissingCovers(own, FDatabaseFolder);
            orphans = OrphanCovers(own, FDatabaseFolder);
        });
    }
    lstOrfane->clear();
    lstOrfane->addItems(orphans);
    lblorfane->setText(orphans.isEmpty() ? tr("Nessun file di copertina senza titolo.")
                                         : tr("File di copertina senza titolo (%1):").arg(orphans.size()));
    // Emptying the list resets its model, for which Qt sends no selection signal, so the button
    // has to be switched off by hand.
    cmdCestino->setEnabled(false);
    if (missing.empty()) {
        lblstat->setText(tr(kAllPresent));
        return;
    }
    // Counted before the move on the next line, which hands the rows over to the model and leaves
    // this vector with no dependable size.
    const size_t found = missing.size();
    FMissing->Reset(std::move(missing));
    FSelectedId.clear();
    lblstat->setText(tr("Sono stati trovati dei titoli con file di copertina mancante:"));
    lblcop->setText(QString::number(found));
}

// Keeps the id as the text of column 0; the commands turn it into a number when they need it.
void TfrmCopertineCheck::listaSelectItem(int row) {
    FSelectedId = FMissing->Cell(row, 0);
}

void TfrmCopertineCheck::AnalyseInPlace() {
    // The list is read again after each mended title: among thousands, the user goes on from where
    // the mended one stood rather than from the top.
    const int position = lista->verticalScrollBar()->value();
    // Resets the model and with it the scroll position, hence the value saved above.
    analiClick();
    // Until laid out, the scroll bar keeps the emptied list's range and would cut the place to 0.
    lista->doItemsLayout();
    // When the list has become shorter the scroll bar limits the value to its new range, so an old
    // place past the end shows the last rows.
    lista->verticalScrollBar()->setValue(position);
}

// Puts the picture in place first and records it in the catalogue after: if reading or copying
// throws, SetTitleCover is not reached and the title stays as it was. Cancelling the file dialog
// leaves everything untouched, analysis included.
void TfrmCopertineCheck::Assegnanuovacopertina1Click() {
    if (FSelectedId.isEmpty()) return;
    const QString chosen = CurrentDialogs().OpenFileName(
        QString(), QString(),
        tr("Tutti (*.jpg *.jpeg *.bmp *.ico);;JPEG Image File (*.jpg);;JPEG Image File (*.jpeg);;"
           "Bitmaps (*.bmp);;Icons (*.ico)"));
    if (chosen.isEmpty()) return;
    const qint64 id = FSelectedId.toLongLong();
    const QString ext = FileExtension(chosen);
    // The name comes from the title's id and the chosen picture's extension; the picture's own
    // name plays no part.
    const QString target = CoverFilePath(FDatabaseFolder, id, ext);
    try {
        // A file already standing at the name is kept, whatever it is.
        if (!EntryExists(target)) {
            // The picture is read before the replacement object is built, so a read that throws
            // leaves nothing begun at the target.
            CoverReplacement copy(target, ReadPictureFile(chosen, true));
            copy.Commit();
            copy.Finish();
        }
        SetTitleCover(FState.cntData(), id, ext);
    } catch (const AppError& error) {
        ErrorBox(error.Message());
    }
    // Also reached after an error, so the list shows the state really left behind.
    AnalyseInPlace();
}

// Records an empty extension for the title, where the other command stores that of the picture. No
// file is deleted: the title is listed precisely because its file is missing.
void TfrmCopertineCheck::Eliminacopertina1Click() {
    if (FSelectedId.isEmpty()) return;
    try {
        SetTitleCover(FState.cntData(), FSelectedId.toLongLong(), QString());
    } catch (const AppError& error) {
        ErrorBox(error.Message());
    }
    AnalyseInPlace();
}

void TfrmCopertineCheck::cmdCestinoClick() {
    QStringList chosen;
    // The names are copied out of the items, which the analysis at the end destroys.
    for (const QListWidgetItem* item : lstOrfane->selectedItems()) chosen.append(item->text());
    if (chosen.isEmpty()) return;
    if (!AskYesNo(tr("Sposta nel cestino"),
                  tr("Spostare nel cestino %1 file di copertina senza titolo?").arg(chosen.size())))
        return;
    QStringList failed;
    // Each file is tried on its own, so one failure does not stop the rest. With three chosen and
    // the second refused, the first and third are moved, the box names the second, and the new
    // analysis lists it again if it is still there.
    for (const QString& name : chosen)
        if (!MovedToTrash(CoverFolder(FDatabaseFolder) + name)) failed.append(name);
    if (!failed.isEmpty())
        ErrorBox(tr("File non spostati nel cestino: %1").arg(failed.join(QStringLiteral(", "))));
    AnalyseInPlace();
}

// exec() returns only when the window is closed, so the window can live on the stack. Nothing is
// analysed on opening: the lists stay empty until the user asks.
void OpenCoverCheck(SharedState& state, QWidget* parent) {
    TfrmCopertineCheck window(state, parent);
    window.exec();
}
