/*
 * Shows the search dialog: keys above, matching titles below, and commands on the chosen row.
 * Button1Click turns the keys into criteria and has FillResults walk the matches, which lets
 * window events in while it runs. FSearching marks that time: the commands that open windows or
 * change titles check it, and closing is noted in FCloseRequested until EndSearch carries it out.
 * Choosing a row copies its id and texts into the FFound members, on which the commands act until
 * ForgetFoundRow empties them.
 */
#include "search/search_window.h"

#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTableView>
#include <QVBoxLayout>
#include <optional>

#include "common/app_error.h"
#include "data/database.h"
#include "data/loans.h"
#include "data/title_fields.h"
#include "data/title_search.h"
#include "data/titles.h"
#include "data/types.h"
#include "entry/openers.h"
#include "loans/openers.h"
#include "search/openers.h"
#include "search/search_results.h"
#include "ui/dialogs.h"
#include "ui/guarded.h"
#include "ui/shared_state.h"
#include "ui/widgets.h"

namespace {
const char* const kNoSelection = QT_TRANSLATE_NOOP("TfrmSearch", "[nessuna selezione]");

}  // namespace

TfrmSearch::TfrmSearch(SharedState& state, QWidget* parent) : QDialog(parent), FState(state) {
    setObjectName(QStringLiteral("frmSearch"));
    setWindowTitle(tr("Ricerca titolo"));
    setMinimumSize(ScaledSize(this, QSize(650, 480)));
    resize(ScaledSize(this, QSize(688, 480)));

    auto* outer = new QVBoxLayout(this);
    outer->addWidget(CreateKeys());
    outer->addWidget(CreateResults(), 1);
    // CreateResults has to run first: it creates lvItems and measures FColumnsWidth.
    WidenForColumns(this, lvItems, FColumnsWidth);

    // FormCreate: the types, with "any" in place of the placeholder.
    cboAdd->addItems(PresentTypeNames(FState.cntData()));
    // Placed at index 0, so Criteria can take any higher index for a real type.
    cboAdd->insertItem(0, tr("[qualsiasi]"));
    cboAdd->setCurrentIndex(0);
    // What the first search of the session would pay for is done while the keys are typed.
    try {
        PrepareSearch(FState.ReadingConnection());
    } catch (const AppError&) {
        // The search itself says what is wrong.
    }
}

QWidget* TfrmSearch::CreateKeys() {
    txtSearch = Named(new QLineEdit, "txtSearch");
    txtMarcatore = Named(new QLineEdit, "txtMarcatore");
    txtNumeratore = Named(new QLineEdit, "txtNumeratore");
    txtnote = Named(new QLineEdit, "txtnote");
    cboAdd = Named(new QComboBox, "cboAdd");
    cboAdd->setMaxVisibleItems(10);
    cbelim = Named(new QCheckBox(tr("Il titolo era eliminato")), "cbelim");
    cbPrestato = Named(new QCheckBox(tr("Il titolo era prestato")), "cbPrestato");
    rbAnd = Named(new QRadioButton(tr("And")), "rbAnd");
    rbor = Named(new QRadioButton(tr("Or")), "rbor");
    rbAnd->setChecked(true);
    Button1 = Named(new QPushButton(tr("&Cerca ...")), "Button1");
    Button1->setDefault(true);
    Bold(Button1);

    auto* group = new QGroupBox(tr("Inserisci le chiavi di ricerca:"));
    auto* grid = new QGridLayout(group);
    grid->addWidget(BuddyLabel(tr("Il titolo deve contenere: "), txtSearch), 0, 0);
    grid->addWidget(txtSearch, 0, 1);
    grid->addWidget(new QLabel(tr("[case insensitive]")), 1, 1);
    grid->addWidget(BuddyLabel(tr("Il marcatore contiene:"), txtMarcatore), 2, 0);
    grid->addWidget(txtMarcatore, 2, 1);
    grid->addWidget(BuddyLabel(tr("La numerazione contiene:"), txtNumeratore), 3, 0);
    grid->addWidget(txtNumeratore, 3, 1);
    grid->addWidget(BuddyLabel(tr("Le note e i commenti contenevano:"), txtnote), 4, 0);
    grid->addWidget(txtnote, 4, 1);
    grid->addWidget(BuddyLabel(tr("Il tipo di titolo deve essere:"), cboAdd), 0, 2);
    grid->addWidget(cboAdd, 0, 3);
    grid->addWidget(cbelim, 2, 2, 1, 2);
    grid->addWidget(cbPrestato, 3, 2, 1, 2);
    auto* criterion = new QHBoxLayout;
    criterion->addWidget(new QLabel(tr("Criterio:")));
    criterion->addWidget(rbAnd);
    criterion->addWidget(rbor);
    criterion->addStretch();
    criterion->addWidget(Button1);
    grid->addLayout(criterion, 4, 2, 1, 2);
    grid->setColumnStretch(1, 1);

    Connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    return group;
}

