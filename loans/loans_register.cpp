/*
 * Runs the window where lent titles are listed, returned, lent again, deleted or exported. FShown
 * says which of two views is on, active or returned loans, and RefList fills the model from the
 * database for it. Selecting a row sets FSelected, a pointer into the model's rows, and the texts
 * FLoanTitle and FRecipientName, from which ViewInfo fills the side panel and the buttons act.
 * Since a Reset of the model invalidates that pointer, RefList clears it first; a handler that
 * needs the loan afterwards must take its number beforehand.
 */
#include "loans/loans_register.h"

#include <algorithm>

#include <QApplication>
#include <QEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollBar>
#include <QTableView>
#include <QUrl>
#include <QVBoxLayout>

#include "common/app_error.h"
#include "data/recipients.h"
#include "data/site_settings.h"
#include "data/titles.h"
#include "loans/loans_model.h"
#include "loans/loans_page.h"
#include "loans/openers.h"
#include "loans/recipient_editor.h"
#include "ui/dialogs.h"
#include "ui/guarded.h"
#include "ui/shared_state.h"
#include "ui/widgets.h"

namespace {
const char* const kShowReturned = QT_TRANSLATE_NOOP("TfrmPromemoria", "Visualizza prestiti rimossi");
const char* const kShowActive = QT_TRANSLATE_NOOP("TfrmPromemoria", "Visualizza prestiti effettuati");
const char* const kReturn = QT_TRANSLATE_NOOP("TfrmPromemoria", "Elimina prestito effettuato");
const char* const kRestore = QT_TRANSLATE_NOOP("TfrmPromemoria", "Ripristina prestito cancellato");
const char* const kNoEmail = QT_TRANSLATE_NOOP("TfrmPromemoria", "(email)");
const char* const kRecipientCaption = QT_TRANSLATE_NOOP("TfrmPromemoria", "Destinatario");
const char* const kTitleCaption = QT_TRANSLATE_NOOP("TfrmPromemoria", "Titolo CD/DVD");

// A whole number as the input boxes take it; none for anything else, "1e3" and numbers beyond
// the 32-bit range included.
std::optional<qint64> WholeNumber(const QString& text) {
    bool ok = false;
    // Blanks around the number are allowed and so is a sign: " 3 " gives 3 and "-2" gives -2, so a
    // caller has to set the lower bound itself.
    const int n = text.trimmed().toInt(&ok);
    if (!ok) return std::nullopt;
    return n;
}

QLabel* PanelLabel(const char* name, const QString& placeholder) {
    auto* label = Named(new QLabel(placeholder), name);
    label->setTextFormat(Qt::PlainText);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // A long address or name wraps inside the column instead of widening it over the list.
    label->setWordWrap(true);
    return label;
}
}  // namespace

QString MailtoUrl(const QString& email) {
    const QString address = email.trimmed();
    if (address.isEmpty()) return QString();
    QUrl url;
    url.setScheme(QStringLiteral("mailto"));
    // DecodedMode takes a '%' as the character itself: a stored "a%20b" goes out as "a%2520b", and
    // the mail program reads back the text that was stored.
    url.setPath(address, QUrl::DecodedMode);
    // '?' and '#' would start headers or a fragment: as part of the address they are encoded.
    QString text = url.toString(QUrl::FullyEncoded);
    text.replace(u'?', QStringLiteral("%3F")).replace(u'#', QStringLiteral("%23"));
    return text;
}

