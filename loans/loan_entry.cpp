/*
 * Lends media of one title and manages the recipients they can go to. OpenLoanEntry first checks
 * that the title exists and has media left, then runs the dialog with the number still free. The
 * list shows either present or removed recipients; UpdateL refills it and clears the loan's
 * recipient, and selecting a row in the present view sets it again. BitBtn1Click stores the loan
 * and closes with mrOk, the result that counts as lent.
 */
#include "loans/loan_entry.h"

#include <QCoreApplication>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>
#include <limits>

#include "common/app_error.h"
#include "data/loans.h"
#include "data/titles.h"
#include "loans/loans_register.h"
#include "loans/openers.h"
#include "loans/recipient_editor.h"
#include "ui/dialogs.h"
#include "ui/guarded.h"
#include "ui/modal_result.h"
#include "ui/shared_state.h"
#include "ui/widgets.h"

namespace {
// QT_TRANSLATE_NOOP only marks the text for the translation tools; the lookup happens later,
// through tr or translate. The context has to stay equal to the class name, or tr would no longer
// find these entries.
const char* const kRemove = QT_TRANSLATE_NOOP("TfrmPromAdd", "Elimina ...");
const char* const kRestore = QT_TRANSLATE_NOOP("TfrmPromAdd", "Ripristina ...");
const char* const kChooseRecipient = QT_TRANSLATE_NOOP("TfrmPromAdd", "Seleziona un destinatario valido.");
const char* const kChooseTitle = QT_TRANSLATE_NOOP("TfrmPromAdd", "Devi selezionare un CD/DVD.");

// Replaces the label's whole style sheet, so a second call swaps the colour instead of adding a
// rule.
void Colour(QLabel* label, const char* colour) {
    label->setStyleSheet(QStringLiteral("QLabel { color: %1; }").arg(QLatin1StringView(colour)));
}
}  // namespace