QWidget* TfrmSearch::CreateResults() {
    lblnum = Named(new QLabel(QStringLiteral("0")), "lblnum");
    Bold(lblnum);
    lblsel = Named(new QLabel(tr(kNoSelection)), "lblsel");
    lblsel->setTextFormat(Qt::PlainText);
    Button2 = Named(new QPushButton(tr("Chiudi")), "Button2");

    FResults = new SearchResults(FState.cntData(), this);
    lvItems = Named(new QTableView, "lvItems");
    lvItems->setModel(FResults);
    SetReportView(lvItems);
    for (int c = 0; c < FResults->columnCount(); ++c) lvItems->setColumnWidth(c, FResults->Width(lvItems, c));
    // Before the title column stretches: the width every column needs.
    FColumnsWidth = lvItems->horizontalHeader()->length();
    lvItems->horizontalHeader()->setSectionResizeMode(FResults->ColumnOf(kTitleCaption),
                                                      QHeaderView::Stretch);
    // The title alone takes the free width: shared with the last column, it would be cut.
    lvItems->horizontalHeader()->setStretchLastSection(false);
    lvItems->setContextMenuPolicy(Qt::CustomContextMenu);
    lvItems->setAccessibleName(tr("Risultati trovati"));

    pmenu = Named(new QMenu(this), "pmenu");
    aprom = Named(pmenu->addAction(tr("Aggiungi al promemoria ...")), "aprom");
    Elimina1 = Named(pmenu->addAction(tr("Elimina ...")), "Elimina1");
    Modifica1 = Named(pmenu->addAction(tr("Modifica ...")), "Modifica1");
    pmenu->addSeparator();
    CopiaNumeratore1 = Named(pmenu->addAction(tr("Copia numerazione ...")), "CopiaNumeratore1");
    Copiamarcatore1 = Named(pmenu->addAction(tr("Copia marcatore ...")), "Copiamarcatore1");
    Copiatitolo1 = Named(pmenu->addAction(tr("Copia titolo")), "Copiatitolo1");
    // These three act on a chosen title and stay off until lvItemsSelectItem turns them on.
    for (QAction* rowCommand : {aprom, Elimina1, Modifica1}) rowCommand->setEnabled(false);

    Connect(aprom, &QAction::triggered, this, [this] { apromClick(); });
    Connect(Elimina1, &QAction::triggered, this, [this] { Elimina1Click(); });
    Connect(Modifica1, &QAction::triggered, this, [this] { Modifica1Click(); });
    Connect(CopiaNumeratore1, &QAction::triggered, this, [this] { CopiaNumeratore1Click(); });
    Connect(Copiamarcatore1, &QAction::triggered, this, [this] { Copiamarcatore1Click(); });
    Connect(Copiatitolo1, &QAction::triggered, this, [this] { Copiatitolo1Click(); });
    Connect(lvItems, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        // FillResults processes events, so a right click can arrive in mid-search; no menu opens
        // then.
        if (!FSearching) pmenu->popup(lvItems->viewport()->mapToGlobal(at));
    });
    Connect(lvItems->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this](const QItemSelection& selected, const QItemSelection& deselected) {
                // A change that only deselects has an empty selected part; the row just left is
                // then passed on, so it stays the found title.
                const QItemSelection& changed = selected.isEmpty() ? deselected : selected;
                if (!changed.isEmpty()) lvItemsSelectItem(changed.indexes().first().row());
            });
    Connect(lvItems, &QTableView::doubleClicked, this, [this] { lvItemsDblClick(); });
    Connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });

    auto* group = new QGroupBox(tr("Risultati trovati"));
    auto* layout = new QVBoxLayout(group);
    auto* counter = new QHBoxLayout;
    counter->addWidget(new QLabel(tr("N. di risultati trovati: ")));
    counter->addWidget(lblnum);
    counter->addStretch();
    counter->addWidget(new QLabel(tr("[ tasto destro sul titolo selezionato per eseguire le operazioni ]")));
    layout->addLayout(counter);
    layout->addWidget(lvItems, 1);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(lblsel, 1);
    bottom->addWidget(Button2);
    layout->addLayout(bottom);
    return group;
}

