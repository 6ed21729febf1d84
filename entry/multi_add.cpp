/*
 * Enters new titles into the catalogue through a dialog of fifteen rows, one title per row.
 * Showing the window displays the latest stored title and puts the type boxes on their first
 * entry. A press of "&Aggiungi" validates the rows, writes them one by one and, if none failed,
 * saves the markers and numberings used and offers a fresh set of rows. The writing step reports
 * through FAdded, FRowFailed and FRowCause, while FAddedTotal tells the caller whether anything
 * was stored at all.
 */
#include "entry/multi_add.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDateTime>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>
#include <limits>

#include "common/app_error.h"
#include "common/formats.h"
#include "data/jet.h"
#include "data/remembered_lists.h"
#include "data/title_fields.h"
#include "data/titles.h"
#include "data/types.h"
#include "entry/openers.h"
#include "entry/title_card.h"
#include "lookup/openers.h"
#include "ui/dialogs.h"
#include "ui/guarded.h"
#include "ui/modal_result.h"
#include "ui/number_box.h"
#include "ui/shared_state.h"
#include "ui/widgets.h"

namespace {
// The rating a fresh row starts with. WriteRows stores it as it stands when the user leaves the
// box alone, which keeps an unrated title distinct from one rated 0.
constexpr double kNoRating = -0.01;

QComboBox* NewRememberedBox(const QString& name) {
    auto* box = new QComboBox;
    box->setObjectName(name);
    box->setEditable(true);
    // Typed text is kept in the box, never added to the remembered entries.
    box->setInsertPolicy(QComboBox::NoInsert);
    LimitCharacters(box->lineEdit(), 100);
    box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    box->setMinimumContentsLength(8);
    return box;
}

// A typed text that merely resembles an entry does not count as choosing it.
bool HasEntrySelected(const QComboBox* box) {
    // Typing in an editable box leaves its index on the entry chosen before, so the index alone
    // proves nothing: with "A1" chosen and "A10" typed over it, the texts differ and the answer is
    // false.
    return box->currentIndex() >= 0 && box->currentText() == box->itemText(box->currentIndex());
}

// The blocker keeps this clearing from reaching SpreadEntry through currentIndexChanged. The
// remembered entries go together with the text, and LoadMemory brings them back.
void EmptyRememberedBox(QComboBox* box) {
    const QSignalBlocker blocker(box);
    box->clear();
    box->clearEditText();
}

void FillRememberedBox(QComboBox* box, const QStringList& entries) {
    const QSignalBlocker blocker(box);
    const QString typed = box->currentText();
    box->clear();
    box->addItems(entries);
    // Filling selects the first entry; the box keeps what it showed instead.
    box->setCurrentIndex(-1);
    // Comes last because setCurrentIndex(-1) wipes the edit text. A box that showed "A1" ends with
    // that text and index -1, so HasEntrySelected says no even when "A1" is among the entries.
    box->setEditText(typed);
}

void ToClipboard(const QString& text) {
    QGuiApplication::clipboard()->setText(text);
}
}  // namespace

