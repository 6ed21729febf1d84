/*
 * Shows one stored title in a fixed-size dialog and writes the changes back. OpenTitleCard fills
 * the card through LoadTitle and runs it; edits to the title then stay in the card until
 * BitBtn1Click stores the row and the cover together. The cover's state lies in FPicture,
 * FPictureChanged, FPictureExtension and the path shown: the file dialog, the remove button and
 * the online lookup only change these, and the save decides from them what happens to the file.
 * FTitle keeps the identity the card was opened with.
 */
#include "entry/title_card.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>
#include <limits>

#include "common/app_error.h"
#include "common/formats.h"
#include "data/covers.h"
#include "data/jet.h"
#include "data/settings_store.h"
#include "data/titles.h"
#include "data/types.h"
#include "entry/openers.h"
#include "loans/openers.h"
#include "lookup/openers.h"
#include "ui/dialogs.h"
#include "ui/guarded.h"
#include "ui/modal_result.h"
#include "ui/number_box.h"
#include "ui/shared_state.h"
#include "ui/widgets.h"

namespace {
constexpr int kNotesLimit = 60000;
const char* const kNoPicture = QT_TRANSLATE_NOOP("TfrmScheda", "(max: 300x350 px)");
}  // namespace

TfrmScheda::TfrmScheda(SharedState& state, QWidget* parent) : QDialog(parent), FState(state) {
    setObjectName(QStringLiteral("frmScheda"));
    FDataFolder = state.CatalogueFolder();

    lid = Named(new QLabel(QStringLiteral("0")), "lid");
    Bold(lid);
    jnum = Named(new WholeNumberBox, "jnum");
    jnum->setRange(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    jnum->setValue(1);
    Bold(jnum);
    cboAdd = Named(new QComboBox, "cboAdd");
    cboAdd->setMaxVisibleItems(10);
    txtTitle = Named(new QLineEdit, "txtTitle");
    // QLineEdit cuts text at 32767 characters by default, which would shorten a longer title on
    // loading and so on saving.
    txtTitle->setMaxLength(std::numeric_limits<int>::max());
    Bold(txtTitle);
    dateti = Named(new QLabel, "dateti");
    cbel = Named(new QCheckBox(tr("Eliminato")), "cbel");
    jvot = Named(new DecimalBox, "jvot");
    // The range comes before the value, as a double spin box starts with a minimum of 0 and would
    // raise -0.01 to 0.
    jvot->setRange(-kRatingLimit, kRatingLimit);
    jvot->setDecimals(2);
    jvot->setValue(-0.01);
    // Their ranges would make them as wide as the longest number; the labels beside them need the room.
    jnum->setFixedWidth(70);
    jvot->setFixedWidth(70);
    txtmarc = Named(new QLineEdit, "txtmarc");
    LimitCharacters(txtmarc, 100);
    txtnumer = Named(new QLineEdit, "txtnumer");
    LimitCharacters(txtnumer, 100);
    mem = Named(new QPlainTextEdit, "mem");
    mem->setLineWrapMode(QPlainTextEdit::NoWrap);
    lbchar = Named(new QLabel(tr("Caratteri disponibili: 60000 / 60000")), "lbchar");
    image = Named(new QLabel, "image");
    image->setFixedSize(300, 350);
    image->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Label11 = Named(new QLabel(tr(kNoPicture)), "Label11");
    txtimmagine = Named(new QLineEdit, "txtimmagine");
    txtimmagine->setReadOnly(true);
    cbadatta = Named(new QCheckBox(tr("Adatta")), "cbadatta");
    cbadatta->setChecked(true);
    rimcop = Named(new QPushButton(tr("Elimina")), "rimcop");
    SpeedButton2 = Named(new QToolButton, "SpeedButton2");
    SpeedButton2->setText(tr("(predefinito)"));
    SpeedButton2->setAutoRaise(true);
    Button2 = Named(new QPushButton(tr("Sfoglia ...")), "Button2");
    SpeedButton1 = Named(new QToolButton, "SpeedButton1");
    SpeedButton1->setText(tr("Cancella note"));
    SpeedButton1->setAutoRaise(true);
    Button1 = Named(new QPushButton(tr("Aggiungi al promemoria ...")), "Button1");
    BitBtn2 = Named(new QPushButton(tr("&Chiudi")), "BitBtn2");
    BitBtn1 = Named(new QPushButton(tr("&Modifica")), "BitBtn1");
    BitBtn1->setDefault(true);
    Bold(BitBtn1);
    cmdLookup = Named(new QPushButton(tr("Cerca in rete ...")), "cmdLookup");
    cmdLookup->setVisible(MusicLookupOffered());

    auto* cover = new QGroupBox(tr("Copertina:"));
    auto* coverLayout = new QVBoxLayout(cover);
    coverLayout->addWidget(Label11);
    // The picture area shows 300 x 350 pixels whole; only a taller fitted picture scrolls, down.
    auto* scroll = Named(new QScrollArea, "imageArea");
    scroll->setWidget(image);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    scroll->setFixedSize(300 + 2 * scroll->frameWidth() + scroll->verticalScrollBar()->sizeHint().width(),
                         350 + 2 * scroll->frameWidth());
    coverLayout->addWidget(scroll);
    coverLayout->addWidget(BuddyLabel(tr("Seleziona immagine:"), txtimmagine));
    coverLayout->addWidget(txtimmagine);
    auto* coverButtons = new QHBoxLayout;
    for (QWidget* w : std::initializer_list<QWidget*>{cbadatta, SpeedButton2, rimcop, Button2})
        coverButtons->addWidget(w);
    coverLayout->addLayout(coverButtons);

    auto* info = new QGroupBox(tr("Informazioni:"));
    auto* grid = new QGridLayout(info);
    grid->setHorizontalSpacing(4);
    grid->addWidget(new QLabel(tr("ID Titolo:")), 0, 0);
    grid->addWidget(lid, 0, 1);
    grid->addWidget(BuddyLabel(tr("Quantità:"), jnum), 0, 2);
    grid->addWidget(jnum, 0, 3);
    grid->addWidget(BuddyLabel(tr("Tipo:"), cboAdd), 1, 0);
    grid->addWidget(cboAdd, 1, 1, 1, 3);
    grid->addWidget(BuddyLabel(tr("Titolo:"), txtTitle), 2, 0);
    grid->addWidget(txtTitle, 2, 1, 1, 3);
    auto* dateLabel = new QLabel(tr("Data inserimento:"));
    dateLabel->setMinimumWidth(dateLabel->sizeHint().width());
    grid->addWidget(dateLabel, 3, 0);
    grid->addWidget(dateti, 3, 1, 1, 3);
    grid->addWidget(BuddyLabel(tr("Voto:"), jvot), 4, 0);
    grid->addWidget(jvot, 4, 1);
    grid->addWidget(cbel, 4, 2, 1, 2, Qt::AlignRight);

    auto* notes = new QGroupBox(tr("Note:"));
    auto* notesGrid = new QGridLayout(notes);
    notesGrid->addWidget(BuddyLabel(tr("Marcatore:"), txtmarc), 0, 0);
    notesGrid->addWidget(txtmarc, 0, 1);
    notesGrid->addWidget(BuddyLabel(tr("Numerazione:"), txtnumer), 1, 0);
    notesGrid->addWidget(txtnumer, 1, 1);
    notesGrid->addWidget(BuddyLabel(tr("Note e commenti:"), mem), 2, 0);
    notesGrid->addWidget(SpeedButton1, 2, 1, Qt::AlignRight);
    notesGrid->addWidget(mem, 3, 0, 1, 2);
    notesGrid->addWidget(lbchar, 4, 0, 1, 2);

    auto* right = new QVBoxLayout;
    right->addWidget(info);
    right->addWidget(notes, 1);
    auto* columns = new QHBoxLayout;
    columns->addWidget(cover);
    columns->addLayout(right, 1);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(Button1);
    bottom->addWidget(cmdLookup);
    bottom->addStretch();
    bottom->addWidget(BitBtn2);
    bottom->addWidget(BitBtn1);
    auto* outer = new QVBoxLayout(this);
    // As large as the contents need at the font in use, and no larger: a fixed-size dialog.
    outer->setSizeConstraint(QLayout::SetFixedSize);
    outer->addLayout(columns, 1);
    outer->addLayout(bottom);

    Connect(mem, &QPlainTextEdit::textChanged, this, [this] { memChange(); });
    Connect(SpeedButton1, &QToolButton::clicked, this, [this] { SpeedButton1Click(); });
    Connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
    Connect(rimcop, &QPushButton::clicked, this, [this] { rimcopClick(); });
    // Connected to toggled rather than clicked, so that the setChecked call in LoadTitle redraws
    // the picture as well.
    Connect(cbadatta, &QCheckBox::toggled, this, [this] { cbadattaClick(); });
    Connect(SpeedButton2, &QToolButton::clicked, this, [this] { SpeedButton2Click(); });
    Connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    Connect(BitBtn2, &QPushButton::clicked, this, [this] { done(mrAbort); });
    Connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    Connect(cmdLookup, &QPushButton::clicked, this, [this] { cmdLookupClick(); });
}

void TfrmScheda::reject() {
    done(mrCancel);
}

void TfrmScheda::LoadTitle(const QStringList& types, const ChosenTitle& title) {
    try {
        cboAdd->clear();
        // Drops the first choice, which the adding window treats as no type chosen. Here index -1
        // plays that part, and BitBtn1Click relies on it to keep the stored type.
        cboAdd->addItems(types.mid(1));
        cboAdd->setCurrentIndex(-1);
        setWindowTitle(tr("Modifica titolo."));
        FTitle = {0, title.titolo};
        const auto record = LoadTitleById(FState.cntData(), title.id);
        if (!record) return;
        FTitle.id = record->id;
        lid->setText(QString::number(record->id));
        // Clamped as 64-bit values before the cast, so a stored 3000000000 is shown as 2147483647
        // instead of wrapping round.
        jnum->setValue(
            static_cast<int>(std::clamp<qint64>(record->quantita, jnum->minimum(), jnum->maximum())));
        txtTitle->setText(title.titolo);
        const QHash<qint64, QString> names = TypeNames(FState.cntData());
        if (names.contains(record->tipo)) {
            for (int i = 0; i < cboAdd->count(); ++i)
                if (jet::Equal(cboAdd->itemText(i), names.value(record->tipo))) {
                    cboAdd->setCurrentIndex(i);
                    break;
                }
        }
        dateti->setText(FormatDateTime(record->data));
        cbel->setChecked(record->eliminato == DeletedFlag::Yes);
        jvot->setValue(record->voto);
        txtmarc->setText(WithoutTrailingBlanks(record->marcatore));
        txtnumer->setText(WithoutTrailingBlanks(record->numerazione));
        QString notes = record->nota;
        notes.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        mem->setPlainText(notes);
        if (!WithoutTrailingBlanks(record->copertina).isEmpty()) {
            const QString path = CoverFilePath(FDataFolder, record->id, record->copertina);
            if (EntryExists(path)) {
                // The path first: a cover that cannot be shown is still the title's cover, and
                // saving leaves it as it is.
                txtimmagine->setText(path);
                ShowPicture(LoadCoverPicture(path, false), path);
            }
        }
        SettingsStore store;
        if (const auto fit = store.ReadBool(QStringLiteral("AdattaCopertina"))) cbadatta->setChecked(*fit);
    } catch (const AppError& error) {
        ErrorBox(error.Message());
    }
}

// Leaves FPictureChanged alone: loading a title must keep it false, and callers that bring a new
// picture set it themselves afterwards. FPicture is set first because cbadattaClick draws from it.
void TfrmScheda::ShowPicture(const CoverPicture& picture, const QString& path) {
    FPicture = picture;
    txtimmagine->setText(path);
    Label11->setText(tr("(dim: %1x%2 px)").arg(picture.size.width()).arg(picture.size.height()));
    cbadattaClick();
}

// A line break counts as two because it is stored as \r\n: "ab\ncd" has 5 characters in the box
// and counts as 6.
int TfrmScheda::NotesLength(const QString& text) const {
    return static_cast<int>(CharacterCount(text) + text.count(u'\n'));
}

// A change that goes over the limit is undone as a whole, not cut: with 59990 used, a paste of 20
// characters brings back FLastNotes. The count shown is taken from the box again, after any such
// restoring.
void TfrmScheda::memChange() {
    const QString text = mem->toPlainText();
    if (NotesLength(text) > kNotesLimit) {
        // The box refuses what goes beyond the limit: the last text that fitted comes back.
        const QSignalBlocker blocker(mem);
        mem->setPlainText(FLastNotes);
        mem->moveCursor(QTextCursor::End);
    } else {
        FLastNotes = text;
    }
    lbchar->setText(
        tr("Caratteri disponibili: %1 / 60000").arg(kNotesLimit - NotesLength(mem->toPlainText())));
}

void TfrmScheda::SpeedButton1Click() {
    mem->clear();
    memChange();
}

void TfrmScheda::Button2Click() {
    const QString path = CurrentDialogs().OpenFileName(
        QString(), FDataFolder,
        tr("Tutti (*.jpg *.jpeg *.bmp *.ico);;JPEG Image File (*.jpg);;JPEG Image File (*.jpeg);;"
           "Bitmaps (*.bmp);;Icons (*.ico)"));
    if (path.isEmpty()) return;
    try {
        // Path and picture change together: a file that fails to load changes neither.
        ShowPicture(LoadCoverPicture(path, true), path);
        // Reached only when the picture was loaded and shown. The extension keeps its letter case
        // and becomes the title's Copertina on saving.
        FPictureChanged = true;
        FPictureExtension = FileExtension(path);
    } catch (const AppError& error) {
        ErrorBox(error.Message());
    }
}

// Sets the change flag and leaves the path empty, which BitBtn1Click reads as a removal. The file
// itself stays until the card is saved.
void TfrmScheda::rimcopClick() {
    FPicture.reset();
    FPictureChanged = true;
    image->clear();
    txtimmagine->clear();
    Label11->setText(tr(kNoPicture));
    cbadattaClick();
}

// Fitted, the picture becomes 300 wide and keeps its proportions: 600x800 gives 800 / 2 = 400 and
// scrolls, while 600x801 gives 400.5, which rounds to the even 400. Unfitted, the top left 300x350
// part is shown. Without a picture the width is 0, so the division is skipped and nothing is
// drawn.
void TfrmScheda::cbadattaClick() {
    const int w = FPicture ? FPicture->size.width() : 0;
    const int h = FPicture ? FPicture->size.height() : 0;
    if (cbadatta->isChecked()) {
        if (w != 0) image->setFixedSize(300, static_cast<int>(jet::RoundHalfEven(h / (w / 300.0))));
        image->setScaledContents(true);
    } else {
        image->setFixedSize(300, 350);
        image->setScaledContents(false);
    }
    // Decoded at the size shown, so that no picture is too large to show.
    if (FPicture)
        image->setPixmap(QPixmap::fromImage(cbadatta->isChecked()
                                                ? CoverScaledToWidth(*FPicture, 300)
                                                : CoverTopLeft(*FPicture, QSize(300, 350))));
}

void TfrmScheda::SpeedButton2Click() {
    SettingsStore store;
    store.WriteBool(QStringLiteral("AdattaCopertina"), cbadatta->isChecked());
    if (!store.Sync()) ErrorBox(tr("Impossibile scrivere le impostazioni."));
}

// Only one trailing empty line is dropped: "a\nb\n" is stored as "a\r\nb", while "a\n\n" keeps one
// break as "a\r\n". An empty box gives an empty string.
QString TfrmScheda::NotesForStorage() const {
    QStringList lines = mem->toPlainText().split(u'\n');
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    return lines.join(QStringLiteral("\r\n"));
}

// Stores the card. An empty title or a failed read leaves it open for another try, while a failed
// write closes it with mrAbort. If the row has been deleted meanwhile, the card closes without
// writing anything.
void TfrmScheda::BitBtn1Click() {
    if (txtTitle->text().isEmpty()) {
        ErrorBox(tr("Devi specificare un titolo valido"));
        return;
    }
    Database& db = FState.cntData();
    std::optional<TitleRecord> record;
    std::optional<qint64> type;
    try {
        type = FindTypeId(db, cboAdd->currentText());
        record = LoadTitleById(db, FTitle.id);
    } catch (const AppError& error) {
        ErrorBox(error.Message());
        return;
    }
    if (!record) {
        done(mrCancel);
        return;
    }
    try {
        // Starts from the row as just read, so that fields the card does not edit, such as the
        // insertion date, keep their present values.
        TitleRecord changed = *record;
        changed.eliminato = cbel->isChecked() ? DeletedFlag::Yes : DeletedFlag::No;
        changed.titolo = txtTitle->text();
        // No type chosen (the title's own type was deleted or is missing): it keeps its type.
        if (cboAdd->currentIndex() >= 0) changed.tipo = type.value_or(0);
        changed.quantita = jnum->value();
        changed.voto = jvot->value();
        changed.marcatore = txtmarc->text();
        changed.numerazione = txtnumer->text();
        changed.nota = NotesForStorage();
        // Nothing on disk changes before the row is stored: a new cover waits under a temporary
        // name, and an old one is removed only once the row no longer names it.
        std::optional<CoverReplacement> replacement;
        QString removeAfter;
        const QString shown = txtimmagine->text();
        // Without a change of picture the stored Copertina is kept, even for a cover that could
        // not be decoded. The path is empty here when LoadTitle found no cover named or no file at
        // its place, and then the name is cleared.
        if (!FPictureChanged) {
            if (shown.isEmpty()) changed.copertina.clear();
        } else if (!shown.isEmpty() && FPicture) {
            const QString extension = FPictureExtension;
            // The row stores just the extension and the file name comes from the id, so title 42
            // with ".jpg" has the file 42.jpg in the cover folder.
            replacement.emplace(CoverFilePath(FDataFolder, record->id, extension), FPicture->bytes);
            changed.copertina = extension;
        } else {
            if (!WithoutTrailingBlanks(record->copertina).isEmpty())
                removeAfter = CoverFilePath(FDataFolder, record->id, record->copertina);
            changed.copertina.clear();
        }
        // The order matters: the row is saved inside the transaction, then the cover is put in
        // place, and only then is the transaction committed. A cover that cannot be placed
        // therefore stops the commit, and a commit that fails takes the cover back through Undo.
        Transaction transaction(db);
        SaveTitleRecord(db, changed);
        if (replacement) replacement->Commit();
        try {
            transaction.Commit();
        } catch (const AppError&) {
            if (replacement) replacement->Undo();
            throw;
        }
        if (replacement) replacement->Finish();
        // A file left behind is named by no title any more; the cover check finds it.
        if (!removeAfter.isEmpty()) RemoveCoverEntry(removeAfter);
    } catch (const AppError& error) {
        ErrorBox(error.Message() + tr(" - Titolo non modificato."));
        done(mrAbort);
        return;
    }
    MessageBox(tr("Titolo modificato con successo."));
    done(mrCancel);
}

// Hands over the title as it was when the card opened; text edited since then is not included.
void TfrmScheda::Button1Click() {
    OpenLoanEntry(FState, FTitle, this);
}

// Fills the card from the chosen release without saving. A title, quantity or format the lookup
// leaves empty changes nothing, and what has been filled in remains even when the cover fails.
void TfrmScheda::cmdLookupClick() {
    const std::optional<LookupChoice> choice = OpenMusicLookup(true, this);
    if (!choice) return;
    const TitleFill& fill = choice->fill;
    if (!fill.titolo.isEmpty()) txtTitle->setText(fill.titolo);
    if (fill.quantita) jnum->setValue(*fill.quantita);
    for (int i = 0; i < cboAdd->count() && !fill.format.isEmpty(); ++i)
        if (jet::Equal(cboAdd->itemText(i), fill.format)) {
            cboAdd->setCurrentIndex(i);
            break;
        }
    if (!fill.notes.isEmpty()) {
        // What the user wrote stays: the release's details follow it.
        const QString notes = mem->toPlainText();
        const QString joined = notes.isEmpty() ? fill.notes : notes + u'\n' + fill.notes;
        // Checked before the text goes in, as memChange would otherwise restore the old notes
        // without a word. The details go in whole or not at all: 59000 used, 2 for the break and
        // 1500 of details make 60502, so the user is told that 1000 remain.
        if (NotesLength(joined) > kNotesLimit) {
            ErrorBox(tr("I dati del disco non entrano nelle note (restano %1 caratteri): le note non sono "
                        "cambiate.")
                         .arg(kNotesLimit - NotesLength(notes)));
        } else {
            mem->setPlainText(joined);
            memChange();
        }
    }
    if (!choice->coverAsked) return;
    if (!choice->coverFailure.isEmpty()) {
        ErrorBox(tr("Copertina non scaricata: %1").arg(choice->coverFailure));
        return;
    }
    // The downloaded picture takes the path of a picture chosen from a file: checked the same
    // way, and stored only when the card is saved.
    const QString shownAs = tr("Copertina di %1").arg(choice->release.mbid);
    try {
        const CoverPicture picture = CoverPictureFromBytes(choice->cover, shownAs);
        // The description goes where a path would stand, and it must not be empty, since
        // BitBtn1Click stores a new picture only when that box has text. With no file name to go
        // by, the extension is taken from the picture itself.
        ShowPicture(picture, shownAs);
        FPictureChanged = true;
        FPictureExtension = CoverExtension(picture);
    } catch (const AppError& error) {
        ErrorBox(error.Message());
    }
}

// LoadTitle reports its own errors, so the card opens even when the title could not be read in
// full. mrAbort comes from "&Chiudi" and from a failed save; Escape and a finished save give true.
bool OpenTitleCard(SharedState& state, const ChosenTitle& title, QWidget* parent) {
    TfrmScheda card(state, parent);
    card.LoadTitle(TypeChoices(state.cntData()), title);
    return card.exec() != mrAbort;
}