// Builds the criteria from the key fields. The lent box is not among them: FillResults applies it
// to each match, once its loans are known. Looking up the type reads the catalogue, so the caller
// has to expect an AppError.
SearchCriteria TfrmSearch::Criteria() const {
    SearchCriteria c;
    c.title = txtSearch->text();
    c.marker = txtMarcatore->text();
    c.numbering = txtNumeratore->text();
    c.notes = txtnote->text();
    c.deleted = cbelim->isChecked();
    c.useOr = rbor->isChecked();
    if (cboAdd->currentIndex() > 0)
        c.typeId = FindTypeId(FState.cntData(), cboAdd->currentText()).value_or(0);
    return c;
}

TfrmSearch::~TfrmSearch() = default;

// Undoes lvItemsSelectItem as a whole: id and texts, restore mode, the wording and the enabled
// state of the commands must change together, or a command could act on a row of an earlier
// search.
void TfrmSearch::ForgetFoundRow() {
    FFoundTitle.clear();
    FFoundId = 0;
    FFoundNumbering.clear();
    FFoundMarker.clear();
    FFoundItem = QPersistentModelIndex();
    FRestoreMode = false;
    Elimina1->setText(tr("Elimina ..."));
    for (QAction* rowCommand : {aprom, Elimina1, Modifica1}) rowCommand->setEnabled(false);
}

// Runs a search from start to end. Modifica1Click calls it too, to refresh the list with the keys
// now in the fields.
void TfrmSearch::Button1Click() {
    if (FSearching) return;  // the running search goes on undisturbed
    // The old results go before the keys are checked, so a refused search leaves an empty list and
    // no chosen title.
    FResults->Clear();
    ForgetFoundRow();
    lblsel->setText(tr(kNoSelection));
    lblnum->setText(QStringLiteral("0"));
    SearchCriteria criteria;
    try {
        criteria = Criteria();
    } catch (const AppError& error) {
        ErrorBox(error.Message());
        return;
    }
    if (!criteria.HasKey()) {
        ErrorBox(tr("Inserisci una chiave di ricerca valida."));
        return;
    }
    // Set only after the checks above, whose early returns skip EndSearch and would leave the
    // window locked.
    FSearching = true;
    lblsel->setText(tr("Ricerca in corso ..."));
    lvItems->setSelectionBehavior(QAbstractItemView::SelectItems);
    try {
        FillResults(criteria);
    } catch (const AppError& error) {
        // Rows found before the failure may still be queued; they are shown and counted. Catching
        // here also lets EndSearch run, which clears FSearching and performs a deferred close.
        FResults->ShowPending();
        lblnum->setText(QString::number(FResults->rowCount()));
        ErrorBox(error.Message());
    }
    EndSearch();
}

