/*
 * Runs a modal dialog that asks an online music database for releases and hands back the one
 * picked. Requests by disc ID, barcode or names go through FService and meet in ShowAnswer, which
 * fills the list; a drive read runs on a worker thread and then carries on as a disc ID request.
 * Busy keeps a second operation from starting while one runs, and the buttons are refreshed to
 * match. The pick leaves through FChoice, which is set just before the window is accepted and
 * stays empty when it is closed without one.
 */
#include "lookup/lookup_window.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <QtConcurrent/QtConcurrentRun>

#include "data/music_lookup_settings.h"
#include "ui/guarded.h"
#include "ui/widgets.h"

// The reader is a parameter, so the window can work without a real drive. It is called on a worker
// thread and must not touch any widget.
TfrmCercaInRete::TfrmCercaInRete(bool offerCover, QWidget* parent, DiscReader reader, int timeLimitMs)
    : QDialog(parent), FService(ReadMusicLookupSettings(), timeLimitMs), FReader(std::move(reader)) {
    setObjectName(QStringLiteral("frmCercaInRete"));
    setWindowTitle(tr("Cerca in rete"));

    cmdReadDisc = Named(new QPushButton(tr("&Leggi il disco nell'unità")), "cmdReadDisc");
    txtDiscId = Named(new QLineEdit, "txtDiscId");
    txtDiscId->setMaxLength(28);
    cmdDiscId = Named(new QPushButton(tr("Cerca c&odice")), "cmdDiscId");
    txtBarcode = Named(new QLineEdit, "txtBarcode");
    // Wider than the 14 digits allowed, to leave room for the blanks and dashes that BarcodeDigits
    // drops.
    txtBarcode->setMaxLength(40);
    cmdBarcode = Named(new QPushButton(tr("Cerca &barre")), "cmdBarcode");
    txtArtist = Named(new QLineEdit, "txtArtist");
    LimitCharacters(txtArtist, 200);
    txtAlbum = Named(new QLineEdit, "txtAlbum");
    LimitCharacters(txtAlbum, 200);
    cmdSearch = Named(new QPushButton(tr("&Cerca")), "cmdSearch");
    lstReleases = NewReportList("lstReleases", {{tr("Artista"), 150},
                                                {tr("Titolo"), 170},
                                                {tr("Anno"), 45},
                                                {tr("Paese"), 45},
                                                {tr("Formato"), 70},
                                                {tr("Dischi"), 45},
                                                {tr("Etichetta"), 100},
                                                {tr("Codice a barre"), 100}});
    lstReleases->setAccessibleName(tr("Dischi trovati"));
    cbCover = Named(new QCheckBox(tr("Scarica anche la co&pertina")), "cbCover");
    cbCover->setVisible(offerCover);
    lblStatus = Named(new QLabel, "lblStatus");
    // The status can show text made elsewhere, such as a failure message; as plain text, any
    // markup in it is shown and not rendered.
    lblStatus->setTextFormat(Qt::PlainText);
    lblStatus->setWordWrap(true);
    cmdUse = Named(new QPushButton(tr("&Usa")), "cmdUse");
    cmdClose = Named(new QPushButton(tr("C&hiudi")), "cmdClose");

    auto* disc = new QGroupBox(tr("Disco nell'unità"));
    auto* discGrid = new QGridLayout(disc);
    discGrid->addWidget(cmdReadDisc, 0, 0, 1, 3, Qt::AlignLeft);
    discGrid->addWidget(BuddyLabel(tr("Co&dice del disco:"), txtDiscId), 1, 0);
    discGrid->addWidget(txtDiscId, 1, 1);
    discGrid->addWidget(cmdDiscId, 1, 2);
    auto* barcode = new QGroupBox(tr("Codice a barre"));
    auto* barcodeGrid = new QGridLayout(barcode);
    barcodeGrid->addWidget(BuddyLabel(tr("&Numero:"), txtBarcode), 0, 0);
    barcodeGrid->addWidget(txtBarcode, 0, 1);
    barcodeGrid->addWidget(cmdBarcode, 0, 2);
    auto* names = new QGroupBox(tr("Artista e titolo"));
    auto* namesGrid = new QGridLayout(names);
    namesGrid->addWidget(BuddyLabel(tr("&Artista:"), txtArtist), 0, 0);
    namesGrid->addWidget(txtArtist, 0, 1);
    namesGrid->addWidget(BuddyLabel(tr("&Titolo:"), txtAlbum), 1, 0);
    namesGrid->addWidget(txtAlbum, 1, 1);
    namesGrid->addWidget(cmdSearch, 1, 2);

    txtArtist->setMinimumWidth(ScaledWidth(this, 220));
    txtAlbum->setMinimumWidth(ScaledWidth(this, 220));
    namesGrid->setColumnStretch(1, 1);
    // Tab goes through the three ways to ask in the order they are shown.
    auto* asks = new QGridLayout;
    asks->addWidget(barcode, 0, 0);
    asks->addWidget(disc, 0, 1);
    asks->addWidget(names, 1, 0, 1, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cbCover);
    buttons->addStretch();
    buttons->addWidget(cmdUse);
    buttons->addWidget(cmdClose);
    auto* outer = new QVBoxLayout(this);
    outer->addLayout(asks);
    outer->addWidget(lstReleases, 1);
    outer->addWidget(lblStatus);
    outer->addLayout(buttons);
    WidenForColumns(this, lstReleases, lstReleases->horizontalHeader()->length());
    resize(width(), ScaledWidth(this, 420));

    Connect(cmdReadDisc, &QPushButton::clicked, this, [this] { cmdReadDiscClick(); });
    Connect(cmdDiscId, &QPushButton::clicked, this, [this] { cmdDiscIdClick(); });
    Connect(txtDiscId, &QLineEdit::returnPressed, this, [this] { cmdDiscIdClick(); });
    Connect(cmdBarcode, &QPushButton::clicked, this, [this] { cmdBarcodeClick(); });
    // A barcode reader types the digits and Enter.
    Connect(txtBarcode, &QLineEdit::returnPressed, this, [this] { cmdBarcodeClick(); });
    Connect(cmdSearch, &QPushButton::clicked, this, [this] { cmdSearchClick(); });
    Connect(txtArtist, &QLineEdit::returnPressed, this, [this] { cmdSearchClick(); });
    Connect(txtAlbum, &QLineEdit::returnPressed, this, [this] { cmdSearchClick(); });
    Connect(lstReleases, &QTableWidget::itemSelectionChanged, this, [this] { UpdateButtons(); });
    // Enter on a row or a double click uses it, as "&Usa" does.
    Connect(lstReleases, &QTableWidget::activated, this, [this] { cmdUseClick(); });
    Connect(cmdUse, &QPushButton::clicked, this, [this] { cmdUseClick(); });
    Connect(cmdClose, &QPushButton::clicked, this, [this] { reject(); });
    Connect(&FDiscWatcher, &QFutureWatcher<DiscReading>::finished, this, [this] {
        // Cleared before anything else: cmdDiscIdClick returns at once while Busy, so the ID just
        // read would never be looked up.
        FReadingDisc = false;
        const DiscReading reading = FDiscWatcher.result();
        if (reading.fault != DiscFault::None) {
            SetStatus(DiscFaultText(reading.fault));
            // No request follows a fault, so the buttons are given back here.
            UpdateButtons();
            return;
        }
        // The ID goes through the box, so the user sees it and it meets the same check as a typed
        // one.
        txtDiscId->setText(reading.discId);
        cmdDiscIdClick();
    });
    // Enter is taken by the box or the list it is pressed in, never passed on to a button.
    for (QPushButton* button : findChildren<QPushButton*>()) button->setAutoDefault(false);
    UpdateButtons();
    // A barcode reader types into whatever has the focus: the barcode's box has it first.
    setTabOrder(txtBarcode, cmdBarcode);
    setTabOrder(cmdBarcode, cmdReadDisc);
    setTabOrder(cmdReadDisc, txtDiscId);
    setTabOrder(txtDiscId, cmdDiscId);
    setTabOrder(cmdDiscId, txtArtist);
    setTabOrder(txtArtist, txtAlbum);
    setTabOrder(txtAlbum, cmdSearch);
    setTabOrder(cmdSearch, lstReleases);
    setTabOrder(lstReleases, cbCover);
    setTabOrder(cbCover, cmdUse);
    setTabOrder(cmdUse, cmdClose);
    txtBarcode->setFocus();
}