TfrmPromemoria::TfrmPromemoria(SharedState& state, QWidget* parent) : QDialog(parent), FState(state) {
    setObjectName(QStringLiteral("frmPromemoria"));
    setWindowTitle(tr("Promemoria prestiti"));
    setMinimumSize(ScaledSize(this, QSize(577, 432)));
    resize(ScaledSize(this, QSize(640, 460)));

    lista = Named(new QTableView, "lista");
    FModel = new LoansModel(
        {tr("ID"), tr("Num."), tr(kRecipientCaption), tr(kTitleCaption), tr("Data prestito:")}, this);
    // Must come before the connection to selectionModel() below, because setModel gives the view a
    // new selection model.
    lista->setModel(FModel);
    SetReportView(lista);
    const int widths[] = {40, 40, 130, 220, 100};
    int columnsWidth = 0;
    for (int c = 0; c < 5; ++c) {
        lista->setColumnWidth(
            c, ColumnWidth(lista, FModel->headerData(c, Qt::Horizontal).toString(), widths[c]));
        columnsWidth += lista->columnWidth(c);
    }
    // Only now, after the sum: a stretched section takes the room left over, so its width would no
    // longer be the one set above.
    lista->horizontalHeader()->setSectionResizeMode(3, QHeaderView::Stretch);
    // Every column whole, the title at its own width at least: the window grows for them.
    lista->setMinimumWidth(columnsWidth + lista->verticalScrollBar()->sizeHint().width() +
                           2 * lista->frameWidth());
    lista->setContextMenuPolicy(Qt::CustomContextMenu);
    lista->setAccessibleName(tr("Prestiti"));
    PopupMenu1 = Named(new QMenu(this), "PopupMenu1");
    Modificadestinatario1 = PopupMenu1->addAction(tr("&Modifica destinatario ..."));
    Modificadestinatario1->setObjectName(QStringLiteral("Modificadestinatario1"));

    npres = Named(new QLabel(QStringLiteral("0")), "npres");
    Bold(npres);
    lnome = PanelLabel("lnome", tr("(nome)"));
    lindirizzo = PanelLabel("lindirizzo", tr("(indirizzo)"));
    // Acts as a link, so unlike the PanelLabel ones its text is not selectable. QLabel has no
    // clicked signal and takes no focus by default: hence the event filter and StrongFocus.
    lemail = Named(new QLabel(tr(kNoEmail)), "lemail");
    lemail->setTextFormat(Qt::PlainText);
    lemail->setCursor(Qt::PointingHandCursor);
    lemail->setFocusPolicy(Qt::StrongFocus);
    lemail->setStyleSheet(QStringLiteral("QLabel { color: blue; } QLabel:hover { color: green; }"));
    lemail->setAccessibleName(tr("Email"));
    lemail->setWordWrap(true);
    lemail->installEventFilter(this);
    ltelefono = PanelLabel("ltelefono", tr("(telefono)"));
    lcontatto = PanelLabel("lcontatto", tr("(contatto)"));

    Button1 = Named(new QPushButton(tr(kShowReturned)), "Button1");
    Button2 = Named(new QPushButton(tr(kReturn)), "Button2");
    Button2->setToolTip(tr("Elimina il titolo selezionato e lo segna come correttamente restituito."));
    Button3 = Named(new QPushButton(tr("Resetta prestiti ...")), "Button3");
    Button3->setToolTip(tr("Elimina tutti i prestiti presenti nel database."));
    Button4 = Named(new QPushButton(tr("Esporta lista prestiti ...")), "Button4");
    BitBtn1 = Named(new QPushButton(tr("Chiudi")), "BitBtn1");

    auto* count = new QHBoxLayout;
    count->addWidget(new QLabel(tr("N. prestiti: ")));
    count->addWidget(npres);
    count->addStretch();

    auto* panel = new QGroupBox(tr("Informazioni sul destinatario"));
    auto* panelGrid = new QVBoxLayout(panel);
    for (QLabel* label : {lnome, lindirizzo, lemail, ltelefono, lcontatto}) panelGrid->addWidget(label);
    panelGrid->addStretch();
    auto* buttons = new QVBoxLayout;
    for (QPushButton* button : {Button1, Button2, Button3, Button4}) buttons->addWidget(button);
    buttons->addStretch();
    buttons->addWidget(BitBtn1);

    // The column keeps the width of its widest button, whatever details the panel shows.
    int sideWidth = panel->sizeHint().width();
    for (QPushButton* button : {Button1, Button2, Button3, Button4, BitBtn1})
        sideWidth = std::max(sideWidth, button->sizeHint().width());
    // The captions the view switches to.
    for (const char* caption : {kShowActive, kRestore}) {
        const QPushButton probe(tr(caption));
        sideWidth = std::max(sideWidth, probe.sizeHint().width());
    }
    panel->setFixedWidth(sideWidth);
    auto* side = new QVBoxLayout;
    side->addWidget(panel);
    side->addLayout(buttons, 1);
    auto* left = new QVBoxLayout;
    left->addWidget(lista, 1);
    left->addLayout(count);
    auto* outer = new QHBoxLayout(this);
    outer->addLayout(left, 1);
    outer->addLayout(side);
    // expandedTo keeps the larger value in each direction: with a minimum of 577 x 432 and a
    // layout needing 700 x 400, the result is 700 x 432.
    setMinimumSize(minimumSize().expandedTo(outer->minimumSize()));
    resize(size().expandedTo(minimumSize()));

    Connect(lista->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { listaSelectItem(); });
    // The point arrives in the coordinates of the table's viewport, so it is mapped from there;
    // mapped from the table itself, the menu would be off by the height of the header.
    Connect(lista, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { PopupMenu1->popup(lista->viewport()->mapToGlobal(at)); });
    Connect(Modificadestinatario1, &QAction::triggered, this, [this] { Modificadestinatario1Click(); });
    Connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    Connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
    Connect(Button3, &QPushButton::clicked, this, [this] { Button3Click(); });
    Connect(Button4, &QPushButton::clicked, this, [this] { Button4Click(); });
    Connect(BitBtn1, &QPushButton::clicked, this, [this] { close(); });

    RefList(DeletedFlag::No);
}