// Walks the matches, looks up the loans of those that are out, and adds the ones that fit the lent
// box. An AppError passes through to Button1Click.
void TfrmSearch::FillResults(const SearchCriteria& criteria) {
    Database& db = FState.cntData();
    // The window handles its events from inside a long search statement, so the search runs on
    // the reading connection; the rows found are then read on the shared one, which no statement
    // is inside.
    Database& reader = FState.ReadingConnection();
    const bool lent = cbPrestato->isChecked();
    // Needed before the first batch shows, because cells are built with these names and then
    // cached.
    FResults->SetTypeNames(TypeNames(db));
    const auto show = [this] {
        FResults->ShowPending();
        lblnum->setText(QString::number(FResults->rowCount()));
    };
    // Sorting many titles, or reading every one for a short key, takes long before a row comes.
    const EngineTicks ticks(reader, [] { QCoreApplication::processEvents(); });
    Query found = SearchTitles(reader, criteria);
    QElapsedTimer sincePaint;
    sincePaint.start();
    // Only titles out on loan have loans to look up. Reading every outstanding loan costs the same
    // whatever the number of titles found: it pays once many of them are out.
    const QSet<qint64> lentIds = LentTitleIds(db);
    int looked = 0;
    std::optional<QHash<qint64, ActiveLoans>> everyLoan;
    while (found.Next()) {
        const qint64 id = found.IntAt(0);
        ActiveLoans loans;
        if (lentIds.contains(id)) {
            // Were the limit 10, the first ten lent matches would cost one lookup each; the
            // eleventh reads every loan once, and from then on the map answers.
            if (!everyLoan && ++looked > LoansLookedUpOneByOne) everyLoan = EveryTitleActiveLoans(db);
            loans = everyLoan ? everyLoan->value(id) : TitleActiveLoans(db, id);
        }
        // With the box unticked, a title without borrowers gives true != false and is added. With
        // it ticked, the same title gives true != true and is skipped, while one with borrowers
        // gives false != true and is added.
        if (loans.names.isEmpty() != lent) FResults->Add(id, loans);
        // Rows are shown a batch at a time: the count grows visibly and input is taken, without
        // paying for a repaint per row.
        if (sincePaint.elapsed() >= RepaintIntervalMs) {
            show();
            // Handlers run from here, inside the loop, which is why the search button, the row
            // commands and closing test FSearching.
            QCoreApplication::processEvents();
            sincePaint.restart();
        }
    }
    show();
}

// Closes a search whether it succeeded or failed: unlocks the window, restores whole-row
// selection, which Button1Click changed, and reports an empty result.
void TfrmSearch::EndSearch() {
    FSearching = false;
    lvItems->setSelectionBehavior(QAbstractItemView::SelectRows);
    if (FResults->rowCount() > 0) {
        lblsel->setText(tr("Ricerca terminata."));
    } else {
        ErrorBox(tr("Non è stato trovato nessun titolo corrispondente a questo criterio."));
        lblsel->setText(tr(kNoSelection));
        lblnum->setText(QStringLiteral("0"));
    }
    // A close asked for during the search happens now, with its result code; a negative value
    // means none was asked for. The base method is called directly, since nothing is left to wait
    // for.
    if (FCloseRequested >= 0) QDialog::done(FCloseRequested);
}