TfrmFastadd::TfrmFastadd(SharedState& state, QWidget* parent) : QDialog(parent), FState(state) {
    setObjectName(QStringLiteral("frmFastadd"));
    setWindowTitle(tr("Aggiunta multipla"));
    setMinimumSize(ScaledSize(this, QSize(743, 564)));
    resize(ScaledSize(this, QSize(743, 564)));

    Button1 = Named(new QPushButton(tr("Cancella campi")), "Button1");
    cmdLookup = Named(new QPushButton(tr("Cerca in rete ...")), "cmdLookup");
    cmdLookup->setVisible(MusicLookupOffered());
    cbcopy = Named(new QCheckBox(tr("Copia marcatore negli appunti")), "cbcopy");
    BitBtn2 = Named(new QPushButton(tr("&Chiudi")), "BitBtn2");
    BitBtn1 = Named(new QPushButton(tr("&Aggiungi")), "BitBtn1");
    BitBtn1->setDefault(true);
    Bold(BitBtn1);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(Button1);
    buttons->addWidget(cmdLookup);
    buttons->addWidget(cbcopy);
    buttons->addStretch();
    buttons->addWidget(BitBtn2);
    buttons->addWidget(BitBtn1);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(6, 6, 6, 6);
    outer->addWidget(CreateRows(), 1);
    outer->addWidget(CreateLastAdded());
    outer->addLayout(buttons);
    WidenForColumns(this, lista, lista->horizontalHeader()->length());
    // Centred on the desktop rather than on the main window.
    if (const QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());

    Connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    Connect(cmdLookup, &QPushButton::clicked, this, [this] { cmdLookupClick(); });
    Connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    Connect(BitBtn2, &QPushButton::clicked, this, [this] { done(mrAbort); });
    Connect(cb[0], &QComboBox::currentIndexChanged, this, [this] { cb1Change(); });
    Connect(mar[0], &QComboBox::currentIndexChanged, this, [this] { mar1Change(); });
    Connect(numer[0], &QComboBox::currentIndexChanged, this, [this] { numer1Change(); });
    // The marker to copy comes from the row above, so the loop starts at the second row. Focus may
    // be reported on the box or on its inner line edit, hence both tests.
    Connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        for (int row = 1; row < kRows; ++row)
            if (now && (now == mar[row] || now == mar[row]->lineEdit())) MarkerEnter(row);
    });

    // FormCreate: the type lists and the remembered entries.
    FTypes = TypeChoices(FState.cntData());
    for (QComboBox* box : cb) {
        const QSignalBlocker blocker(box);
        box->addItems(FTypes);
    }
    LoadMemory();
}