TfrmPromAdd::TfrmPromAdd(SharedState& state, const LoanRequest& request, QWidget* parent)
    : QDialog(parent), FState(state), FRequest(request) {
    setObjectName(QStringLiteral("frmPromAdd"));
    setWindowTitle(tr("Aggiungi CD/DVD al promemoria prestiti"));
    resize(620, 440);

    listaDest = NewReportList("listaDest", {{QStringLiteral("ID"), 40},
                                            {tr("Nome"), 120},
                                            {tr("N. Telefono"), 90},
                                            {tr("Email"), 120},
                                            {tr("Indirizzo"), 120},
                                            {tr("Contatto IM"), 100}});
    listaDest->setAccessibleName(tr("Destinatari"));
    listaDest->setContextMenuPolicy(Qt::CustomContextMenu);
    pmenu = Named(new QMenu(this), "pmenu");
    pop = pmenu->addAction(tr("Visualizza destinatari eliminati"));
    pop->setObjectName(QStringLiteral("pop"));
    pop2 = pmenu->addAction(tr("Visualizza destinatari presenti"));
    pop2->setObjectName(QStringLiteral("pop2"));
    // The entry of the view on show is disabled. This matches the starting value of FShown, and
    // popClick and pop2Click keep the pair in step from then on.
    pop2->setEnabled(false);

    Label1 = Named(new QLabel(tr("N. destinatari presenti: ")), "Label1");
    ndes = Named(new QLabel(QStringLiteral("0")), "ndes");
    Bold(ndes);
    Button1 = Named(new QPushButton(tr("Aggiungi ...")), "Button1");
    Button1->setToolTip(tr("Aggiungi un nuovo destinatario alla lista."));
    Button4 = Named(new QPushButton(tr("Modifica ...")), "Button4");
    Button2 = Named(new QPushButton(tr(kRemove)), "Button2");
    Button2->setToolTip(tr("Elimina il destinatario dalla lista ..."));

    destsel = Named(new QLabel, "destsel");
    // Names and titles are data: without this a QLabel could take text that looks like markup as
    // rich text and not show it as typed.
    destsel->setTextFormat(Qt::PlainText);
    Bold(destsel);
    cdsel = Named(new QLabel, "cdsel");
    cdsel->setTextFormat(Qt::PlainText);
    // A title of hundreds of characters wraps in the window's width instead of widening it past
    // the screen, with the buttons out of reach.
    cdsel->setWordWrap(true);
    cdsel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    Bold(cdsel);
    Colour(cdsel, "green");
    jdate = Named(new QDateEdit, "jdate");
    jdate->setCalendarPopup(true);
    jdate->setDisplayFormat(QLocale().dateFormat(QLocale::LongFormat));
    jnum = Named(new QSpinBox, "jnum");
    // The spin box sets no limit of its own below or above; jnumChange brings the number back
    // between 1 and what is available.
    jnum->setRange(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    jnum->setAlignment(Qt::AlignRight);
    jnum->setFixedWidth(80);
    jnum->setValue(1);
    BitBtn1 = Named(new QPushButton(tr("&Aggiungi")), "BitBtn1");
    BitBtn1->setDefault(true);
    Bold(BitBtn1);
    Button3 = Named(new QPushButton(tr("Visualizza promemoria prestiti")), "Button3");
    BitBtn2 = Named(new QPushButton(tr("&Chiudi")), "BitBtn2");

    auto* recipients = new QGroupBox(tr("Destinatari:"));
    auto* recipientsLayout = new QVBoxLayout(recipients);
    recipientsLayout->addWidget(listaDest, 1);
    auto* recipientButtons = new QHBoxLayout;
    recipientButtons->addWidget(Label1);
    recipientButtons->addWidget(ndes);
    recipientButtons->addStretch();
    for (QPushButton* b : {Button1, Button4, Button2}) recipientButtons->addWidget(b);
    recipientsLayout->addLayout(recipientButtons);

    auto* loan = new QGroupBox(tr("Prestito:"));
    auto* grid = new QGridLayout(loan);
    grid->addWidget(new QLabel(tr("Destinatario:")), 0, 0);
    grid->addWidget(destsel, 0, 1, 1, 3);
    grid->addWidget(new QLabel(tr("Titolo:")), 1, 0);
    grid->addWidget(cdsel, 1, 1, 1, 3);
    auto* dateLabel = new QLabel(tr("Data prestito:"));
    dateLabel->setBuddy(jdate);
    grid->addWidget(dateLabel, 2, 0);
    grid->addWidget(jdate, 2, 1);
    auto* numLabel = new QLabel(tr("N. titoli prestati:"));
    numLabel->setBuddy(jnum);
    grid->addWidget(numLabel, 2, 2, Qt::AlignRight);
    grid->addWidget(jnum, 2, 3);
    grid->setColumnStretch(1, 1);
    jdate->setAccessibleName(tr("Data prestito"));
    jnum->setAccessibleName(tr("N. titoli prestati"));

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(Button3);
    bottom->addStretch();
    bottom->addWidget(BitBtn2);
    bottom->addWidget(BitBtn1);
    auto* outer = new QVBoxLayout(this);
    outer->addWidget(recipients, 1);
    outer->addWidget(loan);
    outer->addLayout(bottom);
    // The layout's order, not the order of creation.
    QWidget* const order[] = {listaDest, Button1, Button4, Button2, jdate, jnum, Button3, BitBtn2, BitBtn1};
    // Each call places one widget right after the one before it, so the pairs must be set from
    // first to last.
    for (size_t i = 1; i < std::size(order); ++i) QWidget::setTabOrder(order[i - 1], order[i]);

    Connect(listaDest, &QTableWidget::itemSelectionChanged, this, [this] { listaDestSelectItem(); });
    Connect(listaDest, &QTableWidget::cellDoubleClicked, this, [this] { Button4Click(); });
    // A scroll area reports this point in its viewport's coordinates, so the viewport, not the
    // table, maps it to the screen.
    Connect(listaDest, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { pmenu->popup(listaDest->viewport()->mapToGlobal(at)); });
    Connect(pop, &QAction::triggered, this, [this] { popClick(); });
    Connect(pop2, &QAction::triggered, this, [this] { pop2Click(); });
    Connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    Connect(Button4, &QPushButton::clicked, this, [this] { Button4Click(); });
    Connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
    Connect(jnum, &QSpinBox::valueChanged, this, [this] { jnumChange(); });
    Connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    Connect(Button3, &QPushButton::clicked, this, [this] { Button3Click(); });
    // Gives a result different from reject's mrCancel, though OpenLoanEntry treats both as not
    // lent.
    Connect(BitBtn2, &QPushButton::clicked, this, [this] { done(mrAbort); });

    // FormCreate
    cdsel->setText(FRequest.title.titolo);
    cdsel->setToolTip(FRequest.title.titolo);  // whole, where one unbroken word is cut
    jdate->setDate(QDate::currentDate());
    // Runs once all widgets exist, since it writes to the list, the count and the recipient's
    // label.
    UpdateL(DeletedFlag::No);
}

// QDialog comes here for Esc and for the window's close button; both end with mrCancel.
void TfrmPromAdd::reject() {
    done(mrCancel);
}

bool TfrmPromAdd::PresentView() const {
    return FShown == DeletedFlag::No;
}

// Label and id change together, so the window never names a recipient while the id is 0. FDest is
// left alone.
void TfrmPromAdd::ShowNoRecipient() {
    destsel->setText(tr("[ nessuno ]"));
    Colour(destsel, "red");
    FDestId = 0;
}

// Refills the list with the recipients carrying the given flag. The loan's recipient is cleared
// first, because a row chosen earlier may not be in the new list.
void TfrmPromAdd::UpdateL(DeletedFlag flag) {
    FShown = flag;
    ShowNoRecipient();
    // Keeps the table's selection signal from reaching listaDestSelectItem while rows and FRows
    // are out of step.
    const QSignalBlocker blocker(listaDest);
    listaDest->setRowCount(0);
    FRows.clear();
    // Runs on every way out. If the read below throws, the list and FRows are both empty and the
    // count shows 0.
    const auto count = qScopeGuard([this] { ndes->setText(QString::number(listaDest->rowCount())); });
    FRows = RecipientsWithFlag(FState.cntData(), flag);
    listaDest->setUpdatesEnabled(false);
    listaDest->setRowCount(static_cast<int>(FRows.size()));
    for (int r = 0; r < static_cast<int>(FRows.size()); ++r) {
        const RecipientRecord& d = FRows[r];
        const QString cells[] = {QString::number(d.id),
                                 d.nome,
                                 d.telefono,
                                 d.email,
                                 d.indirizzo,
                                 ContactText(d.tipoContatto, d.contatto)};
        // Table row r shows FRows[r], and listaDestSelectItem relies on that match, so neither may
        // be reordered alone. The table takes ownership of the items.
        for (int c = 0; c < 6; ++c) listaDest->setItem(r, c, new QTableWidgetItem(cells[c]));
    }
    listaDest->setUpdatesEnabled(true);
}

void TfrmPromAdd::listaDestSelectItem() {
    const QList<QTableWidgetItem*> items = listaDest->selectedItems();
    // Losing the selection changes nothing: the recipient chosen last stays chosen for the loan.
    if (items.isEmpty()) return;
    const int row = items.first()->row();
    if (row < 0 || row >= static_cast<int>(FRows.size())) return;
    // Taken in both views, since a removed recipient must be selectable to be restored. Only the
    // present view passes it on to the loan, so FDestId stays 0 while removed ones are listed.
    FDest = FRows[row];
    if (PresentView()) {
        destsel->setText(FDest.nome);
        Colour(destsel, "green");
        FDestId = FDest.id;
    }
}

void TfrmPromAdd::Button1Click() {
    OpenRecipientEditor(FState, this);
    // Returns to the present view however the editor was closed, and so also clears the loan's
    // recipient.
    pop2Click();
}

void TfrmPromAdd::Button4Click() {
    // An empty name stands for no recipient selected so far. As FDest outlives a refill, this can
    // open the last one selected even with no row highlighted.
    if (FDest.nome.isEmpty()) {
        ErrorBox(tr(kChooseRecipient));
        return;
    }
    OpenRecipientModify(FState, this, FDest, tr("Modifica destinatario presente:"));
    pop2Click();
}

void TfrmPromAdd::Button2Click() {
    // Asks for a highlighted row too, unlike Button4Click: FDest alone may come from a list no
    // longer on show.
    if (FDest.nome.isEmpty() || listaDest->selectedItems().isEmpty()) {
        ErrorBox(tr(kChooseRecipient));
        return;
    }
    // One button serves both ways. The view decides: present recipients get the flag, removed ones
    // lose it.
    const bool removing = PresentView();
    try {
        SetRecipientFlag(FState.cntData(), FDest.id, removing ? DeletedFlag::Yes : DeletedFlag::No);
    } catch (const AppError& error) {
        // Not stored: the same view stays, read again.
        ErrorBox(error.Message());
        UpdateL(FShown);
        return;
    }
    // Moves to the view where the recipient now is: the removed ones after a removal, the present
    // ones after a restore.
    if (removing)
        popClick();
    else
        pop2Click();
}

// Switches to the removed recipients. Menu entries, button text, caption and list change together,
// because Button2Click acts on the view while the user reads the button.
void TfrmPromAdd::popClick() {
    pop->setEnabled(false);
    pop2->setEnabled(true);
    Button2->setText(tr(kRestore));
    Button2->setToolTip(QString());
    Label1->setText(tr("N. destinatari eliminati:"));
    UpdateL(DeletedFlag::Yes);
}

// The reverse of popClick. It also serves as the refresh after adding or modifying, even when the
// present view is already on show.
void TfrmPromAdd::pop2Click() {
    pop2->setEnabled(false);
    pop->setEnabled(true);
    Button2->setText(tr(kRemove));
    Button2->setToolTip(tr("Elimina il destinatario dalla lista ..."));
    Label1->setText(tr("N. destinatari presenti:"));
    UpdateL(DeletedFlag::No);
}

// Caps the number at what is available, then raises it to at least 1. With 3 available, 5 becomes
// 3 and -2 becomes 1. The order matters when 0 are available: 1 is cut to 0 and then raised to 1.
// The blocker keeps setValue from calling this again.
void TfrmPromAdd::jnumChange() {
    const QSignalBlocker blocker(jnum);
    qint64 n = jnum->value();
    if (n > FRequest.available) n = FRequest.available;
    if (n <= 0) n = 1;
    if (n != jnum->value()) jnum->setValue(static_cast<int>(n));
}

void TfrmPromAdd::BitBtn1Click() {
    if (FDestId == 0) {
        ErrorBox(tr(kChooseRecipient));
        return;
    }
    Database& db = FState.cntData();
    // Looked up again at the moment of lending, so the loan uses the id found now and not the one
    // from when the window opened.
    const auto title = ResolveTitle(db, FRequest.title);
    if (!title) {
        ErrorBox(tr(kChooseTitle));
        return;
    }
    try {
        // The date field gives only a day, so the loan is stored with midnight as its time.
        LendTitle(db, title->id, FDestId, jnum->value(), QDateTime(jdate->date(), QTime(0, 0)));
    } catch (const AppError& error) {
        // The window stays open with the loan as typed.
        ErrorBox(error.Message());
        return;
    }
    // Reached only after the loan is stored; the register opens over this window, which then
    // closes with mrOk.
    OpenLoansRegister(FState, this, tr("Promemoria prestiti"));
    done(mrOk);
}

void TfrmPromAdd::Button3Click() {
    OpenLoansRegister(FState, this, tr("Promemoria prestiti"));
}

// Checks, from cheapest to dearest, whether there is anything to lend before building the window.
// A refusal gives the same result as a window closed without lending.
LoanOutcome OpenLoanEntry(SharedState& state, const std::optional<ChosenTitle>& chosen, QWidget* parent) {
    if (!chosen || chosen->titolo.isEmpty()) {
        ErrorBox(QCoreApplication::translate("TfrmPromAdd", kChooseTitle));
        return LoanOutcome::NotLent;
    }
    Database& db = state.cntData();
    const auto title = ResolveTitle(db, *chosen);
    if (!title) return LoanOutcome::NotLent;
    const ActiveLoans lent = TitleActiveLoans(db, title->id);
    // With 3 media and 2 lent, the window opens with 1 available; with 3 lent it is refused. Any()
    // limits the refusal to titles with active loans, so a title with quantity 0 and no loans
    // still gets the window.
    if (lent.Any() && lent.quantity >= title->quantita) {
        ErrorBox(QCoreApplication::translate("TfrmPromAdd", "%1 è già stato prestato.").arg(chosen->titolo));
        return LoanOutcome::NotLent;
    }
    TfrmPromAdd window(state, LoanRequest{{title->id, chosen->titolo}, title->quantita - lent.quantity},
                       parent);
    // Only BitBtn1Click ends the dialog with mrOk, after the loan was stored.
    return window.exec() == mrOk ? LoanOutcome::Lent : LoanOutcome::NotLent;
}