// Makes a row the found title. Its texts come from the model, so a row that could not be read
// gives an empty title, and Modifica1Click and Elimina1Click then do nothing.
void TfrmSearch::lvItemsSelectItem(int row) {
    if (row < 0 || row >= FResults->rowCount()) return;
    FFoundTitle = FResults->Cell(row, FResults->ColumnOf(kTitleCaption));
    FFoundNumbering = FResults->Cell(row, FResults->ColumnOf(QStringLiteral("Numerazione")));
    FFoundMarker = FResults->Cell(row, FResults->ColumnOf(QStringLiteral("Marcatore")));
    // A persistent index follows its row when others are removed and turns invalid once its own
    // row goes or the model is reset.
    FFoundItem = QPersistentModelIndex(FResults->index(row, 0));
    FFoundId = FResults->TitleId(row);
    for (QAction* rowCommand : {aprom, Elimina1, Modifica1}) rowCommand->setEnabled(true);
    lblsel->setText(tr("Titolo selezionato: ") + FFoundTitle);
    // The displayed text decides; comparing with DeletedText(true) works in whichever language the
    // column is shown.
    FRestoreMode = FResults->Cell(row, FResults->ColumnOf(QStringLiteral("Eliminato"))) ==
                   SearchResults::DeletedText(true);
    Elimina1->setText(FRestoreMode ? tr("Ripristina ...") : tr("Elimina ..."));
}

void TfrmSearch::Modifica1Click() {
    if (FSearching || FFoundTitle.isEmpty()) return;
    OpenTitleCard(FState, ChosenTitle{FFoundId, FFoundTitle}, this);
    // An edited title may no longer match, and its texts may be cached, so the search runs again
    // from Clear.
    Button1Click();
}

// Sets the found title's deleted flag, or clears it in restore mode, then takes the row out of the
// list without a new search.
void TfrmSearch::Elimina1Click() {
    // Only a row chosen in this window: after a new search, or once its row is gone, nothing.
    if (FSearching || !FFoundItem.isValid() || FFoundTitle.isEmpty()) return;
    const int row = FFoundItem.row();
    try {
        const auto title = ResolveTitle(FState.cntData(), ChosenTitle{FFoundId, FFoundTitle});
        if (!title) return;
        SetTitleFlag(FState.cntData(), title->id, FRestoreMode ? DeletedFlag::No : DeletedFlag::Yes);
    } catch (const AppError& error) {
        MessageBox(error.Message());
        return;
    }
    // It no longer fits the search's choice of deleted or present titles. No other row takes its
    // place as the selection: a second press must not act on a title the user never chose.
    {
        // Only the selection model is muted; the row signals of FResults still reach the view, so
        // the row disappears while lvItemsSelectItem is not called for a neighbour.
        const QSignalBlocker blocker(lvItems->selectionModel());
        FResults->RemoveRow(row);
        lvItems->clearSelection();
        lvItems->selectionModel()->clearCurrentIndex();
    }
    ForgetFoundRow();
    lblsel->setText(tr(kNoSelection));
}

void TfrmSearch::apromClick() {
    if (FSearching) return;
    std::optional<ChosenTitle> chosen;
    if (FFoundItem.isValid()) chosen = ChosenTitle{FFoundId, FFoundTitle};
    OpenLoanEntry(FState, chosen, this);
}

void TfrmSearch::CopiaNumeratore1Click() {
    QGuiApplication::clipboard()->setText(FFoundNumbering);
}
void TfrmSearch::Copiamarcatore1Click() {
    QGuiApplication::clipboard()->setText(FFoundMarker);
}
void TfrmSearch::Copiatitolo1Click() {
    QGuiApplication::clipboard()->setText(FFoundTitle);
}

// Ending the dialog by accept or reject, the Escape key included, arrives here. While FillResults
// is on the call stack the result code is kept for EndSearch.
void TfrmSearch::done(int result) {
    // Closing waits for the running search to end.
    if (FSearching) {
        FCloseRequested = result;
        return;
    }
    QDialog::done(result);
}

// The title bar's close button comes this way; the event is ignored so the window stays until
// EndSearch, which then ends it as rejected.
void TfrmSearch::closeEvent(QCloseEvent* event) {
    if (FSearching) {
        FCloseRequested = QDialog::Rejected;
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

void OpenSearchWindow(SharedState& state, QWidget* parent) {
    // The window lives on the stack: exec returns once the dialog is done, and the window is then
    // destroyed with its results.
    TfrmSearch window(state, parent);
    window.exec();
}