// Row 0 of the grid holds the headings and column 0 the row numbers, so array index r sits in grid
// row r + 1 and its object names end in r + 1: txt[2] is named txt3.
QWidget* TfrmFastadd::CreateRows() {
    auto* group = new QGroupBox(tr("Aggiungi più titoli contemporaneamente:"));
    auto* grid = new QGridLayout(group);
    grid->setVerticalSpacing(1);
    grid->setContentsMargins(6, 4, 6, 4);
    const QStringList headings = {tr("Marcatore:"), tr("Numerazione:"), tr("Titolo:"),
                                  tr("Tipo:"),      tr("Quantità:"),    tr("Voto:")};
    for (int c = 0; c < headings.size(); ++c) {
        auto* heading = new QLabel(headings[c]);
        if (c >= 2 && c <= 4) Bold(heading);
        grid->addWidget(heading, 0, c + 1);
    }
    for (int r = 0; r < kRows; ++r) {
        const QString n = QString::number(r + 1);
        grid->addWidget(new QLabel(n + u'.'), r + 1, 0, Qt::AlignRight);
        mar[r] = NewRememberedBox(QStringLiteral("mar") + n);
        numer[r] = NewRememberedBox(QStringLiteral("numer") + n);
        txt[r] = new QLineEdit;
        txt[r]->setObjectName(QStringLiteral("txt") + n);
        LimitCharacters(txt[r], 255);
        cb[r] = new QComboBox;
        cb[r]->setObjectName(QStringLiteral("cb") + n);
        cb[r]->setMaxVisibleItems(10);
        cb[r]->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        cb[r]->setMinimumContentsLength(10);
        qq[r] = new WholeNumberBox;
        qq[r]->setObjectName(QStringLiteral("qq") + n);
        qq[r]->setRange(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
        qq[r]->setButtonSymbols(QAbstractSpinBox::NoButtons);
        qq[r]->setAlignment(Qt::AlignRight);
        qq[r]->setValue(1);
        qq[r]->setFixedWidth(60);
        jvot[r] = new DecimalBox;
        jvot[r]->setObjectName(QStringLiteral("jvot") + n);
        jvot[r]->setRange(-kRatingLimit, kRatingLimit);
        jvot[r]->setDecimals(2);
        jvot[r]->setButtonSymbols(QAbstractSpinBox::NoButtons);
        jvot[r]->setValue(kNoRating);
        jvot[r]->setFixedWidth(60);
        if (r == 0)
            for (QWidget* w : std::initializer_list<QWidget*>{mar[0], numer[0], cb[0]}) Bold(w);
        int c = 1;
        // The order has to be that of the headings, as c serves both: for txt[r] c is 3, which
        // gives headings[2], "Titolo:", and grid column 3, the one that stretches.
        for (QWidget* w : std::initializer_list<QWidget*>{mar[r], numer[r], txt[r], cb[r], qq[r], jvot[r]}) {
            // Read out as "Titolo: 3": the heading of its column and its row.
            w->setAccessibleName(headings[c - 1] + u' ' + n);
            grid->addWidget(w, r + 1, c++);
        }
    }
    grid->setColumnStretch(3, 1);
    return group;
}

// Builds the one-row list of the latest title and its copy menu. The rating column is added after
// the listed fields, and Caption must append its cells in the same order.
QWidget* TfrmFastadd::CreateLastAdded() {
    auto* group = new QGroupBox(tr("Ultima aggiunta:"));
    auto* layout = new QVBoxLayout(group);
    layout->setContentsMargins(6, 4, 6, 4);
    ReportColumns columns;
    for (TitleField field : ListedTitleFields())
        columns.emplace_back(InfoOf(field).caption, InfoOf(field).width);
    columns.emplace_back(InfoOf(TitleField::Rating).caption, 0);
    lista = NewReportList("lista", columns);
    for (int c = 0; c < static_cast<int>(ListedTitleFields().size()); ++c)
        lista->setColumnWidth(c, TitleColumnWidth(lista, ListedTitleFields()[static_cast<size_t>(c)]));
    lista->setMouseTracking(true);
    // Room for its one row, and for the scroll bar the columns may need.
    lista->setFixedHeight(lista->horizontalHeader()->sizeHint().height() +
                          lista->verticalHeader()->defaultSectionSize() +
                          lista->horizontalScrollBar()->sizeHint().height() + 2 * lista->frameWidth() + 2);
    lista->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    lista->setContextMenuPolicy(Qt::CustomContextMenu);
    lista->setAccessibleName(tr("Ultima aggiunta:"));
    layout->addWidget(lista);

    pmenu = Named(new QMenu(this), "pmenu");
    Copianumerazione1 = Named(pmenu->addAction(tr("Copia numerazione ...")), "Copianumerazione1");
    Copiamarcatore1 = Named(pmenu->addAction(tr("Copia marcatore ...")), "Copiamarcatore1");
    Copiatitolo1 = Named(pmenu->addAction(tr("Copia titolo ...")), "Copiatitolo1");
    Connect(Copianumerazione1, &QAction::triggered, this, [this] { Copianumerazione1Click(); });
    Connect(Copiamarcatore1, &QAction::triggered, this, [this] { Copiamarcatore1Click(); });
    Connect(Copiatitolo1, &QAction::triggered, this, [this] { Copiatitolo1Click(); });
    Connect(lista, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { pmenu->popup(lista->viewport()->mapToGlobal(at)); });
    Connect(lista->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this](const QItemSelection& selected, const QItemSelection& deselected) {
                // When a selection is only lost, selected is empty and the row comes from
                // deselected. listaSelectItem is therefore also called for a row that is being
                // deselected or removed.
                const QItemSelection& changed = selected.isEmpty() ? deselected : selected;
                if (!changed.isEmpty()) listaSelectItem(changed.indexes().first().row());
            });
    Connect(lista, &QTableWidget::cellDoubleClicked, this, [this] { listaDblClick(); });
    return group;
}

// Qt calls this for Escape and for the title bar's close button. The result is not the mrAbort of
// "&Chiudi", so OpenMultiAdd then returns true.
void TfrmFastadd::reject() {
    done(mrCancel);
}

void TfrmFastadd::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // A spontaneous show event comes from the window system, for example when a minimised window
    // is restored. Running FormShow then would reset the types already chosen.
    if (!event->spontaneous()) FormShow();
}

void TfrmFastadd::FormShow() {
    Caption();
    for (QComboBox* box : cb) box->setCurrentIndex(0);
}

void TfrmFastadd::ClearRows() {
    for (int r = 0; r < kRows; ++r) {
        txt[r]->clear();
        cb[r]->setCurrentIndex(0);
        EmptyRememberedBox(mar[r]);
        EmptyRememberedBox(numer[r]);
        jvot[r]->setValue(kNoRating);
    }
}

void TfrmFastadd::LoadMemory() {
    ClearRows();
    QStringList markers, numberings;
    try {
        markers = ReadRememberedList(kRememberedMarkers);
        numberings = ReadRememberedList(kRememberedNumberings);
    } catch (const AppError&) {
        // Lists that cannot be read stay empty.
    }
    for (int r = 0; r < kRows; ++r) {
        FillRememberedBox(mar[r], markers);
        FillRememberedBox(numer[r], numberings);
    }
}