bool TfrmPromemoria::ActiveView() const {
    return FShown == DeletedFlag::No;
}

// Turns a mouse release, Space or Return on the e-mail label into lemailClick. Returning true ends
// the event there, so the label does not handle it as well.
bool TfrmPromemoria::eventFilter(QObject* watched, QEvent* event) {
    if (watched == lemail) {
        const bool clicked = event->type() == QEvent::MouseButtonRelease;
        const bool key =
            event->type() == QEvent::KeyPress && (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Space ||
                                                  static_cast<QKeyEvent*>(event)->key() == Qt::Key_Return);
        if (clicked || key) {
            Guarded([this] { lemailClick(); })();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TfrmPromemoria::RefList(DeletedFlag flag) {
    // Resetting the model drops the selection. With the signals blocked listaSelectItem does not
    // run in the middle of it, so the selection fields are cleared by hand, and before the Reset
    // that frees the rows FSelected points into.
    const QSignalBlocker blocker(lista->selectionModel());
    FSelected = nullptr;
    FRecipientName.clear();
    FLoanTitle.clear();
    const QString dateCaption = flag == DeletedFlag::No ? tr("Data prestito:") : tr("Data restituzione:");
    // A failed read leaves the list empty, never a view with the other view's rows.
    FModel->Reset({}, dateCaption);
    // Runs on leaving the method, also when the read throws: the count is then 0, in step with the
    // emptied list.
    const auto count = qScopeGuard([this] { npres->setText(QString::number(FModel->rowCount())); });
    FModel->Reset(LoansWithFlag(FState.cntData(), flag), dateCaption);
}

// No selection becomes row -1, for which At gives null. The texts are those drawn, so a loan
// without a recipient name has "(sconosciuto)" here, not an empty name, and still counts as
// selected.
void TfrmPromemoria::listaSelectItem() {
    const QModelIndexList rows = lista->selectionModel()->selectedRows();
    const int row = rows.isEmpty() ? -1 : rows.first().row();
    FSelected = FModel->At(row);
    if (!FSelected) {
        FRecipientName.clear();
        FLoanTitle.clear();
    } else {
        FLoanId = FModel->Cell(row, 0);
        FRecipientName = FModel->Cell(row, 2);
        FLoanTitle = FModel->Cell(row, 3);
    }
    ViewInfo();
}

void TfrmPromemoria::ViewInfo() {
    if (FRecipientName.isEmpty() || !FSelected) {
        lnome->setText(tr("(nome)"));
        lindirizzo->setText(tr("(indirizzo)"));
        lemail->setText(tr(kNoEmail));
        ltelefono->setText(tr("(telefono)"));
        // Cleared with the others, so no contact of an earlier choice is left beside them.
        lcontatto->setText(tr("(contatto)"));
        for (QLabel* label : {lnome, lindirizzo, lemail, ltelefono, lcontatto}) label->setToolTip(QString());
        return;
    }
    // Looked up by number, since the name in the list may be a placeholder. Without a record an
    // empty one stands in: address, phone and e-mail go blank and the contact reads "(nessuno)".
    const std::optional<RecipientRecord> recipient = LoadRecipient(FState.cntData(), FSelected->destinatario);
    const RecipientRecord found = recipient.value_or(RecipientRecord{});
    FRecipientEmail = found.email;
    FRecipientAddress = found.indirizzo;
    FRecipientPhone = found.telefono;
    FRecipientContactType = found.tipoContatto;
    FRecipientContact = found.contatto;
    lnome->setText(FRecipientName);
    if (FRecipientContact.isEmpty())
        lcontatto->setText(tr("(nessuno)"));
    else
        lcontatto->setText(ContactText(FRecipientContactType, FRecipientContact));
    lemail->setText(FRecipientEmail);
    lindirizzo->setText(FRecipientAddress);
    ltelefono->setText(FRecipientPhone);
    // A word longer than the column (an address of mail) is cut there: shown whole on hovering.
    for (QLabel* label : {lnome, lindirizzo, lemail, ltelefono, lcontatto}) label->setToolTip(label->text());
}

// Button1 names the view it leads to, not the one shown. The exported page speaks of titles on
// loan, so Button4 works in the active view only.
void TfrmPromemoria::ShowView(bool active) {
    FShown = active ? DeletedFlag::No : DeletedFlag::Yes;
    RefList(FShown);
    Button1->setText(active ? tr(kShowReturned) : tr(kShowActive));
    Button2->setText(active ? tr(kReturn) : tr(kRestore));
    Button4->setEnabled(active);
}

void TfrmPromemoria::Button1Click() {
    ShowView(!ActiveView());
}

void TfrmPromemoria::Button3Click() {
    const bool active = ActiveView();
    const bool yes =
        active ? AskYesNo(tr("Elimina prestiti effettuati"),
                          tr("Sei sicuro di voler cancellare tutti i prestiti non restituiti ancora "
                             "presenti nel database? ATTENZIONE! Questa operazione è irreversibile."),
                          DefaultAnswer::No)
               : AskYesNo(tr("Elimina prestiti restituiti"),
                          tr("Sei sicuro di voler cancellare tutti i prestiti restituiti ancora "
                             "presenti nel database? ATTENZIONE! Questa operazione è irreversibile."),
                          DefaultAnswer::No);
    if (!yes) return;
    // A failed deletion is reported, then the list is read again all the same with this flag, so
    // it shows what is really stored.
    const DeletedFlag flag = FShown;
    try {
        DeleteLoansWithFlag(FState.cntData(), flag);
    } catch (const AppError& error) {
        ErrorBox(error.Message());
    }
    RefList(flag);
}

// Needs FSelected set, which Button2Click checks. In the active view it takes media back, in the
// other it lends them again. toActive reports the view the loan now belongs to; on false it is
// left as it was.
bool TfrmPromemoria::ReturnOrRestore(bool& toActive) {
    Database& db = FState.cntData();
    const LoanRecord selected = *FSelected;
    // Read again from the database, so the count below is the stored one and not that of the list,
    // which may be older. A loan gone meanwhile ends the matter without a message.
    const std::optional<LoanRecord> loan = LoadLoan(db, selected.id);
    if (!loan) return false;
    const qint64 q = loan->quantita;
    if (ActiveView()) {
        // A single medium is returned without asking. Otherwise the answer is raised to at least 1
        // and compared with the count: of 3 lent, 1 or 0 leaves 2 on loan, while 3 or 5 returns
        // the loan whole.
        qint64 n = q;
        if (q > 1) {
            const std::optional<QString> answer =
                InputQuery(tr("Numero restituzioni"),
                           tr("N. supporti di %1 restituiti da %2 :").arg(FLoanTitle, FRecipientName),
                           QString::number(q));
            if (!answer) return false;
            const std::optional<qint64> number = WholeNumber(*answer);
            if (!number) {
                ErrorBox(tr("Devi inserire un numero valido."));
                return false;
            }
            n = std::max<qint64>(*number, 1);
        }
        if (n >= q) {
            SetLoanHolding(db, loan->id, 0, DeletedFlag::Yes);
            toActive = false;
        } else {
            SetLoanHolding(db, loan->id, q - n, DeletedFlag::No);
            toActive = true;
        }
        return true;
    }
    // A full return stores 0 media, so how many to lend again cannot be read from the loan and has
    // to be asked. A title no longer found counts with a quantity of 0.
    const std::optional<TitleRecord> title = LoadTitleById(db, loan->materiale);
    const qint64 available = AvailableMedia(db, loan->materiale, title ? title->quantita : 0);
    if (available <= 0) {
        ErrorBox(tr("Impossibile ripristinare il prestito. Sono già stati prestati tutti i supporti di %1 .")
                     .arg(FLoanTitle));
        return false;
    }
    const std::optional<QString> answer = InputQuery(
        tr("Numero prestiti"), tr("N. supporti di %1 riprestati a %2 :").arg(FLoanTitle, FRecipientName),
        QStringLiteral("1"));
    if (!answer) return false;
    const std::optional<qint64> number = WholeNumber(*answer);
    if (!number) {
        ErrorBox(tr("Devi inserire un numero valido."));
        return false;
    }
    // At least 1, then at most what is free, which is above 0 here: with 2 free, an answer of 5
    // gives 2 and one of 0 gives 1.
    const qint64 n = std::min(std::max<qint64>(*number, 1), available);
    SetLoanHolding(db, loan->id, n, DeletedFlag::No);
    toActive = true;
    return true;
}

void TfrmPromemoria::Button2Click() {
    if (FLoanTitle.isEmpty() || !FSelected) {
        MessageBox(tr("Seleziona un titolo prestato."));
        return;
    }
    bool toActive = ActiveView();
    bool stored = false;
    const qint64 loanId = FSelected->id;
    const QModelIndexList selected = lista->selectionModel()->selectedRows();
    const int row = selected.isEmpty() ? -1 : selected.first().row();
    try {
        stored = ReturnOrRestore(toActive);
    } catch (const AppError& error) {
        // Nothing was stored: the view shown stays, read again.
        ErrorBox(error.Message());
        toActive = ActiveView();
        ShowView(toActive);
        ViewInfo();
        return;
    }
    if (!stored) return;
    // Only a partial return keeps the loan in its view. A full return sets toActive to false in
    // the active view, and lending again sets it to true in the returned one; both differ from
    // ActiveView(), so ShowView moves to where the loan now is.
    const std::optional<LoanRecord> changed =
        toActive == ActiveView() ? LoadLoan(FState.cntData(), loanId) : std::nullopt;
    if (changed && row >= 0 && changed->eliminato == (toActive ? DeletedFlag::No : DeletedFlag::Yes)) {
        // A partial return leaves the loan in the view shown: only its row is read again.
        const QSignalBlocker blocker(lista->selectionModel());
        // With the signals blocked listaSelectItem does not run; the fields are cleared here and
        // ViewInfo below empties the panel once. Replace still redraws the row, as its signal
        // comes from the model.
        lista->clearSelection();
        FSelected = nullptr;
        FRecipientName.clear();
        FModel->Replace(row, *changed);
    } else {
        ShowView(toActive);
    }
    ViewInfo();
    FLoanTitle.clear();
}

void TfrmPromemoria::Modificadestinatario1Click() {
    if (FRecipientName.isEmpty() || !FSelected) return;
    const std::optional<RecipientRecord> recipient = LoadRecipient(FState.cntData(), FSelected->destinatario);
    if (recipient) OpenRecipientModify(FState, this, *recipient, QString());
    // OpenRecipientModify returns nothing, so the list is read again even after a cancelled
    // change, to show a new name wherever it occurs. The active view is shown afterwards,
    // whichever one the change began in.
    ShowView(true);
}

void TfrmPromemoria::lemailClick() {
    // FRecipientEmail keeps the last address after a selection is dropped, so this test, the same
    // as in ViewInfo, decides whether it is current.
    if (FRecipientName.isEmpty() || !FSelected) return;
    const QString url = MailtoUrl(FRecipientEmail);
    if (!url.isEmpty()) OpenDocument(url);
}

void TfrmPromemoria::Button4Click() {
    const QString file = CurrentDialogs().SaveFileName(tr("Esporta lista prestiti"), QString(),
                                                       tr("Pagina web (*.htm)"), QStringLiteral("htm"));
    if (file.isEmpty()) return;
    LoansPage page;
    // The cells go out as text in the model's column order, which has to match the fixed headings
    // in LoansPageLines.
    for (int r = 0; r < FModel->rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < FModel->columnCount(); ++c) cells.append(FModel->Cell(r, c));
        page.rows.append(cells);
    }
    page.site = ReadSiteSettings();
    {
        // The inner block ends before the question below, so the cursor is back to normal by then,
        // and also when writing throws.
        QApplication::setOverrideCursor(Qt::WaitCursor);
        const auto restore = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
        // Lets the window repaint where the file dialog was, while clicks and keys wait, so that
        // none can start another action halfway through the export.
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        WriteLoansPage(file, page);
    }
    if (!QFileInfo::exists(file)) return;
    if (AskOkCancel(tr("File creato"),
                    tr("Elenco titoli prestati salvato in %1 . Vuoi visualizzare il file ora?").arg(file)))
        OpenDocument(file);
}

// Blocks until the window is closed. The caption replaces the title set by the constructor.
void OpenLoansRegister(SharedState& state, QWidget* parent, const QString& caption) {
    TfrmPromemoria window(state, parent);
    window.setWindowTitle(caption);
    window.exec();
}