// The connection is cut before the members are destroyed, so the finished handler cannot run on a
// window that is going away. Destroying the watcher neither cancels the read nor waits for it.
TfrmCercaInRete::~TfrmCercaInRete() {
    // A drive still reading finishes on its own; its result goes nowhere.
    FDiscWatcher.disconnect(this);
}

bool TfrmCercaInRete::Busy() const {
    return FService.Running() || FReadingDisc;
}

void TfrmCercaInRete::SetStatus(const QString& text) {
    lblStatus->setText(text);
    // The accessible name follows the text, so that assistive technology gets the current message
    // too.
    lblStatus->setAccessibleName(text);
}

void TfrmCercaInRete::UpdateButtons() {
    const bool busy = Busy();
    for (QPushButton* b : {cmdReadDisc, cmdDiscId, cmdBarcode, cmdSearch}) b->setEnabled(!busy);
    // The row is checked against FReleases as well, because ShowAnswer replaces the releases
    // before it clears the rows and a selection signal may arrive in between. With row 7 still
    // current and 3 new releases, the button stays off.
    cmdUse->setEnabled(!busy && lstReleases->currentRow() >= 0 &&
                       lstReleases->currentRow() < FReleases.size());
}

void TfrmCercaInRete::cmdReadDiscClick() {
    if (Busy()) return;
    SetStatus(tr("Lettura del disco..."));
    FReadingDisc = true;
    // The task holds its own copy of the reader, so it can outlast the window. The finished signal
    // comes back through the event loop, on the window's thread.
    FDiscWatcher.setFuture(QtConcurrent::run(FReader));
    UpdateButtons();
}