// Takes the texts from the rows on screen, so it has to run before ClearRows. A row counts when it
// has a title and a type, even if WriteRows skipped it as already present, and a marker used in
// three rows is passed on three times.
void TfrmFastadd::SaveMemory() {
    QStringList markers, numberings;
    for (int r = 0; r < kRows; ++r) {
        if (txt[r]->text().isEmpty() || cb[r]->currentIndex() <= 0) continue;
        if (!mar[r]->currentText().isEmpty()) markers.append(mar[r]->currentText());
        if (!numer[r]->currentText().isEmpty()) numberings.append(numer[r]->currentText());
    }
    // The titles are written; lists that cannot be saved are only a lost convenience.
    SaveRememberedList(kRememberedMarkers, markers);
    SaveRememberedList(kRememberedNumberings, numberings);
}

// Shows the latest title in the database, which need not be one added here. The database is read
// before the list is emptied, so a failed read or no title to show leaves the earlier row and its
// FShown in place.
void TfrmFastadd::Caption() {
    try {
        Database& db = FState.cntData();
        const auto latest = LatestPresentTitle(db);
        if (!latest || latest->titolo.isEmpty()) return;
        const QHash<qint64, QString> types = TypeNames(db);
        QStringList cells = TitleFieldTexts(*latest, ListedTitleFields(), types);
        cells.append(TitleFieldText(*latest, TitleField::Rating, types));
        lista->setRowCount(0);
        FShown = ChosenTitle{latest->id, latest->titolo};
        // Has to follow setRowCount(0): removing a selected row fires selectionChanged, and
        // listaSelectItem then puts the earlier title back into FListed.
        FListed.reset();
        AddReportRow(lista, cells);
    } catch (const AppError& error) {
        ErrorBox(error.Message());
    }
}

// Looks at the rows before anything is written, so one bad row stops the whole press. Entry 0 of a
// type box means no type chosen. A row with a type but no title passes, as WriteRows skips it.
bool TfrmFastadd::Validate() {
    for (int r = 0; r < kRows; ++r) {
        if (!txt[r]->text().isEmpty() && cb[r]->currentIndex() <= 0) {
            ErrorBox(tr("Devi assegnare un titolo corretto o selezionare un tipo di CD/DVD giusto."));
            return false;
        }
    }
    return true;
}

// Writes each titled row on its own and goes on after an ordinary failure. With three new titles
// of which the second fails that way, FAdded goes true, false, true, FRowFailed stays true and
// FAddedTotal grows by 2.
void TfrmFastadd::WriteRows() {
    Database& db = FState.cntData();
    FAdded = false;
    FRowFailed = false;
    FRowCause.clear();
    for (int r = 0; r < kRows; ++r) {
        const QString title = txt[r]->text();
        if (title.isEmpty()) continue;
        try {
            // A title already present is reported and skipped without counting as a failure. After
            // a partial failure the user can therefore press again, and the rows stored the first
            // time are passed over.
            if (FindTitle(db, title)) {
                MessageBox(tr("Titolo \"%1\"già presente nel database.").arg(title));
                continue;
            }
            NewTitle row;
            row.titolo = title;
            row.numerazione = numer[r]->currentText();
            row.marcatore = mar[r]->currentText();
            row.tipo = FindTypeId(db, cb[r]->currentText()).value_or(0);
            row.quantita = qq[r]->value();
            row.voto = jvot[r]->value();
            AppendTitle(db, row, QDateTime::currentDateTime());
            FAdded = true;
            ++FAddedTotal;
        } catch (const AppError& error) {
            // One statement per row: nothing of a failed row is stored, and the next rows go on
            // unless the cause would fail them all, each after the lock wait.
            FAdded = false;
            FRowFailed = true;
            if (error.Lasting()) {
                FRowCause = error.Message();
                break;
            }
        }
    }
}

// A press that wrote nothing, because the rows are blank or their titles already present, also
// ends in the error box, since FAdded is still false. After an error the rows stay as typed for
// another try.
void TfrmFastadd::BitBtn1Click() {
    if (!Validate()) return;
    WriteRows();
    // A row that failed is never passed off as a success, even when a later row was written.
    if (!FAdded || FRowFailed) {
        const QString failed = tr("Ci sono stati degli errori nell'aggiunta dei titoli. Riprova.");
        ErrorBox(FRowCause.isEmpty() ? failed : failed + QStringLiteral("\n\n") + FRowCause);
        return;
    }
    SaveMemory();
    if (AskYesNo(tr("Aggiungi altri titoli"),
                 tr("Titoli correttamente aggiunti al database. Vuoi aggiungerne altri?"))) {
        ClearRows();
        Caption();
        LoadMemory();
        txt[0]->setFocus();
    } else {
        done(mrCancel);
    }
}

// Only rows still on entry 0 follow the first one. If row 1 goes to entry 3, the untouched rows go
// to 3; if it then goes to 5, they stay on 3, as they are no longer on 0.
void TfrmFastadd::cb1Change() {
    const int chosen = cb[0]->currentIndex();
    for (int r = 1; r < kRows; ++r)
        if (cb[r]->currentIndex() == 0) cb[r]->setCurrentIndex(chosen);
}

// Copies the first box's entry by index, which works because LoadMemory gives the boxes of a
// column the same entries. Rows with an entry of their own keep it; a row that is empty or holds
// only typed text takes the new one.
void TfrmFastadd::SpreadEntry(const std::array<QComboBox*, kRows>& boxes) {
    if (!HasEntrySelected(boxes[0])) return;
    const int chosen = boxes[0]->currentIndex();
    for (int r = 1; r < kRows; ++r)
        if (!HasEntrySelected(boxes[r]) && chosen < boxes[r]->count()) boxes[r]->setCurrentIndex(chosen);
}

// row is the index of the marker box that gets the focus, and the text comes from the one above:
// entering mar[4] copies mar[3], the window's fourth row. An empty marker is copied too and
// replaces what the clipboard held.
void TfrmFastadd::MarkerEnter(int row) {
    if (!cbcopy->isChecked() || row < 1 || row >= kRows) return;
    mar[row - 1]->lineEdit()->selectAll();
    ToClipboard(mar[row - 1]->currentText());
}

void TfrmFastadd::listaSelectItem(int row) {
    // The list holds the one title shown.
    FListed = row == 0 ? FShown : std::nullopt;
}

void TfrmFastadd::listaDblClick() {
    if (!FListed) return;
    OpenTitleCard(FState, *FListed, this);
    Caption();
}

void TfrmFastadd::CopyCell(const QString& caption) {
    if (lista->rowCount() == 0) return;
    ToClipboard(ReportCell(lista, 0, caption));
}

void TfrmFastadd::Copianumerazione1Click() {
    CopyCell(QStringLiteral("Numerazione"));
}
void TfrmFastadd::Copiamarcatore1Click() {
    CopyCell(QStringLiteral("Marcatore"));
}
void TfrmFastadd::Copiatitolo1Click() {
    CopyCell(kTitleCaption);
}

bool OpenMultiAdd(SharedState& state, QWidget* parent) {
    TfrmFastadd window(state, parent);
    const int result = window.exec();
    // The total covers a window left by "&Chiudi" after some rows were stored, for instance when
    // another row of the same press failed.
    return result != mrAbort || window.FAddedTotal > 0;
}

void TfrmFastadd::cmdLookupClick() {
    // The release fills the first row whose title is still empty.
    int row = 0;
    while (row < kRows && !txt[row]->text().isEmpty()) ++row;
    if (row == kRows) {
        ErrorBox(tr("Nessuna riga libera: aggiungi o cancella i titoli scritti."));
        return;
    }
    const std::optional<LookupChoice> choice = OpenMusicLookup(false, this);
    if (!choice) return;
    const TitleFill& fill = choice->fill;
    txt[row]->setText(fill.titolo);
    if (fill.quantita) qq[row]->setValue(*fill.quantita);
    // Selects the type whose name equals the release's format by jet::Equal. Without a match the
    // type stays as it was, and Validate stops the next press if that is entry 0. In the first row
    // the selection also spreads through cb1Change.
    for (int i = 0; i < cb[row]->count() && !fill.format.isEmpty(); ++i)
        if (jet::Equal(cb[row]->itemText(i), fill.format)) {
            cb[row]->setCurrentIndex(i);
            break;
        }
    txt[row]->setFocus();
}