void TfrmCercaInRete::cmdDiscIdClick() {
    // Enter in the box leads here even while the button is disabled, so the button's state alone
    // would not stop a second request.
    if (Busy()) return;
    const QString id = txtDiscId->text().trimmed();
    if (!IsDiscId(id)) {
        SetStatus(tr("Il codice del disco non è valido: sono 28 caratteri."));
        return;
    }
    SetStatus(tr("Ricerca in corso..."));
    FService.LookUpDiscId(id, [this](const LookupAnswer& answer) { ShowAnswer(answer); });
    // Comes after the request is made, so that Busy can take it into account.
    UpdateButtons();
}

void TfrmCercaInRete::cmdBarcodeClick() {
    if (Busy()) return;
    // The box keeps what was typed and only the digits are sent: "8 001234 567890" is searched as
    // "8001234567890".
    const QString digits = BarcodeDigits(txtBarcode->text());
    if (digits.isEmpty()) {
        SetStatus(tr("Il codice a barre non è valido: servono da 8 a 14 cifre."));
        return;
    }
    SetStatus(tr("Ricerca in corso..."));
    FService.SearchBarcode(digits, [this](const LookupAnswer& answer) { ShowAnswer(answer); });
    UpdateButtons();
}

void TfrmCercaInRete::cmdSearchClick() {
    if (Busy()) return;
    // One filled box is enough. Blanks alone count as empty, which keeps a query without terms
    // from being sent.
    if (txtArtist->text().trimmed().isEmpty() && txtAlbum->text().trimmed().isEmpty()) {
        SetStatus(tr("Scrivi l'artista, il titolo o entrambi."));
        return;
    }
    SetStatus(tr("Ricerca in corso..."));
    FService.SearchArtistTitle(txtArtist->text(), txtAlbum->text(),
                               [this](const LookupAnswer& answer) { ShowAnswer(answer); });
    UpdateButtons();
}

// Answers to all three kinds of request end here, failed ones included. Row n shows FReleases[n],
// and cmdUseClick relies on that: sorting or filtering the rows would need a mapping back to the
// releases.
void TfrmCercaInRete::ShowAnswer(const LookupAnswer& answer) {
    FReleases = answer.releases;
    lstReleases->setRowCount(0);
    for (const MusicRelease& r : FReleases)
        AddReportRow(lstReleases, {r.artist, r.title, r.Year(), r.country, r.FormatsText(),
                                   r.mediaCount > 0 ? QString::number(r.mediaCount) : QString(),
                                   r.labels.join(QStringLiteral(", ")), r.barcode});
    // A failure goes before the count, so that it is not reported as a search that found nothing.
    if (!answer.failure.isEmpty())
        SetStatus(answer.failure);
    else if (FReleases.isEmpty())
        SetStatus(tr("Nessun disco trovato."));
    else
        SetStatus(FReleases.size() == 1 ? tr("Trovato 1 disco.")
                                        : tr("Trovati %1 dischi.").arg(FReleases.size()));
    // Selecting the row also makes it the current one, which is what UpdateButtons and cmdUseClick
    // look at, so the first release can be used at once.
    if (!FReleases.isEmpty()) lstReleases->selectRow(0);
    UpdateButtons();
}

void TfrmCercaInRete::cmdUseClick() {
    const int row = lstReleases->currentRow();
    // Activating a row leads here whatever the state of "&Usa", so its conditions are tested
    // again.
    if (Busy() || row < 0 || row >= FReleases.size()) return;
    LookupChoice choice{FReleases[row], FillFor(FReleases[row])};
    // isHidden tells whether the box itself was hidden, as it is when no cover is offered;
    // isVisible would also be false whenever the window is not on screen.
    if (cbCover->isHidden() || !cbCover->isChecked()) {
        FChoice = choice;
        accept();
        return;
    }
    // Lets the caller tell a cover that was not wanted from one that could not be had.
    choice.coverAsked = true;
    SetStatus(tr("Scaricamento della copertina..."));
    // The callback keeps its own copy of the choice and completes it. A failed download still
    // accepts the window: the release's data is kept, with the reason in coverFailure. Closing the
    // window before the answer leaves FChoice empty.
    FService.FetchFrontCover(choice.release.mbid, [this, choice](const CoverAnswer& answer) mutable {
        choice.cover = answer.bytes;
        choice.coverFailure = answer.failure;
        FChoice = choice;
        accept();
    });
    UpdateButtons();
}

bool MusicLookupOffered() {
    return ReadMusicLookupSettings().enabled;
}

// The result of exec is not needed: FChoice is filled only on the paths that accept the window, so
// an empty value means that nothing was picked.
std::optional<LookupChoice> OpenMusicLookup(bool offerCover, QWidget* parent) {
    TfrmCercaInRete window(offerCover, parent);
    window.exec();
    return window.FChoice;
}
